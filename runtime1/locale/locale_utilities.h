// Questions about a locale identifier (LCID) that the locale database answers: currency, country,
// language names and code pages, and the lists built from many locales of one language; and
// case mapping under a locale's rules.
//
// Every database question goes through GetLocaleDataProc, which starts as DefaultGetLocaleData
// (the platform's database) and which a caller may replace, for example with a table where the
// database is absent or in tests. No question raises: an identifier the database does not know
// answers the empty text, or 0 for a code page.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/locale_info.h"
#include "runtime1/lists/string_list.h"

using TArrayOfLCID = std::vector<uint32_t>;

// Answers the locale database's question Flag (a platform::LocaleInfoType code) about the
// locale ID, as text.
using TGetLocaleFunct = std::function<std::u16string(uint32_t ID, uint32_t Flag)>;

// The query every question below calls; DefaultGetLocaleData at start. An empty function stands
// for the default.
extern TGetLocaleFunct GetLocaleDataProc;

// The platform's answer, at most 1024 UTF-16 units; "" when the platform has none.
std::u16string DefaultGetLocaleData(uint32_t ID, uint32_t Flag);

// The local currency symbol ("£").
std::u16string CurrencyFromLCID(uint32_t lcid);
// The country's name in English ("United Kingdom").
std::u16string CountryFromLCID(uint32_t lcid);
// The locale's name in the user's language ("English (United Kingdom)").
std::u16string LocalLanguageNameFromLCID(uint32_t lcid);
// The language's name in English ("English").
std::u16string EnglishLanguageNameFromLCID(uint32_t lcid);
// The OEM (DOS) and ANSI code pages; 0 when the answer is not a number.
int32_t DOSCodepageFromLCID(uint32_t lcid);
int32_t WindowsCodepageFromLCID(uint32_t lcid);

// The currency symbols of the locales in `locales` that share lcid's primary language, in
// order, each once, joined by ","; locales without a symbol add nothing. A symbol counts as listed
// only when the same whole symbol is: "R" after "RM" is a currency of its own and is added.
std::u16string LCIDAllCurrencyString(uint32_t lcid, const TArrayOfLCID &locales);

// The English country names of the locales in `locales` that share lcid's primary language,
// each with the first identifier seen for it, sorted by name (letter case ignored); locales
// without a country add nothing. The caller owns the list.
TStringList<uint32_t> LCIDSubVarieties(uint32_t lcid, const TArrayOfLCID &locales);

// Text mapped to lower or upper case under the locale's rules (Turkish and Azeri dotted and
// dotless i), one character for one, so the length never changes.
std::u16string Lowercase(uint32_t lcid, std::u16string_view text);
std::u16string Uppercase(uint32_t lcid, std::u16string_view text);

// The same mapping in place over a zero-terminated UTF-16 buffer: the units before the first
// zero, or the whole buffer when it holds no zero; nothing past its end is read or written.
void LowercaseIt(uint32_t lcid, std::span<char16_t> buffer);
void UppercaseIt(uint32_t lcid, std::span<char16_t> buffer);

// Case mapping without a locale: Unicode's one-to-one mapping of each character.
std::u16string Lowercase(std::u16string_view text);
std::u16string Uppercase(std::u16string_view text);
