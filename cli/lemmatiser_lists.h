// Lemmatiser lists as qv7's list tools (lookup, list) and the Python module's Lemmatiser load
// and query them through the library's C exports: the options that say how a list is read,
// loading a list into a slot, and upper-casing a word for a look-up. The corpus jobs read their
// lemma and stop lists themselves (runtime1/jobs/list_files.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace qv7 {

struct ListSettings {
  uint32_t lcid;
  bool ignore_case;
  bool allow_commas;
};

// --locale, --ignore-case and --allow-commas.
std::vector<OptionSpec> ListOptions();
ListSettings ListSettingsOf(const ParsedArguments &arguments);

// Loads a list file into a slot of the lemmatiser; raises Failure when nothing was loaded.
void LoadList(uint8_t slot, uint8_t kind, const std::string &file, const ListSettings &settings);

// The word as the list is queried: upper-cased for the locale when the list ignores case.
std::u16string QueryForm(std::u16string word, const ListSettings &settings);

// How list files are written, for --help texts.
extern const char *const kListFiles;

}  // namespace qv7
