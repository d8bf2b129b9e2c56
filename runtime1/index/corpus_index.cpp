/*
 * Opens a built qv7 index from memory-mapped files and answers lookups on it: texts, their tokens
 * and annotations, lexicon entries, folded forms, posting positions and per-token value streams.
 * OpenIn checks what it can up front: file presence and sizes against the manifest, magics, table
 * headers, stream footers and every text's ranges. Later reads can then slice the mapped bytes,
 * while each read still checks what it decodes. Every inconsistency is thrown as IndexDamaged
 * through Damaged. Find and FoldedForms binary-search their tables, decoding only the entries they
 * probe.
 */
#include "runtime1/index/corpus_index.h"

#include <algorithm>

#include "platform/integer_blocks.h"
#include "platform/zstd_codec.h"
#include "runtime1/search/icu_word_search.h"
#include "runtime1/text/sentences_and_words.h"

namespace qv7 {

namespace {

// All damage reports come through here, so each message names the file and the reason. It never
// returns.
[[noreturn]] void Damaged(const std::string &file, const std::string &why) {
  throw IndexDamaged("damaged index: " + file + ": " + why);
}

// The header of a lexicon or folded view: a count, then (lexicon only) the index of each id,
// then the entries' offsets, then the entries.
struct TableLayout {
  uint32_t count = 0;
  size_t offsets = 0;  // byte of the first entry offset
  size_t entries = 0;  // byte of the first entry
};

// Skips the 8-byte magic, reads the count and derives where the tables begin. Example: a lexicon
// whose count ends at byte 12 with count 3 has its id table at 12, its offsets at 12 + 12 = 24 and
// its entries at 24 + 24 = 48.
TableLayout LayoutOf(std::span<const uint8_t> bytes, const std::string &name, bool with_ids) {
  IndexBytesReader in(bytes, name);
  in.Bytes(8);
  TableLayout layout;
  // 12 and 8 are the table bytes per entry: a 4-byte id index plus an 8-byte offset, or the offset
  // alone.
  layout.count = in.Count(with_ids ? 12 : 8);
  layout.offsets = in.offset() + (with_ids ? 4 * size_t{layout.count} : 0);
  layout.entries = layout.offsets + 8 * size_t{layout.count};
  // With this check, every offset slot read later by EntryReader lies inside the file.
  if (layout.entries > bytes.size()) Damaged(name, "its tables run past its end");
  return layout;
}

// The reader at entry i of a table.
IndexBytesReader EntryReader(std::span<const uint8_t> bytes, const std::string &name,
                             const TableLayout &layout, size_t i) {
  // The 8-byte offset counts from the first entry, not from the start of the file.
  IndexBytesReader at(bytes.subspan(layout.offsets + 8 * i, 8), name);
  const uint64_t offset = at.U64();
  const size_t room = bytes.size() - layout.entries;
  // An offset at or past the end is refused, so the subspan below stays in range. The entry's
  // fields are then bounded only by the file's end.
  if (offset >= room) Damaged(name, "entry " + std::to_string(i) + " lies past the end");
  return IndexBytesReader(bytes.subspan(layout.entries + offset), name);
}

}  // namespace

CorpusIndex CorpusIndex::Open(const std::string &folder) {
  // Every file is opened in the folder as it was when the manifest was: an index replaced
  // meanwhile (by a build or an add, which swap the whole folder) is opened again, so that a
  // reader gets the old index whole or the new one, never a mixture.
  for (int attempt = 1;; ++attempt) {
    std::string error;
    std::optional<platform::FolderHandle> handle = platform::FolderHandle::Open(folder, &error);
    if (!handle) throw platform::Error("not a qv7 index: " + error);
    try {
      return OpenIn(*handle);
    } catch (const platform::Error &) {
      // A retry happens only when the folder no longer sits at its path, that is, when it was
      // swapped during the open. A failure in a folder still at its path, or on the third attempt,
      // is rethrown.
      if (attempt == 3 || handle->StillAtItsPath()) throw;
    }
  }
}

CorpusIndex CorpusIndex::OpenIn(const platform::FolderHandle &handle) {
  const std::string &folder = handle.path();
  CorpusIndex index;
  index.folder_ = folder;
  std::string error;
  std::optional<platform::MappedFile> manifest =
      platform::MappedFile::OpenIn(handle, kManifestFile, &error);
  if (!manifest) throw platform::Error("not a qv7 index: " + error);
  index.manifest_ = DecodeManifest(manifest->bytes());
  // The loop starts at the second name. Each later file must be listed in the manifest, open, have
  // exactly the listed size and hold at least its 8-byte magic.
  const std::vector<std::string> names = IndexFileNames(index.manifest_.attributes.size());
  for (size_t n = 1; n < names.size(); ++n) {
    const auto listed = std::find_if(index.manifest_.files.begin(), index.manifest_.files.end(),
                                     [&](const IndexFileSize &f) { return f.name == names[n]; });
    if (listed == index.manifest_.files.end()) Damaged(kManifestFile, "it lists no " + names[n]);
    std::optional<platform::MappedFile> file =
        platform::MappedFile::OpenIn(handle, names[n], &error);
    if (!file) throw IndexDamaged("damaged index: " + error);
    if (file->size() != listed->size)
      Damaged(names[n], "its size is " + std::to_string(file->size()) + " bytes, not the " +
                            std::to_string(listed->size) + " its manifest says");
    if (file->size() < 8) Damaged(names[n], "shorter than its magic");
    index.files_.emplace(names[n], std::move(*file));
  }
  const std::pair<std::string, std::string_view> magics[] = {{kTextsFile, kTextsMagic},
                                                             {kTextFile, kTextMagic},
                                                             {kOffsetsFile, kOffsetsMagic},
                                                             {kPartsFile, kPartsMagic},
                                                             {kFoldFile, kFoldMagic}};
  for (const auto &[name, magic] : magics) IndexBytesReader(index.File(name), name).Magic(magic);
  for (size_t a = 0; a < index.manifest_.attributes.size(); ++a) {
    IndexBytesReader(index.File(LexiconFile(a)), LexiconFile(a)).Magic(kLexiconMagic);
    IndexBytesReader(index.File(PostingsFile(a)), PostingsFile(a)).Magic(kPostingsMagic);
    IndexBytesReader(index.File(StreamFile(a)), StreamFile(a)).Magic(kStreamMagic);
    // The lexicon layout is computed once and kept in attributes_, so Entry and IndexOfId do not
    // re-read the header.
    const TableLayout layout = LayoutOf(index.File(LexiconFile(a)), LexiconFile(a), true);
    index.attributes_.push_back({LexiconFile(a), PostingsFile(a), StreamFile(a),
                                 index.File(LexiconFile(a)), index.File(PostingsFile(a)),
                                 index.File(StreamFile(a)), layout.count, layout.offsets,
                                 layout.entries});
    // The stream's footer: its tokens must be the manifest's.
    const auto stream = index.File(StreamFile(a));
    // A stream ends with a 12-byte footer (a 64-bit token count and a 32-bit block count). Before
    // the footer comes a table of 8 bytes per block, and the stream starts with an 8-byte magic;
    // these make up the 20-byte minimum.
    if (stream.size() < 20) Damaged(StreamFile(a), "shorter than its footer");
    IndexBytesReader footer(stream.subspan(stream.size() - 12), StreamFile(a));
    const uint64_t tokens = footer.U64();
    const uint32_t blocks = footer.U32();
    // The block count must be the token count rounded up to whole blocks: with blocks of B values,
    // B + 1 tokens need 2 blocks, and the block table must fit in the stream.
    if (tokens != index.manifest_.tokens ||
        blocks != (tokens + kIndexBlockValues - 1) / kIndexBlockValues ||
        stream.size() < 20 + 8 * uint64_t{blocks})
      Damaged(StreamFile(a), "its footer does not hold its tokens");
  }
  IndexBytesReader texts(index.File(kTextsFile), kTextsFile);
  texts.Magic(kTextsMagic);
  const uint32_t count = texts.Count(60);
  if (count != index.manifest_.texts) Damaged(kTextsFile, "it holds another number of texts");
  index.texts_.reserve(count);
  for (uint32_t t = 0; t < count; ++t) index.texts_.push_back(DecodeText(texts));
  // Bytes left after the last decoded text mean the count and the records disagree.
  if (texts.left() != 0) Damaged(kTextsFile, "bytes after its last text");
  // CheckTexts runs last, so later reads of the text, offsets and parts files can rely on each
  // text's ranges.
  index.CheckTexts();
  return index;
}

// Walks the texts in order. Their tokens must run on from 0 without gaps, and each byte range must
// lie inside its file. Offsets are checked against the size before size - offset is taken, so no
// unsigned subtraction wraps.
void CorpusIndex::CheckTexts() {
  uint64_t token = 0, characters = 0;
  const uint64_t text_size = File(kTextFile).size(), offsets_size = File(kOffsetsFile).size(),
                 parts_size = File(kPartsFile).size();
  for (const IndexText &t : texts_) {
    const auto bad = [&](const std::string &why) {
      Damaged(kTextsFile, "text " + t.name + ": " + why);
    };
    // Example: texts of 5 and 3 tokens must start at tokens 0 and 5; a second text starting at 6
    // is damage.
    if (t.first_token != token) bad("its tokens do not follow the text before");
    token += t.tokens;
    characters += t.length;
    uint64_t frames = 0, content = 0;
    for (const auto &[frame, size] : t.text_blocks) {
      frames += frame;
      content += size;
    }
    // frames sums the compressed block sizes read back to back from text_offset; content sums
    // their decompressed sizes.
    if (t.text_offset < 8 || t.text_offset > text_size || frames > text_size - t.text_offset)
      bad("its text lies outside text.qv7i");
    // WTF-8 takes one to three bytes a unit.
    if (content < t.length || content > 3 * uint64_t{t.length})
      bad("its text blocks hold another length");
    if (t.offsets_offset < 8 || t.offsets_offset > offsets_size ||
        t.offsets_bytes > offsets_size - t.offsets_offset)
      bad("its offsets lie outside offsets.qv7i");
    // parts_bytes 0 means the text has no parts frame, so its parts offset is not checked.
    if (t.parts_bytes != 0 && (t.parts_offset < 8 || t.parts_offset > parts_size ||
                               t.parts_bytes > parts_size - t.parts_offset))
      bad("its parts lie outside parts.qv7i");
    // No text may list attribute 0, nor one past the manifest's attributes.
    for (const uint32_t a : t.attributes)
      if (a == 0 || a >= manifest_.attributes.size()) bad("an attribute the index has not");
  }
  // The per-text sums must equal the manifest's totals.
  if (token != manifest_.tokens || characters != manifest_.characters)
    Damaged(kTextsFile, "its texts' tokens and characters are not the manifest's totals");
}

std::span<const uint8_t> CorpusIndex::File(const std::string &name) const {
  // at throws std::out_of_range for a name that OpenIn did not map.
  return files_.at(name).bytes();
}

// Decompresses the text's zstd blocks in order, straight into a WTF-8 buffer grown by each block's
// expected size. It then converts the buffer to UTF-16 and checks the result's length against the
// record.
std::u16string CorpusIndex::RunningText(size_t t) const {
  const IndexText &text = texts_.at(t);
  const auto file = File(kTextFile);
  std::string wtf8;
  uint64_t at = text.text_offset;
  for (const auto &[frame, size] : text.text_blocks) {
    const size_t before = wtf8.size();
    wtf8.resize(before + size);
    size_t got = 0;
    try {
      got = platform::ZstdDecompressInto(
          file.subspan(at, frame),
          std::span(reinterpret_cast<uint8_t *>(wtf8.data()) + before, size));
    } catch (const platform::Error &error) {
      Damaged(kTextFile, "text " + text.name + ": " + error.what());
    }
    // A block that decompresses to a different size than recorded is damage, even when zstd itself
    // succeeded.
    if (got != size) Damaged(kTextFile, "text " + text.name + ": a block of another size");
    at += frame;
  }
  std::u16string running = Wtf8ToUtf16(wtf8);
  if (running.size() != text.length) Damaged(kTextFile, "text " + text.name + ": another length");
  return running;
}

// Cuts a plain text into words with the rule used at build time. The ICU rule goes through a
// TextSegments object made on first use; it is kept in the caller's pointer so it can be reused.
// The other rule uses ForEachWord. The third field of each token is set to its ordinal in the
// text.
std::vector<TextToken> PlainTokens(std::u16string_view text, IndexWordRule rule,
                                   std::unique_ptr<TextSegments> &segments) {
  std::vector<TextToken> tokens;
  if (rule == IndexWordRule::kIcu) {
    if (!segments) segments = std::make_unique<TextSegments>();
    segments->SetText(text);
    for (const TFoundSpan &word : segments->Words())
      tokens.push_back({static_cast<uint32_t>(word.start), static_cast<uint32_t>(word.length),
                        static_cast<uint32_t>(tokens.size())});
  } else {
    ForEachWord(text, [&](size_t start, size_t length) {
      tokens.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(length),
                        static_cast<uint32_t>(tokens.size())});
    });
  }
  return tokens;
}

std::vector<TextToken> CorpusIndex::Tokens(size_t t) const {
  const IndexText &text = texts_.at(t);
  if (!text.annotated) {
    std::unique_ptr<TextSegments> segments;
    std::vector<TextToken> tokens = PlainTokens(RunningText(t), manifest_.word_rule, segments);
    // A different count means words are now cut differently than at build time, so the token
    // positions in the streams would no longer line up.
    if (tokens.size() != text.tokens)
      Damaged(kTextsFile, "text " + text.name +
                              ": its words are not cut as when the index was "
                              "built (" +
                              std::to_string(tokens.size()) + " tokens, not " +
                              std::to_string(text.tokens) + "): rebuild it");
    return tokens;
  }
  // Annotated texts store offsets block by block: a run of gaps (from the previous token's end to
  // the next start), then a run of lengths. Example: gaps 0,1 with lengths 3,4 give tokens 0–3 and
  // 4–8.
  const auto bytes = File(kOffsetsFile).subspan(text.offsets_offset, text.offsets_bytes);
  std::vector<TextToken> tokens(text.tokens);
  std::vector<uint32_t> gaps, lengths;
  size_t at = 0;
  uint64_t end = 0;
  for (size_t first = 0; first < tokens.size(); first += kIndexBlockValues) {
    // The last block holds only the tokens that remain.
    const size_t n = std::min<size_t>(kIndexBlockValues, tokens.size() - first);
    gaps.resize(n);
    lengths.resize(n);
    try {
      at += platform::DecodeUint32s(bytes.subspan(at), gaps);
      at += platform::DecodeUint32s(bytes.subspan(at), lengths);
    } catch (const platform::Error &error) {
      Damaged(kOffsetsFile, "text " + text.name + ": " + error.what());
    }
    for (size_t k = 0; k < n; ++k) {
      const uint64_t start = end + gaps[k];
      end = start + lengths[k];
      if (end > text.length) Damaged(kOffsetsFile, "text " + text.name + ": a token past its end");
      tokens[first + k] = {static_cast<uint32_t>(start), lengths[k],
                           static_cast<uint32_t>(first + k)};
    }
  }
  // Every stored byte must be consumed; leftovers mean the offsets and the token count disagree.
  if (at != bytes.size()) Damaged(kOffsetsFile, "text " + text.name + ": bytes after its offsets");
  return tokens;
}

// Builds the full view of one text: running text, tokens, and the record's structures, metadata
// and part count. It adds one TokenAttribute per listed attribute, taken from the compressed parts
// frame when the text has one, and otherwise from the attribute's value stream with one part per
// token.
AnnotatedText CorpusIndex::Annotated(size_t t) const {
  const IndexText &record = texts_.at(t);
  AnnotatedText text;
  text.format = record.format;
  text.text = RunningText(t);
  text.tokens = Tokens(t);
  text.structures = record.structures;
  text.metadata = record.metadata;
  text.parts = record.parts;
  if (record.parts_bytes != 0) {
    // Split tokens: the parts and their values as the reader gave them.
    const auto frame = File(kPartsFile).subspan(record.parts_offset, record.parts_bytes);
    const std::vector<uint8_t> bytes = platform::ZstdDecompress(frame, size_t{1} << 30);
    IndexBytesReader in(bytes, kPartsFile);
    // The frame first gives each token's first part. These must never decrease and must stay below
    // the part count.
    if (in.Count(4) != text.tokens.size()) in.Fail("text " + record.name + ": another token count");
    uint32_t last = 0;
    for (TextToken &token : text.tokens) {
      token.first_part = in.U32();
      if (token.first_part < last || token.first_part >= text.parts)
        in.Fail("text " + record.name + ": parts out of order");
      last = token.first_part;
    }
    // Then, for each attribute in record order, come its distinct values and one value index per
    // part.
    if (in.Count(8) != record.attributes.size()) in.Fail("another number of attributes");
    for (const uint32_t a : record.attributes) {
      TokenAttribute attribute{manifest_.attributes[a], {}, {}};
      attribute.values.resize(in.Count(4));
      for (std::string &value : attribute.values) value = in.String();
      attribute.of_part.resize(in.Count(4));
      if (attribute.of_part.size() != text.parts) in.Fail("another number of parts");
      for (uint32_t &v : attribute.of_part) {
        v = in.U32();
        if (v >= attribute.values.size()) in.Fail("a value out of range");
      }
      text.attributes.push_back(std::move(attribute));
    }
    return text;
  }
  // Without a parts frame each token is its own part, so the two counts must match.
  if (text.parts != text.tokens.size())
    Damaged(kTextsFile, "text " + record.name + ": parts without their values");
  for (const uint32_t a : record.attributes) {
    TokenAttribute attribute{manifest_.attributes[a], {}, {}};
    // Stream ids are one above lexicon ids, and 0 means no value, hence id - 1 below.
    const std::vector<uint32_t> ids = StreamValues(a, record.first_token, record.tokens);
    std::map<uint32_t, uint32_t> numbers;
    for (const uint32_t id : ids) {
      if (id == 0) Damaged(StreamFile(a), "text " + record.name + ": a token without its value");
      // numbers gives each stream id its slot in values, in order of first appearance. Example:
      // ids 7, 3, 7 give values [v7, v3] and of_part 0, 1, 0.
      auto [it, added] = numbers.try_emplace(id, static_cast<uint32_t>(attribute.values.size()));
      if (added) attribute.values.push_back(Entry(a, IndexOfId(a, id - 1)).value);
      attribute.of_part.push_back(it->second);
    }
    text.attributes.push_back(std::move(attribute));
  }
  return text;
}

CorpusText CorpusIndex::CorpusTextOf(size_t t) const {
  const IndexText &record = texts_.at(t);
  CorpusText text;
  text.name = record.name;
  text.searched_lcid = record.lcid;
  if (record.annotated) {
    // The annotated view's text also supplies the bytes, so the text is decompressed only once.
    auto annotated = std::make_shared<AnnotatedText>(Annotated(t));
    text.bytes = RunningTextBytes(annotated->text);
    text.annotated = std::move(annotated);
  } else {
    text.bytes = RunningTextBytes(RunningText(t));
  }
  return text;
}

std::vector<bool> CorpusIndex::TextsOf(const CorpusWalk &walk) const {
  std::vector<bool> taken(texts_.size());
  const TextNames names(walk.text_names);
  for (size_t t = 0; t < texts_.size(); ++t)
    taken[t] = MetadataPasses(texts_[t].metadata, walk.where) && names.Passes(texts_[t].name);
  return taken;
}

size_t CorpusIndex::LexiconSize(size_t a) const {
  return attributes_.at(a).count;
}

// Reads one lexicon entry: value, id, frequency, text count and postings range. It then checks the
// id, the range against the postings file, and the frequency against the corpus's tokens.
LexiconEntry CorpusIndex::Entry(size_t a, size_t index) const {
  const AttributeFiles &files = attributes_.at(a);
  const std::string &name = files.lexicon_name;
  const TableLayout layout{files.count, files.entry_offsets, files.entries};
  if (index >= layout.count) Damaged(name, "no entry " + std::to_string(index));
  IndexBytesReader in = EntryReader(files.lexicon, name, layout, index);
  LexiconEntry entry;
  entry.value = in.String();
  entry.id = in.U32();
  entry.frequency = in.U64();
  entry.texts = in.U32();
  entry.postings_offset = in.U64();
  entry.postings_bytes = in.U32();
  const uint64_t postings = files.postings.size();
  // Fewer than 4 postings bytes are refused, because Positions reads a 4-byte block count from the
  // end of the range.
  if (entry.id >= layout.count || entry.postings_offset < 8 || entry.postings_offset > postings ||
      entry.postings_bytes > postings - entry.postings_offset || entry.postings_bytes < 4 ||
      entry.frequency == 0 || entry.frequency > manifest_.tokens)
    Damaged(name, "entry " + std::to_string(index) + " points outside its postings");
  return entry;
}

size_t CorpusIndex::IndexOfId(size_t a, uint32_t id) const {
  const AttributeFiles &files = attributes_.at(a);
  const std::string &name = files.lexicon_name;
  if (id >= files.count) Damaged(name, "no id " + std::to_string(id));
  // The id table starts at byte 12, after the magic and the count, with 4 bytes per id.
  IndexBytesReader in(files.lexicon.subspan(12 + 4 * size_t{id}, 4), name);
  const uint32_t index = in.U32();
  if (index >= files.count) Damaged(name, "id " + std::to_string(id) + " has no entry");
  return index;
}

// A lower-bound binary search over the lexicon, comparing UTF-16 code units; each probe decodes
// one entry.
std::optional<size_t> CorpusIndex::Find(size_t a, std::u16string_view value) const {
  size_t low = 0, high = LexiconSize(a);
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    const std::u16string at = Wtf8ToUtf16(Entry(a, middle).value);
    if (at < value)
      low = middle + 1;
    else
      high = middle;
  }
  // low is the first entry not below value; it is a match only when equal.
  if (low < LexiconSize(a) && Wtf8ToUtf16(Entry(a, low).value) == value) return low;
  return std::nullopt;
}

size_t CorpusIndex::FoldedSize() const {
  // The header is read again on every call; nothing is cached.
  return LayoutOf(File(kFoldFile), kFoldFile, false).count;
}

// An entry is a folded form and the indices of the attribute-0 lexicon entries filed under it.
// Each index must lie inside that lexicon.
std::pair<std::u16string, std::vector<size_t>> CorpusIndex::FoldedEntry(size_t i) const {
  const auto bytes = File(kFoldFile);
  const TableLayout layout = LayoutOf(bytes, kFoldFile, false);
  if (i >= layout.count) Damaged(kFoldFile, "no entry " + std::to_string(i));
  IndexBytesReader in = EntryReader(bytes, kFoldFile, layout, i);
  std::pair<std::u16string, std::vector<size_t>> entry;
  entry.first = Wtf8ToUtf16(in.String());
  entry.second.resize(in.Count(4));
  for (size_t &form : entry.second) {
    form = in.U32();
    if (form >= LexiconSize(0)) in.Fail("a form outside the lexicon");
  }
  return entry;
}

// The same lower-bound search as Find, over the folded view. It returns an empty list when the
// form is absent.
std::vector<size_t> CorpusIndex::FoldedForms(std::u16string_view folded) const {
  size_t low = 0, high = FoldedSize();
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (FoldedEntry(middle).first < folded)
      low = middle + 1;
    else
      high = middle;
  }
  if (low < FoldedSize()) {
    auto entry = FoldedEntry(low);
    if (entry.first == folded) return entry.second;
  }
  return {};
}

// A value's postings range starts with the compressed blocks and ends with a 4-byte block count.
// Before the count sits a table of 8 bytes per block: the block's first position, then its data
// offset. Each block decodes ascending positions from its first.
std::vector<uint32_t> CorpusIndex::Positions(size_t a, size_t index) const {
  const LexiconEntry entry = Entry(a, index);
  const std::string &name = attributes_.at(a).postings_name;
  const auto bytes = attributes_[a].postings.subspan(entry.postings_offset, entry.postings_bytes);
  IndexBytesReader footer(bytes.subspan(bytes.size() - 4), name);
  const uint32_t blocks = footer.U32();
  if (blocks != (entry.frequency + kIndexBlockValues - 1) / kIndexBlockValues ||
      8 * uint64_t{blocks} > bytes.size() - 4)
    Damaged(name, "a value's blocks are not its frequency's");
  // data is where the block table begins, and so where the compressed blocks must end.
  const size_t data = bytes.size() - 4 - 8 * size_t{blocks};
  IndexBytesReader table(bytes.subspan(data, 8 * size_t{blocks}), name);
  std::vector<uint32_t> positions(entry.frequency);
  for (uint32_t b = 0; b < blocks; ++b) {
    const uint32_t first = table.U32();
    const uint32_t offset = table.U32();
    if (offset > data) Damaged(name, "a block lies past its value's data");
    const size_t from = size_t{b} * kIndexBlockValues;
    // The last block holds the remainder: a frequency of B + 1 gives a full block and one of a
    // single position.
    const size_t n = std::min<size_t>(kIndexBlockValues, positions.size() - from);
    try {
      platform::DecodeAscendingUint32s(bytes.subspan(offset, data - offset), first,
                                       std::span(positions).subspan(from, n));
    } catch (const platform::Error &error) {
      Damaged(name, error.what());
    }
    // The last position of each block must be below the token count, and each block must start
    // after the previous block's last position.
    if (positions[from + n - 1] >= manifest_.tokens ||
        (b > 0 && positions[from] <= positions[from - 1]))
      Damaged(name, "positions out of order or past the last token");
  }
  return positions;
}

std::vector<uint32_t> CorpusIndex::StreamValues(size_t a, uint64_t first, size_t count) const {
  const std::string &name = attributes_.at(a).stream_name;
  const auto bytes = attributes_[a].stream;
  // Written as count > tokens - first, so that first + count cannot overflow.
  if (first > manifest_.tokens || count > manifest_.tokens - first)
    throw std::out_of_range("token positions past the index's last");
  // The block count comes from the manifest's tokens, which OpenIn checked against the footer, so
  // table is where the block table begins.
  const uint64_t blocks = (manifest_.tokens + kIndexBlockValues - 1) / kIndexBlockValues;
  const size_t table = bytes.size() - 12 - 8 * blocks;
  // Whole blocks are decoded in place, the first and last through a block of their own.
  std::vector<uint32_t> values(count), block;
  size_t filled = 0;
  for (uint64_t p = first; p < first + count;) {
    const uint64_t b = p / kIndexBlockValues;
    IndexBytesReader at(bytes.subspan(table + 8 * b, 8), name);
    // Block offsets count from after the 8-byte magic.
    const uint64_t offset = at.U64() + 8;
    if (offset > table) Damaged(name, "a block lies past its data");
    const size_t in_block =
        std::min<uint64_t>(kIndexBlockValues, manifest_.tokens - b * kIndexBlockValues);
    const size_t skip = p - b * kIndexBlockValues;
    const size_t take = std::min<uint64_t>(in_block - skip, first + count - p);
    // A block that is needed whole is decoded straight into values. A partial one goes through
    // block: first = B - 2 with count 4 decodes block 0, copies its last 2 values (skip B - 2),
    // then takes the first 2 of block 1.
    const bool whole = skip == 0 && take == in_block;
    block.resize(whole ? 0 : in_block);
    const std::span<uint32_t> into =
        whole ? std::span(values).subspan(filled, in_block) : std::span(block);
    try {
      platform::DecodeUint32s(bytes.subspan(offset, table - offset), into);
    } catch (const platform::Error &error) {
      Damaged(name, error.what());
    }
    if (!whole) std::copy_n(block.begin() + static_cast<ptrdiff_t>(skip), take, &values[filled]);
    filled += take;
    p += take;
  }
  uint32_t highest = 0;
  for (const uint32_t value : values) highest = std::max(highest, value);
  // The highest id may equal LexiconSize, because stream ids are one above lexicon ids.
  if (highest > LexiconSize(a)) Damaged(name, "an id outside its lexicon");
  return values;
}

size_t CorpusIndex::TextOfPosition(uint64_t position) const {
  // upper_bound finds the first text starting after the position, and the text before it holds it.
  // Example: texts starting at 0, 5 and 8 put position 6 in text 1.
  const auto after =
      std::upper_bound(texts_.begin(), texts_.end(), position,
                       [](uint64_t p, const IndexText &t) { return p < t.first_token; });
  return static_cast<size_t>(after - texts_.begin()) - 1;
}

}  // namespace qv7
