/*
 * Converts colours to and from a 0–240 hue, luminance and saturation scale in integer arithmetic.
 * Most divisions add half the divisor so they round to nearest. Colours are packed with red in the
 * low byte, green next and blue in the third, and MyColourToRGB resolves system colours before any
 * channel is read. HighlightColour and the colour-table sort build on the two conversions.
 */
#include "styledcontrols/screen_and_colour_helpers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kHlsMax = 240;
constexpr int32_t kRgbMax = 255;
// Grey colours get this hue, 160, because their hue has no meaning.
constexpr int32_t kUndefinedHue = kHlsMax * 2 / 3;

int32_t Red(int32_t c) {
  return c & 0xFF;
}
int32_t Green(int32_t c) {
  return (c >> 8) & 0xFF;
}
int32_t Blue(int32_t c) {
  return (c >> 16) & 0xFF;
}

// One channel from the two lightness bounds and a hue on the 0–240 circle.
int32_t HueToChannel(int32_t low, int32_t high, int32_t hue) {
  if (hue < 0) hue += kHlsMax;
  if (hue > kHlsMax) hue -= kHlsMax;
  // The first sixth of the circle ramps from low to high, the stretch from a half to two thirds
  // ramps back down, and the rest stays at low. Adding kHlsMax / 12 rounds the division by 40.
  if (hue < kHlsMax / 6) return low + ((high - low) * hue + kHlsMax / 12) / (kHlsMax / 6);
  if (hue < kHlsMax / 2) return high;
  if (hue < kHlsMax * 2 / 3)
    return low + ((high - low) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
  return low;
}

int32_t SortKey(int32_t colour, TColourSortKind kind) {
  const int32_t c = MyColourToRGB(colour);
  switch (kind) {
    case TColourSortKind::hue:
      return ColourToHls(c).hue;
    case TColourSortKind::saturation:
      return ColourToHls(c).saturation;
    case TColourSortKind::luminance:
      return ColourToHls(c).luminance;
    case TColourSortKind::red:
      return Red(c);
    case TColourSortKind::green:
      return Green(c);
    case TColourSortKind::blue:
      return Blue(c);
    case TColourSortKind::combined:
      // Unlike the packed colour, the combined key puts red in the top byte, so pure red sorts
      // above pure blue.
      return (Red(c) << 16) | (Green(c) << 8) | Blue(c);
  }
  return 0;
}

}  // namespace

const platform::TForm *FormOf(const platform::TControl &control) {
  for (const platform::TControl *c = &control; c != nullptr; c = c->Parent()) {
    if (const auto *form = dynamic_cast<const platform::TForm *>(c)) return form;
  }
  return nullptr;
}

int32_t PixelsPerInchOf(const platform::TControl &control) {
  const platform::TForm *form = FormOf(control);
  return form != nullptr ? form->pixels_per_inch : 96;
}

double ScreenScaled(double design, int32_t pixels_per_inch, double font_scale) {
  // For example, 16 at 144 pixels per inch with font scale 1.25 gives 16 × 1.5 × 1.25 = 30.
  return design * pixels_per_inch / 96.0 * font_scale;
}

THlsColour ColourToHls(int32_t colour) {
  const int32_t c = MyColourToRGB(colour);
  const int32_t r = Red(c), g = Green(c), b = Blue(c);
  const int32_t high = std::max({r, g, b}), low = std::min({r, g, b});
  THlsColour hls;
  // For pure red, high 255 and low 0 give (255 × 240 + 255) / 510 = 120. Its saturation then comes
  // to 240, and both hue parts come to 40, so the hue is 0.
  hls.luminance = ((high + low) * kHlsMax + kRgbMax) / (2 * kRgbMax);
  if (high == low) {
    hls.hue = kUndefinedHue;
    return hls;
  }
  const int32_t spread = high - low;
  if (hls.luminance <= kHlsMax / 2)
    hls.saturation = (spread * kHlsMax + (high + low) / 2) / (high + low);
  else
    hls.saturation =
        (spread * kHlsMax + (2 * kRgbMax - high - low) / 2) / (2 * kRgbMax - high - low);
  const auto part = [&](int32_t channel) {
    return ((high - channel) * (kHlsMax / 6) + spread / 2) / spread;
  };
  if (r == high)
    hls.hue = part(b) - part(g);
  else if (g == high)
    hls.hue = kHlsMax / 3 + part(r) - part(b);
  else
    hls.hue = kHlsMax * 2 / 3 + part(g) - part(r);
  if (hls.hue < 0) hls.hue += kHlsMax;
  if (hls.hue > kHlsMax) hls.hue -= kHlsMax;
  return hls;
}

int32_t HlsToColour(const THlsColour &hls) {
  const int32_t l = std::clamp(hls.luminance, 0, kHlsMax);
  const int32_t s = std::clamp(hls.saturation, 0, kHlsMax);
  if (s == 0) {
    // Without saturation the colour is grey: luminance 120 gives (120 × 255 + 120) / 240 = 128 in
    // each channel.
    const int32_t v = (l * kRgbMax + kHlsMax / 2) / kHlsMax;
    return v | (v << 8) | (v << 16);
  }
  const int32_t high = l <= kHlsMax / 2 ? (l * (kHlsMax + s) + kHlsMax / 2) / kHlsMax
                                        : l + s - (l * s + kHlsMax / 2) / kHlsMax;
  const int32_t low = 2 * l - high;
  const auto channel = [&](int32_t hue) {
    return std::clamp((HueToChannel(low, high, hue) * kRgbMax + kHlsMax / 2) / kHlsMax, 0, kRgbMax);
  };
  // Red reads the hue a third of the circle ahead and blue a third behind. For hue 0 at full
  // saturation and luminance 120, red gives 255 while green and blue give 0.
  const int32_t r = channel(hls.hue + kHlsMax / 3);
  const int32_t g = channel(hls.hue);
  const int32_t b = channel(hls.hue - kHlsMax / 3);
  return r | (g << 8) | (b << 16);
}

int32_t HighlightColour(int32_t colour, int32_t step) {
  THlsColour hls = ColourToHls(colour);
  // Hue and saturation are kept, so a grey stays grey because its saturation is 0.
  hls.luminance = std::clamp(hls.luminance + step, 0, kHlsMax);
  return HlsToColour(hls);
}

void SortColourTable(std::vector<TIdentMapEntry> &table, TColourSortKind kind) {
  std::stable_sort(table.begin(), table.end(),
                   [kind](const TIdentMapEntry &a, const TIdentMapEntry &b) {
                     return SortKey(a.Value, kind) < SortKey(b.Value, kind);
                   });
}
