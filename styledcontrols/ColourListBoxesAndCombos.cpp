/*
 * Implements two colour choosers that read a named-colour table through TColourTableUser. That
 * table is either the shared MyColourArray, so a sort through one control reorders every control
 * still sharing it, or a private copy. The list box counts its rows from the shared table when its
 * window is made. It paints each row itself (marker, swatch, optional number, hex value and name)
 * and asks for repaints through on_invalidate. The combo holds one blank item per shared entry and
 * draws swatch and name from the table. It also owns an optional caption label, made lazily, whose
 * size and place UpdateLabel and UpdateLabelPos recompute after each label setting or bounds
 * change.
 */
#include "styledcontrols/ColourListBoxesAndCombos.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime1/painting/MyTMSStyleBase.h"

using platform::Published;
using platform::TClassInfo;

namespace {

// Copies each char into a char16_t unchanged; callers pass only the ASCII that snprintf writes, so
// each byte maps to the same UTF-16 code unit.
std::u16string Ascii(const char *text) {
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

}  // namespace

// ---- the table in use ----

const std::vector<TIdentMapEntry> &TColourTableUser::TableInUse() const {
  // The shared table is fetched through MyColourArray() on every call, so a sort made through
  // another control is seen at once; the private copy changes only through this object.
  return fUsesSharedArray ? MyColourArray() : fOwnArray;
}

// Non-const twin used by SortTable: while sharing, the sort reorders the one table every sharing
// control reads.
std::vector<TIdentMapEntry> &TColourTableUser::TableInUseToChange() {
  return fUsesSharedArray ? MyColourArray() : fOwnArray;
}

void TColourTableUser::SetUseSharedArray(bool shared) {
  // The early return means the copy below is made only on a switch from shared to private;
  // switching off again after switching on recopies the shared table, replacing the earlier
  // private order.
  if (shared == fUsesSharedArray) return;
  if (!shared) fOwnArray = MyColourArray();
  fUsesSharedArray = shared;
}

int32_t TColourTableUser::GetAColour(int32_t index) const {
  const auto &table = TableInUse();
  // Index -1, the no-selection value, lands here, so GetASelected with nothing selected gives
  // colour 0.
  if (index < 0 || static_cast<size_t>(index) >= table.size()) return 0;
  return table[static_cast<size_t>(index)].Value;
}

std::u16string TColourTableUser::ColourName(int32_t index) const {
  const auto &table = TableInUse();
  if (index < 0 || static_cast<size_t>(index) >= table.size()) return {};
  return table[static_cast<size_t>(index)].Name;
}

// Linear scan; with duplicate values the lowest index wins, and a colour not in the table gives
// -1, which SetASelected turns into no selection.
int32_t TColourTableUser::IndexOfColour(int32_t colour) const {
  const auto &table = TableInUse();
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].Value == colour) return static_cast<int32_t>(i);
  }
  return -1;
}

void TColourTableUser::SortTable(TColourSortKind kind) {
  SortColourTable(TableInUseToChange(), kind);
}

// ---- TColourSharingListbox ----

TColourSharingListbox::TColourSharingListbox(std::string name) : TWinControl(std::move(name)) {
  // Default size before any layout; at the default item height of 16 it fits five rows (tops 0,
  // 16, 32, 48, 64).
  bounds.width = 80;
  bounds.height = 70;
}

// Built once on first call; ItemHeight is published as the bare field, with no setter, so writing
// it does not ask for a repaint.
const TClassInfo &TColourSharingListbox::StaticClass() {
  static const TClassInfo info(
      "TColourSharingListbox", &TWinControl::StaticClass(),
      {Published("ShowText", &TColourSharingListbox::ShowText, &TColourSharingListbox::SetShowText),
       Published("DefaultColour", &TColourSharingListbox::DefaultColour,
                 &TColourSharingListbox::SetDefaultColour),
       Published("ItemIndex", &TColourSharingListbox::ItemIndex,
                 &TColourSharingListbox::SetItemIndex),
       Published("ItemHeight", &TColourSharingListbox::item_height)});
  return info;
}

void TColourSharingListbox::CreateWnd() {
  // Capped so the size_t length fits the int32 count; a selection past the new end is dropped to
  // -1.
  item_count_ = static_cast<int32_t>(std::min<size_t>(MyColourArray().size(), INT32_MAX));
  if (item_index_ >= item_count_) item_index_ = -1;
}

void TColourSharingListbox::SetItemIndex(int32_t index) {
  // Checked against item_count_, so before CreateWnd (count 0) every index selects none.
  item_index_ = index >= 0 && index < item_count_ ? index : -1;
}

void TColourSharingListbox::Invalidate() {
  if (on_invalidate) on_invalidate();
}

// Sorts the table in use, then repaints this control only; other controls sharing the table show
// the new order on their next paint.
void TColourSharingListbox::SortTheColours(TColourSortKind kind) {
  SortTable(kind);
  Invalidate();
}

bool TColourSharingListbox::Sorted() const {
  const auto &shared = MyColourArray();
  // Only first entries are compared: a sort that leaves the first web colour in front reads as
  // unsorted, as does an empty shared table.
  return !shared.empty() && shared.front().Value != WebColours().front().Value;
}

void TColourSharingListbox::SetComponentStyle(uint8_t style) {
  // All four colours come from the same style so text and background stay matched; one repaint
  // follows.
  fTextColour = GetABaseTMSTextColour(style);
  fBackgroundColour = GetABaseTMSBackgroundColour(style);
  fSelectedText = GetABaseTMSHighlightedTextColour(style);
  fSelectedBackgound = GetABaseTMSHighlightBackgroundColour(style);
  Invalidate();
}

void TColourSharingListbox::SetShowText(TShowTextSet set) {
  if (set == fShowText) return;
  fShowText = set;
  Invalidate();
}

void TColourSharingListbox::CorrectForScreenResolucao(float font_scale) {
  // Both inputs are cached; the float is compared exactly, so any change in scale, however small,
  // recomputes the height.
  const int32_t ppi = PixelsPerInchOf(*this);
  if (font_scale == currentFontScale && ppi == current_PPI) return;
  currentFontScale = font_scale;
  current_PPI = ppi;
  item_height = static_cast<int32_t>(std::nearbyint(ScreenScaled(16, ppi, font_scale)));
}

std::u16string TColourSharingListbox::RowText(int32_t index) const {
  std::u16string text;
  char buffer[16];
  if ((fShowText & ts_index) != 0) {
    // %.3d pads to at least three digits: index 4 shows as 005, index 999 as 1000.
    std::snprintf(buffer, sizeof buffer, "%.3d", index + 1);
    text = Ascii(buffer);
  }
  if ((fShowText & ts_hex) != 0) {
    if (!text.empty()) text += u' ';
    // The colour is cast to unsigned so a negative value prints as eight hex digits rather than
    // with a sign; with all three bits set, index 4 holding 0xFF gives "005 000000FF" followed by
    // its name.
    std::snprintf(buffer, sizeof buffer, "%.8X", static_cast<uint32_t>(GetAColour(index)));
    text += Ascii(buffer);
  }
  if ((fShowText & ts_description) != 0) {
    if (!text.empty()) text += u' ';
    text += ColourName(index);
  }
  return text;
}

void TColourSharingListbox::DrawItem(platform::Canvas &canvas, int32_t index,
                                     const platform::Rect &rect, TOwnerDrawState state) {
  // The table in use may be shorter than the item count (a private copy, or the shared table
  // emptied while the control still paints): such rows are not drawn.
  if (index < 0 || index >= item_count_ || static_cast<size_t>(index) >= TableInUse().size())
    return;
  // The brush stays opaque while the row, marker and swatch are filled; it is made clear again
  // just before the text is written.
  canvas.State().brush.clear = false;
  // The width of "M" sets the marker size and the gaps: the marker takes the first m pixels of the
  // row, centred vertically.
  const int32_t m = canvas.TextWidth(u"M");
  const platform::Rect marker{rect.left, rect.top + (rect.bottom - rect.top) / 2 - m / 2, m,
                              rect.top + m};
  platform::Rect r = rect;
  canvas.State().font.colour = fTextColour;
  canvas.State().brush.colour = fBackgroundColour;
  canvas.FillRect(r);
  // A selected or focused row is filled a second time, over the normal background, with the
  // highlight colours, which also become the text colour.
  if ((state & (odSelected | odFocused)) != 0) {
    canvas.State().font.colour = fSelectedText;
    canvas.State().brush.colour = fSelectedBackgound;
    canvas.FillRect(r);
  }
  r.left += m;
  const int32_t colour = GetAColour(index);
  // Only entries equal to fDefaultColour get the round marker, filled with HighlightColour of the
  // selected background.
  if (colour == fDefaultColour) {
    canvas.State().brush.colour = HighlightColour(fSelectedBackgound, 19);
    canvas.Ellipse(marker);
  }
  canvas.State().brush.colour = colour;
  // The swatch is inset one pixel and is as wide as eight digits, but at most a quarter of the
  // client width: 400 wide with 8-pixel digits gives 64, 200 wide gives 50.
  r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  r.right = r.left + std::min(canvas.TextWidth(u"99999999"), ClientWidth() / 4);
  canvas.FillRect(r);
  canvas.State().brush.clear = true;
  const std::u16string text = RowText(index);
  // Text starts one "M" width after the swatch; an empty text (no ShowText bits set) skips
  // TextOut.
  if (!text.empty()) canvas.TextOut(r.right + m, r.top + 1, text);
}

void TColourSharingListbox::PaintItems(platform::Canvas &canvas) {
  // A zero or negative row height gives no usable layout, so nothing is painted.
  if (item_height <= 0) return;
  const int32_t first = std::max(top_index, 0);
  for (int32_t i = first; i < item_count_; ++i) {
    // The 64-bit product keeps a large row offset times the height from overflowing before the
    // comparison; painting stops at the first row whose top is at or below the bottom edge.
    const int64_t top = int64_t{i - first} * item_height;
    if (top >= bounds.height) break;
    const platform::Rect rect{0, static_cast<int32_t>(top), ClientWidth(),
                              static_cast<int32_t>(top) + item_height};
    // Only the selected row gets a state, odSelected without odFocused.
    DrawItem(canvas, i, rect, i == item_index_ ? odSelected : 0);
  }
}

// ---- TLabel ----

const TClassInfo &TLabel::StaticClass() {
  static const TClassInfo info(
      "TLabel", &TControl::StaticClass(),
      {Published("Enabled", &TLabel::enabled), Published("Transparent", &TLabel::transparent)});
  return info;
}

// ---- TColourSharingCombo ----

TColourSharingCombo::TColourSharingCombo(std::string name) : TComboBox(std::move(name)) {}

TColourSharingCombo::~TColourSharingCombo() = default;

const TClassInfo &TColourSharingCombo::StaticClass() {
  // Label settings are published through getters and setters, so loading a form goes through the
  // setters, and a stored caption creates the label.
  static const TClassInfo info(
      "TColourSharingCombo", &TComboBox::StaticClass(),
      {Published("LabelAlwaysEnabled", &TColourSharingCombo::LabelAlwaysEnabled,
                 &TColourSharingCombo::SetLabelAlwaysEnabled),
       Published("LabelCaption", &TColourSharingCombo::LabelCaption,
                 &TColourSharingCombo::SetLabelCaption),
       Published("LabelPosition", &TColourSharingCombo::LabelPosition,
                 &TColourSharingCombo::SetLabelPosition),
       Published("LabelMargin", &TColourSharingCombo::LabelMargin,
                 &TColourSharingCombo::SetLabelMargin),
       Published("LabelTransparent", &TColourSharingCombo::LabelTransparent,
                 &TColourSharingCombo::SetLabelTransparent)});
  return info;
}

void TColourSharingCombo::CreateWnd() {
  // Rebuilt inside one update. Each item is a single space because DrawItem takes name and colour
  // from the table, not from the item text. The count follows the shared table even while a
  // private copy is in use.
  items.Clear();
  items.BeginUpdate();
  for (size_t i = 0; i < MyColourArray().size(); ++i) items.Add(u" ");
  items.EndUpdate();
}

platform::Canvas &TColourSharingCombo::Measurer() {
  // A null measuring_canvas falls back to the fixed-metrics recording canvas, so the label can be
  // sized before any real canvas exists.
  return measuring_canvas != nullptr ? *measuring_canvas : fixed_metrics_;
}

TLabel *TColourSharingCombo::EnsureLabel() {
  // Made on first need: owned through Own, given the combo as its focus control and put on the
  // combo's parent as it is at that moment.
  if (FLabel == nullptr) {
    FLabel = Own(std::make_unique<TLabel>());
    FLabel->focus_control = this;
    FLabel->SetParent(Parent());
  }
  return FLabel;
}

std::u16string TColourSharingCombo::LabelCaption() const {
  return FLabel != nullptr ? FLabel->caption : std::u16string();
}

void TColourSharingCombo::SetLabelCaption(std::u16string caption) {
  // Setting a caption is the only setter that creates the label; the others store their value
  // until it exists.
  EnsureLabel()->caption = std::move(caption);
  UpdateLabel();
}

void TColourSharingCombo::SetLabelPosition(TLabelPosition position) {
  FLabelPosition = position;
  // Without a label the value is only stored; UpdateLabel applies it once SetLabelCaption creates
  // one.
  if (FLabel != nullptr) UpdateLabel();
}

void TColourSharingCombo::SetLabelMargin(int32_t margin) {
  FLabelMargin = margin;
  if (FLabel != nullptr) UpdateLabel();
}

void TColourSharingCombo::SetLabelTransparent(bool transparent) {
  FLabelTransparent = transparent;
  if (FLabel != nullptr) UpdateLabel();
}

void TColourSharingCombo::SetLabelAlwaysEnabled(bool always) {
  FlabelAlwaysEnabled = always;
  // Turning the flag on forces the label enabled; turning it off leaves the label as it is until
  // Loaded decides.
  if (always && FLabel != nullptr) FLabel->enabled = true;
}

void TColourSharingCombo::SetLabelFont(const platform::Font &label_font) {
  FLabelFont = label_font;
  if (FLabel != nullptr) UpdateLabel();  // a change of the label font re-applies the label
}

void TColourSharingCombo::UpdateLabel() {
  if (FLabel == nullptr) return;
  FLabel->transparent = FLabelTransparent;
  // FParentFnt, set in Loaded from parent_font, picks the combo's own font over the separate label
  // font.
  FLabel->font = FParentFnt ? font : FLabelFont;
  platform::Canvas &canvas = Measurer();
  // Save/Restore keeps the font change from leaking into the measuring canvas used elsewhere.
  canvas.Save();
  canvas.State().font = FLabel->font;
  const platform::TextSize size =
      canvas.TextExtent(FLabel->caption.empty() ? u" " : FLabel->caption);
  canvas.Restore();
  FLabel->bounds.width = FLabel->caption.empty() ? 0 : size.cx;
  FLabel->bounds.height = size.cy;
  UpdateLabelPos();
}

void TColourSharingCombo::UpdateLabelPos() {
  if (FLabel == nullptr) return;
  platform::Canvas &canvas = Measurer();
  canvas.Save();
  canvas.State().font = FLabel->font;
  platform::Rect box{0, 0, 1000, 255};
  platform::DrawTextOptions options;
  options.measure_only = true;
  options.single_line = true;
  // The box's width after this measure-only call is w, which the left-of positions subtract.
  canvas.DrawTextInRect(FLabel->caption, box, options);
  canvas.Restore();
  const int64_t w = box.Width();
  // 64-bit arithmetic keeps sums and offsets of int32 bounds from overflowing; the results are
  // clamped back to int32 at the end.
  const int64_t l = bounds.left, t = bounds.top, width = bounds.width, h = bounds.height;
  const int64_t lh = FLabel->bounds.height, lw = FLabel->bounds.width, m = FLabelMargin;
  // Halves of signed differences: a label taller or wider than the combo stands out equally
  // on both sides.
  const int64_t centre_top = t + (h - lh) / 2;
  // Example: combo width 100 with a label 40 wide gives l+30; width 40 with a label 100 wide gives
  // l-30; h 20 with lh 30 gives centre_top t-5.
  const int64_t centre_left = width > lw ? l + (width - lw) / 2 : l - (lw - width) / 2;
  int64_t top = t, left = l;
  switch (FLabelPosition) {
    case lpLeftTop:
      // Left-of positions end the label m pixels before the combo: l 100, w 40, m 4 gives left 56.
      left = l - w - m;
      break;
    case lpLeftCenter:
      top = centre_top, left = l - w - m;
      break;
    case lpLeftBottom:
      top = t + h - lh, left = l - w - m;
      break;
    case lpTopLeft:
      // Above positions end the label m pixels over the combo's top: t 50, lh 16, m 4 gives top
      // 30, with the left edge unchanged.
      top = t - lh - m;
      break;
    case lpBottomLeft:
      top = t + h + m;
      break;
    case lpLeftTopLeft:
      left = l - m;
      break;
    case lpLeftCenterLeft:
      top = centre_top, left = l - m;
      break;
    case lpLeftBottomLeft:
      top = t + h - lh, left = l - m;
      break;
    case lpTopCenter:
      top = t - lh - m, left = centre_left;
      break;
    case lpBottomCenter:
      top = t + h + m, left = centre_left;
      break;
  }
  FLabel->bounds.top = static_cast<int32_t>(std::clamp<int64_t>(top, INT32_MIN, INT32_MAX));
  FLabel->bounds.left = static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
}

void TColourSharingCombo::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (FLabel != nullptr) {
    // Only the label's measured size and the alignment matter here; with no label the bounds are
    // taken as given.
    const int32_t lw = FLabel->bounds.width, lh = FLabel->bounds.height, m = FLabelMargin;
    const bool beside = FLabelPosition == lpLeftTop || FLabelPosition == lpLeftCenter ||
                        FLabelPosition == lpLeftBottom;
    const bool above = FLabelPosition == lpTopLeft || FLabelPosition == lpTopCenter;
    if (beside &&
        (align == TAlign::alTop || align == TAlign::alBottom || align == TAlign::alClient)) {
      // An aligned combo with its label beside it gives up the label's width plus margin on the
      // left: left 0, width 200, label 50, margin 4 becomes left 54, width 146.
      left += lw + m;
      width -= lw + m;
    } else if (above && (align == TAlign::alTop || align == TAlign::alLeft ||
                         align == TAlign::alRight || align == TAlign::alClient)) {
      // Above an aligned combo only the label height is taken from the top; the margin is not.
      top += lh;
    }
  }
  bounds = {left, top, width, height};
  UpdateLabel();
}

void TColourSharingCombo::Loaded() {
  // Reapplies the loaded bounds so the label room is taken out now that align and the label are
  // known.
  SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
  // A disabled combo disables its label unless LabelAlwaysEnabled is set.
  if (FLabel != nullptr && !enabled && !FlabelAlwaysEnabled) FLabel->enabled = false;
  UpdateLabel();
  if (FLabel != nullptr && parent_font) FLabel->font = font;
  // FParentFnt is set only here, so before Loaded the label follows the combo's font (the field
  // starts true); the second UpdateLabel remeasures with the font this choice selects.
  FParentFnt = parent_font;
  UpdateLabel();
}

int32_t TColourSharingCombo::SwatchFrameColour(int32_t colour, bool selected) {
  const int32_t rgb = MyColourToRGB(colour);
  // Example: a colour whose RGB is 0x0000C8 has one channel at 200, so its frame is black even on
  // a selected row.
  if ((rgb & 0xFF) > 192 || ((rgb >> 8) & 0xFF) > 192 || ((rgb >> 16) & 0xFF) > 192) return 0;
  return selected ? 0xFFFFFF : colour;
}

void TColourSharingCombo::DrawItem(platform::Canvas &canvas, int32_t index,
                                   const platform::Rect &rect, bool selected) {
  if (index < 0 || static_cast<size_t>(index) >= TableInUse().size()) return;
  // The row is filled with the caller's brush; that brush colour is remembered and restored after
  // the swatch for any later fills.
  canvas.FillRect(rect);
  const int32_t remembered = canvas.State().brush.colour;
  // A square swatch one pixel inside the row: a 20-pixel row gives an 18 by 18 square starting at
  // left+1.
  const platform::Rect s{rect.left + 1, rect.top + 1, rect.left + (rect.bottom - rect.top) - 1,
                         rect.bottom - 1};
  const int32_t colour = GetAColour(index);
  canvas.State().brush.colour = colour;
  canvas.FillRect(s);
  canvas.State().brush.colour = SwatchFrameColour(colour, selected);
  canvas.FrameRect(s);
  canvas.State().brush.colour = remembered;
  const std::u16string name = ColourName(index);
  const platform::Rect r{s.right + 5, rect.top, rect.right, rect.bottom};
  // Centred vertically: a row 20 high with text 14 high gives y = top + 3; the name is clipped to
  // the space right of the swatch.
  const int32_t y = rect.top + (rect.bottom - rect.top - canvas.TextHeight(name)) / 2;
  canvas.TextOut(r.left, y, name, r, {.clipped = true});
}

// Registers the classes by name when the package is loaded.
[[maybe_unused]] const bool kColourChoosersRegistered = [] {
  // Each call builds its class info once; later calls return the same object.
  TColourSharingListbox::StaticClass();
  TColourSharingCombo::StaticClass();
  TLabel::StaticClass();
  return true;
}();
