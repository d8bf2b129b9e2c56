// Models of the small controls whose state forms keep: check box, radio button, integer and
// fractional spin edits, date picker, radio group and check group. Each holds only the state
// that is read, stored and restored; painting belongs elsewhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms.h"

// Published: Checked.
class TCheckBox : public platform::TWinControl {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO
  bool checked = false;
};

// Published: Checked.
class TRadioButton : public platform::TWinControl {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO
  bool checked = false;
};

// An edit of a whole number between two limits. Published: Value, MinValue, MaxValue.
class TSpinEdit : public platform::TWinControl {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO

  int32_t Value() const { return value_; }
  // Sets the value, held within [min_value, max_value] when the limits are not both 0.
  void SetValue(int32_t value);
  int32_t min_value = 0;
  int32_t max_value = 0;

 private:
  int32_t value_ = 0;
};

// An edit of a number that holds a fraction when in fractional mode and a whole number
// otherwise. Published: Value (floating), Fractional.
class TFloatSpinEdit : public platform::TWinControl {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO

  double Value() const { return value_; }
  // Sets the value; outside fractional mode it is rounded to a whole number (ties to even).
  // A value that is not a finite number is refused.
  void SetValue(double value);
  bool fractional = false;

 private:
  double value_ = 0;
};

// A date picker. Published: Date (days since 30 December 1899, the fraction being the time).
class TDatePicker : public platform::TWinControl {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO
  double date = 0;
};

// A group of radio buttons given as texts, of which one may be chosen. Published: ItemIndex.
class TRadioGroup : public platform::TWinControl {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO

  std::vector<std::u16string> items;
  // The chosen item; -1 when none (also when the items shrank below it).
  int32_t ItemIndex() const;
  // Chooses an item; an index outside the items chooses none.
  void SetItemIndex(int32_t index);

 private:
  int32_t item_index_ = -1;
};

// A group of check boxes given as texts, each with its own mark.
class TCheckGroup : public platform::TWinControl {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO

  std::vector<std::u16string> items;
  // The mark of item `index`; false outside the items or when never set.
  bool Checked(int32_t index) const;
  // Sets the mark of item `index`; nothing outside the items.
  void SetChecked(int32_t index, bool checked);

 private:
  std::vector<bool> checked_;
};
