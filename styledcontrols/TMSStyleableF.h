// The stylable form: the base of the suite's forms. It follows the user's colour style (a form
// styler, and the style-change broadcast of the calling program), follows the resolution of
// its monitor (resizing the controls whose size depends on it and choosing the icon size),
// and reads and saves its settings (styledcontrols/ReadAndSaveIni.h) when shown and destroyed.
//
//   auto form = std::make_unique<TMyToolForm>();  // the constructor runs FormCreate
//   ... add controls ...
//   form->AddAFormStyler();                        // styler + the controls to resize
//   form->Show();                                  // settings read, style, resolution
//   form->Dispatch(message);                       // resolution change, style broadcast
//   form->BeforeDestruction();                     // FormDestroy, settings saved
//   form.reset();
//
// Headless, the monitor is the form's pixels_per_inch and font_scale (platform/forms.h), set by
// whoever shows it. Messages arrive through Dispatch as a message record; a message the form
// does not handle changes nothing.
//
// Destruction saves the settings under TheIniName. Since a C++ base destructor no longer sees
// the overrides of its descendants, the save belongs in BeforeDestruction, which the owner
// calls before deleting the form (as the platform calls it before every destructor); a form
// deleted without it saves under the name it last read its settings from. A save that fails
// is logged, never raised: destruction must not end the program.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/canvas.h"
#include "platform/forms.h"
#include "platform/recording_canvas.h"
#include "runtime2/images/tool_image_basics.h"
#include "styledcontrols/components_and_ControlsU_base.h"
#include "styledcontrols/office_control_models.h"

// The system's message that the window moved to a monitor of another resolution: the first
// parameter's low 16 bits are the new pixels per inch, the second points to the window
// rectangle the system recommends (a platform::TRect).
constexpr uint32_t WM_DPICHANGED = 0x02E0;
// The message by which the calling program broadcasts to its forms; first value 703 (the low
// 16 bits of the first parameter) says the colour style changed.
constexpr uint32_t WM_BROADCAST_BY_SHELL = 1256;
constexpr uint16_t kShellStyleChanged = 703;

// A window message as a form receives it: its number, two parameters of pointer width (the
// second may point to a record the message names) and the answer.
struct TFormMessage {
  uint32_t msg = 0;
  uintptr_t wparam = 0;
  intptr_t lparam = 0;
  intptr_t result = 0;
};

// What closing does with the form.
enum class TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };

// The font a form takes as its parent's: the application's default font.
platform::Font &Application_DefaultFont();

class TTMSStylableForm : public platform::TForm {
 public:
  // Runs FormCreate.
  explicit TTMSStylableForm(std::string name = {});
  // Saves the settings when BeforeDestruction did not, then frees the styler.
  ~TTMSStylableForm() override;
  QV7_CLASS_INFO

  // The window rectangle the system recommended with the last resolution change.
  platform::TRect Win_recommended_size;
  // Set the first time the form meets a resolution other than 96 pixels per inch or a font
  // scale other than 1; it stays set, so later changes (even back to 96) resize again.
  bool needs_size_adjust = false;
  // The named components whose size depends on the resolution (AddAFormStyler fills it).
  TMyComponentList ComponentsToResize;
  // The form styler; null until AddAFormStyler. Owned by the form.
  TAdvFormStyler *FormStylerPAI = nullptr;

  // The form's colour, its font (and whether it takes its parent's), whether it scales with
  // the resolution.
  int32_t colour = 0xFFFFFF;
  platform::Font font;
  bool parent_font = true;
  bool scaled = false;
  // Run when the form becomes the active one (FormCreate makes it FormActivate).
  std::function<void(platform::TComponent *sender)> on_activate;
  // Told when the form wants repainting (headless: nothing repaints by itself).
  std::function<void()> on_invalidate;
  // Where the column list boxes measure their text; null: fixed metrics of 10 x 16 pixels a
  // character.
  platform::Canvas *measuring_canvas = nullptr;

  // --- Virtual operations ---

  // Takes the monitor's measures into the globals and resizes the controls (see the .cpp).
  virtual void CorrigeFormScreenRes();
  // The colour style changed: after letting pending messages through, takes the base colour
  // of GlobalTMSStyle and gives the styler that style, then repaints; nothing when the colour
  // already is that one. A style change that arrives while this runs (through the yield or
  // the styler's event) is ignored: the running change reads the style after the yield.
  virtual void MudancaDeEstilo(platform::TComponent *sender);
  // The settings file of the form; empty (the default) reads and saves nothing.
  virtual std::u16string TheIniName() const { return {}; }

  // --- Handlers ---

  // Clears ComponentsToResize, switches scaling on, takes the parent's (the default) font,
  // needs_size_adjust := false, the activation handler := FormActivate.
  void FormCreate(platform::TComponent *sender);
  // Reads the settings (TheIniName), gives the styler GlobalTMSStyle, corrects for the
  // monitor.
  void FormShow(platform::TComponent *sender);
  // Gives the styler GlobalTMSStyle; the form's colour := the style's base background.
  void FormActivate(platform::TComponent *sender);
  // Nothing.
  void FormClose(platform::TComponent *sender, TCloseAction &action);
  void FormDestroy(platform::TComponent *sender);

  // --- Life cycle as the platform drives it ---
  void Show() { FormShow(this); }
  void Activate() {
    if (on_activate) on_activate(this);
  }
  // FormClose; the action it chose (caHide unless changed).
  TCloseAction Close();
  // FormDestroy, then the settings saved under TheIniName; once only.
  void BeforeDestruction();

  // --- Messages ---

  // Hands the message to its handler: WM_DPICHANGED to WMDpiChanged, WM_BROADCAST_BY_SHELL to
  // WMBroadcastByShell; any other message changes nothing.
  virtual void Dispatch(TFormMessage &message);
  // A new resolution: Win_recommended_size := the rectangle the second parameter points to
  // (kept when it is null), the form rescaled from its pixels per inch to the new value,
  // pixels_per_inch := the new value, CorrigeFormScreenRes. A new value of 0 changes nothing.
  void WMDpiChanged(TFormMessage &message);
  // Decodes the values (MessageFromCallingProgram, which answers 0); first value 703 runs
  // MudancaDeEstilo; other values are ignored.
  void WMBroadcastByShell(TFormMessage &message);

  // --- Styler and resizing ---

  // Makes the form styler (once; later calls keep it) with the style GlobalTMSStyle and its
  // change event to MudancaDeEstilo, then adds to ComponentsToResize the named components of
  // the resizing classes (office check box, list box, office pager, tab set, office combo,
  // colour combo, colour list, menu styler, draw grid, column list box, progress bar) and
  // every named component with an image list.
  void AddAFormStyler();
  TAdvFormStyler *GetFormStyler() const { return FormStylerPAI; }
  // For each component of ComponentsToResize: an image list it has (but a smooth button's)
  // becomes the list of `dimension`; then its own correction by kind (see the .cpp).
  void ReadjustSizeRelevantComponents(TImageDimensions dimension);
  // Scales the bounds of the form and of every control on it by multiplier / divisor
  // (rounded, ties to even, held within 32 bits); nothing when either is not above 0.
  void ChangeScale(int32_t multiplier, int32_t divisor);
  // Tells on_invalidate.
  void Invalidate();

 private:
  void SaveSettingsLogged(const std::u16string &ini_name);
  platform::Canvas &Measurer();

  bool restyling_ = false;
  bool destruction_prepared_ = false;
  std::u16string ini_name_read_;  // the name FormShow last read settings from
  platform::RecordingCanvas fixed_metrics_;
};
