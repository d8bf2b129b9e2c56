// The best of several runs of a job, by processor time, with its wall time: what the
// benchmarks print beside their baselines.
#pragma once

#include <chrono>
#include <ctime>
#include <functional>

namespace bench {

struct Timing {
  double cpu = 1e300;
  double wall = 0;
};

// The best CPU time of `runs` runs of job.
inline Timing Best(int runs, const std::function<void()> &job) {
  Timing best;
  for (int r = 0; r < runs; ++r) {
    const std::clock_t c0 = std::clock();
    const auto w0 = std::chrono::steady_clock::now();
    job();
    const double cpu = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
    if (cpu < best.cpu) best = {cpu, wall};
  }
  return best;
}

// The best wall time of `runs` runs of job, in seconds: for jobs whose own threads would
// count twice in processor time.
inline double BestWallSeconds(int runs, const std::function<void()> &job) {
  double best = 1e300;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    job();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (wall < best) best = wall;
  }
  return best;
}

}  // namespace bench
