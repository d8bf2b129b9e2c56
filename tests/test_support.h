// Small helpers shared by the tests: a private scratch folder removed afterwards, whole-file
// reading and writing of bytes, and a stream that fails after a number of bytes.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/streams.h"
#include "platform/zip_archive.h"

namespace test_support {

// A fresh folder under the temporary folder, removed with everything in it on destruction.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv7testXXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;

  const std::string &path() const { return path_; }
  // The name of an item in the folder.
  std::string operator/(const std::string &name) const {
    return (std::filesystem::path(path_) / name).string();
  }

 private:
  std::string path_;
};

// The whole file's bytes; empty when it cannot be read.
inline std::vector<uint8_t> ReadAll(const std::string &name) {
  std::ifstream in(name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Replaces the file with the bytes.
inline void WriteAll(const std::string &name, const std::vector<uint8_t> &bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Writes text to a file, making its folders first.
inline void WriteText(const std::string &name, const std::string &text) {
  std::filesystem::create_directories(std::filesystem::path(name).parent_path());
  WriteAll(name, std::vector<uint8_t>(text.begin(), text.end()));
}

// Makes a zip archive of (member name, content) pairs; false when it cannot be written.
inline bool WriteZip(const std::string &name,
                     const std::vector<std::pair<std::string, std::string>> &members) {
  platform::ZipWriter writer;
  if (!writer.Create(name)) return false;
  for (const auto &[member, text] : members)
    if (!writer.AddFile(member, text)) return false;
  return writer.Commit();
}

// A stream over memory that fails as a full disk or a failing device does: it takes the first
// `write_budget` bytes written and then refuses (a write across the budget is cut short), and
// it gives the first `read_budget` bytes of its content and then nothing, while Size and
// Remaining still count the whole content. Writers are driven with every budget from 0 to the
// size of their output; a commit that fails is the writers' fault plan (platform/write_faults.h).
class FailingStream : public platform::Stream {
 public:
  explicit FailingStream(size_t write_budget, std::vector<uint8_t> content = {},
                         size_t read_budget = SIZE_MAX)
      : memory_(std::move(content)), write_budget_(write_budget), read_budget_(read_budget) {}

  size_t Read(void *buffer, size_t count) override {
    const size_t allowed = std::min(count, read_budget_ - std::min(read_budget_, read_));
    const size_t n = memory_.Read(buffer, allowed);
    read_ += n;
    failed_ = failed_ || allowed < count;
    return n;
  }
  size_t Write(const void *buffer, size_t count) override {
    const size_t allowed = std::min(count, write_budget_ - std::min(write_budget_, written_));
    const size_t n = allowed > 0 ? memory_.Write(buffer, allowed) : 0;
    written_ += n;
    failed_ = failed_ || n < count;
    return n;
  }
  int64_t Position() const override { return memory_.Position(); }
  int64_t Size() const override { return memory_.Size(); }
  bool Seek(int64_t position) override { return memory_.Seek(position); }

  // The content, with what was written.
  const std::vector<uint8_t> &Bytes() const { return memory_.Bytes(); }
  // True once a read or a write was refused or cut short.
  bool Failed() const { return failed_; }

 private:
  platform::MemoryStream memory_;
  size_t write_budget_;
  size_t read_budget_;
  size_t written_ = 0;
  size_t read_ = 0;
  bool failed_ = false;
};

// UTF-16 text for test messages: printable ASCII as it is, every other unit as <XXXX>.
inline std::string ShowUnits(std::u16string_view text) {
  std::string shown;
  for (const char16_t unit : text) {
    if (unit >= 0x20 && unit < 0x7F) {
      shown.push_back(static_cast<char>(unit));
    } else {
      char buffer[16];
      snprintf(buffer, sizeof buffer, "<%04X>", static_cast<unsigned>(unit));
      shown += buffer;
    }
  }
  return shown;
}

// Bytes as lower-case hexadecimal, two digits each: pinned file contents, readably compared.
inline std::string HexOf(const std::vector<uint8_t> &bytes) {
  static const char *digits = "0123456789abcdef";
  std::string hex;
  for (const uint8_t b : bytes) {
    hex.push_back(digits[b >> 4]);
    hex.push_back(digits[b & 15]);
  }
  return hex;
}

}  // namespace test_support
