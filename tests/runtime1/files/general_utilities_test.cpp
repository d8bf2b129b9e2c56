// General utilities: program-start messages, numbers and booleans as text, title casing,
// timing, small text helpers, the user's name and library functions.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "platform/date_time.h"
#include "platform/utf16_text.h"
#include "runtime1/definitions/GeneralRuntime1Const.h"
#include "runtime1/files/DLL_utils.h"
#include "runtime1/files/WinGenOk.h"
#include "runtime1/files/myKpSmall.h"
#include "runtime1/files/registry_utils.h"

namespace {

// Converts UTF-16 input to UTF-8 so that gtest can print the text of the failing case beside its
// expectation.
std::string A(std::u16string_view text) {
  return platform::Utf16ToUtf8(text);
}

TEST(CheckExec, ShowsTheMessageOfEachFailureCode) {
  std::vector<std::u16string> shown;
  // The lambda records every message text and requires an empty caption; it captures `shown` by
  // reference, so it must be removed before this test returns.
  Global_PlainMessageProc = [&](const std::u16string &caption, const std::u16string &text) {
    EXPECT_EQ(caption, u"");
    shown.push_back(text);
  };
  // Each case pairs a code and a file name with the single message CheckExec is expected to show,
  // or with an empty message when it must show none.
  struct Case {
    uint32_t code;
    std::u16string file, message;
  } cases[] = {{0, u"big.exe", u"Not enough memory to run big.exe"},
               {8, u"big.exe", u"Not enough memory to run big.exe"},
               {2, u"x.doc", u"Can't access x.doc"},
               {3, u"x.doc", u"Can't access x.doc"},
               {5, u"x.doc", u"Can't access x.doc"},
               {16, u"t.exe", u"t.exe already running"},
               {26, u"s.txt", u"Sharing problem: s.txt"},
               {27, u"/home/a.b/a.xyz", u"Can't handle files ending \".xyz\""},
               {31, u"/home/a.b/noext", u"Can't handle files ending \"\""},
               {30, u"d.dde", u"Can't communicate with d.dde"},
               {42, u"ok.doc", u""},
               {32, u"ok.doc", u""}};
  // CheckExec must hand back the code it was given unchanged, whether or not it shows a message.
  for (const Case &c : cases) {
    // Cleared per case so a message from an earlier code can never satisfy a later one.
    shown.clear();
    EXPECT_EQ(CheckExec(c.code, c.file), c.code);
    // An empty expected message means the code is not one CheckExec reports, as with 42 and 32
    // here.
    if (c.message.empty()) {
      EXPECT_TRUE(shown.empty()) << c.code;
    } else {
      // ASSERT rather than EXPECT, so that shown[0] is never read from an empty vector.
      ASSERT_EQ(shown.size(), 1u) << c.code;
      EXPECT_EQ(shown[0], c.message) << c.code;
    }
  }
  // Removes the recording lambda, whose captured vector is about to go out of scope, so later
  // tests cannot call into it.
  Global_PlainMessageProc = nullptr;
}

// A default TFormatSettings gives comma thousands and dot decimals, as the English columns below
// show.
TFormatSettings English() {
  return TFormatSettings{};
}
// Swaps only the two separators, so any difference between the two columns below comes from them
// alone.
TFormatSettings German() {
  TFormatSettings s;
  s.DecimalSeparator = u',';
  s.ThousandSeparator = u'.';
  return s;
}

// 16777216 and 16777217 sit where a float stops holding every integer, so matching text for both
// shows the integer path never goes through a float. INT64_MIN checks that the most negative value
// is still printed in full with its sign.
TEST(NumbersAsText, IntegersKeepEveryDigit) {
  struct Case {
    int64_t n;
    std::u16string english, german;
  } cases[] = {{0, u"0", u"0"},
               {999, u"999", u"999"},
               {1000, u"1,000", u"1.000"},
               {16777216, u"16,777,216", u"16.777.216"},
               {16777217, u"16,777,217", u"16.777.217"},
               {123456789, u"123,456,789", u"123.456.789"},
               {-1234567, u"-1,234,567", u"-1.234.567"},
               {INT64_MIN, u"-9,223,372,036,854,775,808", u"-9.223.372.036.854.775.808"}};
  for (const Case &c : cases) {
    EXPECT_EQ(IntToDecStr(c.n, English()), c.english);
    EXPECT_EQ(IntToDecStr(c.n, German()), c.german);
  }
  EXPECT_EQ(IntToDecStr(int32_t{16777217}, English()), u"16,777,217");
  EXPECT_EQ(IntToSingle(16777217), 16777216.0f);  // the float conversions do round
  // 4294967295 has no exact float, so it rounds up to the next power of two, 4294967296.
  EXPECT_EQ(CardinalToSingle(4294967295u), 4294967296.0f);
  EXPECT_EQ(Int64ToSingle(int64_t{1} << 40), 1099511627776.0f);
}

TEST(NumbersAsText, RealsHaveTwoDecimalsAndAnOptionalIntegerPart) {
  struct Case {
    double x;
    std::u16string english, german;
  } cases[] = {{1234.5, u"1,234.50", u"1.234,50"},
               {0.5, u".50", u",50"},
               {0.0, u".00", u",00"},
               {-1234567.891, u"-1,234,567.89", u"-1.234.567,89"},
               {999.999, u"1,000.00", u"1.000,00"},
               {-0.001, u".00", u",00"}};
  for (const Case &c : cases) {
    EXPECT_EQ(RealToDecStr(c.x, English()), c.english) << c.x;
    EXPECT_EQ(RealToDecStr(c.x, German()), c.german) << c.x;
  }
  // Neither NaN nor infinity has digits, so each is shown as a single asterisk.
  EXPECT_EQ(RealToDecStr(NAN, English()), u"*");
  EXPECT_EQ(RealToDecStr(INFINITY, English()), u"*");
}

// BooleanToStr gives the catalogue's text, and StrToBoolean accepts that text in any letter case;
// any other word, including "yes" and the empty string, reads as false.
TEST(BooleansAsText, FollowTheCatalogue) {
  EXPECT_EQ(BooleanToStr(true), u"true");
  EXPECT_EQ(BooleanToStr(false), u"false");
  EXPECT_TRUE(StrToBoolean(u"TRUE"));
  EXPECT_TRUE(StrToBoolean(u"True"));
  EXPECT_FALSE(StrToBoolean(u"yes"));
  EXPECT_FALSE(StrToBoolean(u""));
  // Once the catalogue entry is translated, only the new word counts as true. The translation is
  // then cleared so later tests see the default text again.
  ASSERT_TRUE(SetResStringTranslation("_QVTrue", u"wahr"));
  EXPECT_EQ(BooleanToStr(true), u"wahr");
  EXPECT_TRUE(StrToBoolean(u"WAHR"));
  EXPECT_FALSE(StrToBoolean(u"true"));
  ClearResStringTranslations();
}

// The expectations show that a letter is upper-cased after any non-letter and lower-cased
// otherwise. So a hyphen or apostrophe starts a new word, and "2nd" becomes "2Nd" because the
// digit is not a letter. Accented Latin and Cyrillic letters follow the same rule.
TEST(TextHelpers, TitleCasing) {
  struct Case {
    std::u16string in, out;
  } cases[] = {{u"hELLO wORLD", u"Hello World"},
               {u"jean-luc o'neill", u"Jean-Luc O'Neill"},
               {u"\u00e9LAN vital", u"\u00c9lan Vital"},
               {u"2nd time", u"2Nd Time"},
               {u"\u0434\u043e\u0431\u0440\u044b\u0439 \u0434\u0435\u043d\u044c",
                u"\u0414\u043e\u0431\u0440\u044b\u0439 \u0414\u0435\u043d\u044c"},
               {u"", u""}};
  for (const Case &c : cases) EXPECT_EQ(TitleCasedString(c.in), c.out) << A(c.in);
}

// A lone ampersand is doubled and an existing pair is kept, so text that is already doubled does
// not grow again. In a run of three, the pair stays and the leftover single is doubled, making
// four.
TEST(TextHelpers, AmpersandsAreDoubledOnce) {
  struct Case {
    std::u16string in, out;
  } cases[] = {{u"Save & exit", u"Save && exit"},
               {u"a&", u"a&&"},
               {u"&", u"&&"},
               {u"&File", u"&&File"},
               {u"a && b", u"a && b"},
               {u"a&&", u"a&&"},
               {u"a&&&b", u"a&&&&b"},
               {u"none", u"none"}};
  for (const Case &c : cases) EXPECT_EQ(DoubleAnyAmpersands(c.in), c.out) << A(c.in);
}

// "aabb" shows that removal continues on the joined remainder: cutting the middle "ab" leaves
// another "ab", which goes too. An empty part leaves the text untouched, and "aa" in "aaa" leaves
// "a".
TEST(TextHelpers, RemovalsQuotesAndEnds) {
  struct Sub {
    std::u16string part, text, out;
  } subs[] = {{u"ab", u"aabb", u""}, {u"ab", u"xabyab", u"xy"}, {u"", u"abc", u"abc"},
              {u"aa", u"aaa", u"a"}, {u"xyz", u"abc", u"abc"},  {u"ab", u"", u""}};
  for (const Sub &s : subs) EXPECT_EQ(SubStrClearedFromString(s.part, s.text), s.out) << A(s.text);
  // Every occurrence of the character is removed, wherever it stands and however many times it
  // repeats.
  EXPECT_EQ(ChrClearedFromString(u'-', u"a-b--c-"), u"abc");
  // One pair of quotes is stripped only when the text both starts and ends with a quote, and inner
  // quotes stay. A lone quote counts as both ends, so it gives an empty string.
  struct Quote {
    std::u16string in, out;
  } quotes[] = {{u"\"x\"", u"x"}, {u"\"\"", u""}, {u"\"x", u"\"x"},        {u"x\"", u"x\""},
                {u"\"", u""},     {u"", u""},     {u"\"a \"b\"", u"a \"b"}};
  for (const Quote &q : quotes) EXPECT_EQ(CutOutsideQuotes(q.in), q.out) << A(q.in);
  // Rightstr clamps its count: more than the length gives the whole text, and zero or a negative
  // count gives an empty string.
  EXPECT_EQ(Rightstr(u"abcdef", 2), u"ef");
  EXPECT_EQ(Rightstr(u"ab", 5), u"ab");
  EXPECT_EQ(Rightstr(u"ab", 0), u"");
  EXPECT_EQ(Rightstr(u"ab", -3), u"");
}

// IsOrdinaryNumberChar accepts only the ASCII digits, while IsADigitChar also accepts decimal
// digits from other scripts.
TEST(NumberHelpers, DigitsSwapsAndLimits) {
  EXPECT_TRUE(IsOrdinaryNumberChar(u'7'));
  EXPECT_FALSE(IsOrdinaryNumberChar(u'\u0663'));  // Arabic-Indic three
  EXPECT_TRUE(IsADigitChar(u'\u0663'));
  EXPECT_TRUE(IsADigitChar(u'0'));
  EXPECT_FALSE(IsADigitChar(u'a'));
  // Both compare as unsigned values, so 0xFFFFFFFF is the largest value rather than -1.
  EXPECT_EQ(MaxCardinal(0xFFFFFFFFu, 1), 0xFFFFFFFFu);
  EXPECT_EQ(MinCardinal(0xFFFFFFFFu, 1), 1u);
  int32_t a = 1, b = 2;
  ExchangeTwoIntegers(a, b);
  EXPECT_EQ(a, 2);
  std::u16string s = u"s", t = u"t";
  ExchangeTwoStrings(s, t);
  EXPECT_EQ(s, u"t");
  void *p = &a, *q = &b;
  ExchangeTwoPointers(p, q);
  EXPECT_EQ(p, &b);
  // The expectations show CorrectDivision returning the index of the first limit strictly greater
  // than the value: 10 is not below 10, so it gives index 1. A value at or beyond the last limit,
  // or an empty list, gives -1.
  const std::vector<int64_t> limits = {10, 100, 1000};
  EXPECT_EQ(CorrectDivision(5, limits), 0);
  EXPECT_EQ(CorrectDivision(10, limits), 1);
  EXPECT_EQ(CorrectDivision(999, limits), 2);
  EXPECT_EQ(CorrectDivision(1000, limits), -1);
  EXPECT_EQ(CorrectDivision(1, {}), -1);
}

// TDateTime counts days as a double, so 25/24 of a day is 90000 seconds. A span longer than one
// day checks that the count does not wrap at midnight, and the 2-second tolerance absorbs run
// time.
TEST(Timing, SecondsCountPastOneDay) {
  const TDateTime now = platform::NowAsDateTime();
  EXPECT_NEAR(static_cast<double>(SecondsElapsedSince(now - 25.0 / 24.0)), 90000.0, 2.0);
  EXPECT_NEAR(static_cast<double>(SecondsElapsedSince(now - 10.0 / 86400.0)), 10.0, 2.0);
  // Only the fraction of the day counts: .5 gives 43200 seconds, and .25 plus one second gives
  // 21600 + 1 = 21601.
  EXPECT_EQ(TodaysTimeInSeconds(45000.5), 43200);
  EXPECT_EQ(TodaysTimeInSeconds(45000.25 + 1.0 / 86400.0), 21601);
  EXPECT_EQ(TodayAsLongint(), static_cast<int32_t>(std::floor(now)));
  // StartTiming sets the reference point, and an immediate ElapsedTime must fall within one
  // second, which is 1/86400 of a day.
  StartTiming();
  const TDateTime elapsed = ElapsedTime(true);
  EXPECT_GE(elapsed, 0.0);
  EXPECT_LT(elapsed, 1.0 / 86400.0);
}

TEST(ProgramFile, DateAndYearOfTheRunningProgram) {
  // The upper bound allows one day beyond the current time.
  const TDateTime built = Compilation_DateTime();
  EXPECT_GT(built, 40000.0);  // after 2009
  EXPECT_LE(built, platform::NowAsDateTime() + 1.0);
  const std::u16string year = Compilation_Year();
  // The year must be four characters and must appear inside the date text.
  ASSERT_EQ(year.size(), 4u);
  EXPECT_NE(Compilation_Date().find(year), std::u16string::npos);
}

TEST(RawBuffers, ScanAndSwapStayInsideTheBuffer) {
  const char16_t text[] = u"abcabc";
  // The count limits the scan: with a limit of 2, index 2 is never looked at. A null buffer or a
  // zero count gives null rather than a pointer.
  EXPECT_EQ(StrLScanW(text, u'c', 6), text + 2);
  EXPECT_EQ(StrLScanW(text, u'c', 2), nullptr);
  EXPECT_EQ(StrLScanW(text, u'x', 6), nullptr);
  EXPECT_EQ(StrLScanW(nullptr, u'a', 6), nullptr);
  EXPECT_EQ(StrLScanW(text, u'a', 0), nullptr);

  // Swapping stops at the first zero unit. The zero itself reads the same swapped, and the unit
  // after it is left untouched.
  char16_t buffer[4] = {0x0102, 0x0304, 0, 0x0506};
  StrSwapByteOrder(buffer, 4);
  EXPECT_EQ(buffer[0], 0x0201);
  EXPECT_EQ(buffer[1], 0x0403);
  EXPECT_EQ(buffer[3], 0x0506);         // past the terminator
  // With no terminator, the capacity alone stops the swap, and the last unit is still swapped.
  char16_t full[2] = {0x0A0B, 0x0C0D};  // no terminator: the capacity stops it
  StrSwapByteOrder(full, 2);
  EXPECT_EQ(full[1], 0x0D0C);
  // A null buffer must be accepted with any capacity and leave the call without touching memory.
  StrSwapByteOrder(nullptr, 5);
}

// The cases expect only capital letters to count, at most two of them, so "McDonald Old" gives
// "MD". An all-lowercase name gives no initials, and a single capital gives one.
TEST(CurrentUser, NameAndInitials) {
  const std::u16string user = Registry_Current_User();
  EXPECT_FALSE(user.empty());
  struct Case {
    std::u16string name, initials;
  } cases[] = {{u"Ann Smith", u"AS"},
               {u"ann smith", u""},
               {u"McDonald Old", u"MD"},
               {u"\u00c9mile Zola", u"\u00c9Z"},
               {u"X", u"X"},
               {u"", u""}};
  for (const Case &c : cases) EXPECT_EQ(InitialsOf(c.name), c.initials) << A(c.name);
  // The registry's initials must equal InitialsOf applied to the same user name.
  EXPECT_EQ(Registry_Current_User_Initials(), InitialsOf(user));
}

// A successful find fills both the library handle and the function pointer. Closing returns true
// and zeroes both, so the record can be reused.
TEST(LibraryFunctions, FindCallAndRelease) {
  Tlibrary_rec rec;
  FindLibraryFunction(u"libm.so.6", u"cos", rec);
  ASSERT_NE(rec.Hinst, 0u);
  ASSERT_NE(rec.FPointer, nullptr);
  auto cosine = reinterpret_cast<double (*)(double)>(rec.FPointer);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_TRUE(CloseLibraryFunction(rec));
  EXPECT_EQ(rec.Hinst, 0u);
  EXPECT_EQ(rec.FPointer, nullptr);

  // A missing function still leaves the library loaded (nonzero handle), so the record must still
  // be closed, and closing it succeeds.
  FindLibraryFunction(u"libm.so.6", u"no_such_function", rec);
  EXPECT_NE(rec.Hinst, 0u);
  EXPECT_EQ(rec.FPointer, nullptr);
  EXPECT_TRUE(CloseLibraryFunction(rec));

  // FPointer is preset to a non-null value to show that a failed load clears it. Closing a record
  // with no library returns false.
  rec.FPointer = &rec;
  FindLibraryFunction(u"no_such_library.dll", u"f", rec);
  EXPECT_EQ(rec.Hinst, 0u);
  EXPECT_EQ(rec.FPointer, nullptr);
  EXPECT_FALSE(CloseLibraryFunction(rec));
}

// CopyAChunkTextStats adds the chunk into the global totals element by element, so two copies
// double each entry. An entry already at INT32_MAX stays at INT32_MAX instead of overflowing.
TEST(ChunkStats, AccumulateAndClear) {
  // Starting from cleared totals keeps counts left by earlier tests out of the sums.
  ClearGlobalOneTextStats();
  TSearchStatsRec chunk;
  chunk.number = {10, 1, 2, 3, 4};
  chunk.position = {0, 5, 6, 7, 8};
  chunk.out_of = {0, 9, 10, 11, INT32_MAX};
  CopyAChunkTextStats(chunk);
  CopyAChunkTextStats(chunk);
  EXPECT_EQ(GlobalOneFilesStats.number, (std::array<int32_t, 5>{20, 2, 4, 6, 8}));
  EXPECT_EQ(GlobalOneFilesStats.position, (std::array<int32_t, 5>{0, 10, 12, 14, 16}));
  EXPECT_EQ(GlobalOneFilesStats.out_of, (std::array<int32_t, 5>{0, 18, 20, 22, INT32_MAX}));
  // Clearing must also reset Global_in_heading, not only the totals.
  Global_in_heading = true;
  ClearGlobalOneTextStats();
  EXPECT_EQ(GlobalOneFilesStats, TSearchStatsRec{});
  EXPECT_FALSE(Global_in_heading);
}

TEST(GeneralSettings, FilledAtStart) {
  // The temporary path ends in a slash, so file names can be appended to it directly.
  EXPECT_FALSE(my_temp_path.empty());
  EXPECT_EQ(my_temp_path.back(), u'/');
  EXPECT_GT(Work_Area.Right, Work_Area.Left);
  EXPECT_GT(Work_Area.Bottom, Work_Area.Top);
  EXPECT_NE(UserDefaultFormatSettings.DecimalSeparator, 0);
  EXPECT_FALSE(UserDefaultFormatSettings.ShortDateFormat.empty());
  // GetLastErrorString is expected to read errno and give the system's text for it.
  errno = ENOENT;
  EXPECT_EQ(GetLastErrorString(), u"No such file or directory");
}

// The measurement system belongs to the region, not the language.
TEST(GeneralSettings, MeasurementSystemFollowsTheWholeLocale) {
  // Each locale id is paired with its expected system and its name, which labels any failure. The
  // neutral "en" id expects non-metric, and an unknown id expects metric.
  struct Case {
    uint32_t lcid;
    bool metric;
    const char *name;
  } cases[] = {
      {0x0409, false, "en-US"}, {0x0809, true, "en-GB"},   {0x0C09, true, "en-AU"},
      {0x1009, true, "en-CA"},  {0x540A, false, "es-US"},  {0x0C0A, true, "es-ES"},
      {0x080A, true, "es-MX"},  {0x0407, true, "de-DE"},   {0x0411, true, "ja-JP"},
      {0x0009, false, "en"},    {0x1234, true, "unknown"},
  };
  for (const Case &c : cases) EXPECT_EQ(UserDefaultMeasurements(c.lcid), c.metric) << c.name;
}

TEST(GeneralSettings, ControllerCaptionFollowsTheUsersDecimalSeparator) {
  // UserDefaultFormatSettings is a global read by other tests, so it is saved here and restored at
  // the end. The version number in the caption must follow whichever separator is current.
  const TFormatSettings saved = UserDefaultFormatSettings;
  UserDefaultFormatSettings.DecimalSeparator = u',';
  EXPECT_EQ(CorvaneControllerCaption(), u"Corvane Tools 7,0");
  UserDefaultFormatSettings.DecimalSeparator = u'.';
  EXPECT_EQ(CorvaneControllerCaption(), u"Corvane Tools 7.0");
  UserDefaultFormatSettings = saved;
}

}  // namespace
