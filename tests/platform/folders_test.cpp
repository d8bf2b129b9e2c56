// Folders, masks, paths and the copies and moves that never replace a file.
#include "platform/folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/streams.h"
#include "platform/write_faults.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadAll;
using test_support::TempDir;
using test_support::WriteAll;
using test_support::WriteText;
using Bytes = std::vector<uint8_t>;

// The two contents differ in size (3 and 9 bytes), so a size check as well as a byte check tells
// which one a file holds.
const Bytes kOld = {'o', 'l', 'd'};
const Bytes kNew = {'n', 'e', 'w', ' ', 'b', 'y', 't', 'e', 's'};

TEST(FileMasks, MatchLikeThePlatformsMasks) {
  struct Case {
    const char *name, *mask;
    bool matches;
  };
  // Matching ignores case, and "*.*" also matches a name with no dot such as "readme". "*."
  // matches only names without a dot, and an empty mask matches nothing while an empty name still
  // matches "*". The run of a's against five stars is a name with many possible splits.
  const Case cases[] = {
      {"a.txt", "*.txt", true},
      {"A.TXT", "*.txt", true},
      {"a.txt.bak", "*.txt", false},
      {"a.txt", "*.*", true},
      {"readme", "*.*", true},
      {"readme", "read*.*", true},
      {"a.txt", "?.txt", true},
      {"ab.txt", "?.txt", false},
      {"abc", "a*c", true},
      {"abcbc", "a*bc", true},
      {"abcbd", "a*bc", false},
      {"", "*", true},
      {"x", "", false},
      {"a.b.c", "*.c", true},
      {"\xc3\x84rger.txt", "*r*.txt", true},
      {"aaaaaaaaaaaaaaaaab", "*a*a*a*a*b", true},
      {"readme", "*.", true},
      {"a.txt", "*.", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.name) + " ~ " + c.mask);
    EXPECT_EQ(platform::MatchesFileMask(c.name, c.mask), c.matches);
  }
}

TEST(Paths, AbsolutePathsWithoutTouchingTheDisk) {
  // Names are resolved by text alone: repeated slashes collapse, "." drops out, and ".." removes
  // the previous component but stops at the root. A trailing slash is dropped except on "/"
  // itself.
  const std::pair<std::string, std::string> cases[] = {
      {"/", "/"},      {"/.", "/"},          {"//", "/"},
      {"/./", "/"},    {"///a//b/", "/a/b"}, {"/a/./b/../c", "/a/c"},
      {"/../..", "/"}, {"/a/b/..", "/a"},
  };
  for (const auto &[name, absolute] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(platform::AbsolutePath(name), absolute);
  }
  EXPECT_EQ(platform::AbsolutePath("x/y").front(), '/');
  // "//" counts as the root mount point, while two leading slashes followed by more components
  // make a network name.
  EXPECT_TRUE(platform::IsMountPoint("/"));
  EXPECT_TRUE(platform::IsMountPoint("//"));
  EXPECT_TRUE(platform::IsNetworkName("//server/share/x"));
  EXPECT_FALSE(platform::IsNetworkName("/"));
}

TEST(FolderListing, AttributesFromModeAndName) {
  TempDir dir;
  WriteAll(dir / "file", kOld);
  WriteAll(dir / ".hidden", kOld);
  fs::create_directories(dir / "sub");
  fs::create_symlink(dir / "sub", dir / "link");
  // Permissions are narrowed after the write so the file can be created first.
  fs::permissions(dir / "file", fs::perms::owner_read);
  const auto entries = platform::ListFolder(dir.path());
  ASSERT_TRUE(entries.has_value());
  std::map<std::string, std::pair<uint32_t, bool>> seen;
  for (const auto &e : *entries) seen[e.name] = {e.attributes, e.is_link};
  // A leading dot gives hidden, no write permission gives read-only, and plain files carry
  // archive. The link reports its target's directory attribute and has is_link set.
  EXPECT_EQ(seen, (std::map<std::string, std::pair<uint32_t, bool>>{
                      {".hidden", {platform::kAttrArchive | platform::kAttrHidden, false}},
                      {"file", {platform::kAttrArchive | platform::kAttrReadOnly, false}},
                      {"link", {platform::kAttrDirectory, true}},
                      {"sub", {platform::kAttrDirectory, false}}}));
  EXPECT_EQ(platform::FileAttributes("/dev/null"), platform::kAttrSystem);
  EXPECT_FALSE(platform::ListFolder(dir / "missing").has_value());
}

TEST(FolderListing, SizesTimesIdentitiesAndLinksThatLeadNowhere) {
  TempDir dir;
  WriteAll(dir / "file", kOld);
  fs::create_symlink(dir / "file", dir / "link");
  fs::create_symlink(dir / "gone", dir / "broken");
  // The time is set before listing so that both the file's entry and the link's can be checked
  // against it.
  ASSERT_TRUE(platform::SetModificationTime(dir / "file", 1000000000));
  const auto entries = platform::ListFolder(dir.path());
  ASSERT_TRUE(entries.has_value());
  ASSERT_EQ(entries->size(), 3u);
  // Entries come back sorted by name, so broken, file and link take places 0, 1 and 2.
  const auto &broken = (*entries)[0], &file = (*entries)[1], &link = (*entries)[2];
  EXPECT_TRUE(broken.dangling);
  EXPECT_FALSE(file.dangling || link.dangling);
  EXPECT_EQ(file.size, kOld.size());
  EXPECT_EQ(file.modified, 1000000000);
  // A link shows its target: the same size, time and identity.
  EXPECT_EQ(link.size, file.size);
  EXPECT_EQ(link.modified, file.modified);
  EXPECT_EQ((platform::FileIdentity{link.device, link.inode}),
            (platform::FileIdentity{file.device, file.inode}));
  EXPECT_EQ(platform::IdentityOf(dir / "link"), platform::IdentityOf(dir / "file"));
  EXPECT_FALSE(platform::IdentityOf(dir / "broken").has_value());

  // Folders only: a folder and a link to one, nothing else.
  fs::create_directories(dir / "sub");
  fs::create_directory_symlink(dir / "sub", dir / "to-sub");
  // With the second argument true, only folders and links to folders are listed; file, link and
  // broken are left out.
  const auto folders = platform::ListFolder(dir.path(), true);
  ASSERT_TRUE(folders.has_value());
  ASSERT_EQ(folders->size(), 2u);
  EXPECT_EQ((*folders)[0].name, "sub");
  EXPECT_EQ((*folders)[1].name, "to-sub");
  EXPECT_TRUE((*folders)[1].is_link);
}

// A narrowed listing keeps the kinds asked for (links followed to decide), leaves out what
// the name test refuses, and still comes in byte order, also for names that share their
// first eight bytes or carry bytes above 0x7F.
TEST(FolderListing, NarrowedByKindAndName) {
  TempDir dir;
  // In byte order "Z" (0x5A) comes before lowercase, and "abcdefgh10" before "abcdefgh2" since '1'
  // < '2'. "abcdefg" comes before its longer forms, and UTF-8 é (0xC3) before 0xFF.
  for (const char *name :
       {"abcdefgh10", "abcdefgh2", "abcdefgh", "abcdefg", "Z", "\xC3\xA9t\xC3\xA9", "\xFF", "skip"})
    WriteAll(dir / name, kOld);
  fs::create_directories(dir / "sub");
  fs::create_directory_symlink(dir / "sub", dir / "to-sub");
  fs::create_symlink(dir / "Z", dir / "to-Z");
  fs::create_symlink(dir / "gone", dir / "broken");
  // The FIFO is neither a file nor a folder, yet it must appear among the non-folders.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);

  std::vector<std::string> asked;
  // The name test records every name it is asked about and refuses only "skip".
  const auto wanted = [&](std::string_view name) {
    asked.emplace_back(name);
    return name != "skip";
  };
  const auto names = [](const std::vector<platform::FolderEntry> &entries) {
    std::vector<std::string> out;
    for (const auto &entry : entries) out.push_back(entry.name);
    return out;
  };
  // kNoFolders keeps the files, the FIFO, a link to a file and a broken link, but drops sub and
  // to-sub.
  const auto files = platform::ListFolder(dir.path(), platform::FolderKinds::kNoFolders, wanted);
  ASSERT_TRUE(files.has_value());
  EXPECT_EQ(names(*files),
            (std::vector<std::string>{"Z", "abcdefg", "abcdefgh", "abcdefgh10", "abcdefgh2",
                                      "broken", "pipe", "to-Z", "\xC3\xA9t\xC3\xA9", "\xFF"}));
  // "skip" must have been put to the name test, so its absence comes from that test.
  EXPECT_NE(std::find(asked.begin(), asked.end(), "skip"), asked.end());
  for (const auto &entry : *files) {
    SCOPED_TRACE(entry.name);
    // The FIFO carries the system attribute and every other entry carries archive, none of them
    // the directory bit. The FIFO and the broken link report size 0, the rest the 3 bytes of kOld.
    const uint32_t kind = entry.name == "pipe" ? platform::kAttrSystem : platform::kAttrArchive;
    EXPECT_EQ(entry.attributes & (kind | platform::kAttrDirectory), kind);
    EXPECT_EQ(entry.size, entry.dangling || entry.name == "pipe" ? 0u : kOld.size());
  }
  // Narrowed to folders and with no name test: the same as the folders-only listing.
  const auto folders = platform::ListFolder(dir.path(), platform::FolderKinds::kFoldersOnly);
  ASSERT_TRUE(folders.has_value());
  EXPECT_EQ(names(*folders), (std::vector<std::string>{"sub", "to-sub"}));
  EXPECT_EQ(names(*folders), names(platform::ListFolder(dir.path(), true).value()));
  const auto all = platform::ListFolder(dir.path(), platform::FolderKinds::kAll);
  ASSERT_TRUE(all.has_value());
  // With no name test kAll gives 10 non-folders plus 2 folders plus "skip", which is 13 entries.
  EXPECT_EQ(all->size(), files->size() + folders->size() + 1);  // with "skip"
  EXPECT_TRUE(std::is_sorted(all->begin(), all->end(),
                             [](const auto &a, const auto &b) { return a.name < b.name; }));
  // A missing folder gives an empty optional, which tests false here.
  EXPECT_FALSE(platform::ListFolder(dir / "missing", platform::FolderKinds::kNoFolders));
}

TEST(LocalTimes, OnlyRealDates) {
  // 2001 is not a leap year, April has 30 days and there is no month 13, so each of these gives no
  // time.
  EXPECT_FALSE(platform::LocalTimeOf(2001, 2, 29, 12, 0).has_value());
  EXPECT_FALSE(platform::LocalTimeOf(2000, 4, 31, 12, 0).has_value());
  EXPECT_FALSE(platform::LocalTimeOf(2000, 13, 1, 12, 0).has_value());
  const auto t = platform::LocalTimeOf(2000, 2, 29, 12, 0);
  ASSERT_TRUE(t.has_value());
  struct tm fields {};
  localtime_r(&*t, &fields);
  // struct tm counts years from 1900 and months from 0, so 100 and 1 mean 2000 and February; 2000
  // is a leap year because it is divisible by 400.
  EXPECT_EQ(fields.tm_year, 100);
  EXPECT_EQ(fields.tm_mon, 1);
  EXPECT_EQ(fields.tm_mday, 29);
  EXPECT_EQ(fields.tm_hour, 12);
}

TEST(CopiesAsNew, NeverReplaceAndKeepTheDate) {
  TempDir dir;
  WriteAll(dir / "src", kNew);
  WriteAll(dir / "taken", kOld);
  fs::create_symlink(dir / "nowhere", dir / "dangling");
  ASSERT_TRUE(platform::SetModificationTime(dir / "src", 1500000000));
  std::string error;
  // The copy is refused onto an existing file, onto itself and onto a link that leads nowhere. The
  // last must not create the link's missing target either.
  EXPECT_FALSE(platform::CopyFileAsNew(dir / "src", dir / "taken", &error));
  EXPECT_FALSE(platform::CopyFileAsNew(dir / "src", dir / "src", &error));
  EXPECT_FALSE(platform::CopyFileAsNew(dir / "src", dir / "dangling", &error));
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  EXPECT_EQ(ReadAll(dir / "taken"), kOld);
  EXPECT_EQ(ReadAll(dir / "src"), kNew);
  EXPECT_TRUE(platform::CopyFileAsNew(dir / "src", dir / "copy", &error)) << error;
  EXPECT_EQ(ReadAll(dir / "copy"), kNew);
  // The copy keeps the source's modification time of 1500000000 rather than the time of copying.
  EXPECT_EQ(platform::FileModificationTime(dir / "copy"), 1500000000);
}

TEST(CopiesAsNew, AFileThatAppearsDuringTheCopyIsKept) {
  TempDir dir;
  // Between the stream's write and its commit, another writer takes the name.
  platform::ReplacingFileStream out(dir / "late");
  ASSERT_TRUE(out.IsOpen());
  ASSERT_EQ(out.Write(kNew.data(), kNew.size()), kNew.size());
  WriteAll(dir / "late", kOld);  // another writer got there first
  // Committing as a new file refuses the taken name and keeps the other writer's bytes. The folder
  // is left with a single entry, so nothing the stream wrote remains.
  EXPECT_FALSE(out.CommitAsNewFile());
  EXPECT_EQ(ReadAll(dir / "late"), kOld);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(MovesAsNew, NeverReplaceAndLoseNothing) {
  TempDir dir;
  WriteAll(dir / "src", kNew);
  WriteAll(dir / "taken", kOld);
  fs::create_directories(dir / "folder");
  std::string error;
  // Each refused move must leave both files as they were: onto an existing file, onto itself, of a
  // folder, of a missing name or to an empty name.
  EXPECT_FALSE(platform::MoveFileAsNew(dir / "src", dir / "taken", &error));
  EXPECT_FALSE(platform::MoveFileAsNew(dir / "src", dir / "src", &error));
  EXPECT_FALSE(platform::MoveFileAsNew(dir / "folder", dir / "moved", &error));
  EXPECT_FALSE(platform::MoveFileAsNew(dir / "missing", dir / "moved", &error));
  EXPECT_FALSE(platform::MoveFileAsNew(dir / "src", "", &error));
  EXPECT_EQ(ReadAll(dir / "src"), kNew);
  EXPECT_EQ(ReadAll(dir / "taken"), kOld);
  EXPECT_TRUE(platform::MoveFileAsNew(dir / "src", dir / "folder/moved", &error)) << error;
  EXPECT_FALSE(fs::exists(dir / "src"));
  EXPECT_EQ(ReadAll(dir / "folder/moved"), kNew);
}

TEST(Folders, RemoveOnlyEmptyAndCreateNothing) {
  TempDir dir;
  fs::create_directories(dir / "full");
  WriteAll(dir / "full/.keep", kOld);
  // A folder that holds a file is not removed, and its file survives.
  EXPECT_FALSE(platform::RemoveEmptyFolder(dir / "full"));
  EXPECT_EQ(ReadAll(dir / "full/.keep"), kOld);
  fs::create_directories(dir / "empty");
  EXPECT_TRUE(platform::RemoveEmptyFolder(dir / "empty"));
  EXPECT_FALSE(fs::exists(dir / "empty"));
  // Checking whether a file can be made leaves the folder with its one entry. The check is false
  // for a missing folder or for a plain file.
  EXPECT_TRUE(platform::CanCreateFileIn(dir / "full"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "full"), fs::directory_iterator()), 1);
  EXPECT_FALSE(platform::CanCreateFileIn(dir / "missing"));
  EXPECT_FALSE(platform::CanCreateFileIn(dir / "full/.keep"));
}

TEST(Drives, RootFirstAsC) {
  const auto drives = platform::Drives();
  ASSERT_FALSE(drives.empty());
  // The root is drive C, and the letters then run on without gaps, each root ending in a slash.
  EXPECT_EQ(drives[0].letter, 'C');
  EXPECT_EQ(drives[0].root, "/");
  for (size_t i = 0; i < drives.size(); ++i) {
    EXPECT_EQ(drives[i].letter, static_cast<char>('C' + i));
    EXPECT_EQ(drives[i].root.back(), '/');
  }
  EXPECT_TRUE(platform::DriveWithRoot("/").has_value());
  EXPECT_TRUE(platform::DiskSpaceOf("/").has_value());
  EXPECT_FALSE(platform::DiskSpaceOf("/no/such/place").has_value());
  EXPECT_FALSE(platform::VolumeInfoOf("/no/such/root").has_value());
}

// The root is drive C whatever the mount table holds: in a chroot it may be missing from the
// table, and without /proc there is no table at all.
TEST(Drives, TheRootIsDriveCWhateverTheMountTableSays) {
  TempDir dir;
  // Each line follows the mountinfo layout: mount id, parent id, device, root within the
  // filesystem, mount point, options, optional fields, "-", filesystem type, source and super
  // options.
  const std::string root_line = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
  const std::string data_line = "40 22 8:17 / /data rw,relatime shared:2 - ext4 /dev/sdb1 rw\n";
  const std::string proc_line = "23 22 0:21 / /proc rw shared:3 - proc proc rw\n";
  const struct {
    const char *name;
    std::optional<std::string> table;  // none: the table cannot be read
    std::vector<std::string> roots;
    std::string root_source;
  } cases[] = {
      {"the root first in the table", root_line + data_line, {"/", "/data/"}, "/dev/sda1"},
      {"the root after another mount", data_line + root_line, {"/", "/data/"}, "/dev/sda1"},
      {"no root in the table (a chroot)", proc_line + data_line, {"/", "/data/"}, ""},
      {"an empty table", "", {"/"}, ""},
      {"no table (no /proc)", std::nullopt, {"/"}, ""},
  };
  // The root's source comes from the field after the filesystem type, and the /proc mount is not
  // made a drive. A table without a root line still yields "/" as C with an empty source.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string table = dir / "mountinfo";
    // Removing the previous table lets the no-table case find no file; removing a name that does
    // not exist only returns false.
    std::filesystem::remove(table);
    if (c.table) WriteText(table, *c.table);
    const std::vector<platform::Drive> drives = platform::DrivesFromMountInfo(table);
    std::vector<std::string> roots;
    for (const platform::Drive &drive : drives) roots.push_back(drive.root);
    EXPECT_EQ(roots, c.roots);
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives[0].letter, 'C');
    EXPECT_EQ(drives[0].source, c.root_source);
    if (drives.size() > 1) {
      EXPECT_EQ(drives[1].letter, 'D');
    }
  }
}

TEST(Folders, CreateFolderChainMakesEveryMissingLevelAndStopsAtAFile) {
  TempDir dir;
  WriteAll(dir / "file", Bytes{0x78});
  // Paths that already exist, or that carry a trailing or doubled slash, succeed. A path through a
  // file, the file itself or an empty name fail, and the error is set exactly when the result is
  // false.
  const struct {
    std::string name;
    bool made;
  } cases[] = {
      {dir / "a/b/c", true}, {dir / "a/b/c/", true},  // already there; a trailing slash is fine
      {dir / "a//d", true},  {dir / "file/under", false}, {dir / "file", false}, {"", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(platform::CreateFolderChain(c.name, &error), c.made);
    EXPECT_EQ(error.empty(), c.made);
  }
  EXPECT_TRUE(platform::FolderExists(dir / "a/b/c"));
  EXPECT_TRUE(platform::FolderExists(dir / "a/d"));
}

TEST(FolderRenames, AFolderWithContentIsNeverReplaced) {
  TempDir dir;
  // Each call makes a new, empty folder whose name starts with the prefix, so two calls give two
  // different names.
  const std::optional<std::string> made = platform::MakeUniqueFolder(dir / "index.building-");
  ASSERT_TRUE(made.has_value());
  EXPECT_TRUE(fs::is_empty(*made));
  EXPECT_NE(*made, *platform::MakeUniqueFolder(dir / "index.building-"));
  WriteText(*made + "/new.qv7i", "new");
  struct Case {
    const char *name;
    std::function<void(const std::string &)> make;
    bool renamed;
  };
  // A missing target or an empty folder is taken; a folder holding a file, or a plain file, is
  // refused.
  const Case cases[] = {
      {"missing", [](const std::string &) {}, true},
      {"empty", [](const std::string &t) { fs::create_directories(t); }, true},
      {"with a file", [](const std::string &t) { WriteText(t + "/mine.txt", "mine"); }, false},
      {"a file", [](const std::string &t) { WriteText(t, "mine"); }, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = dir / (std::string("target ") + c.name);
    c.make(target);
    std::string error;
    EXPECT_EQ(platform::RenameFolder(*made, target, &error), c.renamed) << error;
    // A successful rename is undone, so the next case again starts from the folder at *made.
    if (c.renamed) {
      EXPECT_EQ(ReadAll(target + "/new.qv7i"), (Bytes{'n', 'e', 'w'}));
      ASSERT_TRUE(platform::RenameFolder(target, *made));
    } else {
      EXPECT_FALSE(error.empty());
      EXPECT_TRUE(fs::exists(*made + "/new.qv7i"));
      // On refusal both sides keep their content: the built folder keeps its file, and the target
      // keeps its file or its 4 bytes.
      EXPECT_TRUE(fs::is_directory(target) ? fs::exists(target + "/mine.txt")
                                           : fs::file_size(target) == 4);
    }
  }
  EXPECT_FALSE(platform::RenameFolder(dir / "no such folder", dir / "elsewhere"));
}

// Two folders with content swap names in one step; anything but two folders is refused, and
// nothing moves.
TEST(FolderRenames, TwoFoldersSwapNames) {
  TempDir dir;
  WriteText(dir / "index/old.qv7i", "old");
  WriteText(dir / "index.building-1/new.qv7i", "new");
  std::string error;
  // Both folders hold content, and after the exchange each name holds the other's file.
  ASSERT_TRUE(platform::ExchangeFolders(dir / "index.building-1", dir / "index", &error)) << error;
  EXPECT_EQ(ReadAll(dir / "index/new.qv7i"), (Bytes{'n', 'e', 'w'}));
  EXPECT_EQ(ReadAll(dir / "index.building-1/old.qv7i"), (Bytes{'o', 'l', 'd'}));
  WriteText(dir / "a file", "mine");
  // A plain file or a missing name on either side is refused with an error, and the index keeps
  // its new content.
  for (const std::string &other : {dir / "a file", dir / "no such folder"}) {
    SCOPED_TRACE(other);
    error.clear();
    EXPECT_FALSE(platform::ExchangeFolders(dir / "index", other, &error));
    EXPECT_FALSE(platform::ExchangeFolders(other, dir / "index", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::exists(dir / "index/new.qv7i"));
  }
  EXPECT_EQ(ReadAll(dir / "a file"), (Bytes{'m', 'i', 'n', 'e'}));
}

}  // namespace
