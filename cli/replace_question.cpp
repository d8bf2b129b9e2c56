/*
 * Holds the replace question as a resource string and asks it through a confirmation dialog with
 * the path filled in.
 */
#include "cli/replace_question.h"

#include "platform/files.h"
#include "platform/forms.h"
#include "platform/utf16_text.h"
#include "runtime2/messages/dont_remind_me_dlg.h"

namespace qv7 {

namespace {
constexpr TQVResourceString kReplaceFileQuestion{"_QVReplaceExistingFile",
                                                 u"%s already exists. Replace it?"};
}  // namespace

const TQVResourceString &ReplaceFileQuestion() {
  // The lambda runs once, on the first call, so the table is registered before any lookup; a
  // function-local static is initialised only once, even across threads.
  static const bool registered = [] {
    static const TQVResourceString *const entries[] = {&kReplaceFileQuestion};
    RegisterResStringTable(entries);
    return true;
  }();
  (void)registered;
  return kReplaceFileQuestion;
}

bool MayReplaceFile(const std::string &path, bool yes) {
  if (yes || !platform::FileExists(path)) return true;
  platform::TForm owner("qv7");
  owner.bounds = {0, 0, 1024, 768};
  bool timed_out = false;
  const std::u16string message =
      FillIn(LoadResString(ReplaceFileQuestion()), {platform::Utf8ToUtf16(path)});
  // No is the default button, so a run that answers by default keeps the file; only mrYes lets it
  // be replaced.
  return FormCentredMessageDlg(&owner, timed_out, message, TMsgDlgType::mtConfirmation,
                               Btn(TMsgDlgBtn::mbYes) | Btn(TMsgDlgBtn::mbNo), 0, nullptr,
                               TMsgDlgBtn::mbNo, 0, false) == mrYes;
}

}  // namespace qv7
