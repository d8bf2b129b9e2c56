// The image-list master: the suite's nine image lists, one per icon size (TImageDimensions),
// loaded from the files "ImageListMain<size>.res" beside the program, and the routines that put
// icons on menus, tool bars, status bars, pagers and buttons by tag number (the tag-to-image
// tables are runtime2/images/tool_imagelists.h). Also the reader of a source listing of icon
// constants, which gives each constant's tag.
//
// Stands in for the platform's stored image-list components; the files are ours: PNG strips
// (styledcontrols/graphics_utilities.h, LoadImageListFromFile), one icon under the other.
//
// Rules: the nine lists live for the whole run and are never null; a missing, unreadable or
// corrupt file leaves its list empty (a corrupt one is logged), so icons of that size are
// blank rather than the program failing. An image index is -1 when the tag has no image at
// the size. One thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raster/raster_image.h"
#include "runtime1/lists/string_list.h"
#include "runtime2/images/tool_image_basics.h"
#include "styledcontrols/image_list_model.h"
#include "styledcontrols/menu_and_bar_models.h"
#include "styledcontrols/office_control_models.h"

// The name of the image-list file of a size: "ImageListMain" + the size in pixels + ".res".
std::u16string ImageListFileName(int32_t side);

// The list of a size; null for a value that is not one of the nine.
TImageList *ImageListOfDimension(TImageDimensions dimension);

// Fills each of the nine lists from its file in `folder` (with or without a trailing "/"),
// in the order of ImageDimensionSizes; a list whose file is missing or cannot be read as a
// strip of its size is left empty (a file that exists but does not read is logged). Returns
// how many lists were filled.
int32_t LoadupAllTheImageLists(std::u16string_view folder);
// The same from ImageListFolder(): beside the running program, or the installed share/qv7.
int32_t LoadupAllTheImageLists();

// The list of the current size: sets GlobalImageDimension from GlobalImageHeight
// (IntegerToImageDimension) and returns that list.
TImageList &ImageListMain();
// The list whose size is nearest to GlobalImageHeight × factor (the product in single
// precision, rounded with ties to even); the globals are not changed. A factor that gives no
// finite product counts as 1.
TImageList &ImageListMain_Times(float factor);

// The size nearest to a pixel count: 0-17 dim16, 18-21 dim20, 22-26 dim24, 27-35 dim32,
// 36-43 dim40, 44-55 dim48, 56-79 dim64, 80-111 dim96, 112 and more dim128; a negative count
// gives dim20.
TImageDimensions IntegerToNearestImageDimension(int32_t pixels);
// The pixels of that size.
int32_t IntegerToNearestImageHeight(int32_t pixels);

// Every item of the menu at any depth, depth first in menu order, separator lines left out
// (their submenus, if any, are still visited). The items stay the menu's.
std::vector<TMenuItem *> AllMenuItemsAsList(TMenu &menu);
// The menu's images := ImageListMain; each item's image index := the image of the tag's
// absolute value at GlobalImageHeight (-1 when the tag has none).
void SetImagesForListOfMenuItems(TMenu &menu);
// The same, returning the items it set.
std::vector<TMenuItem *> GetImagesListOfMenuItems(TMenu &menu);

// Copies icon `index` of ImageListMain into `bitmap`; false, the bitmap unchanged, when there
// is no such icon.
bool GetABitmap(int32_t index, platform::RasterImage &bitmap);

// When `control` is a tool button: the tool bar's images := ImageListMain and the button's
// image index := the tag's image at GlobalImageHeight. Any other control: nothing.
void SetImagesAndNumberForToolbarButton(TToolBar &toolbar, platform::TComponent &control,
                                        int32_t tag);
// The status bar's images := ImageListMain; panel `panel` (0-based) gets the tag's image when
// it is one of the panels, otherwise no panel changes.
void SetImagesAndNumberForStatusBarPanel(TStatusBar &statusbar, int32_t panel, int32_t tag);
// The pager's images := ImageListMain; `page` (when not null) gets the tag's image.
void SetImagesAndNumberForAdvOfficePager(TAdvOfficePager &pager, TAdvOfficePage *page, int32_t tag);
// A push button, glow button or tool button: images := ImageListMain and the tag's image. Any
// other control is left alone.
void SetImagesAndNumberForButton(platform::TComponent &control, int32_t tag);

// The icon constants of a source listing, each with its tag number as object. The listing is
// cut to the part between a line "{ Master_ImageListNumbers" and the line before the marker
// "// *** assumes this routine placed just after" (the "end;" that closes the block); from the
// line that starts "cm_CorvaneTag" on, a line "cm_a, cm_b : 12" gives cm_a and cm_b the tag 12.
// Names must start with "cm_" (any case); negative tags and lines whose number does not read
// add nothing. A new list the caller owns. Raises platform::FileOpenError when the file cannot
// be read.
std::unique_ptr<TStringList<int32_t>> ComputeMASTER_16_ConstsForIcons(
    std::u16string_view file_name);
// The same on lines already read.
std::unique_ptr<TStringList<int32_t>> IconConstsOfLines(std::vector<std::u16string> lines);
