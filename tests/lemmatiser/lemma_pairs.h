// The lemma data sets as (lemma, form) pairs, for the lemmatiser's real-data test and its
// benchmark. Each line of a data set is "lemma<TAB>form" in UTF-8; a byte-order mark and CR
// or LF line ends are allowed, and lines without a tab are skipped. QV7_SHARED_DATA_DIR names
// the folder of the data sets.
#pragma once

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/utf16_text.h"

namespace lemma_data {

using Pair = std::pair<std::u16string, std::u16string>;  // lemma, form

// The pairs of a data set in file order; empty when the file cannot be read.
inline std::vector<Pair> ReadPairs(const std::string &name) {
  std::ifstream in(std::string(QV7_SHARED_DATA_DIR) + "/" + name, std::ios::binary);
  std::vector<Pair> pairs;
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    pairs.emplace_back(platform::Utf8ToUtf16(line.substr(0, tab)),
                       platform::Utf8ToUtf16(line.substr(tab + 1)));
  }
  return pairs;
}

}  // namespace lemma_data
