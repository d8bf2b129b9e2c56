// HTML read into the visible text of its body, its structures and its metadata; broken markup
// forgiven as browsers do, hostile nesting refused.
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

// "sections/paragraphs/headings".
std::string Counts(const AnnotatedText &text) {
  // Counts each structure kind through AnnotatedText::Count; the first case below, one h1 and two
  // p elements, gives "0/2/1".
  return std::to_string(text.Count(StructureKind::kSection)) + "/" +
         std::to_string(text.Count(StructureKind::kParagraph)) + "/" +
         std::to_string(text.Count(StructureKind::kHeading));
}

TEST(HtmlReader, TheVisibleTextOfTheBodyWithItsStructures) {
  // Each case holds the page, the expected text as UTF-8, the token forms joined by "|" and the
  // structure counts in the order Counts writes them.
  const struct {
    const char *what;
    std::string page;
    // In the third case the divs and table cells run on as one line joined by spaces, with no line
    // end, since only the p element is counted as a paragraph. In the fourth case the ends of the
    // section and the article each add an empty line.
    std::string text, forms, counts;
  } cases[] = {
      {"headings and paragraphs; indentation is one space",
       "<!DOCTYPE html><html><body>\n  <h1>The  Title</h1>\n  <p>First\n   para.</p>"
       "<p>Second.</p></body></html>",
       "The Title\nFirst para.\nSecond.\n", "The|Title|First|para|Second", "0/2/1"},
      {"scripts, styles, menus, hidden elements and the head are left out",
       "<html><head><title>T</title><style>p{}</style></head><body><nav><a>Home</a></nav>"
       "<script>var x = 1;</script><noscript>Enable</noscript><template>tpl</template>"
       "<p>kept<span hidden>gone</span></p><div hidden=\"hidden\">away</div></body></html>",
       "kept\n", "kept", "0/1/0"},
      {"inline elements do not cut words; br and blocks do",
       "<p>W<b>or</b>d<a href=\"#\">s</a> one<br>two</p><div>three</div><div>four</div>"
       "<table><tr><td>five</td><td>six</td></tr></table>",
       "Words one two\nthree four five six", "Words|one|two|three|four|five|six", "0/1/0"},
      {"list items are paragraphs; sections and articles are sections",
       "<section><h2>Sub</h2><ul><li>one</li><li>two</li></ul></section><article><p>x</p>"
       "</article>",
       "Sub\none\ntwo\n\nx\n\n", "Sub|one|two|x", "2/3/1"},
      {"broken markup is read as browsers read it", "<P>one<P>two &amp; three<h3>head</p>",
       "one\ntwo & three\nhead\n", "one|two|three|head", "0/2/1"},
      {"entities and characters of the page", "<p>caf&eacute;&nbsp;cr\xC3\xA8me</p>",
       "caf\xC3\xA9\xC2\xA0"
       "cr\xC3\xA8me\n",
       "caf\xC3\xA9|cr\xC3\xA8me", "0/1/0"},
      {"an empty page", "", "", "", "0/0/0"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const AnnotatedText text = ReadHtml(Bytes(c.page));
    EXPECT_EQ(text.format, CorpusFormat::kHtml);
    // The text is held as UTF-16, so it is converted to UTF-8 before it is compared.
    EXPECT_EQ(platform::Utf16ToUtf8(text.text), c.text);
    EXPECT_EQ(Forms(text), c.forms);
    EXPECT_EQ(Counts(text), c.counts);
  }
}

TEST(HtmlReader, TitleMetaAndLanguageAreMetadata) {
  // The html lang attribute, the head title with its spaces collapsed and trimmed, and the named
  // meta elements are kept. The charset meta, the meta with empty content and the title inside svg
  // are not.
  const std::string page =
      "<html lang=\"en-GB\"><head><title>\n  A  Page </title>"
      "<meta name=\"Author\" content=\"Ann Smith\"><meta name=\"description\" content=\"d\">"
      "<meta charset=\"utf-8\"><meta name=\"empty\" content=\"\"></head>"
      "<body><svg><title>not the title</title></svg><p>x</p></body></html>";
  const AnnotatedText text = ReadHtml(Bytes(page));
  // The expected pairs are in document order, and the meta name is lowercased: "Author" becomes
  // "author".
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"title", "A Page"}, {"language", "en-GB"}, {"author", "Ann Smith"}, {"description", "d"}};
  EXPECT_EQ(text.metadata, expected);
  EXPECT_EQ(platform::Utf16ToUtf8(text.text), "x\n");
}

TEST(HtmlReader, DeepNestingIsRefusedQuickly) {
  std::string page = "<html><body>";
  for (int i = 0; i < 10000; ++i) page += "<div>";
  page += "x";
  const auto start = std::chrono::steady_clock::now();
  try {
    ReadHtml(Bytes(page));
    ADD_FAILURE() << "read";
  } catch (const platform::Error &e) {
    EXPECT_STREQ(e.what(), "line 1: elements nested deeper than 256");
  }
  // The two-second bound fails the test when the read is slow, even if it does refuse.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(HtmlReader, InvalidUtf8IsReadByThePagesCharset) {
  // Bytes that are not UTF-8 are not refused: the page's charset (else ISO-8859-1) reads them.
  const AnnotatedText text = ReadHtml(Bytes("<p>caf\xE9</p>"));
  // The page names no charset, so the lone high byte is read as ISO-8859-1. It comes out as a
  // two-byte UTF-8 sequence, followed by the paragraph's line end.
  EXPECT_EQ(platform::Utf16ToUtf8(text.text), "caf\xC3\xA9\n");
}

}  // namespace
}  // namespace qv7
