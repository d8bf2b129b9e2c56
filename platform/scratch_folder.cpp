/*
 * Makes a fresh private folder, writes new files into it, and on destruction removes only the
 * files it recorded, then the folder if it is empty. AddFile records a path only after the whole
 * file is written and closed, so the destructor unlinks only complete files of its own.
 */
#include "platform/scratch_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/streams.h"

namespace platform {

namespace {

bool PlainName(std::string_view name) {
  // A NUL would cut the name short when the path is passed to the system as a C string.
  return !name.empty() && name != "." && name != ".." && name.find('/') == name.npos &&
         name.find('\0') == name.npos;
}

bool Fail(std::string *error, const std::string &message) {
  if (error) *error = message;
  return false;
}

// Writes all the bytes; false with errno set otherwise.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    // A write interrupted by a signal is tried again, and a short write continues from where it
    // stopped.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string &parent) {
  std::string folder = parent.empty() ? PrivateTempFolder() : parent;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::string pattern = folder + "/scratch-XXXXXX";
  // mkdtemp replaces the Xs in place, so path_ takes the name that was made.
  if (::mkdtemp(pattern.data()) == nullptr)
    throw FileOpenError("Cannot make a scratch folder in " + folder + ": " + std::strerror(errno));
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  for (const std::string &file : files_) ::unlink(file.c_str());
  // Fails, leaving the folder, when anything it did not make is still in it.
  ::rmdir(path_.c_str());
}

std::optional<std::string> ScratchFolder::AddFile(std::string_view name,
                                                  std::span<const uint8_t> bytes,
                                                  std::string *error) {
  if (!PlainName(name)) {
    Fail(error, "\"" + std::string(name) + "\" is not a plain file name");
    return std::nullopt;
  }
  std::string file = path_ + "/" + std::string(name);
  // O_EXCL refuses any existing entry of that name, a symbolic link included, so no file another
  // wrote is overwritten or followed.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    Fail(error, "Cannot make " + file + ": " + std::strerror(errno));
    return std::nullopt;
  }
  const bool written = WriteAll(fd, bytes);
  // errno is saved before close, which may change it; the message gives close's error when the
  // write succeeded and the write's otherwise.
  const int saved = errno;
  if (::close(fd) != 0 || !written) {
    ::unlink(file.c_str());
    Fail(error, "Cannot write " + file + ": " + std::strerror(written ? errno : saved));
    return std::nullopt;
  }
  files_.push_back(file);
  return file;
}

}  // namespace platform
