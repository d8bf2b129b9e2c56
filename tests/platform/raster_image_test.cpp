#include "platform/raster/raster_image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/raster/raster_canvas.h"

namespace {

using platform::RasterCanvas;
using platform::RasterImage;

// A 3 x 2 image: opaque red, green and blue on top; transparent, opaque white and a
// half-transparent grey below.
RasterImage SixPixels() {
  RasterImage image = RasterImage::Blank(3, 2);
  image.Set(0, 0, 0xFFFF0000);
  image.Set(1, 0, 0xFF00FF00);
  image.Set(2, 0, 0xFF0000FF);
  image.Set(1, 1, 0xFFFFFFFF);
  image.Set(2, 1, 0x80404040);
  return image;
}

TEST(RasterImageTest, PngKeepsColoursAndTransparency) {
  const RasterImage image = SixPixels();
  const auto png = platform::EncodePng(image);
  ASSERT_TRUE(png);
  EXPECT_TRUE(platform::LooksLikePng(*png));
  const auto back = platform::DecodePng(*png);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->width, 3);
  ASSERT_EQ(back->height, 2);
  for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(back->At(x, 0), image.At(x, 0)) << x;
  EXPECT_EQ(back->At(0, 1), 0u);
  EXPECT_EQ(back->At(1, 1), 0xFFFFFFFFu);
  // Half transparency survives premultiplication to within one step per channel.
  const uint32_t grey = back->At(2, 1);
  EXPECT_EQ(grey >> 24, 0x80u);
  EXPECT_LE(std::abs(static_cast<int>(grey & 0xFF) - 0x40), 1);
}

TEST(RasterImageTest, DecodeRefusesBadAndOversizedBytes) {
  const std::vector<uint8_t> png = *platform::EncodePng(SixPixels());
  struct Case {
    std::string what;
    std::vector<uint8_t> bytes;
    int32_t max_side;
  };
  std::vector<uint8_t> wrong_signature = png;
  wrong_signature[1] = 'Q';
  std::vector<uint8_t> huge = png;  // IHDR width 0x00010000: larger than any image
  huge[17] = 1;
  std::vector<uint8_t> corrupt_data = png;
  for (size_t i = 41; i + 12 < corrupt_data.size(); ++i) corrupt_data[i] ^= 0x5A;
  const std::vector<Case> cases = {
      {"empty", {}, 100},
      {"signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8), 100},
      {"cut inside the header", std::vector<uint8_t>(png.begin(), png.begin() + 30), 100},
      {"cut before the end", std::vector<uint8_t>(png.begin(), png.end() - 20), 100},
      {"wrong signature", wrong_signature, 100},
      {"wider than the limit", png, 2},
      {"wider than any image", huge, 100000},
      {"damaged pixel data", corrupt_data, 100},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(platform::DecodePng(c.bytes, c.max_side));
  }
}

TEST(RasterImageTest, PasteClipsToTheImage) {
  RasterImage target = RasterImage::Blank(4, 4, 0xFF000000);
  target.Paste(SixPixels(), 2, 3);
  EXPECT_EQ(target.At(2, 3), 0xFFFF0000u);
  EXPECT_EQ(target.At(3, 3), 0xFF00FF00u);
  EXPECT_EQ(target.At(1, 3), 0xFF000000u);
  EXPECT_EQ(target.At(4, 3), 0u);  // outside
}

// Copies between canvases clip to both: the source's part of the rectangle goes to the
// destination, moved as the rectangle is, and whatever falls outside either is left out.
TEST(RasterCanvasCopyTest, CopiesClipToSourceAndDestination) {
  auto source = RasterCanvas::ForImage(4, 4);
  source->State().brush.colour = 0x0000FF;  // red
  source->FillRect({0, 0, 4, 4});
  source->State().brush.colour = 0x00FF00;  // green
  source->FillRect({0, 0, 1, 1});
  auto target = RasterCanvas::ForImage(6, 6);

  // From (-2, -2): the first two rows and columns lie outside the source, so the source's
  // (0, 0) lands at (3, 3); what reaches past the target's edge is dropped.
  target->CopyFrom(*source, {-2, -2, 6, 6}, {1, 1});
  EXPECT_EQ(target->PixelAt(3, 3), 0x00FF00u);
  EXPECT_EQ(target->PixelAt(5, 5), 0x0000FFu);
  EXPECT_EQ(target->PixelAt(2, 2), 0xFFFFFFu);
  EXPECT_EQ(target->PixelAt(2, 4), 0xFFFFFFu);

  // A canvas copied onto itself, overlapping.
  source->CopyFrom(*source, {0, 0, 2, 2}, {1, 1});
  EXPECT_EQ(source->PixelAt(1, 1), 0x00FF00u);
  EXPECT_EQ(source->PixelAt(2, 2), 0x0000FFu);

  const RasterImage image = target->ReadImage();
  EXPECT_EQ(image.At(3, 3), 0xFF00FF00u);
  EXPECT_EQ(image.At(0, 0), 0xFFFFFFFFu);
}

}  // namespace
