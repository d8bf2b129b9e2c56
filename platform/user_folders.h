// The user's folders by the XDG base-directory rules: where settings, documents and shared data
// live. Names are UTF-8, without a trailing "/".
#pragma once

#include <string>
#include <vector>

namespace platform {

// $XDG_CONFIG_HOME/corvane7 (an absolute $XDG_CONFIG_HOME only), else ~/.config/corvane7.
// Not created here.
std::string SettingsFolder();

// The documents folder that user-dirs.dirs (in the XDG config folder) names as
// XDG_DOCUMENTS_DIR, when it exists; else ~/Documents when it exists; else the home folder.
std::string DocumentsFolder();

// corvane7 under each absolute folder of $XDG_DATA_DIRS, in order (by default under
// /usr/local/share and /usr/share).
std::vector<std::string> DataFolders();

}  // namespace platform
