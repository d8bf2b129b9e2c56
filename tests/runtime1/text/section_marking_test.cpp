// Sentence and paragraph ends marked in plain text: where the markers go, and that the engine's
// counting then gives the sentences, paragraphs and word positions a reader would count.
#include "runtime1/text/section_marking.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/code_pages.h"
#include "runtime1/text/text_section_boundaries.h"
#include "test_support.h"

namespace qv7 {
namespace {

// The text with each marked unit shown as '|' (sentence end) or '#' (paragraph end).
std::u16string Shown(std::u16string_view text, const TCharTypeArray &types) {
  std::u16string shown(text);
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsMarkerWord(types[i])) continue;
    if ((types[i] & kMarkerCodeMask) == marker_sentence_end) shown[i] = u'|';
    if ((types[i] & kMarkerCodeMask) == marker_paragraph_end) shown[i] = u'#';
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
  // The text starts with white space (every word has a start) and ends with a line break.
  EXPECT_EQ(RunningWords(stats, std::span<const uint16_t>(types.data(), text.size())), 13);
  EXPECT_EQ(stats.number[kCountSentence], 5);
  EXPECT_EQ(stats.number[kCountParagraph], 3);
}

// The words counted before each position of a text, with its sentence and paragraph ends
// marked or not.
std::vector<int32_t> WordsBeforeEachPosition(std::u16string_view text, bool marked) {
  TCharTypeArray types = BuildCharTypeArray(text, 0x0409);
  TTagsFoundArray found{};
  if (marked) found = MarkSentencesAndParagraphs(text, types);
  std::vector<int32_t> words;
  for (size_t k = 0; k <= text.size(); ++k) {
    TSearchStatsRec stats;
    bool in_heading = false;
    CountTextSections(types, static_cast<int32_t>(k), stats, in_heading, found);
    words.push_back(stats.number[kCountWord]);
  }
  return words;
}

// Marks never change a count of words, at any position: on texts pieced together at random
// from words, sentence punctuation (lone, in runs, inside numbers), quotes, blanks and line
// breaks, and on a lone "." between blanks, which is a word with its mark as without it.
TEST(SectionMarking, MarksNeverChangeACountOfWords) {
  const std::u16string pieces[] = {u"word", u"Cap",    u".",    u"!",    u"?", u" ",
                                   u"  ",   u"\n",     u"\n\n", u"\"",   u")", u"...",
                                   u"3.5",  u"\u3002", u"\t",   u"\r\n", u"a", u"\u2029"};
  std::mt19937 random(20261214);
  std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1), length(1, 40);
  for (int round = 0; round < 400; ++round) {
    std::u16string text;
    for (size_t n = length(random); n > 0; --n) text += pieces[piece(random)];
    SCOPED_TRACE(test_support::ShowUnits(text));
    ASSERT_EQ(WordsBeforeEachPosition(text, true), WordsBeforeEachPosition(text, false));
  }
  const std::u16string guy = u"Guy: . Girl said the";
  // Starts after white space: ".", "Girl", "said" and "the" (the first word has none before it).
  EXPECT_EQ(WordsBeforeEachPosition(guy, true)[guy.find(u"the")], 4);
  // The running words of a whole text, whether it ends in white space or not, marked or not.
  for (const std::u16string text : {u"One two", u"One two \n", u"One. Two.\n", u" . \n\n"}) {
    for (const bool marked : {false, true}) {
      SCOPED_TRACE(test_support::ShowUnits(text) + (marked ? " marked" : ""));
      TCharTypeArray types = BuildCharTypeArray(text, 0x0409);
      TTagsFoundArray found{};
      if (marked) found = MarkSentencesAndParagraphs(text, types);
      TSearchStatsRec stats;
      bool in_heading = false;
      CountTextSections(types, static_cast<int32_t>(text.size()), stats, in_heading, found);
      EXPECT_EQ(RunningWords(stats, std::span<const uint16_t>(types.data(), text.size())),
                text == u" . \n\n" ? 1 : 2);
    }
  }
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
