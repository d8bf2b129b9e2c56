/*
 * Gathers a run's settings and totals as keyed entries in the order they were added, and renders
 * them as one line; WriteInfoIfAsked prints that line on standard error after flushing standard
 * output.
 */
#include "cli/run_info.h"

#include <iostream>

namespace qv7 {

void RunInfo::Add(const std::string &key, const std::string &text) {
  entries_.push_back({key, text, true});
}

void RunInfo::Add(const std::string &key, int64_t number) {
  entries_.push_back({key, std::to_string(number), false});
}

void RunInfo::Add(const std::string &key, double number) {
  // Numbers that JSON cannot carry become null there, "inf" and "nan" in the other line.
  entries_.push_back({key, RealText(number, OutputFormat::kJson), false});
  if (entries_.back().value == "null") entries_.back().value = RealText(number, OutputFormat::kTsv);
}

std::string RunInfo::Line(OutputFormat format) const {
  if (format != OutputFormat::kJson) {
    std::string line = "#";
    for (const Entry &entry : entries_) line += " " + entry.key + "=" + OnOneLine(entry.value);
    return line;
  }
  std::string line = "{";
  for (const Entry &entry : entries_) {
    // Put a comma before every entry but the first: the line is longer than "{" only once an entry
    // has been written.
    if (line.size() > 1) line += ",";
    line += "\"" + JsonEscaped(entry.key) + "\":";
    // Texts are quoted and escaped; numbers are written bare, except the inf, -inf and nan that
    // Add(double) stores, which become null.
    if (entry.text)
      line += "\"" + JsonEscaped(entry.value) + "\"";
    else
      line += entry.value == "inf" || entry.value == "-inf" || entry.value == "nan" ? "null"
                                                                                    : entry.value;
  }
  return line + "}";
}

std::string JoinedNames(const std::vector<std::string> &names) {
  std::string joined;
  for (const std::string &name : names) joined += (joined.empty() ? "" : ";") + name;
  return joined;
}

OptionSpec InfoOption() {
  return {"--info", "",
          "print the run's settings and totals on standard error: '# key=value ...', or a JSON "
          "object with --format json"};
}

void WriteInfoIfAsked(const ParsedArguments &arguments, const RunInfo &info, OutputFormat format) {
  if (!arguments.Has("--info")) return;
  // Flush standard output first, so rows already buffered appear before the info line when both go
  // to one terminal.
  std::cout.flush();
  std::cerr << info.Line(format) << '\n';
}

}  // namespace qv7
