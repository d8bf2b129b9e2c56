// The concordance line of a hit: the text a search-and-do engine searches (UTF-16, or the bytes
// of an 8-bit text), and for each hit the engine reports its line: the hit between its left and
// right contexts in UTF-8, the counts at the hit, and the words a concordance is sorted by. One
// table of columns (ConcordColumns) names, types and describes what a line holds, for every
// writer of lines (qv7's tsv, json and help, the Python module's records and frames, the docs).
//
// Usage:
//   SearchedText text(bytes, {lcid, ...});               // decodes, or keeps the 8-bit bytes
//   ... the engine searches text.utf16() or text.bytes() and reports hits ...
//   ConcordLine line;
//   FillConcordLine(hit, text, {50, SortWord::kNone, lcid}, line);
//   for (size_t c = 0; c < ConcordColumns().size(); ++c) ... ConcordCellOf(line, name, c) ...
//
// Rules:
// - Positions and widths count units of the buffer searched: UTF-16 units, or bytes of an 8-bit
//   text kept as bytes.
// - A context is cut at `width` units from the hit, never inside a character: not between the
//   units of a surrogate pair, nor between the bytes of a double-byte character
//   (platform::CharacterStartAtOrBefore); a context cut there is one unit shorter.
// - Tabs and line breaks in the contexts and the hit are spaces, so that a line stays one line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/files.h"
#include "runtime1/search/search_engines.h"

namespace qv7 {

// How the bytes of a text become the buffer the engine searches.
struct SearchedTextSettings {
  uint32_t lcid = 0x0409;   // the locale of the search
  bool lcid_given = false;  // the caller chose the locale: 8-bit texts keep it
  // The code page of 8-bit texts: 0 the ANSI code page, kGuessedCodePage a guess per text.
  uint32_t code_page = 0;
  bool bytes = false;  // search 8-bit texts as bytes in their code page
  // Search UTF-16 (ICU's words and regular expressions work on UTF-16 only) ...
  bool utf16 = false;
  // ... except that, with `utf16`, an all-ASCII 8-bit text whose one-byte code page is the
  // locale's may stay bytes, each the UTF-16 unit of the same number (regular expressions that
  // scan for a leading literal search such a text as fast as bytes).
  bool ascii_as_bytes = false;
};

// The buffer the engine searches, in one of its two kinds, and its text for display.
class SearchedText {
 public:
  // Decodes the bytes by their mark, their content and the code page of the settings. Without a
  // locale of the caller's, an 8-bit text gets a locale of its code page, so that its type
  // array is built in it. An 8-bit text stays bytes (taken from `bytes`, which is left empty)
  // when the settings search 8-bit texts as bytes, and also when its code page has one byte per
  // character and is the locale's: its bytes are then its UTF-16 units one for one, so the hits
  // and their positions are the same, and the text costs a third of the memory and no
  // conversion. With `utf16` every other text is converted.
  SearchedText(platform::WholeFile &bytes, const SearchedTextSettings &settings);
  SearchedText(const SearchedText &) = delete;
  SearchedText &operator=(const SearchedText &) = delete;

  bool eight_bit() const { return code_page_ != 0; }
  uint32_t code_page() const { return code_page_; }  // of an 8-bit text; 0 for UTF-16
  uint32_t lcid() const { return lcid_; }            // the locale it is searched in
  // Whether a UTF-16 text of an odd length lost its last byte (text_files.h's
  // OddByteDroppedNote says so to the user).
  bool odd_byte_dropped() const { return odd_byte_dropped_; }
  size_t size() const { return eight_bit() ? bytes_.size() : utf16_.size(); }  // in units
  std::string_view bytes() const {
    return {reinterpret_cast<const char *>(bytes_.data()), bytes_.size()};
  }
  std::u16string_view utf16() const { return utf16_; }

  // Appends units [from, to) (cut to the text) to `out` as UTF-8, tabs and line breaks as
  // spaces.
  void AppendUtf8(size_t from, size_t to, std::string &out) const;
  // Units [from, to) (cut to the text) as UTF-16, tabs and line breaks as spaces.
  std::u16string Slice(size_t from, size_t to) const;
  // Where a cut at `at` may go without splitting a character, at or before it.
  size_t CharacterStartAtOrBefore(size_t at) const;

 private:
  struct Utf8OfByte {
    uint8_t length = 0;
    std::array<char, 3> bytes{};
  };
  using Utf8Table = std::array<Utf8OfByte, 256>;
  static const Utf8Table &Utf8OfBytes(uint32_t code_page);

  uint32_t lcid_;
  uint32_t code_page_ = 0;
  bool odd_byte_dropped_ = false;
  platform::WholeFile bytes_;
  const Utf8Table *byte_utf8_ = nullptr;  // single-byte code pages only
  bool keeps_ascii_ = false;              // whose bytes below 0x80 are ASCII
  std::u16string utf16_;
};

// One line of a concordance.
struct ConcordLine {
  size_t text_number = 0;                // the text's 0-based number in the job
  TSearchFound_Rec hit;                  // the engine's record of the hit, its counts among them
  std::string left, middle, right;       // UTF-8: left context, the hit, right context
  std::u16string left_word, right_word;  // the nearest word on each side, when asked for
  // The attributes of the token the hit begins on, in an annotated text when asked for: each
  // name with its value, the values of a token's parts joined by "+".
  std::vector<std::pair<std::string, std::string>> attributes;
};

// Receives each line of a concordance with the name of its text, on the job's thread. The line
// is the sink's: it may keep it or move its texts out (left, middle, right, the sort words),
// since the job never reads a line again once it has handed it on. A job that hands lines on as
// it finds them refills one line object for the next hit, so that a sink that only reads the
// line costs no allocation per hit; one that moves the texts out costs that allocation.
using ConcordLineSink = std::function<void(ConcordLine &&line, const std::string &text)>;

// Which nearest word a line keeps for sorting (upper-cased for the locale).
enum class SortWord { kNone, kLeft, kRight };

struct ConcordLineSettings {
  size_t width = 50;  // units of context on each side
  SortWord sort_word = SortWord::kNone;
  uint32_t lcid = 0x0409;  // for upper-casing the sort word
};

// Fills `line` with the hit of the text and its contexts, reusing the memory of its texts
// (whatever they hold, a moved-from state included). text_number is left as it is. The same as
// FillConcordSortKey and then FillConcordContexts.
void FillConcordLine(const TSearchFound_Rec &hit, const SearchedText &text,
                     const ConcordLineSettings &settings, ConcordLine &line);

// Fills only what a line is sorted by: the hit and the nearest word the settings ask for; the
// contexts and the hit's text are left empty. A sorted concordance keeps lines of this size,
// whatever the width, and fills their texts when it hands them on.
void FillConcordSortKey(const TSearchFound_Rec &hit, const SearchedText &text,
                        const ConcordLineSettings &settings, ConcordLine &line);

// Fills the contexts and the hit's text of a line whose hit is set (FillConcordSortKey), from
// the text it was found in: what FillConcordLine gives, byte for byte.
void FillConcordContexts(const SearchedText &text, const ConcordLineSettings &settings,
                         ConcordLine &line);

// The distance-th word (from 1) of the hit's left context counted from its end, or of its right
// context counted from its start, as ForEachWord finds the words of the context that
// FillConcordContexts cuts at `width`: empty when the context holds fewer words, or when
// distance is 0. It reads only as much of the text as those words need, however wide the
// context.
std::u16string ConcordContextWord(const TSearchFound_Rec &hit, const SearchedText &text,
                                  size_t width, bool left, size_t distance);

// The hit of a line as FillConcordContexts cuts it (ConcordLine::middle), in UTF-16: what a sort
// by the hit compares. Tabs and line breaks are spaces.
std::u16string ConcordHitText(const TSearchFound_Rec &hit, const SearchedText &text);

// The running words of a searched text from the engine's counts at its end (RunningWords): the
// engine counts a word at the white space before it, so a text that begins with a word has one
// word more than it counted, and one that ends in white space one fewer. `types` is the text's
// character-type array.
int64_t WordsOfText(const TSearchStatsRec &counts, std::span<const uint16_t> types);

// ---- The columns of a line

enum class ColumnType { kText, kInteger };

struct ConcordColumn {
  const char *name;
  ColumnType type;
  const char *description;  // one line
};

// The columns in their order: file, search_number ... pos_in_section, left, hit, right.
constexpr size_t kConcordColumnCount = 17;
const std::array<ConcordColumn, kConcordColumnCount> &ConcordColumns();
// The numbers of a line (columns 1 to 13), in column order.
constexpr size_t kConcordNumberCount = 13;
std::array<int32_t, kConcordNumberCount> ConcordNumbers(const TSearchFound_Rec &hit);

// The value of one column of a line whose text is named `text`: texts as views of the line's
// texts and of `text`, which must outlive the cell.
using ConcordCell = std::variant<std::string_view, int64_t>;
ConcordCell ConcordCellOf(const ConcordLine &line, const std::string &text, size_t column);

}  // namespace qv7
