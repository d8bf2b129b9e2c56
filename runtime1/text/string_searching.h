// Searching and testing text: positions found ignoring case, the nearer of two finds, whole-word
// tests, the next significant character, halves at a mark, case and category tests, and the
// fields of tab-separated lines ("file name TAB value"). Positions are 1-based UTF-16 unit
// positions; upper-casing keeps the length, so positions found in an upper-cased copy are
// positions in the text as given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime1/definitions/search_flags.h"

// Position of sub in text with both upper-cased; 0 when absent (or sub is empty).
int32_t CaseInsensitivePos(std::u16string_view sub, std::u16string_view text);
// The same for a sub already in upper case.
int32_t CaseInsensitiveUpperedPos(std::u16string_view upper_sub, std::u16string_view text);

// In a zero-terminated text read within `capacity` units: a pointer to the earlier of the first
// occurrences of a and b (zero-terminated); null when neither occurs, for a null text, and for
// an empty a or b (which then does not count).
const char *StrPosNearerA(const char *text, size_t capacity, const char *a, const char *b);
const char16_t *StrPosNearerW(const char16_t *text, size_t capacity, const char16_t *a,
                              const char16_t *b);
// NearerOfTwo of the positions of a and of b at or after from.
int32_t PosExNearer(std::u16string_view text, std::u16string_view a, std::u16string_view b,
                    int32_t from);
// The smaller when both are positive; the other when one is 0; otherwise 0.
int32_t NearerOfTwo(int32_t p, int32_t q);

// at is position 1, or the unit before it is not a letter or digit.
bool IsBoundedOnLeft(std::u16string_view text, int32_t at);
// after is past the end, or the unit at it is not a letter or digit.
bool IsBoundedOnRight(std::u16string_view text, int32_t after);
bool IsWholeWord(std::u16string_view text, int32_t at, int32_t after);
// The same tests given the word's first and last positions.
bool BoundedAtLeft(std::u16string_view text, int32_t first);
bool BoundedAtRight(std::u16string_view text, int32_t last);
bool BoundedWholeWord(std::u16string_view text, int32_t first, int32_t last);
// The first position at or after from where x occurs as a whole word; 0 when none.
int32_t WholeWordPositionOfXinUpcaseText(int32_t from, std::u16string_view x,
                                         std::u16string_view text);
// The first position at or after from where word occurs, bounded on the left when flags hold
// myLeftBounded and on the right when they hold myRightBounded; 0 when none (or either text is
// empty).
int32_t NextPosWordFoundIn(std::u16string_view word, std::u16string_view text, TMySearchFlags flags,
                           int32_t from);
// The first such position; -1 when none or when either text is empty.
int32_t PosWordFoundIn(std::u16string_view word, std::u16string_view text, TMySearchFlags flags);

// Position of the first unit above U+0020; -1 when none.
int32_t FirstCharPosAboveSpace(std::u16string_view text);
// In zero-terminated 8-bit text read within `capacity` bytes: the first c outside stretches
// quoted with " or ' (a quote after a backslash does not close); null when there is none.
const char *FirstCharInBufferNotInQuotes(const char *buffer, size_t capacity, char c);
// The nearest position after at (before at when backwards) of a unit above U+0020 that is not
// white space; -1 when none. The unit itself, U+0000 when none.
int32_t NextOrLastNonSpaceCharPos(int32_t at, std::u16string_view text, bool backwards);
char16_t NextOrLastNonSpaceChar(int32_t at, std::u16string_view text, bool backwards);
// True when the first unit at or after at that is above U+0020 and not white space is
// punctuation; false when it is anything else or the text ends first.
bool NextValidCharIsPunctuation(int32_t at, std::u16string_view text);
// Position of the nearest CR or LF at or before at; -1 when none.
int32_t BeginningOfSameLine(std::u16string_view text, int32_t at);
// The text after the first "="; empty when there is none.
std::u16string ValueString(std::u16string_view text);

struct TTwoStringHalves {
  std::u16string before;
  std::u16string after;
};
// before: the text before the first mark; after: the text from the unit after the mark's first
// unit. Without the mark, before is the whole text.
TTwoStringHalves StringHalvesSplitAtMark(std::u16string_view mark, std::u16string_view text);

// No unit is a lower-case letter (also for an empty text).
bool IsAllUppercase(std::u16string_view text);
bool ContainsAPercent(std::u16string_view text);
bool ContainsAlphanumCharacter(std::u16string_view text);
// The first unit is an upper-case letter.
bool FirstLetterIsCapitalised(std::u16string_view text);
// The first letter or digit at or after from (the last unit when none) is upper case.
bool NextWordCapitalised(std::u16string_view text, int32_t from);
// The first lower-case letter when it comes before any upper-case or title-case letter, digit,
// number or currency sign; U+0000 otherwise.
char16_t FirstCharIsLowerCase(std::u16string_view text);
// From the end: true at the first letter (Ll, Lt, Lu), number (Nd, Nl, No) or currency sign,
// false at the first punctuation, false when neither occurs.
bool LastCharIsNotPunctuation(std::u16string_view text);
// The catalogue's "Yes" or "No".
std::u16string YesorNo(bool b);

// ---- Tab-separated lines ----

// The text before, or after, the first TAB; empty when there is no TAB.
std::u16string PreTabPart(std::u16string_view line);
std::u16string AfterTabPart(std::u16string_view line);
// The part before the TAB; its file-name component.
std::u16string PreTabPathAndFilenameOf(std::u16string_view line);
std::u16string PreTabFilenameOf(std::u16string_view line);
// The digits of the part after the TAB read as an integer (DigitsOnlyOf); -1 when that fails.
int32_t AfterTabIntegerOf(std::u16string_view line);
// The part after the TAB read as a date and time in the user's format; now when it does not.
double AfterTabDateOf(std::u16string_view line);
// a, then a TAB (the separator) only when a is not empty, then b.
std::u16string AddWithTab(std::u16string_view a, std::u16string_view b);
std::u16string AddToListWithSeparatorIfNeeded(std::u16string_view a, std::u16string_view b,
                                              std::u16string_view separator);
// The part after the last "/" or "\"; the whole text when neither occurs.
std::u16string BothSlashesExtractFilename(std::u16string_view path);
