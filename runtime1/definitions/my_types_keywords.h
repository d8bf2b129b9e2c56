// The key-word settings, keyness procedures, link limits and the key-word entry, with their
// enumerations, sets and layouts. One family of the records of my_types_mini.h, whose rules they
// follow.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "runtime1/definitions/basic_types.h"
#include "runtime1/definitions/my_types_fonts.h"
#include "runtime1/definitions/record_codec.h"

// Declares the settings of a key-words run, the link limits those settings embed and one entry of
// a key-words list, with their one-byte enumerations and byte layouts. The settings record begins
// with a whole fixed_lang_details_rec32 from my_types_fonts.h, so its own members start at offset
// 1040, and it holds TLinksMaxMinRec at 1060. Paired values such as running-word counts and
// frequencies sit in two-element arrays indexed by Tkw_fnames_order. Each layout ties members to
// byte offsets within a fixed size, and the static_asserts at the end check all three with
// LayoutIsExact.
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

// Six four-byte limits at offsets 0, 4, 8, 12, 16 and 20 fill 24 bytes; inside the settings record
// they span 1060 to 1083.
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
  // Takes the first 1040 bytes: the full language record with its two fonts, colours and name.
  fixed_lang_details_rec32 settings_language;
  float min_LL_P_value = 0;
  int16_t min_freq = 0;
  int32_t max_wanted = 0;
  // source_text_running_words[little_text] sits at 1052 and [reference_corpus] at 1056, eight
  // bytes that end where links_max_min begins.
  Ttwo_KWlongints source_text_running_words{};
  TLinksMaxMinRec links_max_min;
  // 223 two-byte units make 446 bytes, from 1084 to 1529. That leaves plot_keyness_uses_BIC_score
  // at 1530, and spareBools' nine bytes then bring spareInts to 1540.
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
  // Each 261-unit name takes 522 bytes: 1620 + 522 = 2142, where the reference-corpus name begins,
  // and 2142 + 522 = 2664, the record size, so the layout lists no trailing zeros.
  TFixedText<261> source_text_filename;
  TFixedText<261> ref_corpus_wordlist_filename;
  friend bool operator==(const QV_keywords_settings_type32 &,
                         const QV_keywords_settings_type32 &) = default;
};

// One key word of a key-words list. The word, its tag texts and its lemma forms are owned here
// and have no bytes on disk.
struct TKeyword_entry_rec {
  // f[little_text] sits at offset 0 and f[reference_corpus] at 4.
  Ttwo_KWlongints f{};  // frequency in the text and in the reference corpus
  float LL = 0;         // keyness score
  int32_t n_texts = 0;
  float BIC_Score = 0;
  float unused_Percentdiff = 0;
  float LogRatio = 0;
  bool negative_score = false;  // less frequent in the text than expected
  TReserved<3> spareBs{};
  TReserved<12> spare{};
  // The defaulted operator== compares this vector and the three strings as well, so entries with
  // identical encoded bytes can still compare unequal.
  std::vector<std::u16string> lemma_words;
  std::u16string w;
  std::u16string prefix_or_tag;
  std::u16string suffix;
  friend bool operator==(const TKeyword_entry_rec &, const TKeyword_entry_rec &) = default;
};

// ---- Layouts ----
// F(member, offset) names one field of the record R of the layout being written.
#define QV_F(member, offset) \
  Field<&R::member, offset, #member> {}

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
  // min_freq is the only two-byte number here, hence the pad at 1046 so that max_wanted starts at
  // 1048. The pad at 1583 follows the four one-byte members from 1579 to 1582, so
  // spare_max_kw_links starts at 1584.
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
  // spareBs and spare fill 29 to 43. Zeros<44, 16> then writes 16 zero bytes in place of the four
  // owned members to reach 60.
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

#undef QV_F

// Compilation stops if any of these three layouts fails LayoutIsExact. Because the settings record
// embeds fixed_lang_details_rec32 and TLinksMaxMinRec, resizing either one moves every later
// offset in its table.
static_assert(LayoutIsExact<TLinksMaxMinRec>());
static_assert(LayoutIsExact<QV_keywords_settings_type32>());
static_assert(LayoutIsExact<TKeyword_entry_rec>());
