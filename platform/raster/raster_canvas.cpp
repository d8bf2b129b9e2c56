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
#include "platform/raster/png_encoder.h"
#include "platform/utf16_text.h"

namespace platform {

namespace {

constexpr int32_t kMaxSide = 16384;
constexpr double kDotsPerInch = 96.0;
constexpr size_t kMaxMeasured = 65536;

// Sizes measured on this thread, by surface kind (an image's fonts are hinted, a PDF's are
// not), font and text; emptied when it grows past kMaxMeasured. Shared by the canvases of a
// thread, so that a page drawn after another measures its words once.
thread_local std::unordered_map<std::u16string, TextSize> measured_sizes;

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
  // Glyphs of texts painted one after another in one font, colour and clip, waiting to be shown
  // by one cairo_show_glyphs: each show costs far more than a word's glyphs, and painting code
  // paints a line word by word. Shown before anything else is painted or the pixels are read.
  struct GlyphRun {
    cairo_scaled_font_t *font = nullptr;  // referenced while glyphs wait
    uint32_t colour = 0;
    std::optional<Rect> clip;       // the canvas clip
    std::optional<Rect> text_clip;  // the texts' own clip
    std::vector<cairo_glyph_t> glyphs;
  } waiting;

  ~Surface() {
    if (waiting.font != nullptr) cairo_scaled_font_destroy(waiting.font);
    if (cr != nullptr) cairo_destroy(cr);
    if (surface != nullptr) cairo_surface_destroy(surface);
  }
  bool Usable() const {
    return surface != nullptr && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
           cr != nullptr && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  }
  // Shows the waiting glyphs, if any, and forgets them.
  void ShowWaitingGlyphs();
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
  surface_->ShowWaitingGlyphs();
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
  surface_->ShowWaitingGlyphs();
  cairo_surface_flush(surface_->surface);
  const unsigned char *data = cairo_image_surface_get_data(surface_->surface);
  const int stride = cairo_image_surface_get_stride(surface_->surface);
  for (int32_t y = 0; y < height_; ++y) {
    const auto *row = reinterpret_cast<const uint32_t *>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int32_t x = 0; x < width_; ++x) image.Set(x, y, row[x] | 0xFF000000u);
  }
  return image;
}

bool RasterCanvas::EncodePng(std::vector<uint8_t> &bytes, std::string *error) {
  bytes.clear();
  if (surface_->pdf) {
    SetError(error, "a PDF canvas has no image to save");
    return false;
  }
  surface_->ShowWaitingGlyphs();
  cairo_surface_flush(surface_->surface);
  if (!platform::EncodePng(cairo_image_surface_get_data(surface_->surface), width_, height_,
                           static_cast<size_t>(cairo_image_surface_get_stride(surface_->surface)),
                           bytes)) {
    SetError(error, "the image could not be encoded as PNG");
    return false;
  }
  return true;
}

bool RasterCanvas::WritePng(const std::string &path, std::string *error) {
  std::vector<uint8_t> bytes;
  return EncodePng(bytes, error) && WriteFileAtomically(path, bytes, error);
}

bool RasterCanvas::NewPage() {
  if (!surface_->pdf || surface_->finished) return false;
  surface_->ShowWaitingGlyphs();
  cairo_show_page(surface_->cr);
  return true;
}

bool RasterCanvas::Finish(std::string *error) {
  if (!surface_->pdf || surface_->finished) {
    SetError(error, surface_->pdf ? "the PDF was finished already" : "not a PDF canvas");
    return false;
  }
  surface_->finished = true;
  surface_->ShowWaitingGlyphs();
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

// A key for text in the font on a surface of one kind, laid out in one direction. Kept in
// UTF-16, as the text comes, since converting every key would cost more than finding it.
std::u16string TextKey(bool pdf, const Font &font, std::u16string_view text, bool rtl) {
  std::u16string key;
  key.reserve(font.name.size() + text.size() + 6);
  key += pdf ? u'p' : u'i';
  key += rtl ? u'r' : u'l';
  key += static_cast<char16_t>(static_cast<uint32_t>(font.points) >> 16);
  key += static_cast<char16_t>(static_cast<uint32_t>(font.points) & 0xFFFF);
  key += static_cast<char16_t>(font.styles);
  key += font.name;
  key += u'\0';
  key += text;
  return key;
}

// The texts laid out on this thread, by surface kind, direction, font and text, so that a word
// is shaped once however often it is measured and painted. Layouts of one surface kind and
// direction share one Pango context, since making a context costs more than laying out a word;
// each use first brings the context up to date with the surface's font options (an image's
// fonts are hinted, a PDF's are not), and a layout whose context changed lays itself out
// again. Emptied when it grows past kMaxLayouts.
class LayoutCache {
 public:
  LayoutCache() = default;
  LayoutCache(const LayoutCache &) = delete;
  LayoutCache &operator=(const LayoutCache &) = delete;
  ~LayoutCache() {
    Clear();
    for (auto &kind : contexts_)
      for (Context &context : kind) {
        if (context.context != nullptr) g_object_unref(context.context);
        if (context.options != nullptr) cairo_font_options_destroy(context.options);
      }
  }

  // A layout of text in the font with no wrapping, automatic direction off and the base
  // direction given; owned by the cache and valid until the next call.
  PangoLayout *Get(cairo_t *cr, bool pdf, const Font &font, std::u16string_view text, bool rtl) {
    PangoContext *context = ContextFor(cr, pdf, rtl);
    std::u16string key = TextKey(pdf, font, text, rtl);
    if (const auto found = layouts_.find(key); found != layouts_.end()) return found->second;
    if (layouts_.size() >= kMaxLayouts) Clear();
    PangoLayout *layout = pango_layout_new(context);
    pango_layout_set_auto_dir(layout, FALSE);
    pango_layout_set_width(layout, -1);
    SetLayoutFont(layout, font);
    const std::string utf8 = Utf16ToUtf8(text);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    layouts_.emplace(std::move(key), layout);
    return layout;
  }

 private:
  static constexpr size_t kMaxLayouts = 4096;

  // A context of the kind and direction, up to date with cr. Updating a context marks every
  // layout of it for laying out again, even when nothing changed, so it is updated only when
  // cr's font options or transformation differ from those it was last updated with.
  PangoContext *ContextFor(cairo_t *cr, bool pdf, bool rtl) {
    Context &context = contexts_[pdf ? 1 : 0][rtl ? 1 : 0];
    if (context.context == nullptr) {
      context.context = pango_font_map_create_context(pango_cairo_font_map_get_default());
      pango_cairo_context_set_resolution(context.context, kDotsPerInch);
      pango_context_set_base_dir(context.context, rtl ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
      context.options = cairo_font_options_create();
    }
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(cr), options);
    cairo_font_options_t *own = cairo_font_options_create();
    cairo_get_font_options(cr, own);
    cairo_font_options_merge(options, own);
    cairo_font_options_destroy(own);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    const bool same = context.updated && cairo_font_options_equal(options, context.options) &&
                      SameMatrix(matrix, context.matrix);
    if (!same) {
      pango_cairo_update_context(cr, context.context);
      cairo_font_options_destroy(context.options);
      context.options = options;
      context.matrix = matrix;
      context.updated = true;
    } else {
      cairo_font_options_destroy(options);
    }
    return context.context;
  }

  static bool SameMatrix(const cairo_matrix_t &a, const cairo_matrix_t &b) {
    return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy;
  }

  void Clear() {
    for (auto &[key, layout] : layouts_) g_object_unref(layout);
    layouts_.clear();
  }

  // A shared context and what it was last updated with.
  struct Context {
    PangoContext *context = nullptr;
    cairo_font_options_t *options = nullptr;
    cairo_matrix_t matrix{};
    bool updated = false;
  };

  Context contexts_[2][2];
  std::unordered_map<std::u16string, PangoLayout *> layouts_;
};

thread_local LayoutCache layout_cache;

TextSize LogicalSize(PangoLayout *layout) {
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  return TextSize{logical.width, logical.height};
}

}  // namespace

void RasterCanvas::PaintFill(const Rect &r, uint32_t colour) {
  surface_->ShowWaitingGlyphs();
  ClippedScope scope(surface_->cr, State().clip);
  AddRect(surface_->cr, r);
  FillAndStroke(surface_->cr, colour, std::nullopt, 1);
}

void RasterCanvas::PaintFrame(const Rect &r, uint32_t colour) {
  surface_->ShowWaitingGlyphs();
  ClippedScope scope(surface_->cr, State().clip);
  cairo_rectangle(surface_->cr, r.left + 0.5, r.top + 0.5, r.Width() - 1, r.Height() - 1);
  FillAndStroke(surface_->cr, std::nullopt, colour, 1);
}

void RasterCanvas::PaintLine(Point from, Point to, uint32_t colour) {
  surface_->ShowWaitingGlyphs();
  ClippedScope scope(surface_->cr, State().clip);
  cairo_move_to(surface_->cr, from.x + 0.5, from.y + 0.5);
  cairo_line_to(surface_->cr, to.x + 0.5, to.y + 0.5);
  FillAndStroke(surface_->cr, std::nullopt, colour, State().pen.width);
}

void RasterCanvas::PaintPolygon(std::span<const Point> points, std::optional<uint32_t> fill,
                                std::optional<uint32_t> outline) {
  surface_->ShowWaitingGlyphs();
  ClippedScope scope(surface_->cr, State().clip);
  cairo_move_to(surface_->cr, points[0].x + 0.5, points[0].y + 0.5);
  for (size_t i = 1; i < points.size(); ++i)
    cairo_line_to(surface_->cr, points[i].x + 0.5, points[i].y + 0.5);
  cairo_close_path(surface_->cr);
  FillAndStroke(surface_->cr, fill, outline, State().pen.width);
}

void RasterCanvas::PaintEllipse(const Rect &r, std::optional<uint32_t> fill,
                                std::optional<uint32_t> outline) {
  surface_->ShowWaitingGlyphs();
  ClippedScope scope(surface_->cr, State().clip);
  cairo_t *cr = surface_->cr;
  cairo_save(cr);
  cairo_translate(cr, r.left + r.Width() / 2.0, r.top + r.Height() / 2.0);
  cairo_scale(cr, r.Width() / 2.0, r.Height() / 2.0);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  FillAndStroke(cr, fill, outline, State().pen.width);
}

void RasterCanvas::Surface::ShowWaitingGlyphs() {
  if (waiting.glyphs.empty()) return;
  {
    ClippedScope scope(cr, waiting.clip);
    if (waiting.text_clip) {
      AddRect(cr, *waiting.text_clip);
      cairo_clip(cr);
    }
    cairo_set_scaled_font(cr, waiting.font);
    SetColour(cr, waiting.colour);
    cairo_show_glyphs(cr, waiting.glyphs.data(), static_cast<int>(waiting.glyphs.size()));
  }
  waiting.glyphs.clear();
  cairo_scaled_font_destroy(waiting.font);
  waiting.font = nullptr;
}

namespace {

// The glyphs of a one-line layout whose top left corner is at (x, y), each with the Cairo font
// it is shown in, placed as Pango's Cairo renderer places them; nothing when the layout holds
// more than one line or a glyph the renderer would draw as a box (a character no font has).
struct PlacedGlyph {
  cairo_scaled_font_t *font;
  cairo_glyph_t glyph;
};
std::optional<std::vector<PlacedGlyph>> PlacedGlyphs(PangoLayout *layout, double x, double y) {
  if (pango_layout_get_line_count(layout) != 1) return std::nullopt;
  PangoLayoutIter *iter = pango_layout_get_iter(layout);
  PangoRectangle logical;
  pango_layout_iter_get_line_extents(iter, nullptr, &logical);
  const int baseline = pango_layout_iter_get_baseline(iter);
  pango_layout_iter_free(iter);
  std::vector<PlacedGlyph> placed;
  int run_x = logical.x;
  for (GSList *runs = pango_layout_get_line_readonly(layout, 0)->runs; runs != nullptr;
       runs = runs->next) {
    const auto *run = static_cast<const PangoGlyphItem *>(runs->data);
    cairo_scaled_font_t *font =
        pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font));
    if (font == nullptr) return std::nullopt;
    const double base_x = x + static_cast<double>(run_x) / PANGO_SCALE;
    const double base_y = y + static_cast<double>(baseline) / PANGO_SCALE;
    int at = 0;
    for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
      const PangoGlyphInfo &info = run->glyphs->glyphs[i];
      if (info.glyph != PANGO_GLYPH_EMPTY) {
        if (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) return std::nullopt;
        const double glyph_x =
            base_x + static_cast<double>(at + info.geometry.x_offset) / PANGO_SCALE;
        const double glyph_y =
            info.geometry.y_offset == 0
                ? base_y
                : base_y + static_cast<double>(info.geometry.y_offset) / PANGO_SCALE;
        placed.push_back({font, {info.glyph, glyph_x, glyph_y}});
      }
      at += info.geometry.width;
    }
    run_x += at;
  }
  return placed;
}

}  // namespace

// Adds the glyphs of a text with no fills to the waiting ones (shown first when their font,
// colour or clip differ); false, adding nothing, when the text must be painted by Pango itself.
bool RasterCanvas::QueueGlyphs(const TextPaint &paint) {
  if (surface_->pdf) return false;  // Pango gives a PDF's text its characters, to be found
  PangoLayout *layout = layout_cache.Get(surface_->cr, false, State().font, paint.text, paint.rtl);
  const auto placed = PlacedGlyphs(layout, paint.cell.left, paint.cell.top);
  if (!placed) return false;
  Surface::GlyphRun &waiting = surface_->waiting;
  for (const PlacedGlyph &glyph : *placed) {
    if (waiting.font != glyph.font || waiting.colour != *paint.ink ||
        waiting.clip != State().clip || waiting.text_clip != paint.clip) {
      surface_->ShowWaitingGlyphs();
      if (waiting.font != nullptr) cairo_scaled_font_destroy(waiting.font);
      waiting.font = cairo_scaled_font_reference(glyph.font);
      waiting.colour = *paint.ink;
      waiting.clip = State().clip;
      waiting.text_clip = paint.clip;
    }
    waiting.glyphs.push_back(glyph.glyph);
  }
  return true;
}

void RasterCanvas::PaintText(const TextPaint &paint) {
  // Spaces leave no ink unless a line is drawn through or under them; painting code paints a
  // space between every two words, so those are not laid out at all.
  const bool lined = (State().font.styles & (fsUnderline | fsStrikeOut)) != 0;
  const bool inked =
      paint.ink && (lined || paint.text.find_first_not_of(u' ') != std::u16string_view::npos);
  if (!paint.opaque_rect && !paint.cell_fill) {
    if (!inked || (!lined && QueueGlyphs(paint))) return;
  }
  surface_->ShowWaitingGlyphs();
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
  if (!inked) return;
  PangoLayout *layout = layout_cache.Get(cr, surface_->pdf, State().font, paint.text, paint.rtl);
  SetColour(cr, *paint.ink);
  cairo_move_to(cr, paint.cell.left, paint.cell.top);
  pango_cairo_show_layout(cr, layout);
}

TextSize RasterCanvas::MeasureText(std::u16string_view text) {
  const Font &font = State().font;
  std::u16string key = TextKey(surface_->pdf, font, text, false);
  if (const auto found = measured_sizes.find(key); found != measured_sizes.end())
    return found->second;
  TextSize size = LogicalSize(layout_cache.Get(surface_->cr, surface_->pdf, font, text, false));
  if (text.empty()) size.cx = 0;
  if (measured_sizes.size() >= kMaxMeasured) measured_sizes.clear();
  measured_sizes.emplace(std::move(key), size);
  return size;
}

int32_t RasterCanvas::UnknownGlyphs(std::u16string_view text) {
  return pango_layout_get_unknown_glyphs_count(
      layout_cache.Get(surface_->cr, surface_->pdf, State().font, text, false));
}

void RasterCanvas::CopyFrom(RasterCanvas &source, const Rect &from, Point to) {
  if (surface_->pdf || source.surface_->pdf) return;
  source.surface_->ShowWaitingGlyphs();
  surface_->ShowWaitingGlyphs();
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
