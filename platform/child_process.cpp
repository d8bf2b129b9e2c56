#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/error.h"

extern char **environ;

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// A descriptor closed when it goes.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor &operator=(Descriptor &&other) noexcept {
    if (this != &other) {
      Close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  ~Descriptor() { Close(); }
  int get() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// Both ends of a pipe, closed on exec, so that no other child this process starts meanwhile
// holds one open.
struct Pipe {
  Descriptor read, write;
};

Pipe MakePipe(const std::string &program) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0)
    throw Error("cannot run " + program + ": " + std::strerror(errno));
  return {Descriptor(fds[0]), Descriptor(fds[1])};
}

void SetNonBlocking(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// The spawn's file actions and attributes, destroyed with the object.
class SpawnSetup {
 public:
  SpawnSetup(int in, int out, int err) {
    ::posix_spawn_file_actions_init(&actions_);
    ::posix_spawnattr_init(&attributes_);
    ::posix_spawn_file_actions_adddup2(&actions_, in, 0);
    ::posix_spawn_file_actions_adddup2(&actions_, out, 1);
    ::posix_spawn_file_actions_adddup2(&actions_, err, 2);
    // Descriptors opened elsewhere in this process without close-on-exec stay here.
    ::posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    // A group of its own, so that a time-out ends whatever the program started too; signals
    // as a fresh program expects them, whatever this process ignores (a host such as Python
    // ignores SIGPIPE) or blocks.
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    ::posix_spawnattr_setsigdefault(&attributes_, &all);
    ::posix_spawnattr_setsigmask(&attributes_, &none);
    ::posix_spawnattr_setpgroup(&attributes_, 0);
    ::posix_spawnattr_setflags(
        &attributes_, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  ~SpawnSetup() {
    ::posix_spawn_file_actions_destroy(&actions_);
    ::posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup &) = delete;
  SpawnSetup &operator=(const SpawnSetup &) = delete;

  const posix_spawn_file_actions_t *actions() const { return &actions_; }
  const posix_spawnattr_t *attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

// The child, killed with its group and waited for when the call leaves before it was reaped.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  ~Child() {
    if (reaped_) return;
    Kill();
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  Child(const Child &) = delete;
  Child &operator=(const Child &) = delete;

  void Kill() const { ::kill(-pid_, SIGKILL); }

  // Reaps the child if it has ended: true then, with the outcome's status filled in.
  bool TryReap(ChildOutcome &outcome) {
    int status = 0;
    pid_t got;
    do {
      got = ::waitpid(pid_, &status, WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == 0) return false;
    reaped_ = true;
    // ECHILD: this process ignores SIGCHLD, so the system reaped the child and kept no status.
    if (got < 0)
      throw Error("the exit status of a child program was lost: " +
                  std::string(std::strerror(errno)));
    outcome.exited = WIFEXITED(status);
    if (outcome.exited) outcome.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
    return true;
  }

 private:
  pid_t pid_;
  bool reaped_ = false;
};

// Writes to a pipe whose reader may have gone: SIGPIPE is blocked on this thread for the
// write, and one it raised is taken away before the old mask returns, so the process neither
// dies of it nor finds it pending later. -1 with errno as write left it on failure.
ssize_t WriteWithoutSigpipe(int fd, const uint8_t *data, size_t size) {
  sigset_t pipe_only, old, pending;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipe_only, &old);
  sigpending(&pending);
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  const ssize_t written = ::write(fd, data, size);
  const int saved = errno;
  if (written < 0 && saved == EPIPE && !was_pending) {
    const timespec zero{};
    while (::sigtimedwait(&pipe_only, nullptr, &zero) < 0 && errno == EINTR) {
    }
  }
  ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = saved;
  return written;
}

std::string Seconds(std::chrono::milliseconds time) {
  if (time.count() % 1000 == 0) {
    const auto seconds = time.count() / 1000;
    return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
  }
  return std::to_string(time.count()) + " ms";
}

// The poll loop: feeds the input, drains both outputs until they close, under the limits.
class Exchange {
 public:
  Exchange(const std::string &program, const ChildLimits &limits, Clock::time_point deadline)
      : program_(program), limits_(limits), deadline_(deadline) {}

  // Runs until both outputs have closed; raises (the child is killed by its guard) when the
  // time or the output runs over.
  void Run(Descriptor &in, Descriptor &out, Descriptor &err, std::span<const uint8_t> input,
           ChildOutcome &outcome) {
    size_t fed = 0;
    if (input.empty()) in.Close();
    while (out.open() || err.open()) {
      pollfd fds[3];
      nfds_t n = 0;
      const auto add = [&](Descriptor &d, short events) {
        if (d.open()) fds[n++] = {d.get(), events, 0};
      };
      add(out, POLLIN);
      add(err, POLLIN);
      add(in, POLLOUT);
      const int ready = ::poll(fds, n, WaitMilliseconds());
      if (ready < 0 && errno != EINTR) throw Error("cannot watch " + program_ + ": " + Reason());
      if (ready <= 0) continue;
      for (nfds_t i = 0; i < n; ++i) {
        if (fds[i].revents == 0) continue;
        if (fds[i].fd == out.get())
          Drain(out, outcome.output);
        else if (fds[i].fd == err.get())
          Drain(err, outcome.errors);
        else
          Feed(in, input, fed);
      }
    }
  }

  // The milliseconds left, at least 1 while any are; raises once none are.
  int WaitMilliseconds() const {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
    if (left.count() <= 0)
      throw Error(program_ + " was stopped after it ran for longer than " + Seconds(limits_.time));
    return static_cast<int>(std::min<int64_t>(left.count(), 1000));
  }

 private:
  static std::string Reason() { return std::strerror(errno); }

  void Drain(Descriptor &from, std::string &into) {
    char buffer[65536];
    const ssize_t got = ::read(from.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EAGAIN || errno == EINTR) return;
      throw Error("cannot read what " + program_ + " printed: " + Reason());
    }
    if (got == 0) {
      from.Close();
      return;
    }
    if (static_cast<size_t>(got) > limits_.most_output - into.size())
      throw Error(program_ + " was stopped after it printed more than " +
                  std::to_string(limits_.most_output) + " bytes");
    into.append(buffer, static_cast<size_t>(got));
  }

  // Writes what the pipe takes; closes it when all is written or the program stopped reading.
  static void Feed(Descriptor &in, std::span<const uint8_t> input, size_t &fed) {
    const size_t chunk = std::min<size_t>(input.size() - fed, 65536);
    const ssize_t written = WriteWithoutSigpipe(in.get(), input.data() + fed, chunk);
    if (written < 0) {
      if (errno == EAGAIN || errno == EINTR) return;
      in.Close();  // EPIPE: it has what it wanted
      return;
    }
    fed += static_cast<size_t>(written);
    if (fed == input.size()) in.Close();
  }

  const std::string &program_;
  const ChildLimits &limits_;
  Clock::time_point deadline_;
};

void CheckArguments(const std::vector<std::string> &arguments) {
  if (arguments.empty()) throw std::invalid_argument("RunChildProgram: no program named");
  for (const std::string &a : arguments)
    if (a.find('\0') != std::string::npos)
      throw std::invalid_argument("RunChildProgram: an argument holds a NUL");
}

std::string NotStarted(const std::string &program, int error, const ChildLimits &limits) {
  if (error == ENOENT)
    return program + " is not installed" +
           (limits.install_hint.empty() ? "" : ": " + limits.install_hint);
  return "cannot run " + program + ": " + std::strerror(error);
}

}  // namespace

std::string ChildOutcome::Describe() const {
  if (exited) return "exited with status " + std::to_string(code);
  return "was ended by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

ChildOutcome RunChildProgram(const std::vector<std::string> &arguments,
                             std::span<const uint8_t> input, const ChildLimits &limits) {
  CheckArguments(arguments);
  const std::string &program = arguments[0];
  const Clock::time_point deadline = Clock::now() + limits.time;
  Pipe in = MakePipe(program), out = MakePipe(program), err = MakePipe(program);
  std::vector<char *> argv;
  for (const std::string &a : arguments) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  {
    const SpawnSetup setup(in.read.get(), out.write.get(), err.write.get());
    const int error = ::posix_spawnp(&pid, program.c_str(), setup.actions(), setup.attributes(),
                                     argv.data(), environ);
    if (error != 0) throw Error(NotStarted(program, error, limits));
  }
  Child child(pid);
  // The child's ends are its own now: an output reaches its end only when they are closed here.
  in.read.Close();
  out.write.Close();
  err.write.Close();
  for (const Descriptor *d : {&in.write, &out.read, &err.read}) SetNonBlocking(d->get());

  ChildOutcome outcome;
  Exchange exchange(program, limits, deadline);
  exchange.Run(in.write, out.read, err.read, input, outcome);
  // Both outputs have closed; the program may still be running.
  std::chrono::milliseconds pause(1);
  while (!child.TryReap(outcome)) {
    const int left = exchange.WaitMilliseconds();
    const auto nap = std::min<int64_t>(pause.count(), left);
    const timespec wait{0, static_cast<long>(nap) * 1000000L};
    ::nanosleep(&wait, nullptr);
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
  return outcome;
}

}  // namespace platform
