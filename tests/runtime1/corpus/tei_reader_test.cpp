// TEI read into running text, tokens with the attributes of w, structures of the body and
// the header's metadata; malformed and hostile files refused with the line.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/error.h"
#include "platform/utf16_text.h"
#include "runtime1/corpus/annotated_text_views.h"
#include "runtime1/corpus/corpus_formats.h"

namespace qv7 {
namespace {

using namespace annotated_text_views;

// A TEI document with the header's inside and the body's, between front and back matter that
// are not read.
std::string Tei(const std::string &header, const std::string &body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TEI xmlns=\"http://www.tei-c.org/ns/1.0\">"
         "<teiHeader>" +
         header + "</teiHeader>\n<text><front><p>Front matter</p></front><body>" + body +
         "</body><back><div><p>Back matter</p></div></back></text></TEI>\n";
}

// "sections/paragraphs/headings/sentences".
std::string Counts(const AnnotatedText &text) {
  // The order differs from the struct in the real-data test. For example, "1/2/1/0" is one
  // division, two paragraphs, one heading and no sentences.
  return std::to_string(text.Count(StructureKind::kSection)) + "/" +
         std::to_string(text.Count(StructureKind::kParagraph)) + "/" +
         std::to_string(text.Count(StructureKind::kHeading)) + "/" +
         std::to_string(text.Count(StructureKind::kSentence));
}

AnnotatedText ReadOne(const std::string &document) {
  std::vector<AnnotatedText> texts = ReadTei(Bytes(document));
  // Expects exactly one text. With none, it returns an empty AnnotatedText, so the caller's checks
  // fail instead of calling front() on an empty vector.
  EXPECT_EQ(texts.size(), 1u);
  return texts.empty() ? AnnotatedText() : std::move(texts.front());
}

TEST(TeiReader, TheBodyBecomesRunningTextTokensAndStructures) {
  // text is the expected running text, forms are the tokens' forms joined by "|", and counts is
  // the Counts string. In the first case, "It was   a\n     dark" collapses to single spaces, and
  // punctuation and quotes give no tokens, so "Rain!" only yields Rain.
  const struct {
    const char *what;
    std::string body;
    std::string text, forms, counts;
  } cases[] = {
      {"a chapter: its heading and paragraphs; the file's indentation is one space",
       "<div type=\"chapter\">\n  <head>CHAPTER I.</head>\n  <p>It was   a\n     dark night.</p>"
       "<p>\"Rain!\"</p></div>",
       "CHAPTER I.\nIt was a dark night.\n\"Rain!\"\n\n", "CHAPTER|I|It|was|a|dark|night|Rain",
       "1/2/1/0"},
      {"inline elements do not cut a word; quotations and names are text",
       "<p>W<hi rend=\"drop\">ord</hi>s and <emph>more</emph>, <quote>said</quote> "
       "<name>Ann</name>.</p>",
       "Words and more, said Ann.\n", "Words|and|more|said|Ann", "0/1/0/0"},
      {"page and line breaks are spaces, unless they cut a word",
       "<p>black<pb n=\"2\"/>eyes, half<lb break=\"no\"/>way, line<lb/>end<milestone/>x</p>",
       "black eyes, halfway, line end x\n", "black|eyes|halfway|line|end|x", "0/1/0/0"},
      {"notes, running heads and the erroneous side of a choice are left out",
       "<p>A note<note place=\"foot\">An editor's <hi>remark</hi></note> here.<fw>34</fw> "
       "<choice><sic>teh</sic><corr>the</corr></choice> <choice><abbr>Dr</abbr>"
       "<expan>Doctor</expan></choice> end</p>",
       "A note here. the Doctor end\n", "A|note|here|the|Doctor|end", "0/1/0/0"},
      {"other elements break words without being structures",
       "<p>one<list><item>two</item><item>three</item></list>four</p>"
       "<lg><l>Roses</l><l>are red</l></lg>",
       "one two three four\nRoses are red", "one|two|three|four|Roses|are|red", "0/1/0/0"},
      {"w gives a token with its attributes; running text beside it gets empty values",
       "<p><s><w lemma=\"dog\" pos=\"NN2\">Dogs</w> <w lemma=\"bark\" pos=\"VVB\" "
       "ana=\"#v\">bark</w><pc>.</pc></s> <s>The <w lemma=\"cat\">cats</w> sat.</s></p>",
       "Dogs bark.\nThe cats sat.\n\n", "Dogs|bark|The|cats|sat", "0/1/0/2"},
      {"nested divisions, an anonymous block and a trailer",
       "<div><div><head>I</head><p>a b</p></div><div><ab>c</ab></div>"
       "<trailer>THE END</trailer></div>",
       "I\na b\n\nc\n\nTHE END\n", "I|a|b|c|THE|END", "3/2/1/0"},
      {"empty structures leave nothing", "<div><p> </p><p/></div><p>x</p>", "x\n", "x", "0/1/0/0"},
  };
  // Each body gets an empty header, so only the body varies. In the w case, pc gives no token, and
  // "The" and "sat" are tokens without attributes.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const AnnotatedText text = ReadOne(Tei("", c.body));
    EXPECT_EQ(text.format, CorpusFormat::kTei);
    // Compares the whole running text, newlines included, after converting the reader's UTF-16
    // back to UTF-8.
    EXPECT_EQ(platform::Utf16ToUtf8(text.text), c.text);
    EXPECT_EQ(Forms(text), c.forms);
    // In the "other elements" case, lg and l are not counted as paragraphs. Their lines only join
    // with a newline and spaces.
    EXPECT_EQ(Counts(text), c.counts);
  }
}

// hi inside a w does not split it, so Do and gs make the one token Dogs. Values gives one field
// per token, and loudly has no w, so each list ends in an empty field; ana is only on bark, hence
// ",#v,".
TEST(TeiReader, WordsGiveTheirAttributes) {
  const AnnotatedText text =
      ReadOne(Tei("",
                  "<p><w lemma=\"dog\" pos=\"NN2\">Do<hi>gs</hi></w> <w lemma=\"bark\" pos=\"VVB\" "
                  "ana=\"#v\">bark</w> loudly</p>"));
  EXPECT_EQ(Forms(text), "Dogs|bark|loudly");
  EXPECT_EQ(Values(text, "lemma", ","), "dog,bark,");
  EXPECT_EQ(Values(text, "pos", ","), "NN2,VVB,");
  EXPECT_EQ(Values(text, "ana", ","), ",#v,");
}

TEST(TeiReader, TheHeaderGivesTheMetadata) {
  // The main title is chosen over the sub title, and its whitespace run collapses to "Wuthering
  // Heights". Both authors are kept, joined by "; ", and the UTF-8 bytes of the name pass through
  // unchanged.
  const std::string title_stmt =
      "<fileDesc><titleStmt><title type=\"sub\">A Sub Title</title><title type=\"main\">"
      "Wuthering\n   Heights</title><author>Bront\xC3\xAB, Emily</author><author>Bell, "
      "Ellis</author></titleStmt>";
  // This publication date only shows when the source description has no date of its own.
  const std::string publication =
      "<publicationStmt><publisher>P</publisher><date when=\"2021-04-09\"/></publicationStmt>";
  // In the first case, the firstEdition date 1847 wins over the digitalSource date and the
  // publication's 2021. Each measure's unit is appended and the measures are joined by ", ". In
  // the second case, the extent is plain text and the language comes from its text, since there is
  // no ident.
  const struct {
    const char *what;
    std::string header;
    std::string title, author, date, language, extent;
  } cases[] = {
      {"the source's date, not that of its digital copy; measures of the extent",
       title_stmt +
           "<extent><measure unit=\"words\">115398</measure> <measure unit=\"pages\">764"
           "</measure></extent>" +
           publication +
           "<sourceDesc><bibl type=\"digitalSource\"><date>December 2, 2003</date></bibl>"
           "<bibl type=\"firstEdition\"><title>W. H.</title><date>1847</date></bibl>"
           "</sourceDesc></fileDesc><profileDesc><langUsage><language ident=\"en\">English"
           "</language></langUsage></profileDesc>",
       "Wuthering Heights", "Bront\xC3\xAB, Emily; Bell, Ellis", "1847", "en",
       "115398 words, 764 pages"},
      {"the publication's date when the source has none; a date's when; a language's text",
       "<fileDesc><titleStmt><title>Only</title></titleStmt><extent>ca. 300 pages</extent>" +
           publication +
           "<sourceDesc><p>Born digital</p></sourceDesc></fileDesc><profileDesc><langUsage>"
           "<language>English</language></langUsage></profileDesc>",
       "Only", "", "2021-04-09", "English", "ca. 300 pages"},
      {"a source date given by when",
       "<fileDesc><titleStmt><title>T</title></titleStmt>" + publication +
           "<sourceDesc><biblStruct><monogr><imprint>"
           "<date when=\"1850\"/></imprint></monogr></biblStruct>"
           "</sourceDesc></fileDesc>",
       "T", "", "1850", "", ""},
      {"no header fields at all", "", "", "", "", "", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // The body is fixed at one paragraph, so only the header varies and the running text stays
    // "x\n".
    const AnnotatedText text = ReadOne(Tei(c.header, "<p>x</p>"));
    EXPECT_EQ(text.MetadataValue("title"), c.title);
    EXPECT_EQ(text.MetadataValue("author"), c.author);
    EXPECT_EQ(text.MetadataValue("date"), c.date);
    EXPECT_EQ(text.MetadataValue("language"), c.language);
    EXPECT_EQ(text.MetadataValue("extent"), c.extent);
    // The header's words are never running text.
    EXPECT_EQ(platform::Utf16ToUtf8(text.text), "x\n");
  }
}

// The corpus's own header, titled "The corpus", belongs to no text. Each inner TEI becomes a text
// with its own header, in document order.
TEST(TeiReader, ACorpusGivesATextPerTeiElement) {
  const std::string corpus =
      "<teiCorpus xmlns=\"http://www.tei-c.org/ns/1.0\"><teiHeader><fileDesc><titleStmt>"
      "<title>The corpus</title></titleStmt></fileDesc></teiHeader>"
      "<TEI><teiHeader><fileDesc><titleStmt><title>One</title></titleStmt></fileDesc>"
      "</teiHeader><text><body><p>first text</p></body></text></TEI>"
      "<TEI><teiHeader><fileDesc><titleStmt><title>Two</title></titleStmt></fileDesc>"
      "</teiHeader><text><body><p>second</p></body></text></TEI></teiCorpus>";
  const std::vector<AnnotatedText> texts = ReadTei(Bytes(corpus));
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].MetadataValue("title"), "One");
  EXPECT_EQ(platform::Utf16ToUtf8(texts[0].text), "first text\n");
  EXPECT_EQ(texts[1].MetadataValue("title"), "Two");
  EXPECT_EQ(platform::Utf16ToUtf8(texts[1].text), "second\n");
}

TEST(TeiReader, MalformedFilesAreRefusedWithTheLine) {
  // Ten levels of entities, each made of ten references to the one below. The name with k letters
  // would expand to 10^k characters, so the reference in the body would stand for 10^10.
  std::string bomb = "<!DOCTYPE TEI [<!ENTITY a \"aaaaaaaaaa\">";
  for (int i = 1; i <= 9; ++i) {
    std::string refs;
    for (int k = 0; k < 10; ++k) refs += "&" + std::string(i, 'a') + ";";
    bomb += "<!ENTITY " + std::string(i + 1, 'a') + " \"" + refs + "\">";
  }
  // No fixed line is expected for the bomb, only that the message names a line.
  bomb += "]>\n" + Tei("", "<p>&aaaaaaaaaa;</p>");
  std::string deep;
  // 10,000 hi elements that are never closed. The reader must stop at depth 256 before it reaches
  // the tag mismatches.
  for (int i = 0; i < 10000; ++i) deep += "<hi>";
  const struct {
    const char *what;
    std::string file, message_part;
  } cases[] = {
      {"an unclosed paragraph", Tei("", "<p>a\n<p>b</p>"),
       "line 4: Opening and ending tag mismatch"},
      {"an invalid UTF-8 byte", Tei("", "<p>caf\xE9</p>"), "line 3: Input is not proper UTF-8"},
      {"an entity bomb", bomb, "line "},
      {"10,000 elements nested", Tei("", "<p>" + deep + "</p>"),
       "line 3: elements nested deeper than 256"},
      {"no TEI element", "<html><body><p>x</p></body></html>", "no TEI element"},
      {"TEI in another namespace", "<TEI xmlns=\"urn:other\"><text><body/></text></TEI>",
       "no TEI element"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Each refusal must come within two seconds, so expanding the bomb or descending the deep
    // nesting cannot pass by being slow.
    const auto start = std::chrono::steady_clock::now();
    try {
      ReadTei(Bytes(c.file));
      // Reached only if ReadTei returned. Other exception types are not caught here and fail the
      // test.
      ADD_FAILURE() << "read";
    } catch (const platform::Error &e) {
      // message_part is searched for as a substring, so extra text around it is allowed.
      EXPECT_NE(std::string(e.what()).find(c.message_part), std::string::npos) << e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  }
}

TEST(TeiReader, ReadAsTheFormatOfItsFile) {
  const std::string document = Tei("", "<p>x y</p>");
  // Goes through format dispatch rather than calling ReadTei directly. "x y" must give two tokens.
  const std::vector<AnnotatedText> texts =
      ReadAnnotatedTexts(CorpusFormat::kTei, Bytes(document), {});
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].tokens.size(), 2u);
}

}  // namespace
}  // namespace qv7
