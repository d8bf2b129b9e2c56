// Case mapping of UTF-16 and 8-bit text.
#include "platform/case_mapping.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/case_mapping.h"
#include "platform/code_pages.h"

namespace {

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

}  // namespace
