/*
 * Works out where the suite's settings, the user's documents and the shared data live, following
 * the XDG base-directory variables. ConfigHome picks an absolute $XDG_CONFIG_HOME, otherwise home
 * plus "/.config", and SettingsFolder appends the suite folder to it. DocumentsFolder tries
 * user-dirs.dirs, then home plus "/Documents", then home itself. The overloads without an argument
 * pass HomeFolder(); the ones that take home let a caller supply it.
 */
#include "platform/user_folders.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/folders.h"

namespace platform {

namespace {

constexpr const char *kSuiteFolder = "/corvane7";

std::string AbsoluteEnv(const char *name) {
  const char *value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return {};  // relative values are to be ignored
  std::string text = value;
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// Empty when there is neither an absolute $XDG_CONFIG_HOME nor a home folder.
std::string ConfigHome(const std::string &home) {
  const std::string config = AbsoluteEnv("XDG_CONFIG_HOME");
  if (!config.empty()) return config;
  return home.empty() ? std::string() : home + "/.config";
}

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs, "$HOME" expanded; empty when absent.
std::string DocumentsFromUserDirs(const std::string &home) {
  const std::string config = ConfigHome(home);
  if (config.empty()) return {};
  // A missing file leaves the stream failed, so the loop ends at once and the result is empty.
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=";
  while (std::getline(in, line)) {
    // Only a line that starts with the key counts, so indented or commented lines are skipped. The
    // first such line decides, even when its value is unusable.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    // For example, "$HOME/Docs" with home "/h" gives "/h/Docs"; a value still relative after this
    // gives empty.
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    if (value.empty() || value.front() != '/') return {};
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    return value;
  }
  return {};
}

}  // namespace

std::string SettingsFolder(const std::string &home) {
  const std::string config = ConfigHome(home);
  return config.empty() ? std::string() : config + kSuiteFolder;
}

std::string SettingsFolder() {
  return SettingsFolder(HomeFolder());
}

std::string DocumentsFolder(const std::string &home) {
  if (home.empty()) return {};
  const std::string named = DocumentsFromUserDirs(home);
  // A named folder that does not exist falls through to the next choice.
  if (!named.empty() && FolderExists(named)) return named;
  const std::string documents = home + "/Documents";
  if (FolderExists(documents)) return documents;
  return home;
}

std::string DocumentsFolder() {
  return DocumentsFolder(HomeFolder());
}

std::vector<std::string> DataDirs() {
  const char *value = std::getenv("XDG_DATA_DIRS");
  // A variable that is set but empty counts as unset.
  std::string list = value != nullptr && value[0] != '\0' ? value : "/usr/local/share:/usr/share";
  std::vector<std::string> folders;
  std::stringstream split(list);
  std::string part;
  // Empty and relative entries are dropped; for example "a::/opt/share/" gives only "/opt/share".
  while (std::getline(split, part, ':')) {
    while (part.size() > 1 && part.back() == '/') part.pop_back();
    if (!part.empty() && part.front() == '/') folders.push_back(part);
  }
  return folders;
}

std::vector<std::string> DataFolders() {
  std::vector<std::string> folders = DataDirs();
  for (std::string &folder : folders) folder += kSuiteFolder;
  return folders;
}

}  // namespace platform
