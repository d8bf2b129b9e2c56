#include "platform/unit_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using platform::UnitList;
using platform::UnitRange;
using platform::UnitSet;

// The first index from `from` whose unit's membership is `in`, by a plain loop.
template <typename Unit, typename Set>
size_t Plainly(std::basic_string_view<Unit> text, size_t from, const Set &set, bool in) {
  for (size_t i = from; i < text.size(); ++i) {
    const auto value = static_cast<uint16_t>(static_cast<std::make_unsigned_t<Unit>>(text[i]));
    if (set.Contains(value) == in) return i;
  }
  return text.size();
}

// Sets whose tests go wrong when lanes are compared as signed values or bytes are widened with
// their sign: units from 0x80 (bytes) and 0x8000 (UTF-16) on, ranges that reach the top.
// Sets for bytes hold values up to 0xFF only.
struct SetCase {
  const char *name;
  UnitSet set;
  bool for_bytes;
};
const SetCase kSets[] = {
    {"blanks", {UnitRange(0, 0x20), UnitList({0})}, true},
    {"printable ASCII and controls",
     {UnitRange(0x20, 0x7F), UnitList({'\t', '\n', '\f', '\r'})},
     true},
    {"high bytes", {UnitRange(0x80, 0xFF), UnitList({0x80})}, true},
    {"letters", {UnitRange('a', 'a'), UnitList({'a', 'A', 0xE9, 0xC9})}, true},
    {"surrogates", {UnitRange(0xD800, 0xDFFF), UnitList({0xD800})}, false},
    {"the top unit", {UnitRange(0xFFFF, 0xFFFF), UnitList({0xFFFF})}, false},
};

// Random texts of every length up to three blocks, drawn from units on both sides of each set's
// edges, searched from every start (and past the end) with the block routines and a plain loop.
TEST(UnitScan, FindsWhatAPlainLoopFinds) {
  std::mt19937 random(5);
  const std::vector<uint16_t> draw = {
      0,    0x09, 0x0A,  0x1F,   0x20,   0x21,   'a',    'A',    0x7E,   0x7F,   0x80,   0xC9,
      0xE9, 0xFF, 0x100, 0x7FFF, 0x8000, 0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFF};
  for (const SetCase &c : kSets) {
    SCOPED_TRACE(c.name);
    for (size_t length = 0; length <= 48; ++length) {
      std::u16string wide;
      std::string bytes;
      for (size_t k = 0; k < length; ++k) {
        const uint16_t u = draw[random() % draw.size()];
        wide.push_back(static_cast<char16_t>(u));
        bytes.push_back(static_cast<char>(u & 0xFF));
      }
      const std::u16string_view w(wide);
      const std::string_view b(bytes);
      for (size_t from = 0; from <= length + 1; ++from) {
        SCOPED_TRACE(std::to_string(length) + " from " + std::to_string(from));
        EXPECT_EQ(platform::FindUnitIn(w, from, c.set), Plainly(w, from, c.set, true));
        EXPECT_EQ(platform::FindUnitNotIn(w, from, c.set), Plainly(w, from, c.set, false));
        EXPECT_EQ(platform::FindUnitIn(w, from, c.set.list), Plainly(w, from, c.set.list, true));
        EXPECT_EQ(platform::FindUnitIn(w, from, c.set.range), Plainly(w, from, c.set.range, true));
        if (!c.for_bytes) continue;
        EXPECT_EQ(platform::FindUnitIn(b, from, c.set), Plainly(b, from, c.set, true));
        EXPECT_EQ(platform::FindUnitNotIn(b, from, c.set), Plainly(b, from, c.set, false));
        EXPECT_EQ(platform::FindUnitIn(b, from, c.set.range), Plainly(b, from, c.set.range, true));
      }
    }
  }
}

// The block routines answer one bit per unit, in order, for sixteen units.
TEST(UnitScan, BlocksGiveOneBitPerUnitInOrder) {
  std::u16string wide(16, u'x');
  std::string bytes(16, 'x');
  wide[3] = wide[15] = u'\u00E9';
  bytes[0] = bytes[9] = static_cast<char>(0xE9);
  const UnitList e_acute({0xE9});
  EXPECT_EQ(platform::UnitsIn16(wide.data(), e_acute), (1u << 3) | (1u << 15));
  EXPECT_EQ(platform::UnitsIn16(bytes.data(), e_acute), (1u << 0) | (1u << 9));
  std::vector<uint16_t> words(16, 0x0100);
  words[2] = words[14] = 0x0140;
  EXPECT_EQ(platform::WordsMatching16(words.data(), 0x0040, 0x0040), (1u << 2) | (1u << 14));
  EXPECT_EQ(platform::WordsMatching16(words.data(), 0x0040, 0),
            0xFFFFu & ~((1u << 2) | (1u << 14)));
}

TEST(UnitScan, AsciiBlocksAndTheirWidening) {
  std::string bytes = "abcdefghijklmnop";
  EXPECT_TRUE(platform::AllAscii16(bytes.data()));
  std::u16string wide(16, u'\0');
  platform::WidenBytes16(bytes.data(), wide.data());
  EXPECT_EQ(wide, u"abcdefghijklmnop");
  for (size_t k = 0; k < 16; ++k) {
    std::string one = bytes;
    one[k] = static_cast<char>(0x80);
    EXPECT_FALSE(platform::AllAscii16(one.data())) << k;
  }
}

}  // namespace
