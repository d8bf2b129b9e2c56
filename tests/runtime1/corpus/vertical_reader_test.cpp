// Vertical files read into texts of tokens with their positional attributes, structures from
// their tags and metadata from <text>; malformed files refused with the line that is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/utf16_text.h"
#include "runtime1/corpus/annotated_text_views.h"
#include "runtime1/corpus/corpus_formats.h"

namespace qv7 {
namespace {

using namespace annotated_text_views;

// The comment line names the columns word, pos and lemma. &amp; in an attribute becomes "A & B",
// and <g/> glues the full stop to bark with no space. The sentence end and the paragraph end each
// add a newline, giving "Dogs bark.\n\n".
TEST(VerticalReader, TextsWithMetadataStructuresAndAttributes) {
  const std::string file =
      "<!-- #attributes word pos lemma -->\n"
      "<text id=\"t1\" year=\"1850\" title=\"A &amp; B\">\n<p>\n<s>\nDogs\tNNS\tdog\n"
      "bark\tVBP\tbark\n<g/>\n.\tSENT\t.\n</s>\n</p>\n</text>\n"
      "<text id=\"t2\">\n<head>\nTitle\tNP\ttitle\n</head>\n</text>\n";
  const std::vector<AnnotatedText> texts = ReadVertical(Bytes(file), {});
  ASSERT_EQ(texts.size(), 2u);
  const AnnotatedText &first = texts[0];
  EXPECT_EQ(platform::Utf16ToUtf8(first.text), "Dogs bark.\n\n");
  EXPECT_EQ(Values(first, "pos"), "NNS VBP SENT");
  EXPECT_EQ(Values(first, "lemma"), "dog bark .");
  EXPECT_EQ(first.MetadataValue("year"), "1850");
  EXPECT_EQ(first.MetadataValue("title"), "A & B");
  EXPECT_EQ(first.Count(StructureKind::kSentence), 1u);
  EXPECT_EQ(first.Count(StructureKind::kParagraph), 1u);
  EXPECT_EQ(texts[1].MetadataValue("id"), "t2");
  EXPECT_EQ(texts[1].Count(StructureKind::kHeading), 1u);
}

TEST(VerticalReader, ColumnsAreNamedByTheCallerOrTheFile) {
  const std::string file = "a\tx\nb\ty\n";
  const struct {
    const char *what;
    std::vector<std::string> names;
    std::string attribute, values;
  } cases[] = {{"named by the caller", {"word", "pos"}, "pos", "x y"},
               {"unnamed columns", {}, "col2", "x y"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<AnnotatedText> texts = ReadVertical(Bytes(file), c.names);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(Values(texts[0], c.attribute), c.values);
  }
}

TEST(VerticalReader, MalformedFilesNameTheLine) {
  const struct {
    const char *what;
    std::string file;
    std::string message;
  } cases[] = {
      {"a bad column count", "<!-- #attributes word pos -->\na\tx\nb\n",
       "line 3: 2 columns wanted, found 1"},
      {"an unclosed tag", "<text>\n<s>\na\n</text>\n", "line 4: </text> closes <s>"},
      {"a tag left open at the end", "<text>\na\n", "line 2: <text> is not closed at the end"},
      {"a tag that is not well formed", "<text id=\"a>\na\n</text>\n",
       "line 1: a tag that is not well formed: <text id=\"a>"},
      {"a byte that is not UTF-8", "a\n\xC3\n", "line 2: a byte that is not UTF-8"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ReadVertical(Bytes(c.file), {});
      ADD_FAILURE() << "no error";
    } catch (const platform::Error &error) {
      EXPECT_EQ(platform::MessageOf(error), c.message);
    }
  }
}

TEST(VerticalReader, NestingIsBounded) {
  std::string file;
  for (int i = 0; i < 10000; ++i) file += "<div>\n";
  try {
    ReadVertical(Bytes(file), {});
    ADD_FAILURE() << "no error";
  } catch (const platform::Error &error) {
    EXPECT_EQ(platform::MessageOf(error), "line 257: structures nested too deep");
  }
}

}  // namespace
}  // namespace qv7
