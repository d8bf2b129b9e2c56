// Models of the office-style controls the stylable forms hold: the form styler (a style and
// the event that tells of its change), the office pager with its pages, check box, tab set,
// drop-down combo box, menu styler and progress bar, and the glow, tool and smooth buttons.
// Each holds only what styling, icons and resizing touch. Controls whose size follows the
// monitor correct themselves: fonts by the monitor's font scale (TMonitorScaledFont), the
// check box's mark by the icon height.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/forms.h"
#include "styledcontrols/control_models.h"
#include "styledcontrols/image_list_model.h"
#include "styledcontrols/list_control_models.h"

// The font of a control that corrects its size for the monitor: the font as laid out (font
// scale 1) and the font shown.
struct TMonitorScaledFont {
  platform::Font design_font;
  platform::Font font;
  // Shows the design font with its points times `factor`, rounded (ties to even), at least 1.
  // Corrections do not pile up: each starts from the design font. A factor that is not a
  // finite number above 0 changes nothing.
  void CorrectForScale(double factor);
};

// The style of a whole form. Setting another style tells `on_change` (sender: the styler);
// setting the style it has tells nothing. Published: Style.
class TAdvFormStyler : public platform::TComponent {
 public:
  using TComponent::TComponent;
  QV7_CLASS_INFO

  uint8_t Style() const { return style_; }
  void SetStyle(uint8_t style);
  std::function<void(platform::TComponent *sender)> on_change;

 private:
  uint8_t style_ = 0;
};

// The style of office pagers that share it. Published: Style.
class TAdvOfficePagerOfficeStyler : public platform::TComponent {
 public:
  using TComponent::TComponent;
  QV7_CLASS_INFO
  uint8_t style = 0;
};

// A page of an office pager, with the icon its tab shows. Published: ImageIndex.
class TAdvOfficePage : public platform::TWinControl {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO
  int32_t image_index = -1;
};

// A pager of tabbed pages: its pages are its child pages, in order. Published: Images.
class TAdvOfficePager : public platform::TWinControl, public TMonitorScaledFont {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO

  TImageList *images = nullptr;
  TAdvOfficePagerOfficeStyler *styler = nullptr;  // not owned

  // A new page, owned by the pager and placed on it last.
  TAdvOfficePage *AddPage(std::string name);
  // The pages in tab order (the child controls that are pages).
  std::vector<TAdvOfficePage *> Pages() const;
};

// A check box whose mark is drawn at the icon height. Published: Checked (of the check box).
class TAdvOfficeCheckBox : public TCheckBox {
 public:
  using TCheckBox::TCheckBox;
  QV7_CLASS_INFO
  int32_t mark_side = 16;
  // The mark becomes `image_height` pixels square; nothing for a height below 1.
  void CorrectForImageHeight(int32_t image_height);
};

// A row of tabs given as texts.
class TAdvOfficeTabSet : public platform::TWinControl, public TMonitorScaledFont {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO
  std::vector<std::u16string> tabs;
};

// A drop-down combo box of the office family; its items and text are kept as a combo box's.
class TAdvOfficeComboBox : public TComboBox, public TMonitorScaledFont {
 public:
  using TComboBox::TComboBox;
  QV7_CLASS_INFO
};

// The style of a form's menus; not a control.
class TAdvMenuStyler : public platform::TComponent, public TMonitorScaledFont {
 public:
  using TComponent::TComponent;
  QV7_CLASS_INFO
};

// A progress bar. Published: Position, Max.
class TAdvProgressBar : public platform::TWinControl, public TMonitorScaledFont {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO
  int32_t position = 0;
  int32_t max = 100;
};

// Buttons of the office family with an optional icon. Published: Images, ImageIndex.
class TAdvGlowButton : public TImageShowing<platform::TWinControl> {
 public:
  using TImageShowing::TImageShowing;
  QV7_CLASS_INFO
};

class TAdvToolButton : public TImageShowing<platform::TWinControl> {
 public:
  using TImageShowing::TImageShowing;
  QV7_CLASS_INFO
};

// A button that draws its icon smoothly scaled to its own size, so it keeps the list it was
// given whatever the icon size.
class TAdvSmoothButton : public TImageShowing<platform::TWinControl> {
 public:
  using TImageShowing::TImageShowing;
  QV7_CLASS_INFO
};
