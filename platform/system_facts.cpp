#include "platform/system_facts.h"

#include <utility>

#include "platform/system_info.h"

namespace platform {

namespace {

// Stacked devices are seldom more than a few levels deep; the bounds keep a looping or
// hand-made tree from running away.
constexpr size_t kMostLevels = 8;
constexpr size_t kMostDevices = 64;

std::string LeafName(const std::string &name) {
  const size_t slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Adds the device folder of the block device `name` (as sysfs names it: "sdb1", "dm-0") and,
// below it, the devices it is built on.
void AddBlockDevice(const std::string &sysfs, const std::string &name, size_t level,
                    std::vector<std::string> &paths) {
  if (name.empty() || name == "." || name == ".." || level >= kMostLevels ||
      paths.size() >= kMostDevices) {
    return;
  }
  const std::string link = sysfs + "/class/block/" + name;
  if (!FolderExists(link)) return;
  const std::string device = ResolvedPath(link);
  paths.push_back(device);
  const auto slaves = ListFolder(device + "/slaves");
  if (!slaves) return;
  for (const FolderEntry &slave : *slaves) AddBlockDevice(sysfs, slave.name, level + 1, paths);
}

}  // namespace

HostSystemFacts::HostSystemFacts(std::string mount_table, std::string sysfs)
    : mount_table_(std::move(mount_table)), sysfs_(std::move(sysfs)) {}

std::vector<MountedFileSystem> HostSystemFacts::Mounts() const {
  return ReadMountTable(mount_table_);
}

std::vector<std::string> HostSystemFacts::BlockDevicePaths(const std::string &source) const {
  std::vector<std::string> paths;
  if (source.rfind("/dev/", 0) != 0) return paths;
  // A link to the device ("/dev/disk/by-uuid/...") names it by its target.
  const std::string device = NameIsTaken(source) ? ResolvedPath(source) : source;
  AddBlockDevice(sysfs_, LeafName(device), 0, paths);
  return paths;
}

std::string HostSystemFacts::ProgramPath() const {
  return ExecutablePath();
}

std::string HostSystemFacts::HomeFolder() const {
  return platform::HomeFolder();
}

namespace {
std::shared_ptr<const SystemFacts> &FactsSlot() {
  static auto *slot = new std::shared_ptr<const SystemFacts>(std::make_shared<HostSystemFacts>());
  return *slot;
}
}  // namespace

const SystemFacts &CurrentSystemFacts() {
  return *FactsSlot();
}

std::shared_ptr<const SystemFacts> SetSystemFacts(std::shared_ptr<const SystemFacts> facts) {
  if (facts == nullptr) facts = std::make_shared<HostSystemFacts>();
  return std::exchange(FactsSlot(), std::move(facts));
}

}  // namespace platform
