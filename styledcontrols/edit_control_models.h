// Models of the text controls whose state forms keep: single-line edit (optionally masked as a
// password), memo, rich-text edit, and the edits of a file name, a folder name and several file
// names. Each holds only its text, lines or file names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "styledcontrols/list_control_models.h"

// A single-line edit. A password character other than 0 hides the text on screen; it is
// shown as that character repeated. Published: Text, PasswordChar.
class TEdit : public platform::TWinControl {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO
  std::u16string text;
  char16_t password_char = 0;
};

// A multi-line edit: its lines. Published: Text (the lines joined with CR LF).
class TMemo : public platform::TWinControl {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO
  std::vector<std::u16string> lines;
};

// A memo whose lines carry formatting (kept elsewhere); forms do not store its content.
class TRichEdit : public TMemo {
 public:
  using TMemo::TMemo;
  QV7_CLASS_INFO
};

// An edit of one file name, with a button that browses for it.
class TFileNameEdit : public TEdit {
 public:
  using TEdit::TEdit;
  QV7_CLASS_INFO
};

// An edit of one folder name, with a button that browses for it.
class TFolderNameEdit : public TEdit {
 public:
  using TEdit::TEdit;
  QV7_CLASS_INFO
};

// An edit of several file names: the chosen files (each with its flag in the object slot),
// and the text of the edit field.
class TMultiFileNameEdit : public TFileNameEdit {
 public:
  using TFileNameEdit::TFileNameEdit;
  QV7_CLASS_INFO
  TItemStrings files;
};
