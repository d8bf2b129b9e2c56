// Unicode character properties one character at a time, canonical composition, and the locale's
// short month names. Stands in for the run-time library's Unicode character tests (IsLetter,
// IsPunctuation, IsWhiteSpace, GetUnicodeCategory), the platform's string folding to precomposed
// characters (FoldString with MAP_PRECOMPOSED) and the format settings' short month names.
// Differs in two ways: the data is ICU's, so recently assigned characters are known; and
// composition is Unicode NFC, which also replaces the few singleton characters (the angstrom
// sign U+212B becomes U+00C5) that the original folding kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The general categories, in the order of the run-time library's TUnicodeCategory.
enum class UnicodeCategory : uint8_t {
  Control,             // Cc
  Format,              // Cf
  OtherNotAssigned,    // Cn
  PrivateUse,          // Co
  Surrogate,           // Cs
  LowercaseLetter,     // Ll
  ModifierLetter,      // Lm
  OtherLetter,         // Lo
  TitlecaseLetter,     // Lt
  UppercaseLetter,     // Lu
  CombiningMark,       // Mc
  EnclosingMark,       // Me
  NonSpacingMark,      // Mn
  DecimalNumber,       // Nd
  LetterNumber,        // Nl
  OtherNumber,         // No
  ConnectPunctuation,  // Pc
  DashPunctuation,     // Pd
  ClosePunctuation,    // Pe
  FinalPunctuation,    // Pf
  InitialPunctuation,  // Pi
  OtherPunctuation,    // Po
  OpenPunctuation,     // Ps
  CurrencySymbol,      // Sc
  ModifierSymbol,      // Sk
  MathSymbol,          // Sm
  OtherSymbol,         // So
  LineSeparator,       // Zl
  ParagraphSeparator,  // Zp
  SpaceSeparator,      // Zs
};

UnicodeCategory CategoryOf(char32_t c);
// A letter (any L category).
bool IsLetter(char32_t c);
// A letter or a decimal digit (Nd).
bool IsLetterOrDigit(char32_t c);
// Punctuation: any P category.
bool IsPunctuation(char32_t c);
// White space: the Unicode White_Space property.
bool IsWhiteSpace(char32_t c);
bool IsLowerCase(char32_t c);  // Ll
bool IsUpperCase(char32_t c);  // Lu

// The text in canonical composed form (NFC); nothing when ICU refuses it.
std::optional<std::u16string> ComposedNfc(std::u16string_view text);

// The text with its diacritics taken off, for matching that ignores them: decomposed
// canonically (NFD), every nonspacing mark (Mn) dropped, composed again (NFC). "Café" becomes
// "Cafe", "Ångström" "Angstrom"; letters that are not a base letter with a mark (such as ø, ł,
// ß) stay as they are. The text itself when ICU refuses it.
std::u16string WithoutDiacritics(std::u16string_view text);

// The short name of month 1..12 in the user's default locale ("Jan"); empty for another month.
std::u16string ShortMonthName(int32_t month);

}  // namespace platform
