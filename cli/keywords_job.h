// The key words of a target corpus against a reference corpus as qv7 keywords computes them:
// the options and their defaults, both corpora counted into word lists exactly as qv7 wordlist
// counts them, and every word of the target list (and, with negative and include-absent, every
// word met only in the reference) scored by the keyness statistics of the maths routines.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/corpus_listing.h"
#include "cli/progress.h"
#include "runtime2/statistics/maths_routines.h"

namespace qv7 {

enum class KeySort { kLL, kBIC, kLogRatio, kPctDiff };

struct KeywordSettings {
  std::vector<std::string> references;
  int64_t min_freq = 1;
  double max_p = 0.000001;
  double min_bic = -std::numeric_limits<double>::infinity();
  int64_t top = INT64_MAX;
  bool negative = false;
  bool include_absent = false;
  std::string sort_name = "ll";
  KeySort sort = KeySort::kLL;
};

struct KeywordsJob {
  std::vector<std::string> target;
  KeywordSettings keys;
  CorpusListSettings lists;
};

// One scored word. The scores are as computed; printers hold them finite (FiniteSingle).
struct KeyRow {
  std::u16string word;
  Ttwo_KWlongints freq{}, size{};
  float ll = 0, bic = 0, log_ratio = 0, pct_diff = 0;
  double p = 0;
  bool negative = false;
  int64_t texts = 0;
  double dispersion = 0;
};

struct KeywordsResult {
  int64_t size_target = 0, size_ref = 0;  // running words, stop words included
  int32_t texts_target = 0, texts_ref = 0;
  std::vector<KeyRow> rows;  // sorted, largest first
};

std::vector<OptionSpec> KeywordsOptions();
// The job the arguments ask for: target texts as operands, --reference repeatable. Raises
// UsageError.
KeywordsJob KeywordsJobOf(const ParsedArguments &arguments);
// Loads the lists, counts both corpora and scores the words. Raises Failure when an operand
// or a list cannot be read, or a corpus holds no words.
KeywordsResult RunKeywordsJob(const KeywordsJob &job, Progress *progress);

}  // namespace qv7
