/*
 * Checks reading entries out of a zip archive by their number or by a path appended to the archive
 * name, with text decoded to UTF-16 whatever the entry's encoding, and copying an entry into a
 * temporary file. The fixture writes a fresh archive of four entries into a private temporary
 * folder before each test. Missing entries give empty results, while missing or damaged archives
 * raise platform::Error; the last test checks that the temporary folder shuts out group and
 * others.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "list_test_support.h"
#include "platform/files.h"
#include "platform/streams.h"
#include "platform/utf16_text.h"
#include "platform/zip_archive.h"
#include "runtime1/lists/myFileStreamU.h"

using list_tests::ToHex;

namespace {

class ZipEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    // A unique name per test keeps each test's archive apart from the others.
    archive_ = platform::MakeUniqueFile(platform::PrivateTempFolder(), "entries", ".zip");
    platform::ZipWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Create(archive_, &error)) << error;
    writer.AddFile("a.txt", std::string_view("a\nb"));
    writer.AddFile("sub/Utf8.txt", std::string_view("\xC3\xA9t\xC3\xA9\r\nx\r\n"));
    writer.AddFile("sub/ansi.txt", std::string_view("\xE9t\xE9"));
    // The explicit length 6 keeps the embedded zero bytes, which would otherwise end the literal
    // early.
    writer.AddFile("sub/utf16.txt", std::string_view("\xFF\xFEh\0i\0", 6));
    ASSERT_TRUE(writer.Commit(&error)) << error;
  }
  std::u16string Archive() const { return platform::Utf8ToUtf16(archive_); }
  std::string archive_;
};

TEST_F(ZipEntries, ContentsByNumberAndByCombinedName) {
  struct Case {
    std::u16string by_name;
    int32_t number;
    std::u16string text;
  } cases[] = {
      {u"/a.txt", 1, u"a\nb"},
      {u"/sub/Utf8.txt", 2, u"\u00e9t\u00e9\r\nx\r\n"},
      {u"\\sub\\ansi.txt", 3, u"\u00e9t\u00e9"},
      {u"/SUB/UTF16.TXT", 4, u"hi"},
  };
  // Numbers count from 1 in the order the entries were added; names match with either slash and
  // with case ignored, as the UTF16 entry shows.
  for (const Case &c : cases) {
    EXPECT_EQ(ContentsOfFileWithinZipFile(Archive() + c.by_name), c.text);
    EXPECT_EQ(ContentsOfFileWithinZipFile(Archive(), c.number), c.text);
  }
  // Number 0 and a number past the last entry give empty text without an error.
  EXPECT_EQ(ContentsOfFileWithinZipFile(Archive(), 0), u"");
  EXPECT_EQ(ContentsOfFileWithinZipFile(Archive(), 5), u"");
  EXPECT_EQ(ContentsOfFileWithinZipFile(Archive() + u"/missing.txt"), u"");
}

TEST_F(ZipEntries, MissingOrDamagedArchivesRaiseErrors) {
  // A missing archive throws, unlike a missing entry inside a real one.
  EXPECT_THROW(ContentsOfFileWithinZipFile(u"/no/such.zip", 1), platform::Error);
  EXPECT_THROW(ContentsOfFileWithinZipFile(u"/no/such.zip/a.txt"), platform::Error);
  const std::string damaged =
      platform::MakeUniqueFile(platform::PrivateTempFolder(), "bad", ".zip");
  // The leading signature alone does not make a zip, so opening must throw.
  std::ofstream(damaged) << "PK\x03\x04 not really a zip";
  EXPECT_THROW(OpenedAZipFileToTempDir(platform::Utf8ToUtf16(damaged), 1), platform::Error);
}

TEST_F(ZipEntries, TempFileHoldsTheEntryAsUtf16Lines) {
  // The entry a\nb is rewritten as UTF-16 with a signature and a CRLF after each line.
  const std::u16string path = OpenedAZipFileToTempDir(Archive(), 1);
  ASSERT_FALSE(path.empty());
  const std::string native = platform::Utf16ToUtf8(path);
  EXPECT_EQ(std::filesystem::path(native).parent_path().string(), platform::PrivateTempFolder());
  const auto bytes = platform::ReadWholeFile(native);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(ToHex(*bytes), "FF FE 61 00 0D 00 0A 00 62 00 0D 00 0A 00");
  // A second call makes a new file rather than reusing a fixed name.
  const std::u16string second = OpenedAZipFileToTempDir(Archive(), 2);
  EXPECT_NE(second, path);
  EXPECT_EQ(ToHex(*platform::ReadWholeFile(platform::Utf16ToUtf8(second))),
            "FF FE E9 00 74 00 E9 00 0D 00 0A 00 78 00 0D 00 0A 00");
}

TEST_F(ZipEntries, TempFileIsNotMadeForAnEntryOutsideTheArchive) {
  // Counting the folder's entries before and after shows that no file is left behind for a bad
  // number.
  const auto before =
      std::distance(std::filesystem::directory_iterator(platform::PrivateTempFolder()),
                    std::filesystem::directory_iterator());
  EXPECT_EQ(OpenedAZipFileToTempDir(Archive(), 0), u"");
  EXPECT_EQ(OpenedAZipFileToTempDir(Archive(), 99), u"");
  const auto after =
      std::distance(std::filesystem::directory_iterator(platform::PrivateTempFolder()),
                    std::filesystem::directory_iterator());
  EXPECT_EQ(before, after);
}

TEST(PrivateTempFolder, IsPrivateToTheUser) {
  namespace fs = std::filesystem;
  const fs::perms perms = fs::status(platform::PrivateTempFolder()).permissions();
  // No permission bit for group or others may be set.
  EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

}  // namespace
