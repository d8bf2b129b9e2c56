// The concordance job from its settings: a table of settings over two small texts, each with
// the lines (in the order handed on) and totals it must give; a sink that moves the texts out of
// each line; problems and progress; the settings and patterns it refuses.
#include "runtime1/jobs/concord_job.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "platform/error.h"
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
