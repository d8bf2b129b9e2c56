// Speed of the string lists: Find in a sorted, case-insensitive string list of the Brown
// corpus's distinct words against a std::map keyed by the same collation keys (both compute
// the query's key), and the folder-efficient file list filled with a million names and read
// back, against a std::vector of the same names. Ratios are ours / baseline.
#include <benchmark/benchmark.h>

#include <cctype>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "platform/zip_archive.h"
#include "runtime1/lists/string_lists_with_values.h"

namespace {

// CPU time of this thread, so that other work on the machine does not skew the figures.
double Now() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The words of the Brown corpus in text order: tokens "word/tag" lose their tag, and what is
// left is cut at every character that is not a letter.
std::vector<std::u16string> BrownWords() {
  std::vector<std::u16string> words;
  platform::ZipArchive zip;
  if (!zip.Open(std::string(QV7_SHARED_DATA_DIR) + "/brown.zip")) return words;
  for (const platform::ZipEntryInfo &entry : zip.Entries()) {
    if (entry.is_folder) continue;
    const auto text = zip.ExtractToString(entry.index);
    if (!text) continue;
    std::u16string word;
    bool in_tag = false;
    for (const char c : *text) {
      const auto byte = static_cast<unsigned char>(c);
      if (std::isspace(byte)) in_tag = false;
      if (c == '/') in_tag = true;
      if (!in_tag && std::isalpha(byte)) {
        word.push_back(static_cast<char16_t>(byte));
      } else if (!word.empty()) {
        words.push_back(std::move(word));
        word.clear();
      }
    }
    if (!word.empty()) words.push_back(std::move(word));
  }
  return words;
}

void BM_SortedStringListFind(benchmark::State &state) {
  const std::vector<std::u16string> words = BrownWords();
  if (words.empty()) {
    state.SkipWithError("brown.zip not found");
    return;
  }
  TStringList<int32_t> list;
  list.SetSorted(true);
  list.SetDuplicates(TDuplicates::dupIgnore);
  std::map<std::string, int32_t> by_key;
  for (const std::u16string &w : words) {
    list.Add(w);
    by_key.emplace(string_list_detail::CollationKey(w), 0);
  }
  double ours = 0, baseline = 0;
  int64_t found = 0;
  for (auto _ : state) {
    double start = Now();
    int32_t index = 0;
    for (const std::u16string &w : words) found += list.Find(w, index);
    ours += Now() - start;
    start = Now();
    for (const std::u16string &w : words)
      found += by_key.count(string_list_detail::CollationKey(w)) != 0;
    baseline += Now() - start;
  }
  benchmark::DoNotOptimize(found);
  const double queries =
      static_cast<double>(words.size()) * static_cast<double>(state.iterations());
  state.counters["distinct"] = list.Count();
  state.counters["queries"] = static_cast<double>(words.size());
  state.counters["ours_M_per_s"] = queries / ours / 1e6;
  state.counters["map_M_per_s"] = queries / baseline / 1e6;
  state.counters["ratio"] = ours / baseline;
}
BENCHMARK(BM_SortedStringListFind)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_FolderEfficientFiles(benchmark::State &state) {
  constexpr int kFolders = 10000;
  constexpr int kPerFolder = 100;
  std::vector<std::u16string> names;
  names.reserve(kFolders * kPerFolder);
  for (int f = 0; f < kFolders; ++f) {
    const std::string folder =
        "/corpus/part" + std::to_string(f % 97) + "/folder" + std::to_string(f) + "/";
    for (int k = 0; k < kPerFolder; ++k) {
      const std::string name = folder + "text" + std::to_string(k) + ".txt";
      names.emplace_back(name.begin(), name.end());
    }
  }
  double add = 0, read = 0, vector_add = 0, vector_read = 0;
  size_t total = 0;
  for (auto _ : state) {
    double start = Now();
    TFolderEfficientFileStringlist list;
    for (const std::u16string &name : names) list.AddOne(name);
    add += Now() - start;
    start = Now();
    for (int32_t i = 0; i < list.Count(); ++i) total += list.GetFullFilename(i).size();
    read += Now() - start;

    start = Now();
    std::vector<std::u16string> plain;
    for (const std::u16string &name : names) plain.push_back(name);
    vector_add += Now() - start;
    start = Now();
    for (const std::u16string &name : plain) total += std::u16string(name).size();
    vector_read += Now() - start;
  }
  benchmark::DoNotOptimize(total);
  const double n = static_cast<double>(state.iterations());
  state.counters["names"] = static_cast<double>(names.size());
  state.counters["add_s"] = add / n;
  state.counters["read_s"] = read / n;
  state.counters["vector_add_s"] = vector_add / n;
  state.counters["vector_read_s"] = vector_read / n;
  state.counters["add_ratio"] = add / vector_add;
  state.counters["read_ratio"] = read / vector_read;
}
BENCHMARK(BM_FolderEfficientFiles)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
