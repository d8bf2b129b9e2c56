/*
 * Answers questions about a language by reducing its locale identifier to the primary language and
 * looking that up in small fixed lists. Writing direction falls back to the platform's locale
 * database when its list misses. System language names are split at the first " (xxx" marker into
 * a short name and a variant.
 */
#include "runtime1/locale/language_utils.h"

#include <algorithm>
#include <array>

#include "platform/locale_ids.h"
#include "platform/locale_info.h"
#include "platform/utf16_text.h"
#include "runtime1/locale/LCID_Consts.h"

namespace {

// A linear search is enough because the lists hold only 4 to 19 entries. A value that is not
// listed answers false.
template <size_t N>
bool IsOneOf(uint32_t primary, const std::array<uint32_t, N> &languages) {
  return std::find(languages.begin(), languages.end(), primary) != languages.end();
}

// This list is checked first, so these four languages answer without asking the locale database.
constexpr std::array<uint32_t, 4> kRightToLeftLanguages = {LANG_ARABIC, LANG_HEBREW, LANG_FARSI,
                                                           LANG_PASHTO};

constexpr std::array<uint32_t, 19> kCombiningLanguages = {
    LANG_ARABIC,    LANG_THAI,    LANG_FARSI,  LANG_HINDI,  LANG_BENGALI,
    LANG_GUJARATI,  LANG_ORIYA,   LANG_TAMIL,  LANG_TELUGU, LANG_KANNADA,
    LANG_MALAYALAM, LANG_TIBETAN, LANG_KHMER,  LANG_LAO,    LANG_SINHALESE,
    LANG_AMHARIC,   LANG_NEPALI,  LANG_PASHTO, LANG_YORUBA};

constexpr std::array<uint32_t, 9> kUnicodeLanguages = {LANG_ARABIC,   LANG_CHINESE,    LANG_HEBREW,
                                                       LANG_JAPANESE, LANG_KOREAN,     LANG_THAI,
                                                       LANG_FARSI,    LANG_VIETNAMESE, LANG_PASHTO};

// The marker includes its leading space and opening parenthesis, so "Foo(xxx" holds no marker.
constexpr std::u16string_view kVariantMarker = u" (xxx";

constexpr uint8_t kHebrewCharset = 177;
constexpr uint8_t kArabicCharset = 178;

}  // namespace

uint32_t PrimaryLanguage(uint32_t lcid) {
  return platform::PrimaryLanguageOf(lcid);
}

bool SamePrimaryLanguage(uint32_t a, uint32_t b) {
  return PrimaryLanguage(a) == PrimaryLanguage(b);
}

TBiDiMode BiDiModeFromLCID(uint32_t lcid) {
  if (IsOneOf(PrimaryLanguage(lcid), kRightToLeftLanguages)) return bdRightToLeft;
  // The four languages above are not all: Urdu, Syriac, Divehi and others are written right to
  // left too, and the locale database knows them.
  return platform::IsRightToLeftLocale(lcid) ? bdRightToLeft : bdLeftToRight;
}

// Only the two named character sets give right to left; every other value, 0 included, gives left
// to right.
TBiDiMode BiDiModeFromCharset(uint8_t charset) {
  return charset == kHebrewCharset || charset == kArabicCharset ? bdRightToLeft : bdLeftToRight;
}

bool LanguageHasCombiningCharacters(uint32_t lcid) {
  return IsOneOf(PrimaryLanguage(lcid), kCombiningLanguages);
}

bool LanguageRequiresUnicode(uint32_t lcid) {
  return IsOneOf(PrimaryLanguage(lcid), kUnicodeLanguages);
}

std::u16string ShortenedSysLanguageName(std::u16string_view name) {
  // find answers npos when there is no marker, and substr(0, npos) then keeps the whole name; "Foo
  // (xxxBar)" gives "Foo".
  return std::u16string(name.substr(0, name.find(kVariantMarker)));
}

std::u16string SysLanguageVariantName(std::u16string_view name) {
  std::u16string_view variant = name;
  const size_t marker = name.find(kVariantMarker);
  // The skip covers the whole marker, so "Foo (xxx Bar)" leaves " Bar)", which trims to "Bar)".
  if (marker != std::u16string_view::npos)
    variant = platform::Trim(name.substr(marker + kVariantMarker.size()));
  std::u16string result(variant);
  // Deleting the parentheses can leave spaces at the ends, so a second trim follows. Without a
  // marker, "Foo (Bar)" becomes "Foo Bar".
  std::erase_if(result, [](char16_t c) { return c == u'(' || c == u')'; });
  return std::u16string(platform::Trim(result));
}
