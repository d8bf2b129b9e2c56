// Lists built from whole texts: word and n-gram frequency lists, comparisons of the word bags
// of two texts, near-duplicate files, long chunks and whole sentences that recur within and
// across texts. Words and sentences are cut by runtime1/text/sentences_and_words.h.
//
// One counting structure, TWordCounter, serves the word and n-gram lists and accumulates over
// many texts, keeping for each entry its count in each text. Spellings that differ only in case
// share one entry (the string list's comparison: collation in the user's locale, case
// ignored), spelled as first met. An exact-spelling hash stands in front, so a collation key is
// made only for a spelling not seen before, and each word costs one hash look-up: the slot it
// reads holds the spelling's first units and its count in the current text, so a short word is
// counted by reading one slot. The counts of each text reach the entries in batches (at the
// latest when an entry is looked at), each entry's list of texts growing once per batch.
//
// Every routine that returns a list makes a new one that the caller owns. Long loops call the
// yield hook; a counter's cancel flag, when set, ends a count at the next yield.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/word_segmenter.h"
#include "runtime1/definitions/basic_types.h"
#include "runtime1/lists/Useful_Classes.h"
#include "runtime1/lists/string_list.h"
#include "runtime1/lists/string_lists_with_values.h"

// The frequencies of the word `wd` in a first and a second text.
struct TFreqDifference {
  int32_t first_text_freq = 0;
  int32_t second_text_freq = 0;
  std::u16string wd;
};

// Told a percentage or a count, as each use says.
using TTellCountEvent = std::function<void(int32_t contagem)>;

// (long0 = file number, long1 = frequency in that file) pairs.
using TListOfOccurrences = T2LongintList;

// A word-frequency list: each string's value is its count.
using TWordFreqList = TStringList<int32_t>;

// --- Counting ---

class TWordCounter {
 public:
  struct Entry {
    std::u16string word;  // spelled as first met
    std::string key;      // collation key (empty when case is not merged)
    int64_t freq = 0;
    int32_t texts = 0;  // the number of texts it occurs in
    // (text number, count in that text), in the order the texts were counted; empty when the
    // counter keeps no counts per text.
    std::vector<T2_longint_rec> per_text;
  };

  // Runs task(0) to task(count - 1), in any order, perhaps several at once on threads of the
  // caller's (each task touches data of its own); returns once all have run, raising the first
  // exception a task raised.
  using TaskRunner = std::function<void(size_t count, const std::function<void(size_t)> &task)>;

  // merge_case false keeps every spelling apart (no collation keys are made). keep_texts false
  // keeps of each entry only the number of texts it occurs in, not its count in each (per_text
  // stays empty): a list that needs no more saves the time and memory of the lists.
  explicit TWordCounter(bool merge_case = true, bool keep_texts = true)
      : merge_case_(merge_case), keep_texts_(keep_texts) {
    Clear();
  }

  // The texts counted from now on are counted as text number `text_number`.
  void StartText(int32_t text_number);
  // Counts `amount` occurrences of a spelling; the index of its entry.
  [[gnu::always_inline]] int32_t Add(std::u16string_view spelling, int32_t amount = 1) {
    const Query query(spelling);
    size_t at = Probe(query);
    if (slots_[at].entry < 0) NewSpelling(query, at);
    Slot &slot = slots_[at];
    if (slot.count == kUntouched) {
      slot.count = 0;
      touched_.push_back(static_cast<uint32_t>(at));
    }
    const int64_t count = int64_t{slot.count} + amount;
    if (count > INT32_MAX || count <= kUntouched) [[unlikely]] {
      // Beyond what a slot holds: the count so far goes to the entry's count in this text.
      if (keep_texts_) {
        counted_.push_back({slot.entry, text_, count});
      } else {
        CountIn(static_cast<size_t>(slot.entry), text_, count);
      }
      slot.count = 0;
    } else {
      slot.count = static_cast<int32_t>(count);
    }
    tokens_ += amount;
    return slot.entry;
  }
  // Adds another count's per-text counts (text numbers ascending) to a spelling's entry, as a
  // merge of two word lists; the index of the entry. Only for a counter that keeps its counts
  // per text (std::logic_error otherwise).
  int32_t AddCounts(std::u16string_view spelling, std::span<const T2_longint_rec> per_text);
  // Adds to a spelling's entry its counts in texts it has not been counted in (text numbers
  // ascending, each above any the entry was counted in before), as counting those texts would:
  // with or without counts per text. The index of the entry.
  int32_t AddNewTexts(std::u16string_view spelling, std::span<const T2_longint_rec> per_text);
  // The same, given the spelling's collation key (string_list_detail::CollationKey) when case
  // is merged, so that it is not made again. Without counts per text a text may come more than
  // once in a row (spellings of the entry in one text): its counts add up, and it counts once.
  int32_t AddNewTexts(std::u16string_view spelling, std::span<const T2_longint_rec> per_text,
                      const std::string *key);
  // Makes room for `spellings` spellings in all, so that adding them grows nothing.
  void Reserve(size_t spellings);
  // Adds what other counters counted, each some of the texts apart (on threads of their own,
  // say), as if this counter had counted all their texts itself, one after another in the order
  // of their numbers here: numbers[p][t] is the number here of the text that parts[p] counted as
  // text t (StartText(t)). Each part's numbers ascend with t, no number is given twice, and every
  // text counted here before has a lower number; a part's texts are t = 0 to its Texts() - 1.
  // The entries come out as that count gives them: the same order (first met), each spelled as
  // first met, with the same counts per text. The parts must merge case and keep their counts
  // per text as this counter does (std::invalid_argument otherwise); they are left empty.
  //
  // The parts' own settling, the joining of the counts per text and the emptying of the parts
  // go through `run` when one is given, so that a caller with threads may spread them; placing
  // the entries stays on the calling thread.
  void AddParts(std::span<TWordCounter> parts, std::span<const std::vector<int32_t>> numbers,
                const TaskRunner &run = {});
  // The entry of a spelling (case merged as when counting); -1 when absent.
  int32_t IndexOf(std::u16string_view spelling) const;

  // Whether spellings that differ only in case share an entry.
  bool MergesCase() const { return merge_case_; }
  // Whether each entry keeps its count in each text (per_text).
  bool KeepsTexts() const { return keep_texts_; }
  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  const Entry &At(int32_t i) const {
    Flush();
    return entries_[static_cast<size_t>(i)];
  }
  const std::vector<Entry> &Entries() const {
    Flush();
    return entries_;
  }
  int64_t Tokens() const { return tokens_; }
  // The number of texts started.
  int32_t Texts() const { return texts_; }
  void Clear();

  // When set while counting, the count ends at its next yield. Atomic, so that another thread
  // may set it: a count running on a worker thread is stopped by the thread that waits for it.
  const std::atomic<bool> *cancel = nullptr;
  bool Cancelled() const { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }

  // Entry indices: by frequency descending (ties by the words' order), or by the words' order
  // (collation, case ignored; spelling by units when equal).
  std::vector<int32_t> Ranked(bool by_freq) const;

 private:
  // Units of a spelling kept in its slot: a spelling of at most this many units is found by
  // reading its slot alone.
  static constexpr size_t kHeadUnits = 8;
  // The count of a slot whose spelling is not met in the current text yet.
  static constexpr int32_t kUntouched = INT32_MIN;

  // A spelling being looked up: its hash and its first units, padded with zeros. Made for every
  // word counted, so it is built without a call: the first units are read in at most two
  // overlapping loads, and a short spelling's hash is made of them.
  struct Query {
    [[gnu::always_inline]] explicit Query(std::u16string_view spelling)
        : text(spelling), length(static_cast<uint16_t>(std::min<size_t>(spelling.size(), 0xFFFF))) {
      LoadHead(spelling, head);
      hash = HashOf(head, spelling);
    }
    std::u16string_view text;
    uint64_t hash;
    uint64_t head[kHeadUnits / 4];
    uint16_t length;  // the length, 0xFFFF for 0xFFFF units or more
  };
  // A slot of the open-addressing table. It holds what a look-up compares (the upper bits of
  // the hash, the length, the first units), the spelling's entry and its count in the current
  // text, so that counting a word of up to kHeadUnits units reads one slot and nothing else,
  // and a longer one reads its slot and its place in spelled_.
  struct Slot {
    uint16_t tag = 0;     // the upper 16 bits of the hash
    uint16_t length = 0;  // as Query::length
    int32_t entry = -1;   // -1: empty
    int32_t count = kUntouched;
    uint32_t spelled = 0;  // where spelled_ holds the spelling, in blocks of kBlockUnits
    uint64_t head[kHeadUnits / 4] = {};
  };
  static_assert(sizeof(Slot) == 32);
  // Every spelling in spelled_ starts at a block of this many units: its length in two units,
  // then its units.
  static constexpr size_t kBlockUnits = 4;
  // A spelling's entry's count in one text, waiting to be added to the entry.
  struct Counted {
    int32_t entry;
    int32_t text;
    int64_t count;
  };

  // A spelling given as a literal makes GCC look into the branches for longer ones after
  // inlining, and warn of reads that those branches, never taken, would make.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
  static uint64_t Load64(const char16_t *at) {
    uint64_t v;
    std::memcpy(&v, at, sizeof v);
    return v;
  }
  // The first kHeadUnits units of a spelling, padded with zeros, as two words.
  [[gnu::always_inline]] static void LoadHead(std::u16string_view spelling, uint64_t head[2]) {
    const char16_t *at = spelling.data();
    const size_t n = spelling.size();
    if (n >= 8) {
      head[0] = Load64(at);
      head[1] = Load64(at + 4);
    } else if (n > 4) {
      // The last four units, shifted so that unit 4 comes first.
      head[0] = Load64(at);
      head[1] = Load64(at + n - 4) >> (16 * (8 - n));
    } else if (n == 4) {
      head[0] = Load64(at);
      head[1] = 0;
    } else {
      head[0] = n == 0 ? 0 : at[0];
      if (n >= 2) head[0] |= uint64_t{at[1]} << 16;
      if (n == 3) head[0] |= uint64_t{at[2]} << 32;
      head[1] = 0;
    }
  }
  // Four units a step, the first eight from the head; the last multiply spreads every bit over
  // the upper 16 bits, which give a slot's tag, and the shift folds upper bits into the lower
  // ones, which give its place.
  [[gnu::always_inline]] static uint64_t HashOf(const uint64_t head[2], std::u16string_view text) {
    constexpr uint64_t kStep = 0xFF51AFD7ED558CCDull;
    uint64_t h = (0x9E3779B97F4A7C15ull ^ text.size() ^ head[0]) * kStep;
    h ^= h >> 32;
    if (text.size() > 4) {
      h = (h ^ head[1]) * kStep;
      h ^= h >> 32;
    }
    if (text.size() > kHeadUnits) [[unlikely]]
      h = HashTail(h, text.data() + kHeadUnits, text.size() - kHeadUnits);
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 29);
  }
#pragma GCC diagnostic pop
  static uint64_t HashTail(uint64_t h, const char16_t *at, size_t left);
  // The slot holding the spelling, or the empty slot where its probe ended.
  [[gnu::always_inline]] size_t Probe(const Query &query) const {
    const uint16_t tag = static_cast<uint16_t>(query.hash >> 48);
    for (size_t at = query.hash & mask_;; at = (at + 1) & mask_) {
      const Slot &slot = slots_[at];
      if (slot.entry < 0) return at;
      if (slot.tag == tag && slot.length == query.length && slot.head[0] == query.head[0] &&
          slot.head[1] == query.head[1] &&
          (query.text.size() <= kHeadUnits || SameTail(slot, query)))
        return at;
    }
  }
  // Whether the spelling of a slot whose head matched is the query's in full.
  bool SameTail(const Slot &slot, const Query &query) const;
  // The spelling of a slot in full.
  std::u16string_view SpellingOf(const Slot &slot) const;
  // Makes the spelling of a query that the probe did not find, at the empty slot `at` where the
  // probe ended (which then holds it; the table may have grown, but `at` names it still).
  // A key given is the spelling's collation key, made by another counter.
  void NewSpelling(const Query &query, size_t &at, const std::string *key = nullptr);
  // Places a new spelling of entry `index` at the empty slot `at`, as NewSpelling.
  void PlaceSpelling(const Query &query, size_t &at, int32_t index);
  void Grow(size_t &at);
  // Grows the table, when need be, to hold `spellings` spellings without growing again.
  void ReserveSpellings(size_t spellings);
  // Joins the counts per text of the parts' entries that `sources` names (one per part, -1
  // for none) to this counter's entry `index`, renumbering their texts.
  void JoinTexts(size_t index, std::span<TWordCounter> parts, std::span<const int32_t> sources,
                 std::span<const std::vector<int32_t>> numbers);
  // Moves the counts of the spellings met in the current text to counted_ and adds counted_
  // to the entries.
  void Flush() const;
  // Moves the counts of the spellings met in the current text to counted_.
  void Collect() const;
  // Adds counted_ to the entries, entry by entry, and empties it.
  void Settle() const;
  // Without counts per text: adds a count in a text to an entry.
  void CountIn(size_t entry, int32_t text, int64_t count) const;
  static constexpr int32_t kNoText = INT32_MIN;

  bool merge_case_;
  bool keep_texts_;
  // Without counts per text: the last text each entry was counted in, so that a text met under
  // two spellings of an entry counts once.
  mutable std::vector<int32_t> last_text_;
  // Without counts per text: the text each entry was first met in, which orders the entries
  // of parts added together.
  std::vector<int32_t> first_text_;
  mutable std::vector<Entry> entries_;
  // The spellings met, each once, as Slot::spelled finds them.
  std::vector<char16_t> spelled_;
  size_t spellings_ = 0;
  mutable std::vector<Slot> slots_;
  size_t mask_ = 0;
  // The entries by collation key (when case is merged): an open-addressing table of entry
  // numbers with their keys' hashes, at most half full; the keys are the entries' own.
  struct KeySlot {
    uint32_t hash = 0;
    int32_t entry = -1;  // -1: empty
  };
  std::vector<KeySlot> key_slots_;
  size_t keyed_ = 0;
  static uint32_t KeyHash(std::string_view key);
  // The entry of a key; -1 when none has it.
  int32_t FindKey(std::string_view key, uint32_t hash) const;
  // Files an entry under its key, which no other entry has.
  void PlaceKey(uint32_t hash, int32_t entry);
  // Grows the key table, when need be, to hold `keys` keys without growing again.
  void ReserveKeys(size_t keys);
  mutable std::vector<uint32_t> touched_;  // the slots of the spellings met in the current text
  // Counts collected from the texts before, in the order of the texts; added to the entries in
  // batches, so that each entry's list of texts grows once per batch rather than once per text.
  mutable std::vector<Counted> counted_;
  mutable std::vector<uint32_t> settle_counts_;  // Settle's counts per entry, kept for reuse
  int32_t text_ = 0;
  int32_t texts_ = 0;
  // The lowest and highest text numbers counts went to (text 0 when none was started).
  int32_t lowest_text_ = 0, highest_text_ = 0;
  int64_t tokens_ = 0;
};

// Counts the words of a text (ForEachWord) into the counter: words shorter than min_len units
// are left out, or those the accept function refuses. Characters of `allowed` join the words
// they stand inside (ForEachWordAllowing).
void CountWordsOfTxt(std::u16string_view text, TWordCounter &counter, int32_t min_len,
                     std::u16string_view allowed = {});
void CountWordsOfTxt(std::u16string_view text, TWordCounter &counter,
                     const std::function<bool(std::u16string_view)> &accept);

// Counts the words of a text as the segmenter cuts them (ICU's word break, which finds the
// words of scripts written without spaces) into the counter: words shorter than min_len units
// are left out.
void CountSegmentedWordsOfTxt(std::u16string_view text, platform::WordSegmenter &segmenter,
                              TWordCounter &counter, int32_t min_len);
// Counts the n-grams (n of 2 or more) of the words the segmenter cuts, joined by single
// spaces. Between two words, nothing at all, blanks, symbols, a comma (also full-width or
// ideographic), a dash or a connector let the n-gram run on; any other punctuation ends a complete
// n-gram and starts the next afresh.
void CountSegmentedNGramsOfTxt(std::u16string_view text, int32_t n,
                               platform::WordSegmenter &segmenter, TWordCounter &counter);

// Counts the n-grams of a text (n of 2 or more): n consecutive words joined by single spaces.
// Words are runs of letters and numbers (L*, Nd, Nl, No) with the marks that follow them.
// Blanks, line ends, tabs, symbols and other controls end a word and let the n-gram run on;
// a comma, a dash or a connector ends a word and also lets it run on, other punctuation ends a
// complete n-gram and starts the next afresh. Format characters are ignored. Tags from "<" to
// ">" are passed over (a tag longer than max_tag_len ends at the first blank). progress, when
// set, is told position * 100 / length whenever a new n-gram is found. A character of
// `allowed` standing between a word's character and a letter or digit belongs to the word.
void CountNGramsOfTxt(std::u16string_view text, int32_t n, int32_t max_tag_len,
                      TWordCounter &counter, const TTellCountEvent &progress = {},
                      std::u16string_view allowed = {});

// --- Word and n-gram lists ---

// The counter's entries as a word-frequency list: sorted by the list's comparison, or unsorted
// in StringListCompareDescFreq's order when sort_by_freq. Counts above 2^31 - 1 are capped.
TWordFreqList WordFreqListOf(const TWordCounter &counter, bool sort_by_freq);

TWordFreqList SimpleWordListOfTxt(std::u16string_view text, int32_t min_len, bool sort_by_freq);
TWordFreqList SimpleWordListOfTxt(std::u16string_view text,
                                  const std::function<bool(std::u16string_view)> &accept,
                                  bool sort_by_freq);
TWordFreqList SimpleNGramListOfTxt(std::u16string_view text, int32_t n, int32_t max_tag_len,
                                   bool sort_by_freq, const TTellCountEvent &progress = {});

// --- Comparing texts ---

// The first word, from the most frequent of the longer word list (upper case, words of at
// least min_word_len units), whose count there is at least min_freq and differs from its count
// in the other text by more than max_diff. An empty wd means the texts are similar.
TFreqDifference BagOfWordsSimilar(std::u16string_view text1, std::u16string_view text2,
                                  int32_t max_diff, int32_t min_word_len, int32_t min_freq);

// Whether two text files (markup removed) are near-duplicates: (0, 0) for equal texts, the
// numbers of differing types and tokens when they differ by at most `percent`, else (-1, -1).
// differing_word receives a word found in one text only. Texts without words that differ are
// (0, 0). Raises platform::FileOpenError when a file cannot be read.
TTypeAndTokenRec TypeAndTokenDifferences2Files(std::u16string_view file1, std::u16string_view file2,
                                               char16_t open_mark, char16_t close_mark,
                                               int32_t max_tag_span, int32_t percent,
                                               std::u16string &differing_word);

// --- Repeated text ---

// Passages of more than 100 characters that recur later in the text: the text is cut into
// slices of chunk_len units, and each trimmed slice is looked for from the next slice on; an
// item's long0 is its number of later occurrences and long1 the position (1-based) of the
// first. The list is sorted by long0 descending and holds only items with long0 >= min_freq;
// the search for further chunks' occurrences stops once `limit` items have recurred.
TStringListWith2LongintList RepeatedXCharChunks(int32_t chunk_len, int32_t min_freq, int32_t limit,
                                                std::u16string_view text,
                                                const TTellCountEvent &progress = {});

// Strings each with the files they occur in and how often. Finding a string ignores case (the
// string list's comparison) and costs a hash look-up.
class TStringlistWithListOfOccurrences : public TStringList<std::unique_ptr<TListOfOccurrences>> {
 public:
  // Adds freq to S's count in file_number (adding S, or the file, when new); S's index.
  int32_t AddOrIncOneByFreq(std::u16string_view S, int32_t file_number, int32_t freq);
  // The first index of a string equal to S ignoring case; -1 when none.
  int32_t IndexOf(std::u16string_view S) const;
  // The occurrence list of entry i; null outside the list.
  TListOfOccurrences *GetAListOfOccurrences(int32_t i) const;
  // The number of strings found in more than one file.
  int32_t Repeateds() const;
  // By the total frequency over the files, descending; ties by the strings descending.
  void SortAllOccurrencesFreqDescending();
  // By the file number of each string's first pair, ascending; ties by the strings descending.
  void SortAllOccurrencesFileAscending();

 private:
  void Reindex() const;
  mutable std::unordered_map<std::string, int32_t> keys_;
  mutable int32_t indexed_ = -1;  // the count when the index was made; -1: to be made
};

// Whole sentences that recur within texts and across them. Calling order: SetSettings, then
// for each file LoadATextFile and AddToRepeatedSentencesInTxt, then a sort, then chunks_list.
class TRepeatedChunks {
 public:
  bool processing = false;
  bool include_unterminated_sentences = false;
  int32_t min_sentence_length = 0;
  int32_t min_hits = 2;
  int32_t tag_span = 0;
  TTellCountEvent this_reporting;
  TTellCountEvent overall_reporting;
  TTellCountEvent running_total_reporting;
  std::u16string txt;
  TQVLongintList display_index;
  TStringList<int32_t> fnames;
  std::unique_ptr<TStringlistWithListOfOccurrences> chunks_list =
      std::make_unique<TStringlistWithListOfOccurrences>();

  void Clear();
  void SetSettings(bool ainclude_unterminated_sentences, int32_t atag_span, int32_t amin_hits,
                   int32_t amin_sent_len, TTellCountEvent athis, TTellCountEvent aoverall,
                   TTellCountEvent arunning_total);
  // Loads a text file (markup removed) into txt; its file number, or -1 when it does not exist.
  int32_t LoadATextFile(std::u16string_view filename);
  // Records the repeated sentences of txt as file file_number; raises std::logic_error
  // ("list not assigned") without chunks_list.
  void AddToRepeatedSentencesInTxt(int32_t file_number, int32_t total_files);
  // Records the sentences of a text that occur at least min_hits times in it; the number of
  // entries added to chunks_list. Raises std::logic_error ("chunks_list not assigned") without
  // chunks_list.
  int32_t AddedToRepeatedSentencesInTxt(int32_t file_number, std::u16string_view tagless);
  // The name of file i; empty outside the list.
  std::u16string GetAFilename(int32_t index) const;
  void SortDescendingFreq();
  void SortAScendingFilenumbers();
  void Stop() { processing = false; }
};

// How often each pattern occurs in the text, overlapping occurrences included (unit by unit,
// case kept): one pass over the text per distinct pattern length up to 16, not one per pattern.
std::vector<int32_t> OccurrenceCounts(std::u16string_view text,
                                      const std::vector<std::u16string> &patterns);
