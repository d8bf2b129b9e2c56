// The plot settings and plot data records, with their enumerations, sets and layouts. One family of
// the records of my_types_mini.h, whose rules they follow.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "runtime1/definitions/basic_types.h"
#include "runtime1/definitions/record_codec.h"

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

static_assert(LayoutIsExact<TGeneralPlotSettings>());
