// The picture of a concordance: every line drawn by the text drawer on a raster canvas, the hit
// at the centre of its row in the colours of its search word, written as PNG images or as the
// pages of a PDF document. qv7 concord uses it for --png and --pdf.
//
//   ConcordPicture picture(settings);
//   picture.Add({u"the big cat sat", 9, 3, 0});   // line, 1-based hit start, hit length, word
//   picture.Write(&error, &note);
//
// Rows are one text line high, or, with wrap, as high as the line needs (up to eight lines
// above and below the hit's line). No row is ever left out or cut in two:
//   - PNG: an image is at most 16384 pixels high, so rows that do not fit go on to further
//     images, written beside the first with "-2", "-3" ... before the extension
//     (c.png, c-2.png, c-3.png), and the note names them;
//   - PDF: pages of A4, or Letter where the user's locale measures in inches, with half-inch
//     margins, the title at the head of each page and "page N of M" at its foot; the rows are
//     the width of the page between the margins. A row taller than a page (a huge --size with
//     --wrap) is an error.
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
  std::u16string title;          // at the head of each PDF page (the search words, say)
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
  // Lays out and draws every row on images of the settings' width, as many as 16384-pixel
  // heights need (one at least); empty with *error when a canvas cannot be made.
  std::vector<std::unique_ptr<platform::RasterCanvas>> Images(std::string *error) const;
  // Lays out and draws every row on the pages of a PDF document to be written to `pdf` by
  // Finish; *pages tells how many. nullptr with *error when a canvas cannot be made or a row
  // does not fit a page.
  std::unique_ptr<platform::RasterCanvas> Pdf(const std::string &pdf, std::string *error,
                                              int32_t *pages) const;
  // Draws and writes the file(s) of the settings; false with *error when a canvas cannot be
  // made or a file cannot be written. *note names the images when there are several.
  bool Write(std::string *error, std::string *note) const;

 private:
  ConcordPictureSettings settings_;
  std::vector<ConcordPictureRow> rows_;
};

// The names of `count` images for the file `png`: png itself, then "-2", "-3" ... before its
// extension (c.png, c-2.png; a name without one: c, c-2).
std::vector<std::string> ImageNames(const std::string &png, size_t count);

// The page of a PDF in points: A4 (595 x 842) where the user's locale measures in metres, else
// Letter (612 x 792).
struct PageSize {
  int32_t width, height;
};
PageSize PageOfTheLocale();

// A right-to-left locale (Hebrew) when the first character of the text with a strong direction
// is right to left; a left-to-right one (English) otherwise.
uint32_t LocaleOfFirstStrongCharacter(std::u16string_view text);

}  // namespace qv7
