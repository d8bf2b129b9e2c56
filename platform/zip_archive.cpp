/*
 * Reads zip archives through libzip with guards against decompression bombs, and builds new
 * archives in memory that are then written to their file in one atomic step. ZipArchive opens a
 * file or a byte buffer, lists and finds entries, and extracts one entry at a time, either whole
 * through libdeflate or as a libzip stream, into a vector, a string, a stream or a caller's sink.
 * Before an extraction, a table built once from its own parse of the central directory refuses
 * entries whose bytes overlap. A running total of inflated bytes is held under a cap scaled to the
 * archive's size. ZipWriter is started with Create, filled with AddFile, AddFolder and SetComment,
 * then finished with Commit or dropped with Discard.
 */
#include "platform/zip_archive.h"

#include <fcntl.h>
#include <libdeflate.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "platform/streams.h"

namespace platform {

namespace {

// Turns a libzip open error code into its message text; the zip_error_t is finished before
// returning, so nothing it holds outlives the call.
std::string OpenErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// How messages name an entry.
std::string EntryName(uint64_t index) {
  return "zip entry " + std::to_string(index);
}

// Only ASCII letters are folded, so the bytes of multibyte UTF-8 names compare exactly and the
// result does not depend on the locale.
char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Lengths are compared first, so names of different lengths never match; "A.TXT" and "a.txt" match
// only when ignore_case is true.
bool SameName(std::string_view a, std::string_view b, bool ignore_case) {
  if (a.size() != b.size()) return false;
  if (!ignore_case) return a == b;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// The bytes of an archive, in memory or in its file, read at any offset.
class ArchiveBytes {
 public:
  // Keeps a pointer to the caller's vector, which must outlive this object and must not be resized
  // while it is read.
  explicit ArchiveBytes(const std::vector<uint8_t> &memory)
      : memory_(&memory), size_(memory.size()) {}
  // When open or fstat fails, or the path is not a regular file, size_ stays 0, so every Read of a
  // nonzero count fails and the archive looks empty to the parsers below.
  explicit ArchiveBytes(const std::string &file_name)
      : fd_(::open(file_name.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat st {};
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode))
      size_ = static_cast<uint64_t>(st.st_size);
  }
  ~ArchiveBytes() {
    if (fd_ >= 0) ::close(fd_);
  }
  ArchiveBytes(const ArchiveBytes &) = delete;
  ArchiveBytes &operator=(const ArchiveBytes &) = delete;

  uint64_t Size() const { return size_; }
  // Copies `count` bytes from `offset`; false when they are not all there.
  bool Read(uint64_t offset, void *out, size_t count) const {
    // The bound is written as count > size_ - offset so that offset + count cannot overflow; with
    // size 100, offset 90 and count 20 it fails because 20 > 10.
    if (offset > size_ || count > size_ - offset) return false;
    if (memory_ != nullptr) {
      if (count > 0) std::memcpy(out, memory_->data() + offset, count);
      return true;
    }
    // pread may return fewer bytes than asked, so the loop reads again from the advanced offset; a
    // return of 0 (for example a file that shrank) or an error other than EINTR ends it with
    // false.
    size_t got = 0;
    while (got < count) {
      const ssize_t n = ::pread(fd_, static_cast<uint8_t *>(out) + got, count - got,
                                static_cast<off_t>(offset + got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      got += static_cast<size_t>(n);
    }
    return true;
  }

 private:
  const std::vector<uint8_t> *memory_ = nullptr;
  int fd_ = -1;
  uint64_t size_ = 0;
};

// Zip fields are little-endian, so values are put together byte by byte, whatever the host's byte
// order or alignment; bytes 01 02 give 0x0201.
uint16_t Le16(const uint8_t *p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t Le32(const uint8_t *p) {
  return static_cast<uint32_t>(Le16(p)) | static_cast<uint32_t>(Le16(p + 2)) << 16;
}
uint64_t Le64(const uint8_t *p) {
  return static_cast<uint64_t>(Le32(p)) | static_cast<uint64_t>(Le32(p + 4)) << 32;
}

// The signatures of the end-of-central-directory record, its zip64 locator, the zip64 end record,
// a central directory record and a local file header, as the zip format defines them.
constexpr uint32_t kEndRecord = 0x06054b50, kZip64Locator = 0x07064b50,
                   kZip64EndRecord = 0x06064b50, kDirectoryRecord = 0x02014b50,
                   kLocalHeader = 0x04034b50;
// The sizes of the fixed parts of those records, which come before their variable-length name,
// extra and comment fields.
constexpr size_t kEndRecordSize = 22, kDirectoryRecordSize = 46, kLocalHeaderSize = 30;

// Where the central directory starts, how many bytes it takes and how many records it claims to
// hold.
struct CentralDirectory {
  uint64_t offset = 0, size = 0, entries = 0;
};

// The central directory that an end record at `at` describes, through its zip64 record when it
// says so; empty when the records do not hold together.
std::optional<CentralDirectory> DirectoryOfEndRecord(const ArchiveBytes &archive, uint64_t at) {
  uint8_t end[kEndRecordSize];
  if (!archive.Read(at, end, sizeof end) || Le32(end) != kEndRecord) return std::nullopt;
  // In the end record, bytes 10 to 11 give the total entry count, 12 to 15 the directory's size
  // and 16 to 19 its offset.
  const CentralDirectory plain{Le32(end + 16), Le32(end + 12), Le16(end + 10)};
  // All ones in any of these fields means the real values are in the zip64 end record, so only
  // then are the zip64 records read.
  if (plain.offset != 0xFFFFFFFF && plain.size != 0xFFFFFFFF && plain.entries != 0xFFFF)
    return plain;
  // The 20-byte zip64 locator must sit directly before the end record; its bytes 8 to 15 give the
  // absolute offset of the zip64 end record.
  uint8_t locator[20];
  if (at < sizeof locator || !archive.Read(at - sizeof locator, locator, sizeof locator) ||
      Le32(locator) != kZip64Locator)
    return std::nullopt;
  uint8_t record[56];
  if (!archive.Read(Le64(locator + 8), record, sizeof record) || Le32(record) != kZip64EndRecord)
    return std::nullopt;
  // In the 56-byte zip64 end record, the entry count is at 32, the directory size at 40 and its
  // offset at 48, each 64 bits wide.
  return CentralDirectory{Le64(record + 48), Le64(record + 40), Le64(record + 32)};
}

// Where an entry's local header stands and how many compressed bytes follow it.
struct EntryPlace {
  uint64_t local_header = 0;
  uint64_t compressed = 0;
};

// The places of the central directory's records, in order; empty when it does not hold
// together. Sizes and offsets that do not fit 32 bits come from the zip64 extra field.
std::optional<std::vector<EntryPlace>> EntryPlaces(const ArchiveBytes &archive,
                                                   const CentralDirectory &cd) {
  // Refuses a directory that runs past the archive, or that claims more records than its size
  // holds at 46 bytes each (460 bytes allow at most 10); this also bounds the buffer and the
  // reserve below by the archive's size.
  if (cd.offset > archive.Size() || cd.size > archive.Size() - cd.offset ||
      cd.entries > cd.size / kDirectoryRecordSize)
    return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(cd.size));
  if (!archive.Read(cd.offset, bytes.data(), bytes.size())) return std::nullopt;
  std::vector<EntryPlace> places;
  places.reserve(static_cast<size_t>(cd.entries));
  size_t at = 0;
  for (uint64_t i = 0; i < cd.entries; ++i) {
    // Each record must fit its fixed part into the bytes left and start with the directory record
    // signature; otherwise the whole directory is refused rather than partly used.
    if (bytes.size() - at < kDirectoryRecordSize || Le32(&bytes[at]) != kDirectoryRecord)
      return std::nullopt;
    const uint8_t *record = &bytes[at];
    // In the fixed part, the compressed size is at 20, the uncompressed size at 24 and the local
    // header offset at 42.
    uint64_t uncompressed = Le32(record + 24), compressed = Le32(record + 20),
             local = Le32(record + 42);
    const size_t name = Le16(record + 28), extra = Le16(record + 30), comment = Le16(record + 32);
    // The name, extra field and comment must also fit before the directory's end; the subtraction
    // cannot wrap, because the fixed part was checked just above.
    if (bytes.size() - at - kDirectoryRecordSize < name + extra + comment) return std::nullopt;
    const uint8_t *field = record + kDirectoryRecordSize + name;
    // Walks extra-field blocks, each a 2-byte id and a 2-byte length; a block that claims more
    // bytes than remain ends the walk, and the 32-bit values are kept.
    for (size_t left = extra; left >= 4;) {
      const size_t length = Le16(field + 2);
      if (length > left - 4) break;
      // Id 0x0001 is the zip64 extended information block; only the first such block is used.
      if (Le16(field) == 0x0001) {
        const uint8_t *value = field + 4;
        size_t values = length;
        // The zip64 block holds 8-byte values only for fields whose 32-bit value is all ones, in
        // the order uncompressed size, compressed size, local header offset; if only the offset is
        // all ones, the first 8 bytes are the offset. A value missing from a short block leaves
        // the 32-bit one.
        for (uint64_t *wide : {&uncompressed, &compressed, &local}) {
          if (*wide != 0xFFFFFFFF || values < 8) continue;
          *wide = Le64(value);
          value += 8;
          values -= 8;
        }
        break;
      }
      field += 4 + length;
      left -= 4 + length;
    }
    places.push_back({local, compressed});
    // Moves past the fixed part and all three variable fields to the next record.
    at += kDirectoryRecordSize + name + extra + comment;
  }
  return places;
}

// The places of the entries as the central directory holds them, when an end record near the
// end of the archive gives `entries` records that hold together; empty otherwise.
std::optional<std::vector<EntryPlace>> FindEntryPlaces(const ArchiveBytes &archive,
                                                       uint64_t entries) {
  const uint64_t size = archive.Size();
  if (size < kEndRecordSize) return std::nullopt;
  // The end record is 22 bytes plus a comment of at most 65535 bytes, so it must start within the
  // last 22 + 65535 bytes; only that tail is read.
  const uint64_t tail_start = size - std::min<uint64_t>(size, kEndRecordSize + 0xFFFF);
  std::vector<uint8_t> tail(static_cast<size_t>(size - tail_start));
  if (!archive.Read(tail_start, tail.data(), tail.size())) return std::nullopt;
  int tries = 0;  // end records planted in a comment cost a try each; a few are enough
  // Scans backwards from the last offset where an end record can start, so the one nearest the end
  // is tried first; `at-- > 0` tests before decrementing, so offset 0 is reached without wrapping.
  for (size_t at = tail.size() - kEndRecordSize + 1; at-- > 0 && tries < 4;) {
    if (Le32(&tail[at]) != kEndRecord) continue;
    const auto cd = DirectoryOfEndRecord(archive, tail_start + at);
    // A candidate whose directory does not resolve, or whose count differs from libzip's, does not
    // use a try; only a matching count that then fails to parse uses one of the four.
    if (!cd || cd->entries != entries) continue;
    ++tries;
    if (auto places = EntryPlaces(archive, *cd)) return places;
  }
  return std::nullopt;
}

// For each entry, whether its bytes (its local header to the end of its compressed data)
// overlap those of another entry. The span of each reaches from its header to the end of its
// data as its own header places it.
std::vector<bool> OverlappingEntries(const ArchiveBytes &archive,
                                     const std::vector<EntryPlace> &places) {
  struct Span {
    uint64_t start, end;
    size_t entry;
  };
  std::vector<Span> spans;
  spans.reserve(places.size());
  for (size_t i = 0; i < places.size(); ++i) {
    // Without a readable local header, the data is taken to start right after its fixed 30 bytes;
    // with one, the header's own name and extra lengths at 26 and 28 are added, since they can
    // differ from the central directory's.
    uint64_t data = places[i].local_header + kLocalHeaderSize;
    uint8_t header[kLocalHeaderSize];
    if (archive.Read(places[i].local_header, header, sizeof header) && Le32(header) == kLocalHeader)
      data += Le16(header + 26) + Le16(header + 28);
    // Saturates at UINT64_MAX instead of wrapping, so a huge declared size gives a span that
    // reaches far rather than one that ends before it starts.
    const uint64_t end =
        places[i].compressed > UINT64_MAX - data ? UINT64_MAX : data + places[i].compressed;
    spans.push_back({places[i].local_header, end, i});
  }
  std::sort(spans.begin(), spans.end(),
            [](const Span &a, const Span &b) { return a.start < b.start; });
  // In order of start, a span that begins before the furthest end so far overlaps the span
  // that reaches there; every span that overlaps another is found so.
  std::vector<bool> overlapping(places.size(), false);
  const Span *furthest = nullptr;
  for (const Span &span : spans) {
    // Spans [0,100), [50,80), [90,200), [300,310) in order: [50,80) starts before 100, so it and
    // [0,100) are marked; [90,200) also starts before 100 and is marked, and becomes the furthest;
    // [300,310) starts after 200 and is not marked.
    if (furthest != nullptr && span.start < furthest->end) {
      overlapping[span.entry] = true;
      overlapping[furthest->entry] = true;
    }
    // furthest points into spans, which is not resized during the loop, so the pointer stays
    // valid.
    if (furthest == nullptr || span.end > furthest->end) furthest = &span;
  }
  return overlapping;
}

}  // namespace

// The total of inflated bytes allowed for an archive: its size times deflate's greatest expansion
// ratio, never below kDefaultExtractLimit, and UINT64_MAX when the product would overflow. A
// 1,000-byte archive gets 1,032,000 bytes unless the default limit is larger.
uint64_t ArchiveInflationCap(uint64_t archive_bytes) {
  constexpr uint64_t kDeflateGreatestRatio = 1032;
  return archive_bytes > UINT64_MAX / kDeflateGreatestRatio
             ? UINT64_MAX
             : std::max(kDefaultExtractLimit, archive_bytes * kDeflateGreatestRatio);
}

// ---------------------------------------------------------------------------------------------
// ZipArchive

ZipArchive::ZipArchive() = default;

ZipArchive::~ZipArchive() {
  Close();
}

// memory_ moves as a unique_ptr, so the vector that libzip's buffer source reads keeps its
// address. other's handle is nulled so that its destructor's Close does not discard the archive
// now owned here.
ZipArchive::ZipArchive(ZipArchive &&other) noexcept
    : archive_(other.archive_),
      file_name_(std::move(other.file_name_)),
      memory_(std::move(other.memory_)),
      archive_bytes_(other.archive_bytes_),
      last_error_(std::move(other.last_error_)),
      overlapping_(std::move(other.overlapping_)),
      counted_(std::move(other.counted_)),
      inflated_(other.inflated_),
      inflation_cap_(other.inflation_cap_) {
  other.archive_ = nullptr;
}

// A self-move is skipped, since Close would otherwise discard the handle and the buffer before
// they are taken.
ZipArchive &ZipArchive::operator=(ZipArchive &&other) noexcept {
  if (this != &other) {
    Close();
    archive_ = other.archive_;
    other.archive_ = nullptr;
    file_name_ = std::move(other.file_name_);
    memory_ = std::move(other.memory_);
    archive_bytes_ = other.archive_bytes_;
    last_error_ = std::move(other.last_error_);
    overlapping_ = std::move(other.overlapping_);
    counted_ = std::move(other.counted_);
    inflated_ = other.inflated_;
    inflation_cap_ = other.inflation_cap_;
  }
  return *this;
}

// Const so that the const query methods can still record last_error_; it always returns false, so
// callers can write `return Fail(...)`.
bool ZipArchive::Fail(std::string message, std::string *error) const {
  last_error_ = std::move(message);
  if (error != nullptr) *error = last_error_;
  return false;
}

// Takes the libzip handle before checking it, so the Close on failure also discards it.
bool ZipArchive::FinishOpen(struct zip *archive, std::string *error) {
  archive_ = archive;
  // An archive whose entry count cannot be read is of no use; refuse it now.
  if (zip_get_num_entries(archive_, 0) < 0) {
    Close();
    return Fail("zip archive unreadable", error);
  }
  last_error_.clear();
  return true;
}

// Any previous archive is closed first; a failed Open leaves this object closed, with file_name_
// set to the new name and last_error_ saying why.
bool ZipArchive::Open(const std::string &file_name, std::string *error) {
  Close();
  file_name_ = file_name;
  struct stat st {};
  // stat runs before zip_open to give a message with the system's error text, and to supply the
  // size that becomes archive_bytes_.
  if (file_name.empty() || ::stat(file_name.c_str(), &st) != 0) {
    return Fail(file_name + ": " + (file_name.empty() ? "no file name" : std::strerror(errno)),
                error);
  }
  if (S_ISDIR(st.st_mode)) return Fail(file_name + ": is a folder", error);
  // libzip treats an empty file as a new empty archive; an empty file is no zip archive.
  if (S_ISREG(st.st_mode) && st.st_size == 0) {
    return Fail(file_name + ": " + OpenErrorText(ZIP_ER_NOZIP), error);
  }
  int code = 0;
  struct zip *archive = zip_open(file_name.c_str(), ZIP_RDONLY, &code);
  if (archive == nullptr) return Fail(file_name + ": " + OpenErrorText(code), error);
  // The size from stat is what ArchiveInflationCap scales for this archive.
  archive_bytes_ = static_cast<uint64_t>(st.st_size);
  return FinishOpen(archive, error);
}

// bytes is moved into a heap vector that libzip reads in place, so it stays alive and at the same
// address while the archive is open; Close releases it after discarding the archive.
bool ZipArchive::OpenFromBytes(std::vector<uint8_t> bytes, std::string *error) {
  Close();
  file_name_.clear();
  if (bytes.empty()) return Fail(OpenErrorText(ZIP_ER_NOZIP), error);
  memory_ = std::make_unique<std::vector<uint8_t>>(std::move(bytes));
  archive_bytes_ = memory_->size();
  zip_error_t zerror;
  zip_error_init(&zerror);
  // The final 0 tells libzip not to free the buffer, since memory_ owns it.
  zip_source_t *source = zip_source_buffer_create(memory_->data(), memory_->size(), 0, &zerror);
  if (source == nullptr) {
    std::string text = zip_error_strerror(&zerror);
    zip_error_fini(&zerror);
    memory_.reset();
    return Fail(text, error);
  }
  struct zip *archive = zip_open_from_source(source, ZIP_RDONLY, &zerror);
  if (archive == nullptr) {
    std::string text = zip_error_strerror(&zerror);
    zip_error_fini(&zerror);
    // zip_open_from_source does not take the source when it fails, so the source is freed here
    // before the buffer it points into.
    zip_source_free(source);
    memory_.reset();
    return Fail(text, error);
  }
  zip_error_fini(&zerror);
  return FinishOpen(archive, error);
}

// Leaves the object ready for another Open, keeping file_name_ and last_error_. The handle is
// discarded before memory_ is released, since libzip reads from it, and the overlap table and
// inflation tally, which belong to one archive, are cleared.
void ZipArchive::Close() {
  if (archive_ != nullptr) {
    zip_discard(archive_);  // read-only: nothing to write back
    archive_ = nullptr;
  }
  memory_.reset();
  archive_bytes_ = 0;
  overlapping_.reset();
  counted_.clear();
  inflated_ = 0;
  // UINT64_MAX leaves ArchiveInflationCap of the next archive as the only bound in InflationCap.
  inflation_cap_ = UINT64_MAX;
}

int64_t ZipArchive::EntryCount() const {
  if (archive_ == nullptr) return -1;
  return zip_get_num_entries(archive_, 0);
}

// Fills only the fields that libzip marks valid and leaves the others at ZipEntryInfo's defaults;
// failures go to last_error_ only, as there is no error out-parameter.
std::optional<ZipEntryInfo> ZipArchive::Entry(uint64_t index) const {
  if (archive_ == nullptr) {
    Fail("no zip archive open", nullptr);
    return std::nullopt;
  }
  const int64_t count = zip_get_num_entries(archive_, 0);
  if (count < 0 || index >= static_cast<uint64_t>(count)) {
    Fail(EntryName(index) + " out of range", nullptr);
    return std::nullopt;
  }
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive_, index, ZIP_FL_ENC_GUESS, &st) != 0) {
    Fail(zip_strerror(archive_), nullptr);
    return std::nullopt;
  }
  ZipEntryInfo info;
  info.index = index;
  // name is libzip's conversion of the stored name from the encoding it guesses, raw_name the
  // bytes as stored; they differ for names not in UTF-8.
  if ((st.valid & ZIP_STAT_NAME) != 0 && st.name != nullptr) info.name = st.name;
  if (const char *raw = zip_get_name(archive_, index, ZIP_FL_ENC_RAW); raw != nullptr) {
    info.raw_name = raw;
  }
  if ((st.valid & ZIP_STAT_SIZE) != 0) info.size = st.size;
  if ((st.valid & ZIP_STAT_COMP_SIZE) != 0) info.compressed_size = st.comp_size;
  if ((st.valid & ZIP_STAT_MTIME) != 0) info.modified = st.mtime;
  if ((st.valid & ZIP_STAT_CRC) != 0) info.crc = st.crc;
  if ((st.valid & ZIP_STAT_COMP_METHOD) != 0) info.compression_method = st.comp_method;
  if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0) {
    info.encrypted = st.encryption_method != ZIP_EM_NONE;
  }
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive_, index, 0, &opsys, &attributes) == 0) {
    info.made_by_system = opsys;
    info.external_attributes = attributes;
  }
  if (!info.name.empty()) {
    const char last = info.name.back();
    // A folder is a name ending in a forward or back slash with an uncompressed size of 0; "docs/"
    // of size 0 is a folder, while "docs/" holding 5 bytes is not.
    info.is_folder = (last == '/' || last == '\\') && info.size == 0;
  }
  return info;
}

// Entries that libzip cannot stat are left out, so the result can be shorter than EntryCount and
// positions need not match indexes; use each info's index.
std::vector<ZipEntryInfo> ZipArchive::Entries() const {
  std::vector<ZipEntryInfo> result;
  const int64_t count = EntryCount();
  if (count <= 0) return result;
  result.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) {
    if (auto info = Entry(static_cast<uint64_t>(i))) result.push_back(std::move(*info));
  }
  return result;
}

// Returns the lowest index whose name matches, so a duplicate name resolves to its first entry;
// with no archive open, EntryCount is -1 and nothing is found.
std::optional<uint64_t> ZipArchive::FindEntry(std::string_view name, bool ignore_case) const {
  const int64_t count = EntryCount();
  for (int64_t i = 0; i < count; ++i) {
    const char *stored = zip_get_name(archive_, static_cast<uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (stored != nullptr && SameName(stored, name, ignore_case)) {
      return static_cast<uint64_t>(i);
    }
  }
  return std::nullopt;
}

namespace {

// Whether an entry is inflated in one piece by libdeflate, which inflates about twice as fast
// as zlib behind libzip: deflated, not encrypted, with every size and the CRC declared, and
// with compressed data no larger than deflate's stored blocks make of the declared size (so
// that a lying header cannot make us read much). Others are read through libzip's stream.
bool InflatesWhole(const zip_stat_t &st) {
  // All five fields must be valid, since the output buffer is sized from the declared size and the
  // result is checked against the CRC.
  constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC |
                                   ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
  // st.size > 0 keeps empty entries on the stream path. The bound allows about one byte in 1024
  // plus 1024 bytes of block overhead; a declared 1,048,576 bytes allows at most 1,050,624
  // compressed bytes.
  return (st.valid & kNeeded) == kNeeded && st.comp_method == ZIP_CM_DEFLATE &&
         st.encryption_method == ZIP_EM_NONE && st.size > 0 &&
         st.comp_size <= st.size + st.size / 1024 + 1024;
}

struct DecompressorDeleter {
  void operator()(libdeflate_decompressor *d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

// Returns an empty string when the entry may be extracted, and the reason otherwise. The first
// call builds overlapping_ and counted_, sized by the entry count, and later calls reuse them
// until Close.
std::string ZipArchive::Refusal(uint64_t index, uint64_t declared_size) const {
  if (!overlapping_) {
    const uint64_t count = static_cast<uint64_t>(std::max<int64_t>(EntryCount(), 0));
    const std::unique_ptr<ArchiveBytes> bytes = memory_ != nullptr
                                                    ? std::make_unique<ArchiveBytes>(*memory_)
                                                    : std::make_unique<ArchiveBytes>(file_name_);
    // A fresh ArchiveBytes opens the file again by name, or wraps the buffer, for this one-time
    // parse, and is released when this block ends.
    std::optional<std::vector<EntryPlace>> places = FindEntryPlaces(*bytes, count);
    // The places must be libzip's own: each entry's compressed size the same.
    for (uint64_t i = 0; places && i < count; ++i) {
      zip_stat_t st;
      zip_stat_init(&st);
      if (zip_stat_index(archive_, i, 0, &st) != 0 || (st.valid & ZIP_STAT_COMP_SIZE) == 0 ||
          st.comp_size != (*places)[i].compressed)
        places.reset();
    }
    // Where the directory cannot be read here, the inflation cap alone still holds.
    overlapping_ = places ? OverlappingEntries(*bytes, *places)
                          : std::vector<bool>(static_cast<size_t>(count), false);
    // counted_ gets one flag per entry, so CountInflated ignores indexes outside the archive.
    counted_.assign(static_cast<size_t>(count), false);
  }
  // The overlap refusal comes first and applies whatever the size; the cap check uses
  // declared_size, which the caller has already clamped to its own limit.
  if (index < overlapping_->size() && (*overlapping_)[index])
    return EntryName(index) + " shares its bytes with another entry (refused as a zip bomb)";
  if (declared_size > InflationLeft(index)) return BeyondInflationCap(index);
  return {};
}

std::string ZipArchive::BeyondInflationCap(uint64_t index) const {
  return EntryName(index) + " would take the archive beyond " + std::to_string(InflationCap()) +
         " inflated bytes altogether";
}

// The lower of any cap set on this object and the cap derived from the archive's byte size.
uint64_t ZipArchive::InflationCap() const {
  return std::min(inflation_cap_, ArchiveInflationCap(archive_bytes_));
}

uint64_t ZipArchive::InflationLeft(uint64_t index) const {
  const uint64_t cap = InflationCap();
  // An entry already counted gets the whole cap, since extracting it again does not add to the
  // tally; others get what remains, and 0 once the tally reaches the cap. With a cap of 1000 and a
  // tally of 700, 300 remain.
  if (index < counted_.size() && counted_[index]) return cap;
  return cap > inflated_ ? cap - inflated_ : 0;
}

// Each entry is counted once, by the first extraction that reaches here, even one that failed; the
// sum saturates at UINT64_MAX.
void ZipArchive::CountInflated(uint64_t index, uint64_t bytes) const {
  if (index >= counted_.size() || counted_[index]) return;
  counted_[index] = true;
  inflated_ = bytes > UINT64_MAX - inflated_ ? UINT64_MAX : inflated_ + bytes;
}

// The checks shared by all extraction: an open archive, an index in range, a readable stat, a size
// within max_bytes unless a prefix is wanted, and no refusal. On success, st holds libzip's stat
// for the caller.
bool ZipArchive::StatForExtraction(uint64_t index, uint64_t max_bytes, bool prefix, zip_stat_t &st,
                                   std::string *error) const {
  if (archive_ == nullptr) return Fail("no zip archive open", error);
  const int64_t count = zip_get_num_entries(archive_, 0);
  if (count < 0 || index >= static_cast<uint64_t>(count))
    return Fail(EntryName(index) + " out of range", error);
  zip_stat_init(&st);
  if (zip_stat_index(archive_, index, 0, &st) != 0) return Fail(zip_strerror(archive_), error);
  // An undeclared size counts as 0 here; the stream path then enforces max_bytes and the cap as
  // the bytes arrive.
  const uint64_t declared = (st.valid & ZIP_STAT_SIZE) != 0 ? st.size : 0;
  if (declared > max_bytes && !prefix) {
    return Fail(
        EntryName(index) + " larger than the limit of " + std::to_string(max_bytes) + " bytes",
        error);
  }
  // For a prefix only max_bytes will be inflated, so no more than that is measured against the
  // cap; a declared 10 MB entry read for its first 4096 bytes is checked as 4096.
  const std::string refusal = Refusal(index, std::min(declared, max_bytes));
  if (!refusal.empty()) return Fail(refusal, error);
  return true;
}

std::optional<std::vector<uint8_t>> ZipArchive::Extracted(uint64_t index, uint64_t max_bytes,
                                                          std::string *error,
                                                          const ZipDataSink *sink) const {
  zip_stat_t st;
  if (!StatForExtraction(index, max_bytes, false, st, error)) return std::nullopt;
  // InflatedWhole ignores the sink and returns every byte; Streamed with a sink passes the bytes
  // on and returns an empty vector.
  std::optional<std::vector<uint8_t>> data =
      InflatesWhole(st) ? InflatedWhole(index, st, error) : Streamed(index, max_bytes, error, sink);
  // Only the whole-inflation path returns data alongside a sink, so that data goes to the sink
  // here in one call; a streamed result is empty and skips this, so no byte reaches the sink
  // twice.
  if (data && sink != nullptr && !data->empty() && !(*sink)(data->data(), data->size())) {
    Fail("zip extraction stopped by the receiver", error);
    return std::nullopt;
  }
  return data;
}

// Reads at most count bytes from the entry's start; an entry no longer than count comes back
// whole.
std::optional<std::vector<uint8_t>> ZipArchive::ExtractPrefix(uint64_t index, size_t count,
                                                              std::string *error) const {
  zip_stat_t st;
  if (!StatForExtraction(index, count, true, st, error)) return std::nullopt;
  // The whole entry when the prefix is all of it, so that its CRC is checked.
  if ((st.valid & ZIP_STAT_SIZE) != 0 && st.size <= count)
    return Extracted(index, count, error, nullptr);
  zip_file_t *file = zip_fopen_index(archive_, index, 0);
  if (file == nullptr) {
    Fail(zip_strerror(archive_), error);
    return std::nullopt;
  }
  // The entry may end before count bytes, so data is shrunk to what was read; when count is
  // reached, the rest of the entry is never read.
  std::vector<uint8_t> data(count);
  size_t got = 0;
  std::string message;
  while (got < count) {
    const zip_int64_t n = zip_fread(file, data.data() + got, count - got);
    // A read error keeps its message and ends the loop; a return of 0 ends it as the end of the
    // entry.
    if (n < 0) message = zip_file_strerror(file);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  zip_fclose(file);
  if (!message.empty()) {
    Fail(message, error);
    return std::nullopt;
  }
  data.resize(got);
  return data;
}

// Reads the raw deflate bytes through ZIP_FL_COMPRESSED, inflates them in one call into a buffer
// of the declared size, and checks the CRC itself.
std::optional<std::vector<uint8_t>> ZipArchive::InflatedWhole(uint64_t index, const zip_stat_t &st,
                                                              std::string *error) const {
  std::vector<uint8_t> packed(st.comp_size);
  zip_file_t *file = zip_fopen_index(archive_, index, ZIP_FL_COMPRESSED);
  if (file == nullptr) {
    Fail(zip_strerror(archive_), error);
    return std::nullopt;
  }
  uint64_t read = 0;
  std::string message;
  while (read < packed.size()) {
    const zip_int64_t n = zip_fread(file, packed.data() + read, packed.size() - read);
    if (n < 0) message = zip_file_strerror(file);
    if (n <= 0) break;
    read += static_cast<uint64_t>(n);
  }
  zip_fclose(file);
  // Fewer bytes than the declared compressed size is a failure even when libzip reports no error.
  if (read < packed.size()) {
    Fail(message.empty() ? EntryName(index) + " is cut short" : message, error);
    return std::nullopt;
  }
  const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
      libdeflate_alloc_decompressor());
  if (decompressor == nullptr) {
    Fail("out of memory for inflating " + EntryName(index), error);
    return std::nullopt;
  }
  // The declared size is tallied before inflating, matching the buffer about to be allocated,
  // which Refusal already held within InflationLeft.
  CountInflated(index, st.size);
  std::vector<uint8_t> data(st.size);
  size_t inflated = 0;
  const libdeflate_result result = libdeflate_deflate_decompress(
      decompressor.get(), packed.data(), packed.size(), data.data(), data.size(), &inflated);
  // INSUFFICIENT_SPACE means the data inflates to more than st.size, and a success with fewer
  // bytes means less; either way the declared size is wrong, while other errors mean damaged data.
  if (result == LIBDEFLATE_INSUFFICIENT_SPACE ||
      (result == LIBDEFLATE_SUCCESS && inflated != data.size())) {
    Fail(EntryName(index) + " holds another size than it declares", error);
    return std::nullopt;
  }
  if (result != LIBDEFLATE_SUCCESS) {
    Fail(EntryName(index) + " is damaged (its compressed data cannot be inflated)", error);
    return std::nullopt;
  }
  // libdeflate_crc32 started from 0 gives the zip CRC-32 of the data, which must equal the CRC the
  // entry declares.
  if (libdeflate_crc32(0, data.data(), data.size()) != st.crc) {
    Fail(EntryName(index) + ": CRC error", error);
    return std::nullopt;
  }
  return data;
}

// Reads the entry through libzip in 64 KiB pieces and checks both limits after each piece, before
// it is kept or passed on.
std::optional<std::vector<uint8_t>> ZipArchive::Streamed(uint64_t index, uint64_t max_bytes,
                                                         std::string *error,
                                                         const ZipDataSink *sink) const {
  zip_file_t *file = zip_fopen_index(archive_, index, 0);
  if (file == nullptr) {
    Fail(zip_strerror(archive_), error);
    return std::nullopt;
  }
  // With a sink, the pieces go to it as they come and nothing is kept.
  std::vector<uint8_t> data;
  uint8_t buffer[65536];
  uint64_t total = 0;
  // Taken once, before reading; this entry's own bytes are not yet in the tally, since
  // CountInflated runs only after the loop.
  const uint64_t archive_left = InflationLeft(index);
  bool ok = true;
  std::string message;
  for (;;) {
    const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      ok = false;
      message = zip_file_strerror(file);
      break;
    }
    total += static_cast<uint64_t>(n);
    // The checks come before the piece is used, so neither the vector nor the sink gets bytes past
    // a limit; with max_bytes 100,000, the second 65,536-byte piece brings the total to 131,072
    // and stops without being kept.
    if (total > max_bytes) {
      ok = false;
      message =
          EntryName(index) + " larger than the limit of " + std::to_string(max_bytes) + " bytes";
      break;
    }
    if (total > archive_left) {
      ok = false;
      message = BeyondInflationCap(index);
      break;
    }
    if (sink == nullptr) {
      data.insert(data.end(), buffer, buffer + n);
    } else if (!(*sink)(buffer, static_cast<size_t>(n))) {
      ok = false;
      message = "zip extraction stopped by the receiver";
      break;
    }
  }
  zip_fclose(file);
  // Everything read, including the piece that went over a limit, is tallied, once per entry.
  CountInflated(index, total);
  if (!ok) {
    Fail(message, error);
    return std::nullopt;
  }
  return data;
}

// A null sink is replaced by one that drops the bytes, so the entry is still inflated and checked
// but nothing is kept.
bool ZipArchive::ExtractTo(uint64_t index, const ZipDataSink &sink, uint64_t max_bytes,
                           std::string *error) const {
  const ZipDataSink none = [](const uint8_t *, size_t) { return true; };
  return Extracted(index, max_bytes, error, sink ? &sink : &none).has_value();
}

std::optional<std::vector<uint8_t>> ZipArchive::ExtractToBytes(uint64_t index, uint64_t max_bytes,
                                                               std::string *error) const {
  return Extracted(index, max_bytes, error, nullptr);
}

// The sink appends each piece to the string, so the stream path builds the result without an
// intermediate vector.
std::optional<std::string> ZipArchive::ExtractToString(uint64_t index, uint64_t max_bytes,
                                                       std::string *error) const {
  std::string data;
  const bool ok = ExtractTo(
      index,
      [&data](const uint8_t *p, size_t n) {
        data.append(reinterpret_cast<const char *>(p), n);
        return true;
      },
      max_bytes, error);
  if (!ok) return std::nullopt;
  return data;
}

bool ZipArchive::ExtractToStream(uint64_t index, Stream &out, uint64_t max_bytes,
                                 std::string *error) const {
  bool write_failed = false;
  const bool ok = ExtractTo(
      index,
      [&](const uint8_t *p, size_t n) {
        write_failed = out.Write(p, n) != n;
        return !write_failed;
      },
      max_bytes, error);
  // A failed write stops extraction through the sink; the stream's message replaces the receiver
  // message that Extracted recorded.
  if (write_failed) return Fail("zip extraction: the stream refused the data", error);
  return ok;
}

// ZIP_FL_ENC_GUESS lets libzip convert the comment to UTF-8 from the encoding it guesses, while
// RawComment below returns the stored bytes; both are empty when no archive is open or there is no
// comment.
std::string ZipArchive::Comment() const {
  if (archive_ == nullptr) return {};
  int length = 0;
  const char *text = zip_get_archive_comment(archive_, &length, ZIP_FL_ENC_GUESS);
  if (text == nullptr || length <= 0) return {};
  return std::string(text, static_cast<size_t>(length));
}

std::string ZipArchive::RawComment() const {
  if (archive_ == nullptr) return {};
  int length = 0;
  const char *text = zip_get_archive_comment(archive_, &length, ZIP_FL_ENC_RAW);
  if (text == nullptr || length <= 0) return {};
  return std::string(text, static_cast<size_t>(length));
}

// ---------------------------------------------------------------------------------------------
// ZipWriter

ZipWriter::ZipWriter() = default;

ZipWriter::~ZipWriter() {
  Discard();
}

// Unlike ZipArchive::Fail, this keeps no last error; the message goes only to the out-parameter.
bool ZipWriter::Fail(std::string message, std::string *error) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

// The archive is built in a memory buffer and written to file_name only by Commit, so a writer
// that fails or is discarded writes nothing to that file.
bool ZipWriter::Create(const std::string &file_name, std::string *error) {
  Discard();
  if (file_name.empty()) return Fail("no file name", error);
  zip_error_t zerror;
  zip_error_init(&zerror);
  // An empty buffer source; ZIP_TRUNCATE starts a new archive in it.
  memory_ = zip_source_buffer_create(nullptr, 0, 0, &zerror);
  if (memory_ != nullptr) {
    archive_ = zip_open_from_source(memory_, ZIP_CREATE | ZIP_TRUNCATE, &zerror);
    // The archive now holds the source; keep it beyond the archive's close, to read the bytes.
    if (archive_ != nullptr) zip_source_keep(memory_);
  }
  // The text is taken before zerror is finished, and it is used only when the archive failed to
  // open.
  std::string text = zip_error_strerror(&zerror);
  zip_error_fini(&zerror);
  if (archive_ == nullptr) {
    Discard();
    return Fail(file_name + ": " + text, error);
  }
  file_name_ = file_name;
  return true;
}

// Adds an entry holding a copy of data, or replaces one of the same name through ZIP_FL_OVERWRITE;
// the caller's buffer need not outlive the call.
bool ZipWriter::AddFile(std::string_view name, const void *data, size_t size, std::time_t modified,
                        std::string *error) {
  if (archive_ == nullptr) return Fail("no zip archive being made", error);
  if (name.empty()) return Fail("empty zip entry name", error);
  // malloc is used because a freep of 1 hands the copy to libzip, which frees it; an empty entry
  // passes a null buffer with a freep of 0.
  void *copy = nullptr;
  if (size > 0) {
    copy = std::malloc(size);
    if (copy == nullptr) return Fail("out of memory", error);
    std::memcpy(copy, data, size);
  }
  zip_source_t *source = zip_source_buffer(archive_, copy, size, copy != nullptr ? 1 : 0);
  if (source == nullptr) {
    std::free(copy);
    return Fail(zip_strerror(archive_), error);
  }
  const std::string entry_name(name);
  const zip_int64_t index =
      zip_file_add(archive_, entry_name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  // zip_file_add leaves the source with the caller when it fails, so the source is freed here,
  // together with the copy it owns.
  if (index < 0) {
    zip_source_free(source);
    return Fail(zip_strerror(archive_), error);
  }
  // Each file entry is deflated at libzip's default level, which 0 selects.
  zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
  // A modified time of 0 leaves the entry with the time libzip gives it.
  if (modified != 0 &&
      zip_file_set_mtime(archive_, static_cast<zip_uint64_t>(index), modified, 0) != 0) {
    return Fail(zip_strerror(archive_), error);
  }
  return true;
}

bool ZipWriter::AddFolder(std::string_view name, std::string *error) {
  if (archive_ == nullptr) return Fail("no zip archive being made", error);
  std::string folder(name);
  if (folder.empty()) return Fail("empty zip folder name", error);
  // A folder entry is marked by a trailing slash, which is added when missing, so "a" and "a/"
  // name the same entry.
  if (folder.back() != '/') folder.push_back('/');
  if (zip_dir_add(archive_, folder.c_str(), ZIP_FL_ENC_UTF_8) < 0) {
    return Fail(zip_strerror(archive_), error);
  }
  return true;
}

bool ZipWriter::SetComment(std::string_view comment_utf8, std::string *error) {
  if (archive_ == nullptr) return Fail("no zip archive being made", error);
  // The zip comment's length field is 16 bits wide, so a longer comment cannot be stored; the
  // check also makes the cast below lossless.
  if (comment_utf8.size() > 0xFFFF) return Fail("zip comment longer than 65535 bytes", error);
  if (zip_set_archive_comment(archive_, comment_utf8.data(),
                              static_cast<zip_uint16_t>(comment_utf8.size())) != 0) {
    return Fail(zip_strerror(archive_), error);
  }
  return true;
}

namespace {

// The bytes of a closed archive held in a buffer source.
std::optional<std::vector<uint8_t>> BytesOf(zip_source_t *memory) {
  // Opens the source, seeks to its end to learn the size, rewinds and reads everything in one
  // call; any failed step gives an empty result.
  if (zip_source_open(memory) != 0) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes;
  if (zip_source_seek(memory, 0, SEEK_END) == 0) {
    const zip_int64_t size = zip_source_tell(memory);
    if (size >= 0 && zip_source_seek(memory, 0, SEEK_SET) == 0) {
      bytes.emplace(static_cast<size_t>(size));
      if (zip_source_read(memory, bytes->data(), bytes->size()) != size) bytes.reset();
    }
  }
  zip_source_close(memory);
  return bytes;
}

}  // namespace

// zip_close writes the archive into memory_ and, on success, frees the handle, hence archive_ is
// nulled before Discard; the buffer kept by zip_source_keep is then read out and written to the
// file atomically.
bool ZipWriter::Commit(std::string *error) {
  if (archive_ == nullptr) return Fail("no zip archive being made", error);
  const int closed = zip_close(archive_);
  if (closed != 0) {
    // The message is taken while the handle still exists, since Discard destroys it.
    std::string message = zip_strerror(archive_);
    Discard();
    return Fail(file_name_ + ": " + message, error);
  }
  archive_ = nullptr;
  const std::optional<std::vector<uint8_t>> bytes = BytesOf(memory_);
  // Copied because Discard clears file_name_.
  const std::string name = file_name_;
  Discard();
  if (!bytes) return Fail(name + ": cannot read the archive made in memory", error);
  // Empty output is refused rather than written as a zero-length file.
  if (bytes->empty()) return Fail(name + ": an archive without entries is not written", error);
  return WriteFileAtomically(name, *bytes, error);
}

// Discards the archive first, then frees memory_. file_name_ is cleared, and with archive_ null, a
// Commit or Add after Discard fails with "no zip archive being made".
void ZipWriter::Discard() {
  if (archive_ != nullptr) {
    zip_discard(archive_);
    archive_ = nullptr;
  }
  if (memory_ != nullptr) {
    zip_source_free(memory_);
    memory_ = nullptr;
  }
  file_name_.clear();
}

}  // namespace platform
