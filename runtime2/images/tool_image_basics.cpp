/*
 * Defines the pixel size of each icon size, the process-wide current size, a table of which
 * small-numbered images exist at each size, and the icon and gear tags of each tool. Conversions
 * between sizes and pixels fall back to the smallest size.
 */
#include "runtime2/images/tool_image_basics.h"

// Indexed by TImageDimensions, for example dim64 gives 64.
const TImageDimensionsArray ImageDimensionSizes = {16, 20, 24, 32, 40, 48, 64, 96, 128};

// Starts at 20 pixels, the same size GlobalImageHeight starts with.
TImageDimensions GlobalImageDimension = dim20;
int32_t GlobalImageHeight = 20;
float GlobalMonitorFontScale = 1.0f;

namespace {

constexpr int32_t kLanguageChooserImage = 15;

constexpr std::array<std::array<bool, kImageDimensionCount>, kSmallImageCount> BuildIconTable() {
  std::array<std::array<bool, kImageDimensionCount>, kSmallImageCount> table{};
  for (int32_t image = 0; image < kSmallImageCount; ++image) {
    // Images 0 to 16 and 138 to 142 exist at every size; every other image exists only up to
    // dim48.
    const bool every_size = image <= 16 || (image >= 138 && image <= 142);
    for (int d = 0; d < kImageDimensionCount; ++d) table[image][d] = every_size || d <= dim48;
  }
  // Image 15 is then taken out of the two largest sizes.
  table[kLanguageChooserImage][dim96] = false;
  table[kLanguageChooserImage][dim128] = false;
  return table;
}

}  // namespace

const std::array<std::array<bool, kImageDimensionCount>, kSmallImageCount> QVicon_table =
    BuildIconTable();

int32_t ImageDimensionToInteger(TImageDimensions dimension) {
  // An enum value outside the table gives 16 pixels.
  return dimension < kImageDimensionCount ? ImageDimensionSizes[dimension] : ImageDimensionSizes[0];
}

TImageDimensions IntegerToImageDimension(int32_t pixels) {
  // The loop starts at dim20 because dim16 is the fallback, so 16 still ends there. Examples: 64
  // gives dim64, 50 gives dim16.
  for (int d = dim20; d < kImageDimensionCount; ++d) {
    if (ImageDimensionSizes[d] == pixels) return static_cast<TImageDimensions>(d);
  }
  return dim16;
}

int32_t ToolTypeToTagNumber(tool_type tool) {
  switch (tool) {
    case tt_tallyman:
      return 51;
    case tt_sightline:
      return 50;
    case tt_salient:
      return 49;
    case tt_Chargrams:
      return 159;
    case tt_shell:
      return 305;
    case tt_text_converter:
      return 308;
    case tt_QVconcgram:
      return 160;
    case tt_language_chooser:
      return 62;
    case tt_viewer_aligner:
      return 306;
    case tt_character_profiler:
      return 304;
    case tt_minimal_pairs:
      return 300;
    case tt_file_utilities:
      return 302;
    case tt_file_viewer:
      return 301;
    case tt_corpus_checker:
      return 303;
    case tt_version_checker:
      return 307;
    default:
      // Tools without an icon give -1.
      return -1;
  }
}

int32_t ToolTypeGearToTagNumber(tool_type tool) {
  switch (tool) {
    case tt_tallyman:
      return 136;
    case tt_sightline:
      return 133;
    case tt_salient:
      return 135;
    case tt_Chargrams:
      return 137;
    case tt_QVconcgram:
      return 134;
    default:
      // A tool without a gear icon falls back to its icon tag, which may itself be -1.
      return ToolTypeToTagNumber(tool);
  }
}
