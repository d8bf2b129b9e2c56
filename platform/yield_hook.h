// The cooperative yield hook: a process-wide callback that long operations call between steps
// so that the host can keep its user interface alive and deliver a cancel request.
// Stands in for the platform's message pump. Linux has no thread message queue, so the hook
// does nothing until a host installs its own pump. Each deliverable links its own copy of this
// unit and therefore has its own hook.
//
// The hook belongs to the host's thread: a pump, or a check for a cancel request, must not run
// on a worker thread, so a thread that does work for the host turns yielding off for itself
// (NoYieldingInThisThread) and the host's thread yields while it waits for the workers.
#pragma once

namespace platform {

struct YieldHook {
  void (*code)(void *object) = nullptr;
  void *object = nullptr;
};

// Replaces the process-wide hook; a hook with a null code address turns yielding off.
void SetYieldHook(YieldHook hook);
YieldHook GetYieldHook();

// Calls the hook when one is installed, unless this thread has turned yielding off.
void CallYieldHook();

// While one lives, CallYieldHook does nothing on the thread that made it. Made and destroyed on
// the same thread; they nest.
class NoYieldingInThisThread {
 public:
  NoYieldingInThisThread();
  ~NoYieldingInThisThread();
  NoYieldingInThisThread(const NoYieldingInThisThread &) = delete;
  NoYieldingInThisThread &operator=(const NoYieldingInThisThread &) = delete;
};

}  // namespace platform
