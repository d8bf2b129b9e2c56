/*
 * Checks that SaveIni stores each named control of a form as its own section of a UTF-16 settings
 * file and that ReadIni reads those sections back. The helpers build file bytes by hand, a FF FE
 * byte-order mark followed by CRLF-ended lines, so saved files can be compared byte for byte and
 * damaged files can be written directly. Global state is set for a single test by small guards:
 * Switches turns the list, check-list and memo switches on or off, and DriveRoot fixes the root
 * that paths are stored relative to. TMyIniFile is also driven directly for multi-line lists,
 * colours and section listings.
 */
#include "styledcontrols/ReadAndSaveIni.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/utf16_text.h"
#include "platform/write_faults.h"
#include "runtime1/files/WinGenOk.h"
#include "styledcontrols/control_models.h"
#include "styledcontrols/edit_control_models.h"
#include "styledcontrols/settings_places.h"
#include "test_support.h"

namespace {

using platform::TForm;
using test_support::TempDir;

// Sets the three switches for one test and puts them back.
class Switches {
 public:
  // Sets the global switches that decide whether lists, check-list flags and memos are saved and
  // read.
  Switches(bool lists, bool checks, bool memos) {
    MEMINI_include_Listboxes = lists;
    MEMINI_include_checklistbox_checkeds = checks;
    MEMINI_include_Memos = memos;
  }
  ~Switches() {
    // All three are set to false rather than to their earlier values, so each test starts from all
    // of them being off.
    MEMINI_include_Listboxes = MEMINI_include_checklistbox_checkeds = MEMINI_include_Memos = false;
  }
};

// Makes the program's drive root a fixed text for one test.
class DriveRoot {
 public:
  explicit DriveRoot(std::u16string root) {
    // The root is captured by value, so the lookup stays valid after the argument is gone; the
    // destructor clears it with nullptr.
    SetDriveTokenRootLookup([root] { return root; });
  }
  ~DriveRoot() { SetDriveTokenRootLookup(nullptr); }
};

std::vector<uint8_t> Utf16File(const std::vector<std::u16string> &lines) {
  // FF FE is the UTF-16 little-endian byte-order mark; each unit is then written low byte first,
  // and every line, the last one included, ends in CRLF.
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  for (const auto &line : lines) {
    for (const char16_t c : line + u"\r\n") {
      bytes.push_back(static_cast<uint8_t>(c & 0xFF));
      bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
  }
  return bytes;
}

std::vector<uint8_t> Bytes(const std::string &name) {
  // A missing or unreadable file gives an empty vector, which never equals an expected file.
  return platform::ReadWholeFile(name).value_or(std::vector<uint8_t>{});
}

void WriteLines(const std::string &name, const std::vector<std::u16string> &lines) {
  const auto bytes = Utf16File(lines);
  // Binary mode keeps line ends from being translated, so the bytes are written exactly.
  std::ofstream(name, std::ios::binary)
      .write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
}

template <class T>
T *Add(TForm &form, const char *name) {
  // The form takes ownership of the control, and the raw pointer that comes back stays valid for
  // as long as the form lives.
  return form.Own(std::make_unique<T>(name));
}

std::vector<std::u16string> Texts(const TItemStrings &items) {
  std::vector<std::u16string> texts;
  for (int32_t k = 0; k < items.Count(); ++k) texts.push_back(items.Get(k));
  return texts;
}

// A form with one named control of every stored kind, filled in.
struct EveryKind {
  // Members are initialised in declaration order, so the form exists before each Add puts a
  // control into it.
  TForm form{"Main"};
  TListBox *list = Add<TListBox>(form, "List1");
  TCheckListBox *checks = Add<TCheckListBox>(form, "Checks1");
  TCheckGroup *group = Add<TCheckGroup>(form, "Group1");
  TDatePicker *date = Add<TDatePicker>(form, "Date1");
  TCheckBox *box = Add<TCheckBox>(form, "Box1");
  TSpinEdit *spin = Add<TSpinEdit>(form, "Spin1");
  TFloatSpinEdit *fraction = Add<TFloatSpinEdit>(form, "Fraction1");
  TRadioButton *radio = Add<TRadioButton>(form, "Radio1");
  TRadioGroup *radios = Add<TRadioGroup>(form, "Radios1");
  TComboBox *combo = Add<TComboBox>(form, "Combo1");
  TMemo *memo = Add<TMemo>(form, "Memo1");
  TEdit *edit = Add<TEdit>(form, "Edit1");
  TEdit *secret = Add<TEdit>(form, "Secret1");
  TFileNameEdit *file = Add<TFileNameEdit>(form, "File1");
  TMultiFileNameEdit *files = Add<TMultiFileNameEdit>(form, "Files1");

  EveryKind() {
    group->items = {u"a", u"b"};
    radios->items = {u"x", u"y", u"z"};
    fraction->fractional = true;
    // A password character makes this edit's text be stored disguised, as the expected file shows.
    secret->password_char = u'*';
  }
  void Fill(const std::string &folder) {
    for (const char16_t *t : {u"one", u"two"}) list->items.Add(t);
    list->SetItemIndex(1);
    for (const char16_t *t : {u"p", u"q", u"r", u"s", u"t"}) checks->items.Add(t);
    checks->SetChecked(2, true);
    checks->SetChecked(4, true);
    group->SetChecked(1, true);
    date->date = 45000;  // 14 March 2023
    box->checked = true;
    // Writing -2147483647 - 1 gives the lowest 32-bit value without an overflowing literal, so the
    // extreme itself must survive the round trip.
    spin->SetValue(-2147483647 - 1);
    fraction->SetValue(2.5);
    radio->checked = true;
    radios->SetItemIndex(2);
    combo->items.Add(u"old");
    combo->text = u"new";
    // With auto_history set, the typed "new" is stored ahead of the existing item and becomes
    // index 0.
    combo->auto_history = true;
    memo->lines = {u"m1", u"m2"};
    edit->text = u"hi";
    secret->text = u"pa55";
    file->text = platform::Utf8ToUtf16(folder) + u"/a.txt";
    files->files.Add(u"/x/1.txt");
    files->text = u"two files";
  }
};

TEST(FormSettings, EveryKindIsSavedByteExactAndReadBack) {
  Switches on(true, true, true);
  TempDir dir;
  // The temporary folder is made the drive root, so File1's path is stored as the token followed
  // by the rest of the path.
  DriveRoot root(platform::Utf8ToUtf16(dir.path()) + u"/");
  // a.txt has to exist, because a file name that is gone falls back to something else when it is
  // read.
  std::ofstream(dir / "a.txt") << "x";
  EveryKind saved;
  saved.Fill(dir.path());
  const std::string name = dir / "sub/qv7.ini";
  ASSERT_TRUE(SaveIni(saved.form, platform::Utf8ToUtf16(name)));

  // Dates and decimal separators follow the user's format settings, so the expected texts are
  // built the same way rather than fixed.
  const std::u16string date = platform::FormatDateTime(UserDefaultFormatSettings.ShortDateFormat,
                                                       45000, UserDefaultFormatSettings);
  const std::u16string fraction =
      std::u16string(u"2") + UserDefaultFormatSettings.DecimalSeparator + u"5";
  // In list sections, [vN] keys hold plain entries and [cN] keys hold checked ones, and i is the
  // item index, -1 when nothing is selected.
  EXPECT_EQ(Bytes(name), Utf16File({u"Automatically generated file. CAREFUL!!!",
                                    u"A program from Brimvale created this settings file.",
                                    u"; Delete it if you want.",
                                    u"; Modify it at your own risk!",
                                    u"",
                                    u"[List1]",
                                    u"[v0]=one",
                                    u"[v1]=two",
                                    u"i=1",
                                    u"",
                                    u"[Checks1]",
                                    u"[v0]=p",
                                    u"[v1]=q",
                                    u"[c2]=r",
                                    u"[v3]=s",
                                    u"[c4]=t",
                                    u"i=-1",
                                    u"",
                                    u"[Group1]",
                                    u"checked0=0",
                                    u"checked1=1",
                                    u"",
                                    u"[Date1]",
                                    u"text=" + date,
                                    u"",
                                    u"[Box1]",
                                    u"checked=1",
                                    u"",
                                    u"[Spin1]",
                                    u"value=-2147483648",
                                    u"",
                                    u"[Fraction1]",
                                    u"value=" + fraction,
                                    u"",
                                    u"[Radio1]",
                                    u"checked=1",
                                    u"",
                                    u"[Radios1]",
                                    u"i=2",
                                    u"",
                                    u"[Combo1]",
                                    u"[v0]=new",
                                    u"[v1]=old",
                                    u"i=0",
                                    u"",
                                    u"[Memo1]",
                                    u"[v0]=m1",
                                    u"[v1]=m2",
                                    u"",
                                    u"[Edit1]",
                                    u"text=hi",
                                    u"",
                                    u"[Secret1]",
                                    u"text=" + DisguisedText(u"pa55"),
                                    u"",
                                    u"[File1]",
                                    u"text=app_drive$a.txt",
                                    u"",
                                    u"[Files1]",
                                    u"[v0]=/x/1.txt",
                                    u"text=two files",
                                    u""}));

  EveryKind read;
  // A fresh form is used so every value checked comes from the file and none from Fill.
  ReadIni(read.form, platform::Utf8ToUtf16(name));
  EXPECT_EQ(Texts(read.list->items), (std::vector<std::u16string>{u"one", u"two"}));
  EXPECT_EQ(read.list->ItemIndex(), 1);
  for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(read.checks->Checked(k), k == 2 || k == 4) << k;
  EXPECT_TRUE(read.group->Checked(1));
  EXPECT_FALSE(read.group->Checked(0));
  EXPECT_EQ(read.date->date, 45000);
  EXPECT_TRUE(read.box->checked);
  EXPECT_EQ(read.spin->Value(), -2147483647 - 1);
  EXPECT_EQ(read.fraction->Value(), 2.5);
  EXPECT_TRUE(read.radio->checked);
  EXPECT_EQ(read.radios->ItemIndex(), 2);
  EXPECT_EQ(Texts(read.combo->items), (std::vector<std::u16string>{u"new", u"old"}));
  EXPECT_EQ(read.combo->text, u"new");
  EXPECT_EQ(read.memo->lines, (std::vector<std::u16string>{u"m1", u"m2"}));
  EXPECT_EQ(read.edit->text, u"hi");
  EXPECT_EQ(read.secret->text, u"pa55");
  // The token is expanded again with the same root.
  EXPECT_EQ(read.file->text, platform::Utf8ToUtf16(dir.path()) + u"/a.txt");
  EXPECT_EQ(Texts(read.files->files), std::vector<std::u16string>{u"/x/1.txt"});
  EXPECT_EQ(read.files->text, u"two files");
}

TEST(FormSettings, ListsReadFromTheFileKeepTheirEntriesAndFlagsOnlyFromKeys) {
  Switches on(true, true, false);
  const struct {
    const char *what;
    std::vector<std::u16string> section;
    std::vector<std::u16string> texts;
    std::vector<intptr_t> flags;
  } cases[] = {
      {"an entry that reads i=3 is an entry", {u"[v0]=a", u"[v1]=i=3"}, {u"a", u"i=3"}, {0, 0}},
      {"only a last i=<integer> is dropped", {u"[v0]=a", u"i=3"}, {u"a"}, {0}},
      {"a last i that is no integer stays", {u"[v0]=a", u"i=x"}, {u"a", u"x"}, {0, 0}},
      {"[c inside a text is no flag",
       {u"[v0]=see [c]ontext", u"[c1]=b"},
       {u"see [c]ontext", u"b"},
       {0, 1}},
      {"an entry like a header stays in its list",
       {u"[v0]=[abc]", u"[v1]=b", u"i=1"},
       {u"[abc]", u"b"},
       {0, 0}},
      {"a line without = is kept whole", {u"loose", u"[v1]=b"}, {u"loose", u"b"}, {0, 0}},
  };
  // ReadMultiString keeps the text after the first = of each line whatever its key, and sets the
  // flag to 1 only for a [c key; a final i= line is dropped only when its value is an integer.
  TempDir dir;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::u16string> lines = {u"[L]"};
    lines.insert(lines.end(), c.section.begin(), c.section.end());
    lines.push_back(u"[Next]");
    lines.push_back(u"k=v");
    WriteLines(dir / "l.ini", lines);
    TMyIniFile ini(platform::Utf8ToUtf16(dir / "l.ini"));
    TItemStrings items;
    // The design-time item must be replaced by what the file holds, not kept.
    items.Add(u"design-time");
    ini.ReadMultiString(u"L", items);
    EXPECT_EQ(Texts(items), c.texts);
    std::vector<intptr_t> flags;
    for (int32_t k = 0; k < items.Count(); ++k) flags.push_back(items.Objects(k));
    EXPECT_EQ(flags, c.flags);
    // Reading the list must stop at the next header and leave the section that follows readable.
    EXPECT_EQ(ini.ReadString(u"Next", u"k", u""), u"v");
  }
}

TEST(FormSettings, ColoursReadAsDottedPartsNamesOrNumbersElseTheDefault) {
  const struct {
    std::u16string value;
    int32_t colour;
  } cases[] = {
      {u"10.20.30", 1971210},
      {u"300.0.0", 44},
      {u"-1.0.0", 255},
      {u"10.x.30", 7},
      {u"10.20", 7},
      {u"1.2.3.4", 7},
      {u"clRed", 255},
      {u"clbtnface", static_cast<int32_t>(0xFF00000F)},
      {u"$000000FF", 255},
      {u"#255", 255},
      {u"#FF0000", 7},
      {u"teal-ish", 7},
      {u"", 7},
  };
  TMyIniFile ini(u"");
  // Three dotted parts are packed red lowest, 10 + 20×256 + 30×65536 = 1971210, each part keeping
  // its low 8 bits (300 gives 44, −1 gives 255); any other number of parts, or parts that are not
  // numbers, give the default 7. Names ignore case, $ takes hex and # takes decimal.
  for (const auto &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.value));
    ini.WriteString(u"C", u"c", c.value);
    EXPECT_EQ(ini.ReadColor(u"C", u"c", 7), c.colour);
  }
  EXPECT_EQ(ini.ReadColor(u"C", u"missing", 0x123456), 0x123456);
  // 0xFF00000F and 0x1FFFFFFF check that values above 24 bits also come back intact.
  for (const int32_t colour : {0x0000FF, 0x123456, static_cast<int32_t>(0xFF00000F), 0x1FFFFFFF}) {
    ini.WriteColor(u"C", u"w", colour);
    EXPECT_EQ(ini.ReadColor(u"C", u"w", 7), colour);
  }
  ini.WriteColor(u"C", u"w", 0x123456);
  // WriteColor writes $ followed by eight hex digits.
  EXPECT_EQ(ini.ReadString(u"C", u"w", u""), u"$00123456");
}

TEST(FormSettings, PathsOnTheProgramDriveMoveWithIt) {
  TempDir dir;
  const std::u16string e = platform::Utf8ToUtf16(dir / "E") + u"/";
  const std::u16string f = platform::Utf8ToUtf16(dir / "F") + u"/";
  std::filesystem::create_directories(dir / "E/data");
  std::filesystem::create_directories(dir / "F/data");
  // Only F holds the file, so the path rebuilt under F passes the existence check made on reading.
  std::ofstream(dir / "F/data/a.txt") << "x";
  TForm form("Main");
  auto *file = Add<TFileNameEdit>(form, "File1");
  auto *elsewhere = Add<TFileNameEdit>(form, "File2");
  file->text = e + u"data/a.txt";
  elsewhere->text = u"/elsewhere/b.txt";
  const std::u16string name = platform::Utf8ToUtf16(dir / "s.ini");
  {
    // Scoped so that the E root is gone before the file is read under F.
    DriveRoot on_e(e);
    ASSERT_TRUE(SaveIni(form, name));
  }
  TMyIniFile ini(name);
  EXPECT_EQ(ini.ReadString(u"File1", u"text", u""), u"app_drive$data/a.txt");
  EXPECT_EQ(ini.ReadString(u"File2", u"text", u""), u"/elsewhere/b.txt");
  DriveRoot on_f(f);
  ReadIni(form, name);
  EXPECT_EQ(file->text, f + u"data/a.txt");
}

TEST(FormSettings, FileAndFolderNamesThatAreGoneFallBack) {
  TempDir dir;
  // The drive root points where no path here lies, so no path is stored with the token.
  DriveRoot root(u"/nowhere/");
  const std::u16string d = platform::Utf8ToUtf16(dir.path());
  WriteLines(dir / "s.ini",
             {u"[File1]", u"text=" + d + u"/gone.txt", u"[File2]", u"text=/no/such/folder/gone.txt",
              u"[Folder1]", u"text=/no/such/folder", u"[Folder2]", u"text=" + d});
  TForm form("Main");
  auto *file1 = Add<TFileNameEdit>(form, "File1");
  auto *file2 = Add<TFileNameEdit>(form, "File2");
  auto *folder1 = Add<TFolderNameEdit>(form, "Folder1");
  auto *folder2 = Add<TFolderNameEdit>(form, "Folder2");
  ReadIni(form, platform::Utf8ToUtf16(dir / "s.ini"));
  EXPECT_EQ(file1->text, d);                            // its folder is there
  EXPECT_EQ(file2->text, u"/no/such/folder/gone.txt");  // neither: kept
  EXPECT_EQ(folder1->text, u"");
  EXPECT_EQ(folder2->text, d);
}

TEST(FormSettings, MissingSectionsEmptyTextsAndListsButKeepItemIndexes) {
  Switches on(true, false, true);
  TempDir dir;
  WriteLines(dir / "s.ini", {u"[Other]", u"k=v"});
  TForm form("Main");
  auto *edit = Add<TEdit>(form, "Edit1");
  auto *list = Add<TListBox>(form, "List1");
  auto *radios = Add<TRadioGroup>(form, "Radios1");
  auto *memo = Add<TMemo>(form, "Memo1");
  auto *spin = Add<TSpinEdit>(form, "Spin1");
  edit->text = u"design";
  list->items.Add(u"design");
  list->SetItemIndex(0);
  radios->items = {u"a", u"b"};
  radios->SetItemIndex(1);
  memo->lines = {u"design"};
  spin->SetValue(9);
  // Controls with no section in the file are emptied: edit text, list items, memo lines, and a
  // spin value of 0; a radio group keeps its item index.
  ReadIni(form, platform::Utf8ToUtf16(dir / "s.ini"));
  EXPECT_EQ(edit->text, u"");
  EXPECT_EQ(list->items.Count(), 0);
  EXPECT_EQ(radios->ItemIndex(), 1);
  EXPECT_TRUE(memo->lines.empty());
  EXPECT_EQ(spin->Value(), 0);
}

TEST(FormSettings, WholeSpinValuesBeyond64BitsStillRoundTrip) {
  TempDir dir;
  const std::u16string name = platform::Utf8ToUtf16(dir / "s.ini");
  TForm form("Main");
  auto *spin = Add<TFloatSpinEdit>(form, "F1");
  spin->SetValue(1e300);
  ASSERT_TRUE(SaveIni(form, name));
  spin->SetValue(0);
  ReadIni(form, name);
  // 1e300 has no fraction, yet no 64-bit integer can hold it; it must still come back exactly.
  EXPECT_EQ(spin->Value(), 1e300);
}

TEST(FormSettings, DamagedValuesGiveDefaults) {
  TempDir dir;
  WriteLines(dir / "s.ini",
             {u"[Spin1]",   u"value=9999999999",    u"[Spin2]",   u"value=-2147483648",
              u"[Spin3]",   u"value=12abc",         u"[F1]",      u"value=1,5",
              u"[F2]",      u"value=1.5",           u"[F3]",      u"value=1.5.5",
              u"[Box1]",    u"checked=yes",         u"[Radios1]", u"i=99999999999",
              u"[Secret1]", u"text=not a disguise", u"[Date1]",   u"text=32/13/2020"});
  TForm form("Main");
  TSpinEdit *spins[] = {Add<TSpinEdit>(form, "Spin1"), Add<TSpinEdit>(form, "Spin2"),
                        Add<TSpinEdit>(form, "Spin3")};
  TFloatSpinEdit *fractions[] = {Add<TFloatSpinEdit>(form, "F1"), Add<TFloatSpinEdit>(form, "F2"),
                                 Add<TFloatSpinEdit>(form, "F3")};
  for (auto *f : fractions) f->fractional = true;
  auto *box = Add<TCheckBox>(form, "Box1");
  auto *radios = Add<TRadioGroup>(form, "Radios1");
  auto *secret = Add<TEdit>(form, "Secret1");
  auto *date = Add<TDatePicker>(form, "Date1");
  for (auto *s : spins) s->SetValue(5);
  box->checked = true;
  radios->items = {u"a"};
  radios->SetItemIndex(0);
  secret->password_char = u'*';
  date->date = 100;
  // 9999999999 is beyond 32 bits and 12abc has trailing text, so both give 0; with fractional set,
  // 1,5 and 1.5 both read as 1.5 while 1.5.5 gives 0; checked=yes reads as false; an index past
  // the items leaves 0; a text that is no disguise becomes empty; an impossible date keeps 100.
  ReadIni(form, platform::Utf8ToUtf16(dir / "s.ini"));
  EXPECT_EQ(spins[0]->Value(), 0);  // beyond 32 bits: not cut to some other number
  EXPECT_EQ(spins[1]->Value(), -2147483647 - 1);
  EXPECT_EQ(spins[2]->Value(), 0);
  EXPECT_EQ(fractions[0]->Value(), 1.5);
  EXPECT_EQ(fractions[1]->Value(), 1.5);
  EXPECT_EQ(fractions[2]->Value(), 0);
  EXPECT_FALSE(box->checked);
  EXPECT_EQ(radios->ItemIndex(), 0);
  EXPECT_EQ(secret->text, u"");
  EXPECT_EQ(date->date, 100);
}

TEST(FormSettings, SavingKeepsOtherFormsSectionsAndRefusesBadFolders) {
  TempDir dir;
  const std::string name = dir / "s.ini";
  WriteLines(name, {u"[OtherForm_Edit]", u"text=keep", u"[Edit1]", u"old=gone", u"text=old"});
  TForm form("Main");
  auto *edit = Add<TEdit>(form, "Edit1");
  // The CRLF comes back as two spaces and the final LF leaves nothing, since a single-line text is
  // stored on one line.
  edit->text = u"line one\r\nline two\n";
  ASSERT_TRUE(SaveIni(form, platform::Utf8ToUtf16(name)));
  TMyIniFile ini(platform::Utf8ToUtf16(name));
  EXPECT_EQ(ini.ReadString(u"OtherForm_Edit", u"text", u""), u"keep");
  // Sections of other forms survive, while the control's own section is replaced whole, so its old
  // key is gone.
  EXPECT_FALSE(ini.ValueExists(u"Edit1", u"old"));
  EXPECT_EQ(ini.ReadString(u"Edit1", u"text", u""), u"line one  line two");

  // A relative name, a file at the root, and a path under an existing file are all refused.
  EXPECT_FALSE(SaveIni(form, u"s.ini"));
  EXPECT_FALSE(SaveIni(form, u"/s.ini"));
  EXPECT_FALSE(SaveIni(form, platform::Utf8ToUtf16(name) + u"/under-a-file.ini"));
}

TEST(FormSettings, AFailedSaveLeavesTheOldFileAsItWas) {
  TempDir dir;
  const std::string name = dir / "s.ini";
  WriteLines(name, {u"[Edit1]", u"text=old"});
  const auto before = Bytes(name);
  TForm form("Main");
  Add<TEdit>(form, "Edit1")->text = u"new";
  // A fault at the first byte, one after 20 bytes, and one at the final commit must each leave the
  // old bytes in place.
  for (const platform::WriteFaultPlan plan :
       {platform::WriteFaultPlan{.accept_bytes = 0}, platform::WriteFaultPlan{.accept_bytes = 20},
        platform::WriteFaultPlan{.fail_commit = true}}) {
    platform::ScopedWriteFaults faults(plan);
    EXPECT_FALSE(SaveIni(form, platform::Utf8ToUtf16(name)));
    EXPECT_EQ(Bytes(name), before);
  }
  // Only s.ini remains, so a failed save leaves no temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FormSettings, SwitchesAndNamesDecideWhatIsStored) {
  TempDir dir;
  const std::u16string name = platform::Utf8ToUtf16(dir / "s.ini");
  TForm form("Main");
  auto *list = Add<TListBox>(form, "List1");
  auto *memo = Add<TMemo>(form, "Memo1");
  auto *rich = Add<TRichEdit>(form, "Rich1");
  auto *unnamed = Add<TEdit>(form, "");
  list->items.Add(u"x");
  for (int k = 0; k < 60; ++k)
    memo->lines.push_back(u"line" + platform::Utf8ToUtf16(std::to_string(k)));
  rich->lines = {u"rich"};
  unnamed->text = u"mine";
  {
    Switches off(false, false, false);
    ASSERT_TRUE(SaveIni(form, name));
    TMyIniFile ini(name);
    // With every switch off, the list and memo are skipped, the rich edit is not stored, and the
    // unnamed edit has no section, so the file has no sections at all.
    EXPECT_EQ(ini.ReadSections(), std::vector<std::u16string>{});
  }
  Switches on(true, false, true);
  ASSERT_TRUE(SaveIni(form, name));
  TMyIniFile ini(name);
  // The rich edit is left out even with the memo switch on.
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::u16string>{u"List1", u"Memo1"}));
  // A memo is cut to its first 50 lines, line0 to line49.
  EXPECT_EQ(ini.ReadSection(u"Memo1").size(), 50u);
  ReadIni(form, name);
  EXPECT_EQ(memo->lines.size(), 50u);
  EXPECT_EQ(memo->lines.back(), u"line49");
  // An unnamed control has no section, so reading does not change it.
  EXPECT_EQ(unnamed->text, u"mine");
}

TEST(FormSettings, AFrameThatSavesNoDataIsSkippedWhole) {
  TempDir dir;
  const std::u16string name = platform::Utf8ToUtf16(dir / "s.ini");
  TForm form("Main");
  auto *frame = Add<TReadAndSaveIniFrame>(form, "Frame1");
  auto *holder = form.Own(std::make_unique<platform::TComponent>("Holder"));  // walked through
  frame->Own(std::make_unique<TEdit>("InFrame"))->text = u"f";
  holder->Own(std::make_unique<TEdit>("InHolder"))->text = u"h";
  // With cansavedata false, nothing the frame owns is saved, while controls owned by a plain
  // component are still reached.
  frame->cansavedata = false;
  ASSERT_TRUE(SaveIni(form, name));
  EXPECT_EQ(TMyIniFile(name).ReadSections(), std::vector<std::u16string>{u"InHolder"});
  frame->cansavedata = true;
  ASSERT_TRUE(SaveIni(form, name));
  EXPECT_EQ(TMyIniFile(name).ReadSections(),
            (std::vector<std::u16string>{u"InFrame", u"InHolder"}));
}

// A file-filter combo whose items are "caption|mask".
class FilterCombo : public TComboBox, public TFileFilterOperations {
 public:
  using TComboBox::TComboBox;
  void BuildList() override { ++builds; }
  std::u16string GetAFileMask(int32_t index) const override {
    if (!items.IndexAssigned(index)) return u"";
    const std::u16string &item = items.Get(index);
    // With no '|', find gives npos, and npos + 1 wraps to 0, so the whole item is the mask.
    return item.substr(item.find(u'|') + 1);
  }
  void InsertLastText() override {
    items.Add(text);
    // Selecting the new last item is what gives the saved index of 2 in the new-mask case.
    SetItemIndex(items.Count() - 1);
  }
  int builds = 0;
};

TEST(FormSettings, CombosKeepTheirTypedTextByKind) {
  const struct {
    const char *what;
    bool filter;
    bool text_first;
    std::u16string text;
    std::vector<std::u16string> stored;
    int32_t index;
  } cases[] = {
      {"text first, also when empty", false, true, u"", {u"", u"Text|*.txt", u"All|*.*"}, 0},
      {"text first, already an item", false, true, u"All|*.*", {u"Text|*.txt", u"All|*.*"}, 1},
      {"a typed mask selects its item", true, false, u"*.TXT", {u"Text|*.txt", u"All|*.*"}, 0},
      {"a new mask is added", true, false, u"*.doc", {u"Text|*.txt", u"All|*.*", u"*.doc"}, 2},
      {"a text without a dot is not a mask",
       true,
       false,
       u"words",
       {u"Text|*.txt", u"All|*.*"},
       -1},
  };
  // Plain combos with insert_text_first put the text first unless it is already an item, which is
  // then selected; filter combos match a typed mask to an item's mask regardless of case or add it
  // through InsertLastText; a text with no dot is left out, and the index is -1.
  TempDir dir;
  const std::u16string name = platform::Utf8ToUtf16(dir / "s.ini");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    TForm form("Main");
    TComboBox *combo = c.filter ? static_cast<TComboBox *>(Add<FilterCombo>(form, "Combo1"))
                                : Add<TComboBox>(form, "Combo1");
    combo->insert_text_first = c.text_first;
    combo->items.Add(u"Text|*.txt");
    combo->items.Add(u"All|*.*");
    combo->text = c.text;
    ASSERT_TRUE(SaveIni(form, name));
    TMyIniFile ini(name);
    TItemStrings stored;
    ini.ReadMultiString(u"Combo1", stored);
    EXPECT_EQ(Texts(stored), c.stored);
    // The default of -2 tells a missing i apart from the -1 written when nothing is selected.
    EXPECT_EQ(ini.ReadInt(u"Combo1", u"i", -2), c.index);
  }
  // Reading a file-filter combo with fewer than two items and a long text rebuilds its list.
  WriteLines(dir / "s.ini", {u"[Combo1]", u"[v0]=only"});
  TForm form("Main");
  auto *filter = Add<FilterCombo>(form, "Combo1");
  filter->text = u"a text longer than twenty";
  ReadIni(form, name);
  // A single stored item and a text of more than twenty characters lead to exactly one BuildList
  // call on reading.
  EXPECT_EQ(filter->builds, 1);
}

TEST(FormSettings, ThePasswordDisguiseRoundTripsAndHidesThePlainText) {
  // The last text holds a character outside the first plane, so its surrogate pair must survive
  // the disguise.
  const std::u16string texts[] = {u"", u"a", u"pa55word", u"\u00e9t\u00e9 \U0001F600"};
  for (const auto &text : texts) {
    const std::u16string disguised = DisguisedText(text);
    EXPECT_EQ(UndisguisedText(disguised), text);
    if (!text.empty()) {
      // The plain text must not appear anywhere inside its disguised form.
      EXPECT_EQ(disguised.find(text), std::u16string::npos);
    }
  }
  // Texts that are no disguise give no value at all, not some decoded text.
  EXPECT_FALSE(UndisguisedText(u"12345").has_value());
  EXPECT_FALSE(UndisguisedText(u"zzzz").has_value());
}

TEST(FormSettings, TheUserFolderFileLivesInTheSettingsFolder) {
  TempDir dir;
  // XDG_CONFIG_HOME is pointed at the temporary folder and restored, or unset again if it was
  // unset, before the assertions, so a failing assertion cannot leave it changed.
  const char *old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old != nullptr ? old : "";
  ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  TForm form("Main");
  Add<TEdit>(form, "Edit1")->text = u"user";
  // Passing true asks for the user-folder settings file, the same one whose name
  // FormSettingsFileName(true) gives.
  const bool ok = SaveIni(form, true);
  const std::u16string name = FormSettingsFileName(true);
  if (old != nullptr) {
    ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
  ASSERT_TRUE(ok);
  // The file must sit in a folder directly under the configuration root.
  EXPECT_TRUE(platform::Utf16ToUtf8(name).starts_with(dir / "corvane7/"));
  EXPECT_EQ(TMyIniFile(name).ReadString(u"Edit1", u"text", u""), u"user");
}

}  // namespace
