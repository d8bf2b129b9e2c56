/*
 * Tests FormCentredMessageDlg and its "never show this again" check box with no real window on
 * screen. The fixture installs a TScriptedPresenter, which returns queued answers and records each
 * shown message, rectangle and caption. It also points Global_user_ReadWrite_folder at a temporary
 * directory, where DontShowMarkerPath places the marker files that remember an answer. TearDown
 * restores both globals, because later tests install presenters of their own. The tests cover
 * remembering an answer, a marker without an answer, a missing folder, timeouts, default buttons,
 * the Help handler, check-box layout and centring on the owner.
 */
#include "runtime2/messages/dont_remind_me_dlg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/utf16_text.h"
#include "runtime1/definitions/my_types.h"
#include "test_support.h"

namespace {

// Button sets are bit masks made by OR-ing Btn of each button; kYesNo is the set Ask always
// offers.
constexpr TMsgDlgButtons kOkHelp = Btn(TMsgDlgBtn::mbOK) | Btn(TMsgDlgBtn::mbHelp);
constexpr TMsgDlgButtons kYesNo = Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo);

// Installs a scripted presenter and a scratch read/write folder for one test.
class DialogTest : public ::testing::Test {
 protected:
  // The presenter returned here is kept so that TearDown can put it back. The owner's rectangle
  // (left 100, top 50, 800 by 600) is what the centring test checks its numbers against.
  void SetUp() override {
    previous_ = SetDialogPresenter(presenter_);
    saved_folder_ = Global_user_ReadWrite_folder;
    Global_user_ReadWrite_folder = platform::Utf8ToUtf16(folder_.path());
    owner_.bounds = {100, 50, 800, 600};
  }
  void TearDown() override {
    SetDialogPresenter(previous_);
    Global_user_ReadWrite_folder = saved_folder_;
  }
  // Every call is an mtConfirmation Yes/No dialog with help topic 0 and no help handler. With
  // timeout 0 no timer ends the dialog; the timeout test shows that 1 lasts about one second.
  int32_t Ask(const std::u16string &message, bool &timed_out, int32_t timeout = 0,
              bool dont_show = true) {
    return FormCentredMessageDlg(&owner_, timed_out, message, TMsgDlgType::mtConfirmation, kYesNo,
                                 0, nullptr, timeout, dont_show);
  }

  // Each queued answer is used once, in order. A second member of true ticks the don't-show box,
  // which is what makes the first test write a marker.
  std::shared_ptr<TScriptedPresenter> presenter_ = std::make_shared<TScriptedPresenter>();
  std::shared_ptr<TDialogPresenter> previous_;
  std::u16string saved_folder_;
  test_support::TempDir folder_;
  platform::TForm owner_;
};

// timed_out is set to true before each call, so each check proves that the call itself clears it.
TEST_F(DialogTest, TickedBoxRemembersTheAnswerForTheFirstFiftyCharacters) {
  const std::u16string head(50, u'x');
  bool timed_out = true;
  presenter_->answers.push_back({TMsgDlgBtn::mbNo, true});
  EXPECT_EQ(Ask(head + u" first ending", timed_out), mrNo);
  EXPECT_FALSE(timed_out);
  // The marker path built from the 50-character head alone is the file the first, longer message
  // created.
  const std::u16string marker = DontShowMarkerPath(head);
  ASSERT_FALSE(marker.empty());
  EXPECT_TRUE(std::filesystem::exists(platform::Utf16ToUtf8(marker)));

  // Same first 50 characters, different rest: not shown, the remembered No comes back.
  timed_out = true;
  EXPECT_EQ(Ask(head + u" another ending", timed_out), mrNo);
  EXPECT_FALSE(timed_out);
  // The second call never reached the presenter: it was answered from the marker.
  EXPECT_EQ(presenter_->shown_messages.size(), 1u);
}

// The marker is written by hand and holds no answer, so the dialog reports mrCancel and is not
// shown.
TEST_F(DialogTest, MarkerWithoutAnAnswerGivesCancel) {
  const std::u16string message = u"Old marker";
  std::ofstream(platform::Utf16ToUtf8(DontShowMarkerPath(message))) << "12/1/2025\n";
  bool timed_out = true;
  EXPECT_EQ(Ask(message, timed_out), mrCancel);
  EXPECT_FALSE(timed_out);
  EXPECT_TRUE(presenter_->shown_messages.empty());
  // Without the don't-show box the marker is ignored.
  presenter_->answers.push_back({TMsgDlgBtn::mbYes});
  // dont_show false skips the marker lookup, so the dialog is shown and the queued Yes comes back.
  EXPECT_EQ(Ask(message, timed_out, 0, false), mrYes);
}

// An empty message gives no marker path, and so does an empty folder. A folder that does not exist
// still lets a ticked dialog return its answer, but the folder is not created.
TEST_F(DialogTest, NoMarkerWithoutAFolderOrAName) {
  bool timed_out = false;
  EXPECT_TRUE(DontShowMarkerPath(u"").empty());
  Global_user_ReadWrite_folder = platform::Utf8ToUtf16(folder_ / "missing");
  presenter_->answers.push_back({TMsgDlgBtn::mbYes, true});
  EXPECT_EQ(Ask(u"ticked without a folder", timed_out), mrYes);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
  Global_user_ReadWrite_folder.clear();
  EXPECT_TRUE(DontShowMarkerPath(u"anything").empty());
}

// No answer is queued, so only the 1-second timer can end the dialog. The bounds of 950 ms and 3 s
// leave room for timer granularity.
TEST_F(DialogTest, UnansweredDialogTimesOutWithCancelAndTheFlagSet) {
  bool timed_out = false;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Ask(u"Nobody answers", timed_out, 1, false), mrCancel);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(timed_out);
  EXPECT_GE(elapsed, std::chrono::milliseconds(950));
  EXPECT_LT(elapsed, std::chrono::seconds(3));
  // The next call starts with the flag false: a stale timeout never turns its answer into one.
  presenter_->answers.push_back({TMsgDlgBtn::mbNo});
  EXPECT_EQ(Ask(u"Answered", timed_out, 2, false), mrNo);
  EXPECT_FALSE(timed_out);
}

// Abort|Ignore holds neither OK nor Yes, so it falls through to Retry. Yes|OK shows that OK wins
// over Yes.
TEST(DefaultButton, OverloadsWithoutOneChooseOkThenYesThenRetry) {
  const struct {
    TMsgDlgButtons buttons;
    TMsgDlgBtn expected;
  } cases[] = {
      {Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbOK), TMsgDlgBtn::mbOK},
      {kYesNo | Btn(TMsgDlgBtn::mbCancel), TMsgDlgBtn::mbYes},
      {Btn(TMsgDlgBtn::mbAbort) | Btn(TMsgDlgBtn::mbIgnore), TMsgDlgBtn::mbRetry},
  };
  auto previous = SetDialogPresenter(std::make_shared<TBatchPresenter>());
  platform::TForm owner;
  for (const auto &c : cases) {
    EXPECT_EQ(DefaultButtonFor(c.buttons), c.expected);
    bool timed_out = false;
    // The batch presenter answers the default at once.
    EXPECT_EQ(FormCentredMessageDlg(&owner, timed_out, u"m", TMsgDlgType::mtWarning, c.buttons, 0,
                                    nullptr, 0, false),
              ModalResultOf(c.expected));
  }
  // This test has no fixture, so it restores the presenter itself. EXPECT failures do not return
  // early, so this line always runs.
  SetDialogPresenter(previous);
}

// Presses Help once (which must not close the dialog), then OK.
class HelpPressingPresenter : public TDialogPresenter {
 public:
  // Every button that has an on_click handler is clicked, in button order, and its name is
  // recorded. mrOk is always returned, so the test sees only which buttons were given a handler.
  int32_t ShowModal(TMessageDialog &dialog) override {
    for (TMessageDialogButton *button : dialog.buttons) {
      if (button->on_click) {
        clicked.push_back(button->Name());
        button->on_click(button);
      }
    }
    return mrOk;
  }
  std::vector<std::string> clicked;
};

TEST(HelpButton, OnlyTheButtonNamedHelpCallsTheHandlerWithTheTopicSet) {
  auto presenter = std::make_shared<HelpPressingPresenter>();
  auto previous = SetDialogPresenter(presenter);
  platform::TForm owner;
  int32_t topic_seen = -1;
  // The handler reads the global help topic rather than an argument, which proves that the topic
  // is set before the click.
  const THelpHandler help = [&](const void *) { topic_seen = Global_MessageHelpCtx; };
  bool timed_out = false;
  FormCentredMessageDlg(&owner, timed_out, u"m", TMsgDlgType::mtInformation, kOkHelp, 2042, help, 0,
                        false);
  // This dialog has no Help button, so topic 7 never reaches the handler and nothing more is
  // clicked.
  FormCentredMessageDlg(&owner, timed_out, u"m", TMsgDlgType::mtInformation, Btn(TMsgDlgBtn::mbOK),
                        7, help, 0, false);
  EXPECT_EQ(presenter->clicked, std::vector<std::string>{"Help"});
  EXPECT_EQ(topic_seen, 2042);
  SetDialogPresenter(previous);
}

// The box is 150 wide and starts at 8, so each button moves right by 150 + 16 = 166. The client
// width is the larger of 300 and the last button's right edge plus 16.
TEST(DialogGeometry, CheckBoxMovesTheButtonsAndSitsOnTheirBottomLine) {
  auto dialog =
      CreateMessageDialog(u"Short", TMsgDlgType::mtInformation, kOkHelp, TMsgDlgBtn::mbOK);
  ASSERT_EQ(dialog->buttons.size(), 2u);
  const platform::TRect ok_before = dialog->buttons[0]->bounds;
  const platform::TRect help_before = dialog->buttons[1]->bounds;
  AddDontShowCheckBox(*dialog);
  ASSERT_NE(dialog->check_box, nullptr);
  EXPECT_EQ(dialog->check_box->caption, u"Never show this again");
  EXPECT_EQ(dialog->buttons[0]->bounds.left, ok_before.left + 150 + 16);
  EXPECT_EQ(dialog->buttons[1]->bounds.left, help_before.left + 150 + 16);
  EXPECT_EQ(dialog->ClientWidth(), std::max(300, dialog->buttons[1]->bounds.Right() + 16));
  const platform::TRect box = dialog->check_box->bounds;
  EXPECT_EQ(box.left, 8);
  EXPECT_EQ(box.width, 150);
  EXPECT_EQ(box.Bottom(), dialog->buttons[0]->bounds.Bottom());

  // With no buttons there is no bottom line to share, so the box sits 16 above the bottom of the
  // client area.
  auto bare = CreateMessageDialog(u"x", TMsgDlgType::mtInformation, 0, TMsgDlgBtn::mbOK);
  AddDontShowCheckBox(*bare);
  EXPECT_EQ(bare->check_box->bounds.top,
            bare->ClientHeight() - bare->check_box->bounds.height - 16);
}

TEST_F(DialogTest, DialogIsCentredOnItsOwnerAndCarriesTheCaption) {
  presenter_->answers.push_back({TMsgDlgBtn::mbOK});
  bool timed_out = false;
  FormCentredMessageDlg(&owner_, timed_out, u"Saving", u"Centred", TMsgDlgType::mtInformation,
                        Btn(TMsgDlgBtn::mbOK), 0, nullptr, 0, false);
  ASSERT_EQ(presenter_->shown_bounds.size(), 1u);
  const platform::TRect shown = presenter_->shown_bounds[0];
  // Centring on the owner: a dialog 400 wide lands at 100 + (800 - 400) / 2 = 300.
  EXPECT_EQ(shown.left, 100 + (800 - shown.width) / 2);
  EXPECT_EQ(shown.top, 50 + (600 - shown.height) / 2);
  EXPECT_EQ(presenter_->shown_captions[0], u"Saving");
  // With no owner the plain box ignores caption, timeout and the box.
  presenter_->answers.push_back({TMsgDlgBtn::mbYes, true});
  // Without an owner the caption, the 5-second timeout and the ticked box all go unused, yet the
  // answer still comes back.
  EXPECT_EQ(FormCentredMessageDlg(nullptr, timed_out, u"Saving", u"Plain",
                                  TMsgDlgType::mtInformation, kYesNo, 0, nullptr, 5, true),
            mrYes);
  EXPECT_EQ(presenter_->shown_captions[1], u"");
  EXPECT_TRUE(DontShowMarkerPath(u"Plain").empty() ||
              !std::filesystem::exists(platform::Utf16ToUtf8(DontShowMarkerPath(u"Plain"))));
  // None of the dialogs is left among the owner's components.
  EXPECT_TRUE(owner_.Components().empty());
}

}  // namespace
