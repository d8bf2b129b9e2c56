// The picture of a concordance: every line drawn by the text drawer on a raster canvas, the hit
// at the centre of its row in the colours of its search word, and written as a PNG image or a
// PDF page. qv7 concord uses it for --png and --pdf.
//
//   ConcordPicture picture(settings);
//   picture.Add({u"the big cat sat", 9, 3, 0});   // line, 1-based hit start, hit length, word
//   picture.Write(&error);
//
// Rows are one text line high, or, with wrap, as high as the line needs (up to eight lines
// above and below the hit's line). The image is at most 16384 pixels high: rows beyond that are
// left out, and Write says how many.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/raster/raster_canvas.h"

namespace qv7 {

struct ConcordPictureSettings {
  std::string png;      // the file to write as PNG; empty: none
  std::string pdf;      // the file to write as PDF; empty: none
  int32_t width = 800;  // pixels
  std::u16string font = u"DejaVu Sans";
  int32_t points = 11;
  uint8_t style = 7;  // the colour style of ordinary text and the background
  bool wrap = false;
  std::optional<uint32_t> lcid;  // none: by the first strong character of each line
};

struct ConcordPictureRow {
  std::u16string line;
  int32_t midpoint = 1;  // 1-based start of the hit in line
  int32_t hit = 0;       // units of the hit
  int32_t search_number = 0;
};

class ConcordPicture {
 public:
  explicit ConcordPicture(ConcordPictureSettings settings) : settings_(std::move(settings)) {}
  void Add(ConcordPictureRow row) { rows_.push_back(std::move(row)); }
  // Lays out and draws every row on an image, or with pdf on a page to be written there;
  // nullptr with *error when a canvas cannot be made. *note tells of rows left out.
  std::unique_ptr<platform::RasterCanvas> Draw(std::string *error, std::string *note,
                                               const std::string &pdf) const;
  // Draws and writes the file(s) of the settings; false with *error when a canvas cannot be
  // made or a file cannot be written.
  bool Write(std::string *error, std::string *note) const;

 private:
  ConcordPictureSettings settings_;
  std::vector<ConcordPictureRow> rows_;
};

// A right-to-left locale (Hebrew) when the first character of the text with a strong direction
// is right to left; a left-to-right one (English) otherwise.
uint32_t LocaleOfFirstStrongCharacter(std::u16string_view text);

}  // namespace qv7
