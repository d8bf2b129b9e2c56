/*
 * Checks EncodePng by decoding its output with Cairo's PNG reader and comparing pixels, and by
 * walking the chunk list. ReadBytes feeds Cairo from a Reading, a borrowed vector with a cursor
 * that advances on each read. Decoded returns pixels with the top byte masked off, and ChunkTypes
 * lists chunk types from after the 8-byte signature. The tests cover round trips over padded rows
 * and noisy or very wide images, and whether IDAT is split. They also check that bad arguments are
 * refused with the output emptied.
 */
#include "platform/raster/png_encoder.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::EncodePng;

// An image of 32-bit pixels with rows `stride` pixels apart.
struct Image {
  // stride is counted in pixels, not bytes. pixels holds stride * height entries, and those past
  // width in each row are padding.
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;
  std::vector<uint32_t> pixels;
};

struct Reading {
  // Points at a vector owned by the caller; at is the offset of the next unread byte.
  const std::vector<uint8_t> *bytes;
  size_t at = 0;
};

cairo_status_t ReadBytes(void *closure, unsigned char *data, unsigned int length) {
  auto *reading = static_cast<Reading *>(closure);
  // at only grows by lengths that fitted, so size - at cannot wrap. A request past the end fails
  // instead of copying beyond the vector.
  if (reading->bytes->size() - reading->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reading->bytes->data() + reading->at, length);
  reading->at += length;
  return CAIRO_STATUS_SUCCESS;
}

// The pixels (0x00RRGGBB) of a PNG as Cairo's reader, which checks every chunk's CRC, decodes
// it; empty when it cannot.
std::vector<uint32_t> Decoded(const std::vector<uint8_t> &png, int32_t &width, int32_t &height) {
  Reading reading{&png};
  cairo_surface_t *surface = cairo_image_surface_create_from_png_stream(ReadBytes, &reading);
  std::vector<uint32_t> pixels;
  // The surface is destroyed even on failure. The empty vector signals the failure, and width and
  // height keep their earlier values.
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    width = cairo_image_surface_get_width(surface);
    height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char *data = cairo_image_surface_get_data(surface);
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) {
        uint32_t pixel;
        // This stride is Cairo's row length in bytes. The pixel is copied with memcpy and masked
        // to 0xFFFFFF, so the alpha byte takes no part in the comparison.
        std::memcpy(&pixel, data + static_cast<size_t>(y) * stride + x * 4, 4);
        pixels.push_back(pixel & 0xFFFFFF);
      }
  }
  cairo_surface_destroy(surface);
  return pixels;
}

// The chunk types of a PNG in order; stops at a chunk that runs past the end.
std::vector<std::string> ChunkTypes(const std::vector<uint8_t> &png) {
  std::vector<std::string> types;
  // Each chunk is a 4-byte big-endian length, a 4-byte type, its data and a 4-byte CRC, which is
  // 12 + length bytes. A chunk of length 13 starting at 8 moves at to 33.
  for (size_t at = 8; at + 12 <= png.size();) {
    const size_t length = (size_t{png[at]} << 24) | (size_t{png[at + 1]} << 16) |
                          (size_t{png[at + 2]} << 8) | png[at + 3];
    types.emplace_back(png.begin() + static_cast<ptrdiff_t>(at) + 4,
                       png.begin() + static_cast<ptrdiff_t>(at) + 8);
    at += 12 + length;
  }
  return types;
}

Image Noise(int32_t width, int32_t height, int32_t stride) {
  // The fixed seed gives the same random pixels on every run, the padding included.
  Image image{width, height, stride, std::vector<uint32_t>(size_t(stride) * height)};
  std::mt19937 random(7);
  for (uint32_t &pixel : image.pixels) pixel = static_cast<uint32_t>(random());
  return image;
}

// Each image comes back pixel for pixel (the high byte ignored, padding past a row's end never
// read into the picture), through one IDAT chunk or several.
TEST(PngEncoderTest, ImagesComeBackPixelForPixel) {
  const struct {
    const char *name;
    Image image;
    bool several_chunks;
  } cases[] = {
      {"one pixel", {1, 1, 1, {0xFF123456}}, false},
      {"odd sizes, padded rows",
       {3,
        2,
        5,
        {0x000000FF, 0x0000FF00, 0x00FF0000, 0xDEADBEEF, 0xDEADBEEF,  //
         0x00FFFFFF, 0xAA808080, 0x00000000, 0x12345678, 0x9ABCDEF0}},
       false},
      {"noise that does not compress", Noise(600, 500, 601), true},
      {"one row at the widest", Noise(16384, 1, 16384), false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const Image &image = c.image;
    std::vector<uint8_t> png;
    // The encoder takes its stride in bytes, hence stride * 4.
    ASSERT_TRUE(EncodePng(reinterpret_cast<const uint8_t *>(image.pixels.data()), image.width,
                          image.height, size_t(image.stride) * 4, png));
    int32_t width = 0;
    int32_t height = 0;
    const std::vector<uint32_t> decoded = Decoded(png, width, height);
    ASSERT_EQ(width, image.width);
    ASSERT_EQ(height, image.height);
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x)
        ASSERT_EQ(decoded[size_t(y) * width + x],
                  image.pixels[size_t(y) * image.stride + x] & 0xFFFFFF)
            << x << "," << y;
    const std::vector<std::string> types = ChunkTypes(png);
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ(types.front(), "IHDR");
    EXPECT_EQ(types.back(), "IEND");
    // More than three chunks means IDAT was split; only the 600 × 500 noise is expected to split.
    EXPECT_EQ(types.size() > 3, c.several_chunks);
  }
}

// Expects failure for null pixels, a zero or negative size, and width 16385, one past the 16384
// accepted above. Also for a 7-byte stride, short of two pixels' 8 bytes. png starts non-empty so
// the check shows that a refusal clears it.
TEST(PngEncoderTest, RefusesWhatCannotBeAnImage) {
  const std::vector<uint32_t> pixels(4, 0);
  const auto *data = reinterpret_cast<const uint8_t *>(pixels.data());
  const struct {
    const uint8_t *pixels;
    int32_t width;
    int32_t height;
    size_t stride;
  } cases[] = {{nullptr, 1, 1, 4},      {data, 0, 1, 4},  {data, 1, 0, 4},
               {data, 16385, 1, 65540}, {data, 1, -1, 4}, {data, 2, 2, 7}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", stride " << c.stride);
    std::vector<uint8_t> png{1, 2, 3};
    EXPECT_FALSE(EncodePng(c.pixels, c.width, c.height, c.stride, png));
    EXPECT_TRUE(png.empty());
  }
}

}  // namespace
