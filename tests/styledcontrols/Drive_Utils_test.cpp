/*
 * Tests the drive helpers against a FakeSystem that supplies the mount table, the program's path
 * and the home directory for as long as it lives. Each test builds its own fake, so no test sees
 * another's table. GetBusType reports USB only for a name that is itself the mount point of a
 * USB-backed device. GetUsbDrives appends such mount points to a string list, MountHolding finds
 * the mount a name lies under, and IsNetworkPathName and ProgramDriveRoot both depend on that
 * lookup.
 */
#include "styledcontrols/Drive_Utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_system.h"
#include "platform/utf16_text.h"

namespace {

using test_support::FakeSystem;
using test_support::kFakeMounts;

TEST(DriveUtils, BusTypeOfEachMountPoint) {
  const FakeSystem fake(kFakeMounts, "/usr/bin/qv7", "/home/ann");
  const struct {
    const char16_t *drive;
    uint8_t bus;
  } cases[] = {
      {u"/media/ann/MY STICK", BusTypeUsb},   // escaped space in the table
      {u"/media/ann/MY STICK/", BusTypeUsb},  // a trailing "/" is allowed
      {u"/media/ann/vault", BusTypeUsb},      // device-mapper volume on the stick
      {u"/", BusTypeUnknown},                 // SATA
      {u"/media/usbdisk", BusTypeUnknown},    // named like a stick, on SATA
      {u"/mnt/share", BusTypeUnknown},        // NFS
      {u"/mnt/smb", BusTypeUnknown},          // CIFS
      {u"/media/gone", BusTypeUnknown},       // device unknown to sysfs
      {u"/proc", BusTypeUnknown},
      {u"/media/ann", BusTypeUnknown},                 // not a mount point
      {u"/media/ann/MY STICK/texts", BusTypeUnknown},  // below one
      {u"", BusTypeUnknown},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.drive));
    EXPECT_EQ(GetBusType(c.drive), c.bus);
  }
}

// The drives come after the existing entry in mount-table order, joined by CRLF, and the whole
// append raises OnChange only once.
TEST(DriveUtils, UsbDrivesAreAppendedInTableOrderAsOneChange) {
  const FakeSystem fake(kFakeMounts, "/usr/bin/qv7", "/home/ann");
  TStringList<> drives;
  drives.Add(u"kept");
  int changes = 0;
  drives.OnChange = [&] { ++changes; };
  GetUsbDrives(drives);
  EXPECT_EQ(drives.Text(), u"kept\r\n/media/ann/MY STICK\r\n/media/ann/vault\r\n");
  EXPECT_EQ(changes, 1);
}

TEST(DriveUtils, NoUsbDrivesLeavesTheListAlone) {
  // A table whose only mount is the root on a SATA disk leaves the list with just its one entry.
  const FakeSystem fake("/dev/sda2 / ext4 rw 0 0\n", "/usr/bin/qv7", "/home/ann");
  TStringList<> drives;
  drives.Add(u"kept");
  GetUsbDrives(drives);
  EXPECT_EQ(drives.Count(), 1);
}

TEST(DriveUtils, MountHoldingANameIsTheDeepestMountAbove) {
  // The extra mount nests one mount point inside the network share, so the lookup must pick the
  // deepest match.
  const FakeSystem fake(kFakeMounts + std::string("/dev/sdb2 /mnt/share/stick ext4 rw 0 0\n"),
                        "/usr/bin/qv7", "/home/ann");
  const struct {
    const char16_t *name;
    const char *point;  // null: none
  } cases[] = {
      {u"/media/ann/MY STICK/qv7/qv7", "/media/ann/MY STICK"},
      {u"/media/ann/MY STICKER/a", "/"},  // a longer name is not below the mount point
      {u"/mnt/share/stick/x", "/mnt/share/stick"},
      {u"/mnt/share/x", "/mnt/share"},
      {u"/mnt/share", "/mnt/share"},
      {u"/media/ann/MY STICK/../../../mnt/share/a", "/mnt/share"},
      {u"/mnt/share/./stick/x", "/mnt/share/stick"},
      {u"relative/name", nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.name));
    const auto mount = MountHolding(c.name);
    ASSERT_EQ(mount.has_value(), c.point != nullptr);
    if (mount) {
      EXPECT_EQ(mount->point, c.point);
    }
  }
}

TEST(DriveUtils, NetworkNamesAndTheProgramDrive) {
  const FakeSystem fake(kFakeMounts, "/media/ann/MY STICK/qv7/qv7", "/home/ann");
  // Names starting with "//" count as network names without any mount lookup. /mnt/shared is not
  // inside /mnt/share.
  EXPECT_TRUE(IsNetworkPathName(u"//server/share/a.txt"));
  EXPECT_TRUE(IsNetworkPathName(u"/mnt/share/a.txt"));
  EXPECT_TRUE(IsNetworkPathName(u"/mnt/smb"));
  EXPECT_FALSE(IsNetworkPathName(u"/mnt/shared/a.txt"));
  EXPECT_FALSE(IsNetworkPathName(u"/media/ann/MY STICK/a.txt"));
  // The root of the program's drive ends with "/".
  EXPECT_EQ(ProgramDriveRoot(), u"/media/ann/MY STICK/");
}

TEST(DriveUtils, ProgramDriveRootOfAProgramOnTheRootIsTheRoot) {
  const FakeSystem fake(kFakeMounts, "/usr/bin/qv7", "/home/ann");
  EXPECT_EQ(ProgramDriveRoot(), u"/");
}

}  // namespace
