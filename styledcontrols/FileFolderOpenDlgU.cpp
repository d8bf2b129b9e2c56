/*
 * Asks the dialog presenter for a folder; the edit-with-button control keeps only a non-empty
 * answer as folder and text.
 */
#include "styledcontrols/FileFolderOpenDlgU.h"

#include "runtime2/messages/dont_remind_me_dlg.h"

std::u16string ChosenFolder(const std::u16string &title, const std::u16string &button_text,
                            const std::u16string &initial_folder) {
  return CurrentDialogPresenter().ChooseFolder({title, button_text, initial_folder});
}

void TMyOpenFolderDialog::ButtonClick() {
  // Raised before asking, so a handler can still change the text that is offered as the initial
  // folder.
  if (OnButtonPressing) OnButtonPressing(*this);
  std::u16string chosen = ChosenFolder(u"Select Folder", u"Select", text);
  if (chosen.empty()) return;
  folder_ = std::move(chosen);
  text = folder_;
  if (OnFolderChosen) OnFolderChosen(*this);
}
