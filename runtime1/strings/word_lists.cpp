/*
 * Counts the words, n-grams or segmented words of UTF-16 texts into a TWordCounter, and from those
 * counts builds frequency lists, text comparisons, lists of repeated chunks and lists of repeated
 * sentences. The counter keeps an open-addressed table of slots; each slot points into a packed
 * store of spellings and to an entry, and when case is merged a second table maps collation keys
 * to entries, so several spellings can share one entry. Counts for the current text wait in the
 * slots. Collect moves them to their entries, or into a batch of per-text counts that Settle adds
 * later, so readers and mergers flush first. AddParts joins counters that were filled apart,
 * renumbering their texts, and can run the joining as parallel tasks. The later sections count
 * many patterns with rolling hashes and keep occurrence lists per file.
 */
#include "runtime1/strings/word_lists.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <unordered_set>

#include "platform/case_mapping.h"
#include "platform/char_categories.h"
#include "platform/files.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"
#include "runtime1/text/sentences_and_words.h"
#include "runtime1/text/text_files.h"

namespace {

// Yield to the host once per this many units of a long walk.
constexpr size_t kYieldEvery = 1 << 16;

// Only the top is clamped: 3,000,000,000 becomes 2,147,483,647, while a value that fits passes
// unchanged.
int32_t Capped(int64_t value) {
  return static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX));
}

}  // namespace

// --- Counting ---

// The most counts collected before they are added to the entries.
constexpr size_t kCountedBatch = size_t{1} << 18;

// Collect must run before text_ changes, because it tags the waiting counts with the text that is
// ending. Settle is forced once 262,144 or more counts are batched, which bounds the batch's
// memory. The lowest and highest text numbers seen are what AddParts checks against a part's
// renumbering table.
void TWordCounter::StartText(int32_t text_number) {
  Collect();
  if (counted_.size() >= kCountedBatch) Settle();
  text_ = text_number;
  lowest_text_ = std::min(lowest_text_, text_number);
  highest_text_ = std::max(highest_text_, text_number);
  ++texts_;
}

// Mixes the units four at a time, reading 64 bits through Load64. The 0 to 3 units left over are
// copied into the low bytes of a zeroed word and xored in. For example, 7 units give one mixing
// round, and then 3 units (6 bytes) are copied.
uint64_t TWordCounter::HashTail(uint64_t h, const char16_t *at, size_t left) {
  for (; left >= 4; left -= 4, at += 4) {
    h = (h ^ Load64(at)) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  uint64_t rest = 0;
  std::memcpy(&rest, at, left * sizeof(char16_t));
  return h ^ rest;
}

// Each stored spelling starts on a block boundary: two units hold its length (low 16 bits, then
// high 16 bits), and the units of the spelling follow. For example, a length of 70,000 is stored
// as 4,464 and then 1.
std::u16string_view TWordCounter::SpellingOf(const Slot &slot) const {
  const char16_t *at = spelled_.data() + size_t{slot.spelled} * kBlockUnits;
  const size_t length = at[0] | (size_t{at[1]} << 16);
  return {at + 2, length};
}

// Xors the high half of the 64-bit hash onto the low half, so that both halves affect the slot
// chosen by the low bits.
uint32_t TWordCounter::KeyHash(std::string_view key) {
  const uint64_t h = std::hash<std::string_view>()(key);
  return static_cast<uint32_t>(h ^ (h >> 32));
}

// Linear probing over a power-of-two table. An empty slot ends the search, since key slots are
// only ever filled until the table is cleared. The 32-bit hash is compared before the key string,
// so most mismatches cost no string compare. An empty table returns -1 at once.
int32_t TWordCounter::FindKey(std::string_view key, uint32_t hash) const {
  if (key_slots_.empty()) return -1;
  const size_t mask = key_slots_.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const KeySlot &slot = key_slots_[at];
    if (slot.entry < 0) return -1;
    if (slot.hash == hash && entries_[static_cast<size_t>(slot.entry)].key == key)
      return slot.entry;
  }
}

void TWordCounter::ReserveKeys(size_t keys) {
  // Starts at 1,024 slots and doubles until the table is at most half full. For example, 1,500
  // keys need more than 3,000 slots, so the table becomes 4,096. When it grows, the old slots are
  // placed again from their stored hashes, without hashing any key string again.
  size_t size = key_slots_.empty() ? 1024 : key_slots_.size();
  while (keys * 2 > size) size *= 2;
  // An unchanged size returns here, which keeps the call from PlaceKey cheap on every insertion.
  if (size == key_slots_.size()) return;
  std::vector<KeySlot> slots(size);
  for (const KeySlot &old : key_slots_) {
    if (old.entry < 0) continue;
    size_t to = old.hash & (size - 1);
    while (slots[to].entry >= 0) to = (to + 1) & (size - 1);
    slots[to] = old;
  }
  key_slots_ = std::move(slots);
}

// Reserving first keeps the load at or below one half, so the probe loop below always reaches an
// empty slot. Duplicates are not detected here, so the caller must already have found the key
// absent.
void TWordCounter::PlaceKey(uint32_t hash, int32_t entry) {
  ReserveKeys(keyed_ + 1);
  const size_t mask = key_slots_.size() - 1;
  size_t at = hash & mask;
  while (key_slots_[at].entry >= 0) at = (at + 1) & mask;
  key_slots_[at] = {hash, entry};
  ++keyed_;
}

bool TWordCounter::SameTail(const Slot &slot, const Query &query) const {
  // PlaceSpelling copies the first kHeadUnits units into slot.head, so only the units after them
  // are read from the spelling store here.
  return SpellingOf(slot).substr(kHeadUnits) == query.text.substr(kHeadUnits);
}

void TWordCounter::NewSpelling(const Query &query, size_t &at) {
  // Lengths are stored in two 16-bit units, which is the reason for the 2^32 - 1 limit.
  if (query.text.size() > UINT32_MAX)
    throw std::length_error("a word list's spelling is longer than 2^32 - 1 units");
  int32_t index = -1;
  // With case merged, spellings that have the same collation key share one entry: the key is
  // looked up first, and a new entry and key slot are made only when it is absent. Without case
  // merging, every new spelling gets its own entry.
  if (merge_case_) {
    std::string key = string_list_detail::CollationKey(query.text);
    const uint32_t hash = KeyHash(key);
    index = FindKey(key, hash);
    if (index < 0) {
      index = Count();
      entries_.push_back({std::u16string(query.text), std::move(key), 0, 0, {}});
      PlaceKey(hash, index);
    }
  } else {
    index = Count();
    entries_.push_back({std::u16string(query.text), {}, 0, 0, {}});
  }
  // first_text_ is kept only when per-text lists are not, since otherwise per_text[0] gives the
  // first text. The size test stops a shared, already existing entry from pushing a second time.
  if (!keep_texts_ && first_text_.size() < entries_.size()) first_text_.push_back(text_);
  PlaceSpelling(query, at, index);
}

// Appends the length and the units, then pads the store to a whole number of blocks, so that a
// 32-bit block index can address the spelling. The slot takes the top 16 bits of the query hash as
// its tag, the head units and an untouched count. `at` is passed by reference because Grow may
// move the slot that was just filled.
void TWordCounter::PlaceSpelling(const Query &query, size_t &at, int32_t index) {
  const size_t block = spelled_.size() / kBlockUnits;
  if (block > UINT32_MAX) throw std::length_error("a word list's spellings exceed 32 GB");
  const size_t length = query.text.size();
  spelled_.push_back(static_cast<char16_t>(length & 0xFFFF));
  spelled_.push_back(static_cast<char16_t>(length >> 16));
  spelled_.insert(spelled_.end(), query.text.begin(), query.text.end());
  spelled_.resize((spelled_.size() + kBlockUnits - 1) / kBlockUnits * kBlockUnits);
  Slot &slot = slots_[at];
  slot.tag = static_cast<uint16_t>(query.hash >> 48);
  slot.length = query.length;
  slot.entry = index;
  slot.count = kUntouched;
  slot.spelled = static_cast<uint32_t>(block);
  std::copy(std::begin(query.head), std::end(query.head), slot.head);
  // Doubling once the table is more than half full keeps the probe chains short and guarantees
  // empty slots.
  if (++spellings_ * 2 > slots_.size()) Grow(at);
}

// A doubling rehash. Slots do not hold the full hash, so each one is hashed again from its stored
// spelling. `moved` maps each old position to its new one; it is used to rewrite touched_ (the
// slots counted in the current text) and the caller's `at`, which would otherwise point at the
// wrong slots.
void TWordCounter::Grow(size_t &at) {
  std::vector<Slot> slots(slots_.size() * 2);
  std::vector<uint32_t> moved(slots_.size());
  const size_t mask = slots.size() - 1;
  for (size_t from = 0; from < slots_.size(); ++from) {
    const Slot &old = slots_[from];
    if (old.entry < 0) continue;
    size_t to = Query(SpellingOf(old)).hash & mask;
    while (slots[to].entry >= 0) to = (to + 1) & mask;
    slots[to] = old;
    moved[from] = static_cast<uint32_t>(to);
  }
  for (uint32_t &t : touched_) t = moved[t];
  at = moved[at];
  slots_ = std::move(slots);
  mask_ = mask;
}

void TWordCounter::ReserveSpellings(size_t spellings) {
  // `at` is a throwaway position here, since Grow needs one to update.
  size_t at = 0;
  while (spellings * 2 > slots_.size()) Grow(at);
}

// Collect then Settle brings every pending count into the entries. The method is const because the
// counting state it changes is modified through const methods.
void TWordCounter::Flush() const {
  Collect();
  Settle();
}

void TWordCounter::Collect() const {
  // slot.count holds that slot's count for the current text, and touched_ lists the positions of
  // slots counted since the last collect. Resetting a count to kUntouched returns the slot to the
  // state that PlaceSpelling gives a new slot.
  if (!keep_texts_) {
    // Without lists, each count goes to its entry at once.
    for (const uint32_t t : touched_) {
      Slot &slot = slots_[t];
      CountIn(static_cast<size_t>(slot.entry), text_, slot.count);
      slot.count = kUntouched;
    }
    touched_.clear();
    return;
  }
  // With per-text lists, each count is batched with its text number, and Settle adds it to the
  // entry later.
  for (const uint32_t t : touched_) {
    Slot &slot = slots_[t];
    counted_.push_back({slot.entry, text_, slot.count});
    slot.count = kUntouched;
  }
  touched_.clear();
}

void TWordCounter::CountIn(size_t entry, int32_t text, int64_t count) const {
  // last_text_ grows lazily, and is filled with kNoText, because entries may have been added since
  // it was last sized. An entry's `texts` rises once per run of counts in one text, so it counts
  // distinct texts as long as a text's counts are not interleaved with another text's.
  if (entry >= last_text_.size()) last_text_.resize(entries_.size(), kNoText);
  entries_[entry].freq += count;
  if (last_text_[entry] != text) {
    last_text_[entry] = text;
    ++entries_[entry].texts;
  }
}

namespace {

// Adds a count in one text to an entry's total and its list of texts.
void AddToEntry(TWordCounter::Entry &entry, int32_t text, int64_t count) {
  // Relies on an entry's counts arriving text by text. A count for the text already at the back of
  // per_text is added to that record; any other text opens a new record and raises `texts`.
  // Per-text counts are capped at INT32_MAX, while freq stays 64-bit.
  entry.freq += count;
  if (!entry.per_text.empty() && entry.per_text.back().long0 == text) {
    entry.per_text.back().long1 = Capped(entry.per_text.back().long1 + count);
  } else {
    entry.per_text.push_back({text, Capped(count)});
    ++entry.texts;
  }
}

}  // namespace

// The direct path is taken when fewer than entries/8 + 16 counts wait (for 1,000 entries, under
// 141) or when no per-text lists are kept. Otherwise counts are tallied per entry so that each
// list grows at most once, to at least double its capacity, and then added in batch order, which
// is text order. settle_counts_ is a reusable buffer, so settling does not allocate a tally each
// time.
void TWordCounter::Settle() const {
  // A few counts (an entry looked at in the middle of a count) go straight to their entries.
  if (counted_.size() < entries_.size() / 8 + 16 || !keep_texts_) {
    for (const Counted &c : counted_)
      AddToEntry(entries_[static_cast<size_t>(c.entry)], c.text, c.count);
    counted_.clear();
    return;
  }
  // Many are counted by entry first, so that each entry's list of texts is sized once, then
  // added in the texts' order.
  std::vector<uint32_t> &added = settle_counts_;
  added.assign(entries_.size(), 0);
  for (const Counted &c : counted_) ++added[static_cast<size_t>(c.entry)];
  for (size_t e = 0; e < added.size(); ++e) {
    if (added[e] == 0) continue;
    std::vector<T2_longint_rec> &per_text = entries_[e].per_text;
    const size_t needed = per_text.size() + added[e];
    if (needed > per_text.capacity()) per_text.reserve(std::max(needed, per_text.capacity() * 2));
  }
  for (const Counted &c : counted_)
    AddToEntry(entries_[static_cast<size_t>(c.entry)], c.text, c.count);
  counted_.clear();
}

// Merges a list of (text, count) records into the entry for `spelling`, creating the entry if the
// spelling is new. Flush runs first so that pending counts are not added after the merged ones.
// Records for the same text are combined with a capped sum. For example, (1,3),(4,2) merged with
// (2,5),(4,1) gives (1,3),(2,5),(4,3). The result is in text order only when both inputs are.
int32_t TWordCounter::AddCounts(std::u16string_view spelling,
                                const std::vector<T2_longint_rec> &per_text) {
  if (!keep_texts_) throw std::logic_error("a word list without counts per text cannot merge them");
  Flush();
  const Query query(spelling);
  size_t at = Probe(query);
  if (slots_[at].entry < 0) NewSpelling(query, at);
  const int32_t index = slots_[at].entry;
  Entry &entry = entries_[static_cast<size_t>(index)];
  std::vector<T2_longint_rec> merged;
  merged.reserve(entry.per_text.size() + per_text.size());
  size_t a = 0, b = 0;
  while (a < entry.per_text.size() || b < per_text.size()) {
    const bool take_a = b >= per_text.size() ||
                        (a < entry.per_text.size() && entry.per_text[a].long0 <= per_text[b].long0);
    T2_longint_rec next = take_a ? entry.per_text[a++] : per_text[b++];
    if (!merged.empty() && merged.back().long0 == next.long0) {
      merged.back().long1 = Capped(int64_t{merged.back().long1} + next.long1);
    } else {
      merged.push_back(next);
    }
  }
  // The token total and the text range grow by the incoming counts only. `texts` is then set from
  // the merged length, since shared texts were combined.
  for (const T2_longint_rec &count : per_text) {
    entry.freq += count.long1;
    tokens_ += count.long1;
    lowest_text_ = std::min(lowest_text_, count.long0);
    highest_text_ = std::max(highest_text_, count.long0);
  }
  entry.per_text = std::move(merged);
  entry.texts = static_cast<int32_t>(entry.per_text.size());
  return index;
}

namespace {

void RunTasks(const TWordCounter::TaskRunner &run, size_t count,
              const std::function<void(size_t)> &task) {
  // With no runner, the tasks run in order on the calling thread. With one, the scheduling is left
  // to the runner.
  if (run) {
    run(count, task);
  } else {
    for (size_t i = 0; i < count; ++i) task(i);
  }
}

// The bounds of at most 64 runs of the weights, each of about the same sum: pieces of the
// joining of the counts per text with about as many counts in each, so that threads taking them
// in turn finish together although the first entries (the common words) hold most.
std::vector<size_t> EqualWeightPieces(const std::vector<size_t> &weights) {
  // A bound is placed after the item at which the running sum first reaches the next sixty-fourth
  // of the total. For example, 128 weights of 1 give 64 pieces of two items each. An item heavier
  // than a sixty-fourth of the total becomes a piece on its own. With a total of zero, every item
  // is its own piece, and an empty input gives one empty piece.
  constexpr size_t kPieces = 64;
  size_t total = 0;
  for (const size_t w : weights) total += w;
  std::vector<size_t> bounds = {0};
  size_t sum = 0;
  for (size_t i = 0; i + 1 < weights.size(); ++i) {
    sum += weights[i];
    if (sum * kPieces >= total * bounds.size()) bounds.push_back(i + 1);
  }
  bounds.push_back(weights.size());
  return bounds;
}

}  // namespace

void TWordCounter::AddParts(std::span<TWordCounter> parts,
                            std::span<const std::vector<int32_t>> numbers, const TaskRunner &run) {
  // numbers[p][t] is the number, in this counter, of part p's text t, so every text a part started
  // needs an entry in that table.
  if (numbers.size() != parts.size())
    throw std::invalid_argument("a word list's parts and their text numbers differ in count");
  for (size_t p = 0; p < parts.size(); ++p) {
    if (parts[p].merge_case_ != merge_case_)
      throw std::invalid_argument("a word list's part merges case otherwise");
    if (parts[p].keep_texts_ != keep_texts_)
      throw std::invalid_argument("a word list's part keeps its counts per text otherwise");
    if (numbers[p].size() < static_cast<size_t>(parts[p].Texts()))
      throw std::invalid_argument("a word list's part has texts without numbers");
  }
  // The texts checked before anything changes, so that a failure leaves every counter as it
  // was.
  for (size_t p = 0; p < parts.size(); ++p) {
    const TWordCounter &part = parts[p];
    // A part with no entries has counted nothing, so its text range is not checked.
    if (part.Count() > 0 &&
        (part.lowest_text_ < 0 || static_cast<size_t>(part.highest_text_) >= numbers[p].size()))
      throw std::invalid_argument("a word list's part counted a text without a number");
  }
  // Both this counter and every part are flushed, so that all counts are in entries before any
  // entry is read or moved.
  Flush();
  RunTasks(run, parts.size(), [&](size_t p) { parts[p].Flush(); });

  // Every entry of every part, in the order its spelling was first met over all texts: by the
  // text it was first met in, then, within a text (which one part counted), by the order the
  // part met it.
  struct First {
    // The text number here, renumbered through `numbers`; an entry never counted in any text takes
    // INT32_MAX so that it sorts last.
    int32_t text;
    uint32_t part;
    int32_t entry;
  };
  const auto before = [](const First &a, const First &b) {
    if (a.text != b.text) return a.text < b.text;
    return a.part != b.part ? a.part < b.part : a.entry < b.entry;
  };
  // A part met its entries text by text, so each part's run is in order already (sorted when
  // not) and the runs are merged.
  std::vector<First> firsts;
  for (size_t p = 0; p < parts.size(); ++p) {
    const std::vector<Entry> &entries = parts[p].entries_;
    const auto run_start = static_cast<ptrdiff_t>(firsts.size());
    const std::vector<int32_t> &first_texts = parts[p].first_text_;
    for (size_t e = 0; e < entries.size(); ++e) {
      const std::vector<T2_longint_rec> &per_text = entries[e].per_text;
      // The first text is per_text[0] when per-text lists are kept, and first_text_ otherwise; -1
      // marks an entry with neither.
      const int32_t first = keep_texts_              ? (per_text.empty() ? -1 : per_text[0].long0)
                            : e < first_texts.size() ? first_texts[e]
                                                     : -1;
      const int32_t text = first < 0 ? INT32_MAX : numbers[p][static_cast<size_t>(first)];
      firsts.push_back({text, static_cast<uint32_t>(p), static_cast<int32_t>(e)});
    }
    if (!std::is_sorted(firsts.begin() + run_start, firsts.end(), before))
      std::sort(firsts.begin() + run_start, firsts.end(), before);
    // Merging each sorted run into the sorted prefix keeps `firsts` ordered after every part, so
    // the entries placed below get entry numbers in the order their spellings were first met.
    std::inplace_merge(firsts.begin(), firsts.begin() + run_start, firsts.end(), before);
  }

  // Each part's entry placed here, new or not: sources[index * parts + p] is the entry of part
  // p that joins entry `index` here (a part has one entry per spelling or key, so one at most).
  // Room for the entries of the largest part and a quarter more (most words are met by every
  // part): the tables grow if need be, and a smaller one is read faster.
  size_t largest = 0;
  // Reserving ahead lets the loop below place entries without rehashing, in the usual case.
  for (const TWordCounter &part : parts) largest = std::max(largest, part.entries_.size());
  largest += largest / 4;
  ReserveSpellings(spellings_ + largest);
  if (merge_case_) ReserveKeys(keyed_ + largest);
  entries_.reserve(entries_.size() + largest);
  const size_t n_parts = parts.size();
  // Sized for the entries here plus one per part entry, which is the most entries this counter can
  // have after the loop; -1 marks a part that has no entry for that index.
  std::vector<int32_t> sources(n_parts * (entries_.size() + firsts.size()), -1);
  std::vector<size_t> weights(entries_.size() + firsts.size(), 0);
  // The places of the entries a few steps ahead are fetched while the ones before are placed:
  // the part's entry sixteen steps ahead, its slot here eight steps ahead.
  const auto part_entry = [&](size_t k) -> Entry & {
    return parts[firsts[k].part].entries_[static_cast<size_t>(firsts[k].entry)];
  };
  for (size_t k = 0; k < firsts.size(); ++k) {
    if (k + 16 < firsts.size()) __builtin_prefetch(&part_entry(k + 16));
    // Hashing entry k + 8's spelling early lets its slot arrive in cache before it is probed.
    if (k + 8 < firsts.size())
      __builtin_prefetch(&slots_[Query(part_entry(k + 8).word).hash & mask_]);
    const First &first = firsts[k];
    Entry &from = part_entry(k);
    const Query query(from.word);
    size_t at = Probe(query);
    // A spelling already here reuses its entry, whichever part or earlier text brought it in.
    int32_t index = slots_[at].entry;
    if (index < 0) {
      // A spelling new here: a new entry, or one whose key is here already; the part made the
      // key.
      const uint32_t hash = merge_case_ ? KeyHash(from.key) : 0;
      // Without case merging, no key is looked up, and the hash of 0 is never used. The part's key
      // is moved into the new entry, which is why every part is cleared at the end.
      index = merge_case_ ? FindKey(from.key, hash) : -1;
      if (index < 0) {
        index = Count();
        entries_.push_back({from.word, std::move(from.key), 0, 0, {}});
        // Without per-text lists, the renumbered first text is recorded, so that a later AddParts
        // can still order this entry.
        if (!keep_texts_) first_text_.push_back(first.text);
        if (merge_case_) PlaceKey(hash, index);
      }
      PlaceSpelling(query, at, index);
    }
    const size_t i = static_cast<size_t>(index);
    sources[i * n_parts + first.part] = first.entry;
    // One more than the number of records, so that an entry without per-text lists still weighs
    // something when pieces are cut.
    weights[i] += from.per_text.size() + 1;
  }

  // The counts per text joined in pieces of about equal weight.
  if (!keep_texts_) last_text_.resize(entries_.size(), kNoText);
  // Trimmed to the entries actually made, so that the pieces cover exactly entries_.
  weights.resize(entries_.size());
  const std::vector<size_t> bounds = EqualWeightPieces(weights);
  // Each entry index lies in exactly one piece, and each part entry feeds exactly one index. This
  // means concurrent tasks never write the same entry here or move the same part entry. last_text_
  // was sized above so that no task has to resize it.
  RunTasks(run, bounds.size() - 1, [&](size_t piece) {
    for (size_t i = bounds[piece]; i < bounds[piece + 1]; ++i)
      if (weights[i] > 0)
        JoinTexts(i, parts, std::span(sources).subspan(i * n_parts, n_parts), numbers);
  });

  for (size_t p = 0; p < parts.size(); ++p) {
    tokens_ += parts[p].tokens_;
    texts_ += parts[p].texts_;
    if (parts[p].texts_ > 0)
      text_ = std::max(text_, numbers[p][static_cast<size_t>(parts[p].texts_ - 1)]);
    if (parts[p].Count() > 0) {
      lowest_text_ = std::min(lowest_text_, numbers[p][static_cast<size_t>(parts[p].lowest_text_)]);
      highest_text_ =
          std::max(highest_text_, numbers[p][static_cast<size_t>(parts[p].highest_text_)]);
    }
  }
  // The parts are cleared because their keys and per-text lists were moved out.
  RunTasks(run, parts.size(), [&](size_t p) { parts[p].Clear(); });
}

namespace {

// `into` (text numbers here, ascending) merged with `from` (a part's text numbers, ascending,
// renumbered by `numbers` on the way); no text is in both. The merge runs from the back, in
// place: `into` grows once, often within the room it has.
void MergeRenumbered(std::vector<T2_longint_rec> &into, const std::vector<T2_longint_rec> &from,
                     const std::vector<int32_t> &numbers) {
  // Writes from the back of the grown `into`. At each step the larger text number goes last. For
  // example, into (1),(5) with a part's text mapped to 3 becomes (1),(3),(5). Once `from` is used
  // up, the rest of `into` is already in place. No text may be in both lists, because equal
  // numbers are not combined.
  const size_t kept = into.size();
  into.resize(kept + from.size());
  T2_longint_rec *out = into.data() + into.size();
  const T2_longint_rec *a = into.data() + kept;
  const T2_longint_rec *b = from.data() + from.size();
  const int32_t *const number = numbers.data();
  // Without a branch on which list comes next: the texts of the parts interleave at random.
  while (b != from.data() && a != into.data()) {
    // Each record of the part is renumbered as it is read.
    const T2_longint_rec next_b = {number[b[-1].long0], b[-1].long1};
    const T2_longint_rec next_a = a[-1];
    const bool take_a = next_a.long0 > next_b.long0;
    *--out = take_a ? next_a : next_b;
    // The pointers advance by the boolean, without a branch.
    a -= take_a;
    b -= !take_a;
  }
  // What remains of `from` holds numbers below every record of `into` that is still unmerged.
  while (b != from.data()) {
    --b;
    *--out = {number[b->long0], b->long1};
  }
}

}  // namespace

void TWordCounter::JoinTexts(size_t index, std::span<TWordCounter> parts,
                             std::span<const int32_t> sources,
                             std::span<const std::vector<int32_t>> numbers) {
  // Texts of other parts: no text twice, and every text already here comes first.
  Entry &to = entries_[index];
  // Sums of freq and texts are exact, because no text is counted by two parts.
  for (size_t p = 0; p < parts.size(); ++p) {
    if (sources[p] < 0) continue;
    const size_t e = static_cast<size_t>(sources[p]);
    Entry &from = parts[p].entries_[e];
    to.freq += from.freq;
    to.texts += from.texts;
    if (!keep_texts_) {
      // The last text counted, renumbered, so that counting may go on after the parts.
      const std::vector<int32_t> &last = parts[p].last_text_;
      // A part's last_text_ may be shorter than its entries, since CountIn grows it lazily. The
      // later of the renumbered last texts is kept, so that CountIn can go on counting this entry
      // in following texts.
      if (e < last.size() && last[e] != kNoText) {
        const int32_t here = numbers[p][static_cast<size_t>(last[e])];
        if (last_text_[index] == kNoText || last_text_[index] < here) last_text_[index] = here;
      }
      continue;
    }
    // The first list to arrive is moved in and renumbered in place; any later list is merged.
    if (to.per_text.empty()) {
      to.per_text = std::move(from.per_text);
      for (T2_longint_rec &count : to.per_text)
        count.long0 = numbers[p][static_cast<size_t>(count.long0)];
    } else {
      MergeRenumbered(to.per_text, from.per_text, numbers[p]);
    }
  }
}

// The exact spelling is tried first. With case merged, the collation key then finds an entry whose
// stored spelling differs only in what the key ignores. The result is -1 when neither matches.
int32_t TWordCounter::IndexOf(std::u16string_view spelling) const {
  const int32_t k = slots_[Probe(Query(spelling))].entry;
  if (k >= 0) return k;
  if (!merge_case_) return -1;
  const std::string key = string_list_detail::CollationKey(spelling);
  return FindKey(key, KeyHash(key));
}

void TWordCounter::Clear() {
  touched_.clear();
  counted_.clear();
  entries_.clear();
  spelled_.clear();
  spellings_ = 0;
  // The slot table is reset to 4,096 slots with mask 4,095; a power-of-two size is what every `&
  // mask` probe relies on.
  slots_.assign(1 << 12, Slot{});
  mask_ = slots_.size() - 1;
  key_slots_.clear();
  keyed_ = 0;
  last_text_.clear();
  first_text_.clear();
  // Text numbers, the text range and the token total all start again from zero.
  text_ = texts_ = 0;
  lowest_text_ = highest_text_ = 0;
  tokens_ = 0;
}

namespace {

// The first bytes of a collation key, or the first units of a spelling, as a number that
// orders as they do (zeros after the end): two entries whose numbers differ are in that order,
// so that most comparisons of a ranking read neither key.
uint64_t KeyPrefix(std::string_view key) {
  // The key's first 8 bytes, most significant first, with a shorter key padded by zeros, so "ab"
  // gets a smaller prefix than "abc".
  uint64_t prefix = 0;
  for (size_t i = 0; i < 8; ++i)
    prefix = prefix << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  return prefix;
}

uint64_t WordPrefix(std::u16string_view word) {
  uint64_t prefix = 0;
  // The same idea for spellings: four 16-bit units, the first one in the top bits.
  for (size_t i = 0; i < 4; ++i) prefix = prefix << 16 | (i < word.size() ? word[i] : 0u);
  return prefix;
}

}  // namespace

// Sorts by descending freq when by_freq is set; otherwise every freq is 0, so the order is by key
// or spelling alone. Ties fall to the prefix, then the full collation key, then the spelling's
// code units. Keys are unique with case merged and spellings are unique without it, so the order
// does not depend on entry numbers.
std::vector<int32_t> TWordCounter::Ranked(bool by_freq) const {
  Flush();
  struct Ranking {
    int64_t freq;
    uint64_t prefix;
    int32_t index;
  };
  std::vector<Ranking> ranking(entries_.size());
  for (size_t i = 0; i < ranking.size(); ++i) {
    const Entry &entry = entries_[i];
    ranking[i] = {by_freq ? entry.freq : 0,
                  merge_case_ ? KeyPrefix(entry.key) : WordPrefix(entry.word),
                  static_cast<int32_t>(i)};
  }
  std::sort(ranking.begin(), ranking.end(), [this](const Ranking &x, const Ranking &y) {
    if (x.freq != y.freq) return x.freq > y.freq;
    if (x.prefix != y.prefix) return x.prefix < y.prefix;
    const Entry &a = entries_[static_cast<size_t>(x.index)];
    const Entry &b = entries_[static_cast<size_t>(y.index)];
    const int c = merge_case_ ? a.key.compare(b.key) : 0;
    if (c != 0) return c < 0;
    return platform::CompareCodeUnits(a.word, b.word) < 0;
  });
  std::vector<int32_t> order(ranking.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = ranking[i].index;
  return order;
}

void CountWordsOfTxt(std::u16string_view text, TWordCounter &counter, int32_t min_len) {
  // The host is called once per 65,536 units of text passed. Words shorter than min_len are
  // skipped. After cancellation the walk still runs to the end but adds nothing.
  size_t next_yield = kYieldEvery;
  ForEachWord(text, [&](size_t start, size_t length) {
    if (start >= next_yield) {
      next_yield = start + kYieldEvery;
      platform::CallYieldHook();
    }
    if (static_cast<int64_t>(length) >= min_len && !counter.Cancelled())
      counter.Add(text.substr(start, length));
  });
}

void CountWordsOfTxt(std::u16string_view text, TWordCounter &counter,
                     const std::function<bool(std::u16string_view)> &accept) {
  size_t next_yield = kYieldEvery;
  ForEachWord(text, [&](size_t start, size_t length) {
    if (start >= next_yield) {
      next_yield = start + kYieldEvery;
      platform::CallYieldHook();
    }
    const std::u16string_view word = text.substr(start, length);
    // A null `accept` lets every word in.
    if (!counter.Cancelled() && (!accept || accept(word))) counter.Add(word);
  });
}

// --- N-grams ---

namespace {

using platform::CategoryBit;
using platform::CharCategory;

// Letters and numbers make up n-gram words, marks extend a word already open, and the punctuation
// categories end words.
constexpr uint32_t kNGramWord = CategoryBit(CharCategory::Ll) | CategoryBit(CharCategory::Lm) |
                                CategoryBit(CharCategory::Lo) | CategoryBit(CharCategory::Lt) |
                                CategoryBit(CharCategory::Lu) | CategoryBit(CharCategory::Nd) |
                                CategoryBit(CharCategory::Nl) | CategoryBit(CharCategory::No);
constexpr uint32_t kMarks =
    CategoryBit(CharCategory::Mn) | CategoryBit(CharCategory::Mc) | CategoryBit(CharCategory::Me);
constexpr uint32_t kPunctuation = CategoryBit(CharCategory::Pc) | CategoryBit(CharCategory::Pd) |
                                  CategoryBit(CharCategory::Pe) | CategoryBit(CharCategory::Pf) |
                                  CategoryBit(CharCategory::Pi) | CategoryBit(CharCategory::Po) |
                                  CategoryBit(CharCategory::Ps);

// The n-gram being built: its words joined by spaces, and where each word starts.
class NGramBuilder {
 public:
  // An n of 0 or less is treated as 1, so single words are counted.
  NGramBuilder(std::u16string_view text, int32_t n, TWordCounter &counter,
               const TTellCountEvent &progress)
      : text_(text), n_(std::max(n, 1)), counter_(counter), progress_(progress) {}

  bool Open() const { return open_; }
  // The first unit of a word records where that word starts in pending_.
  void Append(size_t at, size_t units) {
    if (!open_) starts_.push_back(pending_.size());
    open_ = true;
    pending_.append(text_.substr(at, units));
  }
  // A word ends at a blank, a control or a symbol: the n-gram runs on.
  void EndByBlank(size_t at) {
    // With fewer than n words, the word is kept and a joining space is added.
    if (!open_) return;
    open_ = false;
    ++words_;
    if (words_ >= n_) {
      Step(true, at);
    } else {
      pending_.push_back(u' ');
    }
  }
  // A word ends at punctuation: a complete n-gram is counted and, unless sliding, ended.
  void EndByPunctuation(bool sliding, size_t at) {
    // With fewer than n words, Step adds a space and the words carry on past the punctuation.
    if (!open_) return;
    open_ = false;
    ++words_;
    Step(sliding, at);
  }

 private:
  // Records pending_ once n words are complete. Sliding drops the first word and keeps the rest.
  // For example, with n = 2 and "a b c": after "b", "a b" is recorded, the start offsets go from
  // {0,2} to {0}, pending_ becomes "b " and words_ becomes 1; after "c", "b c" is recorded. With n
  // = 1, only one start exists, so everything is cleared after each record.
  void Step(bool sliding, size_t at) {
    if (words_ >= n_) {
      Record(at);
      if (!sliding || starts_.size() < 2) {
        pending_.clear();
        starts_.clear();
        words_ = 0;
        return;
      }
      const size_t cut = starts_[1];
      pending_.erase(0, cut);
      starts_.erase(starts_.begin());
      for (size_t &s : starts_) s -= cut;
      --words_;
    }
    pending_.push_back(u' ');
  }
  // pending_ has no trailing space at this point, because the joining space is added after
  // recording. Progress is reported only when the count created a new entry, as the position's
  // percentage of the text: position 500 in 2,000 units reports 25.
  void Record(size_t at) {
    const int32_t before = counter_.Count();
    counter_.Add(std::u16string_view(pending_).substr(0, pending_.size()));
    if (progress_ && counter_.Count() > before && !text_.empty())
      progress_(static_cast<int32_t>(static_cast<int64_t>(at) * 100 /
                                     static_cast<int64_t>(text_.size())));
  }

  std::u16string_view text_;
  int32_t n_;
  TWordCounter &counter_;
  const TTellCountEvent &progress_;
  std::u16string pending_;
  std::vector<size_t> starts_;
  int32_t words_ = 0;
  bool open_ = false;
};

// From a "<" at `at`: the position of its ">", or, once more than max_tag_len units were
// passed, of the first unit at or below U+0020; the length when neither comes.
size_t PassTag(std::u16string_view text, size_t at, int32_t max_tag_len) {
  // `passed` counts from the "<". For example, with max_tag_len 3, "<abcd efg" stops at the blank
  // after "abcd", since more than 3 units were passed before it.
  size_t k = at + 1;
  int64_t passed = 1;
  while (k < text.size() && text[k] != u'>') {
    if (passed > max_tag_len && platform::IsTrimmable(text[k])) break;
    ++k;
    ++passed;
  }
  return k;
}

// Passes characters that cannot start a word, and whole tags; the position of the next word
// character or the length.
size_t SkipToWord(std::u16string_view text, size_t i, int32_t max_tag_len) {
  while (i < text.size()) {
    // The tag is passed together with the ">" or blank it stopped at.
    if (text[i] == u'<') {
      i = PassTag(text, i, max_tag_len);
      if (i < text.size()) ++i;
      continue;
    }
    const platform::CategoryAndUnits cu = platform::CategoryAt(text, i);
    if (platform::InCategories(cu.category, kNGramWord)) return i;
    i += cu.units;
  }
  return i;
}

}  // namespace

// Walks the text one character at a time, by category. Word characters, and marks inside a word,
// are appended. Format characters are skipped without ending a word. A "<" passes a tag.
// Punctuation or a mark outside a word ends a word by punctuation, and anything else ends it by a
// blank. The final call records a last complete n-gram. Cancellation is checked only at yield
// points.
void CountNGramsOfTxt(std::u16string_view text, int32_t n, int32_t max_tag_len,
                      TWordCounter &counter, const TTellCountEvent &progress) {
  NGramBuilder gram(text, n, counter, progress);
  size_t next_yield = kYieldEvery;
  size_t i = SkipToWord(text, 0, max_tag_len);
  while (i < text.size()) {
    if (i >= next_yield) {
      next_yield = i + kYieldEvery;
      platform::CallYieldHook();
      if (counter.Cancelled()) return;
    }
    const platform::CategoryAndUnits cu = platform::CategoryAt(text, i);
    const CharCategory c = cu.category;
    if (platform::InCategories(c, kNGramWord) ||
        (gram.Open() && platform::InCategories(c, kMarks))) {
      gram.Append(i, cu.units);
      i += cu.units;
      continue;
    }
    if (c == CharCategory::Cf) {
      i += cu.units;
      continue;
    }
    if (text[i] == u'<') {
      // PassTag may return the text's length, which ends the loop.
      i = PassTag(text, i, max_tag_len);  // the ">" or blank reached is taken next
      continue;
    }
    if (platform::InCategories(c, kPunctuation | kMarks)) {
      // Connectors, dashes and commas let the n-gram slide on; other punctuation ends it once it
      // is complete.
      const bool sliding = c == CharCategory::Pc || c == CharCategory::Pd || text[i] == u',';
      gram.EndByPunctuation(sliding, i);
    } else {
      gram.EndByBlank(i);
    }
    i = SkipToWord(text, i + cu.units, max_tag_len);
  }
  gram.EndByPunctuation(true, text.size());
}

namespace {

// What lies between two segmented words.
struct GapKind {
  bool blank = true;  // nothing, or only blanks, symbols and controls
  bool ends = false;  // punctuation other than a comma, a dash or a connector
};

// Any punctuation makes the gap non-blank, and only punctuation other than a comma, dash or
// connector makes it ending. An empty gap stays blank.
GapKind KindOfGap(std::u16string_view gap) {
  GapKind kind;
  for (size_t i = 0; i < gap.size();) {
    const platform::CategoryAndUnits cu = platform::CategoryAt(gap, i);
    if (platform::InCategories(cu.category, kPunctuation)) {
      kind.blank = false;
      // The full-width and ideographic commas of East Asian text are commas too.
      const bool sliding = cu.category == CharCategory::Pc || cu.category == CharCategory::Pd ||
                           gap[i] == u',' || gap[i] == u'\uFF0C' || gap[i] == u'\u3001';
      if (!sliding) kind.ends = true;
    }
    i += cu.units;
  }
  return kind;
}

// Calls each(start, length) for every word the segmenter finds, yielding to the host on the
// way; stops calling once the counter is cancelled.
void ForEachSegmentedWord(std::u16string_view text, platform::WordSegmenter &segmenter,
                          const TWordCounter &counter,
                          const std::function<void(size_t, size_t)> &each) {
  size_t next_yield = kYieldEvery;
  segmenter.ForEachWord(text, [&](size_t start, size_t length) {
    if (start >= next_yield) {
      next_yield = start + kYieldEvery;
      platform::CallYieldHook();
    }
    if (!counter.Cancelled()) each(start, length);
  });
}

}  // namespace

// The segmenter decides where words are; only their length is filtered here.
void CountSegmentedWordsOfTxt(std::u16string_view text, platform::WordSegmenter &segmenter,
                              TWordCounter &counter, int32_t min_len) {
  ForEachSegmentedWord(text, segmenter, counter, [&](size_t start, size_t length) {
    if (static_cast<int64_t>(length) >= min_len) counter.Add(text.substr(start, length));
  });
}

void CountSegmentedNGramsOfTxt(std::u16string_view text, int32_t n,
                               platform::WordSegmenter &segmenter, TWordCounter &counter) {
  // The segmented counter has no progress reporting, so an empty callback is passed, and Record
  // skips it.
  const TTellCountEvent no_progress;
  NGramBuilder gram(text, n, counter, no_progress);
  size_t end = 0;  // of the last word
  ForEachSegmentedWord(text, segmenter, counter, [&](size_t start, size_t length) {
    // The first word has no open n-gram, so no gap is read before it. Each later word ends the
    // previous one according to the gap between them, with the end of the previous word as the
    // position.
    if (gram.Open()) {
      const GapKind gap = KindOfGap(text.substr(end, start - end));
      if (gap.blank) {
        gram.EndByBlank(end);
      } else {
        gram.EndByPunctuation(!gap.ends, end);
      }
    }
    gram.Append(start, length);
    end = start + length;
  });
  // Also runs after cancellation, so a complete last n-gram is still recorded.
  gram.EndByPunctuation(true, text.size());
}

// --- Word and n-gram lists ---

TWordFreqList WordFreqListOf(const TWordCounter &counter, bool sort_by_freq) {
  // Frequencies above INT32_MAX are capped in the list.
  TWordFreqList list;
  list.Capacity(counter.Count());
  for (const int32_t i : counter.Ranked(sort_by_freq))
    list.AddObject(counter.At(i).word, Capped(counter.At(i).freq));
  // The entries are in the words' order already, which is the sorted list's order.
  if (!sort_by_freq) list.SetSorted(true);
  return list;
}

TWordFreqList SimpleWordListOfTxt(std::u16string_view text, int32_t min_len, bool sort_by_freq) {
  TWordCounter counter;
  CountWordsOfTxt(text, counter, min_len);
  return WordFreqListOf(counter, sort_by_freq);
}

TWordFreqList SimpleWordListOfTxt(std::u16string_view text,
                                  const std::function<bool(std::u16string_view)> &accept,
                                  bool sort_by_freq) {
  TWordCounter counter;
  CountWordsOfTxt(text, counter, accept);
  return WordFreqListOf(counter, sort_by_freq);
}

TWordFreqList SimpleNGramListOfTxt(std::u16string_view text, int32_t n, int32_t max_tag_len,
                                   bool sort_by_freq, const TTellCountEvent &progress) {
  TWordCounter counter;
  CountNGramsOfTxt(text, n, max_tag_len, counter, progress);
  return WordFreqListOf(counter, sort_by_freq);
}

// --- Comparing texts ---

namespace {

TWordCounter UpperCaseWordsOf(std::u16string_view text, int32_t min_len) {
  std::u16string upper(text);
  // Both texts are upper-cased with the same routine, so words that differ only in case are
  // counted together even without case merging.
  platform::UpperCaseInPlace(std::span<char16_t>(upper.data(), upper.size()), 0x0409);
  TWordCounter counter;
  CountWordsOfTxt(upper, counter, min_len);
  return counter;
}

int64_t FreqIn(const TWordCounter &counter, std::u16string_view word) {
  const int32_t i = counter.IndexOf(word);
  return i < 0 ? 0 : counter.At(i).freq;
}

}  // namespace

TFreqDifference BagOfWordsSimilar(std::u16string_view text1, std::u16string_view text2,
                                  int32_t max_diff, int32_t min_word_len, int32_t min_freq) {
  const TWordCounter first = UpperCaseWordsOf(text1, min_word_len);
  const TWordCounter second = UpperCaseWordsOf(text2, min_word_len);
  // The counter with more distinct words is walked, from its most frequent word down. The first
  // word with at least min_freq occurrences whose two counts differ by more than max_diff is
  // reported, with its counts in the order of the two texts. For example, with max_diff 2, counts
  // of 10 and 7 are reported. Words met only in the other text are not examined, and a default
  // result means no word qualified.
  const bool first_larger = first.Count() > second.Count();
  const TWordCounter &larger = first_larger ? first : second;
  const TWordCounter &other = first_larger ? second : first;
  TFreqDifference result;
  for (const int32_t i : larger.Ranked(true)) {
    const TWordCounter::Entry &entry = larger.At(i);
    if (entry.freq < min_freq) continue;
    const int64_t elsewhere = FreqIn(other, entry.word);
    if (std::llabs(entry.freq - elsewhere) <= max_diff) continue;
    result.wd = entry.word;
    result.first_text_freq = Capped(first_larger ? entry.freq : elsewhere);
    result.second_text_freq = Capped(first_larger ? elsewhere : entry.freq);
    break;
  }
  return result;
}

namespace {

std::u16string LoadedWithoutMarkup(std::u16string_view file_name, char16_t open_mark,
                                   char16_t close_mark, int32_t max_tag_span) {
  TPossiblyDodgyTextStringlist lines;
  lines.LoadFromFile(file_name);
  return WithoutMarkup(lines.Text(), open_mark, close_mark, max_tag_span);
}

}  // namespace

TTypeAndTokenRec TypeAndTokenDifferences2Files(std::u16string_view file1, std::u16string_view file2,
                                               char16_t open_mark, char16_t close_mark,
                                               int32_t max_tag_span, int32_t percent,
                                               std::u16string &differing_word) {
  const TTypeAndTokenRec differ{-1, -1};
  differing_word.clear();
  const std::u16string a = LoadedWithoutMarkup(file1, open_mark, close_mark, max_tag_span);
  const std::u16string b = LoadedWithoutMarkup(file2, open_mark, close_mark, max_tag_span);
  // Identical texts differ in nothing, whatever `percent` is; a percent of 0 lets no other
  // difference pass.
  if (a == b) return {0, 0};
  if (percent == 0) return differ;
  // The length difference, as a percentage of the mean length, must be within `percent`. For
  // example, lengths of 900 and 1,100 give 200 / 2,000 × 200 = 20, which fails for any percent
  // below 20. A difference of at least 1 keeps equal-length, unequal texts from passing on length
  // alone.
  const double d = std::max<double>(
      std::abs(static_cast<double>(a.size()) - static_cast<double>(b.size())), 1.0);
  if (d / static_cast<double>(a.size() + b.size()) * 2 * 100 > percent) return differ;
  TWordCounter first, second;
  CountWordsOfTxt(a, first, 1);
  CountWordsOfTxt(b, second, 1);
  int64_t token_diff = 0, token_total = first.Tokens(), shared = 0, new_types = 0;
  // A word of the first text missing from the second adds all its count to the token difference; a
  // shared word adds the absolute difference of its counts.
  for (const int32_t i : first.Ranked(false)) {
    const TWordCounter::Entry &entry = first.At(i);
    const int32_t j = second.IndexOf(entry.word);
    if (j < 0) {
      differing_word = entry.word;
      token_diff += entry.freq;
    } else {
      token_diff += std::llabs(entry.freq - second.At(j).freq);
      ++shared;
    }
  }
  // Words met only in the second text add their counts to both the difference and the total. The
  // words are visited in spelling order, so differing_word ends as the last differing word of the
  // second text, or of the first text if the second has none.
  for (const int32_t j : second.Ranked(false)) {
    const TWordCounter::Entry &entry = second.At(j);
    if (first.IndexOf(entry.word) >= 0) continue;
    differing_word = entry.word;
    token_diff += entry.freq;
    token_total += entry.freq;
    ++new_types;
  }
  // Texts that differ only outside words have no token to compare: nothing differs.
  if (token_total == 0) return {0, 0};
  const int64_t types = first.Count() + new_types;
  // g is the percentage of types shared and h is the token difference as a percentage of tokens.
  // The texts pass when either is within `percent`, and the result gives the count of unshared
  // types and the token difference.
  const double g = static_cast<double>(shared) * 100 / static_cast<double>(types);
  const double h = static_cast<double>(token_diff) * 100 / static_cast<double>(token_total);
  if (h <= percent || g >= 100 - percent) return {Capped(types - shared), Capped(token_diff)};
  return differ;
}

// --- Repeated chunks ---

namespace {

// Adds one occurrence at 1-based position q of a chunk; true when the chunk has now recurred
// (its count went above 1).
bool AddChunkOccurrence(TStringListWith2LongintList &list, std::u16string_view chunk, int32_t q) {
  // A chunk's stored position is that of its first occurrence; later occurrences raise only the
  // count. The function returns true exactly once per chunk, when its count reaches 2.
  int32_t at = 0;
  if (!list.Find(chunk, at)) {
    list.AddOne(std::u16string(chunk), {1, q});
    return false;
  }
  T2_longint_rec rec = list.GetOne(at);
  rec.long0 = Capped(int64_t{rec.long0} + 1);
  list.SetOne(at, rec);
  return rec.long0 == 2;
}

}  // namespace

TStringListWith2LongintList RepeatedXCharChunks(int32_t chunk_len, int32_t min_freq, int32_t limit,
                                                std::u16string_view text,
                                                const TTellCountEvent &progress) {
  TStringListWith2LongintList list;
  list.SetSorted(true);
  const int64_t n = static_cast<int64_t>(text.size());
  if (chunk_len <= 100) return list;  // no trimmed chunk can be longer than 100 characters
  int32_t recurred = 0;
  // p is 1-based, and the text is cut into consecutive pieces of chunk_len units that are trimmed
  // before use.
  for (int64_t p = 1; p + chunk_len <= n;) {
    platform::CallYieldHook();
    const std::u16string_view chunk =
        platform::Trim(text.substr(static_cast<size_t>(p - 1), static_cast<size_t>(chunk_len)));
    p += chunk_len;
    if (progress) progress(static_cast<int32_t>(p * 100 / n));
    if (chunk.size() <= 100) continue;
    // The search starts where the piece ends, so the piece itself is not among its counted
    // occurrences. Searching on from q + 1 counts overlapping occurrences too.
    for (size_t q = text.find(chunk, static_cast<size_t>(p - 1)); q != std::u16string_view::npos;
         q = text.find(chunk, q + 1)) {
      if (AddChunkOccurrence(list, chunk, Capped(static_cast<int64_t>(q) + 1))) ++recurred;
      // Once the list holds `limit` chunks and `limit` of them have recurred, the search for this
      // piece stops.
      if (list.Count() >= limit && recurred >= limit) break;
    }
  }
  // Sorted by descending count, with ties in the list's own order.
  list.CustomSort([&list](const TStringList<T2LongintItem> &l, int32_t a, int32_t b) {
    const int32_t fa = list.GetOne(a).long0, fb = list.GetOne(b).long0;
    if (fa != fb) return fa > fb ? -1 : 1;
    return l.CompareAt(a, b);
  });
  // Deleting from the back keeps the indices still to be read valid.
  for (int32_t i = list.Count() - 1; i >= 0; --i)
    if (list.GetOne(i).long0 < min_freq) list.Delete(i);
  return list;
}

// --- Strings with their occurrences ---

void TStringlistWithListOfOccurrences::Reindex() const {
  // Filling from the last item to the first lets the first of several items with one key win.
  // Setting indexed_ to Count marks the index as current.
  keys_.clear();
  for (int32_t i = Count() - 1; i >= 0; --i)
    keys_[string_list_detail::CollationKey(items_[static_cast<size_t>(i)].text)] = i;
  indexed_ = Count();
}

int32_t TStringlistWithListOfOccurrences::IndexOf(std::u16string_view S) const {
  // A count that differs from the one indexed shows that items were added or removed outside this
  // index, so it is rebuilt.
  if (indexed_ != Count()) Reindex();
  const std::string key = string_list_detail::CollationKey(S);
  auto found = keys_.find(key);
  // A hit is checked against the string actually at that index, because sorting or inserting moves
  // items without updating keys_.
  if (found != keys_.end() &&
      (found->second >= Count() || CompareStrings(Get(found->second), S) != 0)) {
    Reindex();  // the items were moved by an operation the index did not see
    found = keys_.find(key);
  }
  return found == keys_.end() ? -1 : found->second;
}

int32_t TStringlistWithListOfOccurrences::AddOrIncOneByFreq(std::u16string_view S,
                                                            int32_t file_number, int32_t freq) {
  int32_t index = IndexOf(S);
  // A new string gets an empty occurrence list, and its key is indexed at once. Stale indices of
  // other items are caught by IndexOf's check.
  if (index < 0) {
    index = AddObject(std::u16string(S), std::make_unique<TListOfOccurrences>());
    keys_[string_list_detail::CollationKey(S)] = index;
    indexed_ = Count();
  }
  TListOfOccurrences &occurrences = *Objects(index);
  // One record per file number: a file already listed has its frequency added to, and otherwise a
  // new record is made.
  const int32_t k = occurrences.LongIndexOf(file_number, 0);
  if (k >= 0) {
    occurrences.AddToOneFreq(k, freq, true);
  } else {
    occurrences.AddOne({file_number, freq});
  }
  return index;
}

TListOfOccurrences *TStringlistWithListOfOccurrences::GetAListOfOccurrences(int32_t i) const {
  // An index out of range gives nullptr rather than an item.
  return IndexAssigned(i) ? items_[static_cast<size_t>(i)].object.get() : nullptr;
}

int32_t TStringlistWithListOfOccurrences::Repeateds() const {
  int32_t repeated = 0;
  for (int32_t i = 0; i < Count(); ++i) {
    const TListOfOccurrences *occurrences = GetAListOfOccurrences(i);
    // Filled through AddOrIncOneByFreq, more than one record means the string was met in more than
    // one file.
    if (occurrences != nullptr && occurrences->Count() > 1) ++repeated;
  }
  return repeated;
}

namespace {

using TOccurrenceList = TStringlistWithListOfOccurrences;

int64_t TotalFreq(const TOccurrenceList &list, int32_t i) {
  const TListOfOccurrences *occurrences = list.GetAListOfOccurrences(i);
  // A string without an occurrence list counts 0.
  return occurrences == nullptr ? 0 : occurrences->TotalOf(1);
}

int64_t FirstFile(const TOccurrenceList &list, int32_t i) {
  const TListOfOccurrences *occurrences = list.GetAListOfOccurrences(i);
  // Strings without occurrences get INT64_MAX, so that they sort after every file number.
  // Otherwise the file of the first record is used.
  if (occurrences == nullptr || occurrences->Count() == 0) return INT64_MAX;
  return occurrences->GetADouble(0).long0;
}

int32_t DescendingStrings(const TOccurrenceList &list, int32_t a, int32_t b) {
  return -platform::CompareCodeUnits(list.Get(a), list.Get(b));
}

}  // namespace

void TStringlistWithListOfOccurrences::SortAllOccurrencesFreqDescending() {
  CustomSort([](const TStringList &l, int32_t a, int32_t b) {
    const auto &list = static_cast<const TOccurrenceList &>(l);
    const int64_t fa = TotalFreq(list, a), fb = TotalFreq(list, b);
    if (fa != fb) return fa > fb ? -1 : 1;
    return DescendingStrings(list, a, b);
  });
  // The index is invalidated by setting indexed_ to -1, a value Count never has, so the next
  // IndexOf rebuilds it.
  indexed_ = -1;
}

void TStringlistWithListOfOccurrences::SortAllOccurrencesFileAscending() {
  CustomSort([](const TStringList &l, int32_t a, int32_t b) {
    const auto &list = static_cast<const TOccurrenceList &>(l);
    const int64_t fa = FirstFile(list, a), fb = FirstFile(list, b);
    if (fa != fb) return fa < fb ? -1 : 1;
    return DescendingStrings(list, a, b);
  });
  indexed_ = -1;
}

// --- Repeated sentences ---

void TRepeatedChunks::Clear() {
  txt.clear();
  display_index.Clear();
  fnames.Clear();
  // The chunk list is cleared only when one is assigned.
  if (chunks_list) chunks_list->Clear();
}

void TRepeatedChunks::SetSettings(bool ainclude_unterminated_sentences, int32_t atag_span,
                                  int32_t amin_hits, int32_t amin_sent_len, TTellCountEvent athis,
                                  TTellCountEvent aoverall, TTellCountEvent arunning_total) {
  include_unterminated_sentences = ainclude_unterminated_sentences;
  tag_span = atag_span;
  min_hits = amin_hits;
  min_sentence_length = amin_sent_len;
  this_reporting = std::move(athis);
  overall_reporting = std::move(aoverall);
  running_total_reporting = std::move(arunning_total);
}

int32_t TRepeatedChunks::LoadATextFile(std::u16string_view filename) {
  // Returns -1 for a missing file. Otherwise txt is replaced by the file's text without markup,
  // and the file's index in fnames is returned.
  if (!platform::FileExists(platform::Utf16ToUtf8(filename))) return -1;
  TPossiblyDodgyTextStringlist lines;
  lines.LoadFromFile(filename);
  txt = WithoutMarkup(lines.Text(), tag_span);
  return fnames.Add(std::u16string(filename));
}

void TRepeatedChunks::AddToRepeatedSentencesInTxt(int32_t file_number, int32_t total_files) {
  if (!chunks_list) throw std::logic_error("list not assigned");
  // The sentence loop runs only while `processing` stays true, so clearing it stops the scan at
  // the next paragraph.
  processing = true;
  // The overall progress is the file's percentage of all files; a total of 0 reports nothing.
  if (overall_reporting && total_files != 0)
    overall_reporting(static_cast<int32_t>(int64_t{file_number} * 100 / total_files));
  AddedToRepeatedSentencesInTxt(file_number, txt);
  if (running_total_reporting) running_total_reporting(chunks_list->Count());
}

int32_t TRepeatedChunks::AddedToRepeatedSentencesInTxt(int32_t file_number,
                                                       std::u16string_view tagless) {
  if (!chunks_list) throw std::logic_error("chunks_list not assigned");
  const int64_t n = static_cast<int64_t>(tagless.size());
  std::unordered_set<std::string> examined;  // collation keys: case ignored
  std::vector<std::u16string> sentences;
  // Positions here are 1-based. Only text ending in CR LF is read as paragraphs, and each
  // paragraph is trimmed and split into sentences.
  int64_t start = FirstValidStartOfSentence(tagless, 1);
  while (processing) {
    platform::CallYieldHook();
    const size_t crlf = tagless.find(u"\r\n", static_cast<size_t>(std::max<int64_t>(start, 1) - 1));
    if (crlf == std::u16string_view::npos) break;
    const size_t from = static_cast<size_t>(std::max<int64_t>(start, 1) - 1);
    const std::u16string_view paragraph = platform::Trim(tagless.substr(from, crlf - from));
    if (!paragraph.empty()) {
      for (std::u16string &sentence : SentencesExtractedFromParagraph(
               include_unterminated_sentences, min_sentence_length, paragraph)) {
        // Sentences are deduplicated by collation key within one text, so case variants are
        // counted once.
        if (sentence.empty() || !examined.insert(string_list_detail::CollationKey(sentence)).second)
          continue;
        // Progress is reported only for texts longer than 100,000 units.
        if (n > 100000 && this_reporting) this_reporting(static_cast<int32_t>(start * 100 / n));
        sentences.push_back(std::move(sentence));
      }
    }
    // crlf is 0-based, so crlf + 3 is the 1-based position just past the CR LF. For example, a CR
    // at 10 gives 13, which is index 12.
    start = FirstValidStartOfSentence(tagless, static_cast<int32_t>(crlf + 3));
  }
  // All kept sentences are counted over the whole text in one pass. Those reaching min_hits are
  // added under this file number, and the return value is how many strings were new to the list.
  const std::vector<int32_t> counts = OccurrenceCounts(tagless, sentences);
  const int32_t before = chunks_list->Count();
  for (size_t k = 0; k < sentences.size(); ++k) {
    if (counts[k] >= min_hits) chunks_list->AddOrIncOneByFreq(sentences[k], file_number, counts[k]);
  }
  return chunks_list->Count() - before;
}

std::u16string TRepeatedChunks::GetAFilename(int32_t index) const {
  return fnames.IndexAssigned(index) ? fnames.Get(index) : std::u16string();
}

void TRepeatedChunks::SortDescendingFreq() {
  if (chunks_list) chunks_list->SortAllOccurrencesFreqDescending();
}

void TRepeatedChunks::SortAScendingFilenumbers() {
  if (chunks_list) chunks_list->SortAllOccurrencesFileAscending();
}

// --- Counting many patterns in one text ---

namespace {

constexpr size_t kAnchor = 16;
constexpr uint64_t kBase = 0x100000001B3ull;

uint64_t HashOf(std::u16string_view s) {
  uint64_t h = 0;
  // A polynomial hash in kBase that wraps modulo 2^64, the same arithmetic that the rolling update
  // in CountWithAnchor undoes and redoes.
  for (const char16_t c : s) h = h * kBase + c;
  return h;
}

// Counts the patterns whose first `anchor` units hash alike by rolling that hash over the text
// and comparing each candidate in full.
void CountWithAnchor(std::u16string_view text, const std::vector<std::u16string> &patterns,
                     const std::vector<size_t> &members, size_t anchor,
                     std::vector<int32_t> &counts) {
  // Patterns are grouped by the hash of their anchor, and all members of a group are compared in
  // full, so hash collisions cannot give false counts. The filter holds 16,384 words of 64 bits;
  // it is indexed by bits 6 to 19 of the hash and tested on bit h & 63.
  std::unordered_map<uint64_t, std::vector<size_t>> by_hash;
  std::vector<uint64_t> filter(1 << 14, 0);  // 2^20 bits: most positions stop here
  for (const size_t k : members) {
    const uint64_t h = HashOf(std::u16string_view(patterns[k]).substr(0, anchor));
    by_hash[h].push_back(k);
    filter[(h >> 6) & 0x3FFF] |= uint64_t{1} << (h & 63);
  }
  // A text shorter than the anchor holds no pattern of this group.
  if (text.size() < anchor) return;
  uint64_t top = 1;  // kBase^(anchor - 1)
  for (size_t i = 1; i < anchor; ++i) top *= kBase;
  uint64_t h = HashOf(text.substr(0, anchor));
  // Every window start is tested, so overlapping occurrences are counted. The last window starts
  // at text.size() - anchor, and the loop breaks there.
  for (size_t at = 0;; ++at) {
    if (at % kYieldEvery == 0) platform::CallYieldHook();
    if ((filter[(h >> 6) & 0x3FFF] >> (h & 63)) & 1) {
      const auto found = by_hash.find(h);
      if (found != by_hash.end()) {
        for (const size_t k : found->second) {
          const std::u16string &p = patterns[k];
          // A pattern longer than the text left at this position is skipped before comparing.
          if (text.size() - at >= p.size() && text.compare(at, p.size(), p) == 0)
            counts[k] = Capped(int64_t{counts[k]} + 1);
        }
      }
    }
    if (at + anchor >= text.size()) break;
    // Removes the leaving unit's weight of kBase^(anchor - 1), shifts by one power and adds the
    // entering unit, which gives the HashOf value of the next window.
    h = (h - text[at] * top) * kBase + text[at + anchor];
  }
}

}  // namespace

std::vector<int32_t> OccurrenceCounts(std::u16string_view text,
                                      const std::vector<std::u16string> &patterns) {
  // Each pattern is counted with an anchor of min(length, 16) units, so one rolling pass serves
  // every pattern of that anchor length. Empty patterns keep a count of 0.
  std::vector<int32_t> counts(patterns.size(), 0);
  std::vector<std::vector<size_t>> by_anchor(kAnchor + 1);
  for (size_t k = 0; k < patterns.size(); ++k) {
    if (!patterns[k].empty()) by_anchor[std::min(patterns[k].size(), kAnchor)].push_back(k);
  }
  for (size_t anchor = 1; anchor <= kAnchor; ++anchor) {
    if (!by_anchor[anchor].empty())
      CountWithAnchor(text, patterns, by_anchor[anchor], anchor, counts);
  }
  return counts;
}
