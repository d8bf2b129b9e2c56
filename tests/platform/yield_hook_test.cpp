// The yield hook is called on the host's thread and never on a thread that turned it off.
#include "platform/yield_hook.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

std::atomic<int> calls{0};

void Count(void *) {
  ++calls;
}

// Installs the counting hook while it lives, then puts back the one before.
class CountingHook {
 public:
  CountingHook() : saved_(platform::GetYieldHook()) {
    calls = 0;
    platform::SetYieldHook({Count, nullptr});
  }
  ~CountingHook() { platform::SetYieldHook(saved_); }

 private:
  platform::YieldHook saved_;
};

TEST(YieldHook, ThreadThatTurnsYieldingOffNeverCallsIt) {
  const CountingHook hook;
  platform::CallYieldHook();
  EXPECT_EQ(calls, 1);
  {
    const platform::NoYieldingInThisThread off;
    {
      const platform::NoYieldingInThisThread nested;
      platform::CallYieldHook();
    }
    // Still off: the outer switch lives.
    platform::CallYieldHook();
    EXPECT_EQ(calls, 1);
    // Another thread's switch is its own.
    std::thread([] { platform::CallYieldHook(); }).join();
    EXPECT_EQ(calls, 2);
  }
  platform::CallYieldHook();
  EXPECT_EQ(calls, 3);

  std::thread([] {
    const platform::NoYieldingInThisThread off;
    platform::CallYieldHook();
  }).join();
  EXPECT_EQ(calls, 3);
  platform::CallYieldHook();
  EXPECT_EQ(calls, 4);
}

}  // namespace
