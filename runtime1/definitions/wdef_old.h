// The older layouts of the settings records, as earlier versions of the tools wrote them: the
// 16-bit era language, text-settings, concordance and key-word records, the first 32-bit
// language record, and older relationship, statistics, grid-heading, chosen-file and extra
// statistics records. Each has one layout table (record_codec.h); the readers and conversions
// that turn them into the current records are in runtime1/locale/convert_old_record_types.h.
// A field that held a reference has no member: its bytes are written as zeros.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <tuple>

#include "runtime1/definitions/my_types_mini.h"
#include "runtime1/definitions/record_codec.h"

// The 16-bit era language record.
struct fixed_lang_details_rec_old {
  // Every member's byte offset comes from the layout table further down, not from C++ member order
  // or padding. In this 632-byte record the three flags fill bytes 0..2 and spare fills byte 3.
  bool allow_middles_at_right = false;
  bool allow_middles_at_left = false;
  bool is_32_version = false;
  TReserved<1> spare{};
  // spare2 takes bytes 4..7, which is what puts lcid at 8. The first 32-bit record has no such
  // field, so its lcid sits at 4.
  int32_t spare2 = 0;
  uint32_t lcid = 0;
  // From the offsets, the old font record spans 35 bytes, 12..46. That leaves preference on the
  // odd offset 47 with no gap before it.
  old_fixed_character_format_rec old_win_font;
  Tlang_preference_type preference = lang_nao_instalada;
  bool custom_language = false;
  bool hyphen_breaks_word = false;
  // The two 16-bit code pages sit at 50 and 52. The 21 reserved bytes after them end at 75, where
  // the 11 one-byte middle letters begin.
  uint16_t win_codepage = 0;
  uint16_t dos_codepage = 0;
  TReserved<21> spare_currency{};
  // The one-byte copy of the middle letters spans 75..85. The TFixedText<11> copy takes 22 bytes,
  // 86..107, which is two bytes per character.
  std::array<char, 11> old_allowable_middle_letters{};
  TFixedText<11> allowable_middle_letters;
  TReserved<234> spare_st{};
  // Each TShortText<128> takes 129 bytes in the table: 342 to 471, then 471 to 600. nome's 32
  // bytes from 600 then end the record at exactly 632.
  TShortText<128> ANSI_lowers;
  TShortText<128> ANSI_uppers;
  TShortText<31> nome;
  friend bool operator==(const fixed_lang_details_rec_old &,
                         const fixed_lang_details_rec_old &) = default;
};

// The first 32-bit language record.
struct fixed_lang_details_rec32old {
  // This record has the fields of the 16-bit record without spare2, spare_currency, the one-byte
  // middle letters or spare_st. So lcid moves to 4 and allowable_middle_letters to 50, and the
  // 1040-byte table leaves byte 3 and the two bytes at 330 as zero-filled gaps.
  bool allow_middles_at_right = false;
  bool allow_middles_at_left = false;
  bool is_32_version = false;
  uint32_t lcid = 0;
  old_fixed_character_format_rec old_win_font;
  Tlang_preference_type preference = lang_nao_instalada;
  bool custom_language = false;
  bool hyphen_breaks_word = false;
  uint16_t win_codepage = 0;
  uint16_t dos_codepage = 0;
  TFixedText<11> allowable_middle_letters;
  TShortText<128> ANSI_lowers;
  TShortText<128> ANSI_uppers;
  // spare covers 332..935. nome follows as 51 wide characters (102 bytes, 936..1037), and the last
  // two bytes up to 1040 are zeros.
  TReserved<604> spare{};
  TFixedText<51> nome;
  friend bool operator==(const fixed_lang_details_rec32old &,
                         const fixed_lang_details_rec32old &) = default;
};

// The 16-bit era text settings.
struct textsett_rec_old {
  // The whole 632-byte 16-bit language record is embedded at offset 0, so every setting after it
  // starts at 632 or later.
  fixed_lang_details_rec_old language_info;
  TTallymanTagTreatment tag_treatment = wltt_none;
  bool must_use_Unicode = false;
  bool spare3 = false;
  bool using_SGML = false;
  bool clear_default_markup = false;
  bool numbers_included = false;
  // ignore_tags spans 24 bytes, 638..661, and ends where the marker array begins at 662.
  TIgnore_tag_type ignore_tags;
  std::array<text_segment_rec, kStandardMarkers> standard_markers{};  // markers 14..21
  // The marker array fills 662..2293. spare, one more text_segment_rec, starts at 2294, and two
  // zero bytes from 2498 close the record at 2500.
  text_segment_rec spare;
  friend bool operator==(const textsett_rec_old &, const textsett_rec_old &) = default;
};

// The old concordance settings.
struct conc_settings_rec_old {
  // Each TFixedText<81> takes 162 bytes, so the four words sit at 0, 162, 324 and 486. The four
  // 32-bit counters then start at 648.
  TFixedText<81> concordance_word;
  TFixedText<81> exclusion_word;
  TFixedText<81> tag_context_word;
  TFixedText<81> concordance_context_word;
  int32_t entries_wanted_per_sw = 0;
  int32_t entries = 0;
  int32_t original_entries = 0;
  int32_t run_words_processed = 0;
  // The 16-bit language record is embedded again here, from 664 to 1296, where the horizons begin.
  fixed_lang_details_rec_old language_details;
  // Each horizon pair takes four bytes, at 1296 and 1300. cluster_settings takes ten, 1304..1313,
  // before the run of one-byte flags from 1314.
  Tdouble_smallint_type colloc_horizons;
  Tdouble_smallint_type context_horizons;
  cluster_rec_type cluster_settings;
  tag_on_off_type spare_text_format = tag_on;
  bool plot_computed = false;
  bool Clusters_computed = false;
  bool Patterns_computed = false;
  bool collocates_computed = false;
  bool with_tagcontext = false;
  bool show_tag_descriptions = false;
  bool Association_computed = false;
  bool show_raw_numbers = false;
  bool collocates_use_stoplist = false;
  bool file_based = false;
  bool blanking = false;
  bool with_collocates = false;
  bool with_exclusion = false;
  bool with_context = false;
  // These three one-byte fields fill 1329..1331. That leaves the two 16-bit counts after them on
  // the even offsets 1332 and 1334.
  Tcollocates_stop_at_type collocates_stop_at = coll_stop_none;
  uint8_t min_coll_len = 0;
  bool SW_has_defined_tags = false;
  uint16_t characters_to_save_on_disk = 0;
  uint16_t min_coll_freq = 0;
  TConc_display conc_display_setting;
  // sort takes three bytes, 1337..1339, and sort_features nine, 1340..1348. context_stop_at is
  // therefore a single byte at 1349, and the two 16-bit cluster bounds land on 1350 and 1352.
  treble_sort_type sort{};
  T3SortFeatures sort_features;
  Tcollocates_stop_at_type context_stop_at = coll_stop_none;
  int16_t cluster_n_from = 0;
  int16_t cluster_n_to = 0;
  TMutualInfoStats mutual_info_proc = MI_Dice;
  uint8_t saved_concrec_version_number = 0;  // 2 or less in this layout
  uint8_t tags_to_show_in_context = 0;
  uint8_t min_colloc_texts = 0;
  // hideOptions is one byte at 1358. The byte at 1363 after merge_sws_for_collocs belongs to no
  // member and is zero-filled, which puts spare_int4 at 1364 and the end at 1368.
  THideOptionsSet hideOptions;
  bool ignore_conc_text_stats = false;
  bool show_full_filename_path = false;
  bool skip_punctuation = false;
  bool merge_sws_for_collocs = false;
  int32_t spare_int4 = 0;
  friend bool operator==(const conc_settings_rec_old &, const conc_settings_rec_old &) = default;
};

// The old relationship settings; a first byte of 5 or less tells this layout from the current.
struct TMutual_info_settings_old {
  // spare_stop is the first byte, at offset 0. stop_at follows at 1, and the seven flags fill
  // 2..8.
  Tcollocates_stop_at_type spare_stop = coll_stop_none;
  Tcollocates_stop_at_type stop_at = coll_stop_none;
  bool omit_left_right_matches = false;
  bool omit_numbers = false;
  bool show_pairs_twice = false;
  bool recompute_total_tokens = false;
  bool two_way = false;
  bool spare7 = false;
  bool spare8 = false;
  // Bytes 9..11 are zero-filled, so the four 32-bit values start at 12, 16, 20 and 24. spare takes
  // the last four bytes up to 32.
  int32_t span = 0;
  int32_t min_freq = 0;
  float min_mutual_info = 0;
  float max_percent = 0;
  Tdouble_smallint_type spare;
  friend bool operator==(const TMutual_info_settings_old &,
                         const TMutual_info_settings_old &) = default;
};

// The old relationship between two words: six scores (measures 0..5).
struct TMutualInfo_recOld {
  // Five 32-bit counts at 0..19 and three spare floats at 20..31 come before the scores.
  int32_t n_files = 0;
  int32_t f1 = 0;
  int32_t f2 = 0;
  int32_t joint = 0;
  int32_t commonest_gap_size = 0;
  float spareMI = 0;
  float spareZ = 0;
  float spareLL = 0;
  // The six score floats take 32..55, and w1 and w2 follow at 56 and 60. The two references p1 and
  // p2 become four zero bytes each at 64 and 68, for 72 bytes in all.
  std::array<float, 6> scores{};
  uint32_t w1 = 0;
  uint32_t w2 = 0;
  friend bool operator==(const TMutualInfo_recOld &, const TMutualInfo_recOld &) = default;
};

// Only base, the first 328 bytes, maps to a member. The four bytes at 328 are written as zeros,
// and filename has no field in the table.
struct one_text_stats_rec_old {
  one_text_stats_rec_old_base base;
  std::u16string filename;  // no bytes on disk
  friend bool operator==(const one_text_stats_rec_old &, const one_text_stats_rec_old &) = default;
};

struct TGridColumnDataRec_old {
  // The five 32-bit descriptives fill exactly the 20 bytes of this record. Those 20 bytes sit at
  // 40..59 inside the old grid heading.
  std::array<uint32_t, 5> descriptives{};  // gc_total .. gc_sd
  friend bool operator==(const TGridColumnDataRec_old &, const TGridColumnDataRec_old &) = default;
};

// The old grid column heading, packed (minimum sits at offset 3).
struct grid_head_type_old {
  // The first three members take one byte each. That leaves the float minimum unaligned at 3..6,
  // with the one-byte decimals at 7 before TextColour at 8.
  TQVAlignment alignment = centre_aligned;
  Ttypeface_Set typefaces;
  editable_type editable = nao_pode;
  float minimum = 0;
  uint8_t decimals = 0;
  int32_t TextColour = 0;
  int32_t background = 0;
  bool allow_case_change = false;
  bool extra_computed = false;
  bool numerical = false;
  bool visible = false;
  // The two 16-bit fields sit at 20 and 22. From 24 to 31 come eight single bytes, output_case
  // through version.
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
  // HelpContext at 32 and localization_number at 36 end the short form at 40.
  int32_t HelpContext = 0;
  int32_t localization_number = 0;
  // column_data spans 40..59. The hint and heading references after it are written as four zero
  // bytes each, 60..67.
  TGridColumnDataRec_old column_data;
  friend bool operator==(const grid_head_type_old &, const grid_head_type_old &) = default;
};
// The short form of the old heading ends before column_data.
constexpr size_t kOldGridHeadingShort = 40;
// 60 is the end of column_data, so the long form covers the heading with its column data but not
// the two zeroed references. The full table is 68 bytes.
constexpr size_t kOldGridHeadingLong = 60;

// The old chosen-file record, packed; FolderData is zero or positive in this layout.
struct TChosenFile_BaseRecOld {
  // Date is an eight-byte double at the unaligned offset 6, right after the 16-bit Zip_Num at 4.
  int32_t FolderData = 0;
  int16_t Zip_Num = 0;
  double Date = 0;
  // Size and Words sit at 14 and 18. The three one-byte fields at 22..24 and the 24 reserved bytes
  // from 25 give the odd total of 49.
  int32_t Size = 0;
  int32_t Words = 0;
  bool encrypted = false;
  TFileWantedType Wanted = cf_unsure;
  uint8_t KindOfFile = 0;
  TReserved<24> reserved{};
  friend bool operator==(const TChosenFile_BaseRecOld &, const TChosenFile_BaseRecOld &) = default;
};

// The old extra statistics; version is 0 or 1 in this layout.
struct TFileInfoExtraStatsRecOld {
  // Three 32-bit values at 0, 4 and 8, plus four reserved bytes, make 16.
  int32_t total_bytes = 0;
  int32_t zips_added = 0;
  int32_t version = 0;
  TReserved<4> reserved{};
  friend bool operator==(const TFileInfoExtraStatsRecOld &,
                         const TFileInfoExtraStatsRecOld &) = default;
};

// The key-words settings of version 4.
struct QV4_keywords_settings_type {
  // The 632-byte 16-bit language record heads this record. min_x2 and min_freq follow at 632 and
  // 636, and two zero bytes at 638 put max_wanted on 640.
  fixed_lang_details_rec_old language;
  float min_x2 = 0;
  int16_t min_freq = 0;
  int32_t max_wanted = 0;
  // source_text_running_words spans eight bytes, 644..651. Each TShortText<255> name then takes
  // 256 bytes, at 652 and 908.
  Ttwo_KWlongints source_text_running_words{};
  TShortText<255> source_text_filename;
  TShortText<255> ref_corpus_wordlist_filename;
  // keyness_proc and the six spare display flags fill 1164..1170. After links_computed, a zero
  // byte at 1175 puts max_kw_links at 1176.
  keyness_procedure_type keyness_proc = chi_square_proc;
  std::array<bool, 6> spare_display{};
  bool exclude_negatives = false;
  bool both_ways = false;
  bool plot_computed = false;
  bool links_computed = false;
  int32_t max_kw_links = 0;
  bool multiple_source_texts = false;
  bool full_lemma_processing = false;
  bool spare_Bool3 = false;
  bool spare_Bool4 = false;
  // version_number at 1184 and the 24 reserved bytes end the record at 1212.
  int32_t version_number = 0;
  TReserved<24> spares{};
  friend bool operator==(const QV4_keywords_settings_type &,
                         const QV4_keywords_settings_type &) = default;
};

// The key-words settings of version 5.
struct QV_keywords_settings_type_old {
  // Up to byte 1187 this layout matches version 4 byte for byte, except that handle_amount sits at
  // 1172 where both_ways was.
  fixed_lang_details_rec_old language;
  float min_LL_P_value = 0;
  int16_t min_freq = 0;
  int32_t max_wanted = 0;
  Ttwo_KWlongints source_text_running_words{};
  TShortText<255> useless_old_source_text_filename;
  TShortText<255> useless_old_ref_corpus_wordlist_filename;
  keyness_procedure_type keyness_proc = chi_square_proc;
  std::array<bool, 6> spare_display{};
  bool exclude_negatives = false;
  TKWHandlingAmount handle_amount = KW_each_word_in_little;
  bool plot_computed = false;
  bool links_computed = false;
  int32_t max_kw_links = 0;
  bool multiple_source_texts = false;
  bool full_lemma_processing = false;
  bool spare_wordlistMayNeedResorting = false;
  bool spare_Bool4 = false;
  int32_t version_number = 0;
  // percent_little_wds_found_in_rc takes the first four of version 4's 24 spare bytes. spares
  // shrinks to 20 and still ends at 1212.
  int32_t percent_little_wds_found_in_rc = 0;
  TReserved<20> spares{};
  // The two wide names are appended after 1212, each TFixedText<261> taking 522 bytes: 1212..1733
  // and 1734..2255, for 2256 in all. The short-text names keep their places at 652 and 908.
  TFixedText<261> source_text_filename;
  TFixedText<261> ref_corpus_wordlist_filename;
  friend bool operator==(const QV_keywords_settings_type_old &,
                         const QV_keywords_settings_type_old &) = default;
};

// ---- Layouts ----
#define QV_F(member, offset) \
  Field<&R::member, offset, #member> {}

// Each specialisation gives kSize, the byte count of the record, and kFields, the byte offset of
// every member or zero-filled gap in the order they occur.
template <>
struct TRecordLayout<fixed_lang_details_rec_old> {
  using R = fixed_lang_details_rec_old;
  static constexpr size_t kSize = 632;
  static constexpr auto kFields = std::tuple{QV_F(allow_middles_at_right, 0),
                                             QV_F(allow_middles_at_left, 1),
                                             QV_F(is_32_version, 2),
                                             QV_F(spare, 3),
                                             QV_F(spare2, 4),
                                             QV_F(lcid, 8),
                                             QV_F(old_win_font, 12),
                                             QV_F(preference, 47),
                                             QV_F(custom_language, 48),
                                             QV_F(hyphen_breaks_word, 49),
                                             QV_F(win_codepage, 50),
                                             QV_F(dos_codepage, 52),
                                             QV_F(spare_currency, 54),
                                             QV_F(old_allowable_middle_letters, 75),
                                             QV_F(allowable_middle_letters, 86),
                                             QV_F(spare_st, 108),
                                             QV_F(ANSI_lowers, 342),
                                             QV_F(ANSI_uppers, 471),
                                             QV_F(nome, 600)};
};

// Zeros<3, 1> fills the byte between is_32_version and lcid, the byte the 16-bit layout gives to
// spare.
template <>
struct TRecordLayout<fixed_lang_details_rec32old> {
  using R = fixed_lang_details_rec32old;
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
                                             QV_F(ANSI_lowers, 72),
                                             QV_F(ANSI_uppers, 201),
                                             Zeros<330, 2>{},
                                             QV_F(spare, 332),
                                             QV_F(nome, 936),
                                             Zeros<1038, 2>{}};
};

template <>
struct TRecordLayout<textsett_rec_old> {
  using R = textsett_rec_old;
  static constexpr size_t kSize = 2500;
  static constexpr auto kFields = std::tuple{
      QV_F(language_info, 0),      QV_F(tag_treatment, 632), QV_F(must_use_Unicode, 633),
      QV_F(spare3, 634),           QV_F(using_SGML, 635),    QV_F(clear_default_markup, 636),
      QV_F(numbers_included, 637), QV_F(ignore_tags, 638),   QV_F(standard_markers, 662),
      QV_F(spare, 2294),           Zeros<2498, 2>{}};
};

template <>
struct TRecordLayout<conc_settings_rec_old> {
  using R = conc_settings_rec_old;
  static constexpr size_t kSize = 1368;
  static constexpr auto kFields = std::tuple{QV_F(concordance_word, 0),
                                             QV_F(exclusion_word, 162),
                                             QV_F(tag_context_word, 324),
                                             QV_F(concordance_context_word, 486),
                                             QV_F(entries_wanted_per_sw, 648),
                                             QV_F(entries, 652),
                                             QV_F(original_entries, 656),
                                             QV_F(run_words_processed, 660),
                                             QV_F(language_details, 664),
                                             QV_F(colloc_horizons, 1296),
                                             QV_F(context_horizons, 1300),
                                             QV_F(cluster_settings, 1304),
                                             QV_F(spare_text_format, 1314),
                                             QV_F(plot_computed, 1315),
                                             QV_F(Clusters_computed, 1316),
                                             QV_F(Patterns_computed, 1317),
                                             QV_F(collocates_computed, 1318),
                                             QV_F(with_tagcontext, 1319),
                                             QV_F(show_tag_descriptions, 1320),
                                             QV_F(Association_computed, 1321),
                                             QV_F(show_raw_numbers, 1322),
                                             QV_F(collocates_use_stoplist, 1323),
                                             QV_F(file_based, 1324),
                                             QV_F(blanking, 1325),
                                             QV_F(with_collocates, 1326),
                                             QV_F(with_exclusion, 1327),
                                             QV_F(with_context, 1328),
                                             QV_F(collocates_stop_at, 1329),
                                             QV_F(min_coll_len, 1330),
                                             QV_F(SW_has_defined_tags, 1331),
                                             QV_F(characters_to_save_on_disk, 1332),
                                             QV_F(min_coll_freq, 1334),
                                             QV_F(conc_display_setting, 1336),
                                             QV_F(sort, 1337),
                                             QV_F(sort_features, 1340),
                                             QV_F(context_stop_at, 1349),
                                             QV_F(cluster_n_from, 1350),
                                             QV_F(cluster_n_to, 1352),
                                             QV_F(mutual_info_proc, 1354),
                                             QV_F(saved_concrec_version_number, 1355),
                                             QV_F(tags_to_show_in_context, 1356),
                                             QV_F(min_colloc_texts, 1357),
                                             QV_F(hideOptions, 1358),
                                             QV_F(ignore_conc_text_stats, 1359),
                                             QV_F(show_full_filename_path, 1360),
                                             QV_F(skip_punctuation, 1361),
                                             QV_F(merge_sws_for_collocs, 1362),
                                             Zeros<1363, 1>{},
                                             QV_F(spare_int4, 1364)};
};

template <>
struct TRecordLayout<TMutual_info_settings_old> {
  using R = TMutual_info_settings_old;
  static constexpr size_t kSize = 32;
  static constexpr auto kFields = std::tuple{QV_F(spare_stop, 0),
                                             QV_F(stop_at, 1),
                                             QV_F(omit_left_right_matches, 2),
                                             QV_F(omit_numbers, 3),
                                             QV_F(show_pairs_twice, 4),
                                             QV_F(recompute_total_tokens, 5),
                                             QV_F(two_way, 6),
                                             QV_F(spare7, 7),
                                             QV_F(spare8, 8),
                                             Zeros<9, 3>{},
                                             QV_F(span, 12),
                                             QV_F(min_freq, 16),
                                             QV_F(min_mutual_info, 20),
                                             QV_F(max_percent, 24),
                                             QV_F(spare, 28)};
};

template <>
struct TRecordLayout<TMutualInfo_recOld> {
  using R = TMutualInfo_recOld;
  static constexpr size_t kSize = 72;
  static constexpr auto kFields = std::tuple{QV_F(n_files, 0),
                                             QV_F(f1, 4),
                                             QV_F(f2, 8),
                                             QV_F(joint, 12),
                                             QV_F(commonest_gap_size, 16),
                                             QV_F(spareMI, 20),
                                             QV_F(spareZ, 24),
                                             QV_F(spareLL, 28),
                                             QV_F(scores, 32),
                                             QV_F(w1, 56),
                                             QV_F(w2, 60),
                                             Zeros<64, 4, "p1">{},
                                             Zeros<68, 4, "p2">{}};
};

// The 332 bytes are the 328 of base plus four zeroed bytes where the filename reference was.
template <>
struct TRecordLayout<one_text_stats_rec_old> {
  using R = one_text_stats_rec_old;
  static constexpr size_t kSize = 332;
  static constexpr auto kFields = std::tuple{QV_F(base, 0), Zeros<328, 4, "filename">{}};
};

template <>
struct TRecordLayout<TGridColumnDataRec_old> {
  using R = TGridColumnDataRec_old;
  static constexpr size_t kSize = 20;
  static constexpr auto kFields = std::tuple{QV_F(descriptives, 0)};
};

template <>
struct TRecordLayout<grid_head_type_old> {
  using R = grid_head_type_old;
  static constexpr size_t kSize = 68;
  static constexpr auto kFields = std::tuple{QV_F(alignment, 0),
                                             QV_F(typefaces, 1),
                                             QV_F(editable, 2),
                                             QV_F(minimum, 3),
                                             QV_F(decimals, 7),
                                             QV_F(TextColour, 8),
                                             QV_F(background, 12),
                                             QV_F(allow_case_change, 16),
                                             QV_F(extra_computed, 17),
                                             QV_F(numerical, 18),
                                             QV_F(visible, 19),
                                             QV_F(original_column, 20),
                                             QV_F(pixel_width96, 22),
                                             QV_F(output_case, 24),
                                             QV_F(SpareB4, 25),
                                             QV_F(may_have_old_data_unsafe, 26),
                                             QV_F(previous_decimals, 27),
                                             QV_F(wordwrap, 28),
                                             QV_F(has_custom_heading, 29),
                                             QV_F(percent_data, 30),
                                             QV_F(version, 31),
                                             QV_F(HelpContext, 32),
                                             QV_F(localization_number, 36),
                                             QV_F(column_data, 40),
                                             Zeros<60, 4, "hint">{},
                                             Zeros<64, 4, "heading">{}};
};

template <>
struct TRecordLayout<TChosenFile_BaseRecOld> {
  using R = TChosenFile_BaseRecOld;
  static constexpr size_t kSize = 49;
  static constexpr auto kFields =
      std::tuple{QV_F(FolderData, 0), QV_F(Zip_Num, 4),     QV_F(Date, 6),
                 QV_F(Size, 14),      QV_F(Words, 18),      QV_F(encrypted, 22),
                 QV_F(Wanted, 23),    QV_F(KindOfFile, 24), QV_F(reserved, 25)};
};

template <>
struct TRecordLayout<TFileInfoExtraStatsRecOld> {
  using R = TFileInfoExtraStatsRecOld;
  static constexpr size_t kSize = 16;
  static constexpr auto kFields =
      std::tuple{QV_F(total_bytes, 0), QV_F(zips_added, 4), QV_F(version, 8), QV_F(reserved, 12)};
};

template <>
struct TRecordLayout<QV4_keywords_settings_type> {
  using R = QV4_keywords_settings_type;
  static constexpr size_t kSize = 1212;
  static constexpr auto kFields = std::tuple{QV_F(language, 0),
                                             QV_F(min_x2, 632),
                                             QV_F(min_freq, 636),
                                             Zeros<638, 2>{},
                                             QV_F(max_wanted, 640),
                                             QV_F(source_text_running_words, 644),
                                             QV_F(source_text_filename, 652),
                                             QV_F(ref_corpus_wordlist_filename, 908),
                                             QV_F(keyness_proc, 1164),
                                             QV_F(spare_display, 1165),
                                             QV_F(exclude_negatives, 1171),
                                             QV_F(both_ways, 1172),
                                             QV_F(plot_computed, 1173),
                                             QV_F(links_computed, 1174),
                                             Zeros<1175, 1>{},
                                             QV_F(max_kw_links, 1176),
                                             QV_F(multiple_source_texts, 1180),
                                             QV_F(full_lemma_processing, 1181),
                                             QV_F(spare_Bool3, 1182),
                                             QV_F(spare_Bool4, 1183),
                                             QV_F(version_number, 1184),
                                             QV_F(spares, 1188)};
};

template <>
struct TRecordLayout<QV_keywords_settings_type_old> {
  using R = QV_keywords_settings_type_old;
  static constexpr size_t kSize = 2256;
  static constexpr auto kFields = std::tuple{QV_F(language, 0),
                                             QV_F(min_LL_P_value, 632),
                                             QV_F(min_freq, 636),
                                             Zeros<638, 2>{},
                                             QV_F(max_wanted, 640),
                                             QV_F(source_text_running_words, 644),
                                             QV_F(useless_old_source_text_filename, 652),
                                             QV_F(useless_old_ref_corpus_wordlist_filename, 908),
                                             QV_F(keyness_proc, 1164),
                                             QV_F(spare_display, 1165),
                                             QV_F(exclude_negatives, 1171),
                                             QV_F(handle_amount, 1172),
                                             QV_F(plot_computed, 1173),
                                             QV_F(links_computed, 1174),
                                             Zeros<1175, 1>{},
                                             QV_F(max_kw_links, 1176),
                                             QV_F(multiple_source_texts, 1180),
                                             QV_F(full_lemma_processing, 1181),
                                             QV_F(spare_wordlistMayNeedResorting, 1182),
                                             QV_F(spare_Bool4, 1183),
                                             QV_F(version_number, 1184),
                                             QV_F(percent_little_wds_found_in_rc, 1188),
                                             QV_F(spares, 1192),
                                             QV_F(source_text_filename, 1212),
                                             QV_F(ref_corpus_wordlist_filename, 1734)};
};

#undef QV_F

// Each old layout table must pass LayoutIsExact at compile time, so a layout edit that fails the
// check stops the build rather than surfacing when an old record is read.
static_assert(LayoutIsExact<fixed_lang_details_rec_old>());
static_assert(LayoutIsExact<fixed_lang_details_rec32old>());
static_assert(LayoutIsExact<textsett_rec_old>());
static_assert(LayoutIsExact<conc_settings_rec_old>());
static_assert(LayoutIsExact<TMutual_info_settings_old>());
static_assert(LayoutIsExact<TMutualInfo_recOld>());
static_assert(LayoutIsExact<one_text_stats_rec_old>());
static_assert(LayoutIsExact<TGridColumnDataRec_old>());
static_assert(LayoutIsExact<grid_head_type_old>());
static_assert(LayoutIsExact<TChosenFile_BaseRecOld>());
static_assert(LayoutIsExact<TFileInfoExtraStatsRecOld>());
static_assert(LayoutIsExact<QV4_keywords_settings_type>());
static_assert(LayoutIsExact<QV_keywords_settings_type_old>());
