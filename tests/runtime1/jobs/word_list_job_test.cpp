// The word-list job from its settings: a table of settings over one small corpus (files, a zip
// archive, a text that cannot be read), each with the rows and totals it must give; lemma and
// stop lists through the job's look-up interface; the settings it refuses.
#include "runtime1/jobs/word_list_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/utf16_text.h"
#include "test_support.h"

namespace qv7 {
namespace {

using test_support::TempDir;

// a.txt and b.txt, and z.zip holding c.txt; "The" in three spellings, word/tag tokens in b.txt
// (without the tag suffix dropped, "dogs/nn" is the two words "dogs" and "nn").
void MakeCorpus(const TempDir &dir) {
  // Worked totals: a.txt, b.txt and c.txt have 8 tokens each, 24 in all. Merging case gives 12
  // types. "cat" occurs 2+1+2 = 5 times in 3 texts, and "the" occurs 3+1 = 4 times in 2 texts.
  // Dropping the "/" tags leaves b.txt with 4 tokens, so the totals become 20 tokens and 9 types.
  test_support::WriteText(dir / "a.txt", "The cat sat. the cat ran; THE end\n");
  test_support::WriteText(dir / "b.txt", "dogs/nn ran/vb the/at cat/nn\n");
  // The archive's member c.txt counts as a third text when the folder is walked.
  ASSERT_TRUE(test_support::WriteZip(dir / "z.zip", {{"c.txt", "a cat and a dog and a cat"}}));
}

// Lists in memory: a headword per form, and stop words; look-ups ignore nothing.
class ListsInMemory : public LemmaAndStopLists {
 public:
  ListsInMemory(std::map<std::u16string, std::u16string> headwords,
                std::vector<std::u16string> stop)
      : headwords_(std::move(headwords)), stop_(std::move(stop)) {}
  // The look-up is an exact map find: a spelling not stored as a key, in any case, gives nullopt.
  std::optional<std::u16string> HeadwordOf(const std::u16string &word) const override {
    const auto found = headwords_.find(word);
    if (found == headwords_.end()) return std::nullopt;
    return found->second;
  }
  // A linear search for an exact spelling in the stop vector.
  bool IsStopWord(const std::u16string &word) const override {
    return std::find(stop_.begin(), stop_.end(), word) != stop_.end();
  }

 private:
  std::map<std::u16string, std::u16string> headwords_;
  std::vector<std::u16string> stop_;
};

// The rows as "word freq texts [forms]", in order.
std::vector<std::string> Shown(const WordListResult &result) {
  // The forms are appended only when non-empty, so rows without a headword have three fields.
  std::vector<std::string> rows;
  for (const WordListRow &row : result.rows)
    rows.push_back(row.word + " " + std::to_string(row.freq) + " " + std::to_string(row.texts) +
                   (row.forms.empty() ? "" : " " + row.forms));
  return rows;
}

TEST(WordListJob, SettingsGiveTheirRows) {
  TempDir dir;
  MakeCorpus(dir);
  const auto lists = std::make_shared<ListsInMemory>(
      std::map<std::u16string, std::u16string>{
          {u"cat", u"CAT"}, {u"dogs", u"DOG"}, {u"dog", u"DOG"}},
      std::vector<std::u16string>{u"a", u"and", u"The"});
  struct Case {
    const char *what;
    void (*set)(WordListJob &job);
    // The expected totals are texts read, tokens counted and distinct types. Filters such as
    // min_len or top change the rows but not these totals, as the cases below show.
    int64_t texts, tokens, types;
    std::vector<std::string> rows;
  };
  // Rows with equal frequency come out in alphabetical order: in the tag case "and 2 1" precedes
  // "ran 2 2", and in the archive case "and" beats "cat" for second place.
  const Case cases[] = {
      {"words of the three texts, case merged, shown in lower case, top 3",
       [](WordListJob &job) { job.listing.top = 3; },
       3,
       24,
       12,
       {"cat 5 3", "the 4 2", "a 3 1"}},
      {"spelled as first met",
       [](WordListJob &job) {
         job.listing.top = 3;
         job.lists.shown = WordsShown::kFirst;
       },
       3,
       24,
       12,
       {"cat 5 3", "The 4 2", "a 3 1"}},
      {"shown in upper case",
       [](WordListJob &job) {
         job.listing.top = 3;
         job.lists.shown = WordsShown::kUpper;
       },
       3,
       24,
       12,
       {"CAT 5 3", "THE 4 2", "A 3 1"}},
      {"tag suffixes dropped, at least twice",
       [](WordListJob &job) {
         job.lists.count.tag_suffix = u'/';
         job.listing.min_freq = 2;
       },
       3,
       20,
       9,
       {"cat 5 3", "the 4 2", "a 3 1", "and 2 1", "ran 2 2"}},
      {"alphabetical, at least four letters",
       [](WordListJob &job) {
         // Only "dogs" has four or more letters, while the totals stay at 24 and 12.
         job.listing.by_freq = false;
         job.listing.min_len = 4;
       },
       3,
       24,
       12,
       {"dogs 1 1"}},
      {"clusters of two words, on one thread",
       [](WordListJob &job) {
         job.lists.count.n = 2;
         job.listing.min_freq = 2;
       },
       3,
       16,
       13,
       {"a cat 2 1", "and a 2 1", "the cat 2 1"}},
      {"on three threads, the same as on one",
       [](WordListJob &job) {
         job.lists.count.threads = 3;
         job.listing.top = 3;
       },
       3,
       24,
       12,
       {"cat 5 3", "the 4 2", "a 3 1"}},
      {"the archive's members only",
       [](WordListJob &job) {
         // The corpus entry is extended as a string, so the job receives the archive itself; it
         // gives 1 text, 8 tokens and 4 types (a, cat, and, dog).
         job.corpus = {job.corpus[0] + "/z.zip"};
         job.listing.top = 2;
       },
       1,
       8,
       4,
       {"a 3 1", "and 2 1"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh job, so settings from one case cannot leak into the next.
    WordListJob job;
    job.corpus = {dir.path()};
    job.lists.count.walk.recurse = false;
    c.set(job);
    const WordListResult result = RunWordListJob(job, {});
    EXPECT_EQ(result.texts, c.texts);
    EXPECT_EQ(result.tokens, c.tokens);
    EXPECT_EQ(result.types, c.types);
    EXPECT_EQ(Shown(result), c.rows);
  }
  // With lists: stop words left out (their tokens still counted), forms under their headword.
  WordListJob job;
  job.corpus = {dir.path()};
  job.lists.count.tag_suffix = u'/';
  job.lists.lists = lists;
  job.listing.top = 4;
  // "a" and "and" are dropped as stop words, yet the token total stays at 20. dogs and dog both
  // come under DOG; the row is shown in lower case, with its forms joined by commas.
  const WordListResult result = RunWordListJob(job, {});
  EXPECT_EQ(result.tokens, 20);
  EXPECT_EQ(Shown(result),
            (std::vector<std::string>{"cat 5 3 cat", "dog 2 2 dog,dogs", "ran 2 2", "end 1 1"}));
}

TEST(WordListJob, AllowedCharactersKeepWordsWhole) {
  TempDir dir;
  // "'tis", "end-" and "--" test the rule that only characters inside a word are kept: with "'-"
  // allowed, the leading apostrophe and the trailing hyphen still fall away.
  test_support::WriteText(dir / "a.txt", "Don't stop: 'tis a well-known don't-care -- end-\n");
  const struct {
    const char *what;
    int32_t n;
    const char16_t *allowed;
    std::vector<std::string> rows;
  } cases[] = {
      {"nothing allowed: the apostrophe and hyphen cut words",
       1,
       u"",
       {"a 1 1", "care 1 1", "don 2 1", "end 1 1", "known 1 1", "stop 1 1", "t 2 1", "tis 1 1",
        "well 1 1"}},
      {"apostrophe and hyphen inside words only",
       1,
       u"'-",
       {"a 1 1", "don't 1 1", "don't-care 1 1", "end 1 1", "stop 1 1", "tis 1 1",
        "well-known 1 1"}},
      {"clusters of two with the apostrophe allowed",
       2,
       u"'",
       {"a well 1 1", "care end 1 1", "don't care 1 1", "don't stop 1 1", "known don't 1 1",
        "tis a 1 1", "well known 1 1"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    WordListJob job;
    job.corpus = {dir / "a.txt"};
    job.lists.count.n = c.n;
    job.lists.count.allowed = c.allowed;
    // Sorted alphabetically, so the expected rows are independent of frequency ties.
    job.listing.by_freq = false;
    EXPECT_EQ(Shown(RunWordListJob(job, {})), c.rows);
  }
}

TEST(WordListJob, ProblemsGoToTheSinkAndTheOthersAreCounted) {
  TempDir dir;
  MakeCorpus(dir);
  // The link points at gone.txt, which is never created, so broken.txt leads nowhere.
  std::filesystem::create_symlink(dir / "gone.txt", dir / "broken.txt");
  // The content begins with the zip signature but holds no document, giving the second problem.
  test_support::WriteText(dir / "bad.docx", "PK\x03\x04 no document");
  std::vector<TextProblem> problems;
  int64_t progress_reports = 0;
  bool finished = false;
  WordListJob job;
  job.corpus = {dir.path()};
  const WordListResult result = RunWordListJob(
      job, {[&](const TextProblem &p) { problems.push_back(p); },
            [&](const JobProgress &p) { p.finished ? finished = true : ++progress_reports; }});
  // The two bad files are reported to the sink and left out, so only a.txt, b.txt and the
  // archive's c.txt count.
  EXPECT_EQ(result.texts, 3);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].text, dir / "broken.txt");
  EXPECT_EQ(problems[0].problem, "is a link that leads nowhere");
  EXPECT_EQ(problems[1].text, dir / "bad.docx");
  EXPECT_EQ(problems[1].problem, "no readable document");
  EXPECT_EQ(progress_reports, 3);
  EXPECT_TRUE(finished);
}

TEST(WordListJob, RefusesSettingsItCannotRun) {
  const struct {
    const char *what;
    void (*set)(WordListJob &job);
    const char *message;
  } cases[] = {
      {"min_freq 0", [](WordListJob &job) { job.listing.min_freq = 0; },
       "min_freq wants a whole number from 1 to"},
      {"negative top", [](WordListJob &job) { job.listing.top = -1; }, "top wants"},
      {"clusters of nine", [](WordListJob &job) { job.lists.count.n = 9; },
       "n wants a whole number from 1 to 8, not 9"},
      {"no threads", [](WordListJob &job) { job.lists.count.threads = 0; }, "threads wants"},
      {"an alphabet with the frequency order", [](WordListJob &job) { job.listing.order = u"a,b"; },
       "order goes with"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    WordListJob job;
    // The folder does not exist, yet each case expects a SettingsError. The settings are therefore
    // checked before the corpus is touched; the last check below shows that valid settings reach
    // the missing folder and raise platform::Error instead.
    job.corpus = {"/no/such/folder"};
    c.set(job);
    try {
      RunWordListJob(job, {});
      ADD_FAILURE() << "no SettingsError";
    } catch (const SettingsError &error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  WordListJob missing;
  missing.corpus = {"/no/such/folder"};
  EXPECT_THROW(RunWordListJob(missing, {}), platform::Error);
}

}  // namespace
}  // namespace qv7
