/*
 * Builds the class descriptors of the text-control models, each naming its parent's descriptor.
 * TEdit publishes its two fields directly. TMemo publishes one Text property made by joining and
 * splitting its lines. The file and folder edits and the rich edit add no properties. A load-time
 * initializer touches the leaf descriptors, and each leaf builds its parents' descriptors first
 * through the StaticClass chain.
 */
#include "styledcontrols/edit_control_models.h"

#include "runtime1/text/text_files.h"

using platform::Published;
using platform::TClassInfo;
using platform::TComponent;
using platform::TPropInfo;
using platform::TPropKind;
using platform::TPropValue;

const TClassInfo &TEdit::StaticClass() {
  static const TClassInfo info(
      "TEdit", &TWinControl::StaticClass(),
      {Published("Text", &TEdit::text), Published("PasswordChar", &TEdit::password_char)});
  return info;
}

namespace {

std::u16string JoinedLines(const std::vector<std::u16string> &lines) {
  std::u16string text;
  // Every line, the last one included, gets a trailing CR LF, so the lines "a" and "b" give
  // "a\r\nb\r\n"; no lines give an empty text.
  for (const std::u16string &line : lines) text += line + u"\r\n";
  return text;
}

}  // namespace

const TClassInfo &TMemo::StaticClass() {
  static const TClassInfo info(
      "TMemo", &TWinControl::StaticClass(),
      {TPropInfo{"Text", TPropKind::Text,
                 [](const TComponent &c) {
                   return TPropValue(JoinedLines(static_cast<const TMemo &>(c).lines));
                 },
                 [](TComponent &c, const TPropValue &v) {
                   const std::u16string *text = std::get_if<std::u16string>(&v);
                   // A value holding anything but a string is refused with false, and the lines
                   // stay as they were.
                   if (text == nullptr) return false;
                   static_cast<TMemo &>(c).lines = SplitTextLines(*text, u"\r\n");
                   return true;
                 }}});
  return info;
}

const TClassInfo &TRichEdit::StaticClass() {
  static const TClassInfo info("TRichEdit", &TMemo::StaticClass(), {});
  return info;
}

const TClassInfo &TFileNameEdit::StaticClass() {
  static const TClassInfo info("TFileNameEdit", &TEdit::StaticClass(), {});
  return info;
}

const TClassInfo &TFolderNameEdit::StaticClass() {
  static const TClassInfo info("TFolderNameEdit", &TEdit::StaticClass(), {});
  return info;
}

const TClassInfo &TMultiFileNameEdit::StaticClass() {
  static const TClassInfo info("TMultiFileNameEdit", &TFileNameEdit::StaticClass(), {});
  return info;
}

// Registers the classes by name when the package is loaded.
[[maybe_unused]] const bool kEditControlsRegistered = [] {
  // Touching these three is enough: their parent calls also build TMemo, TEdit and TFileNameEdit.
  TRichEdit::StaticClass();
  TFolderNameEdit::StaticClass();
  TMultiFileNameEdit::StaticClass();
  return true;
}();
