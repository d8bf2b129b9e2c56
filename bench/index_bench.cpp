// The corpus index measured on Brown ten times over (brown.zip's members written ten times
// into a scratch folder this program makes and removes), each figure beside the scanning
// concordance over the same text in the same run: the build's speed, the index's size against
// the text, the count of "the", the first 100 lines of "the", and a rare word. Best wall time
// of a few runs; the machine is shared, so the figures are the best of noisy ones.
//
//   index_bench [copies=10] [runs=3] [tagged]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/best_timing.h"
#include "platform/error.h"
#include "platform/utf16_text.h"
#include "platform/zip_archive.h"
#include "runtime1/jobs/corpus_word_lists.h"
#include "runtime1/jobs/index_jobs.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using qv7::ConcordLine;
using qv7::ConcordSettings;

double Seconds(const std::function<void()> &work, int runs) {
  return bench::BestWallSeconds(runs, work);
}

uint64_t FolderBytes(const std::string &folder) {
  uint64_t bytes = 0;
  for (const auto &entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) bytes += entry.file_size();
  return bytes;
}

// Stops a concordance once it has handed on its first `wanted` lines. The engine hands it on
// nested in its own error.
struct Enough {};
void StoppedByEnough(const platform::Error &error) {
  try {
    std::rethrow_if_nested(error);
  } catch (const Enough &) {
    return;
  }
  throw error;
}

}  // namespace

int main(int argc, char **argv) {
  const int copies = argc > 1 ? std::atoi(argv[1]) : 10;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  const std::string zip = std::string(QV7_SHARED_DATA_DIR) + "/brown.zip";
  if (!fs::exists(zip)) {
    std::printf("no %s: nothing measured\n", zip.c_str());
    return 0;
  }
  const test_support::TempDir scratch;
  if (scratch.path().empty()) return 1;
  const std::string &root = scratch.path();
  // The corpus: Brown's members, ten times.
  std::string error;
  platform::ZipArchive archive;
  if (!archive.Open(zip, &error)) {
    std::printf("cannot open %s: %s\n", zip.c_str(), error.c_str());
    return 1;
  }
  const std::string corpus = root + "/corpus";
  for (int c = 0; c < copies; ++c) {
    const std::string folder = corpus + "/copy" + std::to_string(c);
    fs::create_directories(folder);
    for (const platform::ZipEntryInfo &entry : archive.Entries()) {
      if (entry.is_folder) continue;
      const auto bytes =
          archive.ExtractToBytes(entry.index, platform::kDefaultExtractLimit, &error);
      if (!bytes) continue;
      std::ofstream(folder + "/" + fs::path(entry.name).filename().string(), std::ios::binary)
          .write(reinterpret_cast<const char *>(bytes->data()),
                 static_cast<std::streamsize>(bytes->size()));
    }
  }
  const uint64_t text_bytes = FolderBytes(corpus);
  std::printf("corpus: Brown x%d, %.1f MB in %s\n", copies, text_bytes / 1e6, corpus.c_str());

  // With --tag-suffix / the texts would be annotated (tagged) texts, whose tokens the lexicon
  // cannot rule out; read plain, the tags are words of their own.
  const bool tagged = argc > 3 && std::string(argv[3]) == "tagged";
  qv7::IndexBuildSettings build;
  if (tagged) build.tag_suffix = u'/';
  const std::string index_folder = root + "/index";
  qv7::IndexManifest manifest;
  const double build_s =
      Seconds([&] { manifest = qv7::BuildIndex({corpus}, build, index_folder, {}); }, 1);
  const uint64_t index_bytes = FolderBytes(index_folder);
  std::printf("build: %.2f s, %.1f MB/s of files; %llu texts, %llu tokens\n", build_s,
              text_bytes / 1e6 / build_s, static_cast<unsigned long long>(manifest.texts),
              static_cast<unsigned long long>(manifest.tokens));
  std::printf("size: index %.1f MB, %.3f of the files' bytes\n", index_bytes / 1e6,
              static_cast<double>(index_bytes) / static_cast<double>(text_bytes));
  ConcordSettings scan;
  scan.texts = {corpus};
  if (tagged) scan.tag_suffix = u'/';
  const qv7::CorpusIndex index = qv7::CorpusIndex::Open(index_folder);
  const auto measure = [&](const char *what, const std::u16string &words, size_t wanted) {
    ConcordSettings s = scan;
    s.search_words = words;
    int64_t scan_hits = 0, index_hits = 0;
    const auto sink_of = [wanted](int64_t &hits) {
      return [&hits, wanted](ConcordLine &&, const std::string &) {
        if (static_cast<size_t>(++hits) == wanted) throw Enough{};
      };
    };
    const double scan_s = Seconds(
        [&] {
          scan_hits = 0;
          try {
            qv7::RunConcordJob(s, sink_of(scan_hits), {});
          } catch (const Enough &) {
          } catch (const platform::Error &error) {
            StoppedByEnough(error);
          }
        },
        runs);
    const double index_s = Seconds(
        [&] {
          index_hits = 0;
          try {
            qv7::RunIndexConcord(index, s, sink_of(index_hits), {});
          } catch (const Enough &) {
          } catch (const platform::Error &error) {
            StoppedByEnough(error);
          }
        },
        runs);
    std::printf("%-28s scan %8.1f ms (%lld lines)   index %8.1f ms (%lld lines)\n", what,
                1000 * scan_s, static_cast<long long>(scan_hits), 1000 * index_s,
                static_cast<long long>(index_hits));
  };
  measure("all lines of 'the'", u"the", 0);
  {
    ConcordSettings s = scan;
    s.search_words = u"the";
    qv7::ConcordTotals totals;
    const double count_s = Seconds([&] { totals = qv7::CountIndexConcord(index, s, {}); }, runs);
    std::printf("%-28s index count %.3f ms (%lld hits)\n", "count of 'the'", 1000 * count_s,
                static_cast<long long>(totals.hits));
  }
  measure("first 100 lines of 'the'", u"the", 100);
  measure("rare word 'jurisdiction'", u"jurisdiction", 0);
  measure("word of < 100 hits 'saxophone'", u"saxophone", 0);

  // Word lists of all the texts and of half of them (the first half of the copies), from the
  // index and by reading the same texts, both on one thread and both on every core.
  const auto shared =
      std::make_shared<const qv7::CorpusIndex>(qv7::CorpusIndex::Open(index_folder));
  // keep_texts: each entry's counts per text kept (as the lists' jobs keep them), or only
  // its number of texts (as `qv7 wordlist` counts).
  const auto word_list = [&](const char *what, int first_copies, int32_t threads,
                             bool keep_texts = true) {
    qv7::CorpusCountSettings s;
    s.threads = threads;
    std::vector<std::string> folders;
    for (int c = 0; c < first_copies; ++c) {
      folders.push_back(corpus + "/copy" + std::to_string(c));
      if (first_copies < copies)
        s.walk.text_names.push_back(u"*/copy" + platform::Utf8ToUtf16(std::to_string(c)) + u"/*");
    }
    int64_t scan_tokens = 0, index_tokens = 0;
    const double scan_s = Seconds(
        [&] {
          TWordCounter counter(true, keep_texts);
          qv7::CountCorpus(folders, s, counter, {});
          scan_tokens = counter.Tokens();
        },
        runs);
    s.index = shared;
    const double index_s = Seconds(
        [&] {
          TWordCounter counter(true, keep_texts);
          qv7::CountCorpus({}, s, counter, {});
          index_tokens = counter.Tokens();
        },
        runs);
    std::printf("%-28s scan %8.1f ms (%lld tokens)   index %8.1f ms (%lld tokens), %.2fx\n", what,
                1000 * scan_s, static_cast<long long>(scan_tokens), 1000 * index_s,
                static_cast<long long>(index_tokens), index_s / scan_s);
  };
  const int32_t cores = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  word_list("word list of every text", copies, 1);
  word_list("word list of half the texts", copies / 2, 1);
  if (cores > 1) {
    const std::string on_cores = " (" + std::to_string(cores) + " threads)";
    word_list(("word list of every text" + on_cores).c_str(), copies, cores);
    word_list(("word list of half" + on_cores).c_str(), copies / 2, cores);
    word_list(("half, texts counted" + on_cores).c_str(), copies / 2, cores, false);
  }
  return 0;
}
