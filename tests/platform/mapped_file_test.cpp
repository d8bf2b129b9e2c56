// Read-only mapped files: contents of several sizes, the failures, moves, and a map that keeps
// the file it opened when another takes its name.
#include "platform/mapped_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

namespace {

using test_support::ReadAll;
using test_support::TempDir;
using test_support::WriteAll;
using test_support::WriteText;

// The sizes are an empty file, one byte, exactly 4096 bytes, and 1,048,577 bytes, one past 256 ×
// 4096. The byte pattern i * 31 + 7, wrapped to 8 bits, makes neighbouring bytes differ, so a
// shifted or partial map would not compare equal.
TEST(MappedFile, MapsTheWholeFile) {
  TempDir dir;
  struct Case {
    const char *name;
    size_t size;
  };
  for (const Case &c : {Case{"empty", 0}, Case{"one byte", 1}, Case{"a page", 4096},
                        Case{"not a whole number of pages", 1'048'577}}) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes(c.size);
    for (size_t i = 0; i < c.size; ++i) bytes[i] = static_cast<uint8_t>(i * 31 + 7);
    const std::string name = dir / c.name;
    WriteAll(name, bytes);
    std::string error;
    std::optional<platform::MappedFile> file = platform::MappedFile::Open(name, &error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->size(), c.size);
    EXPECT_EQ(std::vector<uint8_t>(file->bytes().begin(), file->bytes().end()), bytes);
  }
}

// Open reports failure as an empty optional plus a message in error, and each case checks only
// that the message contains its phrase. The fifo is created before the loop so that the "pipe"
// case opens a real pipe.
TEST(MappedFile, FailuresAreValuesWithAMessage) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  struct Case {
    const char *name;
    std::string path;
    const char *message;
  };
  const Case cases[] = {
      {"missing file", dir / "absent", "Cannot open"},
      {"folder", dir.path(), "not a regular file"},
      {"pipe", dir / "fifo", "not a regular file"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    // The pipe has no writer: opening it must not wait for one.
    EXPECT_FALSE(platform::MappedFile::Open(c.path, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(MappedFile, MovesHandOverTheMap) {
  TempDir dir;
  WriteText(dir / "a", "alpha");
  WriteText(dir / "b", "bravo!");
  std::optional<platform::MappedFile> a = platform::MappedFile::Open(dir / "a");
  std::optional<platform::MappedFile> b = platform::MappedFile::Open(dir / "b");
  ASSERT_TRUE(a && b);
  platform::MappedFile moved(std::move(*a));
  // A moved-from map must report size 0 and a null data pointer.
  EXPECT_EQ(a->size(), 0u);
  EXPECT_EQ(a->data(), nullptr);
  EXPECT_EQ(std::string(moved.data(), moved.data() + moved.size()), "alpha");
  // Move assignment into a map that already holds a file must give up that file and take over the
  // source's.
  moved = std::move(*b);  // unmaps "a", takes "b"
  EXPECT_EQ(b->size(), 0u);
  EXPECT_EQ(std::string(moved.data(), moved.data() + moved.size()), "bravo!");
}

// Another file is renamed over the mapped name after mapping, yet the map must still show the
// bytes it opened, "old contents".
TEST(MappedFile, KeepsTheFileItOpenedWhenAnotherIsRenamedOverIt) {
  TempDir dir;
  WriteText(dir / "index", "old contents");
  std::optional<platform::MappedFile> file = platform::MappedFile::Open(dir / "index");
  ASSERT_TRUE(file);
  WriteText(dir / "new", "new");
  ASSERT_EQ(std::rename((dir / "new").c_str(), (dir / "index").c_str()), 0);
  EXPECT_EQ(std::string(file->data(), file->data() + file->size()), "old contents");
}

// Files opened through a folder held open are that folder's, even once another folder has
// taken its name; a name that is not a plain file's name is refused.
TEST(MappedFile, FilesOfAFolderHeldOpenAreThatFoldersWhateverItIsCalledNow) {
  // Two folders hold files of the same names. After "index" is moved aside and "newer" takes its
  // name, StillAtItsPath turns false, but OpenIn through the held folder must still read the old
  // files.
  TempDir dir;
  WriteText(dir / "index/manifest", "old manifest");
  WriteText(dir / "index/postings", "old postings");
  WriteText(dir / "newer/manifest", "new manifest");
  WriteText(dir / "newer/postings", "new postings");
  std::string error;
  std::optional<platform::FolderHandle> folder = platform::FolderHandle::Open(dir / "index");
  ASSERT_TRUE(folder);
  EXPECT_TRUE(folder->StillAtItsPath());
  // text_of gives "refused" whenever OpenIn returns no file, so both failures and contents can be
  // compared as strings.
  const auto text_of = [&](const std::string &name) {
    std::optional<platform::MappedFile> file = platform::MappedFile::OpenIn(*folder, name, &error);
    return file ? std::string(file->data(), file->data() + file->size()) : "refused";
  };
  EXPECT_EQ(text_of("manifest"), "old manifest");
  ASSERT_EQ(std::rename((dir / "index").c_str(), (dir / "aside").c_str()), 0);
  ASSERT_EQ(std::rename((dir / "newer").c_str(), (dir / "index").c_str()), 0);
  EXPECT_FALSE(folder->StillAtItsPath());
  EXPECT_EQ(text_of("postings"), "old postings");
  // An empty name, a name leaving the folder through "..", and one reaching into a subfolder must
  // each be refused with a message. error is cleared first so that each check sees only that
  // call's message.
  for (const char *name : {"", "../newer/postings", "sub/postings"}) {
    SCOPED_TRACE(name);
    error.clear();
    EXPECT_EQ(text_of(name), "refused");
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(text_of("no such file"), "refused");
  // FolderHandle::Open must fail both for a missing path and for a path naming a plain file.
  EXPECT_FALSE(platform::FolderHandle::Open(dir / "no such folder", &error));
  EXPECT_FALSE(platform::FolderHandle::Open(dir / "index/manifest", &error));
}

}  // namespace
