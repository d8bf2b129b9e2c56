// Lists of search words: adding typed entries, moving words to the top, access by index, hit
// counters, views, and the text files and streams the lists save themselves in.
#include "runtime1/search/search_word_items.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "../lists/list_test_support.h"
#include "platform/code_pages.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"
#include "runtime1/files/logging_utilities.h"
#include "test_support.h"

namespace {

using list_tests::Hex;
using list_tests::ToHex;
using platform::MemoryStream;
using std::u16string;
using test_support::ReadAll;
using test_support::TempDir;
using test_support::WriteAll;

using Words = std::vector<u16string>;
using Indices = std::vector<int32_t>;

// Converts to UTF-8 so that SCOPED_TRACE and failed comparisons print readable text instead of
// char16_t units.
std::string Show(std::u16string_view text) {
  return platform::Utf16ToUtf8(text);
}

// A list holding the typed words, added one by one.
template <typename List = TSearchWordItems>
std::unique_ptr<List> ListOf(const Words &words, bool splitting = true) {
  // The list starts empty with default ignore tags. `splitting` decides whether "/" separates
  // alternatives in each typed entry; the "without splitting" case keeps "colour/color" as one
  // word.
  auto list = std::make_unique<List>(TIgnore_tag_type{}, 0x0409, splitting);
  // Every entry goes through AddedSearchWords, so setup gets the same parsing, splitting and
  // duplicate skipping that the tests check.
  for (const u16string &w : words) list->AddedSearchWords(w);
  return list;
}

TEST(AddedSearchWords, SplitsParsesAndSkipsWhatIsThere) {
  struct Case {
    const char *name;
    bool context_list, splitting;
    Words before;
    u16string typed;
    Indices result;
    Words after;
  };
  // `result` is what AddedSearchWords returns, and `after` is the typed words in list order.
  // Alternatives are taken last first. For example, with {b} and "a/b/a/c": c is added at 1, a at
  // 2, b is found at 0 and a at 2 again, giving {1, 2, 0, 2}. A plain list returns nothing for a
  // repeated single word, while a context list returns its index.
  const Case cases[] = {
      {"alternatives come last first",
       false,
       true,
       {},
       u"colour/color",
       {0, 1},
       {u"color", u"colour"}},
      {"the same entry again adds nothing", false, true, {u"book"}, u"book", {}, {u"book"}},
      {"a context list returns the index", true, true, {u"book"}, u"book", {0}, {u"book"}},
      {"alternatives already there",
       false,
       true,
       {u"colour/color"},
       u"colour/color",
       {0, 1},
       {u"color", u"colour"}},
      {"one of two is new", false, true, {u"a"}, u"a/b", {1, 0}, {u"a", u"b"}},
      {"an alternative given twice",
       false,
       true,
       {u"b"},
       u"a/b/a/c",
       {1, 2, 0, 2},
       {u"b", u"c", u"a"}},
      {"without splitting", false, false, {}, u"colour/color", {0}, {u"colour/color"}},
      {"blank runs become one", false, true, {}, u"of   the", {0}, {u"of the"}},
      {"a lone asterisk adds nothing", false, true, {}, u"x/*/y", {0, 1}, {u"y", u"x"}},
      {"a quoted slash", false, true, {}, u"a\"/\"b", {0}, {u"a\"/\"b"}},
      {"case counts", false, true, {u"Book"}, u"book", {1}, {u"Book", u"book"}},
      {"an empty entry", false, true, {u"a"}, u"", {}, {u"a"}},
  };
  // Both kinds of list are held through TBaseSearchItems, so the same checks run on either.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TBaseSearchItems> list;
    if (c.context_list)
      list = ListOf<TContextWordItems>(c.before, c.splitting);
    else
      list = ListOf<TSearchWordItems>(c.before, c.splitting);
    EXPECT_EQ(list->AddedSearchWords(c.typed), c.result);
    EXPECT_EQ(list->TypedInWordsAsStringlist(), c.after);
  }
}

// Each alternative used to be looked for by a walk over the list (yielding once per item), so
// that 15,000 alternatives took a second and a list of a megabyte minutes (these 40,000 took
// four seconds). The yields now grow with the number of alternatives.
TEST(AddedSearchWords, ManyAlternativesAreAddedInLinearTime) {
  constexpr int32_t kWords = 40000;
  u16string typed;
  for (int32_t k = 0; k < kWords; ++k) {
    if (k > 0) typed += u'/';
    // Word k is w(k mod 20000), so each of the 20,000 words appears twice: once in the first half
    // and once in the second.
    typed += u"w" + platform::Utf8ToUtf16(std::to_string(k % (kWords / 2)));
  }
  int64_t yields = 0;
  // The hook counts every yield. The previous hook is put back before any assertion, so later
  // tests keep their hook.
  const platform::YieldHook saved = platform::GetYieldHook();
  platform::SetYieldHook({[](void *object) { ++*static_cast<int64_t *>(object); }, &yields});
  TSearchWordItems list(TIgnore_tag_type{}, 0x0409, true);
  const Indices added = list.AddedSearchWords(typed);
  platform::SetYieldHook(saved);
  EXPECT_LT(yields, 10 * kWords);
  ASSERT_EQ(added.size(), static_cast<size_t>(kWords));
  EXPECT_EQ(list.Count(), kWords / 2);
  // Taken from the last to the first: the second half adds every word, the first finds them.
  EXPECT_EQ(list.GetSWR(0).typed_in_text,
            u"w" + platform::Utf8ToUtf16(std::to_string(kWords / 2 - 1)));
  EXPECT_EQ(added.front(), 0);
  EXPECT_EQ(added[kWords / 2 - 1], kWords / 2 - 1);
  EXPECT_EQ(added[kWords / 2], 0);
  EXPECT_EQ(added.back(), kWords / 2 - 1);
}

TEST(AddedSearchWords, ParsesUnlessTheFormIsPreChecked) {
  TContextWordItems parsed(TIgnore_tag_type{}, 0, false);
  // With parsing, "?" is stored as a different unit and the trailing "*" leaves the search text.
  // With the form pre-checked, "?" stays as typed. The flag byte is the same both ways.
  parsed.AddedSearchWords(u"a?b*");
  EXPECT_EQ(parsed.GetSWR(0).search_text,
            u"a\x1C"
            u"b");
  EXPECT_EQ(parsed.GetAFlag(0).AsByte(), 0x10);
  TContextWordItems checked;
  checked.SetFormatPreChecked(true);
  checked.AddedSearchWords(u"a?b*");
  EXPECT_EQ(checked.GetSWR(0).search_text, u"a?b");
  EXPECT_EQ(checked.GetAFlag(0).AsByte(), 0x10);
  EXPECT_EQ(checked.process_one_specific_SW_number, -1);
}

TEST(AddedSearchWords, SetsTheFieldOfEveryItemReturned) {
  auto list = ListOf<TContextWordItems>({u"a"});
  // "b/a" is taken last first: "a" is found at 0 and "b" is added at 1.
  EXPECT_EQ(list->AddedSearchWordsInLanguage(u"b/a", 3), (Indices{0, 1}));
  EXPECT_EQ(list->GetLanguage(0), 3);  // an item already there takes the language too
  EXPECT_EQ(list->GetLanguage(1), 3);
  // Only the item the typed word resolves to takes the count; index 1 keeps 0.
  list->AddedSearchWordsWanting(u"a", 9);
  EXPECT_EQ(list->GetNToFind(0), 9);
  EXPECT_EQ(list->GetNToFind(1), 0);
  list->AddedSearchWordsAutoLemma(u"c", true);
  EXPECT_TRUE(list->GetAutoLemmaAdded(2));
  EXPECT_FALSE(list->GetAutoLemmaAdded(0));
}

TEST(InsertSearchWordsAtTop, PutsTheWordsFirstAndReturnsWhereTheyAre) {
  struct Case {
    Words before;
    u16string typed;
    Indices result;
    Words after;
  };
  // Alternatives are taken in typed order, and each is moved or inserted at the top. For "b/d/q"
  // on a b c d: b a c d, then d b a c, then q d b a c. The result is their final places, 0 to 2. A
  // lone "*" adds nothing and returns no index.
  const Case cases[] = {
      {{u"i0", u"i1", u"i2", u"i3", u"i4"},
       u"x/y",
       {0, 1},
       {u"y", u"x", u"i0", u"i1", u"i2", u"i3", u"i4"}},
      {{u"a", u"b", u"c"}, u"a/z", {0, 1}, {u"z", u"a", u"b", u"c"}},
      {{u"a", u"b", u"c"}, u"c/z", {0, 1}, {u"z", u"c", u"a", u"b"}},
      {{u"a", u"b"}, u"b/a", {0, 1}, {u"a", u"b"}},
      {{u"a", u"b", u"c", u"d"}, u"b/d/q", {0, 1, 2}, {u"q", u"d", u"b", u"a", u"c"}},
      {{u"a"}, u"*", {}, {u"a"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(Show(c.typed));
    auto list = ListOf<TContextWordItems>(c.before);
    const Indices result = list->InsertSearchWordsAtTop(c.typed, true);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(list->TypedInWordsAsStringlist(), c.after);
    // The `true` passed to InsertSearchWordsAtTop marks every returned item as auto-lemma-added.
    for (const int32_t index : result) EXPECT_TRUE(list->GetAutoLemmaAdded(index));
  }
}

TEST(SearchWordItems, IndexOfNeedsTheSameLanguage) {
  TContextWordItems list;
  // IndexOf and EnsureContains match on language as well as text. The same word with Langnum 2 is
  // a second item. TypeInIndexOf compares typed text only, with case counting.
  TSearch_word_format_rec rec = Parsed_SearchWord(TIgnore_tag_type{}, u"book");
  rec.Langnum = 1;
  EXPECT_EQ(list.EnsureContains(rec), 0);
  rec.Langnum = 2;
  EXPECT_EQ(list.IndexOf(rec), -1);
  EXPECT_EQ(list.EnsureContains(rec), 1);
  EXPECT_EQ(list.EnsureContains(rec), 1);  // found again, not added a third time
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.TypeInIndexOf(u"book"), 0);
  EXPECT_EQ(list.TypeInIndexOf(u"Book"), -1);
}

TEST(SearchWordItems, IndicesOutsideTheList) {
  auto list = ListOf({u"a", u"b c"});
  list->SetHitsFound(1, 4);
  // The extremes check that the bounds tests cannot overflow. Getters return defaults, PutSWR,
  // SetAFlag, SetSearchFound, IncrementHits, ClearOne and MoveToTop do nothing, and the four
  // checked setters throw. In every case the list and its hit total stay unchanged.
  for (const int32_t n : {-1, 2, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(list->GetPtr(n), nullptr);
    EXPECT_EQ(list->GetSWR(n).typed_in_text, u"");
    EXPECT_EQ(list->GetAFlag(n).AsByte(), 0);
    EXPECT_FALSE(list->GetAutoLemmaAdded(n));
    EXPECT_EQ(list->GetHitsFound(n), 0);
    EXPECT_EQ(list->GetLanguage(n), 0);
    EXPECT_EQ(list->GetNToFind(n), 0);
    EXPECT_FALSE(list->GetSearchFound(n));
    EXPECT_EQ(list->GetSpacesInSW(n), 0);
    EXPECT_FALSE(list->GetHasContextWord(n));
    list->PutSWR(n, Parsed_SearchWord(TIgnore_tag_type{}, u"zz"));
    list->SetAFlag(n, TMySearchFlags(0));
    list->SetSearchFound(n, true);
    list->IncrementHits(n);
    list->ClearOne(n);
    list->MoveToTop(n);
    EXPECT_THROW(list->SetAutoLemmaAdded(n, true), ListIndexError);
    EXPECT_THROW(list->SetHitsFound(n, 1), ListIndexError);
    EXPECT_THROW(list->SetLanguage(n, 1), ListIndexError);
    EXPECT_THROW(list->SetNToFind(n, 1), ListIndexError);
    EXPECT_EQ(list->TypedInWordsAsStringlist(), (Words{u"a", u"b c"}));
    EXPECT_EQ(list->TotalHits(), 4);
  }
  EXPECT_EQ(list->GetSpacesInSW(1), 1);
  const Indices wanted = {-1, 1, 2, 0};
  // One record per wanted index, in the order asked. An index outside the list gives a blank
  // record, and each copy carries its hit count.
  const auto copies = list->CopyOfArrayOFSWItems(wanted);
  ASSERT_EQ(copies.size(), 4u);
  EXPECT_EQ(copies[0].typed_in_text, u"");
  EXPECT_EQ(copies[1].typed_in_text, u"b c");
  EXPECT_EQ(copies[1].hits_found, 4);
  EXPECT_EQ(copies[2].typed_in_text, u"");
  EXPECT_EQ(copies[3].typed_in_text, u"a");
}

TEST(SearchWordItems, PointersSurviveAdditionsAndMoves) {
  auto list = ListOf({u"book"});
  TSearch_word_format_rec *book = list->GetPtr(0);
  // After 1000 additions, a move and a removal, `book` must still point at the same record.
  // Writing through it must show in the list.
  for (int i = 0; i < 1000; ++i)
    list->AddedSearchWords(u"w" + platform::Utf8ToUtf16(std::to_string(i)));
  // Index 500 holds w499 (book is 0, w0 is 1), so w499 goes first. The following ClearOne(2)
  // removes w0 and leaves book at 1.
  list->MoveToTop(500);  // w499 book w0 w1 ...
  list->ClearOne(2);
  EXPECT_EQ(book->typed_in_text, u"book");
  book->hits_found = 5;
  EXPECT_EQ(list->GetHitsFound(1), 5);
  EXPECT_EQ(list->GetSWR(0).typed_in_text, u"w499");
}

TEST(SearchWordItems, HitCounters) {
  auto list = ListOf({u"a", u"b", u"c"});
  list->IncrementHits(1);
  list->IncrementHits(1);
  EXPECT_EQ(list->GetHitsFound(1), 2);
  const int32_t two[] = {7, 8};
  // SetHits fills by position. With two counts, item 2 reads 0. With five counts for three items,
  // the extra two are ignored, so the total is 1+2+3 = 6.
  list->SetHits(two);
  EXPECT_EQ(list->GetHitsFound(0), 7);
  EXPECT_EQ(list->GetHitsFound(1), 8);
  EXPECT_EQ(list->GetHitsFound(2), 0);
  const int32_t five[] = {1, 2, 3, 4, 5};
  list->SetHits(five);
  EXPECT_EQ(list->TotalHits(), 6);
  const int32_t max = std::numeric_limits<int32_t>::max();
  const int32_t big[] = {max, max, max};
  list->SetHits(big);
  list->IncrementHits(0);  // held at the largest value, not wrapped to a negative count
  EXPECT_EQ(list->GetHitsFound(0), max);
  // TotalHits adds in 64 bits, so three items at the maximum sum to about 6.4 billion without
  // overflow.
  EXPECT_EQ(list->TotalHits(), 3 * int64_t{max});
  list->ClearHits();
  EXPECT_EQ(list->TotalHits(), 0);
}

TEST(SearchWordItems, AllTypedSearchWordsAsOne) {
  Words twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back(u"w" + platform::Utf8ToUtf16(std::to_string(i)));
  struct Case {
    int32_t count;
    bool abbreviated;
    u16string text;
  };
  // Abbreviated output stops after ten words and adds " etc." only when more remain. Exactly ten
  // words get no suffix, and an empty list gives an empty string.
  const Case cases[] = {
      {12, true, u"w0/w1/w2/w3/w4/w5/w6/w7/w8/w9 etc."},
      {11, true, u"w0/w1/w2/w3/w4/w5/w6/w7/w8/w9 etc."},
      {10, true, u"w0/w1/w2/w3/w4/w5/w6/w7/w8/w9"},
      {12, false, u"w0/w1/w2/w3/w4/w5/w6/w7/w8/w9/w10/w11"},
      {1, true, u"w0"},
      {0, true, u""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.count);
    auto list = ListOf(Words(twelve.begin(), twelve.begin() + c.count));
    EXPECT_EQ(list->AllTypedSearchWordsAsOne(c.abbreviated), c.text);
  }
}

TEST(SearchWordItems, PlainWordsKeepTheMarksAsFlags) {
  auto list = ListOf({u"*walk*", u"==Word==", u"book", u"x context:=f.txt"});
  // The plain list drops the wildcard and "==" marks from the text and keeps them in the flags.
  // The context clause stays in the text. A plain word is wanted once.
  const TSimpleSearchlist &plain = list->PlainSearchWordsComputed();
  ASSERT_EQ(plain.Count(), 4);
  EXPECT_EQ(plain.AsText(u"|"), u"walk|Word|book|x context:=f.txt");
  EXPECT_EQ(plain.GetAValue(0).flags.AsByte(), 0x00);
  EXPECT_EQ(plain.GetAValue(1).flags.AsByte(), 0x34);
  EXPECT_EQ(plain.GetAValue(2).n_wanted, 1);
  list->ClearOne(0);
  // ClearOne removes the item, so recomputing gives one fewer plain word. Clear also empties the
  // plain list.
  EXPECT_EQ(list->ComputePlainSearchWords().Count(), 3);
  list->Clear();
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(list->PlainSearchWordsComputed().Count(), 0);
}

TEST(SearchWordItems, AFileBasedContextWordMakesTheContextList) {
  TIgnore_tag_type tags;
  tags.chars[tag_on][0] = u'<';
  tags.chars[tag_off][0] = u'>';
  // The context list and engine are made only when the first word added has a file context. Added
  // after "x", the same word makes neither.
  TSearchWordItems plain_first(tags, 0x0809, false);
  plain_first.AddedSearchWords(u"x");
  plain_first.AddedSearchWords(u"y context:=f.txt");
  EXPECT_EQ(plain_first.TempCWItems(), nullptr);
  EXPECT_EQ(plain_first.TempEngine(), nullptr);

  TSearchWordItems list(tags, 0x0809, false);
  list.AddedSearchWords(u"y context:=f.txt");
  TContextWordItems *context = list.TempCWItems();
  ASSERT_NE(context, nullptr);
  EXPECT_TRUE(list.HasAnyContextWords);
  // The context list takes the outer list's locale and ignore tags but splits at slashes even
  // though the outer list does not. Its engine searches Unicode words in a non-Unicode buffer.
  EXPECT_EQ(context->TheLCID(), 0x0809u);
  EXPECT_TRUE(context->SplittingAtSlashes());
  EXPECT_EQ(context->ignore_tags, tags);
  TSearchAndDoEngine *engine = list.TempEngine();
  ASSERT_NE(engine, nullptr);
  EXPECT_FALSE(engine->BufferInUnicode());
  EXPECT_TRUE(engine->SearchWordsInUnicode());
  EXPECT_EQ(engine->TheLCID(), 0x0809u);
  list.AddedSearchWords(u"z");
  EXPECT_EQ(list.TempCWItems(), context);  // made once
  EXPECT_EQ(list.TempEngine(), engine);
  // The file name after "context:=" is kept on the item as sw_context_needed.
  EXPECT_EQ(list.GetSWR(0).sw_context_needed, u"f.txt");
}

TEST(SearchWordItems, EachParseIsLoggedWhileTheLogIsKept) {
  TempDir dir;
  SetLogFilename(platform::Utf8ToUtf16(dir / "qv.log"));
  // Logging is on only while the one word is parsed. FinishLogging runs before the file is read.
  keeping_log = true;
  auto list = ListOf({u"a*b"});
  keeping_log = false;
  FinishLogging();
  const std::vector<uint8_t> bytes = ReadAll(dir / "qv.log");
  std::u16string text;
  // The log is UTF-16 little-endian. Starting at byte 2 skips the two-byte mark, and each pair of
  // bytes joins low byte first.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    text.push_back(char16_t(bytes[i] | bytes[i + 1] << 8));
  EXPECT_NE(text.find(u"\"a*b\" = \"a\x1D"
                      u"b\"\r\n"),
            std::u16string::npos)
      << Show(text);
}

// ---- Streams ----------------------------------------------------------------------------------

struct Item {
  // One item as compared after reading: typed text, hit count and language.
  u16string typed;
  int32_t hits;
  int16_t language;
};

std::vector<Item> ItemsOf(const TBaseSearchItems &list) {
  std::vector<Item> items;
  for (int32_t i = 0; i < list.Count(); ++i) {
    items.push_back({list.GetSWR(i).typed_in_text, list.GetHitsFound(i), list.GetLanguage(i)});
  }
  return items;
}

void ExpectItems(const TBaseSearchItems &list, const std::vector<Item> &expected) {
  const std::vector<Item> got = ItemsOf(list);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    // Comparing UTF-8 copies makes a mismatch print readable text.
    EXPECT_EQ(Show(got[i].typed), Show(expected[i].typed));
    EXPECT_EQ(got[i].hits, expected[i].hits);
    EXPECT_EQ(got[i].language, expected[i].language);
  }
}

// A stream string: a 4-byte count of UTF-16 units, then the units.
std::string StreamString(std::u16string_view s) {
  std::vector<uint8_t> bytes;
  // The count is written low byte first, and each unit likewise. The trailing space lets pieces
  // join into one hex string.
  const auto n = static_cast<uint32_t>(s.size());
  for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(n >> (8 * k)));
  for (const char16_t unit : s) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return ToHex(bytes) + " ";
}

// The exact bytes SaveToStream writes for a single item "book" with 7 hits and language 3, as
// TheOneItemLayout checks.
constexpr const char *kBook =
    "01 00 00 00 08 00 00 00 62 00 6F 00 6F 00 6B 00 09 00 37 00 09 00 33 00";

TEST(SearchWordStreams, TheOneItemLayout) {
  auto list = ListOf({u"book"});
  list->SetHitsFound(0, 7);
  list->SetLanguage(0, 3);
  MemoryStream out;
  ASSERT_TRUE(list->SaveToStream(out));
  EXPECT_EQ(ToHex(out.Bytes()), kBook);
}

TEST(SearchWordStreams, ReadingStringsWithAndWithoutNumbers) {
  struct Case {
    const char *name;
    std::string hex;
    bool ok;
    std::vector<Item> items;
  };
  // Each stored string is split from the right into text, hits and language, so a tab inside the
  // text survives. A hits field that is not a number leaves 0 and drops that part. A language
  // beyond 16 bits leaves 0 but keeps the hits. Zero or negative counts read nothing and succeed.
  // A short stream, a bad length or a string over the limit fails, but items read before the
  // failure stay.
  const Case cases[] = {
      {"book, 7 hits, language 3", kBook, true, {{u"book", 7, 3}}},
      {"no tab", "01 00 00 00 " + StreamString(u"book"), true, {{u"book", 0, 0}}},
      {"hits that are not a number",
       "01 00 00 00 " + StreamString(u"x\tabc"),
       true,
       {{u"x", 0, 0}}},
      {"one tab", "01 00 00 00 " + StreamString(u"x\t5"), true, {{u"x", 5, 0}}},
      {"a tab inside the text",
       "01 00 00 00 " + StreamString(u"a\tb\t7\t3"),
       true,
       {{u"a\tb", 7, 3}}},
      {"a language beyond 16 bits",
       "01 00 00 00 " + StreamString(u"x\t2\t70000"),
       true,
       {{u"x", 2, 0}}},
      {"alternatives get the numbers",
       "01 00 00 00 " + StreamString(u"colour/color\t4\t1"),
       true,
       {{u"color", 4, 1}, {u"colour", 4, 1}}},
      {"a count of zero", "00 00 00 00", true, {}},
      {"a negative count", "FF FF FF FF " + StreamString(u"x"), true, {}},
      {"no count", "01 00", false, {}},
      {"an empty stream", "", false, {}},
      {"the second string cut short",
       "02 00 00 00 " + StreamString(u"a\t1\t0") + "05 00 00 00 62 00",
       false,
       {{u"a", 1, 0}}},
      {"a huge count", "FF FF FF 7F " + StreamString(u"a\t1\t0"), false, {{u"a", 1, 0}}},
      {"a negative string length", "01 00 00 00 FE FF FF FF 62 00", false, {}},
      {"a string longer than the limit", "01 00 00 00 89 13 00 00 62 00", false, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // A splitting context list, so "colour/color" becomes two items that share the numbers.
    auto list = ListOf<TContextWordItems>({}, true);
    MemoryStream in(Hex(c.hex));
    EXPECT_EQ(list->ReadFromStream(in), c.ok);
    ExpectItems(*list, c.items);
  }
}

TEST(SearchWordStreams, ReadingAppendsAndRoundTrips) {
  auto list = ListOf({u"book", u"a\"/\"b", u"caf\u00e9 au lait", u"*ing", u"==Word=="});
  list->SetHitsFound(0, 7);
  list->SetLanguage(2, -2);
  list->SetHitsFound(4, std::numeric_limits<int32_t>::max());
  TSearch_word_format_rec tabbed = Parsed_SearchWord(TIgnore_tag_type{}, u"t\tu");
  tabbed.hits_found = 1;
  // AddOneSW adds the record as given, without the splitting that typed entries get, so a tab
  // reaches the stream inside the text.
  list->AddOneSW(tabbed);
  MemoryStream bytes;
  ASSERT_TRUE(list->SaveToStream(bytes));
  bytes.Seek(0);

  auto read = ListOf({u"first"});
  // Reading appends after "first" rather than replacing it. Quoted slashes, non-ASCII text, a
  // negative language and maximum hits come back unchanged.
  ASSERT_TRUE(read->ReadFromStream(bytes));
  std::vector<Item> expected = {{u"first", 0, 0}};
  for (const Item &item : ItemsOf(*list)) expected.push_back(item);
  ExpectItems(*read, expected);
}

TEST(SearchWordStreams, AWordTooLongToReadBackIsNotWritten) {
  auto list = ListOf({u"ok"});
  TSearch_word_format_rec rec = Parsed_SearchWord(TIgnore_tag_type{}, u16string(4996, u'x'));
  // With hits 0 and language 0, 4996 units plus two tabs and two digits make 5000. One more unit
  // makes 5001, which SaveToStream refuses before writing anything.
  list->AddOneSW(rec);  // with its two tabs and two numbers 5000 units: still readable
  MemoryStream fits;
  EXPECT_TRUE(list->SaveToStream(fits));
  list->GetPtr(1)->typed_in_text += u'x';
  MemoryStream too_long;
  EXPECT_FALSE(list->SaveToStream(too_long));
  EXPECT_EQ(too_long.Size(), 0);
}

// A stream that takes the first `limit` bytes and refuses the rest.
class FullStream : public MemoryStream {
 public:
  explicit FullStream(size_t limit) : limit_(limit) {}
  size_t Write(const void *buffer, size_t count) override {
    // Writes are capped at the limit, so Size never passes limit_ and `room` cannot wrap.
    const size_t room = limit_ - static_cast<size_t>(Size());
    // Returning fewer bytes than asked is how a full stream shows itself; SaveToStream must report
    // false.
    return MemoryStream::Write(buffer, std::min(count, room));
  }

 private:
  size_t limit_;
};

TEST(SearchWordStreams, AFailedWriteGivesFalse) {
  auto list = ListOf({u"book", u"pen"});
  MemoryStream whole;
  ASSERT_TRUE(list->SaveToStream(whole));
  // Every cut-off from no bytes up to one short of the whole must fail.
  for (size_t limit = 0; limit < whole.Bytes().size(); ++limit) {
    FullStream stream(limit);
    EXPECT_FALSE(list->SaveToStream(stream)) << limit;
  }
}

// ---- Files ------------------------------------------------------------------------------------

std::vector<uint8_t> Utf16Le(std::u16string_view text) {
  // Byte-order mark FF FE, then each unit low byte first; Utf16Be writes FE FF and the high byte
  // first.
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return bytes;
}

std::vector<uint8_t> Utf16Be(std::u16string_view text) {
  std::vector<uint8_t> bytes = {0xFE, 0xFF};
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
  }
  return bytes;
}

std::vector<uint8_t> Bytes(std::string_view text) {
  // Copies the bytes unchanged, for the UTF-8 and code page cases.
  return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(SearchWordFiles, SavesOneTypedWordPerLine) {
  TempDir dir;
  const u16string name = platform::Utf8ToUtf16(dir / "words.txt");
  auto list = ListOf({u"book", u"*ing"});
  // Each word is followed by CR LF after the FF FE mark. An empty list writes only the mark.
  EXPECT_TRUE(list->SaveToFile(name));
  EXPECT_EQ(ToHex(ReadAll(dir / "words.txt")),
            "FF FE 62 00 6F 00 6F 00 6B 00 0D 00 0A 00 2A 00 69 00 6E 00 67 00 0D 00 0A 00");
  auto empty = ListOf({});
  EXPECT_TRUE(empty->SaveToFile(name));
  EXPECT_EQ(ToHex(ReadAll(dir / "words.txt")), "FF FE");
}

TEST(SearchWordFiles, AFailedSaveRaisesAndLeavesNoFile) {
  TempDir dir;
  auto list = ListOf({u"book"});
  // Saving into a directory that does not exist raises and must not create that directory.
  EXPECT_THROW(list->SaveToFile(platform::Utf8ToUtf16(dir / "missing/words.txt")), platform::Error);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(SearchWordFiles, LoadsEveryEncoding) {
  // The text has CR LF lines and a final bare LF, a blank line, a lone "*" and a repeated "book".
  // The loaded list drops the blank, the "*" and the repeat, splits "colour/color" last first, and
  // replaces "old". The 5 is set as the count wanted on the loaded items, as item 3 shows.
  const u16string text = u"caf\u00e9\r\ncolour/color\r\n\r\nbook\r\n*\nbook";
  const std::string utf8 = platform::Utf16ToUtf8(text);
  const std::vector<std::vector<uint8_t>> encodings = {
      Utf16Le(text), Utf16Be(text), Bytes("\xEF\xBB\xBF" + utf8), Bytes(utf8),
      Bytes(platform::FromUtf16(text, platform::AnsiCodePage()))};
  for (size_t k = 0; k < encodings.size(); ++k) {
    SCOPED_TRACE(k);
    TempDir dir;
    WriteAll(dir / "w.txt", encodings[k]);
    auto list = ListOf({u"old"});
    EXPECT_TRUE(list->LoadFromFile(platform::Utf8ToUtf16(dir / "w.txt"), 5));
    EXPECT_TRUE(list->FromAFile());
    EXPECT_EQ(list->TypedInWordsAsStringlist(),
              (Words{u"caf\u00e9", u"color", u"colour", u"book"}));
    EXPECT_EQ(list->GetNToFind(3), 5);
  }
}

TEST(SearchWordFiles, LoadingFindsNothingOrNoFile) {
  TempDir dir;
  WriteAll(dir / "w.txt", Utf16Le(u"*\r\n\r\n"));
  auto list = ListOf({u"old"});
  // A file with no usable word returns false and still empties the list. A missing file throws and
  // leaves the list as it was.
  EXPECT_FALSE(list->LoadFromFile(platform::Utf8ToUtf16(dir / "w.txt"), 0));
  EXPECT_FALSE(list->FromAFile());
  EXPECT_EQ(list->Count(), 0);

  auto kept = ListOf({u"old"});
  EXPECT_THROW(kept->LoadFromFile(platform::Utf8ToUtf16(dir / "absent.txt"), 0),
               platform::FileOpenError);
  EXPECT_EQ(kept->TypedInWordsAsStringlist(), Words{u"old"});
}

TEST(SearchWordFiles, SavedWordsLoadBack) {
  TempDir dir;
  const u16string name = platform::Utf8ToUtf16(dir / "w.txt");
  const Words words = {u"book*", u"==Word==", u"a\"/\"b", u"of the", u"x context:=f.txt"};
  auto list = ListOf(words);
  list->SaveToFile(name);
  auto read = ListOf({});
  // The quoted slash stays one word and the context clause stays in the text, so the typed words
  // load back exactly.
  EXPECT_TRUE(read->LoadFromFile(name, 0));
  EXPECT_EQ(read->TypedInWordsAsStringlist(), words);
}

}  // namespace
