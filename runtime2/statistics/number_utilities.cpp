/*
 * Implements the numeric helpers declared beside it. The floating-point sorts share one comparison
 * that puts NaN last in either direction. TShuffledNumbers builds its permutation in the
 * constructor, from a clock or a fixed seed, and GetANumber only reads it. The pair-slot functions
 * map two items to a position in a packed triangular array, and XYFromSingleArrayPosPos walks the
 * rows to invert that mapping. The bit helpers take their masks from tables built at static
 * initialisation.
 */
#include "runtime2/statistics/number_utilities.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "runtime1/files/logging_utilities.h"

namespace {

template <typename T>
int32_t CompareFloats(T left, T right, bool descending) {
  // NaN is tested first because every ordered comparison with NaN is false. The difference of the
  // flags is 1 when only left is NaN, so left sorts after; it is -1 when only right is, and 0 when
  // both are.
  const bool left_nan = std::isnan(left);
  const bool right_nan = std::isnan(right);
  if (left_nan || right_nan) return int32_t{left_nan} - int32_t{right_nan};
  if (left == right) return 0;
  // Flipping by descending reverses the order: descending with 2 and 1 gives (false != true), so
  // -1, and 2 sorts first.
  return (left < right) != descending ? -1 : 1;
}

// The comparer gives a strict weak ordering (NaN values form one class, last), so std::sort is
// well defined whatever the array holds.
template <typename T, typename Comparer>
void SortFloats(std::vector<T> &values, bool descending) {
  if (values.size() < 2) return;
  const Comparer comparer{descending};
  std::sort(values.begin(), values.end(),
            [&comparer](T left, T right) { return comparer.Compare(left, right) < 0; });
}

// Raw clock ticks serve as the seed, so two objects built within the same tick get the same
// permutation.
uint64_t ClockSeed() {
  return static_cast<uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace

int32_t TIntSingleComparer::Compare(float left, float right) const {
  return CompareFloats(left, right, descending);
}

int32_t TIntExtendedComparer::Compare(long double left, long double right) const {
  return CompareFloats(left, right, descending);
}

void SortAnArrayOfIntegers(std::vector<int32_t> &values, bool descending) {
  if (values.size() < 2) return;
  if (descending) {
    std::sort(values.begin(), values.end(), std::greater<int32_t>());
  } else {
    std::sort(values.begin(), values.end());
  }
}

void SortAnArrayOfSingles(std::vector<float> &values, bool descending) {
  SortFloats<float, TIntSingleComparer>(values, descending);
}

void SortAnArrayOfExtendeds(std::vector<long double> &values, bool descending) {
  SortFloats<long double, TIntExtendedComparer>(values, descending);
}

TShuffledNumbers::TShuffledNumbers(int32_t upper_limit)
    : TShuffledNumbers(upper_limit, ClockSeed()) {}

TShuffledNumbers::TShuffledNumbers(int32_t upper_limit, uint64_t seed)
    : upper_limit(std::max(upper_limit, 0)), generator_(seed) {
  ComputeShuffledNonRepeatedNumbers();
}

void TShuffledNumbers::ComputeShuffledNonRepeatedNumbers() {
  // The clamp is repeated because upper_limit is public and may be changed before a recompute.
  const int32_t n = std::max(upper_limit, 0);
  temp_int.resize(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) temp_int[static_cast<size_t>(i)] = i;
  // Draws from 0 .. bound-1, and 0 when the bound is 0 or 1.
  const auto draw = [this](int32_t bound) -> int32_t {
    if (bound <= 1) return 0;
    return std::uniform_int_distribution<int32_t>(0, bound - 1)(generator_);
  };
  for (int32_t i = 0; i < n; ++i) {
    MyYieldProcess();
    // draw(n-1) yields 0..n-2. With n = 2 it always yields 0, so i = 0 swaps with itself and i = 1
    // swaps with 0, giving (1, 0).
    int32_t j = draw(n - 1);
    while (j == i && n > 2) j = draw(n - 1);
    std::swap(temp_int[static_cast<size_t>(i)], temp_int[static_cast<size_t>(j)]);
  }
}

int32_t TShuffledNumbers::GetANumber(int32_t index) const {
  // The check uses the vector's size, not upper_limit, so an edited limit cannot read past the
  // data.
  if (index < 0 || static_cast<size_t>(index) >= temp_int.size()) return -1;
  return temp_int[static_cast<size_t>(index)];
}

int64_t SingleArrayLengthForXInterRelationships(int32_t n) {
  const int64_t wide = n;
  return wide * (wide + 1) / 2;
}

int64_t SingleArrayPosForXYValue(int32_t x, int32_t y, int32_t n) {
  if (x == y || x < 0 || y < 0 || std::max(x, y) >= n) return -1;
  const int64_t a = int64_t{std::max(x, y)} + 1;
  const int64_t b = int64_t{std::min(x, y)} + 1;
  const int64_t wide_n = n;
  // With n = 4, x = 2, y = 1: a = 3, b = 2, and 8 + 3 - 4 - 3 - 1 = 3, which is the slot after
  // (0,1), (0,2) and (0,3).
  return b * wide_n + a - wide_n -
         SingleArrayLengthForXInterRelationships(static_cast<int32_t>(b)) - 1;
}

int64_t SingleArrayPosForXYValue1Based(int32_t x, int32_t y, int32_t n) {
  if (x == y || x <= 0 || y <= 0 || std::max(x, y) > n) return -1;
  const int64_t a = std::max(x, y);
  const int64_t b = std::min(x, y);
  const int64_t wide_n = n;
  // With n = 4, x = 2, y = 3: a = 3, b = 2, and 8 + 3 - 4 - 3 = 4, the 1-based slot after (1,2),
  // (1,3) and (1,4).
  return b * wide_n + a - wide_n - SingleArrayLengthForXInterRelationships(static_cast<int32_t>(b));
}

TXYPair XYFromSingleArrayPosPos(int64_t slot, int32_t n) {
  if (slot <= 0) return {1, 0};
  // Walk the rows: row Y holds the pairs (Y, Y+1) ... (Y, n-1).
  int64_t remaining = slot;
  for (int32_t y = 0; y < n - 1; ++y) {
    const int64_t row_length = int64_t{n} - 1 - y;
    // With n = 4 and slot 3, row 0 (length 3) leaves 0, and row 1 then gives (2, 1), the inverse
    // of the 0-based mapping.
    if (remaining < row_length) return {static_cast<int32_t>(y + 1 + remaining), y};
    remaining -= row_length;
  }
  return {-1, -1};
}

const std::array<uint32_t, 32> bit_array32 = [] {
  std::array<uint32_t, 32> bits{};
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = uint32_t{1} << i;
  return bits;
}();

const std::array<uint16_t, 16> bit_array16 = [] {
  std::array<uint16_t, 16> bits{};
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<uint16_t>(1u << i);
  return bits;
}();

bool IsBitSet32(int32_t index, uint32_t value) {
  if (index < 0 || index >= 32) return false;
  const uint32_t bit = bit_array32[static_cast<size_t>(index)];
  // Comparing against the mask, rather than testing for non-zero, states that the one bit must be
  // present.
  return (value & bit) == bit;
}

bool IsBitSet16(int32_t index, uint16_t value) {
  if (index < 0 || index >= 16) return false;
  const uint16_t bit = bit_array16[static_cast<size_t>(index)];
  return (value & bit) == bit;
}

void SetBit32(int32_t index, uint32_t &value) {
  if (index < 0 || index >= 32) return;
  value |= bit_array32[static_cast<size_t>(index)];
}

void SetBit16(int32_t index, uint16_t &value) {
  if (index < 0 || index >= 16) return;
  value = static_cast<uint16_t>(value | bit_array16[static_cast<size_t>(index)]);
}

void SwapAround(T2_longint_rec &pair) {
  std::swap(pair.long0, pair.long1);
}
