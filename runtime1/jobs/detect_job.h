// What each file holds, as a corpus job tells it before reading a text: the content kinds,
// whether UTF-8 text carries its signature, the size and checksum, and for 8-bit text a guess
// at its code page. qv7 detect prints the records; the Python module hands them over.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime1/corpus/corpus_reports.h"
#include "runtime1/corpus/corpus_texts.h"

namespace qv7 {

// Folders give their files (archives among them, as files) under the walking settings; an
// archive's members are described too when the zip masks ask for them (none by default).
CorpusWalk DetectWalk();

struct DetectJob {
  std::vector<std::string> files;  // files and folders
  bool thorough = true;            // the whole file; false: its first four bytes
  CorpusWalk walk = DetectWalk();
};

// What one file or archive member holds.
struct DetectRecord {
  std::string file;
  std::string kinds;  // comma-joined: 8bit, utf8, utf16le, utf16be, early_word, storage, zip
  bool signed_utf8 = false;
  uint64_t bytes = 0;
  uint32_t checksum = 0;          // the sum of its 32-bit little-endian words modulo 2^32
  std::optional<uint32_t> guess;  // 8-bit text only: the code page guessed, and its confidence
  std::optional<int32_t> confidence;
};

// Calls `visit` with the record of each file and member in turn, each read once; one that
// cannot be read goes to the problem sink and is skipped. Raises platform::Error when an operand
// does not exist, NoTextRead when files were named and none could be read.
void RunDetectJob(const DetectJob &job, const std::function<void(const DetectRecord &)> &visit,
                  const ProblemSink &problems);

}  // namespace qv7
