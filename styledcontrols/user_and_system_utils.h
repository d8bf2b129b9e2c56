// Where the suite keeps each user's things and whether it runs from a USB stick: the user's
// documents folder and the suite's folder in it, the settings folder, the application-data
// folder common to all users, and the settings-folder redirection file.
//
// On Linux the folders follow the XDG rules (platform/user_folders.h): documents from
// user-dirs.dirs (else ~/Documents, else the home folder), settings in $XDG_CONFIG_HOME/corvane7
// (else ~/.config/corvane7), the common data folder the first of $XDG_DATA_DIRS. The suite's
// user folder in the documents folder holds the user's data; settings live in the settings
// folder, and so does the redirection file, unless the program runs from a USB stick, where
// it lies beside the program so that the stick carries it along.
//
// Folders are UTF-16 Linux paths without a trailing "/" unless a routine says otherwise. The
// home folder, the program's path and the drives come from platform::CurrentSystemFacts().
#pragma once

#include <string>

// The suite's folder name in the user's folders: "corvane" and the major version.
inline constexpr char16_t kSuiteFolderName[] = u"corvane7";
// The name of the redirection file.
inline constexpr char16_t kSettingsFolderInfoName[] = u"settings_folder.txt";

// The user's documents folder. Raises platform::Error "Couldn't find My Documents folder
// location." when the user has no home folder.
std::u16string GetMyDocumentsFolder();

// The suite's user folder: the documents folder + "/corvane7". Raises as
// GetMyDocumentsFolder.
std::u16string GetMyDocumentsCorvaneFolder();

// The suite's settings folder (not created here). Raises platform::Error "Couldn't find the
// settings folder location." when there is neither an absolute $XDG_CONFIG_HOME nor a home
// folder.
std::u16string GetCorvaneSettingsFolder();

// The application-data folder common to all users. Raises platform::Error "Couldn't find All
// Users\Application Data folder location." when $XDG_DATA_DIRS names no absolute folder.
std::u16string GetUsersAppDataFolder();

// The folder of the running program, with a trailing "/".
std::u16string ProgramFolder();

// The folder holding the image lists ("ImageListMain<size>.res"), with a trailing "/": the
// program's folder when any of the lists lies there (a build tree, or a program that carries
// its own), else share/qv7 beside the program's folder when one lies there (an installed tree:
// <prefix>/bin/qv7 finds <prefix>/share/qv7/), else the program's folder.
std::u16string ImageListFolder();

// True when the running program does not lie on a network share and its drive is on USB.
bool RunningFromUSBStick();

// The redirection file: beside the program (its folder + "settings_folder.txt") when running
// from a USB stick, else in the settings folder. Raises as GetCorvaneSettingsFolder when not
// running from USB.
std::u16string FilenameForSettingsFolderInfo();

// The folder the redirection file names for settings: the value of key "folder" in section
// "Settings"; "self" gives the program's folder with a trailing "/", any other value comes
// back as it is written (without a "/" added). Empty when the file is missing or unreadable or
// has no such key.
std::u16string Get_Ini_Folder();
