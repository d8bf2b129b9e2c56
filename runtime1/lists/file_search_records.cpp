/*
 * Holds file search records (date, size, attributes, Number_Within_Zip and a short name) in a list
 * that can be kept in one of several key orders, and streams each record as a block of fixed
 * fields followed by a string. CompareMySearchRecs gives the three-way key order used by SetSort,
 * by AddOne and by the order check after reading. AddOne drops the order to sr_sort_none when an
 * appended record falls below the last one, so fSort only names an order the items really keep.
 * Find relies on that: it binary-searches while an order is set and otherwise scans every item.
 */
#include "runtime1/lists/file_search_records.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/case_mapping.h"
#include "platform/streams.h"
#include "platform/utf16_text.h"

namespace {

// Names are compared in the upper case of a locale without special casing rules, as masks are.
constexpr uint32_t kNameCaseLocale = 0x0409;

// Maps only a to z; every other unit, non-ASCII included, passes unchanged.
char16_t AsciiUpper(char16_t c) {
  return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

std::u16string UpperCased(std::u16string_view text) {
  std::u16string upper(text);
  platform::UpperCaseInPlace(std::span<char16_t>(upper.data(), upper.size()), kNameCaseLocale);
  return upper;
}

// Names compared with letter case ignored; ASCII names, the usual kind, without a case mapping.
int32_t CompareIgnoringCase(std::u16string_view a, std::u16string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    // At the first non-ASCII unit in either name, both remainders from there on are upper-cased
    // and compared by code unit, so the ASCII path decides only while both names stay ASCII.
    if (a[i] >= 0x80 || b[i] >= 0x80) {
      return platform::CompareCodeUnits(UpperCased(a.substr(i)), UpperCased(b.substr(i)));
    }
    const char16_t x = AsciiUpper(a[i]), y = AsciiUpper(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // All common units matched: each side passes 1 when it has units past the common part, so "ab"
  // against "abc" compares 0 with 1, and names of equal length compare 0 with 0.
  return CompareLongints(static_cast<int32_t>(a.size() > common),
                         static_cast<int32_t>(b.size() > common));
}

// Reduces any magnitude to -1, 0 or 1, since the non-ASCII path returns CompareCodeUnits' result
// unchanged.
int32_t Sign(int32_t value) {
  return (value > 0) - (value < 0);
}

}  // namespace

std::u16string_view ExtensionOfName(std::u16string_view name) {
  const size_t dot = name.find_last_of(u'.');
  const size_t delimiter = name.find_last_of(u"/\\");
  // A dot counts only after the last slash or backslash: "a.txt" gives ".txt", while "dir.v/file"
  // and a name with no dot give an empty view.
  if (dot == std::u16string_view::npos ||
      (delimiter != std::u16string_view::npos && dot < delimiter)) {
    return {};
  }
  return name.substr(dot);
}

bool TMySearchRecHolder::ReadFromStream(TStream &Stream) {
  uint8_t fixed[kFixedBytes];
  // A short read gives false before any field is set.
  if (Stream.Read(fixed, sizeof fixed) != sizeof fixed) return false;
  std::memcpy(&data.DateTime, fixed, 8);
  std::memcpy(&data.Size, fixed + 8, 4);
  std::memcpy(&data.Attr, fixed + 12, 4);
  std::memcpy(&data.Number_Within_Zip, fixed + 16, 2);
  return TryReadAString(Stream, data.ShortName);
}

bool TMySearchRecHolder::SaveToStream(TStream &Stream) const {
  // A name longer than global_string_safety_limit (a negative limit counts as 0) is refused before
  // any byte is written.
  if (data.ShortName.size() > static_cast<size_t>(std::max(global_string_safety_limit, 0))) {
    return false;
  }
  uint8_t fixed[kFixedBytes] = {};
  std::memcpy(fixed, &data.DateTime, 8);
  std::memcpy(fixed + 8, &data.Size, 4);
  std::memcpy(fixed + 12, &data.Attr, 4);
  std::memcpy(fixed + 16, &data.Number_Within_Zip, 2);
  return Stream.Write(fixed, sizeof fixed) == sizeof fixed && WriteAString(Stream, data.ShortName);
}

int32_t CompareMySearchRecs(TMySearchRecSort sort, const TMySearchRec &a, const TMySearchRec &b) {
  switch (sort) {
    case sr_sort_none:
      return 0;
    case sr_sort_by_name:
      return Sign(CompareIgnoringCase(a.ShortName, b.ShortName));
    case sr_sort_by_date:
      return CompareDates(b.DateTime, a.DateTime);  // CompareDates puts later dates first
    case sr_sort_by_size:
      return CompareLongints(a.Size, b.Size);
    case sr_sort_by_attr:
      return CompareLongints(a.Attr, b.Attr);
    case sr_sort_by_extension:
      return Sign(CompareIgnoringCase(ExtensionOfName(a.ShortName), ExtensionOfName(b.ShortName)));
  }
  return 0;
}

bool SameMySearchRec(const TMySearchRec &a, const TMySearchRec &b) {
  return a.Size == b.Size && CompareDates(a.DateTime, b.DateTime) == 0 &&
         a.ShortName == b.ShortName;
}

int32_t TMySearchRecList::AddOne(const TMySearchRec &rec) {
  return AddOne(TMySearchRec(rec));
}

int32_t TMySearchRecList::AddOne(TMySearchRec &&rec) {
  // The order survives only when the new record is not below the last one; under sr_sort_none
  // every comparison is 0, so nothing changes.
  if (Count() > 0 && CompareMySearchRecs(fSort, rec, fItems.back().data) < 0) {
    fSort = sr_sort_none;
  }
  fItems.emplace_back(std::move(rec));
  return Count() - 1;
}

void TMySearchRecList::Clear() {
  TUsefulBaseList<TMySearchRecHolder>::Clear();
  fSort = sr_sort_none;
}

void TMySearchRecList::SetSort(TMySearchRecSort sort) {
  if (sort == fSort) return;
  fSort = sort;
  if (sort == sr_sort_none) return;
  MyYieldProcess();
  // stable_sort keeps records with equal keys in their previous relative order.
  std::stable_sort(fItems.begin(), fItems.end(),
                   [sort](const TMySearchRecHolder &a, const TMySearchRecHolder &b) {
                     return CompareMySearchRecs(sort, a.data, b.data) < 0;
                   });
  MyYieldProcess();
}

int32_t TMySearchRecList::Find(const TMySearchRec &rec) const {
  int32_t low = 0, high = Count() - 1;
  while (fSort != sr_sort_none && low <= high) {
    MyYieldProcess();
    const int32_t middle = low + (high - low) / 2;
    const TMySearchRec &there = fItems[static_cast<size_t>(middle)].data;
    const int32_t order = CompareMySearchRecs(fSort, there, rec);
    if (order < 0) {
      low = middle + 1;
    } else if (order > 0) {
      high = middle - 1;
    } else if (SameMySearchRec(there, rec)) {
      return middle;
    } else {
      break;  // another file with the same key: look at every item
    }
  }
  // The search ran out with the key absent, so no scan is needed; an unsorted list reaches the
  // scan below instead.
  if (fSort != sr_sort_none && low > high) return -1;
  for (int32_t i = 0; i < Count(); ++i) {
    if (SameMySearchRec(fItems[static_cast<size_t>(i)].data, rec)) return i;
  }
  return -1;
}

TMySearchRec TMySearchRecList::GetAMySearchRec(int32_t index) const {
  // An unassigned index gives a default-constructed record instead of raising ListIndexError.
  return IndexAssignedOK(index) ? Items(index).data : TMySearchRec{};
}

bool TMySearchRecList::InOrderOf(TMySearchRecSort sort) const {
  // Under sr_sort_none no pair compares below another, so every list counts as in order.
  return std::is_sorted(fItems.begin(), fItems.end(),
                        [sort](const TMySearchRecHolder &a, const TMySearchRecHolder &b) {
                          return CompareMySearchRecs(sort, a.data, b.data) < 0;
                        });
}

bool TMySearchRecList::ReadFromStream(TStream &Stream) {
  // The base read leaves fSort as it was; it is kept only when the whole list, earlier items
  // included, is still in that order.
  const bool ok = TUsefulBaseList<TMySearchRecHolder>::ReadFromStream(Stream);
  if (!InOrderOf(fSort)) fSort = sr_sort_none;
  return ok;
}
