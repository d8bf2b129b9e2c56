/*
 * Works out the suite's folders from the platform's user-folder and system-fact queries. Each
 * UTF-8 path is turned into UTF-16, and platform::Error is raised when a needed folder cannot be
 * found. The program's folder feeds three things: the image-list search, the USB check and the
 * settings redirection. Get_Ini_Folder reads the file that FilenameForSettingsFolderInfo chooses,
 * and that choice between the program's folder and the settings folder rests on
 * RunningFromUSBStick.
 */
#include "styledcontrols/user_and_system_utils.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/system_facts.h"
#include "platform/user_folders.h"
#include "platform/utf16_text.h"
#include "runtime1/files/inifileU2.h"
#include "runtime2/images/tool_image_basics.h"
#include "styledcontrols/Drive_Utils.h"

namespace {

std::string HomeFolder() {
  return platform::CurrentSystemFacts().HomeFolder();
}

}  // namespace

std::u16string GetMyDocumentsFolder() {
  const std::string documents = platform::DocumentsFolder(HomeFolder());
  if (documents.empty()) throw platform::Error("Couldn't find My Documents folder location.");
  return platform::Utf8ToUtf16(documents);
}

std::u16string GetMyDocumentsCorvaneFolder() {
  // Any error from GetMyDocumentsFolder passes through unchanged.
  return GetMyDocumentsFolder() + u"/" + kSuiteFolderName;
}

std::u16string GetCorvaneSettingsFolder() {
  const std::string settings = platform::SettingsFolder(HomeFolder());
  if (settings.empty()) throw platform::Error("Couldn't find the settings folder location.");
  return platform::Utf8ToUtf16(settings);
}

std::u16string GetUsersAppDataFolder() {
  const std::vector<std::string> folders = platform::DataDirs();
  if (folders.empty()) {
    throw platform::Error("Couldn't find All Users\\Application Data folder location.");
  }
  // Only the first data folder is used; any later ones are ignored.
  return platform::Utf8ToUtf16(folders.front());
}

std::u16string ProgramFolder() {
  const std::string path = platform::CurrentSystemFacts().ProgramPath();
  const size_t slash = path.find_last_of('/');
  // The part after the last '/' is dropped and the slash kept, so /opt/corvane/bin/qv7 gives
  // /opt/corvane/bin/. A path with no '/' gives ./ instead.
  return platform::Utf8ToUtf16(slash == std::string::npos ? std::string("./")
                                                          : path.substr(0, slash + 1));
}

namespace {

bool HoldsAnImageList(const std::u16string &folder) {
  for (const int32_t side : ImageDimensionSizes) {
    const std::u16string name =
        folder + u"ImageListMain" + platform::Utf8ToUtf16(std::to_string(side)) + u".res";
    // One list of any size is enough. The folder already ends in '/', so the file name is appended
    // directly.
    if (platform::FileExists(platform::NativeFileName(name))) return true;
  }
  return false;
}

}  // namespace

std::u16string ImageListFolder() {
  const std::u16string program = ProgramFolder();
  if (HoldsAnImageList(program)) return program;
  // The path is built relative to the program's folder and left unnormalised, so /usr/bin/ gives
  // /usr/bin/../share/qv7/.
  const std::u16string shared = program + u"../share/qv7/";
  // When neither folder holds a list, the program's folder is returned anyway.
  return HoldsAnImageList(shared) ? shared : program;
}

bool RunningFromUSBStick() {
  const std::u16string program =
      platform::Utf8ToUtf16(platform::CurrentSystemFacts().ProgramPath());
  // A program on a network share counts as not on a stick before any mount lookup is made.
  if (IsNetworkPathName(program)) return false;
  const std::optional<platform::MountedFileSystem> mount = MountHolding(program);
  // Finding no mount for the path counts as not being on USB.
  return mount && GetBusType(*mount) == BusTypeUsb;
}

std::u16string FilenameForSettingsFolderInfo() {
  // ProgramFolder already ends in '/', so no separator is added here, unlike in the
  // settings-folder branch.
  if (RunningFromUSBStick()) return ProgramFolder() + kSettingsFolderInfoName;
  return GetCorvaneSettingsFolder() + u"/" + kSettingsFolderInfoName;
}

std::u16string Get_Ini_Folder() {
  const TMyMemIniFile info(FilenameForSettingsFolderInfo());
  // A missing file or key gives the empty default.
  const std::u16string folder = info.ReadString(u"Settings", u"folder", u"");
  // Only the exact lowercase value "self" is treated specially.
  if (folder == u"self") return ProgramFolder();
  return folder;
}
