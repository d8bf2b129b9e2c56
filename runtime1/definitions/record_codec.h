// Reads and writes fixed-layout records as little-endian byte images. A record's layout is one
// table, TRecordLayout<R>, listing every field with its offset; the same table drives encoding
// and decoding, and a compile-time check proves that the fields follow one another without a
// gap or an overlap and fill exactly the record's size.
//
//   struct Pair { int32_t a = 0; bool b = false; };
//   template <> struct TRecordLayout<Pair> {
//     static constexpr size_t kSize = 8;
//     static constexpr auto kFields = std::tuple{Field<&Pair::a, 0>{}, Field<&Pair::b, 4>{},
//                                                Zeros<5, 3>{}};
//   };
//   static_assert(LayoutIsExact<Pair>());
//   std::array<uint8_t, 8> bytes = EncodeRecord(pair);
//   Pair back = DecodeRecord<Pair>(bytes);
//
// Rules of the byte image:
// - integers and floats are little-endian; floats travel bit for bit (NaNs included);
// - a bool is written as 1 or 0, and any non-zero byte reads as true;
// - an enumeration is one byte holding its ordinal; a byte outside the enumeration's range
//   (EnumCount, found by argument-dependent lookup) reads as the value 0;
// - a set (TEnumSet) takes its stored size, bits beyond its last value read as absent;
// - fixed UTF-16 texts (TFixedText) and 8-bit texts (TShortText) carry all their units, so an
//   unterminated text survives a round trip and is only ever read within its field;
// - reserved areas are byte arrays carried unchanged; Zeros<> marks padding and the places
//   where the in-memory form keeps a reference, written as zeros and skipped on reading.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "runtime1/definitions/basic_types.h"

static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4);
static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == 8);

// A zero-terminated UTF-16 text of N units in a fixed field: at most N - 1 characters.
template <size_t N>
struct TFixedText {
  std::array<char16_t, N> units{};

  // The text up to the first zero unit, or all N units when there is none.
  std::u16string str() const {
    size_t length = 0;
    while (length < N && units[length] != 0) ++length;
    return std::u16string(units.data(), length);
  }
  // Clears the field and copies at most N - 1 units of text, never leaving the first half of a
  // surrogate pair at the cut.
  void assign(std::u16string_view text) {
    units.fill(0);
    size_t length = text.size() < N - 1 ? text.size() : N - 1;
    if (length < text.size() && length > 0 && text[length - 1] >= 0xD800 &&
        text[length - 1] <= 0xDBFF)
      --length;
    for (size_t i = 0; i < length; ++i) units[i] = text[i];
  }
  friend bool operator==(const TFixedText &, const TFixedText &) = default;
};

// An 8-bit text of at most M characters after a length byte. The stored bytes are kept as read;
// str() clamps the length byte to M.
template <size_t M>
struct TShortText {
  uint8_t length = 0;
  std::array<char, M> chars{};

  std::string str() const { return std::string(chars.data(), length < M ? length : M); }
  // Clears the field and copies at most M characters.
  void assign(std::string_view text) {
    chars.fill(0);
    const size_t n = text.size() < M ? text.size() : M;
    for (size_t i = 0; i < n; ++i) chars[i] = text[i];
    length = static_cast<uint8_t>(n);
  }
  friend bool operator==(const TShortText &, const TShortText &) = default;
};

// The layout table of a record type R: kSize and kFields (a tuple of Field and Zeros).
template <class R>
struct TRecordLayout;

namespace record_codec {

template <class T>
struct Codec;

template <class R>
concept HasLayout = requires {
  TRecordLayout<R>::kSize;
};

template <class E>
concept ByteEnum = std::is_enum_v<E> && sizeof(E) == 1;

template <class T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)struct Codec<T> {
  static constexpr size_t kSize = sizeof(T);
  static void Put(uint8_t *out, T value) {
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < kSize; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
  }
  static void Get(const uint8_t *in, T &value) {
    std::make_unsigned_t<T> bits = 0;
    for (size_t i = 0; i < kSize; ++i)
      bits = static_cast<std::make_unsigned_t<T>>(
          bits | (static_cast<std::make_unsigned_t<T>>(in[i]) << (8 * i)));
    value = static_cast<T>(bits);
  }
};

template <>
struct Codec<bool> {
  static constexpr size_t kSize = 1;
  static void Put(uint8_t *out, bool value) { out[0] = value ? 1 : 0; }
  static void Get(const uint8_t *in, bool &value) { value = in[0] != 0; }
};

// Floats travel as the integer of the same width that holds their bits.
template <class F, class Bits>
struct FloatCodec {
  static constexpr size_t kSize = sizeof(F);
  static void Put(uint8_t *out, F value) { Codec<Bits>::Put(out, std::bit_cast<Bits>(value)); }
  static void Get(const uint8_t *in, F &value) {
    Bits bits = 0;
    Codec<Bits>::Get(in, bits);
    value = std::bit_cast<F>(bits);
  }
};
template <>
struct Codec<float> : FloatCodec<float, uint32_t> {};
template <>
struct Codec<double> : FloatCodec<double, uint64_t> {};

template <ByteEnum E>
struct Codec<E> {
  static constexpr size_t kSize = 1;
  static void Put(uint8_t *out, E value) { out[0] = static_cast<uint8_t>(value); }
  static void Get(const uint8_t *in, E &value) {
    value = in[0] < EnumCount(E{}) ? static_cast<E>(in[0]) : E{};
  }
};

template <int kCount, size_t kStored>
struct Codec<TEnumSet<kCount, kStored>> {
  using Set = TEnumSet<kCount, kStored>;
  static constexpr size_t kSize = kStored;
  static void Put(uint8_t *out, const Set &value) {
    const auto bytes = value.ToBytes();
    for (size_t i = 0; i < kSize; ++i) out[i] = bytes[i];
  }
  static void Get(const uint8_t *in, Set &value) {
    value = Set::FromBytes(std::span<const uint8_t, kStored>(in, kStored));
  }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
  static constexpr size_t kSize = N * Codec<T>::kSize;
  static void Put(uint8_t *out, const std::array<T, N> &value) {
    for (size_t i = 0; i < N; ++i) Codec<T>::Put(out + i * Codec<T>::kSize, value[i]);
  }
  static void Get(const uint8_t *in, std::array<T, N> &value) {
    for (size_t i = 0; i < N; ++i) Codec<T>::Get(in + i * Codec<T>::kSize, value[i]);
  }
};

template <size_t N>
struct Codec<TFixedText<N>> {
  static constexpr size_t kSize = 2 * N;
  static void Put(uint8_t *out, const TFixedText<N> &value) {
    Codec<std::array<char16_t, N>>::Put(out, value.units);
  }
  static void Get(const uint8_t *in, TFixedText<N> &value) {
    Codec<std::array<char16_t, N>>::Get(in, value.units);
  }
};

template <size_t M>
struct Codec<TShortText<M>> {
  static constexpr size_t kSize = M + 1;
  static void Put(uint8_t *out, const TShortText<M> &value) {
    out[0] = value.length;
    for (size_t i = 0; i < M; ++i) out[1 + i] = static_cast<uint8_t>(value.chars[i]);
  }
  static void Get(const uint8_t *in, TShortText<M> &value) {
    value.length = in[0];
    for (size_t i = 0; i < M; ++i) value.chars[i] = static_cast<char>(in[1 + i]);
  }
};

// A record nested in another is written with its own layout.
template <HasLayout R>
struct Codec<R> {
  static constexpr size_t kSize = TRecordLayout<R>::kSize;
  static void Put(uint8_t *out, const R &record) {
    std::apply([&](auto... fields) { (decltype(fields)::Put(out, record), ...); },
               TRecordLayout<R>::kFields);
  }
  static void Get(const uint8_t *in, R &record) {
    std::apply([&](auto... fields) { (decltype(fields)::Get(in, record), ...); },
               TRecordLayout<R>::kFields);
  }
};

// The class and value type of a pointer to a data member.
template <class P>
struct MemberTraits;
template <class C, class T>
struct MemberTraits<T C::*> {
  using Class = C;
  using Value = T;
};

}  // namespace record_codec

// One field of a layout: the member and the offset of its bytes.
template <auto Member, size_t Offset>
struct Field {
  using Value = typename record_codec::MemberTraits<decltype(Member)>::Value;
  static constexpr size_t kOffset = Offset;
  static constexpr size_t kWidth = record_codec::Codec<Value>::kSize;
  template <class R>
  static void Put(uint8_t *out, const R &record) {
    record_codec::Codec<Value>::Put(out + Offset, record.*Member);
  }
  template <class R>
  static void Get(const uint8_t *in, R &record) {
    record_codec::Codec<Value>::Get(in + Offset, record.*Member);
  }
};

// Padding, or the place of an in-memory reference: written as zeros, skipped on reading.
template <size_t Offset, size_t Width>
struct Zeros {
  static constexpr size_t kOffset = Offset;
  static constexpr size_t kWidth = Width;
  template <class R>
  static void Put(uint8_t *out, const R &) {
    for (size_t i = 0; i < Width; ++i) out[Offset + i] = 0;
  }
  template <class R>
  static void Get(const uint8_t *, R &) {}
};

// True when the fields of R's layout start at 0, each begins where the one before ends, and the
// last ends at kSize.
template <class R>
constexpr bool LayoutIsExact() {
  size_t next = 0;
  bool exact = true;
  std::apply(
      [&](auto... fields) {
        ((exact = exact && decltype(fields)::kOffset == next,
          next = decltype(fields)::kOffset + decltype(fields)::kWidth),
         ...);
      },
      TRecordLayout<R>::kFields);
  return exact && next == TRecordLayout<R>::kSize;
}

// The byte image of a record.
template <record_codec::HasLayout R>
std::array<uint8_t, TRecordLayout<R>::kSize> EncodeRecord(const R &record) {
  std::array<uint8_t, TRecordLayout<R>::kSize> out{};
  record_codec::Codec<R>::Put(out.data(), record);
  return out;
}

// The record of a byte image of exactly the record's size.
template <record_codec::HasLayout R>
R DecodeRecord(std::span<const uint8_t, TRecordLayout<R>::kSize> bytes) {
  R record{};
  record_codec::Codec<R>::Get(bytes.data(), record);
  return record;
}

// The record at the start of bytes; nothing when fewer bytes than the record's size are given.
template <record_codec::HasLayout R>
std::optional<R> DecodeRecordFrom(std::span<const uint8_t> bytes) {
  if (bytes.size() < TRecordLayout<R>::kSize) return std::nullopt;
  return DecodeRecord<R>(bytes.first<TRecordLayout<R>::kSize>());
}
