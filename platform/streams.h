// Binary streams: a stream base with position, size and seek, a memory stream, a buffered file
// stream and the file stream through which every user's file is replaced, plus little-endian
// value helpers. Stands in for the class library's stream classes; unlike them, the file
// stream buffers its reads and writes, and short reads and writes are reported as a byte count
// instead of an exception (only the exact-read helpers raise StreamReadError, for the readers
// whose callers expect a raise). See platform/error.h for the rules.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/error.h"

namespace platform {

// Raised when fewer bytes than required could be read.
class StreamReadError : public Error {
 public:
  explicit StreamReadError(const std::string &message = "Stream read error") : Error(message) {}
};

// Raised when a file cannot be opened, created or committed.
class FileOpenError : public Error {
 public:
  explicit FileOpenError(const std::string &message) : Error(message) {}
};

class Stream {
 public:
  virtual ~Stream() = default;

  // Reads up to `count` bytes into `buffer`; returns the number of bytes read (0 at the end).
  virtual size_t Read(void *buffer, size_t count) = 0;
  // Writes `count` bytes; returns the number of bytes written (fewer on failure).
  virtual size_t Write(const void *buffer, size_t count) = 0;
  // The current position and the size, in bytes from the start.
  virtual int64_t Position() const = 0;
  virtual int64_t Size() const = 0;
  // Moves to an absolute position (0 <= position); false when the stream cannot go there.
  virtual bool Seek(int64_t position) = 0;

  // Bytes between the position and the end; 0 when the position is past the end.
  int64_t Remaining() const {
    const int64_t left = Size() - Position();
    return left > 0 ? left : 0;
  }
  // Reads exactly `count` bytes or raises StreamReadError.
  void ReadExact(void *buffer, size_t count);
  // True when all `count` bytes were written.
  bool WriteAll(const void *buffer, size_t count) { return Write(buffer, count) == count; }
};

// A stream over a growable byte vector held by the stream.
class MemoryStream : public Stream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}
  MemoryStream(const void *bytes, size_t count)
      : data_(static_cast<const uint8_t *>(bytes), static_cast<const uint8_t *>(bytes) + count) {}

  size_t Read(void *buffer, size_t count) override {
    if (position_ >= data_.size()) return 0;
    const size_t n = count < data_.size() - position_ ? count : data_.size() - position_;
    if (n > 0) std::memcpy(buffer, data_.data() + position_, n);
    position_ += n;
    return n;
  }
  size_t Write(const void *buffer, size_t count) override;
  int64_t Position() const override { return static_cast<int64_t>(position_); }
  int64_t Size() const override { return static_cast<int64_t>(data_.size()); }
  bool Seek(int64_t position) override;

  const std::vector<uint8_t> &Bytes() const { return data_; }
  std::vector<uint8_t> TakeBytes();
  void Clear();

 private:
  std::vector<uint8_t> data_;
  size_t position_ = 0;
};

// A buffered stream over a file. Opening failures raise FileOpenError.
class FileStream : public Stream {
 public:
  enum class Mode {
    kOpenRead,       // an existing file, read only (others may read and write meanwhile)
    kOpenReadWrite,  // an existing file, read and write
    kCreate,         // creates the file, or empties an existing one, for reading and writing
  };
  FileStream(const std::string &file_name, Mode mode);
  ~FileStream() override;
  FileStream(const FileStream &) = delete;
  FileStream &operator=(const FileStream &) = delete;

  size_t Read(void *buffer, size_t count) override;
  size_t Write(const void *buffer, size_t count) override;
  int64_t Position() const override { return position_; }
  int64_t Size() const override;
  bool Seek(int64_t position) override;

  // Writes pending bytes to the file; false when the system refused some of them.
  bool Flush();
  const std::string &FileName() const { return file_name_; }

 protected:
  // For descendants that open the descriptor themselves (-1: none, every operation fails).
  FileStream(int fd, std::string file_name);
  // Takes over an open descriptor of an empty file (for a stream made with none).
  void AdoptFile(int fd, std::string file_name);
  int fd() const { return fd_; }
  // Flushes and closes the descriptor; false when a pending write failed.
  bool CloseFile();
  // Whether a write has failed; once it has, later writes take nothing.
  bool WriteFailed() const { return write_failed_; }
  void MarkWriteFailed() { write_failed_ = true; }

 private:
  bool FillBuffer();
  void DropReadBuffer();

  int fd_ = -1;
  std::string file_name_;
  int64_t position_ = 0;   // logical position seen by the caller
  int64_t file_size_ = 0;  // size including bytes still in the write buffer
  std::vector<uint8_t> buffer_;
  size_t read_begin_ = 0;  // unread bytes of a read buffer: buffer_[read_begin_, read_end_)
  size_t read_end_ = 0;
  size_t write_count_ = 0;  // pending bytes of a write buffer, written at position_ - count
  bool write_failed_ = false;
};

// What a replacing write may replace besides an ordinary file of the caller's.
struct ReplaceOptions {
  // A write-protected target (see ReplacingFileStream) is replaced too: the caller was told to
  // (qv7's --force, or a question answered Yes).
  bool replace_write_protected = false;
};

// The one way the runtime replaces a user's file (lists, settings, backups, copies): the new
// contents go to a temporary file in the target's folder, which takes the target's place on
// Commit. So a failed or abandoned write leaves an older file as it was, and no temporary file
// behind. Further:
// - the temporary file has no name where the file system allows it (O_TMPFILE): it is given
//   the target's name only on Commit (a link to a fresh name, renamed over the target), so a
//   process killed while it writes, even by SIGKILL, leaves nothing behind. Elsewhere it is
//   ".NAME.XXXXXXXX.tmp" beside the target, which RemoveTemporaryFilesOnSignals can remove on
//   SIGINT, SIGTERM and SIGHUP;
// - a target that is a symbolic link is replaced where the link leads: the temporary file is
//   made beside the real file and renamed over it, so the link stays and shows the new file.
//   A link is followed only where the kernel's protection of shared folders
//   (fs.protected_symlinks) would follow it: a link in a sticky folder that every user may
//   write to (/tmp) only when its owner is the folder's owner or the caller. Otherwise, since
//   the rename is made on the file the link names, another user's link could make a
//   privileged caller replace any file;
// - a target that is not a regular file (a folder, a device, a FIFO) is never replaced, nor a
//   write-protected one unless the options (or the thread's, see ScopedReplaceOptions) say so:
//   one whose owner has taken its write permission away, or that a caller without the
//   privilege to ignore permissions may not write (`cp` refuses both; a rename would not);
// - the new file gets the old file's permissions (and its owner and group where the process
//   may give them); a new file gets 0666 less the umask, as a plain create would;
// - Commit syncs the file before the rename and the folder after it, so that a crash leaves
//   either the old file or the whole new one;
// - failures are values: the constructor never raises; IsOpen() tells whether the temporary
//   file could be made; once a write fails later writes take nothing and Commit answers false;
//   Error() names the target and the reason, as in
//   `cannot replace "/data/a.lst": cannot create a file in "/data": Permission denied`.
// Follows the test fault plan of platform/write_faults.h.
class ReplacingFileStream : public FileStream {
 public:
  // With the options of this thread (ScopedReplaceOptions), or the defaults.
  explicit ReplacingFileStream(const std::string &target);
  ReplacingFileStream(const std::string &target, const ReplaceOptions &options);
  // Removes the temporary file unless Commit succeeded.
  ~ReplacingFileStream() override;

  // False when the temporary file could not be made (Error() says why).
  bool IsOpen() const { return opened_; }
  size_t Write(const void *buffer, size_t count) override;
  // Flushes, syncs and renames the new file over the target; false (target unchanged, the
  // temporary file removed) on any failure or when a write failed before. The stream cannot
  // be used afterwards; a second Commit answers false.
  bool Commit();
  // The same, but only when the target does not exist at the moment of the rename: a file that
  // appeared meanwhile is never replaced (false, and the temporary file is removed).
  bool CommitAsNewFile();
  // Why the replacement failed; empty while nothing has.
  const std::string &Error() const { return error_; }
  // Whether the temporary file has no name (O_TMPFILE); FileName() is then the descriptor's
  // name under /proc/self/fd.
  bool Unnamed() const { return temp_name_.empty() && opened_; }

 private:
  bool Open(const ReplaceOptions &options);
  bool Fail(const std::string &reason);
  void Discard();
  bool GiveOldPermissions();
  bool Publish(bool replace);
  bool PublishUnnamed(bool replace);

  std::string target_;       // as the caller named it, for messages
  std::string real_target_;  // the file a link leads to, or the target itself
  std::string temp_name_;    // the named temporary file; empty for an unnamed one
  int temp_slot_ = -1;       // its place among the names removed on a signal
  uint64_t taken_ = 0;       // bytes taken by Write, for the fault plan
  bool opened_ = false;
  bool done_ = false;
  std::string error_;
};

// Sets the options of the replacing writes made on this thread for the lifetime of the object
// (qv7 sets them for a command given --force), and restores the earlier ones afterwards. They
// nest; writes on other threads keep their own.
class ScopedReplaceOptions {
 public:
  explicit ScopedReplaceOptions(const ReplaceOptions &options);
  ~ScopedReplaceOptions();
  ScopedReplaceOptions(const ScopedReplaceOptions &) = delete;
  ScopedReplaceOptions &operator=(const ScopedReplaceOptions &) = delete;

 private:
  ReplaceOptions saved_;
};

// For programs, not for a library in a host's process (qv7 calls it first thing): ignores
// SIGXFSZ, so that a write beyond the file-size limit fails with EFBIG and the writer cleans
// up instead of the process dying, and makes SIGINT, SIGTERM and SIGHUP first remove the named
// temporary files of the replacing writers alive at that moment, then end the process as the
// signal would have. A signal the process ignores stays ignored. Unnamed temporary files need
// none of this: they vanish with the process.
void RemoveTemporaryFilesOnSignals();

// A private folder for this process's temporary files: made once with mode 0700 and a unique
// name under $TMPDIR (or /tmp), removed with its contents when the process ends. Raises
// FileOpenError when it cannot be made. The name has no trailing '/'.
const std::string &PrivateTempFolder();

// Makes a new empty file with a unique name "<prefix>XXXXXX<suffix>" in `folder`, mode 0600,
// and returns its path; raises FileOpenError on failure.
std::string MakeUniqueFile(const std::string &folder, const std::string &prefix,
                           const std::string &suffix);

// Little-endian values. ReadValue answers false when fewer bytes than the value's size came
// (the value is then left unchanged); WriteValue answers false when fewer were written.
template <typename T>
bool ReadValue(Stream &stream, T &value) {
  static_assert(std::is_arithmetic_v<T> && (sizeof(T) <= 8));
  static_assert(std::endian::native == std::endian::little, "little-endian hosts only");
  T read;
  if (stream.Read(&read, sizeof(T)) != sizeof(T)) return false;
  value = read;
  return true;
}

template <typename T>
bool WriteValue(Stream &stream, T value) {
  static_assert(std::is_arithmetic_v<T> && (sizeof(T) <= 8));
  static_assert(std::endian::native == std::endian::little, "little-endian hosts only");
  return stream.Write(&value, sizeof(T)) == sizeof(T);
}

// The value, raising StreamReadError when fewer bytes came.
template <typename T>
T ReadValueExact(Stream &stream) {
  T value{};
  if (!ReadValue(stream, value)) throw StreamReadError();
  return value;
}

}  // namespace platform
