// Named blocks of shared memory that several processes of the same user open by name, grow,
// and lock while they write or read them. Stands in for the platform's named file mappings in
// the paging file (CreateFileMapping, OpenFileMapping, MapViewOfFile); it differs in three
// ways, each handled here so that callers see the original behaviour:
// - Lifetime. A POSIX object lives until its name is removed, not until its last handle
//   closes. Each holder therefore keeps a shared lock on byte 0 of the object (an open file
//   description lock, which belongs to the open object, not to the process, so two holders in
//   one process conflict as two processes would). The holder that closes and gets that byte
//   exclusively is the last one and removes the name; the kernel drops a dead process's
//   locks, so an opener that gets byte 0 exclusively has found a block no one holds any more
//   and starts it afresh, as a new block.
// - Names. Object names are system-wide, so the name gets the user's id in front
//   ("/qv7-<uid>-<name>"), the object is made with mode 0600, and an object owned by another
//   user is refused. Bytes of the UTF-8 name outside [A-Za-z0-9._-] are written as "%XX".
// - Size. A block can grow in place (another process's view stays valid) but never shrinks
//   while it is held, since a shrunk object makes other views fault. Space is reserved when the
//   block grows, so a full /dev/shm is an error here rather than a fault in the middle of a
//   copy. Another holder may have grown the block: ObjectSize tells, MapWhole catches up.
//
// Byte 1 of the object serves as the content lock: a writer takes it exclusively, readers
// share it (TryLockContent). Locks are never waited for here; callers retry while yielding.
//
// Failures are values: Open answers false and leaves the block closed; nothing raises.
// Not thread-safe: one thread uses one block object.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The system-wide object name of a block name: "/qv7-<uid>-" followed by the name's UTF-8
// bytes, those outside [A-Za-z0-9._-] as "%XX" (upper-case hex). Empty when the part after
// the "/" would be longer than 255 bytes, the longest name the system takes.
std::string SharedMemoryObjectName(std::u16string_view name);

class SharedMemoryBlock {
 public:
  SharedMemoryBlock() = default;
  // Closes the block (see Close).
  ~SharedMemoryBlock();
  SharedMemoryBlock(const SharedMemoryBlock &) = delete;
  SharedMemoryBlock &operator=(const SharedMemoryBlock &) = delete;

  // Opens the block of that name, or makes a new one of `bytes` zero bytes when no one holds
  // it; `created` tells which. The whole object is mapped for reading and writing. False, with
  // the block closed, when it is already open, the name is empty once made or too long, the
  // object belongs to another user or is not a plain object, it cannot be made, given its
  // space or mapped, or the lock on it cannot be had within two seconds.
  bool Open(std::u16string_view name, int64_t bytes, bool &created);
  // Unmaps the view and lets the block go; the last holder removes its name, so the next
  // opener makes a new block. A forked process shares its parent's open object and lock, so
  // only the process that opened the block removes the name. Nothing when closed.
  void Close();

  bool IsOpen() const { return fd_ >= 0; }
  // The file descriptor of the open object; -1 when closed.
  int Handle() const { return fd_; }
  // The start of the view and its length in bytes; null and 0 when closed or when the object
  // is empty.
  uint8_t *View() const { return view_; }
  int64_t ViewSize() const { return view_size_; }
  // The object's size as the system has it now (another holder may have grown it); -1 when
  // closed.
  int64_t ObjectSize() const;

  // Grows the object to at least `bytes` (never shrinks it), reserving the space, then maps
  // all of it. False when the space cannot be had (the block stays as it was) or when closed.
  bool GrowTo(int64_t bytes);
  // Maps the whole object again when its size differs from the view's; false when the new
  // view cannot be made (the old one stays).
  bool MapWhole();

  // Takes the content lock (byte 1) exclusively or shared without waiting; false when
  // another holder has it in a conflicting way, or when closed.
  bool TryLockContent(bool exclusive);
  // Lets the content lock go.
  void UnlockContent();

 private:
  bool OpenOnce(int64_t bytes, bool &created, bool &retry);
  bool StartAfresh(int64_t bytes);
  bool StillNamed() const;
  void Unmap();

  std::string object_;
  int fd_ = -1;
  pid_t opener_ = 0;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  uint8_t *view_ = nullptr;
  int64_t view_size_ = 0;
};

}  // namespace platform
