#include "runtime1/locale/language_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_pages.h"
#include "platform/utf16_text.h"
#include "runtime1/locale/LCID_Consts.h"

namespace {

struct LanguageCase {
  uint32_t lcid;
  uint32_t primary;
  TBiDiMode bidi;
  bool combining;
  bool needs_unicode;
};

// Direction of the languages outside the four named ones comes from the locale database, so
// Sindhi is right to left in Arabic script (0x0859) and left to right in Devanagari (0x0459).
TEST(LanguageFacts, AnswersByIdentifier) {
  const std::vector<LanguageCase> cases = {
      {0x0401, 1, bdRightToLeft, true, true},      // Arabic, Saudi Arabia
      {0x1401, 1, bdRightToLeft, true, true},      // Arabic, Algeria
      {0x0409, 9, bdLeftToRight, false, false},    // English, United States
      {0x040D, 13, bdRightToLeft, false, true},    // Hebrew
      {0x0429, 41, bdRightToLeft, true, true},     // Farsi
      {0x0463, 99, bdRightToLeft, true, true},     // Pashto
      {0x041E, 30, bdLeftToRight, true, true},     // Thai
      {0x0439, 57, bdLeftToRight, true, false},    // Hindi
      {0x0411, 17, bdLeftToRight, false, true},    // Japanese
      {0x042A, 42, bdLeftToRight, false, true},    // Vietnamese
      {0x046A, 106, bdLeftToRight, true, false},   // Yoruba
      {0x0420, 32, bdRightToLeft, false, false},   // Urdu
      {0x0859, 89, bdRightToLeft, false, false},   // Sindhi, Arabic script
      {0x0459, 89, bdLeftToRight, false, false},   // Sindhi, Devanagari
      {0x045A, 90, bdRightToLeft, false, false},   // Syriac
      {0x0465, 101, bdRightToLeft, false, false},  // Divehi
      {0x0480, 128, bdRightToLeft, false, false},  // Uyghur
      {0x048C, 140, bdRightToLeft, false, false},  // Dari
      {0x0492, 146, bdRightToLeft, false, false},  // Central Kurdish
      {0x0468, 104, bdLeftToRight, false, false},  // Hausa: first number past the Unicode list
      {0x0470, 112, bdLeftToRight, false, false},  // Igbo: first number past the combining list
      {0x0000, 0, bdLeftToRight, false, false},
      {0x03FF, 1023, bdLeftToRight, false, false},
      {0xFFFFFFFF, 1023, bdLeftToRight, false, false},
      {0xFFFFFC01, 1, bdRightToLeft, true, true},  // only the low 10 bits name the language
  };
  for (const LanguageCase &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "lcid 0x" << c.lcid);
    EXPECT_EQ(PrimaryLanguage(c.lcid), c.primary);
    EXPECT_EQ(BiDiModeFromLCID(c.lcid), c.bidi);
    EXPECT_EQ(LanguageHasCombiningCharacters(c.lcid), c.combining);
    EXPECT_EQ(LanguageRequiresUnicode(c.lcid), c.needs_unicode);
  }
}

TEST(LanguageFacts, EveryPrimaryLanguageAnswers) {
  for (uint32_t primary = 0; primary < 1024; ++primary) {
    for (uint32_t sub : {0x0000u, 0x0400u, 0xFC00u, 0xFFFFFC00u}) {
      const uint32_t lcid = sub | primary;
      EXPECT_EQ(PrimaryLanguage(lcid), primary);
      const TBiDiMode mode = BiDiModeFromLCID(lcid);
      EXPECT_TRUE(mode == bdLeftToRight || mode == bdRightToLeft);
      if (primary >= 112) {
        EXPECT_FALSE(LanguageHasCombiningCharacters(lcid));
      }
      if (primary >= 104) {
        EXPECT_FALSE(LanguageRequiresUnicode(lcid));
      }
    }
  }
}

TEST(LanguageFacts, SamePrimaryLanguageIgnoresTheSublanguage) {
  EXPECT_TRUE(SamePrimaryLanguage(0x0401, 0x1401));
  EXPECT_TRUE(SamePrimaryLanguage(0x0409, 0x0809));
  EXPECT_FALSE(SamePrimaryLanguage(0x0409, 0x0401));
  EXPECT_FALSE(SamePrimaryLanguage(0x0401, 0x0441));
}

TEST(LanguageFacts, DirectionOfFontCharacterSets) {
  EXPECT_EQ(BiDiModeFromCharset(177), bdRightToLeft);
  EXPECT_EQ(BiDiModeFromCharset(178), bdRightToLeft);
  for (uint8_t charset : {0, 1, 176, 179, 255})
    EXPECT_EQ(BiDiModeFromCharset(charset), bdLeftToRight);
}

// Every code page a language record can name is one the conversions know.
TEST(WinCodepages, EveryEntryConverts) {
  EXPECT_EQ(win_codepages[nao_precisa], 0);
  for (size_t i = 1; i < kWincodepageTypeCount; ++i)
    EXPECT_TRUE(platform::IsCodePageAvailable(win_codepages[i])) << win_codepages[i];
}

struct NameCase {
  std::u16string name;
  std::u16string shortened;
  std::u16string variant;
};

TEST(SystemLanguageNames, MarkerSplitsNameFromVariant) {
  const std::vector<NameCase> cases = {
      {u"English (United States)", u"English (United States)", u"English United States"},
      {u"Norwegian (xxxBokmal)", u"Norwegian", u"Bokmal"},
      {u"Norwegian (xxx  Nynorsk )  ", u"Norwegian", u"Nynorsk"},
      {u"A (xxxB (xxxC)", u"A", u"B xxxC"},
      {u"  Chinese (Simplified)  ", u"  Chinese (Simplified)  ", u"Chinese Simplified"},
      {u" (xxx", u"", u""},
      {u"(xxx", u"(xxx", u"xxx"},
      {u"", u"", u""},
  };
  for (const NameCase &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.name));
    EXPECT_EQ(ShortenedSysLanguageName(c.name), c.shortened);
    EXPECT_EQ(SysLanguageVariantName(c.name), c.variant);
  }
}

TEST(LanguageStringlist, KeepsItsLanguageAndSavesAsUnicode) {
  TLanguageStringlist list(0x041F);
  EXPECT_EQ(list.Language, 0x041Fu);
  EXPECT_TRUE(list.SaveUnicode);
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
