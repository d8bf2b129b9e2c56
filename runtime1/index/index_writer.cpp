#include "runtime1/index/index_writer.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <queue>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "platform/case_mapping.h"
#include "platform/integer_blocks.h"
#include "platform/streams.h"
#include "platform/zstd_codec.h"
#include "runtime1/index/corpus_index.h"
#include "runtime1/index/run_sort.h"

namespace qv7 {

namespace {

constexpr int kTextLevel = 3;

// The value an attribute has at a position of a text that lacks the attribute.
constexpr uint32_t kNoValue = UINT32_MAX;

// The distinct values of one attribute as they come, with their counts; found by an
// open-addressed table of (hash tag, id + 1) slots, which stays small enough to be cached.
struct Lexicon {
  explicit Lexicon(std::string attribute) : name(std::move(attribute)), slots(1024, 0) {}

  std::string name;
  std::vector<std::string> values;  // by temporary id, in the order met
  std::vector<uint64_t> frequency;
  std::vector<uint32_t> texts, last_text;
  std::vector<uint64_t> slots;  // at most half full

  // The value's id, counted once more in text `text`.
  uint32_t Intern(std::string_view value, uint32_t text) {
    const uint32_t id = IdOf(value);
    ++frequency[id];
    if (last_text[id] != text) {
      last_text[id] = text;
      ++texts[id];
    }
    return id;
  }

  // The value's id, with counts made elsewhere (another index's texts, numbered before any
  // text Intern will be told of) added.
  uint32_t AddCounted(std::string_view value, uint64_t count, uint32_t in_texts) {
    const uint32_t id = IdOf(value);
    frequency[id] += count;
    texts[id] += in_texts;
    return id;
  }

 private:
  // The value's id, a new one with no counts if it is new.
  uint32_t IdOf(std::string_view value) {
    const uint64_t hash = std::hash<std::string_view>{}(value);
    size_t slot = Find(value, hash);
    if (slots[slot] == 0) {
      values.emplace_back(value);
      frequency.push_back(0);
      texts.push_back(0);
      last_text.push_back(UINT32_MAX);
      slots[slot] = SlotOf(hash, values.size() - 1);
      if (2 * values.size() > slots.size()) slot = Grow(value, hash);
    }
    return static_cast<uint32_t>(slots[slot] & 0xFFFFFFFFu) - 1;
  }
  static uint64_t SlotOf(uint64_t hash, size_t id) {
    return (hash & 0xFFFFFFFF00000000u) | static_cast<uint64_t>(id + 1);
  }
  // The slot holding `value`, or the empty one where it would go.
  size_t Find(std::string_view value, uint64_t hash) const {
    const size_t mask = slots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      const uint64_t held = slots[slot];
      if (held == 0) return slot;
      if ((held >> 32) == (hash >> 32) && values[(held & 0xFFFFFFFFu) - 1] == value) return slot;
    }
  }
  // Doubles the table; returns the slot of `value` in it.
  size_t Grow(std::string_view value, uint64_t hash) {
    slots.assign(2 * slots.size(), 0);
    for (size_t id = 0; id < values.size(); ++id) {
      const uint64_t h = std::hash<std::string_view>{}(values[id]);
      slots[Find(values[id], h)] = SlotOf(h, id);
    }
    return Find(value, hash);
  }
};

// One attribute's value at every position from `start` on, as temporary ids (kNoValue where a
// text lacks the attribute). The positions since the last spill are held; a spill writes them
// as two runs: the ids as they are, for the token stream, and the positions grouped by value
// (GroupedByValue), for the postings.
struct ValueColumn {
  explicit ValueColumn(const std::string &scratch, uint32_t from)
      : start(from), held_from(from), stream_runs(scratch), posting_runs(scratch) {}
  uint32_t start;      // positions before it lack the attribute
  uint32_t held_from;  // the position of ids[0]
  std::vector<uint32_t> ids;
  SortRuns stream_runs, posting_runs;
};

// The positions of `ids` (the first at `first`) grouped by value: for each id present, in
// ascending order, the id, how many positions it has and those positions, ascending.
std::vector<uint32_t> GroupedByValue(std::span<const uint32_t> ids, uint32_t first, size_t values) {
  std::vector<uint64_t> slot(values, 0);
  size_t present = 0, placed = 0;
  for (const uint32_t id : ids) {
    if (id == kNoValue) continue;
    present += slot[id]++ == 0 ? 1 : 0;
    ++placed;
  }
  std::vector<uint32_t> grouped(2 * present + placed);
  uint64_t at = 0;
  for (uint32_t id = 0; id < values; ++id) {
    const uint64_t count = slot[id];
    if (count == 0) continue;
    grouped[at] = id;
    grouped[at + 1] = static_cast<uint32_t>(count);
    slot[id] = at + 2;
    at += 2 + count;
  }
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i] != kNoValue) grouped[slot[ids[i]]++] = first + static_cast<uint32_t>(i);
  return grouped;
}

std::span<const uint8_t> BytesOf(std::span<const uint32_t> values) {
  return {reinterpret_cast<const uint8_t *>(values.data()), values.size() * sizeof(uint32_t)};
}

using ValueSource = RunReader<uint32_t>;

// The next value of a source that must have one.
uint32_t Take(ValueSource &source) {
  uint32_t value = 0;
  if (!source.Next(value)) throw platform::Error("a sort run of the index build ends too soon");
  return value;
}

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
  std::vector<std::unique_ptr<ValueColumn>> columns;  // by attribute number
  std::map<std::string, uint32_t> attribute_numbers;
  std::vector<IndexText> texts;
  uint64_t tokens = 0, characters = 0;
  std::string value;  // the value being interned

  State(std::string f, IndexManifest base, size_t b)
      : folder(std::move(f)),
        manifest(std::move(base)),
        budget(b),
        text(folder, kTextFile, kTextMagic),
        offsets(folder, kOffsetsFile, kOffsetsMagic),
        parts(folder, kPartsFile, kPartsMagic) {
    NumberOf("word");
  }

  uint32_t NumberOf(const std::string &name) {
    auto [it, added] = attribute_numbers.try_emplace(name, static_cast<uint32_t>(lexicons.size()));
    if (added) {
      lexicons.emplace_back(name);
      columns.push_back(std::make_unique<ValueColumn>(folder, static_cast<uint32_t>(tokens)));
    }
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

  // Every attribute's value at each of the text's tokens; an attribute the text lacks has none.
  void AddValues(uint32_t text_number, std::u16string_view running,
                 std::span<const TextToken> tokens, const AnnotatedText *annotated,
                 IndexText &record) {
    Lexicon &word = lexicons[0];
    std::vector<uint32_t> &word_ids = columns[0]->ids;
    for (const TextToken &token : tokens) {
      value.clear();
      AppendWtf8(running.substr(token.start, token.length), value);
      word_ids.push_back(word.Intern(value, text_number));
    }
    std::vector<bool> given(lexicons.size(), false);
    given[0] = true;
    for (size_t k = 0; annotated != nullptr && k < annotated->attributes.size(); ++k) {
      const uint32_t a = NumberOf(annotated->attributes[k].name);
      given.resize(lexicons.size(), false);
      // A column named "word" is the form itself; of two columns of one name, the first holds.
      if (given[a]) continue;
      given[a] = true;
      record.attributes.push_back(a);
      std::vector<uint32_t> &ids = columns[a]->ids;
      for (size_t t = 0; t < tokens.size(); ++t) {
        const auto [first, end] = annotated->PartsOf(t);
        ids.push_back(end == first + 1
                          ? lexicons[a].Intern(annotated->Value(k, first), text_number)
                          : lexicons[a].Intern(annotated->JoinedValue(k, t), text_number));
      }
    }
    for (size_t a = 0; a < columns.size(); ++a)
      if (!given[a]) columns[a]->ids.insert(columns[a]->ids.end(), tokens.size(), kNoValue);
  }

  // Spills every column's held ids once they take more than a quarter of the budget.
  void SpillWhenFull() {
    size_t held = 0;
    for (const auto &column : columns) held += column->ids.size() * sizeof(uint32_t);
    if (held <= budget / 4) return;
    for (size_t a = 0; a < columns.size(); ++a) {
      ValueColumn &column = *columns[a];
      if (column.ids.empty()) continue;
      column.stream_runs.Add(BytesOf(column.ids));
      column.posting_runs.Add(
          BytesOf(GroupedByValue(column.ids, column.held_from, lexicons[a].values.size())));
      column.held_from += static_cast<uint32_t>(column.ids.size());
      column.ids.clear();
      column.ids.shrink_to_fit();
    }
  }

  // The column's runs of `kind` and then what it holds in memory (`held`), in position order.
  std::vector<ValueSource> SourcesOf(const SortRuns &runs, std::vector<uint32_t> held) const {
    std::vector<ValueSource> sources;
    const size_t buffer = budget / 4 / sizeof(uint32_t) / (runs.Count() + 1);
    for (size_t run = 0; run < runs.Count(); ++run) sources.emplace_back(runs.Open(run), buffer);
    sources.emplace_back(std::move(held));
    return sources;
  }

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

  // Postings: per value (in the order of temporary ids) its blocks of ascending positions,
  // then the skip table (first position and byte offset of each block) and the number of
  // blocks. Returns each temporary id's place (byte offset and size) in the file.
  std::vector<std::pair<uint64_t, uint32_t>> WritePostings(uint32_t a) {
    ValueColumn &column = *columns[a];
    std::vector<std::pair<uint64_t, uint32_t>> where(lexicons[a].values.size());
    OutFile file(folder, PostingsFile(a), kPostingsMagic);
    std::vector<ValueSource> sources =
        SourcesOf(column.posting_runs,
                  GroupedByValue(column.ids, column.held_from, lexicons[a].values.size()));
    // The next value of each source, smallest first; of equal ones, the earlier source's.
    using Head = std::pair<uint32_t, size_t>;
    std::priority_queue<Head, std::vector<Head>, std::greater<Head>> heads;
    for (size_t s = 0; s < sources.size(); ++s) {
      uint32_t id = 0;
      if (sources[s].Next(id)) heads.push({id, s});
    }
    std::vector<uint32_t> block;
    std::vector<uint8_t> bytes;
    IndexBytesWriter table;
    uint32_t id = kNoValue, blocks = 0;
    uint64_t start = 0, written = 0;
    const auto flush_block = [&] {
      if (block.empty()) return;
      table.U32(block.front());
      table.U32(static_cast<uint32_t>(written));
      bytes.clear();
      platform::AppendAscendingUint32s(block, block.front(), bytes);
      file.Write(bytes);
      written += bytes.size();
      ++blocks;
      block.clear();
    };
    const auto end_value = [&] {
      if (id == kNoValue) return;
      flush_block();
      table.U32(blocks);
      file.Write(table);
      where.at(id) = {start, static_cast<uint32_t>(file.size() - start)};
    };
    while (!heads.empty()) {
      const auto [next, s] = heads.top();
      heads.pop();
      if (next != id) {
        end_value();
        id = next;
        start = file.size();
        written = 0;
        blocks = 0;
      }
      for (uint32_t count = Take(sources[s]); count > 0; --count) {
        block.push_back(Take(sources[s]));
        if (block.size() == kIndexBlockValues) flush_block();
      }
      uint32_t following = 0;
      if (sources[s].Next(following)) heads.push({following, s});
    }
    end_value();
    column.posting_runs.Clear();
    manifest.files.push_back(file.Commit());
    return where;
  }

  // The token stream: the value's id + 1 at each position (0 where a text lacks the
  // attribute), in blocks, then the table of the blocks' byte offsets, the tokens and the
  // number of blocks.
  void WriteStream(uint32_t a, const Order &order) {
    ValueColumn &column = *columns[a];
    OutFile file(folder, StreamFile(a), kStreamMagic);
    std::vector<uint64_t> table;
    std::vector<uint32_t> block;
    std::vector<uint8_t> bytes;
    const auto put = [&](uint32_t value) {
      if (block.empty()) table.push_back(file.size() - kStreamMagic.size());
      block.push_back(value);
      if (block.size() == kIndexBlockValues) {
        bytes.clear();
        platform::AppendUint32s(block, bytes);
        file.Write(bytes);
        block.clear();
      }
    };
    for (uint32_t p = 0; p < column.start; ++p) put(0);
    std::vector<ValueSource> sources = SourcesOf(column.stream_runs, std::move(column.ids));
    for (ValueSource &source : sources)
      source.ForEachStretch([&](std::span<const uint32_t> ids) {
        for (const uint32_t id : ids) put(id == kNoValue ? 0 : order.final_id.at(id) + 1);
      });
    if (!block.empty()) {
      bytes.clear();
      platform::AppendUint32s(block, bytes);
      file.Write(bytes);
    }
    column.stream_runs.Clear();
    IndexBytesWriter w;
    for (const uint64_t offset : table) w.U64(offset);
    w.U64(tokens);
    w.U32(static_cast<uint32_t>(table.size()));
    file.Write(w);
    manifest.files.push_back(file.Commit());
  }

  // The lexicon: the lexicon index of each id, each entry's offset, then the entries in order.
  void WriteLexicon(uint32_t a, const Order &order,
                    const std::vector<std::pair<uint64_t, uint32_t>> &where) {
    const Lexicon &lexicon = lexicons[a];
    const size_t n = lexicon.values.size();
    OutFile file(folder, LexiconFile(a), kLexiconMagic);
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
      entries.U64(where[temporary].first);
      entries.U32(where[temporary].second);
    }
    for (const uint32_t i : index_of_id) head.U32(i);
    for (const uint64_t offset : offsets) head.U64(offset);
    file.Write(head);
    file.Write(entries);
    manifest.files.push_back(file.Commit());
  }

  // The folded view of the words: each upper-cased form with the lexicon indexes of its forms.
  void WriteFolded(const Order &order) {
    const Lexicon &words = lexicons[0];
    std::vector<std::pair<std::u16string, uint32_t>> folded;
    for (uint32_t i = 0; i < words.values.size(); ++i) {
      std::u16string f = Wtf8ToUtf16(words.values[order.sorted[i]]);
      platform::UpperCaseInPlace(f, manifest.lcid);
      folded.emplace_back(std::move(f), i);
    }
    std::sort(folded.begin(), folded.end());
    OutFile file(folder, kFoldFile, kFoldMagic);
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
    manifest.files.push_back(file.Commit());
  }
};

IndexWriter::IndexWriter(std::string folder, IndexManifest base, size_t memory_budget)
    : state_(std::make_unique<State>(std::move(folder), std::move(base), memory_budget)) {}
IndexWriter::~IndexWriter() = default;

void IndexWriter::AddText(IndexText record, std::u16string_view running,
                          std::span<const TextToken> tokens, const AnnotatedText *annotated) {
  State &s = *state_;
  if (s.tokens + tokens.size() > UINT32_MAX)
    throw platform::Error("an index holds at most 4294967295 tokens");
  record.first_token = s.tokens;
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
  s.tokens += tokens.size();
  s.characters += running.size();
  s.texts.push_back(std::move(record));
  s.SpillWhenFull();
}

void IndexWriter::AddIndex(const CorpusIndex &index) {
  State &s = *state_;
  if (!s.texts.empty()) throw std::logic_error("IndexWriter::AddIndex after a text");
  // Its stored texts, offsets and parts, byte for byte after their magic, so that its records'
  // places in them stay as they are.
  s.text.Write(index.File(kTextFile).subspan(kTextMagic.size()));
  s.offsets.Write(index.File(kOffsetsFile).subspan(kOffsetsMagic.size()));
  s.parts.Write(index.File(kPartsFile).subspan(kPartsMagic.size()));
  const std::vector<std::string> &names = index.manifest().attributes;
  std::vector<uint32_t> numbers;  // the writer's number of each of its attributes
  std::vector<std::vector<uint32_t>> temporary(names.size());  // its ids' temporary ids here
  for (size_t a = 0; a < names.size(); ++a) {
    numbers.push_back(s.NumberOf(names[a]));
    temporary[a].assign(index.LexiconSize(a), kNoValue);
  }
  // Values are taken in the order met, as AddText takes them, so that the index is the one
  // its texts and the later ones would make if added one by one.
  for (const IndexText &text : index.texts()) {
    IndexText record = text;
    for (uint32_t &a : record.attributes) a = numbers.at(a);
    for (size_t a = 0; a < names.size(); ++a) {
      Lexicon &lexicon = s.lexicons[numbers[a]];
      std::vector<uint32_t> &ids = s.columns[numbers[a]]->ids;
      for (const uint32_t value : index.StreamValues(a, text.first_token, text.tokens)) {
        if (value == 0) {
          ids.push_back(kNoValue);
          continue;
        }
        uint32_t &id = temporary[a][value - 1];
        if (id == kNoValue) {
          const LexiconEntry entry = index.Entry(a, index.IndexOfId(a, value - 1));
          id = lexicon.AddCounted(entry.value, entry.frequency, entry.texts);
        }
        ids.push_back(id);
      }
    }
    s.tokens += record.tokens;
    s.characters += record.length;
    s.texts.push_back(std::move(record));
    s.SpillWhenFull();
  }
}

void IndexWriter::SetSources(std::vector<IndexSource> sources) {
  state_->manifest.sources = std::move(sources);
}

IndexManifest IndexWriter::Finish() {
  State &s = *state_;
  for (uint32_t a = 0; a < s.lexicons.size(); ++a) {
    const State::Order order = State::OrderOf(s.lexicons[a]);
    const std::vector<std::pair<uint64_t, uint32_t>> where = s.WritePostings(a);
    s.WriteStream(a, order);
    s.WriteLexicon(a, order, where);
    if (a == 0) s.WriteFolded(order);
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
  s.manifest.tokens = s.tokens;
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
