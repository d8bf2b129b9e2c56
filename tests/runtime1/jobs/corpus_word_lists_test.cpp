// Counting a corpus on worker threads leaves the counter exactly as counting it on one thread
// does: entries in the same order, spelled as first met, with the same counts per text, and the
// texts' names in the same order.
#include "runtime1/jobs/corpus_word_lists.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/utf16_text.h"
#include "platform/zip_archive.h"
#include "test_support.h"

namespace {

using test_support::TempDir;

// Many small texts whose words come in several spellings of one word, so that which spelling
// is met first depends on the order of the texts; some texts are empty; word/tag tokens.
void MakeCorpus(const TempDir &dir) {
  std::mt19937 random(5);
  const char *const words[] = {"the/at", "The/at", "THE/at", "cat/nn", "Cat/nn",  "sat/vb",
                               "on/in",  "mat/nn", "MAT/nn", "a/at",   "Zebra/nn"};
  platform::ZipWriter writer;
  ASSERT_TRUE(writer.Create(dir / "many.zip"));
  for (int t = 0; t < 120; ++t) {
    std::string text;
    for (size_t n = t % 17 == 0 ? 0 : random() % 40; n > 0; --n)
      text += std::string(words[random() % std::size(words)]) + (random() % 5 ? " " : ". ");
    // A word of its own in some texts, met first late in the corpus.
    if (t % 10 == 9) text += " rare" + std::to_string(t % 30) + "/nn";
    ASSERT_TRUE(writer.AddFile("t" + std::to_string(1000 + t) + ".txt", text));
  }
  ASSERT_TRUE(writer.Commit());
  test_support::WriteAll(dir / "one.txt", std::vector<uint8_t>{'T', 'h', 'E', ' ', 'c', 'A', 't'});
}

struct Counted {
  std::vector<std::string> names;
  TWordCounter counter;
};

Counted CountedOn(int32_t threads, const qv7::CorpusCountSettings &base,
                  const std::vector<std::string> &operands, bool keep_texts) {
  qv7::CorpusCountSettings settings = base;
  settings.threads = threads;
  Counted counted{{}, TWordCounter(true, keep_texts)};
  // Texts counted before are kept, and the corpus's texts numbered after them.
  counted.counter.StartText(0);
  counted.counter.Add(u"before");
  counted.names = qv7::CountCorpus(operands, settings, counted.counter);
  return counted;
}

// The same words and counts in both counters, entry by entry in the same order.
void ExpectSameCounts(const TWordCounter &got, const TWordCounter &want) {
  EXPECT_EQ(got.Texts(), want.Texts());
  EXPECT_EQ(got.Tokens(), want.Tokens());
  ASSERT_EQ(got.Count(), want.Count());
  for (int32_t i = 0; i < want.Count(); ++i) {
    const TWordCounter::Entry &w = want.At(i), &g = got.At(i);
    SCOPED_TRACE(platform::Utf16ToUtf8(w.word));
    ASSERT_EQ(g.word, w.word);
    EXPECT_EQ(g.key, w.key);
    EXPECT_EQ(g.freq, w.freq);
    EXPECT_EQ(g.texts, w.texts);
    ASSERT_EQ(g.per_text.size(), w.per_text.size());
    for (size_t t = 0; t < w.per_text.size(); ++t) {
      EXPECT_EQ(g.per_text[t].long0, w.per_text[t].long0);
      EXPECT_EQ(g.per_text[t].long1, w.per_text[t].long1);
    }
  }
  EXPECT_EQ(got.Ranked(true), want.Ranked(true));
}

TEST(CorpusWordLists, CountsOnThreadsAreTheCountsOnOneThread) {
  TempDir dir;
  MakeCorpus(dir);
  const std::vector<std::string> operands = {dir / "one.txt", dir / "many.zip", dir / "many.zip"};
  const struct Case {
    const char *what;
    int32_t n;
    char16_t tag_suffix;
  } cases[] = {{"words", 1, u'/'}, {"words with their tags", 1, 0}, {"clusters", 2, u'/'}};
  for (const Case &c : cases)
    for (const bool keep_texts : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (keep_texts ? "" : ", numbers of texts only"));
      qv7::CorpusCountSettings settings;
      settings.n = c.n;
      settings.tag_suffix = c.tag_suffix;
      const Counted one = CountedOn(1, settings, operands, keep_texts);
      ASSERT_EQ(one.names.size(), 241u);
      for (const int32_t threads : {2, 3, 7}) {
        SCOPED_TRACE(threads);
        const Counted many = CountedOn(threads, settings, operands, keep_texts);
        EXPECT_EQ(many.names, one.names);
        ExpectSameCounts(many.counter, one.counter);
      }
    }
}

// Counting a value once with the number of its parts leaves the counter as counting part by
// part does: spellings as first met, counts per text, numbers of words.
TEST(CorpusWordLists, AttributeValuesCountedAtOnceAsPartByPart) {
  const std::vector<std::string> lemmas = {"be", "Be", "BE", "go", "", "run", "\xC3\xA9t\xC3\xA9"};
  std::mt19937 random(9);
  for (const bool merge_case : {true, false}) {
    SCOPED_TRACE(merge_case);
    TWordCounter at_once(merge_case), part_by_part(merge_case);
    for (int32_t t = 0; t < 40; ++t) {
      qv7::AnnotatedTextBuilder builder(qv7::CorpusFormat::kConllu, {"lemma"});
      for (size_t n = random() % 30; n > 0; --n) {
        const auto lemma = [&]() -> std::string_view { return lemmas[random() % lemmas.size()]; };
        if (random() % 6 == 0) {
          builder.AddMultipartToken(u"xy");
          for (int p = 0; p < 2; ++p) builder.AddPart(std::vector<std::string_view>{lemma()});
        } else {
          builder.AddToken(u"w", {lemma()});
        }
      }
      const qv7::AnnotatedText text = std::move(builder).Finish();
      at_once.StartText(t);
      qv7::CountAnnotatedUnits(text, "lemma", 1, at_once);
      part_by_part.StartText(t);
      for (uint32_t p = 0; p < text.parts; ++p)
        if (!text.Value(0, p).empty()) part_by_part.Add(platform::Utf8ToUtf16(text.Value(0, p)));
    }
    ExpectSameCounts(at_once, part_by_part);
  }
}

}  // namespace
