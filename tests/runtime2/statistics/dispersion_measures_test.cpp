// The dispersion measures on small hand-made corpora whose values were worked out by hand
// (docs/statistics.md shows the first one step by step), and on the corpora where a formula has
// no value of its own.
#include "runtime2/statistics/dispersion_measures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct Case {
  std::string name;
  std::vector<int64_t> sizes, hits;
  int64_t range;
  double d, dp, dp_norm;
};

std::vector<DispersionPart> PartsOf(const Case &c) {
  std::vector<DispersionPart> parts;
  for (size_t i = 0; i < c.sizes.size(); ++i) parts.push_back({c.sizes[i], c.hits[i]});
  return parts;
}

void RunTable(const std::vector<Case> &cases) {
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const DispersionMeasures m = DispersionOf(PartsOf(c));
    EXPECT_EQ(m.parts, static_cast<int64_t>(c.sizes.size()));
    EXPECT_EQ(m.range, c.range);
    EXPECT_NEAR(m.juilland_d, c.d, 1e-12);
    EXPECT_NEAR(m.dp, c.dp, 1e-12);
    EXPECT_NEAR(m.dp_norm, c.dp_norm, 1e-12);
    for (const double value : {m.juilland_d, m.dp, m.dp_norm}) {
      EXPECT_FALSE(std::isnan(value));
      EXPECT_GE(value, 0.0);
      EXPECT_LE(value, 1.0);
    }
  }
}

TEST(DispersionMeasures, HandWorkedDistributions) {
  RunTable({
      // Gries (2008): 50 words in parts of 9, 10, 10, 10 and 11, hits 1 to 5. r = 1/9, .2, .3,
      // .4, 5/11; mean .29313, population sd .12596, CV .42970, D = 1 - .42970/2.
      // e = .18 .2 .2 .2 .22, o = 1/15 .. 5/15: |o - e| sums to .36, DP = .18; DPnorm
      // = .18 / (1 - .18).
      {"gries", {9, 10, 10, 10, 11}, {1, 2, 3, 4, 5}, 5, 0.78515045345045, 0.18, 0.18 / 0.82},
      // r = .06 and 1/150: mean 1/30, sd 2/75, CV .8, D = .2 (a sample deviation would give
      // CV 1.131 and D below 0). e = .25 .75, o = .75 .25: DP .5, DPnorm .5/.75.
      {"two parts", {50, 150}, {3, 1}, 2, 0.2, 0.5, 2.0 / 3},
      // r = .02, 1/300, 0: mean 7/900, sd .0087489, CV 1.12486; D = 1 - 1.12486/sqrt 2.
      // e = .2 .3 .5, o = .8 .2 0: DP (.6 + .1 + .5)/2 = .6, DPnorm .6/.8.
      {"three parts", {200, 300, 500}, {4, 1, 0}, 2, 0.20460509102428, 0.6, 0.75},
      // Hits in proportion to the sizes: every relative frequency .1.
      {"proportional", {10, 20, 70}, {1, 2, 7}, 3, 1, 0, 0},
      {"even", {100, 100, 100, 100}, {2, 2, 2, 2}, 4, 1, 0, 0},
      // All hits in one part: CV is sqrt(n - 1), D exactly 0 (rounding leaves -2e-16 before the
      // clamp); DP = 1 - e of that part, DPnorm 1 only when it is the smallest part.
      {"all in one of equal parts", {100, 100, 100, 100}, {0, 0, 8, 0}, 1, 0, 0.75, 1},
      {"all in the largest part", {10, 30, 60}, {0, 0, 6}, 1, 0, 0.4, 0.4 / 0.9},
      {"all in the smallest part", {10, 30, 60}, {6, 0, 0}, 1, 0, 0.9, 1},
  });
}

TEST(DispersionMeasures, CorporaWithoutAValueOfTheirOwn) {
  RunTable({
      {"no parts", {}, {}, 0, 0, 0, 0},
      // One part: nothing varies (D 1) and the hits are where the words are (DP 0).
      {"one part", {100}, {5}, 1, 1, 0, 0},
      {"one part without hits", {100}, {0}, 0, 0, 0, 0},
      {"no hits", {10, 20, 30}, {0, 0, 0}, 0, 0, 0, 0},
      // An empty text without hits weighs nothing: D over the two others, DP unchanged.
      {"an empty part without hits", {10, 0, 10}, {1, 0, 1}, 2, 1, 0, 0},
      // Hits in a text without words (a regular expression on punctuation): D cannot see them;
      // for DP the empty part expects 0 and holds half the hits, and its share 0 is the
      // smallest.
      {"hits in an empty part", {10, 0, 10}, {1, 2, 1}, 3, 1, 0.5, 0.5},
      {"hits only in an empty part", {10, 0}, {0, 3}, 1, 0, 1, 1},
      {"no words at all", {0, 0}, {1, 0}, 1, 0, 0, 0},
      // Negative counts are 0: sizes 0 and 10, hits 3 and 0.
      {"negative counts", {-5, 10}, {3, -1}, 1, 0, 1, 1},
  });
}

// Totals past INT64_MAX are held there, and the shares still come out right.
TEST(DispersionMeasures, TotalsHeldAtTheLargestCount) {
  const int64_t big = INT64_MAX - 1;
  const std::vector<DispersionPart> parts = {{big, 1}, {big, big}};
  const DispersionMeasures m = DispersionOf(parts);
  EXPECT_EQ(m.size, INT64_MAX);
  EXPECT_EQ(m.hits, INT64_MAX);
  EXPECT_NEAR(m.dp, 0.5, 1e-12);
}

TEST(DispersionMeasures, PerMillionWords) {
  struct Row {
    int64_t hits, size;
    double expected;
  };
  const std::vector<Row> rows = {{5, 1000, 5000}, {1, 3, 1e6 / 3}, {0, 1000, 0},
                                 {3, 0, 0},       {0, 0, 0},       {-2, 10, 0}};
  for (const Row &row : rows) {
    SCOPED_TRACE(std::to_string(row.hits) + " in " + std::to_string(row.size));
    EXPECT_DOUBLE_EQ(PerMillionWords(row.hits, row.size), row.expected);
  }
}

}  // namespace
