// String lists with attached values, the saving string list and the folder-efficient list of
// file names.
#include "runtime1/lists/string_lists_with_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "list_test_support.h"
#include "platform/utf16_text.h"
#include "test_support.h"

namespace {

using list_tests::Hex;
using list_tests::ToHex;
using std::u16string;

// Templated so the same copy serves every list type here, including the plain list returned by
// GetAsStringlist.
template <typename List>
std::vector<u16string> StringsOf(const List &list) {
  std::vector<u16string> strings;
  for (int32_t k = 0; k < list.Count(); ++k) strings.push_back(list.Get(k));
  return strings;
}

// Saves into a memory stream and returns its bytes; a failed save is recorded as a test failure,
// but the bytes are still returned.
std::vector<uint8_t> Saved(const TMySaveStringList &list) {
  platform::MemoryStream stream;
  EXPECT_TRUE(list.SaveToStream(stream));
  return stream.Bytes();
}

TEST(TMySaveStringList, WritesCountValuesAndStrings) {
  // The constructor flag decides whether each item's value is written next to its string.
  TMySaveStringList with(true);
  with.AddObject(u"ab", 7);
  // With values each item carries the value, its length in units and its units after the leading
  // count; without values the value field is left out, four bytes less per item.
  EXPECT_EQ(ToHex(Saved(with)), "01 00 00 00 07 00 00 00 02 00 00 00 61 00 62 00");
  TMySaveStringList without(false);
  without.AddObject(u"ab", 7);
  EXPECT_EQ(ToHex(Saved(without)), "01 00 00 00 02 00 00 00 61 00 62 00");
  // 4 + sum(4 + 4 + 2 * length) bytes.
  with.AddObject(u"xyz", -1);
  // The second item xyz has 3 units: 4 for the count, then 8 + 2 * 2 for ab and 8 + 2 * 3 for xyz,
  // 30 bytes in all.
  EXPECT_EQ(Saved(with).size(), 4u + (8 + 4) + (8 + 6));
}

TEST(TMySaveStringList, LoadingAppendsAndKeepsValues) {
  TMySaveStringList source(true);
  source.AddObject(u"one", 1);
  source.AddObject(u"two", -2);
  // The stream is built from the saved bytes, so this checks a full save and load round trip.
  platform::MemoryStream stream(Saved(source));
  TMySaveStringList target(true);
  target.AddObject(u"zero", 0);
  // LoadFromStream appends after zero instead of replacing it, and the negative value survives.
  ASSERT_TRUE(target.LoadFromStream(stream));
  EXPECT_EQ(StringsOf(target), (std::vector<u16string>{u"zero", u"one", u"two"}));
  EXPECT_EQ(target.Objects(2), -2);
}

TEST(TMySaveStringList, DamagedStreamsFailAndKeepWhatCameBefore) {
  TMySaveStringList source(true);
  source.AddObject(u"one", 1);
  source.AddObject(u"two", 2);
  // whole is 4 + (8 + 6) + (8 + 6) = 32 bytes; the first item ends at byte 18, so only cuts at 18
  // or later leave a complete first item to keep.
  const std::vector<uint8_t> whole = Saved(source);
  // Every cut short of the whole stream fails; the items before the cut stay.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    platform::MemoryStream stream(std::vector<uint8_t>(whole.begin(), whole.begin() + cut));
    TMySaveStringList target(true);
    EXPECT_FALSE(target.LoadFromStream(stream)) << cut;
    EXPECT_EQ(target.Count(), cut >= 18 ? 1 : 0) << cut;
  }
  // A negative count, a count far beyond the bytes, and a string the reader refuses.
  for (const char *hex : {"FF FF FF FF", "FF FF FF 7F 01 00 00 00 00 00 00 00",
                          "01 00 00 00 05 00 00 00 FF FF FF FF"}) {
    auto stream = list_tests::StreamOf(hex);
    TMySaveStringList target(true);
    // Each damaged stream gives false; an exception escaping here would fail the test.
    EXPECT_FALSE(target.LoadFromStream(stream)) << hex;
  }
}

// A sorted list that refuses duplicates answers false at one, as at a damaged string, and keeps
// what came before: the reader answers with values, whatever the list would raise.
TEST(TMySaveStringList, ADuplicateRefusedFailsTheLoad) {
  TMySaveStringList source(true);
  // The source holds b, a, b in that order, so the repeat of b comes third.
  for (const char16_t *text : {u"b", u"a", u"b"}) source.AddObject(text, 1);
  platform::MemoryStream stream(Saved(source));
  TMySaveStringList target(true);
  // Sorted before loading puts each item in its place as it arrives; dupError makes the repeated b
  // fail.
  target.SetSorted(true);
  target.SetDuplicates(TDuplicates::dupError);
  EXPECT_FALSE(target.LoadFromStream(stream));
  // a sorts before b, and the load stopped at the second b without an exception escaping.
  EXPECT_EQ(StringsOf(target), (std::vector<u16string>{u"a", u"b"}));
}

TEST(TMySaveStringList, FileRoundTrip) {
  test_support::TempDir dir;
  const u16string name = platform::Utf8ToUtf16(dir / "list.bin");
  TMySaveStringList source(true);
  // A non-ASCII unit checks that the string survives the file round trip intact.
  source.AddObject(u"é", 9);
  ASSERT_TRUE(source.SaveToFile(name));
  TMySaveStringList back(true);
  ASSERT_TRUE(back.LoadFromFile(name));
  EXPECT_EQ(back.Get(0), u"é");
  EXPECT_EQ(back.Objects(0), 9);
  // A missing file throws, unlike a damaged stream, which answers false.
  EXPECT_THROW(back.LoadFromFile(platform::Utf8ToUtf16(dir / "missing.bin")),
               platform::FileOpenError);
}

TEST(TStringListWithALongint, SetTextStrReadsNumbersAfterATab) {
  struct Case {
    u16string text;
    std::vector<u16string> strings;
    std::vector<int32_t> values;
  };
  // A line splits at its first tab only when the rest reads as a number, which becomes the value:
  // a leading space is allowed and CR alone breaks lines; a non-number, a leading tab or a second
  // tab leaves the line whole with value -1.
  const Case cases[] = {
      {u"the\t42\r\na\tx", {u"the", u"a\tx"}, {42, -1}},
      {u"\tfoo", {u"\tfoo"}, {-1}},
      {u"the\t42\textra\nb\t-7", {u"the\t42\textra", u"b"}, {-1, -7}},
      {u"x\t 5\ry", {u"x", u"y"}, {5, -1}},
  };
  for (const Case &c : cases) {
    TStringListWithALongint list;
    // old is added first to show that SetTextStr replaces the contents instead of appending.
    list.Add(u"old");
    list.SetTextStr(c.text);
    EXPECT_EQ(StringsOf(list), c.strings) << test_support::ShowUnits(c.text);
    for (int32_t k = 0; k < list.Count(); ++k) EXPECT_EQ(list.GetOne(k), c.values[k]);
  }
}

TEST(TStringListWithALongint, ValuesOutsideTheListAndHighestFrequency) {
  TStringListWithALongint list;
  // An empty list answers 0.
  EXPECT_EQ(list.HighestFrequency(), 0);
  list.AddOne(u"a", -5);
  list.AddOne(u"b", -3);
  // The highest is the maximum even when all values are negative: -3 over -5.
  EXPECT_EQ(list.HighestFrequency(), -3);
  // SetOne outside 0 to Count-1 is ignored, and GetOne there answers 0 without throwing.
  list.SetOne(-1, 100);
  list.SetOne(2, 100);
  EXPECT_EQ(list.GetOne(-1), 0);
  EXPECT_EQ(list.GetOne(2), 0);
  list.AddOne(u"c", 8);
  // SortOnFreq orders by value descending: 8, -3, -5.
  list.SortOnFreq();
  EXPECT_EQ(StringsOf(list), (std::vector<u16string>{u"c", u"b", u"a"}));
}

TEST(TStringListWithASingle, SortsDescendingWithNaNLast) {
  TStringListWithASingle list;
  // A NaN value ends after all real values instead of upsetting the descending order.
  list.AddOne(u"nan", std::nanf(""));
  list.AddOne(u"low", 0.5f);
  list.AddOne(u"high", 2.5f);
  list.SortOnFreq();
  EXPECT_EQ(StringsOf(list), (std::vector<u16string>{u"high", u"low", u"nan"}));
  // Index 3 is past the three items and reads 0.
  EXPECT_EQ(list.GetOne(3), 0.0f);
}

TEST(TStringListWithIntAndSingle, SortTable) {
  enum Sort { kInt, kSingle, kStrings };
  struct Case {
    Sort sort;
    bool flag;
    std::vector<u16string> order;
  };
  // a (1, 0.5), b (1, 0.9), c (0, 0.1), d (0, 0.9)
  const Case cases[] = {
      {kInt, true, {u"d", u"c", u"b", u"a"}},     {kInt, false, {u"a", u"b", u"c", u"d"}},
      {kSingle, true, {u"c", u"a", u"b", u"d"}},  {kSingle, false, {u"d", u"b", u"a", u"c"}},
      {kStrings, true, {u"d", u"c", u"b", u"a"}}, {kStrings, false, {u"a", u"b", u"c", u"d"}},
  };
  // Traced from the data: with flag true the int sort goes 0, 0, 1, 1 and the float sort 0.1, 0.5,
  // 0.9, 0.9, while the string sort goes down; flag false reverses each. A fresh list per case,
  // since the sorts reorder in place.
  for (const Case &c : cases) {
    TStringListWithIntAndSingle list;
    list.AddOne(u"a", {1, 0.5f});
    list.AddOne(u"d", {0, 0.9f});
    list.AddOne(u"b", {1, 0.9f});
    list.AddOne(u"c", {0, 0.1f});
    if (c.sort == kInt) list.SortOnInt(c.flag);
    if (c.sort == kSingle) list.SortOnSingle(c.flag);
    if (c.sort == kStrings) list.SortOnStrings(c.flag);
    EXPECT_EQ(StringsOf(list), c.order) << c.sort << c.flag;
  }
  // Equal strings: ties by the float, in the flag's direction; strings unit by unit.
  TStringListWithIntAndSingle list;
  list.AddOne(u"a", {0, 0.2f});
  list.AddOne(u"B", {0, 0.1f});
  list.AddOne(u"a", {0, 0.1f});
  list.SortOnStrings(false);
  // Unit order puts uppercase B before a, so this sort does not ignore case.
  EXPECT_EQ(list.Get(0), u"B");
  EXPECT_EQ(list.GetOne(1).s, 0.1f);
  EXPECT_EQ(list.GetOne(2).s, 0.2f);
}

TEST(TStringListWith2LongintList, PairsAndPairListsDoNotMix) {
  TStringListWith2LongintList list;
  // Case sensitivity is on so pair and many are matched exactly.
  list.SetCaseSensitive(true);
  list.AddOne(u"pair", {3, 1});
  // The return is the item's index: many is added at 1, and the second call finds it there and
  // appends 5, 6 to its list.
  EXPECT_EQ(list.AddOrIncOne(u"many", {1, 2}), 1);
  EXPECT_EQ(list.AddOrIncOne(u"many", {5, 6}), 1);
  // A string that holds a pair gets a new item with a list rather than a misread pair.
  EXPECT_EQ(list.AddOrIncOne(u"pair", {9, 9}), 2);
  ASSERT_EQ(list.Count(), 3);
  ASSERT_NE(list.GetList(1), nullptr);
  EXPECT_EQ(list.GetList(1)->Count(), 2);
  EXPECT_EQ(list.GetList(1)->GetADouble(1).long0, 5);
  // GetList answers null for an item that holds a pair.
  EXPECT_EQ(list.GetList(0), nullptr);
  // Getters and counters read pairs only.
  EXPECT_EQ(list.GetOne(1).long0, 0);
  // IncOne on the list item changes nothing; on the pair item with true it raises long1 from 1 to
  // 2.
  list.IncOne(1, false);
  EXPECT_EQ(list.GetList(1)->Count(), 2);
  list.IncOne(0, true);
  EXPECT_EQ(list.GetOne(0).long1, 2);
  EXPECT_EQ(list.Repeateds(false), 1);
  EXPECT_EQ(list.Repeateds(true), 1);
  // AddToOneFreq is ignored for indexes outside the list, and GetOne there answers a zero pair.
  list.AddToOneFreq(-1, 5, false);
  list.AddToOneFreq(3, 5, false);
  EXPECT_EQ(list.GetOne(-1).long0, 0);
}

TEST(TStringListWith2LongintList, SortOnFreq) {
  TStringListWith2LongintList list;
  list.AddOne(u"a", {1, 5});
  list.AddOne(u"b", {4, 2});
  list.AddOne(u"c", {4, 1});
  list.AddOne(u"d", {2, 0});
  // long0 descending puts the two 4s first, then d with 2 and a with 1; between the tied b and c,
  // c comes first.
  list.SortOnFreq();
  EXPECT_EQ(StringsOf(list), (std::vector<u16string>{u"c", u"b", u"d", u"a"}));
}

TEST(TStringListWithLongintList, AddOrIncOneKeepsDistinctValues) {
  TStringListWithLongintList list;
  // The return counts distinct values under the string: 1 for a new a with 5, still 1 when A
  // repeats 5 with case ignored, 2 once 6 arrives.
  EXPECT_EQ(list.AddOrIncOne(u"a", 5), 1);
  EXPECT_EQ(list.AddOrIncOne(u"A", 5), 1);  // the list's search ignores case
  EXPECT_EQ(list.AddOrIncOne(u"a", 6), 2);
  // Still a single item, whose value list holds 5 then 6.
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetOne(0)->GetAValue(1), 6);
  // GetOne outside the list answers null.
  EXPECT_EQ(list.GetOne(1), nullptr);
  EXPECT_EQ(list.GetOne(-1), nullptr);
}

TEST(TStringListWithFreqPointers, TiesFollowTheListsComparison) {
  TStringListWithFreqPointers list;
  // Banana and apple share frequency 2, so their order comes from the list's string comparison;
  // cherry with 1 goes last.
  list.AddObject(u"Banana", 2);
  list.AddObject(u"cherry", 1);
  list.AddObject(u"apple", 2);
  list.SortOnFreq();
  // Case ignored: "apple" before "Banana" (unit order would put "Banana" first).
  EXPECT_EQ(StringsOf(list), (std::vector<u16string>{u"apple", u"Banana", u"cherry"}));
  // With case counted, Banana comes first, since B precedes a in unit order.
  list.SetCaseSensitive(true);
  list.SortOnFreq();
  EXPECT_EQ(list.Get(0), u"Banana");
}

TEST(TIndexCheckStringlist, ReverseTheSortLeavesTheListUnsorted) {
  // Sizes 0 to 5 cover the empty and one-item lists, where a reversed list is still in order and
  // Sorted stays true.
  for (int n = 0; n <= 5; ++n) {
    TIndexCheckStringlist<int32_t> list;
    for (int k = 0; k < n; ++k) list.Add(std::u16string(1, static_cast<char16_t>(u'a' + k)));
    list.SetSorted(true);
    list.ReverseTheSort();
    for (int k = 0; k < n; ++k) EXPECT_EQ(list.Get(k)[0], u'a' + (n - 1 - k)) << n;
    EXPECT_EQ(list.Sorted(), n < 2) << n;
    // Searching the reversed list still finds every string.
    for (int k = 0; k < n; ++k) EXPECT_EQ(list.IndexOf(list.Get(k)), k);
  }
  TIndexCheckStringlist<int32_t> list;
  list.Add(u"x");
  // IndexAssignedOK holds only for indexes inside the list: 0 here, not -1 or 1.
  EXPECT_TRUE(list.IndexAssignedOK(0));
  EXPECT_FALSE(list.IndexAssignedOK(-1));
  EXPECT_FALSE(list.IndexAssignedOK(1));
}

TEST(TFolderEfficientFileStringlist, StoresEachFolderOnce) {
  TFolderEfficientFileStringlist list;
  // AddOne and Add both return the new item's index.
  EXPECT_EQ(list.AddOne(u"/a/x.txt"), 0);
  EXPECT_EQ(list.Add(u"/b/x.txt"), 1);
  EXPECT_EQ(list.AddOne(u"/a/y.txt"), 2);
  EXPECT_EQ(list.AddOne(u"/A/x.txt"), 3);  // another folder: case counts
  // A name without a folder still gets its own folder entry, making four with /a, /b and /A.
  EXPECT_EQ(list.AddOne(u"plain.txt"), 4);
  EXPECT_EQ(list.folders.Count(), 4);
  EXPECT_EQ(list.GetFullFilename(1), u"/b/x.txt");
  EXPECT_EQ(list.GetFullFilename(3), u"/A/x.txt");
  EXPECT_EQ(list.GetFullFilename(4), u"plain.txt");
  // Indexes outside the list answer an empty name.
  EXPECT_EQ(list.GetFullFilename(5), u"");
  EXPECT_EQ(list.GetFullFilename(-1), u"");
  // The file of the folder asked for, not the first file of that name.
  EXPECT_EQ(list.IndexOfFullName(u"/b/x.txt"), 1);
  EXPECT_EQ(list.IndexOfFullName(u"/A/x.txt"), 3);
  EXPECT_EQ(list.IndexOfFullName(u"/c/x.txt"), -1);
  EXPECT_EQ(list.IndexOfFullName(u"/b/y.txt"), -1);
  // IndexOfShortName returns the first file with that short name and compares case exactly.
  EXPECT_EQ(list.IndexOfShortName(u"x.txt"), 0);
  EXPECT_EQ(list.IndexOfShortName(u"X.TXT"), -1);
  const TStringList<int32_t> names = list.GetAsStringlist();
  EXPECT_EQ(StringsOf(names), (std::vector<u16string>{u"/a/x.txt", u"/b/x.txt", u"/a/y.txt",
                                                      u"/A/x.txt", u"plain.txt"}));
}

TEST(TFolderEfficientFileStringlist, RecordsFoldersAndRenames) {
  TFolderEfficientFileStringlist list;
  TMySimpleSearchRec rec;
  rec.ShortName = u"f.txt";
  rec.Size = 12;
  rec.DateTime = 45000.5;
  rec.folder_number = 99;  // replaced by the folder's number
  // The folder /data and the short name f.txt join as /data/f.txt, while a folder ending in a
  // slash, such as /1/, joins without a second one.
  EXPECT_EQ(list.AddOne(std::u16string_view(u"/data"), rec), 0);
  EXPECT_EQ(list.GetFullFilename(0), u"/data/f.txt");
  EXPECT_EQ(list.GetASimpleSearchRec(0).folder_number, 0);
  // The file list stores the short name alone; past the end Strings answers empty.
  EXPECT_EQ(list.files.Strings(0), u"f.txt");
  EXPECT_EQ(list.files.Strings(1), u"");
  // A folder number that is not a folder here gives the name alone.
  EXPECT_EQ(list.GetFullFilename(list.AddOne(7, rec)), u"f.txt");

  // SetFullFilename moves the item to a new folder and name but keeps its size.
  list.SetFullFilename(0, u"/new/g.txt");
  EXPECT_EQ(list.GetFullFilename(0), u"/new/g.txt");
  EXPECT_EQ(list.IndexOfFullName(u"/new/g.txt"), 0);
  EXPECT_EQ(list.GetASimpleSearchRec(0).Size, 12);
  // Setting or deleting outside the list is ignored, so the count stays 2.
  list.SetFullFilename(9, u"/x/y");
  list.Delete(-1);
  list.Delete(9);
  EXPECT_EQ(list.Count(), 2);
  list.Delete(1);
  EXPECT_EQ(list.Count(), 1);
  // Reads of a record or folder number outside the list answer defaults.
  EXPECT_EQ(list.GetASimpleSearchRec(-3).ShortName, u"");
  EXPECT_EQ(list.files.GetAFolderNumber(-3), 0);
}

TEST(TFolderEfficientFileStringlist, DoASortTable) {
  struct Case {
    TMySimpleSearchRecSort how1, how2;
    bool ascending;
    std::vector<u16string> order;
  };
  // (name, folder, size, date): b /1 10 3; a /2 10 1; c /1 5 2; a /1 5 4
  const Case cases[] = {
      {ss_size, ss_shortname, true, {u"/1/a", u"/1/c", u"/2/a", u"/1/b"}},
      {ss_size, ss_shortname, false, {u"/1/b", u"/2/a", u"/1/c", u"/1/a"}},
      {ss_date, ss_none, true, {u"/2/a", u"/1/c", u"/1/b", u"/1/a"}},
      {ss_shortname, ss_folder, true, {u"/1/a", u"/2/a", u"/1/b", u"/1/c"}},
      {ss_folder, ss_date, true, {u"/1/c", u"/1/b", u"/1/a", u"/2/a"}},
      {ss_date, ss_date, false, {u"/1/a", u"/1/b", u"/1/c", u"/2/a"}},
      {ss_none, ss_size, true, {u"/1/b", u"/2/a", u"/1/c", u"/1/a"}},
  };
  // For example size then short name ascending: the size-5 pair /1/a, /1/c comes before the
  // size-10 pair /2/a, /1/b, each pair ordered by name.
  for (const Case &c : cases) {
    TFolderEfficientFileStringlist list;
    const struct {
      const char16_t *folder, *name;
      int32_t size;
      double date;
    } files[] = {
        {u"/1/", u"b", 10, 3}, {u"/2/", u"a", 10, 1}, {u"/1/", u"c", 5, 2}, {u"/1/", u"a", 5, 4}};
    for (const auto &f : files) {
      TMySimpleSearchRec rec;
      rec.ShortName = f.name;
      rec.Size = f.size;
      rec.DateTime = f.date;
      list.AddOne(std::u16string_view(f.folder), rec);
    }
    // DoASort records the two keys it used in sort_1 and sort_2.
    list.DoASort(c.how1, c.how2, c.ascending);
    EXPECT_EQ(StringsOf(list.GetAsStringlist()), c.order) << c.how1 << c.how2 << c.ascending;
    EXPECT_EQ(list.sort_1, c.how1);
    EXPECT_EQ(list.sort_2, c.how2);
  }
}

}  // namespace
