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

std::optional<MappedFile> Fail(std::string *error, const std::string &message) {
  if (error) *error = message;
  return std::nullopt;
}

// Closes a descriptor when the scope ends; the map stays valid after the close.
struct ClosedAtEnd {
  int fd;
  ~ClosedAtEnd() { ::close(fd); }
};

}  // namespace

std::optional<MappedFile> MappedFile::Open(const std::string &name, std::string *error) {
  // Without blocking: a FIFO with no writer would otherwise hold the open until one comes.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Fail(error, "Cannot open " + name + ": " + std::strerror(errno));
  ClosedAtEnd closed{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    return Fail(error, "Cannot read the size of " + name + ": " + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return Fail(error, name + " is not a regular file");
  if (info.st_size == 0) return MappedFile();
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
    Unmap();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

void MappedFile::Unmap() {
  if (data_ != nullptr) ::munmap(const_cast<uint8_t *>(data_), size_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace platform
