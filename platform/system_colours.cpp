#include "platform/system_colours.h"

#include <array>

namespace platform {

namespace {

// Light-theme defaults, by index: scroll bar, desktop, active and inactive caption, menu,
// window, window frame, menu text, window text, caption text, active and inactive border,
// application workspace, highlight, highlighted text, button face, button shadow, grey text,
// button text, inactive caption text, button highlight, 3-D dark shadow and light, info text,
// info background, (unused), hot light, the two gradient captions, menu highlight, menu bar.
std::array<int32_t, kSystemColourCount> &Table() {
  static std::array<int32_t, kSystemColourCount> table = {
      0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
      0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0,
      0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
      0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0};
  return table;
}

}  // namespace

int32_t SystemColour(int32_t index) {
  if (index < 0 || index >= kSystemColourCount) return 0;
  return Table()[static_cast<size_t>(index)];
}

bool SetSystemColour(int32_t index, int32_t value) {
  if (index < 0 || index >= kSystemColourCount) return false;
  Table()[static_cast<size_t>(index)] = value & 0xFFFFFF;
  return true;
}

int32_t ResolveColour(int32_t colour) {
  return colour < 0 ? SystemColour(colour & 0xFF) : colour;
}

std::optional<uint32_t> PaintedColour(int32_t colour) {
  if (colour == kNoColour) return std::nullopt;
  return static_cast<uint32_t>(ResolveColour(colour)) & 0xFFFFFFu;
}

}  // namespace platform
