// qv7 print: a tab-separated list printed to a PDF in its list type's default columns, on pages
// of A4 or Letter (by the locale), through a 600-dots-per-inch printing job record. A
// concordance's lines (qv7 concord --format tsv: columns left, hit and right) are laid out
// around the hit by the text drawer, as a concordance is shown.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/progress.h"
#include "cli/replace_question.h"
#include "platform/files.h"
#include "platform/locale_ids.h"
#include "platform/raster/raster_canvas.h"
#include "platform/streams.h"
#include "platform/utf16_text.h"
#include "runtime1/painting/TMS_utils.h"
#include "runtime1/painting/text_drawer.h"
#include "runtime1/text/text_files.h"
#include "runtime2/headings/headings_info_unit.h"
#include "runtime2/printing/print_utilities.h"

namespace qv7 {

namespace {

constexpr int32_t kPrinterDpi = 600;
constexpr int32_t kScreenDpi = 96;
// Points per printer dot are 72 / 600 = 0.12, so an A4 width of 4961 dots becomes 595 points and
// Letter's 5100 becomes 612.
constexpr double kPointsPerDot = 72.0 / kPrinterDpi;

TPrint_measurement_units UnitsNamed(const std::string &name) {
  if (name == "inches") return pmu_inches;
  if (name == "centimetres") return pmu_centimetres;
  if (name == "dots") return pmu_print_dots;
  throw UsageError("--units wants inches, centimetres or dots");
}

// The printing job: whole page printable, margins applied, turned for landscape.
TQVPrinter_rec PrintingJob(const ParsedArguments &arguments) {
  // Each step works on the job as the earlier ones left it: PDF printer and default units, then
  // the paper, turned for --landscape, then margins, then the printable size. A4 (210 by 297 mm,
  // 4961 by 7016 dots at 600 dpi) is used when UserDefaultMeasurements returns true for the user's
  // locale. Otherwise the paper is Letter (8.5 by 11 inches, 5100 by 6600 dots).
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
    // --units also resets all four margins to that unit's default, so --margins, read next, is
    // taken in these units.
    job.units = UnitsNamed(arguments.Value("--units"));
    const float margin = DefaultMarginForUnits(job.units);
    job.LeftMargin = job.TopMargin = job.RightMargin = job.BottomMargin = margin;
  }
  if (arguments.Has("--margins")) {
    float m[4] = {};
    std::istringstream in(arguments.Value("--margins"));
    char comma = ',';
    // The first number is read without a comma and each later one after a comma; comma starts as
    // ',' so the first pass's check holds. "1,1,1.5,1" gives left 1, top 1, right 1.5 and bottom
    // 1.
    for (int i = 0; i < 4; ++i) {
      if ((i > 0 && !(in >> comma)) || comma != ',' || !(in >> m[i]) || !(m[i] >= 0))
        throw UsageError("--margins wants four numbers not below 0: LEFT,TOP,RIGHT,BOTTOM");
    }
    SetMargins(m[0], m[1], m[2], m[3], job.units, job);
  }
  SetPrinterSizesToMargins(job.LeftMargin, job.TopMargin, job.RightMargin, job.BottomMargin,
                           job.units, job);
  // SetPrinterSizesToMargins leaves the printable width and height, and margins covering the page
  // make them 0 or less.
  if (job.PrinterPrint_to_Width <= 0 || job.PrinterPrint_to_height <= 0)
    throw UsageError("the margins leave nothing of the page to print on");
  SetHeader(FormattedWithDateStr(platform::Utf8ToUtf16(arguments.Value("--header"))), job);
  SetFooter(FormattedWithDateStr(platform::Utf8ToUtf16(arguments.Value("--footer"))), job);
  // Header and footer texts are set either way but printed only when their option was given;
  // FormattedWithDateStr has already replaced <date> in them.
  SetHeaderWanted(arguments.Has("--header"), job);
  SetFooterWanted(arguments.Has("--footer"), job);
  return job;
}

int32_t Points(int64_t dots) {
  // Rounds to the nearest point: 600 dots gives 72, and 5 dots (0.6) gives 1.
  return static_cast<int32_t>(std::lround(static_cast<double>(dots) * kPointsPerDot));
}

// A numeric column's cell with the column's decimals; any other text as it is.
std::u16string CellText(const std::u16string &cell, const grid_head_type32 &column) {
  // Only a cell that strtod reads entirely as a finite number is reformatted. "3.14159" in a
  // column of 2 decimals prints 3.14, while "12 apples" or "inf" prints as it is.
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
  // Column widths in points, in the columns' order, already shrunk to fit the area.
  std::vector<int32_t> widths;
  // Height of one line in points, used alike for headings, rows, header and footer.
  int32_t line = 0;
  // List rows per page, after the headings line and any header and footer lines.
  int32_t rows_per_page = 0;
};

PageLayout LayOut(platform::RasterCanvas &canvas, const TQVPrinter_rec &job,
                  const std::vector<grid_head_type32> &columns) {
  PageLayout layout;
  const TRect &to = job.print_to_area;
  layout.area = {Points(to.Left), Points(to.Top), Points(to.Right), Points(to.Bottom)};
  // The height of "Xg", a capital and a descender, plus 2 points of spacing, never below 1.
  layout.line = std::max(1, canvas.TextHeight(u"Xg") + 2);
  double total = 0;
  // Widths are given at 96 dpi, so each is multiplied by 72/96 = 0.75 for points. When the sum
  // exceeds the area's width, all columns shrink by one factor: 400 and 600 pixels give 300 and
  // 450 points, and in 500 points of room they become 200 and 300.
  for (const auto &column : columns) total += column.pixel_width96 * 72.0 / kScreenDpi;
  const double room = layout.area.right - layout.area.left;
  const double scale = total > room ? room / total : 1.0;
  for (const auto &column : columns)
    layout.widths.push_back(static_cast<int32_t>(column.pixel_width96 * 72.0 / kScreenDpi * scale));
  // Whole lines in the area, one of which goes to the headings and one each to a wanted header and
  // footer. 700 points of area at 14 a line give 50 lines, and 47 rows when both header and footer
  // are wanted.
  const int32_t lines = (layout.area.bottom - layout.area.top) / layout.line;
  layout.rows_per_page = lines - 1 - (job.HeaderWanted ? 1 : 0) - (job.FooterWanted ? 1 : 0);
  if (layout.rows_per_page < 1) throw UsageError("the margins leave no room for a row");
  return layout;
}

// A tab-separated list: the names of its columns (its first line that does not start with
// '#') and its rows.
struct TabList {
  std::vector<std::u16string> names;
  std::vector<std::vector<std::u16string>> rows;
};

// A cell as written in double quotes (its quotes doubled, as qv7's tsv writes a text holding a
// quote and CSV readers expect) without them; any other cell as it is.
std::u16string Unquoted(std::u16string cell) {
  // "a""b" with enclosing quotes becomes a"b: each doubled quote loses its second half, a single
  // inner quote is kept, and a cell that is only two quotes becomes empty.
  if (cell.size() < 2 || cell.front() != u'"' || cell.back() != u'"') return cell;
  std::u16string text;
  for (size_t i = 1; i + 1 < cell.size(); ++i) {
    text.push_back(cell[i]);
    if (cell[i] == u'"' && cell[i + 1] == u'"') ++i;
  }
  return text;
}

std::vector<std::u16string> Cells(const std::u16string &line) {
  // Splits at every tab, so a line with no tab gives one cell and an empty line one empty cell;
  // each cell is then unquoted.
  std::vector<std::u16string> cells(1);
  for (char16_t ch : line) {
    if (ch == u'\t')
      cells.emplace_back();
    else
      cells.back().push_back(ch);
  }
  for (std::u16string &cell : cells) cell = Unquoted(std::move(cell));
  return cells;
}

TabList ReadList(const std::string &path) {
  if (!platform::FileExists(path)) throw Failure(path + ": no such file");
  const std::u16string text = TextFileContents(platform::Utf8ToUtf16(path));
  TabList list;
  // Lines starting with # are skipped only until the first other line, which gives the names even
  // if it is empty. Every line after that becomes a row, # lines and empty ones included.
  bool header = true;
  for (const std::u16string &line : SplitTextLines(text, u"\r\n")) {
    if (header && !line.empty() && line[0] == u'#') continue;  // a summary before the names
    if (header) {
      header = false;
      list.names = Cells(line);
      continue;
    }
    list.rows.push_back(Cells(line));
  }
  return list;
}

// What a column of the list type prints of a row.
struct Source {
  // kCell prints cell number cell of the row, kRowNumber the 1-based row number, kAroundHit the
  // concordance line, and kNothing leaves the column empty.
  enum Kind { kCell, kRowNumber, kAroundHit, kNothing } kind = kNothing;
  size_t cell = 0;  // kCell: the row's cell
};

// Where a concordance's columns are in the tsv of qv7 concord, by their headings.
constexpr std::pair<std::u16string_view, std::u16string_view> kConcordanceCells[] = {
    {u"Word #", u"words"},
    {u"Sent. #", u"sentences"},
    {u"Sent. Pos.", u"pos_in_sentence"},
    {u"Para. #", u"paragraphs"},
    {u"Para. Pos.", u"pos_in_paragraph"},
    {u"Head. #", u"headings"},
    {u"Head. Pos.", u"pos_in_heading"},
    {u"Sect. #", u"sections"},
    {u"Sect. Pos.", u"pos_in_section"},
    {u"File", u"file"}};

std::optional<size_t> Named(const std::vector<std::u16string> &names, std::u16string_view name) {
  const auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) return std::nullopt;
  return static_cast<size_t>(found - names.begin());
}

// The sources of the columns: for a list type whose lines are concordance lines, the tsv's
// columns by name (raises Failure when it lacks left, hit and right); for any other, the
// cells in order.
std::vector<Source> SourcesOf(const std::vector<grid_head_type32> &columns,
                              const std::vector<std::u16string> &names, const std::string &path) {
  std::vector<Source> sources;
  // A list type counts as concordance lines when any of its columns is conc_aligned.
  const bool concordance = std::any_of(columns.begin(), columns.end(), [](const auto &column) {
    return column.alignment == conc_aligned;
  });
  if (!concordance) {
    for (size_t c = 0; c < columns.size(); ++c) sources.push_back({Source::kCell, c});
    return sources;
  }
  // All three of left, hit and right must be present, since PrintAroundHit builds each line from
  // them.
  if (!Named(names, u"left") || !Named(names, u"hit") || !Named(names, u"right"))
    throw Failure(path +
                  ": concordance lines are laid out around the hit from the columns left, hit "
                  "and right (qv7 concord --format tsv); this list has none of them");
  for (const grid_head_type32 &column : columns) {
    Source source;
    if (column.alignment == conc_aligned) {
      source.kind = Source::kAroundHit;
    } else if (column.heading == u"N") {
      source.kind = Source::kRowNumber;
    } else {
      // A heading found in kConcordanceCells takes the tsv column of the paired name when the list
      // has it; an unknown heading or an absent column stays kNothing.
      for (const auto &[heading, name] : kConcordanceCells)
        if (column.heading == heading)
          if (const auto cell = Named(names, name)) source = {Source::kCell, *cell};
    }
    sources.push_back(source);
  }
  return sources;
}

// The cell of a row the name picks; empty when the row is short.
std::u16string CellNamed(const std::vector<std::u16string> &row,
                         const std::vector<std::u16string> &names, std::u16string_view name) {
  const std::optional<size_t> at = Named(names, name);
  // A name not among the names, or a row too short to reach it, gives an empty cell.
  return at && *at < row.size() ? row[*at] : std::u16string();
}

// A concordance line in its box: the hit at the centre in its search word's colours, the
// contexts flowing away from it, as the text drawer shows concordances. The canvas's state is
// given back as it was.
void PrintAroundHit(platform::RasterCanvas &canvas, const platform::Rect &box,
                    const std::vector<std::u16string> &row,
                    const std::vector<std::u16string> &names) {
  const std::u16string left = CellNamed(row, names, u"left");
  const std::u16string hit = CellNamed(row, names, u"hit");
  const std::u16string line = left + hit + CellNamed(row, names, u"right");
  // search_number picks the hit's colours, and a missing or unreadable one gives the colours of
  // search 0.
  const std::optional<int64_t> search_number =
      ParseInteger(platform::Utf16ToUtf8(CellNamed(row, names, u"search_number")), 0, INT32_MAX);
  TExtraFontList fonts;
  const TMyCanvasColourRecAndTypeface colours =
      SearchFoundColoursAndFontStyleFromNumber(static_cast<int32_t>(search_number.value_or(0)));
  TExtraFontRec rec;
  // The highlight covers characters left.size() through left.size() + hit.size() - 1. A
  // 10-character left and a 4-character hit give 10..13, and an empty hit still marks the one
  // character at 10.
  rec.basics.switch_on_at_char = static_cast<int32_t>(left.size());
  rec.basics.switch_off_at_char =
      static_cast<int32_t>(left.size() + std::max<size_t>(hit.size(), 1)) - 1;
  rec.basics.colour_rec = colours.colourset;
  rec.default_typeface = colours.default_typeface;
  rec.highlight_typeface = colours.highlight_typeface;
  fonts.AddOne(rec);
  // Saved here and restored after drawing, so whatever state DrawConcText leaves on the canvas
  // does not carry into later cells.
  const platform::CanvasState saved = canvas.State();
  TMyTextDrawer drawer;
  // The hit's start is passed as left.size() + 1, which is 11 for a 10-character left, together
  // with the hit's length and the 0x0409 locale.
  drawer.DrawConcText(line, static_cast<int32_t>(left.size()) + 1, static_cast<int32_t>(hit.size()),
                      canvas, 0x0409, &fonts, box, false, true, pra_printer);
  canvas.State() = saved;
}

void PrintLine(platform::RasterCanvas &canvas, const PageLayout &layout, int32_t y, size_t number,
               const std::vector<std::u16string> &cells, const std::vector<std::u16string> &names,
               const std::vector<grid_head_type32> &columns, const std::vector<Source> &sources) {
  // x moves on to the box's right edge before the switch, so a column skipped by continue still
  // takes its width.
  int32_t x = layout.area.left;
  for (size_t c = 0; c < columns.size(); ++c) {
    const platform::Rect box{x, y, x + layout.widths[c], y + layout.line};
    x = box.right;
    std::u16string text;
    switch (sources[c].kind) {
      case Source::kAroundHit:
        PrintAroundHit(canvas, box, cells, names);
        continue;
      case Source::kRowNumber:
        text = platform::Utf8ToUtf16(std::to_string(number));
        break;
      case Source::kCell:
        // A row too short for the column's cell index leaves the box empty.
        if (sources[c].cell >= cells.size()) continue;
        text = CellText(cells[sources[c].cell], columns[c]);
        break;
      case Source::kNothing:
        continue;
    }
    const bool right = columns[c].alignment == right_aligned;
    // Right-aligned text ends 2 points inside the box's right edge but never starts left of the
    // box, and other text starts 2 points in. Drawing is clipped to the box.
    const int32_t tx =
        right ? std::max(box.left, box.right - 2 - canvas.TextWidth(text)) : box.left + 2;
    canvas.TextOut(tx, y, text, box, {.clipped = true});
  }
}

// The column headings, in the columns' boxes.
void PrintHeadings(platform::RasterCanvas &canvas, const PageLayout &layout, int32_t y,
                   const std::vector<grid_head_type32> &columns) {
  // Same boxes and alignment rule as PrintLine, so each heading sits over its column's cells.
  int32_t x = layout.area.left;
  for (size_t c = 0; c < columns.size(); ++c) {
    const platform::Rect box{x, y, x + layout.widths[c], y + layout.line};
    const bool right = columns[c].alignment == right_aligned;
    const std::u16string &text = columns[c].heading;
    const int32_t tx = right ? std::max(x, box.right - 2 - canvas.TextWidth(text)) : x + 2;
    canvas.TextOut(tx, y, text, box, {.clipped = true});
    x = box.right;
  }
}

int RunPrint(const ParsedArguments &arguments) {
  if (arguments.Operands().size() != 1) throw UsageError("print wants one list file");
  if (!arguments.Has("--list-type")) throw UsageError("print wants --list-type");
  if (!arguments.Has("--out")) throw UsageError("print wants --out");
  const list_type type = ListTypeNamed(arguments.Value("--list-type"));
  const std::vector<grid_head_type32> columns = DefaultHeadings(type);
  if (columns.empty()) throw UsageError("that list type has no columns to print");
  // The job is built before the list is read, so bad --units or --margins fail before the list
  // file is opened.
  const TQVPrinter_rec job = PrintingJob(arguments);
  const TabList list = ReadList(arguments.Operands()[0]);
  const std::vector<Source> sources = SourcesOf(columns, list.names, arguments.Operands()[0]);
  const auto &rows = list.rows;
  const std::string out = arguments.Value("--out");
  // The replace question is settled before the PDF canvas is created.
  if (!MayReplaceFile(out, arguments.Has("--yes") || arguments.Has("--force")))
    throw Failure(out + " exists; pass --yes to replace it");
  // Told to replace it, by an option or at the question: a write-protected file too.
  const platform::ScopedReplaceOptions replace(platform::ReplaceOptions{true});
  const TRect &page = job.print_area_in_print_dots;
  // Page size in points, taken from the paper's dots as already turned for --landscape, so A4
  // portrait gives 595 by 842.
  auto canvas = platform::RasterCanvas::ForPdf(out, Points(page.Right), Points(page.Bottom));
  if (!canvas) throw Failure("the PDF could not be started");
  const PageLayout layout = LayOut(*canvas, job, columns);
  Progress progress;
  // The ceiling of rows over rows_per_page, at least 1. 250 rows at 47 a page give 6 pages, and an
  // empty list still gives one page of headings.
  const size_t pages = std::max<size_t>(
      1, (rows.size() + layout.rows_per_page - 1) / static_cast<size_t>(layout.rows_per_page));
  for (size_t p = 0; p < pages; ++p) {
    // Every page after the first starts a new PDF page, and each page repeats the header, the
    // headings and, on the area's last line, the footer.
    if (p > 0) canvas->NewPage();
    progress.Report("page " + std::to_string(p + 1) + " of " + std::to_string(pages));
    int32_t y = layout.area.top;
    if (job.HeaderWanted) {
      canvas->TextOut(layout.area.left, y, FieldText(job.Header));
      y += layout.line;
    }
    PrintHeadings(*canvas, layout, y, columns);
    y += layout.line;
    const size_t first = p * layout.rows_per_page;
    const size_t last = std::min(rows.size(), first + layout.rows_per_page);
    for (size_t r = first; r < last; ++r, y += layout.line)
      PrintLine(*canvas, layout, y, r + 1, rows[r], list.names, columns, sources);
    if (job.FooterWanted)
      canvas->TextOut(layout.area.left, layout.area.bottom - layout.line, FieldText(job.Footer));
  }
  progress.Finish();
  std::string error;
  // Finish completes the PDF, and its error text follows the path in the Failure.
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
          "names, are skipped) in the default columns of the list type: their headings, widths\n"
          "at 96 dots per inch (made narrower together when they do not fit), alignment and, in\n"
          "numeric columns, decimals; a cell that is not a number prints as it is. The cells go\n"
          "to the columns in order, but for concordance lists: their lines (the left, hit and\n"
          "right columns of qv7 concord --format tsv) are laid out around the hit, centred in\n"
          "the Concordance column in its search word's colours, N numbers the rows, and the\n"
          "other columns take the tsv's columns of the same meaning (File: file, Word #: words,\n"
          "Sent. #: sentences ...); a concordance list without left, hit and right columns\n"
          "cannot be laid out and is an error. Pages are A4, or Letter where the\n"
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
