// Unmarked UTF-16 recognition and the charset guess with its code page names.
#include "platform/charset_detection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_pages.h"
#include "platform/utf16_text.h"

namespace {

using platform::Utf16Order;

// Copies each char of the text into a byte, unchanged.
std::vector<uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// Serialises UTF-16 without any byte-order mark, in the order big_endian picks, so detection has
// only the content to go on.
std::vector<uint8_t> Utf16Bytes(std::u16string_view text, bool big_endian) {
  std::vector<uint8_t> bytes;
  for (const char16_t unit : text) {
    const auto low = static_cast<uint8_t>(unit & 0xFF), high = static_cast<uint8_t>(unit >> 8);
    bytes.push_back(big_endian ? high : low);
    bytes.push_back(big_endian ? low : high);
  }
  return bytes;
}

// Each case gives raw bytes and the order expected, or kNone for 8-bit text or bytes that cannot
// be plain UTF-16. The Cyrillic word has units with high byte 0x04 and no zero byte, so detection
// cannot depend on zero bytes alone. Odd sizes, all-zero units, a lone surrogate, U+FFFF and runs
// of control units must all be refused.
TEST(Utf16OrderOfUnmarkedText, TellsUtf16TextOfEitherOrderFromEightBitText) {
  const std::u16string english = u"The quick brown fox jumps over the lazy dog.\r\n";
  const std::u16string russian = u"Все люди рождаются свободными и равными в своем достоинстве.";
  const std::u16string greek = u"Όλοι οι άνθρωποι γεννιούνται ελεύθεροι και ίσοι";
  const std::string cp1252 = platform::FromUtf16(u"Ärger über Öl, Gruß aus Köln!", 1252);
  struct Case {
    const char *what;
    std::vector<uint8_t> bytes;
    Utf16Order expected;
  } cases[] = {
      {"English, little-endian", Utf16Bytes(english, false), Utf16Order::kLittleEndian},
      {"English, big-endian", Utf16Bytes(english, true), Utf16Order::kBigEndian},
      {"Russian, little-endian", Utf16Bytes(russian, false), Utf16Order::kLittleEndian},
      {"Russian, big-endian", Utf16Bytes(russian, true), Utf16Order::kBigEndian},
      {"a Cyrillic word, no zero bytes", Utf16Bytes(u"Привет", false), Utf16Order::kLittleEndian},
      {"Greek, little-endian", Utf16Bytes(greek, false), Utf16Order::kLittleEndian},
      // ASCII of an even length reads as CJK ideographs; it must stay 8-bit text.
      {"ASCII that reads as ideographs", Bytes("Bush hid the facts"), Utf16Order::kNone},
      {"ASCII, long", Bytes("A plain line of ordinary English text, nothing more to it."),
       Utf16Order::kNone},
      {"UTF-8", Bytes(platform::Utf16ToUtf8(russian)), Utf16Order::kNone},
      {"Windows-1252", Bytes(cp1252), Utf16Order::kNone},
      {"odd size", Bytes(std::string("a\0b\0c", 5)), Utf16Order::kNone},
      {"one byte", Bytes("a"), Utf16Order::kNone},
      {"empty", {}, Utf16Order::kNone},
      {"zero units", std::vector<uint8_t>(64, 0), Utf16Order::kNone},
      {"lone surrogate", Utf16Bytes(u"abcdef\xD800ghij", false), Utf16Order::kNone},
      {"noncharacter", Utf16Bytes(u"abcdef\xFFFFghij", false), Utf16Order::kNone},
      {"binary", Bytes(std::string("\x01\x00\x02\x00\x03\x00\x7F\x00\x1B\x00\x05\x00", 12)),
       Utf16Order::kNone},
  };
  // The trace names the failing case in the shared loop.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(platform::Utf16OrderOfUnmarkedText(c.bytes), c.expected);
  }
}

// Name matching ignores letter case, as WINDOWS-1251 shows. An unknown name and the empty name
// both give code page 0.
TEST(CharsetGuess, NamesIcuCharsetsAsWindowsCodePages) {
  struct Case {
    const char *name;
    uint32_t code_page;
  } cases[] = {{"windows-1252", 1252}, {"WINDOWS-1251", 1251},
               {"ISO-8859-2", 28592},  {"ISO-8859-8-I", 28598},
               {"UTF-8", 65001},       {"Shift_JIS", 932},
               {"GB18030", 54936},     {"KOI8-R", 20866},
               {"no such charset", 0}, {"", 0}};
  for (const Case &c : cases)
    EXPECT_EQ(platform::CodePageOfCharsetName(c.name), c.code_page) << c.name;
}

// The paragraph is repeated 20 times so the guesser has enough text. The confidence must fall
// between 1 and 100, and empty input gives no guess at all.
TEST(CharsetGuess, GuessesTheCodePageOfEightBitText) {
  std::u16string russian;
  for (int i = 0; i < 20; ++i)
    russian +=
        u"Все люди рождаются свободными и равными в своем достоинстве и правах. "
        u"Они наделены разумом и совестью и должны поступать в отношении друг друга "
        u"в духе братства. ";
  const std::string cp1251 = platform::FromUtf16(russian, 1251);
  const auto guess = platform::GuessCharset(Bytes(cp1251));
  ASSERT_TRUE(guess.has_value());
  EXPECT_EQ(guess->code_page, 1251u) << guess->charset;
  EXPECT_GT(guess->confidence, 0);
  EXPECT_LE(guess->confidence, 100);
  EXPECT_FALSE(platform::GuessCharset({}).has_value());
}

TEST(Utf8Bytes, WellFormednessCoversEveryByte) {
  struct Case {
    std::string bytes;
    bool expected;
  } cases[] = {
      {"", true},
      {"plain ASCII, longer than eight bytes", true},
      {"na\xC3\xAFve", true},
      {"\xF0\x9F\x98\x80", true},                        // U+1F600
      {"caf\xE9 au lait, then more ASCII text", false},  // Windows-1252
      {"\xC0\xAF", false},                               // overlong
      {"\xED\xA0\x80", false},                           // surrogate
      {"\xF4\x90\x80\x80", false},                       // above U+10FFFF
      {"abcdefgh\xE2\x82", false},                       // cut off by the end
  };
  // Valid means every byte: overlong forms, encoded surrogates, values past U+10FFFF and a
  // sequence cut off by the end are all refused.
  for (const Case &c : cases) EXPECT_EQ(platform::IsWellFormedUtf8(c.bytes), c.expected) << c.bytes;
  struct Tail {
    std::string bytes;
    size_t cut;
  } tails[] = {{"", 0},       {"abc", 0},           {"ab\xE2\x82", 2},
               {"ab\xE2", 1}, {"a\xE2\x82\xAC", 0}, {"\xF0\x9F\x98", 3},
               {"\xC3", 1},   {"a\x80", 0}};
  // Utf8CutOffTail counts the trailing bytes of an unfinished sequence: "ab\xE2\x82" gives 2. A
  // complete sequence, or a stray continuation byte as in "a\x80", gives 0.
  for (const Tail &t : tails) EXPECT_EQ(platform::Utf8CutOffTail(t.bytes), t.cut) << t.bytes;
  // Five big-endian bytes: the odd last byte is dropped, so only two units come out.
  EXPECT_EQ(platform::Utf16FromBytes(std::string_view("\x00\x41\x04\x10\x7F", 5), true),
            u"A\u0410");
  EXPECT_EQ(platform::Utf16FromBytes(std::string_view("\x41\x00\x10\x04", 4), false), u"A\u0410");
}

// The ASCII run is read 32, then 8 bytes at a time: a high byte is found in, at the edges of and
// after every such block, and a zero byte is ASCII.
TEST(Utf8Bytes, TheAsciiPrefixEndsAtTheFirstHighByte) {
  EXPECT_EQ(platform::AsciiPrefixLength(""), 0u);
  EXPECT_EQ(platform::AsciiPrefixLength(std::string_view("a\0b", 3)), 3u);
  // The sizes sit below, on and past the 32-byte block edge, and the high byte is put first, in
  // the middle and last in each.
  for (const size_t size : {1u, 31u, 32u, 33u, 64u, 100u}) {
    EXPECT_EQ(platform::AsciiPrefixLength(std::string(size, 'x')), size);
    for (const size_t at : {size_t{0}, size / 2, size - 1}) {
      std::string bytes(size, 'x');
      bytes[at] = '\x80';
      EXPECT_EQ(platform::AsciiPrefixLength(bytes), at) << size << " " << at;
    }
  }
}

// Plain ASCII is read 16 bytes at a time: a byte that is not plain is found in, at the edges
// of and after such blocks, and the four controls allowed are allowed anywhere.
TEST(Utf8Bytes, PlainAsciiAllowsFourControlsOnly) {
  // Empty input counts as plain.
  EXPECT_TRUE(platform::IsPlainAsciiText({}));
  // Each size gets tab, line feed and carriage return at first, middle and last place, sizes
  // straddling the 16-byte block.
  for (const size_t size : {1u, 15u, 16u, 17u, 40u}) {
    std::vector<uint8_t> bytes(size, 'x');
    bytes[size / 2] = '\n';
    bytes[size - 1] = '\r';
    bytes[0] = '\t';
    EXPECT_TRUE(platform::IsPlainAsciiText(bytes)) << size;
    for (const size_t at : {size_t{0}, size / 2, size - 1}) {
      // NUL, 0x1F, vertical tab and high bytes must each be refused at every one of those places.
      for (const uint8_t odd : {0x00, 0x1F, 0x0B, 0x80, 0xFF}) {
        std::vector<uint8_t> spoilt = bytes;
        spoilt[at] = odd;
        EXPECT_FALSE(platform::IsPlainAsciiText(spoilt)) << size << " " << at << " " << int{odd};
      }
    }
  }
  // Form feed is the fourth allowed control, and 0x7F passes as well.
  EXPECT_TRUE(platform::IsPlainAsciiText(std::vector<uint8_t>{' ', '~', 0x7F, '\f'}));
}

}  // namespace
