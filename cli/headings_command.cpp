// qv7 headings: the default grid columns of a list type, with their texts and layout.
#include <charconv>
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "cli/table_output.h"
#include "platform/utf16_text.h"
#include "runtime2/headings/headings_info_unit.h"

namespace qv7 {

// Accepts a list type's full enum name, its number as decimal text, or, when the full name starts
// with "lt_", the name without that prefix. "word_list" matches "lt_word_list" and "3" matches the
// fourth name. A padded number such as "03" matches nothing, because the comparison is against
// std::to_string. The first match in enum order wins, and no match raises a usage error.
list_type ListTypeNamed(const std::string &name) {
  const TEnumNames names = EnumNames(list_type{});
  for (int i = 0; i < names.count(); ++i) {
    const std::string full(names.name(i));
    if (name == full || name == std::to_string(i) ||
        (full.rfind("lt_", 0) == 0 && name == full.substr(3)))
      return static_cast<list_type>(i);
  }
  throw UsageError("unknown list type '" + name + "' (for example word_list, concordance_list)");
}

namespace {

// The enum's name for value, copied into a std::string for the table.
std::string EnumText(TEnumNames names, int value) {
  return std::string(names.name(value));
}

// A float as the shortest decimal that reads back to it (0.01, not 0.0099999997764825821).
double ShortestReal(float value) {
  // Called with no precision, std::to_chars writes the shortest text that reads back to the same
  // float, and 32 characters hold any such text. Reading that text with stod gives the double
  // nearest it, instead of the float widened exactly.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::stod(std::string(text, end));
}

// Wants exactly one operand, the list type. Each default column gives one row with cells in header
// order: numbers as int64_t, flags as yes or no, enum fields by name, and the minimum as its
// shortest decimal.
int RunHeadings(const ParsedArguments &arguments) {
  if (arguments.Operands().size() != 1) throw UsageError("headings wants one list type");
  const list_type type = ListTypeNamed(arguments.Operands()[0]);
  TableWriter table(
      std::cout, OutputFormatNamed(arguments.Value("--format", "text")),
      {"column", "number", "heading", "hint", "numerical", "editable", "case_change", "percent",
       "minimum", "decimals", "width", "alignment", "output_case", "wordwrap"});
  const auto yes_no = [](bool b) { return std::string(b ? "yes" : "no"); };
  // A list type with no layout of its own gives an empty list here, so only the header is written.
  for (const grid_head_type32 &column : DefaultHeadings(type)) {
    table.Row({int64_t{column.original_column}, int64_t{column.localization_number},
               platform::Utf16ToUtf8(column.heading), platform::Utf16ToUtf8(column.hint),
               yes_no(column.numerical), EnumText(EnumNames(editable_type{}), column.editable),
               yes_no(column.allow_case_change), yes_no(column.percent_data),
               ShortestReal(column.minimum), int64_t{column.decimals},
               int64_t{column.pixel_width96}, EnumText(EnumNames(TQVAlignment{}), column.alignment),
               EnumText(EnumNames(TOutput_results_case{}), column.output_case),
               yes_no(column.wordwrap)});
  }
  return 0;
}

}  // namespace

CommandSpec HeadingsCommand() {
  return {"headings",
          "LISTTYPE",
          "the default grid columns of a list type",
          "Lists the columns a grid of LISTTYPE starts with: index, heading number, heading and\n"
          "hint texts, whether the column holds numbers, may be edited or change case, holds\n"
          "percentages, its minimum, decimals, width in pixels at 96 dots per inch, alignment,\n"
          "output case and word wrap. LISTTYPE is a list type's name, with or without its\n"
          "\"lt_\" (word_list, lt_concordance_list), or its number. Types without a layout of\n"
          "their own list nothing.",
          {FormatOption()},
          RunHeadings};
}

}  // namespace qv7
