#include "styledcontrols/user_and_system_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fake_system.h"
#include "platform/error.h"
#include "platform/utf16_text.h"

namespace {

using test_support::FakeSystem;
using test_support::kFakeMounts;
using test_support::ScopedEnv;

std::u16string U(const std::string &text) {
  return platform::Utf8ToUtf16(text);
}

// Expects the call to raise platform::Error with exactly this message.
template <class Call>
void ExpectError(Call call, const std::string &message) {
  try {
    call();
    ADD_FAILURE() << "no error; expected: " << message;
  } catch (const platform::Error &error) {
    EXPECT_EQ(error.what(), message);
  }
}

TEST(SuiteFolders, DocumentsSuiteAndSettingsFolders) {
  test_support::TempDir home;
  ScopedEnv config("XDG_CONFIG_HOME", nullptr);
  const FakeSystem fake(kFakeMounts, "/usr/bin/qv7", home.path());
  std::filesystem::create_directories(home / "Documents");
  EXPECT_EQ(GetMyDocumentsFolder(), U(home / "Documents"));
  EXPECT_EQ(GetMyDocumentsCorvaneFolder(), U(home / "Documents/corvane7"));
  EXPECT_EQ(GetCorvaneSettingsFolder(), U(home / ".config/corvane7"));
}

TEST(SuiteFolders, NoHomeFolderRaisesTheFoldersErrors) {
  ScopedEnv config("XDG_CONFIG_HOME", nullptr);
  const FakeSystem fake(kFakeMounts, "/usr/bin/qv7", "");
  ExpectError([] { GetMyDocumentsFolder(); }, "Couldn't find My Documents folder location.");
  ExpectError([] { GetMyDocumentsCorvaneFolder(); }, "Couldn't find My Documents folder location.");
  ExpectError([] { GetCorvaneSettingsFolder(); }, "Couldn't find the settings folder location.");
  ExpectError([] { FilenameForSettingsFolderInfo(); },
              "Couldn't find the settings folder location.");
  // An absolute XDG_CONFIG_HOME needs no home folder.
  ScopedEnv absolute("XDG_CONFIG_HOME", "/etc/xdg-test");
  EXPECT_EQ(GetCorvaneSettingsFolder(), u"/etc/xdg-test/corvane7");
}

TEST(SuiteFolders, CommonDataFolderIsTheFirstAbsoluteDataDir) {
  {
    ScopedEnv data("XDG_DATA_DIRS", "relative/share:/opt/share/:/usr/share");
    EXPECT_EQ(GetUsersAppDataFolder(), u"/opt/share");
  }
  {
    ScopedEnv data("XDG_DATA_DIRS", nullptr);
    EXPECT_EQ(GetUsersAppDataFolder(), u"/usr/local/share");
  }
  ScopedEnv data("XDG_DATA_DIRS", "relative/share:also/relative");
  ExpectError([] { GetUsersAppDataFolder(); },
              "Couldn't find All Users\\Application Data folder location.");
}

TEST(SuiteFolders, RunningFromUsbByTheProgramsDrive) {
  const struct {
    const char *program;
    bool usb;
  } cases[] = {
      {"/media/ann/MY STICK/qv7/qv7", true},
      {"/media/ann/vault/qv7", true},            // volume on the stick
      {"/usr/bin/qv7", false},                   // SATA root
      {"/media/usbdisk/qv7", false},             // named like a stick
      {"/mnt/share/qv7", false},                 // network share
      {"/media/ann/MY STICK/share/qv7", false},  // network share mounted on the stick
      {"/media/ann/MY STICKER/qv7", false},      // not below the stick's mount point
      {"qv7", false},                            // no absolute path
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.program);
    const FakeSystem fake(
        kFakeMounts + std::string("srv:/x /media/ann/MY\\040STICK/share nfs rw 0 0\n"), c.program,
        "/home/ann");
    EXPECT_EQ(RunningFromUSBStick(), c.usb);
  }
}

// The redirection file's place and what it names, with the program on a USB stick or on the
// disk: the stick's file lies beside the program, the disk's in the settings folder.
TEST(SuiteFolders, RedirectionFileAndTheSettingsFolderItNames) {
  const std::string on_disk = "/usr/bin/qv7";
  const std::string on_stick = "$ROOT/stick/qv7/qv7";
  const struct {
    const char *name;
    std::string program;
    const char *content;  // null: no file
    std::string expected;
  } cases[] = {
      {"no file", on_disk, nullptr, ""},
      {"self", on_disk, "[Settings]\nfolder=self\n", "/usr/bin/"},
      {"a folder, as written", on_disk, "[Settings]\nfolder=/data/corpora\n", "/data/corpora"},
      {"section and key ignore case", on_disk, "[settings]\nFOLDER=/data\n", "/data"},
      {"another section", on_disk, "[Other]\nfolder=/data\n", ""},
      {"empty value", on_disk, "[Settings]\nfolder=\n", ""},
      {"self on the stick", on_stick, "[Settings]\nfolder=self\n", "$ROOT/stick/qv7/"},
      {"a folder on the stick", on_stick, "[Settings]\nfolder=/data\n", "/data"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir config;
    ScopedEnv xdg("XDG_CONFIG_HOME", config.path().c_str());
    const FakeSystem fake(kFakeMounts + std::string("/dev/sdb1 $ROOT/stick vfat rw 0 0\n"),
                          c.program, "/home/ann");
    const bool stick = c.program == on_stick;
    const std::string file = stick ? fake.Rooted("$ROOT/stick/qv7/settings_folder.txt")
                                   : config / "corvane7/settings_folder.txt";
    EXPECT_EQ(FilenameForSettingsFolderInfo(), U(file));
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    if (c.content != nullptr) std::ofstream(file) << c.content;
    // The other place's file is never read.
    const std::string other = stick ? config / "corvane7/settings_folder.txt"
                                    : fake.Rooted("$ROOT/stick/qv7/settings_folder.txt");
    std::filesystem::create_directories(std::filesystem::path(other).parent_path());
    std::ofstream(other) << "[Settings]\nfolder=/wrong/place\n";
    EXPECT_EQ(Get_Ini_Folder(), U(fake.Rooted(c.expected)));
  }
}

}  // namespace

// The image lists are looked for beside the program, then in share/qv7 beside its bin folder;
// a folder without any list is passed over.
TEST(SuiteFolders, ImageListFolderBesideTheProgramOrInShare) {
  const FakeSystem fake(kFakeMounts, "$ROOT/usr/bin/qv7", "/home/ann");
  const std::string bin = fake.Rooted("$ROOT/usr/bin/");
  const std::string share = fake.Rooted("$ROOT/usr/share/qv7/");
  std::filesystem::create_directories(bin);
  std::filesystem::create_directories(share);
  EXPECT_EQ(ImageListFolder(), U(bin));             // neither holds one
  std::ofstream(share + "ImageList16.res") << "x";  // not one of the lists' names
  EXPECT_EQ(ImageListFolder(), U(bin));
  std::ofstream(share + "ImageListMain128.res") << "x";
  EXPECT_EQ(ImageListFolder(), U(bin + "../share/qv7/"));
  std::ofstream(bin + "ImageListMain20.res") << "x";
  EXPECT_EQ(ImageListFolder(), U(bin));
}
