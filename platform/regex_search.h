// Regular-expression search over UTF-16 text with ICU's regular expressions: every match of a
// pattern, in text order, within a time limit, so that no pattern can hang its caller.
// Patterns that can match the empty string are refused: a hit must hold at least one unit.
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
                                              std::string &error);
  ~RegexSearch();
  RegexSearch(const RegexSearch &) = delete;
  RegexSearch &operator=(const RegexSearch &) = delete;

  // Replaces `matches` with every match in the text, non-overlapping, in text order, found within
  // time_limit_ms milliseconds altogether (kept through ICU's match callback). False, with `error`
  // saying why, when the limit is passed, when a match is empty (a pattern such as "\b|x" matches
  // the empty string only at some places), or for a text of 2^31 units or more; `matches` then
  // holds the matches found before.
  bool FindAll(std::u16string_view text, int64_t time_limit_ms, std::vector<RegexMatch> &matches,
               std::string &error);

 private:
  explicit RegexSearch(URegularExpression *regex) : regex_(regex) {}
  URegularExpression *regex_;
};

}  // namespace platform
