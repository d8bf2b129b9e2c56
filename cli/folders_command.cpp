// qv7 folders: where the suite keeps the user's data and settings on this machine, whether the
// program runs from a USB stick, and which drives are on USB.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/table_output.h"
#include "platform/utf16_text.h"
#include "runtime1/lists/string_list.h"
#include "styledcontrols/Drive_Utils.h"
#include "styledcontrols/user_and_system_utils.h"

namespace qv7 {

namespace {

// Shorthand for platform::Utf16ToUtf8, since every folder helper below returns UTF-16 text and the
// table takes UTF-8.
std::string Utf8(const std::u16string &text) {
  return platform::Utf16ToUtf8(text);
}

// Writes one two-column table of what and value, with rows in a fixed order followed by one row
// per USB drive. Operands are refused before any output. The format comes from --format,
// defaulting to text.
int RunFolders(const ParsedArguments &arguments) {
  if (!arguments.Operands().empty()) throw UsageError("folders takes no operands");
  TableWriter table(std::cout, OutputFormatNamed(arguments.Value("--format", "text")),
                    {"what", "value"});
  table.Row({std::string("documents"), Utf8(GetMyDocumentsFolder())});
  table.Row({std::string("suite"), Utf8(GetMyDocumentsCorvaneFolder())});
  table.Row({std::string("settings"), Utf8(GetCorvaneSettingsFolder())});
  table.Row({std::string("common_data"), Utf8(GetUsersAppDataFolder())});
  table.Row({std::string("redirection_file"), Utf8(FilenameForSettingsFolderInfo())});
  table.Row({std::string("redirected_to"), Utf8(Get_Ini_Folder())});
  // This row is written as the text yes or no, not as a number.
  table.Row({std::string("from_usb"), std::string(RunningFromUSBStick() ? "yes" : "no")});
  table.Row({std::string("program_drive"), Utf8(ProgramDriveRoot())});
  // GetUsbDrives fills the list. It gets one usb_drive row per entry in list order, and no such
  // row when the list is empty.
  TStringList<> drives;
  GetUsbDrives(drives);
  for (int32_t i = 0; i < drives.Count(); ++i) {
    table.Row({std::string("usb_drive"), Utf8(drives.Get(i))});
  }
  return 0;
}

}  // namespace

// Describes the folders command: no operands, the format option only, and RunFolders as its
// handler.
CommandSpec FoldersCommand() {
  return {"folders",
          "",
          "where user data and settings live, and the drives on USB",
          "Answers one row per fact, a name and a value:\n"
          "documents, the user's documents folder (XDG_DOCUMENTS_DIR of user-dirs.dirs, else\n"
          "~/Documents, else the home folder); suite, the suite's folder in it (corvane7), for\n"
          "the user's data; settings, the settings folder ($XDG_CONFIG_HOME/corvane7, else\n"
          "~/.config/corvane7); common_data, the data folder shared by all users (the first of\n"
          "$XDG_DATA_DIRS); redirection_file, the file that may name another settings folder\n"
          "(beside the program when it runs from a USB stick, else in the settings folder);\n"
          "redirected_to, the folder that file names (\"self\": the program's folder; empty\n"
          "without the file); from_usb, yes when the program runs from a USB drive;\n"
          "program_drive, the mount point of the program's file system; usb_drive, once for\n"
          "each mount point whose device is on USB. Fails when there is no home folder.",
          {FormatOption()},
          RunFolders};
}

}  // namespace qv7
