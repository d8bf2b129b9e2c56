/*
 * Fills and converts the fields of a printer record: units and margins, the area left to print
 * into, the header, footer and printer-name fields, and the date placed in header or footer text.
 * Lengths go through RoundToInt32 and sums through Sum, so each result is rounded to nearest and
 * held inside 32 bits instead of overflowing. SetPrinterSizesToMargins reads the record's
 * DotsPerInch and printable areas, so those must be filled before it runs. SetUpPdfPrinter stores
 * both resolutions before it derives the ratio from them.
 */
#include "runtime2/printing/print_utilities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/date_time.h"
#include "platform/locale_ids.h"
#include "platform/unicode_properties.h"
#include "platform/utf16_text.h"

namespace {

// NaN gives 0. Otherwise nearbyint rounds in the current rounding mode (to nearest, ties to even,
// by default: 2.5 gives 2 and 3.5 gives 4), and values beyond 32 bits are held at INT32_MIN or
// INT32_MAX, which keeps the cast defined.
int32_t RoundToInt32(float value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(static_cast<double>(value));
  return static_cast<int32_t>(std::clamp(rounded, double{std::numeric_limits<int32_t>::min()},
                                         double{std::numeric_limits<int32_t>::max()}));
}

// Adds in 64 bits, where two 32-bit operands cannot overflow, then holds the result in 32-bit
// range. Callers subtract by passing a negated 64-bit value, so negating INT32_MIN does not
// overflow either.
int32_t Sum(int64_t a, int64_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(a + b, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

template <size_t N>
void SetField(std::u16string_view text, std::array<char16_t, N> &field) {
  // Zeroing the whole array first and copying at most size - 1 units leaves the last element zero,
  // which is where FieldText and PrinterName stop at the latest.
  field.fill(u'\0');
  // Never keeps half of a surrogate pair.
  const size_t length =
      platform::CharacterStartAtOrBefore(text, std::min<size_t>(text.size(), field.size() - 1));
  std::copy_n(text.begin(), length, field.begin());
}

// Only the last two decimal digits are written: 7 gives "07" and 123 gives "23".
std::u16string TwoDigits(int32_t n) {
  return {static_cast<char16_t>(u'0' + n / 10 % 10), static_cast<char16_t>(u'0' + n % 10)};
}

}  // namespace

// Any value other than portrait or landscape gives an empty string.
std::u16string OrientationToStr(print_orientation_type orientation) {
  switch (orientation) {
    case portrait:
      return u"portrait";
    case landscape:
      return u"landscape";
    default:
      return {};
  }
}

std::u16string UnitsToStr(TPrint_measurement_units units) {
  switch (units) {
    case pmu_inches:
      return u"inches";
    case pmu_centimetres:
      return u"centimetres";
    case pmu_print_dots:
      return u"pixels";
    default:
      return {};
  }
}

// Printer dots fall to the same 1.0 as inches, so a default margin in dots is one dot.
float DefaultMarginForUnits(TPrint_measurement_units units) {
  return units == pmu_centimetres ? inch_to_cm : 1.0f;
}

float PrintMarginValue(TPrint_measurement_units units, int32_t dots_per_inch, float inches) {
  switch (units) {
    case pmu_centimetres:
      return inches * inch_to_cm;
    case pmu_print_dots:
      return inches * static_cast<float>(dots_per_inch);
    default:
      return inches;
  }
}

// Goes the other way from PrintMarginValue and rounds through RoundToInt32: 1.5 inches at 300 dpi
// gives 450. Centimetres are first divided back into inches, and a length already in dots is only
// rounded.
int32_t PixelWidth(TPrint_measurement_units units, int32_t dots_per_inch, float length) {
  const float dpi = static_cast<float>(dots_per_inch);
  switch (units) {
    case pmu_inches:
      return RoundToInt32(dpi * length);
    case pmu_centimetres:
      return RoundToInt32(dpi * length / inch_to_cm);
    case pmu_print_dots:
      return RoundToInt32(length);
    default:
      return dots_per_inch;
  }
}

// Units are set first because the margin depends on them; a true result from the locale query
// picks centimetres.
void SetPrinterUnitsToDefault(TQVPrinter_rec &record) {
  record.units =
      UserDefaultMeasurements(platform::kLocaleUserDefault) ? pmu_centimetres : pmu_inches;
  const float margin = DefaultMarginForUnits(record.units);
  record.LeftMargin = record.RightMargin = record.TopMargin = record.BottomMargin = margin;
  record.monochrome = false;
  record.orientation = portrait;
}

void SetMargins(float left, float top, float right, float bottom, TPrint_measurement_units units,
                TQVPrinter_rec &record) {
  record.LeftMargin = left;
  record.TopMargin = top;
  record.RightMargin = right;
  record.BottomMargin = bottom;
  record.units = units;
}

void SetPrinterSizesToMargins(float left, float top, float right, float bottom,
                              TPrint_measurement_units units, TQVPrinter_rec &record) {
  // The margins are in the units given, so the record takes them before converting.
  record.units = units;
  // Factors from the record's units to dots and to millimetres. For printer dots both stay 1, so
  // margins in dots are also taken off the millimetre area as they are.
  float dots = 1.0f, mm = 1.0f;
  if (units == pmu_inches) {
    dots = static_cast<float>(record.DotsPerInch);
    mm = inch_to_mm;
  } else if (units == pmu_centimetres) {
    dots = static_cast<float>(record.DotsPerInch) / inch_to_cm;
    mm = 10.0f;
  }
  const TRect &area = record.print_area_in_print_dots;
  // Left and top are offsets from 0, not from the printable area's left and top, while right and
  // bottom come in from its far edges. With 1-inch margins at 300 dpi and area.Right 2550, Left is
  // 300 and Right is 2250.
  record.print_to_area = {RoundToInt32(left * dots), RoundToInt32(top * dots),
                          Sum(area.Right, -int64_t{RoundToInt32(right * dots)}),
                          Sum(area.Bottom, -int64_t{RoundToInt32(bottom * dots)})};
  const TRect &area_mm = record.print_area_MM;
  // Here every edge, left and top included, moves in from the matching edge of the millimetre
  // area.
  record.print_to_area_MM = {Sum(area_mm.Left, RoundToInt32(left * mm)),
                             Sum(area_mm.Top, RoundToInt32(top * mm)),
                             Sum(area_mm.Right, -int64_t{RoundToInt32(right * mm)}),
                             Sum(area_mm.Bottom, -int64_t{RoundToInt32(bottom * mm)})};
  const TRect &to = record.print_to_area;
  // Width and height come from the dots rectangle just stored.
  record.PrinterPrint_to_height = Sum(to.Bottom, -int64_t{to.Top});
  record.PrinterPrint_to_Width = Sum(to.Right, -int64_t{to.Left});
}

void ComputePtoS_and_StoPRatios(TQVPrinter_rec &record) {
  // A resolution of 0 or below on either side resets the ratio to 0 rather than dividing by it;
  // 600 printer dots over 96 screen pixels gives 6.25.
  if (record.DotsPerInch <= 0 || record.ScreenPixelsPerPolegada <= 0) {
    record.PrintToScreenRatio = 0;
    return;
  }
  record.PrintToScreenRatio =
      static_cast<float>(record.DotsPerInch) / static_cast<float>(record.ScreenPixelsPerPolegada);
}

void SetHeader(std::u16string_view text, TQVPrinter_rec &record) {
  SetField(text, record.Header);
}
void SetFooter(std::u16string_view text, TQVPrinter_rec &record) {
  SetField(text, record.Footer);
}
void SetHeaderWanted(bool wanted, TQVPrinter_rec &record) {
  record.HeaderWanted = wanted;
}
void SetFooterWanted(bool wanted, TQVPrinter_rec &record) {
  record.FooterWanted = wanted;
}
void SetOrientation(print_orientation_type orientation, TQVPrinter_rec &record) {
  record.orientation = orientation;
}

std::u16string FieldText(const eightywidechar &field) {
  // Reads up to the first zero, or the whole array when it holds none.
  const auto end = std::find(field.begin(), field.end(), u'\0');
  return std::u16string(field.begin(), end);
}

void SetUpPdfPrinter(int32_t dots_per_inch, int32_t screen_pixels_per_inch,
                     TQVPrinter_rec &record) {
  SetField(kPdfPrinterName, record.nome);
  record.DotsPerInch = dots_per_inch;
  record.ScreenPixelsPerPolegada = screen_pixels_per_inch;
  // Must follow the two assignments, since the ratio is computed from the fields they fill.
  ComputePtoS_and_StoPRatios(record);
}

std::u16string PrinterName(const TQVPrinter_rec &record) {
  const auto end = std::find(record.nome.begin(), record.nome.end(), u'\0');
  return std::u16string(record.nome.begin(), end);
}

// Takes the platform's current date-time and formats through the overload below.
std::u16string FormattedWithDateStr(std::u16string_view text) {
  return FormattedWithDateStr(text, platform::NowAsDateTime());
}

std::u16string FormattedWithDateStr(std::u16string_view text, double date_time) {
  static constexpr std::u16string_view kPlaceholder = u"<date>";
  std::u16string result(text);
  const size_t at = result.find(kPlaceholder);
  const auto date = platform::DecodeDate(date_time);
  // Only the first placeholder is replaced. Text without one, or a date-time the platform cannot
  // decode, comes back unchanged.
  if (at == std::u16string::npos || !date) return result;
  std::u16string year;
  // Prepends digits until at least four are written and the year is used up, so 987 gives "0987"
  // and 12345 gives "12345".
  for (int64_t y = date->year; year.size() < 4 || y > 0; y /= 10) {
    year.insert(year.begin(), static_cast<char16_t>(u'0' + y % 10));
  }
  const std::u16string formatted =
      TwoDigits(date->day) + u" " + platform::ShortMonthName(date->month) + u" " + year;
  return result.replace(at, kPlaceholder.size(), formatted);
}

void InvertTheRect(TRect &rect) {
  // Width and height are taken in 64 bits before either edge moves; the rectangle {10, 20, 110,
  // 70} becomes {10, 20, 60, 120}.
  const int64_t width = int64_t{rect.Right} - rect.Left;
  const int64_t height = int64_t{rect.Bottom} - rect.Top;
  rect.Right = Sum(rect.Left, height);
  rect.Bottom = Sum(rect.Top, width);
}
