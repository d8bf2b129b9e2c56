/*
 * Converts colours to names and back. ColourToText tries the constant table, then the web colours
 * (writing them with the "clWeb" prefix), and otherwise writes "$" followed by eight upper-case
 * hex digits. TextToColour matches the same names, ignoring ASCII case, and otherwise falls back
 * to TryStrToInt. Both directions search the constant table first, so a value that also has a web
 * name is written with its plain name.
 */
#include "styledcontrols/colour_names.h"

#include <array>

#include "platform/integer_text.h"
#include "platform/system_colours.h"
#include "runtime1/painting/colour_utils.h"

namespace {

struct NamedColour {
  int32_t value;
  const char16_t *name;
};

// Sets the top byte to all ones and keeps the index in the low bits: System(5) is 0xFF000005.
constexpr int32_t System(int32_t index) {
  return static_cast<int32_t>(0xFF000000u | static_cast<uint32_t>(index));
}

// The platform's colour constants, the plain ones first so that a value shared with a web
// colour is written with the plain name.
constexpr std::array kConstants = {
    NamedColour{0x000000, u"clBlack"},
    NamedColour{0x000080, u"clMaroon"},
    NamedColour{0x008000, u"clGreen"},
    NamedColour{0x008080, u"clOlive"},
    NamedColour{0x800000, u"clNavy"},
    NamedColour{0x800080, u"clPurple"},
    NamedColour{0x808000, u"clTeal"},
    NamedColour{0x808080, u"clGray"},
    NamedColour{0xC0C0C0, u"clSilver"},
    NamedColour{0x0000FF, u"clRed"},
    NamedColour{0x00FF00, u"clLime"},
    NamedColour{0x00FFFF, u"clYellow"},
    NamedColour{0xFF0000, u"clBlue"},
    NamedColour{0xFF00FF, u"clFuchsia"},
    NamedColour{0xFFFF00, u"clAqua"},
    NamedColour{0xFFFFFF, u"clWhite"},
    NamedColour{0xC0DCC0, u"clMoneyGreen"},
    NamedColour{0xF0CAA6, u"clSkyBlue"},
    NamedColour{0xF0FBFF, u"clCream"},
    NamedColour{0xA4A0A0, u"clMedGray"},
    NamedColour{platform::kNoColour, u"clNone"},
    NamedColour{0x20000000, u"clDefault"},
    NamedColour{System(0), u"clScrollBar"},
    NamedColour{System(1), u"clBackground"},
    NamedColour{System(2), u"clActiveCaption"},
    NamedColour{System(3), u"clInactiveCaption"},
    NamedColour{System(4), u"clMenu"},
    NamedColour{System(5), u"clWindow"},
    NamedColour{System(6), u"clWindowFrame"},
    NamedColour{System(7), u"clMenuText"},
    NamedColour{System(8), u"clWindowText"},
    NamedColour{System(9), u"clCaptionText"},
    NamedColour{System(10), u"clActiveBorder"},
    NamedColour{System(11), u"clInactiveBorder"},
    NamedColour{System(12), u"clAppWorkSpace"},
    NamedColour{System(13), u"clHighlight"},
    NamedColour{System(14), u"clHighlightText"},
    NamedColour{System(15), u"clBtnFace"},
    NamedColour{System(16), u"clBtnShadow"},
    NamedColour{System(17), u"clGrayText"},
    NamedColour{System(18), u"clBtnText"},
    NamedColour{System(19), u"clInactiveCaptionText"},
    NamedColour{System(20), u"clBtnHighlight"},
    NamedColour{System(21), u"cl3DDkShadow"},
    NamedColour{System(22), u"cl3DLight"},
    NamedColour{System(23), u"clInfoText"},
    NamedColour{System(24), u"clInfoBk"},
    NamedColour{System(26), u"clHotLight"},
    NamedColour{System(27), u"clGradientActiveCaption"},
    NamedColour{System(28), u"clGradientInactiveCaption"},
    NamedColour{System(29), u"clMenuHighlight"},
    NamedColour{System(30), u"clMenuBar"},
};

constexpr std::u16string_view kWebPrefix = u"clWeb";

// Only A to Z are folded; every other character must match exactly.
char16_t AsciiLower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool SameAscii(std::u16string_view a, std::u16string_view b) {
  // Different lengths are rejected before any character is compared.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::u16string ColourToText(int32_t colour) {
  for (const NamedColour &c : kConstants) {
    // The first match wins, so among names sharing a value the earlier one is written.
    if (c.value == colour) return c.name;
  }
  for (const TIdentMapEntry &web : WebColours()) {
    if (web.Value == colour) return std::u16string(kWebPrefix) + web.Name;
  }
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string text = u"$";
  // Shifting from 28 down to 0 in steps of 4 gives eight digits, high nibble first, with the value
  // read as unsigned. Example: a value no table names, 0x00123456, gives "$00123456".
  for (int shift = 28; shift >= 0; shift -= 4) {
    text += kHex[(static_cast<uint32_t>(colour) >> shift) & 0xF];
  }
  return text;
}

std::optional<int32_t> TextToColour(std::u16string_view text) {
  for (const NamedColour &c : kConstants) {
    if (SameAscii(text, c.name)) return c.value;
  }
  // The text must be longer than "clWeb", so "clWeb" alone is not looked up among the web colours
  // and goes on to TryStrToInt.
  if (text.size() > kWebPrefix.size() && SameAscii(text.substr(0, kWebPrefix.size()), kWebPrefix)) {
    const std::u16string_view web_name = text.substr(kWebPrefix.size());
    for (const TIdentMapEntry &web : WebColours()) {
      if (SameAscii(web_name, web.Name)) return web.Value;
    }
  }
  // Any other text is returned as TryStrToInt reads it, whether or not that gives a value.
  return platform::TryStrToInt(text);
}
