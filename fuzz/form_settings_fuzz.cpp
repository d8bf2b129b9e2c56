// Feeds arbitrary bytes to the form-settings reader as the content of a settings file: a form
// with one named control of every stored kind reads its settings with all switches on, every
// value is read as a colour too, and the form's settings are then written into a new file in
// memory and read back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime1/files/inifileU2.h"
#include "runtime1/text/text_files.h"
#include "styledcontrols/ReadAndSaveIni.h"
#include "styledcontrols/control_models.h"
#include "styledcontrols/edit_control_models.h"
#include "styledcontrols/settings_places.h"

namespace {

void FillForm(platform::TForm &form) {
  form.Own(std::make_unique<TListBox>("List1"));
  form.Own(std::make_unique<TCheckListBox>("Checks1"))->items.Add(u"a");
  form.Own(std::make_unique<TCheckGroup>("Group1"))->items = {u"a", u"b"};
  form.Own(std::make_unique<TDatePicker>("Date1"));
  form.Own(std::make_unique<TCheckBox>("Box1"));
  form.Own(std::make_unique<TSpinEdit>("Spin1"));
  form.Own(std::make_unique<TFloatSpinEdit>("Fraction1"))->fractional = true;
  form.Own(std::make_unique<TRadioButton>("Radio1"));
  form.Own(std::make_unique<TRadioGroup>("Radios1"))->items = {u"a", u"b"};
  form.Own(std::make_unique<TComboBox>("Combo1"))->insert_text_first = true;
  form.Own(std::make_unique<TMemo>("Memo1"));
  form.Own(std::make_unique<TEdit>("Edit1"));
  form.Own(std::make_unique<TEdit>("Secret1"))->password_char = u'*';
  form.Own(std::make_unique<TFileNameEdit>("File1"));
  form.Own(std::make_unique<TFolderNameEdit>("Folder1"));
  form.Own(std::make_unique<TMultiFileNameEdit>("Files1"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool ready = [] {
    MEMINI_include_Listboxes = MEMINI_include_checklistbox_checkeds = MEMINI_include_Memos = true;
    SetDriveTokenRootLookup([] { return std::u16string(u"/fuzz-drive/"); });
    return true;
  }();
  (void)ready;
  TMyIniFile ini(u"");
  ini.SetStrings(
      SplitTextLines(DecodeSettingsText(std::vector<uint8_t>(data, data + size)), u"\r\n"));
  for (const std::u16string &section : ini.ReadSections()) {
    for (const std::u16string &key : ini.ReadSection(section)) (void)ini.ReadColor(section, key, 0);
  }
  platform::TForm form("Main");
  FillForm(form);
  WalkFormSettings(form, ini, false);
  TMyIniFile written(u"");
  WalkFormSettings(form, written, true);
  TMyIniFile again(u"");
  again.SetStrings(written.GetStrings());
  WalkFormSettings(form, again, false);
  return 0;
}
