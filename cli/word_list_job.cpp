/*
 * Turns parsed command-line arguments into a word-list job and runs it. ListingSettingsOf reads
 * how the counted list is ranked and cut, WordListJobOf adds the corpus operands and the counting
 * settings, and RunWordListJob loads the lists, counts the corpus and hands the counter to
 * ListedRows, which ranks, filters and numbers the entries. WordListOptions gives the option
 * table, and ClusterListOptions derives the cluster table from it.
 */
#include "cli/word_list_job.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "cli/parallel_texts.h"
#include "cli/table_output.h"
#include "platform/case_mapping.h"
#include "platform/utf16_text.h"
#include "runtime1/strings/string_list_utilities.h"

namespace qv7 {

namespace {

// Ranges: --min-freq and --min-len are at least 1, and --top starts at 0 with no cut by default,
// so --top 0 gives no rows. --order is checked after --sort, so it is refused under the default
// freq.
ListingSettings ListingSettingsOf(const ParsedArguments &arguments) {
  ListingSettings s;
  const std::string sort = arguments.Value("--sort", "freq");
  if (sort != "freq" && sort != "alpha")
    throw UsageError("--sort wants freq or alpha, not '" + sort + "'");
  s.by_freq = sort == "freq";
  s.order = platform::Utf8ToUtf16(arguments.Value("--order"));
  if (!s.order.empty() && s.by_freq) throw UsageError("--order goes with --sort alpha");
  s.min_freq = arguments.Integer("--min-freq", 1, 1, INT64_MAX);
  s.min_len = arguments.Integer("--min-len", 1, 1, INT32_MAX);
  s.top = arguments.Integer("--top", INT64_MAX, 0, INT64_MAX);
  return s;
}

// The entries in the order of a user's alphabet: each word, in lower case, compared by its
// form with the alphabet's letters replaced by their places; equal forms keep the list's
// alphabetical order.
std::vector<int32_t> RankedByOrder(const TWordCounter &list, std::u16string_view order) {
  const std::unique_ptr<TStringList<>> prepared = CustomSortPreparedStringlist(order);
  std::vector<std::pair<std::u16string, int32_t>> keyed;
  for (const int32_t i : list.Ranked(false)) {
    std::u16string word = list.At(i).word;
    // The word is a copy, so only the sort key is lowered; the listed spelling stays as counted.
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

std::vector<WordListRow> ListedRows(const CorpusList &corpus, const ListingSettings &s) {
  const TWordCounter &list = corpus.list;
  std::vector<WordListRow> rows;
  const std::vector<int32_t> ranked =
      s.order.empty() ? list.Ranked(s.by_freq) : RankedByOrder(list, s.order);
  for (const int32_t i : ranked) {
    // --top counts kept rows, since entries cut by the filters below never reach rows: --top 10
    // --min-freq 5 lists the first ten entries met 5 times or more.
    if (static_cast<int64_t>(rows.size()) >= s.top) break;
    const TWordCounter::Entry &entry = list.At(i);
    // word.size() counts UTF-16 units, so with --min-len 2 a single character outside the Basic
    // Multilingual Plane passes.
    if (entry.freq < s.min_freq || static_cast<int64_t>(entry.word.size()) < s.min_len) continue;
    // Percent of the running tokens: freq 3 of 200 tokens gives 1.5. A corpus of zero tokens gives
    // 0 rather than dividing by zero.
    const double percent = corpus.tokens == 0 ? 0.0
                                              : static_cast<double>(entry.freq) * 100.0 /
                                                    static_cast<double>(corpus.tokens);
    // forms is indexed like the counter's entries; an entry beyond its end gets an empty forms
    // cell.
    const size_t at = static_cast<size_t>(i);
    // The rank is the 1-based place among the kept rows, taken from rows.size() before the push.
    rows.push_back(
        {static_cast<int64_t>(rows.size()) + 1, platform::Utf16ToUtf8(entry.word), entry.freq,
         percent, static_cast<int64_t>(entry.texts),
         at < corpus.forms.size() ? platform::Utf16ToUtf8(corpus.forms[at]) : std::string()});
  }
  return rows;
}

}  // namespace

std::vector<OptionSpec> WordListOptions() {
  std::vector<OptionSpec> options = {
      {"--sort", "S", "freq (default: frequency descending, then alphabetical) or alpha"},
      {"--order", "LETTERS",
       "with --sort alpha: a user's alphabet, letters separated by commas (\"a,b,c,ch,d\"); "
       "words are compared in lower case"},
      {"--min-freq", "N", "list only entries met at least N times (default 1)"},
      {"--min-len", "N", "list only entries at least N characters long (default 1)"},
      {"--top", "N", "list at most N entries (default all)"},
      FormatOption()};
  for (const OptionSpec &option : CorpusListOptions()) options.push_back(option);
  options.push_back(ThreadsOption());
  return options;
}

std::vector<OptionSpec> ClusterListOptions() {
  std::vector<OptionSpec> options = WordListOptions();
  std::erase_if(options, [](const OptionSpec &o) { return o.name == "--threads"; });
  options.insert(options.begin(), {"--n", "N", "words per cluster, 2 to 8 (required)"});
  return options;
}

WordListJob WordListJobOf(const ParsedArguments &arguments, int32_t n) {
  if (arguments.Operands().empty()) throw UsageError("wants at least one text, folder or archive");
  WordListJob job;
  job.corpus = arguments.Operands();
  job.listing = ListingSettingsOf(arguments);
  job.lists = CorpusListSettingsOf(arguments, n);
  job.lists.count.threads = n > 1 ? 1 : ThreadsOf(arguments);
  job.lists.texts_counted_only = true;
  return job;
}

// The presence check is needed because Integer falls back to 2, so a missing --n would otherwise
// pass silently as 2.
int32_t ClusterSizeOf(const ParsedArguments &arguments) {
  if (!arguments.Has("--n")) throw UsageError("clusters wants --n N (2 to 8)");
  return static_cast<int32_t>(arguments.Integer("--n", 2, 2, 8));
}

WordListResult RunWordListJob(const WordListJob &job, Progress *progress) {
  LoadCorpusLists(job.lists);
  // The lists must be loaded before counting. progress may be null, and Finish is called once
  // counting is done, before the rows are built.
  const CorpusList corpus = ListedCorpus(job.corpus, job.lists, progress);
  if (progress != nullptr) progress->Finish();
  return {corpus.texts, corpus.tokens, corpus.list.Count(), ListedRows(corpus, job.listing)};
}

}  // namespace qv7
