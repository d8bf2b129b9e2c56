// The corpus index against the scanning concordance on the real data: for a part of each data
// set (Brown with its tags dropped, the inaugural addresses, UDHR in several encodings and
// scripts, the treebank, a TEI novel) an index is built, and a table of searches (a frequent
// word, a rare one, wildcards, case-sensitive, a phrase, a context word, a CQL query over the
// treebank) gives the same lines,
// every column, and the same totals from the index as from the corpus, and the count alone
// (which takes one word's hits from the lexicon) the same totals.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime1/jobs/index_jobs.h"
#include "test_support.h"
#include "tests/runtime1/jobs/concord_row_text.h"
#include "tests/runtime1/jobs/counted_text.h"

namespace qv7 {
namespace {

const std::string kData = QV7_SHARED_DATA_DIR;

std::string Totals(const ConcordTotals &t) {
  return std::to_string(t.hits) + "/" + std::to_string(t.texts_with_hits) + "/" +
         std::to_string(t.texts) + "/" + std::to_string(t.words) + "/" +
         std::to_string(t.sentences) + "/" + std::to_string(t.paragraphs);
}

struct DataSet {
  const char *name;
  const char *file;
  std::u16string zip_masks;
  char16_t tag_suffix = 0;
  std::vector<std::u16string> words;  // searched besides the common ones
};

TEST(IndexRealData, TheIndexAnswersAsTheScanDoes) {
  if (!std::filesystem::exists(kData + "/brown.zip")) GTEST_SKIP() << "no data in " << kData;
  const DataSet sets[] = {
      {"brown", "brown.zip", u"brown/ca0*;brown/cn1*", u'/', {u"jury", u"==Fulton=="}},
      {"inaugural", "inaugural.zip", u"*", 0, {u"liberty", u"==Union=="}},
      {"udhr",
       "udhr.zip",
       u"*English*;*French*;*German*;*Russian*;*Greek*;*Hebrew*;*Czech*",
       0,
       {u"droits", u"\u0447\u0435\u043b\u043e\u0432\u0435\u043a"}},
      {"treebank", "ud-english-ewt.zip", u"*test.conllu", 0, {u"do", u"n't"}},
      {"tei", "eltec-eng.zip", u"ENG18411_Tupper.xml", 0, {u"heart", u"==Mr=="}},
  };
  for (const DataSet &set : sets) {
    SCOPED_TRACE(set.name);
    test_support::TempDir dir;
    IndexBuildSettings build;
    build.walk.zip_masks = set.zip_masks;
    build.tag_suffix = set.tag_suffix;
    const std::string corpus = kData + "/" + set.file;
    BuildIndex({corpus}, build, dir / "index", {});
    const CorpusIndex index = CorpusIndex::Open(dir / "index");
    std::vector<ConcordSettings> searches;
    const auto add = [&](const std::u16string &words, auto change) {
      ConcordSettings s;
      s.search_words = words;
      change(s);
      searches.push_back(s);
    };
    const auto plain = [](ConcordSettings &) {};
    add(u"the", plain);
    add(u"a", plain);
    add(u"I", plain);
    add(u"was", [](ConcordSettings &s) { s.case_sensitive = true; });
    add(u"s", plain);
    add(u"t", plain);
    add(u"th*", plain);
    add(u"w?s", plain);
    add(u"of the", plain);
    add(u"all", [](ConcordSettings &s) { s.context_word = u"men"; });
    add(u"the", [](ConcordSettings &s) { s.sort = ConcordSort::kRight1; });
    for (const std::u16string &word : set.words) add(word, plain);
    if (std::string(set.name) == "treebank")
      add(u"", [](ConcordSettings &s) { s.cql = "[lemma=\"be\"] [upos=\"VERB|AUX\"]"; });
    for (const ConcordSettings &search : searches) {
      SCOPED_TRACE(std::string(search.search_words.begin(), search.search_words.end()) +
                   search.cql);
      ConcordSettings scan = search;
      scan.texts = {corpus};
      scan.walk = build.walk;
      scan.tag_suffix = build.tag_suffix;
      std::vector<std::string> scanned, indexed;
      const std::string scan_totals = Totals(RunConcordJob(
          scan,
          [&](ConcordLine &&l, const std::string &t) { scanned.push_back(ConcordRowText(l, t)); },
          {}));
      const std::string index_totals = Totals(RunIndexConcord(
          index, search,
          [&](ConcordLine &&l, const std::string &t) { indexed.push_back(ConcordRowText(l, t)); },
          {}));
      EXPECT_EQ(index_totals, scan_totals);
      EXPECT_EQ(Totals(CountIndexConcord(index, search, {})), scan_totals);
      if (search.search_words == u"the") {
        EXPECT_GT(scanned.size(), 100u);
      }
      ASSERT_EQ(indexed.size(), scanned.size());
      for (size_t i = 0; i < scanned.size(); ++i) ASSERT_EQ(indexed[i], scanned[i]) << i;
    }
  }
}

// Word lists from an index equal those of a scan of the same texts: words, clusters, an
// attribute, and subcorpora by name and by metadata.
TEST(IndexRealData, WordListsAreTheScans) {
  if (!std::filesystem::exists(kData + "/brown.zip")) GTEST_SKIP() << "no data in " << kData;
  struct Case {
    const char *name;
    const char *file;
    std::u16string zip_masks;
    char16_t tag_suffix;
    std::string by;
    int32_t n;
    std::vector<std::u16string> text_names;
    std::vector<std::pair<std::string, std::u16string>> where;
  };
  const Case cases[] = {
      {"inaugural words", "inaugural.zip", u"*", 0, "word", 1, {}, {}},
      {"inaugural, the 1800s", "inaugural.zip", u"*", 0, "word", 1, {u"*/18*"}, {}},
      {"inaugural clusters", "inaugural.zip", u"*", 0, "word", 3, {}, {}},
      {"brown tags", "brown.zip", u"brown/ca*", u'/', "pos", 1, {}, {}},
      {"brown words of tagged text", "brown.zip", u"brown/ca*", u'/', "word", 1, {}, {}},
      {"treebank lemmas", "ud-english-ewt.zip", u"*test.conllu", 0, "lemma", 1, {}, {}},
      {"treebank forms", "ud-english-ewt.zip", u"*test.conllu", 0, "form", 1, {}, {}},
      {"novels of one author", "eltec-eng.zip", u"*", 0, "word", 1, {}, {{"author", u"*Tupper*"}}},
      {"novel words", "eltec-eng.zip", u"ENG18411_Tupper.xml", 0, "word", 1, {}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    IndexBuildSettings build;
    build.walk.zip_masks = c.zip_masks;
    build.tag_suffix = c.tag_suffix;
    const std::string corpus = kData + "/" + c.file;
    BuildIndex({corpus}, build, dir / "index", {});
    CorpusCountSettings scan;
    scan.walk.zip_masks = c.zip_masks;
    scan.walk.text_names = c.text_names;
    scan.walk.where = c.where;
    scan.tag_suffix = c.tag_suffix;
    scan.by = c.by;
    scan.n = c.n;
    CorpusCountSettings indexed = scan;
    indexed.index = std::make_shared<const CorpusIndex>(CorpusIndex::Open(dir / "index"));
    const std::string scanned = CountedText({corpus}, scan);
    EXPECT_GT(scanned.size(), 1000u);
    EXPECT_EQ(CountedText({}, indexed), scanned);
  }
}

}  // namespace
}  // namespace qv7
