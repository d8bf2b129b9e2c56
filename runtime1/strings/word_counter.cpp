// The word counter of word_lists.h: counting words into entries (case merged or not, counts
// per text or only the number of texts), adding up counters of parts of a corpus, ranking,
// and the word and n-gram lists made from a counter.
#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "platform/utf16_text.h"
#include "platform/yield_hook.h"
#include "runtime1/strings/word_lists.h"
#include "runtime1/strings/word_lists_detail.h"
#include "runtime1/text/sentences_and_words.h"

using word_lists_detail::Capped;
using word_lists_detail::kYieldEvery;

// --- Counting ---

// The most counts collected before they are added to the entries.
constexpr size_t kCountedBatch = size_t{1} << 18;

void TWordCounter::StartText(int32_t text_number) {
  Collect();
  if (counted_.size() >= kCountedBatch) Settle();
  text_ = text_number;
  lowest_text_ = std::min(lowest_text_, text_number);
  highest_text_ = std::max(highest_text_, text_number);
  ++texts_;
}

uint64_t TWordCounter::HashTail(uint64_t h, const char16_t *at, size_t left) {
  for (; left >= 4; left -= 4, at += 4) {
    h = (h ^ Load64(at)) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  uint64_t rest = 0;
  std::memcpy(&rest, at, left * sizeof(char16_t));
  return h ^ rest;
}

std::u16string_view TWordCounter::SpellingOf(const Slot &slot) const {
  const char16_t *at = spelled_.data() + size_t{slot.spelled} * kBlockUnits;
  const size_t length = at[0] | (size_t{at[1]} << 16);
  return {at + 2, length};
}

uint32_t TWordCounter::KeyHash(std::string_view key) {
  const uint64_t h = std::hash<std::string_view>()(key);
  return static_cast<uint32_t>(h ^ (h >> 32));
}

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
  size_t size = key_slots_.empty() ? 1024 : key_slots_.size();
  while (keys * 2 > size) size *= 2;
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

void TWordCounter::PlaceKey(uint32_t hash, int32_t entry) {
  ReserveKeys(keyed_ + 1);
  const size_t mask = key_slots_.size() - 1;
  size_t at = hash & mask;
  while (key_slots_[at].entry >= 0) at = (at + 1) & mask;
  key_slots_[at] = {hash, entry};
  ++keyed_;
}

bool TWordCounter::SameTail(const Slot &slot, const Query &query) const {
  return SpellingOf(slot).substr(kHeadUnits) == query.text.substr(kHeadUnits);
}

void TWordCounter::NewSpelling(const Query &query, size_t &at, const std::string *known_key) {
  if (query.text.size() > UINT32_MAX)
    throw std::length_error("a word list's spelling is longer than 2^32 - 1 units");
  int32_t index = -1;
  if (merge_case_) {
    std::string key = known_key ? *known_key : string_list_detail::CollationKey(query.text);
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
  if (!keep_texts_ && first_text_.size() < entries_.size()) first_text_.push_back(text_);
  PlaceSpelling(query, at, index);
}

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
  if (++spellings_ * 2 > slots_.size()) Grow(at);
}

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
  size_t at = 0;
  while (spellings * 2 > slots_.size()) Grow(at);
}

void TWordCounter::Flush() const {
  Collect();
  Settle();
}

void TWordCounter::Collect() const {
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
  for (const uint32_t t : touched_) {
    Slot &slot = slots_[t];
    counted_.push_back({slot.entry, text_, slot.count});
    slot.count = kUntouched;
  }
  touched_.clear();
}

void TWordCounter::CountIn(size_t entry, int32_t text, int64_t count) const {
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
  entry.freq += count;
  if (!entry.per_text.empty() && entry.per_text.back().long0 == text) {
    entry.per_text.back().long1 = Capped(entry.per_text.back().long1 + count);
  } else {
    entry.per_text.push_back({text, Capped(count)});
    ++entry.texts;
  }
}

}  // namespace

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

int32_t TWordCounter::AddCounts(std::u16string_view spelling,
                                std::span<const T2_longint_rec> per_text) {
  if (!keep_texts_) throw std::logic_error("a word list without counts per text cannot merge them");
  Flush();
  const Query query(spelling);
  size_t at = Probe(query);
  if (slots_[at].entry < 0) NewSpelling(query, at);
  const int32_t index = slots_[at].entry;
  Entry &entry = entries_[static_cast<size_t>(index)];
  bool after = entry.per_text.empty() || per_text.empty() ||
               per_text.front().long0 > entry.per_text.back().long0;
  for (size_t i = 1; after && i < per_text.size(); ++i)
    after = per_text[i].long0 > per_text[i - 1].long0;
  if (after) {
    // Texts after the entry's, each once (a count of texts not counted before): appended.
    entry.per_text.insert(entry.per_text.end(), per_text.begin(), per_text.end());
  } else {
    std::vector<T2_longint_rec> merged;
    merged.reserve(entry.per_text.size() + per_text.size());
    size_t a = 0, b = 0;
    while (a < entry.per_text.size() || b < per_text.size()) {
      const bool take_a = b >= per_text.size() || (a < entry.per_text.size() &&
                                                   entry.per_text[a].long0 <= per_text[b].long0);
      T2_longint_rec next = take_a ? entry.per_text[a++] : per_text[b++];
      if (!merged.empty() && merged.back().long0 == next.long0) {
        merged.back().long1 = Capped(int64_t{merged.back().long1} + next.long1);
      } else {
        merged.push_back(next);
      }
    }
    entry.per_text = std::move(merged);
  }
  for (const T2_longint_rec &count : per_text) {
    entry.freq += count.long1;
    tokens_ += count.long1;
    lowest_text_ = std::min(lowest_text_, count.long0);
    highest_text_ = std::max(highest_text_, count.long0);
  }
  entry.texts = static_cast<int32_t>(entry.per_text.size());
  return index;
}

int32_t TWordCounter::AddNewTexts(std::u16string_view spelling,
                                  std::span<const T2_longint_rec> per_text) {
  return AddNewTexts(spelling, per_text, nullptr);
}

void TWordCounter::Reserve(size_t spellings) {
  ReserveSpellings(spellings);
  if (merge_case_) ReserveKeys(spellings);
  entries_.reserve(spellings);
  if (!keep_texts_) first_text_.reserve(spellings);
}

int32_t TWordCounter::AddNewTexts(std::u16string_view spelling,
                                  std::span<const T2_longint_rec> per_text,
                                  const std::string *key) {
  if (keep_texts_) return AddCounts(spelling, per_text);
  Flush();
  const Query query(spelling);
  size_t at = Probe(query);
  if (slots_[at].entry < 0) NewSpelling(query, at, key);
  const int32_t index = slots_[at].entry;
  for (const T2_longint_rec &count : per_text) {
    CountIn(static_cast<size_t>(index), count.long0, count.long1);
    tokens_ += count.long1;
    lowest_text_ = std::min(lowest_text_, count.long0);
    highest_text_ = std::max(highest_text_, count.long0);
  }
  return index;
}

namespace {

void RunTasks(const TWordCounter::TaskRunner &run, size_t count,
              const std::function<void(size_t)> &task) {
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
    if (part.Count() > 0 &&
        (part.lowest_text_ < 0 || static_cast<size_t>(part.highest_text_) >= numbers[p].size()))
      throw std::invalid_argument("a word list's part counted a text without a number");
  }
  Flush();
  RunTasks(run, parts.size(), [&](size_t p) { parts[p].Flush(); });

  // Every entry of every part, in the order its spelling was first met over all texts: by the
  // text it was first met in, then, within a text (which one part counted), by the order the
  // part met it.
  struct First {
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
      const int32_t first = keep_texts_              ? (per_text.empty() ? -1 : per_text[0].long0)
                            : e < first_texts.size() ? first_texts[e]
                                                     : -1;
      const int32_t text = first < 0 ? INT32_MAX : numbers[p][static_cast<size_t>(first)];
      firsts.push_back({text, static_cast<uint32_t>(p), static_cast<int32_t>(e)});
    }
    if (!std::is_sorted(firsts.begin() + run_start, firsts.end(), before))
      std::sort(firsts.begin() + run_start, firsts.end(), before);
    std::inplace_merge(firsts.begin(), firsts.begin() + run_start, firsts.end(), before);
  }

  // Each part's entry placed here, new or not: sources[index * parts + p] is the entry of part
  // p that joins entry `index` here (a part has one entry per spelling or key, so one at most).
  // Room for the entries of the largest part and a quarter more (most words are met by every
  // part): the tables grow if need be, and a smaller one is read faster.
  size_t largest = 0;
  for (const TWordCounter &part : parts) largest = std::max(largest, part.entries_.size());
  largest += largest / 4;
  ReserveSpellings(spellings_ + largest);
  if (merge_case_) ReserveKeys(keyed_ + largest);
  entries_.reserve(entries_.size() + largest);
  const size_t n_parts = parts.size();
  std::vector<int32_t> sources(n_parts * (entries_.size() + firsts.size()), -1);
  std::vector<size_t> weights(entries_.size() + firsts.size(), 0);
  // The places of the entries a few steps ahead are fetched while the ones before are placed:
  // the part's entry sixteen steps ahead, its slot here eight steps ahead.
  const auto part_entry = [&](size_t k) -> Entry & {
    return parts[firsts[k].part].entries_[static_cast<size_t>(firsts[k].entry)];
  };
  for (size_t k = 0; k < firsts.size(); ++k) {
    if (k + 16 < firsts.size()) __builtin_prefetch(&part_entry(k + 16));
    if (k + 8 < firsts.size())
      __builtin_prefetch(&slots_[Query(part_entry(k + 8).word).hash & mask_]);
    const First &first = firsts[k];
    Entry &from = part_entry(k);
    const Query query(from.word);
    size_t at = Probe(query);
    int32_t index = slots_[at].entry;
    if (index < 0) {
      // A spelling new here: a new entry, or one whose key is here already; the part made the
      // key.
      const uint32_t hash = merge_case_ ? KeyHash(from.key) : 0;
      index = merge_case_ ? FindKey(from.key, hash) : -1;
      if (index < 0) {
        index = Count();
        entries_.push_back({from.word, std::move(from.key), 0, 0, {}});
        if (!keep_texts_) first_text_.push_back(first.text);
        if (merge_case_) PlaceKey(hash, index);
      }
      PlaceSpelling(query, at, index);
    }
    const size_t i = static_cast<size_t>(index);
    sources[i * n_parts + first.part] = first.entry;
    weights[i] += from.per_text.size() + 1;
  }

  // The counts per text joined in pieces of about equal weight.
  if (!keep_texts_) last_text_.resize(entries_.size(), kNoText);
  weights.resize(entries_.size());
  const std::vector<size_t> bounds = EqualWeightPieces(weights);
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
  RunTasks(run, parts.size(), [&](size_t p) { parts[p].Clear(); });
}

namespace {

// `into` (text numbers here, ascending) merged with `from` (a part's text numbers, ascending,
// renumbered by `numbers` on the way); no text is in both. The merge runs from the back, in
// place: `into` grows once, often within the room it has.
void MergeRenumbered(std::vector<T2_longint_rec> &into, const std::vector<T2_longint_rec> &from,
                     const std::vector<int32_t> &numbers) {
  const size_t kept = into.size();
  into.resize(kept + from.size());
  T2_longint_rec *out = into.data() + into.size();
  const T2_longint_rec *a = into.data() + kept;
  const T2_longint_rec *b = from.data() + from.size();
  const int32_t *const number = numbers.data();
  // Without a branch on which list comes next: the texts of the parts interleave at random.
  while (b != from.data() && a != into.data()) {
    const T2_longint_rec next_b = {number[b[-1].long0], b[-1].long1};
    const T2_longint_rec next_a = a[-1];
    const bool take_a = next_a.long0 > next_b.long0;
    *--out = take_a ? next_a : next_b;
    a -= take_a;
    b -= !take_a;
  }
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
  for (size_t p = 0; p < parts.size(); ++p) {
    if (sources[p] < 0) continue;
    const size_t e = static_cast<size_t>(sources[p]);
    Entry &from = parts[p].entries_[e];
    to.freq += from.freq;
    to.texts += from.texts;
    if (!keep_texts_) {
      // The last text counted, renumbered, so that counting may go on after the parts.
      const std::vector<int32_t> &last = parts[p].last_text_;
      if (e < last.size() && last[e] != kNoText) {
        const int32_t here = numbers[p][static_cast<size_t>(last[e])];
        if (last_text_[index] == kNoText || last_text_[index] < here) last_text_[index] = here;
      }
      continue;
    }
    if (to.per_text.empty()) {
      to.per_text = std::move(from.per_text);
      for (T2_longint_rec &count : to.per_text)
        count.long0 = numbers[p][static_cast<size_t>(count.long0)];
    } else {
      MergeRenumbered(to.per_text, from.per_text, numbers[p]);
    }
  }
}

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
  slots_.assign(1 << 12, Slot{});
  mask_ = slots_.size() - 1;
  key_slots_.clear();
  keyed_ = 0;
  last_text_.clear();
  first_text_.clear();
  text_ = texts_ = 0;
  lowest_text_ = highest_text_ = 0;
  tokens_ = 0;
}

namespace {

// The first bytes of a collation key, or the first units of a spelling, as a number that
// orders as they do (zeros after the end): two entries whose numbers differ are in that order,
// so that most comparisons of a ranking read neither key.
uint64_t KeyPrefix(std::string_view key) {
  uint64_t prefix = 0;
  for (size_t i = 0; i < 8; ++i)
    prefix = prefix << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  return prefix;
}

uint64_t WordPrefix(std::u16string_view word) {
  uint64_t prefix = 0;
  for (size_t i = 0; i < 4; ++i) prefix = prefix << 16 | (i < word.size() ? word[i] : 0u);
  return prefix;
}

}  // namespace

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

void CountWordsOfTxt(std::u16string_view text, TWordCounter &counter, int32_t min_len,
                     std::u16string_view allowed) {
  size_t next_yield = kYieldEvery;
  ForEachWordAllowing(text, allowed, [&](size_t start, size_t length) {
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
    if (!counter.Cancelled() && (!accept || accept(word))) counter.Add(word);
  });
}

// --- Word and n-gram lists ---

TWordFreqList WordFreqListOf(const TWordCounter &counter, bool sort_by_freq) {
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
