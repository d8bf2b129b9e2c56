// The concordance settings: sort levels and kinds, clusters, spans, display and hide options,
// mutual-information statistics and the settings record, with their enumerations, sets and layouts.
// One family of the records of my_types_mini.h, whose rules they follow.
#pragma once

#include <array>
#include <cstdint>
#include <tuple>

#include "runtime1/definitions/basic_types.h"
#include "runtime1/definitions/my_types_text_settings.h"
#include "runtime1/definitions/record_codec.h"

// The three sort levels, indexes of the per-level arrays.
enum TSortLevel : uint8_t { main_sort = 0, second_sort = 1, third_sort = 2 };
// Gives 3 to match the three-element per-level arrays that TSortLevel indexes: treble_sort_type
// and the arrays of T3SortFeatures.
constexpr int EnumCount(TSortLevel) {
  return 3;
}
// Returns the type name and its enumerator names, comma-separated in value order; the list must be
// kept in step with the enumeration.
constexpr TEnumNames EnumNames(TSortLevel) {
  return {"TSortLevel", "main_sort, second_sort, third_sort"};
}

// Word counts to the left and right of the search word, a 4-byte layout. Values read from files
// may be negative or large; CollocSpan clamps them when turning them into spans.
struct Tdouble_smallint_type {
  int16_t to_left = 0;
  int16_t to_right = 0;
  friend bool operator==(const Tdouble_smallint_type &, const Tdouble_smallint_type &) = default;
};

// Its layout is 10 bytes, with a zero pad byte after case_sensitive.
struct cluster_rec_type {
  int16_t spare = 0;
  int16_t to_left = 0;
  int16_t to_right = 0;
  int16_t min_freq = 0;
  bool case_sensitive = false;
  friend bool operator==(const cluster_rec_type &, const cluster_rec_type &) = default;
};

// One flag per sort level in each array, indexed by TSortLevel. Each array takes three bytes of
// the 9-byte layout.
struct T3SortFeatures {
  std::array<bool, 3> case_sensitive{};
  std::array<bool, 3> boll_ascending{};
  std::array<bool, 3> spare_Wanted{};
  friend bool operator==(const T3SortFeatures &, const T3SortFeatures &) = default;
};

enum concordance_sort_type : uint8_t {
  // Values 0 to 10 are the positional sorts from left to right with cs_centre at 5.
  // SortSpanFromSort adds 45 on that order, and SortStr indexes its captions by value.
  cs_left5 = 0,
  cs_left4 = 1,
  cs_left3 = 2,
  cs_left2 = 3,
  cs_left1 = 4,
  cs_centre = 5,
  cs_right1 = 6,
  cs_right2 = 7,
  cs_right3 = 8,
  cs_right4 = 9,
  cs_right5 = 10,
  cs_context_word_position = 11,
  cs_set = 12,
  cs_filename = 13,
  cs_textdate = 14,
  cs_by_tag = 15,
  cs_by_tag_distance = 16,
  cs_file_percent = 17,
  cs_word_number = 18,
  cs_sentence_number = 19,
  cs_sentence_position = 20,
  cs_paragraph_number = 21,
  cs_paragraph_position = 22,
  cs_heading_number = 23,
  cs_heading_position = 24,
  cs_section_number = 25,
  cs_section_position = 26,
  cs_word_rarity = 27,
  cs_highlighted_collocate = 28,
  cs_whole_line = 29,
  // The highest value; EnumCount gives 31, one more than this.
  cs_byte_position = 30,
};
constexpr int EnumCount(concordance_sort_type) {
  return 31;
}
constexpr TEnumNames EnumNames(concordance_sort_type) {
  return {"concordance_sort_type",
          "cs_left5, cs_left4, cs_left3, cs_left2, cs_left1, cs_centre, cs_right1, cs_right2, "
          "cs_right3, cs_right4, cs_right5, cs_context_word_position, cs_set, cs_filename, "
          "cs_textdate, cs_by_tag, cs_by_tag_distance, cs_file_percent, cs_word_number, "
          "cs_sentence_number, cs_sentence_position, cs_paragraph_number, cs_paragraph_position, "
          "cs_heading_number, cs_heading_position, cs_section_number, cs_section_position, "
          "cs_word_rarity, cs_highlighted_collocate, cs_whole_line, cs_byte_position"};
}
using treble_sort_type = std::array<concordance_sort_type, 3>;

enum Tcollocates_stop_at_type : uint8_t {
  // Stored by number in collocates_stop_at and context_stop_at, so these values must not be
  // renumbered.
  coll_stop_none = 0,
  coll_stop_punctuation = 1,
  coll_stop_sentence = 2,
  coll_stop_paragraph = 3,
  coll_stop_heading = 4,
  coll_stop_section = 5,
  coll_stop_text = 6,
};
constexpr int EnumCount(Tcollocates_stop_at_type) {
  return 7;
}
constexpr TEnumNames EnumNames(Tcollocates_stop_at_type) {
  return {"Tcollocates_stop_at_type",
          "coll_stop_none, coll_stop_punctuation, coll_stop_sentence, coll_stop_paragraph, "
          "coll_stop_heading, coll_stop_section, coll_stop_text"};
}

enum TConc_display_possibilities : uint8_t {
  // Members of TConc_display, which occupies one byte in the settings layout (offset 1744, the
  // next field at 1745).
  conc_hide_tag_file_tags = 0,
  conc_hide_words = 1,
  conc_cut_spaces = 2,
  conc_sentence_only = 3,
  conc_tag_string_only = 4,
};
using TConc_display = TEnumSet<5, 1>;

enum THideOptions : uint8_t {
  // Members of THideOptionsSet, which occupies one byte at offset 1766 in the settings layout.
  hide_empty_tags = 0,
  hide_sentence_tags = 1,
  hide_paragraph_tags = 2,
  hide_heading_tags = 3,
  hide_section_tags = 4,
};
using THideOptionsSet = TEnumSet<5, 1>;

// Word positions around a search word: 50 is the centre, v < 50 is 50 - v words to the left,
// v > 50 is v - 50 words to the right.
enum TConcordance_span_type : uint8_t {
  // Fifty words to the left, the lowest value CollocSpan produces.
  span_L50 = 0,
  span_L05 = 45,
  span_L01 = 49,
  span_Centre = 50,
  span_R01 = 51,
  span_R05 = 55,
  span_R50 = 100,
  // One past fifty words to the right. ConcordanceSpanStr gives it the centre caption, and
  // CollocSpan clamps larger results to it.
  span_R51 = 101,
};
constexpr int EnumCount(TConcordance_span_type) {
  // Counts every value from 0 to 101, not only the eight named ones; the unnamed values between
  // them are valid spans, such as 47 for three words to the left.
  return 102;
}
// TFixedSortSpanRange: the spans of the eleven positional sorts, span_L05 .. span_R05.
constexpr TConcordance_span_type kFixedSortSpanFirst = span_L05;
// 55, the span of cs_right5.
constexpr TConcordance_span_type kFixedSortSpanLast = span_R05;

struct Tdouble_colloc_span_type {
  // Both ends default to the centre.
  TConcordance_span_type leftmost = span_Centre;
  TConcordance_span_type rightmost = span_Centre;
  friend bool operator==(const Tdouble_colloc_span_type &,
                         const Tdouble_colloc_span_type &) = default;
};

enum TMutualInfoStats : uint8_t {
  // This order indexes the score arrays of PassesRelationshipThresholdTests and the captions of
  // MutualInfoChoices.
  MI_Dice = 0,
  MI_MI = 1,
  MI_MI3 = 2,
  MI_Z = 3,
  MI_log_likelihood = 4,
  MI_T_Score = 5,
  MI_Log_Ratio = 6,
};
constexpr int EnumCount(TMutualInfoStats) {
  return 7;
}
constexpr TEnumNames EnumNames(TMutualInfoStats) {
  return {"TMutualInfoStats",
          "MI_Dice, MI_MI, MI_MI3, MI_Z, MI_log_likelihood, MI_T_Score, MI_Log_Ratio"};
}
// Used as an array size where a constant is needed; it must equal EnumCount(TMutualInfoStats).
constexpr int kMutualInfoStats = 7;

// The concordance settings, held as a 2580-byte image whose offsets are given by its layout below;
// member order here does not set the file order.
struct TConcSettingsRec32 {
  // The search fields, in the search syntax users type.
  TFixedText<81> concordance_word;
  TFixedText<81> exclusion_word;
  TFixedText<81> spare_tag_context_word;
  TFixedText<81> concordance_context_word;
  int32_t entries_wanted_per_sw = 0;
  int32_t entries = 0;
  int32_t original_entries = 0;
  int32_t run_words_processed = 0;
  int16_t tag_string_only_on_number = 0;
  int16_t tag_string_only_off_number = 0;
  int32_t context_exact_gap_required = 0;
  // Covers bytes 672 to 1703, ending where colloc_horizons begins at 1704.
  TReserved<1032> spare_language_details{};
  Tdouble_smallint_type colloc_horizons;
  Tdouble_smallint_type context_horizons;
  cluster_rec_type cluster_settings;
  // One byte at 1722, right after the 10-byte cluster settings that start at 1712.
  tag_on_off_type spare_text_format = tag_on;
  bool spare_plot_computed = false;
  bool spare_Clusters_computed = false;
  bool spare_Patterns_computed = false;
  bool spare_collocates_computed = false;
  bool spare_trim_textfile_output = false;
  bool show_tag_descriptions = false;
  bool spare_Association_computed = false;
  bool show_percents_not_raw_numbers = false;
  bool collocates_use_stoplist = false;
  bool file_based = false;
  bool blanking = false;
  bool with_collocates = false;
  bool with_exclusion = false;
  bool with_context = false;
  Tcollocates_stop_at_type collocates_stop_at = coll_stop_none;
  uint8_t min_coll_len = 0;
  bool SW_padded = false;
  // Two bytes at 1740, after the three bytes of collocates_stop_at, min_coll_len and SW_padded.
  uint16_t characters_to_save_on_disk = 0;
  uint16_t min_coll_freq = 0;
  TConc_display conc_display_setting;
  // Three one-byte sorts at 1745 to 1747, in main, second, third order.
  treble_sort_type Treblesort{};
  T3SortFeatures sort_features;
  Tcollocates_stop_at_type context_stop_at = coll_stop_none;
  int16_t cluster_n_min = 0;
  int16_t cluster_n_max = 0;
  TMutualInfoStats spare_RelationshipsProc = MI_Dice;
  uint8_t saved_concrec_version_number = 0;
  uint8_t tags_to_show_in_context = 0;
  uint8_t min_colloc_texts = 0;
  THideOptionsSet hideOptions;
  bool ignore_conc_text_stats = false;
  bool show_full_filename_path = false;
  bool skip_punctuation = false;
  bool merge_sws_for_collocs = false;
  int32_t spare_characters_for_textonly_display = 0;
  bool auto_lemmatise_collocs = false;
  bool there_are_lemmatised_collocs = false;
  bool collocates_case_sensitive = false;
  bool spare_timeline_computed = false;
  bool show_colloc_0Freq = false;
  bool stoplist_on_sw_too = false;
  bool plotFilesBeforeSWs = false;
  bool known_whether_SWs_contain_tags = false;
  int32_t avoid_hits_within_X_words = 0;
  int32_t column_for_relationships_computation = 0;
  // Bytes 1792 to 2579, which brings the image to exactly kSize.
  TReserved<788> spare{};
  friend bool operator==(const TConcSettingsRec32 &, const TConcSettingsRec32 &) = default;
};

// ---- Layouts ----
// F(member, offset) names one field of the record R of the layout being written.
#define QV_F(member, offset) \
  Field<&R::member, offset, #member> {}

// Each field entry pairs a member with its byte offset in the image.
template <>
struct TRecordLayout<Tdouble_smallint_type> {
  using R = Tdouble_smallint_type;
  static constexpr size_t kSize = 4;
  // The two 16-bit counts at offsets 0 and 2.
  static constexpr auto kFields = std::tuple{QV_F(to_left, 0), QV_F(to_right, 2)};
};

template <>
struct TRecordLayout<cluster_rec_type> {
  using R = cluster_rec_type;
  static constexpr size_t kSize = 10;
  // The zero pad at byte 9 brings the image to its 10-byte size.
  static constexpr auto kFields =
      std::tuple{QV_F(spare, 0),    QV_F(to_left, 2),        QV_F(to_right, 4),
                 QV_F(min_freq, 6), QV_F(case_sensitive, 8), Zeros<9, 1>{}};
};

template <>
struct TRecordLayout<T3SortFeatures> {
  using R = T3SortFeatures;
  static constexpr size_t kSize = 9;
  // Three 3-byte arrays end to end with no padding, giving 9 bytes.
  static constexpr auto kFields =
      std::tuple{QV_F(case_sensitive, 0), QV_F(boll_ascending, 3), QV_F(spare_Wanted, 6)};
};

template <>
struct TRecordLayout<TConcSettingsRec32> {
  using R = TConcSettingsRec32;
  static constexpr size_t kSize = 2580;
  // The zero pad at 1771 puts spare_characters_for_textonly_display at 1772, a multiple of 4.
  // Offsets elsewhere follow field sizes directly, as when Treblesort at 1745 plus three bytes
  // gives sort_features at 1748.
  static constexpr auto kFields = std::tuple{QV_F(concordance_word, 0),
                                             QV_F(exclusion_word, 162),
                                             QV_F(spare_tag_context_word, 324),
                                             QV_F(concordance_context_word, 486),
                                             QV_F(entries_wanted_per_sw, 648),
                                             QV_F(entries, 652),
                                             QV_F(original_entries, 656),
                                             QV_F(run_words_processed, 660),
                                             QV_F(tag_string_only_on_number, 664),
                                             QV_F(tag_string_only_off_number, 666),
                                             QV_F(context_exact_gap_required, 668),
                                             QV_F(spare_language_details, 672),
                                             QV_F(colloc_horizons, 1704),
                                             QV_F(context_horizons, 1708),
                                             QV_F(cluster_settings, 1712),
                                             QV_F(spare_text_format, 1722),
                                             QV_F(spare_plot_computed, 1723),
                                             QV_F(spare_Clusters_computed, 1724),
                                             QV_F(spare_Patterns_computed, 1725),
                                             QV_F(spare_collocates_computed, 1726),
                                             QV_F(spare_trim_textfile_output, 1727),
                                             QV_F(show_tag_descriptions, 1728),
                                             QV_F(spare_Association_computed, 1729),
                                             QV_F(show_percents_not_raw_numbers, 1730),
                                             QV_F(collocates_use_stoplist, 1731),
                                             QV_F(file_based, 1732),
                                             QV_F(blanking, 1733),
                                             QV_F(with_collocates, 1734),
                                             QV_F(with_exclusion, 1735),
                                             QV_F(with_context, 1736),
                                             QV_F(collocates_stop_at, 1737),
                                             QV_F(min_coll_len, 1738),
                                             QV_F(SW_padded, 1739),
                                             QV_F(characters_to_save_on_disk, 1740),
                                             QV_F(min_coll_freq, 1742),
                                             QV_F(conc_display_setting, 1744),
                                             QV_F(Treblesort, 1745),
                                             QV_F(sort_features, 1748),
                                             QV_F(context_stop_at, 1757),
                                             QV_F(cluster_n_min, 1758),
                                             QV_F(cluster_n_max, 1760),
                                             QV_F(spare_RelationshipsProc, 1762),
                                             QV_F(saved_concrec_version_number, 1763),
                                             QV_F(tags_to_show_in_context, 1764),
                                             QV_F(min_colloc_texts, 1765),
                                             QV_F(hideOptions, 1766),
                                             QV_F(ignore_conc_text_stats, 1767),
                                             QV_F(show_full_filename_path, 1768),
                                             QV_F(skip_punctuation, 1769),
                                             QV_F(merge_sws_for_collocs, 1770),
                                             Zeros<1771, 1>{},
                                             QV_F(spare_characters_for_textonly_display, 1772),
                                             QV_F(auto_lemmatise_collocs, 1776),
                                             QV_F(there_are_lemmatised_collocs, 1777),
                                             QV_F(collocates_case_sensitive, 1778),
                                             QV_F(spare_timeline_computed, 1779),
                                             QV_F(show_colloc_0Freq, 1780),
                                             QV_F(stoplist_on_sw_too, 1781),
                                             QV_F(plotFilesBeforeSWs, 1782),
                                             QV_F(known_whether_SWs_contain_tags, 1783),
                                             QV_F(avoid_hits_within_X_words, 1784),
                                             QV_F(column_for_relationships_computation, 1788),
                                             QV_F(spare, 1792)};
};

#undef QV_F

// The build stops if LayoutIsExact is false for any of these four layouts, so an offset or size
// changed in one place must be matched in the layout.
static_assert(LayoutIsExact<Tdouble_smallint_type>());
static_assert(LayoutIsExact<cluster_rec_type>());
static_assert(LayoutIsExact<T3SortFeatures>());
static_assert(LayoutIsExact<TConcSettingsRec32>());
