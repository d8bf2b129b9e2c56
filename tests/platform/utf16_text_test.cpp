// UTF-16 text helpers: trimming, code points, comparing and converting to UTF-8.
#include "platform/utf16_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Trim cuts every code unit up to and including U+0020 from both ends, including tab, \x01, CR and
// LF. Nothing above U+0020 is cut, so NBSP (U+00A0) survives.
TEST(Utf16Text, TrimRemovesEverythingUpToSpaceFromBothEnds) {
  EXPECT_EQ(platform::Trim(std::u16string_view(u"\t\x01 word \r\n")), u"word");
  EXPECT_EQ(platform::Trim(std::u16string_view(u"\x0020\x00A0x")), u"\x00A0x");  // NBSP stays
  // Input made only of such units trims to an empty string.
  EXPECT_EQ(platform::Trim(std::u16string_view(u" \t ")), u"");
  // The narrow overload cuts bytes by the same rule, keeping the inner space. The literal is split
  // because "\x1fa" would be read as a single hex escape.
  EXPECT_EQ(platform::Trim(std::string_view("\x1f"
                                            "a b"
                                            "\x20")),
            "a b");
}

TEST(Utf16Text, CodePointAtDecodesPairsAndLeavesLoneSurrogatesAlone) {
  // Each case names the code point expected at a position and how many UTF-16 units it takes up.
  // The set covers both ends of the supplementary range.
  const struct {
    std::u16string text;
    size_t at;
    char32_t code;
    size_t units;
  } cases[] = {
      {u"a", 0, U'a', 1},
      {u"x\U0001F600", 1, U'\U0001F600', 2},
      {u"\U00010000", 0, 0x10000, 2},
      {u"\U0010FFFF", 0, 0x10FFFF, 2},
      {std::u16string(1, char16_t{0xD800}), 0, 0xD800, 1},  // a lead at the end
      {std::u16string{char16_t{0xD800}, u'a'}, 0, 0xD800, 1},
      {std::u16string{char16_t{0xDC00}, char16_t{0xD800}}, 0, 0xDC00, 1},  // pair in wrong order
  };
  // A lead surrogate with no trail, or a trail before a lead, comes back as its own value taking
  // one unit, not as a replacement.
  for (const auto &c : cases) {
    const platform::CodePointAndUnits got = platform::CodePointAt(c.text, c.at);
    EXPECT_EQ(got.code, c.code);
    EXPECT_EQ(got.units, c.units);
  }
}

// The result is the difference of the first unequal units taken as unsigned, or of the lengths
// when one string is a prefix of the other. For example, 'Z' − 'a' = 90 − 97 = −7, and ab against
// abc gives 2 − 3 = −1.
TEST(Utf16Text, CompareCodeUnitsIsUnsignedAndReturnsTheDifference) {
  struct Case {
    std::u16string a, b;
    int32_t expected;
  } cases[] = {
      {u"Zoo", u"apple", u'Z' - u'a'},
      {u"abc", u"abc", 0},
      {u"ab", u"abc", -1},
      {u"\xFFFF", u"a", 0xFFFF - u'a'},
  };
  for (const Case &c : cases) EXPECT_EQ(platform::CompareCodeUnits(c.a, c.b), c.expected);
  // Bytes are compared unsigned as well: 0xE9 is greater than 'z' (0x7A), which it would not be as
  // a signed char.
  EXPECT_GT(platform::CompareCodeUnits(std::string_view("\xE9"), std::string_view("z")), 0);
}

// é becomes two bytes, 中 three, and the pair for U+1F600 four. A lone lead surrogate becomes the
// three bytes of U+FFFD. Split literals keep a hex escape from absorbing the letter after it.
TEST(Utf16Text, ConvertsToUtf8WhateverComesAfterTheAsciiStart) {
  struct Case {
    std::u16string text;
    std::string expected;
  } cases[] = {
      {u"", ""},
      {u"plain words", "plain words"},
      {u"caf\u00E9 \u4E2D", "caf\xC3\xA9 \xE4\xB8\xAD"},
      {u"\u00E9a",
       "\xC3\xA9"
       "a"},
      {u"ab\U0001F600", "ab\xF0\x9F\x98\x80"},
      {std::u16string(u"ab") + char16_t{0xD800} + u"c",
       "ab\xEF\xBF\xBD"
       "c"},
  };
  for (const Case &c : cases) EXPECT_EQ(platform::Utf16ToUtf8(c.text), c.expected);
}

}  // namespace
