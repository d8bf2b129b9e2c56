/*
 * Implements the shared part of Canvas over the backend's Paint* and MeasureText hooks. Each
 * drawing call resolves the current state's colours into optional 0x00BBGGRR values and calls the
 * backend only when something would be painted. Save and Restore keep a stack of whole CanvasState
 * copies. DrawTextInRect lays out text in a box through a chain of helpers: split into paragraphs,
 * wrap them, shorten each line with an ellipsis, then place each line and paint it with TextOut.
 */
#include "platform/canvas.h"

#include <algorithm>

#include "platform/system_colours.h"
#include "platform/utf16_text.h"

namespace platform {

Rect Intersection(const Rect &a, const Rect &b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // Disjoint rectangles collapse to a zero-size rectangle at the larger left and top: {0,0,10,10}
  // and {20,20,30,30} give {20,20,10,10}, which is empty, so the result is {20,20,20,20}.
  if (r.Empty()) return Rect{r.left, r.top, r.left, r.top};
  return r;
}

void Canvas::Restore() {
  if (saved_.empty()) return;
  state_ = std::move(saved_.back());
  saved_.pop_back();
}

void Canvas::IntersectClip(const Rect &r) {
  // With no clip yet, the whole surface is the clip, so r itself becomes the clip.
  state_.clip = state_.clip ? Intersection(*state_.clip, r) : r;
}

std::optional<uint32_t> Canvas::BrushPaint() const {
  // A clear brush gives no fill, whatever its colour; otherwise PaintedColour resolves the colour,
  // which may still yield nothing.
  if (state_.brush.clear) return std::nullopt;
  return PaintedColour(state_.brush.colour);
}

void Canvas::FillRect(const Rect &r) {
  if (const auto colour = BrushPaint(); colour && !r.Empty()) PaintFill(r, *colour);
}

void Canvas::FrameRect(const Rect &r) {
  // Unlike FillRect, this ignores the brush's clear flag and uses its colour directly.
  if (const auto colour = PaintedColour(state_.brush.colour); colour && !r.Empty())
    PaintFrame(r, *colour);
}

void Canvas::Line(Point from, Point to) {
  if (const auto colour = PaintedColour(state_.pen.colour)) PaintLine(from, to, *colour);
}

void Canvas::Polygon(std::span<const Point> points) {
  const auto fill = BrushPaint();
  const auto outline = PaintedColour(state_.pen.colour);
  if (points.size() >= 2 && (fill || outline)) PaintPolygon(points, fill, outline);
}

void Canvas::Ellipse(const Rect &r) {
  const auto fill = BrushPaint();
  const auto outline = PaintedColour(state_.pen.colour);
  if (!r.Empty() && (fill || outline)) PaintEllipse(r, fill, outline);
}

void Canvas::TextOut(int32_t x, int32_t y, std::u16string_view text, const Rect &r,
                     TextOutOptions options) {
  const TextSize size = MeasureText(text);
  int32_t left = x;
  // Alignment moves the cell's left edge: a 41-pixel text centred at x 100 starts at 100 - 20 =
  // 80, since the halving truncates.
  if (state_.align == TextAlign::right) left = x - size.cx;
  if (state_.align == TextAlign::centre) left = x - size.cx / 2;
  TextPaint paint;
  paint.cell = Rect{left, y, left + size.cx, y + size.cy};
  paint.text = text;
  // An empty text gets no ink and no cell fill, so only an opaque rectangle can make it paint
  // anything.
  paint.ink = text.empty() ? std::nullopt : PaintedColour(state_.font.colour);
  if (state_.background == BackgroundMode::opaque && !text.empty()) paint.cell_fill = BrushPaint();
  if (options.opaque) {
    paint.opaque_fill = BrushPaint();
    if (paint.opaque_fill) paint.opaque_rect = r;
  }
  if (options.clipped) paint.clip = r;
  paint.rtl = options.rtl;
  // When nothing has a colour, the backend is not called at all.
  if (paint.ink || paint.cell_fill || paint.opaque_fill) PaintText(paint);
}

TextSize Canvas::TextExtent(std::u16string_view text) {
  return MeasureText(text);
}

bool Canvas::PrefixExtents(std::u16string_view text, std::span<int32_t> widths, TextSize &size) {
  // widths must have a slot for every UTF-16 unit of text.
  if (widths.size() < text.size()) return false;
  int32_t done = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t units = CodePointAt(text, i).units;
    // The first unit of a pair has no extent of its own: it keeps the width before it.
    if (units == 2) widths[i] = done;
    // Each width is measured on the whole prefix rather than summed per character, so any kerning
    // or shaping across characters is included.
    done = MeasureText(text.substr(0, i + units)).cx;
    widths[i + units - 1] = done;
    i += units;
  }
  size = MeasureText(text);
  return true;
}

// ---- Text in a box ----

namespace {

constexpr std::u16string_view kEllipsis = u"\u2026";

bool IsLineBreak(char16_t c) {
  return c == u'\r' || c == u'\n';
}

// The paragraphs of text split at CR LF, CR or LF; for a single line, one paragraph in which
// each line break has become a space.
std::vector<std::u16string> Paragraphs(std::u16string_view text, bool single_line) {
  // Starts with one empty paragraph, so an empty text yields one empty paragraph and a trailing
  // break adds a final empty one.
  std::vector<std::u16string> out(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsLineBreak(text[i])) {
      out.back() += text[i];
      continue;
    }
    // CR LF is one break: "a\r\nb" gives "a" and "b", or "a b" for a single line.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    if (single_line)
      out.back() += u' ';
    else
      out.emplace_back();
  }
  return out;
}

// Breaks one paragraph at spaces into lines no wider than max_width, where a single word may
// still be wider; the spaces at a break are dropped.
std::vector<std::u16string> WrappedLines(Canvas &canvas, const std::u16string &paragraph,
                                         int32_t max_width) {
  std::vector<std::u16string> lines;
  std::u16string line;
  size_t i = 0;
  while (i < paragraph.size()) {
    const size_t word_start = paragraph.find_first_not_of(u' ', i);
    // Trailing spaces give an empty word at the end of the paragraph.
    const size_t start = word_start == std::u16string::npos ? paragraph.size() : word_start;
    size_t end = paragraph.find(u' ', start);
    if (end == std::u16string::npos) end = paragraph.size();
    const std::u16string_view spaces(paragraph.data() + i, start - i);
    const std::u16string_view word(paragraph.data() + start, end - start);
    std::u16string candidate = line;
    candidate.append(spaces).append(word);
    // An empty line always takes the next word, so a word wider than max_width gets a line of its
    // own instead of looping. Example: "ab cd" where only "ab" fits: "ab" starts the line, "ab cd"
    // is too wide, so "ab" is pushed and "cd" starts the next line without the space.
    if (line.empty() || word.empty() || canvas.TextWidth(candidate) <= max_width) {
      line = std::move(candidate);
    } else {
      lines.push_back(std::move(line));
      line = std::u16string(word);
    }
    i = end;
  }
  lines.push_back(std::move(line));
  return lines;
}

// The longest start of text (cut between characters) whose width plus `reserve` fits in
// max_width; the widths of the prefixes come from the canvas.
std::u16string_view FittingStart(Canvas &canvas, std::u16string_view text, int32_t reserve,
                                 int32_t max_width) {
  std::vector<int32_t> widths(text.size());
  TextSize size;
  canvas.PrefixExtents(text, widths, size);
  size_t n = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t units = CodePointAt(text, i).units;
    // The width at a code point's last unit is the width of the prefix ending with it, so the cut
    // never splits a surrogate pair; the result may be empty.
    if (widths[i + units - 1] + reserve > max_width) break;
    i += units;
    n = i;
  }
  return text.substr(0, n);
}

std::u16string EndEllipsis(Canvas &canvas, std::u16string_view line, int32_t max_width) {
  if (canvas.TextWidth(line) <= max_width) return std::u16string(line);
  // The ellipsis width is reserved so that the kept start plus "…" fits in max_width.
  std::u16string out(FittingStart(canvas, line, canvas.TextWidth(kEllipsis), max_width));
  return out.append(kEllipsis);
}

// Keeps the last part of a path (from its last "\" or "/") and shortens the folders before it.
std::u16string PathEllipsis(Canvas &canvas, std::u16string_view line, int32_t max_width) {
  if (canvas.TextWidth(line) <= max_width) return std::u16string(line);
  const size_t cut = line.find_last_of(u"\\/");
  // With no separator, or only a leading one, there is no folder part to shorten.
  if (cut == std::u16string_view::npos || cut == 0) return EndEllipsis(canvas, line, max_width);
  std::u16string tail(kEllipsis);
  // The tail keeps its separator: for "a\b\file.txt" it is "…\file.txt".
  tail.append(line.substr(cut));
  const int32_t tail_width = canvas.TextWidth(tail);
  // When even the ellipsis and tail are too wide, the folders are dropped entirely and the tail
  // itself is cut at its end in the width left after the leading "…".
  if (tail_width > max_width)
    return std::u16string(kEllipsis) +
           EndEllipsis(canvas, line.substr(cut), max_width - canvas.TextWidth(kEllipsis));
  std::u16string out(FittingStart(canvas, line.substr(0, cut), tail_width, max_width));
  return out + tail;
}

std::vector<std::u16string> LaidOutLines(Canvas &canvas, std::u16string_view text,
                                         const DrawTextOptions &options, int32_t max_width) {
  std::vector<std::u16string> lines;
  for (const std::u16string &paragraph : Paragraphs(text, options.single_line)) {
    // Wrapping applies only to multi-line text; each line is then shortened after wrapping, and
    // path_ellipsis takes priority over end_ellipsis.
    if (options.word_break && !options.single_line) {
      for (std::u16string &line : WrappedLines(canvas, paragraph, max_width))
        lines.push_back(std::move(line));
    } else {
      lines.push_back(paragraph);
    }
  }
  for (std::u16string &line : lines) {
    if (options.path_ellipsis)
      line = PathEllipsis(canvas, line, max_width);
    else if (options.end_ellipsis)
      line = EndEllipsis(canvas, line, max_width);
  }
  return lines;
}

int32_t LineLeft(const Rect &r, int32_t width, TextAlign align) {
  // Centring halves the spare width with truncation; a line wider than the box gets a left edge
  // before r.left.
  if (align == TextAlign::centre) return r.left + (r.Width() - width) / 2;
  if (align == TextAlign::right) return r.right - width;
  return r.left;
}

}  // namespace

std::u16string ShortenPath(Canvas &canvas, std::u16string_view line, int32_t max_width) {
  return PathEllipsis(canvas, line, max_width);
}

int32_t Canvas::DrawTextInRect(std::u16string_view text, Rect &r, const DrawTextOptions &options) {
  if (text.empty()) {
    if (options.measure_only) r = Rect{r.left, r.top, r.left, r.top};
    return 0;
  }
  const std::vector<std::u16string> lines = LaidOutLines(*this, text, options, r.Width());
  // One fixed sample's height serves as the line height for every line.
  const int32_t line_height = TextHeight(u"Yy");
  const int32_t height = line_height * static_cast<int32_t>(lines.size());
  if (options.measure_only) {
    int32_t widest = 0;
    for (const std::u16string &line : lines) widest = std::max(widest, TextWidth(line));
    r.right = r.left + widest;
    r.bottom = r.top + height;
    return height;
  }
  int32_t y = r.top;
  if (options.single_line && options.vcentre) y = r.top + (r.Height() - line_height) / 2;
  // Applied after vcentre, so bottom wins when both are set.
  if (options.single_line && options.bottom) y = r.bottom - line_height;
  Save();
  // LineLeft already returns each line's left edge, so TextOut must treat x as a left edge;
  // Restore then brings back the caller's alignment.
  state_.align = TextAlign::left;
  for (const std::u16string &line : lines) {
    const int32_t x = LineLeft(r, TextWidth(line), options.align);
    // Clipped to the box unless no_clip is set; never opaque, so only the background mode can fill
    // behind the text.
    TextOut(x, y, line, r, TextOutOptions{!options.no_clip, false, options.rtl});
    y += line_height;
  }
  Restore();
  return height;
}

}  // namespace platform
