// Reads arbitrary bytes as an icon file: the directory, every entry's image and the icon of
// each common size. Every image decoded must be at most 256 pixels a side with one pixel per
// place, and must come back unchanged from a 32-bit icon file written by our writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "styledcontrols/icon_files.h"

namespace {

// Transparent pixels carry no colour worth comparing.
platform::RasterImage Normalised(platform::RasterImage image) {
  for (uint32_t &pixel : image.pixels)
    if ((pixel >> 24) == 0) pixel = 0;
  return image;
}

void CheckImage(const platform::RasterImage &image) {
  if (image.width < 1 || image.height < 1 || image.width > kMaxIconSide ||
      image.height > kMaxIconSide ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height)
    std::abort();
  const std::vector<TIconImage> again = {{image, 32}};
  const auto file = EncodeIconFile(again);
  if (!file) std::abort();
  const auto back = DecodeIconEntry(*file, ReadIconDirectory(*file)->at(0));
  if (!back || Normalised(*back) != Normalised(image)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  const auto entries = ReadIconDirectory(file);
  if (!entries) return 0;
  if (entries->size() * 16 + 6 > size) std::abort();
  for (const TIconDirEntry &entry : *entries) {
    (void)IconEntryIsPng(file, entry);
    if (const auto image = DecodeIconEntry(file, entry)) CheckImage(*image);
  }
  for (const int32_t side : {16, 32, 48, 256}) {
    const auto icon = LoadIconAtSize(file, side);
    if (icon && (icon->width != side || icon->height != side)) std::abort();
  }
  return 0;
}
