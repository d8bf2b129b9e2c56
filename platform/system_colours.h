// Colour values and the system colours. Stands in for the platform's GetSysColor and its colour
// encoding: a colour is a signed 32-bit number 0x00BBGGRR (red in the low byte); a negative
// value names a system colour whose index is its low byte (0xFF00000F is button face), and
// 0x1FFFFFFF means no colour at all.
// Linux has no desktop colour scheme to ask, so the system colours come from one fixed table of
// the usual light-theme defaults; a host may change an entry (SetSystemColour) to follow its
// own theme. Every consumer (the canvas, the colour utilities) resolves through this one table.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// The value that paints nothing.
constexpr int32_t kNoColour = 0x1FFFFFFF;
// The number of system colours the table holds (indexes 0..30).
constexpr int32_t kSystemColourCount = 31;

// The current value (0x00BBGGRR) of system colour `index`; 0 (black) for an index outside
// 0..kSystemColourCount-1.
int32_t SystemColour(int32_t index);
// Replaces one entry of the table (the top byte of `value` is dropped); false, nothing
// changed, for an index outside the table.
bool SetSystemColour(int32_t index, int32_t value);

// A colour value made plain: a negative value becomes the system colour of its low byte; any
// other value is returned unchanged.
int32_t ResolveColour(int32_t colour);

// The 0x00BBGGRR value that painting in `colour` gives, or nothing for kNoColour. A system
// colour is resolved first; the top byte of a positive value is ignored.
std::optional<uint32_t> PaintedColour(int32_t colour);

}  // namespace platform
