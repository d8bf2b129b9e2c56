#include "cli/terminal_presenter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>

namespace qv7 {
namespace {

// A pipe holding `typed`, closed for writing: what a user typed before the input ended.
class TypedInput {
 public:
  explicit TypedInput(const std::string &typed) {
    if (::pipe(ends_) != 0) return;
    const ssize_t written = ::write(ends_[1], typed.data(), typed.size());
    EXPECT_EQ(written, static_cast<ssize_t>(typed.size()));
    ::close(ends_[1]);
  }
  ~TypedInput() { ::close(ends_[0]); }
  TypedInput(const TypedInput &) = delete;
  TypedInput &operator=(const TypedInput &) = delete;
  int fd() const { return ends_[0]; }

 private:
  int ends_[2] = {-1, -1};
};

TEST(TerminalPresenter, AnswersAsTyped) {
  struct Case {
    const char *typed;
    int32_t result;
    int help_calls;
    bool ticked;
    const char *said;  // in the output after the dialog; empty for nothing in particular
  };
  const Case cases[] = {
      {"\n", mrNo, 0, false, ""},                     // Enter takes the default
      {"yes\n", mrYes, 0, false, ""},                 // a button by name
      {"YES\n", mrYes, 0, false, ""},                 // in any case
      {"1\n", mrYes, 0, false, ""},                   // or by its number
      {"h\n\n", mrNo, 1, false, ""},                  // help, and the dialog stays open
      {"h\nh\nyes\n", mrYes, 2, false, ""},           //
      {"yes!\n", mrYes, 0, true, ""},                 // "!" ticks the box
      {"", mrCancel, 0, false, ""},                   // the input ends
      {"h\n", mrCancel, 1, false, ""},                // ends after help
      {"maybe\n\n", mrNo, 0, false, "answer with"},   // not a button: asked again
      {"help\nno\n", mrNo, 0, false, "answer with"},  // Help is not an answer
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    auto dialog = CreateMessageDialog(
        u"Replace it?", TMsgDlgType::mtConfirmation,
        Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo) | Btn(TMsgDlgBtn::mbHelp), TMsgDlgBtn::mbNo);
    AddDontShowCheckBox(*dialog);
    int help_calls = 0;
    for (TMessageDialogButton *button : dialog->buttons)
      if (button->kind == TMsgDlgBtn::mbHelp)
        button->on_click = [&](const void *) { ++help_calls; };
    TypedInput input(c.typed);
    std::ostringstream out;
    TTerminalPresenter presenter(input.fd(), out);
    EXPECT_EQ(presenter.ShowModal(*dialog), c.result);
    EXPECT_EQ(help_calls, c.help_calls);
    EXPECT_EQ(dialog->check_box->checked, c.ticked);
    EXPECT_EQ(out.str().rfind(DialogAsText(*dialog), 0), 0u) << out.str();
    EXPECT_NE(out.str().find(c.said), std::string::npos) << out.str();
  }
}

TEST(TerminalPresenter, DialogAsTextMarksTheDefaultAndStartsLinesAtReturns) {
  auto dialog =
      CreateMessageDialog(u"first\rsecond\r\nthird", TMsgDlgType::mtConfirmation,
                          Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbCancel), TMsgDlgBtn::mbCancel);
  dialog->caption = u"saving";
  EXPECT_EQ(DialogAsText(*dialog), "[saving]\nfirst\nsecond\nthird\n1:OK 2:[Cancel]\n");
}

}  // namespace
}  // namespace qv7
