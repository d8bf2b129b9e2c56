/*
 * Builds the run-time class description of each menu and bar model: its name, the description of
 * the class it derives from, and its published properties, named by member pointer or taken from
 * ImagePropertiesOf. Each description is a function-local static, made once on its first call and
 * returned by reference after that. The constant at the end calls every one of them during static
 * initialisation.
 */
#include "styledcontrols/menu_and_bar_models.h"

using platform::Published;
using platform::TClassInfo;

const TClassInfo &TMenuItem::StaticClass() {
  static const TClassInfo info(
      "TMenuItem", &TComponent::StaticClass(),
      {Published("Caption", &TMenuItem::caption), Published("Tag", &TMenuItem::tag),
       Published("ImageIndex", &TMenuItem::image_index)});
  return info;
}

// Takes ownership of the item. The returned pointer stays valid as the submenu grows, since the
// vector moves only the owning pointers, and it lives as long as this item does.
TMenuItem *TMenuItem::Add(std::unique_ptr<TMenuItem> item) {
  items_.push_back(std::move(item));
  return items_.back().get();
}

// The new item keeps the default icon number -1, and its ownership passes through the other Add.
TMenuItem *TMenuItem::Add(std::u16string caption, int32_t tag) {
  auto item = std::make_unique<TMenuItem>();
  item->caption = std::move(caption);
  item->tag = tag;
  return Add(std::move(item));
}

const TClassInfo &TMenu::StaticClass() {
  static const TClassInfo info("TMenu", &TComponent::StaticClass(),
                               {Published("Images", &TMenu::images)});
  return info;
}

const TClassInfo &TToolBar::StaticClass() {
  static const TClassInfo info("TToolBar", &TWinControl::StaticClass(),
                               {Published("Images", &TToolBar::images)});
  return info;
}

const TClassInfo &TToolButton::StaticClass() {
  static const TClassInfo info("TToolButton", &TControl::StaticClass(),
                               {Published("ImageIndex", &TToolButton::image_index)});
  return info;
}

const TClassInfo &TStatusBar::StaticClass() {
  static const TClassInfo info("TStatusBar", &TWinControl::StaticClass(),
                               {Published("Images", &TStatusBar::images)});
  return info;
}

const TClassInfo &TButton::StaticClass() {
  static const TClassInfo info("TButton", &TWinControl::StaticClass(),
                               ImagePropertiesOf<TButton>());
  return info;
}

const TClassInfo &TDrawGrid::StaticClass() {
  static const TClassInfo info("TDrawGrid", &TWinControl::StaticClass(),
                               {Published("DefaultRowHeight", &TDrawGrid::default_row_height)});
  return info;
}

// Registers the classes by name when the package is loaded.
[[maybe_unused]] const bool kMenuAndBarClassesRegistered = [] {
  TMenuItem::StaticClass();
  TMenu::StaticClass();
  TToolBar::StaticClass();
  TToolButton::StaticClass();
  TStatusBar::StaticClass();
  TButton::StaticClass();
  TDrawGrid::StaticClass();
  return true;
}();
