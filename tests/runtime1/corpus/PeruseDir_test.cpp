// The corpus walker on scratch trees: masks and their order, hidden and "._" files, pipes,
// links that loop or lead nowhere, exclusions at depth, archives good and damaged, stopping,
// and the findings of one folder with their accessors, renames and streams.
#include "runtime1/corpus/PeruseDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/date_time.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/utf16_text.h"
#include "platform/zip_archive.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

// Creates any missing parent folders first, so nested names such as a/b/x.txt work, then writes
// text as the whole content.
void Touch(const std::string &name, const std::string &text = "text") {
  fs::create_directories(fs::path(name).parent_path());
  test_support::WriteAll(name, std::vector<uint8_t>(text.begin(), text.end()));
}

std::u16string U(const std::string &utf8) {
  return platform::Utf8ToUtf16(utf8);
}

// Names ending in '/' become folder entries and all others become files whose content is "member "
// plus the name. Entries are added in the order given, which fixes the member numbers the tests
// check.
void MakeZip(const std::string &name, const std::vector<std::string> &members) {
  platform::ZipWriter writer;
  ASSERT_TRUE(writer.Create(name));
  for (const std::string &member : members) {
    if (member.ends_with('/'))
      ASSERT_TRUE(writer.AddFolder(member));
    else
      ASSERT_TRUE(writer.AddFile(member, "member " + member));
  }
  ASSERT_TRUE(writer.Commit());
}

// A walker with the file masks and zip masks given, nothing excluded, zips examined.
TPeruseDir Walker(std::u16string_view masks, std::u16string_view zip_masks = u"",
                  std::u16string_view dir_excludes = u"", std::u16string_view ext_excludes = u"") {
  return TPeruseDir(masks, u"*", zip_masks, dir_excludes, ext_excludes, true, true, false, false,
                    false);
}

// Gives the short names in list order, so the tests compare both the set of names and the order
// the walker produced.
std::vector<std::u16string> Names(const TMySearchRecList &list) {
  std::vector<std::u16string> names;
  for (int32_t i = 0; i < list.Count(); ++i) names.push_back(list.GetAMySearchRec(i).ShortName);
  return names;
}

// The expected lists show that results are grouped by mask, in the order the masks are given.
// Within each group names are in byte order, so "Upper.TXT" comes before "b.txt". Masks match
// without regard to case, and a name matching two masks is listed twice. Folders, a link to a
// folder, pipes, the .bak extension and dot-names are never listed.
TEST(PeruseDir, MasksInTheirOrderAndWhatIsNeverAFile) {
  TempDir dir;
  for (const char *name :
       {"b.txt", "a.htm", "both.txt.htm", ".hidden.txt", "._mac.txt", "old.bak", "Upper.TXT"}) {
    Touch(dir / name);
  }
  fs::create_directories(dir / "folder.txt");
  fs::create_directory_symlink(dir / "folder.txt", dir / "to-folder.txt");
  ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir / "pipe.zip").c_str(), 0600), 0);  // opening it would hang
  const struct {
    std::u16string masks;
    bool hidden, mac;
    std::vector<std::u16string> names;
  } cases[] = {
      {u"*.txt;*.htm", false, true, {u"Upper.TXT", u"b.txt", u"a.htm", u"both.txt.htm"}},
      {u"*.htm;*.txt*",
       false,
       true,
       {u"a.htm", u"both.txt.htm", u"Upper.TXT", u"b.txt", u"both.txt.htm"}},
      {u"*.txt", true, true, {u".hidden.txt", u"Upper.TXT", u"b.txt"}},
      {u"*.txt", true, false, {u"._mac.txt", u".hidden.txt", u"Upper.TXT", u"b.txt"}},
      {u"*", false, true, {u"Upper.TXT", u"a.htm", u"b.txt", u"both.txt.htm"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.masks));
    // The sixth argument is c.mac and the last is c.hidden. The cases show that true in the last
    // position admits .hidden.txt, and false in the sixth also admits ._mac.txt.
    TPeruseDir walker(c.masks, u"*", u"*", u"", u".bak", c.mac, true, false, false, c.hidden);
    TMySearchRecList list;
    EXPECT_TRUE(walker.HandleAllFilesIn(U(dir.path()), &list));
    EXPECT_EQ(Names(list), c.names);
    // The zip mask is "*" yet nothing is examined, because the only .zip name is a pipe.
    EXPECT_EQ(walker.fzips_examined, 0);
  }
}

TEST(PeruseDir, RecordsCarryMadeUpAttributesAndSaturatedSizes) {
  TempDir dir;
  Touch(dir / "small.txt", "12345");
  Touch(dir / "readonly.txt");
  fs::permissions(dir / "readonly.txt", fs::perms::owner_read);
  {
    // A sparse file larger than a signed 32-bit size.
    std::FILE *big = std::fopen((dir / "big.txt").c_str(), "wb");
    ASSERT_NE(big, nullptr);
    // ftruncate extends the file to 5,000,000,000 bytes without writing any data.
    ASSERT_EQ(::ftruncate(::fileno(big), 5'000'000'000LL), 0);
    std::fclose(big);
  }
  ASSERT_TRUE(platform::SetModificationTime(dir / "small.txt", 1'000'000'001));
  TPeruseDir walker = Walker(u"*.txt");
  TMySearchRecList list;
  walker.HandleAllFilesIn(U(dir.path()), &list);
  ASSERT_EQ(Names(list), (std::vector<std::u16string>{u"big.txt", u"readonly.txt", u"small.txt"}));
  // 5,000,000,000 does not fit a signed 32-bit size, so it is clamped to 2,147,483,647.
  EXPECT_EQ(list.GetAMySearchRec(0).Size, 2147483647);
  // The read-only file is expected to carry 0x21, and the writable files 0x20.
  EXPECT_EQ(list.GetAMySearchRec(1).Attr, 0x21);
  const TMySearchRec small = list.GetAMySearchRec(2);
  EXPECT_EQ(small.Size, 5);
  EXPECT_EQ(small.Attr, 0x20);
  EXPECT_EQ(small.Number_Within_Zip, 0);
  // The odd time 1,000,000,001 is expected to come back as 1,000,000,000.
  EXPECT_EQ(small.DateTime, platform::FileTimeAsDateTime(1'000'000'000));  // even seconds
  // Each record has its own file's time, whether or not its neighbour's is the same.
  ASSERT_TRUE(platform::SetModificationTime(dir / "big.txt", 1'200'000'000));
  ASSERT_TRUE(platform::SetModificationTime(dir / "readonly.txt", 1'200'000'000));
  ASSERT_TRUE(platform::SetModificationTime(dir / "small.txt", 1'200'000'000));
  // later.txt gets a different time and sorts between the others, so a record that took its
  // neighbour's time would show up.
  Touch(dir / "later.txt");
  ASSERT_TRUE(platform::SetModificationTime(dir / "later.txt", 1'300'000'000));
  TMySearchRecList again;
  walker.HandleAllFilesIn(U(dir.path()), &again);
  ASSERT_EQ(Names(again),
            (std::vector<std::u16string>{u"big.txt", u"later.txt", u"readonly.txt", u"small.txt"}));
  const std::time_t times[] = {1'200'000'000, 1'300'000'000, 1'200'000'000, 1'200'000'000};
  for (int32_t i = 0; i < again.Count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(again.GetAMySearchRec(i).DateTime, platform::FileTimeAsDateTime(times[i]));
  }
}

// Each folder is reported once, by the first path that reaches it. d is reached through the link
// a/d-again before the walk gets to d itself, so d is not reported again. The link back to the top
// and the broken link add nothing. The exclusion "backup" matches a whole folder name at any depth
// without regard to case, and the dot folder .hid is skipped.
TEST(PeruseDir, SubFoldersOnceEachDespiteLinksAndExclusionsAtAnyDepth) {
  TempDir dir;
  for (const char *folder : {"a/b/c", "a/backup/x", "a/b/Backup", "d", ".hid/e"})
    fs::create_directories(dir / folder);
  fs::create_directory_symlink(dir.path(), dir / "a/b/c/up");  // loops to the top
  fs::create_directory_symlink(dir / "d", dir / "a/d-again");  // d a second time
  fs::create_directory_symlink(dir / "gone", dir / "a/broken");
  TPeruseDir walker = Walker(u"*", u"", u"backup");
  std::vector<std::u16string> found;
  walker.fOnFoundDir = [&](const std::u16string &folder) { found.push_back(folder); };
  walker.ProcessAllSubDirectories(U(dir.path()));
  const std::u16string top = U(dir.path());
  EXPECT_EQ(found, (std::vector<std::u16string>{top + u"/a", top + u"/a/b", top + u"/a/b/c",
                                                top + u"/a/d-again"}));
  // The counter equals the number of folders reported.
  EXPECT_EQ(walker.fsubdir_counter, 4);
  EXPECT_TRUE(walker.IsExcludedFolder(top + u"/x/BACKUP"));
  // A name that only starts with the exclusion is not excluded.
  EXPECT_FALSE(walker.IsExcludedFolder(top + u"/backups"));
}

TEST(PeruseDir, StoppingFromTheFolderEvent) {
  TempDir dir;
  for (const char *folder : {"a/a1", "b", "c"}) fs::create_directories(dir / folder);
  TPeruseDir walker = Walker(u"*");
  std::vector<std::u16string> found;
  walker.fOnFoundDir = [&](const std::u16string &folder) {
    found.push_back(folder);
    // Clearing fProcessing_files inside the callback ends the walk after the first folder, before
    // a/a1, b or c are visited.
    walker.fProcessing_files = false;
  };
  walker.ProcessAllSubDirectories(U(dir.path()));
  EXPECT_EQ(found, std::vector<std::u16string>{U(dir / "a")});
  Touch(dir / "x.txt");
  // The flag stays cleared, so a later file walk returns false even though x.txt is there.
  EXPECT_FALSE(walker.HandleAllFilesIn(U(dir.path()), nullptr));
}

TEST(PeruseDir, ArchivesGoodAndDamagedAndLinksThatLeadNowhere) {
  TempDir dir;
  MakeZip(dir / "a.zip", {"x/", "x/y.txt", "x/z.bak", "top.txt", "notes.doc"});
  MakeZip(dir / "bad.zip", {"one.txt"});
  auto bytes = test_support::ReadAll(dir / "bad.zip");
  bytes.resize(bytes.size() / 2);  // the directory at the end is lost
  test_support::WriteAll(dir / "bad.zip", bytes);
  Touch(dir / "fake.zip", "not an archive at all");
  Touch(dir / "plain.txt");
  fs::create_symlink(dir / "gone.txt", dir / "broken.txt");
  // Only members matching "*.txt" are taken from a.zip: x/z.bak is dropped by the extension
  // exclusion and notes.doc by the mask.
  TPeruseDir walker = Walker(u"*.txt", u"*.txt", u"", u".bak");
  std::vector<std::u16string> problems, walk_problems, started;
  std::vector<int32_t> done;
  walker.fOnZipProblem = [&](TPeruseDir &sender) { problems.push_back(sender.fProblemName); };
  walker.fOnWalkProblem = [&](const std::u16string &name, const std::u16string &) {
    walk_problems.push_back(name);
  };
  walker.fOnZipStartReading = [&](const std::u16string &zip) { started.push_back(zip); };
  walker.fOnDoneZipReading = [&](int32_t n) { done.push_back(n); };
  TMySearchRecList list;
  EXPECT_TRUE(walker.HandleAllFilesIn(U(dir.path()), &list));
  const std::u16string top = U(dir.path());
  // Archive members come first, named by their full path through the archive, then plain files by
  // short name.
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{top + u"/a.zip/x/y.txt",
                                                      top + u"/a.zip/top.txt", u"plain.txt"}));
  EXPECT_EQ(list.GetAMySearchRec(0).Number_Within_Zip, 2);  // after the folder entry
  // Numbers count every entry from 1, so top.txt, which comes after x/, x/y.txt and x/z.bak, is 4.
  EXPECT_EQ(list.GetAMySearchRec(1).Number_Within_Zip, 4);
  // The truncated archive and the text file named .zip are both reported through fOnZipProblem
  // with their full paths, and neither yields a member.
  EXPECT_EQ(problems, (std::vector<std::u16string>{top + u"/bad.zip", top + u"/fake.zip"}));
  // The link to a missing file is reported as a walk problem and is not listed.
  EXPECT_EQ(walk_problems, std::vector<std::u16string>{top + u"/broken.txt"});
  EXPECT_EQ(started, std::vector<std::u16string>{top + u"/a.zip"});
  // Only a.zip counts as started, and the done event fires once, with 1.
  EXPECT_EQ(done, std::vector<int32_t>{1});
  EXPECT_EQ(walker.ftotal_files_in_zips, 2);
  // A folder that cannot be listed is reported too.
  EXPECT_FALSE(walker.HandleAllFilesIn(top + u"/plain.txt", &list));
  EXPECT_EQ(walk_problems.back(), top + u"/plain.txt");

  // Each file mask gives its own archive pattern: "p*.txt" opens p.zip, not bad.zip.
  TPeruseDir by_prefix = Walker(u"p*.txt;a*.txt", u"*");
  std::vector<std::u16string> opened;
  by_prefix.fOnZipStartReading = [&](const std::u16string &zip) { opened.push_back(zip); };
  by_prefix.fOnZipProblem = [&](TPeruseDir &sender) { opened.push_back(sender.fProblemName); };
  MakeZip(dir / "p.zip", {"q.txt"});
  by_prefix.HandleAllFilesIn(U(dir.path()), nullptr);
  // The problem callback writes into the same list, so the absence of bad.zip and fake.zip shows
  // they were neither opened nor reported.
  EXPECT_EQ(opened, (std::vector<std::u16string>{top + u"/a.zip", top + u"/p.zip"}));

  // Without zip masks no member is taken; a zip listed as a file when asked.
  TPeruseDir as_files(u"*.zip", u"*", u"", u"", u"", true, true, true, false, false);
  TMySearchRecList files;
  as_files.HandleAllFilesIn(U(dir.path()), &files);
  EXPECT_EQ(Names(files),
            (std::vector<std::u16string>{u"a.zip", u"bad.zip", u"fake.zip", u"p.zip"}));
  EXPECT_EQ(as_files.fzips_examined, 2);
}

// The archive holds 32,768 members, m0 to m32767, so the last one's position exceeds what a signed
// 16-bit number holds. The zip mask m3276? picks m32760 to m32767, eight members. The acceptance
// callback keeps every archive member but refuses drop.txt outside archives, which leaves nine
// records.
TEST(PeruseDir, MemberNumbersSaturateAndTheHostCanRefuseFiles) {
  TempDir dir;
  std::vector<std::string> members;
  for (int i = 0; i < 32768; ++i) members.push_back("m" + std::to_string(i));
  MakeZip(dir / "many.zip", members);
  Touch(dir / "keep.txt");
  Touch(dir / "drop.txt");
  TPeruseDir walker = Walker(u"*.txt", u"m3276?");
  walker.fOnCheckFileAcceptableEvent = [](const TMySearchRec &rec, bool within_zip) {
    return within_zip || rec.ShortName != u"drop.txt";
  };
  TMySearchRecList list;
  walker.HandleAllFilesIn(U(dir.path()), &list);
  ASSERT_EQ(list.Count(), 9);  // m32760 ... m32767, keep.txt
  // m32760 is entry 32,761 because numbering starts at 1.
  EXPECT_EQ(list.GetAMySearchRec(0).Number_Within_Zip, 32761);
  EXPECT_EQ(list.GetAMySearchRec(6).Number_Within_Zip, 32767);
  EXPECT_EQ(list.GetAMySearchRec(7).Number_Within_Zip, 32767);  // index 32767: saturated
  EXPECT_EQ(list.GetAMySearchRec(8).ShortName, u"keep.txt");
}

// The byte 0xE9 is not valid UTF-8, so it comes back as U+DCE9 (0xDC00 + 0xE9). NativeFileName
// turns that back into the original byte, so the file can be opened again.
TEST(PeruseDir, NamesThatAreNotUtf8CanBeOpenedAgain) {
  TempDir dir;
  Touch(dir / "caf\xE9.txt", "bytes");
  TFolderful found(U(dir.path()));
  TPeruseDir walker = Walker(u"*.txt");
  found.FillList(walker);
  ASSERT_EQ(found.fGetTotalFiles(), 1);
  EXPECT_EQ(found.fGetAShortName(0), u"caf\xDCE9.txt");
  EXPECT_EQ(platform::ReadWholeFile(platform::NativeFileName(found.fGetAFullname(0))),
            (std::vector<uint8_t>{'b', 'y', 't', 'e', 's'}));
}

// The list holds z.zip's member first, then a.txt and b.txt. Renames are refused for an archive
// member, a move to another folder, a target that already exists, and the folder itself. Each
// refusal throws platform::Error naming the old full name and leaves the files in place.
TEST(Folderful, NamesRenamesAndIndexesOutsideTheList) {
  TempDir dir;
  Touch(dir / "a.txt");
  Touch(dir / "b.txt");
  MakeZip(dir / "z.zip", {"m.txt"});
  fs::create_directories(dir / "other");
  TFolderful found(U(dir.path()));
  TPeruseDir walker = Walker(u"*.txt", u"*");
  found.FillList(walker);
  const std::u16string top = U(dir.path()) + u"/";
  ASSERT_EQ(found.fGetTotalFiles(), 3);
  EXPECT_TRUE(found.fGetIsZipfile(0));
  EXPECT_EQ(found.fGetAFullname(0), top + u"z.zip/m.txt");
  EXPECT_EQ(found.fGetAFullname(1), top + u"a.txt");

  const struct {
    int32_t index;
    std::u16string target;
  } refused[] = {{0, top + u"m2.txt"}, {1, top + u"other/a.txt"}, {1, top + u"b.txt"}, {1, top}};
  for (const auto &r : refused) {
    SCOPED_TRACE(platform::Utf16ToUtf8(r.target));
    try {
      found.fSetAFullName(r.index, r.target);
      ADD_FAILURE() << "renamed";
    } catch (const platform::Error &e) {
      EXPECT_EQ(std::string(e.what()),
                "cannot rename " + platform::Utf16ToUtf8(found.fGetAFullname(r.index)));
    }
  }
  EXPECT_TRUE(fs::exists(dir / "a.txt"));
  EXPECT_TRUE(fs::exists(dir / "b.txt"));
  found.fSetSort(sr_sort_by_name);
  // Renaming a.txt to zz.txt keeps it at index 1, but name order no longer holds, so the stored
  // sort drops to sr_sort_none.
  found.fSetAFullName(1, top + u"zz.txt");
  EXPECT_FALSE(fs::exists(dir / "a.txt"));
  EXPECT_TRUE(fs::exists(dir / "zz.txt"));
  EXPECT_EQ(found.fGetAShortName(1), u"zz.txt");
  EXPECT_EQ(found.fSort, sr_sort_none);  // the new name broke the order

  // Indexes outside 0..2 give neutral answers: false, empty names, size -1, an empty record, and a
  // rename that does nothing and does not throw.
  EXPECT_FALSE(found.fGetIsZipfile(3));
  EXPECT_EQ(found.fGetAFullname(-1), u"");
  EXPECT_EQ(found.GetAFileSize(3), -1);
  EXPECT_EQ(found.fGetASearchRec(3).ShortName, u"");
  EXPECT_EQ(found.fGetASimpleSearchRec(2).ShortName, u"b.txt");
  EXPECT_NO_THROW(found.fSetAFullName(7, top + u"q.txt"));
  found.Clear();
  EXPECT_TRUE(found.fEmpty());
  EXPECT_EQ(found.fGetAShortName(0), u"");
}

// b.txt holds 2 bytes and a.txt holds 3, so sorting by size puts b.txt first.
TEST(Folderful, StreamsAndAStoredSortThatTheRecordsDoNotFollow) {
  TempDir dir;
  Touch(dir / "b.txt", "22");
  Touch(dir / "a.txt", "333");
  TFolderful found(U(dir.path()));
  TPeruseDir walker = Walker(u"*.txt");
  found.FillList(walker);
  found.fSetSort(sr_sort_by_size);
  found.fdirnum = 3;
  found.fstarts = 10;
  found.fends = 11;
  platform::MemoryStream out;
  ASSERT_TRUE(found.SaveToStream(out));
  // The sort is written as the stream's first byte.
  EXPECT_EQ(out.Bytes()[0], sr_sort_by_size);

  TFolderful back(u"/elsewhere");
  back.fThisList->AddOne({});  // reading replaces the list
  platform::MemoryStream in(out.Bytes());
  ASSERT_TRUE(back.ReadFromStream(in));
  // Reading replaces the folder given to the constructor with the saved one, which ends in a
  // slash.
  EXPECT_EQ(back.fGetDirName(), U(dir.path()) + u"/");
  EXPECT_EQ(back.fSort, sr_sort_by_size);
  EXPECT_EQ(back.fdirnum, 3);
  EXPECT_EQ(back.fstarts, 10);
  EXPECT_EQ(back.fends, 11);
  ASSERT_EQ(back.fGetTotalFiles(), 2);
  EXPECT_EQ(back.fGetAShortName(0), u"b.txt");

  // The same bytes claiming another order, or none that exists, read as unsorted.
  for (const uint8_t sort : {uint8_t{sr_sort_by_name}, uint8_t{9}}) {
    std::vector<uint8_t> bytes = out.Bytes();
    bytes[0] = sort;
    platform::MemoryStream again(bytes);
    ASSERT_TRUE(back.ReadFromStream(again));
    EXPECT_EQ(back.fSort, sr_sort_none);
    EXPECT_EQ(back.fThisList->fSort, sr_sort_none);
  }
  std::vector<uint8_t> cut = out.Bytes();
  // Dropping the last three bytes makes reading fail.
  cut.resize(cut.size() - 3);
  platform::MemoryStream short_stream(cut);
  EXPECT_FALSE(back.ReadFromStream(short_stream));
}

}  // namespace
