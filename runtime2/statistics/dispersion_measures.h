// How evenly the hits of a query spread over the parts of a corpus (its texts): the range,
// Juilland's D, Gries's DP and its normalised form DPnorm, from each part's size in words and
// its hits. The corpus jobs compute them over texts scanned one by one; an answer from a corpus
// index is held to the same numbers, so the definitions below are exact.
//
// Parts i = 1 .. n with sizes s_i >= 0 (words) and hits v_i >= 0; S = sum s_i, V = sum v_i.
//   range   the number of parts with v_i > 0.
//   D       Juilland's D over the m parts with words (s_i > 0): r_i = v_i / s_i, mean r and
//           population standard deviation sd (divided by m), CV = sd / mean,
//           D = 1 - CV / sqrt(m - 1). With the population deviation CV is at most sqrt(m - 1),
//           so D lies in [0, 1]: 1 for equal relative frequencies in every part, 0 for all hits
//           in one part. A part without words has no relative frequency and is left out.
//   DP      Gries's deviation of proportions: e_i = s_i / S, o_i = v_i / V,
//           DP = sum |o_i - e_i| / 2, in [0, 1 - min e_i]: 0 for hits in proportion to sizes.
//   DPnorm  DP / (1 - min_i e_i) (Lijffijt and Gries), in [0, 1]; min over all n parts.
// Sums run over the parts in their order, in double; D and DPnorm are clamped into [0, 1] so
// that rounding cannot leave them a hair outside.
//
// No result is NaN. Where a formula has no value the result is fixed, as docs/statistics.md
// lists: no hits in the parts with words (V = 0, or only hits in parts without words) gives
// D = 0; a single part with words, or equal relative frequencies, gives D = 1 (no variation);
// V = 0 or S = 0 gives DP = DPnorm = 0; a single part gives DP = DPnorm = 0. Negative sizes
// and hits count as 0.
#pragma once

#include <cstdint>
#include <span>

// One part of a corpus: its size in words and the hits of the query in it.
struct DispersionPart {
  int64_t size = 0;
  int64_t hits = 0;
};

// The measures of a query over the parts, with the totals they come from.
struct DispersionMeasures {
  int64_t parts = 0;  // n
  int64_t size = 0;   // S, words in all parts (held at INT64_MAX)
  int64_t hits = 0;   // V (held at INT64_MAX)
  int64_t range = 0;  // parts with at least one hit
  double juilland_d = 0;
  double dp = 0;
  double dp_norm = 0;

  bool operator==(const DispersionMeasures &) const = default;
};

// The measures of the parts, as defined above.
DispersionMeasures DispersionOf(std::span<const DispersionPart> parts);

// Hits per million words: hits * 1e6 / size; 0 when size <= 0 (an empty part) or hits <= 0.
double PerMillionWords(int64_t hits, int64_t size);
