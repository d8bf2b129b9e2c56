#include "runtime2/jobs/keywords_job.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "platform/error.h"

namespace qv7 {

namespace {

constexpr std::pair<KeySort, const char *> kSortNames[] = {{KeySort::kLL, "ll"},
                                                           {KeySort::kBIC, "bic"},
                                                           {KeySort::kLogRatio, "log_ratio"},
                                                           {KeySort::kPctDiff, "pct_diff"}};

// The corpus size as the statistics take it; a corpus without words cannot be compared.
int32_t SizeOf(const CorpusList &corpus, const char *which) {
  if (corpus.tokens <= 0)
    throw platform::Error("the " + std::string(which) + " corpus holds no words");
  if (corpus.tokens > INT32_MAX)
    throw platform::Error("the " + std::string(which) + " corpus holds more than 2^31 - 1 words");
  return static_cast<int32_t>(corpus.tokens);
}

int32_t FreqOf(const TWordCounter &list, std::u16string_view word) {
  const int32_t at = list.IndexOf(word);
  return at < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(list.At(at).freq, INT32_MAX));
}

// How evenly the word spreads over the target texts: DispersionValue of its count in each.
double DispersionOver(const TWordCounter::Entry *entry, int32_t texts) {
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
  const TKeyword_entry_rec entry = KWStatsCalculated(freq, size);
  row.ll = entry.LL;
  row.bic = entry.BIC_Score;
  row.log_ratio = entry.LogRatio;
  row.negative = entry.negative_score;
  row.pct_diff = PercentDiff(freq, size);
  row.p = ChiSquareProbability(std::fabs(entry.LL));
  return row;
}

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
  return 0;
}

// The first `top` rows; with negative, the first `top` positive rows and the last `top`
// negative ones (the strongest of each sign: a list sorted largest first ends in the strongest
// negative key words), in the order given.
std::vector<KeyRow> Topmost(std::vector<KeyRow> rows, const KeywordSettings &s) {
  if (!s.negative) {
    if (static_cast<int64_t>(rows.size()) > s.top) rows.resize(static_cast<size_t>(s.top));
    return rows;
  }
  int64_t negatives = 0;
  for (const KeyRow &row : rows) negatives += row.negative ? 1 : 0;
  int64_t positives_kept = 0, negatives_passed = 0;
  std::vector<KeyRow> kept;
  for (KeyRow &row : rows) {
    const bool keep =
        row.negative ? negatives_passed++ >= negatives - s.top : positives_kept++ < s.top;
    if (keep) kept.push_back(std::move(row));
  }
  return kept;
}

std::vector<KeyRow> KeyRows(const CorpusList &target, const CorpusList &reference,
                            const KeywordSettings &s) {
  const Ttwo_KWlongints size = {SizeOf(target, "target"), SizeOf(reference, "reference")};
  std::vector<KeyRow> rows;
  for (const TWordCounter::Entry &entry : target.list.Entries()) {
    const auto freq = static_cast<int32_t>(std::min<int64_t>(entry.freq, INT32_MAX));
    KeyRow row = Scored(entry.word, {freq, FreqOf(reference.list, entry.word)}, size);
    if (!Wanted(row, s)) continue;
    row.texts = entry.texts;
    row.dispersion = DispersionOver(&entry, target.texts);
    rows.push_back(std::move(row));
  }
  if (s.negative && s.include_absent) {
    for (const TWordCounter::Entry &entry : reference.list.Entries()) {
      if (target.list.IndexOf(entry.word) >= 0) continue;
      const auto freq = static_cast<int32_t>(std::min<int64_t>(entry.freq, INT32_MAX));
      KeyRow row = Scored(entry.word, {0, freq}, size);
      if (Wanted(row, s)) rows.push_back(std::move(row));
    }
  }
  // Ties (every word absent from the reference has the same pct_diff, say) go by ll, largest
  // first, so that the weight of the evidence orders them (the strongest negative ones last),
  // then by the order above: the target list's order of first meeting, then the reference's.
  std::stable_sort(rows.begin(), rows.end(), [&](const KeyRow &x, const KeyRow &y) {
    const double kx = SortKey(x, s.sort), ky = SortKey(y, s.sort);
    return kx != ky ? kx > ky : x.ll > y.ll;
  });
  return Topmost(std::move(rows), s);
}

}  // namespace

std::optional<KeySort> KeySortNamed(std::string_view name) {
  for (const auto &[sort, sort_name] : kSortNames)
    if (name == sort_name) return sort;
  return std::nullopt;
}

const char *KeySortName(KeySort sort) {
  for (const auto &[each, name] : kSortNames)
    if (each == sort) return name;
  return "ll";
}

void CheckKeywordsJob(const KeywordsJob &job) {
  CheckCountSettings(job.lists.count);
  const KeywordSettings &s = job.keys;
  if (s.references.empty() && !job.reference_index)
    throw SettingsError("keywords wants a reference corpus");
  CheckSetting("min_freq", s.min_freq, 1, INT32_MAX);
  CheckSetting("top", s.top, 0, INT64_MAX);
  if (!(s.max_p >= 0 && s.max_p <= 1)) throw SettingsError("max_p wants a probability from 0 to 1");
  if (std::isnan(s.min_bic)) throw SettingsError("min_bic wants a number");
}

KeywordsResult RunKeywordsJob(const KeywordsJob &job, const JobReports &reports) {
  CheckKeywordsJob(job);
  const CorpusList target = ListedCorpus(job.target, job.lists, reports);
  CorpusListSettings reference_lists = job.lists;
  reference_lists.count.index = job.reference_index;
  if (job.reference_walk) reference_lists.count.walk = *job.reference_walk;
  const CorpusList reference = ListedCorpus(job.keys.references, reference_lists, reports);
  reports.Finished(target.texts + reference.texts, target.tokens + reference.tokens);
  std::vector<KeyRow> rows = KeyRows(target, reference, job.keys);
  for (KeyRow &row : rows) row.word = Shown(std::move(row.word), job.lists.shown);
  return {target.tokens, reference.tokens, target.texts, reference.texts, std::move(rows)};
}

}  // namespace qv7
