#include "cli/concord_picture.h"

#include <algorithm>
#include <memory>

#include "platform/char_types.h"
#include "platform/locale_ids.h"
#include "platform/raster/raster_canvas.h"
#include "platform/utf16_text.h"
#include "runtime1/files/WinGenOk.h"
#include "runtime1/painting/TMS_utils.h"
#include "runtime1/painting/text_drawer.h"

namespace qv7 {

namespace {

constexpr int32_t kMaxImageHeight = 16384;
constexpr int32_t kMargin = 4;       // pixels above an image's first row and below its last
constexpr int32_t kPageMargin = 36;  // points around a PDF page: half an inch
constexpr uint32_t kLeftToRightLocale = 0x0409;
constexpr uint32_t kRightToLeftLocale = 0x040D;

// Where one row goes on its image or page: its top and height, symmetric about the hit's line
// so that the lines above and below the hit fit.
struct PlacedRow {
  const ConcordPictureRow *row = nullptr;
  uint32_t lcid = 0;
  int32_t top = 0;
  int32_t height = 0;
};

// The rows of one image or page, and where the last one ends.
struct Sheet {
  std::vector<PlacedRow> rows;
  int32_t bottom = 0;
};

void SetFont(platform::Canvas &canvas, const ConcordPictureSettings &settings) {
  canvas.State().font.name = settings.font;
  canvas.State().font.points = settings.points;
}

void UseStyle(TMyTextDrawer &drawer, const ConcordPictureSettings &settings) {
  drawer.default_colours_and_typefaces = StyleStandardColoursAndTypeface(settings.style);
}

// The hit in the colours of its search word, in the chunk cutter's 0-based inclusive terms.
TExtraFontList HitColours(const ConcordPictureRow &row) {
  TExtraFontList fonts;
  const TMyCanvasColourRecAndTypeface colours =
      SearchFoundColoursAndFontStyleFromNumber(row.search_number);
  TExtraFontRec rec;
  rec.basics.switch_on_at_char = row.midpoint - 1;
  rec.basics.switch_off_at_char = row.midpoint - 1 + std::max(row.hit, 1) - 1;
  rec.basics.colour_rec = colours.colourset;
  rec.default_typeface = colours.default_typeface;
  rec.highlight_typeface = colours.highlight_typeface;
  fonts.AddOne(rec);
  return fonts;
}

// Lines above and below the hit's line that a wrapped row needs.
int32_t LinesEachWay(const ConcordPictureRow &row, uint32_t lcid, int32_t width,
                     platform::Canvas &canvas, const ConcordPictureSettings &settings) {
  TMyTextDrawer drawer;
  UseStyle(drawer, settings);
  drawer.SetJustMeasuring(true);
  const int32_t pitch = canvas.TextHeight(u"Yy") + drawer.interline_spacing;
  const TExtraFontList fonts = HitColours(row);
  const platform::Rect r =
      drawer.DrawConcText(row.line, row.midpoint, row.hit, canvas, lcid, &fonts,
                          {0, 0, width, pitch}, false, true, pra_screen);
  return std::max(-r.top, r.bottom - pitch) / std::max(pitch, 1);
}

// A text line's height in the picture's font.
int32_t LinePitch(platform::Canvas &canvas, const ConcordPictureSettings &settings) {
  SetFont(canvas, settings);
  return canvas.TextHeight(u"Yy") + 2;
}

// The rows laid out `width` wide, down sheets whose rows start at `top` and may take `room`
// in height: a row that would pass the room starts the next sheet. Empty with *error when no
// canvas can be measured on or a row alone is taller than the room.
std::vector<Sheet> Sheets(const std::vector<ConcordPictureRow> &rows,
                          const ConcordPictureSettings &settings, int32_t width, int32_t top,
                          int32_t room, std::string *error) {
  auto measuring = platform::RasterCanvas::ForImage(1, 1);
  if (!measuring) {
    if (error) *error = "a canvas to measure on cannot be made";
    return {};
  }
  const int32_t pitch = LinePitch(*measuring, settings);
  std::vector<Sheet> sheets(1, Sheet{{}, top});
  for (const ConcordPictureRow &row : rows) {
    const uint32_t lcid = settings.lcid.value_or(LocaleOfFirstStrongCharacter(row.line));
    const int32_t each_way =
        settings.wrap ? LinesEachWay(row, lcid, width, *measuring, settings) : 0;
    const int32_t height = pitch * (2 * each_way + 1);
    if (height > room) {
      if (error)
        *error = "a row " + std::to_string(height) + " high does not fit on a page " +
                 std::to_string(room) + " high; give a smaller --size";
      return {};
    }
    if (sheets.back().bottom + height > top + room) sheets.push_back(Sheet{{}, top});
    sheets.back().rows.push_back({&row, lcid, sheets.back().bottom, height});
    sheets.back().bottom += height;
  }
  return sheets;
}

// Fills the background of `area` in the style's colour.
void FillBackground(platform::Canvas &canvas, const ConcordPictureSettings &settings,
                    const platform::Rect &area) {
  const TMyCanvasColourRecAndTypeface standard = StyleStandardColoursAndTypeface(settings.style);
  canvas.State().brush = {standard.colourset.colours[tct_background], false};
  canvas.FillRect(area);
}

// Draws the sheet's rows from `left`, `width` wide.
void DrawRows(platform::Canvas &canvas, const Sheet &sheet, const ConcordPictureSettings &settings,
              int32_t left, int32_t width) {
  for (const PlacedRow &place : sheet.rows) {
    SetFont(canvas, settings);
    TMyTextDrawer drawer;
    UseStyle(drawer, settings);
    const TExtraFontList fonts = HitColours(*place.row);
    drawer.DrawConcText(place.row->line, place.row->midpoint, place.row->hit, canvas, place.lcid,
                        &fonts, {left, place.top, left + width, place.top + place.height}, false,
                        true, pra_screen);
  }
}

// The head and foot of a page: the title at the top left, "page N of M" centred at the foot,
// in the picture's font and the style's text colour.
void DrawHeadAndFoot(platform::Canvas &canvas, const ConcordPictureSettings &settings,
                     const PageSize &page, int32_t number, int32_t pages) {
  SetFont(canvas, settings);
  const TMyCanvasColourRecAndTypeface standard = StyleStandardColoursAndTypeface(settings.style);
  canvas.State().font.colour = standard.colourset.colours[tct_text];
  canvas.State().background = platform::BackgroundMode::transparent;
  const platform::Rect head{kPageMargin, kPageMargin, page.width - kPageMargin, page.height};
  canvas.TextOut(kPageMargin, kPageMargin, settings.title, head, {.clipped = true});
  const std::u16string foot =
      platform::Utf8ToUtf16("page " + std::to_string(number) + " of " + std::to_string(pages));
  const platform::TextSize size = canvas.TextExtent(foot);
  canvas.TextOut((page.width - size.cx) / 2, page.height - kPageMargin - size.cy, foot);
}

}  // namespace

uint32_t LocaleOfFirstStrongCharacter(std::u16string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto [code, units] = platform::CodePointAt(text, i);
    i += units;
    const uint16_t type = platform::CharTypeOfCodePoint(platform::CT_CTYPE2, code);
    if (type == platform::C2_LEFTTORIGHT) return kLeftToRightLocale;
    if (type == platform::C2_RIGHTTOLEFT) return kRightToLeftLocale;
  }
  return kLeftToRightLocale;
}

std::vector<std::string> ImageNames(const std::string &png, size_t count) {
  std::vector<std::string> names;
  const size_t slash = png.rfind('/');
  size_t dot = png.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
      dot == (slash == std::string::npos ? 0 : slash + 1))
    dot = png.size();
  for (size_t i = 0; i < count; ++i)
    names.push_back(i == 0 ? png
                           : png.substr(0, dot) + "-" + std::to_string(i + 1) + png.substr(dot));
  return names;
}

PageSize PageOfTheLocale() {
  return UserDefaultMeasurements(platform::kLocaleUserDefault) ? PageSize{595, 842}
                                                               : PageSize{612, 792};
}

std::vector<std::unique_ptr<platform::RasterCanvas>> ConcordPicture::Images(
    std::string *error) const {
  std::vector<std::unique_ptr<platform::RasterCanvas>> images;
  const std::vector<Sheet> sheets =
      Sheets(rows_, settings_, settings_.width, kMargin, kMaxImageHeight - 2 * kMargin, error);
  for (const Sheet &sheet : sheets) {
    const int32_t height = std::max(sheet.bottom, 1) + kMargin;
    auto canvas = platform::RasterCanvas::ForImage(settings_.width, height);
    if (!canvas) {
      if (error)
        *error = "a surface of " + std::to_string(settings_.width) + " x " +
                 std::to_string(height) + " pixels cannot be made";
      return {};
    }
    SetFont(*canvas, settings_);
    FillBackground(*canvas, settings_, {0, 0, settings_.width, height});
    DrawRows(*canvas, sheet, settings_, 0, settings_.width);
    images.push_back(std::move(canvas));
  }
  return images;
}

std::unique_ptr<platform::RasterCanvas> ConcordPicture::Pdf(const std::string &pdf,
                                                            std::string *error,
                                                            int32_t *pages) const {
  const PageSize page = PageOfTheLocale();
  auto measuring = platform::RasterCanvas::ForImage(1, 1);
  if (!measuring) {
    if (error) *error = "a canvas to measure on cannot be made";
    return nullptr;
  }
  // The rows start a line below the title and end a line above the page number.
  const int32_t pitch = LinePitch(*measuring, settings_);
  const int32_t top = kPageMargin + 2 * pitch;
  const int32_t room = page.height - 2 * kPageMargin - 4 * pitch;
  const int32_t width = page.width - 2 * kPageMargin;
  const std::vector<Sheet> sheets = Sheets(rows_, settings_, width, top, room, error);
  if (sheets.empty()) return nullptr;
  auto canvas = platform::RasterCanvas::ForPdf(pdf, page.width, page.height);
  if (!canvas) {
    if (error) *error = "a PDF page cannot be made";
    return nullptr;
  }
  const auto count = static_cast<int32_t>(sheets.size());
  for (int32_t p = 0; p < count; ++p) {
    if (p > 0) canvas->NewPage();
    FillBackground(*canvas, settings_, {0, 0, page.width, page.height});
    DrawHeadAndFoot(*canvas, settings_, page, p + 1, count);
    DrawRows(*canvas, sheets[static_cast<size_t>(p)], settings_, kPageMargin, width);
  }
  if (pages) *pages = count;
  return canvas;
}

bool ConcordPicture::Write(std::string *error, std::string *note) const {
  std::string told;
  if (!settings_.png.empty()) {
    const auto images = Images(error);
    if (images.empty()) return false;
    const std::vector<std::string> names = ImageNames(settings_.png, images.size());
    for (size_t i = 0; i < images.size(); ++i)
      if (!images[i]->WritePng(names[i], error)) return false;
    if (images.size() > 1) {
      told = "the lines take " + std::to_string(images.size()) + " images of at most " +
             std::to_string(kMaxImageHeight) + " pixels high:";
      for (const std::string &name : names) told += " " + name;
    }
  }
  if (!settings_.pdf.empty()) {
    auto canvas = Pdf(settings_.pdf, error, nullptr);
    if (!canvas || !canvas->Finish(error)) return false;
  }
  if (note) *note = told;
  return true;
}

}  // namespace qv7
