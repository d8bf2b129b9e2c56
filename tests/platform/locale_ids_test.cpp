// Locale identifiers: their code pages, languages and regions.
#include "platform/locale_ids.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each case pairs an identifier with the ANSI code page and the ICU language name it should give.
// A code page of 0 with a name (0x0439, 0x042B) means the language is known but has no ANSI page;
// 0x0400 and 0xFFFF expect 0 and an empty name.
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
    // The identifier is printed in hex on failure, so the message matches how it is written in the
    // table.
    EXPECT_EQ(platform::AnsiCodePageOfLocale(c.lcid), c.code_page) << std::hex << c.lcid;
    EXPECT_EQ(platform::IcuLocaleOf(c.lcid), c.icu) << std::hex << c.lcid;
  }
}

// Unlike the language-only name above, the region is kept here: 0x0C1A gives "sr_Cyrl_CS" rather
// than "sr_Cyrl". Identifiers with no locale of their own, 0 and 0x0800 among them, must give an
// empty string.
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

}  // namespace
