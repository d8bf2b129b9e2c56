// The dispersion job on a small corpus: its rows and measures, its hits against the
// concordance job's lines text by text, its sizes against the word list's count of each text,
// and texts the search skips.
#include "runtime2/jobs/dispersion_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "runtime1/jobs/corpus_word_lists.h"
#include "runtime1/jobs/index_jobs.h"
#include "test_support.h"

namespace qv7 {
namespace {

using test_support::TempDir;

// Five texts: two with "the" twice, one without it, one of punctuation only (no words), and one
// tagged text whose tags are words unless cut.
void MakeCorpus(const TempDir &dir) {
  test_support::WriteText(dir / "c/1.txt", "The cat sat on the mat.\n");
  test_support::WriteText(dir / "c/2.txt", "the dog, the end\n");
  test_support::WriteText(dir / "c/3.txt", "no such word here at all\n");
  test_support::WriteText(dir / "c/4.txt", "... !!! ...\n");
  test_support::WriteText(dir / "c/5.txt", "the_dt cat_nn saw_vb the_dt dog_nn\n");
}

ConcordSettings SearchOf(const TempDir &dir, std::u16string words) {
  ConcordSettings search;
  search.search_words = std::move(words);
  search.texts = {dir / "c"};
  return search;
}

// The file name of a text, without its folder.
std::string Base(const std::string &name) {
  return name.substr(name.rfind('/') + 1);
}

// Over an index of the corpus (with annotated texts with metadata among it), the rows and
// measures are the scan's: for words the lexicon rules texts out for, for words it cannot, and
// for a subcorpus.
TEST(DispersionJob, FromAnIndexAsFromTheCorpus) {
  TempDir dir;
  MakeCorpus(dir);
  std::filesystem::copy_file(std::string(QV7_TEST_FIXTURES_DIR) + "/corpus-formats/animals.vrt",
                             dir / "c/6.vrt");
  BuildIndex({dir / "c"}, {}, dir / "index", {});
  const CorpusIndex index = CorpusIndex::Open(dir / "index");
  struct Case {
    const char *name;
    const char16_t *words;
    std::u16string allowed;
    std::vector<std::pair<std::string, std::u16string>> where;
  };
  const Case cases[] = {
      {"a word some texts lack", u"the", u"", {}},
      {"a word no text has", u"zebra", u"", {}},
      {"a wildcard", u"ca*", u"", {}},
      {"characters allowed in words", u"the", u"'", {}},
      {"a subcorpus", u"*s", u"", {{"year", u"19*"}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ConcordSettings search = SearchOf(dir, c.words);
    search.allowed = c.allowed;
    search.walk.where = c.where;
    const DispersionResult scan = RunDispersionJob(search, {});
    const DispersionResult indexed = RunIndexDispersionJob(index, search, {});
    ASSERT_EQ(indexed.texts.size(), scan.texts.size());
    for (size_t t = 0; t < scan.texts.size(); ++t) {
      EXPECT_EQ(indexed.texts[t].name, scan.texts[t].name);
      EXPECT_EQ(indexed.texts[t].words, scan.texts[t].words);
      EXPECT_EQ(indexed.texts[t].hits, scan.texts[t].hits);
      EXPECT_EQ(indexed.texts[t].per_million, scan.texts[t].per_million);
    }
    EXPECT_EQ(indexed.measures, scan.measures);
  }
}

TEST(DispersionJob, RowsAndMeasuresOfASearch) {
  TempDir dir;
  MakeCorpus(dir);
  ConcordSettings search = SearchOf(dir, u"the");
  search.tag_suffix = u'_';
  const DispersionResult result = RunDispersionJob(search, {});
  struct Row {
    const char *text;
    int64_t words, hits;
    double per_million;
  };
  const std::vector<Row> expected = {{"1.txt", 6, 2, 2e6 / 6},
                                     {"2.txt", 4, 2, 2e6 / 4},
                                     {"3.txt", 6, 0, 0},
                                     {"4.txt", 0, 0, 0},
                                     {"5.txt", 5, 2, 2e6 / 5}};
  ASSERT_EQ(result.texts.size(), expected.size());
  std::vector<DispersionPart> parts;
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    const DispersionText &text = result.texts[i];
    EXPECT_EQ(Base(text.name), expected[i].text);
    EXPECT_EQ(text.words, expected[i].words);
    EXPECT_EQ(text.hits, expected[i].hits);
    EXPECT_DOUBLE_EQ(text.per_million, expected[i].per_million);
    parts.push_back({expected[i].words, expected[i].hits});
  }
  EXPECT_EQ(result.measures, DispersionOf(parts));
  EXPECT_EQ(result.measures.hits, 6);
  EXPECT_EQ(result.measures.size, 21);
  EXPECT_EQ(result.measures.range, 3);
}

// Each text's hits are the concordance's lines of that text, whatever narrows the search.
TEST(DispersionJob, HitsAreTheConcordancesLinesPerText) {
  TempDir dir;
  MakeCorpus(dir);
  struct Case {
    const char *what;
    void (*set)(ConcordSettings &search);
  };
  const Case cases[] = {
      {"search words", [](ConcordSettings &) {}},
      {"case", [](ConcordSettings &s) { s.case_sensitive = true; }},
      {"limit", [](ConcordSettings &s) { s.limit = 1; }},
      {"context", [](ConcordSettings &s) { s.context_word = u"cat"; }},
      {"alternatives and wildcards", [](ConcordSettings &s) { s.search_words = u"th*/d?g"; }},
      {"regular expressions",
       [](ConcordSettings &s) {
         s.search_words.clear();
         s.regexes = {u"\\.", u"[a-z]+_nn"};
       }},
      {"tag suffix", [](ConcordSettings &s) { s.tag_suffix = u'_'; }},
      {"sorted lines", [](ConcordSettings &s) { s.sort = ConcordSort::kFile; }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    ConcordSettings search = SearchOf(dir, u"the");
    c.set(search);
    std::map<std::string, int64_t> lines;
    const ConcordTotals totals =
        RunConcordJob(search, [&](ConcordLine &&, const std::string &text) { ++lines[text]; }, {});
    const DispersionResult result = RunDispersionJob(search, {});
    EXPECT_EQ(result.measures.hits, totals.hits);
    EXPECT_EQ(result.measures.parts, totals.texts);
    for (const DispersionText &text : result.texts) {
      SCOPED_TRACE(text.name);
      EXPECT_EQ(text.hits, lines[text.name]);
    }
  }
}

// A text's size is what the word list counts in it with the same options.
TEST(DispersionJob, SizesAreTheWordListsCounts) {
  TempDir dir;
  MakeCorpus(dir);
  for (const char16_t suffix : {char16_t{0}, u'_'}) {
    SCOPED_TRACE(suffix == 0 ? "without a tag suffix" : "with a tag suffix");
    ConcordSettings search = SearchOf(dir, u"the");
    search.tag_suffix = suffix;
    for (const DispersionText &text : RunDispersionJob(search, {}).texts) {
      SCOPED_TRACE(text.name);
      TWordCounter counter;
      CountCorpus({text.name}, DispersionCountSettings(search), counter);
      EXPECT_EQ(text.words, counter.Tokens());
    }
  }
}

// A text skipped after it was read (too long once decoded) is a problem and no part, and the
// text after it keeps its own size.
TEST(DispersionJob, SkippedTextsAreNoParts) {
  TempDir dir;
  test_support::WriteText(dir / "c/1.txt", "the long text of many words the end\n");
  test_support::WriteText(dir / "c/2.txt", "the end\n");
  ConcordSettings search = SearchOf(dir, u"the");
  search.longest_text = 12;
  std::vector<TextProblem> problems;
  const DispersionResult result =
      RunDispersionJob(search, {[&](const TextProblem &p) { problems.push_back(p); }, nullptr});
  ASSERT_EQ(result.texts.size(), 1u);
  EXPECT_EQ(Base(result.texts[0].name), "2.txt");
  EXPECT_EQ(result.texts[0].words, 2);
  EXPECT_EQ(result.texts[0].hits, 1);
  EXPECT_EQ(result.measures.parts, 1);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(Base(problems[0].text), "1.txt");
}

TEST(DispersionJob, RefusesWhatTheConcordanceRefuses) {
  TempDir dir;
  MakeCorpus(dir);
  ConcordSettings search = SearchOf(dir, u"the");
  search.regexes = {u"("};
  search.search_words.clear();
  EXPECT_THROW(RunDispersionJob(search, {}), RegexRefused);
  search = SearchOf(dir, u"the");
  search.texts = {dir / "missing"};
  EXPECT_THROW(RunDispersionJob(search, {}), platform::Error);
}

}  // namespace
}  // namespace qv7
