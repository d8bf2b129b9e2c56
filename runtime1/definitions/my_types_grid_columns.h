// The grid column headings: descriptive statistics, alignment, editability, output case, column
// kinds and the heading record, with their enumerations, sets and layouts. One family of the
// records of my_types_mini.h, whose rules they follow.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <tuple>

#include "runtime1/definitions/basic_types.h"
#include "runtime1/definitions/my_types_concordance.h"
#include "runtime1/definitions/my_types_fonts.h"
#include "runtime1/definitions/record_codec.h"

enum TBaseDescriptivesSet : uint8_t {
  gc_total = 0,
  gc_max = 1,
  gc_min = 2,
  gc_mean = 3,
  gc_sd = 4,
  gc_1 = 5,
  // gc_12 is 16, so values 6 to 15 have no names between gc_1 and gc_12. EnumCount's 17 covers
  // every value from 0 to 16, which matches the 17 slots of descriptives.
  gc_12 = 16,
};
constexpr int EnumCount(TBaseDescriptivesSet) {
  return 17;
}

// The descriptive statistics of a column, one per TBaseDescriptivesSet; the records only carry
// their four bytes each.
struct TGridColumnDataRec32 {
  // Indexed by TBaseDescriptivesSet: descriptives[gc_mean] is slot 3, bytes 12 to 15 of the block.
  // Seventeen four-byte slots give the layout's 68 bytes.
  std::array<uint32_t, 17> descriptives{};
  friend bool operator==(const TGridColumnDataRec32 &, const TGridColumnDataRec32 &) = default;
};

// centre_aligned is 0 and is the member default in grid_head_type32, while default_aligned is 1.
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

// quem_sabe is 0 and is the initial value of SortStateAscending, so a default-constructed heading
// starts in that state.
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
  // Members keep the disk order, but their offsets come from the layout table. Explicit zero bytes
  // stand in for padding, for example at offset 3 between editable and minimum and at 9 to 11
  // after decimals, so minimum and vestigial_TextColour start at 4 and 12.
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
  // original_column and pixel_width96 take two bytes each, at 24 and 26, so each holds -32768 to
  // 32767.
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
  // 68 bytes from 44 to 111, so timeline_basis starts at 112; resizing the statistics block would
  // move every offset after it.
  TGridColumnDataRec32 column_data;
  uint8_t timeline_basis = 0;
  bool timelinerounded = false;
  TtriBool SortStateAscending = quem_sabe;
  bool has_custom_colours = false;
  // Takes one byte at 116. spare_span's three bytes then bring extra_column_type to 120.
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
  // Both strings take part in the defaulted operator==, so two headings with matching encoded
  // bytes still compare unequal when hint or heading differ.
  std::u16string hint;
  std::u16string heading;
  friend bool operator==(const grid_head_type32 &, const grid_head_type32 &) = default;
};

// ---- Layouts ----
// F(member, offset) names one field of the record R of the layout being written.
#define QV_F(member, offset) \
  Field<&R::member, offset, #member> {}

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
  // The tail, worked through: spareBools runs five bytes from 127 to 131, show_as_percent_colour
  // and special_colour sit at 132 and 136, and spare runs 56 bytes from 140 to 195. Zeros<196, 8>
  // then writes eight zero bytes in place of hint and heading, which brings the record to 204.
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

#undef QV_F

// Compilation fails unless both layouts pass LayoutIsExact. Because the heading layout embeds the
// 68-byte statistics layout, a change there must be carried into every heading offset from 112 on.
static_assert(LayoutIsExact<TGridColumnDataRec32>());
static_assert(LayoutIsExact<grid_head_type32>());
