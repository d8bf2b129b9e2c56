// String utilities shared by the tools and the other units: the readable notation in which work
// strings with control characters are shown and stored ("{CHR(9)}", "#9", "#x9;"); lists of
// numbers in a short human form ("1-3,5"); replacing at recorded hit positions; numbers in text;
// cleaning, replacing and case.
//
// Positions are 1-based UTF-16 unit positions. To trim is to remove the units at or below U+0020
// at both ends. Upper- and lower-casing keep a text's length, so a position found in a cased
// copy is a position in the text as given. Routines taking user input bound what it may cost:
// a number list's range of more than kMaxNumberListRange values reads as nothing, and a number
// past 32 bits is no number.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime1/definitions/basic_string_types.h"
#include "runtime1/definitions/my_types_mini.h"

// Every character whose code is below `below` is written as "{CHR(" + its decimal code + ")}";
// the other characters are copied. A surrogate pair counts as the one character it encodes.
std::u16string QVFormattedWorkStringToReadableString(std::u16string_view text, int32_t below);

// The text of a braced notation in the form the integer reader takes: upper-cased (ASCII), a
// leading "X" becomes "$", and a trailing "H" is dropped with "$" put in front ("9H" -> "$9").
std::u16string BracedNumberStrToDigitalformat(std::u16string_view text);

// Turns the readable notations back into the characters they stand for:
//  1. "{CHR(n)}" (case ignored; n decimal, or hexadecimal as "$9", "x9", "0x9" or "9H") becomes
//     the character n; a notation whose number does not read stays as typed, and the search
//     goes on one position after it. The pass ends at an empty "{CHR()}".
//  2. "#n" (decimal) and "#xH;" (a prefix from "Xx$Hh", hexadecimal digits, one optional ";")
//     become the character; the pass ends at the first "#" that carries no readable number.
// Only codes 1..0x10FFFF outside the surrogate range are converted (codes above 0xFFFF become a
// surrogate pair); a notation with any other code stays as typed.
std::u16string QVFormattedReadableStringToWorkString(std::u16string_view text);

// The text with every run of blanks (U+0020) reduced to one blank; other spacing is kept.
std::u16string StrippedDoubleSpaces(std::u16string_view text);

// ---- Lists of numbers in a short human form ----

// The most values the ranges of a number list may hold together ("1-1000000"); a list whose
// ranges hold more reads as nothing.
inline constexpr int64_t kMaxNumberListRange = 1000000;

// The values in their order, runs of three or more consecutive values written "a-b", others
// separated by ",": [1, 2, 3, 5] gives "1-3,5", [1, 2] "1,2", [5, 3] "5,3". Every value plus
// offset (a value that would leave 32 bits is left out).
std::u16string HumanAbbreviatedNumberListString(std::span<const int32_t> values, int32_t offset);
// The same for the lines of a list that read as integers; lines that do not read are skipped.
std::u16string HumanAbbreviatedNumberListString(std::span<const std::u16string> lines);

// The inverse: "1-3,5" gives "1,2,3,5". Digits gather a number, "," ends it, "-" makes a range
// from the number before (none: 0) to the digits after (nothing when the end is smaller); any
// other character is ignored, and a number past 32 bits is left out. Empty when the ranges hold
// more than kMaxNumberListRange values together.
std::u16string HumanAbbreviatedNumberListStringExpanded(std::u16string_view text);
// The values of the expanded text, each minus base (one that would leave 32 bits left out).
std::vector<int32_t> HumanAbbreviatedNumberListStringAsIntegers(std::u16string_view text,
                                                                int32_t base);
// The n-th number (1-based) of the expanded text, or its last when it has fewer; empty when
// that piece is not an integer.
std::u16string ANumberInHumanString(std::u16string_view text, int32_t n);
// For each month m, the first "01".."12" in the text replaced by the user locale's short name
// of month m.
std::u16string HumanAbbreviatedNumberListStringToMonths(std::u16string_view text);

// ---- Replacing at recorded hit positions ----

// Where one replacement goes: hit_place_in_chars is a 1-based position in the text.
struct TInsertedTextRec {
  int32_t text_convert_num = 0;
  int32_t hit_number = 0;
  int32_t hit_place_in_chars = 0;
  int32_t exact_hit_len = 0;
};

// An object holding one TInsertedTextRec.
class TInsertedTextHolder {
 public:
  explicit TInsertedTextHolder(const TInsertedTextRec &rec) : data(rec) {}
  TInsertedTextRec data;
};

// A list of TInsertedTextHolders that owns them.
class TInsertedTextPositionList {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // Appends a holder of rec; its index.
  int32_t Add(const TInsertedTextRec &rec);
  // Frees every holder and empties the list.
  void Clear() { items_.clear(); }
  // The hit_place_in_chars of item i; 0 outside the list.
  int32_t GetAHitStart(int32_t i) const;
  // A copy of the record of item i; a zeroed record outside the list.
  TInsertedTextRec GetOne(int32_t i) const;

 private:
  std::vector<std::unique_ptr<TInsertedTextHolder>> items_;
};

// The text with `old_text` replaced by `new_text` at each listed position: the position of the
// first character of old_text (at_left) or of the character right after it (at_right). The
// positions are taken in ascending order; one whose old_text would reach outside the text or
// overlap the one replaced before is skipped. Linear in the text plus n log n in the positions.
std::u16string CopyStringsReplacing(std::u16string_view text, std::u16string_view old_text,
                                    std::u16string_view new_text,
                                    const TInsertedTextPositionList &positions, TRightOrLeft where);

// ---- Numbers in text ----

// x divided by 1000 while above 1000, with "K", "M", "G" or "Yikes" for 1, 2, 3 or more
// divisions, in the user's number format ("1,235", "1.2K").
std::u16string EasiestNRepresentationOfLargeNumber(float x);
// v followed by "bytes" up to 1048576; v div 1024 and "Kb" up to 8388608; v div 1048576 and
// "Mb" up to 8589934592; else v div 1073741824 and "Gb".
std::u16string ValueToByteStr(int64_t v);
// A probability: snapped to 0.05 or 10^-k (k 1..10) within a relative ten-thousandth, written
// with 16 decimals in the user's format and stripped of trailing zeros.
std::u16string PValueStr(double x);
// x with the given decimals, thousands separators when asked and "%" appended when asked.
std::u16string FormattedWithDecimals(double x, int32_t decimals, bool thousands, bool percent);
// The format of an English ordinal for n: "%dst", "%dnd", "%drd", else "%dth"; 11, 12 and 13
// (also 111, 212 ...) take "%dth".
std::u16string OrdinalFormatOf(int32_t n);
// n in decimal, padded on the left with "0" to width.
std::u16string WithLeftZeros(int32_t width, int64_t n);
// The text itself when it reads as an integer, else only its characters "0".."9".
std::u16string DigitsOnlyOf(std::u16string_view text);
// The integer of the digits right after the first "["; 0 without a "["; raises
// platform::ConvertError when no digit follows.
int32_t IntegerInsideSquareBrackets(std::u16string_view text);
// Position of the first "0".."9" at or after from (from raised to 1); -1 when none.
int32_t PositionOfNumberInString(std::u16string_view text, int32_t from);
// The UTF-16 unit n, "?" from 65536 on; the same as a one-unit string.
char16_t WideCharFromCardinal(uint32_t n);
std::u16string WideStringFromCardinal(uint32_t n);
// Each unit as hexadecimal digits (two at least) followed by ","; the inverse reads each group
// up to its ",", so every unit round-trips (old two-digit texts read as before). A group that
// does not read ends the reading.
std::u16string ToHexNumStr(std::u16string_view text);
std::u16string FromHexNumStr(std::u16string_view text);

// ---- Cleaning ----

// "&" removed except one followed by another "&" (which is kept and the pair's second read on).
std::u16string StrippedOfSingleAmpersands(std::u16string_view text);
std::u16string StrippedOfChar(std::u16string_view text, char16_t c);
std::u16string StrippedOfCommas(std::u16string_view text);
std::u16string StrippedOfChars(std::u16string_view text, std::u16string_view chars);
// A blank removed when the first later character above U+0020 that is not white space is
// punctuation.
std::u16string StrippedSpacesBeforePunctuation(std::u16string_view text);
// The blanks right after every CR LF removed (the first line kept as it is).
std::u16string StrippedSpacesAtLineStarts(std::u16string_view text);
// Every run of CR and LF beginning with CR reduced to the CR and the run's last unit (one CR LF
// for ordinary line ends).
std::u16string StrippedMultipleLineEnds(std::u16string_view text);
// Runs of CR LF pairs keep at most n pairs (n below 1 counts as 1).
std::u16string StrippedMultipleLineEnds(std::u16string_view text, int32_t n);
// Within the first count units (clamped to the text), every run of units at or below U+0020
// becomes one blank; the rest is kept.
std::u16string StripWhiteSpaceAndCRLFW(std::u16string_view text, int32_t count);
// The lines (ended by CR LF) holding only units at or below U+0020 removed with their CR LF; a
// last line without CR LF that holds only such units is removed too.
std::u16string RemovedEmptyLinesOf(std::u16string_view text);
// The text without Unicode white space at both ends.
std::u16string WideTrimSpaceOnly(std::u16string_view text);
std::u16string RemovedInitialChar(std::u16string_view text, char16_t c);
// The trimmed text in double quotes; the trimmed text without any double quote.
std::u16string DoubleQuotesAdded(std::u16string_view text);
std::u16string DoubleQuotesRemoved(std::u16string_view text);
// "<" becomes "(", ">" ")", and each of " ' * . / : ? \ | becomes "_".
std::u16string AcceptableFilename(std::u16string_view name);
// The units in reverse order (a surrogate pair stays a pair).
std::u16string BackwardsStr(std::u16string_view text);
std::u16string InterspersedWithSpaces(std::u16string_view text);
// The text in canonical composed form (NFC); the text unchanged when composition fails.
std::u16string EnsurePrecomposed(std::u16string_view text);

// ---- Replacing ----

// Every a replaced by b in place; the count.
int32_t Replace1With2In(char16_t a, char16_t b, std::u16string &text);
int32_t Replace1With2In(char a, char b, std::string &text);
// a by c, then b by d; the total.
int32_t Replace2With4In(char16_t a, char16_t b, char16_t c, char16_t d, std::u16string &text);
// Each unit of chars replaced by c; count receives the total.
std::u16string ReplaceAnyOfTheseWithChar(std::u16string_view chars, std::u16string_view text,
                                         char16_t c, int32_t &count);
// The platform's replace flags.
enum class TReplaceFlag : uint8_t { rfReplaceAll = 1, rfIgnoreCase = 2 };
inline constexpr uint8_t operator|(TReplaceFlag a, TReplaceFlag b) {
  return static_cast<uint8_t>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
// Replacement in 8-bit text of the ANSI code page: the first occurrence, or every one with
// rfReplaceAll; ignoring case folds text and pattern alike (by the locale's upper-casing).
std::string AnsiStringReplace(std::string_view text, std::string_view old_text,
                              std::string_view new_text, uint8_t flags);
// A lone LF, or a CR not followed by LF, becomes CR LF; count receives the units added. One pass.
std::u16string UnixStringToWindowsString(int32_t &count, std::u16string_view text);
std::string UnixStringToWindowsString(int32_t &count, std::string_view text);
std::u16string UnixStringToWindowsStringW(int32_t &count, std::u16string_view text);
// Every c replaced by a vertical tab (U+000B).
std::u16string FromColumnedWidestringToVerticalTabbed(std::u16string_view text, char16_t c);

// ---- Case ----

// Lower case, then upper case for the first character and, with every_word, for each that
// follows a unit below "0" or one of : ; < = > ? @ [ \ ] ^ _ `.
std::u16string TitleCase(std::u16string_view text, bool every_word);
// The text in the case the output asks for (TitleCasedString for title case).
std::u16string OutputConvertedStr(TOutput_results_case output_case, std::u16string_view text);
// The text mapped in place by the locale's linguistic casing (length kept); `wide` is kept for
// the callers that pass it and changes nothing. Capitalise upper-cases like WinUpperCased.
void WinLowerCased(uint32_t lcid, std::u16string &text, bool wide = true);
void WinUpperCased(uint32_t lcid, std::u16string &text, bool wide = true);
void Capitalise(uint32_t lcid, std::u16string &text, bool wide = true);
// True when the text reads as a signed integer ("+" or "-" and ASCII decimal digits), or
// holds nothing but "%", ",", "." and digits of any script (Arabic-Indic and Devanagari digits
// count); true for an empty text. Used to right-align numbers and to tell numeric word-list
// entries from words.
bool IsANumber(std::u16string_view text);
