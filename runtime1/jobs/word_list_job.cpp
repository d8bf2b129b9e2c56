/*
 * Counts a corpus into a word list, then ranks and cuts it into WordListRows. RunWordListJob
 * checks the settings first, so the listing code can rely on valid ranges. It then counts through
 * ListedCorpus, reports the finished totals and lists the entries. The ranking is the list's own
 * unless a user's alphabet is given; in that case each word's lower-case form becomes a sort key
 * and the entries are stably sorted on it.
 */
#include "runtime1/jobs/word_list_job.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

#include "platform/case_mapping.h"
#include "platform/utf16_text.h"
#include "runtime1/strings/string_list_utilities.h"

namespace qv7 {

namespace {

// The entries in the order of a user's alphabet: each word, in lower case, compared by its
// form with the alphabet's letters replaced by their places; equal forms keep the list's
// alphabetical order.
std::vector<int32_t> RankedByOrder(const TWordCounter &list, std::u16string_view order) {
  // The alphabet is prepared once and reused for every word's key.
  const std::unique_ptr<TStringList<>> prepared = CustomSortPreparedStringlist(order);
  std::vector<std::pair<std::u16string, int32_t>> keyed;
  // Starting from the alphabetical ranking lets the stable sort keep that order among equal keys.
  for (const int32_t i : list.Ranked(false)) {
    std::u16string word = list.At(i).word;
    platform::LowerCaseInPlace(std::span<char16_t>(word), 0);
    keyed.emplace_back(NormalisedLineForCustomSort(word, *prepared), i);
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto &a, const auto &b) { return a.first < b.first; });
  std::vector<int32_t> ranked;
  ranked.reserve(keyed.size());
  for (const auto &[key, i] : keyed) ranked.push_back(i);
  return ranked;
}

std::vector<WordListRow> ListedRows(const CorpusList &corpus, const ListingSettings &s,
                                    WordsShown shown) {
  const TWordCounter &list = corpus.list;
  std::vector<WordListRow> rows;
  const std::vector<int32_t> ranked =
      s.order.empty() ? list.Ranked(s.by_freq) : RankedByOrder(list, s.order);
  for (const int32_t i : ranked) {
    // The check comes before the filters, so top limits the rows kept, not the entries looked at;
    // top 0 gives no rows.
    if (static_cast<int64_t>(rows.size()) >= s.top) break;
    const TWordCounter::Entry &entry = list.At(i);
    if (entry.freq < s.min_freq || static_cast<int64_t>(entry.word.size()) < s.min_len) continue;
    // Example: freq 5 of 200 tokens gives 2.5; a corpus of 0 tokens gives 0 rather than a division
    // by zero.
    const double percent = corpus.tokens == 0 ? 0.0
                                              : static_cast<double>(entry.freq) * 100.0 /
                                                    static_cast<double>(corpus.tokens);
    // forms can be shorter than the list; an entry with no forms gets an empty string.
    const size_t at = static_cast<size_t>(i);
    rows.push_back({static_cast<int64_t>(rows.size()) + 1,
                    platform::Utf16ToUtf8(Shown(entry.word, shown)), entry.freq, percent,
                    static_cast<int64_t>(entry.texts),
                    at < corpus.forms.size() ? platform::Utf16ToUtf8(Shown(corpus.forms[at], shown))
                                             : std::string()});
  }
  return rows;
}

}  // namespace

void CheckWordListJob(const WordListJob &job) {
  CheckCountSettings(job.lists.count);
  const ListingSettings &s = job.listing;
  CheckSetting("min_freq", s.min_freq, 1, INT64_MAX);
  CheckSetting("min_len", s.min_len, 1, INT32_MAX);
  CheckSetting("top", s.top, 0, INT64_MAX);
  if (!s.order.empty() && s.by_freq) throw SettingsError("order goes with the alphabetical sort");
}

WordListResult RunWordListJob(const WordListJob &job, const JobReports &reports) {
  CheckWordListJob(job);
  const CorpusList corpus = ListedCorpus(job.corpus, job.lists, reports);
  reports.Finished(corpus.texts, corpus.tokens);
  // types is the list's count before min_freq, min_len and top cut it.
  return {corpus.texts, corpus.tokens, corpus.list.Count(),
          ListedRows(corpus, job.listing, job.lists.shown)};
}

}  // namespace qv7
