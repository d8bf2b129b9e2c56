// Number lists in short human form, replacing at recorded positions, numbers in text, cleaning,
// replacing and case.
#include "runtime1/text/my_string_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/integer_text.h"
#include "platform/unicode_properties.h"
#include "runtime1/files/WinGenOk.h"

namespace {

// Each case is a list of lines and the text expected from it. A run of three or more consecutive
// rising values becomes "first-last", while a pair stays as two numbers and a falling order is
// kept as given: 1,2,3,5 gives "1-3,5", but 1,2,5 gives "1,2,5".
TEST(NumberLists, AbbreviatesRunsOfThreeOrMore) {
  struct Case {
    std::vector<std::u16string> lines;
    std::u16string expected;
  } cases[] = {
      {{u"1", u"2", u"3", u"5"}, u"1-3,5"},
      {{u"1", u"2", u"5"}, u"1,2,5"},
      {{u"1", u"2"}, u"1,2"},
      {{u"7"}, u"7"},
      {{u"5", u"3"}, u"5,3"},
      {{u"1", u"2", u"3", u"4"}, u"1-4"},
      {{u"1", u"x", u"2", u"3"}, u"1-3"},  // a line that does not read is never written
      {{u"x"}, u""},
      {{}, u""},
  };
  for (const Case &c : cases) {
    // All cases share one EXPECT line, so the expected text is traced to show which case failed.
    SCOPED_TRACE(testing::PrintToString(c.expected));
    EXPECT_EQ(HumanAbbreviatedNumberListString(std::span<const std::u16string>(c.lines)),
              c.expected);
  }
  // The integer form adds its second argument to each value: 0,1,2,4 become 1,2,3,5, giving
  // "1-3,5". INT32_MAX plus one does not fit in 32 bits, so it drops out.
  const int32_t values[] = {0, 1, 2, 4, INT32_MAX};
  EXPECT_EQ(HumanAbbreviatedNumberListString(values, 1), u"1-3,5");  // past 32 bits: left out
}

// A reversed range such as "3-1" expands to nothing, and a range with no start, such as "-2", runs
// up from 0.
TEST(NumberLists, ExpandsAndReadsBack) {
  struct Case {
    std::u16string text, expanded;
  } cases[] = {
      {u"1-3,5", u"1,2,3,5"},    {u"3-1", u""}, {u"-2", u"0,1,2"}, {u"1, 2", u"1,2"},
      {u"99999999999,4", u",4"},  // a number past 32 bits is no number
      {u"1-2000000", u""},        // a range too large reads as nothing
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(HumanAbbreviatedNumberListStringExpanded(c.text), c.expanded);
  }
  // There are 5888896 digits in 1 to 1000000 (9 + 180 + 2700 + 36000 + 450000 + 5400000 + 7), plus
  // 999999 commas, which makes 6888895 units.
  EXPECT_EQ(HumanAbbreviatedNumberListStringExpanded(u"1-1000000").size(), 6888895u);
  // The integer reading subtracts the offset: 1,2,3,5 less 1 gives 0,1,2,4.
  EXPECT_EQ(HumanAbbreviatedNumberListStringAsIntegers(u"1-3,5", 1),
            (std::vector<int32_t>{0, 1, 2, 4}));
  EXPECT_EQ(HumanAbbreviatedNumberListStringAsIntegers(u"99999999999,4", 0),
            (std::vector<int32_t>{4}));
  EXPECT_EQ(HumanAbbreviatedNumberListStringAsIntegers(u"-2147483648", 1),
            (std::vector<int32_t>{}));  // 0 - 1 would wrap: left out
  // Positions count from 1: position 4 of 1,2,3,5 is "5" and position 2 is "2". Position 9, past
  // the end, also gives "5", while "1," at 5 gives nothing.
  EXPECT_EQ(ANumberInHumanString(u"1-3,5", 4), u"5");
  EXPECT_EQ(ANumberInHumanString(u"1-3,5", 9), u"5");
  EXPECT_EQ(ANumberInHumanString(u"1-3,5", 2), u"2");
  EXPECT_EQ(ANumberInHumanString(u"1,", 5), u"");
}

// Only the third field of each entry carries the place; the others stay zero, so these tests
// depend on that field alone.
TInsertedTextPositionList PositionsOf(std::initializer_list<int32_t> places) {
  TInsertedTextPositionList list;
  for (const int32_t p : places) list.Add({0, 0, p, 0});
  return list;
}

// Places count from 1. With at_left a place names where "cat" starts (3 and 13); with at_right it
// names the unit just after its end (6 and 16). The list is taken in text order, whatever order it
// is given in.
TEST(CopyStringsReplacing, ReplacesAtEachValidPositionInOrder) {
  const std::u16string text = u"a cat and a cat";
  struct Case {
    std::initializer_list<int32_t> places;
    TRightOrLeft where;
    std::u16string expected;
  } cases[] = {
      {{3, 13}, at_left, u"a dogs and a dogs"},
      {{13, 3}, at_left, u"a dogs and a dogs"},  // any order of the list
      {{6, 16}, at_right, u"a dogs and a dogs"},
      {{0, 14, 100, -5}, at_left, text},       // outside the text: skipped
      {{3, 4}, at_left, u"a dogs and a cat"},  // overlapping the one before: skipped
  };
  for (const Case &c : cases) {
    EXPECT_EQ(CopyStringsReplacing(text, u"cat", u"dogs", PositionsOf(c.places), c.where),
              c.expected);
  }
  // Place 1 replaces units 1–2 with "b", place 2 overlaps that match and is skipped, and place 3
  // replaces units 3–4, which gives "bb".
  EXPECT_EQ(CopyStringsReplacing(u"aaaa", u"aa", u"b", PositionsOf({1, 2, 3}), at_left), u"bb");
}

TEST(NumbersInText, Formats) {
  // The switch to a larger unit comes only above the limit, and the shown value is truncated:
  // 1048577 / 1024 gives 1024Kb.
  EXPECT_EQ(ValueToByteStr(1048576), u"1048576bytes");
  EXPECT_EQ(ValueToByteStr(1048577), u"1024Kb");
  EXPECT_EQ(ValueToByteStr(8388609), u"8Mb");
  EXPECT_EQ(ValueToByteStr(8589934593), u"8Gb");
  // The width counts the sign, so -5 at width 4 gives "-005". A number wider than the width is not
  // cut.
  EXPECT_EQ(WithLeftZeros(5, 42), u"00042");
  EXPECT_EQ(WithLeftZeros(2, 123), u"123");
  EXPECT_EQ(WithLeftZeros(4, -5), u"-005");
}

// The last two digits decide the suffix: 11 to 13 (and 111, 112) take "th", while 122 takes "nd"
// and -1 takes "st".
TEST(NumbersInText, OrdinalsOfTheTeensTakeTh) {
  struct Case {
    int32_t n;
    const char16_t *format;
  } cases[] = {{1, u"%dst"},   {2, u"%dnd"},   {3, u"%drd"},   {4, u"%dth"},
               {11, u"%dth"},  {12, u"%dth"},  {13, u"%dth"},  {21, u"%dst"},
               {111, u"%dth"}, {112, u"%dth"}, {122, u"%dnd"}, {-1, u"%dst"}};
  for (const Case &c : cases) EXPECT_EQ(OrdinalFormatOf(c.n), c.format) << c.n;
}

// Commas, a dot and '%' may be part of a number, and the empty text counts as one. A leading blank
// or a trailing letter makes the text no number, and there is no 32-bit limit.
TEST(NumbersInText, Tests) {
  struct Case {
    std::u16string text;
    bool number;
    std::u16string digits;
  } cases[] = {{u"12", true, u"12"},
               {u"1,234.5%", true, u"12345"},
               {u"", true, u""},
               {u"12a", false, u"12"},
               {u"$1F", false, u"$1F"},
               {u" 7", false, u" 7"},
               {u"99999999999", true, u"99999999999"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(IsANumber(c.text), c.number);
    EXPECT_EQ(DigitsOnlyOf(c.text), c.digits);
  }
  EXPECT_EQ(IntegerInsideSquareBrackets(u"ab[12]"), 12);
  EXPECT_EQ(IntegerInsideSquareBrackets(u"none"), 0);
  // Text with no bracket gives 0, but a bracket holding no digits throws.
  EXPECT_THROW(IntegerInsideSquareBrackets(u"[x]"), platform::ConvertError);
  // The result is the 1-based place of the first digit at or after the start; a negative start
  // acts as 1, and -1 means no digit.
  EXPECT_EQ(PositionOfNumberInString(u"ab1c2", 4), 5);
  EXPECT_EQ(PositionOfNumberInString(u"ab1c2", -3), 3);
  EXPECT_EQ(PositionOfNumberInString(u"abc", 1), -1);
  EXPECT_EQ(WideStringFromCardinal(65), u"A");
  // 65536 does not fit in one UTF-16 unit, so '?' stands in for it.
  EXPECT_EQ(WideStringFromCardinal(65536), u"?");
}

// Each UTF-16 unit becomes unpadded hex followed by a comma, so a surrogate pair is two groups and
// the text reads back unit for unit.
TEST(NumbersInText, HexRoundTripsEveryUnit) {
  const std::u16string text = u"A\u0101\xD83D\xDE00\u00FF";
  EXPECT_EQ(ToHexNumStr(u"A\u0101"), u"41,101,");
  EXPECT_EQ(FromHexNumStr(ToHexNumStr(text)), text);
  EXPECT_EQ(FromHexNumStr(u"41,42,"), u"AB");    // the old two-digit form
  EXPECT_EQ(FromHexNumStr(u"41,zz,42,"), u"A");  // a group that does not read ends the reading
  // 12345 is beyond one unit, so reading stops there.
  EXPECT_EQ(FromHexNumStr(u"41,12345,"), u"A");  // more than one unit
}

// By default a run of CRLFs shrinks to one CRLF; runs that use LF alone are not touched.
TEST(Cleaning, LineEnds) {
  struct Case {
    std::u16string text, expected;
  } cases[] = {
      {u"a\r\n\r\nb", u"a\r\nb"}, {u"a\r\n", u"a\r\n"},   {u"a\r\n\r\n", u"a\r\n"},
      {u"a\rb", u"a\rb"},         {u"a\n\nb", u"a\n\nb"},  // a run that begins with LF is kept
  };
  for (const Case &c : cases) EXPECT_EQ(StrippedMultipleLineEnds(c.text), c.expected);
  // A limit of 2 lets two CRLFs in a row stand.
  EXPECT_EQ(StrippedMultipleLineEnds(u"a\r\n\r\n\r\nb\r\nc", 2), u"a\r\n\r\nb\r\nc");
  EXPECT_EQ(RemovedEmptyLinesOf(u"a\r\n  \r\n\r\nb\r\n \t"), u"a\r\nb\r\n");
  EXPECT_EQ(RemovedEmptyLinesOf(u"\r\n\r\n"), u"");
  // The first line keeps its indent; only lines after a line end lose it.
  EXPECT_EQ(StrippedSpacesAtLineStarts(u"  a\r\n  b\r\nc"), u"  a\r\nb\r\nc");
  int32_t added = 0;
  // "\n" gains a CR and a lone "\r" gains an LF, which makes two additions; the existing "\r\n" is
  // left alone.
  EXPECT_EQ(UnixStringToWindowsString(added, std::u16string_view(u"a\nb\rc\r\nd")),
            u"a\r\nb\r\nc\r\nd");
  EXPECT_EQ(added, 2);
  EXPECT_EQ(UnixStringToWindowsString(added, std::string_view("\n\n")), "\r\n\r\n");
  // The count is set anew by each call, not added to: it reads 2 again after the second call.
  EXPECT_EQ(added, 2);
}

TEST(Cleaning, Characters) {
  struct Case {
    std::u16string (*routine)(std::u16string_view);
    std::u16string text, expected;
  } cases[] = {
      {StrippedSpacesBeforePunctuation, u"Hello , world !", u"Hello, world!"},
      {StrippedSpacesBeforePunctuation, u"a  b", u"a  b"},
      {StrippedSpacesBeforePunctuation, u"a \t.", u"a\t."},
      {StrippedOfSingleAmpersands, u"&File && more", u"File & more"},
      {AcceptableFilename, u"a<b>:c?\"'*./\\|", u"a(b)_c________"},
      {StrippedOfCommas, u"1,234,5", u"12345"},
      {DoubleQuotesAdded, u"  a b ", u"\"a b\""},
      {DoubleQuotesRemoved, u" \"a\" ", u"a"},
      {WideTrimSpaceOnly, u"\u00A0a\u3000", u"a"},
      {BackwardsStr, u"ab\xD83D\xDE00",
       u"\xD83D\xDE00"
       u"ba"},
      {InterspersedWithSpaces, u"ab", u"a b "},
      {EnsurePrecomposed, u"e\u0301", u"\u00E9"},
  };
  // Each routine takes one view and returns a string, so a single table covers them all.
  for (const Case &c : cases) EXPECT_EQ(c.routine(c.text), c.expected);
  EXPECT_EQ(StripWhiteSpaceAndCRLFW(u"a \r\n b\t\tc", 100), u"a b c");
  EXPECT_EQ(StripWhiteSpaceAndCRLFW(u"a \r\n b", 3), u"a \n b");
  EXPECT_EQ(StripWhiteSpaceAndCRLFW(u"a  b", -1), u"a  b");
  // Only one leading 'x' goes.
  EXPECT_EQ(RemovedInitialChar(u"xxa", u'x'), u"xa");
}

TEST(Replacing, CountsAndCaseFolding) {
  std::u16string text = u"a-b-c";
  // The count of changed units is returned, and the text changes in place.
  EXPECT_EQ(Replace1With2In(u'-', u'+', text), 2);
  EXPECT_EQ(text, u"a+b+c");
  // 'a' becomes 'A' and each '+' becomes '_', which makes three changes.
  EXPECT_EQ(Replace2With4In(u'a', u'+', u'A', u'_', text), 3);
  EXPECT_EQ(text, u"A_b_c");
  int32_t count = 0;
  EXPECT_EQ(ReplaceAnyOfTheseWithChar(u".,", u"a.b,c", u' ', count), u"a b c");
  EXPECT_EQ(count, 2);
  const uint8_t all_ignoring = TReplaceFlag::rfReplaceAll | TReplaceFlag::rfIgnoreCase;
  EXPECT_EQ(AnsiStringReplace("caf\xE9", "\xC9", "e", all_ignoring), "cafe");
  EXPECT_EQ(AnsiStringReplace("Cat cat", "CAT", "dog", all_ignoring), "dog dog");
  // Without rfReplaceAll only the first match changes.
  EXPECT_EQ(
      AnsiStringReplace("Cat cat", "CAT", "dog", static_cast<uint8_t>(TReplaceFlag::rfIgnoreCase)),
      "dog cat");
  // Without rfIgnoreCase, "Cat" does not match "cat".
  EXPECT_EQ(
      AnsiStringReplace("Cat cat", "cat", "dog", static_cast<uint8_t>(TReplaceFlag::rfReplaceAll)),
      "Cat dog");
  EXPECT_EQ(FromColumnedWidestringToVerticalTabbed(u"a|b", u'|'), u"a\vb");
}

TEST(Case, TitleAndOutput) {
  // True also capitalises after an apostrophe or hyphen, and '[' starts a new word too; the other
  // letters are lowered.
  EXPECT_EQ(TitleCase(u"o'neil-smith", true), u"O'Neil-Smith");
  EXPECT_EQ(TitleCase(u"o'neil-smith", false), u"O'neil-smith");
  EXPECT_EQ(TitleCase(u"HELLO[world", true), u"Hello[World");
  // A change that would lengthen the text is skipped, so 'ß' stays.
  EXPECT_EQ(OutputConvertedStr(upper_case_output, u"straße"), u"STRAßE");  // length kept
  EXPECT_EQ(OutputConvertedStr(lower_case_output, u"ABC"), u"abc");
  EXPECT_EQ(OutputConvertedStr(as_it_comes_output, u"aB"), u"aB");
  std::u16string turkish = u"istanbul";
  // The locale argument decides the case change: here the lower-case 'i' becomes the dotted
  // capital.
  WinUpperCased(0x041F, turkish);
  EXPECT_EQ(turkish, u"\u0130STANBUL");
}

}  // namespace

namespace {

// Pins the user's number format for the duration of a test.
class UserFormatPinned {
 public:
  // The global settings are copied first and then set to '.' and ',', so the expected strings do
  // not depend on the machine's locale.
  UserFormatPinned() : saved_(UserDefaultFormatSettings) {
    UserDefaultFormatSettings.DecimalSeparator = u'.';
    UserDefaultFormatSettings.ThousandSeparator = u',';
  }
  // The destructor puts the copy back, so an object must outlive the checks that rely on it.
  ~UserFormatPinned() { UserDefaultFormatSettings = saved_; }

 private:
  TFormatSettings saved_;
};

TEST(NumbersInText, UserFormats) {
  const UserFormatPinned pinned;
  EXPECT_EQ(EasiestNRepresentationOfLargeNumber(999.f), u"999");
  // Values are shown with one decimal and a unit letter: 1234567 gives "1.2M".
  EXPECT_EQ(EasiestNRepresentationOfLargeNumber(1500.f), u"1.5K");
  EXPECT_EQ(EasiestNRepresentationOfLargeNumber(1234567.f), u"1.2M");
  EXPECT_EQ(EasiestNRepresentationOfLargeNumber(3e15f), u"3.0Yikes");
  // 0.0499999 rounds to 0.05, while 0.123 keeps three decimals.
  EXPECT_EQ(PValueStr(0.0499999), u"0.05");
  EXPECT_EQ(PValueStr(0.001000001), u"0.001");
  EXPECT_EQ(PValueStr(0.123), u"0.123");
  // With both flags on the text gets thousands separators and '%'; with both off it gets neither.
  EXPECT_EQ(FormattedWithDecimals(1234.5, 2, true, true), u"1,234.50%");
  EXPECT_EQ(FormattedWithDecimals(1234.5, 1, false, false), u"1234.5");
}

TEST(NumberLists, MonthsByTheirShortNames) {
  const std::u16string january = platform::ShortMonthName(1);
  // The expected text is built from the same platform names, so the check holds in any locale, and
  // the ASSERT makes sure a name exists. 13 is not a month and stays as it is, and in this case
  // the second "01" is left as written.
  ASSERT_FALSE(january.empty());
  EXPECT_EQ(HumanAbbreviatedNumberListStringToMonths(u"01,02,13,01"),
            january + u"," + platform::ShortMonthName(2) + u",13,01");
}

}  // namespace
