// The backup and deletion of word-list index files and what they write to the log.
#include "runtime1/files/wdef_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/utf16_text.h"
#include "runtime1/definitions/wdef_mini.h"
#include "runtime1/files/logging_utilities.h"
#include "test_support.h"

namespace {

using platform::Utf8ToUtf16;
using test_support::ReadAll;
using test_support::TempDir;
using test_support::WriteAll;

namespace fs = std::filesystem;

// The members types, tokens and stats exist but markup does not, and a stale tokens_bak holds old
// bytes that the backup must replace.
TEST(IndexFiles, BackupCopiesEveryExistingMemberAndReportsFailures) {
  TempDir dir;
  WriteAll(dir / "corpus.types", {'t'});
  WriteAll(dir / "corpus.tokens", {'k', 'k'});
  WriteAll(dir / "corpus.tokens_bak", {'o', 'l', 'd'});
  WriteAll(dir / "corpus.stats", {'s'});

  const std::u16string log = Utf8ToUtf16(dir / "run.log");
  SetLogFilename(log);
  keeping_log = true;
  // Backup is given the list file's name, while deletion below gets the bare stem; both reach the
  // same corpus.* members.
  EXPECT_TRUE(TryToBackupIndexFiles(Utf8ToUtf16(dir / "corpus.lst")));
  EXPECT_EQ(ReadAll(dir / "corpus.types_bak"), std::vector<uint8_t>{'t'});
  EXPECT_EQ(ReadAll(dir / "corpus.tokens_bak"), (std::vector<uint8_t>{'k', 'k'}));
  EXPECT_EQ(ReadAll(dir / "corpus.stats_bak"), std::vector<uint8_t>{'s'});
  EXPECT_FALSE(fs::exists(dir / "corpus.markup_bak"));

  // A backup that cannot be written is reported.
  fs::remove(dir / "corpus.types_bak");
  // A directory where a backup file should go makes that copy fail, and the whole call then
  // returns false.
  fs::create_directory(dir / "corpus.types_bak");
  EXPECT_FALSE(TryToBackupIndexFiles(Utf8ToUtf16(dir / "corpus.lst")));

  // Deletion removes the members but leaves their _bak copies in place.
  EXPECT_TRUE(TryToDeleteIndexFiles(Utf8ToUtf16(dir / "corpus")));
  EXPECT_FALSE(fs::exists(dir / "corpus.types"));
  EXPECT_FALSE(fs::exists(dir / "corpus.tokens"));
  EXPECT_TRUE(fs::exists(dir / "corpus.tokens_bak"));
  // Logging is switched off and the log name cleared before the file is read back.
  keeping_log = false;
  SetLogFilename(u"");

  // The log names the backup, each copy and each deletion.
  const auto bytes = ReadAll(dir / "run.log");
  std::u16string text;
  // Skips the first two bytes, then joins each following pair, low byte first, into one UTF-16
  // unit; an odd trailing byte is dropped.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    text.push_back(char16_t(bytes[i] | bytes[i + 1] << 8));
  // Every expected line starts with the current tool's tag and ends with CR LF.
  const std::u16string tag = LogToolTag(current_tool_var);
  EXPECT_NE(text.find(tag + u"Trying to backup index files for " + Utf8ToUtf16(dir / "corpus.lst") +
                      u"\r\n"),
            std::u16string::npos);
  EXPECT_NE(text.find(tag + u"Trying to copy " + Utf8ToUtf16(dir / "corpus.tokens") + u" to " +
                      Utf8ToUtf16(dir / "corpus.tokens_bak") + u"\r\n"),
            std::u16string::npos);
  EXPECT_NE(text.find(tag + u"Trying to delete " + Utf8ToUtf16(dir / "corpus.stats") + u"\r\n"),
            std::u16string::npos);
}

}  // namespace
