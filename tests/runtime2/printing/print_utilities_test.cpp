/*
 * Tests the printing helpers that convert margins and lengths between inches, centimetres and
 * print dots and that fill a TQVPrinter_rec. Most tests start from Letter600, a page of 8 by 11
 * inches at 600 dpi, and check the dot and millimetre areas that follow from given margins.
 * Further tests cover the print-to-screen ratio, header and footer truncation, date substitution,
 * rectangle rotation, default settings and the PDF printer.
 */
#include "runtime2/printing/print_utilities.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/date_time.h"
#include "platform/unicode_properties.h"

namespace {

TEST(PrintUnits, LengthsBetweenUnits) {
  struct Case {
    TPrint_measurement_units units;
    int32_t dpi;
    float length;
    int32_t dots;
  };
  // Halves go to the even neighbour (12.5 gives 12, 13.5 gives 14). A length that overflows is
  // held at INT32 max.
  const Case cases[] = {
      {pmu_centimetres, 600, 2.54f, 600},   {pmu_inches, 600, 0.5f, 300},
      {pmu_print_dots, 600, 12.5f, 12},     {pmu_print_dots, 600, 13.5f, 14},
      {pmu_inches, 600, 1e30f, 2147483647}, {static_cast<TPrint_measurement_units>(9), 600, 3, 600},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(PixelWidth(c.units, c.dpi, c.length), c.dots) << c.units << " " << c.length;
  }
  // PrintMarginValue reads the length as inches and gives it in the target units: 1 inch is 2.54
  // cm, and 0.5 inch at 600 dpi is 300 dots.
  EXPECT_FLOAT_EQ(PrintMarginValue(pmu_centimetres, 600, 1.0f), 2.54f);
  EXPECT_FLOAT_EQ(PrintMarginValue(pmu_print_dots, 600, 0.5f), 300.0f);
  EXPECT_FLOAT_EQ(PrintMarginValue(pmu_inches, 600, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(DefaultMarginForUnits(pmu_centimetres), 2.54f);
  EXPECT_FLOAT_EQ(DefaultMarginForUnits(pmu_print_dots), 1.0f);
  EXPECT_EQ(UnitsToStr(pmu_print_dots), u"pixels");
  EXPECT_EQ(OrientationToStr(landscape), u"landscape");
  EXPECT_EQ(OrientationToStr(static_cast<print_orientation_type>(5)), u"");
}

// 4800 by 6600 dots at 600 dpi is 8 by 11 inches, and the millimetre area holds the same page
// rounded down to 203 by 279.
TQVPrinter_rec Letter600() {
  TQVPrinter_rec record;
  record.DotsPerInch = 600;
  record.print_area_in_print_dots = {0, 0, 4800, 6600};
  record.print_area_MM = {0, 0, 203, 279};
  return record;
}

// A local equality operator, so the tests can compare rectangles edge by edge.
bool operator==(const TRect &a, const TRect &b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

TEST(SetPrinterSizesToMargins, AreasInDotsAndMillimetres) {
  TQVPrinter_rec record = Letter600();
  SetPrinterSizesToMargins(0.5f, 1.0f, 0.75f, 1.25f, pmu_inches, record);
  // Margins are in inches, given left, top, right, bottom. Left 0.5 × 600 = 300, top 600, right
  // 4800 - 450 = 4350, bottom 6600 - 750 = 5850.
  EXPECT_TRUE((record.print_to_area == TRect{300, 600, 4350, 5850}));
  // The millimetre edges come from the millimetre page minus the margins: 279 - 1.25 × 25.4 =
  // 247.25 gives 247, and 203 - 19.05 gives 184.
  EXPECT_TRUE((record.print_to_area_MM == TRect{13, 25, 184, 247}));
  EXPECT_EQ(record.PrinterPrint_to_Width, 4050);
  EXPECT_EQ(record.PrinterPrint_to_height, 5250);
  // A tie in millimetres: 0.25 cm is 2.5 mm, rounded to 2.
  SetPrinterSizesToMargins(0.25f, 2.54f, 2.54f, 2.54f, pmu_centimetres, record);
  EXPECT_EQ(record.print_to_area_MM.Left, 2);
  EXPECT_EQ(record.print_to_area.Top, 600);
}

// The margins are read in the units passed, even when the record held other units before.
TEST(SetPrinterSizesToMargins, TakesTheUnitsGiven) {
  TQVPrinter_rec record = Letter600();
  record.units = pmu_print_dots;
  SetPrinterSizesToMargins(2.54f, 2.54f, 2.54f, 2.54f, pmu_centimetres, record);
  EXPECT_EQ(record.units, pmu_centimetres);
  // Each 2.54 cm margin is 600 dots: 4800 - 600 = 4200 and 6600 - 600 = 6000.
  EXPECT_TRUE((record.print_to_area == TRect{600, 600, 4200, 6000}));
}

TEST(ComputePtoS_and_StoPRatios, RatioOrZero) {
  TQVPrinter_rec record;
  ComputePtoS_and_StoPRatios(record);  // a fresh record has no resolutions
  EXPECT_EQ(record.PrintToScreenRatio, 0.0f);
  record.DotsPerInch = 600;
  record.ScreenPixelsPerPolegada = 96;
  ComputePtoS_and_StoPRatios(record);
  // The ratio is dots per inch over screen pixels per inch: 600 / 96 = 6.25. It is 0 when either
  // value is 0 or negative.
  EXPECT_FLOAT_EQ(record.PrintToScreenRatio, 6.25f);
  record.ScreenPixelsPerPolegada = -96;
  ComputePtoS_and_StoPRatios(record);
  EXPECT_EQ(record.PrintToScreenRatio, 0.0f);
}

// Headers and footers keep at most 80 UTF-16 units. FieldText reads the stored field back.
TEST(SetHeader, KeepsEightyUnitsWithoutSplittingAPair) {
  TQVPrinter_rec record;
  SetHeader(std::u16string(100, u'x'), record);
  EXPECT_EQ(FieldText(record.Header), std::u16string(80, u'x'));
  // Units 80 and 81 are a surrogate pair: the cut falls before it.
  SetFooter(std::u16string(79, u'y') + u"\U0001F600z", record);
  EXPECT_EQ(FieldText(record.Footer), std::u16string(79, u'y'));
  SetHeader(u"", record);
  EXPECT_EQ(FieldText(record.Header), u"");
}

// Only the first "<date>" is replaced: a two-digit day, the short month name and a four-digit
// year. With no date argument the placeholder is still replaced.
TEST(FormattedWithDateStr, FirstPlaceholderOnly) {
  const double date = *platform::EncodeDate(2026, 12, 9);
  const std::u16string when = u"09 " + platform::ShortMonthName(12) + u" 2026";
  EXPECT_EQ(FormattedWithDateStr(u"Page 1, <date>", date), u"Page 1, " + when);
  EXPECT_EQ(FormattedWithDateStr(u"<date>/<date>", date), when + u"/<date>");
  EXPECT_EQ(FormattedWithDateStr(u"no date", date), u"no date");
  EXPECT_NE(FormattedWithDateStr(u"<date>"), u"<date>");
}

TEST(InvertTheRect, ExchangesWidthAndHeight) {
  TRect rect{10, 20, 110, 70};
  InvertTheRect(rect);
  // A 100 by 50 rectangle becomes 50 by 100 with the same top-left corner, so right becomes 10 +
  // 50 = 60 and bottom 20 + 100 = 120.
  EXPECT_TRUE((rect == TRect{10, 20, 60, 120}));
}

// Whichever of inches or centimetres is chosen, all four margins equal that unit's default, and
// colour and portrait are restored.
TEST(SetPrinterUnitsToDefault, OneInchMarginsPortraitColour) {
  TQVPrinter_rec record;
  record.monochrome = true;
  record.orientation = landscape;
  SetPrinterUnitsToDefault(record);
  EXPECT_FLOAT_EQ(record.LeftMargin, DefaultMarginForUnits(record.units));
  EXPECT_FLOAT_EQ(record.BottomMargin, record.LeftMargin);
  EXPECT_TRUE(record.units == pmu_inches || record.units == pmu_centimetres);
  EXPECT_FALSE(record.monochrome);
  EXPECT_EQ(record.orientation, portrait);
}

}  // namespace

TEST(SetUpPdfPrinter, NamesTheOnePrinterAndSetsItsRatio) {
  TQVPrinter_rec record;
  record.nome.fill(u'x');  // a name left from another printer is replaced whole
  SetUpPdfPrinter(600, 96, record);
  EXPECT_EQ(PrinterName(record), u"PDF");
  EXPECT_EQ(record.DotsPerInch, 600);
  EXPECT_EQ(record.ScreenPixelsPerPolegada, 96);
  EXPECT_FLOAT_EQ(record.PrintToScreenRatio, 6.25f);
}
