#include "runtime1/jobs/detect_job.h"

#include <algorithm>
#include <span>
#include <utility>

#include "platform/charset_detection.h"
#include "runtime1/text/UTF8_UNit.h"
#include "runtime1/text/bare_assemb.h"
#include "runtime1/text/text_files.h"

namespace qv7 {

namespace {

// The checksum of bytes of any length: My4Checksum in pieces of whole words, whose sums add up
// modulo 2^32 to the sum of the whole.
uint32_t ChecksumOf(std::span<const uint8_t> bytes) {
  constexpr size_t kPiece = size_t{1} << 30;
  uint32_t sum = 0;
  for (size_t at = 0; at < bytes.size(); at += kPiece) {
    const size_t length = std::min(kPiece, bytes.size() - at);
    sum += My4Checksum(bytes.data() + at, static_cast<int32_t>(length));
  }
  return sum;
}

// The record of bytes read whole, a file's or a member's. A thorough look judges at most the
// first kMaxThoroughBytes, a quick one the first four bytes.
DetectRecord RecordOf(const std::string &name, std::span<const uint8_t> bytes, bool thorough) {
  const std::span<const uint8_t> judged =
      bytes.first(std::min<size_t>(bytes.size(), thorough ? kMaxThoroughBytes : 4));
  const TFileContentsSet kinds = FileBufferType(judged, thorough);
  const std::span<const uint8_t> start =
      bytes.first(std::min<size_t>(bytes.size(), platform::kCharsetSampleBytes));
  const std::string_view first(reinterpret_cast<const char *>(start.data()), start.size());
  DetectRecord record{name,         FileContentsNames(kinds), IsUTF8SignatureA(first) != 0,
                      bytes.size(), ChecksumOf(bytes),        std::nullopt,
                      std::nullopt};
  // A code-page guess for 8-bit text only.
  const auto guess = kinds.Contains(_8_bit) ? platform::GuessCharset(start) : std::nullopt;
  if (guess) {
    record.guess = guess->code_page;
    record.confidence = guess->confidence;
  }
  return record;
}

}  // namespace

CorpusWalk DetectWalk() {
  CorpusWalk walk;
  walk.zip_masks.clear();
  walk.archives_as_files = true;
  return walk;
}

void RunDetectJob(const DetectJob &job, const std::function<void(const DetectRecord &)> &visit,
                  const ProblemSink &problems) {
  CorpusReader reader;
  int64_t records = 0, problems_met = 0;
  const ProblemSink counted = CountingSink(problems, problems_met);
  ForEachItem(
      job.files, job.walk,
      [&](const CorpusItem &item) {
        if (const auto bytes = reader.Read(item, counted)) {
          ++records;
          visit(RecordOf(item.name, bytes->span(), job.thorough));
        }
      },
      counted);
  CheckSomeTextRead(records, problems_met);
}

}  // namespace qv7
