// Reading annotated corpus files, beside a baseline measured in the same run:
//   conllu  the treebank's CoNLL-U files (copies of them) read by ReadConllu into tokens,
//           lemmas and structures, as a list by lemma reads them, and the lemma list counted
//           as the list counts it (CountAnnotatedUnits),
//           against a plain loop that splits the same bytes into lines and columns and counts the
//           lemma column in an unordered_map.
// Prints MB/s of both sides, the best time of --runs runs (CPU time) and the ratio (goal: at
// least 100 MB/s, within 2x of the baseline).
//
// Usage: corpus_formats_bench [--runs N] [--copies N]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bench/best_timing.h"
#include "platform/utf16_text.h"
#include "platform/zip_archive.h"
#include "runtime1/corpus/corpus_formats.h"
#include "runtime1/jobs/corpus_word_lists.h"
#include "runtime1/strings/word_lists.h"

namespace {

using bench::Best;
using bench::Timing;

std::vector<std::vector<uint8_t>> TreebankFiles() {
  std::vector<std::vector<uint8_t>> files;
  platform::ZipArchive zip;
  if (!zip.Open(std::string(QV7_SHARED_DATA_DIR) + "/ud-english-ewt.zip")) return files;
  for (const platform::ZipEntryInfo &entry : zip.Entries())
    if (entry.name.ends_with(".conllu"))
      if (auto bytes = zip.ExtractToBytes(entry.index)) files.push_back(std::move(*bytes));
  return files;
}

// The lemma column counted by splitting lines and tabs, as a script would.
size_t BaselineLemmas(const std::vector<uint8_t> &file,
                      std::unordered_map<std::string, int64_t> &counts) {
  const std::string_view text(reinterpret_cast<const char *>(file.data()), file.size());
  size_t tokens = 0, at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (line.empty() || line[0] == '#') continue;
    const size_t t1 = line.find('\t'), t2 = line.find('\t', t1 + 1), t3 = line.find('\t', t2 + 1);
    if (t3 == std::string_view::npos) continue;
    const std::string_view id = line.substr(0, t1);
    if (id.find_first_of("-.") != std::string_view::npos) continue;
    ++counts[std::string(line.substr(t2 + 1, t3 - t2 - 1))];
    ++tokens;
  }
  return tokens;
}

}  // namespace

int main(int argc, char **argv) {
  int runs = 3, copies = 10;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--copies") == 0) copies = std::atoi(argv[i + 1]);
  }
  const std::vector<std::vector<uint8_t>> files = TreebankFiles();
  if (files.empty()) {
    std::printf("corpus_formats_bench: the treebank is absent from %s\n", QV7_SHARED_DATA_DIR);
    return 0;
  }
  double megabytes = 0;
  for (const auto &file : files) megabytes += static_cast<double>(file.size()) * copies / 1e6;
  int64_t ours_parts = 0, ours_types = 0, base_parts = 0, base_types = 0;
  const Timing ours = Best(runs, [&] {
    TWordCounter counter(false);
    counter.StartText(0);
    for (int c = 0; c < copies; ++c)
      for (const auto &file : files) {
        const qv7::AnnotatedText text = qv7::ReadConllu(file, std::vector<std::string>{"lemma"});
        qv7::CountAnnotatedUnits(text, "lemma", 1, counter);
      }
    ours_parts = counter.Tokens();
    ours_types = counter.Count();
  });
  const Timing base = Best(runs, [&] {
    std::unordered_map<std::string, int64_t> counts;
    base_parts = 0;
    for (int c = 0; c < copies; ++c)
      for (const auto &file : files)
        base_parts += static_cast<int64_t>(BaselineLemmas(file, counts));
    base_types = static_cast<int64_t>(counts.size());
  });
  std::printf("conllu: %.1f MB; lemmas %lld words, %lld types; baseline %lld words, %lld types\n",
              megabytes, static_cast<long long>(ours_parts), static_cast<long long>(ours_types),
              static_cast<long long>(base_parts), static_cast<long long>(base_types));
  std::printf(
      "  ours %.3f s cpu (%.3f wall) = %.0f MB/s  baseline %.3f s cpu (%.3f wall) = %.0f "
      "MB/s  ratio %.2f (goal: at least 100 MB/s, ratio at most 2)\n",
      ours.cpu, ours.wall, megabytes / ours.cpu, base.cpu, base.wall, megabytes / base.cpu,
      ours.cpu / base.cpu);
  return 0;
}
