#include "runtime1/locale/JulianDateRoutines.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "platform/utf16_text.h"
#include "runtime1/definitions/GeneralRuntime1Const.h"

std::array<std::u16string, kTimeLinePlotbaseCount> TimeLinePlotbaseStr;
TFormatSettings Global_StringToDateTimeFormat;

namespace {

// The astronomical Julian date of the midnight that starts 30 December 1899 (date-time 0).
constexpr double kJulianDateOfDateTimeZero = 2415018.5;

constexpr const TQVResourceString *kPlotbaseCaptions[kTimeLinePlotbaseCount] = {
    &qvres::QVTimeLineUnknown,   &qvres::QVTimeLineMillennia, &qvres::QVTimeLineCenturies,
    &qvres::QVTimeLineDecades,   &qvres::QVTimeLineYears,     &qvres::QVTimeLineMonths,
    &qvres::QVTimeLineWeeks,     &qvres::QVTimeLineDays,      &qvres::QVTimeLineHours,
    &qvres::QVTimeLineDataField, &qvres::QVTimeLineCustom,    &qvres::QVTimeLineSpare,
};

TFormatSettings MakeStringToDateTimeFormat() {
  TFormatSettings settings = platform::FormatSettingsForLocale("");
  settings.DateSeparator = u'/';
  settings.ShortDateFormat = u"dd/mm/yyyy";
  settings.LongTimeFormat = u"hh:nn:ss";
  settings.TimeSeparator = u':';
  return settings;
}

struct JulianDateUnit {
  JulianDateUnit() {
    FillTimeLinePlotbaseCaptions();
    Global_StringToDateTimeFormat = MakeStringToDateTimeFormat();
  }
};
const JulianDateUnit julian_date_unit;

int64_t FloorDiv(int64_t a, int64_t b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

bool FitsInt32(int64_t value) {
  return value >= std::numeric_limits<int32_t>::min() &&
         value <= std::numeric_limits<int32_t>::max();
}

bool IsRealDate(const TYearMonthDay &date) {
  return platform::IsValidCivilDate(date.year, date.month, date.day);
}

// The shifted year of a real one, when it is one of the date-time years 1-9999.
std::optional<int64_t> ShiftedYear(int32_t year) {
  const int64_t shifted = int64_t{year} + kJulianYearShift;
  if (shifted < platform::kFirstDateTimeYear || shifted > platform::kLastDateTimeYear) return {};
  return shifted;
}

// Days since 30 December 1899 of the shifted day of a real date, when it can be stored: the day
// must exist in the real year and in the shifted one. As 4500 is not a multiple of 400 the two
// calendars differ on 29 February of some centuries: real 2000 and 1600 are leap years but 6500
// and 6100 are not, so those days cannot be stored; 6400 and 6000 are, but real 1900 and 1500
// are not, so their 29 February is no real date.
std::optional<int64_t> ShiftedDays(const TYearMonthDay &date) {
  const std::optional<int64_t> year = ShiftedYear(date.year);
  if (!year || !IsRealDate(date)) return {};
  if (!platform::IsValidCivilDate(*year, date.month, date.day)) return {};
  return platform::DaysFromCivil(*year, date.month, date.day);
}

double JulianOfDays(int64_t days) {
  return static_cast<double>(days) + kJulianDateOfDateTimeZero;
}

// The shifted days of a real date for period arithmetic: nothing for no date or out of range. A
// real 29 February that the shifted calendar lacks counts as its 1 March, so that a period
// ending on it is still counted (one day short).
std::optional<int64_t> PeriodDays(const TYearMonthDay &date) {
  const std::optional<int64_t> year = ShiftedYear(date.year);
  if (!year || IsNoDate(date) || !IsRealDate(date)) return {};
  return platform::DaysFromCivil(*year, date.month, date.day);
}

TYearMonthDay ToRecord(const platform::CivilDate &date) {
  return TYearMonthDay{date.year, date.month, date.day};
}

std::u16string Ascii(const char *text) {
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

std::u16string Printf(const char *format, int64_t value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, static_cast<long long>(value));
  return Ascii(buffer);
}

// The record's day as a date-time in the leap year 2000, whose calendar has every day of any
// year; nothing for no date or a day that does not exist in the record's own year.
std::optional<double> DayInYear2000(const TYearMonthDay &date) {
  if (IsNoDate(date) || !IsRealDate(date)) return {};
  return platform::EncodeDate(2000, date.month, date.day);
}

// The last two digits of a year, with a minus sign before year 1 ("95", "-50").
std::u16string TwoDigitYear(int32_t year) {
  const int64_t magnitude = year < 0 ? -int64_t{year} : int64_t{year};
  return (year < 0 ? u"-" : u"") + Printf("%02lld", magnitude % 100);
}

}  // namespace

void FillTimeLinePlotbaseCaptions() {
  for (size_t i = 0; i < kTimeLinePlotbaseCount; ++i) {
    TimeLinePlotbaseStr[i] = LoadResString(*kPlotbaseCaptions[i]);
  }
}

// ---- The stored time-line record ----

namespace {

template <typename T>
void PutLittleEndian(uint8_t *out, T value) {
  using U = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
  const U bits = std::bit_cast<U>(value);
  for (size_t k = 0; k < sizeof(U); ++k) out[k] = static_cast<uint8_t>(bits >> (8 * k));
}

template <typename T>
T GetLittleEndian(const uint8_t *in) {
  using U = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
  U bits = 0;
  for (size_t k = 0; k < sizeof(U); ++k) bits |= static_cast<U>(in[k]) << (8 * k);
  return std::bit_cast<T>(bits);
}

}  // namespace

std::array<uint8_t, TTimeLineDataRec::kSize> TTimeLineDataRec::ToBytes() const {
  std::array<uint8_t, kSize> out{};
  out[0] = basis;
  PutLittleEndian(&out[1], start_date);
  PutLittleEndian(&out[9], finish_date);
  PutLittleEndian(&out[17], wordcount_total);
  PutLittleEndian(&out[21], hits_total);
  PutLittleEndian(&out[25], periods);
  PutLittleEndian(&out[29], max_hits);
  PutLittleEndian(&out[33], max_wordcount);
  PutLittleEndian(&out[37], hitsper1000);
  PutLittleEndian(&out[41], dispersion_value);
  out[45] = IsOverallOrLine1Data ? 1 : 0;
  std::copy(spareb.begin(), spareb.end(), out.begin() + 46);
  std::copy(spare.begin(), spare.end(), out.begin() + 49);
  return out;  // 109-116, the in-memory references, stay zero
}

TTimeLineDataRec TTimeLineDataRec::FromBytes(std::span<const uint8_t, kSize> bytes) {
  TTimeLineDataRec line;
  line.basis = bytes[0] <= tlpb_spare ? static_cast<TTimeLinePlotbase>(bytes[0]) : tlpb_unknown;
  line.start_date = GetLittleEndian<double>(&bytes[1]);
  line.finish_date = GetLittleEndian<double>(&bytes[9]);
  line.wordcount_total = GetLittleEndian<uint32_t>(&bytes[17]);
  line.hits_total = GetLittleEndian<uint32_t>(&bytes[21]);
  line.periods = GetLittleEndian<uint32_t>(&bytes[25]);
  line.max_hits = GetLittleEndian<uint32_t>(&bytes[29]);
  line.max_wordcount = GetLittleEndian<uint32_t>(&bytes[33]);
  line.hitsper1000 = GetLittleEndian<float>(&bytes[37]);
  line.dispersion_value = GetLittleEndian<float>(&bytes[41]);
  line.IsOverallOrLine1Data = bytes[45] != 0;
  std::copy(bytes.begin() + 46, bytes.begin() + 49, line.spareb.begin());
  std::copy(bytes.begin() + 49, bytes.begin() + 109, line.spare.begin());
  return line;
}

// ---- The cleared date ----

void ClearAYearMonthDayRec(TYearMonthDay &date) {
  date = TYearMonthDay{kNoDateYear, 1, 1};
}

TYearMonthDay AClearYearMonthDayRec() {
  TYearMonthDay date;
  ClearAYearMonthDayRec(date);
  return date;
}

bool IsNoDate(const TYearMonthDay &date) {
  return date.year == kNoDateYear;
}

// ---- Into Julian dates ----

double DateTimeToJulianAddingConst(TDateTime date_time) {
  const std::optional<platform::CivilDate> day = platform::DecodeDate(date_time);
  if (!day) return 0;
  const std::optional<int64_t> days = ShiftedDays(ToRecord(*day));
  return days ? JulianOfDays(*days) : 0;
}

namespace {

TYearMonthDay Clamped(const TYearMonthDay &date) {
  return TYearMonthDay{date.year, std::clamp(date.month, 1, 12), std::clamp(date.day, 1, 31)};
}

}  // namespace

double YearMonthDayToJulianAddingConst(const TYearMonthDay &date) {
  const std::optional<int64_t> days = ShiftedDays(Clamped(date));
  return days ? JulianOfDays(*days) : 0;
}

double YearMonthDayToJulianDateSemConvertir(const TYearMonthDay &date) {
  const TYearMonthDay day = Clamped(date);
  const std::optional<double> date_time = platform::EncodeDate(day.year, day.month, day.day);
  return date_time ? *date_time + kJulianDateOfDateTimeZero : 0;
}

// ---- Out of Julian dates ----

TYearMonthDay JulianDateToYearMonthDayRemovingConst(double julian) {
  static const double kFirst =
      JulianOfDays(platform::DaysFromCivil(platform::kFirstDateTimeYear, 1, 1));
  static const double kPastLast =
      JulianOfDays(platform::DaysFromCivil(platform::kLastDateTimeYear + 1, 1, 1));
  // NaN fails both comparisons.
  if (julian == 0 || !(julian >= kFirst && julian < kPastLast)) return AClearYearMonthDayRec();
  const auto days = static_cast<int64_t>(std::floor(julian - kJulianDateOfDateTimeZero));
  TYearMonthDay date = ToRecord(platform::CivilFromDays(days));
  date.year -= kJulianYearShift;
  // 29 February of a shifted leap year whose real year is common (6400 for 1900) reads as the
  // real 28 February, so that what comes out is always a real date.
  date.day = std::min(date.day, platform::DaysInAMonth(date.year, date.month));
  return date;
}

TYearMonthDay DateToYearMonthDay(TDateTime date_time, bool remove_const) {
  const std::optional<platform::CivilDate> day = platform::DecodeDate(date_time);
  if (!day) return AClearYearMonthDayRec();
  TYearMonthDay date = ToRecord(*day);
  if (remove_const) {
    date.year -= kJulianYearShift;
    date.day = std::min(date.day, platform::DaysInAMonth(date.year, date.month));
  }
  return date;
}

TYearMonthDay DateToYearMonthDayRemovingConst(TDateTime date_time) {
  return DateToYearMonthDay(date_time, true);
}

// ---- Labels ----

std::u16string TimeLineBasisFormatString(TTimeLinePlotbase basis) {
  switch (basis) {
    case tlpb_millennia:
    case tlpb_centuries:
    case tlpb_decades:
    case tlpb_years:
      return u"yyyy";
    case tlpb_months:
      return u"yyyy/mmm";
    case tlpb_weeks:
    case tlpb_days:
      return u"yyyy/mmm/dd";
    case tlpb_hours:
      return u"yyyy/mmm/dd hh";
    default:
      return u"yyyy/mmm/dd hh:nn";
  }
}

std::u16string YearMonthDayAsString(const TYearMonthDay &date, TTimeLinePlotbase basis) {
  const std::optional<double> date_time = DayInYear2000(date);
  if (!date_time) return u"??";
  // The format starts with "yyyy", which wrote 2000: the real year replaces it.
  const std::u16string formatted = platform::FormatDateTime(TimeLineBasisFormatString(basis),
                                                            *date_time, UserDefaultFormatSettings);
  const std::u16string label = Printf("%5.4lld", date.year) + formatted.substr(4);
  return std::u16string(platform::Trim(label));
}

std::u16string AbbreviatedYearMonthDayAsString(const TYearMonthDay &date, TTimeLinePlotbase basis) {
  const std::optional<double> date_time = DayInYear2000(date);
  if (!date_time) return u"??";
  auto format = [&](std::u16string_view pattern) {
    return platform::FormatDateTime(pattern, *date_time, UserDefaultFormatSettings);
  };
  switch (basis) {
    case tlpb_millennia:
    case tlpb_centuries:
    case tlpb_decades:
      return Printf("%lld", StartOfPeriod(date, basis).year);
    case tlpb_years:
      return TwoDigitYear(date.year);
    case tlpb_months:
      return format(u"mmm");
    case tlpb_weeks:
      return Printf("%lld", (date.day - 1) * 4 / platform::DaysInAMonth(date.year, date.month) + 1);
    case tlpb_days:
      return format(u"d");
    case tlpb_hours:
      return format(u"h");
    default:
      return TwoDigitYear(date.year) + format(u"/mmm/dd hh:nn");
  }
}

std::u16string JulianToStringRemovingConst(double julian, TTimeLinePlotbase basis,
                                           bool abbreviated) {
  const TYearMonthDay date = JulianDateToYearMonthDayRemovingConst(julian);
  return abbreviated ? AbbreviatedYearMonthDayAsString(date, basis)
                     : YearMonthDayAsString(date, basis);
}

// ---- Periods ----

namespace {

// The length in years of a period counted by years; 0 for the other kinds.
int64_t YearsPerPeriod(TTimeLinePlotbase basis) {
  switch (basis) {
    case tlpb_millennia:
      return 1000;
    case tlpb_centuries:
      return 100;
    case tlpb_decades:
      return 10;
    case tlpb_years:
      return 1;
    default:
      return 0;
  }
}

// A bound computed in 64 bits as a record; the cleared date when its year passes 32 bits.
TYearMonthDay Bound(int64_t year, int32_t month, int32_t day) {
  if (!FitsInt32(year)) return AClearYearMonthDayRec();
  return TYearMonthDay{static_cast<int32_t>(year), month, day};
}

}  // namespace

TYearMonthDay StartOfPeriod(const TYearMonthDay &date, TTimeLinePlotbase basis) {
  if (IsNoDate(date) || !IsRealDate(date)) return AClearYearMonthDayRec();
  if (const int64_t years = YearsPerPeriod(basis); years > 0) {
    return Bound(FloorDiv(date.year, years) * years, 1, 1);
  }
  if (basis == tlpb_months || basis == tlpb_weeks) return Bound(date.year, date.month, 1);
  return date;
}

TYearMonthDay EndOfPeriod(const TYearMonthDay &date, TTimeLinePlotbase basis) {
  if (IsNoDate(date) || !IsRealDate(date)) return AClearYearMonthDayRec();
  if (const int64_t years = YearsPerPeriod(basis); years > 0) {
    return Bound(FloorDiv(date.year, years) * years + years - 1, 12, 31);
  }
  if (basis == tlpb_months || basis == tlpb_weeks) {
    return Bound(date.year, date.month, platform::DaysInAMonth(date.year, date.month));
  }
  return date;
}

namespace {

// The 0-based period of a date `days` days (and `years` years) after the start of a line. The
// fractions 365.25 and 30.4375 days are taken exactly: 4/1461 and 16/487.
int64_t PeriodIndex(int64_t days, int64_t years, TTimeLinePlotbase basis) {
  switch (basis) {
    case tlpb_millennia:
    case tlpb_centuries:
    case tlpb_decades:
      return years / YearsPerPeriod(basis);
    case tlpb_years:
      return days * 4 / 1461;
    case tlpb_months:
      return days * 16 / 487;
    case tlpb_weeks:
      return days * 64 / 487;
    case tlpb_days:
      return days;
    default:
      return 0;
  }
}

}  // namespace

int32_t PeriodsBetween(const TYearMonthDay &first, const TYearMonthDay &last,
                       TTimeLinePlotbase basis) {
  const std::optional<int64_t> a = PeriodDays(first);
  const std::optional<int64_t> b = PeriodDays(last);
  if (!a || !b) return 1;
  const int64_t days = *a > *b ? *a - *b : *b - *a;
  const int64_t years = std::abs(int64_t{last.year} - first.year);
  switch (basis) {
    case tlpb_weeks:  // whole months of four weeks each
      return static_cast<int32_t>(4 * (PeriodIndex(days, years, tlpb_months) + 1));
    case tlpb_millennia:
    case tlpb_centuries:
    case tlpb_decades:
    case tlpb_years:
    case tlpb_months:
    case tlpb_days:
      return static_cast<int32_t>(PeriodIndex(days, years, basis) + 1);
    default:
      return 1;
  }
}

int32_t PeriodNumberFor(const TYearMonthDay &first, const TYearMonthDay &date,
                        TTimeLinePlotbase basis) {
  const std::optional<int64_t> a = PeriodDays(first);
  const std::optional<int64_t> b = PeriodDays(date);
  if (!a || !b) return 0;
  const int64_t days = *a > *b ? *a - *b : *b - *a;
  const int64_t years = std::abs(int64_t{date.year} - first.year);
  return static_cast<int32_t>(PeriodIndex(days, years, basis));
}

namespace {

double MiddleOfPeriod(int32_t n, const TTimeLineDataRec &line) {
  const double width = (line.finish_date - line.start_date) / std::max<uint32_t>(line.periods, 1);
  return line.start_date + (static_cast<double>(n) - 0.5) * width;
}

}  // namespace

TDateTimeDetailsRec JulianDateDetails(int32_t n, const TTimeLineDataRec &line) {
  TDateTimeDetailsRec details;
  details.period_mid = JulianDateToYearMonthDayRemovingConst(MiddleOfPeriod(n, line));
  details.period_start = StartOfPeriod(details.period_mid, line.basis);
  details.period_end = EndOfPeriod(details.period_mid, line.basis);
  return details;
}

std::u16string JulianDateStrFromTimelineData(int32_t n, const TTimeLineDataRec &line,
                                             bool abbreviated) {
  return JulianToStringRemovingConst(MiddleOfPeriod(n, line), line.basis, abbreviated);
}

// ---- Dates as text ----

namespace {

// A decimal number: an optional sign and 1-10 ASCII digits within the 32-bit range.
std::optional<int32_t> DecimalNumber(std::u16string_view text) {
  const bool negative = !text.empty() && text[0] == u'-';
  if (!text.empty() && (text[0] == u'-' || text[0] == u'+')) text.remove_prefix(1);
  if (text.empty() || text.size() > 10) return {};
  int64_t value = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') return {};
    value = value * 10 + (c - u'0');
  }
  if (negative) value = -value;
  if (!FitsInt32(value)) return {};
  return static_cast<int32_t>(value);
}

// The date a typed text names, if any: a year alone or year/month/day.
std::optional<TYearMonthDay> TypedDate(std::u16string_view text) {
  if (const std::optional<int32_t> year = DecimalNumber(text)) return TYearMonthDay{*year, 7, 1};
  const size_t first = text.find(u'/');
  if (first == std::u16string_view::npos) return {};
  const size_t second = text.find(u'/', first + 1);
  if (second == std::u16string_view::npos) return {};
  const auto year = DecimalNumber(text.substr(0, first));
  const auto month = DecimalNumber(text.substr(first + 1, second - first - 1));
  const auto day = DecimalNumber(text.substr(second + 1));
  if (!year || !month || !day) return {};
  return TYearMonthDay{*year, *month, *day};
}

}  // namespace

double UserStrDateAndTimeParsed(std::u16string_view text) {
  static const double kNoDate = JulianOfDays(*ShiftedDays(AClearYearMonthDayRec()));
  text = platform::Trim(text);
  if (text.size() <= 3 || text.find(u'<') != std::u16string_view::npos ||
      text.find(LoadResString(qvres::QVUnknown_date_str)) != std::u16string_view::npos) {
    return kNoDate;
  }
  const std::optional<TYearMonthDay> date = TypedDate(text);
  if (!date) return kNoDate;
  const std::optional<int64_t> days = ShiftedDays(*date);
  return days ? JulianOfDays(*days) : kNoDate;
}

namespace {

bool IsFieldLetter(char16_t c) {
  return c == u'y' || c == u'm' || c == u'd' || c == u'h' || c == u'n';
}

size_t RunAt(std::u16string_view format, size_t at) {
  size_t n = 1;
  while (at + n < format.size() && format[at + n] == format[at]) ++n;
  return n;
}

// The value of one run of a format's letter over the text at the same place; -1 when the run's
// length does not suit the letter or the characters are not digits (blanks may lead).
int64_t FieldValue(char16_t letter, std::u16string_view digits) {
  const size_t run = digits.size();
  const bool length_ok = letter == u'y' ? (run == 2 || run == 4) : run <= 2;
  digits.remove_prefix(std::min(digits.find_first_not_of(u' '), digits.size()));
  if (!length_ok || digits.empty() || digits[0] == u'-' || digits[0] == u'+') return -1;
  const std::optional<int32_t> number = DecimalNumber(digits);
  if (!number) return -1;
  return letter == u'y' && run == 2 ? 2000 + *number : *number;
}

int32_t Clamp(int64_t value, int32_t low, int32_t high) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, low, high));
}

}  // namespace

TYrMmDyHrMn DatefromUsersString(std::u16string_view text, std::u16string_view format, bool *ok) {
  if (ok != nullptr) *ok = false;
  if (text.size() != format.size()) return TYrMmDyHrMn{};
  int64_t fields[5] = {0, 0, 0, 0, 0};  // year, month, day, hour, minute
  bool all_read = true;
  for (size_t i = 0; i < format.size();) {
    if (!IsFieldLetter(format[i])) {
      ++i;
      continue;
    }
    const size_t run = RunAt(format, i);
    const int64_t value = FieldValue(format[i], text.substr(i, run));
    all_read = all_read && value >= 0;
    fields[std::u16string_view(u"ymdhn").find(format[i])] = value;
    i += run;
  }
  if (ok != nullptr) *ok = all_read;
  return TYrMmDyHrMn{Clamp(fields[0], 0, std::numeric_limits<int32_t>::max()),
                     Clamp(fields[1], 1, 12), Clamp(fields[2], 1, 31), Clamp(fields[3], 0, 23),
                     Clamp(fields[4], 0, 59)};
}

std::u16string StringFromTYrMmDyHrMn(const TYrMmDyHrMn &value, std::u16string_view format) {
  std::u16string out;
  for (size_t i = 0; i < format.size();) {
    const char16_t letter = format[i];
    if (!IsFieldLetter(letter)) {
      out.push_back(letter);
      ++i;
      continue;
    }
    const size_t run = RunAt(format, i);
    const int32_t field[5] = {value.year, value.month, value.day, value.hour, value.minute};
    const int32_t number = field[std::u16string_view(u"ymdhn").find(letter)];
    if (letter == u'y') {
      if (run == 2) out += Printf("%.2lld", number);
      if (run == 4) out += Printf("%.4lld", number);
    } else {
      if (run == 1) out += Printf("%lld", number);
      if (run == 2) out += Printf("%.2lld", number);
    }
    i += run;
  }
  return out;
}

TDateTime LastModTimeAndDateToDateTime(uint16_t time, uint16_t date) {
  const uint32_t stamp = (uint32_t{date} << 16) | time;
  return platform::FileDateToDateTime(stamp).value_or(0.0);
}
