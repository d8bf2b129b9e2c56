#include "cli/terminal_presenter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/utf16_text.h"
#include "test_support.h"

namespace {

// The answer to a folder question typed as `input` (the write end closed after it).
std::u16string Answered(const std::string &input, const std::u16string &offered) {
  int fds[2];
  if (::pipe(fds) != 0) return u"(no pipe)";
  const bool written =
      ::write(fds[1], input.data(), input.size()) == static_cast<ssize_t>(input.size());
  ::close(fds[1]);
  qv7::TTerminalPresenter terminal(fds[0]);
  const std::u16string answer =
      written ? terminal.ChooseFolder({u"Pick", u"Use", offered}) : u"(not written)";
  ::close(fds[0]);
  return answer;
}

TEST(TerminalPresenter, FolderQuestion) {
  test_support::TempDir dir;
  const std::u16string folder = platform::Utf8ToUtf16(dir.path());
  const struct {
    const char *name;
    std::string input;
    std::u16string offered, expected;
  } cases[] = {
      {"a folder typed", dir.path() + "\n", u"/offered", folder},
      {"a missing folder asks again", dir.path() + "/nope\n" + dir.path() + "\n", u"", folder},
      {"Enter takes the folder offered", "\n", u"/offered", u"/offered"},
      {"Enter without an offer asks again", "\n" + dir.path() + "\n", u"", folder},
      {"dash cancels", "-\n", u"/offered", u""},
      {"end of input cancels", "", u"/offered", u""},
      {"end of input within a line cancels", dir.path(), u"/offered", u""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Answered(c.input, c.offered), c.expected);
  }
}

}  // namespace
