/*
 * Renders a TMessageDialog as plain text and gets its result in one of two ways.
 * TTerminalPresenter prints the text, then prompts until an answer matches. ReadAnswer polls the
 * input descriptor in 100 ms steps and calls the dialog's Idle between polls, so a timer can close
 * the dialog while nobody types. A typed answer is lower-cased and matched by ButtonNamed against
 * the buttons' names or their 1-based numbers. TPrintingPresenter prints the same text and returns
 * the default button without reading anything.
 */
#include "cli/terminal_presenter.h"

#include <poll.h>
#include <unistd.h>

#include <cctype>
#include <iostream>
#include <optional>

#include "platform/utf16_text.h"

namespace qv7 {

namespace {

std::string Lowered(std::string text) {
  for (char &ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

// Reads one line from standard input while letting the dialog's timer run; nothing when the
// dialog closed itself or the input ended.
std::optional<std::string> ReadAnswer(TMessageDialog &dialog, int input) {
  std::string line;
  while (!dialog.Closed()) {
    pollfd waiting{input, POLLIN, 0};
    // Waiting at most 100 ms lets Idle run about ten times a second even when no key is pressed.
    const int ready = ::poll(&waiting, 1, 100);
    if (ready > 0) {
      // Bytes are read one at a time, so nothing after the newline is taken from the descriptor
      // and left unused for the next prompt.
      char ch = 0;
      // A read of 0 (end of input) or a failed read gives nothing, which ShowModal answers as
      // Cancel.
      if (::read(input, &ch, 1) != 1) return std::nullopt;
      if (ch == '\n') return line;
      line.push_back(ch);
    } else if (ready < 0) {
      return std::nullopt;
    }
    dialog.Idle();
  }
  return std::nullopt;
}

const TMessageDialogButton *ButtonNamed(const TMessageDialog &dialog, const std::string &answer) {
  for (size_t i = 0; i < dialog.buttons.size(); ++i) {
    // The answer is already lower-cased, so names match in any case; "2" picks buttons[1].
    if (Lowered(dialog.buttons[i]->Name()) == answer || std::to_string(i + 1) == answer) {
      return dialog.buttons[i];
    }
  }
  return nullptr;
}

}  // namespace

std::string DialogAsText(const TMessageDialog &dialog) {
  std::string text;
  if (!dialog.caption.empty()) text += "[" + platform::Utf16ToUtf8(dialog.caption) + "]\n";
  std::string message = platform::Utf16ToUtf8(dialog.message);
  for (size_t i = 0; i < message.size(); ++i) {
    // A CR followed by LF is dropped so that the pair makes one line break; a lone CR becomes LF.
    if (message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n') continue;
    text.push_back(message[i] == '\r' ? '\n' : message[i]);
  }
  text += "\n";
  if (dialog.check_box != nullptr) {
    text += "( ) " + platform::Utf16ToUtf8(dialog.check_box->caption) + "\n";
  }
  for (size_t i = 0; i < dialog.buttons.size(); ++i) {
    const std::string name = dialog.buttons[i]->Name();
    const bool is_default = dialog.buttons[i]->kind == dialog.default_button;
    text +=
        (i == 0 ? "" : " ") + std::to_string(i + 1) + ":" + (is_default ? "[" + name + "]" : name);
  }
  return text + "\n";
}

TTerminalPresenter::TTerminalPresenter() : TTerminalPresenter(STDIN_FILENO, std::cerr) {}

int32_t TTerminalPresenter::ShowModal(TMessageDialog &dialog) {
  out_ << DialogAsText(dialog);
  for (;;) {
    out_ << "> " << std::flush;
    std::optional<std::string> answer = ReadAnswer(dialog, input_);
    if (dialog.Closed()) {
      out_ << "\n(closed after waiting)\n";
      return dialog.ModalResult();
    }
    if (!answer) return mrCancel;
    std::string wanted = Lowered(*answer);
    // A trailing '!' is taken off before matching: "yes!" looks for "yes" and ticks the check box.
    const bool tick = !wanted.empty() && wanted.back() == '!';
    if (tick) wanted.pop_back();
    if (wanted == "h") {
      const TMessageDialogButton *help = ButtonNamed(dialog, "help");
      if (help != nullptr && help->on_click) help->on_click(help);
      continue;
    }
    const TMessageDialogButton *pressed = wanted.empty() ? nullptr : ButtonNamed(dialog, wanted);
    // The help button cannot be pressed by name or number; only "h" reaches its handler, and it
    // leaves the dialog open.
    if (!wanted.empty() && (pressed == nullptr || pressed->kind == TMsgDlgBtn::mbHelp)) {
      out_ << "answer with a button's name or number, Enter for the default, h for help\n";
      continue;
    }
    // The box is ticked only once a button has been accepted, so a refused answer ticks nothing.
    if (tick && dialog.check_box != nullptr) dialog.check_box->checked = true;
    return ModalResultOf(pressed != nullptr ? pressed->kind : dialog.default_button);
  }
}

int32_t TPrintingPresenter::ShowModal(TMessageDialog &dialog) {
  out_ << DialogAsText(dialog);
  return ModalResultOf(dialog.default_button);
}

}  // namespace qv7
