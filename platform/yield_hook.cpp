#include "platform/yield_hook.h"

namespace platform {

namespace {
YieldHook g_hook;
// How many NoYieldingInThisThread of this thread live.
thread_local int t_no_yielding = 0;
}  // namespace

void SetYieldHook(YieldHook hook) {
  g_hook = hook;
}

YieldHook GetYieldHook() {
  return g_hook;
}

void CallYieldHook() {
  // A worker reads nothing the host's thread writes, so the host may change the hook while
  // workers run.
  if (t_no_yielding == 0 && g_hook.code != nullptr) g_hook.code(g_hook.object);
}

NoYieldingInThisThread::NoYieldingInThisThread() {
  ++t_no_yielding;
}

NoYieldingInThisThread::~NoYieldingInThisThread() {
  --t_no_yielding;
}

}  // namespace platform
