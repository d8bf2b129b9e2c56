// The relationship (mutual-information) settings, their stop-list options and checks, with their
// enumerations, sets and layouts. One family of the records of my_types_mini.h, whose rules they
// follow.
#pragma once

#include <array>
#include <cstdint>
#include <tuple>

#include "runtime1/definitions/basic_types.h"
#include "runtime1/definitions/my_types_concordance.h"
#include "runtime1/definitions/record_codec.h"

// Kept in one byte, at offset 7 of TMutual_info_settings32. EnumCount gives 4, covering the values
// 0 to 3; numerically mis_filter_both_words equals mis_filter_word1 | mis_filter_word2.
enum TMIStopListOptions : uint8_t {
  MIS_none = 0,
  mis_filter_word1 = 1,
  mis_filter_word2 = 2,
  mis_filter_both_words = 3,
};
constexpr int EnumCount(TMIStopListOptions) {
  return 4;
}
constexpr TEnumNames EnumNames(TMIStopListOptions) {
  return {"TMIStopListOptions",
          "MIS_none, mis_filter_word1, mis_filter_word2, mis_filter_both_words"};
}

// The on-disk image is 180 bytes. Each Tcollocates_stop_at_type, bool and TMIStopListOptions here
// takes one byte, so offsets 0 to 8 hold nine single-byte fields and spareb fills 9 to 15. That
// puts MI_span on the four-byte boundary at 16.
struct TMutual_info_settings32 {
  Tcollocates_stop_at_type spare_stop = coll_stop_none;
  Tcollocates_stop_at_type stop_at = coll_stop_none;
  bool omit_left_right_matches = false;
  bool omit_numbers = false;
  bool show_pairs_twice = false;
  bool recompute_total_tokens = false;
  bool two_way = false;
  TMIStopListOptions MIStopListOption = MIS_none;
  bool use_OR_for_minima = false;
  TReserved<7> spareb{};
  int32_t MI_span = 0;  // the window in words
  int32_t spare_MI_min_freq = 0;
  float MI_max_percent = 0;
  // The layout gives minima the 28 bytes from 28 to 55, so kMutualInfoStats is 7 floats. Adding a
  // measure would move spare_minima and everything after it, and the layout check would then fail.
  std::array<float, kMutualInfoStats> minima{};  // the minimum score per measure
  TReserved<40> spare_minima{};
  int32_t MI_min_texts = 0;
  TReserved<80> spare{};
  friend bool operator==(const TMutual_info_settings32 &,
                         const TMutual_info_settings32 &) = default;
};

// One relationship between two words (w1, w2: their numbers in the word list).
struct TMutualInfo_recFeb2016 {
  int32_t n_files = 0;
  int32_t f1 = 0;
  int32_t f2 = 0;
  int32_t joint = 0;
  int32_t commonest_gap_size = 0;
  std::array<float, kMutualInfoStats> scores{};
  TReserved<36> spare{};
  // w1 at 84 and w2 at 88 follow spare, which runs from 48 to 83. The last 8 bytes of the 100-byte
  // image, 92 to 99, belong to no member; a Zeros entry covers them so the layout stays exact.
  uint32_t w1 = 0;
  uint32_t w2 = 0;
  friend bool operator==(const TMutualInfo_recFeb2016 &, const TMutualInfo_recFeb2016 &) = default;
};

// On disk this is 8 bytes: do_it at 0, three zero bytes, then threshold at 4. Seven of these make
// up proc_settings of TConcgramMutualChecks.
struct TBoolAndSingleSettings {
  bool do_it = false;
  float threshold = 0;
  friend bool operator==(const TBoolAndSingleSettings &, const TBoolAndSingleSettings &) = default;
};

struct TConcgramMutualChecks {
  bool search_needed = false;
  bool test_all_procedures = false;
  bool test_all_words = false;
  // One entry per mutual-information measure: 7 × 8 = 56 bytes, at offsets 4 to 59.
  std::array<TBoolAndSingleSettings, kMutualInfoStats> proc_settings{};
  // 81 two-byte units, 162 bytes from 60 to 221. Two zero bytes after it bring the image to 224.
  TFixedText<81> search_string;
  friend bool operator==(const TConcgramMutualChecks &, const TConcgramMutualChecks &) = default;
};

// ---- Layouts ----
// F(member, offset) names one field of the record R of the layout being written.
#define QV_F(member, offset) \
  Field<&R::member, offset, #member> {}

template <>
struct TRecordLayout<TMutual_info_settings32> {
  using R = TMutual_info_settings32;
  static constexpr size_t kSize = 180;
  static constexpr auto kFields = std::tuple{
      QV_F(spare_stop, 0),      QV_F(stop_at, 1),          QV_F(omit_left_right_matches, 2),
      QV_F(omit_numbers, 3),    QV_F(show_pairs_twice, 4), QV_F(recompute_total_tokens, 5),
      QV_F(two_way, 6),         QV_F(MIStopListOption, 7), QV_F(use_OR_for_minima, 8),
      QV_F(spareb, 9),          QV_F(MI_span, 16),         QV_F(spare_MI_min_freq, 20),
      QV_F(MI_max_percent, 24), QV_F(minima, 28),          QV_F(spare_minima, 56),
      QV_F(MI_min_texts, 96),   QV_F(spare, 100)};
};

template <>
struct TRecordLayout<TMutualInfo_recFeb2016> {
  using R = TMutualInfo_recFeb2016;
  static constexpr size_t kSize = 100;
  static constexpr auto kFields = std::tuple{QV_F(n_files, 0),
                                             QV_F(f1, 4),
                                             QV_F(f2, 8),
                                             QV_F(joint, 12),
                                             QV_F(commonest_gap_size, 16),
                                             QV_F(scores, 20),
                                             QV_F(spare, 48),
                                             QV_F(w1, 84),
                                             QV_F(w2, 88),
                                             Zeros<92, 8>{}};
};

template <>
struct TRecordLayout<TBoolAndSingleSettings> {
  using R = TBoolAndSingleSettings;
  static constexpr size_t kSize = 8;
  static constexpr auto kFields = std::tuple{QV_F(do_it, 0), Zeros<1, 3>{}, QV_F(threshold, 4)};
};

template <>
struct TRecordLayout<TConcgramMutualChecks> {
  using R = TConcgramMutualChecks;
  static constexpr size_t kSize = 224;
  static constexpr auto kFields = std::tuple{
      QV_F(search_needed, 0), QV_F(test_all_procedures, 1), QV_F(test_all_words, 2), Zeros<3, 1>{},
      QV_F(proc_settings, 4), QV_F(search_string, 60),      Zeros<222, 2>{}};
};

#undef QV_F

static_assert(LayoutIsExact<TMutual_info_settings32>());
static_assert(LayoutIsExact<TMutualInfo_recFeb2016>());
static_assert(LayoutIsExact<TBoolAndSingleSettings>());
static_assert(LayoutIsExact<TConcgramMutualChecks>());
