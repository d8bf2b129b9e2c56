// The text-selection markers: their kinds and the within and between records, with their
// enumerations, sets and layouts. One family of the records of my_types_mini.h, whose rules they
// follow.
#pragma once

#include <array>
#include <cstdint>
#include <tuple>

#include "runtime1/definitions/basic_types.h"
#include "runtime1/definitions/record_codec.h"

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

// ---- Layouts ----
// F(member, offset) names one field of the record R of the layout being written.
#define QV_F(member, offset) \
  Field<&R::member, offset, #member> {}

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

#undef QV_F

static_assert(LayoutIsExact<TSelectTextFile_RecW>());
