// Records of found files: their stream form, the orders of a list and finding a record again.
#include "runtime1/lists/file_search_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "list_test_support.h"

namespace {

using list_tests::Hex;
using list_tests::ToHex;

// Fields go in the order DateTime, Size, Attr, Number_Within_Zip, ShortName, as the checks below
// read them back.
TMySearchRec Rec(std::u16string name, double date, int32_t size, int32_t attr = 0x20) {
  return {date, size, attr, 0, std::move(name)};
}

TEST(MySearchRec, TwentyBytesThenTheNameAndBackAgain) {
  TMySearchRecList list;
  list.AddOne(Rec(u"a.txt", 0.0, 5));
  list.AddOne({44257.5, -1, 0x21, 32767, u"/c/z.zip/\u00E9"});
  platform::MemoryStream out;
  ASSERT_TRUE(list.SaveToStream(out));
  // Each byte prints as two hex digits plus a space, so 3·38 − 1 characters cover the first 38
  // bytes: the count, the first record's 20 fixed bytes, then its name's length and UTF-16 units.
  EXPECT_EQ(ToHex(out.Bytes()).substr(0, 3 * 38 - 1),
            "02 00 00 00 "
            "00 00 00 00 00 00 00 00 05 00 00 00 20 00 00 00 00 00 00 00 "
            "05 00 00 00 61 00 2E 00 74 00 78 00 74 00");
  platform::MemoryStream in(out.Bytes());
  TMySearchRecList back;
  back.AddOne(Rec(u"kept", 1.0, 1));  // reading appends
  // Reading appends, so the two saved records land at indices 1 and 2, after the kept one. Index 3
  // is past the end and reads back with an empty name.
  ASSERT_TRUE(back.ReadFromStream(in));
  ASSERT_EQ(back.Count(), 3);
  const TMySearchRec second = back.GetAMySearchRec(2);
  EXPECT_EQ(second.DateTime, 44257.5);
  EXPECT_EQ(second.Size, -1);
  EXPECT_EQ(second.Attr, 0x21);
  EXPECT_EQ(second.Number_Within_Zip, 32767);
  EXPECT_EQ(second.ShortName, u"/c/z.zip/\u00E9");
  EXPECT_EQ(back.GetAMySearchRec(3).ShortName, u"");
}

TEST(MySearchRec, DamagedStreamsAreRefused) {
  const std::string record = "00 00 00 00 00 00 00 00 05 00 00 00 20 00 00 00 00 00 00 00 ";
  // Every case holds one record that is damaged somewhere, and each must leave the list empty.
  const std::string cases[] = {
      "01 00 00 00 " + record.substr(0, 30),                // cut in the fixed part
      "01 00 00 00 " + record + "05 00 00 00 61 00",        // cut in the name
      "01 00 00 00 " + record + "FF FF FF FF",              // a negative count
      "01 00 00 00 " + record + "00 00 00 40 61 00 62 00",  // a count past the end
  };
  for (const std::string &hex : cases) {
    SCOPED_TRACE(hex);
    platform::MemoryStream in(Hex(hex));
    TMySearchRecList list;
    EXPECT_FALSE(list.ReadFromStream(in));
    EXPECT_EQ(list.Count(), 0);
  }
}

// Files b.TXT (new, large), a.doc (old, small), C.htm (middle) under every order.
TEST(MySearchRecList, EveryOrderAndFindingByItsOwnComparison) {
  const std::vector<TMySearchRec> files = {Rec(u"b.TXT", 45000.0, 900, 0x21),
                                           Rec(u"a.doc", 30000.0, 10, 0x20),
                                           Rec(u"C.htm", 40000.0, 50, 0x22)};
  const struct {
    TMySearchRecSort sort;
    std::vector<std::u16string> order;
  } cases[] = {
      {sr_sort_none, {u"b.TXT", u"a.doc", u"C.htm"}},
      {sr_sort_by_name, {u"a.doc", u"b.TXT", u"C.htm"}},
      {sr_sort_by_date, {u"a.doc", u"C.htm", u"b.TXT"}},  // oldest first
      {sr_sort_by_size, {u"a.doc", u"C.htm", u"b.TXT"}},
      {sr_sort_by_attr, {u"a.doc", u"b.TXT", u"C.htm"}},
      {sr_sort_by_extension, {u"a.doc", u"C.htm", u"b.TXT"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.sort));
    TMySearchRecList list;
    for (const TMySearchRec &rec : files) list.AddOne(rec);
    list.SetSort(c.sort);
    EXPECT_EQ(list.fSort, c.sort);
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < list.Count(); ++i) names.push_back(list.GetAMySearchRec(i).ShortName);
    EXPECT_EQ(names, c.order);
    // Each record is found again at its own index, using the comparison of the current order.
    for (int32_t i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Find(list.GetAMySearchRec(i)), i);
    TMySearchRec other = files[0];
    other.ShortName = u"B.txt";  // same size and date, another name: not the same file
    // A record matching on date, size and attributes but not on name is not treated as the same
    // file.
    EXPECT_EQ(list.IndexOF(other), -1);
  }
}

TEST(MySearchRecList, FindFallsBackToAScanWhenAnotherFileHasTheSameKey) {
  TMySearchRecList list;
  for (const char16_t *name : {u"a.txt", u"b.txt", u"c.txt", u"d.txt", u"e.txt"})
    list.AddOne(Rec(name, 1.0, 7));
  // Every extension is equal, so the binary search alone cannot pick a record, and `Find` must
  // scan. A size of 8 matches no file.
  list.SetSort(sr_sort_by_extension);  // every key equal
  EXPECT_EQ(list.Find(Rec(u"e.txt", 1.0, 7)), 4);
  EXPECT_EQ(list.Find(Rec(u"a.txt", 1.0, 7)), 0);
  EXPECT_EQ(list.Find(Rec(u"a.txt", 1.0, 8)), -1);
}

TEST(MySearchRecList, AppendingOutOfOrderMakesTheListUnsorted) {
  TMySearchRecList list;
  list.AddOne(Rec(u"b", 1.0, 2));
  list.AddOne(Rec(u"a", 1.0, 1));
  list.SetSort(sr_sort_by_size);
  // Size 3 still follows the sorted sizes {1, 2}, so the order is kept. Size 0 does not, so the
  // sort drops to `sr_sort_none` and `Find` still locates the new record at index 3.
  list.AddOne(Rec(u"c", 1.0, 3));
  EXPECT_EQ(list.fSort, sr_sort_by_size);
  list.AddOne(Rec(u"d", 1.0, 0));
  EXPECT_EQ(list.fSort, sr_sort_none);
  EXPECT_EQ(list.Find(Rec(u"d", 1.0, 0)), 3);
}

}  // namespace
