#include "runtime1/corpus/markup_text.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/utf16_text.h"

namespace qv7 {

namespace {

// Widens the ASCII of `in` into `out` sixteen bytes at a time, as long as the bytes need no
// more: up to the first byte above ASCII, white space other than a space, or a space after a
// space (or after the last unit written, when `space` says it is one); the number of bytes
// done. `space` is kept true when the last unit written is a space.
size_t WidenPlainAscii(std::string_view in, char16_t *out, bool &space) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t'), line = _mm_set1_epi8('\n'),
                ret = _mm_set1_epi8('\r'), zero = _mm_setzero_si128();
  for (; i + 16 <= in.size(); i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in.data() + i));
    const __m128i breaks =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, tab),
                     _mm_or_si128(_mm_cmpeq_epi8(bytes, line), _mm_cmpeq_epi8(bytes, ret)));
    const auto spaces = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, blank)));
    const uint32_t stops = static_cast<uint32_t>(_mm_movemask_epi8(bytes)) |
                           static_cast<uint32_t>(_mm_movemask_epi8(breaks)) |
                           ((spaces & (spaces >> 1)) << 1) | (space ? spaces & 1 : 0);
    // All sixteen are written; those up to the first stop are kept.
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
    const int kept = stops == 0 ? 16 : std::countr_zero(stops);
    if (kept > 0) space = ((spaces >> (kept - 1)) & 1) != 0;
    if (kept < 16) return i + static_cast<size_t>(kept);
  }
#endif
  return i;
}

}  // namespace

void MarkupText::Text(std::string_view utf8) {
  // Written in place: UTF-16 never needs more units than UTF-8 has bytes.
  const size_t before = pending_.size();
  pending_.resize(before + utf8.size());
  char16_t *out = pending_.data() + before;
  bool space = before > 0 && out[-1] == u' ';  // the last unit written is a space
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t plain = WidenPlainAscii(utf8.substr(i), out, space);
    i += plain;
    out += plain;
    if (i == utf8.size()) break;
    // Then byte by byte, at least one, through white space and other characters than ASCII,
    // and to the end when fewer than sixteen bytes are left.
    do {
      const auto byte = static_cast<unsigned char>(utf8[i]);
      if (byte >= 0x80) {
        size_t end = i + 1;
        while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) >= 0x80) ++end;
        out += platform::Utf8ToUtf16Into(utf8.substr(i, end - i), out);
        space = false;
        i = end;
      } else if (IsMarkupSpace(byte)) {
        // A run of white space is one space.
        if (!space) *out++ = u' ';
        space = true;
        ++i;
      } else {
        *out++ = byte;
        space = false;
        ++i;
      }
    } while (i < utf8.size() && (utf8.size() - i < 16 || IsMarkupSpace(utf8[i]) ||
                                 static_cast<unsigned char>(utf8[i]) >= 0x80));
  }
  pending_.resize(static_cast<size_t>(out - pending_.data()));
}

void MarkupText::Spaces(size_t count) {
  pending_.append(std::min(count, kMostSpaces), u' ');
}

void MarkupText::Break() {
  Flush();
  space_owed_ = true;
}

void MarkupText::Token(std::u16string_view form, std::span<const std::string_view> values) {
  Flush();
  PayOwedSpace();
  builder_.AddToken(form, values, false);
}

void MarkupText::Begin(StructureKind kind) {
  Flush();
  // A space before the structure is outside it.
  PayOwedSpace();
  builder_.Begin(kind);
}

void MarkupText::End(StructureKind kind) {
  Flush();
  space_owed_ = false;
  builder_.End(kind);
}

void MarkupText::Flush() {
  if (pending_.empty()) return;
  std::u16string_view view(pending_);
  // White space at either end is owed, and paid only when more text follows on the line.
  if (view.front() == u' ') {
    space_owed_ = true;
    view.remove_prefix(std::min(view.find_first_not_of(u' '), view.size()));
  }
  bool owed_after = false;
  if (!view.empty() && view.back() == u' ') {
    owed_after = true;
    view.remove_suffix(view.size() - 1 - view.find_last_not_of(u' '));
  }
  if (!view.empty()) {
    PayOwedSpace();
    builder_.AddTextOfWords(view);
  }
  if (owed_after) space_owed_ = true;
  pending_.clear();
}

void MarkupText::PayOwedSpace() {
  if (!space_owed_) return;
  space_owed_ = false;
  const char16_t last = builder_.last_unit();
  if (last != u'\0' && last != u'\n' && last != u' ') builder_.AddBetween(u" ");
}

std::string CollapsedSpace(std::string_view utf8) {
  std::string out;
  bool space = false;
  for (const char c : utf8) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

}  // namespace qv7
