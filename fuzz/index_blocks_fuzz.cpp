// Feeds arbitrary bytes to the decoders of the index's storage blocks. The input is a header and
// a block: byte 0 chooses the decoder (0 plain integers, 1 ascending integers, 2 zstd), bytes 1-2
// the count of integers (little-endian), bytes 3-6 the value before an ascending block, and the
// rest is the block. The block is placed at the very end of a readable page with an unreadable
// page after it, so that a read past it by the library itself (which the sanitizers do not
// see) ends the run too. Damaged blocks must raise platform::Error; a block that decodes must
// give back the same values after encoding them again.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "platform/error.h"
#include "platform/integer_blocks.h"
#include "platform/zstd_codec.h"

namespace {

// The bytes copied to the end of readable memory, an unreadable page right after them.
class FencedCopy {
 public:
  explicit FencedCopy(std::span<const uint8_t> bytes) {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    readable_ = (bytes.size() + page - 1) / page * page + page;
    total_ = readable_ + page;
    void *map = ::mmap(nullptr, total_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) std::abort();
    base_ = static_cast<uint8_t *>(map);
    if (::mprotect(base_ + readable_, page, PROT_NONE) != 0) std::abort();
    uint8_t *at = base_ + readable_ - bytes.size();
    if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
    bytes_ = {at, bytes.size()};
  }
  ~FencedCopy() { ::munmap(base_, total_); }
  std::span<const uint8_t> bytes() const { return bytes_; }

 private:
  uint8_t *base_ = nullptr;
  size_t readable_ = 0, total_ = 0;
  std::span<const uint8_t> bytes_;
};

uint32_t Le32(const uint8_t *p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void Integers(std::span<const uint8_t> block, size_t count, bool ascending, uint32_t previous) {
  std::vector<uint32_t> values(count);
  size_t used = 0;
  try {
    used = ascending ? platform::DecodeAscendingUint32s(block, previous, values)
                     : platform::DecodeUint32s(block, values);
  } catch (const platform::Error &) {
    return;
  }
  if (used > block.size() || platform::EncodedUint32sSize(block, count) != used) std::abort();
  std::vector<uint8_t> again;
  if (ascending)
    platform::AppendAscendingUint32s(values, previous, again);
  else
    platform::AppendUint32s(values, again);
  std::vector<uint32_t> back(count);
  if (ascending)
    platform::DecodeAscendingUint32s(again, previous, back);
  else
    platform::DecodeUint32s(again, back);
  if (back != values) std::abort();
}

void Zstd(std::span<const uint8_t> frame) {
  std::vector<uint8_t> content;
  try {
    content = platform::ZstdDecompress(frame, 1 << 20);
  } catch (const platform::Error &) {
    return;
  }
  if (content.size() > (1 << 20)) std::abort();
  if (platform::ZstdDecompress(platform::ZstdCompress(content, 1), content.size()) != content)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 7) return 0;
  const int mode = data[0] % 3;
  const size_t count = static_cast<size_t>(data[1]) | static_cast<size_t>(data[2]) << 8;
  const uint32_t previous = Le32(data + 3);
  const FencedCopy block({data + 7, size - 7});
  if (mode == 2)
    Zstd(block.bytes());
  else
    Integers(block.bytes(), count, mode == 1, previous);
  return 0;
}
