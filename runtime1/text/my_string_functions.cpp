/*
 * Converts work strings with control characters to readable "{CHR(n)}" notations and back, expands
 * and abbreviates number lists, replaces text at recorded hit positions, formats numbers and
 * cleans, replaces and cases text. The reverse notation conversion runs a braced pass and then a
 * hash pass, and both use NotationCode to read and accept a code before CharacterOfCode writes the
 * character. The number-list routines share AbbreviatedRuns and
 * HumanAbbreviatedNumberListStringExpanded; the integer and n-th lookups split that expansion at
 * ",". The only shared state read is UserDefaultFormatSettings, through UserFormat, for decimal
 * and thousands separators.
 */
#include "runtime1/text/my_string_functions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/case_mapping.h"
#include "platform/char_types.h"
#include "platform/date_time.h"
#include "platform/integer_text.h"
#include "platform/locale_ids.h"
#include "platform/unicode_properties.h"
#include "platform/utf16_text.h"
#include "runtime1/definitions/GeneralRuntime1Const.h"
#include "runtime1/files/WinGenOk.h"
#include "runtime1/text/basic_unicode_chars.h"

namespace {

// Both letter cases are listed, so IsHexDigitUnit accepts "a".."f" as well as "A".."F";
// kHexPrefixUnits are the units that, right after "#", mark the digits as hexadecimal.
constexpr std::u16string_view kHexDigits = u"0123456789ABCDEFabcdef";
constexpr std::u16string_view kHexPrefixUnits = u"Xx$Hh";

template <typename Unit>
bool IsDecimalDigit(Unit c) {
  return c >= u'0' && c <= u'9';
}
bool IsHexDigitUnit(char16_t c) {
  return kHexDigits.find(c) != std::u16string_view::npos;
}

// The code a notation's number stands for, when it reads and names a character.
std::optional<int32_t> NotationCode(std::u16string_view number) {
  // Fails both when the text does not read as an integer and when IsNotationCharacterCode rejects
  // the code, so a caller can leave the notation as typed either way.
  const std::optional<int32_t> code = platform::TryStrToInt(number);
  if (!code || !IsNotationCharacterCode(*code)) return std::nullopt;
  return code;
}

// Replaces "{CHR(n)}" in place from left to right, for example "a{CHR(9)}b" becomes "a", a tab and
// "b" (eight units replaced by one); a missing closing or an empty number ends the whole pass.
void ConvertBracedNotations(std::u16string &text) {
  size_t from = 0;
  while (true) {
    const size_t open = FindBracedNotationOpening(text, from);
    if (open == std::u16string::npos) return;
    const size_t number_at = open + kBracedOpening.size();
    const size_t close = text.find(kBracedClosing, number_at);
    if (close == std::u16string::npos || close == number_at) return;
    const std::u16string_view number(text.data() + number_at, close - number_at);
    // The number is normalised first, so "9H", "x9" and "$9" all reach the integer reader as "$9".
    if (const auto code = NotationCode(BracedNumberStrToDigitalformat(number)))
      text.replace(open, close + kBracedClosing.size() - open, CharacterOfCode(*code));
    // Resuming one past the opening keeps an unreadable notation from being found again; after a
    // replacement it also steps over the character just written.
    from = open + 1;
  }
}

// Each successful replacement makes the text shorter, so the loop ends.
void ConvertHashNotations(std::u16string &text) {
  // The search always starts at the beginning, so a "#" left in place stops everything after it;
  // each return below ends the pass at the first unreadable "#".
  while (true) {
    const size_t hash = text.find(u'#');
    if (hash == std::u16string::npos) return;
    // Any number of prefix units may follow the "#"; "#x9;" gives hex digits "9", and "#65" (no
    // prefix) reads as decimal.
    size_t i = hash + 1;
    while (i < text.size() && kHexPrefixUnits.find(text[i]) != std::u16string_view::npos) ++i;
    const bool hex = i > hash + 1;
    const size_t digits_at = i;
    while (i < text.size() && (hex ? IsHexDigitUnit(text[i]) : IsDecimalDigit(text[i]))) ++i;
    if (i == digits_at) return;
    std::u16string number(text, digits_at, i - digits_at);
    if (hex) {
      // "$" is the hexadecimal form the integer reader takes, the same form
      // BracedNumberStrToDigitalformat produces; only the hexadecimal form swallows one ";", so
      // "#x9;" replaces four units while "#9;" keeps its ";".
      number.insert(0, 1, u'$');
      if (i < text.size() && text[i] == u';') ++i;
    }
    const auto code = NotationCode(number);
    if (!code) return;
    text.replace(hash, i - hash, CharacterOfCode(*code));
  }
}

// Widens each byte to one unit, which matches only for ASCII text such as the digits from
// std::to_string and std::to_chars.
std::u16string Ascii(std::string_view text) {
  return std::u16string(text.begin(), text.end());
}

std::u16string Decimal(int64_t n) {
  return Ascii(std::to_string(n));
}

// A 64-bit value that fits in 32 bits.
std::optional<int32_t> Narrowed(int64_t v) {
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(v);
}

// Runs of three or more consecutive values as "a-b", the rest one by one, all joined by ",".
std::u16string AbbreviatedRuns(const std::vector<int64_t> &values) {
  // Keeps the input order and does not sort: [1, 2, 3, 5] gives "1-3,5", [7, 8] gives "7,8", and
  // [3, 3] gives "3,3" because equal values are not consecutive.
  std::u16string out;
  for (size_t i = 0; i < values.size();) {
    size_t j = i;
    while (j + 1 < values.size() && values[j + 1] == values[j] + 1) ++j;
    if (!out.empty()) out.push_back(u',');
    out += Decimal(values[i]);
    if (j - i >= 2) out += u"-" + Decimal(values[j]);
    if (j - i == 1) out += u"," + Decimal(values[j]);
    i = j + 1;
  }
  return out;
}

// Writes a number of the expanded form; a number that does not read is left out.
void WriteListNumber(std::u16string_view digits, std::u16string &out) {
  // An empty number writes nothing, and a number that does not read (past 32 bits) is dropped
  // while the caller still writes its ",".
  if (digits.empty()) return;
  if (const auto value = platform::TryStrToInt(digits)) out += Decimal(*value);
}

// Appends start..end, each after a "," when the text so far ends in a digit, taking them from
// the values the list may still hold. False when there are not that many left.
bool WriteListRange(std::u16string_view start_digits, std::u16string_view end_digits,
                    int64_t &values_left, std::u16string &out) {
  // A missing start reads as 0, so "-3" gives "0,1,2,3"; an unreadable bound or an end below the
  // start writes nothing and does not fail the list.
  const auto start =
      start_digits.empty() ? std::optional<int32_t>(0) : platform::TryStrToInt(start_digits);
  const auto end = platform::TryStrToInt(end_digits);
  if (!start || !end || *end < *start) return true;
  // The count is taken off before anything is written, in 64 bits so that an int32 span cannot
  // overflow; values_left is shared by every range of one list, so the limit bounds the list as a
  // whole.
  values_left -= int64_t{*end} - *start + 1;
  if (values_left < 0) return false;
  for (int64_t v = *start; v <= *end; ++v) {
    // The "," is added only after a digit, so after "1," from a previous number "3-5" continues as
    // "1,3,4,5" without a doubled separator.
    if (!out.empty() && IsDecimalDigit(out.back())) out.push_back(u',');
    out += Decimal(v);
  }
  return true;
}

std::vector<std::u16string_view> SplitAt(std::u16string_view text, char16_t separator) {
  std::vector<std::u16string_view> pieces;
  size_t from = 0;
  while (true) {
    // Always yields at least one piece: an empty text gives one empty piece, and a trailing
    // separator gives a trailing empty piece.
    const size_t at = text.find(separator, from);
    pieces.push_back(text.substr(from, at == std::u16string_view::npos ? at : at - from));
    if (at == std::u16string_view::npos) return pieces;
    from = at + 1;
  }
}

const platform::FormatSettings &UserFormat() {
  return UserDefaultFormatSettings;
}

// x fixed-point with the given decimals and the user's decimal separator, no thousands.
std::u16string FixedPoint(double x, int32_t decimals) {
  // Infinity and NaN give an empty text.
  if (!std::isfinite(x)) return {};
  // Room for the longest fixed-point double, about 309 integer digits, plus at most 18 decimals
  // and a sign.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed,
                                    std::clamp(decimals, 0, 18));
  std::u16string out = Ascii(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
  // std::to_chars writes "." and no thousands separator, so only the decimal point needs
  // localising.
  std::replace(out.begin(), out.end(), u'.', UserFormat().DecimalSeparator);
  return out;
}

template <typename Text, typename Unit>
int32_t ReplaceUnits(Unit a, Unit b, Text &text) {
  int32_t count = 0;
  for (Unit &c : text)
    if (c == a) {
      c = b;
      ++count;
    }
  return count;
}

// count receives the lone line ends converted, each adding one unit: "a\nb\r\nc\r" gives
// "a\r\nb\r\nc\r\n" with count 2.
template <typename Unit>
std::basic_string<Unit> UnixToWindows(int32_t &count, std::basic_string_view<Unit> text) {
  std::basic_string<Unit> out;
  out.reserve(text.size() + text.size() / 16);
  count = 0;
  size_t from = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const Unit c = text[i];
    if (c != Unit('\r') && c != Unit('\n')) continue;
    // An existing CR LF is not cut out; skipping its LF leaves both units to be copied later with
    // the rest of the segment.
    if (c == Unit('\r') && i + 1 < text.size() && text[i + 1] == Unit('\n')) {
      ++i;
      continue;
    }
    out.append(text.substr(from, i - from));
    out.push_back(Unit('\r'));
    out.push_back(Unit('\n'));
    ++count;
    from = i + 1;
  }
  out.append(text.substr(from));
  return out;
}

// Digits and ASCII letters are not breaks, so "2nd" keeps a lower-case "n"; units from "{" upwards
// are not breaks either.
bool IsTitleBreak(char16_t c) {
  return c < u'0' || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60);
}

void UpperUnit(std::u16string &text, size_t i) {
  platform::UpperCaseInPlace(std::span<char16_t>(text.data() + i, 1), platform::kLocaleUserDefault);
}

}  // namespace

// A character below `below` becomes its notation, for example a tab with below 32 becomes
// "{CHR(9)}"; with below at 0 or less the text is copied unchanged.
std::u16string QVFormattedWorkStringToReadableString(std::u16string_view text, int32_t below) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto [code_point, units] = platform::CodePointAt(text, i);
    const int64_t code = code_point;
    if (code < below) {
      out += u"{CHR(";
      for (char c : std::to_string(code)) out.push_back(static_cast<char16_t>(c));
      out += u")}";
    } else {
      out.append(text.substr(i, units));
    }
    // Together with the loop's ++i, this steps over both units of a surrogate pair.
    i += units - 1;
  }
  return out;
}

// Only ASCII letters are upper-cased, so "x9" becomes "$9" and "9h" becomes "$9"; a text already
// starting with "$" passes through unchanged.
std::u16string BracedNumberStrToDigitalformat(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t &c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  if (!out.empty() && out.front() == u'X') out.front() = u'$';
  if (!out.empty() && out.back() == u'H') {
    out.pop_back();
    out.insert(0, 1, u'$');
  }
  return out;
}

std::u16string QVFormattedReadableStringToWorkString(std::u16string_view text) {
  std::u16string out(text);
  // The braced pass runs first, so a "#" it writes (from a notation of that character) is read by
  // the hash pass together with any digits after it.
  ConvertBracedNotations(out);
  ConvertHashNotations(out);
  return out;
}

std::u16string StrippedDoubleSpaces(std::u16string_view text) {
  std::u16string stripped;
  stripped.reserve(text.size());
  for (const char16_t unit : text) {
    // Only U+0020 is collapsed; tabs and other spacing next to blanks are kept.
    if (unit == u' ' && !stripped.empty() && stripped.back() == u' ') continue;
    stripped.push_back(unit);
  }
  return stripped;
}

// ---- Number lists ----

std::u16string HumanAbbreviatedNumberListString(std::span<const int32_t> values, int32_t offset) {
  std::vector<int64_t> shifted;
  shifted.reserve(values.size());
  for (const int32_t v : values)
    if (const auto value = Narrowed(int64_t{v} + offset)) shifted.push_back(*value);
  return AbbreviatedRuns(shifted);
}

std::u16string HumanAbbreviatedNumberListString(std::span<const std::u16string> lines) {
  std::vector<int64_t> values;
  values.reserve(lines.size());
  for (const std::u16string &line : lines)
    if (const auto value = platform::TryStrToInt(line)) values.push_back(*value);
  return AbbreviatedRuns(values);
}

std::u16string HumanAbbreviatedNumberListStringExpanded(std::u16string_view text) {
  std::u16string out;
  std::u16string current;
  // Characters other than digits, "," and "-" do not end a number, so "1 2" reads as "12".
  int64_t values_left = kMaxNumberListRange;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsDecimalDigit(c)) {
      current.push_back(c);
    } else if (c == u',') {
      WriteListNumber(current, out);
      out.push_back(u',');
      current.clear();
    } else if (c == u'-') {
      size_t end = i + 1;
      while (end < text.size() && IsDecimalDigit(text[end])) ++end;
      if (!WriteListRange(current, text.substr(i + 1, end - i - 1), values_left, out)) return {};
      current.clear();
      // Moves to the last end digit, so the loop resumes after the range; clearing current means a
      // following "," writes only the separator, as in "1-3,5" giving "1,2,3,5".
      i = end - 1;
    }
  }
  WriteListNumber(current, out);
  return out;
}

std::vector<int32_t> HumanAbbreviatedNumberListStringAsIntegers(std::u16string_view text,
                                                                int32_t base) {
  // An expansion refused for exceeding kMaxNumberListRange is empty and so yields no values.
  const std::u16string expanded = HumanAbbreviatedNumberListStringExpanded(text);
  std::vector<int32_t> values;
  for (const std::u16string_view piece : SplitAt(expanded, u','))
    if (const auto value = platform::TryStrToInt(piece))
      if (const auto shifted = Narrowed(int64_t{*value} - base)) values.push_back(*shifted);
  return values;
}

std::u16string ANumberInHumanString(std::u16string_view text, int32_t n) {
  if (n < 1) return {};
  const std::u16string expanded = HumanAbbreviatedNumberListStringExpanded(text);
  const auto pieces = SplitAt(platform::Trim(expanded), u',');
  const std::u16string_view piece =
      static_cast<size_t>(n) <= pieces.size() ? pieces[static_cast<size_t>(n) - 1] : pieces.back();
  if (!platform::TryStrToInt(piece)) return {};
  return std::u16string(piece);
}

std::u16string HumanAbbreviatedNumberListStringToMonths(std::u16string_view text) {
  std::u16string out(text);
  // Only the first occurrence of each month is replaced, and it is found as a substring, so "101"
  // or "2010" also match "01".
  for (int32_t m = 1; m <= 12; ++m) {
    const std::u16string two = WithLeftZeros(2, m);
    const size_t at = out.find(two);
    if (at != std::u16string::npos) out.replace(at, 2, platform::ShortMonthName(m));
  }
  return out;
}

// ---- Replacing at recorded positions ----

int32_t TInsertedTextPositionList::Add(const TInsertedTextRec &rec) {
  items_.push_back(std::make_unique<TInsertedTextHolder>(rec));
  // The index of the holder just appended.
  return Count() - 1;
}

int32_t TInsertedTextPositionList::GetAHitStart(int32_t i) const {
  return GetOne(i).hit_place_in_chars;
}

TInsertedTextRec TInsertedTextPositionList::GetOne(int32_t i) const {
  // The zeroed record makes GetAHitStart return 0 outside the list, and CopyStringsReplacing then
  // skips that position.
  if (i < 0 || i >= Count()) return {};
  return items_[static_cast<size_t>(i)]->data;
}

std::u16string CopyStringsReplacing(std::u16string_view text, std::u16string_view old_text,
                                    std::u16string_view new_text,
                                    const TInsertedTextPositionList &positions,
                                    TRightOrLeft where) {
  const int64_t old_len = static_cast<int64_t>(old_text.size());
  std::vector<int64_t> starts;
  starts.reserve(static_cast<size_t>(positions.Count()));
  for (int32_t i = 0; i < positions.Count(); ++i) {
    const int64_t place = positions.GetAHitStart(i);
    // Converts to 0-based starts; for "abcXYd" with old "XY", at_left position 4 and at_right
    // position 6 both give start 3.
    starts.push_back(where == at_left ? place - 1 : place - 1 - old_len);
  }
  std::sort(starts.begin(), starts.end());
  std::u16string out;
  out.reserve(text.size() + starts.size() * new_text.size());
  int64_t copied_to = 0;
  for (const int64_t start : starts) {
    // A negative start, a start inside the last replacement, and duplicate starts of a non-empty
    // old_text all fail this test; the units at start are replaced without being compared with
    // old_text.
    if (start < copied_to || start + old_len > static_cast<int64_t>(text.size())) continue;
    out.append(text.substr(static_cast<size_t>(copied_to), static_cast<size_t>(start - copied_to)));
    out.append(new_text);
    copied_to = start + old_len;
  }
  out.append(text.substr(static_cast<size_t>(copied_to)));
  return out;
}

// ---- Numbers in text ----

std::u16string EasiestNRepresentationOfLargeNumber(float x) {
  // A value equal to 1000 is not divided; 1234567 is divided twice to 1.234567 and written "1.2M".
  // Negative and non-finite values are never divided.
  static constexpr std::u16string_view kSuffixes[] = {u"", u"K", u"M", u"G", u"Yikes"};
  double value = x;
  size_t divisions = 0;
  while (std::isfinite(value) && value > 1000) {
    value /= 1000;
    ++divisions;
  }
  const std::u16string_view suffix = kSuffixes[std::min<size_t>(divisions, 4)];
  return platform::FormatFixedWithThousands(value, divisions == 0 ? 0 : 1, false, UserFormat()) +
         std::u16string(suffix);
}

std::u16string ValueToByteStr(int64_t v) {
  // Each limit is inclusive and the division truncates, so 1048576 is written in bytes and 8388608
  // as 8192 Kb; every negative v takes the bytes branch.
  if (v <= 1048576) return Decimal(v) + LoadResString(qvres::QVBytes);
  if (v <= 8388608) return Decimal(v / 1024) + LoadResString(qvres::QVKb);
  if (v <= 8589934592) return Decimal(v / 1048576) + LoadResString(qvres::QVMb);
  return Decimal(v / 1073741824) + LoadResString(qvres::QVGb);
}

std::u16string PValueStr(double x) {
  double snap = 0.05;
  // Tries 0.05, then 0.1, 0.01 and down to 10^-10; 0.049999 differs from 0.05 by 1e-6, within 0.05
  // * 1e-4, so it snaps to 0.05 and is written "0.05".
  for (int k = 0; k <= 10; ++k) {
    if (std::fabs(x - snap) <= snap * 1e-4) {
      x = snap;
      break;
    }
    snap = std::pow(10.0, -(k + 1));
  }
  std::u16string out = FixedPoint(x, 16);
  while (!out.empty() && out.back() == u'0') out.pop_back();
  return out;
}

std::u16string FormattedWithDecimals(double x, int32_t decimals, bool thousands, bool percent) {
  // The same 0..18 range as FixedPoint, applied here so the thousands formatter gets it too.
  const int32_t places = std::clamp(decimals, 0, 18);
  std::u16string out = thousands
                           ? platform::FormatFixedWithThousands(x, places, false, UserFormat())
                           : FixedPoint(x, places);
  if (percent) out.push_back(u'%');
  return out;
}

std::u16string OrdinalFormatOf(int32_t n) {
  // Taken in 64 bits so that INT32_MIN can be negated; 112 ends in 12 and takes "%dth", while 22
  // takes "%dnd".
  const int64_t magnitude = n < 0 ? -int64_t{n} : int64_t{n};
  if (magnitude % 100 >= 11 && magnitude % 100 <= 13) return u"%dth";
  switch (magnitude % 10) {
    case 1:
      return u"%dst";
    case 2:
      return u"%dnd";
    case 3:
      return u"%drd";
    default:
      return u"%dth";
  }
}

std::u16string WithLeftZeros(int32_t width, int64_t n) {
  std::u16string digits = Decimal(n);
  const bool negative = n < 0;
  if (negative) digits.erase(0, 1);
  // The width counts the sign: width 4 and n -7 leave room 3 and give "-007"; a width of 0 or less
  // pads nothing.
  const size_t room = width > 0 ? static_cast<size_t>(width) - (negative ? 1 : 0) : 0;
  if (digits.size() < room) digits.insert(0, room - digits.size(), u'0');
  return negative ? u"-" + digits : digits;
}

std::u16string DigitsOnlyOf(std::u16string_view text) {
  // A text that reads as an integer keeps its sign, as in "-12"; otherwise "-1x2" becomes "12".
  if (platform::TryStrToInt(text)) return std::u16string(text);
  std::u16string digits;
  for (const char16_t c : text)
    if (IsDecimalDigit(c)) digits.push_back(c);
  return digits;
}

int32_t IntegerInsideSquareBrackets(std::u16string_view text) {
  const size_t open = text.find(u'[');
  if (open == std::u16string_view::npos) return 0;
  size_t end = open + 1;
  while (end < text.size() && IsDecimalDigit(text[end])) ++end;
  return platform::StrToInt(text.substr(open + 1, end - open - 1));
}

int32_t PositionOfNumberInString(std::u16string_view text, int32_t from) {
  // from is 1-based and the result is 1-based: "ab3" with from 1 gives 3.
  for (size_t i = static_cast<size_t>(std::max(from, 1)) - 1; i < text.size(); ++i)
    if (IsDecimalDigit(text[i])) return static_cast<int32_t>(i + 1);
  return -1;
}

char16_t WideCharFromCardinal(uint32_t n) {
  return n >= 65536 ? u'?' : static_cast<char16_t>(n);
}

std::u16string WideStringFromCardinal(uint32_t n) {
  return std::u16string(1, WideCharFromCardinal(n));
}

std::u16string ToHexNumStr(std::u16string_view text) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string out;
  for (const char16_t c : text) {
    std::u16string group;
    // Writes at least two digits and as many more as the unit needs: 0 gives "00", 0x9 "09",
    // 0x1234 "1234".
    for (uint32_t v = c; v != 0 || group.size() < 2; v >>= 4) group.insert(0, 1, kDigits[v & 15]);
    out += group + u",";
  }
  return out;
}

std::u16string FromHexNumStr(std::u16string_view text) {
  std::u16string out;
  const auto groups = SplitAt(text, u',');
  for (size_t g = 0; g < groups.size(); ++g) {
    const std::u16string_view group = groups[g];
    // Only the empty group after a final "," ends the reading normally; an empty group elsewhere,
    // more than four units or a non-hex unit ends it too.
    if (group.empty() && g + 1 == groups.size()) break;
    const bool hex_only = !group.empty() && group.size() <= 4 &&
                          std::all_of(group.begin(), group.end(), IsHexDigitUnit);
    if (!hex_only) break;
    // The checks above mean the reader always gets "$" and one to four hex digits.
    out.push_back(static_cast<char16_t>(*platform::TryStrToInt(u"$" + std::u16string(group))));
  }
  return out;
}

// ---- Cleaning ----

std::u16string StrippedOfSingleAmpersands(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] != u'&' || (i + 1 < text.size() && text[i + 1] == u'&')) out.push_back(text[i]);
  return out;
}

std::u16string StrippedOfChar(std::u16string_view text, char16_t c) {
  // The one-unit view points at the parameter, which lives until StrippedOfChars returns.
  return StrippedOfChars(text, std::u16string_view(&c, 1));
}

std::u16string StrippedOfCommas(std::u16string_view text) {
  return StrippedOfChar(text, u',');
}

std::u16string StrippedOfChars(std::u16string_view text, std::u16string_view chars) {
  std::u16string out;
  out.reserve(text.size());
  for (const char16_t c : text)
    if (chars.find(c) == std::u16string_view::npos) out.push_back(c);
  return out;
}

std::u16string StrippedSpacesBeforePunctuation(std::u16string_view text) {
  // Read from the end, so that each blank knows what the next significant character is.
  std::u16string out;
  out.reserve(text.size());
  // Only characters above U+0020 that are not white space update the flag, so blanks and other
  // spacing between a word and punctuation all see it; trailing blanks see false and stay. "a , b"
  // gives "a, b".
  bool punctuation_follows = false;
  for (size_t i = text.size(); i-- > 0;) {
    const char16_t c = text[i];
    if (c > 0x20 && !platform::IsWhiteSpace(c)) punctuation_follows = platform::IsPunctuation(c);
    if (c == u' ' && punctuation_follows) continue;
    out.push_back(c);
  }
  std::reverse(out.begin(), out.end());
  return out;
}

std::u16string StrippedSpacesAtLineStarts(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    out.push_back(text[i]);
    // A lone LF does not start the skip, and only U+0020 is removed, not tabs.
    if (text[i] == u'\n' && i > 0 && text[i - 1] == u'\r')
      while (i + 1 < text.size() && text[i + 1] == u' ') ++i;
  }
  return out;
}

std::u16string StrippedMultipleLineEnds(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t from = 0;
  while (from < text.size()) {
    // Copies up to and including the next CR in one piece, then reduces its run.
    const size_t cr = text.find(u'\r', from);
    if (cr == std::u16string_view::npos) break;
    out.append(text.substr(from, cr + 1 - from));
    size_t end = cr + 1;
    while (end < text.size() && (text[end] == u'\r' || text[end] == u'\n')) ++end;
    // The CR is already copied; adding the run's last unit turns "\r\n\r\n" into "\r\n" and leaves
    // "\r\r" as it is; a run starting with LF is copied unchanged.
    if (end > cr + 1) out.push_back(text[end - 1]);
    from = end;
  }
  // from may equal text.size() after the last run, so the bound keeps substr inside the text.
  out.append(text.substr(std::min(from, text.size())));
  return out;
}

std::u16string StrippedMultipleLineEnds(std::u16string_view text, int32_t n) {
  const size_t keep = static_cast<size_t>(std::max(n, 1));
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    size_t pairs = 0;
    while (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n') {
      // Pairs past keep are consumed but not written; a lone CR or LF copied below breaks the run
      // and restarts the count.
      if (++pairs <= keep) out += u"\r\n";
      i += 2;
    }
    if (pairs == 0) out.push_back(text[i++]);
  }
  return out;
}

std::u16string StripWhiteSpaceAndCRLFW(std::u16string_view text, int32_t count) {
  // A negative count gives limit 0; only units before the limit are collapsed, and a run reaching
  // across it continues unchanged after it.
  const size_t limit = std::min(text.size(), static_cast<size_t>(std::max(count, 0)));
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < limit; ++i) {
    if (!platform::IsTrimmable(text[i])) {
      out.push_back(text[i]);
    } else if (i == 0 || !platform::IsTrimmable(text[i - 1])) {
      out.push_back(u' ');
    }
  }
  out.append(text.substr(limit));
  return out;
}

std::u16string RemovedEmptyLinesOf(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t from = 0;
  while (from < text.size()) {
    const size_t end = text.find(u"\r\n", from);
    const size_t next = end == std::u16string_view::npos ? text.size() : end + 2;
    const std::u16string_view line = text.substr(from, next - from);
    // The line includes its CR LF, which trimming also removes, so a line of blanks, tabs or
    // nothing at all counts as empty.
    if (!platform::Trim(line).empty()) out.append(line);
    from = next;
  }
  return out;
}

std::u16string WideTrimSpaceOnly(std::u16string_view text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && platform::IsWhiteSpace(text[first])) ++first;
  while (last > first && platform::IsWhiteSpace(text[last - 1])) --last;
  return std::u16string(text.substr(first, last - first));
}

std::u16string RemovedInitialChar(std::u16string_view text, char16_t c) {
  if (!text.empty() && text.front() == c) text.remove_prefix(1);
  return std::u16string(text);
}

std::u16string DoubleQuotesAdded(std::u16string_view text) {
  return u"\"" + std::u16string(platform::Trim(text)) + u"\"";
}

std::u16string DoubleQuotesRemoved(std::u16string_view text) {
  // Removes every double quote in the trimmed text, inner ones included.
  return StrippedOfChar(platform::Trim(text), u'"');
}

std::u16string AcceptableFilename(std::u16string_view name) {
  std::u16string out(name);
  for (char16_t &c : out) {
    if (c == u'<')
      c = u'(';
    else if (c == u'>')
      c = u')';
    else if (std::u16string_view(u"\"'*./:?\\|").find(c) != std::u16string_view::npos)
      c = u'_';
  }
  return out;
}

std::u16string BackwardsStr(std::u16string_view text) {
  std::u16string out(text.rbegin(), text.rend());
  for (size_t i = 0; i + 1 < out.size(); ++i)
    if (platform::IsLowSurrogate(out[i]) && platform::IsHighSurrogate(out[i + 1])) {
      std::swap(out[i], out[i + 1]);
      ++i;
    }
  return out;
}

std::u16string InterspersedWithSpaces(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() * 2);
  for (const char16_t c : text) {
    out.push_back(c);
    out.push_back(u' ');
  }
  return out;
}

std::u16string EnsurePrecomposed(std::u16string_view text) {
  std::optional<std::u16string> composed = platform::ComposedNfc(text);
  return composed ? std::move(*composed) : std::u16string(text);
}

// ---- Replacing ----

int32_t Replace1With2In(char16_t a, char16_t b, std::u16string &text) {
  return ReplaceUnits(a, b, text);
}

int32_t Replace1With2In(char a, char b, std::string &text) {
  return ReplaceUnits(a, b, text);
}

int32_t Replace2With4In(char16_t a, char16_t b, char16_t c, char16_t d, std::u16string &text) {
  // The passes run one after the other: with a "x", b "y", c "y", d "z", "xy" becomes "yy" and
  // then "zz", and the total is 3.
  const int32_t first = Replace1With2In(a, c, text);
  return first + Replace1With2In(b, d, text);
}

std::u16string ReplaceAnyOfTheseWithChar(std::u16string_view chars, std::u16string_view text,
                                         char16_t c, int32_t &count) {
  std::u16string out(text);
  count = 0;
  for (char16_t &unit : out)
    if (chars.find(unit) != std::u16string_view::npos) {
      unit = c;
      ++count;
    }
  return out;
}

std::string AnsiStringReplace(std::string_view text, std::string_view old_text,
                              std::string_view new_text, uint8_t flags) {
  // An empty pattern would match at every position, so the text is returned as given.
  if (old_text.empty()) return std::string(text);
  const bool all = flags & static_cast<uint8_t>(TReplaceFlag::rfReplaceAll);
  std::string folded_text(text);
  std::string folded_old(old_text);
  if (flags & static_cast<uint8_t>(TReplaceFlag::rfIgnoreCase)) {
    // Upper-casing keeps the length, so a place found in the folded copy is a place in text.
    platform::UpperCaseInPlace(std::span<char>(folded_text), platform::kLocaleUserDefault, 0);
    platform::UpperCaseInPlace(std::span<char>(folded_old), platform::kLocaleUserDefault, 0);
  }
  std::string out;
  size_t from = 0;
  while (from <= text.size()) {
    const size_t at = folded_text.find(folded_old, from);
    if (at == std::string::npos) break;
    out.append(text.substr(from, at - from)).append(new_text);
    // Continuing after the match makes matches non-overlapping: replacing every "aa" in "aaa"
    // gives one replacement and the last "a".
    from = at + old_text.size();
    if (!all) break;
  }
  out.append(text.substr(std::min(from, text.size())));
  return out;
}

std::u16string UnixStringToWindowsString(int32_t &count, std::u16string_view text) {
  return UnixToWindows(count, text);
}

std::string UnixStringToWindowsString(int32_t &count, std::string_view text) {
  return UnixToWindows(count, text);
}

std::u16string UnixStringToWindowsStringW(int32_t &count, std::u16string_view text) {
  return UnixToWindows(count, text);
}

std::u16string FromColumnedWidestringToVerticalTabbed(std::u16string_view text, char16_t c) {
  std::u16string out(text);
  Replace1With2In(c, u'\v', out);
  return out;
}

// ---- Case ----

std::u16string TitleCase(std::u16string_view text, bool every_word) {
  std::u16string out(text);
  platform::LowerCaseInPlace(std::span<char16_t>(out), platform::kLocaleUserDefault);
  for (size_t i = 0; i < out.size(); ++i)
    if (i == 0 || (every_word && IsTitleBreak(out[i - 1]))) UpperUnit(out, i);
  return out;
}

std::u16string OutputConvertedStr(TOutput_results_case output_case, std::u16string_view text) {
  std::u16string out(text);
  switch (output_case) {
    case upper_case_output:
      WinUpperCased(platform::kLocaleUserDefault, out);
      break;
    case title_case_output:
      // The result of TitleCasedString is returned as it is, without the copy made above.
      return TitleCasedString(text);
    case lower_case_output:
      WinLowerCased(platform::kLocaleUserDefault, out);
      break;
    case as_it_comes_output:
      break;
  }
  return out;
}

void WinLowerCased(uint32_t lcid, std::u16string &text, bool /*wide*/) {
  platform::LowerCaseInPlace(std::span<char16_t>(text), lcid);
}

void WinUpperCased(uint32_t lcid, std::u16string &text, bool /*wide*/) {
  platform::UpperCaseInPlace(std::span<char16_t>(text), lcid);
}

void Capitalise(uint32_t lcid, std::u16string &text, bool wide) {
  WinUpperCased(lcid, text, wide);
}

namespace {

// A sign followed by decimal digits (ASCII only, as an integer is written).
bool IsSignedInteger(std::u16string_view text) {
  // A sign is required here; an unsigned "12" is accepted by the digit loop below instead.
  if (text.size() < 2 || (text[0] != u'+' && text[0] != u'-')) return false;
  for (const char16_t u : text.substr(1))
    if (u < u'0' || u > u'9') return false;
  return true;
}

}  // namespace

bool IsANumber(std::u16string_view text) {
  if (IsSignedInteger(text)) return true;
  for (size_t i = 0; i < text.size();) {
    const auto [code, units] = platform::CodePointAt(text, i);
    i += units;
    // These three units are accepted anywhere and in any number, so "%" or "..." alone read as a
    // number, while "-1.5" does not: it fails the sign test and then its "-" is not a digit.
    if (code == u'%' || code == u',' || code == u'.') continue;
    if ((platform::CharTypeOfCodePoint(platform::CT_CTYPE1, code) & platform::C1_DIGIT) == 0)
      return false;
  }
  return true;
}
