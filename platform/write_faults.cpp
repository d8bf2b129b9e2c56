/*
 * Holds the current plan in one function-local static pointer that the three queries read and
 * ScopedWriteFaults swaps, so nested scopes stack and each restores the one before.
 */
#include "platform/write_faults.h"

#include <algorithm>

namespace platform {

namespace {

WriteFaultPlan *&Plan() {
  static WriteFaultPlan *plan = nullptr;
  return plan;
}

}  // namespace

size_t BytesAllowedByFaultPlan(uint64_t taken, size_t count) {
  WriteFaultPlan *plan = Plan();
  if (plan == nullptr) return count;
  // With accept_bytes 10, taken 6 and count 8, 4 bytes are allowed and most_bytes_taken becomes
  // 10.
  const size_t allowed =
      taken >= plan->accept_bytes
          ? 0
          : static_cast<size_t>(std::min<uint64_t>(count, plan->accept_bytes - taken));
  plan->most_bytes_taken = std::max(plan->most_bytes_taken, taken + allowed);
  return allowed;
}

bool CommitFailsByFaultPlan() {
  return Plan() != nullptr && Plan()->fail_commit;
}

bool UnnamedFilesRefusedByFaultPlan() {
  return Plan() != nullptr && Plan()->no_unnamed_files;
}

// The plan is copied into the object, so the published pointer does not depend on the argument's
// lifetime.
ScopedWriteFaults::ScopedWriteFaults(const WriteFaultPlan &plan) : plan_(plan), previous_(Plan()) {
  Plan() = &plan_;
}

ScopedWriteFaults::~ScopedWriteFaults() {
  Plan() = previous_;
}

}  // namespace platform
