// Where form settings live and what the drive token of settings files stands for: the settings
// file of the running program, in its own folder or in the user's settings folder, and the
// root of the drive (mount point) the program runs from.
#pragma once

#include <functional>
#include <string>

// The settings file of the forms of the running program: its own path with the extension
// ".ini"; with `in_user_folder`, that file name in the user's settings folder (XDG, see
// platform/user_folders.h).
std::u16string FormSettingsFileName(bool in_user_folder);

// The root the drive token of settings files stands for, with a trailing "/": the root of the
// drive the program runs from (ProgramDriveRoot). The lookup can be replaced (a null lookup
// restores the default).
using TProgramDriveRootLookup = std::function<std::u16string()>;
void SetDriveTokenRootLookup(TProgramDriveRootLookup lookup);
std::u16string DriveTokenRoot();
