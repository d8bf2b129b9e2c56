// qv7 wordlist and qv7 clusters: the frequency list of the words, or of the n-word clusters, of
// a corpus, optionally lemmatised and with stop words left out through the lemmatiser library.
// The options fill the job's settings; the job is RunWordListJob (runtime1/jobs/word_list_job.h).
#include <climits>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/corpus_options.h"
#include "cli/progress.h"
#include "cli/run_info.h"
#include "cli/table_output.h"
#include "platform/utf16_text.h"
#include "runtime1/jobs/word_list_job.h"

namespace qv7 {

namespace {

// Same checks as the job's reader: sort must be freq or alpha, --order goes only with alpha,
// --min-freq and --min-len start at 1, and --top starts at 0 (0 lists nothing) and has no cut by
// default.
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

// This table adds --info after --format; the corpus-list options follow, and --threads comes last.
std::vector<OptionSpec> WordListOptions() {
  std::vector<OptionSpec> options = {
      {"--sort", "S", "freq (default: frequency descending, then alphabetical) or alpha"},
      {"--order", "LETTERS",
       "with --sort alpha: a user's alphabet, letters separated by commas (\"a,b,c,ch,d\"); "
       "words are compared in lower case"},
      {"--min-freq", "N", "list only entries met at least N times (default 1)"},
      {"--min-len", "N", "list only entries at least N characters long (default 1)"},
      {"--top", "N", "list at most N entries (default all)"},
      FormatOption(),
      InfoOption()};
  for (const OptionSpec &option : CorpusListOptions()) options.push_back(option);
  options.push_back(ThreadsOption());
  return options;
}

// The options of qv7 clusters: --n in front of wordlist's, and no --threads. Clusters are
// counted on one thread: their lists hold about as many entries as running clusters, so workers
// counting apart would each make most of them anew, and that costs more than it saves.
std::vector<OptionSpec> ClusterListOptions() {
  // Starts from the wordlist table, so --info and the corpus-list options come along.
  std::vector<OptionSpec> options = WordListOptions();
  std::erase_if(options, [](const OptionSpec &o) { return o.name == "--threads"; });
  options.insert(options.begin(), {"--n", "N", "words per cluster, 2 to 8 (required)"});
  return options;
}

// The job the arguments ask for, for entries of n words (1: words).
WordListJob WordListJobOf(const ParsedArguments &arguments, int32_t n) {
  // Operands and --index exclude each other: 'wordlist --index DIR a.txt' fails here, and
  // 'wordlist' with neither fails on the next check.
  if (arguments.Has("--index") && !arguments.Operands().empty())
    throw UsageError("with --index no texts are given: the texts are the index's");
  if (!arguments.Has("--index") && arguments.Operands().empty())
    throw UsageError("wants at least one text, folder or archive (or --index DIR)");
  WordListJob job;
  job.corpus = arguments.Operands();
  job.listing = ListingSettingsOf(arguments);
  job.lists = CorpusListSettingsOf(arguments, n);
  // Clusters always count on one thread; only the word list (n = 1) reads --threads.
  job.lists.count.threads = n > 1 ? 1 : ThreadsOf(arguments);
  job.lists.texts_counted_only = true;
  return job;
}

int32_t ClusterSizeOf(const ParsedArguments &arguments) {
  // The presence check comes first because Integer would otherwise fall back to 2 and make --n
  // look optional.
  if (!arguments.Has("--n")) throw UsageError("clusters wants --n N (2 to 8)");
  return static_cast<int32_t>(arguments.Integer("--n", 2, 2, 8));
}

// The rows; in text format a line of totals ends them. --info gives the totals and settings on
// standard error.
void WriteListing(const WordListResult &result, const ParsedArguments &arguments,
                  OutputFormat format) {
  // The six columns must match the six cells of each row below.
  TableWriter table(std::cout, format, {"rank", "word", "freq", "percent", "texts", "forms"});
  for (const WordListRow &row : result.rows)
    table.Row({row.rank, row.word, row.freq, row.percent, row.texts, row.forms});
  // Only text format gets the totals line; tsv and json rows stay bare, as the help text says.
  if (format == OutputFormat::kText)
    std::cout << result.texts << " texts, " << result.tokens << " tokens, " << result.types
              << " types\n";
  // The info block is filled on every run; WriteInfoIfAsked decides from the arguments whether it
  // is written.
  RunInfo info;
  info.Add("texts", result.texts);
  info.Add("tokens", result.tokens);
  info.Add("types", result.types);
  info.Add("rows", static_cast<int64_t>(result.rows.size()));
  // The corpus is named by the index directory when one is given, else by the operands joined.
  info.Add("corpus", arguments.Has("--index") ? arguments.Value("--index")
                                              : JoinedNames(arguments.Operands()));
  // freq repeats ListingSettingsOf's default, so a run without --sort reports the sort it used.
  info.Add("sort", arguments.Value("--sort", "freq"));
  info.Add("lemmas", arguments.Value("--lemmas"));
  info.Add("stop", arguments.Value("--stop"));
  info.Add("words", arguments.Value("--words", "spaces"));
  WriteInfoIfAsked(arguments, info, format);
}

int RunList(const ParsedArguments &arguments, int32_t n) {
  // The job is built first, so usage errors are raised before any progress appears. The progress
  // label is clusters for n > 1 and words otherwise.
  const WordListJob job = WordListJobOf(arguments, n);
  const OutputFormat format = OutputFormatNamed(arguments.Value("--format", "text"));
  Progress progress;
  WriteListing(RunWordListJob(job, ReportsOnTerminal(progress, "", n > 1 ? "clusters" : "words")),
               arguments, format);
  return 0;
}

int RunWordlist(const ParsedArguments &arguments) {
  return RunList(arguments, 1);
}

// qv7 lemmatise is the word list with a lemma list: it reads the texts as every job does.
int RunLemmatise(const ParsedArguments &arguments) {
  // Apart from requiring --lemmas, lemmatise is the word list itself.
  if (!arguments.Has("--lemmas")) throw UsageError("lemmatise wants --lemmas LIST");
  return RunList(arguments, 1);
}

int RunClusters(const ParsedArguments &arguments) {
  // ClusterSizeOf runs before RunList, so a missing --n is reported before any other option is
  // checked.
  return RunList(arguments, ClusterSizeOf(arguments));
}

// Shared help text: each command's own paragraph is followed by these columns and then by
// kCorpusListFiles.
constexpr const char *kColumns =
    "Columns: rank, word, freq, percent (of the running words), texts (how many texts it\n"
    "occurs in), forms (the forms merged under a headword with --lemmas). text opens with a\n"
    "line of the column names and ends with a line 'N texts, N tokens, N types'; tsv holds\n"
    "the names and the rows only, json the rows only; --info gives the totals (and the\n"
    "settings) on standard error. tokens counts every running word (or cluster), stop words\n"
    "included; types counts the entries of the list before --min-freq, --min-len and --top.\n\n"
    "Texts are files, folders (walked in name order), zip archives and .docx documents, or\n"
    "'-' for standard input. Entries that differ only in case are one entry, spelled as first\n"
    "met; stop and lemma lists are looked up the same way, so 'the' in a stop list leaves\n"
    "out 'The' and 'THE' as well. A text that cannot be read is a warning\n"
    "'qv7: warning: NAME: why' and is skipped; when not one text could be read the run fails:\n"
    "'qv7: no text could be read', exit status 1.\n\n"
    "With --words icu, words are the segments of ICU's word break that hold a letter or a\n"
    "number: dictionaries find the words of Chinese, Japanese, Thai, Lao, Khmer and Burmese,\n"
    "which are written without spaces. Use it for such texts; the default suits the rest.\n\n";

}  // namespace

// wordlist counts single words (n = 1) with the full option table.
CommandSpec WordlistCommand() {
  return {"wordlist",
          "CORPUS ...",
          "the frequency word list of a corpus",
          std::string("Counts the words of the corpus: runs of letters and digits of any script,\n"
                      "with the combining marks that follow them.\n\n") +
              kColumns + kCorpusListFiles,
          WordListOptions(),
          RunWordlist};
}

// Takes the same option table as wordlist, so --lemmas is an ordinary option here, and only
// RunLemmatise makes it required.
CommandSpec LemmatiseCommand() {
  return {"lemmatise",
          "--lemmas LIST CORPUS ...",
          "the word list of headwords: qv7 wordlist with --lemmas",
          std::string("The same as qv7 wordlist --lemmas LIST (all its options): the forms of\n"
                      "each headword are counted as one entry, and the texts are read as every\n"
                      "job reads them (files, folders, archives, code pages).\n\n") +
              kColumns + kCorpusListFiles,
          WordListOptions(),
          RunLemmatise};
}

// Uses the cluster table, with --n in front and no --threads.
CommandSpec ClustersCommand() {
  return {"clusters",
          "--n N CORPUS ...",
          "the frequency list of the n-word clusters of a corpus",
          std::string("Counts every run of N consecutive words (column word holds the cluster,\n"
                      "its words joined by single spaces). Blanks, line ends, symbols, commas and\n"
                      "dashes let a cluster run on; other punctuation ends it.\n\n") +
              kColumns + kCorpusListFiles,
          ClusterListOptions(),
          RunClusters};
}

}  // namespace qv7
