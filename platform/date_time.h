// Date-times as days since 30 December 1899 (a double: whole days + fraction of a day, local
// time), the calendar arithmetic under them, the user's number and date formats, and the
// formatting of date-times and numbers under them. Replaces EncodeDate, DecodeDate,
// IsValidDate, DaysInAMonth, Now, FileDateToDateTime, the locale's format settings
// (TFormatSettings filled from the user's default locale), FormatDateTime and the
// thousands-separated number formats. The calendar is the proleptic Gregorian one, as the
// platform's date library has it: no change of calendar in 1582. Where the platform raises
// (EncodeDate of 30 February, FileDateToDateTime of a zero stamp) these answer with nothing. The
// settings come from ICU's data for the locale in LANG/LC_ALL, not from the Windows regional
// settings; times are formatted with 24-hour clocks unless the locale's pattern has an AM/PM
// marker.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// ---- Calendar ----
// The first and last years a date-time may hold.
inline constexpr int32_t kFirstDateTimeYear = 1;
inline constexpr int32_t kLastDateTimeYear = 9999;

// A calendar day (proleptic Gregorian; years before 1 are counted astronomically: 0 is 1 BC).
struct CivilDate {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  friend bool operator==(const CivilDate &, const CivilDate &) = default;
};

bool IsLeapYear(int64_t year);
// The number of days of the month; 0 for a month outside 1-12.
int32_t DaysInAMonth(int64_t year, int32_t month);
// Whether the day exists in the calendar (any year; no range of date-times applies).
bool IsValidCivilDate(int64_t year, int32_t month, int32_t day);
// Days since 30 December 1899 of a day that exists (exact integer arithmetic, any year that fits
// in 32 bits). The result is unspecified for a day that does not exist.
int64_t DaysFromCivil(int64_t year, int32_t month, int32_t day);
// The day `days` days after 30 December 1899 (negative: before it), for days of years that fit
// in 32 bits.
CivilDate CivilFromDays(int64_t days);

// The date-time of midnight of a day of years 1-9999; nothing for a day that does not exist or
// lies outside those years.
std::optional<double> EncodeDate(int64_t year, int32_t month, int32_t day);
// The day of a date-time, as the platform reads it: the whole part (cut towards zero) is the day
// and the fraction the time of that day, also before 1899. Nothing for a value that is not a
// number or lies outside years 1-9999.
std::optional<CivilDate> DecodeDate(double date_time);
// A packed file time stamp (date in the high 16 bits: years since 1980 << 9, month << 5, day;
// time in the low 16 bits: hour << 11, minute << 5, seconds / 2) as a date-time; nothing when a
// field is out of range (a zero stamp has month 0 and day 0).
std::optional<double> FileDateToDateTime(uint32_t stamp);

// The number, date and time formats of a locale, with the field names of the platform's
// format-settings record. Patterns use the date-time pattern letters of FormatDateTime below.
struct FormatSettings {
  char16_t DecimalSeparator = u'.';
  char16_t ThousandSeparator = u',';
  char16_t DateSeparator = u'/';
  char16_t TimeSeparator = u':';
  std::u16string ShortDateFormat = u"m/d/yyyy";
  std::u16string LongTimeFormat = u"hh:nn:ss";
  std::u16string TimeAMString = u"AM";
  std::u16string TimePMString = u"PM";
};

// The settings of an ICU locale ("de_DE"); the empty name means the process's default locale
// (from LC_ALL / LANG). Unknown parts keep the defaults above.
FormatSettings FormatSettingsForLocale(const std::string &icu_locale);

// Now, and a time_t, as local date-times.
double NowAsDateTime();
double DateTimeFromTime(std::time_t t);
// The last-write time of a file as a listing of a folder gives it: local time cut to an even
// second (the two-second steps of a packed file time stamp); a time whose local year lies
// outside 1980-2107, which a stamp cannot hold, becomes 1 January 1970.
double FileTimeAsDateTime(std::time_t t);

// Reads a date and an optional time ("25/12/2020 13:45[:10]") as a date-time: the date's three
// numbers, between any separators, in the order of the settings' short date format; a year
// below 100 is 2000 + year when below 50, else 1900 + year. Nothing when it does not read or
// names no day.
std::optional<double> TryStrToDateTime(std::u16string_view text, const FormatSettings &settings);
// Formats a date-time. Pattern letters (case ignored): d dd (day), m mm (month; minutes
// right after an hour), mmm mmmm (English month names), yy yyyy, h hh, n nn, s ss, z zzz,
// ampm (AM/PM strings; makes the hour 12-hour), c (short date, then long time when the time is
// not midnight), / and : (the settings' separators), 'text' and "text" (literal). Other
// characters are copied.
std::u16string FormatDateTime(std::u16string_view pattern, double date_time,
                              const FormatSettings &settings);

// The integer with the thousands separator every three digits ("-1,234,567").
std::u16string FormatIntegerWithThousands(int64_t value, const FormatSettings &settings);

// The number rounded to `decimals` places with thousands separators. When
// `optional_integer_digit` is set a zero integer part is left out (".50"), as the pattern
// "####,.00" does. Empty for a value that is not finite.
std::u16string FormatFixedWithThousands(double value, int decimals, bool optional_integer_digit,
                                        const FormatSettings &settings);

}  // namespace platform
