/*
 * Reads and writes the counted text layouts declared in the header, and takes single files out of
 * zip archives as decoded text. Every reader checks its stored count against the bytes left in the
 * stream through ReadUnits, so a damaged count raises FileReadError instead of reading past the
 * end. The Pchar and unknown-length writers cut the text at its first NUL, and all writers test
 * their limits before writing anything. The zip helpers open the archive with OpenArchive, extract
 * one entry with ExtractText and decode its bytes with DecodeEntryText; OpenedAZipFileToTempDir
 * also splits the text into lines and writes it to a new temporary file.
 */
#include "runtime1/lists/myFileStreamU.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "platform/code_pages.h"
#include "platform/files.h"
#include "platform/utf16_text.h"
#include "platform/zip_archive.h"
#include "runtime1/files/zip_utils.h"

using platform::ReadValueExact;
using platform::WriteValue;

const char16_t nowt[1] = {0};
int32_t temp_pointer_chars_allocated = 0;

namespace {

// The text up to its first NUL.
template <typename Unit>
std::basic_string_view<Unit> UpToNul(std::basic_string_view<Unit> text) {
  const size_t nul = text.find(Unit(0));
  return nul == std::basic_string_view<Unit>::npos ? text : text.substr(0, nul);
}

// Reads `n` units into a new text after checking that the stream still holds them; the
// result stops at its first NUL.
template <typename Unit>
std::basic_string<Unit> ReadUnits(TStream &stream, int64_t n, const char *routine) {
  // The bytes left are divided by the unit size rather than n multiplied, so a huge count cannot
  // overflow; with 7 bytes left and char16_t units, 7 / 2 = 3, so a count of 4 is refused.
  if (n < 0 || n > stream.Remaining() / static_cast<int64_t>(sizeof(Unit))) {
    throw FileReadError(routine);
  }
  // All n units are consumed from the stream even when a stored NUL then shortens the result: a
  // count of 5 over "ab\0cd" yields "ab".
  std::basic_string<Unit> text(static_cast<size_t>(n), Unit(0));
  if (n > 0) stream.ReadExact(text.data(), static_cast<size_t>(n) * sizeof(Unit));
  const size_t nul = text.find(Unit(0));
  if (nul != std::basic_string<Unit>::npos) text.resize(nul);
  return text;
}

}  // namespace

bool TMyFileStream::WriteAShortString(std::string_view s) {
  return WriteShortString(*this, s);
}

std::string ReadShortString(TStream &Stream) {
  std::string s;
  if (!TryReadShortString(Stream, s)) throw platform::StreamReadError();
  return s;
}

bool TryReadShortString(TStream &Stream, std::string &s) {
  s.clear();
  uint8_t n = 0;
  if (!platform::ReadValue(Stream, n)) return false;
  // Reading into a local text keeps `s` empty when the stream ends early; a length byte of 0 reads
  // nothing more.
  std::string text(n, '\0');
  if (n > 0 && Stream.Read(text.data(), n) != n) return false;
  s = std::move(text);
  return true;
}

bool WriteShortString(TStream &Stream, std::string_view s) {
  // The length has to fit the single count byte, and the test comes before any byte is written.
  if (s.size() > 255) return false;
  return WriteValue<uint8_t>(Stream, static_cast<uint8_t>(s.size())) &&
         Stream.WriteAll(s.data(), s.size());
}

std::string ReadAnsiPchar(TStream &Stream) {
  const uint16_t n = ReadValueExact<uint16_t>(Stream);
  return ReadUnits<char>(Stream, n, "ReadAnsiPchar");
}

int32_t WriteAnsiPchar(TStream &Stream, std::string_view p) {
  p = UpToNul(p);
  // The length test comes first, so an over-long text writes nothing; a failed count write also
  // answers -1.
  if (p.size() > 0xFFFF || !WriteValue<uint16_t>(Stream, static_cast<uint16_t>(p.size()))) {
    return -1;
  }
  return static_cast<int32_t>(Stream.Write(p.data(), p.size()));
}

std::u16string ReadWidePchar(TStream &Stream) {
  const int32_t n = ReadValueExact<int32_t>(Stream);
  return ReadUnits<char16_t>(Stream, n, "ReadWidePchar");
}

bool WriteWidePchar(TStream &Stream, std::u16string_view p) {
  p = UpToNul(p);
  if (p.size() > static_cast<size_t>(INT32_MAX)) return false;
  return WriteValue<int32_t>(Stream, static_cast<int32_t>(p.size())) &&
         Stream.WriteAll(p.data(), p.size() * 2);
}

template <typename Unit>
std::basic_string<Unit> ReadUnknownLengthPointerMaxSize(TStream &Stream, int32_t MaxSize) {
  // Only counts above MaxSize are refused here; a negative count passes on to ReadUnits, which
  // refuses it under the same routine name.
  temp_pointer_chars_allocated = ReadValueExact<int32_t>(Stream);
  if (temp_pointer_chars_allocated > MaxSize) throw FileReadError("ReadUnknownLengthPointer");
  return ReadUnits<Unit>(Stream, temp_pointer_chars_allocated, "ReadUnknownLengthPointer");
}

template <typename Unit>
bool WriteKnownLengthPointer(TStream &Stream, std::basic_string_view<Unit> p, int32_t n,
                             int32_t max_size) {
  // Every refusal comes before the count is written; a count of 0 writes only the count.
  if (n < 0 || static_cast<size_t>(n) > p.size() || n > max_size) return false;
  if (!WriteValue<int32_t>(Stream, n)) return false;
  const size_t bytes = static_cast<size_t>(n) * sizeof(Unit);
  return n == 0 || Stream.Write(p.data(), bytes) == bytes;
}

template <typename Unit>
bool WriteUnknownLengthPointer(TStream &Stream, std::basic_string_view<Unit> p, int32_t max_size) {
  p = UpToNul(p);
  if (p.size() > static_cast<size_t>(INT32_MAX)) return false;
  return WriteKnownLengthPointer<Unit>(Stream, p, static_cast<int32_t>(p.size()), max_size);
}

template <typename Unit>
bool WriteUnknownLengthPointer(TStream &Stream, const Unit *p, int32_t max_size) {
  return WriteUnknownLengthPointer<Unit>(Stream, platform::ViewOf(p), max_size);
}

// The definitions live only in this file, so these instantiations are what the header's char and
// char16_t declarations link against.
template std::string ReadUnknownLengthPointerMaxSize<char>(TStream &, int32_t);
template std::u16string ReadUnknownLengthPointerMaxSize<char16_t>(TStream &, int32_t);
template bool WriteKnownLengthPointer<char>(TStream &, std::string_view, int32_t, int32_t);
template bool WriteKnownLengthPointer<char16_t>(TStream &, std::u16string_view, int32_t, int32_t);
template bool WriteUnknownLengthPointer<char>(TStream &, std::string_view, int32_t);
template bool WriteUnknownLengthPointer<char16_t>(TStream &, std::u16string_view, int32_t);
template bool WriteUnknownLengthPointer<char>(TStream &, const char *, int32_t);
template bool WriteUnknownLengthPointer<char16_t>(TStream &, const char16_t *, int32_t);

// ---------------------------------------------------------------------------------------------
// Zip entries

namespace {

// Checks the lead byte ranges and that each continuation byte has the form 10xxxxxx; leads 0xC0,
// 0xC1 and above 0xF4 are refused. E2 82 AC passes: E2 wants 2 more, both of the form 10xxxxxx.
bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    size_t extra = 0;
    if (c < 0x80)
      extra = 0;
    else if (c >= 0xC2 && c <= 0xDF)
      extra = 1;
    else if (c >= 0xE0 && c <= 0xEF)
      extra = 2;
    else if (c >= 0xF0 && c <= 0xF4)
      extra = 3;
    else
      return false;
    // A sequence that would run past the end fails: a lead wanting 2 more bytes at i = size - 2
    // needs a byte at index size.
    if (i + extra >= bytes.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

std::u16string Utf16FromBytes(std::string_view bytes, bool big_endian) {
  // An odd byte count leaves out its last byte. Bytes 41 00 give u'A' read little-endian; 00 41
  // give the same read big-endian.
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t k = 0; k < text.size(); ++k) {
    const auto a = static_cast<unsigned char>(bytes[2 * k]);
    const auto b = static_cast<unsigned char>(bytes[2 * k + 1]);
    text[k] = static_cast<char16_t>(big_endian ? (a << 8 | b) : (b << 8 | a));
  }
  return text;
}

// An entry's bytes as text: a byte-order mark decides, then valid UTF-8, else the ANSI code
// page.
std::u16string DecodeEntryText(std::string_view bytes) {
  // The marks are tested first and stripped, so the result never begins with one; unmarked text
  // that passes IsValidUtf8, plain ASCII included, is read as UTF-8.
  if (bytes.starts_with("\xEF\xBB\xBF")) return platform::Utf8ToUtf16(bytes.substr(3));
  if (bytes.starts_with("\xFF\xFE")) return Utf16FromBytes(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return Utf16FromBytes(bytes.substr(2), true);
  if (IsValidUtf8(bytes)) return platform::Utf8ToUtf16(bytes);
  return platform::ToUtf16(bytes, platform::ResolveCodePage(0));
}

platform::ZipArchive OpenArchive(std::u16string_view archive) {
  platform::ZipArchive zip;
  std::string error;
  if (!zip.Open(platform::NativeFileName(archive), &error)) throw platform::Error(error);
  return zip;
}

std::u16string ExtractText(const platform::ZipArchive &zip, uint64_t index) {
  std::string error;
  const std::optional<std::string> bytes =
      zip.ExtractToString(index, platform::kDefaultExtractLimit, &error);
  if (!bytes) throw platform::Error(error);
  return DecodeEntryText(*bytes);
}

// The text of entry n (from 1), or nothing when n is outside the archive.
std::optional<std::u16string> EntryText(std::u16string_view archive, int32_t n) {
  const platform::ZipArchive zip = OpenArchive(archive);
  // Entry n = 1 is archive index 0; the archive is opened before the range test, so a missing
  // archive raises even for n = 0.
  if (n < 1 || n > zip.EntryCount()) return std::nullopt;
  return ExtractText(zip, static_cast<uint64_t>(n - 1));
}

// Splits at CR LF, CR or LF; a break at the very end makes no empty last line.
std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  size_t start = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] != u'\r' && text[k] != u'\n') continue;
    // Each CR or LF ends a line, and a CR directly followed by LF counts as one break: "a\r\nb\n"
    // gives "a" and "b", while "a\n\nb" gives "a", "" and "b".
    lines.push_back(text.substr(start, k - start));
    if (text[k] == u'\r' && k + 1 < text.size() && text[k + 1] == u'\n') ++k;
    start = k + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

std::u16string ContentsOfFileWithinZipFile(std::u16string_view combined) {
  const std::u16string archive = ZipFileFullFileName(combined);
  std::u16string inner = ZipFileWantedFileNameWithin(combined);
  if (archive.empty() || inner.empty()) return {};
  // Zip entry names use "/" as separator, so backslashes in the inner name are turned round before
  // the lookup.
  for (char16_t &c : inner) {
    if (c == u'\\') c = u'/';
  }
  const platform::ZipArchive zip = OpenArchive(archive);
  const std::string wanted = platform::Utf16ToUtf8(inner);
  std::optional<uint64_t> index = zip.FindEntry(wanted);
  // When the exact name is not found, FindEntry is asked again with its second argument set; the
  // result is empty only when both fail.
  if (!index) index = zip.FindEntry(wanted, true);
  if (!index) return {};
  return ExtractText(zip, *index);
}

std::u16string ContentsOfFileWithinZipFile(std::u16string_view archive, int32_t n) {
  return EntryText(archive, n).value_or(std::u16string());
}

std::u16string OpenedAZipFileToTempDir(std::u16string_view archive, int32_t n) {
  const std::optional<std::u16string> text = EntryText(archive, n);
  if (!text) return {};
  // The text starts with the U+FEFF mark and every line, the last one included, ends in CR LF, so
  // "a\nb" becomes the mark followed by "a\r\nb\r\n".
  std::u16string lines = u"\uFEFF";
  for (std::u16string_view line : SplitLines(*text)) {
    lines += line;
    lines += u"\r\n";
  }
  const std::string path =
      platform::MakeUniqueFile(platform::PrivateTempFolder(), "tempzip", ".txt");
  // The byte count is twice the units, as each char16_t takes two bytes; on failure the path is
  // removed, so no partial file is left behind.
  if (!platform::WriteFileAtomically(path, lines.data(), lines.size() * 2)) {
    std::remove(path.c_str());
    return {};
  }
  return platform::Utf8ToUtf16(path);
}
