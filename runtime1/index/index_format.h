// The records of a corpus index on disk and their little-endian codecs: the manifest (what was
// built from what, with which options, and the size of every other file), the table of texts,
// and the byte writer and bounded byte reader every file of the index goes through. The files
// themselves and their fields are described in docs/index.md.
//
// Rules:
// - Every integer is little-endian, of the width its field names; a string is a u32 byte count
//   and its bytes; a list is a u32 count and its items. Nothing is written as a struct's memory.
// - IndexBytesReader bounds every read by the bytes there are, and every count by the bytes the
//   items would take at the least, so damaged bytes raise IndexDamaged ("damaged index: ...")
//   before anything is allocated for them.
// - The running text of a text is stored as WTF-8: UTF-8 in which a lone surrogate is written
//   as the three bytes its code point would take, so every UTF-16 text comes back unit for unit.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "runtime1/corpus/annotated_texts.h"

namespace qv7 {

// The version this build writes and the newest it reads.
constexpr uint32_t kIndexFormatVersion = 1;

// A file of an index that cannot be read as one: truncated, changed or made by a newer qv7.
class IndexDamaged : public platform::Error {
 public:
  explicit IndexDamaged(const std::string &what);
  ~IndexDamaged() override;
};

// Appends little-endian fields to a byte vector.
class IndexBytesWriter {
 public:
  void U8(uint8_t v) { bytes_.push_back(v); }
  void U16(uint16_t v);
  void U32(uint32_t v);
  void U64(uint64_t v);
  void I64(int64_t v) { U64(static_cast<uint64_t>(v)); }
  void String(std::string_view s);  // u32 length, then the bytes
  void Bytes(std::span<const uint8_t> b);
  std::vector<uint8_t> &bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Reads little-endian fields from bytes, raising IndexDamaged naming `what` (the file) for a
// field that runs past the end or a count larger than the bytes left could hold.
class IndexBytesReader {
 public:
  IndexBytesReader(std::span<const uint8_t> bytes, std::string what)
      : bytes_(bytes), what_(std::move(what)) {}
  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  uint64_t U64();
  int64_t I64() { return static_cast<int64_t>(U64()); }
  std::string String();
  std::span<const uint8_t> Bytes(size_t count);
  // A count of items that take at least `least_bytes` each: raises when the rest cannot hold so
  // many.
  uint32_t Count(size_t least_bytes);
  // An 8-byte magic that must equal `magic`.
  void Magic(std::string_view magic);
  size_t offset() const { return at_; }
  size_t left() const { return bytes_.size() - at_; }
  // Raises IndexDamaged: "damaged index: WHAT: why".
  [[noreturn]] void Fail(const std::string &why) const;

 private:
  std::span<const uint8_t> Take(size_t count);
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  std::string what_;
};

// How the texts were read and cut into tokens: what a query must search the same way.
enum class IndexWordRule : uint8_t { kSpaces = 0, kIcu = 1 };

struct IndexSource {
  std::string path;  // a file or zip archive the texts came from, as the operands reached it
  uint64_t size = 0;
  uint64_t checksum = 0;  // FNV-1a 64 of its bytes
  bool operator==(const IndexSource &) const = default;
};

struct IndexFileSize {
  std::string name;  // a file of the index folder
  uint64_t size = 0;
  bool operator==(const IndexFileSize &) const = default;
};

struct IndexManifest {
  uint32_t version = kIndexFormatVersion;
  IndexWordRule word_rule = IndexWordRule::kSpaces;
  uint32_t lcid = 0x0409;
  bool lcid_given = false;
  uint32_t code_page = 0;
  uint16_t tag_suffix = 0;
  // The corpus options that chose and shaped the texts, as text ("masks", "*.txt"): for
  // information and for `index info`.
  std::vector<std::pair<std::string, std::string>> options;
  std::vector<std::string> attributes;  // "word" first
  uint64_t texts = 0, tokens = 0, characters = 0;
  std::vector<IndexSource> sources;
  std::vector<IndexFileSize> files;  // every other file of the index with its size
  bool operator==(const IndexManifest &) const = default;
};

std::vector<uint8_t> EncodeManifest(const IndexManifest &manifest);
// Raises IndexDamaged for bytes that are not a manifest, and for a newer version: "made by a
// newer qv7 (index format N, this qv7 reads up to M)".
IndexManifest DecodeManifest(std::span<const uint8_t> bytes);

// Structures compare field by field (for records read back).
inline bool operator==(const TextStructure &a, const TextStructure &b) {
  return a.kind == b.kind && a.start == b.start && a.end == b.end && a.marker == b.marker;
}

// One text of the index.
struct IndexText {
  std::string name;  // as the scanning jobs name it
  CorpusFormat format = CorpusFormat::kPlain;
  bool annotated = false;  // read from an annotated format (an AnnotatedText), not plain
  uint32_t lcid = 0;       // the locale it is searched in
  std::vector<std::pair<std::string, std::string>> metadata;
  uint32_t length = 0;  // UTF-16 units of the running text
  uint64_t first_token = 0;
  uint32_t tokens = 0;
  uint32_t parts = 0;  // of its tokens (annotated texts; as many as the tokens when none is split)
  // The concordance's counts of the whole text (words, sentences, paragraphs), searched with no
  // characters allowed inside words and no punctuation skipped.
  int64_t words = 0, sentences = 0, paragraphs = 0;
  std::vector<TextStructure> structures;
  // The numbers of its attributes (IndexManifest::attributes) in the order its file gave them;
  // empty for a plain text, whose tokens have only their word.
  std::vector<uint32_t> attributes;
  // Where its pieces are in the other files.
  uint64_t text_offset = 0;                                // text.qv7i: its zstd frames
  std::vector<std::pair<uint32_t, uint32_t>> text_blocks;  // (frame bytes, content bytes)
  uint64_t offsets_offset = 0;                             // offsets.qv7i
  uint32_t offsets_bytes = 0;
  uint64_t parts_offset = 0;  // parts.qv7i: the parts of split tokens; 0 bytes when none
  uint32_t parts_bytes = 0;
  bool operator==(const IndexText &) const = default;
};

void EncodeText(const IndexText &text, IndexBytesWriter &out);
IndexText DecodeText(IndexBytesReader &in);

// WTF-8 of UTF-16 units (lone surrogates as three bytes), and back; Wtf8ToUtf16 raises
// IndexDamaged for bytes that are not WTF-8. AppendWtf8 appends the bytes to `out`, so that a
// caller converting many short texts reuses one string.
std::string Utf16ToWtf8(std::u16string_view text);
void AppendWtf8(std::u16string_view text, std::string &out);
std::u16string Wtf8ToUtf16(std::string_view bytes);

// FNV-1a 64 of the bytes, continued from `hash`.
uint64_t Fnv1a64(std::span<const uint8_t> bytes, uint64_t hash = 0xcbf29ce484222325ull);

// The names of the index's files: its manifest, and the files of attribute number a.
inline constexpr const char *kManifestFile = "manifest.qv7i";
inline constexpr const char *kTextsFile = "texts.qv7i";
inline constexpr const char *kTextFile = "text.qv7i";
inline constexpr const char *kOffsetsFile = "offsets.qv7i";
inline constexpr const char *kPartsFile = "parts.qv7i";
inline constexpr const char *kFoldFile = "fold.qv7i";
std::string LexiconFile(size_t a);   // "lexicon-A.qv7i"
std::string PostingsFile(size_t a);  // "postings-A.qv7i"
std::string StreamFile(size_t a);    // "stream-A.qv7i"

// Every file name an index of `attributes` attributes holds, the manifest first.
std::vector<std::string> IndexFileNames(size_t attributes);

// The 8-byte magics that begin each file.
inline constexpr std::string_view kManifestMagic = "QV7IMAN1";
inline constexpr std::string_view kTextsMagic = "QV7ITXT1";
inline constexpr std::string_view kTextMagic = "QV7IRUN1";
inline constexpr std::string_view kOffsetsMagic = "QV7IOFF1";
inline constexpr std::string_view kPartsMagic = "QV7IPRT1";
inline constexpr std::string_view kFoldMagic = "QV7IFLD1";
inline constexpr std::string_view kLexiconMagic = "QV7ILEX1";
inline constexpr std::string_view kPostingsMagic = "QV7IPST1";
inline constexpr std::string_view kStreamMagic = "QV7ISTR1";

// Postings and token streams come in blocks of this many values.
constexpr uint32_t kIndexBlockValues = 128;
// Running text is compressed in blocks of at most this many UTF-8 bytes.
constexpr uint32_t kIndexTextBlockBytes = 64 * 1024;

}  // namespace qv7
