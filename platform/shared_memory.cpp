#include "platform/shared_memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/utf16_text.h"
#include "platform/yield_hook.h"

namespace platform {

namespace {

constexpr size_t kLongestObjectName = 255;
// No block is laid out beyond 2 GiB; an object grown past that is mapped only this far.
constexpr int64_t kLongestView = (int64_t(1) << 31) + 8;
// The lock on byte 0 is held exclusively only for a moment (while a block is started or its
// name removed); an opener waits this long for it before giving up.
constexpr auto kOpenLockWait = std::chrono::seconds(2);
// How often an opener starts again when the object it opened lost its name meanwhile.
constexpr int kOpenAttempts = 50;

constexpr off_t kHolderByte = 0;
constexpr off_t kContentByte = 1;

bool Plain(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

// An open-file-description lock on one byte, taken or let go without waiting.
bool SetByteLock(int fd, off_t byte, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool WaitForByteLock(int fd, off_t byte, short type) {
  const auto start = std::chrono::steady_clock::now();
  while (!SetByteLock(fd, byte, type)) {
    if (std::chrono::steady_clock::now() - start > kOpenLockWait) return false;
    CallYieldHook();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

std::string SharedMemoryObjectName(std::u16string_view name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string object = "/qv7-" + std::to_string(geteuid()) + "-";
  for (const unsigned char c : Utf16ToUtf8(name)) {
    if (Plain(c)) {
      object += static_cast<char>(c);
    } else {
      object += '%';
      object += kHex[c >> 4];
      object += kHex[c & 15];
    }
  }
  if (object.size() - 1 > kLongestObjectName) return {};
  return object;
}

SharedMemoryBlock::~SharedMemoryBlock() {
  Close();
}

bool SharedMemoryBlock::Open(std::u16string_view name, int64_t bytes, bool &created) {
  created = false;
  if (IsOpen() || bytes < 0 || bytes > kLongestView) return false;
  object_ = SharedMemoryObjectName(name);
  if (object_.empty()) return false;
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    bool retry = false;
    if (OpenOnce(bytes, created, retry)) return true;
    if (!retry) return false;
  }
  return false;
}

// One try: open or make the object, then hold byte 0. `retry` is set when the object lost its
// name before the lock was had (its last holder removed it), so that a new one is wanted.
bool SharedMemoryBlock::OpenOnce(int64_t bytes, bool &created, bool &retry) {
  fd_ = shm_open(object_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) return false;
  struct stat st {};
  if (fstat(fd_, &st) != 0 || st.st_uid != geteuid() || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  dev_ = st.st_dev;
  ino_ = st.st_ino;
  opener_ = getpid();
  created = SetByteLock(fd_, kHolderByte, F_WRLCK);
  bool ok = created || WaitForByteLock(fd_, kHolderByte, F_RDLCK);
  retry = ok && !StillNamed();
  ok = ok && !retry;
  if (ok && created) ok = StartAfresh(bytes) && SetByteLock(fd_, kHolderByte, F_RDLCK);
  if (ok) ok = MapWhole();
  if (!ok) {
    // A block made here that could not be set up is let go with its name, as the last holder.
    if (created && !retry && SetByteLock(fd_, kHolderByte, F_WRLCK) && StillNamed()) {
      shm_unlink(object_.c_str());
    }
    Unmap();
    ::close(fd_);
    fd_ = -1;
    created = false;
  }
  return ok;
}

// With byte 0 held exclusively no one else maps the object, so it may be cut to nothing and
// given `bytes` fresh zero bytes.
bool SharedMemoryBlock::StartAfresh(int64_t bytes) {
  if (ftruncate(fd_, 0) != 0) return false;
  return bytes == 0 || posix_fallocate(fd_, 0, bytes) == 0;
}

// Whether the name still leads to the object held open here.
bool SharedMemoryBlock::StillNamed() const {
  const int fd = shm_open(object_.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  struct stat st {};
  const bool same = fstat(fd, &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_;
  ::close(fd);
  return same;
}

void SharedMemoryBlock::Close() {
  if (!IsOpen()) return;
  Unmap();
  if (getpid() == opener_ && SetByteLock(fd_, kHolderByte, F_WRLCK) && StillNamed()) {
    shm_unlink(object_.c_str());
  }
  ::close(fd_);  // lets every lock of this open object go
  fd_ = -1;
}

void SharedMemoryBlock::Unmap() {
  if (view_ != nullptr) munmap(view_, static_cast<size_t>(view_size_));
  view_ = nullptr;
  view_size_ = 0;
}

int64_t SharedMemoryBlock::ObjectSize() const {
  struct stat st {};
  if (!IsOpen() || fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

bool SharedMemoryBlock::GrowTo(int64_t bytes) {
  const int64_t size = ObjectSize();
  if (size < 0 || bytes > kLongestView) return false;
  // Reserving the whole range also fills any holes, so no page of the block can fault later.
  if (size < bytes && posix_fallocate(fd_, 0, bytes) != 0) return false;
  return MapWhole();
}

bool SharedMemoryBlock::MapWhole() {
  int64_t size = ObjectSize();
  if (size < 0) return false;
  if (size > kLongestView) size = kLongestView;
  if (size == view_size_) return true;
  if (size == 0) {
    Unmap();
    return true;
  }
  void *view = mmap(nullptr, static_cast<size_t>(size), PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (view == MAP_FAILED) return false;
  Unmap();
  view_ = static_cast<uint8_t *>(view);
  view_size_ = size;
  return true;
}

bool SharedMemoryBlock::TryLockContent(bool exclusive) {
  return IsOpen() && SetByteLock(fd_, kContentByte, exclusive ? F_WRLCK : F_RDLCK);
}

void SharedMemoryBlock::UnlockContent() {
  if (IsOpen()) SetByteLock(fd_, kContentByte, F_UNLCK);
}

}  // namespace platform
