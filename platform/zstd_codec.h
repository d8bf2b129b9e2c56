// zstd compression of byte blocks, for the corpus index's stored texts: one zstd frame per
// block, each with its content size written in its header, so that a reader decompresses any
// block alone and knows its size before it inflates a byte.
//
// Rules:
// - A frame holds one block. Decompression takes exactly one whole frame: trailing bytes after
//   it, a truncated or damaged frame, and a frame whose content (as its header states it, or as
//   it comes out when the header states none) is larger than the caller's bound raise
//   platform::Error, by design: a stored block that does not decompress is a damaged index.
//   Nothing larger than the bound is ever allocated or written.
// - Levels are zstd's (ZstdMinLevel() to ZstdMaxLevel(); 1 to 19 are the usual ones); another
//   raises std::invalid_argument.
// - Each thread keeps one compression and one decompression context of its own, made at its
//   first use, so repeated calls allocate no context; the functions are thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

int ZstdMinLevel();
int ZstdMaxLevel();

// One frame of `bytes` at `level`, with its content size in the header.
std::vector<uint8_t> ZstdCompress(std::span<const uint8_t> bytes, int level);

// The content of the one frame `frame`, at most `max_size` bytes. Raises platform::Error as
// the rules above say.
std::vector<uint8_t> ZstdDecompress(std::span<const uint8_t> frame, size_t max_size);

// The same into the caller's buffer, whose size is the bound; returns the content's size.
size_t ZstdDecompressInto(std::span<const uint8_t> frame, std::span<uint8_t> out);

}  // namespace platform
