/*
 * Paints text into a canvas rectangle chunk by chunk, in two ways. Plain text (DrawAChunkofText,
 * ParseAndPaintOneLine) is loaded into a TWordChunkList, with search-word hits turned into extra
 * font records, and painted line by line by PaintOneLine. Concordance lines (DrawConcText) are
 * split at the hit into the text after it and before it, laid out by LayOutContext and painted by
 * PaintContext. Each entry point first stores its arguments in fields (direction, alignment,
 * selection, margin, line height) that the placing and colouring helpers read, so those helpers
 * give sensible results only after an entry point has run; with fjust_measuring set, layout runs
 * but nothing is drawn.
 */
#include "runtime1/painting/text_drawer.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/utf16_text.h"
#include "runtime1/painting/TMS_utils.h"

namespace {

using platform::Canvas;
using platform::Point;
using platform::Rect;

// Caps how far a concordance context may grow the rectangle while measuring: once more than this
// many lines exist, layout stops instead of adding another pitch.
constexpr int32_t kMaxGrownLines = 8;

// Narrows a 64-bit value to int32 by saturating, so coordinate sums done in int64 cannot wrap when
// stored back.
int32_t Clamped(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Coordinates beyond any surface are held at +-2^28, so that widths and heights of a
// rectangle never overflow.
constexpr int32_t kFar = 1 << 28;

// Every entry point bounds its rectangle first, so later int64 sums of two edges stay far inside
// the int32 range.
Rect Bounded(const Rect &r) {
  const auto hold = [](int32_t v) { return std::clamp(v, -kFar, kFar); };
  return {hold(r.left), hold(r.top), hold(r.right), hold(r.bottom)};
}

bool IsBlank(const TWordChunk &chunk) {
  // True only for a chunk that is exactly one space; PaintOneLine uses it to drop the blank that
  // would otherwise start a wrapped line.
  return chunk.w == u" ";
}

TBiDiMode DirectionOf(uint32_t lcid) {
  // Every mode other than left to right that the LCID maps to is treated as right to left.
  return BiDiModeFromLCID(lcid) == bdLeftToRight ? bdLeftToRight : bdRightToLeft;
}

// Moves a cut position off the second unit of a surrogate pair.
size_t CharBoundary(std::u16string_view s, size_t at) {
  return platform::CharacterStartAtOrBefore(s, at);
}

}  // namespace

TMyTextDrawer::TMyTextDrawer() : fSearchlist(std::make_unique<TSearchWordItems>()) {
  fSearchlist->ColunaPraProcura = 1;
}

// ---- Search words ----------------------------------------------------------------------------

TBaseSearchItems &TMyTextDrawer::Searchlist() {
  // The external list is used only while the flag is set and the pointer is non-null; every
  // search-word method below goes through this choice.
  if (using_otherSWList && otherswlist != nullptr) return *otherswlist;
  return *fSearchlist;
}

const TBaseSearchItems &TMyTextDrawer::Searchlist() const {
  if (using_otherSWList && otherswlist != nullptr) return *otherswlist;
  return *fSearchlist;
}

void TMyTextDrawer::AssignOtherSWList(TBaseSearchItems *list) {
  // A null list switches back to the own list but keeps the previous pointer in otherswlist; a
  // later non-null call replaces it.
  using_otherSWList = list != nullptr;
  if (list != nullptr) otherswlist = list;
}

int32_t TMyTextDrawer::AddASearch(const TSearch_word_format_rec &rec) {
  return Searchlist().AddOneSW(rec);
}

void TMyTextDrawer::AddASearchRequest(std::u16string_view typed) {
  if (!typed.empty()) Searchlist().AddedSearchWords(typed);
}

void TMyTextDrawer::AddSearches(const TBaseSearchItems &list) {
  for (int32_t i = 0; i < list.Count(); ++i) {
    const TSearch_word_format_rec *rec = list.GetPtr(i);
    // Null records and records already present are skipped; each added record is found by the next
    // IndexOf, so a record repeated within list is added once.
    if (rec != nullptr && Searchlist().IndexOf(*rec) < 0) Searchlist().AddOneSW(*rec);
  }
}

void TMyTextDrawer::SetASearch(int32_t index, const TSearch_word_format_rec &rec) {
  // An index out of range is ignored without any report.
  if (index >= 0 && index < Searchlist().Count()) Searchlist().PutSWR(index, rec);
}

void TMyTextDrawer::ClearAllSearches() {
  Searchlist().Clear();
}

void TMyTextDrawer::ClearOneSearch(const TSearch_word_format_rec &rec) {
  const int32_t index = Searchlist().IndexOf(rec);
  if (index >= 0) Searchlist().ClearOne(index);
}

int32_t TMyTextDrawer::IndexOfASearch(const TSearch_word_format_rec &rec) const {
  // Looks a record up by its typed-in text only, whereas ClearOneSearch matches the whole record
  // with IndexOf, so the two can disagree about which entry a record is.
  return Searchlist().TypeInIndexOf(rec.typed_in_text);
}

bool TMyTextDrawer::LineContainsAnySearchWords(std::u16string_view text, uint32_t lcid) const {
  // Uses the same bounded matching, list and LCID as the highlights of DrawAChunkofText, so true
  // here means that text would show at least one highlight.
  return FindBoundedSWPositionsInString(Searchlist(), text, lcid).Count() > 0;
}

// ---- Colours and typefaces -------------------------------------------------------------------

void TMyTextDrawer::SetMainColoursTo(const TMyCanvasColourRec &colours) {
  default_colours_and_typefaces.colourset = colours;
}

void TMyTextDrawer::SetColoursToMonochrome() {
  default_colours_and_typefaces.colourset = BogStandardColours;
}

void TMyTextDrawer::SetMainFontFaceDeleted(bool deleted) {
  DeletedEntry = deleted;
  // Strike-out goes into the default typeface only; DeletedEntry also makes
  // SetColoursAndTypeForWord return before it sets the font colour and style, and makes
  // SetupHighlightOutputColours do nothing.
  IncludeOrExcludeInDefaultTypeface(tf_strikeout, deleted);
}

void TMyTextDrawer::IncludeOrExcludeInDefaultTypeface(TMy_typeface typeface, bool include) {
  IncludeOrExcludeATypeface(typeface, default_colours_and_typefaces.default_typeface, include);
}

Ttypeface_Set TMyTextDrawer::GetBaseTypefaces(bool highlight) const {
  return highlight ? default_colours_and_typefaces.highlight_typeface
                   : default_colours_and_typefaces.default_typeface;
}

void TMyTextDrawer::SetBaseTypefaces(bool highlight, Ttypeface_Set set) {
  (highlight ? default_colours_and_typefaces.highlight_typeface
             : default_colours_and_typefaces.default_typeface) = set;
}

const TExtraFontList &TMyTextDrawer::ExtraFontList() const {
  // Returns the concordance list given to the last DrawConcText while that pointer is non-null,
  // and otherwise the drawer's own list filled by DrawAChunkofText.
  return concExtraFontList != nullptr ? *concExtraFontList : defaultExtraFontList;
}

TExtraFontRec TMyTextDrawer::DefaultExtraFontRec() const {
  // Only the colours and both typefaces are filled in; switch positions and the other fields keep
  // their defaults.
  TExtraFontRec rec;
  rec.basics.colour_rec = default_colours_and_typefaces.colourset;
  rec.default_typeface = default_colours_and_typefaces.default_typeface;
  rec.highlight_typeface = default_colours_and_typefaces.highlight_typeface;
  return rec;
}

void TMyTextDrawer::TryToSetFontStyle(Canvas &canvas, platform::FontStyles styles) {
  // Any bit outside bold, italic, underline and strike-out throws std::runtime_error and leaves
  // the canvas font as it was.
  if ((styles & ~(platform::fsBold | platform::fsItalic | platform::fsUnderline |
                  platform::fsStrikeOut)) != 0)
    throw std::runtime_error("error setting font style");
  canvas.State().font.styles = styles;
}

void TMyTextDrawer::SetFontStyle(Canvas &canvas, const TMyCanvasColourRecAndTypeface &colours) {
  // The highlight set applies while Selecionado is set, and the default set otherwise.
  TryToSetFontStyle(canvas, TypeFaceToFontStyles(Selecionado ? colours.highlight_typeface
                                                             : colours.default_typeface));
}

void TMyTextDrawer::SetColoursAndTypeForWord(const TWordChunk &chunk, Canvas &canvas) {
  TMyCanvasColourRecAndTypeface colours = default_colours_and_typefaces;
  bool transparent = Transparent_Background;
  // A chunk with its own record uses its colours and typefaces and is always painted opaque; only
  // default chunks honour Transparent_Background.
  if (!chunk.colourAndFont.default_) {
    colours = {chunk.colourAndFont.basics.colour_rec, chunk.colourAndFont.default_typeface,
               chunk.colourAndFont.highlight_typeface};
    transparent = false;
  }
  // Monochrome replaces the colours but keeps the chunk's typefaces.
  if (MonoChrome) colours.colourset = BogStandardColours;
  const auto &c = colours.colourset.colours;
  platform::CanvasState &state = canvas.State();
  const auto paint_brush = [&state](int32_t colour) {
    state.brush.colour = colour;
    state.brush.clear = false;
    state.background = platform::BackgroundMode::opaque;
  };
  int32_t font_colour = c[tct_text];
  // When selected, the brush takes the selected background unless the chunk is transparent, in
  // which case the background mode is left as it was, and the font takes the selected text colour.
  // When not selected, the background mode becomes transparent, or the brush takes the plain
  // background.
  if (Selecionado) {
    if (!transparent) paint_brush(c[tct_selected_background]);
    font_colour = c[tct_selected_text];
  } else if (transparent) {
    state.background = platform::BackgroundMode::transparent;
  } else {
    paint_brush(c[tct_background]);
  }
  // For a deleted entry only the brush and background mode change; the font colour and style stay
  // as the canvas had them.
  if (DeletedEntry) return;
  state.font.colour = font_colour;
  SetFontStyle(canvas, colours);
}

void TMyTextDrawer::SetupHighlightOutputColours(Canvas &canvas, bool highlighted, const Rect &r,
                                                TQVoutput output) {
  (void)canvas;
  (void)r;
  if (DeletedEntry) return;
  const bool printing = output == pra_printer || output == pra_print_preview;
  // Monochrome can only stay on when printing or previewing; it is switched off for the screen and
  // never switched on here. Selection highlighting is shown only on the screen.
  MonoChrome = MonoChrome && printing;
  Selecionado = highlighted && !printing;
}

// ---- Placing ---------------------------------------------------------------------------------

Point TMyTextDrawer::DefaultRectPlace(const Rect &r, TBiDiMode mode) const {
  // Right to left, the text is anchored at the right edge.
  return {mode == bdRightToLeft ? r.right : r.left, r.top};
}

int32_t TMyTextDrawer::GetPlaceXNearMargin(const Rect &r) const {
  // The margin is measured in from the edge where reading starts.
  return BaseDirection == bdRightToLeft ? Clamped(int64_t{r.right} - edge_margin)
                                        : Clamped(int64_t{r.left} + edge_margin);
}

int32_t TMyTextDrawer::GetPlaceXForLineWidth(const Rect &r, int32_t pixels,
                                             TQVAlignment alignment) const {
  // c is half the spare width: for r.left 0, r.right 100 and 40 pixels, c is 30, so a centred line
  // starts at 30 left to right, or at 70 (painted leftwards) right to left.
  const int64_t c = (int64_t{r.right} - r.left - pixels) / 2;
  const bool rtl = BaseDirection == bdRightToLeft;
  switch (alignment) {
    case centre_aligned:
      return Clamped(rtl ? r.right - c : r.left + c);
    case default_aligned:
      // Right to left, the line is painted leftwards from its right edge: flush left.
      return rtl ? Clamped(int64_t{r.left} + edge_margin + pixels) : GetPlaceXNearMargin(r);
    case right_aligned:
      // Left to right, the line ends edge_margin from the right edge; right to left, where lines
      // run leftwards from the x returned, right alignment is the plain margin start.
      return rtl ? GetPlaceXNearMargin(r) : Clamped(int64_t{r.right} - edge_margin - pixels);
    default:
      return GetPlaceXNearMargin(r);
  }
}

TNextWordFitting TMyTextDrawer::NextWordFitsOK(int32_t x, int32_t next, const Rect &given_r,
                                               const TWordChunkList &list) const {
  const Rect r = Bounded(given_r);
  // An index of -1 or one past the end means there is no next chunk, and callers use that to end a
  // line.
  if (next < 0 || next >= list.Count()) return nw_done_all;
  const int64_t width = list.At(next).pixel_width;
  if (BaseDirection == bdRightToLeft)
    return x - width < int64_t{r.left} + edge_margin ? nw_wont_fit : nw_fits_OK;
  // For r.right 100, edge_margin 8 and x 80, a 12-pixel chunk fits (92 is not beyond 92) and a
  // 13-pixel chunk does not.
  return int64_t{r.right} - edge_margin < x + width ? nw_wont_fit : nw_fits_OK;
}

TWordsWhichFit TMyTextDrawer::ComputedFitSpan(TWordChunkList &list, int32_t first,
                                              int32_t width) const {
  // Only mixed directions or a non-default alignment need the chunk list to measure the span; a
  // measured span may also call for reordering opposite-direction runs before painting.
  if (list.has_odd_directions || Alignamento != default_aligned) {
    const TWordsWhichFit span = list.WhichWordsFit(first, width, Alignamento != default_aligned);
    if (span.reorder_check_needed)
      ReorderAnyLTRSinRTLSequences(list, span.first_segment, span.last_segment);
    return span;
  }
  constexpr int32_t kAll = std::numeric_limits<int32_t>::max();
  // Otherwise nothing is measured and every count after first is set to the int32 maximum, so
  // PaintOneLine ends the line only when NextWordFitsOK says the next chunk won't fit.
  return {first, kAll, kAll, false};
}

// ---- Plain text ------------------------------------------------------------------------------

void TMyTextDrawer::UseDirection(TBiDiMode mode, Canvas &canvas) {
  BaseDirection = mode;
  // Sets both the field that every placing helper reads and the canvas's own text alignment, so
  // that the two always agree.
  canvas.State().align =
      mode == bdRightToLeft ? platform::TextAlign::right : platform::TextAlign::left;
}

int32_t TMyTextDrawer::StartXOfLine(const Rect &r, const TWordsWhichFit &span) const {
  const bool rtl = BaseDirection == bdRightToLeft;
  const int64_t width = r.Width();
  switch (Alignamento) {
    case centre_aligned:
      return Clamped(rtl ? r.right - (width - span.pixels) / 2
                         : r.left + (width - span.pixels) / 2);
    case right_aligned:
    case decimal_aligned:
      // Decimal alignment is placed like right alignment, one pixel in from the edge: for r from 0
      // to 100, left to right, and a 40-pixel span, the line starts at 59.
      return Clamped(rtl ? int64_t{r.left} + span.pixels + 1 : int64_t{r.right} - span.pixels - 1);
    default:
      return GetPlaceXNearMargin(r);
  }
}

// Cuts three characters at a time from the middle until the text fits the rectangle less an
// "M", then puts "…" where the last cut was. Surrogate pairs are never cut in two.
void TMyTextDrawer::DrawShortened(const TWordChunk &chunk, int32_t x, int32_t y, uint32_t options,
                                  Canvas &canvas, const Rect &given_r) {
  const Rect r = Bounded(given_r);
  std::u16string s = chunk.w;
  // One "M" width is kept free, and the loop always cuts at least once, even when the text already
  // fits.
  const int64_t limit = int64_t{r.Width()} - canvas.TextWidth(u"M");
  size_t cut = 0;
  do {
    const size_t m = s.size() / 2;
    cut = CharBoundary(s, m > 0 ? m - 1 : 0);
    const size_t end = CharBoundary(s, std::min(cut + 3, s.size()));
    // At least one unit goes on each pass, even when moving end back to a character start leaves
    // it at cut: a 10-unit string is cut at 4 and loses units 4 to 6, leaving 7.
    s.erase(cut, std::max(end, cut + 1) - cut);
  } while (s.size() >= 4 && canvas.TextWidth(s) >= limit);
  s.insert(std::min(cut, s.size()), u"\u2026");
  // When measuring, the shortening still runs but nothing is drawn.
  if (fjust_measuring) return;
  Rect box{r.left, y, r.right, r.bottom};
  platform::DrawTextOptions draw;
  draw.single_line = true;
  draw.rtl = (options & ETO_RTLREADING) != 0;
  draw.align = platform::TextAlign::right;
  if (Alignamento == centre_aligned) {
    draw.align = platform::TextAlign::centre;
    box.left = Clamped(r.left + (int64_t{r.Width()} - canvas.TextWidth(s)) / 2);
  } else if (Alignamento == right_aligned) {
    // Right-aligned text ends at the x the line has reached.
    box.right = x;
  }
  const platform::TextAlign align = canvas.State().align;
  // The canvas alignment is set to left around the call and then restored, because the alignment
  // wanted here is passed through the draw options.
  canvas.State().align = platform::TextAlign::left;
  canvas.DrawTextInRect(s, box, draw);
  canvas.State().align = align;
}

void TMyTextDrawer::PaintOneLine(int32_t first, int32_t line_number,
                                 TNextWordFitPlusLastWordnumber &fit, uint32_t options,
                                 Canvas &canvas, TWordChunkList &list, const Rect &given_r) {
  const Rect r = Bounded(given_r);
  // Reset first, so a caller sees nw_untested when first is out of range; last_wordnumber_painted
  // then keeps its old value.
  fit.nextword_fit = nw_untested;
  if (first < 0 || first >= list.Count()) return;
  UseDirection(list.BaseDirection, canvas);
  const TWordsWhichFit span =
      ComputedFitSpan(list, first, Clamped(int64_t{r.Width()} - 2 * int64_t{edge_margin}));
  int32_t i = std::max(0, span.first_segment);
  int64_t x = StartXOfLine(r, span);
  const int32_t y = Clamped(int64_t{line_height + interline_spacing} * line_number + r.top);
  const bool rtl = BaseDirection == bdRightToLeft;
  do {
    const TWordChunk &chunk = list.At(i);
    // A single space that would begin a continuation line is neither painted nor advanced over,
    // but it still counts as painted.
    const bool skipped = line_number > 0 && i == span.first_segment && IsBlank(chunk);
    if (!skipped) {
      // A chunk is drawn shortened with an ellipsis when, under default alignment, it is wider
      // than the whole rectangle, or when the span holds no pixels while the chunk has width.
      const bool shorten = (Alignamento == default_aligned && chunk.pixel_width > r.Width()) ||
                           (span.pixels == 0 && chunk.pixel_width > 0);
      SetColoursAndTypeForWord(chunk, canvas);
      if (shorten)
        DrawShortened(chunk, Clamped(x), y, options, canvas, r);
      else if (!fjust_measuring)
        canvas.TextOut(Clamped(x), y, chunk.w, r, TextOutOptionsFromFlags(options));
      // Transparency is restored after each chunk, because a chunk with its own colours has
      // switched the canvas to opaque.
      if (Transparent_Background) canvas.State().background = platform::BackgroundMode::transparent;
      x += rtl ? -int64_t{chunk.pixel_width} : chunk.pixel_width;
    }
    fit.last_wordnumber_painted = i;
    // Reaching the span's last chunk ends the line as nw_found_span; otherwise the next chunk is
    // tested at the new x.
    fit.nextword_fit =
        i >= span.last_segment ? nw_found_span : NextWordFitsOK(Clamped(x), i + 1, r, list);
    ++i;
  } while ((fit.nextword_fit == nw_untested || fit.nextword_fit == nw_fits_OK) && i < list.Count());
}

int32_t TMyTextDrawer::DrawAChunkofText(std::u16string_view text, Canvas &canvas,
                                        const Rect &given_r, uint32_t lcid, TQVAlignment alignment,
                                        bool selected, bool vertically_centred, bool wrapped,
                                        bool transparent) {
  const Rect r = Bounded(given_r);
  // Empty text returns 0 before any field is changed, so the stored flags keep their previous
  // values.
  if (text.empty()) return 0;
  UseDirection(DirectionOf(lcid), canvas);
  Selecionado = selected;
  VCentred = vertically_centred;
  Word_wrapped = wrapped;
  Transparent_Background = transparent;
  // These fields persist after the call, and the shorter overload below reuses them.
  Alignamento = alignment;

  // Highlights go into the drawer's own list, in the chunk list's 0-based inclusive terms.
  defaultExtraFontList.Clear();
  const TQVInt64List hits = FindBoundedSWPositionsInString(Searchlist(), text, lcid);
  for (int32_t i = 0; i < hits.Count(); ++i) {
    TExtraFontRec rec;
    // A hit whose low half is 3 and high half is 6 switches on at 2 and off at 4.
    rec.basics.switch_on_at_char = LoInt64(hits.GetAValue(i)) - 1;
    rec.basics.switch_off_at_char = HiInt64(hits.GetAValue(i)) - 2;
    rec.basics.colour_rec = search_colours_and_style.colourset;
    rec.default_typeface = search_colours_and_style.default_typeface;
    rec.highlight_typeface = search_colours_and_style.highlight_typeface;
    defaultExtraFontList.AddOne(rec);
  }
  // Sorted on start points before the list is handed to LoadFrom.
  defaultExtraFontList.SortOnStartpoints();
  TWordChunkList list(default_colours_and_typefaces, false, u' ');
  list.LoadFrom(text, Clamped(static_cast<int64_t>(text.size())), 0, &defaultExtraFontList, canvas,
                lcid, BaseDirection, false);

  const auto &c = default_colours_and_typefaces.colourset.colours;
  // The brush is set even for transparent text, but the rectangle is filled only when opaque and
  // not measuring.
  canvas.State().brush = {selected ? c[tct_selected_background] : c[tct_background], false};
  if (transparent) {
    canvas.State().background = platform::BackgroundMode::transparent;
  } else {
    if (!fjust_measuring) canvas.FillRect(r);
    canvas.State().background = platform::BackgroundMode::opaque;
  }
  // The "M" margin applies only to wrapped text that is not right aligned; otherwise lines run to
  // the edges.
  edge_margin = wrapped && alignment != right_aligned ? canvas.TextWidth(u"M") : 0;
  line_height = canvas.TextHeight(u"yTTG");
  // Kept at 1 or more, so the height test below still counts upward when line height plus spacing
  // is zero or negative.
  const int64_t pitch = std::max<int64_t>(int64_t{line_height} + interline_spacing, 1);
  const uint32_t options = GetMyTextFlags(BaseDirection);

  TNextWordFitPlusLastWordnumber fit;
  PaintOneLine(0, 0, fit, options, canvas, list, r);
  int32_t lines = 1;
  // Another line is painted while chunks remain, the last line did not report the end, and the
  // next line's offset is still inside the height: with pitch 18 and height 40, three lines are
  // painted (18 and 36 pass, 54 does not) and 54 is returned.
  while (wrapped && fit.nextword_fit != nw_done_all &&
         fit.last_wordnumber_painted + 1 < list.Count() && pitch * lines < r.Height()) {
    PaintOneLine(fit.last_wordnumber_painted + 1, lines, fit, options, canvas, list, r);
    ++lines;
  }
  return Clamped(pitch * lines);
}

int32_t TMyTextDrawer::DrawAChunkofText(std::u16string_view text, Canvas &canvas, const Rect &r,
                                        uint32_t lcid, TQVAlignment alignment) {
  // Takes selection, vertical centring, wrapping and transparency from the previous call.
  return DrawAChunkofText(text, canvas, r, lcid, alignment, Selecionado, VCentred, Word_wrapped,
                          Transparent_Background);
}

void TMyTextDrawer::ParseAndPaintOneLine(std::u16string_view line, Canvas &canvas,
                                         const Rect &given_r, TQVAlignment alignment, bool selected,
                                         bool vertically_centred, uint32_t lcid) {
  const Rect r = Bounded(given_r);
  UseDirection(DirectionOf(lcid), canvas);
  Selecionado = selected;
  VCentred = vertically_centred;
  Alignamento = alignment;
  // No extra font list is passed, so search words are not highlighted, and no background is
  // filled; edge_margin and Transparent_Background keep the values of an earlier call, and only
  // one line is painted.
  TWordChunkList list(default_colours_and_typefaces, false, u' ');
  list.LoadFrom(line, Clamped(static_cast<int64_t>(line.size())), 0, nullptr, canvas, lcid,
                BaseDirection, false);
  line_height = canvas.TextHeight(u"yTTG");
  TNextWordFitPlusLastWordnumber fit;
  PaintOneLine(0, 0, fit, GetMyTextFlags(BaseDirection), canvas, list, r);
}

// ---- Concordance lines -----------------------------------------------------------------------

void TMyTextDrawer::ConcPaintOneLineByWordNumbers(std::span<const int32_t> indices, Point &at,
                                                  TNextWordFitPlusLastWordnumber &fit,
                                                  uint32_t options, Canvas &canvas,
                                                  TWordChunkList &list, const Rect &given_r) {
  const Rect r = Bounded(given_r);
  UseDirection(list.BaseDirection, canvas);
  fit.nextword_fit = nw_fits_OK;
  const bool rtl = BaseDirection == bdRightToLeft;
  for (size_t pos = 0; pos < indices.size(); ++pos) {
    const int32_t i = indices[pos];
    // Indices outside the list are skipped without moving x.
    if (i < 0 || i >= list.Count()) continue;
    const TWordChunk &chunk = list.At(i);
    SetColoursAndTypeForWord(chunk, canvas);
    if (!fjust_measuring) canvas.TextOut(at.x, at.y, chunk.w, r, TextOutOptionsFromFlags(options));
    if (Transparent_Background) canvas.State().background = platform::BackgroundMode::transparent;
    at.x = Clamped(int64_t{at.x} + (rtl ? -int64_t{chunk.pixel_width} : chunk.pixel_width));
    fit.last_wordnumber_painted = i;
    // After the last index the next one is -1, which NextWordFitsOK reports as nw_done_all.
    const int32_t next = pos + 1 < indices.size() ? indices[pos + 1] : -1;
    fit.nextword_fit = NextWordFitsOK(at.x, next, r, list);
    // Painting stops at the first chunk that would overrun the edge, and at is left where the next
    // chunk would start.
    if (fit.nextword_fit != nw_fits_OK) break;
  }
}

void TMyTextDrawer::PaintAColouredConcLine(bool highlighted, bool reversed,
                                           std::span<const int32_t> indices, TWordChunkList &list,
                                           Point &at, const Rect &r, Canvas &canvas) {
  Selecionado = highlighted;
  // Concordance chunks fill their background only when they carry their own colours, and the flag
  // stays set after the call.
  Transparent_Background = true;
  std::vector<int32_t> order(indices.begin(), indices.end());
  // Before-hit lines are stored from the hit outward, so they are reversed here into reading
  // order.
  if (reversed) std::reverse(order.begin(), order.end());
  TNextWordFitPlusLastWordnumber fit;
  ConcPaintOneLineByWordNumbers(order, at, fit, GetMyTextFlags(list.BaseDirection), canvas, list,
                                r);
}

// The lines of one context of a concordance line: line 0 beside the hit, line k the k-th line
// below (after the hit) or above (before it).
struct TMyTextDrawer::ConcLayout {
  Rect result;
  Point centre;
  int32_t text_height = 0;
  int64_t pitch = 0;
  std::vector<std::vector<int32_t>> lines;
};

namespace {

// Reorders the opposite-direction runs of a finished line, never moving the hit.
void ReorderLine(TWordChunkList &list, const std::vector<int32_t> &line, int32_t hit) {
  // Skipped when the list has only one direction.
  if (!list.has_odd_directions || line.empty()) return;
  auto [low, high] = std::minmax_element(line.begin(), line.end());
  int32_t first = *low;
  int32_t last = *high;
  // The hit is dropped from either end of the range, so reordering cannot move it.
  if (first == hit) ++first;
  if (last == hit) --last;
  if (first < last) ReorderAnyLTRSinRTLSequences(list, first, last);
}

}  // namespace

// After the hit, chunks a.. go on in reading direction from the centre; before it, chunks
// a-1..0 go back from the centre. Each context is measured against the edge it is painted
// toward (rightwards for text after a left-to-right hit or before a right-to-left one).
void TMyTextDrawer::LayOutContext(ConcLayout &layout, TWordChunkList &list, int32_t a,
                                  bool after_hit, Canvas &canvas) {
  (void)canvas;
  // Reset on each pass, so the before-hit pass starts with fresh lines but sees any growth of
  // result made by the after-hit pass.
  layout.lines.assign(1, {});
  const bool rightwards = after_hit != (BaseDirection == bdRightToLeft);
  const int64_t left_limit = int64_t{layout.result.left} + edge_margin;
  const int64_t right_limit = int64_t{layout.result.right} - edge_margin;
  int64_t x = layout.centre.x;
  int64_t y = layout.centre.y;
  const int32_t step = after_hit ? 1 : -1;
  for (int32_t b = after_hit ? a : a - 1; b >= 0 && b < list.Count(); b += step) {
    const int64_t width = list.At(b).pixel_width;
    const bool over = rightwards ? right_limit < x + width : x - width < left_limit;
    // A line breaks only when it already holds a chunk, so a chunk wider than the room still gets
    // a line of its own.
    if (over && !layout.lines.back().empty()) {
      ReorderLine(list, layout.lines.back(), a);
      // Continuation lines start from the far limit, not from the centre.
      x = rightwards ? left_limit : right_limit;
      y += after_hit ? layout.pitch : -layout.pitch;
      const bool outside =
          after_hit ? layout.result.bottom < y + layout.text_height : y < layout.result.top;
      if (outside) {
        text_fits_within_Rect = false;
        // When painting, layout stops at the rectangle's edge; when measuring, result grows by one
        // pitch instead, until more than kMaxGrownLines lines exist.
        if (!fjust_measuring || static_cast<int32_t>(layout.lines.size()) > kMaxGrownLines) break;
        if (after_hit)
          layout.result.bottom = Clamped(layout.result.bottom + layout.pitch);
        else
          layout.result.top = Clamped(layout.result.top - layout.pitch);
      }
      layout.lines.emplace_back();
    }
    layout.lines.back().push_back(b);
    x += rightwards ? width : -width;
  }
  // The last line is reordered here, since the loop reorders a line only when it breaks.
  ReorderLine(list, layout.lines.back(), a);
}

void TMyTextDrawer::PaintContext(const ConcLayout &layout, TWordChunkList &list, bool after_hit,
                                 bool highlighted, Canvas &canvas) {
  const bool rtl = BaseDirection == bdRightToLeft;
  const Rect &r = layout.result;
  for (size_t k = 0; k < layout.lines.size(); ++k) {
    const std::vector<int32_t> &line = layout.lines[k];
    if (line.empty()) continue;
    // The width is taken from the chunks on the line after any reordering.
    const int32_t width = list.LineWidth(line);
    if (k == 0) {
      Point at = layout.centre;
      // Text before the hit ends at the centre: left to right it starts width pixels to the left
      // of the centre; right to left it starts width pixels to the right, but no further than the
      // right margin.
      if (!after_hit)
        at.x = rtl ? Clamped(std::min<int64_t>(int64_t{r.right} - edge_margin,
                                               int64_t{layout.centre.x} + width))
                   : Clamped(int64_t{layout.centre.x} - width);
      PaintAColouredConcLine(highlighted, !after_hit, line, list, at, r, canvas);
      continue;
    }
    const bool last = k + 1 == layout.lines.size();
    TQVAlignment alignment = centre_aligned;
    // Middle lines are centred; the last line sits on the side where reading starts for text after
    // the hit, and where reading ends for text before it.
    if (last) alignment = after_hit == rtl ? right_aligned : default_aligned;
    // Line k lies k pitches below the centre after the hit, and k pitches above it before the hit.
    const int64_t shift = layout.pitch * static_cast<int64_t>(k);
    Point at{GetPlaceXForLineWidth(r, width, alignment),
             Clamped(after_hit ? layout.centre.y + shift : layout.centre.y - shift)};
    std::vector<int32_t> order = line;
    if (!after_hit) std::reverse(order.begin(), order.end());
    TNextWordFitPlusLastWordnumber fit;
    ConcPaintOneLineByWordNumbers(order, at, fit, GetMyTextFlags(BaseDirection), canvas, list, r);
  }
}

Rect TMyTextDrawer::DrawConcText(std::u16string_view line, int32_t midpoint, int32_t hit_characters,
                                 Canvas &canvas, uint32_t lcid, const TExtraFontList *extra_fonts,
                                 const Rect &given_r, bool highlighted, bool pad,
                                 TQVoutput output) {
  const Rect r = Bounded(given_r);
  // Empty text returns the bounded rectangle untouched.
  if (line.empty()) return r;
  BaseDirection = DirectionOf(lcid);
  Alignamento = centre_aligned;
  // Kept after the call, so ExtraFontList returns this list.
  concExtraFontList = extra_fonts;
  text_fits_within_Rect = true;
  // Highlight and monochrome settings are updated only when painting, not when measuring.
  if (!fjust_measuring) SetupHighlightOutputColours(canvas, highlighted, r, output);

  ConcLayout layout;
  layout.result = r;
  layout.text_height = ComputedTextHeight(canvas);
  layout.pitch = std::max<int64_t>(int64_t{layout.text_height} + interline_spacing, 1);
  // Context lines keep one space's width clear on each side.
  edge_margin = canvas.TextWidth(u" ");
  TWordChunkList list(default_colours_and_typefaces, true, searchword_padding_character);
  layout.centre = ComputedRectDeadCentre(r, layout.text_height);
  layout.centre.x = Clamped(int64_t{layout.centre.x} +
                            ComputedTextDisplacement(canvas, HorizontalConcDisplacement));
  const int32_t a =
      list.LoadFrom(line, midpoint, hit_characters, extra_fonts, canvas, lcid, BaseDirection, pad);
  // With a negative chunk index nothing is laid out or painted, and the bounded rectangle is
  // returned.
  if (a < 0) return r;
  canvas.State().align = platform::TextAlign::left;

  // The after-hit pass starts at chunk a, so it also places the hit; it is laid out and painted
  // before the before-hit pass, which reuses the same layout object.
  LayOutContext(layout, list, a, true, canvas);
  if (!fjust_measuring) PaintContext(layout, list, true, highlighted, canvas);
  LayOutContext(layout, list, a, false, canvas);
  if (!fjust_measuring) PaintContext(layout, list, false, highlighted, canvas);

  canvas.State().align = platform::TextAlign::left;
  // Equal to the bounded rectangle when painting; when measuring, it may be taller by the lines
  // the contexts needed.
  return layout.result;
}
