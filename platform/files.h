// Files by name: tests, sizes, times, whole and prefix reads, replacing writes and copies,
// appends and deletion, for UTF-8 names (NativeFileName turns the interfaces' UTF-16 names
// into them). Stands in for the platform's FileExists, CopyFile, DeleteFile, GetFileSize,
// FileAge and file handles opened for shared reading. Differs in three ways:
// - every write that replaces a file goes through ReplacingFileStream (platform/streams.h):
//   a temporary file beside the real target, renamed over it when complete, so that a copy or
//   save never leaves a half-written file, keeps a symbolic link and the old file's mode;
// - an append that fails is undone, so a log or a file of characters is never left with half
//   an entry;
// - failures are values (false or an empty optional, with a message in *error when the
//   caller passes one), never a last-error code or an exception;
// - a file that is not a regular file (a pipe such as bash's <(zcat x.gz), a FIFO, a device such
//   as /dev/zero) is read as a stream, from its start and once, and a whole read of one stops
//   with a failure beyond kDefaultExtractLimit bytes, since such a file has no size to check
//   first and may never end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The most bytes that one archive member may inflate to, and that a whole read of a file that
// is not a regular file may give, where the caller names no other cap: 256 MiB.
constexpr uint64_t kDefaultExtractLimit = 256ull * 1024 * 1024;

// A file name given as UTF-16, as the interfaces receive it, in the form the file system takes.
// The units U+DC80 to U+DCFF that stand alone (no high surrogate before them) turn back into
// the single bytes 0x80 to 0xFF that FileNameFromNative escaped; the rest is UTF-8.
std::string NativeFileName(std::u16string_view name);

// A name as the file system holds it (bytes, normally UTF-8) in UTF-16. Linux names need not
// be UTF-8: every byte that is not part of a well-formed UTF-8 sequence becomes the lone unit
// U+DC00 + byte (U+DC80 to U+DCFF), so that NativeFileName gives back the same bytes and such
// a file can still be opened, listed and renamed.
std::u16string FileNameFromNative(std::string_view name);

// True when the name is an existing file that is not a folder.
bool FileExists(const std::string &name);
// True when the name is an existing regular file (a link followed): one with a size that can
// be read at any offset, as no pipe or device can.
bool IsRegularFile(const std::string &name);

// The size of an existing file that is not a folder; empty otherwise.
std::optional<uint64_t> FileSize(const std::string &name);

// The last-write time of a file or folder; empty when it does not exist.
std::optional<std::time_t> FileModificationTime(const std::string &name);

// Reads the whole file. Empty, with a message, when the file cannot be opened or read, or
// when it is a folder.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string &name,
                                                  std::string *error = nullptr);

// A whole file's bytes, read into memory. The bytes stay valid while the object lives; it can be
// moved, not copied. (They are read, not mapped: a mapped file that another process shortens
// while it is read raises SIGBUS at the first page past its new end, which would end a host's
// whole process; a read instead comes short and is reported. Measured on word lists, reading
// costs about 5% less than mapping over a folder of 5,030 texts, and about 5% more for one
// text of 91 MB, which it copies once.)
class WholeFile {
 public:
  WholeFile() = default;
  // Bytes read already, held as they are.
  explicit WholeFile(std::vector<uint8_t> bytes) : read_(std::move(bytes)) {}
  WholeFile(WholeFile &&other) noexcept = default;
  WholeFile &operator=(WholeFile &&other) noexcept = default;
  WholeFile(const WholeFile &) = delete;
  WholeFile &operator=(const WholeFile &) = delete;

  const uint8_t *data() const { return read_.empty() ? buffer_.get() : read_.data(); }
  size_t size() const { return read_.empty() ? buffer_size_ : read_.size(); }
  std::span<const uint8_t> span() const { return {data(), size()}; }

 private:
  friend std::optional<WholeFile> MapWholeFile(const std::string &name, std::string *error);
  std::vector<uint8_t> read_;
  // A regular file is read into a buffer that is not cleared first (a vector would write
  // every byte twice).
  std::unique_ptr<uint8_t[]> buffer_;
  size_t buffer_size_ = 0;
};

// The whole file, as WholeFile holds it. Empty, with a message, as ReadWholeFile, and when a
// regular file was cut shorter than its size while it was read.
std::optional<WholeFile> MapWholeFile(const std::string &name, std::string *error = nullptr);

// Reads at most `max_bytes` from the start of a file (fewer when the file is shorter). Empty,
// with a message, when the file is missing, a folder or unreadable.
std::optional<std::vector<uint8_t>> ReadFilePrefix(const std::string &name, size_t max_bytes,
                                                   std::string *error = nullptr);
// The same for the last `max_bytes` of the file.
std::optional<std::vector<uint8_t>> ReadFileSuffix(const std::string &name, size_t max_bytes,
                                                   std::string *error = nullptr);

// Replaces the file with `bytes` through ReplacingFileStream. False (target unchanged, no
// temporary file left) on any failure, with the stream's message.
bool WriteFileAtomically(const std::string &name, const void *bytes, size_t size,
                         std::string *error = nullptr);
inline bool WriteFileAtomically(const std::string &name, const std::vector<uint8_t> &bytes,
                                std::string *error = nullptr) {
  return WriteFileAtomically(name, bytes.data(), bytes.size(), error);
}

// Copies a file over `target` through ReplacingFileStream. False (target unchanged) when the
// source is missing, a folder or unreadable, the copy would be onto the source itself, or the
// target cannot be written.
bool CopyFileReplacing(const std::string &source, const std::string &target,
                       std::string *error = nullptr);

// The same, but never replaces: false (nothing changed) when `target` exists, also when it
// appears while the copy is made. The copy gets the source's last-write time.
bool CopyFileAsNew(const std::string &source, const std::string &target,
                   std::string *error = nullptr);

// Moves a file (not a folder) to `target`, which must not exist: renamed where both are on one
// file system, else copied as by CopyFileAsNew and the source deleted once the copy is
// complete. False when the target exists, the source is missing or a folder, or any step
// fails; the source is then where it was (and a complete copy is removed again when the source
// cannot be deleted, so that the file is never in both places nor in neither).
bool MoveFileAsNew(const std::string &source, const std::string &target,
                   std::string *error = nullptr);

// Appends `bytes` to a file, creating it when missing (mode 0666 less the umask). When the
// file is new or empty, `prefix_when_empty` is written first (a byte-order mark, say), in the
// same write. On failure the file is cut back to its old length, so it holds all of the new
// bytes or none of them. Follows the test fault plan of platform/write_faults.h.
bool AppendToFile(const std::string &name, const void *bytes, size_t size,
                  std::string_view prefix_when_empty = {}, std::string *error = nullptr);

// Deletes a file (not a folder). False when it did not exist or could not be deleted.
bool DeleteFileNamed(const std::string &name, std::string *error = nullptr);

// The name with its extension (from the last '.' after the last '/') replaced by `ext`, which
// includes its dot; an extension is appended when the name has none.
std::string ChangeFileExtension(const std::string &name, std::string_view ext);

}  // namespace platform
