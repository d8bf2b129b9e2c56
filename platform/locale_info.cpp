/*
 * Answers locale-database questions about an LCID by turning it into a whole ICU locale name and
 * asking ICU, except for code pages, which come from the identifier table. LocaleInfo first
 * resolves the user's and the system's default identifiers to ICU's default locale. An empty
 * locale name ends the query with empty text. Answer then picks a helper by type code, and the
 * helpers copy ICU's UTF-16 or ASCII output into a u16string no longer than the platform's buffer.
 * KnownLocaleIdentifiers merges the table's identifiers with those of ICU's available locales.
 */
#include "platform/locale_info.h"

#include <unicode/ucurr.h>
#include <unicode/uloc.h>

#include <algorithm>

#include "platform/locale_ids.h"

namespace platform {

namespace {

// The platform's buffer for one answer, in UTF-16 units.
constexpr int32_t kAnswerCapacity = 1024;

// The default locales stand for ICU's default locale, through its identifier.
uint32_t ResolvedIdentifier(uint32_t lcid) {
  // Only the low 16 bits are compared, so sort-order bits above them still count as a default
  // locale, and they are lost in the resolved identifier; 0x0409 passes through unchanged.
  const uint32_t id = lcid & 0xFFFF;
  if (id != kLocaleUserDefault && id != kLocaleSystemDefault) return lcid;
  // uloc_getLCID gives 0 for a default locale without an identifier, and 0 then yields empty text.
  return uloc_getLCID(uloc_getDefault());
}

std::u16string Widened(const char *text) {
  std::u16string result;
  // Each byte is widened on its own, through unsigned char so bytes above 0x7F do not sign-extend;
  // the callers pass ASCII codes and digits.
  for (; *text != '\0'; ++text) result += static_cast<char16_t>(static_cast<unsigned char>(*text));
  return result;
}

std::u16string DecimalText(uint32_t value) {
  return Widened(std::to_string(value).c_str());
}

// Runs one of ICU's display-name calls into a buffer of the platform's size.
template <typename Call>
std::u16string DisplayText(Call call) {
  UChar buffer[kAnswerCapacity];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = call(buffer, kAnswerCapacity, &status);
  // ICU reports the full length even on overflow, so an answer longer than 1024 units is dropped
  // whole rather than cut short.
  if (U_FAILURE(status) || length <= 0 || length > kAnswerCapacity) return {};
  return std::u16string(buffer, buffer + length);
}

// Runs one of ICU's calls that answer in 8-bit ASCII (codes and tags).
template <typename Call>
std::u16string CodeText(Call call) {
  char buffer[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  // Passing one byte less than the buffer keeps its zeroed last byte, so Widened finds a
  // terminator even when ICU fills the space without writing one.
  const int32_t length = call(buffer, static_cast<int32_t>(sizeof buffer) - 1, &status);
  if (U_FAILURE(status) || length <= 0 || length >= static_cast<int32_t>(sizeof buffer)) return {};
  return Widened(buffer);
}

std::u16string CurrencySymbol(const std::string &locale) {
  UChar code[4] = {};
  UErrorCode status = U_ZERO_ERROR;
  // A three-letter ISO 4217 code needs four units with its terminator; a locale without a region
  // has no currency, so the call fails and the answer is empty.
  const int32_t length = ucurr_forLocale(locale.c_str(), code, 4, &status);
  if (U_FAILURE(status) || length != 3) return {};
  UBool is_choice = false;
  int32_t symbol_length = 0;
  // The returned pointer is ICU's own string, copied below; is_choice is not used.
  const UChar *symbol =
      ucurr_getName(code, locale.c_str(), UCURR_SYMBOL_NAME, &is_choice, &symbol_length, &status);
  if (U_FAILURE(status) || symbol == nullptr || symbol_length <= 0 ||
      symbol_length > kAnswerCapacity)
    return {};
  return std::u16string(symbol, symbol + symbol_length);
}

// The identifier is used only for the code pages, whose table is keyed by it; every other answer
// comes from the locale name.
std::u16string Answer(uint32_t lcid, const std::string &locale, uint32_t type) {
  const char *name = locale.c_str();
  switch (type) {
    case kLocaleLanguageName:
      return DisplayText([&](UChar *b, int32_t n, UErrorCode *s) {
        return uloc_getDisplayName(name, uloc_getDefault(), b, n, s);
      });
    case kLocaleNativeLanguageName:
      return DisplayText([&](UChar *b, int32_t n, UErrorCode *s) {
        // Passing the locale as both subject and display locale names the language in itself.
        return uloc_getDisplayLanguage(name, name, b, n, s);
      });
    case kLocaleEnglishLanguageName:
      return DisplayText([&](UChar *b, int32_t n, UErrorCode *s) {
        return uloc_getDisplayLanguage(name, "en", b, n, s);
      });
    case kLocaleEnglishCountryName:
      return DisplayText([&](UChar *b, int32_t n, UErrorCode *s) {
        return uloc_getDisplayCountry(name, "en", b, n, s);
      });
    case kLocaleCurrencySymbol:
      return CurrencySymbol(locale);
    case kLocaleIsoLanguage:
      return CodeText(
          [&](char *b, int32_t n, UErrorCode *s) { return uloc_getLanguage(name, b, n, s); });
    case kLocaleIsoCountry:
      return CodeText(
          [&](char *b, int32_t n, UErrorCode *s) { return uloc_getCountry(name, b, n, s); });
    case kLocaleName:
      return CodeText([&](char *b, int32_t n, UErrorCode *s) {
        // With strict off, ill-formed parts do not fail the call; the underscores become hyphens,
        // so "sr_Cyrl_CS" gives "sr-Cyrl-CS".
        return uloc_toLanguageTag(name, b, n, false, s);
      });
    case kLocaleIsoLanguage3:
      // ICU gives an empty string for a language without a three-letter code, which widens to
      // empty text.
      return Widened(uloc_getISO3Language(name));
    case kLocaleOemCodePage:
      return DecimalText(OemCodePageOfLocale(lcid));
    case kLocaleAnsiCodePage:
      return DecimalText(AnsiCodePageOfLocale(lcid));
    default:
      return {};
  }
}

}  // namespace

std::u16string LocaleInfo(uint32_t lcid, uint32_t type) {
  const uint32_t id = ResolvedIdentifier(lcid);
  const std::string locale = IcuLocaleWithRegionOf(id);
  // An identifier neither the table nor ICU resolves stops here, whatever the type.
  if (locale.empty()) return {};
  return Answer(id, locale, type);
}

bool IsRightToLeftLocale(uint32_t lcid) {
  // Resolved the same way as in LocaleInfo, so 0x0400 asks about ICU's default locale.
  const std::string locale = IcuLocaleWithRegionOf(ResolvedIdentifier(lcid));
  return !locale.empty() && uloc_isRightToLeft(locale.c_str());
}

std::vector<uint32_t> KnownLocaleIdentifiers() {
  std::vector<uint32_t> ids = TabledLocaleIdentifiers();
  const int32_t count = uloc_countAvailable();
  for (int32_t i = 0; i < count; ++i) {
    // Locales without an identifier give 0 and are skipped.
    const uint32_t id = uloc_getLCID(uloc_getAvailable(i));
    if (id != 0) ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end());
  // A table row and an ICU locale can share an identifier, so duplicates are removed after
  // sorting.
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

}  // namespace platform
