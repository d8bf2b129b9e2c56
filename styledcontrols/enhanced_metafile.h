// A picture held as an enhanced metafile of one bitmap: the form in which pictures are handed
// to other programs (pasted, or saved as .emf). The file is three records, written by our own
// little-endian codecs: the header, one stretch-bitmap record that draws the picture's pixels
// (24 bits per pixel, unscaled) at (0, 0), and the end record. The header's frame assumes
// 96 pixels to the inch on a reference device of 1920 x 1080 pixels (508 x 286 mm).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster/raster_image.h"

class TMetafile {
 public:
  // A metafile of the picture's width and height showing the picture.
  explicit TMetafile(platform::RasterImage picture) : picture_(std::move(picture)) {}
  int32_t Width() const { return picture_.width; }
  int32_t Height() const { return picture_.height; }
  const platform::RasterImage &Picture() const { return picture_; }

  // The bytes of the metafile; a metafile of an empty picture is the header and end records.
  std::vector<uint8_t> Bytes() const;
  // Writes the bytes under `path` through the replace-by-rename writer; false (with *error)
  // when the write fails, the old file then left as it was.
  bool SaveToFile(const std::string &path, std::string *error = nullptr) const;

 private:
  platform::RasterImage picture_;
};
