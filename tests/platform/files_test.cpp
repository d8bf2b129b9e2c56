// Files: reading whole files, the safe copies, appends and deletes, and file names that are not
// UTF-8.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/utf16_text.h"
#include "test_support.h"

namespace {

using test_support::ReadAll;
using test_support::TempDir;
using test_support::WriteAll;
using test_support::WriteText;

namespace fs = std::filesystem;

// Opens in binary mode and reads to the end, so bytes such as NUL are kept; a file that cannot be
// opened gives an empty string.
std::string ReadText(const std::string &name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Files, ReadsFilesAndRefusesFoldersAndMissingNames) {
  TempDir dir;
  const std::string file = dir / "data.bin";
  // The length 3 is passed because a bare "a\0b" would stop at the NUL and write only "a".
  WriteText(file, std::string("a\0b", 3));
  EXPECT_TRUE(platform::FileExists(file));
  EXPECT_FALSE(platform::FileExists(dir.path()));
  EXPECT_FALSE(platform::FileExists(dir / "none"));
  auto data = platform::ReadWholeFile(file);
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->size(), 3u);
  std::string error;
  EXPECT_FALSE(platform::ReadWholeFile(dir.path(), &error).has_value());
  EXPECT_FALSE(error.empty());
  // In a u"" literal \x00E9 is the single unit U+00E9, which the native name carries as the two
  // UTF-8 bytes C3 A9.
  EXPECT_EQ(platform::NativeFileName(u"caf\x00E9"), "caf\xC3\xA9");
}

TEST(FileOps, WholeFilesAreMappedOrReadAndOutliveTheirMoves) {
  test_support::TempDir dir;
  const std::vector<uint8_t> bytes{'a', 0, 0xFF, '\n', 'z'};
  test_support::WriteAll(dir / "text.bin", bytes);
  test_support::WriteAll(dir / "empty.bin", {});
  std::optional<platform::WholeFile> file = platform::MapWholeFile(dir / "text.bin");
  ASSERT_TRUE(file.has_value());
  // The object moved into keeps the bytes after the optional that held the source is reset, so the
  // contents travel with the move.
  platform::WholeFile moved = std::move(*file);
  file.reset();
  EXPECT_EQ(std::vector<uint8_t>(moved.span().begin(), moved.span().end()), bytes);
  const auto empty = platform::MapWholeFile(dir / "empty.bin");
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->size(), 0u);
  std::string error;
  EXPECT_FALSE(platform::MapWholeFile(dir.path(), &error).has_value());  // a folder
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(platform::MapWholeFile(dir / "missing.bin").has_value());
  // A WholeFile can also hold bytes given in memory rather than read from a file.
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
  // Copying a file onto itself is refused and leaves its bytes as they were.
  EXPECT_FALSE(platform::CopyFileReplacing(dir / "a.txt", dir / "a.txt", &error));
  EXPECT_EQ(ReadText(dir / "a.txt"), "new");
  EXPECT_FALSE(platform::CopyFileReplacing(dir / "missing", dir / "c.txt", &error));
  EXPECT_FALSE(fs::exists(dir / "c.txt"));
  EXPECT_FALSE(platform::CopyFileReplacing(dir / "a.txt", dir / "no/b.txt", &error));
  // After the four copies, successful or not, only a.txt and b.txt may remain.
  int entries = 0;
  for (const auto &e : fs::directory_iterator(dir / "")) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 2);  // no temporary left behind
}

TEST(FileOps, AppendWritesThePrefixOnlyIntoAnEmptyFile) {
  TempDir dir;
  // The "<>" prefix goes in only while the file is empty: the first call writes "<>ab", the second
  // adds just "cd".
  EXPECT_TRUE(platform::AppendToFile(dir / "log", "ab", 2, "<>"));
  EXPECT_TRUE(platform::AppendToFile(dir / "log", "cd", 2, "<>"));
  EXPECT_EQ(ReadText(dir / "log"), "<>abcd");
  EXPECT_FALSE(platform::AppendToFile(dir / "no/log", "x", 1));
}

TEST(FileOps, PrefixesSizesExtensionsAndDeletion) {
  TempDir dir;
  WriteText(dir / "f.bin", "0123456789");
  EXPECT_EQ(platform::FileSize(dir / "f.bin"), 10u);
  // dir / "" names the folder itself with a trailing slash, so no size is given.
  EXPECT_FALSE(platform::FileSize(dir / "").has_value());  // a folder
  auto head = platform::ReadFilePrefix(dir / "f.bin", 4);
  ASSERT_TRUE(head.has_value());
  EXPECT_EQ(std::string(head->begin(), head->end()), "0123");
  // A cap above the file's size returns all 10 bytes rather than failing, and the suffix read
  // below behaves alike.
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
  // A second delete of the same name fails, since nothing is left to delete.
  EXPECT_FALSE(platform::DeleteFileNamed(dir / "w.bin"));
  EXPECT_FALSE(platform::DeleteFileNamed(dir / ""));

  // Only a dot in the last component starts an extension. "/a.d/b" gets the new extension
  // appended, "b.x.lst" loses just ".lst", and a trailing dot is replaced as an empty extension.
  struct Case {
    std::string name, ext, expected;
  } cases[] = {{"/a/b.lst", ".types", "/a/b.types"},
               {"/a.d/b", ".types", "/a.d/b.types"},
               {"b.x.lst", ".BAK", "b.x.BAK"},
               {"/a/b.", ".t", "/a/b.t"}};
  for (const Case &c : cases) EXPECT_EQ(platform::ChangeFileExtension(c.name, c.ext), c.expected);
}

// Names that are not UTF-8 keep their bytes through UTF-16, and UTF-8 names are unchanged.
TEST(FileNames, BytesThatAreNotUtf8SurviveTheTripThroughUtf16) {
  // A byte that cannot be read as part of UTF-8 becomes the single unit U+DC00 plus that byte, so
  // 0xE9 turns into U+DCE9. The way back writes the byte again.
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

  // A Latin-1 name made on disk is listed, turned into UTF-16, joined to the folder in UTF-16 and
  // turned back, and it still names the same file.
  TempDir dir;
  const std::string odd = dir / "caf\xE9.txt";
  WriteText(odd, "x");
  const auto entries = platform::ListFolder(dir.path());
  ASSERT_TRUE(entries.has_value());
  ASSERT_EQ(entries->size(), 1u);
  const std::u16string name = platform::FileNameFromNative((*entries)[0].name);
  EXPECT_TRUE(platform::FileExists(
      platform::NativeFileName(platform::FileNameFromNative(dir.path() + "/") + name)));
}

}  // namespace
