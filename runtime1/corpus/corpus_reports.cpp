#include "runtime1/corpus/corpus_reports.h"

#include <exception>
#include <new>
#include <utility>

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

}  // namespace qv7
