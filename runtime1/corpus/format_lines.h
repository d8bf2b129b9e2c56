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
  explicit Lines(std::span<const uint8_t> bytes);
  // The next line without its end; false at the end of the text. Raises platform::Error for a
  // line longer than kLongestLine or one that is not UTF-8.
  bool Next(std::string_view &line);
  // Next, with the line's fields split at TABs in the same pass: the first fields.size() of
  // them go to `fields` (views of the line), and `count` is set to the number of fields the
  // line has, which may be more.
  bool NextSplit(std::string_view &line, std::span<std::string_view> fields, size_t &count);
  size_t number() const { return number_; }  // of the line Next gave last, from 1
  // "line N: what".
  [[noreturn]] void Fail(const std::string &what) const;

 private:
  // The line from at_ to `end`, at_ set past its end; raises for a line too long, or one that
  // is not UTF-8 when it may hold other bytes than ASCII.
  std::string_view TakeLine(size_t end, bool maybe_not_ascii);

  std::string_view text_;
  size_t at_ = 0;
  size_t number_ = 0;
};

// The fields of a line split at TABs, into `fields` (views of the line).
void SplitTabs(std::string_view line, std::vector<std::string_view> &fields);

}  // namespace qv7::format_lines
