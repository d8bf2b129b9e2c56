#include "styledcontrols/graphics_utilities.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/recording_canvas.h"
#include "platform/system_colours.h"
#include "platform/utf16_text.h"
#include "styledcontrols/icon_files.h"
#include "test_support.h"

// Fontconfig keeps its configuration and font patterns for the life of the process and frees
// them only in FcFini, which no library may call while others still use fontconfig.
extern "C" const char *__lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace {

using test_support::ReadAll;
using test_support::TempDir;

using platform::Point;
using platform::RasterCanvas;
using platform::RasterImage;
using platform::Rect;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

std::u16string U16(const std::string &text) {
  return platform::Utf8ToUtf16(text);
}

TEST(GraphicsUtilitiesTest, CrownPositions) {
  struct Case {
    int32_t i, n, r;
    Point centre, expected;
  };
  const std::vector<Case> cases = {
      {0, 4, 100, {0, 0}, {0, 100}},   // index 0 straight below
      {1, 4, 100, {0, 0}, {120, 0}},   // odd positions 20 % further out
      {2, 4, 100, {0, 0}, {0, -100}},  // sin(pi) in single precision is not quite 0
      {3, 4, 100, {0, 0}, {-120, 0}},
      {1, 6, 50, {0, 0}, {52, 30}},
      {1, 4, 100, {10, 20}, {130, 20}},
      {1, 0, 100, {7, 8}, {7, 8}},  // no ring: the centre
      {1, -3, 100, {7, 8}, {7, 8}},
      {1, 4, kMax, {kMax, 0}, {kMax, -113}},  // x held at the end of the range
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.i) + " of " + std::to_string(c.n));
    EXPECT_EQ(CrownPos(c.i, c.n, c.r, c.centre), c.expected);
  }
}

TEST(GraphicsUtilitiesTest, RectanglesAndFontSizes) {
  // 1.05 x 10 is 10.5, which rounds to the even 10.
  EXPECT_EQ(RectCentredOnPoint({0, 0}, 10, 10), (Rect{-10, -10, 10, 10}));
  EXPECT_EQ(RectCentredOnPoint({5, 5}, 1, 3), (Rect{4, 2, 6, 8}));
  EXPECT_EQ(RectCentredOnPoint({0, 0}, 1e20f, 1), (Rect{kMin, -1, kMax, 1}));
  EXPECT_EQ(ShrinkRect({0, 0, 10, 20}, 2), (Rect{2, 2, 8, 18}));
  EXPECT_EQ(ShrinkRect({0, 0, 10, 20}, -3), (Rect{-3, -3, 13, 23}));

  struct Case {
    int32_t points, height, size_back;
  };
  for (const Case c : {Case{12, -42, 11}, Case{10, -35, 9}, Case{0, 0, 0}, Case{-12, 42, -11}}) {
    SCOPED_TRACE(c.points);
    EXPECT_EQ(MapFontHeight(c.points), c.height);
    EXPECT_EQ(MapFontSize(-c.height), c.size_back);
  }
  // The products do not overflow 32 bits.
  EXPECT_EQ(MapFontHeight(kMax), kMin);
  EXPECT_EQ(MapFontSize(kMax), 608735521);
}

TEST(GraphicsUtilitiesTest, TriangleCorners) {
  struct Case {
    bool down;
    int32_t w, h;
    std::vector<Point> corners;
  };
  const std::vector<Case> cases = {
      {true, 7, 5, {{7, 20}, {13, 20}, {10, 25}}},  // half of 7 is 3
      {false, 7, 5, {{7, 25}, {13, 25}, {10, 20}}},
      {true, 7, -5, {{7, 20}, {13, 20}, {10, 15}}},  // apex up
      {true, -7, 5, {{13, 20}, {7, 20}, {10, 25}}},  // half truncates toward zero: -3
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    platform::RecordingCanvas canvas;
    canvas.State().brush.colour = 0x00FF00;
    DrawATriangle(canvas, 0x0000FF, {10, 20}, c.down, c.w, c.h);
    ASSERT_EQ(canvas.Ops().size(), 1u);
    EXPECT_EQ(canvas.Ops()[0].points, c.corners);
    EXPECT_EQ(canvas.Ops()[0].ink, 0x0000FFu);
    EXPECT_EQ(canvas.Ops()[0].fill, 0x00FF00u);
  }
}

// On pixels: a wide triangle is filled near its base and empty beside its apex.
TEST(GraphicsUtilitiesTest, TrianglePointsTheRightWay) {
  struct Case {
    bool down;
    int32_t h;
    Point filled, empty;
  };
  const std::vector<Case> cases = {
      {true, 20, {20, 33}, {12, 48}},
      {false, 20, {20, 47}, {12, 31}},
      {true, -20, {20, 27}, {12, 12}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.down) + " " + std::to_string(c.h));
    auto canvas = RasterCanvas::ForImage(60, 60);
    canvas->State().brush.colour = 0x00FF00;
    DrawATriangle(*canvas, 0x00FF00, {30, 30}, c.down, 41, c.h);
    EXPECT_EQ(canvas->PixelAt(c.filled.x, c.filled.y), 0x00FF00u);
    EXPECT_EQ(canvas->PixelAt(c.empty.x, c.empty.y), 0xFFFFFFu);
  }
}

// Eleven pixels, 100 steps: 10 steps, bands a pixel apart and two wide, so that pixel x shows
// band x: red = round(x x 255 / 10), ties to even (band 5 is 128).
TEST(GraphicsUtilitiesTest, GradientBandsOnPixels) {
  for (const bool horizontal : {true, false}) {
    SCOPED_TRACE(horizontal);
    auto canvas = RasterCanvas::ForImage(20, 20);
    canvas->State().brush.colour = 0x123456;
    const Rect rect = horizontal ? Rect{2, 3, 13, 7} : Rect{3, 13, 7, 2};  // the second upside down
    MyDrawGradient(*canvas, 0x000000, 0x0000FF, 100, rect, horizontal);
    for (int32_t k = 0; k <= 10; ++k) {
      const uint32_t red = static_cast<uint32_t>(std::nearbyint(k * 255 / 10.0));
      EXPECT_EQ(horizontal ? canvas->PixelAt(2 + k, 5) : canvas->PixelAt(5, 2 + k), red) << k;
    }
    EXPECT_EQ(horizontal ? canvas->PixelAt(7, 5) : canvas->PixelAt(5, 7), 128u);
    EXPECT_EQ(horizontal ? canvas->PixelAt(13, 5) : canvas->PixelAt(5, 13), 0xFFFFFFu);
    EXPECT_EQ(horizontal ? canvas->PixelAt(1, 5) : canvas->PixelAt(5, 1), 0xFFFFFFu);
    EXPECT_EQ(canvas->State().brush.colour, 0x123456);
  }
}

// Far bands land where they belong: offsets past 32767 pixels are not cut to 16 bits.
TEST(GraphicsUtilitiesTest, GradientOffsetsBeyondSixteenBits) {
  platform::RecordingCanvas canvas;
  MyDrawGradient(canvas, 0x000000, 0xFFFFFF, 7, {0, 0, 70001, 1}, true);
  ASSERT_EQ(canvas.Ops().size(), 8u);
  for (size_t k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const int32_t left = static_cast<int32_t>(10000 * k);
    EXPECT_EQ(canvas.Ops()[k].rect, (Rect{left, 0, std::min(left + 10001, 70001), 1}));
  }
}

TEST(GraphicsUtilitiesTest, GradientWithoutAColour) {
  const int32_t none = platform::kNoColour;
  struct Case {
    std::string what;
    int32_t from, to;
    Rect rect;
    std::vector<std::string> ops;
  };
  const std::vector<Case> cases = {
      {"no from-colour", none, 0x0000FF, {0, 0, 5, 5}, {"fill 0,0 5,5 0000FF"}},
      {"no to-colour", 0x00FF00, none, {0, 0, 5, 5}, {"fill 0,0 5,5 00FF00"}},
      {"neither", none, none, {0, 0, 5, 5}, {}},
      {"no height", 0, 0xFF, {0, 5, 5, 5}, {}},
      {"one pixel wide", 0, 0xFF, {0, 0, 1, 2}, {"fill 0,0 1,2 000000", "fill 0,0 1,2 0000FF"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    platform::RecordingCanvas canvas;
    MyDrawGradient(canvas, c.from, c.to, 10, c.rect, true);
    EXPECT_EQ(canvas.DescribeAll(), c.ops);
  }
}

TEST(GraphicsUtilitiesTest, CopiesBetweenCanvasAndBitmap) {
  auto canvas = RasterCanvas::ForImage(10, 10);
  canvas->State().brush.colour = 0x0000FF;
  canvas->FillRect({0, 0, 10, 10});
  canvas->State().brush.colour = 0x00FF00;
  canvas->FillRect({8, 8, 10, 10});

  // The region reaches 2 pixels past the canvas: that part of the bitmap stays white.
  std::unique_ptr<RasterCanvas> bitmap;
  CopyARegionOfCanvasToABitmap(6, 6, 6, 6, bitmap, *canvas);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Width(), 6);
  EXPECT_EQ(bitmap->Height(), 6);
  EXPECT_EQ(bitmap->PixelAt(0, 0), 0x0000FFu);
  EXPECT_EQ(bitmap->PixelAt(2, 2), 0x00FF00u);
  EXPECT_EQ(bitmap->PixelAt(4, 4), 0xFFFFFFu);
  CopyARegionOfCanvasToABitmap(0, 0, 0, 5, bitmap, *canvas);
  EXPECT_EQ(bitmap, nullptr);

  // The bitmap's top-left 3 x 3 into (0, 0, 3, 3); a rectangle larger than the bitmap takes
  // only what the bitmap has.
  CopyARegionOfCanvasToABitmap(7, 7, 3, 3, bitmap, *canvas);
  auto target = RasterCanvas::ForImage(10, 10);
  CopyABitmapToARegionOfCanvas({0, 0, 8, 8}, *bitmap, *target);
  EXPECT_EQ(target->PixelAt(0, 0), 0x0000FFu);
  EXPECT_EQ(target->PixelAt(2, 2), 0x00FF00u);
  EXPECT_EQ(target->PixelAt(3, 3), 0xFFFFFFu);
}

std::vector<uint8_t> Hex(const std::string &text) {
  std::vector<uint8_t> bytes;
  std::string digits;
  for (const char c : text)
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return bytes;
}

// A 2 x 1 bitmap, red then green, as a metafile: header, stretch-bitmap record (its bitmap
// header and one row of 24-bit pixels padded to 8 bytes), end.
TEST(GraphicsUtilitiesTest, MetafileBytes) {
  auto bitmap = RasterCanvas::ForImage(2, 1);
  bitmap->State().brush.colour = 0x0000FF;
  bitmap->FillRect({0, 0, 1, 1});
  bitmap->State().brush.colour = 0x00FF00;
  bitmap->FillRect({1, 0, 2, 1});
  const std::unique_ptr<TMetafile> metafile = ConvertBitmapToWindowsMetafile(*bitmap);
  EXPECT_EQ(metafile->Width(), 2);
  EXPECT_EQ(metafile->Height(), 1);
  const std::vector<uint8_t> expected = Hex(
      // header: type, size, bounds, frame in 0.01 mm, " EMF", version, bytes, records,
      // handles, descriptions, palette, device pixels and millimetres, pixel format,
      // micrometres
      "01000000 6C000000 00000000 00000000 01000000 00000000"
      "00000000 00000000 33000000 19000000 20454D46 00000100 00010000 03000000"
      "0100 0000 00000000 00000000 00000000 80070000 38040000 FC010000 1E010000"
      "00000000 00000000 00000000 60C00700 365C0400"
      // stretch-bitmap record: type, size, bounds, destination and source, where the bitmap
      // header and the bits lie, RGB colours, source copy, destination size
      "51000000 80000000 00000000 00000000 01000000 00000000"
      "00000000 00000000 00000000 00000000 02000000 01000000"
      "50000000 28000000 78000000 08000000 00000000 2000CC00 02000000 01000000"
      // bitmap header: 2 x 1, one plane, 24 bits, 8 bytes of rows, 3780 pixels to the metre
      "28000000 02000000 01000000 0100 1800 00000000 08000000 C40E0000 C40E0000"
      "00000000 00000000"
      // blue, green, red per pixel, padded
      "0000FF 00FF00 0000"
      // end record
      "0E000000 14000000 00000000 10000000 14000000");
  EXPECT_EQ(metafile->Bytes(), expected);

  TempDir dir;
  const std::string path = dir / "picture.emf";
  std::string error;
  ASSERT_TRUE(ConvertBitmapToWindowsMetafileAndSave(*bitmap, U16(path), &error)) << error;
  EXPECT_EQ(ReadAll(path), expected);
}

TEST(GraphicsUtilitiesTest, CodesOfRunsStopAtFFFF) {
  TCardinalList list;
  const std::vector<platform::UnicodeRun> runs = {
      {0x41, 3}, {0xFFFD, 6}, {0x10000, 4}, {0xFFFFFFFF, 2}};
  AddCodesOfRuns(runs, list);
  std::vector<uint32_t> codes;
  for (int32_t i = 0; i < list.Count(); ++i) codes.push_back(list.GetAValue(i));
  EXPECT_EQ(codes, (std::vector<uint32_t>{0x41, 0x42, 0x43, 0xFFFD, 0xFFFE, 0xFFFF}));
}

TEST(GraphicsUtilitiesTest, CharactersOfTheCanvasFont) {
  platform::RecordingCanvas canvas;
  const std::unique_ptr<TCardinalList> codes = CharNums16BitViewableInFont(canvas);
  if (codes->Count() == 0) GTEST_SKIP() << "fontconfig found no font";
  EXPECT_GE(codes->Find('A'), 0);
  EXPECT_GE(codes->Find('z'), 0);
  EXPECT_LE(codes->GetAValue(codes->Count() - 1), 0xFFFFu);
  for (int32_t i = 1; i < codes->Count(); ++i)
    ASSERT_LT(codes->GetAValue(i - 1), codes->GetAValue(i)) << i;
}

// ---- Icon files and image lists ----

RasterImage Filled(int32_t side, uint32_t argb) {
  RasterImage image = RasterImage::Blank(side, side, argb);
  image.Set(0, 0, 0);  // one transparent corner
  return image;
}

void WriteIcon(const std::string &path, std::vector<TIconImage> images) {
  const auto bytes = EncodeIconFile(images);
  ASSERT_TRUE(bytes);
  ASSERT_TRUE(platform::WriteFileAtomically(path, *bytes));
}

TEST(GraphicsUtilitiesTest, IconSizesInAFile) {
  TempDir dir;
  const std::string icon = dir / "app.ico";
  WriteIcon(icon, {{Filled(16, 0xFF102030), 32},
                   {Filled(32, 0xFF102030), 32},
                   {Filled(256, 0xFF102030), 0},
                   {Filled(48, 0xFF102030), 8},
                   {Filled(24, 0xFF102030), 32}});
  std::vector<uint8_t> cursor = ReadAll(icon);
  cursor[2] = 2;
  const std::string cursor_path = dir / "app.cur";
  ASSERT_TRUE(platform::WriteFileAtomically(cursor_path, cursor));

  struct Case {
    std::string what;
    std::string path;
    uint16_t bits;
    std::vector<int32_t> valid, found;
  };
  const std::vector<Case> cases = {
      {"32 bits", icon, 32, {16, 32, 256}, {16, 32, 256}},
      // 256 is found for the entry with width byte 0 only, wherever it stands in the list.
      {"256 first", icon, 32, {256, 24}, {256, 24}},
      {"8 bits", icon, 8, {16, 48}, {48}},
      {"no such depth", icon, 4, {16, 32, 48, 256}, {}},
      {"type not 1", cursor_path, 32, {16, 32}, {}},
      {"missing file", dir / "none.ico", 32, {16}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int32_t> found = {99};
    IconsizesInAnIconfile(U16(c.path), c.bits, c.valid, found);
    EXPECT_EQ(found, c.found);
  }
  const std::vector<int32_t> sizes = {16, 32};
  EXPECT_TRUE(DimensionIsInArrayOfValidIconSizes(32, sizes));
  EXPECT_FALSE(DimensionIsInArrayOfValidIconSizes(24, sizes));
}

TEST(GraphicsUtilitiesTest, ImageListFromIconFiles) {
  TempDir dir;
  const RasterImage red = Filled(16, 0xFFFF0000);
  const RasterImage blue = Filled(16, 0xFF0000FF);
  WriteIcon(dir / "red.ico", {{red, 32}, {Filled(32, 0xFFFF0000), 32}});
  WriteIcon(dir / "big.ico", {{Filled(32, 0xFF00FF00), 32}});
  WriteIcon(dir / "blue.ico", {{blue, 4}});
  const std::vector<T2StringAndIntArray> items = {
      {U16(dir / "red.ico"), u"red", {16, 32}},
      {U16(dir / "missing.ico"), u"missing", {16}},
      {U16(dir / "blue.ico"), u"16 not wanted", {32}},
      {U16(dir / "big.ico"), u"no 16 in the file", {16}},
      {U16(dir / "blue.ico"), u"blue", {16}},
  };
  const std::string out = dir / "ImageListMain16.res";
  std::vector<int32_t> used = {99};
  std::string error;
  ASSERT_TRUE(SaveImageListFromListOfIconFiles(items, 16, U16(out), used, &error)) << error;
  EXPECT_EQ(used, (std::vector<int32_t>{0, 4}));

  // A picture 16 wide and 32 tall, and the loader gives the icons back.
  const auto strip = platform::DecodePng(ReadAll(out));
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->width, 16);
  EXPECT_EQ(strip->height, 32);
  const auto icons = LoadImageListFromFile(U16(out), 16);
  ASSERT_TRUE(icons);
  EXPECT_EQ(*icons, (std::vector<RasterImage>{red, blue}));
  EXPECT_FALSE(LoadImageListFromFile(U16(out), 32));
  EXPECT_FALSE(LoadImageListFromFile(U16(dir / "red.ico"), 16));
  EXPECT_FALSE(LoadImageListFromFile(U16(dir / "missing.res"), 16));

  // Nothing to add: nothing written, an older file left as it was.
  const std::vector<uint8_t> before = ReadAll(out);
  for (const auto &none :
       {std::vector<T2StringAndIntArray>{}, std::vector<T2StringAndIntArray>{items[1], items[3]}}) {
    EXPECT_FALSE(SaveImageListFromListOfIconFiles(none, 16, U16(out), used));
    EXPECT_TRUE(used.empty());
    EXPECT_EQ(ReadAll(out), before);
  }
  EXPECT_FALSE(SaveImageListFromListOfIconFiles({}, 16, U16(dir / "new.res"), used));
  EXPECT_FALSE(platform::FileExists(dir / "new.res"));
}

}  // namespace
