#include "runtime1/corpus/format_lines.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>

#include "platform/utf16_text.h"

namespace qv7::format_lines {

Lines::Lines(std::span<const uint8_t> bytes)
    : text_(reinterpret_cast<const char *>(bytes.data()), bytes.size()) {
  if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);
}

bool Lines::Next(std::string_view &line) {
  if (at_ >= text_.size()) return false;
  line = TakeLine(std::min(text_.find('\n', at_), text_.size()), true);
  return true;
}

std::string_view Lines::TakeLine(size_t end, bool maybe_not_ascii) {
  std::string_view line = text_.substr(at_, end - at_);
  at_ = end + 1;
  ++number_;
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.size() > kLongestLine)
    Fail("a line longer than " + std::to_string(kLongestLine) + " bytes");
  if (maybe_not_ascii && !platform::IsWellFormedUtf8(line)) Fail("a byte that is not UTF-8");
  return line;
}

bool Lines::NextSplit(std::string_view &line, std::span<std::string_view> fields, size_t &count) {
  if (at_ >= text_.size()) return false;
  const char *const data = text_.data();
  const size_t size = text_.size(), room = fields.size();
  std::string_view *const out = fields.data();
  size_t start = at_, i = at_, end = size, n = 0;
  uint32_t high = 0;  // the high bits of the bytes looked at: nonzero unless all were ASCII
  const auto cut = [&](size_t tab) {
    if (n < room) out[n] = std::string_view(data + start, tab - start);
    ++n;
    start = tab + 1;
  };
#if defined(__SSE2__)
  // Sixteen bytes at a time, each tab and the line's end taken from masks.
  const __m128i tab = _mm_set1_epi8('\t'), newline = _mm_set1_epi8('\n');
  for (; i + 16 <= size && end == size; i += 16) {
    if (i - at_ > kLongestLine + 1) break;
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
    auto tabs = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, tab)));
    const auto ends = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, newline)));
    high |= static_cast<uint32_t>(_mm_movemask_epi8(bytes));
    if (ends != 0) {
      end = i + static_cast<size_t>(std::countr_zero(ends));
      tabs &= (ends & -ends) - 1;
    }
    for (; tabs != 0; tabs &= tabs - 1) cut(i + static_cast<size_t>(std::countr_zero(tabs)));
  }
#endif
  for (; i < size && end == size && i - at_ <= kLongestLine + 1; ++i) {
    if (data[i] == '\t') cut(i);
    if (data[i] == '\n') end = i;
    high |= static_cast<unsigned char>(data[i]) & 0x80u;
  }
  if (end == size && i < size) {
    // More than the longest line and a CR before its end, whatever follows.
    ++number_;
    Fail("a line longer than " + std::to_string(kLongestLine) + " bytes");
  }
  line = TakeLine(end, high != 0);
  // The last field ends where the line does, before a CR.
  cut(static_cast<size_t>(line.data() + line.size() - data));
  count = n;
  return true;
}

void Lines::Fail(const std::string &what) const {
  throw platform::Error("line " + std::to_string(number_) + ": " + what);
}

void SplitTabs(std::string_view line, std::vector<std::string_view> &fields) {
  fields.clear();
  const char *const data = line.data();
  const size_t size = line.size();
  size_t start = 0, i = 0;
  const auto cut = [&](size_t tab) {
    fields.emplace_back(data + start, tab - start);
    start = tab + 1;
  };
#if defined(__SSE2__)
  // Fields are short: sixteen bytes are looked at a time, each tab among them taken from a mask.
  const __m128i tab = _mm_set1_epi8('\t');
  for (; i + 16 <= size; i += 16) {
    auto bits = static_cast<uint32_t>(_mm_movemask_epi8(
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i)), tab)));
    while (bits != 0) {
      cut(i + static_cast<size_t>(std::countr_zero(bits)));
      bits &= bits - 1;
    }
  }
#endif
  for (; i < size; ++i)
    if (data[i] == '\t') cut(i);
  fields.emplace_back(data + start, size - start);
}

}  // namespace qv7::format_lines
