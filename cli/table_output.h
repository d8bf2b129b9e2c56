// Rows of results written in one of qv7's three formats:
//   text  a header line of column names, then the values separated by tabs: for reading at a
//         terminal (commands may end it with a line of totals);
//   tsv   one header line of column names, then one line per row and nothing else, so that
//         pandas.read_csv(path, sep='\t') reads exactly the rows; a text holding a double quote
//         is written in double quotes with its quotes doubled, as CSV readers expect;
//   json  one JSON object per row and line, keyed by the column names, and nothing else
//         (pandas.read_json(path, lines=True) reads exactly the rows).
// Tabs and line breaks inside texts are shown as spaces in text and tsv, so that every row
// stays one line, and every other control character (C0, DEL, C1: a file name may hold an
// escape sequence that would drive the terminal) as \u00XX; json escapes them as JSON does.
// Numbers keep their type in json. A run's settings and totals never go among the rows: see
// run_info.h.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cli/command_line.h"

namespace qv7 {

enum class OutputFormat { kText, kTsv, kJson };

// "text", "tsv" or "json"; raises UsageError for anything else.
OutputFormat OutputFormatNamed(const std::string &name);
// The --format option shared by every subcommand that writes rows.
OptionSpec FormatOption();

// One value of a row: a text (UTF-8; owned, or a view of a text that outlives the row), a
// whole number or a real number.
using Cell = std::variant<std::string, int64_t, double, std::string_view>;

class TableWriter {
 public:
  // In tsv the header line is written at once, so that a table without rows still has it; in
  // text it comes before the first row.
  TableWriter(std::ostream &out, OutputFormat format, std::vector<std::string> columns);
  // Writes one row; it must have one cell per column.
  void Row(const std::vector<Cell> &cells);
  OutputFormat format() const { return format_; }

 private:
  void WriteHeaderOnce();
  std::ostream &out_;
  OutputFormat format_;
  std::vector<std::string> columns_;
  bool header_written_ = false;
  std::string row_;                 // the row being put together, kept for its memory
  std::vector<size_t> separators_;  // where its tabs between cells go
  std::vector<std::pair<size_t, size_t>> quoted_;  // tsv cells holding '"': start, length
};

// A tsv cell's text as written: in double quotes with its quotes doubled when it holds one,
// else as it is.
std::string TsvQuoted(std::string_view text);

// A real number in the shortest form that reads back to the same value; NaN and infinities,
// which JSON cannot carry, as null in json and as "nan"/"inf"/"-inf" elsewhere.
std::string RealText(double value, OutputFormat format);

// The text with '"', '\\' and control characters escaped for a JSON string (without quotes).
std::string JsonEscaped(const std::string &text);

// Whether the text holds a control character other than tab, CR and LF: U+0000 to U+001F,
// DEL (U+007F) or U+0080 to U+009F (in UTF-8, C2 80 to C2 9F).
bool HasControlCharacters(std::string_view text);
// The text with each control character that HasControlCharacters finds written as \u00XX.
std::string ControlCharactersEscaped(std::string_view text);

// The text with every tab, CR and LF replaced by a space, and other control characters
// escaped as ControlCharactersEscaped does.
std::string OnOneLine(std::string text);
// Replaces every tab, CR and LF of the text by a space, in place.
void BlankTabsAndBreaks(std::span<char> text);

}  // namespace qv7
