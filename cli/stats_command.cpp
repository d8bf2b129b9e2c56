// qv7 stats: the keyness of a word against a reference corpus, or the association measures of a
// node and a collocate, from counts given on the command line or, a line at a time, on standard
// input (so that a whole word list is scored at once).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/table_output.h"
#include "platform/utf16_text.h"
#include "runtime1/definitions/my_types.h"
#include "runtime2/statistics/maths_routines.h"

namespace qv7 {

namespace {

// With this default, AssocRow sets the left and right horizons to 5 each.
constexpr int32_t kDefaultSpan = 10;

// A value as printed: nine significant digits, enough to give back a single exactly.
Cell Real(double value) {
  // Printing with %.9g and reading the result back rounds the value to nine significant digits:
  // 0.1234567891234 becomes 0.123456789, which RealText then prints in its shortest form.
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return std::strtod(text, nullptr);
}

std::vector<std::string> KeynessColumns() {
  return {"ll", "bic", "log_ratio", "pct_diff", "p", "negative"};
}

// counts holds exactly four values (the keyness Form allows four and no other number): frequency
// in the text and in the reference, then the two sizes.
std::vector<Cell> KeynessRow(const std::vector<int32_t> &counts) {
  const Ttwo_KWlongints frequencies = {counts[0], counts[1]};
  const Ttwo_KWlongints sizes = {counts[2], counts[3]};
  const TKeynessStats stats = KWStatsValues(frequencies, sizes);
  // The p column is the tail of |LL|, so a negative keyness still gets a probability.
  const float magnitude = stats.LL < 0 ? -stats.LL : stats.LL;
  return {Real(stats.LL),
          Real(stats.BIC_Score),
          Real(stats.LogRatio),
          Real(PercentDiff(frequencies, sizes)),
          Real(ChiSquareProbability(magnitude)),
          int64_t{stats.negative_score}};
}

std::vector<std::string> AssocColumns() {
  // The measures of RelationshipComputation by number, under their display names.
  std::vector<std::string> columns;
  // The names are listed in the same measure order that AssocRow computes, so each column gets its
  // own value; the three names added next line up with the three values AssocRow appends last.
  for (int32_t measure = 0; measure < kRelationshipMeasureCount; ++measure)
    columns.push_back(
        platform::Utf16ToUtf8(MutualInfoChoices(static_cast<TMutualInfoStats>(measure))));
  columns.insert(columns.end(), {"Log_Likelihood_SameCorpus_Dunning", "MI_Durrant", "MI_Oakes171"});
  return columns;
}

// Counts a, b, c, N and an optional span; the span is split between the two sides.
std::vector<Cell> AssocRow(const std::vector<int32_t> &counts) {
  // Note the argument order used below: RelationshipComputation is given the joint frequency c
  // first, then a, b and n.
  const int32_t a = counts[0], b = counts[1], c = counts[2], n = counts[3];
  const int32_t span = counts.size() > 4 ? counts[4] : kDefaultSpan;
  // The left horizon gets half the span rounded toward zero and the right one the rest: 7 gives 3
  // and 4, and -3 gives -1 and -2.
  const auto left = static_cast<int16_t>(span / 2);
  const auto right = static_cast<int16_t>(span - span / 2);
  std::vector<Cell> row;
  for (int32_t measure = 0; measure < kRelationshipMeasureCount; ++measure)
    row.push_back(Real(RelationshipComputation(measure, c, a, b, n, left, right)));
  row.push_back(Real(Log_Likelihood_SameCorpus_Dunning(a, b, c, n)));
  row.push_back(Real(MI_Durrant(a, b, c, n)));
  row.push_back(Real(MI_Oakes171(a, b, c, n)));
  return row;
}

// A Form ties a measure family's column names to the function that computes one row. fewest and
// most bound how many counts such a row accepts.
struct Form {
  std::vector<std::string> columns;
  size_t fewest, most;  // how many counts a row takes
  std::vector<Cell> (*row)(const std::vector<int32_t> &);
};

// The first operand picks the form. Any name other than keyness and assoc is a usage error.
Form FormNamed(const std::string &name) {
  if (name == "keyness") return {KeynessColumns(), 4, 4, KeynessRow};
  if (name == "assoc") return {AssocColumns(), 4, 5, AssocRow};
  throw UsageError("stats wants keyness or assoc, not '" + name + "'");
}

// Accepts only values within the 32-bit range. ScoreLines also uses it to tell a leading word from
// a count.
std::optional<int32_t> CountOf(const std::string &text) {
  const std::optional<int64_t> value = ParseInteger(text, INT32_MIN, INT32_MAX);
  if (!value) return std::nullopt;
  return static_cast<int32_t>(*value);
}

// A span within what two 16-bit horizons can hold.
bool SpanFits(const std::vector<int32_t> &counts) {
  // 65534 halves to a right horizon of 32767 and -65536 to -32768, both within int16. A span of
  // 65535 would give a right horizon of 32768.
  return counts.size() < 5 || (counts[4] >= -65536 && counts[4] <= 65534);
}

// Every tab cuts the line and empty fields are kept: "a\t\tb" gives "a", "" and "b", and a line
// without a tab gives one field. With tab at npos, substr takes the rest of the line.
std::vector<std::string> Fields(const std::string &line) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

// Scores the lines of standard input: [WORD TAB] COUNT TAB COUNT ... Whether rows carry a word
// is settled by the first line. Raises Failure naming the line of a malformed one.
void ScoreLines(const Form &form, OutputFormat format) {
  // The table is made at the first non-empty line, because only that line shows whether a word
  // column comes first.
  std::optional<TableWriter> table;
  bool with_words = false;
  std::string line;
  for (int64_t number = 1; std::getline(std::cin, line); ++number) {
    // The CR of a CRLF line is dropped, so the last count still parses.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields = Fields(line);
    std::string word;
    // A first field that does not parse as a count is taken as the word.
    const bool has_word = !CountOf(fields[0]);
    if (has_word) {
      word = fields[0];
      fields.erase(fields.begin());
    }
    if (!table) {
      with_words = has_word;
      std::vector<std::string> columns = form.columns;
      if (with_words) columns.insert(columns.begin(), "word");
      table.emplace(std::cout, format, columns);
    } else if (has_word && !with_words) {
      throw Failure("line " + std::to_string(number) + ": a word where the first line had none");
    }
    std::vector<int32_t> counts;
    for (const std::string &field : fields) {
      const std::optional<int32_t> count = CountOf(field);
      if (!count) {
        throw Failure("line " + std::to_string(number) + ": '" + field +
                      "' is not a 32-bit whole number");
      }
      counts.push_back(*count);
    }
    if (counts.size() < form.fewest || counts.size() > form.most || !SpanFits(counts)) {
      throw Failure("line " + std::to_string(number) + ": wants " + std::to_string(form.fewest) +
                    (form.most > form.fewest ? " or " + std::to_string(form.most) : "") +
                    " counts");
    }
    std::vector<Cell> row = form.row(counts);
    // The word goes first, matching the "word" column put first when the table was made.
    if (with_words) row.insert(row.begin(), word);
    table->Row(row);
  }
}

int RunStats(const ParsedArguments &arguments) {
  const std::vector<std::string> &operands = arguments.Operands();
  if (operands.empty()) throw UsageError("stats wants keyness or assoc");
  const Form form = FormNamed(operands[0]);
  const OutputFormat format = OutputFormatNamed(arguments.Value("--format", "text"));
  // With only the form name, the rows come from standard input.
  if (operands.size() == 1) {
    ScoreLines(form, format);
    return 0;
  }
  // The form name is not counted: "assoc 1 2 3 4" gives four counts.
  const size_t given = operands.size() - 1;
  if (given < form.fewest || given > form.most) {
    throw UsageError(operands[0] + " wants " + std::to_string(form.fewest) +
                     (form.most > form.fewest ? " or " + std::to_string(form.most) : "") +
                     " counts, or none to read standard input");
  }
  std::vector<int32_t> counts;
  for (size_t i = 1; i < operands.size(); ++i) {
    const std::optional<int32_t> count = CountOf(operands[i]);
    if (!count) throw UsageError("'" + operands[i] + "' is not a 32-bit whole number");
    counts.push_back(*count);
  }
  if (!SpanFits(counts)) throw UsageError("SPAN must lie within -65536 and 65534");
  // The table is made only after every check has passed, so a usage error writes no tsv header.
  TableWriter table(std::cout, format, form.columns);
  table.Row(form.row(counts));
  return 0;
}

}  // namespace

CommandSpec StatsCommand() {
  return {"stats",
          "keyness [F_TEXT F_REF SIZE_TEXT SIZE_REF] | assoc [A B C N [SPAN]]",
          "keyness and association measures from counts",
          "keyness: a word's frequency in the text and in the reference corpus and the two\n"
          "sizes in tokens give the columns ll (log likelihood, negative when the word is\n"
          "less frequent in the text than expected), bic, log_ratio, pct_diff, p (chi-square\n"
          "tail of |ll|) and negative (0/1).\n"
          "assoc: node frequency A, collocate frequency B, joint frequency C, corpus size N\n"
          "and the span searched around each node (default 10) give every association\n"
          "measure by its display name, then Log_Likelihood_SameCorpus_Dunning, MI_Durrant\n"
          "and MI_Oakes171.\n\n"
          "Without counts, each line of standard input is scored: the counts separated by\n"
          "tabs, after a word when the first column is not a number (column word). Numbers\n"
          "are printed to 9 significant digits; infinite limits as inf and -inf (null in\n"
          "json).",
          {FormatOption()},
          RunStats};
}

}  // namespace qv7
