// Small numeric helpers beside the statistics: in-place sorts of integer and floating-point
// arrays, a shuffled permutation of 0..N-1, the slot of a pair of items in a packed triangular
// array of pairs (and back), bit tests on 16- and 32-bit flag words, and swapping the halves
// of an integer pair.
//
// Rules: item numbers and slots are 0-based unless a name ends in "1Based". Out-of-range
// arguments are answered, never used unchecked: a pair position gives -1, a bit index outside
// the word gives false (and sets nothing), an index outside the permutation gives -1. Slot
// arithmetic is done in 64 bits, so any int32 item count gives exact results.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "runtime1/lists/Useful_Classes.h"

// ---- Sorting ---------------------------------------------------------------------------------

// The comparisons of the floating-point sorts: negative when left sorts before right, 0 when
// they are equal, positive when after. By exact value (values closer than 0.5 were once allowed
// to compare equal, which is no ordering at all); NaN sorts after every number in either
// direction and equal to another NaN.
struct TIntSingleComparer {
  bool descending = false;
  int32_t Compare(float left, float right) const;
};
struct TIntExtendedComparer {
  bool descending = false;
  int32_t Compare(long double left, long double right) const;
};

// Sort the caller's array in place, ascending or descending, by the comparisons above (integers
// by value, without wrap-around). Not stable.
void SortAnArrayOfIntegers(std::vector<int32_t> &values, bool descending);
void SortAnArrayOfSingles(std::vector<float> &values, bool descending);
void SortAnArrayOfExtendeds(std::vector<long double> &values, bool descending);

// ---- Shuffled numbers ------------------------------------------------------------------------

// A permutation of 0..N-1 made by the fixed draw rule below. The rule never draws the last
// index, so the permutation is not uniform (for N = 2 it is always (1, 0)): use it to vary an
// order, not for statistical sampling.
class TShuffledNumbers {
 public:
  // Seeds the generator from the clock and computes a permutation. A negative limit counts as 0.
  explicit TShuffledNumbers(int32_t upper_limit);
  // The same with a fixed seed, for repeatable orders.
  TShuffledNumbers(int32_t upper_limit, uint64_t seed);

  // Recomputes the permutation: entry i starts as i; then for each i in turn an index j is drawn
  // from 0..N-2 (again while j = i, when N > 2) and entries i and j are exchanged. Calls
  // MyYieldProcess once per step.
  void ComputeShuffledNonRepeatedNumbers();
  // The permutation's entry at `index` (0..N-1), or -1 outside that range.
  int32_t GetANumber(int32_t index) const;

  int32_t upper_limit = 0;
  std::vector<int32_t> temp_int;

 private:
  std::mt19937_64 generator_;
};

// ---- Triangular arrays of pairs ------------------------------------------------------------

// A pair of items: X first, Y second (Y < X for a pair position).
struct TXYPair {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TXYPair &, const TXYPair &) = default;
};

// n(n+1)/2, exactly.
int64_t SingleArrayLengthForXInterRelationships(int32_t n);
// The 0-based slot of the pair of distinct items x and y (0-based, in either order) among the
// n(n-1)/2 slots ordered (0,1), (0,2), ..., (0,n-1), (1,2), ..., (n-2,n-1); -1 when x = y or an
// item lies outside 0..n-1.
int64_t SingleArrayPosForXYValue(int32_t x, int32_t y, int32_t n);
// The same with 1-based items and a 1-based slot; -1 when x = y or an item lies outside 1..n.
int64_t SingleArrayPosForXYValue1Based(int32_t x, int32_t y, int32_t n);
// The pair at a 0-based slot: (1, 0) for a slot <= 0; (-1, -1) for a slot beyond the last.
TXYPair XYFromSingleArrayPosPos(int64_t slot, int32_t n);

// ---- Bits --------------------------------------------------------------------------------------

// Entry i is 2 to the power i.
extern const std::array<uint32_t, 32> bit_array32;
extern const std::array<uint16_t, 16> bit_array16;

// Whether bit `index` of `value` is set; false for an index outside 0..31 (0..15).
bool IsBitSet32(int32_t index, uint32_t value);
bool IsBitSet16(int32_t index, uint16_t value);
// Sets bit `index` of `value`; does nothing for an index outside 0..31 (0..15).
void SetBit32(int32_t index, uint32_t &value);
void SetBit16(int32_t index, uint16_t &value);

// Exchanges the two fields of the pair.
void SwapAround(T2_longint_rec &pair);
