// The key words of a target corpus against a reference corpus: the job's settings and their
// defaults, both corpora counted into word lists exactly as the word-list job counts them
// (runtime1/jobs/corpus_listing.h), and every word of the target list (and, with negative and
// include_absent, every word met only in the reference) scored by the keyness statistics of the
// maths routines. qv7 keywords prints the rows; the Python module hands them over as records.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime1/corpus/corpus_reports.h"
#include "runtime1/jobs/corpus_listing.h"
#include "runtime2/statistics/maths_routines.h"

namespace qv7 {

// What the rows are sorted by, largest first.
enum class KeySort { kLL, kBIC, kLogRatio, kPctDiff };

// "ll", "bic", "log_ratio" and "pct_diff", and back; empty for another name.
std::optional<KeySort> KeySortNamed(std::string_view name);
const char *KeySortName(KeySort sort);

struct KeywordSettings {
  std::vector<std::string> references;  // the reference corpus: files, folders, archives
  int64_t min_freq = 1;                 // score only words met this often in the target
  double max_p = 0.000001;              // list only words whose p is at most this (0 to 1)
  double min_bic = -std::numeric_limits<double>::infinity();  // ... whose BIC is at least this
  int64_t top = INT64_MAX;                                    // at most this many words
  bool negative = false;        // also the words less frequent in the target than expected
  bool include_absent = false;  // with negative: also the words met only in the reference
  KeySort sort = KeySort::kLL;
};

struct KeywordsJob {
  std::vector<std::string> target;
  KeywordSettings keys;
  CorpusListSettings lists;
  // When set, the reference is the texts of this index (the target's own, or a second one),
  // and keys.references is not read.
  std::shared_ptr<const CorpusIndex> reference_index;
  // When set, the reference's texts are taken by this walk (its metadata conditions and text
  // names for an index) instead of the target's.
  std::optional<CorpusWalk> reference_walk;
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

// Raises SettingsError for settings the job cannot run with: a number out of its range (max_p
// outside 0 to 1 or not a number, min_bic not a number), no reference corpus.
void CheckKeywordsJob(const KeywordsJob &job);
// Checks the job, counts both corpora and scores the words. Problems with texts and progress go
// to `reports`. Raises SettingsError (CheckKeywordsJob), and platform::Error when an operand
// does not exist or a corpus holds no words (or more than 2^31 - 1), NoTextRead when a corpus's
// texts were named and none could be read.
KeywordsResult RunKeywordsJob(const KeywordsJob &job, const JobReports &reports);

}  // namespace qv7
