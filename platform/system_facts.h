// The facts of the running system that the user's folders and drives are worked out from: the
// mounted file systems, the sysfs devices behind a block device, the running program's path
// and the user's home folder. Stands in for the platform's logical-drive mask, the storage
// device query (IOCTL_STORAGE_QUERY_PROPERTY) and the special-folder query: Linux has no drive
// letters and no bus-type call, so a drive is a mount point and its bus is read from the sysfs
// path of its block device.
//
// The facts come through one interface so that tests can lay out a mount table and a sysfs
// tree of their own (a USB stick, a SATA disk, a network share) and install them with
// SetSystemFacts; everything else asks CurrentSystemFacts(), which is the host until then.
// Failures are values: an empty list or text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/folders.h"

namespace platform {

class SystemFacts {
 public:
  virtual ~SystemFacts() = default;
  // The mounted file systems in table order (see ReadMountTable).
  virtual std::vector<MountedFileSystem> Mounts() const = 0;
  // The sysfs device folders, symbolic links resolved, of the block device that a mount
  // source names ("/dev/sdb1"; links such as /dev/disk/by-uuid/... or /dev/mapper/... are
  // followed when they exist), then those of the devices it is built on (the "slaves" of a
  // device-mapper or RAID device), depth first. Empty when the source is not a block device
  // that sysfs knows.
  virtual std::vector<std::string> BlockDevicePaths(const std::string &source) const = 0;
  // The full path of the running program.
  virtual std::string ProgramPath() const = 0;
  // The user's home folder without a trailing "/"; empty when there is none.
  virtual std::string HomeFolder() const = 0;
};

// The facts of this machine: mounts from a mount table (by default /proc/self/mounts), block
// devices from a sysfs tree (by default /sys), the program from /proc/self/exe and the home
// folder from platform::HomeFolder(). Other tables and trees serve tests.
class HostSystemFacts : public SystemFacts {
 public:
  explicit HostSystemFacts(std::string mount_table = "/proc/self/mounts",
                           std::string sysfs = "/sys");
  std::vector<MountedFileSystem> Mounts() const override;
  std::vector<std::string> BlockDevicePaths(const std::string &source) const override;
  std::string ProgramPath() const override;
  std::string HomeFolder() const override;

 private:
  std::string mount_table_, sysfs_;
};

// The facts in use (the host's until others are installed).
const SystemFacts &CurrentSystemFacts();
// Installs facts (null puts the host's back) and returns the previous ones.
std::shared_ptr<const SystemFacts> SetSystemFacts(std::shared_ptr<const SystemFacts> facts);

}  // namespace platform
