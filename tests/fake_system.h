// For tests of the user's folders and drives: a machine laid out in a scratch folder (a mount
// table and a sysfs tree with a USB stick, a SATA disk, a device-mapper volume on the stick
// and network shares), system facts that read it, and a scoped environment variable.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/system_facts.h"
#include "test_support.h"

namespace test_support {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char *name, const char *value) : name_(name) {
    if (const char *old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv &) = delete;
  ScopedEnv &operator=(const ScopedEnv &) = delete;

 private:
  const char *name_;
  std::optional<std::string> old_;
};

// The sysfs tree of the fake machine under <root>/sys:
//   sdb1, sdb2  partitions of a USB stick (their device path passes through usb2/2-1);
//   sda2        a partition of a SATA disk;
//   sdc1        a partition of a second SATA disk;
//   dm-0        a device-mapper volume built on sdb2 (its slave);
//   dm-9        a device-mapper volume that names itself as its slave (a loop).
class FakeSysfs {
 public:
  static constexpr const char *kUsbDisk =
      "devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb";
  static constexpr const char *kSataDisk =
      "devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda";
  static constexpr const char *kSecondSataDisk =
      "devices/pci0000:00/0000:00:17.0/ata2/host1/target1:0:0/1:0:0:0/block/sdc";

  explicit FakeSysfs(const std::string &root) : sys_(root + "/sys") {
    Device("sdb1", std::string(kUsbDisk) + "/sdb1");
    Device("sdb2", std::string(kUsbDisk) + "/sdb2");
    Device("sda2", std::string(kSataDisk) + "/sda2");
    Device("sdc1", std::string(kSecondSataDisk) + "/sdc1");
    Device("dm-0", "devices/virtual/block/dm-0");
    Slave("devices/virtual/block/dm-0", "sdb2", std::string(kUsbDisk) + "/sdb2");
    Device("dm-9", "devices/virtual/block/dm-9");
    Slave("devices/virtual/block/dm-9", "dm-9", "devices/virtual/block/dm-9");
  }
  const std::string &path() const { return sys_; }
  // The resolved device folder of a path below sys.
  std::string Resolved(const std::string &below) const {
    return std::filesystem::canonical(sys_ + "/" + below).string();
  }

 private:
  void Device(const std::string &name, const std::string &device) {
    std::filesystem::create_directories(sys_ + "/" + device);
    std::filesystem::create_directories(sys_ + "/class/block");
    std::filesystem::create_directory_symlink(sys_ + "/" + device, sys_ + "/class/block/" + name);
  }
  void Slave(const std::string &device, const std::string &name, const std::string &target) {
    std::filesystem::create_directories(sys_ + "/" + device + "/slaves");
    std::filesystem::create_directory_symlink(sys_ + "/" + target,
                                              sys_ + "/" + device + "/slaves/" + name);
  }
  std::string sys_;
};

// System facts over a mount table and sysfs tree in a scratch folder, with a program path and
// home folder of the test's choosing; installed for the object's lifetime.
class FakeSystem {
 public:
  struct Facts : platform::SystemFacts {
    platform::HostSystemFacts host;
    std::string program, home;
    Facts(std::string table, std::string sysfs, std::string program_path, std::string home_folder)
        : host(std::move(table), std::move(sysfs)),
          program(std::move(program_path)),
          home(std::move(home_folder)) {}
    std::vector<platform::MountedFileSystem> Mounts() const override { return host.Mounts(); }
    std::vector<std::string> BlockDevicePaths(const std::string &source) const override {
      return host.BlockDevicePaths(source);
    }
    std::string ProgramPath() const override { return program; }
    std::string HomeFolder() const override { return home; }
  };

  // `mounts` is the text of the mount table; "$ROOT" in it and in the program path stands for
  // the scratch folder.
  FakeSystem(const std::string &mounts, const std::string &program, const std::string &home)
      : sysfs_(dir_.path()) {
    std::ofstream(dir_ / "mounts") << Rooted(mounts);
    previous_ = platform::SetSystemFacts(
        std::make_shared<Facts>(dir_ / "mounts", sysfs_.path(), Rooted(program), home));
  }
  ~FakeSystem() { platform::SetSystemFacts(previous_); }
  FakeSystem(const FakeSystem &) = delete;
  FakeSystem &operator=(const FakeSystem &) = delete;

  const TempDir &dir() const { return dir_; }
  const FakeSysfs &sysfs() const { return sysfs_; }
  // The text with every "$ROOT" replaced by the scratch folder.
  std::string Rooted(std::string text) const {
    for (size_t at; (at = text.find("$ROOT")) != std::string::npos;)
      text.replace(at, 5, dir_.path());
    return text;
  }

 private:
  TempDir dir_;
  FakeSysfs sysfs_;
  std::shared_ptr<const platform::SystemFacts> previous_;
};

// A mount table of the fake machine: the root on the SATA disk, the USB stick (its mount point
// holds a space, written \040), the device-mapper volume on the stick, a second SATA disk whose
// mount point is named like a stick, an NFS share and a CIFS share, a mount whose device sysfs
// does not know, and pseudo file systems.
inline constexpr const char *kFakeMounts =
    "/dev/sda2 / ext4 rw,relatime 0 0\n"
    "proc /proc proc rw,nosuid 0 0\n"
    "/dev/sdb1 /media/ann/MY\\040STICK vfat rw 0 0\n"
    "/dev/dm-0 /media/ann/vault ext4 rw 0 0\n"
    "/dev/sdc1 /media/usbdisk ext4 rw 0 0\n"
    "server:/export /mnt/share nfs4 rw 0 0\n"
    "//srv/docs /mnt/smb cifs rw 0 0\n"
    "/dev/sdz9 /media/gone ext4 rw 0 0\n"
    "tmpfs /run tmpfs rw 0 0\n";

}  // namespace test_support
