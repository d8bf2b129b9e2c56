#include "runtime1/painting/text_drawer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"
#include "platform/utf16_text.h"

namespace {

using platform::RecordingCanvas;
using platform::Rect;
using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;
using V = std::vector<std::string>;

// Windows locale identifiers passed as the lcid, which sets the base direction: English reads left
// to right, Hebrew and Arabic right to left.
constexpr uint32_t kEnglish = 0x0409;
constexpr uint32_t kHebrew = 0x040D;
constexpr uint32_t kArabic = 0x0401;

// The text operations only, as "x,y text".
V Texts(const RecordingCanvas &canvas) {
  V out;
  // Fills and other operations are skipped, so only painted chunks are compared.
  for (const auto &op : canvas.Ops())
    if (op.kind == platform::CanvasOpKind::text)
      out.push_back(std::to_string(op.rect.left) + "," + std::to_string(op.rect.top) + " " +
                    Utf16ToUtf8(op.text));
  return out;
}

// How often each text was painted.
std::map<std::string, int> PaintCounts(const RecordingCanvas &canvas) {
  std::map<std::string, int> counts;
  // Keyed by text alone, so repeats of one chunk at different places add up; the wrap test relies
  // on this to catch a chunk painted twice.
  for (const auto &op : canvas.Ops())
    if (op.kind == platform::CanvasOpKind::text) ++counts[Utf16ToUtf8(op.text)];
  return counts;
}

TEST(TextDrawerTest, PlainCellHighlightsTheBoundedSearchWord) {
  RecordingCanvas canvas;
  TMyTextDrawer drawer;
  drawer.AddASearchRequest(u"cat");
  // The result is the height used, one 18-pixel line; the background is filled first, then each
  // word and each blank is painted as its own chunk, the whole-word hit in white bold on 000080.
  EXPECT_EQ(drawer.DrawAChunkofText(u"the cat sat", canvas, {0, 0, 300, 40}, kEnglish,
                                    default_aligned, false, false, false, false),
            18);
  EXPECT_EQ(
      canvas.DescribeAll(),
      (V{"fill 0,0 300,40 FFFFFF", "text 0,0 30,16 \"the\" ink 000000 fill FFFFFF clip 0,0 300,40",
         "text 30,0 40,16 \" \" ink 000000 fill FFFFFF clip 0,0 300,40",
         "text 40,0 73,16 \"cat\" ink FFFFFF bold fill 000080 clip 0,0 300,40",
         "text 73,0 83,16 \" \" ink 000000 fill FFFFFF clip 0,0 300,40",
         "text 83,0 113,16 \"sat\" ink 000000 fill FFFFFF clip 0,0 300,40"}));
}

TEST(TextDrawerTest, HighlightsCoverExactlyTheHitAndLeaveCallersListsAlone) {
  const struct {
    const char16_t *word;
    const char16_t *text;
    V highlighted;
  } cases[] = {
      {u"a", u"a b", {"a"}},
      {u"cat", u"the cat.", {"cat"}},
      {u"cat", u"cat sat cat", {"cat", "cat"}},
      {u"the cat", u"see the cat run", {"the", "cat"}},  // a lone blank keeps its colours
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    RecordingCanvas canvas;
    TMyTextDrawer drawer;
    // A caller's extra font list handed to the drawer must come back with its one entry and still
    // be the list the drawer uses.
    TExtraFontList callers;
    callers.AddOne(TExtraFontRec{});
    drawer.SetExtraFontList(&callers);
    drawer.AddASearchRequest(c.word);
    drawer.DrawAChunkofText(c.text, canvas, {0, 0, 300, 40}, kEnglish, default_aligned, false,
                            false, false, true);
    V highlighted;
    for (const auto &op : canvas.Ops())
      if (op.kind == platform::CanvasOpKind::text && op.ink == 0xFFFFFFu)
        highlighted.push_back(Utf16ToUtf8(op.text));
    EXPECT_EQ(highlighted, c.highlighted);
    EXPECT_EQ(callers.Count(), 1);
    EXPECT_EQ(&drawer.ExtraFontList(), &callers);
  }
}

TEST(TextDrawerTest, WrappingStopsAtTheRectanglesHeight) {
  RecordingCanvas canvas;
  TMyTextDrawer drawer;
  // 20 words of 30 pixels and their blanks in a cell 100 wide, 40 tall, far down the page.
  std::u16string text;
  for (int i = 0; i < 20; ++i) text += u"abc ";
  // In a cell 40 high starting at y 200, lines fall at 200, 218 and 236; the third starts inside
  // the cell and is the last painted, so 3 × 18 = 54 pixels are used.
  const int32_t used = drawer.DrawAChunkofText(text, canvas, {0, 200, 100, 240}, kEnglish,
                                               default_aligned, false, false, true, true);
  EXPECT_EQ(used, 54);  // three lines of 18
  int32_t lowest = 0;
  for (const auto &op : canvas.Ops()) lowest = std::max(lowest, op.rect.top);
  EXPECT_EQ(lowest, 236);
  // Line 2 starts after the margin (an "M"), its leading blank skipped.
  const V texts = Texts(canvas);
  EXPECT_EQ(texts[0], "10,200 abc");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "10,218 abc"), texts.end());
}

TEST(TextDrawerTest, AlignedAndRightToLeftLinesStartWhereTheyShould) {
  const struct {
    const char16_t *text;
    uint32_t lcid;
    TQVAlignment alignment;
    V texts;
  } cases[] = {
      {u"ab cd", kEnglish, centre_aligned, {"125,0 ab", "145,0  ", "155,0 cd"}},
      {u"ab cd", kEnglish, right_aligned, {"249,0 ab", "269,0  ", "279,0 cd"}},
      {u"ab cd", kEnglish, default_aligned, {"0,0 ab", "20,0  ", "30,0 cd"}},
      // Right to left (the left edges of the chunks painted leftwards).
      {u"\u05D0\u05D1 \u05D2", kHebrew, default_aligned, {"280,0 אב", "270,0  ", "260,0 ג"}},
      {u"\u05D0\u05D1 \u05D2", kHebrew, centre_aligned, {"150,0 אב", "140,0  ", "130,0 ג"}},
      {u"\u05D0\u05D1 \u05D2", kHebrew, right_aligned, {"21,0 אב", "11,0  ", "1,0 ג"}},
      // An English run in a Hebrew line reads left to right.
      {u"\u05D0 one two",
       kHebrew,
       default_aligned,
       {"290,0 א", "280,0  ", "250,0 two", "240,0  ", "210,0 one"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.text) + " " + std::to_string(c.alignment));
    RecordingCanvas canvas;
    TMyTextDrawer drawer;
    drawer.DrawAChunkofText(c.text, canvas, {0, 0, 300, 20}, c.lcid, c.alignment, false, false,
                            false, true);
    EXPECT_EQ(Texts(canvas), c.texts);
  }
}

TEST(TextDrawerTest, PlaceForLineWidthByDirectionAndAlignment) {
  TMyTextDrawer drawer;
  drawer.edge_margin = 5;
  const Rect r{0, 0, 300, 20};
  const struct {
    TBiDiMode direction;
    TQVAlignment alignment;
    int32_t x;
  } cases[] = {
      {bdLeftToRight, centre_aligned, 100}, {bdLeftToRight, default_aligned, 5},
      {bdLeftToRight, right_aligned, 195},  {bdLeftToRight, decimal_aligned, 5},
      {bdRightToLeft, centre_aligned, 200}, {bdRightToLeft, default_aligned, 105},
      {bdRightToLeft, right_aligned, 295},  {bdRightToLeft, plotting_aligned, 295},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.direction) << " " << int(c.alignment));
    drawer.BaseDirection = c.direction;
    EXPECT_EQ(drawer.GetPlaceXForLineWidth(r, 100, c.alignment), c.x);
  }
  // The default place is the rectangle's top-right corner for right to left and its top-left
  // corner for left to right.
  EXPECT_EQ(drawer.DefaultRectPlace({3, 4, 50, 60}, bdRightToLeft), (platform::Point{50, 4}));
  EXPECT_EQ(drawer.DefaultRectPlace({3, 4, 50, 60}, bdLeftToRight), (platform::Point{3, 4}));
}

TEST(TextDrawerTest, AWordWiderThanTheCellIsShortenedInItsMiddle) {
  RecordingCanvas canvas;
  TMyTextDrawer drawer;
  // The 20 letters need 200 pixels in a 100-wide cell, so their middle is replaced by an ellipsis,
  // keeping four letters each side: nine characters, 90 pixels.
  drawer.DrawAChunkofText(u"abcdefghijklmnopqrst", canvas, {0, 0, 100, 20}, kEnglish,
                          default_aligned, false, false, false, true);
  const V texts = Texts(canvas);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "10,0 abcd…qrst");  // right-aligned in the cell
  // A pair outside the BMP is never cut in two.
  RecordingCanvas canvas2;
  std::u16string wide;
  // Twelve characters outside the BMP, each a surrogate pair, force the same shortening across
  // pairs.
  for (int i = 0; i < 12; ++i) wide += u"\U0001D400";
  drawer.DrawAChunkofText(wide, canvas2, {0, 0, 100, 20}, kEnglish, default_aligned, false, false,
                          false, true);
  ASSERT_EQ(canvas2.Ops().size(), 1u);
  const std::u16string drawn = canvas2.Ops()[0].text;
  for (size_t i = 0; i < drawn.size(); ++i)
    if (platform::IsHighSurrogate(drawn[i])) {
      EXPECT_TRUE(i + 1 < drawn.size() && platform::IsLowSurrogate(drawn[i + 1]));
    }
}

TEST(TextDrawerTest, OutputKindDecidesSelectionAndMonochrome) {
  const struct {
    TQVoutput output;
    bool highlighted, deleted, mono_before;
    bool selected_after, mono_after;
  } cases[] = {
      {pra_printer, true, false, true, false, true},
      {pra_print_preview, true, false, true, false, true},
      {pra_screen, true, false, true, true, false},
      {pra_screen, false, false, false, false, false},
      {pra_screen, true, true, true, false, true},  // a deleted entry is left alone
  };
  for (const auto &c : cases) {
    RecordingCanvas canvas;
    TMyTextDrawer drawer;
    drawer.DeletedEntry = c.deleted;
    drawer.MonoChrome = c.mono_before;
    drawer.SetupHighlightOutputColours(canvas, c.highlighted, {}, c.output);
    EXPECT_EQ(drawer.Selecionado, c.selected_after);
    EXPECT_EQ(drawer.MonoChrome, c.mono_after);
  }
}

TEST(TextDrawerTest, ChunkColoursFollowSelectionTransparencyAndDeletion) {
  TWordChunk plain;
  plain.w = u"a";
  plain.colourAndFont.default_ = true;
  // plain uses the default colours; hit carries the search colours and bold, as a found word
  // would.
  TWordChunk hit = plain;
  hit.colourAndFont.default_ = false;
  hit.colourAndFont.basics.colour_rec = StyleSearchColours;
  hit.colourAndFont.default_typeface = {tf_bold};
  const struct {
    const TWordChunk *chunk;
    bool selected, transparent, mono, deleted;
    int32_t font, brush;
    platform::BackgroundMode mode;
    platform::FontStyles styles;
  } cases[] = {
      {&plain, false, false, false, false, 0x000000, 0xFFFFFF, platform::BackgroundMode::opaque, 0},
      {&plain, true, false, false, false, 0xFFFFFF, 0x660000, platform::BackgroundMode::opaque, 0},
      {&plain, false, true, false, false, 0x000000, 0x123456, platform::BackgroundMode::transparent,
       0},
      {&hit, false, true, false, false, 0xFFFFFF, 0x000080, platform::BackgroundMode::opaque,
       platform::fsBold},
      {&hit, false, false, true, false, 0x000000, 0xFFFFFF, platform::BackgroundMode::opaque,
       platform::fsBold},
      {&hit, false, false, false, true, 0x123456, 0x000080, platform::BackgroundMode::opaque,
       platform::fsItalic},
  };
  for (const auto &c : cases) {
    RecordingCanvas canvas;
    // The canvas starts from values no case expects by chance, so each check tells a value the
    // drawer set from one it left alone.
    canvas.State().brush.colour = 0x123456;
    canvas.State().font.colour = 0x123456;
    canvas.State().font.styles = platform::fsItalic;
    canvas.State().background = platform::BackgroundMode::opaque;
    TMyTextDrawer drawer;
    drawer.Selecionado = c.selected;
    drawer.Transparent_Background = c.transparent;
    drawer.MonoChrome = c.mono;
    drawer.DeletedEntry = c.deleted;
    drawer.SetColoursAndTypeForWord(*c.chunk, canvas);
    EXPECT_EQ(canvas.State().font.colour, c.font);
    EXPECT_EQ(canvas.State().brush.colour, c.brush);
    EXPECT_EQ(canvas.State().background, c.mode);
    EXPECT_EQ(canvas.State().font.styles, c.styles);
  }
  RecordingCanvas canvas;
  TMyTextDrawer drawer;
  // The style value 0x40 is rejected by throwing, not ignored.
  EXPECT_THROW(drawer.TryToSetFontStyle(canvas, 0x40), std::runtime_error);
}

TEST(TextDrawerTest, SearchListsAndTypefaces) {
  TMyTextDrawer drawer;
  // A new drawer owns its own search list, whose search column is 1.
  EXPECT_EQ(drawer.fSearchlist->ColunaPraProcura, 1);
  // The empty request adds nothing, so the list holds cat at 0 and dog at 1.
  drawer.AddASearchRequest(u"");
  drawer.AddASearchRequest(u"cat");
  drawer.AddASearchRequest(u"dog");
  ASSERT_EQ(drawer.Searchlist().Count(), 2);
  const TSearch_word_format_rec dog = drawer.Searchlist().GetSWR(1);
  EXPECT_EQ(drawer.IndexOfASearch(dog), 1);
  // Only whole words match: "dog." does, "dogs" does not.
  EXPECT_TRUE(drawer.LineContainsAnySearchWords(u"a dog."));
  EXPECT_FALSE(drawer.LineContainsAnySearchWords(u"dogs"));
  drawer.ClearOneSearch(dog);
  EXPECT_EQ(drawer.Searchlist().Count(), 1);
  drawer.SetASearch(5, dog);  // out of range: nothing
  EXPECT_EQ(drawer.Searchlist().Count(), 1);

  // Once assigned, the caller's list is the one the drawer uses: adding from the drawer's own
  // list, which now holds only cat, puts cat into theirs once, and unassigning returns to the
  // drawer's list without touching theirs.
  TSearchWordItems theirs;
  theirs.AddedSearchWords(u"sat");
  drawer.AssignOtherSWList(&theirs);
  EXPECT_EQ(&drawer.Searchlist(), &theirs);
  drawer.AddSearches(*drawer.fSearchlist);
  drawer.AddSearches(*drawer.fSearchlist);  // already there: not added twice
  EXPECT_EQ(theirs.Count(), 2);
  drawer.AssignOtherSWList(nullptr);
  EXPECT_EQ(&drawer.Searchlist(), drawer.fSearchlist.get());
  EXPECT_EQ(theirs.Count(), 2);

  // Marking the main font deleted adds strike-out to the base typefaces, and unmarking takes it
  // away.
  drawer.SetMainFontFaceDeleted(true);
  EXPECT_TRUE(drawer.GetBaseTypefaces(false).contains(tf_strikeout));
  drawer.SetMainFontFaceDeleted(false);
  EXPECT_FALSE(drawer.GetBaseTypefaces(false).contains(tf_strikeout));
  // Typefaces set with the flag true become the highlight typeface of the default extra font
  // record, which otherwise holds the standard colours and starts at character 0.
  drawer.SetBaseTypefaces(true, {tf_italics});
  const TExtraFontRec rec = drawer.DefaultExtraFontRec();
  EXPECT_EQ(rec.highlight_typeface, Ttypeface_Set({tf_italics}));
  EXPECT_EQ(rec.basics.colour_rec, BogStandardColours);
  EXPECT_EQ(rec.basics.switch_on_at_char, 0);
}

// ---- Concordance lines ----

struct Conc {
  std::u16string line;
  int32_t midpoint;
  int32_t hit;
};

Conc MakeConc(const std::string &before, const std::string &hit, const std::string &after) {
  const std::u16string b = Utf8ToUtf16(before), h = Utf8ToUtf16(hit), a = Utf8ToUtf16(after);
  // The midpoint is the 1-based position where the hit starts, and hit is its length in UTF-16
  // units: "the big " and "cat" give midpoint 9 and hit 3.
  return {b + h + a, static_cast<int32_t>(b.size()) + 1, static_cast<int32_t>(h.size())};
}

TEST(TextDrawerTest, ConcordanceLinePutsTheHitAtTheCentre) {
  RecordingCanvas canvas;
  TMyTextDrawer drawer;
  const Conc c = MakeConc("the big ", "cat", " sat down");
  const Rect r = drawer.DrawConcText(c.line, c.midpoint, c.hit, canvas, kEnglish, nullptr,
                                     {0, 0, 300, 20}, false, false, pra_screen);
  EXPECT_EQ(r, (Rect{0, 0, 300, 20}));
  EXPECT_TRUE(drawer.text_fits_within_Rect);
  // The hit starts at the centre, 150, and is painted first, then the text after it rightwards;
  // the text before it is painted last, ending at 150, from "the" at 70.
  EXPECT_EQ(Texts(canvas), (V{"150,0 cat", "180,0  ", "190,0 sat", "220,0  ", "230,0 down",
                              "70,0 the", "100,0  ", "110,0 big", "140,0  "}));
}

TEST(TextDrawerTest, RightToLeftConcordanceMirrorsTheContexts) {
  RecordingCanvas canvas;
  TMyTextDrawer drawer;
  // Before the hit: "א ב "; after it: " ג 12:30".
  const Conc c = MakeConc("\u05D0 \u05D1 ", "\u05E9\u05DC\u05D5\u05DD", " \u05D2 12:30");
  drawer.DrawConcText(c.line, c.midpoint, c.hit, canvas, kHebrew, nullptr, {0, 0, 300, 20}, false,
                      false, pra_screen);
  // The hit ends at the centre; what follows lies to its left, the number reading left to
  // right; what precedes lies to its right.
  EXPECT_EQ(Texts(canvas), (V{"110,0 שלום", "100,0  ", "90,0 ג", "80,0  ", "60,0 30",
                              "50,0 :", "30,0 12", "180,0 א", "170,0  ", "160,0 ב", "150,0  "}));
}

TEST(TextDrawerTest, MeasuringGrowsByWholePitchesAtMostEightLinesEachWay) {
  const struct {
    int words;
    int32_t width;
    int32_t lines_each_way;
  } cases[] = {{100, 300, 8}, {30, 300, 6}, {30, 1000, 2}};
  for (const auto &tc : cases) {
    SCOPED_TRACE(testing::Message() << tc.words << " " << tc.width);
    std::string words;
    for (int i = 0; i < tc.words; ++i) words += "word ";
    const Conc c = MakeConc(words, "hit", " " + words);
    RecordingCanvas canvas;
    TMyTextDrawer drawer;
    drawer.SetJustMeasuring(true);
    const Rect r = drawer.DrawConcText(c.line, c.midpoint, c.hit, canvas, kEnglish, nullptr,
                                       {0, 100, tc.width, 120}, false, true, pra_screen);
    EXPECT_FALSE(drawer.text_fits_within_Rect);
    EXPECT_EQ(canvas.Ops().size(), 0u);
    const int32_t pitch = 16 + drawer.interline_spacing;
    EXPECT_EQ(r.bottom - 120, tc.lines_each_way * pitch);
    EXPECT_EQ(100 - r.top, tc.lines_each_way * pitch);
  }
}

TEST(TextDrawerTest, WrappedConcordancePaintsEveryChunkOnceOnOnePitch) {
  const struct {
    Conc conc;
    uint32_t lcid;
    int32_t displacement;
  } cases[] = {
      {MakeConc("one two three four ", "five", " six seven eight nine ten"), kEnglish, 0},
      {MakeConc("one two three four ", "five", " six seven eight nine ten"), kEnglish, 2},
      {MakeConc("\u05D0\u05D0 \u05D1\u05D1 \u05D2\u05D2 ", "\u05D3\u05D3",
                " \u05D4\u05D4 \u05D5\u05D5 \u05D6\u05D6 \u05D7\u05D7"),
       kHebrew, 0},
      {MakeConc("\u05D0\u05D0 \u05D1\u05D1 \u05D2\u05D2 ", "\u05D3\u05D3",
                " \u05D4\u05D4 \u05D5\u05D5 \u05D6\u05D6 \u05D7\u05D7"),
       kHebrew, -2},
      // An English run through the hit in a Hebrew line, wrapping: the hit stays put.
      {MakeConc("\u05D0 alpha beta ", "gamma", " delta epsilon zeta \u05D1"), kHebrew, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.conc.line) + " " + std::to_string(c.displacement));
    RecordingCanvas canvas;
    TMyTextDrawer drawer;
    drawer.HorizontalConcDisplacement = c.displacement;
    // Each case wraps inside a 140 by 200 cell; the nonzero displacements must not break any of
    // the checks that follow.
    drawer.DrawConcText(c.conc.line, c.conc.midpoint, c.conc.hit, canvas, c.lcid, nullptr,
                        {0, 0, 140, 200}, false, false, pra_screen);
    EXPECT_TRUE(drawer.text_fits_within_Rect);
    // Every non-blank chunk of the line is painted exactly once.
    std::u16string painted;
    for (const auto &[text, count] : PaintCounts(canvas))
      if (text != " ") {
        EXPECT_EQ(count, 1) << text;
        painted += Utf8ToUtf16(text);
      }
    std::u16string letters;
    for (const char16_t u : c.conc.line)
      if (u != u' ') letters += u;
    // Letters are compared sorted, since wrapping and bidirectional order change the order chunks
    // are painted in.
    std::sort(painted.begin(), painted.end());
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(painted, letters);
    // Lines lie on one pitch from the centre line.
    const int32_t centre_y = 92;
    for (const auto &op : canvas.Ops()) {
      EXPECT_EQ((op.rect.top - centre_y) % 18, 0) << Utf16ToUtf8(op.text);
      EXPECT_GE(op.rect.left, 0);
      EXPECT_LE(op.rect.right, 140);
    }
  }
}

TEST(TextDrawerTest, TheHitOfAnEnglishRunInAHebrewLineIsPaintedAtTheCentre) {
  RecordingCanvas canvas;
  TMyTextDrawer drawer;
  const Conc c = MakeConc("\u05D0 alpha beta ", "gamma", " delta epsilon zeta \u05D1");
  drawer.DrawConcText(c.line, c.midpoint, c.hit, canvas, kHebrew, nullptr, {0, 0, 140, 200}, false,
                      false, pra_screen);
  ASSERT_FALSE(canvas.Ops().empty());
  EXPECT_EQ(Utf16ToUtf8(canvas.Ops()[0].text), "gamma");
  // The hit of the English run ends at the centre, 140 / 2 = 70, on the centre line at 92.
  EXPECT_EQ(canvas.Ops()[0].rect.right, 70);
  EXPECT_EQ(canvas.Ops()[0].rect.top, 92);
}

TEST(TextDrawerTest, BadInputGivesSoundResults) {
  // A blank every seventh unit gives many short words, and a blank at 40001 splits a high
  // surrogate from its low one; with lone surrogates, all-blank text, empty or reversed rectangles
  // and extreme midpoints and hit lengths, every call must return with bounded painting.
  std::u16string huge(100000, u'a');
  for (size_t i = 5; i < huge.size(); i += 7) huge[i] = u' ';
  huge[40000] = 0xD800;
  huge[40001] = u' ';
  huge[40002] = 0xDC00;
  const struct {
    std::u16string line;
    int32_t midpoint, hit;
    Rect r;
  } cases[] = {
      {u"the cat", 5, 3, {0, 0, 0, 0}},
      {u"the cat", 5, 3, {10, 10, 0, 0}},
      {u"the cat", INT32_MAX, INT32_MAX, {0, 0, 300, 20}},
      {u"the cat", INT32_MIN, -5, {0, 0, 300, 20}},
      {u"the cat", 5, 3, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}},
      {huge, 50000, 3, {0, 0, 600, 100}},
      {u"   ", 2, 1, {0, 0, 300, 20}},
      {std::u16string(1, 0xDC00), 1, 1, {0, 0, 300, 20}},
  };
  for (const auto &c : cases) {
    // Each bad input goes through both drawing calls, measuring and painting, in both directions.
    for (const bool measuring : {false, true}) {
      for (const uint32_t lcid : {kEnglish, kArabic}) {
        RecordingCanvas canvas;
        TMyTextDrawer drawer;
        drawer.SetJustMeasuring(measuring);
        drawer.AddASearchRequest(u"a");
        drawer.DrawConcText(c.line, c.midpoint, c.hit, canvas, lcid, nullptr, c.r, true, true,
                            pra_screen);
        drawer.DrawAChunkofText(c.line, canvas, c.r, lcid, default_aligned, false, false, true,
                                false);
        drawer.DrawAChunkofText(c.line, canvas, c.r, lcid, centre_aligned, true, false, true, true);
        // The bound on recorded operations catches painting that runs away on bad input.
        EXPECT_LT(canvas.Ops().size(), 200000u);
      }
    }
  }
}

}  // namespace
