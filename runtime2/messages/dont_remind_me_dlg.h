// The message dialog: its types, buttons and results, shared with the message catalogue.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms.h"

// The dialog types, in the platform's order.
enum class TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The buttons a dialog can show; a set of them is a bit set in this order.
enum class TMsgDlgBtn : uint8_t {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp,
  mbClose
};
inline constexpr int kMsgDlgButtonCount = 12;

using TMsgDlgButtons = uint16_t;

constexpr TMsgDlgButtons Btn(TMsgDlgBtn button) {
  return static_cast<TMsgDlgButtons>(1u << static_cast<unsigned>(button));
}

constexpr bool HasButton(TMsgDlgButtons buttons, TMsgDlgBtn button) {
  return (buttons & Btn(button)) != 0;
}

// The dialog results: those the catalogue compares with, and the other buttons' codes.
enum TModalResult : int32_t {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrClose = 8,
  mrHelp = 9,
  mrAll = 12,
  mrNoToAll = 13,
  mrYesToAll = 14
};

// The button's component name: "Yes", "OK", "NoToAll", "Help" ...
const char *ButtonName(TMsgDlgBtn button);
// The buttons' names in bit order, separated by commas ("OK,Help").
std::string ButtonNames(TMsgDlgButtons buttons);

// The result a button gives when pressed.
int32_t ModalResultOf(TMsgDlgBtn button);

// ---- The dialog model ------------------------------------------------------------------------
// Sizes of the built dialog, in pixels: buttons in a centred row under the message.
inline constexpr int32_t kDlgMargin = 8;
inline constexpr int32_t kDlgButtonWidth = 75;
inline constexpr int32_t kDlgButtonHeight = 25;
inline constexpr int32_t kDlgButtonGap = 6;
inline constexpr int32_t kDlgCharWidth = 7;  // the average width the message is measured by
inline constexpr int32_t kDlgLineHeight = 16;
inline constexpr int32_t kDlgCheckBoxWidth = 150;
inline constexpr int32_t kDlgCheckBoxHeight = 17;

class TMessageDialogButton : public platform::TControl {
 public:
  TMessageDialogButton(TMsgDlgBtn kind, std::string name);
  TMsgDlgBtn kind;
  std::function<void(const void *sender)> on_click;  // runs without closing the dialog
};

class TMessageDialogCheckBox : public platform::TControl {
 public:
  TMessageDialogCheckBox() : platform::TControl("DontShowAgain") {}
  bool checked = false;
};

class TMessageDialog : public platform::TForm {
 public:
  TMessageDialog() : platform::TForm("MessageDialog") {}
  std::u16string message;
  TMsgDlgType type = TMsgDlgType::mtInformation;
  TMsgDlgBtn default_button = TMsgDlgBtn::mbOK;
  std::vector<TMessageDialogButton *> buttons;  // owned by the dialog, in bit order
  TMessageDialogCheckBox *check_box = nullptr;  // the don't-show box, when there is one

  // Closing: the result the modal loop returns. A dialog closed from outside (a timer)
  // returns Cancel.
  void Close(int32_t result = mrCancel);
  bool Closed() const { return closed_; }
  int32_t ModalResult() const { return modal_result_; }

  // Presenters call this while they wait for an answer: it yields to the host and lets the
  // dialog's timer tick. It waits a little so that a waiting loop does not spin.
  void Idle();
  std::function<void()> on_idle;

 private:
  bool closed_ = false;
  int32_t modal_result_ = mrNone;
};

// Builds the dialog (not shown): message, type, buttons (named after their kind: "OK",
// "Help" ...), default button, laid out at the origin.
std::unique_ptr<TMessageDialog> CreateMessageDialog(const std::u16string &message, TMsgDlgType type,
                                                    TMsgDlgButtons buttons,
                                                    TMsgDlgBtn default_button);

// Adds the "Never show this again" box and makes room for it left of the buttons.
void AddDontShowCheckBox(TMessageDialog &dialog);

// ---- Presenters ------------------------------------------------------------------------------
// A folder asked of the user: the caption of the chooser, the text of its confirm button and
// the folder it opens at, which is also offered as the answer.
struct TFolderQuestion {
  std::u16string title;
  std::u16string button_text;
  std::u16string initial_folder;
};

// A presenter shows a built dialog modally and returns its result; it may tick the
// dialog's check box. While it waits it calls dialog.Idle(), and returns as soon as the
// dialog is Closed() (then with its ModalResult()).
// It also asks for folders: ChooseFolder returns the folder chosen, or the empty text when the
// user cancels; a presenter that cannot ask (this default) answers as a cancel.
class TDialogPresenter {
 public:
  virtual ~TDialogPresenter() = default;
  virtual int32_t ShowModal(TMessageDialog &dialog) = 0;
  virtual std::u16string ChooseFolder(const TFolderQuestion &question);
};

// Answers the default button at once and logs the message: for runs without a user. A folder
// question is logged and answered as a cancel.
class TBatchPresenter : public TDialogPresenter {
 public:
  int32_t ShowModal(TMessageDialog &dialog) override;
  std::u16string ChooseFolder(const TFolderQuestion &question) override;
};

// Answers from a queue; with the queue empty it answers nothing and waits for the dialog to
// close by itself (Cancel at once when nothing would close it). Records every dialog shown.
// Folder questions take the next of folder_answers (the empty text is a cancel), and are
// cancelled when none is left; each question asked is recorded.
class TScriptedPresenter : public TDialogPresenter {
 public:
  struct Answer {
    TMsgDlgBtn button;
    bool tick_box = false;
  };
  std::deque<Answer> answers;
  std::vector<std::u16string> shown_messages;
  std::vector<std::u16string> shown_captions;
  std::vector<platform::TRect> shown_bounds;
  std::deque<std::u16string> folder_answers;
  std::vector<TFolderQuestion> folder_questions;
  int32_t ShowModal(TMessageDialog &dialog) override;
  std::u16string ChooseFolder(const TFolderQuestion &question) override;
};

// The presenter in use (the batch one until another is installed); returns the previous one.
std::shared_ptr<TDialogPresenter> SetDialogPresenter(std::shared_ptr<TDialogPresenter> presenter);
TDialogPresenter &CurrentDialogPresenter();

// ---- The message dialog ----------------------------------------------------------------------
enum class TQuitType : uint8_t { q_ordinary_close = 0, q_already_saved = 1, q_timed_out = 2 };

// Where the remembered answer for a message is kept: the read/write folder, the first 50
// characters of the message cleaned up as a file name, ".QVDontTellMeAgain". Empty when the
// folder is not set or the cleaned name is empty.
std::u16string DontShowMarkerPath(const std::u16string &message);

using THelpHandler = std::function<void(const void *sender)>;

// Shows a message centred on its owner form and returns the button's result. With no owner
// the plain box is shown, without caption, timeout or check box. A timeout above 0 closes the
// dialog after that many seconds (Cancel, timed_out true); timed_out is false otherwise.
// With don't-show, a ticked box remembers the answer, and later calls with the same first 50
// characters of message return it without showing anything.
int32_t FormCentredMessageDlg(platform::TForm *owner, bool &timed_out,
                              const std::u16string &caption, const std::u16string &message,
                              TMsgDlgType type, TMsgDlgButtons buttons, int32_t help_ctx,
                              const THelpHandler &help, TMsgDlgBtn default_button,
                              int32_t timeout_seconds, bool with_dont_show);
int32_t FormCentredMessageDlg(platform::TForm *owner, bool &timed_out,
                              const std::u16string &message, TMsgDlgType type,
                              TMsgDlgButtons buttons, int32_t help_ctx, const THelpHandler &help,
                              TMsgDlgBtn default_button, int32_t timeout_seconds,
                              bool with_dont_show);
int32_t FormCentredMessageDlg(platform::TForm *owner, bool &timed_out,
                              const std::u16string &caption, const std::u16string &message,
                              TMsgDlgType type, TMsgDlgButtons buttons, int32_t help_ctx,
                              const THelpHandler &help, int32_t timeout_seconds,
                              bool with_dont_show);
int32_t FormCentredMessageDlg(platform::TForm *owner, bool &timed_out,
                              const std::u16string &message, TMsgDlgType type,
                              TMsgDlgButtons buttons, int32_t help_ctx, const THelpHandler &help,
                              int32_t timeout_seconds, bool with_dont_show);

// The default button the overloads without one choose: OK when shown, else Yes, else Retry.
TMsgDlgBtn DefaultButtonFor(TMsgDlgButtons buttons);
