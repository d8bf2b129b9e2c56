// Dates and times: the calendar arithmetic (day numbers both ways, years before 1 included, valid
// days, date-times of years 1-9999, packed file time stamps), formatting by pattern and by the
// locale's settings.
#include "platform/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "platform/utf16_text.h"

namespace {

using platform::CivilDate;

TEST(Calendar, DayNumbersOfKnownDays) {
  // The numbering is proleptic Gregorian with a year 0, and day 0 is 30 December 1899. Day 61 is 1
  // March 1900 because 1900 has no 29 February: 31 December 1899 is 1, 31 January is 32, 28
  // February is 60.
  struct Case {
    int64_t year;
    int32_t month, day;
    int64_t days;
  } const cases[] = {
      {1899, 12, 30, 0},
      {1899, 12, 31, 1},
      {1970, 1, 1, 25569},
      {2000, 1, 1, 36526},
      {2000, 3, 1, 36586},
      {1900, 3, 1, 61},
      {1, 1, 1, -693593},
      {9999, 12, 31, 2958465},
      {0, 12, 31, -693594},
      {0, 2, 29, -693900},
      {-1, 2, 28, -694266},
      {-4499, 1, 1, -2337185},
      // No change of calendar: 4 and 15 October 1582 are eleven days apart.
      {1582, 10, 4, -115869},
      {1582, 10, 15, -115858},
  };
  // Each case is checked both ways, from date to day number and back.
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    EXPECT_EQ(platform::DaysFromCivil(c.year, c.month, c.day), c.days);
    EXPECT_EQ(platform::CivilFromDays(c.days),
              (CivilDate{static_cast<int32_t>(c.year), c.month, c.day}));
  }
}

// Every day from 4600 BC to AD 6000 follows the day before it in the calendar.
TEST(Calendar, ConsecutiveDaysAcrossSixMillennia) {
  const int64_t first = platform::DaysFromCivil(-4600, 1, 1);
  const int64_t last = platform::DaysFromCivil(6000, 12, 31);
  CivilDate previous = platform::CivilFromDays(first);
  ASSERT_EQ(previous, (CivilDate{-4600, 1, 1}));
  for (int64_t d = first + 1; d <= last; ++d) {
    const CivilDate date = platform::CivilFromDays(d);
    CivilDate expected = previous;
    // Rolling the day over with DaysInAMonth makes the walk depend on leap years being right for
    // negative years as well.
    if (++expected.day > platform::DaysInAMonth(expected.year, expected.month)) {
      expected.day = 1;
      if (++expected.month > 12) {
        expected.month = 1;
        ++expected.year;
      }
    }
    ASSERT_EQ(date, expected) << "day " << d;
    // The inverse is checked on every day of the walk, not only at the ends.
    ASSERT_EQ(platform::DaysFromCivil(date.year, date.month, date.day), d);
    previous = date;
  }
}

TEST(Calendar, ValidDays) {
  struct Case {
    int64_t year;
    int32_t month, day;
    bool valid;
  } const cases[] = {
      {2000, 2, 29, true},  {1900, 2, 29, false}, {2024, 2, 29, true},  {2023, 2, 29, false},
      {0, 2, 29, true},     {-4, 2, 29, true},    {-100, 2, 29, false}, {-400, 2, 29, true},
      {2001, 4, 31, false}, {2001, 0, 1, false},  {2001, 13, 1, false}, {2001, 1, 0, false},
      {2001, 12, 31, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    EXPECT_EQ(platform::IsValidCivilDate(c.year, c.month, c.day), c.valid);
  }
}

// EncodeDate returns a day number only for a real day in years 1 to 9999; years 0 and 10000, 29
// February 2001 and month 13 all give no value.
TEST(Calendar, EncodeDateOnlyForRealDaysOfYearsOneTo9999) {
  EXPECT_EQ(platform::EncodeDate(2000, 1, 1), std::optional<double>(36526.0));
  EXPECT_EQ(platform::EncodeDate(1, 1, 1), std::optional<double>(-693593.0));
  EXPECT_EQ(platform::EncodeDate(9999, 12, 31), std::optional<double>(2958465.0));
  EXPECT_FALSE(platform::EncodeDate(0, 12, 31));
  EXPECT_FALSE(platform::EncodeDate(10000, 1, 1));
  EXPECT_FALSE(platform::EncodeDate(2001, 2, 29));
  EXPECT_FALSE(platform::EncodeDate(2001, 13, 1));
}

// The whole part is cut towards zero: -1.25 becomes day -1, which is 29 December 1899, and
// 2958465.99 stays on 31 December 9999. Day -693594 falls in year 0 and 2958466 in year 10000, so
// both give no value, as do NaN and infinity.
TEST(Calendar, DecodeDateCutsTheFractionTowardsZero) {
  struct Case {
    double date_time;
    std::optional<CivilDate> date;
  } const cases[] = {
      {36526.75, CivilDate{2000, 1, 1}},
      {0.0, CivilDate{1899, 12, 30}},
      // Before 1899 the fraction is still the time of the day named by the whole part.
      {-1.25, CivilDate{1899, 12, 29}},
      {-693593.5, CivilDate{1, 1, 1}},
      {2958465.99, CivilDate{9999, 12, 31}},
      {-693594.0, std::nullopt},
      {2958466.0, std::nullopt},
      {std::nan(""), std::nullopt},
      {INFINITY, std::nullopt},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.date_time);
    EXPECT_EQ(platform::DecodeDate(c.date_time), c.date);
  }
}

TEST(Calendar, FileTimeStamps) {
  // 7 March 2023 14:30:10.
  const std::optional<double> t = platform::FileDateToDateTime(0x566773C5u);
  ASSERT_TRUE(t);
  EXPECT_NEAR(*t, 44992.0 + (14 * 3600 + 30 * 60 + 10) / 86400.0, 1e-9);
  // A stamp with year field 0, month 1 and day 1 is 1 January 1980, day 29221.
  EXPECT_EQ(platform::FileDateToDateTime(0x00210000u),
            std::optional<double>(29221.0));  // 1980-01-01
  struct Bad {
    uint32_t stamp;
    const char *why;
  } const bad[] = {
      {0x00000000u, "zero stamp: month 0, day 0"},
      {0x00200000u, "day 0"},
      {0x01A10000u, "month 13"},
      {0x565E0000u, "30 February 2023"},
      {0x5667C000u, "hour 24"},
      {0x56670780u, "minute 60"},
      {0x5667001Eu, "60 seconds"},
  };
  // Every field is range-checked, including a seconds field of 30, which doubles to 60.
  for (const Bad &b : bad) {
    SCOPED_TRACE(b.why);
    EXPECT_FALSE(platform::FileDateToDateTime(b.stamp));
  }
}

// 14:05:09.25 is 50709.25 s, which is about 0.586913 of a day added to day 44257.
constexpr double kSample = 44257.0 + (14 * 3600 + 5 * 60 + 9.25) / 86400.0;

TEST(DateTimeFormat, PatternLetters) {
  // The locale-free defaults are used, with only the two patterns that "c" combines replaced.
  platform::FormatSettings s;
  s.ShortDateFormat = u"dd/mm/yyyy";
  s.LongTimeFormat = u"hh:nn:ss";
  struct Case {
    std::u16string pattern, expected;
  } cases[] = {{u"yyyy-mm-dd", u"2021-03-02"},
               {u"d/m/yy", u"2/3/21"},
               {u"hh:nn:ss.zzz", u"14:05:09.250"},
               {u"h:mm", u"14:05"},  // m after an hour means minutes
               {u"h:nn ampm", u"2:05 PM"},
               {u"mmm mmmm", u"Mar March"},
               {u"'yyyy' \"d\" yyyy", u"yyyy d 2021"},
               {u"c", u"02/03/2021 14:05:09"},
               {u"", u""}};
  for (const Case &c : cases) {
    EXPECT_EQ(platform::FormatDateTime(c.pattern, kSample, s), c.expected)
        << platform::Utf16ToUtf8(c.pattern);
  }
  s.DateSeparator = u'.';
  s.TimeSeparator = u'-';
  EXPECT_EQ(platform::FormatDateTime(u"dd/mm hh:nn", kSample, s), u"02.03 14-05");
  // A whole number has no time part, so "c" prints the date alone.
  EXPECT_EQ(platform::FormatDateTime(u"c", 44257.0, s), u"02.03.2021");  // midnight: no time
  EXPECT_EQ(platform::FormatDateTime(u"yyyy-mm-dd", 0.0, s), u"1899-12-30");
  EXPECT_EQ(platform::FormatDateTime(u"yyyy-mm-dd", 25569.0, s), u"1970-01-01");
}

// 2 March 2021 14:05:09 local time, in another year when asked.
std::time_t SampleTime(int year = 2021) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = 2;
  tm.tm_mday = 2;
  tm.tm_hour = 14;
  tm.tm_min = 5;
  tm.tm_sec = 9;
  tm.tm_isdst = -1;
  // mktime normalises the fields and reads them as local time, so the result depends on the
  // machine's time zone.
  return std::mktime(&tm);
}

TEST(DateTimeFormat, LocalTimesConvert) {
  // The seconds are whole, so the expected value drops kSample's quarter second.
  EXPECT_NEAR(platform::DateTimeFromTime(SampleTime()), kSample - 0.25 / 86400.0, 1e-9);
  const double now = platform::NowAsDateTime();
  EXPECT_GT(now, 44000.0);
}

TEST(LocaleSettings, SeparatorsAndPatternsComeFromTheLocale) {
  // These values come from the system's locale data, which must include de_DE and en_US.
  const auto german = platform::FormatSettingsForLocale("de_DE");
  EXPECT_EQ(german.DecimalSeparator, u',');
  EXPECT_EQ(german.ThousandSeparator, u'.');
  EXPECT_EQ(german.DateSeparator, u'.');
  EXPECT_EQ(platform::FormatDateTime(german.ShortDateFormat, kSample, german), u"02.03.2021");
  const auto us = platform::FormatSettingsForLocale("en_US");
  EXPECT_EQ(us.DecimalSeparator, u'.');
  EXPECT_EQ(platform::FormatDateTime(us.ShortDateFormat, kSample, us), u"3/2/2021");
  EXPECT_EQ(platform::FormatDateTime(us.LongTimeFormat, kSample, us), u"2:05:09 PM");
}

TEST(DateTimeFormat, FileTimesInTwoSecondStepsWithinTheStampsYears) {
  // Truncating to a two-second step turns 9 seconds into 8.
  EXPECT_NEAR(platform::FileTimeAsDateTime(SampleTime()),
              44257.0 + (14 * 3600 + 5 * 60 + 8) / 86400.0, 1e-9);     // 9 s cut to 8
  EXPECT_EQ(platform::FileTimeAsDateTime(SampleTime(1970)), 25569.0);  // no stamp holds these
  EXPECT_EQ(platform::FileTimeAsDateTime(SampleTime(2200)), 25569.0);
}

}  // namespace
