// The texts of a corpus on a scratch tree: what a walk takes and in which order, problems handed
// to the problem sink while the walk goes on, archive members read by their full entry index.
#include "runtime1/corpus/corpus_texts.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/utf16_text.h"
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

// ---- Messages about texts that cannot be read

// The problems of a walk of the operands as lines "NAME: why", the folder's path shown as "D",
// taken in a child process that runs as the user `nobody` when `as_user` (the tests run as root,
// whom no permission stops); nothing, with `ran` false, when the child cannot drop to that user.
struct WalkProblems {
  bool ran = false;
  std::string lines;
};
WalkProblems ProblemsOfWalk(const TempDir &dir, const std::vector<std::string> &operands,
                            bool recurse, bool as_user) {
  const auto walk = [&] {
    std::string lines;
    CorpusWalk settings;
    settings.recurse = recurse;
    qv7::ForEachText(
        operands, settings, [](CorpusText &) {},
        [&](const qv7::TextProblem &p) { lines += p.text + ": " + p.problem + "\n"; });
    for (size_t at = lines.find(dir.path()); at != std::string::npos;
         at = lines.find(dir.path(), at))
      lines.replace(at, dir.path().size(), "D");
    return lines;
  };
  WalkProblems result;
  if (!as_user || ::geteuid() != 0) {
    result.ran = true;
    result.lines = walk();
    return result;
  }
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return result;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    ::alarm(60);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    std::string lines;
    try {
      lines = walk();
    } catch (const std::exception &error) {
      lines = std::string("raised: ") + error.what() + "\n";
    }
    const bool written =
        ::write(pipe_ends[1], lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
    ::_exit(written ? 0 : 4);
  }
  ::close(pipe_ends[1]);
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
    result.lines.append(buffer, static_cast<size_t>(n));
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  result.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

// Makes `levels` folders one inside the other under `top`, each named by 200 letters, so that
// their paths pass the longest path the system opens; each is made relative to its parent.
// Returns the open parents and the names, for RemoveChain.
struct Chain {
  std::vector<int> parents;
  std::string name;
};
Chain MakeChain(const std::string &top, int levels) {
  Chain chain;
  chain.name.assign(200, 'n');
  int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY);
  for (int i = 0; i < levels && fd >= 0; ++i) {
    chain.parents.push_back(fd);
    if (::mkdirat(fd, chain.name.c_str(), 0755) != 0) break;
    fd = ::openat(fd, chain.name.c_str(), O_RDONLY | O_DIRECTORY);
  }
  if (fd >= 0) ::close(fd);
  return chain;
}
// Removes the folders MakeChain made, deepest first, each by its name in its open parent.
void RemoveChain(Chain &chain) {
  while (!chain.parents.empty()) {
    ::unlinkat(chain.parents.back(), chain.name.c_str(), AT_REMOVEDIR);
    ::close(chain.parents.back());
    chain.parents.pop_back();
  }
}

// One form for every message about a text: the name once (a member as "archive:member"), what
// failed, and the system's reason; a folder reported once however often the walk meets it.
TEST(CorpusWalk, ProblemsSayWhyOnceInOneForm) {
  const struct {
    const char *what;
    bool as_user;  // permissions: run as a user root is not
    std::function<void(const TempDir &)> make;
    std::vector<std::string> operands;  // relative to the folder
    bool recurse;
    std::string lines;
  } cases[] = {
      {"a file in a closed folder",
       true,
       [](const TempDir &dir) {
         Touch(dir / "closed/f.txt");
         fs::permissions(dir / "closed", fs::perms::owner_all);
       },
       {"closed/f.txt"},
       false,
       "D/closed/f.txt: cannot be read: Permission denied\n"},
      {"a file that cannot be read",
       true,
       [](const TempDir &dir) {
         Touch(dir / "f.txt");
         fs::permissions(dir / "f.txt", fs::perms::none);
       },
       {"f.txt"},
       false,
       "D/f.txt: cannot be read: Permission denied\n"},
      {"a closed sub-folder",
       true,
       [](const TempDir &dir) {
         Touch(dir / "top/a.txt");
         Touch(dir / "top/sub/b.txt");
         fs::permissions(dir / "top/sub", fs::perms::owner_all);
       },
       {"top"},
       true,
       "D/top/sub: cannot be read: Permission denied\n"},
      {"links that loop",
       false,
       [](const TempDir &dir) {
         fs::create_directory(dir / "l");
         fs::create_symlink(dir / "l/b.txt", dir / "l/a.txt");
         fs::create_symlink(dir / "l/a.txt", dir / "l/b.txt");
         fs::create_symlink(dir / "l/none.txt", dir / "l/c.txt");
       },
       {"l"},
       false,
       "D/l/a.txt: is a link that cannot be followed: Too many levels of symbolic links\n"
       "D/l/b.txt: is a link that cannot be followed: Too many levels of symbolic links\n"
       "D/l/c.txt: is a link that leads nowhere\n"},
      {"an archive that is not one",
       false,
       [](const TempDir &dir) { test_support::WriteText(dir / "x.zip", "PK\x03\x04"); },
       {"x.zip"},
       false,
       ""},  // the reason is libzip's: checked apart below
      {"a damaged member",
       false,
       [](const TempDir &dir) {
         MakeZip(dir / "d.zip", {{"m.txt", std::string(300, 'm')}});
         auto bytes = test_support::ReadAll(dir / "d.zip");
         // The member's data follows its name in the local header.
         const std::string name = "m.txt";
         const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
         ASSERT_NE(at, bytes.end());
         *(at + static_cast<std::ptrdiff_t>(name.size()) + 2) ^= 0x55;
         test_support::WriteAll(dir / "d.zip", bytes);
       },
       {"d.zip"},
       false,
       ""},  // checked apart below
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
    c.make(dir);
    std::vector<std::string> operands;
    for (const std::string &operand : c.operands) operands.push_back(dir / operand);
    const WalkProblems problems = ProblemsOfWalk(dir, operands, c.recurse, c.as_user);
    if (!problems.ran) {
      std::cout << "[ SKIPPED  ] " << c.what << ": cannot run as another user here\n";
      continue;
    }
    const std::string name = operands.front().substr(dir.path().size());
    if (c.lines.empty()) {
      // One line, naming the archive or member once, in the form of the others.
      EXPECT_EQ(std::count(problems.lines.begin(), problems.lines.end(), '\n'), 1)
          << problems.lines;
      EXPECT_TRUE(problems.lines.starts_with("D" + name)) << problems.lines;
      EXPECT_EQ(problems.lines.find(name, 1 + name.size()), std::string::npos)
          << "the name is repeated: " << problems.lines;
      EXPECT_EQ(problems.lines.find("/m.txt"), std::string::npos) << problems.lines;
    } else {
      EXPECT_EQ(problems.lines, c.lines);
    }
  }
}

// A tree deeper than the longest path the system opens: the folder where paths become too
// long is reported once, with the system's reason, and the walk ends without failing.
TEST(CorpusWalk, AFolderTooDeepIsReportedOnceWithItsReason) {
  TempDir dir;
  fs::create_directory(dir / "deep");
  Touch(dir / "deep/a.txt");
  Chain chain = MakeChain(dir / "deep", 30);
  ASSERT_EQ(chain.parents.size(), 30u);
  const WalkProblems problems = ProblemsOfWalk(dir, {dir / "deep"}, true, false);
  RemoveChain(chain);
  EXPECT_EQ(std::count(problems.lines.begin(), problems.lines.end(), '\n'), 1) << problems.lines;
  EXPECT_TRUE(problems.lines.ends_with(": cannot be read: File name too long\n"))
      << problems.lines.substr(problems.lines.size() -
                               std::min<size_t>(200, problems.lines.size()));
}

// Past the 32,767 entries a 16-bit member number counts, members of one name are still each
// read once, with their own bytes, on the walking thread and on workers alike.
TEST(CorpusWalk, MembersOfOneNamePastSixteenBitsAreEachReadOnce) {
  TempDir dir;
  std::vector<std::pair<std::string, std::string>> members;
  for (int i = 0; i < 32800; ++i) members.emplace_back("m" + std::to_string(i), "");
  // Two members of one name after entry 32,767, and one before: written under names of one
  // length, which are then made the same in the archive's bytes (the writer keeps one entry
  // per name).
  members[100] = {"dup_a.txt", "first"};
  members[32780] = {"dup_b.txt", "second"};
  members[32790] = {"dup_c.txt", "third"};
  MakeZip(dir / "dups.zip", members);
  std::vector<uint8_t> bytes = test_support::ReadAll(dir / "dups.zip");
  for (const std::string name : {"dup_a.txt", "dup_b.txt", "dup_c.txt"}) {
    for (auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
         at != bytes.end(); at = std::search(at, bytes.end(), name.begin(), name.end()))
      *(at + 4) = 'x';
  }
  test_support::WriteAll(dir / "dups.zip", bytes);
  CorpusWalk walk;
  walk.zip_masks = u"dup_x.txt";
  std::vector<std::string> one_thread;
  Lines problems;
  qv7::ForEachText(
      {dir / "dups.zip"}, walk,
      [&](CorpusText &text) {
        one_thread.emplace_back(text.bytes.span().begin(), text.bytes.span().end());
      },
      problems.Sink());
  EXPECT_EQ(one_thread, (std::vector<std::string>{"first", "second", "third"}));
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::vector<std::pair<int64_t, std::string>> workers;
  qv7::ForEachTextOnThreads(
      {dir / "dups.zip"}, walk, 3, stop,
      [&](int32_t, int64_t item, CorpusText &text) {
        const std::lock_guard<std::mutex> lock(mutex);
        workers.emplace_back(item, std::string(text.bytes.span().begin(), text.bytes.span().end()));
      },
      [] {}, problems.Sink());
  std::sort(workers.begin(), workers.end());
  EXPECT_EQ(workers, (std::vector<std::pair<int64_t, std::string>>{
                         {0, "first"}, {1, "second"}, {2, "third"}}));
  EXPECT_EQ(problems.text, "");
}

// An archive among an archive's members is read for its members, named
// "outer.zip:inner.zip:member", never as text; one a level deeper is a problem.
TEST(CorpusWalk, ArchivesInsideArchivesGiveTheirMembers) {
  TempDir dir;
  const auto zip_bytes = [&](const std::string &name,
                             const std::vector<std::pair<std::string, std::string>> &members) {
    MakeZip(dir / name, members);
    const std::vector<uint8_t> bytes = test_support::ReadAll(dir / name);
    fs::remove(dir / name);
    return std::string(bytes.begin(), bytes.end());
  };
  const std::string deepest = zip_bytes("deepest.zip", {{"x.txt", "X"}});
  const std::string deeper = zip_bytes("deeper.zip", {{"deepest.zip", deepest}, {"y.txt", "Y"}});
  const std::string inner = zip_bytes("inner.zip", {{"a.txt", "A"}, {"sub/", ""}, {"b.txt", "B"}});
  fs::create_directory(dir / "in");
  MakeZip(
      dir / "in/outer.zip",
      {{"c.txt", "C"}, {"inner.zip", inner}, {"deeper.zip", deeper}, {"bad.zip", "PK\x03\x04"}});
  const Taken taken = TextsOf(dir, {u"*", u"*", u"", u"", true});
  EXPECT_EQ(taken.names, (std::vector<std::string>{
                             "in/outer.zip:c.txt=C", "in/outer.zip:inner.zip:a.txt=A",
                             "in/outer.zip:inner.zip:b.txt=B", "in/outer.zip:deeper.zip:y.txt=Y"}));
  EXPECT_NE(taken.warnings.find(dir / "in/outer.zip:deeper.zip:deepest.zip: an archive inside"),
            std::string::npos)
      << taken.warnings;
  EXPECT_NE(taken.warnings.find(dir / "in/outer.zip:bad.zip: not a readable zip archive"),
            std::string::npos)
      << taken.warnings;
  EXPECT_EQ(std::count(taken.warnings.begin(), taken.warnings.end(), '\n'), 2) << taken.warnings;
}

// Texts named one by one (a subcorpus, a shard) are the ones a walk takes, on one thread and on
// several: a file's own text, one of a vertical file's texts, a member of an archive inside an
// archive, in any letter case. An item that cannot give a named text is not read, so its
// problem is not met; with a wildcard among the names every item is read.
TEST(CorpusWalk, TextsNamedOneByOneAreReadAndNoOthers) {
  TempDir dir;
  Touch(dir / "a.txt", "A");
  Touch(dir / "b.txt", "B");
  Touch(dir / "multi.vrt", "<text id=\"x\">\nx\n</text>\n<text id=\"y\">\ny\n</text>\n");
  MakeZip(dir / "inner.zip", {{"m.txt", "M"}});
  const std::vector<uint8_t> inner = test_support::ReadAll(dir / "inner.zip");
  fs::remove(dir / "inner.zip");
  MakeZip(dir / "outer.zip",
          {{"c.txt", "C"}, {"inner.zip", std::string(inner.begin(), inner.end())}});
  Touch(dir / "broken.vrt", "<text id=\"a>\na\n</text>\n");  // a problem once read
  const auto full = [&](const std::string &name) { return platform::Utf8ToUtf16(dir / name); };
  const struct Case {
    const char *what;
    std::vector<std::u16string> names;
    std::vector<std::string> taken;
    bool broken_read;
  } cases[] = {
      {"plain names",
       {full("a.txt"), full("multi.vrt#y"), full("outer.zip:inner.zip:m.txt")},
       {"a.txt", "multi.vrt#y", "outer.zip:inner.zip:m.txt"},
       false},
      {"in another case",
       {full("A.TXT"), full("OUTER.ZIP:C.TXT")},
       {"a.txt", "outer.zip:c.txt"},
       false},
      {"a name no text has", {full("none.txt")}, {}, false},
      {"a wildcard among them", {full("a.txt"), u"*b.txt"}, {"a.txt", "b.txt"}, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    CorpusWalk walk = WalkOf({});
    walk.text_names = c.names;
    for (const int32_t workers : {0, 3}) {
      SCOPED_TRACE(workers);
      std::vector<std::string> taken;
      std::mutex mutex;
      Lines problems;
      const auto take = [&](CorpusText &text) {
        const std::lock_guard<std::mutex> lock(mutex);
        taken.push_back(text.name.substr(dir.path().size() + 1));
      };
      if (workers == 0) {
        qv7::ForEachText({dir.path()}, walk, take, problems.Sink());
      } else {
        std::atomic<bool> stop{false};
        qv7::ForEachTextOnThreads(
            {dir.path()}, walk, workers, stop,
            [&](int32_t, int64_t, CorpusText &text) { take(text); }, [] {}, problems.Sink());
      }
      std::sort(taken.begin(), taken.end());
      EXPECT_EQ(taken, c.taken);
      EXPECT_EQ(problems.text.find("broken.vrt") != std::string::npos, c.broken_read)
          << problems.text;
    }
  }
}
