// The further settings records of the tools (word lists and their indexes, clusters,
// character n-grams, concgrams, consistency, key-word databases, word clouds, media, proxies,
// clipboard), the entry records of some of their lists, the progress and message records the
// programs exchange, and the small enumerations of the tools' vocabulary. Every record here
// reaches disk or another process: each has one layout table (record_codec.h) giving its exact
// byte image, proved exact by the static_asserts at the end. Records held only in memory are in
// my_types_tools_memory.h, which may name the painting objects; this header does not.
//
// Three areas have an inner layout this system does not know and carries as opaque bytes:
// TCharGramSettings::word_positions, TMediaParseRec::filename_extensions and the two texts of
// TVersionAndDateRec. Values of enumerations are stored by number, so none may be reordered.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "runtime1/definitions/basic_types.h"
#include "runtime1/definitions/my_types_mini.h"
#include "runtime1/definitions/record_codec.h"

// The count of tool_type is the constant kToolTypeCount, not a literal, so anything sized by
// EnumCount(tool_type) changes together with that constant.
constexpr int EnumCount(tool_type) {
  return kToolTypeCount;
}

// ---- Enumerations ----

QV_ENUM(TRulerPlotWordCloudColourTypes, rpc_plotmarks, rpc_plot_overspill, rpc_rulermarks,
        rpc_margins, rpc_wordcloud_shapes, rpl_wordcloud_window, rpc_matched, rpc_joined,
        rpc_marked_head, rpc_marked_member)
QV_ENUM(gradient_colours, start_colour, end_colour)
QV_ENUM(TWordCloudBackground, wc_plain, wc_rectangle, wc_roundRect, Wc_circle, wc_image)
QV_ENUM(TMediaFileLocation, tmf_MediaFilename_in_Tag, tmf_MediaFilename_BasedOn_Textfilename,
        tmf_via_LookupTable)
QV_ENUM(drawgrid_data_types, ddt_string, ddt_integer, ddt_single, ddt_plot, ddt_julian_date,
        ddt_dateplot)
QV_ENUM(TStatsDataType, tsdt_float, tsdt_string)
QV_ENUM(tprogress_types, progress_percent_this, progress_percent_overall, progress_mensagem_curta,
        progress_mensagem_longa, progress_show, progress_speed, progress_set_total_words,
        progress_memory, progress_clear_all, progress_clear_bars, progress_error,
        progress_fatal_error)
// Further things a progress report updates: 2 bytes, bit n = value n.
using tProgress_set = TEnumSet<12, 2, tprogress_types>;

// The word-list sort (six choices) and the key-word sort (seventeen) are separate enumerations. A
// new choice goes at the end of its own list only, so every stored number already written keeps
// its meaning.
QV_ENUM(Talphabetical_sort, sort_alphabetically, sort_reverse_word, sort_word_length,
        sort_case_sensitively, sort_on_prefix, sort_on_suffix)
QV_ENUM(keyword_sort_system, keywords_alphabetical, keywords_case_sensitive,
        keywords_reverse_alphabetical, keywords_word_length, keywords_freq_current_text,
        keywords_freq_reference_corpus, keywords_log_likelihood, keywords_absolute_keyness,
        keywords_BIC_score, keywords_log_ratio, keywords_prefix, keywords_suffix, keywords_nTexts,
        keywords_category, keywords_lemmas, keywords_customsort, keywords_rel_entropy)
QV_ENUM(TListModifications, mod_sorting, mod_deleting, mod_lemmatising, mod_computation, mod_edited,
        mod_display, mod_language, mod_column_numbers_changed, mod_other)
QV_ENUM(TMathsFunctions, mf_pi, mf_RelativeCumulative, mf_SquareRoot, mf_Exponential, mf_Sine,
        mf_Cosine, mf_Logarithm, mf_Squared, mf_Relative, mf_Absolute)
// The short name of each TMathsFunctions value, in order.
inline constexpr std::array<std::u16string_view, 10> maths_functions = {
    u"(pi)", u"RelC", u"Sqrt", u"Exp", u"Sin", u"Cos", u"Log", u"Sqr", u"Rel", u"Abs"};
// No record in this header holds any enumeration from here down to TDrawGridStringOrder, so
// reordering them would change no layout table below. The rule against reordering still holds
// wherever their numbers are stored.
QV_ENUM(TDisplayPartsPerMillion, dppm_hundred, dppm_thousand, dppM_million)
QV_ENUM(TPercentageRanges, tpc_below_33, tpc_34_67, tpc_68_85, tpc_86_on)
QV_ENUM(TStatusbarInfoType, status_entries, status_currentrow, status_progress_percent,
        status_suspend_process, status_operation, status_typein_button, status_set_button,
        status_previous_button, status_next_button, status_long_string)
QV_ENUM(TTextConvertType, tc_in_place, tc_into_temp_dir, tc_confirm_each, tc_convert_fromUTF8,
        tc_convert_fromHTMLUTF8)
QV_ENUM(TIndexFileOpeningMode, ifom_create, ifom_read_and_add, ifom_read_only)
QV_ENUM(TIndexChoices, index_delete, index_backup, index_proceed)
QV_ENUM(TShowTextFile, use_notepad, use_Fileviewer, use_Aligner)
QV_ENUM(TQVHelpAccess, ha_CHM_File, ha_browse_URL)
QV_ENUM(TUpdateCheckFrequency, ucf_every_time_QV_starts, ucf_weekly, ucf_monthly, ucf_never)
QV_ENUM(TShellOrTool, t_controller, t_Tool)
QV_ENUM(TComputingDisplaying, tcd_computing, tcd_displaying)
// Starting, finishing.
QV_ENUM(TStartOrFinish, comecando, terminando)
QV_ENUM(TInitialMedialFinal, word_initial, word_medial, word_final)
// By paragraph, by sentence.
QV_ENUM(alignment_mode_type, paragrafo, sentenca)
QV_ENUM(Tconcordance_half_type, left_half, right_half)
QV_ENUM(concordance_view_mode_type, cv_unlimited, cv_sentence, cv_paragraph)
QV_ENUM(TDeleteOrKeep, td_delete, td_keep)
QV_ENUM(relation_action, relation_use_match, relation_use_non_match)
QV_ENUM(match_basis_type, file_based, template_based)
QV_ENUM(sw_copy_type, unchanged_copy, upper_copy, lower_copy, title_copy)
// Not marked, heads a marked group, member of one.
QV_ENUM(TMarkedF5Item, marcado_clear, marcado_boss, marcado_subordinate)
QV_ENUM(TDrawGridStringOrder, dgso_prefix, dgso_main, dgso_suffix)

// One count per text_stats_type.
using TTextStatsIntegerArray = std::array<int32_t, 5>;

// ---- Word lists ----

struct wordlist_settings_rec {
  // tokenlimit and min_texts are 16-bit, so on disk they share offsets 0 to 3 and each holds at
  // most 32767.
  int16_t tokenlimit = 0;
  int16_t min_texts = 0;
  // These two bools sit at 4 and 5. Two zero bytes follow in the layout so that
  // WL_original_entries lands on offset 8.
  bool omit_untagged = false;
  bool spare_B = false;
  int32_t WL_original_entries = 0;
  int32_t WL_entries = 0;
  int32_t maximumWordFrequency = 0;
  // The last four fields fill 20 to 23, one byte each. The three uint8_t limits run only 0 to 255;
  // a larger value assigned to one keeps its low eight bits, so 300 becomes 44.
  bool case_sensitive = false;
  uint8_t minimumWordFrequency = 0;
  uint8_t minimumWordLength = 0;
  uint8_t maximumWordLength = 0;
  friend bool operator==(const wordlist_settings_rec &, const wordlist_settings_rec &) = default;
};

// Three four-byte counts back to back, 12 bytes with no gap.
struct wordlist_counts_rec {
  int32_t full_token_count = 0;
  int32_t original_entries = 0;
  int32_t entries_count = 0;
  friend bool operator==(const wordlist_counts_rec &, const wordlist_counts_rec &) = default;
};

// The one Tdouble_smallint_type fills the whole 4-byte image of this record.
struct collocation_settings {
  Tdouble_smallint_type horizons;
  friend bool operator==(const collocation_settings &, const collocation_settings &) = default;
};

// Word clusters of cluster_size_min to cluster_size_max words, stopping at stop_at, limited in
// working memory (percent) and time per word (seconds).
struct TWordClusterSettingsRec {
  int32_t cluster_size_min = 0;
  int32_t spare_min_show_freq = 0;
  float max_working_percent = 0;
  // stop_at is one byte at offset 12. Three zero bytes follow so that cluster_size_max starts at
  // 16, apart from cluster_size_min at 0.
  Tcollocates_stop_at_type stop_at = coll_stop_none;
  int32_t cluster_size_max = 0;
  int32_t max_seconds_per_word = 0;
  bool omit_phrase_frames = false;
  bool include_dispersion = false;
  bool save_only_phrase_frames = false;
  bool save_no_phrase_frames = false;
  // The five bools fill 24 to 28 and spareb 29 to 31, leaving spare at 32 to 39 to close the
  // 40-byte image.
  bool use_stoplist_words = false;
  TReserved<3> spareb{};
  TReserved<8> spare{};
  friend bool operator==(const TWordClusterSettingsRec &,
                         const TWordClusterSettingsRec &) = default;
};

// The settings stored with a word-list index.
struct wordlist_index_settings_rec {
  int32_t previous_token_count = 0;
  // The nested records are written with their own layouts, back to back. textsett_rec32 takes 3028
  // bytes from 4, so mutual_inforec starts at 4 + 3028 = 3032, collocation_rec at 3032 + 180 =
  // 3212, spare_wl_settings_unwanted at 3216, and breakpoint_tokens at 3216 + 24 = 3240.
  textsett_rec32 spare_index_textsettings;
  TMutual_info_settings32 mutual_inforec;
  collocation_settings collocation_rec;
  wordlist_settings_rec spare_wl_settings_unwanted;
  int32_t breakpoint_tokens = 0;
  // Takes 40 bytes from 3244, so the four bools after it fill 3284 to 3287 and version_number
  // starts at 3288.
  TWordClusterSettingsRec cluster_settings;
  bool process_all = false;
  bool in_batch = false;
  bool index_in_unicode = false;
  bool index_unicode_known = false;
  int32_t version_number = 0;
  int32_t min_show_frequency = 0;
  int32_t temp_count = 0;
  // 52 bytes from 3300 bring the image to 3352. If any nested record above changes size, every
  // later offset in this layout moves.
  TReserved<52> spare{};
  friend bool operator==(const wordlist_index_settings_rec &,
                         const wordlist_index_settings_rec &) = default;
};

// Five four-byte values at 0 to 19, then 48 spare bytes: 68 in all.
struct TMovingWindowSettings {
  int32_t window_size = 0;
  int32_t max_grammar_words = 0;
  int32_t version_number = 0;
  int32_t low_frequency_filter = 0;
  int32_t Processing_runs = 0;
  TReserved<48> spare{};
  friend bool operator==(const TMovingWindowSettings &, const TMovingWindowSettings &) = default;
};

// ---- Further tools ----

struct TCharGramSettings {
  TOpaque<4> word_positions{};  // the word-position choices
  int32_t minimum_context_occurrences = 0;
  int32_t maximum_context_words = 0;
  int32_t minimum_chars = 0;
  int32_t maximum_chars = 0;
  int32_t minimum_texts = 0;
  int32_t maximum_texts = 0;
  int32_t minimum_Frequency = 0;
  int32_t maximum_Frequency = 0;
  // This bool is one byte at 36. Three zero bytes follow so that version_number sits at 40.
  bool hide_low_context_chargrams = false;
  int32_t version_number = 0;
  // The five bools fill 44 to 48, spBool 49 to 51 and spare 52 to 123, making the 124-byte image.
  bool use_punctuation = false;
  bool merge_word_positions = false;
  bool use_digits = false;
  bool user_defined_list = false;
  bool user_defined_exclusive_search = false;
  TReserved<3> spBool{};
  TReserved<72> spare{};
  friend bool operator==(const TCharGramSettings &, const TCharGramSettings &) = default;
};

struct TConcgramSettings {
  bool displayAsTree = false;
  bool sort_by_frequency = false;
  bool concordance_without_jumps = false;
  TReserved<5> spareb{};
  // One two-byte unit at 8, after the three bools at 0 to 2 and spareb at 3 to 7. Two zero bytes
  // at 10 and 11 put spare on 12.
  char16_t separator = 0;
  TReserved<84> spare{};
  friend bool operator==(const TConcgramSettings &, const TConcgramSettings &) = default;
};

struct TDetConsistSettings {
  int32_t BasedOnNFiles = 0;
  // One byte at 4. spareBools fills 5 to 11 so that min_freq starts at 12.
  bool ShowAsPercent = false;
  TReserved<7> spareBools{};
  int32_t min_freq = 0;
  int32_t min_texts = 0;
  TReserved<36> spare{};
  friend bool operator==(const TDetConsistSettings &, const TDetConsistSettings &) = default;
};

struct TKeyWord_Database_settings {
  int32_t total_text_files = 0;
  int32_t min_texts_for_database = 0;
  int32_t associate_min_texts = 0;
  int32_t min_KWs_per_text = 0;
  // One byte at 16. The three bools at 17 to 19 pack beside it, so min_association_strength at 20
  // needs no padding.
  TMutualInfoStats association_statistic = MI_Dice;
  bool show_related_clusters = false;
  bool spare_Bool2 = false;
  bool spare_Bool3 = false;
  float min_association_strength = 0;
  int32_t related_clusters = 0;
  int32_t spareX = 0;
  TReserved<36> spare{};
  friend bool operator==(const TKeyWord_Database_settings &,
                         const TKeyWord_Database_settings &) = default;
};

struct TCollocateScriptSettings {
  // Five max/min pairs, each maximum stored before its minimum, fill 0 to 39. spare runs from 40
  // to 83.
  int32_t max_wordlength = 0;
  int32_t min_wordlength = 0;
  int32_t max_wordfreq = 0;
  int32_t min_wordfreq = 0;
  int32_t max_N_files = 0;
  int32_t min_N_Files = 0;
  int32_t max_collocate_total_col = 0;
  int32_t min_collocate_total_col = 0;
  int32_t max_collocate_list_total = 0;
  int32_t min_collocate_list_total = 0;
  TReserved<44> spare{};
  friend bool operator==(const TCollocateScriptSettings &,
                         const TCollocateScriptSettings &) = default;
};

// ---- Display and output ----

struct TWordCloudSettingsRec {
  // One byte at 0. The five bools take 1 to 5 and spareB 6 and 7, so the two floats start at 8.
  TWordCloudBackground background_shape = wc_plain;
  bool spare_words_alternately_vertical = false;
  bool spare_words_vertical = false;
  bool freq_related_colours = false;
  bool wc_round_rect_no_pen = false;
  bool allow_case_change = false;
  TReserved<2> spareB{};
  float horz_squeeze = 0;
  float vert_squeeze = 0;
  // One byte at 16, then three zero bytes, so min_font_size sits at 20.
  TOutput_results_case output_case = upper_case_output;
  int32_t min_font_size = 0;
  TReserved<36> spare{};
  friend bool operator==(const TWordCloudSettingsRec &, const TWordCloudSettingsRec &) = default;
};

struct TRulerPlotWordCloudColoursRec {
  // Indexed by TRulerPlotWordCloudColourTypes, which has exactly ten names, so 40 bytes;
  // plot_divisions follows at 40 for a 44-byte image.
  std::array<int32_t, 10> colours{};  // per TRulerPlotWordCloudColourTypes
  int32_t plot_divisions = 0;
  friend bool operator==(const TRulerPlotWordCloudColoursRec &,
                         const TRulerPlotWordCloudColoursRec &) = default;
};

struct TQVClipboardSettings {
  // Four bools at 0 to 3, then 20 spare bytes: 24 in all.
  bool include_text = false;
  bool include_picture = false;
  bool include_heading_row = false;
  bool include_number_column = false;
  TReserved<20> spare{};
  friend bool operator==(const TQVClipboardSettings &, const TQVClipboardSettings &) = default;
};

// ---- Media and network ----

struct TMediaParseRec {
  // One byte at 0. A zero byte at 1 puts the first text on the even offset 2.
  TMediaFileLocation filename_location_method = tmf_MediaFilename_in_Tag;
  // Each TFixedText<N> takes 2N bytes on disk. 261 units make 522, so this text spans 2 to 523 and
  // media_folder starts at 524.
  TFixedText<261> file_containing_lookup_table;
  TFixedText<261> media_folder;
  TFixedText<31> start_of_filename;
  // start_of_filename (31 units, 1046 to 1107) ends right before this field, so default_duration
  // at 1108 is already four-byte aligned and needs no gap.
  int32_t default_duration = 0;
  TFixedText<11> duration_marker;
  TFixedText<11> start_marker;
  TOpaque<132> filename_extensions{};  // 66 UTF-16 units of short extension texts
  // grow_by at 1288, after the 132 bytes of filename_extensions from 1156, and spare at 1292 to
  // 1315 close the 1316-byte image.
  float grow_by = 0;
  TReserved<24> spare{};
  friend bool operator==(const TMediaParseRec &, const TMediaParseRec &) = default;
};

// The password is kept as typed: never log or show it.
struct TProxySettings {
  // The four texts lie back to back with no gap: 522 + 62 + 162 + 162 = 908 bytes. server,
  // portnumber, username and password start at 0, 522, 584 and 746.
  TFixedText<261> server;
  TFixedText<31> portnumber;
  TFixedText<81> username;
  TFixedText<81> password;
  friend bool operator==(const TProxySettings &, const TProxySettings &) = default;
};

// ---- Files handled ----

struct TFileHandledRec {
  // 64-bit at 0. The six bools sit at 8 to 13, and two zero bytes at 14 and 15 put spare on 16.
  int64_t Complete_File_size = 0;
  bool HTML_text = false;
  bool within_a_zip = false;
  bool This_text_is_unicode = false;
  bool ThisFileNotWanted = false;
  bool Had_to_convert_to_unicode = false;
  bool UTFSigned = false;
  TReserved<40> spare{};
  friend bool operator==(const TFileHandledRec &, const TFileHandledRec &) = default;
};

struct TFilenameWideStringAndInteger {
  // 522 bytes. Two zero bytes at 522 and 523 align filecount on 524, for a 528-byte image.
  TFixedText<261> filename;
  int32_t filecount = 0;
  friend bool operator==(const TFilenameWideStringAndInteger &,
                         const TFilenameWideStringAndInteger &) = default;
};

// The 8-bit form of the text-selection marker record TSelectTextFile_RecW.
struct TSelectTextFile_RecA {
  // Each TFixedAnsiText<81> takes 81 bytes, one per unit, so the three texts start at 0, 81 and
  // 162. One zero byte at 243 aligns length_of_seek on 244; the image is 252 bytes, against 496
  // for the wide record.
  TFixedAnsiText<81> seekStart;
  TFixedAnsiText<81> seek_wilds;
  TFixedAnsiText<81> seekEnd;
  int32_t length_of_seek = 0;
  text_select_type ato_necessario = incluir_and;
  bool contains_wildcard = false;
  friend bool operator==(const TSelectTextFile_RecA &, const TSelectTextFile_RecA &) = default;
};

// ---- List entries ----

// The stored part of a collocate's further data; the reference at offset 4 has no meaning on
// disk and no member here.
struct TCollocateFurtherData {
  // One byte at 0, with spareb at 1 to 3. Bytes 4 to 7 are the reference, given as a Zeros entry
  // named spare_further_data_ptr, so association_values starts at 8.
  bool is_lemmatised_collocate = false;
  TReserved<3> spareb{};
  // 28 bytes at 8 to 35, one float per measure. spare then runs from 36 to 199.
  std::array<float, kMutualInfoStats> association_values{};  // per TMutualInfoStats
  TReserved<164> spare{};
  friend bool operator==(const TCollocateFurtherData &, const TCollocateFurtherData &) = default;
};

// The key-word entry of the oldest lists; the word is owned here and has no bytes on disk.
struct keyword_entry_rec_old {
  // f takes 8 bytes at 0 and x2 4 bytes at 8. The four bytes at 12 are a Zeros entry named w, so
  // two entries with the same disk image can still compare unequal through w in memory.
  Ttwo_KWlongints f{};
  float x2 = 0;
  std::u16string w;
  friend bool operator==(const keyword_entry_rec_old &, const keyword_entry_rec_old &) = default;
};

struct TwordAndFreqRec {
  uint32_t word_number = 0;
  int32_t frequencia = 0;
  friend bool operator==(const TwordAndFreqRec &, const TwordAndFreqRec &) = default;
};

struct THitAndWordCountRec {
  uint32_t hits = 0;
  uint32_t wordcount = 0;
  friend bool operator==(const THitAndWordCountRec &, const THitAndWordCountRec &) = default;
};

struct TRicheditHighlights {
  int32_t start = 0;
  int32_t stop = 0;
  friend bool operator==(const TRicheditHighlights &, const TRicheditHighlights &) = default;
};

struct TConcordance_Sort_and_Wanted_type {
  // TrebleSort takes bytes 0 to 2 and Wanted 3 to 5, one byte per bool, so the 6-byte image has no
  // padding.
  treble_sort_type TrebleSort{};
  std::array<bool, 3> Wanted{};  // per TSortLevel
  friend bool operator==(const TConcordance_Sort_and_Wanted_type &,
                         const TConcordance_Sort_and_Wanted_type &) = default;
};

// ---- Progress and messages between the programs ----

// One progress report of a tool.
struct tProgressParams {
  // One byte at 0. other_requests takes two bytes at 1 and 2, and one zero byte at 3 puts percents
  // at 4.
  tprogress_types main = progress_percent_this;  // what the report is mainly about
  // The twelve tprogress_types values fit in the sixteen bits of this set, with four bits to
  // spare.
  tProgress_set other_requests;
  // percents takes 4 to 11 and Centre 12 to 19, two int32 each, before total_words at 20 and
  // running_words at 24.
  std::array<int32_t, 2> percents{};  // this step, overall
  std::array<int32_t, 2> Centre{};    // x, y of the point to centre the progress window on
  int32_t total_words = 0;
  int32_t running_words = 0;
  // Each message is 201 two-byte units, 402 bytes. mensagem_curta spans 28 to 429 and
  // mensagem_longa 430 to 831, ending the 832-byte image.
  TFixedText<201> mensagem_curta;  // the short message
  TFixedText<201> mensagem_longa;  // the long message
  friend bool operator==(const tProgressParams &, const tProgressParams &) = default;
};

struct my_message_type {
  // Four bytes: code is two bytes at 0, calling_tool one byte at 2, then one zero byte.
  Tcode_and_tool code_and_tool;
  // Four bytes at 4, so the whole message is 8 bytes.
  int32_t window_which_sent_it = 0;  // 32-bit window handle
  friend bool operator==(const my_message_type &, const my_message_type &) = default;
};

struct my_extra_message_type {
  Tcode_and_tool code_and_tool;
  int32_t additional = 0;
  friend bool operator==(const my_extra_message_type &, const my_extra_message_type &) = default;
};

struct T2ColoursRec {
  int32_t textcolour = 0;
  int32_t textbackground = 0;
  friend bool operator==(const T2ColoursRec &, const T2ColoursRec &) = default;
};

struct TVersionAndDateRec {
  // Two opaque 102-byte areas, version at 0 and date at 102: 204 bytes in all.
  TOpaque<102> version{};
  TOpaque<102> date{};
  friend bool operator==(const TVersionAndDateRec &, const TVersionAndDateRec &) = default;
};

// ---- Layouts ----
#define QV_F(member, offset) \
  Field<&R::member, offset, #member> {}

template <>
struct TRecordLayout<Tcode_and_tool> {
  using R = Tcode_and_tool;
  static constexpr size_t kSize = 4;
  static constexpr auto kFields = std::tuple{QV_F(code, 0), QV_F(calling_tool, 2), Zeros<3, 1>{}};
};

template <>
struct TRecordLayout<wordlist_settings_rec> {
  using R = wordlist_settings_rec;
  static constexpr size_t kSize = 24;
  static constexpr auto kFields = std::tuple{QV_F(tokenlimit, 0),
                                             QV_F(min_texts, 2),
                                             QV_F(omit_untagged, 4),
                                             QV_F(spare_B, 5),
                                             Zeros<6, 2>{},
                                             QV_F(WL_original_entries, 8),
                                             QV_F(WL_entries, 12),
                                             QV_F(maximumWordFrequency, 16),
                                             QV_F(case_sensitive, 20),
                                             QV_F(minimumWordFrequency, 21),
                                             QV_F(minimumWordLength, 22),
                                             QV_F(maximumWordLength, 23)};
};

template <>
struct TRecordLayout<wordlist_counts_rec> {
  using R = wordlist_counts_rec;
  static constexpr size_t kSize = 12;
  static constexpr auto kFields =
      std::tuple{QV_F(full_token_count, 0), QV_F(original_entries, 4), QV_F(entries_count, 8)};
};

template <>
struct TRecordLayout<collocation_settings> {
  using R = collocation_settings;
  static constexpr size_t kSize = 4;
  static constexpr auto kFields = std::tuple{QV_F(horizons, 0)};
};

template <>
struct TRecordLayout<TWordClusterSettingsRec> {
  using R = TWordClusterSettingsRec;
  static constexpr size_t kSize = 40;
  static constexpr auto kFields = std::tuple{QV_F(cluster_size_min, 0),
                                             QV_F(spare_min_show_freq, 4),
                                             QV_F(max_working_percent, 8),
                                             QV_F(stop_at, 12),
                                             Zeros<13, 3>{},
                                             QV_F(cluster_size_max, 16),
                                             QV_F(max_seconds_per_word, 20),
                                             QV_F(omit_phrase_frames, 24),
                                             QV_F(include_dispersion, 25),
                                             QV_F(save_only_phrase_frames, 26),
                                             QV_F(save_no_phrase_frames, 27),
                                             QV_F(use_stoplist_words, 28),
                                             QV_F(spareb, 29),
                                             QV_F(spare, 32)};
};

// Offsets here depend on the sizes of textsett_rec32, TMutual_info_settings32,
// wordlist_settings_rec and TWordClusterSettingsRec. If one of them changes, every later offset
// must be recomputed, or the check below fails.
template <>
struct TRecordLayout<wordlist_index_settings_rec> {
  using R = wordlist_index_settings_rec;
  static constexpr size_t kSize = 3352;
  static constexpr auto kFields = std::tuple{QV_F(previous_token_count, 0),
                                             QV_F(spare_index_textsettings, 4),
                                             QV_F(mutual_inforec, 3032),
                                             QV_F(collocation_rec, 3212),
                                             QV_F(spare_wl_settings_unwanted, 3216),
                                             QV_F(breakpoint_tokens, 3240),
                                             QV_F(cluster_settings, 3244),
                                             QV_F(process_all, 3284),
                                             QV_F(in_batch, 3285),
                                             QV_F(index_in_unicode, 3286),
                                             QV_F(index_unicode_known, 3287),
                                             QV_F(version_number, 3288),
                                             QV_F(min_show_frequency, 3292),
                                             QV_F(temp_count, 3296),
                                             QV_F(spare, 3300)};
};

template <>
struct TRecordLayout<TMovingWindowSettings> {
  using R = TMovingWindowSettings;
  static constexpr size_t kSize = 68;
  static constexpr auto kFields = std::tuple{
      QV_F(window_size, 0),           QV_F(max_grammar_words, 4), QV_F(version_number, 8),
      QV_F(low_frequency_filter, 12), QV_F(Processing_runs, 16),  QV_F(spare, 20)};
};

template <>
struct TRecordLayout<TCharGramSettings> {
  using R = TCharGramSettings;
  static constexpr size_t kSize = 124;
  static constexpr auto kFields = std::tuple{QV_F(word_positions, 0),
                                             QV_F(minimum_context_occurrences, 4),
                                             QV_F(maximum_context_words, 8),
                                             QV_F(minimum_chars, 12),
                                             QV_F(maximum_chars, 16),
                                             QV_F(minimum_texts, 20),
                                             QV_F(maximum_texts, 24),
                                             QV_F(minimum_Frequency, 28),
                                             QV_F(maximum_Frequency, 32),
                                             QV_F(hide_low_context_chargrams, 36),
                                             Zeros<37, 3>{},
                                             QV_F(version_number, 40),
                                             QV_F(use_punctuation, 44),
                                             QV_F(merge_word_positions, 45),
                                             QV_F(use_digits, 46),
                                             QV_F(user_defined_list, 47),
                                             QV_F(user_defined_exclusive_search, 48),
                                             QV_F(spBool, 49),
                                             QV_F(spare, 52)};
};

template <>
struct TRecordLayout<TConcgramSettings> {
  using R = TConcgramSettings;
  static constexpr size_t kSize = 96;
  static constexpr auto kFields = std::tuple{
      QV_F(displayAsTree, 0), QV_F(sort_by_frequency, 1), QV_F(concordance_without_jumps, 2),
      QV_F(spareb, 3),        QV_F(separator, 8),         Zeros<10, 2>{},
      QV_F(spare, 12)};
};

template <>
struct TRecordLayout<TDetConsistSettings> {
  using R = TDetConsistSettings;
  static constexpr size_t kSize = 56;
  static constexpr auto kFields =
      std::tuple{QV_F(BasedOnNFiles, 0), QV_F(ShowAsPercent, 4), QV_F(spareBools, 5),
                 QV_F(min_freq, 12),     QV_F(min_texts, 16),    QV_F(spare, 20)};
};

template <>
struct TRecordLayout<TKeyWord_Database_settings> {
  using R = TKeyWord_Database_settings;
  static constexpr size_t kSize = 68;
  static constexpr auto kFields = std::tuple{QV_F(total_text_files, 0),
                                             QV_F(min_texts_for_database, 4),
                                             QV_F(associate_min_texts, 8),
                                             QV_F(min_KWs_per_text, 12),
                                             QV_F(association_statistic, 16),
                                             QV_F(show_related_clusters, 17),
                                             QV_F(spare_Bool2, 18),
                                             QV_F(spare_Bool3, 19),
                                             QV_F(min_association_strength, 20),
                                             QV_F(related_clusters, 24),
                                             QV_F(spareX, 28),
                                             QV_F(spare, 32)};
};

template <>
struct TRecordLayout<TCollocateScriptSettings> {
  using R = TCollocateScriptSettings;
  static constexpr size_t kSize = 84;
  static constexpr auto kFields = std::tuple{QV_F(max_wordlength, 0),
                                             QV_F(min_wordlength, 4),
                                             QV_F(max_wordfreq, 8),
                                             QV_F(min_wordfreq, 12),
                                             QV_F(max_N_files, 16),
                                             QV_F(min_N_Files, 20),
                                             QV_F(max_collocate_total_col, 24),
                                             QV_F(min_collocate_total_col, 28),
                                             QV_F(max_collocate_list_total, 32),
                                             QV_F(min_collocate_list_total, 36),
                                             QV_F(spare, 40)};
};

template <>
struct TRecordLayout<TWordCloudSettingsRec> {
  using R = TWordCloudSettingsRec;
  static constexpr size_t kSize = 60;
  static constexpr auto kFields = std::tuple{QV_F(background_shape, 0),
                                             QV_F(spare_words_alternately_vertical, 1),
                                             QV_F(spare_words_vertical, 2),
                                             QV_F(freq_related_colours, 3),
                                             QV_F(wc_round_rect_no_pen, 4),
                                             QV_F(allow_case_change, 5),
                                             QV_F(spareB, 6),
                                             QV_F(horz_squeeze, 8),
                                             QV_F(vert_squeeze, 12),
                                             QV_F(output_case, 16),
                                             Zeros<17, 3>{},
                                             QV_F(min_font_size, 20),
                                             QV_F(spare, 24)};
};

template <>
struct TRecordLayout<TRulerPlotWordCloudColoursRec> {
  using R = TRulerPlotWordCloudColoursRec;
  static constexpr size_t kSize = 44;
  static constexpr auto kFields = std::tuple{QV_F(colours, 0), QV_F(plot_divisions, 40)};
};

template <>
struct TRecordLayout<TQVClipboardSettings> {
  using R = TQVClipboardSettings;
  static constexpr size_t kSize = 24;
  static constexpr auto kFields =
      std::tuple{QV_F(include_text, 0), QV_F(include_picture, 1), QV_F(include_heading_row, 2),
                 QV_F(include_number_column, 3), QV_F(spare, 4)};
};

template <>
struct TRecordLayout<TMediaParseRec> {
  using R = TMediaParseRec;
  static constexpr size_t kSize = 1316;
  static constexpr auto kFields = std::tuple{QV_F(filename_location_method, 0),
                                             Zeros<1, 1>{},
                                             QV_F(file_containing_lookup_table, 2),
                                             QV_F(media_folder, 524),
                                             QV_F(start_of_filename, 1046),
                                             QV_F(default_duration, 1108),
                                             QV_F(duration_marker, 1112),
                                             QV_F(start_marker, 1134),
                                             QV_F(filename_extensions, 1156),
                                             QV_F(grow_by, 1288),
                                             QV_F(spare, 1292)};
};

template <>
struct TRecordLayout<TProxySettings> {
  using R = TProxySettings;
  static constexpr size_t kSize = 908;
  static constexpr auto kFields =
      std::tuple{QV_F(server, 0), QV_F(portnumber, 522), QV_F(username, 584), QV_F(password, 746)};
};

template <>
struct TRecordLayout<TFileHandledRec> {
  using R = TFileHandledRec;
  static constexpr size_t kSize = 56;
  static constexpr auto kFields = std::tuple{QV_F(Complete_File_size, 0),
                                             QV_F(HTML_text, 8),
                                             QV_F(within_a_zip, 9),
                                             QV_F(This_text_is_unicode, 10),
                                             QV_F(ThisFileNotWanted, 11),
                                             QV_F(Had_to_convert_to_unicode, 12),
                                             QV_F(UTFSigned, 13),
                                             Zeros<14, 2>{},
                                             QV_F(spare, 16)};
};

template <>
struct TRecordLayout<TFilenameWideStringAndInteger> {
  using R = TFilenameWideStringAndInteger;
  static constexpr size_t kSize = 528;
  static constexpr auto kFields =
      std::tuple{QV_F(filename, 0), Zeros<522, 2>{}, QV_F(filecount, 524)};
};

template <>
struct TRecordLayout<TSelectTextFile_RecA> {
  using R = TSelectTextFile_RecA;
  static constexpr size_t kSize = 252;
  static constexpr auto kFields =
      std::tuple{QV_F(seekStart, 0),           QV_F(seek_wilds, 81),
                 QV_F(seekEnd, 162),           Zeros<243, 1>{},
                 QV_F(length_of_seek, 244),    QV_F(ato_necessario, 248),
                 QV_F(contains_wildcard, 249), Zeros<250, 2>{}};
};

template <>
struct TRecordLayout<TCollocateFurtherData> {
  using R = TCollocateFurtherData;
  static constexpr size_t kSize = 200;
  static constexpr auto kFields = std::tuple{QV_F(is_lemmatised_collocate, 0), QV_F(spareb, 1),
                                             Zeros<4, 4, "spare_further_data_ptr">{},
                                             QV_F(association_values, 8), QV_F(spare, 36)};
};

template <>
struct TRecordLayout<keyword_entry_rec_old> {
  using R = keyword_entry_rec_old;
  static constexpr size_t kSize = 16;
  static constexpr auto kFields = std::tuple{QV_F(f, 0), QV_F(x2, 8), Zeros<12, 4, "w">{}};
};

template <>
struct TRecordLayout<TwordAndFreqRec> {
  using R = TwordAndFreqRec;
  static constexpr size_t kSize = 8;
  static constexpr auto kFields = std::tuple{QV_F(word_number, 0), QV_F(frequencia, 4)};
};

template <>
struct TRecordLayout<THitAndWordCountRec> {
  using R = THitAndWordCountRec;
  static constexpr size_t kSize = 8;
  static constexpr auto kFields = std::tuple{QV_F(hits, 0), QV_F(wordcount, 4)};
};

template <>
struct TRecordLayout<TRicheditHighlights> {
  using R = TRicheditHighlights;
  static constexpr size_t kSize = 8;
  static constexpr auto kFields = std::tuple{QV_F(start, 0), QV_F(stop, 4)};
};

template <>
struct TRecordLayout<TConcordance_Sort_and_Wanted_type> {
  using R = TConcordance_Sort_and_Wanted_type;
  static constexpr size_t kSize = 6;
  static constexpr auto kFields = std::tuple{QV_F(TrebleSort, 0), QV_F(Wanted, 3)};
};

template <>
struct TRecordLayout<tProgressParams> {
  using R = tProgressParams;
  static constexpr size_t kSize = 832;
  static constexpr auto kFields =
      std::tuple{QV_F(main, 0),           QV_F(other_requests, 1),  Zeros<3, 1>{},
                 QV_F(percents, 4),       QV_F(Centre, 12),         QV_F(total_words, 20),
                 QV_F(running_words, 24), QV_F(mensagem_curta, 28), QV_F(mensagem_longa, 430)};
};

template <>
struct TRecordLayout<my_message_type> {
  using R = my_message_type;
  static constexpr size_t kSize = 8;
  static constexpr auto kFields = std::tuple{QV_F(code_and_tool, 0), QV_F(window_which_sent_it, 4)};
};

template <>
struct TRecordLayout<my_extra_message_type> {
  using R = my_extra_message_type;
  static constexpr size_t kSize = 8;
  static constexpr auto kFields = std::tuple{QV_F(code_and_tool, 0), QV_F(additional, 4)};
};

template <>
struct TRecordLayout<T2ColoursRec> {
  using R = T2ColoursRec;
  static constexpr size_t kSize = 8;
  static constexpr auto kFields = std::tuple{QV_F(textcolour, 0), QV_F(textbackground, 4)};
};

template <>
struct TRecordLayout<TVersionAndDateRec> {
  using R = TVersionAndDateRec;
  static constexpr size_t kSize = 204;
  static constexpr auto kFields = std::tuple{QV_F(version, 0), QV_F(date, 102)};
};

#undef QV_F

// Each assert stops the build when its table leaves a gap, overlaps, or does not reach kSize.
// Every record added to this header needs a line of its own here.
static_assert(LayoutIsExact<Tcode_and_tool>());
static_assert(LayoutIsExact<wordlist_settings_rec>());
static_assert(LayoutIsExact<wordlist_counts_rec>());
static_assert(LayoutIsExact<collocation_settings>());
static_assert(LayoutIsExact<TWordClusterSettingsRec>());
static_assert(LayoutIsExact<wordlist_index_settings_rec>());
static_assert(LayoutIsExact<TMovingWindowSettings>());
static_assert(LayoutIsExact<TCharGramSettings>());
static_assert(LayoutIsExact<TConcgramSettings>());
static_assert(LayoutIsExact<TDetConsistSettings>());
static_assert(LayoutIsExact<TKeyWord_Database_settings>());
static_assert(LayoutIsExact<TCollocateScriptSettings>());
static_assert(LayoutIsExact<TWordCloudSettingsRec>());
static_assert(LayoutIsExact<TRulerPlotWordCloudColoursRec>());
static_assert(LayoutIsExact<TQVClipboardSettings>());
static_assert(LayoutIsExact<TMediaParseRec>());
static_assert(LayoutIsExact<TProxySettings>());
static_assert(LayoutIsExact<TFileHandledRec>());
static_assert(LayoutIsExact<TFilenameWideStringAndInteger>());
static_assert(LayoutIsExact<TSelectTextFile_RecA>());
static_assert(LayoutIsExact<TCollocateFurtherData>());
static_assert(LayoutIsExact<keyword_entry_rec_old>());
static_assert(LayoutIsExact<TwordAndFreqRec>());
static_assert(LayoutIsExact<THitAndWordCountRec>());
static_assert(LayoutIsExact<TRicheditHighlights>());
static_assert(LayoutIsExact<TConcordance_Sort_and_Wanted_type>());
static_assert(LayoutIsExact<tProgressParams>());
static_assert(LayoutIsExact<my_message_type>());
static_assert(LayoutIsExact<my_extra_message_type>());
static_assert(LayoutIsExact<T2ColoursRec>());
static_assert(LayoutIsExact<TVersionAndDateRec>());
