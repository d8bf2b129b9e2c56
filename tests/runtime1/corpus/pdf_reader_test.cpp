/*
 * Checks the reading of PDFs into annotated text at two levels. ReadPdfLayout reads XHTML layouts
 * that Layout builds in the shape pdftotext -bbox-layout writes, and ReadPdf or ReadAnnotatedTexts
 * read real PDF bytes by running the pdftotext program. The layout cases cover how lines, blocks,
 * pages and hyphenated words join, the tokens and paragraphs that result, the metadata, and the
 * refusal of a cut layout. Tests that need pdftotext skip when it cannot be run, and each real
 * read is bracketed by two ScratchFolders lists that must match. ScopedPath points PATH at
 * prepared folders so the messages for a missing and a too-slow program can be checked.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "platform/error.h"
#include "platform/raster/raster_canvas.h"
#include "platform/streams.h"
#include "platform/utf16_text.h"
#include "runtime1/corpus/corpus_formats.h"
#include "test_support.h"

// Fontconfig keeps its configuration and font patterns for the life of the process (the PDFs
// of these tests are painted through Pango) and frees them only in FcFini, which no library may
// call while others still use fontconfig. The leak checker of the sanitizer build is told to
// ignore them; every other allocation is still checked.
extern "C" const char *__lsan_default_suppressions() {
  // Each line of the string is one suppression; this one matches leaks whose stack passes through
  // that library.
  return "leak:libfontconfig.so\n";
}

namespace qv7 {
namespace {

std::string Utf8(std::u16string_view text) {
  return platform::Utf16ToUtf8(text);
}

// Cuts each token's span out of the UTF-16 text, so the result shows which characters a token
// covers, such as a hyphenated word joined across lines.
std::vector<std::string> TokensOf(const AnnotatedText &text) {
  std::vector<std::string> tokens;
  for (const TextToken &t : text.tokens)
    tokens.push_back(Utf8(std::u16string_view(text.text).substr(t.start, t.length)));
  return tokens;
}

// A layout as pdftotext -bbox-layout writes it: pages of blocks of lines of words, each line
// given as its words separated by spaces.
std::string Layout(const std::vector<std::vector<std::vector<std::string>>> &pages,
                   const std::string &head = "<title></title>\n") {
  std::string xhtml = "<!DOCTYPE html><html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n" +
                      head + "</head>\n<body>\n<doc>\n";
  for (const auto &page : pages) {
    xhtml += "  <page width=\"400.0\" height=\"300.0\">\n    <flow>\n";
    for (const auto &block : page) {
      // Every block, line and word carries the same box, so only the nesting of pages, blocks and
      // lines tells the cases apart.
      xhtml += "      <block xMin=\"1\" yMin=\"1\" xMax=\"2\" yMax=\"2\">\n";
      for (const std::string &line : block) {
        xhtml += "        <line xMin=\"1\" yMin=\"1\" xMax=\"2\" yMax=\"2\">\n";
        size_t at = 0;
        // Each piece between spaces becomes a word element: "The cat" gives "The" and "cat". The
        // last piece ends at the clamped line end, and at then passes the size, so an empty line
        // gives one empty word.
        while (at <= line.size()) {
          const size_t space = std::min(line.find(' ', at), line.size());
          xhtml += "          <word xMin=\"1\" yMin=\"1\" xMax=\"2\" yMax=\"2\">" +
                   line.substr(at, space - at) + "</word>\n";
          at = space + 1;
        }
        xhtml += "        </line>\n";
      }
      xhtml += "      </block>\n";
    }
    xhtml += "    </flow>\n  </page>\n";
  }
  return xhtml + "</doc>\n</body>\n</html>\n";
}

// The running text: paragraphs end in a line break; lines run on with a space; a word
// hyphenated at a line end is joined by the rule of syllable breaks and compounds.
TEST(PdfReaderTest, JoinsLinesAndHyphenatedWords) {
  struct Case {
    const char *name;
    std::vector<std::vector<std::vector<std::string>>> pages;
    const char *text;
  };
  // A line-end "well-" followed by "known" keeps its hyphen only when "well-known" appears whole
  // elsewhere and "wellknown" does not; when both appear the solid form wins, and case is ignored
  // in the match. In the last case the block of asterisks runs on into the next block's text with
  // a space.
  const Case cases[] = {
      {"lines of a block run on, blocks are paragraphs",
       {{{"The cat", "sat."}, {"A dog."}}},
       "The cat sat.\nA dog.\n"},
      {"a syllable break", {{{"The exam-", "ple shows"}}}, "The example shows\n"},
      {"a compound met within a line keeps its hyphen",
       {{{"a well-", "known case of"}, {"well-known words"}}},
       "a well-known case of\nwell-known words\n"},
      {"a compound never met whole loses it", {{{"a well-", "known case"}}}, "a wellknown case\n"},
      {"the solid form met too wins",
       {{{"a well-", "known case"}, {"well-known wellknown"}}},
       "a wellknown case\nwell-known wellknown\n"},
      {"case does not hide the compound",
       {{{"Well-", "known cases"}, {"well-known"}}},
       "Well-known cases\nwell-known\n"},
      {"a capital or a digit after the hyphen, or a digit before it",
       {{{"Jean-", "Paul and COVID-", "19 at B2-", "level"}}},
       "Jean-Paul and COVID-19 at B2-level\n"},
      {"a soft hyphen always goes", {{{"exam\xC2\xAD", "ple"}}}, "example\n"},
      {"across a block end: one paragraph",
       {{{"The exam-"}, {"ple shows"}}},
       "The example shows\n"},
      {"a dash after a space joins nothing", {{{"items -", "more"}}}, "items - more\n"},
      {"a hyphen before punctuation joins nothing", {{{"exam-", "(ple)"}}}, "exam- (ple)\n"},
      {"nothing is joined across a page end",
       {{{"The exam-"}}, {{"ple shows"}}},
       "The exam-\nple shows\n"},
      {"ligatures unfold",
       {{{"\xEF\xAC\x81ne \xEF\xAC\x84uent e\xEF\xAC\x80ort \xEF\xAC\x86op"}}},
       "fine ffluent effort stop\n"},
      {"entities decode",
       {{{"R&amp;D &lt;b&gt; &quot;q&quot; &#233;t&#xE9;"}}},
       "R&D <b> \"q\" \xC3\xA9t\xC3\xA9\n"},
      {"a block of no word stays apart", {{{"* * *"}, {"Next"}}}, "* * * Next\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // ReadPdfLayout takes the layout text directly, so these cases need no pdftotext.
    const AnnotatedText text = ReadPdfLayout(Layout(c.pages));
    EXPECT_EQ(Utf8(text.text), c.text);
    EXPECT_EQ(text.format, CorpusFormat::kPdf);
  }
}

TEST(PdfReaderTest, TokensAndParagraphsFollowTheWordRule) {
  // Two blocks: the first is hyphenated across its two lines, and the second holds a ligature.
  const AnnotatedText text =
      ReadPdfLayout(Layout({{{"The exam-", "ple, isn't it?"}, {"Second \xEF\xAC\x81ne."}}}));
  // Punctuation yields no token and the apostrophe splits "isn't" in two. The joined "example" and
  // the unfolded ligature are single tokens.
  EXPECT_EQ(TokensOf(text),
            (std::vector<std::string>{"The", "example", "isn", "t", "it", "Second", "fine"}));
  EXPECT_EQ(text.Count(StructureKind::kParagraph), 2u);
  EXPECT_EQ(text.Count(StructureKind::kSection), 0u);
  EXPECT_EQ(text.Count(StructureKind::kSentence), 0u);
}

TEST(PdfReaderTest, ReadsTheDocumentsInformation) {
  // The three pages give the page count. The title is trimmed and its entity decoded, CreationDate
  // becomes the date, and the Producer entry is dropped.
  const AnnotatedText text =
      ReadPdfLayout(Layout({{{"one"}}, {{"two"}}, {{"three"}}},
                           "<title> Of Mice &amp; Men </title>\n"
                           "<meta name=\"Author\" content=\"J. Steinbeck\"/>\n"
                           "<meta name=\"Producer\" content=\"cairo\"/>\n"
                           "<meta name=\"CreationDate\" content=\"1937-02-06T00:00:00Z\"/>\n"));
  EXPECT_EQ(text.metadata,
            (std::vector<std::pair<std::string, std::string>>{{"title", "Of Mice & Men"},
                                                              {"author", "J. Steinbeck"},
                                                              {"date", "1937-02-06T00:00:00Z"},
                                                              {"pages", "3"}}));
  // An empty title is left out.
  EXPECT_EQ(ReadPdfLayout(Layout({{{"x"}}})).metadata,
            (std::vector<std::pair<std::string, std::string>>{{"pages", "1"}}));
}

TEST(PdfReaderTest, RefusesALayoutCutShort) {
  const std::string whole = Layout({{{"the cat sat"}}});
  // A cut inside a word element, a cut inside the doc tag, and text with no markup at all: each
  // must raise platform::Error rather than return a partial text.
  for (const std::string &cut : {whole.substr(0, whole.find("cat") + 2),
                                 whole.substr(0, whole.find("<doc") + 3), std::string("plain")}) {
    SCOPED_TRACE(cut);
    EXPECT_THROW(ReadPdfLayout(cut), platform::Error);
  }
}

bool PdftotextInstalled() {
  try {
    platform::RunChildProgram({"pdftotext", "-v"}, {}, {});
    return true;
  } catch (const platform::Error &) {
    return false;
  }
}

// GTEST_SKIP returns from the test body, so nothing after the macro runs when the program cannot
// be started.
#define SKIP_WITHOUT_PDFTOTEXT()                             \
  if (!PdftotextInstalled())                                 \
  GTEST_SKIP() << "pdftotext is not installed: apt install " \
                  "poppler-utils"

// The names of this process's scratch folders, which each read must leave behind it removed.
std::vector<std::string> ScratchFolders() {
  std::vector<std::string> names;
  // Lists only the entries named "scratch-..." in the process's private temp folder; tests compare
  // the list taken before a read with the one taken after.
  for (const auto &entry : std::filesystem::directory_iterator(platform::PrivateTempFolder()))
    if (entry.path().filename().string().starts_with("scratch-"))
      names.push_back(entry.path().string());
  return names;
}

// A two-page PDF painted through the runtime's own PDF canvas, read back through pdftotext.
TEST(PdfReaderTest, ReadsAPdfPaintedByTheCanvas) {
  SKIP_WITHOUT_PDFTOTEXT();
  test_support::TempDir dir;
  const std::string path = dir / "two-pages.pdf";
  // The canvas writes pages of 400 by 300 to path; a null canvas ends the test.
  auto canvas = platform::RasterCanvas::ForPdf(path, 400, 300);
  ASSERT_NE(canvas, nullptr);
  const std::u16string first_page[] = {u"The exam-", u"ple shows a well-", u"known case of",
                                       u"well-known words."};
  // The first four lines land at y 10, 30, 50 and 70. The line at 150 leaves a wider gap, and the
  // expected text gives it a paragraph of its own.
  int32_t y = 10;
  for (const std::u16string &line : first_page) {
    canvas->TextOut(10, y, line);
    y += 20;
  }
  canvas->TextOut(10, 150, u"A \uFB01ne \uFB04uent close.");
  ASSERT_TRUE(canvas->NewPage());
  canvas->TextOut(10, 10, u"Page two text.");
  std::string error;
  ASSERT_TRUE(canvas->Finish(&error)) << error;
  const std::vector<uint8_t> bytes = test_support::ReadAll(path);
  ASSERT_EQ(DetectCorpusFormat("two-pages.pdf", bytes), CorpusFormat::kPdf);

  const std::vector<std::string> scratch_before = ScratchFolders();
  // The read runs pdftotext on the bytes and yields one annotated text for the whole two-page
  // file.
  const std::vector<AnnotatedText> texts =
      ReadAnnotatedTexts(CorpusFormat::kPdf, bytes, CorpusFormatSettings{});
  ASSERT_EQ(texts.size(), 1u);
  const AnnotatedText &text = texts[0];
  // The hyphen after "well" is kept because "well-known" appears whole on the fourth line. The
  // text of each page ends in a line break.
  EXPECT_EQ(Utf8(text.text),
            "The example shows a well-known case of\n"
            "well-known words.\n"
            "A fine ffluent close.\n"
            "Page two text.\n");
  EXPECT_EQ(TokensOf(text)[1], "example");
  // For the date, only its presence is checked, not its value.
  EXPECT_EQ(text.MetadataValue("pages"), "2");
  EXPECT_FALSE(text.MetadataValue("date").empty());
  // The read must leave no scratch folder behind, so the list must match the one taken before.
  EXPECT_EQ(ScratchFolders(), scratch_before);
}

TEST(PdfReaderTest, QuotesPdftotextOnAFileThatIsNoPdf) {
  SKIP_WITHOUT_PDFTOTEXT();
  // The header looks like a PDF but the rest cannot be parsed, so pdftotext exits with an error
  // status.
  const std::string junk = "%PDF-1.4\nthis is not a PDF at all\n";
  const std::vector<std::string> scratch_before = ScratchFolders();
  try {
    // The second argument bounds the run in seconds, as the message for a bound of 1 in the last
    // test shows.
    ReadPdf({reinterpret_cast<const uint8_t *>(junk.data()), junk.size()}, 10);
    FAIL() << "read";
  } catch (const platform::Error &e) {
    const std::string message = e.what();
    EXPECT_TRUE(message.starts_with("pdftotext cannot read the file (it exited with status "))
        << message;
    // pdftotext's own words follow.
    EXPECT_NE(message.find("): "), std::string::npos) << message;
  }
  EXPECT_EQ(ScratchFolders(), scratch_before);
}

// PATH set for the scope of the object, then put back.
class ScopedPath {
 public:
  // Saves PATH's old value when it is set, then overwrites PATH with the given folder list.
  explicit ScopedPath(const std::string &path) {
    if (const char *old = ::getenv("PATH")) old_ = old;
    ::setenv("PATH", path.c_str(), 1);
  }
  // Writes the saved value back; a PATH that was unset comes back as an empty one.
  ~ScopedPath() { ::setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

// The reader's bounds, through stand-ins for pdftotext found first on PATH.
TEST(PdfReaderTest, SaysWhenPdftotextIsMissingOrTooSlow) {
  test_support::TempDir dir;
  // A script named pdftotext that sleeps 30 seconds, far past the 1-second bound that ReadPdf is
  // given below.
  const std::string fake = dir / "slow/pdftotext";
  test_support::WriteText(fake, "#!/bin/sh\nexec /bin/sleep 30\n");
  ::chmod(fake.c_str(), 0700);
  std::filesystem::create_directories(dir / "empty");
  // The content matters to neither case: one finds no program to run, and the script in the other
  // never reads its input.
  const std::vector<uint8_t> bytes = {'%', 'P', 'D', 'F', '-'};
  const std::vector<std::string> scratch_before = ScratchFolders();
  struct Case {
    std::string path;
    const char *message;
  };
  const Case cases[] = {
      {dir / "empty", "pdftotext is not installed: apt install poppler-utils"},
      {dir / "slow", "pdftotext was stopped after it ran for longer than 1 second"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    // PATH holds only this case's folder until path goes out of scope at the end of the iteration.
    ScopedPath path(c.path);
    try {
      ReadPdf(bytes, 1);
      ADD_FAILURE() << "read";
    } catch (const platform::Error &e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // Neither the missing program nor the stopped one may leave a scratch folder behind.
  EXPECT_EQ(ScratchFolders(), scratch_before);
}

}  // namespace
}  // namespace qv7
