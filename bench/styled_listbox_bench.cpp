// The column list box's speed, each figure beside a baseline measured in the same run:
//   paint  a screenful (20 rows) of a box holding --items items, against the same screenful
//          of a box holding 100, on the recording canvas; microseconds and the ratio (only the
//          visible rows are painted, so the ratio stays near 1);
//   data   SetStringData of --items items, against copying the same strings into a vector;
//          milliseconds and the ratio.
// Prints the best time of --runs runs (wall time).
//
// Usage: styled_listbox_bench [--runs N] [--items N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"
#include "styledcontrols/MyStyledTMSComponents.h"

namespace {

double BestSeconds(int runs, const std::function<void()> &work) {
  double best = 1e30;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

std::shared_ptr<TArrayOfStringLists> Lists(int32_t items) {
  auto lists = std::make_shared<TArrayOfStringLists>(1);
  TStringList<> &list = (*lists)[0];
  list.BeginUpdate();
  for (int32_t i = 0; i < items; ++i) {
    char digits[16];  // every row the same length, whatever the count
    std::snprintf(digits, sizeof digits, "%07d", i);
    const std::string n = digits;
    list.Add(u"word" + std::u16string(n.begin(), n.end()) + u"\t" +
             std::u16string(n.begin(), n.end()) + u"\t0.01\tsome context");
  }
  list.EndUpdate();
  return lists;
}

struct Box {
  explicit Box(std::shared_ptr<TArrayOfStringLists> lists) {
    box.bounds = {0, 0, 604, 404};
    box.item_height = 20;
    box.SetHeaderControl(&header);
    box.SetStringData(std::move(lists), 4, 0);
    box.top_index = box.ItemCount() / 2;
  }
  THeaderControl header;
  TStyledColumnListbox box;
};

}  // namespace

int main(int argc, char **argv) {
  int runs = 5;
  int32_t items = 1000000;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--items") == 0) items = std::max(100, std::atoi(argv[i + 1]));
  }
  const auto big_lists = Lists(items);
  Box small(Lists(100)), big(big_lists);
  constexpr int kScreens = 200;
  const auto paint = [](Box &b) {
    platform::RecordingCanvas canvas;
    for (int s = 0; s < kScreens; ++s) {
      canvas.ClearOps();
      b.box.PaintItems(canvas);
    }
  };
  const double small_paint = BestSeconds(runs, [&] { paint(small); }) / kScreens;
  const double big_paint = BestSeconds(runs, [&] { paint(big); }) / kScreens;
  std::printf("paint  100 items %.1f us, %d items %.1f us, ratio %.2f\n", small_paint * 1e6, items,
              big_paint * 1e6, big_paint / small_paint);

  const TStringList<> &source = (*big_lists)[0];
  const double copy = BestSeconds(runs, [&] {
    std::vector<std::u16string> strings;
    strings.reserve(static_cast<size_t>(source.Count()));
    for (int32_t i = 0; i < source.Count(); ++i) strings.push_back(source.Get(i));
  });
  const double set = BestSeconds(runs, [&] { big.box.SetStringData(big_lists, 4, 0); });
  std::printf("data   copy into a vector %.1f ms, SetStringData %.1f ms, ratio %.2f\n", copy * 1e3,
              set * 1e3, set / copy);
  return 0;
}
