/*
 * Searches one buffer, in UTF-16 or in a locale's 8-bit code page, for one search word at a time
 * and passes each hit to a callback. The buffer is only borrowed by pointer, together with a
 * character-type array that is either the caller's or built here. The Prepare functions set the
 * buffer and the found and word-count events, and HandleAllowables may then adjust the types.
 * SearchAndDo or ReportFoundSpans then runs with fBusy set, so setters refuse to change the engine
 * mid-run. SearchAndDo turns the word's case copies into the buffer's form, scans, reports hits
 * with their stats and counts the rest of the buffer.
 */
#include "runtime1/search/search_engines.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "platform/case_mapping.h"
#include "platform/code_pages.h"
#include "platform/error.h"
#include "platform/locale_ids.h"
#include "platform/utf16_text.h"
#include "runtime1/files/WinGenOk.h"
#include "runtime1/files/logging_utilities.h"
#include "runtime1/search/user_input_wildcard_parsing.h"

namespace {

using platform::IsHighSurrogate;
using platform::IsLowSurrogate;

constexpr char16_t kSpaceUnit = u' ';
constexpr size_t kLoggedBufferStart = 50;

uint32_t CodePageOfLocale(uint32_t lcid) {
  return platform::ResolveCodePage(platform::AnsiCodePageOfLocale(lcid));
}

// The bytes of one character in a code page, when it converts there and back unchanged.
std::optional<std::string> ExactBytes(std::u16string_view character, uint32_t code_page) {
  std::string bytes = platform::FromUtf16(character, code_page);
  // The round trip rejects characters that the code page replaces or approximates, and an empty
  // result means nothing converted at all.
  if (bytes.empty() || platform::ToUtf16(bytes, code_page) != character) return std::nullopt;
  return bytes;
}

std::string Utf8(std::u16string_view text) {
  return platform::Utf16ToUtf8(text);
}

}  // namespace

// The three case copies of the last search word, as the scan reads them: UTF-16 units, or byte
// values of Codepage for an 8-bit buffer.
struct TSearchAndDoEngine::TConvertedCopies {
  std::array<std::u16string, 4> source;  // the record's copies they were made from
  bool case_sensitive = false;
  bool unicode = true;
  uint32_t code_page = 0;
  // False when some character has no exact form in the code page; SearchAndDo then counts the
  // buffer without scanning it.
  bool convertible = false;
  std::u16string upper, lower, title;

  // Reusing the cache needs the same copies, the same case sensitivity and the same buffer kind;
  // the code page matters only for an 8-bit buffer.
  bool MadeFrom(const TSearch_word_format_rec &rec, bool for_unicode, uint32_t cp) const {
    return source == rec.copies && case_sensitive == rec.flags.Contains(myCaseIsSensitive) &&
           unicode == for_unicode && (for_unicode || code_page == cp);
  }

  void Make(const TSearch_word_format_rec &rec, bool for_unicode, uint32_t cp) {
    source = rec.copies;
    case_sensitive = rec.flags.Contains(myCaseIsSensitive);
    unicode = for_unicode;
    code_page = cp;
    std::array<std::u16string, 4> copies = rec.copies;
    // Copies that were not made from this internal form are rebuilt on a copy of the record, so
    // the caller's record stays as it is.
    if (copies[0] != rec.search_text) {
      TSearch_word_format_rec filled = rec;
      FillSearchWordCopies(filled);
      copies = filled.copies;
    }
    const size_t length = copies[0].size();
    // A case-sensitive word, or one whose case forms differ in length from it, uses copies[0] for
    // all three forms, so the three patterns always share one length. For example, a 5-unit word
    // with a 6-unit upper form is scanned as typed.
    if (case_sensitive || copies[1].size() != length || copies[2].size() != length ||
        copies[3].size() != length)
      copies[1] = copies[2] = copies[3] = copies[0];
    if (for_unicode) {
      upper = copies[1];
      lower = copies[2];
      title = copies[3];
      convertible = true;
      return;
    }
    convertible = ConvertToBytes(copies);
  }

  // Byte copies, character by character. A character whose three case forms are each one byte
  // takes them; any other takes the bytes of the word as given in all three copies (so a
  // double-byte character is matched as typed). Internal units and the space stay as they are.
  // False when some character has no exact form in the code page.
  bool ConvertToBytes(const std::array<std::u16string, 4> &copies) {
    upper.clear();
    lower.clear();
    title.clear();
    const std::u16string &word = copies[0];
    for (size_t k = 0; k < word.size();) {
      // A surrogate pair counts as one character of two units, and a lone surrogate as one unit.
      const size_t width =
          k + 1 < word.size() && IsHighSurrogate(word[k]) && IsLowSurrogate(word[k + 1]) ? 2 : 1;
      if (word[k] <= kSpaceUnit) {
        upper.push_back(word[k]);
        lower.push_back(word[k]);
        title.push_back(word[k]);
        k += width;
        continue;
      }
      const auto as_typed = ExactBytes(std::u16string_view(word).substr(k, width), code_page);
      // One unconvertible character makes the whole word unconvertible, leaving upper, lower and
      // title only partly filled.
      if (!as_typed) return false;
      std::array<std::optional<std::string>, 3> forms;
      bool single = true;
      for (size_t c = 0; c < 3; ++c) {
        // Slicing the case copies at the same k and width relies on their lengths matching
        // copies[0], which Make ensured.
        forms[c] = ExactBytes(std::u16string_view(copies[c + 1]).substr(k, width), code_page);
        single = single && forms[c] && forms[c]->size() == 1;
      }
      // Bytes become units 0 to 255 through unsigned char, so a byte such as 0xE9 becomes unit
      // 0xE9 rather than a sign-extended value.
      const auto unit = [](char byte) {
        return static_cast<char16_t>(static_cast<unsigned char>(byte));
      };
      if (single) {
        upper.push_back(unit((*forms[0])[0]));
        lower.push_back(unit((*forms[1])[0]));
        title.push_back(unit((*forms[2])[0]));
      } else {
        // A character that takes two bytes in a double-byte code page adds two units to each form,
        // so a byte pattern can be longer than the word in units.
        for (const char byte : *as_typed) {
          upper.push_back(unit(byte));
          lower.push_back(unit(byte));
          title.push_back(unit(byte));
        }
      }
      k += width;
    }
    return true;
  }
};

// Marks the engine busy for the length of a search.
class TSearchAndDoEngine::TBusyGuard {
 public:
  explicit TBusyGuard(TSearchAndDoEngine &engine) : engine_(engine) { engine_.fBusy = true; }
  // Clearing fBusy in the destructor also covers a search that ends by exception.
  ~TBusyGuard() { engine_.fBusy = false; }
  TBusyGuard(const TBusyGuard &) = delete;
  TBusyGuard &operator=(const TBusyGuard &) = delete;

 private:
  TSearchAndDoEngine &engine_;
};

TSearchAndDoEngine::TSearchAndDoEngine(bool buffer_in_unicode, bool search_words_in_unicode,
                                       uint32_t lcid, std::span<uint16_t> type_array)
    : TSearchAndDoEngine(buffer_in_unicode, search_words_in_unicode, lcid, type_array, false) {}

TSearchAndDoEngine::TSearchAndDoEngine(bool buffer_in_unicode, bool search_words_in_unicode,
                                       uint32_t lcid, std::span<uint16_t> type_array,
                                       bool additional)
    : IsAdditionalEngine(additional),
      fPreAssigned(!type_array.empty()),
      fSearchWordsInUnicode(search_words_in_unicode),
      fBufferInUnicode(buffer_in_unicode),
      fLCID(lcid),
      fCallerTypes(type_array) {
  // Codepage is derived from the locale here and again only in SetLCID.
  Codepage = static_cast<int32_t>(CodePageOfLocale(lcid));
}

TSearchAndDoEngine::~TSearchAndDoEngine() = default;

bool &TSearchAndDoEngine::InHeadingState() {
  // An additional engine keeps its own heading state, so its searches never change
  // Global_in_heading, which the main engines share.
  return IsAdditionalEngine ? fOwnInHeading : Global_in_heading;
}

void TSearchAndDoEngine::DropBuffer() {
  // Only pointers are dropped, since the buffer belongs to the caller; an owned type array is
  // freed.
  fBuffer = nullptr;
  fBuffer_Characters = 0;
  fBufferDetails = fBufferDetailsStart = fBufferDetailsEnd = nullptr;
  fOwnedTypes.clear();
}

bool TSearchAndDoEngine::TakeBuffer(const void *data, size_t count, bool unicode) {
  if (fBusy) return false;
  DropBuffer();
  // A null buffer is a valid way to leave the engine without one, and counts as success.
  if (data == nullptr) return true;
  // A buffer that is too long fails after the old one has already been dropped, so the engine is
  // left with none.
  if (count > kMostSearchedUnits) return false;
  uint16_t *types = nullptr;
  if (fPreAssigned) {
    // A caller array shorter than the text fails; one that is long enough is used as given and is
    // not filled here.
    if (fCallerTypes.size() < count) return false;
    types = fCallerTypes.data();
  } else if (fBuildsTypeArray) {
    fOwnedTypes.resize(count + kCharTypeSpareWords);
    if (unicode) {
      FillCharTypeArray(std::u16string_view(static_cast<const char16_t *>(data), count), fLCID,
                        fOwnedTypes);
    } else {
      FillCharTypeArray(std::string_view(static_cast<const char *>(data), count), fLCID,
                        fOwnedTypes);
    }
    // With neither a caller's array nor fBuildsTypeArray, the types stay null and HandleAllowables
    // does nothing.
    types = fOwnedTypes.data();
  }
  // The buffer kind follows the view given, whatever the constructor was told.
  fBufferInUnicode = unicode;
  fBuffer = data;
  fBuffer_Characters = static_cast<int32_t>(count);
  fBufferDetails = fBufferDetailsStart = types;
  fBufferDetailsEnd = types == nullptr ? nullptr : types + count;
  return true;
}

bool TSearchAndDoEngine::SetABuffer(std::u16string_view buffer) {
  return TakeBuffer(buffer.data(), buffer.size(), true);
}

bool TSearchAndDoEngine::SetABuffer(std::string_view buffer) {
  return TakeBuffer(buffer.data(), buffer.size(), false);
}

bool TSearchAndDoEngine::SetABuffer(const char16_t *zero_terminated) {
  // A null pointer drops the current buffer through TakeBuffer's null case.
  if (zero_terminated == nullptr) return TakeBuffer(nullptr, 0, true);
  return SetABuffer(platform::ViewOf(zero_terminated));
}

void TSearchAndDoEngine::SetSearchFoundEvent(TSearchFoundEvent event) {
  fSearchFoundEvent = std::move(event);
  // SearchAndDo and ReportFoundSpans refuse to run until a non-empty found event makes the engine
  // ready.
  fReady = static_cast<bool>(fSearchFoundEvent);
}

template <typename View>
bool TSearchAndDoEngine::Prepare(View buffer, int64_t complete_file_size, uint32_t file_byte_pos,
                                 TSearchFoundEvent found_event, TWordCountEvent word_count_event) {
  if (fBusy) return false;
  fComplete_file_size = complete_file_size;
  FileBytePos = file_byte_pos;
  fWordCountEvent = std::move(word_count_event);
  SetSearchFoundEvent(std::move(found_event));
  // The events and sizes are stored even when SetABuffer then fails, for example on a text that is
  // too long.
  return SetABuffer(buffer);
}

bool TSearchAndDoEngine::PrepareFirst(std::u16string_view buffer, int64_t complete_file_size,
                                      uint32_t file_byte_pos, TSearchFoundEvent found_event,
                                      TWordCountEvent word_count_event) {
  return Prepare(buffer, complete_file_size, file_byte_pos, std::move(found_event),
                 std::move(word_count_event));
}

bool TSearchAndDoEngine::PrepareFirst(std::string_view buffer, int64_t complete_file_size,
                                      uint32_t file_byte_pos, TSearchFoundEvent found_event,
                                      TWordCountEvent word_count_event) {
  return Prepare(buffer, complete_file_size, file_byte_pos, std::move(found_event),
                 std::move(word_count_event));
}

template <typename View>
bool TSearchAndDoEngine::PrepareConcordancing(const std::u16string &file_name, View text,
                                              std::span<uint16_t> type_array,
                                              int64_t complete_file_size, uint32_t file_byte_pos,
                                              bool skip_punctuation, TSearchFoundEvent found_event,
                                              TWordCountEvent word_count_event) {
  if (fBusy) return false;
  DropBuffer();
  fFilename = file_name;
  // The caller's type array must be stored before Prepare, because TakeBuffer reads fPreAssigned
  // and fCallerTypes when it takes the text.
  fCallerTypes = type_array;
  fPreAssigned = !type_array.empty();
  fSkipPunctuation = skip_punctuation;
  fSkipAnyTags = true;
  return Prepare(text, complete_file_size, file_byte_pos, std::move(found_event),
                 std::move(word_count_event));
}

bool TSearchAndDoEngine::PrepareForConcordancing(
    const std::u16string &file_name, std::u16string_view text, std::span<uint16_t> type_array,
    int64_t complete_file_size, uint32_t file_byte_pos, bool skip_punctuation,
    TSearchFoundEvent found_event, TWordCountEvent word_count_event) {
  return PrepareConcordancing(file_name, text, type_array, complete_file_size, file_byte_pos,
                              skip_punctuation, std::move(found_event),
                              std::move(word_count_event));
}

bool TSearchAndDoEngine::PrepareForConcordancing(
    const std::u16string &file_name, std::string_view text, std::span<uint16_t> type_array,
    int64_t complete_file_size, uint32_t file_byte_pos, bool skip_punctuation,
    TSearchFoundEvent found_event, TWordCountEvent word_count_event) {
  return PrepareConcordancing(file_name, text, type_array, complete_file_size, file_byte_pos,
                              skip_punctuation, std::move(found_event),
                              std::move(word_count_event));
}

void TSearchAndDoEngine::SetLCID(uint32_t lcid) {
  // Ignored during a search or when the locale is unchanged; a type array already built keeps the
  // old locale until the next buffer is taken.
  if (fBusy || lcid == fLCID) return;
  fLCID = lcid;
  Codepage = static_cast<int32_t>(CodePageOfLocale(lcid));
}

void TSearchAndDoEngine::HandleAllowables(std::u16string_view allowed, bool allowed_at_right,
                                          bool allowed_at_left) {
  if (fBusy) return;
  MyYieldProcess();
  // The state is checked again after MyYieldProcess, since it can have changed during the yield.
  if (fBusy || fBuffer == nullptr || fBufferDetails == nullptr) return;
  const size_t count = static_cast<size_t>(fBuffer_Characters);
  // The span covers only the text's units, not the spare entries of an owned array.
  const std::span<uint16_t> types(fBufferDetails, count);
  if (fBufferInUnicode) {
    HandleMiddleChars(std::u16string_view(static_cast<const char16_t *>(fBuffer), count), types,
                      allowed, allowed_at_right, allowed_at_left);
  } else {
    HandleMiddleChars(std::string_view(static_cast<const char *>(fBuffer), count), types, allowed,
                      static_cast<uint32_t>(Codepage), allowed_at_right, allowed_at_left);
  }
}

void TSearchAndDoEngine::Cancel() {
  // Takes effect at the next check in RunSearch or ReportSpans, after a yield or after the found
  // event returns.
  fCancelled = true;
  MyYieldProcess();
}

std::span<const uint16_t> TSearchAndDoEngine::Types() const {
  if (fBufferDetails == nullptr) return {};
  // The size is that of the whole type array, the caller's or the owned one with its spare
  // entries, and can exceed the buffer's length.
  const size_t size = fPreAssigned ? fCallerTypes.size() : fOwnedTypes.size();
  return {fBufferDetails, size};
}

const std::array<bool, 256> *TSearchAndDoEngine::LeadBytes() {
  if (fBufferInUnicode) return nullptr;
  // Asked at every scan call, so the answer is kept for the code page last asked about.
  if (fLeadBytesCodepage == Codepage) return fLeadBytes.get();
  const uint32_t code_page = static_cast<uint32_t>(Codepage);
  fLeadBytes.reset();
  fLeadBytesCodepage = Codepage;
  // A single-byte code page gets no table: fLeadBytes stays null, and the cache returns that null
  // for it later.
  if (!platform::IsSingleByteCodePage(code_page)) {
    fLeadBytes = std::make_unique<std::array<bool, 256>>();
    for (int b = 0; b < 256; ++b) {
      const char byte = static_cast<char>(b);
      const std::u16string alone = platform::ToUtf16(std::string_view(&byte, 1), code_page);
      // A byte counts as a lead byte when, alone, it does not decode to exactly one unit, or
      // decodes to U+FFFD, or decodes to 0x1A from any byte other than 0x1A.
      const bool decodes =
          alone.size() == 1 && alone[0] != 0xFFFD && (alone[0] != 0x1A || b == 0x1A);
      (*fLeadBytes)[static_cast<size_t>(b)] = !decodes;
    }
  }
  return fLeadBytes.get();
}

bool TSearchAndDoEngine::PatternFor(const TSearch_word_format_rec &search_word,
                                    TScanPattern &pattern) {
  const uint32_t code_page = static_cast<uint32_t>(Codepage);
  // The converted copies are remade only when MadeFrom sees different inputs, so repeated searches
  // for one word reuse them.
  if (fConverted == nullptr) fConverted = std::make_unique<TConvertedCopies>();
  if (!fConverted->MadeFrom(search_word, fBufferInUnicode, code_page))
    fConverted->Make(search_word, fBufferInUnicode, code_page);
  pattern.upper = fConverted->upper;
  pattern.lower = fConverted->lower;
  pattern.title = fConverted->title;
  pattern.case_sensitive = search_word.flags.Contains(myCaseIsSensitive);
  pattern.left_bounded = search_word.flags.Contains(myLeftBounded);
  pattern.right_bounded = search_word.flags.Contains(myRightBounded);
  // The bound flags come straight from the record, which is why IcuWordSearch clears them in its
  // items.
  return fConverted->convertible;
}

bool TSearchAndDoEngine::Scan(const TScanPattern &pattern, TScanCursor &cursor) {
  TScanSettings settings;
  settings.skip_punctuation = fSkipPunctuation;
  settings.ends = SectionEndsMarked(Arr_OfTextMarkersFound);
  settings.lead_bytes = LeadBytes();
  settings.time_limit_ms = fTimeLimitMs;
  const size_t count = static_cast<size_t>(fBuffer_Characters);
  if (fBufferInUnicode) {
    const std::u16string_view text(static_cast<const char16_t *>(fBuffer), count);
    // A false result ends RunSearch's loop; the cursor, ThisFileChunk_Stats and the heading state
    // are passed for the scan to update.
    return NewFindWantedInBuffer(text, Types(), pattern, settings, cursor, ThisFileChunk_Stats,
                                 InHeadingState());
  }
  const std::string_view text(static_cast<const char *>(fBuffer), count);
  return NewFindWantedInBuffer(text, Types(), pattern, settings, cursor, ThisFileChunk_Stats,
                               InHeadingState());
}

void TSearchAndDoEngine::CountRest(const TScanCursor &cursor) {
  // Works on a copy, so counting the rest never moves the caller's cursor.
  TScanCursor rest = cursor;
  CountThrough(rest, static_cast<size_t>(fBuffer_Characters));
}

void TSearchAndDoEngine::CountThrough(TScanCursor &cursor, size_t to) {
  to = std::min(to, static_cast<size_t>(fBuffer_Characters));
  // Nothing is counted when the cursor is already at or past to, so counting never runs backwards.
  if (cursor.position >= to) return;
  TTextSectionCounter counter(ThisFileChunk_Stats, InHeadingState(),
                              SectionEndsMarked(Arr_OfTextMarkersFound), cursor.carry);
  counter.CountRange(Types(), cursor.position, to);
  counter.StoreInto(ThisFileChunk_Stats, InHeadingState());
  cursor.carry = counter.carry();
  cursor.position = to;
}

size_t TSearchAndDoEngine::StartPosition() const {
  if (Global_LowestJumpTo <= 0) return 0;
  const size_t unit = fBufferInUnicode ? 2 : 1;
  // Global_LowestJumpTo is a byte offset: in a UTF-16 buffer, 100 becomes unit 50. The result is
  // capped at the buffer's length, and zero or less starts at 0.
  return std::min(static_cast<size_t>(Global_LowestJumpTo) / unit,
                  static_cast<size_t>(fBuffer_Characters));
}

void TSearchAndDoEngine::ReportHit(const TScanCursor &cursor, TSearchFound_Rec &hit) {
  const size_t unit = fBufferInUnicode ? 2 : 1;
  // Offsets in the hit are in bytes: unit 10 of a UTF-16 buffer is byte 20.
  const int64_t byte_offset = static_cast<int64_t>(cursor.position * unit);
  hit.start_of_text = hit.start_of_memory = fBuffer;
  hit.where_hit_started = static_cast<const char *>(fBuffer) + byte_offset;
  // With no known file size the percentage is not set, which also avoids dividing by zero.
  // Otherwise, byte 20 plus a FileBytePos of 980 in a 2000-byte file gives 50.
  if (fComplete_file_size > 0) {
    hit.percent_of_file = static_cast<float>(static_cast<double>(byte_offset + FileBytePos) *
                                             100.0 / static_cast<double>(fComplete_file_size));
  }
  hit.hit_pos_in_wchar_kinds = hit.hit_pos_in_characters = static_cast<int32_t>(cursor.position);
  hit.FileBytePos = FileBytePos;
  hit.exact_hit_len = cursor.exact_hit_len;
  hit.hit_characters = cursor.hit_characters;
  hit.search_number = current_search_number;
  hit.count_stats = ThisFileChunk_Stats;
  // Outside a heading, entry 3 of the hit's number and position counts is set to -1.
  if (!InHeadingState()) hit.count_stats.number[3] = hit.count_stats.position[3] = -1;
}

void TSearchAndDoEngine::LogSearchStart(const TScanPattern &pattern) const {
  if (!keeping_log || IsAdditionalEngine) return;
  // At most the first kLoggedBufferStart units are logged, converted to UTF-16 for an 8-bit
  // buffer.
  const size_t shown = std::min(kLoggedBufferStart, static_cast<size_t>(fBuffer_Characters));
  const std::u16string start =
      fBufferInUnicode
          ? std::u16string(static_cast<const char16_t *>(fBuffer), shown)
          : platform::ToUtf16(std::string_view(static_cast<const char *>(fBuffer), shown),
                              static_cast<uint32_t>(Codepage));
  AddToLogFile(u"searching for \"" + std::u16string(pattern.upper) + u"\" \"" +
               std::u16string(pattern.lower) + u"\" \"" + std::u16string(pattern.title) +
               u"\" in \"" + start + u"\"");
}

void TSearchAndDoEngine::RunSearch(const TSearch_word_format_rec &search_word,
                                   const TScanPattern &pattern) {
  // An n_to_find below 1 means no limit.
  const int32_t limit = search_word.n_to_find < 1 ? 0 : search_word.n_to_find;
  const size_t count = static_cast<size_t>(fBuffer_Characters);
  TScanCursor cursor;
  cursor.position = cursor.next_char_start = StartPosition();
  int32_t accepted = 0;
  LogSearchStart(pattern);
  for (;;) {
    MyYieldProcess();
    if (fCancelled) return;
    if (cursor.position >= count || !Scan(pattern, cursor)) return;
    TSearchFound_Rec hit;
    ReportHit(cursor, hit);
    // fHits_found stops at INT32_MAX instead of overflowing.
    if (fHits_found < INT32_MAX) ++fHits_found;
    if (keeping_log && !IsAdditionalEngine)
      AddToLogFile(u"hit at " + platform::Utf8ToUtf16(std::to_string(cursor.position)));
    // Only hits that the found event accepts count toward the limit.
    if (fSearchFoundEvent(*this, hit)) ++accepted;
    // The next scan begins one unit past this hit's start, not past its end.
    ++cursor.position;
    if (fCancelled) return;
    // fChega lets the found event end the search early. A cancel returns before CountRest, leaving
    // the rest uncounted.
    if ((limit > 0 && accepted >= limit) || fChega) break;
  }
  // Stopped by the limit or FoundEnough: the rest of the buffer still counts toward its totals.
  CountRest(cursor);
}

bool TSearchAndDoEngine::SearchAndDo(const TSearch_word_format_rec &search_word) {
  if (fBusy) return false;
  // A missing event, a missing buffer or an empty word makes no search and returns false, with a
  // log line when logging is on.
  if (!fReady || fBuffer == nullptr || search_word.search_text.empty()) {
    if (keeping_log)
      AddToLogFile(std::u16string(u"no search made: ") +
                   (search_word.search_text.empty() ? u"no search word " : u"") +
                   (fBuffer == nullptr ? u"no buffer" : u""));
    return false;
  }
  const TBusyGuard busy(*this);
  // The previous search's flags are reset only after the guard has set fBusy.
  fCancelled = false;
  fChega = false;
  fLowestJumpToChanged = false;
  try {
    TScanPattern pattern;
    if (PatternFor(search_word, pattern)) {
      RunSearch(search_word, pattern);
    } else {
      if (keeping_log && !IsAdditionalEngine)
        AddToLogFile(u"\"" + search_word.typed_in_text + u"\" has no form in code page " +
                     platform::Utf8ToUtf16(std::to_string(Codepage)));
      TScanCursor start;
      start.position = StartPosition();
      // A word with no form in the code page cannot match, but the buffer is still counted from
      // the start position so the totals stay whole.
      CountRest(start);
    }
    // The word-count event sees the totals after all hits and after the rest has been counted.
    if (fWordCountEvent) fWordCountEvent(*this, ThisFileChunk_Stats);
  } catch (...) {
    // Any exception is rethrown nested inside one that names the file and the word; the guard
    // still clears fBusy on the way out.
    std::throw_with_nested(platform::Error("problem searching " + Utf8(fFilename) + " for \"" +
                                           Utf8(search_word.typed_in_text) + "\""));
  }
  return true;
}

bool TSearchAndDoEngine::SearchAndDo(const TSearch_word_format_rec &search_word,
                                     int32_t item_number) {
  if (fBusy) return false;
  // ReportHit copies current_search_number into every hit's search_number, which is how a found
  // event tells the items apart. It is set only after the busy check, so a running search keeps
  // its number.
  current_search_number = item_number;
  return SearchAndDo(search_word);
}

void TSearchAndDoEngine::ReportSpans(std::span<const TFoundSpan> spans, int32_t limit) {
  const size_t count = static_cast<size_t>(fBuffer_Characters);
  TScanCursor cursor;
  cursor.position = StartPosition();
  int32_t accepted = 0;
  for (const TFoundSpan &span : spans) {
    // Spans are taken in ascending order of start. A span that starts before the cursor is
    // skipped, whether before StartPosition or at or before an earlier span's start; so are empty
    // spans and any that reach past the buffer, tested without overflow. For example, {5,3},
    // {5,2}, {9,1} reports the first and the third.
    if (span.start < cursor.position || span.length == 0 || span.start >= count ||
        span.length > count - span.start)
      continue;
    MyYieldProcess();
    if (fCancelled) return;
    // A scan counts the position of a hit before trying it: the counts include the start.
    CountThrough(cursor, span.start + 1);
    // After counting, the position goes back to the span's start, where a scan would leave it on a
    // hit.
    cursor.position = span.start;
    cursor.exact_hit_len = cursor.hit_characters = static_cast<int32_t>(span.length);
    TSearchFound_Rec hit;
    ReportHit(cursor, hit);
    if (fHits_found < INT32_MAX) ++fHits_found;
    if (fSearchFoundEvent(*this, hit)) ++accepted;
    cursor.position = span.start + 1;
    if (fCancelled) return;
    if ((limit > 0 && accepted >= limit) || fChega) break;
  }
  // CountRest runs on every path except a cancel, after the last span or when the limit is
  // reached.
  CountRest(cursor);
}

bool TSearchAndDoEngine::ReportFoundSpans(std::span<const TFoundSpan> spans, int32_t item_number,
                                          int32_t limit) {
  // Needs the same readiness as SearchAndDo. The spans are found elsewhere; here they are only
  // reported and counted.
  if (fBusy || !fReady || fBuffer == nullptr) return false;
  const TBusyGuard busy(*this);
  current_search_number = item_number;
  fCancelled = false;
  fChega = false;
  try {
    ReportSpans(spans, limit);
    if (fWordCountEvent) fWordCountEvent(*this, ThisFileChunk_Stats);
  } catch (...) {
    std::throw_with_nested(
        platform::Error("problem reporting the hits found in " + Utf8(fFilename)));
  }
  return true;
}

TAdditionalSearchAndDoEngine::TAdditionalSearchAndDoEngine(bool buffer_in_unicode,
                                                           bool search_words_in_unicode,
                                                           uint32_t lcid,
                                                           std::span<uint16_t> type_array)
    : TSearchAndDoEngine(buffer_in_unicode, search_words_in_unicode, lcid, type_array, true) {}

// ---- The word-list search --------------------------------------------------------------------

TWLSearchAndDo::TWLSearchAndDo(uint32_t lcid) : TSearchAndDoEngine(true, true, lcid) {
  // The word-list search builds its type array in QuickSearchFoundIgnoringTags, so TakeBuffer
  // builds none.
  fBuildsTypeArray = false;
}

void TWLSearchAndDo::SetSearchWord(std::u16string_view word, TMySearchFlags word_flags) {
  flags = word_flags;
  // A case-sensitive word keeps its typed form in all three copies.
  if (word_flags.Contains(myCaseIsSensitive)) {
    search_text = lo_copy = title_copy = std::u16string(word);
    return;
  }
  search_text = word;
  // Otherwise search_text holds the upper-case form, lo_copy the lower-case form and title_copy
  // the title form, each cased for TheLCID().
  platform::UpperCaseInPlace(search_text, TheLCID());
  lo_copy = word;
  platform::LowerCaseInPlace(lo_copy, TheLCID());
  title_copy = TitleCaseWords(word, TheLCID());
}

bool TWLSearchAndDo::QuickSearchFoundIgnoringTags() {
  // Works only on a UTF-16 buffer with a search word set; otherwise it reports nothing found.
  if (Buffer() == nullptr || !BufferInUnicode() || search_text.empty()) return false;
  const std::u16string_view text(static_cast<const char16_t *>(Buffer()),
                                 static_cast<size_t>(BufferLength()));
  // The type array is rebuilt on each call, with the same spare entries as TakeBuffer's.
  fBufferPWChar.resize(text.size() + kCharTypeSpareWords);
  FillCharTypeArray(text, TheLCID(), fBufferPWChar);
  TScanPattern pattern;
  // As in TConvertedCopies::Make, case forms of a different length fall back to the upper-case
  // form with a case-sensitive scan, so only that form can match.
  const bool same_lengths =
      lo_copy.size() == search_text.size() && title_copy.size() == search_text.size();
  pattern.upper = search_text;
  pattern.lower = same_lengths ? std::u16string_view(lo_copy) : search_text;
  pattern.title = same_lengths ? std::u16string_view(title_copy) : search_text;
  pattern.case_sensitive = flags.Contains(myCaseIsSensitive) || !same_lengths;
  pattern.left_bounded = flags.Contains(myLeftBounded);
  pattern.right_bounded = flags.Contains(myRightBounded);
  TScanCursor cursor;
  TSearchStatsRec scratch;
  // Scratch stats, a local heading flag and default settings keep this check from touching the
  // engine's counts and settings.
  bool in_heading = false;
  return NewFindWantedInBuffer(text, fBufferPWChar, pattern, TScanSettings{}, cursor, scratch,
                               in_heading);
}

std::u16string TitleCaseWords(std::u16string_view text, uint32_t lcid) {
  std::u16string lower(text);
  platform::LowerCaseInPlace(lower, lcid);
  std::u16string upper(text);
  platform::UpperCaseInPlace(upper, lcid);
  const auto starts_word_after = [](char16_t u) {
    // A unit starts a word after any unit below "0", or in the ranges ":" to "@" and "[" to "`",
    // which are ASCII controls, spaces and punctuation. Letters, digits and units from "{" upward
    // do not start one, so "o'neil-smith" becomes "O'Neil-Smith".
    return u < u'0' || (u >= u':' && u <= u'@') || (u >= u'[' && u <= u'`');
  };
  std::u16string result = lower;
  for (size_t i = 0; i < result.size(); ++i) {
    if (i == 0 || starts_word_after(lower[i - 1])) result[i] = upper[i];
  }
  return result;
}

std::u16string CleanToTagOnOff(std::u16string_view text) {
  std::u16string result(text);
  // closing[i]: index of the first ">" at or after i, or the text's size.
  std::vector<size_t> closing(text.size() + 1, text.size());
  // Filled from the end, so each entry is the nearest ">" at or after its index, and the extra
  // last entry serves as the "no >" sentinel.
  for (size_t i = text.size(); i-- > 0;) closing[i] = text[i] == u'>' ? i : closing[i + 1];
  for (size_t i = 0; i < text.size(); ++i) {
    // Each "<" pairs with the first ">" after it, if there is one. In "a<b>c", units 1 and 3
    // become kTagOpenUnit and kTagCloseUnit; in "<<x>" both "<" are marked and share the one ">";
    // a "<" with no ">" after it stays.
    if (text[i] != u'<' || closing[i + 1] == text.size()) continue;
    result[i] = kTagOpenUnit;
    result[closing[i + 1]] = kTagCloseUnit;
  }
  return result;
}

// ---- Lists of hits ---------------------------------------------------------------------------

int32_t TSearchFoundList::AddHit(const TSearchFound_Rec &hit) {
  // The list holds raw pointers while fOwned owns the holders, so each holder lives until Clear.
  fOwned.push_back(std::make_unique<TSearchFoundHolder>(hit));
  return Add(fOwned.back().get());
}

TSearchFoundHolder *TSearchFoundList::Holder(int32_t index) const {
  // Indexes outside the list give null instead of failing.
  if (index < 0 || index >= Count()) return nullptr;
  return static_cast<TSearchFoundHolder *>(Items(index));
}

void TSearchFoundList::Clear() {
  // The list's pointers are cleared before the holders they point to are freed.
  T3SortYieldingList::Clear();
  fOwned.clear();
}

int32_t TSearchFoundList::KeyOf(const TSearchFoundHolder &holder) {
  const TSearchFound_Rec &hit = holder.data();
  // As addresses, so that records of different buffers compare without undefined behaviour.
  const int64_t distance = static_cast<int64_t>(reinterpret_cast<uintptr_t>(hit.where_hit_started) -
                                                reinterpret_cast<uintptr_t>(hit.start_of_memory));
  // Clamped to the int32_t range. Unit 10 of a UTF-16 buffer gives 20, so hits of different
  // buffers at the same offset tie.
  return static_cast<int32_t>(std::clamp<int64_t>(distance, INT32_MIN, INT32_MAX));
}

void TSearchFoundList::SetBase(void *P, int32_t) {
  // Records the key of the base holder that later Compare calls measure against.
  base_int = KeyOf(*static_cast<const TSearchFoundHolder *>(P));
}

int32_t TSearchFoundList::Compare(void *holder) const {
  const int32_t key = KeyOf(*static_cast<const TSearchFoundHolder *>(holder));
  if (key == base_int) return 0;
  // A key larger than base_int gives -1, a smaller one 1, and an equal one 0.
  return base_int < key ? -1 : 1;
}

void TSearchFoundList::SortByPosition() {
  // DoASingleSort orders the holders through SetBase and Compare, that is, by KeyOf's byte offset.
  DoASingleSort([this](void *holder) { return Compare(holder); }, 0);
}
