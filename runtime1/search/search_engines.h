// The search-and-do engine: finds the hits of one search word at a time in an 8-bit or UTF-16
// text buffer, counting words, sentences, paragraphs, headings and sections on the way, and
// hands every hit with its position and counts to the tool through an event. Also the word-list
// variant that tests one short entry, the list of hit records that tools sort by position, and
// the tags-to-units cleaner. The scan routine behind the engine is in search_scan.h.
//
// Usage: create an engine for the buffer's kind and locale, PrepareFirst (or
// PrepareForConcordancing with a type array the tool has prepared), then SearchAndDo once per
// search word. Each SearchAndDo starts at the buffer start and adds to ThisFileChunk_Stats until
// ClearChunkTextStats.
//
// Rules shared by every routine here:
// - Buffers are pointer + length; the engine never reads past the last character, its type word
//   or the spare words, whatever the search word. It never owns the caller's text.
// - Positions are 0-based units of the buffer (bytes of an 8-bit buffer, UTF-16 units).
// - A buffer's type array holds at least one word per character; words beyond the characters
//   are read as 0. Words from the caller may carry pass-over bits and section markers.
// - 8-bit buffers are matched against the engine's own byte copies of the search word, made per
//   code page; a word that does not convert exactly into the code page finds nothing.
// - While a search runs (inside the found-event or the yield hook), every operation that would
//   change the buffer, its type array or start another search is refused.
// - One thread; the engine yields to the host once per hit, and the scan also every so many
//   steps of a long match (search_scan.h), so that a host's hook can cancel by raising.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime1/definitions/my_types.h"
#include "runtime1/lists/SortableLists.h"
#include "runtime1/search/search_parsing.h"
#include "runtime1/search/search_scan.h"
#include "runtime1/text/text_section_boundaries.h"

// Global_LowestJumpTo (my_types.h): bytes to skip at the start of every buffer searched (0 or
// less: none). Counted in bytes of the buffer, so a UTF-16 buffer skips half as many
// characters; a value past the end skips all.

// The most units a buffer searched may hold: positions and counts are 32-bit.
constexpr size_t kMostSearchedUnits = static_cast<size_t>(INT32_MAX) - 1;

// One hit as the engine reports it.
struct TSearchFound_Rec {
  const void *start_of_text = nullptr;      // the buffer start
  const void *start_of_memory = nullptr;    // the buffer start (the same value)
  const void *where_hit_started = nullptr;  // first unit of the hit
  // (hit offset in bytes + FileBytePos) * 100 / the complete file size; 0 for an unknown size.
  float percent_of_file = 0;
  int32_t hit_pos_in_wchar_kinds = 0;  // hit position in units from the buffer start
  uint32_t FileBytePos = 0;            // byte position of the buffer start in its file
  int32_t exact_hit_len = 0;           // units matched by the search word proper
  int32_t hit_characters = 0;          // units of the hit with its extension to the word's end
  int32_t search_number = 0;           // the engine's current_search_number
  int32_t hit_pos_in_characters = 0;   // hit position in units from the buffer start
  std::array<uint8_t, 20> spare{};
  // The counts at the hit; heading number[3] and position[3] are -1 outside a heading.
  TSearchStatsRec count_stats;
};

class TSearchAndDoEngine;

// A stretch of the buffer found by a matcher outside the engine (a regular expression, say):
// its first unit and its length in units.
struct TFoundSpan {
  size_t start = 0;
  size_t length = 0;
};

// Called for every hit; true when the tool accepts it (only accepted hits count toward the
// search word's limit).
using TSearchFoundEvent =
    std::function<bool(TSearchAndDoEngine &Sender, TSearchFound_Rec &SearchFound)>;
// Called once at the end of each search with the counts of the buffer.
using TWordCountEvent =
    std::function<void(TSearchAndDoEngine &Sender, TSearchStatsRec &Word_count)>;

// Summaries that tools build from their hits.
struct TBreakdownRec {
  std::u16string sw;
  int32_t found = 0;
  int32_t out_of = 0;
};
using Tarray_of_array_of_BreakdownRec = std::vector<std::vector<TBreakdownRec>>;
struct TSummaryArrays {
  std::vector<int32_t> breakdown_totals;
  std::vector<int32_t> main_count;
  std::vector<float> cumulative_count;
  Tarray_of_array_of_BreakdownRec breakdown_values;
};

// ---- The engine ------------------------------------------------------------------------------

class TSearchAndDoEngine {
 public:
  // Stores the settings: buffer kind, search-word kind, locale and, when not empty, a type
  // array that stays the caller's (then every buffer must have its words in it).
  TSearchAndDoEngine(bool buffer_in_unicode, bool search_words_in_unicode, uint32_t lcid,
                     std::span<uint16_t> type_array = {});
  virtual ~TSearchAndDoEngine();
  TSearchAndDoEngine(const TSearchAndDoEngine &) = delete;
  TSearchAndDoEngine &operator=(const TSearchAndDoEngine &) = delete;

  // Takes a buffer: a UTF-16 view makes the engine's buffer UTF-16, an 8-bit view 8-bit; the
  // zero-terminated form counts up to the first zero unit (null: no buffer). Drops an owned type
  // array and, unless the caller's array is in use, builds one for the buffer's locale. The
  // engine keeps pointers to the text: it must outlive its use. False, leaving no buffer, while
  // a search runs, for a buffer of 2^31 units or more, or when the caller's type array is
  // shorter than the buffer.
  bool SetABuffer(std::u16string_view buffer);
  bool SetABuffer(std::string_view buffer);
  bool SetABuffer(const char16_t *zero_terminated);

  // Stores the sizes and events, sets the buffer; ready when a found-event is set. False when
  // the buffer is refused.
  bool PrepareFirst(std::u16string_view buffer, int64_t complete_file_size, uint32_t file_byte_pos,
                    TSearchFoundEvent found_event, TWordCountEvent word_count_event);
  bool PrepareFirst(std::string_view buffer, int64_t complete_file_size, uint32_t file_byte_pos,
                    TSearchFoundEvent found_event, TWordCountEvent word_count_event);

  // For a buffer and type array that the tool has prepared (markers, pass-over characters):
  // drops any owned array and uses the given one (the engine builds one when it is empty).
  // False when the array is shorter than the buffer, the buffer is too long (more than
  // kMostSearchedUnits), or a search runs.
  bool PrepareForConcordancing(const std::u16string &file_name, std::u16string_view text,
                               std::span<uint16_t> type_array, int64_t complete_file_size,
                               uint32_t file_byte_pos, bool skip_punctuation,
                               TSearchFoundEvent found_event, TWordCountEvent word_count_event);
  bool PrepareForConcordancing(const std::u16string &file_name, std::string_view text,
                               std::span<uint16_t> type_array, int64_t complete_file_size,
                               uint32_t file_byte_pos, bool skip_punctuation,
                               TSearchFoundEvent found_event, TWordCountEvent word_count_event);

  // A new locale (and with it the code page of 8-bit buffers). Refused while a search runs.
  void SetLCID(uint32_t lcid);
  void SetArrayOfTagsFound(const TTagsFoundArray &found) { Arr_OfTextMarkersFound = found; }
  // Yields to the host, then marks the user's allowed inside-word characters in the type array.
  // Refused while a search runs.
  void HandleAllowables(std::u16string_view allowed, bool allowed_at_right, bool allowed_at_left);
  void ClearChunkTextStats() { ThisFileChunk_Stats = TSearchStatsRec{}; }

  // Searches the buffer for one search word from its start (plus Global_LowestJumpTo), calling
  // the found-event for every hit and the word-count event at the end. True when a search took
  // place (also with no hit); false when not ready, without a buffer, for an empty search text,
  // or while a search already runs. When the search ends at the word's limit or by FoundEnough,
  // the rest of the buffer is counted before the word-count event; after Cancel it is not.
  // An exception from the events is raised again as platform::Error "problem searching <file>
  // for "<typed text>"" with the original nested in it.
  bool SearchAndDo(const TSearch_word_format_rec &search_word);
  bool SearchAndDo(const TSearch_word_format_rec &search_word, int32_t item_number);
  // Reports stretches found outside the engine as the hits of search number item_number, each
  // as SearchAndDo reports a search word's hit: the counts at its start, its length as both
  // exact_hit_len and hit_characters, the found-event, at most `limit` accepted hits (0: no
  // limit), the rest of the buffer counted and the word-count event at the end. Spans must
  // come in ascending order of start; one that starts before the last one reported, is empty
  // or does not lie inside the buffer is passed over. False as SearchAndDo is.
  bool ReportFoundSpans(std::span<const TFoundSpan> spans, int32_t item_number, int32_t limit);

  // Milliseconds that one search word may take over one buffer (0 or less: no limit, the
  // default); past it SearchAndDo raises its "problem searching" error with
  // platform::Error("the search word ran out of time (N ms)") nested in it. Refused while a
  // search runs.
  void SetTimeLimit(int64_t milliseconds) {
    if (!fBusy) fTimeLimitMs = milliseconds;
  }
  int64_t TimeLimit() const { return fTimeLimitMs; }

  // Stops the running search at its next check; yields to the host so that the request lands.
  void Cancel();
  void ClearCancel() { fCancelled = false; }
  // Ends the running search after the current hit, as if its limit were reached.
  void FoundEnough() { fChega = true; }

  // Properties.
  const void *Buffer() const { return fBuffer; }
  uint16_t *BufferDetails() const { return fBufferDetails; }
  uint16_t *BufferDetailsStart() const { return fBufferDetailsStart; }
  uint16_t *BufferDetailsEnd() const { return fBufferDetailsEnd; }
  int32_t BufferLength() const { return fBuffer_Characters; }
  bool Cancelled() const { return fCancelled; }
  const std::u16string &Filename() const { return fFilename; }
  bool SearchWordsInUnicode() const { return fSearchWordsInUnicode; }
  void SetSearchWordsInUnicode(bool value) { fSearchWordsInUnicode = value; }
  bool BufferInUnicode() const { return fBufferInUnicode; }
  bool SkipPunctuation() const { return fSkipPunctuation; }
  void SetSkipPunctuation(bool value) { fSkipPunctuation = value; }
  bool PreAssigned() const { return fPreAssigned; }
  const std::u16string &ReplaceText() const { return fReplace_text; }
  void SetReplaceText(const std::u16string &value) { fReplace_text = value; }
  const TSearchFoundEvent &SearchFoundEvent() const { return fSearchFoundEvent; }
  void SetSearchFoundEvent(TSearchFoundEvent event);
  uint32_t TheLCID() const { return fLCID; }
  int32_t HitsFound() const { return fHits_found; }
  bool Ready() const { return fReady; }
  bool Searching() const { return fBusy; }
  bool IsAdditional() const { return IsAdditionalEngine; }

  // Public state read and written by the tools.
  TSearchStatsRec ThisFileChunk_Stats;  // running counts of the current buffer
  int32_t Codepage = 0;                 // code page of the locale, for 8-bit buffers
  int32_t current_search_row = 0;
  int32_t current_search_number = 0;  // copied into every hit
  TTagsFoundArray Arr_OfTextMarkersFound{};
  uint32_t FileBytePos = 0;  // byte position of the buffer start in its file

 protected:
  // The additional engine's constructor: same settings, marked additional.
  TSearchAndDoEngine(bool buffer_in_unicode, bool search_words_in_unicode, uint32_t lcid,
                     std::span<uint16_t> type_array, bool additional);

  // The in-heading state carried between scan calls: the process-wide one for the main engine,
  // the engine's own for an additional engine.
  bool &InHeadingState();

  bool IsAdditionalEngine = false;  // suppresses logging and keeps its own heading state
  // Whether SetABuffer builds a type array when the caller gave none (the word-list search
  // builds its own per search).
  bool fBuildsTypeArray = true;

 private:
  struct TConvertedCopies;
  class TBusyGuard;

  bool TakeBuffer(const void *data, size_t count, bool unicode);
  template <typename View>
  bool Prepare(View buffer, int64_t complete_file_size, uint32_t file_byte_pos,
               TSearchFoundEvent found_event, TWordCountEvent word_count_event);
  template <typename View>
  bool PrepareConcordancing(const std::u16string &file_name, View text,
                            std::span<uint16_t> type_array, int64_t complete_file_size,
                            uint32_t file_byte_pos, bool skip_punctuation,
                            TSearchFoundEvent found_event, TWordCountEvent word_count_event);
  void DropBuffer();
  std::span<const uint16_t> Types() const;
  const std::array<bool, 256> *LeadBytes();
  bool PatternFor(const TSearch_word_format_rec &search_word, TScanPattern &pattern);
  bool Scan(const TScanPattern &pattern, TScanCursor &cursor);
  void CountRest(const TScanCursor &cursor);
  // Counts [cursor.position, to) into the running counts, carrying the state in the cursor.
  void CountThrough(TScanCursor &cursor, size_t to);
  void ReportSpans(std::span<const TFoundSpan> spans, int32_t limit);
  void ReportHit(const TScanCursor &cursor, TSearchFound_Rec &hit);
  void RunSearch(const TSearch_word_format_rec &search_word, const TScanPattern &pattern);
  size_t StartPosition() const;
  void LogSearchStart(const TScanPattern &pattern) const;

  TWordCountEvent fWordCountEvent;
  TSearchFoundEvent fSearchFoundEvent;
  uint16_t *fBufferDetails = nullptr;
  uint16_t *fBufferDetailsStart = nullptr;
  uint16_t *fBufferDetailsEnd = nullptr;
  const void *fBuffer = nullptr;
  int32_t fHits_found = 0;
  int64_t fComplete_file_size = 0;
  int32_t fBuffer_Characters = 0;
  bool fChega = false;
  bool fSkipPunctuation = false;
  bool fSkipAnyTags = false;
  bool fCancelled = false;
  bool fPreAssigned = false;
  bool fReady = false;
  bool fLowestJumpToChanged = false;
  bool fSearchWordsInUnicode = true;
  bool fBufferInUnicode = true;
  std::u16string fReplace_text;
  uint32_t fLCID = 0;
  std::u16string fFilename;
  int64_t fTimeLimitMs = 0;

  bool fBusy = false;                                 // a search runs
  bool fOwnInHeading = false;                         // heading state of an additional engine
  std::span<uint16_t> fCallerTypes;                   // the caller's type array, when pre-assigned
  TCharTypeArray fOwnedTypes;                         // the engine's own type array
  std::unique_ptr<TConvertedCopies> fConverted;       // 8-bit copies of the last search word
  std::unique_ptr<std::array<bool, 256>> fLeadBytes;  // lead bytes of Codepage, when double-byte
  int32_t fLeadBytesCodepage = -1;
};

// The engine for context words: never logs, keeps its own heading state.
class TAdditionalSearchAndDoEngine : public TSearchAndDoEngine {
 public:
  TAdditionalSearchAndDoEngine(bool buffer_in_unicode, bool search_words_in_unicode, uint32_t lcid,
                               std::span<uint16_t> type_array = {});
  void SetContext_exact_gap_required(int32_t gap) { context_exact_gap_required = gap; }

  int32_t context_exact_gap_required = 0;
};

// Tests one short UTF-16 text (a word-list entry, set with SetABuffer) for one search word in
// internal form.
class TWLSearchAndDo : public TSearchAndDoEngine {
 public:
  explicit TWLSearchAndDo(uint32_t lcid);

  // With myCaseIsSensitive all three copies are the word as given; otherwise search_text is its
  // upper-case form, lo_copy its lower-case form and title_copy its title case (TitleCaseWords).
  void SetSearchWord(std::u16string_view word, TMySearchFlags word_flags);
  // True when the word occurs in the buffer. Tag units in the text are matched like any other;
  // the counts of the scan are thrown away. False without a buffer or a word.
  bool QuickSearchFoundIgnoringTags();

  std::u16string lo_copy, title_copy, search_text;
  TMySearchFlags flags;

 private:
  TCharTypeArray fBufferPWChar;  // type words of the entry, reused between entries
};

// The text in lower case with upper case for its first character and for every character that
// follows one below "0" (U+0030) or one of : ; < = > ? @ [ \ ] ^ _ and the grave accent.
std::u16string TitleCaseWords(std::u16string_view text, uint32_t lcid);

// Every "<" that has a ">" somewhere after it becomes U+0019, and the first ">" after it
// becomes U+0018 (each "<" looks for its ">" in the original text, so "<<x>" gives two U+0019
// and one U+0018).
std::u16string CleanToTagOnOff(std::u16string_view text);

// ---- Lists of hits ---------------------------------------------------------------------------

// Holds one hit.
class TSearchFoundHolder {
 public:
  explicit TSearchFoundHolder(const TSearchFound_Rec &hit) : fData(hit) {}
  TSearchFound_Rec &data() { return fData; }
  const TSearchFound_Rec &data() const { return fData; }

 private:
  TSearchFound_Rec fData;
};

// A list of hits that sorts them by their position in memory (the byte distance from
// start_of_memory to where_hit_started). The list owns its holders: Clear and destruction free
// them; the base's Delete only takes a holder out of the order (it is freed with the list).
class TSearchFoundList : public T3SortYieldingList {
 public:
  // Appends a holder with a copy of the hit; returns its index.
  int32_t AddHit(const TSearchFound_Rec &hit);
  TSearchFoundHolder *Holder(int32_t index) const;
  void Clear();
  // Remembers the key of the holder P.
  void SetBase(void *P, int32_t sortvar) override;
  // 0 when the holder's key equals the base's, -1 when the base's is smaller, +1 when larger.
  int32_t Compare(void *holder) const;
  // Sorts the whole list by Compare.
  void SortByPosition();

  int32_t base_int = 0;

 private:
  static int32_t KeyOf(const TSearchFoundHolder &holder);
  std::vector<std::unique_ptr<TSearchFoundHolder>> fOwned;
};
