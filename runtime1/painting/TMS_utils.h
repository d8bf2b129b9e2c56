// Colour sets built from a style: the standard colours of ordinary text, the inverse colours of
// search words, the five colour sets that tell successive search words apart, and changes to
// typeface sets.
#pragma once

#include <cstdint>

#include "runtime1/painting/MyTMSStyleBase.h"

// Text: the style's text colour; selected text: its highlighted-text colour; background: its
// background; selected background: its highlight background.
TMyCanvasColourRec StyleStandardColours(uint8_t style);
// The same with the text viewer's colours (which equal the style's).
TMyCanvasColourRec StyleStandardColoursViewtext(uint8_t style);
// Those colours with both typeface sets empty. (Strike-out is not a default: it marks deleted
// entries, so ordinary text carrying it would read as deleted.)
TMyCanvasColourRecAndTypeface StyleStandardColoursAndTypeface(uint8_t style);
TMyCanvasColourRecAndTypeface StyleStandardColoursAndTypefaceViewtext(uint8_t style);
// The standard colours in inverse video (text and selected text swapped, background and
// selected background swapped), bold in both typeface sets.
TMyCanvasColourRecAndTypeface SearchStandardColoursAndTypeface(uint8_t style);
TMyCanvasColourRecAndTypeface SearchStandardColoursAndTypefaceViewText(uint8_t style);

// The colours of the n-th search word of a search: one of five sets by n mod 5, a negative
// remainder counting as 4.
TMyCanvasColourRec SearchFoundColoursFromNumber(int32_t n);
// Those colours, bold in both typeface sets.
TMyCanvasColourRecAndTypeface SearchFoundColoursAndFontStyleFromNumber(int32_t n);
// A text colour by n mod 5: 1 blue (0xFF0000), 2 dark green, 3 dark blue, 4 dark violet; 0 and
// negative remainders the text colour of GlobalTMSStyle.
int32_t TextColourFromNumber(int32_t n);

// The set with `typeface` added when it was absent and removed when it was present.
Ttypeface_Set ToggledTypeface(TMy_typeface typeface, Ttypeface_Set set);
// Adds `typeface` to the set (include) or removes it.
void IncludeOrExcludeATypeface(TMy_typeface typeface, Ttypeface_Set &set, bool include);
