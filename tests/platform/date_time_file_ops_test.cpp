// Date-time formatting, number formats, locale settings and the safe file operations of the
// platform layer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/utf16_text.h"
#include "test_support.h"

namespace {

using test_support::ReadAll;
using test_support::TempDir;
using test_support::WriteAll;

namespace fs = std::filesystem;

// Binary mode hands back the bytes exactly as stored, with no newline translation.
std::string ReadText(const std::string &name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before the next line reads it.
void WriteText(const std::string &name, const std::string &text) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << text;
}

// 2 March 2021 14:05:09.250 as a date-time.
constexpr double kSample = 44257.0 + (14 * 3600 + 5 * 60 + 9.25) / 86400.0;

TEST(DateTimeFormat, PatternLetters) {
  platform::FormatSettings s;
  // The "c" pattern is built from these two settings: short date, a space, then long time.
  s.ShortDateFormat = u"dd/mm/yyyy";
  s.LongTimeFormat = u"hh:nn:ss";
  struct Case {
    std::u16string pattern, expected;
  } cases[] = {{u"yyyy-mm-dd", u"2021-03-02"},
               {u"d/m/yy", u"2/3/21"},
               {u"hh:nn:ss.zzz", u"14:05:09.250"},
               {u"h:mm", u"14:05"},  // m after an hour means minutes
               {u"h:nn ampm", u"2:05 PM"},
               {u"mmm mmmm", u"Mar March"},
               {u"'yyyy' \"d\" yyyy", u"yyyy d 2021"},
               {u"c", u"02/03/2021 14:05:09"},
               {u"", u""}};
  for (const Case &c : cases) {
    EXPECT_EQ(platform::FormatDateTime(c.pattern, kSample, s), c.expected)
        << platform::Utf16ToUtf8(c.pattern);
  }
  // In a pattern, '/' and ':' are not literals but stand for these separators, so "dd/mm hh:nn"
  // becomes "02.03 14-05".
  s.DateSeparator = u'.';
  s.TimeSeparator = u'-';
  EXPECT_EQ(platform::FormatDateTime(u"dd/mm hh:nn", kSample, s), u"02.03 14-05");
  EXPECT_EQ(platform::FormatDateTime(u"c", 44257.0, s), u"02.03.2021");  // midnight: no time
  // Day 0 is 30 December 1899, and day 25569 is 1 January 1970.
  EXPECT_EQ(platform::FormatDateTime(u"yyyy-mm-dd", 0.0, s), u"1899-12-30");
  EXPECT_EQ(platform::FormatDateTime(u"yyyy-mm-dd", 25569.0, s), u"1970-01-01");
}

// 2 March 2021 14:05:09 local time, in another year when asked.
std::time_t SampleTime(int year = 2021) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  // tm_mon counts from zero, so 2 is March, and tm_year counts from 1900.
  tm.tm_mon = 2;
  tm.tm_mday = 2;
  tm.tm_hour = 14;
  tm.tm_min = 5;
  tm.tm_sec = 9;
  // -1 leaves it to mktime to decide whether daylight saving is in force on that date.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

TEST(DateTimeFormat, LocalTimesConvert) {
  // The time_t carries whole seconds only, so the result is kSample minus its 0.25 s; 1e-9 of a
  // day is about 86 microseconds.
  EXPECT_NEAR(platform::DateTimeFromTime(SampleTime()), kSample - 0.25 / 86400.0, 1e-9);
  const double now = platform::NowAsDateTime();
  // This is only a lower bound, so any later clock passes.
  EXPECT_GT(now, 44000.0);
}

TEST(LocaleSettings, SeparatorsAndPatternsComeFromTheLocale) {
  const auto german = platform::FormatSettingsForLocale("de_DE");
  EXPECT_EQ(german.DecimalSeparator, u',');
  EXPECT_EQ(german.ThousandSeparator, u'.');
  EXPECT_EQ(german.DateSeparator, u'.');
  EXPECT_EQ(platform::FormatDateTime(german.ShortDateFormat, kSample, german), u"02.03.2021");
  const auto us = platform::FormatSettingsForLocale("en_US");
  EXPECT_EQ(us.DecimalSeparator, u'.');
  // The US short date puts the month first and has no leading zeros.
  EXPECT_EQ(platform::FormatDateTime(us.ShortDateFormat, kSample, us), u"3/2/2021");
  EXPECT_EQ(platform::FormatDateTime(us.LongTimeFormat, kSample, us), u"2:05:09 PM");
}

TEST(FileOps, WholeFilesAreMappedOrReadAndOutliveTheirMoves) {
  test_support::TempDir dir;
  const std::vector<uint8_t> bytes{'a', 0, 0xFF, '\n', 'z'};
  test_support::WriteAll(dir / "text.bin", bytes);
  test_support::WriteAll(dir / "empty.bin", {});
  std::optional<platform::WholeFile> file = platform::MapWholeFile(dir / "text.bin");
  ASSERT_TRUE(file.has_value());
  // The moved-to WholeFile must keep the bytes readable after the source optional is reset.
  platform::WholeFile moved = std::move(*file);
  file.reset();
  EXPECT_EQ(std::vector<uint8_t>(moved.span().begin(), moved.span().end()), bytes);
  const auto empty = platform::MapWholeFile(dir / "empty.bin");
  ASSERT_TRUE(empty.has_value());
  // An empty file maps successfully, with size 0, rather than failing.
  EXPECT_EQ(empty->size(), 0u);
  std::string error;
  // A folder is refused, and the error text is filled in.
  EXPECT_FALSE(platform::MapWholeFile(dir.path(), &error).has_value());  // a folder
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(platform::MapWholeFile(dir / "missing.bin").has_value());
  // A WholeFile can also own an in-memory vector instead of a mapping.
  const platform::WholeFile held(std::vector<uint8_t>{1, 2, 3});
  EXPECT_EQ(held.size(), 3u);
  EXPECT_EQ(held.data()[2], 3);
}

TEST(FileOps, CopyReplacesThroughATemporaryAndRefusesItself) {
  TempDir dir;
  WriteText(dir / "a.txt", "new");
  WriteText(dir / "b.txt", "old");
  std::string error;
  EXPECT_TRUE(platform::CopyFileReplacing(dir / "a.txt", dir / "b.txt", &error)) << error;
  EXPECT_EQ(ReadText(dir / "b.txt"), "new");
  // Copying a file onto itself is refused, and the source keeps its contents.
  EXPECT_FALSE(platform::CopyFileReplacing(dir / "a.txt", dir / "a.txt", &error));
  EXPECT_EQ(ReadText(dir / "a.txt"), "new");
  EXPECT_FALSE(platform::CopyFileReplacing(dir / "missing", dir / "c.txt", &error));
  // A missing source creates no destination file.
  EXPECT_FALSE(fs::exists(dir / "c.txt"));
  EXPECT_FALSE(platform::CopyFileReplacing(dir / "a.txt", dir / "no/b.txt", &error));
  int entries = 0;
  for (const auto &e : fs::directory_iterator(dir / "")) {
    (void)e;
    ++entries;
  }
  // Only a.txt and b.txt may remain, so the failed copies left no temporary in the folder.
  EXPECT_EQ(entries, 2);  // no temporary left behind
}

TEST(FileOps, AppendWritesThePrefixOnlyIntoAnEmptyFile) {
  TempDir dir;
  // The "<>" prefix goes in only while the file is empty, so the second append adds just "cd",
  // giving "<>abcd".
  EXPECT_TRUE(platform::AppendToFile(dir / "log", "ab", 2, "<>"));
  EXPECT_TRUE(platform::AppendToFile(dir / "log", "cd", 2, "<>"));
  EXPECT_EQ(ReadText(dir / "log"), "<>abcd");
  EXPECT_FALSE(platform::AppendToFile(dir / "no/log", "x", 1));
}

TEST(FileOps, PrefixesSizesExtensionsAndDeletion) {
  TempDir dir;
  WriteText(dir / "f.bin", "0123456789");
  EXPECT_EQ(platform::FileSize(dir / "f.bin"), 10u);
  // A folder has no file size, so the result is empty.
  EXPECT_FALSE(platform::FileSize(dir / "").has_value());  // a folder
  auto head = platform::ReadFilePrefix(dir / "f.bin", 4);
  ASSERT_TRUE(head.has_value());
  EXPECT_EQ(std::string(head->begin(), head->end()), "0123");
  // Asking for more than the file holds yields the whole 10 bytes, not a failure.
  EXPECT_EQ(platform::ReadFilePrefix(dir / "f.bin", 100)->size(), 10u);
  EXPECT_FALSE(platform::ReadFilePrefix(dir / "missing", 4).has_value());
  auto tail = platform::ReadFileSuffix(dir / "f.bin", 3);
  ASSERT_TRUE(tail.has_value());
  EXPECT_EQ(std::string(tail->begin(), tail->end()), "789");
  EXPECT_EQ(platform::ReadFileSuffix(dir / "f.bin", 100)->size(), 10u);
  EXPECT_FALSE(platform::ReadFileSuffix(dir / "", 4).has_value());
  EXPECT_TRUE(platform::WriteFileAtomically(dir / "w.bin", std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(platform::FileSize(dir / "w.bin"), 2u);
  EXPECT_TRUE(platform::DeleteFileNamed(dir / "w.bin"));
  // A second delete fails because the file is already gone.
  EXPECT_FALSE(platform::DeleteFileNamed(dir / "w.bin"));
  EXPECT_FALSE(platform::DeleteFileNamed(dir / ""));

  struct Case {
    std::string name, ext, expected;
  } cases[] = {{"/a/b.lst", ".types", "/a/b.types"},
               {"/a.d/b", ".types", "/a.d/b.types"},
               {"b.x.lst", ".BAK", "b.x.BAK"},
               {"/a/b.", ".t", "/a/b.t"}};
  // Only the last dot of the final name part counts: "/a.d/b" gets the extension appended,
  // "b.x.lst" loses only ".lst", and a trailing dot is replaced.
  for (const Case &c : cases) EXPECT_EQ(platform::ChangeFileExtension(c.name, c.ext), c.expected);
}

TEST(DateTimeFormat, FileTimesInTwoSecondStepsWithinTheStampsYears) {
  // The stamp holds seconds in two-second steps, so 14:05:09 comes back as 14:05:08.
  EXPECT_NEAR(platform::FileTimeAsDateTime(SampleTime()),
              44257.0 + (14 * 3600 + 5 * 60 + 8) / 86400.0, 1e-9);     // 9 s cut to 8
  // Times outside the years a stamp can hold come back as 25569, that is 1 January 1970.
  EXPECT_EQ(platform::FileTimeAsDateTime(SampleTime(1970)), 25569.0);  // no stamp holds these
  EXPECT_EQ(platform::FileTimeAsDateTime(SampleTime(2200)), 25569.0);
}

// Names that are not UTF-8 keep their bytes through UTF-16, and UTF-8 names are unchanged.
TEST(FileNames, BytesThatAreNotUtf8SurviveTheTripThroughUtf16) {
  // A byte that is not part of valid UTF-8 becomes the unit 0xDC00 plus the byte, so 0xE9 becomes
  // U+DCE9; the reverse conversion turns such units back into the original byte.
  const struct {
    std::string native;
    std::u16string utf16;
  } cases[] = {
      {"plain.txt", u"plain.txt"},
      {"caf\xC3\xA9.txt", u"caf\u00E9.txt"},
      {"caf\xE9.txt", u"caf\xDCE9.txt"},        // Latin-1
      {"\xC3(", u"\xDCC3("},                    // a lead byte without its follower
      {"a\xF0\x9F\x98\x80z", u"a\U0001F600z"},  // a pair stays a pair
      {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},  // an encoded surrogate is not UTF-8
      {"end\xE2\x82", u"end\xDCE2\xDC82"},      // cut off by the end
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.native);
    EXPECT_EQ(platform::FileNameFromNative(c.native), c.utf16);
    EXPECT_EQ(platform::NativeFileName(c.utf16), c.native);
  }
  // A pair whose second unit lies in the escape range stays a character.
  EXPECT_EQ(platform::NativeFileName(u"\xD800\xDC80"), "\xF0\x90\x82\x80");

  TempDir dir;
  const std::string odd = dir / "caf\xE9.txt";
  WriteText(odd, "x");
  // A real file with a Latin-1 byte in its name is listed, converted to UTF-16, joined to the
  // folder and converted back, and must still be found on disk.
  const auto entries = platform::ListFolder(dir.path());
  ASSERT_TRUE(entries.has_value());
  ASSERT_EQ(entries->size(), 1u);
  const std::u16string name = platform::FileNameFromNative((*entries)[0].name);
  EXPECT_TRUE(platform::FileExists(
      platform::NativeFileName(platform::FileNameFromNative(dir.path() + "/") + name)));
}

}  // namespace
