#include "runtime1/corpus/corpus_reports.h"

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
