/*
 * Builds the class information that publishes each control's properties by name, and the setters
 * that hold each control's state within its rules. Each StaticClass builds its TClassInfo once, as
 * a function-local static. It names TWinControl as the parent and binds each published name to a
 * field or to a getter and setter pair. kControlsRegistered calls all seven at load time rather
 * than at first use.
 */
#include "styledcontrols/control_models.h"

#include <algorithm>
#include <cmath>

using platform::Published;
using platform::TClassInfo;

const TClassInfo &TCheckBox::StaticClass() {
  static const TClassInfo info("TCheckBox", &TWinControl::StaticClass(),
                               {Published("Checked", &TCheckBox::checked)});
  return info;
}

const TClassInfo &TRadioButton::StaticClass() {
  static const TClassInfo info("TRadioButton", &TWinControl::StaticClass(),
                               {Published("Checked", &TRadioButton::checked)});
  return info;
}

const TClassInfo &TSpinEdit::StaticClass() {
  static const TClassInfo info(
      "TSpinEdit", &TWinControl::StaticClass(),
      {Published("Value", &TSpinEdit::Value, &TSpinEdit::SetValue),
       Published("MinValue", &TSpinEdit::min_value), Published("MaxValue", &TSpinEdit::max_value)});
  return info;
}

void TSpinEdit::SetValue(int32_t value) {
  // Both limits 0 means unbounded. With limits 1 and 10, SetValue(15) stores 10; with min 5 above
  // max 3, any value ends at 5.
  if (min_value != 0 || max_value != 0) {
    value = std::max(min_value, std::min(value, max_value));
  }
  value_ = value;
}

const TClassInfo &TFloatSpinEdit::StaticClass() {
  static const TClassInfo info(
      "TFloatSpinEdit", &TWinControl::StaticClass(),
      {Published("Value", &TFloatSpinEdit::Value, &TFloatSpinEdit::SetValue),
       Published("Fractional", &TFloatSpinEdit::fractional)});
  return info;
}

void TFloatSpinEdit::SetValue(double value) {
  // NaN and infinities leave the stored value unchanged rather than being stored.
  if (!std::isfinite(value)) return;
  // Rounding follows the current rounding mode, which by default takes 2.5 to 2.
  value_ = fractional ? value : std::nearbyint(value);
}

const TClassInfo &TDatePicker::StaticClass() {
  static const TClassInfo info("TDatePicker", &TWinControl::StaticClass(),
                               {Published("Date", &TDatePicker::date)});
  return info;
}

const TClassInfo &TRadioGroup::StaticClass() {
  static const TClassInfo info(
      "TRadioGroup", &TWinControl::StaticClass(),
      {Published("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex)});
  return info;
}

int32_t TRadioGroup::ItemIndex() const {
  // Checked again on read, because items can shrink after an index was set: index 4 with three
  // items reads as -1.
  return item_index_ >= 0 && static_cast<size_t>(item_index_) < items.size() ? item_index_ : -1;
}

void TRadioGroup::SetItemIndex(int32_t index) {
  item_index_ = index >= 0 && static_cast<size_t>(index) < items.size() ? index : -1;
}

const TClassInfo &TCheckGroup::StaticClass() {
  static const TClassInfo info("TCheckGroup", &TWinControl::StaticClass(), {});
  return info;
}

bool TCheckGroup::Checked(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return false;
  return static_cast<size_t>(index) < checked_.size() && checked_[static_cast<size_t>(index)];
}

void TCheckGroup::SetChecked(int32_t index, bool checked) {
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return;
  // Marks grow only on a write, so items added later read false until they are set.
  if (checked_.size() < items.size()) checked_.resize(items.size(), false);
  checked_[static_cast<size_t>(index)] = checked;
}

// Registers the classes by name when the package is loaded.
[[maybe_unused]] const bool kControlsRegistered = [] {
  // Each call builds that class's static information now instead of waiting for its first use.
  TCheckBox::StaticClass();
  TRadioButton::StaticClass();
  TSpinEdit::StaticClass();
  TFloatSpinEdit::StaticClass();
  TDatePicker::StaticClass();
  TRadioGroup::StaticClass();
  TCheckGroup::StaticClass();
  return true;
}();
