// The marks of typed search words, key=value helpers, lists that check their indices and the
// simple search-word list read from a word file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/code_pages.h"
#include "platform/utf16_text.h"
#include "runtime1/lists/Useful_Classes.h"
#include "test_support.h"

namespace {

using std::u16string;
using test_support::TempDir;
using test_support::WriteAll;

// Converts to UTF-8 only to make failure messages readable.
std::string Show(std::u16string_view text) {
  return platform::Utf16ToUtf8(text);
}

// Each mark is taken off once: "~~a" keeps one tilde, and "==Walk==*" loses only its trailing
// asterisk, with the equals signs staying as text. "===" is too short to be wrapped, so it is kept
// whole.
TEST(FlagsFromSW, StripsOnlyTheMarksItReads) {
  struct Case {
    u16string typed, rest;
    uint8_t flags;
  };
  const Case cases[] = {
      {u"walk", u"walk", 0x30},  {u"*walk*", u"walk", 0x00}, {u"==Walk==", u"Walk", 0x34},
      {u"~walk", u"walk", 0x38}, {u"~walk*", u"walk", 0x18}, {u"*==x==", u"==x==", 0x20},
      {u"===", u"===", 0x30},    {u"**", u"", 0x00},         {u"", u"", 0x30},
      {u"~~a", u"~a", 0x38},     {u"====", u"", 0x34},       {u"==Walk==*", u"==Walk==", 0x10},
  };
  for (const Case &c : cases) {
    u16string text = c.typed;
    EXPECT_EQ(FlagsFromSW(text).AsByte(), c.flags) << Show(c.typed);
    EXPECT_EQ(text, c.rest) << Show(c.typed);
  }
}

// Writing the flags back must reproduce each typed form exactly.
TEST(SWStringPlusFlags, GivesBackEveryFormTheMarksCanExpress) {
  // Each typed form read by FlagsFromSW and written back comes out as typed, the mark of a
  // word to avoid included.
  for (const u16string typed :
       {u"walk", u"*walk*", u"walk*", u"*walk", u"==Walk==", u"~walk", u"~walk*", u"~~a"}) {
    u16string rest = typed;
    const TMySearchFlags flags = FlagsFromSW(rest);
    EXPECT_EQ(SWStringPlusFlags(rest, flags), typed) << Show(typed);
  }
  // Flag sets that no typed form gives: "==" wraps the asterisks, and the avoid mark is
  // left out where it could not be read back.
  struct Case {
    uint8_t flags;
    u16string typed;
  };
  // Example: 0x04 gives "==*w*==", with the equals marks outside the asterisks.
  const Case cases[] = {
      {0x04, u"==*w*=="}, {0x3C, u"==w=="}, {0x28, u"*w"}, {0x08, u"*w*"}, {0x00, u"*w*"}};
  for (const Case &c : cases) {
    EXPECT_EQ(SWStringPlusFlags(u"w", TMySearchFlags(c.flags)), c.typed) << int(c.flags);
  }
}

// Key and value are trimmed of spaces and tabs, and "$" marks hex ("$1F" = 31). A value that is
// not a whole number, such as "x" or "1=2", gives 0. "==w===2" splits at its first character, so
// its key is empty.
TEST(KeyPlusValue, SplitsAtTheFirstEqualsSign) {
  struct Case {
    u16string line, key;
    int32_t value;
  };
  const Case cases[] = {{u" a = 5 ", u"a", 5}, {u"run=3", u"run", 3}, {u"run", u"", 0},
                        {u"a=x", u"a", 0},     {u"==w===2", u"", 0},  {u"k=$1F", u"k", 31},
                        {u"k=-7", u"k", -7},   {u"=9", u"", 9},       {u"k=", u"k", 0},
                        {u"k=1=2", u"k", 0},   {u"k\t=\t4", u"k", 4}};
  for (const Case &c : cases) {
    EXPECT_EQ(KeyOfKeyPlusValue(c.line), c.key) << Show(c.line);
    EXPECT_EQ(ValueOfKeyPlusValue(c.line), c.value) << Show(c.line);
  }
}

// Items are owned through unique_ptr; Move keeps the same object, as checked by `twelve`.
TEST(TIndexCheckList, ChecksEveryIndex) {
  TIndexCheckList<std::unique_ptr<int>> list;
  for (int v : {10, 11, 12, 13}) list.Add(std::make_unique<int>(v));
  const int *twelve = list.At(2).get();
  list.Move(2, 0);
  list.Move(1, 3);  // 12 10 11 13 -> 12 11 13 10
  // Out-of-range Move and Delete calls change nothing: the list ends as 12 11 13 10 with 4 items.
  list.Move(-1, 0);
  list.Move(0, 4);
  list.Delete(4);
  list.Delete(-1);
  std::vector<int> values;
  for (int i = 0; i < list.Count(); ++i) values.push_back(*list.At(i));
  EXPECT_EQ(values, (std::vector<int>{12, 11, 13, 10}));
  EXPECT_EQ(list.At(0).get(), twelve);
  for (int32_t bad : {-1, 4, INT32_MIN, INT32_MAX}) {
    EXPECT_FALSE(list.IndexAssignedOK(bad));
    EXPECT_THROW(list.At(bad), ListIndexError);
  }
  try {
    // The message carries the offending index.
    list.At(7);
  } catch (const ListIndexError &e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (7)");
  }
}

struct Expected {
  u16string seek;
  uint8_t flags;
  int32_t n_wanted;
};

// Flattens the records into plain values that tests can compare.
std::vector<Expected> Records(const TSimpleSearchlist &list) {
  std::vector<Expected> records;
  for (int32_t i = 0; i < list.Count(); ++i) {
    const TSimpleSearch_rec rec = list.GetAValue(i);
    records.push_back({rec.seek, rec.flags.AsByte(), rec.n_wanted});
  }
  return records;
}

void ExpectRecords(const TSimpleSearchlist &list, const std::vector<Expected> &expected) {
  const std::vector<Expected> got = Records(list);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Show(got[i].seek), Show(expected[i].seek));
    EXPECT_EQ(got[i].flags, expected[i].flags);
    EXPECT_EQ(got[i].n_wanted, expected[i].n_wanted);
  }
}

// A small word file: comments, an arrow, commas, values, case marks, blank and empty pieces.
const u16string kWordFile =
    u"; a comment\r\n"
    u"// another comment\r\n"
    u"\r\n"
    u"run -> ran, running\r\n"
    u"==Walk== , *ing, book*\r\n"
    u"~avoid=2, go = 3\r\n"
    u"a,,b,\r\n"
    u"   \r\n"
    u"caf\u00e9 -> x -> y\n"
    u"run=3";

class WordFileTest : public ::testing::Test {
 protected:
  std::u16string Write(const std::vector<uint8_t> &bytes) {
    WriteAll(dir_ / "words.txt", bytes);
    return platform::Utf8ToUtf16(dir_ / "words.txt");
  }
  TempDir dir_;
};

// Writes a byte-order mark (FF FE little-endian, FE FF big-endian) followed by each UTF-16 unit in
// that order.
std::vector<uint8_t> Utf16Bytes(std::u16string_view text, bool big_endian) {
  std::vector<uint8_t> bytes =
      big_endian ? std::vector<uint8_t>{0xFE, 0xFF} : std::vector<uint8_t>{0xFF, 0xFE};
  for (const char16_t unit : text) {
    const uint8_t low = static_cast<uint8_t>(unit & 0xFF), high = static_cast<uint8_t>(unit >> 8);
    bytes.push_back(big_endian ? high : low);
    bytes.push_back(big_endian ? low : high);
  }
  return bytes;
}

std::vector<uint8_t> Bytes(std::string_view text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// The five files are UTF-16LE, UTF-16BE, UTF-8 with a signature, UTF-8 without one, and the ANSI
// code page. All must give the same records.
TEST_F(WordFileTest, ReadsEntriesInEveryEncoding) {
  const std::string utf8 = platform::Utf16ToUtf8(kWordFile);
  const std::vector<std::vector<uint8_t>> encodings = {
      Utf16Bytes(kWordFile, false),
      Utf16Bytes(kWordFile, true),
      Bytes("\xEF\xBB\xBF" + utf8),
      Bytes(utf8),
      Bytes(platform::FromUtf16(kWordFile, platform::AnsiCodePage())),
  };
  // Lines starting with ";" or "//" are skipped. Commas split entries and empty pieces drop out
  // ("a,,b," gives A and B). Only the first "->" splits, so "x -> y" stays one word. Words are
  // upper-cased except inside "==". "=N" sets n_wanted but stays in the word when the second
  // argument is false.
  const std::vector<Expected> expected = {
      {u"RUN", 0x30, 1},   {u"RAN", 0x30, 1},  {u"RUNNING", 0x30, 1},   {u"Walk", 0x34, 1},
      {u"ING", 0x20, 1},   {u"BOOK", 0x10, 1}, {u"AVOID=2", 0x38, 2},   {u"GO = 3", 0x30, 3},
      {u"A", 0x30, 1},     {u"B", 0x30, 1},    {u"CAF\u00c9", 0x30, 1}, {u"X -> Y", 0x30, 1},
      {u"RUN=3", 0x30, 3},
  };
  for (size_t k = 0; k < encodings.size(); ++k) {
    SCOPED_TRACE(k);
    TSimpleSearchlist list;
    ASSERT_TRUE(list.LoadFromFile(Write(encodings[k]), false));
    ExpectRecords(list, expected);
  }
}

TEST_F(WordFileTest, WithEqualsSignsTakesTheKeysAndDropsEmptyWords) {
  TSimpleSearchlist list;
  // With the second argument true, the text before "=" becomes the word and the number after it
  // becomes n_wanted.
  ASSERT_TRUE(list.LoadFromFile(Write(Bytes(platform::Utf16ToUtf8(kWordFile))), true));
  // Entries without a key ("run", "==Walk==", "a") would give empty words, which match
  // everywhere without moving on: they are left out.
  ExpectRecords(list, {{u"AVOID", 0x38, 2}, {u"GO", 0x30, 3}, {u"RUN", 0x30, 3}});
}

TEST_F(WordFileTest, AMissingFileGivesFalseAndAnEmptyList) {
  TSimpleSearchlist list;
  // The old record must be cleared even when the file is missing.
  list.AddOne({u"OLD", 1, kFreshSearchFlags});
  EXPECT_FALSE(list.LoadFromFile(platform::Utf8ToUtf16(dir_ / "absent.txt"), false));
  EXPECT_EQ(list.Count(), 0);
  // An empty file is a successful load of no records.
  EXPECT_TRUE(list.LoadFromFile(Write({}), false));
  EXPECT_EQ(list.Count(), 0);
}

TEST(TSimpleSearchlist, ViewsAndCopies) {
  // The settings are 5 and 6; only markup_search_span is checked later.
  TSimpleSearchlist list(TSimpleSearchSettings{5, 6});
  list.AddOne({u"WALK", 1, TMySearchFlags(0x00)});
  list.AddOne({u"Word", 2, TMySearchFlags(0x34)});
  EXPECT_EQ(list.AsText(u", "), u"WALK, Word");
  // GetATypedInSW rebuilds the typed form from the flags. Out-of-range indices give empty strings
  // and zeroed records.
  EXPECT_EQ(list.GetATypedInSW(0), u"*WALK*");
  EXPECT_EQ(list.GetATypedInSW(1), u"==Word==");
  for (int32_t bad : {-1, 2}) {
    EXPECT_EQ(list.GetATypedInSW(bad), u"");
    EXPECT_EQ(list.GetAValue(bad).seek, u"");
    EXPECT_EQ(list.GetAValue(bad).n_wanted, 0);
    EXPECT_EQ(list.GetAValue(bad).flags.AsByte(), 0);
  }

  TSimpleSearchlist copy;
  // Defaults of a list built without settings.
  EXPECT_EQ(copy.Settings().spare_wordcount_multiplier, 1000);
  EXPECT_EQ(copy.Settings().markup_search_span, 200);
  copy.AddOne({u"X", 1, kFreshSearchFlags});
  // AddAll also takes the other list's settings, so the span becomes 6. The expected results add
  // up the indices the new items take: 1 and 2 here, then 3, 4 and 5.
  EXPECT_EQ(copy.AddAll(list), 1 + 2);
  EXPECT_EQ(copy.Settings().markup_search_span, 6);
  EXPECT_EQ(copy.AsText(u"/"), u"X/WALK/Word");
  EXPECT_EQ(copy.AddAll(copy), 3 + 4 + 5);  // appending a list to itself copies it once
  EXPECT_EQ(copy.AsText(u"/"), u"X/WALK/Word/X/WALK/Word");
}

}  // namespace
