// List controls that paint in the colours of the user's chosen style rather than the system's:
// a styled list box (numbers right-aligned, over-long texts shortened as paths), a variant
// with owner-drawn items of one height, and a list box of tab-separated items shown in columns
// laid out by a header control, which sizes its columns itself until the user drags a column
// edge and lets its owner sort on a clicked column. Also the tree view that exports its
// content as text, and two plain containers. Every class is in the class registry.
//
// Geometry: a list box's client area is its bounds less a border on each side; items are
// painted in client coordinates, item i of the visible ones at (i − top_index) × item_height.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime1/definitions/basic_string_types.h"
#include "runtime1/strings/string_list_utilities.h"
#include "styledcontrols/header_control_model.h"
#include "styledcontrols/list_control_models.h"
#include "styledcontrols/tree_view_model.h"

// Published: _SelectedColour, _SelectedTextColour, _BackgroundColour, _TextColour, Color.
class TStyledListbox : public TListBox {
 public:
  // A user's handler that paints an item instead of the list box.
  using TDrawItemEvent = std::function<void(TStyledListbox &, platform::Canvas &, int32_t index,
                                            const platform::Rect &, TOwnerDrawState)>;

  // Takes the colours of the first style.
  explicit TStyledListbox(std::string name = {});
  QV7_CLASS_INFO

  int32_t fSelectionColour = 0;
  int32_t fSelectionTextColour = 0;
  int32_t fNormalBack = 0;
  int32_t fTextColour = 0;
  int32_t colour = 0xFFFFFF;  // the control's own colour, behind the items
  int32_t border_width = 2;
  int32_t top_index = 0;  // the first visible item
  TDrawItemEvent on_draw_item;
  // Told when the control wants repainting (headless: nothing repaints by itself).
  std::function<void()> on_invalidate;

  int32_t ItemCount() const { return items.Count(); }
  int32_t ClientWidth() const { return bounds.width - 2 * border_width; }
  int32_t ClientHeight() const { return bounds.height - 2 * border_width; }

  // Takes the four colours of the style; the background also becomes the control's colour.
  // A style that arrives while the control is taking one (from a handler told of the
  // repaint) is ignored.
  virtual void SetComponentStyle(uint8_t style);
  void Invalidate();

  // The item in the style's colours: its text shortened as a path to the rectangle's width,
  // numbers right-aligned. Below the last item the rest of the control is painted in its own
  // colour. Nothing for an index outside the items.
  void StandardDrawItem(platform::Canvas &canvas, int32_t index, const platform::Rect &rect,
                        TOwnerDrawState state);
  // A number (IsANumber) with its right edge one "M" short of right_edge; any other text at
  // the rectangle's top-left corner.
  static void DrawLeftOrRightIfNumbered(platform::Canvas &canvas, std::u16string_view text,
                                        const platform::Rect &rect, int32_t right_edge);
  void DrawItem(platform::Canvas &canvas, int32_t index, const platform::Rect &rect,
                TOwnerDrawState state) override;
  // Paints the visible items (from top_index down to the client's bottom) through DrawItem,
  // the selected one with odSelected and odFocused.
  void PaintItems(platform::Canvas &canvas);

 protected:
  // Fills the rectangle in the normal or selected colours and leaves the font and brush so.
  void FillItemBackground(platform::Canvas &canvas, const platform::Rect &rect,
                          TOwnerDrawState state);
  // The strip from the last item's bottom to the control's height, in the control's colour.
  void FillBelowLastItem(platform::Canvas &canvas, int32_t index, const platform::Rect &rect);

 private:
  bool restyling_ = false;
};

// A styled list box whose items are all one height, measured from its font.
class TStyledListboxOwnerDrawnFixed : public TStyledListbox {
 public:
  // Asked for the item height (index 0) when the font changes.
  using TMeasureItemEvent =
      std::function<void(TStyledListbox &, platform::Canvas &, int32_t index, int32_t &height)>;

  explicit TStyledListboxOwnerDrawnFixed(std::string name = {});
  QV7_CLASS_INFO

  TMeasureItemEvent on_measure_item;

  // The user's handler when set, else StandardDrawItem.
  void DrawItem(platform::Canvas &canvas, int32_t index, const platform::Rect &rect,
                TOwnerDrawState state) override;
  // height := the text height of "Yg" × 1.2, rounded (ties to even).
  static void MyMeasureItem(TStyledListbox &control, platform::Canvas &canvas, int32_t index,
                            int32_t &height);
  // The item height MyMeasureItem gives for a text height.
  static int32_t ItemHeightForTextHeight(int32_t text_height);
  // Sets item_height through the measure handler.
  void MeasureItems(platform::Canvas &canvas);
};

// (sender, item index, current text) → the text to draw.
using TOnConvertItemText =
    std::function<std::u16string(class TStyledColumnListbox &, int32_t, const std::u16string &)>;
// (sender, column, ascending) → true when the caller sorted the items.
using TSortStringsOnColumn = std::function<bool(class TStyledColumnListbox &, int32_t, bool)>;

// A column's left edge and width in the list box's client coordinates.
struct TColumnSize {
  int32_t left = 0;
  int32_t width = 0;
  friend bool operator==(const TColumnSize &, const TColumnSize &) = default;
};

// Items are tab-separated texts; piece k is drawn in column k, whose place the header control
// gives. Published: Columns, HeaderControl.
class TStyledColumnListbox : public TStyledListboxOwnerDrawnFixed {
 public:
  explicit TStyledColumnListbox(std::string name = {});
  ~TStyledColumnListbox() override;
  QV7_CLASS_INFO

  TOnConvertItemText fOnOnvertItemText;
  TSortStringsOnColumn fOnSortTheColumn;

  int32_t Columns() const { return fColumns; }
  // Sets the column count; with a header control, makes a section for each column.
  void SetColumns(int32_t n);
  THeaderControl *HeaderControl() const { return FHeaderControl; }
  // Remembers the header (not owned: the caller keeps it alive, or sets another) and hooks
  // its events. Null unhooks the old one.
  void SetHeaderControl(THeaderControl *header);
  // Remakes the header's sections, one per column, headed 0, 1, …, and sizes them.
  void CreateHeadersForColumns();
  // Headings with their widths in percent of the client width (used when autosize is false).
  void DefineHeaders(const std::vector<TStringAndIntegerRec> &headings, bool autosize);
  // Shows lists[current] (a copy of it as the items); the lists are kept, shared with the
  // caller, for SetCurrentStringSet. A current index outside the lists leaves the box empty
  // and the column count as it was.
  void SetStringData(std::shared_ptr<const TArrayOfStringLists> lists, int32_t columns_wanted,
                     int32_t current);
  // Shows another of the kept lists; an index outside them is ignored.
  void SetCurrentStringSet(int32_t index);
  int32_t CurrentStringSet() const { return fCurrentStringSet; }
  int32_t CurrentSortColumn() const { return fCurrentSortColumn; }
  bool ColumnSortFlag(int32_t column) const;
  bool AutosizingColumns() const { return Autosizing_Columns; }
  const std::vector<std::u16string> &HeaderHeadings() const { return fHeaderHeadings; }

  // Column k: a header section's place (the last one less a scroll bar's width); beyond the
  // sections, the whole client width less a scroll bar from the client's left edge.
  TColumnSize GetColumnSize(int32_t k) const;
  void SizeTheColumnsAuto();
  void SizeLastColumnToEdge();
  // Takes the parent's font, the item height from "gh" and resizes the columns.
  void CorrectForScreenResolucao(platform::Canvas &canvas, double font_scale);

  void DrawItem(platform::Canvas &canvas, int32_t index, const platform::Rect &rect,
                TOwnerDrawState state) override;

  // The header's events.
  void HeaderResize(THeaderControl &header);
  void HeaderSectionResize(THeaderControl &header, int32_t section);
  void HeaderSectionClick(THeaderControl &header, int32_t section);
  void HeaderDrawSection(THeaderControl &header, int32_t section, const platform::Rect &rect,
                         platform::Canvas &canvas);
  // The canvas the header's draw-section event paints on (set by whoever paints the header).
  platform::Canvas *header_canvas = nullptr;

 private:
  void SetHeaderProperties();
  void UnhookHeader();
  void ShowList(int32_t index);
  void DrawPiece(platform::Canvas &canvas, int32_t k, std::u16string_view piece,
                 const platform::Rect &rect, int32_t space);

  THeaderControl *FHeaderControl = nullptr;
  std::shared_ptr<const TArrayOfStringLists> fCurrentStrings;
  std::vector<std::u16string> fHeaderHeadings;
  std::vector<bool> fColumnSort;
  bool Autosizing_Columns = true;
  int32_t fColumns = 0;
  int32_t fCurrentSortColumn = -1;
  int32_t fCurrentStringSet = -1;
};

// A tree view in the style's colours that can give its whole content as text.
class TMyAdvTreeView : public TAdvTreeView {
 public:
  using TAdvTreeView::TAdvTreeView;
  QV7_CLASS_INFO

  // Restyles from the running tool's style (GlobalTMSStyle); the argument is not used.
  void SetComponentStyle(uint8_t style);
  // The column headings joined by tabs, then a line per node in the tree's order: a running
  // number for top-level nodes (1, 2, …) or a space for deeper ones, then each column's text
  // from the callback, all after tabs; every line ends in CR LF. Empty for a tree without
  // columns.
  static std::u16string AllStringsOfTreeview(const TAdvTreeView &tree,
                                             const TGetNodeTextEvent &get_text);
};

// A transparent control that holds child controls.
class TTransparentContainingGroup : public platform::TWinControl {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO
};

// A plain control that holds child controls and takes its parent's colour.
class TContainBox : public platform::TWinControl {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO
  int32_t colour = 0xFFFFFF;
  bool parent_colour = true;
};
