/*
 * Writes and reads the index's records as little-endian fields, and converts running text between
 * UTF-16 and WTF-8. IndexBytesWriter appends to one growing vector. IndexBytesReader walks a span
 * with the cursor at_, and every read goes through Take, which checks the bytes left and raises
 * IndexDamaged through Fail. EncodeManifest and DecodeManifest, like EncodeText and DecodeText,
 * handle the same fields in the same order with no tags between them, so a field added to one side
 * must be added at the same place on the other. The file-name helpers give the set of files that
 * the manifest's sizes describe.
 */
#include "runtime1/index/index_format.h"

#include <cstring>

namespace qv7 {

IndexDamaged::IndexDamaged(const std::string &what) : platform::Error(what) {}
IndexDamaged::~IndexDamaged() = default;

void IndexBytesWriter::U16(uint16_t v) {
  // Low byte first: 0x1234 is written as 0x34, 0x12.
  for (int i = 0; i < 2; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void IndexBytesWriter::U32(uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void IndexBytesWriter::U64(uint64_t v) {
  for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void IndexBytesWriter::String(std::string_view s) {
  // The length prefix is a u32, so no longer string can be written.
  if (s.size() > UINT32_MAX) throw platform::Error("a string too long for an index");
  U32(static_cast<uint32_t>(s.size()));
  bytes_.insert(bytes_.end(), s.begin(), s.end());
}

// No length prefix is written, so the reader must already know the count, as Magic does from the
// magic's size.
void IndexBytesWriter::Bytes(std::span<const uint8_t> b) {
  // Grown and copied into rather than inserted, which GCC 12 misreads as an overflow.
  const size_t at = bytes_.size();
  bytes_.resize(at + b.size());
  if (!b.empty()) std::memcpy(bytes_.data() + at, b.data(), b.size());
}

void IndexBytesReader::Fail(const std::string &why) const {
  throw IndexDamaged("damaged index: " + what_ + ": " + why);
}

std::span<const uint8_t> IndexBytesReader::Take(size_t count) {
  // Comparing with left() rather than at_ + count cannot overflow, because at_ never passes the
  // end.
  if (count > left())
    Fail("ends at byte " + std::to_string(bytes_.size()) + ", inside a field at byte " +
         std::to_string(at_));
  const std::span<const uint8_t> taken = bytes_.subspan(at_, count);
  at_ += count;
  return taken;
}

uint8_t IndexBytesReader::U8() {
  return Take(1)[0];
}
uint16_t IndexBytesReader::U16() {
  const auto b = Take(2);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}
uint32_t IndexBytesReader::U32() {
  const auto b = Take(4);
  uint32_t v = 0;
  // Built from the last byte down: the bytes 78 56 34 12 give 0x12345678.
  for (int i = 3; i >= 0; --i) v = (v << 8) | b[static_cast<size_t>(i)];
  return v;
}
uint64_t IndexBytesReader::U64() {
  const auto b = Take(8);
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | b[static_cast<size_t>(i)];
  return v;
}
std::string IndexBytesReader::String() {
  const uint32_t size = U32();
  // Take bounds the size before the string is built, so a damaged length fails here rather than
  // allocating gigabytes.
  const auto b = Take(size);
  return std::string(reinterpret_cast<const char *>(b.data()), b.size());
}
std::span<const uint8_t> IndexBytesReader::Bytes(size_t count) {
  return Take(count);
}
uint32_t IndexBytesReader::Count(size_t least_bytes) {
  const uint32_t count = U32();
  // Integer division keeps count * least_bytes within left(): with 10 bytes left and 4 bytes an
  // item, a count of 3 fails because 10 / 4 is 2. A least_bytes of 0 skips the check.
  if (least_bytes > 0 && count > left() / least_bytes)
    Fail("a count of " + std::to_string(count) + " at byte " + std::to_string(at_ - 4) +
         " is more than its bytes could hold");
  return count;
}
void IndexBytesReader::Magic(std::string_view magic) {
  const auto b = Take(magic.size());
  if (std::memcmp(b.data(), magic.data(), magic.size()) != 0)
    Fail("not a file of a qv7 index (its first bytes are not " + std::string(magic) + ")");
}

namespace {

void WritePairs(const std::vector<std::pair<std::string, std::string>> &pairs,
                IndexBytesWriter &out) {
  // Each pair takes at least 8 bytes, its two u32 lengths, which is the least that ReadPairs
  // passes to Count.
  out.U32(static_cast<uint32_t>(pairs.size()));
  for (const auto &[key, value] : pairs) {
    out.String(key);
    out.String(value);
  }
}

std::vector<std::pair<std::string, std::string>> ReadPairs(IndexBytesReader &in) {
  std::vector<std::pair<std::string, std::string>> pairs(in.Count(8));
  for (auto &[key, value] : pairs) {
    key = in.String();
    value = in.String();
  }
  return pairs;
}

}  // namespace

std::vector<uint8_t> EncodeManifest(const IndexManifest &m) {
  IndexBytesWriter out;
  // The magic goes first with no length prefix, and Magic reads it back by its own size.
  out.Bytes({reinterpret_cast<const uint8_t *>(kManifestMagic.data()), kManifestMagic.size()});
  out.U32(m.version);
  out.U8(static_cast<uint8_t>(m.word_rule));
  out.U32(m.lcid);
  out.U8(m.lcid_given ? 1 : 0);
  out.U32(m.code_page);
  out.U16(m.tag_suffix);
  WritePairs(m.options, out);
  out.U32(static_cast<uint32_t>(m.attributes.size()));
  for (const std::string &name : m.attributes) out.String(name);
  out.U64(m.texts);
  out.U64(m.tokens);
  out.U64(m.characters);
  out.U32(static_cast<uint32_t>(m.sources.size()));
  for (const IndexSource &source : m.sources) {
    out.String(source.path);
    out.U64(source.size);
    out.U64(source.checksum);
  }
  out.U32(static_cast<uint32_t>(m.files.size()));
  for (const IndexFileSize &file : m.files) {
    out.String(file.name);
    out.U64(file.size);
  }
  // bytes() returns a reference, so the move takes the writer's vector instead of copying it.
  return std::move(out.bytes());
}

IndexManifest DecodeManifest(std::span<const uint8_t> bytes) {
  IndexBytesReader in(bytes, kManifestFile);
  in.Magic(kManifestMagic);
  IndexManifest m;
  m.version = in.U32();
  // The version is checked before any later field is read, because a newer format's fields may
  // differ. This throw skips Fail, so its message has no "damaged index:" prefix.
  if (m.version > kIndexFormatVersion)
    throw IndexDamaged("made by a newer qv7 (index format " + std::to_string(m.version) +
                       ", this qv7 reads up to " + std::to_string(kIndexFormatVersion) + ")");
  if (m.version == 0) in.Fail("format version 0");
  const uint8_t rule = in.U8();
  // Only 0 and 1 are IndexWordRule values.
  if (rule > 1) in.Fail("word rule " + std::to_string(rule));
  m.word_rule = static_cast<IndexWordRule>(rule);
  m.lcid = in.U32();
  m.lcid_given = in.U8() != 0;
  m.code_page = in.U32();
  m.tag_suffix = in.U16();
  m.options = ReadPairs(in);
  // Each name takes at least its 4-byte length.
  m.attributes.resize(in.Count(4));
  for (std::string &name : m.attributes) name = in.String();
  // Attribute number 0 must be "word". Lookups such as the texts' attribute numbers rely on that
  // position.
  if (m.attributes.empty() || m.attributes[0] != "word") in.Fail("its first attribute is not word");
  m.texts = in.U64();
  m.tokens = in.U64();
  m.characters = in.U64();
  // 20 bytes at the least: a path's 4-byte length and two u64 fields.
  m.sources.resize(in.Count(20));
  for (IndexSource &source : m.sources) {
    source.path = in.String();
    source.size = in.U64();
    source.checksum = in.U64();
  }
  // 12 bytes at the least: a name's 4-byte length and a u64 size.
  m.files.resize(in.Count(12));
  for (IndexFileSize &file : m.files) {
    file.name = in.String();
    file.size = in.U64();
  }
  // Bytes left over after the last field also count as damage.
  if (in.left() != 0) in.Fail(std::to_string(in.left()) + " bytes after its end");
  return m;
}

// A text has no magic of its own, because it is one record inside the texts file. The field order
// must match DecodeText.
void EncodeText(const IndexText &t, IndexBytesWriter &out) {
  out.String(t.name);
  out.U8(static_cast<uint8_t>(t.format));
  out.U8(t.annotated ? 1 : 0);
  out.U32(t.lcid);
  WritePairs(t.metadata, out);
  out.U32(t.length);
  out.U64(t.first_token);
  out.U32(t.tokens);
  out.U32(t.parts);
  out.I64(t.words);
  out.I64(t.sentences);
  out.I64(t.paragraphs);
  out.U32(static_cast<uint32_t>(t.structures.size()));
  for (const TextStructure &s : t.structures) {
    out.U8(static_cast<uint8_t>(s.kind));
    out.U32(s.start);
    out.U32(s.end);
    out.U32(s.marker);
  }
  out.U32(static_cast<uint32_t>(t.attributes.size()));
  for (const uint32_t a : t.attributes) out.U32(a);
  out.U64(t.text_offset);
  out.U32(static_cast<uint32_t>(t.text_blocks.size()));
  for (const auto &[frame, content] : t.text_blocks) {
    out.U32(frame);
    out.U32(content);
  }
  out.U64(t.offsets_offset);
  out.U32(t.offsets_bytes);
  out.U64(t.parts_offset);
  out.U32(t.parts_bytes);
}

IndexText DecodeText(IndexBytesReader &in) {
  IndexText t;
  t.name = in.String();
  const uint8_t format = in.U8();
  // kTagged is the last format accepted, so any larger value is refused before the cast.
  if (format > static_cast<uint8_t>(CorpusFormat::kTagged))
    in.Fail("a text's format " + std::to_string(format));
  t.format = static_cast<CorpusFormat>(format);
  t.annotated = in.U8() != 0;
  t.lcid = in.U32();
  t.metadata = ReadPairs(in);
  t.length = in.U32();
  t.first_token = in.U64();
  t.tokens = in.U32();
  t.parts = in.U32();
  t.words = in.I64();
  t.sentences = in.I64();
  t.paragraphs = in.I64();
  // 13 bytes a structure: a 1-byte kind and three u32 fields.
  t.structures.resize(in.Count(13));
  for (TextStructure &s : t.structures) {
    const uint8_t kind = in.U8();
    if (kind >= kStructureKinds) in.Fail("a structure's kind " + std::to_string(kind));
    s.kind = static_cast<StructureKind>(kind);
    s.start = in.U32();
    s.end = in.U32();
    s.marker = in.U32();
    // This keeps start <= end <= length and marker < length. A zero-length text therefore can hold
    // no structure.
    if (s.start > s.end || s.end > t.length || s.marker >= t.length)
      in.Fail("text " + t.name + ": a structure outside its text");
  }
  t.attributes.resize(in.Count(4));
  for (uint32_t &a : t.attributes) a = in.U32();
  t.text_offset = in.U64();
  // 8 bytes a block: two u32 fields.
  t.text_blocks.resize(in.Count(8));
  for (auto &[frame, content] : t.text_blocks) {
    frame = in.U32();
    content = in.U32();
    if (content > kIndexTextBlockBytes) in.Fail("text " + t.name + ": a text block too large");
  }
  t.offsets_offset = in.U64();
  t.offsets_bytes = in.U32();
  t.parts_offset = in.U64();
  t.parts_bytes = in.U32();
  // An annotated text needs at least as many parts as tokens, and a plain text must have none. For
  // example, 5 tokens with 4 parts fails, and a plain text with any parts fails too.
  if (t.annotated ? t.parts < t.tokens : t.parts != 0)
    in.Fail("text " + t.name + ": fewer parts than tokens");
  return t;
}

std::string Utf16ToWtf8(std::u16string_view text) {
  std::string out;
  AppendWtf8(text, out);
  return out;
}

void AppendWtf8(std::u16string_view text, std::string &out) {
  // A run of ASCII units first, written in place; the rest unit by unit.
  size_t ascii = 0;
  while (ascii < text.size() && text[ascii] < 0x80) ++ascii;
  // The ASCII run is written by one resize and plain stores rather than a push for each unit.
  const size_t at = out.size();
  out.resize(at + ascii);
  for (size_t i = 0; i < ascii; ++i) out[at + i] = static_cast<char>(text[i]);
  for (size_t i = ascii; i < text.size(); ++i) {
    uint32_t c = text[i];
    // Only a high surrogate followed by a low one is joined: D83D DE00 gives 0x1F600. A lone
    // surrogate stays as its own value and takes the three-byte branch, so 0xD800 becomes ED A0
    // 80.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
      ++i;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
}

std::u16string Wtf8ToUtf16(std::string_view bytes) {
  // At most one unit per byte: the units are written in place and the rest cut off.
  std::u16string out(bytes.size(), u'\0');
  char16_t *to = out.data();
  const auto fail = [](size_t at) {
    throw IndexDamaged("damaged index: text.qv7i: not WTF-8 at byte " + std::to_string(at));
  };
  for (size_t i = 0; i < bytes.size();) {
    // Eight ASCII bytes at a time.
    uint64_t eight = 0;
    // Each ASCII byte has its high bit clear, so the mask tests eight bytes at once. memcpy reads
    // them without an unaligned load.
    if (i + 8 <= bytes.size() &&
        (std::memcpy(&eight, bytes.data() + i, 8), (eight & 0x8080808080808080ull) == 0)) {
      for (size_t k = 0; k < 8; ++k) to[k] = static_cast<char16_t>(bytes[i + k]);
      to += 8;
      i += 8;
      continue;
    }
    const auto b0 = static_cast<uint8_t>(bytes[i]);
    // Continuation bytes 80 to BF, the overlong leads C0 and C1, and leads from F5 up all get
    // length 0 and fail.
    const size_t length = b0 < 0x80                 ? 1
                          : b0 >= 0xF0 && b0 < 0xF5 ? 4
                          : b0 >= 0xE0              ? 3
                          : b0 >= 0xC2              ? 2
                                                    : 0;
    if (length == 0 || i + length > bytes.size()) fail(i);
    uint32_t c = length == 1   ? b0
                 : length == 2 ? b0 & 0x1Fu
                 : length == 3 ? b0 & 0x0Fu
                               : b0 & 0x07u;
    for (size_t k = 1; k < length; ++k) {
      const auto b = static_cast<uint8_t>(bytes[i + k]);
      if ((b & 0xC0) != 0x80) fail(i);
      c = (c << 6) | (b & 0x3Fu);
    }
    // Overlong three- and four-byte forms and values above 0x10FFFF fail. Three-byte values from
    // D800 to DFFF pass, which is how lone surrogates come back.
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF))) fail(i);
    // A value above the BMP is split back into a surrogate pair: 0x1F600 gives D83D DE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      *to++ = static_cast<char16_t>(0xD800 + (c >> 10));
      *to++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      *to++ = static_cast<char16_t>(c);
    }
    i += length;
  }
  // The buffer is cut to the units actually written.
  out.resize(static_cast<size_t>(to - out.data()));
  return out;
}

// Each byte is XORed in, then the hash is multiplied by the FNV 64-bit prime. Passing an earlier
// result as `hash` continues the hash across chunks.
uint64_t Fnv1a64(std::span<const uint8_t> bytes, uint64_t hash) {
  for (const uint8_t b : bytes) {
    hash ^= b;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string LexiconFile(size_t a) {
  return "lexicon-" + std::to_string(a) + ".qv7i";
}
std::string PostingsFile(size_t a) {
  return "postings-" + std::to_string(a) + ".qv7i";
}
std::string StreamFile(size_t a) {
  return "stream-" + std::to_string(a) + ".qv7i";
}

std::vector<std::string> IndexFileNames(size_t attributes) {
  // The six fixed files come first, then a lexicon, postings and stream file for each attribute
  // number from 0 up.
  std::vector<std::string> names = {kManifestFile, kTextsFile, kTextFile,
                                    kOffsetsFile,  kPartsFile, kFoldFile};
  for (size_t a = 0; a < attributes; ++a) {
    names.push_back(LexiconFile(a));
    names.push_back(PostingsFile(a));
    names.push_back(StreamFile(a));
  }
  return names;
}

}  // namespace qv7
