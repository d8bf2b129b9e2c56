// Images held as pixels in memory, and PNG files: the bitmaps of icons and image lists, which
// carry an alpha channel (a RasterCanvas has none). Stands in for the platform's device-
// independent bitmaps and its PNG image class; PNG is encoded and decoded by Cairo (libpng).
//
//   platform::RasterImage strip = platform::RasterImage::Blank(16, 32);
//   strip.Set(0, 0, 0xFF0000FF);                      // opaque blue
//   auto png = platform::EncodePng(strip);           // the PNG bytes, or nothing
//   auto back = platform::DecodePng(*png, 256);      // nothing for bad or oversized bytes
//
// Rules: pixels are 0xAARRGGBB with straight (not premultiplied) alpha, rows top to bottom;
// sides are 1..kMaxImageSide. DecodePng reads the PNG header itself first and refuses an image
// wider or taller than the caller's limit before anything is allocated, so corrupt or hostile
// bytes give nothing, never a crash or a huge allocation.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

constexpr int32_t kMaxImageSide = 16384;

struct RasterImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;  // width * height values, 0xAARRGGBB

  // An image of the given size filled with `argb` (transparent black by default); an empty
  // image when a side is outside 1..kMaxImageSide.
  static RasterImage Blank(int32_t width, int32_t height, uint32_t argb = 0);
  bool Empty() const { return pixels.empty(); }
  // The pixel at (x, y); 0 outside the image.
  uint32_t At(int32_t x, int32_t y) const;
  // Sets the pixel at (x, y); nothing outside the image.
  void Set(int32_t x, int32_t y, uint32_t argb);
  // Copies the whole of `source` with its top-left corner at (x, y), clipped to this image.
  void Paste(const RasterImage &source, int32_t x, int32_t y);
  friend bool operator==(const RasterImage &, const RasterImage &) = default;
};

// The image as PNG bytes (8-bit RGBA); nothing for an empty image or when encoding fails.
std::optional<std::vector<uint8_t>> EncodePng(const RasterImage &image);

// True when the bytes begin with the PNG signature.
bool LooksLikePng(std::span<const uint8_t> bytes);

// The image that PNG bytes hold; nothing when they are not a whole, valid PNG or when either
// side is larger than max_side (at most kMaxImageSide).
std::optional<RasterImage> DecodePng(std::span<const uint8_t> bytes,
                                     int32_t max_side = kMaxImageSide);

}  // namespace platform
