// Dates of texts and the periods of time lines. A date is stored as the astronomical Julian date
// (days as a double, midnight at .5, proleptic Gregorian calendar) of the day whose year is the
// real year plus 4500, so that real years -4499 to 5499 fit the date-time range of years 1-9999
// and compare as plain numbers. "AddingConst" routines add the 4500 years on the way in,
// "RemovingConst" routines take them off on the way out. 4500 is not a multiple of 400, so the
// shifted calendar has its leap days in other centuries: 29 February of real 2000, 1600, 2400 …
// cannot be stored (the conversion gives 0), and the stored 29 February of 6400 (real 1900)
// reads back as 28 February.
//
// Missing dates: the cleared date -4001-01-01 stands for "no date" and prints as "??". Every
// conversion that fails answers with it (or with the Julian date 0 where a Julian date is
// asked for, and 0 reads back as the cleared date); nothing here raises or falls back to today.
//
// Periods: a time line cuts time into millennia, centuries, decades, years, months, "weeks"
// (always a quarter of a month) or days. Periods of years before 1 are rounded down (floor), so
// that -450 lies in the century -500 to -401.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date_time.h"
#include "runtime1/definitions/date_records.h"
#include "runtime1/files/WinGenOk.h"

// The kinds of time-line period.
enum TTimeLinePlotbase : uint8_t {
  tlpb_unknown = 0,
  tlpb_millennia = 1,
  tlpb_centuries = 2,
  tlpb_decades = 3,
  tlpb_years = 4,
  tlpb_months = 5,
  tlpb_weeks = 6,
  tlpb_days = 7,
  tlpb_hours = 8,
  tlpb_datafield = 9,
  tlpb_custom = 10,
  tlpb_spare = 11,
};
inline constexpr size_t kTimeLinePlotbaseCount = 12;

// The captions of the kinds ("millennia"), from the catalogue; there from the package's start.
extern std::array<std::u16string, kTimeLinePlotbaseCount> TimeLinePlotbaseStr;
// Refills TimeLinePlotbaseStr from the catalogue (after a translation).
void FillTimeLinePlotbaseCaptions();

// The years added to every stored date.
inline constexpr int32_t kJulianYearShift = 4500;
// The year of the cleared ("no date") date.
inline constexpr int32_t kNoDateYear = -4001;

// The user's format settings with "/" between day, month and year, "dd/mm/yyyy" as the short
// date, "hh:nn:ss" as the long time and ":" between hours, minutes and seconds: for reading and
// writing stored date texts whatever the user's locale. Prepared when the package loads.
extern TFormatSettings Global_StringToDateTimeFormat;

// One period's counts on a time line.
struct TTimeLineHitsAndWordcount {
  uint32_t hits = 0;
  uint32_t wordcount = 0;
  friend bool operator==(const TTimeLineHitsAndWordcount &,
                         const TTimeLineHitsAndWordcount &) = default;
};

// The data of one time line. Stored as 117 packed little-endian bytes; the per-period counts and
// the search word are held in memory only (their 4-byte places on disk are written as zeros and
// ignored on reading).
struct TTimeLineDataRec {
  static constexpr size_t kSize = 117;

  TTimeLinePlotbase basis = tlpb_unknown;
  double start_date = 0;   // shifted Julian date of the line's start
  double finish_date = 0;  // shifted Julian date of the line's end
  uint32_t wordcount_total = 0;
  uint32_t hits_total = 0;
  uint32_t periods = 0;  // number of periods on the line
  uint32_t max_hits = 0;
  uint32_t max_wordcount = 0;
  float hitsper1000 = 0;
  float dispersion_value = 0;
  bool IsOverallOrLine1Data = false;
  std::array<uint8_t, 3> spareb{};
  std::array<uint8_t, 60> spare{};
  std::vector<TTimeLineHitsAndWordcount> hitsandWCounts;  // one pair per period
  std::u16string searchword;

  std::array<uint8_t, kSize> ToBytes() const;
  // The record from its stored bytes; a basis byte beyond tlpb_spare reads as tlpb_unknown and
  // a bool byte other than 0 as true. The in-memory fields are left empty.
  static TTimeLineDataRec FromBytes(std::span<const uint8_t, kSize> bytes);
};

// ---- The cleared date ----
void ClearAYearMonthDayRec(TYearMonthDay &date);
TYearMonthDay AClearYearMonthDayRec();
// Whether the record holds the cleared date's year (the mark of "no date").
bool IsNoDate(const TYearMonthDay &date);

// ---- Into Julian dates ----
// The shifted Julian date of the day of a date-time (the time of day is dropped); 0 when the
// date-time is not one of years 1-9999 or its shifted year would pass 9999.
double DateTimeToJulianAddingConst(TDateTime date_time);
// The shifted Julian date of the record, its month clamped to 1-12 and its day to 1-31; 0 when
// the clamped day does not exist (30 February), has no shifted day (29 February 2000) or the
// year lies outside -4499 to 5499.
double YearMonthDayToJulianAddingConst(const TYearMonthDay &date);
// The same without the shift (years 1-9999); 0 on failure.
double YearMonthDayToJulianDateSemConvertir(const TYearMonthDay &date);

// ---- Out of Julian dates ----
// The real date of a shifted Julian date; the cleared date for 0, a value that is not a number
// or one outside the shifted years 1-9999. The day is the one in which the instant falls
// (midnight at .5), so a period's middle converts as it lies on the time line.
TYearMonthDay JulianDateToYearMonthDayRemovingConst(double julian);
// The day of a date-time, with 4500 taken off the year when `remove_const` is set (a 29 February
// that the real year lacks becomes the 28th); the cleared date for a value outside years 1-9999.
TYearMonthDay DateToYearMonthDay(TDateTime date_time, bool remove_const);
TYearMonthDay DateToYearMonthDayRemovingConst(TDateTime date_time);

// ---- Labels ----
// The format of a full label: "yyyy" for millennia, centuries, decades and years, "yyyy/mmm"
// for months, "yyyy/mmm/dd" for weeks and days, "yyyy/mmm/dd hh" for hours and
// "yyyy/mmm/dd hh:nn" for the other kinds ("/" is the locale's date separator).
std::u16string TimeLineBasisFormatString(TTimeLinePlotbase basis);
// The date under the basis's format and UserDefaultFormatSettings, its year written with at
// least four digits and its sign ("1995/Mar", "-0450/Mar"); "??" for the cleared date or a day
// that does not exist.
std::u16string YearMonthDayAsString(const TYearMonthDay &date, TTimeLinePlotbase basis);
// A short label: for millennia, centuries and decades the first year of the period ("1990"),
// for years the last two digits of the year ("95", "-50" for -450), for months the month's
// short name, for weeks the quarter of the month (1-4), for days the day, for hours the hour
// (always 0), for other kinds "yy/mmm/dd hh:nn" with the real year's two digits; "??" as above.
std::u16string AbbreviatedYearMonthDayAsString(const TYearMonthDay &date, TTimeLinePlotbase basis);
// The label of a shifted Julian date; "??" for no date.
std::u16string JulianToStringRemovingConst(double julian, TTimeLinePlotbase basis,
                                           bool abbreviated);

// ---- Periods ----
// The first and last day of the period that holds the date (the date itself for hours and the
// other kinds); the cleared date for the cleared date, a day that does not exist or a bound
// whose year passes the 32-bit range.
TYearMonthDay StartOfPeriod(const TYearMonthDay &date, TTimeLinePlotbase basis);
TYearMonthDay EndOfPeriod(const TYearMonthDay &date, TTimeLinePlotbase basis);
// The number of periods from `first` to `last` (at least 1), so that PeriodNumberFor of every
// date between them is below it. By millennia, centuries and decades it counts the difference of
// the years; by years, months, weeks and days the days between them over 365.25, 30.4375
// (times 4 for weeks) and 1, counted in the shifted calendar (a real 29 February it lacks counts
// as 1 March). 1 when either date is missing, no real day or outside the years -4499 to 5499.
int32_t PeriodsBetween(const TYearMonthDay &first, const TYearMonthDay &last,
                       TTimeLinePlotbase basis);
// The 0-based period of `date` on a line that starts at `first` (the distance counts, so a date
// before `first` maps as far after it); 0 when either date is missing or out of range.
int32_t PeriodNumberFor(const TYearMonthDay &first, const TYearMonthDay &date,
                        TTimeLinePlotbase basis);

// The middle of period n (counted from 1) of a time line, with the first and last day of the
// period that holds it (StartOfPeriod and EndOfPeriod by the line's basis).
TDateTimeDetailsRec JulianDateDetails(int32_t n, const TTimeLineDataRec &line);
// The label of the middle of period n (counted from 1) by the line's basis.
std::u16string JulianDateStrFromTimelineData(int32_t n, const TTimeLineDataRec &line,
                                             bool abbreviated);

// ---- Dates as text ----
// The shifted Julian date of a date the user typed (blanks around it are ignored): a year alone
// ("1066", at least four characters) means 1 July of that year; "year/month/day" that exact day.
// Anything else (fewer than four characters, a "<", the catalogue's "<no date found>", a day that
// does not exist or cannot be stored, a year outside -4499 to 5499) gives the shifted Julian
// date of the cleared date.
// Numbers are decimal with an optional sign.
double UserStrDateAndTimeParsed(std::u16string_view text);
// The fields of a text laid out as the format says (same length; runs of y, m, d, h, n give the
// year, month, day, hour and minute; "yy" means 2000 plus the number). A run of another length
// or characters that are not digits give -1, then every field is clamped (year 0-2147483647,
// month 1-12, day 1-31, hour 0-23, minute 0-59). All zeros when the lengths differ. `ok`, when
// given, tells whether every run read.
TYrMmDyHrMn DatefromUsersString(std::u16string_view text, std::u16string_view format,
                                bool *ok = nullptr);
// The fields written as the format says: "yy" with at least two digits (the whole year),
// "yyyy" with at least four, single m, d, h, n letters as plain numbers, doubled ones with at
// least two digits; runs of other lengths write nothing; other characters are copied.
std::u16string StringFromTYrMmDyHrMn(const TYrMmDyHrMn &value, std::u16string_view format);

// A packed 16-bit file date and time (as zip entries keep them) as a date-time; 0 when a field
// is out of range (zip entries often carry a zero date).
TDateTime LastModTimeAndDateToDateTime(uint16_t time, uint16_t date);
