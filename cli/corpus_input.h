// The texts of a corpus as qv7 is given them: files, folders (walked in name order, hidden
// entries left out) and zip archives (every file entry), or "-" for standard input, each text
// read whole and handed on in turn, so that only one text is in memory at a time. Decoding is
// the text-file unit's (runtime1/text/text_files.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace qv7 {

struct CorpusText {
  std::string name;           // the file's path; "archive.zip:entry/name" inside an archive; "-"
  platform::WholeFile bytes;  // a file mapped into memory, or the bytes read
};

// Calls `visit` once per text of the operands, in order. Raises Failure (command_line.h) when
// an operand does not exist or a file, folder or archive cannot be read.
void ForEachText(const std::vector<std::string> &operands,
                 const std::function<void(CorpusText &text)> &visit);

// The regular files below a folder, in name order, leaving out hidden entries (names starting
// with '.') and everything below hidden folders. Raises Failure when the folder cannot be walked.
std::vector<std::string> FilesInFolder(const std::string &path);

}  // namespace qv7
