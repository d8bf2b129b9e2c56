/*
 * Builds, on first use, maps from icon tags to image indexes for three image lists, and looks up a
 * tag at a pixel size. The small map combines the tool icon rows and the fixed command icons, then
 * hands the remaining free images to tag numbers in ascending order. The 64-pixel and large maps
 * come from the tool rows alone. Before any lookup, the two running-tool tags are replaced by the
 * current tool's tags.
 */
#include "runtime2/images/tool_imagelists.h"

#include <set>
#include <utility>
#include <vector>

#include "runtime1/definitions/wdef_mini.h"

namespace {

// Tool and gear icons: tags with their small, 64-pixel and large images (-1: none).
struct ToolIconRow {
  // A value of -1 means the list lacks the image, for example tags 62 and 164 have no large image.
  int32_t tag, small, px64, large;
};
constexpr ToolIconRow kToolIcons[] = {
    {305, 0, 0, 0},     {51, 1, 1, 1},      {50, 2, 2, 2},      {49, 3, 3, 3},
    {159, 4, 4, 4},     {61, 5, 5, 5},      {308, 5, 5, 5},     {160, 6, 6, 6},
    {306, 8, 8, 8},     {304, 9, 9, 9},     {300, 10, 10, 10},  {302, 11, 11, 11},
    {301, 12, 12, 12},  {303, 13, 13, 13},  {307, 14, 14, 14},  {62, 15, 15, -1},
    {164, 15, 15, -1},  {309, 16, 16, 15},  {133, 138, 17, 16}, {134, 139, 18, 17},
    {135, 140, 19, 18}, {136, 141, 20, 19}, {137, 142, 21, 20},
};

// Command icons with a fixed image.
constexpr std::pair<int32_t, int32_t> kFixedCommandIcons[] = {
    {0, 38},  {8, 38},  {1, 39},   {2, 70},   {3, 113},  {171, 113}, {6, 30},
    {16, 30}, {57, 30}, {170, 30}, {202, 30}, {205, 30}, {17, 148},  {4109, 145}};

constexpr int32_t kSharedCommandImage = 30;
constexpr int32_t kRetiredImage = 7;
constexpr int32_t kSmallTagCount = 183;
constexpr int32_t kHighestCommandTag = 361;

std::map<int32_t, int32_t> BuildSmallTable() {
  std::map<int32_t, int32_t> table;
  // The retired image is counted as used from the start, so it is never handed out.
  std::set<int32_t> used_images = {kRetiredImage};
  for (const auto &row : kToolIcons) table[row.tag] = row.small;
  for (const auto &[tag, image] : kFixedCommandIcons) table[tag] = image;
  // Images already taken by tool or fixed icons are marked used so no other tag is given them.
  for (const auto &[tag, image] : table) used_images.insert(image);
  std::vector<int32_t> free_images;
  for (int32_t image = 0; image < kSmallImageCount; ++image) {
    if (!used_images.count(image)) free_images.push_back(image);
  }
  size_t next_image = 0;
  // Stops at 183 entries or after tag 361. Tags already mapped and the two running-tool tags are
  // skipped, so those two never appear in the table. Example: tag 4 is the first free tag and gets
  // image 17, the lowest image not in use; tag 5 gets 18, tag 7 gets 19.
  for (int32_t tag = 0; tag <= kHighestCommandTag && table.size() < kSmallTagCount; ++tag) {
    if (table.count(tag) || tag == kRunningToolIconTag || tag == kRunningToolGearTag) continue;
    // Once the free images run out, each further tag shares image 30.
    table[tag] = next_image < free_images.size() ? free_images[next_image++] : kSharedCommandImage;
  }
  return table;
}

// The member pointer picks which column to read. Negative columns are left out, so Lookup gives -1
// for them.
std::map<int32_t, int32_t> BuildToolTable(int32_t ToolIconRow::*column) {
  std::map<int32_t, int32_t> table;
  for (const auto &row : kToolIcons) {
    if (row.*column >= 0) table[row.tag] = row.*column;
  }
  return table;
}

int32_t Lookup(const std::map<int32_t, int32_t> &table, int32_t tag) {
  const auto found = table.find(tag);
  return found == table.end() ? -1 : found->second;
}

}  // namespace

const std::map<int32_t, int32_t> &SmallImageTable() {
  // A function-local static, built once on the first call.
  static const std::map<int32_t, int32_t> table = BuildSmallTable();
  return table;
}

const std::map<int32_t, int32_t> &Image64Table() {
  static const std::map<int32_t, int32_t> table = BuildToolTable(&ToolIconRow::px64);
  return table;
}

const std::map<int32_t, int32_t> &LargeImageTable() {
  static const std::map<int32_t, int32_t> table = BuildToolTable(&ToolIconRow::large);
  return table;
}

int32_t ImageListMainNum(int32_t tag, int32_t pixels) {
  // If the current tool has no icon the tag becomes -1, which no table holds, so the result is -1.
  if (tag == kRunningToolIconTag)
    tag = ToolTypeToTagNumber(current_tool_var);
  else if (tag == kRunningToolGearTag)
    tag = ToolTypeGearToTagNumber(current_tool_var);
  // Sizes 16 to 48 all use the one small numbering.
  switch (pixels) {
    case 16:
    case 20:
    case 24:
    case 32:
    case 40:
    case 48:
      return Lookup(SmallImageTable(), tag);
    case 64:
      return Lookup(Image64Table(), tag);
    case 96:
    case 128:
      return Lookup(LargeImageTable(), tag);
    default:
      return -1;
  }
}

int32_t ImageListMainNum(int32_t tag, TImageDimensions dimension) {
  // An out-of-range size gives -1 here, rather than ImageDimensionToInteger's fallback to 16
  // pixels.
  if (dimension >= kImageDimensionCount) return -1;
  return ImageListMainNum(tag, ImageDimensionToInteger(dimension));
}
