// A folder of this process's own for files handed to another program (a PDF given to
// pdftotext by name): made fresh, filled with new files, and on destruction emptied of exactly
// the files it wrote and removed. Stands in for the temporary files the original platform made
// with GetTempFileName and deleted by name.
//
// The guard: it never removes anything it did not create. Its files are removed by the names it
// gave them; the folder itself only when it is empty after that, so a file that anyone else put
// there keeps the folder and itself. Nothing is ever removed recursively.
//
// Failures: the constructor raises FileOpenError when no folder can be made; AddFile answers
// false with a message. Not thread-safe: one owner at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ScratchFolder {
 public:
  // A new folder (mode 0700, a unique name "scratch-XXXXXX") in `parent`; in this process's
  // private temporary folder (PrivateTempFolder) when `parent` is empty.
  explicit ScratchFolder(const std::string &parent = {});
  // Removes the files AddFile wrote, then the folder when nothing else is left in it.
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder &) = delete;
  ScratchFolder &operator=(const ScratchFolder &) = delete;

  const std::string &path() const { return path_; }

  // Writes the bytes to a new file `name` of the folder (mode 0600) and returns its path. A
  // name must be a plain file name: not empty, no '/', not "." or "..". Empty (with *error)
  // for such a name, a file of that name already there, or a failed write (whose part-written
  // file is removed).
  std::optional<std::string> AddFile(std::string_view name, std::span<const uint8_t> bytes,
                                     std::string *error = nullptr);

 private:
  std::string path_;
  std::vector<std::string> files_;  // paths of the files AddFile made
};

}  // namespace platform
