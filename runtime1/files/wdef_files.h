// The file side of the saved-list vocabulary: the backup and deletion of word-list index files,
// which report each step to the log, and the vocabulary's farewell entry in the log when the
// package ends. The vocabulary itself is runtime1/definitions/Wdef.h.
#pragma once

#include <string>

// Copies each existing index file of the name's family (".markup", ".types", ".tokens",
// ".base_pairs", ".base_index", ".base_index_cg", ".stats") to the same name with "_bak"
// appended to its extension, replacing an older copy. True when every existing file was
// copied (so the caller may go on to overwrite the index). Logs "Trying to backup index files
// for %s" and "Trying to copy %s to %s" for each copy.
bool TryToBackupIndexFiles(const std::u16string &name);
// Deletes each existing index file of the family; true when every deletion succeeded. Logs
// "Trying to delete %s" for each.
bool TryToDeleteIndexFiles(const std::u16string &name);
