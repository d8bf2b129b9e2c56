// Filling and converting a printing job's record: default units and margins from the user's
// locale, margins between inches, centimetres and printer dots, the area left for printing once
// margins are applied, names of units and orientations, and the "<date>" of headers and footers.
//
// Lengths are multiplied in single precision and rounded to the nearest whole number, ties to
// even; results beyond 32 bits are held at the nearest 32-bit value.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "runtime1/files/qv_printer_rec.h"

// Called when the tools change a job's printer information.
using TPrinterInfoChangeEvent = std::function<void(const TQVPrinter_rec &record, bool changed)>;

std::u16string OrientationToStr(print_orientation_type orientation);
// "inches", "centimetres" or "pixels"; empty for another value.
std::u16string UnitsToStr(TPrint_measurement_units units);
// One inch in the units: 2.54 for centimetres; 1 for inches, and one dot for printer dots.
float DefaultMarginForUnits(TPrint_measurement_units units);
// A margin given in inches, in the units.
float PrintMarginValue(TPrint_measurement_units units, int32_t dots_per_inch, float inches);
// A length in the units, in printer dots; the dots-per-inch argument itself for an unknown unit.
int32_t PixelWidth(TPrint_measurement_units units, int32_t dots_per_inch, float length);

// Units from the user's locale (inches where it measures in the U.S. system, else centimetres),
// one inch of margin on every side, colour, portrait.
void SetPrinterUnitsToDefault(TQVPrinter_rec &record);
void SetMargins(float left, float top, float right, float bottom, TPrint_measurement_units units,
                TQVPrinter_rec &record);
// Stores the units, then the area to print into: in dots, left and top from 0 and right and
// bottom in from the printable area's right and bottom; in millimetres, every edge in from the
// printable area; and the width and height of the dots area.
void SetPrinterSizesToMargins(float left, float top, float right, float bottom,
                              TPrint_measurement_units units, TQVPrinter_rec &record);
// PrintToScreenRatio = DotsPerInch / ScreenPixelsPerPolegada; left at 0 when either is not
// above 0.
void ComputePtoS_and_StoPRatios(TQVPrinter_rec &record);
// Store at most the first 80 UTF-16 units of the text (79 when the 80th would split a
// surrogate pair), zero-terminated.
void SetHeader(std::u16string_view text, TQVPrinter_rec &record);
void SetFooter(std::u16string_view text, TQVPrinter_rec &record);
void SetHeaderWanted(bool wanted, TQVPrinter_rec &record);
void SetFooterWanted(bool wanted, TQVPrinter_rec &record);
void SetOrientation(print_orientation_type orientation, TQVPrinter_rec &record);
// The header or footer text stored in the field, up to its zero.
std::u16string FieldText(const eightywidechar &field);

// The one printer there is writes PDF files: names the record's printer "PDF" and sets its
// resolution, the screen's, and the ratio between them.
inline constexpr std::u16string_view kPdfPrinterName = u"PDF";
void SetUpPdfPrinter(int32_t dots_per_inch, int32_t screen_pixels_per_inch, TQVPrinter_rec &record);
// The record's printer name, up to its zero.
std::u16string PrinterName(const TQVPrinter_rec &record);

// The first "<date>" replaced by the date as "dd mmm yyyy", the month abbreviated as the user's
// locale writes it: today's date, or the given date-time.
std::u16string FormattedWithDateStr(std::u16string_view text);
std::u16string FormattedWithDateStr(std::u16string_view text, double date_time);

// Keeps left and top and exchanges width and height (portrait to landscape and back).
void InvertTheRect(TRect &rect);
