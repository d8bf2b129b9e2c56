#include "platform/streams.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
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

// The options of the replacing writes of this thread (ScopedReplaceOptions).
thread_local ReplaceOptions t_replace_options;

// The named temporary files of the replacing writers alive now, for a signal handler to remove:
// fixed slots of names, each claimed and released through its state alone, so that the handler
// reads only names that are complete and calls nothing but unlink. A writer that finds no free
// slot keeps its file unregistered (its destructor still removes it).
enum SlotState : int { kFree = 0, kBusy = 1, kLive = 2 };
struct TemporaryNameSlot {
  std::atomic<int> state{kFree};
  char name[PATH_MAX];
};
constexpr int kTemporaryNameSlots = 64;
TemporaryNameSlot g_temporary_names[kTemporaryNameSlots];
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots");

// Registers a temporary file's name; its slot, or -1 when none is free or the name is too long.
int RegisterTemporaryName(const std::string &name) {
  if (name.size() >= PATH_MAX) return -1;
  for (int slot = 0; slot < kTemporaryNameSlots; ++slot) {
    int expected = kFree;
    TemporaryNameSlot &entry = g_temporary_names[slot];
    if (!entry.state.compare_exchange_strong(expected, kBusy, std::memory_order_acquire)) continue;
    std::memcpy(entry.name, name.c_str(), name.size() + 1);
    entry.state.store(kLive, std::memory_order_release);
    return slot;
  }
  return -1;
}

void UnregisterTemporaryName(int slot) {
  if (slot >= 0) g_temporary_names[slot].state.store(kFree, std::memory_order_release);
}

// Async-signal-safe: unlinks every registered name.
void RemoveRegisteredTemporaryFiles() {
  for (TemporaryNameSlot &entry : g_temporary_names) {
    if (entry.state.load(std::memory_order_acquire) == kLive) ::unlink(entry.name);
  }
}

void RemoveTemporaryFilesAndRaise(int signal_number) {
  const int saved = errno;
  RemoveRegisteredTemporaryFiles();
  errno = saved;
  // The handler was reset to the default on entry (SA_RESETHAND): the signal, blocked while the
  // handler runs, ends the process as soon as it returns.
  ::raise(signal_number);
}

// Whether a symbolic link would be followed under the kernel's protection of shared folders:
// a link in a sticky folder that every user may write to only when its owner is the folder's
// owner or the caller.
bool MayFollowLink(const std::string &link, const struct stat &link_info) {
  struct stat folder {};
  if (::stat(FolderOf(link).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || link_info.st_uid == folder.st_uid || link_info.st_uid == ::geteuid();
}

// The file that `name` finally leads to through symbolic links (the name itself when it is
// no link or does not exist). Empty, with the reason, after too many links (a loop), for a
// link that cannot be read and for one that MayFollowLink refuses.
std::string RealTarget(const std::string &name, std::string *reason) {
  std::string path = name;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    if (!MayFollowLink(path, info)) {
      *reason = "\"" + path +
                "\" is a symbolic link of another user in a shared folder (sticky and open to "
                "all), which is not followed";
      return {};
    }
    std::string link(4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<size_t>(n) >= link.size()) {
      *reason = std::string("cannot follow its symbolic link: ") + std::strerror(errno);
      return {};
    }
    link.resize(static_cast<size_t>(n));
    path = link.front() == '/' ? link : FolderOf(path) + "/" + link;
  }
  *reason = std::string("cannot follow its symbolic link: ") + std::strerror(ELOOP);
  return {};
}

// Whether `cp` would refuse to write over an existing file: its owner has taken its write
// permission away, or the caller may not write it (a caller with the privilege to ignore
// permissions always may).
bool IsWriteProtected(const std::string &name, const struct stat &info) {
  if ((info.st_mode & S_IWUSR) == 0) return true;
  return ::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// Why an existing target may not be replaced; empty when it may (or does not exist).
std::string WhyNotReplaceable(const std::string &real_target, const ReplaceOptions &options) {
  struct stat info {};
  if (::stat(real_target.c_str(), &info) != 0) return {};
  if (S_ISDIR(info.st_mode)) return "it is a folder";
  if (!S_ISREG(info.st_mode)) return "it is not a regular file";
  if (!options.replace_write_protected && IsWriteProtected(real_target, info))
    return "it is write-protected";
  return {};
}

// A fresh name ".NAME.XXXXXXXX.tmp" beside `target`.
std::string TemporaryNameBeside(const std::string &target) {
  thread_local std::mt19937_64 random{std::random_device{}()};
  std::string leaf = target.substr(target.find_last_of('/') + 1);
  if (leaf.size() > 200) leaf.resize(200);  // room for the suffix within NAME_MAX
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, "%08llx.tmp",
                static_cast<unsigned long long>(random() & 0xFFFFFFFFu));
  return FolderOf(target) + "/." + leaf + "." + suffix;
}

// Creates a new named file beside `target`, registered for removal on a signal. Mode 0666
// goes through the umask (and a default ACL of the folder), so the file starts with what a
// plain create would give.
int CreateTemporaryBeside(const std::string &target, std::string *temp_name, int *slot) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = TemporaryNameBeside(target);
    // Registered before it exists, so that no moment leaves it unregistered.
    *slot = RegisterTemporaryName(name);
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      *temp_name = std::move(name);
      return fd;
    }
    const int saved = errno;
    UnregisterTemporaryName(*slot);
    *slot = -1;
    errno = saved;
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// The name under which an unnamed file can be linked into a folder.
std::string DescriptorPath(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

// Creates an unnamed file in the target's folder; -1 (errno set) where the file system or the
// fault plan does not allow it, or where it could not be given a name later (no /proc, and
// not the privilege to link a descriptor directly).
int CreateUnnamedBeside(const std::string &target) {
  if (UnnamedFilesRefusedByFaultPlan()) {
    errno = EOPNOTSUPP;
    return -1;
  }
  if (::access("/proc/self/fd", X_OK) != 0 && ::geteuid() != 0) return -1;
  return ::open(FolderOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
}

// Gives an unnamed file the name `name`; false (errno set) when it cannot, EEXIST when a file
// of that name exists.
bool LinkUnnamed(int fd, const std::string &name) {
  if (::linkat(AT_FDCWD, DescriptorPath(fd).c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) ==
      0)
    return true;
  if (errno != ENOENT && errno != EACCES && errno != EPERM) return false;
  return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

// Syncs a folder so that a rename in it survives a crash. Best effort: some file systems
// cannot sync a folder, and the rename has already been made.
void SyncFolder(const std::string &folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Renames the temporary file to the target without replacing a file already there; falls back
// to a hard link where the file system cannot rename that way.
int RenameNoReplace(const std::string &from, const std::string &to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (::link(from.c_str(), to.c_str()) != 0) return -1;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

ScopedReplaceOptions::ScopedReplaceOptions(const ReplaceOptions &options)
    : saved_(t_replace_options) {
  t_replace_options = options;
}

ScopedReplaceOptions::~ScopedReplaceOptions() {
  t_replace_options = saved_;
}

void RemoveTemporaryFilesOnSignals() {
  ::signal(SIGXFSZ, SIG_IGN);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    if (::sigaction(signal_number, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryFilesAndRaise;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(signal_number, &action, nullptr);
  }
}

ReplacingFileStream::ReplacingFileStream(const std::string &target)
    : ReplacingFileStream(target, t_replace_options) {}

ReplacingFileStream::ReplacingFileStream(const std::string &target, const ReplaceOptions &options)
    : FileStream(-1, std::string()), target_(target) {
  if (!Open(options)) {
    done_ = true;
    return;
  }
  opened_ = true;
  // From the start, so that the new contents are never open to more readers than the old.
  if (!GiveOldPermissions()) Fail(std::string("cannot set its mode: ") + std::strerror(errno));
}

bool ReplacingFileStream::Open(const ReplaceOptions &options) {
  if (target_.empty()) return Fail("no file name");
  std::string reason;
  real_target_ = RealTarget(target_, &reason);
  if (real_target_.empty()) return Fail(reason);
  reason = WhyNotReplaceable(real_target_, options);
  if (!reason.empty()) return Fail(reason);
  int fd = CreateUnnamedBeside(real_target_);
  if (fd >= 0) {
    AdoptFile(fd, DescriptorPath(fd));
    return true;
  }
  // Where the file system makes no unnamed files (or the folder is missing, which the named
  // file finds as well), a named one.
  fd = CreateTemporaryBeside(real_target_, &temp_name_, &temp_slot_);
  if (fd < 0) {
    return Fail("cannot create a file in \"" + FolderOf(real_target_) +
                "\": " + std::strerror(errno));
  }
  AdoptFile(fd, temp_name_);
  return true;
}

ReplacingFileStream::~ReplacingFileStream() {
  if (!done_) Discard();
}

// Closes and removes the temporary file.
void ReplacingFileStream::Discard() {
  done_ = true;
  CloseFile();
  if (!temp_name_.empty()) ::unlink(temp_name_.c_str());
  UnregisterTemporaryName(temp_slot_);
  temp_slot_ = -1;
}

bool ReplacingFileStream::Fail(const std::string &reason) {
  if (error_.empty()) error_ = "cannot replace \"" + target_ + "\": " + reason;
  MarkWriteFailed();
  if (opened_ && !done_) Discard();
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

bool ReplacingFileStream::Publish(bool replace) {
  if (done_) {
    if (error_.empty()) error_ = "cannot replace \"" + target_ + "\": committed already";
    return false;
  }
  if (WriteFailed()) return Fail("a write failed");
  if (!Flush()) return Fail(std::string("cannot write: ") + std::strerror(errno));
  if (::fsync(fd()) != 0) return Fail(std::string("cannot sync: ") + std::strerror(errno));
  if (CommitFailsByFaultPlan()) return Fail("the rename failed (test fault plan)");
  if (temp_name_.empty()) return PublishUnnamed(replace);
  if (!CloseFile()) return Fail(std::string("cannot close: ") + std::strerror(errno));
  if (!replace && RenameNoReplace(temp_name_, real_target_) != 0) {
    return Fail(errno == EEXIST
                    ? std::string("a file of that name exists")
                    : std::string("cannot rename the new file: ") + std::strerror(errno));
  }
  if (replace && ::rename(temp_name_.c_str(), real_target_.c_str()) != 0) {
    return Fail(std::string("cannot rename the new file over it: ") + std::strerror(errno));
  }
  done_ = true;
  UnregisterTemporaryName(temp_slot_);
  temp_slot_ = -1;
  SyncFolder(FolderOf(real_target_));
  return true;
}

// An unnamed file is linked to the target's name when it must be new (a link never replaces),
// else to a fresh name beside it, renamed over the target; it must stay open until it has a
// name, since closing it would end it.
bool ReplacingFileStream::PublishUnnamed(bool replace) {
  if (!replace) {
    if (!LinkUnnamed(fd(), real_target_)) {
      return Fail(errno == EEXIST
                      ? std::string("a file of that name exists")
                      : std::string("cannot give the new file its name: ") + std::strerror(errno));
    }
  } else {
    std::string name;
    bool linked = false;
    for (int attempt = 0; attempt < 100 && !linked; ++attempt) {
      name = TemporaryNameBeside(real_target_);
      temp_slot_ = RegisterTemporaryName(name);
      linked = LinkUnnamed(fd(), name);
      if (!linked) {
        const int saved = errno;
        UnregisterTemporaryName(temp_slot_);
        temp_slot_ = -1;
        errno = saved;
        if (errno != EEXIST) break;
      }
    }
    if (!linked) return Fail(std::string("cannot name the new file: ") + std::strerror(errno));
    temp_name_ = name;  // from now on removed with the rest on a failure
    if (::rename(temp_name_.c_str(), real_target_.c_str()) != 0) {
      return Fail(std::string("cannot rename the new file over it: ") + std::strerror(errno));
    }
    UnregisterTemporaryName(temp_slot_);
    temp_slot_ = -1;
  }
  done_ = true;
  CloseFile();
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
