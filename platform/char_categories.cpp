/*
 * Maps characters to Unicode general categories with ICU's u_charType. The categories of all 65536
 * BMP units are computed once into a function-local static table, so it is built once even when
 * first used from several threads. Code points above the BMP are looked up in ICU on each call.
 */
#include "platform/char_categories.h"

#include <unicode/uchar.h>

#include <array>

#include "platform/utf16_text.h"

namespace platform {

namespace {

struct CategoryTable {
  std::array<CharCategory, 0x10000> entries;
  CategoryTable() {
    for (UChar32 c = 0; c < 0x10000; ++c)
      entries[static_cast<size_t>(c)] = static_cast<CharCategory>(u_charType(c));
  }
};

const CategoryTable &Table() {
  static const CategoryTable table;
  return table;
}

}  // namespace

const CharCategory *BmpCategoryTable() {
  return Table().entries.data();
}

CharCategory CategoryOfCodePoint(char32_t code_point) {
  if (code_point > 0x10FFFF) return CharCategory::Cn;
  if (code_point < 0x10000) return Table().entries[code_point];
  return static_cast<CharCategory>(u_charType(static_cast<UChar32>(code_point)));
}

CategoryAndUnits CategoryAt(std::u16string_view text, size_t i) {
  const char16_t u = text[i];
  // A high surrogate without a following low surrogate, or a lone low surrogate, is looked up by
  // itself and counts as one unit.
  if (!IsHighSurrogate(u) || i + 1 >= text.size() || !IsLowSurrogate(text[i + 1]))
    return {Table().entries[u], 1};
  const CodePointAndUnits cp = CodePointAt(text, i);
  return {CategoryOfCodePoint(cp.code), cp.units};
}

}  // namespace platform
