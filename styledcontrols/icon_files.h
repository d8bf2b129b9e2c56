// Icon files (.ico): the directory of entries, the images of the entries, and a writer. An
// entry holds either a PNG image or a device-independent bitmap of 1, 4, 8, 24 or 32 bits per
// pixel followed by its AND mask (one bit per pixel, set where the icon is transparent).
//
// The file starts with a 6-byte header {reserved, type (1 for icons), count}, then `count`
// 16-byte entries {width, height, colour count, reserved: one byte each; planes, bits per pixel:
// 16 bits; bytes in the image, offset of the image: 32 bits}, all little-endian. A width or
// height byte of 0 means 256 pixels.
//
// Reading is bounded by the file everywhere: entries are read only as far as the file reaches,
// an image whose offset or size goes past the end is not decoded, and every count, side and
// row inside an image is checked against the image's own bytes. Bad bytes give an empty
// directory or no image, never a crash; no side above 256 pixels is ever allocated.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/raster/raster_image.h"
#include "runtime1/definitions/record_codec.h"

struct TIconDirHeader {
  uint16_t reserved = 0;
  uint16_t type = 1;
  uint16_t count = 0;
  friend bool operator==(const TIconDirHeader &, const TIconDirHeader &) = default;
};

template <>
struct TRecordLayout<TIconDirHeader> {
  static constexpr size_t kSize = 6;
  static constexpr auto kFields = std::tuple{Field<&TIconDirHeader::reserved, 0, "reserved">{},
                                             Field<&TIconDirHeader::type, 2, "type">{},
                                             Field<&TIconDirHeader::count, 4, "count">{}};
};

struct TIconDirEntry {
  uint8_t width = 0;  // 0 for 256
  uint8_t height = 0;
  uint8_t colour_count = 0;
  uint8_t reserved = 0;
  uint16_t planes = 1;
  uint16_t bit_count = 0;
  uint32_t bytes_in_resource = 0;
  uint32_t image_offset = 0;
  friend bool operator==(const TIconDirEntry &, const TIconDirEntry &) = default;
};

template <>
struct TRecordLayout<TIconDirEntry> {
  static constexpr size_t kSize = 16;
  static constexpr auto kFields =
      std::tuple{Field<&TIconDirEntry::width, 0, "width">{},
                 Field<&TIconDirEntry::height, 1, "height">{},
                 Field<&TIconDirEntry::colour_count, 2, "colour_count">{},
                 Field<&TIconDirEntry::reserved, 3, "reserved">{},
                 Field<&TIconDirEntry::planes, 4, "planes">{},
                 Field<&TIconDirEntry::bit_count, 6, "bit_count">{},
                 Field<&TIconDirEntry::bytes_in_resource, 8, "bytes_in_resource">{},
                 Field<&TIconDirEntry::image_offset, 12, "image_offset">{}};
};

// The largest side an icon entry can have.
constexpr int32_t kMaxIconSide = 256;

// The side in pixels that a width or height byte gives (0 is 256).
constexpr int32_t IconSideOfByte(uint8_t side) {
  return side == 0 ? kMaxIconSide : side;
}

// The entries of an icon file, as far as the file holds whole entries; nothing when the file
// is shorter than its header or its type is not 1.
std::optional<std::vector<TIconDirEntry>> ReadIconDirectory(std::span<const uint8_t> file);

// The bytes of an entry's image; nothing when they are empty or do not lie inside the file.
std::optional<std::span<const uint8_t>> IconEntryBytes(std::span<const uint8_t> file,
                                                       const TIconDirEntry &entry);

// True when the entry's image is a PNG (false too when its bytes are not in the file).
bool IconEntryIsPng(std::span<const uint8_t> file, const TIconDirEntry &entry);

// The entry's image with its transparency: a PNG's alpha, a 32-bit bitmap's alpha (its AND
// mask when every alpha byte is 0), or the AND mask of the other depths. Nothing for an image
// that is cut short, compressed, of another depth or larger than 256 pixels.
std::optional<platform::RasterImage> DecodeIconEntry(std::span<const uint8_t> file,
                                                     const TIconDirEntry &entry);

// The icon of exactly side x side pixels: among the entries whose width and height bytes give
// that side, the one with the most bits per pixel that decodes to that size. Nothing when there
// is none; an icon of another size is never scaled.
std::optional<platform::RasterImage> LoadIconAtSize(std::span<const uint8_t> file, int32_t side);

// One image to write into an icon file, at `bits` per pixel (1, 4, 8, 24 or 32) as a bitmap
// with its AND mask, or as a PNG when bits is 0. Pixels whose alpha is 0 are transparent.
struct TIconImage {
  platform::RasterImage image;
  uint16_t bits = 32;
};

// The bytes of an icon file holding the images in order; nothing when there are none or more
// than 65535, when an image is empty or larger than 256 pixels, when the depth is not one of
// the above, or when a palette depth (1, 4, 8) has more opaque colours than its palette holds.
std::optional<std::vector<uint8_t>> EncodeIconFile(std::span<const TIconImage> images);
