// Drawing and picture helpers of the controls and tools: a triangle marker, a banded colour
// gradient, points on a ring, rectangles around a point, font sizes in tenths of a millimetre,
// copies between canvases and bitmaps, bitmaps as metafiles, the characters a font can show,
// the sizes an icon file holds, and image lists built from icon files.
//
// Bitmaps are RasterCanvas images; the gradient and the triangle draw on any Canvas. Rounding
// is to the nearest whole number with ties to even; results that would leave the 32-bit range
// are held at its ends.
//
// An image list file is a PNG strip: its icons, all side x side pixels, stacked top to bottom
// (side pixels wide, side x count tall), so that a person can open it as a picture.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/raster/font_coverage.h"
#include "platform/raster/raster_canvas.h"
#include "platform/raster/raster_image.h"
#include "runtime1/lists/Useful_Classes.h"
#include "styledcontrols/enhanced_metafile.h"

// An icon file, what it is for, and the sizes in pixels wanted from it.
struct T2StringAndIntArray {
  std::u16string icon_fname;
  std::u16string description;
  std::vector<int32_t> valid_icon_sizes;
};

// A filled triangle in the canvas's brush, outlined in `colour` (which becomes the pen colour).
// With pointing_down its corners are (P.x - w div 2, P.y), (P.x + w div 2, P.y), (P.x, P.y + h);
// otherwise (P.x - w div 2, P.y + h), (P.x + w div 2, P.y + h), (P.x, P.y). A negative h turns
// the apex the other way.
void DrawATriangle(platform::Canvas &canvas, int32_t colour, platform::Point P, bool pointing_down,
                   int32_t w, int32_t h);

// Fills the rectangle with steps + 1 bands going from from_colour to to_colour, left to right
// (horizontal) or top to bottom. steps is cut to the rectangle's extent less one and raised to
// 1; bands overlap by up to a pixel so that no gap shows, and the last is to_colour. A
// rectangle with no height draws nothing; one upside down is turned. When one colour is
// kNoColour the whole rectangle is filled with the other; when both are, nothing is drawn. The
// canvas's brush and pen are as before afterwards.
void MyDrawGradient(platform::Canvas &canvas, int32_t from_colour, int32_t to_colour, int32_t steps,
                    platform::Rect rect, bool horizontal);

// Position i of n on a ring of radius r around P: at i x 360 / n degrees, index 0 straight
// below P (y grows downward), odd positions 20 % further out. P itself when n <= 0.
platform::Point CrownPos(int32_t i, int32_t n, int32_t r, platform::Point P);

// The rectangle reaching round(1.05 a) left and right of P and round(1.05 b) above and below.
platform::Rect RectCentredOnPoint(platform::Point P, float a, float b);

// The rectangle moved in by n on every side (out for a negative n).
platform::Rect ShrinkRect(const platform::Rect &rect, int32_t n);

// A font size in points as a height in tenths of a millimetre, negative: -trunc(points x 254
// / 72); and back: trunc(tenths x 72 / 254).
int32_t MapFontHeight(int32_t points);
int32_t MapFontSize(int32_t tenths);

// Makes `bitmap` a new width x height image (white) holding a straight copy of the canvas from
// (x, y); the part outside the canvas stays white. bitmap becomes nullptr when a side is not in
// 1..16384.
void CopyARegionOfCanvasToABitmap(int32_t x, int32_t y, int32_t width, int32_t height,
                                  std::unique_ptr<platform::RasterCanvas> &bitmap,
                                  platform::RasterCanvas &canvas);
// Copies the top-left rect.Width() x rect.Height() part of the bitmap into rect on the canvas,
// clipped to the bitmap and to the canvas.
void CopyABitmapToARegionOfCanvas(const platform::Rect &rect, platform::RasterCanvas &bitmap,
                                  platform::RasterCanvas &canvas);

// A new metafile of the bitmap's size showing the bitmap at (0, 0); the caller owns it.
std::unique_ptr<TMetafile> ConvertBitmapToWindowsMetafile(platform::RasterCanvas &bitmap);
// Builds the same metafile and writes it under `fname`; false (with *error) when the write
// fails, an existing file then left as it was.
bool ConvertBitmapToWindowsMetafileAndSave(platform::RasterCanvas &bitmap,
                                           const std::u16string &fname,
                                           std::string *error = nullptr);

// Every character code the canvas's current font shows, up to U+FFFF, ascending; a new list
// that the caller owns (empty when the font's characters cannot be found).
std::unique_ptr<TCardinalList> CharNums16BitViewableInFont(platform::Canvas &canvas);
// Appends to `list` every code of every run, the runs cut at U+FFFF.
void AddCodesOfRuns(std::span<const platform::UnicodeRun> runs, TCardinalList &list);

// Empties `found`, then appends one size for each entry of the icon file with `bits` per pixel:
// the first of valid_sizes that equals the entry's width (256 matching a width byte of 0).
// Nothing is found for a missing or unreadable file, a file whose type is not 1, or entries
// past the end of the file.
void IconsizesInAnIconfile(const std::u16string &fname, uint16_t bits,
                           std::span<const int32_t> valid_sizes, std::vector<int32_t> &found);

// True when size is one of sizes.
bool DimensionIsInArrayOfValidIconSizes(int32_t size, std::span<const int32_t> sizes);

// Empties `used`, then takes in order each item whose icon file exists and whose valid sizes
// hold `side`, loads its icon of exactly side x side pixels and, when there is one, adds it to
// the image list and the item's index to `used`. When at least one icon was added, the image
// list is written under `fname` (replacing a file there) and true returned; otherwise nothing
// is written and false returned. False with *error too when the write fails. Icons past the
// largest strip (16384 pixels tall) are left out.
bool SaveImageListFromListOfIconFiles(std::span<const T2StringAndIntArray> items, int32_t side,
                                      const std::u16string &fname, std::vector<int32_t> &used,
                                      std::string *error = nullptr);

// The icons of an image list file written for `side`, top to bottom; nothing when the file
// cannot be read or is not a PNG strip side pixels wide and a whole number of icons tall.
std::optional<std::vector<platform::RasterImage>> LoadImageListFromFile(const std::u16string &fname,
                                                                        int32_t side);
