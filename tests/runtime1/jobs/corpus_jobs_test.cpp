// What every corpus job shares: a corpus whose texts were all problems ends the job with
// NoTextRead after the problems went to the sink, whichever job reads it and on however many
// threads; a corpus with one text read, or with nothing at all to read, does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime1/jobs/concord_job.h"
#include "runtime1/jobs/detect_job.h"
#include "runtime1/jobs/word_list_job.h"
#include "test_support.h"

namespace qv7 {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

// Writes a zip of one member whose stored bytes are then damaged, so that its CRC fails.
void MakeDamagedMemberZip(const std::string &name) {
  const std::string text(400, 'q');
  ASSERT_TRUE(test_support::WriteZip(name, {{"only.txt", text}}));
  std::vector<uint8_t> bytes = test_support::ReadAll(name);
  // Stored or deflated, the member's data follows its local header; a byte in its middle is
  // changed (the first byte after "only.txt" in the local header starts the data).
  const std::string marker = "only.txt";
  const auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
  ASSERT_NE(at, bytes.end());
  const size_t data = static_cast<size_t>(at - bytes.begin()) + marker.size();
  bytes[data + 2] ^= 0x55;
  test_support::WriteAll(name, bytes);
}

// The corpora: a setup that fills the folder, the operands (relative to it) and whether every
// job must fail with NoTextRead.
struct Corpus {
  const char *what;
  std::function<void(const TempDir &)> make;
  std::vector<std::string> operands;
  bool nothing_read;
};

const std::vector<Corpus> &Corpora() {
  static const std::vector<Corpus> corpora = {
      {"an archive cut in half",
       [](const TempDir &dir) {
         ASSERT_TRUE(test_support::WriteZip(dir / "cut.zip", {{"a.txt", "alpha beta"}}));
         std::vector<uint8_t> bytes = test_support::ReadAll(dir / "cut.zip");
         bytes.resize(bytes.size() / 2);
         test_support::WriteAll(dir / "cut.zip", bytes);
       },
       {"cut.zip"},
       true},
      {"an archive whose only member is damaged",
       [](const TempDir &dir) { MakeDamagedMemberZip(dir / "damaged.zip"); },
       {"damaged.zip"},
       true},
      {"a folder holding only a link to nothing",
       [](const TempDir &dir) {
         fs::create_directory(dir / "f");
         fs::create_symlink(dir / "gone.txt", dir / "f/link.txt");
       },
       {"f"},
       true},
      {"a .docx without a document",
       [](const TempDir &dir) {
         ASSERT_TRUE(test_support::WriteZip(dir / "d.docx", {{"other.xml", "<x/>"}}));
       },
       {"d.docx"},
       true},
      {"a damaged archive beside a text",
       [](const TempDir &dir) {
         MakeDamagedMemberZip(dir / "damaged.zip");
         test_support::WriteText(dir / "ok.txt", "alpha beta");
       },
       {"damaged.zip", "ok.txt"},
       false},
  };  // an empty folder is not among them: its masks matched nothing, an error of its own
  return corpora;
}

// One job over the operands, its problems counted; raises what the job raises.
struct Job {
  const char *name;
  bool detect;  // the detect job reads archives and documents as files
  std::function<void(const std::vector<std::string> &, const ProblemSink &)> run;
};

const std::vector<Job> &Jobs() {
  static const std::vector<Job> jobs = {
      {"concord", false,
       [](const std::vector<std::string> &texts, const ProblemSink &problems) {
         ConcordSettings settings;
         settings.search_words = u"?*";
         settings.texts = texts;
         RunConcordJob(settings, [](ConcordLine &&, const std::string &) {}, {problems, nullptr});
       }},
      {"word list on one thread", false,
       [](const std::vector<std::string> &texts, const ProblemSink &problems) {
         WordListJob job;
         job.corpus = texts;
         RunWordListJob(job, {problems, nullptr});
       }},
      {"word list on three threads", false,
       [](const std::vector<std::string> &texts, const ProblemSink &problems) {
         WordListJob job;
         job.corpus = texts;
         job.lists.count.threads = 3;
         RunWordListJob(job, {problems, nullptr});
       }},
      {"detect", true,
       [](const std::vector<std::string> &texts, const ProblemSink &problems) {
         DetectJob job;
         job.files = texts;
         RunDetectJob(
             job, [](const DetectRecord &) {}, problems);
       }},
  };
  return jobs;
}

TEST(CorpusJobs, NoTextReadIsTheJobsFailureOnlyWhenEveryTextWasAProblem) {
  for (const Corpus &corpus : Corpora()) {
    TempDir dir;
    corpus.make(dir);
    std::vector<std::string> operands;
    for (const std::string &operand : corpus.operands) operands.push_back(dir / operand);
    for (const Job &job : Jobs()) {
      SCOPED_TRACE(std::string(corpus.what) + ", " + job.name);
      // Detect reads an archive or a document as a file: only the link fails it.
      const bool fails =
          corpus.nothing_read &&
          (!job.detect || std::string(corpus.what).find("link") != std::string::npos);
      int64_t problems = 0;
      const ProblemSink sink = [&problems](const TextProblem &) { ++problems; };
      if (fails) {
        try {
          job.run(operands, sink);
          ADD_FAILURE() << "the job gave a result";
        } catch (const NoTextRead &error) {
          EXPECT_STREQ(error.what(), "no text could be read");
          EXPECT_EQ(error.problems(), problems);
          EXPECT_GE(problems, 1) << "the problems reach the sink first";
        }
      } else {
        EXPECT_NO_THROW(job.run(operands, sink));
      }
    }
  }
}

}  // namespace
}  // namespace qv7
