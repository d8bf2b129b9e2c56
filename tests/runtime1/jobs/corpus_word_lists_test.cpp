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
        EXPECT_EQ(many.counter.Texts(), one.counter.Texts());
        EXPECT_EQ(many.counter.Tokens(), one.counter.Tokens());
        ASSERT_EQ(many.counter.Count(), one.counter.Count());
        for (int32_t i = 0; i < one.counter.Count(); ++i) {
          const TWordCounter::Entry &want = one.counter.At(i);
          const TWordCounter::Entry &got = many.counter.At(i);
          SCOPED_TRACE(platform::Utf16ToUtf8(want.word));
          ASSERT_EQ(got.word, want.word);
          EXPECT_EQ(got.key, want.key);
          EXPECT_EQ(got.freq, want.freq);
          EXPECT_EQ(got.texts, want.texts);
          ASSERT_EQ(got.per_text.size(), want.per_text.size());
          for (size_t t = 0; t < want.per_text.size(); ++t) {
            EXPECT_EQ(got.per_text[t].long0, want.per_text[t].long0);
            EXPECT_EQ(got.per_text[t].long1, want.per_text[t].long1);
          }
        }
        EXPECT_EQ(many.counter.Ranked(true), one.counter.Ranked(true));
      }
    }
}

}  // namespace
