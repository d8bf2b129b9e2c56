// What the locale database says about a locale identifier (LCID): the names of its language and
// country, its currency symbol, ISO codes and code pages, and whether it is written right to
// left. Stands in for the platform's GetLocaleInfoW; the answers come from ICU's (CLDR's) data,
// so they differ from the original platform's in places: ICU writes Japanese yen as a full-width
// "￥", keeps old regions for some identifiers (Serbian in "CS" with the currency "CSD"), and
// calls the invariant locale (0x007F) "English (United States, Computer)". The code pages come
// from our own table (locale_ids), since ICU has none.
//
// Usage: LocaleInfo(0x0809, kLocaleEnglishCountryName) == u"United Kingdom".
//
// Rules: an identifier ICU cannot resolve (0, 0x1000, 0xFFFFFFFF, a primary language it lacks)
// and a type code not listed below give the empty text; nothing raises. The user's and the
// system's default locales (0x0400, 0x0800) stand for ICU's default locale, which follows LANG
// and LC_ALL. Answers are at most 1024 UTF-16 units, like the platform's buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The information type codes, with the platform's numbers.
enum LocaleInfoType : uint32_t {
  kLocaleLanguageName = 0x0002,         // "English (United Kingdom)", in the user's language
  kLocaleNativeLanguageName = 0x0004,   // "Deutsch": the language in itself
  kLocaleOemCodePage = 0x000B,          // "850": the DOS code page, "0" for Unicode only
  kLocaleCurrencySymbol = 0x0014,       // "£"
  kLocaleIsoLanguage = 0x0059,          // "en": ISO 639-1 (639-2 where there is no 639-1)
  kLocaleIsoCountry = 0x005A,           // "GB": ISO 3166
  kLocaleName = 0x005C,                 // "en-GB": the BCP 47 tag
  kLocaleIsoLanguage3 = 0x0067,         // "eng": ISO 639-2
  kLocaleEnglishLanguageName = 0x1001,  // "English"
  kLocaleEnglishCountryName = 0x1002,   // "United Kingdom"
  kLocaleAnsiCodePage = 0x1004,         // "1252": the ANSI code page, "0" for Unicode only
};

// The answer of the locale database to one question, as text; "" when the identifier or the
// type is unknown, or the locale has no such answer (a locale without a region has no country).
std::u16string LocaleInfo(uint32_t lcid, uint32_t type);

// True when the locale's script is written right to left (Arabic, Hebrew, Thaana, Syriac, ...),
// as ICU judges from the locale's likely script; false for an identifier ICU cannot resolve.
bool IsRightToLeftLocale(uint32_t lcid);

// Every identifier that the locale tables know, ascending: each primary language of our
// code-page table with its default sublanguage (0x0400 | language), the identifiers with rows
// of their own there, and the identifier of every locale ICU has data for.
std::vector<uint32_t> KnownLocaleIdentifiers();

}  // namespace platform
