// Speed of telling what a text holds and decoding it to UTF-16 (thorough detection and
// conversion from the raw bytes, as a corpus tool reads each text), over the Brown corpus
// and over 100 MB of repeated text, beside iconv converting the same bytes from Windows-1252
// to UTF-16 in the same run. Prints MB/s per benchmark and the ratio to iconv.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/zip_archive.h"
#include "runtime1/text/text_files.h"

namespace {

using Texts = std::vector<std::vector<uint8_t>>;

constexpr size_t kRepeatedBytes = size_t{100} << 20;

const Texts &Brown() {
  static const Texts texts = [] {
    Texts all;
    platform::ZipArchive zip;
    if (!zip.Open(std::string(QV7_SHARED_DATA_DIR) + "/brown.zip")) return all;
    for (const auto &entry : zip.Entries()) {
      if (entry.is_folder) continue;
      if (auto bytes = zip.ExtractToBytes(entry.index)) all.push_back(std::move(*bytes));
    }
    return all;
  }();
  return texts;
}

// The Brown texts one after another, repeated to 100 MB, with a few Windows-1252 letters in
// each copy so that the text is 8-bit rather than ASCII.
const Texts &Repeated() {
  static const Texts text = [] {
    std::vector<uint8_t> big;
    big.reserve(kRepeatedBytes);
    const std::vector<uint8_t> accents = {' ', 0xC4, 'r', 'g', 'e',  'r', ' ', 0xFC,
                                          'b', 'e',  'r', ' ', 0xD6, 'l', '\n'};
    while (big.size() < kRepeatedBytes && !Brown().empty()) {
      for (const auto &t : Brown()) {
        big.insert(big.end(), t.begin(), t.end());
        big.insert(big.end(), accents.begin(), accents.end());
      }
    }
    big.resize(std::min(big.size(), kRepeatedBytes));
    return Texts{big};
  }();
  return text;
}

int64_t TotalBytes(const Texts &texts) {
  int64_t total = 0;
  for (const auto &t : texts) total += static_cast<int64_t>(t.size());
  return total;
}

void Decode(benchmark::State &state, const Texts &texts) {
  if (texts.empty()) return state.SkipWithError("no brown.zip in the shared data");
  for (auto _ : state) {
    for (const auto &t : texts) {
      const TDecodedText decoded = DecodedTextBytes(t, 1252);
      benchmark::DoNotOptimize(decoded.text.data());
    }
  }
  state.SetBytesProcessed(state.iterations() * TotalBytes(texts));
}

void Iconv(benchmark::State &state, const Texts &texts) {
  if (texts.empty()) return state.SkipWithError("no brown.zip in the shared data");
  iconv_t cd = iconv_open("UTF-16LE", "CP1252");
  std::vector<char16_t> out;
  for (auto _ : state) {
    for (const auto &t : texts) {
      out.resize(t.size() + 1);
      char *from = const_cast<char *>(reinterpret_cast<const char *>(t.data()));
      size_t left = t.size(), room = out.size() * 2;
      char *to = reinterpret_cast<char *>(out.data());
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      iconv(cd, &from, &left, &to, &room);
      benchmark::DoNotOptimize(out.data());
    }
  }
  iconv_close(cd);
  state.SetBytesProcessed(state.iterations() * TotalBytes(texts));
}

void BM_DetectAndDecodeBrown(benchmark::State &state) {
  Decode(state, Brown());
}
void BM_IconvBrown(benchmark::State &state) {
  Iconv(state, Brown());
}
void BM_DetectAndDecode100MB(benchmark::State &state) {
  Decode(state, Repeated());
}
void BM_Iconv100MB(benchmark::State &state) {
  Iconv(state, Repeated());
}

BENCHMARK(BM_DetectAndDecodeBrown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IconvBrown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectAndDecode100MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Iconv100MB)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's CPU time per iteration so that main can print MB/s and the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs)
      seconds[run.benchmark_name()] = run.GetAdjustedCPUTime() / 1e3;  // reported in ms
    ConsoleReporter::ReportRuns(runs);
  }
};

void PrintPair(RatioReporter &reporter, const char *what, const std::string &ours,
               const std::string &iconv, int64_t bytes) {
  const double a = reporter.seconds[ours], b = reporter.seconds[iconv];
  if (a <= 0 || b <= 0) return;
  std::printf("%s: detection and decoding %.0f MB/s, iconv %.0f MB/s, ratio %.2f\n", what,
              bytes / a / 1e6, bytes / b / 1e6, b / a);
}

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  Brown();
  Repeated();  // read and build the texts outside the timing
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintPair(reporter, "Brown", "BM_DetectAndDecodeBrown", "BM_IconvBrown", TotalBytes(Brown()));
  PrintPair(reporter, "100 MB", "BM_DetectAndDecode100MB", "BM_Iconv100MB", TotalBytes(Repeated()));
  benchmark::Shutdown();
  return 0;
}
