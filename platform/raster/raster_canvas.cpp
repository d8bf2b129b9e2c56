#include "platform/raster/raster_canvas.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/files.h"
#include "platform/utf16_text.h"

namespace platform {

namespace {

constexpr int32_t kMaxSide = 16384;
constexpr double kDotsPerInch = 96.0;
constexpr size_t kMaxMeasured = 65536;

// Sizes measured on this thread, by surface kind (an image's fonts are hinted, a PDF's are
// not), font and text; emptied when it grows past kMaxMeasured. Shared by the canvases of a
// thread, so that a page drawn after another measures its words once.
thread_local std::unordered_map<std::string, TextSize> measured_sizes;

// Cairo's writer callback: appends to the byte vector behind `closure`.
cairo_status_t AppendBytes(void *closure, const unsigned char *data, unsigned int length) {
  auto *bytes = static_cast<std::vector<uint8_t> *>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

void SetColour(cairo_t *cr, uint32_t colour) {
  cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                       ((colour >> 16) & 0xFF) / 255.0);
}

void AddRect(cairo_t *cr, const Rect &r) {
  cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
}

void SetError(std::string *error, const std::string &message) {
  if (error != nullptr) *error = message;
}

}  // namespace

struct RasterCanvas::Surface {
  cairo_surface_t *surface = nullptr;
  cairo_t *cr = nullptr;
  bool pdf = false;
  bool finished = false;
  std::string pdf_path;
  std::vector<uint8_t> pdf_bytes;
  // One layout reused for every text: making a layout makes a Pango context, which costs more
  // than laying out a word. `layout_font` and `layout_rtl` say what it is set up for.
  PangoLayout *layout = nullptr;
  std::optional<Font> layout_font;
  bool layout_rtl = false;

  ~Surface() {
    if (layout != nullptr) g_object_unref(layout);
    if (cr != nullptr) cairo_destroy(cr);
    if (surface != nullptr) cairo_surface_destroy(surface);
  }
  bool Usable() const {
    return surface != nullptr && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
           cr != nullptr && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  }
};

RasterCanvas::RasterCanvas(std::unique_ptr<Surface> surface, int32_t width, int32_t height)
    : surface_(std::move(surface)), width_(width), height_(height) {}

RasterCanvas::~RasterCanvas() = default;

std::unique_ptr<RasterCanvas> RasterCanvas::ForImage(int32_t width, int32_t height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return nullptr;
  auto surface = std::make_unique<Surface>();
  surface->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  surface->cr = cairo_create(surface->surface);
  if (!surface->Usable()) return nullptr;
  cairo_set_source_rgb(surface->cr, 1, 1, 1);
  cairo_paint(surface->cr);
  return std::unique_ptr<RasterCanvas>(new RasterCanvas(std::move(surface), width, height));
}

std::unique_ptr<RasterCanvas> RasterCanvas::ForPdf(const std::string &path, int32_t width,
                                                   int32_t height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return nullptr;
  auto surface = std::make_unique<Surface>();
  surface->pdf = true;
  surface->pdf_path = path;
  surface->surface =
      cairo_pdf_surface_create_for_stream(AppendBytes, &surface->pdf_bytes, width, height);
  surface->cr = cairo_create(surface->surface);
  if (!surface->Usable()) return nullptr;
  return std::unique_ptr<RasterCanvas>(new RasterCanvas(std::move(surface), width, height));
}

std::optional<uint32_t> RasterCanvas::PixelAt(int32_t x, int32_t y) {
  if (surface_->pdf || x < 0 || y < 0 || x >= width_ || y >= height_) return std::nullopt;
  cairo_surface_flush(surface_->surface);
  const unsigned char *data = cairo_image_surface_get_data(surface_->surface);
  const int stride = cairo_image_surface_get_stride(surface_->surface);
  const auto *row = reinterpret_cast<const uint32_t *>(data + static_cast<ptrdiff_t>(y) * stride);
  const uint32_t xrgb = row[x];
  return ((xrgb >> 16) & 0xFF) | (xrgb & 0xFF00) | ((xrgb & 0xFF) << 16);
}

RasterImage RasterCanvas::ReadImage() {
  if (surface_->pdf) return {};
  RasterImage image = RasterImage::Blank(width_, height_);
  cairo_surface_flush(surface_->surface);
  const unsigned char *data = cairo_image_surface_get_data(surface_->surface);
  const int stride = cairo_image_surface_get_stride(surface_->surface);
  for (int32_t y = 0; y < height_; ++y) {
    const auto *row = reinterpret_cast<const uint32_t *>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int32_t x = 0; x < width_; ++x) image.Set(x, y, row[x] | 0xFF000000u);
  }
  return image;
}

bool RasterCanvas::WritePng(const std::string &path, std::string *error) {
  if (surface_->pdf) {
    SetError(error, "a PDF canvas has no image to save");
    return false;
  }
  std::vector<uint8_t> bytes;
  if (cairo_surface_write_to_png_stream(surface_->surface, AppendBytes, &bytes) !=
      CAIRO_STATUS_SUCCESS) {
    SetError(error, "the image could not be encoded as PNG");
    return false;
  }
  return WriteFileAtomically(path, bytes, error);
}

bool RasterCanvas::NewPage() {
  if (!surface_->pdf || surface_->finished) return false;
  cairo_show_page(surface_->cr);
  return true;
}

bool RasterCanvas::Finish(std::string *error) {
  if (!surface_->pdf || surface_->finished) {
    SetError(error, surface_->pdf ? "the PDF was finished already" : "not a PDF canvas");
    return false;
  }
  surface_->finished = true;
  cairo_show_page(surface_->cr);
  cairo_surface_finish(surface_->surface);
  if (cairo_surface_status(surface_->surface) != CAIRO_STATUS_SUCCESS) {
    SetError(error, "the PDF could not be made");
    return false;
  }
  return WriteFileAtomically(surface_->pdf_path, surface_->pdf_bytes, error);
}

// ---- Painting ----

namespace {

// Saves the Cairo state and clips to the canvas clip; the destructor restores.
class ClippedScope {
 public:
  ClippedScope(cairo_t *cr, const std::optional<Rect> &clip) : cr_(cr) {
    // The path is not part of Cairo's saved state: start each operation on an empty one.
    cairo_new_path(cr_);
    cairo_save(cr_);
    if (clip) {
      AddRect(cr_, *clip);
      cairo_clip(cr_);
    }
  }
  ~ClippedScope() {
    cairo_restore(cr_);
    cairo_new_path(cr_);
  }
  ClippedScope(const ClippedScope &) = delete;
  ClippedScope &operator=(const ClippedScope &) = delete;

 private:
  cairo_t *cr_;
};

void FillAndStroke(cairo_t *cr, std::optional<uint32_t> fill, std::optional<uint32_t> outline,
                   int32_t pen_width) {
  if (fill) {
    SetColour(cr, *fill);
    cairo_fill_preserve(cr);
  }
  if (outline) {
    SetColour(cr, *outline);
    cairo_set_line_width(cr, std::max(1, pen_width));
    cairo_stroke_preserve(cr);
  }
  cairo_new_path(cr);
}

void SetLayoutFont(PangoLayout *layout, const Font &font) {
  PangoFontDescription *description = pango_font_description_new();
  pango_font_description_set_family(description, Utf16ToUtf8(font.name).c_str());
  pango_font_description_set_size(description, std::max(1, font.points) * PANGO_SCALE);
  pango_font_description_set_weight(
      description, (font.styles & fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(
      description, (font.styles & fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);

  PangoAttrList *attributes = pango_attr_list_new();
  if (font.styles & fsUnderline)
    pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (font.styles & fsStrikeOut)
    pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);
}

TextSize LogicalSize(PangoLayout *layout) {
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  return TextSize{logical.width, logical.height};
}

}  // namespace

// The surface's layout holding text in the font: no wrapping, automatic direction off, the
// base direction given. Owned by the surface.
PangoLayout *LayoutOf(RasterCanvas::Surface &surface, const Font &font, std::u16string_view text,
                      bool rtl) {
  if (surface.layout == nullptr) {
    surface.layout = pango_cairo_create_layout(surface.cr);
    pango_cairo_context_set_resolution(pango_layout_get_context(surface.layout), kDotsPerInch);
    pango_layout_set_auto_dir(surface.layout, FALSE);
    pango_layout_set_width(surface.layout, -1);
    surface.layout_rtl = !rtl;
  }
  if (surface.layout_rtl != rtl) {
    pango_context_set_base_dir(pango_layout_get_context(surface.layout),
                               rtl ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
    pango_layout_context_changed(surface.layout);
    surface.layout_rtl = rtl;
  }
  if (surface.layout_font != font) {
    SetLayoutFont(surface.layout, font);
    surface.layout_font = font;
  }
  const std::string utf8 = Utf16ToUtf8(text);
  pango_layout_set_text(surface.layout, utf8.data(), static_cast<int>(utf8.size()));
  return surface.layout;
}

void RasterCanvas::PaintFill(const Rect &r, uint32_t colour) {
  ClippedScope scope(surface_->cr, State().clip);
  AddRect(surface_->cr, r);
  FillAndStroke(surface_->cr, colour, std::nullopt, 1);
}

void RasterCanvas::PaintFrame(const Rect &r, uint32_t colour) {
  ClippedScope scope(surface_->cr, State().clip);
  cairo_rectangle(surface_->cr, r.left + 0.5, r.top + 0.5, r.Width() - 1, r.Height() - 1);
  FillAndStroke(surface_->cr, std::nullopt, colour, 1);
}

void RasterCanvas::PaintLine(Point from, Point to, uint32_t colour) {
  ClippedScope scope(surface_->cr, State().clip);
  cairo_move_to(surface_->cr, from.x + 0.5, from.y + 0.5);
  cairo_line_to(surface_->cr, to.x + 0.5, to.y + 0.5);
  FillAndStroke(surface_->cr, std::nullopt, colour, State().pen.width);
}

void RasterCanvas::PaintPolygon(std::span<const Point> points, std::optional<uint32_t> fill,
                                std::optional<uint32_t> outline) {
  ClippedScope scope(surface_->cr, State().clip);
  cairo_move_to(surface_->cr, points[0].x + 0.5, points[0].y + 0.5);
  for (size_t i = 1; i < points.size(); ++i)
    cairo_line_to(surface_->cr, points[i].x + 0.5, points[i].y + 0.5);
  cairo_close_path(surface_->cr);
  FillAndStroke(surface_->cr, fill, outline, State().pen.width);
}

void RasterCanvas::PaintEllipse(const Rect &r, std::optional<uint32_t> fill,
                                std::optional<uint32_t> outline) {
  ClippedScope scope(surface_->cr, State().clip);
  cairo_t *cr = surface_->cr;
  cairo_save(cr);
  cairo_translate(cr, r.left + r.Width() / 2.0, r.top + r.Height() / 2.0);
  cairo_scale(cr, r.Width() / 2.0, r.Height() / 2.0);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  FillAndStroke(cr, fill, outline, State().pen.width);
}

void RasterCanvas::PaintText(const TextPaint &paint) {
  cairo_t *cr = surface_->cr;
  ClippedScope scope(cr, State().clip);
  if (paint.opaque_rect) {
    AddRect(cr, *paint.opaque_rect);
    FillAndStroke(cr, paint.opaque_fill, std::nullopt, 1);
  }
  if (paint.clip) {
    AddRect(cr, *paint.clip);
    cairo_clip(cr);
  }
  if (paint.cell_fill) {
    AddRect(cr, paint.cell);
    FillAndStroke(cr, paint.cell_fill, std::nullopt, 1);
  }
  if (!paint.ink) return;
  PangoLayout *layout = LayoutOf(*surface_, State().font, paint.text, paint.rtl);
  pango_cairo_update_layout(cr, layout);
  SetColour(cr, *paint.ink);
  cairo_move_to(cr, paint.cell.left, paint.cell.top);
  pango_cairo_show_layout(cr, layout);
}

TextSize RasterCanvas::MeasureText(std::u16string_view text) {
  const Font &font = State().font;
  std::string key = surface_->pdf ? "pdf" : "image";
  key += '\0';
  key += Utf16ToUtf8(font.name);
  key += '\0';
  key += std::to_string(font.points) + ',' + std::to_string(font.styles);
  key += '\0';
  key += Utf16ToUtf8(text);
  if (const auto found = measured_sizes.find(key); found != measured_sizes.end())
    return found->second;
  TextSize size = LogicalSize(LayoutOf(*surface_, font, text, false));
  if (text.empty()) size.cx = 0;
  if (measured_sizes.size() >= kMaxMeasured) measured_sizes.clear();
  measured_sizes.emplace(std::move(key), size);
  return size;
}

void RasterCanvas::CopyFrom(RasterCanvas &source, const Rect &from, Point to) {
  if (surface_->pdf || source.surface_->pdf) return;
  // Only the part of `from` that lies on the source is copied; the destination moves with it.
  const Rect inside = Intersection(from, Rect{0, 0, source.width_, source.height_});
  if (inside.Empty()) return;
  const int32_t x = to.x + (inside.left - from.left);
  const int32_t y = to.y + (inside.top - from.top);
  // A copy of the source first, so that a canvas can copy onto itself.
  cairo_surface_t *copy =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, inside.Width(), inside.Height());
  cairo_t *copy_cr = cairo_create(copy);
  cairo_set_source_surface(copy_cr, source.surface_->surface, -inside.left, -inside.top);
  cairo_set_operator(copy_cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(copy_cr);
  cairo_destroy(copy_cr);

  ClippedScope scope(surface_->cr, State().clip);
  cairo_set_source_surface(surface_->cr, copy, x, y);
  cairo_set_operator(surface_->cr, CAIRO_OPERATOR_SOURCE);
  cairo_rectangle(surface_->cr, x, y, inside.Width(), inside.Height());
  cairo_fill(surface_->cr);
  cairo_surface_destroy(copy);
}

}  // namespace platform
