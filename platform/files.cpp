#include "platform/files.h"

#include <fcntl.h>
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

// Reads up to `max_bytes` of a regular file at `offset`, or to the end when `max_bytes` is
// SIZE_MAX, into `data` (which is replaced). The bytes its size promises come straight into the
// result; then it is read on in chunks, for a file that grew since its size was taken and for
// the kernel's files that say they have no size. A file cut meanwhile gives fewer bytes.
bool ReadRegular(int fd, const std::string &name, const struct stat &info, off_t offset,
                 size_t max_bytes, std::vector<uint8_t> &data, std::string *error) {
  const auto size = static_cast<uint64_t>(info.st_size);
  const uint64_t left = size > static_cast<uint64_t>(offset) ? size - offset : 0;
  data.resize(static_cast<size_t>(std::min<uint64_t>(left, max_bytes)));
  size_t got = 0;
  while (got < data.size()) {
    const ssize_t n =
        ::pread(fd, data.data() + got, data.size() - got, offset + static_cast<off_t>(got));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return SetErrno(error, name);
    }
    got += static_cast<size_t>(n);
  }
  const bool cut = got < data.size();
  data.resize(got);
  if (cut) return true;
  uint8_t chunk[65536];
  while (data.size() < max_bytes) {
    const size_t want = std::min(sizeof chunk, max_bytes - data.size());
    const ssize_t n = ::pread(fd, chunk, want, offset + static_cast<off_t>(data.size()));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return SetErrno(error, name);
    }
    data.insert(data.end(), chunk, chunk + n);
  }
  return true;
}

// Reads a file that is not a regular file from where it stands, up to `max_bytes`, or, when
// `max_bytes` is SIZE_MAX, to its end: false, with a message, when that is beyond
// kDefaultExtractLimit bytes.
bool ReadStream(int fd, const std::string &name, size_t max_bytes, std::vector<uint8_t> &data,
                std::string *error) {
  const bool whole = max_bytes == SIZE_MAX;
  const size_t cap = whole ? static_cast<size_t>(kDefaultExtractLimit) : max_bytes;
  data.clear();
  uint8_t chunk[65536];
  while (data.size() < cap || whole) {
    // One byte beyond the cap tells a stream that goes on from one that ends there.
    const size_t want = std::min(sizeof chunk, cap - std::min(cap, data.size()) + (whole ? 1 : 0));
    const ssize_t n = ::read(fd, chunk, want);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return SetErrno(error, name);
    }
    if (data.size() + static_cast<size_t>(n) > cap) {
      data.clear();
      return SetError(error, name,
                      "not a regular file, and it goes on beyond the limit of " +
                          std::to_string(cap) + " bytes for reading one");
    }
    data.insert(data.end(), chunk, chunk + n);
  }
  return true;
}

// Reads up to `max_bytes` at `offset` (for a regular file) or from the start (for any other
// file, which is read as a stream), or to the end when `max_bytes` is SIZE_MAX.
std::optional<std::vector<uint8_t>> ReadFrom(int fd, const std::string &name,
                                             const struct stat &info, off_t offset,
                                             size_t max_bytes, std::string *error) {
  std::vector<uint8_t> data;
  const bool read = S_ISREG(info.st_mode)
                        ? ReadRegular(fd, name, info, offset, max_bytes, data, error)
                        : ReadStream(fd, name, max_bytes, data, error);
  if (!read) return std::nullopt;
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

bool IsRegularFile(const std::string &name) {
  struct stat st {};
  return !name.empty() && ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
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
  return ReadFrom(in.get(), name, info, 0, SIZE_MAX, error);
}

std::optional<WholeFile> MapWholeFile(const std::string &name, std::string *error) {
  struct stat info {};
  Descriptor in(OpenForReading(name, &info, error));
  if (in.get() < 0) return std::nullopt;
  if (S_ISREG(info.st_mode) && info.st_size > 0) {
    // The bytes its size promises, read straight into a buffer; a file that turns out to have
    // grown meanwhile is read again below.
    const auto size = static_cast<size_t>(info.st_size);
    WholeFile file;
    file.buffer_ = std::make_unique_for_overwrite<uint8_t[]>(size);
    while (file.buffer_size_ < size) {
      const ssize_t n = ::pread(in.get(), file.buffer_.get() + file.buffer_size_,
                                size - file.buffer_size_, static_cast<off_t>(file.buffer_size_));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        SetErrno(error, name);
        return std::nullopt;
      }
      if (n == 0) break;
      file.buffer_size_ += static_cast<size_t>(n);
    }
    struct stat now {};
    if (file.buffer_size_ < size && ::fstat(in.get(), &now) == 0 && now.st_size < info.st_size) {
      SetError(error, name,
               "it was cut short while it was read (" + std::to_string(file.buffer_size_) +
                   " of its " + std::to_string(size) + " bytes came)");
      return std::nullopt;
    }
    uint8_t probe = 0;
    ssize_t more = -1;
    do {
      more = ::pread(in.get(), &probe, 1, static_cast<off_t>(size));
    } while (more < 0 && errno == EINTR);
    if (file.buffer_size_ == size && more == 0) return file;
  }
  auto bytes = ReadFrom(in.get(), name, info, 0, SIZE_MAX, error);
  if (!bytes) return std::nullopt;
  // Fewer bytes than its size: cut while it was read (some files of the kernel's own file
  // systems merely say a size they do not have, and keep it).
  struct stat now {};
  if (S_ISREG(info.st_mode) && bytes->size() < static_cast<uint64_t>(info.st_size) &&
      ::fstat(in.get(), &now) == 0 && now.st_size < info.st_size) {
    SetError(error, name,
             "it was cut short while it was read (" + std::to_string(bytes->size()) + " of its " +
                 std::to_string(info.st_size) + " bytes came)");
    return std::nullopt;
  }
  return WholeFile(std::move(*bytes));
}

std::optional<std::vector<uint8_t>> ReadFilePrefix(const std::string &name, size_t max_bytes,
                                                   std::string *error) {
  struct stat info {};
  Descriptor in(OpenForReading(name, &info, error));
  if (in.get() < 0) return std::nullopt;
  return ReadFrom(in.get(), name, info, 0, max_bytes, error);
}

std::optional<std::vector<uint8_t>> ReadFileSuffix(const std::string &name, size_t max_bytes,
                                                   std::string *error) {
  struct stat info {};
  Descriptor in(OpenForReading(name, &info, error));
  if (in.get() < 0) return std::nullopt;
  if (!S_ISREG(info.st_mode)) {
    // A stream has no end to read back from: it is read whole, under the cap, and cut.
    auto bytes = ReadFrom(in.get(), name, info, 0, SIZE_MAX, error);
    if (bytes && bytes->size() > max_bytes)
      bytes->erase(bytes->begin(), bytes->end() - static_cast<std::ptrdiff_t>(max_bytes));
    return bytes;
  }
  const auto size = static_cast<uint64_t>(info.st_size);
  const uint64_t start = size > max_bytes ? size - max_bytes : 0;
  return ReadFrom(in.get(), name, info, static_cast<off_t>(start), max_bytes, error);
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
