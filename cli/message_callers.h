// Every message function callable by name with its arguments as command-line texts: the table
// behind qv7 messages show, built from the same list as the functions' declarations.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms.h"
#include "runtime1/definitions/basic_types.h"

namespace qv7 {

// What a parameter holds, and so how its command-line text is read.
enum class TParameterKind : uint8_t {
  text,           // as it is
  integer,        // a whole number in the parameter's range
  floating,       // a finite number
  flag,           // yes/no, true/false, 1/0
  tool,           // a tool's name ("sightline", "tt_sightline") or number
  list_types,     // list types separated by commas ("word_list,concordance_list"), or nothing
  cluster_range,  // SMALLEST,LARGEST,PERCENT of a cluster setting
  texts,          // every remaining argument
  answer_flag,    // an in-out flag the function sets: not given on the command line
};

struct TMessageParameter {
  std::string name;  // as the declaration names it: "file_name"
  TParameterKind kind;
};

struct TMessageCaller {
  std::string name;
  std::vector<TMessageParameter> parameters;  // after the owner form
  // Reads the arguments (UsageError naming the expected parameters when they do not fit) and
  // calls the function; its result as a number (void 0, bool 0 or 1).
  std::function<int64_t(const std::vector<std::string> &arguments, platform::TForm &owner)> call;

  // "file_name (text), percentage (integer), context (text)"
  std::string Usage() const;
  // The number of parameters read from the command line (in-out flags are not).
  size_t ArgumentCount() const;
};

// Every message function, in the order of the declarations; overloads share a name.
std::span<const TMessageCaller> MessageCallers();

// The caller of that name taking that many arguments: the only one of the name when it has no
// overload. UsageError when there is none of the name, or the arguments fit no overload.
const TMessageCaller &MessageCallerFor(const std::string &name, size_t argument_count);

// The name of a parameter kind, as usage messages show it.
const char *ParameterKindName(TParameterKind kind);

// The value a name gives among an enumeration's names: the full name, the name without
// `prefix`, or the ordinal; nothing otherwise.
std::optional<int> EnumValueNamed(TEnumNames names, std::string_view prefix,
                                  const std::string &text);

}  // namespace qv7
