/*
 * Tests the typed list classes: lists that keep a sorted flag, their searches and in-order
 * insertion, their record stream formats, and the comparison and division helpers they rely on.
 * Most tests build a list, change it through its public methods and then read it back through
 * getters or `AllItems`. The flag tests share one harness: `ExpectFlags` rebuilds a freshly sorted
 * list for every change, runs the change, and asks the matching `Outcome` overload whether the
 * flag is still set. Whenever the flag survives, `Outcome` must also find the promised order
 * really there. Stream tests write into a `platform::MemoryStream` and compare the bytes as hex
 * text, or read hand-built bytes back.
 */
#include "runtime1/lists/Useful_Classes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "list_test_support.h"

using list_tests::Hex;
using list_tests::ToHex;
using platform::MemoryStream;

namespace {

// Copies the `data` field of every item, in list order. The element type comes from `decltype`,
// which does not evaluate `AllItems()[0]`, so this also works on an empty list.
template <typename List>
auto Values(const List &list) {
  std::vector<decltype(list.AllItems()[0].data)> values;
  for (const auto &item : list.AllItems()) values.push_back(item.data);
  return values;
}

// Appends the values and then sorts, so the result has its sorted flag set; for example, {5, 1, 3}
// becomes {1, 3, 5}.
TQVLongintList SortedList(std::initializer_list<int32_t> values) {
  TQVLongintList list;
  for (int32_t v : values) list.AddOne(v);
  list.SortAscendingDefault();
  return list;
}

// On {1, 3, 5}, adding 3 returns 1, so the new 3 goes before the old one; adding 5 twice returns 2
// both times.
TEST(OrderedInsertion, KeepsOrderAndPutsEqualValuesFirst) {
  struct Case {
    std::vector<int32_t> adds;
    std::vector<int32_t> result;
    int32_t last_index;
  } cases[] = {
      {{4}, {1, 3, 4, 5}, 2},
      {{3}, {1, 3, 3, 5}, 1},
      {{0, 9}, {0, 1, 3, 5, 9}, 4},
      {{5, 5}, {1, 3, 5, 5, 5}, 2},
  };
  for (const Case &c : cases) {
    TQVLongintList list = SortedList({5, 1, 3});
    int32_t index = -1;
    // Only the index returned by the last `AddOne` is checked.
    for (int32_t v : c.adds) index = list.AddOne(v);
    EXPECT_EQ(Values(list), c.result);
    EXPECT_EQ(index, c.last_index);
    EXPECT_TRUE(list.sorted);
  }
  // An empty list marked sorted still takes the ordered path, and its first value lands at index
  // 0.
  TQVLongintList empty;
  empty.sorted = true;
  EXPECT_EQ(empty.AddOne(7), 0);
  EXPECT_EQ(Values(empty), std::vector<int32_t>{7});
}

// A miss returns -1 and leaves `nearest` on the last index probed: 35 stops at 3 (the 40), 5 at 0
// and 99 at 4.
TEST(OrderedInsertion, FindLeavesNearestAtTheLastProbe) {
  TQVLongintList list = SortedList({10, 20, 30, 40, 50});
  struct Case {
    int32_t value, index, nearest;
  } cases[] = {{30, 2, 2}, {10, 0, 0}, {35, -1, 3}, {5, -1, 0}, {99, -1, 4}};
  for (const Case &c : cases) {
    EXPECT_EQ(list.Find(c.value), c.index) << c.value;
    EXPECT_EQ(list.nearest, c.nearest) << c.value;
  }
  // Keys above 32 bits: after sorting, the list is {-3, 7, 2^40}. Since 2^33 is absent, it is
  // inserted at index 2, between 7 and 2^40, which shows the comparison uses all 64 bits.
  TQVInt64List big;
  for (int64_t v : {int64_t{1} << 40, int64_t{-3}, int64_t{7}}) big.AddOne(v);
  big.SortAscendingDefault();
  EXPECT_EQ(big.FindInSorted(int64_t{1} << 40), 2);
  EXPECT_EQ(big.FindInSorted(int64_t{1} << 33), -1);
  EXPECT_EQ(big.AddOne(int64_t{1} << 33), 2);
}

TEST(TypedLists, OperationsThatBreakTheOrderClearTheSortedFlag) {
  TCardinalList cards;
  for (uint32_t v : {1u, 3u, 5u}) cards.AddOne(v);
  cards.SortAscendingDefault();
  // `TCardinalList` appends a value that is out of order instead of placing it, so the flag
  // clears, yet `IndexOf` still finds the 2 at index 3.
  cards.AddOne(2);  // appended after 5
  EXPECT_FALSE(cards.sorted);
  EXPECT_EQ(cards.IndexOf(2), 3);
  cards.SortAscendingDefault();
  // After re-sorting to {1, 2, 3, 5}, 0xFFFFFFFF is the largest value as unsigned, so appending it
  // keeps the order.
  cards.AddOne(0xFFFFFFFFu);  // unsigned: still in order
  EXPECT_TRUE(cards.sorted);

  TQVLongintList list = SortedList({1, 3, 5});
  list.InsertOne(1, 2);  // fits between 1 and 3
  EXPECT_TRUE(list.sorted);
  list.InsertOne(0, 9);
  EXPECT_FALSE(list.sorted);
  EXPECT_EQ(list.IndexOf(9), 0);
  // A position past the end is refused with -1.
  EXPECT_EQ(list.InsertOne(99, 1), -1);

  TCardinalAndFreqList freqs;
  // Sorting the empty list first sets the flag, so the following adds keep cardinal order.
  freqs.SortOnCardinals();
  for (uint32_t c : {10u, 20u, 30u}) freqs.AddOneOrIncFreq({c, 1});
  freqs.SetACardAndFreq(1, {25, 4});  // still between 10 and 30
  EXPECT_TRUE(freqs.sorted);
  freqs.SetACardAndFreq(1, {35, 4});
  EXPECT_FALSE(freqs.sorted);
  EXPECT_EQ(freqs.IndexOf(35), 1);
  // With the flag cleared, 35 is still found (at index 1) and its frequency goes from 4 to 5,
  // rather than a second record being appended.
  freqs.AddOneOrIncFreq({35, 1});
  EXPECT_EQ(freqs.GetACardAndFreq(1).f, 5);

  TQVLongintList unsorted;
  for (int32_t v : {4, 2, 4}) unsorted.AddOne(v);
  // With no sorted flag, `IndexOf` returns the first of the duplicate 4s.
  EXPECT_EQ(unsorted.IndexOf(4), 0);  // the first one
  EXPECT_EQ(unsorted.IndexOf(3), -1);
}

// Lists that keep a "sorted" flag offer their items read-only, so that no change can slip past
// the flag; lists without one let callers change items in place.
template <typename List>
concept ChangesItemsInPlace = requires(List &list) {
  // The requirement only holds if `Items(0)` gives something whose `data` can be assigned; the
  // expression is checked at compile time, never run.
  list.Items(0).data = list.Items(0).data;
};
static_assert(!ChangesItemsInPlace<TQVLongintList>);
static_assert(!ChangesItemsInPlace<TCardinalList>);
static_assert(!ChangesItemsInPlace<TQVInt64List>);
static_assert(!ChangesItemsInPlace<TIntegerAndSingleList>);
static_assert(!ChangesItemsInPlace<TCardinalAndFreqList>);
static_assert(!ChangesItemsInPlace<TWordFreqAndSourceNumList>);
static_assert(!ChangesItemsInPlace<T2LongintList>);
static_assert(!ChangesItemsInPlace<T3LongintList>);
static_assert(!ChangesItemsInPlace<T4LongintList>);
static_assert(ChangesItemsInPlace<TDoublePointerList>);

// What a change left: the flag, and whether the order the flag promises is really there
// (for the keyed lists: every item is found again by binary search).
struct FlagOutcome {
  bool sorted;
  // Keyed lists: every key found by the list's own search. Word list: frequencies non-increasing.
  // Tuple lists: ascending on long0, then long1.
  bool order_found;
};

// Looks up each item's key with the list's own search. With duplicate keys, the hit may be a
// different index holding an equal key, so keys are compared rather than indices. The `&&` keeps
// `Items(at)` from being read when the search misses. An empty list counts as found.
template <typename List, typename Find>
FlagOutcome KeyedOutcome(List &list, Find find) {
  bool found = true;
  for (int32_t i = 0; i < list.Count(); ++i) {
    const auto key = list.Items(i).Key();
    const int32_t at = find(list, key);
    found = found && at >= 0 && list.Items(at).Key() == key;
  }
  return {list.sorted, found};
}
FlagOutcome Outcome(TQVLongintList &l) {
  return KeyedOutcome(l, [](auto &list, int32_t k) { return list.Find(k); });
}
FlagOutcome Outcome(TCardinalList &l) {
  return KeyedOutcome(l, [](auto &list, uint32_t k) { return list.Find(k); });
}
FlagOutcome Outcome(TQVInt64List &l) {
  // `TQVInt64List` searches through `FindInSorted` rather than `Find`.
  return KeyedOutcome(l, [](auto &list, int64_t k) { return list.FindInSorted(k); });
}
FlagOutcome Outcome(TIntegerAndSingleList &l) {
  return KeyedOutcome(l, [](auto &list, float k) { return list.Find(k); });
}
FlagOutcome Outcome(TCardinalAndFreqList &l) {
  return KeyedOutcome(l, [](auto &list, uint32_t k) { return list.Find(k); });
}
// `SortOnFreqs` orders by falling frequency (see `SortedWords`), so this checks that no neighbour
// rises; equal frequencies pass.
FlagOutcome Outcome(TWordFreqAndSourceNumList &l) {
  bool descending = true;
  for (int32_t i = 1; i < l.Count(); ++i) descending &= l.GetOne(i - 1).f >= l.GetOne(i).f;
  return {l.sorted, descending};
}
// Tuple lists: ascending on long0, then long1.
template <typename List>
FlagOutcome Outcome(List &l) {
  bool ascending = true;
  for (int32_t i = 1; i < l.Count(); ++i) {
    const auto a = l.AllItems()[i - 1].data;
    const auto b = l.AllItems()[i].data;
    ascending &= a.long0 < b.long0 || (a.long0 == b.long0 && a.long1 <= b.long1);
  }
  return {l.sorted, ascending};
}

TCardinalAndFreqList SortedFreqs() {
  TCardinalAndFreqList list;
  // The list is unsorted while it fills; each frequency equals its cardinal, giving {10, 20, 30}
  // after the sort.
  for (uint32_t c : {30u, 10u, 20u}) list.AddOneOrIncFreq({c, static_cast<int32_t>(c)});
  list.SortOnCardinals();
  return list;
}
TWordFreqAndSourceNumList SortedWords() {
  TWordFreqAndSourceNumList list;
  // After sorting, the frequencies read {9, 5, 3}.
  for (int32_t f : {3, 9, 5}) list.AddOne({u"w", f, 0});
  list.SortOnFreqs();
  return list;
}
template <typename List>
List SortedTuples() {
  List list;
  // Sets long0 and long1 to the same value, giving (1,1), (3,3), (5,5) after `DoubleSort(0, 1)`.
  for (int32_t v : {5, 1, 3}) {
    typename List::Rec rec;
    rec.long0 = v;
    rec.long1 = v;
    list.AddOne(rec);
  }
  list.DoubleSort(0, 1);
  return list;
}

// One change made to a freshly sorted list, and whether the list stays sorted after it.
template <typename List>
struct FlagCase {
  const char *change;
  // The change to make, run on a fresh list.
  std::function<void(List &)> run;
  bool stays_sorted;
};

template <typename List>
void ExpectFlags(List (*make)(), std::initializer_list<FlagCase<List>> cases) {
  for (const FlagCase<List> &c : cases) {
    // A fresh list per case keeps one change from affecting the next. If a builder ever fails to
    // set the flag, the `ASSERT` returns from this function and skips the remaining cases.
    List list = make();
    ASSERT_TRUE(list.sorted) << c.change;
    c.run(list);
    const FlagOutcome outcome = Outcome(list);
    EXPECT_EQ(outcome.sorted, c.stays_sorted) << c.change;
    // A flag that stays set must be backed by the real order; a cleared flag makes no promise.
    EXPECT_TRUE(!outcome.sorted || outcome.order_found) << c.change;
  }
}

// A record from its fields (keeps the change tables below one line per change).
template <typename Rec, typename... Fields>
Rec Make(Fields... fields) {
  // Brace initialisation fills the fields in declaration order.
  return Rec{fields...};
}
TCardinalList SortedCardinals() {
  TCardinalList list;
  for (uint32_t v : {7u, 3u}) list.AddOne(v);
  list.SortAscendingDefault();
  return list;
}
TQVInt64List SortedInt64s() {
  TQVInt64List list;
  for (int64_t v : {9, -4}) list.AddOne(v);
  list.SortAscendingDefault();
  return list;
}
TIntegerAndSingleList SortedSingles() {
  TIntegerAndSingleList list;
  list.AddOne(Make<TIntegerAndSingleRec>(1, 0.5f));
  list.SortAscendingDefault();
  return list;
}
TQVLongintList SortedLongints() {
  return SortedList({1, 3, 5});
}

TEST(TypedLists, EveryChangeThatCanBreakTheOrderClearsTheSortedFlag) {
  using Single = TIntegerAndSingleRec;
  using Freq = TCardinalAndFreq;
  using Word = TWordFreqAndSourceNum;
  // Starting from {1, 3, 5}: `ReverseTheSort` leaves {5, 3, 1}, which clears the flag. Removing
  // the 3 or dropping duplicates keeps the order.
  ExpectFlags<TQVLongintList>(
      SortedLongints, {{"AddOne", [](auto &l) { l.AddOne(4); }, true},
                       {"InsertOne in order", [](auto &l) { l.InsertOne(1, 2); }, true},
                       {"InsertOne out of order", [](auto &l) { l.InsertOne(0, 9); }, false},
                       {"FindAndFree", [](auto &l) { l.FindAndFree(3); }, true},
                       {"ReverseTheSort", [](auto &l) { l.ReverseTheSort(); }, false},
                       {"RemoveDuplicates", [](auto &l) { l.RemoveDuplicates(); }, true}});
  // Starting from {3, 7}: 2 falls below the last value and is appended, so the order breaks.
  ExpectFlags<TCardinalList>(
      SortedCardinals, {{"AddOne below the last", [](auto &l) { l.AddOne(2); }, false},
                        {"AddOne, unsigned above", [](auto &l) { l.AddOne(0xFFFFFFFFu); }, true}});
  // Starting from {-4, 9}: inserting -7 at position 2, after the 9, breaks the order.
  ExpectFlags<TQVInt64List>(
      SortedInt64s, {{"AddOne", [](auto &l) { l.AddOne(1); }, true},
                     {"InsertOne out of order", [](auto &l) { l.InsertOne(2, -7); }, false}});
  // With only 0.5 in the list, 0.25 appended after it breaks the order, while 0.75 keeps it.
  ExpectFlags<TIntegerAndSingleList>(
      SortedSingles, {{"AddOne below", [](auto &l) { l.AddOne(Make<Single>(2, 0.25f)); }, false},
                      {"AddOne above", [](auto &l) { l.AddOne(Make<Single>(2, 0.75f)); }, true}});
  // Starting from cardinals {10, 20, 30}: setting index 0 to 25 puts it before 20, while 5 keeps
  // the order. Sorting on frequencies clears the cardinal flag.
  ExpectFlags<TCardinalAndFreqList>(
      SortedFreqs,
      {{"new key", [](auto &l) { l.AddOneOrIncFreq(Make<Freq>(15u, 1)); }, true},
       {"counted key", [](auto &l) { l.AddOneOrIncFreq(Make<Freq>(20u, 1)); }, true},
       {"set out of order", [](auto &l) { l.SetACardAndFreq(0, Make<Freq>(25u, 1)); }, false},
       {"set in order", [](auto &l) { l.SetACardAndFreq(0, Make<Freq>(5u, 1)); }, true},
       {"frequency sort", [](auto &l) { l.SortOnFrequencies(true); }, false}});
  // Starting from frequencies {9, 5, 3}: appending 4 after 3 breaks the falling order, while 2
  // keeps it.
  ExpectFlags<TWordFreqAndSourceNumList>(
      SortedWords, {{"AddOne above", [](auto &l) { l.AddOne(Make<Word>(u"x", 4, 0)); }, false},
                    {"AddOne below", [](auto &l) { l.AddOne(Make<Word>(u"x", 2, 0)); }, true}});
  using Pair = T2_longint_rec;
  // From (1,1), (3,3), (5,5): (2,2) after (5,5) breaks the order. (6,0) follows it because long0
  // alone decides. `IncOne(2, true)` raises long1 of the last record to 6, which keeps the order.
  ExpectFlags<T2LongintList>(
      SortedTuples<T2LongintList>,
      {{"AddOne below", [](auto &l) { l.AddOne(Make<Pair>(2, 2)); }, false},
       {"AddOne above", [](auto &l) { l.AddOne(Make<Pair>(6, 0)); }, true},
       {"SetADouble", [](auto &l) { l.SetADouble(0, Make<Pair>(9, 9)); }, false},
       {"IncOne, second key", [](auto &l) { l.IncOne(2, true); }, true}});
  // Adding 3 to long0 of record 0 makes it 4, which passes the next record's 3. Changing only
  // long2 leaves both sort keys alone.
  ExpectFlags<T3LongintList>(
      SortedTuples<T3LongintList>,
      {{"AddToOneFreq past the next", [](auto &l) { l.AddToOneFreq(0, 3, 0); }, false},
       {"SetATriple, unsorted field",
        [](auto &l) { l.SetATriple(1, Make<T3_longint_rec>(3, 3, -8)); }, true}});
  // Long1 of record 1 becomes 3 - 9 = -6, still ordered because the long0 values differ. An
  // all-zero record at index 2 falls below (3,3).
  ExpectFlags<T4LongintList>(
      SortedTuples<T4LongintList>,
      {{"AddToOneFreq, second key", [](auto &l) { l.AddToOneFreq(1, -9, 1); }, true},
       {"SetAQuad out of order", [](auto &l) { l.SetAQuad(2, T4_longint_rec()); }, false}});
}

TEST(TypedLists, FrequencyCountingAfterAFrequencySort) {
  TCardinalAndFreqList list;
  // A repeated cardinal counts up by one and ignores the frequency passed: 10, then 11.
  list.AddOneOrIncFreq({7, 10});
  list.AddOneOrIncFreq({7, 10});
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetACardAndFreq(0).f, 11);

  TCardinalAndFreqList freqs;
  for (TCardinalAndFreq r : {TCardinalAndFreq{1, 5}, {2, 1}, {3, 3}}) freqs.AddOneOrIncFreq(r);
  freqs.SortOnCardinals();
  // With `true`, the order falls by frequency (5, 3, 1), so cardinal 2 with frequency 1 ends up at
  // index 2.
  freqs.SortOnFrequencies(true);
  EXPECT_FALSE(freqs.sorted);
  // The record is found even though the flag is clear, and its frequency goes from 1 to 2.
  freqs.AddOneOrIncFreq({2, 0});
  ASSERT_EQ(freqs.Count(), 3);  // counted, not added a second time
  EXPECT_EQ(freqs.GetACardAndFreq(2).c, 2u);
  EXPECT_EQ(freqs.GetACardAndFreq(2).f, 2);
  // With `false`, the order rises by frequency: 2, 3, 5.
  freqs.SortOnFrequencies(false);
  EXPECT_EQ(freqs.GetACardAndFreq(0).f, 2);
}

TEST(TypedLists, FindAndFreeRemovesTheItem) {
  TQVActiveLongintList list;
  for (int32_t v : {10, 20, 30, 40}) list.AddOne(v);
  list.SortAscendingDefault();
  list.SetCurrentItem(2);  // 30
  // Removing 10 shifts the current index from 2 to 1, so it still names 30.
  EXPECT_EQ(list.FindAndFree(10), 0);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.CurrentItemValue(), 30);  // the current index follows its item
  // When the current item itself is removed, the index moves down one, to 0, which now holds 20.
  EXPECT_EQ(list.FindAndFree(30), 1);
  EXPECT_EQ(list.CurrentItemValue(), 20);  // one down
  list.SetCurrentItem(0);
  // From index 0, removing 20 leaves only {40}, and the current index lands on the last index, 0.
  EXPECT_EQ(list.FindAndFree(20), 0);
  EXPECT_EQ(list.CurrentItemValue(), 40);  // to the last index
  EXPECT_EQ(list.FindAndFree(77), -1);
  // The new item goes to the end, and the current index becomes its position, 1.
  list.AddOneAndSetCountCurrent(50);
  EXPECT_EQ(list.GetCurrentItem(), 1);
  list.Clear();
  EXPECT_EQ(list.CurrentItemValue(), -1);
  EXPECT_EQ(list.GetCurrentItem(), -1);
}

TEST(TypedLists, GettersAnswerNeutralValuesOutsideTheList) {
  TQVLongintList longs;
  longs.AddOne(4);
  TCardinalList cards;
  TQVInt64List int64s;
  TStringColumnAndColourList columns;
  T3LongintList triples;
  TWordFreqAndSourceNumList words;
  // -1 is before the start, 1 is just past the single item in `longs`, and 1000 is far out; every
  // getter answers its neutral value instead.
  for (int32_t i : {-1, 1, 1000}) {
    EXPECT_EQ(longs.GetAValue(i), -1);
    EXPECT_EQ(cards.GetAValue(i), 0u);
    EXPECT_EQ(int64s.GetAValue(i), -1);
    EXPECT_EQ(columns.GetATrueColumn(i), -1);
    EXPECT_EQ(columns.GetAString(i), u"");
    EXPECT_EQ(triples.GetATriple(i).long2, -1);
    EXPECT_EQ(words.GetOne(i).f, 0);
  }
  EXPECT_EQ(longs.GetAValue(0), 4);
}

// Each case saves a small list and compares the whole stream, byte for byte, with the expected
// hex.
TEST(TypedLists, HolderRecordsSaveTheseBytes) {
  struct Case {
    const char *name;
    std::function<bool(TStream &)> save;
    std::string bytes;
  } cases[] = {
      {"integer and single",
       [](TStream &s) {
         TIntegerAndSingleList l;
         l.AddOne({5, 1.5f});
         return l.SaveToStream(s);
       },
       "01 00 00 00 00 05 00 00 00 00 00 C0 3F"},
      {"integer and 3 cardinals",
       [](TStream &s) {
         TIntegerAnd3CardinalsList l;
         l.AddOne({-1, {1, 2, 3}});
         return l.SaveToStream(s);
       },
       "01 00 00 00 FF FF FF FF 01 00 00 00 02 00 00 00 03 00 00 00"},
      {"cardinal and frequency",
       [](TStream &s) {
         TCardinalAndFreqList l;
         l.SortOnCardinals();
         // The second add of the same cardinal counts it, so the single saved record carries
         // frequency 11, as in the frequency test.
         l.AddOneOrIncFreq({7, 10});
         l.AddOneOrIncFreq({7, 10});
         return l.SaveToStream(s);
       },
       "01 00 00 00 01 07 00 00 00 0B 00 00 00"},
      {"int64",
       [](TStream &s) {
         TQVInt64List l;
         l.AddOne(-2);
         return l.SaveToStream(s);
       },
       "01 00 00 00 00 FE FF FF FF FF FF FF FF"},
      {"string, column and colour",
       [](TStream &s) {
         TStringColumnAndColourList l;
         l.AddOne({3, 0x00FF00, u"x"});
         return l.SaveToStream(s);
       },
       "01 00 00 00 03 00 00 00 00 FF 00 00 01 00 00 00 78 00"},
      {"two strings and two integers",
       [](TStream &s) {
         T2StringsAnd2IntegersList l;
         l.AddOne({1, 2, u"a", u""});
         return l.SaveToStream(s);
       },
       "01 00 00 00 01 00 00 00 02 00 00 00 01 00 00 00 61 00 00 00 00 00"},
      {"small integers, no count",
       [](TStream &s) {
         TSmallintList l;
         l.Add(1);
         l.Add(-2);
         return l.SaveToStream(s);
       },
       "01 00 FE FF"},
  };
  for (const Case &c : cases) {
    MemoryStream stream;
    EXPECT_TRUE(c.save(stream)) << c.name;
    EXPECT_EQ(ToHex(stream.Bytes()), c.bytes) << c.name;
  }
}

TEST(TypedLists, SavedRecordListsReadBack) {
  T2StringsAnd2IntegersList list;
  list.AddOne({1, -2, u"first", u"\u00e9"});
  list.AddOne({3, 4, u"", u"last"});
  MemoryStream stream;
  ASSERT_TRUE(list.SaveToStream(stream));
  // Rewinds so the read starts at the list's count.
  stream.Seek(0);
  T2StringsAnd2IntegersList back;
  ASSERT_TRUE(back.ReadFromStream(stream));
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.GetTwoStringsAndInt(0).s2, u"\u00e9");
  EXPECT_EQ(back.GetTwoStringsAndInt(1).int2, 4);

  // Damaged string lengths inside records: false, records before the damage kept.
  const std::vector<uint8_t> whole = stream.Bytes();
  // Every truncation from 4 bytes up to one byte short must fail. Cuts after the first complete
  // record keep that record, hence at most one.
  for (size_t cut = 4; cut < whole.size(); ++cut) {
    MemoryStream part(std::vector<uint8_t>(whole.begin(), whole.begin() + cut));
    T2StringsAnd2IntegersList partial;
    EXPECT_FALSE(partial.ReadFromStream(part)) << cut;
    EXPECT_LE(partial.Count(), 1) << cut;
  }
  // A single record whose string length is negative is refused, and nothing is kept.
  MemoryStream negative(Hex("01 00 00 00 01 00 00 00 02 00 00 00 FF FF FF FF"));
  T2StringsAnd2IntegersList bad;
  EXPECT_FALSE(bad.ReadFromStream(negative));
  EXPECT_EQ(bad.Count(), 0);

  TSmallintList smalls;
  // Asks for three 16-bit values, but five bytes hold only two whole ones: the read returns false
  // and keeps the two it read.
  MemoryStream three(Hex("01 00 02 00 03"));
  EXPECT_FALSE(smalls.ReadFromStream(3, three));
  EXPECT_EQ(smalls.Count(), 2);
  EXPECT_EQ(smalls.Get(1), 2);
}

TEST(TypedLists, NaNKeysSortLastWithoutLeavingTheList) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  TIntegerAndSingleList list;
  // After sorting, the four numbers come first in ascending order and both NaNs come last, where
  // `CompareSingles` puts them.
  for (float s : {1.0f, nan, 0.5f, nan, -2.0f, 1.0f}) list.AddOne({0, s});
  list.SortAscendingDefault();
  const float expected[] = {-2.0f, 0.5f, 1.0f, 1.0f};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list.GetOne(i).s, expected[i]);
  EXPECT_TRUE(std::isnan(list.GetOne(4).s));
  EXPECT_TRUE(std::isnan(list.GetOne(5).s));
  EXPECT_EQ(list.Find(0.5f), 1);
  // `CompareSingles` treats NaN as equal to NaN, so the search lands on one of the two NaNs at
  // index 4 or 5.
  EXPECT_GE(list.Find(nan), 4);
}

TEST(TypedLists, TupleSortsOrderByTheChosenKeys) {
  auto make = [] {
    T4LongintList list;
    // Long2 holds 9, 8, 7, 6: unique markers whose sum of 30 proves each sort only reorders
    // records.
    for (T4_longint_rec r : {T4_longint_rec{2, 1, 9, 0}, {1, 2, 8, 0}, {2, 0, 7, 1}, {1, 2, 6, 1}})
      list.AddOne(r);
    return list;
  };
  auto field = [](const T4_longint_rec &r, int k) {
    const int32_t all[] = {r.long0, r.long1, r.long2, r.long3};
    return all[k];
  };
  struct Case {
    const char *name;
    std::function<void(T4LongintList &)> sort;
    // The fields, in priority order, that neighbours must be ascending on.
    std::vector<int> keys;  // the order the list must be in afterwards
  } cases[] = {
      {"by long2", [](T4LongintList &l) { l.SortDefault(2); }, {2}},
      {"long0 then long1", [](T4LongintList &l) { l.DoubleSort(0, 1); }, {0, 1}},
      {"long0, long3, long2", [](T4LongintList &l) { l.TripleSort(0, 3, 2); }, {0, 3, 2}},
      {"first keys equal: long1 then long0",
       [](T4LongintList &l) { l.TripleSort(1, 1, 0); },
       {1, 0}},
      {"(2, 2, 0): long2 then long0", [](T4LongintList &l) { l.TripleSort(2, 2, 0); }, {2, 0}},
      {"third repeats first: long3, long0",
       [](T4LongintList &l) { l.TripleSort(3, 0, 3); },
       {3, 0}},
  };
  for (const Case &c : cases) {
    T4LongintList list = make();
    c.sort(list);
    ASSERT_EQ(list.Count(), 4);
    int32_t long2_sum = 0;
    for (int32_t i = 0; i < 4; ++i) long2_sum += list.GetAQuad(i).long2;
    EXPECT_EQ(long2_sum, 30) << c.name;  // the same records
    // `std::vector` compares lexicographically, so `before <= after` checks the chosen keys with
    // their priority.
    for (int32_t i = 1; i < 4; ++i) {
      std::vector<int32_t> before, after;
      for (int k : c.keys) {
        before.push_back(field(list.GetAQuad(i - 1), k));
        after.push_back(field(list.GetAQuad(i), k));
      }
      EXPECT_LE(before, after) << c.name << " at " << i;
    }
  }
  T4LongintList untouched = make();
  // Field 4 and field 7 are outside a four-field record; neither call moves anything, so long2
  // still reads 9, 8, 7, 6.
  untouched.SortDefault(4);
  untouched.TripleSort(0, 1, 7);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(untouched.GetAQuad(i).long2, 9 - i);

  T3LongintList triples;
  for (T3_longint_rec r : {T3_longint_rec{1, 5, 0}, {0, 5, 1}, {2, 1, 2}}) triples.AddOne(r);
  // (2,1,2) comes first on long1 = 1. The two long1 = 5 records are then split by long0, 0 before
  // 1.
  triples.TripleSort(1, 1, 0);  // by long1, then long0
  EXPECT_EQ(triples.GetATriple(0).long2, 2);
  EXPECT_EQ(triples.GetATriple(1).long2, 1);
  EXPECT_EQ(triples.GetATriple(2).long2, 0);
}

TEST(TypedLists, TupleCountersAndSearches) {
  T2LongintList pairs;
  pairs.AddOne({1, 10});
  pairs.AddOne({2, 20});
  // `false` picks long0 and `true` picks long1: the pairs become (2,10) and (2,25).
  pairs.IncOne(0, false);
  pairs.AddToOneFreq(1, 5, true);
  pairs.IncOne(7, true);  // unassigned: nothing
  EXPECT_EQ(pairs.GetADouble(0).long0, 2);
  EXPECT_EQ(pairs.GetADouble(1).long1, 25);
  // Sums long1 across all records: 10 + 25. Field 2 lies outside a pair and totals 0.
  EXPECT_EQ(pairs.TotalOf(1), 35);
  EXPECT_EQ(pairs.TotalOf(2), 0);
  // Searches only the given field: 25 is in long1 of record 1 but in no long0.
  EXPECT_EQ(pairs.LongIndexOf(25, 1), 1);
  EXPECT_EQ(pairs.LongIndexOf(25, 0), -1);
  T3LongintList triples;
  triples.AddOne({0, 0, INT32_MAX});
  triples.IncOne(0, 2);  // wraps as the stored 32 bits do, without overflow in the program
  EXPECT_EQ(triples.GetATriple(0).long2, INT32_MIN);
  triples.AddToOneFreq(0, 4, 3);  // key outside the record: nothing
  EXPECT_EQ(triples.GetATriple(0).long0, 0);
}

TEST(TypedLists, WordFrequenciesAndCursor) {
  TWordFreqAndSourceNumList words;
  // Reading past the end returns an empty record but still advances the cursor; `Clear` resets it
  // to 0.
  EXPECT_EQ(words.GetNext().f, 0);
  EXPECT_EQ(words.this_, 1);
  words.Clear();
  EXPECT_EQ(words.this_, 0);
  words.AddOne({u"a", 3, 1});
  words.AddOne({u"b", 9, 2});
  words.AddOne({u"c", 5, 3});
  EXPECT_EQ(words.HighestFrequency(), 9);
  words.SortOnFreqs();
  // The cursor stays at 0 through the adds and the sort, so it walks the sorted list from the top:
  // b (9), then c (5).
  EXPECT_EQ(words.GetNext().w, u"b");
  EXPECT_EQ(words.GetNext().w, u"c");
}

TEST(TypedLists, HighestFrequencyIsTheLargestEvenWhenNegative) {
  struct Case {
    std::vector<int32_t> freqs;
    int32_t highest;
  } cases[] = {{{}, 0}, {{-5, -3, -9}, -3}, {{INT32_MIN}, INT32_MIN}, {{-1, 0, -2}, 0}};
  for (const Case &c : cases) {
    TWordFreqAndSourceNumList words;
    for (int32_t f : c.freqs) words.AddOne({u"w", f, 0});
    EXPECT_EQ(words.HighestFrequency(), c.highest) << testing::PrintToString(c.freqs);
  }
}

TEST(Comparisons, ThreeWayResults) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char *name;
    int32_t result, expected;
  } cases[] = {
      {"longints", CompareLongints(-1, 1), -1},
      {"cardinals are unsigned", CompareCardinals(0xFFFFFFFFu, 1), 1},
      {"int64s", CompareInt64s(INT64_MIN, 0), -1},
      {"16-bit words", Compare16BitWords(0xFFFF, 1), 1},
      {"chars", CompareChars(u'a', u'a'), 0},
      {"bytes", CompareBytes(0x80, 0x7F), 1},
      {"singles", CompareSingles(0.5f, 0.25f), 1},
      {"singles equal", CompareSingles(0.25f, 0.25f), 0},
      {"NaN after numbers", CompareSingles(nan, 1e30f), 1},
      {"numbers before NaN", CompareSingles(1e30f, nan), -1},
      {"NaN equals NaN", CompareSingles(nan, nan), 0},
      {"later dates first", CompareDates(2.0, 1.0), -1},
      {"earlier dates after", CompareDates(1.0, 2.0), 1},
      {"julian dates", CompareJulianDates(5.0, 5.0), 0},
      {"strings by code unit", Compare2Strings(u"\uFF21", u"\U0001F600"), 1},
      {"string prefix", Compare2Strings(u"ab", u"abc"), -1},
      {"card2", Compare2CardinalsCard2({0, 2}, {9, 1}), 1},
      {"3 cardinals freq unsigned", CompareIntAnd3CardinalsFreq({-1, {}}, {1, {}}), 1},
      {"2 cardinals freq signed", CompareIntAnd2CardinalsFreq({-1, {}}, {1, {}}), -1},
      {"3 cardinals card3", CompareIntAnd3CardinalsCard3({0, {0, 0, 1}}, {0, {0, 0, 2}}), -1},
  };
  for (const Case &c : cases) EXPECT_EQ(c.result, c.expected) << c.name;

  Tdouble_cardinal_rec a{1, 2}, b{3, 4};
  ExchangeTwoDoubleCardinalRecs(a, b);
  EXPECT_EQ(a.card1, 3u);
  EXPECT_EQ(b.card2, 2u);
}

TEST(Comparisons, ByteDivisionsAreExact) {
  struct Case {
    int64_t total;
    int32_t n;
    std::vector<int64_t> expected;
  } cases[] = {
      {10, 4, {2, 5, 8, 10}},  // 2.5 and 7.5 round half to even
      {16777217, 1, {16777217}},
      {100000001, 3, {33333334, 66666667, 100000001}},
      {int64_t{1} << 40, 2, {int64_t{1} << 39, int64_t{1} << 40}},
      {5, 0, {}},
      {5, -3, {}},
  };
  // Returns the n cumulative boundaries total·k/n, rounded half to even. For 10 and 4, these are
  // 2.5→2, 5, 7.5→8 and 10. 16777217 is 2^24 + 1, the first integer a float cannot hold, and it
  // must come back exact. Zero or negative n gives no boundaries.
  for (const Case &c : cases) EXPECT_EQ(ComputedByteDivisions(c.total, c.n), c.expected) << c.total;
}

}  // namespace
