// What the runtime knows of a language from its locale identifier (LCID) alone: its primary
// language, its writing direction, whether its script has combining characters or needs
// Unicode; the system's language names with a variant; and the records and lists that tie a
// language to its file and its texts.
//
// Every routine answers any identifier (0, 0xFFFFFFFF, primary languages up to 1023), never
// raises and reads no table out of bounds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime1/definitions/my_types_mini.h"
#include "runtime1/lists/string_list.h"

// The writing direction of a control or a text, with the platform's numbering.
enum TBiDiMode : uint8_t {
  bdLeftToRight = 0,
  bdRightToLeft = 1,
  bdRightToLeftNoAlign = 2,
  bdRightToLeftReadingOnly = 3,
};

// The low 10 bits of the identifier.
uint32_t PrimaryLanguage(uint32_t lcid);
bool SamePrimaryLanguage(uint32_t a, uint32_t b);

// Right to left for Arabic, Hebrew, Farsi and Pashto, and for every other locale that the
// locale database says is written right to left (Urdu, Sindhi in Arabic script, Syriac, Divehi,
// Uyghur, Dari, Central Kurdish, Yiddish ...); left to right otherwise.
TBiDiMode BiDiModeFromLCID(uint32_t lcid);

// Right to left for the font character sets 177 (Hebrew) and 178 (Arabic) only.
TBiDiMode BiDiModeFromCharset(uint8_t charset);

// True for the languages whose scripts combine characters: Arabic, Thai, Farsi, the Indic
// languages, Tibetan, Khmer, Lao, Sinhalese, Amharic, Nepali, Pashto and Yoruba.
bool LanguageHasCombiningCharacters(uint32_t lcid);

// True for the languages that an 8-bit code page cannot carry well: Arabic, Chinese, Hebrew,
// Japanese, Korean, Thai, Farsi, Vietnamese and Pashto.
bool LanguageRequiresUnicode(uint32_t lcid);

// The system's language names may carry a variant after the marker " (xxx".
// The name before the marker's first occurrence; the whole name when it has no marker.
std::u16string ShortenedSysLanguageName(std::u16string_view name);
// The text after the marker's first occurrence (the whole name when it has none), trimmed,
// with every "(" and ")" deleted, trimmed again.
std::u16string SysLanguageVariantName(std::u16string_view name);

// A language record with the file it came from and its writing direction.
struct TLangFilenameAndRTL {
  bool IsRTL = false;
  fixed_lang_details_rec32 language;
  TMyCanvasColourRec spare_cores;
  std::u16string filename;
};

// Lines of text in one language, with a number attached to each line.
class TLanguageStringlist : public TStringList<int64_t> {
 public:
  // An empty list in language ALanguage, to be saved as Unicode.
  explicit TLanguageStringlist(uint32_t ALanguage) : Language(ALanguage) {}

  uint32_t Language = 0;
  bool SaveUnicode = true;
};
