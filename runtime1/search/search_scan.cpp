#include "runtime1/search/search_scan.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/error.h"
#include "platform/unit_scan.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"
#include "runtime1/definitions/my_types.h"
#include "runtime1/search/user_input_wildcard_parsing.h"

// A stretch of places, all known to lead to the same outcome: the places from `lo` to `hi`
// that are reached from `lo` one character at a time (in UTF-16, every unit but the second
// of a surrogate pair that starts at or after lo).
struct TKnownStretch {
  bool valid = false;
  size_t lo = 0, hi = 0;
  bool matched = false;  // the outcome: a match ending at `end`, or none
  size_t end = 0;
};

struct TScanMemo {
  using Clock = std::chrono::steady_clock;

  // The buffer and search word the memo was made for.
  const void *text = nullptr;
  size_t count = 0;
  const uint16_t *types = nullptr;
  std::u16string pattern;
  Clock::time_point started;
  uint64_t next_check = kScanStepsPerYield;
  // Per unit of the search word that follows a "*", and whether inside a tag (index unit * 2 +
  // in_tag): places the "*" was moved to whose outcome is known.
  std::vector<TKnownStretch> restarts;
  // The last run that a "*" at the end of a word absorbed, and the last run of digits a "#"
  // took: from any place of it (as above), the run ends at hi.
  TKnownStretch absorbed, digits;

  bool MadeFor(const void *t, size_t n, const uint16_t *w, std::u16string_view lower) const {
    return text == t && count == n && types == w && pattern == lower;
  }
};

namespace {

using platform::IsHighSurrogate;
using platform::IsLowSurrogate;

constexpr char16_t kSpaceUnit = u' ';
constexpr uint16_t kLetterBit = 0x0100;
constexpr uint16_t kDefinedOnlyType = 0x0200;

bool IsSeparatorType(uint16_t t) {
  return !IsMarkerWord(t) && (t & kSeparatorMask) != 0;
}
bool IsLetterType(uint16_t t) {
  return !IsMarkerWord(t) && (t & kLetterBit) != 0;
}
// The wildcards: units whose test is not equality.
bool IsWildcardUnit(char16_t u) {
  return u == kSpaceUnit || (u >= any_word_symbol_char && u <= kAnyLetterUnit);
}

// A fresh memo in the cursor for the buffer and search word.
TScanMemo &MakeMemo(TScanCursor &cursor, const void *text, size_t count, const uint16_t *types,
                    const TScanPattern &pattern) {
  cursor.memo = std::make_shared<TScanMemo>();
  TScanMemo &memo = *cursor.memo;
  memo.text = text;
  memo.count = count;
  memo.types = types;
  memo.pattern = std::u16string(pattern.lower);
  memo.started = TScanMemo::Clock::now();
  memo.restarts.resize(2 * (pattern.lower.size() + 1));
  return memo;
}

// Matches one search word against a buffer at a given start. The text and its type words are
// read only at indices below the character count: the end of the buffer is a hard stop.
//
// A "*" inside the word is first tried absorbing nothing, and on each failure of what follows
// it absorbs one more character (only the latest "*" does). From such a restart place the rest
// of the walk depends on the place, the unit after the "*" and whether inside a tag, never on
// where the attempt began: every restart place an attempt passes leads to that attempt's
// outcome. The memo keeps the outcome for stretches of such places, so that the attempts from
// later starts that reach them stop there.
template <typename Unit>
class TMatcher {
 public:
  TMatcher(std::basic_string_view<Unit> text, const uint16_t *types, const TScanPattern &pattern,
           const TScanSettings &settings, TScanCursor &cursor)
      : text_(text.data()),
        types_(types),
        count_(text.size()),
        pattern_(pattern),
        length_(pattern.lower.size()),
        settings_(settings),
        cursor_(cursor),
        steps_(cursor.match_steps),
        next_check_(cursor.memo ? cursor.memo->next_check : kScanStepsPerYield),
        // Places of double-byte text are not known to start characters without a walk.
        remembers_(settings.remember && settings.lead_bytes == nullptr) {}

  // The unit at i as a 16-bit value (bytes unsigned).
  uint16_t UnitAt(size_t i) const {
    return static_cast<uint16_t>(static_cast<std::make_unsigned_t<Unit>>(text_[i]));
  }

  // Units taken by the character at i: 2 for a surrogate pair or a double-byte character, else 1.
  size_t Width(size_t i) const {
    if (i + 1 >= count_) return 1;
    if constexpr (std::is_same_v<Unit, char16_t>) {
      return IsHighSurrogate(text_[i]) && IsLowSurrogate(text_[i + 1]) ? 2 : 1;
    } else {
      return settings_.lead_bytes != nullptr && (*settings_.lead_bytes)[UnitAt(i)] ? 2 : 1;
    }
  }

  // Matches the whole search word from p. True with end one past the last unit consumed.
  bool MatchAt(size_t p, size_t &end) {
    TAttempt a{p, p, 0, false};
    TAttempt star{};
    bool has_star = false;
    passed_.clear();
    for (;;) {
      Counted();
      bool ok;
      if (a.unit == length_) {
        ok = a.end > p && RightBoundHolds(a.end);
        if (ok) {
          end = a.end;
          Learn(true, end);
          return true;
        }
      } else {
        ok = Step(a, star, has_star);
      }
      if (ok) continue;
      // Backtrack: the latest "*" absorbs one more character, never one at or below U+0020.
      if (!has_star || star.cur >= count_ || UnitAt(star.cur) <= kSpaceUnit) {
        Learn(false, 0);
        return false;
      }
      star.cur += Width(star.cur);
      a = star;
      a.end = star.cur;
      if (!remembers_) continue;
      // A restart place (never the start p itself, so its outcome holds for this attempt too).
      const TKnownStretch &known = Memo().restarts[Slot(star)];
      if (Holds(known, star.cur)) {
        Passed(star);
        if (known.matched) end = known.end;
        const bool matched = known.matched;
        Learn(matched, known.end);
        return matched;
      }
      Passed(star);
    }
  }

  // The steps taken so far, the cursor's before this scan included.
  uint64_t Steps() const { return steps_; }

  // The units after a hit's end that an unbounded hit extends over: letters, digits and
  // characters that are only defined.
  size_t Extension(size_t end) const {
    size_t k = end;
    while (k < count_ && (types_[k] == kDefinedOnlyType || IsWordCharType(types_[k]))) ++k;
    return k - end;
  }

 private:
  struct TAttempt {
    size_t cur = 0;   // next text index
    size_t end = 0;   // one past the last unit consumed
    size_t unit = 0;  // index of the next search-word unit
    bool in_tag = false;
  };

  // The restart places one attempt passed for one "*", from lo to hi.
  struct TPassedStretch {
    size_t slot = 0;
    size_t lo = 0, hi = 0;
  };

  static size_t Slot(const TAttempt &star) { return star.unit * 2 + (star.in_tag ? 1 : 0); }

  // The cursor's memo, made when first needed: most scans never move a "*" or absorb a word.
  TScanMemo &Memo() {
    if (!cursor_.memo) MakeMemo(cursor_, text_, count_, types_, pattern_);
    return *cursor_.memo;
  }

  // One step more; calls the yield hook and reads the clock now and then.
  void Counted() {
    if (++steps_ < next_check_) return;
    TScanMemo &memo = Memo();
    memo.next_check = next_check_ = steps_ + kScanStepsPerYield;
    cursor_.match_steps = steps_;
    platform::CallYieldHook();
    if (settings_.time_limit_ms > 0 && TScanMemo::Clock::now() - memo.started >
                                           std::chrono::milliseconds(settings_.time_limit_ms)) {
      throw platform::Error("the search word ran out of time (" +
                            std::to_string(settings_.time_limit_ms) + " ms)");
    }
  }

  // Whether place i is in the stretch: between its ends, and not the second unit of a pair
  // whose first unit is in it.
  bool Holds(const TKnownStretch &known, size_t i) const {
    if (!known.valid || i < known.lo || i > known.hi) return false;
    if constexpr (std::is_same_v<Unit, char16_t>) {
      if (i > known.lo && i < count_ && IsHighSurrogate(text_[i - 1]) && IsLowSurrogate(text_[i]))
        return false;
    }
    return true;
  }

  // Notes a restart place of this attempt: the restart places of one "*" come one character
  // after another, and those of a later "*" after them.
  void Passed(const TAttempt &star) {
    const size_t slot = Slot(star);
    if (!passed_.empty() && passed_.back().slot == slot) {
      passed_.back().hi = star.cur;
    } else {
      passed_.push_back({slot, star.cur, star.cur});
    }
  }

  // Keeps the outcome of this attempt for the restart places it passed. A stretch is joined to
  // the known one of its unit when they meet with the same outcome; otherwise it replaces it.
  void Learn(bool matched, size_t end) {
    for (const TPassedStretch &passed : passed_) {
      TKnownStretch &known = Memo().restarts[passed.slot];
      const bool same = known.valid && known.matched == matched && (!matched || known.end == end);
      if (same && passed.lo <= known.lo && known.lo <= passed.hi + Width(passed.hi)) {
        known.lo = passed.lo;
        known.hi = std::max(known.hi, passed.hi);
      } else if (same && known.lo <= passed.lo && passed.lo <= known.hi + Width(known.hi)) {
        known.hi = std::max(known.hi, passed.hi);
      } else {
        known = {true, passed.lo, passed.hi, matched, matched ? end : 0};
      }
    }
    passed_.clear();
  }

  bool RightBoundHolds(size_t end) const {
    if (!pattern_.right_bounded) return true;
    return end >= count_ || !IsWordCharType(types_[end]);
  }

  bool FollowedBySpace(size_t i) const {
    return i + 1 < length_ && pattern_.lower[i + 1] == kSpaceUnit;
  }

  bool EqualsUnit(size_t i, uint16_t c) const {
    if (c == pattern_.lower[i]) return true;
    return !pattern_.case_sensitive && (c == pattern_.upper[i] || c == pattern_.title[i]);
  }

  // After a search-word space matched at cur: passes over the run of white characters (of
  // separators when punctuation is skipped), leaving cur at the last of them.
  void PassSeparators(size_t &cur) const {
    const auto joins = [&](uint16_t t) {
      return settings_.skip_punctuation ? IsSeparatorType(t) : IsWhiteType(t);
    };
    while (cur + 1 < count_ && joins(types_[cur]) && joins(types_[cur + 1])) ++cur;
  }

  void Consumed(TAttempt &a, size_t to) const {
    a.cur = to;
    a.end = to;
    ++a.unit;
  }

  // Matches the unit a.unit at a.cur; false on a mismatch.
  bool Step(TAttempt &a, TAttempt &star, bool &has_star) {
    const char16_t u = pattern_.lower[a.unit];
    if (u == kTagOpenUnit) a.in_tag = true;
    if (a.unit > 0 && !a.in_tag) {
      while (a.cur < count_ && (types_[a.cur] & kPassOverBit) != 0) ++a.cur;
    }
    if (u == kAnyCharsInWordUnit) return AnyChars(a, star, has_star);
    if (a.cur >= count_) return false;
    const uint16_t c = UnitAt(a.cur);
    const uint16_t t = types_[a.cur];
    if (!IsWildcardUnit(u)) {
      if (!EqualsUnit(a.unit, c)) return false;
      if (u == kTagCloseUnit) a.in_tag = false;
      Consumed(a, a.cur + 1);
      return true;
    }
    const bool zero_width = FollowedBySpace(a.unit) && IsSeparatorType(t);
    switch (u) {
      case kSpaceUnit: {
        if (c != kSpaceUnit && (a.in_tag || !IsSeparatorType(t))) return false;
        size_t last = a.cur;
        PassSeparators(last);
        Consumed(a, last + 1);
        return true;
      }
      case kAnyCharUnit:
        if (zero_width) break;
        Consumed(a, a.cur + Width(a.cur));
        return true;
      case kAnyLetterUnit:
        if (zero_width) break;
        if (!IsLetterType(t)) return false;
        Consumed(a, a.cur + Width(a.cur));
        return true;
      case kDigitRunUnit:
        if (!IsDigitType(t)) return false;
        Consumed(a, DigitsEnd(a.cur));
        return true;
      default:  // any_word_symbol_char
        Consumed(a, AnyWordEnd(a));
        return true;
    }
    ++a.unit;  // a zero-width unit: the next unit sees the same character
    return true;
  }

  // One whole word from a.cur: up to the next white character, or inside a tag, from a
  // pass-over character, up to the next space.
  size_t AnyWordEnd(const TAttempt &a) {
    size_t k = a.cur + 1;
    if (a.in_tag && (types_[a.cur] & kPassOverBit) != 0) {
      while (k < count_ && UnitAt(k) != kSpaceUnit) ++k;
    } else {
      while (k < count_ && !IsWhiteType(types_[k])) ++k;
    }
    Walked(a.cur, k);
    return k;
  }

  // Where a "*" at the end of the word, or before a space, stops absorbing from `from`: at a
  // separator or a unit at or below U+0020. The run found last is kept: a later start inside
  // it stops at the same place.
  size_t AbsorbedEnd(size_t from) {
    if (remembers_ && Holds(Memo().absorbed, from)) return Memo().absorbed.hi;
    size_t k = from;
    while (k < count_ && UnitAt(k) > kSpaceUnit && !IsSeparatorType(types_[k])) k += Width(k);
    Walked(from, k);
    if (remembers_) Memo().absorbed = {true, from, k, false, 0};
    return k;
  }

  // The end of the run of digits that starts at `from` (a digit), kept as AbsorbedEnd keeps its
  // run.
  size_t DigitsEnd(size_t from) {
    if (remembers_ && Holds(Memo().digits, from)) return Memo().digits.hi;
    size_t k = from + 1;
    while (k < count_ && IsDigitType(types_[k])) ++k;
    Walked(from, k);
    if (remembers_) Memo().digits = {true, from, k, false, 0};
    return k;
  }

  // Counts the units a run passed as steps, so that the yield hook and the clock are
  // consulted in proportion to the work.
  void Walked(size_t from, size_t to) { steps_ += to - from; }

  // "*": last in the word or before a space it absorbs the rest of the word (up to a separator
  // or a unit at or below U+0020), possibly nothing. Otherwise it absorbs nothing for now and
  // leaves a restart point from which it absorbs one more character each time what follows
  // fails.
  bool AnyChars(TAttempt &a, TAttempt &star, bool &has_star) {
    if (a.unit + 1 == length_ || FollowedBySpace(a.unit)) {
      const size_t k = AbsorbedEnd(a.cur);
      if (k > a.cur) {
        Consumed(a, k);
      } else {
        ++a.unit;
      }
      return true;
    }
    ++a.unit;
    star = a;
    has_star = true;
    return true;
  }

  const Unit *text_;
  const uint16_t *types_;
  size_t count_;
  const TScanPattern &pattern_;
  size_t length_;
  const TScanSettings &settings_;
  TScanCursor &cursor_;
  uint64_t steps_;       // the cursor's match_steps, kept here while the scan runs
  uint64_t next_check_;  // the steps at which the hook and the clock are next consulted
  const bool remembers_;
  std::vector<TPassedStretch> passed_;  // of the current attempt
};

// The quick test that lets the scan skip to the next position where a hit can start: the
// character there is one of the case forms of the search word's first unit and, when the second
// unit is a literal too, the next character is one of its case forms or a pass-over character
// (which the match would pass over). Every position that the test rejects fails the match.
struct TCandidateTest {
  platform::UnitListOf<3> first{0};
  platform::UnitListOf<3> second{0};
  bool second_literal = false;

  template <typename Unit>
  bool Passes(const Unit *text, const uint16_t *types, size_t i, size_t count) const {
    const auto unit = [text](size_t k) {
      return static_cast<uint16_t>(static_cast<std::make_unsigned_t<Unit>>(text[k]));
    };
    if (!first.Contains(unit(i))) return false;
    if (!second_literal || i + 1 >= count || (types[i + 1] & kPassOverBit) != 0) return true;
    return second.Contains(unit(i + 1));
  }
};

// The first position in [from, count) that passes the test, or count.
template <typename Unit>
size_t NextCandidate(const Unit *text, const uint16_t *types, size_t from, size_t count,
                     const TCandidateTest &test) {
  size_t i = from;
  // Sixteen positions at a time; the second character of the last one must be in the buffer.
  // Without a branch on the first test: its outcome is too random to be predicted.
  const uint32_t any_second = test.second_literal ? 0 : 0xFFFF;
  for (; i + 17 <= count; i += 16) {
    // first and (second, or a pass-over character next)
    const uint32_t next = platform::UnitsIn16(text + i + 1, test.second) |
                          ~platform::WordsMatching16(types + i + 1, kPassOverBit, 0) | any_second;
    const uint32_t bits = platform::UnitsIn16(text + i, test.first) & next;
    if (bits != 0) return i + static_cast<size_t>(std::countr_zero(bits));
  }
  for (; i < count; ++i)
    if (test.Passes(text, types, i, count)) return i;
  return count;
}

// The candidate test of a pattern, when the scan can use it: the first unit is a literal (and,
// for bytes, every value compared is a byte).
template <typename Unit>
std::optional<TCandidateTest> CandidateTestOf(const TScanPattern &pattern) {
  const auto forms = [&pattern](size_t k) {
    const uint16_t lower = pattern.lower[k];
    if (pattern.case_sensitive) return std::array<uint16_t, 3>{lower, lower, lower};
    return std::array<uint16_t, 3>{lower, pattern.upper[k], pattern.title[k]};
  };
  if (IsWildcardUnit(pattern.lower[0])) return std::nullopt;
  const bool second_literal = pattern.lower.size() > 1 && !IsWildcardUnit(pattern.lower[1]);
  const std::array<uint16_t, 3> first = forms(0);
  const std::array<uint16_t, 3> second = second_literal ? forms(1) : first;
  if constexpr (!std::is_same_v<Unit, char16_t>) {
    for (const auto &values : {first, second})
      for (const uint16_t v : values)
        if (v > 0xFF) return std::nullopt;
  }
  TCandidateTest test;
  test.first = platform::UnitListOf<3>({first[0], first[1], first[2]});
  test.second = platform::UnitListOf<3>({second[0], second[1], second[2]});
  test.second_literal = second_literal;
  return test;
}

template <typename Unit>
bool ScanForHit(std::basic_string_view<Unit> text, std::span<const uint16_t> types,
                const TScanPattern &pattern, const TScanSettings &settings, TScanCursor &cursor,
                TSearchStatsRec &counts, bool &in_heading) {
  const size_t count = text.size();
  const size_t length = pattern.lower.size();
  if (length == 0 || types.size() < count || pattern.upper.size() != length ||
      pattern.title.size() != length)
    return false;
  // A memo made for another buffer or search word is dropped; a time limit counts from the
  // first call.
  if (cursor.memo && !cursor.memo->MadeFor(text.data(), count, types.data(), pattern.lower))
    cursor.memo.reset();
  if (!cursor.memo && settings.time_limit_ms > 0)
    MakeMemo(cursor, text.data(), count, types.data(), pattern);
  TMatcher<Unit> matcher(text, types.data(), pattern, settings, cursor);
  TTextSectionCounter counter(counts, in_heading, settings.ends, cursor.carry);
  const char16_t first = pattern.lower[0];
  const bool literal_first = !IsWildcardUnit(first);
  const bool tag_first = first == kTagOpenUnit;
  const uint16_t first_upper = pattern.case_sensitive ? first : pattern.upper[0];
  const uint16_t first_title = pattern.case_sensitive ? first : pattern.title[0];
  const size_t type_count = types.size();
  size_t next_char_start = cursor.next_char_start;
  // Skipping ahead needs every position to start a character: not in double-byte code pages.
  std::optional<TCandidateTest> candidates;
  if (settings.lead_bytes == nullptr) candidates = CandidateTestOf<Unit>(pattern);
  for (size_t p = cursor.position; p < count; ++p) {
    if (candidates) {
      // The positions up to the next candidate cannot start a hit: count them in bulk.
      const size_t next = NextCandidate(text.data(), types.data(), p, count, *candidates);
      counter.CountRange(types, p, next);
      if (next == count) break;
      p = next;
    }
    const uint16_t t = types[p];
    counter.CountAt(t, p + 1 < type_count ? types[p + 1] : 0);
    if constexpr (!std::is_same_v<Unit, char16_t>) {
      if (settings.lead_bytes != nullptr) {
        if (p < next_char_start) continue;  // a trail byte
        next_char_start = p + matcher.Width(p);
      }
    }
    if (literal_first) {
      const uint16_t c = matcher.UnitAt(p);
      if (c != first && c != first_upper && c != first_title) continue;
    }
    if ((t & kPassOverBit) != 0 && !tag_first) continue;
    if constexpr (std::is_same_v<Unit, char16_t>) {
      if (p > 0 && IsLowSurrogate(text[p]) && IsHighSurrogate(text[p - 1])) continue;
    }
    if (pattern.left_bounded && p > 0 && (types[p - 1] & kPassOverBit) == 0 &&
        IsWordCharType(types[p - 1]))
      continue;
    size_t end = 0;
    if (!matcher.MatchAt(p, end)) continue;
    cursor.position = p;
    cursor.next_char_start = next_char_start;
    cursor.exact_hit_len = static_cast<int32_t>(end - p);
    const size_t extension = pattern.right_bounded ? 0 : matcher.Extension(end);
    cursor.hit_characters = static_cast<int32_t>(end - p + extension);
    cursor.carry = counter.carry();
    cursor.match_steps = matcher.Steps();
    counter.StoreInto(counts, in_heading);
    return true;
  }
  cursor.position = count;
  cursor.next_char_start = std::max(next_char_start, count);
  cursor.carry = counter.carry();
  cursor.match_steps = matcher.Steps();
  counter.StoreInto(counts, in_heading);
  return false;
}

}  // namespace

bool NewFindWantedInBuffer(std::u16string_view text, std::span<const uint16_t> types,
                           const TScanPattern &pattern, const TScanSettings &settings,
                           TScanCursor &cursor, TSearchStatsRec &counts, bool &in_heading) {
  return ScanForHit<char16_t>(text, types, pattern, settings, cursor, counts, in_heading);
}

bool NewFindWantedInBuffer(std::string_view text, std::span<const uint16_t> types,
                           const TScanPattern &pattern, const TScanSettings &settings,
                           TScanCursor &cursor, TSearchStatsRec &counts, bool &in_heading) {
  return ScanForHit<char>(text, types, pattern, settings, cursor, counts, in_heading);
}
