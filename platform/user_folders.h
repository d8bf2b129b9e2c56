// The user's folders by the XDG base-directory rules: where settings, documents and shared data
// live. Names are UTF-8, without a trailing "/". The forms that take a home folder serve
// callers that learn it elsewhere (and tests); the others use HomeFolder() (platform/folders.h).
#pragma once

#include <string>
#include <vector>

namespace platform {

// $XDG_CONFIG_HOME/corvane7 (an absolute $XDG_CONFIG_HOME only), else <home>/.config/corvane7.
// Empty when there is neither such a variable nor a home folder. Not created here.
std::string SettingsFolder(const std::string &home);
std::string SettingsFolder();

// The documents folder that user-dirs.dirs (in the XDG config folder) names as
// XDG_DOCUMENTS_DIR, when it exists; else <home>/Documents when it exists; else the home
// folder. Empty when the home folder is empty.
std::string DocumentsFolder(const std::string &home);
std::string DocumentsFolder();

// The absolute folders of $XDG_DATA_DIRS, in order (by default /usr/local/share and
// /usr/share); empty when the variable is set and names no absolute folder.
std::vector<std::string> DataDirs();

// corvane7 under each folder of DataDirs(), in order.
std::vector<std::string> DataFolders();

}  // namespace platform
