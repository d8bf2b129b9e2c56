#include "platform/files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/streams.h"
#include "platform/utf16_text.h"
#include "platform/write_faults.h"

namespace platform {

namespace {

bool SetError(std::string *error, const std::string &name, const std::string &what) {
  if (error != nullptr) *error = name + ": " + what;
  return false;
}

bool SetErrno(std::string *error, const std::string &name) {
  return SetError(error, name, std::strerror(errno));
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor &) = delete;
  Descriptor &operator=(const Descriptor &) = delete;
  int get() const { return fd_; }
  // Closes now and reports whether the close succeeded.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Opens an existing file that is not a folder for reading; -1 with a message otherwise.
int OpenForReading(const std::string &name, struct stat *info, std::string *error) {
  if (name.empty()) {
    SetError(error, name, "no file name");
    return -1;
  }
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetErrno(error, name);
    return -1;
  }
  if (::fstat(fd, info) != 0 || S_ISDIR(info->st_mode)) {
    ::close(fd);
    SetError(error, name, "not a readable file");
    return -1;
  }
  return fd;
}

// Reads up to `max_bytes` at `offset`, or to the end when `max_bytes` is SIZE_MAX.
std::optional<std::vector<uint8_t>> ReadFrom(int fd, const std::string &name, off_t offset,
                                             size_t max_bytes, std::string *error) {
  std::vector<uint8_t> data;
  uint8_t chunk[65536];
  while (data.size() < max_bytes) {
    const size_t want = std::min(sizeof chunk, max_bytes - data.size());
    const ssize_t n = ::pread(fd, chunk, want, offset + static_cast<off_t>(data.size()));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      SetErrno(error, name);
      return std::nullopt;
    }
    data.insert(data.end(), chunk, chunk + n);
  }
  return data;
}

// Writes all bytes, retrying after interruptions, but no more than the test fault plan
// allows; false when any byte was not written.
bool WriteAll(int fd, const uint8_t *bytes, size_t size) {
  size_t allowed = BytesAllowedByFaultPlan(0, size);
  const bool cut = allowed < size;
  while (allowed > 0) {
    const ssize_t n = ::write(fd, bytes, allowed);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += n;
    allowed -= static_cast<size_t>(n);
  }
  if (cut) errno = ENOSPC;
  return !cut;
}

}  // namespace

namespace {

constexpr char16_t kFirstEscapedByte = 0xDC80;
constexpr char16_t kLastEscapedByte = 0xDCFF;

// The bytes of the UTF-8 sequence a lead byte starts (1 for a byte that starts none).
size_t Utf8SequenceLength(uint8_t lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// True for a unit that stands for a byte of a name that was not UTF-8.
bool IsEscapedByte(std::u16string_view name, size_t i) {
  return name[i] >= kFirstEscapedByte && name[i] <= kLastEscapedByte &&
         (i == 0 || !IsHighSurrogate(name[i - 1]));
}

}  // namespace

std::string NativeFileName(std::u16string_view name) {
  std::string out;
  size_t run = 0;  // where the run of ordinary units not yet converted starts
  for (size_t i = 0; i < name.size(); ++i) {
    if (!IsEscapedByte(name, i)) continue;
    out += Utf16ToUtf8(name.substr(run, i - run));
    out.push_back(static_cast<char>(name[i] - 0xDC00));
    run = i + 1;
  }
  if (run == 0) return Utf16ToUtf8(name);
  return out + Utf16ToUtf8(name.substr(run));
}

std::u16string FileNameFromNative(std::string_view name) {
  if (IsWellFormedUtf8(name)) return Utf8ToUtf16(name);
  std::u16string out;
  size_t run = 0;  // where the run of well-formed sequences not yet converted starts
  size_t i = 0;
  while (i < name.size()) {
    const size_t length = Utf8SequenceLength(static_cast<uint8_t>(name[i]));
    if (static_cast<uint8_t>(name[i]) < 0x80 ||
        (i + length <= name.size() && IsWellFormedUtf8(name.substr(i, length)))) {
      i += length;
      continue;
    }
    out += Utf8ToUtf16(name.substr(run, i - run));
    out.push_back(static_cast<char16_t>(0xDC00 + static_cast<uint8_t>(name[i])));
    run = ++i;
  }
  return out + Utf8ToUtf16(name.substr(run));
}

bool FileExists(const std::string &name) {
  struct stat st {};
  return !name.empty() && ::stat(name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::optional<uint64_t> FileSize(const std::string &name) {
  struct stat st {};
  if (name.empty() || ::stat(name.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
  return static_cast<uint64_t>(st.st_size);
}

std::optional<std::time_t> FileModificationTime(const std::string &name) {
  struct stat st {};
  if (name.empty() || ::stat(name.c_str(), &st) != 0) return std::nullopt;
  return st.st_mtime;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string &name, std::string *error) {
  struct stat info {};
  Descriptor in(OpenForReading(name, &info, error));
  if (in.get() < 0) return std::nullopt;
  return ReadFrom(in.get(), name, 0, SIZE_MAX, error);
}

WholeFile::~WholeFile() {
  if (mapped_ != nullptr) ::munmap(mapped_, mapped_size_);
}

WholeFile::WholeFile(WholeFile &&other) noexcept
    : mapped_(std::exchange(other.mapped_, nullptr)),
      mapped_size_(std::exchange(other.mapped_size_, 0)),
      read_(std::move(other.read_)) {}

WholeFile &WholeFile::operator=(WholeFile &&other) noexcept {
  if (this != &other) {
    if (mapped_ != nullptr) ::munmap(mapped_, mapped_size_);
    mapped_ = std::exchange(other.mapped_, nullptr);
    mapped_size_ = std::exchange(other.mapped_size_, 0);
    read_ = std::move(other.read_);
  }
  return *this;
}

std::optional<WholeFile> MapWholeFile(const std::string &name, std::string *error) {
  struct stat info {};
  Descriptor in(OpenForReading(name, &info, error));
  if (in.get() < 0) return std::nullopt;
  WholeFile file;
  if (S_ISREG(info.st_mode) && info.st_size > 0) {
    const auto size = static_cast<size_t>(info.st_size);
    void *mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, in.get(), 0);
    if (mapped != MAP_FAILED) {
      ::madvise(mapped, size, MADV_SEQUENTIAL);
      file.mapped_ = static_cast<uint8_t *>(mapped);
      file.mapped_size_ = size;
      return file;
    }
  }
  auto bytes = ReadFrom(in.get(), name, 0, SIZE_MAX, error);
  if (!bytes) return std::nullopt;
  file.read_ = std::move(*bytes);
  return file;
}

std::optional<std::vector<uint8_t>> ReadFilePrefix(const std::string &name, size_t max_bytes,
                                                   std::string *error) {
  struct stat info {};
  Descriptor in(OpenForReading(name, &info, error));
  if (in.get() < 0) return std::nullopt;
  return ReadFrom(in.get(), name, 0, max_bytes, error);
}

std::optional<std::vector<uint8_t>> ReadFileSuffix(const std::string &name, size_t max_bytes,
                                                   std::string *error) {
  struct stat info {};
  Descriptor in(OpenForReading(name, &info, error));
  if (in.get() < 0) return std::nullopt;
  const auto size = static_cast<uint64_t>(info.st_size);
  const uint64_t start = size > max_bytes ? size - max_bytes : 0;
  return ReadFrom(in.get(), name, static_cast<off_t>(start), max_bytes, error);
}

bool WriteFileAtomically(const std::string &name, const void *bytes, size_t size,
                         std::string *error) {
  ReplacingFileStream out(name);
  if (out.WriteAll(bytes, size) && out.Commit()) return true;
  if (error != nullptr) *error = out.Error();
  return false;
}

namespace {

// Copies through the replace-by-rename writer; `replace` false publishes only a new file.
bool CopyThroughReplacingStream(const std::string &source, const std::string &target, bool replace,
                                std::string *error) {
  if (target.empty()) return SetError(error, target, "no file name");
  struct stat src {};
  Descriptor in(OpenForReading(source, &src, error));
  if (in.get() < 0) return false;
  struct stat dst {};
  if (::stat(target.c_str(), &dst) == 0 && dst.st_dev == src.st_dev && dst.st_ino == src.st_ino) {
    return SetError(error, target, "is the same file as " + source);
  }
  ReplacingFileStream out(target);
  uint8_t chunk[65536];
  for (bool copying = out.IsOpen(); copying;) {
    const ssize_t n = ::read(in.get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return SetErrno(error, source);  // out removes its temporary file
    copying = n > 0 && out.WriteAll(chunk, static_cast<size_t>(n));
  }
  if (replace && out.Commit()) return true;
  if (!replace && out.CommitAsNewFile()) {
    const std::array<timespec, 2> times = {src.st_atim, src.st_mtim};
    // The copy is complete; a date that cannot be given is not worth losing it for.
    (void)::utimensat(AT_FDCWD, target.c_str(), times.data(), 0);
    return true;
  }
  if (error != nullptr) *error = out.Error();
  return false;
}

}  // namespace

bool CopyFileReplacing(const std::string &source, const std::string &target, std::string *error) {
  return CopyThroughReplacingStream(source, target, true, error);
}

bool CopyFileAsNew(const std::string &source, const std::string &target, std::string *error) {
  struct stat st {};
  if (!target.empty() && ::lstat(target.c_str(), &st) == 0) {
    return SetError(error, target, "a file of that name exists");
  }
  return CopyThroughReplacingStream(source, target, false, error);
}

bool MoveFileAsNew(const std::string &source, const std::string &target, std::string *error) {
  struct stat st {};
  if (source.empty() || ::lstat(source.c_str(), &st) != 0) {
    return SetError(error, source, "no such file");
  }
  if (S_ISDIR(st.st_mode)) return SetError(error, source, "is a folder");
  if (target.empty()) return SetError(error, target, "no file name");
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno == EEXIST) return SetError(error, target, "a file of that name exists");
  if (errno != EXDEV && errno != EINVAL && errno != ENOSYS) return SetErrno(error, source);
  if (!CopyFileAsNew(source, target, error)) return false;
  if (::unlink(source.c_str()) != 0) {
    const std::string reason = std::strerror(errno);
    ::unlink(target.c_str());
    return SetError(error, source, "cannot delete it after copying: " + reason);
  }
  return true;
}

bool AppendToFile(const std::string &name, const void *bytes, size_t size,
                  std::string_view prefix_when_empty, std::string *error) {
  if (name.empty()) return SetError(error, name, "no file name");
  const int flags = O_WRONLY | O_APPEND | O_CLOEXEC;
  bool created = false;
  int fd = ::open(name.c_str(), flags);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(name.c_str(), flags | O_CREAT | O_EXCL, 0666);
    created = fd >= 0;
  }
  Descriptor out(fd);
  if (out.get() < 0) return SetErrno(error, name);
  struct stat st {};
  if (::fstat(out.get(), &st) != 0) return SetErrno(error, name);
  std::string block;
  if (st.st_size == 0) block.assign(prefix_when_empty);
  block.append(static_cast<const char *>(bytes), size);
  bool ok = WriteAll(out.get(), reinterpret_cast<const uint8_t *>(block.data()), block.size());
  if (ok && CommitFailsByFaultPlan()) {
    errno = EIO;
    ok = false;
  }
  if (!ok) {
    const int saved = errno;
    // Undo a partial append, so that the file is as it was before.
    if (created) {
      ::unlink(name.c_str());
    } else if (::ftruncate(out.get(), st.st_size) != 0) {
      return SetError(error, name, std::string(std::strerror(saved)) + "; cannot cut it back");
    }
    errno = saved;
    return SetErrno(error, name);
  }
  if (!out.Close()) return SetErrno(error, name);
  return true;
}

bool DeleteFileNamed(const std::string &name, std::string *error) {
  struct stat st {};
  if (name.empty() || ::lstat(name.c_str(), &st) != 0) return SetError(error, name, "no such file");
  if (S_ISDIR(st.st_mode)) return SetError(error, name, "is a folder");
  if (::unlink(name.c_str()) != 0) return SetErrno(error, name);
  return true;
}

std::string ChangeFileExtension(const std::string &name, std::string_view ext) {
  const size_t slash = name.find_last_of('/');
  const size_t dot = name.find_last_of('.');
  const bool has_ext = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  std::string result = has_ext ? name.substr(0, dot) : name;
  result.append(ext);
  return result;
}

}  // namespace platform
