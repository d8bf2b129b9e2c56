/*
 * Finds the topic name for a help-context number. It reads the whole include file, splits it into
 * lines, trims each line, and takes the first line whose number after "=" matches.
 */
#include "runtime2/images/help_file_includes.h"

#include <charconv>

#include "platform/files.h"
#include "platform/streams.h"
#include "platform/utf16_text.h"
#include "runtime1/text/text_files.h"

namespace {

bool IsBlankOrControl(char16_t c) {
  // Every code unit at or below the space counts, so tab, CR and LF are included.
  return c <= u' ';
}

std::u16string_view Trimmed(std::u16string_view line) {
  while (!line.empty() && IsBlankOrControl(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsBlankOrControl(line.back())) line.remove_suffix(1);
  return line;
}

// The number after the line's first "=", or false when there is none or it overflows.
bool NumberAfterEquals(std::u16string_view line, int32_t &number) {
  size_t at = line.find(u'=');
  if (at == std::u16string_view::npos) return false;
  ++at;
  while (at < line.size() && line[at] == u' ') ++at;
  // The digits are copied into a narrow string because from_chars reads char. Leading zeros are
  // harmless: "007" gives 7.
  std::string digits;
  while (at < line.size() && line[at] >= u'0' && line[at] <= u'9') {
    digits.push_back(static_cast<char>(line[at++]));
  }
  if (digits.empty()) return false;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Overflow makes from_chars fail, so the line matches nothing. Example: "NAME = 120;" gives 120,
  // because the digit run stops at ";".
  return result.ec == std::errc() && result.ptr == digits.data() + digits.size();
}

}  // namespace

std::u16string NameFromNumber(int32_t number, const std::u16string &file_name) {
  const std::string name8 = platform::NativeFileName(file_name);
  // Checking for the file first lets a missing file raise FileOpenError with its native name.
  if (!platform::FileExists(name8)) {
    throw platform::FileOpenError("Cannot open help include file " + name8);
  }
  const std::u16string text = TextFileContents(file_name);
  for (const std::u16string &raw : SplitTextLines(text, u"\r\n")) {
    const std::u16string_view line = Trimmed(raw);
    int32_t found = 0;
    if (!NumberAfterEquals(line, found) || found != number) continue;
    size_t end = 0;
    while (end < line.size() && !IsBlankOrControl(line[end])) ++end;
    return std::u16string(line.substr(0, end));
  }
  return {};
}
