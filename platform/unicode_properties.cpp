/*
 * Answers Unicode questions about single characters, and does two normalisations, by asking ICU.
 * FromIcu turns ICU's general category into the UnicodeCategory order, and the character tests
 * call ICU's property functions directly. ComposedNfc and WithoutDiacritics use ICU's shared NFC
 * and NFD normalizers, which ICU owns and which are never deleted here. ShortMonthName builds the
 * default locale's date symbols on each call, and nothing is cached between calls.
 */
#include "platform/unicode_properties.h"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <memory>

namespace platform {

namespace {

// ICU's UCharCategory values, mapped to the order of UnicodeCategory.
UnicodeCategory FromIcu(int8_t category) {
  // The case labels are ICU's constants, not the enum's order, so a reordered UnicodeCategory
  // stays correct; ICU's unassigned value and anything unknown fall to the default, Cn.
  switch (category) {
    case U_UPPERCASE_LETTER:
      return UnicodeCategory::UppercaseLetter;
    case U_LOWERCASE_LETTER:
      return UnicodeCategory::LowercaseLetter;
    case U_TITLECASE_LETTER:
      return UnicodeCategory::TitlecaseLetter;
    case U_MODIFIER_LETTER:
      return UnicodeCategory::ModifierLetter;
    case U_OTHER_LETTER:
      return UnicodeCategory::OtherLetter;
    case U_NON_SPACING_MARK:
      return UnicodeCategory::NonSpacingMark;
    case U_ENCLOSING_MARK:
      return UnicodeCategory::EnclosingMark;
    case U_COMBINING_SPACING_MARK:
      return UnicodeCategory::CombiningMark;
    case U_DECIMAL_DIGIT_NUMBER:
      return UnicodeCategory::DecimalNumber;
    case U_LETTER_NUMBER:
      return UnicodeCategory::LetterNumber;
    case U_OTHER_NUMBER:
      return UnicodeCategory::OtherNumber;
    case U_SPACE_SEPARATOR:
      return UnicodeCategory::SpaceSeparator;
    case U_LINE_SEPARATOR:
      return UnicodeCategory::LineSeparator;
    case U_PARAGRAPH_SEPARATOR:
      return UnicodeCategory::ParagraphSeparator;
    case U_CONTROL_CHAR:
      return UnicodeCategory::Control;
    case U_FORMAT_CHAR:
      return UnicodeCategory::Format;
    case U_PRIVATE_USE_CHAR:
      return UnicodeCategory::PrivateUse;
    case U_SURROGATE:
      return UnicodeCategory::Surrogate;
    case U_DASH_PUNCTUATION:
      return UnicodeCategory::DashPunctuation;
    case U_START_PUNCTUATION:
      return UnicodeCategory::OpenPunctuation;
    case U_END_PUNCTUATION:
      return UnicodeCategory::ClosePunctuation;
    case U_CONNECTOR_PUNCTUATION:
      return UnicodeCategory::ConnectPunctuation;
    case U_OTHER_PUNCTUATION:
      return UnicodeCategory::OtherPunctuation;
    case U_MATH_SYMBOL:
      return UnicodeCategory::MathSymbol;
    case U_CURRENCY_SYMBOL:
      return UnicodeCategory::CurrencySymbol;
    case U_MODIFIER_SYMBOL:
      return UnicodeCategory::ModifierSymbol;
    case U_OTHER_SYMBOL:
      return UnicodeCategory::OtherSymbol;
    case U_INITIAL_PUNCTUATION:
      return UnicodeCategory::InitialPunctuation;
    case U_FINAL_PUNCTUATION:
      return UnicodeCategory::FinalPunctuation;
    default:
      return UnicodeCategory::OtherNotAssigned;
  }
}

}  // namespace

UnicodeCategory CategoryOf(char32_t c) {
  return FromIcu(u_charType(static_cast<UChar32>(c)));
}

bool IsLetter(char32_t c) {
  return u_isalpha(static_cast<UChar32>(c));
}

// u_isdigit covers Nd only, so letter numbers (Nl) and other numbers (No), such as superscript
// digits, give false.
bool IsLetterOrDigit(char32_t c) {
  return u_isalpha(static_cast<UChar32>(c)) || u_isdigit(static_cast<UChar32>(c));
}

bool IsPunctuation(char32_t c) {
  return u_ispunct(static_cast<UChar32>(c));
}

// The White_Space property counts tab, line feed and no-break space U+00A0, but not zero width
// space U+200B.
bool IsWhiteSpace(char32_t c) {
  return u_isUWhiteSpace(static_cast<UChar32>(c));
}

// Only the category is compared, so a titlecase letter such as U+01C5 is neither lower nor upper
// case here.
bool IsLowerCase(char32_t c) {
  return u_charType(static_cast<UChar32>(c)) == U_LOWERCASE_LETTER;
}

bool IsUpperCase(char32_t c) {
  return u_charType(static_cast<UChar32>(c)) == U_UPPERCASE_LETTER;
}

std::optional<std::u16string> ComposedNfc(std::u16string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2 *nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return std::nullopt;
  // The view is aliased read-only rather than copied; false tells ICU the buffer has no
  // terminating NUL, so any u16string_view may be passed.
  const icu::UnicodeString source(false, text.data(), static_cast<int32_t>(text.size()));
  const icu::UnicodeString composed = nfc->normalize(source, status);
  if (U_FAILURE(status)) return std::nullopt;
  return std::u16string(composed.getBuffer(), static_cast<size_t>(composed.length()));
}

std::u16string WithoutDiacritics(std::u16string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2 *nfd = icu::Normalizer2::getNFDInstance(status);
  // Both calls share one status, and an ICU call returns at once when the status already failed,
  // so this one check covers both.
  const icu::Normalizer2 *nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return std::u16string(text);
  const icu::UnicodeString source(false, text.data(), static_cast<int32_t>(text.size()));
  const icu::UnicodeString decomposed = nfd->normalize(source, status);
  if (U_FAILURE(status)) return std::u16string(text);
  icu::UnicodeString bare;
  // The loop steps by whole code points, two units for a surrogate pair, so a pair is never split.
  // For example, "é" decomposes to 'e' U+0301; U+0301 is Mn and is dropped. Spacing (Mc) and
  // enclosing (Me) marks are kept.
  for (int32_t i = 0; i < decomposed.length();) {
    const UChar32 c = decomposed.char32At(i);
    if (u_charType(c) != U_NON_SPACING_MARK) bare.append(c);
    i += U16_LENGTH(c);
  }
  // Composing again puts back Hangul syllables that NFD split into jamo, and any base letter with
  // a kept mark.
  const icu::UnicodeString composed = nfc->normalize(bare, status);
  if (U_FAILURE(status)) return std::u16string(text);
  return std::u16string(composed.getBuffer(), static_cast<size_t>(composed.length()));
}

std::u16string ShortMonthName(int32_t month) {
  if (month < 1 || month > 12) return {};
  UErrorCode status = U_ZERO_ERROR;
  const icu::DateFormatSymbols symbols(icu::Locale::getDefault(), status);
  if (U_FAILURE(status)) return {};
  int32_t count = 0;
  const icu::UnicodeString *names = symbols.getShortMonths(count);
  // The name is copied out on return because names points into symbols, which ends with this call.
  if (names == nullptr || month > count) return {};
  const icu::UnicodeString &name = names[month - 1];
  return std::u16string(name.getBuffer(), static_cast<size_t>(name.length()));
}

}  // namespace platform
