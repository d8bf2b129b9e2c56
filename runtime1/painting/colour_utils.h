// Colour arithmetic and named colours: system colours made plain, a readable black or white
// against a colour, mixing two colours, the usual named web colours, and MyColourArray, the
// list of named colours the tools offer their users.
//
// Colours are 0x00BBGGRR values; negative ones are system colours, resolved through the one
// system-colour table of platform/system_colours.h. Names are compared ignoring ASCII letter
// case.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A colour and its name.
struct TIdentMapEntry {
  int32_t Value = 0;
  std::u16string Name;
  friend bool operator==(const TIdentMapEntry &, const TIdentMapEntry &) = default;
};

// The named colours offered to users: built by BuildMyColourArray when the package starts and
// emptied when it ends. Not guarded: used on the user-interface thread.
std::vector<TIdentMapEntry> &MyColourArray();

// Fills MyColourArray afresh: every web colour whose value is not yet in it (so of several names
// for one value the first stays), then six palette colours: VLightOlive_TMS, Yellow_TMS,
// LightOlive, LightBlue_TMS, BlueX_TMS and LightSkyBlue_TMS.
void BuildMyColourArray();
void ClearMyColourArray();

// The usual named web colours (the CSS colour names, both spellings of grey included), in
// alphabetical order, without any prefix.
std::span<const TIdentMapEntry> WebColours();

// For a negative c the current value of the system colour of its low byte; c otherwise.
int32_t MyColourToRGB(int32_t c);
// White (0xFFFFFF) or black, whichever reads better on c: a system colour is resolved first;
// black gives white, white black; otherwise white when the luminance 0.299 R + 0.587 G +
// 0.114 B is at most half of 255, else black.
int32_t GetContrastingBackgroundColour(int32_t c);
// Each channel (weight * a + (255 - weight) * b) >> 8, from a and b with system colours
// resolved first; the top byte of the result is 0.
int32_t MixColors(int32_t a, int32_t b, uint8_t weight);

// The first web colour name of c; "Black" when c is no web colour.
std::u16string WebColourToName(int32_t c);
// The value of the web colour called name (a leading "clWeb" is allowed); 0 when none is.
int32_t NameToWebColour(std::u16string_view name);
// The name paired with c in the array; empty when there is none.
std::u16string NameOfAMyColourArrayColour(int32_t c, std::span<const TIdentMapEntry> array);
// The colour paired with name in the array; 0x1FFFFFFF (no colour) when there is none.
int32_t ColourOfAMyColourArrayName(std::u16string_view name, std::span<const TIdentMapEntry> array);
