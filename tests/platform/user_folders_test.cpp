/*
 * Checks where the settings, documents and shared data folders are placed on an XDG-style desktop.
 * Each test sets HOME and the XDG variables through ScopedEnv and creates folders in a temporary
 * home. Settings and data lookups use an XDG variable only when it is an absolute path. Documents
 * are chosen by which folders actually exist on disk.
 */
#include "platform/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "fake_system.h"
#include "test_support.h"

namespace {

using test_support::ScopedEnv;

TEST(UserFolders, SettingsFollowXdgConfigHomeWhenAbsolute) {
  test_support::TempDir home;
  ScopedEnv h("HOME", home.path().c_str());
  {
    // An absolute XDG_CONFIG_HOME becomes the settings base, with the program's folder name
    // appended to it.
    ScopedEnv c("XDG_CONFIG_HOME", (home / "cfg/").c_str());
    EXPECT_EQ(platform::SettingsFolder(), home / "cfg/corvane7");
  }
  // A relative XDG_CONFIG_HOME is ignored, so the result falls back to .config under HOME.
  ScopedEnv relative("XDG_CONFIG_HOME", "relative/cfg");
  EXPECT_EQ(platform::SettingsFolder(), home / ".config/corvane7");
}

// Documents come from the first of these that exists: the folder named in user-dirs.dirs, then
// Documents under home, then home itself.
TEST(UserFolders, DocumentsByUserDirsThenDocumentsThenHome) {
  test_support::TempDir home;
  ScopedEnv h("HOME", home.path().c_str());
  // With XDG_CONFIG_HOME unset, user-dirs.dirs is looked for under HOME/.config, which is where
  // the test writes it.
  ScopedEnv c("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(platform::DocumentsFolder(), home.path());
  std::filesystem::create_directories(home / "Documents");
  EXPECT_EQ(platform::DocumentsFolder(), home / "Documents");
  std::filesystem::create_directories(home / ".config");
  // The file opens with a comment line, and its path is quoted and relative to $HOME, so the
  // reader must skip the comment and expand $HOME.
  std::ofstream(home / ".config/user-dirs.dirs")
      << "# written by a tool\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
  EXPECT_EQ(platform::DocumentsFolder(), home / "Documents");  // named folder missing
  std::filesystem::create_directories(home / "Dokumente");
  EXPECT_EQ(platform::DocumentsFolder(), home / "Dokumente");
}

// Without a home folder nothing is named below the file-system root.
TEST(UserFolders, NoHomeFolderNamesNoFolder) {
  ScopedEnv c("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(platform::SettingsFolder(""), "");
  EXPECT_EQ(platform::DocumentsFolder(""), "");
  // An absolute XDG_CONFIG_HOME still names a settings folder when the home passed in is empty.
  ScopedEnv absolute("XDG_CONFIG_HOME", "/etc/cfg");
  EXPECT_EQ(platform::SettingsFolder(""), "/etc/cfg/corvane7");
}

TEST(UserFolders, DataFoldersFromXdgDataDirs) {
  {
    // The trailing slash of /opt/share/ gives no doubled separator. The relative entry is dropped,
    // and the order of the list is kept.
    ScopedEnv d("XDG_DATA_DIRS", "/opt/share/:relative:/usr/share");
    EXPECT_EQ(platform::DataFolders(),
              (std::vector<std::string>{"/opt/share/corvane7", "/usr/share/corvane7"}));
  }
  // With XDG_DATA_DIRS unset, the default pair /usr/local/share and /usr/share is used, in that
  // order.
  ScopedEnv d("XDG_DATA_DIRS", nullptr);
  EXPECT_EQ(platform::DataFolders(),
            (std::vector<std::string>{"/usr/local/share/corvane7", "/usr/share/corvane7"}));
}

}  // namespace
