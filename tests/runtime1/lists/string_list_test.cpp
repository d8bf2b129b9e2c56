/*
 * Exercises the generic string list: sorted insertion in collation order with case ignored,
 * duplicate policies, linear search in unsorted lists, sorting checked against collation keys,
 * custom sorts over attached values, release of owned values, refusals on sorted lists, index
 * checks, splitting and joining text by line breaks, name=value access, change notification, and
 * loading and saving files. A small helper copies a list's strings into a vector so that whole
 * orders can be compared in one expectation. Each test builds its own list, and the file test
 * writes into its own temporary folder.
 */
#include "runtime1/lists/string_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/utf16_text.h"
#include "test_support.h"

namespace {

using test_support::ReadAll;
using test_support::TempDir;
using test_support::WriteAll;

// Reads through Count and Get by index, so the vector shows the list's current order after any
// sort, insert or load.
std::vector<std::u16string> StringsOf(const TStringList<> &list) {
  std::vector<std::u16string> strings;
  for (int32_t k = 0; k < list.Count(); ++k) strings.push_back(list.Get(k));
  return strings;
}

TEST(StringList, SortedListInsertsInCollationOrderIgnoringCase) {
  TStringList<> list;
  // Turning sorting on before any Add makes each Add insert at its search position instead of
  // appending.
  list.SetSorted(true);
  for (const char16_t *word : {u"pear", u"Apple", u"\u00e9clair", u"banana", u"apple"})
    list.Add(word);
  // Accents count at the second level, case does not: "Apple" and "apple" are equal and the
  // second lands before the first equal one.
  EXPECT_EQ(StringsOf(list),
            (std::vector<std::u16string>{u"apple", u"Apple", u"banana", u"\u00e9clair", u"pear"}));
  // Find reports through at either the index of a match or the insertion point when there is none;
  // starting at -1 means a value left unset cannot pass the check.
  int32_t at = -1;
  // APPLE matches with case ignored, and the first of the two equal entries is reported, at 0.
  EXPECT_TRUE(list.Find(u"APPLE", at));
  EXPECT_EQ(at, 0);
  EXPECT_FALSE(list.Find(u"cherry", at));
  EXPECT_EQ(at, 3);                        // where it would be inserted: after banana
  EXPECT_EQ(list.IndexOf(u"ECLAIR"), -1);  // the accent still counts
  // Uppercase E-acute matches the stored lowercase one, because only case is ignored, not the
  // accent.
  EXPECT_EQ(list.IndexOf(u"\u00c9CLAIR"), 3);
}

TEST(StringList, DuplicatesOfASortedList) {
  // One row per duplicate policy: the index the second Add should return, the count afterwards,
  // and whether that Add throws instead.
  struct Case {
    TDuplicates duplicates;
    int32_t second_index;
    int32_t count;
    bool raises;
  };
  // Accept inserts WORD before word at 0 and gives two items; Ignore returns the existing index 0
  // and keeps one; Error throws and keeps one.
  for (const Case &c :
       {Case{TDuplicates::dupAccept, 0, 2, false}, Case{TDuplicates::dupIgnore, 0, 1, false},
        Case{TDuplicates::dupError, -1, 1, true}}) {
    TStringList<> list;
    list.SetSorted(true);
    list.SetDuplicates(c.duplicates);
    list.Add(u"word");
    if (c.raises) {
      EXPECT_THROW(list.Add(u"WORD"), StringListError);
    } else {
      EXPECT_EQ(list.Add(u"WORD"), c.second_index);
    }
    EXPECT_EQ(list.Count(), c.count);
  }
}

TEST(StringList, UnsortedListSearchesThroughAndAnswersCountWhenAbsent) {
  TStringList<> list;
  for (const char16_t *word : {u"zeta", u"Alpha", u"alpha"}) list.Add(word);
  int32_t at = -1;
  // The scan runs from the start in insertion order, so ALPHA matches Alpha at 1 before alpha at
  // 2.
  EXPECT_TRUE(list.Find(u"ALPHA", at));
  EXPECT_EQ(at, 1);
  // When nothing matches in an unsorted list, at is set to Count, here 3, the position an append
  // would take.
  EXPECT_FALSE(list.Find(u"beta", at));
  EXPECT_EQ(at, 3);
  // With case sensitivity on, only the exact lowercase entry at 2 matches.
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf(u"alpha"), 2);
  EXPECT_EQ(list.IndexOf(u"ALPHA"), -1);
}

TEST(StringList, SortMatchesTheCollationKeysOnRandomWords) {
  // A fixed seed gives the same 2000 words on each run, so an index printed by a failing assert
  // can be reproduced.
  std::mt19937 random(7);
  // Mixing cases, an accented pair and a hyphen makes ties under case folding and accent ordering
  // frequent.
  const std::u16string letters = u"aAbBe\u00e9\u00c9zZ-";
  TStringList<> list;
  for (int k = 0; k < 2000; ++k) {
    std::u16string word;
    // Each word has 1 to 5 units: random() % 5 yields 0 to 4, plus 1.
    for (int n = 1 + static_cast<int>(random() % 5); n > 0; --n)
      word += letters[random() % letters.size()];
    list.Add(word);
  }
  // Switching sorting on after the adds sorts the existing items in place.
  list.SetSorted(true);
  for (int32_t k = 1; k < list.Count(); ++k) {
    // Adjacent items must never decrease by CollationKey, so the sorted order agrees with the
    // keys.
    ASSERT_LE(string_list_detail::CollationKey(list.Get(k - 1)),
              string_list_detail::CollationKey(list.Get(k)))
        << k;
  }
  // Every 97th item is looked up; IndexOf must land on the first of its equal run: the found item
  // compares equal and the one before it, if any, compares less.
  for (int32_t k = 0; k < list.Count(); k += 97) {
    const int32_t found = list.IndexOf(list.Get(k));
    ASSERT_GE(found, 0);
    EXPECT_EQ(list.CompareStrings(list.Get(found), list.Get(k)), 0);
    EXPECT_TRUE(found == 0 || list.CompareStrings(list.Get(found - 1), list.Get(k)) < 0);
  }
}

// A custom sort compares through the list itself, as frequency sorts do; it must order by the
// attached values and leave strings and values together.
TEST(StringList, CustomSortByAttachedValuesKeepsPairsTogether) {
  // Five hundred items over frequencies 0 to 39 must repeat some frequency, so the tie-break on
  // strings is exercised.
  std::mt19937 random(11);
  TStringList<int32_t> list;
  std::vector<std::pair<int32_t, std::u16string>> expected;
  for (int k = 0; k < 500; ++k) {
    const int32_t freq = static_cast<int32_t>(random() % 40);
    // Names w0 to w499 are distinct, so the expected order is total and can be compared item by
    // item.
    const std::u16string word = platform::Utf8ToUtf16("w" + std::to_string(k));
    list.AddObject(word, freq);
    expected.emplace_back(freq, word);
  }
  // Sorted is turned on first so the test can show that CustomSort turns it off.
  list.SetSorted(true);
  // A negative result puts i first: higher values come first, and equal values fall back to the
  // list's own comparison of the two strings.
  list.CustomSort([](const TStringList<int32_t> &l, int32_t i, int32_t j) {
    if (l.Objects(i) != l.Objects(j)) return l.Objects(i) > l.Objects(j) ? -1 : 1;
    return l.CompareAt(i, j);
  });
  // A custom order is not the list's search order, so the sorted flag is expected to be off.
  EXPECT_FALSE(list.Sorted());
  // The expected order repeats the rule with std::sort: value descending, then collation key
  // ascending.
  std::sort(expected.begin(), expected.end(), [](const auto &a, const auto &b) {
    if (a.first != b.first) return a.first > b.first;
    return string_list_detail::CollationKey(a.second) < string_list_detail::CollationKey(b.second);
  });
  for (int32_t k = 0; k < list.Count(); ++k) {
    ASSERT_EQ(list.Objects(k), expected[static_cast<size_t>(k)].first) << k;
    ASSERT_EQ(list.Get(k), expected[static_cast<size_t>(k)].second) << k;
  }
}

TEST(StringList, OwnedValuesAreReleasedWithTheirItems) {
  auto counter = std::make_shared<int>(0);
  TStringList<std::shared_ptr<int>> list;
  list.AddObject(u"a", counter);
  list.AddObject(u"b", counter);
  // Three owners: the local pointer plus one for each of the two items.
  EXPECT_EQ(counter.use_count(), 3);
  // Deleting an item releases its value at once, dropping the count to 2.
  list.Delete(0);
  EXPECT_EQ(counter.use_count(), 2);
  // Clear releases the remaining value, leaving only the local owner.
  list.Clear();
  EXPECT_EQ(counter.use_count(), 1);
}

TEST(StringList, OperationsThatWouldBreakTheOrderAreRefusedOnASortedList) {
  TStringList<> list;
  list.Add(u"b");
  list.Add(u"a");
  // SetSorted reorders b, a into a, b before the refusals are tried.
  list.SetSorted(true);
  // Insert at a position, Put over an item and Move could each break the order, so each throws and
  // the list stays as it was.
  EXPECT_THROW(list.Insert(0, u"c"), StringListError);
  EXPECT_THROW(list.Put(0, u"z"), StringListError);
  EXPECT_THROW(list.Move(0, 1), StringListError);
  EXPECT_EQ(StringsOf(list), (std::vector<std::u16string>{u"a", u"b"}));
}

TEST(StringList, IndexesOutsideTheListRaise) {
  TStringList<> list;
  list.Add(u"only");
  // Both neighbours of the single valid index 0 and the int32_t extremes must all throw.
  for (int32_t bad : {-1, 1, INT32_MIN, INT32_MAX}) {
    EXPECT_THROW(list.Get(bad), ListIndexError) << bad;
    EXPECT_THROW(list.Objects(bad), ListIndexError) << bad;
    EXPECT_THROW(list.Delete(bad), ListIndexError) << bad;
    EXPECT_THROW(list.Exchange(0, bad), ListIndexError) << bad;
  }
  // Insert accepts Count as a position, which appends, but nothing beyond it.
  EXPECT_THROW(list.Insert(2, u"x"), ListIndexError);
  list.Insert(1, u"end");
  EXPECT_EQ(list.Get(1), u"end");
}

TEST(StringList, TextIsCutAtItsLineBreak) {
  struct Case {
    std::u16string line_break;
    std::u16string text;
    std::vector<std::u16string> lines;
  };
  // With CRLF as the break, a lone LF or a lone CR also splits; a trailing break adds no empty
  // last line and empty text gives no lines; with a custom break only that break splits and CR LF
  // stay inside a line.
  const std::vector<Case> cases = {
      {u"\r\n", u"a\r\nb\nc\rd", {u"a", u"b", u"c", u"d"}},
      {u"\r\n", u"a\r\n\r\nb\r\n", {u"a", u"", u"b"}},
      {u"\r\n", u"", {}},
      {u"|", u"a|b\r\nc|", {u"a", u"b\r\nc"}},
  };
  for (const Case &c : cases) {
    TStringList<> list;
    list.LineBreak = c.line_break;
    list.SetTextStr(c.text);
    EXPECT_EQ(StringsOf(list), c.lines);
  }
  // Text puts the default break after every line, the last included: x and y give x CRLF y CRLF.
  TStringList<> list;
  list.SetTextStr(u"x\ny");
  EXPECT_EQ(list.Text(), u"x\r\ny\r\n");
}

TEST(StringList, NamesAndValues) {
  TStringList<> list;
  // Names takes the part before the first =, empty when there is none; Values finds the name with
  // case ignored and returns everything after the first =, so 10=ten keeps its second =.
  list.SetTextStr(u"Colour=red\nplain\nSIZE=10=ten");
  EXPECT_EQ(list.Names(0), u"Colour");
  EXPECT_EQ(list.Names(1), u"");
  EXPECT_EQ(list.Values(u"size"), u"10=ten");
  EXPECT_EQ(list.Values(u"plain"), u"");
  EXPECT_EQ(list.IndexOfName(u"colour"), 0);
}

TEST(StringList, ChangesAreAnnouncedOnceForAnUpdate) {
  // Each Add announces once, SetTextStr announces once for all its lines, and an update bracket
  // with nothing inside announces nothing.
  TStringList<> list;
  int changes = 0;
  list.OnChange = [&] { ++changes; };
  list.Add(u"a");
  EXPECT_EQ(changes, 1);
  list.SetTextStr(u"x\ny\nz");
  EXPECT_EQ(changes, 2);
  list.BeginUpdate();
  list.EndUpdate();
  EXPECT_EQ(changes, 2);
}

TEST(StringList, LoadsFilesInEveryEncodingAndSavesUtf16) {
  TempDir dir;
  // Each file's raw bytes are paired with the lines expected after loading; the third has no
  // signature and is read as UTF-8.
  const std::vector<std::pair<std::vector<uint8_t>, std::vector<std::u16string>>> files = {
      {{0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xA9, '\n', 'b'}, {u"a\u00e9", u"b"}},
      {{0xFE, 0xFF, 0, 'x', 0, '\r', 0, '\n', 0x20, 0xAC}, {u"x", u"\u20ac"}},
      {{'c', 0xC3, 0xA9, '\r', '\n'}, {u"c\u00e9"}},  // valid UTF-8 without a signature
  };
  for (const auto &[bytes, lines] : files) {
    WriteAll(dir / "in.txt", bytes);
    TStringList<> list;
    list.LoadFromFile(platform::Utf8ToUtf16(dir / "in.txt"));
    EXPECT_EQ(StringsOf(list), lines);
  }
  TStringList<> list;
  list.Add(u"kept");
  // A missing file throws, and the list keeps its one item, so a failed load leaves the old
  // contents.
  EXPECT_THROW(list.LoadFromFile(platform::Utf8ToUtf16(dir / "missing.txt")),
               platform::FileOpenError);
  EXPECT_EQ(list.Count(), 1);
  // Saving writes UTF-16 whatever was loaded, with the default break after the last line.
  ASSERT_TRUE(list.SaveToFile(platform::Utf8ToUtf16(dir / "out.txt")));
  EXPECT_EQ(ReadAll(dir / "out.txt"),
            (std::vector<uint8_t>{0xFF, 0xFE, 'k', 0, 'e', 0, 'p', 0, 't', 0, '\r', 0, '\n', 0}));
}

}  // namespace
