// Code pages: converting 8-bit text both ways, DOS pages, unmappable characters.
#include "platform/code_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/code_pages.h"
#include "platform/utf16_text.h"

namespace {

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
  struct Case {
    uint32_t code_page;
    char16_t x80, xE6;
  } cases[] = {{437, 0x00C7, 0x00B5}, {850, 0x00C7, 0x00B5}, {866, 0x0410, 0x0446}};
  std::string all_bytes;
  for (int b = 0; b < 256; ++b) all_bytes.push_back(static_cast<char>(b));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code_page);
    const std::u16string text = platform::ToUtf16(all_bytes, c.code_page);
    ASSERT_EQ(text.size(), 256u);
    for (int b = 0; b < 0x80; ++b) EXPECT_EQ(text[b], b) << b;
    EXPECT_EQ(text[0x80], c.x80);
    EXPECT_EQ(text[0xE6], c.xE6);
    EXPECT_EQ(std::u16string(text).find(u'\xFFFD'), std::u16string::npos);
    EXPECT_EQ(platform::FromUtf16(text, c.code_page), all_bytes);
    for (int b = 0; b < 256; ++b) {
      EXPECT_EQ(platform::FromUtf16(text.substr(b, 1), c.code_page), all_bytes.substr(b, 1)) << b;
    }
  }
  EXPECT_EQ(platform::FromUtf16(u"\x03BC", 437), "\xE6");  // Greek mu: the micro sign's byte
  EXPECT_EQ(platform::FromUtf16(u"\x65E5", 437), "?");
}

// Single-byte texts are read 16 bytes at a time when ASCII is ASCII in the code page: a text
// read whole gives what its bytes read one by one give, for high bytes in, at the edges of and
// after such blocks, and for a code page (EBCDIC) whose lower half is not ASCII.
TEST(CodePages, TextsReadWholeAsTheirBytesReadOneByOne) {
  for (const uint32_t code_page : {1252u, 1251u, 437u, 37u}) {
    SCOPED_TRACE(code_page);
    if (!platform::IsCodePageAvailable(code_page)) continue;
    for (const size_t size : {0u, 15u, 16u, 17u, 33u, 100u}) {
      for (const size_t at : {size_t{0}, size / 2, size == 0 ? 0 : size - 1}) {
        std::string bytes;
        for (size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>('a' + i % 26));
        if (at < size) bytes[at] = '\xC0';
        std::u16string one_by_one;
        for (const char byte : bytes)
          one_by_one += platform::ToUtf16(std::string_view(&byte, 1), code_page);
        EXPECT_EQ(platform::ToUtf16(bytes, code_page), one_by_one) << size << " " << at;
      }
    }
  }
}

TEST(CodePages, UnmappableCharactersBecomeAQuestionMarkOrABestFit) {
  EXPECT_EQ(platform::FromUtf16(u"\x65E5", 1252), "?");
  EXPECT_TRUE(platform::IsSingleByteCodePage(1252));
  EXPECT_FALSE(platform::IsSingleByteCodePage(932));
  EXPECT_FALSE(platform::IsCodePageAvailable(12345));
  EXPECT_EQ(platform::ToUtf16("\xE9", 12345), u"\x00E9");  // unknown: read as Western
}

TEST(CodePages, CodePageZeroMeansTheProcessSetting) {
  const uint32_t saved = platform::AnsiCodePage();
  platform::SetAnsiCodePage(1251);
  EXPECT_EQ(platform::ToUtf16("\xCF", 0), u"\x041F");
  platform::SetAnsiCodePage(0);
  EXPECT_EQ(platform::AnsiCodePage(), platform::kDefaultAnsiCodePage);
  platform::SetAnsiCodePage(saved);
}

}  // namespace
