// Output through a descriptor keeps every byte on a working file, and the reason of the first
// failed write on a full device or a pipe whose reader is gone, so that qv7 can report it.
#include "platform/descriptor_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <ostream>
#include <string>

#include "test_support.h"

namespace {

using test_support::TempDir;

TEST(DescriptorOutput, KeepsEveryByteOrTheReasonOfTheFirstFailedWrite) {
  TempDir dir;
  const std::string file = dir / "out.txt";
  struct Case {
    const char *what;
    std::function<int()> open;  // the descriptor written to (closed by the test)
    int error;
  } cases[] = {
      {"a file", [&] { return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600); }, 0},
      {"a full device", [] { return ::open("/dev/full", O_WRONLY); }, ENOSPC},
      {"a pipe without a reader",
       [] {
         int ends[2] = {-1, -1};
         if (::pipe(ends) != 0) return -1;
         ::close(ends[0]);
         return ends[1];
       },
       EPIPE},
  };
  // Small writes that fill the buffer, one larger than it, and a last small one.
  const std::string line(100, 'x'), block(200000, 'y');
  const size_t total = 1000 * (line.size() + 1) + block.size() + 3;
  void (*const saved)(int) = ::signal(SIGPIPE, SIG_IGN);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const int fd = c.open();
    ASSERT_GE(fd, 0);
    {
      platform::DescriptorOutput output(fd);
      std::ostream out(&output);
      for (int i = 0; i < 1000; ++i) out << line << '\n';
      out << block << "end";
      out.flush();
      EXPECT_EQ(output.FirstError(), c.error);
      EXPECT_EQ(static_cast<bool>(out), c.error == 0);
    }
    ::close(fd);
  }
  ::signal(SIGPIPE, saved);
  EXPECT_EQ(test_support::ReadAll(file).size(), total);
}

}  // namespace
