// The list splitters, the user-defined sort order, number lists of lines, tab-line sorts,
// file-name lines, the counting list and the list utilities.
#include "runtime1/strings/string_list_utilities.h"

#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <string>
#include <vector>

#include "platform/integer_text.h"
#include "test_support.h"

namespace {

// Copies the lines in index order, so a whole list can be checked with one EXPECT_EQ.
std::vector<std::u16string> StringsOf(const TStringList<> &list) {
  std::vector<std::u16string> out;
  for (int32_t k = 0; k < list.Count(); ++k) out.push_back(list.Get(k));
  return out;
}

// Collects the integer kept with each line through Objects, in index order.
std::vector<int32_t> ValuesOf(const TStringList<> &list) {
  std::vector<int32_t> out;
  for (int32_t k = 0; k < list.Count(); ++k) out.push_back(list.Objects(k));
  return out;
}

// Gives the lines the values 1, 2, 3 and so on in the order given, so tests can see values travel
// with their lines; ListOf({"b","a"}) gives "b" the value 1 and "a" the value 2, so after the
// custom sort into "a","b" the values read {2, 1}.
TStringList<> ListOf(std::initializer_list<std::u16string> lines) {
  TStringList<> list;
  int32_t value = 1;
  for (const std::u16string &line : lines) list.AddObject(line, value++);
  return list;
}

using Lines = std::vector<std::u16string>;

TEST(Splitters, CommaSeparatedAndSeparatorLists) {
  struct Case {
    std::u16string text;
    Lines pieces;
  } cases[] = {
      {u"a, b,c", {u"a", u"b", u"c"}}, {u"a,", {u"a"}},
      {u"ch, c", {u"ch", u" c"}},      {u",x", {u"", u"x"}},
      {u"a,,b", {u"a", u"", u"b"}},    {u"", {}},
  };
  for (const Case &c : cases) EXPECT_EQ(StringsOf(*CommaSeparatedStrings(c.text)), c.pieces);
  // Unlike CommaSeparatedStrings, a trailing separator here yields a final empty piece, and the
  // line break after a comma does not reach the pieces.
  EXPECT_EQ(StringsOf(*StringListFromString(u',', u"a,\nb,")), (Lines{u"a", u"b", u""}));
  // Splitting on '\r' leaves no '\n' at the start of "b", so a CRLF line end gives clean pieces.
  EXPECT_EQ(StringsOf(*StringListFromString(u'\r', u"a\r\nb")), (Lines{u"a", u"b"}));
}

TEST(Splitters, QuotedFields) {
  struct Case {
    std::u16string text;
    int32_t result;
    Lines items;
  } cases[] = {
      {u"a,b", 2, {u"a", u"b"}}, {u"\"a", -1, {u"a"}}, {u"\"x,y\",z", 2, {u"x,y", u"z"}},
      {u"a,", 2, {u"a", u""}},   {u"", 0, {}},
  };
  for (const Case &c : cases) {
    // Each case starts from a list already holding "old"; no expected items include it, so the
    // call replaces the list's contents. An unclosed quote returns -1 yet still adds the field
    // read so far.
    TStringList<> list = ListOf({u"old"});
    EXPECT_EQ(StringToStringList(u',', c.text, list), c.result);
    EXPECT_EQ(StringsOf(list), c.items);
  }
  const TStringList<> rows = ListOf({u"a;b", u"", u"c"});
  // Three rows with an empty one in the middle give only two lists, so an empty row makes no list.
  const TArrayOfStringLists lists = ArrayOfStringlists(rows, u';');
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(StringsOf(lists[0]), (Lines{u"a", u"b"}));
}

TEST(Splitters, RangesOfBooleans) {
  struct Case {
    std::u16string text;
    bool zero_based;
    std::vector<bool> flags;
  } cases[] = {
      {u"2,4-5", false, {false, true, false, true, true, false}},
      {u"-2", false, {true, true, false, false, false, false}},
      {u"0,9", true, {true, false, false, false, false, true}},
      {u"5-3,x", false, {false, false, false, false, false, false}},
  };
  for (const Case &c : cases) {
    // Every flag starts true, and each expected row has false where no range names it, so the call
    // clears the flags before setting any. "-2" covers from the first flag up to 2, 9 lies past
    // the six flags and is ignored, and a reversed range or a non-number sets nothing.
    std::vector<bool> flags(6, true);
    ConvertStringToRangeOfBoolean(c.text, c.zero_based, flags);
    EXPECT_EQ(flags, c.flags) << testing::PrintToString(c.text);
  }
}

TEST(CustomOrder, PreparedLongestFirstAndTrimmed) {
  const auto prepared = CustomSortPreparedStringlist(u"ch,c");
  EXPECT_EQ(StringsOf(*prepared), (Lines{u"ch", u"c"}));
  EXPECT_EQ(ValuesOf(*prepared), (std::vector<int32_t>{0, 1}));
  // Blanks around pieces are trimmed, a blank piece is dropped, and the two-letter "ch" comes
  // before the one-letter pieces.
  EXPECT_EQ(StringsOf(*CustomSortPreparedStringlist(u"c, ch, ,b")), (Lines{u"ch", u"b", u"c"}));
  EXPECT_EQ(StringsOf(*CustomSortPreparedStringlist(u"ch, c")), (Lines{u"ch", u"c"}));
}

TEST(CustomOrder, NormalisingNeverBreaksALongerPiece) {
  const auto prepared = CustomSortPreparedStringlist(u"ch,c");
  struct Case {
    std::u16string line, normalised;
  } cases[] = {{u"chc", u"@@A"}, {u"cch", u"A@@"}, {u"xcx", u"xAx"}, {u"", u""}};
  for (const Case &c : cases)
    EXPECT_EQ(NormalisedLineForCustomSort(c.line, *prepared), c.normalised);
}

TEST(CustomOrder, SortsByTheUsersAlphabetStably) {
  const Lines sorted =
      LinesSortedByCustomOrder(Lines{u"dado", u"chico", u"cosa", u"barco", u"cosa"}, u"a,b,c,ch,d");
  // With "ch" a letter of its own after "c", "cosa" sorts before "chico"; the two equal "cosa"
  // lines stay together.
  EXPECT_EQ(sorted, (Lines{u"barco", u"cosa", u"cosa", u"chico", u"dado"}));
  const TStringList<> lines = ListOf({u"b", u"a"});
  const auto custom = CustomLinesSorted(lines, *CustomSortPreparedStringlist(u"a,b"));
  EXPECT_EQ(ValuesOf(*custom), (std::vector<int32_t>{2, 1}));  // values travel with lines
}

TEST(NumberListsOfLines, SkipUnreadableLinesAndForceItems) {
  // The run 1,2,3 collapses to "1-3" and the lone 5 stays as it is.
  EXPECT_EQ(HumanAbbreviatedNumberListString(ListOf({u"1", u"2", u"3", u"5"})), u"1-3,5");
  struct Case {
    std::initializer_list<std::u16string> lines;
    int32_t n;
    Lines expected;
  } cases[] = {
      {{u"1", u"3"}, 2, {u"1", u"2", u"3"}},
      {{u"5", u"6"}, 1, {u"1", u"5", u"6"}},
      {{u"1", u"2"}, 9, {u"1", u"2", u"9"}},
      {{u"1", u"2"}, 2, {u"1", u"2"}},
  };
  for (const Case &c : cases) {
    TStringList<> list = ListOf(c.lines);
    ForceItemsToInclude(list, c.n);
    EXPECT_EQ(StringsOf(list), c.expected);
  }
  TStringList<> bad = ListOf({u"x"});
  // A line that does not read as a number makes ForceItemsToInclude throw rather than skip it.
  EXPECT_THROW(ForceItemsToInclude(bad, 1), platform::ConvertError);
  const int32_t values[] = {1, 2};
  // The second argument is added to each value, so {1, 2} with 10 become "11" and "12".
  EXPECT_EQ(StringsOf(*TArrayOfIntegersToStringlist(values, 10)), (Lines{u"11", u"12"}));
}

TEST(ListUtilities, ReverseKeepsEachLinesValue) {
  TStringList<> list = ListOf({u"a", u"b", u"c"});
  int32_t changes = 0;
  list.OnChange = [&] { ++changes; };
  ReverseAStringList(list);
  // OnChange fires once for the whole reversal, not once per line moved.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(StringsOf(list), (Lines{u"c", u"b", u"a"}));
  EXPECT_EQ(ValuesOf(list), (std::vector<int32_t>{3, 2, 1}));
}

TEST(ListUtilities, JoiningAndFormatting) {
  const TStringList<> list = ListOf({u"a", u"", u"b", u"c"});
  EXPECT_EQ(StringListToString(u',', list), u"a,b,c");
  // Counting from index 0, the first three lines, the empty one included, give "a,b", and " etc."
  // marks that more lines follow.
  EXPECT_EQ(StringListToString(u',', list, 0, 3), u"a,b etc.");
  // Starting at index 2 (the line "b") joins the rest.
  EXPECT_EQ(StringListToString(u',', list, 2), u"b,c");
  EXPECT_EQ(StringListAsStringWithPointersFormattedAs(ListOf({u"a", u"b"}), u"(%d)"), u"a(1)b(2)");
  TStringList<> singles;
  // The value holds the bit pattern of the float 2.0, which the formatter reads back as a float
  // and writes as "2" after the separator.
  singles.AddObject(u"x", std::bit_cast<int32_t>(2.0f));
  FormatStringListWithPOintersAsSingles(singles, u"=");
  EXPECT_EQ(singles.Get(0), u"x=2");
  // Level 1 takes the last folder of each path with either kind of slash; "e" has no folder and
  // adds nothing, and the names are joined with '+'.
  EXPECT_EQ(FolderNamesAsText(ListOf({u"/a/b/", u"c\\d", u"e"}), 1), u"b+d");
  // Lines split at CRLF, and each column separator becomes a vertical tab.
  EXPECT_EQ(StringsOf(*FromColumnedWidestringListToVerticalTabbed(u"a|b\r\nc", u'|')),
            (Lines{u"a\vb", u"c"}));
}

TEST(ListUtilities, RemovingReducingTrimming) {
  TStringList<> list = ListOf({u"keep", u"drop", u"keep2"});
  StringListRemoveLinesMeetingCondition(&list, [](std::u16string_view s) { return s == u"drop"; });
  EXPECT_EQ(StringsOf(list), (Lines{u"keep", u"keep2"}));
  // A null list is accepted and nothing happens.
  StringListRemoveLinesMeetingCondition(nullptr, [](std::u16string_view) { return true; });
  const auto converted =
      StringListRemovingAnyLines(ListOf({u"a", u"b", u"c"}), [](std::u16string_view s) {
        // chuck drops the line, convert_it puts converted in its place, and a line with neither
        // flag is kept as it was.
        TConvertedStringAnd2BooleansRec verdict;
        verdict.chuck = s == u"b";
        verdict.convert_it = s == u"c";
        verdict.converted = u"C";
        return verdict;
      });
  EXPECT_EQ(StringsOf(*converted), (Lines{u"a", u"C"}));
  TStringList<> many = ListOf({u"1", u"2", u"3", u"4", u"5"});
  // The call returns the new count, keeps the survivors in their old order and each with its
  // value, so a line's value still equals its number.
  EXPECT_EQ(RandomReduceStringlist(many, 2), 2);
  EXPECT_LT(many.Get(0), many.Get(1));                          // the old order is kept
  EXPECT_EQ(many.Objects(0), platform::StrToInt(many.Get(0)));  // with each line's value
  // A negative target returns 0.
  EXPECT_EQ(RandomReduceStringlist(many, -1), 0);

  bool running = false;
  std::vector<int32_t> told;
  TStringList<> lines = ListOf({u"  a ", u"", u" ", u"b", u""});
  TrimAStringlist(
      lines, [&](int32_t p) { told.push_back(p); }, running);
  EXPECT_TRUE(running);
  EXPECT_EQ(StringsOf(lines), (Lines{u"a ", u"b", u""}));
  EXPECT_FALSE(told.empty());
  TStringList<> blanks = ListOf({u"a", u"", u"", u"b", u"x"});
  // With true, a run of empty lines shrinks to one instead of vanishing.
  TrimAStringlist(blanks, true, {}, running);
  EXPECT_EQ(StringsOf(blanks), (Lines{u"a", u"", u"b", u"x"}));
}

TEST(ListUtilities, HexColourWords) {
  struct Case {
    std::u16string text;
    Lines lines;
    std::vector<int32_t> values;
  } cases[] = {
      {u"plain <#FF0000>red rest", {u"plain ", u"red ", u"rest"}, {0, 0xFF0000, 0}},
      {u"a <#FF b", {u"a <#FF b"}, {0}},  // an unclosed mark ends the scan
      {u"x <#1A>word", {u"x ", u"word"}, {0, 0}},
      {u"<#zz>w ", {u"w "}, {0}},
  };
  for (const Case &c : cases) {
    const auto list = StringlistFromStringWithHexColourWords(c.text);
    EXPECT_EQ(StringsOf(*list), c.lines);
    EXPECT_EQ(ValuesOf(*list), c.values);
  }
}

TEST(Counting, TellsEveryFullByteAndTheEnd) {
  std::vector<int32_t> told;
  TNotifyStringlist list([&](int32_t n) { told.push_back(n); });
  std::u16string text;
  // 600 lines of "l\r\n" make the count cross 255 and 511 once each before the end.
  for (int k = 0; k < 600; ++k) text += u"l\r\n";
  list.SetTextStr(text);
  EXPECT_EQ(list.Count(), 600);
  // The event is told once after each 256 lines, counting from 0, and once at the end with the
  // full count.
  EXPECT_EQ(told, (std::vector<int32_t>{255, 511, 600}));
  TNotifyStringlist silent;
  silent.SetTextStr(text);  // no event: nothing called
  EXPECT_EQ(silent.Count(), 600);
}

TEST(Searching, PositionsOfAWord) {
  TMySearchFlags both;
  both.Include(myLeftBounded);
  both.Include(myRightBounded);
  // Bounded on both sides, only whole words match, so "cats" is skipped; positions count from 1,
  // giving 1 and 10.
  const auto found = PositionsWordFoundIn(u"cat", u"cat cats cat", both);
  ASSERT_EQ(found->Count(), 2);
  EXPECT_EQ(found->GetAValue(0), 1);
  EXPECT_EQ(found->GetAValue(1), 10);
  // Unbounded matches overlap: "aa" is found in "aaa" at 1 and at 2, while an empty word is found
  // nowhere.
  EXPECT_EQ(PositionsWordFoundIn(u"aa", u"aaa", TMySearchFlags())->Count(), 2);
  EXPECT_EQ(PositionsWordFoundIn(u"", u"aaa", TMySearchFlags())->Count(), 0);
}

TEST(TabLines, SortDirectionPerCall) {
  TStringList<> list = ListOf({u"b\t2", u"A\t10", u"c\t1"});
  SetSortDescendingAndSort(false, list, StringListCompareStringsIntegerAfterTab);
  // The integers after the tab sort by value, 1, 2, 10, not as text.
  EXPECT_EQ(StringsOf(list), (Lines{u"c\t1", u"b\t2", u"A\t10"}));
  SetSortDescendingAndSort(true, list, StringListCompareStringsIntegerAfterTab);
  EXPECT_EQ(StringsOf(list), (Lines{u"A\t10", u"b\t2", u"c\t1"}));
  SetSortDescendingAndSort(false, list, StringListCompareStringsFilenamePreTab);
  EXPECT_EQ(StringsOf(list), (Lines{u"A\t10", u"b\t2", u"c\t1"}));
  EXPECT_EQ(IndexOfPreTabFnameOnly(list, u"b"), 1);
  // The lookup compares the part before the tab with case kept, so "B" does not find "b".
  EXPECT_EQ(IndexOfPreTabFnameOnly(list, u"B"), -1);
}

TEST(Files, FilenameLinesAndAppends) {
  test_support::TempDir dir;
  const std::string file = dir / "f.txt";
  std::ofstream(file) << "x\r\n";
  const std::u16string name(file.begin(), file.end());
  TFilenamesStringlist list;
  // The file name is the second tab-separated field of a line.
  list.Add(u"x\t" + name + u"\t3");
  list.Add(u"none\tnothing");
  EXPECT_EQ(list.FilenameInLine(list.Get(0)), name);
  // Lines whose file does not exist are dropped, and each line kept is cut down to its file name.
  list.ReduceToExistingFilenames();
  EXPECT_EQ(StringsOf(list), (Lines{name}));

  EXPECT_TRUE(AnsiAppendToTextFile(name, ListOf({u"caf\u00E9", u"b"})));
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // The text is appended, é is written as the single byte 0xE9, and each line ends with CRLF.
  EXPECT_EQ(bytes, "x\r\ncaf\xE9\r\nb\r\n");
  const std::string missing = dir / "missing.txt";
  // Appending to a file that does not exist returns false.
  EXPECT_FALSE(AnsiAppendToTextFile(std::u16string(missing.begin(), missing.end()), list));
  EXPECT_EQ(GetTextFromFile(name), u"x\r\ncaf\u00E9\r\nb\r\n");
  // A missing file reads as empty text.
  EXPECT_EQ(GetTextFromFile(std::u16string(missing.begin(), missing.end())), u"");
}

}  // namespace
