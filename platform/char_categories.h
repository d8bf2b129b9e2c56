// Unicode general categories of characters: the two-letter classes (Lu, Ll, Nd, Po, ...) that
// the word and sentence routines read. Stands in for the platform's character-category tests
// (its Unicode letter, digit and case tests); the data is ICU's, so a character assigned
// recently has its category here where an older platform would call it unassigned.
//
// The categories of the 65536 BMP units sit in one table built at first use; a surrogate pair
// is one character and takes the category of the character it encodes, a lone surrogate unit is
// Cs. Every routine may be called from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// The general categories, numbered as ICU numbers them.
enum class CharCategory : uint8_t {
  Cn = 0,
  Lu,
  Ll,
  Lt,
  Lm,
  Lo,
  Mn,
  Me,
  Mc,
  Nd,
  Nl,
  No,
  Zs,
  Zl,
  Zp,
  Cc,
  Cf,
  Co,
  Cs,
  Pd,
  Ps,
  Pe,
  Pc,
  Po,
  Sm,
  Sc,
  Sk,
  So,
  Pi,
  Pf,
};

// The 65536-entry table of the categories of the BMP units; it lives as long as the process.
const CharCategory *BmpCategoryTable();

// The category of one code point; Cn above U+10FFFF.
CharCategory CategoryOfCodePoint(char32_t code_point);

// The category of the character that starts at text[i] (i < text.size()) and the units it
// takes (2 for a surrogate pair, else 1).
struct CategoryAndUnits {
  CharCategory category;
  size_t units;
};
CategoryAndUnits CategoryAt(std::u16string_view text, size_t i);

// Sets of categories as bit masks (bit n for category n), for tests of membership.
constexpr uint32_t CategoryBit(CharCategory c) {
  return uint32_t{1} << static_cast<uint8_t>(c);
}
constexpr bool InCategories(CharCategory c, uint32_t mask) {
  return (CategoryBit(c) & mask) != 0;
}

}  // namespace platform
