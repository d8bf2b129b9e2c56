// Runs a part of a test in a child process under limits of time and memory, so that a fault
// that would crash the process (a signal such as SIGBUS), hang it or make it take much memory
// fails that test alone. The limits are guards, not measures: a child that passes takes a small
// part of them.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define QV7_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV7_TEST_UNDER_ASAN 1
#endif
#endif

namespace test_support {

struct ChildLimits {
  // The child is ended by SIGALRM after this long.
  unsigned seconds = 120;
  // Bytes of address space (RLIMIT_AS); 0 for none. Not set in AddressSanitizer builds, which
  // reserve terabytes of shadow memory at start; there the code's own caps are what bound it.
  uint64_t address_space = 0;
};

// How a child ended.
struct ChildEnd {
  bool exited = false;
  int code = -1;   // its exit status, when it exited
  int signal = 0;  // the signal that ended it, when one did

  bool Succeeded() const { return exited && code == 0; }
  std::string Describe() const {
    if (exited) return "exited with status " + std::to_string(code);
    return std::string("ended by signal ") + std::to_string(signal) + " (" + strsignal(signal) +
           ")";
  }
};

// Runs `body` in a forked child under the limits and waits for it; the child exits with what
// `body` returns (125 when it raised). `body` must not use the test framework's assertions,
// which would report in the child; it answers through its exit status.
inline ChildEnd RunInChild(const std::function<int()> &body, const ChildLimits &limits = {}) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(limits.seconds);
#if !defined(QV7_TEST_UNDER_ASAN)
    if (limits.address_space != 0) {
      const rlimit limit{limits.address_space, limits.address_space};
      ::setrlimit(RLIMIT_AS, &limit);
    }
#endif
    int code = 125;
    try {
      code = body();
    } catch (...) {
    }
    std::fflush(nullptr);
    ::_exit(code);
  }
  ChildEnd end;
  if (pid < 0) return end;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return end;
  }
  end.exited = WIFEXITED(status);
  if (end.exited) end.code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  return end;
}

}  // namespace test_support
