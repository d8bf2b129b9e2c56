// Two colour choosers over the named-colour table MyColourArray: a list box that shows each
// colour as a swatch with its number, value and name, and a drop-down colour box with a caption
// label placed beside, above or below it. Both read the one shared table by default, so that a
// sort through one control re-orders what every sharing control shows; either can take a
// private copy of the table instead (taken when sharing is turned off, kept from then on).
//
// Rules: an index outside the table in use gives colour 0, an empty name and no drawing; the
// label is made on first use, owned by the combo, and sits on the combo's parent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/forms.h"
#include "platform/recording_canvas.h"
#include "runtime1/painting/colour_utils.h"
#include "styledcontrols/list_control_models.h"
#include "styledcontrols/screen_and_colour_helpers.h"

// What a row of the colour list shows besides its swatch, as bits of a set.
enum TShowHexOrDescription : uint8_t { ts_index = 1, ts_hex = 2, ts_description = 4 };
using TShowTextSet = uint8_t;

enum TLabelPosition : uint8_t {
  lpLeftTop,
  lpLeftCenter,
  lpLeftBottom,
  lpTopLeft,
  lpBottomLeft,
  lpLeftTopLeft,
  lpLeftCenterLeft,
  lpLeftBottomLeft,
  lpTopCenter,
  lpBottomCenter,
};

// How a control is aligned in its parent.
enum class TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

// A caption. Published: Enabled, Transparent.
class TLabel : public platform::TControl {
 public:
  using TControl::TControl;
  QV7_CLASS_INFO
  bool enabled = true;
  bool transparent = false;
  platform::Font font;
  platform::TControl *focus_control = nullptr;
};

// The colour table a control reads: the shared one, or a private copy taken when sharing is
// turned off.
class TColourTableUser {
 public:
  const std::vector<TIdentMapEntry> &TableInUse() const;
  bool UsesSharedArray() const { return fUsesSharedArray; }
  // Off: copies the shared table into the private one (only when sharing was on). On: reads
  // the shared table again; the private copy stays.
  void SetUseSharedArray(bool shared);
  // The colour of entry `index`; 0 outside the table.
  int32_t GetAColour(int32_t index) const;
  // The name of entry `index`; empty outside the table.
  std::u16string ColourName(int32_t index) const;
  // The first entry of that colour; -1 when none.
  int32_t IndexOfColour(int32_t colour) const;
  // Sorts the table in use ascending by the key.
  void SortTable(TColourSortKind kind);

 private:
  std::vector<TIdentMapEntry> &TableInUseToChange();
  std::vector<TIdentMapEntry> fOwnArray;
  bool fUsesSharedArray = true;
};

// Published: ShowText, DefaultColour, ItemIndex, ItemHeight.
class TColourSharingListbox : public platform::TWinControl, public TColourTableUser {
 public:
  explicit TColourSharingListbox(std::string name = {});
  QV7_CLASS_INFO

  int32_t fDefaultColour = 0x1FFFFFFF;  // no colour: marks no entry
  int32_t fTextColour = 0;
  int32_t fBackgroundColour = 0xFFFFFF;
  int32_t fSelectedText = 0xFFFFFF;
  int32_t fSelectedBackgound = 0;
  int32_t current_PPI = 0;
  float currentFontScale = 0;
  int32_t item_height = 16;
  int32_t top_index = 0;

  // The window is made: the item count becomes the shared table's length (also while a
  // private copy is in use).
  void CreateWnd();
  int32_t ItemCount() const { return item_count_; }
  int32_t ItemIndex() const { return item_index_; }
  // An index outside the items selects none.
  void SetItemIndex(int32_t index);
  int32_t ClientWidth() const { return bounds.width; }

  std::u16string SelectedColourName() const { return ColourName(item_index_); }
  void SetASelected(int32_t colour) { SetItemIndex(IndexOfColour(colour)); }
  int32_t GetASelected() const { return GetAColour(item_index_); }
  void SortTheColours(TColourSortKind kind);
  // True when the shared table is not empty and no longer starts with the first web colour.
  bool Sorted() const;
  void SetComponentStyle(uint8_t style);
  TShowTextSet ShowText() const { return fShowText; }
  void SetShowText(TShowTextSet set);
  void SetDefaultColour(int32_t colour) { fDefaultColour = colour; }
  int32_t DefaultColour() const { return fDefaultColour; }
  // The item height for the form's pixels per inch and the font scale, recomputed only when
  // either changed: 16 design pixels scaled, rounded.
  void CorrectForScreenResolucao(float font_scale);

  // The row text: "%.3d" of the 1-based row, the colour as eight hexadecimal digits, the name,
  // as the set asks, one space apart.
  std::u16string RowText(int32_t index) const;
  // Draws row `index` (marker, swatch, text); nothing outside the items or the table in use.
  void DrawItem(platform::Canvas &canvas, int32_t index, const platform::Rect &rect,
                TOwnerDrawState state);
  // Draws the visible rows, the selected one selected.
  void PaintItems(platform::Canvas &canvas);
  // Told when the control wants repainting.
  std::function<void()> on_invalidate;

 private:
  void Invalidate();
  TShowTextSet fShowText = ts_description;
  int32_t item_count_ = 0;
  int32_t item_index_ = -1;
};

// Published: LabelAlwaysEnabled, LabelCaption, LabelPosition, LabelMargin, LabelTransparent.
class TColourSharingCombo : public TComboBox, public TColourTableUser {
 public:
  explicit TColourSharingCombo(std::string name = {});
  ~TColourSharingCombo() override;
  QV7_CLASS_INFO

  bool enabled = true;
  bool parent_font = true;  // the combo takes its parent's font
  platform::Font font;
  TAlign align = TAlign::alNone;
  int32_t item_height = 16;  // rows of the drop-down list
  // Where texts are measured; null: fixed metrics of 10 × 16 pixels a character.
  platform::Canvas *measuring_canvas = nullptr;

  // The window is made: one blank item for each entry of the shared table.
  void CreateWnd();
  std::u16string SelectedColourName() const { return ColourName(ItemIndex()); }
  void SetSelected(int32_t colour) { SetItemIndex(IndexOfColour(colour)); }
  int32_t GetSelected() const { return GetAColour(ItemIndex()); }
  void SortTheColours(TColourSortKind kind) { SortTable(kind); }

  // The label; null until first used.
  TLabel *Label() const { return FLabel; }
  std::u16string LabelCaption() const;
  void SetLabelCaption(std::u16string caption);
  TLabelPosition LabelPosition() const { return FLabelPosition; }
  void SetLabelPosition(TLabelPosition position);
  int32_t LabelMargin() const { return FLabelMargin; }
  void SetLabelMargin(int32_t margin);
  bool LabelTransparent() const { return FLabelTransparent; }
  void SetLabelTransparent(bool transparent);
  bool LabelAlwaysEnabled() const { return FlabelAlwaysEnabled; }
  void SetLabelAlwaysEnabled(bool always);
  const platform::Font &LabelFont() const { return FLabelFont; }
  void SetLabelFont(const platform::Font &font);

  // Re-applies the label: transparency, font (the combo's or the label font), size, place.
  void UpdateLabel();
  // Places the label by its position.
  void UpdateLabelPos();
  // Makes room for a label beside or above an aligned combo, then re-applies the label.
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  // After loading from a form: bounds again, the label's enabled state and font.
  void Loaded();

  // Draws row `index` of the drop-down list; nothing outside the table in use.
  void DrawItem(platform::Canvas &canvas, int32_t index, const platform::Rect &rect, bool selected);
  // The frame of a swatch: black when any channel is above 192, else white on a selected
  // row and the colour itself otherwise.
  static int32_t SwatchFrameColour(int32_t colour, bool selected);

 private:
  TLabel *EnsureLabel();
  platform::Canvas &Measurer();

  TLabel *FLabel = nullptr;
  platform::Font FLabelFont;
  TLabelPosition FLabelPosition = lpLeftTop;
  int32_t FLabelMargin = 4;
  bool FlabelAlwaysEnabled = false;
  bool FParentFnt = true;
  bool FLabelTransparent = false;
  platform::RecordingCanvas fixed_metrics_;
};
