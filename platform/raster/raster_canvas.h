// A canvas that paints with Cairo and Pango into an image (saved as PNG) or a PDF page, so that
// people can look at what the painting code draws. Stands in for a screen or printer device
// context; widths come from Pango's fonts, so they differ from the original platform's and from
// RecordingCanvas: tests that must be exact to the pixel use RecordingCanvas instead.
//
// Each TextOut lays its text out as one Pango layout (no wrapping, the direction given by the
// right-to-left option, automatic direction off); TextExtent measures the same kind of layout,
// so a measured width is the width painted. Laid-out texts and measured sizes are kept per
// thread (by surface kind, direction, font and text), since painting code measures a word,
// paints it, and does so for the same words again and again: each is shaped once. Spaces alone
// leave no ink and are not laid out for painting unless underlined or struck out. On an image,
// the glyphs of texts with no fills and no lines wait and are shown together while font, colour
// and clip stay the same, placed exactly as Pango would place them; anything else painted,
// reading a pixel and encoding the PNG show them first. Fonts are chosen by fontconfig from
// the font's name at 96 pixels to the inch; underline and strike-out are Pango attributes.
//
//   auto canvas = platform::RasterCanvas::ForImage(200, 50);   // white
//   canvas->TextOut(4, 4, u"the cat");
//   canvas->WritePng("/tmp/x.png");
//
// Failures: a surface that cannot be made gives nullptr; WritePng and Finish return false with
// a message, and leave an existing file as it was (they write through WriteFileAtomically).
// Not thread-safe: one canvas per thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/raster/raster_image.h"

namespace platform {

class RasterCanvas : public Canvas {
 public:
  // An image of width x height pixels painted white; nullptr when either is not in 1..16384
  // or Cairo cannot make it.
  static std::unique_ptr<RasterCanvas> ForImage(int32_t width, int32_t height);
  // A one-page PDF document of width x height points (a pixel is a point), written to `path`
  // by Finish; nullptr when either is not in 1..16384 or Cairo cannot make it.
  static std::unique_ptr<RasterCanvas> ForPdf(const std::string &path, int32_t width,
                                              int32_t height);
  ~RasterCanvas() override;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // The colour (0x00BBGGRR) of an image's pixel; nothing outside the image or for a PDF.
  std::optional<uint32_t> PixelAt(int32_t x, int32_t y);
  // How many characters of the text, laid out in the canvas font, no font installed has a
  // glyph for (each drawn as the missing-glyph box); fontconfig looks through every font.
  int32_t UnknownGlyphs(std::u16string_view text);
  // The image's pixels, opaque (alpha 0xFF); an empty image for a PDF.
  RasterImage ReadImage();
  // A straight copy of source's pixels in `from` to this image with from's top-left corner at
  // `to`, as a block transfer does: the part of `from` outside the source is left out, and so
  // is what falls outside this image or the canvas clip. Nothing for a PDF on either side; the
  // source may be this canvas.
  void CopyFrom(RasterCanvas &source, const Rect &from, Point to);
  // Writes an image as PNG; false (with *error) for a PDF canvas or a failed write.
  bool WritePng(const std::string &path, std::string *error = nullptr);
  // Sets bytes to the image encoded as PNG; false (bytes empty, with *error) for a PDF canvas
  // or a failed encoding.
  bool EncodePng(std::vector<uint8_t> &bytes, std::string *error = nullptr);
  // Ends the current PDF page and starts the next one, of the same size; false for an image
  // canvas or a finished PDF.
  bool NewPage();
  // Ends a PDF page and writes the document; false (with *error) for an image canvas, a second
  // call or a failed write. Nothing painted afterwards reaches the file.
  bool Finish(std::string *error = nullptr);

 protected:
  void PaintFill(const Rect &r, uint32_t colour) override;
  void PaintFrame(const Rect &r, uint32_t colour) override;
  void PaintLine(Point from, Point to, uint32_t colour) override;
  void PaintPolygon(std::span<const Point> points, std::optional<uint32_t> fill,
                    std::optional<uint32_t> outline) override;
  void PaintEllipse(const Rect &r, std::optional<uint32_t> fill,
                    std::optional<uint32_t> outline) override;
  void PaintText(const TextPaint &paint) override;
  TextSize MeasureText(std::u16string_view text) override;

 public:
  // The Cairo surface and the Pango state behind the canvas (defined in the .cpp).
  struct Surface;

 private:
  RasterCanvas(std::unique_ptr<Surface> surface, int32_t width, int32_t height);
  // Adds a text's glyphs to those waiting on an image; false (nothing added) when Pango must
  // paint it itself: on a PDF, for more than one line, or for a character no font has.
  bool QueueGlyphs(const TextPaint &paint);

  std::unique_ptr<Surface> surface_;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

}  // namespace platform
