// A surface to paint on with a current font, brush, pen and clip: stands in for the platform's
// canvas over a device context (font, brush, pen, SetBkMode, SetTextAlign, IntersectClipRect,
// FillRect, FrameRect, LineTo, Polygon, Ellipse, ExtTextOutW, GetTextExtentPoint32W, DrawTextW).
// A Canvas is a DeviceContext, so the measuring calls of device_context.h work on it.
//
// Two kinds exist: RecordingCanvas (recording_canvas.h) measures every text with fixed metrics
// and records each operation, for tests that must be exact to the pixel; RasterCanvas
// (raster/raster_canvas.h) paints with Cairo and Pango into a PNG image or a PDF page, for
// people to look at.
//
// Rules:
//   - Colours are 0x00BBGGRR values (system_colours.h): negative values are system colours and
//     are resolved through the one system-colour table; kNoColour paints nothing, so an
//     operation whose every colour is kNoColour is not passed to the backend at all.
//   - State (font, brush, pen, background mode, text alignment, clip) is kept by the canvas;
//     Save pushes a copy and Restore pops it (a Restore without a Save does nothing).
//   - Rectangles hold left and top inside, right and bottom outside, as the platform's did.
//   - Text positions: x is the left edge, the centre or the right edge of the text by the
//     alignment; y is always the top of the text cell.
//   - DrawTextInRect is written once here over TextExtent and TextOut, so every backend lays
//     out text in a box the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device_context.h"

namespace platform {

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const Point &, const Point &) = default;
};

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const Rect &, const Rect &) = default;
};

// The part of both rectangles; an empty rectangle when they do not meet.
Rect Intersection(const Rect &a, const Rect &b);

// Font styles as a set of bits.
enum FontStyle : uint8_t {
  fsBold = 1,
  fsItalic = 2,
  fsUnderline = 4,
  fsStrikeOut = 8,
};
using FontStyles = uint8_t;

struct Font {
  std::u16string name = u"DejaVu Sans";
  int32_t points = 10;  // 96 pixels to the inch: 10 points are 13.3 pixels
  FontStyles styles = 0;
  int32_t colour = 0x000000;
  friend bool operator==(const Font &, const Font &) = default;
};

struct Brush {
  int32_t colour = 0xFFFFFF;
  bool clear = false;  // a clear brush fills nothing
  friend bool operator==(const Brush &, const Brush &) = default;
};

struct Pen {
  int32_t colour = 0x000000;
  int32_t width = 1;
  friend bool operator==(const Pen &, const Pen &) = default;
};

// Whether text output first fills its cell with the brush colour.
enum class BackgroundMode : uint8_t { transparent, opaque };
// Where x lies on a text: its left edge, its centre or its right edge.
enum class TextAlign : uint8_t { left, centre, right };

struct CanvasState {
  Font font;
  Brush brush;
  Pen pen;
  BackgroundMode background = BackgroundMode::opaque;
  TextAlign align = TextAlign::left;
  std::optional<Rect> clip;  // nothing: the whole surface
  friend bool operator==(const CanvasState &, const CanvasState &) = default;
};

// Options of TextOut, as ExtTextOutW's ETO_CLIPPED, ETO_OPAQUE and ETO_RTLREADING.
struct TextOutOptions {
  bool clipped = false;  // clip the text to the given rectangle
  bool opaque = false;   // fill the given rectangle with the brush colour first
  bool rtl = false;      // lay the text out right to left
  friend bool operator==(const TextOutOptions &, const TextOutOptions &) = default;
};

// Options of DrawTextInRect, as DrawTextW's DT_* flags.
struct DrawTextOptions {
  TextAlign align = TextAlign::left;
  bool vcentre = false;        // single line only: centred vertically in the box
  bool bottom = false;         // single line only: at the bottom of the box
  bool single_line = false;    // line breaks do not break
  bool word_break = false;     // wrap at spaces to the box's width
  bool end_ellipsis = false;   // a line too wide ends in "…"
  bool path_ellipsis = false;  // a line too wide loses the middle of its folder part
  bool measure_only = false;   // set the box to the text's size and paint nothing
  bool no_clip = false;        // do not clip to the box
  bool rtl = false;            // right-to-left reading
};

class Canvas : public DeviceContext {
 public:
  Canvas() = default;
  Canvas(const Canvas &) = delete;
  Canvas &operator=(const Canvas &) = delete;

  // The current state; change it directly (canvas.State().font.styles = fsBold).
  CanvasState &State() { return state_; }
  const CanvasState &State() const { return state_; }
  void Save() { saved_.push_back(state_); }
  // Back to the state of the matching Save; nothing when none is open.
  void Restore();
  // Narrows the clip to its meeting with r (IntersectClipRect).
  void IntersectClip(const Rect &r);

  // Fills r with the brush (nothing for a clear brush).
  void FillRect(const Rect &r);
  // A one-pixel border just inside r in the brush colour (as FrameRect, even with a clear
  // brush, since the frame is the brush's own colour).
  void FrameRect(const Rect &r);
  // A line from `from` to `to` with the pen (the end point not painted).
  void Line(Point from, Point to);
  // A closed polygon filled with the brush and outlined with the pen; nothing for fewer than
  // two points.
  void Polygon(std::span<const Point> points);
  // The ellipse inside r, filled with the brush and outlined with the pen.
  void Ellipse(const Rect &r);
  // Draws text at (x, y) in the font and font colour. With the background mode opaque (and a
  // brush that is not clear) the text's cell is filled with the brush colour first; with
  // options.opaque the rectangle r is filled; with options.clipped the text is clipped to r
  // (r is ignored otherwise).
  void TextOut(int32_t x, int32_t y, std::u16string_view text, const Rect &r = {},
               TextOutOptions options = {});
  // The width and height of text in the current font (0 wide for an empty text).
  TextSize TextExtent(std::u16string_view text);
  int32_t TextWidth(std::u16string_view text) { return TextExtent(text).cx; }
  int32_t TextHeight(std::u16string_view text) { return TextExtent(text).cy; }

  // Lays out text in the box r by the options and paints it with TextOut; returns the height of
  // the laid-out text (0 for an empty text). With measure_only, r's right edge becomes left +
  // the widest line and its bottom top + the height, and nothing is painted.
  int32_t DrawTextInRect(std::u16string_view text, Rect &r, const DrawTextOptions &options);

  // DeviceContext: the extents of every prefix, from MeasureText per code point.
  bool PrefixExtents(std::u16string_view text, std::span<int32_t> widths, TextSize &size) override;

 protected:
  // One text output as a backend paints it: the text's own cell (alignment applied), the
  // resolved ink (nothing: no glyphs), the fill of the cell (background mode opaque), the
  // rectangle filled first (TextOutOptions::opaque) and the clip of a clipped text.
  struct TextPaint {
    Rect cell;
    std::u16string_view text;
    std::optional<uint32_t> ink;
    std::optional<uint32_t> cell_fill;
    std::optional<Rect> opaque_rect;
    std::optional<uint32_t> opaque_fill;
    std::optional<Rect> clip;
    bool rtl = false;
  };

  // What a backend paints, called with the state current. Colours are resolved 0x00BBGGRR
  // values; nothing means "leave that part unpainted". The state's clip is the backend's to
  // honour.
  virtual void PaintFill(const Rect &r, uint32_t colour) = 0;
  virtual void PaintFrame(const Rect &r, uint32_t colour) = 0;
  virtual void PaintLine(Point from, Point to, uint32_t colour) = 0;
  virtual void PaintPolygon(std::span<const Point> points, std::optional<uint32_t> fill,
                            std::optional<uint32_t> outline) = 0;
  virtual void PaintEllipse(const Rect &r, std::optional<uint32_t> fill,
                            std::optional<uint32_t> outline) = 0;
  virtual void PaintText(const TextPaint &paint) = 0;
  // The size of text in the current font.
  virtual TextSize MeasureText(std::u16string_view text) = 0;

 private:
  std::optional<uint32_t> BrushPaint() const;

  CanvasState state_;
  std::vector<CanvasState> saved_;
};

// The line as DrawTextInRect's path_ellipsis shows it in max_width pixels of the canvas's
// font: whole when it fits; else the end of its folder part replaced by "…" so that the last
// part of the path stays (a line with no folder part ends in "…" instead).
std::u16string ShortenPath(Canvas &canvas, std::u16string_view line, int32_t max_width);

}  // namespace platform
