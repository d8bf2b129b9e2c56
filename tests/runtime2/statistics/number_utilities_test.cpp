/*
 * Exercises the number helpers through their public results: three array sorts and two comparers,
 * a seeded shuffle, the packing of unordered item pairs into one run of slots and back, single-bit
 * set and test on 32- and 16-bit words, and a field swap. The tests share no state, so each one
 * can run on its own in any order. The cases sit at the edges the helpers must handle: the ends of
 * the integer range, fractions below one, NaN, empty or negative counts, out-of-range indexes and
 * counts whose slot numbers pass 32 bits.
 */
#include "runtime2/statistics/number_utilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace {

// The list holds both int32 extremes, so comparing by subtraction would overflow (min minus
// 2000000000 wraps to a positive value). The sorted result checks that ascending and then
// descending order still come out right at both ends.
TEST(SortArrays, IntegersAtTheEndsOfTheRangeDoNotWrap) {
  std::vector<int32_t> values = {2000000000, -2000000000, 0, std::numeric_limits<int32_t>::min(),
                                 std::numeric_limits<int32_t>::max()};
  SortAnArrayOfIntegers(values, false);
  EXPECT_EQ(values, (std::vector<int32_t>{std::numeric_limits<int32_t>::min(), -2000000000, 0,
                                          2000000000, std::numeric_limits<int32_t>::max()}));
  SortAnArrayOfIntegers(values, true);
  EXPECT_EQ(values.front(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(values.back(), std::numeric_limits<int32_t>::min());
}

// 0.1 and 0.3 differ by less than a half, so a comparison that turned the difference into an
// integer would call them equal. Here they must still end up in order.
TEST(SortArrays, FloatsCloserThanAHalfAreOrderedTooAndNanGoesLast) {
  std::vector<float> singles = {0.1f, 0.9f, 0.3f};
  SortAnArrayOfSingles(singles, false);
  EXPECT_EQ(singles, (std::vector<float>{0.1f, 0.3f, 0.9f}));

  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> with_nan = {nan, 3e38f, -3e38f, nan, 0.5f};
  // Even in descending order, both NaNs land after every number. NaN never equals itself, so the
  // last two slots are checked with isnan instead of EXPECT_EQ.
  SortAnArrayOfSingles(with_nan, true);
  EXPECT_EQ(with_nan[0], 3e38f);
  EXPECT_EQ(with_nan[1], 0.5f);
  EXPECT_EQ(with_nan[2], -3e38f);
  EXPECT_TRUE(std::isnan(with_nan[3]) && std::isnan(with_nan[4]));

  std::vector<long double> extendeds = {1e4000L, -1e4000L, 0.25L, 0.75L};
  SortAnArrayOfExtendeds(extendeds, false);
  EXPECT_EQ(extendeds, (std::vector<long double>{-1e4000L, 0.25L, 0.75L, 1e4000L}));
}

TEST(SortArrays, ComparersAnswerBySignWithNanAfterEveryNumber) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float left, right;
    int32_t ascending, descending;
  };
  // Descending flips the sign of every comparison between two numbers but leaves NaN cases alone:
  // NaN on the left gives 1 and on the right gives -1 in both directions, and two NaNs compare
  // equal.
  const std::vector<Case> cases = {
      {0.1f, 0.3f, -1, 1}, {0.3f, 0.1f, 1, -1}, {2.5f, 2.5f, 0, 0},
      {nan, 1.0f, 1, 1},   {1.0f, nan, -1, -1}, {nan, nan, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " vs " << c.right);
    EXPECT_EQ(TIntSingleComparer{false}.Compare(c.left, c.right), c.ascending);
    EXPECT_EQ(TIntSingleComparer{true}.Compare(c.left, c.right), c.descending);
    // The float cases are widened to long double here, and only ascending order is checked.
    EXPECT_EQ(TIntExtendedComparer{false}.Compare(c.left, c.right), c.ascending);
  }
}

TEST(ShuffledNumbers, PermutationAndTheDrawRuleThatNeverDrawsTheLastIndex) {
  for (int32_t n : {0, 1, 2, 3, 5, 50}) {
    for (uint64_t seed = 0; seed < 20; ++seed) {
      SCOPED_TRACE(testing::Message() << "N=" << n << " seed=" << seed);
      TShuffledNumbers shuffled(n, seed);
      std::vector<int32_t> got;
      // The number for each index 0..n-1 is collected; once sorted, these must be exactly 0..n-1,
      // so each value appears exactly once.
      for (int32_t i = 0; i < n; ++i) got.push_back(shuffled.GetANumber(i));
      std::vector<int32_t> sorted = got;
      std::sort(sorted.begin(), sorted.end());
      std::vector<int32_t> expected(static_cast<size_t>(n));
      std::iota(expected.begin(), expected.end(), 0);
      EXPECT_EQ(sorted, expected);
      // The last entry stays put until its own step, which swaps it with an earlier index.
      if (n >= 2) {
        EXPECT_NE(got.back(), n - 1);
      }
      if (n == 2) {
        // With two entries there is only one draw left for the last index, so the result is {1, 0}
        // whatever the seed.
        EXPECT_EQ(got, (std::vector<int32_t>{1, 0}));
      }
    }
  }
}

TEST(ShuffledNumbers, OutOfRangeIndexesAndNegativeLimit) {
  TShuffledNumbers five(5);
  // Indexes below 0 or at the limit give -1 instead of reading outside the table.
  EXPECT_EQ(five.GetANumber(-1), -1);
  EXPECT_EQ(five.GetANumber(5), -1);
  // A negative count is clamped to an empty shuffle with a limit of 0.
  TShuffledNumbers negative(-3);
  EXPECT_EQ(negative.upper_limit, 0);
  EXPECT_TRUE(negative.temp_int.empty());
}

TEST(TriangularPairs, SlotsOfFourItemsBothWaysAndBothBases) {
  struct Slot {
    int32_t y, x;
    int64_t slot;
  };
  // Pairs of four items are numbered row by row by the smaller item. Row 0 holds slots 0..2 and
  // row 1 starts at 3, so (1,3) is 3 + (3-1-1) = 4. The order of the two items does not change the
  // slot. The 1-based form adds one to both items and to the slot, and XYFromSingleArrayPosPos
  // gives the larger item first.
  const std::vector<Slot> slots = {{0, 1, 0}, {0, 2, 1}, {0, 3, 2},
                                   {1, 2, 3}, {1, 3, 4}, {2, 3, 5}};
  for (const Slot &s : slots) {
    SCOPED_TRACE(testing::Message() << "(" << s.y << "," << s.x << ")");
    EXPECT_EQ(SingleArrayPosForXYValue(s.x, s.y, 4), s.slot);
    EXPECT_EQ(SingleArrayPosForXYValue(s.y, s.x, 4), s.slot);
    EXPECT_EQ(SingleArrayPosForXYValue1Based(s.x + 1, s.y + 1, 4), s.slot + 1);
    EXPECT_EQ(XYFromSingleArrayPosPos(s.slot, 4), (TXYPair{s.x, s.y}));
  }
}

TEST(TriangularPairs, InvalidItemsAndSlotsGiveMinusOne) {
  struct Case {
    int32_t x, y, n;
    int64_t zero_based, one_based;
  };
  // Valid 0-based items are 0..n-1 and valid 1-based ones are 1..n. For example, 1-based (1,4) is
  // 0-based (0,3), slot 2, which is reported as 3.
  const std::vector<Case> cases = {
      {2, 2, 4, -1, -1},   // equal items
      {-1, 2, 4, -1, -1},  // negative item
      {0, 2, 4, 1, -1},    // 0 is not a 1-based item
      {1, 4, 4, -1, 3},    // 4 is beyond the 0-based items, the last 1-based one
      {5, 1, 4, -1, -1},   // beyond both
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " of " << c.n);
    EXPECT_EQ(SingleArrayPosForXYValue(c.x, c.y, c.n), c.zero_based);
    EXPECT_EQ(SingleArrayPosForXYValue1Based(c.x, c.y, c.n), c.one_based);
  }
  EXPECT_EQ(XYFromSingleArrayPosPos(0, 4), (TXYPair{1, 0}));
  // A negative slot comes back as the first pair. Slot 6, one past the last pair of four items,
  // gives (-1,-1).
  EXPECT_EQ(XYFromSingleArrayPosPos(-7, 4), (TXYPair{1, 0}));
  EXPECT_EQ(XYFromSingleArrayPosPos(6, 4), (TXYPair{-1, -1}));
}

TEST(TriangularPairs, LargeCountsNeedSixtyFourBits) {
  // The length is n(n+1)/2. At 65535 it is 2147450880, which still fits in int32, but at 65536 it
  // is 2147516416, which does not. The largest int32 count is checked against the same product
  // worked out in 64 bits.
  EXPECT_EQ(SingleArrayLengthForXInterRelationships(10000), 50005000);
  EXPECT_EQ(SingleArrayLengthForXInterRelationships(65535), 2147450880);
  EXPECT_EQ(SingleArrayLengthForXInterRelationships(65536), 2147516416);
  EXPECT_EQ(SingleArrayLengthForXInterRelationships(std::numeric_limits<int32_t>::max()),
            int64_t{2147483647} * 2147483648 / 2);
  // The last pair of 50000 items sits at 50000*49999/2 - 1 = 1249974999, so the next slot is out
  // of range.
  EXPECT_EQ(SingleArrayPosForXYValue(49999, 49998, 50000), 1249974999);
  EXPECT_EQ(XYFromSingleArrayPosPos(1249974999, 50000), (TXYPair{49999, 49998}));
  EXPECT_EQ(XYFromSingleArrayPosPos(1249975000, 50000), (TXYPair{-1, -1}));
  const int32_t big = std::numeric_limits<int32_t>::max();
  const int64_t last = SingleArrayPosForXYValue(big - 1, big - 2, big);
  // n(n+1)/2 - n - 1 equals n(n-1)/2 - 1, which is the last pair's slot even for the largest
  // count.
  EXPECT_EQ(last, SingleArrayLengthForXInterRelationships(big) - big - 1);
  EXPECT_EQ(SingleArrayPosForXYValue1Based(big, big - 1, big), last + 1);
}

TEST(Bits, EveryBitAndIndexesOutsideTheWord) {
  for (int32_t i = 0; i < 32; ++i) {
    uint32_t word = 0;
    SetBit32(i, word);
    EXPECT_EQ(word, uint32_t{1} << i);
    EXPECT_TRUE(IsBitSet32(i, word));
    EXPECT_FALSE(IsBitSet32(i, ~word));
  }
  for (int32_t i = 0; i < 16; ++i) {
    uint16_t word = 0;
    SetBit16(i, word);
    EXPECT_EQ(word, bit_array16[static_cast<size_t>(i)]);
    EXPECT_TRUE(IsBitSet16(i, word));
  }
  EXPECT_EQ(bit_array32[31], 0x80000000u);
  uint32_t word32 = 5;
  uint16_t word16 = 5;
  // Indexes outside the word neither set a bit nor read as set, even in an all-ones word, so both
  // words keep their starting value of 5.
  for (int32_t index : {-1, 32, 1000}) {
    SetBit32(index, word32);
    EXPECT_FALSE(IsBitSet32(index, 0xFFFFFFFFu));
  }
  for (int32_t index : {-1, 16}) {
    SetBit16(index, word16);
    EXPECT_FALSE(IsBitSet16(index, 0xFFFF));
  }
  EXPECT_EQ(word32, 5u);
  EXPECT_EQ(word16, 5u);
}

TEST(SwapAround, ExchangesTheFields) {
  T2_longint_rec pair{1, 2};
  SwapAround(pair);
  EXPECT_EQ(pair.long0, 2);
  EXPECT_EQ(pair.long1, 1);
}

}  // namespace
