// The corpus index built from a small corpus of every kind of text (plain UTF-8, UTF-16 with a
// lone surrogate, 8-bit, CoNLL-U with a multiword token, a vertical file of two texts with
// metadata and structures): what it stores comes back as the concordance job sees the corpus;
// a table of searches gives the same lines (every column) and totals from the index as from
// the corpus; the folder guard refuses what is not the build's; damaged indexes are refused.
#include "runtime1/jobs/index_jobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/folders.h"
#include "platform/utf16_text.h"
#include "runtime1/index/index_writer.h"
#include "runtime1/index/texts_ahead.h"
#include "test_support.h"
#include "tests/runtime1/jobs/concord_row_text.h"
#include "tests/runtime1/jobs/counted_text.h"

namespace qv7 {
namespace {

using test_support::TempDir;

const std::string kFixtures = QV7_TEST_FIXTURES_DIR;

// The corpus: the files of the formats' fixtures and plain texts in three encodings.
std::string MakeCorpus(const TempDir &dir) {
  const std::string corpus = dir / "corpus";
  std::filesystem::create_directories(corpus);
  test_support::WriteText(corpus + "/a.txt",
                          "The cat sat on the mat. The dog sat on the cat!\n\nCafe society met "
                          "the cat.\n");
  // UTF-16 with a lone high surrogate inside a word's neighbourhood.
  std::u16string wide = u"the dog \xD800 ran and THE cat saw the Dog\nnew line";
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  for (const char16_t u : wide) {
    bytes.push_back(static_cast<uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<uint8_t>(u >> 8));
  }
  test_support::WriteAll(corpus + "/b.txt", bytes);
  // 8-bit (Latin-1) text.
  test_support::WriteAll(corpus + "/c.txt",
                         {'c', 'a', 'f', 0xE9, ' ', 't', 'h', 'e', ' ', 'c', 'a', 't', '.', '\n'});
  std::filesystem::copy_file(kFixtures + "/corpus-formats/dogs.conllu", corpus + "/dogs.conllu");
  std::filesystem::copy_file(kFixtures + "/corpus-formats/animals.vrt", corpus + "/animals.vrt");
  return corpus;
}

std::string Totals(const ConcordTotals &t) {
  return std::to_string(t.hits) + " hits in " + std::to_string(t.texts_with_hits) + " of " +
         std::to_string(t.texts) + " texts " + std::to_string(t.words) + " words " +
         std::to_string(t.sentences) + " sentences " + std::to_string(t.paragraphs) + " paragraphs";
}

struct Answer {
  std::vector<std::string> rows;
  std::string totals;
};

Answer Scan(ConcordSettings settings, const std::string &corpus) {
  settings.texts = {corpus};
  Answer answer;
  answer.totals = Totals(RunConcordJob(
      settings,
      [&](ConcordLine &&l, const std::string &t) { answer.rows.push_back(ConcordRowText(l, t)); },
      {}));
  return answer;
}

Answer FromIndex(const ConcordSettings &settings, const CorpusIndex &index) {
  Answer answer;
  answer.totals = Totals(RunIndexConcord(
      index, settings,
      [&](ConcordLine &&l, const std::string &t) { answer.rows.push_back(ConcordRowText(l, t)); },
      {}));
  return answer;
}

class IndexJobs : public testing::Test {
 protected:
  void SetUp() override {
    corpus_ = MakeCorpus(dir_);
    folder_ = dir_ / "index";
    BuildIndex({corpus_}, {}, folder_, {});
  }
  TempDir dir_;
  std::string corpus_, folder_;
};

TEST_F(IndexJobs, StoredTextsAreThoseTheConcordanceSearches) {
  const CorpusIndex index = CorpusIndex::Open(folder_);
  size_t t = 0;
  ConcordSettings settings;
  ForEachText({corpus_}, CorpusWalk{},
              [&](CorpusText &text) {
                SCOPED_TRACE(text.name);
                ASSERT_LT(t, index.texts().size());
                const IndexText &record = index.texts()[t];
                EXPECT_EQ(record.name, text.name);
                const ConcordRunningText running = RunningTextOf(text, settings);
                EXPECT_EQ(index.RunningText(t), running.text);
                EXPECT_EQ(record.lcid, running.lcid);
                // Each token's characters are the value the word stream holds for it.
                const std::u16string stored = index.RunningText(t);
                const std::vector<TextToken> tokens = index.Tokens(t);
                ASSERT_EQ(tokens.size(), record.tokens);
                const std::vector<uint32_t> ids =
                    index.StreamValues(0, record.first_token, record.tokens);
                for (size_t k = 0; k < tokens.size(); ++k)
                  EXPECT_EQ(Wtf8ToUtf16(index.Entry(0, index.IndexOfId(0, ids[k] - 1)).value),
                            stored.substr(tokens[k].start, tokens[k].length));
                if (text.annotated) {
                  const AnnotatedText &a = *text.annotated;
                  const AnnotatedText b = index.Annotated(t);
                  EXPECT_EQ(b.format, a.format);
                  EXPECT_EQ(b.text, a.text);
                  EXPECT_EQ(b.metadata, a.metadata);
                  EXPECT_EQ(b.parts, a.parts);
                  ASSERT_EQ(b.tokens.size(), a.tokens.size());
                  for (size_t k = 0; k < a.tokens.size(); ++k) {
                    EXPECT_EQ(b.tokens[k].start, a.tokens[k].start);
                    EXPECT_EQ(b.tokens[k].length, a.tokens[k].length);
                    EXPECT_EQ(b.tokens[k].first_part, a.tokens[k].first_part);
                  }
                  ASSERT_EQ(b.structures.size(), a.structures.size());
                  for (size_t k = 0; k < a.structures.size(); ++k) {
                    EXPECT_EQ(b.structures[k].kind, a.structures[k].kind);
                    EXPECT_EQ(b.structures[k].start, a.structures[k].start);
                    EXPECT_EQ(b.structures[k].end, a.structures[k].end);
                    EXPECT_EQ(b.structures[k].marker, a.structures[k].marker);
                  }
                  ASSERT_EQ(b.attributes.size(), a.attributes.size());
                  for (size_t k = 0; k < a.attributes.size(); ++k) {
                    EXPECT_EQ(b.attributes[k].name, a.attributes[k].name);
                    for (uint32_t p = 0; p < a.parts; ++p) EXPECT_EQ(b.Value(k, p), a.Value(k, p));
                  }
                }
                ++t;
              },
              {});
  EXPECT_EQ(t, index.texts().size());
  // The multiword token's parts keep their own values; the token stream holds them joined.
  const auto &names = index.manifest().attributes;
  const size_t lemma =
      static_cast<size_t>(std::find(names.begin(), names.end(), "lemma") - names.begin());
  ASSERT_LT(lemma, names.size());
  const auto dont = index.Find(lemma, u"do+not");
  ASSERT_TRUE(dont.has_value());
  EXPECT_EQ(index.Entry(lemma, *dont).frequency, 1u);
  EXPECT_FALSE(index.Find(lemma, u"do").has_value());
  // The lone surrogate comes back as it was.
  bool lone = false;
  for (size_t k = 0; k < index.texts().size(); ++k)
    lone = lone || index.RunningText(k).find(char16_t(0xD800)) != std::u16string::npos;
  EXPECT_TRUE(lone);
}

TEST_F(IndexJobs, TheIndexAnswersAsTheScanDoes) {
  const CorpusIndex index = CorpusIndex::Open(folder_);
  struct Case {
    const char *name;
    ConcordSettings settings;
  };
  const auto with = [](const char16_t *words, auto change) {
    ConcordSettings s;
    s.search_words = words;
    change(s);
    return s;
  };
  const auto plain = [](ConcordSettings &) {};
  const Case cases[] = {
      {"frequent", with(u"the", plain)},
      {"upper case", with(u"CAT", plain)},
      {"counted case-sensitive", with(u"==the==", plain)},
      {"rare", with(u"society", plain)},
      {"absent", with(u"zebra", plain)},
      {"wildcard", with(u"ca*", plain)},
      {"question mark", with(u"d?g", plain)},
      {"case-sensitive", with(u"==The==", plain)},
      {"case setting", with(u"dog", [](ConcordSettings &s) { s.case_sensitive = true; })},
      {"phrase", with(u"the cat", plain)},
      {"alternatives", with(u"dog/barked", plain)},
      {"context word", with(u"sat", [](ConcordSettings &s) { s.context_word = u"mat"; })},
      {"limit", with(u"the", [](ConcordSettings &s) { s.limit = 1; })},
      {"sorted by file", with(u"the", [](ConcordSettings &s) { s.sort = ConcordSort::kFile; })},
      {"sorted right", with(u"the", [](ConcordSettings &s) { s.sort = ConcordSort::kRight1; })},
      {"attributes", with(u"bark", [](ConcordSettings &s) { s.line_attributes = true; })},
      {"filter", with(u"b*",
                      [](ConcordSettings &s) {
                        s.attribute_filters = {{"pos", u"VB*"}};
                      })},
      {"allowed", with(u"don't", [](ConcordSettings &s) { s.allowed = u"'"; })},
      {"skipping", with(u"barked bark", [](ConcordSettings &s) { s.skip_punctuation = true; })},
      {"icu words", with(u"cat", [](ConcordSettings &s) { s.icu_words = true; })},
      {"regex", with(u"", [](ConcordSettings &s) { s.regexes = {u"c[a-z]t"}; })},
      {"cql", with(u"", [](ConcordSettings &s) { s.cql = "[lemma=\"bark\"]"; })},
      {"cql of an attribute some texts lack",
       with(u"", [](ConcordSettings &s) { s.cql = "[pos=\"NNS\"] [pos=\"VB.*\"]"; })},
      {"cql alternatives in brackets",
       with(u"", [](ConcordSettings &s) { s.cql = "[lemma=\"bark\" | lemma=\"sing\"]"; })},
      {"cql negated", with(u"", [](ConcordSettings &s) { s.cql = "[lemma!=\"bark\"]"; })},
      {"cql optional token",
       with(u"", [](ConcordSettings &s) { s.cql = "[lemma=\"dog\"]? [word=\"bark.*\"%c]"; })},
      {"cql of no value", with(u"", [](ConcordSettings &s) { s.cql = "[lemma=\"zebra\"]"; })},
      {"width", with(u"cat", [](ConcordSettings &s) { s.width = 5; })},
      {"subcorpus", with(u"*s",
                         [](ConcordSettings &s) {
                           s.walk.where = {{"year", u"18*"}};
                         })},
      {"no text in the subcorpus", with(u"the",
                                        [](ConcordSettings &s) {
                                          s.walk.where = {{"year", u"17*"}};
                                        })},
      {"texts named", with(u"the",
                           [](ConcordSettings &s) {
                             s.walk.text_names = {u"*a.txt", u"*#birds"};
                           })},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const Answer scan = Scan(c.settings, corpus_);
    const Answer indexed = FromIndex(c.settings, index);
    EXPECT_EQ(indexed.rows, scan.rows);
    EXPECT_EQ(indexed.totals, scan.totals);
    EXPECT_EQ(Totals(CountIndexConcord(index, c.settings, {})), scan.totals);
  }
}

// Over plain texts a page of a word's lines is searched for, and the texts after the page are
// counted from the word's postings: the rows and totals are the scan's all the same.
TEST_F(IndexJobs, TextsAfterAPageAreCountedAsTheScanCountsThem) {
  const std::string plain = dir_ / "plain";
  std::filesystem::create_directories(plain);
  for (const char *name : {"a.txt", "b.txt", "c.txt"})
    std::filesystem::copy_file(corpus_ + "/" + name, plain + "/" + name);
  test_support::WriteText(plain + "/d.txt", "The end. THE END, the end.\n");
  BuildIndex({plain}, {}, dir_ / "plain.idx", {});
  const CorpusIndex index = CorpusIndex::Open(dir_ / "plain.idx");
  struct Case {
    const char *words;
    int64_t from, count;
    std::function<void(ConcordSettings &)> change;
  };
  const auto none = [](ConcordSettings &) {};
  const Case cases[] = {
      {"the", 0, 1, none},
      {"the", 3, 2, none},
      {"the", 0, 0, none},
      {"the", 100, 5, none},
      {"==the==", 0, 1, none},
      {"end", 1, 1, [](ConcordSettings &s) { s.case_sensitive = true; }},
      {"the", 0, 1, [](ConcordSettings &s) { s.totals_only = true; }},
      {"the", 0, 2, [](ConcordSettings &s) { s.sort = ConcordSort::kRight1; }},
      {"the", 0, 2, [](ConcordSettings &s) { s.sample = 3; }},
      {"the", 0, 1,
       [](ConcordSettings &s) {
         s.walk.text_names = {u"*b.txt", u"*d.txt"};
       }},
      {"cat", 0, 1, [](ConcordSettings &s) { s.longest_text = 40; }},
  };
  for (const Case &c : cases) {
    ConcordSettings settings;
    settings.search_words = platform::Utf8ToUtf16(c.words);
    settings.from = c.from;
    settings.count = c.count;
    c.change(settings);
    SCOPED_TRACE(std::string(c.words) + " from " + std::to_string(c.from) + " count " +
                 std::to_string(c.count));
    const Answer scan = Scan(settings, plain);
    const Answer indexed = FromIndex(settings, index);
    EXPECT_EQ(indexed.rows, scan.rows);
    EXPECT_EQ(indexed.totals, scan.totals);
  }
}

// Texts made ready on a thread come in the order asked, texts skipped are dropped, and a text
// that cannot be made raises when it is taken; without the thread, the same.
TEST_F(IndexJobs, TextsMadeAheadAreTheIndexsTexts) {
  const CorpusIndex index = CorpusIndex::Open(folder_);
  const size_t count = index.texts().size();
  ASSERT_GE(count, 6u);
  const auto running_of = [](const CorpusText &text) {
    return std::vector<uint8_t>(text.bytes.span().begin(), text.bytes.span().end());
  };
  for (const bool on_thread : {true, false}) {
    SCOPED_TRACE(on_thread);
    std::vector<size_t> all(count);
    for (size_t t = 0; t < count; ++t) all[t] = t;
    {
      TextsAhead ahead(index, all, on_thread);
      for (const size_t t : {size_t{0}, size_t{1}, size_t{3}, count - 1})
        EXPECT_EQ(running_of(ahead.Take(t)), running_of(index.CorpusTextOf(t))) << t;
      EXPECT_THROW(ahead.Take(2), std::logic_error);  // before the last taken
    }
    {
      TextsAhead ahead(index, {2, 4}, on_thread);
      EXPECT_THROW(ahead.Take(3), std::logic_error);  // not in the list
      EXPECT_EQ(ahead.Take(4).name, index.texts()[4].name);
    }
    TextsAhead left(index, all, on_thread);  // destroyed with texts made and not taken
    left.Take(0);
  }
  // A text whose stored bytes are damaged raises when it is taken, not before.
  const std::string damaged = dir_ / "damaged";
  std::filesystem::copy(folder_, damaged);
  std::vector<uint8_t> text = test_support::ReadAll(damaged + "/" + kTextFile);
  for (size_t at = 8; at < text.size(); ++at) text[at] ^= 0x5A;
  test_support::WriteAll(damaged + "/" + kTextFile, text);
  const CorpusIndex broken = CorpusIndex::Open(damaged);
  TextsAhead ahead(broken, {0, 1});
  EXPECT_THROW(ahead.Take(0), IndexDamaged);
}

TEST_F(IndexJobs, WordListsFromTheIndexAreTheScans) {
  const auto index = std::make_shared<const CorpusIndex>(CorpusIndex::Open(folder_));
  const auto with = [](auto change) {
    CorpusCountSettings s;
    change(s);
    return s;
  };
  struct Case {
    const char *name;
    CorpusCountSettings settings;
  };
  const Case cases[] = {
      {"words", with([](CorpusCountSettings &) {})},
      {"words on two threads", with([](CorpusCountSettings &s) { s.threads = 2; })},
      {"words allowing '", with([](CorpusCountSettings &s) { s.allowed = u"'"; })},
      {"ICU's words", with([](CorpusCountSettings &s) { s.icu_words = true; })},
      {"markup removed", with([](CorpusCountSettings &s) { s.tag_span = 5; })},
      {"clusters", with([](CorpusCountSettings &s) { s.n = 2; })},
      {"forms", with([](CorpusCountSettings &s) { s.by = "form"; })},
      {"lemmas (a token in parts)", with([](CorpusCountSettings &s) { s.by = "lemma"; })},
      {"tags", with([](CorpusCountSettings &s) { s.by = "pos"; })},
      {"tag clusters", with([](CorpusCountSettings &s) {
         s.by = "pos";
         s.n = 2;
       })},
      {"an attribute no text has", with([](CorpusCountSettings &s) { s.by = "sense"; })},
      {"subcorpus", with([](CorpusCountSettings &s) {
         s.walk.where = {{"year", u"19*"}};
       })},
      {"texts named", with([](CorpusCountSettings &s) {
         s.walk.text_names = {u"*b.txt", u"*.conllu"};
       })},
      {"subcorpus by lemma", with([](CorpusCountSettings &s) {
         s.by = "lemma";
         s.walk.where = {{"id", u"*s"}};
       })},
  };
  for (const Case &c : cases) {
    for (const bool keep_texts : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (keep_texts ? "" : ", no counts per text kept"));
      CorpusCountSettings indexed = c.settings;
      indexed.index = index;
      EXPECT_EQ(CountedText({}, indexed, keep_texts),
                CountedText({corpus_}, c.settings, keep_texts));
    }
  }
}

// Every file of the index in `folder` is byte for byte that of the index in `expected`.
void ExpectSameIndex(const std::string &folder, const std::string &expected) {
  const CorpusIndex index = CorpusIndex::Open(expected);
  for (const std::string &file : IndexFileNames(index.manifest().attributes.size())) {
    SCOPED_TRACE(file);
    EXPECT_EQ(test_support::ReadAll(folder + "/" + file),
              test_support::ReadAll(expected + "/" + file));
  }
}

TEST_F(IndexJobs, WorkersBuildTheSameIndexAsOneThread) {
  IndexBuildSettings one, four;
  one.threads = 1;
  four.threads = 4;
  BuildIndex({corpus_, corpus_ + "/a.txt", corpus_}, one, dir_ / "one", {});
  BuildIndex({corpus_, corpus_ + "/a.txt", corpus_}, four, dir_ / "four", {});
  EXPECT_EQ(CorpusIndex::Open(dir_ / "one").texts().size(), 13u);
  ExpectSameIndex(dir_ / "four", dir_ / "one");
}

// A budget too small for any text spills every text's values to runs on disk, read back at the
// end: the index is the one built in memory, also for the attributes first met in later texts.
TEST_F(IndexJobs, ATightMemoryBudgetBuildsTheSameIndex) {
  IndexBuildSettings roomy, tight;
  tight.memory_budget = 1;
  BuildIndex({corpus_, corpus_ + "/a.txt", corpus_}, roomy, dir_ / "roomy", {});
  BuildIndex({corpus_, corpus_ + "/a.txt", corpus_}, tight, dir_ / "tight", {});
  ExpectSameIndex(dir_ / "tight", dir_ / "roomy");
}

// The entries of a folder whose names hold `part` (a build's or a replaced index's leftovers).
std::vector<std::string> EntriesNamedWith(const std::string &folder, std::string_view part) {
  std::vector<std::string> named;
  for (const auto &entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(part) != std::string::npos)
      named.push_back(entry.path().string());
  return named;
}

// Texts added to an index make the index that a build of all of them makes, byte for byte:
// added in one go or two, and with every text's values spilled to disk under a tight budget.
TEST_F(IndexJobs, AddingTextsMakesTheIndexABuildOfThemAllMakes) {
  const std::string a = corpus_ + "/a.txt", b = corpus_ + "/b.txt", c = corpus_ + "/c.txt",
                    dogs = corpus_ + "/dogs.conllu", animals = corpus_ + "/animals.vrt";
  BuildIndex({a, dogs, b, animals, c}, {}, dir_ / "whole", {});
  BuildIndex({a, dogs}, {}, dir_ / "added", {});
  AddToIndex({b, animals}, {}, dir_ / "added", {});
  AddToIndex({c}, {}, dir_ / "added", {});
  ExpectSameIndex(dir_ / "added", dir_ / "whole");
  IndexBuildSettings tight;
  tight.memory_budget = 1;
  BuildIndex({a, dogs}, tight, dir_ / "tight", {});
  AddToIndex({b, animals, c}, tight, dir_ / "tight", {});
  ExpectSameIndex(dir_ / "tight", dir_ / "whole");
  EXPECT_EQ(CorpusIndex::Open(dir_ / "added").texts().size(), 6u);
  EXPECT_TRUE(EntriesNamedWith(dir_.path(), ".building-").empty());
  EXPECT_TRUE(EntriesNamedWith(dir_.path(), ".old-").empty());
}

// An add that cannot be made raises before it writes anything: the index stays as it was.
TEST_F(IndexJobs, AddingRefusesWhatItCannotAddAndChangesNothing) {
  std::map<std::string, std::vector<uint8_t>> before;
  for (const auto &entry : std::filesystem::directory_iterator(folder_))
    before[entry.path().string()] = test_support::ReadAll(entry.path().string());
  struct Case {
    const char *name;
    std::vector<std::string> operands;
    std::string folder;
  };
  const Case cases[] = {
      {"a file the index holds", {corpus_ + "/b.txt"}, folder_},
      {"a folder that holds one", {corpus_}, folder_},
      {"no folder", {corpus_ + "/b.txt"}, dir_ / "nothing here"},
      {"a folder that is not an index", {corpus_ + "/b.txt"}, corpus_},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(AddToIndex(c.operands, {}, c.folder, {}), platform::Error);
  }
  std::map<std::string, std::vector<uint8_t>> after;
  for (const auto &entry : std::filesystem::directory_iterator(folder_))
    after[entry.path().string()] = test_support::ReadAll(entry.path().string());
  EXPECT_EQ(after, before);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "nothing here"));
  EXPECT_TRUE(EntriesNamedWith(dir_.path(), ".building-").empty());
}

// A reader that opened the index before an add reads it whole after the add has replaced it;
// readers opening it while texts are added get the old index or the new, never a mixture or
// no index at all.
TEST_F(IndexJobs, ReadersSeeTheOldIndexOrTheNewOne) {
  std::filesystem::create_directories(dir_ / "swap-a");
  std::filesystem::create_directories(dir_ / "swap-b");
  if (!platform::ExchangeFolders(dir_ / "swap-a", dir_ / "swap-b"))
    GTEST_SKIP() << "this file system cannot swap two folders' names in one step";
  const std::string live = dir_ / "live";
  BuildIndex({corpus_ + "/a.txt"}, {}, live, {});
  const CorpusIndex first = CorpusIndex::Open(live);
  const std::u16string first_text = first.RunningText(0);
  std::atomic<bool> done{false};
  std::vector<size_t> seen;
  std::string failure;
  std::thread reader([&] {
    while (!done || seen.empty()) {
      try {
        const CorpusIndex index = CorpusIndex::Open(live);
        for (size_t t = 0; t < index.texts().size(); ++t) index.RunningText(t);
        seen.push_back(index.texts().size());
      } catch (const std::exception &error) {
        failure = error.what();
        return;
      }
    }
  });
  AddToIndex({corpus_ + "/b.txt"}, {}, live, {});
  AddToIndex({corpus_ + "/c.txt", corpus_ + "/dogs.conllu"}, {}, live, {});
  done = true;
  reader.join();
  EXPECT_EQ(failure, "");
  for (const size_t texts : seen) EXPECT_TRUE(texts == 1 || texts == 2 || texts == 4) << texts;
  EXPECT_EQ(first.texts().size(), 1u);
  EXPECT_EQ(first.RunningText(0), first_text);
  EXPECT_EQ(CorpusIndex::Open(live).texts().size(), 4u);
}

TEST_F(IndexJobs, TheLexiconNarrowsTheTextsSearched) {
  const CorpusIndex index = CorpusIndex::Open(folder_);
  ConcordSettings settings;
  settings.search_words = u"society";
  const auto candidates = CandidateTexts(index, settings);
  ASSERT_TRUE(candidates.has_value());
  // Of the plain texts only a.txt holds it; annotated texts are always searched.
  for (size_t t = 0; t < candidates->size(); ++t) {
    const IndexText &text = index.texts()[t];
    SCOPED_TRACE(text.name);
    EXPECT_EQ((*candidates)[t], text.annotated || text.name.ends_with("a.txt"));
  }
  // A CQL query: the annotated texts holding a value its required tokens match, and every
  // plain text (which the search refuses as not annotated).
  settings.search_words.clear();
  settings.cql = "[]{0,2} [lemma=\"sing\"]";
  const auto sung = CandidateTexts(index, settings);
  ASSERT_TRUE(sung.has_value());
  for (size_t t = 0; t < sung->size(); ++t) {
    const IndexText &text = index.texts()[t];
    SCOPED_TRACE(text.name);
    EXPECT_EQ((*sung)[t], !text.annotated || text.name.ends_with("#birds"));
  }
  settings.cql = "[lemma!=\"sing\"]";
  EXPECT_FALSE(CandidateTexts(index, settings).has_value());
  settings.cql.clear();
  // A word the word rule cuts in two cannot be answered by the lexicon.
  settings.search_words = u"don't";
  EXPECT_FALSE(CandidateTexts(index, settings).has_value());
  settings.search_words = u"*at";
  EXPECT_FALSE(CandidateTexts(index, settings).has_value());
}

// The files of an index of one short text, byte for byte (the manifest, the table of texts and
// the compressed text hold the scratch folder's name or zstd's choices, and are pinned by the
// codec tests instead).
TEST(IndexBytes, OneSmallIndexsFilesArePinned) {
  TempDir dir;
  test_support::WriteText(dir / "a.txt", "The cat. the CAT\n");
  BuildIndex({dir / "a.txt"}, {}, dir / "index", {});
  const std::pair<const char *, const char *> files[] = {
      // A plain text keeps no offsets: its tokens are cut again from its text.
      {"offsets.qv7i", "515637494f464631"},
      // 4 values; ids 0-3 are lexicon entries 0-3 (one each: ties keep lexicon order); the
      // entries' offsets; CAT, The, cat, the with id, frequency, texts, postings' place
      {"lexicon-0.qv7i",
       "515637494c455831"
       "04000000"
       "00000000010000000200000003000000"
       "0000000000000000"
       "2300000000000000"
       "4600000000000000"
       "6900000000000000"
       "03000000434154"
       "00000000"
       "0100000000000000"
       "01000000"
       "3200000000000000"
       "0e000000"
       "03000000546865"
       "01000000"
       "0100000000000000"
       "01000000"
       "0800000000000000"
       "0e000000"
       "03000000636174"
       "02000000"
       "0100000000000000"
       "01000000"
       "1600000000000000"
       "0e000000"
       "03000000746865"
       "03000000"
       "0100000000000000"
       "01000000"
       "2400000000000000"
       "0e000000"},
      // per value in the order met (The, cat, the, CAT): a block of one difference, the skip
      // table (first position, byte offset) and the number of blocks
      {"postings-0.qv7i",
       "5156374950535431"
       "0000"
       "00000000"
       "00000000"
       "01000000"
       "0000"
       "01000000"
       "00000000"
       "01000000"
       "0000"
       "02000000"
       "00000000"
       "01000000"
       "0000"
       "03000000"
       "00000000"
       "01000000"},
      // ids + 1 by position (The cat the CAT), the block's offset, 4 tokens, 1 block
      {"stream-0.qv7i",
       "5156374953545231"
       "0002030401"
       "0000000000000000"
       "0400000000000000"
       "01000000"},
      // CAT: entries 0 and 2; THE: entries 1 and 3
      {"fold.qv7i",
       "51563749464c4431"
       "02000000"
       "0000000000000000"
       "1300000000000000"
       "03000000434154"
       "02000000"
       "00000000"
       "02000000"
       "03000000544845"
       "02000000"
       "01000000"
       "03000000"},
  };
  for (const auto &[file, hex] : files) {
    SCOPED_TRACE(file);
    EXPECT_EQ(test_support::HexOf(test_support::ReadAll(dir / (std::string("index/") + file))),
              hex);
  }
}

TEST(IndexGuard, FoldersThatAreNotTheBuildsAreRefusedUntouched) {
  TempDir dir;
  const std::string corpus = MakeCorpus(dir);
  struct Case {
    const char *name;
    std::function<void(const std::string &)> make;
    bool refused;
  };
  const Case cases[] = {
      {"missing", [](const std::string &) {}, false},
      {"empty", [](const std::string &f) { std::filesystem::create_directories(f); }, false},
      {"a user's folder",
       [](const std::string &f) { test_support::WriteText(f + "/notes.txt", "mine"); }, true},
      {"a file", [](const std::string &f) { test_support::WriteText(f, "mine"); }, true},
      {"an index", [&](const std::string &f) { BuildIndex({corpus + "/a.txt"}, {}, f, {}); },
       false},
      {"an index with a user's file",
       [&](const std::string &f) {
         BuildIndex({corpus + "/a.txt"}, {}, f, {});
         test_support::WriteText(f + "/notes.txt", "mine");
       },
       true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = dir / (std::string("target-") + c.name);
    c.make(folder);
    std::vector<std::string> before;
    if (std::filesystem::is_directory(folder))
      for (const auto &entry : std::filesystem::directory_iterator(folder))
        before.push_back(entry.path().filename().string() + ":" +
                         std::to_string(entry.file_size()));
    if (c.refused) {
      EXPECT_THROW(BuildIndex({corpus}, {}, folder, {}), platform::Error);
      std::vector<std::string> after;
      if (std::filesystem::is_directory(folder))
        for (const auto &entry : std::filesystem::directory_iterator(folder))
          after.push_back(entry.path().filename().string() + ":" +
                          std::to_string(entry.file_size()));
      EXPECT_EQ(after, before);
    } else {
      BuildIndex({corpus}, {}, folder, {});
      EXPECT_EQ(CorpusIndex::Open(folder).texts().size(), 6u);
    }
  }
  // Nothing the builds made is left beside the targets.
  for (const auto &entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find(".building-"), std::string::npos) << name;
    EXPECT_EQ(name.find(".old-"), std::string::npos) << name;
  }
}

TEST(IndexGuard, AFailedBuildLeavesNothing) {
  TempDir dir;
  const std::string folder = dir / "index";
  EXPECT_THROW(BuildIndex({dir / "no-such-corpus"}, {}, folder, {}), platform::Error);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Copies the index's folder, changes one file, and tries to open and read the copy.
// A token stream whose first id lies past its lexicon: refused when the stream is read.
TEST(IndexDamage, AStreamIdOutsideItsLexiconIsRefused) {
  TempDir dir;
  BuildIndex({MakeCorpus(dir)}, {}, dir / "index", {});
  const std::string stream = dir / "index/stream-0.qv7i";
  std::vector<uint8_t> bytes = test_support::ReadAll(stream);
  const CorpusIndex index = CorpusIndex::Open(dir / "index");
  const uint64_t tokens = index.manifest().tokens;
  ASSERT_LT(index.LexiconSize(0), 0xFFu);
  // The first value's byte follows the magic and the first block's control bytes.
  const size_t first_value = 8 + (std::min<uint64_t>(tokens, kIndexBlockValues) + 3) / 4;
  ASSERT_EQ(bytes[8] & 3, 0);  // a value of one byte
  bytes[first_value] = 0xFF;
  test_support::WriteAll(stream, bytes);
  const CorpusIndex damaged = CorpusIndex::Open(dir / "index");
  EXPECT_THROW(damaged.StreamValues(0, 0, 1), platform::Error);
  EXPECT_THROW(damaged.StreamValues(0, 0, tokens), platform::Error);
  EXPECT_NO_THROW(damaged.StreamValues(0, 1, tokens - 1));
}

TEST(IndexDamage, DamagedIndexesAreRefusedNeverReadPast) {
  TempDir dir;
  const std::string corpus = MakeCorpus(dir);
  const std::string folder = dir / "index";
  BuildIndex({corpus}, {}, folder, {});
  struct Case {
    const char *name;
    const char *file;
    std::function<void(std::vector<uint8_t> &)> change;
  };
  const auto set_u32 = [](std::vector<uint8_t> &b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  const Case cases[] = {
      {"texts truncated", kTextsFile, [](auto &b) { b.resize(b.size() - 3); }},
      {"text truncated", kTextFile, [](auto &b) { b.resize(b.size() / 2); }},
      {"newer version", kManifestFile, [&](auto &b) { set_u32(b, 8, kIndexFormatVersion + 1); }},
      {"texts counted wrong", kTextsFile, [&](auto &b) { set_u32(b, 8, 3); }},
      {"texts counted huge", kTextsFile, [&](auto &b) { set_u32(b, 8, 0x7fffffff); }},
      {"lexicon counted huge", "lexicon-0.qv7i", [&](auto &b) { set_u32(b, 8, 0x7fffffff); }},
      {"wrong magic", "postings-0.qv7i", [](auto &b) { b[0] = 'X'; }},
      {"missing file", "stream-1.qv7i", [](auto &b) { b.clear(); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string copy = dir / (std::string("copy-") + c.name);
    std::filesystem::copy(folder, copy);
    std::vector<uint8_t> bytes = test_support::ReadAll(copy + "/" + c.file);
    c.change(bytes);
    if (bytes.empty())
      std::filesystem::remove(copy + "/" + c.file);
    else
      test_support::WriteAll(copy + "/" + c.file, bytes);
    EXPECT_THROW(CorpusIndex::Open(copy), platform::Error);
  }
  // Changed bytes inside the files (the sizes kept): every read is refused or answers, never
  // reads past a file.
  for (const std::string &file : IndexFileNames(3)) {
    if (file == kManifestFile) continue;
    SCOPED_TRACE(file);
    const std::vector<uint8_t> original = test_support::ReadAll(folder + "/" + file);
    for (size_t at = 8; at < original.size(); at += std::max<size_t>(1, original.size() / 40)) {
      std::vector<uint8_t> bytes = original;
      bytes[at] ^= 0xA5;
      test_support::WriteAll(folder + "/" + file, bytes);
      try {
        const CorpusIndex index = CorpusIndex::Open(folder);
        for (size_t t = 0; t < index.texts().size(); ++t) {
          index.RunningText(t);
          if (index.texts()[t].annotated)
            index.Annotated(t);
          else
            index.Tokens(t);
        }
        for (size_t i = 0; i < index.LexiconSize(0); ++i) index.Positions(0, i);
        for (size_t a = 0; a < index.manifest().attributes.size(); ++a)
          index.StreamValues(a, 0, index.manifest().tokens);
        ConcordSettings settings;
        settings.search_words = u"the";
        RunIndexConcord(index, settings, [](ConcordLine &&, const std::string &) {}, {});
      } catch (const platform::Error &) {
      } catch (const SettingsError &) {
      }
    }
    test_support::WriteAll(folder + "/" + file, original);
  }
}

}  // namespace
}  // namespace qv7
