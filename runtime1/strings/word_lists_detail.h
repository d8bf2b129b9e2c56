// Helpers shared by the word-list units (word_counter.cpp, ngram_counts.cpp,
// repeated_text.cpp); not part of the package's interface.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace word_lists_detail {

// Yield to the host once per this many units of a long walk.
inline constexpr size_t kYieldEvery = size_t{1} << 16;

// A count held at the largest 32-bit value.
inline int32_t Capped(int64_t value) {
  return static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX));
}

}  // namespace word_lists_detail
