// The header of a device-independent bitmap (the 40-byte bitmap information header that icon
// entries and metafile bitmap records carry) as a little-endian record, and the row arithmetic
// of such bitmaps: rows padded to 4 bytes, stored bottom row first.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/raster/raster_image.h"
#include "runtime1/definitions/record_codec.h"

struct TBitmapInfoHeader {
  uint32_t size = 40;
  int32_t width = 0;
  int32_t height = 0;  // positive: rows stored bottom first; an icon's counts its mask too
  uint16_t planes = 1;
  uint16_t bit_count = 0;
  uint32_t compression = 0;  // 0: uncompressed RGB, the only kind read here
  uint32_t size_image = 0;
  int32_t x_pels_per_metre = 0;
  int32_t y_pels_per_metre = 0;
  uint32_t colours_used = 0;
  uint32_t colours_important = 0;
  friend bool operator==(const TBitmapInfoHeader &, const TBitmapInfoHeader &) = default;
};

template <>
struct TRecordLayout<TBitmapInfoHeader> {
  static constexpr size_t kSize = 40;
  static constexpr auto kFields =
      std::tuple{Field<&TBitmapInfoHeader::size, 0, "size">{},
                 Field<&TBitmapInfoHeader::width, 4, "width">{},
                 Field<&TBitmapInfoHeader::height, 8, "height">{},
                 Field<&TBitmapInfoHeader::planes, 12, "planes">{},
                 Field<&TBitmapInfoHeader::bit_count, 14, "bit_count">{},
                 Field<&TBitmapInfoHeader::compression, 16, "compression">{},
                 Field<&TBitmapInfoHeader::size_image, 20, "size_image">{},
                 Field<&TBitmapInfoHeader::x_pels_per_metre, 24, "x_pels_per_metre">{},
                 Field<&TBitmapInfoHeader::y_pels_per_metre, 28, "y_pels_per_metre">{},
                 Field<&TBitmapInfoHeader::colours_used, 32, "colours_used">{},
                 Field<&TBitmapInfoHeader::colours_important, 36, "colours_important">{}};
};

// The bytes of one stored row of `width` pixels at `bits` per pixel (a multiple of 4); 64-bit
// so that no width overflows.
constexpr uint64_t DibRowBytes(uint64_t width, uint64_t bits) {
  return (width * bits + 31) / 32 * 4;
}

// The image as uncompressed 24-bit rows, bottom row first (alpha dropped).
std::vector<uint8_t> Dib24Rows(const platform::RasterImage &image);
