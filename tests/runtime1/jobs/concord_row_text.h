// A concordance line as one string of every column, for tests that compare whole
// concordances row by row (the index against the scan).
#pragma once

#include <string>

#include "runtime1/jobs/concord_job.h"

namespace qv7 {

// The text's name, every number of the hit, the contexts and the attributes of a line.
inline std::string ConcordRowText(const ConcordLine &line, const std::string &text) {
  std::string row = text;
  for (const int32_t n : ConcordNumbers(line.hit)) row += " " + std::to_string(n);
  row += " " + line.left + "|" + line.middle + "|" + line.right;
  for (const auto &[name, value] : line.attributes) row += " " + name + "=" + value;
  return row;
}

}  // namespace qv7
