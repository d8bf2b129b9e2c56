// The detect job from its settings: a table of small files, each with the record it must give
// read thoroughly and quickly, archive members when the zip masks ask for them, and problems
// handed to the sink.
#include "runtime1/jobs/detect_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace qv7 {
namespace {

using test_support::TempDir;

// One file's expected record; kinds are compared as one whole string, so "8bit,utf8" must come
// back in that order.
struct Expected {
  const char *name;
  std::string bytes;
  // The kinds each run reports; only the signed file reports different kinds in the thorough run
  // and the quick run.
  const char *thorough, *quick;  // the kinds found
  bool signed_utf8;
  uint32_t checksum;
  // Checked only in the thorough run, while both runs require a guess exactly when the kinds
  // contain "8bit".
  bool guessed;  // a code page is guessed (8-bit text)
};

TEST(DetectJob, EachFileGivesItsRecord) {
  const Expected files[] = {
      {"a-8bit.txt", "caf\xe9 au lait", "8bit", "8bit", false, 2118460399, true},
      {"b-short-word.txt", "abcdefg", "8bit", "8bit", false, 1684234849, true},
      {"c-signed.txt",
       "\xef\xbb\xbf"
       "abc\xc3\xa9",
       "utf8", "8bit,utf8", true, 193142609, false},
      {"d-utf16.txt",
       std::string("\xff\xfe"
                   "a\0b\0",
                   6),
       "utf16le", "utf16le", false, 6422271, false},
      {"e-tiny.txt", "ab", "", "", false, 0, false},
  };
  TempDir dir;
  // Every file is written before the job runs, and the job is given the folder, not the files.
  for (const Expected &file : files) test_support::WriteText(dir / file.name, file.bytes);
  // The same folder is run twice, and records are matched to the table by position, so the job
  // must report the files in table order.
  for (const bool thorough : {true, false}) {
    SCOPED_TRACE(thorough ? "thorough" : "quick");
    DetectJob job;
    job.files = {dir.path()};
    job.thorough = thorough;
    std::vector<DetectRecord> records;
    std::vector<TextProblem> problems;
    RunDetectJob(
        job, [&](const DetectRecord &record) { records.push_back(record); },
        [&](const TextProblem &p) { problems.push_back(p); });
    EXPECT_TRUE(problems.empty());
    // ASSERT so that the indexed loop below never reads past the records.
    ASSERT_EQ(records.size(), std::size(files));
    for (size_t i = 0; i < records.size(); ++i) {
      const Expected &want = files[i];
      const DetectRecord &got = records[i];
      SCOPED_TRACE(want.name);
      EXPECT_EQ(got.file, dir / want.name);
      EXPECT_EQ(got.kinds, thorough ? want.thorough : want.quick);
      EXPECT_EQ(got.signed_utf8, want.signed_utf8);
      // The size is the whole file, so the signed file counts its three leading bytes.
      EXPECT_EQ(got.bytes, want.bytes.size());
      EXPECT_EQ(got.checksum, want.checksum);
      // e-tiny.txt, whose kinds are empty, must therefore have no guess and no confidence.
      EXPECT_EQ(got.guess.has_value(), got.kinds.find("8bit") != std::string::npos);
      if (thorough) {
        EXPECT_EQ(got.guess.has_value(), want.guessed);
      }
      EXPECT_EQ(got.confidence.has_value(), got.guess.has_value());
    }
  }
}

TEST(DetectJob, ArchivesAreFilesAndTheirMembersOnlyWhenAsked) {
  TempDir dir;
  ASSERT_TRUE(
      test_support::WriteZip(dir / "z.zip", {{"in/a.txt", "abcd"}, {"b.bin", "PK\x03\x04"}}));
  // The link leads to a file never made, so every case expects exactly one problem for it.
  std::filesystem::create_symlink(dir / "gone.txt", dir / "broken.txt");
  const struct {
    const char *what;
    std::u16string zip_masks;
    std::vector<std::string> records;  // name kinds
  } cases[] = {
      {"the archive as a file", u"", {"z.zip zip"}},
      {"and its members", u"*", {"z.zip:in/a.txt 8bit", "z.zip:b.bin zip", "z.zip zip"}},
      {"and the members the masks take", u"*.txt", {"z.zip:in/a.txt 8bit", "z.zip zip"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    DetectJob job;
    job.files = {dir.path()};
    // An empty mask gives only the archive, "*" every member and "*.txt" only matching members;
    // member records, named archive:member, come before the archive's own.
    job.walk.zip_masks = c.zip_masks;
    std::vector<std::string> records, problems;
    RunDetectJob(
        job,
        [&](const DetectRecord &r) {
          // Strips the folder and its separator to leave the name relative to the folder.
          records.push_back(r.file.substr(dir.path().size() + 1) + " " + r.kinds);
        },
        [&](const TextProblem &p) { problems.push_back(p.text + ": " + p.problem); });
    EXPECT_EQ(records, c.records);
    EXPECT_EQ(problems, std::vector<std::string>{dir / "broken.txt" + ": is a link that leads "
                                                                      "nowhere"});
  }
  // A missing operand throws platform::Error rather than reaching the problem sink, which is null
  // here.
  DetectJob missing;
  missing.files = {dir / "none"};
  EXPECT_THROW(RunDetectJob(
                   missing, [](const DetectRecord &) {}, nullptr),
               platform::Error);
}

}  // namespace
}  // namespace qv7
