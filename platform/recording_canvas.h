// A canvas that paints nothing and records every operation, with fixed metrics: each code point
// is 10 pixels wide (11 in a bold font, 0 for a combining mark) and every text is 16 pixels
// high, whatever the font's name and size. Tests of layout and painting use it, since their
// expected positions can then be worked out by hand; no platform has such a device.
//
//   platform::RecordingCanvas canvas;
//   canvas.State().font.styles = platform::fsBold;
//   canvas.TextOut(5, 0, u"cat");          // canvas.Ops()[0]: text at 5,0 of 33 x 16
//   canvas.Describe(0);  // "text 5,0 38,16 \"cat\" ink 000000 bold fill FFFFFF"
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace platform {

enum class CanvasOpKind : uint8_t { fill, frame, line, polygon, ellipse, text };

// One recorded operation: its geometry, the resolved colours it paints with and a copy of the
// canvas state when it was made.
struct CanvasOp {
  CanvasOpKind kind = CanvasOpKind::fill;
  Rect rect;                  // fill, frame, ellipse: the rectangle; text: the text's cell
  std::vector<Point> points;  // line: its two ends; polygon: its corners
  std::u16string text;
  std::optional<uint32_t> ink;   // pen or font colour; the frame's colour
  std::optional<uint32_t> fill;  // brush colour; text: the cell's fill
  std::optional<Rect> opaque_rect;
  std::optional<Rect> clip;  // text: the clip of a clipped text
  bool rtl = false;
  CanvasState state;
};

class RecordingCanvas : public Canvas {
 public:
  static constexpr int32_t kCharWidth = 10;
  static constexpr int32_t kBoldCharWidth = 11;
  static constexpr int32_t kTextHeight = 16;

  const std::vector<CanvasOp> &Ops() const { return ops_; }
  void ClearOps() { ops_.clear(); }
  // One line per operation, for tables of expected drawing:
  //   "fill L,T R,B FFFFFF", "frame ...", "line X,Y X,Y ink 000000",
  //   "polygon X,Y X,Y ... ink 000000 fill FFFFFF", "ellipse L,T R,B ink ... fill ...",
  //   "text L,T R,B \"utf-8 text\" ink RRGGBB-as-stored [bold] [italic] [underline]
  //   [strikeout] [fill ...] [opaque L,T R,B ...] [clip L,T R,B] [rtl]".
  // Colours are printed as six hexadecimal digits of the stored 0x00BBGGRR value.
  std::string Describe(size_t index) const;
  std::vector<std::string> DescribeAll() const;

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

 private:
  CanvasOp &NewOp(CanvasOpKind kind);

  std::vector<CanvasOp> ops_;
};

}  // namespace platform
