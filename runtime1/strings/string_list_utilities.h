// String-list utilities: the list splitters, the user-defined sort order and the line sort
// that follows it, number lists of list lines, file-name lines among tab-separated fields, a
// list that reports its line count while it reads a text, arrays of lists, and the trimming,
// reversing, reducing, joining and formatting of lists.
//
// Lists are the project's TStringList<> (one int32 value attached to each line). A routine that
// makes a list hands it to the caller. Positions are 1-based UTF-16 unit positions; to trim is to
// remove the units at or below U+0020 at both ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime1/definitions/basic_string_types.h"
#include "runtime1/definitions/search_flags.h"
#include "runtime1/lists/Useful_Classes.h"
#include "runtime1/lists/string_list.h"

// ---- Splitters ----

// The pieces between commas, each trimmed and added even when empty; then the rest after the
// last comma, when not empty, as it stands (not trimmed). "a, b,c" gives a, b, c; "a," gives a.
std::unique_ptr<TStringList<>> CommaSeparatedStrings(std::u16string_view text);
// The pieces between separators, untrimmed; a LF right after a separator is skipped (so CR LF
// lines split at CR); the last piece is always added, even when empty.
std::unique_ptr<TStringList<>> StringListFromString(char16_t separator, std::u16string_view text);
// Clears the list, then: a double quote toggles quoting and, closing a quoted stretch, adds what
// was gathered; a separator adds what was gathered unless the unit before it is a double quote;
// other units are gathered; at the end what was gathered is added (even when empty). The number
// of items, negative when a quote was left open; 0 for an empty text.
int32_t StringToStringList(char16_t separator, std::u16string_view text, TStringList<> &list);
// Clears the flags (keeping their number), then sets them from comma-separated items: "n" the
// flag of n, "-n" the flags from the first to that of n, "a-b" those of a to b. The flag of a
// number is the number itself when zero_based, else the number minus 1, clamped to the array;
// an item whose numbers do not read sets nothing.
void ConvertStringToRangeOfBoolean(std::u16string_view text, bool zero_based,
                                   std::vector<bool> &flags);

// ---- User-defined sort order ----

// The pieces of an order text ("a,b,c,ch,d"), cut at commas and each trimmed; each non-empty
// piece with its place among the added pieces (0-based) as its value; sorted longest first,
// ties by unit order.
std::unique_ptr<TStringList<>> CustomSortPreparedStringlist(std::u16string_view order);
// A copy of the line in which every occurrence of each piece (longest first) is overwritten,
// unit for unit, by the unit of code place + 64 ("@" for the first piece of the order). An
// occurrence that overlaps units already overwritten is skipped, so "cch" with "ch,c" gives
// "A@@". Units no piece covers are kept.
std::u16string NormalisedLineForCustomSort(std::u16string_view line, const TStringList<> &prepared);
// A new list of the lines (with their values) in the order of their normalised forms, unit by
// unit; lines whose forms are equal keep their order.
std::unique_ptr<TStringList<>> CustomLinesSorted(const TStringList<> &lines,
                                                 const TStringList<> &prepared);
// The lines sorted by a user's order text: CustomLinesSorted with the prepared order.
std::vector<std::u16string> LinesSortedByCustomOrder(std::span<const std::u16string> lines,
                                                     std::u16string_view order);

// ---- Number lists and numbers ----

// The lines that read as integers in the short human form ("1-3,5"); others are skipped.
std::u16string HumanAbbreviatedNumberListString(const TStringList<> &lines);
// A new list of the decimal texts of each value plus offset.
std::unique_ptr<TStringList<>> TArrayOfIntegersToStringlist(std::span<const int32_t> values,
                                                            int32_t offset);
// When the decimal text of n is not a line (compared as text), inserts it before the first line
// whose value exceeds n when the line before it (if any) is below n, or appends it. Every line must
// read as an integer: raises platform::ConvertError otherwise.
void ForceItemsToInclude(TStringList<> &list, int32_t n);

// ---- Searching ----

// A new list of every position of word in text (each search starting one unit on), keeping
// only those bounded on the left (myLeftBounded) and on the right (myRightBounded) as the flags
// ask; empty when either text is empty.
std::unique_ptr<TQVLongintList> PositionsWordFoundIn(std::u16string_view word,
                                                     std::u16string_view text,
                                                     TMySearchFlags flags);

// ---- Tab-separated lines ----

// The first index whose part before the TAB equals name; -1 when none.
int32_t IndexOfPreTabFnameOnly(const TStringList<> &list, std::u16string_view name);
// Comparisons of two lines for sorting: by the upper-cased file names before the TAB (unit
// order), by the dates after the TAB, by the integers after the TAB; descending when asked.
using TTabLineCompare = int32_t (*)(const TStringList<> &list, int32_t i, int32_t j,
                                    bool descending);
int32_t StringListCompareStringsFilenamePreTab(const TStringList<> &list, int32_t i, int32_t j,
                                               bool descending);
int32_t StringListCompareStringsDateAfterTab(const TStringList<> &list, int32_t i, int32_t j,
                                             bool descending);
int32_t StringListCompareStringsIntegerAfterTab(const TStringList<> &list, int32_t i, int32_t j,
                                                bool descending);
// Sorts the list by compare in the direction asked for this call.
void SetSortDescendingAndSort(bool descending, TStringList<> &list, TTabLineCompare compare);

// A list whose lines hold file names among TAB-separated fields.
class TFilenamesStringlist : public TStringList<> {
 public:
  // The first TAB-separated field of the line that names an existing file; empty when none.
  std::u16string FilenameInLine(std::u16string_view line) const;
  // The name is not empty and the file exists.
  static bool IsAnExistingFilename(std::u16string_view name);
  // From the last line to the first: each line replaced by its file-name field, or deleted when
  // it has none.
  void ReduceToExistingFilenames();
};

// ---- A list that tells its count while reading a text ----

// Told a count (or a percentage, as each use says).
using TTellCountEvent = std::function<void(int32_t contagem)>;

class TNotifyStringlist : public TStringList<> {
 public:
  explicit TNotifyStringlist(TTellCountEvent on_tell_contagem = {})
      : OnTellContagem(std::move(on_tell_contagem)) {}
  // Splits the text into lines as the plain list does, telling OnTellContagem the running count
  // whenever its low eight bits are all ones (255, 511 ...) and once at the end with the final
  // count; an unassigned event is not called.
  void SetTextStr(std::u16string_view text) override;
  TTellCountEvent OnTellContagem;
};

// ---- Arrays of lists and list utilities ----

using TArrayOfStringLists = std::vector<TStringList<>>;
// One list for every non-empty line, made by StringToStringList with the separator.
TArrayOfStringLists ArrayOfStringlists(const TStringList<> &list, char16_t separator);

// From the last line to the first, deletes every line for which condition is true; nothing
// for a null list.
void StringListRemoveLinesMeetingCondition(
    TStringList<> *list, const std::function<bool(std::u16string_view)> &condition);
// A line's verdict for StringListRemovingAnyLines.
using TRemoveOrConvertALineFunct =
    std::function<TConvertedStringAnd2BooleansRec(std::u16string_view line)>;
// A new list: lines the test chucks are left out, lines it converts replaced, others copied.
std::unique_ptr<TStringList<>> StringListRemovingAnyLines(const TStringList<> &list,
                                                          const TRemoveOrConvertALineFunct &test);
// Told progress as a percentage.
using TProgressProc = std::function<void(int32_t percent)>;
// Sets running; while it stays true, for every line but the last: a line empty after trimming
// is deleted (with keep_blank_lines, only when the next line is empty too, so a run keeps its
// last empty line); a line that trimming shortens becomes its trimmed text and one blank. At
// each change the yield hook runs and progress (when assigned) is told index * 100 / count.
void TrimAStringlist(TStringList<> &lines, bool keep_blank_lines, const TProgressProc &progress,
                     bool &running);
void TrimAStringlist(TStringList<> &lines, const TProgressProc &progress, bool &running);
// Reverses the order of the lines, each keeping its value.
void ReverseAStringList(TStringList<> &list);
// Deletes randomly chosen lines until n remain (n below 0 counts as 0); the count left.
int32_t RandomReduceStringlist(TStringList<> &list, int32_t n);
// The non-empty lines from index from, joined with the separator; once the text reaches
// max_len units while lines remain, a blank and the catalogue's "etc." end it.
std::u16string StringListToString(char16_t separator, const TStringList<> &list, int32_t from = 0,
                                  int32_t max_len = INT32_MAX);
// Every line becomes the line, the separator and its value read as a 32-bit float with no
// decimals in the user's format.
void FormatStringListWithPOintersAsSingles(TStringList<> &list, std::u16string_view separator);
// The lines joined, each followed by its value put into format (one "%d").
std::u16string StringListAsStringWithPointersFormattedAs(const TStringList<> &list,
                                                         std::u16string_view format);
// The last components (without a trailing delimiter) of lines 0 to last joined with "+".
std::u16string FolderNamesAsText(const TStringList<> &list, int32_t last);
// A new list of the lines of the text with every c replaced by a vertical tab.
std::unique_ptr<TStringList<>> FromColumnedWidestringListToVerticalTabbed(std::u16string_view text,
                                                                          char16_t c);
// A list of the text's plain stretches and coloured words: each "<#hex>" mark ends the plain
// stretch before it (added when not empty); the word after it, up to and including the next
// blank, is added with the colour as its value (without a blank after it the word stays with
// the rest); the rest is added last when not empty. A "<#" without ">" ends the scan: the rest
// is plain text.
std::unique_ptr<TStringList<>> StringlistFromStringWithHexColourWords(std::u16string_view text);

// ---- Files ----

// The file's text as a list loads it (lines ended by CR LF); empty when the file does not
// exist or cannot be read.
std::u16string GetTextFromFile(std::u16string_view name);
// Appends every line in the ANSI code page followed by CR LF to an existing file; false when the
// file does not exist or the append fails (the file then as it was).
bool AnsiAppendToTextFile(std::u16string_view name, const TStringList<> &lines);
// Appends the lines' text as 2-byte characters (AddToFileOfChar; raises as it does).
void UnicodeAppendToTextFile(std::u16string_view name, const TStringList<> &lines);
