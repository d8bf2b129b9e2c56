// Text helpers, code pages, locale identifiers, case mapping and collation of the platform layer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/case_mapping.h"
#include "platform/code_pages.h"
#include "platform/collation.h"
#include "platform/files.h"
#include "platform/locale_ids.h"
#include "platform/utf16_text.h"

namespace {

// Every code unit up to and including U+0020 is stripped from both ends, controls such as \x01
// included. U+00A0 lies above that range and stays.
TEST(Utf16Text, TrimRemovesEverythingUpToSpaceFromBothEnds) {
  EXPECT_EQ(platform::Trim(std::u16string_view(u"\t\x01 word \r\n")), u"word");
  EXPECT_EQ(platform::Trim(std::u16string_view(u"\x0020\x00A0x")), u"\x00A0x");  // NBSP stays
  EXPECT_EQ(platform::Trim(std::u16string_view(u" \t ")), u"");
  // The 8-bit text is split into separate literals so that "\x1f" is not read together with the
  // following hex digit "a" as one escape.
  EXPECT_EQ(platform::Trim(std::string_view("\x1f"
                                            "a b"
                                            "\x20")),
            "a b");
}

// CodePointAt gives the code point at an index and how many units it used: 2 for a lead followed
// by a trail, 1 otherwise. A lead with no trail after it, or a trail placed before a lead, comes
// back as that surrogate with 1 unit.
TEST(Utf16Text, CodePointAtDecodesPairsAndLeavesLoneSurrogatesAlone) {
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
  for (const auto &c : cases) {
    const platform::CodePointAndUnits got = platform::CodePointAt(c.text, c.at);
    EXPECT_EQ(got.code, c.code);
    EXPECT_EQ(got.units, c.units);
  }
}

// The result is the difference of the first differing units read unsigned. For example, 'Z' - 'a'
// = 90 - 97 = -7, so "Zoo" sorts before "apple", and 0xFFFF - 'a' = 65438 stays positive. A text
// that is a prefix of the other gives -1 here.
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
  // For 8-bit text, 0xE9 must compare above 'z' (0x7A), which only holds when bytes are compared
  // as unsigned.
  EXPECT_GT(platform::CompareCodeUnits(std::string_view("\xE9"), std::string_view("z")), 0);
}

// Conversion must be right whether non-ASCII text comes after an ASCII run, at the very start, or
// as a surrogate pair. A lone lead becomes EF BF BD, the UTF-8 bytes of U+FFFD, and the text after
// it is still converted.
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

// Each case is checked both ways, bytes to UTF-16 and back to the same bytes. These include 932
// and 65001, where one character takes more than one byte.
TEST(CodePages, ConvertsBothWaysThroughIcu) {
  struct Case {
    uint32_t code_page;
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {1252,
       "\x80"
       "caf\xE9",
       u"\x20AC"
       "caf\x00E9"},
      {1251, "\xCF\xF0\xE8", u"\x041F\x0440\x0438"},
      {1253, "\xC1", u"\x0391"},
      {1254, "\xDD\xFD", u"\x0130\x0131"},
      {932, "\x93\xFA\x96\x7B", u"\x65E5\x672C"},
      {65001, "\xC3\xA9", u"\x00E9"},
      {28591, "\xFF", u"\x00FF"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(platform::ToUtf16(c.bytes, c.code_page), c.text) << c.code_page;
    EXPECT_EQ(platform::FromUtf16(c.text, c.code_page), c.bytes) << c.code_page;
  }
}

// The DOS code pages read their lower half as ASCII, controls included, and every byte comes
// back as itself.
TEST(CodePages, DosCodePagesMapControlsAsAsciiAndRoundTripEveryByte) {
  // x80 and xE6 are the characters each page should give for bytes 0x80 and 0xE6; all_bytes holds
  // every byte value from 0 to 255 in order.
  struct Case {
    uint32_t code_page;
    char16_t x80, xE6;
  } cases[] = {{437, 0x00C7, 0x00B5}, {850, 0x00C7, 0x00B5}, {866, 0x0410, 0x0446}};
  std::string all_bytes;
  for (int b = 0; b < 256; ++b) all_bytes.push_back(static_cast<char>(b));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code_page);
    const std::u16string text = platform::ToUtf16(all_bytes, c.code_page);
    // One unit per byte is expected: 256 units and no U+FFFD, so no byte was left unmapped.
    ASSERT_EQ(text.size(), 256u);
    for (int b = 0; b < 0x80; ++b) EXPECT_EQ(text[b], b) << b;
    EXPECT_EQ(text[0x80], c.x80);
    EXPECT_EQ(text[0xE6], c.xE6);
    EXPECT_EQ(std::u16string(text).find(u'\xFFFD'), std::u16string::npos);
    EXPECT_EQ(platform::FromUtf16(text, c.code_page), all_bytes);
    // Each byte is also converted back on its own, so a round trip that works only inside a longer
    // text still fails here.
    for (int b = 0; b < 256; ++b) {
      EXPECT_EQ(platform::FromUtf16(text.substr(b, 1), c.code_page), all_bytes.substr(b, 1)) << b;
    }
  }
  // U+03BC has no byte of its own in 437 and must take 0xE6, the byte the page reads as U+00B5. A
  // character with no near match becomes "?".
  EXPECT_EQ(platform::FromUtf16(u"\x03BC", 437), "\xE6");  // Greek mu: the micro sign's byte
  EXPECT_EQ(platform::FromUtf16(u"\x65E5", 437), "?");
}

// Single-byte texts are read 16 bytes at a time when ASCII is ASCII in the code page: a text
// read whole gives what its bytes read one by one give, for high bytes in, at the edges of and
// after such blocks, and for a code page (EBCDIC) whose lower half is not ASCII.
TEST(CodePages, TextsReadWholeAsTheirBytesReadOneByOne) {
  for (const uint32_t code_page : {1252u, 1251u, 437u, 37u}) {
    SCOPED_TRACE(code_page);
    // A code page this build cannot convert is skipped rather than failed.
    if (!platform::IsCodePageAvailable(code_page)) continue;
    for (const size_t size : {0u, 15u, 16u, 17u, 33u, 100u}) {
      // The high byte 0xC0 goes at the start, middle or last position. Sizes 15, 16, 17 and 33 put
      // it before, at and past the 16-byte edges. For size 0 every position is 0, so no byte is
      // placed.
      for (const size_t at : {size_t{0}, size / 2, size == 0 ? 0 : size - 1}) {
        std::string bytes;
        for (size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>('a' + i % 26));
        if (at < size) bytes[at] = '\xC0';
        std::u16string one_by_one;
        // Converting each byte on its own gives the reference that the whole-text conversion must
        // match.
        for (const char byte : bytes)
          one_by_one += platform::ToUtf16(std::string_view(&byte, 1), code_page);
        EXPECT_EQ(platform::ToUtf16(bytes, code_page), one_by_one) << size << " " << at;
      }
    }
  }
}

// 1252 has no byte for U+65E5, so it becomes "?". Page 12345 is reported unavailable, yet ToUtf16
// must still convert through it rather than fail.
TEST(CodePages, UnmappableCharactersBecomeAQuestionMarkOrABestFit) {
  EXPECT_EQ(platform::FromUtf16(u"\x65E5", 1252), "?");
  EXPECT_TRUE(platform::IsSingleByteCodePage(1252));
  EXPECT_FALSE(platform::IsSingleByteCodePage(932));
  EXPECT_FALSE(platform::IsCodePageAvailable(12345));
  EXPECT_EQ(platform::ToUtf16("\xE9", 12345), u"\x00E9");  // unknown: read as Western
}

// Code page 0 in a conversion must use the page set by SetAnsiCodePage, and setting 0 must restore
// kDefaultAnsiCodePage. The saved page is set back at the end so later tests start from the same
// setting.
TEST(CodePages, CodePageZeroMeansTheProcessSetting) {
  const uint32_t saved = platform::AnsiCodePage();
  platform::SetAnsiCodePage(1251);
  EXPECT_EQ(platform::ToUtf16("\xCF", 0), u"\x041F");
  platform::SetAnsiCodePage(0);
  EXPECT_EQ(platform::AnsiCodePage(), platform::kDefaultAnsiCodePage);
  platform::SetAnsiCodePage(saved);
}

// The same expectations as the locale identifier tests: a known language without an ANSI page,
// such as 0x042B, gives 0 together with a name.
TEST(LocaleIds, AnsiCodePageAndLanguageByIdentifier) {
  struct Case {
    uint32_t lcid;
    uint32_t code_page;
    const char *icu;
  } cases[] = {
      {0x0409, 1252, "en"},      {0x0809, 1252, "en"},      {0x041F, 1254, "tr"},
      {0x0419, 1251, "ru"},      {0x0405, 1250, "cs"},      {0x0408, 1253, "el"},
      {0x040D, 1255, "he"},      {0x0401, 1256, "ar"},      {0x0425, 1257, "et"},
      {0x042A, 1258, "vi"},      {0x041E, 874, "th"},       {0x0411, 932, "ja"},
      {0x0412, 949, "ko"},       {0x0804, 936, "zh_CN"},    {0x0404, 950, "zh_TW"},
      {0x0C1A, 1251, "sr_Cyrl"}, {0x081A, 1250, "sr_Latn"}, {0x082C, 1251, "az_Cyrl"},
      {0x0439, 0, "hi"},         {0x042B, 0, "hy"},         {0x0400, 0, ""},
      {0xFFFF, 0, ""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(platform::AnsiCodePageOfLocale(c.lcid), c.code_page) << std::hex << c.lcid;
    EXPECT_EQ(platform::IcuLocaleOf(c.lcid), c.icu) << std::hex << c.lcid;
  }
}

// Only identifiers in the table with a region of their own give a name; 0x1234 and those with a
// zero language part give "".
TEST(LocaleIds, WholeLocaleKeepsTheRegion) {
  struct Case {
    uint32_t lcid;
    const char *locale;
  } cases[] = {{0x0409, "en_US"}, {0x0809, "en_GB"}, {0x540A, "es_US"}, {0x0C1A, "sr_Cyrl_CS"},
               {0x0400, ""},      {0x0800, ""},      {0x0000, ""},      {0x1234, ""}};
  for (const Case &c : cases) {
    EXPECT_EQ(platform::IcuLocaleWithRegionOf(c.lcid), c.locale) << std::hex << c.lcid;
  }
}

// UpperCaseInPlace writes into the span it is given and cannot grow the text, so a character whose
// capital takes more units stays as it is. The identifier chooses the rules: 0x041F and 0x042C map
// i to U+0130, while 0x0409 maps it to I.
TEST(CaseMapping, UpperCasesWithoutChangingLength) {
  struct Case {
    uint32_t lcid;
    std::u16string in, out;
  } cases[] = {
      {0x0409, u"istanbul", u"ISTANBUL"},
      {0x041F, u"istanbul", u"\x0130STANBUL"},
      {0x042C, u"bir", u"B\x0130R"},
      {0x041F, u"\x0131", u"I"},
      {0x0407,
       u"stra\x00DF"
       "e",
       u"STRA\x00DF"
       "E"},  // sharp s would expand: kept
      {0x0408, u"\x03B1\x03AC", u"\x0391\x0386"},
      {0x0409, u"\xD801\xDC28", u"\xD801\xDC00"},  // a letter outside the BMP
      {0x0409, u"\xD801", u"\xD801"},              // a lone surrogate is left alone
  };
  for (const Case &c : cases) {
    std::u16string text = c.in;
    platform::UpperCaseInPlace(std::span<char16_t>(text.data(), text.size()), c.lcid);
    EXPECT_EQ(text, c.out);
  }
}

// The code page decides how bytes are read and written back. In 1252, 0xE9 becomes 0xC9 and 0xFF
// becomes 0x9F. In 932 only the ASCII letters change, and the two-byte character is left intact.
TEST(CaseMapping, UpperCasesEightBitTextInItsCodePage) {
  struct Case {
    uint32_t lcid, code_page;
    std::string in, out;
  } cases[] = {
      {0x0409, 1252, "caf\xE9 \xFF", "CAF\xC9 \x9F"},
      {0x0409, 1252, "\xB5\xDF", "\xB5\xDF"},  // micro sign and sharp s have no capital here
      {0x041F, 1254, "i\xFD", "\xDDI"},
      {0x0419, 1251, "\xEF\xF0", "\xCF\xD0"},
      {0x0411, 932, "abc\x93\xFA", "ABC\x93\xFA"},
  };
  for (const Case &c : cases) {
    std::string text = c.in;
    platform::UpperCaseInPlace(std::span<char>(text.data(), text.size()), c.lcid, c.code_page);
    EXPECT_EQ(text, c.out) << c.code_page;
  }
}

// Compare and SortKey must agree: texts that differ only in case get equal keys, and keys order as
// Compare does. That puts "apple" before "Zoo" even though 'Z' is below 'a' in code units.
TEST(Collation, IgnoresCaseButNotAccents) {
  platform::CaseInsensitiveCollator collator;
  EXPECT_EQ(collator.Compare(u"go", u"GO"), 0);
  EXPECT_NE(collator.Compare(u"resume", u"r\x00E9sum\x00E9"), 0);
  EXPECT_LT(collator.Compare(u"apple", u"Zoo"), 0);
  EXPECT_EQ(collator.SortKey(u"Go"), collator.SortKey(u"gO"));
  EXPECT_LT(collator.SortKey(u"apple"), collator.SortKey(u"Zoo"));
}

// The folder sits in the system temp directory and is removed at the end. FileExists must be false
// for both a folder and a missing name, and ReadWholeFile must refuse a folder with a message.
TEST(Files, ReadsFilesAndRefusesFoldersAndMissingNames) {
  const auto folder = std::filesystem::temp_directory_path() / "qv7_platform_files_test";
  std::filesystem::create_directories(folder);
  const auto file = folder / "data.bin";
  // The length 3 keeps the NUL inside the string, so a read size of 3 shows that reading does not
  // stop at a NUL.
  std::ofstream(file, std::ios::binary) << std::string("a\0b", 3);
  EXPECT_TRUE(platform::FileExists(file.string()));
  EXPECT_FALSE(platform::FileExists(folder.string()));
  EXPECT_FALSE(platform::FileExists((folder / "none").string()));
  auto data = platform::ReadWholeFile(file.string());
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->size(), 3u);
  std::string error;
  EXPECT_FALSE(platform::ReadWholeFile(folder.string(), &error).has_value());
  EXPECT_FALSE(error.empty());
  // A UTF-16 name is expected as its UTF-8 bytes.
  EXPECT_EQ(platform::NativeFileName(u"caf\x00E9"), "caf\xC3\xA9");
  std::filesystem::remove_all(folder);
}

}  // namespace
