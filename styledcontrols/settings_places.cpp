#include "styledcontrols/settings_places.h"

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/system_info.h"
#include "platform/user_folders.h"

namespace {

// The nearest mount point at or above the running program's folder, with a trailing "/".
std::u16string MountPointOfProgram() {
  std::string folder = platform::ExecutableFolder();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  while (folder.size() > 1 && !platform::IsMountPoint(folder)) {
    const size_t slash = folder.rfind('/');
    folder.resize(slash == std::string::npos || slash == 0 ? 1 : slash);
  }
  if (folder.empty() || folder.back() != '/') folder += '/';
  return platform::FileNameFromNative(folder);
}

TProgramDriveRootLookup &DriveRootLookup() {
  static TProgramDriveRootLookup lookup;
  return lookup;
}

}  // namespace

std::u16string FormSettingsFileName(bool in_user_folder) {
  if (!in_user_folder) {
    return platform::FileNameFromNative(
        platform::ChangeFileExtension(platform::ExecutablePath(), ".ini"));
  }
  const std::string name = platform::ChangeFileExtension(platform::ExecutableName(), ".ini");
  return platform::FileNameFromNative(platform::SettingsFolder() + "/" + name);
}

void SetProgramDriveRootLookup(TProgramDriveRootLookup lookup) {
  DriveRootLookup() = std::move(lookup);
}

std::u16string ProgramDriveRoot() {
  return DriveRootLookup() ? DriveRootLookup()() : MountPointOfProgram();
}
