// File names, folders and drives: placeholders and names by table, listings and clean-up in a
// scratch folder, and every destructive routine on its failure paths, each proving that no
// file was lost or changed.
#include "runtime1/files/file_utils.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/system_info.h"
#include "platform/utf16_text.h"
#include "runtime1/files/WinGenOk.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadAll;
using test_support::TempDir;
using test_support::WriteAll;
using Bytes = std::vector<uint8_t>;

// Lets every case be written as a plain UTF-8 std::string and handed to the UTF-16 API under test.
std::u16string U(const std::string &text) {
  return platform::Utf8ToUtf16(text);
}
// Converts results back to UTF-8, so they can be compared with std::string expectations and
// printed in SCOPED_TRACE.
std::string A(std::u16string_view text) {
  return platform::Utf16ToUtf8(text);
}

// Holds a zero byte and 0xFF, so a copy or read that stops at a zero byte or rewrites the text
// would fail the byte comparison.
const Bytes kContent = {'c', 'o', 'r', 'p', 'u', 's', 0, 0xFF};

// Installs a question hook with a fixed answer and records every question asked; restores
// the hook (and the warning sink) afterwards.
class Questions {
 public:
  // Both lambdas capture this, so a Questions must stay alive and in place while the code under
  // test may call the hooks; each test keeps it as a local.
  explicit Questions(bool answer) {
    Global_FileQuestionProc = [this, answer](TFileQuestionKind kind, const std::u16string &caption,
                                             const std::u16string &text) {
      // The question is recorded before during runs, so it stays in asked even if during throws.
      asked.push_back({kind, caption, text});
      // Runs after the question is asked but before the answer goes back, so a test can change the
      // files between the question and the action that follows it.
      if (during) during();
      return answer;
    };
    Global_PlainMessageProc = [this](const std::u16string &caption, const std::u16string &text) {
      warnings.push_back(caption + u": " + text);
    };
  }
  // Clears both hooks, so tests without a Questions run with no hook;
  // FileUtilsCopies.QuestionsDefaultToNo relies on that.
  ~Questions() {
    Global_FileQuestionProc = nullptr;
    Global_PlainMessageProc = nullptr;
  }
  struct Asked {
    TFileQuestionKind kind;
    std::u16string caption, text;
  };
  std::vector<Asked> asked;
  std::vector<std::u16string> warnings;
  std::function<void()> during;  // runs while the question is "open"
};

// Every file below the folder (relative name) with its bytes.
std::map<std::string, Bytes> Tree(const std::string &root) {
  std::map<std::string, Bytes> files;
  // The iterator does not follow folder links. Folders map to the single byte '/', so comparing
  // two results also catches an added or removed empty folder, not only changed bytes.
  for (const auto &entry : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(entry.path(), root).string();
    files[relative] = entry.is_directory() ? Bytes{'/'} : ReadAll(entry.path().string());
  }
  return files;
}

// ---- Placeholders ----

struct PlaceholderCase {
  std::string user_folder, stored, expected;
};

// Each stored name goes through both conversions, and they must agree. Worked example:
// "old/$userdir/x.txt" gives "/home/bo/x.txt", so text before the placeholder is dropped.
// "$user_drivedata" gives "/data", so a separator is put in after the empty Linux drive. A
// trailing slash on the user folder is not doubled, and "$USERDIR" in capitals is left alone.
TEST(FileUtilsPlaceholders, StoredNamesTurnIntoRealNames) {
  const PlaceholderCase cases[] = {
      {"/home/bo", "$userdir/texts/a.txt", "/home/bo/texts/a.txt"},
      {"/home/bo/", "$userdir/texts/a.txt", "/home/bo/texts/a.txt"},
      {"/home/bo", "$userdir", "/home/bo/"},
      {"/home/bo", "old/$userdir/x.txt", "/home/bo/x.txt"},
      {"/home/bo", "$user_drive/data/b.txt", "/data/b.txt"},
      {"/home/bo", "$user_drivedata", "/data"},
      {"/home/bo", "/plain/$USERDIR/c.txt", "/plain/$USERDIR/c.txt"},
      {"/home/bo", "", ""},
      // Names written on Windows keep working with a Windows user folder.
      {"C:\\Users\\bo", "$userdir\\texts\\a.txt", "C:\\Users\\bo\\texts\\a.txt"},
      {"C:\\Users\\bo", "$user_drive\\data\\b.txt", "C:\\data\\b.txt"},
      {"C:\\Users\\bo", "$user_drivedata", "C:\\data"},
  };
  for (const PlaceholderCase &c : cases) {
    SCOPED_TRACE(c.user_folder + " | " + c.stored);
    EXPECT_EQ(A(ConvertedFilenameFromUserDirFName(U(c.user_folder), U(c.stored))), c.expected);
    EXPECT_EQ(A(ConvertedUserFolderInFilename(U(c.user_folder), U(c.stored), false)), c.expected);
  }
}

// Turns real names into placeholders (true), then back again where that is meaningful. The user
// folder itself, "/home/ann/", becomes "$user_drive/home/ann/", not "$userdir/". Windows drive
// letters match in any case ("c:" against "C:"), while Linux folder names must match exactly.
TEST(FileUtilsPlaceholders, RealNamesTurnIntoPlaceholdersAndBack) {
  const PlaceholderCase cases[] = {
      {"/home/ann/", "/home/ann/texts/a.txt", "$userdir/texts/a.txt"},
      {"/home/ann/", "/home/ann/", "$user_drive/home/ann/"},
      {"/home/ann/", "/data/x.txt", "$user_drive/data/x.txt"},
      // Linux folders differ by case: /home/Ann is not the user folder.
      {"/home/ann/", "/home/Ann/x.txt", "$user_drive/home/Ann/x.txt"},
      {"/home/ann/", "relative/x.txt", "relative/x.txt"},
      {"/home/ann/", "C:\\x.txt", "C:\\x.txt"},
      {"", "/data/x.txt", "/data/x.txt"},
      {"C:\\Users\\ann\\", "C:\\Users\\ann\\texts\\a.txt", "$userdir\\texts\\a.txt"},
      {"C:\\Users\\ann\\", "c:\\data\\b.txt", "$user_drive\\data\\b.txt"},
      {"C:\\Users\\ann\\", "D:\\data\\b.txt", "D:\\data\\b.txt"},
  };
  for (const PlaceholderCase &c : cases) {
    SCOPED_TRACE(c.user_folder + " | " + c.stored);
    const std::u16string stored =
        ConvertedUserFolderInFilename(U(c.user_folder), U(c.stored), true);
    EXPECT_EQ(A(stored), c.expected);
    // Only absolute Unix names with a user folder given are turned back; relative, Windows and
    // no-folder cases came through unchanged, so a round trip would show nothing more.
    if (c.stored[0] == '/' && !c.user_folder.empty()) {
      EXPECT_EQ(A(ConvertedFilenameFromUserDirFName(U(c.user_folder), stored)), c.stored);
    }
  }
}

TEST(FileUtilsPlaceholders, ProgramFolderAndDrive) {
  // The expected names add "lists/a.lst" straight after the program folder, so ExecutableFolder
  // must end with a separator for these equalities to hold.
  const std::u16string program = U(platform::ExecutableFolder());
  // The program folder is written as the same "$userdir" placeholder as the user folder, and
  // "$userdir" is read back as the program folder.
  EXPECT_EQ(ConvertedAppFolderInFilename(program + u"lists/a.lst", true), u"$userdir/lists/a.lst");
  EXPECT_EQ(ConvertedAppFolderInFilename(u"$userdir/lists/a.lst", false), program + u"lists/a.lst");

  struct DriveCase {
    std::string name;
    bool to_placeholder;
    std::string expected;
  };
  // A name already holding the placeholder is not converted a second time, and relative or
  // drive-letter names pass through.
  const DriveCase cases[] = {
      {"/data/x.txt", true, "$user_drive/data/x.txt"},
      {"$user_drive/data/x.txt", false, "/data/x.txt"},
      {"$USER_DRIVE/data/x.txt", false, "$USER_DRIVE/data/x.txt"},  // case counts
      {"$user_drive/data/x.txt", true, "$user_drive/data/x.txt"},
      {"relative.txt", true, "relative.txt"},
      {"D:\\x.txt", true, "D:\\x.txt"},
  };
  for (const DriveCase &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(A(ConvertedFilenameIfUserDrive(U(c.name), c.to_placeholder)), c.expected);
  }

  std::vector<std::u16string> lines = {program + u"a.txt", u"/elsewhere/b.txt", u"plain"};
  // Converts each entry of the vector in place. Entries that are not absolute names, such as
  // "plain", stay as they are; false restores the original texts.
  CheckUserDirConstFolder(lines, true);
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"$userdir/a.txt", u"$user_drive/elsewhere/b.txt",
                                                u"plain"}));
  CheckUserDirConstFolder(lines, false);
  EXPECT_EQ(lines,
            (std::vector<std::u16string>{program + u"a.txt", u"/elsewhere/b.txt", u"plain"}));
}

// ---- Names ----

TEST(FileUtilsNames, CleanedUpFilenames) {
  // Only the last name part survives, with characters such as ':', '?', '<', '>', '|', '"', '*',
  // '[', ']', '+', '=', '^' and tab removed. Spaces and non-ASCII letters stay. A name with
  // nothing left, or one that would be "..", gives an empty result.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"/texts/my:file?.txt", u"myfile.txt"},
      {u"C:\\texts\\my:file?.txt", u"myfile.txt"},
      {u"a\tb<>|\"*.txt", u"ab.txt"},
      {u"/x/a[1]+b=c^.txt", u"a1bc.txt"},
      {u"/dir/", u""},
      {u"/x/..", u""},  // would name the parent folder
      {u"?.?", u""},
      {u"\u00c4rger \u00fcber.txt", u"\u00c4rger \u00fcber.txt"},
  };
  for (const auto &[name, cleaned] : cases) {
    SCOPED_TRACE(A(name));
    EXPECT_EQ(CleanedUpFilename(name), cleaned);
  }
}

TEST(FileUtilsNames, PathTexts) {
  // Spaces are trimmed, and a bare drive letter gets a backslash after the colon, as it would on
  // Windows.
  EXPECT_EQ(CorrectedPathname(u" c: "), u"c:\\");
  EXPECT_EQ(CorrectedPathname(u"c:texts"), u"c:\\texts");
  EXPECT_EQ(CorrectedPathname(u"  /home/x "), u"/home/x");
  // Every dot goes, in folder names too, so "/a.b/c.d.txt" becomes "/ab/cdtxt".
  EXPECT_EQ(RemoveDotsFromFilename(u"/a.b/c.d.txt"), u"/ab/cdtxt");
  EXPECT_EQ(PathDelimiterCount(u"/a/b/c.txt"), 3);
  // Returns the text before the given delimiter: with 3 delimiters in "/a/b/c.txt", the third is
  // before "c.txt", giving "/a/b". The first delimiter has nothing before it, and 0 or 4 are out
  // of range, so all three give "".
  EXPECT_EQ(NameUpToXPathDelimiters(u"/a/b/c.txt", 3), u"/a/b");
  EXPECT_EQ(NameUpToXPathDelimiters(u"/a/b/c.txt", 1), u"");
  EXPECT_EQ(NameUpToXPathDelimiters(u"/a/b/c.txt", 4), u"");
  EXPECT_EQ(NameUpToXPathDelimiters(u"/a/b/c.txt", 0), u"");
  // Gives the folder part of the name below the base, with a trailing '/'. The base works with or
  // without its own slash, and a name outside the base gives "".
  EXPECT_EQ(NewSubFolderFrom(u"/base/sub/f.txt", u"/base"), u"sub/");
  EXPECT_EQ(NewSubFolderFrom(u"/base/f.txt", u"/base/"), u"");
  EXPECT_EQ(NewSubFolderFrom(u"/base/s/f.txt", u"/base"), u"s/");
  EXPECT_EQ(NewSubFolderFrom(u"f.txt", u"/base"), u"");
  // Takes the text between a '(' and a later ')', or else the whole trimmed text. If the
  // parentheses hold nothing, or the text is empty, the result falls back to "*.*".
  EXPECT_EQ(FileFilterWithinFilterText(u"Text files (*.txt)"), u"*.txt");
  EXPECT_EQ(FileFilterWithinFilterText(u" *.doc "), u"*.doc");
  EXPECT_EQ(FileFilterWithinFilterText(u"a ) b ("), u"a ) b (");
  EXPECT_EQ(FileFilterWithinFilterText(u"none ( )"), u"*.*");
  EXPECT_EQ(FileFilterWithinFilterText(u""), u"*.*");
  // Traced from the expected values: 0x21 sets bits 0x01 and 0x20 and gives "ra"; 0x16 sets 0x02,
  // 0x04 and 0x10 and gives "shd". The letters come out in a fixed order, whatever the bit order.
  EXPECT_EQ(AttributesToStr(0x21), u"ra");
  EXPECT_EQ(AttributesToStr(0x16), u"shd");
  EXPECT_EQ(AttributesToStr(0), u"");
  EXPECT_TRUE(FileNameHasWildCards(u"/a/*.txt"));
  EXPECT_TRUE(FileNameHasWildCards(u"a?.txt"));
  EXPECT_FALSE(FileNameHasWildCards(u"/a/b.txt"));
  // The upper and lower 16 bits are each written as four upper-case hex digits, zero-padded, with
  // a dash between them.
  EXPECT_EQ(SerialNumberText(0x1234ABCD), u"1234-ABCD");
  EXPECT_EQ(SerialNumberText(0), u"0000-0000");
}

TEST(FileUtilsNames, NormalisedAndLongNames) {
  TempDir dir;
  fs::create_directories(dir / "Texts/Deep");
  WriteAll(dir / "Texts/Deep/File.txt", kContent);
  // The expected result is the resolved temp path, so NormalisedPath also resolves links in the
  // temp folder, not only "//", "." and "..".
  const std::u16string root = U(platform::ResolvedPath(dir.path()));
  EXPECT_EQ(NormalisedPath(U(dir.path()) + u"//Texts/./Deep/../Deep/"), root + u"/Texts/Deep");
  EXPECT_EQ(NormalisedPath(u"/a/"), u"/a/");  // three characters or fewer stay
  // 260 characters plus a terminator. The 'x' fill makes a missing terminator or a leftover
  // character show up in ViewOf.
  std::array<char16_t, 261> buffer;
  buffer.fill(u'x');
  NormalisedPathW(U(dir.path()) + u"/Texts/", buffer);
  EXPECT_EQ(platform::ViewOf(buffer.data()), root + u"/Texts");
  // A 301-character name is cut to 260 characters and terminated at the last slot rather than
  // running past the buffer.
  NormalisedPathW(u"/" + std::u16string(300, u'n'), buffer);
  EXPECT_EQ(buffer[260], 0);
  EXPECT_EQ(platform::ViewOf(buffer.data()).size(), 260u);

  // Each existing part is respelled to match the disk; parts that do not exist keep the spelling
  // given.
  EXPECT_EQ(GetLongPathNameW(root + u"/texts/DEEP/file.txt"), root + u"/Texts/Deep/File.txt");
  EXPECT_EQ(GetLongPathNameW(root + u"/Texts/missing/more.txt"), root + u"/Texts/missing/more.txt");
  // Compares only the folder parts, after case and "." are evened out. A subfolder is a different
  // folder, and an empty original name never matches.
  EXPECT_TRUE(FolderProposedIsOriginalFolder(root + u"/Texts/a.txt", root + u"/texts/./b.txt"));
  EXPECT_FALSE(FolderProposedIsOriginalFolder(root + u"/Texts/a.txt", root + u"/Texts/Deep/b.txt"));
  EXPECT_FALSE(FolderProposedIsOriginalFolder(u"", root + u"/b.txt"));
}

// A taken name gets "_NNN" added before its extension. The counter keeps rising, and each try is
// added to the last candidate: with report_001.txt taken too, the result is "report_001_002.txt".
// A name with no extension ends in a dot, and the dot in the folder name "x.d" is not read as an
// extension.
TEST(FileUtilsNames, ForcedToBeNewFileCountsUntilTheNameIsFree) {
  TempDir dir;
  fs::create_directories(dir / "x.d");
  WriteAll(dir / "report.txt", kContent);
  WriteAll(dir / "notes", kContent);
  WriteAll(dir / "x.d/plain", kContent);
  struct Case {
    std::vector<std::string> existing_too;
    std::string name, expected;
  };
  const Case cases[] = {
      {{}, "free.txt", "free.txt"},
      {{}, "report.txt", "report_001.txt"},
      {{"report_001.txt"}, "report.txt", "report_001_002.txt"},
      {{}, "notes", "notes_001."},  // "notes." is the taken "notes"
      {{}, "x.d/plain", "x.d/plain_001."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string &extra : c.existing_too) WriteAll(dir / extra, kContent);
    // The counter is global and rises with each try, so it is reset before every case for the
    // numbers to start at 001.
    SetBatchFileStartNumberTo(0);
    std::u16string name = U(dir / c.name);
    EXPECT_TRUE(ForcedToBeNewFile(name));
    EXPECT_EQ(A(name), dir / c.expected);
    for (const std::string &extra : c.existing_too) fs::remove(dir / extra);
  }
  // A negative start is clamped to 0.
  SetBatchFileStartNumberTo(-4);
  EXPECT_EQ(GetBatchFileStartNumber(), 0);
  // Starting from 41, the first try is 042, and afterwards the stored number reads 42, the last
  // number used.
  SetBatchFileStartNumberTo(41);
  std::u16string name = U(dir / "report.txt");
  ForcedToBeNewFile(name);
  EXPECT_EQ(A(name), dir / "report_042.txt");
  EXPECT_EQ(GetBatchFileStartNumber(), 42);
  // Resets the shared counter so later tests in the same process start from zero.
  SetBatchFileStartNumberTo(0);
}

// ---- Existence and attributes ----

TEST(FileUtilsExistence, FilesFoldersAndNetworkNames) {
  TempDir dir;
  WriteAll(dir / "a.txt", kContent);
  fs::create_directories(dir / "sub");
  // A link whose target "gone" does not exist counts as no file.
  fs::create_symlink(dir / "gone", dir / "dangling");
  EXPECT_TRUE(DriveAndFileExist(U(dir / "a.txt")));
  EXPECT_FALSE(DriveAndFileExist(U(dir / "sub")));
  EXPECT_FALSE(DriveAndFileExist(U(dir / "dangling")));
  EXPECT_FALSE(DriveAndFileExist(u""));
  EXPECT_TRUE(DriveAndFolderExist(U(dir / "sub")));
  EXPECT_FALSE(DriveAndFolderExist(U(dir / "a.txt")));
  EXPECT_TRUE(sIsADirectory(U(dir / "sub")));
  EXPECT_FALSE(sIsADirectory(U(dir / "missing")));
  EXPECT_EQ(GetFileStatusOfAFile(U(dir / "a.txt"), false), fs_exists);
  // With true, a missing file reports fs_moved rather than a plain not-found status.
  EXPECT_EQ(GetFileStatusOfAFile(U(dir / "missing"), true), fs_moved);
  // Network names answer as told, unexamined.
  EXPECT_TRUE(DriveAndFileExist(u"//server/share/a.txt", false, true));
  EXPECT_FALSE(DriveAndFileExist(u"//server/share/a.txt", false, false));
  EXPECT_TRUE(DriveAndFolderExist(u"//server/share", false, true));
  EXPECT_EQ(GetFileStatusOfAFile(u"//server/share/a.txt", false), fs_unknown);
  EXPECT_EQ(FileSize(U(dir / "a.txt")), static_cast<int64_t>(kContent.size()));
  // -1 covers both a missing name and a folder.
  EXPECT_EQ(FileSize(U(dir / "missing")), -1);
  EXPECT_EQ(FileSize(U(dir / "sub")), -1);
  // Existing names come back in double quotes; a missing name comes back bare.
  EXPECT_EQ(FormattedFNAsParameter(U(dir / "a.txt")), u"\"" + U(dir / "a.txt") + u"\"");
  EXPECT_EQ(FormattedFNAsParameter(U(dir / "missing")), U(dir / "missing"));
}

TEST(FileUtilsExistence, ReadOnlyWriteableAndEmpty) {
  TempDir dir;
  WriteAll(dir / "ro.txt", kContent);
  fs::create_directories(dir / "ro");
  fs::permissions(dir / "ro.txt", fs::perms::owner_read);
  fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_TRUE(ReadOnlyFileW(U(dir / "ro.txt")));
  EXPECT_TRUE(ReadOnlyFolderW(U(dir / "ro")));
  EXPECT_FALSE(ReadOnlyFolderW(U(dir / "ro.txt")));
  EXPECT_FALSE(ReadOnlyFileW(U(dir / "missing")));
  // Gives the folder full owner rights again before the rest of the test and the clean-up of the
  // temp folder.
  fs::permissions(dir / "ro", fs::perms::owner_all);

  // A leftover test file of an earlier check changes nothing, and the check leaves nothing.
  WriteAll(dir / "chk.tmp", kContent);
  const auto before = Tree(dir.path());
  EXPECT_TRUE(IsDirectoryWriteable(U(dir.path())));
  EXPECT_EQ(Tree(dir.path()), before);
  EXPECT_FALSE(IsDirectoryWriteable(U(dir / "missing")));

  fs::create_directories(dir / "empty");
  fs::create_directories(dir / "dots");
  WriteAll(dir / "dots/.hidden", kContent);
  // Dot-files are not counted, so "dots" is empty, and a missing folder also answers empty.
  EXPECT_TRUE(FolderIsEmpty(U(dir / "empty")));
  EXPECT_TRUE(FolderIsEmpty(U(dir / "dots")));
  EXPECT_TRUE(FolderIsEmpty(U(dir / "missing")));
  EXPECT_FALSE(FolderIsEmpty(U(dir.path())));
}

// ---- Listing ----

TEST(FileUtilsListing, FilesAndSubFolders) {
  TempDir dir;
  for (const char *folder : {"Sub/Deeper", "Sub/.git", "other", ".hidden/inner"}) {
    fs::create_directories(dir / folder);
  }
  for (const char *file : {"b.txt", "a.txt", "a.doc", ".dot.txt", "Sub/c.txt"}) {
    WriteAll(dir / file, kContent);
  }
  // A link to Sub, used to show that listings do not follow folder links.
  fs::create_directory_symlink(dir / "Sub", dir / "link");
  const std::u16string root = U(dir.path());
  // Only regular files directly in the folder, sorted by name. Dot-files, subfolders, their files
  // and the link are all left out.
  EXPECT_EQ(ListOfAllFilesIn(root),
            (std::vector<std::u16string>{root + u"/a.doc", root + u"/a.txt", root + u"/b.txt"}));
  // Lists files with the same stem and the given extension, where ".*" means any extension. The
  // named file itself is included only when the third argument is true.
  EXPECT_EQ(ListOfAllFilesMatchingExt(root + u"/a.txt", u".*", false),
            (std::vector<std::u16string>{root + u"/a.doc"}));
  EXPECT_EQ(ListOfAllFilesMatchingExt(root + u"/a.txt", u".*", true),
            (std::vector<std::u16string>{root + u"/a.doc", root + u"/a.txt"}));
  // The extension compares without regard to case: ".TXT" finds a.txt next to a.doc.
  EXPECT_EQ(ListOfAllFilesMatchingExt(root + u"/a.doc", u".TXT", false),
            (std::vector<std::u16string>{root + u"/a.txt"}));
  // Without recursion the list holds only the starting folder itself.
  EXPECT_EQ(ListOfSubFolders(root, false), (std::vector<std::u16string>{root}));
  // Depth first, each before its own, case kept, hidden folders and links not entered.
  EXPECT_EQ(
      ListOfSubFolders(root, true),
      (std::vector<std::u16string>{root, root + u"/Sub", root + u"/Sub/Deeper", root + u"/other"}));
}

TEST(FileUtilsListing, SortsByNameAndByAccessTime) {
  std::vector<std::u16string> files = {u"/z/b.txt", u"/a/B.txt", u"/y/a.txt", u"/x/b.txt"};
  // Sorting by name looks at the file part without regard to case, so "B.txt" ties with "b.txt".
  // Ties follow the folder, /a then /x then /z. The false direction is the exact reverse.
  SortListOfFiles(files, false, true);
  EXPECT_EQ(files,
            (std::vector<std::u16string>{u"/y/a.txt", u"/a/B.txt", u"/x/b.txt", u"/z/b.txt"}));
  SortListOfFiles(files, false, false);
  EXPECT_EQ(files,
            (std::vector<std::u16string>{u"/z/b.txt", u"/x/b.txt", u"/a/B.txt", u"/y/a.txt"}));

  TempDir dir;
  std::vector<std::u16string> timed;
  for (int i = 0; i < 3; ++i) {
    const std::string name = dir / ("f" + std::to_string(i));
    WriteAll(name, kContent);
    // Sets only the access time (the first entry) and leaves the modification time alone. f0, f1
    // and f2 get 1000000, 1000500 and 1000002, so f1 is latest and f0 earliest.
    const struct timespec times[2] = {{1000000 + (i == 1 ? 500 : i), 0}, {0, UTIME_OMIT}};
    ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
    timed.push_back(U(name));
  }
  SortListOfFiles(timed, true, false);  // latest first
  EXPECT_EQ(timed, (std::vector<std::u16string>{U(dir / "f1"), U(dir / "f2"), U(dir / "f0")}));
  SortListOfFiles(timed, true, true);
  EXPECT_EQ(timed, (std::vector<std::u16string>{U(dir / "f0"), U(dir / "f2"), U(dir / "f1")}));
}

TEST(FileUtilsListing, RemovesOnlyEmptyFolders) {
  TempDir dir;
  for (const char *folder : {"top/a/b/c", "top/full", "top/.hidden", "top/dots", "top/e"}) {
    fs::create_directories(dir / folder);
  }
  WriteAll(dir / "top/full/keep.txt", kContent);
  WriteAll(dir / "top/dots/.keep", kContent);
  const auto files_before = Tree(dir / "top/full");
  // Folders are removed from the bottom up, so a/b/c empties a/b, and a/b empties a. Hidden
  // folders are never examined, folders holding any file (dot-files too) stay, and the folder
  // named by the pattern is kept.
  std::vector<std::u16string> examined = RemoveAllEmptyFolders(U(dir / "top/*.*"));
  EXPECT_EQ(examined.front(), U(dir / "top/*.*"));
  EXPECT_EQ(examined.size(), 7u);  // the pattern, a, a/b, a/b/c, dots, e, full
  EXPECT_FALSE(fs::exists(dir / "top/a"));
  EXPECT_FALSE(fs::exists(dir / "top/e"));
  EXPECT_TRUE(fs::exists(dir / "top/.hidden"));
  EXPECT_EQ(ReadAll(dir / "top/dots/.keep"), kContent);
  EXPECT_EQ(Tree(dir / "top/full"), files_before);
  EXPECT_TRUE(fs::exists(dir / "top"));

  // A folder name finds the folder itself, which goes too once empty.
  fs::create_directories(dir / "solo/inner");
  // Given without a pattern, the folder and its empty inner folder are both removed.
  RemoveAllEmptyFolders(U(dir / "solo"));
  EXPECT_FALSE(fs::exists(dir / "solo"));

  // The empty folders of a whole file system are never swept; /proc would refuse anyway.
  for (const std::u16string root : {u"/proc/*.*", u"/proc/./*", u"//proc//*"}) {
    SCOPED_TRACE(A(root));
    EXPECT_EQ(RemoveAllEmptyFolders(root), std::vector<std::u16string>{root});
  }

  // A missing folder counts as removed.
  EXPECT_TRUE(RemovedEmptyFolder(U(dir / "missing")));
  // Returns true for a folder that still holds a file, and the file stays, as the next check
  // shows.
  EXPECT_TRUE(RemovedEmptyFolder(U(dir / "top/full")));
  EXPECT_TRUE(fs::exists(dir / "top/full/keep.txt"));
  // Empty but for a dot-file: cannot be removed, and the file stays.
  EXPECT_FALSE(RemovedEmptyFolder(U(dir / "top/dots")));
  EXPECT_EQ(ReadAll(dir / "top/dots/.keep"), kContent);
}

// ---- Deleting and moving all files ----

// The bytes of a text: each corpus file holds its own name.
Bytes Named(std::string_view text) {
  // Each corpus file holds its own relative name as bytes, so after a move its contents show where
  // it came from.
  return Bytes(text.begin(), text.end());
}

void MakeCorpus(const TempDir &dir) {
  fs::create_directories(dir / "corpus/sub/deep");
  // Four names end in txt in some case outside the hidden one: a.txt, b.TXT, sub/d.txt and
  // sub/deep/a.txt. These give the count of 4 used below.
  for (const char *file : {"corpus/a.txt", "corpus/b.TXT", "corpus/c.doc", "corpus/.h.txt",
                           "corpus/sub/d.txt", "corpus/sub/deep/a.txt"}) {
    WriteAll(dir / file, Named(file));
  }
}

TEST(FileUtilsDeleteAll, RefusesEveryWayOfNamingARoot) {
  TempDir dir;
  // A link to "/" must be seen through just like the literal spellings.
  fs::create_directory_symlink("/", dir / "to_root");
  const std::vector<std::u16string> roots = {u"/",
                                             u"/.",
                                             u"//",
                                             u"/./",
                                             u"///",
                                             u"/tmp/..",
                                             u"/proc",
                                             U(dir / "to_root"),
                                             U(dir / "to_root/.")};
  for (const std::u16string &root : roots) {
    SCOPED_TRACE(A(root));
    Questions questions(false);  // even a slipped guard could delete nothing
    // Every spelling gives 0, asks nothing, and warns exactly once. Each root is shown normalised,
    // either as "/" or as "/proc/".
    EXPECT_EQ(DeleteAllFilesOn(root, u"txt"), 0);
    EXPECT_TRUE(questions.asked.empty());
    ASSERT_EQ(questions.warnings.size(), 1u);
    const std::u16string shown = root == u"/proc" ? u"/proc/" : u"/";
    EXPECT_EQ(questions.warnings[0], u"No Way!: Won't delete all files on " + shown);
  }
}

TEST(FileUtilsDeleteAll, DeletesMatchingFilesAfterAsking) {
  TempDir dir;
  MakeCorpus(dir);
  const std::u16string corpus = U(platform::ResolvedPath(dir / "corpus"));
  {
    Questions no(false);
    // The question gives the count and the extension with a dot, and the folder with a trailing
    // '/'. Answering no deletes nothing.
    EXPECT_EQ(DeleteAllFilesOn(corpus, u".txt"), 0);
    ASSERT_EQ(no.asked.size(), 1u);
    EXPECT_EQ(no.asked[0].caption, u"Sure?");
    EXPECT_EQ(no.asked[0].text,
              u"File(s) already found there.\rDelete all 4 .txt files in " + corpus + u"/?");
    EXPECT_TRUE(fs::exists(dir / "corpus/sub/deep/a.txt"));
  }
  Questions yes(true);
  // The extension works with or without its dot and in any case. By default subfolders are
  // searched, and the emptied sub and sub/deep folders go as well. The hidden .h.txt and c.doc are
  // left.
  EXPECT_EQ(DeleteAllFilesOn(corpus, u"txt"), 4);
  EXPECT_EQ(Tree(dir / "corpus"),
            (std::map<std::string, Bytes>{{".h.txt", ReadAll(dir / "corpus/.h.txt")},
                                          {"c.doc", ReadAll(dir / "corpus/c.doc")}}));
  // With a single match, the question says "the one" instead of a number.
  EXPECT_EQ(DeleteAllFilesOn(corpus, u"doc", u"", false, false, false), 1);
  EXPECT_EQ(yes.asked.back().text,
            u"File(s) already found there.\rDelete the one .doc file in " + corpus + u"/?");
}

TEST(FileUtilsDeleteAll, AFailedDeleteRaisesAndKeepsTheRest) {
  TempDir dir;
  MakeCorpus(dir);
  Questions yes(true);
  // While the question is open, b.TXT turns into a folder holding a file: it cannot be deleted.
  yes.during = [&] {
    fs::remove(dir / "corpus/b.TXT");
    fs::create_directories(dir / "corpus/b.TXT");
    WriteAll(dir / "corpus/b.TXT/inside", kContent);
  };
  // The failed delete throws platform::Error instead of going on. a.txt was already gone, while
  // sub/d.txt, which comes later, is still there.
  EXPECT_THROW(DeleteAllFilesOn(U(dir / "corpus"), u"txt", u"", true, false, false),
               platform::Error);
  EXPECT_FALSE(fs::exists(dir / "corpus/a.txt"));  // deleted before the failure
  EXPECT_EQ(ReadAll(dir / "corpus/b.TXT/inside"), kContent);
  EXPECT_TRUE(fs::exists(dir / "corpus/sub/d.txt"));
}

TEST(FileUtilsDeleteAll, MovesNeverReplaceAFile) {
  TempDir dir;
  MakeCorpus(dir);
  fs::create_directories(dir / "target");
  WriteAll(dir / "target/b.TXT", kContent);  // already there: must survive
  Questions yes(true);
  // a.txt from corpus and from corpus/sub/deep: only the first may land in the target.
  EXPECT_EQ(DeleteAllFilesOn(U(dir / "corpus"), u"txt", U(dir / "target"), true, true, true), 2);
  EXPECT_EQ(ReadAll(dir / "target/b.TXT"), kContent);
  EXPECT_EQ(ReadAll(dir / "corpus/b.TXT"), Named("corpus/b.TXT"));
  EXPECT_EQ(ReadAll(dir / "target/a.txt"), Named("corpus/a.txt"));
  EXPECT_EQ(ReadAll(dir / "target/d.txt"), Named("corpus/sub/d.txt"));
  EXPECT_EQ(ReadAll(dir / "corpus/sub/deep/a.txt"), Named("corpus/sub/deep/a.txt"));
  EXPECT_FALSE(fs::exists(dir / "corpus/a.txt"));

  // Into its own folder, or into a folder that is not there: nothing moves.
  const auto before = Tree(dir.path());
  // A move into the source folder, into a folder that does not exist, or to an empty target
  // returns 0 and leaves every file untouched.
  EXPECT_EQ(DeleteAllFilesOn(U(dir / "corpus"), u"doc", U(dir / "corpus"), false, false, true), 0);
  EXPECT_EQ(DeleteAllFilesOn(U(dir / "corpus"), u"doc", U(dir / "nowhere"), false, false, true), 0);
  EXPECT_EQ(DeleteAllFilesOn(U(dir / "corpus"), u"doc", u"", false, false, true), 0);
  EXPECT_EQ(Tree(dir.path()), before);
}

TEST(FileUtilsDeleteAll, PathMaskReachesIntoEachFolder) {
  TempDir dir;
  MakeCorpus(dir);
  Questions yes(true);
  // A mask with a folder part matches only files in folders of that name. The one file in deep is
  // deleted, the emptied deep folder goes, and the other txt files stay.
  EXPECT_EQ(DeleteAllFilesOn(U(dir / "corpus"), u"/deep/*.txt", u"", true, true, false), 1);
  EXPECT_FALSE(fs::exists(dir / "corpus/sub/deep"));
  EXPECT_TRUE(fs::exists(dir / "corpus/sub/d.txt"));
  EXPECT_TRUE(fs::exists(dir / "corpus/a.txt"));
}

// ---- Copying and confirming ----

TEST(FileUtilsCopies, NeverOntoItselfAndKeepingDates) {
  TempDir dir;
  WriteAll(dir / "a.txt", kContent);
  WriteAll(dir / "old.bak", kContent);
  fs::create_directories(dir / "sub");
  fs::create_symlink(dir / "a.txt", dir / "alias.txt");
  ASSERT_TRUE(platform::SetModificationTime(dir / "a.txt", 1000000000));
  const auto before = Tree(dir.path());
  // The same file is refused whether it is named by an identical path, by a path through "..", or
  // through a link.
  for (const std::string &same : {dir / "a.txt", dir / "sub/../a.txt", dir / "alias.txt"}) {
    SCOPED_TRACE(same);
    EXPECT_FALSE(CopyFileRetainingDate(U(dir / "a.txt"), U(same)));
  }
  // The backup takes the name with a .bak extension, so a .bak source would be copied onto itself.
  EXPECT_FALSE(CopyAFileWithBackup(U(dir / "old.bak")));  // would be itself
  EXPECT_FALSE(CopyFileRetainingDate(U(dir / "missing"), U(dir / "a.txt")));
  EXPECT_FALSE(CopyDateOfFile(U(dir / "missing"), U(dir / "a.txt")));
  EXPECT_EQ(Tree(dir.path()), before);

  EXPECT_TRUE(CopyFileRetainingDate(U(dir / "a.txt"), U(dir / "sub/copy.txt")));
  EXPECT_EQ(ReadAll(dir / "sub/copy.txt"), kContent);
  // The copy keeps the source's modification time.
  EXPECT_EQ(platform::FileModificationTime(dir / "sub/copy.txt"), 1000000000);
  EXPECT_TRUE(CopyAFileWithBackup(U(dir / "a.txt")));
  EXPECT_EQ(ReadAll(dir / "a.bak"), kContent);
  ASSERT_TRUE(platform::SetModificationTime(dir / "a.bak", 2000000000));
  // The first argument is the file the date is taken from, and the second gets it.
  EXPECT_TRUE(CopyDateOfFile(U(dir / "a.bak"), U(dir / "a.txt")));
  EXPECT_EQ(platform::FileModificationTime(dir / "a.txt"), 2000000000);
}

TEST(FileUtilsCopies, QuestionsDefaultToNo) {
  TempDir dir;
  WriteAll(dir / "a.txt", kContent);
  const std::u16string name = U(dir / "a.txt");
  // With no hook installed, every question about an existing file answers no. The file is
  // unchanged and no backup is made.
  EXPECT_FALSE(OKToOverwrite(name));
  EXPECT_FALSE(OKToOverwriteWithBackup(name));
  EXPECT_FALSE(OKToDeleteFile(name));
  EXPECT_FALSE(ProceedIfLittleDiskSpace(name, INT64_MAX));
  EXPECT_EQ(ReadAll(dir / "a.txt"), kContent);
  EXPECT_FALSE(fs::exists(dir / "a.bak"));
  // For a name that does not exist, both calls answer yes, since there is nothing to overwrite or
  // delete.
  EXPECT_TRUE(OKToOverwrite(U(dir / "new.txt")));
  EXPECT_TRUE(OKToDeleteFile(U(dir / "new.txt")));
}

TEST(FileUtilsCopies, AnswersAndTheirFailures) {
  TempDir dir;
  WriteAll(dir / "a.txt", kContent);
  WriteAll(dir / "b.bak", kContent);
  Questions yes(true);
  EXPECT_TRUE(OKToOverwrite(U(dir / "a.txt")));
  EXPECT_EQ(yes.asked.back().text, u"Overwrite " + U(dir / "a.txt") + u"?");
  EXPECT_TRUE(OKToOverwriteWithBackup(U(dir / "a.txt")));
  EXPECT_EQ(yes.asked.back().text, u"Overwrite " + U(dir / "a.txt") + u" (with backup)?");
  // The backup is made only after the yes, as a copy with the same bytes.
  EXPECT_EQ(ReadAll(dir / "a.bak"), kContent);
  // No backup can be made of a file named .bak: it must not be overwritten.
  EXPECT_FALSE(OKToOverwriteWithBackup(U(dir / "b.bak")));
  EXPECT_EQ(ReadAll(dir / "b.bak"), kContent);

  // A delete that fails is a failure: the name became a folder while the question was open.
  yes.during = [&] {
    fs::remove(dir / "a.txt");
    fs::create_directories(dir / "a.txt");
    WriteAll(dir / "a.txt/inside", kContent);
  };
  // Even after a yes, the answer is false when the delete then fails, and the folder and its file
  // stay.
  EXPECT_FALSE(OKToDeleteFile(U(dir / "a.txt")));
  EXPECT_EQ(yes.asked.back().caption, u"Confirmation");
  EXPECT_EQ(yes.asked.back().text, u"Delete " + U(dir / "a.txt") + u"?");
  EXPECT_EQ(ReadAll(dir / "a.txt/inside"), kContent);
  yes.during = nullptr;
  EXPECT_TRUE(OKToDeleteFile(U(dir / "a.bak")));
  EXPECT_FALSE(fs::exists(dir / "a.bak"));
}

TEST(FileUtilsCopies, DiskSpace) {
  TempDir dir;
  // An empty name fails even when no space is needed.
  EXPECT_FALSE(ProceedIfLittleDiskSpace(u"", 0));
  // Enough space answers yes without asking; no hook is installed here, so a question would have
  // answered no.
  EXPECT_TRUE(ProceedIfLittleDiskSpace(U(dir.path()), 1));
  Questions yes(true);
  // Space is found for a name whose folders do not exist yet. The question has its own kind, and
  // its text gives the space in Mb.
  EXPECT_TRUE(ProceedIfLittleDiskSpace(U(dir / "not/yet/made.txt"), INT64_MAX));
  ASSERT_EQ(yes.asked.size(), 1u);
  EXPECT_EQ(yes.asked[0].kind, TFileQuestionKind::fq_little_disk_space);
  EXPECT_TRUE(yes.asked[0].text.starts_with(u"Only "));
  EXPECT_TRUE(yes.asked[0].text.ends_with(u"Mb space left on " + U(dir / "not/yet/made.txt") +
                                          u" -- Proceed?"));
}

TEST(FileUtilsCopies, SetFileDate) {
  TempDir dir;
  WriteAll(dir / "a.txt", kContent);
  const std::u16string name = U(dir / "a.txt");
  ASSERT_TRUE(platform::SetModificationTime(dir / "a.txt", 1234567890));
  struct Case {
    int32_t day, month, year;
  };
  // Years outside 1980 to 2106 are refused, as are impossible days and months. Each bad date is
  // tried through the (day, month, year) and TYearMonthDay forms.
  for (const Case &c :
       {Case{1, 1, 1979}, Case{1, 1, 2107}, Case{29, 2, 2001}, Case{31, 4, 2000}, Case{0, 1, 2000},
        Case{1, 13, 2000}, Case{32, 1, 2000}, Case{-1, 1, 2000}}) {
    SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.month) + "/" +
                 std::to_string(c.year));
    EXPECT_FALSE(SetFileDate(name, c.day, c.month, c.year));
    EXPECT_FALSE(SetFileDate(name, TYearMonthDay{c.year, c.month, c.day}));
  }
  // The text form needs exactly "dd/mm/yyyy": a one-digit day, letters, or a five-digit year are
  // refused.
  for (const std::u16string text : {u"7/3/1995", u"aa/03/1995", u"07/03/19x5", u"07/03/19950"}) {
    EXPECT_FALSE(SetFileDate(name, text));
  }
  EXPECT_FALSE(SetFileDate(name, u"7", u"x", u"1995"));
  EXPECT_FALSE(SetFileDate(U(dir / "missing"), 7, 3, 1995));
  // No failed call, the missing file included, changed the modification time.
  EXPECT_EQ(platform::FileModificationTime(dir / "a.txt"), 1234567890);

  EXPECT_TRUE(SetFileDate(name, u"07/03/1995"));
  // A date that is set becomes local noon of that day.
  EXPECT_EQ(platform::FileModificationTime(dir / "a.txt"),
            platform::LocalTimeOf(1995, 3, 7, 12, 0));
  EXPECT_TRUE(SetFileDate(name, u"29", u"2", u"2000"));
  EXPECT_EQ(platform::FileModificationTime(dir / "a.txt"),
            platform::LocalTimeOf(2000, 2, 29, 12, 0));
  EXPECT_TRUE(SetFileDate(name, TYearMonthDay{2106, 12, 31}));
  EXPECT_TRUE(SetFileDate(name, 1, 1, 1980));
  EXPECT_EQ(ReadAll(dir / "a.txt"), kContent);
}

// ---- Drives ----

TEST(FileUtilsDrives, TheRootIsDriveC) {
  EXPECT_GE(NumberOfDrives(), 1);
  EXPECT_TRUE(ValidDrive('C'));
  EXPECT_TRUE(ValidDriveW(u'c'));
  // Bit 0 is A, so bit 2 is C, the root.
  EXPECT_NE(DriveBits & (1u << 2), 0u);
  EXPECT_FALSE(ValidDrive('1'));
  EXPECT_FALSE(ValidDriveW(u'\u00c4'));
  const int32_t drives = NumberOfDrives();
  // Drives run from C on, so 'C' plus the count is the first letter past them; this stays at or
  // below 'Z' only when the count is under 24.
  if (drives < 24) {
    EXPECT_FALSE(ValidDrive(static_cast<char>('C' + drives)));
  }

  const int32_t network = NumberOfNetworkDrives();
  const std::u16string roots = AllNetworkDrives();
  // Network roots are separated by commas, so there is one comma fewer than the count, and none
  // when there are no network roots.
  EXPECT_EQ(std::count(roots.begin(), roots.end(), u','), std::max(network - 1, 0));
  const std::u16string most = DriveWithMostFreeSpace();
  if (!most.empty()) {
    EXPECT_TRUE(Fixed_Drive(most));
    EXPECT_EQ(most.back(), u'/');
  }
  EXPECT_FALSE(Fixed_Drive(u"/no/such/root/"));

  const std::u16string id = VolumeID(u'C');
  EXPECT_EQ(id.front(), u'[');
  EXPECT_EQ(id.back(), u']');
  EXPECT_EQ(VolumeID(u'1'), u"[]");
  EXPECT_EQ(NetworkVolume(u'C'), id);

  TNameAndSerialNumber volume;
  // Filled with non-zero values, so the failure case shows that both fields are cleared.
  volume.nome.fill(u'x');
  volume.number = 7;
  EXPECT_FALSE(DiskVolumeNameAndSerialNo(u"/no/such/root/", volume));
  EXPECT_EQ(volume.nome[0], 0);
  EXPECT_EQ(volume.number, 0u);
  EXPECT_TRUE(DiskVolumeNameAndSerialNo(u"/", volume));
  // The serial string is the same text SerialNumberText makes from the number read.
  EXPECT_EQ(VolumeSerialNumberStr(u"/"), SerialNumberText(volume.number));
  EXPECT_EQ(VolumeSerialNumber(u"/no/such/root/"), 0u);
}

}  // namespace
