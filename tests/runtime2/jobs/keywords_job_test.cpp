// The key-word job from its settings: a table of settings over a small target and reference
// corpus, each with the words (in order) it must list; sizes and texts; what it refuses.
#include "runtime2/jobs/keywords_job.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/utf16_text.h"
#include "test_support.h"

namespace qv7 {
namespace {

using test_support::TempDir;

// The target has 14 words in two texts and the reference 14 in one. cat occurs 3 times in the
// target and never in the reference, the 3 against 4, and dog 1 against 2.
void MakeCorpora(const TempDir &dir) {
  test_support::WriteText(dir / "t/1.txt", "the cat sat on the mat the cat ran\n");
  test_support::WriteText(dir / "t/2.txt", "a cat and a dog\n");
  test_support::WriteText(dir / "r/1.txt",
                          "the dog sat on the log and the dog ran away from the log\n");
}

// max_p 1 lets every word past the probability filter, so the cases see the whole ordering; one
// case below shows the filter at a tiny value.
KeywordsJob JobOf(const TempDir &dir) {
  KeywordsJob job;
  job.target = {dir / "t"};
  job.keys.references = {dir / "r"};
  job.keys.max_p = 1;
  return job;
}

// The rows as "word freq_target freq_ref".
std::vector<std::string> Shown(const KeywordsResult &result) {
  std::vector<std::string> rows;
  for (const KeyRow &row : result.rows)
    rows.push_back(platform::Utf16ToUtf8(row.word) + " " + std::to_string(row.freq[0]) + " " +
                   std::to_string(row.freq[1]));
  return rows;
}

TEST(KeywordsJob, SettingsGiveTheirWords) {
  TempDir dir;
  MakeCorpora(dir);
  struct Case {
    const char *what;
    void (*set)(KeywordsJob &job);
    std::vector<std::string> rows;
  };
  // The rows read word, target frequency, reference frequency. negative adds the and dog, and
  // include_absent then adds the words met only in the reference.
  const std::vector<std::string> positive = {"cat 3 0", "a 2 0",   "mat 1 0", "sat 1 1",
                                             "on 1 1",  "ran 1 1", "and 1 1"};
  std::vector<std::string> negative = positive;
  negative.insert(negative.end(), {"the 3 4", "dog 1 2"});
  std::vector<std::string> absent = negative;
  absent.insert(absent.end(), {"away 0 1", "from 0 1", "log 0 2"});
  const Case cases[] = {
      {"the words more frequent in the target, by log likelihood", [](KeywordsJob &) {}, positive},
      {"and those less frequent", [](KeywordsJob &job) { job.keys.negative = true; }, negative},
      {"and those met only in the reference",
       [](KeywordsJob &job) {
         job.keys.negative = true;
         job.keys.include_absent = true;
       },
       absent},
      {"met at least twice", [](KeywordsJob &job) { job.keys.min_freq = 2; }, {"cat 3 0", "a 2 0"}},
      // The words absent from the reference tie on pct_diff; the evidence (ll) orders them.
      {"by percentage difference, the top two",
       [](KeywordsJob &job) {
         job.keys.sort = KeySort::kPctDiff;
         job.keys.top = 2;
       },
       {"cat 3 0", "a 2 0"}},
      {"the top one of each sign",
       [](KeywordsJob &job) {
         // top counts within each sign, giving one positive row and one negative row.
         job.keys.negative = true;
         job.keys.top = 1;
       },
       {"cat 3 0", "dog 1 2"}},
      {"the top two of each sign, words met only in the reference among them",
       [](KeywordsJob &job) {
         // Reference-only words count among the negatives, so from and log fill the two negative
         // places.
         job.keys.negative = true;
         job.keys.include_absent = true;
         job.keys.top = 2;
       },
       {"cat 3 0", "a 2 0", "from 0 1", "log 0 2"}},
      {"the top two of each sign by percentage difference",
       [](KeywordsJob &job) {
         // Sorting by percentage difference keeps the same four rows here.
         job.keys.negative = true;
         job.keys.include_absent = true;
         job.keys.sort = KeySort::kPctDiff;
         job.keys.top = 2;
       },
       {"cat 3 0", "a 2 0", "from 0 1", "log 0 2"}},
      {"with the default probability, none",
       [](KeywordsJob &job) { job.keys.max_p = 0.000001; },
       {}},
      {"on three threads", [](KeywordsJob &job) { job.lists.count.threads = 3; }, positive},
  };
  // Every case starts from JobOf, so no setting carries over from the case before.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    KeywordsJob job = JobOf(dir);
    c.set(job);
    // Settings only filter and order rows, so the sizes and text counts below hold in every case.
    const KeywordsResult result = RunKeywordsJob(job, {});
    EXPECT_EQ(Shown(result), c.rows);
    EXPECT_EQ(result.size_target, 14);
    EXPECT_EQ(result.size_ref, 14);
    EXPECT_EQ(result.texts_target, 2);
    EXPECT_EQ(result.texts_ref, 1);
  }
  const KeywordsResult result = RunKeywordsJob(JobOf(dir), {});
  ASSERT_FALSE(result.rows.empty());
  // cat has 3 against 0 in equal corpora, expecting 1.5 in each: ll = 2 × 3 × ln(3 / 1.5) = 6 ln 2
  // ≈ 4.15888309.
  EXPECT_NEAR(result.rows[0].ll, 4.15888309, 1e-6);
  // texts counts the target texts that hold the word, both of them for cat.
  EXPECT_EQ(result.rows[0].texts, 2);
}

TEST(KeywordsJob, RefusesWhatItCannotScore) {
  TempDir dir;
  MakeCorpora(dir);
  // The wordless reference is used after the table, where its refusal comes as platform::Error
  // rather than SettingsError.
  test_support::WriteText(dir / "empty/e.txt", "");
  const struct {
    const char *what;
    void (*set)(KeywordsJob &job);
    const char *message;
  } settings[] = {
      {"no reference", [](KeywordsJob &job) { job.keys.references.clear(); },
       "keywords wants a reference corpus"},
      {"a probability above 1", [](KeywordsJob &job) { job.keys.max_p = 2; },
       "max_p wants a probability from 0 to 1"},
      {"no probability", [](KeywordsJob &job) { job.keys.max_p = std::nan(""); }, "max_p wants"},
      {"min_freq 0", [](KeywordsJob &job) { job.keys.min_freq = 0; }, "min_freq wants"},
  };
  for (const auto &c : settings) {
    SCOPED_TRACE(c.what);
    KeywordsJob job = JobOf(dir);
    c.set(job);
    try {
      RunKeywordsJob(job, {});
      ADD_FAILURE() << "no SettingsError";
    } catch (const SettingsError &error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  KeywordsJob job = JobOf(dir);
  job.keys.references = {dir / "empty"};
  // An empty reference is not a settings fault; it is found only when counted and reported with
  // this exact message.
  try {
    RunKeywordsJob(job, {});
    ADD_FAILURE() << "no platform::Error";
  } catch (const platform::Error &error) {
    EXPECT_STREQ(error.what(), "the reference corpus holds no words");
  }
}

}  // namespace
}  // namespace qv7
