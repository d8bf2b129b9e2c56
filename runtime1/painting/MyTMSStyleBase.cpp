/*
 * Maps a style number to colours through a table of fourteen palettes, one for each style 0..12
 * plus one shared by every higher number. Palette clamps the index into that table. Each kind of
 * text has a fixed colour whatever the style, while its background comes from the style's
 * background getter, so editing a palette row changes every kind's background at once. Cloud and
 * viewer colours reuse the generic getters; time-line and marker colours are constants.
 */
#include "runtime1/painting/MyTMSStyleBase.h"

#include <array>

// White is the starting style. No getter here reads this value; each takes its style as an
// argument.
uint8_t GlobalTMSStyle = tms_white;

namespace {

// One style's palette, in the order of the getters.
struct TStylePalette {
  // The field order matches the columns of every table row, so reordering fields would shift
  // colours in all fourteen rows.
  int32_t background;
  int32_t highlighted_text;
  int32_t highlight_background;
  int32_t gradient_light;
  int32_t gradient_dark;
  int32_t button;
  int32_t scroll_text;
  int32_t scroll_light;
  int32_t scroll_dark;
};

// A short name so the system-colour rows line up. It is negative, a system colour rather than an
// 0x00BBGGRR value. Rows are indexed by style number, so inserting one would shift every later
// style.
constexpr int32_t kFace = kSysButtonFace;

// Styles 0..12, then the palette every higher number shares.
constexpr std::array<TStylePalette, 14> kPalettes = {{
    {0xFDEADA, 0xFFFFFF, 0xFADAC4, 0xFDEADA, 0xFADAC4, 0xE3B28D, 0x000000, 0xFADDC6, 0xDEC4B0},
    {0xCBC0FF, 0xFFFFFF, 0xCBC0FF, 0xE1E4FF, 0xB469FF, 0xCBC0FF, 0x000000, 0xC1B6FF, 0xCBC0FF},
    {0xCFF0EA, 0xFFFFFF, 0x8CC0B1, 0xE4F0F2, 0x8CC0B1, 0x447A63, 0x000000, 0xCFF0EA, 0x81BFAE},
    {0xFFF8F0, 0x000000, 0xFFF8F0, 0xFFFFF0, 0xFDF0D7, 0xFFF8F0, 0x000000, 0xFFFFFF, 0xFBEDD3},
    {0xFCEBDC, 0x000000, 0xFFF8F8, 0xFDEADA, 0xFCDBC1, 0xFCEBDC, 0x000000, 0xFFF8F0, 0xED9564},
    {kFace, 0xFFFFFF, 0xFADAC4, 0xFFFFFF, 0xC0C0C0, kFace, 0x000000, kFace, 0xC0C0C0},
    {0xFFF8F0, 0x000000, 0x7BEEFF, 0xFDEADA, 0xFADAC4, 0xF0DAC7, 0x73391F, 0xFFF8F0, 0xF6E8DC},
    {0xFFFFFF, 0x000000, 0x7BEEFF, 0xFFFFFF, 0xEDE5E0, 0xEDE5E0, 0x000000, 0xFFFFFF, 0xEEEAE6},
    {0xBFBFBF, 0x000000, 0x7BEEFF, 0xBFBFBF, 0x919191, 0x919191, 0xFFFFFF, 0xC0C0C0, 0x4B4B4B},
    {0xFFFFFF, 0x000000, 0x7BEEFF, 0xF6F6F6, 0xDEDEDE, 0xE5E5E5, 0x000000, 0xF3F3F3, 0xD4D4D4},
    {0xFFFFFF, 0x000000, 0x7BEEFF, 0xF6F6F6, 0xDEDEDE, 0xF7F6F5, 0x000000, 0xF3F3F3, 0xD4D4D4},
    {0xFFFFFF, 0xFFFFFF, 0xA9A9A9, 0xF6F6F6, 0xDEDEDE, 0xB2B2B2, 0x000000, 0xF3F3F3, 0xD4D4D4},
    {0xD3D3D3, 0xFFFFFF, 0xA9A9A9, 0xC0C0C0, 0x908070, 0x363636, 0x000000, 0xF3F3F3, 0xD4D4D4},
    {0xFDEADA, 0xFFFFFF, 0xE0A57D, kFace, kFace, kFace, 0x000000, kFace, kFace},
}};

// Any number past the last row reads row 13: 13, 200 and 255 all give the shared fallback. No
// uint8_t can read outside the table.
const TStylePalette &Palette(uint8_t style) {
  return kPalettes[style < kPalettes.size() ? style : kPalettes.size() - 1];
}

// These text colours are the same for every style, which is why their getters ignore the style
// argument. Tags and deleted text share 0x808080.
constexpr int32_t kTagsText = 0x808080;
constexpr int32_t kSearchWordText = 0xFF0000;
constexpr int32_t kMainSortText = 0x000080;
constexpr int32_t kSecondSortText = 0x006400;
constexpr int32_t kThirdSortText = 0xD30094;
constexpr int32_t kContextWordText = 0x8B3D48;
constexpr int32_t kDeletedText = 0x808080;
constexpr int32_t kMostFrequentText = 0x0000FF;

}  // namespace

// Each palette getter does a single clamped lookup, and all of them accept any style number.
int32_t GetABaseTMSBackgroundColour(uint8_t style) {
  return Palette(style).background;
}
int32_t GetABaseTMSHighlightedTextColour(uint8_t style) {
  return Palette(style).highlighted_text;
}
int32_t GetABaseTMSHighlightBackgroundColour(uint8_t style) {
  return Palette(style).highlight_background;
}
int32_t GetABaseTMSGradientBackgroundLightColour(uint8_t style) {
  return Palette(style).gradient_light;
}
int32_t GetABaseTMSGradientBackgroundDarkColour(uint8_t style) {
  return Palette(style).gradient_dark;
}
int32_t GetABaseTMSButtonColour(uint8_t style) {
  return Palette(style).button;
}
int32_t GetABaseTMSScrollTextColour(uint8_t style) {
  return Palette(style).scroll_text;
}
int32_t GetABaseTMSScrollLightBackgroundColour(uint8_t style) {
  return Palette(style).scroll_light;
}
int32_t GetABaseTMSScrollDarkBackgroundColour(uint8_t style) {
  return Palette(style).scroll_dark;
}
// This is black whatever the style. The VIEWTEXT and CLOUD_WORD text getters pass through here, so
// changing it changes them too.
int32_t GetABaseTMSTextColour(uint8_t) {
  return 0x000000;
}

int32_t GetABaseTMSTextColour_TAGS(uint8_t) {
  return kTagsText;
}
// Every kind's background delegates to the style background, so a kind never gets a background of
// its own.
int32_t GetABaseTMSBackgroundColour_TAGS(uint8_t style) {
  return GetABaseTMSBackgroundColour(style);
}
int32_t GetABaseTMSTextColour_SEARCHWORD(uint8_t) {
  return kSearchWordText;
}
int32_t GetABaseTMSBackgroundColour_SEARCHWORD(uint8_t style) {
  return GetABaseTMSBackgroundColour(style);
}
int32_t GetABaseTMSTextColour_MAINSORT(uint8_t) {
  return kMainSortText;
}
int32_t GetABaseTMSBackgroundColour_MAINSORT(uint8_t style) {
  return GetABaseTMSBackgroundColour(style);
}
int32_t GetABaseTMSTextColour_SECONDSORT(uint8_t) {
  return kSecondSortText;
}
int32_t GetABaseTMSBackgroundColour_SECONDSORT(uint8_t style) {
  return GetABaseTMSBackgroundColour(style);
}
int32_t GetABaseTMSTextColour_THIRDSORT(uint8_t) {
  return kThirdSortText;
}
int32_t GetABaseTMSBackgroundColour_THIRDSORT(uint8_t style) {
  return GetABaseTMSBackgroundColour(style);
}
int32_t GetABaseTMSTextColour_CONTEXTWORD(uint8_t) {
  return kContextWordText;
}
int32_t GetABaseTMSBackgroundColour_CONTEXTWORD(uint8_t style) {
  return GetABaseTMSBackgroundColour(style);
}
int32_t GetABaseTMSTextColour_DELETED(uint8_t) {
  return kDeletedText;
}
int32_t GetABaseTMSBackgroundColour_DELETED(uint8_t style) {
  return GetABaseTMSBackgroundColour(style);
}
int32_t GetABaseTMSTextColour_MOSTFREQUENT(uint8_t) {
  return kMostFrequentText;
}
int32_t GetABaseTMSBackgroundColour_MOSTFREQUENT(uint8_t style) {
  return GetABaseTMSBackgroundColour(style);
}
int32_t GetABaseTMSTextColour_VIEWTEXT(uint8_t style) {
  return GetABaseTMSTextColour(style);
}
int32_t GetABaseTMSBackgroundColour_VIEWTEXT(uint8_t style) {
  return GetABaseTMSBackgroundColour(style);
}
// The viewer's key words use a fixed pair of colours that no palette changes.
int32_t GetABaseTMSTextColour_VIEWTEXT_KWS(uint8_t) {
  return 0x000080;
}
int32_t GetABaseTMSBackgroundColour_VIEWTEXT_KWS(uint8_t) {
  return 0xCDFAFF;
}
int32_t GetABaseTMSUNwantedTextColour(uint8_t) {
  return 0x00D7FF;
}
int32_t GetABaseTMSUNWantedBackgroundColour(uint8_t) {
  return 0x006400;
}

// The cloud colours chain to other getters: words use the style's text colour and background, and
// the shape uses the most-frequent colour.
int32_t GetABaseTMSColour_CLOUD_WORD(uint8_t style) {
  return GetABaseTMSTextColour(style);
}
int32_t GetABaseTMSColour_CLOUD_WORD_BACKGROUND(uint8_t style) {
  return GetABaseTMSBackgroundColour(style);
}
int32_t GetABaseTMSColour_CLOUD_SHAPE(uint8_t style) {
  return GetABaseTMSTextColour_MOSTFREQUENT(style);
}
int32_t GetABaseTMSColour_CLOUD_BACKGROUND(uint8_t style) {
  return GetABaseTMSBackgroundColour(style);
}
// Time-line colours are constants; the style argument is ignored.
int32_t GetABaseTMSColour_TIMELINE_HITS_LINE(uint8_t) {
  return 0x008000;
}
int32_t GetABaseTMSColour_TIMELINE_HITS_BLOB(uint8_t) {
  return 0x000000;
}
int32_t GetABaseTMSColour_TIMELINE_QUANTITY_LINE(uint8_t) {
  return 0x0000FF;
}
int32_t GetABaseTMSColour_TIMELINE_QUANTITY_BLOB(uint8_t) {
  return 0x000000;
}
int32_t GetABaseTMSColour_TIMELINE_QUANTITY_FILL(uint8_t) {
  return 0x808080;
}
int32_t GetABaseTMSColour_TIMELINE_YEAR_DIVIDER(uint8_t) {
  return 0x000080;
}
int32_t GetABaseTMSColour_TIMELINE_HORIZ_DIVIDER(uint8_t) {
  return 0xC0C0C0;
}
// The sort triangle shares 0x0000FF with the most-frequent text and the time-line quantity line.
int32_t GetABaseTMSColour_SORT_TRIANGLE(uint8_t) {
  return 0x0000FF;
}
int32_t GetABaseTMSColour_WONT_FIT(uint8_t) {
  return 0x800080;
}
