/*
 * Writes each sort run as a new file of a scratch folder made at the first run, and reopens a run
 * for reading by its place in the order added.
 */
#include "runtime1/index/run_sort.h"

#include <cstdio>

namespace qv7 {

void SortRuns::Add(std::span<const uint8_t> bytes) {
  // The folder is made only when the first run is written, so a sort that never spills writes no
  // files.
  if (!folder_) folder_.emplace(parent_);
  char name[32];
  // The name holds the run's number, so the eighth run is "run-000007".
  std::snprintf(name, sizeof name, "run-%06zu", files_.size());
  std::string error;
  std::optional<std::string> path = folder_->AddFile(name, bytes, &error);
  if (!path) throw platform::Error("Cannot spill a sort run: " + error);
  files_.push_back(std::move(*path));
}

std::unique_ptr<platform::FileStream> SortRuns::Open(size_t index) const {
  return std::make_unique<platform::FileStream>(files_.at(index),
                                                platform::FileStream::Mode::kOpenRead);
}

}  // namespace qv7
