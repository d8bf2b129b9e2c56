// Speed of the whole-text string utilities over the Brown corpus repeated to 100 MB of UTF-16,
// each beside a plain copy of the same text in the same run: line ends made Windows ones, runs
// of line ends reduced, one unit replaced in place, and a million recorded replacements. Each
// is linear in the text, so each should run near memory speed; a quadratic one would not end.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "platform/code_pages.h"
#include "platform/zip_archive.h"
#include "runtime1/text/my_string_functions.h"

namespace {

constexpr size_t kTextBytes = 100u << 20;
constexpr int32_t kPositions = 1000000;

// The Brown texts joined, as UTF-16, repeated to kTextBytes; empty without the archive.
std::u16string BrownText() {
  platform::ZipArchive zip;
  std::string error;
  if (!zip.Open(QV7_SHARED_DATA_DIR "/brown.zip", &error)) {
    std::fprintf(stderr, "string_utilities_bench: cannot open brown.zip (%s); skipped\n",
                 error.c_str());
    return {};
  }
  const std::regex text_name("(.*/)?c[a-r][0-9][0-9]");
  std::string joined;
  for (const platform::ZipEntryInfo &entry : zip.Entries())
    if (!entry.is_folder && std::regex_match(entry.name, text_name))
      if (auto data = zip.ExtractToString(entry.index)) joined += *data;
  const std::u16string once = platform::ToUtf16(joined, 1252);
  if (once.empty()) return {};
  std::u16string text;
  text.reserve(kTextBytes / 2);
  while (text.size() * 2 < kTextBytes)
    text.append(once, 0, std::min(once.size(), kTextBytes / 2 - text.size()));
  return text;
}

// The best of two runs of job, in seconds.
double Seconds(const std::function<void()> &job) {
  double best = 1e300;
  for (int run = 0; run < 2; ++run) {
    const auto start = std::chrono::steady_clock::now();
    job();
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main() {
  const std::u16string lf_text = BrownText();
  if (lf_text.empty()) return 0;
  int32_t added = 0;
  const std::u16string crlf_text = UnixStringToWindowsString(added, lf_text);
  const double megabytes = static_cast<double>(lf_text.size() * 2) / (1 << 20);

  volatile size_t sink = 0;
  const double copy = Seconds([&] {
    std::u16string copied(lf_text);
    sink = sink + copied.size();
  });
  // Replace1With2In works in place: two copies, so that each run finds as much to replace.
  std::u16string working(lf_text);
  std::u16string working_back(lf_text);
  TInsertedTextPositionList positions;
  const size_t step = crlf_text.size() / kPositions;
  for (int32_t k = 0; k < kPositions; ++k)
    positions.Add({0, k, static_cast<int32_t>(1 + k * step), 3});

  struct Job {
    const char *name;
    std::function<void()> run;
  } jobs[] = {
      {"UnixStringToWindowsString",
       [&] { sink = sink + UnixStringToWindowsString(added, lf_text).size(); }},
      {"StrippedMultipleLineEnds",
       [&] { sink = sink + StrippedMultipleLineEnds(crlf_text).size(); }},
      {"Replace1With2In (in place)",
       [&] {
         sink = sink + static_cast<size_t>(Replace1With2In(u'e', u'E', working));
         std::swap(working, working_back);
       }},
      {"CopyStringsReplacing (1 million positions)",
       [&] {
         sink = sink + CopyStringsReplacing(crlf_text, u"abc", u"ABCD", positions, at_left).size();
       }},
  };
  std::printf("Brown corpus repeated to %.0f MB of UTF-16; plain copy %.0f MB/s\n", megabytes,
              megabytes / copy);
  for (const Job &job : jobs) {
    const double seconds = Seconds(job.run);
    std::printf("%-45s %7.0f MB/s  %5.2f x the time of a copy\n", job.name, megabytes / seconds,
                seconds / copy);
  }
  return 0;
}
