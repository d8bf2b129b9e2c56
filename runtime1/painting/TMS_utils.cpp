/*
 * Builds the colour-and-typeface records used to paint text: a style's standard colours, an
 * inverse bold variant of them for search words, one of five fixed colour sets chosen by a search
 * word's number, and a text colour chosen by number. Style lookups go through the GetABaseTMS
 * functions, and each search variant is the matching standard record passed through InverseBold.
 */
#include "runtime1/painting/TMS_utils.h"

#include <array>

namespace {

// Packs the four arguments into the array in argument order: text, selected text, background,
// selected background.
TMyCanvasColourRec Colours(int32_t text, int32_t selected_text, int32_t background,
                           int32_t selected_background) {
  return TMyCanvasColourRec{{text, selected_text, background, selected_background}};
}

// Swaps text with selected text and background with selected background, so an unselected search
// word shows in the selection's colours and a selected one in the normal colours; bold goes into
// both the default and the highlight typeface sets.
TMyCanvasColourRecAndTypeface InverseBold(const TMyCanvasColourRec &c) {
  const auto &k = c.colours;
  return {Colours(k[tct_selected_text], k[tct_text], k[tct_selected_background], k[tct_background]),
          {tf_bold},
          {tf_bold}};
}

// n mod 5 with a negative remainder counted as 4.
size_t HitIndex(int32_t n) {
  // In C++ the remainder takes the sign of n, so n = -3 gives -3, which is mapped to 4 below; n =
  // 7 gives 2.
  const int32_t r = n % 5;
  return static_cast<size_t>(r < 0 ? 4 : r);
}

}  // namespace

TMyCanvasColourRec StyleStandardColours(uint8_t style) {
  return Colours(GetABaseTMSTextColour(style), GetABaseTMSHighlightedTextColour(style),
                 GetABaseTMSBackgroundColour(style), GetABaseTMSHighlightBackgroundColour(style));
}

TMyCanvasColourRec StyleStandardColoursViewtext(uint8_t style) {
  return Colours(GetABaseTMSTextColour_VIEWTEXT(style), GetABaseTMSHighlightedTextColour(style),
                 GetABaseTMSBackgroundColour_VIEWTEXT(style),
                 GetABaseTMSHighlightBackgroundColour(style));
}

TMyCanvasColourRecAndTypeface StyleStandardColoursAndTypeface(uint8_t style) {
  return {StyleStandardColours(style), {}, {}};
}

TMyCanvasColourRecAndTypeface StyleStandardColoursAndTypefaceViewtext(uint8_t style) {
  return {StyleStandardColoursViewtext(style), {}, {}};
}

TMyCanvasColourRecAndTypeface SearchStandardColoursAndTypeface(uint8_t style) {
  return InverseBold(StyleStandardColours(style));
}

TMyCanvasColourRecAndTypeface SearchStandardColoursAndTypefaceViewText(uint8_t style) {
  return InverseBold(StyleStandardColoursViewtext(style));
}

TMyCanvasColourRec SearchFoundColoursFromNumber(int32_t n) {
  // Each row holds four colours in the same order as Colours(): text, selected text, background,
  // selected background.
  static constexpr std::array<std::array<int32_t, 4>, 5> kSets = {{
      {0xFFFFFF, 0x006400, 0x006400, 0xFFFFFF},
      {0xF0FBFF, 0x8B0000, 0x8B0000, 0xF0FBFF},
      {0xFFFFFF, 0xFFFFFF, 0x800080, 0x800080},
      {0xF0FBFF, 0x000080, 0x000080, 0xF0FBFF},
      {0xFFFFFF, 0x800000, 0x800000, 0xFFFFFF},
  }};
  return TMyCanvasColourRec{kSets[HitIndex(n)]};
}

TMyCanvasColourRecAndTypeface SearchFoundColoursAndFontStyleFromNumber(int32_t n) {
  return {SearchFoundColoursFromNumber(n), {tf_bold}, {tf_bold}};
}

int32_t TextColourFromNumber(int32_t n) {
  static constexpr std::array<int32_t, 5> kText = {0, 0xFF0000, 0x006400, 0x8B0000, 0xD30094};
  // A remainder of 0 (n = 5, 10 and so on) and any negative remainder fall back to the text colour
  // of GlobalTMSStyle.
  const int32_t r = n % 5;
  if (r <= 0) return GetABaseTMSTextColour(GlobalTMSStyle);
  return kText[static_cast<size_t>(r)];
}

Ttypeface_Set ToggledTypeface(TMy_typeface typeface, Ttypeface_Set set) {
  // The set arrives by value, so the caller's set is untouched; the typeface is included exactly
  // when it was absent.
  IncludeOrExcludeATypeface(typeface, set, !set.contains(typeface));
  return set;
}

void IncludeOrExcludeATypeface(TMy_typeface typeface, Ttypeface_Set &set, bool include) {
  if (include)
    set.include(typeface);
  else
    set.exclude(typeface);
}
