/*
 * Provides list boxes painted in the current TMS style colours and a tab-separated column list
 * driven by a header control. TStyledListbox fills each row with style colours, shortens its text
 * to the row and right-aligns numbers. The owner-drawn fixed variant hands rows to on_draw_item
 * when that is set and sizes rows from the font. TStyledColumnListbox keeps a non-owning header
 * pointer whose callbacks capture this: SetHeaderProperties installs them, and UnhookHeader clears
 * them before a new header is taken and in the destructor. The header's section widths are what
 * GetColumnSize reads as each tab piece is drawn. The file also styles a tree view, exports tree
 * text and registers container classes.
 */
#include "styledcontrols/MyStyledTMSComponents.h"

#include <algorithm>
#include <cmath>

#include "runtime1/painting/MyTMSStyleBase.h"
#include "runtime1/painting/colour_utils.h"
#include "runtime1/text/my_string_functions.h"
#include "runtime1/text/string_searching.h"
#include "styledcontrols/screen_and_colour_helpers.h"
#include "styledcontrols/graphics_utilities.h"

using platform::Published;
using platform::TClassInfo;

namespace {

// True when the first letter of the text belongs to a right-to-left script (Hebrew, Arabic,
// Syriac, Thaana, N'Ko and their presentation forms).
bool StartsRightToLeft(std::u16string_view text) {
  // Digits, spaces and punctuation are skipped until the first letter decides: "12 " followed by a
  // Hebrew letter starts right to left, "12 abc" does not, and text with no letter counts as left
  // to right.
  for (const char16_t c : text) {
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFF))
      return true;
    // Any character from 0x00C0 up that is outside the right-to-left ranges above counts as a
    // left-to-right letter.
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c >= 0x00C0) return false;
  }
  return false;
}

// The pieces of a tab-separated item; the last is the text after the last tab.
std::vector<std::u16string_view> TabPieces(std::u16string_view text) {
  // "a\tb\t" gives "a", "b" and an empty last piece; text with no tab gives one piece. The views
  // point into text, which must outlive them.
  std::vector<std::u16string_view> pieces;
  size_t start = 0;
  for (;;) {
    const size_t tab = text.find(u'\t', start);
    if (tab == std::u16string_view::npos) break;
    pieces.push_back(text.substr(start, tab - start));
    start = tab + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

std::u16string Decimal(int64_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

// ---- TStyledListbox ----

TStyledListbox::TStyledListbox(std::string name) : TListBox(std::move(name)) {
  // Style 0 is applied at construction so the colours are set before any paint.
  SetComponentStyle(0);
}

const TClassInfo &TStyledListbox::StaticClass() {
  static const TClassInfo info(
      "TStyledListbox", &TListBox::StaticClass(),
      {Published("_SelectedColour", &TStyledListbox::fSelectionColour),
       Published("_SelectedTextColour", &TStyledListbox::fSelectionTextColour),
       Published("_BackgroundColour", &TStyledListbox::fNormalBack),
       Published("_TextColour", &TStyledListbox::fTextColour),
       Published("Color", &TStyledListbox::colour)});
  return info;
}

void TStyledListbox::SetComponentStyle(uint8_t style) {
  // restyling_ stops a nested call, such as one made from on_invalidate during the repaint
  // request, from restyling again.
  if (restyling_) return;
  restyling_ = true;
  fTextColour = GetABaseTMSTextColour(style);
  fNormalBack = GetABaseTMSBackgroundColour(style);
  // The control colour follows the style background, so the area below the last row matches the
  // rows.
  colour = fNormalBack;
  fSelectionColour = GetABaseTMSHighlightBackgroundColour(style);
  fSelectionTextColour = GetABaseTMSHighlightedTextColour(style);
  Invalidate();
  restyling_ = false;
}

void TStyledListbox::Invalidate() {
  if (on_invalidate) on_invalidate();
}

void TStyledListbox::FillItemBackground(platform::Canvas &canvas, const platform::Rect &rect,
                                        TOwnerDrawState state) {
  const bool selected = (state & odSelected) != 0;
  // Selected rows use the selection pair and all others the normal pair; the font colour is set
  // here so the text drawn afterwards uses it.
  canvas.State().brush = {selected ? fSelectionColour : fNormalBack, false};
  canvas.State().font.colour = selected ? fSelectionTextColour : fTextColour;
  canvas.FillRect(rect);
}

void TStyledListbox::FillBelowLastItem(platform::Canvas &canvas, int32_t index,
                                       const platform::Rect &rect) {
  // Only the last row, and only when it ends above the control's bottom, fills the rest of the
  // height with the control colour; Save/Restore keeps the caller's pen and brush.
  if (index != ItemCount() - 1 || rect.bottom >= bounds.height) return;
  canvas.Save();
  canvas.State().pen.colour = colour;
  canvas.State().brush = {colour, false};
  canvas.FillRect({rect.left, rect.bottom, rect.right, bounds.height});
  canvas.Restore();
}

void TStyledListbox::DrawLeftOrRightIfNumbered(platform::Canvas &canvas, std::u16string_view text,
                                               const platform::Rect &rect, int32_t right_edge) {
  // A number ends one "M" width before right_edge; any other text starts at the row's left.
  if (IsANumber(text)) {
    canvas.TextOut(right_edge - canvas.TextWidth(text) - canvas.TextWidth(u"M"), rect.top, text);
  } else {
    canvas.TextOut(rect.left, rect.top, text);
  }
}

void TStyledListbox::StandardDrawItem(platform::Canvas &canvas, int32_t index,
                                      const platform::Rect &rect, TOwnerDrawState state) {
  // Rows past the assigned items are skipped.
  if (!items.IndexAssigned(index)) return;
  FillItemBackground(canvas, rect, state);
  const std::u16string text = platform::ShortenPath(canvas, items.Get(index), rect.Width());
  DrawLeftOrRightIfNumbered(canvas, text, rect, rect.right);
  FillBelowLastItem(canvas, index, rect);
}

void TStyledListbox::DrawItem(platform::Canvas &canvas, int32_t index, const platform::Rect &rect,
                              TOwnerDrawState state) {
  StandardDrawItem(canvas, index, rect, state);
}

void TStyledListbox::PaintItems(platform::Canvas &canvas) {
  if (item_height <= 0) return;
  // Rows of item_height are laid out from top_index with 64-bit tops, stopping at the first row at
  // or beyond the client height; the selected row is drawn selected and focused.
  const int32_t first = std::max(top_index, 0);
  const int32_t height = ClientHeight();
  for (int32_t i = first; i < ItemCount(); ++i) {
    const int64_t top = int64_t{i - first} * item_height;
    if (top >= height) break;
    const platform::Rect rect{0, static_cast<int32_t>(top), ClientWidth(),
                              static_cast<int32_t>(top) + item_height};
    const TOwnerDrawState state = i == ItemIndex() ? (odSelected | odFocused) : 0;
    DrawItem(canvas, i, rect, state);
  }
}

// ---- TStyledListboxOwnerDrawnFixed ----

TStyledListboxOwnerDrawnFixed::TStyledListboxOwnerDrawnFixed(std::string name)
    : TStyledListbox(std::move(name)), on_measure_item(&MyMeasureItem) {
  // on_measure_item defaults to MyMeasureItem, so MeasureItems sizes rows from the font unless it
  // is replaced.
  style = TListBoxStyle::lbOwnerDrawFixed;
}

const TClassInfo &TStyledListboxOwnerDrawnFixed::StaticClass() {
  static const TClassInfo info("TStyledListboxOwnerDrawnFixed", &TStyledListbox::StaticClass(), {});
  return info;
}

void TStyledListboxOwnerDrawnFixed::DrawItem(platform::Canvas &canvas, int32_t index,
                                             const platform::Rect &rect, TOwnerDrawState state) {
  // A set on_draw_item takes over the whole row, background included.
  if (on_draw_item) {
    on_draw_item(*this, canvas, index, rect, state);
    return;
  }
  StandardDrawItem(canvas, index, rect, state);
}

int32_t TStyledListboxOwnerDrawnFixed::ItemHeightForTextHeight(int32_t text_height) {
  // Adds 20 percent: text 15 high gives 18.
  return static_cast<int32_t>(std::nearbyint(text_height * 1.2));
}

void TStyledListboxOwnerDrawnFixed::MyMeasureItem(TStyledListbox & /*control*/,
                                                  platform::Canvas &canvas, int32_t /*index*/,
                                                  int32_t &height) {
  height = ItemHeightForTextHeight(canvas.TextHeight(u"Yg"));
}

void TStyledListboxOwnerDrawnFixed::MeasureItems(platform::Canvas &canvas) {
  // Index 0 only: with fixed rows one measurement sets item_height for every row.
  if (on_measure_item) on_measure_item(*this, canvas, 0, item_height);
}

// ---- TStyledColumnListbox ----

TStyledColumnListbox::TStyledColumnListbox(std::string name)
    : TStyledListboxOwnerDrawnFixed(std::move(name)) {}

TStyledColumnListbox::~TStyledColumnListbox() {
  // Clears the header's callbacks, which capture this, so the header cannot call into a destroyed
  // list.
  UnhookHeader();
}

const TClassInfo &TStyledColumnListbox::StaticClass() {
  static const TClassInfo info(
      "TStyledColumnListbox", &TStyledListboxOwnerDrawnFixed::StaticClass(),
      {Published("Columns", &TStyledColumnListbox::Columns, &TStyledColumnListbox::SetColumns),
       Published("HeaderControl", &TStyledColumnListbox::HeaderControl,
                 &TStyledColumnListbox::SetHeaderControl)});
  return info;
}

bool TStyledColumnListbox::ColumnSortFlag(int32_t column) const {
  return column >= 0 && static_cast<size_t>(column) < fColumnSort.size() &&
         fColumnSort[static_cast<size_t>(column)];
}

void TStyledColumnListbox::SetColumns(int32_t n) {
  // Negative counts become 0; with a header attached the sections are rebuilt at once.
  fColumns = std::max(n, 0);
  if (FHeaderControl != nullptr) CreateHeadersForColumns();
}

void TStyledColumnListbox::SetHeaderControl(THeaderControl *header) {
  // The old header is unhooked before the pointer changes, so it keeps no callbacks into this
  // list.
  UnhookHeader();
  FHeaderControl = header;
  SetHeaderProperties();
}

void TStyledColumnListbox::UnhookHeader() {
  if (FHeaderControl == nullptr) return;
  FHeaderControl->on_draw_section = nullptr;
  FHeaderControl->on_resize = nullptr;
  FHeaderControl->on_section_resize = nullptr;
  FHeaderControl->on_section_click = nullptr;
}

void TStyledColumnListbox::SetHeaderProperties() {
  if (FHeaderControl == nullptr) return;
  FHeaderControl->on_draw_section = [this](THeaderControl &h, int32_t i, const platform::Rect &r) {
    // Section drawing needs header_canvas; while that is null, the header's paint request draws
    // nothing here.
    if (header_canvas != nullptr) HeaderDrawSection(h, i, r, *header_canvas);
  };
  FHeaderControl->on_resize = [this](THeaderControl &h) { HeaderResize(h); };
  FHeaderControl->on_section_resize = [this](THeaderControl &h, int32_t i) {
    HeaderSectionResize(h, i);
  };
  FHeaderControl->on_section_click = [this](THeaderControl &h, int32_t i) {
    HeaderSectionClick(h, i);
  };
}

void TStyledColumnListbox::CreateHeadersForColumns() {
  if (FHeaderControl == nullptr) return;
  // Sections are rebuilt with their index as text ("0", "1", ...) until DefineHeaders replaces it;
  // fColumnSort keeps its existing flags and new columns start false.
  FHeaderControl->sections.clear();
  SetHeaderProperties();
  fHeaderHeadings.resize(static_cast<size_t>(fColumns));
  fColumnSort.resize(static_cast<size_t>(fColumns), false);
  for (int32_t i = 0; i < fColumns; ++i) {
    THeaderSection section;
    section.alignment = THeaderAlignment::centre;
    section.owner_drawn = true;
    section.text = Decimal(i);
    fHeaderHeadings[static_cast<size_t>(i)] = section.text;
    FHeaderControl->sections.push_back(std::move(section));
  }
  SizeTheColumnsAuto();
}

void TStyledColumnListbox::DefineHeaders(const std::vector<TStringAndIntegerRec> &headings,
                                         bool autosize) {
  if (FHeaderControl == nullptr) return;
  const int32_t count = static_cast<int32_t>(std::min<size_t>(headings.size(), INT32_MAX));
  // Extra headings first widen the column count, which rebuilds the sections; fHeaderHeadings is
  // then cut to n.
  if (count > fColumns) SetColumns(count);
  const int32_t n = std::min({fColumns, count, FHeaderControl->SectionCount()});
  fHeaderHeadings.resize(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    fHeaderHeadings[static_cast<size_t>(i)] = headings[static_cast<size_t>(i)].s;
    FHeaderControl->sections[static_cast<size_t>(i)].text = headings[static_cast<size_t>(i)].s;
  }
  Autosizing_Columns = autosize;
  if (autosize) {
    SizeTheColumnsAuto();
  } else {
    const int32_t w = ClientWidth();
    int64_t total = 0;
    for (int32_t i = 0; i < n; ++i) {
      const double percent = headings[static_cast<size_t>(i)].i;
      const int64_t width =
          i == n - 1 ? w - total : static_cast<int64_t>(std::nearbyint(percent * w / 100.0));
      FHeaderControl->sections[static_cast<size_t>(i)].width =
          static_cast<int32_t>(std::clamp<int64_t>(width, INT32_MIN, INT32_MAX));
      total += width;
    }
  }
  Invalidate();
}

void TStyledColumnListbox::ShowList(int32_t index) {
  // No bounds check here: both callers validate the index and clear items first, since this only
  // appends.
  const TStringList<> &list = (*fCurrentStrings)[static_cast<size_t>(index)];
  fCurrentStringSet = index;
  items.BeginUpdate();
  for (int32_t i = 0; i < list.Count(); ++i) items.Add(list.Get(i));
  items.EndUpdate();
  Invalidate();
}

void TStyledColumnListbox::SetStringData(std::shared_ptr<const TArrayOfStringLists> lists,
                                         int32_t columns_wanted, int32_t current) {
  items.Clear();
  // Items are cleared even when the arguments are rejected, leaving an empty list while the old
  // lists are kept.
  if (lists == nullptr || current < 0 || static_cast<size_t>(current) >= lists->size()) return;
  if (fColumns != columns_wanted) SetColumns(columns_wanted);
  // Shared ownership keeps the lists alive while this control can switch between them.
  fCurrentStrings = std::move(lists);
  ShowList(current);
}

void TStyledColumnListbox::SetCurrentStringSet(int32_t index) {
  if (fCurrentStrings == nullptr || index < 0 ||
      static_cast<size_t>(index) >= fCurrentStrings->size())
    return;
  items.Clear();
  ShowList(index);
}

TColumnSize TStyledColumnListbox::GetColumnSize(int32_t k) const {
  if (FHeaderControl != nullptr && FHeaderControl->HasSection(k)) {
    int32_t width = FHeaderControl->sections[static_cast<size_t>(k)].width;
    // The last column is narrowed by the scroll bar width so its text is not drawn under the bar.
    if (k == FHeaderControl->SectionCount() - 1) width -= VerticalScrollBarWidth();
    return {FHeaderControl->SectionLeft(k), width};
  }
  // Beyond the sections: the whole client area, from its own left edge.
  return {0, ClientWidth() - VerticalScrollBarWidth()};
}

void TStyledColumnListbox::SizeTheColumnsAuto() {
  if (FHeaderControl == nullptr || FHeaderControl->sections.empty()) return;
  std::vector<THeaderSection> &sections = FHeaderControl->sections;
  const int32_t w = ClientWidth();
  const int32_t count = static_cast<int32_t>(sections.size());
  // One column takes the whole width; two split two thirds and one third, so 300 gives 200 and
  // 100.
  if (count == 1) {
    sections[0].width = w;
    return;
  }
  if (count == 2) {
    sections[0].width = (w / 3) * 2;
    sections[1].width = w / 3;
    return;
  }
  // From three columns up, the first takes a third and the rest share the remainder: width 300
  // with 4 columns gives 100, 66, 66 and a last of bounds.width minus 232, which is 68 when
  // bounds.width is also 300.
  const int32_t first = w / 3;
  const int32_t d = (w - first) / (count - 1);
  sections[0].width = first;
  for (int32_t i = 1; i < count - 1; ++i) sections[static_cast<size_t>(i)].width = d;
  const int64_t last = int64_t{bounds.width} - (first + int64_t{d} * (count - 2));
  sections.back().width = static_cast<int32_t>(std::clamp<int64_t>(last, INT32_MIN, INT32_MAX));
}

void TStyledColumnListbox::SizeLastColumnToEdge() {
  if (FHeaderControl == nullptr || FHeaderControl->SectionCount() < 2) return;
  const int32_t last = FHeaderControl->SectionCount() - 1;
  // The last section stretches from its left edge to the control's right edge.
  FHeaderControl->sections.back().width = bounds.width - FHeaderControl->SectionLeft(last);
}

void TStyledColumnListbox::CorrectForScreenResolucao(platform::Canvas &canvas,
                                                     double /*font_scale*/) {
  // Row height is 5/4 of the text height in integer division (16 gives 20); the columns are then
  // resized.
  item_height = canvas.TextHeight(u"gh") * 5 / 4;
  SizeTheColumnsAuto();
}

void TStyledColumnListbox::HeaderResize(THeaderControl &header) {
  if (header.sections.empty()) return;
  // Autosized columns are recomputed; columns the user sized keep their widths, and only the last
  // is stretched.
  if (Autosizing_Columns)
    SizeTheColumnsAuto();
  else
    SizeLastColumnToEdge();
  Invalidate();
}

void TStyledColumnListbox::HeaderSectionResize(THeaderControl &header, int32_t section) {
  // A user drag turns autosizing off, so later resizes keep the user's widths.
  Autosizing_Columns = false;
  if (section != header.SectionCount() - 1 && !header.sections.empty()) {
    header.sections.back().width = bounds.width - header.SectionLeft(header.SectionCount() - 1);
  }
  Invalidate();
}

void TStyledColumnListbox::HeaderSectionClick(THeaderControl & /*header*/, int32_t section) {
  if (!fOnSortTheColumn || section < 0 || static_cast<size_t>(section) >= fColumnSort.size())
    return;
  const size_t i = static_cast<size_t>(section);
  // The handler receives the current direction flag and may refuse; only an accepted sort moves
  // the arrow and flips the direction.
  if (!fOnSortTheColumn(*this, section, fColumnSort[i])) return;
  fCurrentSortColumn = section;
  fColumnSort[i] = !fColumnSort[i];
  Invalidate();
}

void TStyledColumnListbox::HeaderDrawSection(THeaderControl &header, int32_t section,
                                             const platform::Rect &rect, platform::Canvas &canvas) {
  if (!header.HasSection(section)) return;
  const int32_t back = GetABaseTMSScrollDarkBackgroundColour(GlobalTMSStyle);
  canvas.State().pen.colour = 0xFFFFFF;
  canvas.State().brush = {back, false};
  canvas.State().font.colour = GetContrastingBackgroundColour(back);
  canvas.FillRect(rect);
  const THeaderSection &s = header.sections[static_cast<size_t>(section)];
  // The text is centred by its width in the section; a white line at the right edge separates the
  // sections.
  canvas.TextOut(rect.left + (s.width - canvas.TextWidth(s.text)) / 2, rect.top, s.text);
  canvas.Line({rect.right - 1, rect.top + 1}, {rect.right - 1, rect.bottom - 1});
  if (section != fCurrentSortColumn || static_cast<size_t>(section) >= fColumnSort.size()) return;
  const platform::TextSize a = canvas.TextExtent(u"a");
  const int32_t h = a.cy / 2 + 1;
  // The arrow is sized from the letter "a" (its width, and half its height plus one); it sits two
  // letter widths from the right and 1.5 heights above the bottom, pointing by the inverted sort
  // flag.
  const platform::Point point{rect.right - 2 * a.cx,
                              rect.bottom - static_cast<int32_t>(std::nearbyint(1.5 * h))};
  DrawATriangle(canvas, 0x0000FF, point, !fColumnSort[static_cast<size_t>(section)], a.cx, h);
}

void TStyledColumnListbox::DrawPiece(platform::Canvas &canvas, int32_t k, std::u16string_view piece,
                                     const platform::Rect &rect, int32_t space) {
  const TColumnSize column = GetColumnSize(k);
  // Each piece starts at its column's left and may run to the row's right edge.
  platform::Rect r{column.left, rect.top, rect.right, rect.bottom};
  if (IsANumber(piece)) {
    // A number ends two spaces inside the column's right edge, less the "M" gap that
    // DrawLeftOrRightIfNumbered leaves.
    DrawLeftOrRightIfNumbered(canvas, piece, r, column.left + column.width - 2 * space);
    return;
  }
  r.left = column.left + space;
  // Other text gets one space of padding on each side, is cut with an ellipsis and never gets a
  // negative width.
  r.right = r.left + std::max(column.width - 2 * space, 0);
  platform::DrawTextOptions options;
  options.single_line = true;
  options.end_ellipsis = true;
  options.rtl = StartsRightToLeft(piece);
  options.align = options.rtl ? platform::TextAlign::right : platform::TextAlign::left;
  canvas.DrawTextInRect(piece, r, options);
}

void TStyledColumnListbox::DrawItem(platform::Canvas &canvas, int32_t index,
                                    const platform::Rect &rect, TOwnerDrawState state) {
  if (!items.IndexAssigned(index)) return;
  std::u16string text = items.Get(index);
  // The converted text is what the built-in drawing splits; on_draw_item receives only the index.
  if (fOnOnvertItemText) text = fOnOnvertItemText(*this, index, text);
  if (on_draw_item) {
    on_draw_item(*this, canvas, index, rect, state);
    return;
  }
  FillItemBackground(canvas, rect, state);
  const int32_t space = canvas.TextWidth(u" ");
  const std::vector<std::u16string_view> pieces = TabPieces(text);
  for (size_t k = 0; k < pieces.size(); ++k) {
    // Piece k goes to column k; pieces beyond the header sections fall back to the whole client
    // area in GetColumnSize.
    DrawPiece(canvas, static_cast<int32_t>(std::min<size_t>(k, INT32_MAX)), pieces[k], rect, space);
  }
  FillBelowLastItem(canvas, index, rect);
}

// ---- tree view and containers ----

const TClassInfo &TMyAdvTreeView::StaticClass() {
  static const TClassInfo info("TMyAdvTreeView", &TAdvTreeView::StaticClass(), {});
  return info;
}

void TMyAdvTreeView::SetComponentStyle(uint8_t /*style*/) {
  // The style argument is ignored; the global TMS style decides every colour.
  const uint8_t s = GlobalTMSStyle;
  border_colour = GetABaseTMSGradientBackgroundDarkColour(s);
  header_gradient_start = border_colour;
  header_gradient_end = GetABaseTMSGradientBackgroundLightColour(s);
  colour = GetABaseTMSBackgroundColour(s);
  header_fill = colour;
  header_font_colour = GetABaseTMSTextColour(s);
  node_font_colour = header_font_colour;
  selected_node_font_colour = GetABaseTMSHighlightedTextColour(s);
  selection_fill = GetABaseTMSHighlightBackgroundColour(s);
}

std::u16string TMyAdvTreeView::AllStringsOfTreeview(const TAdvTreeView &tree,
                                                    const TGetNodeTextEvent &get_text) {
  // No columns gives an empty text; otherwise the first line is the headings joined by tabs.
  if (tree.columns.empty()) return {};
  std::u16string line;
  for (const std::u16string &heading : tree.columns)
    line = AddToListWithSeparatorIfNeeded(line, heading, u"\t");
  std::u16string out = line + u"\r\n";
  int32_t number = 0;
  for (size_t node = 0; node < tree.nodes.size(); ++node) {
    // Top-level nodes are numbered from 1 and child rows start with a space; each cell is asked
    // from get_text and stays empty when there is none.
    out += tree.nodes[node].level == 0 ? Decimal(++number) : u" ";
    for (size_t c = 0; c < tree.columns.size(); ++c) {
      std::u16string text;
      if (get_text) get_text(tree, static_cast<int32_t>(node), static_cast<int32_t>(c), 0, text);
      out += u'\t';
      out += text;
    }
    out += u"\r\n";
  }
  return out;
}

const TClassInfo &TTransparentContainingGroup::StaticClass() {
  static const TClassInfo info("TTransparentContainingGroup", &TWinControl::StaticClass(), {});
  return info;
}

const TClassInfo &TContainBox::StaticClass() {
  static const TClassInfo info("TContainBox", &TWinControl::StaticClass(),
                               {Published("Color", &TContainBox::colour),
                                Published("ParentColor", &TContainBox::parent_colour)});
  return info;
}

// Registers the classes by name when the package is loaded.
[[maybe_unused]] const bool kStyledListsRegistered = [] {
  // Calling each StaticClass builds its class info at load time.
  TStyledColumnListbox::StaticClass();
  TMyAdvTreeView::StaticClass();
  TTransparentContainingGroup::StaticClass();
  TContainBox::StaticClass();
  THeaderControl::StaticClass();
  return true;
}();
