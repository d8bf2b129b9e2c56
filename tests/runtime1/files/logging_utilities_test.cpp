// The log file, the yield hook and the timed waits.
#include "runtime1/files/logging_utilities.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/utf16_text.h"
#include "platform/yield_hook.h"
#include "runtime1/definitions/wdef_mini.h"
#include "runtime1/files/WinGenOk.h"
#include "test_support.h"

namespace {

using test_support::ReadAll;
using test_support::TempDir;
using test_support::WriteAll;

namespace fs = std::filesystem;

// Writes each code unit low byte first, the layout that follows an FF FE mark. A surrogate pair
// therefore stays two separate units.
std::vector<uint8_t> Utf16Le(std::u16string_view text) {
  std::vector<uint8_t> bytes;
  for (char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}

// Skips the first two bytes without checking them and drops a trailing odd byte, because the loop
// needs both bytes of a unit.
std::u16string TextAfterBom(const std::vector<uint8_t> &bytes) {
  std::u16string text;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    text.push_back(char16_t(bytes[i] | bytes[i + 1] << 8));
  return text;
}

// Each test gets its own log in a fresh folder, written as the controller; the log is
// switched off again afterwards.
class LogTest : public ::testing::Test {
 protected:
  // The shell tool is set so that entries carry the "(QV7): " tag. The log is pointed into this
  // test's own folder, and logging is turned on.
  void SetUp() override {
    saved_tool_ = current_tool_var;
    current_tool_var = tt_shell;
    name_ = dir_ / "qv.log";
    SetLogFilename(platform::Utf8ToUtf16(name_));
    keeping_log = true;
  }
  // Logging is turned off and the busy flag cleared before FinishLogging runs, and the saved tool
  // is restored, so no log state carries into the next test.
  void TearDown() override {
    keeping_log = false;
    LogWriterBusy() = false;
    FinishLogging();
    current_tool_var = saved_tool_;
  }
  // The folder member outlives TearDown, so FinishLogging can still reach the file that name_
  // names.
  TempDir dir_;
  std::string name_;
  tool_type saved_tool_ = tt_shell;
};

TEST_F(LogTest, FreshLogBeginsWithBomAsteriskLineAndStartLine) {
  // Fixed date and time formats make the header text predictable for the pattern below.
  // InitialiseGeneralSettings at the end refills the global settings afterwards.
  UserDefaultFormatSettings = TFormatSettings{};
  UserDefaultFormatSettings.ShortDateFormat = u"dd/mm/yyyy";
  UserDefaultFormatSettings.LongTimeFormat = u"hh:nn:ss";
  StartNewLogSection();
  const auto bytes = ReadAll(name_);
  std::vector<uint8_t> expected = {0xFF, 0xFE};
  const auto first = Utf16Le(u"(QV7): **********\r\n(QV7): LOG STARTED at ");
  expected.insert(expected.end(), first.begin(), first.end());
  ASSERT_GE(bytes.size(), expected.size());
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + expected.size()), expected);
  // expected counts the two BOM bytes, so (size - 2) / 2 is the number of code units to skip past
  // the fixed part of the header.
  const std::string rest =
      platform::Utf16ToUtf8(TextAfterBom(bytes).substr((expected.size() - 2) / 2));
  // The time after the date may be absent; only the date in dd/mm/yyyy form and the closing line
  // break are required.
  EXPECT_TRUE(std::regex_match(rest, std::regex(R"(\d\d/\d\d/\d{4}( \d\d:\d\d:\d\d)?\r\n)")))
      << rest;
  InitialiseGeneralSettings();
}

// Two separate ways nothing reaches the disk: logging off, or an empty file name. An empty name
// does not itself switch logging off.
TEST_F(LogTest, NothingIsWrittenWhileLoggingIsOffOrUnnamed) {
  keeping_log = false;
  AddToLogFile(u"x");
  StartNewLogSection();
  EXPECT_FALSE(fs::exists(name_));
  keeping_log = true;
  SetLogFilename(u"");
  AddToLogFile(u"x");
  EXPECT_FALSE(fs::exists(name_));
  EXPECT_TRUE(keeping_log);
}

TEST_F(LogTest, EntriesCarryTheTagAndOptionalLineBreaks) {
  current_tool_var = tt_tallyman;
  AddToLogFile(u"quit wdef, ", false);
  AddToLogFile(u"quit myKpSmall");
  current_tool_var = tt_any_main_tool;
  AddToLogFile(u"caf\u00e9 \U0001F600");
  EXPECT_EQ(TextAfterBom(ReadAll(name_)),
            u"(TL): quit wdef, (TL): quit myKpSmall\r\n(\?\?)caf\u00e9 \U0001F600\r\n");
}

// A zero-byte file is treated like a new one and receives the BOM. The second entry is appended
// after the first with no second BOM.
TEST_F(LogTest, AnExistingEmptyFileGetsTheBomAndAFullOneIsAppendedTo) {
  { std::ofstream touch(name_); }
  AddToLogFile(u"a");
  AddToLogFile(u"b");
  const auto bytes = ReadAll(name_);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xFE);
  EXPECT_EQ(TextAfterBom(bytes), u"(QV7): a\r\n(QV7): b\r\n");
}

// While the writer is busy, the entry waits in PendingLogEntries and no file is made. The next
// write puts the waiting entry first, untagged and followed by two empty lines, before its own
// tagged entry.
TEST_F(LogTest, AnEntryArrivingDuringAWriteGoesAheadOfTheNext) {
  LogWriterBusy() = true;
  AddToLogFile(u"waiting");
  EXPECT_FALSE(fs::exists(name_));
  ASSERT_EQ(PendingLogEntries().size(), 1u);
  LogWriterBusy() = false;
  AddToLogFile(u"next");
  EXPECT_TRUE(PendingLogEntries().empty());
  EXPECT_EQ(TextAfterBom(ReadAll(name_)), u"waiting\r\n\r\n\r\n(QV7): next\r\n");
}

TEST_F(LogTest, AFailedWriteSwitchesLoggingOffAndKeepsWaitingEntries) {
  // A name inside missing folders makes the write fail without throwing. The failure switches
  // logging off and clears the busy flag, while the waiting entry is kept for a later write.
  SetLogFilename(platform::Utf8ToUtf16(dir_ / "no/such/folder/qv.log"));
  LogWriterBusy() = true;
  AddToLogFile(u"waiting");
  LogWriterBusy() = false;
  EXPECT_NO_THROW(AddToLogFile(u"lost?"));
  EXPECT_FALSE(keeping_log);
  EXPECT_FALSE(LogWriterBusy());
  EXPECT_EQ(PendingLogEntries().size(), 1u);
  // Later, with a writable name, the waiting entry still comes first.
  SetLogFilename(platform::Utf8ToUtf16(name_));
  keeping_log = true;
  AddToLogFile(u"after");
  EXPECT_EQ(TextAfterBom(ReadAll(name_)), u"waiting\r\n\r\n\r\n(QV7): after\r\n");
}

TEST_F(LogTest, ClearLogFileStartsAFreshSection) {
  // ClearLogFile discards the old entries and begins a fresh section. rfind from position 0 checks
  // that the header is the prefix of the text.
  AddToLogFile(u"old entry");
  ClearLogFile();
  const std::u16string text = TextAfterBom(ReadAll(name_));
  EXPECT_EQ(text.find(u"old entry"), std::u16string::npos);
  EXPECT_EQ(text.rfind(u"(QV7): **********\r\n(QV7): LOG STARTED at ", 0), 0u);
  fs::remove(name_);
  // With the file gone, ClearLogFile must not create it, and an empty name must not throw.
  ClearLogFile();  // no file: nothing happens
  EXPECT_FALSE(fs::exists(name_));
  SetLogFilename(u"");
  EXPECT_NO_THROW(ClearLogFile());
}

TEST_F(LogTest, FinishingWritesWaitingEntriesAsOneAndForgetsTheName) {
  // FinishLogging writes the waiting entries as one: only the first gets the tag, each ends its
  // own line, and the file name is forgotten.
  LogWriterBusy() = true;
  AddToLogFile(u"one", false);
  AddToLogFile(u"two", false);
  LogWriterBusy() = false;
  FinishLogging();
  EXPECT_EQ(GetLogFilename(), u"");
  EXPECT_EQ(TextAfterBom(ReadAll(name_)), u"(QV7): one\r\ntwo\r\n");
}

// The farewell entries of the package's end come in whatever order the units end; the next
// run's section must still start on a line of its own, and the log must end its last line.
TEST_F(LogTest, TheNextSectionStartsALineWhateverOrderTheFarewellsCameIn) {
  // Farewells without a line break leave the last line open. In the first two cases FinishLogging
  // must close it. In the third, FinishLogging never runs, so StartNewLogSection must itself begin
  // a fresh line.
  struct Farewell {
    std::u16string_view text;
    bool line_break;
  };
  const Farewell wdef{u"quit wdef, ", false}, unicode{u"quit myUnicodeNew, ", false},
      wingenok{u"quit wingenok, ", false}, kpsmall{u"quit myKpSmall", true};
  struct Case {
    const char *name;
    std::vector<Farewell> farewells;
    bool finished;              // false: the run ended without the log service's end
    std::u16string_view lines;  // what the farewells leave in the log
  } cases[] = {
      {"line break last",
       {wdef, unicode, wingenok, kpsmall},
       true,
       u"(QV7): quit wdef, (QV7): quit myUnicodeNew, (QV7): quit wingenok, (QV7): quit "
       u"myKpSmall\r\n"},
      {"line break first",
       {kpsmall, wingenok, unicode, wdef},
       true,
       u"(QV7): quit myKpSmall\r\n(QV7): quit wingenok, (QV7): quit myUnicodeNew, (QV7): quit "
       u"wdef, \r\n"},
      {"no service end",
       {kpsmall, wdef},
       false,
       u"(QV7): quit myKpSmall\r\n(QV7): quit wdef, \r\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case deletes the file and renames the log, so the cases do not see one another's text.
    fs::remove(name_);
    SetLogFilename(platform::Utf8ToUtf16(name_));
    keeping_log = true;
    AddToLogFile(u"work");
    for (const Farewell &f : c.farewells) AddToLogFile(f.text, f.line_break);
    if (c.finished) {
      FinishLogging();
      const std::u16string ended = TextAfterBom(ReadAll(name_));
      EXPECT_TRUE(ended.ends_with(c.lines)) << platform::Utf16ToUtf8(ended);
    }
    // The next run opens a section in the same file.
    SetLogFilename(platform::Utf8ToUtf16(name_));
    keeping_log = true;
    StartNewLogSection();
    const std::u16string text = TextAfterBom(ReadAll(name_));
    std::u16string expected = u"(QV7): work\r\n";
    expected += c.lines;
    expected += u"(QV7): **********\r\n(QV7): LOG STARTED at ";
    // The whole run must read work line, then farewells, then the new header, with nothing between
    // them. The file must also end with a line break.
    EXPECT_EQ(text.substr(0, expected.size()), expected) << platform::Utf16ToUtf8(text);
    EXPECT_TRUE(text.ends_with(u"\r\n"));
  }
}

TEST(LogToolTags, EveryToolHasItsTag) {
  struct Case {
    tool_type tool;
    std::u16string tag;
  } cases[] = {{tt_tallyman, u"(TL): "},        {tt_sightline, u"(SL): "},
               {tt_salient, u"(SA): "},         {tt_Chargrams, u"(CHRG): "},
               {tt_shell, u"(QV7): "},          {tt_text_converter, u"(TXC): "},
               {tt_QVconcgram, u"(CGR): "},     {tt_language_chooser, u"(LNG): "},
               {tt_viewer_aligner, u"(VA): "},  {tt_character_profiler, u"(CA): "},
               {tt_minimal_pairs, u"(MP): "},   {tt_file_utilities, u"(FU): "},
               {tt_API_tool, u"(API): "},       {tt_file_viewer, u"(FV): "},
               {tt_corpus_checker, u"(CC): "},  {tt_wordbuf, u"(WDB): "},
               {tt_version_checker, u"(\?\?)"}, {tt_no_tool_at_all, u"(\?\?)"}};
  for (const Case &c : cases) EXPECT_EQ(LogToolTag(c.tool), c.tag) << int(c.tool);
}

// ---- Yield hook and waits ----

class HookTest : public ::testing::Test {
 protected:
  // The hook is a global, and the lambdas below capture locals by reference, so it must be emptied
  // before those locals go out of scope.
  void TearDown() override { AYieldProcessProc = nullptr; }
};

TEST_F(HookTest, MyYieldProcessCallsTheHookOnlyWhenAssigned) {
  int calls = 0;
  // Without a hook, MyYieldProcess must do nothing; once one is assigned, each call runs it
  // exactly once.
  EXPECT_NO_THROW(MyYieldProcess());
  AYieldProcessProc = [&] { ++calls; };
  MyYieldProcess();
  MyYieldProcess();
  EXPECT_EQ(calls, 2);
}

// A host may install its pump through the platform or through AYieldProcessProc: either way
// it is the one hook that both names and the platform see.
TEST_F(HookTest, OneHookUnderTheRuntimesNamesAndThePlatforms) {
  int host_calls = 0;
  // The platform takes a plain function pointer plus a context pointer. AYieldProcessProc then
  // reports a hook as set, which shows that both names share one store.
  platform::SetYieldHook({[](void *calls) { ++*static_cast<int *>(calls); }, &host_calls});
  EXPECT_TRUE(AYieldProcessProc);
  MyYieldProcess();
  EXPECT_EQ(host_calls, 1);

  // Saving, emptying and restoring the hook keeps the host's pump.
  const TYieldProcessProc saved = AYieldProcessProc;
  // Emptying the hook through the runtime's name also empties the platform's code pointer, so the
  // call in between reaches no pump. Putting the saved copy back restores the host's pump.
  AYieldProcessProc = nullptr;
  EXPECT_EQ(platform::GetYieldHook().code, nullptr);
  MyYieldProcess();
  AYieldProcessProc = saved;
  MyYieldProcess();
  EXPECT_EQ(host_calls, 2);

  int calls = 0;
  // The reverse direction: a hook assigned through the runtime's name is what the platform's
  // CallYieldHook runs, and the host's pump is no longer called.
  AYieldProcessProc = [&] { ++calls; };
  platform::CallYieldHook();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(host_calls, 2);
}

// The hook empties AYieldProcessProc while it is running, yet its captured string must still read
// 100 afterwards. The second call then finds no hook and adds nothing.
TEST_F(HookTest, AHookMayReplaceItselfWhileItRuns) {
  std::vector<size_t> seen;
  // The capture is large enough to live on the heap, where a freed hook would show.
  AYieldProcessProc = [&seen, text = std::string(100, 'x')] {
    AYieldProcessProc = nullptr;
    seen.push_back(text.size());
  };
  MyYieldProcess();
  MyYieldProcess();
  EXPECT_EQ(seen, std::vector<size_t>{100});
}

TEST_F(HookTest, WaitsReturnAtOnceWhenThereIsNothingToWaitFor) {
  int calls = 0;
  AYieldProcessProc = [&] { ++calls; };
  // Every wait checks its condition before its first yield. If there is nothing to wait for, it
  // returns false, meaning not timed out, after zero yields; a null function counts the same way.
  bool done = true, busy = false;
  EXPECT_FALSE(WaitTillDone(done, 5));
  EXPECT_FALSE(WaitedFor(busy, 5));
  EXPECT_FALSE(EspereFuncao([] { return false; }, 5));
  EXPECT_FALSE(EspereFuncao(nullptr, 5));
  EXPECT_EQ(calls, 0);
}

TEST_F(HookTest, WaitsEndWhenTheHookChangesTheFlag) {
  // The flag changes on the tenth yield, but the wait only checks between rounds of four yields.
  // Ten falls in the third round, so 3 × 4 = 12 calls are made.
  bool done = false, busy = true;
  int calls = 0;
  AYieldProcessProc = [&] {
    if (++calls == 10) {
      done = true;
      busy = false;
    }
  };
  EXPECT_FALSE(WaitTillDone(done, 5));
  EXPECT_EQ(calls, 12);  // four yields per round
  calls = 0;
  EXPECT_FALSE(WaitedFor(busy, 5));
  int tests = 0;
  // EspereFuncao keeps waiting while the function returns true. The third test returns false, so
  // exactly three tests run.
  EXPECT_FALSE(EspereFuncao([&] { return ++tests < 3; }, 5));
  EXPECT_EQ(tests, 3);
}

TEST_F(HookTest, WaitsTimeOutAfterTheGivenSeconds) {
  // A true result means the wait timed out. A one-second limit must take at least one second and
  // less than two, spinning the hook many times meanwhile.
  int calls = 0;
  AYieldProcessProc = [&] { ++calls; };
  const bool never = false;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(WaitTillDone(never, 1));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(seconds, 1.0);
  EXPECT_LT(seconds, 2.0);
  EXPECT_GT(calls, 100);

  AYieldProcessProc = nullptr;  // without a hook the wait sleeps instead of spinning
  // A zero-second limit with a flag that never clears still ends, reporting the timeout.
  const bool busy = true;
  EXPECT_TRUE(WaitedFor(busy, 0));
}

}  // namespace
