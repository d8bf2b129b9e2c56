// The subcommands of qv7, each described by its CommandSpec (options, help and the function
// that runs it). qv7.cpp lists them.
#pragma once

#include "cli/command_line.h"

namespace qv7 {

// Lemmatiser lists: look-ups, listings and lemmatised word lists (list_commands.cpp).
CommandSpec LookupCommand();
CommandSpec ListCommand();
CommandSpec LemmatiseCommand();

// A concordance of search words over texts, through the search engine (concord_command.cpp).
CommandSpec ConcordCommand();

// What each file holds: content kinds, signature, size, checksum, code-page guess
// (detect_command.cpp).
CommandSpec DetectCommand();

// Keyness and association measures from counts (stats_command.cpp).
CommandSpec StatsCommand();

// What a saved list, batch zip or settings file holds, and its records field by field
// (doctor_command.cpp).
CommandSpec DoctorCommand();

// The --format option shared by every subcommand that writes rows.
OptionSpec FormatOption();

}  // namespace qv7
