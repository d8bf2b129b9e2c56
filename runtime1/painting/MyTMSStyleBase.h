// The visual styles the tools can take and the fixed palettes that follow from them: for each
// style the colours of backgrounds, highlights, gradients, buttons and scroll bars, and the
// fixed colours of the kinds of text the tools paint (tags, search words, sort keys, time-line
// plots, word clouds, the text viewer). Also the colour-and-typeface records every painting unit
// shares.
//
// Colours are 0x00BBGGRR values (platform/system_colours.h): negative ones are system colours,
// kSysButtonFace is button face. Every getter takes a style number 0..255; the numbers 0..12
// have palettes of their own and every number above 12 shares one palette.
#pragma once

#include <cstdint>

#include "runtime1/definitions/my_types_mini.h"

// The styles, named after their background colour. Stored by number: never reorder.
enum TTMSStyle : uint8_t {
  tms_soft_blue = 0,
  tms_rose = 1,
  tms_olive = 2,
  tms_alice = 3,
  tms_sky = 4,
  tms_system = 5,
  tms_cream = 6,
  tms_white = 7,
  tms_graphite = 8,
  tms_light_grey = 9,
  tms_paper = 10,
  tms_silver = 11,
  tms_slate = 12,
  tms_custom = 13,  // and every number above: the shared fallback palette
};
constexpr int EnumCount(TTMSStyle) {
  return 14;
}

// The style of the running tool; tms_white (7) at start. The tools set it when the user picks
// another style. Not guarded: read and written on the user-interface thread.
extern uint8_t GlobalTMSStyle;

// The kinds of coloured text that the getters serve.
enum TWordHandlingColours : uint8_t {
  wh_normal_text = 0,
  wh_tags = 1,
  wh_searchword = 2,
  wh_mainsort = 3,
  wh_secondsort = 4,
  wh_thirdSort = 5,
  wh_contextword = 6,
  wh_deleted = 7,
  wh_mostfreqcolloc = 8,
  wh_viewtextkeywords = 9,
  wh_viewtext = 10,
  wh_timeline_hits_line = 11,
  wh_timeline_hits_blob = 12,
  wh_timeline_quantity_line = 13,
  wh_timeline_quantity_blob = 14,
  wh_timeline_quantity_fill = 15,
  wh_timeline_year_divider = 16,
  wh_timeline_horiz_divider = 17,
  wh_sort_triangle = 18,
  wh_wont_fit = 19,
  wh_spare = 20,
};
constexpr int EnumCount(TWordHandlingColours) {
  return 21;
}

// The system colour button face.
constexpr int32_t kSysButtonFace = static_cast<int32_t>(0xFF00000Fu);

// Four colours with the typefaces of ordinary and of highlighted text.
struct TMyCanvasColourRecAndTypeface {
  TMyCanvasColourRec colourset;
  Ttypeface_Set default_typeface;
  Ttypeface_Set highlight_typeface;
  friend bool operator==(const TMyCanvasColourRecAndTypeface &,
                         const TMyCanvasColourRecAndTypeface &) = default;
};

// Black text on white; white selected text on dark blue (0x660000).
constexpr TMyCanvasColourRec BogStandardColours{{0x000000, 0xFFFFFF, 0xFFFFFF, 0x660000}};
// White text on dark red (0x000080); dark red selected text on white.
constexpr TMyCanvasColourRec StyleSearchColours{{0xFFFFFF, 0x000080, 0x000080, 0xFFFFFF}};
// The same with no typefaces, and with bold for both.
inline const TMyCanvasColourRecAndTypeface BogStandardColoursAndTypeface{
    BogStandardColours, {}, {}};
inline const TMyCanvasColourRecAndTypeface StyleSearchColoursAndTypeface{
    StyleSearchColours, {tf_bold}, {tf_bold}};

// ---- Colours by style ----

int32_t GetABaseTMSBackgroundColour(uint8_t style);
int32_t GetABaseTMSHighlightedTextColour(uint8_t style);
int32_t GetABaseTMSHighlightBackgroundColour(uint8_t style);
int32_t GetABaseTMSGradientBackgroundLightColour(uint8_t style);
int32_t GetABaseTMSGradientBackgroundDarkColour(uint8_t style);
int32_t GetABaseTMSButtonColour(uint8_t style);
int32_t GetABaseTMSScrollTextColour(uint8_t style);
int32_t GetABaseTMSScrollLightBackgroundColour(uint8_t style);
int32_t GetABaseTMSScrollDarkBackgroundColour(uint8_t style);
// Black for every style.
int32_t GetABaseTMSTextColour(uint8_t style);

// ---- Kinds of text: fixed text colours, backgrounds from the style ----

int32_t GetABaseTMSTextColour_TAGS(uint8_t style);
int32_t GetABaseTMSBackgroundColour_TAGS(uint8_t style);
int32_t GetABaseTMSTextColour_SEARCHWORD(uint8_t style);
int32_t GetABaseTMSBackgroundColour_SEARCHWORD(uint8_t style);
int32_t GetABaseTMSTextColour_MAINSORT(uint8_t style);
int32_t GetABaseTMSBackgroundColour_MAINSORT(uint8_t style);
int32_t GetABaseTMSTextColour_SECONDSORT(uint8_t style);
int32_t GetABaseTMSBackgroundColour_SECONDSORT(uint8_t style);
int32_t GetABaseTMSTextColour_THIRDSORT(uint8_t style);
int32_t GetABaseTMSBackgroundColour_THIRDSORT(uint8_t style);
int32_t GetABaseTMSTextColour_CONTEXTWORD(uint8_t style);
int32_t GetABaseTMSBackgroundColour_CONTEXTWORD(uint8_t style);
int32_t GetABaseTMSTextColour_DELETED(uint8_t style);
int32_t GetABaseTMSBackgroundColour_DELETED(uint8_t style);
int32_t GetABaseTMSTextColour_MOSTFREQUENT(uint8_t style);
int32_t GetABaseTMSBackgroundColour_MOSTFREQUENT(uint8_t style);
int32_t GetABaseTMSTextColour_VIEWTEXT(uint8_t style);
int32_t GetABaseTMSBackgroundColour_VIEWTEXT(uint8_t style);
// Key words in the text viewer: 0x000080 on 0xCDFAFF whatever the style.
int32_t GetABaseTMSTextColour_VIEWTEXT_KWS(uint8_t style);
int32_t GetABaseTMSBackgroundColour_VIEWTEXT_KWS(uint8_t style);
// Unwanted entries: 0x00D7FF on 0x006400 whatever the style.
int32_t GetABaseTMSUNwantedTextColour(uint8_t style);
int32_t GetABaseTMSUNWantedBackgroundColour(uint8_t style);

// ---- Single colours ----

int32_t GetABaseTMSColour_CLOUD_WORD(uint8_t style);             // the style's text colour
int32_t GetABaseTMSColour_CLOUD_WORD_BACKGROUND(uint8_t style);  // the style's background
int32_t GetABaseTMSColour_CLOUD_SHAPE(uint8_t style);            // the most-frequent colour
int32_t GetABaseTMSColour_CLOUD_BACKGROUND(uint8_t style);       // the style's background
int32_t GetABaseTMSColour_TIMELINE_HITS_LINE(uint8_t style);
int32_t GetABaseTMSColour_TIMELINE_HITS_BLOB(uint8_t style);
int32_t GetABaseTMSColour_TIMELINE_QUANTITY_LINE(uint8_t style);
int32_t GetABaseTMSColour_TIMELINE_QUANTITY_BLOB(uint8_t style);
int32_t GetABaseTMSColour_TIMELINE_QUANTITY_FILL(uint8_t style);
int32_t GetABaseTMSColour_TIMELINE_YEAR_DIVIDER(uint8_t style);
int32_t GetABaseTMSColour_TIMELINE_HORIZ_DIVIDER(uint8_t style);
int32_t GetABaseTMSColour_SORT_TRIANGLE(uint8_t style);
int32_t GetABaseTMSColour_WONT_FIT(uint8_t style);
