// Calendar dates as the runtime's records keep them: plain year, month and day fields (all
// 32-bit signed; years may be negative), shared by the date routines, the file-name routines
// that set file dates and the settings records that store dates.
#pragma once

#include <cstdint>

struct TYearMonthDay {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  friend bool operator==(const TYearMonthDay &, const TYearMonthDay &) = default;
};

struct TYrMmDyHrMn {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = 0;
  int32_t minute = 0;
  friend bool operator==(const TYrMmDyHrMn &, const TYrMmDyHrMn &) = default;
};

// The start, middle and end of a time-line period.
struct TDateTimeDetailsRec {
  TYearMonthDay period_start;
  TYearMonthDay period_mid;
  TYearMonthDay period_end;
  friend bool operator==(const TDateTimeDetailsRec &, const TDateTimeDetailsRec &) = default;
};
