/*
 * Saves the settings of a form's controls to a sectioned settings file and reads them back.
 * WalkFormSettings goes through the components a form owns. ControlSettings gives each named
 * control of a stored kind a section named after it, and one handler per kind both writes and
 * reads that section through TMyIniFile, depending on the direction flag. Components of no stored
 * kind are walked into in turn. Path texts are stored relative to a drive token, password texts
 * are stored as hexadecimal, and list contents go under numbered keys followed by an "i" key for
 * the selection.
 */
#include "styledcontrols/ReadAndSaveIni.h"

#include <charconv>
#include <cmath>

#include "platform/case_mapping.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/integer_text.h"
#include "platform/utf16_text.h"
#include "runtime1/files/WinGenOk.h"
#include "runtime1/files/file_utils.h"
#include "runtime1/files/logging_utilities.h"
#include "styledcontrols/colour_names.h"
#include "styledcontrols/control_models.h"
#include "styledcontrols/edit_control_models.h"
#include "styledcontrols/settings_places.h"

// These flags start off, so list boxes, check marks of check list boxes and memos are neither
// written nor read until a caller sets them.
bool MEMINI_include_Listboxes = false;
bool MEMINI_include_checklistbox_checkeds = false;
bool MEMINI_include_Memos = false;

// UpdateFile puts these lines at the top of the saved file, in this order.
const std::u16string_view kSettingsHeaderLines[4] = {
    u"Automatically generated file. CAREFUL!!!",
    u"A program from Brimvale created this settings file.", u"; Delete it if you want.",
    u"; Modify it at your own risk!"};

namespace {

constexpr std::u16string_view kDriveToken = u"app_drive$";
constexpr int32_t kMemoLinesKept = 50;

std::u16string Decimal(int64_t n) {
  return platform::Utf8ToUtf16(std::to_string(n));
}

bool StartsWithIgnoringAsciiCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char16_t a = text[i], b = prefix[i];
    if (a >= u'A' && a <= u'Z') a = static_cast<char16_t>(a + 32);
    if (b >= u'A' && b <= u'Z') b = static_cast<char16_t>(b + 32);
    if (a != b) return false;
  }
  return true;
}

// One dotted part of a colour: a 32-bit integer taken into 0-255.
std::optional<int32_t> ColourPart(std::u16string_view text) {
  const auto n = platform::TryStrToInt(text);
  if (!n) return std::nullopt;
  // The double modulo maps negative numbers into range too: -1 gives 255, and 300 gives 44.
  return static_cast<int32_t>(((*n % 256) + 256) % 256);
}

// "red.green.blue": the text up to the first dot, up to the second, and the rest.
std::optional<int32_t> DottedColour(std::u16string_view text) {
  const size_t first = text.find(u'.');
  const size_t second = text.find(u'.', first + 1);
  if (second == std::u16string_view::npos) return std::nullopt;
  const auto red = ColourPart(text.substr(0, first));
  const auto green = ColourPart(text.substr(first + 1, second - first - 1));
  const auto blue = ColourPart(text.substr(second + 1));
  if (!red || !green || !blue) return std::nullopt;
  return *red + *green * 256 + *blue * 65536;
}

}  // namespace

// --- TMyIniFile ---

void TMyIniFile::WriteText(std::u16string_view section, std::u16string_view ident,
                           std::u16string_view value) {
  // Carriage returns and line feeds become spaces, so that a value cannot spill onto a following
  // line of the file.
  std::u16string one_line(value);
  for (char16_t &c : one_line) {
    if (c == u'\r' || c == u'\n') c = u' ';
  }
  WriteString(section, ident, one_line);
}

int32_t TMyIniFile::ReadInt(std::u16string_view section, std::u16string_view ident,
                            int32_t default_value) const {
  // Both a missing key and a value that is not an integer give the default.
  if (!ValueExists(section, ident)) return default_value;
  return platform::TryStrToInt(ReadString(section, ident, u"")).value_or(default_value);
}

bool TMyIniFile::ReadFlag(std::u16string_view section, std::u16string_view ident,
                          bool default_value) const {
  // Any nonzero integer reads as true, and the default goes through as 1 or 0.
  return ReadInt(section, ident, default_value ? 1 : 0) != 0;
}

void TMyIniFile::WriteFlag(std::u16string_view section, std::u16string_view ident, bool value) {
  WriteString(section, ident, value ? u"1" : u"0");
}

int32_t TMyIniFile::ReadColor(std::u16string_view section, std::u16string_view ident,
                              int32_t default_value) const {
  // When the key is missing, the default's own text is parsed, and the default comes back unless
  // TextToColour reads that text differently.
  std::u16string text = ReadString(section, ident, ColourToText(default_value));
  // Any dot selects the red.green.blue form. Otherwise a leading "#" is dropped before the colour
  // text is parsed.
  if (text.find(u'.') != std::u16string::npos) return DottedColour(text).value_or(default_value);
  if (!text.empty() && text[0] == u'#') text.erase(0, 1);
  return TextToColour(text).value_or(default_value);
}

void TMyIniFile::WriteColor(std::u16string_view section, std::u16string_view ident,
                            int32_t colour) {
  WriteString(section, ident, ColourToText(colour));
}

void TMyIniFile::ReadMultiString(std::u16string_view section, TItemStrings &strings,
                                 std::u16string_view other_key) const {
  // Each line of the section is taken whole, key included. The key is split off further down.
  std::vector<std::u16string> lines = ReadSectionLines(section);
  if (!other_key.empty()) {
    // A line is dropped only when its key is exactly other_key, ignoring ASCII case. With "text",
    // the line "TEXT=/x" goes, but "texts=/x" stays because its "=" is at 5, not 4.
    std::erase_if(lines, [other_key](const std::u16string &line) {
      const size_t equals = line.find(u'=');
      return equals == other_key.size() && StartsWithIgnoringAsciiCase(line, other_key);
    });
  }
  // The selection key "i" that the handlers write after the numbered keys ends the section, so it
  // is removed before the lines become items. It is removed only when it is last and its value is
  // an integer.
  if (!lines.empty()) {
    const std::u16string &last = lines.back();
    if (StartsWithIgnoringAsciiCase(last, u"i=") && platform::TryStrToInt(last.substr(2))) {
      lines.pop_back();
    }
  }
  strings.Clear();
  for (const std::u16string &line : lines) {
    const size_t equals = line.find(u'=');
    if (equals == std::u16string::npos) {
      // A line without "=" becomes an item as it stands.
      strings.AddObject(line, 0);
      continue;
    }
    const bool flagged =
        MEMINI_include_checklistbox_checkeds &&
        StartsWithIgnoringAsciiCase(std::u16string_view(line).substr(0, equals), u"[c");
    // The object is 1 only when check marks are included and the key begins with "[c", as
    // WriteOneString writes for checked items.
    strings.AddObject(line.substr(equals + 1), flagged ? 1 : 0);
  }
}

void TMyIniFile::WriteMultiString(std::u16string_view section, const TItemStrings &strings,
                                  int32_t max_to_write) {
  // The section is cleared first, so items left over from a longer earlier list do not survive.
  EraseSection(section);
  const int32_t count = std::min(max_to_write, strings.Count());
  for (int32_t n = 0; n < count; ++n) {
    WriteOneString(section, strings.Get(n), strings.Objects(n), n);
  }
}

void TMyIniFile::WriteOneString(std::u16string_view section, std::u16string_view text,
                                intptr_t object, int32_t n) {
  const bool flagged = MEMINI_include_checklistbox_checkeds && object != 0;
  // Keys run "[v0]", "[v1]", and so on, with "[c" in place of "[v" for items whose object is
  // nonzero while check marks are included.
  WriteText(section, (flagged ? u"[c" : u"[v") + Decimal(n) + u"]", text);
}

bool TMyIniFile::UpdateFile() {
  // Without a file name nothing is written, and the result is false.
  if (FileName().empty()) return false;
  std::vector<std::u16string> lines = GetStrings();
  // After the loop the blank line sits between the header lines and the stored sections.
  lines.insert(lines.begin(), std::u16string());
  // Going backwards while inserting at the front leaves the headers in array order. A header that
  // already appears anywhere in the lines is not added again.
  for (int i = 3; i >= 0; --i) {
    const std::u16string header(kSettingsHeaderLines[i]);
    if (std::find(lines.begin(), lines.end(), header) == lines.end()) {
      lines.insert(lines.begin(), header);
    }
  }
  return WriteUtf16LinesFile(FileName(), lines);
}

const platform::TClassInfo &TReadAndSaveIniFrame::StaticClass() {
  static const platform::TClassInfo info(
      "TReadAndSaveIniFrame", &TWinControl::StaticClass(),
      {platform::Published("cansavedata", &TReadAndSaveIniFrame::cansavedata)});
  return info;
}

// --- Drive token ---

std::u16string WithDriveToken(std::u16string_view path) {
  // With a drive-token root "/mnt/usb", the path "/mnt/usb/a.txt" is stored as "app_drive$/a.txt".
  // An empty root or any other path is stored unchanged.
  const std::u16string root = DriveTokenRoot();
  // Linux names are case-sensitive: the root must match exactly.
  if (root.empty() || !path.starts_with(root)) return std::u16string(path);
  return std::u16string(kDriveToken) + std::u16string(path.substr(root.size()));
}

std::u16string WithoutDriveToken(std::u16string_view value) {
  if (!value.starts_with(kDriveToken)) return std::u16string(value);
  // The token is swapped for the root as it is now, which may differ from the root when the value
  // was written.
  return DriveTokenRoot() + std::u16string(value.substr(kDriveToken.size()));
}

// --- Password disguise ---

namespace {

// Each unit is mixed with a key that changes with its position, then written as four
// hexadecimal digits.
char16_t DisguiseKey(size_t position) {
  return static_cast<char16_t>(0x5A3C ^ ((position * 0x9E37u) & 0xFFFF));
}

}  // namespace

std::u16string DisguisedText(std::u16string_view text) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string value;
  for (size_t i = 0; i < text.size(); ++i) {
    // The key depends only on the unit's position, so the same text always gives the same value,
    // four uppercase hex digits per UTF-16 unit.
    const char16_t mixed = static_cast<char16_t>(text[i] ^ DisguiseKey(i));
    for (int shift = 12; shift >= 0; shift -= 4) value += kHex[(mixed >> shift) & 0xF];
  }
  return value;
}

std::optional<std::u16string> UndisguisedText(std::u16string_view value) {
  // Any length that is not a whole number of four-digit groups, or any character other than 0-9
  // and A-F, makes the value unreadable.
  if (value.size() % 4 != 0) return std::nullopt;
  std::u16string text;
  for (size_t i = 0; i < value.size(); i += 4) {
    uint32_t unit = 0;
    for (size_t k = i; k < i + 4; ++k) {
      const char16_t c = value[k];
      uint32_t digit = 0;
      if (c >= u'0' && c <= u'9')
        digit = c - u'0';
      else if (c >= u'A' && c <= u'F')
        digit = c - u'A' + 10;
      else
        return std::nullopt;
      unit = unit * 16 + digit;
    }
    // The key is taken from the group's position, i / 4, to match the unit's position in
    // DisguisedText.
    text += static_cast<char16_t>(unit ^ DisguiseKey(i / 4));
  }
  return text;
}

// --- The walk ---

namespace {

using platform::TComponent;

// One control's section in the file and the direction of the walk.
struct Place {
  // The file and section are held by reference, so a Place must not outlive the ini and the
  // section string it was made from.
  TMyIniFile &ini;
  const std::u16string &section;
  bool writing;
};

// "i": the item index, or -1 for none. Reading selects the item only when it exists.
template <class Control>
void ItemIndexKey(Control &control, const Place &at, int32_t count) {
  if (at.writing) {
    // Writing stores the item index even when it is -1.
    at.ini.WriteString(at.section, u"i", Decimal(control.ItemIndex()));
    return;
  }
  const int32_t i = at.ini.ReadInt(at.section, u"i", -1);
  // An index outside 0 to count − 1, or a missing key, leaves the current selection unchanged.
  if (i >= 0 && i < count) control.SetItemIndex(i);
}

void ListBoxSettings(TListBox &box, const Place &at) {
  if (!MEMINI_include_Listboxes) return;
  auto *checks = dynamic_cast<TCheckListBox *>(&box);
  const bool with_checks = checks != nullptr && MEMINI_include_checklistbox_checkeds;
  if (at.writing) {
    if (with_checks) {
      // Check marks travel as item objects: 1 for checked, 0 otherwise. WriteMultiString turns
      // these into "[c" keys.
      for (int32_t k = 0; k < box.items.Count(); ++k) box.items.PutObject(k, checks->Checked(k));
    }
    at.ini.WriteMultiString(at.section, box.items);
  } else {
    at.ini.ReadMultiString(at.section, box.items);
    if (with_checks) {
      for (int32_t k = 0; k < box.items.Count(); ++k)
        checks->SetChecked(k, box.items.Objects(k) != 0);
    }
  }
  // This runs after the items are written or read. The "i" key thus comes last in the section,
  // which is where ReadMultiString looks for it.
  ItemIndexKey(box, at, box.items.Count());
}

void CheckGroupSettings(TCheckGroup &group, const Place &at) {
  for (int32_t k = 0; k < static_cast<int32_t>(group.items.size()); ++k) {
    const std::u16string key = u"checked" + Decimal(k);
    if (at.writing) {
      at.ini.WriteFlag(at.section, key, group.Checked(k));
    } else {
      // A missing key reads as unchecked.
      group.SetChecked(k, at.ini.ReadFlag(at.section, key, false));
    }
  }
}

void DatePickerSettings(TDatePicker &picker, const Place &at) {
  if (at.writing) {
    // The date is written in the user's short date format and parsed back with the same settings.
    // A text that does not parse leaves the date unchanged.
    at.ini.WriteText(at.section, u"text",
                     platform::FormatDateTime(UserDefaultFormatSettings.ShortDateFormat,
                                              picker.date, UserDefaultFormatSettings));
    return;
  }
  const auto date = platform::TryStrToDateTime(at.ini.ReadString(at.section, u"text", u""),
                                               UserDefaultFormatSettings);
  if (date) picker.date = *date;
}

void CheckedKey(bool &checked, const Place &at) {
  if (at.writing) {
    at.ini.WriteFlag(at.section, u"checked", checked);
  } else {
    checked = at.ini.ReadFlag(at.section, u"checked", false);
  }
}

void SpinEditSettings(TSpinEdit &spin, const Place &at) {
  if (at.writing) {
    at.ini.WriteString(at.section, u"value", Decimal(spin.Value()));
  } else {
    // A missing or non-integer value sets the spin edit to 0.
    spin.SetValue(at.ini.ReadInt(at.section, u"value", 0));
  }
}

// A number written with either decimal separator; nothing when it does not read.
std::optional<double> DecimalNumber(std::u16string_view text) {
  std::string ascii;
  for (const char16_t c : text) {
    if (c > 0x7F) return std::nullopt;
    // A comma is read as a point, so "3,5" and "3.5" both give 3.5. Any non-ASCII character,
    // trailing text or non-finite result gives nothing.
    ascii += c == u',' ? '.' : static_cast<char>(c);
  }
  double value = 0;
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (error != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// The shortest text that reads back as the same number, with the user's decimal separator.
std::u16string FractionText(double value) {
  char buffer[64];
  // std::to_chars without a precision gives the shortest round-trip form. Only its '.' is swapped
  // for the user's separator. A failed conversion gives an empty text.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::u16string text;
  for (const char *c = buffer; error == std::errc() && c != end; ++c) {
    text += *c == '.' ? UserDefaultFormatSettings.DecimalSeparator : static_cast<char16_t>(*c);
  }
  return text;
}

void FloatSpinEditSettings(TFloatSpinEdit &spin, const Place &at) {
  if (at.writing) {
    const double v = spin.Value();
    // A whole number too large for 64 bits is written as a decimal number too.
    const bool whole = !spin.fractional && std::fabs(v) < 9.0e18;
    at.ini.WriteString(at.section, u"value",
                       whole ? Decimal(static_cast<int64_t>(v)) : FractionText(v));
    return;
  }
  // A missing or unreadable value sets the spin edit to 0.
  spin.SetValue(DecimalNumber(at.ini.ReadString(at.section, u"value", u"0")).value_or(0));
}

void RadioGroupSettings(TRadioGroup &group, const Place &at) {
  ItemIndexKey(group, at, static_cast<int32_t>(group.items.size()));
}

// The first item that equals the text; -1 when none.
int32_t ItemOf(const TItemStrings &items, std::u16string_view text) {
  for (int32_t k = 0; k < items.Count(); ++k) {
    if (items.Get(k) == text) return k;
  }
  return -1;
}

bool SameTextIgnoringCase(std::u16string a, std::u16string b) {
  // Both texts are upper-cased with the same locale number before comparing.
  platform::UpperCaseInPlace(a, 0x0409);
  platform::UpperCaseInPlace(b, 0x0409);
  return a == b;
}

// Before a file-filter combo is stored: a typed mask that is no item selects the item with
// that mask, or becomes an item of its own.
void KeepTypedFileMask(TComboBox &combo, TFileFilterOperations &filter) {
  const std::u16string &text = combo.text;
  // Only a non-empty text that contains a dot and is not yet an item counts as a typed mask.
  if (text.empty() || text.find(u'.') == std::u16string::npos || ItemOf(combo.items, text) >= 0) {
    return;
  }
  for (int32_t k = 0; k < combo.items.Count(); ++k) {
    if (SameTextIgnoringCase(filter.GetAFileMask(k), text)) {
      combo.SetItemIndex(k);
      return;
    }
  }
  // When no item's mask matches, the text is added as a new item.
  filter.InsertLastText();
}

void ComboSettings(TComboBox &combo, const Place &at) {
  auto *filter = dynamic_cast<TFileFilterOperations *>(&combo);
  // A sorted list would store its own order, not the order shown.
  if (filter == nullptr) combo.SetSorted(false);
  if (!at.writing) {
    at.ini.ReadMultiString(at.section, combo.items);
    ItemIndexKey(combo, at, combo.items.Count());
    // A read list with fewer than two items, shown with a text over 20 characters, is rebuilt by
    // the filter.
    if (filter != nullptr && combo.items.Count() < 2 && combo.text.size() > 20) {
      filter->BuildList();
    }
    return;
  }
  if (filter != nullptr) {
    KeepTypedFileMask(combo, *filter);
  } else if (combo.insert_text_first) {
    // The text shown is the item chosen: a new one goes first.
    const int32_t at = ItemOf(combo.items, combo.text);
    if (at < 0) combo.items.Insert(0, combo.text);
    // at is the text's old index, or -1 when the text was just inserted at 0. std::max turns -1
    // into 0, so either way the text's item is selected.
    combo.SetItemIndex(std::max(at, 0));
  } else if (combo.auto_history) {
    combo.UpdateHistory();
  }
  // The list is written after the text has been placed among the items, so the stored selection
  // matches the text.
  at.ini.WriteMultiString(at.section, combo.items);
  ItemIndexKey(combo, at, combo.items.Count());
}

// A file name as read: when the file is missing but its folder is there, the folder.
std::u16string ExistingFileOrFolder(std::u16string name) {
  if (name.empty() || DriveAndFileExist(name)) return name;
  const size_t slash = name.find_last_of(u'/');
  // A name with no slash, or whose only slash is the first character, is returned as it is.
  if (slash == std::u16string::npos || slash == 0) return name;
  std::u16string folder = name.substr(0, slash);
  // For a missing "/a/b/c.txt" whose folder "/a/b" exists, the result is "/a/b". If the folder is
  // missing too, the name is kept.
  return DriveAndFolderExist(folder) ? folder : name;
}

void MemoSettings(TMemo &memo, const Place &at) {
  if (!MEMINI_include_Memos) return;
  TItemStrings lines;
  if (at.writing) {
    for (const std::u16string &line : memo.lines) lines.Add(line);
    // Only the first kMemoLinesKept (50) lines are stored.
    at.ini.WriteMultiString(at.section, lines, kMemoLinesKept);
    return;
  }
  at.ini.ReadMultiString(at.section, lines);
  memo.lines.clear();
  for (int32_t k = 0; k < lines.Count(); ++k) memo.lines.push_back(lines.Get(k));
}

void MultiFileSettings(TMultiFileNameEdit &edit, const Place &at) {
  if (at.writing) {
    at.ini.WriteMultiString(at.section, edit.files);
    // The "text" key shares the section with the numbered file keys, which is why reading passes
    // "text" as other_key.
    at.ini.WriteText(at.section, u"text", WithDriveToken(edit.text));
    return;
  }
  TItemStrings stored;
  at.ini.ReadMultiString(at.section, stored, u"text");
  edit.files.Clear();
  for (int32_t k = 0; k < stored.Count(); ++k) {
    // Each stored file name gets the current drive root back, and its check-mark object is kept.
    edit.files.AddObject(ExistingFileOrFolder(WithoutDriveToken(stored.Get(k))), stored.Objects(k));
  }
  edit.text = ExistingFileOrFolder(WithoutDriveToken(at.ini.ReadString(at.section, u"text", u"")));
}

void EditSettings(TEdit &edit, const Place &at) {
  const bool path = dynamic_cast<TFileNameEdit *>(&edit) != nullptr ||
                    dynamic_cast<TFolderNameEdit *>(&edit) != nullptr;
  const bool password = edit.password_char == u'*';
  if (at.writing) {
    const std::u16string value =
        path ? WithDriveToken(edit.text) : (password ? DisguisedText(edit.text) : edit.text);
    at.ini.WriteText(at.section, u"text", value);
    return;
  }
  const std::u16string value = at.ini.ReadString(at.section, u"text", u"");
  if (dynamic_cast<TFolderNameEdit *>(&edit) != nullptr) {
    const std::u16string folder = WithoutDriveToken(value);
    const bool there = DriveAndFolderExist(folder) || DriveAndFileExist(folder);
    // A folder edit is emptied when the stored name is neither an existing folder nor an existing
    // file.
    edit.text = there ? folder : std::u16string();
  } else if (path) {
    edit.text = ExistingFileOrFolder(WithoutDriveToken(value));
  } else {
    // A stored password that does not decode gives an empty text.
    edit.text = password ? UndisguisedText(value).value_or(u"") : value;
  }
}

// The settings of one control of a stored kind, the first kind that matches deciding; false
// when the component is of no stored kind.
bool ControlSettings(TComponent &c, TMyIniFile &ini, bool writing) {
  const std::u16string section = platform::Utf8ToUtf16(c.Name());
  const bool named = !section.empty();
  // Before writing, the control's old keys go, so that its section holds only what it stores
  // now; reading leaves the file alone.
  const auto place = [&]() -> Place {
    // The section is erased only when a handler is about to write to it. Unnamed controls and
    // skipped kinds leave the file as it was.
    if (writing) ini.EraseSection(section);
    return Place{ini, section, writing};
  };
#define QV7_KIND(Type, handler)                 \
  if (auto *typed = dynamic_cast<Type *>(&c)) { \
    if (named) handler(*typed, place());        \
    return true;                                \
  }
  // The first matching kind wins. A control that is also one of the later kinds is handled only
  // here. Likewise, TMultiFileNameEdit is tested before TEdit and TRichEdit before TMemo.
  if (auto *box = dynamic_cast<TListBox *>(&c)) {
    // Skipped boxes keep their old section.
    if (named && MEMINI_include_Listboxes) ListBoxSettings(*box, place());
    // Returning true also stops the walk from descending into this control's owned components.
    return true;
  }
  QV7_KIND(TCheckGroup, CheckGroupSettings)
  QV7_KIND(TDatePicker, DatePickerSettings)
  if (auto *box = dynamic_cast<TCheckBox *>(&c)) {
    // Unnamed controls of a stored kind are neither written nor read, yet still count as handled.
    if (named) CheckedKey(box->checked, place());
    return true;
  }
  QV7_KIND(TSpinEdit, SpinEditSettings)
  QV7_KIND(TFloatSpinEdit, FloatSpinEditSettings)
  if (auto *button = dynamic_cast<TRadioButton *>(&c)) {
    if (named) CheckedKey(button->checked, place());
    return true;
  }
  QV7_KIND(TRadioGroup, RadioGroupSettings)
  QV7_KIND(TComboBox, ComboSettings)
  if (dynamic_cast<TRichEdit *>(&c) != nullptr) return true;  // its formatting is not kept
  if (auto *memo = dynamic_cast<TMemo *>(&c)) {
    if (named && MEMINI_include_Memos) MemoSettings(*memo, place());
    return true;
  }
  QV7_KIND(TMultiFileNameEdit, MultiFileSettings)
  QV7_KIND(TEdit, EditSettings)
#undef QV7_KIND
  return false;
}

}  // namespace

void WalkFormSettings(TComponent &owner, TMyIniFile &ini, bool writing) {
  for (const auto &owned : owner.Components()) {
    // Called once per owned component, before that component is handled.
    MyYieldProcess();
    TComponent &c = *owned;
    if (const auto *frame = dynamic_cast<const TReadAndSaveIniFrame *>(&c)) {
      // A frame whose cansavedata is false is skipped together with every component it owns.
      if (!frame->cansavedata) continue;  // nothing in it is kept
    }
    // Only components of no stored kind are walked into, so the settings of nested frames and
    // containers are reached through their owners.
    if (!ControlSettings(c, ini, writing)) WalkFormSettings(c, ini, writing);
  }
}

// --- Files ---

void ReadIni(TComponent &form, std::u16string_view file_name) {
  // A missing file leaves every control as it is.
  if (file_name.empty() || !DriveAndFileExist(file_name)) return;
  TMyIniFile ini{std::u16string(file_name)};
  WalkFormSettings(form, ini, false);
}

void ReadIni(TComponent &form, bool in_user_folder) {
  ReadIni(form, FormSettingsFileName(in_user_folder));
}

void ReadIni(TComponent &form) {
  ReadIni(form, false);
}

bool SaveIni(TComponent &form, std::u16string_view file_name) {
  const size_t slash = file_name.find_last_of(u'/');
  // The file name must contain a folder part. A name without a slash, or with "/" as its only
  // folder, gives false.
  if (slash == std::u16string_view::npos || slash == 0) return false;  // no folder, or "/"
  // Missing folders are created first. A failure returns false before any setting is collected.
  if (!platform::CreateFolderChain(platform::NativeFileName(file_name.substr(0, slash)))) {
    return false;
  }
  TMyIniFile ini{std::u16string(file_name)};
  WalkFormSettings(form, ini, true);
  // The result is UpdateFile's, so it is false when the lines could not be written.
  return ini.UpdateFile();
}

bool SaveIni(TComponent &form, bool in_user_folder) {
  return SaveIni(form, FormSettingsFileName(in_user_folder));
}

bool SaveIni(TComponent &form) {
  return SaveIni(form, false);
}

// Registers the class by name when the package is loaded.
[[maybe_unused]] const platform::TClassInfo &kFrameClassRegistered =
    TReadAndSaveIniFrame::StaticClass();
