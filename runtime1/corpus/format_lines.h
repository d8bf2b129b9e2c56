// The lines of a text file of a line-based corpus format (CoNLL-U, vertical): UTF-8, an
// optional byte-order mark, LF or CR LF ends, every line numbered for the reader's messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"

namespace qv7::format_lines {

// The longest line a reader takes.
constexpr size_t kLongestLine = size_t{1} << 20;

class Lines {
 public:
  // Raises platform::Error, naming the line, when the bytes are not UTF-8.
  explicit Lines(std::span<const uint8_t> bytes);
  // The next line without its end; false at the end of the text. Raises platform::Error for a
  // line longer than kLongestLine.
  bool Next(std::string_view &line);
  size_t number() const { return number_; }  // of the line Next gave last, from 1
  // "line N: what".
  [[noreturn]] void Fail(const std::string &what) const;

 private:
  std::string_view text_;
  size_t at_ = 0;
  size_t number_ = 0;
};

// The fields of a line split at TABs, into `fields` (views of the line).
void SplitTabs(std::string_view line, std::vector<std::string_view> &fields);

}  // namespace qv7::format_lines
