/*
 * Finds search words among the segments of ICU's word break. TextSegments turns a text into
 * ascending boundary positions and the spans of the segments that IsWord accepts. IcuWordSearch is
 * built once over a job's items: it clears each item's left and right bound flags in the items but
 * keeps them per word, and splits any item whose internal form holds a space into its words. The
 * job's engine still finds plain items, and Keep filters those hits against the boundaries.
 * Phrases are found by searching each word with a private engine and chaining hits that are
 * separated only by gap units. SetText must come before any query on the same segments.
 */
#include "runtime1/search/icu_word_search.h"

#include <algorithm>
#include <span>
#include <utility>

#include "platform/char_types.h"
#include "platform/error.h"
#include "runtime1/search/search_parsing.h"
#include "runtime1/search/user_input_wildcard_parsing.h"
#include "runtime1/text/text_section_boundaries.h"

namespace qv7 {

namespace {

// The unit that stands for the space between the words of a phrase in a search word's internal
// form.
constexpr char16_t kPhraseSpace = u' ';

// The word of a phrase that runs over units [from, to) of its internal form: the same flags
// (case) without the bounds, which are checked against the segments instead.
TSearch_word_format_rec PhraseWord(const TSearch_word_format_rec &phrase, size_t from, size_t to) {
  TSearch_word_format_rec word;
  word.typed_in_text = phrase.typed_in_text;
  word.search_text = phrase.search_text.substr(from, to - from);
  // Each copy can be sliced with the same [from, to) only when every copy lines up unit for unit
  // with the internal form. For example, a 7-unit phrase whose four copies are 7 units each gives
  // each word its matching slice of every copy.
  const size_t length = phrase.search_text.size();
  const bool aligned =
      std::all_of(phrase.copies.begin(), phrase.copies.end(),
                  [length](const std::u16string &c) { return c.size() == length; });
  // Unaligned copies are made afresh from the internal form by the engine.
  if (aligned)
    for (size_t k = 0; k < word.copies.size(); ++k)
      word.copies[k] = phrase.copies[k].substr(from, to - from);
  word.flags = phrase.flags;
  // The word's bounds are kept in Sought.left and right and checked later by Bounded. If they were
  // left on here, the engine would demand white space or punctuation around each word.
  word.flags.Exclude(myLeftBounded);
  word.flags.Exclude(myRightBounded);
  word.ambiguous = phrase.ambiguous;
  word.Langnum = phrase.Langnum;
  return word;
}

}  // namespace

// ---- TextSegments ----------------------------------------------------------------------------

TextSegments::TextSegments() {
  // Throwing here means no TextSegments ever exists with a segmenter that cannot split text.
  if (!segmenter_.ok()) throw platform::Error("ICU's word break rules cannot be opened");
}

void TextSegments::SetText(std::u16string_view text) {
  text_ = text;
  boundaries_ = segmenter_.Boundaries(text);
  words_.clear();
  // Each pair of neighbouring boundaries delimits one segment. For example, boundaries 0, 2, 3, 5
  // give [0,2), [2,3) and [3,5), and each enters words_ only when IsWord accepts its text.
  for (size_t k = 1; k < boundaries_.size(); ++k) {
    const size_t start = boundaries_[k - 1], end = boundaries_[k];
    if (platform::WordSegmenter::IsWord(text.substr(start, end - start)))
      words_.push_back({start, end - start});
  }
}

bool TextSegments::IsBoundary(size_t at) const {
  // A binary search, so boundaries_ must be in ascending order.
  return std::binary_search(boundaries_.begin(), boundaries_.end(), at);
}

size_t TextSegments::NextBoundary(size_t at) const {
  // lower_bound returns the position itself when it is a boundary: with boundaries 0, 2, 5, at = 2
  // gives 2 and at = 3 gives 5.
  const auto next = std::lower_bound(boundaries_.begin(), boundaries_.end(), at);
  return next == boundaries_.end() ? text_.size() : *next;
}

int32_t TextSegments::WordsBefore(size_t at) const {
  const auto after = std::partition_point(words_.begin(), words_.end(),
                                          [at](const TFoundSpan &w) { return w.start < at; });
  // partition_point counts the leading words whose start is below at, which needs words_ in text
  // order as SetText builds it; with words starting at 0, 4 and 9, at = 4 gives 1.
  return static_cast<int32_t>(after - words_.begin());
}

// ---- IcuWordSearch ---------------------------------------------------------------------------

IcuWordSearch::IcuWordSearch(TBaseSearchItems &items, IcuSearchSettings settings)
    : settings_(std::move(settings)) {
  for (int32_t i = 0; i < items.Count(); ++i) {
    TSearch_word_format_rec &rec = *items.GetPtr(i);
    // The bounds are read before they are cleared in the items, because these copies are all that
    // Bounded will later have to check.
    const bool left = rec.flags.Contains(myLeftBounded);
    const bool right = rec.flags.Contains(myRightBounded);
    TMySearchFlags flags = rec.flags;
    flags.Exclude(myLeftBounded);
    flags.Exclude(myRightBounded);
    // Writing the cleared flags back is what lets the job's own engine find the item inside longer
    // runs of text.
    items.SetAFlag(i, flags);
    Item item;
    const std::u16string &text = rec.search_text;
    // An item counts as a phrase whenever its internal form holds a phrase space anywhere, even at
    // one end.
    item.phrase = text.find(kPhraseSpace) != std::u16string::npos;
    if (!item.phrase) {
      item.words.push_back({rec, left, right});
      items_.push_back(std::move(item));
      continue;
    }
    // The words between the spaces; runs of spaces and spaces at the ends separate nothing. A
    // "*" at an end of a word leaves that end open: it runs to its segment's end, as at the
    // phrase's ends.
    for (size_t from = 0; from < text.size();) {
      // A missing space maps to the text's size, so the last word runs to the end, and from then
      // moves past the end to stop the loop.
      const size_t space = std::min(text.find(kPhraseSpace, from), text.size());
      size_t start = from, end = space;
      // A word that is a single "*" unit is kept as it is rather than stripped to nothing.
      const bool open_left = end - start > 1 && text[start] == kAnyCharsInWordUnit;
      if (open_left) ++start;
      const bool open_right = end - start > 1 && text[end - 1] == kAnyCharsInWordUnit;
      if (open_right) --end;
      // Empty words, from doubled spaces or spaces at either end, are dropped, so they never
      // become the first word.
      if (end > start) {
        const bool first = item.words.empty();
        item.words.push_back(
            {PhraseWord(rec, start, end), (!first || left) && !open_left, !open_right});
      }
      from = space + 1;
    }
    // Only the last word inherits the phrase's right bound; inner words stay bounded on the right
    // unless a "*" opened them.
    if (!item.words.empty()) item.words.back().right = item.words.back().right && right;
    items_.push_back(std::move(item));
  }
}

bool IcuWordSearch::IsPhrase(int32_t item) const {
  // item is not range checked and must index items_.
  return items_[static_cast<size_t>(item)].phrase;
}

std::optional<TFoundSpan> IcuWordSearch::Bounded(size_t start, size_t exact, bool left, bool right,
                                                 const TextSegments &segments) {
  const size_t end = start + exact;
  if (left && !segments.IsBoundary(start)) return std::nullopt;
  // With boundaries 0, 2, 4 and a 1-unit match at 0, a bounded right end fails because 1 is no
  // boundary, while an open one becomes {0, 2} through NextBoundary.
  if (right) {
    if (!segments.IsBoundary(end)) return std::nullopt;
    return TFoundSpan{start, exact};
  }
  return TFoundSpan{start, segments.NextBoundary(end) - start};
}

bool IcuWordSearch::Keep(TSearchFound_Rec &hit, const TextSegments &segments) const {
  const Item &item = items_[static_cast<size_t>(hit.search_number)];
  // A phrase's hit is kept as reported, since its bounds were checked word by word when its span
  // was built.
  if (item.phrase) return true;
  if (item.words.empty()) return false;
  const Sought &sought = item.words.front();
  // Negative positions or lengths are clamped to 0 before the unsigned arithmetic in Bounded.
  const auto span = Bounded(static_cast<size_t>(std::max(hit.hit_pos_in_characters, 0)),
                            static_cast<size_t>(std::max(hit.exact_hit_len, 0)), sought.left,
                            sought.right, segments);
  if (!span) return false;
  // Only hit_characters changes; exact_hit_len keeps the length the engine matched.
  hit.hit_characters = static_cast<int32_t>(span->length);
  return true;
}

std::vector<TFoundSpan> IcuWordSearch::WordHits(const Sought &sought,
                                                const TextSegments &segments) const {
  std::vector<TFoundSpan> hits;
  const std::u16string_view text = segments.text();
  // An additional engine keeps its own heading state and writes nothing to the log, so these
  // searches leave the job engine's heading state alone.
  TAdditionalSearchAndDoEngine engine(true, true, settings_.lcid);
  const auto found = [&](TSearchAndDoEngine &, TSearchFound_Rec &hit) {
    const auto span = Bounded(static_cast<size_t>(std::max(hit.hit_pos_in_characters, 0)),
                              static_cast<size_t>(std::max(hit.exact_hit_len, 0)), sought.left,
                              sought.right, segments);
    // Matches that Bounded rejects, and zero-length ones, are dropped. Returning true marks every
    // hit as accepted for the word's n_to_find limit.
    if (span && span->length > 0) hits.push_back(*span);
    return true;
  };
  // The file size passed is the text's size in UTF-16 bytes and the byte position is 0, so
  // percentages are relative to this text. PrepareFirst fails when the text has more than
  // kMostSearchedUnits units.
  if (!engine.PrepareFirst(text, static_cast<int64_t>(2 * text.size()), 0, found, {}))
    throw platform::Error("a text of 2^31 characters or more cannot be searched");
  engine.SetSkipPunctuation(settings_.skip_punctuation);
  // Allowables are applied only after PrepareFirst, because HandleAllowables returns at once when
  // there is no buffer and type array to mark.
  if (!settings_.allowed.empty()) engine.HandleAllowables(settings_.allowed, false, false);
  engine.SearchAndDo(sought.word);
  return hits;
}

bool IcuWordSearch::IsGap(char16_t unit) const {
  uint16_t type = 0;
  platform::GetStringTypeW(platform::CT_CTYPE1, std::u16string_view(&unit, 1),
                           std::span<uint16_t>(&type, 1));
  // The type of the single unit decides: without skip_punctuation only the bits of kWhiteMask
  // count, and with it the bits of kSeparatorMask.
  return (type & (settings_.skip_punctuation ? kSeparatorMask : kWhiteMask)) != 0;
}

std::vector<TFoundSpan> IcuWordSearch::PhraseSpans(int32_t item,
                                                   const TextSegments &segments) const {
  const std::vector<Sought> &words = items_[static_cast<size_t>(item)].words;
  if (words.empty()) return {};
  std::vector<std::vector<TFoundSpan>> found;
  for (const Sought &sought : words) {
    found.push_back(WordHits(sought, segments));
    // If any one word has no hit, there can be no phrase hit, so the later words are not searched.
    if (found.back().empty()) return {};
  }
  const std::u16string_view text = segments.text();
  // The word that a hit of the next word must follow: the next start after the gap.
  const auto next_start = [&](size_t end) {
    size_t next = end;
    while (next < text.size() && IsGap(text[next])) ++next;
    return next;
  };
  const auto hit_at = [](const std::vector<TFoundSpan> &hits, size_t start) -> const TFoundSpan * {
    // Hits are ascending by start, as the engine reports them, so a binary search finds the one
    // hit that starts exactly there, or none.
    const auto at = std::lower_bound(hits.begin(), hits.end(), start,
                                     [](const TFoundSpan &h, size_t s) { return h.start < s; });
    return at != hits.end() && at->start == start ? &*at : nullptr;
  };
  std::vector<TFoundSpan> spans;
  // Each hit of the first word seeds at most one span. In "中国 人民", the hit [0,2) skips the space
  // to 3, finds [3,5) and gives {0, 5}; in "中国人民" the chain [0,2), [2,4) gives {0, 4}.
  for (const TFoundSpan &first : found.front()) {
    size_t end = first.start + first.length;
    bool whole = true;
    for (size_t k = 1; k < found.size() && whole; ++k) {
      // A hit of a later word that starts anywhere else, even inside the gap, breaks the chain.
      const TFoundSpan *next = hit_at(found[k], next_start(end));
      whole = next != nullptr;
      if (whole) end = next->start + next->length;
    }
    if (whole) spans.push_back({first.start, end - first.start});
  }
  return spans;
}

std::vector<TFoundSpan> IcuWordSearch::Hits(int32_t item, const TextSegments &segments) const {
  // A phrase cannot be found by one engine search, so it goes through PhraseSpans; a plain item is
  // searched through WordHits with its single Sought.
  if (IsPhrase(item)) return PhraseSpans(item, segments);
  const std::vector<Sought> &words = items_[static_cast<size_t>(item)].words;
  return words.empty() ? std::vector<TFoundSpan>{} : WordHits(words.front(), segments);
}

}  // namespace qv7
