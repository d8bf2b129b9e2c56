/*
 * Tests the helpers that build canvas colour records and typeface sets from a style number. Rec
 * packs the four colours in the record's order: text, selected text, background and selected
 * background. The tests check a style's standard and search colours, the five-set cycle of search
 * word colours for any integer including negatives and the int32 extremes, the text colour
 * numbers, and toggling, including and excluding typefaces.
 */
#include "runtime1/painting/TMS_utils.h"

#include <gtest/gtest.h>

namespace {

TMyCanvasColourRec Rec(int32_t text, int32_t selected_text, int32_t background,
                       int32_t selected_background) {
  return TMyCanvasColourRec{{text, selected_text, background, selected_background}};
}

TEST(TMSUtilsTest, StandardAndSearchColoursComeFromTheStyle) {
  const TMyCanvasColourRec standard = Rec(0x000000, 0x000000, 0xFFFFFF, 0x7BEEFF);
  EXPECT_EQ(StyleStandardColours(7), standard);
  EXPECT_EQ(StyleStandardColoursViewtext(7), standard);
  // Style 1 differs from style 7 in selected text and both backgrounds, so the result depends on
  // the style.
  EXPECT_EQ(StyleStandardColours(1), Rec(0x000000, 0xFFFFFF, 0xCBC0FF, 0xCBC0FF));

  // Ordinary text carries no typeface: strike-out is kept for deleted entries.
  const TMyCanvasColourRecAndTypeface plain{standard, {}, {}};
  EXPECT_EQ(StyleStandardColoursAndTypeface(7), plain);
  EXPECT_EQ(StyleStandardColoursAndTypefaceViewtext(7), plain);

  // Search colours use the style's highlight background as background and its plain background as
  // selected background. For style 0, whose palette row has background 0xFDEADA and highlight
  // background 0xFADAC4, this gives the Rec checked below.
  const TMyCanvasColourRecAndTypeface search{
      Rec(0x000000, 0x000000, 0x7BEEFF, 0xFFFFFF), {tf_bold}, {tf_bold}};
  EXPECT_EQ(SearchStandardColoursAndTypeface(7), search);
  EXPECT_EQ(SearchStandardColoursAndTypefaceViewText(7), search);
  EXPECT_EQ(SearchStandardColoursAndTypeface(0).colourset,
            Rec(0xFFFFFF, 0x000000, 0xFADAC4, 0xFDEADA));
}

TEST(TMSUtilsTest, SuccessiveSearchWordsCycleThroughFiveColourSets) {
  const TMyCanvasColourRec sets[5] = {
      Rec(0xFFFFFF, 0x006400, 0x006400, 0xFFFFFF), Rec(0xF0FBFF, 0x8B0000, 0x8B0000, 0xF0FBFF),
      Rec(0xFFFFFF, 0xFFFFFF, 0x800080, 0x800080), Rec(0xF0FBFF, 0x000080, 0x000080, 0xF0FBFF),
      Rec(0xFFFFFF, 0x800000, 0x800000, 0xFFFFFF)};
  const struct {
    int32_t n;
    int expected;
  } cases[] = {{0, 0},  {1, 1},  {4, 4},  {7, 2},         {-1, 4},
               {-3, 4}, {-5, 0}, {-6, 4}, {INT32_MIN, 4}, {INT32_MAX, 2}};
  for (const auto &c : cases) {
    EXPECT_EQ(SearchFoundColoursFromNumber(c.n), sets[c.expected]) << c.n;
    const TMyCanvasColourRecAndTypeface bold = SearchFoundColoursAndFontStyleFromNumber(c.n);
    EXPECT_EQ(bold.colourset, sets[c.expected]);
    EXPECT_EQ(bold.default_typeface, Ttypeface_Set{tf_bold});
    EXPECT_EQ(bold.highlight_typeface, Ttypeface_Set{tf_bold});
  }
}

TEST(TMSUtilsTest, TextColourFromNumber) {
  const struct {
    int32_t n;
    int32_t colour;
  } cases[] = {{1, 0xFF0000}, {2, 0x006400}, {3, 0x8B0000}, {4, 0xD30094},
               {6, 0xFF0000}, {0, 0x000000}, {5, 0x000000}, {-3, 0x000000}};
  // 6 gives the same colour as 1 and 5 the same as 0, while -3 gives 0x000000.
  for (const auto &c : cases) EXPECT_EQ(TextColourFromNumber(c.n), c.colour) << c.n;
}

TEST(TMSUtilsTest, TypefacesAreToggledIncludedAndExcluded) {
  Ttypeface_Set set{tf_bold};
  EXPECT_EQ(ToggledTypeface(tf_italics, set), (Ttypeface_Set{tf_bold, tf_italics}));
  // ToggledTypeface returns a new set and leaves set unchanged, which is why set still holds
  // tf_bold for the steps below.
  EXPECT_EQ(ToggledTypeface(tf_bold, set), Ttypeface_Set{});
  IncludeOrExcludeATypeface(tf_strikeout, set, true);
  // Including twice leaves one entry, and excluding tf_underline, which is absent, changes
  // nothing.
  IncludeOrExcludeATypeface(tf_strikeout, set, true);
  EXPECT_EQ(set, (Ttypeface_Set{tf_bold, tf_strikeout}));
  IncludeOrExcludeATypeface(tf_bold, set, false);
  IncludeOrExcludeATypeface(tf_underline, set, false);
  EXPECT_EQ(set, Ttypeface_Set{tf_strikeout});
}

}  // namespace
