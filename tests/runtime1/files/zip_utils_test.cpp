// Names of zip archives and of files inside them.
#include "runtime1/files/zip_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/streams.h"
#include "platform/utf16_text.h"

namespace {

// The split falls after the path segment ending in .zip, matched in any case and with either
// separator; b.zipper is no archive, and a name that is an archive itself, or has none, gives two
// empty parts.
TEST(ZipNames, SplitsArchiveAndInnerNames) {
  struct Case {
    std::u16string name, archive, inner;
  } cases[] = {
      {u"C:\\a\\b.zip\\c\\d.txt", u"C:\\a\\b.zip", u"c\\d.txt"},
      {u"/a/b.zip/c/d.txt", u"/a/b.zip", u"c/d.txt"},
      {u"/a/B.ZIP/d.txt", u"/a/B.ZIP", u"d.txt"},
      {u"/a/b.zipper/x.zip/d.txt", u"/a/b.zipper/x.zip", u"d.txt"},
      {u"/a/b.zip", u"", u""},
      {u"/a/b.txt", u"", u""},
  };
  for (const Case &c : cases) {
    const std::string label = platform::Utf16ToUtf8(c.name);
    EXPECT_EQ(ZipFileFullFileName(c.name), c.archive) << label;
    EXPECT_EQ(ZipFileWantedFileNameWithin(c.name), c.inner) << label;
  }
}

TEST(ZipNames, RecognisesZipFilesAndNamesWithin) {
  EXPECT_TRUE(IsZipExtension(u".ZiP"));
  EXPECT_FALSE(IsZipExtension(u".zipx"));
  EXPECT_TRUE(IsAZipFile(u"/x/y.Zip"));
  EXPECT_FALSE(IsAZipFile(u"/x.zip/y"));
  EXPECT_FALSE(IsAZipFile(u"zip"));
  // With no such folder on disk, the name alone decides that a.zip holds b.txt.
  EXPECT_TRUE(IsWithinAZipFile(u"/no/such/folder/a.zip/b.txt"));
  EXPECT_FALSE(IsWithinAZipFile(u"/no/such/folder/a.zip"));
  // An existing file whose name only looks like a name within an archive.
  const std::string folder = platform::PrivateTempFolder() + "/real.zip";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/b.txt") << "x";
  EXPECT_FALSE(IsWithinAZipFile(platform::Utf8ToUtf16(folder + "/b.txt")));
}

}  // namespace
