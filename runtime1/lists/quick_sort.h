// The in-place sort shared by the lists: a quicksort with the middle item as pivot and a
// three-way comparison. Its scans never leave the range, even when the comparison is not
// consistent (a float key that is NaN, a comparison that never answers "equal"), and it
// recurses into the smaller part only, so the stack stays shallow on any input.
#pragma once

#include <cstdint>
#include <utility>

namespace qv7_lists {

// Sorts positions L..R (inclusive) of a list: compare(i, j) compares the items now at
// positions i and j (negative, zero or positive), and exchange(i, j) swaps them.
// The pivot is followed by position as exchanges move it, so a comparison may read the list
// itself (a list whose items are compared by their attached values, say).
template <typename Compare, typename Exchange>
void QuickSortPositions(int64_t L, int64_t R, Compare &&compare, Exchange &&exchange) {
  while (L < R) {
    int64_t p = L + (R - L) / 2;
    int64_t i = L;
    int64_t j = R;
    do {
      while (i < R && compare(i, p) < 0) ++i;
      while (j > L && compare(j, p) > 0) --j;
      if (i <= j) {
        if (i != j) {
          exchange(i, j);
          if (p == i) {
            p = j;
          } else if (p == j) {
            p = i;
          }
        }
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - L < R - i) {
      if (L < j) QuickSortPositions(L, j, compare, exchange);
      L = i;
    } else {
      if (i < R) QuickSortPositions(i, R, compare, exchange);
      R = j;
    }
  }
}

// Sorts items[L..R] (inclusive) so that compare(a, b) < 0 puts a before b. `compare` returns a
// negative, zero or positive number.
template <typename T, typename Compare>
void QuickSortRange(T *items, int64_t L, int64_t R, Compare &&compare) {
  QuickSortPositions(
      L, R, [&](int64_t i, int64_t j) { return compare(items[i], items[j]); },
      [&](int64_t i, int64_t j) { std::swap(items[i], items[j]); });
}

}  // namespace qv7_lists
