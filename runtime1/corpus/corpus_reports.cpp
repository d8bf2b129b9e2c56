#include "runtime1/corpus/corpus_reports.h"

#include <string>
#include <utility>

#include "platform/code_pages.h"
#include "runtime1/text/text_files.h"

namespace qv7 {

void JobReports::Problem(std::string text, std::string problem) const {
  if (problems) problems(TextProblem{std::move(text), std::move(problem)});
}

void JobReports::Progress(int64_t texts, int64_t count) const {
  if (progress) progress(JobProgress{texts, count, false});
}

void JobReports::Finished(int64_t texts, int64_t count) const {
  if (progress) progress(JobProgress{texts, count, true});
}

SettingsError::SettingsError(const std::string &message) : std::invalid_argument(message) {}

// Defined here, so that the class's type information lives in the library and an error raised
// in it is caught by its type in any program or module that links it.
SettingsError::~SettingsError() = default;

void CheckSetting(const char *name, int64_t value, int64_t low, int64_t high) {
  if (value >= low && value <= high) return;
  throw SettingsError(std::string(name) + " wants a whole number from " + std::to_string(low) +
                      " to " + std::to_string(high) + ", not " + std::to_string(value));
}

void CheckCodePage(const char *name, uint32_t code_page) {
  if (code_page == 0 || code_page == kGuessedCodePage) return;
  // A page of 8-bit text reads the byte of "A" as "A" (or is single-byte, as EBCDIC pages are);
  // ICU also knows numbers that name UTF-16 or UTF-32 (1234 is UTF-32), which are none.
  if (platform::IsCodePageAvailable(code_page) &&
      (platform::IsSingleByteCodePage(code_page) || platform::ToUtf16("A", code_page) == u"A"))
    return;
  throw SettingsError(std::string(name) + " " + std::to_string(code_page) + " is not known here");
}

}  // namespace qv7
