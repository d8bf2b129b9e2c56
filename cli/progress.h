// Progress of a long job on standard error: at most one line a second, and only when standard
// error is a terminal, so that redirected output and scripts never see it. Each report
// overwrites the one before (carriage return); Finish clears the line.
#pragma once

#include <chrono>
#include <string>

namespace qv7 {

class Progress {
 public:
  Progress();
  ~Progress();
  Progress(const Progress &) = delete;
  Progress &operator=(const Progress &) = delete;

  // Shows the text unless the job started, or a report was shown, less than a second ago. Cheap
  // when it shows nothing: call it as often as convenient.
  void Report(const std::string &text);
  // Clears the progress line, if one was shown.
  void Finish();

 private:
  bool enabled_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace qv7
