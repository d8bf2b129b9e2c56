/*
 * Resolves where settings come from. The settings file name is built from the executable, and the
 * drive token's root is taken from a replaceable lookup held in one function-local static.
 */
#include "styledcontrols/settings_places.h"

#include "platform/files.h"
#include "platform/system_info.h"
#include "platform/user_folders.h"
#include "styledcontrols/Drive_Utils.h"

namespace {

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

void SetDriveTokenRootLookup(TProgramDriveRootLookup lookup) {
  DriveRootLookup() = std::move(lookup);
}

std::u16string DriveTokenRoot() {
  // An empty std::function tests false, so a null lookup falls back to ProgramDriveRoot().
  return DriveRootLookup() ? DriveRootLookup()() : ProgramDriveRoot();
}
