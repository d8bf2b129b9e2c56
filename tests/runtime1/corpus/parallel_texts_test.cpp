// Texts read on worker threads: the same texts and problems, in the same order, as one thread
// gives; failures of a handler, of the waiting thread, of the problem sink and of the walk end
// the run cleanly; the yield hook runs on the calling thread only.
#include "runtime1/corpus/parallel_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/yield_hook.h"
#include "platform/zip_archive.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using qv7::CorpusText;
using qv7::CorpusWalk;
using test_support::TempDir;

void Touch(const std::string &name, const std::string &text) {
  test_support::WriteText(name, text);
}

void MakeZip(const std::string &name,
             const std::vector<std::pair<std::string, std::string>> &files) {
  ASSERT_TRUE(test_support::WriteZip(name, files));
}

// A folder with many small texts in files and archives, an archive inside a file that does not
// say so by its name (several texts of one item), and problems of walking (a link to nothing,
// a damaged archive) and of reading (a .docx that holds no document) between them.
void MakeCorpus(const TempDir &dir) {
  std::vector<std::pair<std::string, std::string>> members;
  for (int i = 0; i < 60; ++i)
    members.emplace_back("m" + std::to_string(100 + i) + ".txt", "member " + std::to_string(i));
  MakeZip(dir / "a.zip", members);
  MakeZip(dir / "b-inner.dat", {{"x.txt", "X"}, {"y.txt", "Y"}, {"z.txt", "Z"}});
  MakeZip(dir / "c-bad.zip", {{"one.txt", "1"}});
  auto bytes = test_support::ReadAll(dir / "c-bad.zip");
  bytes.resize(bytes.size() / 2);
  test_support::WriteAll(dir / "c-bad.zip", bytes);
  Touch(dir / "d-report.docx", "PK\x03\x04 not a document");
  fs::create_symlink(dir / "gone.txt", dir / "e-broken.txt");
  for (int i = 0; i < 30; ++i) Touch(dir / ("f" + std::to_string(100 + i) + ".txt"), "file");
  Touch(dir / "sub/g.txt", "deeper");
}

struct Taken {
  std::vector<std::string> texts;  // name=bytes, in order
  std::string warnings;            // the problems, a line "NAME: why" each, then a failure
};

// A sink that writes the problems into `warnings`, a line each.
qv7::ProblemSink LinesInto(std::string &warnings) {
  return [&warnings](const qv7::TextProblem &p) { warnings += p.text + ": " + p.problem + "\n"; };
}

Taken OnOneThread(const std::vector<std::string> &operands) {
  Taken taken;
  std::string failure;
  try {
    qv7::ForEachText(
        operands, CorpusWalk{},
        [&](CorpusText &text) {
          taken.texts.push_back(text.name + "=" +
                                std::string(text.bytes.span().begin(), text.bytes.span().end()));
        },
        LinesInto(taken.warnings));
  } catch (const platform::Error &error) {
    failure = error.what();
  }
  taken.warnings += failure;
  return taken;
}

Taken OnThreads(const std::vector<std::string> &operands, int32_t workers) {
  // (item, worker, order met by the worker, text)
  std::vector<std::tuple<int64_t, int32_t, size_t, std::string>> met;
  std::vector<size_t> per_worker(static_cast<size_t>(workers));
  std::vector<int64_t> last_item(static_cast<size_t>(workers), -1);
  bool ascending = true;
  std::mutex mutex;
  std::atomic<bool> stop{false};
  Taken taken;
  std::string failure;
  const std::thread::id caller = std::this_thread::get_id();
  bool sink_elsewhere = false;
  const qv7::ProblemSink lines = LinesInto(taken.warnings);
  try {
    qv7::ForEachTextOnThreads(
        operands, CorpusWalk{}, workers, stop,
        [&](int32_t worker, int64_t item, CorpusText &text) {
          const std::lock_guard<std::mutex> lock(mutex);
          const size_t w = static_cast<size_t>(worker);
          ascending = ascending && item >= last_item[w];
          last_item[w] = item;
          met.emplace_back(
              item, worker, per_worker[w]++,
              text.name + "=" + std::string(text.bytes.span().begin(), text.bytes.span().end()));
        },
        [] {},
        [&](const qv7::TextProblem &problem) {
          sink_elsewhere = sink_elsewhere || std::this_thread::get_id() != caller;
          lines(problem);
        });
  } catch (const platform::Error &error) {
    failure = error.what();
  }
  taken.warnings += failure;
  EXPECT_FALSE(sink_elsewhere) << "the problem sink was called off the calling thread";
  EXPECT_TRUE(ascending) << "a worker met an item before one it had met";
  std::sort(met.begin(), met.end());
  for (const auto &m : met) taken.texts.push_back(std::get<3>(m));
  return taken;
}

TEST(ParallelTexts, SameTextsAndWarningsInTheSameOrderAsOneThread) {
  TempDir dir;
  MakeCorpus(dir);
  const std::string docx = dir / "d-report.docx", bad_zip = dir / "c-bad.zip";
  const struct Case {
    const char *what;
    std::vector<std::string> operands;
    int warnings;  // lines
  } cases[] = {
      {"folder", {dir.path()}, 3},
      {"the same archive twice, and a file", {dir / "a.zip", dir / "a.zip", dir / "f100.txt"}, 0},
      {"problems of walking and reading between texts",
       {docx, bad_zip, docx, dir / "a.zip", bad_zip, docx, dir / "b-inner.dat"},
       5},
      {"a missing operand after texts", {dir.path(), dir / "none", dir / "a.zip"}, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const Taken one = OnOneThread(c.operands);
    ASSERT_GT(one.texts.size(), 3u);
    ASSERT_EQ(std::count(one.warnings.begin(), one.warnings.end(), '\n'), c.warnings)
        << one.warnings;
    for (const int32_t workers : {2, 3, 8}) {
      SCOPED_TRACE(workers);
      const Taken many = OnThreads(c.operands, workers);
      EXPECT_EQ(many.texts, one.texts);
      EXPECT_EQ(many.warnings, one.warnings);
    }
  }
}

TEST(ParallelTexts, FailuresEndTheRunAndAreRaisedOnTheCallingThread) {
  TempDir dir;
  MakeCorpus(dir);
  for (const bool in_handler : {true, false}) {
    SCOPED_TRACE(in_handler ? "handler" : "waiting thread");
    std::atomic<bool> stop{false};
    std::atomic<int> handled{0};
    EXPECT_THROW(qv7::ForEachTextOnThreads(
                     {dir.path(), dir.path(), dir.path()}, CorpusWalk{}, 3, stop,
                     [&](int32_t, int64_t item, CorpusText &) {
                       ++handled;
                       if (in_handler && item == 5) throw std::runtime_error("handler");
                       // Slow enough that the waiting thread is called.
                       if (!in_handler) std::this_thread::sleep_for(std::chrono::milliseconds(2));
                     },
                     [&] {
                       if (!in_handler) throw std::runtime_error("wait");
                     },
                     nullptr),
                 std::runtime_error);
    EXPECT_TRUE(stop);
    // The run ended early: far fewer texts than the three folders hold.
    EXPECT_LT(handled, 150);
  }
}

// A problem sink that raises stops the run like a failing handler, and is not called again.
TEST(ParallelTexts, AFailingProblemSinkEndsTheRun) {
  TempDir dir;
  MakeCorpus(dir);
  std::atomic<bool> stop{false};
  int calls = 0;
  EXPECT_THROW(qv7::ForEachTextOnThreads(
                   {dir.path(), dir.path(), dir.path()}, CorpusWalk{}, 3, stop,
                   [](int32_t, int64_t, CorpusText &) {}, [] {},
                   [&](const qv7::TextProblem &) {
                     ++calls;
                     throw std::runtime_error("sink");
                   }),
               std::runtime_error);
  EXPECT_TRUE(stop);
  EXPECT_EQ(calls, 1);
}

std::thread::id hook_thread;
std::atomic<int> hook_calls{0}, hook_calls_elsewhere{0};
void RecordThread(void *) {
  ++(std::this_thread::get_id() == hook_thread ? hook_calls : hook_calls_elsewhere);
}

TEST(ParallelTexts, WorkersNeverYield) {
  TempDir dir;
  MakeCorpus(dir);
  const platform::YieldHook saved = platform::GetYieldHook();
  hook_thread = std::this_thread::get_id();
  platform::SetYieldHook({RecordThread, nullptr});
  std::atomic<bool> stop{false};
  qv7::ForEachTextOnThreads(
      {dir.path()}, CorpusWalk{}, 2, stop,
      [](int32_t, int64_t, CorpusText &) {
        platform::CallYieldHook();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      },
      [] { platform::CallYieldHook(); }, nullptr);
  platform::SetYieldHook(saved);
  EXPECT_EQ(hook_calls_elsewhere, 0);
  EXPECT_GT(hook_calls, 0);
}

}  // namespace
