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
//   platform::Error when it cannot go on (an operand that does not exist, a corpus without
//   words), NoTextRead among them: texts were named and not one of them could be read.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace qv7 {

// A problem with one text: its name (a file's path, a folder's path, "archive.zip:member/name",
// an archive's path) and why it was skipped. Every problem has one form, "NAME: why", printed
// "qv7: warning: NAME: why": the name once, a member always as "archive:member", and the
// system's reason where the system refused ("cannot be read: Permission denied", "is a link
// that cannot be followed: Too many levels of symbolic links").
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

// A job's texts were named, but every one of them was a problem (a file that cannot be read,
// an archive whose only member is refused): the job has nothing to give. The problems went to
// the sink before; qv7 ends with status 1 and "qv7: no text could be read".
class NoTextRead : public platform::Error {
 public:
  explicit NoTextRead(int64_t problems);
  ~NoTextRead() override;
  int64_t problems() const { return problems_; }

 private:
  int64_t problems_;
};

// The reason in a platform error message about `name`: the message less a leading "NAME: ",
// since the problem names the text already ("f: Permission denied" gives "Permission denied").
std::string ReasonOf(std::string_view name, std::string message);

// Runs `work` on the text named `name`. Running out of memory there (std::bad_alloc) is
// raised again nested in platform::Error(name), so that its message names the text
// (platform::MessageOf gives "NAME: out of memory"); anything else passes as it is.
void WithTextNamed(const std::string &name, const std::function<void()> &work);

// A sink that adds one to `count` for every problem and hands it on to `sink` (which may be
// empty). `count` must outlive the sink.
ProblemSink CountingSink(ProblemSink sink, int64_t &count);

// Raises NoTextRead when no text was read although problems were met; an empty corpus with no
// problems is not this job's failure.
void CheckSomeTextRead(int64_t texts, int64_t problems);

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
