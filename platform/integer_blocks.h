// Blocks of 32-bit integers in the StreamVByte form, for the corpus index's postings, token
// streams and character offsets: each value takes 1 to 4 bytes, and a control byte before the
// data gives the lengths of four values. Ascending values (token positions) are coded as their
// differences from the value before.
//
// A block is exactly the library's bytes: the (count + 3) / 4 control bytes, two bits a value
// (0 = 1 byte ... 3 = 4 bytes, the first value in the low bits; unused pairs of the last byte
// 0), then the data, little-endian, in order. The count is not stored: the caller keeps it
// beside the block (a lexicon entry, a block header), and must bound it itself when it comes
// from a file.
//
// Decoding checks what the library does not: before a byte of data is read, the control bytes'
// lengths are added up and compared with the bytes there are, so damaged bytes raise
// platform::Error (by design: a block that does not hold what its count and control bytes say
// is a damaged index, not a case a caller handles value by value) and are never read past.
// Decoding with SIMD (ours, when the processor has SSSE3, or a SIMD build of the library)
// loads 16 bytes at a time and may read up to 15 bytes past its data; so a block is decoded in
// place only when kDecodeReadSlack more bytes follow it in the caller's span (decoding from a
// mapped file's span that runs on to the file's end is the usual case), and otherwise from a
// copy with that slack.
//
// Values: any uint32; a count is at most UINT32_MAX (std::length_error beyond). Thread-safe:
// the functions keep no state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Bytes past a block's data that the library's decoder may read.
constexpr size_t kDecodeReadSlack = 16;

// The most bytes that `count` values can take: (count + 3) / 4 + 4 * count.
size_t MaxEncodedUint32sSize(size_t count);

// Appends the values' block to `out`; returns the number of bytes appended.
size_t AppendUint32s(std::span<const uint32_t> values, std::vector<uint8_t> &out);

// Appends the block of the differences of non-decreasing values (the first value's from
// `previous`) to `out`; returns the number of bytes appended. Raises std::invalid_argument,
// appending nothing, when a value is smaller than the one before it (or the first than
// `previous`).
size_t AppendAscendingUint32s(std::span<const uint32_t> values, uint32_t previous,
                              std::vector<uint8_t> &out);

// The bytes that a block of `count` values at the start of `bytes` takes, from its control
// bytes. Raises platform::Error when `bytes` is shorter than the control bytes or than the data
// they announce.
size_t EncodedUint32sSize(std::span<const uint8_t> bytes, size_t count);

// Decodes out.size() values from the block at the start of `bytes` (which may run on beyond
// it) into `out`; returns the bytes the block took. Raises platform::Error, as
// EncodedUint32sSize, for a block that `bytes` does not hold; `out` is then unspecified.
size_t DecodeUint32s(std::span<const uint8_t> bytes, std::span<uint32_t> out);

// The same for a block of AppendAscendingUint32s with the same `previous`. Also raises
// platform::Error when the differences add up beyond UINT32_MAX (so the values would not be
// ascending).
size_t DecodeAscendingUint32s(std::span<const uint8_t> bytes, uint32_t previous,
                              std::span<uint32_t> out);

}  // namespace platform
