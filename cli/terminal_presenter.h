// Message dialogs at a terminal: the question on standard error, the answer typed on standard
// input. qv7 installs it when standard input is a terminal.
#pragma once

#include <iosfwd>
#include <string>

#include "runtime2/messages/dont_remind_me_dlg.h"

namespace qv7 {

// The dialog as lines of text: caption, message (a CR or LF starts a new line), the check box,
// and the buttons with the default one in brackets.
std::string DialogAsText(const TMessageDialog &dialog);

// Shows the dialog and reads the answer: Enter takes the default button, a button's name (or
// its number in the list) presses it, "h" calls the help handler without closing, and a "!"
// after the answer ticks "Never show this again". While it waits the dialog's timer runs.
// The end of input answers Cancel.
class TTerminalPresenter : public TDialogPresenter {
 public:
  // Reads answers from the file descriptor `input` (standard input) and writes the dialog and
  // prompts to `out` (standard error).
  TTerminalPresenter();
  TTerminalPresenter(int input, std::ostream &out) : input_(input), out_(out) {}
  int32_t ShowModal(TMessageDialog &dialog) override;

 private:
  int input_;
  std::ostream &out_;
};

// Writes the dialog to `out` and answers its default button: for runs without a terminal
// that still want to see the dialog (qv7 messages show).
class TPrintingPresenter : public TDialogPresenter {
 public:
  explicit TPrintingPresenter(std::ostream &out) : out_(out) {}
  int32_t ShowModal(TMessageDialog &dialog) override;

 private:
  std::ostream &out_;
};

}  // namespace qv7
