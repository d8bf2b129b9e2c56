// Small owning lists that travel inside the tools' saved data, with their exact stream forms:
// the section starts of a text (also a file of their own), the extra fonts of a displayed line,
// the language records, a string list that writes itself into a stream, and a holder of one
// colour record.
//
// Readers of stream forms never trust a count: they read item by item and stop at the first
// short read, so a damaged count neither loops for long nor allocates by its value. Indexes
// are 0-based; getters answer a neutral record outside the list (negative indexes too).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime1/definitions/extra_font_records.h"
#include "runtime1/definitions/my_types_mini.h"
#include "runtime1/lists/SortableLists.h"
#include "runtime1/lists/Useful_Classes.h"
#include "runtime1/lists/string_list.h"

// ---- Section starts ----

// Where a section starts in a text file (in bytes) and its name as found in the text.
struct TSectionTagRec {
  int32_t start_byte_position = 0;
  std::u16string w;
  friend bool operator==(const TSectionTagRec &, const TSectionTagRec &) = default;
};

// A section and its index in the list.
struct TSectionStartInfo {
  std::u16string section;
  int32_t section_number = 0;
};

struct TSectionStartHolder {
  explicit TSectionStartHolder(TSectionTagRec rec = {}) : data(std::move(rec)) {}
  TSectionTagRec data;
};

// -1, 0 or 1 as item1 starts before, with or after item2.
int32_t SortSectionTags(const TSectionStartHolder &item1, const TSectionStartHolder &item2);

class TSectionStartsList : public TIndexCheckList<TSectionStartHolder> {
 public:
  int32_t AddOne(const TSectionTagRec &rec) { return Add(TSectionStartHolder(rec)); }
  // The record at index; start -1 and an empty name outside the list.
  TSectionTagRec GetASection(int32_t index) const;
  // Ascending order of start (SortSectionTags).
  void Sort();
  // Appends the items of a stream form: a 4-byte count, then per item its 4-byte start and
  // its name (ReadAString). False when the count or a start is short; raises what ReadAString
  // raises for a bad or short name. Items read before a failure stay.
  bool ReadFromStream(TStream &stream);
  // Writes the stream form; false when a write fails or a name is longer than the reader
  // accepts (nothing more is written after that).
  bool SaveToStream(TStream &stream) const;
  // A saved-list file: the header for current_tool_var and lt_sections_list, then the stream
  // form. Reading checks the header first (false for another tool's or list type's file) and
  // raises platform::FileOpenError when the file cannot be opened. Saving replaces the file
  // only when everything was written.
  bool ReadFromFile(std::u16string_view filename);
  bool SaveToFile(std::u16string_view filename) const;
  // In a list sorted by start: the last section from count_from on (negative counts as 0)
  // whose start is at or before byte_position, with its index; an empty name and 0 when no
  // such section comes before the position.
  TSectionStartInfo SectionFromBytePosition(int32_t count_from, int32_t byte_position) const;
};

// ---- Extra fonts ----

struct TExtraFontHolder {
  explicit TExtraFontHolder(const TExtraFontRec &rec = {}) : fData(rec) {}
  TExtraFontRec fData;
};

// Extra fonts, sortable by start and then category through the three-key sort (with the
// default directions, ascending). The list owns its holders.
class TExtraFontList : public T3SortNonYieldingList {
 public:
  // The key of the item compared against (set by SetBase).
  int32_t base_int = 0;
  // True once any item has a typeface set.
  bool insert_space_between_words = false;

  int32_t GetEFVersion() const { return fEFVersion; }
  void SetEFVersion(int32_t value) { fEFVersion = value; }

  // Empties the list and marks it unsorted.
  void Clear();
  int32_t AddOne(const TExtraFontRec &rec);
  // Frees the holder at index and removes it; nothing outside the list.
  void Delete(int32_t index);
  // The first item starting at startpoint (in a list marked sorted, the scan ends at the first
  // item that starts after it); -1 when none.
  int32_t IndexOfStart(int32_t startpoint) const;
  // The first item starting within [startpoint, endpoint] whose end is negative or also
  // within it; -1 when none.
  int32_t IndexOfStartAndEnd(int32_t startpoint, int32_t endpoint) const;
  // The record at index; all zeros outside the list.
  TExtraFontRec GetAFontFrec(int32_t index) const;
  // Replaces the record at index; nothing outside the list.
  void SetAFontFrec(int32_t index, const TExtraFontRec &rec);
  // By start, and items of equal start by category.
  void SortOnStartpoints();

  // Appends the items of a stream form: a 4-byte count; when aWorkBaseVersionNumber is 20 or
  // more the count's absolute value and a 4-byte version follow, else the version is 0. Each
  // item is 72 bytes, or 28 (the old layout, the rest of the record keeping what the item
  // before left) for version 0; below version 3 the old typefaces fill both typeface sets.
  // False for a count of -2^31; raises platform::StreamReadError on a short read (the items
  // read before stay).
  bool XReadFromStream(TStream &stream, int32_t aWorkBaseVersionNumber);
  // Raises the version to at least 3 and writes count, version and every 72-byte record.
  // False when a write fails, and for a work version below 20, whose reader would take the
  // version word for an item.
  bool XSaveToStream(TStream &stream, int32_t aWorkBaseVersionNumber);

  // The key of P for the level being sorted: its start for the first level, else its category.
  void SetBase(void *P, int32_t sortvar) override;
  // base_int compared with the item's key, as signed numbers.
  int32_t Compare(void *item) const;

 private:
  int32_t KeyOf(const TExtraFontHolder &holder) const;
  const TExtraFontHolder &At(int32_t index) const {
    return *static_cast<const TExtraFontHolder *>(Items(index));
  }
  void NoteTypefaces(const TExtraFontRec &rec);

  int32_t fEFVersion = 0;
  std::vector<std::unique_ptr<TExtraFontHolder>> fOwned;
};

// ---- Languages ----

struct TFixedLangDetailsHolder {
  explicit TFixedLangDetailsHolder(const fixed_lang_details_rec32 &rec = {}) : data(rec) {}
  fixed_lang_details_rec32 data;
};

class TFixedLangDetailsList : public TIndexCheckList<TFixedLangDetailsHolder> {
 public:
  int32_t AddOne(const fixed_lang_details_rec32 &rec) { return Add(TFixedLangDetailsHolder(rec)); }
  // The record at index; all zeros outside the list.
  fixed_lang_details_rec32 GetALang(int32_t index) const;
  // Replaces the record at index; nothing outside the list.
  void SetALang(int32_t index, const fixed_lang_details_rec32 &record);
};

// ---- A string list in a stream ----

// Stream form: the negated number of strings as a 4-byte signed number, then each string in
// the ReadAString layout. The older form, read too, has a positive count and short strings in
// the ANSI code page.
class TMyStreamableStringlist : public TStringList<int32_t> {
 public:
  TMyStreamableStringlist() = default;
  explicit TMyStreamableStringlist(const std::vector<std::u16string> &strings);
  // Clears the list and reads a stream form. False on any error (a count of -2^31, a short
  // read, a refused string); the strings read so far stay.
  bool ReadFromStream(TStream &stream);
  // False on any write error or for a string longer than the reader accepts.
  bool SaveToStream(TStream &stream) const;
  std::vector<std::u16string> AsVector() const;
};

// ---- Colours ----

// Hangs one colour record on a list item.
struct TColoursHolder {
  explicit TColoursHolder(const TMyCanvasColourRec &colours = {}) : data(colours) {}
  TMyCanvasColourRec data;
};
