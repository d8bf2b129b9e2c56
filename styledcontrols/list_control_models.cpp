/*
 * Models list box, check list box and combo box state over shared item strings. Selections are
 * stored as raw indices and checked against the items each time they are read, so removing items
 * never leaves a stale selection visible. The combo's history update finds the current text among
 * the items, ignoring case, and either moves it to the top or adds it, then selects it through
 * SetItemIndex, which also copies the item's text into the edit field.
 */
#include "styledcontrols/list_control_models.h"

#include "platform/case_mapping.h"

using platform::Published;
using platform::TClassInfo;

namespace {

std::u16string Upper(std::u16string text) {
  // The text is upper-cased with the fixed locale shown, so matching does not depend on the user's
  // locale.
  platform::UpperCaseInPlace(text, 0x0409);
  return text;
}

}  // namespace

const TClassInfo &TListBox::StaticClass() {
  static const TClassInfo info(
      "TListBox", &TWinControl::StaticClass(),
      {Published("ItemIndex", &TListBox::ItemIndex, &TListBox::SetItemIndex),
       Published("ItemHeight", &TListBox::item_height), Published("Style", &TListBox::style)});
  return info;
}

int32_t TListBox::ItemIndex() const {
  // The stored index is checked at every read, so an index the items shrank below reads as -1.
  return items.IndexAssigned(item_index_) ? item_index_ : -1;
}

void TListBox::SetItemIndex(int32_t index) {
  item_index_ = items.IndexAssigned(index) ? index : -1;
}

void TListBox::DrawItem(platform::Canvas &canvas, int32_t index, const platform::Rect &rect,
                        TOwnerDrawState /*state*/) {
  if (!items.IndexAssigned(index)) return;
  canvas.FillRect(rect);
  platform::TextOutOptions options;
  options.clipped = true;
  canvas.TextOut(rect.left, rect.top, items.Strings(index), rect, options);
}

const TClassInfo &TCheckListBox::StaticClass() {
  static const TClassInfo info("TCheckListBox", &TListBox::StaticClass(), {});
  return info;
}

bool TCheckListBox::Checked(int32_t index) const {
  if (!items.IndexAssigned(index)) return false;
  // Marks beyond the stored vector were never set and read as clear.
  return static_cast<size_t>(index) < checked_.size() && checked_[static_cast<size_t>(index)];
}

void TCheckListBox::SetChecked(int32_t index, bool checked) {
  if (!items.IndexAssigned(index)) return;
  // The vector grows to the item count only when a mark is set, with new marks clear.
  if (checked_.size() < static_cast<size_t>(items.Count())) {
    checked_.resize(static_cast<size_t>(items.Count()), false);
  }
  checked_[static_cast<size_t>(index)] = checked;
}

const TClassInfo &TComboBox::StaticClass() {
  static const TClassInfo info(
      "TComboBox", &TWinControl::StaticClass(),
      {Published("Text", &TComboBox::text),
       Published("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex),
       Published("AutoHistory", &TComboBox::auto_history),
       Published("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted),
       Published("InsertTextFirst", &TComboBox::insert_text_first)});
  return info;
}

int32_t TComboBox::ItemIndex() const {
  return items.IndexAssigned(item_index_) ? item_index_ : -1;
}

void TComboBox::SetItemIndex(int32_t index) {
  item_index_ = items.IndexAssigned(index) ? index : -1;
  // Selecting none keeps the text, so typing that matches no item is not erased.
  if (item_index_ >= 0) text = items.Get(item_index_);
}

void TComboBox::UpdateHistory() {
  if (text.empty()) return;
  const std::u16string wanted = Upper(text);
  for (int32_t i = 0; i < items.Count(); ++i) {
    // Matching ignores case; selecting the match then replaces the text with the item's own
    // spelling.
    if (Upper(items.Get(i)) != wanted) continue;
    // A sorted list keeps the item where sorting put it, so only an unsorted list moves it to the
    // top.
    if (!items.Sorted()) items.Move(i, 0);
    SetItemIndex(items.Sorted() ? i : 0);
    return;
  }
  if (items.Sorted()) {
    // Add's return value is used as the index to select, since in a sorted list the new item need
    // not be last.
    SetItemIndex(items.Add(text));
  } else {
    items.Insert(0, text);
    SetItemIndex(0);
  }
}

// Registers the classes by name when the package is loaded.
[[maybe_unused]] const bool kListControlsRegistered = [] {
  // TListBox's class info is built through TCheckListBox's base pointer.
  TCheckListBox::StaticClass();
  TComboBox::StaticClass();
  return true;
}();
