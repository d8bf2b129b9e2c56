/*
 * Finds the archive part of a name by scanning for ".zip", folding only ASCII letters, and taking
 * the first match that is directly followed by '/' or '\'. The inner name is everything after that
 * delimiter. IsWithinAZipFile also asks the file system, so a real file whose name looks like an
 * archive member is taken as itself.
 */
#include "runtime1/files/zip_utils.h"

#include "platform/files.h"

namespace {

// Only A to Z are folded; every other unit is compared as it is.
constexpr char16_t AsciiLower(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? c + 32 : c;
}

constexpr bool IsDelimiter(char16_t c) {
  return c == u'/' || c == u'\\';
}

// True when `text` at `at` starts with ".zip" in any ASCII case.
bool ZipMarkAt(std::u16string_view text, size_t at) {
  static constexpr std::u16string_view kMark = u".zip";
  if (at + kMark.size() > text.size()) return false;
  for (size_t k = 0; k < kMark.size(); ++k) {
    if (AsciiLower(text[at + k]) != kMark[k]) return false;
  }
  return true;
}

// The index just after the first ".zip" that a delimiter follows, or npos.
size_t EndOfArchivePart(std::u16string_view name) {
  // The bound at + 4 < size leaves room for the delimiter. "a.zip" alone has no archive part,
  // while "a.zip/b" ends it at index 5.
  for (size_t at = 0; at + 4 < name.size(); ++at) {
    if (ZipMarkAt(name, at) && IsDelimiter(name[at + 4])) return at + 4;
  }
  return std::u16string_view::npos;
}

}  // namespace

bool IsZipExtension(std::u16string_view ext) {
  return ext.size() == 4 && ZipMarkAt(ext, 0);
}

bool IsAZipFile(std::u16string_view filename) {
  const size_t dot = filename.find_last_of(u'.');
  if (dot == std::u16string_view::npos) return false;
  const std::u16string_view ext = filename.substr(dot);
  // When the last dot is in a folder name, as in "x.zip/readme", the extension holds a delimiter,
  // so the name is not an archive.
  if (ext.find_first_of(u"/\\") != std::u16string_view::npos) return false;
  return IsZipExtension(ext);
}

bool IsWithinAZipFile(std::u16string_view filename) {
  if (EndOfArchivePart(filename) == std::u16string_view::npos) return false;
  // A file that actually exists under this name is never taken as an archive member.
  return !platform::FileExists(platform::NativeFileName(filename));
}

std::u16string ZipFileFullFileName(std::u16string_view name) {
  const size_t end = EndOfArchivePart(name);
  if (end == std::u16string_view::npos) return {};
  return std::u16string(name.substr(0, end));
}

std::u16string ZipFileWantedFileNameWithin(std::u16string_view name) {
  const size_t end = EndOfArchivePart(name);
  if (end == std::u16string_view::npos) return {};
  // end + 1 skips the delimiter, so a name ending in ".zip/" gives an empty inner name.
  return std::u16string(name.substr(end + 1));
}
