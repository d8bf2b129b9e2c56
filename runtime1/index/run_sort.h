// Runs of fixed-size records spilled to a scratch folder and read back (SortRuns, RunReader),
// and a sort of such records in bounded memory on them (RunSorter): records are gathered up to
// a memory budget, each full batch is sorted and spilled as a run to a file, and the runs are
// merged back in order at the end.
//
//   qv7::RunSorter<Posting> sorter(64 << 20);      // 64 MiB of records in memory at most
//   for (...) sorter.Add({value_id, position});
//   sorter.Finish([&](const Posting &p) { ... });  // every record, in order
//
// Rules:
// - Records are trivially copyable and written to the runs byte for byte (padding included),
//   so runs are only ever read back by the process that wrote them. The order is `Less`'s,
//   and stable: equal records come out in the order they were added.
// - Memory: at most max(1, budget / sizeof(Record)) records are held while adding; the merge
//   reads each run through a buffer of budget / runs bytes (at least one record) plus the file
//   stream's own 64 KiB, and holds one record per run. The merge is one pass over all runs at
//   once, each an open file: N bytes of records under a budget of B make N / B of them (100 M
//   records of 16 bytes under 64 MiB make 24).
// - Files: the runs go to a scratch folder that the sorter makes itself (in `scratch_parent`,
//   or the process's private temporary folder) when the first run is spilled; nothing is written
//   while everything fits in memory. The folder is platform::ScratchFolder: it removes exactly
//   the run files it wrote and then itself when nothing else is in it, also when Add or Finish
//   raises, and never touches anything it did not make (a foreign file keeps the folder).
// - Failures raise, by design, since a build cannot go on without its runs: the folder that
//   cannot be made (platform::FileOpenError), a run that cannot be written or read back
//   (platform::Error); and whatever the sink raises passes through. The runs are removed then
//   too, and the sorter cannot be used again.
// - One thread at a time; Finish once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scratch_folder.h"
#include "platform/streams.h"

namespace qv7 {

// The spilled runs of one sort, as files of a scratch folder of their own (made at the first
// run). Its destructor removes the runs and the folder as platform::ScratchFolder does.
class SortRuns {
 public:
  // The folder will be made in `scratch_parent` (the private temporary folder when empty).
  explicit SortRuns(std::string scratch_parent) : parent_(std::move(scratch_parent)) {}

  // Writes a run's bytes to a new file. Raises platform::FileOpenError when the folder cannot
  // be made and platform::Error when the file cannot be written (no part of it is left).
  void Add(std::span<const uint8_t> bytes);
  size_t Count() const { return files_.size(); }
  // Opens run `index` (0-based, in the order added) for reading; raises
  // platform::FileOpenError when it cannot.
  std::unique_ptr<platform::FileStream> Open(size_t index) const;
  // The scratch folder's path; empty until the first run is written.
  std::string Folder() const { return folder_ ? folder_->path() : std::string(); }
  // Removes the runs and the folder now, as the destructor would.
  void Clear() {
    files_.clear();
    folder_.reset();
  }

 private:
  std::string parent_;
  std::optional<platform::ScratchFolder> folder_;
  std::vector<std::string> files_;
};

// A run read back in buffers of whole records, or records held in memory handed on the same
// way. Raises platform::Error when a run ends inside a record.
template <class Record>
class RunReader {
 public:
  RunReader(std::unique_ptr<platform::FileStream> stream, size_t buffer_records)
      : stream_(std::move(stream)), buffer_(std::max<size_t>(1, buffer_records)) {}
  explicit RunReader(std::vector<Record> records)
      : buffer_(std::move(records)), filled_(buffer_.size()) {}

  // The next record, or false at the run's end.
  bool Next(Record &record) {
    if (next_ == filled_ && !Refill()) return false;
    record = buffer_[next_++];
    return true;
  }
  // Hands on the rest of the records as spans of those held, one buffer at a time.
  template <class Sink>
  void ForEachStretch(Sink &&sink) {
    do {
      sink(std::span<const Record>(buffer_.data() + next_, filled_ - next_));
      next_ = filled_;
    } while (Refill());
  }

 private:
  bool Refill() {
    if (!stream_) return false;
    const size_t bytes = stream_->Read(buffer_.data(), buffer_.size() * sizeof(Record));
    if (bytes % sizeof(Record) != 0)
      throw platform::Error("a sort run ends inside a record: " + stream_->FileName());
    next_ = 0;
    filled_ = bytes / sizeof(Record);
    return filled_ > 0;
  }
  std::unique_ptr<platform::FileStream> stream_;
  std::vector<Record> buffer_;
  size_t next_ = 0, filled_ = 0;
};

template <class Record, class Less = std::less<Record>>
class RunSorter {
  static_assert(std::is_trivially_copyable_v<Record>, "runs hold records byte for byte");

 public:
  // Holds at most max(1, memory_budget / sizeof(Record)) records before spilling a run.
  explicit RunSorter(size_t memory_budget, std::string scratch_parent = {}, Less less = {})
      : budget_(memory_budget),
        batch_limit_(std::max<size_t>(1, memory_budget / sizeof(Record))),
        less_(std::move(less)),
        runs_(std::move(scratch_parent)) {}

  // Adds a record; spills the batch as a run when it is full (raising as SortRuns::Add does).
  void Add(const Record &record) {
    if (finished_) throw std::logic_error("RunSorter::Add after Finish or a failure");
    // The batch grows as a vector does, but never beyond its limit.
    if (batch_.size() == batch_.capacity())
      batch_.reserve(std::min(batch_limit_, std::max<size_t>(64, 2 * batch_.size())));
    batch_.push_back(record);
    if (batch_.size() >= batch_limit_) Spill();
  }

  // Calls sink(const Record &) for every record added, in order, then removes the runs.
  // Raises as SortRuns::Add and Open do, or passes on what the sink raises; the runs are
  // removed either way.
  template <class Sink>
  void Finish(Sink &&sink) {
    if (finished_) throw std::logic_error("RunSorter::Finish after Finish or a failure");
    finished_ = true;
    // The runs go when Finish ends, however it ends.
    struct Cleared {
      SortRuns &runs;
      ~Cleared() { runs.Clear(); }
    } cleared{runs_};
    if (runs_.Count() == 0) {
      std::stable_sort(batch_.begin(), batch_.end(), less_);
      for (const Record &record : batch_) sink(record);
    } else {
      if (!batch_.empty()) Spill();
      Merge(sink);
    }
    batch_ = {};
  }

  // Runs spilled so far.
  size_t RunCount() const { return runs_.Count(); }
  // The scratch folder of the runs; empty while none was spilled.
  std::string ScratchPath() const { return runs_.Folder(); }

 private:
  struct Head {
    Record record;
    size_t run;
  };

  void Spill() {
    std::stable_sort(batch_.begin(), batch_.end(), less_);
    // A sorter whose run could not be written takes nothing more.
    const bool was_finished = std::exchange(finished_, true);
    runs_.Add({reinterpret_cast<const uint8_t *>(batch_.data()), batch_.size() * sizeof(Record)});
    finished_ = was_finished;
    batch_.clear();
  }

  template <class Sink>
  void Merge(Sink &sink) {
    batch_ = {};  // the merge's buffers take the batch's memory
    const size_t count = runs_.Count();
    const size_t buffer_records = std::max<size_t>(1, budget_ / count / sizeof(Record));
    std::vector<RunReader<Record>> readers;
    readers.reserve(count);
    // The heap's top is the smallest record; among equal ones, the earliest run's.
    auto later = [this](const Head &a, const Head &b) {
      if (less_(b.record, a.record)) return true;
      if (less_(a.record, b.record)) return false;
      return a.run > b.run;
    };
    std::priority_queue<Head, std::vector<Head>, decltype(later)> heads(later);
    for (size_t run = 0; run < count; ++run) {
      readers.emplace_back(runs_.Open(run), buffer_records);
      Head head{Record{}, run};
      if (readers.back().Next(head.record)) heads.push(head);
    }
    while (!heads.empty()) {
      Head head = heads.top();
      heads.pop();
      sink(static_cast<const Record &>(head.record));
      if (readers[head.run].Next(head.record)) heads.push(head);
    }
  }

  size_t budget_;
  size_t batch_limit_;
  Less less_;
  SortRuns runs_;
  std::vector<Record> batch_;
  bool finished_ = false;
};

}  // namespace qv7
