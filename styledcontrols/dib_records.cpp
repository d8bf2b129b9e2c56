/*
 * Converts a raster image into the padded, bottom-row-first 24-bit row block that a bitmap
 * information header describes.
 */
#include "styledcontrols/dib_records.h"

static_assert(LayoutIsExact<TBitmapInfoHeader>());

std::vector<uint8_t> Dib24Rows(const platform::RasterImage &image) {
  const size_t stride = DibRowBytes(image.width, 24);
  std::vector<uint8_t> rows(stride * image.height, 0);
  for (int32_t y = 0; y < image.height; ++y) {
    // Image row y goes to stored row height-1-y, so the top row is written last; pad bytes stay 0
    // (width 3: 9 pixel bytes in a 12-byte row).
    uint8_t *row = rows.data() + stride * (image.height - 1 - y);
    for (int32_t x = 0; x < image.width; ++x) {
      const uint32_t argb = image.At(x, y);
      row[3 * x] = argb & 0xFF;              // blue
      row[3 * x + 1] = (argb >> 8) & 0xFF;   // green
      row[3 * x + 2] = (argb >> 16) & 0xFF;  // red
    }
  }
  return rows;
}
