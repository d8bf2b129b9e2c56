/*
 * Computes association scores for word pairs, keyness statistics for a word's frequency in two
 * corpora, and dispersion, entropy and merging helpers for counts. Most scores take 32-bit counts
 * a, b, c and N, widen them to double, and pass the result through NotNaN, so an undefined
 * quotient comes back as 0 rather than NaN. Where a zero would feed a logarithm or a division,
 * FloorDouble or FlooredShare puts kSmallestDouble or kSmallestSingle in its place.
 * RelationshipComputation picks a score by its measure code, and KWStatsCalculated runs
 * KWStatsValues and copies its fields into a keyword entry.
 */
#include "runtime2/statistics/maths_routines.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "runtime1/files/logging_utilities.h"

namespace {

// ln sqrt(pi) to the eight digits the tail series has always used.
constexpr double kLnSqrtPi = 0.57236494;
// Log_Gamma sums step by step up to here and in one go beyond.
constexpr double kLogGammaStepLimit = 1e6;

// Maps NaN to 0 and leaves infinities as they are; the double overload below does the same.
float NotNaN(float value) {
  return std::isnan(value) ? 0.0f : value;
}
double NotNaN(double value) {
  return std::isnan(value) ? 0.0 : value;
}

// Zero, negative and NaN inputs all become kSmallestDouble, since NaN > 0 is false.
double FloorDouble(double value) {
  return value > 0 ? value : kSmallestDouble;
}

// ln(o/e) for positive o and e. When the quotient leaves the range of normal doubles (a floored
// frequency over an ordinary expectation), the difference of the logarithms keeps the term
// finite, as the wider registers of the first platform did.
double LnQuotient(double o, double e) {
  const double q = o / e;
  if (q >= DBL_MIN && q <= DBL_MAX) return std::log(q);
  return std::log(o) - std::log(e);
}

// The contingency cells of the association measures, each floored.
struct Cells {
  double O11, O12, O21, O22;
  double S() const { return O11 + O12 + O21 + O22; }
};
Cells ContingencyCells(int32_t a, int32_t b, int32_t c, int32_t N) {
  Cells cells{};
  // O22 is taken from N minus the already floored O11, O12 and O21. With a = 5, b = 3 and c = 5,
  // both O12 and O21 are floored, and O22 is N - 5 less two floors.
  cells.O11 = FloorDouble(c);
  cells.O12 = FloorDouble(double(a) - c);
  cells.O21 = FloorDouble(double(b) - c);
  cells.O22 = FloorDouble(double(N) - cells.O11 - cells.O12 - cells.O21);
  return cells;
}

// 2(R + C - M) from the entropies of the table k11 = c, k12 = a-c, k21 = b-c, k22 = N-a-b+c;
// empty when a cell is negative.
std::optional<double> EntropyLogLikelihood(int32_t a, int32_t b, int32_t c, int32_t N) {
  const int64_t k11 = c;
  const int64_t k12 = int64_t{a} - c;
  const int64_t k21 = int64_t{b} - c;
  const int64_t k22 = int64_t{N} - a - b + c;
  // A negative cell means the counts cannot form a table; both log-likelihood wrappers below turn
  // this into 0.
  if (k11 < 0 || k12 < 0 || k21 < 0 || k22 < 0) return std::nullopt;
  // XLnX gives 0 for 0, so an empty cell adds nothing to any entropy term.
  const auto x = [](int64_t v) { return XLnX(double(v)); };
  const double rows = x(k11 + k12 + k21 + k22) - x(k11 + k12) - x(k21 + k22);
  const double columns = x(k11 + k12 + k21 + k22) - x(k11 + k21) - x(k12 + k22);
  const double matrix = x(k11 + k12 + k21 + k22) - x(k11) - x(k12) - x(k21) - x(k22);
  return 2 * (rows + columns - matrix);
}

// A count's share of a size in single precision, floored; a size <= 0 gives the floor.
float FlooredShare(int32_t count, int32_t size) {
  if (size <= 0) return kSmallestSingle;
  const float share = float(double(count) / size);
  // A count of 0, or a share too small for float, also takes kSmallestSingle, so a non-negative
  // count never yields a share of 0.
  return share == 0 ? kSmallestSingle : share;
}

int32_t Magnitude(int32_t value) {
  // INT32_MIN has no positive 32-bit counterpart, so it maps to INT32_MAX.
  if (value == std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::max();
  return value < 0 ? -value : value;
}

}  // namespace

float Dice_Coefficient(int32_t joint, int32_t count1, int32_t count2) {
  // The sum is taken in 64 bits. Joint 3 with counts 5 and 7 gives 6 / 12 = 0.5, and a sum of 0
  // gives 0.
  const int64_t sum = int64_t{count1} + count2;
  if (sum == 0) return 0;
  return float(2.0 * joint / double(sum));
}

float Overlap_Coefficient(int32_t common, int32_t count1, int32_t count2) {
  // Divides by the smaller count: 4 common items with counts 8 and 5 give 0.8. A smaller count of
  // 0 gives 0.
  const int32_t smaller = std::min(count1, count2);
  if (smaller == 0) return 0;
  return float(double(common) / smaller);
}

float SpecificMutualInformation(int32_t a, int32_t b, int32_t c, int32_t N) {
  const double pc = double(c) / N;
  const double pa = double(a) / N;
  const double pb = double(b) / N;
  // Computes log2 of the joint share over the product of the two shares. With N > 0, c = 0 gives
  // negative infinity, while N = 0 makes the quotient NaN, which comes back as 0.
  return NotNaN(float(std::log2(pc / (pa * pb))));
}

float MI_Durrant(int32_t a, int32_t b, int32_t c, int32_t N) {
  const double expected = double(a) * double(b) / N;
  // The observed count is rounded to float, and the quotient is narrowed to float before the
  // logarithm.
  const float quotient = float(double(float(c)) / expected);
  return NotNaN(float(std::log2(double(quotient))));
}

float MI_Oakes171(int32_t a, int32_t b, int32_t c, int32_t N) {
  const Cells k = ContingencyCells(a, b, c, N);
  // Computes log2(O11 S / (R1 C1)) from the floored cells, with R1 = O11 + O12 and C1 = O11 + O21;
  // the argument is narrowed to float before the logarithm.
  const float argument = float(k.O11 * k.S() / ((k.O11 + k.O12) * (k.O11 + k.O21)));
  return NotNaN(float(std::log2(double(argument))));
}

float MI3(int32_t a, int32_t b, int32_t c, int32_t N) {
  const Cells k = ContingencyCells(a, b, c, N);
  // Cubing O11 weights the joint count. Unlike MI_Oakes171, the argument stays in double.
  const double cube = k.O11 * k.O11 * k.O11;
  return NotNaN(float(std::log2(cube * k.S() / ((k.O11 + k.O12) * (k.O11 + k.O21)))));
}

float T_Score(int32_t a, int32_t b, int32_t c, int32_t N) {
  const Cells k = ContingencyCells(a, b, c, N);
  const double expected = double(a) * double(b) / N;
  // Compares the floored observed count with the expectation a b / N and divides by sqrt(O11): c =
  // 9 against an expectation of 4 gives (9 - 4) / 3 ≈ 1.67.
  return NotNaN(float((double(float(k.O11)) - expected) / std::sqrt(k.O11)));
}

float Z_Score(int32_t a, int32_t b, int32_t c, int32_t N, int32_t span) {
  const double rest = double(N) - a;
  // N - a counts the positions left for the second word; when none are left the score is 0.
  if (rest <= 0) return 0;
  double p = double(b) / rest;
  // Floored so that p = 0 does not make the expectation and the denominator both 0.
  if (p == 0) p = kSmallestDouble;
  // The expectation is span times a times p. Span 4, a = 10 and p = 0.01 give 0.4, and c = 2 then
  // scores (2 - 0.4) / sqrt(0.99 × 0.4) ≈ 2.54.
  const double expected = double(span) * (double(a) * p);
  return NotNaN(float((double(float(c)) - expected) / std::sqrt((1 - p) * expected)));
}

float Log_Likelihood_SameCorpus_Dunning(int32_t a, int32_t b, int32_t c, int32_t N) {
  // An impossible table scores 0; a negative result is returned as it is, unlike in
  // Log_likelihood_from_Java.
  return float(EntropyLogLikelihood(a, b, c, N).value_or(0));
}

float Log_likelihood_from_Java(int32_t a, int32_t b, int32_t c, int32_t N) {
  // Same value, held at 0 from below.
  return float(std::max(EntropyLogLikelihood(a, b, c, N).value_or(0), 0.0));
}

float Log_Likelihood_SameCorpus_Everts(int32_t a, int32_t b, int32_t c, int32_t N, int32_t span) {
  // The first row holds c and b - c, the second a × span - c and the rest of N; the product a ×
  // span is taken in 64 bits.
  const TMatrix2Vector2Doubles table = {{
      {double(c), double(int64_t{b} - c)},
      {double(int64_t{a} * span - c), double(int64_t{N} - a - b + c)},
  }};
  return float(LogLikelihoodRatio(table));
}

float RelationshipComputation(int32_t measure, int32_t c, int32_t a, int32_t b, int32_t N,
                              int16_t to_left, int16_t to_right) {
  // The window width is the sum of both sides, widened before adding.
  const int32_t span = int32_t{to_left} + int32_t{to_right};
  switch (measure) {
    // The parameters arrive as c, a, b. Dice takes c first, while the other scores take a, b, c.
    case MI_Dice:
      return Dice_Coefficient(c, a, b);
    case MI_MI:
      return SpecificMutualInformation(a, b, c, N);
    case MI_MI3:
      return MI3(a, b, c, N);
    case MI_Z:
      return Z_Score(a, b, c, N, span);
    case MI_log_likelihood:
      return Log_Likelihood_SameCorpus_Everts(a, b, c, N, span);
    case MI_T_Score:
      return T_Score(a, b, c, N);
    case MI_Log_Ratio:
      // Compares a and b as shares of the same N; a quotient that is not positive scores 0.
      return KWLogRatio({a, b}, {N, N}).value_or(0);
    default:
      return 0;
  }
}

float Log_Likelihood_Lancaster(int32_t O1, int32_t O2, int32_t N1, int32_t N2) {
  const double o1 = FloorDouble(O1);
  const double o2 = FloorDouble(O2);
  const double n1 = FloorDouble(N1);
  const double n2 = FloorDouble(N2);
  // O1 = O2 = 10 with equal sizes makes both expectations 10 and the score 0.
  double e1 = (o1 + o2) * n1 / (n1 + n2);
  double e2 = (o1 + o2) * n2 / (n1 + n2);
  // Expectations that underflow to 0 are floored so that LnQuotient does not divide by 0.
  if (e1 == 0) e1 = kSmallestDouble;
  if (e2 == 0) e2 = kSmallestDouble;
  return float(2 * (o1 * LnQuotient(o1, e1) + o2 * LnQuotient(o2, e2)));
}

double LogLikelihoodRatio(const TMatrix2Vector2Doubles &k) {
  // Sum of share*ln(share) over the shares that are positive.
  const auto p = [](std::initializer_list<double> v) {
    double total = 0;
    for (double x : v) total += x;
    double sum = 0;
    for (double x : v) {
      const double share = x / total;
      if (share > 0) sum += share * std::log(share);
    }
    return sum;
  };
  const double k11 = k[0][0], k12 = k[0][1], k21 = k[1][0], k22 = k[1][1];
  const double total = k11 + k12 + k21 + k22;
  // 2N times the cell term minus the row and column terms. For {{1, 1}, {1, 1}} this is ln 0.25 -
  // ln 0.5 - ln 0.5 = 0, so independent rows and columns score 0.
  const double result =
      2 * total * (p({k11, k12, k21, k22}) - p({k11 + k12, k21 + k22}) - p({k11 + k21, k12 + k22}));
  return NotNaN(result);
}

std::optional<float> KWLogRatio(const Ttwo_KWlongints &A, const Ttwo_KWlongints &B) {
  // Each count is a share of its own size, floored so that a zero count does not reach log2(0). 10
  // in 1000 against 5 in 1000 gives log2(2) = 1.
  const double quotient = double(FlooredShare(A[0], B[0])) / double(FlooredShare(A[1], B[1]));
  // A negative count makes the quotient negative, and a NaN fails the test as well; both give no
  // value.
  if (!(quotient > 0)) return std::nullopt;
  return float(std::log2(quotient));
}

float PercentDiff(const Ttwo_KWlongints &frequencies, const Ttwo_KWlongints &sizes) {
  const auto share = [](int32_t count, int32_t size) {
    // A size of 0 or below takes the floor instead of dividing, while a zero count with a positive
    // size still gives 0.
    return size > 0 ? float(double(count) / size) : kSmallestSingle;
  };
  const float r0 = share(frequencies[0], sizes[0]);
  const float r1 = share(frequencies[1], sizes[1]);
  // With no share in the second corpus, the result is infinite with the sign of the first share,
  // or 0 when both shares are 0.
  if (r1 == 0) {
    if (r0 == 0) return 0;
    return r0 > 0 ? std::numeric_limits<float>::infinity()
                  : -std::numeric_limits<float>::infinity();
  }
  // 3 in 100 against 1 in 100 gives (0.03 - 0.01) / 0.01 × 100 = 200.
  return NotNaN(float((double(r0) - r1) / r1 * 100));
}

double FloatCorrectedIfBelowZero(bool negative, double value) {
  return negative ? -value : value;
}

TKeynessStats KWStatsValues(const Ttwo_KWlongints &frequencies, const Ttwo_KWlongints &sizes) {
  TKeynessStats stats;
  // Marks the stats failed with LL and LogRatio both 1; f, which is already filled, is kept.
  const auto guarded = [&stats] {
    stats.LL = 1.0f;
    stats.LogRatio = 1.0f;
    stats.failed = true;
    return stats;
  };
  stats.f = {Magnitude(frequencies[0]), Magnitude(frequencies[1])};
  const std::optional<float> log_ratio = KWLogRatio(frequencies, sizes);
  // Without a usable log ratio, the function stops before LL or BIC are computed.
  if (!log_ratio) return guarded();
  stats.LogRatio = *log_ratio;
  const int64_t total_size = int64_t{sizes[0]} + sizes[1];
  if (total_size == 0) return guarded();
  const double expected =
      double(sizes[0]) * double(int64_t{frequencies[0]} + frequencies[1]) / double(total_size);
  stats.LL = Log_Likelihood_Lancaster(stats.f[0], stats.f[1], sizes[0], sizes[1]);
  // A negative combined size is caught only after LL is computed, and the guard then overwrites
  // that LL with 1.
  if (total_size < 0) return guarded();
  stats.BIC_Score = float(double(stats.LL) - std::log(double(total_size)));
  // When the first corpus falls below expectation, LL is negated and negative_score is set, after
  // BIC has already used the unsigned LL.
  if (stats.f[0] < expected) {
    stats.LL = -stats.LL;
    stats.negative_score = true;
  }
  return stats;
}

TKeyword_entry_rec KWStatsCalculated(const Ttwo_KWlongints &frequencies,
                                     const Ttwo_KWlongints &sizes) {
  // failed is not copied into the entry.
  const TKeynessStats stats = KWStatsValues(frequencies, sizes);
  TKeyword_entry_rec entry;
  entry.f = stats.f;
  entry.LL = stats.LL;
  entry.BIC_Score = stats.BIC_Score;
  entry.LogRatio = stats.LogRatio;
  entry.negative_score = stats.negative_score;
  return entry;
}

float RelativeEntropy(std::span<const int32_t> counts) {
  if (counts.empty()) return 0;
  int64_t total = 0;
  // The 64-bit total includes negative counts, while only positive counts add entropy terms.
  for (int32_t x : counts) total += x;
  if (total <= 0) return 0;
  double sum = 0;
  for (int32_t x : counts) {
    if (x <= 0) continue;
    const double share = double(x) / double(total);
    sum += share * std::log2(share);
  }
  const double h = std::fabs(sum);
  // Divides H by log2 of the number of counts. {2, 2} gives 1 / 1 = 1, and a single count gives d
  // = 0 and a result of 0.
  const double d = std::log2(double(float(counts.size())));
  if (h == 0 || d == 0) return 0;
  return float(h / d);
}

double DispersionValue(std::span<const double> values) {
  const size_t n = values.size();
  // Two values or fewer give 0, as does a mean of 0.
  if (n <= 2) return 0;
  double sum = 0;
  for (double v : values) sum += v;
  const double mean = sum / double(n);
  if (mean == 0) return 0;
  double squares = 0;
  for (double v : values) squares += (v - mean) * (v - mean);
  // Sample standard deviation (divided by n - 1), then 1 - CV / sqrt(n); {1, 1, 1} has sd 0 and
  // scores 1.
  const double sd = std::sqrt(squares / double(n - 1));
  return NotNaN(1 - (sd / mean) / std::sqrt(double(n)));
}

float DispersionValue(std::span<const int32_t> values) {
  const std::vector<double> wide(values.begin(), values.end());
  return float(DispersionValue(std::span<const double>(wide)));
}

text_stats_rec MergedTextStats(const text_stats_rec &A, const text_stats_rec &B) {
  text_stats_rec merged;
  const int64_t n = int64_t{A.n} + B.n;
  // The count is summed in 64 bits and held in 32-bit range; the weights below count a negative n
  // as 0.
  merged.n = int32_t(std::clamp<int64_t>(n, std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max()));
  const double na = std::max(A.n, 0);
  const double nb = std::max(B.n, 0);
  const double total = na + nb;
  // The mean keeps its default when neither side has a positive count.
  if (total > 0) merged.mean = NotNaN(float((na * A.mean + nb * B.mean) / total));
  if (A.n <= 0) {
    // With no count on the first side, the two deviations combine as the root of the sum of their
    // squares.
    const double squares = double(A.std_dev) * A.std_dev + double(B.std_dev) * B.std_dev;
    if (squares > 0) merged.std_dev = NotNaN(float(std::sqrt(squares)));
  } else if (B.n <= 0) {
    merged.std_dev = A.std_dev;
  } else {
    // Pooled sample variance: both groups' squared deviations about the merged mean.
    const double mean = (na * A.mean + nb * B.mean) / total;
    // Two groups of 2 with means 1 and 3 and deviation 0 give a merged mean of 2, squares of 4 and
    // a deviation of sqrt(4 / 3) ≈ 1.15.
    const double squares = (na - 1) * A.std_dev * A.std_dev + (nb - 1) * B.std_dev * B.std_dev +
                           na * (A.mean - mean) * (A.mean - mean) +
                           nb * (B.mean - mean) * (B.mean - mean);
    merged.std_dev = NotNaN(float(std::sqrt(std::max(squares, 0.0) / (total - 1))));
  }
  return merged;
}

double XLnX(double x) {
  // 0, negatives and NaN give 0, the limit of x ln x at 0.
  if (!(x > 0)) return 0;
  return x * std::log(x);
}

double Log_Gamma(double x) {
  // NaN and positive infinity give 0.
  if (std::isnan(x) || x == std::numeric_limits<double>::infinity()) return 0;
  if (x > kLogGammaStepLimit) {
    // The steps add ln Gamma(x) - ln Gamma(f), f the part of x after its whole units; they end
    // below 0 exactly when f is not 0.
    const double f = x - std::floor(x);
    if (f == 0) return std::lgamma(x);
    return std::lgamma(x) - std::lgamma(f) + kLnSqrtPi;
  }
  double sum = 0;
  double y = x - 1;
  // Adds ln(x - 1) + ln(x - 2) + … while the term stays positive, so x = 4 gives ln 3 + ln 2 + ln
  // 1 = ln 6.
  while (y > 0) {
    // Called once per step, which can be up to about a million times just below the limit.
    MyYieldProcess();
    sum += std::log(y);
    y -= 1;
  }
  // A non-whole x ends with y below 0 and adds kLnSqrtPi: x = 2.5 gives ln 1.5 + ln 0.5 +
  // kLnSqrtPi.
  if (y < 0) sum += kLnSqrtPi;
  return sum;
}

double ChiSquareProbability(float x) {
  // With one degree of freedom the upper tail is P(|Z| > sqrt(x)) for a standard normal Z,
  // which erfc gives to full double precision from 0 up to x near 1490, where the tail passes
  // below the smallest double; no series, no floor, no cut-off.
  const double value = std::isnan(x) ? 0.0 : std::fabs(double(x));
  return std::erfc(std::sqrt(value / 2));
}

float Dice_Coefficient(std::span<const uint32_t> A, std::span<const uint32_t> B) {
  if (A.empty() || B.empty()) return 0;
  // Each element of B can match only once, so {1, 1, 2} and {1, 2, 2} match twice and score 4 / 6.
  std::vector<char> used_b(B.size(), 0);
  int64_t matches = 0;
  for (uint32_t item : A) {
    for (size_t j = 0; j < B.size(); ++j) {
      if (!used_b[j] && B[j] == item) {
        used_b[j] = 1;
        ++matches;
        break;
      }
    }
  }
  return float(2.0 * double(matches) / (double(A.size()) + double(B.size())));
}

float Overlap_Coefficient(std::span<const uint32_t> A, std::span<const uint32_t> B) {
  if (A.empty() || B.empty()) return 0;
  std::vector<char> used_a(A.size(), 0), used_b(B.size(), 0);
  size_t longest = 0;
  // Each unused A[i] takes the first unused equal B[j] and extends the run forward, marking its
  // elements so that no later run starts on them; only the longest run counts.
  for (size_t i = 0; i < A.size(); ++i) {
    if (used_a[i]) continue;
    for (size_t j = 0; j < B.size(); ++j) {
      if (used_b[j] || B[j] != A[i]) continue;
      size_t run = 1;
      while (i + run < A.size() && j + run < B.size() && A[i + run] == B[j + run]) {
        used_a[i + run] = 1;
        used_b[j + run] = 1;
        ++run;
      }
      used_a[i] = 1;
      used_b[j] = 1;
      longest = std::max(longest, run);
      break;
    }
  }
  // {1, 2, 3} against {5, 1, 2} finds the run 1, 2 and scores 2 / 3.
  return float(double(longest) / double(std::min(A.size(), B.size())));
}

double FiniteDouble(double value) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  if (std::isnan(value)) return 0.0;
  // Infinities are held at the largest finite double before the text round trip.
  value = std::clamp(value, -kLargest, kLargest);
  char text[32];
  // The round trip through text rounds the value to nine significant digits.
  std::snprintf(text, sizeof text, "%.9g", value);
  return std::strtod(text, nullptr);
}

double FiniteSingle(double value) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (std::isnan(value)) return 0.0;
  // Held within float range, then rounded to nine significant digits; the result stays a double.
  value = std::clamp(value, -kLargest, kLargest);
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return std::strtod(text, nullptr);
}
