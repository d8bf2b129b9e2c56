// The colours, typefaces and language preferences of text shown, and the per-language font and
// language details, with their enumerations, sets and layouts. One family of the records of
// my_types_mini.h, whose rules they follow.
#pragma once

#include <array>
#include <cstdint>
#include <tuple>

#include "runtime1/definitions/basic_types.h"
#include "runtime1/definitions/record_codec.h"

// Declares the enumerations, records and byte layouts for text colours, typeface sets and each
// language's font and letter details. Each enumeration here has an EnumCount that returns its
// member count and an EnumNames that returns its type name and its member names, comma-separated,
// in value order. Every record gets a TRecordLayout specialisation that ties each member to a byte
// offset inside a fixed size, with Zeros runs covering bytes that no member owns. The language
// record nests the colour record and both font records, so its offsets depend on their sizes, and
// the static_asserts at the end check all four layouts.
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

// Ttypeface_Set below holds any mix of these four flags, and the grid heading layout gives that
// set a single byte (typefaces at 1, editable at 2).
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
  // Indexed by TMyCanvasColourTypes, so colours[tct_background] is slot 2. In the 0x00BBGGRR form,
  // pure red is 0x000000FF.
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

// Used for old_win_font. Its TShortText<32> name takes 33 bytes after the charset and size bytes,
// 35 bytes in all, which puts preference in the language record at the odd offset 43.
struct old_fixed_character_format_rec {
  uint8_t charset_old = 0;
  uint8_t fontsize_old = 0;
  TShortText<32> fontname_old;
  friend bool operator==(const old_fixed_character_format_rec &,
                         const old_fixed_character_format_rec &) = default;
};

// One language of the texts.
struct fixed_lang_details_rec32 {
  // Members keep the disk order, but their offsets come from the layout table, not from C++
  // alignment, so the one-byte preference sits at 43 and win_codepage at 46.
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

// ---- Layouts ----
// F(member, offset) names one field of the record R of the layout being written.
#define QV_F(member, offset) \
  Field<&R::member, offset, #member> {}

// kSize is the record's length on disk; four int32_t slots of four bytes each give 16.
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
  // charset and fontsize take one byte each, so fontname starts at 2, and its 101 units at two
  // bytes each end exactly at 204.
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
  // Each offset follows from the sizes before it: old_win_font runs from 8 to 42,
  // spare_ANSI_lowers' 129 bytes run from 72 to 200, and new_win_font's 204 bytes run from 330 to
  // 533. Zeros<3, 1> fills the byte before lcid, Zeros<534, 2> fills the two bytes before
  // custom_sort_string_number, and Zeros<1038, 2> fills the tail after nome's 102 bytes from 936.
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

#undef QV_F

// The build stops whenever LayoutIsExact reports false for one of these layouts, so a changed
// member size must be matched by the offsets in its table.
static_assert(LayoutIsExact<TMyCanvasColourRec>());
static_assert(LayoutIsExact<fixed_character_format_rec32>());
static_assert(LayoutIsExact<old_fixed_character_format_rec>());
static_assert(LayoutIsExact<fixed_lang_details_rec32>());
