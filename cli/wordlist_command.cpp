// qv7 wordlist and qv7 clusters: the frequency list of the words, or of the n-word clusters, of
// a corpus, optionally lemmatised and with stop words left out through the lemmatiser library.
#include <iostream>
#include <string>
#include <vector>

#include "QV7CorvaneLemmatiser.h"
#include "cli/commands.h"
#include "cli/corpus_word_lists.h"
#include "cli/lemmatiser_lists.h"
#include "cli/progress.h"
#include "cli/table_output.h"
#include "platform/utf16_text.h"

namespace qv7 {

namespace {

constexpr uint8_t kLemmaSlot = 2, kStopSlot = 2;

struct ListingSettings {
  bool by_freq = true;
  int64_t min_freq = 1;
  int64_t min_len = 1;
  int64_t top = INT64_MAX;
  std::string lemmas, stop;
  ListSettings lists{};
};

ListingSettings ListingSettingsOf(const ParsedArguments &arguments) {
  ListingSettings s;
  const std::string sort = arguments.Value("--sort", "freq");
  if (sort != "freq" && sort != "alpha")
    throw UsageError("--sort wants freq or alpha, not '" + sort + "'");
  s.by_freq = sort == "freq";
  s.min_freq = arguments.Integer("--min-freq", 1, 1, INT64_MAX);
  s.min_len = arguments.Integer("--min-len", 1, 1, INT32_MAX);
  s.top = arguments.Integer("--top", INT64_MAX, 0, INT64_MAX);
  s.lemmas = arguments.Value("--lemmas");
  s.stop = arguments.Value("--stop");
  s.lists = ListSettingsOf(arguments);
  return s;
}

CorpusCountSettings CountSettingsOf(const ParsedArguments &arguments, int32_t n) {
  CorpusCountSettings s;
  s.n = n;
  s.tag_span = static_cast<int32_t>(arguments.Integer("--tag-span", 0, 0, INT32_MAX));
  const std::u16string suffix = platform::Utf8ToUtf16(arguments.Value("--tag-suffix"));
  if (suffix.size() > 1) throw UsageError("--tag-suffix wants one character");
  s.tag_suffix = suffix.empty() ? char16_t{0} : suffix[0];
  s.code_page = static_cast<uint32_t>(arguments.Integer("--code-page", 0, 0, 65535));
  s.icu_words = IcuWordsNamed(arguments.Value("--words", "spaces"));
  return s;
}

// The counted list with stop words left out and the forms of each headword merged into it;
// `forms` receives, per entry of the result, the forms merged (only with a lemma list).
TWordCounter Lemmatised(const TWordCounter &counted, const ListingSettings &s,
                        std::vector<std::u16string> &forms) {
  TWordCounter merged;
  for (const int32_t i : counted.Ranked(true)) {
    const TWordCounter::Entry &entry = counted.At(i);
    const std::u16string query = QueryForm(entry.word, s.lists);
    if (!s.stop.empty() && FoundInTheList(kStopSlot, query.c_str(), 1, QV7_AS_STOP) != nullptr)
      continue;
    const void *headword =
        s.lemmas.empty() ? nullptr : FoundInTheList(kLemmaSlot, query.c_str(), 1, QV7_AS_LEMMA);
    const std::u16string key =
        headword != nullptr ? std::u16string(static_cast<const char16_t *>(headword)) : entry.word;
    const size_t at = static_cast<size_t>(merged.AddCounts(key, entry.per_text));
    if (forms.size() <= at) forms.resize(at + 1);
    if (headword != nullptr) {
      if (!forms[at].empty()) forms[at] += u",";
      forms[at] += entry.word;
    }
  }
  return merged;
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

void WriteListing(const TWordCounter &list, int64_t texts, int64_t tokens,
                  const std::vector<std::u16string> &forms, const ListingSettings &s,
                  OutputFormat format) {
  WriteTotals(format, texts, tokens, list.Count());
  TableWriter table(std::cout, format, {"rank", "word", "freq", "percent", "texts", "forms"});
  int64_t rank = 0;
  for (const int32_t i : list.Ranked(s.by_freq)) {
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
  const CorpusCountSettings count_settings = CountSettingsOf(arguments, n);
  if (!s.lemmas.empty()) LoadList(kLemmaSlot, QV7_AS_LEMMA, s.lemmas, s.lists);
  if (!s.stop.empty()) LoadList(kStopSlot, QV7_AS_STOP, s.stop, s.lists);
  TWordCounter counted;
  Progress progress;
  CountCorpus(arguments.Operands(), count_settings, counted, &progress);
  progress.Finish();
  std::vector<std::u16string> forms;
  if (s.lemmas.empty() && s.stop.empty()) {
    WriteListing(counted, counted.Texts(), counted.Tokens(), forms, s, format);
  } else {
    const TWordCounter merged = Lemmatised(counted, s, forms);
    WriteListing(merged, counted.Texts(), counted.Tokens(), forms, s, format);
  }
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
      {"--min-freq", "N", "list only entries met at least N times (default 1)"},
      {"--min-len", "N", "list only entries at least N characters long (default 1)"},
      {"--top", "N", "list at most N entries (default all)"},
      {"--tag-span", "N", "remove tags <...> of at most N characters (default 0: keep them)"},
      {"--tag-suffix", "C", "drop each token's part from its last C on (word/tag: --tag-suffix /)"},
      {"--code-page", "N", "code page of 8-bit texts (default 0: the ANSI code page)"},
      WordsOption(),
      {"--lemmas", "LIST", "merge the forms of each headword of this lemma list into one entry"},
      {"--stop", "LIST", "leave out the words of this stop list"},
      FormatOption()};
  for (const OptionSpec &option : ListOptions()) options.push_back(option);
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
          "[options] CORPUS ...",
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
          "--n N [options] CORPUS ...",
          "the frequency list of the n-word clusters of a corpus",
          std::string("Counts every run of N consecutive words (column word holds the cluster,\n"
                      "its words joined by single spaces). Blanks, line ends, symbols, commas and\n"
                      "dashes let a cluster run on; other punctuation ends it.\n\n") +
              kColumns + kListFiles,
          options,
          RunClusters};
}

}  // namespace qv7
