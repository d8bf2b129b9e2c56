// Pictures of the styled controls with sample items, drawn on the raster canvas, one PNG image
// each, so that people can see what the control models paint: the styled list box in two
// styles, the colour list and the colour combo with its label in every position, the column
// list box and the tree view; the drawing helpers' gradients, triangles and ring of positions;
// and the nine image lists as sheets of numbered icons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TGalleryPicture {
  std::string file;  // the file name within the folder
  int32_t width = 0;
  int32_t height = 0;
};

// Draws every picture into `folder` (which must exist), replacing files of the same names.
// False, with *error, when an image cannot be made or written; the pictures written before
// stay and are listed in `written`.
bool RenderControlGallery(const std::string &folder, std::vector<TGalleryPicture> &written,
                          std::string *error = nullptr);

// Draws one sheet per image list into `folder`: "image-list-<side>.png" showing every icon of
// "ImageListMain<side>.res" in `list_folder` (which ends in "/") with its index, for each of
// the nine sizes. False, with *error, at the first list that is missing or unreadable or at a
// picture that cannot be written; the sheets written before stay and are listed in `written`.
bool RenderImageListSheets(const std::u16string &list_folder, const std::string &folder,
                           std::vector<TGalleryPicture> &written, std::string *error = nullptr);
