/*
 * Tests MayReplaceFile, which lets a missing file or the yes flag pass without a question and
 * otherwise asks the installed TDialogPresenter, replacing only on a Yes. Each case swaps the
 * global presenter through PresenterGuard and checks the question text, including a translated
 * one.
 */
#include "cli/replace_question.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>

#include "platform/utf16_text.h"
#include "runtime2/messages/dont_remind_me_dlg.h"
#include "test_support.h"

namespace qv7 {
namespace {

// Installs `presenter` for the life of the guard.
class PresenterGuard {
 public:
  // SetDialogPresenter hands back the presenter it replaced, and the destructor reinstalls it, so
  // one case's scripted answers never reach the next case or test.
  explicit PresenterGuard(std::shared_ptr<TDialogPresenter> presenter)
      : previous_(SetDialogPresenter(std::move(presenter))) {}
  ~PresenterGuard() { SetDialogPresenter(previous_); }

 private:
  std::shared_ptr<TDialogPresenter> previous_;
};

TEST(ReplaceQuestion, AsksOnlyAboutAnExistingFileWithoutYesAndDefaultsToNo) {
  struct Case {
    const char *what;
    bool exists;
    bool yes;
    std::optional<TMsgDlgBtn> answer;  // none: the batch presenter answers
    bool replaced;
    bool asked;
  };
  const Case cases[] = {
      {"a new file", false, false, std::nullopt, true, false},
      {"--yes", true, true, TMsgDlgBtn::mbNo, true, false},
      {"answered Yes", true, false, TMsgDlgBtn::mbYes, true, true},
      {"answered No", true, false, TMsgDlgBtn::mbNo, false, true},
      {"no one to ask", true, false, std::nullopt, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    test_support::TempDir dir;
    const std::string path = dir / "out.pdf";
    if (c.exists) std::ofstream(path) << "old";
    auto scripted = std::make_shared<TScriptedPresenter>();
    // The scripted presenter is installed only when the case has an answer; otherwise it stays
    // idle, so an empty shown_messages shows that no question reached it.
    if (c.answer) scripted->answers.push_back({*c.answer});
    PresenterGuard guard(c.answer ? std::shared_ptr<TDialogPresenter>(scripted)
                                  : std::make_shared<TBatchPresenter>());
    EXPECT_EQ(MayReplaceFile(path, c.yes), c.replaced);
    ASSERT_EQ(scripted->shown_messages.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(platform::Utf16ToUtf8(scripted->shown_messages[0]),
                path + " already exists. Replace it?");
    }
  }
}

TEST(ReplaceQuestion, TheQuestionIsTranslatable) {
  test_support::TempDir dir;
  const std::string path = dir / "out.pdf";
  std::ofstream(path) << "old";
  ASSERT_TRUE(SetResStringTranslation(ReplaceFileQuestion().name, u"%s ersetzen?"));
  auto scripted = std::make_shared<TScriptedPresenter>();
  scripted->answers.push_back({TMsgDlgBtn::mbYes});
  PresenterGuard guard(scripted);
  EXPECT_TRUE(MayReplaceFile(path, false));
  // Cleared before the assertions, so a failing ASSERT cannot leave the translation set for later
  // tests.
  ClearResStringTranslations();
  ASSERT_EQ(scripted->shown_messages.size(), 1u);
  EXPECT_EQ(platform::Utf16ToUtf8(scripted->shown_messages[0]), path + " ersetzen?");
}

}  // namespace
}  // namespace qv7
