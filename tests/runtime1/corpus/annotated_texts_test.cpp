// The running text an annotated text is built into, the markers of its structure ends, the
// token at a place, and the value patterns of attribute filters and metadata conditions.
#include "runtime1/corpus/annotated_texts.h"

#include <gtest/gtest.h>

#include "platform/utf16_text.h"
#include "runtime1/text/text_section_boundaries.h"

namespace qv7 {
namespace {

// The empty heading leaves no structure. The between-text replaces the single space after "one",
// tabs and line breaks inside tokens or between-text become spaces, and the text ends with a line
// break. TokenAt gives the index of the token covering a place, and -1 for between-text, the final
// line break and places past the end. For example, 3 is the comma, 15 the space before x and 17
// the line break.
TEST(AnnotatedTexts, BetweenTextReplacesTheSpaceAndEmptyStructuresLeaveNoTrace) {
  AnnotatedTextBuilder b(CorpusFormat::kTei, {"pos"});
  b.Begin(StructureKind::kHeading);
  b.End(StructureKind::kHeading);  // holds no token
  b.Begin(StructureKind::kParagraph);
  b.AddToken(u"one", {"NUM"});
  b.AddBetween(u",\t ");
  b.AddToken(u"two\nlines", {"NUM"});
  b.AddMultipartToken(u"x");  // given no part: one of empty values
  const AnnotatedText text = std::move(b).Finish();
  EXPECT_EQ(platform::Utf16ToUtf8(text.text), "one,  two lines x\n");
  ASSERT_EQ(text.structures.size(), 1u);
  EXPECT_EQ(text.structures[0].kind, StructureKind::kParagraph);
  EXPECT_EQ(text.parts, 3u);
  EXPECT_EQ(text.Value(0, 2), "");
  const struct {
    uint32_t at;
    int64_t token;
  } places[] = {{0, 0}, {2, 0}, {3, -1}, {6, 1}, {14, 1}, {15, -1}, {16, 2}, {17, -1}, {99, -1}};
  for (const auto &p : places) EXPECT_EQ(text.TokenAt(p.at), p.token) << p.at;
}

// Each structure end gets a marker character in the type array. The marker is typed as a white
// marker word whose code gives the structure's kind, and the markers follow the order in which the
// ends were added.
TEST(AnnotatedTexts, StructureEndsAreMarkedOnTheirLineBreaks) {
  AnnotatedTextBuilder b(CorpusFormat::kConllu, {});
  b.AddToken(u"a", {});
  b.End(StructureKind::kSentence);
  b.End(StructureKind::kParagraph);
  b.AddToken(u"b", {});
  b.End(StructureKind::kHeading);
  b.End(StructureKind::kSection);
  const AnnotatedText text = std::move(b).Finish();
  TCharTypeArray types = BuildCharTypeArray(std::u16string_view(text.text), 0x0409);
  const TTagsFoundArray found = MarkStructureEnds(text, types);
  EXPECT_EQ(found, (TTagsFoundArray{0, 1, 0, 1, 0, 1, 0, 1}));
  const uint16_t expected[] = {marker_sentence_end, marker_paragraph_end, marker_heading_end,
                               marker_section_end};
  for (size_t i = 0; i < text.structures.size(); ++i) {
    const uint16_t type = types[text.structures[i].marker];
    EXPECT_TRUE(IsMarkerWord(type));
    EXPECT_TRUE(CountsAsWhite(type));
    EXPECT_EQ(type & kMarkerCodeMask, expected[i]);
  }
}

// Matching ignores case unless the pattern is wrapped in "==". "?" takes exactly one character and
// "*" any run, and the whole value must match. Case folding also covers "ä" against "Äpfel".
TEST(AnnotatedTexts, ValuePatterns) {
  const struct {
    const char16_t *pattern;
    const char *value;
    bool matches;
  } cases[] = {{u"NN*", "NNS", true},     {u"NN*", "nn", true},      {u"NN*", "VB", false},
               {u"==NN*==", "nn", false}, {u"==NN*==", "NNP", true}, {u"N?", "NN", true},
               {u"N?", "NNS", false},     {u"*a*b", "xaxxb", true},  {u"*a*b", "xaxxbc", false},
               {u"18*", "1850", true},    {u"ä*", "Äpfel", true}};
  for (const auto &c : cases)
    EXPECT_EQ(ValuePattern(c.pattern, 0x0407).Matches(c.value), c.matches)
        << platform::Utf16ToUtf8(c.pattern) << " " << c.value;
}

}  // namespace
}  // namespace qv7
