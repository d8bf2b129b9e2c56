/*
 * Builds the class descriptions of the office-style models and holds their few behaviours. These
 * are a font rescaled from its design copy, a form styler that reports style changes, a pager
 * whose pages are found among its child controls, and a check box whose mark follows the icon
 * height. As in the other model files, each description is made once in a function-local static,
 * and the constant at the end makes them all at load time.
 */
#include "styledcontrols/office_control_models.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::Published;
using platform::TClassInfo;

void TMonitorScaledFont::CorrectForScale(double factor) {
  if (!std::isfinite(factor) || factor <= 0) return;
  // Rounding uses the current rounding mode, which is ties to even by default. So 9 points at
  // factor 1.5 gives 13.5 and so 14, while 9 at factor 0.05 gives 0, which the clamp raises to 1.
  const double points = std::nearbyint(design_font.points * factor);
  // The whole design font is copied first, so face and style follow the design each time and only
  // the points differ.
  font = design_font;
  // Clamping in double before the cast keeps a huge product from overflowing int32_t.
  font.points = static_cast<int32_t>(
      std::clamp(points, 1.0, static_cast<double>(std::numeric_limits<int32_t>::max())));
}

const TClassInfo &TAdvFormStyler::StaticClass() {
  static const TClassInfo info(
      "TAdvFormStyler", &TComponent::StaticClass(),
      {Published("Style", &TAdvFormStyler::Style, &TAdvFormStyler::SetStyle)});
  return info;
}

void TAdvFormStyler::SetStyle(uint8_t style) {
  if (style == style_) return;
  style_ = style;
  // The handler runs after the store, so it reads the new style through Style(). With no handler
  // set, the change is silent.
  if (on_change) on_change(this);
}

const TClassInfo &TAdvOfficePagerOfficeStyler::StaticClass() {
  static const TClassInfo info("TAdvOfficePagerOfficeStyler", &TComponent::StaticClass(),
                               {Published("Style", &TAdvOfficePagerOfficeStyler::style)});
  return info;
}

const TClassInfo &TAdvOfficePage::StaticClass() {
  static const TClassInfo info("TAdvOfficePage", &TWinControl::StaticClass(),
                               {Published("ImageIndex", &TAdvOfficePage::image_index)});
  return info;
}

const TClassInfo &TAdvOfficePager::StaticClass() {
  static const TClassInfo info("TAdvOfficePager", &TWinControl::StaticClass(),
                               {Published("Images", &TAdvOfficePager::images)});
  return info;
}

TAdvOfficePage *TAdvOfficePager::AddPage(std::string name) {
  TAdvOfficePage *page = Own(std::make_unique<TAdvOfficePage>(std::move(name)));
  // The page is parented after it is owned, and Pages() finds it through this parent link.
  page->SetParent(this);
  return page;
}

std::vector<TAdvOfficePage *> TAdvOfficePager::Pages() const {
  std::vector<TAdvOfficePage *> pages;
  for (platform::TControl *child : Controls()) {
    // Children that are not pages are skipped, and the pointers returned do not own their pages.
    if (auto *page = dynamic_cast<TAdvOfficePage *>(child)) pages.push_back(page);
  }
  return pages;
}

const TClassInfo &TAdvOfficeCheckBox::StaticClass() {
  static const TClassInfo info("TAdvOfficeCheckBox", &TCheckBox::StaticClass(), {});
  return info;
}

void TAdvOfficeCheckBox::CorrectForImageHeight(int32_t image_height) {
  // An icon height of 24 gives a 24-pixel mark. The default side stays at 16 until a height of 1
  // or more arrives.
  if (image_height >= 1) mark_side = image_height;
}

const TClassInfo &TAdvOfficeTabSet::StaticClass() {
  static const TClassInfo info("TAdvOfficeTabSet", &TWinControl::StaticClass(), {});
  return info;
}

const TClassInfo &TAdvOfficeComboBox::StaticClass() {
  static const TClassInfo info("TAdvOfficeComboBox", &TComboBox::StaticClass(), {});
  return info;
}

const TClassInfo &TAdvMenuStyler::StaticClass() {
  static const TClassInfo info("TAdvMenuStyler", &TComponent::StaticClass(), {});
  return info;
}

const TClassInfo &TAdvProgressBar::StaticClass() {
  static const TClassInfo info(
      "TAdvProgressBar", &TWinControl::StaticClass(),
      {Published("Position", &TAdvProgressBar::position), Published("Max", &TAdvProgressBar::max)});
  return info;
}

const TClassInfo &TAdvGlowButton::StaticClass() {
  static const TClassInfo info("TAdvGlowButton", &TWinControl::StaticClass(),
                               ImagePropertiesOf<TAdvGlowButton>());
  return info;
}

const TClassInfo &TAdvToolButton::StaticClass() {
  static const TClassInfo info("TAdvToolButton", &TWinControl::StaticClass(),
                               ImagePropertiesOf<TAdvToolButton>());
  return info;
}

const TClassInfo &TAdvSmoothButton::StaticClass() {
  static const TClassInfo info("TAdvSmoothButton", &TWinControl::StaticClass(),
                               ImagePropertiesOf<TAdvSmoothButton>());
  return info;
}

// Registers the classes by name when the package is loaded.
[[maybe_unused]] const bool kOfficeClassesRegistered = [] {
  TAdvFormStyler::StaticClass();
  TAdvOfficePagerOfficeStyler::StaticClass();
  TAdvOfficePage::StaticClass();
  TAdvOfficePager::StaticClass();
  TAdvOfficeCheckBox::StaticClass();
  TAdvOfficeTabSet::StaticClass();
  TAdvOfficeComboBox::StaticClass();
  TAdvMenuStyler::StaticClass();
  TAdvProgressBar::StaticClass();
  TAdvGlowButton::StaticClass();
  TAdvToolButton::StaticClass();
  TAdvSmoothButton::StaticClass();
  return true;
}();
