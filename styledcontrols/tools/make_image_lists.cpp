// make_image_lists ICON_FOLDER LIST_FOLDER: draws the suite's icons, writes them as icon files
// into ICON_FOLDER and builds the nine image lists "ImageListMain%d.res" from them into
// LIST_FOLDER (both folders are made when missing). Run by the build; exit status 1 with a
// message on standard error when anything fails, so that a list the tag tables would not find
// their icons in never reaches the programs.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "styledcontrols/tools/suite_icons.h"

// Fontconfig keeps its configuration and font patterns for the life of the process and frees
// them only in FcFini, which no library may call while others still use fontconfig; in a
// sanitizer build the leak checker would fail the build over them.
extern "C" const char *__lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

int main(int argc, char **argv) {
  if (argc != 3) {
    std::cerr << "usage: make_image_lists ICON_FOLDER LIST_FOLDER\n";
    return 2;
  }
  const std::string icons = argv[1];
  const std::string lists = argv[2];
  for (const std::string &folder : {icons, lists}) {
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) {
      std::cerr << "make_image_lists: " << folder << ": " << failed.message() << '\n';
      return 1;
    }
  }
  std::string error;
  if (!WriteSuiteIconFiles(icons, &error) || !BuildSuiteImageLists(icons, lists, &error)) {
    std::cerr << "make_image_lists: " << error << '\n';
    return 1;
  }
  return 0;
}
