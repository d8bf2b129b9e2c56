/*
 * Holds the program's named colours and the arithmetic on colour values. The CSS web colours sit
 * in a constant table, which is copied once into a static vector that WebColours() exposes as a
 * span. BuildMyColourArray derives the user-facing MyColourArray from that vector plus a small
 * palette table, and ClearMyColourArray empties it, so the array holds entries only between those
 * two calls. Name lookups walk these lists in order and compare names with SameName, while the
 * colour arithmetic first resolves system colours through platform::ResolveColour.
 */
#include "runtime1/painting/colour_utils.h"

#include <algorithm>

#include "platform/system_colours.h"

namespace {

// A web colour written 0xRRGGBB, as the web writes it, stored as 0x00BBGGRR.
constexpr int32_t Rgb(uint32_t rrggbb) {
  // Moves the low byte to the top of the three and the top byte to the bottom, keeping the middle
  // one: Rgb(0x123456) gives 0x563412.
  return static_cast<int32_t>(((rrggbb & 0xFF) << 16) | (rrggbb & 0xFF00) |
                              ((rrggbb >> 16) & 0xFF));
}

struct TNamedColour {
  int32_t value;
  const char16_t *name;
};

// Entries are in alphabetical order of name, so where two names share a value (Aqua and Cyan, Gray
// and Grey) the earlier name is the one every first-match lookup returns.
constexpr TNamedColour kWebColours[] = {
    {Rgb(0xF0F8FF), u"AliceBlue"},
    {Rgb(0xFAEBD7), u"AntiqueWhite"},
    {Rgb(0x00FFFF), u"Aqua"},
    {Rgb(0x7FFFD4), u"Aquamarine"},
    {Rgb(0xF0FFFF), u"Azure"},
    {Rgb(0xF5F5DC), u"Beige"},
    {Rgb(0xFFE4C4), u"Bisque"},
    {Rgb(0x000000), u"Black"},
    {Rgb(0xFFEBCD), u"BlanchedAlmond"},
    {Rgb(0x0000FF), u"Blue"},
    {Rgb(0x8A2BE2), u"BlueViolet"},
    {Rgb(0xA52A2A), u"Brown"},
    {Rgb(0xDEB887), u"BurlyWood"},
    {Rgb(0x5F9EA0), u"CadetBlue"},
    {Rgb(0x7FFF00), u"Chartreuse"},
    {Rgb(0xD2691E), u"Chocolate"},
    {Rgb(0xFF7F50), u"Coral"},
    {Rgb(0x6495ED), u"CornflowerBlue"},
    {Rgb(0xFFF8DC), u"Cornsilk"},
    {Rgb(0xDC143C), u"Crimson"},
    {Rgb(0x00FFFF), u"Cyan"},
    {Rgb(0x00008B), u"DarkBlue"},
    {Rgb(0x008B8B), u"DarkCyan"},
    {Rgb(0xB8860B), u"DarkGoldenrod"},
    {Rgb(0xA9A9A9), u"DarkGray"},
    {Rgb(0x006400), u"DarkGreen"},
    {Rgb(0xA9A9A9), u"DarkGrey"},
    {Rgb(0xBDB76B), u"DarkKhaki"},
    {Rgb(0x8B008B), u"DarkMagenta"},
    {Rgb(0x556B2F), u"DarkOliveGreen"},
    {Rgb(0xFF8C00), u"DarkOrange"},
    {Rgb(0x9932CC), u"DarkOrchid"},
    {Rgb(0x8B0000), u"DarkRed"},
    {Rgb(0xE9967A), u"DarkSalmon"},
    {Rgb(0x8FBC8F), u"DarkSeaGreen"},
    {Rgb(0x483D8B), u"DarkSlateBlue"},
    {Rgb(0x2F4F4F), u"DarkSlateGray"},
    {Rgb(0x2F4F4F), u"DarkSlateGrey"},
    {Rgb(0x00CED1), u"DarkTurquoise"},
    {Rgb(0x9400D3), u"DarkViolet"},
    {Rgb(0xFF1493), u"DeepPink"},
    {Rgb(0x00BFFF), u"DeepSkyBlue"},
    {Rgb(0x696969), u"DimGray"},
    {Rgb(0x696969), u"DimGrey"},
    {Rgb(0x1E90FF), u"DodgerBlue"},
    {Rgb(0xB22222), u"FireBrick"},
    {Rgb(0xFFFAF0), u"FloralWhite"},
    {Rgb(0x228B22), u"ForestGreen"},
    {Rgb(0xFF00FF), u"Fuchsia"},
    {Rgb(0xDCDCDC), u"Gainsboro"},
    {Rgb(0xF8F8FF), u"GhostWhite"},
    {Rgb(0xFFD700), u"Gold"},
    {Rgb(0xDAA520), u"Goldenrod"},
    {Rgb(0x808080), u"Gray"},
    {Rgb(0x008000), u"Green"},
    {Rgb(0xADFF2F), u"GreenYellow"},
    {Rgb(0x808080), u"Grey"},
    {Rgb(0xF0FFF0), u"Honeydew"},
    {Rgb(0xFF69B4), u"HotPink"},
    {Rgb(0xCD5C5C), u"IndianRed"},
    {Rgb(0x4B0082), u"Indigo"},
    {Rgb(0xFFFFF0), u"Ivory"},
    {Rgb(0xF0E68C), u"Khaki"},
    {Rgb(0xE6E6FA), u"Lavender"},
    {Rgb(0xFFF0F5), u"LavenderBlush"},
    {Rgb(0x7CFC00), u"LawnGreen"},
    {Rgb(0xFFFACD), u"LemonChiffon"},
    {Rgb(0xADD8E6), u"LightBlue"},
    {Rgb(0xF08080), u"LightCoral"},
    {Rgb(0xE0FFFF), u"LightCyan"},
    {Rgb(0xFAFAD2), u"LightGoldenrodYellow"},
    {Rgb(0xD3D3D3), u"LightGray"},
    {Rgb(0x90EE90), u"LightGreen"},
    {Rgb(0xD3D3D3), u"LightGrey"},
    {Rgb(0xFFB6C1), u"LightPink"},
    {Rgb(0xFFA07A), u"LightSalmon"},
    {Rgb(0x20B2AA), u"LightSeaGreen"},
    {Rgb(0x87CEFA), u"LightSkyBlue"},
    {Rgb(0x778899), u"LightSlateGray"},
    {Rgb(0x778899), u"LightSlateGrey"},
    {Rgb(0xB0C4DE), u"LightSteelBlue"},
    {Rgb(0xFFFFE0), u"LightYellow"},
    {Rgb(0x00FF00), u"Lime"},
    {Rgb(0x32CD32), u"LimeGreen"},
    {Rgb(0xFAF0E6), u"Linen"},
    {Rgb(0xFF00FF), u"Magenta"},
    {Rgb(0x800000), u"Maroon"},
    {Rgb(0x66CDAA), u"MediumAquamarine"},
    {Rgb(0x0000CD), u"MediumBlue"},
    {Rgb(0xBA55D3), u"MediumOrchid"},
    {Rgb(0x9370DB), u"MediumPurple"},
    {Rgb(0x3CB371), u"MediumSeaGreen"},
    {Rgb(0x7B68EE), u"MediumSlateBlue"},
    {Rgb(0x00FA9A), u"MediumSpringGreen"},
    {Rgb(0x48D1CC), u"MediumTurquoise"},
    {Rgb(0xC71585), u"MediumVioletRed"},
    {Rgb(0x191970), u"MidnightBlue"},
    {Rgb(0xF5FFFA), u"MintCream"},
    {Rgb(0xFFE4E1), u"MistyRose"},
    {Rgb(0xFFE4B5), u"Moccasin"},
    {Rgb(0xFFDEAD), u"NavajoWhite"},
    {Rgb(0x000080), u"Navy"},
    {Rgb(0xFDF5E6), u"OldLace"},
    {Rgb(0x808000), u"Olive"},
    {Rgb(0x6B8E23), u"OliveDrab"},
    {Rgb(0xFFA500), u"Orange"},
    {Rgb(0xFF4500), u"OrangeRed"},
    {Rgb(0xDA70D6), u"Orchid"},
    {Rgb(0xEEE8AA), u"PaleGoldenrod"},
    {Rgb(0x98FB98), u"PaleGreen"},
    {Rgb(0xAFEEEE), u"PaleTurquoise"},
    {Rgb(0xDB7093), u"PaleVioletRed"},
    {Rgb(0xFFEFD5), u"PapayaWhip"},
    {Rgb(0xFFDAB9), u"PeachPuff"},
    {Rgb(0xCD853F), u"Peru"},
    {Rgb(0xFFC0CB), u"Pink"},
    {Rgb(0xDDA0DD), u"Plum"},
    {Rgb(0xB0E0E6), u"PowderBlue"},
    {Rgb(0x800080), u"Purple"},
    {Rgb(0x663399), u"RebeccaPurple"},
    {Rgb(0xFF0000), u"Red"},
    {Rgb(0xBC8F8F), u"RosyBrown"},
    {Rgb(0x4169E1), u"RoyalBlue"},
    {Rgb(0x8B4513), u"SaddleBrown"},
    {Rgb(0xFA8072), u"Salmon"},
    {Rgb(0xF4A460), u"SandyBrown"},
    {Rgb(0x2E8B57), u"SeaGreen"},
    {Rgb(0xFFF5EE), u"Seashell"},
    {Rgb(0xA0522D), u"Sienna"},
    {Rgb(0xC0C0C0), u"Silver"},
    {Rgb(0x87CEEB), u"SkyBlue"},
    {Rgb(0x6A5ACD), u"SlateBlue"},
    {Rgb(0x708090), u"SlateGray"},
    {Rgb(0x708090), u"SlateGrey"},
    {Rgb(0xFFFAFA), u"Snow"},
    {Rgb(0x00FF7F), u"SpringGreen"},
    {Rgb(0x4682B4), u"SteelBlue"},
    {Rgb(0xD2B48C), u"Tan"},
    {Rgb(0x008080), u"Teal"},
    {Rgb(0xD8BFD8), u"Thistle"},
    {Rgb(0xFF6347), u"Tomato"},
    {Rgb(0x40E0D0), u"Turquoise"},
    {Rgb(0xEE82EE), u"Violet"},
    {Rgb(0xF5DEB3), u"Wheat"},
    {Rgb(0xFFFFFF), u"White"},
    {Rgb(0xF5F5F5), u"WhiteSmoke"},
    {Rgb(0xFFFF00), u"Yellow"},
    {Rgb(0x9ACD32), u"YellowGreen"},
};
// Checks the entry count at compile time, so adding or removing a name without updating the count
// stops the build.
static_assert(std::size(kWebColours) == 148);

// These values are written as stored, not through Rgb, and they are appended after the web colours
// without the duplicate check the web colours get.
constexpr TNamedColour kPaletteColours[] = {
    {0xE4F0F2, u"VLightOlive_TMS"}, {0x7BEEFF, u"Yellow_TMS"}, {0x8CC0B1, u"LightOlive"},
    {0xFDEADA, u"LightBlue_TMS"},   {0xFADAC4, u"BlueX_TMS"},  {0xFDF0D7, u"LightSkyBlue_TMS"},
};

constexpr std::u16string_view kWebPrefix = u"clWeb";

char16_t AsciiLower(char16_t c) {
  // Only A to Z are folded; every other character, accented letters included, must match exactly.
  return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
  // std::ranges::equal also compares lengths, so a name never matches a longer or shorter name
  // that shares its start.
  return std::ranges::equal(a, b,
                            [](char16_t x, char16_t y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace

std::span<const TIdentMapEntry> WebColours() {
  // Built on the first call and kept for the program's life, so the returned span stays valid.
  static const std::vector<TIdentMapEntry> colours = [] {
    std::vector<TIdentMapEntry> out;
    for (const TNamedColour &c : kWebColours) out.push_back({c.value, c.name});
    return out;
  }();
  return colours;
}

std::vector<TIdentMapEntry> &MyColourArray() {
  // One array for the whole program, created empty on first use; the returned reference stays
  // valid across Build and Clear, though the elements themselves are replaced.
  static std::vector<TIdentMapEntry> array;
  return array;
}

void BuildMyColourArray() {
  std::vector<TIdentMapEntry> &array = MyColourArray();
  // Cleared first so that a second call rebuilds the array rather than appending to it.
  array.clear();
  for (const TIdentMapEntry &web : WebColours()) {
    // A linear scan over what is already kept: Aqua comes first, so when Cyan arrives its value is
    // already present and Cyan is dropped.
    const bool known =
        std::ranges::any_of(array, [&](const TIdentMapEntry &e) { return e.Value == web.Value; });
    if (!known) array.push_back(web);
  }
  // The palette colours go last, each one added even if its value is already present.
  for (const TNamedColour &c : kPaletteColours) array.push_back({c.value, c.name});
}

void ClearMyColourArray() {
  MyColourArray().clear();
}

int32_t MyColourToRGB(int32_t c) {
  return platform::ResolveColour(c);
}

int32_t GetContrastingBackgroundColour(int32_t c) {
  const int32_t plain = MyColourToRGB(c);
  // The two early answers match what the formula below would give: 0 sums to 0 (white) and
  // 0xFFFFFF sums to 255000 (black).
  if (plain == 0) return 0xFFFFFF;
  if (plain == 0xFFFFFF) return 0x000000;
  // Red is the low byte and blue the high byte. For 0x808080 each channel is 128 and the weighted
  // sum is 128000, which is above 127500, so black is returned.
  const uint32_t r = plain & 0xFF, g = (plain >> 8) & 0xFF, b = (plain >> 16) & 0xFF;
  // 1 - luminance / 255 >= 0.5, in whole numbers: 299 R + 587 G + 114 B <= 1000 * 255 / 2.
  return 299 * r + 587 * g + 114 * b <= 127500 ? 0xFFFFFF : 0x000000;
}

int32_t MixColors(int32_t a, int32_t b, uint8_t weight) {
  // System colours are resolved before the value is split into channels.
  const uint32_t x = static_cast<uint32_t>(MyColourToRGB(a));
  const uint32_t y = static_cast<uint32_t>(MyColourToRGB(b));
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    // weight applies to a and 255 - weight to b, and the shift divides by 256: weight 128 with
    // channels 255 and 0 gives 32640 >> 8 = 127.
    const uint32_t channel =
        (weight * ((x >> shift) & 0xFF) + (255u - weight) * ((y >> shift) & 0xFF)) >> 8;
    out |= channel << shift;
  }
  return static_cast<int32_t>(out);
}

std::u16string WebColourToName(int32_t c) {
  const std::u16string name = NameOfAMyColourArrayColour(c, WebColours());
  // The search is by exact value and system colours are not resolved first; every table value is
  // between 0 and 0xFFFFFF, so a negative c always gives Black.
  return name.empty() ? u"Black" : name;
}

int32_t NameToWebColour(std::u16string_view name) {
  // The prefix is dropped only when something follows it, so "clWeb" alone is looked up as a name
  // and matches nothing, while "CLWEBred" finds Red.
  if (name.size() > kWebPrefix.size() && SameName(name.substr(0, kWebPrefix.size()), kWebPrefix))
    name.remove_prefix(kWebPrefix.size());
  for (const TIdentMapEntry &e : WebColours())
    if (SameName(e.Name, name)) return e.Value;
  return 0;
}

std::u16string NameOfAMyColourArrayColour(int32_t c, std::span<const TIdentMapEntry> array) {
  // The value must match exactly and the first entry wins, so for a value held under two names the
  // earlier name comes back.
  for (const TIdentMapEntry &e : array)
    if (e.Value == c) return e.Name;
  return {};
}

int32_t ColourOfAMyColourArrayName(std::u16string_view name,
                                   std::span<const TIdentMapEntry> array) {
  for (const TIdentMapEntry &e : array)
    if (SameName(e.Name, name)) return e.Value;
  return platform::kNoColour;
}
