/*
 * Maps files read-only with mmap, either by path or by name inside a folder held open as a
 * descriptor. Both Open and OpenIn pass a fresh descriptor to Map, which owns it from then on,
 * accepts only regular files and maps them whole. The descriptor is closed as soon as Map returns,
 * so the MappedFile holds only the map, which it releases on destruction or move assignment.
 * FolderHandle keeps its descriptor for its lifetime and checks it against its path by device and
 * inode.
 */
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

namespace platform {

namespace {

// Lets each failure in Map end in one return; error may be null.
std::optional<MappedFile> Fail(std::string *error, const std::string &message) {
  if (error) *error = message;
  return std::nullopt;
}

// Closes a descriptor when the scope ends; the map stays valid after the close.
struct ClosedAtEnd {
  int fd;
  // Runs on every return from Map, the failed ones included; mmap keeps its own reference to the
  // file.
  ~ClosedAtEnd() { ::close(fd); }
};

}  // namespace

std::optional<FolderHandle> FolderHandle::Open(const std::string &folder, std::string *error) {
  // O_DIRECTORY makes a path to anything but a folder fail.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = "Cannot open the folder " + folder + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return FolderHandle(fd, folder);
}

bool FolderHandle::StillAtItsPath() const {
  struct stat held {
  }, named{};
  // False as well when either stat fails, as when the path no longer exists or the handle was
  // moved from.
  return fd_ >= 0 && ::fstat(fd_, &held) == 0 && ::stat(path_.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

FolderHandle::~FolderHandle() {
  if (fd_ >= 0) ::close(fd_);
}

// The moved-from handle gets -1, so its destructor closes nothing.
FolderHandle::FolderHandle(FolderHandle &&other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

FolderHandle &FolderHandle::operator=(FolderHandle &&other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

std::optional<MappedFile> MappedFile::Open(const std::string &name, std::string *error) {
  // Without blocking: a FIFO with no writer would otherwise hold the open until one comes.
  return Map(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK), name, error);
}

std::optional<MappedFile> MappedFile::OpenIn(const FolderHandle &folder, const std::string &name,
                                             std::string *error) {
  const std::string shown = folder.path() + "/" + name;
  // A slash would let openat reach a folder other than the held one, and an empty name names no
  // file.
  if (name.empty() || name.find('/') != std::string::npos)
    return Fail(error, shown + ": not a file's name");
  // openat resolves the name in the folder the descriptor holds, not in whatever now sits at its
  // path.
  return Map(::openat(folder.fd_, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK), shown, error);
}

std::optional<MappedFile> MappedFile::Map(int fd, const std::string &name, std::string *error) {
  if (fd < 0) return Fail(error, "Cannot open " + name + ": " + std::strerror(errno));
  ClosedAtEnd closed{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    return Fail(error, "Cannot read the size of " + name + ": " + std::strerror(errno));
  // Folders, pipes and devices are refused only here, after the open; O_NONBLOCK let a FIFO's open
  // return at once.
  if (!S_ISREG(info.st_mode)) return Fail(error, name + " is not a regular file");
  // mmap of zero bytes fails, so an empty file gets the default object: null data, size 0.
  if (info.st_size == 0) return MappedFile();
  // Only where size_t is narrower than the file size, such as a file over 4 GiB on a 32-bit
  // system.
  if (static_cast<uint64_t>(info.st_size) > std::numeric_limits<size_t>::max())
    return Fail(error, name + " is too large to map");
  const size_t size = static_cast<size_t>(info.st_size);
  void *map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED) return Fail(error, "Cannot map " + name + ": " + std::strerror(errno));
  return MappedFile(static_cast<const uint8_t *>(map), size);
}

MappedFile::~MappedFile() {
  Unmap();
}

MappedFile::MappedFile(MappedFile &&other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile &MappedFile::operator=(MappedFile &&other) noexcept {
  if (this != &other) {
    // The current map is released before the other's is taken, so it does not leak.
    Unmap();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

void MappedFile::Unmap() {
  // Resetting to null and 0 makes a second Unmap, or one on an empty object, do nothing.
  if (data_ != nullptr) ::munmap(const_cast<uint8_t *>(data_), size_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace platform
