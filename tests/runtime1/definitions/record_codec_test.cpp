/*
 * Tests the generic record codec on a local Sample record whose TRecordLayout gives each field an
 * explicit offset. The fields cover integers of each width, a bool, an enumeration, an enum set,
 * floats, fixed wide text, length-prefixed narrow text, a nested record array and reserved bytes,
 * with Zeros marking padding. The static_asserts check that LayoutIsExact accepts layouts that
 * tile their kSize exactly and refuses one with a gap, one with an overlap and one that falls
 * short. The tests compare the encoded image byte for byte and check that reading tolerates odd
 * bytes while writing stays canonical. They also cover unterminated texts, bit-exact floats, cut
 * text assignment and the refusal of short input.
 */
#include "runtime1/definitions/record_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

enum TColour : uint8_t { red = 0, green = 1, blue = 2 };
// Gives the number of TColour values, in the same form as the EnumCount overloads for the tool
// enumerations.
constexpr int EnumCount(TColour) {
  return 3;
}

struct Inner {
  int16_t x = 0;
  uint8_t y = 0;
  friend bool operator==(const Inner &, const Inner &) = default;
};

struct Sample {
  uint8_t u8 = 0;
  bool flag = false;
  TColour colour = red;
  // Five set values stored in one byte. Filled sets values 0 and 3, which gives the byte 0x09 (bit
  // 0 plus bit 3).
  TEnumSet<5, 1> set;
  int32_t i32 = 0;
  uint32_t u32 = 0;
  int64_t i64 = 0;
  float f32 = 0;
  double f64 = 0;
  uint16_t u16 = 0;
  TFixedText<3> wide;
  TShortText<4> narrow;
  std::array<Inner, 2> inners{};
  std::array<uint8_t, 3> reserved{};
  friend bool operator==(const Sample &, const Sample &) = default;
};

}  // namespace

template <>
struct TRecordLayout<Inner> {
  // Inner takes 4 bytes: x at 0 for two bytes, y at 2, and one padding byte at 3 declared with
  // Zeros, so the layout has no hole.
  static constexpr size_t kSize = 4;
  static constexpr auto kFields =
      std::tuple{Field<&Inner::x, 0>{}, Field<&Inner::y, 2>{}, Zeros<3, 1>{}};
};

template <>
struct TRecordLayout<Sample> {
  using R = Sample;
  // The fields tile all 57 bytes. wide holds 3 UTF-16 units, so it takes 6 bytes from 34 to 39,
  // and narrow is a length byte plus 4 characters, 5 bytes from 40 to 44. Byte 45 is padding,
  // inners takes 2 × 4 bytes from 46 to 53, and reserved fills 54 to 56.
  static constexpr size_t kSize = 57;
  static constexpr auto kFields =
      std::tuple{Field<&R::u8, 0>{},   Field<&R::flag, 1>{},    Field<&R::colour, 2>{},
                 Field<&R::set, 3>{},  Field<&R::i32, 4>{},     Field<&R::u32, 8>{},
                 Field<&R::i64, 12>{}, Field<&R::f32, 20>{},    Field<&R::f64, 24>{},
                 Field<&R::u16, 32>{}, Field<&R::wide, 34>{},   Field<&R::narrow, 40>{},
                 Zeros<45, 1>{},       Field<&R::inners, 46>{}, Field<&R::reserved, 54>{}};
};

// A layout with a gap, one with an overlap and one short of its size are all refused.
struct Gap {
  int32_t a = 0;
  int32_t b = 0;
};
template <>
struct TRecordLayout<Gap> {
  static constexpr size_t kSize = 8;
  // a covers bytes 0 to 3 and b starts at 5, leaving byte 4 uncovered.
  static constexpr auto kFields = std::tuple{Field<&Gap::a, 0>{}, Field<&Gap::b, 5>{}};
};
struct Overlap {
  int32_t a = 0;
  int32_t b = 0;
};
template <>
struct TRecordLayout<Overlap> {
  static constexpr size_t kSize = 7;
  // b starting at 3 overlaps the last byte of a, even though 3 + 4 reaches exactly kSize 7.
  static constexpr auto kFields = std::tuple{Field<&Overlap::a, 0>{}, Field<&Overlap::b, 3>{}};
};
struct Short {
  int32_t a = 0;
};
template <>
struct TRecordLayout<Short> {
  static constexpr size_t kSize = 6;
  // a covers only bytes 0 to 3 of a declared 6, so bytes 4 and 5 belong to no field.
  static constexpr auto kFields = std::tuple{Field<&Short::a, 0>{}};
};

static_assert(LayoutIsExact<Inner>());
static_assert(LayoutIsExact<Sample>());
static_assert(!LayoutIsExact<Gap>());
static_assert(!LayoutIsExact<Overlap>());
static_assert(!LayoutIsExact<Short>());

namespace {

Sample Filled() {
  Sample s;
  s.u8 = 0xA1;
  s.flag = true;
  s.colour = blue;
  s.set = {0, 3};
  s.i32 = -2;
  s.u32 = 0x01020304;
  s.i64 = 0x1122334455667788;
  s.f32 = 1.5f;
  s.f64 = -2.25;
  s.u16 = 0xBEEF;
  s.wide.assign(u"ab");
  s.narrow.assign("xyz");
  s.inners = {Inner{-3, 7}, Inner{0x0102, 9}};
  s.reserved = {0xE1, 0xE2, 0xE3};
  return s;
}

// Builds the expected 57-byte image by hand, starting from zeros. Every byte not placed, such as
// the padding at 45 and at 49 and 53 inside Inner, must therefore be written as zero.
std::vector<uint8_t> ExpectedImage() {
  std::vector<uint8_t> b(57, 0);
  auto put = [&](size_t at, std::initializer_list<uint8_t> bytes) {
    for (uint8_t v : bytes) b[at++] = v;
  };
  // u8, then flag as 1, colour blue as 2 and the set {0, 3} as 0x09.
  put(0, {0xA1, 1, 2, 0x09});
  put(4, {0xFE, 0xFF, 0xFF, 0xFF});
  put(8, {0x04, 0x03, 0x02, 0x01});
  put(12, {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11});
  put(20, {0x00, 0x00, 0xC0, 0x3F});                          // 1.5f
  put(24, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0xC0});  // -2.25
  put(32, {0xEF, 0xBE});
  // "ab" in UTF-16 little-endian, then a zero terminator unit, with the last unit zero-filled.
  put(34, {'a', 0, 'b', 0, 0, 0});
  // The length byte 3 precedes "xyz", and the unused fourth character byte is zero.
  put(40, {3, 'x', 'y', 'z', 0});
  // Inner{-3, 7} becomes FD FF 07 plus padding, and Inner{0x0102, 9} becomes 02 01 09 plus
  // padding.
  put(46, {0xFD, 0xFF, 7, 0, 0x02, 0x01, 9, 0});
  put(54, {0xE1, 0xE2, 0xE3});
  return b;
}

TEST(RecordCodec, EveryKindOfFieldAtItsOffsetLittleEndian) {
  const auto bytes = EncodeRecord(Filled());
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), ExpectedImage());
  EXPECT_EQ(DecodeRecord<Sample>(bytes), Filled());
}

TEST(RecordCodec, ReadingIsTolerantAndWritingIsCanonical) {
  auto image = ExpectedImage();
  image[1] = 0x80;   // any non-zero byte is true
  image[2] = 3;      // beyond the last colour: carried as read
  image[3] = 0xFF;   // bits beyond the set's five values
  image[45] = 0x55;  // padding
  image[49] = 0x66;  // padding inside the nested record
  const Sample read = DecodeRecord<Sample>(std::span<const uint8_t, 57>(image.data(), 57));
  EXPECT_TRUE(read.flag);
  EXPECT_EQ(static_cast<int>(read.colour), 3);
  // Bits beyond the five values are dropped on reading: 0xFF keeps only its low five bits, 0x1F.
  EXPECT_EQ(read.set.bits, 0x1Fu);
  const auto written = EncodeRecord(read);
  // Writing makes each value canonical: the bool as 1, the colour as read, and the set limited to
  // its own bits. The padding bytes at 45 and 49 go back to zero.
  EXPECT_EQ(written[1], 1);
  EXPECT_EQ(written[2], 3);
  EXPECT_EQ(written[3], 0x1F);
  EXPECT_EQ(written[45], 0);
  EXPECT_EQ(written[49], 0);
}

TEST(RecordCodec, UnterminatedTextsStayWithinTheirFieldsAndSurviveARoundTrip) {
  auto image = ExpectedImage();
  // All three units of wide are used with no terminator, and reading stops at the field's end,
  // giving "pqr".
  image[34] = 'p', image[36] = 'q', image[38] = 'r';  // three units, no terminator
  // A length of 200 is limited to the four stored characters, so the text read includes the zero
  // fourth byte. The length byte itself is written back as stored, so bytes 34 to 44 come back
  // exactly.
  image[40] = 200;                                    // length byte beyond the four characters
  const Sample read = DecodeRecord<Sample>(std::span<const uint8_t, 57>(image.data(), 57));
  EXPECT_EQ(read.wide.str(), u"pqr");
  EXPECT_EQ(read.narrow.str(), std::string("xyz\0", 4));
  const auto written = EncodeRecord(read);
  EXPECT_TRUE(std::equal(written.begin() + 34, written.begin() + 45, image.begin() + 34));
}

TEST(RecordCodec, NaNsAndNegativeZeroTravelBitForBit) {
  Sample s;
  // A NaN with a payload is compared through bit_cast, because NaN never equals itself. -0.0 is
  // checked with signbit, because it compares equal to 0.0.
  s.f32 = std::bit_cast<float>(uint32_t{0x7FC01234});
  s.f64 = -0.0;
  const Sample back = DecodeRecord<Sample>(EncodeRecord(s));
  EXPECT_EQ(std::bit_cast<uint32_t>(back.f32), 0x7FC01234u);
  EXPECT_TRUE(std::signbit(back.f64));
}

TEST(RecordCodec, FixedTextAssignmentCutsAndNeverSplitsASurrogatePair) {
  struct Case {
    std::u16string text;
    std::u16string kept;
  };
  // TFixedText<3> keeps at most 2 units plus a terminator. "abcd" is cut to "ab". In "a\U0001F600"
  // the emoji takes two units and only one is left after "a", so it is dropped whole. The emoji
  // alone fits in two units.
  const Case cases[] = {{u"", u""},
                        {u"ab", u"ab"},
                        {u"abcd", u"ab"},
                        {u"a\U0001F600", u"a"},
                        {u"\U0001F600", u"\U0001F600"}};
  for (const Case &c : cases) {
    TFixedText<3> text;
    // Filling with 'z' first shows that assign overwrites every unit, since units[2] must be zero
    // in every case, even for the empty text.
    text.units.fill(u'z');
    text.assign(c.text);
    EXPECT_EQ(text.str(), c.kept);
    EXPECT_EQ(text.units[2], 0);
  }
  TShortText<2> narrow;
  // TShortText<2> cuts "abc" to two characters and sets the length byte to match.
  narrow.assign("abc");
  EXPECT_EQ(narrow.str(), "ab");
  EXPECT_EQ(narrow.length, 2);
}

TEST(RecordCodec, ShortInputIsRefused) {
  // 56 bytes is one short of kSize 57 and gives no value, while a longer input of 60 bytes is
  // accepted.
  const std::vector<uint8_t> bytes(56, 0);
  EXPECT_FALSE(DecodeRecordFrom<Sample>(bytes).has_value());
  const std::vector<uint8_t> enough(60, 0);
  EXPECT_TRUE(DecodeRecordFrom<Sample>(enough).has_value());
}

}  // namespace
