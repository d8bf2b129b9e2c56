/*
 * Tests a list that copies its items into a named shared-memory block, which other lists and
 * processes with the same name open and read. TIntMemList fills in the per-item hooks:
 * SizeofHolderData gives each item's size, WriteHolderToMap writes an 8 prefix and then the value,
 * and ReadHolderFromMap reads the value back. The tests drive CopyToMemmap, MoveToMemmap and
 * LoadFromMemmap and compare raw block bytes. The block begins with a 32-bit total T that counts
 * itself, so T is 4 for no items and 20 for two. Loads reject a T of 0 or a T that does not fit
 * the items. Forked children play other processes that write into the block, die while writing or
 * hang while writing.
 */
#include "runtime1/lists/myStreamMemLists.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "list_test_support.h"
#include "platform/shared_memory.h"
#include "platform/utf16_text.h"

using list_tests::ToHex;

namespace {

// A list of 32-bit integers; each item travels as the prefix 8 (its total size) and the value.
class TIntMemList : public TMyStreamMemList<int32_t> {
 public:
  using TMyStreamMemList::TMyStreamMemList;

  // An item index whose write fails, to stand for a block that takes no more.
  int32_t failing_item = -1;
  // Size reported for every item. The default of 8 matches the bytes WriteHolderToMap really
  // writes; tests set it to sizes the layout must refuse.
  int32_t item_size = 8;

  int32_t SizeofHolderData(int32_t) override { return item_size; }
  // Writes at FPosition, which each WriteToMemmap moves past what it wrote. Returning false for
  // failing_item stops the copy with that item unwritten.
  bool WriteHolderToMap(int32_t i) override {
    if (i == failing_item) return false;
    const int32_t prefix = 8;
    const int32_t value = At(i);
    // The first write advances FPosition by 4, so the value lands right after the prefix. With
    // `&&`, a failed prefix write skips the value write.
    return memmap->WriteToMemmap(&prefix, memmap->FPosition, 4) &&
           memmap->WriteToMemmap(&value, memmap->FPosition, 4);
  }
  // Reads only the value, not the prefix, starting at FPosition. It returns 4 after adding the
  // value, or 0 without adding anything when fewer than 4 bytes were read.
  int32_t ReadHolderFromMap() override {
    int32_t value = 0;
    if (memmap->ReadFromMemmap(&value, memmap->FPosition, 4) != 4) return 0;
    Add(value);
    return 4;
  }

  void Fill(std::initializer_list<int32_t> values) {
    for (int32_t v : values) Add(v);
  }
  void FillCount(int32_t n) {
    for (int32_t v = 0; v < n; ++v) Add(v);
  }
  // Exposes the stored items directly, so tests can compare whole contents in one check.
  const std::vector<int32_t> &Values() const { return fItems; }
  // The block's first `n` bytes as hex.
  std::string Bytes(int64_t n) const {
    // Returns a marker string instead of reading past the mapping, so a too-short view fails the
    // comparison readably.
    if (memmap->MappedSize() < n) return "short view";
    const uint8_t *base = memmap->Base();
    return ToHex(std::vector<uint8_t>(base, base + n));
  }
};

// The path under which the system shows a list's block.
std::filesystem::path ObjectPath(const std::u16string &list_name) {
  // POSIX shared-memory objects appear under /dev/shm on Linux, so this path exists exactly as
  // long as the block's object does.
  return "/dev/shm" + platform::SharedMemoryObjectName(TFlexibleSizeMap::BlockName(list_name));
}

// Each test gets a name of its own; afterwards its block must be gone (it is removed when a
// test left it behind, and the test fails).
class MemListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter is shared by all tests in this process. Combined with the pid and the test name,
    // it keeps both parallel runs and successive tests off each other's blocks.
    static int counter = 0;
    name_ = platform::Utf8ToUtf16("t" + std::to_string(getpid()) + "_" + std::to_string(++counter) +
                                  "_" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  // Unlinking a leftover object keeps it from leaking into later tests or runs. The expectation
  // still fails the test that left it.
  void TearDown() override {
    const std::string object = platform::SharedMemoryObjectName(TFlexibleSizeMap::BlockName(name_));
    const bool left = std::filesystem::exists(ObjectPath(name_));
    if (left) shm_unlink(object.c_str());
    EXPECT_FALSE(left) << "block left behind";
  }

  // Runs `child` in a forked process that ends with _exit(its result), so that no test
  // machinery runs twice; returns the child's id.
  template <typename Child>
  pid_t Fork(Child child) {
    const pid_t pid = fork();
    // _exit skips atexit handlers and static destructors in the child, so the parent's test
    // framework state is not flushed or reported a second time. The lambda's result becomes the
    // exit status.
    if (pid == 0) _exit(child());
    return pid;
  }

  std::u16string name_;
};

// A brand-new block is mapped at 8 bytes and holds only T = 4, which loads as an empty list.
TEST_F(MemListTest, NewBlockHoldsItsSizeAndLoadsEmpty) {
  TIntMemList list(name_);
  ASSERT_TRUE(list.memmap->IsOpen());
  EXPECT_EQ(list.memmap->MappedSize(), 8);
  EXPECT_EQ(list.memmap->Size(), 4);
  EXPECT_EQ(list.Bytes(4), "04 00 00 00");
  EXPECT_TRUE(list.LoadFromMemmap());
  EXPECT_EQ(list.Count(), 0);

  // Moving an empty list still succeeds and sets data_only_in_memmap. Loading clears the flag
  // again.
  EXPECT_TRUE(list.MoveToMemmap());
  EXPECT_TRUE(list.data_only_in_memmap);
  EXPECT_EQ(list.Bytes(4), "04 00 00 00");
  EXPECT_TRUE(list.LoadFromMemmap());
  EXPECT_FALSE(list.data_only_in_memmap);
  EXPECT_EQ(list.Count(), 0);
}

// Two items of 8 bytes each give T = 4 + 2 × 8 = 20 = 0x14. Each item is the prefix 08 followed by
// its value.
TEST_F(MemListTest, ItemsAreLaidOutAfterTheTotal) {
  TIntMemList list(name_);
  list.Fill({7, 9});
  ASSERT_TRUE(list.CopyToMemmap());
  EXPECT_EQ(list.Bytes(20), "14 00 00 00 08 00 00 00 07 00 00 00 08 00 00 00 09 00 00 00");
  // The mapping grows past the 8 bytes of a new block to at least 24, while Size stays at T.
  EXPECT_GE(list.memmap->MappedSize(), 24);
  EXPECT_EQ(list.memmap->Size(), 20);
  ASSERT_TRUE(list.LoadFromMemmap());
  EXPECT_EQ(list.Values(), (std::vector<int32_t>{7, 9}));
}

// `early` mapped the block while it was only 8 bytes long. Its load still sees all 5000 items, so
// loading follows the block's growth rather than the view size it opened with.
TEST_F(MemListTest, ListsOfOneNameShareTheBlockWhileOneHoldsIt) {
  auto writer = std::make_unique<TIntMemList>(name_);
  TIntMemList early(name_);  // made while the block is still 8 bytes long
  writer->FillCount(5000);
  ASSERT_TRUE(writer->CopyToMemmap());
  ASSERT_TRUE(early.LoadFromMemmap());
  EXPECT_EQ(early.Values(), writer->Values());

  writer.reset();  // another holder remains: the block and its data stay
  EXPECT_TRUE(std::filesystem::exists(ObjectPath(name_)));
  TIntMemList late(name_);
  ASSERT_TRUE(late.LoadFromMemmap());
  EXPECT_EQ(late.Count(), 5000);
  EXPECT_EQ(late.Values().back(), 4999);
}

// When the only holder is destroyed, the block's object is removed.
TEST_F(MemListTest, BlockOfNoHolderStartsEmpty) {
  { TIntMemList first(name_); }
  EXPECT_FALSE(std::filesystem::exists(ObjectPath(name_)));

  // A holder that ends without letting go leaves its object behind; the next list starts it
  // afresh as a new block would be.
  const pid_t pid = Fork([&] {
    // Leaked on purpose, so its destructor never runs and the child exits still holding the block.
    auto *list = new TIntMemList(name_);
    list->Fill({7, 9});
    return list->CopyToMemmap() ? 0 : 1;
  });
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(std::filesystem::exists(ObjectPath(name_)));

  // The object left by the dead child still holds T = 20 and two items. A new list with no live
  // holder resets it to T = 4 and an 8-byte mapping.
  TIntMemList list(name_);
  EXPECT_EQ(list.Bytes(4), "04 00 00 00");
  EXPECT_EQ(list.memmap->MappedSize(), 8);
  ASSERT_TRUE(list.LoadFromMemmap());
  EXPECT_EQ(list.Count(), 0);
}

// Writing item 2 fails, so the move reports false and keeps all three items in the list.
TEST_F(MemListTest, MoveEmptiesTheListOnlyAfterAGoodCopy) {
  TIntMemList list(name_);
  list.Fill({7, 9, 11});
  list.failing_item = 2;
  EXPECT_FALSE(list.MoveToMemmap());
  EXPECT_EQ(list.Values(), (std::vector<int32_t>{7, 9, 11}));
  EXPECT_FALSE(list.data_only_in_memmap);
  // The half-written block reads as damaged, not as two items.
  EXPECT_EQ(list.Bytes(4), "00 00 00 00");
  // A second list on the same name sees T = 0 and rejects the block rather than reading the
  // partial data.
  TIntMemList reader(name_);
  EXPECT_FALSE(reader.LoadFromMemmap());
  EXPECT_EQ(reader.Count(), 0);

  // With no failing item, the move copies all three, empties the list and marks the data as held
  // only in the block.
  list.failing_item = -1;
  ASSERT_TRUE(list.MoveToMemmap());
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(list.data_only_in_memmap);
  ASSERT_TRUE(list.LoadFromMemmap());
  EXPECT_EQ(list.Values(), (std::vector<int32_t>{7, 9, 11}));
  EXPECT_FALSE(list.data_only_in_memmap);
}

// Case 1 is 4 + 2 × 2^30 bytes, which does not fit in int32. Case 2 is an item too small to hold
// its own 4-byte prefix. Case 3 is a negative size.
TEST_F(MemListTest, CopyRefusesItemSizesTheLayoutCannotHold) {
  struct Case {
    const char *what;
    int32_t item_size;
    int32_t items;
  };
  const Case cases[] = {
      {"total past 2^31 - 5", 1 << 30, 2},
      {"item smaller than its prefix", 3, 1},
      {"negative item size", -8, 1},
  };
  TIntMemList list(name_);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The same list is reused for every case, so it is cleared before each one.
    list.Clear();
    list.FillCount(c.items);
    list.item_size = c.item_size;
    EXPECT_FALSE(list.MoveToMemmap());
    EXPECT_EQ(list.Count(), c.items);
    // Each refusal happens before the block grows or any byte is written: T stays 4 and the
    // mapping stays 8 bytes.
    EXPECT_EQ(list.Bytes(4), "04 00 00 00");
    EXPECT_EQ(list.memmap->MappedSize(), 8);
  }
}

TEST_F(MemListTest, DamagedBlocksLoadAsFalse) {
  struct Patch {
    int32_t offset;
    int32_t value;
  };
  struct Case {
    const char *what;
    std::vector<Patch> patches;
  };
  // The block holds [7, 9]: T at 0, prefixes at 4 and 12, values at 8 and 16.
  const Case cases[] = {
      {"writer at work (T = 0)", {{0, 0}}},
      {"T below 4", {{0, 3}}},
      {"negative T", {{0, -20}}},
      {"T beyond the block", {{0, 1000}}},
      {"prefix 0 before T", {{12, 0}}},
      {"negative prefix", {{4, -1}}},
      {"T inside the second item", {{0, 16}}},
      {"T cuts the second item's data", {{0, 18}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh list for each case moves [7, 9] into the block, which empties it, and then one field
    // is patched.
    TIntMemList list(name_);
    list.Fill({7, 9});
    ASSERT_TRUE(list.MoveToMemmap());
    for (const Patch &p : c.patches) ASSERT_TRUE(list.memmap->SetMemL(p.offset, p.value));
    // A rejected load adds no items and leaves data_only_in_memmap set, because the data has not
    // come back.
    EXPECT_FALSE(list.LoadFromMemmap());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.data_only_in_memmap);
  }
}

// A second map opened on an existing block takes its Size from T, limited to what the block can
// hold. With T = 2^30 and a 24-byte mapping it reports 24 - 4 = 20, and with T = -7 it reports 0.
TEST_F(MemListTest, ExistingBlockSizeIsBoundedByItsLength) {
  TIntMemList holder(name_);
  holder.Fill({7, 9});
  ASSERT_TRUE(holder.CopyToMemmap());
  const int64_t length = holder.memmap->MappedSize();
  ASSERT_TRUE(holder.memmap->SetMemL(0, 1 << 30));
  TFlexibleSizeMap other(name_, 4);
  EXPECT_EQ(other.Size(), length - 4);
  ASSERT_TRUE(holder.memmap->SetMemL(0, -7));
  TFlexibleSizeMap third(name_, 4);
  EXPECT_EQ(third.Size(), 0);
}

// Reads are bounded by Size (20), not by the 24-byte view. For example, 16 + 8 returns only the 4
// bytes up to 20, and 19 + 4 returns 1.
TEST_F(MemListTest, AccessesStayWithinTheView) {
  TIntMemList list(name_);
  list.Fill({7, 9});
  ASSERT_TRUE(list.CopyToMemmap());  // size 20, view of 24 bytes
  TFlexibleSizeMap &map = *list.memmap;
  uint8_t buffer[64] = {};
  struct ReadCase {
    int32_t index, count, read;
  };
  const ReadCase reads[] = {{16, 8, 4}, {0, 64, 20}, {19, 4, 1}, {20, 4, 0},
                            {-4, 4, 0}, {4, -1, 0},  {4, 0, 0}};
  for (const ReadCase &r : reads) {
    SCOPED_TRACE(std::to_string(r.index) + "+" + std::to_string(r.count));
    EXPECT_EQ(map.ReadFromMemmap(buffer, r.index, r.count), r.read);
    // FPosition ends at index + bytes read even when nothing was read, so a read at -4 leaves it
    // at -4.
    EXPECT_EQ(map.FPosition, r.index + r.read);
  }
  EXPECT_EQ(map.ReadFromMemmap(buffer, 16, 8), 4);
  EXPECT_EQ(std::memcmp(buffer, "\x09\0\0\0", 4), 0);

  // Writes are bounded by the view rather than Size: 4 bytes at 20 fit within 24.
  EXPECT_TRUE(map.WriteToMemmap(buffer, 20, 4));
  EXPECT_EQ(map.FPosition, 24);
  // A refused write still moves FPosition to the requested index (21), not back to where it was
  // before.
  EXPECT_FALSE(map.WriteToMemmap(buffer, 21, 4));
  EXPECT_EQ(map.FPosition, 21);
  EXPECT_FALSE(map.WriteToMemmap(buffer, -1, 1));
  EXPECT_FALSE(map.WriteToMemmap(buffer, 0, -1));
  // SetMemL needs all 4 bytes inside the view: 21 + 4 = 25 exceeds 24. GetMemL answers 0 outside
  // the view.
  EXPECT_FALSE(map.SetMemL(21, 1));
  EXPECT_FALSE(map.SetMemL(-1, 1));
  EXPECT_EQ(map.GetMemL(21), 0);
  EXPECT_EQ(map.GetMemL(-2), 0);
  EXPECT_EQ(map.GetMemL(16), 9);
  // Offset 24, one past the end of the view, still converts; 25 and negative offsets give null.
  EXPECT_EQ(map.ConvertPointer(24), map.Base() + 24);
  EXPECT_EQ(map.ConvertPointer(25), nullptr);
  EXPECT_EQ(map.ConvertPointer(-1), nullptr);
  EXPECT_EQ(*map.PositionPtr(), map.FPosition);
}

TEST_F(MemListTest, ClosedBlockAnswersFalseAndKeepsTheList) {
  // A 300-character name cannot open a block. Every accessor then gives a neutral answer, and the
  // list keeps its own items.
  const std::u16string too_long(300, u'x');
  TIntMemList list(too_long);
  EXPECT_FALSE(list.memmap->IsOpen());
  EXPECT_EQ(list.memmap->Size(), 0);
  EXPECT_EQ(list.memmap->MapHandle(), 0);
  EXPECT_EQ(list.memmap->Base(), nullptr);
  EXPECT_EQ(list.memmap->GetMemL(0), 0);
  EXPECT_FALSE(list.memmap->SetMemL(0, 1));
  EXPECT_FALSE(list.LoadFromMemmap());
  list.Fill({7});
  EXPECT_FALSE(list.MoveToMemmap());
  EXPECT_EQ(list.Count(), 1);
  EXPECT_FALSE(list.data_only_in_memmap);
}

TEST_F(MemListTest, ClosedBlockIsSetUpAgainByTheNextCopy) {
  TIntMemList list(name_);
  // After an explicit Close, loading fails, but the next copy opens and sets up the block again.
  list.memmap->Close();
  EXPECT_FALSE(list.memmap->IsOpen());
  EXPECT_EQ(list.memmap->Size(), 0);
  EXPECT_FALSE(list.LoadFromMemmap());
  list.Fill({7, 9});
  ASSERT_TRUE(list.CopyToMemmap());
  EXPECT_EQ(list.Bytes(20), "14 00 00 00 08 00 00 00 07 00 00 00 08 00 00 00 09 00 00 00");
}

// ---- Other processes ----

TEST_F(MemListTest, ForkedWriterGrowsTheBlockThisProcessHolds) {
  // This list maps the block at 8 bytes before the child writes 20000 items, so T = 4 + 20000 × 8.
  TIntMemList list(name_);
  const pid_t pid = Fork([&] {
    TIntMemList writer(name_);
    writer.FillCount(20000);
    return writer.CopyToMemmap() ? 0 : 1;
  });
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(list.LoadFromMemmap());
  ASSERT_EQ(list.Count(), 20000);
  EXPECT_EQ(list.Values()[12345], 12345);
}

TEST_F(MemListTest, WriterKilledMidCopyLeavesADamagedBlockAndNoLock) {
  // The block starts out holding [1, 2], so the killed copy damages data that was already there.
  TIntMemList list(name_);
  list.Fill({1, 2});
  ASSERT_TRUE(list.CopyToMemmap());
  const pid_t pid = Fork([&] {
    TIntMemList writer(name_);
    writer.FillCount(1000);
    int calls = 0;
    // The copy calls this hook as it works. Killing the child on the 500th call leaves the block
    // half rewritten, with the writer gone.
    AYieldProcessProc = [&calls] {
      if (++calls == 500) raise(SIGKILL);
    };
    writer.CopyToMemmap();
    return 0;
  });
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status));

  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(list.LoadFromMemmap());
  // The damaged block is rejected at once rather than after a lock wait.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(list.Count(), 0);
  // The dead writer's lock went with it: this list writes and reads again at once.
  list.Fill({5});
  ASSERT_TRUE(list.CopyToMemmap());
  ASSERT_TRUE(list.LoadFromMemmap());
  EXPECT_EQ(list.Values(), (std::vector<int32_t>{5}));
}

// The child writes one byte to the pipe once it is mid-copy and then pauses forever, never
// finishing.
TEST_F(MemListTest, HungWriterHoldsReadersUpOnlyForAWhile) {
  TIntMemList list(name_);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = Fork([&] {
    TIntMemList writer(name_);
    writer.FillCount(1000);
    int calls = 0;
    AYieldProcessProc = [&] {
      if (++calls != 500) return;
      const char byte = 1;
      if (write(ready[1], &byte, 1) != 1) _exit(2);
      for (;;) pause();
    };
    writer.CopyToMemmap();
    return 1;
  });
  // Closing the parent's write end makes read return 0 if the child dies without signalling,
  // instead of blocking forever.
  close(ready[1]);
  char byte = 0;
  const bool writing = read(ready[0], &byte, 1) == 1;
  close(ready[0]);

  const auto start = std::chrono::steady_clock::now();
  // `&&` skips the load when the child never got mid-copy.
  const bool loaded = writing && list.LoadFromMemmap();
  const auto waited = std::chrono::steady_clock::now() - start;
  // The child is killed and reaped before the assertions, so a failed ASSERT cannot leave it
  // paused forever.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(writing);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(list.Count(), 0);
  // The load waits at least the lock timeout and fails, but not for long after it.
  EXPECT_GE(waited, std::chrono::seconds(kMemmapLockWaitSeconds));
  EXPECT_LT(waited, std::chrono::seconds(kMemmapLockWaitSeconds + 3));
}

}  // namespace
