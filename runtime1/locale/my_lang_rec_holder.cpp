/*
 * Each setter writes one field of the held settings record and answers true. The allowable letters
 * and the font name go through the record helpers StringToTenWidechar and SetARecFontname; the
 * other setters assign directly. versionNumber is never touched.
 */
#include "runtime1/locale/my_lang_rec_holder.h"

#include "runtime1/definitions/my_types.h"

bool TQVDefinedLanguageHolder::SetAllowables(std::u16string_view text) {
  StringToTenWidechar(text, data.allowable_middle_letters);
  return true;
}

bool TQVDefinedLanguageHolder::SetWinFontName(std::u16string_view name) {
  SetARecFontname(data.new_win_font, name);
  return true;
}

bool TQVDefinedLanguageHolder::SetWinFontSize(uint8_t size) {
  data.new_win_font.fontsize = size;
  return true;
}

bool TQVDefinedLanguageHolder::SetCustomLanguage(bool custom) {
  data.custom_language = custom;
  return true;
}

bool TQVDefinedLanguageHolder::SetPreference(Tlang_preference_type preference) {
  data.preference = preference;
  return true;
}

bool TQVDefinedLanguageHolder::SetHyphenBreaks(bool breaks) {
  data.hyphen_breaks_word = breaks;
  return true;
}
