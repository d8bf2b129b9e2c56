/*
 * Loads lemmatiser lists into library slots through the library's C exports and prepares the words
 * looked up in them. The same ListSettings carry the locale and case rule to LoadList and to
 * QueryForm.
 */
#include "cli/lemmatiser_lists.h"

#include <span>

#include "QV7CorvaneLemmatiser.h"
#include "platform/case_mapping.h"
#include "platform/utf16_text.h"

namespace qv7 {

const char *const kListFiles =
    "List files are 8-bit text in the ANSI code page (QV7_ANSI_CODEPAGE, default 1252) or\n"
    "UTF-16 with a byte-order mark; lines read \"HEADWORD -> variant, variant\" in lemma\n"
    "lists, and lines starting with ';' are comments.";

std::vector<OptionSpec> ListOptions() {
  return {{"--locale", "LCID", "locale for upper-casing, decimal or 0x hex (default 0x0409)"},
          {"--ignore-case", "", "upper-case the list, and the words looked up, for the locale"},
          {"--allow-commas", "", "commas belong to match-list entries instead of separating them"}};
}

ListSettings ListSettingsOf(const ParsedArguments &arguments) {
  // The locale falls back to 0x0409 when --locale is absent.
  return {LocaleOption(arguments, 0x0409), arguments.Has("--ignore-case"),
          arguments.Has("--allow-commas")};
}

void LoadList(uint8_t slot, uint8_t kind, const std::string &file, const ListSettings &settings) {
  const std::u16string name = platform::Utf8ToUtf16(file);
  // The case flag sent is inverted: 0 with --ignore-case, 1 without. The comma flag is 1 only with
  // --allow-commas.
  const int16_t loaded = LoadedOne(slot, name.c_str(), kind, {}, {}, settings.lcid,
                                   settings.ignore_case ? 0 : 1, settings.allow_commas ? 1 : 0);
  // A zero result is the only failure signal checked here.
  if (loaded == 0)
    throw Failure(file + ": not loaded (missing, unreadable, or no entry was accepted)");
}

std::u16string QueryForm(std::u16string word, const ListSettings &settings) {
  // The copy is upper-cased with the same lcid as the list, so a look-up matches an upper-cased
  // list.
  if (settings.ignore_case)
    platform::UpperCaseInPlace(std::span<char16_t>(word.data(), word.size()), settings.lcid);
  return word;
}

}  // namespace qv7
