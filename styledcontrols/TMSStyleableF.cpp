#include "styledcontrols/TMSStyleableF.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <unordered_set>

#include "platform/utf16_text.h"
#include "runtime1/files/logging_utilities.h"
#include "runtime1/painting/MyTMSStyleBase.h"
#include "styledcontrols/ColourListBoxesAndCombos.h"
#include "styledcontrols/MyStyledTMSComponents.h"
#include "styledcontrols/ReadAndSaveIni.h"
#include "styledcontrols/Tool_imagelist_master.h"
#include "styledcontrols/menu_and_bar_models.h"

using platform::TClassInfo;
using platform::TComponent;
using platform::TControl;

namespace {

int32_t RoundedToInt32(double value) {
  const double held =
      std::clamp(std::nearbyint(value), static_cast<double>(std::numeric_limits<int32_t>::min()),
                 static_cast<double>(std::numeric_limits<int32_t>::max()));
  return static_cast<int32_t>(held);
}

// The height of list rows and grid rows for an icon height: four fifths of it.
int32_t RowHeightForIcons(int32_t image_height) {
  return RoundedToInt32(image_height * 0.8);
}

void ScaleBounds(platform::TRect &r, int32_t m, int32_t d, bool place_too) {
  const double f = static_cast<double>(m) / d;
  if (place_too) {
    r.left = RoundedToInt32(r.left * f);
    r.top = RoundedToInt32(r.top * f);
  }
  r.width = RoundedToInt32(r.width * f);
  r.height = RoundedToInt32(r.height * f);
}

void ScaleChildren(const platform::TWinControl &parent, int32_t m, int32_t d) {
  for (TControl *child : parent.Controls()) {
    ScaleBounds(child->bounds, m, d, true);
    if (const auto *windowed = dynamic_cast<const platform::TWinControl *>(child))
      ScaleChildren(*windowed, m, d);
  }
}

// Every component the form owns at any depth and every control on it.
void AddReachable(const TComponent &component, std::unordered_set<const TComponent *> &seen) {
  if (!seen.insert(&component).second) return;
  for (const auto &owned : component.Components()) AddReachable(*owned, seen);
  if (const auto *windowed = dynamic_cast<const platform::TWinControl *>(&component)) {
    for (const TControl *child : windowed->Controls()) AddReachable(*child, seen);
  }
}

bool HasImageList(const TComponent &component) {
  const auto images = platform::GetPropValue(component, "Images");
  if (!images) return false;
  const auto *list = std::get_if<TComponent *>(&*images);
  return list != nullptr && *list != nullptr;
}

// Resets a flag when the scope ends, however it ends.
class TFlagScope {
 public:
  explicit TFlagScope(bool &flag) : flag_(flag) { flag_ = true; }
  ~TFlagScope() { flag_ = false; }
  TFlagScope(const TFlagScope &) = delete;
  TFlagScope &operator=(const TFlagScope &) = delete;

 private:
  bool &flag_;
};

}  // namespace

platform::Font &Application_DefaultFont() {
  static platform::Font font;
  return font;
}

TTMSStylableForm::TTMSStylableForm(std::string name) : TForm(std::move(name)) {
  FormCreate(this);
}

TTMSStylableForm::~TTMSStylableForm() {
  if (!destruction_prepared_) {
    destruction_prepared_ = true;
    SaveSettingsLogged(ini_name_read_);
  }
  ComponentsToResize.Clear();
  if (FormStylerPAI != nullptr) Release(FormStylerPAI).reset();
  FormStylerPAI = nullptr;
}

const TClassInfo &TTMSStylableForm::StaticClass() {
  static const TClassInfo info("TTMSStylableForm", &TForm::StaticClass(), {});
  return info;
}

void TTMSStylableForm::FormCreate(TComponent * /*sender*/) {
  ComponentsToResize.Clear();
  scaled = true;
  parent_font = true;
  needs_size_adjust = false;
  font = Application_DefaultFont();
  on_activate = [this](TComponent *sender) { FormActivate(sender); };
}

void TTMSStylableForm::FormShow(TComponent * /*sender*/) {
  ini_name_read_ = TheIniName();
  ReadIni(*this, std::u16string_view(ini_name_read_));
  if (FormStylerPAI != nullptr) FormStylerPAI->SetStyle(GlobalTMSStyle);
  CorrigeFormScreenRes();
}

void TTMSStylableForm::FormActivate(TComponent * /*sender*/) {
  if (FormStylerPAI != nullptr) FormStylerPAI->SetStyle(GlobalTMSStyle);
  colour = GetABaseTMSBackgroundColour(GlobalTMSStyle);
}

void TTMSStylableForm::FormClose(TComponent * /*sender*/, TCloseAction & /*action*/) {}

void TTMSStylableForm::FormDestroy(TComponent * /*sender*/) {}

TCloseAction TTMSStylableForm::Close() {
  TCloseAction action = TCloseAction::caHide;
  FormClose(this, action);
  return action;
}

void TTMSStylableForm::BeforeDestruction() {
  if (destruction_prepared_) return;
  destruction_prepared_ = true;
  FormDestroy(this);
  SaveSettingsLogged(TheIniName());
}

void TTMSStylableForm::SaveSettingsLogged(const std::u16string &ini_name) {
  if (ini_name.empty()) return;
  std::u16string why;
  try {
    if (SaveIni(*this, std::u16string_view(ini_name))) return;
  } catch (const std::exception &e) {
    why = u": " + platform::Utf8ToUtf16(e.what());
  } catch (...) {
    why = u": an unknown error";
  }
  try {
    AddToLogFile(u"The settings of form " + platform::Utf8ToUtf16(Name()) +
                 u" could not be saved in " + ini_name + why);
  } catch (...) {
    // Destruction goes on even when the log cannot take the entry.
  }
}

void TTMSStylableForm::Dispatch(TFormMessage &message) {
  switch (message.msg) {
    case WM_DPICHANGED:
      WMDpiChanged(message);
      break;
    case WM_BROADCAST_BY_SHELL:
      WMBroadcastByShell(message);
      break;
    default:
      break;
  }
}

void TTMSStylableForm::WMDpiChanged(TFormMessage &message) {
  const auto new_ppi = static_cast<int32_t>(message.wparam & 0xFFFF);
  if (new_ppi == 0) return;
  if (message.lparam != 0)
    Win_recommended_size = *reinterpret_cast<const platform::TRect *>(message.lparam);
  ChangeScale(new_ppi, pixels_per_inch);
  pixels_per_inch = new_ppi;
  CorrigeFormScreenRes();
}

void TTMSStylableForm::WMBroadcastByShell(TFormMessage &message) {
  TMessage decoded{message.msg, static_cast<uint32_t>(message.wparam),
                   static_cast<int32_t>(message.lparam), 0};
  const TCallingProgramValues values = MessageFromCallingProgram(decoded);
  message.result = decoded.result;
  if (values.low == kShellStyleChanged) MudancaDeEstilo(nullptr);
}

void TTMSStylableForm::MudancaDeEstilo(TComponent * /*sender*/) {
  if (restyling_) return;
  TFlagScope scope(restyling_);
  MyYieldProcess();
  const int32_t base = GetABaseTMSBackgroundColour(GlobalTMSStyle);
  if (colour == base) return;
  colour = base;
  if (FormStylerPAI != nullptr) FormStylerPAI->SetStyle(GlobalTMSStyle);
  Invalidate();
}

void TTMSStylableForm::Invalidate() {
  if (on_invalidate) on_invalidate();
}

// 1. The parent's font. 2. GlobalMonitorFontScale := the form's font scale: sizes in points
// already grow with the pixels per inch, so the monitor's own scale (pixels per inch / 96) is
// not multiplied in again (the colour list, which scales by both, would count it twice).
// 3. GlobalImageHeight := the icon size nearest to pixels per inch / 5 (96 → 20, 120 → 24,
// 144 → 32, 192 → 40, 240 → 48), GlobalImageDimension with it. 4. needs_size_adjust once the
// scale is not 1 or the resolution not 96. 5. When set, the controls are resized.
void TTMSStylableForm::CorrigeFormScreenRes() {
  parent_font = true;
  font = Application_DefaultFont();
  GlobalMonitorFontScale =
      std::isfinite(font_scale) && font_scale > 0 ? static_cast<float>(font_scale) : 1.0f;
  GlobalImageHeight = IntegerToNearestImageHeight(RoundedToInt32(pixels_per_inch / 5.0));
  GlobalImageDimension = IntegerToImageDimension(GlobalImageHeight);
  if (GlobalMonitorFontScale != 1.0f || pixels_per_inch != 96) needs_size_adjust = true;
  if (needs_size_adjust) ReadjustSizeRelevantComponents(GlobalImageDimension);
}

void TTMSStylableForm::AddAFormStyler() {
  if (FormStylerPAI == nullptr) FormStylerPAI = Own(std::make_unique<TAdvFormStyler>());
  FormStylerPAI->SetStyle(GlobalTMSStyle);
  FormStylerPAI->on_change = [this](TComponent *sender) { MudancaDeEstilo(sender); };
  const TClassInfo *classes[] = {&TAdvOfficeCheckBox::StaticClass(),
                                 &TListBox::StaticClass(),
                                 &TAdvOfficePager::StaticClass(),
                                 &TAdvOfficeTabSet::StaticClass(),
                                 &TAdvOfficeComboBox::StaticClass(),
                                 &TColourSharingCombo::StaticClass(),
                                 &TColourSharingListbox::StaticClass(),
                                 &TAdvMenuStyler::StaticClass(),
                                 &TDrawGrid::StaticClass(),
                                 &TStyledColumnListbox::StaticClass(),
                                 &TAdvProgressBar::StaticClass()};
  LoadAllRelevantComponentsOfForm(*this, classes, &ComponentsToResize);
}

platform::Canvas &TTMSStylableForm::Measurer() {
  return measuring_canvas != nullptr ? *measuring_canvas : fixed_metrics_;
}

// By kind, the first that fits: the colour list and the column list box correct themselves
// for the font scale; any other list box takes row height 4/5 of the icon height; the office
// check box its mark at the icon height; tab set, pager, office combo, menu styler and
// progress bar their fonts by the font scale; a glow button with an icon takes the current
// list; the colour combo and the draw grid take the row height. Components freed since they
// were listed are passed over.
void TTMSStylableForm::ReadjustSizeRelevantComponents(TImageDimensions dimension) {
  TImageList *list = ImageListOfDimension(dimension);
  const int32_t row_height = RowHeightForIcons(GlobalImageHeight);
  std::unordered_set<const TComponent *> alive;
  AddReachable(*this, alive);
  for (int32_t i = 0; i < ComponentsToResize.Count(); ++i) {
    const auto &holder = ComponentsToResize.Objects(i);
    if (holder == nullptr || holder->rec.obj == nullptr || !alive.contains(holder->rec.obj))
      continue;
    TComponent &c = *holder->rec.obj;
    if (list != nullptr && HasImageList(c) && dynamic_cast<TAdvSmoothButton *>(&c) == nullptr)
      TrySetPropValue(c, "Images", list);

    if (auto *colours = dynamic_cast<TColourSharingListbox *>(&c)) {
      colours->CorrectForScreenResolucao(GlobalMonitorFontScale);
    } else if (auto *columns = dynamic_cast<TStyledColumnListbox *>(&c)) {
      columns->CorrectForScreenResolucao(Measurer(), GlobalMonitorFontScale);
    } else if (auto *listbox = dynamic_cast<TListBox *>(&c)) {
      listbox->item_height = row_height;
    } else if (auto *check = dynamic_cast<TAdvOfficeCheckBox *>(&c)) {
      check->CorrectForImageHeight(GlobalImageHeight);
    } else if (auto *scaled_font = dynamic_cast<TMonitorScaledFont *>(&c)) {
      scaled_font->CorrectForScale(GlobalMonitorFontScale);
    } else if (auto *glow = dynamic_cast<TAdvGlowButton *>(&c)) {
      if (glow->image_index >= 0) glow->images = &ImageListMain();
    } else if (auto *combo = dynamic_cast<TColourSharingCombo *>(&c)) {
      combo->item_height = row_height;
    } else if (auto *grid = dynamic_cast<TDrawGrid *>(&c)) {
      grid->default_row_height = row_height;
    }
  }
}

void TTMSStylableForm::ChangeScale(int32_t multiplier, int32_t divisor) {
  if (multiplier <= 0 || divisor <= 0) return;
  ScaleBounds(bounds, multiplier, divisor, false);
  ScaleChildren(*this, multiplier, divisor);
}

[[maybe_unused]] const TClassInfo &kStylableFormRegistered = TTMSStylableForm::StaticClass();
