// Regular-expression search over UTF-16 text with ICU's regular expressions: every match of a
// pattern, in text order, within a time limit, so that no pattern can hang its caller.
// Patterns that can match the empty string are refused: a hit must hold at least one unit.
//
// A pattern that opens with a literal every match must start with (such as "the" in
// "\bthe[a-z]*\b") is searched faster: a plain scan finds the places where that literal
// stands, in any case ICU's case-insensitive matching accepts, and ICU's matcher is tried only
// from them. The matches are the same as those of ICU's own search from every position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct URegularExpression;

namespace platform {

// One match: its first unit and its length in UTF-16 units.
struct RegexMatch {
  size_t start = 0;
  size_t length = 0;
};

class RegexSearch {
 public:
  // The compiled pattern; null, with `error` saying why (with the position ICU names for a
  // syntax error), when the pattern is malformed or matches the empty text.
  static std::unique_ptr<RegexSearch> Compile(std::u16string_view pattern, bool case_sensitive,
                                              std::string *error = nullptr);
  ~RegexSearch();
  RegexSearch(const RegexSearch &) = delete;
  RegexSearch &operator=(const RegexSearch &) = delete;

  // Replaces `matches` with every match in the text, non-overlapping, in text order, found within
  // time_limit_ms milliseconds altogether (kept through ICU's match callback). False, with `error`
  // saying why, when the limit is passed, when a match is empty (a pattern such as "\b|x" matches
  // the empty string only at some places), or for a text of 2^31 units or more; `matches` then
  // holds the matches found before. The yield hook (platform/yield_hook.h) is called about every
  // 10 ms, inside a long match too, so that a host can cancel: what the hook raises ends the
  // search and is raised again from here.
  bool FindAll(std::u16string_view text, int64_t time_limit_ms, std::vector<RegexMatch> &matches,
               std::string *error = nullptr);

  // FindAll over a text of ASCII bytes, each byte one UTF-16 unit: the same matches, at the
  // same positions, as FindAll over the text converted to UTF-16, without a converted copy.
  // Also false, with `error`, when a byte is 0x80 or above.
  bool FindAllAscii(std::string_view text, int64_t time_limit_ms, std::vector<RegexMatch> &matches,
                    std::string *error = nullptr);

  // Whether FindAll tries the matcher only where the pattern's leading literal stands. False for
  // patterns without a literal that every match must start with, and for literals whose case
  // folding is not one character for one character (such as "ss", which "ß" matches).
  bool HasLiteralPrefilter() const { return !literal_units_.empty() && prefilter_on_; }
  // Turns the literal scan off or back on; the matches stay the same (for comparisons).
  void UseLiteralPrefilter(bool on) { prefilter_on_ = on; }

 private:
  explicit RegexSearch(URegularExpression *regex) : regex_(regex) {}
  // The first place from `from` on where every unit of the leading literal is accepted, or
  // the text's size when there is none; in UTF-16 or in ASCII bytes.
  size_t NextCandidate(std::u16string_view text, size_t from) const;
  size_t NextCandidate(std::string_view text, size_t from) const;
  // FindAll by ICU's own search (`use_literal` false) or from the literal's places only, over
  // UTF-16 or ASCII bytes.
  template <typename Unit>
  bool FindMatches(std::basic_string_view<Unit> text, int64_t time_limit_ms, bool use_literal,
                   std::vector<RegexMatch> &matches, std::string *error);

  URegularExpression *regex_;
  // For each character of the leading literal, the UTF-16 units a match may hold there, and
  // those of them that are ASCII; empty when there is no usable leading literal.
  std::vector<std::u16string> literal_units_, literal_bytes_;
  bool prefilter_on_ = true;
};

// Whether whole values match a pattern: the test of a query's attribute value, where the pattern
// must match all of the value (as if it stood between "^(?:" and ")$"), not a part of it.
// Unlike RegexSearch, a pattern that matches the empty value is allowed (an attribute's value
// may be empty), and so is the empty pattern, which matches the empty value only.
class RegexValueTest {
 public:
  // The compiled pattern; null, with `error` saying why ("bad regular expression: rule syntax
  // at position 3 of the pattern", 0-based in UTF-16 units), when it is malformed.
  static std::unique_ptr<RegexValueTest> Compile(std::u16string_view pattern, bool case_sensitive,
                                                 std::string *error = nullptr);
  ~RegexValueTest();
  RegexValueTest(const RegexValueTest &) = delete;
  RegexValueTest &operator=(const RegexValueTest &) = delete;

  // 1 when the pattern matches the whole value, 0 when it does not; -1, with `error` saying why,
  // when the test takes more than time_limit_ms milliseconds (at least 1 is allowed) or the value
  // has 2^31 units or more. The yield hook is called as in RegexSearch::FindAll; what it raises
  // is raised again from here.
  int Matches(std::u16string_view value, int64_t time_limit_ms, std::string *error = nullptr);

 private:
  explicit RegexValueTest(URegularExpression *regex) : regex_(regex) {}
  URegularExpression *regex_;
};

}  // namespace platform
