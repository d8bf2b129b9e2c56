#include "platform/integer_blocks.h"

#include <streamvbyte.h>
#include <streamvbytedelta.h>
#include <tmmintrin.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/error.h"

namespace platform {

namespace {

// The data bytes that one control byte announces for its four values.
constexpr std::array<uint8_t, 256> MakeControlLengths() {
  std::array<uint8_t, 256> lengths{};
  for (unsigned control = 0; control < 256; ++control) {
    unsigned sum = 0;
    for (unsigned k = 0; k < 4; ++k) sum += ((control >> (2 * k)) & 3u) + 1;
    lengths[control] = static_cast<uint8_t>(sum);
  }
  return lengths;
}
constexpr std::array<uint8_t, 256> kControlLengths = MakeControlLengths();

uint32_t CheckedCount(size_t count) {
  if (count > std::numeric_limits<uint32_t>::max())
    throw std::length_error("a block of integers holds at most 4294967295 values");
  return static_cast<uint32_t>(count);
}

size_t ControlBytes(size_t count) {
  return count / 4 + (count % 4 != 0 ? 1 : 0);
}

// Decoding four values at a time: the control byte picks a shuffle that spreads the 4 to 16
// data bytes of four values over four 32-bit lanes. Debian builds the library for the baseline
// processor, so its decoder goes value by value; this one is chosen when the processor has
// SSSE3, and reads the same bytes (with the same slack: 16 bytes loaded at a time).
struct Shuffles {
  std::array<std::array<uint8_t, 16>, 256> masks{};
  constexpr Shuffles() {
    for (unsigned control = 0; control < 256; ++control) {
      unsigned from = 0;
      for (unsigned k = 0; k < 4; ++k) {
        const unsigned length = ((control >> (2 * k)) & 3u) + 1;
        for (unsigned b = 0; b < 4; ++b)
          masks[control][4 * k + b] = static_cast<uint8_t>(b < length ? from + b : 0x80);
        from += length;
      }
    }
  }
};
constexpr Shuffles kShuffles;

__attribute__((target("ssse3"))) size_t DecodeByShuffles(const uint8_t *in, uint32_t *to,
                                                         uint32_t count) {
  const uint8_t *control = in;
  const uint8_t *data = in + ControlBytes(count);
  const uint32_t full = count / 4;
  for (uint32_t g = 0; g < full; ++g) {
    const uint8_t c = control[g];
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data));
    const __m128i mask =
        _mm_loadu_si128(reinterpret_cast<const __m128i *>(kShuffles.masks[c].data()));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(to + 4 * g), _mm_shuffle_epi8(bytes, mask));
    data += kControlLengths[c];
  }
  for (uint32_t k = 0; k < count % 4; ++k) {
    const unsigned length = ((control[full] >> (2 * k)) & 3u) + 1;
    uint32_t value = 0;
    for (unsigned b = 0; b < length; ++b) value |= static_cast<uint32_t>(data[b]) << (8 * b);
    to[4 * full + k] = value;
    data += length;
  }
  return static_cast<size_t>(data - in);
}

const bool kHasSsse3 = __builtin_cpu_supports("ssse3");

size_t DecodePlain(const uint8_t *in, uint32_t *to, uint32_t count) {
  return kHasSsse3 ? DecodeByShuffles(in, to, count) : streamvbyte_decode(in, to, count);
}

[[noreturn]] void Damaged(const std::string &what) {
  throw Error("damaged block of integers: " + what);
}

// Decodes with `decode` (the library's plain or delta decoder), after the bounds check, from
// `bytes` itself when the decoder's read slack follows the block there, else from a copy.
template <class Decode>
size_t DecodeBounded(std::span<const uint8_t> bytes, std::span<uint32_t> out, Decode decode) {
  const uint32_t count = CheckedCount(out.size());
  const size_t size = EncodedUint32sSize(bytes, count);
  if (count == 0) return size;
  size_t used = 0;
  if (bytes.size() - size >= kDecodeReadSlack) {
    used = decode(bytes.data(), out.data(), count);
  } else {
    std::vector<uint8_t> padded(size + kDecodeReadSlack, 0);
    std::memcpy(padded.data(), bytes.data(), size);
    used = decode(padded.data(), out.data(), count);
  }
  // The library reads exactly what the control bytes announce, which was checked above.
  if (used != size)
    Damaged("the decoder took " + std::to_string(used) + " bytes, not " + std::to_string(size));
  return size;
}

}  // namespace

size_t MaxEncodedUint32sSize(size_t count) {
  return ControlBytes(count) + 4 * count;
}

size_t AppendUint32s(std::span<const uint32_t> values, std::vector<uint8_t> &out) {
  const uint32_t count = CheckedCount(values.size());
  const size_t start = out.size();
  out.resize(start + MaxEncodedUint32sSize(count));
  const size_t written =
      count == 0 ? 0 : streamvbyte_encode(values.data(), count, out.data() + start);
  out.resize(start + written);
  return written;
}

size_t AppendAscendingUint32s(std::span<const uint32_t> values, uint32_t previous,
                              std::vector<uint8_t> &out) {
  const uint32_t count = CheckedCount(values.size());
  uint32_t last = previous;
  for (uint32_t value : values) {
    if (value < last)
      throw std::invalid_argument("ascending integers: " + std::to_string(value) + " after " +
                                  std::to_string(last));
    last = value;
  }
  const size_t start = out.size();
  out.resize(start + MaxEncodedUint32sSize(count));
  const size_t written =
      count == 0 ? 0 : streamvbyte_delta_encode(values.data(), count, out.data() + start, previous);
  out.resize(start + written);
  return written;
}

size_t EncodedUint32sSize(std::span<const uint8_t> bytes, size_t count) {
  const size_t controls = ControlBytes(count);
  if (bytes.size() < controls)
    Damaged(std::to_string(count) + " values need " + std::to_string(controls) +
            " control bytes, " + std::to_string(bytes.size()) + " there");
  size_t data = 0;
  const size_t full = count / 4;
  for (size_t i = 0; i < full; ++i) data += kControlLengths[bytes[i]];
  for (size_t k = 0; k < count % 4; ++k) data += ((bytes[full] >> (2 * k)) & 3u) + 1;
  if (bytes.size() - controls < data)
    Damaged("the control bytes announce " + std::to_string(data) + " bytes of data, " +
            std::to_string(bytes.size() - controls) + " there");
  return controls + data;
}

size_t DecodeUint32s(std::span<const uint8_t> bytes, std::span<uint32_t> out) {
  return DecodeBounded(bytes, out, DecodePlain);
}

size_t DecodeAscendingUint32s(std::span<const uint8_t> bytes, uint32_t previous,
                              std::span<uint32_t> out) {
  const size_t size = DecodeBounded(bytes, out, DecodePlain);
  // The differences summed; a sum past UINT32_MAX wraps to a value below the one before it.
  uint32_t last = previous;
  bool ascending = true;
  for (uint32_t &value : out) {
    value += last;
    ascending &= value >= last;
    last = value;
  }
  if (!ascending) Damaged("the differences add up beyond 4294967295");
  return size;
}

}  // namespace platform
