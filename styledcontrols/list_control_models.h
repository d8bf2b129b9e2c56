// Models of the list controls whose state forms keep: list box, check list box and combo box
// (with the operations a file-filter combo adds). A model holds items and state only; painters
// and the form-settings walk read and change it. The list box paints through one virtual
// DrawItem, which styled list boxes override.
#pragma once

#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "platform/forms.h"
#include "runtime1/lists/string_list.h"

// The items of a list control: texts with one object slot each. A non-zero slot is the item's
// flag (a check mark stored with it, or whatever the owner of the list attaches).
using TItemStrings = TStringList<intptr_t>;

// The state of an item being painted, as a set of bits.
enum TOwnerDrawStateFlag : uint8_t { odSelected = 1, odFocused = 2, odDisabled = 4 };
using TOwnerDrawState = uint8_t;

// How a list box paints its items: itself, or through DrawItem with one item height for all.
enum class TListBoxStyle : uint8_t { lbStandard, lbOwnerDrawFixed };

// Published: ItemIndex, ItemHeight, Style.
class TListBox : public platform::TWinControl {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO

  TItemStrings items;
  TListBoxStyle style = TListBoxStyle::lbStandard;
  int32_t item_height = 16;

  // The selected item, 0-based; -1 when none (also when the items shrank below it).
  int32_t ItemIndex() const;
  // Selects an item; an index outside the items selects none.
  virtual void SetItemIndex(int32_t index);

  // Paints item `index` in `rect`: the rectangle in the canvas's brush, then the item's text
  // from its left edge, clipped to it. Nothing for an index outside the items. Styled list
  // boxes override this.
  virtual void DrawItem(platform::Canvas &canvas, int32_t index, const platform::Rect &rect,
                        TOwnerDrawState state);

 private:
  int32_t item_index_ = -1;
};

// A list box whose items carry check marks.
class TCheckListBox : public TListBox {
 public:
  using TListBox::TListBox;
  QV7_CLASS_INFO

  // The mark of item `index`; false outside the items or when never set.
  bool Checked(int32_t index) const;
  // Sets the mark of item `index`; nothing outside the items.
  void SetChecked(int32_t index, bool checked);

 private:
  std::vector<bool> checked_;  // may be shorter than the items: missing marks are clear
};

// The operations a combo box of file filters offers: each item is a caption with a file mask
// ("Text files (*.txt)|*.txt" or the like), which only the combo itself knows how to read.
class TFileFilterOperations {
 public:
  virtual ~TFileFilterOperations() = default;
  // Rebuilds the items from the combo's own source of filters.
  virtual void BuildList() = 0;
  // The file mask of item `index`; empty outside the items.
  virtual std::u16string GetAFileMask(int32_t index) const = 0;
  // Adds the combo's current text as a new item and selects it.
  virtual void InsertLastText() = 0;
};

// A combo box: an edit field over a drop-down list. Three settings say how its history is kept:
// `auto_history` adds the current text to the items when the history is updated,
// `insert_text_first` makes the current text the first item before the items are stored, and
// `sorted` keeps the items sorted. Published: Text, ItemIndex, AutoHistory, Sorted,
// InsertTextFirst.
class TComboBox : public platform::TWinControl {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO

  TItemStrings items;
  std::u16string text;
  bool auto_history = false;
  bool insert_text_first = false;

  int32_t ItemIndex() const;
  // Selects an item and shows its text; an index outside the items selects none (the text
  // stays).
  void SetItemIndex(int32_t index);
  bool Sorted() const { return items.Sorted(); }
  void SetSorted(bool sorted) { items.SetSorted(sorted); }

  // Adds the current text to the top of the items when it is not empty and not yet among them
  // (an equal item, case ignored, moves to the top instead) and selects it.
  void UpdateHistory();

 private:
  int32_t item_index_ = -1;
};
