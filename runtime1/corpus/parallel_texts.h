// The texts of a corpus read and handled on a few worker threads, for the jobs whose work on
// one text does not depend on the texts before it (the word-list jobs count each text apart
// and merge the counts in the order of the texts afterwards).
//
// The calling thread walks the operands (corpus_texts.h's ForEachItem) and hands each file or
// archive member found to the workers, in the order of the walk; each worker reads its items
// through a reader of its own (its own open of each archive) and handles their texts. What the
// caller sees stays what one thread gives: the problems of walking and of reading reach the
// problem sink on the calling thread in the order ForEachText gives them, and the texts keep
// their places in the order of the walk (see ForEachTextOnThreads).
//
// Threads: the workers never call the runtime's yield hook (platform/yield_hook.h); the calling
// thread calls `wait` while it waits for them, which is where the host's hook, a cancel request
// and progress belong. At most a few items per worker wait to be handled, so that a long walk
// never piles up.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime1/corpus/corpus_reports.h"
#include "runtime1/corpus/corpus_texts.h"

namespace qv7 {

// The most workers a job runs.
constexpr int32_t kMostWorkers = 64;
// The workers for a number asked for: 0 one per core (at least 1), others as asked, at most
// kMostWorkers.
int32_t WorkersFor(int32_t asked);

// Calls handle(worker, item, text) for every text of the operands that ForEachText would give,
// on `workers` threads (worker 0 to workers - 1, each with its own reader). `item` numbers the
// files and members of the walk (and "-") from 0 in the order of the walk; they are handed out in
// that order, so each worker meets its items in ascending order, and all texts of one item (an
// archive inside an archive has several) are handled by one worker, in order. Sorting the texts
// by item, and the texts of one item by the order their worker met them, gives ForEachText's
// order.
//
// `wait` is called on the calling thread about every 20 ms while it waits for the workers, and
// `problems` receives the problems of the walk and of reading there, in ForEachText's order.
// When `handle`, `wait` or `problems` raises, `stop` is set (a long `handle` may watch it to end
// early), the workers end after their current text and the exception is raised again on the
// calling thread. A failure of the walk (an operand that does not exist) is raised once the
// items before it have been handled and their problems handed on, as ForEachText would.
void ForEachTextOnThreads(
    const std::vector<std::string> &operands, const CorpusWalk &walk, int32_t workers,
    std::atomic<bool> &stop,
    const std::function<void(int32_t worker, int64_t item, CorpusText &text)> &handle,
    const std::function<void()> &wait, const ProblemSink &problems);

// Runs task(0) to task(count - 1) on `threads` threads, the calling one among them, each
// taking the next task not taken; returns once all have run, raising the first exception a
// task raised (the tasks not started by then are left out). The other threads never call the
// yield hook.
void RunTasksOnThreads(int32_t threads, size_t count, const std::function<void(size_t)> &task);

}  // namespace qv7
