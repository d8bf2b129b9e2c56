// What a job over a corpus tells its caller besides its results: each problem with one text
// (a file that cannot be read, a damaged or encrypted archive member, a .docx without a
// document), which never stops the job; how far the job has come; and settings it cannot run
// with. The libraries write nothing to standard error: the caller decides what a problem
// becomes (qv7 prints "qv7: warning: NAME: why", the Python module returns the pairs with the
// result, another host may log them).
//
// Rules:
// - Problems reach the sink on the thread that runs the job, in the order of the walk, also
//   when the texts are read on worker threads (parallel_texts.h). An empty sink drops them.
// - Progress reaches its sink on the job's thread, about once per text or once per wait for the
//   workers; it is cheap for the job, so the sink decides how often to show anything.
// - A job raises SettingsError before it reads any text when its settings cannot be run (search
//   words that hold nothing to search for, a regular expression that is refused), and
//   platform::Error when it cannot go on (an operand that does not exist, a text too long to
//   search, a corpus without words).
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace qv7 {

// A problem with one text: its name (a file's path, "archive.zip:member/name", an archive's
// path) and why it was skipped.
struct TextProblem {
  std::string text;
  std::string problem;
};

// Receives the problems of a job; see the rules above.
using ProblemSink = std::function<void(const TextProblem &problem)>;

// How far a job has come.
struct JobProgress {
  int64_t texts = 0;      // texts done so far
  int64_t count = 0;      // what the job counts: running words or clusters, or hits
  bool finished = false;  // the last report: every text is done (sorting or listing may follow)
};
using ProgressSink = std::function<void(const JobProgress &progress)>;

// The two sinks of a job; either may be left empty.
struct JobReports {
  ProblemSink problems;
  ProgressSink progress;

  // Hands a problem to the problem sink, when there is one.
  void Problem(std::string text, std::string problem) const;
  // Hands a report to the progress sink, when there is one.
  void Progress(int64_t texts, int64_t count) const;
  // Tells the progress sink that every text is done.
  void Finished(int64_t texts, int64_t count) const;
};

// Settings a job cannot run with; the message says which and why ("the search words hold
// nothing to search for", "min_freq wants a whole number from 1 to 2147483647, not 0").
class SettingsError : public std::invalid_argument {
 public:
  explicit SettingsError(const std::string &message);
  ~SettingsError() override;
};

// Raises SettingsError "NAME wants a whole number from LOW to HIGH, not VALUE" unless
// low <= value <= high.
void CheckSetting(const char *name, int64_t value, int64_t low, int64_t high);

// Raises SettingsError "NAME N is not known here" unless the code page is 0 (the
// ANSI code page), kGuessedCodePage (a guess per text) or a code page of 8-bit text that this
// system converts (not a number that names UTF-16 or UTF-32).
void CheckCodePage(const char *name, uint32_t code_page);

}  // namespace qv7
