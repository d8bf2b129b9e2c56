// qv7 collocates: the words found near the hits of a node across a corpus, counted by their
// position in the span and scored by every association measure of the maths routines.
// The counting itself is RunCollocatesJob (collocates_job.h).
#include <climits>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cli/commands.h"
#include "cli/corpus_options.h"
#include "cli/progress.h"
#include "cli/run_info.h"
#include "cli/table_output.h"
#include "platform/utf16_text.h"
#include "runtime1/definitions/my_types.h"
#include "runtime2/jobs/collocates_job.h"

namespace qv7 {

namespace {

// Parses the span as L,R. Without a comma, find gives npos, so substr(0, npos) is the whole text
// and both sides take its value: "3" gives {3, 3} and "2,0" gives {2, 0}. A side that ParseInteger
// rejects (it is given bounds 0 and 100) fails the whole option, as does "0,0", since a span with
// no words could never count a collocate.
std::pair<int32_t, int32_t> SpanOf(const std::string &text) {
  const size_t comma = text.find(',');
  const auto left = ParseInteger(text.substr(0, comma), 0, 100);
  const auto right =
      comma == std::string::npos ? left : ParseInteger(text.substr(comma + 1), 0, 100);
  if (!left || !right || *left + *right == 0)
    throw UsageError("--span wants L,R (0 to 100 words left and right, not both 0), not '" + text +
                     "'");
  return {static_cast<int32_t>(*left), static_cast<int32_t>(*right)};
}

// Checks the operands before any option is read. With --index the node must be the only operand.
// Otherwise the node comes first and at least one corpus name must follow. Each count option has a
// floor of 1, and --top defaults to INT64_MAX, which leaves the list unlimited.
CollocateSettings CollocateSettingsOf(const ParsedArguments &arguments) {
  if (arguments.Has("--index") && arguments.Operands().size() != 1)
    throw UsageError("collocates --index DIR wants the node and no texts");
  if (!arguments.Has("--index") && arguments.Operands().size() < 2)
    throw UsageError("collocates wants a node and a corpus");
  CollocateSettings s;
  s.node = arguments.Operands()[0];
  s.lcid = LocaleOption(arguments, 0x0409);
  std::tie(s.left, s.right) = SpanOf(arguments.Value("--span", "5,5"));
  s.min_freq = arguments.Integer("--min-freq", 1, 1, INT32_MAX);
  s.min_joint = arguments.Integer("--min-joint", 1, 1, INT32_MAX);
  s.top = arguments.Integer("--top", INT64_MAX, 0, INT64_MAX);
  const std::string measure = arguments.Value("--measure", "joint");
  // The default name "joint" goes through the same lookup as every other name. The index found
  // becomes s.measure, the key that the rows are sorted by.
  const std::optional<int32_t> named = MeasureNamed(measure);
  if (!named)
    throw UsageError("--measure wants joint, dice, mi, mi3, z, ll, t or log_ratio, not '" +
                     measure + "'");
  s.measure = *named;
  return s;
}

// Lists the collocates options first, then format and info, then every corpus-list option appended
// as given.
std::vector<OptionSpec> CollocatesOptions() {
  std::vector<OptionSpec> options = {
      {"--span", "L,R", "words to the left and right of each hit (default 5,5)"},
      {"--min-freq", "N", "list only collocates met at least N times in the corpus (default 1)"},
      {"--min-joint", "N", "list only collocates met at least N times near the node (default 1)"},
      {"--measure", "M",
       "sort by joint (default), dice, mi, mi3, z, ll, t or log_ratio, largest first"},
      {"--top", "N", "list at most N collocates (default all)"},
      FormatOption(),
      InfoOption()};
  for (const OptionSpec &option : CorpusListOptions()) options.push_back(option);
  return options;
}

// The job the arguments ask for: the node, then the corpus.
CollocatesJob CollocatesJobOf(const ParsedArguments &arguments) {
  // The corpus is every operand after the node, so with --index this range is empty and the corpus
  // comes from the index instead.
  CollocatesJob job;
  job.collocates = CollocateSettingsOf(arguments);
  job.lists = CorpusListSettingsOf(arguments, 1);
  job.corpus.assign(arguments.Operands().begin() + 1, arguments.Operands().end());
  return job;
}

// Builds the header in the same order that RunCollocates fills each row's cells. The left
// positions run from the farthest to the nearest, then the right ones from the nearest outward.
// For a span of 2,1 this gives collocate, freq, joint, L2, L1, R1, then one column per measure in
// index order, then texts. The row's at vector must therefore hold left + right counts in that
// order.
std::vector<std::string> Columns(const CollocateSettings &s) {
  std::vector<std::string> columns = {"collocate", "freq", "joint"};
  for (int32_t k = s.left; k >= 1; --k) columns.push_back("L" + std::to_string(k));
  for (int32_t k = 1; k <= s.right; ++k) columns.push_back("R" + std::to_string(k));
  for (int32_t m = 0; m < kRelationshipMeasureCount; ++m)
    columns.push_back(platform::Utf16ToUtf8(MutualInfoChoices(static_cast<TMutualInfoStats>(m))));
  columns.push_back("texts");
  return columns;
}

// The node's frequency a, the corpus size N and the run's settings, which --info prints on
// standard error.
RunInfo InfoOf(const CollocatesResult &result, const CollocateSettings &s,
               const ParsedArguments &arguments) {
  // The corpus entry is the --index directory when one was given; otherwise it is the names after
  // the node joined together. --words is reported as "spaces" when the option is absent.
  RunInfo info;
  info.Add("node", s.node);
  info.Add("a", result.a);
  info.Add("N", result.N);
  info.Add("texts", result.texts);
  info.Add("rows", static_cast<int64_t>(result.rows.size()));
  info.Add("span", std::to_string(s.left) + "," + std::to_string(s.right));
  info.Add("corpus", arguments.Has("--index") ? arguments.Value("--index")
                                              : JoinedNames({arguments.Operands().begin() + 1,
                                                             arguments.Operands().end()}));
  info.Add("measure", MeasureName(s.measure));
  info.Add("stop", arguments.Value("--stop"));
  info.Add("lemmas", arguments.Value("--lemmas"));
  info.Add("words", arguments.Value("--words", "spaces"));
  return info;
}

// Runs the whole command. It reads the format, builds the job from the arguments, and counts with
// progress shown on the terminal. It then writes one table row per result row and adds the summary
// line and --info last.
int RunCollocates(const ParsedArguments &arguments) {
  const OutputFormat format = OutputFormatNamed(arguments.Value("--format", "text"));
  const CollocatesJob job = CollocatesJobOf(arguments);
  Progress progress;
  const CollocatesResult result =
      RunCollocatesJob(job, ReportsOnTerminal(progress, "collocates: ", "hits"));
  const CollocateSettings &s = job.collocates;
  // With no hits only a warning is printed, and the table header and summary still follow, so the
  // output keeps its usual shape.
  if (result.a == 0) PrintWarning({s.node, "no hits in the corpus"});
  TableWriter table(std::cout, format, Columns(s));
  for (const CollocateRecord &row : result.rows) {
    std::vector<Cell> cells = {row.word, row.freq, row.joint};
    // Each position count becomes its own cell, so the number of cells matches the Lk to Rk
    // columns only when row.at holds left + right values.
    for (const int64_t at : row.at) cells.emplace_back(at);
    // Each measure passes through FiniteSingle before it becomes a cell, following the column
    // order of MutualInfoChoices.
    for (const float value : row.measures) cells.emplace_back(FiniteSingle(value));
    cells.emplace_back(row.texts);
    table.Row(cells);
  }
  // Only the text format gets this closing line; tsv and json end with the last row. OnOneLine
  // keeps a node that contains line breaks on the one summary line.
  if (format == OutputFormat::kText)
    std::cout << result.rows.size() << " collocates of " << OnOneLine(s.node) << ": a=" << result.a
              << " hits, N=" << result.N << " words in " << result.texts << " texts\n";
  WriteInfoIfAsked(arguments, InfoOf(result, s, arguments), format);
  return 0;
}

}  // namespace

// Bundles the command's name, its operand synopsis, a one-line summary, the help text, the option
// list and RunCollocates as the handler into one spec.
CommandSpec CollocatesCommand() {
  const std::vector<OptionSpec> options = CollocatesOptions();
  return {
      "collocates",
      "NODE CORPUS ...",
      "the collocates of a node word and their association measures",
      "Finds every hit of the node (a search word as qv7 concord takes it: wildcards and\n"
      "'/'-separated alternatives) and counts the words within L words to its left and R to\n"
      "its right. Words are cut and counted as qv7 wordlist counts them, so freq is the word's\n"
      "word-list frequency. The span never crosses the end of a text: a hit near an end has\n"
      "fewer words on that side. The node's own occurrences inside another hit's span count\n"
      "like any other word. A word within the spans of several hits counts once, at its\n"
      "position from the nearest of them (the hit before it when equally near), so joint\n"
      "never exceeds freq. Stop words (--stop) still take their place in the span but are\n"
      "not listed. With --lemmas the forms of a headword are one collocate (its freq, joint,\n"
      "positions and texts are those of all its forms); the node is searched as typed, so\n"
      "list its forms as alternatives. --locale is the locale of the node's search; lists\n"
      "are looked up as the words are counted (case ignored).\n\n"
      "With --words icu the words are those of qv7 wordlist --words icu (ICU's word break,\n"
      "for text written without spaces): the node's hits are found as qv7 concord --words\n"
      "icu finds them, and the span, freq, joint and N are all counted in those words.\n\n"
      "Columns: collocate, freq (b), joint (c, near the node), Lk ... L1, R1 ... Rk (joint\n"
      "frequency at each position), one column per measure from a (the node's hits), b, c,\n"
      "N (the corpus's running words) and the span: Dice coefficient, Specific Mutual\n"
      "Information, MI3, Z Score, Log likelihood, T Score and Log ratio; then texts (texts\n"
      "where it occurs near the node). Log ratio is log2(a/b), the node's frequency over the\n"
      "collocate's: it does not depend on the joint frequency c, so it ranks collocates by\n"
      "how rare they are in the corpus, not by their attraction (use mi, ll or t for that);\n"
      "--measure log_ratio puts collocates of equal frequency in order of c. Every sort\n"
      "breaks its ties by c, largest first. No value printed is infinite: infinities are\n"
      "held at +-3.40282347e+38.\n\n"
      "text opens with the column names and ends with a line of a, N and the texts; tsv\n"
      "holds the names and the rows only, json the rows only; --info prints a, N and the\n"
      "settings on standard error.",
      options,
      RunCollocates};
}

}  // namespace qv7
