#include "runtime1/corpus/parallel_texts.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/yield_hook.h"

namespace qv7 {

namespace {

// How often the calling thread calls `wait` while it waits.
constexpr std::chrono::milliseconds kWaitStep{20};
// Items handed out and not handled yet, per worker.
constexpr int64_t kWindowPerWorker = 16;

// Raised by Crew::Submit to end the walk once the crew is stopping.
struct Stopping {};

// The workers, the items handed to them and the problems each item leaves.
class Crew {
 public:
  using Handle = std::function<void(int32_t, int64_t, CorpusText &)>;

  Crew(const CorpusWalk &walk, int32_t workers, std::atomic<bool> &stop, const Handle &handle,
       const std::function<void()> &wait, const ProblemSink &problems)
      : walk_(walk),
        window_(kWindowPerWorker * workers),
        stop_(stop),
        handle_(handle),
        wait_(wait),
        problems_(problems) {
    for (int32_t w = 0; w < workers; ++w) threads_.emplace_back([this, w] { Work(w); });
  }
  ~Crew() {
    if (!threads_.empty()) stop_ = true;
    Join();
  }
  Crew(const Crew &) = delete;
  Crew &operator=(const Crew &) = delete;

  // Hands out the next item, `before` being the problems of the walk since the item before;
  // waits while the window is full. Raises Stopping when the crew stops. The walk's open archive
  // stays with the walk: the workers read through archives they open themselves.
  void Submit(CorpusItem item, std::optional<CorpusText> input, std::vector<TextProblem> before) {
    item.archive.reset();
    // Once the window is full, the walk waits until half of it is free, so that it is woken
    // once per half a window rather than once per item.
    bool full;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      full = next_ - handled_ >= window_;
    }
    if (full) {
      WaitUntil([&] { return next_ - handled_ <= window_ / 2; });
    } else {
      WriteDone();
      Tick();
    }
    if (stop_) throw Stopping{};
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      logs_.push_back({std::move(before), {}, false});
      jobs_.push_back({next_++, std::move(item), std::move(input)});
    }
    work_.notify_one();
  }

  // Waits until every item handed out is handled (or the crew stops), ends the workers and
  // hands on the problems left, `after` (the walk's last) too unless stopped. Raises the first
  // failure of a worker, of `wait` or of the problem sink.
  void Finish(const std::vector<TextProblem> &after) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      closed_ = true;
    }
    work_.notify_all();
    WaitUntil([&] { return handled_ == next_; });
    Join();
    WriteDone();
    if (error_) std::rethrow_exception(error_);
    for (const TextProblem &problem : after)
      if (problems_) problems_(problem);
  }

 private:
  struct Job {
    int64_t number = 0;
    CorpusItem item;
    std::optional<CorpusText> input;  // standard input, read by the walk
  };
  // What one item leaves: the walk's problems before it, then its own.
  struct Log {
    std::vector<TextProblem> before, own;
    bool done = false;
  };

  void Work(int32_t worker) {
    const platform::NoYieldingInThisThread no_yielding;
    CorpusReader reader;
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        work_.wait(lock, [&] { return stop_ || closed_ || !jobs_.empty(); });
        if (stop_ || jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      std::vector<TextProblem> problems;
      const ProblemSink keep = [&problems](const TextProblem &p) { problems.push_back(p); };
      bool wake = false;
      try {
        if (job.input) {
          handle_(worker, job.number, *job.input);
        } else {
          ForEachTextOfItem(
              job.item, walk_, reader,
              [&](CorpusText &text) {
                if (!stop_) handle_(worker, job.number, text);
              },
              keep);
        }
      } catch (...) {
        Fail(std::current_exception());
      }
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        Log &log = logs_[static_cast<size_t>(job.number - written_)];
        log.own = std::move(problems);
        log.done = true;
        ++handled_;
        // Wakes the waiting thread only when what it waits for may have come.
        wake = next_ - handled_ == window_ / 2 || handled_ == next_;
      }
      if (wake) done_.notify_one();
    }
  }

  void Fail(std::exception_ptr error) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (!error_) error_ = std::move(error);
      stop_ = true;
    }
    work_.notify_all();
    done_.notify_all();
  }

  // Waits until `ready` holds or the crew stops, handing on the problems of the items done and
  // calling `wait` every step. `ready` is tested under the lock.
  template <class Ready>
  void WaitUntil(Ready ready) {
    for (;;) {
      bool ended;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        ended = done_.wait_for(lock, kWaitStep, [&] { return stop_ || ready(); });
      }
      WriteDone();
      Tick();
      if (ended) return;
    }
  }

  // Calls `wait` when a step has passed since the last call; a failure stops the crew.
  void Tick() {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_tick_) return;
    next_tick_ = now + kWaitStep;
    try {
      wait_();
    } catch (...) {
      Fail(std::current_exception());
    }
  }

  // Hands on the problems of the items done, oldest first, up to the first item not done; a
  // failure of the sink stops the crew.
  void WriteDone() {
    std::vector<TextProblem> done;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      while (!logs_.empty() && logs_.front().done) {
        for (auto *part : {&logs_.front().before, &logs_.front().own})
          std::move(part->begin(), part->end(), std::back_inserter(done));
        logs_.pop_front();
        ++written_;
      }
    }
    if (!problems_ || done.empty() || failed_sink_) return;
    try {
      for (const TextProblem &problem : done) problems_(problem);
    } catch (...) {
      failed_sink_ = true;
      Fail(std::current_exception());
    }
  }

  void Join() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      closed_ = true;
    }
    work_.notify_all();
    for (std::thread &thread : threads_) thread.join();
    threads_.clear();
  }

  const CorpusWalk &walk_;
  const int64_t window_;
  std::atomic<bool> &stop_;
  const Handle &handle_;
  const std::function<void()> &wait_;
  const ProblemSink &problems_;
  bool failed_sink_ = false;  // the problem sink raised: it is not called again
  std::chrono::steady_clock::time_point next_tick_ = std::chrono::steady_clock::now() + kWaitStep;

  std::mutex mutex_;
  std::condition_variable work_;  // a job came, or the crew closed or stops
  std::condition_variable done_;  // a job was done, or the crew stops
  std::deque<Job> jobs_;
  std::deque<Log> logs_;  // of the items from number written_ on
  int64_t next_ = 0;      // the number of the next item handed out
  int64_t written_ = 0;   // items whose problems are handed on
  int64_t handled_ = 0;
  bool closed_ = false;  // no more jobs come
  std::exception_ptr error_;
  std::vector<std::thread> threads_;
};

}  // namespace

int32_t WorkersFor(int32_t asked) {
  if (asked > 0) return std::min(asked, kMostWorkers);
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int32_t>(std::clamp<unsigned>(cores, 1, kMostWorkers));
}

void ForEachTextOnThreads(
    const std::vector<std::string> &operands, const CorpusWalk &walk, int32_t workers,
    std::atomic<bool> &stop,
    const std::function<void(int32_t worker, int64_t item, CorpusText &text)> &given_handle,
    const std::function<void()> &wait, const ProblemSink &problems) {
  const TextNames names(walk.text_names);
  const std::function<void(int32_t, int64_t, CorpusText &)> named =
      [&](int32_t worker, int64_t item, CorpusText &text) {
        if (names.Passes(text.name)) given_handle(worker, item, text);
      };
  const auto &handle = walk.text_names.empty() ? given_handle : named;
  Crew crew(walk, std::max(workers, 1), stop, handle, wait, problems);
  std::vector<TextProblem> walk_problems;
  const ProblemSink keep = [&walk_problems](const TextProblem &p) { walk_problems.push_back(p); };
  std::exception_ptr walk_error;
  WalkTally tally;
  bool stopped = false;
  try {
    for (const std::string &operand : operands) {
      if (operand == "-") {
        crew.Submit({"-", "-", {}, 0, nullptr}, StandardInputText(),
                    std::exchange(walk_problems, {}));
        continue;
      }
      ForEachItem(
          {operand}, walk,
          [&](const CorpusItem &item) {
            if (names.MayGive(item))
              crew.Submit(item, std::nullopt, std::exchange(walk_problems, {}));
          },
          keep, &tally);
    }
  } catch (const Stopping &) {
    stopped = true;
  } catch (...) {
    walk_error = std::current_exception();
  }
  crew.Finish(walk_problems);
  if (walk_error) std::rethrow_exception(walk_error);
  if (!stopped) CheckMasksMatched(tally, walk);
}

void RunTasksOnThreads(int32_t threads, size_t count, const std::function<void(size_t)> &task) {
  std::atomic<size_t> next{0};
  std::mutex mutex;
  std::exception_ptr error;
  const auto work = [&] {
    for (size_t i = next++; i < count; i = next++) {
      try {
        task(i);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!error) error = std::current_exception();
        next = count;
      }
    }
  };
  std::vector<std::thread> helpers;
  const size_t wanted = std::min<size_t>(static_cast<size_t>(std::max(threads, 1)), count);
  for (size_t t = 1; t < wanted; ++t)
    helpers.emplace_back([&] {
      const platform::NoYieldingInThisThread no_yielding;
      work();
    });
  work();
  for (std::thread &helper : helpers) helper.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace qv7
