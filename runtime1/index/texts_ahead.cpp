/*
 * Makes the listed corpus texts on a background thread, queuing at most kTextsAhead finished texts
 * (or what making each raised) for Take to pop in list order. Make and Take share ready_ and stop_
 * under mutex_ and wake each other through changed_. Without the thread, Take makes each text
 * itself.
 */
#include "runtime1/index/texts_ahead.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace qv7 {

TextsAhead::TextsAhead(const CorpusIndex &index, std::vector<size_t> texts, bool on_thread)
    : index_(index), texts_(std::move(texts)) {
  // With a single text there is nothing to make ahead, so no thread starts and Take makes it
  // directly.
  if (on_thread && std::thread::hardware_concurrency() > 1 && texts_.size() > 1)
    thread_ = std::thread([this] { Make(); });
}

TextsAhead::~TextsAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock so that a Make waiting for room sees it, returns, and lets join finish.
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void TextsAhead::Make() {
  for (size_t i = 0; i < texts_.size(); ++i) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [&] { return stop_ || ready_.size() < kTextsAhead; });
      if (stop_) return;
    }
    Made made{texts_[i], {}, nullptr};
    try {
      made.made = index_.CorpusTextOf(texts_[i]);
    } catch (...) {
      // The failure is queued in the text's place, so it is raised only if this text is the one
      // taken.
      made.failure = std::current_exception();
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ready_.push_back(std::move(made));
    }
    changed_.notify_all();
  }
}

CorpusText TextsAhead::Take(size_t t) {
  // The list's position of t, after the texts taken before.
  size_t at = next_;
  while (at < texts_.size() && texts_[at] != t) ++at;
  if (at == texts_.size())
    throw std::logic_error("TextsAhead::Take: text " + std::to_string(t) +
                           " is not one of the texts after the last taken");
  if (!thread_.joinable()) {
    next_ = at + 1;
    return index_.CorpusTextOf(t);
  }
  for (;;) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return !ready_.empty(); });
    Made made = std::move(ready_.front());
    ready_.pop_front();
    lock.unlock();
    // Popping frees a slot, which wakes Make if the queue was full.
    changed_.notify_all();
    ++next_;
    if (made.text != t) continue;  // a text between, not wanted
    if (made.failure) std::rethrow_exception(made.failure);
    return std::move(made.made);
  }
}

}  // namespace qv7
