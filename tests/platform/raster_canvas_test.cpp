#include "platform/raster/raster_canvas.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

// Fontconfig keeps its configuration and font patterns for the life of the process (Pango's
// default font map holds them) and frees them only in FcFini, which no library may call while
// others still use fontconfig. The leak checker of the sanitizer build is told to ignore them;
// every other allocation is still checked.
extern "C" const char *__lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace {

using platform::RasterCanvas;
using platform::Rect;

// Whether some pixel of r is darker than mid grey on every channel.
bool HasInkIn(RasterCanvas &canvas, const Rect &r) {
  for (int32_t y = r.top; y < r.bottom; ++y)
    for (int32_t x = r.left; x < r.right; ++x) {
      const uint32_t c = canvas.PixelAt(x, y).value_or(0xFFFFFF);
      if ((c & 0xFF) < 0x80 && ((c >> 8) & 0xFF) < 0x80 && ((c >> 16) & 0xFF) < 0x80) return true;
    }
  return false;
}

uint32_t BigEndian32(const std::vector<uint8_t> &bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
         (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

TEST(RasterCanvasTest, RefusesSizesOutOfRange) {
  EXPECT_EQ(RasterCanvas::ForImage(0, 10), nullptr);
  EXPECT_EQ(RasterCanvas::ForImage(10, 16385), nullptr);
  EXPECT_EQ(RasterCanvas::ForPdf("unused.pdf", -1, 10), nullptr);
}

TEST(RasterCanvasTest, PaintsShapesAndTextAndWritesAPng) {
  auto canvas = RasterCanvas::ForImage(160, 48);
  ASSERT_NE(canvas, nullptr);
  canvas->State().brush.colour = 0x0000FF;  // red
  canvas->FillRect({4, 4, 24, 24});
  canvas->State().background = platform::BackgroundMode::transparent;
  canvas->State().font.points = 12;
  canvas->TextOut(40, 4, u"Hello");
  const int32_t width = canvas->TextWidth(u"Hello");
  canvas->State().font.styles = platform::fsBold;
  EXPECT_GT(canvas->TextWidth(u"Hello"), width);
  EXPECT_GT(width, 10);

  EXPECT_EQ(canvas->PixelAt(10, 10), 0x0000FFu);
  EXPECT_EQ(canvas->PixelAt(150, 40), 0xFFFFFFu);
  EXPECT_EQ(canvas->PixelAt(160, 0), std::nullopt);
  EXPECT_TRUE(HasInkIn(*canvas, {40, 4, 40 + width, 24}));
  EXPECT_FALSE(HasInkIn(*canvas, {40 + width + 2, 4, 160, 48}));

  test_support::TempDir dir;
  const std::string png = dir / "canvas.png";
  std::string error;
  ASSERT_TRUE(canvas->WritePng(png, &error)) << error;
  const std::vector<uint8_t> bytes = test_support::ReadAll(png);
  ASSERT_GE(bytes.size(), 24u);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
  EXPECT_EQ(BigEndian32(bytes, 16), 160u);  // the header's width and height
  EXPECT_EQ(BigEndian32(bytes, 20), 48u);
  EXPECT_FALSE(canvas->Finish(&error));  // not a PDF
}

TEST(RasterCanvasTest, HonoursTheClipAndDrawsRightToLeftText) {
  auto canvas = RasterCanvas::ForImage(120, 40);
  ASSERT_NE(canvas, nullptr);
  canvas->IntersectClip({0, 0, 60, 40});
  canvas->State().brush.colour = 0xFF0000;  // blue
  canvas->FillRect({0, 0, 120, 40});
  EXPECT_EQ(canvas->PixelAt(30, 20), 0xFF0000u);
  EXPECT_EQ(canvas->PixelAt(90, 20), 0xFFFFFFu);

  auto rtl = RasterCanvas::ForImage(120, 40);
  rtl->State().align = platform::TextAlign::right;
  rtl->State().background = platform::BackgroundMode::transparent;
  rtl->TextOut(110, 8, u"\u05E9\u05DC\u05D5\u05DD", {}, {false, false, true});
  const int32_t width = rtl->TextWidth(u"\u05E9\u05DC\u05D5\u05DD");
  EXPECT_TRUE(HasInkIn(*rtl, {110 - width, 8, 110, 32}));
  EXPECT_FALSE(HasInkIn(*rtl, {0, 0, 110 - width - 2, 40}));
}

TEST(RasterCanvasTest, EachShapeStartsOnAFreshPath) {
  // The point where a text was drawn must not join the next shape with a stray line.
  auto canvas = RasterCanvas::ForImage(120, 60);
  ASSERT_NE(canvas, nullptr);
  canvas->TextOut(2, 2, u"ab");
  canvas->State().brush.clear = true;
  canvas->Ellipse({80, 30, 118, 58});
  canvas->Polygon(std::vector<platform::Point>{{80, 2}, {118, 2}, {100, 20}});
  EXPECT_FALSE(HasInkIn(*canvas, {30, 20, 78, 60}));
  EXPECT_TRUE(HasInkIn(*canvas, {80, 30, 118, 58}));
}

TEST(RasterCanvasTest, WritesAPdfPageOnFinish) {
  test_support::TempDir dir;
  const std::string pdf = dir / "page.pdf";
  auto canvas = RasterCanvas::ForPdf(pdf, 200, 100);
  ASSERT_NE(canvas, nullptr);
  canvas->TextOut(10, 10, u"the cat sat");
  canvas->State().pen.colour = 0x008000;
  canvas->Line({0, 50}, {200, 50});
  std::string error;
  EXPECT_FALSE(canvas->WritePng(dir / "page.png", &error));
  ASSERT_TRUE(canvas->Finish(&error)) << error;
  const std::vector<uint8_t> bytes = test_support::ReadAll(pdf);
  ASSERT_GE(bytes.size(), 5u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "%PDF-");
  EXPECT_FALSE(canvas->Finish(&error));  // finished already
  EXPECT_EQ(test_support::ReadAll(pdf), bytes);
}

// Three pages: the document names a page count of 3 in its page tree, and no page can be added
// once it is written or to an image.
TEST(RasterCanvasTest, StartsFurtherPdfPages) {
  test_support::TempDir dir;
  const std::string pdf = dir / "pages.pdf";
  auto canvas = RasterCanvas::ForPdf(pdf, 200, 100);
  ASSERT_NE(canvas, nullptr);
  for (int page = 0; page < 3; ++page) {
    if (page > 0) {
      ASSERT_TRUE(canvas->NewPage());
    }
    canvas->TextOut(10, 10, u"page " + std::u16string(1, static_cast<char16_t>(u'1' + page)));
  }
  std::string error;
  ASSERT_TRUE(canvas->Finish(&error)) << error;
  EXPECT_FALSE(canvas->NewPage());
  const std::vector<uint8_t> bytes = test_support::ReadAll(pdf);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("/Count 3"), std::string::npos);
  EXPECT_FALSE(RasterCanvas::ForImage(10, 10)->NewPage());
}

}  // namespace
