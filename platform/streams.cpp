#include "platform/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>

#include "platform/write_faults.h"

namespace platform {

namespace {

constexpr size_t kFileBufferSize = 64 * 1024;

std::string SystemMessage(const std::string &what, const std::string &name) {
  return what + " \"" + name + "\": " + std::strerror(errno);
}

// Writes all bytes at an offset, retrying after interruptions; false on failure.
bool WriteAllAt(int fd, const uint8_t *data, size_t count, int64_t offset) {
  while (count > 0) {
    const ssize_t n = ::pwrite(fd, data, count, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    count -= static_cast<size_t>(n);
    offset += n;
  }
  return true;
}

// Reads up to `count` bytes at an offset; the number read (fewer at the end or on failure).
size_t ReadSomeAt(int fd, uint8_t *data, size_t count, int64_t offset) {
  size_t total = 0;
  while (total < count) {
    const ssize_t n = ::pread(fd, data + total, count - total, offset + total);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    total += static_cast<size_t>(n);
  }
  return total;
}

}  // namespace

void Stream::ReadExact(void *buffer, size_t count) {
  if (Read(buffer, count) != count) throw StreamReadError();
}

// ---------------------------------------------------------------------------------------------

size_t MemoryStream::Write(const void *buffer, size_t count) {
  if (count == 0) return 0;
  const size_t end = position_ + count;
  const auto *bytes = static_cast<const uint8_t *>(buffer);
  if (position_ == data_.size()) {  // appending: no zero-filling first
    data_.insert(data_.end(), bytes, bytes + count);
    position_ = end;
    return count;
  }
  if (end > data_.size()) {
    if (end > data_.capacity()) data_.reserve(std::max(end, data_.capacity() * 2));
    data_.resize(end);
  }
  std::memcpy(data_.data() + position_, buffer, count);
  position_ = end;
  return count;
}

bool MemoryStream::Seek(int64_t position) {
  if (position < 0) return false;
  position_ = static_cast<size_t>(position);
  return true;
}

std::vector<uint8_t> MemoryStream::TakeBytes() {
  std::vector<uint8_t> bytes = std::move(data_);
  Clear();
  return bytes;
}

void MemoryStream::Clear() {
  data_.clear();
  position_ = 0;
}

// ---------------------------------------------------------------------------------------------

FileStream::FileStream(const std::string &file_name, Mode mode) : file_name_(file_name) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case Mode::kOpenRead:
      flags |= O_RDONLY;
      break;
    case Mode::kOpenReadWrite:
      flags |= O_RDWR;
      break;
    case Mode::kCreate:
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
  }
  fd_ = ::open(file_name.c_str(), flags, 0644);
  if (fd_ < 0) throw FileOpenError(SystemMessage("Cannot open file", file_name));
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw FileOpenError("Cannot open file \"" + file_name + "\": not a regular file");
  }
  file_size_ = info.st_size;
  buffer_.resize(kFileBufferSize);
}

FileStream::FileStream(int fd, std::string file_name) : fd_(fd), file_name_(std::move(file_name)) {
  buffer_.resize(kFileBufferSize);
}

void FileStream::AdoptFile(int fd, std::string file_name) {
  fd_ = fd;
  file_name_ = std::move(file_name);
  position_ = file_size_ = 0;
}

FileStream::~FileStream() {
  CloseFile();
}

bool FileStream::CloseFile() {
  if (fd_ < 0) return !write_failed_;
  const bool flushed = Flush();
  ::close(fd_);
  fd_ = -1;
  return flushed;
}

bool FileStream::Flush() {
  if (write_count_ == 0) return !write_failed_;
  const int64_t start = position_ - static_cast<int64_t>(write_count_);
  if (!WriteAllAt(fd_, buffer_.data(), write_count_, start)) write_failed_ = true;
  write_count_ = 0;
  return !write_failed_;
}

void FileStream::DropReadBuffer() {
  read_begin_ = read_end_ = 0;
}

bool FileStream::FillBuffer() {
  read_begin_ = 0;
  read_end_ = ReadSomeAt(fd_, buffer_.data(), buffer_.size(), position_);
  return read_end_ > 0;
}

size_t FileStream::Read(void *buffer, size_t count) {
  if (fd_ < 0) return 0;
  if (write_count_ > 0 && !Flush()) return 0;
  auto *out = static_cast<uint8_t *>(buffer);
  size_t done = 0;
  while (done < count) {
    if (read_begin_ == read_end_) {
      if (count - done >= buffer_.size()) {  // large reads go straight to the caller
        const size_t n = ReadSomeAt(fd_, out + done, count - done, position_);
        done += n;
        position_ += static_cast<int64_t>(n);
        break;
      }
      if (!FillBuffer()) break;
    }
    const size_t n = std::min(count - done, read_end_ - read_begin_);
    std::memcpy(out + done, buffer_.data() + read_begin_, n);
    read_begin_ += n;
    done += n;
    position_ += static_cast<int64_t>(n);
  }
  return done;
}

size_t FileStream::Write(const void *buffer, size_t count) {
  if (fd_ < 0 || write_failed_) return 0;
  DropReadBuffer();
  const auto *in = static_cast<const uint8_t *>(buffer);
  if (write_count_ + count > buffer_.size()) {
    if (!Flush()) return 0;
    if (count >= buffer_.size()) {
      if (!WriteAllAt(fd_, in, count, position_)) {
        write_failed_ = true;
        return 0;
      }
      position_ += static_cast<int64_t>(count);
      file_size_ = std::max(file_size_, position_);
      return count;
    }
  }
  std::memcpy(buffer_.data() + write_count_, in, count);
  write_count_ += count;
  position_ += static_cast<int64_t>(count);
  file_size_ = std::max(file_size_, position_);
  return count;
}

int64_t FileStream::Size() const {
  return file_size_;
}

bool FileStream::Seek(int64_t position) {
  if (position < 0 || fd_ < 0) return false;
  if (!Flush()) return false;
  if (position != position_) DropReadBuffer();
  position_ = position;
  return true;
}

// ---------------------------------------------------------------------------------------------

namespace {

std::string FolderOf(const std::string &name) {
  const size_t slash = name.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return name.substr(0, slash);
}

// The file that `name` finally leads to through symbolic links (the name itself when it is
// no link or does not exist); empty after too many links, which means a loop.
std::string RealTarget(const std::string &name) {
  std::string path = name;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string link(4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<size_t>(n) >= link.size()) return {};
    link.resize(static_cast<size_t>(n));
    path = link.front() == '/' ? link : FolderOf(path) + "/" + link;
  }
  errno = ELOOP;
  return {};
}

// Creates a new file with a unique name beside `target`. Mode 0666 goes through the umask
// (and a default ACL of the folder), so the file starts with what a plain create would give.
int CreateTemporaryBeside(const std::string &target, std::string *temp_name) {
  static std::mt19937_64 random{std::random_device{}()};
  std::string leaf = target.substr(target.find_last_of('/') + 1);
  if (leaf.size() > 200) leaf.resize(200);  // room for the suffix within NAME_MAX
  const std::string stem = FolderOf(target) + "/." + leaf + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "%08llx.tmp",
                  static_cast<unsigned long long>(random() & 0xFFFFFFFFu));
    std::string name = stem + suffix;
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      *temp_name = std::move(name);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// Syncs a folder so that a rename in it survives a crash. Best effort: some file systems
// cannot sync a folder, and the rename has already been made.
void SyncFolder(const std::string &folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Opens the temporary file for a replacing stream; -1 with a reason in *reason on failure.
int OpenReplacement(const std::string &target, std::string *real_target, std::string *temp_name,
                    std::string *reason) {
  if (target.empty()) {
    *reason = "no file name";
    return -1;
  }
  *real_target = RealTarget(target);
  if (real_target->empty()) {
    *reason = std::string("cannot follow its symbolic link: ") + std::strerror(errno);
    return -1;
  }
  struct stat info {};
  if (::stat(real_target->c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    *reason = "it is a folder";
    return -1;
  }
  const int fd = CreateTemporaryBeside(*real_target, temp_name);
  if (fd < 0) {
    *reason = "cannot create a file in \"" + FolderOf(*real_target) + "\": " + std::strerror(errno);
  }
  return fd;
}

}  // namespace

ReplacingFileStream::ReplacingFileStream(const std::string &target)
    : FileStream(-1, std::string()), target_(target) {
  std::string temp_name;
  std::string reason;
  const int fd = OpenReplacement(target, &real_target_, &temp_name, &reason);
  if (fd < 0) {
    done_ = true;
    Fail(reason);
    return;
  }
  AdoptFile(fd, std::move(temp_name));
  opened_ = true;
  // From the start, so that the new contents are never open to more readers than the old.
  if (!GiveOldPermissions()) Fail(std::string("cannot set its mode: ") + std::strerror(errno));
}

ReplacingFileStream::~ReplacingFileStream() {
  if (!done_) {
    CloseFile();
    ::unlink(FileName().c_str());
  }
}

bool ReplacingFileStream::Fail(const std::string &reason) {
  if (error_.empty()) error_ = "cannot replace \"" + target_ + "\": " + reason;
  MarkWriteFailed();
  if (opened_ && !done_) {
    done_ = true;
    CloseFile();
    ::unlink(FileName().c_str());
  }
  return false;
}

size_t ReplacingFileStream::Write(const void *buffer, size_t count) {
  if (done_ || WriteFailed()) return 0;
  const size_t allowed = BytesAllowedByFaultPlan(taken_, count);
  const size_t written = allowed > 0 ? FileStream::Write(buffer, allowed) : 0;
  taken_ += written;
  if (written < count) {
    MarkWriteFailed();
    if (error_.empty()) {
      error_ = "cannot replace \"" + target_ + "\": " +
               (allowed < count ? "writing failed (test fault plan)" : std::strerror(errno));
    }
  }
  return written;
}

bool ReplacingFileStream::GiveOldPermissions() {
  struct stat old {};
  if (::stat(real_target_.c_str(), &old) != 0) return true;  // a new file keeps its umask mode
  struct stat mine {};
  if (::fstat(fd(), &mine) == 0 && (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid)) {
    // Best effort: only a privileged process may give a file away; others keep it as theirs,
    // with the old group when they belong to it.
    if (::fchown(fd(), old.st_uid, old.st_gid) != 0) {
      (void)!::fchown(fd(), static_cast<uid_t>(-1), old.st_gid);
    }
  }
  return ::fchmod(fd(), old.st_mode & 07777) == 0;
}

bool ReplacingFileStream::Commit() {
  return Publish(true);
}

bool ReplacingFileStream::CommitAsNewFile() {
  return Publish(false);
}

// Renames the temporary file to the target without replacing a file already there; falls back
// to a hard link where the file system cannot rename that way.
static int RenameNoReplace(const std::string &from, const std::string &to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (::link(from.c_str(), to.c_str()) != 0) return -1;
  ::unlink(from.c_str());
  return 0;
}

bool ReplacingFileStream::Publish(bool replace) {
  if (done_) {
    if (error_.empty()) error_ = "cannot replace \"" + target_ + "\": committed already";
    return false;
  }
  if (WriteFailed()) return Fail("a write failed");
  if (!Flush()) return Fail(std::string("cannot write: ") + std::strerror(errno));
  if (::fsync(fd()) != 0) return Fail(std::string("cannot sync: ") + std::strerror(errno));
  if (!CloseFile()) return Fail(std::string("cannot close: ") + std::strerror(errno));
  if (CommitFailsByFaultPlan()) return Fail("the rename failed (test fault plan)");
  if (!replace && RenameNoReplace(FileName(), real_target_) != 0) {
    return Fail(errno == EEXIST
                    ? std::string("a file of that name exists")
                    : std::string("cannot rename the new file: ") + std::strerror(errno));
  }
  if (replace && ::rename(FileName().c_str(), real_target_.c_str()) != 0) {
    return Fail(std::string("cannot rename the new file over it: ") + std::strerror(errno));
  }
  done_ = true;
  SyncFolder(FolderOf(real_target_));
  return true;
}

// ---------------------------------------------------------------------------------------------

namespace {

std::string &PrivateFolderName() {
  static std::string name;
  return name;
}

void RemovePrivateFolder() {
  std::error_code ignored;
  if (!PrivateFolderName().empty()) std::filesystem::remove_all(PrivateFolderName(), ignored);
}

}  // namespace

const std::string &PrivateTempFolder() {
  static std::once_flag once;
  std::call_once(once, [] {
    const char *base = std::getenv("TMPDIR");
    std::string pattern = (base && *base) ? base : "/tmp";
    while (pattern.size() > 1 && pattern.back() == '/') pattern.pop_back();
    pattern += "/qv7-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return;
    PrivateFolderName() = pattern;
    std::atexit(RemovePrivateFolder);
  });
  if (PrivateFolderName().empty()) throw FileOpenError("Cannot make a private temporary folder");
  return PrivateFolderName();
}

std::string MakeUniqueFile(const std::string &folder, const std::string &prefix,
                           const std::string &suffix) {
  std::string name = folder;
  if (name.empty() || name.back() != '/') name += '/';
  name += prefix + "XXXXXX" + suffix;
  const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) throw FileOpenError(SystemMessage("Cannot make a file in", folder));
  ::close(fd);
  return name;
}

}  // namespace platform
