/*
 * Exercises the rich edit helpers on an in-memory rich text that records the formatting runs,
 * caret, focus and redraw state they leave behind. Most tests go through
 * RichEdit_ColourAllTheseWords, which searches each word of a list in turn, lists every hit as a
 * triple of position, length and word index, colours the hits that come after an optional start
 * text, and returns the position of the first hit listed. The rest cover centring a line, margins,
 * colouring a selection and scrolling to a position.
 */
#include "runtime1/painting/rtf_utils.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using platform::CharFormat;
using platform::MemoryRichText;
using TextRun = MemoryRichText::Run;
using Triple = std::array<int32_t, 3>;

// Boundary flags as the cases below show them: 0x10 requires a non-letter before the word, 0x20
// one after it, and 0x30 both.
constexpr TMySearchFlags kBoth{0x30};
constexpr TMySearchFlags kLeftOnly{0x10};
constexpr TMySearchFlags kRightOnly{0x20};

// One search entry per word, in the given order, so a hit's word index is the word's place in this
// list.
TSimpleSearchlist Words(std::initializer_list<std::pair<const char16_t *, TMySearchFlags>> words) {
  TSimpleSearchlist list;
  for (const auto &[seek, flags] : words) list.AddOne(TSimpleSearch_rec{seek, 1, flags});
  return list;
}

// Copies the hit triples into plain arrays so whole hit lists can be compared in one assertion.
std::vector<Triple> Triples(const T3LongintList &list) {
  std::vector<Triple> out;
  for (int32_t i = 0; i < list.Count(); ++i) {
    const T3_longint_rec t = list.GetATriple(i);
    out.push_back({t.long0, t.long1, t.long2});
  }
  return out;
}

// Found words get the first colour pair and bold, words to avoid get the second pair and
// strike-out; kFound and kAvoided are the runs these should produce.
const TRichEditWordColours kColours{0x0000FF, 0xFFFFFF,         0x808080,
                                    0x00FFFF, platform::fsBold, platform::fsStrikeOut};
const CharFormat kFound{0x0000FF, 0xFFFFFF, platform::fsBold};
const CharFormat kAvoided{0x808080, 0x00FFFF, platform::fsStrikeOut};

struct Outcome {
  int32_t result;
  std::vector<Triple> hits;
  std::vector<TextRun> runs;
};

// Runs the colouring with no progress callback and checks that it always leaves busy cleared and
// redrawing switched back on.
Outcome ColourAll(MemoryRichText &edit, const TSimpleSearchlist &words,
                  std::u16string_view start_text = u"") {
  T3LongintList hits;
  bool busy = false;
  const int32_t result =
      RichEdit_ColourAllTheseWords(edit, start_text, kColours, words, &hits, nullptr, busy);
  EXPECT_FALSE(busy);
  EXPECT_TRUE(edit.Redrawing());
  return {result, Triples(hits), edit.Runs()};
}

TEST(RichEditColourAllTest, WholeWordsIgnoringCase) {
  // Positions count from 0 and the carriage return is one position, so the whole-word hits fall at
  // 4, 15 and 32; the apostrophe bounds "cat's", while "catalogue" is passed over.
  MemoryRichText edit(u"The cat sat.\rA cat's catalogue; Cat");
  const Outcome out = ColourAll(edit, Words({{u"CAT", kBoth}}));
  EXPECT_EQ(out.result, 4);
  EXPECT_EQ(out.hits, (std::vector<Triple>{{4, 3, 0}, {15, 3, 0}, {32, 3, 0}}));
  EXPECT_EQ(out.runs, (std::vector<TextRun>{{4, 3, kFound}, {15, 3, kFound}, {32, 3, kFound}}));
  // After colouring, the edit is focused with its caret on the first hit.
  EXPECT_EQ(edit.Caret(), 4);
  EXPECT_TRUE(edit.Focused());
}

TEST(RichEditColourAllTest, AOneSidedRejectionDoesNotEndTheSearchForThatWord) {
  const struct {
    const char *name;
    TMySearchFlags flags;
    std::u16string text;
    std::vector<int32_t> positions;
  } cases[] = {
      // bounded on the right only: "catalog" is passed over, the later "cat" still found
      {"right", kRightOnly, u"bobcat catalog cat", {3, 15}},
      // bounded on the left only: "bobcat" is passed over
      {"left", kLeftOnly, u"bobcat catalog cat", {7, 15}},
      // a digit is no letter for the one-sided test
      {"digit", kRightOnly, u"cat9 cats cat", {0, 10}},
      // no bounds: every occurrence
      {"open", TMySearchFlags{}, u"bobcat catalog", {3, 7}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    MemoryRichText edit(c.text);
    const Outcome out = ColourAll(edit, Words({{u"cat", c.flags}}));
    std::vector<int32_t> positions;
    for (const Triple &t : out.hits) positions.push_back(t[0]);
    EXPECT_EQ(positions, c.positions);
    EXPECT_EQ(out.runs.size(), c.positions.size());
  }
}

TEST(RichEditColourAllTest, EmptyWordsAreSkippedAndTheRestStillColoured) {
  MemoryRichText edit(u"a dog and a dog");
  const Outcome out = ColourAll(
      edit, Words({{u"", TMySearchFlags{}}, {u"\r\r", TMySearchFlags{}}, {u"do\rg", kBoth}}));
  EXPECT_EQ(out.hits, (std::vector<Triple>{{2, 3, 2}, {12, 3, 2}}));
}

TEST(RichEditColourAllTest, WordsToAvoidTakeTheAvoidColoursAndTheStartTextHoldsBack) {
  MemoryRichText edit(u"dog cat START dog cat");
  TMySearchFlags avoid = kBoth;
  // The avoid flag is added on top of both boundary flags, so "cat" is still sought as a whole
  // word.
  avoid.Include(mySW_To_Avoid);
  // The start text matches "START" at 8 without regard to case; hits are listed word by word, each
  // word's by position.
  const Outcome out = ColourAll(edit, Words({{u"cat", avoid}, {u"dog", kBoth}}), u"start");
  // Every hit is listed, but only those after the start text are coloured.
  EXPECT_EQ(out.hits, (std::vector<Triple>{{4, 3, 0}, {18, 3, 0}, {0, 3, 1}, {14, 3, 1}}));
  EXPECT_EQ(out.runs, (std::vector<TextRun>{{14, 3, kFound}, {18, 3, kAvoided}}));
  EXPECT_EQ(out.result, 4);  // the first hit listed, not the earliest position
}

TEST(RichEditColourAllTest, ClearingBusyStopsTheWork) {
  MemoryRichText edit(u"one two three two one");
  const TSimpleSearchlist words = Words({{u"one", kBoth}, {u"two", kBoth}, {u"three", kBoth}});
  T3LongintList hits;
  bool busy = false;
  std::vector<int32_t> percentages;
  // Progress is reported before each word as i × 100 / 3 for word i of three, so 0 then 33;
  // clearing busy at 33 stops the search before the second word, leaving only the hits of "one" at
  // 0 and 18.
  const auto progress = [&](int32_t percent) {
    percentages.push_back(percent);
    if (percent > 0) busy = false;  // the user stops it while the second word starts
  };
  const int32_t result =
      RichEdit_ColourAllTheseWords(edit, u"", kColours, words, &hits, progress, busy);
  EXPECT_EQ(percentages, (std::vector<int32_t>{0, 33}));
  EXPECT_EQ(Triples(hits), (std::vector<Triple>{{0, 3, 0}, {18, 3, 0}}));
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(busy);
}

TEST(RichEditColourAllTest, NothingToDoLeavesBusyAsItWas) {
  MemoryRichText edit(u"text");
  T3LongintList hits;
  hits.AddOne({1, 2, 3});
  bool busy = true;
  // An empty word list, or no hit list, returns -1 at once: busy stays set, the existing hit is
  // kept and nothing is coloured.
  EXPECT_EQ(
      RichEdit_ColourAllTheseWords(edit, u"", kColours, TSimpleSearchlist{}, &hits, nullptr, busy),
      -1);
  EXPECT_EQ(RichEdit_ColourAllTheseWords(edit, u"", kColours, Words({{u"text", kBoth}}), nullptr,
                                         nullptr, busy),
            -1);
  EXPECT_TRUE(busy);
  EXPECT_EQ(hits.Count(), 1);
  EXPECT_TRUE(edit.Runs().empty());
}

TEST(RichEditHelpersTest, CentringALineRoundsHalvesToEven) {
  const struct {
    int32_t client_height, font_height, first, line, expected_first;
  } cases[] = {
      {80, 16, 0, 10, 9},   // 5 lines visible: round(2.5) = 2
      {112, 16, 0, 10, 7},  // 7 visible: round(3.5) = 4
      {96, 16, 0, 10, 8},   // 6 visible: 3
      {88, 16, 0, 10, 8},   // round(5.5) = 6 visible: 3
      {80, -16, 0, 10, 9},  // a negative font height counts by its size
      {80, 0, 3, 10, 10},   // no font height: one visible line, the line itself
      {16, 16, 0, 10, 10},  // one visible line
      {160, 16, 5, 2, 0},   // never above the first line
  };
  for (const auto &c : cases) {
    // Thirty carriage returns give the edit enough lines to scroll through; the visible line count
    // comes from the client height over the size of the font height, and the case comments trace
    // the rounding.
    MemoryRichText edit(std::u16string(30, u'\r'));
    edit.SetClientHeight(c.client_height);
    edit.SetFontHeight(c.font_height);
    edit.ScrollLines(c.first);
    CentreLineVerticallyInEdit(edit, c.line);
    EXPECT_EQ(edit.FirstVisibleLine(), c.expected_first) << c.client_height << "/" << c.font_height;
  }
}

TEST(RichEditHelpersTest, MarginsSelectionColoursAndScrolling) {
  MemoryRichText edit(u"abcdef\rghij");
  SetRicheditMargins(edit, 4, 9);
  EXPECT_EQ(edit.LeftMargin(), 4);
  EXPECT_EQ(edit.RightMargin(), 9);

  // The triple's position and length become the selection and take the given font colour,
  // background and style; setting a background then changes that same run.
  RichEdit_ColourASection(edit, 0x0000FF, 0x00FF00, platform::fsItalic, T3_longint_rec{1, 2, 0});
  EXPECT_EQ(edit.SelStart(), 1);
  EXPECT_EQ(edit.SelLength(), 2);
  RichEdit_SetSelBgColor(edit, 0x123456);
  EXPECT_EQ(edit.Runs(),
            (std::vector<TextRun>{{1, 2, CharFormat{0x0000FF, 0x123456, platform::fsItalic}}}));

  // A negative position, or an edit that isn't showing, leaves the edit unfocused; only a showing
  // edit with a valid position gets focus and the caret.
  RichEdit_ScrollToPOsition(edit, -1);
  EXPECT_FALSE(edit.Focused());
  edit.SetShowing(false);
  RichEdit_ScrollToPOsition(edit, 8);
  EXPECT_FALSE(edit.Focused());
  edit.SetShowing(true);
  RichEdit_ScrollToPOsition(edit, 8);
  EXPECT_TRUE(edit.Focused());
  EXPECT_EQ(edit.Caret(), 8);
}

}  // namespace
