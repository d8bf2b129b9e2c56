// A read-only memory map of a whole file, for the corpus index's files: a query reads a few
// pages of large postings and token files, so the system pages in only what is touched and
// shares the pages between the processes that read the same index.
//
// Where it differs from WholeFile (platform/files.h), which reads a file into memory instead:
// a mapped file that another process shortens while it is mapped raises SIGBUS at the first
// page past its new end. The index's files are written whole beside their final names and
// renamed into place (ReplacingFileStream), never shortened in place, so a map keeps the file
// it opened; do not map a user's file that may change meanwhile (WholeFile is for those).
//
//   std::string error;
//   std::optional<platform::MappedFile> file = platform::MappedFile::Open(name, &error);
//   if (!file) { ... error says why ... }
//   std::span<const uint8_t> bytes = file->bytes();   // valid while *file lives
//
// Rules: failures are values (an empty optional with a message); only regular files are
// mapped; an empty file gives an empty span (no map is made); the object is movable, not
// copyable, and unmaps on destruction; reading the bytes from several threads is safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace platform {

// A folder held open: files opened in it are those of the folder it was when it was opened,
// wherever it has been renamed since (a reader that opens every file of an index through one
// handle never mixes the files of two folders swapped under one name).
class FolderHandle {
 public:
  // Empty, with a message in *error, when the folder is missing or not a folder.
  static std::optional<FolderHandle> Open(const std::string &folder, std::string *error = nullptr);
  ~FolderHandle();
  FolderHandle(FolderHandle &&other) noexcept;
  FolderHandle &operator=(FolderHandle &&other) noexcept;
  FolderHandle(const FolderHandle &) = delete;
  FolderHandle &operator=(const FolderHandle &) = delete;

  const std::string &path() const { return path_; }
  // Whether its path still names this folder (not one renamed into its place since).
  bool StillAtItsPath() const;

 private:
  friend class MappedFile;
  FolderHandle(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::string path_;
};

class MappedFile {
 public:
  // No file: an empty span.
  MappedFile() = default;
  // Maps the whole file read-only. Empty, with a message in *error, when the file is missing,
  // not a regular file (a folder, a pipe, a device), unreadable or cannot be mapped.
  static std::optional<MappedFile> Open(const std::string &name, std::string *error = nullptr);
  // The same for the file `name` of a folder held open; a name holding '/' is refused.
  static std::optional<MappedFile> OpenIn(const FolderHandle &folder, const std::string &name,
                                          std::string *error = nullptr);

  ~MappedFile();
  MappedFile(MappedFile &&other) noexcept;
  MappedFile &operator=(MappedFile &&other) noexcept;
  MappedFile(const MappedFile &) = delete;
  MappedFile &operator=(const MappedFile &) = delete;

  const uint8_t *data() const { return data_; }
  size_t size() const { return size_; }
  std::span<const uint8_t> bytes() const { return {data_, size_}; }

 private:
  MappedFile(const uint8_t *data, size_t size) : data_(data), size_(size) {}
  // Maps the file open as `fd` (closed here; < 0: the open failed, errno says why).
  static std::optional<MappedFile> Map(int fd, const std::string &name, std::string *error);
  void Unmap();

  const uint8_t *data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace platform
