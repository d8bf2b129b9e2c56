// The text drawer's speed, each figure beside a baseline measured in the same run:
//   layout  DrawConcText measuring 100,000 concordance lines of the Brown corpus (60 characters
//           each side of "the") on the recording canvas, against a loop that splits the same
//           lines at spaces; lines a second and the ratio;
//   page    a 40-line PNG page of those lines in DejaVu Sans 11 pt drawn by DrawConcText on the
//           raster canvas, against Pango drawing each line as one layout; milliseconds, ratio.
// Prints the best time of --runs runs (wall time).
//
// Usage: painting_bench [--runs N] [--lines N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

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

double BestSeconds(int runs, const std::function<void()> &work) {
  double best = 1e300;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

size_t sink = 0;

void Layout(const std::vector<ConcLine> &lines, int runs) {
  platform::RecordingCanvas canvas;
  TMyTextDrawer drawer;
  drawer.SetJustMeasuring(true);
  const double drawer_s = BestSeconds(runs, [&] {
    for (const ConcLine &line : lines)
      sink += drawer
                  .DrawConcText(line.text, line.midpoint, 3, canvas, 0x0409, nullptr,
                                {0, 0, 1400, 20}, false, true, pra_screen)
                  .bottom;
  });
  const double split_s = BestSeconds(runs, [&] {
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

void Page(const std::vector<ConcLine> &lines, int runs) {
  constexpr int kLines = 40;
  constexpr int32_t kWidth = 1100;
  constexpr int32_t kRow = 20;
  const auto draw = [&](bool whole_lines) {
    auto canvas = platform::RasterCanvas::ForImage(kWidth, kLines * kRow);
    canvas->State().font.name = u"DejaVu Sans";
    canvas->State().font.points = 11;
    TMyTextDrawer drawer;
    for (int i = 0; i < kLines && i < static_cast<int>(lines.size()); ++i) {
      const ConcLine &line = lines[static_cast<size_t>(i)];
      if (whole_lines)
        canvas->TextOut(4, i * kRow, line.text);
      else
        drawer.DrawConcText(line.text, line.midpoint, 3, *canvas, 0x0409, nullptr,
                            {0, i * kRow, kWidth, (i + 1) * kRow}, false, true, pra_screen);
    }
    sink += canvas->PixelAt(1, 1).value_or(0);
  };
  const double drawer_s = BestSeconds(runs, [&] { draw(false); });
  const double pango_s = BestSeconds(runs, [&] { draw(true); });
  std::printf(
      "page: %d lines in DejaVu Sans 11 pt; DrawConcText %.1f ms, one layout per line "
      "%.1f ms; ratio %.1f\n",
      kLines, drawer_s * 1000, pango_s * 1000, drawer_s / pango_s);
}

}  // namespace

int main(int argc, char **argv) {
  int runs = 3;
  size_t wanted = 100000;
  for (int i = 1; i + 1 < argc; i += 2) {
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
  Layout(lines, runs);
  Page(lines, runs);
  return sink == 42 ? 1 : 0;
}
