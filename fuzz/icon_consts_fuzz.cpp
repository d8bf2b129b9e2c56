// Reads arbitrary bytes as a source listing of icon constants (UTF-16 code units, lines cut at
// LF). Every constant found must be a name starting "cm_" (any case), without blanks at its
// ends, with a tag of 0 or more.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "styledcontrols/Tool_imagelist_master.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::vector<std::u16string> lines(1);
  for (size_t i = 0; i + 1 < size; i += 2) {
    const auto c = static_cast<char16_t>(data[i] | data[i + 1] << 8);
    if (c == u'\n')
      lines.emplace_back();
    else
      lines.back().push_back(c);
  }
  const auto consts = IconConstsOfLines(std::move(lines));
  for (int32_t i = 0; i < consts->Count(); ++i) {
    const std::u16string name = consts->Strings(i);
    if (name.size() < 3 || (name[0] != u'c' && name[0] != u'C') ||
        (name[1] != u'm' && name[1] != u'M') || name[2] != u'_')
      std::abort();
    if (name.back() <= u' ' || consts->Objects(i) < 0) std::abort();
  }
  return 0;
}
