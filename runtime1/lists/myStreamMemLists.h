// Lists that move their items out of the process heap into a named block of shared memory and
// load them back later, in the same process or in another one that opens the same name.
// TMemoryMapFile is the named block, TFlexibleSizeMap adds a read/write position and growth,
// TMyStreamMemList is a list whose descendants say how one item is sized, written and read.
//
// Block layout (offsets from the start of the block, values little-endian):
//   0   4-byte total T = 4 + the bytes of every item; 0 while a writer is at work
//   4   the items in list order, each a 4-byte prefix above 0 and then the item's data, as the
//       descendant writes and reads them
// The block is 4 bytes longer than its recorded size, so a new one is 8 bytes holding T = 4.
//
// The block lives while some list or map of its name exists in some process (see
// platform/shared_memory.h): a list made while another of the same name exists shares its
// data; one made when none exists starts an empty block. A writer takes the block's content
// lock exclusively and readers share it, each waiting at most two seconds while yielding, so
// two writers cannot interleave and a writer that hangs holds no one up for long. A writer
// writes 0 as T first and the real T last, so a block whose writer died half-way reads as
// damaged, never as data.
//
// Every access checks 0 <= index and index + count <= the mapped length and answers 0 or
// false beyond it; shared bytes written by another process are never trusted further than
// that. Not thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/shared_memory.h"
#include "runtime1/files/logging_utilities.h"
#include "runtime1/lists/Useful_Classes.h"

// A named block of shared memory with a recorded size.
class TMemoryMapFile {
 public:
  // Records the name and sets the block up with size_wanted usable bytes (see Remap). A block
  // that cannot be set up leaves the object closed with size 0.
  TMemoryMapFile(std::u16string_view name, int32_t size_wanted);
  // Closes the block; the last holder of the name removes it.
  virtual ~TMemoryMapFile();
  TMemoryMapFile(const TMemoryMapFile &) = delete;
  TMemoryMapFile &operator=(const TMemoryMapFile &) = delete;

  // When closed, sets the block up again: opens the block of the name when another holder
  // has it, else makes one of a + 4 bytes holding a at offset 0. The size recorded for an
  // existing block is the smaller of its offset-0 value and its length - 4 (never below 0).
  // Nothing when open or when a is negative or above 2^31 - 5.
  void Remap(int32_t a);
  // Unmaps the view and lets the block go; handle, view and size become 0.
  void Close();
  bool IsOpen() const { return FMapHandle.IsOpen(); }

  const std::u16string &Mapname() const { return fMapname; }
  // The usable size recorded for the block; 0 when closed.
  int32_t Size() const { return FSize; }
  // The mapped length in bytes (at least Size() + 4 once a writer has sized the block).
  int64_t MappedSize() const { return FMapHandle.ViewSize(); }
  // The start of the view; null when closed.
  uint8_t *Base() const { return fBase; }
  // The system's handle of the block; 0 when closed.
  int MapHandle() const { return IsOpen() ? FMapHandle.Handle() : 0; }

  // The address of offset p in the view; null unless 0 <= p <= the mapped length.
  uint8_t *ConvertPointer(int64_t p) const;
  // Writes a 32-bit value at offset p; false, nothing written, outside the view.
  bool SetMemL(int64_t p, int32_t value);
  // The 32-bit value at offset p; 0 outside the view.
  int32_t GetMemL(int64_t p) const;
  // Takes the block's content lock without waiting (exclusive for a writer, shared for a
  // reader); false when another holder has it in a conflicting way or the block is closed.
  bool TryLockContent(bool exclusive) { return FMapHandle.TryLockContent(exclusive); }
  void UnlockContent() { FMapHandle.UnlockContent(); }
  // Maps the whole block again when another holder has grown it; false when it cannot (the
  // old view stays).
  bool CatchUp();
  // Whether count bytes from offset index lie within the view (0 <= index, 0 <= count,
  // index + count <= the mapped length). Every access asks it first.
  virtual bool HandleException(int64_t index, int64_t count) const;

 protected:
  // Takes the view's new start after the block was mapped again.
  void NoteView();
  // Grows the block to at least `bytes`; false when the space cannot be had.
  bool GrowTo(int64_t bytes);

  std::u16string fMapname;
  int32_t FSize = 0;
  uint8_t *fBase = nullptr;
  uint8_t *FOffset = nullptr;  // offsets are added to this; equal to fBase
  platform::SharedMemoryBlock FMapHandle;
};

// A block named "wordbuf_compartilhar" + name, with a position after the last read or write,
// that grows when a larger size is wanted.
class TFlexibleSizeMap : public TMemoryMapFile {
 public:
  // The block name "wordbuf_compartilhar" followed by name.
  static std::u16string BlockName(std::u16string_view name);

  TFlexibleSizeMap(std::u16string_view name, int32_t size);

  // The offset just after the last read or write.
  int32_t FPosition = 0;

  // Makes the recorded size `wanted`: the block grows in place when it is shorter than
  // wanted + 4 bytes (never shrinks: another holder's view would fault) and is mapped again;
  // a closed block is set up again with that size. False when wanted is negative or above
  // 2^31 - 5 or the space cannot be had (the block stays as it was).
  bool Checksize(int32_t wanted);
  int32_t *PositionPtr() { return &FPosition; }
  // Sets FPosition to index; copies min(Count, Size() - index) bytes from offset index into
  // Buffer and advances FPosition by that many. 0, nothing read, when index or Count is
  // negative, index >= Size() or the bytes lie outside the view. Returns the bytes copied.
  int32_t ReadFromMemmap(void *Buffer, int32_t index, int32_t Count);
  // Sets FPosition to index; copies Count bytes from Buffer to offset index and advances
  // FPosition by Count. False, nothing written and FPosition left at index, when the bytes
  // would lie outside the view.
  bool WriteToMemmap(const void *Buffer, int32_t index, int32_t Count);
};

// The most seconds a list waits for the content lock of its block.
constexpr int32_t kMemmapLockWaitSeconds = 2;
// The largest total T a block can record.
constexpr int64_t kLargestMemmapTotal = INT32_MAX - 4;

// The parts of the moves between a list and its block that do not depend on the item type.
namespace memmap_lists {
// Holds the block's content lock (exclusive for a writer) from construction, when it could
// be had within kMemmapLockWaitSeconds while yielding, to destruction.
class BlockLock {
 public:
  BlockLock(TFlexibleSizeMap &map, bool exclusive);
  ~BlockLock();
  BlockLock(const BlockLock &) = delete;
  BlockLock &operator=(const BlockLock &) = delete;
  bool Held() const { return held_; }

 private:
  TFlexibleSizeMap &map_;
  bool held_ = false;
};
// True when the running job is asked to stop at once; the moves then stop with false.
bool StopRequested();
// Checks the block's recorded total: false when it is below 4 or beyond the block's length
// (the block is damaged or half-written); otherwise it becomes the map's size.
bool TakeTotalFromBlock(TFlexibleSizeMap &map);
}  // namespace memmap_lists

// A list of items that can move into the shared block of its name and back. Item is what the
// list holds (see TIndexCheckList); descendants say how one item travels:
//   SizeofHolderData(i) - the bytes item i takes in the block, its 4-byte prefix included
//   WriteHolderToMap(i) - writes item i's prefix and data at memmap->FPosition (which so
//                         advances); false when it could not
//   ReadHolderFromMap() - reads one item's data at memmap->FPosition (the prefix is already
//                         read), adds it to the list and returns the bytes of data consumed;
//                         0 or less when it could not
template <typename Item>
class TMyStreamMemList : public TIndexCheckList<Item> {
 public:
  // True while the items live only in the block (after MoveToMemmap, until LoadFromMemmap).
  bool data_only_in_memmap = false;
  // The block; owned.
  std::unique_ptr<TFlexibleSizeMap> memmap;

  // An empty list whose block is named "wordbuf_compartilhar" + name, with size 4.
  explicit TMyStreamMemList(std::u16string_view name)
      : memmap(std::make_unique<TFlexibleSizeMap>(name, 4)) {}

  virtual int32_t SizeofHolderData(int32_t i) = 0;
  virtual bool WriteHolderToMap(int32_t i) = 0;
  virtual int32_t ReadHolderFromMap() = 0;

  // Writes every item into the block after sizing it to T = 4 + the items' bytes. True when
  // every item was written and the bytes written came to T. False, with nothing written, when
  // an item's size is below 4, T is above 2^31 - 5, the lock or the space cannot be had;
  // false when a write fails or the job is stopped, and the block then reads as damaged.
  bool CopyToMemmap() {
    int64_t total = 4;
    for (int32_t i = 0; i < this->Count(); ++i) {
      const int32_t size = SizeofHolderData(i);
      if (size < 4) return false;
      total += size;
      if (total > kLargestMemmapTotal) return false;
    }
    if (!memmap->IsOpen() && !memmap->Checksize(4)) return false;
    const memmap_lists::BlockLock lock(*memmap, true);
    return lock.Held() && WriteItems(static_cast<int32_t>(total));
  }

  // CopyToMemmap; when it succeeds, empties the list and sets data_only_in_memmap. A failed
  // copy leaves the list as it was.
  bool MoveToMemmap() {
    if (!CopyToMemmap()) return false;
    this->Clear();
    data_only_in_memmap = true;
    return true;
  }

  // Empties the list, then reads the block's items into it. True, with data_only_in_memmap
  // cleared, when every item up to T was read. False, with the list empty and
  // data_only_in_memmap as it was, when the block is closed, T is below 4 or beyond the
  // block, an item's prefix is 0 or less or an item reads as 0 bytes before T, the items do
  // not end at T, the lock cannot be had or the job is stopped.
  bool LoadFromMemmap() {
    this->Clear();
    if (!memmap->IsOpen()) return false;
    const memmap_lists::BlockLock lock(*memmap, false);
    if (!lock.Held() || !ReadItems()) {
      this->Clear();
      return false;
    }
    data_only_in_memmap = false;
    return true;
  }

 private:
  bool WriteItems(int32_t total) {
    if (!memmap->Checksize(total) || !memmap->WriteToMemmap(&kZero, 0, 4)) return false;
    for (int32_t i = 0; i < this->Count(); ++i) {
      MyYieldProcess();
      if (memmap_lists::StopRequested() || !WriteHolderToMap(i)) return false;
    }
    return memmap->FPosition == total && memmap->SetMemL(0, total);
  }
  bool ReadItems() {
    if (!memmap_lists::TakeTotalFromBlock(*memmap)) return false;
    const int32_t total = memmap->Size();
    int32_t pos = 4;
    while (pos < total) {
      MyYieldProcess();
      int32_t prefix = 0;
      if (memmap_lists::StopRequested() || memmap->ReadFromMemmap(&prefix, pos, 4) != 4 ||
          prefix <= 0) {
        return false;
      }
      const int32_t n = ReadHolderFromMap();
      if (n <= 0 || n > total - pos - 4) return false;
      pos += n + 4;
    }
    return pos == total;
  }

  static constexpr int32_t kZero = 0;
};
