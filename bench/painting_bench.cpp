// The text drawer's speed, each figure beside a baseline measured in the same run:
//   layout  DrawConcText measuring 100,000 concordance lines of the Brown corpus (60 characters
//           each side of "the") on the recording canvas, against a loop that splits the same
//           lines at spaces; lines a second and the ratio;
//   page    a 40-line PNG page of those lines in DejaVu Sans 11 pt drawn by DrawConcText on the
//           raster canvas, against Pango drawing each line as one layout on a Cairo image of
//           the same size; milliseconds and ratio, without and with encoding the PNG (by the
//           same encoder on both sides), and the encoder beside Cairo's PNG writer.
// Prints the best time of --runs runs (wall time).
//
// Usage: painting_bench [--runs N] [--lines N] [--only layout|page]
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "bench/best_timing.h"
#include "platform/raster/png_encoder.h"
#include "platform/raster/raster_canvas.h"
#include "platform/recording_canvas.h"
#include "platform/utf16_text.h"
#include "platform/zip_archive.h"
#include "runtime1/painting/text_drawer.h"

namespace {

struct ConcLine {
  std::u16string text;
  int32_t midpoint = 0;
};

// The words of the tagged Brown texts (tags dropped), joined by single spaces.
std::u16string BrownText(size_t texts) {
  platform::ZipArchive zip;
  if (!zip.Open(std::string(QV7_SHARED_DATA_DIR) + "/brown.zip")) return {};
  std::string words;
  size_t taken = 0;
  for (const auto &entry : zip.Entries()) {
    if (entry.is_folder || entry.name.find("/c") == std::string::npos || taken++ >= texts) continue;
    const auto data = zip.ExtractToString(entry.index);
    if (!data) continue;
    size_t i = 0;
    while (i < data->size()) {
      while (i < data->size() && std::isspace(static_cast<unsigned char>((*data)[i]))) ++i;
      const size_t start = i;
      while (i < data->size() && !std::isspace(static_cast<unsigned char>((*data)[i]))) ++i;
      const std::string token = data->substr(start, i - start);
      const size_t slash = token.rfind('/');
      if (slash != std::string::npos && slash > 0) words += token.substr(0, slash) + ' ';
    }
  }
  return platform::Utf8ToUtf16(words);
}

std::vector<ConcLine> LinesOfThe(const std::u16string &text, size_t wanted) {
  std::vector<ConcLine> lines;
  while (lines.size() < wanted) {
    const size_t before = lines.size();
    for (size_t at = text.find(u" the "); at != std::u16string::npos && lines.size() < wanted;
         at = text.find(u" the ", at + 1)) {
      const size_t hit = at + 1;
      if (hit < 60 || hit + 63 > text.size()) continue;
      lines.push_back({text.substr(hit - 60, 123), 61});
    }
    if (lines.size() == before) break;
  }
  return lines;
}

size_t sink = 0;

void Layout(const std::vector<ConcLine> &lines, int runs) {
  platform::RecordingCanvas canvas;
  TMyTextDrawer drawer;
  drawer.SetJustMeasuring(true);
  const double drawer_s = bench::BestWallSeconds(runs, [&] {
    for (const ConcLine &line : lines)
      sink += drawer
                  .DrawConcText(line.text, line.midpoint, 3, canvas, 0x0409, nullptr,
                                {0, 0, 1400, 20}, false, true, pra_screen)
                  .bottom;
  });
  const double split_s = bench::BestWallSeconds(runs, [&] {
    std::vector<std::u16string_view> words;
    for (const ConcLine &line : lines) {
      words.clear();
      const std::u16string_view text = line.text;
      for (size_t i = 0; i < text.size();) {
        const size_t end = std::min(text.find(u' ', i), text.size());
        words.push_back(text.substr(i, end - i));
        i = end + 1;
      }
      sink += words.size();
    }
  });
  const double n = static_cast<double>(lines.size());
  std::printf(
      "layout: %zu lines; DrawConcText measuring %.0f lines/s, splitting at spaces %.0f "
      "lines/s; ratio %.1f\n",
      lines.size(), n / drawer_s, n / split_s, drawer_s / split_s);
}

// A white image of the page's size with a Pango layout for DejaVu Sans 11 pt at 96 pixels to
// the inch, drawing each line as one layout: the baseline of the page figure.
class PangoPage {
 public:
  PangoPage(int32_t width, int32_t height)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
        cr_(cairo_create(surface_)),
        layout_(pango_cairo_create_layout(cr_)) {
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    pango_cairo_context_set_resolution(pango_layout_get_context(layout_), 96);
    pango_layout_set_auto_dir(layout_, FALSE);
    PangoFontDescription *font = pango_font_description_from_string("DejaVu Sans 11");
    pango_layout_set_font_description(layout_, font);
    pango_font_description_free(font);
  }
  ~PangoPage() {
    g_object_unref(layout_);
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  PangoPage(const PangoPage &) = delete;
  PangoPage &operator=(const PangoPage &) = delete;

  void Line(int32_t x, int32_t y, const std::u16string &text) {
    const std::string utf8 = platform::Utf16ToUtf8(text);
    pango_layout_set_text(layout_, utf8.data(), static_cast<int>(utf8.size()));
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, layout_);
  }
  // The image encoded as PNG by the raster canvas's encoder, or by Cairo's PNG writer.
  size_t PngBytes(bool cairo_writer) {
    std::vector<uint8_t> bytes;
    if (cairo_writer) {
      cairo_surface_write_to_png_stream(surface_, AppendBytes, &bytes);
    } else {
      cairo_surface_flush(surface_);
      platform::EncodePng(cairo_image_surface_get_data(surface_),
                          cairo_image_surface_get_width(surface_),
                          cairo_image_surface_get_height(surface_),
                          static_cast<size_t>(cairo_image_surface_get_stride(surface_)), bytes);
    }
    return bytes.size();
  }

 private:
  static cairo_status_t AppendBytes(void *closure, const unsigned char *data, unsigned int length) {
    auto *bytes = static_cast<std::vector<uint8_t> *>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
  }

  cairo_surface_t *surface_;
  cairo_t *cr_;
  PangoLayout *layout_;
};

// Each run draws the next 40 lines, as scrolling through a concordance does, so a page's words
// are partly new to the canvas's caches; both sides draw the same lines. The PNG is encoded in
// memory, not written, so that the disk does not blur the figures.
void Page(const std::vector<ConcLine> &lines, int runs) {
  constexpr size_t kLines = 40;
  constexpr int32_t kWidth = 1100;
  constexpr int32_t kRow = 20;
  const size_t pages = std::max<size_t>(1, lines.size() / kLines);
  const auto page_lines = [&](size_t page) {
    const size_t first = (page % pages) * kLines;
    return std::span(lines).subspan(first, std::min(kLines, lines.size() - first));
  };
  // Fonts are loaded once per process; neither side pays for that.
  PangoPage(kWidth, kLines * kRow).Line(4, 0, lines.front().text);

  const auto drawer_page = [&](size_t page, bool png) {
    auto canvas = platform::RasterCanvas::ForImage(kWidth, kLines * kRow);
    canvas->State().font.name = u"DejaVu Sans";
    canvas->State().font.points = 11;
    TMyTextDrawer drawer;
    int32_t y = 0;
    for (const ConcLine &line : page_lines(page)) {
      drawer.DrawConcText(line.text, line.midpoint, 3, *canvas, 0x0409, nullptr,
                          {0, y, kWidth, y + kRow}, false, true, pra_screen);
      y += kRow;
    }
    std::vector<uint8_t> bytes;
    if (png) canvas->EncodePng(bytes);
    sink += bytes.size() + canvas->PixelAt(1, 1).value_or(0);
  };
  const auto pango_page = [&](size_t page, bool png) {
    PangoPage canvas(kWidth, kLines * kRow);
    int32_t y = 0;
    for (const ConcLine &line : page_lines(page)) {
      canvas.Line(4, y, line.text);
      y += kRow;
    }
    if (png) sink += canvas.PngBytes(false);
  };
  size_t drawer_pages = 0;
  size_t pango_pages = 0;
  const auto best = [&](const std::function<void(size_t, bool)> &draw, size_t &page, bool png) {
    return bench::BestWallSeconds(runs, [&] { draw(page++, png); }) * 1000;
  };
  const double drawer_ms = best(drawer_page, drawer_pages, false);
  const double pango_ms = best(pango_page, pango_pages, false);
  const double drawer_png_ms = best(drawer_page, drawer_pages, true);
  const double pango_png_ms = best(pango_page, pango_pages, true);
  // The encoders alone, on a page of the baseline's.
  PangoPage encoded(kWidth, kLines * kRow);
  int32_t y = 0;
  for (const ConcLine &line : page_lines(0)) {
    encoded.Line(4, y, line.text);
    y += kRow;
  }
  size_t ours_bytes = 0;
  size_t cairo_bytes = 0;
  const double ours_ms =
      bench::BestWallSeconds(runs, [&] { ours_bytes = encoded.PngBytes(false); }) * 1000;
  const double cairo_ms =
      bench::BestWallSeconds(runs, [&] { cairo_bytes = encoded.PngBytes(true); }) * 1000;
  std::printf(
      "page: %zu lines in DejaVu Sans 11 pt, %d x %d; DrawConcText %.1f ms, one Pango layout "
      "per line %.1f ms; ratio %.1f\n"
      "page with PNG encoding: DrawConcText %.1f ms, one Pango layout per line %.1f ms; "
      "ratio %.1f\n"
      "PNG encoding alone: the canvas's encoder %.1f ms (%zu bytes), Cairo's PNG writer %.1f ms "
      "(%zu bytes)\n",
      kLines, kWidth, static_cast<int>(kLines) * kRow, drawer_ms, pango_ms, drawer_ms / pango_ms,
      drawer_png_ms, pango_png_ms, drawer_png_ms / pango_png_ms, ours_ms, ours_bytes, cairo_ms,
      cairo_bytes);
}

}  // namespace

int main(int argc, char **argv) {
  int runs = 3;
  size_t wanted = 100000;
  std::string only;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--lines") == 0)
      wanted = static_cast<size_t>(std::max(1, std::atoi(argv[i + 1])));
  }
  const std::u16string text = BrownText(100);
  if (text.empty()) {
    std::printf("no brown.zip in %s\n", QV7_SHARED_DATA_DIR);
    return 1;
  }
  const std::vector<ConcLine> lines = LinesOfThe(text, wanted);
  if (only != "page") Layout(lines, runs);
  if (only != "layout") Page(lines, runs);
  return sink == 42 ? 1 : 0;
}
