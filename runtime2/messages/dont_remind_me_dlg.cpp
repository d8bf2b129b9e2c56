/*
 * Builds message dialogs as in-memory models, lays them out, and passes them to a replaceable
 * presenter that shows them modally. FormCentredMessageDlg creates the dialog, wires its Help
 * buttons and optionally adds the don't-show box. A TWrapper then sets up the timeout timer
 * through the dialog's on_idle hook and looks for a marker file. The presenter loops on Idle until
 * the dialog is Closed, then the wrapper's quit reason decides the result. Shared state is the
 * process-wide presenter slot, Global_MessageHelpCtx and Global_user_ReadWrite_folder, which
 * locates the marker files.
 */
#include "runtime2/messages/dont_remind_me_dlg.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"
#include "runtime1/definitions/my_types.h"
#include "runtime1/files/WinGenOk.h"
#include "runtime1/files/file_utils.h"
#include "runtime1/files/logging_utilities.h"

namespace {
// Indexed by the TMsgDlgBtn value, so the order must match the enum. These strings become the
// button component names, and WireHelpButtons finds Help buttons by the "Help" entry.
const char *const kButtonNames[kMsgDlgButtonCount] = {"Yes",     "No",       "OK",     "Cancel",
                                                      "Abort",   "Retry",    "Ignore", "All",
                                                      "NoToAll", "YesToAll", "Help",   "Close"};
}  // namespace

const char *ButtonName(TMsgDlgBtn button) {
  const auto index = static_cast<size_t>(button);
  // A value outside the table gives the empty name instead of reading past the array.
  return index < std::size(kButtonNames) ? kButtonNames[index] : "";
}

// Walks the bits in enum order, so Btn(mbHelp) | Btn(mbOK) (bits 10 and 2) gives "OK,Help", not
// "Help,OK".
std::string ButtonNames(TMsgDlgButtons buttons) {
  std::string names;
  for (int bit = 0; bit < kMsgDlgButtonCount; ++bit) {
    if (!HasButton(buttons, static_cast<TMsgDlgBtn>(bit))) continue;
    if (!names.empty()) names += ",";
    names += kButtonNames[bit];
  }
  return names;
}

int32_t ModalResultOf(TMsgDlgBtn button) {
  switch (button) {
    case TMsgDlgBtn::mbYes:
      return mrYes;
    case TMsgDlgBtn::mbNo:
      return mrNo;
    case TMsgDlgBtn::mbOK:
      return mrOk;
    case TMsgDlgBtn::mbCancel:
      return mrCancel;
    case TMsgDlgBtn::mbAbort:
      return mrAbort;
    case TMsgDlgBtn::mbRetry:
      return mrRetry;
    case TMsgDlgBtn::mbIgnore:
      return mrIgnore;
    case TMsgDlgBtn::mbAll:
      return mrAll;
    case TMsgDlgBtn::mbNoToAll:
      return mrNoToAll;
    case TMsgDlgBtn::mbYesToAll:
      return mrYesToAll;
    case TMsgDlgBtn::mbHelp:
      return mrHelp;
    case TMsgDlgBtn::mbClose:
      return mrClose;
  }
  // Reached only for a value outside the enum, which has no button and so no result.
  return mrNone;
}

// ---- The dialog model ------------------------------------------------------------------------

namespace {

// Lines end at CR or LF and wrap at kDlgWrapChars characters: the widest line and the number
// of lines shown.
constexpr size_t kDlgWrapChars = 100;
// Example: u"ab\r\ncdef" gives widest 4 and 2 lines. A 250-character line counts as width 100 and
// 3 lines.
std::pair<size_t, int32_t> MessageExtent(const std::u16string &message) {
  size_t widest = 0;
  int32_t lines = 0;
  size_t start = 0;
  // Using <= makes an empty message one line of width 0, and a trailing break adds one more empty
  // line.
  while (start <= message.size()) {
    size_t end = message.find_first_of(u"\r\n", start);
    if (end == std::u16string::npos) end = message.size();
    const size_t length = end - start;
    widest = std::max(widest, std::min(length, kDlgWrapChars));
    lines +=
        static_cast<int32_t>(std::max<size_t>(1, (length + kDlgWrapChars - 1) / kDlgWrapChars));
    // A CR LF pair is skipped as one break, while a lone CR or LF each end a line, so u"\n\r"
    // makes three lines.
    if (end < message.size() && message[end] == u'\r' && end + 1 < message.size() &&
        message[end + 1] == u'\n') {
      ++end;
    }
    start = end + 1;
  }
  return {widest, lines};
}

// A one-second timer owned by the dialog; the dialog's idle calls poll it.
class TDialogTimer : public platform::TComponent {
 public:
  // The first tick comes one interval after construction, not at the first Poll.
  explicit TDialogTimer(std::function<void()> on_timer)
      : platform::TComponent("Timer"),
        on_timer_(std::move(on_timer)),
        next_(std::chrono::steady_clock::now() + kInterval) {}
  void Poll() {
    if (std::chrono::steady_clock::now() < next_) return;
    // Advancing from the old deadline rather than from now means a late Poll does not lose ticks:
    // each later Poll fires once until the deadline catches up.
    next_ += kInterval;
    on_timer_();  // may free this timer: nothing is touched afterwards
  }

 private:
  static constexpr std::chrono::milliseconds kInterval{1000};
  std::function<void()> on_timer_;
  std::chrono::steady_clock::time_point next_;
};

}  // namespace

TMessageDialogButton::TMessageDialogButton(TMsgDlgBtn kind, std::string name)
    : platform::TControl(std::move(name)), kind(kind) {}

// Only records the state; the presenter's wait loop sees Closed() and returns this result.
void TMessageDialog::Close(int32_t result) {
  closed_ = true;
  modal_result_ = result;
}

// Each call runs on_idle, which is where the TWrapper timer is polled, so a timeout only advances
// while a presenter is calling Idle.
void TMessageDialog::Idle() {
  platform::CallYieldHook();
  if (on_idle) on_idle();
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

std::unique_ptr<TMessageDialog> CreateMessageDialog(const std::u16string &message, TMsgDlgType type,
                                                    TMsgDlgButtons buttons,
                                                    TMsgDlgBtn default_button) {
  auto dialog = std::make_unique<TMessageDialog>();
  dialog->message = message;
  dialog->type = type;
  dialog->default_button = default_button;
  for (int bit = 0; bit < kMsgDlgButtonCount; ++bit) {
    // Only the low kMsgDlgButtonCount bits are read; higher bits of the set are ignored.
    if ((buttons & (1u << bit)) == 0) continue;
    dialog->buttons.push_back(dialog->Own(std::make_unique<TMessageDialogButton>(
        static_cast<TMsgDlgBtn>(bit), ButtonName(static_cast<TMsgDlgBtn>(bit)))));
  }
  const auto [longest, lines] = MessageExtent(message);
  const auto count = static_cast<int32_t>(dialog->buttons.size());
  const int32_t row = count * kDlgButtonWidth + std::max(count - 1, 0) * kDlgButtonGap;
  const int32_t text_width = static_cast<int32_t>(longest) * kDlgCharWidth;
  const int32_t text_lines = std::min(lines, 60);  // a taller text scrolls
  dialog->SetClientWidth(std::max(text_width, row) + 2 * kDlgMargin);
  const int32_t buttons_top = 2 * kDlgMargin + text_lines * kDlgLineHeight;
  int32_t left = (dialog->ClientWidth() - row) / 2;
  for (TMessageDialogButton *button : dialog->buttons) {
    button->bounds = {left, buttons_top, kDlgButtonWidth, kDlgButtonHeight};
    left += kDlgButtonWidth + kDlgButtonGap;
  }
  // With no buttons the dialog gets no button row and no bottom margin below the text.
  dialog->SetClientHeight(buttons_top + (count > 0 ? kDlgButtonHeight + kDlgMargin : 0));
  return dialog;
}

// Every button moves right by the box width plus 16, and the client widens to at least 300 and to
// fit the rightmost button plus 16. The box sits at left 8, bottom-aligned with the last button,
// or 16 above the bottom edge when there are no buttons.
void AddDontShowCheckBox(TMessageDialog &dialog) {
  TMessageDialogCheckBox *box = dialog.Own(std::make_unique<TMessageDialogCheckBox>());
  box->caption = u"Never show this again";
  box->bounds.width = kDlgCheckBoxWidth;
  box->bounds.height = kDlgCheckBoxHeight;
  dialog.check_box = box;
  dialog.SetClientWidth(std::max(dialog.ClientWidth(), 2 * kDlgCheckBoxWidth));
  for (TMessageDialogButton *button : dialog.buttons) {
    button->bounds.left += kDlgCheckBoxWidth + 16;
    dialog.SetClientWidth(std::max(dialog.ClientWidth(), button->bounds.Right() + 16));
  }
  box->bounds.left = 8;
  if (dialog.buttons.empty()) {
    box->bounds.top = dialog.ClientHeight() - kDlgCheckBoxHeight - 16;
  } else {
    const platform::TRect &last = dialog.buttons.back()->bounds;
    box->bounds.top = last.top + last.height - kDlgCheckBoxHeight;
  }
}

// ---- Presenters ------------------------------------------------------------------------------

int32_t TBatchPresenter::ShowModal(TMessageDialog &dialog) {
  // The message is flattened to one log line, each CR and LF becoming a space, so CR LF gives two
  // spaces. The default button's result comes back without waiting, and the check box is never
  // ticked, so no marker is written.
  std::u16string line = dialog.caption.empty() ? u"" : dialog.caption + u": ";
  for (char16_t ch : dialog.message) line.push_back(ch == u'\r' || ch == u'\n' ? u' ' : ch);
  AddToLogFile(line);
  return ModalResultOf(dialog.default_button);
}

int32_t TScriptedPresenter::ShowModal(TMessageDialog &dialog) {
  // Recording happens before answering, so queued answers and waited-for dialogs are both
  // recorded.
  shown_messages.push_back(dialog.message);
  shown_captions.push_back(dialog.caption);
  shown_bounds.push_back(dialog.bounds);
  if (!answers.empty()) {
    const Answer answer = answers.front();
    answers.pop_front();
    // tick_box has an effect only on a dialog that has the don't-show box.
    if (answer.tick_box && dialog.check_box != nullptr) dialog.check_box->checked = true;
    return ModalResultOf(answer.button);
  }
  // on_idle is set only for a positive timeout, so a dialog without one returns Cancel here
  // instead of looping forever.
  if (!dialog.on_idle) return mrCancel;  // nothing would ever close it
  while (!dialog.Closed()) dialog.Idle();
  return dialog.ModalResult();
}

std::u16string TDialogPresenter::ChooseFolder(const TFolderQuestion &) {
  return {};
}

std::u16string TBatchPresenter::ChooseFolder(const TFolderQuestion &question) {
  AddToLogFile(question.title + u": no folder chosen (batch run)");
  return {};
}

std::u16string TScriptedPresenter::ChooseFolder(const TFolderQuestion &question) {
  folder_questions.push_back(question);
  // An empty queued answer is indistinguishable from a cancel.
  if (folder_answers.empty()) return {};
  std::u16string answer = std::move(folder_answers.front());
  folder_answers.pop_front();
  return answer;
}

namespace {
std::shared_ptr<TDialogPresenter> &PresenterSlot() {
  // Allocated once and never freed, so the slot stays usable even during static destruction; it
  // starts with a batch presenter.
  static auto *slot = new std::shared_ptr<TDialogPresenter>(std::make_shared<TBatchPresenter>());
  return *slot;
}
}  // namespace

std::shared_ptr<TDialogPresenter> SetDialogPresenter(std::shared_ptr<TDialogPresenter> presenter) {
  // A null presenter becomes a batch one, so CurrentDialogPresenter always dereferences a live
  // object.
  if (presenter == nullptr) presenter = std::make_shared<TBatchPresenter>();
  return std::exchange(PresenterSlot(), std::move(presenter));
}

TDialogPresenter &CurrentDialogPresenter() {
  return *PresenterSlot();
}

// ---- The message dialog ----------------------------------------------------------------------

namespace {

constexpr size_t kMarkerPrefixChars = 50;
constexpr std::u16string_view kMarkerExtension = u".QVDontTellMeAgain";
constexpr std::string_view kResultKey = "result=";

// One shown dialog: its timer, and why it was closed.
class TWrapper {
 public:
  // The lambdas capture this, so the wrapper must outlive the modal loop that calls on_idle. With
  // a marker already on disk the dialog is closed at once and QuitReason tells the caller to skip
  // showing it.
  TWrapper(TMessageDialog &dialog, const std::u16string &message, int32_t timeout_seconds,
           bool with_dont_show)
      : PaiForm(dialog),
        current_instruction(message),
        TimeoutSeconds(timeout_seconds),
        WithDontShow(with_dont_show) {
    if (TimeoutSeconds > 0) {
      FTimer = dialog.Own(std::make_unique<TDialogTimer>([this] { HandleTimer(); }));
      dialog.on_idle = [this] {
        // FTimer is cleared by Quit, so polling stops after the dialog is closed.
        if (FTimer != nullptr) FTimer->Poll();
      };
    }
    if (WithDontShow) {
      const std::u16string path = DontShowMarkerPath(current_instruction);
      if (!path.empty() && platform::FileExists(platform::Utf16ToUtf8(path))) {
        Quit(TQuitType::q_already_saved);
      }
    }
  }

  // Every quit reason closes with Cancel, which ends the presenter's wait loop; the caller tells
  // the reasons apart through QuitReason.
  void Quit(TQuitType how) {
    QuitReason = how;
    seconds = 0;
    if (FTimer != nullptr) {
      TDialogTimer *timer = FTimer;
      FTimer = nullptr;
      // The timer may be the caller: keep it alive until the dialog is freed.
      retired_ = PaiForm.Release(timer);
    }
    PaiForm.Close(mrCancel);
  }

  // Example: with TimeoutSeconds 3 the third tick, about three seconds after construction, quits
  // as timed out.
  void HandleTimer() {
    ++seconds;
    if (seconds >= TimeoutSeconds) Quit(TQuitType::q_timed_out);
  }

  TQuitType QuitReason = TQuitType::q_ordinary_close;

 private:
  TMessageDialog &PaiForm;
  std::u16string current_instruction;
  TDialogTimer *FTimer = nullptr;
  int32_t TimeoutSeconds;
  int32_t seconds = 0;
  bool WithDontShow;
  // Holds the released timer so that a Quit called from inside its Poll does not destroy the
  // object still running.
  std::unique_ptr<platform::TComponent> retired_;
};

// The answer a marker remembers: its "result=N" line; Cancel for a marker without one.
int32_t RememberedResult(const std::u16string &path) {
  // Only the first 4096 bytes are read, so the "result=" line must appear within them.
  const auto bytes = platform::ReadFilePrefix(platform::Utf16ToUtf8(path), 4096);
  if (!bytes) return mrCancel;
  const std::string text(bytes->begin(), bytes->end());
  const size_t at = text.find(kResultKey);
  if (at == std::string::npos) return mrCancel;
  int32_t value = 0;
  size_t i = at + kResultKey.size();
  size_t digits = 0;
  // At most six digits are taken, so the value cannot overflow; "result=6" gives 6 (mrYes). A
  // missing file, key or digit gives Cancel.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 6; ++i, ++digits) {
    value = value * 10 + (text[i] - '0');
  }
  return digits > 0 ? value : mrCancel;
}

// Writes the marker for a ticked box: the day's date, then the answer. Only into an existing
// read/write folder; a failure is logged, never raised.
void WriteMarker(const std::u16string &message, int32_t result) {
  // No marker is written when the folder is unset or does not exist; the answer is then simply not
  // remembered.
  if (Global_user_ReadWrite_folder.empty() ||
      !platform::FolderExists(platform::Utf16ToUtf8(Global_user_ReadWrite_folder))) {
    return;
  }
  const std::u16string path = DontShowMarkerPath(message);
  if (path.empty()) return;
  const std::string date = platform::Utf16ToUtf8(
      platform::FormatDateTime(UserDefaultFormatSettings.ShortDateFormat, platform::NowAsDateTime(),
                               UserDefaultFormatSettings));
  // Content example: the short date on the first line, then "result=6".
  const std::string content = date + "\n" + std::string(kResultKey) + std::to_string(result) + "\n";
  std::string error;
  if (!platform::WriteFileAtomically(platform::Utf16ToUtf8(path), content.data(), content.size(),
                                     &error)) {
    AddToLogFile(u"could not remember the answer in " + path + u": " +
                 platform::Utf8ToUtf16(error));
  }
}

void WireHelpButtons(TMessageDialog &dialog, const THelpHandler &help) {
  for (TMessageDialogButton *button : dialog.buttons) {
    // Matches by component name, so only buttons built from the "Help" entry of kButtonNames get
    // the handler.
    if (button->Name() == "Help") button->on_click = help;
  }
}

}  // namespace

std::u16string DontShowMarkerPath(const std::u16string &message) {
  if (Global_user_ReadWrite_folder.empty()) return {};
  // Never keeps half of a surrogate pair.
  const size_t length =
      platform::CharacterStartAtOrBefore(message, std::min(message.size(), kMarkerPrefixChars));
  const std::u16string name = CleanedUpFilename(std::u16string_view(message).substr(0, length));
  if (name.empty()) return {};
  std::u16string path = Global_user_ReadWrite_folder;
  // The folder is non-empty here because of the earlier check, so back() is valid.
  if (path.back() != u'/') path.push_back(u'/');
  return path + name + std::u16string(kMarkerExtension);
}

TMsgDlgBtn DefaultButtonFor(TMsgDlgButtons buttons) {
  if (HasButton(buttons, TMsgDlgBtn::mbOK)) return TMsgDlgBtn::mbOK;
  if (HasButton(buttons, TMsgDlgBtn::mbYes)) return TMsgDlgBtn::mbYes;
  // Retry is chosen even when it is not in the set: for No|Cancel the default is mbRetry.
  return TMsgDlgBtn::mbRetry;
}

int32_t FormCentredMessageDlg(platform::TForm *owner, bool &timed_out,
                              const std::u16string &caption, const std::u16string &message,
                              TMsgDlgType type, TMsgDlgButtons buttons, int32_t help_ctx,
                              const THelpHandler &help, TMsgDlgBtn default_button,
                              int32_t timeout_seconds, bool with_dont_show) {
  // Reset on every call, so that an earlier timeout never colours this answer.
  timed_out = false;
  std::unique_ptr<TMessageDialog> dialog =
      CreateMessageDialog(message, type, buttons, default_button);
  // Set before either path, so the help context also applies when there is no owner.
  Global_MessageHelpCtx = help_ctx;
  WireHelpButtons(*dialog, help);
  // With no owner the dialog has no caption, box or timer, so timed_out stays false and nothing is
  // remembered.
  if (owner == nullptr) return CurrentDialogPresenter().ShowModal(*dialog);
  if (!caption.empty()) dialog->caption = caption;
  if (with_dont_show) AddDontShowCheckBox(*dialog);
  // The timer starts here, so the timeout counts from construction of the wrapper, not from when
  // the presenter begins.
  TWrapper wrapper(*dialog, message, timeout_seconds, with_dont_show);
  if (wrapper.QuitReason == TQuitType::q_already_saved) {
    // A remembered answer is returned without showing the dialog or rewriting the marker.
    return RememberedResult(DontShowMarkerPath(message));
  }
  dialog->CentreOn(*owner);
  // The owner holds the dialog while it is shown, and Release hands it back so it is freed when
  // this function returns.
  TMessageDialog *shown = owner->Own(std::move(dialog));
  const int32_t answer = CurrentDialogPresenter().ShowModal(*shown);
  dialog.reset(static_cast<TMessageDialog *>(owner->Release(shown).release()));
  timed_out = wrapper.QuitReason == TQuitType::q_timed_out;
  // A timeout overrides whatever the presenter returned.
  const int32_t result = timed_out ? mrCancel : answer;
  // The marker stores the final result, so a ticked box on a timed-out dialog remembers Cancel.
  if (dialog->check_box != nullptr && dialog->check_box->checked) WriteMarker(message, result);
  return result;
}

int32_t FormCentredMessageDlg(platform::TForm *owner, bool &timed_out,
                              const std::u16string &message, TMsgDlgType type,
                              TMsgDlgButtons buttons, int32_t help_ctx, const THelpHandler &help,
                              TMsgDlgBtn default_button, int32_t timeout_seconds,
                              bool with_dont_show) {
  // The empty caption leaves the dialog's own caption unchanged, since only a non-empty caption is
  // applied.
  return FormCentredMessageDlg(owner, timed_out, u"", message, type, buttons, help_ctx, help,
                               default_button, timeout_seconds, with_dont_show);
}

int32_t FormCentredMessageDlg(platform::TForm *owner, bool &timed_out,
                              const std::u16string &caption, const std::u16string &message,
                              TMsgDlgType type, TMsgDlgButtons buttons, int32_t help_ctx,
                              const THelpHandler &help, int32_t timeout_seconds,
                              bool with_dont_show) {
  // The default button comes from DefaultButtonFor: OK, else Yes, else Retry.
  return FormCentredMessageDlg(owner, timed_out, caption, message, type, buttons, help_ctx, help,
                               DefaultButtonFor(buttons), timeout_seconds, with_dont_show);
}

int32_t FormCentredMessageDlg(platform::TForm *owner, bool &timed_out,
                              const std::u16string &message, TMsgDlgType type,
                              TMsgDlgButtons buttons, int32_t help_ctx, const THelpHandler &help,
                              int32_t timeout_seconds, bool with_dont_show) {
  return FormCentredMessageDlg(owner, timed_out, u"", message, type, buttons, help_ctx, help,
                               DefaultButtonFor(buttons), timeout_seconds, with_dont_show);
}
