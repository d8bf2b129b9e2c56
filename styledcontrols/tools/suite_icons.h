// The suite's own icons and the nine image lists made of them: each tool's icon (a letter on a
// coloured disc), its gear icon (the same disc inside a ring of teeth) and a numbered
// placeholder for every command icon, drawn on the raster canvas at any of the image sizes.
// Used by the build-time program make_image_lists, which writes the icons as icon files and
// builds "ImageListMain%d.res" for the nine sizes from them; not part of any package.
//
// Icons are named by their index in the small numbering of tool_imagelists.h (0 ... 148): 0 to
// 16 are the tool icons (7 retired, drawn as a grey placeholder), 138 to 142 the gear icons,
// the rest command icons. Image i exists at the sizes where its QVicon_table row is true, and
// every list holds, in ascending order of i, the images that exist at its size; so the 64-,
// 96- and 128-pixel lists come out in their own short numberings, and for every tag
// ImageListMainNum(tag, size) is the position of that tag's icon in the list of that size.
//
//   WriteSuiteIconFiles("build/icons", &error);             // icon000.ico ... icon148.ico
//   BuildSuiteImageLists("build/icons", "build/cli", &error); // ImageListMain16.res ...
//
// Failures come back as false with a message in *error; the files written before a failure
// stay, a list found short of an icon does not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster/raster_image.h"
#include "styledcontrols/graphics_utilities.h"

enum class SuiteIconKind : uint8_t { tool, gear, placeholder };

// What image i of the small numbering shows (a placeholder for indexes outside 0 ... 148).
SuiteIconKind SuiteIconKindOf(int32_t image);

// Image i drawn side x side pixels, with its transparency (straight alpha); an empty image
// when i is outside 0 ... 148 or side outside 1 ... 256. The same image at the same side always
// gives the same pixels.
platform::RasterImage DrawSuiteIcon(int32_t image, int32_t side);

// The pixel sizes at which image i exists (from QVicon_table), smallest first; empty outside
// 0 ... 148.
std::vector<int32_t> SuiteIconSizes(int32_t image);

// The icon file of image i in `folder`: folder + "/icon" + i in three digits + ".ico".
std::string SuiteIconFileName(const std::string &folder, int32_t image);

// The number of images in the list of `side` pixels: the QVicon_table rows true at that size
// (149 for 16 to 48 pixels, 22 for 64, 21 for 96 and 128); 0 for any other side.
int32_t SuiteImageListCount(int32_t side);

// Writes one icon file per image into `folder` (which must exist), each holding the image at
// every size where it exists, 32 bits per pixel with its mask. Replaces files of those names.
bool WriteSuiteIconFiles(const std::string &folder, std::string *error = nullptr);

// The items SaveImageListFromListOfIconFiles takes, one per image in order: its icon file in
// `icon_folder`, a description naming what it shows, and the sizes where it exists.
std::vector<T2StringAndIntArray> SuiteIconItems(const std::string &icon_folder);

// Builds "ImageListMain%d.res" in `out_folder` for each size of ImageDimensionSizes from the
// icon files in `icon_folder`, then checks each list: the images taken are exactly those that
// exist at its size, and every tag of the three tag tables has its own icon at the index
// ImageListMainNum gives. False when an icon is missing or a list cannot be written or fails
// that check.
bool BuildSuiteImageLists(const std::string &icon_folder, const std::string &out_folder,
                          std::string *error = nullptr);
