// Encodes an image of 32-bit pixels as an 8-bit RGB PNG, faster than Cairo's PNG writer: that
// writer tries every row filter on every row and compresses at zlib's default level, which
// costs some four times as much as painting a page of text. Pictures of text are mostly runs
// of one colour, so unfiltered rows at a low level compress as small in a fraction of the time.
//
//   std::vector<uint8_t> png;
//   if (platform::EncodePng(data, width, height, stride, png)) ...
//
// Failures: sizes outside 1..16384, a stride shorter than a row, or a zlib failure give false
// and leave `png` empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Sets png to the image of width x height pixels whose rows start `stride` bytes apart at
// pixels, each pixel a native-endian 32-bit 0x??RRGGBB value (as Cairo's RGB24 images hold
// them; the high byte is ignored). False, png empty, when it cannot be encoded.
bool EncodePng(const uint8_t *pixels, int32_t width, int32_t height, size_t stride,
               std::vector<uint8_t> &png);

}  // namespace platform
