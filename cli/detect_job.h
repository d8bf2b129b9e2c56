// What each file holds, as qv7 detect tells it before reading a text: the content kinds,
// whether UTF-8 text carries its signature, the size and checksum, and for 8-bit text a guess
// at its code page. The command prints the records; the Python module hands them over.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/corpus_input.h"

namespace qv7 {

struct DetectJob {
  std::vector<std::string> files;
  bool thorough = true;  // the whole file; false: its first four bytes
  CorpusWalk walk;
};

// What one file or archive member holds.
struct DetectRecord {
  std::string file;
  std::string kinds;  // comma-joined: 8bit, utf8, utf16le, utf16be, early_word, storage, zip
  bool signed_utf8 = false;
  uint64_t bytes = 0;
  uint32_t checksum = 0;
  std::optional<uint32_t> guess;  // 8-bit text only: the code page guessed, and its confidence
  std::optional<int32_t> confidence;
};

// Folders give their files (archives among them, as files) under the walking options; an
// archive's members are described too when --zip-mask asks for them.
CorpusWalk DetectWalk();
// --quick; the walking options and --format are the command's.
std::vector<OptionSpec> DetectOptions();
// The job the arguments ask for. Raises UsageError.
DetectJob DetectJobOf(const ParsedArguments &arguments);
// Calls `visit` with the record of each file and member in turn; one that cannot be read is
// reported (Warn) and skipped. Raises Failure when an operand does not exist.
void RunDetectJob(const DetectJob &job, const std::function<void(const DetectRecord &)> &visit);

}  // namespace qv7
