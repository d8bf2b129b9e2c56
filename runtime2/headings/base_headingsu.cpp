#include "runtime2/headings/base_headingsu.h"

#include "runtime2/headings/base_heading_consts.h"

std::u16string WideHStringFromN(int32_t number) {
  if (number <= 0) return {};
  const bool hint = number >= kHintNumberOffset;
  if (hint) number -= kHintNumberOffset;
  const int32_t ordinal = number / 100 - 1;
  const int32_t column = number % 100;
  if (ordinal < 0 || ordinal >= static_cast<int32_t>(OfficialStandardNOfHeaders.size())) return {};
  const auto rows = OwnHeadingRows(static_cast<list_type>(ordinal));
  if (column >= static_cast<int32_t>(rows.size())) return {};
  const char16_t *text = hint ? rows[column].hint : rows[column].heading;
  return text ? std::u16string(text) : std::u16string();
}
