/*
 * Implements drawing, measurement and picture-file helpers for the controls. Coordinates are
 * widened to 64 bits and pulled back into the 32-bit range by Saturated or SaturatedRound, so edge
 * values clamp instead of wrapping. The gradient and triangle set pen and brush on the canvas; the
 * gradient restores them. Icon files and image lists are read through ReadPictureFile, which
 * enforces the size cap. Image lists are written as PNG strips and read back by cutting the strip
 * into squares.
 */
#include "styledcontrols/graphics_utilities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/files.h"
#include "platform/system_colours.h"
#include "styledcontrols/icon_files.h"

using platform::Point;
using platform::Rect;

namespace {

// Files larger than this are not read as icon files or image lists.
constexpr uint64_t kMaxPictureFileBytes = 64u << 20;

// The nearest whole number, ties to even, held within the 32-bit range (NaN gives 0).
int32_t SaturatedRound(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);
  if (rounded <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (rounded >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(rounded);
}

// Callers compute sums and differences in 64 bits, then clamp here to the nearest end of the
// 32-bit range.
int32_t Saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

std::optional<std::vector<uint8_t>> ReadPictureFile(const std::u16string &fname) {
  const std::string name = platform::NativeFileName(fname);
  const auto size = platform::FileSize(name);
  // A file whose size cannot be read, or is over the cap, gives nothing without being opened.
  if (!size || *size > kMaxPictureFileBytes) return std::nullopt;
  return platform::ReadWholeFile(name);
}

// One channel (0 red, 1 green, 2 blue) of a 0x00BBGGRR colour.
int32_t Channel(int32_t colour, int shift) {
  // The shift is 0, 8 or 16 bits; the mask keeps one byte.
  return (colour >> shift) & 0xFF;
}

// Band k of `steps` from `from` to `to`, channel by channel.
int32_t BandColour(int32_t from, int32_t to, int64_t k, int64_t steps) {
  int32_t colour = 0;
  for (const int shift : {0, 8, 16}) {
    const int32_t f = Channel(from, shift);
    // Worked in double so that k times the channel difference cannot overflow: red 0 to 255 in 4
    // bands gives band 1 a step of 63.75, rounded to 64.
    const double step = static_cast<double>(k) * (Channel(to, shift) - f) / steps;
    // The clamp keeps each channel in 0..255 before it is shifted back into place.
    colour |= std::clamp(f + SaturatedRound(step), 0, 255) << shift;
  }
  return colour;
}

void FillWhole(platform::Canvas &canvas, int32_t colour, const Rect &rect) {
  // Brush and pen get the same colour so the fill's outline does not show a different edge.
  canvas.State().brush = platform::Brush{colour, false};
  canvas.State().pen.colour = colour;
  canvas.FillRect(rect);
}

}  // namespace

void DrawATriangle(platform::Canvas &canvas, int32_t colour, Point P, bool pointing_down, int32_t w,
                   int32_t h) {
  canvas.State().pen.colour = colour;
  const int32_t half = w / 2;
  // The corners are computed in 64 bits and clamped, so points near the range's ends do not wrap.
  const int32_t left = Saturated(int64_t{P.x} - half);
  const int32_t right = Saturated(int64_t{P.x} + half);
  const int32_t base_y = pointing_down ? P.y : Saturated(int64_t{P.y} + h);
  const int32_t apex_y = pointing_down ? Saturated(int64_t{P.y} + h) : P.y;
  const Point corners[3] = {{left, base_y}, {right, base_y}, {P.x, apex_y}};
  canvas.Polygon(corners);
}

void MyDrawGradient(platform::Canvas &canvas, int32_t from_colour, int32_t to_colour, int32_t steps,
                    Rect rect, bool horizontal) {
  // Only a zero height is rejected here, before Save, so no canvas state is touched.
  if (rect.top == rect.bottom) return;
  if (rect.bottom < rect.top) std::swap(rect.top, rect.bottom);
  const int32_t from = platform::ResolveColour(from_colour);
  const int32_t to = platform::ResolveColour(to_colour);
  const bool no_from = from == platform::kNoColour;
  const bool no_to = to == platform::kNoColour;
  if (no_from && no_to) return;
  // Every return after this point goes through Restore, so pen and brush end as they were before
  // the call.
  canvas.Save();
  if (no_from || no_to) {
    // Exactly one colour is missing here, so the rectangle is filled with whichever one remains.
    FillWhole(canvas, no_from ? to : from, rect);
    canvas.Restore();
    return;
  }
  const int64_t start = horizontal ? rect.left : rect.top;
  const int64_t end = horizontal ? rect.right : rect.bottom;
  // Example: left 0, right 100 and steps 10 give extent 99, bands 10, band 9.9 and width 10. Band
  // 1 covers 9..19 and band 2 covers 19..29, so neighbours meet or overlap. Band 10 starts at 99
  // and is cut at the end, 100.
  const int64_t extent = end - start - 1;
  // Steps of 0 or less are raised to 1; so is a rectangle one pixel long, whose extent is 0.
  const int64_t bands = std::max<int64_t>(1, std::min<int64_t>(steps, extent));
  const double band = static_cast<double>(extent) / bands;
  const int64_t width = static_cast<int64_t>(band + 1);
  // k runs to bands inclusive, so bands + 1 strips are filled and the last one, k = bands, is
  // exactly the to colour.
  for (int64_t k = 0; k <= bands; ++k) {
    const int32_t colour = BandColour(from, to, k, bands);
    // The offset is kept in 64 bits: a picture may be tens of thousands of pixels wide.
    const int64_t offset = static_cast<int64_t>(static_cast<double>(k) * band);
    const int32_t near = Saturated(start + offset);
    const int32_t far = Saturated(std::min(start + offset + width, end));
    Rect part = rect;
    (horizontal ? part.left : part.top) = near;
    (horizontal ? part.right : part.bottom) = far;
    FillWhole(canvas, colour, part);
  }
  canvas.Restore();
}

Point CrownPos(int32_t i, int32_t n, int32_t r, Point P) {
  if (n <= 0) return P;
  // Index 0 gives angle 0, so sin is 0 and cos is 1, putting the point at (P.x, P.y + r), straight
  // below P.
  const double degrees = i * (360.0 / n);
  const float radians = static_cast<float>(degrees * std::numbers::pi / 180.0);
  // Example: n 4, r 10, i 1 gives 90 degrees and radius 12, so the point is (P.x + 12, P.y).
  const double radius = (i % 2 != 0) ? r * 6.0 / 5.0 : static_cast<double>(r);
  return {SaturatedRound(P.x + std::nearbyint(std::sin(radians) * radius)),
          SaturatedRound(P.y + std::nearbyint(std::cos(radians) * radius))};
}

Rect RectCentredOnPoint(Point P, float a, float b) {
  // nearbyint rounds ties to even: a = 10 gives 10.5 and so 10, while a = 30 gives 31.5 and so 32.
  const double dx = std::nearbyint(1.05 * a);
  const double dy = std::nearbyint(1.05 * b);
  return {SaturatedRound(P.x - dx), SaturatedRound(P.y - dy), SaturatedRound(P.x + dx),
          SaturatedRound(P.y + dy)};
}

Rect ShrinkRect(const Rect &rect, int32_t n) {
  // A negative n moves every side outward; each side is clamped on its own.
  return {Saturated(int64_t{rect.left} + n), Saturated(int64_t{rect.top} + n),
          Saturated(int64_t{rect.right} - n), Saturated(int64_t{rect.bottom} - n)};
}

int32_t MapFontHeight(int32_t points) {
  // 10 points give -(2540 / 72) = -35.27, truncated to -35; MapFontSize(35) gives 2520 / 254 =
  // 9.92, so 9, not 10.
  return Saturated(-static_cast<int64_t>(static_cast<double>(int64_t{points} * 254) / 72));
}

int32_t MapFontSize(int32_t tenths) {
  return static_cast<int32_t>(static_cast<double>(int64_t{tenths} * 72) / 254);
}

// ---- Bitmaps and metafiles ----

void CopyARegionOfCanvasToABitmap(int32_t x, int32_t y, int32_t width, int32_t height,
                                  std::unique_ptr<platform::RasterCanvas> &bitmap,
                                  platform::RasterCanvas &canvas) {
  // The old bitmap is released first; when ForImage refuses the size, bitmap is left null and
  // nothing is copied.
  bitmap = platform::RasterCanvas::ForImage(width, height);
  if (bitmap == nullptr) return;
  // The source rectangle starts at (x, y) and its far edges are clamped so x + width cannot
  // overflow.
  const Rect from{x, y, Saturated(int64_t{x} + width), Saturated(int64_t{y} + height)};
  bitmap->CopyFrom(canvas, from, {0, 0});
}

void CopyABitmapToARegionOfCanvas(const Rect &rect, platform::RasterCanvas &bitmap,
                                  platform::RasterCanvas &canvas) {
  // The source is the bitmap's top-left corner, sized like the destination rectangle.
  canvas.CopyFrom(bitmap, Rect{0, 0, rect.Width(), rect.Height()}, {rect.left, rect.top});
}

std::unique_ptr<TMetafile> ConvertBitmapToWindowsMetafile(platform::RasterCanvas &bitmap) {
  // The metafile holds a copy of the bitmap's pixels as read now; later drawing on the bitmap does
  // not change it.
  return std::make_unique<TMetafile>(bitmap.ReadImage());
}

bool ConvertBitmapToWindowsMetafileAndSave(platform::RasterCanvas &bitmap,
                                           const std::u16string &fname, std::string *error) {
  // The wide file name is converted to the platform's native form before the write.
  return ConvertBitmapToWindowsMetafile(bitmap)->SaveToFile(platform::NativeFileName(fname), error);
}

// ---- Characters of a font ----

void AddCodesOfRuns(std::span<const platform::UnicodeRun> runs, TCardinalList &list) {
  for (const platform::UnicodeRun &run : runs) {
    // Runs that start above U+FFFF are skipped whole. The end is cut at 0x10000 in 64 bits, so
    // first + count cannot wrap: first 0xFFF0 with count 0x20 adds 0xFFF0 to 0xFFFF.
    if (run.first > 0xFFFF) continue;
    const uint64_t end = std::min<uint64_t>(uint64_t{run.first} + run.count, 0x10000);
    for (uint64_t code = run.first; code < end; ++code) list.AddOne(static_cast<uint32_t>(code));
  }
}

std::unique_ptr<TCardinalList> CharNums16BitViewableInFont(platform::Canvas &canvas) {
  auto list = std::make_unique<TCardinalList>();
  AddCodesOfRuns(platform::FontUnicodeRuns(canvas.State().font), *list);
  // Sorting happens once, after all runs are added, so the result is ascending whatever order the
  // runs came in.
  list->SortAscendingDefault();
  return list;
}

// ---- Icon files and image lists ----

bool DimensionIsInArrayOfValidIconSizes(int32_t size, std::span<const int32_t> sizes) {
  return std::find(sizes.begin(), sizes.end(), size) != sizes.end();
}

void IconsizesInAnIconfile(const std::u16string &fname, uint16_t bits,
                           std::span<const int32_t> valid_sizes, std::vector<int32_t> &found) {
  found.clear();
  // Each early return leaves found empty, because it was cleared above.
  const auto file = ReadPictureFile(fname);
  if (!file) return;
  const auto entries = ReadIconDirectory(*file);
  if (!entries) return;
  for (const TIconDirEntry &entry : *entries) {
    if (entry.bit_count != bits) continue;
    // Per the header's contract, a width byte of 0 stands for 256 pixels.
    const int32_t side = IconSideOfByte(entry.width);
    // Entries of the same side and depth each add their side, so found can hold repeats.
    if (DimensionIsInArrayOfValidIconSizes(side, valid_sizes)) found.push_back(side);
  }
}

bool SaveImageListFromListOfIconFiles(std::span<const T2StringAndIntArray> items, int32_t side,
                                      const std::u16string &fname, std::vector<int32_t> &used,
                                      std::string *error) {
  used.clear();
  if (side < 1 || side > kMaxIconSide) {
    if (error != nullptr) *error = "icon sides are 1 to 256 pixels";
    return false;
  }
  std::vector<platform::RasterImage> icons;
  // The icon count is capped so that the strip's height, side x count, stays within the largest
  // image side: side 256 allows 64 icons.
  const size_t most = platform::kMaxImageSide / side;
  for (size_t i = 0; i < items.size() && icons.size() < most; ++i) {
    // An item whose wanted sizes do not include side is skipped before its file is read.
    if (!DimensionIsInArrayOfValidIconSizes(side, items[i].valid_icon_sizes)) continue;
    const auto file = ReadPictureFile(items[i].icon_fname);
    if (!file) continue;
    auto icon = LoadIconAtSize(*file, side);
    if (!icon) continue;
    icons.push_back(std::move(*icon));
    // used records the item's position in items, not its position in the strip.
    used.push_back(static_cast<int32_t>(i));
  }
  if (icons.empty()) {
    if (error != nullptr) *error = "no icon of that size was found";
    return false;
  }
  platform::RasterImage strip =
      platform::RasterImage::Blank(side, side * static_cast<int32_t>(icons.size()));
  for (size_t k = 0; k < icons.size(); ++k)
    strip.Paste(icons[k], 0, side * static_cast<int32_t>(k));
  const auto png = platform::EncodePng(strip);
  if (!png) {
    if (error != nullptr) *error = "the image list could not be encoded";
    return false;
  }
  // The PNG is written through the replace-by-rename writer under the native file name.
  return platform::WriteFileAtomically(platform::NativeFileName(fname), *png, error);
}

std::optional<std::vector<platform::RasterImage>> LoadImageListFromFile(const std::u16string &fname,
                                                                        int32_t side) {
  if (side < 1 || side > kMaxIconSide) return std::nullopt;
  const auto file = ReadPictureFile(fname);
  if (!file) return std::nullopt;
  const auto strip = platform::DecodePng(*file);
  // The decoded strip must be exactly side wide and a whole number of sides tall, or nothing is
  // returned.
  if (!strip || strip->width != side || strip->height % side != 0) return std::nullopt;
  std::vector<platform::RasterImage> icons;
  // Each side x side square is copied pixel by pixel into its own image, top square first.
  for (int32_t top = 0; top < strip->height; top += side) {
    platform::RasterImage icon = platform::RasterImage::Blank(side, side);
    for (int32_t y = 0; y < side; ++y)
      for (int32_t x = 0; x < side; ++x) icon.Set(x, y, strip->At(x, top + y));
    icons.push_back(std::move(icon));
  }
  return icons;
}
