#include "runtime1/text/section_marking.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>
#include <type_traits>

#include "platform/char_types.h"
#include "runtime1/text/sentence_terminators.h"
#include "runtime1/text/text_section_boundaries.h"

namespace qv7 {

namespace {

constexpr size_t kSentenceEnds = 1, kParagraphEnds = 3;

bool EndsSentence(char16_t c) {
  if (c < 0x7F) return c == u'.' || c == u'!' || c == u'?';
  return IsPotentialSentenceTerminator(c);
}
bool EndsSentence(char c) {
  return c == '.' || c == '!' || c == '?';
}

// ". ! ?", which a space follows where they end a sentence.
template <typename Char>
bool IsSpacedTerminator(Char c) {
  return c == Char('.') || c == Char('!') || c == Char('?');
}

template <typename Char>
bool ClosesQuoteOrBracket(Char c) {
  const auto u = static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(c));
  return u == u'"' || u == u'\'' || u == u')' || u == u']' || u == 0x2019 || u == 0x201D ||
         u == 0x00BB;
}

template <typename Char>
int LineBreaksAt(std::basic_string_view<Char> text, size_t i) {
  const auto u = static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(text[i]));
  if (u == u'\n') return 1;
  if (u == u'\r') return i + 1 < text.size() && text[i + 1] == Char('\n') ? 0 : 1;
  if (u == 0x2029) return 2;  // a paragraph separator is a paragraph end of its own
  if (u == 0x2028) return 1;
  return 0;
}

template <typename Char>
class Marker {
 public:
  Marker(std::basic_string_view<Char> text, std::span<uint16_t> types)
      : text_(text), types_(types) {}

  TTagsFoundArray Run() {
    size_t i = 0;
    while (i < text_.size()) {
      i = NextPossibleEnd(i);
      if (i == text_.size()) break;
      if (EndSentence(i)) {
        ++i;
      } else if (White(i)) {
        // A line break: its white run is taken from its start, as a walk through every
        // position would have entered it (the run holds no other possible end before it).
        size_t start = i;
        while (start > 0 && White(start - 1)) --start;
        i = AfterWhiteRun(start);
      } else {
        ++i;
      }
    }
    return found_;
  }

 private:
  bool White(size_t i) const { return IsWhiteType(types_[i]); }

  // The first position from i on that may end a sentence or is a line break. Only those can
  // place a marker (a white run without a line break never does), and most characters of a
  // text are neither, so they are passed over in this tight loop.
  size_t NextPossibleEnd(size_t i) const {
    using Unsigned = std::make_unsigned_t<Char>;
    const size_t size = text_.size();
    const Char *text = text_.data();
#if defined(__SSE2__)
    for (; i + 16 <= size; i += 16) {
      const uint32_t bits = PossibleEnds(text + i);
      if (bits != 0) return i + static_cast<size_t>(std::countr_zero(bits));
    }
#endif
    for (; i < size; ++i) {
      const auto u = static_cast<Unsigned>(text[i]);
      if (u == '.' || u == '\n' || u == '\r' || u == '!' || u == '?' || u > 0x7E) break;
    }
    return i;
  }

#if defined(__SSE2__)
  // One bit for each of the sixteen units from text on that may end a sentence or break a line.
  static uint32_t PossibleEnds(const Char *text) {
    const auto load = [](const void *at) {
      return _mm_loadu_si128(static_cast<const __m128i *>(at));
    };
    if constexpr (std::is_same_v<Char, char16_t>) {
      const auto lanes = [](__m128i v) {
        const __m128i ascii =
            _mm_cmpeq_epi16(_mm_subs_epu16(v, _mm_set1_epi16(0x7E)), _mm_setzero_si128());
        const __m128i listed =
            _mm_or_si128(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16('.')),
                                                   _mm_cmpeq_epi16(v, _mm_set1_epi16('\n'))),
                                      _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16('\r')),
                                                   _mm_cmpeq_epi16(v, _mm_set1_epi16('!')))),
                         _mm_cmpeq_epi16(v, _mm_set1_epi16('?')));
        return _mm_or_si128(listed, _mm_andnot_si128(ascii, _mm_set1_epi16(-1)));
      };
      return static_cast<uint32_t>(
          _mm_movemask_epi8(_mm_packs_epi16(lanes(load(text)), lanes(load(text + 8)))));
    } else {
      const __m128i v = load(text);
      // Bytes from 0x7F up have their sign bit set.
      const __m128i listed =
          _mm_or_si128(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('.')),
                                                 _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))),
                                    _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')),
                                                 _mm_cmpeq_epi8(v, _mm_set1_epi8('!')))),
                       _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('?')),
                                    _mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F))));
      return static_cast<uint32_t>(_mm_movemask_epi8(listed) | _mm_movemask_epi8(v));
    }
  }
#endif

  // The end of the white run at i; marks a paragraph end in it when it holds a blank line or
  // ends the text.
  size_t AfterWhiteRun(size_t i) {
    int breaks = 0;
    size_t last_break = i;
    size_t j = i;
    for (; j < text_.size() && White(j); ++j) {
      const int here = LineBreaksAt(text_, j);
      if (here > 0) last_break = j;
      breaks += here;
    }
    const bool ends_text = j == text_.size() && breaks > 0;
    if ((breaks >= 2 && last_break > i) || ends_text)
      Mark(last_break, marker_paragraph_end, kParagraphEnds);
    return j;
  }

  // Marks a sentence end at i when its punctuation ends a sentence there.
  bool EndSentence(size_t i) {
    if (!EndsSentence(text_[i]) || IsMarkerWord(types_[i])) return false;
    size_t k = i + 1;
    if (k < text_.size() && EndsSentence(text_[k])) return false;  // the run goes on
    while (k < text_.size() && ClosesQuoteOrBracket(text_[k])) ++k;
    // Scripts written without spaces end a sentence without white space after it.
    if (k < text_.size() && !White(k) && IsSpacedTerminator(text_[i])) return false;
    while (k < text_.size() && White(k)) ++k;
    if (k < text_.size() && (types_[k] & platform::C1_LOWER) != 0) return false;
    Mark(i, marker_sentence_end, kSentenceEnds);
    return true;
  }

  // The marker keeps the character's part in counting words (kMarkedWhiteBit, kMarkedWordBit).
  void Mark(size_t i, TTextMarkerCode code, size_t counter) {
    const uint16_t kept = IsWhiteType(types_[i]) ? kMarkedWhiteBit : kMarkedWordBit;
    types_[i] = static_cast<uint16_t>(kMarkerBit | kept | code);
    ++found_[counter];
  }

  std::basic_string_view<Char> text_;
  std::span<uint16_t> types_;
  TTagsFoundArray found_{};
};

template <typename Char>
TTagsFoundArray Mark(std::basic_string_view<Char> text, std::span<uint16_t> types) {
  if (types.size() < text.size()) return {};
  return Marker<Char>(text, types).Run();
}

}  // namespace

TTagsFoundArray MarkSentencesAndParagraphs(std::u16string_view text, std::span<uint16_t> types) {
  return Mark(text, types);
}

TTagsFoundArray MarkSentencesAndParagraphs(std::string_view text, std::span<uint16_t> types) {
  return Mark(text, types);
}

}  // namespace qv7
