/*
 * Checks how a UTF-16 name becomes a POSIX shared memory object name, and how SharedMemoryBlock
 * holders of one object behave. The name becomes a fixed prefix, the effective uid and a dash,
 * then the UTF-8 bytes with any byte outside letters, digits, '-', '.' and '_' written as %XX. A
 * name too long for the object becomes the empty string. The block tests open one name from two
 * holders or across a fork and observe sizes, views, content locks and whether the object is still
 * listed under /dev/shm.
 */
#include "platform/shared_memory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/utf16_text.h"

namespace {

// The effective uid in decimal, as it appears inside every expected object name.
std::string Uid() {
  return std::to_string(geteuid());
}

TEST(SharedMemoryObjectName, EscapesBytesOutsideThePlainSet) {
  struct Case {
    std::u16string name;
    std::string object;
  };
  const Case cases[] = {
      {u"wordbuf_compartilhar", "/qv7-" + Uid() + "-wordbuf_compartilhar"},
      {u"a-b.c_D9", "/qv7-" + Uid() + "-a-b.c_D9"},
      {u"a/b c%", "/qv7-" + Uid() + "-a%2Fb%20c%25"},
      {u"\u00e9", "/qv7-" + Uid() + "-%C3%A9"},
      {u"", "/qv7-" + Uid() + "-"},
  };
  for (const Case &c : cases) EXPECT_EQ(platform::SharedMemoryObjectName(c.name), c.object);
}

TEST(SharedMemoryObjectName, LongestNameFitsAndOneMoreByteDoesNot) {
  // Room is 255 less the prefix without its slash: for uid 1000, "qv7-1000-" is 9 characters, so
  // room is 246 and the full name with its slash is 256.
  const size_t room = 255 - ("qv7-" + Uid() + "-").size();
  EXPECT_EQ(platform::SharedMemoryObjectName(std::u16string(room, u'x')).size(), 256u);
  EXPECT_EQ(platform::SharedMemoryObjectName(std::u16string(room + 1, u'x')), "");
  // An escaped byte takes three.
  EXPECT_EQ(platform::SharedMemoryObjectName(std::u16string(room - 2, u'x') + u" "), "");
}

std::u16string TestName(const char *what) {
  // The pid in the name keeps test processes that run at the same time from sharing an object.
  return platform::Utf8ToUtf16("shmtest_" + std::string(what) + "_" + std::to_string(getpid()));
}

bool ObjectExists(const std::u16string &name) {
  // The object name starts with '/', so this looks for /dev/shm/shmtest_..._<pid> under its
  // escaped name.
  return std::filesystem::exists("/dev/shm" + platform::SharedMemoryObjectName(name));
}

TEST(SharedMemoryBlock, HoldersShareGrowthAndTheLastRemovesTheName) {
  const std::u16string name = TestName("holders");
  {
    platform::SharedMemoryBlock first, second;
    bool created = false;
    ASSERT_TRUE(first.Open(name, 8, created));
    EXPECT_TRUE(created);
    // Opening an existing object reports created as false and keeps its size of 8, not the 100
    // asked for.
    ASSERT_TRUE(second.Open(name, 100, created));
    EXPECT_FALSE(created);
    EXPECT_EQ(second.ViewSize(), 8);

    ASSERT_TRUE(first.GrowTo(4096));
    first.View()[4000] = 42;
    EXPECT_EQ(second.ObjectSize(), 4096);
    // The second holder sees the new object size at once but must remap before its view reaches
    // byte 4000.
    ASSERT_TRUE(second.MapWhole());
    EXPECT_EQ(second.View()[4000], 42);
    EXPECT_TRUE(first.GrowTo(16));  // never shrinks
    EXPECT_EQ(first.ObjectSize(), 4096);

    // Passing true asks for sole hold: it shuts out a shared hold, two shared holds coexist, and a
    // sole hold fails while the other holder keeps a shared one.
    EXPECT_TRUE(first.TryLockContent(true));
    EXPECT_FALSE(second.TryLockContent(false));
    first.UnlockContent();
    EXPECT_TRUE(second.TryLockContent(false));
    EXPECT_TRUE(first.TryLockContent(false));
    EXPECT_FALSE(first.TryLockContent(true));

    first.Close();
    // The second holder is still open here, so the name stays until it is destroyed at the end of
    // the block.
    EXPECT_TRUE(ObjectExists(name));
  }
  EXPECT_FALSE(ObjectExists(name));
}

TEST(SharedMemoryBlock, ForkedChildClosingAnInheritedBlockKeepsItsName) {
  const std::u16string name = TestName("inherited");
  {
    platform::SharedMemoryBlock block;
    bool created = false;
    ASSERT_TRUE(block.Open(name, 8, created));
    const pid_t pid = fork();
    if (pid == 0) {
      block.Close();
      // _exit skips the child's destructors, so only the explicit Close runs there, and the
      // parent's block keeps the name.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(ObjectExists(name));
  }
  EXPECT_FALSE(ObjectExists(name));
}

TEST(SharedMemoryBlock, RefusesAnObjectOfAnotherUser) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give an object to another user";
  const std::u16string name = TestName("owner");
  const std::string object = platform::SharedMemoryObjectName(name);
  const int fd = shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
  ASSERT_GE(fd, 0);
  const bool given = ftruncate(fd, 8) == 0 && fchown(fd, 65534, 65534) == 0;
  close(fd);
  platform::SharedMemoryBlock block;
  bool created = true;
  const bool opened = given && block.Open(name, 8, created);
  // The object is unlinked before the assertions so that a failing one leaves nothing behind.
  shm_unlink(object.c_str());
  ASSERT_TRUE(given);
  EXPECT_FALSE(opened);
  EXPECT_FALSE(block.IsOpen());
}

}  // namespace
