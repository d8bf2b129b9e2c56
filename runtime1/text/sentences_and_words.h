// Whole texts cut into sentences and words, markup taken out, and the plain text of a
// word-processor (.docx) document: the routines of this kind that need no list. The word and
// n-gram lists built on them are in runtime1/strings/word_lists.h.
//
// Positions are 1-based UTF-16 unit positions unless said otherwise. A letter or digit is a
// character of general category Ll, Lm, Lo, Lt, Lu or Nd, taken as a whole character: a
// surrogate pair is one letter, and both of its units answer for it. A combining mark (Mn, Mc,
// Me) that follows a letter or digit continues the word, so words of Indic scripts and
// decomposed accented letters are not cut at their marks. No routine reads outside its text,
// whatever the positions or the markup it is given.
//
// The character-type query of the automatic splitter is GetStringTypeExNT2000
// (runtime1/text/text_section_boundaries.h).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/char_categories.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// --- Words ---

namespace word_rules {

using platform::CategoryBit;
using platform::CharCategory;

constexpr uint32_t kLetterOrDigit = CategoryBit(CharCategory::Ll) | CategoryBit(CharCategory::Lm) |
                                    CategoryBit(CharCategory::Lo) | CategoryBit(CharCategory::Lt) |
                                    CategoryBit(CharCategory::Lu) | CategoryBit(CharCategory::Nd);
constexpr uint32_t kMark =
    CategoryBit(CharCategory::Mn) | CategoryBit(CharCategory::Mc) | CategoryBit(CharCategory::Me);

// What a unit is to the word splitter: a word character, a mark that continues a word, a
// high surrogate whose pair decides, or anything else.
enum UnitClass : uint8_t { kOther = 0, kWord = 1, kContinuing = 2, kLead = 3 };

// The class of every BMP unit, built once from the category table.
const uint8_t *UnitClassTable();

// The class of the character at text[i], a surrogate pair judged as one character; `units`
// receives its length in units.
inline UnitClass ClassAt(std::u16string_view text, size_t i, const uint8_t *table, size_t &units) {
  const uint8_t c = table[text[i]];
  if (c != kLead) [[likely]] {
    units = 1;
    return static_cast<UnitClass>(c);
  }
  const platform::CategoryAndUnits cu = platform::CategoryAt(text, i);
  units = cu.units;
  if (platform::InCategories(cu.category, kLetterOrDigit)) return kWord;
  if (platform::InCategories(cu.category, kMark)) return kContinuing;
  return kOther;
}

// The word characters among sixteen units that are all ASCII, one bit each (bit k for unit
// k); -1 when any of them is not ASCII. ASCII's word characters are its letters and digits.
inline int32_t AsciiWordBits(const char16_t *units) {
#if defined(__SSE2__)
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + 8));
  // Both halves are ASCII when their or is.
  const __m128i over = _mm_and_si128(_mm_or_si128(low, high), _mm_set1_epi16(-0x80));
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(over, _mm_setzero_si128())) != 0xFFFF) return -1;
  const __m128i bytes = _mm_packus_epi16(low, high);
  const __m128i lower = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
  const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('0' - 1)),
                                      _mm_cmplt_epi8(bytes, _mm_set1_epi8('9' + 1)));
  const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)),
                                       _mm_cmplt_epi8(lower, _mm_set1_epi8('z' + 1)));
  return _mm_movemask_epi8(_mm_or_si128(digit, letter));
#else
  int32_t bits = 0;
  for (int k = 0; k < 16; ++k) {
    const char16_t c = units[k];
    if (c >= 0x80) return -1;
    const char16_t lower = c | 0x20;
    if ((c >= '0' && c <= '9') || (lower >= 'a' && lower <= 'z')) bits |= 1 << k;
  }
  return bits;
#endif
}

}  // namespace word_rules

// Calls found(start, length) (0-based units) for every word of the text in order: a maximal
// run of letters and digits, with the marks that follow any of its characters. Runs of ASCII
// are looked at sixteen units at a time.
template <typename Found>
void ForEachWord(std::u16string_view text, Found &&found) {
  const uint8_t *table = word_rules::UnitClassTable();
  const size_t n = text.size();
  size_t i = 0, start = 0;
  bool in_word = false;
  while (i < n) {
    if (n - i >= 16) {
      if (const int32_t bits = word_rules::AsciiWordBits(text.data() + i); bits >= 0) {
        // Where the sixteen change between word and not word: a word open before them ends at
        // the first change, then the changes pair up as a word's start and end, and a start
        // left over opens a word that goes on.
        const auto word = static_cast<uint32_t>(bits);
        uint32_t changes = (word ^ ((word << 1) | (in_word ? 1u : 0u))) & 0xFFFFu;
        if (in_word && changes != 0) {
          found(start, i + static_cast<size_t>(std::countr_zero(changes)) - start);
          changes &= changes - 1;
        }
        while (changes != 0) {
          const auto first = static_cast<size_t>(std::countr_zero(changes));
          changes &= changes - 1;
          if (changes == 0) {
            start = i + first;
            break;
          }
          found(i + first, static_cast<size_t>(std::countr_zero(changes)) - first);
          changes &= changes - 1;
        }
        in_word = (word & 0x8000u) != 0;
        i += 16;
        continue;
      }
    }
    size_t units = 1;
    const word_rules::UnitClass c = word_rules::ClassAt(text, i, table, units);
    if (in_word && c == word_rules::kOther) {
      found(start, i - start);
      in_word = false;
    } else if (!in_word && c == word_rules::kWord) {
      start = i;
      in_word = true;
    }
    i += units;
  }
  if (in_word) found(start, n - start);
}

// ForEachWord, where a character of `allowed` standing between a word's character and a
// letter or digit belongs to the word ("don't" with "'" allowed, "well-known" with "-"), as
// the search engine's allowed inside-word characters do. An empty `allowed` is ForEachWord.
template <typename Found>
void ForEachWordAllowing(std::u16string_view text, std::u16string_view allowed, Found &&found) {
  if (allowed.empty()) return ForEachWord(text, found);
  const uint8_t *table = word_rules::UnitClassTable();
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    size_t units = 1;
    while (i < n && word_rules::ClassAt(text, i, table, units) != word_rules::kWord) i += units;
    if (i >= n) return;
    const size_t start = i;
    i += units;
    while (i < n) {
      word_rules::UnitClass c = word_rules::ClassAt(text, i, table, units);
      if (c == word_rules::kOther && i + 1 < n && allowed.find(text[i]) != allowed.npos) {
        size_t next_units = 1;
        if (word_rules::ClassAt(text, i + 1, table, next_units) == word_rules::kWord) {
          i += 1 + next_units;
          continue;
        }
      }
      if (c == word_rules::kOther) break;
      i += units;
    }
    found(start, i - start);
  }
}

// True when the character at 1-based position p is a letter or digit (false outside the text;
// the second unit of a surrogate pair answers for the pair).
bool IsLetterOrDigitAt(std::u16string_view text, int64_t p);

// The number of words of the text (see ForEachWord).
int32_t BasicWordCount(std::u16string_view text);

// --- Sentences ---

// The sentences of a paragraph, each trimmed, empty ones left out. With a separator, the
// pieces between its occurrences. With an empty separator, cut where sentence punctuation is
// followed by a word that does not begin in lower case, judged by the character types of the
// locale (tags of at most max_tag_len units, "<" included, count as punctuation). Empty for an
// empty text, or when the character types cannot be had.
std::vector<std::u16string> SentencesFromParagraph(std::u16string_view text,
                                                   std::u16string_view separator, uint32_t locale,
                                                   int32_t max_tag_len);

// The sentences of a paragraph by general categories: a sentence starts at its first
// character of category Lo, Lt, Lu, Nd, Nl or No and ends at a potential sentence terminator
// not followed by a digit, once it holds at least min_len letters, marks and numbers; it is
// kept, trimmed, when longer than min_len units. With include_unterminated the rest of the
// text after the last sentence is kept by the same rule (from its first start, or from just
// after that sentence when nothing started since).
std::vector<std::u16string> SentencesExtractedFromParagraph(bool include_unterminated,
                                                            int32_t min_len,
                                                            std::u16string_view text);

// The position of the end of the sentence that runs on from `from`: the first potential
// terminator after a letter or digit that is not followed by one, or the last position once a
// letter or digit was seen. -1 when there is none or `from` is beyond the text.
int32_t EndOfSentence(int32_t from, std::u16string_view text);

// The first position at or after `from` (at least 1) holding a letter or digit; the length
// when none is found.
int32_t FirstLetterOrDigitPosAfterSentenceEnd(std::u16string_view text, int32_t from);

// False only when the character at `at` is lower case (Ll) and `at` is below the length.
bool FirstCharAfterSentenceEndUpperCase(std::u16string_view text, int32_t at);

// The first letter or digit at or after `from` that does not begin a sentence in lower case,
// skipping whole sentences that do; the length when no later sentence qualifies.
int32_t FirstValidStartOfSentence(std::u16string_view text, int32_t from);

// --- Markup ---

// The text without the tags from an open mark to the next close mark at most max_tag_span
// units further on (an open mark with no close mark within that span of the end drops the
// rest of the text). A span below 1 gives the text as it is. The short form uses "<" and ">".
std::u16string WithoutMarkup(std::u16string_view text, int32_t max_tag_span);
std::u16string WithoutMarkup(std::u16string_view text, char16_t open_mark, char16_t close_mark,
                             int32_t max_tag_span);

// Every stretch from an open mark to the next close mark, inclusive, joined in text order;
// the search for the next open mark starts just after the previous one.
std::u16string MarkupWithoutText(std::u16string_view text);
std::u16string MarkupWithoutText(std::u16string_view text, char16_t open_mark, char16_t close_mark);

// The text with each blank-separated token cut before its last `mark` ("word/tag" becomes
// "word"); tokens without the mark, and the blanks and line ends, stay as they are.
std::u16string DroppedTagSuffixes(std::u16string_view text, char16_t mark);
// The same in place: the text shrinks to what DroppedTagSuffixes returns, without a second
// buffer.
void DropTagSuffixes(std::u16string &text, char16_t mark);

// --- Word-processor documents ---

// The plain text of a .docx document: every non-empty paragraph's text followed by CR LF,
// with tabs and line breaks of the runs kept as TAB and CR LF and XML entities decoded. The
// part read is word/document.xml, else the first part named document.xml in any folder
// (ignoring case). Empty for a missing file, a damaged archive or a document without text.
std::u16string DOCXFileText(std::u16string_view file_name);
// The same for the bytes of a .docx file held in memory.
std::u16string DOCXBytesText(std::span<const uint8_t> bytes);
// The paragraphs of a document.xml part (UTF-8 bytes, read up to the first zero byte).
std::u16string DocumentXmlText(std::string_view xml);
