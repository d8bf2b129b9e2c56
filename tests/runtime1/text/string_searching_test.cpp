// Searching and testing text, and the fields of tab-separated lines.
#include "runtime1/text/string_searching.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/date_time.h"

namespace {

// With neither bound included the search matches inside words, as "cat" at 1 within "cats" shows.
TMySearchFlags Flags(bool left, bool right) {
  TMySearchFlags flags;
  if (left) flags.Include(myLeftBounded);
  if (right) flags.Include(myRightBounded);
  return flags;
}

TEST(Searching, PositionsRefersToTheTextAsGiven) {
  // Positions are 1-based in the given text, with ß as one unit, so "x" is at 8. ß never matches
  // "SS", and an empty pattern gives 0.
  EXPECT_EQ(CaseInsensitivePos(u"x", u"straße x"), 8);
  EXPECT_EQ(CaseInsensitivePos(u"SSE", u"straße"), 0);
  EXPECT_EQ(CaseInsensitivePos(u"", u"abc"), 0);
  // The pattern is given in upper case, and the text is compared case-insensitively.
  EXPECT_EQ(CaseInsensitiveUpperedPos(u"B", u"abc"), 2);
}

TEST(Searching, WholeWords) {
  // A following 's' makes "cat" part of a longer word, while a following space does not.
  EXPECT_FALSE(IsWholeWord(u"cats", 1, 4));
  EXPECT_TRUE(IsWholeWord(u"cat s", 1, 4));
  EXPECT_TRUE(BoundedWholeWord(u"a cat.", 3, 5));
  EXPECT_FALSE(BoundedAtLeft(u"scat", 2));
  // With both bounds, "cats" is skipped and the match is at 6. With only the right bound, "cat"
  // inside "scat" matches at 2. Empty text gives -1, not 0.
  EXPECT_EQ(PosWordFoundIn(u"cat", u"cats cat", Flags(true, true)), 6);
  EXPECT_EQ(PosWordFoundIn(u"cat", u"cats cat", Flags(false, false)), 1);
  EXPECT_EQ(PosWordFoundIn(u"cat", u"scat", Flags(false, true)), 2);
  EXPECT_EQ(PosWordFoundIn(u"cat", u"", Flags(false, false)), -1);
  // The first argument picks which whole-word occurrence to find: the second "CAT" is at 10,
  // "CATS" is skipped, and a missing word gives 0.
  EXPECT_EQ(WholeWordPositionOfXinUpcaseText(2, u"CAT", u"CAT CATS CAT"), 10);
  EXPECT_EQ(WholeWordPositionOfXinUpcaseText(1, u"DOG", u"CAT"), 0);
}

TEST(Searching, NearerOfTwo) {
  struct Case {
    int32_t p, q, nearer;
  } cases[] = {{0, 7, 7}, {3, 7, 3}, {7, 3, 3}, {5, 0, 5}, {-1, 5, 0}, {0, 0, 0}};
  for (const Case &c : cases) EXPECT_EQ(NearerOfTwo(c.p, c.q), c.nearer);
  // Both patterns are searched from position 3: 'c' is at 3 and 'b' at 5; a missing pattern leaves
  // the other's position.
  EXPECT_EQ(PosExNearer(u"abcabc", u"c", u"b", 3), 3);
  EXPECT_EQ(PosExNearer(u"abcabc", u"x", u"b", 3), 5);
  const char16_t unterminated[] = {u'a', u'b', u'c', u'd', u'e', u'f'};
  // The buffer has no terminator, so the length bounds the search: within 6, "cd" at offset 2
  // comes first, and within 3 neither pattern fits.
  EXPECT_EQ(StrPosNearerW(unterminated, 6, u"ef", u"cd"), unterminated + 2);
  EXPECT_EQ(StrPosNearerW(unterminated, 3, u"ef", u"cd"), nullptr);  // read within capacity
  const char xyz[] = "xyz";
  EXPECT_EQ(StrPosNearerA(xyz, sizeof xyz, "", "z"), xyz + 2);  // an empty pattern does not count
  EXPECT_EQ(StrPosNearerA(nullptr, 4, "a", "b"), nullptr);
}

TEST(Searching, FirstCharOutsideQuotes) {
  // The single-quoted comma and the comma after the escaped \" are skipped, so the first free
  // comma is at offset 14.
  const char text[] = "'a,b' \"c\\\",d\" , e";
  EXPECT_EQ(FirstCharInBufferNotInQuotes(text, sizeof text, ','), text + 14);
  // An unclosed quote hides everything after it, and a length of 1 stops before the comma.
  EXPECT_EQ(FirstCharInBufferNotInQuotes("\"a,b", 5, ','), nullptr);
  EXPECT_EQ(FirstCharInBufferNotInQuotes("a,b", 1, ','), nullptr);
}

TEST(Searching, SignificantCharacters) {
  // The search starts after the 1-based start position and treats U+00A0 as space, so from 1 it
  // finds 'b' at 5, and going back from 5 it finds 'a' at 1.
  EXPECT_EQ(NextOrLastNonSpaceCharPos(1, u"a \u00A0 b", false), 5);
  EXPECT_EQ(NextOrLastNonSpaceCharPos(5, u"a \u00A0 b", true), 1);
  // Only spaces follow, so '\0' comes back.
  EXPECT_EQ(NextOrLastNonSpaceChar(1, u"a   ", false), u'\0');
  // Spaces are skipped first; a letter or the end of the text gives false.
  EXPECT_TRUE(NextValidCharIsPunctuation(2, u"a  , b"));
  EXPECT_FALSE(NextValidCharIsPunctuation(2, u"a  b,"));
  EXPECT_FALSE(NextValidCharIsPunctuation(2, u"a   "));
  // A CRLF before the position gives 4, and no line break before it gives -1.
  EXPECT_EQ(BeginningOfSameLine(u"ab\r\ncd", 5), 4);
  EXPECT_EQ(BeginningOfSameLine(u"abcd", 3), -1);
  // Space and tab are both skipped, giving the 1-based position 4; text of only spaces gives -1.
  EXPECT_EQ(FirstCharPosAboveSpace(u" \t x"), 4);
  EXPECT_EQ(FirstCharPosAboveSpace(u"  "), -1);
}

TEST(Searching, HalvesAndValues) {
  const TTwoStringHalves halves = StringHalvesSplitAtMark(u"=>", u"a=>b");
  EXPECT_EQ(halves.before, u"a");
  EXPECT_EQ(halves.after, u">b");
  // With no mark, the whole text goes to before.
  EXPECT_EQ(StringHalvesSplitAtMark(u"#", u"ab").before, u"ab");
  // Only the first '=' splits, so "v=w" is kept whole; with no '=' the value is empty.
  EXPECT_EQ(ValueString(u"k=v=w"), u"v=w");
  EXPECT_EQ(ValueString(u"kv"), u"");
}

TEST(Searching, CaseAndCategoryTests) {
  // Digits and spaces do not break the check, and empty text counts as all upper case.
  EXPECT_TRUE(IsAllUppercase(u"AB 1"));
  EXPECT_TRUE(IsAllUppercase(u""));
  EXPECT_FALSE(IsAllUppercase(u"Ab"));
  EXPECT_TRUE(FirstLetterIsCapitalised(u"Ab"));
  EXPECT_FALSE(FirstLetterIsCapitalised(u""));
  EXPECT_TRUE(NextWordCapitalised(u"a, Bc", 2));
  EXPECT_FALSE(NextWordCapitalised(u"a, bc", 2));
  // Leading dots are skipped and the letter is returned; a digit or '$' first gives '\0'.
  EXPECT_EQ(FirstCharIsLowerCase(u"...abc"), u'a');
  EXPECT_EQ(FirstCharIsLowerCase(u"1abc"), u'\0');
  EXPECT_EQ(FirstCharIsLowerCase(u"$abc"), u'\0');
  struct Case {
    std::u16string text;
    bool not_punctuation;
  } cases[] = {{u"word.", false}, {u"word", true}, {u"a  ", true},
               {u"...", false},   {u"", false},    {u"5 +", true}};
  // Trailing spaces are skipped before the check; '+' is not taken as punctuation, and empty text
  // gives false.
  for (const Case &c : cases) EXPECT_EQ(LastCharIsNotPunctuation(c.text), c.not_punctuation);
  EXPECT_TRUE(ContainsAlphanumCharacter(u"..\u00E9"));
  EXPECT_FALSE(ContainsAlphanumCharacter(u"..."));
  EXPECT_EQ(YesorNo(true), u"Yes");
  EXPECT_EQ(YesorNo(false), u"No");
}

TEST(TabLines, Fields) {
  EXPECT_EQ(PreTabPart(u"d/f.txt\t12"), u"d/f.txt");
  EXPECT_EQ(AfterTabPart(u"d/f.txt\t12"), u"12");
  // With no tab, the part before it is empty rather than the whole line.
  EXPECT_EQ(PreTabPart(u"no tab"), u"");
  EXPECT_EQ(PreTabFilenameOf(u"c:\\d\\f.txt\tx"), u"f.txt");
  // A comma between thousands is accepted; a field that is not a number gives -1.
  EXPECT_EQ(AfterTabIntegerOf(u"f\t1,234"), 1234);
  EXPECT_EQ(AfterTabIntegerOf(u"f\tx"), -1);
  // The tab is added only when the first part is not empty.
  EXPECT_EQ(AddWithTab(u"", u"b"), u"b");
  EXPECT_EQ(AddWithTab(u"a", u"b"), u"a\tb");
  EXPECT_EQ(AddToListWithSeparatorIfNeeded(u"a", u"b", u"; "), u"a; b");
  // Both '/' and '\' count as path separators; with neither, the whole text is the name.
  EXPECT_EQ(BothSlashesExtractFilename(u"a/b\\c"), u"c");
  EXPECT_EQ(BothSlashesExtractFilename(u"abc"), u"abc");
}

TEST(TabLines, DatesReadInTheShortDateOrder) {
  platform::FormatSettings settings;
  settings.ShortDateFormat = u"dd/mm/yyyy";
  const double christmas = *platform::EncodeDate(2020, 12, 25);
  // Day comes first here: '.' is also accepted as separator, "20" is read as 2020, and 12:00 adds
  // half a day.
  EXPECT_EQ(platform::TryStrToDateTime(u"25/12/2020", settings), christmas);
  EXPECT_NEAR(*platform::TryStrToDateTime(u"25.12.20 12:00", settings), christmas + 0.5, 1e-9);
  settings.ShortDateFormat = u"m/d/yyyy";
  EXPECT_EQ(platform::TryStrToDateTime(u"12/25/2020", settings), christmas);
  // Under m/d order, 25 cannot be a month, so the day-first text is refused.
  EXPECT_FALSE(platform::TryStrToDateTime(u"25/12/2020", settings));
  // A missing year or hour 25 makes the text fail rather than being adjusted.
  EXPECT_FALSE(platform::TryStrToDateTime(u"1/2", settings));
  EXPECT_FALSE(platform::TryStrToDateTime(u"1/2/3 25:00", settings));
}

}  // namespace
