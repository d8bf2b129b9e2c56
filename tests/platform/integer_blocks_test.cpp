// Blocks of integers: round trips over the edges of control bytes and values, the pinned bytes
// of the format, and damaged blocks that must raise rather than be read past.
#include "platform/integer_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/error.h"

namespace {

constexpr uint32_t kMax = std::numeric_limits<uint32_t>::max();

std::vector<uint32_t> Counting(size_t count, uint32_t start, uint32_t step) {
  std::vector<uint32_t> values(count);
  for (size_t i = 0; i < count; ++i) values[i] = start + static_cast<uint32_t>(i) * step;
  return values;
}

// The block's bytes with nothing after them, as a block at the end of a file is read.
std::vector<uint8_t> Encoded(const std::vector<uint32_t> &values) {
  std::vector<uint8_t> bytes;
  platform::AppendUint32s(values, bytes);
  return bytes;
}

TEST(IntegerBlocks, PlainValuesRoundTrip) {
  struct Case {
    const char *name;
    std::vector<uint32_t> values;
  };
  const Case cases[] = {
      {"empty", {}},
      {"one value", {7}},
      {"three: a control byte part used", {1, 2, 3}},
      {"four: one whole control byte", {1, 300, 70000, 0x01000000}},
      {"five: a second control byte", {0, kMax, 255, 256, 65535}},
      {"each length's limits", {0, 255, 256, 65535, 65536, 0xFFFFFF, 0x1000000, kMax}},
      {"127 values", Counting(127, 1000, 977)},
      {"128 values", Counting(128, 0, 33'554'431)},
      {"129 values", Counting(129, kMax - 129, 1)},
      {"1024 maximum values", std::vector<uint32_t>(1024, kMax)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = {0xAA};  // appending keeps what was there
    const size_t size = platform::AppendUint32s(c.values, bytes);
    ASSERT_EQ(bytes.size(), 1 + size);
    EXPECT_EQ(bytes[0], 0xAA);
    EXPECT_LE(size, platform::MaxEncodedUint32sSize(c.values.size()));
    const std::vector<uint8_t> block(bytes.begin() + 1, bytes.end());
    EXPECT_EQ(platform::EncodedUint32sSize(block, c.values.size()), size);
    std::vector<uint32_t> back(c.values.size(), 12345);
    EXPECT_EQ(platform::DecodeUint32s(block, back), size);
    EXPECT_EQ(back, c.values);
  }
}

TEST(IntegerBlocks, AscendingValuesRoundTrip) {
  struct Case {
    const char *name;
    uint32_t previous;
    std::vector<uint32_t> values;
  };
  const Case cases[] = {
      {"empty", 0, {}},
      {"one value", 0, {42}},
      {"equal values (differences of 0)", 5, {5, 5, 5, 5, 5}},
      {"from a previous block's last value", 1'000'000, {1'000'001, 1'000'300, 2'000'000}},
      {"the whole range", 0, {0, 1, 0x10000, kMax - 1, kMax}},
      {"one jump of the whole range", 0, {kMax}},
      {"128 close positions", 77, Counting(128, 80, 3)},
      {"1025 positions", 0, Counting(1025, 0, 4'000'000)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes;
    const size_t size = platform::AppendAscendingUint32s(c.values, c.previous, bytes);
    ASSERT_EQ(bytes.size(), size);
    std::vector<uint32_t> back(c.values.size());
    EXPECT_EQ(platform::DecodeAscendingUint32s(bytes, c.previous, back), size);
    EXPECT_EQ(back, c.values);
  }
}

// Values of random byte lengths, so that every control byte turns up, at every count up to a
// few groups past a whole one: decoded from a block at the end of its bytes and from one with
// more bytes after it (which the decoder may load but must not use).
TEST(IntegerBlocks, RandomLengthsRoundTripWithAndWithoutBytesAfter) {
  std::mt19937 random(20261214);
  const auto value_of_random_length = [&] {
    const int bytes = static_cast<int>(random() % 4) + 1;
    return bytes == 4 ? static_cast<uint32_t>(random()) | 0x01000000u
                      : static_cast<uint32_t>(random()) & ((1u << (8 * bytes)) - 1);
  };
  for (size_t count = 0; count <= 300; ++count) {
    SCOPED_TRACE(count);
    std::vector<uint32_t> values(count), positions(count);
    uint32_t position = 0;
    for (size_t i = 0; i < count; ++i) {
      values[i] = value_of_random_length();
      position += values[i] >> 10;
      positions[i] = position;
    }
    std::vector<uint8_t> plain, ascending;
    const size_t plain_size = platform::AppendUint32s(values, plain);
    const size_t ascending_size = platform::AppendAscendingUint32s(positions, 0, ascending);
    for (const size_t after : {size_t{0}, size_t{3}, size_t{40}}) {
      SCOPED_TRACE(after);
      std::vector<uint8_t> bytes = plain, more = ascending;
      bytes.resize(bytes.size() + after, 0xEE);
      more.resize(more.size() + after, 0xEE);
      std::vector<uint32_t> back(count, 7), back_positions(count, 7);
      EXPECT_EQ(platform::DecodeUint32s(bytes, back), plain_size);
      EXPECT_EQ(back, values);
      EXPECT_EQ(platform::DecodeAscendingUint32s(more, 0, back_positions), ascending_size);
      EXPECT_EQ(back_positions, positions);
    }
  }
}

// The format on disk: control bytes (two bits a value, first value lowest), then the data,
// little-endian.
TEST(IntegerBlocks, BytesArePinned) {
  EXPECT_EQ(Encoded({1, 300, 70000, 0x01000000, 5}),
            (std::vector<uint8_t>{0xE4, 0x00, 0x01, 0x2C, 0x01, 0x70, 0x11, 0x01, 0x00, 0x00, 0x00,
                                  0x01, 0x05}));
  std::vector<uint8_t> ascending;
  platform::AppendAscendingUint32s(std::vector<uint32_t>{10, 12, 300}, 0, ascending);
  EXPECT_EQ(ascending, (std::vector<uint8_t>{0x10, 0x0A, 0x02, 0x20, 0x01}));
}

TEST(IntegerBlocks, DecodingReadsOnlyItsBlockFromALongerSpan) {
  // Two blocks back to back, as in a file: each decode says where the next begins, with and
  // without the decoder's slack after it.
  const std::vector<uint32_t> first = Counting(130, 1, 70001), second = {9, 8, 7};
  std::vector<uint8_t> bytes;
  const size_t first_size = platform::AppendUint32s(first, bytes);
  platform::AppendUint32s(second, bytes);
  std::vector<uint32_t> back(first.size());
  ASSERT_EQ(platform::DecodeUint32s(bytes, back), first_size);
  EXPECT_EQ(back, first);
  std::vector<uint32_t> back2(second.size());
  platform::DecodeUint32s(std::span(bytes).subspan(first_size), back2);
  EXPECT_EQ(back2, second);
}

TEST(IntegerBlocks, DamagedBlocksRaise) {
  const std::vector<uint8_t> four_long = Encoded({kMax, kMax, kMax, kMax});  // 0xFF + 16 bytes
  const std::vector<uint8_t> four_short = Encoded({1, 2, 3, 4});             // 0x00 + 4 bytes
  std::vector<uint8_t> claims_more = four_short;
  claims_more[0] = 0xFF;  // announces 16 bytes of data where 4 are
  std::vector<uint8_t> truncated = Encoded(Counting(200, 0, 12345));
  truncated.pop_back();
  struct Case {
    const char *name;
    std::vector<uint8_t> bytes;
    size_t count;
  };
  const Case cases[] = {
      {"no bytes for one value", {}, 1},
      {"fewer bytes than control bytes", {0x00, 0x01}, 12},
      {"control byte claiming more data than there is", claims_more, 4},
      {"last byte cut off", truncated, 200},
      {"a count larger than the block's", four_long, 8},
      {"partial control byte's announced value missing", {0x03, 0x01, 0x02, 0x03}, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> out(c.count);
    EXPECT_THROW(platform::EncodedUint32sSize(c.bytes, c.count), platform::Error);
    EXPECT_THROW(platform::DecodeUint32s(c.bytes, out), platform::Error);
    EXPECT_THROW(platform::DecodeAscendingUint32s(c.bytes, 0, out), platform::Error);
  }
}

TEST(IntegerBlocks, AscendingDecodeRefusesDifferencesPastTheRange) {
  // Plain values read as differences: kMax then 1 adds up to 2^32.
  std::vector<uint32_t> out(2);
  EXPECT_THROW(platform::DecodeAscendingUint32s(Encoded({kMax, 1}), 0, out), platform::Error);
  EXPECT_THROW(platform::DecodeAscendingUint32s(Encoded({1}), kMax, std::span(out).first(1)),
               platform::Error);
  EXPECT_NO_THROW(platform::DecodeAscendingUint32s(Encoded({kMax - 1, 1}), 0, out));
}

TEST(IntegerBlocks, AscendingEncodeRefusesAFallAndAppendsNothing) {
  std::vector<uint8_t> bytes = {1, 2};
  EXPECT_THROW(platform::AppendAscendingUint32s(std::vector<uint32_t>{3, 9, 8}, 0, bytes),
               std::invalid_argument);
  EXPECT_THROW(platform::AppendAscendingUint32s(std::vector<uint32_t>{3}, 4, bytes),
               std::invalid_argument);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2}));
}

}  // namespace
