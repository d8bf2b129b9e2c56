// The concordance job from its settings: a table of settings over two small texts, each with
// the lines (in the order handed on) and totals it must give; a sink that moves the texts out of
// each line; problems and progress; the settings and patterns it refuses.
#include "runtime1/jobs/concord_job.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <new>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/utf16_text.h"
#include "test_support.h"

#if defined(__SANITIZE_ADDRESS__)
#define QV7_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV7_UNDER_ASAN 1
#endif
#endif

namespace qv7 {
namespace {

using test_support::TempDir;

void MakeCorpus(const TempDir &dir) {
  test_support::WriteText(dir / "a.txt", "A dog and a cat.\n\nThe cat ran; the dog sat.\n");
  test_support::WriteText(dir / "b.txt",
                          "The cat sat on the mat. The dog sat on the cat!\nCafe society met the "
                          "cat.\n");
}

// A line as "TEXT SEARCH POSITION WORDS SENTENCES PARAGRAPHS POS_IN_SENTENCE left|hit|right",
// the text by its file name.
std::string Shown(const ConcordLine &line, const std::string &text) {
  const TSearchStatsRec &c = line.hit.count_stats;
  return std::filesystem::path(text).filename().string() + " " +
         std::to_string(line.hit.search_number) + " " +
         std::to_string(line.hit.hit_pos_in_characters) + " " +
         std::to_string(c.number[kCountWord]) + " " + std::to_string(c.number[kCountSentence]) +
         " " + std::to_string(c.number[kCountParagraph]) + " " +
         std::to_string(c.position[kCountSentence]) + " " + line.left + "|" + line.middle + "|" +
         line.right;
}

struct Outcome {
  std::vector<std::string> lines;
  ConcordTotals totals;
};

// Runs the job, the sink either reading each line or moving its texts out.
Outcome RunOf(const ConcordSettings &settings, bool sink_moves) {
  Outcome run;
  run.totals = RunConcordJob(settings,
                             [&](ConcordLine &&line, const std::string &text) {
                               run.lines.push_back(Shown(line, text));
                               if (sink_moves) {
                                 const ConcordLine taken = std::move(line);
                                 EXPECT_EQ(Shown(taken, text), run.lines.back());
                               }
                             },
                             {});
  return run;
}

TEST(ConcordJob, SettingsGiveTheirLines) {
  TempDir dir;
  MakeCorpus(dir);
  struct Case {
    const char *what;
    void (*set)(ConcordSettings &settings);
    int64_t hits;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a word, in text order",
       [](ConcordSettings &s) { s.search_words = u"cat"; },
       5,
       {"a.txt 0 12 4 0 0 4 g and a |cat|.  The c", "a.txt 0 22 6 1 1 2 t.  The |cat| ran; th",
        "b.txt 0 4 1 0 0 1 The |cat| sat on ", "b.txt 0 43 11 1 0 6  on the |cat|! Cafe s",
        "b.txt 0 69 16 2 0 5 met the |cat|. "}},
      {"alternatives sorted by the word to the right",
       [](ConcordSettings &s) {
         s.search_words = u"the/dog";
         s.sort = ConcordSort::kRight1;
       },
       10,
       {"a.txt 0 2 1 0 0 1 A |dog| and a c", "a.txt 1 18 5 1 1 1 a cat.  |The| cat ran",
        "b.txt 1 0 0 0 0 0 |The| cat sat", "b.txt 1 39 10 1 0 5  sat on |the| cat! Ca",
        "b.txt 1 65 15 2 0 4 ety met |the| cat. ", "a.txt 1 31 8 1 1 4 at ran; |the| dog sat",
        "b.txt 1 24 6 1 0 1 he mat. |The| dog sat", "b.txt 1 15 4 0 0 4  sat on |the| mat. Th",
        "a.txt 0 35 9 1 1 5 an; the |dog| sat. ", "b.txt 0 28 7 1 0 2 at. The |dog| sat on "}},
      {"sorted by the word to the left",
       [](ConcordSettings &s) {
         s.search_words = u"dog";
         s.sort = ConcordSort::kLeft1;
       },
       3,
       {"a.txt 0 2 1 0 0 1 A |dog| and a c", "a.txt 0 35 9 1 1 5 an; the |dog| sat. ",
        "b.txt 0 28 7 1 0 2 at. The |dog| sat on "}},
      {"by file",
       [](ConcordSettings &s) {
         s.search_words = u"sat";
         s.sort = ConcordSort::kFile;
       },
       3,
       {"a.txt 0 39 10 1 1 6 the dog |sat|. ", "b.txt 0 8 2 0 0 2 The cat |sat| on the ",
        "b.txt 0 32 8 1 0 3 The dog |sat| on the "}},
      {"a context word within three words to the left",
       [](ConcordSettings &s) {
         s.search_words = u"sat";
         s.context_word = u"dog";
         s.horizon_left = 3;
         s.horizon_right = 0;
       },
       2,
       {"a.txt 0 39 10 1 1 6 the dog |sat|. ", "b.txt 0 32 8 1 0 3 The dog |sat| on the "}},
      {"one hit per text",
       [](ConcordSettings &s) {
         s.search_words = u"cat";
         s.limit = 1;
       },
       2,
       {"a.txt 0 12 4 0 0 4 g and a |cat|.  The c", "b.txt 0 4 1 0 0 1 The |cat| sat on "}},
      {"case-sensitive",
       [](ConcordSettings &s) {
         s.search_words = u"The";
         s.case_sensitive = true;
       },
       3,
       {"a.txt 0 18 5 1 1 1 a cat.  |The| cat ran", "b.txt 0 0 0 0 0 0 |The| cat sat",
        "b.txt 0 24 6 1 0 1 he mat. |The| dog sat"}},
      {"regular expressions, one text's lines in text order",
       [](ConcordSettings &s) {
         s.regexes = {u"c[a-z]t", u"sat"};
         s.texts.pop_back();
       },
       3,
       {"a.txt 0 12 4 0 0 4 g and a |cat|.  The c", "a.txt 0 22 6 1 1 2 t.  The |cat| ran; th",
        "a.txt 1 39 10 1 1 6 the dog |sat|. "}},
      {"a narrow context",
       [](ConcordSettings &s) {
         s.search_words = u"cat";
         s.width = 4;
         s.texts.erase(s.texts.begin());
       },
       3,
       {"b.txt 0 4 1 0 0 1 The |cat| sat", "b.txt 0 43 11 1 0 6 the |cat|! Ca",
        "b.txt 0 69 16 2 0 5 the |cat|. "}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    ConcordSettings settings;
    settings.texts = {dir / "a.txt", dir / "b.txt"};
    settings.width = 8;
    c.set(settings);
    for (const bool sink_moves : {false, true}) {
      SCOPED_TRACE(sink_moves ? "the sink moves the texts out" : "the sink reads the lines");
      const Outcome run = RunOf(settings, sink_moves);
      EXPECT_EQ(run.lines, c.lines);
      EXPECT_EQ(run.totals.hits, c.hits);
    }
  }
  // The totals of the texts, whatever is searched for.
  ConcordSettings settings;
  settings.texts = {dir.path()};
  settings.search_words = u"zebra";
  const Outcome none = RunOf(settings, false);
  EXPECT_EQ(none.totals.texts, 2);
  EXPECT_EQ(none.totals.words, 28);
  EXPECT_EQ(none.totals.sentences, 5);
  EXPECT_EQ(none.totals.paragraphs, 3);
}

// Sorts of one to three levels of words around the hit, by collation with case ignored ("a"
// before "B"), "-" descending; ties keep the place; a missing word sorts first.
TEST(ConcordJob, SortsOnLevelsOfWordsByCollation) {
  TempDir dir;
  test_support::WriteText(dir / "s.txt", "a cat sat. b cat sat. a cat ran. B cat ran.");
  const struct {
    const char *sort;
    std::vector<int64_t> positions;
  } cases[] = {
      {"right1,-left1", {35, 24, 13, 2}}, {"left1", {2, 24, 13, 35}},
      {"right2", {35, 13, 2, 24}},        {"-right1", {2, 13, 24, 35}},
      {"right1,left1", {24, 35, 2, 13}},  {"pos", {2, 13, 24, 35}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sort);
    ConcordSettings settings;
    settings.texts = {dir / "s.txt"};
    settings.width = 12;
    settings.search_words = u"cat";
    ASSERT_TRUE(SetConcordSort(c.sort, settings));
    std::vector<int64_t> positions;
    RunConcordJob(settings,
                  [&](ConcordLine &&line, const std::string &) {
                    positions.push_back(line.hit.hit_pos_in_characters);
                  },
                  {});
    EXPECT_EQ(positions, c.positions);
  }
  ConcordSettings settings;
  for (const char *bad :
       {"middle", "left0", "right10", "left1,right1,left2,right2", "left1,", "-", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(SetConcordSort(bad, settings));
  }
  EXPECT_EQ(settings.sort, ConcordSort::kPosition);
}

// The keys a line shows (ConcordLineSortKeys of its contexts and hit) are those the sort
// compared: consecutive lines never go against them, and lines equal on them keep corpus order.
// Narrow contexts cut words at their edges, where the sort reads the cut word too.
TEST(ConcordJob, LinesSortKeysAreTheOnesTheSortCompared) {
  TempDir dir;
  MakeCorpus(dir);
  for (const size_t width : {3, 7, 40}) {
    for (const char *sort : {"right1,right2", "-left2,hit", "left1", "hit", "-right3"}) {
      SCOPED_TRACE(std::string(sort) + " width " + std::to_string(width));
      ConcordSettings settings;
      settings.texts = {dir / "a.txt", dir / "b.txt"};
      settings.width = width;
      settings.search_words = u"the/cat/sat";
      ASSERT_TRUE(SetConcordSort(sort, settings));
      const std::vector<ConcordSortLevel> levels = qv7::ConcordSortLevels(settings);
      struct Seen {
        std::vector<std::string> keys;
        std::string text;
        int64_t position;
      };
      std::vector<Seen> seen;
      RunConcordJob(
          settings,
          [&](ConcordLine &&line, const std::string &text) {
            seen.push_back({qv7::ConcordLineSortKeys(settings, platform::Utf8ToUtf16(line.left),
                                                     platform::Utf8ToUtf16(line.middle),
                                                     platform::Utf8ToUtf16(line.right)),
                            text, line.hit.hit_pos_in_characters});
          },
          {});
      ASSERT_GT(seen.size(), 10u);
      for (size_t i = 1; i < seen.size(); ++i) {
        const Seen &a = seen[i - 1], &b = seen[i];
        ASSERT_EQ(a.keys.size(), levels.size());
        size_t l = 0;
        while (l < levels.size() && a.keys[l] == b.keys[l]) ++l;
        if (l < levels.size())
          EXPECT_TRUE(levels[l].descending ? a.keys[l] > b.keys[l] : a.keys[l] < b.keys[l]) << i;
        else
          EXPECT_TRUE(std::tie(a.text, a.position) < std::tie(b.text, b.position)) << i;
      }
    }
  }
}

// A sort by the hit compares the hit's text by collation, case ignored; hits equal on it keep
// corpus order, descending too.
TEST(ConcordJob, SortsByTheHitWithTiesInCorpusOrder) {
  TempDir dir;
  test_support::WriteText(dir / "h.txt", "Dog cat. bat dog. Cat ant.");
  const struct {
    const char *sort;
    std::vector<std::string> hits;
  } cases[] = {
      {"hit", {"ant", "bat", "cat", "Cat", "Dog", "dog"}},
      {"-hit", {"Dog", "dog", "cat", "Cat", "bat", "ant"}},
      // No context: every word around the hit is missing, and equal.
      {"right1,hit", {"ant", "bat", "cat", "Cat", "Dog", "dog"}},
      {"-hit,left1", {"Dog", "dog", "cat", "Cat", "bat", "ant"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sort);
    ConcordSettings settings;
    settings.texts = {dir / "h.txt"};
    settings.width = 0;
    settings.search_words = u"?at/dog/ant";
    ASSERT_TRUE(SetConcordSort(c.sort, settings));
    std::vector<std::string> hits;
    RunConcordJob(settings,
                  [&](ConcordLine &&line, const std::string &) { hits.push_back(line.middle); },
                  {});
    EXPECT_EQ(hits, c.hits);
  }
  ConcordSettings settings;
  for (const char *bad : {"hit1", "hits", "--hit", "hit,left1,right1,right2"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(SetConcordSort(bad, settings));
  }
}

// The settings of a concordance of the two texts of MakeCorpus under a sort, with "c*" beside
// "cat" so that two hits share a place, and a context word or not (the lines then held per text
// before they are counted).
ConcordSettings RowsSettings(const TempDir &dir, const char *sort, bool context) {
  ConcordSettings settings;
  settings.texts = {dir / "a.txt", dir / "b.txt"};
  settings.search_words = u"the/cat/c*/dog";
  settings.width = 10;
  EXPECT_TRUE(SetConcordSort(sort, settings));
  if (context) settings.context_word = u"sat";
  return settings;
}

const char *const kRowSorts[] = {"pos", "file", "right1", "-left1,hit", "hit", "-hit"};

// A page is the slice of the whole sorted concordance, for every sort, from the first row to
// past the last; the totals stay those of every hit; only the totals hand on no line.
TEST(ConcordJob, APageIsASliceOfTheWholeSortedConcordance) {
  TempDir dir;
  MakeCorpus(dir);
  const std::pair<int64_t, int64_t> pages[] = {{0, 0}, {0, 1},  {0, 4},         {3, 5},
                                               {7, 1}, {2, 40}, {40, 3},        {5, INT64_MAX},
                                               {0, 0}, {1, 0},  {INT64_MAX, 1}, {INT64_MAX - 1, 5}};
  for (const bool context : {false, true}) {
    for (const char *sort : kRowSorts) {
      SCOPED_TRACE(std::string(sort) + (context ? " with a context word" : ""));
      const ConcordSettings whole_settings = RowsSettings(dir, sort, context);
      const Outcome whole = RunOf(whole_settings, false);
      ASSERT_GE(whole.lines.size(), context ? 3u : 20u);
      EXPECT_EQ(whole.totals.hits, static_cast<int64_t>(whole.lines.size()));
      EXPECT_EQ(whole.totals.texts_with_hits, 2);
      for (const auto &[from, count] : pages) {
        SCOPED_TRACE("from " + std::to_string(from) + " count " + std::to_string(count));
        ConcordSettings settings = whole_settings;
        settings.from = from;
        settings.count = count;
        const Outcome page = RunOf(settings, true);
        const size_t size = whole.lines.size();
        const size_t first = static_cast<size_t>(std::min<int64_t>(from, size));
        const size_t last =
            static_cast<size_t>(std::min<int64_t>(from + std::min(count, INT64_MAX - from), size));
        EXPECT_EQ(page.lines, std::vector<std::string>(whole.lines.begin() + first,
                                                       whole.lines.begin() + last));
        EXPECT_EQ(page.totals.hits, whole.totals.hits);
        EXPECT_EQ(page.totals.words, whole.totals.words);
      }
      ConcordSettings settings = whole_settings;
      settings.totals_only = true;
      const Outcome totals = RunOf(settings, false);
      EXPECT_TRUE(totals.lines.empty());
      EXPECT_EQ(totals.totals.hits, whole.totals.hits);
      EXPECT_EQ(totals.totals.texts_with_hits, 2);
      EXPECT_EQ(totals.totals.sentences, whole.totals.sentences);
    }
  }
}

// The texts with hits count those where a hit passed every filter.
TEST(ConcordJob, TextsWithHitsCountOnlyTextsThatGaveALine) {
  TempDir dir;
  MakeCorpus(dir);
  const struct {
    const char16_t *words;
    const char16_t *context;
    int64_t hits, texts_with_hits;
  } cases[] = {{u"cafe", u"", 1, 1},
               {u"ran", u"", 1, 1},
               {u"zebra", u"", 0, 0},
               {u"dog", u"ran", 1, 1},
               {u"cat", u"", 5, 2}};
  for (const auto &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.words));
    ConcordSettings settings;
    settings.texts = {dir / "a.txt", dir / "b.txt"};
    settings.search_words = c.words;
    settings.context_word = c.context;
    settings.totals_only = true;
    const ConcordTotals totals = RunConcordJob(
        settings, [](ConcordLine &&, const std::string &) { ADD_FAILURE() << "a line"; }, {});
    EXPECT_EQ(totals.hits, c.hits);
    EXPECT_EQ(totals.texts_with_hits, c.texts_with_hits);
    EXPECT_EQ(totals.texts, 2);
  }
}

// The sample the documented rule draws, written out here on its own: the indexes (in corpus
// order) of the hits kept, in corpus order.
std::vector<size_t> ReservoirOf(size_t hits, size_t sample, uint64_t seed) {
  std::mt19937_64 generator(seed);
  std::vector<size_t> slots;
  for (size_t k = 0; k < hits; ++k) {
    if (k < sample) {
      slots.push_back(k);
      continue;
    }
    const unsigned __int128 range = static_cast<unsigned __int128>(k) + 1;
    const unsigned __int128 limit =
        ((static_cast<unsigned __int128>(1) << 64) / range) * range;  // 2^64 - 2^64 mod m
    uint64_t r = generator();
    while (r >= limit) r = generator();
    const size_t j = static_cast<size_t>(r % range);
    if (j < sample) slots[j] = k;
  }
  std::sort(slots.begin(), slots.end());
  return slots;
}

// A sample is the documented reservoir's, of the size asked (all hits when there are fewer),
// reproducible, a subset of the whole, sorted as the sort says and paged after; over many
// seeds every hit is drawn.
TEST(ConcordJob, ASampleIsTheReservoirsSortedAndPaged) {
  TempDir dir;
  MakeCorpus(dir);
  for (const char *sort : kRowSorts) {
    SCOPED_TRACE(sort);
    const ConcordSettings whole_settings = RowsSettings(dir, sort, false);
    const Outcome whole = RunOf(whole_settings, false);
    ConcordSettings pos_settings = RowsSettings(dir, "pos", false);
    const Outcome in_corpus_order = RunOf(pos_settings, false);
    const size_t hits = in_corpus_order.lines.size();
    std::set<std::string> drawn;
    for (uint64_t seed = 0; seed < 200; ++seed) {
      for (const int64_t size : {int64_t{1}, int64_t{3}, int64_t{7}, int64_t{1000}}) {
        ConcordSettings settings = whole_settings;
        settings.sample = size;
        settings.seed = seed;
        const Outcome sample = RunOf(settings, false);
        EXPECT_EQ(sample.totals.hits, whole.totals.hits);
        // The documented draw, then the sort: the whole order kept on the sample's hits.
        std::set<std::string> kept;
        for (const size_t k : ReservoirOf(hits, static_cast<size_t>(size), seed))
          kept.insert(in_corpus_order.lines[k]);
        std::vector<std::string> sorted;
        for (const std::string &line : whole.lines)
          if (kept.count(line)) sorted.push_back(line);
        ASSERT_EQ(sample.lines, sorted) << "seed " << seed << " size " << size;
        EXPECT_EQ(sample.lines.size(), std::min<size_t>(static_cast<size_t>(size), hits));
        if (size == 3) drawn.insert(sample.lines.begin(), sample.lines.end());
        if (seed % 50 == 0 && size == 7) {
          // The same seed, the same sample; a page of it is its slice.
          EXPECT_EQ(RunOf(settings, true).lines, sample.lines);
          settings.from = 2;
          settings.count = 3;
          EXPECT_EQ(RunOf(settings, false).lines,
                    std::vector<std::string>(sample.lines.begin() + 2, sample.lines.begin() + 5));
        }
      }
    }
    EXPECT_EQ(drawn.size(), hits);
  }
}

// The uniform draw takes every value of its range about as often, at the edges of the 64 bits
// as well: m = 3 (whose rejected outputs are few) and m = 2^63 + 1 (nearly half rejected).
TEST(ConcordJob, TheSamplesDrawIsUniform) {
  ConcordSample small(1, 42);
  std::array<int, 3> counts{};
  for (int i = 0; i < 30000; ++i) ++counts[small.UniformBelow(3)];
  for (const int count : counts) EXPECT_NEAR(count, 10000, 400);
  ConcordSample large(1, 42);
  const uint64_t m = (uint64_t{1} << 63) + 1;
  int high = 0;
  for (int i = 0; i < 10000; ++i) {
    const uint64_t j = large.UniformBelow(m);
    ASSERT_LT(j, m);
    high += j >= m / 2;
  }
  EXPECT_NEAR(high, 5000, 300);
  ConcordSample one(1, 42);
  EXPECT_EQ(one.UniformBelow(1), 0u);
}

// Tagged texts: with the tag suffix the tags are hidden in the lines and the search word is
// matched against the word part only; without it a tag is text like any other.
TEST(ConcordJob, TagSuffixesAreHiddenAndNotSearched) {
  TempDir dir;
  test_support::WriteText(dir / "t.txt", "The/at dog/nn ran/vbd ./. A/at nn/nn sat/vbd\n");
  const struct {
    const char *what;
    const char16_t *search;
    char16_t suffix;
    std::vector<std::string> lines;
  } cases[] = {
      {"the word, tags hidden", u"dog", u'/', {"t.txt 0 4 1 0 0 1 The |dog| ran . A"}},
      {"a tag is not searched", u"vbd", u'/', {}},
      {"the word that is also a tag, once", u"nn", u'/', {"t.txt 0 16 5 1 0 2 ran . A |nn| sat "}},
      {"without the suffix a tag is text",
       u"vbd",
       0,
       {"t.txt 0 18 2 0 0 2 /nn ran/|vbd| ./. A/a", "t.txt 0 41 6 1 0 3 /nn sat/|vbd| "}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ConcordSettings settings;
    settings.texts = {dir / "t.txt"};
    settings.width = 8;
    settings.search_words = c.search;
    settings.tag_suffix = c.suffix;
    EXPECT_EQ(RunOf(settings, false).lines, c.lines);
  }
}

// A sentence mark never changes the count of words: in "Guy: . Girl said the" the lone "."
// is a word before "the" as it is in a text without sentence ends.
TEST(ConcordJob, SentenceMarksLeaveTheWordCountsAlone) {
  TempDir dir;
  test_support::WriteText(dir / "g.txt", "Guy: . Girl said the\n");
  test_support::WriteText(dir / "h.txt", "Guy: , Girl said the\n");  // no sentence end
  ConcordSettings settings;
  settings.texts = {dir / "g.txt", dir / "h.txt"};
  settings.width = 4;
  settings.search_words = u"the";
  const Outcome run = RunOf(settings, false);
  EXPECT_EQ(run.lines, (std::vector<std::string>{"g.txt 0 17 4 1 0 3 aid |the| ",
                                                 "h.txt 0 17 4 0 0 4 aid |the| "}));
  EXPECT_EQ(run.totals.words, 10);
}

TEST(ConcordJob, ProblemsAndProgressGoToTheirSinks) {
  TempDir dir;
  MakeCorpus(dir);
  test_support::WriteText(dir / "c.docx", "PK\x03\x04 no document");
  ConcordSettings settings;
  settings.texts = {dir.path()};
  settings.search_words = u"cat";
  std::vector<std::string> problems;
  std::vector<int64_t> hits_so_far;
  bool finished = false;
  const ConcordTotals totals =
      RunConcordJob(settings, [](ConcordLine &&, const std::string &) {},
                    {[&](const TextProblem &p) { problems.push_back(p.text + ": " + p.problem); },
                     [&](const JobProgress &p) {
                       if (p.finished)
                         finished = true;
                       else
                         hits_so_far.push_back(p.count);
                     }});
  EXPECT_EQ(totals.texts, 2);
  EXPECT_EQ(problems, std::vector<std::string>{dir / "c.docx" + ": no readable document"});
  EXPECT_EQ(hits_so_far, (std::vector<int64_t>{2, 5}));
  EXPECT_TRUE(finished);
}

// A text longer than a search takes is a problem, and the texts after it are searched; the
// limit is the engine's (2^31 - 2 units), made small here.
TEST(ConcordJob, ATextTooLongIsAProblemAndTheOthersAreSearched) {
  TempDir dir;
  test_support::WriteText(dir / "a.txt", "the cat");
  test_support::WriteText(dir / "b.txt", "the long text where the cat sat");
  test_support::WriteText(dir / "c.txt", "a cat");
  for (const ConcordSort sort : {ConcordSort::kPosition, ConcordSort::kRight1}) {
    SCOPED_TRACE(ConcordSortName(sort));
    ConcordSettings settings;
    settings.texts = {dir / "a.txt", dir / "b.txt", dir / "c.txt"};
    settings.search_words = u"cat";
    settings.sort = sort;
    settings.longest_text = 10;
    std::vector<std::string> lines, problems;
    const ConcordTotals totals = RunConcordJob(
        settings,
        [&](ConcordLine &&line, const std::string &text) { lines.push_back(Shown(line, text)); },
        {[&](const TextProblem &p) { problems.push_back(p.text + ": " + p.problem); }, nullptr});
    EXPECT_EQ(lines, (std::vector<std::string>{"a.txt 0 4 1 0 0 1 the |cat|",
                                               "c.txt 0 2 1 0 0 1 a |cat|"}));
    EXPECT_EQ(totals.texts, 2);
    EXPECT_EQ(problems, std::vector<std::string>{dir / "b.txt" +
                                                 ": too long to search: more than 10 characters"});
  }
  // A corpus of texts all too long has nothing to give.
  ConcordSettings settings;
  settings.texts = {dir / "b.txt"};
  settings.search_words = u"cat";
  settings.longest_text = 10;
  EXPECT_THROW(RunConcordJob(settings, [](ConcordLine &&, const std::string &) {}, {}), NoTextRead);
}

// Running out of memory on a text names the text, inside the engine's search or outside it.
TEST(ConcordJob, OutOfMemoryNamesTheText) {
  TempDir dir;
  MakeCorpus(dir);
  const struct {
    const char *where;
    bool in_sink;  // raised by the line sink (within the search) or by the progress sink
    std::string message;
  } cases[] = {
      {"handing on a line", true,
       "problem searching " + dir / "a.txt" + " for \"cat\": out of memory"},
      {"after the search", false, dir / "a.txt" + ": out of memory"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.where);
    ConcordSettings settings;
    settings.texts = {dir / "a.txt", dir / "b.txt"};
    settings.search_words = u"cat";
    const auto fail = [] { throw std::bad_alloc(); };
    try {
      RunConcordJob(settings,
                    [&](ConcordLine &&, const std::string &) {
                      if (c.in_sink) fail();
                    },
                    {nullptr, [&](const JobProgress &p) {
                       if (!c.in_sink && !p.finished) fail();
                     }});
      ADD_FAILURE() << "the job gave a result";
    } catch (const std::exception &error) {
      EXPECT_EQ(platform::MessageOf(error), c.message);
    }
  }
}

// Runs `body` in a forked child whose address space is limited to `bytes` (except under
// AddressSanitizer, which reserves terabytes at start) and to two minutes; true when it exits 0.
bool SucceedsWithin(uint64_t bytes, const std::function<bool()> &body) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(120);
#if !defined(QV7_UNDER_ASAN)
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_AS, &limit);
#else
    (void)bytes;
#endif
    bool ok = false;
    try {
      ok = body();
    } catch (const std::exception &error) {
      std::fprintf(stderr, "raised: %s\n", platform::MessageOf(error).c_str());
    }
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A sorted concordance of every word with the widest contexts keeps sort keys, not lines: its
// memory follows the hits at a small constant, not the hits times the width. 60,000 hits of
// 20,000 characters of context each would take more than a gigabyte as lines.
TEST(ConcordJob, AWideSortedConcordanceKeepsSortKeysNotLines) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 60000; ++i) text += "w" + std::to_string(i % 977) + (i % 13 ? " " : ".\n");
  test_support::WriteText(dir / "a.txt", text);
  for (const ConcordSort sort : {ConcordSort::kRight1, ConcordSort::kLeft1, ConcordSort::kFile}) {
    SCOPED_TRACE(ConcordSortName(sort));
    EXPECT_TRUE(SucceedsWithin(uint64_t{600} << 20, [&] {
      ConcordSettings settings;
      settings.texts = {dir / "a.txt"};
      settings.search_words = u"?*";
      settings.width = 10000;
      settings.sort = sort;
      int64_t lines = 0, full_lines = 0;
      const ConcordTotals totals =
          RunConcordJob(settings,
                        [&](ConcordLine &&line, const std::string &) {
                          // Every context is cut when the line is handed on: the full width, but at
                          // the ends.
                          ++lines;
                          full_lines += line.left.size() >= 9990 && line.right.size() >= 9990;
                        },
                        {});
      return lines == totals.hits && totals.hits >= 60000 && full_lines > 50000;
    }));
  }
}

TEST(ConcordJob, RefusesWhatItCannotSearch) {
  TempDir dir;
  MakeCorpus(dir);
  const struct {
    const char *what;
    void (*set)(ConcordSettings &settings);
    const char *message;
  } cases[] = {
      {"no search words", [](ConcordSettings &) {}, "the search words hold nothing to search for"},
      {"an empty context word",
       [](ConcordSettings &s) {
         s.search_words = u"cat";
         s.context_word = u" ";
       },
       "the context word holds nothing to search for"},
      {"a wide context",
       [](ConcordSettings &s) {
         s.search_words = u"cat";
         s.width = 10001;
       },
       "width wants a whole number from 0 to 10000"},
      {"a far horizon",
       [](ConcordSettings &s) {
         s.search_words = u"cat";
         s.horizon_right = 1001;
       },
       "horizon_right wants"},
      {"bytes with regular expressions",
       [](ConcordSettings &s) {
         s.regexes = {u"cat"};
         s.bytes = true;
       },
       "bytes cannot go with"},
      {"no text short enough",
       [](ConcordSettings &s) {
         s.search_words = u"cat";
         s.longest_text = 0;
       },
       "longest_text wants a whole number from 1 to 2147483646"},
      {"a code page not known here",
       [](ConcordSettings &s) {
         s.search_words = u"cat";
         s.code_page = 4;
       },
       "code page 4 is not known here"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ConcordSettings settings;
    settings.texts = {dir.path()};
    c.set(settings);
    try {
      RunConcordJob(settings, [](ConcordLine &&, const std::string &) {}, {});
      ADD_FAILURE() << "no SettingsError";
    } catch (const SettingsError &error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  ConcordSettings settings;
  settings.texts = {dir.path()};
  settings.regexes = {u"a("};
  try {
    RunConcordJob(settings, [](ConcordLine &&, const std::string &) {}, {});
    ADD_FAILURE() << "no RegexRefused";
  } catch (const RegexRefused &refused) {
    EXPECT_EQ(refused.pattern(), "a(");
    EXPECT_NE(refused.reason().find("bad regular expression"), std::string::npos);
  }
  settings.regexes = {u"\\b"};
  try {
    RunConcordJob(settings, [](ConcordLine &&, const std::string &) {}, {});
    ADD_FAILURE() << "no RegexFailed";
  } catch (const RegexFailed &failed) {
    EXPECT_EQ(failed.text(), dir / "a.txt");
    EXPECT_EQ(failed.pattern(), "\\b");
    EXPECT_NE(failed.reason().find("empty string"), std::string::npos);
  }
  settings.regexes.clear();
  settings.search_words = u"cat";
  settings.texts = {dir / "none.txt"};
  EXPECT_THROW(RunConcordJob(settings, [](ConcordLine &&, const std::string &) {}, {}),
               platform::Error);
}

}  // namespace
}  // namespace qv7

namespace qv7 {
namespace {

// An annotated text's sentences and paragraphs are those its file holds, not those a full stop
// suggests; attribute filters keep the hits that begin a token so tagged.
TEST(ConcordJob, AnnotatedTextsCountTheirOwnStructureAndFilterByAttribute) {
  TempDir dir;
  const auto word = [](int id, const char *form, const char *pos, const char *misc = "_") {
    return std::to_string(id) + "\t" + form + "\t_\t" + pos + "\t_\t_\t0\t_\t_\t" + misc + "\n";
  };
  // Two sentences in one paragraph, and a third in the next; "Dr." ends no sentence.
  test_support::WriteText(dir / "a.conllu", "# newpar\n" + word(1, "Dr.", "PROPN") +
                                                word(2, "dog", "NOUN") + "\n" +
                                                word(1, "re-dog", "VERB") + "\n# newpar\n" +
                                                word(1, "dog", "VERB") + "\n");
  ConcordSettings settings;
  settings.texts = {dir / "a.conllu"};
  settings.search_words = u"dog";
  settings.line_attributes = true;
  const struct {
    const char *what;
    std::vector<std::pair<std::string, std::u16string>> filters;
    // Per hit: the sentences and paragraphs before it, and the part of speech of its token.
    std::vector<std::string> hits;
  } cases[] = {
      {"no filter", {}, {"0 0 NOUN", "1 0 VERB", "2 1 VERB"}},
      {"verbs", {{"upos", u"VERB"}}, {"2 1 VERB"}},  // "dog" of "re-dog" begins no token
      {"a pattern", {{"upos", u"n*"}}, {"0 0 NOUN"}},
      {"an attribute the text lacks", {{"lemma2", u"*"}}, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    settings.attribute_filters = c.filters;
    std::vector<std::string> hits;
    const ConcordTotals totals = RunConcordJob(
        settings,
        [&](ConcordLine &&line, const std::string &) {
          const auto numbers = ConcordNumbers(line.hit);
          std::string pos;
          for (const auto &[name, value] : line.attributes)
            if (name == "upos") pos = value;
          hits.push_back(std::to_string(numbers[5]) + " " + std::to_string(numbers[6]) + " " + pos);
        },
        {});
    EXPECT_EQ(hits, c.hits);
    EXPECT_EQ(totals.sentences, 3);
    EXPECT_EQ(totals.paragraphs, 2);
  }
}

}  // namespace
}  // namespace qv7

namespace qv7 {
namespace {

// A CQL query searches annotated texts: each hit a line from its first token's start to its last
// token's end; a plain text, a text without an attribute the query names and a query that does
// not parse are each told.
TEST(ConcordJob, ACqlQueryGivesLinesOfWholeHits) {
  TempDir dir;
  test_support::WriteText(dir / "a.conllu",
                          "1\tThe\tthe\tDET\t_\t_\t0\t_\t_\t_\n"
                          "2\tdogs\tdog\tNOUN\t_\t_\t0\t_\t_\t_\n"
                          "3\tbarked\tbark\tVERB\t_\t_\t0\t_\t_\tSpaceAfter=No\n"
                          "4\t.\t.\tPUNCT\t_\t_\t0\t_\t_\t_\n\n"
                          "1\tI\tI\tPRON\t_\t_\t0\t_\t_\t_\n"
                          "2-3\tdon't\t_\t_\t_\t_\t_\t_\t_\t_\n"
                          "2\tdo\tdo\tAUX\t_\t_\t0\t_\t_\t_\n"
                          "3\tn't\tnot\tPART\t_\t_\t0\t_\t_\t_\n"
                          "4\tbark\tbark\tVERB\t_\t_\t0\t_\t_\tSpaceAfter=No\n"
                          "5\t.\t.\tPUNCT\t_\t_\t0\t_\t_\t_\n\n");
  test_support::WriteText(dir / "b.txt", "The dogs barked.\n");
  const struct {
    std::string query;
    int32_t limit;
    std::vector<std::string> middles;
  } cases[] = {
      {R"([lemma="dog"] [upos="VERB"])", 0, {"dogs barked"}},
      {R"([upos="AUX.*"] [])", 0, {"don't bark"}},
      {R"([]{2} within s)", 0, {"The dogs", "barked.", "I don't", "bark."}},
      {R"([]{2} within s)", 1, {"The dogs"}},
      {R"("bark.*" :: match.text_id="x")", 0, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.query);
    ConcordSettings settings;
    settings.texts = {dir.path()};
    settings.cql = c.query;
    settings.limit = c.limit;
    std::vector<std::string> middles, problems;
    const ConcordTotals totals = RunConcordJob(
        settings, [&](ConcordLine &&line, const std::string &) { middles.push_back(line.middle); },
        {[&](const TextProblem &p) {
           problems.push_back(std::filesystem::path(p.text).filename().string() + ": " + p.problem);
         },
         nullptr});
    EXPECT_EQ(middles, c.middles);
    EXPECT_EQ(totals.texts, 1);
    EXPECT_EQ(problems,
              std::vector<std::string>{
                  "b.txt: not an annotated text: a CQL query searches annotated texts only"});
  }
  // An attribute the text lacks is the text's problem.
  ConcordSettings settings;
  settings.texts = {dir / "a.conllu"};
  settings.cql = R"("The" [tag="x"])";
  settings.line_attributes = true;  // the reader keeps every attribute
  std::vector<std::string> problems;
  RunConcordJob(settings, [](ConcordLine &&, const std::string &) {},
                {[&](const TextProblem &p) { problems.push_back(p.problem); }, nullptr});
  EXPECT_EQ(problems, std::vector<std::string>{
                          "CQL query: column 8: the text has no attribute \"tag\" (it has word, "
                          "lemma, upos, xpos, feats, head, deprel, deps, misc)"});
  // Queries and settings refused before any text is read.
  const struct {
    std::string query;
    bool regex, bytes;
    std::string message;
  } refused[] = {
      {R"([word="a")", false, false, R"(CQL query: column 10: "]" expected)"},
      {"[]*", false, false,
       "CQL query: column 1: the query can match no token at all; a hit must hold one"},
      {R"("a")", true, false, "a CQL query cannot go with regular expressions"},
      {R"("a")", false, true,
       "bytes cannot go with regular expressions, a CQL query or ICU's words"},
  };
  for (const auto &r : refused) {
    SCOPED_TRACE(r.query);
    settings.cql = r.query;
    settings.regexes = r.regex ? std::vector<std::u16string>{u"a"} : std::vector<std::u16string>{};
    settings.bytes = r.bytes;
    try {
      RunConcordJob(settings, [](ConcordLine &&, const std::string &) {}, {});
      ADD_FAILURE() << "no SettingsError";
    } catch (const SettingsError &error) {
      EXPECT_EQ(std::string(error.what()).substr(0, r.message.size()), r.message);
    }
  }
}

}  // namespace
}  // namespace qv7
