// qv7 locale: what the runtime answers about each locale identifier (LCID): its names, ISO
// codes, code pages, currency, country, writing direction, script facts, and the currencies
// and countries of its whole language. One row per identifier.
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/table_output.h"
#include "platform/locale_info.h"
#include "platform/utf16_text.h"
#include "runtime1/locale/language_utils.h"
#include "runtime1/locale/locale_utilities.h"
#include "runtime1/text/myUnicodeNew.h"

namespace qv7 {

namespace {

// The column names, one per cell of RowOf's rows and in the same order; TableWriter gets these
// names and then each row's cells by position, so a column added here needs its cell added in
// RowOf at the same place.
const std::vector<std::string> kColumns = {
    "lcid",     "primary", "name",      "english_name", "native_name", "country",
    "iso639",   "iso3166", "tag",       "ansi_cp",      "oem_cp",      "code_page",
    "currency", "bidi",    "combining", "unicode",      "currencies",  "countries"};

std::string Utf8(const std::u16string &text) {
  return platform::Utf16ToUtf8(text);
}

// Writes at least four uppercase hex digits after 0x, so 1033 gives 0x0409 and 0x12345 gives
// 0x12345; the widest value, eight digits with 0x and the terminator, takes 11 of the 16 bytes.
std::string Hex(uint32_t lcid) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X", lcid);
  return text;
}

// One item of the runtime's locale data, picked by a platform::kLocale... constant and turned from
// UTF-16 into UTF-8.
std::string Asked(uint32_t lcid, uint32_t type) {
  return Utf8(GetLocaleDataProc(lcid, type));
}

// The currencies and countries of one language over every known identifier, worked out once
// per language.
struct LanguageWide {
  std::string currencies;
  std::string countries;
};

// RunLocale calls this once per PrimaryLanguage value and reuses the result for every identifier
// of that value: the currencies as the runtime gives them, and the sub-varieties joined with "; "
// written before every item but the first, so A and B give "A; B" and none gives an empty text.
LanguageWide LanguageWideOf(uint32_t lcid, const TArrayOfLCID &known) {
  LanguageWide wide;
  wide.currencies = Utf8(LCIDAllCurrencyString(lcid, known));
  const TStringList<uint32_t> countries = LCIDSubVarieties(lcid, known);
  for (int32_t k = 0; k < countries.Count(); ++k) {
    if (!wide.countries.empty()) wide.countries += "; ";
    wide.countries += Utf8(countries.Get(k));
  }
  return wide;
}

// Cells in kColumns order, numbers as int64_t and texts as UTF-8; bidi is rtl only for
// bdRightToLeft and ltr for any other mode, and combining and unicode turn the runtime's answers
// into 0 or 1.
std::vector<Cell> RowOf(uint32_t lcid, const LanguageWide &wide) {
  return {Hex(lcid),
          int64_t{PrimaryLanguage(lcid)},
          Utf8(LocalLanguageNameFromLCID(lcid)),
          Utf8(EnglishLanguageNameFromLCID(lcid)),
          Asked(lcid, platform::kLocaleNativeLanguageName),
          Utf8(CountryFromLCID(lcid)),
          Asked(lcid, platform::kLocaleIsoLanguage),
          Asked(lcid, platform::kLocaleIsoCountry),
          Asked(lcid, platform::kLocaleName),
          int64_t{WindowsCodepageFromLCID(lcid)},
          int64_t{DOSCodepageFromLCID(lcid)},
          int64_t{LCIDToCodePage(lcid)},
          Utf8(CurrencyFromLCID(lcid)),
          std::string(BiDiModeFromLCID(lcid) == bdRightToLeft ? "rtl" : "ltr"),
          int64_t{LanguageHasCombiningCharacters(lcid)},
          int64_t{LanguageRequiresUnicode(lcid)},
          wide.currencies,
          wide.countries};
}

// Exactly one of --all and operand identifiers is taken, and giving both or neither is a usage
// error. Each operand goes through ParseInteger within 0..0xFFFFFFFF, and a repeated identifier is
// kept, so it gives a repeated row.
std::vector<uint32_t> IdentifiersOf(const ParsedArguments &arguments) {
  const bool all = arguments.Has("--all");
  if (all && !arguments.Operands().empty())
    throw UsageError("locale takes identifiers or --all, not both");
  if (all) return platform::KnownLocaleIdentifiers();
  if (arguments.Operands().empty()) throw UsageError("locale wants an identifier or --all");
  std::vector<uint32_t> ids;
  for (const std::string &operand : arguments.Operands()) {
    const auto id = ParseInteger(operand, 0, 0xFFFFFFFF);
    if (!id) throw UsageError("'" + operand + "' is not a locale identifier (decimal or 0x hex)");
    ids.push_back(static_cast<uint32_t>(*id));
  }
  return ids;
}

int RunLocale(const ParsedArguments &arguments) {
  const std::vector<uint32_t> ids = IdentifiersOf(arguments);
  TableWriter table(std::cout, OutputFormatNamed(arguments.Value("--format", "text")), kColumns);
  // Fetched once and handed to every LanguageWideOf call, even when --all already fetched the same
  // list for ids.
  const TArrayOfLCID known = platform::KnownLocaleIdentifiers();
  // Language-wide texts keyed by PrimaryLanguage value and computed from the first identifier of
  // that value met; later identifiers with the same value reuse them instead of walking the known
  // identifiers again.
  std::map<uint32_t, LanguageWide> by_language;
  for (uint32_t lcid : ids) {
    auto found = by_language.find(PrimaryLanguage(lcid));
    if (found == by_language.end())
      found = by_language.emplace(PrimaryLanguage(lcid), LanguageWideOf(lcid, known)).first;
    table.Row(RowOf(lcid, found->second));
  }
  return 0;
}

}  // namespace

CommandSpec LocaleCommand() {
  return {"locale",
          "[LCID ...]",
          "what the runtime knows of locale identifiers: names, code pages, currency, direction",
          "Answers, for each LCID (decimal or 0x hex) or with --all for every identifier the\n"
          "locale tables know, one row: lcid; primary, the primary language (low 10 bits);\n"
          "name, in the user's language; english_name and native_name of the language;\n"
          "country, in English; iso639, iso3166 and tag (BCP 47); ansi_cp and oem_cp, the\n"
          "locale's ANSI and DOS code pages (0: none, written only in Unicode); code_page, the\n"
          "code page 8-bit text of the locale is read in (the process's ANSI code page when the\n"
          "locale has none); currency, the local symbol; bidi, ltr or rtl; combining and\n"
          "unicode, 1 when the script has combining characters or needs Unicode; currencies and\n"
          "countries, those of every known locale of the same language. An identifier the\n"
          "locale database does not know gives empty texts and 0.",
          {{"--all", "", "every identifier the locale tables know"}, FormatOption()},
          RunLocale};
}

}  // namespace qv7
