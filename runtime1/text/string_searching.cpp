/*
 * Searching and testing of UTF-16 text and of zero-terminated buffers. Positions are 1-based; a
 * miss returns 0 or -1 as each function's result states, and StartFrom and PositionOf convert
 * between these and 0-based indices. Case-free finds compare upper-cased copies in the user's
 * default locale. The bounded-word tests build on IsAlnumAt, which counts any position outside the
 * text as a boundary. The tab-line helpers split at the first TAB and read the parts as a file
 * name, an integer or a date.
 */
#include "runtime1/text/string_searching.h"

#include <algorithm>

#include "platform/case_mapping.h"
#include "platform/date_time.h"
#include "platform/integer_text.h"
#include "platform/locale_ids.h"
#include "platform/unicode_properties.h"
#include "platform/utf16_text.h"
#include "runtime1/definitions/GeneralRuntime1Const.h"
#include "runtime1/files/WinGenOk.h"
#include "runtime1/text/my_string_functions.h"

namespace {

constexpr size_t npos = std::u16string_view::npos;

std::u16string Uppered(std::u16string_view text) {
  std::u16string out(text);
  // Upper-casing keeps the length, so an index in the copy is the same index in the text.
  platform::UpperCaseInPlace(std::span<char16_t>(out), platform::kLocaleUserDefault);
  return out;
}

// Positions below 1 or past the end count as not alphanumeric, so both ends of the text act as
// word boundaries.
bool IsAlnumAt(std::u16string_view text, int64_t position) {
  return position >= 1 && position <= static_cast<int64_t>(text.size()) &&
         platform::IsLetterOrDigit(text[static_cast<size_t>(position - 1)]);
}

bool IsSignificant(char16_t c) {
  return c > 0x20 && !platform::IsWhiteSpace(c);
}

// A 1-based position from a 0-based find; 0 when absent.
int32_t PositionOf(size_t found) {
  return found == npos ? 0 : static_cast<int32_t>(found + 1);
}

// 0-based search start from a 1-based position (below 1 counts as 1).
size_t StartFrom(int32_t from) {
  // A from of 0 or below starts at index 0; from 5 starts at index 4.
  return static_cast<size_t>(std::max(from, 1)) - 1;
}

template <typename Unit>
const Unit *NearerOfTwoPointers(const Unit *text, size_t capacity, const Unit *a, const Unit *b) {
  if (text == nullptr) return nullptr;
  size_t length = 0;
  while (length < capacity && text[length] != 0) ++length;
  const std::basic_string_view<Unit> view(text, length);
  size_t best = npos;
  for (const Unit *pattern : {a, b}) {
    const std::basic_string_view<Unit> what = platform::ViewOf(pattern);
    // An empty pattern is skipped and cannot win with a match at index 0. For "xab" with a "b" and
    // b "a", the finds are 2 and 1, giving text + 1.
    if (!what.empty()) best = std::min(best, view.find(what));
  }
  return best == npos ? nullptr : text + best;
}

bool IsOneOf(platform::UnicodeCategory c, std::initializer_list<platform::UnicodeCategory> set) {
  return std::find(set.begin(), set.end(), c) != set.end();
}

using Cat = platform::UnicodeCategory;
constexpr std::initializer_list<Cat> kWordLike = {Cat::TitlecaseLetter, Cat::UppercaseLetter,
                                                  Cat::DecimalNumber,   Cat::LetterNumber,
                                                  Cat::OtherNumber,     Cat::CurrencySymbol};

bool IsPunctuationCategory(Cat c) {
  // Every category lying between these two in the enum's order counts as punctuation.
  return c >= Cat::ConnectPunctuation && c <= Cat::OpenPunctuation;
}

}  // namespace

int32_t CaseInsensitivePos(std::u16string_view sub, std::u16string_view text) {
  return CaseInsensitiveUpperedPos(Uppered(sub), text);
}

int32_t CaseInsensitiveUpperedPos(std::u16string_view upper_sub, std::u16string_view text) {
  if (upper_sub.empty()) return 0;
  // The text is upper-cased on every call; upper_sub must already be upper case, or a case
  // difference makes it miss.
  return PositionOf(Uppered(text).find(upper_sub));
}

const char *StrPosNearerA(const char *text, size_t capacity, const char *a, const char *b) {
  return NearerOfTwoPointers(text, capacity, a, b);
}

const char16_t *StrPosNearerW(const char16_t *text, size_t capacity, const char16_t *a,
                              const char16_t *b) {
  return NearerOfTwoPointers(text, capacity, a, b);
}

int32_t PosExNearer(std::u16string_view text, std::u16string_view a, std::u16string_view b,
                    int32_t from) {
  const size_t start = StartFrom(from);
  // A start past the end yields 0 instead of searching.
  const int32_t pa = a.empty() || start > text.size() ? 0 : PositionOf(text.find(a, start));
  const int32_t pb = b.empty() || start > text.size() ? 0 : PositionOf(text.find(b, start));
  return NearerOfTwo(pa, pb);
}

int32_t NearerOfTwo(int32_t p, int32_t q) {
  // Negative inputs are not positions: (-1, 5) gives 0, while (0, -1) gives -1.
  if (p > 0 && q > 0) return std::min(p, q);
  if (p == 0) return q;
  if (q == 0) return p;
  return 0;
}

bool IsBoundedOnLeft(std::u16string_view text, int32_t at) {
  // The 64-bit subtraction avoids overflow for the lowest at.
  return at <= 1 || !IsAlnumAt(text, int64_t{at} - 1);
}

bool IsBoundedOnRight(std::u16string_view text, int32_t after) {
  return !IsAlnumAt(text, after);
}

bool IsWholeWord(std::u16string_view text, int32_t at, int32_t after) {
  return IsBoundedOnLeft(text, at) && IsBoundedOnRight(text, after);
}

bool BoundedAtLeft(std::u16string_view text, int32_t first) {
  return IsBoundedOnLeft(text, first);
}

bool BoundedAtRight(std::u16string_view text, int32_t last) {
  // The 64-bit addition avoids overflow when last is INT32_MAX.
  return !IsAlnumAt(text, int64_t{last} + 1);
}

bool BoundedWholeWord(std::u16string_view text, int32_t first, int32_t last) {
  return BoundedAtLeft(text, first) && BoundedAtRight(text, last);
}

int32_t WholeWordPositionOfXinUpcaseText(int32_t from, std::u16string_view x,
                                         std::u16string_view text) {
  TMySearchFlags both;
  both.Include(myLeftBounded);
  both.Include(myRightBounded);
  // Nothing is upper-cased here; units are compared exactly, so x and text must already share
  // case.
  return NextPosWordFoundIn(x, text, both, from);
}

int32_t NextPosWordFoundIn(std::u16string_view word, std::u16string_view text, TMySearchFlags flags,
                           int32_t from) {
  if (word.empty() || text.empty()) return 0;
  // Each occurrence is tried in turn, overlapping ones included. For "cat" in "concat cat",
  // position 4 fails (an "n" before it), and 8 is returned.
  for (size_t at = text.find(word, StartFrom(from)); at != npos; at = text.find(word, at + 1)) {
    const int64_t first = static_cast<int64_t>(at) + 1;
    const int64_t last = first + static_cast<int64_t>(word.size()) - 1;
    if (flags.Contains(myLeftBounded) && IsAlnumAt(text, first - 1)) continue;
    if (flags.Contains(myRightBounded) && IsAlnumAt(text, last + 1)) continue;
    return static_cast<int32_t>(first);
  }
  return 0;
}

int32_t PosWordFoundIn(std::u16string_view word, std::u16string_view text, TMySearchFlags flags) {
  const int32_t at = NextPosWordFoundIn(word, text, flags, 1);
  return at == 0 ? -1 : at;
}

int32_t FirstCharPosAboveSpace(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] > 0x20) return static_cast<int32_t>(i + 1);
  return -1;
}

const char *FirstCharInBufferNotInQuotes(const char *buffer, size_t capacity, char c) {
  if (buffer == nullptr) return nullptr;
  char quote = 0;
  for (size_t i = 0; i < capacity && buffer[i] != 0; ++i) {
    const char u = buffer[i];
    if (quote != 0) {
      // Only the quote character that opened the stretch closes it, so a ' inside "..." is plain
      // text. Outside quotes a backslash has no effect.
      if (u == quote && (i == 0 || buffer[i - 1] != '\\')) quote = 0;
    } else if (u == '"' || u == '\'') {
      quote = u;
    } else if (u == c) {
      return buffer + i;
    }
  }
  return nullptr;
}

int32_t NextOrLastNonSpaceCharPos(int32_t at, std::u16string_view text, bool backwards) {
  const int64_t size = static_cast<int64_t>(text.size());
  if (backwards) {
    // The scan starts strictly before at (after at when forwards) and never at at itself. An at
    // past the end starts at the last unit.
    for (int64_t p = std::min<int64_t>(int64_t{at} - 1, size); p >= 1; --p)
      if (IsSignificant(text[static_cast<size_t>(p - 1)])) return static_cast<int32_t>(p);
  } else {
    for (int64_t p = std::max<int64_t>(int64_t{at} + 1, 1); p <= size; ++p)
      if (IsSignificant(text[static_cast<size_t>(p - 1)])) return static_cast<int32_t>(p);
  }
  return -1;
}

char16_t NextOrLastNonSpaceChar(int32_t at, std::u16string_view text, bool backwards) {
  const int32_t p = NextOrLastNonSpaceCharPos(at, text, backwards);
  return p < 1 ? u'\0' : text[static_cast<size_t>(p - 1)];
}

bool NextValidCharIsPunctuation(int32_t at, std::u16string_view text) {
  // Unlike NextOrLastNonSpaceCharPos, the unit at at itself is tested.
  for (size_t i = StartFrom(at); i < text.size(); ++i)
    if (IsSignificant(text[i])) return platform::IsPunctuation(text[i]);
  return false;
}

int32_t BeginningOfSameLine(std::u16string_view text, int32_t at) {
  if (at < 1 || text.empty()) return -1;
  // The scan starts at position at and goes back. The position returned is that of the CR or LF
  // itself: for "ab\ncd" and at 5 it is 3.
  for (size_t i = std::min(static_cast<size_t>(at), text.size()); i-- > 0;)
    if (text[i] == u'\r' || text[i] == u'\n') return static_cast<int32_t>(i + 1);
  return -1;
}

std::u16string ValueString(std::u16string_view text) {
  const size_t eq = text.find(u'=');
  return eq == npos ? std::u16string() : std::u16string(text.substr(eq + 1));
}

TTwoStringHalves StringHalvesSplitAtMark(std::u16string_view mark, std::u16string_view text) {
  const size_t at = mark.empty() ? npos : text.find(mark);
  if (at == npos) return {std::u16string(text), {}};
  // The after part starts one unit past the mark's start, whatever the mark's length.
  return {std::u16string(text.substr(0, at)), std::u16string(text.substr(at + 1))};
}

bool IsAllUppercase(std::u16string_view text) {
  return std::none_of(text.begin(), text.end(),
                      [](char16_t c) { return platform::IsLowerCase(c); });
}

bool ContainsAPercent(std::u16string_view text) {
  return text.find(u'%') != npos;
}

bool ContainsAlphanumCharacter(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char16_t c) { return platform::IsLetterOrDigit(c); });
}

bool FirstLetterIsCapitalised(std::u16string_view text) {
  return !text.empty() && platform::IsUpperCase(text.front());
}

bool NextWordCapitalised(std::u16string_view text, int32_t from) {
  if (text.empty()) return false;
  for (size_t i = StartFrom(from); i < text.size(); ++i)
    if (platform::IsLetterOrDigit(text[i])) return platform::IsUpperCase(text[i]);
  // When no letter or digit follows from, the last unit decides instead, also for a from past the
  // end.
  return platform::IsUpperCase(text.back());
}

char16_t FirstCharIsLowerCase(std::u16string_view text) {
  for (const char16_t c : text) {
    const Cat category = platform::CategoryOf(c);
    if (category == Cat::LowercaseLetter) return c;
    // Spaces, punctuation and letter kinds outside kWordLike are skipped. The lower-case letter
    // itself is returned, and U+0000 stands for false.
    if (IsOneOf(category, kWordLike)) return u'\0';
  }
  return u'\0';
}

bool LastCharIsNotPunctuation(std::u16string_view text) {
  for (size_t i = text.size(); i-- > 0;) {
    const Cat category = platform::CategoryOf(text[i]);
    if (category == Cat::LowercaseLetter || IsOneOf(category, kWordLike)) return true;
    // Spaces and symbols other than currency signs are passed over.
    if (IsPunctuationCategory(category)) return false;
  }
  return false;
}

std::u16string YesorNo(bool b) {
  return LoadResString(b ? qvres::QVYes : qvres::QVNo);
}

// ---- Tab-separated lines ----

std::u16string PreTabPart(std::u16string_view line) {
  const size_t tab = line.find(u'\t');
  // Without a TAB the part is empty, not the whole line.
  return tab == npos ? std::u16string() : std::u16string(line.substr(0, tab));
}

std::u16string AfterTabPart(std::u16string_view line) {
  const size_t tab = line.find(u'\t');
  return tab == npos ? std::u16string() : std::u16string(line.substr(tab + 1));
}

std::u16string PreTabPathAndFilenameOf(std::u16string_view line) {
  return PreTabPart(line);
}

std::u16string PreTabFilenameOf(std::u16string_view line) {
  return BothSlashesExtractFilename(PreTabPart(line));
}

int32_t AfterTabIntegerOf(std::u16string_view line) {
  return platform::TryStrToInt(DigitsOnlyOf(AfterTabPart(line))).value_or(-1);
}

double AfterTabDateOf(std::u16string_view line) {
  const auto date = platform::TryStrToDateTime(AfterTabPart(line), UserDefaultFormatSettings);
  // A date that cannot be read gives the current time, so the result cannot tell a bad date from
  // one that is now.
  return date ? *date : platform::NowAsDateTime();
}

std::u16string AddWithTab(std::u16string_view a, std::u16string_view b) {
  return AddToListWithSeparatorIfNeeded(a, b, u"\t");
}

std::u16string AddToListWithSeparatorIfNeeded(std::u16string_view a, std::u16string_view b,
                                              std::u16string_view separator) {
  std::u16string out(a);
  // Only an empty a skips the separator; an empty b still gets it: ("a", "") gives "a" TAB, ("",
  // "x") gives "x".
  if (!a.empty()) out.append(separator);
  return out.append(b);
}

std::u16string BothSlashesExtractFilename(std::u16string_view path) {
  // Either slash counts. "c:\dir/f.txt" gives "f.txt", and a path ending in a slash gives "".
  const size_t slash = path.find_last_of(u"/\\");
  return std::u16string(slash == npos ? path : path.substr(slash + 1));
}
