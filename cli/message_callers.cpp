/*
 * Builds one TMessageCaller per entry of the QV_MESSAGE_FUNCTIONS list, holding its name, the
 * parameter names taken from the stringified declaration, a TParameterKind per parameter worked
 * out from its C++ type at compile time, and a call closure. The closure checks the argument
 * count, reads each command-line text into a value of the parameter's own type, in order, and
 * calls the function with the owner form, giving back its result as int64_t. The callers are built
 * once in a function-local static. MessageCallers exposes them all, and MessageCallerFor picks one
 * by name and argument count.
 */
#include "cli/message_callers.h"

#include <array>
#include <bitset>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>

#include "cli/command_line.h"
#include "platform/utf16_text.h"
#include "runtime1/definitions/my_types_tools.h"
#include "runtime2/messages/Corvane_error_dlgs_1.h"

namespace qv7 {

namespace {

using ListTypes = std::bitset<kListTypeCount>;

// ---- Parameter kinds by type ----

template <class T>
constexpr TParameterKind KindOf() {
  using V = std::remove_cvref_t<T>;
  // Only an unstripped bool& is an in-out answer flag, so bool and const bool& are read as flags.
  // bool must be tested before is_integral_v, which also holds for bool. The static_assert depends
  // on V, so it fires only for a parameter type that none of the branches names.
  if constexpr (std::is_same_v<T, bool &>)
    return TParameterKind::answer_flag;
  else if constexpr (std::is_same_v<V, std::u16string>)
    return TParameterKind::text;
  else if constexpr (std::is_same_v<V, bool>)
    return TParameterKind::flag;
  else if constexpr (std::is_same_v<V, tool_type>)
    return TParameterKind::tool;
  else if constexpr (std::is_integral_v<V>)
    return TParameterKind::integer;
  else if constexpr (std::is_floating_point_v<V>)
    return TParameterKind::floating;
  else if constexpr (std::is_same_v<V, ListTypes>)
    return TParameterKind::list_types;
  else if constexpr (std::is_same_v<V, TWordClusterSettingsRec>)
    return TParameterKind::cluster_range;
  else if constexpr (std::is_same_v<V, std::vector<std::u16string>>)
    return TParameterKind::texts;
  else
    static_assert(sizeof(V) == 0, "a message parameter of a type the table cannot read");
}

// ---- Reading one argument ----

// Where a bad argument is reported: the caller's usage and the parameter's name.
struct ArgumentPlace {
  const TMessageCaller &caller;
  // An index into caller.parameters. Fail names that parameter and then the whole usage, as in
  // "NAME: percentage wants an integer, not 'ten'; NAME takes ...".
  size_t parameter;

  [[noreturn]] void Fail(const std::string &value, const char *wanted) const {
    throw UsageError(caller.name + ": " + caller.parameters[parameter].name + " wants " + wanted +
                     ", not '" + value + "'; " + caller.name + " takes " + caller.Usage());
  }
};

// std::from_chars must consume the whole text, so an empty text, trailing characters ("1.5x"), a
// leading '+' or an out-of-range value gives nothing; "inf" and "nan" parse but are refused by
// isfinite.
std::optional<double> NumberIn(const std::string &text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  if (!std::isfinite(value)) return {};
  return value;
}

// Decimal only, within Integer's own range: "300" for a uint8_t parameter, "-1" for an unsigned
// one and "0x10" anywhere all end as usage errors.
template <class Integer>
Integer ReadInteger(const std::string &text, const ArgumentPlace &place) {
  Integer value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    place.Fail(text, "an integer");
  return value;
}

bool ReadFlag(const std::string &text, const ArgumentPlace &place) {
  if (text == "yes" || text == "true" || text == "1") return true;
  if (text == "no" || text == "false" || text == "0") return false;
  place.Fail(text, "yes or no");
}

// Each comma-separated piece is looked up with the lt_ prefix and sets the bit of its ordinal. An
// empty text sets none, a repeated type sets its bit once, and a final comma ends the loop without
// an empty lookup.
ListTypes ReadListTypes(const std::string &text, const ArgumentPlace &place) {
  ListTypes types;
  size_t start = 0;
  while (start < text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    const auto type =
        EnumValueNamed(EnumNames(list_type{}), "lt_", text.substr(start, comma - start));
    if (!type) place.Fail(text, "list types separated by commas");
    types.set(static_cast<size_t>(*type));
    start = comma + 1;
  }
  return types;
}

// Splits at every comma and needs exactly three fields, so "2,5,80" gives min 2, max 5 and 80.0f.
// The percent must be finite and within float's magnitude so the narrowing cast stays finite.
TWordClusterSettingsRec ReadClusterRange(const std::string &text, const ArgumentPlace &place) {
  std::vector<std::string> fields(1);
  for (char ch : text) {
    if (ch == ',')
      fields.emplace_back();
    else
      fields.back().push_back(ch);
  }
  TWordClusterSettingsRec settings;
  if (fields.size() != 3) place.Fail(text, "SMALLEST,LARGEST,PERCENT");
  settings.cluster_size_min = ReadInteger<int32_t>(fields[0], place);
  settings.cluster_size_max = ReadInteger<int32_t>(fields[1], place);
  const std::optional<double> percent = NumberIn(fields[2]);
  if (!percent || std::fabs(*percent) > std::numeric_limits<float>::max())
    place.Fail(text, "SMALLEST,LARGEST,PERCENT");
  settings.max_working_percent = static_cast<float>(*percent);
  return settings;
}

// The value a parameter of type T is given: `values` from `first` on (only the texts kind reads
// more than one).
template <class T>
std::remove_cvref_t<T> Read(const std::vector<std::string> &values, size_t first,
                            const ArgumentPlace &place) {
  using V = std::remove_cvref_t<T>;
  constexpr TParameterKind kind = KindOf<T>();
  // The kind is fixed at compile time, so only one branch is instantiated per T. An answer flag
  // reads nothing and starts false, and texts take every value from first to the end, possibly
  // none. Every other kind reads values[first], which the caller's count check has made sure
  // exists.
  if constexpr (kind == TParameterKind::answer_flag) {
    return false;
  } else if constexpr (kind == TParameterKind::texts) {
    V texts;
    for (size_t i = first; i < values.size(); ++i)
      texts.push_back(platform::Utf8ToUtf16(values[i]));
    return texts;
  } else {
    const std::string &text = values[first];
    if constexpr (kind == TParameterKind::text) {
      return platform::Utf8ToUtf16(text);
    } else if constexpr (kind == TParameterKind::flag) {
      return ReadFlag(text, place);
    } else if constexpr (kind == TParameterKind::integer) {
      return ReadInteger<V>(text, place);
    } else if constexpr (kind == TParameterKind::floating) {
      const std::optional<double> value = NumberIn(text);
      // Checked against V's own maximum, so 1e39 is refused for a float parameter but taken for a
      // double.
      if (!value || std::fabs(*value) > std::numeric_limits<V>::max()) place.Fail(text, "a number");
      return static_cast<V>(*value);
    } else if constexpr (kind == TParameterKind::tool) {
      const auto tool = EnumValueNamed(EnumNames(tool_type{}), "tt_", text);
      if (!tool) place.Fail(text, "a tool's name or number");
      return static_cast<tool_type>(*tool);
    } else if constexpr (kind == TParameterKind::list_types) {
      return ReadListTypes(text, place);
    } else {
      return ReadClusterRange(text, place);
    }
  }
}

// ---- Callers ----

// The parameters' names as the declaration's text gives them: the last word of each
// parameter, the owner form left out.
std::vector<std::string> ParameterNames(std::string_view signature) {
  // For "(platform::TForm *owner, const std::u16string &file_name, int percentage)", the text is
  // split at commas outside <>, with the closing parenthesis ending the last piece. Each piece
  // keeps its trailing run of letters, digits and underscores, giving owner, file_name and
  // percentage.
  const size_t open = signature.find('('), close = signature.rfind(')');
  std::vector<std::string> names;
  std::string current;
  int depth = 0;
  for (size_t i = open + 1; i <= close; ++i) {
    const char ch = signature[i];
    if (ch == '<') ++depth;
    if (ch == '>') --depth;
    if ((ch == ',' && depth == 0) || i == close) {
      size_t end = current.find_last_not_of(' ') + 1, start = end;
      while (start > 0 && (std::isalnum(static_cast<unsigned char>(current[start - 1])) ||
                           current[start - 1] == '_'))
        --start;
      names.push_back(current.substr(start, end - start));
      current.clear();
    } else {
      current.push_back(ch);
    }
  }
  names.erase(names.begin());  // the owner form
  return names;
}

template <class... Args>
constexpr std::array<TParameterKind, sizeof...(Args)> kKinds = {KindOf<Args>()...};

// The command-line place of each parameter: in-out flags take none.
template <class... Args>
constexpr std::array<size_t, sizeof...(Args)> Places() {
  // Parameter i reads values[at[i]]. An answer flag gets the next place but does not advance it,
  // so (text, bool&, int) gives places 0, 1, 1 and the int reads the second text.
  std::array<size_t, sizeof...(Args)> at{};
  size_t i = 0, next = 0;
  for (const TParameterKind kind : kKinds<Args...>) {
    at[i++] = next;
    if (kind != TParameterKind::answer_flag) ++next;
  }
  return at;
}

template <class... Args>
constexpr std::array<size_t, sizeof...(Args)> kPlaces = Places<Args...>();

template <class... Args>
constexpr bool TakesTheRest() {
  return sizeof...(Args) > 0 && kKinds<Args...>[sizeof...(Args) - 1] == TParameterKind::texts;
}

// Reads every argument (in order: a throw leaves the rest unread) and calls the function.
template <class Result, class... Args, size_t... I>
int64_t ReadAndCall(Result (*function)(platform::TForm *, Args...), platform::TForm &owner,
                    const std::vector<std::string> &values, const TMessageCaller &self,
                    std::index_sequence<I...>) {
  // Elements of a braced initializer list are evaluated left to right, so the first bad argument
  // is the one reported. The tuple holds plain values, a bool& parameter binds to its held false,
  // and a bool result becomes 0 or 1.
  std::tuple<std::remove_cvref_t<Args>...> held{Read<Args>(
      values, kPlaces<Args...>[I], ArgumentPlace { self, I })...};
  if constexpr (std::is_void_v<Result>) {
    function(&owner, std::get<I>(held)...);
    return 0;
  } else {
    return static_cast<int64_t>(function(&owner, std::get<I>(held)...));
  }
}

template <class Result, class... Args>
TMessageCaller MakeCaller(const char *name, std::string_view signature,
                          Result (*function)(platform::TForm *, Args...)) {
  // names.at throws std::out_of_range when the declaration text yields fewer names than the
  // pointer's type has parameters.
  TMessageCaller caller;
  caller.name = name;
  const std::vector<std::string> names = ParameterNames(signature);
  size_t index = 0;
  for (const TParameterKind kind : kKinds<Args...>)
    caller.parameters.push_back({names.at(index++), kind});
  // self is a copy taken before call is assigned, so it carries the name and parameters for usage
  // messages, with an empty call.
  caller.call = [function, self = caller](const std::vector<std::string> &values,
                                          platform::TForm &owner) {
    const size_t wanted = self.ArgumentCount();
    // ArgumentCount counts a final texts parameter as one although it may take no values, so such
    // a caller accepts wanted - 1 or more. With (text, int, texts), 2, 3 or more values pass, and
    // any other caller needs exactly wanted.
    if (TakesTheRest<Args...>() ? values.size() + 1 < wanted : values.size() != wanted)
      throw UsageError(self.name + " takes " + self.Usage());
    return ReadAndCall(function, owner, values, self, std::index_sequence_for<Args...>{});
  };
  return caller;
}

// The static_cast to a pointer of the stated type picks the overload that signature names, so each
// overload of a name gets its own caller. The trailing comma lets the list expand inside a braced
// initializer.
#define QV_MESSAGE_CALLER(name, signature) \
  MakeCaller(#name, #signature, static_cast<std::add_pointer_t<signature>>(&name)),

const std::vector<TMessageCaller> &Callers() {
  // Built on first use with the language's thread-safe static initialization; the same vector is
  // returned afterwards, so spans and references already given out stay valid.
  static const std::vector<TMessageCaller> callers = {QV_MESSAGE_FUNCTIONS(QV_MESSAGE_CALLER)};
  return callers;
}

#undef QV_MESSAGE_CALLER

}  // namespace

std::string TMessageCaller::Usage() const {
  std::string text;
  for (const TMessageParameter &parameter : parameters) {
    if (parameter.kind == TParameterKind::answer_flag) continue;
    if (!text.empty()) text += ", ";
    text += parameter.name + " (" + ParameterKindName(parameter.kind) + ")";
  }
  return text.empty() ? "no arguments" : text;
}

size_t TMessageCaller::ArgumentCount() const {
  size_t count = 0;
  for (const TMessageParameter &parameter : parameters)
    if (parameter.kind != TParameterKind::answer_flag) ++count;
  return count;
}

std::span<const TMessageCaller> MessageCallers() {
  return Callers();
}

// A name with one caller returns it whatever the count, leaving its call to report a wrong count
// with its usage. Among overloads, the first in declaration order whose ArgumentCount equals
// argument_count wins; if none matches, the usage error lists every form joined by "; or ".
const TMessageCaller &MessageCallerFor(const std::string &name, size_t argument_count) {
  std::vector<const TMessageCaller *> named;
  for (const TMessageCaller &caller : Callers())
    if (caller.name == name) named.push_back(&caller);
  if (named.empty()) throw UsageError("'" + name + "' is not a message; 'qv7 messages' lists them");
  if (named.size() == 1) return *named.front();
  std::string forms;
  for (const TMessageCaller *caller : named) {
    if (caller->ArgumentCount() == argument_count) return *caller;
    forms += (forms.empty() ? "" : "; or ") + caller->Usage();
  }
  throw UsageError(name + " takes " + forms);
}

const char *ParameterKindName(TParameterKind kind) {
  switch (kind) {
    case TParameterKind::text:
      return "text";
    case TParameterKind::integer:
      return "integer";
    case TParameterKind::floating:
      return "number";
    case TParameterKind::flag:
      return "yes or no";
    case TParameterKind::tool:
      return "tool";
    case TParameterKind::list_types:
      return "list types separated by commas";
    case TParameterKind::cluster_range:
      return "SMALLEST,LARGEST,PERCENT";
    case TParameterKind::texts:
      return "texts...";
    case TParameterKind::answer_flag:
      return "set by the message";
  }
  return "";
}

std::optional<int> EnumValueNamed(TEnumNames names, std::string_view prefix,
                                  const std::string &text) {
  // The first matching index wins. The ordinal is compared as its exact decimal text, so "05" does
  // not match 5. The prefix is stripped only from names that start with it, so with prefix tt_
  // both tt_sightline and sightline name the entry tt_sightline.
  for (int i = 0; i < names.count(); ++i) {
    const std::string_view full = names.name(i);
    if (text == full || text == std::to_string(i) ||
        (full.starts_with(prefix) && text == full.substr(prefix.size())))
      return i;
  }
  return std::nullopt;
}

}  // namespace qv7
