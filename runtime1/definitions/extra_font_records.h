// The records of the extra fonts that colour stretches of a displayed line: the 28-byte layout
// of the first version and the 72-byte layout that extends it, with the category an extra font
// applies to. Their byte images travel inside the tools' saved lists.
#pragma once

#include <array>
#include <cstdint>
#include <tuple>

#include "runtime1/definitions/my_types_mini.h"
#include "runtime1/definitions/record_codec.h"

// What an extra font colours. Stored by number.
enum TExtraFontCategory : uint8_t {
  efc_tag = 0,
  efc_context_word = 1,
  efc_colloc_highlight = 2,
  efc_centre_word = 3,
  efc_sort1 = 4,
  efc_sort2 = 5,
  efc_sort3 = 6,
  efc_unknown = 7,
};
constexpr int EnumCount(TExtraFontCategory) {
  return 8;
}

// Characters switch_on_at_char..switch_off_at_char of a line (a negative end leaves it open)
// in a colour and typefaces.
struct TExtraFontRecOld {
  int32_t switch_on_at_char = 0;
  int32_t switch_off_at_char = 0;
  TMyCanvasColourRec colour_rec;
  Ttypeface_Set spare_typefaces;
  friend bool operator==(const TExtraFontRecOld &, const TExtraFontRecOld &) = default;
};

struct TExtraFontRec {
  TExtraFontRecOld basics;
  bool Colouring_word_instead_of_tag = false;
  bool default_ = false;  // "default" in the saved layout
  TExtraFontCategory applies_to = efc_tag;
  Ttypeface_Set default_typeface;
  Ttypeface_Set highlight_typeface;
  bool spare_determined = false;
  std::array<uint8_t, 36> spareInts{};  // reserved, carried unchanged
  friend bool operator==(const TExtraFontRec &, const TExtraFontRec &) = default;
};

template <>
struct TRecordLayout<TExtraFontRecOld> {
  using R = TExtraFontRecOld;
  static constexpr size_t kSize = 28;
  static constexpr auto kFields =
      std::tuple{Field<&R::switch_on_at_char, 0>{}, Field<&R::switch_off_at_char, 4>{},
                 Field<&R::colour_rec, 8>{}, Field<&R::spare_typefaces, 24>{}, Zeros<25, 3>{}};
};

template <>
struct TRecordLayout<TExtraFontRec> {
  using R = TExtraFontRec;
  static constexpr size_t kSize = 72;
  static constexpr auto kFields = std::tuple{Field<&R::basics, 0>{},
                                             Field<&R::Colouring_word_instead_of_tag, 28>{},
                                             Field<&R::default_, 29>{},
                                             Field<&R::applies_to, 30>{},
                                             Field<&R::default_typeface, 31>{},
                                             Field<&R::highlight_typeface, 32>{},
                                             Field<&R::spare_determined, 33>{},
                                             Zeros<34, 2>{},
                                             Field<&R::spareInts, 36>{}};
};

static_assert(LayoutIsExact<TExtraFontRecOld>());
static_assert(LayoutIsExact<TExtraFontRec>());
