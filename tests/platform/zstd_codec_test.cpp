// zstd blocks: round trips at several levels, the bound on the output (stated in the frame's
// header or not), and damaged frames that must raise.
#include "platform/zstd_codec.h"

#include <gtest/gtest.h>
#include <zstd.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/error.h"

namespace {

// Copies the characters of text byte for byte, with no terminator.
std::vector<uint8_t> Bytes(const std::string &text) {
  return {text.begin(), text.end()};
}

// Fills size bytes by cycling through one line of text, so the result is highly repetitive and
// compresses well.
std::vector<uint8_t> Repetitive(size_t size) {
  const std::string line = "the cat sat on the mat, and the dog sat by the door.\n";
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(line[i % line.size()]);
  return bytes;
}

// The fixed seed 7 gives the same bytes on every run, and each byte keeps only the low eight bits
// of one 32-bit draw, so zstd cannot shrink the data.
std::vector<uint8_t> Noise(size_t size) {
  std::mt19937 random(7);
  std::vector<uint8_t> bytes(size);
  for (uint8_t &b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

// A frame whose header states no content size, as a streaming compressor writes one.
std::vector<uint8_t> UnsizedFrame(const std::vector<uint8_t> &content) {
  // The streaming API is used with ZSTD_c_contentSizeFlag set to 0, so the header leaves out the
  // size.
  ZSTD_CCtx *context = ZSTD_createCCtx();
  ZSTD_CCtx_setParameter(context, ZSTD_c_contentSizeFlag, 0);
  std::vector<uint8_t> frame(ZSTD_compressBound(content.size()));
  ZSTD_inBuffer in{content.data(), content.size(), 0};
  ZSTD_outBuffer out{frame.data(), frame.size(), 0};
  // The output buffer is ZSTD_compressBound long, so one ZSTD_e_end call can finish the frame; a
  // return of 0 means everything was flushed, and the vector is then cut to out.pos, the bytes
  // actually written.
  const size_t left = ZSTD_compressStream2(context, &out, &in, ZSTD_e_end);
  ZSTD_freeCCtx(context);
  EXPECT_EQ(left, 0u);
  frame.resize(out.pos);
  return frame;
}

// Each case goes through both decoders: ZstdDecompress with a bound equal to the exact size, and
// ZstdDecompressInto into a buffer ten bytes longer and filled with 0xEE. The second must report
// the exact count and hold the bytes at its front. The cases cover empty and one-byte input, both
// ends of the level range including a negative level, and random bytes.
TEST(ZstdCodec, RoundTrips) {
  struct Case {
    const char *name;
    std::vector<uint8_t> bytes;
    int level;
  };
  const Case cases[] = {
      {"empty", {}, 3},
      {"one byte", {0x41}, 1},
      {"text at level 1", Repetitive(300'000), 1},
      {"text at level 9", Repetitive(300'000), 9},
      {"text at the highest level", Repetitive(20'000), platform::ZstdMaxLevel()},
      {"a fast negative level", Repetitive(20'000), -5},
      {"incompressible bytes", Noise(100'000), 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> frame = platform::ZstdCompress(c.bytes, c.level);
    EXPECT_EQ(platform::ZstdDecompress(frame, c.bytes.size()), c.bytes);
    std::vector<uint8_t> out(c.bytes.size() + 10, 0xEE);
    ASSERT_EQ(platform::ZstdDecompressInto(frame, out), c.bytes.size());
    EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), out.begin()));
  }
  // 300,000 repetitive bytes at level 3 must come to under 3,000 bytes, better than 100 to 1,
  // which shows the data was really compressed and not stored.
  EXPECT_LT(platform::ZstdCompress(Repetitive(300'000), 3).size(), 3'000u);
}

// One step past either end of ZstdMinLevel..ZstdMaxLevel must throw std::invalid_argument, not
// platform::Error.
TEST(ZstdCodec, LevelsOutsideTheRangeAreRefused) {
  EXPECT_THROW(platform::ZstdCompress(Bytes("x"), platform::ZstdMaxLevel() + 1),
               std::invalid_argument);
  EXPECT_THROW(platform::ZstdCompress(Bytes("x"), platform::ZstdMinLevel() - 1),
               std::invalid_argument);
}

// The bound holds whether or not the header states the size. A bound one byte short throws, a
// bound of 0 throws, and decoding into a buffer one byte too small throws. Only a bound of exactly
// the content size succeeds.
TEST(ZstdCodec, ContentBeyondTheBoundRaises) {
  const std::vector<uint8_t> content = Repetitive(100'000);
  const std::vector<uint8_t> sized = platform::ZstdCompress(content, 3);
  const std::vector<uint8_t> unsized = UnsizedFrame(content);
  // A header claiming a terabyte: refused before anything is allocated.
  const std::vector<uint8_t> huge = {0x28, 0xB5, 0x2F, 0xFD, 0xE0, 0,    0,    0,
                                     0,    0,    1,    0,    0,    0x01, 0x00, 0x00};
  struct Case {
    const char *name;
    const std::vector<uint8_t> &frame;
  };
  for (const Case &c :
       {Case{"size in the header", sized}, Case{"no size in the header", unsized}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::ZstdDecompress(c.frame, content.size()), content);
    EXPECT_THROW(platform::ZstdDecompress(c.frame, content.size() - 1), platform::Error);
    EXPECT_THROW(platform::ZstdDecompress(c.frame, 0), platform::Error);
    std::vector<uint8_t> short_buffer(content.size() - 1);
    EXPECT_THROW(platform::ZstdDecompressInto(c.frame, short_buffer), platform::Error);
  }
  // With a bound of 1 << 20 (1,048,576 bytes), the header's claim alone is enough to refuse the
  // frame.
  EXPECT_THROW(platform::ZstdDecompress(huge, 1 << 20), platform::Error);
}

// Every case must throw from both functions even with a generous 1 MiB bound, so each failure
// comes from the frame's shape and not its size. The input must be exactly one complete frame:
// nothing trailing, no second frame and no truncation.
TEST(ZstdCodec, DamagedFramesRaise) {
  const std::vector<uint8_t> frame = platform::ZstdCompress(Repetitive(50'000), 3);
  std::vector<uint8_t> cut(frame.begin(), frame.end() - 1);
  std::vector<uint8_t> trailing = frame;
  trailing.push_back(0);
  std::vector<uint8_t> two = frame;
  two.insert(two.end(), frame.begin(), frame.end());
  std::vector<uint8_t> wrong_magic = frame;
  // Flipping the low bit of the first byte spoils only the magic number.
  wrong_magic[0] ^= 0x01;
  const std::vector<uint8_t> unsized = UnsizedFrame(Repetitive(50'000));
  // Cutting off three bytes checks truncation on the path where the header gives no size to
  // compare against.
  std::vector<uint8_t> unsized_cut(unsized.begin(), unsized.end() - 3);
  struct Case {
    const char *name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"no bytes", {}},
      {"not a frame", Bytes("hello, world")},
      {"wrong magic number", wrong_magic},
      {"cut short", cut},
      {"only the header", std::vector<uint8_t>(frame.begin(), frame.begin() + 6)},
      {"a byte after the frame", trailing},
      {"two frames", two},
      {"unsized frame cut short", unsized_cut},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(platform::ZstdDecompress(c.bytes, 1 << 20), platform::Error);
    std::vector<uint8_t> out(1 << 20);
    EXPECT_THROW(platform::ZstdDecompressInto(c.bytes, out), platform::Error);
  }
}

}  // namespace
