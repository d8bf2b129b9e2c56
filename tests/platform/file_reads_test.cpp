// Whole and prefix reads of files that are not regular files (a pipe named as bash's
// <(zcat x.gz) names one, a FIFO, an endless device) come as streams under the cap; and a file
// cut short after it was read whole keeps the bytes read. Each read runs in a child process
// bounded in time and memory: an open that never returns, a read that never ends or a SIGBUS
// fails its case alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bounded_child.h"
#include "platform/files.h"
#include "test_support.h"

namespace {

using test_support::ChildEnd;
using test_support::ChildLimits;
using test_support::RunInChild;
using test_support::TempDir;

// What one reading gives: the bytes, or a failure with its message.
struct Reading {
  std::optional<std::vector<uint8_t>> bytes;
  std::string error;
};

// A source of bytes that is not a regular file: its name, and what must be done for a reader
// to see its bytes (a thread that writes them, joined by `finish`).
struct Source {
  std::string name;
  std::thread writer;
};

const std::string kText = [] {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "alpha beta ";
  return text;
}();

// Writes the text to a descriptor and closes it.
void WriteText(int fd) {
  for (size_t at = 0; at < kText.size();) {
    const ssize_t n = ::write(fd, kText.data() + at, kText.size() - at);
    if (n <= 0) break;
    at += static_cast<size_t>(n);
  }
  ::close(fd);
}

// A FIFO in the folder, written by a thread once a reader opens it.
Source Fifo(const TempDir &dir) {
  const std::string name = dir / "fifo";
  ::mkfifo(name.c_str(), 0600);
  return {name, std::thread([name] { WriteText(::open(name.c_str(), O_WRONLY)); })};
}

// A pipe named by its descriptor under /dev/fd, as bash names a process substitution.
Source Pipe(const TempDir &) {
  int ends[2] = {-1, -1};
  if (::pipe(ends) != 0) return {};
  return {"/dev/fd/" + std::to_string(ends[0]), std::thread([fd = ends[1]] { WriteText(fd); })};
}

// A device that never ends.
Source Zeros(const TempDir &) {
  return {"/dev/zero", std::thread()};
}

struct Reader {
  const char *name;
  std::function<Reading(const std::string &)> read;
  size_t wanted;  // the bytes of the source it reads (0: all)
};

const Reader kReaders[] = {
    {"ReadWholeFile",
     [](const std::string &name) {
       Reading r;
       r.bytes = platform::ReadWholeFile(name, &r.error);
       return r;
     },
     0},
    {"MapWholeFile",
     [](const std::string &name) {
       Reading r;
       if (auto whole = platform::MapWholeFile(name, &r.error))
         r.bytes.emplace(whole->span().begin(), whole->span().end());
       return r;
     },
     0},
    {"ReadFilePrefix",
     [](const std::string &name) {
       Reading r;
       r.bytes = platform::ReadFilePrefix(name, 10, &r.error);
       return r;
     },
     10},
};

TEST(FileReads, PipesFifosAndDevicesAreReadAsStreamsUnderTheCap) {
  struct Case {
    const char *what;
    Source (*make)(const TempDir &);
    bool endless;
  } cases[] = {
      {"a FIFO", Fifo, false},
      {"a pipe named under /dev/fd", Pipe, false},
      {"/dev/zero", Zeros, true},
  };
  for (const Case &c : cases) {
    for (const Reader &reader : kReaders) {
      SCOPED_TRACE(std::string(c.what) + ", " + reader.name);
      // The child answers 0 when the reading is what the case wants, else the number of the
      // first check that failed.
      const ChildEnd end = RunInChild(
          [&] {
            TempDir dir;
            Source source = c.make(dir);
            const Reading r = reader.read(source.name);
            if (source.writer.joinable()) source.writer.join();
            const bool whole = reader.wanted == 0;
            if (c.endless && whole)
              return !r.bytes && r.error.find("limit") != std::string::npos ? 0 : 1;
            if (!r.bytes) return 2;
            const size_t size = whole ? kText.size() : reader.wanted;
            if (r.bytes->size() != size) return 3;
            if (c.endless) return std::accumulate(r.bytes->begin(), r.bytes->end(), 0) == 0 ? 0 : 4;
            return std::equal(r.bytes->begin(), r.bytes->end(), kText.begin()) ? 0 : 5;
          },
          ChildLimits{.seconds = 60, .address_space = 2ull << 30});
      EXPECT_TRUE(end.Succeeded()) << end.Describe();
    }
  }
}

// A whole file read and then cut to nothing (a text truncated while a job reads it) keeps the
// bytes that were read: reading them never raises SIGBUS, as bytes of a mapping past the file's
// new end would.
TEST(FileReads, AFileCutShortAfterItWasReadKeepsItsBytes) {
  TempDir dir;
  const std::string name = dir / "big.txt";
  std::vector<uint8_t> bytes(1 << 20);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>('a' + i % 26);
  test_support::WriteAll(name, bytes);
  const uint64_t sum = std::accumulate(bytes.begin(), bytes.end(), uint64_t{0});
  const ChildEnd end = RunInChild(
      [&] {
        const auto whole = platform::MapWholeFile(name);
        if (!whole || whole->size() != bytes.size()) return 1;
        if (::truncate(name.c_str(), 0) != 0) return 2;
        const std::span<const uint8_t> read = whole->span();
        return std::accumulate(read.begin(), read.end(), uint64_t{0}) == sum ? 0 : 3;
      },
      ChildLimits{.seconds = 60, .address_space = 1ull << 30});
  EXPECT_TRUE(end.Succeeded()) << end.Describe();
}

}  // namespace
