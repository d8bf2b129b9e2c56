// The information of a corpus command's run: its settings and totals (texts, words, hits ...),
// which --info prints on standard error so that standard output holds the rows alone (a tsv
// file pandas.read_csv reads as it is, json lines one object per row).
//
//   RunInfo info;
//   info.Add("texts", int64_t{2});
//   info.Add("mask", "*.txt");
//   WriteInfoIfAsked(arguments, info, format);   // "# texts=2 mask=*.txt" on standard error
//
// The line is "# key=value ..." (texts on one line, tabs and breaks blanked) for text and tsv,
// and one JSON object {"key":value,...} for json; keys keep the order they were added in.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "cli/table_output.h"

namespace qv7 {

class RunInfo {
 public:
  void Add(const std::string &key, const std::string &text);
  void Add(const std::string &key, const char *text) { Add(key, std::string(text)); }
  void Add(const std::string &key, int64_t number);
  void Add(const std::string &key, int32_t number) { Add(key, int64_t{number}); }
  void Add(const std::string &key, double number);
  // The one line (without its line break) in the format's form.
  std::string Line(OutputFormat format) const;

 private:
  // key, value as it is written, and whether the value is a text (quoted in json).
  struct Entry {
    std::string key, value;
    bool text;
  };
  std::vector<Entry> entries_;
};

// Texts, folders or archives named on the command line, joined by ';' for a value of the
// information.
std::string JoinedNames(const std::vector<std::string> &names);

// The --info switch of the corpus commands.
OptionSpec InfoOption();
// Writes the information's line on standard error when the arguments hold --info.
void WriteInfoIfAsked(const ParsedArguments &arguments, const RunInfo &info, OutputFormat format);

}  // namespace qv7
