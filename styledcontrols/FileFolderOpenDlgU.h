// Choosing a folder: ChosenFolder asks the user through the dialog presenter in use
// (runtime2/messages/dont_remind_me_dlg.h), and TMyOpenFolderDialog is an edit box with a
// browse button that asks and then shows the chosen folder.
//
// Stands in for the platform's folder-picking file dialog and the component-pack edit with a
// button. A cancelled question always gives the empty text and leaves the edit box alone (the
// old chooser of early platform versions answered a cancel with the initial folder, which
// looked like a choice). Palette registration and the button's design-time bitmap have no
// counterpart here.
#pragma once

#include <functional>
#include <string>

#include "platform/forms.h"

// Asks for a folder with the title as caption, the button text on the confirm button and the
// initial folder as the folder offered; the folder chosen, or the empty text when cancelled.
std::u16string ChosenFolder(const std::u16string &title, const std::u16string &button_text,
                            const std::u16string &initial_folder);

// An edit box with a browse button. Pressing the button (ButtonClick) raises OnButtonPressing,
// asks ChosenFolder("Select Folder", "Select", text); a non-empty answer becomes Folder() and
// the text, and raises OnFolderChosen. A cancel changes nothing and raises nothing more.
class TMyOpenFolderDialog : public platform::TControl {
 public:
  using TNotifyEvent = std::function<void(TMyOpenFolderDialog &sender)>;
  using platform::TControl::TControl;

  // The edit box's text.
  std::u16string text;
  TNotifyEvent OnButtonPressing;
  TNotifyEvent OnFolderChosen;

  // The last folder chosen with the button; empty until one is.
  const std::u16string &Folder() const { return folder_; }
  void ButtonClick();

 private:
  std::u16string folder_;
};

// The same control under the name the file-choosing forms use.
class TMyOpenFileDialog : public TMyOpenFolderDialog {
 public:
  using TMyOpenFolderDialog::TMyOpenFolderDialog;
};
