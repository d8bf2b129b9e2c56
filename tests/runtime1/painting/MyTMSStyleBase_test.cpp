/*
 * Tests the style colour getters, each a function from a style number to a colour value. A table
 * fixes the answers of all nine palette getters for chosen styles. Styles 13, 200 and 255 expect
 * one shared row, so numbers past the listed styles get the same palette. The text kind tests
 * check that text colours stay fixed across styles while their backgrounds follow the style's
 * background getter. The last test checks the global style's starting value.
 */
#include "runtime1/painting/MyTMSStyleBase.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Getter = int32_t (*)(uint8_t);

// The style getters in column order: background, highlighted text, highlight background,
// gradient light and dark, button, scroll text, scroll light and dark.
constexpr std::array<Getter, 9> kStyleGetters = {GetABaseTMSBackgroundColour,
                                                 GetABaseTMSHighlightedTextColour,
                                                 GetABaseTMSHighlightBackgroundColour,
                                                 GetABaseTMSGradientBackgroundLightColour,
                                                 GetABaseTMSGradientBackgroundDarkColour,
                                                 GetABaseTMSButtonColour,
                                                 GetABaseTMSScrollTextColour,
                                                 GetABaseTMSScrollLightBackgroundColour,
                                                 GetABaseTMSScrollDarkBackgroundColour};

// Some palette entries are the system button face constant rather than a fixed colour; kFace keeps
// those rows short.
constexpr int32_t kFace = kSysButtonFace;

TEST(MyTMSStyleBaseTest, PalettesGiveEachStyleItsRow) {
  const struct {
    uint8_t style;
    std::array<int32_t, 9> row;
  } rows[] = {
      {0, {0xFDEADA, 0xFFFFFF, 0xFADAC4, 0xFDEADA, 0xFADAC4, 0xE3B28D, 0, 0xFADDC6, 0xDEC4B0}},
      {4, {0xFCEBDC, 0, 0xFFF8F8, 0xFDEADA, 0xFCDBC1, 0xFCEBDC, 0, 0xFFF8F0, 0xED9564}},
      {5, {kFace, 0xFFFFFF, 0xFADAC4, 0xFFFFFF, 0xC0C0C0, kFace, 0, kFace, 0xC0C0C0}},
      {6, {0xFFF8F0, 0, 0x7BEEFF, 0xFDEADA, 0xFADAC4, 0xF0DAC7, 0x73391F, 0xFFF8F0, 0xF6E8DC}},
      {7, {0xFFFFFF, 0, 0x7BEEFF, 0xFFFFFF, 0xEDE5E0, 0xEDE5E0, 0, 0xFFFFFF, 0xEEEAE6}},
      {8, {0xBFBFBF, 0, 0x7BEEFF, 0xBFBFBF, 0x919191, 0x919191, 0xFFFFFF, 0xC0C0C0, 0x4B4B4B}},
      {12, {0xD3D3D3, 0xFFFFFF, 0xA9A9A9, 0xC0C0C0, 0x908070, 0x363636, 0, 0xF3F3F3, 0xD4D4D4}},
      {13, {0xFDEADA, 0xFFFFFF, 0xE0A57D, kFace, kFace, kFace, 0, kFace, kFace}},
      {200, {0xFDEADA, 0xFFFFFF, 0xE0A57D, kFace, kFace, kFace, 0, kFace, kFace}},
      {255, {0xFDEADA, 0xFFFFFF, 0xE0A57D, kFace, kFace, kFace, 0, kFace, kFace}},
  };
  // Each row gives the nine getters' answers in kStyleGetters order. A failure reports style and
  // column, so it points to one getter for one style.
  for (const auto &r : rows)
    for (size_t g = 0; g < kStyleGetters.size(); ++g)
      EXPECT_EQ(kStyleGetters[g](r.style), r.row[g]) << "style " << int{r.style} << " column " << g;
}

TEST(MyTMSStyleBaseTest, KindsOfTextKeepTheirColourOnTheStyleBackground) {
  const struct {
    Getter text, background;
    int32_t colour;
  } kinds[] = {
      {GetABaseTMSTextColour_TAGS, GetABaseTMSBackgroundColour_TAGS, 0x808080},
      {GetABaseTMSTextColour_SEARCHWORD, GetABaseTMSBackgroundColour_SEARCHWORD, 0xFF0000},
      {GetABaseTMSTextColour_MAINSORT, GetABaseTMSBackgroundColour_MAINSORT, 0x000080},
      {GetABaseTMSTextColour_SECONDSORT, GetABaseTMSBackgroundColour_SECONDSORT, 0x006400},
      {GetABaseTMSTextColour_THIRDSORT, GetABaseTMSBackgroundColour_THIRDSORT, 0xD30094},
      {GetABaseTMSTextColour_CONTEXTWORD, GetABaseTMSBackgroundColour_CONTEXTWORD, 0x8B3D48},
      {GetABaseTMSTextColour_DELETED, GetABaseTMSBackgroundColour_DELETED, 0x808080},
      {GetABaseTMSTextColour_MOSTFREQUENT, GetABaseTMSBackgroundColour_MOSTFREQUENT, 0x0000FF},
      {GetABaseTMSTextColour_VIEWTEXT, GetABaseTMSBackgroundColour_VIEWTEXT, 0x000000},
  };
  // Style 2 is not in the row table, 8 is, and 99 is past the last row. Every text colour must be
  // the same for all three, and every background getter must equal GetABaseTMSBackgroundColour for
  // that style.
  for (uint8_t style : {2, 8, 99}) {
    for (const auto &k : kinds) {
      EXPECT_EQ(k.text(style), k.colour);
      EXPECT_EQ(k.background(style), GetABaseTMSBackgroundColour(style));
    }
    // These fixed pairs are also checked for each style, so they do not vary with it; the cloud
    // word and cloud backgrounds instead follow the style's background.
    EXPECT_EQ(GetABaseTMSTextColour_VIEWTEXT_KWS(style), 0x000080);
    EXPECT_EQ(GetABaseTMSBackgroundColour_VIEWTEXT_KWS(style), 0xCDFAFF);
    EXPECT_EQ(GetABaseTMSUNwantedTextColour(style), 0x00D7FF);
    EXPECT_EQ(GetABaseTMSUNWantedBackgroundColour(style), 0x006400);
    EXPECT_EQ(GetABaseTMSColour_CLOUD_WORD(style), 0x000000);
    EXPECT_EQ(GetABaseTMSColour_CLOUD_WORD_BACKGROUND(style), GetABaseTMSBackgroundColour(style));
    EXPECT_EQ(GetABaseTMSColour_CLOUD_SHAPE(style), 0x0000FF);
    EXPECT_EQ(GetABaseTMSColour_CLOUD_BACKGROUND(style), GetABaseTMSBackgroundColour(style));
  }
}

TEST(MyTMSStyleBaseTest, SingleColours) {
  const struct {
    Getter getter;
    int32_t colour;
  } singles[] = {
      {GetABaseTMSColour_TIMELINE_HITS_LINE, 0x008000},
      {GetABaseTMSColour_TIMELINE_HITS_BLOB, 0x000000},
      {GetABaseTMSColour_TIMELINE_QUANTITY_LINE, 0x0000FF},
      {GetABaseTMSColour_TIMELINE_QUANTITY_BLOB, 0x000000},
      {GetABaseTMSColour_TIMELINE_QUANTITY_FILL, 0x808080},
      {GetABaseTMSColour_TIMELINE_YEAR_DIVIDER, 0x000080},
      {GetABaseTMSColour_TIMELINE_HORIZ_DIVIDER, 0xC0C0C0},
      {GetABaseTMSColour_SORT_TRIANGLE, 0x0000FF},
      {GetABaseTMSColour_WONT_FIT, 0x800080},
  };
  // Each single colour is checked at style 3 only.
  for (const auto &s : singles) EXPECT_EQ(s.getter(3), s.colour);
}

TEST(MyTMSStyleBaseTest, ThePackageStartsInTheWhiteStyle) {
  // The global starts at 7 and tms_white equals 7, so row 7 of the palette table is what a fresh
  // package draws with.
  EXPECT_EQ(GlobalTMSStyle, 7);
  EXPECT_EQ(GlobalTMSStyle, tms_white);
}

}  // namespace
