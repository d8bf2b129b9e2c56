// For tests only: a process-wide plan of write failures that the file writers of this layer
// follow (the replacing writer behind every save, and the appending writer of logs), so that a
// test can make any save path that takes a file name fail after N bytes or at its last step,
// and then check what the failure left behind. Nothing in the runtime sets a plan; with none
// set the writers behave normally and the check costs one load.
//
//   platform::ScopedWriteFaults faults({.accept_bytes = 10});  // every writer takes 10 bytes
//   ... save ...                                                // then its writes fail
//
// Each writer counts its own bytes from 0: a plan of N lets every replacing write and every
// append take N bytes, then refuses the rest as a full disk would. `fail_commit` makes the
// step that publishes the bytes fail (the rename of a replacing write; the end of an append),
// after every byte was written. `no_unnamed_files` makes the replacing writer take its fallback
// of a named temporary file, as on a file system that cannot make unnamed ones (O_TMPFILE).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace platform {

struct WriteFaultPlan {
  uint64_t accept_bytes = std::numeric_limits<uint64_t>::max();
  bool fail_commit = false;
  bool no_unnamed_files = false;
  // Filled in by the writers: the most bytes one writer took under this plan, so that a test
  // can run a save once without faults and then try every smaller budget.
  uint64_t most_bytes_taken = 0;
};

// How many of `count` bytes a writer that has already taken `taken` bytes may take now (all
// of them when no plan is set).
size_t BytesAllowedByFaultPlan(uint64_t taken, size_t count);
// True when the plan makes the publishing step fail.
bool CommitFailsByFaultPlan();
// True when the plan refuses unnamed temporary files.
bool UnnamedFilesRefusedByFaultPlan();

// Sets a plan for the lifetime of the object and restores the previous one afterwards.
class ScopedWriteFaults {
 public:
  explicit ScopedWriteFaults(const WriteFaultPlan &plan);
  ~ScopedWriteFaults();
  ScopedWriteFaults(const ScopedWriteFaults &) = delete;
  ScopedWriteFaults &operator=(const ScopedWriteFaults &) = delete;

  const WriteFaultPlan &plan() const { return plan_; }

 private:
  WriteFaultPlan plan_;
  WriteFaultPlan *previous_;
};

}  // namespace platform
