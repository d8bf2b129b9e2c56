#include "platform/raster/raster_canvas.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// The first and last columns of r with ink in them; {-1, -1} when there is none.
std::pair<int32_t, int32_t> InkColumns(RasterCanvas &canvas, const Rect &r) {
  std::pair<int32_t, int32_t> columns{-1, -1};
  for (int32_t x = r.left; x < r.right; ++x)
    if (HasInkIn(canvas, {x, r.top, x + 1, r.bottom})) {
      if (columns.first < 0) columns.first = x;
      columns.second = x;
    }
  return columns;
}

// Laid-out texts are kept between calls and between canvases: each text must still be painted
// in the font, size and direction of its own call, as wide as it measures, on a canvas made
// after the one that measured it.
TEST(RasterCanvasTest, PaintsEachTextInItsOwnFontAsWideAsItMeasures) {
  struct Case {
    int32_t points;
    platform::FontStyles styles;
    bool rtl;
  };
  const Case cases[] = {
      {10, 0, false},
      {20, 0, false},
      {10, platform::fsBold, false},
      {20, platform::fsBold | platform::fsItalic, false},
      {20, 0, true},
      {10, platform::fsBold, true},
  };
  const std::u16string text = u"mmmm";
  std::vector<int32_t> widths;
  {
    auto measuring = RasterCanvas::ForImage(10, 10);
    for (const Case &c : cases) {
      measuring->State().font.points = c.points;
      measuring->State().font.styles = c.styles;
      widths.push_back(measuring->TextWidth(text));
    }
  }
  EXPECT_GT(widths[1], widths[0] * 3 / 2);
  auto canvas = RasterCanvas::ForImage(300, 40 * static_cast<int32_t>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case &c = cases[i];
    SCOPED_TRACE(testing::Message() << c.points << " points, styles " << int{c.styles}
                                    << (c.rtl ? ", right to left" : ""));
    canvas->State().font.points = c.points;
    canvas->State().font.styles = c.styles;
    EXPECT_EQ(canvas->TextWidth(text), widths[i]);
    const int32_t top = 40 * static_cast<int32_t>(i);
    canvas->TextOut(10, top + 4, text, {}, {false, false, c.rtl});
    const auto [first, last] = InkColumns(*canvas, {0, top, 300, top + 40});
    EXPECT_GE(first, 10);
    EXPECT_LE(last, 10 + widths[i] + 1);
    EXPECT_GT(last - first, widths[i] * 4 / 5);
  }
}

// A text of both directions is ordered by the direction of its call: its Latin word stands
// first on the left, or first on the right.
TEST(RasterCanvasTest, OrdersMixedTextByTheDirectionOfEachCall) {
  const std::u16string text = u"abc \u05D0\u05D1\u05D2";
  std::vector<std::vector<uint32_t>> pictures;
  for (const bool rtl : {false, true, false}) {
    auto canvas = RasterCanvas::ForImage(100, 24);
    canvas->State().background = platform::BackgroundMode::transparent;
    canvas->TextOut(4, 2, text, {}, {false, false, rtl});
    std::vector<uint32_t> &pixels = pictures.emplace_back();
    for (int32_t y = 0; y < 24; ++y)
      for (int32_t x = 0; x < 100; ++x) pixels.push_back(canvas->PixelAt(x, y).value_or(0));
  }
  EXPECT_NE(pictures[0], pictures[1]);
  EXPECT_EQ(pictures[0], pictures[2]);
}

// Whether some pixel of r is mostly of the colour's strongest channel (0x00BBGGRR).
bool HasColourIn(RasterCanvas &canvas, const Rect &r, int channel) {
  for (int32_t y = r.top; y < r.bottom; ++y)
    for (int32_t x = r.left; x < r.right; ++x) {
      const uint32_t c = canvas.PixelAt(x, y).value_or(0xFFFFFF);
      const int own = (c >> (8 * channel)) & 0xFF;
      const int others = ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) - own) / 2;
      if (own > 0xA0 && others < 0x60) return true;
    }
  return false;
}

// Texts painted one after another may wait to be shown together: what is painted later, a
// change of colour or clip, and reading the pixels or the PNG must all find them shown, in
// the order they were painted.
TEST(RasterCanvasTest, ShowsTextsInTheOrderPainted) {
  const Rect first{0, 0, 60, 30};
  const Rect second{60, 0, 120, 30};
  const auto paint_two = [](RasterCanvas &canvas, int32_t second_colour,
                            std::optional<Rect> clip_before_second) {
    canvas.State().background = platform::BackgroundMode::transparent;
    canvas.State().font.points = 14;
    canvas.State().font.colour = 0x0000FF;  // red
    canvas.TextOut(4, 4, u"MMM");
    canvas.State().font.colour = second_colour;
    if (clip_before_second) canvas.IntersectClip(*clip_before_second);
    canvas.TextOut(64, 4, u"MMM");
  };
  {
    SCOPED_TRACE("a second colour");
    auto canvas = RasterCanvas::ForImage(120, 30);
    paint_two(*canvas, 0xFF0000, std::nullopt);  // blue
    EXPECT_TRUE(HasColourIn(*canvas, first, 0));
    EXPECT_FALSE(HasColourIn(*canvas, first, 2));
    EXPECT_TRUE(HasColourIn(*canvas, second, 2));
    EXPECT_FALSE(HasColourIn(*canvas, second, 0));
  }
  {
    SCOPED_TRACE("a clip that leaves out the second");
    auto canvas = RasterCanvas::ForImage(120, 30);
    paint_two(*canvas, 0x0000FF, first);
    EXPECT_TRUE(HasColourIn(*canvas, first, 0));
    EXPECT_FALSE(HasColourIn(*canvas, second, 0));
  }
  {
    SCOPED_TRACE("a fill over both");
    auto canvas = RasterCanvas::ForImage(120, 30);
    paint_two(*canvas, 0x0000FF, std::nullopt);
    canvas->State().brush.colour = 0x00FF00;  // green
    canvas->FillRect({0, 0, 120, 30});
    EXPECT_FALSE(HasColourIn(*canvas, {0, 0, 120, 30}, 0));
    EXPECT_EQ(canvas->PixelAt(20, 15), 0x00FF00u);
  }
  {
    SCOPED_TRACE("the PNG");
    auto blank = RasterCanvas::ForImage(120, 30);
    auto canvas = RasterCanvas::ForImage(120, 30);
    canvas->State().background = platform::BackgroundMode::transparent;
    canvas->TextOut(4, 4, u"MMM");
    std::vector<uint8_t> blank_png;
    std::vector<uint8_t> png;
    ASSERT_TRUE(blank->EncodePng(blank_png));
    ASSERT_TRUE(canvas->EncodePng(png));
    EXPECT_NE(png, blank_png);
  }
}

// Spaces alone leave no ink, unless they are underlined.
TEST(RasterCanvasTest, PaintsSpacesOnlyWhenLined) {
  const struct {
    platform::FontStyles styles;
    bool ink;
  } cases[] = {{0, false}, {platform::fsBold, false}, {platform::fsUnderline, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "styles " << int{c.styles});
    auto canvas = RasterCanvas::ForImage(100, 30);
    canvas->State().background = platform::BackgroundMode::transparent;
    canvas->State().font.styles = c.styles;
    canvas->TextOut(4, 4, u"      ");
    EXPECT_EQ(HasInkIn(*canvas, {0, 0, 100, 30}), c.ink);
  }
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

// Chinese, Japanese and Korean text asked for in the default font finds its glyphs in the CJK
// font the set-up installs (fontconfig falls back to it), so pictures show characters, not
// the missing-glyph box; a character no font has is counted, so the count can tell.
TEST(RasterCanvasTest, FindsAGlyphForEveryCjkCharacter) {
  auto canvas = RasterCanvas::ForImage(10, 10);
  ASSERT_NE(canvas, nullptr);
  const char16_t *texts[] = {
      u"\u4E2D\u534E\u4EBA\u6C11\u5171\u548C\u56FD",                    // Chinese
      u"\u65E5\u672C\u8A9E\u306E\u3072\u3089\u304C\u306A\u30AB\u30BF",  // Japanese
      u"\uB300\uD55C\uBBFC\uAD6D \uD55C\uAD6D\uC5B4"};                  // Korean
  for (const char16_t *text : texts) {
    SCOPED_TRACE(test_support::ShowUnits(text));
    EXPECT_EQ(canvas->UnknownGlyphs(text), 0);
  }
  EXPECT_EQ(canvas->UnknownGlyphs(u"\U0010FFFD\U0010FFFD"), 2);
}

}  // namespace
