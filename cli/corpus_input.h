// The texts of a corpus as qv7 is given them: files, folders (walked in name order, hidden
// entries left out) and zip archives (every file entry), or "-" for standard input, each text
// read whole and handed on in turn, so that only one text is in memory at a time.
//
// Decoding: a text with a UTF-16 byte-order mark is read as UTF-16 in that order, anything else
// as UTF-8 (a UTF-8 mark is dropped, malformed bytes become U+FFFD), unless the user names a
// code page, in which case the bytes are taken as 8-bit text of that page as they are.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv7 {

struct CorpusText {
  std::string name;  // the file's path; "archive.zip:entry/name" inside an archive; "-"
  std::vector<uint8_t> bytes;
};

// Calls `visit` once per text of the operands, in order. Raises Failure (command_line.h) when
// an operand does not exist or a file, folder or archive cannot be read.
void ForEachText(const std::vector<std::string> &operands,
                 const std::function<void(CorpusText &text)> &visit);

// The regular files below a folder, in name order, leaving out hidden entries (names starting
// with '.') and everything below hidden folders. Raises Failure when the folder cannot be walked.
std::vector<std::string> FilesInFolder(const std::string &path);

// The text as UTF-16, by the byte-order mark (see above).
std::u16string DecodedText(const std::vector<uint8_t> &bytes);

}  // namespace qv7
