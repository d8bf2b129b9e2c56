// The text settings: tags to ignore, text segments, standard markers and the settings record, with
// their enumerations, sets and layouts. One family of the records of my_types_mini.h, whose rules
// they follow.
#pragma once

#include <array>
#include <cstdint>
#include <tuple>

#include "runtime1/definitions/basic_types.h"
#include "runtime1/definitions/my_types_fonts.h"
#include "runtime1/definitions/record_codec.h"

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

// ---- Layouts ----
// F(member, offset) names one field of the record R of the layout being written.
#define QV_F(member, offset) \
  Field<&R::member, offset, #member> {}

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

#undef QV_F

static_assert(LayoutIsExact<TIgnore_tag_type>());
static_assert(LayoutIsExact<text_segment_rec>());
static_assert(LayoutIsExact<textsett_rec32>());
