/*
 * Converts between calendar dates and a day-count double whose whole part counts days from 30
 * December 1899 and whose fraction is the time of day, and formats and parses such values.
 * DaysFromCivil and CivilFromDays do the calendar arithmetic for EncodeDate, DecodeDate, the DOS
 * stamp conversion and the time_t conversions. FormatDateTime splits a value into fields and
 * FormatInto walks a pattern of letters. FormatSettingsForLocale fills those patterns, separators
 * and AM/PM strings from ICU, rewriting ICU's pattern letters into this letter set.
 * TryStrToDateTime reads the date's numbers in the order that the short date pattern gives.
 */
#include "platform/date_time.h"

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace platform {

// The day arithmetic counts from 1 March of year 0 in eras of 400 years (146097 days), with
// floor division so that days and years before year 0 come out exact.
namespace {

// Subtracting this from a count of days since 0000-03-01 makes day 0 fall on 30 December 1899;
// DaysFromCivil(1899, 12, 30) gives era 4 (584388 days) plus doe 109511, exactly this value.
constexpr int64_t kDaysFrom0000_03_01To1899_12_30 = 693899;

// Rounds toward negative infinity for positive b, where plain division rounds toward zero:
// FloorDiv(-1, 400) is -((1 + 399) / 400) = -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

bool IsLeapYear(int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Returns 0 for a month outside 1..12, so IsValidCivilDate rejects such a month because no day can
// be both at least 1 and at most 0.
int32_t DaysInAMonth(int64_t year, int32_t month) {
  static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidCivilDate(int64_t year, int32_t month, int32_t day) {
  return day >= 1 && day <= DaysInAMonth(year, month);
}

// Counts the year from March so that the leap day ends it: January and February belong to the year
// before. For 1900-01-01, y is 1899, yoe 299, doy (153 * 10 + 2) / 5 = 306, doe 109513, and the
// result is 2.
int64_t DaysFromCivil(int64_t year, int32_t month, int32_t day) {
  const int64_t y = month <= 2 ? year - 1 : year;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;                                                  // 0 .. 399
  // (153 * mp + 2) / 5 gives the first day of month mp counted from March; mp 1 (April) gives 155
  // / 5 = 31.
  const int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;  // 0 .. 365
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                          // 0 .. 146096
  return era * 146097 + doe - kDaysFrom0000_03_01To1899_12_30;
}

// Inverse of DaysFromCivil. Day 0 gives z 693899, era 4, doe 109511, yoe 299, doy 304, mp 9, day
// 30, month 12, year 1899.
CivilDate CivilFromDays(int64_t days) {
  const int64_t z = days + kDaysFrom0000_03_01To1899_12_30;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  // Takes out one day per 4 years, adds one back per 100 and takes one per 400 before dividing by
  // 365, so the last day of an era (doe 146096) still falls in yoe 399.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  return CivilDate{static_cast<int32_t>(yoe + era * 400 + (m <= 2 ? 1 : 0)),
                   static_cast<int32_t>(m), static_cast<int32_t>(d)};
}

// Whole days only; the year range and the day within the month are both checked, so 30 February or
// month 13 gives nothing.
std::optional<double> EncodeDate(int64_t year, int32_t month, int32_t day) {
  if (year < kFirstDateTimeYear || year > kLastDateTimeYear) return std::nullopt;
  if (!IsValidCivilDate(year, month, day)) return std::nullopt;
  return static_cast<double>(DaysFromCivil(year, month, day));
}

std::optional<CivilDate> DecodeDate(double date_time) {
  static const double kFirst = static_cast<double>(DaysFromCivil(kFirstDateTimeYear, 1, 1));
  static const double kPastLast = static_cast<double>(DaysFromCivil(kLastDateTimeYear + 1, 1, 1));
  // NaN fails both comparisons.
  if (!(date_time > kFirst - 1 && date_time < kPastLast)) return std::nullopt;
  const CivilDate date = CivilFromDays(static_cast<int64_t>(std::trunc(date_time)));
  if (date.year < kFirstDateTimeYear || date.year > kLastDateTimeYear) return std::nullopt;
  return date;
}

// The high 16 bits hold the DOS date (year since 1980 in bits 9 to 15, month in 5 to 8, day in 0
// to 4), the low 16 the time (hour in 11 to 15, minute in 5 to 10, seconds halved in 0 to 4). A
// time of 0x632A gives hour 12, minute 25 and seconds 10 * 2 = 20.
std::optional<double> FileDateToDateTime(uint32_t stamp) {
  const uint32_t date = stamp >> 16;
  const uint32_t time = stamp & 0xFFFF;
  const int32_t year = 1980 + static_cast<int32_t>(date >> 9);
  const auto month = static_cast<int32_t>((date >> 5) & 0x0F);
  const auto day = static_cast<int32_t>(date & 0x1F);
  const uint32_t hour = time >> 11;
  const uint32_t minute = (time >> 5) & 0x3F;
  const uint32_t seconds = (time & 0x1F) * 2;
  const std::optional<double> day_value = EncodeDate(year, month, day);
  // A seconds field of 30 or 31 makes 60 or 62 and is rejected, as is a zero month or day through
  // EncodeDate.
  if (!day_value || hour > 23 || minute > 59 || seconds > 59) return std::nullopt;
  return *day_value + static_cast<double>(hour * 3600 + minute * 60 + seconds) / 86400.0;
}

namespace {

constexpr int64_t kUnixEpochAsDays = 25569;  // 1 January 1970 as days since 30 December 1899

struct Fields {
  int year, month, day, hour, minute, second, millisecond;
};

// The time of day comes from the fraction's absolute value, so a negative value still has a
// positive time. Rounding to milliseconds can reach a full day (a fraction of 0.9999999999 does),
// so that case carries into the next day count.
Fields Decode(double date_time) {
  Fields f{};
  const double whole = std::trunc(date_time);
  const int64_t days = static_cast<int64_t>(whole);
  int64_t ms = std::llround(std::fabs(date_time - whole) * 86400000.0);
  int64_t extra_days = 0;
  if (ms >= 86400000) {
    ms -= 86400000;
    extra_days = 1;
  }
  const CivilDate date = CivilFromDays(days + extra_days);
  f.year = date.year;
  f.month = date.month;
  f.day = date.day;
  f.hour = static_cast<int>(ms / 3600000);
  f.minute = static_cast<int>(ms / 60000 % 60);
  f.second = static_cast<int>(ms / 1000 % 60);
  f.millisecond = static_cast<int>(ms % 1000);
  return f;
}

// width is a minimum: 7 at width 2 gives "07", 123 at width 2 stays "123".
void AppendNumber(std::u16string *out, int64_t value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*lld", width, static_cast<long long>(value));
  for (const char *p = buffer; *p != '\0'; ++p) out->push_back(static_cast<char16_t>(*p));
}

// ASCII letters only; any other unit is returned as it is.
char16_t Lower(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
}

// Counts how often the letter at `at` repeats, ignoring ASCII case; always at least 1, so `at`
// must be inside text.
size_t RunLength(std::u16string_view text, size_t at) {
  size_t n = 1;
  while (at + n < text.size() && Lower(text[at + n]) == Lower(text[at])) ++n;
  return n;
}

// Only text is lowered, so word must already be lowercase.
bool StartsWithNoCase(std::u16string_view text, size_t at, std::u16string_view word) {
  if (at + word.size() > text.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (Lower(text[at + i]) != word[i]) return false;
  }
  return true;
}

// English names whatever the settings say.
const char16_t *const kMonthNames[12] = {u"January",   u"February", u"March",    u"April",
                                         u"May",       u"June",     u"July",     u"August",
                                         u"September", u"October",  u"November", u"December"};

void FormatInto(std::u16string *out, std::u16string_view pattern, const Fields &f, double date_time,
                const FormatSettings &settings, int depth) {
  // The 12-hour switch looks for these two exact spellings anywhere in the pattern, while the
  // token itself is matched below in any case.
  const bool twelve_hour = pattern.find(u"ampm") != std::u16string_view::npos ||
                           pattern.find(u"AMPM") != std::u16string_view::npos;
  bool after_hour = false;
  for (size_t i = 0; i < pattern.size();) {
    const char16_t c = Lower(pattern[i]);
    // Text in single or double quotes is copied as it is; a quote without its closing partner
    // takes the rest of the pattern.
    if (pattern[i] == u'\'' || pattern[i] == u'"') {
      const size_t end = pattern.find(pattern[i], i + 1);
      const size_t stop = end == std::u16string_view::npos ? pattern.size() : end;
      out->append(pattern.substr(i + 1, stop - i - 1));
      i = stop + 1;
      continue;
    }
    if (StartsWithNoCase(pattern, i, u"ampm")) {
      out->append(f.hour < 12 ? settings.TimeAMString : settings.TimePMString);
      i += 4;
      continue;
    }
    const size_t run = RunLength(pattern, i);
    switch (c) {
      case u'c':
        // depth stops a "c" inside the short date or long time format from expanding again. The
        // time part is added only when hour, minute or second is nonzero.
        if (depth == 0) {
          FormatInto(out, settings.ShortDateFormat, f, date_time, settings, 1);
          if (f.hour != 0 || f.minute != 0 || f.second != 0) {
            out->push_back(u' ');
            FormatInto(out, settings.LongTimeFormat, f, date_time, settings, 1);
          }
        }
        i += 1;
        continue;
      // A run of three d's gives "dd" and then a single "d": day 5 prints "055".
      case u'd':
        AppendNumber(out, f.day, run >= 2 ? 2 : 1);
        i += run >= 2 ? 2 : 1;
        continue;
      case u'm':
        // "m" or "mm" after an hour token means minutes; after_hour is cleared once a minute is
        // written, so a later "m" is the month again. "mmm" gives the short name, "mmmm" the full
        // one, and longer runs are taken four at a time.
        if (after_hour && run <= 2) {
          AppendNumber(out, f.minute, run);
          after_hour = false;
        } else if (run >= 3) {
          const std::u16string_view name = kMonthNames[f.month - 1];
          out->append(run == 3 ? name.substr(0, 3) : name);
        } else {
          AppendNumber(out, f.month, run);
        }
        i += run >= 4 ? 4 : run;
        continue;
      case u'y':
        // One or two y's give the two-digit year; three or more give four digits, and the whole
        // run is consumed.
        if (run <= 2) {
          AppendNumber(out, f.year % 100, 2);
        } else {
          AppendNumber(out, f.year, 4);
        }
        i += run;
        continue;
      case u'h': {
        int hour = f.hour;
        // Hour 0 shows as 12 and hour 13 as 1.
        if (twelve_hour) hour = hour % 12 == 0 ? 12 : hour % 12;
        AppendNumber(out, hour, run >= 2 ? 2 : 1);
        i += run >= 2 ? 2 : 1;
        after_hour = true;
        continue;
      }
      case u'n':
        AppendNumber(out, f.minute, run >= 2 ? 2 : 1);
        i += run >= 2 ? 2 : 1;
        after_hour = false;
        continue;
      case u's':
        AppendNumber(out, f.second, run >= 2 ? 2 : 1);
        i += run >= 2 ? 2 : 1;
        continue;
      case u'z':
        // "z" prints milliseconds unpadded, "zzz" padded to three digits.
        AppendNumber(out, f.millisecond, run >= 3 ? 3 : 1);
        i += run >= 3 ? 3 : 1;
        continue;
      // "/" and ":" stand for the settings' separators, not for themselves.
      case u'/':
        out->push_back(settings.DateSeparator);
        ++i;
        continue;
      case u':':
        out->push_back(settings.TimeSeparator);
        ++i;
        continue;
      default:
        out->push_back(pattern[i]);
        ++i;
    }
  }
}

// Copies the string's length in UTF-16 units.
std::u16string ToU16(const icu::UnicodeString &s) {
  return std::u16string(s.getBuffer(), static_cast<size_t>(s.length()));
}

// An ICU date pattern -> the pattern letters above, and the first separator found.
std::u16string ConvertIcuPattern(const icu::UnicodeString &icu, char16_t *separator) {
  const std::u16string p = ToU16(icu);
  std::u16string out;
  bool has_am_pm = false;
  // Each ICU letter run is mapped to this letter set: every year run becomes "yyyy", ICU's minute
  // "m" becomes "n" so that it cannot read as a month, and "a" becomes "AMPM", which also turns on
  // 12-hour hours in FormatInto.
  for (size_t i = 0; i < p.size();) {
    const char16_t c = p[i];
    size_t run = 1;
    while (i + run < p.size() && p[i + run] == c) ++run;
    switch (c) {
      case u'y':
      case u'u':
        out += u"yyyy";
        break;
      case u'M':
      case u'L':
        // Runs of three or more give "mmm", so a full month name from ICU shows as its
        // abbreviation.
        out += run >= 3 ? u"mmm" : (run == 2 ? u"mm" : u"m");
        break;
      case u'd':
        out += run >= 2 ? u"dd" : u"d";
        break;
      case u'H':
      case u'h':
      case u'k':
      case u'K':
        out += run >= 2 ? u"hh" : u"h";
        break;
      case u'm':
        out += run >= 2 ? u"nn" : u"n";
        break;
      case u's':
        out += run >= 2 ? u"ss" : u"s";
        break;
      case u'a':
        has_am_pm = true;
        out += u"AMPM";
        break;
      case u'\'': {
        const size_t end = p.find(u'\'', i + 1);
        const size_t stop = end == std::u16string::npos ? p.size() : end;
        out += u'"';
        out += p.substr(i + 1, stop - i - 1);
        out += u'"';
        run = stop + 1 - i;
        break;
      }
      default:
        // Fields with no letter here, such as weekday or era, are dropped.
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) break;  // fields not kept
        // The first separator other than a space, a no-break space, a narrow no-break space or a
        // comma is reported as the pattern's separator.
        if (separator != nullptr && *separator == 0 && c != u' ' && c != 0x202F && c != 0xA0 &&
            c != u',') {
          *separator = c;
        }
        // A run of no-break spaces becomes one plain space.
        if (c == 0x202F || c == 0xA0) {
          out += u' ';
        } else {
          out.append(run, c);
        }
    }
    i += run;
  }
  (void)has_am_pm;
  return out;
}

}  // namespace

FormatSettings FormatSettingsForLocale(const std::string &icu_locale) {
  FormatSettings settings;
  // An empty name uses ICU's default locale.
  const icu::Locale locale =
      icu_locale.empty() ? icu::Locale::getDefault() : icu::Locale(icu_locale.c_str());
  UErrorCode status = U_ZERO_ERROR;
  icu::DecimalFormatSymbols symbols(locale, status);
  if (U_SUCCESS(status)) {
    const icu::UnicodeString &decimal =
        symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
    const icu::UnicodeString &group =
        symbols.getConstSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
    // Only one-unit symbols fit the settings; otherwise the FormatSettings defaults stay.
    if (decimal.length() == 1) settings.DecimalSeparator = decimal.charAt(0);
    if (group.length() == 1) settings.ThousandSeparator = group.charAt(0);
  }
  // The short date pattern feeds ShortDateFormat and DateSeparator, and the medium time pattern
  // feeds LongTimeFormat, TimeSeparator and the AM/PM strings; when ICU's formatter is not a
  // SimpleDateFormat, those settings keep their defaults.
  std::unique_ptr<icu::DateFormat> date(
      icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
  if (auto *simple = dynamic_cast<icu::SimpleDateFormat *>(date.get())) {
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    char16_t separator = 0;
    settings.ShortDateFormat = ConvertIcuPattern(pattern, &separator);
    if (separator != 0) settings.DateSeparator = separator;
  }
  std::unique_ptr<icu::DateFormat> time(
      icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
  if (auto *simple = dynamic_cast<icu::SimpleDateFormat *>(time.get())) {
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    char16_t separator = 0;
    settings.LongTimeFormat = ConvertIcuPattern(pattern, &separator);
    if (separator != 0) settings.TimeSeparator = separator;
    const icu::UnicodeString *am_pm = nullptr;
    int32_t count = 0;
    am_pm = simple->getDateFormatSymbols()->getAmPmStrings(count);
    if (am_pm != nullptr && count >= 2) {
      settings.TimeAMString = ToU16(am_pm[0]);
      settings.TimePMString = ToU16(am_pm[1]);
    }
  }
  return settings;
}

namespace {

// A time_t in local time: whole days since 1970, seconds into that day, and the year.
struct LocalTime {
  int64_t days = 0, in_day = 0, year = 0;
};
// Adds tm_gmtoff to t to get local seconds, then floor-divides by 86400: seconds -1 gives days -1
// and in_day 86399.
LocalTime LocalTimeOfTime(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  const int64_t seconds = static_cast<int64_t>(t) + local.tm_gmtoff;
  const int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  return {days, seconds - days * 86400, int64_t{local.tm_year} + 1900};
}

// Adding 25569 turns days since 1970 into days since 30 December 1899.
double DateTimeOf(int64_t days, int64_t in_day) {
  return static_cast<double>(days + kUnixEpochAsDays) + static_cast<double>(in_day) / 86400.0;
}

}  // namespace

double DateTimeFromTime(std::time_t t) {
  const LocalTime local = LocalTimeOfTime(t);
  return DateTimeOf(local.days, local.in_day);
}

// Times whose local year lies outside 1980..2107, the range of the 7-bit DOS year, give the value
// of day 0 since 1970. Seconds are rounded down to even, matching the DOS 2-second step.
double FileTimeAsDateTime(std::time_t t) {
  const LocalTime local = LocalTimeOfTime(t);
  if (local.year < 1980 || local.year > 2107) return DateTimeOf(0, 0);
  return DateTimeOf(local.days, local.in_day / 2 * 2);
}

// Milliseconds beyond the whole second are added as a fraction of a day (86400000 ms).
double NowAsDateTime() {
  const auto now = std::chrono::system_clock::now();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
  const std::time_t t = static_cast<std::time_t>(ms.count() / 1000);
  const int64_t extra_ms = ms.count() % 1000;
  return DateTimeFromTime(t) + static_cast<double>(extra_ms) / 86400000.0;
}

std::u16string FormatDateTime(std::u16string_view pattern, double date_time,
                              const FormatSettings &settings) {
  std::u16string out;
  FormatInto(&out, pattern, Decode(date_time), date_time, settings, 0);
  return out;
}

namespace {

// A separator goes before each digit, except the first, whose count of remaining digits is a
// multiple of 3: "1234567" gives "1,234,567". A separator of 0 turns grouping off.
std::u16string GroupDigits(std::string_view digits, const FormatSettings &settings) {
  std::u16string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0 && settings.ThousandSeparator != 0) {
      out.push_back(settings.ThousandSeparator);
    }
    out.push_back(static_cast<char16_t>(digits[i]));
  }
  return out;
}

}  // namespace

std::u16string FormatIntegerWithThousands(int64_t value, const FormatSettings &settings) {
  const bool negative = value < 0;
  // Negating as unsigned keeps the lowest int64_t value exact: its magnitude 9223372036854775808
  // does not fit in int64_t.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::u16string out = negative ? u"-" : u"";
  out += GroupDigits(digits, settings);
  return out;
}

std::u16string FormatFixedWithThousands(double value, int decimals, bool optional_integer_digit,
                                        const FormatSettings &settings) {
  if (!std::isfinite(value)) return {};
  if (decimals < 0) decimals = 0;
  if (decimals > 18) decimals = 18;
  // A finite double prints with at most 309 integer digits, so 400 bytes hold it with 18 decimals.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
  const std::string text = buffer;
  const size_t dot = text.find('.');
  std::string whole = text.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
  // A value that rounds to all zeros drops its sign: -0.001 with 2 decimals gives "0.00", not
  // "-0.00".
  const bool all_zero = text.find_first_not_of("0.") == std::string::npos;
  std::u16string out = (value < 0 && !all_zero) ? u"-" : u"";
  // With optional_integer_digit a lone zero before the decimals is left out, so 0.5 gives ".5" (no
  // decimal separator either when decimals is 0).
  if (!(optional_integer_digit && whole == "0")) out += GroupDigits(whole, settings);
  if (!fraction.empty()) {
    out.push_back(settings.DecimalSeparator);
    for (char c : fraction) out.push_back(static_cast<char16_t>(c));
  }
  return out;
}

}  // namespace platform

namespace platform {

namespace {

// The numbers of text (runs of ASCII digits, at most 9 digits each); nothing when a run is longer
// or more than `most` numbers occur.
std::optional<std::vector<int32_t>> NumbersOf(std::u16string_view text, size_t most) {
  // Any non-digit separates numbers. Nine digits are allowed because 999999999 fits int32_t; a
  // (most + 1)th number gives nothing.
  std::vector<int32_t> numbers;
  for (size_t i = 0; i < text.size();) {
    if (text[i] < u'0' || text[i] > u'9') {
      ++i;
      continue;
    }
    int32_t value = 0;
    size_t digits = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits)
      value = value * 10 + (text[i] - u'0');
    if (digits > 9 || numbers.size() == most) return std::nullopt;
    numbers.push_back(value);
  }
  return numbers;
}

// The order of day, month and year in a short date pattern: the index of each among the three.
std::array<int, 3> DateFieldOrder(std::u16string_view pattern) {
  // order[field] is the position of day (0), month (1) or year (2) among the numbers. Pattern
  // "m/d/yyyy" gives seen "mdy" and order {1, 0, 2}.
  std::array<int, 3> order = {0, 1, 2};  // d m y when the pattern says nothing
  std::u16string seen;
  for (char16_t c : pattern) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    if ((c == u'd' || c == u'm' || c == u'y') && seen.find(c) == std::u16string::npos)
      seen.push_back(c);
  }
  if (seen.size() != 3) return order;
  for (int k = 0; k < 3; ++k) order[static_cast<size_t>(std::u16string(u"dmy").find(seen[k]))] = k;
  return order;
}

}  // namespace

// Leading spaces are skipped and the text splits at the first space after them. The date needs
// exactly three numbers; the time none, two (seconds 0) or three.
std::optional<double> TryStrToDateTime(std::u16string_view text, const FormatSettings &settings) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  const size_t blank = text.find(u' ');
  const std::u16string_view date_part = text.substr(0, blank);
  const std::u16string_view time_part =
      blank == std::u16string_view::npos ? std::u16string_view() : text.substr(blank + 1);
  const auto date = NumbersOf(date_part, 3);
  const auto time = NumbersOf(time_part, 3);
  if (!date || date->size() != 3 || !time || time->size() == 1) return std::nullopt;
  const std::array<int, 3> order = DateFieldOrder(settings.ShortDateFormat);
  int32_t year = (*date)[static_cast<size_t>(order[2])];
  // Two-digit years below 50 fall in the 2000s, 50 to 99 in the 1900s. With pattern "d/m/y",
  // "13.2.24 8:05" gives year 2024 and a time of 29100 / 86400.
  if (year < 100) year += year < 50 ? 2000 : 1900;
  const auto day = EncodeDate(year, (*date)[static_cast<size_t>(order[1])],
                              (*date)[static_cast<size_t>(order[0])]);
  if (!day) return std::nullopt;
  if (time->empty()) return day;
  const int32_t h = (*time)[0], n = (*time)[1], s = time->size() > 2 ? (*time)[2] : 0;
  if (h > 23 || n > 59 || s > 59) return std::nullopt;
  return *day + (h * 3600 + n * 60 + s) / 86400.0;
}

}  // namespace platform
