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

namespace platform {

class MappedFile {
 public:
  // No file: an empty span.
  MappedFile() = default;
  // Maps the whole file read-only. Empty, with a message in *error, when the file is missing,
  // not a regular file (a folder, a pipe, a device), unreadable or cannot be mapped.
  static std::optional<MappedFile> Open(const std::string &name, std::string *error = nullptr);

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
  void Unmap();

  const uint8_t *data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace platform
