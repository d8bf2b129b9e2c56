/*
 * Gives string lists typed values and the operations that use them: a binary save and load of a
 * count followed by items, descending and two-key sorts built from three-way comparisons, a list
 * whose items hold either a pair or a list of pairs, and a file list that stores each folder path
 * once. In TFolderEfficientFileStringlist, folder_numbers_ maps a folder path to its number,
 * `folders` holds the paths, and each file record carries that number. FolderNumberAdding is the
 * one place that adds folders, so the map and `folders` grow together. DoASort records its keys
 * before sorting and reverses the whole sorted result for descending order.
 */
#include "runtime1/lists/string_lists_with_values.h"

#include <algorithm>
#include <cmath>

#include "platform/files.h"
#include "platform/integer_text.h"
#include "platform/streams.h"
#include "runtime1/files/logging_utilities.h"

namespace {

// The smallest number of bytes one saved item takes: its string's count, and its value.
int64_t SavedItemBytes(bool with_objects) {
  return with_objects ? 8 : 4;
}

// Ascending order of floats with NaN after every number.
int32_t CompareFloats(float a, float b) {
  return CompareSingles(a, b);
}

// Unit-by-unit comparison of two strings, as -1, 0 or 1.
int32_t CompareUnitsOf(const TStringList<TIntegerAndSingleRec> &list, int32_t i, int32_t j) {
  return Compare2Strings(list.Get(i), list.Get(j));
}

}  // namespace

// ---- TMySaveStringList ----

bool TMySaveStringList::LoadFromStream(TStream &Stream) {
  int32_t count = 0;
  // A failed or negative count returns before BeginUpdate, so the list is untouched.
  if (!platform::ReadValue(Stream, count) || count < 0) return false;
  BeginUpdate();
  bool ok = true;
  for (int32_t k = 0; k < count && ok; ++k) {
    MyYieldProcess();
    // A count larger than the bytes left can only end in a short read: stop there.
    int32_t value = 0;
    std::u16string text;
    // The value is read before the string, the order SaveToStream writes them. For example, with
    // values saved and 12 bytes left, one item of at least 8 bytes can be read; after it 4 bytes
    // or fewer remain, below 8, so the loop stops with false.
    ok = Stream.Remaining() >= SavedItemBytes(save_Objects_too) &&
         (!save_Objects_too || platform::ReadValue(Stream, value)) &&
         TryReadAString(Stream, text) && !RefusesToAdd(text);
    // Items are appended, so a load after another keeps the earlier items, and a failure keeps
    // those read so far.
    if (ok) AddObject(std::move(text), value);
  }
  // Reached on failure too, because the loop only ends by its condition, so every BeginUpdate gets
  // its EndUpdate.
  EndUpdate();
  return ok;
}

bool TMySaveStringList::SaveToStream(TStream &Stream) const {
  if (!platform::WriteValue<int32_t>(Stream, Count())) return false;
  for (int32_t k = 0; k < Count(); ++k) {
    MyYieldProcess();
    // The value is written before its string, to match the read order in LoadFromStream.
    if (save_Objects_too && !platform::WriteValue<int32_t>(Stream, Objects(k))) return false;
    if (!WriteAString(Stream, Get(k))) return false;
  }
  return true;
}

bool TMySaveStringList::LoadFromFile(std::u16string_view file_name) {
  platform::FileStream stream(platform::NativeFileName(file_name),
                              platform::FileStream::Mode::kOpenRead);
  return LoadFromStream(stream);
}

bool TMySaveStringList::SaveToFile(std::u16string_view file_name) const {
  platform::ReplacingFileStream stream(platform::NativeFileName(file_name));
  // The && chain calls Commit only after the file opened and every item was written.
  return stream.IsOpen() && SaveToStream(stream) && stream.Commit();
}

// ---- TStringListWithALongint ----

int32_t TStringListWithALongint::HighestFrequency() const {
  if (Count() == 0) return 0;
  // Seeding with the first value rather than 0 lets a list of -5 and -2 answer -2.
  int32_t highest = Objects(0);
  for (int32_t k = 1; k < Count(); ++k) highest = std::max(highest, Objects(k));
  return highest;
}

void TStringListWithALongint::SortOnFreq() {
  CustomSort([](const TStringList<int32_t> &list, int32_t i, int32_t j) {
    // Passing j before i inverts CompareLongints, so larger values come first.
    return CompareLongints(list.Objects(j), list.Objects(i));
  });
}

void TStringListWithALongint::SetTextStr(std::u16string_view text) {
  BeginUpdate();
  Clear();
  for (std::u16string &line : string_list_detail::Lines(text, LineBreak)) {
    const size_t tab = line.find(u'\t');
    // Because of tab > 0, a line that starts with its TAB, such as "\t5", is kept whole with -1.
    if (tab != std::u16string::npos && tab > 0) {
      if (const auto number = platform::TryStrToInt(std::u16string_view(line).substr(tab + 1))) {
        // The line is cut only after the number is parsed, because the parsed view reads from the
        // line itself. For example, "cat\t12" becomes "cat" with 12.
        line.resize(tab);
        AddObject(std::move(line), *number);
        continue;
      }
    }
    AddObject(std::move(line), -1);
  }
  EndUpdate();
}

// ---- TStringListWithASingle ----

void TStringListWithASingle::SortOnFreq() {
  CustomSort([](const TStringList<float> &list, int32_t i, int32_t j) {
    const float a = list.Objects(i);
    const float b = list.Objects(j);
    // Descending, with NaN still after every number.
    if (std::isnan(a) || std::isnan(b)) return CompareFloats(a, b);
    return CompareFloats(b, a);
  });
}

// ---- TStringListWithIntAndSingle ----

namespace {

int32_t CompareInts(const TIntegerAndSingleRec &a, const TIntegerAndSingleRec &b) {
  return CompareLongints(a.int_, b.int_);
}
int32_t CompareSinglesOf(const TIntegerAndSingleRec &a, const TIntegerAndSingleRec &b) {
  return CompareFloats(a.s, b.s);
}

// The comparison of two items by a first key, ascending when flag is set, and ties by a second
// key in the other direction.
template <int32_t (*First)(const TIntegerAndSingleRec &, const TIntegerAndSingleRec &),
          int32_t (*Second)(const TIntegerAndSingleRec &, const TIntegerAndSingleRec &)>
auto FirstThenOpposite(bool flag) {
  return [flag](const TStringList<TIntegerAndSingleRec> &list, int32_t i, int32_t j) {
    const int32_t first = First(list.Objects(i), list.Objects(j));
    // Example with flag set: ints 2 and 5 give -1, which is returned as is (ascending). With ints
    // 3 and 3 and s values 1.0 and 2.0, `second` is -1 and 1 is returned, so 2.0 comes first.
    if (first != 0) return flag ? first : -first;
    const int32_t second = Second(list.Objects(i), list.Objects(j));
    return flag ? -second : second;
  };
}

}  // namespace

void TStringListWithIntAndSingle::SortOnInt(bool flag) {
  CustomSort(FirstThenOpposite<CompareInts, CompareSinglesOf>(flag));
}

void TStringListWithIntAndSingle::SortOnSingle(bool flag) {
  CustomSort(FirstThenOpposite<CompareSinglesOf, CompareInts>(flag));
}

void TStringListWithIntAndSingle::SortOnStrings(bool flag) {
  CustomSort([flag](const TStringList<TIntegerAndSingleRec> &list, int32_t i, int32_t j) {
    const int32_t by_text = CompareUnitsOf(list, i, j);
    const int32_t by_s =
        by_text != 0 ? by_text : CompareFloats(list.Objects(i).s, list.Objects(j).s);
    // The flag negates the combined result, so the string and the s tie-break turn descending
    // together.
    return flag ? -by_s : by_s;
  });
}

// ---- TStringListWith2LongintList ----

int32_t TStringListWith2LongintList::AddOrIncOne(std::u16string S, const T2_longint_rec &rec) {
  int32_t at = -1;
  // An item found with this string but holding a pair is not changed: a second item with the same
  // string is added with an empty list.
  if (!Find(S, at) || !std::holds_alternative<T2LongintList>(Objects(at))) {
    at = AddObject(std::move(S), T2LongintList{});
  }
  // `at` now names an item holding a list, either found or just added.
  if (auto *pairs = std::get_if<T2LongintList>(&Objects(at))) pairs->AddOne(rec);
  return at;
}

T2_longint_rec TStringListWith2LongintList::GetOne(int32_t i) const {
  if (!IndexAssigned(i)) return {};
  const auto *pair = std::get_if<T2_longint_rec>(&Objects(i));
  return pair ? *pair : T2_longint_rec{};
}

const T2LongintList *TStringListWith2LongintList::GetList(int32_t i) const {
  return IndexAssigned(i) ? std::get_if<T2LongintList>(&Objects(i)) : nullptr;
}

void TStringListWith2LongintList::AddToOneFreq(int32_t i, int32_t freq, bool which) {
  if (!IndexAssigned(i)) return;
  auto *pair = std::get_if<T2_longint_rec>(&Objects(i));
  if (pair == nullptr) return;
  // The field is reached by reference, so the addition changes the stored pair.
  int32_t &field = which ? pair->long1 : pair->long0;
  // Wraps like the stored 32 bits instead of overflowing.
  field = static_cast<int32_t>(static_cast<uint32_t>(field) + static_cast<uint32_t>(freq));
}

int32_t TStringListWith2LongintList::Repeateds(bool which) const {
  int32_t repeated = 0;
  for (int32_t k = 0; k < Count(); ++k) {
    const T2_longint_rec pair = GetOne(k);
    // Going through GetOne counts items holding a list as zeros, so they are never counted.
    if ((which ? pair.long1 : pair.long0) > 1) ++repeated;
  }
  return repeated;
}

void TStringListWith2LongintList::SortOnFreq() {
  // The lambda captures `this` because GetOne is a member function; items holding a list sort as
  // the pair (0, 0).
  CustomSort([this](const TStringList<T2LongintItem> &, int32_t i, int32_t j) {
    const T2_longint_rec a = GetOne(i);
    const T2_longint_rec b = GetOne(j);
    const int32_t by_long0 = CompareLongints(b.long0, a.long0);
    return by_long0 != 0 ? by_long0 : CompareLongints(a.long1, b.long1);
  });
}

// ---- TStringListWithLongintList ----

int32_t TStringListWithLongintList::AddOrIncOne(std::u16string S, int32_t m) {
  int32_t at = -1;
  if (!Find(S, at)) {
    TQVLongintList values;
    values.AddOne(m);
    AddObject(std::move(S), std::move(values));
    // 1 is the count of the new list holding only m.
    return 1;
  }
  TQVLongintList &values = Objects(at);
  // The IndexOf check keeps the values distinct; a duplicate m leaves the count unchanged.
  if (values.IndexOf(m) < 0) values.AddOne(m);
  return values.Count();
}

const TQVLongintList *TStringListWithLongintList::GetOne(int32_t i) const {
  return IndexAssigned(i) ? &Objects(i) : nullptr;
}

// ---- TStringListWithFreqPointers ----

int32_t StringListCompareDescFreq(const TStringList<int32_t> &list, int32_t i, int32_t j) {
  const int32_t by_freq = CompareLongints(list.Objects(j), list.Objects(i));
  return by_freq != 0 ? by_freq : list.CompareAt(i, j);
}

// ---- TMySimpleSearchRecHolderStringlist ----

int32_t TMySimpleSearchRecHolderStringlist::AddRec(const TMySimpleSearchRec &rec) {
  // The short name becomes the item's string, and the other fields become its value.
  return AddObject(rec.ShortName, {rec.DateTime, rec.Size, rec.folder_number});
}

int32_t TMySimpleSearchRecHolderStringlist::GetAFolderNumber(int32_t i) const {
  return IndexAssigned(i) ? Objects(i).folder_number : 0;
}

TMySimpleSearchRec TMySimpleSearchRecHolderStringlist::GetASimpleSearchRec(int32_t i) const {
  if (!IndexAssigned(i)) return {};
  const TMySimpleSearchRecHolder &held = Objects(i);
  return {held.DateTime, held.Size, held.folder_number, Get(i)};
}

void TMySimpleSearchRecHolderStringlist::SetASimpleSearchRec(int32_t i,
                                                             const TMySimpleSearchRec &rec) {
  if (!IndexAssigned(i)) return;
  const bool was_sorted = Sorted();
  // Sorting is switched off so that Put replaces the name at position i; the previous sorted state
  // is restored after both writes.
  SetSorted(false);
  Put(i, rec.ShortName);
  PutObject(i, {rec.DateTime, rec.Size, rec.folder_number});
  if (was_sorted) SetSorted(true);
}

// ---- TFolderEfficientFileStringlist ----

namespace {

// The folder (up to and with the last "/") and the name after it.
std::pair<std::u16string_view, std::u16string_view> SplitPath(std::u16string_view full) {
  const size_t slash = full.rfind(u'/');
  // For example, "c.txt" gives an empty folder with "c.txt", and "a/b/c.txt" gives "a/b/" with
  // "c.txt".
  if (slash == std::u16string_view::npos) return {std::u16string_view(), full};
  return {full.substr(0, slash + 1), full.substr(slash + 1)};
}

// A folder with its trailing "/" (the empty folder stays empty).
std::u16string WithSeparator(std::u16string_view folder) {
  std::u16string path(folder);
  // The empty folder stays empty, so every name without a "/" shares one folder number.
  if (!path.empty() && path.back() != u'/') path.push_back(u'/');
  return path;
}

// Three-way comparison of two files under one key.
int32_t CompareOn(TMySimpleSearchRecSort how, const TMySimpleSearchRecHolderStringlist &files,
                  int32_t i, int32_t j) {
  switch (how) {
    case ss_date: {
      const double a = files.Objects(i).DateTime;
      const double b = files.Objects(j).DateTime;
      // The difference of the two isnan results sorts NaN after every date: a NaN with a number
      // gives 1, and two NaNs give 0.
      if (std::isnan(a) || std::isnan(b)) return std::isnan(a) - std::isnan(b);
      return (a > b) - (a < b);
    }
    case ss_size:
      return CompareLongints(files.Objects(i).Size, files.Objects(j).Size);
    case ss_folder:
      return CompareLongints(files.Objects(i).folder_number, files.Objects(j).folder_number);
    case ss_shortname:
      return Compare2Strings(files.Get(i), files.Get(j));
    case ss_none:
      break;
  }
  // ss_none, and any value not handled above, compares equal, so such a key never breaks a tie.
  return 0;
}

}  // namespace

void TFolderEfficientFileStringlist::Clear() {
  // All three are cleared together because the stored folder numbers index `folders`, and the map
  // must agree with them.
  files.Clear();
  folders.Clear();
  folder_numbers_.clear();
}

int32_t TFolderEfficientFileStringlist::FolderNumber(std::u16string_view folder) const {
  const auto found = folder_numbers_.find(std::u16string(folder));
  return found == folder_numbers_.end() ? -1 : found->second;
}

int32_t TFolderEfficientFileStringlist::FolderNumberAdding(std::u16string folder) {
  // A new folder takes folders.Count(), the next number, and only then is its path added. A known
  // folder keeps its number and adds nothing.
  const auto [place, added] = folder_numbers_.try_emplace(std::move(folder), folders.Count());
  if (added) folders.Add(place->first);
  return place->second;
}

int32_t TFolderEfficientFileStringlist::AddOne(std::u16string_view full) {
  const auto [folder, name] = SplitPath(full);
  TMySimpleSearchRec rec;
  rec.ShortName = std::u16string(name);
  // SplitPath already leaves the folder with its trailing "/" or empty, so WithSeparator is not
  // needed here.
  return AddOne(FolderNumberAdding(std::u16string(folder)), rec);
}

int32_t TFolderEfficientFileStringlist::AddOne(std::u16string_view folder,
                                               const TMySimpleSearchRec &rec) {
  // WithSeparator makes "a/b" and "a/b/" map to the same number.
  return AddOne(FolderNumberAdding(WithSeparator(folder)), rec);
}

int32_t TFolderEfficientFileStringlist::AddOne(int32_t folder_number,
                                               const TMySimpleSearchRec &rec) {
  TMySimpleSearchRec stored = rec;
  // The number in rec is overwritten, so the caller's folder_number is ignored.
  stored.folder_number = folder_number;
  return files.AddRec(stored);
}

std::u16string TFolderEfficientFileStringlist::GetFullFilename(int32_t i) const {
  if (!files.IndexAssignedOK(i)) return {};
  const int32_t folder = files.GetAFolderNumber(i);
  // A number that is not a valid index into `folders` yields the bare name.
  if (!folders.IndexAssigned(folder)) return files.Get(i);
  return WithSeparator(folders.Get(folder)) + files.Get(i);
}

TStringList<int32_t> TFolderEfficientFileStringlist::GetAsStringlist() const {
  TStringList<int32_t> names;
  names.Capacity(Count());
  for (int32_t k = 0; k < Count(); ++k) names.Add(GetFullFilename(k));
  return names;
}

int32_t TFolderEfficientFileStringlist::IndexOfFullName(std::u16string_view full) const {
  const auto [folder, name] = SplitPath(full);
  const int32_t number = FolderNumber(folder);
  // An unknown folder cannot match any file, so the scan is skipped. Names compare exactly, with
  // ==.
  if (number < 0) return -1;
  for (int32_t k = 0; k < Count(); ++k) {
    if (files.Objects(k).folder_number == number && files.Get(k) == name) return k;
  }
  return -1;
}

int32_t TFolderEfficientFileStringlist::IndexOfShortName(std::u16string_view name) const {
  for (int32_t k = 0; k < Count(); ++k) {
    if (files.Get(k) == name) return k;
  }
  return -1;
}

void TFolderEfficientFileStringlist::SetFullFilename(int32_t i, std::u16string_view full) {
  if (!files.IndexAssignedOK(i)) return;
  const auto [folder, name] = SplitPath(full);
  // Starting from the current record keeps its date and size.
  TMySimpleSearchRec rec = files.GetASimpleSearchRec(i);
  rec.folder_number = FolderNumberAdding(std::u16string(folder));
  rec.ShortName = std::u16string(name);
  files.SetASimpleSearchRec(i, rec);
}

void TFolderEfficientFileStringlist::DoASort(TMySimpleSearchRecSort how1,
                                             TMySimpleSearchRecSort how2, bool ascending) {
  sort_1 = how1;
  sort_2 = how2;
  if (how1 == ss_none) return;
  // Comparing by how1 twice adds nothing, so a repeated key is dropped.
  const TMySimpleSearchRecSort second = how2 == how1 ? ss_none : how2;
  files.CustomSort(
      [this, how1, second](const TStringList<TMySimpleSearchRecHolder> &, int32_t i, int32_t j) {
        const int32_t first = CompareOn(how1, files, i, j);
        return first != 0 ? first : CompareOn(second, files, i, j);
      });
  // The reversal flips the whole order, tie-breaks included, and leaves `files` marked unsorted.
  if (!ascending) files.ReverseTheSort();
}
