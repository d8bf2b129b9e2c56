// The statistics the tools show: strength of association between a node word and a collocate
// (Dice, mutual-information variants, MI3, T score, Z score, log likelihood, log ratio), the
// keyness of a word in a text against a reference corpus (log likelihood, BIC score, log ratio,
// percentage difference), a chi-square tail probability, dispersion and relative entropy,
// merged per-text statistics, and two similarity coefficients over identifier sequences.
// Stateless; every routine is reentrant (Log_Gamma calls MyYieldProcess in its loop).
//
// Numbers: counts are int32 and are widened to 64 bits or to double before any sum that could
// pass 2^31. Results are single precision where noted, computed in double and rounded once.
// Floors: where a quantity must stay positive, zero or less is replaced by the smallest positive
// denormal (kSmallestSingle, kSmallestDouble); these must survive, so never build with
// -ffast-math or flush-to-zero.
//
// No routine returns NaN (a NaN would poison every later sort). Where the counts leave a formula
// without a finite value, the result is its limit when it has one (a joint frequency of 0 gives
// -infinity for the mutual-information measures and the T score) and 0 otherwise (0/0, logarithms
// or square roots of negative numbers from inconsistent counts). docs/statistics.md lists every
// such value per routine.
//
// Argument order: the association measures take (a, b, c, N): node frequency, collocate
// frequency, joint frequency, corpus size in tokens; RelationshipComputation alone takes the
// joint frequency first.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "runtime1/definitions/my_types_mini.h"

// The smallest positive single (1.401298464324817e-45) and double (4.94e-324).
inline constexpr float kSmallestSingle = std::numeric_limits<float>::denorm_min();
inline constexpr double kSmallestDouble = std::numeric_limits<double>::denorm_min();

// A 2x2 cross-tabulation read row by row.
struct T2by2XTabs_rec {
  double a = 0, b = 0, c = 0, d = 0;
};
using TVector2Doubles = std::array<double, 2>;
// A 2x2 matrix, row 0 first: k11, k12 / k21, k22.
using TMatrix2Vector2Doubles = std::array<TVector2Doubles, 2>;

// The number of association measures (TMutualInfoStats, as the collocation settings store
// them); frequency and size pairs of key words are Ttwo_KWlongints, index 0 the text under
// study and index 1 the reference corpus.
inline constexpr int32_t kRelationshipMeasureCount = EnumCount(TMutualInfoStats{});

// ---- Association measures (single precision) ------------------------------------------------

// 2*joint / (count1 + count2); 0 when the sum is 0.
float Dice_Coefficient(int32_t joint, int32_t count1, int32_t count2);
// common / min(count1, count2); 0 when that minimum is 0.
float Overlap_Coefficient(int32_t common, int32_t count1, int32_t count2);
// log2((c/N) / ((a/N)(b/N))).
float SpecificMutualInformation(int32_t a, int32_t b, int32_t c, int32_t N);
// log2(c / (ab/N)), the quotient rounded to single before the logarithm.
float MI_Durrant(int32_t a, int32_t b, int32_t c, int32_t N);
// log2(O11*S / ((O11+O12)(O11+O21))) on the floored contingency cells, argument in single.
float MI_Oakes171(int32_t a, int32_t b, int32_t c, int32_t N);
// log2(O11^3*S / ((O11+O12)(O11+O21))) on the floored contingency cells.
float MI3(int32_t a, int32_t b, int32_t c, int32_t N);
// (O11 - ab/N) / sqrt(O11).
float T_Score(int32_t a, int32_t b, int32_t c, int32_t N);
// (c - E) / sqrt(E(1-p)) with p = b/(N-a) (floored when 0) and E = span*a*p; 0 when N <= a.
float Z_Score(int32_t a, int32_t b, int32_t c, int32_t N, int32_t span);
// Dunning's G2 from the entropies of the 2x2 table; can come out a hair below 0. 0 when a
// cell of the table is negative (inconsistent counts).
float Log_Likelihood_SameCorpus_Dunning(int32_t a, int32_t b, int32_t c, int32_t N);
// The same clamped at 0.
float Log_likelihood_from_Java(int32_t a, int32_t b, int32_t c, int32_t N);
// LogLikelihoodRatio of the window table (c, b-c / a*span-c, N-a-b+c).
float Log_Likelihood_SameCorpus_Everts(int32_t a, int32_t b, int32_t c, int32_t N, int32_t span);
// The measure numbered `measure` (TMutualInfoStats) of joint frequency c, node frequency a,
// collocate frequency b and corpus size N, with span = to_left + to_right; 0 for a number out of
// range. The log ratio measure is log2(a/b) and ignores c.
float RelationshipComputation(int32_t measure, int32_t c, int32_t a, int32_t b, int32_t N,
                              int16_t to_left, int16_t to_right);
// The same with the span as the collocation settings hold it.
inline float RelationshipComputation(TMutualInfoStats measure, int32_t c, int32_t a, int32_t b,
                                     int32_t N, const Tdouble_smallint_type &span) {
  return RelationshipComputation(measure, c, a, b, N, span.to_left, span.to_right);
}

// ---- Keyness --------------------------------------------------------------------------------

// 2(O1 ln(O1/E1) + O2 ln(O2/E2)) with every argument floored; a zero frequency adds 0. Single.
float Log_Likelihood_Lancaster(int32_t O1, int32_t O2, int32_t N1, int32_t N2);
// G2 of a 2x2 table of doubles, 2T(P(k) - P(rows) - P(columns)); cells whose share is not
// positive add nothing. Double.
double LogLikelihoodRatio(const TMatrix2Vector2Doubles &k);
// log2((A0/B0) / (A1/B1)) with each share in single precision and floored (a zero share, or a
// size <= 0, becomes kSmallestSingle). Empty when the shares have opposite signs (negative
// counts), where the logarithm has no real value.
std::optional<float> KWLogRatio(const Ttwo_KWlongints &A, const Ttwo_KWlongints &B);
// Percentage difference of the relative frequencies, (r0 - r1)/r1 * 100, single; a size <= 0
// gives a share of kSmallestSingle. With a reference share of 0: 0 when the text's share is 0
// too, else +infinity (-infinity for a negative frequency).
float PercentDiff(const Ttwo_KWlongints &frequencies, const Ttwo_KWlongints &sizes);
// -value when negative is true, else value.
double FloatCorrectedIfBelowZero(bool negative, double value);

// What KWStatsCalculated writes into a key-word entry; the fields bear the entry's names.
struct TKeynessStats {
  Ttwo_KWlongints f{};  // |frequencies| (INT32_MIN counts as INT32_MAX)
  float LL = 0;         // Log_Likelihood_Lancaster, negated when the word is under-used
  float BIC_Score = 0;  // |LL| - ln(size0 + size1)
  float LogRatio = 0;   // KWLogRatio of the signed frequencies over the sizes
  bool negative_score = false;
  // Whether the guard fired (sizes summing to 0 or less, shares of opposite signs): LL and
  // LogRatio are then 1.0 and the later fields keep their cleared values.
  bool failed = false;
};
TKeynessStats KWStatsValues(const Ttwo_KWlongints &frequencies, const Ttwo_KWlongints &sizes);

// A cleared key-word entry with the fields KWStatsValues computes (f, LL, BIC_Score, LogRatio,
// negative_score); the rest stays as default construction makes it.
TKeyword_entry_rec KWStatsCalculated(const Ttwo_KWlongints &frequencies,
                                     const Ttwo_KWlongints &sizes);

// ---- Distributions and helpers --------------------------------------------------------------

// Shannon entropy of the counts over log2 of their number, in [0, 1]; 0 for no counts, a total
// of 0 or less, or a single non-zero cell. Cells of 0 or less add nothing. Single.
float RelativeEntropy(std::span<const int32_t> counts);
// 1 - (sd/mean)/sqrt(n) with the sample standard deviation; 0 when n <= 2 or the mean is 0.
double DispersionValue(std::span<const double> values);
float DispersionValue(std::span<const int32_t> values);

// The statistics of the union of two groups. n is the sum (held at INT32_MAX beyond it); a group
// whose n is 0 or less counts as empty for the mean; when A is empty the deviation is
// sqrt(A.sd^2 + B.sd^2), otherwise the pooled sample deviation of the union (A's own when B is
// empty).
text_stats_rec MergedTextStats(const text_stats_rec &A, const text_stats_rec &B);

// x ln x; 0 for x = 0, and 0 for a negative x or NaN, which have no real value.
double XLnX(double x);
// ln Gamma(x) by the sum ln(x-1) + ln(x-2) + ... while the term is positive, plus ln sqrt(pi)
// (0.57236494) when the steps end below 0: exact for positive integers and half-integers only;
// 0 < x < 1 (and any x <= 0) gives 0.57236494. Beyond a million the same sum comes from
// std::lgamma instead of a step per unit. 0 for +infinity and NaN.
double Log_Gamma(double x);
// Upper-tail probability of a chi-square value with one degree of freedom (|x| is used):
// erfc(sqrt(|x| / 2)) in double for every x, so 1 at 0, 0.05 at 3.84 and about 7e-113 at 509.8;
// 0 only where the tail is below the smallest double (x beyond about 1490) and for infinity.
// NaN counts as 0 (gives 1). Print it as a double: most tails of key words are far below the
// smallest single.
double ChiSquareProbability(float x);
// Dice coefficient of the greedy one-to-one matches between the two sequences; 0 when either is
// empty.
float Dice_Coefficient(std::span<const uint32_t> A, std::span<const uint32_t> B);
// Longest greedy common run over the shorter length (a run, not the intersection); 0 when
// either is empty.
float Overlap_Coefficient(std::span<const uint32_t> A, std::span<const uint32_t> B);

// A single-precision result for showing where no infinity may appear (the key-word and
// collocate rows): NaN as 0, +infinity and -infinity held at the largest finite single
// (+-3.40282347e+38), the rest rounded to the nine significant digits that give the single back
// exactly.
double FiniteSingle(double value);
// A double result for showing where single precision would lose it (p values far below the
// smallest single): NaN as 0, infinities held at the largest finite double, the rest rounded to
// nine significant digits.
double FiniteDouble(double value);
