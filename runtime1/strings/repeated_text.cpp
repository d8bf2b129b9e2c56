// The repeated text of word_lists.h: bags of words and near-duplicate files compared, repeated
// chunks of characters, sentences repeated within and across texts with their occurrences,
// and many patterns counted in one text.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "platform/case_mapping.h"
#include "platform/files.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"
#include "runtime1/strings/word_lists.h"
#include "runtime1/strings/word_lists_detail.h"
#include "runtime1/text/sentences_and_words.h"
#include "runtime1/text/text_files.h"

using word_lists_detail::Capped;
using word_lists_detail::kYieldEvery;

// --- Comparing texts ---

namespace {

// Upper-cases a copy of the text with the fixed locale id shown, so words that differ only in case
// fall into one counter entry, then counts the words of at least min_len units; the caller's view
// is left untouched.
TWordCounter UpperCaseWordsOf(std::u16string_view text, int32_t min_len) {
  std::u16string upper(text);
  platform::UpperCaseInPlace(std::span<char16_t>(upper.data(), upper.size()), 0x0409);
  TWordCounter counter;
  CountWordsOfTxt(upper, counter, min_len);
  return counter;
}

// Gives 0 for an absent word, so a word found in only one text compares against a frequency of 0.
int64_t FreqIn(const TWordCounter &counter, std::u16string_view word) {
  const int32_t i = counter.IndexOf(word);
  return i < 0 ? 0 : counter.At(i).freq;
}

}  // namespace

// Walks the counter with more distinct words, in the order Ranked(true) gives. It skips words
// rarer than min_freq and stops at the first word whose two frequencies differ by more than
// max_diff. With max_diff 2, a word counted 10 times in text1 and 7 in text2 is reported as 10 and
// 7. When no word differs enough, a default TFreqDifference comes back. Words found only in the
// smaller counter are never visited, and on equal counts the second text is walked.
TFreqDifference BagOfWordsSimilar(std::u16string_view text1, std::u16string_view text2,
                                  int32_t max_diff, int32_t min_word_len, int32_t min_freq) {
  const TWordCounter first = UpperCaseWordsOf(text1, min_word_len);
  const TWordCounter second = UpperCaseWordsOf(text2, min_word_len);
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
    // The frequencies are swapped back so first_text_freq always belongs to text1, whichever
    // counter was walked.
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

// Returns {0, 0} for texts identical once markup is stripped, and {-1, -1} when they differ beyond
// percent. Otherwise it returns the number of word types not shared and the summed token
// difference. differing_word ends as the last one-sided word visited, with words only in file2
// visited last.
TTypeAndTokenRec TypeAndTokenDifferences2Files(std::u16string_view file1, std::u16string_view file2,
                                               char16_t open_mark, char16_t close_mark,
                                               int32_t max_tag_span, int32_t percent,
                                               std::u16string &differing_word) {
  const TTypeAndTokenRec differ{-1, -1};
  differing_word.clear();
  const std::u16string a = LoadedWithoutMarkup(file1, open_mark, close_mark, max_tag_span);
  const std::u16string b = LoadedWithoutMarkup(file2, open_mark, close_mark, max_tag_span);
  if (a == b) return {0, 0};
  if (percent == 0) return differ;
  // Size gap as a percent of the mean length, the gap clamped to at least 1: sizes 1000 and 900
  // give 100 / 1900 * 2 * 100, about 10.5, so percent 10 rejects them here. The sizes cannot both
  // be 0, since two empty texts were equal.
  const double d = std::max<double>(
      std::abs(static_cast<double>(a.size()) - static_cast<double>(b.size())), 1.0);
  if (d / static_cast<double>(a.size() + b.size()) * 2 * 100 > percent) return differ;
  TWordCounter first, second;
  CountWordsOfTxt(a, first, 1);
  CountWordsOfTxt(b, second, 1);
  // token_total starts with all tokens of the first text, and the second text adds only the words
  // the first lacks. token_diff gathers the absolute gap of each shared word and the full count of
  // each one-sided word.
  int64_t token_diff = 0, token_total = first.Tokens(), shared = 0, new_types = 0;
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
  // The distinct words of both texts together: those of the first plus those only in the second.
  const int64_t types = first.Count() + new_types;
  const double g = static_cast<double>(shared) * 100 / static_cast<double>(types);
  const double h = static_cast<double>(token_diff) * 100 / static_cast<double>(token_total);
  // Either measure within percent is enough: with percent 20, 9 shared of 10 types gives g 90, at
  // least 80, so the counts come back even when h is larger.
  if (h <= percent || g >= 100 - percent) return {Capped(types - shared), Capped(token_diff)};
  return differ;
}

// --- Repeated chunks ---

namespace {

// Adds one occurrence at 1-based position q of a chunk; true when the chunk has now recurred
// (its count went above 1).
bool AddChunkOccurrence(TStringListWith2LongintList &list, std::u16string_view chunk, int32_t q) {
  int32_t at = 0;
  if (!list.Find(chunk, at)) {
    // A new chunk starts with count 1 and keeps q, the position where it was first met, as its
    // second number.
    list.AddOne(std::u16string(chunk), {1, q});
    return false;
  }
  T2_longint_rec rec = list.GetOne(at);
  rec.long0 = Capped(int64_t{rec.long0} + 1);
  list.SetOne(at, rec);
  // Only the step from 1 to 2 reports true, so each chunk adds to the caller's recurred tally
  // once.
  return rec.long0 == 2;
}

}  // namespace

// Cuts the text into consecutive, non-overlapping pieces of chunk_len units, so with 200 it takes
// positions 1–200, then 201–400. It trims each piece and, for those still longer than 100 units,
// records every occurrence found from the end of the piece onward. Chunks are then ordered with
// the highest count first, and those counted fewer than min_freq times are dropped.
TStringListWith2LongintList RepeatedXCharChunks(int32_t chunk_len, int32_t min_freq, int32_t limit,
                                                std::u16string_view text,
                                                const TTellCountEvent &progress) {
  TStringListWith2LongintList list;
  list.SetSorted(true);
  const int64_t n = static_cast<int64_t>(text.size());
  if (chunk_len <= 100) return list;  // no trimmed chunk can be longer than 100 characters
  int32_t recurred = 0;
  for (int64_t p = 1; p + chunk_len <= n;) {
    platform::CallYieldHook();
    const std::u16string_view chunk =
        platform::Trim(text.substr(static_cast<size_t>(p - 1), static_cast<size_t>(chunk_len)));
    p += chunk_len;
    if (progress) progress(static_cast<int32_t>(p * 100 / n));
    if (chunk.size() <= 100) continue;
    // The search starts just past the piece itself and resumes one unit after each hit, so
    // overlapping repeats are counted too.
    for (size_t q = text.find(chunk, static_cast<size_t>(p - 1)); q != std::u16string_view::npos;
         q = text.find(chunk, q + 1)) {
      if (AddChunkOccurrence(list, chunk, Capped(static_cast<int64_t>(q) + 1))) ++recurred;
      // Reaching the limit ends the search for the current chunk only; the outer loop still cuts
      // the remaining pieces.
      if (list.Count() >= limit && recurred >= limit) break;
    }
  }
  list.CustomSort([&list](const TStringList<T2LongintItem> &l, int32_t a, int32_t b) {
    const int32_t fa = list.GetOne(a).long0, fb = list.GetOne(b).long0;
    if (fa != fb) return fa > fb ? -1 : 1;
    return l.CompareAt(a, b);
  });
  for (int32_t i = list.Count() - 1; i >= 0; --i)
    if (list.GetOne(i).long0 < min_freq) list.Delete(i);
  return list;
}

// --- Strings with their occurrences ---

void TStringlistWithListOfOccurrences::Reindex() const {
  // Maps each item's collation key to its index. Walking backwards lets the lowest index win for
  // colliding keys, and indexed_ records the count the map was built for.
  keys_.clear();
  for (int32_t i = Count() - 1; i >= 0; --i)
    keys_[string_list_detail::CollationKey(items_[static_cast<size_t>(i)].text)] = i;
  indexed_ = Count();
}

int32_t TStringlistWithListOfOccurrences::IndexOf(std::u16string_view S) const {
  if (indexed_ != Count()) Reindex();
  const std::string key = string_list_detail::CollationKey(S);
  auto found = keys_.find(key);
  // A hit is checked against the stored string, and the map is rebuilt once when the hit points
  // past the end or at another string; a key missing from the map is taken as absent without a
  // rebuild.
  if (found != keys_.end() &&
      (found->second >= Count() || CompareStrings(Get(found->second), S) != 0)) {
    Reindex();  // the items were moved by an operation the index did not see
    found = keys_.find(key);
  }
  return found == keys_.end() ? -1 : found->second;
}

// Adds the string with an empty occurrence list when it is new, then keeps one entry per file
// number. The entry for file_number has freq added to it, or a new {file_number, freq} entry is
// appended. Returns the string's index.
int32_t TStringlistWithListOfOccurrences::AddOrIncOneByFreq(std::u16string_view S,
                                                            int32_t file_number, int32_t freq) {
  int32_t index = IndexOf(S);
  if (index < 0) {
    index = AddObject(std::u16string(S), std::make_unique<TListOfOccurrences>());
    // The new key is entered directly, sparing a full rebuild on the next lookup.
    keys_[string_list_detail::CollationKey(S)] = index;
    indexed_ = Count();
  }
  TListOfOccurrences &occurrences = *Objects(index);
  const int32_t k = occurrences.LongIndexOf(file_number, 0);
  if (k >= 0) {
    occurrences.AddToOneFreq(k, freq, true);
  } else {
    occurrences.AddOne({file_number, freq});
  }
  return index;
}

TListOfOccurrences *TStringlistWithListOfOccurrences::GetAListOfOccurrences(int32_t i) const {
  return IndexAssigned(i) ? items_[static_cast<size_t>(i)].object.get() : nullptr;
}

// Counts strings whose occurrence list holds more than one entry, that is, strings added under
// more than one file number.
int32_t TStringlistWithListOfOccurrences::Repeateds() const {
  int32_t repeated = 0;
  for (int32_t i = 0; i < Count(); ++i) {
    const TListOfOccurrences *occurrences = GetAListOfOccurrences(i);
    if (occurrences != nullptr && occurrences->Count() > 1) ++repeated;
  }
  return repeated;
}

namespace {

using TOccurrenceList = TStringlistWithListOfOccurrences;

int64_t TotalFreq(const TOccurrenceList &list, int32_t i) {
  const TListOfOccurrences *occurrences = list.GetAListOfOccurrences(i);
  // Sums the second number of every entry, the frequency that AddOrIncOneByFreq stores.
  return occurrences == nullptr ? 0 : occurrences->TotalOf(1);
}

int64_t FirstFile(const TOccurrenceList &list, int32_t i) {
  const TListOfOccurrences *occurrences = list.GetAListOfOccurrences(i);
  // Strings with no entry get the largest value, so they sort after all others in ascending order.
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
  // Sorting moved the items, so -1 forces the next IndexOf to rebuild the map.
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
  // Returns -1 for a missing file, otherwise the file's index in fnames, the number to pass on as
  // file_number. Each call replaces txt with the new file's text, stripped of markup.
  if (!platform::FileExists(platform::Utf16ToUtf8(filename))) return -1;
  TPossiblyDodgyTextStringlist lines;
  lines.LoadFromFile(filename);
  txt = WithoutMarkup(lines.Text(), tag_span);
  return fnames.Add(std::u16string(filename));
}

void TRepeatedChunks::AddToRepeatedSentencesInTxt(int32_t file_number, int32_t total_files) {
  if (!chunks_list) throw std::logic_error("list not assigned");
  // processing is the flag that keeps the sentence scan running; clearing it while a scan runs
  // ends that scan early.
  processing = true;
  // Overall progress is the file number as a percent of total_files; with 0 files nothing is
  // reported, which avoids a division by zero.
  if (overall_reporting && total_files != 0)
    overall_reporting(static_cast<int32_t>(int64_t{file_number} * 100 / total_files));
  AddedToRepeatedSentencesInTxt(file_number, txt);
  if (running_total_reporting) running_total_reporting(chunks_list->Count());
}

// Reads the text paragraph by paragraph up to each CRLF, splits the paragraphs into sentences and
// keeps each sentence once, ignoring case. It then counts all kept sentences in one pass and
// records those met at least min_hits times under file_number. Text after the last CRLF is never
// read. Returns how many new strings chunks_list gained.
int32_t TRepeatedChunks::AddedToRepeatedSentencesInTxt(int32_t file_number,
                                                       std::u16string_view tagless) {
  if (!chunks_list) throw std::logic_error("chunks_list not assigned");
  const int64_t n = static_cast<int64_t>(tagless.size());
  std::unordered_set<std::string> examined;  // collation keys: case ignored
  std::vector<std::u16string> sentences;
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
        if (sentence.empty() || !examined.insert(string_list_detail::CollationKey(sentence)).second)
          continue;
        if (n > 100000 && this_reporting) this_reporting(static_cast<int32_t>(start * 100 / n));
        sentences.push_back(std::move(sentence));
      }
    }
    // crlf is the 0-based index of the CR, so crlf + 3 is the 1-based position just after the LF:
    // a CR at 10 resumes at 1-based 13, which is 0-based 12.
    start = FirstValidStartOfSentence(tagless, static_cast<int32_t>(crlf + 3));
  }
  // Counts are exact, case-sensitive matches, so a sentence kept under its first spelling is not
  // counted in other casings.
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
  for (const char16_t c : s) h = h * kBase + c;
  return h;
}

// Counts the patterns whose first `anchor` units hash alike by rolling that hash over the text
// and comparing each candidate in full.
void CountWithAnchor(std::u16string_view text, const std::vector<std::u16string> &patterns,
                     const std::vector<size_t> &members, size_t anchor,
                     std::vector<int32_t> &counts) {
  std::unordered_map<uint64_t, std::vector<size_t>> by_hash;
  std::vector<uint64_t> filter(1 << 14, 0);  // 2^20 bits: most positions stop here
  for (const size_t k : members) {
    const uint64_t h = HashOf(std::u16string_view(patterns[k]).substr(0, anchor));
    by_hash[h].push_back(k);
    // Bits 6 to 19 of the hash pick the word and the low 6 bits pick the bit, so a text position
    // whose bit is clear needs no map lookup.
    filter[(h >> 6) & 0x3FFF] |= uint64_t{1} << (h & 63);
  }
  if (text.size() < anchor) return;
  uint64_t top = 1;  // kBase^(anchor - 1)
  for (size_t i = 1; i < anchor; ++i) top *= kBase;
  uint64_t h = HashOf(text.substr(0, anchor));
  for (size_t at = 0;; ++at) {
    if (at % kYieldEvery == 0) platform::CallYieldHook();
    if ((filter[(h >> 6) & 0x3FFF] >> (h & 63)) & 1) {
      const auto found = by_hash.find(h);
      if (found != by_hash.end()) {
        for (const size_t k : found->second) {
          const std::u16string &p = patterns[k];
          // The full comparison rejects hash collisions and patterns longer than the anchor that
          // would run past the text's end.
          if (text.size() - at >= p.size() && text.compare(at, p.size(), p) == 0)
            counts[k] = Capped(int64_t{counts[k]} + 1);
        }
      }
    }
    if (at + anchor >= text.size()) break;
    // Rolls the window one unit. With anchor 2, "ab" hashes to a*B + b, and (a*B + b - a*B)*B + c
    // gives b*B + c, the hash of "bc"; all arithmetic wraps modulo 2^64.
    h = (h - text[at] * top) * kBase + text[at + anchor];
  }
}

}  // namespace

// Groups patterns by anchor length, which is their own length capped at 16, and runs one
// rolling-hash pass over the text for each group in use. Counts include overlapping matches, and
// empty patterns stay at 0.
std::vector<int32_t> OccurrenceCounts(std::u16string_view text,
                                      const std::vector<std::u16string> &patterns) {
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
