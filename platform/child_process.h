// Runs another program as a child process under bounds, for readers that hand a file's bytes to
// an outside converter (pdftotext for PDF texts) and read back what it prints. Stands in for the
// original platform's CreateProcess with redirected handles and a wait with a time-out; differs
// in that the program is named by an argument vector (no shell parses anything) and in that the
// bounds are part of the call rather than left to the caller's loop.
//
//   ChildLimits limits{std::chrono::seconds(60), 64 << 20, "apt install poppler-utils"};
//   ChildOutcome run = RunChildProgram({"pdftotext", "-q", path, "-"}, {}, limits);
//   if (!run.Succeeded()) ... run.errors holds what it said on standard error
//
// Rules:
// - The program is looked up on PATH unless its name holds a '/'. It runs in a process group of
//   its own with every signal at its default action and none blocked, and inherits standard
//   input, output and error (pipes to this process) and no other descriptor.
// - The input bytes are written to its standard input, which is then closed; a program that
//   stops reading early does not hurt this process (no SIGPIPE reaches it).
// - The time limit counts from the start to the program's exit: once it has passed, the whole
//   process group is killed (SIGKILL) and the call raises. The same happens when standard
//   output or standard error grows beyond the cap.
// - The child is always waited for, on every path out of the call, exceptions included, so no
//   zombie is left; only programs the child itself put in another process group can outlive it.
// - No threads: one poll loop over the pipes. Safe to call from several threads at once.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct ChildLimits {
  // From the start to the exit; the program is killed when it has not exited by then.
  std::chrono::milliseconds time{std::chrono::seconds(60)};
  // The most bytes kept of standard output, and of standard error, each.
  size_t most_output = size_t{64} << 20;
  // Told after "NAME is not installed: " when the program cannot be found (for instance
  // "apt install poppler-utils"); nothing is added when empty.
  std::string install_hint;
};

// How a program ended and what it printed.
struct ChildOutcome {
  bool exited = false;  // it exited by itself (else a signal ended it)
  int code = -1;        // its exit status, when it exited
  int signal = 0;       // the signal that ended it, when one did
  std::string output;   // its standard output
  std::string errors;   // its standard error

  bool Succeeded() const { return exited && code == 0; }
  // "exited with status 3" or "was ended by signal 11 (Segmentation fault)".
  std::string Describe() const;
};

// Runs arguments[0] with the arguments and the input on its standard input, collects its output
// and waits for it. Raises platform::Error when the program cannot be found ("NAME is not
// installed: HINT") or started, when it runs over the time limit ("NAME was stopped after it
// ran for longer than 60 seconds") or prints more than the cap ("NAME was stopped after it
// printed more than N bytes"). A program that runs and fails is no error: the outcome says how
// it ended. std::invalid_argument for an empty argument vector or an argument holding a NUL.
ChildOutcome RunChildProgram(const std::vector<std::string> &arguments,
                             std::span<const uint8_t> input, const ChildLimits &limits);

}  // namespace platform
