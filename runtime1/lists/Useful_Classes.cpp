/*
 * Stores length-prefixed UTF-16 strings and fixed-size holder records in streams, and supplies
 * three-way comparison and exchange helpers for ordering list items. It also implements typed
 * lists of numbers, records, small integers and simple search words on top of their base list
 * classes. A string is written as an int32 unit count followed by its units, and a read rejects
 * counts over a limit or beyond the stream's remaining bytes. Each holder packs its fixed fields
 * into a single read or write, followed by any strings it carries. The search-word part turns
 * typed entries with *, ==…== and ~ markers into seek text plus flags, and loads such entries from
 * word files.
 */
#include "runtime1/lists/Useful_Classes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

#include "platform/case_mapping.h"
#include "platform/integer_text.h"
#include "platform/locale_ids.h"
#include "platform/utf16_text.h"
#include "runtime1/files/inifileU2.h"

// The unit cap for every string read or write that takes no limit of its own: on read a longer
// count is a bad count, and on write a longer string is refused.
int32_t global_string_safety_limit = 5000;

// ---------------------------------------------------------------------------------------------
// Strings

void ReadAString(TStream &Stream, std::u16string &s) {
  ReadAString(Stream, global_string_safety_limit, s);
}

namespace {

// kShort means the stream ran out; kBadCount means the stored count is negative, over the limit,
// or more than the stream can still hold.
enum class StringRead { kRead, kShort, kBadCount };

// Reads a string into `s` (emptied first; left empty unless the whole string came).
StringRead ReadStringUnits(TStream &Stream, int32_t limit, std::u16string &s) {
  s.clear();
  int32_t n = 0;
  if (!platform::ReadValue(Stream, n)) return StringRead::kShort;
  if (n == 0) return StringRead::kRead;
  // Checked before anything is allocated, so a corrupt count cannot request a huge buffer: with 4
  // bytes left, a count of 3 (6 bytes) is kBadCount rather than a short read.
  if (n < 0 || n > limit || n > Stream.Remaining() / 2) return StringRead::kBadCount;
  // The units go into a local string so that `s` stays empty if the read comes up short.
  std::u16string text(static_cast<size_t>(n), u'\0');
  const size_t bytes = static_cast<size_t>(n) * 2;
  if (Stream.Read(text.data(), bytes) != bytes) return StringRead::kShort;
  s = std::move(text);
  return StringRead::kRead;
}

}  // namespace

// Throws on any failure: a short stream as platform::StreamReadError, a bad count as
// FileReadError.
void ReadAString(TStream &Stream, int32_t limit, std::u16string &s) {
  switch (ReadStringUnits(Stream, limit, s)) {
    case StringRead::kRead:
      return;
    case StringRead::kShort:
      throw platform::StreamReadError();
    case StringRead::kBadCount:
      throw FileReadError("ReadAString");
  }
}

bool TryReadAString(TStream &Stream, std::u16string &s) {
  return TryReadAString(Stream, global_string_safety_limit, s);
}

// The non-throwing form: false for a short stream and for a bad count alike, with `s` left empty.
bool TryReadAString(TStream &Stream, int32_t limit, std::u16string &s) {
  return ReadStringUnits(Stream, limit, s) == StringRead::kRead;
}

bool WriteAString(TStream &Stream, std::u16string_view s) {
  return WriteAString(Stream, global_string_safety_limit, s);
}

bool WriteAString(TStream &Stream, int32_t limit, std::u16string_view s) {
  // A negative limit counts as 0, so only empty strings get written; a string over the limit
  // writes nothing and returns false.
  if (s.size() > static_cast<size_t>(std::max(limit, 0))) return false;
  // The count comes first, then two bytes per UTF-16 unit, the layout ReadStringUnits expects; &&
  // stops after a failed count write.
  return platform::WriteValue<int32_t>(Stream, static_cast<int32_t>(s.size())) &&
         Stream.WriteAll(s.data(), s.size() * 2);
}

// ---------------------------------------------------------------------------------------------
// Comparisons

namespace {

// Gives -1, 0 or 1 using only operator<, so it cannot overflow the way a subtraction could.
template <typename T>
int32_t ThreeWay(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Ascending with NaN after every number and equal to NaN.
template <typename F>
int32_t CompareFloats(F a, F b) {
  const bool a_nan = std::isnan(a);
  const bool b_nan = std::isnan(b);
  // Example: NaN against 2.0 gives ThreeWay(1, 0) = 1, which puts NaN after the number; two NaNs
  // give 0.
  if (a_nan || b_nan) return ThreeWay<int>(a_nan, b_nan);
  return ThreeWay(a, b);
}

}  // namespace

int32_t CompareLongints(int32_t a, int32_t b) {
  return ThreeWay(a, b);
}
int32_t CompareCardinals(uint32_t a, uint32_t b) {
  return ThreeWay(a, b);
}
int32_t CompareInt64s(int64_t a, int64_t b) {
  return ThreeWay(a, b);
}
int32_t Compare16BitWords(uint16_t a, uint16_t b) {
  return ThreeWay(a, b);
}
int32_t CompareChars(char16_t a, char16_t b) {
  return ThreeWay(a, b);
}
int32_t CompareBytes(uint8_t a, uint8_t b) {
  return ThreeWay(a, b);
}
int32_t CompareSingles(float a, float b) {
  return CompareFloats(a, b);
}

int32_t CompareDates(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return CompareFloats(a, b);
  // Dates are ordered newest first: CompareDates(1.0, 2.0) is ThreeWay(2.0, 1.0) = 1. NaN still
  // goes after every date.
  return ThreeWay(b, a);
}
int32_t CompareJulianDates(double a, double b) {
  return CompareDates(a, b);
}

// Compares UTF-16 code units with no case folding or locale, and clamps the result to -1, 0 or 1.
int32_t Compare2Strings(std::u16string_view a, std::u16string_view b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int32_t Compare2CardinalsCard1(const Tdouble_cardinal_rec &a, const Tdouble_cardinal_rec &b) {
  return ThreeWay(a.card1, b.card1);
}
int32_t Compare2CardinalsCard2(const Tdouble_cardinal_rec &a, const Tdouble_cardinal_rec &b) {
  return ThreeWay(a.card2, b.card2);
}
int32_t CompareIntAnd3CardinalsCard1(const TIntegerAnd3CardinalsRec &a,
                                     const TIntegerAnd3CardinalsRec &b) {
  return ThreeWay(a.value.card1, b.value.card1);
}
int32_t CompareIntAnd3CardinalsCard2(const TIntegerAnd3CardinalsRec &a,
                                     const TIntegerAnd3CardinalsRec &b) {
  return ThreeWay(a.value.card2, b.value.card2);
}
int32_t CompareIntAnd3CardinalsCard3(const TIntegerAnd3CardinalsRec &a,
                                     const TIntegerAnd3CardinalsRec &b) {
  return ThreeWay(a.value.card3, b.value.card3);
}
int32_t CompareIntAnd3CardinalsFreq(const TIntegerAnd3CardinalsRec &a,
                                    const TIntegerAnd3CardinalsRec &b) {
  // The frequencies are compared as unsigned, so a negative freq ranks above every non-negative
  // one; the two-cardinal version below compares them signed.
  return ThreeWay(static_cast<uint32_t>(a.freq), static_cast<uint32_t>(b.freq));
}
int32_t CompareIntAnd2CardinalsCard1(const TIntegerAnd2CardinalsRec &a,
                                     const TIntegerAnd2CardinalsRec &b) {
  return ThreeWay(a.value.card1, b.value.card1);
}
int32_t CompareIntAnd2CardinalsCard2(const TIntegerAnd2CardinalsRec &a,
                                     const TIntegerAnd2CardinalsRec &b) {
  return ThreeWay(a.value.card2, b.value.card2);
}
int32_t CompareIntAnd2CardinalsFreq(const TIntegerAnd2CardinalsRec &a,
                                    const TIntegerAnd2CardinalsRec &b) {
  return ThreeWay(a.freq, b.freq);
}

int32_t SortLongints(const TLongIntHolder &a, const TLongIntHolder &b) {
  return CompareLongints(a.data, b.data);
}
int32_t SortCardinals(const TCardinalHolder &a, const TCardinalHolder &b) {
  return CompareCardinals(a.data, b.data);
}
int32_t SortSingles(const TSingleHolder &a, const TSingleHolder &b) {
  return CompareSingles(a.data, b.data);
}
int32_t SortInt64s(const TInt64Holder &a, const TInt64Holder &b) {
  return CompareInt64s(a.data, b.data);
}
int32_t SortIntegerAnd3CardinalsFreq(const TIntegerAnd3CardinalsHolder &a,
                                     const TIntegerAnd3CardinalsHolder &b) {
  return CompareIntAnd3CardinalsFreq(a.data, b.data);
}

void ExchangeTwoDoubleCardinalRecs(Tdouble_cardinal_rec &a, Tdouble_cardinal_rec &b) {
  std::swap(a, b);
}
void ExchangeTwoDoubleLongintRecs(T2_longint_rec &a, T2_longint_rec &b) {
  std::swap(a, b);
}
void ExchangeTwoSmallAndLongRecs(TSmall_and_long_rec &a, TSmall_and_long_rec &b) {
  std::swap(a, b);
}
void ExchangeTwoIndexAndPointerRecs(TIndexAndPointerRec &a, TIndexAndPointerRec &b) {
  std::swap(a, b);
}
void ExchangeTwoPointerAnd2CardinalsRecs(TPointerAnd2CardinalsRec &a, TPointerAnd2CardinalsRec &b) {
  std::swap(a, b);
}

// Splits total into n cumulative boundaries total*i/n, each rounded to nearest with ties to even,
// so the last boundary always equals total. Example: total 10, n 4 gives 2.5→2, 5, 7.5→8, 10.
// Returns an empty vector for n <= 0 or a negative total.
std::vector<int64_t> ComputedByteDivisions(int64_t total, int32_t n) {
  std::vector<int64_t> result;
  if (n <= 0 || total < 0) return result;
  result.reserve(static_cast<size_t>(n));
  for (int64_t i = 1; i <= n; ++i) {
    // The 128-bit product keeps total*i from overflowing int64 when totals are large.
    const __int128 numerator = static_cast<__int128>(total) * i;
    int64_t q = static_cast<int64_t>(numerator / n);
    const int64_t r = static_cast<int64_t>(numerator % n);
    // Example: 30/4 leaves q 7 and r 2; 2r equals n and q is odd, so q rounds up to 8.
    if (2 * r > n || (2 * r == n && (q & 1) != 0)) ++q;  // half to even
    result.push_back(q);
  }
  return result;
}

// ---------------------------------------------------------------------------------------------
// Holders. Fixed parts go through one read or write of their packed little-endian bytes.

namespace {

// Reads the fields' combined size in one call, then copies the fields out in argument order with
// no padding; on a short read no field changes.
template <typename... T>
bool ReadPacked(TStream &stream, T &...fields) {
  constexpr size_t kSize = (sizeof(T) + ...);
  uint8_t bytes[kSize];
  if (stream.Read(bytes, kSize) != kSize) return false;
  size_t at = 0;
  ((std::memcpy(&fields, bytes + at, sizeof(T)), at += sizeof(T)), ...);
  return true;
}

// Lays the fields out back to back in argument order and writes them in one call; the result is
// true only if every byte was written.
template <typename... T>
bool WritePacked(TStream &stream, const T &...fields) {
  constexpr size_t kSize = (sizeof(T) + ...);
  uint8_t bytes[kSize];
  size_t at = 0;
  ((std::memcpy(bytes + at, &fields, sizeof(T)), at += sizeof(T)), ...);
  return stream.Write(bytes, kSize) == kSize;
}

}  // namespace

bool TLongIntHolder::ReadFromStream(TStream &Stream) {
  return ReadPacked(Stream, data);
}
bool TLongIntHolder::SaveToStream(TStream &Stream) const {
  return WritePacked(Stream, data);
}
bool TCardinalHolder::ReadFromStream(TStream &Stream) {
  return ReadPacked(Stream, data);
}
bool TCardinalHolder::SaveToStream(TStream &Stream) const {
  return WritePacked(Stream, data);
}
bool TSingleHolder::ReadFromStream(TStream &Stream) {
  return ReadPacked(Stream, data);
}
bool TSingleHolder::SaveToStream(TStream &Stream) const {
  return WritePacked(Stream, data);
}
bool TInt64Holder::ReadFromStream(TStream &Stream) {
  return ReadPacked(Stream, data);
}
bool TInt64Holder::SaveToStream(TStream &Stream) const {
  return WritePacked(Stream, data);
}

bool TIntegerAndSingleHolder::ReadFromStream(TStream &Stream) {
  return ReadPacked(Stream, data.int_, data.s);
}
bool TIntegerAndSingleHolder::SaveToStream(TStream &Stream) const {
  return WritePacked(Stream, data.int_, data.s);
}

bool TIntegerAnd3CardinalsHolder::ReadFromStream(TStream &Stream) {
  return ReadPacked(Stream, data.freq, data.value.card1, data.value.card2, data.value.card3);
}
bool TIntegerAnd3CardinalsHolder::SaveToStream(TStream &Stream) const {
  return WritePacked(Stream, data.freq, data.value.card1, data.value.card2, data.value.card3);
}

bool TCardinalAndFreqHolder::ReadFromStream(TStream &Stream) {
  return ReadPacked(Stream, data.c, data.f);
}
bool TCardinalAndFreqHolder::SaveToStream(TStream &Stream) const {
  return WritePacked(Stream, data.c, data.f);
}

bool TStringTrueColumnAndColourHolder::ReadFromStream(TStream &Stream) {
  // The fixed part is read first, then the string; && stops at the first failure.
  return ReadPacked(Stream, data.true_column_number, data.background_colour) &&
         TryReadAString(Stream, data.s);
}
bool TStringTrueColumnAndColourHolder::SaveToStream(TStream &Stream) const {
  return WritePacked(Stream, data.true_column_number, data.background_colour) &&
         WriteAString(Stream, data.s);
}

bool T2StringsAnd2IntegersHolder::ReadFromStream(TStream &Stream) {
  // Both strings use the global limit, so a string longer than that fails the read and any string
  // after it is not read.
  return ReadPacked(Stream, data.int1, data.int2) && TryReadAString(Stream, data.s1) &&
         TryReadAString(Stream, data.s2);
}
bool T2StringsAnd2IntegersHolder::SaveToStream(TStream &Stream) const {
  return WritePacked(Stream, data.int1, data.int2) && WriteAString(Stream, data.s1) &&
         WriteAString(Stream, data.s2);
}

// ---------------------------------------------------------------------------------------------
// Lists of one number

namespace {

// Wraps a value in the given holder type by assigning its data field.
template <typename Holder, typename V>
Holder HolderOf(V value) {
  Holder h;
  h.data = value;
  return h;
}

}  // namespace

int32_t TQVLongintList::AddOne(int32_t x) {
  // Keeps the list in order through OrderedInsert, whereas TCardinalList::AddOne appends.
  return OrderedInsert(HolderOf<TLongIntHolder>(x));
}
int32_t TQVLongintList::Find(int32_t S) {
  return SearchKey(S, true, -1);
}
int32_t TQVLongintList::IndexOf(int32_t item) {
  // Find is used only while the list is flagged sorted; otherwise a linear scan finds the item,
  // since a search over an unsorted list could miss it.
  return sorted ? Find(item) : LinearIndexOf(item);
}
int32_t TQVLongintList::InsertOne(int32_t where, int32_t x) {
  return InsertItem(where, HolderOf<TLongIntHolder>(x));
}
int32_t TQVLongintList::FindAndFree(int32_t S) {
  // Returns the index the value had, or a negative value when it was not found and nothing was
  // removed.
  const int32_t found = Find(S);
  if (found >= 0) FreeAndNilOne(found);
  return found;
}
int32_t TQVLongintList::GetAValue(int32_t a) const {
  // Returns -1 for an index outside the assigned items.
  return IndexAssignedOK(a) ? Items(a).data : -1;
}

void TQVActiveLongintList::AddOneAndSetCountCurrent(int32_t x) {
  AddOne(x);
  // Makes the last index current.
  fcurrentItem = Count() - 1;
}
void TQVActiveLongintList::Clear() {
  TQVLongintList::Clear();
  fcurrentItem = -1;
}
int32_t TQVActiveLongintList::FindAndFree(int32_t S) {
  const int32_t found = TQVLongintList::FindAndFree(S);
  if (found < 0) return found;
  // Keeps the current item on the same value. Removing an earlier item shifts it down by one;
  // removing the current item moves it to the item before, or from index 0 to the new last item.
  // Example: [3,5,7] with current 0, removing 3, makes current 1 (value 7); on an emptied list it
  // becomes -1.
  if (found == fcurrentItem)
    fcurrentItem = fcurrentItem > 0 ? fcurrentItem - 1 : Count() - 1;
  else if (found < fcurrentItem)
    --fcurrentItem;
  return found;
}
int32_t TQVActiveLongintList::CurrentItemValue() const {
  return GetAValue(fcurrentItem);
}

int32_t TCardinalList::AddOne(uint32_t x) {
  // Appends, so the list stays in insertion order until it is sorted.
  return AppendItem(HolderOf<TCardinalHolder>(x));
}
int32_t TCardinalList::Find(uint32_t S) {
  return SearchKey(S, false, -1);
}
int32_t TCardinalList::IndexOf(uint32_t item) {
  return sorted ? Find(item) : LinearIndexOf(item);
}
int32_t TCardinalList::InsertOne(int32_t where, uint32_t x) {
  return InsertItem(where, HolderOf<TCardinalHolder>(x));
}
int32_t TCardinalList::FindAndFree(uint32_t S) {
  const int32_t found = Find(S);
  if (found >= 0) FreeAndNilOne(found);
  return found;
}
uint32_t TCardinalList::GetAValue(int32_t a) const {
  return IndexAssignedOK(a) ? Items(a).data : 0;
}

int32_t TQVInt64List::AddOne(int64_t x) {
  return OrderedInsert(HolderOf<TInt64Holder>(x));
}
int32_t TQVInt64List::FindInSorted(int64_t S) {
  return SearchKey(S, true, -1);
}
int32_t TQVInt64List::IndexOf(int64_t item) {
  return sorted ? FindInSorted(item) : LinearIndexOf(item);
}
int32_t TQVInt64List::InsertOne(int32_t where, int64_t x) {
  return InsertItem(where, HolderOf<TInt64Holder>(x));
}
int32_t TQVInt64List::FindAndFree(int64_t S) {
  const int32_t found = FindInSorted(S);
  if (found >= 0) FreeAndNilOne(found);
  return found;
}
int64_t TQVInt64List::GetAValue(int32_t a) const {
  return IndexAssignedOK(a) ? Items(a).data : -1;
}

// ---------------------------------------------------------------------------------------------
// Lists of records

int32_t TIntegerAndSingleList::AddOne(const TIntegerAndSingleRec &rec) {
  return AppendItem(HolderOf<TIntegerAndSingleHolder>(rec));
}
int32_t TIntegerAndSingleList::Find(float S) {
  return SearchKey(S, false, -1);
}
TIntegerAndSingleRec TIntegerAndSingleList::GetOne(int32_t i) const {
  return IndexAssignedOK(i) ? Items(i).data : TIntegerAndSingleRec{};
}

int32_t TIntegerAnd3CardinalsList::AddOne(const TIntegerAnd3CardinalsRec &rec) {
  fItems.push_back(HolderOf<TIntegerAnd3CardinalsHolder>(rec));
  return Count() - 1;
}
bool TIntegerAnd3CardinalsList::GetAValue(int32_t i, TIntegerAnd3CardinalsRec &rec) const {
  if (!IndexAssignedOK(i)) return false;
  rec = Items(i).data;
  return true;
}
void TIntegerAnd3CardinalsList::SetAFreq(int32_t i, int32_t value) {
  // An index outside the list is ignored.
  if (IndexAssignedOK(i)) Items(i).data.freq = value;
}
void TIntegerAnd3CardinalsList::SortAscendingDefault() {
  SortItems(SortIntegerAnd3CardinalsFreq);
}

int32_t TCardinalAndFreqList::AddOneOrIncFreq(const TCardinalAndFreq &rec) {
  // Looks up the key c: with Find while the list is flagged sorted, by a linear scan otherwise.
  const int32_t found = sorted ? Find(rec.c) : LinearIndexOf(rec.c);
  if (found >= 0) {
    int32_t &f = ItemToChange(found).data.f;  // not the key: the order stays
    // The addition goes through uint32_t, so a count at INT32_MAX wraps to INT32_MIN instead of
    // overflowing a signed integer.
    f = static_cast<int32_t>(static_cast<uint32_t>(f) + 1u);
    return found;
  }
  // A new key is stored with rec.f as given, not with 1.
  return OrderedInsert(HolderOf<TCardinalAndFreqHolder>(rec), Count() - 1);
}
int32_t TCardinalAndFreqList::Find(uint32_t S) {
  return SearchKey(S, true, Count() - 1);
}
int32_t TCardinalAndFreqList::IndexOf(uint32_t S) {
  return sorted ? Find(S) : LinearIndexOf(S);
}
TCardinalAndFreq TCardinalAndFreqList::GetACardAndFreq(int32_t i) const {
  return IndexAssignedOK(i) ? Items(i).data : TCardinalAndFreq{};
}
void TCardinalAndFreqList::SetACardAndFreq(int32_t i, const TCardinalAndFreq &rec) {
  if (!IndexAssignedOK(i)) return;
  // Unlike AddOneOrIncFreq, this can change the key c, so the change is reported through
  // NoteChangeAt.
  ItemToChange(i).data = rec;
  NoteChangeAt(i);
}
void TCardinalAndFreqList::SortOnFrequencies(bool descending) {
  SortItems([descending](const TCardinalAndFreqHolder &a, const TCardinalAndFreqHolder &b) {
    const int32_t c = CompareLongints(a.data.f, b.data.f);
    return descending ? -c : c;
  });
  // A frequency sort can break the key order; taking sorted from KeyOrderHolds keeps IndexOf and
  // AddOneOrIncFreq from searching a list that is out of key order.
  sorted = KeyOrderHolds();
}

int32_t TDoublePointerList::AddOne(const T2_Pointer &rec) {
  fItems.push_back(HolderOf<TDoublePointerHolder>(rec));
  return Count() - 1;
}
T2_Pointer TDoublePointerList::GetADoublePointer(int32_t i) const {
  return IndexAssignedOK(i) ? Items(i).data : T2_Pointer{};
}
void TDoublePointerList::SetADoublePointer(int32_t i, const T2_Pointer &rec) {
  if (IndexAssignedOK(i)) Items(i).data = rec;
}

int32_t TStringColumnAndColourList::AddOne(const TStringTrueColumnAndColourRec &rec) {
  fItems.push_back(HolderOf<TStringTrueColumnAndColourHolder>(rec));
  return Count() - 1;
}
int32_t TStringColumnAndColourList::GetATrueColumn(int32_t i) const {
  return IndexAssignedOK(i) ? Items(i).data.true_column_number : -1;
}
int32_t TStringColumnAndColourList::GetABackgroundColour(int32_t i) const {
  return IndexAssignedOK(i) ? Items(i).data.background_colour : -1;
}
std::u16string TStringColumnAndColourList::GetAString(int32_t i) const {
  return IndexAssignedOK(i) ? Items(i).data.s : std::u16string();
}
TStringTrueColumnAndColourRec TStringColumnAndColourList::GetAStringColumnAndColour(
    int32_t i) const {
  return IndexAssignedOK(i) ? Items(i).data : TStringTrueColumnAndColourRec{};
}
void TStringColumnAndColourList::SetATrueColumn(int32_t i, int32_t value) {
  if (IndexAssignedOK(i)) Items(i).data.true_column_number = value;
}
void TStringColumnAndColourList::SetABackgroundColour(int32_t i, int32_t value) {
  if (IndexAssignedOK(i)) Items(i).data.background_colour = value;
}
void TStringColumnAndColourList::SetAString(int32_t i, std::u16string_view value) {
  if (IndexAssignedOK(i)) Items(i).data.s = value;
}
void TStringColumnAndColourList::SetAStringColumnAndColour(
    int32_t i, const TStringTrueColumnAndColourRec &rec) {
  if (IndexAssignedOK(i)) Items(i).data = rec;
}
int32_t TStringColumnAndColourList::IndexOfTrueColumn(int32_t col) const {
  for (int32_t i = 0; i < Count(); ++i) {
    // Returns the first match only, or -1 when no item has that column.
    if (Items(i).data.true_column_number == col) return i;
  }
  return -1;
}

int32_t T2StringsAnd2IntegersList::AddOne(const T2StringsAnd2IntegersRec &rec) {
  fItems.push_back(HolderOf<T2StringsAnd2IntegersHolder>(rec));
  return Count() - 1;
}
T2StringsAnd2IntegersRec T2StringsAnd2IntegersList::GetTwoStringsAndInt(int32_t i) const {
  return IndexAssignedOK(i) ? Items(i).data : T2StringsAnd2IntegersRec{};
}

int32_t TWordFreqAndSourceNumList::AddOne(const TWordFreqAndSourceNum &rec) {
  fItems.push_back(HolderOf<TWordFreqAndSourceNumHolder>(rec));
  NoteChangeAt(Count() - 1);
  return Count() - 1;
}
TWordFreqAndSourceNum TWordFreqAndSourceNumList::GetNext() {
  // GetOne gives an empty record once the cursor passes the end, so GetNext may be called after
  // the last item.
  TWordFreqAndSourceNum rec = GetOne(this_);
  // The cursor stops at INT32_MAX instead of overflowing.
  if (this_ < INT32_MAX) ++this_;
  return rec;
}
void TWordFreqAndSourceNumList::Clear() {
  TUsefulBaseListSorts::Clear();
  // Clearing also rewinds the GetNext cursor to the first item.
  this_ = 0;
}
TWordFreqAndSourceNum TWordFreqAndSourceNumList::GetOne(int32_t i) const {
  return IndexAssignedOK(i) ? Items(i).data : TWordFreqAndSourceNum{};
}
int32_t TWordFreqAndSourceNumList::HighestFrequency() const {
  // Returns 0 for an empty list; otherwise the largest f, which can be negative.
  if (fItems.empty()) return 0;
  int32_t highest = fItems.front().data.f;
  for (const auto &item : fItems) highest = std::max(highest, item.data.f);
  return highest;
}
void TWordFreqAndSourceNumList::SortOnFreqs() {
  Sort([](const TWordFreqAndSourceNumHolder &a, const TWordFreqAndSourceNumHolder &b) {
    // b is compared with a, which puts the highest frequency first.
    return CompareLongints(b.data.f, a.data.f);
  });
}

int64_t T2LongintList::TotalOf(int32_t which) const {
  // Returns 0 for an invalid field number.
  if (!ValidKey(which)) return 0;
  int64_t total = 0;
  // The sum is kept in int64, so totals beyond the int32 range are not lost.
  for (const auto &item : fItems) total += Field(item.data, which);
  return total;
}

// ---------------------------------------------------------------------------------------------

int32_t TSmallintList::Add(int16_t value) {
  fItems.push_back(TSmallIntHolder{value});
  return Count() - 1;
}
int16_t TSmallintList::Get(int32_t index) const {
  // Returns 0 for an index outside the list.
  return index >= 0 && index < Count() ? fItems[static_cast<size_t>(index)].int_ : 0;
}
void TSmallintList::Clear() {
  // Calls the yield hook once per item before clearing, so a long clear lets the host keep
  // running.
  for (size_t k = 0; k < fItems.size(); ++k) MyYieldProcess();
  fItems.clear();
}
bool TSmallintList::ReadFromStream(int32_t n, TStream &Stream) {
  // Reads nothing for n <= 0; items read are appended to those already held.
  if (n <= 0) return true;
  // The reservation is capped by what the stream can still hold at 2 bytes per item, so a wrong n
  // cannot reserve a huge buffer.
  fItems.reserve(fItems.size() + static_cast<size_t>(std::min<int64_t>(n, Stream.Remaining() / 2)));
  for (int32_t k = 0; k < n; ++k) {
    MyYieldProcess();
    int16_t value = 0;
    // A short stream returns false and keeps the items read so far.
    if (!platform::ReadValue(Stream, value)) return false;
    fItems.push_back(TSmallIntHolder{value});
  }
  return true;
}
bool TSmallintList::SaveToStream(TStream &Stream) const {
  for (const auto &item : fItems) {
    if (!platform::WriteValue(Stream, item.int_)) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Simple search words

TMySearchFlags FlagsFromSW(std::u16string &text) {
  // Only one leading marker is read, either "*", a "==" pair around the text, or "~", and then a
  // trailing "*". Example: "==ab*==" becomes "ab*" and case-sensitive, then "ab" and not
  // right-bounded; "*ing" becomes "ing" and not left-bounded.
  TMySearchFlags flags = kFreshSearchFlags;
  if (text.starts_with(u'*')) {
    text.erase(0, 1);
    flags.Exclude(myLeftBounded);
  } else if (text.size() >= 4 && text.starts_with(u"==") && text.ends_with(u"==")) {
    text = text.substr(2, text.size() - 4);
    flags.Include(myCaseIsSensitive);
  } else if (text.starts_with(u'~')) {
    text.erase(0, 1);
    flags.Include(mySW_To_Avoid);
  }
  if (text.ends_with(u'*')) {
    text.pop_back();
    flags.Exclude(myRightBounded);
  }
  return flags;
}

std::u16string SWStringPlusFlags(std::u16string_view s, TMySearchFlags flags) {
  std::u16string typed(s);
  // The stars go on before the "==" wrapping, which mirrors FlagsFromSW stripping the pair before
  // the trailing star; a case-sensitive, right-unbounded "ab" comes out as "==ab*==".
  if (!flags.Contains(myLeftBounded)) typed.insert(0, 1, u'*');
  if (!flags.Contains(myRightBounded)) typed.push_back(u'*');
  if (flags.Contains(myCaseIsSensitive)) {
    typed = u"==" + typed + u"==";
  } else if (flags.Contains(mySW_To_Avoid) && flags.Contains(myLeftBounded)) {
    typed.insert(0, 1, u'~');
  }
  return typed;
}

std::u16string KeyOfKeyPlusValue(std::u16string_view s) {
  // Example: "the = 3" gives the key "the"; text with no "=" gives an empty key.
  const size_t equals = s.find(u'=');
  if (equals == std::u16string_view::npos) return {};
  return std::u16string(platform::Trim(s.substr(0, equals)));
}

int32_t ValueOfKeyPlusValue(std::u16string_view s) {
  const size_t equals = s.find(u'=');
  // The value is 0 when there is no "=" or the text after it is not an integer.
  if (equals == std::u16string_view::npos) return 0;
  return platform::TryStrToInt(platform::Trim(s.substr(equals + 1))).value_or(0);
}

TSimpleSearchSettings DefaultSimpleSearchSettings() {
  return TSimpleSearchSettings{1000, 200};
}

int64_t TSimpleSearchlist::AddAll(const TSimpleSearchlist &other) {
  fSettings = other.fSettings;
  const int32_t n = other.Count();  // the other list may be this one
  int64_t sum = 0;
  // Returns the sum of AddOne's results over the other list's items.
  for (int32_t i = 0; i < n; ++i) sum += AddOne(other.fItems[static_cast<size_t>(i)].data);
  return sum;
}

TSimpleSearch_rec TSimpleSearchlist::GetAValue(int32_t i) const {
  return IndexAssignedOK(i) ? At(i).data : TSimpleSearch_rec{};
}

std::u16string TSimpleSearchlist::GetATypedInSW(int32_t i) const {
  if (!IndexAssignedOK(i)) return {};
  // Rebuilds the entry as a user would type it, markers included.
  return SWStringPlusFlags(At(i).data.seek, At(i).data.flags);
}

std::u16string TSimpleSearchlist::AsText(std::u16string_view separator) const {
  // Seek texts joined by the separator, with none before the first or after the last; an empty
  // list gives an empty string.
  std::u16string text;
  for (size_t i = 0; i < fItems.size(); ++i) {
    if (i > 0) text += separator;
    text += fItems[i].data.seek;
  }
  return text;
}

namespace {

// The entries of one line of a word file: the text before a first " -> ", then the pieces
// between commas, each trimmed.
std::vector<std::u16string_view> WordFileEntries(std::u16string_view line) {
  std::vector<std::u16string_view> entries;
  constexpr std::u16string_view kArrow = u" -> ";
  // Example: "go -> goes, went" gives "go", "goes" and "went"; a line with no comma gives one
  // entry, and empty pieces are kept for AddEntry to drop.
  const size_t arrow = line.find(kArrow);
  if (arrow != std::u16string_view::npos) {
    entries.push_back(platform::Trim(line.substr(0, arrow)));
    line.remove_prefix(arrow + kArrow.size());
  }
  for (size_t comma; (comma = line.find(u',')) != std::u16string_view::npos;) {
    entries.push_back(platform::Trim(line.substr(0, comma)));
    line.remove_prefix(comma + 1);
  }
  entries.push_back(platform::Trim(line));
  return entries;
}

void UpperCaseForUser(std::u16string &text) {
  platform::UpperCaseInPlace(std::span<char16_t>(text.data(), text.size()),
                             platform::kLocaleUserDefault);
}

}  // namespace

void TSimpleSearchlist::AddEntry(std::u16string_view entry, bool require_equals_sign) {
  TSimpleSearch_rec rec;
  rec.seek = std::u16string(entry);
  if (require_equals_sign) {
    // When an equals sign is required, the seek text is only the key before "=", so an entry
    // without "=" ends up empty and is dropped.
    rec.seek = KeyOfKeyPlusValue(entry);
    UpperCaseForUser(rec.seek);
  }
  // The markers come off before the emptiness check, so an entry of just "*" is dropped.
  rec.flags = FlagsFromSW(rec.seek);
  if (rec.seek.empty()) return;
  // Case-insensitive entries are stored in upper case under the user's default locale.
  if (!rec.flags.Contains(myCaseIsSensitive)) UpperCaseForUser(rec.seek);
  // At least 1, so a missing or non-positive value still asks for one.
  rec.n_wanted = std::max(ValueOfKeyPlusValue(entry), 1);
  AddOne(rec);
}

bool TSimpleSearchlist::LoadFromFile(std::u16string_view f, bool require_equals_sign) {
  // The list is cleared first, so a file that cannot be read leaves it empty and returns false.
  Clear();
  const auto lines = ReadTextFileLines(f);
  if (!lines) return false;
  for (const std::u16string &line : *lines) {
    MyYieldProcess();
    // Empty lines and lines starting with ";" or "//" are skipped as comments.
    if (line.empty() || line.starts_with(u';') || line.starts_with(u"//")) continue;
    for (std::u16string_view entry : WordFileEntries(line)) AddEntry(entry, require_equals_sign);
  }
  return true;
}
