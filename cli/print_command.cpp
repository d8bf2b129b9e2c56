// qv7 print: a tab-separated list printed to a PDF in its list type's default columns, on pages
// of A4 or Letter (by the locale), through a 600-dots-per-inch printing job record.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/progress.h"
#include "cli/replace_question.h"
#include "platform/files.h"
#include "platform/locale_ids.h"
#include "platform/raster/raster_canvas.h"
#include "platform/streams.h"
#include "platform/utf16_text.h"
#include "runtime1/text/text_files.h"
#include "runtime2/headings/headings_info_unit.h"
#include "runtime2/printing/print_utilities.h"

namespace qv7 {

namespace {

constexpr int32_t kPrinterDpi = 600;
constexpr int32_t kScreenDpi = 96;
constexpr double kPointsPerDot = 72.0 / kPrinterDpi;

TPrint_measurement_units UnitsNamed(const std::string &name) {
  if (name == "inches") return pmu_inches;
  if (name == "centimetres") return pmu_centimetres;
  if (name == "dots") return pmu_print_dots;
  throw UsageError("--units wants inches, centimetres or dots");
}

// The printing job: whole page printable, margins applied, turned for landscape.
TQVPrinter_rec PrintingJob(const ParsedArguments &arguments) {
  TQVPrinter_rec job;
  SetUpPdfPrinter(kPrinterDpi, kScreenDpi, job);
  SetPrinterUnitsToDefault(job);
  const bool a4 = UserDefaultMeasurements(platform::kLocaleUserDefault);
  job.current_papersize = a4 ? papersize_rec{210, 297} : papersize_rec{216, 279};
  const int32_t width_dots = a4 ? 4961 : 5100, height_dots = a4 ? 7016 : 6600;
  job.print_area_MM = {0, 0, job.current_papersize.MMwidth, job.current_papersize.MMheight};
  job.print_area_in_print_dots = {0, 0, width_dots, height_dots};
  if (arguments.Has("--landscape")) {
    SetOrientation(landscape, job);
    InvertTheRect(job.print_area_MM);
    InvertTheRect(job.print_area_in_print_dots);
  }
  if (arguments.Has("--units")) {
    job.units = UnitsNamed(arguments.Value("--units"));
    const float margin = DefaultMarginForUnits(job.units);
    job.LeftMargin = job.TopMargin = job.RightMargin = job.BottomMargin = margin;
  }
  if (arguments.Has("--margins")) {
    float m[4] = {};
    std::istringstream in(arguments.Value("--margins"));
    char comma = ',';
    for (int i = 0; i < 4; ++i) {
      if ((i > 0 && !(in >> comma)) || comma != ',' || !(in >> m[i]) || !(m[i] >= 0))
        throw UsageError("--margins wants four numbers not below 0: LEFT,TOP,RIGHT,BOTTOM");
    }
    SetMargins(m[0], m[1], m[2], m[3], job.units, job);
  }
  SetPrinterSizesToMargins(job.LeftMargin, job.TopMargin, job.RightMargin, job.BottomMargin,
                           job.units, job);
  if (job.PrinterPrint_to_Width <= 0 || job.PrinterPrint_to_height <= 0)
    throw UsageError("the margins leave nothing of the page to print on");
  SetHeader(FormattedWithDateStr(platform::Utf8ToUtf16(arguments.Value("--header"))), job);
  SetFooter(FormattedWithDateStr(platform::Utf8ToUtf16(arguments.Value("--footer"))), job);
  SetHeaderWanted(arguments.Has("--header"), job);
  SetFooterWanted(arguments.Has("--footer"), job);
  return job;
}

int32_t Points(int64_t dots) {
  return static_cast<int32_t>(std::lround(static_cast<double>(dots) * kPointsPerDot));
}

// A numeric column's cell with the column's decimals; any other text as it is.
std::u16string CellText(const std::u16string &cell, const grid_head_type32 &column) {
  if (!column.numerical || cell.empty()) return cell;
  const std::string text = platform::Utf16ToUtf8(cell);
  char *end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return cell;
  char formatted[64];
  std::snprintf(formatted, sizeof formatted, "%.*f", static_cast<int>(column.decimals), value);
  return platform::Utf8ToUtf16(formatted);
}

struct PageLayout {
  platform::Rect area;  // in points
  std::vector<int32_t> widths;
  int32_t line = 0;
  int32_t rows_per_page = 0;
};

PageLayout LayOut(platform::RasterCanvas &canvas, const TQVPrinter_rec &job,
                  const std::vector<grid_head_type32> &columns) {
  PageLayout layout;
  const TRect &to = job.print_to_area;
  layout.area = {Points(to.Left), Points(to.Top), Points(to.Right), Points(to.Bottom)};
  layout.line = std::max(1, canvas.TextHeight(u"Xg") + 2);
  double total = 0;
  for (const auto &column : columns) total += column.pixel_width96 * 72.0 / kScreenDpi;
  const double room = layout.area.right - layout.area.left;
  const double scale = total > room ? room / total : 1.0;
  for (const auto &column : columns)
    layout.widths.push_back(static_cast<int32_t>(column.pixel_width96 * 72.0 / kScreenDpi * scale));
  const int32_t lines = (layout.area.bottom - layout.area.top) / layout.line;
  layout.rows_per_page = lines - 1 - (job.HeaderWanted ? 1 : 0) - (job.FooterWanted ? 1 : 0);
  if (layout.rows_per_page < 1) throw UsageError("the margins leave no room for a row");
  return layout;
}

void PrintLine(platform::RasterCanvas &canvas, const PageLayout &layout, int32_t y,
               const std::vector<std::u16string> &cells,
               const std::vector<grid_head_type32> &columns) {
  int32_t x = layout.area.left;
  for (size_t c = 0; c < columns.size() && c < cells.size(); ++c) {
    const std::u16string text = CellText(cells[c], columns[c]);
    const platform::Rect box{x, y, x + layout.widths[c], y + layout.line};
    const bool right = columns[c].alignment == right_aligned;
    const int32_t tx = right ? std::max(x, box.right - 2 - canvas.TextWidth(text)) : x + 2;
    canvas.TextOut(tx, y, text, box, {.clipped = true});
    x = box.right;
  }
}

std::vector<std::vector<std::u16string>> ReadRows(const std::string &path) {
  if (!platform::FileExists(path)) throw Failure(path + ": no such file");
  const std::u16string text = TextFileContents(platform::Utf8ToUtf16(path));
  std::vector<std::vector<std::u16string>> rows;
  bool header = true;
  for (const std::u16string &line : SplitTextLines(text, u"\r\n")) {
    if (header && !line.empty() && line[0] == u'#') continue;  // a summary before the names
    if (header) {                                              // the column names of a tsv list
      header = false;
      continue;
    }
    std::vector<std::u16string> cells(1);
    for (char16_t ch : line) {
      if (ch == u'\t')
        cells.emplace_back();
      else
        cells.back().push_back(ch);
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

int RunPrint(const ParsedArguments &arguments) {
  if (arguments.Operands().size() != 1) throw UsageError("print wants one list file");
  if (!arguments.Has("--list-type")) throw UsageError("print wants --list-type");
  if (!arguments.Has("--out")) throw UsageError("print wants --out");
  const list_type type = ListTypeNamed(arguments.Value("--list-type"));
  const std::vector<grid_head_type32> columns = DefaultHeadings(type);
  if (columns.empty()) throw UsageError("that list type has no columns to print");
  const TQVPrinter_rec job = PrintingJob(arguments);
  const auto rows = ReadRows(arguments.Operands()[0]);
  const std::string out = arguments.Value("--out");
  if (!MayReplaceFile(out, arguments.Has("--yes") || arguments.Has("--force")))
    throw Failure(out + " exists; pass --yes to replace it");
  // Told to replace it, by an option or at the question: a write-protected file too.
  const platform::ScopedReplaceOptions replace(platform::ReplaceOptions{true});
  const TRect &page = job.print_area_in_print_dots;
  auto canvas = platform::RasterCanvas::ForPdf(out, Points(page.Right), Points(page.Bottom));
  if (!canvas) throw Failure("the PDF could not be started");
  const PageLayout layout = LayOut(*canvas, job, columns);
  std::vector<std::u16string> headings;
  for (const auto &column : columns) headings.push_back(column.heading);
  Progress progress;
  const size_t pages = std::max<size_t>(
      1, (rows.size() + layout.rows_per_page - 1) / static_cast<size_t>(layout.rows_per_page));
  for (size_t p = 0; p < pages; ++p) {
    if (p > 0) canvas->NewPage();
    progress.Report("page " + std::to_string(p + 1) + " of " + std::to_string(pages));
    int32_t y = layout.area.top;
    if (job.HeaderWanted) {
      canvas->TextOut(layout.area.left, y, FieldText(job.Header));
      y += layout.line;
    }
    PrintLine(*canvas, layout, y, headings, columns);
    y += layout.line;
    const size_t first = p * layout.rows_per_page;
    const size_t last = std::min(rows.size(), first + layout.rows_per_page);
    for (size_t r = first; r < last; ++r, y += layout.line)
      PrintLine(*canvas, layout, y, rows[r], columns);
    if (job.FooterWanted)
      canvas->TextOut(layout.area.left, layout.area.bottom - layout.line, FieldText(job.Footer));
  }
  progress.Finish();
  std::string error;
  if (!canvas->Finish(&error)) throw Failure(out + ": " + error);
  std::cout << rows.size() << " rows on " << pages << " page(s) to " << out << "\n";
  return 0;
}

}  // namespace

CommandSpec PrintCommand() {
  return {"print",
          "LIST.tsv",
          "a tab-separated list printed to a PDF in its default columns",
          "Prints the rows of LIST.tsv (lines starting with # before the column names, and the\n"
          "names, are skipped) in the\n"
          "default columns of the list type: their headings, widths at 96 dots per inch (made\n"
          "narrower together when they do not fit), alignment and, in numeric columns, decimals;\n"
          "a cell that is not a number prints as it is. Pages are A4, or Letter where the\n"
          "locale measures in inches, the margins one inch unless given. An existing --out file\n"
          "is replaced (even when it is write-protected) only with --yes or --force or when the\n"
          "question is answered Yes at a terminal; without a terminal the question takes its\n"
          "default, No, and the command fails.",
          {{"--list-type", "TYPE", "the list type (as for qv7 headings; required)"},
           {"--out", "FILE", "the PDF to write (required)"},
           {"--landscape", "", "turn the pages"},
           {"--units", "UNITS", "inches, centimetres or dots (default: by the locale)"},
           {"--margins", "L,T,R,B", "margins in the units (default: one inch)"},
           {"--header", "TEXT", "a line at the top of each page; <date> becomes today's date"},
           {"--footer", "TEXT", "a line at the foot of each page; <date> as for --header"},
           {"--yes", "", "replace an existing --out file without asking"},
           ForceOption()},
          RunPrint};
}

}  // namespace qv7
