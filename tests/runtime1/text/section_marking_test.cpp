// Sentence and paragraph ends marked in plain text: where the markers go, and that the engine's
// counting then gives the sentences, paragraphs and word positions a reader would count.
#include "runtime1/text/section_marking.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/code_pages.h"
#include "runtime1/text/text_section_boundaries.h"
#include "test_support.h"

namespace qv7 {
namespace {

// The text with each marked unit shown as '|' (sentence end) or '#' (paragraph end).
std::u16string Shown(std::u16string_view text, const TCharTypeArray &types) {
  std::u16string shown(text);
  for (size_t i = 0; i < text.size(); ++i) {
    if (types[i] == (kMarkerBit | marker_sentence_end)) shown[i] = u'|';
    if (types[i] == (kMarkerBit | marker_paragraph_end)) shown[i] = u'#';
  }
  return shown;
}

TEST(SectionMarking, MarksSentenceAndParagraphEndsInPlace) {
  const struct {
    std::u16string text, marked;
  } cases[] = {
      {u"One. Two! Three?", u"One| Two| Three|"},
      {u"Wait... what? No.", u"Wait... what| No|"},  // a lower-case word goes on
      {u"He said \"go.\" Then left.", u"He said \"go|\" Then left|"},
      {u"e.g. this is one.", u"e.g. this is one|"},  // a lower-case word goes on the sentence
      {u"Mr. Smith came.", u"Mr| Smith came|"},      // an abbreviation before a capital ends one
      {u"3.5 is a number.", u"3.5 is a number|"},
      {u"Title\n\nFirst line\nsame paragraph.\r\n\r\nNext.\n",
       u"Title\n#First line\nsame paragraph|\r\n\r#Next|#"},
      {u"Lone\nbreaks\nstay.", u"Lone\nbreaks\nstay|"},
      {u"中文。下一句。", u"中文|下一句|"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(test_support::ShowUnits(c.text));
    TCharTypeArray types = BuildCharTypeArray(c.text, 0x0409);
    MarkSentencesAndParagraphs(c.text, types);
    EXPECT_EQ(test_support::ShowUnits(Shown(c.text, types)), test_support::ShowUnits(c.marked));
  }
}

TEST(SectionMarking, CountsAgreeWithAReadersCount) {
  const std::u16string text =
      u" Tom ran. Ann sat down.\n\nThe end came quickly. It was over.\n\nBye.\n";
  TCharTypeArray types = BuildCharTypeArray(text, 0x0409);
  const TTagsFoundArray found = MarkSentencesAndParagraphs(text, types);
  EXPECT_EQ(found, (TTagsFoundArray{0, 5, 0, 3, 0, 0, 0, 0}));
  TSearchStatsRec stats;
  bool in_heading = false;
  CountTextSections(types, static_cast<int32_t>(text.size()), stats, in_heading, found);
  EXPECT_EQ(stats.number[kCountWord], 13);  // the text starts with white space: every word
  EXPECT_EQ(stats.number[kCountSentence], 5);
  EXPECT_EQ(stats.number[kCountParagraph], 3);
}

TEST(SectionMarking, EightBitTextIsMarkedLikeItsUtf16) {
  const std::u16string text = u"Caf\u00e9 ouvert. Voil\u00e0!\n\nFin.";
  const std::string bytes = platform::FromUtf16(text, 1252);
  TCharTypeArray wide = BuildCharTypeArray(text, 0x040C);
  TCharTypeArray narrow = BuildCharTypeArray(bytes, 0x040C);
  EXPECT_EQ(MarkSentencesAndParagraphs(text, wide), MarkSentencesAndParagraphs(bytes, narrow));
  EXPECT_EQ(std::vector<uint16_t>(wide.begin(), wide.begin() + text.size()),
            std::vector<uint16_t>(narrow.begin(), narrow.begin() + bytes.size()));
}

TEST(SectionMarking, ATooShortTypeArrayIsLeftAlone) {
  std::vector<uint16_t> types(3, 0);
  EXPECT_EQ(MarkSentencesAndParagraphs(std::u16string_view(u"One. Two."), types),
            TTagsFoundArray{});
  EXPECT_EQ(types, std::vector<uint16_t>(3, 0));
}

}  // namespace
}  // namespace qv7
