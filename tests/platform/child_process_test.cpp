#include "platform/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/scratch_folder.h"
#include "test_support.h"

namespace {

using platform::ChildLimits;
using platform::ChildOutcome;
using platform::RunChildProgram;
using namespace std::chrono_literals;

std::span<const uint8_t> Bytes(const std::string &text) {
  return {reinterpret_cast<const uint8_t *>(text.data()), text.size()};
}

ChildOutcome RunShell(const std::string &script, const std::string &input = {},
                      ChildLimits limits = {}) {
  return RunChildProgram({"/bin/sh", "-c", script}, Bytes(input), limits);
}

// The message of the platform::Error the call raises; empty when it raises none.
template <typename Call>
std::string ErrorOf(Call &&call) {
  try {
    call();
  } catch (const platform::Error &e) {
    return e.what();
  }
  return {};
}

// True when this process has no child left, ended or running: nothing is left to reap.
bool NoChildLeft() {
  int status = 0;
  return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

TEST(ChildProcessTest, CollectsOutputErrorsAndExitStatus) {
  struct Case {
    const char *script;
    std::string input;
    bool exited;
    int code;
    int signal;
    const char *output;
    const char *errors;
  };
  const Case cases[] = {
      {"printf 'a b'; printf oops >&2", "", true, 0, 0, "a b", "oops"},
      {"tr a-z A-Z", "the cat\n", true, 0, 0, "THE CAT\n", ""},
      {"cat; exit 3", "x", true, 3, 0, "x", ""},
      {"kill -SEGV $$", "", false, -1, SIGSEGV, "", ""},
      // A program that reads none of a large input: the rest is not written and nothing fails.
      {"head -c 2", std::string(1 << 20, 'q'), true, 0, 0, "qq", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.script);
    const ChildOutcome run = RunShell(c.script, c.input);
    EXPECT_EQ(run.exited, c.exited);
    EXPECT_EQ(run.code, c.code);
    EXPECT_EQ(run.signal, c.signal);
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(run.Succeeded(), c.exited && c.code == 0);
  }
  EXPECT_TRUE(NoChildLeft());
}

// Output far beyond a pipe's buffer on both streams at once, while input is still being fed:
// a loop that served one pipe at a time would hang here.
TEST(ChildProcessTest, PassesLargeInputAndOutputsWithoutDeadlock) {
  std::string input;
  for (int i = 0; i < 200000; ++i) input += "line " + std::to_string(i) + "\n";
  const ChildOutcome run = RunShell("tee /dev/stderr", input, {10s, size_t{64} << 20, ""});
  EXPECT_TRUE(run.Succeeded()) << run.Describe();
  EXPECT_EQ(run.output, input);
  EXPECT_EQ(run.errors, input);
}

TEST(ChildProcessTest, KillsTheProcessGroupOnceTheTimeLimitPasses) {
  test_support::TempDir dir;
  const std::string pid_file = dir / "pid";
  const auto start = std::chrono::steady_clock::now();
  // A grandchild that holds the output pipe open: only killing the group lets the call return.
  const std::string message = ErrorOf([&] {
    RunShell("sleep 30 & echo $! > " + pid_file + "; sleep 30", "", {300ms, 1024, ""});
  });
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(message, "/bin/sh was stopped after it ran for longer than 300 ms");
  EXPECT_LT(took, 10s);
  EXPECT_TRUE(NoChildLeft());
  const std::vector<uint8_t> pid_bytes = test_support::ReadAll(pid_file);
  ASSERT_FALSE(pid_bytes.empty());
  const pid_t grandchild = std::stoi(std::string(pid_bytes.begin(), pid_bytes.end()));
  // Gone, or a zombie waiting for the system's reaper; never still sleeping.
  for (int i = 0; i < 100 && ::kill(grandchild, 0) == 0; ++i) {
    std::ifstream stat("/proc/" + std::to_string(grandchild) + "/stat");
    std::string pid, name, state;
    stat >> pid >> name >> state;
    if (state == "Z" || state.empty()) break;
    ::usleep(20000);
  }
  std::ifstream stat("/proc/" + std::to_string(grandchild) + "/stat");
  std::string pid, name, state;
  stat >> pid >> name >> state;
  EXPECT_TRUE(state.empty() || state == "Z") << state;
  // Seconds are said as seconds.
  EXPECT_EQ(ErrorOf([] {
              RunShell("sleep 5", "", {1s, 1024, ""});
            }),
            "/bin/sh was stopped after it ran for longer than 1 second");
  EXPECT_TRUE(NoChildLeft());
}

// A program that closes its outputs and runs on is stopped at the limit too.
TEST(ChildProcessTest, StopsAProgramThatClosedItsOutputs) {
  const std::string message = ErrorOf([] {
    RunShell("exec >&- 2>&-; sleep 30", "", {300ms, 1024, ""});
  });
  EXPECT_EQ(message, "/bin/sh was stopped after it ran for longer than 300 ms");
  EXPECT_TRUE(NoChildLeft());
}

TEST(ChildProcessTest, RefusesOutputBeyondTheCap) {
  struct Case {
    const char *script;
    size_t cap;
    bool refused;
  };
  const Case cases[] = {
      {"head -c 1000 /dev/zero", 1000, false},
      {"head -c 1001 /dev/zero", 1000, true},
      {"head -c 1001 /dev/zero >&2", 1000, true},
      {"yes", 1 << 16, true},  // never ends by itself
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.script);
    const std::string message = ErrorOf([&] { RunShell(c.script, "", {10s, c.cap, ""}); });
    EXPECT_EQ(message, c.refused ? "/bin/sh was stopped after it printed more than " +
                                       std::to_string(c.cap) + " bytes"
                                 : "");
    EXPECT_TRUE(NoChildLeft());
  }
}

TEST(ChildProcessTest, SaysAMissingProgramIsNotInstalled) {
  EXPECT_EQ(ErrorOf([] {
              RunChildProgram({"qv7-no-such-program", "x"}, {}, {1s, 1024, "apt install qv7"});
            }),
            "qv7-no-such-program is not installed: apt install qv7");
  EXPECT_EQ(ErrorOf([] { RunChildProgram({"/nonexistent/qv7"}, {}, {}); }),
            "/nonexistent/qv7 is not installed");
  EXPECT_TRUE(NoChildLeft());
  EXPECT_THROW(RunChildProgram({}, {}, {}), std::invalid_argument);
}

// A descriptor this process opened without close-on-exec does not reach the program, which has
// only its standard three (and the one its listing opens).
TEST(ChildProcessTest, PassesNoDescriptorBeyondTheStandardThree) {
  const int fd = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(fd, 0);
  const int high = ::dup2(fd, 200);
  ASSERT_EQ(high, 200);
  const ChildOutcome run = RunChildProgram({"ls", "/proc/self/fd"}, {}, {});
  ::close(fd);
  ::close(high);
  ASSERT_TRUE(run.Succeeded()) << run.errors;
  std::istringstream listed(run.output);
  std::vector<int> fds;
  for (int n; listed >> n;) fds.push_back(n);
  // ls's own directory handle takes the lowest free number.
  EXPECT_EQ(fds, (std::vector<int>{0, 1, 2, 3}));
}

// The guard of the scratch folder: it removes the files it wrote and itself, and nothing that
// anyone else put there.
TEST(ScratchFolderTest, RemovesOnlyWhatItMade) {
  test_support::TempDir dir;
  std::string folder, kept;
  {
    platform::ScratchFolder scratch(dir.path());
    folder = scratch.path();
    EXPECT_EQ(folder.rfind(dir.path() + "/scratch-", 0), 0u);
    std::string error;
    const auto file = scratch.AddFile("in.pdf", Bytes("%PDF-"), &error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(test_support::ReadAll(*file), std::vector<uint8_t>({'%', 'P', 'D', 'F', '-'}));
    EXPECT_FALSE(scratch.AddFile("in.pdf", Bytes("x"), &error));  // never overwritten
    EXPECT_EQ(test_support::ReadAll(*file).size(), 5u);
    for (const char *bad : {"", ".", "..", "../escape", "a/b"}) {
      SCOPED_TRACE(bad);
      EXPECT_FALSE(scratch.AddFile(bad, Bytes("x")));
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "escape"));
    kept = folder + "/someone-elses";
    test_support::WriteText(kept, "keep me");
  }
  EXPECT_FALSE(std::filesystem::exists(folder + "/in.pdf"));
  EXPECT_TRUE(std::filesystem::exists(kept));
  std::filesystem::remove(kept);
  {
    platform::ScratchFolder scratch(dir.path());
    folder = scratch.path();
    ASSERT_TRUE(scratch.AddFile("a", Bytes("1")));
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_THROW(platform::ScratchFolder(dir / "missing"), platform::Error);
}

}  // namespace
