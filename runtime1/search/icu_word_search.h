// Search words found as whole words of ICU's word break (platform/word_segmenter.h), for texts
// written without spaces between words: what the concordance and collocate jobs do with ICU's
// words (qv7 concord and qv7 collocates with --words icu).
// The search engine finds words at white space and punctuation, so in Chinese or Thai it sees a
// whole clause as one word; here its bounded ends are lifted and a hit is kept only when those
// ends lie on boundaries of ICU's segments. A phrase (a search word with spaces) is matched as a
// run of segmented words: each of its words is searched alone and the hits are chained, so that
// "中国 人民" finds 中国人民 written without a space as well as "中国 人民" written with one.
//
// Usage: make one TextSegments per job and an IcuWordSearch over the job's search words; for each
// text, SetText on the segments, then let the engine search the plain words (Keep on each hit)
// and PhraseSpans give the phrases' hits, or Hits give every hit of an item at once.
//
// Rules: positions are 0-based UTF-16 units of the text the segments were given; spans are
// [start, start + length). The text must outlive the segments' use of it. One thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/word_segmenter.h"
#include "runtime1/search/search_engines.h"
#include "runtime1/search/search_word_items.h"

namespace qv7 {

// The segments of one text by ICU's word break: their boundaries and the words among them (the
// segments that hold a letter or a number).
class TextSegments {
 public:
  // Raises platform::Error when ICU's word break rules cannot be opened.
  TextSegments();

  // Segments the text; the segments keep a view of it until the next SetText.
  void SetText(std::u16string_view text);
  std::u16string_view text() const { return text_; }

  // Whether a segment starts or ends at the position (0 and the text's size included).
  bool IsBoundary(size_t at) const;
  // The first boundary at or after the position; the text's size past the last one.
  size_t NextBoundary(size_t at) const;

  // The words of the text in text order, as [start, start + length) spans.
  const std::vector<TFoundSpan> &Words() const { return words_; }
  // The number of words that start before the position: the 0-based number of the word that
  // holds it, or of the next word when it lies between words.
  int32_t WordsBefore(size_t at) const;

 private:
  platform::WordSegmenter segmenter_;
  std::u16string_view text_;
  std::vector<size_t> boundaries_;
  std::vector<TFoundSpan> words_;
};

// How the engine is set up for the searches IcuWordSearch makes itself.
struct IcuSearchSettings {
  uint32_t lcid = 0x0409;
  bool skip_punctuation = false;  // punctuation between a phrase's words is passed over too
  std::u16string allowed;         // characters allowed inside words (the engine's allowables)
};

// The search words of a job as they are found among ICU's words.
class IcuWordSearch {
 public:
  // Lifts the bounded ends of every item (the engine would otherwise find a word only between
  // spaces), remembering them, and splits each phrase into its words. The items must stay the
  // ones given: their numbers are the hits' search numbers.
  IcuWordSearch(TBaseSearchItems &items, IcuSearchSettings settings);

  // Whether the item is a phrase: the engine cannot find it among ICU's words, PhraseSpans does.
  bool IsPhrase(int32_t item) const;

  // For a hit the engine found of an item that is no phrase: whether its bounded ends lie on
  // segment boundaries. A hit whose item is unbounded at its right end is extended to the end
  // of its segment (hit_characters), as a word with a trailing "*" runs to the end of its word.
  // A phrase's hit (reported from PhraseSpans) is kept as it is.
  bool Keep(TSearchFound_Rec &hit, const TextSegments &segments) const;

  // The hits of a phrase item in the segments' text, by ascending start: runs of the phrase's
  // words, each found as Keep finds a word: both ends of each word on segment boundaries unless
  // left open by the phrase's bounds or by a "*" at that end of the word. Between two of them
  // lies nothing (words written side by side) or white space only (with skip_punctuation,
  // white space and punctuation). At most one hit per start.
  std::vector<TFoundSpan> PhraseSpans(int32_t item, const TextSegments &segments) const;

  // Every hit of an item, phrase or not, by ascending start, found with an engine of its own.
  std::vector<TFoundSpan> Hits(int32_t item, const TextSegments &segments) const;

 private:
  // One word to find: a search word, or one word of a phrase, with its bounded ends.
  struct Sought {
    TSearch_word_format_rec word;
    bool left = true, right = true;
  };
  struct Item {
    bool phrase = false;
    std::vector<Sought> words;  // one for a plain item; the words of a phrase in order
  };

  // The span of a match of `exact` units at `start` when its bounded ends lie on segment
  // boundaries (a right end left unbounded runs to the end of its segment); nothing otherwise.
  static std::optional<TFoundSpan> Bounded(size_t start, size_t exact, bool left, bool right,
                                           const TextSegments &segments);
  // The kept hits of one word, by ascending start, from an engine of its own.
  std::vector<TFoundSpan> WordHits(const Sought &sought, const TextSegments &segments) const;
  // Whether the unit may lie between two words of a phrase.
  bool IsGap(char16_t unit) const;

  IcuSearchSettings settings_;
  std::vector<Item> items_;
};

}  // namespace qv7
