// The search-and-do engine over the Brown corpus as a concordancer searches it: the 500 texts
// ten times over (about 100 MB), each text its own buffer, and the same 100 MB as one buffer;
// each as 8-bit text (code page 1252) and as UTF-16. For every buffer the timed work is what a
// concordancer does per text: the engine builds the type array, the sentence and paragraph ends
// are marked in it, and one search runs, counting every hit through the found-event and the
// words, sentences and paragraphs through the word-count event. Reading the archive is not
// timed.
//
// A plain timed program rather than a Google Benchmark one, so that every line can carry the
// hit and word counts and the ratios between the forms; each figure is the best of --runs runs
// (default 5) of the process's CPU time (the program runs one thread), with the wall time of
// that run beside it. Lines starting with RESULT are read by bench/concord_speed.sh.
//
// Usage: engine_bench [--runs N] [--quick]   (--quick: one copy of the corpus, not ten)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <regex>
#include <string>
#include <vector>

#include "platform/code_pages.h"
#include "platform/zip_archive.h"
#include "runtime1/search/search_engines.h"
#include "runtime1/search/search_parsing.h"
#include "runtime1/text/section_marking.h"
#include "runtime1/text/text_section_boundaries.h"

namespace {

constexpr uint32_t kEnglishUS = 0x0409;
constexpr uint32_t kWesternCodePage = 1252;

// The 500 texts of the corpus (entries brown/ca01 ... brown/cr09), in archive order; empty
// when the archive cannot be read.
std::vector<std::string> BrownTexts() {
  platform::ZipArchive zip;
  std::string error;
  if (!zip.Open(QV7_SHARED_DATA_DIR "/brown.zip", &error)) {
    std::fprintf(stderr, "engine_bench: cannot open brown.zip (%s); skipped\n", error.c_str());
    return {};
  }
  const std::regex text_name("(.*/)?c[a-r][0-9][0-9]");
  std::vector<std::string> texts;
  for (const platform::ZipEntryInfo &entry : zip.Entries()) {
    if (entry.is_folder || !std::regex_match(entry.name, text_name)) continue;
    if (auto data = zip.ExtractToString(entry.index)) texts.push_back(std::move(*data));
  }
  return texts;
}

struct Totals {
  int64_t hits = 0, words = 0, sentences = 0, paragraphs = 0;
};

// One engine reused for every buffer, as a concordancer reuses its memory from text to text.
template <typename Unit>
class Searcher {
 public:
  Searcher() : engine_(std::is_same_v<Unit, char16_t>, true, kEnglishUS) {
    engine_.Codepage = static_cast<int32_t>(kWesternCodePage);
  }

  // Prepares the buffer and, unless word is null, searches it.
  void Search(std::basic_string_view<Unit> text, const TSearch_word_format_rec *word,
              Totals &totals) {
    const auto found = [&totals](TSearchAndDoEngine &, TSearchFound_Rec &) {
      ++totals.hits;
      return true;
    };
    const auto counted = [&totals](TSearchAndDoEngine &, TSearchStatsRec &stats) {
      totals.words += stats.number[kCountWord];
      totals.sentences += stats.number[kCountSentence];
      totals.paragraphs += stats.number[kCountParagraph];
    };
    engine_.PrepareFirst(text, static_cast<int64_t>(text.size() * sizeof(Unit)), 0, found, counted);
    const std::span<uint16_t> types(engine_.BufferDetails(), text.size());
    engine_.SetArrayOfTagsFound(qv7::MarkSentencesAndParagraphs(text, types));
    engine_.ClearChunkTextStats();
    if (word != nullptr) engine_.SearchAndDo(*word);
  }

 private:
  TSearchAndDoEngine engine_;
};

struct Timing {
  double cpu_seconds = 0, wall_seconds = 0;
};

// The best of runs runs of work, by CPU time.
template <typename Work>
Timing BestOf(int runs, Work work) {
  Timing best{1e300, 0};
  for (int r = 0; r < runs; ++r) {
    const std::clock_t cpu_start = std::clock();
    const auto wall_start = std::chrono::steady_clock::now();
    work();
    const double cpu = double(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    if (cpu < best.cpu_seconds) best = {cpu, wall};
  }
  return best;
}

struct Corpus {
  std::vector<std::string> narrow_texts;
  std::vector<std::u16string> wide_texts;
  std::string narrow_whole;
  std::u16string wide_whole;
  size_t bytes = 0;  // bytes of the 8-bit form
};

Corpus MakeCorpus(const std::vector<std::string> &texts, int copies) {
  Corpus corpus;
  for (int c = 0; c < copies; ++c) {
    for (const std::string &text : texts) {
      corpus.narrow_texts.push_back(text);
      corpus.wide_texts.push_back(platform::ToUtf16(text, kWesternCodePage));
      corpus.narrow_whole += text;
      corpus.wide_whole += corpus.wide_texts.back();
      corpus.bytes += text.size();
    }
  }
  return corpus;
}

struct Measured {
  Timing timing;
  Totals totals;
};

template <typename Unit, typename Texts>
Measured Measure(const Texts &texts, const TSearch_word_format_rec *word, int runs) {
  Searcher<Unit> searcher;
  Measured measured;
  measured.timing = BestOf(runs, [&] {
    Totals totals;
    for (const auto &text : texts)
      searcher.Search(std::basic_string_view<Unit>(text), word, totals);
    measured.totals = totals;
  });
  return measured;
}

void Print(const char *typed, const char *form, const char *layout, const Measured &m,
           size_t bytes) {
  const double mb = double(bytes) / 1e6;
  std::printf(
      "%-7s %-6s %-6s %7.3f s cpu %7.3f s wall %7.0f MB/s  hits %8lld  words %9lld  "
      "sentences %7lld  paragraphs %6lld\n",
      typed, form, layout, m.timing.cpu_seconds, m.timing.wall_seconds, mb / m.timing.cpu_seconds,
      static_cast<long long>(m.totals.hits), static_cast<long long>(m.totals.words),
      static_cast<long long>(m.totals.sentences), static_cast<long long>(m.totals.paragraphs));
  std::string label(typed);
  std::replace(label.begin(), label.end(), ' ', '_');
  std::printf("RESULT word=%s form=%s layout=%s cpu=%.4f wall=%.4f hits=%lld words=%lld\n",
              label.c_str(), form, layout, m.timing.cpu_seconds, m.timing.wall_seconds,
              static_cast<long long>(m.totals.hits), static_cast<long long>(m.totals.words));
}

}  // namespace

int main(int argc, char **argv) {
  int runs = 5;
  int copies = 10;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--quick") == 0) {
      copies = 1;
    } else {
      std::fprintf(stderr, "usage: engine_bench [--runs N] [--quick]\n");
      return 2;
    }
  }
  const std::vector<std::string> texts = BrownTexts();
  if (texts.empty()) return 0;
  const Corpus corpus = MakeCorpus(texts, copies);
  std::printf(
      "Brown corpus: %zu texts x %d = %zu buffers, %.1f MB as 8-bit text; best of %d "
      "runs by CPU time\n",
      texts.size(), copies, corpus.narrow_texts.size(), double(corpus.bytes) / 1e6, runs);
  std::printf("MB/s are of the 8-bit size for both forms (the same characters).\n\n");
  for (const char *typed : {"the", "th*", "of the"}) {
    const TSearch_word_format_rec word =
        Parsed_SearchWord({}, platform::ToUtf16(typed, kWesternCodePage));
    const Measured narrow_texts = Measure<char>(corpus.narrow_texts, &word, runs);
    const Measured narrow_whole =
        Measure<char>(std::vector<std::string_view>{corpus.narrow_whole}, &word, runs);
    const Measured wide_texts = Measure<char16_t>(corpus.wide_texts, &word, runs);
    const Measured wide_whole =
        Measure<char16_t>(std::vector<std::u16string_view>{corpus.wide_whole}, &word, runs);
    Print(typed, "8bit", "texts", narrow_texts, corpus.bytes);
    Print(typed, "8bit", "whole", narrow_whole, corpus.bytes);
    Print(typed, "utf16", "texts", wide_texts, corpus.bytes);
    Print(typed, "utf16", "whole", wide_whole, corpus.bytes);
    std::printf("%-7s UTF-16 time / 8-bit time: %.2f (texts), %.2f (whole)\n\n", typed,
                wide_texts.timing.cpu_seconds / narrow_texts.timing.cpu_seconds,
                wide_whole.timing.cpu_seconds / narrow_whole.timing.cpu_seconds);
  }
  // Where the time goes: building and marking the type arrays alone (no search), and a search
  // for a word that never occurs (the scan's counting without hits).
  std::printf("Parts of the work:\n");
  Print("prepare", "8bit", "texts", Measure<char>(corpus.narrow_texts, nullptr, runs),
        corpus.bytes);
  Print("prepare", "utf16", "texts", Measure<char16_t>(corpus.wide_texts, nullptr, runs),
        corpus.bytes);
  const TSearch_word_format_rec absent = Parsed_SearchWord({}, u"qqqq");
  Print("qqqq", "8bit", "texts", Measure<char>(corpus.narrow_texts, &absent, runs), corpus.bytes);
  Print("qqqq", "utf16", "texts", Measure<char16_t>(corpus.wide_texts, &absent, runs),
        corpus.bytes);
  return 0;
}
