#include "runtime1/corpus/corpus_reports.h"

#include <exception>
#include <new>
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

NoTextRead::NoTextRead(int64_t problems)
    : platform::Error("no text could be read"), problems_(problems) {}
NoTextRead::~NoTextRead() = default;

std::string ReasonOf(std::string_view name, std::string message) {
  if (!name.empty() && message.size() > name.size() + 2 && message.starts_with(name) &&
      message.compare(name.size(), 2, ": ") == 0)
    message.erase(0, name.size() + 2);
  return message;
}

void WithTextNamed(const std::string &name, const std::function<void()> &work) {
  try {
    work();
  } catch (const std::bad_alloc &) {
    std::throw_with_nested(platform::Error(name));
  }
}

ProblemSink CountingSink(ProblemSink sink, int64_t &count) {
  return [sink = std::move(sink), &count](const TextProblem &problem) {
    ++count;
    if (sink) sink(problem);
  };
}

void CheckSomeTextRead(int64_t texts, int64_t problems) {
  if (texts == 0 && problems > 0) throw NoTextRead(problems);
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
