#include "platform/regex_search.h"

#include <unicode/uregex.h>

#include <algorithm>
#include <chrono>
#include <climits>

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

// ICU calls this now and then during a long match; answering false stops the match with
// U_REGEX_STOPPED_BY_CALLER. ICU's own time limit counts steps of its matcher, which run
// several times faster than its nominal milliseconds on a current machine, so the limit is
// kept by the clock instead.
UBool U_CALLCONV BeforeDeadline(const void *context, int32_t) {
  return Clock::now() < *static_cast<const Clock::time_point *>(context);
}

}  // namespace

std::unique_ptr<RegexSearch> RegexSearch::Compile(std::u16string_view pattern, bool case_sensitive,
                                                  std::string &error) {
  if (pattern.empty() || pattern.size() > INT32_MAX) {
    error =
        pattern.empty() ? "the regular expression is empty" : "the regular expression is too long";
    return nullptr;
  }
  UParseError where{};
  UErrorCode status = U_ZERO_ERROR;
  URegularExpression *regex = uregex_open(
      reinterpret_cast<const UChar *>(pattern.data()), static_cast<int32_t>(pattern.size()),
      case_sensitive ? 0 : UREGEX_CASE_INSENSITIVE, &where, &status);
  if (U_FAILURE(status)) {
    if (regex != nullptr) uregex_close(regex);
    error = "bad regular expression: " + Described(status) + " at position " +
            std::to_string(where.offset) + " of the pattern";
    return nullptr;
  }
  std::unique_ptr<RegexSearch> search(new RegexSearch(regex));
  if (MatchesEmptyText(regex)) {
    error = "the regular expression matches the empty string; a hit must hold a character";
    return nullptr;
  }
  return search;
}

RegexSearch::~RegexSearch() {
  uregex_close(regex_);
}

bool RegexSearch::FindAll(std::u16string_view text, int64_t time_limit_ms,
                          std::vector<RegexMatch> &matches, std::string &error) {
  if (text.size() > INT32_MAX) {
    error = "a text of 2^31 characters or more cannot be searched";
    return false;
  }
  matches.clear();
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(time_limit_ms);
  UErrorCode status = U_ZERO_ERROR;
  uregex_setMatchCallback(regex_, BeforeDeadline, &deadline, &status);
  uregex_setText(regex_, reinterpret_cast<const UChar *>(text.data()),
                 static_cast<int32_t>(text.size()), &status);
  bool done = false;
  while (U_SUCCESS(status) && !done) {
    if (Clock::now() >= deadline) {
      status = U_REGEX_STOPPED_BY_CALLER;
      break;
    }
    if (!uregex_findNext(regex_, &status) || U_FAILURE(status)) {
      done = true;
      break;
    }
    const int32_t start = uregex_start(regex_, 0, &status);
    const int32_t end = uregex_end(regex_, 0, &status);
    if (U_SUCCESS(status) && end <= start) {
      error = "the regular expression matched the empty string at position " +
              std::to_string(start) + "; a hit must hold a character";
      break;
    }
    if (U_SUCCESS(status))
      matches.push_back({static_cast<size_t>(start), static_cast<size_t>(end - start)});
  }
  if (U_FAILURE(status))
    error =
        status == U_REGEX_STOPPED_BY_CALLER
            ? "the regular expression ran out of time (" + std::to_string(time_limit_ms) + " ms)"
            : "regular expression search failed: " + Described(status);
  // The expression must not keep a pointer to the caller's text.
  UErrorCode reset = U_ZERO_ERROR;
  static const UChar kEmpty[1] = {0};
  uregex_setText(regex_, kEmpty, 0, &reset);
  uregex_setMatchCallback(regex_, nullptr, nullptr, &reset);
  return done && U_SUCCESS(status);
}

}  // namespace platform
