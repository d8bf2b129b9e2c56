/*
 * Reports a job's progress on a terminal's standard error as one rewritten line, throttled by
 * last_ and erased by Finish.
 */
#include "cli/progress.h"

#include <unistd.h>

#include <cstdio>

namespace qv7 {

Progress::Progress()
    : enabled_(::isatty(STDERR_FILENO) == 1), last_(std::chrono::steady_clock::now()) {}

Progress::~Progress() {
  Finish();
}

void Progress::Report(const std::string &text) {
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - last_ < std::chrono::seconds(1)) return;
  last_ = now;
  shown_ = true;
  // Return to the line's start and erase to its end, so a shorter text leaves nothing of the one
  // before.
  std::fprintf(stderr, "\r\033[K%s", text.c_str());
  std::fflush(stderr);
}

void Progress::Finish() {
  if (!shown_) return;
  shown_ = false;
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
}

}  // namespace qv7
