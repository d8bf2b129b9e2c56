// The bounded external sort: first its guard (it removes only what it made, in its own scratch
// folder), then its order against std::stable_sort with budgets that force many runs, and the
// runs' removal when the sink raises.
#include "runtime1/index/run_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using test_support::ReadAll;
using test_support::TempDir;
using test_support::WriteAll;
using test_support::WriteText;

namespace fs = std::filesystem;

// A record sorted by key alone; added keeps its insertion index so ties can show whether order is
// kept, and position is random payload checked to arrive intact.
struct Posting {
  uint32_t key;
  uint32_t added;  // the order of adding, to see stability
  uint64_t position;
};
// Compares key only, so records with equal keys are ties whose relative order a stable sort must
// keep.
struct ByKey {
  bool operator()(const Posting &a, const Posting &b) const { return a.key < b.key; }
};

// The seed makes the records repeat across runs; keys fall in [0, keys), so a small keys value
// gives many ties.
std::vector<Posting> RandomPostings(size_t count, uint32_t keys, unsigned seed) {
  std::mt19937_64 random(seed);
  std::vector<Posting> records(count);
  for (size_t i = 0; i < count; ++i)
    records[i] = {static_cast<uint32_t>(random() % keys), static_cast<uint32_t>(i), random()};
  return records;
}

// Names are sorted so comparisons do not depend on the order the directory iterator yields.
std::vector<std::string> Entries(const std::string &folder) {
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A budget of four records writes a run as each batch of four fills, so 20 records give 5 runs
// while adding.
TEST(RunSort, LeavesAFileItDidNotWriteAndTheFolderHoldingIt) {
  TempDir parent;
  std::string scratch;
  {
    qv7::RunSorter<Posting, ByKey> sorter(4 * sizeof(Posting), parent.path());
    for (const Posting &p : RandomPostings(20, 5, 1)) sorter.Add(p);
    ASSERT_EQ(sorter.RunCount(), 5u);
    scratch = sorter.ScratchPath();
    ASSERT_EQ(fs::path(scratch).parent_path(), fs::path(parent.path()));
    // A file the sorter did not write is put into its scratch folder; it must survive, and so must
    // the folder that holds it.
    WriteText(scratch + "/someone-elses.txt", "keep me");
    size_t seen = 0;
    sorter.Finish([&](const Posting &) { ++seen; });
    EXPECT_EQ(seen, 20u);
  }
  // After the sorter is destroyed, only the foreign file remains, so only run files were removed.
  EXPECT_EQ(Entries(scratch), std::vector<std::string>{"someone-elses.txt"});
}

TEST(RunSort, TouchesNothingInTheParentFolderButItsOwnScratchFolder) {
  TempDir parent;
  WriteText(parent / "keep.txt", "mine");
  // This file is named like a run file, to show that name alone does not make it the sorter's.
  WriteText(parent / "sub/run-000000", "also mine");
  {
    qv7::RunSorter<Posting, ByKey> sorter(16 * sizeof(Posting), parent.path());
    for (const Posting &p : RandomPostings(100, 10, 2)) sorter.Add(p);
    EXPECT_GT(sorter.RunCount(), 1u);
    // While runs exist, the scratch folder is the third entry beside keep.txt and sub.
    EXPECT_EQ(Entries(parent.path()).size(), 3u);  // keep.txt, sub and the scratch folder
    sorter.Finish([](const Posting &) {});
    // The scratch folder is gone right after Finish, before the sorter is destroyed.
    EXPECT_EQ(Entries(parent.path()), (std::vector<std::string>{"keep.txt", "sub"}));
  }
  EXPECT_EQ(ReadAll(parent / "keep.txt"), std::vector<uint8_t>({'m', 'i', 'n', 'e'}));
  EXPECT_EQ(Entries(parent / "sub"), std::vector<std::string>{"run-000000"});
}

TEST(RunSort, SortsAsStableSortDoesWithAnyBudget) {
  struct Case {
    const char *name;
    size_t records;
    // With a budget of 3 bytes, smaller than one Posting, every Add writes its own run: 300
    // records give 300 runs.
    size_t budget_records;  // 0: a budget smaller than one record
    // Full batches spill while adding, so this is records divided by budget_records, rounded down:
    // 10000 / 64 = 156, 1024 / 128 = 8, 1500 / 1000 = 1.
    size_t runs_while_adding;
  };
  const Case cases[] = {
      {"nothing", 0, 8, 0},
      {"all in memory", 1000, 1000 + 1, 0},
      {"one record a run", 300, 0, 300},
      {"many small runs", 10'000, 64, 156},
      {"runs filled exactly", 1024, 128, 8},
      {"a run and a batch left in memory", 1500, 1000, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TempDir parent;
    const std::vector<Posting> records = RandomPostings(c.records, 97, 3);
    const size_t budget = c.budget_records == 0 ? 3 : c.budget_records * sizeof(Posting);
    qv7::RunSorter<Posting, ByKey> sorter(budget, parent.path());
    for (const Posting &p : records) sorter.Add(p);
    EXPECT_EQ(sorter.RunCount(), c.runs_while_adding);
    std::vector<Posting> sorted;
    sorter.Finish([&](const Posting &p) { sorted.push_back(p); });
    std::vector<Posting> expected = records;
    // std::stable_sort by key alone is the reference, so ties must come out in order of added
    // across runs as well as within them.
    std::stable_sort(expected.begin(), expected.end(), ByKey());
    ASSERT_EQ(sorted.size(), expected.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
      ASSERT_EQ(sorted[i].key, expected[i].key) << i;
      ASSERT_EQ(sorted[i].added, expected[i].added) << i;
      ASSERT_EQ(sorted[i].position, expected[i].position) << i;
    }
    EXPECT_TRUE(Entries(parent.path()).empty());
  }
}

TEST(RunSort, SpillsToThePrivateTemporaryFolderByDefault) {
  // With no folder given, runs go under platform::PrivateTempFolder and uint64_t values use the
  // default ordering.
  qv7::RunSorter<uint64_t> sorter(10 * sizeof(uint64_t));
  // Values are added in descending order, so the output must be the whole input reversed: 35
  // values over a budget of 10 give 3 runs and 5 left in memory.
  for (uint64_t i = 0; i < 35; ++i) sorter.Add(1000 - i);
  const std::string scratch = sorter.ScratchPath();
  EXPECT_EQ(fs::path(scratch).parent_path(), fs::path(platform::PrivateTempFolder()));
  std::vector<uint64_t> out;
  sorter.Finish([&](uint64_t v) { out.push_back(v); });
  EXPECT_TRUE(std::is_sorted(out.begin(), out.end()));
  EXPECT_EQ(out.size(), 35u);
  EXPECT_FALSE(fs::exists(scratch));
}

TEST(RunSort, RemovesItsRunsWhenTheSinkRaises) {
  TempDir parent;
  std::string scratch;
  {
    qv7::RunSorter<Posting, ByKey> sorter(32 * sizeof(Posting), parent.path());
    for (const Posting &p : RandomPostings(1000, 50, 4)) sorter.Add(p);
    scratch = sorter.ScratchPath();
    ASSERT_TRUE(fs::is_directory(scratch));
    size_t seen = 0;
    // The sink throws on its 100th record; the exception passes through Finish unchanged.
    EXPECT_THROW(sorter.Finish([&](const Posting &) {
      if (++seen == 100) throw std::runtime_error("the sink gave up");
    }),
                 std::runtime_error);
    // Gone as Finish ends, not only when the sorter does.
    EXPECT_FALSE(fs::exists(scratch));
    // Once Finish has ended, even by exception, the sorter refuses further Adds with
    // std::logic_error.
    EXPECT_THROW(sorter.Add(Posting{}), std::logic_error);
  }
  EXPECT_TRUE(Entries(parent.path()).empty());
}

TEST(RunSort, AFolderThatCannotBeMadeRaisesAndStopsTheSorter) {
  TempDir parent;
  // The budget is two records, so the first Add stays in memory.
  qv7::RunSorter<uint32_t> sorter(2 * sizeof(uint32_t), parent / "no/such/folder");
  sorter.Add(1);
  // The second Add fills the budget and tries to write a run into a folder that cannot be made.
  EXPECT_THROW(sorter.Add(2), platform::FileOpenError);
  // After that failure the sorter is stopped: both Add and Finish raise std::logic_error, and
  // nothing is left in the parent.
  EXPECT_THROW(sorter.Add(3), std::logic_error);
  EXPECT_THROW(sorter.Finish([](uint32_t) {}), std::logic_error);
  EXPECT_TRUE(Entries(parent.path()).empty());
}

}  // namespace
