#include "platform/word_segmenter.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>

#include "platform/utf16_text.h"

namespace platform {

namespace {

// ICU takes texts of at most 2^31 - 1 units; longer ones are cut into pieces of about this size.
constexpr size_t kPieceUnits = size_t{1} << 30;

// Where the piece that starts at `from` ends: the text's end when near, else just after the last
// line break or space before the limit, else at the limit (moved off a surrogate pair's middle).
size_t PieceEnd(std::u16string_view text, size_t from) {
  if (text.size() - from <= kPieceUnits) return text.size();
  const size_t limit = from + kPieceUnits;
  for (size_t i = limit; i > from + kPieceUnits / 2; --i) {
    const char16_t c = text[i - 1];
    if (c == u'\n' || c == u' ' || c == u'\t' || c == u'\r') return i;
  }
  return CharacterStartAtOrBefore(text, limit);
}

}  // namespace

WordSegmenter::WordSegmenter(const std::string &icu_locale) {
  UErrorCode status = U_ZERO_ERROR;
  iterator_ = ubrk_open(UBRK_WORD, icu_locale.c_str(), nullptr, 0, &status);
  if (U_FAILURE(status)) {
    if (iterator_ != nullptr) ubrk_close(iterator_);
    iterator_ = nullptr;
  }
}

WordSegmenter::~WordSegmenter() {
  if (iterator_ != nullptr) ubrk_close(iterator_);
}

bool WordSegmenter::IsWord(std::u16string_view segment) {
  size_t i = 0;
  while (i < segment.size()) {
    UChar32 c = 0;
    U16_NEXT(segment.data(), i, segment.size(), c);
    const uint32_t mask = U_GET_GC_MASK(c);
    if ((mask & (U_GC_L_MASK | U_GC_N_MASK)) != 0) return true;
  }
  return false;
}

void WordSegmenter::ForEachSegment(std::u16string_view text,
                                   const std::function<void(size_t start, size_t end)> &each) {
  if (iterator_ == nullptr) return;
  for (size_t from = 0; from < text.size();) {
    const size_t to = PieceEnd(text, from);
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(iterator_, reinterpret_cast<const UChar *>(text.data() + from),
                 static_cast<int32_t>(to - from), &status);
    if (U_FAILURE(status)) return;
    int32_t start = ubrk_first(iterator_);
    for (int32_t end = ubrk_next(iterator_); end != UBRK_DONE; end = ubrk_next(iterator_)) {
      each(from + static_cast<size_t>(start), from + static_cast<size_t>(end));
      start = end;
    }
    from = to;
  }
  // The iterator must not keep a pointer to the caller's text.
  UErrorCode status = U_ZERO_ERROR;
  ubrk_setText(iterator_, nullptr, 0, &status);
}

void WordSegmenter::ForEachWord(std::u16string_view text,
                                const std::function<void(size_t start, size_t length)> &found) {
  ForEachSegment(text, [&](size_t start, size_t end) {
    if (IsWord(text.substr(start, end - start))) found(start, end - start);
  });
}

std::vector<size_t> WordSegmenter::Boundaries(std::u16string_view text) {
  std::vector<size_t> boundaries{0};
  ForEachSegment(text, [&](size_t, size_t end) { boundaries.push_back(end); });
  if (boundaries.back() != text.size()) boundaries.push_back(text.size());
  return boundaries;
}

}  // namespace platform
