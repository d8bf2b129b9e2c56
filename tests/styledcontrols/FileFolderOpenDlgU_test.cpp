#include "styledcontrols/FileFolderOpenDlgU.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime2/messages/dont_remind_me_dlg.h"

namespace {

// Installs a scripted presenter for one test.
class ChooserTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = SetDialogPresenter(scripted_); }
  void TearDown() override { SetDialogPresenter(previous_); }
  std::shared_ptr<TScriptedPresenter> scripted_ = std::make_shared<TScriptedPresenter>();

 private:
  std::shared_ptr<TDialogPresenter> previous_;
};

TEST_F(ChooserTest, ChosenFolderAsksThePresenter) {
  scripted_->folder_answers = {u"/data/corpora", u""};
  EXPECT_EQ(ChosenFolder(u"Pick", u"Use", u"/data"), u"/data/corpora");
  EXPECT_EQ(ChosenFolder(u"Pick", u"Use", u"/data"), u"");  // cancelled
  EXPECT_EQ(ChosenFolder(u"Pick", u"Use", u"/data"), u"");  // nobody answers
  ASSERT_EQ(scripted_->folder_questions.size(), 3u);
  EXPECT_EQ(scripted_->folder_questions[0].title, u"Pick");
  EXPECT_EQ(scripted_->folder_questions[0].button_text, u"Use");
  EXPECT_EQ(scripted_->folder_questions[0].initial_folder, u"/data");
}

TEST(Chooser, BatchRunsCancel) {
  const auto previous = SetDialogPresenter(std::make_shared<TBatchPresenter>());
  EXPECT_EQ(ChosenFolder(u"Pick", u"Use", u"/data"), u"");
  SetDialogPresenter(previous);
}

// The browse button: a folder chosen becomes the folder and the text and is announced; a
// cancel changes nothing and announces nothing. The question starts from the text as it is
// after OnButtonPressing.
TEST_F(ChooserTest, BrowseButton) {
  const struct {
    const char *name;
    std::optional<std::u16string> answer;  // none: nothing queued
    std::u16string folder, text;
    int chosen;
  } cases[] = {
      {"chosen", u"/data/new", u"/data/new", u"/data/new", 1},
      {"cancelled", u"", u"/data/old", u"/data/typed", 0},
      {"nobody answers", std::nullopt, u"/data/old", u"/data/typed", 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    scripted_->folder_answers.clear();
    scripted_->folder_questions.clear();
    if (c.answer) scripted_->folder_answers.push_back(*c.answer);
    TMyOpenFileDialog edit("FolderEdit");
    // A first choice sets the folder that a cancel must keep.
    scripted_->folder_answers.push_front(u"/data/old");
    edit.ButtonClick();
    edit.text = u"typed";
    std::vector<std::string> events;
    edit.OnButtonPressing = [&](TMyOpenFolderDialog &sender) {
      events.push_back("pressing");
      sender.text = u"/data/typed";
    };
    int chosen = 0;
    edit.OnFolderChosen = [&](TMyOpenFolderDialog &sender) {
      events.push_back("chosen");
      EXPECT_EQ(&sender, &edit);
      EXPECT_EQ(sender.Folder(), c.folder);
      ++chosen;
    };
    edit.ButtonClick();
    EXPECT_EQ(edit.Folder(), c.folder);
    EXPECT_EQ(edit.text, c.text);
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(events.front(), "pressing");
    ASSERT_EQ(scripted_->folder_questions.size(), 2u);
    const TFolderQuestion &asked = scripted_->folder_questions.back();
    EXPECT_EQ(asked.title, u"Select Folder");
    EXPECT_EQ(asked.button_text, u"Select");
    EXPECT_EQ(asked.initial_folder, u"/data/typed");
  }
}

}  // namespace
