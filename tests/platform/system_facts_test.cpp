/*
 * Checks the platform's system facts: reading a mount table file, telling network file system
 * types apart, mapping a mount source to its block device folders under a sysfs tree, and
 * replacing the process's current facts for a scope. The mount table reader undoes the table's
 * octal escapes, drops lines with fewer than three fields and keeps only the last mount of each
 * point. HostSystemFacts is built on a mount file and a sysfs root given to it, so a fake tree
 * made in a temporary folder stands in for the host. FakeSystem installs facts that
 * CurrentSystemFacts returns until it is destroyed.
 */
#include "platform/system_facts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fake_system.h"
#include "platform/folders.h"
#include "platform/system_info.h"
#include "test_support.h"

namespace {

using platform::MountedFileSystem;

TEST(MountTable, DecodesEscapesDropsShortLinesAndKeepsTheLastMountOfAPoint) {
  test_support::TempDir dir;
  // \040 is a space, \011 a tab and \134 a backslash. "/data/" and "/data" count as one point, so
  // the sda1 line is dropped for the later sdc1, and the three-field sdd1 line is kept.
  std::ofstream(dir / "mounts") << "/dev/sdb1 /media/MY\\040STICK\\011x vfat rw 0 0\n"
                                   "broken-line\n"
                                   "/dev/sda1 /data/ ext4 rw 0 0\n"
                                   "\n"
                                   "srv:/a\\134b /mnt/share nfs rw 0 0\n"
                                   "/dev/sdc1 /data ext4 rw 0 0\n"
                                   "/dev/sdd1 / ext4\n";
  EXPECT_EQ(platform::ReadMountTable(dir / "mounts"),
            (std::vector<MountedFileSystem>{{"/dev/sdb1", "/media/MY STICK\tx", "vfat"},
                                            {"srv:/a\\b", "/mnt/share", "nfs"},
                                            {"/dev/sdc1", "/data", "ext4"},
                                            {"/dev/sdd1", "/", "ext4"}}));
  // A missing table gives an empty list rather than an error.
  EXPECT_TRUE(platform::ReadMountTable(dir / "no-such-table").empty());
}

TEST(MountTable, NetworkTypes) {
  for (const char *type : {"nfs", "nfs4", "cifs", "smb3", "fuse.sshfs"}) {
    EXPECT_TRUE(platform::IsNetworkFileSystemType(type)) << type;
  }
  // A bare "fuse" is not counted as network, though "fuse.sshfs" is.
  for (const char *type : {"ext4", "vfat", "fuse", "tmpfs", ""}) {
    EXPECT_FALSE(platform::IsNetworkFileSystemType(type)) << type;
  }
}

TEST(HostSystemFacts, BlockDevicePathsFollowSysfsAndStackedDevices) {
  test_support::TempDir dir;
  const test_support::FakeSysfs sys(dir.path());
  const platform::HostSystemFacts facts(dir / "mounts", sys.path());
  const std::string stick = sys.Resolved(test_support::FakeSysfs::kUsbDisk);
  const std::string sata = sys.Resolved(test_support::FakeSysfs::kSataDisk);
  // dm-0 is stacked on sdb2, so its list names the device itself first and then the partition
  // beneath it.
  const std::string dm0 = sys.Resolved("devices/virtual/block/dm-0");
  const struct {
    const char *source;
    std::vector<std::string> paths;
  } cases[] = {
      {"/dev/sdb1", {stick + "/sdb1"}},
      {"/dev/sda2", {sata + "/sda2"}},
      {"/dev/dm-0", {dm0, stick + "/sdb2"}},
      {"/dev/sdz9", {}},       // not in sysfs
      {"server:/export", {}},  // not a device
      {"/dev/", {}},           // no device name
      {"/dev/..", {}},         // no device name once resolved
      {"sdb1", {}},            // not under /dev
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(facts.BlockDevicePaths(c.source), c.paths);
  }
  // A device that names itself as its own slave ends after a bounded number of levels.
  const std::vector<std::string> loop = facts.BlockDevicePaths("/dev/dm-9");
  EXPECT_GE(loop.size(), 1u);
  EXPECT_LE(loop.size(), 8u);
}

TEST(SystemFacts, InstalledFactsAnswerUntilRemoved) {
  {
    const test_support::FakeSystem fake(test_support::kFakeMounts, "/opt/qv7/qv7", "/home/ann");
    EXPECT_EQ(platform::CurrentSystemFacts().ProgramPath(), "/opt/qv7/qv7");
    EXPECT_EQ(platform::CurrentSystemFacts().HomeFolder(), "/home/ann");
    EXPECT_EQ(platform::CurrentSystemFacts().Mounts().size(), 9u);
  }
  // Once the fake is gone, the facts describe the running program again.
  EXPECT_EQ(platform::CurrentSystemFacts().ProgramPath(), platform::ExecutablePath());
}

}  // namespace
