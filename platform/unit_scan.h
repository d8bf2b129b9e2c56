// Scans of text by blocks of sixteen code units (bytes or UTF-16 units) with SSE2, for the hot
// loops of the runtime that look for the first unit of a kind: the first unit in a set, the
// first not in it, the places where each unit of a short literal stands, a block of ASCII
// bytes. Every routine has a plain loop that gives the same answer where SSE2 is missing.
//
// A set is a list of up to four units (UnitList; UnitListOf<N> for N), a range of units
// (UnitRange), or both (UnitSet, UnitSetOf<N>). The block routines read exactly sixteen units from
// the pointer given and answer one bit per unit, bit k for the unit at k; bytes are taken as
// unsigned (0..255), so a list or range meant for bytes holds values up to 0xFF only. The Find
// routines read nothing at or past the end of the text.
//
// Usage:
//   const platform::UnitRange blanks(0, 0x20);
//   size_t at = platform::FindUnitIn(text, from, blanks);    // text.size() when none
//   uint32_t bits = platform::UnitsIn16(text.data() + i, platform::UnitList({u'a', u'A'}));
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

// Up to N units; the places left over repeat the first, so that all N are compared. UnitList
// (four) serves most scans.
template <size_t N>
class UnitListOf {
 public:
  // The units given (the first N; at least one).
  constexpr explicit UnitListOf(std::initializer_list<uint16_t> units) {
    size_t n = 0;
    for (const uint16_t u : units) {
      if (n < N) units_[n++] = u;
    }
    for (size_t k = n; k < N; ++k) units_[k] = units_[0];
  }
  constexpr bool Contains(uint16_t u) const {
    for (const uint16_t listed : units_)
      if (u == listed) return true;
    return false;
  }
  constexpr uint16_t operator[](size_t k) const { return units_[k]; }

 private:
  uint16_t units_[N] = {};
};
using UnitList = UnitListOf<4>;

// The units from low to high, both included (low <= high).
class UnitRange {
 public:
  constexpr UnitRange(uint16_t low, uint16_t high) : low_(low), span_(high - low) {}
  constexpr bool Contains(uint16_t u) const { return static_cast<uint16_t>(u - low_) <= span_; }
  constexpr uint16_t low() const { return low_; }
  constexpr uint16_t span() const { return span_; }

 private:
  uint16_t low_, span_;
};

// The units of a range and of a list.
template <size_t N = 4>
struct UnitSetOf {
  UnitRange range;
  UnitListOf<N> list;
  constexpr bool Contains(uint16_t u) const { return range.Contains(u) || list.Contains(u); }
};
using UnitSet = UnitSetOf<4>;

namespace unit_scan_detail {

template <typename Unit>
constexpr uint16_t Value(Unit unit) {
  return static_cast<uint16_t>(static_cast<std::make_unsigned_t<Unit>>(unit));
}

#if defined(__SSE2__)
[[gnu::always_inline]] inline __m128i Load(const void *at) {
  return _mm_loadu_si128(static_cast<const __m128i *>(at));
}

// Lanes (all ones where true) of eight 16-bit units, or of sixteen bytes, equal to u.
template <typename Unit>
[[gnu::always_inline]] inline __m128i Equal(__m128i v, uint16_t u) {
  if constexpr (sizeof(Unit) == 2) {
    return _mm_cmpeq_epi16(v, _mm_set1_epi16(static_cast<int16_t>(u)));
  } else {
    return _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(u)));
  }
}
// The list's comparisons written out one by one, so that the compiler makes each value's
// vector once, outside the caller's loop.
template <typename Unit, size_t N, size_t... K>
[[gnu::always_inline]] inline __m128i ListLanes(__m128i v, const UnitListOf<N> &list,
                                                std::index_sequence<K...>) {
  __m128i lanes = _mm_setzero_si128();
  ((lanes = _mm_or_si128(lanes, Equal<Unit>(v, list[K]))), ...);
  return lanes;
}
template <typename Unit, size_t N>
[[gnu::always_inline]] inline __m128i Lanes(__m128i v, const UnitListOf<N> &list) {
  return ListLanes<Unit>(v, list, std::make_index_sequence<N>());
}
template <typename Unit>
[[gnu::always_inline]] inline __m128i Lanes(__m128i v, const UnitRange &range) {
  // (v - low) <= span, unsigned: subtracting span with saturation leaves zero.
  if constexpr (sizeof(Unit) == 2) {
    const __m128i shifted = _mm_sub_epi16(v, _mm_set1_epi16(static_cast<int16_t>(range.low())));
    return _mm_cmpeq_epi16(
        _mm_subs_epu16(shifted, _mm_set1_epi16(static_cast<int16_t>(range.span()))),
        _mm_setzero_si128());
  } else {
    const __m128i shifted = _mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>(range.low())));
    return _mm_cmpeq_epi8(_mm_subs_epu8(shifted, _mm_set1_epi8(static_cast<char>(range.span()))),
                          _mm_setzero_si128());
  }
}
template <typename Unit, size_t N>
[[gnu::always_inline]] inline __m128i Lanes(__m128i v, const UnitSetOf<N> &set) {
  return _mm_or_si128(Lanes<Unit>(v, set.range), Lanes<Unit>(v, set.list));
}

// One bit per unit of the sixteen from `at`: 16-bit lanes are narrowed to bytes first.
template <typename Unit, typename Test>
[[gnu::always_inline]] inline uint32_t Bits16(const Unit *at, Test lanes) {
  if constexpr (sizeof(Unit) == 2) {
    return static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_packs_epi16(lanes(Load(at)), lanes(Load(at + 8)))));
  } else {
    return static_cast<uint32_t>(_mm_movemask_epi8(lanes(Load(at))));
  }
}
#endif

}  // namespace unit_scan_detail

// Bit k set when the unit at[k] is in the set, for k = 0..15. Reads sixteen units.
template <typename Unit, typename Set>
[[gnu::always_inline]] inline uint32_t UnitsIn16(const Unit *at, const Set &set) {
#if defined(__SSE2__)
  return unit_scan_detail::Bits16(
      at, [&set](__m128i v) { return unit_scan_detail::Lanes<Unit>(v, set); });
#else
  uint32_t bits = 0;
  for (size_t k = 0; k < 16; ++k)
    if (set.Contains(unit_scan_detail::Value(at[k]))) bits |= uint32_t{1} << k;
  return bits;
#endif
}

// Bit k set when (words[k] & mask) == value, for k = 0..15. Reads sixteen words.
[[gnu::always_inline]] inline uint32_t WordsMatching16(const uint16_t *words, uint16_t mask,
                                                       uint16_t value) {
#if defined(__SSE2__)
  const __m128i m = _mm_set1_epi16(static_cast<int16_t>(mask));
  const __m128i v = _mm_set1_epi16(static_cast<int16_t>(value));
  return unit_scan_detail::Bits16(
      words, [m, v](__m128i w) { return _mm_cmpeq_epi16(_mm_and_si128(w, m), v); });
#else
  uint32_t bits = 0;
  for (size_t k = 0; k < 16; ++k)
    if ((words[k] & mask) == value) bits |= uint32_t{1} << k;
  return bits;
#endif
}

namespace unit_scan_detail {

template <bool kIn, typename Unit, typename Set>
size_t Find(std::basic_string_view<Unit> text, size_t from, const Set &set) {
  size_t i = from;
  for (; i + 16 <= text.size(); i += 16) {
    const uint32_t in = UnitsIn16(text.data() + i, set);
    const uint32_t bits = kIn ? in : ~in & 0xFFFF;
    if (bits != 0) return i + static_cast<size_t>(std::countr_zero(bits));
  }
  for (; i < text.size(); ++i)
    if (set.Contains(Value(text[i])) == kIn) return i;
  return text.size();
}

}  // namespace unit_scan_detail

// The first index from `from` on whose unit is in the set (FindUnitIn) or is not
// (FindUnitNotIn); the text's size when there is none, or when from is past the end.
inline size_t FindUnitIn(std::u16string_view text, size_t from, const auto &set) {
  return unit_scan_detail::Find<true>(text, from, set);
}
inline size_t FindUnitIn(std::string_view text, size_t from, const auto &set) {
  return unit_scan_detail::Find<true>(text, from, set);
}
inline size_t FindUnitNotIn(std::u16string_view text, size_t from, const auto &set) {
  return unit_scan_detail::Find<false>(text, from, set);
}
inline size_t FindUnitNotIn(std::string_view text, size_t from, const auto &set) {
  return unit_scan_detail::Find<false>(text, from, set);
}

// Whether the sixteen bytes from `at` are all ASCII (below 0x80).
[[gnu::always_inline]] inline bool AllAscii16(const char *at) {
#if defined(__SSE2__)
  return _mm_movemask_epi8(unit_scan_detail::Load(at)) == 0;
#else
  for (size_t k = 0; k < 16; ++k)
    if (static_cast<unsigned char>(at[k]) >= 0x80) return false;
  return true;
#endif
}

// Writes the sixteen bytes from `in` to `out` as UTF-16 units of the same values (for bytes
// that AllAscii16 accepted, each its own character).
[[gnu::always_inline]] inline void WidenBytes16(const char *in, char16_t *out) {
#if defined(__SSE2__)
  const __m128i v = unit_scan_detail::Load(in);
  const __m128i zero = _mm_setzero_si128();
  _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(v, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(v, zero));
#else
  for (size_t k = 0; k < 16; ++k) out[k] = static_cast<unsigned char>(in[k]);
#endif
}

}  // namespace platform
