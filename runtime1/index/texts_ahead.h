// The texts of a corpus index made ready (CorpusIndex::CorpusTextOf: the running text
// decompressed, an annotated text rebuilt) on a thread of their own, a few ahead of the caller,
// who takes them in their order while it searches the one before.
//
//   TextsAhead ahead(index, {3, 7, 8});   // the texts the caller will want, in order
//   CorpusText text = ahead.Take(3);      // then Take(7) or Take(8): skipping is allowed
//
// Rules:
// - Take(t) hands on text t, which must come later in the list than the texts taken before;
//   the texts between are made and dropped (at most kTextsAhead of them are made unasked).
//   Take raises what making text t raised (IndexDamaged, as CorpusTextOf), and
//   std::logic_error for a text not in the list or not after the last taken.
// - With `on_thread` false, or one core, Take makes the text itself.
// - The destructor waits for the text being made, if any. One caller at a time.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime1/index/corpus_index.h"

namespace qv7 {

class TextsAhead {
 public:
  // At most this many texts are ready and not yet taken.
  static constexpr size_t kTextsAhead = 4;

  TextsAhead(const CorpusIndex &index, std::vector<size_t> texts, bool on_thread = true);
  ~TextsAhead();
  TextsAhead(const TextsAhead &) = delete;
  TextsAhead &operator=(const TextsAhead &) = delete;

  CorpusText Take(size_t t);

 private:
  struct Made {
    size_t text;
    CorpusText made;
    std::exception_ptr failure;
  };
  void Make();

  const CorpusIndex &index_;
  const std::vector<size_t> texts_;
  size_t next_ = 0;  // the list's next text to hand on (without the thread: to make)
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Made> ready_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace qv7
