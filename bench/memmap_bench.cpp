// Speed of moving a list through a shared-memory block: CopyToMemmap and LoadFromMemmap of
// 1,000,000 32-bit items (8 bytes each in the block) against memcpy of the same bytes. Each
// figure is printed in MB/s beside the copy's, with the ratio (ours / memcpy).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/utf16_text.h"
#include "runtime1/lists/myStreamMemLists.h"

namespace {

// CPU time of this thread, so that other work on the machine does not skew the figures.
double Now() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Items travel as the prefix 8 and the value.
class IntMemList : public TMyStreamMemList<int32_t> {
 public:
  using TMyStreamMemList::TMyStreamMemList;
  int32_t SizeofHolderData(int32_t) override { return 8; }
  bool WriteHolderToMap(int32_t i) override {
    const int32_t record[2] = {8, fItems[static_cast<size_t>(i)]};
    return memmap->WriteToMemmap(record, memmap->FPosition, 8);
  }
  int32_t ReadHolderFromMap() override {
    int32_t value = 0;
    if (memmap->ReadFromMemmap(&value, memmap->FPosition, 4) != 4) return 0;
    Add(value);
    return 4;
  }
};

void BM_MemmapCopyAndLoad(benchmark::State &state) {
  constexpr int32_t kItems = 1000000;
  const std::u16string name = platform::Utf8ToUtf16("bench" + std::to_string(getpid()));
  IntMemList list(name), back(name);
  for (int32_t k = 0; k < kItems; ++k) list.Add(k * 3);
  const size_t bytes = 4 + 8 * static_cast<size_t>(kItems);
  std::vector<uint8_t> source(bytes, 1), target(bytes, 0);
  double copy = 0, load = 0, plain = 0;
  for (auto _ : state) {
    double start = Now();
    if (!list.CopyToMemmap()) state.SkipWithError("copy failed");
    copy += Now() - start;

    start = Now();
    if (!back.LoadFromMemmap() || back.Count() != kItems) state.SkipWithError("load failed");
    load += Now() - start;

    start = Now();
    std::memcpy(target.data(), source.data(), bytes);
    benchmark::DoNotOptimize(target.data());
    plain += Now() - start;
  }
  const double mb = static_cast<double>(bytes) * static_cast<double>(state.iterations()) / 1e6;
  state.counters["copy_MB_s"] = mb / copy;
  state.counters["load_MB_s"] = mb / load;
  state.counters["memcpy_MB_s"] = mb / plain;
  state.counters["ratio_copy"] = plain / copy;
  state.counters["ratio_load"] = plain / load;
}
BENCHMARK(BM_MemmapCopyAndLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
