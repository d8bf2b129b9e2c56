/*
 * Checks the locale queries against fixed answers for a set of locale identifiers. Every query
 * goes through Ask, which turns the UTF-16 answer of LocaleInfo into UTF-8 so that it can be
 * compared with literals. The cases cover locales of several scripts and both writing directions,
 * and code pages chosen by the identifier's script. They also expect empty answers for unknown
 * identifiers or query types. Finally, the list of known identifiers must be sorted, free of
 * duplicates and fully named.
 */
#include "platform/locale_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/utf16_text.h"

namespace {

// One row of expected answers per identifier. Code pages are compared as decimal text, with "0"
// where the locale has none, as for Hindi.
struct LocaleCase {
  uint32_t lcid;
  const char *english_language;
  const char *english_country;
  const char *native_language;
  const char *currency;
  const char *iso_language;
  const char *iso_country;
  const char *tag;
  const char *ansi;
  const char *oem;
  bool right_to_left;
};

// Converting here lets each expectation be a UTF-8 literal. An unknown identifier or type is
// expected to come back empty, so Ask gives "".
std::string Ask(uint32_t lcid, uint32_t type) {
  return platform::Utf16ToUtf8(platform::LocaleInfo(lcid, type));
}

// ICU's own answers for a few locales of different scripts and directions.
TEST(LocaleInfo, AnswersOfTheLocaleDatabase) {
  const std::vector<LocaleCase> cases = {
      {0x0809, "English", "United Kingdom", "English", "£", "en", "GB", "en-GB", "1252", "850",
       false},
      {0x0409, "English", "United States", "English", "$", "en", "US", "en-US", "1252", "437",
       false},
      {0x0407, "German", "Germany", "Deutsch", "€", "de", "DE", "de-DE", "1252", "850", false},
      {0x0401, "Arabic", "Saudi Arabia", "العربية", "ر.س.\u200F", "ar", "SA", "ar-SA", "1256",
       "720", true},
      {0x0420, "Urdu", "Pakistan", "اردو", "Rs", "ur", "PK", "ur-PK", "1256", "720", true},
      {0x0411, "Japanese", "Japan", "日本語", "￥", "ja", "JP", "ja-JP", "932", "932", false},
      {0x041F, "Turkish", "Turkey", "Türkçe", "₺", "tr", "TR", "tr-TR", "1254", "857", false},
      {0x0439, "Hindi", "India", "हिन्दी", "₹", "hi", "IN", "hi-IN", "0", "0", false},
  };
  for (const LocaleCase &c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(Ask(c.lcid, platform::kLocaleEnglishLanguageName), c.english_language);
    EXPECT_EQ(Ask(c.lcid, platform::kLocaleEnglishCountryName), c.english_country);
    EXPECT_EQ(Ask(c.lcid, platform::kLocaleNativeLanguageName), c.native_language);
    EXPECT_EQ(Ask(c.lcid, platform::kLocaleCurrencySymbol), c.currency);
    EXPECT_EQ(Ask(c.lcid, platform::kLocaleIsoLanguage), c.iso_language);
    EXPECT_EQ(Ask(c.lcid, platform::kLocaleIsoCountry), c.iso_country);
    EXPECT_EQ(Ask(c.lcid, platform::kLocaleName), c.tag);
    EXPECT_EQ(Ask(c.lcid, platform::kLocaleAnsiCodePage), c.ansi);
    EXPECT_EQ(Ask(c.lcid, platform::kLocaleOemCodePage), c.oem);
    // The localized language name is checked only for being non-empty; its text is not pinned
    // here.
    EXPECT_FALSE(Ask(c.lcid, platform::kLocaleLanguageName).empty());
    EXPECT_EQ(platform::IsRightToLeftLocale(c.lcid), c.right_to_left);
  }
}

TEST(LocaleInfo, ScriptOfTheIdentifierDecidesCodePages) {
  EXPECT_EQ(Ask(0x081A, platform::kLocaleOemCodePage), "852");  // Serbian, Latin
  EXPECT_EQ(Ask(0x0C1A, platform::kLocaleOemCodePage), "855");  // Serbian, Cyrillic
  EXPECT_EQ(Ask(0x0C1A, platform::kLocaleAnsiCodePage), "1251");
  EXPECT_EQ(Ask(0x1C09, platform::kLocaleOemCodePage), "437");  // English, South Africa
}

// Every listed type must answer empty for each of the five unknown identifiers, all-ones included,
// and none of them may be right-to-left. The known identifier 0x0809 must also answer empty for
// the unknown type 0x9999 and for type 0.
TEST(LocaleInfo, UnknownIdentifiersAndTypesAnswerNothing) {
  const std::vector<uint32_t> types = {0x0002, 0x0004, 0x000B, 0x0014, 0x0059, 0x005A,
                                       0x005C, 0x0067, 0x1001, 0x1002, 0x1004};
  for (uint32_t lcid : {0x0000u, 0x1000u, 0x03FFu, 0x7FFFu, 0xFFFFFFFFu}) {
    SCOPED_TRACE(lcid);
    for (uint32_t type : types) EXPECT_EQ(Ask(lcid, type), "") << type;
    EXPECT_FALSE(platform::IsRightToLeftLocale(lcid));
  }
  EXPECT_EQ(Ask(0x0809, 0x9999), "");
  EXPECT_EQ(Ask(0x0809, 0), "");
}

TEST(LocaleInfo, KnownIdentifiersAreSortedOnceEachAndNamed) {
  const std::vector<uint32_t> ids = platform::KnownLocaleIdentifiers();
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  // adjacent_find returns end only when no two neighbours are equal, which on a sorted list means
  // no identifier appears twice.
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  for (uint32_t expected : {0x0409u, 0x0C1Au, 0x1C09u, 0x0420u, 0x0492u})
    EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), expected)) << std::hex << expected;
  size_t unnamed = 0;
  // Failures are counted rather than asserted, so one run reports how many identifiers lack an
  // English language name.
  for (uint32_t id : ids) unnamed += Ask(id, platform::kLocaleEnglishLanguageName).empty();
  EXPECT_EQ(unnamed, 0u);
}

}  // namespace
