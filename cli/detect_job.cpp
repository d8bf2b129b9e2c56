/*
 * Builds a DetectRecord for each file or archive member that a walk yields: its content kinds,
 * whether its first bytes carry the UTF-8 signature, its size, a checksum and, for 8-bit text, a
 * code-page guess. RunDetectJob sends each item one of two ways. A regular file on disk is
 * measured in place through FactsOfFile. An archive member or any other input that is not a
 * regular file is read whole by a CorpusReader and measured through FactsOfBytes. Both paths fill
 * the same Facts, which RecordOf turns into the record handed to the caller's visitor.
 */
#include "cli/detect_job.h"

#include <algorithm>
#include <span>
#include <utility>

#include "platform/charset_detection.h"
#include "platform/files.h"
#include "platform/streams.h"
#include "platform/utf16_text.h"
#include "runtime1/text/UTF8_UNit.h"
#include "runtime1/text/bare_assemb.h"
#include "runtime1/text/text_files.h"

namespace qv7 {

CorpusWalk DetectWalk() {
  CorpusWalk walk;
  // With the zip masks cleared, members are walked only when --zip-mask adds masks back.
  // archives_as_files makes each archive an item of its own.
  walk.zip_masks.clear();
  walk.archives_as_files = true;
  return walk;
}

namespace {

// What is known of a file or member before its row is made.
struct Facts {
  uint64_t size = 0;
  std::vector<uint8_t> start;  // the first bytes, for the signature and the code-page guess
  TFileContentsSet kinds;
  // On disk this comes from CheckSumOfAFile, in memory from My4Checksum over every byte of the
  // member.
  uint32_t checksum = 0;
};

// Facts of a file on disk. Empty, with a warning, when the file cannot be read.
std::optional<Facts> FactsOfFile(const std::string &file, bool thorough) {
  const std::u16string name = platform::FileNameFromNative(file);
  std::string error;
  const auto size = platform::FileSize(file);
  // Only the first kCharsetSampleBytes are kept, for the signature test and the charset guess. The
  // kinds and the checksum read the file again by name.
  auto start = platform::ReadFilePrefix(file, platform::kCharsetSampleBytes, &error);
  // A missing size and a failed prefix read end in the same warning. The text after "cannot be
  // read:" is whatever the prefix read put in `error`.
  if (!size || !start) {
    Warn(file, "cannot be read: " + error);
    return std::nullopt;
  }
  Facts facts{*size, std::move(*start), {}, 0};
  // FileContentsType and CheckSumOfAFile open the file on their own, so an open error raised there
  // is caught and turned into a warning. The file is then skipped instead of ending the job.
  try {
    facts.kinds = FileContentsType(name, thorough);
    facts.checksum = CheckSumOfAFile(name);
  } catch (const platform::FileOpenError &open_error) {
    Warn(file, std::string("cannot be read: ") + open_error.what());
    return std::nullopt;
  }
  return facts;
}

// Facts of bytes read whole (an archive member).
Facts FactsOfBytes(std::span<const uint8_t> bytes, bool thorough) {
  Facts facts;
  facts.size = bytes.size();
  const size_t sample = std::min<size_t>(bytes.size(), platform::kCharsetSampleBytes);
  facts.start.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(sample));
  facts.kinds =
      FileBufferType(thorough ? bytes : bytes.first(std::min<size_t>(bytes.size(), 4)), thorough);
  facts.checksum = My4Checksum(bytes.data(), static_cast<int32_t>(bytes.size()));
  return facts;
}

DetectRecord RecordOf(const std::string &name, const Facts &facts) {
  // The sample is viewed as chars so that the signature test sees the raw bytes.
  const std::string_view first(reinterpret_cast<const char *>(facts.start.data()),
                               facts.start.size());
  DetectRecord record{name,
                      FileContentsNames(facts.kinds),
                      IsUTF8SignatureA(first) != 0,
                      facts.size,
                      facts.checksum,
                      std::nullopt,
                      std::nullopt};
  // A code-page guess for 8-bit text only.
  const auto guess =
      facts.kinds.Contains(_8_bit) ? platform::GuessCharset(facts.start) : std::nullopt;
  // guess and confidence are set together, so the two cells of a row are both filled or both
  // empty.
  if (guess) {
    record.guess = guess->code_page;
    record.confidence = guess->confidence;
  }
  return record;
}

}  // namespace

std::vector<OptionSpec> DetectOptions() {
  return {{"--quick", "", "judge by the first four bytes only"}};
}

DetectJob DetectJobOf(const ParsedArguments &arguments) {
  if (arguments.Operands().empty()) throw UsageError("detect wants at least one file");
  return {arguments.Operands(), !arguments.Has("--quick"), CorpusWalkFrom(arguments, DetectWalk())};
}

void RunDetectJob(const DetectJob &job, const std::function<void(const DetectRecord &)> &visit) {
  CorpusReader reader;
  ForEachItem(job.files, job.walk, [&](const CorpusItem &item) {
    // Regular files are measured without being loaded whole. Anything else goes through the one
    // reader, and an item for which the reader returns nothing yields no record.
    if (item.member.empty() && platform::IsRegularFile(item.file)) {
      if (const auto facts = FactsOfFile(item.file, job.thorough))
        visit(RecordOf(item.name, *facts));
    } else if (const auto bytes = reader.Read(item)) {  // a member, or a pipe read once
      visit(RecordOf(item.name, FactsOfBytes(bytes->span(), job.thorough)));
    }
  });
}

}  // namespace qv7
