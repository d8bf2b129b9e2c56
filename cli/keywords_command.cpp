// qv7 keywords: the key words of a target corpus against a reference corpus. Both corpora are
// counted into word lists exactly as qv7 wordlist counts them, then every word of the target
// list (and, with --negative --include-absent, every word met only in the reference) is scored
// by the keyness statistics of the maths routines.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/corpus_options.h"
#include "cli/progress.h"
#include "cli/run_info.h"
#include "cli/table_output.h"
#include "platform/utf16_text.h"
#include "runtime1/index/corpus_index.h"
#include "runtime2/jobs/keywords_job.h"

namespace qv7 {

namespace {

// Parses a real-valued option with strtod. An absent option yields the fallback. Empty text,
// trailing characters ("1e-6x") and the non-finite results strtod accepts ("inf", "nan") throw
// UsageError.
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
  const bool indexed_reference = arguments.Has("--reference-index") ||
                                 arguments.Has("--reference-where") ||
                                 arguments.Has("--reference-text");
  // Exactly one target source and exactly one reference source are allowed. The first test fails
  // when operands and --index are both given or both missing: empty != has. The second fails when
  // --reference and an indexed reference are both given (false == false) or both missing (true ==
  // true).
  if (arguments.Operands().empty() != arguments.Has("--index") ||
      s.references.empty() == !indexed_reference)
    throw UsageError(
        "keywords wants target texts or --index DIR, and --reference REF or a reference from an "
        "index (--reference-index DIR, --reference-where KEY=VALUE, --reference-text MASK)");
  // A where or text filter needs an index to walk: its own --reference-index or the target's
  // --index.
  if (indexed_reference && !arguments.Has("--reference-index") && !arguments.Has("--index"))
    throw UsageError("--reference-where and --reference-text want --index or --reference-index");
  // At least 1, which keeps every scored target word met at least once.
  s.min_freq = arguments.Integer("--min-freq", 1, 1, INT32_MAX);
  s.max_p = RealOption(arguments, "--max-p", s.max_p);
  // Range-checked after parsing, since RealOption accepts any finite number.
  if (s.max_p < 0 || s.max_p > 1) throw UsageError("--max-p wants a probability from 0 to 1");
  // Without --min-bic the default from KeywordSettings stays in force, so the BIC test in Wanted
  // passes every row.
  s.min_bic = RealOption(arguments, "--min-bic", s.min_bic);
  // 0 is allowed and yields no rows. The INT64_MAX default means no cut.
  s.top = arguments.Integer("--top", INT64_MAX, 0, INT64_MAX);
  s.negative = arguments.Has("--negative");
  s.include_absent = arguments.Has("--include-absent");
  const std::string sort = arguments.Value("--sort", "ll");
  // An unknown name gives an empty optional, which is reported with the text as typed.
  const std::optional<KeySort> named = KeySortNamed(sort);
  if (!named) throw UsageError("--sort wants ll, bic, log_ratio or pct_diff, not '" + sort + "'");
  s.sort = *named;
  return s;
}

std::vector<OptionSpec> KeywordsOptions() {
  std::vector<OptionSpec> options = {
      {"--reference", "REF ...",
       "the reference corpus: every text, folder or archive after it up to the next option "
       "(repeatable)",
       true, "", true},
      {"--reference-index", "DIR",
       "the reference is the corpus index in DIR (a second index; with --reference-where, a "
       "subcorpus of it)"},
      {"--reference-where", "KEY=VALUE",
       "the reference is the texts of the index (--reference-index, else --index) whose "
       "metadata KEY matches VALUE (repeatable: all must match)",
       true},
      {"--reference-text", "MASK",
       "the reference is the texts of the index (--reference-index, else --index) whose names "
       "match MASK (wildcards * and ?; repeatable: any may match)",
       true},
      {"--min-freq", "N", "score only words met at least N times in the target (default 1)"},
      {"--max-p", "P", "list only words whose p is at most P (default 0.000001)"},
      {"--min-bic", "B", "list only words whose BIC score is at least B"},
      {"--top", "N", "list at most N words (with --negative, N of each sign; default all)"},
      {"--negative", "", "also list the words less frequent in the target than expected"},
      {"--include-absent", "", "with --negative: also the words met only in the reference"},
      {"--sort", "KEY", "ll (default), bic, log_ratio or pct_diff, largest first"},
      FormatOption(),
      InfoOption()};
  // The shared corpus-listing options come after the keyword options, with the thread count last.
  for (const OptionSpec &option : CorpusListOptions()) options.push_back(option);
  options.push_back(ThreadsOption());
  return options;
}

// The job the arguments ask for: target texts as operands, --reference repeatable.
KeywordsJob KeywordsJobOf(const ParsedArguments &arguments) {
  KeywordsJob job;
  job.keys = KeywordSettingsOf(arguments);
  job.target = arguments.Operands();
  // The settings that count the target also count the reference, so both lists are built alike.
  job.lists = CorpusListSettingsOf(arguments, 1);
  job.lists.count.threads = ThreadsOf(arguments);
  // A separate reference index is opened from its own directory. A filter without one reuses the
  // target's index pointer, so both sides read one CorpusIndex.
  if (arguments.Has("--reference-index")) {
    job.reference_index = std::make_shared<const CorpusIndex>(
        CorpusIndex::Open(arguments.Value("--reference-index")));
  } else if (arguments.Has("--reference-where") || arguments.Has("--reference-text")) {
    job.reference_index = job.lists.count.index;
  }
  if (job.reference_index) {
    // A reference from an index is taken by its own conditions alone.
    job.reference_walk = CorpusWalk();
    // Each condition becomes a key and pattern, and each mask is converted to UTF-16 to match the
    // index's text names.
    for (const std::string &condition : arguments.Values("--reference-where"))
      job.reference_walk->where.push_back(KeyAndPattern("--reference-where", condition));
    for (const std::string &mask : arguments.Values("--reference-text"))
      job.reference_walk->text_names.push_back(platform::Utf8ToUtf16(mask));
  }
  return job;
}

// The settings and sizes of the run, so that a result can be reproduced: --info prints them on
// standard error.
RunInfo InfoOf(const ParsedArguments &arguments, const KeywordSettings &s,
               const KeywordsResult &result) {
  RunInfo info;
  // Labels the target by its index directory, or else by the joined operand names.
  info.Add("target", arguments.Has("--index") ? arguments.Value("--index")
                                              : JoinedNames(arguments.Operands()));
  // The conditional nests to the right: --reference-index names its directory; otherwise a
  // filtered reference names the target's --index; otherwise the --reference names are joined.
  info.Add("reference", arguments.Has("--reference-index") ? arguments.Value("--reference-index")
                        : arguments.Has("--reference-where") || arguments.Has("--reference-text")
                            ? arguments.Value("--index")
                            : JoinedNames(s.references));
  info.Add("size_target", result.size_target);
  info.Add("size_ref", result.size_ref);
  info.Add("texts_target", int64_t{result.texts_target});
  info.Add("texts_ref", int64_t{result.texts_ref});
  info.Add("rows", static_cast<int64_t>(result.rows.size()));
  info.Add("sort", KeySortName(s.sort));
  info.Add("min_freq", s.min_freq);
  info.Add("max_p", s.max_p);
  // Reports the option text as typed, or "none", rather than the parsed default.
  info.Add("min_bic", arguments.Value("--min-bic", "none"));
  // Booleans are reported as 0 or 1.
  info.Add("negative", int64_t{s.negative});
  info.Add("include_absent", int64_t{s.include_absent});
  info.Add("lemmas", arguments.Value("--lemmas"));
  info.Add("stop", arguments.Value("--stop"));
  info.Add("tag_suffix", arguments.Value("--tag-suffix"));
  info.Add("mask", arguments.Value("--mask", "*"));
  return info;
}

int RunKeywords(const ParsedArguments &arguments) {
  // The format is parsed first, and it decides the table, the summary line and the --info output.
  const OutputFormat format = OutputFormatNamed(arguments.Value("--format", "text"));
  const KeywordsJob job = KeywordsJobOf(arguments);
  Progress progress;
  // Counting and scoring happen here. Progress is reported on the terminal in units of words.
  const KeywordsResult result = RunKeywordsJob(job, ReportsOnTerminal(progress, "", "words"));
  // The column names must stay in the same order as the values in each Row call below.
  TableWriter table(std::cout, format,
                    {"word", "freq_target", "freq_ref", "size_target", "size_ref", "ll", "bic",
                     "log_ratio", "pct_diff", "p", "texts", "dispersion"});
  for (const KeyRow &row : result.rows)
    table.Row({platform::Utf16ToUtf8(row.word), int64_t{row.freq[0]}, int64_t{row.freq[1]},
               int64_t{row.size[0]}, int64_t{row.size[1]}, FiniteSingle(row.ll),
               FiniteSingle(row.bic), FiniteSingle(row.log_ratio), FiniteSingle(row.pct_diff),
               FiniteDouble(row.p), row.texts, FiniteSingle(row.dispersion)});
  // Only the text format ends with a summary line; tsv and json hold rows only.
  if (format == OutputFormat::kText)
    std::cout << result.rows.size() << " key words; target " << result.texts_target << " texts, "
              << result.size_target << " words; reference " << result.texts_ref << " texts, "
              << result.size_ref << " words\n";
  // The settings report comes after the table and reuses the job's parsed settings.
  WriteInfoIfAsked(arguments, InfoOf(arguments, job.keys, result), format);
  // Failures leave by exception; a run that gets here always returns 0.
  return 0;
}

}  // namespace

// Bundles the name, usage line, one-line summary, help text, options and the runner into one
// command.
CommandSpec KeywordsCommand() {
  const std::vector<OptionSpec> options = KeywordsOptions();
  return {"keywords",
          "TARGET ... --reference REF ...",
          "the key words of a corpus against a reference corpus",
          "Counts the words of the target and of the reference corpus as qv7 wordlist does (same\n"
          "options, same sizes) and scores each word of the target list by its keyness.\n\n"
          "Columns: word, freq_target, freq_ref, size_target, size_ref (running words of each\n"
          "corpus, stop words included), ll (log likelihood, negative when the word is less\n"
          "frequent in the target than expected), bic (|ll| - ln(size_target + size_ref)),\n"
          "log_ratio (log2 of the ratio of the relative frequencies: 1 twice as frequent, -1\n"
          "half), pct_diff (percentage difference of the relative frequencies), p (the exact\n"
          "chi-square tail of |ll| with one degree of freedom, erfc(sqrt(|ll|/2)), printed as a\n"
          "double: 7.01e-113 for ll 509.8), texts (target texts holding the word), dispersion\n"
          "(how evenly its counts spread over the target texts: 1 even, 0 lumped; 0 with 2\n"
          "texts or fewer).\n\n"
          "A word absent from the reference has no finite log ratio; its reference share is\n"
          "taken as the smallest single (1.4e-45), so its log_ratio is 149 + log2 of its share\n"
          "of the target: 118 to 149 (139 for 1,000 per million words), far above any word met\n"
          "in both corpora, which stay within +-31 (so a log_ratio above 100 always means\n"
          "'absent from the reference'; below -100, 'absent from the target'). Sorted by\n"
          "log_ratio, those words come first, the more frequent\n"
          "ones first; its pct_diff is 3.40282347e+38, the largest single. Ties of the sort key\n"
          "go by ll (the strongest evidence first, the strongest negative key words last). No\n"
          "value printed is infinite.\n\n"
          "--top N keeps the first N rows; with --negative it keeps N of each sign: the N\n"
          "strongest positive key words first, the N strongest negative ones last.\n\n"
          "text opens with the column names and ends with a line of the corpora's sizes; tsv\n"
          "holds the names and the rows only, json the rows only; --info prints the run's\n"
          "settings and sizes on standard error. A reference or target corpus without words is\n"
          "an error (status 1).",
          options,
          RunKeywords};
}

}  // namespace qv7
