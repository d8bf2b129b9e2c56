// Reads and writes fixed-layout records as little-endian byte images. A record's layout is one
// table, TRecordLayout<R>, listing every field with its offset; the same table drives encoding
// and decoding, and a compile-time check proves that the fields follow one another without a
// gap or an overlap and fill exactly the record's size.
//
//   struct Pair { int32_t a = 0; bool b = false; };
//   template <> struct TRecordLayout<Pair> {
//     static constexpr size_t kSize = 8;
//     static constexpr auto kFields = std::tuple{Field<&Pair::a, 0, "a">{},
//                                                Field<&Pair::b, 4, "b">{}, Zeros<5, 3>{}};
//   };
//   static_assert(LayoutIsExact<Pair>());
//   std::array<uint8_t, 8> bytes = EncodeRecord(pair);
//   Pair back = DecodeRecord<Pair>(bytes);
//   TFieldRows rows = DescribeRecord<Pair>(bytes);  // offset, size, name, type, value per field
//
// Rules of the byte image:
// - integers and floats are little-endian; floats travel bit for bit (NaNs included);
// - a bool is written as 1 or 0, and any non-zero byte reads as true;
// - an enumeration is one byte holding its ordinal; a byte outside the enumeration's range
//   (EnumCount, found by argument-dependent lookup) is carried as read, so users of such a
//   field check the range before using it as an index;
// - a set (TEnumSet) takes its stored size, bits beyond its last value read as absent;
// - fixed UTF-16 texts (TFixedText) and 8-bit texts (TShortText) carry all their units, so an
//   unterminated text survives a round trip and is only ever read within its field;
// - reserved areas (TReserved) and areas of unknown inner layout (TOpaque) are byte arrays
//   carried unchanged; Zeros<> marks padding and the places where the in-memory form keeps a
//   reference, written as zeros and skipped on reading.
//
// Describing a byte image gives one row per field, nested records and arrays of records
// unfolded with dotted and indexed names; a row is flagged when its bytes are not what a writer
// makes: reserved bytes or padding that are not zero, an enumeration byte out of range, a bool
// byte other than 0 or 1, a length byte beyond its text's capacity, a set bit beyond the set.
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
#include <vector>

#include "platform/utf16_text.h"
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
    const size_t length =
        platform::CharacterStartAtOrBefore(text, text.size() < N - 1 ? text.size() : N - 1);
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

// Reserved bytes: carried unchanged; new records hold zeros.
template <size_t N>
struct TReserved : std::array<uint8_t, N> {
  TReserved() = default;
  TReserved(const std::array<uint8_t, N> &bytes) : std::array<uint8_t, N>(bytes) {}
  friend bool operator==(const TReserved &, const TReserved &) = default;
};

// Bytes whose inner layout is not known to this system, carried unchanged.
template <size_t N>
struct TOpaque : std::array<uint8_t, N> {
  TOpaque() = default;
  TOpaque(const std::array<uint8_t, N> &bytes) : std::array<uint8_t, N>(bytes) {}
  friend bool operator==(const TOpaque &, const TOpaque &) = default;
};

// Declares an 8-bit enumeration with values numbered from 0, with its EnumCount and EnumNames.
#define QV_ENUM(E, ...)               \
  enum E : uint8_t { __VA_ARGS__ };   \
  constexpr TEnumNames EnumNames(E) { \
    return {#E, #__VA_ARGS__};        \
  }                                   \
  constexpr int EnumCount(E) {        \
    return EnumNames(E{}).count();    \
  }

// A field's name as a template argument.
template <size_t N>
struct FieldName {
  char text[N]{};
  constexpr FieldName(const char (&s)[N]) {
    for (size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  constexpr std::string_view view() const { return std::string_view(text, N - 1); }
};

// One described field of a byte image.
struct TFieldRow {
  size_t offset = 0;
  size_t size = 0;
  std::string name;
  std::string type;
  std::string value;
  bool flagged = false;  // not what a writer makes (see above)
};
using TFieldRows = std::vector<TFieldRow>;

// A zero-terminated 8-bit text of N characters in a fixed field: at most N - 1 characters.
template <size_t N>
struct TFixedAnsiText {
  std::array<char, N> chars{};

  // The text up to the first zero byte, or all N bytes when there is none.
  std::string str() const {
    size_t length = 0;
    while (length < N && chars[length] != 0) ++length;
    return std::string(chars.data(), length);
  }
  // Clears the field and copies at most N - 1 characters.
  void assign(std::string_view text) {
    chars.fill(0);
    const size_t n = text.size() < N - 1 ? text.size() : N - 1;
    for (size_t i = 0; i < n; ++i) chars[i] = text[i];
  }
  friend bool operator==(const TFixedAnsiText &, const TFixedAnsiText &) = default;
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

template <class E>
concept NamedEnum = requires {
  EnumNames(E{});
};

// The name of a type as the compiler spells it ("textsett_rec32"), for describing records.
template <class T>
std::string TypeName() {
  const std::string_view signature = __PRETTY_FUNCTION__;
  const size_t start = signature.find("T = ") + 4;
  const size_t end = signature.find_first_of(";]", start);
  return std::string(signature.substr(start, end - start));
}

// Text helpers of the descriptions (record_codec.cpp).
std::string HexBytes(const uint8_t *in, size_t n);
bool AllZero(const uint8_t *in, size_t n);
std::string FloatText(double value);
std::string QuotedUtf16(const char16_t *units, size_t n);
std::string QuotedBytes(const char *chars, size_t n);

inline void AddRow(TFieldRows &rows, size_t offset, size_t size, std::string name, std::string type,
                   std::string value, bool flagged = false) {
  rows.push_back(
      TFieldRow{offset, size, std::move(name), std::move(type), std::move(value), flagged});
}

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
  static std::string Type() {
    if constexpr (std::is_same_v<T, char16_t>) return "UTF-16 unit";
    if constexpr (std::is_same_v<T, char>) return "char";
    return std::string(std::is_signed_v<T> ? "int" : "uint") + std::to_string(8 * kSize);
  }
  static void Describe(const uint8_t *in, size_t offset, const std::string &name,
                       TFieldRows &rows) {
    T value{};
    Get(in, value);
    std::string text;
    if constexpr (std::is_signed_v<T>)
      text = std::to_string(static_cast<int64_t>(value));
    else
      text = std::to_string(static_cast<uint64_t>(value));
    AddRow(rows, offset, kSize, name, Type(), text);
  }
};

template <>
struct Codec<bool> {
  static constexpr size_t kSize = 1;
  static void Put(uint8_t *out, bool value) { out[0] = value ? 1 : 0; }
  static void Get(const uint8_t *in, bool &value) { value = in[0] != 0; }
  static void Describe(const uint8_t *in, size_t offset, const std::string &name,
                       TFieldRows &rows) {
    std::string text = in[0] != 0 ? "true" : "false";
    if (in[0] > 1) text += " (byte " + HexBytes(in, 1) + ")";
    AddRow(rows, offset, 1, name, "bool", text, in[0] > 1);
  }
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
  static void Describe(const uint8_t *in, size_t offset, const std::string &name,
                       TFieldRows &rows) {
    F value{};
    Get(in, value);
    AddRow(rows, offset, kSize, name, kSize == 4 ? "float32" : "float64", FloatText(value));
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
  static void Get(const uint8_t *in, E &value) { value = static_cast<E>(in[0]); }
  static void Describe(const uint8_t *in, size_t offset, const std::string &name,
                       TFieldRows &rows) {
    const bool inside = in[0] < EnumCount(E{});
    std::string type = "enum";
    std::string text = std::to_string(in[0]);
    if constexpr (NamedEnum<E>) {
      type += " " + std::string(EnumNames(E{}).type);
      if (inside) text = std::string(EnumNames(E{}).name(in[0])) + " (" + text + ")";
    }
    if (!inside) text += " (out of range)";
    AddRow(rows, offset, 1, name, type, text, !inside);
  }
};

template <int kCount, size_t kStored, class Element>
struct Codec<TEnumSet<kCount, kStored, Element>> {
  using Set = TEnumSet<kCount, kStored, Element>;
  static constexpr size_t kSize = kStored;
  static void Put(uint8_t *out, const Set &value) {
    const auto bytes = value.ToBytes();
    for (size_t i = 0; i < kSize; ++i) out[i] = bytes[i];
  }
  static void Get(const uint8_t *in, Set &value) {
    value = Set::FromBytes(std::span<const uint8_t, kStored>(in, kStored));
  }
  static void Describe(const uint8_t *in, size_t offset, const std::string &name,
                       TFieldRows &rows) {
    Set value;
    Get(in, value);
    std::string text = "{";
    for (int v = 0; v < kCount; ++v) {
      if (!value.contains(v)) continue;
      if (text.size() > 1) text += ", ";
      if constexpr (std::is_enum_v<Element> && NamedEnum<Element>)
        text += std::string(EnumNames(Element{}).name(v));
      else
        text += std::to_string(v);
    }
    text += "} (" + HexBytes(in, kStored) + ")";
    const bool stray = value.ToBytes() != ToArray(in);
    std::string type = "set";
    if constexpr (std::is_enum_v<Element> && NamedEnum<Element>)
      type += " of " + std::string(EnumNames(Element{}).type);
    AddRow(rows, offset, kStored, name, type, text, stray);
  }

 private:
  static std::array<uint8_t, kStored> ToArray(const uint8_t *in) {
    std::array<uint8_t, kStored> out{};
    for (size_t i = 0; i < kStored; ++i) out[i] = in[i];
    return out;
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
  // Bytes show as one hex row; arrays of anything else give one row (or more) per element.
  static void Describe(const uint8_t *in, size_t offset, const std::string &name,
                       TFieldRows &rows) {
    if constexpr (std::is_same_v<T, uint8_t>) {
      AddRow(rows, offset, N, name, "bytes", HexBytes(in, N));
    } else if constexpr (std::is_same_v<T, char>) {
      AddRow(rows, offset, N, name, std::to_string(N) + " 8-bit chars",
             QuotedBytes(reinterpret_cast<const char *>(in), N));
    } else {
      for (size_t i = 0; i < N; ++i)
        Codec<T>::Describe(in + i * Codec<T>::kSize, offset + i * Codec<T>::kSize,
                           name + "[" + std::to_string(i) + "]", rows);
    }
  }
};

template <size_t N>
struct Codec<TReserved<N>> : Codec<std::array<uint8_t, N>> {
  static void Describe(const uint8_t *in, size_t offset, const std::string &name,
                       TFieldRows &rows) {
    const bool zero = AllZero(in, N);
    AddRow(rows, offset, N, name, "reserved", HexBytes(in, N) + (zero ? "" : " (not zero)"), !zero);
  }
};

template <size_t N>
struct Codec<TOpaque<N>> : Codec<std::array<uint8_t, N>> {
  static void Describe(const uint8_t *in, size_t offset, const std::string &name,
                       TFieldRows &rows) {
    AddRow(rows, offset, N, name, "bytes (inner layout assumed unknown)", HexBytes(in, N));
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
  static void Describe(const uint8_t *in, size_t offset, const std::string &name,
                       TFieldRows &rows) {
    TFixedText<N> value;
    Get(in, value);
    const std::u16string text = value.str();
    std::string shown = QuotedUtf16(text.data(), text.size());
    if (text.size() == N) shown += " (no terminator)";
    AddRow(rows, offset, kSize, name, "UTF-16 text, " + std::to_string(N) + " units", shown,
           text.size() == N);
  }
};

template <size_t N>
struct Codec<TFixedAnsiText<N>> {
  static constexpr size_t kSize = N;
  static void Put(uint8_t *out, const TFixedAnsiText<N> &value) {
    for (size_t i = 0; i < N; ++i) out[i] = static_cast<uint8_t>(value.chars[i]);
  }
  static void Get(const uint8_t *in, TFixedAnsiText<N> &value) {
    for (size_t i = 0; i < N; ++i) value.chars[i] = static_cast<char>(in[i]);
  }
  static void Describe(const uint8_t *in, size_t offset, const std::string &name,
                       TFieldRows &rows) {
    TFixedAnsiText<N> value;
    Get(in, value);
    const std::string text = value.str();
    std::string shown = QuotedBytes(text.data(), text.size());
    if (text.size() == N) shown += " (no terminator)";
    AddRow(rows, offset, N, name, "8-bit text, " + std::to_string(N) + " chars", shown,
           text.size() == N);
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
  static void Describe(const uint8_t *in, size_t offset, const std::string &name,
                       TFieldRows &rows) {
    TShortText<M> value;
    Get(in, value);
    const std::string text = value.str();
    std::string shown = QuotedBytes(text.data(), text.size());
    if (in[0] > M) shown += " (length byte " + std::to_string(in[0]) + ")";
    AddRow(rows, offset, kSize, name, "8-bit text, length byte + " + std::to_string(M), shown,
           in[0] > M);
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
  static void Describe(const uint8_t *in, size_t offset, const std::string &name,
                       TFieldRows &rows) {
    const std::string prefix = name.empty() ? name : name + ".";
    std::apply([&](auto... fields) { (decltype(fields)::Describe(in, offset, prefix, rows), ...); },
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

// One field of a layout: the member, the offset of its bytes and its name.
template <auto Member, size_t Offset, FieldName Name = "">
struct Field {
  using Value = typename record_codec::MemberTraits<decltype(Member)>::Value;
  static constexpr size_t kOffset = Offset;
  static constexpr std::string_view kName = Name.view();
  static constexpr size_t kWidth = record_codec::Codec<Value>::kSize;
  template <class R>
  static void Put(uint8_t *out, const R &record) {
    record_codec::Codec<Value>::Put(out + Offset, record.*Member);
  }
  template <class R>
  static void Get(const uint8_t *in, R &record) {
    record_codec::Codec<Value>::Get(in + Offset, record.*Member);
  }
  // Rows for the field of the record image at in (which starts at base within the whole image).
  static void Describe(const uint8_t *in, size_t base, const std::string &prefix,
                       TFieldRows &rows) {
    record_codec::Codec<Value>::Describe(in + Offset, base + Offset, prefix + std::string(kName),
                                         rows);
  }
};

// Padding, or the place of an in-memory reference (then named): written as zeros, skipped on
// reading.
template <size_t Offset, size_t Width, FieldName Name = "(padding)">
struct Zeros {
  static constexpr size_t kOffset = Offset;
  static constexpr size_t kWidth = Width;
  static void Describe(const uint8_t *in, size_t base, const std::string &prefix,
                       TFieldRows &rows) {
    const bool zero = record_codec::AllZero(in + Offset, Width);
    record_codec::AddRow(rows, base + Offset, Width, prefix + std::string(Name.view()),
                         Name.view() == "(padding)" ? "padding" : "reference, not stored",
                         record_codec::HexBytes(in + Offset, Width) + (zero ? "" : " (not zero)"),
                         !zero);
  }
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

// One row per field of a byte image of exactly the record's size.
template <record_codec::HasLayout R>
TFieldRows DescribeRecord(std::span<const uint8_t, TRecordLayout<R>::kSize> bytes) {
  TFieldRows rows;
  record_codec::Codec<R>::Describe(bytes.data(), 0, "", rows);
  return rows;
}
