/*
 * Sends every locale question through GetLocaleDataProc, or DefaultGetLocaleData when that
 * function is empty, and reads each answer as text or as a number. The lists walk a given array of
 * identifiers, keep those whose primary language matches, and skip empty or repeated answers. Case
 * mapping either copies the text or bounds a buffer at its first zero, then hands it to the
 * platform's in-place mapping.
 */
#include "runtime1/locale/locale_utilities.h"

#include <algorithm>

#include "platform/case_mapping.h"
#include "platform/integer_text.h"
#include "runtime1/locale/language_utils.h"

// Callers may replace this; one that empties it still gets the default, because LocaleData tests
// it on every call.
TGetLocaleFunct GetLocaleDataProc = DefaultGetLocaleData;

namespace {

// The platform's buffer for one answer.
constexpr size_t kLocaleDataCapacity = 1024;

// An identifier with no language: case mapping under it follows no language's special rules.
constexpr uint32_t kNoLocale = 0;

// The function is read at each call, so replacing GetLocaleDataProc takes effect for the very next
// question.
std::u16string LocaleData(uint32_t lcid, uint32_t flag) {
  return GetLocaleDataProc ? GetLocaleDataProc(lcid, flag) : DefaultGetLocaleData(lcid, flag);
}

int32_t LocaleNumber(uint32_t lcid, uint32_t flag) {
  // An empty or non-numeric answer gives 0: "" gives 0 and "850" gives 850.
  return platform::TryStrToInt(LocaleData(lcid, flag)).value_or(0);
}

// Without a zero, find answers end and the whole buffer is kept. The zero itself is excluded, so
// mapping never touches it.
std::span<char16_t> UpToTerminator(std::span<char16_t> buffer) {
  return buffer.first(
      static_cast<size_t>(std::find(buffer.begin(), buffer.end(), u'\0') - buffer.begin()));
}

}  // namespace

std::u16string DefaultGetLocaleData(uint32_t ID, uint32_t Flag) {
  std::u16string answer = platform::LocaleInfo(ID, Flag);
  // Longer answers are cut to the capacity, so a replaced or default query never hands back more
  // than one platform buffer holds.
  if (answer.size() > kLocaleDataCapacity) answer.resize(kLocaleDataCapacity);
  return answer;
}

std::u16string CurrencyFromLCID(uint32_t lcid) {
  return LocaleData(lcid, platform::kLocaleCurrencySymbol);
}

std::u16string CountryFromLCID(uint32_t lcid) {
  return LocaleData(lcid, platform::kLocaleEnglishCountryName);
}

std::u16string LocalLanguageNameFromLCID(uint32_t lcid) {
  return LocaleData(lcid, platform::kLocaleLanguageName);
}

std::u16string EnglishLanguageNameFromLCID(uint32_t lcid) {
  return LocaleData(lcid, platform::kLocaleEnglishLanguageName);
}

int32_t DOSCodepageFromLCID(uint32_t lcid) {
  return LocaleNumber(lcid, platform::kLocaleOemCodePage);
}

int32_t WindowsCodepageFromLCID(uint32_t lcid) {
  return LocaleNumber(lcid, platform::kLocaleAnsiCodePage);
}

std::u16string LCIDAllCurrencyString(uint32_t lcid, const TArrayOfLCID &locales) {
  std::vector<std::u16string> listed;
  std::u16string result;
  for (uint32_t locale : locales) {
    // Only primary languages are compared, so every sublanguage joins in; lcid itself need not
    // appear in locales.
    if (!SamePrimaryLanguage(locale, lcid)) continue;
    std::u16string symbol = CurrencyFromLCID(locale);
    // Whole symbols are compared: a substring test would let "RM" hide "R" and "R$". A locale
    // without a symbol adds nothing (not even a separator).
    if (symbol.empty() || std::find(listed.begin(), listed.end(), symbol) != listed.end()) continue;
    // A separator comes before every symbol but the first: "A" then "B" gives "A,B".
    if (!result.empty()) result += u',';
    result += symbol;
    // Symbols are kept whole for the duplicate test, after being appended to the result.
    listed.push_back(std::move(symbol));
  }
  return result;
}

TStringList<uint32_t> LCIDSubVarieties(uint32_t lcid, const TArrayOfLCID &locales) {
  TStringList<uint32_t> countries;
  for (uint32_t locale : locales) {
    if (!SamePrimaryLanguage(locale, lcid)) continue;
    // Only the first identifier seen for a country is kept; later locales with the same name are
    // dropped.
    std::u16string country = CountryFromLCID(locale);
    // A locale without a country (a language alone) has none to list.
    if (!country.empty() && countries.IndexOf(country) < 0)
      countries.AddObject(std::move(country), locale);
  }
  // Sorting runs after collecting, so the kept identifier is the first one in the array's order,
  // not in sorted order.
  countries.Sort();
  return countries;
}

std::u16string Lowercase(uint32_t lcid, std::u16string_view text) {
  // The text is copied because the platform maps in place; the length stays the same.
  std::u16string result(text);
  platform::LowerCaseInPlace(std::span<char16_t>(result), lcid);
  return result;
}

std::u16string Uppercase(uint32_t lcid, std::u16string_view text) {
  std::u16string result(text);
  platform::UpperCaseInPlace(std::span<char16_t>(result), lcid);
  return result;
}

void LowercaseIt(uint32_t lcid, std::span<char16_t> buffer) {
  platform::LowerCaseInPlace(UpToTerminator(buffer), lcid);
}

void UppercaseIt(uint32_t lcid, std::span<char16_t> buffer) {
  platform::UpperCaseInPlace(UpToTerminator(buffer), lcid);
}

std::u16string Lowercase(std::u16string_view text) {
  // Identifier 0 carries no language, so no language's special rules apply.
  return Lowercase(kNoLocale, text);
}

std::u16string Uppercase(std::u16string_view text) {
  return Uppercase(kNoLocale, text);
}
