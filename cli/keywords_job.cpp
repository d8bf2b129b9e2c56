/*
 * Parses the keyword options into KeywordSettings, counts the target and the reference corpus into
 * word lists with the same CorpusListSettings, then scores each target word against its reference
 * frequency. RunKeywordsJob sets the order: LoadCorpusLists runs first so both counts see the same
 * lemma and stop lists, then the target is counted, then the reference. KeyRows then scores,
 * filters through Wanted, sorts by the chosen key and cuts to --top. With negative and
 * include_absent it also scores the words met only in the reference.
 */
#include "cli/keywords_job.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "cli/parallel_texts.h"
#include "cli/table_output.h"

namespace qv7 {

namespace {

// Parses the option with strtod and rejects empty text, trailing characters ("0.5x") and the
// non-finite values strtod accepts, such as "inf" or "nan".
double RealOption(const ParsedArguments &arguments, const std::string &option, double fallback) {
  if (!arguments.Has(option)) return fallback;
  const std::string text = arguments.Value(option);
  char *end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(value))
    throw UsageError(option + " wants a number, not '" + text + "'");
  return value;
}

KeywordSettings KeywordSettingsOf(const ParsedArguments &arguments) {
  KeywordSettings s;
  s.references = arguments.Values("--reference");
  // Both sides are required: target operands and at least one --reference.
  if (arguments.Operands().empty() || s.references.empty())
    throw UsageError("keywords wants target texts and --reference REF");
  s.min_freq = arguments.Integer("--min-freq", 1, 1, INT32_MAX);
  s.max_p = RealOption(arguments, "--max-p", s.max_p);
  if (s.max_p < 0 || s.max_p > 1) throw UsageError("--max-p wants a probability from 0 to 1");
  s.min_bic = RealOption(arguments, "--min-bic", s.min_bic);
  s.top = arguments.Integer("--top", INT64_MAX, 0, INT64_MAX);
  s.negative = arguments.Has("--negative");
  s.include_absent = arguments.Has("--include-absent");
  // The name is kept as typed so it can be reported. The table below turns it into the KeySort the
  // sort uses.
  s.sort_name = arguments.Value("--sort", "ll");
  const std::pair<const char *, KeySort> kSorts[] = {{"ll", KeySort::kLL},
                                                     {"bic", KeySort::kBIC},
                                                     {"log_ratio", KeySort::kLogRatio},
                                                     {"pct_diff", KeySort::kPctDiff}};
  const auto named = std::find_if(std::begin(kSorts), std::end(kSorts),
                                  [&](const auto &entry) { return s.sort_name == entry.first; });
  if (named == std::end(kSorts))
    throw UsageError("--sort wants ll, bic, log_ratio or pct_diff, not '" + s.sort_name + "'");
  s.sort = named->second;
  return s;
}

// The corpus size as the statistics take it; a corpus without words cannot be compared.
int32_t SizeOf(const CorpusList &corpus, const char *which) {
  // A corpus with no tokens would divide by zero in relative frequencies, so it fails. The size is
  // narrowed to int32_t because Ttwo_KWlongints holds the pair as the statistics take it.
  if (corpus.tokens <= 0) throw Failure("the " + std::string(which) + " corpus holds no words");
  if (corpus.tokens > INT32_MAX)
    throw Failure("the " + std::string(which) + " corpus holds more than 2^31 - 1 words");
  return static_cast<int32_t>(corpus.tokens);
}

// A word missing from the list counts 0. A larger count is clamped to INT32_MAX, like the target
// frequencies.
int32_t FreqOf(const TWordCounter &list, std::u16string_view word) {
  const int32_t at = list.IndexOf(word);
  return at < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(list.At(at).freq, INT32_MAX));
}

// How evenly the word spreads over the target texts: DispersionValue of its count in each.
double DispersionOver(const TWordCounter::Entry *entry, int32_t texts) {
  // One slot per target text, all 0, then each (text index, count) pair fills its slot, and pairs
  // whose index is out of range are skipped. Example: with texts 3 and per_text {(0,5),(2,1)},
  // counts are {5,0,1}. A null entry leaves all zeros. A negative text count gives an empty
  // vector.
  std::vector<int32_t> counts(static_cast<size_t>(std::max(texts, 0)), 0);
  if (entry != nullptr)
    for (const T2_longint_rec &pair : entry->per_text)
      if (pair.long0 >= 0 && pair.long0 < texts)
        counts[static_cast<size_t>(pair.long0)] =
            static_cast<int32_t>(std::min<int64_t>(pair.long1, INT32_MAX));
  return DispersionValue(std::span<const int32_t>(counts));
}

KeyRow Scored(std::u16string word, Ttwo_KWlongints freq, Ttwo_KWlongints size) {
  KeyRow row;
  row.word = std::move(word);
  row.freq = freq;
  row.size = size;
  // KWStatsCalculated gives LL, BIC, log ratio and the sign from the two frequencies and sizes.
  // The p value is taken from |LL| because LL is negative for words less frequent in the target.
  const TKeyword_entry_rec entry = KWStatsCalculated(freq, size);
  row.ll = entry.LL;
  row.bic = entry.BIC_Score;
  row.log_ratio = entry.LogRatio;
  row.negative = entry.negative_score;
  row.pct_diff = PercentDiff(freq, size);
  row.p = ChiSquareProbability(std::fabs(entry.LL));
  return row;
}

// A negative row passes only with --negative. A row whose target frequency is 0 passes only with
// include_absent, which also bypasses --min-freq. Every row must then meet both the p and the BIC
// threshold.
bool Wanted(const KeyRow &row, const KeywordSettings &s) {
  if (row.negative && !s.negative) return false;
  if (row.freq[0] == 0 ? !s.include_absent : row.freq[0] < s.min_freq) return false;
  return row.p <= s.max_p && row.bic >= s.min_bic;
}

double SortKey(const KeyRow &row, KeySort sort) {
  switch (sort) {
    case KeySort::kLL:
      return row.ll;
    case KeySort::kBIC:
      // BIC has no sign: positive key words first, the strongest negative ones last.
      return row.negative ? -row.bic : row.bic;
    case KeySort::kLogRatio:
      return row.log_ratio;
    case KeySort::kPctDiff:
      return row.pct_diff;
  }
  // Reached only for a KeySort value outside the four enumerators handled above.
  return 0;
}

std::vector<KeyRow> KeyRows(const CorpusList &target, const CorpusList &reference,
                            const KeywordSettings &s) {
  // Both sizes are checked before any scoring, so an empty corpus fails before any row is built.
  const Ttwo_KWlongints size = {SizeOf(target, "target"), SizeOf(reference, "reference")};
  std::vector<KeyRow> rows;
  for (const TWordCounter::Entry &entry : target.list.Entries()) {
    const auto freq = static_cast<int32_t>(std::min<int64_t>(entry.freq, INT32_MAX));
    KeyRow row = Scored(entry.word, {freq, FreqOf(reference.list, entry.word)}, size);
    if (!Wanted(row, s)) continue;
    // Text count and dispersion are computed only for rows that passed Wanted. Reference-only rows
    // added below keep 0 for both.
    row.texts = entry.texts;
    row.dispersion = DispersionOver(&entry, target.texts);
    rows.push_back(std::move(row));
  }
  if (s.negative && s.include_absent) {
    for (const TWordCounter::Entry &entry : reference.list.Entries()) {
      // Words met in the target were already scored above; this keeps each word to one row.
      if (target.list.IndexOf(entry.word) >= 0) continue;
      const auto freq = static_cast<int32_t>(std::min<int64_t>(entry.freq, INT32_MAX));
      KeyRow row = Scored(entry.word, {0, freq}, size);
      if (Wanted(row, s)) rows.push_back(std::move(row));
    }
  }
  // Ties keep the order above: the target list's order of first meeting, then the reference's.
  std::stable_sort(rows.begin(), rows.end(), [&](const KeyRow &x, const KeyRow &y) {
    return SortKey(x, s.sort) > SortKey(y, s.sort);
  });
  // The cut happens after sorting, so --top keeps the largest keys. A --top of 0 leaves no rows.
  if (static_cast<int64_t>(rows.size()) > s.top) rows.resize(static_cast<size_t>(s.top));
  return rows;
}

}  // namespace

std::vector<OptionSpec> KeywordsOptions() {
  std::vector<OptionSpec> options = {
      {"--reference", "REF", "the reference corpus: texts, folders or archives (repeatable)", true},
      {"--min-freq", "N", "score only words met at least N times in the target (default 1)"},
      {"--max-p", "P", "list only words whose p is at most P (default 0.000001)"},
      {"--min-bic", "B", "list only words whose BIC score is at least B"},
      {"--top", "N", "list at most N words (default all)"},
      {"--negative", "", "also list the words less frequent in the target than expected"},
      {"--include-absent", "", "with --negative: also the words met only in the reference"},
      {"--sort", "KEY", "ll (default), bic, log_ratio or pct_diff, largest first"},
      FormatOption()};
  for (const OptionSpec &option : CorpusListOptions()) options.push_back(option);
  options.push_back(ThreadsOption());
  return options;
}

KeywordsJob KeywordsJobOf(const ParsedArguments &arguments) {
  KeywordsJob job;
  job.keys = KeywordSettingsOf(arguments);
  job.target = arguments.Operands();
  job.lists = CorpusListSettingsOf(arguments, 1);
  job.lists.count.threads = ThreadsOf(arguments);
  return job;
}

// Progress may be null. Finish is called only after both corpora are counted and before scoring.
KeywordsResult RunKeywordsJob(const KeywordsJob &job, Progress *progress) {
  LoadCorpusLists(job.lists);
  const CorpusList target = ListedCorpus(job.target, job.lists, progress);
  const CorpusList reference = ListedCorpus(job.keys.references, job.lists, progress);
  if (progress != nullptr) progress->Finish();
  // Brace order follows KeywordsResult: the two sizes, the two text counts, then the rows.
  return {target.tokens, reference.tokens, target.texts, reference.texts,
          KeyRows(target, reference, job.keys)};
}

}  // namespace qv7
