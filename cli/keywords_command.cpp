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
#include "cli/table_output.h"
#include "platform/utf16_text.h"
#include "runtime2/jobs/keywords_job.h"

namespace qv7 {

namespace {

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
  if (arguments.Operands().empty() || s.references.empty())
    throw UsageError("keywords wants target texts and --reference REF");
  s.min_freq = arguments.Integer("--min-freq", 1, 1, INT32_MAX);
  s.max_p = RealOption(arguments, "--max-p", s.max_p);
  if (s.max_p < 0 || s.max_p > 1) throw UsageError("--max-p wants a probability from 0 to 1");
  s.min_bic = RealOption(arguments, "--min-bic", s.min_bic);
  s.top = arguments.Integer("--top", INT64_MAX, 0, INT64_MAX);
  s.negative = arguments.Has("--negative");
  s.include_absent = arguments.Has("--include-absent");
  const std::string sort = arguments.Value("--sort", "ll");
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

// The job the arguments ask for: target texts as operands, --reference repeatable.
KeywordsJob KeywordsJobOf(const ParsedArguments &arguments) {
  KeywordsJob job;
  job.keys = KeywordSettingsOf(arguments);
  job.target = arguments.Operands();
  job.lists = CorpusListSettingsOf(arguments, 1);
  job.lists.count.threads = ThreadsOf(arguments);
  return job;
}

std::string Joined(const std::vector<std::string> &names) {
  std::string joined;
  for (const std::string &name : names) joined += (joined.empty() ? "" : ";") + name;
  return joined;
}

// The settings of the run, so that a result can be reproduced: a JSON object on the first
// line in json, a comment line "# key=value ..." in tsv and text.
void WriteSettings(const ParsedArguments &arguments, const KeywordSettings &s,
                   const KeywordsResult &result, OutputFormat format) {
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"target", Joined(arguments.Operands())},
      {"reference", Joined(s.references)},
      {"sort", KeySortName(s.sort)},
      {"lemmas", arguments.Value("--lemmas")},
      {"stop", arguments.Value("--stop")},
      {"tag_suffix", arguments.Value("--tag-suffix")},
      {"mask", arguments.Value("--mask", "*")},
      {"min_bic", arguments.Value("--min-bic", "none")}};
  const std::vector<std::pair<std::string, double>> numbers = {
      {"size_target", static_cast<double>(result.size_target)},
      {"size_ref", static_cast<double>(result.size_ref)},
      {"texts_target", static_cast<double>(result.texts_target)},
      {"texts_ref", static_cast<double>(result.texts_ref)},
      {"min_freq", static_cast<double>(s.min_freq)},
      {"max_p", s.max_p},
      {"negative", s.negative ? 1.0 : 0.0},
      {"include_absent", s.include_absent ? 1.0 : 0.0}};
  const bool json = format == OutputFormat::kJson;
  std::string line = json ? "{\"settings\":{" : "#";
  for (const auto &[key, value] : texts)
    line += json ? "\"" + key + "\":\"" + JsonEscaped(value) + "\","
                 : " " + key + "=" + OnOneLine(value);
  for (const auto &[key, value] : numbers)
    line += json ? "\"" + key + "\":" + RealText(value, format) + ","
                 : " " + key + "=" + RealText(value, format);
  if (json) {
    line.back() = '}';
    line += '}';
  }
  std::cout << line << "\n";
}

int RunKeywords(const ParsedArguments &arguments) {
  const OutputFormat format = OutputFormatNamed(arguments.Value("--format", "text"));
  const KeywordsJob job = KeywordsJobOf(arguments);
  Progress progress;
  const KeywordsResult result = RunKeywordsJob(job, ReportsOnTerminal(progress, "", "words"));
  WriteSettings(arguments, job.keys, result, format);
  TableWriter table(std::cout, format,
                    {"word", "freq_target", "freq_ref", "size_target", "size_ref", "ll", "bic",
                     "log_ratio", "pct_diff", "p", "texts", "dispersion"});
  for (const KeyRow &row : result.rows)
    table.Row({platform::Utf16ToUtf8(row.word), int64_t{row.freq[0]}, int64_t{row.freq[1]},
               int64_t{row.size[0]}, int64_t{row.size[1]}, FiniteSingle(row.ll),
               FiniteSingle(row.bic), FiniteSingle(row.log_ratio), FiniteSingle(row.pct_diff),
               FiniteSingle(row.p), row.texts, FiniteSingle(row.dispersion)});
  return 0;
}

}  // namespace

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
          "log_ratio (log2 of the ratio of the relative frequencies; a frequency of 0 is floored,\n"
          "giving about +-142), pct_diff (percentage difference of the relative frequencies),\n"
          "p (chi-square tail of |ll|), texts (target texts holding the word), dispersion (how\n"
          "evenly its counts spread over the target texts: 1 even, 0 lumped; 0 with 2 texts or\n"
          "fewer).\n\n"
          "No value printed is infinite: pct_diff of a word absent from the reference is\n"
          "3.40282347e+38, the largest single. The first line holds the run's settings: a comment\n"
          "'# key=value ...' in text and tsv, an object {\"settings\":{...}} in json.\n\n"
          "A reference or target corpus without words is an error (status 1).",
          options,
          RunKeywords};
}

}  // namespace qv7
