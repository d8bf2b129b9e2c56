#include "runtime1/index/index_writer.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/case_mapping.h"
#include "platform/integer_blocks.h"
#include "platform/streams.h"
#include "platform/zstd_codec.h"
#include "runtime1/index/run_sort.h"

namespace qv7 {

namespace {

constexpr int kTextLevel = 3;

// A value of an attribute at a token position.
struct Posting {
  uint32_t attribute, id, position;
  bool operator<(const Posting &o) const {
    return std::tie(attribute, id, position) < std::tie(o.attribute, o.id, o.position);
  }
};
// The same, in stream order.
struct StreamEntry {
  uint32_t attribute, position, id;
  bool operator<(const StreamEntry &o) const {
    return std::tie(attribute, position) < std::tie(o.attribute, o.position);
  }
};

// The distinct values of one attribute as they come, with their counts.
struct Lexicon {
  std::string name;
  std::unordered_map<std::string, uint32_t> ids;
  std::vector<std::string> values;  // by temporary id, in the order met
  std::vector<uint64_t> frequency;
  std::vector<uint32_t> texts, last_text;

  uint32_t Intern(const std::string &value, uint32_t text) {
    auto [it, added] = ids.try_emplace(value, static_cast<uint32_t>(values.size()));
    if (added) {
      values.push_back(value);
      frequency.push_back(0);
      texts.push_back(0);
      last_text.push_back(UINT32_MAX);
    }
    const uint32_t id = it->second;
    ++frequency[id];
    if (last_text[id] != text) {
      last_text[id] = text;
      ++texts[id];
    }
    return id;
  }
};

// A file of the index, written beside its name and committed at the end.
class OutFile {
 public:
  OutFile(const std::string &folder, const std::string &name, std::string_view magic)
      : name_(name), stream_(folder + "/" + name) {
    if (!stream_.IsOpen()) throw platform::Error(stream_.Error());
    Write(std::span(reinterpret_cast<const uint8_t *>(magic.data()), magic.size()));
  }
  void Write(std::span<const uint8_t> bytes) {
    if (!stream_.WriteAll(bytes.data(), bytes.size()))
      throw platform::Error(stream_.Error().empty() ? "cannot write " + stream_.FileName()
                                                    : stream_.Error());
    size_ += bytes.size();
  }
  void Write(IndexBytesWriter &writer) {
    Write(writer.bytes());
    writer.bytes().clear();
  }
  uint64_t size() const { return size_; }
  IndexFileSize Commit() {
    if (!stream_.Commit()) throw platform::Error(stream_.Error());
    return {name_, size_};
  }

 private:
  std::string name_;
  platform::ReplacingFileStream stream_;
  uint64_t size_ = 0;
};

// Whether a < b by their UTF-16 units.
bool Utf16Less(const std::u16string &a, const std::u16string &b) {
  return a < b;
}

}  // namespace

struct IndexWriter::State {
  std::string folder;
  IndexManifest manifest;
  size_t budget;
  OutFile text, offsets, parts;
  std::vector<Lexicon> lexicons;
  std::map<std::string, uint32_t> attribute_numbers;
  RunSorter<Posting> postings;
  std::vector<IndexText> texts;
  uint64_t tokens = 0, characters = 0;

  State(std::string f, IndexManifest base, size_t b)
      : folder(std::move(f)),
        manifest(std::move(base)),
        budget(b),
        text(folder, kTextFile, kTextMagic),
        offsets(folder, kOffsetsFile, kOffsetsMagic),
        parts(folder, kPartsFile, kPartsMagic),
        postings(b / 2, folder) {
    NumberOf("word");
  }

  uint32_t NumberOf(const std::string &name) {
    auto [it, added] = attribute_numbers.try_emplace(name, static_cast<uint32_t>(lexicons.size()));
    if (added) lexicons.push_back(Lexicon{name, {}, {}, {}, {}, {}});
    return it->second;
  }

  void WriteText(IndexText &record, std::u16string_view running) {
    const std::string wtf8 = Utf16ToWtf8(running);
    record.text_offset = text.size();
    size_t at = 0;
    while (at < wtf8.size()) {
      size_t end = std::min(wtf8.size(), at + kIndexTextBlockBytes);
      // A block ends before a character's first byte, never inside one.
      while (end < wtf8.size() && (static_cast<uint8_t>(wtf8[end]) & 0xC0) == 0x80) --end;
      const auto block = std::span(reinterpret_cast<const uint8_t *>(wtf8.data()) + at, end - at);
      const std::vector<uint8_t> frame = platform::ZstdCompress(block, kTextLevel);
      text.Write(frame);
      record.text_blocks.emplace_back(static_cast<uint32_t>(frame.size()),
                                      static_cast<uint32_t>(block.size()));
      at = end;
    }
  }

  void WriteOffsets(IndexText &record, std::span<const TextToken> tokens) {
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> gaps, lengths;
    uint32_t end = 0;
    for (size_t first = 0; first < tokens.size(); first += kIndexBlockValues) {
      gaps.clear();
      lengths.clear();
      for (size_t t = first; t < std::min(tokens.size(), first + kIndexBlockValues); ++t) {
        if (tokens[t].start < end) throw platform::Error(record.name + ": tokens overlap");
        gaps.push_back(tokens[t].start - end);
        lengths.push_back(tokens[t].length);
        end = tokens[t].start + tokens[t].length;
      }
      platform::AppendUint32s(gaps, bytes);
      platform::AppendUint32s(lengths, bytes);
    }
    record.offsets_offset = offsets.size();
    record.offsets_bytes = static_cast<uint32_t>(bytes.size());
    offsets.Write(bytes);
  }

  // The parts of an annotated text whose tokens are split: each token's first part and every
  // attribute's values by part, compressed.
  void WriteParts(IndexText &record, const AnnotatedText &annotated) {
    IndexBytesWriter w;
    w.U32(static_cast<uint32_t>(annotated.tokens.size()));
    for (const TextToken &token : annotated.tokens) w.U32(token.first_part);
    w.U32(static_cast<uint32_t>(annotated.attributes.size()));
    for (const TokenAttribute &attribute : annotated.attributes) {
      w.U32(static_cast<uint32_t>(attribute.values.size()));
      for (const std::string &value : attribute.values) w.String(value);
      w.U32(static_cast<uint32_t>(attribute.of_part.size()));
      for (const uint32_t v : attribute.of_part) w.U32(v);
    }
    const std::vector<uint8_t> frame = platform::ZstdCompress(w.bytes(), kTextLevel);
    record.parts_offset = parts.size();
    record.parts_bytes = static_cast<uint32_t>(frame.size());
    parts.Write(frame);
  }

  void AddValues(uint32_t text_number, std::u16string_view running,
                 std::span<const TextToken> tokens, const AnnotatedText *annotated,
                 IndexText &record) {
    Lexicon &word = lexicons[0];
    for (size_t t = 0; t < tokens.size(); ++t) {
      const std::string form = Utf16ToWtf8(running.substr(tokens[t].start, tokens[t].length));
      const uint32_t id = word.Intern(form, text_number);
      postings.Add({0, id, static_cast<uint32_t>(tokens_ + t)});
    }
    if (annotated == nullptr) return;
    for (size_t k = 0; k < annotated->attributes.size(); ++k) {
      const uint32_t a = NumberOf(annotated->attributes[k].name);
      if (a == 0) continue;  // a column named "word" is the form itself
      record.attributes.push_back(a);
      for (size_t t = 0; t < tokens.size(); ++t) {
        const uint32_t id = lexicons[a].Intern(annotated->JoinedValue(k, t), text_number);
        postings.Add({a, id, static_cast<uint32_t>(tokens_ + t)});
      }
    }
  }
  uint64_t tokens_ = 0;

  // Ids by falling frequency, ties in lexicon order; lexicon order by UTF-16 units.
  struct Order {
    std::vector<uint32_t> sorted;  // temporary ids in lexicon order
    std::vector<uint32_t> final_id, index_of;
  };
  static Order OrderOf(const Lexicon &lexicon) {
    const size_t n = lexicon.values.size();
    std::vector<std::u16string> wide(n);
    for (size_t i = 0; i < n; ++i) wide[i] = Wtf8ToUtf16(lexicon.values[i]);
    Order order;
    order.sorted.resize(n);
    std::iota(order.sorted.begin(), order.sorted.end(), 0u);
    std::sort(order.sorted.begin(), order.sorted.end(),
              [&](uint32_t a, uint32_t b) { return Utf16Less(wide[a], wide[b]); });
    order.index_of.resize(n);
    for (uint32_t i = 0; i < n; ++i) order.index_of[order.sorted[i]] = i;
    std::vector<uint32_t> by_frequency = order.sorted;
    std::stable_sort(by_frequency.begin(), by_frequency.end(), [&](uint32_t a, uint32_t b) {
      return lexicon.frequency[a] > lexicon.frequency[b];
    });
    order.final_id.resize(n);
    for (uint32_t i = 0; i < n; ++i) order.final_id[by_frequency[i]] = i;
    return order;
  }
};

IndexWriter::IndexWriter(std::string folder, IndexManifest base, size_t memory_budget)
    : state_(std::make_unique<State>(std::move(folder), std::move(base), memory_budget)) {}
IndexWriter::~IndexWriter() = default;

void IndexWriter::AddText(IndexText record, std::u16string_view running,
                          std::span<const TextToken> tokens, const AnnotatedText *annotated) {
  State &s = *state_;
  if (s.tokens_ + tokens.size() > UINT32_MAX)
    throw platform::Error("an index holds at most 4294967295 tokens");
  record.first_token = s.tokens_;
  record.tokens = static_cast<uint32_t>(tokens.size());
  record.length = static_cast<uint32_t>(running.size());
  record.annotated = annotated != nullptr;
  record.parts = annotated != nullptr ? annotated->parts : 0;
  record.text_blocks.clear();
  record.attributes.clear();
  s.WriteText(record, running);
  if (annotated != nullptr) {
    s.WriteOffsets(record, tokens);
  } else {
    // A plain text's tokens are cut again from its text by the word rule when asked for.
    record.offsets_offset = s.offsets.size();
    record.offsets_bytes = 0;
  }
  if (annotated != nullptr && annotated->parts > annotated->tokens.size())
    s.WriteParts(record, *annotated);
  s.AddValues(static_cast<uint32_t>(s.texts.size()), running, tokens, annotated, record);
  s.tokens_ += tokens.size();
  s.characters += running.size();
  s.texts.push_back(std::move(record));
}

void IndexWriter::SetSources(std::vector<IndexSource> sources) {
  state_->manifest.sources = std::move(sources);
}

IndexManifest IndexWriter::Finish() {
  State &s = *state_;
  const size_t attributes = s.lexicons.size();
  std::vector<State::Order> orders;
  for (const Lexicon &lexicon : s.lexicons) orders.push_back(State::OrderOf(lexicon));
  // Postings: per value its blocks of ascending positions, then the skip table (first position
  // and byte offset of each block) and the number of blocks.
  std::vector<std::vector<std::pair<uint64_t, uint32_t>>> where(attributes);
  for (size_t a = 0; a < attributes; ++a) where[a].resize(s.lexicons[a].values.size());
  RunSorter<StreamEntry> stream(s.budget / 2, s.folder);
  {
    std::vector<std::unique_ptr<OutFile>> files;
    for (size_t a = 0; a < attributes; ++a)
      files.push_back(std::make_unique<OutFile>(s.folder, PostingsFile(a), kPostingsMagic));
    uint32_t attribute = UINT32_MAX, id = UINT32_MAX;
    std::vector<uint32_t> block;
    std::vector<uint8_t> bytes;
    IndexBytesWriter table;
    uint32_t blocks = 0;
    uint64_t start = 0, written = 0;
    const auto flush_block = [&] {
      if (block.empty()) return;
      table.U32(block.front());
      table.U32(static_cast<uint32_t>(written));
      bytes.clear();
      platform::AppendAscendingUint32s(block, block.front(), bytes);
      files[attribute]->Write(bytes);
      written += bytes.size();
      ++blocks;
      block.clear();
    };
    const auto end_value = [&] {
      if (attribute == UINT32_MAX) return;
      flush_block();
      table.U32(blocks);
      files[attribute]->Write(table);
      where[attribute][id] = {start, static_cast<uint32_t>(files[attribute]->size() - start)};
    };
    s.postings.Finish([&](const Posting &p) {
      if (p.attribute != attribute || p.id != id) {
        end_value();
        attribute = p.attribute;
        id = p.id;
        start = files[attribute]->size();
        written = 0;
        blocks = 0;
      }
      block.push_back(p.position);
      if (block.size() == kIndexBlockValues) flush_block();
      stream.Add({p.attribute, p.position, orders[p.attribute].final_id[p.id]});
    });
    end_value();
    for (auto &file : files) s.manifest.files.push_back(file->Commit());
  }
  // Token streams: the value id + 1 at each position (0 where a text lacks the attribute), in
  // blocks, then the table of the blocks' byte offsets, the tokens and the blocks.
  {
    std::vector<std::unique_ptr<OutFile>> files;
    for (size_t a = 0; a < attributes; ++a)
      files.push_back(std::make_unique<OutFile>(s.folder, StreamFile(a), kStreamMagic));
    std::vector<std::vector<uint64_t>> tables(attributes);
    std::vector<uint32_t> next(attributes, 0);
    std::vector<uint32_t> block;
    std::vector<uint8_t> bytes;
    uint32_t attribute = 0;
    const auto put = [&](uint32_t a, uint32_t value) {
      if (a != attribute) block.clear();
      attribute = a;
      if (block.empty()) tables[a].push_back(files[a]->size() - kStreamMagic.size());
      block.push_back(value);
      ++next[a];
      if (block.size() == kIndexBlockValues || next[a] == s.tokens_) {
        bytes.clear();
        platform::AppendUint32s(block, bytes);
        files[a]->Write(bytes);
        block.clear();
      }
    };
    const auto fill_to = [&](uint32_t a, uint64_t position) {
      while (next[a] < position) put(a, 0);
    };
    stream.Finish([&](const StreamEntry &e) {
      if (e.attribute != attribute) fill_to(attribute, s.tokens_);
      fill_to(e.attribute, e.position);
      put(e.attribute, e.id + 1);
    });
    for (size_t a = 0; a < attributes; ++a) {
      fill_to(static_cast<uint32_t>(a), s.tokens_);
      IndexBytesWriter w;
      for (const uint64_t offset : tables[a]) w.U64(offset);
      w.U64(s.tokens_);
      w.U32(static_cast<uint32_t>(tables[a].size()));
      files[a]->Write(w);
      s.manifest.files.push_back(files[a]->Commit());
    }
  }
  // Lexicons: the lexicon index of each id, each entry's offset, then the entries in order.
  for (size_t a = 0; a < attributes; ++a) {
    const Lexicon &lexicon = s.lexicons[a];
    const State::Order &order = orders[a];
    const size_t n = lexicon.values.size();
    OutFile file(s.folder, LexiconFile(a), kLexiconMagic);
    IndexBytesWriter entries, head;
    std::vector<uint32_t> index_of_id(n);
    head.U32(static_cast<uint32_t>(n));
    std::vector<uint64_t> offsets;
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t temporary = order.sorted[i];
      index_of_id[order.final_id[temporary]] = i;
      offsets.push_back(entries.bytes().size());
      entries.String(lexicon.values[temporary]);
      entries.U32(order.final_id[temporary]);
      entries.U64(lexicon.frequency[temporary]);
      entries.U32(lexicon.texts[temporary]);
      entries.U64(where[a][temporary].first);
      entries.U32(where[a][temporary].second);
    }
    for (const uint32_t i : index_of_id) head.U32(i);
    for (const uint64_t offset : offsets) head.U64(offset);
    file.Write(head);
    file.Write(entries);
    s.manifest.files.push_back(file.Commit());
  }
  // The folded view of the words: each upper-cased form with the lexicon indexes of its forms.
  {
    const Lexicon &words = s.lexicons[0];
    std::vector<std::pair<std::u16string, uint32_t>> folded;
    for (uint32_t i = 0; i < words.values.size(); ++i) {
      std::u16string f = Wtf8ToUtf16(words.values[orders[0].sorted[i]]);
      platform::UpperCaseInPlace(f, s.manifest.lcid);
      folded.emplace_back(std::move(f), i);
    }
    std::sort(folded.begin(), folded.end());
    OutFile file(s.folder, kFoldFile, kFoldMagic);
    IndexBytesWriter entries, head;
    std::vector<uint64_t> offsets;
    for (size_t i = 0; i < folded.size();) {
      size_t j = i;
      while (j < folded.size() && folded[j].first == folded[i].first) ++j;
      offsets.push_back(entries.bytes().size());
      entries.String(Utf16ToWtf8(folded[i].first));
      entries.U32(static_cast<uint32_t>(j - i));
      for (size_t k = i; k < j; ++k) entries.U32(folded[k].second);
      i = j;
    }
    head.U32(static_cast<uint32_t>(offsets.size()));
    for (const uint64_t offset : offsets) head.U64(offset);
    file.Write(head);
    file.Write(entries);
    s.manifest.files.push_back(file.Commit());
  }
  {
    OutFile file(s.folder, kTextsFile, kTextsMagic);
    IndexBytesWriter w;
    w.U32(static_cast<uint32_t>(s.texts.size()));
    for (const IndexText &t : s.texts) EncodeText(t, w);
    file.Write(w);
    s.manifest.files.push_back(s.text.Commit());
    s.manifest.files.push_back(s.offsets.Commit());
    s.manifest.files.push_back(s.parts.Commit());
    s.manifest.files.push_back(file.Commit());
  }
  s.manifest.version = kIndexFormatVersion;
  s.manifest.attributes.clear();
  for (const Lexicon &lexicon : s.lexicons) s.manifest.attributes.push_back(lexicon.name);
  s.manifest.texts = s.texts.size();
  s.manifest.tokens = s.tokens_;
  s.manifest.characters = s.characters;
  std::sort(s.manifest.files.begin(), s.manifest.files.end(),
            [](const IndexFileSize &a, const IndexFileSize &b) { return a.name < b.name; });
  OutFile manifest(s.folder, kManifestFile, "");
  const std::vector<uint8_t> bytes = EncodeManifest(s.manifest);
  manifest.Write(bytes);
  manifest.Commit();
  return s.manifest;
}

}  // namespace qv7
