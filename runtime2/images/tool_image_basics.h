// The image sizes of the suite's icons, the process-wide current size, which images exist at
// which size, and the tag numbers of each tool's icon and gear icon.
#pragma once

#include <array>
#include <cstdint>

#include "runtime1/definitions/basic_types.h"

enum TImageDimensions : uint8_t { dim16, dim20, dim24, dim32, dim40, dim48, dim64, dim96, dim128 };
constexpr int kImageDimensionCount = 9;
using TImageDimensionsArray = std::array<int32_t, kImageDimensionCount>;

// Pixels of each size, by TImageDimensions.
extern const TImageDimensionsArray ImageDimensionSizes;

// The current icon size of the process (kept in step with GlobalImageHeight by the forms), its
// height in pixels and the monitor's font scale.
extern TImageDimensions GlobalImageDimension;
extern int32_t GlobalImageHeight;
extern float GlobalMonitorFontScale;

// The images of the small numbering (shared by the sizes 16 to 48 pixels).
constexpr int32_t kSmallImageCount = 149;

// Whether image i of the small numbering exists at each size. The tool icons (0 to 16) and gear
// icons (138 to 142) exist at every size, except image 15 (the language chooser), which the
// 96- and 128-pixel lists lack; every other image only up to 48 pixels.
extern const std::array<std::array<bool, kImageDimensionCount>, kSmallImageCount> QVicon_table;

int32_t ImageDimensionToInteger(TImageDimensions dimension);
// 20, 24, 32, 40, 48, 64, 96 and 128 give their size; every other number gives dim16.
TImageDimensions IntegerToImageDimension(int32_t pixels);

// The icon tag of a tool, -1 for a tool without one.
int32_t ToolTypeToTagNumber(tool_type tool);
// The gear icon tag of a tool; a tool without a gear icon gives its icon tag.
int32_t ToolTypeGearToTagNumber(tool_type tool);
