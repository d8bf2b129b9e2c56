/*
 * Implements the shared-memory blocks behind the lists in the header: TMemoryMapFile opens or
 * makes the named block and keeps its view pointers current, TFlexibleSizeMap adds growth and
 * positioned copies, and memmap_lists holds the lock and total checks that the list template uses.
 * Each byte access asks HandleException first. NoteView follows every mapping, because mapping
 * again can move the view.
 */
#include "runtime1/lists/myStreamMemLists.h"

#include <algorithm>
#include <cstring>

TMemoryMapFile::TMemoryMapFile(std::u16string_view name, int32_t size_wanted) : fMapname(name) {
  Remap(size_wanted);
}

TMemoryMapFile::~TMemoryMapFile() {
  Close();
}

void TMemoryMapFile::Remap(int32_t a) {
  if (IsOpen() || a < 0 || a > kLargestMemmapTotal) return;
  bool created = false;
  // The extra 4 bytes hold the total at offset 0, so a = 0 maps 4 bytes.
  if (!FMapHandle.Open(fMapname, int64_t(a) + 4, created)) return;
  NoteView();
  if (created) {
    SetMemL(0, a);
    FSize = a;
    return;
  }
  // Another holder's block: its offset-0 value is trusted only as far as the block reaches.
  const int64_t room = std::max<int64_t>(MappedSize() - 4, 0);
  FSize = static_cast<int32_t>(std::clamp<int64_t>(GetMemL(0), 0, room));
}

void TMemoryMapFile::Close() {
  FMapHandle.Close();
  fBase = nullptr;
  FOffset = nullptr;
  FSize = 0;
}

void TMemoryMapFile::NoteView() {
  fBase = FMapHandle.View();
  FOffset = fBase;
}

bool TMemoryMapFile::CatchUp() {
  const bool ok = FMapHandle.MapWhole();
  NoteView();
  return ok;
}

bool TMemoryMapFile::GrowTo(int64_t bytes) {
  const bool ok = FMapHandle.GrowTo(bytes);
  NoteView();
  return ok;
}

bool TMemoryMapFile::HandleException(int64_t index, int64_t count) const {
  // This is written as count <= MappedSize - index, so index + count cannot overflow; with an
  // 8-byte view, index 4 with count 4 passes and index 5 with count 4 fails.
  return index >= 0 && count >= 0 && count <= MappedSize() - index;
}

uint8_t *TMemoryMapFile::ConvertPointer(int64_t p) const {
  // A count of 0 lets p equal the mapped length, the address just past the view's end.
  return HandleException(p, 0) ? FOffset + p : nullptr;
}

bool TMemoryMapFile::SetMemL(int64_t p, int32_t value) {
  if (!HandleException(p, 4)) return false;
  std::memcpy(FOffset + p, &value, 4);  // little-endian hosts only (platform/streams.h)
  return true;
}

int32_t TMemoryMapFile::GetMemL(int64_t p) const {
  int32_t value = 0;
  if (HandleException(p, 4)) std::memcpy(&value, FOffset + p, 4);
  return value;
}

std::u16string TFlexibleSizeMap::BlockName(std::u16string_view name) {
  return u"wordbuf_compartilhar" + std::u16string(name);
}

TFlexibleSizeMap::TFlexibleSizeMap(std::u16string_view name, int32_t size)
    : TMemoryMapFile(BlockName(name), size) {}

bool TFlexibleSizeMap::Checksize(int32_t wanted) {
  if (wanted < 0 || wanted > kLargestMemmapTotal) return false;
  if (!IsOpen()) {
    Remap(wanted);
    if (!IsOpen()) return false;
  }
  if (!GrowTo(int64_t(wanted) + 4)) return false;
  // FSize changes only after growth succeeds, so a failed Checksize leaves the recorded size as it
  // was.
  FSize = wanted;
  return true;
}

int32_t TFlexibleSizeMap::ReadFromMemmap(void *Buffer, int32_t index, int32_t Count) {
  FPosition = index;
  if (index < 0 || Count < 0 || index >= FSize) return 0;
  // For example, Size 10, index 8 and Count 4 copy 2 bytes and leave FPosition at 10.
  const int32_t n = std::min(Count, FSize - index);
  if (!HandleException(index, n)) return 0;
  std::memcpy(Buffer, FOffset + index, static_cast<size_t>(n));
  FPosition += n;
  return n;
}

bool TFlexibleSizeMap::WriteToMemmap(const void *Buffer, int32_t index, int32_t Count) {
  FPosition = index;
  if (!HandleException(index, Count)) return false;
  if (Count > 0) std::memcpy(FOffset + index, Buffer, static_cast<size_t>(Count));
  FPosition += Count;
  return true;
}

namespace memmap_lists {

BlockLock::BlockLock(TFlexibleSizeMap &map, bool exclusive) : map_(map) {
  // The lambda answers true while TryLockContent still fails, and held_ is EspereFuncao's result
  // negated.
  held_ = !EspereFuncao([&] { return !map_.TryLockContent(exclusive); }, kMemmapLockWaitSeconds);
}

BlockLock::~BlockLock() {
  if (held_) map_.UnlockContent();
}

bool StopRequested() {
  return panic_mode == panic_stop_asap || panic_mode == panic_stop;
}

bool TakeTotalFromBlock(TFlexibleSizeMap &map) {
  const int32_t total = map.GetMemL(0);
  // A total of 0, which a writer leaves while at work, fails here like any value below the 4-byte
  // header.
  if (total < 4) return false;
  // A holder whose view is shorter than the total catches up with the block's growth.
  if (int64_t(total) + 4 > map.MappedSize()) map.CatchUp();
  if (int64_t(total) + 4 > map.MappedSize()) return false;
  return map.Checksize(total);
}

}  // namespace memmap_lists
