/*
 * Helpers that find, build and strip angle-bracket markup in UTF-16 text: tag values, closing and
 * numbered tag forms, open tags with no closing form, stretches between marks, words split at a
 * tag, and bracketing. Searches run on 0-based indices from std::u16string_view::find. Positions
 * handed to callers are 1-based (index + 1). The two FindAndStudyStringInText overloads share
 * WalkStretches, and OpenWithoutCloseTagInText and the context overload of
 * FindAndStudyStringInText both take their preceding text from PrecedingContext.
 */
#include "runtime1/text/string_markup.h"

#include <algorithm>
#include <array>

#include "platform/unicode_properties.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"

namespace {

constexpr size_t npos = std::u16string_view::npos;

char16_t AsciiUpper(char16_t c) {
  // Only the 26 ASCII lower-case letters are shifted, by 32 to their upper-case forms; every other
  // unit is returned as is.
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
}

// 0-based index of `what` in text at or after from, ASCII letters compared without case.
size_t FindAsciiNoCase(std::u16string_view text, std::u16string_view what, size_t from) {
  // A from at or past the end never enters the loop and also yields npos.
  if (what.empty() || text.size() < what.size()) return npos;
  for (size_t i = from; i + what.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < what.size() && AsciiUpper(text[i + k]) == AsciiUpper(what[k])) ++k;
    if (k == what.size()) return i;
  }
  return npos;
}

bool IsUpperName(std::u16string_view tag) {
  // The whole tag, "<" and ">" included, is tested; brackets and spaces are not lower case, so "<B
  // X>" passes and "<b>" does not.
  return std::none_of(tag.begin(), tag.end(), [](char16_t c) { return platform::IsLowerCase(c); });
}

// Walks stretches [start_mark ... end_mark]: hands the 0-based start and the stretch to visit
// until it returns false; the count handed over.
template <typename Visit>
int32_t WalkStretches(std::u16string_view text, std::u16string_view start_mark,
                      std::u16string_view end_mark, Visit &&visit) {
  // An empty mark would match at every index, so nothing is walked.
  if (start_mark.empty() || end_mark.empty()) return 0;
  int32_t count = 0;
  size_t from = 0;
  while (true) {
    const size_t start = text.find(start_mark, from);
    if (start == npos) return count;
    // The end mark is looked for only after the start mark, so a mark used as both start and end
    // never matches itself.
    const size_t end = text.find(end_mark, start + start_mark.size());
    if (end == npos) return count;
    const size_t stop = end + end_mark.size();
    // The stretch on which visit returns false is still counted.
    ++count;
    // The hook runs once per stretch, before visit sees it.
    platform::CallYieldHook();
    if (!visit(start, text.substr(start, stop - start), count)) return count;
    // Searching resumes after the end mark, so stretches never overlap. For "[a][b]" with "[" and
    // "]", visit gets 0 "[a]" 1, then 3 "[b]" 2.
    from = stop;
  }
}

}  // namespace

std::u16string SimpleTagValue(std::u16string_view tag, std::u16string_view text, bool &found) {
  const std::u16string open = u"<" + std::u16string(tag) + u">";
  const std::u16string close = u"</" + std::u16string(tag) + u">";
  const size_t at = text.find(open);
  // The close is looked for from the start of the text, not after the open. For "</b><b>x</b>" the
  // first "</b>" lies before "<b>", so found is false rather than "x".
  const size_t end = text.find(close);
  found = at != npos && end != npos && at + open.size() <= end;
  if (!found) return {};
  return std::u16string(text.substr(at + open.size(), end - at - open.size()));
}

std::u16string TrimmedSimpleTagValue(std::u16string_view tag, std::u16string_view text,
                                     bool &found) {
  return std::u16string(platform::Trim(SimpleTagValue(tag, text, found)));
}

std::u16string ExtractMarkupDataFromText(std::u16string_view text, std::u16string_view start_mark,
                                         std::u16string_view end_mark) {
  const size_t at = text.find(start_mark);
  if (start_mark.empty() || at == npos) return {};
  const size_t from = at + start_mark.size();
  const size_t end = text.find(end_mark, from);
  // The end-mark test comes after the search because find with an empty mark matches at from; the
  // result is empty either way.
  if (end_mark.empty() || end == npos) return {};
  return std::u16string(text.substr(from, end - from));
}

bool IsAnOffTag(std::u16string_view tag) {
  return tag.starts_with(u"</");
}

std::u16string SameTagButSwitchedOff(std::u16string_view tag) {
  if (tag.starts_with(u'<')) return u"</" + std::u16string(tag.substr(1));
  return u"/" + std::u16string(tag);
}

std::u16string TagOnNumbered(std::u16string_view tag, int32_t n) {
  if (!tag.ends_with(u'>')) return std::u16string(tag);
  // std::to_string gives only ASCII digits and "-", so widening each byte to a UTF-16 unit keeps
  // the number readable.
  const std::string number = std::to_string(n);
  return std::u16string(tag.substr(0, tag.size() - 1)) + u" \"" +
         std::u16string(number.begin(), number.end()) + u"\">";
}

std::u16string OpenWithoutCloseTagInText(std::u16string_view /*first*/,
                                         std::u16string_view /*second*/, std::u16string_view text,
                                         bool skip_percent, bool upper_only, int32_t context_len,
                                         const TAcceptTagFunc &accept) {
  size_t from = 0;
  while (true) {
    const size_t open = text.find(u'<', from);
    if (open == npos) return {};
    const size_t close = text.find(u'>', open);
    if (close == npos) return {};
    // The next search starts after this tag's ">", so each "<" ... ">" is judged once; a "<"
    // inside an earlier tag is not taken as a new one.
    from = close + 1;
    const std::u16string_view tag = text.substr(open, close + 1 - open);
    if (IsAnOffTag(tag)) continue;
    if (upper_only && !IsUpperName(tag)) continue;
    if (skip_percent && tag.find(u'%') != npos) continue;
    // The closing form is looked for anywhere in the text, before the tag as well. Attributes are
    // kept in it, so "<a x>" looks for "</a x>".
    if (text.find(SameTagButSwitchedOff(tag)) != npos) continue;
    // 1-based position of the "<", which is also what PrecedingContext takes.
    const int32_t position = static_cast<int32_t>(open + 1);
    if (accept &&
        !accept({position, std::u16string(tag), PrecedingContext(text, context_len, position)}))
      continue;
    return std::u16string(tag);
  }
}

std::u16string PrecedingContext(std::u16string_view text, int32_t len, int32_t at) {
  if (len <= 0 || at <= 1) return {};
  // at is 1-based, so at - 1 is the 0-based index of the unit at position at, and the context ends
  // just before it. For "abcdef", len 2 and at 4, end is 3, start is 1, giving "bc".
  const size_t end = std::min(static_cast<size_t>(at) - 1, text.size());
  const size_t start = end > static_cast<size_t>(len) ? end - static_cast<size_t>(len) : 0;
  return std::u16string(text.substr(start, end - start));
}

int32_t NumberOfTagsWithinChunk(std::u16string_view text) {
  return NumberOfTagsWithinChunk(text, INT32_MAX);
}

int32_t NumberOfTagsWithinChunk(std::u16string_view text, int32_t limit) {
  int32_t count = 0;
  size_t from = 0;
  // Counting stops once count passes limit, so the result can be limit + 1: limit 2 over five tags
  // gives 3. The INT32_MAX test keeps the count from overflowing.
  while (count <= limit && count < INT32_MAX) {
    const size_t open = text.find(u'<', from);
    if (open == npos) break;
    // Unlike OpenWithoutCloseTagInText, the ">" is looked for from after the "<"; the result is
    // the same because the unit at open is "<".
    const size_t close = text.find(u'>', open + 1);
    if (close == npos) break;
    ++count;
    from = close + 1;
  }
  return count;
}

int32_t FindAndStudyStringInText(std::u16string_view text, std::u16string_view start_mark,
                                 std::u16string_view end_mark, const TStudyStretchFunc &study) {
  return WalkStretches(text, start_mark, end_mark,
                       [&](size_t, std::u16string_view stretch, int32_t number) {
                         // With no study given, every stretch is counted.
                         return !study || study({std::u16string(stretch), number});
                       });
}

int32_t FindAndStudyStringInText(std::u16string_view text, std::u16string_view start_mark,
                                 std::u16string_view end_mark, int32_t context_len,
                                 const TStudyStretchInContextFunc &study) {
  return WalkStretches(
      text, start_mark, end_mark, [&](size_t start, std::u16string_view stretch, int32_t) {
        const int32_t position = static_cast<int32_t>(start + 1);
        // The 1-based position over the length in units: the first unit of a 200-unit text gives
        // 0.5.
        const double percent = 100.0 * position / static_cast<double>(text.size());
        return !study ||
               study(stretch, position, percent, PrecedingContext(text, context_len, position));
      });
}

TPalavra PalavraFromString(std::u16string_view word) {
  TPalavra palavra;
  const size_t open = word.find(u'<');
  // Only the first "<" and the first ">" after it are used; later tags stay in the raiz.
  const size_t close = open == npos ? npos : word.find(u'>', open);
  if (close == npos) {
    palavra.raiz = word;
    return palavra;
  }
  const std::u16string tag(word.substr(open, close + 1 - open));
  const std::u16string before(word.substr(0, open));
  const std::u16string after(word.substr(close + 1));
  // A tag at the start is taken as the prefixo before the end is looked at, so a word that is only
  // a tag, "<x>", has an empty raiz. "re<x>fazer" gives raiz "refazer" with infixo "<x>".
  if (open == 0) {
    palavra.prefixo = tag;
    palavra.raiz = after;
  } else if (after.empty()) {
    palavra.raiz = before;
    palavra.sufixo = tag;
  } else {
    palavra.raiz = before + after;
    palavra.infixo = tag;
  }
  return palavra;
}

bool HasAffixes(std::u16string_view word) {
  const size_t open = word.find(u'<');
  return open != npos && word.find(u'>', open + 1) != npos;
}

std::u16string Bracketed(std::u16string_view text) {
  std::u16string out(text);
  // "" gives "()", "a)" gives "(a)", and "(a)" is returned unchanged.
  if (!out.starts_with(u'(')) out.insert(0, 1, u'(');
  if (out.size() < 2 || !out.ends_with(u')')) out.push_back(u')');
  return out;
}

std::u16string Angle_Bracketed(std::u16string_view text) {
  std::u16string out(text);
  if (!out.starts_with(u'<')) out.insert(0, 1, u'<');
  if (out.size() < 2 || !out.ends_with(u'>')) out.push_back(u'>');
  return out;
}

bool IsAngleBracketed(std::u16string_view text) {
  return text.starts_with(u'<') && text.ends_with(u'>');
}

std::u16string UNAngle_Bracketed(std::u16string_view text) {
  // Each end is stripped on its own, so "<a" gives "a" and "<" gives "".
  if (text.starts_with(u'<')) text.remove_prefix(1);
  if (text.ends_with(u'>')) text.remove_suffix(1);
  return std::u16string(text);
}

std::u16string ParaDivHeadingEndToCRLF(std::u16string_view text) {
  static constexpr std::array<std::u16string_view, 3> kEnds = {u"</p>", u"</div>", u"</head>"};
  std::u16string out;
  out.reserve(text.size());
  // The next place of each mark, found again only once the copying has passed it.
  std::array<size_t, 3> next = {};
  for (size_t k = 0; k < kEnds.size(); ++k) next[k] = FindAsciiNoCase(text, kEnds[k], 0);
  size_t from = 0;
  while (from < text.size()) {
    size_t best = npos;
    size_t best_len = 0;
    for (size_t k = 0; k < kEnds.size(); ++k) {
      // A cached place is searched again only when copying has passed it. A mark with no further
      // match stays npos and is never searched again.
      if (next[k] != npos && next[k] < from) next[k] = FindAsciiNoCase(text, kEnds[k], from);
      if (next[k] < best) {
        best = next[k];
        best_len = kEnds[k].size();
      }
    }
    if (best == npos) break;
    // Everything before the nearest mark is copied, then CR LF stands in for the mark.
    // "a</P>b</div>" becomes "a" CR LF "b" CR LF.
    out.append(text.substr(from, best - from)).append(u"\r\n");
    from = best + best_len;
  }
  out.append(text.substr(std::min(from, text.size())));
  return out;
}
