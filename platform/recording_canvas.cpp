/*
 * Turns every paint call into a recorded CanvasOp instead of drawing, measures text with fixed
 * widths, and prints recorded operations as one-line strings for tests to compare. NewOp appends
 * an entry and stamps it with its kind and the current canvas state, and each paint override then
 * fills in that kind's geometry and colours. Describe reads back one entry through small text
 * helpers, and DescribeAll does so for every entry in recorded order.
 */
#include "platform/recording_canvas.h"

#include <cstdio>

#include "platform/char_types.h"
#include "platform/utf16_text.h"

namespace platform {

namespace {

std::string Hex(uint32_t colour) {
  char buffer[8];
  // Only the low 24 bits are printed, so a high byte never shows: 0x12FF8000 gives "FF8000". Eight
  // chars hold six digits and the terminator.
  std::snprintf(buffer, sizeof buffer, "%06X", colour & 0xFFFFFFu);
  return buffer;
}

std::string PointText(Point p) {
  return std::to_string(p.x) + "," + std::to_string(p.y);
}

std::string RectText(const Rect &r) {
  return PointText({r.left, r.top}) + " " + PointText({r.right, r.bottom});
}

std::string Colours(const CanvasOp &op) {
  std::string out;
  if (op.ink) out += " ink " + Hex(*op.ink);
  if (op.fill) out += " fill " + Hex(*op.fill);
  return out;
}

std::string TextDetails(const CanvasOp &op) {
  std::string out = " \"" + Utf16ToUtf8(op.text) + "\"";
  if (op.ink) out += " ink " + Hex(*op.ink);
  // Styles always print in this fixed order, whatever order their flags were set in.
  static constexpr struct {
    FontStyle style;
    const char *name;
  } kStyles[] = {{fsBold, " bold"},
                 {fsItalic, " italic"},
                 {fsUnderline, " underline"},
                 {fsStrikeOut, " strikeout"}};
  for (const auto &s : kStyles)
    if (op.state.font.styles & s.style) out += s.name;
  if (op.fill) out += " fill " + Hex(*op.fill);
  if (op.opaque_rect) out += " opaque " + RectText(*op.opaque_rect);
  if (op.clip) out += " clip " + RectText(*op.clip);
  if (op.rtl) out += " rtl";
  return out;
}

}  // namespace

CanvasOp &RecordingCanvas::NewOp(CanvasOpKind kind) {
  // The reference stays valid only until the next append, since ops_ may reallocate.
  CanvasOp &op = ops_.emplace_back();
  op.kind = kind;
  op.state = State();
  return op;
}

void RecordingCanvas::PaintFill(const Rect &r, uint32_t colour) {
  CanvasOp &op = NewOp(CanvasOpKind::fill);
  op.rect = r;
  op.fill = colour;
}

void RecordingCanvas::PaintFrame(const Rect &r, uint32_t colour) {
  CanvasOp &op = NewOp(CanvasOpKind::frame);
  op.rect = r;
  op.ink = colour;
}

void RecordingCanvas::PaintLine(Point from, Point to, uint32_t colour) {
  CanvasOp &op = NewOp(CanvasOpKind::line);
  op.points = {from, to};
  op.ink = colour;
}

void RecordingCanvas::PaintPolygon(std::span<const Point> points, std::optional<uint32_t> fill,
                                   std::optional<uint32_t> outline) {
  CanvasOp &op = NewOp(CanvasOpKind::polygon);
  op.points.assign(points.begin(), points.end());
  op.ink = outline;
  op.fill = fill;
}

void RecordingCanvas::PaintEllipse(const Rect &r, std::optional<uint32_t> fill,
                                   std::optional<uint32_t> outline) {
  CanvasOp &op = NewOp(CanvasOpKind::ellipse);
  op.rect = r;
  op.ink = outline;
  op.fill = fill;
}

void RecordingCanvas::PaintText(const TextPaint &paint) {
  CanvasOp &op = NewOp(CanvasOpKind::text);
  op.rect = paint.cell;
  op.text = std::u16string(paint.text);
  op.ink = paint.ink;
  op.fill = paint.cell_fill;
  // The opaque rectangle is kept only when opaque filling was asked for, so Describe prints
  // "opaque" only then.
  if (paint.opaque_fill) op.opaque_rect = paint.opaque_rect;
  op.clip = paint.clip;
  op.rtl = paint.rtl;
}

TextSize RecordingCanvas::MeasureText(std::u16string_view text) {
  // The font style is read at measuring time: "cat" in bold gives 3 * 11 = 33 wide, 16 high.
  const int32_t per_char = (State().font.styles & fsBold) ? kBoldCharWidth : kCharWidth;
  int32_t width = 0;
  for (size_t i = 0; i < text.size();) {
    const CodePointAndUnits c = CodePointAt(text, i);
    if ((CharTypeOfCodePoint(CT_CTYPE3, c.code) & C3_NONSPACING) == 0) width += per_char;
    i += c.units;
  }
  return TextSize{width, kTextHeight};
}

std::string RecordingCanvas::Describe(size_t index) const {
  if (index >= ops_.size()) return {};
  const CanvasOp &op = ops_[index];
  switch (op.kind) {
    case CanvasOpKind::fill:
      // PaintFill always sets fill and PaintFrame always sets ink, so these dereferences hold for
      // every recorded op.
      return "fill " + RectText(op.rect) + " " + Hex(*op.fill);
    case CanvasOpKind::frame:
      return "frame " + RectText(op.rect) + " " + Hex(*op.ink);
    case CanvasOpKind::ellipse:
      return "ellipse " + RectText(op.rect) + Colours(op);
    case CanvasOpKind::line:
    case CanvasOpKind::polygon: {
      std::string out = op.kind == CanvasOpKind::line ? "line" : "polygon";
      for (Point p : op.points) out += " " + PointText(p);
      return out + Colours(op);
    }
    case CanvasOpKind::text:
      return "text " + RectText(op.rect) + TextDetails(op);
  }
  // Reached only for a kind value outside the enum's named members.
  return {};
}

std::vector<std::string> RecordingCanvas::DescribeAll() const {
  std::vector<std::string> out;
  for (size_t i = 0; i < ops_.size(); ++i) out.push_back(Describe(i));
  return out;
}

}  // namespace platform
