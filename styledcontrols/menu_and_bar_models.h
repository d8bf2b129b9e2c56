// Models of the controls that show icons from an image list by number: menus with items at
// any depth, tool bars with tool buttons, status bars with panels, push buttons; and the draw
// grid, whose row height follows the icon size. Each holds only what icons and resizing touch:
// the image list it points at (not owned), the icon number of each item (-1 for none) and the
// tag that names an item's icon.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "styledcontrols/image_list_model.h"

// A menu item: a caption, a tag, an icon number, and the items of its submenu, which it owns.
// A caption of a single "-" makes the item a separator line. Published: Caption, Tag,
// ImageIndex.
class TMenuItem : public platform::TComponent {
 public:
  using TComponent::TComponent;
  QV7_CLASS_INFO

  std::u16string caption;
  int32_t tag = 0;
  int32_t image_index = -1;

  // Appends an item to the submenu and returns it.
  TMenuItem *Add(std::unique_ptr<TMenuItem> item);
  // A new item with that caption and tag appended to the submenu.
  TMenuItem *Add(std::u16string caption, int32_t tag);
  std::span<const std::unique_ptr<TMenuItem>> Items() const { return items_; }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  bool IsLine() const { return caption == u"-"; }

 private:
  std::vector<std::unique_ptr<TMenuItem>> items_;
};

// A main or pop-up menu: its top-level items are the submenu of Items(). Published: Images.
class TMenu : public platform::TComponent {
 public:
  using TComponent::TComponent;
  QV7_CLASS_INFO

  TMenuItem &Items() { return items_; }
  const TMenuItem &Items() const { return items_; }
  TImageList *images = nullptr;

 private:
  TMenuItem items_;
};

// A bar of tool buttons (its child controls). Published: Images.
class TToolBar : public platform::TWinControl {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO
  TImageList *images = nullptr;
};

// A button of a tool bar, showing an icon of the bar's list. Published: ImageIndex.
class TToolButton : public platform::TControl {
 public:
  using TControl::TControl;
  QV7_CLASS_INFO
  int32_t image_index = -1;
};

struct TStatusPanel {
  std::u16string text;
  int32_t width = 50;
  int32_t image_index = -1;
};

// A status bar of panels. Published: Images.
class TStatusBar : public platform::TWinControl {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO
  std::vector<TStatusPanel> panels;
  TImageList *images = nullptr;
  int32_t PanelCount() const { return static_cast<int32_t>(panels.size()); }
};

// A push button with an optional icon. Published: Images, ImageIndex.
class TButton : public TImageShowing<platform::TWinControl> {
 public:
  using TImageShowing::TImageShowing;
  QV7_CLASS_INFO
};

// A grid whose cells its owner paints. Published: DefaultRowHeight.
class TDrawGrid : public platform::TWinControl {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO
  int32_t default_row_height = 24;
};
