#include "platform/regex_search.h"

#include <unicode/uregex.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>
#include <unicode/utext.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <climits>
#include <exception>
#include <type_traits>

#include "platform/charset_detection.h"
#include "platform/unit_scan.h"
#include "platform/yield_hook.h"

namespace platform {

namespace {

// A readable name for an ICU error: "U_REGEX_RULE_SYNTAX" becomes "rule syntax".
std::string Described(UErrorCode status) {
  std::string name = u_errorName(status);
  for (const char *prefix : {"U_REGEX_", "U_"}) {
    const std::string p(prefix);
    if (name.rfind(p, 0) == 0) {
      name.erase(0, p.size());
      break;
    }
  }
  std::transform(name.begin(), name.end(), name.begin(), [](char c) {
    return c == '_' ? ' ' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return name;
}

// Whether the compiled pattern finds a match in the empty text.
bool MatchesEmptyText(URegularExpression *regex) {
  static const UChar kEmpty[1] = {0};
  UErrorCode status = U_ZERO_ERROR;
  uregex_setText(regex, kEmpty, 0, &status);
  const bool found = U_SUCCESS(status) && uregex_find(regex, 0, &status) && U_SUCCESS(status);
  uregex_reset(regex, 0, &status);
  return found;
}

using Clock = std::chrono::steady_clock;

// The yield hook is called at most this often during a search.
constexpr std::chrono::milliseconds kYieldInterval{10};

// What a search watches while ICU matches: its deadline, and the yield hook, through which a
// host may cancel it (the hook then raises).
struct MatchWatch {
  Clock::time_point deadline;
  Clock::time_point next_yield;
  // What the hook raised inside ICU's callback, to be raised again once ICU has returned: an
  // exception must not pass through ICU's C frames.
  std::exception_ptr raised;

  // Calls the hook when its time has come; false when it raised.
  bool Yield(Clock::time_point now) {
    if (now < next_yield) return true;
    next_yield = now + kYieldInterval;
    try {
      CallYieldHook();
    } catch (...) {
      raised = std::current_exception();
      return false;
    }
    return true;
  }
};

// Gives the reason of a failure to a caller who asked for it.
void Say(std::string *error, std::string message) {
  if (error != nullptr) *error = std::move(message);
}

// ICU calls this now and then during a long match; answering false stops the match with
// U_REGEX_STOPPED_BY_CALLER. ICU's own time limit counts steps of its matcher, which run
// several times faster than its nominal milliseconds on a current machine, so the limit is
// kept by the clock instead.
UBool U_CALLCONV BeforeDeadline(const void *context, int32_t) {
  auto *watch = static_cast<MatchWatch *>(const_cast<void *>(context));
  const Clock::time_point now = Clock::now();
  return now < watch->deadline && watch->Yield(now);
}

bool IsAsciiLetterOrDigit(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

char16_t AsciiLower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// The literal every match of the pattern starts with: the ASCII letters and digits after any
// number of "\b" (which match no character), up to the first other character. A quantifier
// after them binds their last character only, which is left out. Empty when the pattern holds
// a "|" anywhere (an alternative need not start with the literal; a "|" inside a class or
// escaped is refused too, for simplicity) or the literal is shorter than two characters, for
// which ICU's own scan for a first character is as good.
std::u16string LeadingLiteral(std::u16string_view pattern) {
  if (pattern.find(u'|') != std::u16string_view::npos) return {};
  size_t i = 0;
  while (pattern.substr(i).starts_with(u"\\b")) i += 2;
  const size_t start = i;
  while (i < pattern.size() && IsAsciiLetterOrDigit(pattern[i])) ++i;
  if (i > start && i < pattern.size() &&
      std::u16string_view(u"?*+{").find(pattern[i]) != std::u16string_view::npos)
    --i;
  if (i - start < 2) return {};
  return std::u16string(pattern.substr(start, i - start));
}

// Calls `each` with every code point of the set, strings left out; stops when it returns false.
template <typename Each>
bool ForEachCodePoint(const USet *set, Each each) {
  const int32_t items = uset_getItemCount(set);
  for (int32_t item = 0; item < items; ++item) {
    UChar32 first = 0, last = 0;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uset_getItem(set, item, &first, &last, nullptr, 0, &status);
    if (length != 0) continue;  // a string
    for (UChar32 c = first; c <= last; ++c)
      if (!each(c)) return false;
  }
  return true;
}

// The full case folding of a code point, as ICU's case-insensitive matching of a literal string
// folds the text.
std::u16string FullFolding(UChar32 c) {
  UChar source[2];
  int32_t length = 0;
  U16_APPEND_UNSAFE(source, length, c);
  UChar folded[32];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t size = u_strFoldCase(folded, 32, source, length, U_FOLD_CASE_DEFAULT, &status);
  if (U_FAILURE(status)) return {};
  return std::u16string(reinterpret_cast<const char16_t *>(folded), static_cast<size_t>(size));
}

// For each character of an ASCII literal, the units that ICU's case-insensitive matching takes
// for it: its case closure (such as U+212A KELVIN SIGN for "k", U+017F LONG S for "s") and every
// character that folds to it. Empty when some character folds to two or more characters that
// stand inside the folded literal ("ß" to "ss", "ﬁ" to "fi") or run on from its end ("İ" to
// "i" and U+0307, after a literal "bi" of the pattern "bi\u0307"): one unit of the text would
// then match several of the pattern, which a scan unit by unit cannot see.
std::vector<std::u16string> CaseInsensitiveUnits(std::u16string_view literal) {
  std::u16string folded(literal);
  std::transform(folded.begin(), folded.end(), folded.begin(), AsciiLower);
  std::vector<std::u16string> units(folded.size());
  for (size_t j = 0; j < folded.size(); ++j) {
    USet *closure = uset_open(folded[j], folded[j]);
    uset_closeOver(closure, USET_CASE_INSENSITIVE);
    const bool in_bmp = ForEachCodePoint(closure, [&](UChar32 c) {
      if (c > 0xFFFF) return false;
      units[j] += static_cast<char16_t>(c);
      return true;
    });
    uset_close(closure);
    if (!in_bmp) return {};
  }
  static const UChar kChanging[] = u"[:Changes_When_Casefolded:]";
  UErrorCode status = U_ZERO_ERROR;
  USet *changing = uset_openPattern(kChanging, -1, &status);
  if (U_FAILURE(status)) {
    if (changing != nullptr) uset_close(changing);
    return {};
  }
  const bool simple = ForEachCodePoint(changing, [&](UChar32 c) {
    const std::u16string folding = FullFolding(c);
    if (folding.empty()) return false;
    if (folding.size() == 1) {
      for (size_t j = 0; j < folded.size(); ++j)
        if (folded[j] == folding[0] &&
            units[j].find(static_cast<char16_t>(c)) == std::u16string::npos) {
          if (c > 0xFFFF) return false;
          units[j] += static_cast<char16_t>(c);
        }
      return true;
    }
    if (folded.find(folding) != std::u16string::npos) return false;
    for (size_t k = 1; k < folding.size() && k <= folded.size(); ++k)
      if (std::u16string_view(folded).ends_with(std::u16string_view(folding).substr(0, k)))
        return false;
    return true;
  });
  uset_close(changing);
  if (!simple) return {};
  return units;
}

// The ASCII units among the units a character of the literal may be matched by: those that can
// stand in a text of ASCII bytes.
std::u16string AsciiUnits(const std::u16string &units) {
  std::u16string ascii;
  for (const char16_t unit : units)
    if (unit < 0x80) ascii += unit;
  return ascii;
}

// The text set as the subject of the expression: UTF-16 as it is, ASCII bytes through the
// UText below, whose positions are those of UTF-16.
void SetSubject(URegularExpression *regex, std::u16string_view text, UErrorCode &status) {
  uregex_setText(regex, reinterpret_cast<const UChar *>(text.data()),
                 static_cast<int32_t>(text.size()), &status);
}

// A UText over ASCII bytes (`context`, `a` bytes), each byte one UTF-16 unit, so that native
// positions are UTF-16 positions. It hands ICU chunks of kAsciiChunk units converted into its
// extra memory; ICU's own UText over UTF-8 also maps every position of its chunks between
// bytes and units, which costs more than the search where the matcher is tried at many places.
constexpr int64_t kAsciiChunk = 64;

UBool U_CALLCONV AsciiAccess(UText *ut, int64_t index, UBool forward) {
  const int64_t length = ut->a;
  index = std::clamp<int64_t>(index, 0, length);
  const bool inside = forward ? index >= ut->chunkNativeStart && index < ut->chunkNativeLimit
                              : index > ut->chunkNativeStart && index <= ut->chunkNativeLimit;
  if (!inside) {
    // Most of the chunk lies in the direction of travel; the matcher also looks a little back
    // (\b, look-behinds), which the rest serves.
    const int64_t start =
        std::clamp<int64_t>(forward ? index - kAsciiChunk / 4 : index - 3 * kAsciiChunk / 4, 0,
                            std::max<int64_t>(0, length - kAsciiChunk));
    const int64_t limit = std::min(length, start + kAsciiChunk);
    const char *bytes = static_cast<const char *>(ut->context);
    auto *units = static_cast<UChar *>(ut->pExtra);
    for (int64_t i = start; i < limit; ++i) units[i - start] = static_cast<UChar>(bytes[i]);
    ut->chunkContents = units;
    ut->chunkNativeStart = start;
    ut->chunkNativeLimit = limit;
    ut->chunkLength = static_cast<int32_t>(limit - start);
    ut->nativeIndexingLimit = ut->chunkLength;
  }
  ut->chunkOffset = static_cast<int32_t>(index - ut->chunkNativeStart);
  return forward ? index < ut->chunkNativeLimit : index > ut->chunkNativeStart;
}

int64_t U_CALLCONV AsciiLength(UText *ut) {
  return ut->a;
}

int32_t U_CALLCONV AsciiExtract(UText *ut, int64_t start, int64_t limit, UChar *dest,
                                int32_t capacity, UErrorCode *status) {
  if (U_FAILURE(*status)) return 0;
  if (capacity < 0 || (dest == nullptr && capacity > 0) || start > limit) {
    *status = U_ILLEGAL_ARGUMENT_ERROR;
    return 0;
  }
  start = std::clamp<int64_t>(start, 0, ut->a);
  limit = std::clamp<int64_t>(limit, 0, ut->a);
  const auto length = static_cast<int32_t>(limit - start);
  const char *bytes = static_cast<const char *>(ut->context);
  for (int32_t i = 0; i < std::min(length, capacity); ++i)
    dest[i] = static_cast<UChar>(bytes[start + i]);
  AsciiAccess(ut, limit, true);
  if (length < capacity)
    dest[length] = 0;
  else
    *status = length == capacity ? U_STRING_NOT_TERMINATED_WARNING : U_BUFFER_OVERFLOW_ERROR;
  return length;
}

UText *U_CALLCONV AsciiClone(UText *dest, const UText *source, UBool deep, UErrorCode *status);

UTextFuncs AsciiFuncs() {
  UTextFuncs funcs{};
  funcs.tableSize = sizeof funcs;
  funcs.clone = AsciiClone;
  funcs.nativeLength = AsciiLength;
  funcs.access = AsciiAccess;
  funcs.extract = AsciiExtract;
  return funcs;
}

const UTextFuncs kAsciiFuncs = AsciiFuncs();

// A UText over the bytes, at their start; null with `status` set when it cannot be had.
UText *OpenAscii(UText *into, std::string_view bytes, UErrorCode *status) {
  UText *ut = utext_setup(into, static_cast<int32_t>(kAsciiChunk * sizeof(UChar)), status);
  if (U_FAILURE(*status)) return ut;
  ut->pFuncs = &kAsciiFuncs;
  ut->context = bytes.data();
  ut->a = static_cast<int64_t>(bytes.size());
  ut->chunkNativeStart = ut->chunkNativeLimit = 0;
  ut->chunkLength = ut->chunkOffset = ut->nativeIndexingLimit = 0;
  AsciiAccess(ut, 0, true);
  return ut;
}

UText *U_CALLCONV AsciiClone(UText *dest, const UText *source, UBool deep, UErrorCode *status) {
  if (deep) {  // a copy of the bytes is never asked for by the matcher
    *status = U_UNSUPPORTED_ERROR;
    return dest;
  }
  dest = OpenAscii(
      dest, {static_cast<const char *>(source->context), static_cast<size_t>(source->a)}, status);
  if (U_SUCCESS(*status)) AsciiAccess(dest, source->chunkNativeStart + source->chunkOffset, true);
  return dest;
}

// ICU keeps a shallow clone of the UText (AsciiClone), which reads the caller's bytes.
void SetSubject(URegularExpression *regex, std::string_view text, UErrorCode &status) {
  UText *utext = OpenAscii(nullptr, text, &status);
  uregex_setUText(regex, utext, &status);
  utext_close(utext);
}

template <typename Unit>
size_t NextCandidateOf(const std::vector<std::u16string> &literal,
                       std::basic_string_view<Unit> text, size_t from) {
  const size_t n = literal.size();
  if (text.size() < n) return text.size();
  const size_t last = text.size() - n;  // the last place the literal fits
  const auto accepts = [&](size_t j, Unit unit) {
    return literal[j].find(static_cast<char16_t>(static_cast<std::make_unsigned_t<Unit>>(unit))) !=
           std::u16string::npos;
  };
  const auto whole_literal_at = [&](size_t i) {
    size_t j = 0;
    while (j < n && accepts(j, text[i + j])) ++j;
    return j == n;
  };
  size_t i = from;
  // Sixteen places at a time, checked for the literal's first (up to three) characters at once
  // when each accepts at most four units.
  const size_t characters = std::min<size_t>(n, 3);
  bool few_units = true;
  std::array<UnitList, 3> wanted{UnitList{0}, UnitList{0}, UnitList{0}};
  for (size_t k = 0; k < characters; ++k) {
    const std::u16string &units = literal[k];
    few_units = few_units && !units.empty() && units.size() <= 4;
    if (!few_units) break;
    const auto unit = [&units](size_t u) { return units[std::min(u, units.size() - 1)]; };
    wanted[k] = UnitList({unit(0), unit(1), unit(2), unit(3)});
  }
  // The last block read ends within the text: place i + 15, and characters - 1 after it.
  for (; few_units && i + 16 + characters - 1 <= text.size() && i <= last; i += 16) {
    uint32_t places = UnitsIn16(text.data() + i, wanted[0]);
    for (size_t k = 1; k < characters && places != 0; ++k)
      places &= UnitsIn16(text.data() + i + k, wanted[k]);
    for (; places != 0; places &= places - 1) {
      const size_t at = i + static_cast<size_t>(std::countr_zero(places));
      if (at > last) return text.size();
      if (whole_literal_at(at)) return at;
    }
  }
  for (; i <= last; ++i)
    if (whole_literal_at(i)) return i;
  return text.size();
}

// ICU's compiled pattern (at most INT32_MAX units, not empty), or null with what is wrong with
// it on `error`.
URegularExpression *Opened(std::u16string_view pattern, bool case_sensitive, std::string *error) {
  UParseError where{};
  UErrorCode status = U_ZERO_ERROR;
  URegularExpression *regex = uregex_open(
      reinterpret_cast<const UChar *>(pattern.data()), static_cast<int32_t>(pattern.size()),
      case_sensitive ? 0 : UREGEX_CASE_INSENSITIVE, &where, &status);
  if (!U_FAILURE(status)) return regex;
  if (regex != nullptr) uregex_close(regex);
  Say(error, "bad regular expression: " + Described(status) + " at position " +
                 std::to_string(where.offset) + " of the pattern");
  return nullptr;
}

}  // namespace

size_t RegexSearch::NextCandidate(std::u16string_view text, size_t from) const {
  return NextCandidateOf(literal_units_, text, from);
}

size_t RegexSearch::NextCandidate(std::string_view text, size_t from) const {
  return NextCandidateOf(literal_bytes_, text, from);
}

std::unique_ptr<RegexSearch> RegexSearch::Compile(std::u16string_view pattern, bool case_sensitive,
                                                  std::string *error) {
  if (pattern.empty() || pattern.size() > INT32_MAX) {
    Say(error,
        pattern.empty() ? "the regular expression is empty" : "the regular expression is too long");
    return nullptr;
  }
  URegularExpression *regex = Opened(pattern, case_sensitive, error);
  if (regex == nullptr) return nullptr;
  std::unique_ptr<RegexSearch> search(new RegexSearch(regex));
  if (MatchesEmptyText(regex)) {
    Say(error, "the regular expression matches the empty string; a hit must hold a character");
    return nullptr;
  }
  const std::u16string literal = LeadingLiteral(pattern);
  if (!literal.empty()) {
    std::vector<std::u16string> units;
    if (case_sensitive) {
      for (const char16_t c : literal) units.emplace_back(1, c);
    } else {
      units = CaseInsensitiveUnits(literal);
    }
    for (std::u16string &at : units) {
      search->literal_bytes_.push_back(AsciiUnits(at));
      search->literal_units_.push_back(std::move(at));
    }
  }
  return search;
}

RegexSearch::~RegexSearch() {
  uregex_close(regex_);
}

bool RegexSearch::FindAll(std::u16string_view text, int64_t time_limit_ms,
                          std::vector<RegexMatch> &matches, std::string *error) {
  return FindMatches(text, time_limit_ms, HasLiteralPrefilter(), matches, error);
}

bool RegexSearch::FindAllAscii(std::string_view text, int64_t time_limit_ms,
                               std::vector<RegexMatch> &matches, std::string *error) {
  if (AsciiPrefixLength(text) < text.size()) {
    matches.clear();
    Say(error, "the text holds bytes that are not ASCII");
    return false;
  }
  return FindMatches(text, time_limit_ms, HasLiteralPrefilter(), matches, error);
}

template <typename Unit>
bool RegexSearch::FindMatches(std::basic_string_view<Unit> text, int64_t time_limit_ms,
                              bool use_literal, std::vector<RegexMatch> &matches,
                              std::string *error) {
  if (text.size() > INT32_MAX) {
    Say(error, "a text of 2^31 characters or more cannot be searched");
    return false;
  }
  matches.clear();
  const Clock::time_point now = Clock::now();
  MatchWatch watch{now + std::chrono::milliseconds(time_limit_ms), now + kYieldInterval, {}};
  UErrorCode status = U_ZERO_ERROR;
  uregex_setMatchCallback(regex_, BeforeDeadline, &watch, &status);
  SetSubject(regex_, text, status);
  bool done = false;
  size_t from = 0;  // where the literal scan goes on
  uint32_t tries = 0;
  while (U_SUCCESS(status) && !done) {
    // The literal's places come by the hundred thousand: the clock is read at every 64th.
    if (!use_literal || tries++ % 64 == 0) {
      const Clock::time_point at = Clock::now();
      if (at >= watch.deadline || !watch.Yield(at)) {
        status = U_REGEX_STOPPED_BY_CALLER;
        break;
      }
    }
    if (use_literal) {
      // A match found by trying every place in turn starts at the first place from `from` on
      // where the matcher succeeds, and every match starts with the literal.
      const size_t at = NextCandidate(text, from);
      if (at == text.size()) {
        done = true;
        break;
      }
      if (!uregex_lookingAt(regex_, static_cast<int32_t>(at), &status)) {
        from = at + 1;
        continue;
      }
      if (U_FAILURE(status)) break;
    } else if (!uregex_findNext(regex_, &status) || U_FAILURE(status)) {
      done = true;
      break;
    }
    const int32_t start = uregex_start(regex_, 0, &status);
    const int32_t end = uregex_end(regex_, 0, &status);
    if (U_SUCCESS(status) && end <= start) {
      Say(error, "the regular expression matched the empty string at position " +
                     std::to_string(start) + "; a hit must hold a character");
      break;
    }
    if (U_SUCCESS(status)) {
      matches.push_back({static_cast<size_t>(start), static_cast<size_t>(end - start)});
      from = static_cast<size_t>(end);
    }
  }
  if (U_FAILURE(status))
    Say(error,
        status == U_REGEX_STOPPED_BY_CALLER
            ? "the regular expression ran out of time (" + std::to_string(time_limit_ms) + " ms)"
            : "regular expression search failed: " + Described(status));
  // The expression must not keep a pointer to the caller's text.
  UErrorCode reset = U_ZERO_ERROR;
  static const UChar kEmpty[1] = {0};
  uregex_setText(regex_, kEmpty, 0, &reset);
  uregex_setMatchCallback(regex_, nullptr, nullptr, &reset);
  if (watch.raised) std::rethrow_exception(watch.raised);
  return done && U_SUCCESS(status);
}

std::unique_ptr<RegexValueTest> RegexValueTest::Compile(std::u16string_view pattern,
                                                        bool case_sensitive, std::string *error) {
  if (pattern.size() > INT32_MAX) {
    Say(error, "the regular expression is too long");
    return nullptr;
  }
  // ICU refuses an empty pattern; an empty group matches what it would.
  static const char16_t kEmptyGroup[] = u"(?:)";
  if (pattern.empty()) pattern = kEmptyGroup;
  URegularExpression *regex = Opened(pattern, case_sensitive, error);
  if (regex == nullptr) return nullptr;
  return std::unique_ptr<RegexValueTest>(new RegexValueTest(regex));
}

RegexValueTest::~RegexValueTest() {
  uregex_close(regex_);
}

int RegexValueTest::Matches(std::u16string_view value, int64_t time_limit_ms, std::string *error) {
  if (value.size() > INT32_MAX) {
    Say(error, "a value of 2^31 characters or more cannot be tested");
    return -1;
  }
  const Clock::time_point now = Clock::now();
  MatchWatch watch{now + std::chrono::milliseconds(std::max<int64_t>(time_limit_ms, 1)),
                   now + kYieldInterval,
                   {}};
  UErrorCode status = U_ZERO_ERROR;
  uregex_setMatchCallback(regex_, BeforeDeadline, &watch, &status);
  // uregex_setText wants a non-null pointer even for an empty value.
  static const UChar kEmpty[1] = {0};
  uregex_setText(regex_, value.empty() ? kEmpty : reinterpret_cast<const UChar *>(value.data()),
                 static_cast<int32_t>(value.size()), &status);
  // uregex_matches asks for a match of the whole input, from `startIndex` 0.
  const bool matched = uregex_matches(regex_, 0, &status) != 0;
  if (U_FAILURE(status))
    Say(error,
        status == U_REGEX_STOPPED_BY_CALLER
            ? "the regular expression ran out of time (" + std::to_string(time_limit_ms) + " ms)"
            : "regular expression test failed: " + Described(status));
  UErrorCode reset = U_ZERO_ERROR;
  uregex_setText(regex_, kEmpty, 0, &reset);
  uregex_setMatchCallback(regex_, nullptr, nullptr, &reset);
  if (watch.raised) std::rethrow_exception(watch.raised);
  if (U_FAILURE(status)) return -1;
  return matched ? 1 : 0;
}

}  // namespace platform
