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
  if (platform::IsWellFormedUtf8(text_)) return;
  // The line of the first byte that is not UTF-8.
  std::string_view line;
  while (Next(line))
    if (!platform::IsWellFormedUtf8(line)) Fail("a byte that is not UTF-8");
}

bool Lines::Next(std::string_view &line) {
  if (at_ >= text_.size()) return false;
  const size_t end = std::min(text_.find('\n', at_), text_.size());
  line = text_.substr(at_, end - at_);
  at_ = end + 1;
  ++number_;
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.size() > kLongestLine)
    Fail("a line longer than " + std::to_string(kLongestLine) + " bytes");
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
