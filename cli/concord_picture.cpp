#include "cli/concord_picture.h"

#include <algorithm>
#include <memory>

#include "platform/char_types.h"
#include "platform/raster/raster_canvas.h"
#include "platform/utf16_text.h"
#include "runtime1/painting/TMS_utils.h"
#include "runtime1/painting/text_drawer.h"

namespace qv7 {

namespace {

constexpr int32_t kMaxImageHeight = 16384;
constexpr int32_t kMargin = 4;  // pixels above the first row and below the last
constexpr uint32_t kLeftToRightLocale = 0x0409;
constexpr uint32_t kRightToLeftLocale = 0x040D;

// Where one row goes: its rectangle, symmetric about the hit's line so that the lines above
// and below the hit fit.
struct PlacedRow {
  const ConcordPictureRow *row = nullptr;
  uint32_t lcid = 0;
  int32_t top = 0;
  int32_t height = 0;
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

std::vector<PlacedRow> PlaceRows(const std::vector<ConcordPictureRow> &rows,
                                 const ConcordPictureSettings &settings, size_t &left_out) {
  std::vector<PlacedRow> placed;
  auto measuring = platform::RasterCanvas::ForImage(1, 1);
  if (!measuring) return placed;
  SetFont(*measuring, settings);
  const int32_t pitch = measuring->TextHeight(u"Yy") + 2;
  int32_t top = kMargin;
  left_out = 0;
  for (const ConcordPictureRow &row : rows) {
    const uint32_t lcid = settings.lcid.value_or(LocaleOfFirstStrongCharacter(row.line));
    const int32_t each_way =
        settings.wrap ? LinesEachWay(row, lcid, settings.width, *measuring, settings) : 0;
    const int32_t height = pitch * (2 * each_way + 1);
    if (top + height + kMargin > kMaxImageHeight) {
      left_out = rows.size() - placed.size();
      break;
    }
    placed.push_back({&row, lcid, top, height});
    top += height;
  }
  return placed;
}

void DrawRows(platform::Canvas &canvas, const std::vector<PlacedRow> &placed,
              const ConcordPictureSettings &settings, int32_t height) {
  SetFont(canvas, settings);
  const TMyCanvasColourRecAndTypeface standard = StyleStandardColoursAndTypeface(settings.style);
  canvas.State().brush = {standard.colourset.colours[tct_background], false};
  canvas.FillRect({0, 0, settings.width, height});
  for (const PlacedRow &place : placed) {
    TMyTextDrawer drawer;
    UseStyle(drawer, settings);
    const TExtraFontList fonts = HitColours(*place.row);
    drawer.DrawConcText(place.row->line, place.row->midpoint, place.row->hit, canvas, place.lcid,
                        &fonts, {0, place.top, settings.width, place.top + place.height}, false,
                        true, pra_screen);
  }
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

std::unique_ptr<platform::RasterCanvas> ConcordPicture::Draw(std::string *error, std::string *note,
                                                             const std::string &pdf) const {
  size_t left_out = 0;
  const std::vector<PlacedRow> placed = PlaceRows(rows_, settings_, left_out);
  if (!rows_.empty() && placed.empty() && left_out == 0) {
    if (error) *error = "a canvas to measure on cannot be made";
    return nullptr;
  }
  if (note && left_out > 0)
    *note = std::to_string(left_out) + " lines left out: an image is at most " +
            std::to_string(kMaxImageHeight) + " pixels high";
  const int32_t height =
      std::max(placed.empty() ? 0 : placed.back().top + placed.back().height, 1) + kMargin;
  auto canvas = pdf.empty() ? platform::RasterCanvas::ForImage(settings_.width, height)
                            : platform::RasterCanvas::ForPdf(pdf, settings_.width, height);
  if (!canvas) {
    if (error)
      *error = "a surface of " + std::to_string(settings_.width) + " x " + std::to_string(height) +
               " pixels cannot be made";
    return nullptr;
  }
  DrawRows(*canvas, placed, settings_, height);
  return canvas;
}

bool ConcordPicture::Write(std::string *error, std::string *note) const {
  if (!settings_.png.empty()) {
    auto canvas = Draw(error, note, {});
    if (!canvas || !canvas->WritePng(settings_.png, error)) return false;
  }
  if (!settings_.pdf.empty()) {
    auto canvas = Draw(error, note, settings_.pdf);
    if (!canvas || !canvas->Finish(error)) return false;
  }
  return true;
}

}  // namespace qv7
