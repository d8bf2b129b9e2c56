/*
 * Answers drive questions from the platform's mount table and the sysfs paths of block devices. A
 * mount's bus is found by scanning the device paths of its source for a usbN component. The mount
 * holding a name is the one with the longest mount point that the resolved path lies below.
 * GetBusType by name first needs an exact match on the normalised mount point; GetUsbDrives,
 * IsNetworkPathName and ProgramDriveRoot build on these helpers.
 */
#include "styledcontrols/Drive_Utils.h"

#include <vector>

#include "platform/system_facts.h"
#include "platform/utf16_text.h"

namespace {

std::string WithoutTrailingSlash(std::string name) {
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  return name;
}

// True when a sysfs device path passes through a USB host ("usb1") and so through a USB
// device.
bool PassesThroughUsb(std::string_view path) {
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    // Needs "usb" plus a digit: "usb1" matches, while "usb" alone or "usbmon" do not.
    if (part.size() > 3 && part.starts_with("usb") && part[3] >= '0' && part[3] <= '9') {
      return true;
    }
    start = end + 1;
  }
  return false;
}

uint8_t BusTypeOfSource(const platform::SystemFacts &facts, const std::string &source) {
  for (const std::string &path : facts.BlockDevicePaths(source)) {
    if (PassesThroughUsb(path)) return BusTypeUsb;
  }
  return BusTypeUnknown;
}

// True when `name` is the mount point or lies below it.
bool LiesBelow(std::string_view name, std::string_view point) {
  // The root holds every absolute name; any other point needs a "/" or the end of the name right
  // after it, so "/media/stick2" is not below "/media/stick".
  if (point == "/") return name.starts_with('/');
  return name.starts_with(point) && (name.size() == point.size() || name[point.size()] == '/');
}

}  // namespace

uint8_t GetBusType(std::u16string_view drive) {
  const std::string point = WithoutTrailingSlash(platform::Utf16ToUtf8(drive));
  if (point.empty()) return BusTypeUnknown;
  const platform::SystemFacts &facts = platform::CurrentSystemFacts();
  for (const platform::MountedFileSystem &mount : facts.Mounts()) {
    if (mount.point == point) return BusTypeOfSource(facts, mount.source);
  }
  return BusTypeUnknown;
}

uint8_t GetBusType(const platform::MountedFileSystem &mount) {
  return BusTypeOfSource(platform::CurrentSystemFacts(), mount.source);
}

void GetUsbDrives(TStringList<> &strings) {
  const platform::SystemFacts &facts = platform::CurrentSystemFacts();
  std::vector<std::u16string> found;
  for (const platform::MountedFileSystem &mount : facts.Mounts()) {
    if (BusTypeOfSource(facts, mount.source) == BusTypeUsb) {
      found.push_back(platform::Utf8ToUtf16(mount.point));
    }
  }
  strings.BeginUpdate();
  for (std::u16string &point : found) strings.Add(std::move(point));
  strings.EndUpdate();
}

std::optional<platform::MountedFileSystem> MountHolding(std::u16string_view name) {
  if (!name.starts_with(u'/')) return std::nullopt;
  // "." and ".." steps are resolved by the text, so that "/stick/../home" is not on the stick.
  const std::string path = platform::AbsolutePath(platform::Utf16ToUtf8(name));
  std::optional<platform::MountedFileSystem> holder;
  for (platform::MountedFileSystem &mount : platform::CurrentSystemFacts().Mounts()) {
    // With "/" and "/media/stick" mounted, "/media/stick/a" picks "/media/stick"; because of >=, a
    // later mount at the same point replaces an earlier one.
    if (LiesBelow(path, mount.point) && (!holder || mount.point.size() >= holder->point.size())) {
      holder = std::move(mount);
    }
  }
  return holder;
}

bool IsNetworkPathName(std::u16string_view name) {
  if (name.starts_with(u"//") || name.starts_with(u"\\\\")) return true;
  const std::optional<platform::MountedFileSystem> mount = MountHolding(name);
  return mount && platform::IsNetworkFileSystemType(mount->type);
}

std::u16string ProgramDriveRoot() {
  const std::optional<platform::MountedFileSystem> mount =
      MountHolding(platform::Utf8ToUtf16(platform::CurrentSystemFacts().ProgramPath()));
  // A mount point such as "/media/stick" is returned as "/media/stick/".
  if (!mount || mount->point == "/") return u"/";
  return platform::Utf8ToUtf16(mount->point + "/");
}
