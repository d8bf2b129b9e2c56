// String lists whose items carry a value (a count, a frequency, a pair, a nested list, a file
// record), a string list that saves itself in the binary string layout, and a compact list of
// file names that stores each folder once.
//
// All build on TStringList: strings compare case-insensitively in the user's locale unless a
// list says otherwise, positions are 0-based, values are held by the list and released with
// their items. Getters answer a neutral value (0, zeros, an empty text, null) for an index
// outside the list (negative ones too); setters then do nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "runtime1/lists/Useful_Classes.h"
#include "runtime1/lists/string_list.h"

// A string list that tells whether an index is in it and can reverse its order.
template <typename Object = int32_t>
class TIndexCheckStringlist : public TStringList<Object> {
 public:
  // True when 0 <= i < Count.
  bool IndexAssignedOK(int32_t i) const { return this->IndexAssigned(i); }
  // Exchanges items k and Count - 1 - k while k < Count - 1 - k. A reversed list of two or
  // more items is no longer in its sorted order, so it is marked unsorted.
  void ReverseTheSort() {
    const int32_t n = this->Count();
    if (n < 2) return;
    this->SetSorted(false);
    for (int32_t k = 0; k < n - 1 - k; ++k) this->Exchange(k, n - 1 - k);
  }
  // The value at i, or `fallback` outside the list.
  Object ValueOr(int32_t i, Object fallback) const {
    return this->IndexAssigned(i) ? this->Objects(i) : fallback;
  }
  // Sets the value at an assigned index; nothing otherwise.
  void SetValue(int32_t i, Object value) {
    if (this->IndexAssigned(i)) this->PutObject(i, std::move(value));
  }
};

// A string list that saves itself: a 4-byte signed count, then per item (when the list was
// made to save its values) the value as a 4-byte signed number, and always the string in the
// ReadAString layout.
class TMySaveStringList : public TIndexCheckStringlist<int32_t> {
 public:
  explicit TMySaveStringList(bool saving_objects_as_integer = false)
      : save_Objects_too(saving_objects_as_integer) {}

  bool SavesObjects() const { return save_Objects_too; }
  // Appends the items of a saved list to those here. False for a negative count, a short read
  // or a string the reader refuses; the items read before stay.
  bool LoadFromStream(TStream &Stream);
  // False when a write fails or a string is longer than the reader accepts (the items after
  // it are not written).
  bool SaveToStream(TStream &Stream) const;
  // The stream operations over a file: loading appends and raises platform::FileOpenError
  // when the file cannot be opened; saving replaces the file only when everything was
  // written (false, the old file untouched, otherwise).
  bool LoadFromFile(std::u16string_view file_name);
  bool SaveToFile(std::u16string_view file_name) const;

 private:
  bool save_Objects_too;
};

// Strings with a 32-bit count.
class TStringListWithALongint : public TIndexCheckStringlist<int32_t> {
 public:
  int32_t AddOne(std::u16string S, int32_t m) { return AddObject(std::move(S), m); }
  int32_t GetOne(int32_t i) const { return ValueOr(i, 0); }
  void SetOne(int32_t i, int32_t v) { SetValue(i, v); }
  // The largest value, also when every value is negative; 0 for an empty list.
  int32_t HighestFrequency() const;
  // Values descending.
  void SortOnFreq();
  // Replaces the items by the lines of text: a line with a TAB after its first character and
  // a valid integer after that TAB gives the text before the TAB with that number; any other
  // line is kept whole with -1.
  void SetTextStr(std::u16string_view text) override;
};

// Strings with a 32-bit float.
class TStringListWithASingle : public TIndexCheckStringlist<float> {
 public:
  int32_t AddOne(std::u16string S, float s) { return AddObject(std::move(S), s); }
  float GetOne(int32_t i) const { return ValueOr(i, 0.0f); }
  void SetOne(int32_t i, float v) { SetValue(i, v); }
  // Values descending (NaN last).
  void SortOnFreq();
};

// Strings with an integer and a float. Each sort's flag picks one of two orders:
//   SortOnInt      set: int ascending, ties s descending;  clear: int descending, ties s ascending
//   SortOnSingle   set: s ascending, ties int descending;  clear: s descending, ties int ascending
//   SortOnStrings  set: string descending, ties s descending; clear: string ascending, ties s
//                  ascending (strings unit by unit)
class TStringListWithIntAndSingle : public TIndexCheckStringlist<TIntegerAndSingleRec> {
 public:
  int32_t AddOne(std::u16string S, const TIntegerAndSingleRec &rec) {
    return AddObject(std::move(S), rec);
  }
  TIntegerAndSingleRec GetOne(int32_t i) const { return ValueOr(i, {}); }
  void SetOne(int32_t i, const TIntegerAndSingleRec &rec) { SetValue(i, rec); }
  void SortOnInt(bool flag);
  void SortOnSingle(bool flag);
  void SortOnStrings(bool flag);
};

// An item of TStringListWith2LongintList: a pair (AddOne) or a list of pairs (AddOrIncOne).
using T2LongintItem = std::variant<T2_longint_rec, T2LongintList>;

// Strings with a pair of numbers, or with a list of pairs. The pair getters, counters and sorts
// read the items that hold a pair and take those that hold a list as zeros; GetList gives the
// list of the others.
class TStringListWith2LongintList : public TIndexCheckStringlist<T2LongintItem> {
 public:
  int32_t AddOne(std::u16string S, const T2_longint_rec &rec) {
    return AddObject(std::move(S), rec);
  }
  // Appends rec to the pair list of S, adding S with an empty list when it is absent (or holds
  // a pair rather than a list). The index of S's item.
  int32_t AddOrIncOne(std::u16string S, const T2_longint_rec &rec);
  // The pair at i; zeros outside the list or for an item holding a list.
  T2_longint_rec GetOne(int32_t i) const;
  // The pair list at i; null outside the list or for an item holding a pair.
  const T2LongintList *GetList(int32_t i) const;
  // Sets the pair at i (an item holding a list becomes a pair).
  void SetOne(int32_t i, const T2_longint_rec &rec) { SetValue(i, rec); }
  // Adds freq to long0 (which false) or long1 (which true) of the pair at i.
  void AddToOneFreq(int32_t i, int32_t freq, bool which);
  void IncOne(int32_t i, bool which) { AddToOneFreq(i, 1, which); }
  // The number of pairs whose long0 (which false) or long1 (which true) is above 1.
  int32_t Repeateds(bool which) const;
  // long0 descending, ties long1 ascending.
  void SortOnFreq();
};

// Strings with a list of distinct numbers.
class TStringListWithLongintList : public TIndexCheckStringlist<TQVLongintList> {
 public:
  // Adds m to the list of S (S added with a new list when absent) unless it is there already;
  // the number of values in S's list.
  int32_t AddOrIncOne(std::u16string S, int32_t m);
  // The list at i; null outside the list.
  const TQVLongintList *GetOne(int32_t i) const;
};

// Frequency descending, ties in the list's own order of strings; for CustomSort.
int32_t StringListCompareDescFreq(const TStringList<int32_t> &list, int32_t i, int32_t j);

// Strings with a frequency.
class TStringListWithFreqPointers : public TIndexCheckStringlist<int32_t> {
 public:
  void SortOnFreq() { CustomSort(StringListCompareDescFreq); }
};

// One file of a folder list. DateTime is days since 1899-12-30.
struct TMySimpleSearchRec {
  double DateTime = 0.0;
  int32_t Size = 0;
  int32_t folder_number = 0;
  std::u16string ShortName;
};

// What an item of TMySimpleSearchRecHolderStringlist holds besides its name, which is the
// item's string.
struct TMySimpleSearchRecHolder {
  double DateTime = 0.0;
  int32_t Size = 0;
  int32_t folder_number = 0;
};

// File records by short name. Names compare exactly (case counts), as file names do here.
class TMySimpleSearchRecHolderStringlist : public TIndexCheckStringlist<TMySimpleSearchRecHolder> {
 public:
  TMySimpleSearchRecHolderStringlist() { SetCaseSensitive(true); }
  // The short name at i; empty outside the list.
  std::u16string Strings(int32_t i) const override {
    return IndexAssigned(i) ? Get(i) : std::u16string();
  }
  int32_t AddRec(const TMySimpleSearchRec &rec);
  // The folder number at i; 0 outside.
  int32_t GetAFolderNumber(int32_t i) const;
  // The record at i (its ShortName the item's string); zeroed outside.
  TMySimpleSearchRec GetASimpleSearchRec(int32_t i) const;
  // Replaces the record at i, name included; nothing outside.
  void SetASimpleSearchRec(int32_t i, const TMySimpleSearchRec &rec);
  // Removes the item at i; nothing outside.
  void Delete(int32_t i) override {
    if (IndexAssigned(i)) TStringList::Delete(i);
  }
};

enum TMySimpleSearchRecSort : uint8_t { ss_none, ss_date, ss_size, ss_folder, ss_shortname };

// A list of file names that keeps each folder once: the files hold a short name and the number
// of their folder. Folders end with "/" and compare exactly; a hash finds them.
class TFolderEfficientFileStringlist {
 public:
  TMySimpleSearchRecHolderStringlist files;
  // Folder paths, each with its trailing "/" (the empty folder for names without one).
  TStringList<int32_t> folders;
  TMySimpleSearchRecSort sort_1 = ss_none;
  TMySimpleSearchRecSort sort_2 = ss_none;

  TFolderEfficientFileStringlist() { folders.SetCaseSensitive(true); }

  int32_t Count() const { return files.Count(); }
  void Clear();
  // Removes file i; nothing outside. Its folder stays.
  void Delete(int32_t i) { files.Delete(i); }
  // Splits a path at its last "/" into folder and name, finds or adds the folder and adds the
  // name with zeros for date and size. The index of the new item.
  int32_t AddOne(std::u16string_view full);
  int32_t Add(std::u16string_view full) { return AddOne(full); }
  // Finds or adds the folder (a "/" is added when it lacks one), then adds rec in it.
  int32_t AddOne(std::u16string_view folder, const TMySimpleSearchRec &rec);
  // Adds rec with the given folder number; the index of the new item.
  int32_t AddOne(int32_t folder_number, const TMySimpleSearchRec &rec);
  // Folder and name of file i; just the name when its folder number is not a folder here;
  // empty outside the list.
  std::u16string GetFullFilename(int32_t i) const;
  // Every full name in order.
  TStringList<int32_t> GetAsStringlist() const;
  TMySimpleSearchRec GetASimpleSearchRec(int32_t i) const { return files.GetASimpleSearchRec(i); }
  // The first file with this folder and name; -1 when there is none.
  int32_t IndexOfFullName(std::u16string_view full) const;
  // The first file with this name, in any folder; -1 when there is none.
  int32_t IndexOfShortName(std::u16string_view name) const;
  // Moves file i to the folder and name of `full` (the folder added when new); nothing
  // outside the list.
  void SetFullFilename(int32_t i, std::u16string_view full);
  // Records how1 and how2 in sort_1 and sort_2, then (unless how1 is ss_none) sorts the files
  // by how1 (oldest, smallest, lowest folder number or unit order of names first) and ties by
  // how2 the same way (no second key when how2 = how1); ascending false reverses the result.
  void DoASort(TMySimpleSearchRecSort how1, TMySimpleSearchRecSort how2, bool ascending);
  // The number of a folder path; -1 when it is not here.
  int32_t FolderNumber(std::u16string_view folder) const;

 private:
  int32_t FolderNumberAdding(std::u16string folder);
  std::unordered_map<std::u16string, int32_t> folder_numbers_;
};
