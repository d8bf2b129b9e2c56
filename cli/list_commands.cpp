// qv7 lookup and list: lemmatiser lists loaded through the library's C exports, as
// a corpus tool loads them.
#include <algorithm>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "QV7CorvaneLemmatiser.h"
#include "cli/commands.h"
#include "cli/lemmatiser_lists.h"
#include "cli/table_output.h"
#include "platform/case_mapping.h"
#include "platform/files.h"
#include "platform/utf16_text.h"
#include "runtime1/text/sentences_and_words.h"

namespace qv7 {

namespace {

OptionSpec KindOption() {
  return {"--kind", "K", "lemma, match, stop or relation (default lemma)"};
}

// Maps the --kind name to the library's list constant, defaulting to a lemma list. Any other name
// is a usage error.
uint8_t KindOf(const ParsedArguments &arguments) {
  const std::string name = arguments.Value("--kind", "lemma");
  if (name == "lemma") return QV7_AS_LEMMA;
  if (name == "match") return QV7_AS_MATCH;
  if (name == "stop") return QV7_AS_STOP;
  if (name == "relation") return QV7_AS_RELATION;
  throw UsageError("--kind wants lemma, match, stop or relation, not '" + name + "'");
}

OutputFormat FormatOf(const ParsedArguments &arguments) {
  return OutputFormatNamed(arguments.Value("--format", "text"));
}

std::string Narrow(std::u16string_view utf16) {
  return platform::Utf16ToUtf8(utf16);
}
// A null pointer from the library becomes an empty string. For a lemma look-up, that is how a
// missing headword turns into an empty column.
std::string Narrow(const void *utf16) {
  return utf16 == nullptr ? std::string()
                          : Narrow(platform::ViewOf(static_cast<const char16_t *>(utf16)));
}

std::u16string LookupForm(const std::string &word, const ListSettings &settings) {
  return QueryForm(platform::Utf8ToUtf16(word), settings);
}

void AnswerLookup(const std::string &word, uint8_t kind, const ListSettings &settings,
                  TableWriter &table) {
  // The word is put in the form the list was loaded with, upper-cased under --ignore-case.
  const std::u16string query = LookupForm(word, settings);
  const void *found = FoundInTheList(0, query.c_str(), 1, kind);
  // Match, stop and relation lists answer only membership: a sentence in text format, a 0 or 1
  // in_list column otherwise.
  if (kind != QV7_AS_LEMMA) {
    if (table.format() == OutputFormat::kText)
      std::cout << word << (found != nullptr ? ": in the list\n" : ": not in the list\n");
    else
      table.Row({word, int64_t{found != nullptr}});
    return;
  }
  // The headword is empty when the form is not found. Variants are queried separately, joined by
  // ", ", and empty unless the word is a headword.
  const std::string headword = Narrow(found);
  const std::string variants = Narrow(LemmaVariantsOf(0, query.c_str(), u", "));
  // Non-text formats get one row of three columns even when parts are empty.
  if (table.format() != OutputFormat::kText) {
    table.Row({word, headword, variants});
    return;
  }
  std::cout << word << " -> " << (found != nullptr ? headword : "(no headword)");
  if (!variants.empty()) std::cout << "; variants: " << variants;
  std::cout << "\n";
}

int RunLookup(const ParsedArguments &arguments) {
  const std::vector<std::string> &operands = arguments.Operands();
  if (operands.empty()) throw UsageError("lookup wants a list file");
  const uint8_t kind = KindOf(arguments);
  const ListSettings settings = ListSettingsOf(arguments);
  // Two header layouts match the two Row shapes in AnswerLookup: three columns for lemma lists,
  // two for the others.
  TableWriter table(std::cout, FormatOf(arguments),
                    kind == QV7_AS_LEMMA ? std::vector<std::string>{"word", "headword", "variants"}
                                         : std::vector<std::string>{"word", "in_list"});
  // The list goes into slot 0, the slot every look-up in AnswerLookup queries.
  LoadList(0, kind, operands[0], settings);
  if (operands.size() > 1) {
    for (size_t i = 1; i < operands.size(); ++i) AnswerLookup(operands[i], kind, settings, table);
    return 0;
  }
  // Without WORD operands, each standard-input line is trimmed, via UTF-16, and blank lines are
  // skipped.
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::u16string trimmed(platform::Trim(std::u16string_view(platform::Utf8ToUtf16(line))));
    if (!trimmed.empty()) AnswerLookup(Narrow(trimmed), kind, settings, table);
  }
  return 0;
}

// Lemma, match and stop lists report the library's own counts. Any other kind, such as relation,
// reports only the number of lines listed.
void PrintListCounts(uint8_t kind, int32_t lines) {
  switch (kind) {
    case QV7_AS_LEMMA:
      std::cout << "-- " << LemmaHeadWordsCount(0) << " headwords, "
                << LemmaPairEntriesAltogether(0) << " pairs\n";
      break;
    case QV7_AS_MATCH:
      std::cout << "-- " << MatchListWordsCount(0) << " entries read\n";
      break;
    case QV7_AS_STOP:
      std::cout << "-- " << StopListWordsCount(0) << " entries read\n";
      break;
    default:
      std::cout << "-- " << lines << " lines listed\n";
      break;
  }
}

int RunList(const ParsedArguments &arguments) {
  if (arguments.Operands().size() != 1) throw UsageError("list wants exactly one list file");
  const uint8_t kind = KindOf(arguments);
  // The cap is kept at INT32_MAX - 1 so the N + 1 lines the help promises still fit in int32_t.
  const int32_t max_lines =
      static_cast<int32_t>(arguments.Integer("--max", INT32_MAX - 1, 0, INT32_MAX - 1));
  TableWriter table(std::cout, FormatOf(arguments), {"line"});
  LoadList(0, kind, arguments.Operands()[0], ListSettingsOf(arguments));
  // The traversal returns how many lines it produced. Each is then read back by index and printed
  // as one row.
  const int32_t lines = TraversedOne(0, max_lines, kind);
  for (int32_t i = 0; i < lines; ++i) table.Row({Narrow(GetAString(i, 1, 0))});
  if (table.format() == OutputFormat::kText) PrintListCounts(kind, lines);
  return 0;
}

// The first vector is taken by value, so appending the rest does not touch the caller's vector.
std::vector<OptionSpec> Joined(std::vector<OptionSpec> first, const std::vector<OptionSpec> &rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

}  // namespace

// The help text ends with the shared description of list files.
CommandSpec LookupCommand() {
  return {
      "lookup",
      "LIST [WORD ...]",
      "look words up in a lemma, match, stop or relation list",
      std::string("Loads LIST and answers for each WORD (or each line of standard input when\n"
                  "no WORD is given): for a lemma list the headword of the form and, when the\n"
                  "word is a headword, its variants (columns word, headword, variants); for the\n"
                  "other kinds whether the word is in the list (columns word, in_list).\n\n") +
          kListFiles,
      Joined({KindOption(), FormatOption()}, ListOptions()),
      RunLookup};
}

CommandSpec ListCommand() {
  return {
      "list",
      "LIST",
      "print a list in key order",
      std::string("Loads LIST and prints its listing in key order (column line), then, in\n"
                  "text format, its counts.\n\n") +
          kListFiles,
      Joined(
          {KindOption(), {"--max", "N", "list at most N + 1 lines (default all)"}, FormatOption()},
          ListOptions()),
      RunList};
}

}  // namespace qv7
