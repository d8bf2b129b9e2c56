// The command line of qv7: each subcommand declares its options once, and the same table
// parses the arguments and prints the subcommand's --help, so the two cannot drift apart.
//
// Errors: a usage error (unknown option, missing or malformed value, wrong operands) raises
// UsageError, and a job raises SettingsError for settings it cannot run with; main reports either
// as one line "qv7: ..." and exit status 2. A failure of the job itself (a file that cannot be
// read, say) raises Failure or the runtime's platform::Error, reported the same way with
// status 1.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime1/corpus/corpus_reports.h"

namespace qv7 {

// A usage error is the command line's kind of the settings errors that the jobs raise, so that
// main reports both alike.
class UsageError : public SettingsError {
 public:
  explicit UsageError(const std::string &message) : SettingsError(message) {}
};

class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string &message) : std::runtime_error(message) {}
};

struct OptionSpec {
  std::string name;        // with its dashes: "--limit"
  std::string value_name;  // empty for a switch; "N", "LIST", ... for an option with a value
  std::string help;        // one line; the default, when there is one, belongs here
  bool repeatable = false;
  std::string alias = {};  // another name of the same option ("--codepage"), or empty
  // The option takes, besides its value, every argument after it up to the next option
  // ("--reference A B": both are values), so that no operand after it is taken for another.
  bool gathers = false;
};

class ParsedArguments;

struct CommandSpec {
  std::string name;
  std::string operands;     // as shown in the synopsis: "LIST [WORD ...]"
  std::string summary;      // one line for the command list
  std::string description;  // the paragraph that --help shows under the synopsis
  std::vector<OptionSpec> options;
  int (*run)(const ParsedArguments &arguments) = nullptr;
};

// The arguments of one subcommand after parsing: switches, option values and operands.
class ParsedArguments {
 public:
  bool Has(const std::string &option) const { return values_.count(option) != 0; }
  // The last value given for the option, or `fallback`.
  std::string Value(const std::string &option, const std::string &fallback = {}) const;
  // Every value given for a repeatable option, in order.
  const std::vector<std::string> &Values(const std::string &option) const;
  // The option's value as an integer within [low, high]; `fallback` when absent. Raises
  // UsageError naming the option when the value is not such an integer. Decimal or 0x hex.
  int64_t Integer(const std::string &option, int64_t fallback, int64_t low, int64_t high) const;
  const std::vector<std::string> &Operands() const { return operands_; }

 private:
  friend ParsedArguments Parse(const CommandSpec &, const std::vector<std::string> &);
  std::map<std::string, std::vector<std::string>> values_;
  std::vector<std::string> operands_;
};

// The --force switch of every command that writes files: an output file that is
// write-protected is replaced too (without it, such a file is left as it is and the command
// fails). qv7's driver acts on it for the whole command (platform::ScopedReplaceOptions).
OptionSpec ForceOption();

// The value of the option `option` (--locale): a locale identifier, decimal or 0x hex, that
// the runtime knows (platform::IsKnownLocaleIdentifier), or `fallback` when the option is
// absent. Raises UsageError naming the option for any other value.
uint32_t LocaleOption(const ParsedArguments &arguments, uint32_t fallback,
                      const std::string &option = "--locale");

// Parses the arguments after the subcommand's name. "--name=value" and "--name value" are both
// accepted; "--" ends the options; "-" alone is an operand (standard input). Raises UsageError.
ParsedArguments Parse(const CommandSpec &command, const std::vector<std::string> &arguments);

// The whole --help text of a subcommand: synopsis, description and one line per option.
std::string HelpText(const CommandSpec &command);

// Reads an integer in decimal or 0x hex; empty when the text is not one or is out of range.
std::optional<int64_t> ParseInteger(const std::string &text, int64_t low, int64_t high);

}  // namespace qv7
