#include "runtime1/corpus/format_lines.h"

#include <algorithm>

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
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return;
    }
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

}  // namespace qv7::format_lines
