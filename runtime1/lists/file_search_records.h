// The records of files found when a corpus is chosen: one file or zip member with its date,
// size and attributes (TMySearchRec), its list item (TMySearchRecHolder), and the list of
// found files that can be sorted, searched and streamed (TMySearchRecList). File-name lists
// keep a smaller record, TMySimpleSearchRec (runtime1/lists/string_lists_with_values.h). The walker
// that fills these lists is runtime1/corpus/PeruseDir.
//
// Stream form of a record: DateTime (8-byte double), Size (4), Attr (4), Number_Within_Zip
// (2), 2 bytes of zero padding, then ShortName as WriteAString writes it (4-byte count of
// UTF-16 units, then the units). A list is its 4-byte count followed by its records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "runtime1/lists/Useful_Classes.h"
#include "runtime1/lists/Useful_Classes_base.h"

// One file found. For an ordinary file ShortName is its name without folder and
// Number_Within_Zip is 0; for a zip member ShortName is the archive's full name, "/", and the
// member's name inside it, and Number_Within_Zip is the member's 0-based index plus 1
// (32,767 for every member from index 32,766 on: such members are found again by name).
struct TMySearchRec {
  double DateTime = 0.0;  // last write, local time, days since 30 December 1899
  int32_t Size = 0;       // bytes, 2^31 - 1 for anything larger
  int32_t Attr = 0;       // attribute bits (platform/folders.h)
  int16_t Number_Within_Zip = 0;
  std::u16string ShortName;
};

// The list item that owns one record, a copy of the one it was made from.
struct TMySearchRecHolder : TUsefulBaseListObject {
  static constexpr int64_t kFixedBytes = 20;                // before the name
  static constexpr int64_t kStreamBytes = kFixedBytes + 4;  // and the name's count
  TMySearchRec data;

  TMySearchRecHolder() = default;
  explicit TMySearchRecHolder(const TMySearchRec &rec) : data(rec) {}
  explicit TMySearchRecHolder(TMySearchRec &&rec) : data(std::move(rec)) {}
  // Reads one record in stream form; false (the record then unchanged or partly read) when
  // the stream ends early or the name's count is negative, above global_string_safety_limit
  // or past the end of the stream.
  bool ReadFromStream(TStream &Stream);
  // Writes the record; false when the stream takes fewer bytes or the name is longer than the
  // reader accepts.
  bool SaveToStream(TStream &Stream) const;
};

// The orders a list of found files can be in.
enum TMySearchRecSort : uint8_t {
  sr_sort_none,
  sr_sort_by_name,       // names, letter case ignored
  sr_sort_by_date,       // oldest first
  sr_sort_by_size,       // smallest first
  sr_sort_by_attr,       // attribute bits as a number
  sr_sort_by_extension,  // the names' extensions (with the dot), letter case ignored
};
constexpr uint8_t kLastMySearchRecSort = sr_sort_by_extension;

// Three-way comparison of two records under a sort (0 for sr_sort_none): the one comparison
// that both sorting and searching use.
int32_t CompareMySearchRecs(TMySearchRecSort sort, const TMySearchRec &a, const TMySearchRec &b);

// The extension of a name with its dot: from the last "." after the last "/" or "\"; empty
// when there is none. The result views the argument.
std::u16string_view ExtensionOfName(std::u16string_view name);

// True when the two records are the same file: equal Size, DateTime and ShortName (letter case
// counts).
bool SameMySearchRec(const TMySearchRec &a, const TMySearchRec &b);

// The files found in one folder, in the order of fSort.
class TMySearchRecList : public TUsefulBaseList<TMySearchRecHolder> {
 public:
  TMySearchRecSort fSort = sr_sort_none;

  // Appends a copy of the record; its index. The list stays sorted only when the record does
  // not sort before the last item.
  int32_t AddOne(const TMySearchRec &rec);
  // The same, taking the record's name over instead of copying it.
  int32_t AddOne(TMySearchRec &&rec);
  // Releases every item; the empty list is unsorted.
  void Clear() override;
  // Puts the items in the order asked for (stable: equal items keep their order) and records
  // it; asking for the order the list has does nothing, sr_sort_none leaves the items as they
  // are. Yields now and then.
  void SetSort(TMySearchRecSort sort);
  // The index of the first item that is the same file as rec (SameMySearchRec), or -1. A
  // sorted list is searched by halves with its own comparison (yielding per step); when the
  // item found there has rec's key but is another file, the whole list is scanned.
  int32_t Find(const TMySearchRec &rec) const;
  int32_t IndexOF(const TMySearchRec &rec) const { return Find(rec); }
  // A copy of the record at index; a zeroed record outside the list.
  TMySearchRec GetAMySearchRec(int32_t index) const;
  // True when the items are in the order of `sort` (always for sr_sort_none).
  bool InOrderOf(TMySearchRecSort sort) const;
  // Stream form, as the base: appends the records read (false when one fails to read; those
  // read before it stay); the list stays sorted only when the records appended keep its order.
  bool ReadFromStream(TStream &Stream) override;
  using TUsefulBaseList<TMySearchRecHolder>::SaveToStream;
};
