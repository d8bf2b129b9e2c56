/*
 * Compresses byte blocks into single zstd frames and back. ZstdCompress writes one frame whose
 * header states its content size. Both decompressors first pass the input through CheckedFrame,
 * which insists on exactly one whole frame. A stated size is then checked against the bound and
 * decoded in one call; an unstated one is streamed into a buffer that grows up to the bound. Every
 * call on a thread shares that thread's compression or decompression context, made on first use.
 * Failures throw platform::Error, or std::invalid_argument for a bad level.
 */
#include "platform/zstd_codec.h"

#include <zstd.h>
#include <zstd_errors.h>

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/error.h"

namespace platform {

namespace {

struct FreeCCtx {
  void operator()(ZSTD_CCtx *context) const { ZSTD_freeCCtx(context); }
};
struct FreeDCtx {
  void operator()(ZSTD_DCtx *context) const { ZSTD_freeDCtx(context); }
};

// Made once per thread; when creation fails the owner stays null, and every later call on that
// thread throws bad_alloc.
ZSTD_CCtx *ThreadCompressor() {
  thread_local std::unique_ptr<ZSTD_CCtx, FreeCCtx> context(ZSTD_createCCtx());
  if (!context) throw std::bad_alloc();
  return context.get();
}

ZSTD_DCtx *ThreadDecompressor() {
  thread_local std::unique_ptr<ZSTD_DCtx, FreeDCtx> context(ZSTD_createDCtx());
  if (!context) throw std::bad_alloc();
  return context.get();
}

[[noreturn]] void Damaged(const std::string &what) {
  throw Error("damaged zstd block: " + what);
}

[[noreturn]] void TooLarge(size_t max_size) {
  throw Error("zstd block larger than its bound of " + std::to_string(max_size) + " bytes");
}

// The frame's stated content size, after checking that `frame` is exactly one whole frame;
// ZSTD_CONTENTSIZE_UNKNOWN when its header states none.
unsigned long long CheckedFrame(std::span<const uint8_t> frame) {
  const size_t frame_size = ZSTD_findFrameCompressedSize(frame.data(), frame.size());
  if (ZSTD_isError(frame_size)) Damaged(ZSTD_getErrorName(frame_size));
  // The first frame's measured size is shorter than the span when bytes follow it: a 100-byte
  // frame plus 4 bytes reports 4 bytes after the frame.
  if (frame_size != frame.size())
    Damaged(std::to_string(frame.size() - frame_size) + " bytes after the frame");
  const unsigned long long content = ZSTD_getFrameContentSize(frame.data(), frame.size());
  if (content == ZSTD_CONTENTSIZE_ERROR) Damaged("no frame header");
  return content;
}

// Decompresses a frame that states no content size by streaming, growing `out` up to
// `max_size`.
std::vector<uint8_t> DecompressUnsized(std::span<const uint8_t> frame, size_t max_size) {
  ZSTD_DCtx *context = ThreadDecompressor();
  // The context is shared by the thread's calls, so a frame left unfinished by an earlier throw is
  // dropped first.
  ZSTD_DCtx_reset(context, ZSTD_reset_session_only);
  std::vector<uint8_t> out;
  ZSTD_inBuffer input{frame.data(), frame.size(), 0};
  size_t produced = 0;
  for (;;) {
    if (produced == out.size()) {
      if (out.size() == max_size) {
        // Full at the bound: done only when the frame ends without another byte.
        uint8_t probe = 0;
        // A one-byte scratch output tells a frame ending exactly at the bound (nothing written, 0
        // left) from one that holds more data.
        ZSTD_outBuffer spare{&probe, 1, 0};
        const size_t left = ZSTD_decompressStream(context, &spare, &input);
        if (ZSTD_isError(left)) Damaged(ZSTD_getErrorName(left));
        if (spare.pos != 0) TooLarge(max_size);
        if (left == 0) return out;
        Damaged("the frame is cut short");
      }
      // Grows from 64 KiB by doubling, clamped to the bound: with max_size 100000 the buffer is
      // 65536 bytes, then 100000.
      out.resize(std::min(max_size, std::max<size_t>(64 * 1024, 2 * out.size())));
    }
    ZSTD_outBuffer output{out.data(), out.size(), produced};
    const size_t left = ZSTD_decompressStream(context, &output, &input);
    if (ZSTD_isError(left)) Damaged(ZSTD_getErrorName(left));
    const bool progress = output.pos != produced;
    produced = output.pos;
    if (left == 0) break;
    // No output, all input consumed and the frame unfinished: further calls cannot progress, so
    // the loop ends here rather than spinning.
    if (!progress && input.pos == input.size) Damaged("the frame is cut short");
  }
  out.resize(produced);
  return out;
}

}  // namespace

int ZstdMinLevel() {
  return ZSTD_minCLevel();
}
int ZstdMaxLevel() {
  return ZSTD_maxCLevel();
}

std::vector<uint8_t> ZstdCompress(std::span<const uint8_t> bytes, int level) {
  if (level < ZstdMinLevel() || level > ZstdMaxLevel())
    throw std::invalid_argument("zstd level " + std::to_string(level) + " outside " +
                                std::to_string(ZstdMinLevel()) + " to " +
                                std::to_string(ZstdMaxLevel()));
  std::vector<uint8_t> out(ZSTD_compressBound(bytes.size()));
  const size_t size = ZSTD_compressCCtx(ThreadCompressor(), out.data(), out.size(), bytes.data(),
                                        bytes.size(), level);
  if (ZSTD_isError(size)) throw Error(std::string("zstd compression: ") + ZSTD_getErrorName(size));
  out.resize(size);
  return out;
}

size_t ZstdDecompressInto(std::span<const uint8_t> frame, std::span<uint8_t> out) {
  const unsigned long long content = CheckedFrame(frame);
  // An unstated size is left to zstd, whose too-small-destination error becomes the same TooLarge.
  if (content != ZSTD_CONTENTSIZE_UNKNOWN && content > out.size()) TooLarge(out.size());
  const size_t size =
      ZSTD_decompressDCtx(ThreadDecompressor(), out.data(), out.size(), frame.data(), frame.size());
  if (ZSTD_isError(size)) {
    if (ZSTD_getErrorCode(size) == ZSTD_error_dstSize_tooSmall) TooLarge(out.size());
    Damaged(ZSTD_getErrorName(size));
  }
  return size;
}

std::vector<uint8_t> ZstdDecompress(std::span<const uint8_t> frame, size_t max_size) {
  const unsigned long long content = CheckedFrame(frame);
  if (content == ZSTD_CONTENTSIZE_UNKNOWN) return DecompressUnsized(frame, max_size);
  if (content > max_size) TooLarge(max_size);
  std::vector<uint8_t> out(static_cast<size_t>(content));
  const size_t size = ZstdDecompressInto(frame, out);
  if (size != out.size()) Damaged("content size differs from the header's");
  return out;
}

}  // namespace platform
