// Shifted Julian dates, the cleared date, time-line periods and labels, and dates as text.
#include "runtime1/locale/JulianDateRoutines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "runtime1/definitions/GeneralRuntime1Const.h"

// Lets gtest print a date as year-month-day in failure messages and in the PrintToString labels of
// the SCOPED_TRACE calls below, rather than as raw bytes.
void PrintTo(const TYearMonthDay &d, std::ostream *os) {
  *os << d.year << "-" << d.month << "-" << d.day;
}
// The same for date-times, which the format reading and writing tests compare.
void PrintTo(const TYrMmDyHrMn &d, std::ostream *os) {
  *os << d.year << "-" << d.month << "-" << d.day << " " << d.hour << ":" << d.minute;
}

namespace {

constexpr double kNoDateJulian = 1903316.5;  // the shifted Julian date of -4001-01-01
// The cleared date. ClearAYearMonthDayRec and AClearYearMonthDayRec produce it, failed conversions
// return it, and IsNoDate recognises it.
const TYearMonthDay kNoDate{-4001, 1, 1};
// The 32-bit extremes test conversions and period bounds whose arithmetic would leave the int32
// range.
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();

// Labels are checked under fixed English settings with "/" between the parts of a date.
class JulianDates : public testing::Test {
 protected:
  // Each test starts from default settings, so a separator changed by one test cannot alter the
  // labels another expects. The previous settings are kept to be restored.
  void SetUp() override {
    saved_ = UserDefaultFormatSettings;
    UserDefaultFormatSettings = platform::FormatSettings{};
  }
  // TearDown runs even after a failed assertion, so the settings are always restored.
  void TearDown() override { UserDefaultFormatSettings = saved_; }

 private:
  TFormatSettings saved_;
};

// The shift adds 4500 to the year before the Julian day is counted: -450 maps to 4050, -4499 to
// 0001 and 5499 to 9999. The storable years are therefore -4499 through 5499. Each case is checked
// in both directions.
TEST_F(JulianDates, ShiftedJulianDatesBothWays) {
  struct Case {
    TYearMonthDay date;
    double julian;
  } const cases[] = {
      {{-450, 3, 15}, 3200365.5},  // that of 4050-03-15
      {{1066, 7, 1}, 3754180.5},      {{2000, 1, 1}, 4095136.5}, {{1995, 3, 7}, 4093375.5},
      {{-4499, 1, 1}, 1721425.5},   // the first storable day: that of 0001-01-01
      {{5499, 12, 31}, 5373483.5},  // the last: that of 9999-12-31
      {{-4001, 1, 1}, kNoDateJulian},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.date));
    EXPECT_EQ(YearMonthDayToJulianAddingConst(c.date), c.julian);
    EXPECT_EQ(JulianDateToYearMonthDayRemovingConst(c.julian), c.date);
  }
  // Without the shift, 2000-01-01 gets its ordinary Julian date, which differs from the shifted
  // one by the days of 4500 years.
  EXPECT_EQ(YearMonthDayToJulianDateSemConvertir({2000, 1, 1}), 2451544.5);
}

// The expectations imply that the month is clamped to 1..12 and the day to 1..31 before the day is
// checked against its month. Day 40 becomes 31, which is real in December, but 30 February stays
// 30 and gives 0. A day must exist both in the real year and in the shifted one. So 1900-02-29
// fails in 1900 and 2000-02-29 fails in 6500, while 2004 (6504) has the day.
TEST_F(JulianDates, MonthAndDayAreClampedButAMissingDayGivesZero) {
  struct Case {
    TYearMonthDay date;
    double julian;
  } const cases[] = {
      {{2001, 13, 40}, 4095865.5},  // clamped to 2001-12-31
      {{2000, 0, 0}, 4095136.5},    // clamped to 2000-01-01
      {{2001, 2, 30}, 0},
      {{2001, 4, 31}, 0},
      {{-4500, 12, 31}, 0},
      {{5500, 1, 1}, 0},
      {{kMaxInt, 1, 1}, 0},
      {{kMinInt, 1, 1}, 0},
      // No real day, and a real day that the shifted calendar (year 6500) lacks.
      {{1900, 2, 29}, 0},
      {{2000, 2, 29}, 0},
      {{2004, 2, 29}, 4096655.5},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.date));
    EXPECT_EQ(YearMonthDayToJulianAddingConst(c.date), c.julian);
  }
  // The unshifted conversion rejects the same impossible day, and also gives 0 for 0000-12-31,
  // although year 0 is storable once shifted.
  EXPECT_EQ(YearMonthDayToJulianDateSemConvertir({2001, 2, 30}), 0);
  EXPECT_EQ(YearMonthDayToJulianDateSemConvertir({0, 12, 31}), 0);
}

// Zero, non-numbers and values outside the storable days read back as no date, never as today.
TEST_F(JulianDates, UnconvertibleJulianDatesReadAsNoDate) {
  // The list brackets the storable range: 1721424.5 is one day before the first storable Julian
  // date and 5373484.5 one day after the last.
  const double bad[] = {0, std::nan(""), INFINITY, -INFINITY, -1, 1721424.5, 5373484.5, 1e300};
  for (double j : bad) {
    SCOPED_TRACE(j);
    EXPECT_EQ(JulianDateToYearMonthDayRemovingConst(j), kNoDate);
    EXPECT_EQ(JulianToStringRemovingConst(j, tlpb_days, false), u"??");
  }
}

// A Julian date with a fraction is an instant: it lies in the day that holds it, also for years
// whose shifted date-times are negative.
TEST_F(JulianDates, FractionsFallInTheDayThatHoldsThem) {
  // A Julian day starts at .5, so 3200365.5 + 0.99 is still 15 March, and 0.01 earlier is the
  // 14th.
  EXPECT_EQ(JulianDateToYearMonthDayRemovingConst(3200365.5 + 0.99), (TYearMonthDay{-450, 3, 15}));
  EXPECT_EQ(JulianDateToYearMonthDayRemovingConst(3200365.5 - 0.01), (TYearMonthDay{-450, 3, 14}));
  // Year -3000 shifts to 1500; j - 0.25 must fall on the 14th, which rounding toward zero would
  // not give.
  const double j = YearMonthDayToJulianAddingConst({-3000, 6, 15});
  EXPECT_EQ(JulianDateToYearMonthDayRemovingConst(j + 0.75), (TYearMonthDay{-3000, 6, 15}));
  EXPECT_EQ(JulianDateToYearMonthDayRemovingConst(j - 0.25), (TYearMonthDay{-3000, 6, 14}));
}

// The stored 29 February 6400 is no real day (1900 is a common year): it reads as the 28th.
TEST_F(JulianDates, StoredLeapDaysOfRealCommonYearsReadAsRealDays) {
  // EncodeDate accepts 6400-02-29 because 6400 is a leap year. Adding 2415018.5 turns the encoded
  // date-time into the Julian date of that stored day, so both reading paths can be checked
  // against one stored value.
  const double stored_6400_02_29 = *platform::EncodeDate(6400, 2, 29) + 2415018.5;
  EXPECT_EQ(JulianDateToYearMonthDayRemovingConst(stored_6400_02_29), (TYearMonthDay{1900, 2, 28}));
  EXPECT_EQ(DateToYearMonthDayRemovingConst(*platform::EncodeDate(6400, 2, 29)),
            (TYearMonthDay{1900, 2, 28}));
  // The next stored day reads as 1 March, so the stored 28th and 29th both map to 28 February
  // 1900.
  EXPECT_EQ(JulianDateToYearMonthDayRemovingConst(stored_6400_02_29 + 1),
            (TYearMonthDay{1900, 3, 1}));
  // The typed real leap day gives the no-date value because the shifted year 6500 has no 29
  // February.
  EXPECT_EQ(UserStrDateAndTimeParsed(u"2000/2/29"), kNoDateJulian);
}

TEST_F(JulianDates, DateTimes) {
  // 36526 is 2000-01-01 as a date-time and .75 its evening; the fraction is dropped, giving the
  // Julian date of the whole day.
  const double new_year_2000_evening = 36526.75;
  EXPECT_EQ(DateTimeToJulianAddingConst(new_year_2000_evening),
            YearMonthDayToJulianAddingConst({2000, 1, 1}));
  // Year 5500 is past the last storable year, so the conversion gives 0, as a NaN does.
  EXPECT_EQ(DateTimeToJulianAddingConst(*platform::EncodeDate(5500, 1, 1)), 0);
  EXPECT_EQ(DateTimeToJulianAddingConst(std::nan("")), 0);
  // With false the year stays 2000; the removing variant takes 4500 off and gives -2500.
  EXPECT_EQ(DateToYearMonthDay(new_year_2000_evening, false), (TYearMonthDay{2000, 1, 1}));
  EXPECT_EQ(DateToYearMonthDayRemovingConst(new_year_2000_evening), (TYearMonthDay{-2500, 1, 1}));
  // A date-time far before any storable day gives the cleared date, and so does a NaN with the
  // flag true.
  EXPECT_EQ(DateToYearMonthDay(-700000, false), kNoDate);
  EXPECT_EQ(DateToYearMonthDay(std::nan(""), true), kNoDate);
}

TEST_F(JulianDates, ClearedDate) {
  TYearMonthDay d{1995, 3, 7};
  // Clearing overwrites the record in place; the value-returning form gives the same cleared date.
  ClearAYearMonthDayRec(d);
  EXPECT_EQ(d, kNoDate);
  EXPECT_EQ(AClearYearMonthDayRec(), kNoDate);
  EXPECT_TRUE(IsNoDate(d));
}

// Full labels give the year as four digits, with a sign when negative, plus the parts the basis
// needs. Abbreviated ones give only the period's own part, rounded down, so -450 gives century
// -500 and two-digit year -50. The week cases fit the day divided by seven: 7 gives 1, 16 gives 2,
// 28 gives 4.
TEST_F(JulianDates, Labels) {
  struct Case {
    TYearMonthDay date;
    TTimeLinePlotbase basis;
    const char16_t *full;
    const char16_t *abbreviated;
  } const cases[] = {
      {{1995, 3, 7}, tlpb_millennia, u"1995", u"1000"},
      {{1995, 3, 7}, tlpb_centuries, u"1995", u"1900"},
      {{1995, 3, 7}, tlpb_decades, u"1995", u"1990"},
      {{1995, 3, 7}, tlpb_years, u"1995", u"95"},
      {{1995, 3, 7}, tlpb_months, u"1995/Mar", u"Mar"},
      {{1995, 3, 7}, tlpb_weeks, u"1995/Mar/07", u"1"},
      {{1995, 3, 16}, tlpb_weeks, u"1995/Mar/16", u"2"},
      {{1995, 2, 28}, tlpb_weeks, u"1995/Feb/28", u"4"},
      {{1995, 3, 7}, tlpb_days, u"1995/Mar/07", u"7"},
      {{1995, 3, 7}, tlpb_hours, u"1995/Mar/07 00", u"0"},
      {{1995, 3, 7}, tlpb_custom, u"1995/Mar/07 00:00", u"95/Mar/07 00:00"},
      {{-450, 3, 15}, tlpb_months, u"-0450/Mar", u"Mar"},
      {{-450, 3, 15}, tlpb_centuries, u"-0450", u"-500"},
      {{-450, 3, 15}, tlpb_years, u"-0450", u"-50"},
      {{7, 12, 31}, tlpb_years, u"0007", u"07"},
      {{2000, 2, 29}, tlpb_days, u"2000/Feb/29", u"29"},
      {{1999, 2, 29}, tlpb_days, u"??", u"??"},   // no such day
      {{-4001, 1, 1}, tlpb_years, u"??", u"??"},  // no date
      {{-4001, 6, 6}, tlpb_days, u"??", u"??"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.date) + " basis " + std::to_string(c.basis));
    EXPECT_EQ(YearMonthDayAsString(c.date, c.basis), c.full);
    EXPECT_EQ(AbbreviatedYearMonthDayAsString(c.date, c.basis), c.abbreviated);
    // A shifted Julian date of 0 is skipped: 2000-02-29 still has a label but no shifted Julian
    // date, and 0 would read back as no date.
    const double j = YearMonthDayToJulianAddingConst(c.date);
    if (j != 0) {
      EXPECT_EQ(JulianToStringRemovingConst(j, c.basis, false), c.full);
      EXPECT_EQ(JulianToStringRemovingConst(j, c.basis, true), c.abbreviated);
    }
  }
}

TEST_F(JulianDates, LabelsUseTheLocaleDateSeparator) {
  // Only the produced label follows the settings; the pattern returned for the basis still holds
  // "/".
  UserDefaultFormatSettings.DateSeparator = u'.';
  EXPECT_EQ(YearMonthDayAsString({1995, 3, 7}, tlpb_days), u"1995.Mar.07");
  EXPECT_EQ(TimeLineBasisFormatString(tlpb_days), u"yyyy/mmm/dd");
}

// Each basis bounds the date by its enclosing period. The weeks basis uses the month, and days,
// hours and unknown give the date itself. For kMinInt, the decade start -2147483650 is below the
// 32-bit range and gives no date, while the end -2147483641 fits. For kMaxInt, the millennium end
// 2147483999 does not fit.
TEST_F(JulianDates, PeriodBounds) {
  struct Case {
    TYearMonthDay date;
    TTimeLinePlotbase basis;
    TYearMonthDay start, end;
  } const cases[] = {
      {{1987, 6, 15}, tlpb_decades, {1980, 1, 1}, {1989, 12, 31}},
      {{1987, 6, 15}, tlpb_weeks, {1987, 6, 1}, {1987, 6, 30}},
      {{1987, 6, 15}, tlpb_years, {1987, 1, 1}, {1987, 12, 31}},
      {{1987, 6, 15}, tlpb_millennia, {1000, 1, 1}, {1999, 12, 31}},
      {{2023, 2, 10}, tlpb_months, {2023, 2, 1}, {2023, 2, 28}},
      {{2024, 2, 10}, tlpb_months, {2024, 2, 1}, {2024, 2, 29}},
      {{1900, 2, 10}, tlpb_months, {1900, 2, 1}, {1900, 2, 28}},
      // Years before 1 round down, so that the period holds the date.
      {{-450, 3, 15}, tlpb_centuries, {-500, 1, 1}, {-401, 12, 31}},
      {{-450, 3, 15}, tlpb_millennia, {-1000, 1, 1}, {-1, 12, 31}},
      {{-5, 5, 5}, tlpb_decades, {-10, 1, 1}, {-1, 12, 31}},
      {{0, 5, 5}, tlpb_decades, {0, 1, 1}, {9, 12, 31}},
      {{1987, 6, 15}, tlpb_days, {1987, 6, 15}, {1987, 6, 15}},
      {{1987, 6, 15}, tlpb_hours, {1987, 6, 15}, {1987, 6, 15}},
      {{1987, 6, 15}, tlpb_unknown, {1987, 6, 15}, {1987, 6, 15}},
      // No date, no such day, and a bound past the 32-bit years give no date.
      {{-4001, 1, 1}, tlpb_decades, kNoDate, kNoDate},
      {{2023, 2, 29}, tlpb_years, kNoDate, kNoDate},
      {{2023, 2, 29}, tlpb_days, kNoDate, kNoDate},
      {{kMaxInt, 1, 1}, tlpb_millennia, {2147483000, 1, 1}, kNoDate},
      {{kMinInt, 1, 1}, tlpb_decades, kNoDate, {-2147483641, 12, 31}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.date) + " basis " + std::to_string(c.basis));
    EXPECT_EQ(StartOfPeriod(c.date, c.basis), c.start);
    EXPECT_EQ(EndOfPeriod(c.date, c.basis), c.end);
  }
}

// For every basis and every tenth day of the storable years, the period's bounds are real days
// and hold the date.
TEST_F(JulianDates, PeriodBoundsAreRealDaysAroundTheDate) {
  const TTimeLinePlotbase bases[] = {tlpb_millennia, tlpb_centuries, tlpb_decades, tlpb_years,
                                     tlpb_months,    tlpb_weeks,     tlpb_days};
  // The range is that of the storable years, counted in civil days, so stepping by ten days needs
  // no calendar logic here.
  const int64_t first = platform::DaysFromCivil(-4499, 1, 1);
  const int64_t last = platform::DaysFromCivil(5499, 12, 31);
  auto days = [](const TYearMonthDay &d) {
    return platform::DaysFromCivil(d.year, d.month, d.day);
  };
  for (int64_t day = first; day <= last; day += 10) {
    const platform::CivilDate c = platform::CivilFromDays(day);
    const TYearMonthDay date{c.year, c.month, c.day};
    // The cleared date lies in the range but has no period, so it is skipped. ASSERT ends the test
    // at the first failure, so a systematic error cannot repeat for each of the many days.
    if (IsNoDate(date)) continue;
    for (TTimeLinePlotbase basis : bases) {
      const TYearMonthDay start = StartOfPeriod(date, basis);
      const TYearMonthDay end = EndOfPeriod(date, basis);
      ASSERT_TRUE(platform::IsValidCivilDate(start.year, start.month, start.day))
          << testing::PrintToString(date) << " basis " << basis;
      ASSERT_TRUE(platform::IsValidCivilDate(end.year, end.month, end.day))
          << testing::PrintToString(date) << " basis " << basis;
      ASSERT_LE(days(start), day) << testing::PrintToString(date) << " basis " << basis;
      ASSERT_GE(days(end), day) << testing::PrintToString(date) << " basis " << basis;
    }
  }
}

// For years, 2001-01-01 to 2005-01-01 is 1461 days, exactly four years of 365.25. That gives five
// periods, with the last date in the fifth. 2001 to 2002 is 365 days, under one year, so it gives
// one. Hours, custom and any missing or unstorable date give one period numbered 0.
TEST_F(JulianDates, PeriodCountsAndNumbers) {
  struct Case {
    TYearMonthDay first, last;
    TTimeLinePlotbase basis;
    int32_t count, last_index;
  } const cases[] = {
      {{1900, 1, 1}, {1999, 12, 31}, tlpb_centuries, 1, 0},
      {{1900, 1, 1}, {1999, 12, 31}, tlpb_decades, 10, 9},
      {{1900, 1, 1}, {1999, 12, 31}, tlpb_years, 100, 99},
      {{2000, 3, 1}, {2100, 2, 28}, tlpb_days, 36524, 36523},
      // The stored calendar lacks 29 February 2000: it counts as 1 March.
      {{2000, 2, 1}, {2000, 2, 29}, tlpb_days, 29, 28},
      {{2000, 2, 1}, {2000, 3, 1}, tlpb_days, 29, 28},
      {{-500, 1, 1}, {-350, 6, 1}, tlpb_centuries, 2, 1},
      {{-3000, 1, 1}, {2000, 1, 1}, tlpb_millennia, 6, 5},
      // A one-day line has one period, and whole quotients still leave the last date inside.
      {{2000, 1, 1}, {2000, 1, 1}, tlpb_days, 1, 0},
      {{2000, 1, 1}, {2000, 1, 1}, tlpb_years, 1, 0},
      {{2000, 1, 1}, {2000, 1, 3}, tlpb_days, 3, 2},
      {{2001, 1, 1}, {2005, 1, 1}, tlpb_years, 5, 4},  // 1461 days: exactly four years of 365.25
      {{2001, 1, 1}, {2002, 1, 1}, tlpb_years, 1, 0},
      {{2000, 1, 1}, {2000, 1, 31}, tlpb_months, 1, 0},
      {{2000, 1, 1}, {2000, 1, 31}, tlpb_weeks, 4, 3},
      {{2000, 1, 1}, {2000, 3, 1}, tlpb_weeks, 8, 7},
      {{2000, 1, 1}, {2000, 3, 1}, tlpb_hours, 1, 0},
      {{2000, 1, 1}, {2000, 3, 1}, tlpb_custom, 1, 0},
      // Missing or impossible dates: one period, every date in it.
      {{-4001, 1, 1}, {2000, 3, 1}, tlpb_days, 1, 0},
      {{2000, 1, 1}, {2023, 2, 29}, tlpb_days, 1, 0},
      {{2000, 1, 1}, {9000, 1, 1}, tlpb_years, 1, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.first) + " to " + testing::PrintToString(c.last) +
                 " basis " + std::to_string(c.basis));
    EXPECT_EQ(PeriodsBetween(c.first, c.last, c.basis), c.count);
    EXPECT_EQ(PeriodNumberFor(c.first, c.last, c.basis), c.last_index);
  }
}

// Whatever the line's length, the number of its last date is below the count of its periods.
TEST_F(JulianDates, EveryDateOfALineHasAPeriodBelowTheCount) {
  const TTimeLinePlotbase bases[] = {tlpb_millennia, tlpb_centuries, tlpb_decades, tlpb_years,
                                     tlpb_months,    tlpb_weeks,     tlpb_days};
  const TYearMonthDay first{1999, 1, 1};
  const int64_t from = platform::DaysFromCivil(1999, 1, 1);
  // The 20001 consecutive end dates, about fifty-five years, include spans that are whole
  // multiples of each basis length, where an off-by-one would put the last date past the count.
  for (int64_t day = from; day <= from + 20000; ++day) {
    const platform::CivilDate c = platform::CivilFromDays(day);
    const TYearMonthDay last{c.year, c.month, c.day};
    for (TTimeLinePlotbase basis : bases) {
      const int32_t count = PeriodsBetween(first, last, basis);
      const int32_t index = PeriodNumberFor(first, last, basis);
      ASSERT_GE(index, 0);
      ASSERT_LT(index, count) << testing::PrintToString(last) << " basis " << basis;
    }
  }
}

TEST_F(JulianDates, MiddleAndBoundsOfALinePeriod) {
  // Lines store shifted Julian dates, so the record is built from civil dates through the shifted
  // conversion.
  auto line_of = [](TTimeLinePlotbase basis, TYearMonthDay from, TYearMonthDay to,
                    uint32_t periods) {
    TTimeLineDataRec line;
    line.basis = basis;
    line.start_date = YearMonthDayToJulianAddingConst(from);
    line.finish_date = YearMonthDayToJulianAddingConst(to);
    line.periods = periods;
    return line;
  };
  // Period n counts from 1, starting at the period that holds the start date. For the days line
  // from 2023-02-01, n = 3 is 2023-02-03; for the decades line from 1990, n = 2 is 2000-2009. The
  // labels expected are those of the middle dates, such as "-0451" for the century -500 to -401.
  struct Case {
    TTimeLineDataRec line;
    int32_t n;
    TDateTimeDetailsRec details;
    const char16_t *label;
  } const cases[] = {
      // The middle of the second decade of 1990-2020 is 2005-01-01.
      {line_of(tlpb_decades, {1990, 1, 1}, {2020, 1, 1}, 3),
       2,
       {{2000, 1, 1}, {2005, 1, 1}, {2009, 12, 31}},
       u"2005"},
      // A middle on 29 February gives bounds that are real days.
      {line_of(tlpb_decades, {1996, 2, 29}, {1996, 2, 29}, 1),
       1,
       {{1990, 1, 1}, {1996, 2, 29}, {1999, 12, 31}},
       u"1996"},
      {line_of(tlpb_years, {1990, 7, 2}, {1990, 7, 2}, 1),
       1,
       {{1990, 1, 1}, {1990, 7, 2}, {1990, 12, 31}},
       u"1990"},
      {line_of(tlpb_months, {2023, 2, 1}, {2023, 3, 1}, 1),
       1,
       {{2023, 2, 1}, {2023, 2, 15}, {2023, 2, 28}},
       u"2023/Feb"},
      {line_of(tlpb_centuries, {-500, 1, 1}, {-300, 1, 1}, 2),
       1,
       {{-500, 1, 1}, {-451, 12, 31}, {-401, 12, 31}},
       u"-0451"},
      {line_of(tlpb_days, {2023, 2, 1}, {2023, 2, 11}, 10),
       3,
       {{2023, 2, 3}, {2023, 2, 3}, {2023, 2, 3}},
       u"2023/Feb/03"},
      // A line with no dates and no periods.
      {TTimeLineDataRec{}, 1, {kNoDate, kNoDate, kNoDate}, u"??"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string("basis ") + std::to_string(c.line.basis) + " n " +
                 std::to_string(c.n));
    const TDateTimeDetailsRec d = JulianDateDetails(c.n, c.line);
    EXPECT_EQ(d.period_start, c.details.period_start);
    EXPECT_EQ(d.period_mid, c.details.period_mid);
    EXPECT_EQ(d.period_end, c.details.period_end);
    EXPECT_EQ(JulianDateStrFromTimelineData(c.n, c.line, false), c.label);
  }
}

// A lone four-digit year reads as 1 July of that year. A full date needs year, month and day
// separated by "/" with no blanks inside. Any other text, including the unknown-date string
// itself, gives the no-date value rather than today or 0.
TEST_F(JulianDates, TypedDates) {
  struct Case {
    const char16_t *text;
    double julian;
  } const cases[] = {
      {u"1066", 3754180.5},  // 1 July 1066
      {u"  1066 ", 3754180.5},
      {u"-450/3/15", 3200365.5},
      {u"1995/3/7", 4093375.5},
      {u"abc", kNoDateJulian},
      {u"12", kNoDateJulian},
      {u"800", kNoDateJulian},  // three characters are too few
      {u"<no date found>", kNoDateJulian},
      {u"1995/02/30", kNoDateJulian},  // no such day: not today, not 0
      {u"1995/13/01", kNoDateJulian},
      {u"1995/3", kNoDateJulian},
      {u"1995/3/7/1", kNoDateJulian},
      {u"1995/ 3/7", kNoDateJulian},
      {u"0x7CB", kNoDateJulian},  // decimal only
      {u"99999", kNoDateJulian},  // beyond the storable years
      {u"-4600", kNoDateJulian},
      {u"", kNoDateJulian},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(c.text).size()));
    EXPECT_EQ(UserStrDateAndTimeParsed(c.text), c.julian);
  }
  // A translated unknown-date string is recognised as well, although it holds a year. The
  // translation is cleared afterwards so later tests see the default.
  ASSERT_TRUE(SetResStringTranslation("_QVUnknown_date_str", u"kein Datum 1999"));
  EXPECT_EQ(UserStrDateAndTimeParsed(u"kein Datum 1999"), kNoDateJulian);
  ClearResStringTranslations();
}

// Two-digit years are read as 2000 plus the digits, so 95 gives 2095, and out-of-range fields are
// clamped. A field that is not digits leaves that field at 1 and sets ok false while the other
// fields are still read. Text whose length differs from the format's gives an all-zero value.
TEST_F(JulianDates, DatesReadByFormat) {
  struct Case {
    const char16_t *text, *format;
    TYrMmDyHrMn value;
    bool ok;
  } const cases[] = {
      {u"07/03/95", u"dd/mm/yy", {2095, 3, 7, 0, 0}, true},
      {u"07/03/1995 14:30", u"dd/mm/yyyy hh:nn", {1995, 3, 7, 14, 30}, true},
      {u"7.3.95", u"d.m.yy", {2095, 3, 7, 0, 0}, true},
      {u" 7/ 3/1995", u"dd/mm/yyyy", {1995, 3, 7, 0, 0}, true},
      {u"1995", u"yyyy", {1995, 1, 1, 0, 0}, true},
      {u"45/13/95 99:99", u"dd/mm/yy hh:nn", {2095, 12, 31, 23, 59}, true},  // clamped
      {u"ab/03/95", u"dd/mm/yy", {2095, 3, 1, 0, 0}, false},
      {u"-7/03/95", u"dd/mm/yy", {2095, 3, 1, 0, 0}, false},
      {u"123", u"yyy", {0, 1, 1, 0, 0}, false},
      {u"0001/5", u"dddd/m", {0, 5, 1, 0, 0}, false},
      {u"7/03/95", u"dd/mm/yy", {0, 0, 0, 0, 0}, false},  // lengths differ
      {u"", u"dd", {0, 0, 0, 0, 0}, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(c.format).size()));
    // ok starts opposite to the expected result, so a routine that never sets it fails the check.
    bool ok = !c.ok;
    EXPECT_EQ(DatefromUsersString(c.text, c.format, &ok), c.value);
    EXPECT_EQ(ok, c.ok);
  }
}

// The writer gives the whole year for both "yy" and "yyyy", padded to four digits and keeping its
// minus sign. Single letters write without padding, "yyy" and "mmm" write nothing, and other
// characters are copied.
TEST_F(JulianDates, DatesWrittenByFormat) {
  struct Case {
    TYrMmDyHrMn value;
    const char16_t *format, *text;
  } const cases[] = {
      {{2023, 3, 7, 0, 0}, u"yy-m-dd", u"2023-3-07"},
      {{2023, 3, 7, 9, 5}, u"dd/mm/yyyy hh:nn", u"07/03/2023 09:05"},
      {{2023, 3, 7, 9, 5}, u"d.m.yy h:n", u"7.3.2023 9:5"},
      {{7, 3, 7, 0, 0}, u"yyyy", u"0007"},
      {{-450, 3, 7, 0, 0}, u"yyyy", u"-0450"},
      {{2023, 3, 7, 0, 0}, u"yyy|mmm|[x]", u"||[x]"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(c.format).size()));
    EXPECT_EQ(StringFromTYrMmDyHrMn(c.value, c.format), c.text);
  }
}

TEST_F(JulianDates, PackedFileTimes) {
  // EXPECT_NEAR is needed because the time of day is a fraction of a day that binary floating
  // point holds only approximately.
  EXPECT_NEAR(LastModTimeAndDateToDateTime(0x73C5, 0x5667),
              44992.0 + (14 * 3600 + 30 * 60 + 10) / 86400.0, 1e-9);  // 2023-03-07 14:30:10
  EXPECT_EQ(LastModTimeAndDateToDateTime(0, 0), 0);                   // zip entries without a date
  // A packed date naming a day that does not exist gives 0, like an all-zero stamp.
  EXPECT_EQ(LastModTimeAndDateToDateTime(0, 0x565E), 0);              // 30 February 2023
}

TEST_F(JulianDates, StoredTimeLineRecord) {
  // The fields get values with distinct bytes, so the offsets checked below show both where each
  // field lies and that it is little-endian.
  TTimeLineDataRec line;
  line.basis = tlpb_weeks;
  line.start_date = 3200365.5;
  line.finish_date = 4093375.5;
  line.wordcount_total = 0x01020304;
  line.hits_total = 5;
  line.periods = 0xA0B0C0D0;
  line.max_hits = 7;
  line.max_wordcount = 8;
  line.hitsper1000 = 1.5f;
  line.dispersion_value = -0.25f;
  line.IsOverallOrLine1Data = true;
  line.spareb = {1, 2, 3};
  line.spare[59] = 0x77;
  line.hitsandWCounts = {{1, 2}, {3, 4}};
  line.searchword = u"word";
  const auto bytes = line.ToBytes();
  // The stored image is 117 bytes. periods starts at 25, so its lowest byte 0xD0 comes first and
  // 0xA0 lands at 28.
  ASSERT_EQ(bytes.size(), 117u);
  EXPECT_EQ(bytes[0], tlpb_weeks);
  EXPECT_EQ(bytes[17], 0x04);  // wordcount_total, little-endian
  EXPECT_EQ(bytes[25], 0xD0);  // periods
  EXPECT_EQ(bytes[28], 0xA0);
  EXPECT_EQ(bytes[40], 0x3F);  // 1.5f is 0x3FC00000
  EXPECT_EQ(bytes[45], 1);
  EXPECT_EQ(bytes[46], 1);
  EXPECT_EQ(bytes[108], 0x77);
  for (size_t i = 109; i < 117; ++i) EXPECT_EQ(bytes[i], 0) << i;  // no references on disk

  // Reading the image back and writing again reproduces it exactly. The list of counts and the
  // search word are not stored, so they return empty.
  const TTimeLineDataRec back = TTimeLineDataRec::FromBytes(bytes);
  EXPECT_EQ(back.ToBytes(), bytes);
  EXPECT_EQ(back.start_date, 3200365.5);
  EXPECT_EQ(back.periods, 0xA0B0C0D0u);
  EXPECT_TRUE(back.hitsandWCounts.empty());
  EXPECT_TRUE(back.searchword.empty());

  // An unknown basis byte reads as tlpb_unknown, and a flag byte of 2 reads as true.
  auto odd = bytes;
  odd[0] = 200;
  odd[45] = 2;
  const TTimeLineDataRec read = TTimeLineDataRec::FromBytes(odd);
  EXPECT_EQ(read.basis, tlpb_unknown);
  EXPECT_TRUE(read.IsOverallOrLine1Data);
}

TEST_F(JulianDates, CaptionsAndStoredDateFormat) {
  EXPECT_EQ(TimeLinePlotbaseStr[tlpb_unknown], u"unknown");
  EXPECT_EQ(TimeLinePlotbaseStr[tlpb_datafield], u"data field");
  EXPECT_EQ(TimeLinePlotbaseStr[tlpb_spare], u"spare");
  // The caption array is filled by FillTimeLinePlotbaseCaptions, so it must run again after a
  // translation is set to show it, and again after clearing to return to the English text.
  ASSERT_TRUE(SetResStringTranslation("_QVTimeLineWeeks", u"Wochen"));
  FillTimeLinePlotbaseCaptions();
  EXPECT_EQ(TimeLinePlotbaseStr[tlpb_weeks], u"Wochen");
  ClearResStringTranslations();
  FillTimeLinePlotbaseCaptions();
  EXPECT_EQ(TimeLinePlotbaseStr[tlpb_weeks], u"weeks");
  EXPECT_EQ(LoadResString(qvres::QVUnknown_date_str), u"<no date found>");

  // This global is separate from the UserDefaultFormatSettings that SetUp resets; its separators
  // and patterns are checked directly.
  EXPECT_EQ(Global_StringToDateTimeFormat.DateSeparator, u'/');
  EXPECT_EQ(Global_StringToDateTimeFormat.ShortDateFormat, u"dd/mm/yyyy");
  EXPECT_EQ(Global_StringToDateTimeFormat.LongTimeFormat, u"hh:nn:ss");
  EXPECT_EQ(Global_StringToDateTimeFormat.TimeSeparator, u':');
}

}  // namespace
