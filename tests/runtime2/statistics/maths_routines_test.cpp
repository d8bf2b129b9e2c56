/*
 * Tests the association, keyness and distribution routines against hand-worked single-precision
 * values. Most cases are Named rows: a lambda paired with its expected value. RunTable runs each
 * row under its own trace and compares it with a tolerance relative to the expected value. Further
 * tests pin down the limits when a count is 0, the guard values of the keyness statistics, the
 * yield hook, and a sweep of extreme int32 counts that must never give NaN.
 */
#include "runtime2/statistics/maths_routines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "runtime1/files/logging_utilities.h"

namespace {

// Expected value for the measures whose limit is unbounded as a count falls to 0.
constexpr float kInf = std::numeric_limits<float>::infinity();
// Used to push totals and entropies to the int32 limit.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Single-precision results against values worked out independently: within a few units in the
// last place of a single.
void ExpectSingle(double expected, double got) {
  // Infinities are compared exactly, because the tolerance below becomes infinite and inf minus
  // inf is NaN. The 1e-12 floor gives an expected value of 0 a band of its own. For 369.08844 the
  // band is about 3.7e-4.
  if (std::isinf(expected)) {
    EXPECT_EQ(expected, got);
    return;
  }
  EXPECT_NEAR(got, expected, 1e-6 * std::fabs(expected) + 1e-12);
}

// compute is deferred, so each routine runs inside its own SCOPED_TRACE and a failure names its
// row.
struct Named {
  std::string name;
  std::function<double()> compute;
  double expected;
};

void RunTable(const std::vector<Named> &table) {
  for (const Named &row : table) {
    SCOPED_TRACE(row.name);
    ExpectSingle(row.expected, row.compute());
  }
}

// Data set X: a = 1000, b = 500, c = 50, N = 1,000,000, span 8 (4 + 4).
// Data set Y: a = 100, b = 200, c = 20, N = 10,000, span 10: exact independence in the window.
TEST(AssociationMeasures, WorkedCases) {
  // Dice is 2c over the two marginals: 2 × 10 / (20 + 30) = 0.4. Overlap divides by the smaller
  // one: 10 / 20 = 0.5. In X, MI is log2(50 × 10^6 / (1000 × 500)) = log2 100. T is (50 - 0.5) /
  // √50 ≈ 7.0004.
  RunTable({
      {"Dice 10/20/30", [] { return Dice_Coefficient(10, 20, 30); }, 0.4},
      {"Dice all 0", [] { return Dice_Coefficient(0, 0, 0); }, 0},
      {"Overlap 10/20/30", [] { return Overlap_Coefficient(10, 20, 30); }, 0.5},
      {"Overlap min 0", [] { return Overlap_Coefficient(5, 0, 7); }, 0},
      {"MI X", [] { return SpecificMutualInformation(1000, 500, 50, 1000000); }, 6.643856},
      {"MI Durrant X", [] { return MI_Durrant(1000, 500, 50, 1000000); }, 6.643856},
      {"MI Oakes X", [] { return MI_Oakes171(1000, 500, 50, 1000000); }, 6.643856},
      {"MI3 X", [] { return MI3(1000, 500, 50, 1000000); }, 17.931568},
      {"T X", [] { return T_Score(1000, 500, 50, 1000000); }, 7.000357},
      {"Z X", [] { return Z_Score(1000, 500, 50, 1000000, 8); }, 22.992250},
      {"Z Y", [] { return Z_Score(100, 200, 20, 10000, 10); }, -0.04540766},
      {"Dunning X", [] { return Log_Likelihood_SameCorpus_Dunning(1000, 500, 50, 1000000); },
       369.08844},
      {"Dunning Y", [] { return Log_Likelihood_SameCorpus_Dunning(100, 200, 20, 10000); },
       61.354580},
      {"Java X", [] { return Log_likelihood_from_Java(1000, 500, 50, 1000000); }, 369.08844},
      {"Everts X", [] { return Log_Likelihood_SameCorpus_Everts(1000, 500, 50, 1000000, 8); },
       165.89204},
      {"Everts Y", [] { return Log_Likelihood_SameCorpus_Everts(100, 200, 20, 10000, 10); },
       0.16247393},
      {"LLR X",
       [] {
         // Data set X as a 2×2 table: joint 50, node only 1000 - 50, collocate only 500 - 50, and
         // the rest of 1,000,000. It gives the same value as the Dunning form.
         return LogLikelihoodRatio({{{50, 950}, {450, 998550}}});
       },
       369.0884369},
      {"LLR Y",
       [] {
         // Data set Y the same way: 20, 100 - 20, 200 - 20, and the rest of 10,000.
         return LogLikelihoodRatio({{{20, 80}, {180, 9720}}});
       },
       61.3545785},
  });
}

// Here the expected joint count is 200 × 50 / 10000 = 1, exactly the observed c, so the true score
// is 0.
TEST(AssociationMeasures, TheEntropyFormIsClampedOnlyInTheJavaForm) {
  // Independence: the entropies cancel to a hair below 0.
  const float dunning = Log_Likelihood_SameCorpus_Dunning(200, 50, 1, 10000);
  EXPECT_LT(dunning, 0);
  EXPECT_GT(dunning, -1e-9);
  EXPECT_EQ(Log_likelihood_from_Java(200, 50, 1, 10000), 0);
}

// The Dice row is 2 × 50 / 1500. The Z and log-likelihood rows equal the span-8 results for X, so
// the span here is left + right.
TEST(AssociationMeasures, RelationshipComputationTakesTheJointFrequencyFirst) {
  struct Case {
    int32_t measure;
    int16_t left, right;
    double expected;
  };
  const std::vector<Case> cases = {
      {MI_Dice, 4, 4, 2.0 * 50 / 1500},
      {MI_MI, 4, 4, 6.643856},
      {MI_MI3, 4, 4, 17.931568},
      {MI_Z, 4, 4, 22.992250},
      {MI_log_likelihood, 4, 4, 165.89204},
      {MI_T_Score, 4, 4, 7.000357},
      {MI_Log_Ratio, 4, 4, 1.0},  // log2(1000/500): the joint frequency plays no part
      {7, 4, 4, 0},
      {-1, 4, 4, 0},
      {MI_Z, 0, 0, 0},  // no positions searched and nothing found: 0/0
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.measure);
    // The case with a span of 0 has joint 0 too, which models searching nowhere and finding
    // nothing.
    const int32_t joint = c.left + c.right == 0 ? 0 : 50;
    ExpectSingle(c.expected,
                 RelationshipComputation(c.measure, joint, 1000, 500, 1000000, c.left, c.right));
  }
  // Joint 1 and joint 400 give the same log ratio.
  EXPECT_EQ(RelationshipComputation(MI_Log_Ratio, 1, 1000, 500, 1000000, 4, 4),
            RelationshipComputation(MI_Log_Ratio, 400, 1000, 500, 1000000, 4, 4));
}

// With c = 0, T is (0 - 0.5) / √0, which is -inf.
TEST(AssociationMeasures, NoJointOccurrenceGivesTheLimit) {
  // As c falls to 0 the mutual-information measures and the T score fall without bound.
  EXPECT_EQ(SpecificMutualInformation(1000, 500, 0, 1000000), -kInf);
  EXPECT_EQ(MI_Durrant(1000, 500, 0, 1000000), -kInf);
  EXPECT_EQ(MI_Oakes171(1000, 500, 0, 1000000), -kInf);
  EXPECT_EQ(MI3(1000, 500, 0, 1000000), -kInf);
  EXPECT_EQ(T_Score(1000, 500, 0, 1000000), -kInf);
  EXPECT_EQ(Dice_Coefficient(0, 1000, 500), 0);
  // The other measures stay finite.
  EXPECT_TRUE(std::isfinite(Z_Score(1000, 500, 0, 1000000, 8)));
  EXPECT_GT(Log_Likelihood_SameCorpus_Dunning(1000, 500, 0, 1000000), 0);
  EXPECT_GT(Log_Likelihood_SameCorpus_Everts(1000, 500, 0, 1000000, 8), 0);
  // Without any node there is nothing to measure: 0/0 has no limit.
  EXPECT_EQ(SpecificMutualInformation(0, 500, 0, 1000000), 0);
  // A corpus no larger than the node count leaves no room for the collocate, and Z returns 0.
  EXPECT_EQ(Z_Score(1000, 500, 3, 1000, 8), 0);  // N <= a
}

// Arguments are text frequency, reference frequency, text size and reference size. For zero
// reference both expected counts are 5, so LL = 2 × 10 × ln 2 = 13.862944. Swapping which side is
// 0 gives the same value.
TEST(Keyness, LancasterLogLikelihood) {
  RunTable({
      {"zero reference", [] { return Log_Likelihood_Lancaster(10, 0, 1000, 1000); }, 13.862944},
      {"50/100", [] { return Log_Likelihood_Lancaster(50, 100, 10000, 100000); }, 67.897316},
      {"100/50", [] { return Log_Likelihood_Lancaster(100, 50, 10000, 100000); }, 298.15582},
      {"5/100", [] { return Log_Likelihood_Lancaster(5, 100, 1000, 1000); }, 105.35765},
      {"both 0", [] { return Log_Likelihood_Lancaster(0, 0, 1000, 1000); }, 0},
      {"zero text", [] { return Log_Likelihood_Lancaster(0, 10, 1000, 1000); }, 13.862944},
  });
}

// The log ratio is log2 of the ratio of relative frequencies: (5/1000) / (100/1000) = 0.05, and
// log2 0.05 is -4.321928. A zero side gives a finite value, mirrored in sign.
TEST(Keyness, LogRatioAndPercentDiff) {
  RunTable({
      {"LR 5/100",
       [] {
         return *KWLogRatio({5, 100}, {1000, 1000});
       },
       -4.321928},
      {"LR 50/100",
       [] {
         return *KWLogRatio({50, 100}, {10000, 100000});
       },
       2.321928},
      {"LR reference 0",
       [] {
         return *KWLogRatio({10, 0}, {1000, 1000});
       },
       142.35614},
      {"LR text 0",
       [] {
         return *KWLogRatio({0, 10}, {1000, 1000});
       },
       -142.35614},
      {"LR both 0",
       [] {
         return *KWLogRatio({0, 0}, {1000, 1000});
       },
       0},
      {"%DIFF 50/100",
       [] {
         // %DIFF = (0.005 - 0.001) / 0.001 × 100 = 400, which single precision shows as 399.99997.
         return PercentDiff({50, 100}, {10000, 100000});
       },
       399.99997},
      {"%DIFF 5/100",
       [] {
         return PercentDiff({5, 100}, {1000, 1000});
       },
       -95},
      {"%DIFF text size 0",
       [] {
         // With a text size of 0 the text frequency counts as 0, so the result is -100.
         return PercentDiff({10, 10}, {0, 1000});
       },
       -100},
      {"%DIFF reference 0",
       [] {
         return PercentDiff({10, 0}, {1000, 1000});
       },
       kInf},
      {"%DIFF negative",
       [] {
         return PercentDiff({-10, 0}, {1000, 1000});
       },
       -kInf},
      {"%DIFF both 0",
       [] {
         return PercentDiff({0, 0}, {1000, 1000});
       },
       0},
      {"corrected", [] { return FloatCorrectedIfBelowZero(true, 2.5); }, -2.5},
      {"not corrected", [] { return FloatCorrectedIfBelowZero(false, -3); }, -3},
  });
  // Frequencies of opposite signs leave the logarithm without a real value.
  EXPECT_FALSE(KWLogRatio({-5, 100}, {1000, 1000}).has_value());
}

// The LL sign follows which side is relatively more frequent. Each BIC equals |LL| minus ln of the
// two sizes' sum: 105.35765 - ln 2000 = 97.75675, and 67.897316 - ln 110000 = 56.289082.
TEST(Keyness, KWStatsCases) {
  struct Case {
    Ttwo_KWlongints f, s;
    double ll, bic, log_ratio;
    bool negative;
  };
  const std::vector<Case> cases = {
      {{5, 100}, {1000, 1000}, -105.35765, 97.756752, -4.321928, true},
      {{50, 100}, {10000, 100000}, 67.897316, 56.289082, 2.321928, false},
      {{10, 0}, {1000, 1000}, 13.862944, 6.262041, 142.35614, false},
      {{0, 10}, {1000, 1000}, -13.862944, 6.262041, -142.35614, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.f[0] << "/" << c.f[1]);
    const TKeynessStats k = KWStatsValues(c.f, c.s);
    EXPECT_EQ(k.f, c.f);
    ExpectSingle(c.ll, k.LL);
    ExpectSingle(c.bic, k.BIC_Score);
    ExpectSingle(c.log_ratio, k.LogRatio);
    EXPECT_EQ(k.negative_score, c.negative);
    EXPECT_FALSE(k.failed);
  }
}

// A size of 0, a negative frequency or a negative size sets failed, with LL and LogRatio 1, BIC 0
// and no negative score.
TEST(Keyness, TheGuardGivesOneAndKeepsWhatWasFilled) {
  struct Case {
    Ttwo_KWlongints f, s;
  };
  for (const Case &c :
       std::vector<Case>{{{5, 100}, {0, 0}}, {{-5, 100}, {1000, 1000}}, {{5, 100}, {-10, 4}}}) {
    SCOPED_TRACE(testing::Message() << c.s[0] << "," << c.s[1] << " f0=" << c.f[0]);
    const TKeynessStats k = KWStatsValues(c.f, c.s);
    EXPECT_TRUE(k.failed);
    EXPECT_EQ(k.LL, 1.0f);
    EXPECT_EQ(k.LogRatio, 1.0f);
    EXPECT_EQ(k.BIC_Score, 0);
    EXPECT_FALSE(k.negative_score);
    EXPECT_EQ(k.f, (Ttwo_KWlongints{5, 100}));
  }
}

// The statistics match the 5/100 row of KWStatsValues. The entry's other fields are left at 0 or
// empty.
TEST(Keyness, KWStatsCalculatedFillsAKeyWordEntry) {
  const TKeyword_entry_rec entry = KWStatsCalculated({5, 100}, {1000, 1000});
  EXPECT_EQ(entry.f, (Ttwo_KWlongints{5, 100}));
  ExpectSingle(-105.35765, entry.LL);
  ExpectSingle(97.756752, entry.BIC_Score);
  ExpectSingle(-4.321928, entry.LogRatio);
  EXPECT_TRUE(entry.negative_score);
  EXPECT_EQ(entry.n_texts, 0);
  EXPECT_TRUE(entry.w.empty());
  EXPECT_EQ(entry.unused_Percentdiff, 0);
}

TEST(Distributions, EntropyDispersionAndMerging) {
  using V = std::vector<int32_t>;
  using D = std::vector<double>;
  // RelativeEntropy is Shannon entropy over log2 of the number of counts, zeros included. For
  // {3,1,0,0}: 0.811278 / 2 = 0.405639. A single count gives 0. Two kMax counts give 1, so the
  // total does not overflow.
  RunTable({
      {"H 5,5",
       [] {
         return RelativeEntropy(V{5, 5});
       },
       1},
      {"H 1..4",
       [] {
         return RelativeEntropy(V{1, 2, 3, 4});
       },
       0.9232197},
      {"H 3,1,0,0",
       [] {
         return RelativeEntropy(V{3, 1, 0, 0});
       },
       0.4056391},
      {"H 7", [] { return RelativeEntropy(V{7}); }, 0},
      {"H empty", [] { return RelativeEntropy(V{}); }, 0},
      {"H zeros",
       [] {
         return RelativeEntropy(V{0, 0, 0});
       },
       0},
      {"H huge",
       [] {
         return RelativeEntropy(V{kMax, kMax});
       },
       1},
      {"D 1..4",
       [] {
         // 1 - CV / √(n - 1) with the population deviation. Mean 2.5 and sd 1.118 give CV 0.4472,
         // and 1 - 0.4472 / √3 = 0.7418.
         return DispersionValue(D{1, 2, 3, 4});
       },
       0.7418011},
      {"D ints",
       [] {
         // Mean 4, variance 40 / 5 = 8, CV 0.7071, and 1 - 0.7071 / 2 = 0.6464.
         return DispersionValue(V{2, 8, 0, 6, 4});
       },
       0.6464466},
      {"D flat",
       [] {
         return DispersionValue(D{4, 4, 4});
       },
       1},
      {"D one text",
       [] {
         return DispersionValue(D{10, 0, 0});
       },
       0},
      {"D two",
       [] {
         return DispersionValue(D{5, 9});
       },
       0},
      {"D mean 0",
       [] {
         return DispersionValue(D{0, 0, 0});
       },
       0},
      {"XLnX 0", [] { return XLnX(0); }, 0},
      {"XLnX 1", [] { return XLnX(1); }, 0},
      {"XLnX e", [] { return XLnX(std::exp(1.0)); }, 2.7182818},
      {"XLnX -1", [] { return XLnX(-1); }, 0},
  });
  // Each record holds a count, a mean and a standard deviation.
  struct Merge {
    text_stats_rec a, b;
    int32_t n;
    double mean, sd;
  };
  const std::vector<Merge> merges = {
      {{10, 5, 1}, {30, 7, 2}, 40, 6.5, 1.993579},  // pooled sample deviation
      {{0, 0, 0}, {30, 7, 2}, 30, 7, 2},            // A empty: B's mean, not 0
      {{10, 5, 1}, {0, 0, 0}, 10, 5, 1},           {{0, 0, 0}, {0, 0, 0}, 0, 0, 0},
      {{kMax, 1, 0}, {kMax, 3, 0}, kMax, 2, 1},
  };
  for (const Merge &m : merges) {
    SCOPED_TRACE(testing::Message() << m.a.n << "+" << m.b.n);
    const text_stats_rec got = MergedTextStats(m.a, m.b);
    EXPECT_EQ(got.n, m.n);
    ExpectSingle(m.mean, got.mean);
    ExpectSingle(m.sd, got.std_dev);
  }
}

TEST(Distributions, LogGammaAndChiSquareTail) {
  // Γ(1.5) = 0.5 × Γ(0.5), so its log is ln 0.5 plus the value of the 0.5 row.
  RunTable({
      {"lnG 5", [] { return Log_Gamma(5); }, std::log(24.0)},
      {"lnG 1.5", [] { return Log_Gamma(1.5); }, std::log(0.5) + 0.57236494},
      {"lnG 1", [] { return Log_Gamma(1); }, 0},
      {"lnG 0.5", [] { return Log_Gamma(0.5); }, 0.57236494},
      {"lnG 10", [] { return Log_Gamma(10); }, 12.801827},
      {"lnG big", [] { return Log_Gamma(2147483647.0); }, std::lgamma(2147483647.0)},
      {"lnG big half", [] { return Log_Gamma(3000000.5); },
       std::lgamma(3000000.5) - std::lgamma(0.5) + 0.57236494},
      {"lnG inf", [] { return Log_Gamma(std::numeric_limits<double>::infinity()); }, 0},
      {"p inf", [] { return ChiSquareProbability(kInf); }, 0},
      {"p NaN", [] { return ChiSquareProbability(std::numeric_limits<float>::quiet_NaN()); }, 1},
  });
}

TEST(Distributions, LogGammaBeyondAMillionContinuesTheStepSum) {
  // Past the limit the sum comes in one go; one more step must add ln of the last term.
  for (double x : {1000000.0, 1000000.5, 999999.25}) {
    SCOPED_TRACE(x);
    const double stepped = Log_Gamma(x);
    // Γ(x + 1) = x × Γ(x), so each step adds ln x. The tolerance scales with the result.
    EXPECT_NEAR(Log_Gamma(x + 1), stepped + std::log(x), 1e-12 * stepped);
  }
}

TEST(Distributions, ChiSquareTailIsExactForEveryValue) {
  // SciPy's chi2.sf(x, 1) of each single x, to its last digit: the tail below 1, in the middle,
  // and far out where key words of real corpora lie (a log likelihood of 509.8 is common).
  const struct {
    float x;
    double tail;
  } cases[] = {
      {0.0f, 1.0},
      {0.5f, 0.47950012218695337},
      {1.0f, 0.31731050786291115},
      {3.84f, 0.0500435238104843},
      {10.83f, 0.0009986864203313452},
      {35.0f, 3.2970532689972886e-09},
      {36.0f, 1.9731752900753933e-09},
      {100.0f, 1.5239706048320995e-23},
      {509.8f, 7.010219402307327e-113},
      {1000.0f, 1.7958327848007363e-219},
      {1400.0f, 2.1010145162644003e-306},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_NEAR(ChiSquareProbability(c.x), c.tail, 1e-12 * c.tail);
    // The tail is taken on |x|, so a negative score gives the same probability.
    EXPECT_EQ(ChiSquareProbability(-c.x), ChiSquareProbability(c.x));
  }
  // Beyond the smallest double the tail is 0; it never rises as x grows.
  EXPECT_EQ(ChiSquareProbability(1e6f), 0);
  double previous = 1;
  // 6400 steps of 0.25 up to 1600, each tail no larger than the one before.
  for (float x = 0; x < 1600; x += 0.25f) {
    const double tail = ChiSquareProbability(x);
    ASSERT_LE(tail, previous) << x;
    previous = tail;
  }
}

// Tails far below the smallest single come out of FiniteDouble as they are, cut to nine digits
// as the printed columns show them, down to the smallest doubles; NaN and infinities never come
// out (infinities are held at the largest double, as nine digits show it).
TEST(Distributions, FiniteDoubleKeepsTinyValues) {
  const struct {
    double value, shown;
  } cases[] = {
      {7.010219402307327e-113, 7.01021940e-113},
      {2.1010145162644003e-306, 2.10101452e-306},
      {4.9406564584124654e-324, 4.9406564584124654e-324},
      {0.0500435238104843, 0.0500435238},
      {-1.5, -1.5},
      {0.0, 0.0},
      {std::numeric_limits<double>::quiet_NaN(), 0.0},
      {std::numeric_limits<double>::infinity(), 1.79769313e+308},
      {-std::numeric_limits<double>::infinity(), -1.79769313e+308},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.value);
    // Exact equality: rounding to nine digits must give these very double literals.
    EXPECT_EQ(FiniteDouble(c.value), c.shown);
  }
}

TEST(Distributions, LoopsYieldOncePerStep) {
  int calls = 0;
  // The hook is called once for each step of the loop: Log_Gamma(5) takes 4 steps.
  AYieldProcessProc = [&calls] { ++calls; };
  Log_Gamma(5);
  EXPECT_EQ(calls, 4);
  // The lambda captures a local by reference, so the hook is cleared before the test returns and
  // no later call reaches a dead variable.
  AYieldProcessProc = TYieldProcessProc();
}

TEST(IdentifierArrays, DiceAndOverlap) {
  using U = std::vector<uint32_t>;
  RunTable({
      {"Dice repeated",
       [] {
         // Each repeated 2 is matched once on each side, so the result is 2 × 2 / (3 + 3).
         return Dice_Coefficient(U{1, 2, 2}, U{2, 2, 3});
       },
       2.0 * 2 / 6},
      {"Dice reordered",
       [] {
         return Dice_Coefficient(U{1, 2, 3, 4}, U{3, 4, 1, 2});
       },
       1},
      {"Dice prefix",
       [] {
         return Dice_Coefficient(U{5, 6, 7}, U{5, 6, 7, 8, 9});
       },
       0.75},
      {"Dice empty", [] { return Dice_Coefficient(U{}, U{1}); }, 0},
      {"Overlap 2 of 3",
       [] {
         return Overlap_Coefficient(U{1, 2, 3}, U{9, 2, 3});
       },
       2.0 / 3},
      {"Overlap runs",
       [] {
         // Unlike Dice, Overlap depends on order: the same four identifiers moved two places give
         // 1 for Dice but 0.5 here.
         return Overlap_Coefficient(U{1, 2, 3, 4}, U{3, 4, 1, 2});
       },
       0.5},
      {"Overlap prefix",
       [] {
         return Overlap_Coefficient(U{5, 6, 7}, U{5, 6, 7, 8, 9});
       },
       1},
      {"Overlap repeat",
       [] {
         return Overlap_Coefficient(U{1, 1}, U{1});
       },
       1},
      {"Overlap empty", [] { return Overlap_Coefficient(U{2}, U{}); }, 0},
  });
}

// Every routine on the extreme counts, in every combination: never NaN, never a crash.
TEST(ExtremeCounts, NoRoutineReturnsNaN) {
  // 6^4 = 1296 combinations, including both int32 limits and negative counts.
  const std::vector<int32_t> counts = {0, 1, 2, kMax, -1, std::numeric_limits<int32_t>::min()};
  for (int32_t a : counts) {
    for (int32_t b : counts) {
      for (int32_t c : counts) {
        for (int32_t n : counts) {
          SCOPED_TRACE(testing::Message() << a << " " << b << " " << c << " " << n);
          // The measure ids run from -1 up to and including kRelationshipMeasureCount. The spans
          // are the int16 maximum on each side, and then 0.
          for (int32_t measure = -1; measure <= kRelationshipMeasureCount; ++measure) {
            EXPECT_FALSE(std::isnan(RelationshipComputation(measure, c, a, b, n, 32767, 32767)));
            EXPECT_FALSE(std::isnan(RelationshipComputation(measure, c, a, b, n, 0, 0)));
          }
          EXPECT_FALSE(std::isnan(MI_Durrant(a, b, c, n)));
          EXPECT_FALSE(std::isnan(MI_Oakes171(a, b, c, n)));
          EXPECT_FALSE(std::isnan(Log_Likelihood_SameCorpus_Dunning(a, b, c, n)));
          EXPECT_FALSE(std::isnan(Log_likelihood_from_Java(a, b, c, n)));
          EXPECT_FALSE(std::isnan(Overlap_Coefficient(a, b, c)));
          EXPECT_FALSE(std::isnan(Log_Likelihood_Lancaster(a, b, c, n)));
          EXPECT_FALSE(std::isnan(PercentDiff({a, b}, {c, n})));
          const TKeynessStats k = KWStatsValues({a, b}, {c, n});
          EXPECT_FALSE(std::isnan(k.LL) || std::isnan(k.BIC_Score) || std::isnan(k.LogRatio));
          EXPECT_FALSE(std::isnan(RelativeEntropy(std::vector<int32_t>{a, b, c, n})));
          EXPECT_FALSE(std::isnan(DispersionValue(std::vector<int32_t>{a, b, c, n})));
          // The merge pairs a record built from the sweep with a count-n record of mean and
          // deviation 1.
          const text_stats_rec m = MergedTextStats({a, float(b), float(c)}, {n, 1, 1});
          EXPECT_FALSE(std::isnan(m.mean) || std::isnan(m.std_dev));
          EXPECT_FALSE(
              std::isnan(LogLikelihoodRatio({{{double(a), double(b)}, {double(c), double(n)}}})));
        }
      }
    }
  }
  for (double x : {0.0, 1.0, double(kMax), -1.0, 1e300, -1e300}) {
    EXPECT_FALSE(std::isnan(XLnX(x)));
    EXPECT_FALSE(std::isnan(Log_Gamma(x)));
    EXPECT_FALSE(std::isnan(ChiSquareProbability(float(x))));
  }
  // Values whose sum overflows double must still give a number.
  EXPECT_FALSE(std::isnan(DispersionValue(std::vector<double>{1e308, -1e308, 1e308})));
  EXPECT_EQ(RelativeEntropy(std::vector<int32_t>{}), 0);
  EXPECT_EQ(DispersionValue(std::vector<double>{}), 0);
}

}  // namespace
