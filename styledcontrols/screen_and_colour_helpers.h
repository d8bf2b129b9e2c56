// The small screen and colour services the styled controls take from their surroundings:
// the form a control sits on (and so its pixels per inch and font scale), scaling of design
// sizes, the width of a vertical scroll bar, a highlight made lighter or darker than a colour,
// and sorting a colour table by one key. They stand in for the windowing system's metrics and
// colour routines; the formulas are our own and are pinned by tests, so controls drawn here
// look alike on every machine.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/forms.h"
#include "runtime1/painting/colour_utils.h"

// The form holding the control (the control itself when it is a form); null when none does.
const platform::TForm *FormOf(const platform::TControl &control);
// The pixels per inch of the control's form; 96 when it sits on none.
int32_t PixelsPerInchOf(const platform::TControl &control);

// A size designed at 96 pixels per inch, for a screen of `pixels_per_inch` and a font scale
// (1 for none): design × pixels_per_inch / 96 × font_scale, unrounded.
double ScreenScaled(double design, int32_t pixels_per_inch, double font_scale);

// The width of a vertical scroll bar in pixels (17, at any resolution: the headless screen has
// one size of scroll bar).
constexpr int32_t VerticalScrollBarWidth() {
  return 17;
}

// Hue, luminance and saturation of a colour, each on a scale of 0 to 240 (hue 160, the
// undefined hue of greys).
struct THlsColour {
  int32_t hue = 0;
  int32_t luminance = 0;
  int32_t saturation = 0;
};
// System colours are resolved first.
THlsColour ColourToHls(int32_t colour);
int32_t HlsToColour(const THlsColour &hls);

// The colour with its luminance moved by `step` on the 0–240 scale (upwards for a positive
// step), held within the scale; used for the mark of a default colour on a selected row.
int32_t HighlightColour(int32_t colour, int32_t step);

// The keys a colour table can be sorted by. `combined` is the colour as one number, red the
// most significant byte.
enum class TColourSortKind : uint8_t { hue, saturation, luminance, red, green, blue, combined };
// Sorts the table ascending by the key; entries with equal keys keep their order.
void SortColourTable(std::vector<TIdentMapEntry> &table, TColourSortKind kind);
