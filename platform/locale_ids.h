// Locale identifiers (LCID): the ANSI and OEM code pages, ISO 639 language code and whole locale
// name of each. Stands in for the platform's locale queries (LOCALE_IDEFAULTANSICODEPAGE and
// LOCALE_IDEFAULTCODEPAGE, the language name, and the locale itself for the questions that
// depend on its region). The table covers the languages that have an LCID; sublanguages that
// differ from their primary language in script (Serbian, Azeri, Uzbek, Chinese) have rows of
// their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

constexpr uint32_t kLocaleUserDefault = 0x0400;
constexpr uint32_t kLocaleSystemDefault = 0x0800;

constexpr uint32_t PrimaryLanguageOf(uint32_t lcid) {
  return lcid & 0x3FF;
}

constexpr uint32_t kLangTurkish = 0x1F;
constexpr uint32_t kLangAzeri = 0x2C;

// The ANSI code page of a locale. 0 for a language that has none (written only in Unicode,
// such as Hindi or Armenian), for an unknown identifier and for the neutral and default
// locales: code page 0 stands for the process's ANSI code page wherever text is converted.
uint32_t AnsiCodePageOfLocale(uint32_t lcid);

// The OEM (DOS) code page of a locale: 437 for United States English, 850 for most languages
// of Western Europe, 852, 866, 737, 857 ... elsewhere. 0 where AnsiCodePageOfLocale gives 0.
// The original platform has this in its locale database; ICU has no such data, so it is ours.
uint32_t OemCodePageOfLocale(uint32_t lcid);

// Whether the identifier names a locale these tables know: a row of the table, or a
// sublanguage of a primary language that has one, with any sort order (bits 16 to 19), or the
// user's or the system's default locale. False for anything wider than 20 bits.
bool IsKnownLocaleIdentifier(uint32_t lcid);

// The identifiers of the table's rows: each primary language with its default sublanguage
// (0x0400 | language) and each identifier that has a row of its own, unsorted.
std::vector<uint32_t> TabledLocaleIdentifiers();

// The ISO 639 code (with an ICU script or region where the identifier implies one, such as
// "sr_Cyrl" or "zh_TW"), or "" for an unknown identifier and the default locales.
std::string IcuLocaleOf(uint32_t lcid);

// The whole ICU locale of an identifier, script and region included ("en_GB", "es_US",
// "sr_Cyrl_CS"), for the questions whose answer hangs on the country rather than the language
// (the measurement system). "" for the user's and the system's default locales and for an
// identifier ICU does not know.
std::string IcuLocaleWithRegionOf(uint32_t lcid);

}  // namespace platform
