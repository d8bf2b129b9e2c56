/*
 * Keeps images as straight (not premultiplied) ARGB pixels in a row-major vector and moves them to
 * and from PNG through Cairo image surfaces. At and Set ignore coordinates outside the image, with
 * At giving 0, so Paste, which copies through them, drops whatever falls outside. EncodePng
 * premultiplies each pixel into an ARGB32 surface and has Cairo write the PNG into a byte vector.
 * DecodePng checks the size in the PNG header before Cairo decodes anything, then undoes the
 * premultiplication, or makes RGB24 pixels opaque.
 */
#include "platform/raster/raster_image.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t BigEndian32(const uint8_t *p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Cairo's image pixels are premultiplied by alpha; ours are not.
uint32_t Premultiplied(uint32_t argb) {
  const uint32_t a = argb >> 24;
  if (a == 0xFF) return argb;
  // Rounds to nearest: with alpha 128 and a channel of 255, (255 * 128 + 127) / 255 = 128.
  const auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (scale((argb >> 16) & 0xFF) << 16) | (scale((argb >> 8) & 0xFF) << 8) |
         scale(argb & 0xFF);
}

uint32_t Straight(uint32_t argb) {
  const uint32_t a = argb >> 24;
  if (a == 0xFF) return argb;
  // A fully transparent pixel keeps no colour, so it becomes 0.
  if (a == 0) return 0;
  // Inverse of Premultiplied, rounded to nearest: alpha 128 and a channel of 64 give (64 * 255 +
  // 64) / 128 = 128. The clamp holds a channel above its alpha to 255.
  const auto scale = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (scale((argb >> 16) & 0xFF) << 16) | (scale((argb >> 8) & 0xFF) << 8) |
         scale(argb & 0xFF);
}

cairo_status_t AppendBytes(void *closure, const unsigned char *data, unsigned int length) {
  auto *bytes = static_cast<std::vector<uint8_t> *>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// Cairo's reader callback over a span that it consumes from the front.
cairo_status_t TakeBytes(void *closure, unsigned char *data, unsigned int length) {
  auto *left = static_cast<std::span<const uint8_t> *>(closure);
  // Asking for more than is left fails the read, so Cairo never gets bytes from past the span.
  if (left->size() < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, left->data(), length);
  *left = left->subspan(length);
  return CAIRO_STATUS_SUCCESS;
}

bool SideFits(int32_t side, int32_t max_side) {
  // A side must be at least 1 and at most the smaller of the caller's limit and kMaxImageSide.
  return side >= 1 && side <= std::min(max_side, kMaxImageSide);
}

}  // namespace

RasterImage RasterImage::Blank(int32_t width, int32_t height, uint32_t argb) {
  RasterImage image;
  // A side out of range gives the image as default-constructed, with no pixels assigned.
  if (!SideFits(width, kMaxImageSide) || !SideFits(height, kMaxImageSide)) return image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width) * height, argb);
  return image;
}

uint32_t RasterImage::At(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return pixels[static_cast<size_t>(y) * width + x];
}

void RasterImage::Set(int32_t x, int32_t y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  pixels[static_cast<size_t>(y) * width + x] = argb;
}

// Parts of the source that land outside this image are dropped by Set, so any offset, including a
// negative one, is accepted.
void RasterImage::Paste(const RasterImage &source, int32_t x, int32_t y) {
  for (int32_t row = 0; row < source.height; ++row)
    for (int32_t column = 0; column < source.width; ++column)
      Set(x + column, y + row, source.At(column, row));
}

std::optional<std::vector<uint8_t>> EncodePng(const RasterImage &image) {
  if (image.Empty()) return std::nullopt;
  cairo_surface_t *surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  // Cairo's rule for touching the pixel data directly: flush before writing to it, and mark the
  // surface dirty after.
  cairo_surface_flush(surface);
  unsigned char *data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int32_t y = 0; y < image.height; ++y) {
    auto *row = reinterpret_cast<uint32_t *>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int32_t x = 0; x < image.width; ++x) row[x] = Premultiplied(image.At(x, y));
  }
  cairo_surface_mark_dirty(surface);
  std::vector<uint8_t> bytes;
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) return std::nullopt;
  return bytes;
}

bool LooksLikePng(std::span<const uint8_t> bytes) {
  return bytes.size() >= sizeof kPngSignature &&
         std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0;
}

std::optional<RasterImage> DecodePng(std::span<const uint8_t> bytes, int32_t max_side) {
  // The signature, then the IHDR chunk: length (13), "IHDR", width and height big-endian.
  if (!LooksLikePng(bytes) || bytes.size() < 33 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
    return std::nullopt;
  const uint32_t width = BigEndian32(bytes.data() + 16);
  const uint32_t height = BigEndian32(bytes.data() + 20);
  // The sizes are checked before decoding, so an oversized image is refused without its pixels
  // ever being made.
  if (width > static_cast<uint32_t>(kMaxImageSide) ||
      height > static_cast<uint32_t>(kMaxImageSide) ||
      !SideFits(static_cast<int32_t>(width), max_side) ||
      !SideFits(static_cast<int32_t>(height), max_side))
    return std::nullopt;

  std::span<const uint8_t> left = bytes;
  cairo_surface_t *surface = cairo_image_surface_create_from_png_stream(TakeBytes, &left);
  // The decoded size must match the header that was checked.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_image_surface_get_width(surface) != static_cast<int>(width) ||
      cairo_image_surface_get_height(surface) != static_cast<int>(height)) {
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  // Only these two 32-bit formats are read as pixels; any other format is refused.
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  cairo_surface_flush(surface);
  RasterImage image = RasterImage::Blank(static_cast<int32_t>(width), static_cast<int32_t>(height));
  const unsigned char *data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int32_t y = 0; y < image.height; ++y) {
    const auto *row = reinterpret_cast<const uint32_t *>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int32_t x = 0; x < image.width; ++x)
      image.Set(x, y, format == CAIRO_FORMAT_RGB24 ? (row[x] | 0xFF000000u) : Straight(row[x]));
  }
  cairo_surface_destroy(surface);
  return image;
}

}  // namespace platform
