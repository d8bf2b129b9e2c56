// qv7 dispersion: how a query's hits spread over the texts of a corpus. The options are qv7
// concord's search options (cli/concord_search.h), so the hits are concord's; the job is
// RunDispersionJob (runtime2/jobs/dispersion_job.h); this file prints its rows and measures.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/concord_search.h"
#include "cli/corpus_options.h"
#include "cli/progress.h"
#include "cli/run_info.h"
#include "cli/table_output.h"
#include "runtime1/index/corpus_index.h"
#include "runtime2/jobs/dispersion_job.h"

namespace qv7 {

namespace {

// Collects concord's search options, then --format, --info and --index, then the walking options
// with the format options appended. The walking defaults are those of a plain CorpusWalk.
std::vector<OptionSpec> DispersionOptions() {
  std::vector<OptionSpec> options = ConcordSearchOptions();
  options.push_back(FormatOption());
  options.push_back(InfoOption());
  options.push_back(IndexOption());
  std::vector<OptionSpec> walk = CorpusWalkOptions(CorpusWalk{});
  for (const OptionSpec &option : CorpusFormatOptions()) walk.push_back(option);
  options.insert(options.end(), walk.begin(), walk.end());
  return options;
}

// The corpus line that ends the text format: the totals and the three measures.
std::string CorpusLine(const DispersionMeasures &m) {
  // Reals are always written as in text format, because this line is printed only for that format.
  const auto real = [](double value) { return RealText(value, OutputFormat::kText); };
  return "corpus: " + std::to_string(m.hits) + " hits in " + std::to_string(m.parts) +
         " texts of " + std::to_string(m.size) + " words; range " + std::to_string(m.range) +
         "; Juilland's D " + real(m.juilland_d) + ", DP " + real(m.dp) + ", DPnorm " +
         real(m.dp_norm);
}

// Rows follow result.texts in order. tsv and json get the table alone, and the corpus line is
// added after the table only in text format.
void PrintRows(const DispersionResult &result, OutputFormat format) {
  TableWriter table(std::cout, format, {"text", "words", "hits", "per_million"});
  for (const DispersionText &text : result.texts)
    table.Row({std::string_view(text.name), text.words, text.hits, text.per_million});
  if (format == OutputFormat::kText) std::cout << CorpusLine(result.measures) << '\n';
}

int RunDispersion(const ParsedArguments &arguments) {
  const ConcordSettings search = ConcordSearchSettingsOf(arguments, "dispersion");
  const OutputFormat format = OutputFormatNamed(arguments.Value("--format", "text"));
  // progress is declared outside the try block and reports inside it, so progress outlives the
  // reports, as ReportsOnTerminal requires.
  Progress progress;
  DispersionResult result;
  try {
    const JobReports reports = ReportsOnTerminal(progress, "dispersion: ", "hits");
    // With --index the texts come from the opened index and no operands are walked. Otherwise the
    // job reads the texts that the search settings name.
    if (arguments.Has("--index")) {
      result =
          RunIndexDispersionJob(CorpusIndex::Open(arguments.Value("--index")), search, reports);
    } else {
      result = RunDispersionJob(search, reports);
    }
  } catch (const RegexRefused &refused) {
    throw UsageError("--regex '" + refused.pattern() + "': " + refused.reason());
  } catch (const RegexFailed &failed) {
    throw Failure(failed.text() + ": --regex '" + failed.pattern() + "': " + failed.reason());
  }
  // Nothing is printed until the job has finished, so a job that throws leaves no partial table.
  PrintRows(result, format);
  const DispersionMeasures &m = result.measures;
  RunInfo info;
  // The info keys are the measures under the names the help text lists, then the search and the
  // corpus. The corpus is the index path with --index, otherwise the joined names of the texts
  // searched.
  info.Add("hits", m.hits);
  info.Add("words", m.size);
  info.Add("texts", m.parts);
  info.Add("range", m.range);
  info.Add("juilland_d", m.juilland_d);
  info.Add("dp", m.dp);
  info.Add("dp_norm", m.dp_norm);
  info.Add("search", SoughtOf(arguments));
  info.Add("corpus",
           arguments.Has("--index") ? arguments.Value("--index") : JoinedNames(search.texts));
  WriteInfoIfAsked(arguments, info, format);
  return 0;
}

}  // namespace

CommandSpec DispersionCommand() {
  return {
      "dispersion",
      "SEARCHWORDS TEXT ... | --regex PATTERN ... TEXT ... | --cql QUERY TEXT ...",
      "how evenly the hits of search words spread over the texts",
      "Finds the hits of the search words (or of --regex or --cql) in the texts (files,\n"
      "folders, zip archives, or - for standard input, walked as qv7 concord walks them)\n"
      "exactly as qv7 concord does with the same options, and prints one row per text\n"
      "searched, in the order the texts are read: text, its name; words, its running words as qv7 "
      "wordlist counts\n"
      "them with the same options (stop words included; --tag-suffix, --allowed, --words and\n"
      "the code page apply); hits, its hits; per_million, hits per million words (0 for a text\n"
      "without words). A text concord skips (unreadable, too long, not annotated for --cql) is\n"
      "a warning and no row.\n\n"
      "Over the corpus, with the texts as its parts: hits, words and texts in all; range, the\n"
      "texts with a hit; Juilland's D = 1 - CV / sqrt(m - 1), CV the coefficient of variation\n"
      "(population standard deviation over mean) of the relative frequencies of the m texts\n"
      "with words; Gries's DP = half the sum over the texts of |hits share - words share|; and\n"
      "DPnorm = DP / (1 - the smallest words share). D is 1 for an even spread and 0 for all\n"
      "hits in one text; DP and DPnorm are 0 for an even spread. Without a value of their own:\n"
      "no hits gives D 0, DP 0, DPnorm 0; one text with words gives D 1; one text DP and DPnorm\n"
      "0 (docs/dispersion.md).\n\n"
      "In text format a line naming the columns and the rows, tab-separated, come first, and\n"
      "the corpus line ends the output: 'corpus: N hits in N texts of N words; range N;\n"
      "Juilland's D X, DP X, DPnorm X'. tsv holds the column names and the rows, json the\n"
      "rows only, an object a line (both read by pandas as they stand); numbers are in the\n"
      "shortest form that reads back to the same value (2e+05). --info\n"
      "prints the corpus measures on standard error (hits, words, texts, range, juilland_d,\n"
      "dp, dp_norm, search, corpus).\n\n"
      "When not one text could be read the run fails: 'qv7: no text could be read', exit\n"
      "status 1.",
      DispersionOptions(),
      RunDispersion};
}

}  // namespace qv7
