#include "platform/write_faults.h"

#include <algorithm>

namespace platform {

namespace {

const WriteFaultPlan *&Plan() {
  static const WriteFaultPlan *plan = nullptr;
  return plan;
}

}  // namespace

const WriteFaultPlan *CurrentWriteFaultPlan() {
  return Plan();
}

size_t BytesAllowedByFaultPlan(uint64_t taken, size_t count) {
  const WriteFaultPlan *plan = Plan();
  if (plan == nullptr) return count;
  if (taken >= plan->accept_bytes) return 0;
  return static_cast<size_t>(std::min<uint64_t>(count, plan->accept_bytes - taken));
}

bool CommitFailsByFaultPlan() {
  return Plan() != nullptr && Plan()->fail_commit;
}

ScopedWriteFaults::ScopedWriteFaults(const WriteFaultPlan &plan) : plan_(plan), previous_(Plan()) {
  Plan() = &plan_;
}

ScopedWriteFaults::~ScopedWriteFaults() {
  Plan() = previous_;
}

}  // namespace platform
