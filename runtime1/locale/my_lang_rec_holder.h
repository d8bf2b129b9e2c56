// Holders through which the tools keep languages in lists: a language as offered to the user
// (name, identifier, whether it is installed), the list of all language names with their
// holders, and a defined language's settings record with its version and setters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime1/definitions/my_types_mini.h"
#include "runtime1/lists/string_list.h"

// One language as offered to the user.
struct TMyLangRec {
  std::u16string LangName;
  uint32_t FLCID = 0;
  bool IsInstalled = false;
};

// Owns a copy of one language record.
class TMyLangRecHolder {
 public:
  explicit TMyLangRecHolder(const TMyLangRec &rec) : data(rec) {}
  TMyLangRec data;
};

// Language names, each with the holder of its record; the list owns the holders and frees them
// with their lines.
using TListOfAllNamesStringlist = TStringList<std::unique_ptr<TMyLangRecHolder>>;

// A defined language's settings record and the version of the layout it was read in. Each
// setter changes one field of data and answers true.
class TQVDefinedLanguageHolder {
 public:
  TQVDefinedLanguageHolder(const fixed_lang_details_rec32 &record, int32_t version)
      : versionNumber(version), data(record) {}

  // The letters allowed inside a word: at most the first 10 characters of text, the rest of
  // the field zero.
  bool SetAllowables(std::u16string_view text);
  bool SetWinFontName(std::u16string_view name);
  bool SetWinFontSize(uint8_t size);
  bool SetCustomLanguage(bool custom);
  bool SetPreference(Tlang_preference_type preference);
  bool SetHyphenBreaks(bool breaks);

  int32_t versionNumber = 0;
  fixed_lang_details_rec32 data;
};
