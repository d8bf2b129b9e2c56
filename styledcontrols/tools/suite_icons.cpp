/*
 * Draws each icon of the suite at every size its table row marks, writes one icon file per image,
 * and builds one image list per listed size from those files. Each list is then checked against
 * the tag tables. SuiteIconKindOf sorts images into tool discs with a letter, gear versions of
 * five tool discs, and numbered placeholder squares. PaintWithAlpha paints each icon twice on
 * opaque canvases to recover its transparency. BuildSuiteImageLists reads the files that
 * WriteSuiteIconFiles made in the icon folder.
 */
#include "styledcontrols/tools/suite_icons.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "platform/files.h"
#include "platform/raster/raster_canvas.h"
#include "platform/utf16_text.h"
#include "runtime2/images/tool_image_basics.h"
#include "runtime2/images/tool_imagelists.h"
#include "styledcontrols/icon_files.h"
#include "styledcontrols/screen_and_colour_helpers.h"

using platform::Canvas;
using platform::Point;
using platform::RasterCanvas;
using platform::RasterImage;
using platform::Rect;

namespace {

// Image 7 has no entry in kToolIcons and is painted as a grey placeholder.
constexpr int32_t kRetiredImage = 7;

// Packs red in the low byte, as the colour helpers read it.
constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) {
  return r | (g << 8) | (b << 16);
}

// A tool's icon: its letter, disc colour and what it stands for; the gear icons repeat the
// disc of their tool.
struct ToolIcon {
  int32_t image;
  char16_t letter;
  int32_t colour;
  const char16_t *name;
};
constexpr ToolIcon kToolIcons[] = {
    {0, u'Q', Rgb(30, 70, 150), u"controller"},
    {1, u'W', Rgb(200, 60, 40), u"word lists"},
    {2, u'C', Rgb(40, 140, 60), u"concordancer"},
    {3, u'K', Rgb(150, 60, 160), u"key words"},
    {4, u'H', Rgb(220, 130, 20), u"character n-grams"},
    {5, u'T', Rgb(20, 130, 140), u"text converter"},
    {6, u'G', Rgb(120, 90, 40), u"concgrams"},
    {8, u'A', Rgb(60, 100, 200), u"viewer and aligner"},
    {9, u'P', Rgb(190, 40, 110), u"character profiler"},
    {10, u'M', Rgb(100, 150, 30), u"minimal pairs"},
    {11, u'U', Rgb(90, 90, 110), u"file utilities"},
    {12, u'V', Rgb(30, 110, 180), u"file viewer"},
    {13, u'X', Rgb(170, 30, 30), u"corpus checker"},
    {14, u'N', Rgb(50, 160, 130), u"version checker"},
    {15, u'L', Rgb(200, 160, 20), u"language chooser"},
    {16, u'Z', Rgb(110, 60, 180), u"spare tool"},
};
// Gear icon image -> the tool icon image it repeats.
constexpr std::pair<int32_t, int32_t> kGearIcons[] = {
    {138, 2}, {139, 6}, {140, 3}, {141, 1}, {142, 4}};

// A gear image is first replaced by the tool image it repeats, so 138 finds the concordancer entry
// of image 2. Images in neither table give null.
const ToolIcon *ToolIconOf(int32_t image) {
  for (const auto &[gear, tool] : kGearIcons)
    if (gear == image) image = tool;
  for (const ToolIcon &icon : kToolIcons)
    if (icon.image == image) return &icon;
  return nullptr;
}

int32_t Shade(int32_t colour, int32_t step) {
  // Moves the luminance by step on the 0–240 scale; the icons pass negative steps for darker
  // outlines.
  return HighlightColour(colour, step);
}

// Font points (96 pixels to the inch) whose em is about `pixels` tall, at least 1.
int32_t PointsForPixels(double pixels) {
  // For example, 0.62 × 16 pixels is 9.92, which gives 7.44 and so 7 points.
  return std::max(1, static_cast<int32_t>(std::nearbyint(pixels * 72.0 / 96.0)));
}

// Text centred on (x, y), bold, in a transparent cell.
void CentredText(Canvas &canvas, std::u16string_view text, int32_t x, int32_t y, int32_t points,
                 int32_t colour) {
  // Save and Restore keep the font, background mode and alignment set here from reaching the
  // caller's later drawing.
  canvas.Save();
  canvas.State().font = platform::Font{u"DejaVu Sans", points, platform::fsBold, colour};
  canvas.State().background = platform::BackgroundMode::transparent;
  canvas.State().align = platform::TextAlign::centre;
  const int32_t height = canvas.TextHeight(text);
  // The alignment centres the text on x, and shifting it up by half its measured height centres it
  // on y.
  canvas.TextOut(x, y - height / 2, text);
  canvas.Restore();
}

void FilledEllipse(Canvas &canvas, const Rect &r, int32_t fill, int32_t outline, int32_t width) {
  canvas.State().brush = platform::Brush{fill, false};
  canvas.State().pen = platform::Pen{outline, width};
  canvas.Ellipse(r);
}

void PaintToolIcon(Canvas &canvas, const ToolIcon &icon, int32_t side) {
  // At side 32 the margin is 2 pixels and the pen 1; at side 48 they are 3 and 2.
  const int32_t margin = side / 16;
  const int32_t pen = std::max(1, side / 24);
  FilledEllipse(canvas, {margin, margin, side - margin, side - margin}, icon.colour,
                Shade(icon.colour, -50), pen);
  CentredText(canvas, std::u16string(1, icon.letter), side / 2, side / 2,
              PointsForPixels(0.62 * side), 0xFFFFFF);
}

// The disc of the tool, smaller, inside a dark ring with eight teeth.
void PaintGearIcon(Canvas &canvas, const ToolIcon &icon, int32_t side) {
  const int32_t dark = Shade(icon.colour, -60);
  const Point centre{side / 2, side / 2};
  const int32_t pen = std::max(1, side / 32);
  canvas.State().brush = platform::Brush{dark, false};
  canvas.State().pen = platform::Pen{dark, pen};
  const float tooth = 0.09f * static_cast<float>(side);
  const int32_t reach = (side * 2) / 5;
  // The teeth are drawn first and the ring and disc over them, so only the teeth's outer parts
  // show.
  for (int32_t k = 0; k < 8; ++k) {
    // Even positions of a ring of 16 all lie at the plain radius.
    const Point at = CrownPos(2 * k, 16, reach, centre);
    canvas.FillRect(RectCentredOnPoint(at, tooth, tooth));
  }
  // At side 32 the ring radius is 11 and the disc's is 9, leaving a dark band 2 pixels wide.
  const int32_t ring = (side * 37) / 100;
  FilledEllipse(canvas, {centre.x - ring, centre.y - ring, centre.x + ring, centre.y + ring}, dark,
                dark, pen);
  const int32_t disc = (side * 29) / 100;
  FilledEllipse(canvas, {centre.x - disc, centre.y - disc, centre.x + disc, centre.y + disc},
                icon.colour, icon.colour, pen);
  CentredText(canvas, std::u16string(1, icon.letter), centre.x, centre.y,
              PointsForPixels(0.46 * side), 0xFFFFFF);
}

// A square shaded top to bottom in a colour of its own and the number on it, as small as it
// must be to fit; the retired image is grey.
void PaintPlaceholder(Canvas &canvas, int32_t image, int32_t side) {
  // Multiplying by 47 spreads neighbouring images apart on the hue circle: images 1, 2 and 3 get
  // hues 47, 94 and 141.
  const int32_t hue = (image * 47) % 240;
  // Saturation 0 sends HlsToColour down its grey path, whatever the hue.
  const int32_t saturation = image == kRetiredImage ? 0 : 150;
  const int32_t light = HlsToColour({hue, 200, saturation});
  const int32_t deep = HlsToColour({hue, 140, saturation});
  MyDrawGradient(canvas, light, deep, side, {0, 0, side, side}, false);
  canvas.State().brush = platform::Brush{HlsToColour({hue, 70, saturation}), false};
  canvas.FrameRect({0, 0, side, side});
  const std::u16string number = platform::Utf8ToUtf16(std::to_string(image));
  int32_t points = PointsForPixels(0.55 * side);
  // The font is set before measuring so TextWidth measures at the starting size. Its colour is
  // replaced when the number is drawn.
  canvas.State().font = platform::Font{u"DejaVu Sans", points, platform::fsBold, 0};
  // Shrinks the font a point at a time until the number fits within the side less 2 pixels. It
  // stops at 1 point however wide the number still is.
  while (points > 1 && canvas.TextWidth(number) > side - 2) {
    --points;
    canvas.State().font.points = points;
  }
  CentredText(canvas, number, side / 2, side / 2, points, HlsToColour({hue, 40, saturation}));
}

void PaintIcon(Canvas &canvas, int32_t image, int32_t side) {
  const ToolIcon *icon = ToolIconOf(image);
  // The icon pointer is dereferenced only for tool and gear images, for which SuiteIconKindOf has
  // already found a table entry.
  switch (SuiteIconKindOf(image)) {
    case SuiteIconKind::tool:
      PaintToolIcon(canvas, *icon, side);
      break;
    case SuiteIconKind::gear:
      PaintGearIcon(canvas, *icon, side);
      break;
    case SuiteIconKind::placeholder:
      PaintPlaceholder(canvas, image, side);
      break;
  }
}

uint32_t Channel(uint32_t argb, int shift) {
  return (argb >> shift) & 0xFF;
}

// The raster canvas has no alpha: the icon is painted once on white and once on black, and
// each pixel's coverage is what the two backgrounds left showing through (alpha = 255 - the
// difference); its colour is the black-backed value divided by that coverage.
RasterImage PaintWithAlpha(int32_t side, const std::function<void(Canvas &)> &paint) {
  auto on_white = RasterCanvas::ForImage(side, side);
  auto on_black = RasterCanvas::ForImage(side, side);
  // If either canvas cannot be made, the result is an empty image.
  if (!on_white || !on_black) return {};
  on_black->State().brush = platform::Brush{0, false};
  on_black->FillRect({0, 0, side, side});
  // The state is reset after the black fill, so the brush used for the fill does not carry into
  // the icon's painting.
  on_black->State() = platform::CanvasState{};
  paint(*on_white);
  paint(*on_black);
  const RasterImage white = on_white->ReadImage();
  const RasterImage black = on_black->ReadImage();
  RasterImage image = RasterImage::Blank(side, side);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    uint32_t difference = 0;
    for (const int shift : {0, 8, 16}) {
      const uint32_t w = Channel(white.pixels[i], shift);
      const uint32_t b = Channel(black.pixels[i], shift);
      // A channel that is darker on white than on black counts as no difference.
      difference += w > b ? w - b : 0;
    }
    const auto alpha = static_cast<uint32_t>(
        255 - std::min<int32_t>(255, static_cast<int32_t>(std::nearbyint(difference / 3.0))));
    if (alpha == 0) continue;
    uint32_t argb = alpha << 24;
    for (const int shift : {0, 8, 16}) {
      // Painted on black, a pixel holds its colour times its coverage, and dividing undoes that. A
      // black-backed 64 at alpha 128 gives 127.5, which rounds to even as 128.
      const double straight = Channel(black.pixels[i], shift) * 255.0 / alpha;
      argb |= static_cast<uint32_t>(std::min(255.0, std::nearbyint(straight))) << shift;
    }
    image.pixels[i] = argb;
  }
  return image;
}

std::string Join(const std::string &folder, const std::string &name) {
  // An empty folder leaves the name alone, and a trailing slash is not doubled.
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

void SetError(std::string *error, const std::string &message) {
  if (error != nullptr) *error = message;
}

}  // namespace

SuiteIconKind SuiteIconKindOf(int32_t image) {
  for (const auto &[gear, tool] : kGearIcons)
    if (gear == image) return SuiteIconKind::gear;
  if (image != kRetiredImage && ToolIconOf(image) != nullptr) return SuiteIconKind::tool;
  return SuiteIconKind::placeholder;
}

RasterImage DrawSuiteIcon(int32_t image, int32_t side) {
  // Images outside the table and sides outside 1 to kMaxIconSide give an empty image.
  if (image < 0 || image >= kSmallImageCount || side < 1 || side > kMaxIconSide) return {};
  return PaintWithAlpha(side, [&](Canvas &canvas) { PaintIcon(canvas, image, side); });
}

std::vector<int32_t> SuiteIconSizes(int32_t image) {
  std::vector<int32_t> sizes;
  if (image < 0 || image >= kSmallImageCount) return sizes;
  // Sizes come in the order of ImageDimensionSizes, one for each dimension the image's
  // QVicon_table row marks.
  for (int d = 0; d < kImageDimensionCount; ++d)
    if (QVicon_table[image][d]) sizes.push_back(ImageDimensionSizes[d]);
  return sizes;
}

std::string SuiteIconFileName(const std::string &folder, int32_t image) {
  char name[32];
  // Numbers are padded to three digits, so image 7 becomes icon007.ico.
  std::snprintf(name, sizeof name, "icon%03d.ico", static_cast<int>(image));
  return Join(folder, name);
}

int32_t SuiteImageListCount(int32_t side) {
  int32_t count = 0;
  for (int32_t image = 0; image < kSmallImageCount; ++image) {
    const auto sizes = SuiteIconSizes(image);
    // Counts the images the list of that side will hold, using the same test as
    // BuildSuiteImageLists.
    count += DimensionIsInArrayOfValidIconSizes(side, sizes) ? 1 : 0;
  }
  return count;
}

bool WriteSuiteIconFiles(const std::string &folder, std::string *error) {
  // Stops at the first image that fails; files written before it stay in the folder.
  for (int32_t image = 0; image < kSmallImageCount; ++image) {
    std::vector<TIconImage> entries;
    for (const int32_t side : SuiteIconSizes(image))
      entries.push_back({DrawSuiteIcon(image, side)});
    const auto bytes = EncodeIconFile(entries);
    const std::string name = SuiteIconFileName(folder, image);
    if (!bytes) {
      SetError(error, name + ": the icon could not be drawn or encoded");
      return false;
    }
    if (!platform::WriteFileAtomically(name, *bytes, error)) return false;
  }
  return true;
}

std::vector<T2StringAndIntArray> SuiteIconItems(const std::string &icon_folder) {
  std::vector<T2StringAndIntArray> items;
  // Makes one item per image, in image order, so an item's index is its image number.
  // BuildSuiteImageLists relies on this when it reads items[image].
  for (int32_t image = 0; image < kSmallImageCount; ++image) {
    std::u16string description;
    const ToolIcon *icon = ToolIconOf(image);
    switch (SuiteIconKindOf(image)) {
      case SuiteIconKind::tool:
        description = icon->name;
        break;
      case SuiteIconKind::gear:
        description = std::u16string(icon->name) + u" (gear)";
        break;
      case SuiteIconKind::placeholder:
        description = platform::Utf8ToUtf16(
            image == kRetiredImage ? "retired" : "command image " + std::to_string(image));
        break;
    }
    items.push_back({platform::FileNameFromNative(SuiteIconFileName(icon_folder, image)),
                     description, SuiteIconSizes(image)});
  }
  return items;
}

bool BuildSuiteImageLists(const std::string &icon_folder, const std::string &out_folder,
                          std::string *error) {
  const std::vector<T2StringAndIntArray> items = SuiteIconItems(icon_folder);
  // Each size gets its own list file, named after its side.
  for (const int32_t side : ImageDimensionSizes) {
    const std::string name = Join(out_folder, "ImageListMain" + std::to_string(side) + ".res");
    std::vector<int32_t> used;
    std::string why;
    // The used vector receives the images the list took.
    if (!SaveImageListFromListOfIconFiles(items, side, platform::FileNameFromNative(name), used,
                                          &why)) {
      SetError(error, name + ": " + why);
      return false;
    }
    // Every image that exists at this size must have been taken, in order.
    std::vector<int32_t> expected;
    for (int32_t image = 0; image < kSmallImageCount; ++image)
      if (DimensionIsInArrayOfValidIconSizes(side, items[image].valid_icon_sizes))
        expected.push_back(image);
    // A list short of an icon would give every later icon the wrong index: not kept.
    if (used != expected) {
      platform::DeleteFileNamed(name);
      SetError(error, name + ": " + std::to_string(used.size()) + " of " +
                          std::to_string(expected.size()) + " icons were found");
      return false;
    }
    // Maps each image to its index in this list, so each tag can be checked against where its icon
    // really sits.
    std::map<int32_t, int32_t> position;
    for (size_t at = 0; at < used.size(); ++at) position[used[at]] = static_cast<int32_t>(at);
    for (const auto &[tag, image] : SmallImageTable()) {
      const auto found = position.find(image);
      // An image with no icon at this size must give -1. With images 0, 2 and 5 in the list, a tag
      // for image 5 must find 2, and a tag for image 3 must find -1.
      const int32_t want = found == position.end() ? -1 : found->second;
      if (ImageListMainNum(tag, side) != want) {
        SetError(error, name + ": tag " + std::to_string(tag) + " finds image " +
                            std::to_string(ImageListMainNum(tag, side)) + ", its icon is at " +
                            std::to_string(want));
        return false;
      }
    }
  }
  return true;
}
