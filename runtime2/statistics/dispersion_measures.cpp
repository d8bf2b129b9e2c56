#include "runtime2/statistics/dispersion_measures.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

int64_t NonNegative(int64_t count) {
  return std::max<int64_t>(count, 0);
}

// a + b, held at INT64_MAX; both non-negative.
int64_t SaturatedSum(int64_t a, int64_t b) {
  return a > std::numeric_limits<int64_t>::max() - b ? std::numeric_limits<int64_t>::max() : a + b;
}

double Clamped01(double value) {
  return std::clamp(value, 0.0, 1.0);
}

// Juilland's D over the parts with words; see the header for its fixed values.
double JuillandD(std::span<const DispersionPart> parts) {
  int64_t m = 0;
  double sum = 0;
  for (const DispersionPart &part : parts) {
    if (NonNegative(part.size) == 0) continue;
    ++m;
    sum += static_cast<double>(NonNegative(part.hits)) / static_cast<double>(part.size);
  }
  if (m == 0 || sum == 0) return 0;
  if (m == 1) return 1;
  const double mean = sum / static_cast<double>(m);
  double squares = 0;
  for (const DispersionPart &part : parts) {
    if (NonNegative(part.size) == 0) continue;
    const double deviation =
        static_cast<double>(NonNegative(part.hits)) / static_cast<double>(part.size) - mean;
    squares += deviation * deviation;
  }
  const double cv = std::sqrt(squares / static_cast<double>(m)) / mean;
  return Clamped01(1 - cv / std::sqrt(static_cast<double>(m - 1)));
}

}  // namespace

DispersionMeasures DispersionOf(std::span<const DispersionPart> parts) {
  DispersionMeasures measures;
  measures.parts = static_cast<int64_t>(parts.size());
  // The shares come from totals in double, which do not stop at the largest count.
  double size = 0, hits = 0;
  for (const DispersionPart &part : parts) {
    measures.size = SaturatedSum(measures.size, NonNegative(part.size));
    measures.hits = SaturatedSum(measures.hits, NonNegative(part.hits));
    size += static_cast<double>(NonNegative(part.size));
    hits += static_cast<double>(NonNegative(part.hits));
    if (part.hits > 0) ++measures.range;
  }
  measures.juilland_d = JuillandD(parts);
  if (measures.hits == 0 || measures.size == 0 || parts.size() < 2) return measures;
  double deviations = 0, smallest_share = 1;
  for (const DispersionPart &part : parts) {
    const double expected = static_cast<double>(NonNegative(part.size)) / size;
    const double observed = static_cast<double>(NonNegative(part.hits)) / hits;
    deviations += std::fabs(observed - expected);
    smallest_share = std::min(smallest_share, expected);
  }
  measures.dp = deviations / 2;
  // With two parts or more the smallest share is at most 1/2, so the quotient is finite.
  measures.dp_norm = Clamped01(measures.dp / (1 - smallest_share));
  return measures;
}

double PerMillionWords(int64_t hits, int64_t size) {
  if (size <= 0 || hits <= 0) return 0;
  return static_cast<double>(hits) * 1e6 / static_cast<double>(size);
}
