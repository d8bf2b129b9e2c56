// Form settings: what the user last entered in each named control of a form (edit texts, check
// marks, chosen items, spin values, recent entries of combo boxes, memo lines), kept in a
// settings file of the ini kind with one section per control named after it.
//
// The file is UTF-16 LE with the mark FF FE and CR LF line ends: four header lines, an empty
// line, then the sections, each followed by an empty line (docs/form-settings.md has the keys
// of each kind of control). Lists are stored one entry a line under the keys "[v<n>]", or
// "[c<n>]" for an entry that carries a check flag, n counting from 0; booleans as 1 and 0.
// Paths on the program's own drive are stored with the token "app_drive$" in place of the
// drive's root, so that they survive a change of mount point.
//
// Reading never fails: a missing file, section or key, or a value that does not read, gives
// the control's default (empty text or list, false, 0; item indexes are left as they were).
// Saving replaces only the sections of the controls it stores; other forms' sections in the
// same file are kept. One thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/forms.h"
#include "runtime1/files/inifileU2.h"
#include "styledcontrols/list_control_models.h"

// Process-wide switches that widen what is stored; all false at start.
extern bool MEMINI_include_Listboxes;              // list boxes are stored
extern bool MEMINI_include_checklistbox_checkeds;  // list entries carry check flags
extern bool MEMINI_include_Memos;                  // memos are stored (their first 50 lines)

// The header lines of every settings file, in order.
extern const std::u16string_view kSettingsHeaderLines[4];

// A settings file. Values are written with CR and LF replaced by spaces, so that a value
// never splits into lines of its own.
class TMyIniFile : public TMyMemIniFile {
 public:
  // Loads the file when it exists (see TMyMemIniFile).
  explicit TMyIniFile(std::u16string file_name) : TMyMemIniFile(std::move(file_name)) {}

  // Writes a value (CR and LF become spaces).
  void WriteText(std::u16string_view section, std::u16string_view ident, std::u16string_view value);
  // An integer value; the default when absent or when it is not a 32-bit integer.
  int32_t ReadInt(std::u16string_view section, std::u16string_view ident,
                  int32_t default_value) const;
  // A boolean written as 1 or 0: true for any integer but 0; the default when absent or not
  // an integer.
  bool ReadFlag(std::u16string_view section, std::u16string_view ident, bool default_value) const;
  void WriteFlag(std::u16string_view section, std::u16string_view ident, bool value);

  // A colour written as "red.green.blue" in decimal (each part taken into 0-255), as a colour
  // constant name, or as an integer ("$" for hexadecimal; a leading "#" is ignored). The
  // default for an absent value or any other text.
  int32_t ReadColor(std::u16string_view section, std::u16string_view ident,
                    int32_t default_value) const;
  // Writes the colour's constant name, or "$" and eight hexadecimal digits.
  void WriteColor(std::u16string_view section, std::u16string_view ident, int32_t colour);

  // Replaces `strings` by the list stored in the section (empty when the section is absent).
  // A last line "i=<integer>" is the list's item index, not an entry. With
  // MEMINI_include_checklistbox_checkeds on, an entry whose key begins "[c" gets the object 1
  // (a flag); every other entry gets 0. Lines whose key is `other_key` (when not empty) belong
  // to the control, not to the list, and are left out.
  void ReadMultiString(std::u16string_view section, TItemStrings &strings,
                       std::u16string_view other_key = {}) const;
  // Erases the section, then writes the first `max_to_write` entries (all by default).
  void WriteMultiString(std::u16string_view section, const TItemStrings &strings,
                        int32_t max_to_write = std::numeric_limits<int32_t>::max());
  // Writes entry n: key "[c<n>]" when MEMINI_include_checklistbox_checkeds is on and `object`
  // is not 0, else "[v<n>]".
  void WriteOneString(std::u16string_view section, std::u16string_view text, intptr_t object,
                      int32_t n);

  // Writes the file: the header lines (each unless the content already holds that line), an
  // empty line, the sections. Through the replacing writer: false, the old file unchanged,
  // when the write fails or the name is empty.
  bool UpdateFile();
};

// A frame whose controls are stored with the form it sits on, unless `cansavedata` is false:
// then nothing in it is read or stored. Published: cansavedata.
class TReadAndSaveIniFrame : public platform::TWinControl {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO
  bool cansavedata = true;
};

// --- Drive token ---

// (The program drive's root comes from styledcontrols/settings_places.h.)
// The path with the program drive's root replaced by "app_drive$"; unchanged when it does not
// begin with that root.
std::u16string WithDriveToken(std::u16string_view path);
// The value with a leading "app_drive$" replaced by the program drive's root.
std::u16string WithoutDriveToken(std::u16string_view value);

// --- Password disguise ---

// A reversible disguise of a password edit's text, in hexadecimal digits. It keeps the text
// from being read at a glance and protects nothing: anyone with this code can undo it.
std::u16string DisguisedText(std::u16string_view text);
// The text back; nothing for a value that is not a disguise.
std::optional<std::u16string> UndisguisedText(std::u16string_view value);

// --- Reading and saving forms ---

// (The settings file of the forms of a program: styledcontrols/settings_places.h.)
// Reads the form's settings; nothing when the name is empty or the file does not exist.
void ReadIni(platform::TComponent &form, std::u16string_view file_name);
void ReadIni(platform::TComponent &form, bool in_user_folder);
// (A literal name must not pick the flag's overload through the pointer's conversion to bool.)
inline void ReadIni(platform::TComponent &form, const char16_t *file_name) {
  ReadIni(form, std::u16string_view(file_name));
}
void ReadIni(platform::TComponent &form);

// Saves the form's settings into the file, creating its folder chain, keeping the sections
// of controls the form does not store. False, nothing written, when the file's folder is
// empty or "/", the folder cannot be made, or the write fails (the old file is unchanged).
bool SaveIni(platform::TComponent &form, std::u16string_view file_name);
bool SaveIni(platform::TComponent &form, bool in_user_folder);
inline bool SaveIni(platform::TComponent &form, const char16_t *file_name) {
  return SaveIni(form, std::u16string_view(file_name));
}
bool SaveIni(platform::TComponent &form);

// Walks the components `owner` owns, reading each named control's settings from the file or
// writing them into it; any other component is walked in turn.
void WalkFormSettings(platform::TComponent &owner, TMyIniFile &ini, bool writing);
