#include "platform/streams.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <numeric>

#include "bounded_child.h"
#include "platform/files.h"
#include "platform/write_faults.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadAll;
using test_support::TempDir;
using test_support::WriteAll;

const std::vector<uint8_t> kOld = {'o', 'l', 'd'};
const std::vector<uint8_t> kNew = {'n', 'e', 'w', '!'};

// The names in a folder, temporary files included.
std::vector<std::string> Names(const std::string &folder) {
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const std::string &name) {
  struct stat info {};
  return ::stat(name.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

std::vector<uint8_t> Pattern(size_t n) {
  std::vector<uint8_t> bytes(n);
  for (size_t k = 0; k < n; ++k) bytes[k] = static_cast<uint8_t>(k * 7 + k / 251);
  return bytes;
}

std::string TempName(const std::string &leaf) {
  return platform::PrivateTempFolder() + "/" + leaf;
}

TEST(MemoryStream, ReadsWritesAndSeeks) {
  platform::MemoryStream stream;
  EXPECT_EQ(stream.Write("abcdef", 6), 6u);
  EXPECT_EQ(stream.Position(), 6);
  ASSERT_TRUE(stream.Seek(2));
  EXPECT_EQ(stream.Write("XY", 2), 2u);
  EXPECT_EQ(stream.Size(), 6);
  EXPECT_EQ(stream.Remaining(), 2);
  char buffer[8] = {};
  ASSERT_TRUE(stream.Seek(0));
  EXPECT_EQ(stream.Read(buffer, 8), 6u);
  EXPECT_STREQ(buffer, "abXYef");
  EXPECT_EQ(stream.Read(buffer, 1), 0u);
  EXPECT_FALSE(stream.Seek(-1));
  ASSERT_TRUE(stream.Seek(10));  // past the end: nothing to read, writing fills the gap
  EXPECT_EQ(stream.Remaining(), 0);
  EXPECT_EQ(stream.Write("z", 1), 1u);
  EXPECT_EQ(stream.Size(), 11);
  EXPECT_EQ(stream.Bytes()[8], 0);
}

TEST(MemoryStream, ExactReadsRaiseOnShortData) {
  platform::MemoryStream stream(std::vector<uint8_t>{1, 2, 3});
  uint32_t value = 0;
  EXPECT_FALSE(platform::ReadValue(stream, value));
  EXPECT_EQ(value, 0u);
  stream.Seek(0);
  EXPECT_EQ(platform::ReadValueExact<uint16_t>(stream), 0x0201);
  EXPECT_THROW(platform::ReadValueExact<uint16_t>(stream), platform::StreamReadError);
}

// Reads and writes of mixed sizes across the buffer's edges give back the same bytes.
TEST(FileStream, BufferedReadsAndWritesKeepEveryByte) {
  const std::vector<uint8_t> data = Pattern(300000);
  const std::string name = TempName("buffered.bin");
  const size_t sizes[] = {1, 3, 4096, 65535, 65536, 70000, 7};
  {
    platform::FileStream file(name, platform::FileStream::Mode::kCreate);
    size_t at = 0;
    for (size_t k = 0; at < data.size(); ++k) {
      const size_t n = std::min(sizes[k % std::size(sizes)], data.size() - at);
      ASSERT_EQ(file.Write(data.data() + at, n), n);
      at += n;
    }
    EXPECT_EQ(file.Size(), static_cast<int64_t>(data.size()));
  }
  EXPECT_EQ(platform::ReadWholeFile(name), data);

  platform::FileStream file(name, platform::FileStream::Mode::kOpenReadWrite);
  std::vector<uint8_t> back(data.size());
  size_t at = 0;
  for (size_t k = 3; at < back.size(); ++k) {
    const size_t n = std::min(sizes[k % std::size(sizes)], back.size() - at);
    ASSERT_EQ(file.Read(back.data() + at, n), n);
    at += n;
  }
  EXPECT_EQ(back, data);
  uint8_t extra = 0;
  EXPECT_EQ(file.Read(&extra, 1), 0u);

  // Overwrite in the middle, then read around the change.
  ASSERT_TRUE(file.Seek(100000));
  ASSERT_EQ(file.Write("\xAA\xBB", 2), 2u);
  ASSERT_TRUE(file.Seek(99999));
  uint8_t around[4] = {};
  ASSERT_EQ(file.Read(around, 4), 4u);
  EXPECT_EQ(around[0], data[99999]);
  EXPECT_EQ(around[1], 0xAA);
  EXPECT_EQ(around[2], 0xBB);
  EXPECT_EQ(around[3], data[100002]);
  EXPECT_EQ(file.Size(), static_cast<int64_t>(data.size()));
}

TEST(FileStream, OpeningFailuresRaise) {
  EXPECT_THROW(platform::FileStream("/no/such/file", platform::FileStream::Mode::kOpenRead),
               platform::FileOpenError);
  EXPECT_THROW(
      platform::FileStream(platform::PrivateTempFolder(), platform::FileStream::Mode::kOpenRead),
      platform::FileOpenError);
}

TEST(ReplacingFileStream, ReplacesTheTargetOnlyOnCommit) {
  const std::string name = TempName("replaced.txt");
  {
    platform::FileStream old(name, platform::FileStream::Mode::kCreate);
    old.Write("old", 3);
  }
  ::chmod(name.c_str(), 0640);
  {
    platform::ReplacingFileStream abandoned(name);
    abandoned.Write("new", 3);
  }
  EXPECT_EQ(platform::ReadWholeFile(name), (std::vector<uint8_t>{'o', 'l', 'd'}));
  {
    platform::ReplacingFileStream replacing(name);
    replacing.Write("newer", 5);
    EXPECT_EQ(platform::ReadWholeFile(name)->size(), 3u);
    ASSERT_TRUE(replacing.Commit());
    EXPECT_FALSE(replacing.Commit());
  }
  EXPECT_EQ(platform::ReadWholeFile(name)->size(), 5u);
  struct stat info {};
  ASSERT_EQ(::stat(name.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  int leftovers = 0;
  for (const auto &entry : std::filesystem::directory_iterator(platform::PrivateTempFolder())) {
    leftovers += entry.path().filename().string().find(".tmp") != std::string::npos;
  }
  EXPECT_EQ(leftovers, 0);
}

// A link is kept and the file it leads to (through a chain, relative or absolute) replaced,
// beside itself: neither folder keeps a temporary file.
TEST(ReplacingFileStream, ReplacesWhereASymbolicLinkLeads) {
  TempDir dir;
  fs::create_directory(dir / "real");
  WriteAll(dir / "real/data.lst", kOld);
  fs::create_symlink("real/data.lst", dir / "relative");
  fs::create_symlink(dir / "relative", dir / "chain");
  for (const char *link : {"relative", "chain"}) {
    SCOPED_TRACE(link);
    std::string error;
    ASSERT_TRUE(platform::WriteFileAtomically(dir / link, kNew, &error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir / link));
    EXPECT_EQ(ReadAll(dir / "real/data.lst"), kNew);
    EXPECT_EQ(Names(dir / "real"), std::vector<std::string>{"data.lst"});
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"chain", "real", "relative"}));
    WriteAll(dir / "real/data.lst", kOld);
  }
  // A link to a file not yet made makes it where the link leads.
  fs::create_symlink("real/later.lst", dir / "dangling");
  ASSERT_TRUE(platform::WriteFileAtomically(dir / "dangling", kNew));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
  EXPECT_EQ(ReadAll(dir / "real/later.lst"), kNew);
}

// The old file's mode is kept, whatever the umask; a new file gets 0666 less the umask.
TEST(ReplacingFileStream, KeepsTheOldModeAndGivesANewFileTheUmasks) {
  TempDir dir;
  const mode_t saved_umask = ::umask(027);
  WriteAll(dir / "old.txt", kOld);
  ::chmod((dir / "old.txt").c_str(), 0604);
  const bool replaced = platform::WriteFileAtomically(dir / "old.txt", kNew);
  const bool created = platform::WriteFileAtomically(dir / "new.txt", kNew);
  ::umask(saved_umask);
  ASSERT_TRUE(replaced);
  ASSERT_TRUE(created);
  EXPECT_EQ(ModeOf(dir / "old.txt"), 0604u);
  EXPECT_EQ(ModeOf(dir / "new.txt"), 0640u);

  // A private file's new contents are private while they are written, too.
  ::chmod((dir / "old.txt").c_str(), 0600);
  platform::ReplacingFileStream stream(dir / "old.txt");
  ASSERT_TRUE(stream.IsOpen()) << stream.Error();
  EXPECT_EQ(ModeOf(stream.FileName()), 0600u);
}

// Failures leave the old file and no temporary file, and say which file and why; with an
// unnamed temporary file and with the named one of file systems that cannot make those. Each
// case is one that stops root as well as any user: a write-protected file is refused to all,
// and a FIFO (or a device) is never replaced by a regular file.
TEST(ReplacingFileStream, FailuresNameTheFileAndTheReason) {
  TempDir dir;
  WriteAll(dir / "old.txt", kOld);
  WriteAll(dir / "plain", kOld);
  WriteAll(dir / "locked.txt", kOld);
  ::chmod((dir / "locked.txt").c_str(), 0444);
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
  fs::create_directory(dir / "folder");
  fs::create_symlink("loop2", dir / "loop1");
  fs::create_symlink("loop1", dir / "loop2");
  struct Case {
    std::string target;
    platform::WriteFaultPlan plan;
    std::string reason;
  } cases[] = {
      {dir / "missing/x.txt", {}, "No such file or directory"},
      {dir / "plain/x.txt", {}, "Not a directory"},
      {dir / "folder", {}, "it is a folder"},
      {dir / "pipe", {}, "it is not a regular file"},
      {dir / "locked.txt", {}, "it is write-protected"},
      {dir / "loop1", {}, "symbolic link"},
      {dir / "old.txt", {.accept_bytes = 2}, "writing failed"},
      {dir / "old.txt", {.fail_commit = true}, "rename failed"},
      {"", {}, "no file name"},
  };
  const std::vector<std::string> before = Names(dir.path());
  for (const bool named : {false, true}) {
    for (Case c : cases) {
      SCOPED_TRACE(c.target + (named ? " (named temporary file)" : ""));
      c.plan.no_unnamed_files = named;
      std::string error;
      {
        platform::ScopedWriteFaults faults(c.plan);
        EXPECT_FALSE(platform::WriteFileAtomically(c.target, kNew, &error));
      }
      EXPECT_NE(error.find("\"" + c.target + "\""), std::string::npos) << error;
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
      EXPECT_EQ(ReadAll(dir / "old.txt"), kOld);
      EXPECT_EQ(ReadAll(dir / "locked.txt"), kOld);
      EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
      EXPECT_EQ(Names(dir.path()), before);
    }
  }
}

// A write-protected file is replaced only when the writer is told to, for itself or for the
// writes of its thread, and keeps its mode.
TEST(ReplacingFileStream, ReplacesAWriteProtectedFileOnlyWhenTold) {
  TempDir dir;
  const std::string locked = dir / "locked.txt";
  struct Case {
    const char *how;
    std::function<bool()> write;
    bool replaced;
  } cases[] = {
      {"by default", [&] { return platform::WriteFileAtomically(locked, kNew); }, false},
      {"by its options",
       [&] {
         platform::ReplacingFileStream out(locked, platform::ReplaceOptions{true});
         return out.WriteAll(kNew.data(), kNew.size()) && out.Commit();
       },
       true},
      {"by its thread's options",
       [&] {
         const platform::ScopedReplaceOptions force(platform::ReplaceOptions{true});
         return platform::WriteFileAtomically(locked, kNew);
       },
       true},
      {"by a thread's options that ended",
       [&] {
         { const platform::ScopedReplaceOptions force(platform::ReplaceOptions{true}); }
         return platform::WriteFileAtomically(locked, kNew);
       },
       false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.how);
    WriteAll(locked, kOld);
    ::chmod(locked.c_str(), 0444);
    EXPECT_EQ(c.write(), c.replaced);
    EXPECT_EQ(ReadAll(locked), c.replaced ? kNew : kOld);
    EXPECT_EQ(ModeOf(locked), 0444u);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"locked.txt"});
    ::chmod(locked.c_str(), 0644);
  }
}

// A link planted in a shared folder (sticky and open to all, as /tmp) is followed only as the
// kernel's fs.protected_symlinks follows one: when its owner is the folder's owner or the
// caller. Otherwise another user's link could make a privileged run replace any file.
TEST(ReplacingFileStream, FollowsLinksInSharedFoldersOnlyAsTheKernelWould) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "needs root, to give a folder and a link to a second user (uid 65534)";
  }
  constexpr uid_t kOther = 65534;
  struct Case {
    const char *what;
    mode_t folder_mode;
    uid_t folder_owner;
    uid_t link_owner;
    bool followed;
  } cases[] = {
      {"another user's link in a sticky folder open to all", 01777, 0, kOther, false},
      {"the folder owner's link there", 01777, kOther, kOther, true},
      {"the caller's own link there", 01777, kOther, 0, true},
      {"another user's link in a folder open to all, not sticky", 0777, 0, kOther, true},
      {"another user's link in a sticky folder open to its group only", 01775, 0, kOther, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string victim = dir / "victim.txt", shared = dir / "shared";
    const std::string link = shared + "/out.png";
    WriteAll(victim, kOld);
    fs::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), c.folder_owner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod(shared.c_str(), c.folder_mode), 0);
    fs::create_symlink(victim, link);
    ASSERT_EQ(::lchown(link.c_str(), c.link_owner, static_cast<gid_t>(-1)), 0);
    std::string error;
    EXPECT_EQ(platform::WriteFileAtomically(link, kNew, &error), c.followed) << error;
    EXPECT_EQ(ReadAll(victim), c.followed ? kNew : kOld);
    if (!c.followed) {
      EXPECT_NE(error.find("is not followed"), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Names(shared), std::vector<std::string>{"out.png"});
  }
}

// A file-size limit makes the write fail (SIGXFSZ is ignored) instead of ending the process,
// and the failure leaves the old file and no temporary file.
TEST(ReplacingFileStream, AFileSizeLimitFailsTheWriteAndLeavesNothing) {
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named temporary file" : "unnamed temporary file");
    TempDir dir;
    const std::string target = dir / "old.txt";
    WriteAll(target, kOld);
    const test_support::ChildEnd end = test_support::RunInChild([&] {
      platform::RemoveTemporaryFilesOnSignals();
      const rlimit limit{4096, 4096};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
      platform::ScopedWriteFaults faults({.no_unnamed_files = named});
      std::string error;
      const bool written = platform::WriteFileAtomically(target, Pattern(100000), &error);
      return !written && error.find("File too large") != std::string::npos ? 0 : 1;
    });
    EXPECT_TRUE(end.Succeeded()) << end.Describe();
    EXPECT_EQ(ReadAll(target), kOld);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"old.txt"});
  }
}

// A writer ended by a signal while it writes leaves the old file and no temporary file: a
// named one is removed by the handlers of RemoveTemporaryFilesOnSignals, an unnamed one never
// had a name, so that even SIGKILL leaves nothing.
TEST(ReplacingFileStream, SignalsDuringAWriteLeaveTheOldFileAndNoTemporaryFile) {
  struct Case {
    const char *what;
    int signal_number;
    bool named;
  } cases[] = {
      {"SIGTERM, unnamed file", SIGTERM, false}, {"SIGTERM, named file", SIGTERM, true},
      {"SIGINT, named file", SIGINT, true},      {"SIGHUP, named file", SIGHUP, true},
      {"SIGKILL, unnamed file", SIGKILL, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string target = dir / "old.txt";
    WriteAll(target, kOld);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::alarm(60);
      // As a shell starts it, whatever the test's own process was given.
      for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) ::signal(signal_number, SIG_DFL);
      platform::RemoveTemporaryFilesOnSignals();
      platform::ScopedWriteFaults faults({.no_unnamed_files = c.named});
      platform::ReplacingFileStream out(target);
      const std::vector<uint8_t> bytes = Pattern(200000);
      const bool written = out.WriteAll(bytes.data(), bytes.size()) && out.Flush();
      const char state = !written ? 'f' : out.Unnamed() ? 'u' : 'n';
      (void)!::write(ready[1], &state, 1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char state = 0;
    const bool heard = ::read(ready[0], &state, 1) == 1;
    ::close(ready[0]);
    ::kill(child, c.signal_number);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(heard);
    ASSERT_NE(state, 'f') << "the child could not write";
    if (!c.named && state != 'u') {
      GTEST_SKIP() << "the temporary folder's file system makes no unnamed files (O_TMPFILE)";
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number);
    EXPECT_EQ(ReadAll(target), kOld);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"old.txt"});
  }
}

// A folder that may not be written: only a user without the privilege to ignore permissions
// can be stopped by it.
TEST(ReplacingFileStream, AFolderThatMayNotBeWrittenLeavesTheOldFile) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "running as root, which may write into any folder; the failure paths are "
                    "covered by FailuresNameTheFileAndTheReason";
  }
  TempDir dir;
  fs::create_directory(dir / "locked");
  WriteAll(dir / "locked/old.txt", kOld);
  ::chmod((dir / "locked").c_str(), 0500);
  platform::ReplacingFileStream stream(dir / "locked/old.txt");
  const bool open = stream.IsOpen();
  ::chmod((dir / "locked").c_str(), 0700);
  EXPECT_FALSE(open);
  EXPECT_FALSE(stream.Commit());
  EXPECT_NE(stream.Error().find("Permission denied"), std::string::npos) << stream.Error();
  EXPECT_NE(stream.Error().find(dir / "locked/old.txt"), std::string::npos) << stream.Error();
  EXPECT_EQ(ReadAll(dir / "locked/old.txt"), kOld);
  EXPECT_EQ(Names(dir / "locked"), std::vector<std::string>{"old.txt"});
}

TEST(PrivateFiles, UniqueNamesInAPrivateFolder) {
  const std::string a = platform::MakeUniqueFile(platform::PrivateTempFolder(), "x", ".txt");
  const std::string b = platform::MakeUniqueFile(platform::PrivateTempFolder(), "x", ".txt");
  EXPECT_NE(a, b);
  EXPECT_TRUE(a.ends_with(".txt"));
  struct stat info {};
  ASSERT_EQ(::stat(platform::PrivateTempFolder().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0077, 0u);
  ASSERT_EQ(::stat(a.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0077, 0u);
}

}  // namespace
