/*
 * Splits mask texts into wildcard patterns and tests names against them, ignoring letter case by
 * upper-casing both sides in one fixed locale. BuildAMask cuts a text into masks. TPreparedMask
 * cuts one mask again at ";" and upper-cases its patterns once, so MatchesOnePattern can compare
 * units exactly. MatchesMask and WhereInAMask build a prepared mask on every call. TMaskList sorts
 * its plain names for binary search and keeps every other mask as a prepared mask.
 */
#include "runtime1/search/WideMasks.h"

#include <algorithm>
#include <span>

#include "platform/case_mapping.h"
#include "platform/utf16_text.h"

namespace {

// Names are compared in upper case of a locale without special casing rules, as the
// platform's path-pattern test does.
constexpr uint32_t kMaskCaseLocale = 0x0409;

std::u16string UpperCased(std::u16string_view text) {
  std::u16string upper(text);
  platform::UpperCaseInPlace(std::span<char16_t>(upper.data(), upper.size()), kMaskCaseLocale);
  return upper;
}

// Units of the character starting at i (2 for a surrogate pair).
size_t CharWidth(std::u16string_view text, size_t i) {
  return platform::CodePointAt(text, i).units;
}

// Matches one pattern against the whole name. Greedy with one backtrack point for the last
// "*" seen, so the cost stays at most the product of the two lengths.
bool MatchesOnePattern(std::u16string_view name, std::u16string_view pattern) {
  // Example: name "AB.TXT", pattern "*.TXT". The star is recorded, "A" and "B" fail against "."
  // and are each absorbed by backtracking, then ".TXT" matches unit by unit and p ends at the
  // pattern's size.
  size_t n = 0, p = 0;
  size_t star = std::u16string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && pattern[p] == u'?') {
      ++p;
      // "?" takes a whole surrogate pair, while a literal unit is compared one unit at a time.
      n += CharWidth(name, n);
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
    } else if (star != std::u16string_view::npos) {
      p = star + 1;
      // On a mismatch, the last star absorbs one more whole character of the name, and matching
      // restarts just after that star.
      resume += CharWidth(name, resume);
      n = resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

}  // namespace

void BuildAMask(std::vector<std::u16string> &masks, std::u16string_view text) {
  masks.clear();
  const std::u16string_view trimmed = platform::Trim(text);
  if (trimmed.empty()) return;
  std::u16string piece;
  for (size_t i = 0; i < trimmed.size(); ++i) {
    // A lone CR is kept in the piece; only CR LF separates.
    const bool line_break =
        trimmed[i] == u'\r' && i + 1 < trimmed.size() && trimmed[i + 1] == u'\n';
    if (trimmed[i] != u';' && !line_break) {
      piece.push_back(trimmed[i]);
      continue;
    }
    // Empty pieces are kept, so "a;;b" gives "a", "", "b", and a trailing ";" gives a final empty
    // mask.
    masks.push_back(std::move(piece));
    piece.clear();
    if (line_break) ++i;
  }
  masks.push_back(std::move(piece));
}

TPreparedMask::TPreparedMask(std::u16string_view mask) {
  const std::u16string patterns = UpperCased(mask);
  size_t start = 0;
  // The "<=" gives an empty mask, or the empty rest after a final ";", one pass; the empty pattern
  // found there is dropped.
  while (start <= patterns.size()) {
    while (start < patterns.size() && patterns[start] == u' ') ++start;
    size_t end = patterns.find(u';', start);
    if (end == std::u16string::npos) end = patterns.size();
    const std::u16string_view pattern = std::u16string_view(patterns).substr(start, end - start);
    if (pattern == u"*.*" ||
        (!pattern.empty() && pattern.find_first_not_of(u'*') == std::u16string_view::npos)) {
      fMatchesAll = true;
    } else if (!pattern.empty()) {
      fPatterns.emplace_back(pattern);
    }
    if (end == patterns.size()) break;
    start = end + 1;
  }
}

bool TPreparedMask::Matches(std::u16string_view text) const {
  // An empty name never matches, not even "*".
  if (text.empty()) return false;
  if (fMatchesAll) return true;
  if (fPatterns.empty()) return false;
  char16_t short_name[kShortName];
  std::u16string long_name;
  std::span<char16_t> name;
  // A name of up to kShortName units is upper-cased in the stack buffer; a longer one is copied to
  // the heap.
  if (text.size() <= kShortName) {
    std::copy(text.begin(), text.end(), short_name);
    name = std::span<char16_t>(short_name, text.size());
  } else {
    long_name.assign(text);
    name = std::span<char16_t>(long_name.data(), long_name.size());
  }
  platform::UpperCaseInPlace(name, kMaskCaseLocale);
  const std::u16string_view upper(name.data(), name.size());
  for (const std::u16string &pattern : fPatterns) {
    if (MatchesOnePattern(upper, pattern)) return true;
  }
  return false;
}

bool MatchesMask(std::u16string_view text, std::u16string_view mask) {
  // Cuts and upper-cases the mask again on every call.
  return !text.empty() && TPreparedMask(mask).Matches(text);
}

int32_t WhereInAMask(std::u16string_view text, const std::vector<std::u16string> &masks) {
  for (size_t i = 0; i < masks.size(); ++i) {
    // Empty masks are skipped, so the index returned is still the mask's position in the array.
    if (!masks[i].empty() && MatchesMask(text, masks[i])) return static_cast<int32_t>(i);
  }
  return -1;
}

namespace {

bool IsPlainName(std::u16string_view mask) {
  // A mask with a leading space goes to the patterns, because TPreparedMask drops leading spaces
  // and an exact comparison would not.
  return !mask.empty() && mask.front() != u' ' &&
         mask.find_first_of(u"*?;\r") == std::u16string_view::npos;
}

}  // namespace

TMaskList::TMaskList(const std::vector<std::u16string> &masks) {
  for (const std::u16string &mask : masks) {
    if (IsPlainName(mask))
      fNames.push_back(UpperCased(mask));
    else if (!mask.empty())
      fPatterns.emplace_back(mask);
  }
  // Both binary_search and lower_bound depend on this order.
  std::sort(fNames.begin(), fNames.end());
}

bool TMaskList::Matches(std::u16string_view text) const {
  if (text.empty()) return false;
  if (!fNames.empty() && std::binary_search(fNames.begin(), fNames.end(), UpperCased(text)))
    return true;
  return std::any_of(fPatterns.begin(), fPatterns.end(),
                     [&](const TPreparedMask &mask) { return mask.Matches(text); });
}

bool TMaskList::SomeNameBeginsWith(std::u16string_view prefix) const {
  const std::u16string upper = UpperCased(prefix);
  // Names with the prefix sort together from the first name not below it. Example: names {"ABC",
  // "ABD", "B"} and prefix "ab" give "ABC", which begins with "AB".
  const auto at = std::lower_bound(fNames.begin(), fNames.end(), upper);
  return at != fNames.end() && at->starts_with(upper);
}
