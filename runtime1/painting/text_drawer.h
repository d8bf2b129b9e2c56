// The text drawer: paints text into a rectangle of a canvas through word chunks (word_chunks.h).
// Plain cells and lines get the current search words highlighted, wrapped or on one line, left
// to right or right to left, aligned, opaque or transparent, selected or not. Concordance lines
// put the hit at the rectangle's centre, the text after it flowing on in reading direction and
// down, the text before it flowing back and up. Measuring lays out without painting, to learn
// whether a concordance line fits and how tall it must be.
//
//   TMyTextDrawer drawer;
//   drawer.AddASearchRequest(u"cat");
//   drawer.DrawAChunkofText(u"the cat sat", canvas, {0, 0, 300, 40}, lcid, default_aligned,
//                           false, false, false, false);
//
// Rules:
//   - The drawer owns its own search list and extra-font list; a caller's search list
//     (AssignOtherSWList) and concordance extra fonts (SetExtraFontList, DrawConcText) are only
//     referred to, never cleared or freed, and must outlive their use.
//   - Layout, painting and growth of concordance lines share one line pitch: the text height
//     plus interline_spacing.
//   - Every loop is bounded by the chunks of the line and by the rectangle; any line, midpoint
//     or rectangle (empty ones included) gives a result.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "runtime1/painting/word_chunks.h"

// Where painting goes.
enum TQVoutput : uint8_t {
  pra_screen = 0,
  pra_printer = 1,
  pra_print_preview = 2,
};
constexpr int EnumCount(TQVoutput) {
  return 3;
}

class TMyTextDrawer {
 public:
  TMyTextDrawer();

  // ---- Search words (all act on the current list) ----

  // otherswlist while using_otherSWList, else the drawer's own list.
  TBaseSearchItems &Searchlist();
  const TBaseSearchItems &Searchlist() const;
  // Uses list (not owned) from now on; null goes back to the drawer's own list.
  void AssignOtherSWList(TBaseSearchItems *list);
  int32_t AddASearch(const TSearch_word_format_rec &rec);
  // Adds a typed search request; nothing for an empty one.
  void AddASearchRequest(std::u16string_view typed);
  // Adds every record of list that IndexOf does not find.
  void AddSearches(const TBaseSearchItems &list);
  // Replaces record index; nothing outside the list.
  void SetASearch(int32_t index, const TSearch_word_format_rec &rec);
  void ClearAllSearches();
  void ClearOneSearch(const TSearch_word_format_rec &rec);
  // The index of the record's typed text, or -1.
  int32_t IndexOfASearch(const TSearch_word_format_rec &rec) const;
  bool LineContainsAnySearchWords(std::u16string_view text, uint32_t lcid = 0) const;
  int64_t GetSearchHits() const { return TotalHits(); }
  int64_t TotalHits() const { return Searchlist().TotalHits(); }

  // ---- Colours and typefaces ----

  void SetMainColoursTo(const TMyCanvasColourRec &colours);
  void SetColoursToMonochrome();
  // Sets DeletedEntry and adds (or removes) strike-out in the default typeface.
  void SetMainFontFaceDeleted(bool deleted);
  void IncludeOrExcludeInDefaultTypeface(TMy_typeface typeface, bool include);
  Ttypeface_Set GetBaseTypefaces(bool highlight) const;
  void SetBaseTypefaces(bool highlight, Ttypeface_Set set);
  // The caller's list for concordance lines (not owned; null: none).
  void SetExtraFontList(const TExtraFontList *list) { concExtraFontList = list; }
  // concExtraFontList when set, else the drawer's own.
  const TExtraFontList &ExtraFontList() const;
  // All zero but the default colours and typefaces.
  TExtraFontRec DefaultExtraFontRec() const;
  // The highlight typeface when selected, else the default one.
  void SetFontStyle(platform::Canvas &canvas, const TMyCanvasColourRecAndTypeface &colours);
  // Brush, background mode, font colour and style for one chunk.
  void SetColoursAndTypeForWord(const TWordChunk &chunk, platform::Canvas &canvas);
  // Printing keeps MonoChrome and never shows a selection; the screen never paints monochrome.
  // Nothing for a deleted entry.
  void SetupHighlightOutputColours(platform::Canvas &canvas, bool highlighted,
                                   const platform::Rect &r, TQVoutput output);
  // Sets the canvas font's styles; raises std::runtime_error("error setting font style") when
  // that fails.
  void TryToSetFontStyle(platform::Canvas &canvas, platform::FontStyles styles);

  // ---- Placing ----

  // The right edge for right to left, else the left edge; the top.
  platform::Point DefaultRectPlace(const platform::Rect &r, TBiDiMode mode) const;
  // right - margin for right to left, else left + margin.
  int32_t GetPlaceXNearMargin(const platform::Rect &r) const;
  // Where a line of `pixels` starts for the alignment (for right to left, its right edge).
  int32_t GetPlaceXForLineWidth(const platform::Rect &r, int32_t pixels,
                                TQVAlignment alignment) const;
  // nw_done_all when `next` is no chunk; nw_wont_fit when it would cross the margin from x
  // (leftwards for right to left); else nw_fits_OK.
  TNextWordFitting NextWordFitsOK(int32_t x, int32_t next, const platform::Rect &r,
                                  const TWordChunkList &list) const;
  // The span of chunks from first that one line shows (reordered when needed); the whole rest
  // of the line for default-aligned text with one direction.
  TWordsWhichFit ComputedFitSpan(TWordChunkList &list, int32_t first, int32_t width) const;

  // ---- Painting ----

  // Paints text, highlighting the search words, wrapped or not; returns the height used (whole
  // line pitches; 0 for an empty text). Wrapping stops at the rectangle's height.
  int32_t DrawAChunkofText(std::u16string_view text, platform::Canvas &canvas,
                           const platform::Rect &r, uint32_t lcid, TQVAlignment alignment,
                           bool selected, bool vertically_centred, bool wrapped, bool transparent);
  // The same with the drawer's Selecionado, VCentred, Word_wrapped and Transparent_Background.
  int32_t DrawAChunkofText(std::u16string_view text, platform::Canvas &canvas,
                           const platform::Rect &r, uint32_t lcid, TQVAlignment alignment);
  // One line, not wrapped, without search highlighting setup or filling.
  void ParseAndPaintOneLine(std::u16string_view line, platform::Canvas &canvas,
                            const platform::Rect &r, TQVAlignment alignment, bool selected,
                            bool vertically_centred, uint32_t lcid);
  // Paints line number `line_number` of r from chunk first; fit tells how it ended.
  void PaintOneLine(int32_t first, int32_t line_number, TNextWordFitPlusLastWordnumber &fit,
                    uint32_t options, platform::Canvas &canvas, TWordChunkList &list,
                    const platform::Rect &r);
  // Paints the listed chunks from `at` onwards (leftwards for right to left) until one would
  // cross the margin.
  void ConcPaintOneLineByWordNumbers(std::span<const int32_t> indices, platform::Point &at,
                                     TNextWordFitPlusLastWordnumber &fit, uint32_t options,
                                     platform::Canvas &canvas, TWordChunkList &list,
                                     const platform::Rect &r);
  void PaintAColouredConcLine(bool highlighted, bool reversed, std::span<const int32_t> indices,
                              TWordChunkList &list, platform::Point &at, const platform::Rect &r,
                              platform::Canvas &canvas);
  // Lays out (and unless measuring paints) a concordance line whose hit starts at the 1-based
  // midpoint. Returns r, grown by whole line pitches when measuring (at most eight lines below
  // and eight above the centre line); text_fits_within_Rect tells whether r was enough.
  platform::Rect DrawConcText(std::u16string_view line, int32_t midpoint, int32_t hit_characters,
                              platform::Canvas &canvas, uint32_t lcid,
                              const TExtraFontList *extra_fonts, const platform::Rect &r,
                              bool highlighted, bool pad, TQVoutput output);

  bool JustMeasuring() const { return fjust_measuring; }
  void SetJustMeasuring(bool value) { fjust_measuring = value; }

  char16_t searchword_padding_character = u' ';
  bool fjust_measuring = false;
  int32_t line_height = 0;
  int32_t interline_spacing = 2;
  TMyCanvasColourRecAndTypeface search_colours_and_style = StyleSearchColoursAndTypeface;
  TMyCanvasColourRecAndTypeface default_colours_and_typefaces = BogStandardColoursAndTypeface;
  TBaseSearchItems *otherswlist = nullptr;
  std::unique_ptr<TSearchWordItems> fSearchlist;
  TExtraFontList defaultExtraFontList;
  const TExtraFontList *concExtraFontList = nullptr;
  TBiDiMode BaseDirection = bdLeftToRight;
  bool DeletedEntry = false;
  bool text_fits_within_Rect = true;
  bool MonoChrome = false;
  int32_t HorizontalConcDisplacement = 0;
  int32_t edge_margin = 0;
  TQVAlignment Alignamento = default_aligned;
  bool Selecionado = false;
  bool VCentred = false;
  bool Word_wrapped = false;
  bool Transparent_Background = false;
  bool using_otherSWList = false;

 private:
  struct ConcLayout;
  void DrawShortened(const TWordChunk &chunk, int32_t x, int32_t y, uint32_t options,
                     platform::Canvas &canvas, const platform::Rect &r);
  int32_t StartXOfLine(const platform::Rect &r, const TWordsWhichFit &span) const;
  void LayOutContext(ConcLayout &layout, TWordChunkList &list, int32_t a, bool after_hit,
                     platform::Canvas &canvas);
  void PaintContext(const ConcLayout &layout, TWordChunkList &list, bool after_hit,
                    bool highlighted, platform::Canvas &canvas);
  void UseDirection(TBiDiMode mode, platform::Canvas &canvas);
};
