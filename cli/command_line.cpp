/*
 * Walks a subcommand's arguments once against its CommandSpec's option table, and prints the same
 * table as the --help text. Parse files each option's values under the option's own name, never
 * its alias, and every other argument as an operand. Value, Values and Integer read that map,
 * Integer through ParseInteger and LocaleOption through Integer. A malformed or unknown argument
 * raises a UsageError that names the option.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <charconv>

#include "platform/locale_ids.h"

namespace qv7 {

namespace {

// Where the help sentences start: a shorter name and value are padded to this column, and a longer
// one puts its help on the next line, indented to it.
constexpr size_t kHelpColumn = 24;

// An empty alias is skipped, so an option without an alias is never matched through it.
const OptionSpec *FindOption(const CommandSpec &command, const std::string &name) {
  const auto found =
      std::find_if(command.options.begin(), command.options.end(), [&](const OptionSpec &option) {
        return option.name == name || (!option.alias.empty() && option.alias == name);
      });
  return found == command.options.end() ? nullptr : &*found;
}

}  // namespace

OptionSpec ForceOption() {
  return {"--force", "", "replace an output file even when it is write-protected"};
}

uint32_t LocaleOption(const ParsedArguments &arguments, uint32_t fallback,
                      const std::string &option) {
  const auto lcid = static_cast<uint32_t>(arguments.Integer(option, fallback, 0, UINT32_MAX));
  if (!platform::IsKnownLocaleIdentifier(lcid))
    throw UsageError(option + " " + arguments.Value(option) +
                     " is not a locale identifier known here ('qv7 locale --all' lists them)");
  return lcid;
}

// "-0x1F" drops the sign, sees the prefix, reads 31 in base 16 and gives -31. A bare "0x" fails
// the length test for the prefix, so from_chars stops after the 0 and the text is refused.
std::optional<int64_t> ParseInteger(const std::string &text, int64_t low, int64_t high) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  int base = 10;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.remove_prefix(2);
  }
  uint64_t magnitude = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    return std::nullopt;
  // Checked before negation so that the negation cannot overflow, which leaves INT64_MIN itself
  // unreadable.
  if (magnitude > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
  const int64_t value =
      negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  if (value < low || value > high) return std::nullopt;
  return value;
}

// "--width 10 --width 20" gives "20". A switch holds one empty string, so its Value is empty
// rather than the fallback.
std::string ParsedArguments::Value(const std::string &option, const std::string &fallback) const {
  const auto found = values_.find(option);
  if (found == values_.end() || found->second.empty()) return fallback;
  return found->second.back();
}

const std::vector<std::string> &ParsedArguments::Values(const std::string &option) const {
  static const std::vector<std::string> none;
  const auto found = values_.find(option);
  return found == values_.end() ? none : found->second;
}

int64_t ParsedArguments::Integer(const std::string &option, int64_t fallback, int64_t low,
                                 int64_t high) const {
  if (!Has(option)) return fallback;
  const std::string text = Value(option);
  const std::optional<int64_t> value = ParseInteger(text, low, high);
  if (!value)
    throw UsageError(option + " wants a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not '" + text + "'");
  return *value;
}

ParsedArguments Parse(const CommandSpec &command, const std::vector<std::string> &arguments) {
  ParsedArguments parsed;
  bool options_ended = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string &argument = arguments[i];
    // A one-letter alias ("-o") is its option; any other argument without "--" an operand.
    const bool short_alias = argument.size() == 2 && argument[0] == '-' && argument[1] != '-' &&
                             FindOption(command, argument) != nullptr;
    // After "--" everything is an operand, even "--x".
    if (options_ended || argument == "-" || (!argument.starts_with("--") && !short_alias)) {
      parsed.operands_.push_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    // Only the first '=' splits: "--a=b=c" names --a with the value "b=c".
    const size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const OptionSpec *option = FindOption(command, name);
    if (option == nullptr) throw UsageError("unknown option " + name + " for " + command.name);
    // An option and its alias share one list, whichever of the two was written.
    std::vector<std::string> &values = parsed.values_[option->name];  // an alias as its option
    if (option->value_name.empty()) {
      if (equals != std::string::npos) throw UsageError(name + " takes no value");
      values.push_back({});
      continue;
    }
    if (equals != std::string::npos) {
      values.push_back(argument.substr(equals + 1));
    } else if (i + 1 < arguments.size()) {
      values.push_back(arguments[++i]);
    } else {
      throw UsageError(name + " wants a value (" + option->value_name + ")");
    }
    // Drops the earlier value, so only the last one given remains.
    if (!option->repeatable && values.size() > 1) values.erase(values.begin());
    if (option->gathers) {
      // "--reference A B --limit 5": A is the value, B is gathered, and --limit is left for the
      // loop.
      while (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--"))
        values.push_back(arguments[++i]);
    }
  }
  return parsed;
}

std::string HelpText(const CommandSpec &command) {
  std::string text = "usage: qv7 " + command.name;
  if (!command.options.empty()) text += " [options]";
  if (!command.operands.empty()) text += " " + command.operands;
  text += "\n\n" + command.description + "\n\nOptions:\n";
  const auto line = [&text](const OptionSpec &option) {
    std::string left = "  " + option.name;
    if (!option.value_name.empty()) left += " " + option.value_name;
    // "  --width N" is 11 characters long and is padded to 24.
    if (left.size() < kHelpColumn)
      left.resize(kHelpColumn, ' ');
    else
      left += "\n" + std::string(kHelpColumn, ' ');
    text += left + option.help + "\n";
  };
  for (const OptionSpec &option : command.options) line(option);
  line({"--help", "", "print this help and stop"});
  return text;
}

}  // namespace qv7
