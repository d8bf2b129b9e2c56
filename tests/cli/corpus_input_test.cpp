// Corpus input on a scratch tree: the walking options as parsed, what a walk takes and in which
// order, and problems reported as warnings while the walk goes on.
#include "cli/corpus_input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/zip_archive.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using qv7::CorpusItem;
using qv7::CorpusText;
using qv7::CorpusWalk;
using test_support::TempDir;

// The default content "text" is what the last walk test expects for sub/inside.txt.
void Touch(const std::string &name, const std::string &text = "text") {
  test_support::WriteText(name, text);
}

// An ASSERT here returns from this helper only.
void MakeZip(const std::string &name,
             const std::vector<std::pair<std::string, std::string>> &files) {
  ASSERT_TRUE(test_support::WriteZip(name, files));
}

// Declares a command that takes only the walking options, parses the arguments with it and lays
// the parsed values over a default walk.
CorpusWalk WalkOf(const std::vector<std::string> &arguments) {
  qv7::CommandSpec spec{"x", "", "", "", qv7::CorpusWalkOptions(CorpusWalk{}), nullptr};
  return qv7::CorpusWalkFrom(qv7::Parse(spec, arguments), CorpusWalk{});
}

// The names of the texts, relative to the folder, and the warnings given meanwhile.
struct Taken {
  std::vector<std::string> names;
  std::string warnings;
};
Taken TextsOf(const TempDir &dir, const std::vector<std::string> &arguments) {
  Taken taken;
  // Warnings go to standard error, so it is captured around the walk alone.
  testing::internal::CaptureStderr();
  // Each text is recorded as its path with the folder and the separator after it cut off, then "="
  // and its bytes, as "sub/c.txt=C"; archive members come as "z.zip:in/g.txt=G".
  qv7::ForEachText({dir.path()}, WalkOf(arguments), [&](CorpusText &text) {
    taken.names.push_back(text.name.substr(dir.path().size() + 1) + "=" +
                          std::string(text.bytes.span().begin(), text.bytes.span().end()));
  });
  taken.warnings = testing::internal::GetCapturedStderr();
  return taken;
}

TEST(CorpusWalk, OptionsAsParsed) {
  const CorpusWalk walk = WalkOf({"--mask", "*.txt;*.htm", "--zip-mask", "*/c???", "--exclude-dirs",
                                  "backup", "--exclude-ext", "bak; .tmp;*~", "--recurse"});
  EXPECT_EQ(walk.masks, u"*.txt;*.htm");
  EXPECT_EQ(walk.zip_masks, u"*/c???");
  EXPECT_EQ(walk.exclude_dirs, u"backup");
  // The list is normalised: spaces go, "bak" gains a leading dot, and "*~" is kept as given.
  EXPECT_EQ(walk.exclude_ext, u".bak;.tmp;*~");
  EXPECT_TRUE(walk.recurse);
  EXPECT_FALSE(WalkOf({}).recurse);
  EXPECT_EQ(WalkOf({}).masks, u"*");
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
  // Without --recurse the walk stays in the top folder, and the hidden file is never taken. The
  // archive's members come first and are opened even under --mask "*.txt"; --zip-mask and
  // --exclude-ext choose among them. --exclude-dirs skips a folder of that name at any depth.
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> names;
  } cases[] = {
      {{}, {"z.zip:in/g.txt=G", "z.zip:in/h.doc=H", "a.txt=A", "b.bak=B"}},
      {{"--mask", "*.txt", "--zip-mask", "*.txt"}, {"z.zip:in/g.txt=G", "a.txt=A"}},
      {{"--mask", "*.txt", "--recurse", "--exclude-dirs", "backup"},
       {"z.zip:in/g.txt=G", "z.zip:in/h.doc=H", "a.txt=A", "sub/c.txt=C", "sub/deeper/f.txt=F"}},
      {{"--exclude-ext", "bak;doc"}, {"z.zip:in/g.txt=G", "a.txt=A"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const Taken taken = TextsOf(dir, c.arguments);
    EXPECT_EQ(taken.names, c.names);
    EXPECT_EQ(taken.warnings, "");
  }
}

TEST(CorpusWalk, ProblemsAreReportedAndSkipped) {
  TempDir dir;
  Touch(dir / "a.txt", "A");
  MakeZip(dir / "bad.zip", {{"one.txt", "1"}});
  auto bytes = test_support::ReadAll(dir / "bad.zip");
  // Cutting the archive to half its bytes leaves a zip that cannot be read.
  bytes.resize(bytes.size() / 2);
  test_support::WriteAll(dir / "bad.zip", bytes);
  MakeZip(dir / "hidden-zip.dat", {{"x.txt", "X"}});  // a zip by its bytes, not its name
  Touch(dir / "report.docx", "PK\x03\x04 not a document");
  fs::create_symlink(dir / "gone.txt", dir / "broken.txt");
  Touch(dir / "sub/inside.txt");
  const Taken taken = TextsOf(dir, {"--recurse"});
  EXPECT_EQ(taken.names,
            (std::vector<std::string>{"a.txt=A", "hidden-zip.dat:x.txt=X", "sub/inside.txt=text"}));
  // Each problem gives a warning beginning with its full path, while the walk still returns the
  // three readable texts.
  for (const std::string name :
       {"bad.zip: ", "broken.txt: ", "report.docx: no readable document"}) {
    EXPECT_NE(taken.warnings.find("qv7: warning: " + dir.path() + "/" + name), std::string::npos)
        << name << " in " << taken.warnings;
  }
}

TEST(CorpusWalk, MembersAboveTheCapAreReportedAndTheOthersRead) {
  TempDir dir;
  MakeZip(dir / "z.zip", {{"big.txt", std::string(5000, 'x')}, {"small.txt", "s"}});
  // A cap of 1000, below the 5000-byte member: Read refuses big.txt with a warning and still reads
  // small.txt.
  qv7::CorpusReader reader(1000);
  std::vector<std::string> read;
  testing::internal::CaptureStderr();
  qv7::ForEachItem({dir / "z.zip"}, CorpusWalk{}, [&](const CorpusItem &item) {
    if (reader.Read(item)) read.push_back(item.member);
  });
  const std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_EQ(read, std::vector<std::string>{"small.txt"});
  EXPECT_NE(warnings.find("z.zip:big.txt: cannot be extracted"), std::string::npos) << warnings;
}

TEST(CorpusWalk, MissingOperandsFail) {
  TempDir dir;
  // A missing operand throws Failure instead of giving a warning as problems inside a folder do.
  EXPECT_THROW(qv7::ForEachItem({dir / "none"}, CorpusWalk{}, [](const CorpusItem &) {}),
               qv7::Failure);
}

}  // namespace
