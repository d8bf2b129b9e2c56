// The texts of a corpus on a scratch tree: what a walk takes and in which order, problems handed
// to the problem sink while the walk goes on, archive members read by their full entry index.
#include "runtime1/corpus/corpus_texts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/zip_archive.h"
#include "runtime1/corpus/parallel_texts.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using qv7::CorpusItem;
using qv7::CorpusText;
using qv7::CorpusWalk;
using test_support::TempDir;

void Touch(const std::string &name, const std::string &text = "text") {
  test_support::WriteText(name, text);
}

void MakeZip(const std::string &name,
             const std::vector<std::pair<std::string, std::string>> &files) {
  ASSERT_TRUE(test_support::WriteZip(name, files));
}

// The walk of qv7's walking options: only the folder's own files unless `recurse`.
struct WalkOptions {
  std::u16string masks = u"*", zip_masks = u"*", exclude_dirs, exclude_ext;
  bool recurse = false;
};
CorpusWalk WalkOf(const WalkOptions &options) {
  CorpusWalk walk;
  walk.masks = options.masks;
  walk.zip_masks = options.zip_masks;
  walk.exclude_dirs = options.exclude_dirs;
  walk.exclude_ext = qv7::ExtensionsWithDots(options.exclude_ext);
  walk.recurse = options.recurse;
  return walk;
}

// The problems as lines "NAME: why".
struct Lines {
  std::string text;
  qv7::ProblemSink Sink() {
    return [this](const qv7::TextProblem &p) { text += p.text + ": " + p.problem + "\n"; };
  }
};

// The names of the texts, relative to the folder, and the problems met meanwhile.
struct Taken {
  std::vector<std::string> names;
  std::string warnings;
};
Taken TextsOf(const TempDir &dir, const WalkOptions &options) {
  Taken taken;
  Lines problems;
  testing::internal::CaptureStderr();
  qv7::ForEachText(
      {dir.path()}, WalkOf(options),
      [&](CorpusText &text) {
        taken.names.push_back(text.name.substr(dir.path().size() + 1) + "=" +
                              std::string(text.bytes.span().begin(), text.bytes.span().end()));
      },
      problems.Sink());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the library wrote to stderr";
  taken.warnings = problems.text;
  return taken;
}

TEST(CorpusWalk, ExtensionsGetTheirDots) {
  EXPECT_EQ(qv7::ExtensionsWithDots(u"bak; .tmp;*~"), u".bak;.tmp;*~");
  EXPECT_EQ(qv7::ExtensionsWithDots(u" ; txt ;"), u".txt");
  EXPECT_EQ(qv7::ExtensionsWithDots(u""), u"");
}

TEST(CorpusWalk, MasksExclusionsAtDepthAndSubFolders) {
  TempDir dir;
  Touch(dir / "a.txt", "A");
  Touch(dir / "b.bak", "B");
  Touch(dir / ".hidden.txt", "H");
  Touch(dir / "sub/c.txt", "C");
  Touch(dir / "sub/backup/d.txt", "D");
  Touch(dir / "sub/deeper/backup/e.txt", "E");
  Touch(dir / "sub/deeper/f.txt", "F");
  MakeZip(dir / "z.zip", {{"in/g.txt", "G"}, {"in/h.doc", "H"}});
  const struct {
    const char *what;
    WalkOptions options;
    std::vector<std::string> names;
  } cases[] = {
      {"defaults", {}, {"z.zip:in/g.txt=G", "z.zip:in/h.doc=H", "a.txt=A", "b.bak=B"}},
      {"masks", {u"*.txt", u"*.txt", u"", u"", false}, {"z.zip:in/g.txt=G", "a.txt=A"}},
      {"sub-folders, backup left out",
       {u"*.txt", u"*", u"backup", u"", true},
       {"z.zip:in/g.txt=G", "z.zip:in/h.doc=H", "a.txt=A", "sub/c.txt=C", "sub/deeper/f.txt=F"}},
      {"extensions", {u"*", u"*", u"", u"bak;doc", false}, {"z.zip:in/g.txt=G", "a.txt=A"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const Taken taken = TextsOf(dir, c.options);
    EXPECT_EQ(taken.names, c.names);
    EXPECT_EQ(taken.warnings, "");
  }
}

TEST(CorpusWalk, ProblemsAreReportedAndSkipped) {
  TempDir dir;
  Touch(dir / "a.txt", "A");
  MakeZip(dir / "bad.zip", {{"one.txt", "1"}});
  auto bytes = test_support::ReadAll(dir / "bad.zip");
  bytes.resize(bytes.size() / 2);
  test_support::WriteAll(dir / "bad.zip", bytes);
  MakeZip(dir / "hidden-zip.dat", {{"x.txt", "X"}});  // a zip by its bytes, not its name
  Touch(dir / "report.docx", "PK\x03\x04 not a document");
  fs::create_symlink(dir / "gone.txt", dir / "broken.txt");
  Touch(dir / "sub/inside.txt");
  const Taken taken = TextsOf(dir, {u"*", u"*", u"", u"", true});
  EXPECT_EQ(taken.names,
            (std::vector<std::string>{"a.txt=A", "hidden-zip.dat:x.txt=X", "sub/inside.txt=text"}));
  for (const std::string name :
       {"bad.zip: ", "broken.txt: ", "report.docx: no readable document"}) {
    EXPECT_NE(taken.warnings.find(dir.path() + "/" + name), std::string::npos)
        << name << " in " << taken.warnings;
  }
}

TEST(CorpusWalk, MembersAboveTheCapAreReportedAndTheOthersRead) {
  TempDir dir;
  MakeZip(dir / "z.zip", {{"big.txt", std::string(5000, 'x')}, {"small.txt", "s"}});
  qv7::CorpusReader reader(1000);
  std::vector<std::string> read;
  Lines problems;
  qv7::ForEachItem(
      {dir / "z.zip"}, CorpusWalk{},
      [&](const CorpusItem &item) {
        if (reader.Read(item, problems.Sink())) read.push_back(item.member);
      },
      problems.Sink());
  EXPECT_EQ(read, std::vector<std::string>{"small.txt"});
  EXPECT_NE(problems.text.find("z.zip:big.txt: cannot be extracted"), std::string::npos)
      << problems.text;
}

TEST(CorpusWalk, MissingOperandsFail) {
  TempDir dir;
  EXPECT_THROW(qv7::ForEachItem(
                   {dir / "none"}, CorpusWalk{}, [](const CorpusItem &) {}, nullptr),
               platform::Error);
}

// Binary data among the texts (a program, an image) is no text: skipped with a problem, in a
// folder and inside an archive, while UTF-16 text, whose units hold zero bytes, is read.
TEST(CorpusWalk, BinaryFilesAreSkippedAsNotText) {
  TempDir dir;
  using Bytes = std::vector<uint8_t>;
  const Bytes elf = {0x7F, 'E', 'L', 'F', 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0x3E, 0};
  const Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D, 'I', 'H'};
  test_support::WriteAll(dir / "a.out", elf);
  test_support::WriteAll(dir / "b.png", png);
  Bytes utf16;
  for (const char c : std::string("a text in UTF-16 without a mark, as some editors save it"))
    utf16.insert(utf16.end(), {static_cast<uint8_t>(c), 0});
  test_support::WriteAll(dir / "c16.txt", utf16);
  test_support::WriteAll(dir / "d16.txt", {0xFF, 0xFE, 'o', 0, 'k', 0});
  Touch(dir / "e.txt", "plain text");
  MakeZip(dir / "z.zip", {{"prog", std::string(elf.begin(), elf.end())}, {"f.txt", "F"}});
  const Taken taken = TextsOf(dir, {});
  std::vector<std::string> names;
  for (const std::string &name : taken.names) names.push_back(name.substr(0, name.find('=')));
  EXPECT_EQ(names, (std::vector<std::string>{"z.zip:f.txt", "c16.txt", "d16.txt", "e.txt"}));
  for (const std::string name : {"a.out", "b.png", "z.zip:prog"}) {
    EXPECT_NE(taken.warnings.find(dir.path() + "/" + name + ": not text (binary data): skipped"),
              std::string::npos)
        << name << " in " << taken.warnings;
  }
}

// Masks that match no file or member of the folders and archives walked are a mistake the
// user must hear of: the walk raises, naming them, whether one thread reads or several; a file
// named as an operand is taken whatever the masks, and one operand that matches is enough.
TEST(CorpusWalk, MasksThatMatchNothingAreRefusedNamingThem) {
  TempDir dir;
  Touch(dir / "a.txt", "A");
  MakeZip(dir / "z.zip", {{"c.txt", "C"}});
  fs::create_directories(dir / "empty");
  const struct {
    const char *what;
    std::vector<std::string> operands;
    WalkOptions options;
    const char *error;  // empty: none
    int texts;
  } cases[] = {
      {"masks that match nothing in the folder",
       {dir.path()},
       {u"*.htm", u"*.htm", u"", u"", false},
       "no text matches the masks (files *.htm, archive members *.htm)",
       0},
      {"members match though the files do not",
       {dir.path()},
       {u"*.htm", u"*", u"", u"", false},
       "",
       1},
      {"an archive whose members do not match",
       {dir / "z.zip"},
       {u"*", u"*.xml", u"", u"", false},
       "archive members *.xml",
       0},
      {"a file operand whatever the masks",
       {dir / "a.txt"},
       {u"*.htm", u"*.htm", u"", u"", false},
       "",
       1},
      {"one operand of two matches",
       {dir / "empty", dir.path()},
       {u"*.txt", u"*", u"", u"", false},
       "",
       2},
      {"an empty folder", {dir / "empty"}, {}, "no text matches the masks (files *", 0},
      {"extensions left out named too",
       {dir.path()},
       {u"*", u"", u"", u"txt;zip", false},
       "extensions left out .txt;.zip",
       0},
  };
  for (const auto &c : cases) {
    for (const int32_t workers : {0, 2}) {
      SCOPED_TRACE(std::string(c.what) + (workers == 0 ? ", one thread" : ", two workers"));
      std::atomic<int> texts{0};
      std::string error;
      try {
        if (workers == 0) {
          qv7::ForEachText(
              c.operands, WalkOf(c.options), [&](CorpusText &) { ++texts; }, nullptr);
        } else {
          std::atomic<bool> stop{false};
          qv7::ForEachTextOnThreads(
              c.operands, WalkOf(c.options), workers, stop,
              [&](int32_t, int64_t, CorpusText &) { ++texts; }, [] {}, nullptr);
        }
      } catch (const platform::Error &e) {
        error = e.what();
      }
      EXPECT_EQ(texts.load(), c.texts);
      if (*c.error == 0) {
        EXPECT_EQ(error, "");
      } else {
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
      }
    }
  }
}

// Members are items of (archive, full entry index, entry name), read from the archive the walk
// opened when the walking thread reads them, and from one the reader opens itself when the item
// comes without it (a worker's reader): both give each member's own bytes, also past the 32,767
// entries that a 16-bit member number could count.
TEST(CorpusWalk, MembersAreReadByTheirFullEntryIndex) {
  TempDir dir;
  std::vector<std::pair<std::string, std::string>> members;
  for (int i = 0; i < 33000; ++i)
    members.emplace_back("m" + std::to_string(i) + ".txt", std::to_string(i));
  MakeZip(dir / "many.zip", members);
  for (const bool walks_archive : {true, false}) {
    SCOPED_TRACE(walks_archive ? "the walk's open archive" : "an archive of the reader's own");
    qv7::CorpusReader reader;
    Lines problems;
    std::vector<std::pair<CorpusItem, std::string>> read;
    size_t items = 0, with_archive = 0;
    qv7::ForEachItem(
        {dir / "many.zip"}, CorpusWalk{},
        [&](const CorpusItem &walked) {
          CorpusItem item = walked;
          ++items;
          with_archive += item.archive != nullptr;
          if (!walks_archive) item.archive.reset();
          const size_t index = static_cast<size_t>(item.entry);
          // Every 997th member and the last ones.
          if (index % 997 != 0 && index < 32990) return;
          auto bytes = reader.Read(item, problems.Sink());
          ASSERT_TRUE(bytes) << item.name;
          read.emplace_back(item, std::string(bytes->span().begin(), bytes->span().end()));
        },
        problems.Sink());
    EXPECT_EQ(problems.text, "");
    EXPECT_EQ(items, members.size());
    EXPECT_EQ(with_archive, members.size()) << "the walk keeps its archive for its members";
    ASSERT_FALSE(read.empty());
    for (const auto &[item, bytes] : read) {
      const auto &member = members[static_cast<size_t>(item.entry)];
      EXPECT_EQ(item.member, member.first);
      EXPECT_EQ(item.name, dir / "many.zip" + ":" + member.first);
      EXPECT_EQ(bytes, member.second) << item.name << " #" << item.entry;
    }
    EXPECT_EQ(read.back().second, "32999");
  }
}

}  // namespace
