/*
 * Builds, on first use, one catalogue entry for each heading and each non-null hint of every list
 * type's own layout rows, then serves lookups by number and the entries in build order. Entries()
 * builds the table once and registers it with RegisterResStringTable inside that same one-time
 * step, so whichever public function is called first triggers the registration.
 */
#include "runtime2/headings/base_headingsu.h"

#include <deque>
#include <map>
#include <vector>

#include "runtime2/headings/base_heading_consts.h"

namespace {

// The catalogue entries of the heading tables, by heading or hint number. Names and entries
// stay where they are built for the life of the process, as the catalogue requires.
struct HeadingEntries {
  // A deque, because push_back leaves earlier strings where they are, and each entry keeps a
  // c_str() pointer into one of them.
  std::deque<std::string> names;
  // Map nodes never move, so the pointers kept in in_order stay valid as entries are added.
  std::map<int32_t, TQVResourceString> by_number;
  std::vector<const TQVResourceString *> in_order;

  void Add(int32_t number, const char *prefix, int32_t heading_number, const char16_t *text) {
    // A null text (a column without a hint) adds no entry, so WideHStringFromN gives empty for
    // that number.
    if (text == nullptr) return;
    // A hint's name carries its heading's number, while the hint itself is keyed under number +
    // kHintNumberOffset.
    names.push_back(prefix + std::to_string(heading_number));
    const TQVResourceString &entry =
        by_number.emplace(number, TQVResourceString{names.back().c_str(), text}).first->second;
    in_order.push_back(&entry);
  }
};

const HeadingEntries &Entries() {
  // Never deleted, so the names and entries outlive every other static for the rest of the
  // process.
  static const HeadingEntries *const entries = [] {
    auto *built = new HeadingEntries;
    for (size_t ordinal = 0; ordinal < OfficialStandardNOfHeaders.size(); ++ordinal) {
      const auto rows = OwnHeadingRows(static_cast<list_type>(ordinal));
      for (size_t column = 0; column < rows.size(); ++column) {
        // Example: ordinal 2, column 5 gives heading number 305.
        const auto number = static_cast<int32_t>((ordinal + 1) * 100 + column);
        built->Add(number, "_QVColumnHeading_", number, rows[column].heading);
        built->Add(number + kHintNumberOffset, "_QVColumnHint_", number, rows[column].hint);
      }
    }
    RegisterResStringTable(built->in_order);
    return built;
  }();
  return *entries;
}

}  // namespace

std::u16string WideHStringFromN(int32_t number) {
  const auto &by_number = Entries().by_number;
  const auto found = by_number.find(number);
  return found == by_number.end() ? std::u16string() : LoadResString(found->second);
}

std::span<const TQVResourceString *const> HeadingResStrings() {
  return Entries().in_order;
}
