// The collocate job from its settings: a table of settings over two small texts, each with the
// collocates (in order) and counts it must give; a lemma list merging forms through the job's
// look-up interface; what it refuses.
#include "runtime2/jobs/collocates_job.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace qv7 {
namespace {

using test_support::TempDir;

// c1 holds 9 words with node third, seventh and eighth, and c2 holds 4 with node first: 4 hits in
// 13 running words over 2 texts.
void MakeCorpus(const TempDir &dir) {
  test_support::WriteText(dir / "c1.txt", "x a node b c. y node node z\n");
  test_support::WriteText(dir / "c2.txt", "node q r s\n");
}

// Every case starts from this job; span, measure and limits are whatever CollocatesJob leaves
// unset.
CollocatesJob JobOf(const TempDir &dir) {
  CollocatesJob job;
  job.corpus = {dir / "c1.txt", dir / "c2.txt"};
  job.collocates.node = "node";
  return job;
}

// The rows as "collocate freq joint".
std::vector<std::string> Shown(const CollocatesResult &result) {
  std::vector<std::string> rows;
  for (const CollocateRecord &row : result.rows)
    rows.push_back(row.word + " " + std::to_string(row.freq) + " " + std::to_string(row.joint));
  return rows;
}

// Every word is a form of "W"; "q" and "r" are stop words.
class OneHeadword : public LemmaAndStopLists {
 public:
  // Returning nullopt keeps node as itself, so the node never merges into W with the other words.
  std::optional<std::u16string> HeadwordOf(const std::u16string &word) const override {
    return word == u"node" ? std::nullopt : std::optional<std::u16string>(u"W");
  }
  bool IsStopWord(const std::u16string &word) const override {
    return word == u"q" || word == u"r";
  }
};

TEST(CollocatesJob, SettingsGiveTheirCollocates) {
  TempDir dir;
  MakeCorpus(dir);
  struct Case {
    const char *what;
    void (*set)(CollocatesJob &job);
    std::vector<std::string> rows;
  };
  // Each case changes a fresh job and lists its rows as word, frequency and joint frequency. With
  // one word on each side, a and b flank the first node, y and z flank the adjacent pair, and q
  // follows c2's node. Each of the pair is next to the other, so node's joint count falls from 3
  // to 2, and x, c, r and s drop out. Under measure 4 (ll, as MeasureNamed shows below) node moves
  // from first to last.
  const Case cases[] = {
      {"by joint frequency, ties in the order met",
       [](CollocatesJob &) {},
       {"node 4 3", "x 1 1", "a 1 1", "b 1 1", "c 1 1", "y 1 1", "z 1 1", "q 1 1", "r 1 1",
        "s 1 1"}},
      {"one word on each side",
       [](CollocatesJob &job) { job.collocates.left = job.collocates.right = 1; },
       {"node 4 2", "a 1 1", "b 1 1", "y 1 1", "z 1 1", "q 1 1"}},
      {"by log likelihood",
       [](CollocatesJob &job) { job.collocates.measure = 4; },
       {"x 1 1", "a 1 1", "b 1 1", "c 1 1", "y 1 1", "z 1 1", "q 1 1", "r 1 1", "s 1 1",
        "node 4 3"}},
      {"near the node twice",
       [](CollocatesJob &job) { job.collocates.min_joint = 2; },
       {"node 4 3"}},
      {"two words to the right, the top three",
       [](CollocatesJob &job) {
         // With left 0 only words after a hit count, and top 3 keeps the first three rows of the
         // resulting order.
         job.collocates.left = 0;
         job.collocates.right = 2;
         job.collocates.top = 3;
       },
       {"node 4 1", "b 1 1", "c 1 1"}},
      {"forms merged under their headword, stop words left out, shown in lower case",
       [](CollocatesJob &job) { job.lists.lists = std::make_shared<OneHeadword>(); },
       {"w 7 7", "node 4 3"}},
      {"the headword spelled as the list spells it",
       [](CollocatesJob &job) {
         // Every word but node merges into W. Without q and r, W gathers x, a, b, c, y, z and s, 7
         // occurrences, each near a hit, so it shows as w 7 7 in the default lower case.
         job.lists.lists = std::make_shared<OneHeadword>();
         // kFirst shows the headword as the list spells it, W, instead of lowering it.
         job.lists.shown = WordsShown::kFirst;
       },
       {"W 7 7", "node 4 3"}},
      {"shown in upper case",
       [](CollocatesJob &job) {
         // min_joint 2 leaves node alone, so the upper-case setting shows on that single row.
         job.collocates.min_joint = 2;
         job.lists.shown = WordsShown::kUpper;
       },
       {"NODE 4 3"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    CollocatesJob job = JobOf(dir);
    c.set(job);
    const CollocatesResult result = RunCollocatesJob(job, {});
    EXPECT_EQ(Shown(result), c.rows);
    // The totals stay the same whatever the settings: 4 hits, 13 running words, 2 texts.
    EXPECT_EQ(result.a, 4);
    EXPECT_EQ(result.N, 13);
    EXPECT_EQ(result.texts, 2);
  }
  // The joint frequency per position, L5 ... L1, R1 ... R5, of x: two words left of a hit.
  const CollocatesResult result = RunCollocatesJob(JobOf(dir), {});
  ASSERT_GE(result.rows.size(), 2u);
  // x is c1's first word and node its third, so x's one joint occurrence sits at L2, the fourth
  // slot from L5.
  EXPECT_EQ(result.rows[1].at, (std::vector<int64_t>{0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
  // Each row carries a value for every measure, not only the one it is sorted by.
  EXPECT_EQ(result.rows[1].measures.size(), static_cast<size_t>(kRelationshipMeasureCount));
}

// Log ratio is log2(a/b): every collocate of the same frequency ties, whatever its joint
// frequency; the one more often near the node comes first.
TEST(CollocatesJob, TiesGoByJointFrequency) {
  TempDir dir;
  // u and w appear twice and k three times. With one word on each side, w flanks the second node
  // on both sides, while u (before the first node) and k (after it) are each next to a node once.
  test_support::WriteText(dir / "t.txt", "u node k k k u w node w\n");
  CollocatesJob job;
  job.corpus = {dir / "t.txt"};
  job.collocates.node = "node";
  job.collocates.left = job.collocates.right = 1;
  job.collocates.measure = MI_Log_Ratio;
  const CollocatesResult result = RunCollocatesJob(job, {});
  EXPECT_EQ(Shown(result), (std::vector<std::string>{"w 2 2", "u 2 1", "k 3 1"}));
  ASSERT_EQ(result.rows.size(), 3u);
  // The two rows compare equal on the measure itself, so only the joint frequency can have put w
  // before u.
  EXPECT_EQ(result.rows[0].measures[MI_Log_Ratio], result.rows[1].measures[MI_Log_Ratio]);
}

TEST(CollocatesJob, RefusesWhatItCannotCount) {
  const struct {
    const char *what;
    void (*set)(CollocatesJob &job);
    const char *message;
  } cases[] = {
      {"an empty span", [](CollocatesJob &job) { job.collocates.left = job.collocates.right = 0; },
       "the span wants at least one word"},
      {"a wide span", [](CollocatesJob &job) { job.collocates.right = 101; }, "right wants"},
      {"a measure that is none", [](CollocatesJob &job) { job.collocates.measure = 7; },
       "measure wants"},
      {"a node that holds nothing", [](CollocatesJob &job) { job.collocates.node = " "; },
       "the node holds nothing to search for"},
  };
  TempDir dir;
  MakeCorpus(dir);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    CollocatesJob job = JobOf(dir);
    c.set(job);
    try {
      // Reaching the next line means the job ran with settings it should have refused.
      RunCollocatesJob(job, {});
      ADD_FAILURE() << "no SettingsError";
    } catch (const SettingsError &error) {
      // Only a fragment of each message is matched, so the rest of the wording can change.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  // ll names measure 4 and joint gives -1, while an unknown name such as pmi gives a value that
  // tests false.
  EXPECT_EQ(MeasureNamed("ll"), 4);
  EXPECT_EQ(MeasureNamed("joint"), -1);
  EXPECT_FALSE(MeasureNamed("pmi"));
  // MeasureName maps 4 back to ll.
  EXPECT_STREQ(MeasureName(4), "ll");
}

}  // namespace
}  // namespace qv7
