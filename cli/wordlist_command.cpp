// qv7 wordlist and qv7 clusters: the frequency list of the words, or of the n-word clusters, of
// a corpus, optionally lemmatised and with stop words left out through the lemmatiser library.
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/corpus_listing.h"
#include "cli/progress.h"
#include "cli/table_output.h"
#include "platform/case_mapping.h"
#include "platform/utf16_text.h"
#include "runtime1/strings/string_list_utilities.h"

namespace qv7 {

namespace {

struct ListingSettings {
  bool by_freq = true;
  int64_t min_freq = 1;
  int64_t min_len = 1;
  int64_t top = INT64_MAX;
  std::u16string order;  // a user's alphabet for the alphabetical order ("a,b,c,ch,d")
};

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

void WriteTotals(OutputFormat format, int64_t texts, int64_t tokens, int64_t types) {
  if (format == OutputFormat::kTsv)
    std::cout << "# texts=" << texts << " tokens=" << tokens << " types=" << types << "\n";
}

void WriteClosingTotals(OutputFormat format, int64_t texts, int64_t tokens, int64_t types) {
  if (format == OutputFormat::kJson)
    std::cout << "{\"texts\":" << texts << ",\"tokens\":" << tokens << ",\"types\":" << types
              << "}\n";
  else if (format == OutputFormat::kText)
    std::cout << texts << " texts, " << tokens << " tokens, " << types << " types\n";
}

// The entries in the order of a user's alphabet: each word, in lower case, compared by its
// form with the alphabet's letters replaced by their places; equal forms keep the list's
// alphabetical order.
std::vector<int32_t> RankedByOrder(const TWordCounter &list, std::u16string_view order) {
  const std::unique_ptr<TStringList<>> prepared = CustomSortPreparedStringlist(order);
  std::vector<std::pair<std::u16string, int32_t>> keyed;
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

void WriteListing(const TWordCounter &list, int64_t texts, int64_t tokens,
                  const std::vector<std::u16string> &forms, const ListingSettings &s,
                  OutputFormat format) {
  WriteTotals(format, texts, tokens, list.Count());
  TableWriter table(std::cout, format, {"rank", "word", "freq", "percent", "texts", "forms"});
  int64_t rank = 0;
  const std::vector<int32_t> ranked =
      s.order.empty() ? list.Ranked(s.by_freq) : RankedByOrder(list, s.order);
  for (const int32_t i : ranked) {
    if (rank >= s.top) break;
    const TWordCounter::Entry &entry = list.At(i);
    if (entry.freq < s.min_freq || static_cast<int64_t>(entry.word.size()) < s.min_len) continue;
    const double percent =
        tokens == 0 ? 0.0 : static_cast<double>(entry.freq) * 100.0 / static_cast<double>(tokens);
    const size_t at = static_cast<size_t>(i);
    table.Row({++rank, platform::Utf16ToUtf8(entry.word), entry.freq, percent,
               static_cast<int64_t>(entry.per_text.size()),
               at < forms.size() ? platform::Utf16ToUtf8(forms[at]) : std::string()});
  }
  std::cout.flush();
  WriteClosingTotals(format, texts, tokens, list.Count());
}

int RunList(const ParsedArguments &arguments, int32_t n) {
  if (arguments.Operands().empty()) throw UsageError("wants at least one text, folder or archive");
  const OutputFormat format = OutputFormatNamed(arguments.Value("--format", "text"));
  const ListingSettings s = ListingSettingsOf(arguments);
  const CorpusListSettings list_settings = CorpusListSettingsOf(arguments, n);
  LoadCorpusLists(list_settings);
  Progress progress;
  const CorpusList corpus = ListedCorpus(arguments.Operands(), list_settings, &progress);
  progress.Finish();
  WriteListing(corpus.list, corpus.texts, corpus.tokens, corpus.forms, s, format);
  return 0;
}

int RunWordlist(const ParsedArguments &arguments) {
  return RunList(arguments, 1);
}

int RunClusters(const ParsedArguments &arguments) {
  if (!arguments.Has("--n")) throw UsageError("clusters wants --n N (2 to 8)");
  return RunList(arguments, static_cast<int32_t>(arguments.Integer("--n", 2, 2, 8)));
}

std::vector<OptionSpec> ListingOptions() {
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
  return options;
}

constexpr const char *kColumns =
    "Columns: rank, word, freq, percent (of the running words), texts (how many texts it\n"
    "occurs in), forms (the forms merged under a headword with --lemmas). tsv opens with a\n"
    "line '# texts=N tokens=N types=N'; json and text end with those totals. tokens counts\n"
    "every running word (or cluster), stop words included; types counts the entries of the\n"
    "list before --min-freq, --min-len and --top.\n\n"
    "Texts are files, folders (walked in name order), zip archives and .docx documents, or\n"
    "'-' for standard input. Entries that differ only in case are one entry, spelled as first\n"
    "met; look-ups in a list with --ignore-case are upper-cased.\n\n"
    "With --words icu, words are the segments of ICU's word break that hold a letter or a\n"
    "number: dictionaries find the words of Chinese, Japanese, Thai, Lao, Khmer and Burmese,\n"
    "which are written without spaces. Use it for such texts; the default suits the rest.\n\n";

}  // namespace

CommandSpec WordlistCommand() {
  return {"wordlist",
          "CORPUS ...",
          "the frequency word list of a corpus",
          std::string("Counts the words of the corpus: runs of letters and digits of any script,\n"
                      "with the combining marks that follow them.\n\n") +
              kColumns + kListFiles,
          ListingOptions(),
          RunWordlist};
}

CommandSpec ClustersCommand() {
  std::vector<OptionSpec> options = ListingOptions();
  options.insert(options.begin(), {"--n", "N", "words per cluster, 2 to 8 (required)"});
  return {"clusters",
          "--n N CORPUS ...",
          "the frequency list of the n-word clusters of a corpus",
          std::string("Counts every run of N consecutive words (column word holds the cluster,\n"
                      "its words joined by single spaces). Blanks, line ends, symbols, commas and\n"
                      "dashes let a cluster run on; other punctuation ends it.\n\n") +
              kColumns + kListFiles,
          options,
          RunClusters};
}

}  // namespace qv7
