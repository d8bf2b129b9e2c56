// The characters a font can show, as runs of code points. Stands in for the platform's query of
// a font's Unicode ranges (GetFontUnicodeRanges); answered from fontconfig's character set of
// the font that fontconfig chooses for the name, weight and slant, the same choice Pango makes
// when a RasterCanvas paints in that font. Unlike the original, runs may reach past U+FFFF.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas.h"

namespace platform {

// A run of `count` code points from `first` on.
struct UnicodeRun {
  uint32_t first = 0;
  uint32_t count = 0;
  friend bool operator==(const UnicodeRun &, const UnicodeRun &) = default;
};

// The runs of the font's character set in ascending order; empty when fontconfig finds no font
// or no character set for it.
std::vector<UnicodeRun> FontUnicodeRuns(const Font &font);

}  // namespace platform
