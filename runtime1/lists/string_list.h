// The string list the other lists and the tools build on: UTF-16 strings, each with one
// attached value of the list's Object type (a number, a holder, an owning pointer to a nested
// list), unsorted or kept sorted, duplicates allowed unless the list says otherwise.
//
// Strings compare case-insensitively in the user's locale (ICU collation at secondary
// strength), or, when the list is case-sensitive, unit by unit. Each item keeps its
// collation key once it has been needed, so a sort or a search computes the key of every
// string once and then compares bytes. Sorts are the lists' bounded quicksort.
//
// A sorted list inserts at the place its order gives; Insert, Put and Move, which would
// break that order, raise StringListError on a sorted list. A custom sort leaves the list
// unsorted, since its order is no longer the one Find relies on.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "runtime1/lists/Useful_Classes_base.h"
#include "runtime1/lists/quick_sort.h"

// Raised by a string list asked to do what its state forbids (a change of place in a sorted
// list, a duplicate in one that refuses them): a broken precondition, so a std::logic_error
// (platform/error.h).
class StringListError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// What a sorted list does when a string it already holds is added again.
enum class TDuplicates { dupIgnore, dupAccept, dupError };

namespace string_list_detail {

// The collation key of a text in the user's locale, case ignored.
std::string CollationKey(std::u16string_view text);
// Negative, 0 or positive as a sorts before, with or after b in the user's locale, case
// ignored.
int32_t CompareCollated(std::u16string_view a, std::u16string_view b);
// Negative, 0 or positive as a sorts before, with or after b, unit by unit.
int32_t CompareUnits(std::u16string_view a, std::u16string_view b);
// Negative, 0 or positive for two collation keys.
inline int32_t CompareKeys(const std::string &a, const std::string &b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
// The lines of a text file, decoded as text files are (marks, UTF-8, else the code page).
// Raises platform::FileOpenError when the file cannot be read.
std::vector<std::u16string> LoadLines(std::u16string_view file_name, uint32_t code_page,
                                      std::u16string_view line_break);
// Writes the text as UTF-16 little-endian with the mark FF FE, replacing the file only when
// all of it was written. False otherwise.
bool SaveUtf16Text(std::u16string_view file_name, std::u16string_view text);
// The lines of a text (see SplitTextLines).
std::vector<std::u16string> Lines(std::u16string_view text, std::u16string_view line_break);

}  // namespace string_list_detail

template <typename Object = int32_t>
class TStringList {
 public:
  // A comparison of the items at two positions of a list, for CustomSort.
  using TStringListSortCompare = std::function<int32_t(const TStringList &, int32_t, int32_t)>;

  TStringList() = default;
  virtual ~TStringList() = default;
  TStringList(TStringList &&) noexcept = default;
  TStringList &operator=(TStringList &&) noexcept = default;

  // --- Size and access ---

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  bool IndexAssigned(int32_t i) const { return i >= 0 && i < Count(); }
  // The string at i; raises ListIndexError outside the list.
  const std::u16string &Get(int32_t i) const { return Checked(i).text; }
  // The string a reader of item i sees; descendants may show something else.
  virtual std::u16string Strings(int32_t i) const { return Get(i); }
  // The value attached at i; raises ListIndexError outside the list.
  Object &Objects(int32_t i) { return Checked(i).object; }
  const Object &Objects(int32_t i) const { return Checked(i).object; }
  void PutObject(int32_t i, Object object) {
    Checked(i).object = std::move(object);
    Changed();
  }
  // Replaces the string at i; raises StringListError on a sorted list.
  void Put(int32_t i, std::u16string text) {
    RefuseWhenSorted();
    Entry &entry = Checked(i);
    entry.text = std::move(text);
    entry.keyed = false;
    Changed();
  }

  // --- Adding and removing ---

  int32_t Add(std::u16string text) { return AddObject(std::move(text), Object{}); }
  // Appends, or in a sorted list inserts in order; the index of the item. A sorted list
  // that ignores duplicates gives the index of the string already there; one that refuses
  // them raises StringListError.
  int32_t AddObject(std::u16string text, Object object) {
    int32_t at = Count();
    if (sorted_) {
      Entry probe = MakeEntry(std::move(text), std::move(object));
      if (FindEntry(probe, at)) {
        if (duplicates_ == TDuplicates::dupIgnore) return at;
        if (duplicates_ == TDuplicates::dupError)
          throw StringListError("String list does not allow duplicates");
      }
      InsertEntry(at, std::move(probe));
      return at;
    }
    InsertEntry(at, NewEntry(std::move(text), std::move(object)));
    return at;
  }
  // Inserts before position i (0..Count); raises StringListError on a sorted list and
  // ListIndexError for a position outside 0..Count.
  void Insert(int32_t i, std::u16string text, Object object = Object{}) {
    RefuseWhenSorted();
    if (i < 0 || i > Count()) throw ListIndexError(i);
    InsertEntry(i, NewEntry(std::move(text), std::move(object)));
  }
  // Appends every string of another list (without its values).
  template <typename Other>
  void AddStrings(const TStringList<Other> &other) {
    BeginUpdate();
    for (int32_t k = 0; k < other.Count(); ++k) Add(other.Get(k));
    EndUpdate();
  }
  // Removes the item at i and releases its value; raises ListIndexError outside the list.
  virtual void Delete(int32_t i) {
    Checked(i);
    Changing();
    items_.erase(items_.begin() + i);
    Changed();
  }
  // Removes every item and releases their values.
  virtual void Clear() {
    if (items_.empty()) return;
    Changing();
    items_.clear();
    Changed();
  }
  // Swaps two items; raises ListIndexError when either is outside the list.
  void Exchange(int32_t i, int32_t j) {
    Checked(i);
    Checked(j);
    Changing();
    std::swap(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]);
    Changed();
  }
  // Takes item `from` out and puts it back at `to`; raises StringListError on a sorted list.
  void Move(int32_t from, int32_t to) {
    RefuseWhenSorted();
    Checked(from);
    Checked(to);
    if (from == to) return;
    Changing();
    Entry entry = std::move(items_[static_cast<size_t>(from)]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(entry));
    Changed();
  }
  void Capacity(int32_t wanted) { items_.reserve(static_cast<size_t>(std::max(wanted, 0))); }

  // --- Order and search ---

  bool Sorted() const { return sorted_; }
  // Whether AddObject would raise StringListError for the text: a sorted list that refuses
  // duplicates and holds it already. For readers that answer false instead.
  bool RefusesToAdd(std::u16string_view text) const {
    int32_t at = 0;
    return sorted_ && duplicates_ == TDuplicates::dupError && Find(text, at);
  }
  // Setting the flag sorts the list.
  void SetSorted(bool sorted) {
    if (sorted && !sorted_) Sort();
    sorted_ = sorted;
  }
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates duplicates) { duplicates_ = duplicates; }
  bool CaseSensitive() const { return case_sensitive_; }
  // A case-sensitive list compares unit by unit; a sorted list is sorted again.
  void SetCaseSensitive(bool case_sensitive) {
    if (case_sensitive == case_sensitive_) return;
    case_sensitive_ = case_sensitive;
    if (sorted_) Sort();
  }

  // The list's comparison of two texts.
  int32_t CompareStrings(std::u16string_view a, std::u16string_view b) const {
    if (case_sensitive_) return string_list_detail::CompareUnits(a, b);
    return string_list_detail::CompareCollated(a, b);
  }
  // The list's comparison of the strings at i and j (both assigned).
  int32_t CompareAt(int32_t i, int32_t j) const {
    return CompareEntries(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]);
  }

  // Where text is or would go. A sorted list searches by halves and gives the first equal
  // item, or the place where text would be inserted; an unsorted list is read through and
  // gives Count when text is absent.
  bool Find(std::u16string_view text, int32_t &index) const {
    Entry probe = MakeEntry(std::u16string(text), Object{});
    return FindEntry(probe, index);
  }
  // The index of the first item equal to text; -1 when there is none.
  int32_t IndexOf(std::u16string_view text) const {
    int32_t index = -1;
    return Find(text, index) ? index : -1;
  }

  // Sorts by the list's comparison.
  void Sort() {
    SortPositions([this](int64_t i, int64_t j) {
      return CompareAt(static_cast<int32_t>(i), static_cast<int32_t>(j));
    });
  }
  // Sorts by a caller's comparison of two positions; the list is unsorted afterwards.
  void CustomSort(const TStringListSortCompare &compare) {
    sorted_ = false;
    SortPositions([this, &compare](int64_t i, int64_t j) {
      return compare(*this, static_cast<int32_t>(i), static_cast<int32_t>(j));
    });
  }

  // --- Text ---

  // Ends each line in Text(); a list whose break is CR LF reads lines ended by CR, LF or CR LF.
  std::u16string LineBreak = u"\r\n";
  // Every string followed by LineBreak.
  std::u16string Text() const {
    std::u16string text;
    for (const Entry &entry : items_) text.append(entry.text).append(LineBreak);
    return text;
  }
  // Replaces the items by the lines of text (values zeroed).
  virtual void SetTextStr(std::u16string_view text) {
    BeginUpdate();
    Clear();
    for (std::u16string &line : string_list_detail::Lines(text, LineBreak)) Add(std::move(line));
    EndUpdate();
  }
  // Replaces the items by the lines of a text file (a byte-order mark or the UTF-8 signature
  // decides; else valid UTF-8; else the code page, 0 meaning the ANSI one). Raises
  // platform::FileOpenError when the file cannot be read; the list is then as it was.
  void LoadFromFile(std::u16string_view file_name, uint32_t code_page = 0) {
    std::vector<std::u16string> lines =
        string_list_detail::LoadLines(file_name, code_page, LineBreak);
    BeginUpdate();
    Clear();
    Capacity(static_cast<int32_t>(std::min<size_t>(lines.size(), INT32_MAX)));
    for (std::u16string &line : lines) Add(std::move(line));
    EndUpdate();
  }
  // Writes Text() as UTF-16 little-endian with its mark; false, an older file untouched,
  // when the file cannot be written.
  bool SaveToFile(std::u16string_view file_name) const {
    return string_list_detail::SaveUtf16Text(file_name, Text());
  }

  // --- Name=value lines ---

  // The part of string i before its first "=" (the whole string when there is none).
  std::u16string Names(int32_t i) const {
    const std::u16string &text = Get(i);
    const size_t eq = text.find(u'=');
    return eq == std::u16string::npos ? std::u16string() : text.substr(0, eq);
  }
  // The part of string i after its first "="; empty when there is none.
  std::u16string ValueFromIndex(int32_t i) const {
    const std::u16string &text = Get(i);
    const size_t eq = text.find(u'=');
    return eq == std::u16string::npos ? std::u16string() : text.substr(eq + 1);
  }
  // The first item whose name equals `name` by the list's comparison; -1 when none.
  int32_t IndexOfName(std::u16string_view name) const {
    for (int32_t k = 0; k < Count(); ++k) {
      const std::u16string &text = items_[static_cast<size_t>(k)].text;
      const size_t eq = text.find(u'=');
      if (eq != std::u16string::npos &&
          CompareStrings(std::u16string_view(text).substr(0, eq), name) == 0)
        return k;
    }
    return -1;
  }
  // The value of the first line named `name`; empty when there is none.
  std::u16string Values(std::u16string_view name) const {
    const int32_t k = IndexOfName(name);
    return k < 0 ? std::u16string() : ValueFromIndex(k);
  }

  // --- Change notification ---

  // Called before and after every change, except between BeginUpdate and EndUpdate, after
  // which OnChange is called once if anything changed.
  std::function<void()> OnChanging;
  std::function<void()> OnChange;
  void BeginUpdate() { ++update_count_; }
  void EndUpdate() {
    if (update_count_ > 0 && --update_count_ == 0 && changed_while_updating_) {
      changed_while_updating_ = false;
      if (OnChange) OnChange();
    }
  }

 protected:
  struct Entry {
    std::u16string text;
    Object object{};
    mutable std::string key;
    mutable bool keyed = false;
  };
  static Entry NewEntry(std::u16string text, Object object) {
    Entry entry;
    entry.text = std::move(text);
    entry.object = std::move(object);
    return entry;
  }

  Entry &Checked(int32_t i) {
    if (!IndexAssigned(i)) throw ListIndexError(i);
    return items_[static_cast<size_t>(i)];
  }
  const Entry &Checked(int32_t i) const {
    if (!IndexAssigned(i)) throw ListIndexError(i);
    return items_[static_cast<size_t>(i)];
  }
  void Changing() {
    if (update_count_ == 0 && OnChanging) OnChanging();
  }
  void Changed() {
    if (update_count_ > 0) {
      changed_while_updating_ = true;
    } else if (OnChange) {
      OnChange();
    }
  }

  std::vector<Entry> items_;

 private:
  void RefuseWhenSorted() const {
    if (sorted_) throw StringListError("Operation not allowed on sorted list");
  }
  Entry MakeEntry(std::u16string text, Object object) const {
    Entry entry = NewEntry(std::move(text), std::move(object));
    EnsureKey(entry);
    return entry;
  }
  void EnsureKey(const Entry &entry) const {
    if (case_sensitive_ || entry.keyed) return;
    entry.key = string_list_detail::CollationKey(entry.text);
    entry.keyed = true;
  }
  int32_t CompareEntries(const Entry &a, const Entry &b) const {
    if (case_sensitive_) return string_list_detail::CompareUnits(a.text, b.text);
    EnsureKey(a);
    EnsureKey(b);
    return string_list_detail::CompareKeys(a.key, b.key);
  }
  bool FindEntry(const Entry &probe, int32_t &index) const {
    if (!sorted_) {
      for (int32_t k = 0; k < Count(); ++k) {
        if (CompareEntries(items_[static_cast<size_t>(k)], probe) == 0) {
          index = k;
          return true;
        }
      }
      index = Count();
      return false;
    }
    int32_t low = 0;
    int32_t high = Count();
    while (low < high) {
      const int32_t mid = low + (high - low) / 2;
      if (CompareEntries(items_[static_cast<size_t>(mid)], probe) < 0) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    index = low;
    return low < Count() && CompareEntries(items_[static_cast<size_t>(low)], probe) == 0;
  }
  void InsertEntry(int32_t at, Entry entry) {
    Changing();
    items_.insert(items_.begin() + at, std::move(entry));
    Changed();
  }
  template <typename Compare>
  void SortPositions(Compare &&compare) {
    if (items_.size() < 2) return;
    Changing();
    qv7_lists::QuickSortPositions(
        0, static_cast<int64_t>(items_.size()) - 1, compare, [this](int64_t i, int64_t j) {
          std::swap(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]);
        });
    Changed();
  }

  bool sorted_ = false;
  bool case_sensitive_ = false;
  TDuplicates duplicates_ = TDuplicates::dupAccept;
  int32_t update_count_ = 0;
  bool changed_while_updating_ = false;
};
