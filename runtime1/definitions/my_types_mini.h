// The settings and per-file records that the tools write into their saved lists and settings
// files, with the enumerations and sets they hold. Each record is a plain struct in memory and
// has one layout table (see record_codec.h) giving the exact byte image it has on disk; the
// static_asserts below prove every table fills its record's size without gap or overlap.
//
// Values of enumerations are stored by number, so none may be reordered. A field that holds a
// reference in memory (a text, a list) has no bytes of its own on disk: its four bytes are
// written as zeros and ignored on reading, and the struct owns the text itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "runtime1/definitions/basic_types.h"
#include "runtime1/definitions/record_codec.h"

// ---- Fonts, colours and languages ----

enum TMyCanvasColourTypes : uint8_t {
  tct_text = 0,
  tct_selected_text = 1,
  tct_background = 2,
  tct_selected_background = 3,
};
constexpr int EnumCount(TMyCanvasColourTypes) {
  return 4;
}
constexpr TEnumNames EnumNames(TMyCanvasColourTypes) {
  return {"TMyCanvasColourTypes",
          "tct_text, tct_selected_text, tct_background, tct_selected_background"};
}

enum TMy_typeface : uint8_t { tf_bold = 0, tf_italics = 1, tf_underline = 2, tf_strikeout = 3 };
constexpr int EnumCount(TMy_typeface) {
  return 4;
}
constexpr TEnumNames EnumNames(TMy_typeface) {
  return {"TMy_typeface", "tf_bold, tf_italics, tf_underline, tf_strikeout"};
}
using Ttypeface_Set = TEnumSet<4, 1, TMy_typeface>;

enum Tlang_preference_type : uint8_t {
  lang_nao_instalada = 0,  // not installed
  lang_instalada = 1,      // installed
  lang_rank_2 = 2,
  lang_a_preferida = 3,  // preferred
};
constexpr int EnumCount(Tlang_preference_type) {
  return 4;
}
constexpr TEnumNames EnumNames(Tlang_preference_type) {
  return {"Tlang_preference_type",
          "lang_nao_instalada, lang_instalada, lang_rank_2, lang_a_preferida"};
}

// Display colours (0x00BBGGRR), one per TMyCanvasColourTypes.
struct TMyCanvasColourRec {
  std::array<int32_t, 4> colours{};
  friend bool operator==(const TMyCanvasColourRec &, const TMyCanvasColourRec &) = default;
};

struct fixed_character_format_rec32 {
  uint8_t charset = 0;   // the platform's font character-set number
  uint8_t fontsize = 0;  // points
  TFixedText<101> fontname;
  friend bool operator==(const fixed_character_format_rec32 &,
                         const fixed_character_format_rec32 &) = default;
};

struct old_fixed_character_format_rec {
  uint8_t charset_old = 0;
  uint8_t fontsize_old = 0;
  TShortText<32> fontname_old;
  friend bool operator==(const old_fixed_character_format_rec &,
                         const old_fixed_character_format_rec &) = default;
};

// One language of the texts.
struct fixed_lang_details_rec32 {
  bool allow_middles_at_right = false;
  bool allow_middles_at_left = false;
  bool is_32_version = false;
  uint32_t lcid = 0;
  old_fixed_character_format_rec old_win_font;  // the font of the earlier layout, kept in place
  Tlang_preference_type preference = lang_nao_instalada;
  bool custom_language = false;
  bool hyphen_breaks_word = false;
  uint16_t win_codepage = 0;
  uint16_t dos_codepage = 0;
  TFixedText<11> allowable_middle_letters;  // up to ten letters allowed inside a word
  TShortText<128> spare_ANSI_lowers;
  TShortText<128> spare_ANSI_uppers;
  fixed_character_format_rec32 new_win_font;
  int32_t custom_sort_string_number = 0;
  TReserved<4> spare_Bools{};
  TMyCanvasColourRec cores;
  int32_t language_number = 0;
  int32_t spare_hits = 0;
  TReserved<12> spare_ints{};
  TReserved<356> spare{};
  TFixedText<51> nome;  // the language's name
  friend bool operator==(const fixed_lang_details_rec32 &,
                         const fixed_lang_details_rec32 &) = default;
};

// ---- Text settings ----

enum TTallymanTagTreatment : uint8_t {
  wltt_none = 0,
  wltt_tags_as_prefix = 1,
  wltt_tags_as_suffix = 2,
  wltt_list_tags_only = 3,
};
constexpr int EnumCount(TTallymanTagTreatment) {
  return 4;
}
constexpr TEnumNames EnumNames(TTallymanTagTreatment) {
  return {"TTallymanTagTreatment",
          "wltt_none, wltt_tags_as_prefix, wltt_tags_as_suffix, wltt_list_tags_only"};
}

// Tag delimiters of the text settings: row tag_on holds the opening and row tag_off the
// closing units of up to six tag pairs; pair i is in use when both its units are non-zero.
enum tag_on_off_type : uint8_t { tag_on = 0, tag_off = 1 };
constexpr int EnumCount(tag_on_off_type) {
  return 2;
}
constexpr TEnumNames EnumNames(tag_on_off_type) {
  return {"tag_on_off_type", "tag_on, tag_off"};
}
constexpr int32_t kTagPairs = 6;
struct TIgnore_tag_type {
  std::array<std::array<char16_t, kTagPairs>, 2> chars{};
  friend bool operator==(const TIgnore_tag_type &, const TIgnore_tag_type &) = default;
};

// One start or end marker of a text section.
struct text_segment_rec {
  TFixedText<100> marker;
  bool spare = false;
  bool auto_process = false;
  bool has_wildcards = false;
  friend bool operator==(const text_segment_rec &, const text_segment_rec &) = default;
};

// The markers of textsett_rec32::standard_markers, numbered 14..21 as the tools number them.
enum TStandardMarker : uint8_t {
  sm_sentence_start = 14,
  sm_sentence_end = 15,
  sm_paragraph_start = 16,
  sm_paragraph_end = 17,
  sm_heading_start = 18,
  sm_heading_end = 19,
  sm_section_start = 20,
  sm_section_end = 21,
};
constexpr int kFirstStandardMarker = 14;
constexpr int kStandardMarkers = 8;

struct textsett_rec32 {
  fixed_lang_details_rec32 language_info;
  TTallymanTagTreatment tag_treatment_computing = wltt_none;
  bool must_use_Unicode = false;
  bool RequirePrecomposedCharacters = false;
  bool handle_International_System_of_Units_numbers = false;
  bool spare5 = false;
  bool using_SGML = false;
  bool clear_default_markup = false;
  bool numbers_included = false;
  TIgnore_tag_type ignore_tags;
  // Index m - kFirstStandardMarker holds marker m.
  std::array<text_segment_rec, kStandardMarkers> standard_markers{};
  int32_t max_texts = 0;
  TTallymanTagTreatment tag_treatment_displaying = wltt_none;
  TReserved<316> spare{};
  friend bool operator==(const textsett_rec32 &, const textsett_rec32 &) = default;
};

// ---- Concordance settings ----

// The three sort levels, indexes of the per-level arrays.
enum TSortLevel : uint8_t { main_sort = 0, second_sort = 1, third_sort = 2 };
constexpr int EnumCount(TSortLevel) {
  return 3;
}
constexpr TEnumNames EnumNames(TSortLevel) {
  return {"TSortLevel", "main_sort, second_sort, third_sort"};
}

struct Tdouble_smallint_type {
  int16_t to_left = 0;
  int16_t to_right = 0;
  friend bool operator==(const Tdouble_smallint_type &, const Tdouble_smallint_type &) = default;
};

struct cluster_rec_type {
  int16_t spare = 0;
  int16_t to_left = 0;
  int16_t to_right = 0;
  int16_t min_freq = 0;
  bool case_sensitive = false;
  friend bool operator==(const cluster_rec_type &, const cluster_rec_type &) = default;
};

struct T3SortFeatures {
  std::array<bool, 3> case_sensitive{};
  std::array<bool, 3> boll_ascending{};
  std::array<bool, 3> spare_Wanted{};
  friend bool operator==(const T3SortFeatures &, const T3SortFeatures &) = default;
};

enum concordance_sort_type : uint8_t {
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
  conc_hide_tag_file_tags = 0,
  conc_hide_words = 1,
  conc_cut_spaces = 2,
  conc_sentence_only = 3,
  conc_tag_string_only = 4,
};
using TConc_display = TEnumSet<5, 1>;

enum THideOptions : uint8_t {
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
  span_L50 = 0,
  span_L05 = 45,
  span_L01 = 49,
  span_Centre = 50,
  span_R01 = 51,
  span_R05 = 55,
  span_R50 = 100,
  span_R51 = 101,
};
constexpr int EnumCount(TConcordance_span_type) {
  return 102;
}
// TFixedSortSpanRange: the spans of the eleven positional sorts, span_L05 .. span_R05.
constexpr TConcordance_span_type kFixedSortSpanFirst = span_L05;
constexpr TConcordance_span_type kFixedSortSpanLast = span_R05;

struct Tdouble_colloc_span_type {
  TConcordance_span_type leftmost = span_Centre;
  TConcordance_span_type rightmost = span_Centre;
  friend bool operator==(const Tdouble_colloc_span_type &,
                         const Tdouble_colloc_span_type &) = default;
};

enum TMutualInfoStats : uint8_t {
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
constexpr int kMutualInfoStats = 7;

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
  TReserved<1032> spare_language_details{};
  Tdouble_smallint_type colloc_horizons;
  Tdouble_smallint_type context_horizons;
  cluster_rec_type cluster_settings;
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
  uint16_t characters_to_save_on_disk = 0;
  uint16_t min_coll_freq = 0;
  TConc_display conc_display_setting;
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
  TReserved<788> spare{};
  friend bool operator==(const TConcSettingsRec32 &, const TConcSettingsRec32 &) = default;
};

// ---- Relationships ----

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
  uint32_t w1 = 0;
  uint32_t w2 = 0;
  friend bool operator==(const TMutualInfo_recFeb2016 &, const TMutualInfo_recFeb2016 &) = default;
};

struct TBoolAndSingleSettings {
  bool do_it = false;
  float threshold = 0;
  friend bool operator==(const TBoolAndSingleSettings &, const TBoolAndSingleSettings &) = default;
};

struct TConcgramMutualChecks {
  bool search_needed = false;
  bool test_all_procedures = false;
  bool test_all_words = false;
  std::array<TBoolAndSingleSettings, kMutualInfoStats> proc_settings{};
  TFixedText<81> search_string;
  friend bool operator==(const TConcgramMutualChecks &, const TConcgramMutualChecks &) = default;
};

// ---- Key words ----

enum Tkw_fnames_order : uint8_t { little_text = 0, reference_corpus = 1 };
constexpr int EnumCount(Tkw_fnames_order) {
  return 2;
}
constexpr TEnumNames EnumNames(Tkw_fnames_order) {
  return {"Tkw_fnames_order", "little_text, reference_corpus"};
}
// Per Tkw_fnames_order: the text under study, then the reference corpus.
using Ttwo_KWlongints = std::array<int32_t, 2>;
using Ttwo_KWsingles = std::array<float, 2>;
using Ttwo_KWdoubles = std::array<double, 2>;

enum TKWHandlingAmount : uint8_t { KW_each_word_in_little = 0, KW_each_word_in_both = 1 };
constexpr int EnumCount(TKWHandlingAmount) {
  return 2;
}
constexpr TEnumNames EnumNames(TKWHandlingAmount) {
  return {"TKWHandlingAmount", "KW_each_word_in_little, KW_each_word_in_both"};
}

enum keyness_procedure_type : uint8_t {
  chi_square_proc = 0,
  log_likelihood_proc = 1,
  log_ratio_proc = 2,
  percent_diff_proc = 3,
};
constexpr int EnumCount(keyness_procedure_type) {
  return 4;
}
constexpr TEnumNames EnumNames(keyness_procedure_type) {
  return {"keyness_procedure_type",
          "chi_square_proc, log_likelihood_proc, log_ratio_proc, percent_diff_proc"};
}

struct TLinksMaxMinRec {
  int32_t min_cluster_freq = 0;
  int32_t min_linked_KW_types = 0;
  int32_t max_links = 0;
  int32_t min_strength = 0;
  int32_t min_span = 0;
  int32_t max_span = 0;
  friend bool operator==(const TLinksMaxMinRec &, const TLinksMaxMinRec &) = default;
};

struct QV_keywords_settings_type32 {
  fixed_lang_details_rec32 settings_language;
  float min_LL_P_value = 0;
  int16_t min_freq = 0;
  int32_t max_wanted = 0;
  Ttwo_KWlongints source_text_running_words{};
  TLinksMaxMinRec links_max_min;
  TFixedText<223> source_wordlists;
  bool plot_keyness_uses_BIC_score = false;
  TReserved<9> spareBools{};
  TReserved<32> spareInts{};
  keyness_procedure_type spare_keyness_proc = chi_square_proc;
  std::array<bool, 6> spare_display{};
  bool exclude_negatives = false;
  TKWHandlingAmount handle_amount = KW_each_word_in_little;
  bool plot_computed = false;
  bool links_computed = false;
  int32_t spare_max_kw_links = 0;
  bool multiple_source_texts = false;
  bool full_lemma_processing = false;
  bool wordlist_has_lemmas = false;
  bool spare_Bool4 = false;
  int32_t version_number = 0;
  int32_t percent_little_wds_found_in_rc = 0;
  float min_texts_percent = 0;
  float log_ratio_threshold = 0;
  float BIC_score_threshold = 0;
  TReserved<8> spares{};
  TFixedText<261> source_text_filename;
  TFixedText<261> ref_corpus_wordlist_filename;
  friend bool operator==(const QV_keywords_settings_type32 &,
                         const QV_keywords_settings_type32 &) = default;
};

// One key word of a key-words list. The word, its tag texts and its lemma forms are owned here
// and have no bytes on disk.
struct TKeyword_entry_rec {
  Ttwo_KWlongints f{};  // frequency in the text and in the reference corpus
  float LL = 0;         // keyness score
  int32_t n_texts = 0;
  float BIC_Score = 0;
  float unused_Percentdiff = 0;
  float LogRatio = 0;
  bool negative_score = false;  // less frequent in the text than expected
  TReserved<3> spareBs{};
  TReserved<12> spare{};
  std::vector<std::u16string> lemma_words;
  std::u16string w;
  std::u16string prefix_or_tag;
  std::u16string suffix;
  friend bool operator==(const TKeyword_entry_rec &, const TKeyword_entry_rec &) = default;
};

// ---- Per-file records ----

enum TFileWantedType : uint8_t { cf_unsure = 0, cf_wanted = 1, cf_unwanted = 2 };
constexpr int EnumCount(TFileWantedType) {
  return 3;
}
constexpr TEnumNames EnumNames(TFileWantedType) {
  return {"TFileWantedType", "cf_unsure, cf_wanted, cf_unwanted"};
}

// One chosen text file. KindOfFile holds the bits of the text-file content kinds, one bit per
// kind as the text-file detection numbers them.
struct TChosenFile_BaseRec {
  int32_t FolderData = 0;  // the number of its folder
  int32_t Zip_Num = 0;     // its entry number inside a zip archive
  double Date = 0;         // modification time
  int64_t Size = 0;        // bytes
  int32_t Words = 0;       // running words
  bool encrypted = false;
  TReserved<3> spare_B{};
  TFileWantedType Wanted = cf_unsure;
  uint8_t KindOfFile = 0;
  int32_t version = 0;
  double TextualDateAndTime = 0;  // the date found in the text, a Julian day number
  int32_t hits = 0;
  TReserved<8> spare{};
  std::u16string ShortFileName;
  friend bool operator==(const TChosenFile_BaseRec &, const TChosenFile_BaseRec &) = default;
};

struct TFileInfoExtraStatsRec {
  int64_t total_bytes = 0;
  int32_t zips_added = 0;
  int32_t version = 0;
  TReserved<24> spare{};
  friend bool operator==(const TFileInfoExtraStatsRec &, const TFileInfoExtraStatsRec &) = default;
};

enum text_stats_type : uint8_t {
  word_stats = 0,
  sentence_stats = 1,
  paragraph_stats = 2,
  heading_stats = 3,
  section_stats = 4,
};
constexpr int EnumCount(text_stats_type) {
  return 5;
}
constexpr TEnumNames EnumNames(text_stats_type) {
  return {"text_stats_type",
          "word_stats, sentence_stats, paragraph_stats, heading_stats, section_stats"};
}

// A count with the mean and standard deviation of the lengths counted.
struct text_stats_rec {
  int32_t n = 0;
  float mean = 0;
  float std_dev = 0;
  friend bool operator==(const text_stats_rec &, const text_stats_rec &) = default;
};

struct one_text_stats_rec_old_base {
  std::array<text_stats_rec, 5> text_info{};  // per text_stats_type
  int32_t overall_token_count = 0;
  int32_t stoplist_tokens_removed = 0;
  int32_t stoplist_types_removed = 0;
  int32_t numbers_removed = 0;
  int32_t entries = 0;
  int32_t tokenlimit = 0;
  int32_t sum_of_running_words_used_in_list = 0;
  std::array<uint8_t, 8> TextualDateAndTimeArr{};
  bool file_still_available = false;
  TReserved<3> spare4{};
  uint32_t file_size = 0;
  text_stats_rec type_token100;
  std::array<int32_t, 51> word_lengths{};  // one count per word length 0..50
  int32_t filenum = 0;
  int32_t foldernum = 0;
  friend bool operator==(const one_text_stats_rec_old_base &,
                         const one_text_stats_rec_old_base &) = default;
};

struct TOne_text_stats_rec {
  one_text_stats_rec_old_base base;
  TReserved<32> spare{};
  std::u16string filename;
  friend bool operator==(const TOne_text_stats_rec &, const TOne_text_stats_rec &) = default;
};

// ---- Grid column headings ----

enum TBaseDescriptivesSet : uint8_t {
  gc_total = 0,
  gc_max = 1,
  gc_min = 2,
  gc_mean = 3,
  gc_sd = 4,
  gc_1 = 5,
  gc_12 = 16,
};
constexpr int EnumCount(TBaseDescriptivesSet) {
  return 17;
}

// The descriptive statistics of a column, one per TBaseDescriptivesSet; the records only carry
// their four bytes each.
struct TGridColumnDataRec32 {
  std::array<uint32_t, 17> descriptives{};
  friend bool operator==(const TGridColumnDataRec32 &, const TGridColumnDataRec32 &) = default;
};

enum TQVAlignment : uint8_t {
  centre_aligned = 0,
  default_aligned = 1,
  right_aligned = 2,
  decimal_aligned = 3,
  plotting_aligned = 4,
  spare_aligned = 5,
  conc_aligned = 6,
  spare2_aligned = 7,
};
constexpr int EnumCount(TQVAlignment) {
  return 8;
}
constexpr TEnumNames EnumNames(TQVAlignment) {
  return {"TQVAlignment",
          "centre_aligned, default_aligned, right_aligned, decimal_aligned, plotting_aligned, "
          "spare_aligned, conc_aligned, spare2_aligned"};
}

enum editable_type : uint8_t { nao_pode = 0, maiusc = 1, minusc = 2, tanto_faz = 3 };
constexpr int EnumCount(editable_type) {
  return 4;
}
constexpr TEnumNames EnumNames(editable_type) {
  return {"editable_type", "nao_pode, maiusc, minusc, tanto_faz"};
}

enum TOutput_results_case : uint8_t {
  upper_case_output = 0,
  title_case_output = 1,
  lower_case_output = 2,
  as_it_comes_output = 3,
};
constexpr int EnumCount(TOutput_results_case) {
  return 4;
}
constexpr TEnumNames EnumNames(TOutput_results_case) {
  return {"TOutput_results_case",
          "upper_case_output, title_case_output, lower_case_output, as_it_comes_output"};
}

enum TtriBool : uint8_t { quem_sabe = 0, falso = 1, verdadeiro = 2 };
constexpr int EnumCount(TtriBool) {
  return 3;
}
constexpr TEnumNames EnumNames(TtriBool) {
  return {"TtriBool", "quem_sabe, falso, verdadeiro"};
}

enum TQVColumnType : uint8_t {
  tnc_parsed_float = 0,
  tnc_extra_set = 1,
  tnc_relative_entropy = 2,
  tnc_other = 3,
};
constexpr int EnumCount(TQVColumnType) {
  return 4;
}
constexpr TEnumNames EnumNames(TQVColumnType) {
  return {"TQVColumnType", "tnc_parsed_float, tnc_extra_set, tnc_relative_entropy, tnc_other"};
}

// One column of a data grid. timeline_basis holds the number of a time-line period kind as the
// date routines number them (13 kinds); hint and heading are owned here, not stored on disk.
struct grid_head_type32 {
  TQVAlignment alignment = centre_aligned;
  Ttypeface_Set typefaces;
  editable_type editable = nao_pode;
  float minimum = 0;
  uint8_t decimals = 0;
  int32_t vestigial_TextColour = 0;
  int32_t user_specified_background = 0;
  bool allow_case_change = false;
  bool extra_computed = false;
  bool numerical = false;
  bool heading_visible = false;
  int16_t original_column = 0;
  int16_t pixel_width96 = 0;
  TOutput_results_case output_case = upper_case_output;
  bool SpareB4 = false;
  bool may_have_old_data_unsafe = false;
  uint8_t previous_decimals = 0;
  bool wordwrap = false;
  bool has_custom_heading = false;
  bool percent_data = false;
  uint8_t version = 0;
  int32_t HelpContext = 0;
  int32_t localization_number = 0;
  TGridColumnDataRec32 column_data;
  uint8_t timeline_basis = 0;
  bool timelinerounded = false;
  TtriBool SortStateAscending = quem_sabe;
  bool has_custom_colours = false;
  TConcordance_span_type span = span_L50;
  TReserved<3> spare_span{};
  TQVColumnType extra_column_type = tnc_parsed_float;
  TReserved<3> spare_extra_col{};
  bool has_layout_changed_background = false;
  bool has_layout_changed_foreground = false;
  bool show_special_colour = false;
  TReserved<5> spareBools{};
  int32_t show_as_percent_colour = 0;
  int32_t special_colour = 0;
  TReserved<56> spare{};
  std::u16string hint;
  std::u16string heading;
  friend bool operator==(const grid_head_type32 &, const grid_head_type32 &) = default;
};

// ---- Text-selection markers ----

enum text_select_type : uint8_t {
  incluir_and = 0,
  incluir_or = 1,
  excluir_and = 2,
  excluir_or = 3,
};
constexpr int EnumCount(text_select_type) {
  return 4;
}
constexpr TEnumNames EnumNames(text_select_type) {
  return {"text_select_type", "incluir_and, incluir_or, excluir_and, excluir_or"};
}

// Which part of a text file to use: the literal text before any wildcard, the converted tag
// wildcards (control characters), the literal text after them.
struct TSelectTextFile_RecW {
  TFixedText<81> seekStart;
  TFixedText<81> seek_wilds;
  TFixedText<81> seekEnd;
  int32_t length_of_seek = 0;  // the length of seekStart
  text_select_type ato_necessario = incluir_and;
  bool contains_wildcard = false;  // seek_wilds is not empty
  friend bool operator==(const TSelectTextFile_RecW &, const TSelectTextFile_RecW &) = default;
};
using Ttext_select_withinsW = std::array<TSelectTextFile_RecW, 28>;
using Ttext_select_betweensW = std::array<TSelectTextFile_RecW, 28>;

// ---- Plots ----

struct TGeneralPlotSettings {
  bool hover_show_context_strings = false;
  bool include_context_strings_in_compute = false;
  bool uniform_plot = false;
  bool show_plot_info_using_buttons = false;
  TReserved<8> spareBs{};
  int32_t context_len = 0;
  int32_t max_source_entries = 0;
  TReserved<40> spare{};
  friend bool operator==(const TGeneralPlotSettings &, const TGeneralPlotSettings &) = default;
};

// The plot data in memory: a hit's position in its text, with the words around it.
struct TPreV2GeneralPlotDataRec {
  uint32_t position = 0;
};
struct TV2GeneralPlotDataRec {
  uint32_t position = 0;
  std::u16string context_string;
};
using TGeneralPlotDataRecArray = std::vector<TV2GeneralPlotDataRec>;
struct TGeneralPlotArray {
  TGeneralPlotDataRecArray positions;
  int32_t words_in_file = 0;
  int32_t words_in_biggest_file = 0;
};

// ---- Layouts ----
// F(member, offset) names one field of the record R of the layout being written.
#define QV_F(member, offset) \
  Field<&R::member, offset, #member> {}

template <>
struct TRecordLayout<TMyCanvasColourRec> {
  using R = TMyCanvasColourRec;
  static constexpr size_t kSize = 16;
  static constexpr auto kFields = std::tuple{QV_F(colours, 0)};
};

template <>
struct TRecordLayout<fixed_character_format_rec32> {
  using R = fixed_character_format_rec32;
  static constexpr size_t kSize = 204;
  static constexpr auto kFields =
      std::tuple{QV_F(charset, 0), QV_F(fontsize, 1), QV_F(fontname, 2)};
};

template <>
struct TRecordLayout<old_fixed_character_format_rec> {
  using R = old_fixed_character_format_rec;
  static constexpr size_t kSize = 35;
  static constexpr auto kFields =
      std::tuple{QV_F(charset_old, 0), QV_F(fontsize_old, 1), QV_F(fontname_old, 2)};
};

template <>
struct TRecordLayout<fixed_lang_details_rec32> {
  using R = fixed_lang_details_rec32;
  static constexpr size_t kSize = 1040;
  static constexpr auto kFields = std::tuple{QV_F(allow_middles_at_right, 0),
                                             QV_F(allow_middles_at_left, 1),
                                             QV_F(is_32_version, 2),
                                             Zeros<3, 1>{},
                                             QV_F(lcid, 4),
                                             QV_F(old_win_font, 8),
                                             QV_F(preference, 43),
                                             QV_F(custom_language, 44),
                                             QV_F(hyphen_breaks_word, 45),
                                             QV_F(win_codepage, 46),
                                             QV_F(dos_codepage, 48),
                                             QV_F(allowable_middle_letters, 50),
                                             QV_F(spare_ANSI_lowers, 72),
                                             QV_F(spare_ANSI_uppers, 201),
                                             QV_F(new_win_font, 330),
                                             Zeros<534, 2>{},
                                             QV_F(custom_sort_string_number, 536),
                                             QV_F(spare_Bools, 540),
                                             QV_F(cores, 544),
                                             QV_F(language_number, 560),
                                             QV_F(spare_hits, 564),
                                             QV_F(spare_ints, 568),
                                             QV_F(spare, 580),
                                             QV_F(nome, 936),
                                             Zeros<1038, 2>{}};
};

template <>
struct TRecordLayout<TIgnore_tag_type> {
  using R = TIgnore_tag_type;
  static constexpr size_t kSize = 24;
  static constexpr auto kFields = std::tuple{QV_F(chars, 0)};
};

template <>
struct TRecordLayout<text_segment_rec> {
  using R = text_segment_rec;
  static constexpr size_t kSize = 204;
  static constexpr auto kFields =
      std::tuple{QV_F(marker, 0), QV_F(spare, 200), QV_F(auto_process, 201),
                 QV_F(has_wildcards, 202), Zeros<203, 1>{}};
};

template <>
struct TRecordLayout<textsett_rec32> {
  using R = textsett_rec32;
  static constexpr size_t kSize = 3028;
  static constexpr auto kFields =
      std::tuple{QV_F(language_info, 0),
                 QV_F(tag_treatment_computing, 1040),
                 QV_F(must_use_Unicode, 1041),
                 QV_F(RequirePrecomposedCharacters, 1042),
                 QV_F(handle_International_System_of_Units_numbers, 1043),
                 QV_F(spare5, 1044),
                 QV_F(using_SGML, 1045),
                 QV_F(clear_default_markup, 1046),
                 QV_F(numbers_included, 1047),
                 QV_F(ignore_tags, 1048),
                 QV_F(standard_markers, 1072),
                 QV_F(max_texts, 2704),
                 QV_F(tag_treatment_displaying, 2708),
                 Zeros<2709, 3>{},
                 QV_F(spare, 2712)};
};

template <>
struct TRecordLayout<Tdouble_smallint_type> {
  using R = Tdouble_smallint_type;
  static constexpr size_t kSize = 4;
  static constexpr auto kFields = std::tuple{QV_F(to_left, 0), QV_F(to_right, 2)};
};

template <>
struct TRecordLayout<cluster_rec_type> {
  using R = cluster_rec_type;
  static constexpr size_t kSize = 10;
  static constexpr auto kFields =
      std::tuple{QV_F(spare, 0),    QV_F(to_left, 2),        QV_F(to_right, 4),
                 QV_F(min_freq, 6), QV_F(case_sensitive, 8), Zeros<9, 1>{}};
};

template <>
struct TRecordLayout<T3SortFeatures> {
  using R = T3SortFeatures;
  static constexpr size_t kSize = 9;
  static constexpr auto kFields =
      std::tuple{QV_F(case_sensitive, 0), QV_F(boll_ascending, 3), QV_F(spare_Wanted, 6)};
};

template <>
struct TRecordLayout<TConcSettingsRec32> {
  using R = TConcSettingsRec32;
  static constexpr size_t kSize = 2580;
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

template <>
struct TRecordLayout<TLinksMaxMinRec> {
  using R = TLinksMaxMinRec;
  static constexpr size_t kSize = 24;
  static constexpr auto kFields =
      std::tuple{QV_F(min_cluster_freq, 0), QV_F(min_linked_KW_types, 4), QV_F(max_links, 8),
                 QV_F(min_strength, 12),    QV_F(min_span, 16),           QV_F(max_span, 20)};
};

template <>
struct TRecordLayout<QV_keywords_settings_type32> {
  using R = QV_keywords_settings_type32;
  static constexpr size_t kSize = 2664;
  static constexpr auto kFields = std::tuple{QV_F(settings_language, 0),
                                             QV_F(min_LL_P_value, 1040),
                                             QV_F(min_freq, 1044),
                                             Zeros<1046, 2>{},
                                             QV_F(max_wanted, 1048),
                                             QV_F(source_text_running_words, 1052),
                                             QV_F(links_max_min, 1060),
                                             QV_F(source_wordlists, 1084),
                                             QV_F(plot_keyness_uses_BIC_score, 1530),
                                             QV_F(spareBools, 1531),
                                             QV_F(spareInts, 1540),
                                             QV_F(spare_keyness_proc, 1572),
                                             QV_F(spare_display, 1573),
                                             QV_F(exclude_negatives, 1579),
                                             QV_F(handle_amount, 1580),
                                             QV_F(plot_computed, 1581),
                                             QV_F(links_computed, 1582),
                                             Zeros<1583, 1>{},
                                             QV_F(spare_max_kw_links, 1584),
                                             QV_F(multiple_source_texts, 1588),
                                             QV_F(full_lemma_processing, 1589),
                                             QV_F(wordlist_has_lemmas, 1590),
                                             QV_F(spare_Bool4, 1591),
                                             QV_F(version_number, 1592),
                                             QV_F(percent_little_wds_found_in_rc, 1596),
                                             QV_F(min_texts_percent, 1600),
                                             QV_F(log_ratio_threshold, 1604),
                                             QV_F(BIC_score_threshold, 1608),
                                             QV_F(spares, 1612),
                                             QV_F(source_text_filename, 1620),
                                             QV_F(ref_corpus_wordlist_filename, 2142)};
};

template <>
struct TRecordLayout<TKeyword_entry_rec> {
  using R = TKeyword_entry_rec;
  static constexpr size_t kSize = 60;
  static constexpr auto kFields = std::tuple{QV_F(f, 0),
                                             QV_F(LL, 8),
                                             QV_F(n_texts, 12),
                                             QV_F(BIC_Score, 16),
                                             QV_F(unused_Percentdiff, 20),
                                             QV_F(LogRatio, 24),
                                             QV_F(negative_score, 28),
                                             QV_F(spareBs, 29),
                                             QV_F(spare, 32),
                                             Zeros<44, 16>{}};  // lemma_words, w, prefix, suffix
};

// The full in-memory layout, 72 bytes; files hold only its first kChosenFileStoredSize.
template <>
struct TRecordLayout<TChosenFile_BaseRec> {
  using R = TChosenFile_BaseRec;
  static constexpr size_t kSize = 72;
  static constexpr auto kFields = std::tuple{
      QV_F(FolderData, 0),  QV_F(Zip_Num, 4),    QV_F(Date, 8),     QV_F(Size, 16),
      QV_F(Words, 24),      QV_F(encrypted, 28), QV_F(spare_B, 29), QV_F(Wanted, 32),
      QV_F(KindOfFile, 33), Zeros<34, 2>{},      QV_F(version, 36), QV_F(TextualDateAndTime, 40),
      QV_F(hits, 48),       QV_F(spare, 52),     Zeros<60, 12>{}};  // jump_to, name
};
constexpr size_t kChosenFileStoredSize = 64;

template <>
struct TRecordLayout<TFileInfoExtraStatsRec> {
  using R = TFileInfoExtraStatsRec;
  static constexpr size_t kSize = 40;
  static constexpr auto kFields =
      std::tuple{QV_F(total_bytes, 0), QV_F(zips_added, 8), QV_F(version, 12), QV_F(spare, 16)};
};

template <>
struct TRecordLayout<text_stats_rec> {
  using R = text_stats_rec;
  static constexpr size_t kSize = 12;
  static constexpr auto kFields = std::tuple{QV_F(n, 0), QV_F(mean, 4), QV_F(std_dev, 8)};
};

template <>
struct TRecordLayout<one_text_stats_rec_old_base> {
  using R = one_text_stats_rec_old_base;
  static constexpr size_t kSize = 328;
  static constexpr auto kFields = std::tuple{QV_F(text_info, 0),
                                             QV_F(overall_token_count, 60),
                                             QV_F(stoplist_tokens_removed, 64),
                                             QV_F(stoplist_types_removed, 68),
                                             QV_F(numbers_removed, 72),
                                             QV_F(entries, 76),
                                             QV_F(tokenlimit, 80),
                                             QV_F(sum_of_running_words_used_in_list, 84),
                                             QV_F(TextualDateAndTimeArr, 88),
                                             QV_F(file_still_available, 96),
                                             QV_F(spare4, 97),
                                             QV_F(file_size, 100),
                                             QV_F(type_token100, 104),
                                             QV_F(word_lengths, 116),
                                             QV_F(filenum, 320),
                                             QV_F(foldernum, 324)};
};

template <>
struct TRecordLayout<TOne_text_stats_rec> {
  using R = TOne_text_stats_rec;
  static constexpr size_t kSize = 364;
  static constexpr auto kFields =
      std::tuple{QV_F(base, 0), QV_F(spare, 328), Zeros<360, 4>{}};  // filename
};

template <>
struct TRecordLayout<TGridColumnDataRec32> {
  using R = TGridColumnDataRec32;
  static constexpr size_t kSize = 68;
  static constexpr auto kFields = std::tuple{QV_F(descriptives, 0)};
};

template <>
struct TRecordLayout<grid_head_type32> {
  using R = grid_head_type32;
  static constexpr size_t kSize = 204;
  static constexpr auto kFields = std::tuple{QV_F(alignment, 0),
                                             QV_F(typefaces, 1),
                                             QV_F(editable, 2),
                                             Zeros<3, 1>{},
                                             QV_F(minimum, 4),
                                             QV_F(decimals, 8),
                                             Zeros<9, 3>{},
                                             QV_F(vestigial_TextColour, 12),
                                             QV_F(user_specified_background, 16),
                                             QV_F(allow_case_change, 20),
                                             QV_F(extra_computed, 21),
                                             QV_F(numerical, 22),
                                             QV_F(heading_visible, 23),
                                             QV_F(original_column, 24),
                                             QV_F(pixel_width96, 26),
                                             QV_F(output_case, 28),
                                             QV_F(SpareB4, 29),
                                             QV_F(may_have_old_data_unsafe, 30),
                                             QV_F(previous_decimals, 31),
                                             QV_F(wordwrap, 32),
                                             QV_F(has_custom_heading, 33),
                                             QV_F(percent_data, 34),
                                             QV_F(version, 35),
                                             QV_F(HelpContext, 36),
                                             QV_F(localization_number, 40),
                                             QV_F(column_data, 44),
                                             QV_F(timeline_basis, 112),
                                             QV_F(timelinerounded, 113),
                                             QV_F(SortStateAscending, 114),
                                             QV_F(has_custom_colours, 115),
                                             QV_F(span, 116),
                                             QV_F(spare_span, 117),
                                             QV_F(extra_column_type, 120),
                                             QV_F(spare_extra_col, 121),
                                             QV_F(has_layout_changed_background, 124),
                                             QV_F(has_layout_changed_foreground, 125),
                                             QV_F(show_special_colour, 126),
                                             QV_F(spareBools, 127),
                                             QV_F(show_as_percent_colour, 132),
                                             QV_F(special_colour, 136),
                                             QV_F(spare, 140),
                                             Zeros<196, 8>{}};  // hint, heading
};

template <>
struct TRecordLayout<TSelectTextFile_RecW> {
  using R = TSelectTextFile_RecW;
  static constexpr size_t kSize = 496;
  static constexpr auto kFields =
      std::tuple{QV_F(seekStart, 0),           QV_F(seek_wilds, 162),
                 QV_F(seekEnd, 324),           Zeros<486, 2>{},
                 QV_F(length_of_seek, 488),    QV_F(ato_necessario, 492),
                 QV_F(contains_wildcard, 493), Zeros<494, 2>{}};
};

template <>
struct TRecordLayout<TGeneralPlotSettings> {
  using R = TGeneralPlotSettings;
  static constexpr size_t kSize = 60;
  static constexpr auto kFields = std::tuple{QV_F(hover_show_context_strings, 0),
                                             QV_F(include_context_strings_in_compute, 1),
                                             QV_F(uniform_plot, 2),
                                             QV_F(show_plot_info_using_buttons, 3),
                                             QV_F(spareBs, 4),
                                             QV_F(context_len, 12),
                                             QV_F(max_source_entries, 16),
                                             QV_F(spare, 20)};
};

#undef QV_F

static_assert(LayoutIsExact<TMyCanvasColourRec>());
static_assert(LayoutIsExact<fixed_character_format_rec32>());
static_assert(LayoutIsExact<old_fixed_character_format_rec>());
static_assert(LayoutIsExact<fixed_lang_details_rec32>());
static_assert(LayoutIsExact<TIgnore_tag_type>());
static_assert(LayoutIsExact<text_segment_rec>());
static_assert(LayoutIsExact<textsett_rec32>());
static_assert(LayoutIsExact<Tdouble_smallint_type>());
static_assert(LayoutIsExact<cluster_rec_type>());
static_assert(LayoutIsExact<T3SortFeatures>());
static_assert(LayoutIsExact<TConcSettingsRec32>());
static_assert(LayoutIsExact<TMutual_info_settings32>());
static_assert(LayoutIsExact<TMutualInfo_recFeb2016>());
static_assert(LayoutIsExact<TBoolAndSingleSettings>());
static_assert(LayoutIsExact<TConcgramMutualChecks>());
static_assert(LayoutIsExact<TLinksMaxMinRec>());
static_assert(LayoutIsExact<QV_keywords_settings_type32>());
static_assert(LayoutIsExact<TKeyword_entry_rec>());
static_assert(LayoutIsExact<TChosenFile_BaseRec>());
static_assert(LayoutIsExact<TFileInfoExtraStatsRec>());
static_assert(LayoutIsExact<text_stats_rec>());
static_assert(LayoutIsExact<one_text_stats_rec_old_base>());
static_assert(LayoutIsExact<TOne_text_stats_rec>());
static_assert(LayoutIsExact<TGridColumnDataRec32>());
static_assert(LayoutIsExact<grid_head_type32>());
static_assert(LayoutIsExact<TSelectTextFile_RecW>());
static_assert(LayoutIsExact<TGeneralPlotSettings>());
