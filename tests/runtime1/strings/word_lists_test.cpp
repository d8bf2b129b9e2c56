#include "runtime1/strings/word_lists.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/utf16_text.h"
#include "runtime1/lists/string_list.h"
#include "runtime1/text/sentences_and_words.h"
#include "tests/test_support.h"

namespace {

// Counts per text as a word list holds them: (text number, count).
using TextCounts = std::vector<T2_longint_rec>;

using test_support::TempDir;
using Counts = std::map<std::u16string, int32_t>;

Counts CountsOf(const TWordFreqList &list) {
  Counts counts;
  for (int32_t i = 0; i < list.Count(); ++i) counts[list.Get(i)] = list.Objects(i);
  return counts;
}

TEST(WordLists, WordsMergeCaseSpelledAsFirstMet) {
  const TWordFreqList list = SimpleWordListOfTxt(u"The the THE", 1, false);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Get(0), u"The");
  EXPECT_EQ(list.Objects(0), 3);
  EXPECT_TRUE(list.Sorted());
}

TEST(WordLists, OrdersAndFilters) {
  const std::u16string text = u"b a c b c c d-dd";
  const TWordFreqList by_freq = SimpleWordListOfTxt(text, 1, true);
  std::vector<std::u16string> words;
  for (int32_t i = 0; i < by_freq.Count(); ++i) words.push_back(by_freq.Get(i));
  EXPECT_EQ(words, (std::vector<std::u16string>{u"c", u"b", u"a", u"d", u"dd"}));
  EXPECT_FALSE(by_freq.Sorted());
  const TWordFreqList alpha = SimpleWordListOfTxt(text, 2, false);
  EXPECT_EQ(CountsOf(alpha), (Counts{{u"dd", 1}}));
  int32_t at = -1;
  EXPECT_FALSE(alpha.Find(u"a", at));
  const TWordFreqList accepted = SimpleWordListOfTxt(
      text, [](std::u16string_view w) { return w != u"c"; }, false);
  EXPECT_EQ(CountsOf(accepted), (Counts{{u"a", 1}, {u"b", 2}, {u"d", 1}, {u"dd", 1}}));
}

TEST(WordLists, CounterKeepsCountsPerText) {
  TWordCounter counter;
  counter.StartText(0);
  CountWordsOfTxt(u"a b A", counter, 1);
  counter.StartText(7);
  CountWordsOfTxt(u"b", counter, 1);
  EXPECT_EQ(counter.Texts(), 2);
  EXPECT_EQ(counter.Tokens(), 4);
  ASSERT_EQ(counter.Count(), 2);
  const TWordCounter::Entry &a = counter.At(counter.IndexOf(u"A"));
  EXPECT_EQ(a.freq, 2);
  ASSERT_EQ(a.per_text.size(), 1u);
  EXPECT_EQ(a.per_text[0].long1, 2);
  const TWordCounter::Entry &b = counter.At(counter.IndexOf(u"b"));
  ASSERT_EQ(b.per_text.size(), 2u);
  EXPECT_EQ(b.per_text[1].long0, 7);
  EXPECT_EQ(counter.IndexOf(u"z"), -1);
  TWordCounter exact(false);
  CountWordsOfTxt(u"a A", exact, 1);
  EXPECT_EQ(exact.Count(), 2);
}

// A plain model of the counter: entries in the order their first spelling is met, each with its
// total and its (text, count) pairs, the counts of the current text added when it ends or when
// an entry is looked at.
class CounterModel {
 public:
  explicit CounterModel(bool merge_case) : merge_case_(merge_case) {}
  void StartText(int32_t text) {
    Settle();
    text_ = text;
  }
  void Add(std::u16string_view spelling) {
    const std::string key =
        merge_case_ ? string_list_detail::CollationKey(spelling)
                    : platform::Utf16ToUtf8(spelling) + '\0' + std::to_string(spelling.size());
    const auto [found, added] = index_.try_emplace(key, static_cast<int32_t>(entries_.size()));
    if (added) entries_.push_back({std::u16string(spelling), 0, {}});
    ++pending_[found->second];
    ++tokens_;
  }
  void Settle() {
    for (const auto &[entry, count] : pending_) {
      Entry &e = entries_[static_cast<size_t>(entry)];
      e.freq += count;
      if (!e.per_text.empty() && e.per_text.back().first == text_)
        e.per_text.back().second += count;
      else
        e.per_text.emplace_back(text_, count);
    }
    pending_.clear();
  }
  struct Entry {
    std::u16string word;
    int64_t freq;
    std::vector<std::pair<int32_t, int32_t>> per_text;
  };
  std::vector<Entry> entries_;
  int64_t tokens_ = 0;

 private:
  bool merge_case_;
  std::map<std::string, int32_t> index_;
  std::map<int32_t, int32_t> pending_;
  int32_t text_ = 0;
};

void ExpectSameCounts(const TWordCounter &counter, CounterModel &model) {
  model.Settle();
  ASSERT_EQ(counter.Count(), static_cast<int32_t>(model.entries_.size()));
  EXPECT_EQ(counter.Tokens(), model.tokens_);
  for (int32_t i = 0; i < counter.Count(); ++i) {
    const TWordCounter::Entry &got = counter.At(i);
    const CounterModel::Entry &want = model.entries_[static_cast<size_t>(i)];
    SCOPED_TRACE(platform::Utf16ToUtf8(want.word));
    ASSERT_EQ(got.word, want.word);
    EXPECT_EQ(got.freq, want.freq);
    EXPECT_EQ(got.texts, static_cast<int32_t>(want.per_text.size()));
    // A counter that keeps only the numbers of texts has no lists.
    std::vector<std::pair<int32_t, int32_t>> per_text;
    for (const T2_longint_rec &r : got.per_text) per_text.emplace_back(r.long0, r.long1);
    if (counter.KeepsTexts()) {
      EXPECT_EQ(per_text, want.per_text);
    } else {
      EXPECT_TRUE(per_text.empty());
    }
    EXPECT_EQ(counter.IndexOf(want.word), i);
  }
}

// Spellings that the counter's table tells apart by their first units, by what follows them,
// by their length alone (zero units included) and by case, thousands of them, so that the table
// grows in the middle of a text; texts numbered out of order and twice; entries looked at in the
// middle of a text.
TEST(WordLists, CounterAgreesWithAPlainCount) {
  std::mt19937 random(7);
  std::vector<std::u16string> spellings;
  for (int i = 0; i < 6000; ++i) {
    std::u16string word(1 + random() % 20, u'a');
    for (char16_t &c : word) c = static_cast<char16_t>(u"aAbBc\u00e9\u0416"[random() % 7]);
    spellings.push_back(word);
  }
  const std::u16string long_word(70000, u'x');
  for (const std::u16string &rare :
       {std::u16string(), std::u16string(1, u'\0'), std::u16string(2, u'\0'),
        std::u16string(u"abcdefgh"), std::u16string(u"abcdefghi"), std::u16string(u"abcdefghj"),
        std::u16string(u"ABCDEFGHI"), long_word, long_word + u"y", long_word + u"z"})
    spellings.push_back(rare);
  for (const bool keep_texts : {true, false})
    for (const bool merge_case : {false, true}) {
      SCOPED_TRACE(std::string(merge_case ? "case merged" : "case kept") +
                   (keep_texts ? "" : ", numbers of texts only"));
      TWordCounter counter(merge_case, keep_texts);
      CounterModel model(merge_case);
      const int32_t texts[] = {0, 5, 3, 3, 9, 1, 2, 4};
      for (const int32_t text : texts) {
        counter.StartText(text);
        model.StartText(text);
        for (int i = 0; i < 9000; ++i) {
          // A few frequent words, and the rest spread over the texts.
          const size_t pick = random() % 4 == 0 ? random() % spellings.size() : random() % 40;
          counter.Add(spellings[pick]);
          model.Add(spellings[pick]);
          if (i == 4000 && text == 3) ExpectSameCounts(counter, model);
        }
      }
      ExpectSameCounts(counter, model);
    }
}

// Runs the tasks on three threads at once, each taking the last task not taken yet.
void RunOnThreeThreads(size_t count, const std::function<void(size_t)> &task) {
  std::atomic<size_t> left{count};
  const auto work = [&] {
    for (size_t n = left--; n > 0 && n <= count; n = left--) task(n - 1);
  };
  std::thread a(work), b(work);
  work();
  a.join();
  b.join();
}

// Texts counted apart by several counters (as worker threads count them) and added to one
// counter in the order of the texts give what one counter counting them in turn gives: the same
// entries in the same order, each spelled as first met, the same counts per text. The texts are
// dealt out unevenly, so that a spelling is often first met by a part other than the first and
// its case variants are spread over the parts; the counter already holds texts of its own. The
// parts are added on the calling thread alone, and with their work spread over threads.
TEST(WordLists, PartsAddUpToOneCount) {
  std::mt19937 random(11);
  std::vector<std::u16string> spellings;
  for (int i = 0; i < 3000; ++i) {
    std::u16string word(1 + random() % 12, u'a');
    for (char16_t &c : word) c = static_cast<char16_t>(u"aAbBcC"[random() % 6]);
    spellings.push_back(word);
  }
  for (const bool keep_texts : {true, false})
    for (const bool threads : {false, true})
      for (const bool merge_case : {false, true}) {
        SCOPED_TRACE(std::string(merge_case ? "case merged" : "case kept") +
                     (threads ? ", on threads" : "") +
                     (keep_texts ? "" : ", numbers of texts only"));
        constexpr int32_t kBefore = 2, kTexts = 40, kParts = 3;
        std::vector<std::vector<size_t>> texts(kBefore + kTexts);
        for (auto &text : texts)
          for (size_t n = random() % 900; n > 0; --n)
            text.push_back(random() % 3 == 0 ? random() % spellings.size() : random() % 30);

        TWordCounter whole(merge_case, keep_texts), merged(merge_case, keep_texts);
        CounterModel model(merge_case);
        std::vector<TWordCounter> parts;
        for (int32_t p = 0; p < kParts; ++p) parts.emplace_back(merge_case, keep_texts);
        std::vector<std::vector<int32_t>> numbers(kParts);
        for (int32_t t = 0; t < kBefore + kTexts; ++t) {
          whole.StartText(t);
          model.StartText(t);
          const size_t p = t % 7 == 0 ? 2 : t % 3 == 0 ? 1 : 0;
          TWordCounter &into = t < kBefore ? merged : parts[p];
          if (t >= kBefore) numbers[p].push_back(t);
          into.StartText(t < kBefore ? t : into.Texts());
          for (const size_t pick : texts[static_cast<size_t>(t)]) {
            whole.Add(spellings[pick]);
            into.Add(spellings[pick]);
            model.Add(spellings[pick]);
          }
        }
        merged.AddParts(parts, numbers, threads ? RunOnThreeThreads : TWordCounter::TaskRunner());
        ExpectSameCounts(merged, model);
        ExpectSameCounts(whole, model);
        EXPECT_EQ(merged.Texts(), whole.Texts());
        for (const TWordCounter &part : parts) EXPECT_EQ(part.Count(), 0);
        // Later counts go on as after the whole count.
        merged.StartText(kBefore + kTexts);
        merged.Add(u"aBc");
        whole.StartText(kBefore + kTexts);
        whole.Add(u"aBc");
        const TWordCounter::Entry &got = merged.At(merged.IndexOf(u"abc"));
        const TWordCounter::Entry &want = whole.At(whole.IndexOf(u"abc"));
        EXPECT_EQ(got.freq, want.freq);
        EXPECT_EQ(got.texts, want.texts);
        if (keep_texts) {
          EXPECT_EQ(got.per_text.back().long1, want.per_text.back().long1);
        }
      }
}

// Counts of new texts added entry by entry leave a counter, with or without counts per text, as
// counting the texts word by word does: the entries in the order first added, case merged, with
// their totals, texts and tokens.
TEST(WordLists, NewTextsAddedEntryByEntryAreThoseCountedWordByWord) {
  for (const bool keep_texts : {true, false}) {
    SCOPED_TRACE(keep_texts);
    TWordCounter counted(true, keep_texts), added(true, keep_texts);
    const std::vector<std::vector<std::u16string>> texts = {
        {u"the", u"cat", u"The"}, {u"dog"}, {u"THE", u"dog", u"dog"}};
    for (size_t t = 0; t < texts.size(); ++t) {
      counted.StartText(static_cast<int32_t>(t));
      added.StartText(static_cast<int32_t>(t));
      for (const std::u16string &word : texts[t]) counted.Add(word);
    }
    added.AddNewTexts(u"the", TextCounts{{0, 2}, {2, 1}});
    added.AddNewTexts(u"cat", TextCounts{{0, 1}});
    added.AddNewTexts(u"dog", TextCounts{{1, 1}, {2, 2}});
    ASSERT_EQ(added.Count(), counted.Count());
    for (int32_t i = 0; i < counted.Count(); ++i) {
      EXPECT_EQ(added.At(i).word, counted.At(i).word);
      EXPECT_EQ(added.At(i).freq, counted.At(i).freq);
      EXPECT_EQ(added.At(i).texts, counted.At(i).texts);
      ASSERT_EQ(added.At(i).per_text.size(), counted.At(i).per_text.size());
      for (size_t k = 0; k < counted.At(i).per_text.size(); ++k) {
        EXPECT_EQ(added.At(i).per_text[k].long0, counted.At(i).per_text[k].long0);
        EXPECT_EQ(added.At(i).per_text[k].long1, counted.At(i).per_text[k].long1);
      }
    }
    EXPECT_EQ(added.Tokens(), counted.Tokens());
    EXPECT_EQ(added.Texts(), counted.Texts());
  }
}

// The spellings of an entry joined by the caller come in one call, a text once per spelling
// met in it, with the entry's collation key made before: the entry is the one counted word by
// word, a text with two spellings counted once.
TEST(WordLists, SpellingsJoinedWithTheirKeyCountAsWordByWord) {
  TWordCounter counted(true, false), added(true, false);
  counted.StartText(0);
  for (const char16_t *word : {u"the", u"The", u"cat"}) counted.Add(word);
  counted.StartText(1);
  counted.Add(u"THE");
  added.StartText(1);
  const std::string key = string_list_detail::CollationKey(u"the");
  added.AddNewTexts(u"the", TextCounts{{0, 1}, {0, 1}, {1, 1}}, &key);
  added.AddNewTexts(u"cat", TextCounts{{0, 1}}, nullptr);
  ASSERT_EQ(added.Count(), 2);
  EXPECT_EQ(added.At(0).word, u"the");
  EXPECT_EQ(added.At(0).freq, counted.At(0).freq);
  EXPECT_EQ(added.At(0).texts, 2);
  EXPECT_EQ(added.IndexOf(u"THE"), 0);
  EXPECT_EQ(added.Tokens(), counted.Tokens());
}

// Counts merged into an entry that keeps its texts: after its texts they are appended, among or
// before them they are merged, a text given twice added up.
TEST(WordLists, CountsAddedAfterOrAmongAnEntrysTextsMerge) {
  struct Case {
    const char *what;
    TextCounts first, then, want;
  } cases[] = {
      {"after", {{0, 1}, {2, 1}}, {{3, 2}, {5, 1}}, {{0, 1}, {2, 1}, {3, 2}, {5, 1}}},
      {"among", {{0, 1}, {4, 1}}, {{2, 2}, {4, 3}}, {{0, 1}, {2, 2}, {4, 4}}},
      {"before", {{3, 1}}, {{1, 2}}, {{1, 2}, {3, 1}}},
      {"a text twice after", {{0, 1}}, {{2, 1}, {2, 1}}, {{0, 1}, {2, 2}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TWordCounter counter;
    counter.AddCounts(u"word", c.first);
    counter.AddCounts(u"Word", c.then);
    const TWordCounter::Entry &entry = counter.At(0);
    ASSERT_EQ(entry.per_text.size(), c.want.size());
    for (size_t k = 0; k < c.want.size(); ++k) {
      EXPECT_EQ(entry.per_text[k].long0, c.want[k].long0);
      EXPECT_EQ(entry.per_text[k].long1, c.want[k].long1);
    }
    EXPECT_EQ(entry.texts, static_cast<int32_t>(c.want.size()));
  }
}

TEST(WordLists, PartsThatCannotBeAddedLeaveTheCountAsItWas) {
  std::vector<TWordCounter> parts(1);
  parts[0].StartText(0);
  parts[0].Add(u"a");
  parts[0].StartText(1);
  parts[0].Add(u"b");
  TWordCounter counter;
  const std::vector<std::vector<int32_t>> too_few = {{0}};
  EXPECT_THROW(counter.AddParts(parts, too_few), std::invalid_argument);
  std::vector<TWordCounter> case_kept;
  case_kept.emplace_back(false);
  const std::vector<std::vector<int32_t>> none = {{}};
  EXPECT_THROW(counter.AddParts(case_kept, none), std::invalid_argument);
  std::vector<TWordCounter> texts_only;
  texts_only.emplace_back(true, false);
  EXPECT_THROW(counter.AddParts(texts_only, none), std::invalid_argument);
  EXPECT_EQ(counter.Count(), 0);
  EXPECT_EQ(parts[0].Count(), 2);
  // Lists of texts cannot be merged into a counter that keeps none.
  EXPECT_THROW(texts_only[0].AddCounts(u"a", TextCounts{{0, 1}}), std::logic_error);
}

TEST(WordLists, NGrams) {
  struct Case {
    int32_t n;
    std::u16string text;
    Counts grams;
  } cases[] = {
      {2, u"a b c.", {{u"a b", 1}, {u"b c", 1}}},
      {2, u"a b c", {{u"a b", 1}, {u"b c", 1}}},
      {2, u"x. a b", {{u"x a", 1}, {u"a b", 1}}},
      // A full stop after a complete n-gram starts the next afresh; a comma lets it run on.
      {2, u"a b. c d", {{u"a b", 1}, {u"c d", 1}}},
      {2, u"a b, c", {{u"a b", 1}, {u"b c", 1}}},
      // Line ends, tabs and symbols end a word like a blank.
      {2, u"a\r\nb\tc+d", {{u"a b", 1}, {u"b c", 1}, {u"c d", 1}}},
      // Leading blanks and tags make no empty word; a tag after a word ends it.
      {2, u"  <p>a b<i>c", {{u"a b", 1}, {u"b c", 1}}},
      // A soft hyphen joins; a mark continues its word.
      {2, u"co\u00ADop x", {{u"coop x", 1}}},
      {2, u"cafe\u0301 x", {{u"cafe\u0301 x", 1}}},
      {3, u"a b c d", {{u"a b c", 1}, {u"b c d", 1}}},
      {2, u"a a a", {{u"a a", 2}}},
      {2, u"one", {}},
      {2, u"", {}},
      // A tag longer than the limit ends at the first blank after it: the rest is text.
      {2, u"a <long tag here> b", {{u"a tag", 1}, {u"tag here", 1}, {u"here b", 1}}},
      {2, u"a <lon> b", {{u"a b", 1}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.text));
    EXPECT_EQ(CountsOf(SimpleNGramListOfTxt(c.text, c.n, 4, false)), c.grams);
  }
}

TEST(WordLists, SegmentedWordsAreCountedLikeWordsBetweenSpaces) {
  platform::WordSegmenter segmenter;
  TWordCounter counter;
  counter.StartText(0);
  CountSegmentedWordsOfTxt(u"这是中国的首都。The THE the", segmenter, counter, 1);
  counter.StartText(1);
  CountSegmentedWordsOfTxt(u"中国人民, 中国", segmenter, counter, 2);
  EXPECT_EQ(counter.Texts(), 2);
  EXPECT_EQ(counter.Tokens(), 11);
  using PerText = std::vector<std::pair<int32_t, int32_t>>;
  std::map<std::u16string, PerText> per_text;
  for (const TWordCounter::Entry &entry : counter.Entries())
    for (const T2_longint_rec &count : entry.per_text)
      per_text[entry.word].emplace_back(count.long0, count.long1);
  EXPECT_EQ(per_text.size(), 7u);
  EXPECT_EQ(per_text[u"中国"], (PerText{{0, 1}, {1, 2}}));
  EXPECT_EQ(per_text[u"首都"], (PerText{{0, 1}}));
  EXPECT_EQ(per_text[u"The"], (PerText{{0, 3}}));
  EXPECT_EQ(per_text.count(u"人民"), 1u);
}

TEST(WordLists, SegmentedNGrams) {
  platform::WordSegmenter segmenter;
  struct Case {
    int32_t n;
    std::u16string text;
    Counts grams;
  } cases[] = {
      // Words without spaces between them run on.
      {2, u"这是中国的首都", {{u"这 是", 1}, {u"是 中国", 1}, {u"中国 的", 1}, {u"的 首都", 1}}},
      {3, u"这是中国", {{u"这 是 中国", 1}}},
      // A full stop ends a complete n-gram (only); commas of every width and dashes let it
      // run on.
      {2, u"中国。首都北京", {{u"中国 首都", 1}, {u"首都 北京", 1}}},
      {2, u"这是。中国", {{u"这 是", 1}}},
      {2, u"中国，首都、北京", {{u"中国 首都", 1}, {u"首都 北京", 1}}},
      {2, u"a b. c d", {{u"a b", 1}, {u"c d", 1}}},
      {2, u"a - b + c", {{u"a b", 1}, {u"b c", 1}}},
      {2, u"one", {}},
      {2, u"", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.text));
    TWordCounter counter;
    CountSegmentedNGramsOfTxt(c.text, c.n, segmenter, counter);
    EXPECT_EQ(CountsOf(WordFreqListOf(counter, false)), c.grams);
  }
}

TEST(WordLists, NGramProgressOnNewGrams) {
  std::vector<int32_t> told;
  SimpleNGramListOfTxt(u"a b a b c", 2, 10, true, [&](int32_t p) { told.push_back(p); });
  EXPECT_EQ(told.size(), 3u);  // "a b", "b a", "b c"
  for (const int32_t p : told) EXPECT_LE(p, 100);
}

TEST(WordLists, BagsOfWords) {
  TFreqDifference d = BagOfWordsSimilar(u"a a b", u"a b", 0, 1, 1);
  EXPECT_EQ(d.wd, u"A");
  EXPECT_EQ(d.first_text_freq, 2);
  EXPECT_EQ(d.second_text_freq, 1);
  EXPECT_EQ(BagOfWordsSimilar(u"a a b", u"A b a", 0, 1, 1).wd, u"");
  EXPECT_EQ(BagOfWordsSimilar(u"a a b", u"a b", 1, 1, 1).wd, u"");
  d = BagOfWordsSimilar(u"x y z z z", u"x", 1, 1, 1);
  EXPECT_EQ(d.wd, u"Z");
  EXPECT_EQ(d.first_text_freq, 3);
  EXPECT_EQ(d.second_text_freq, 0);
}

std::u16string WriteText(const TempDir &dir, const std::string &name, const std::string &text) {
  std::ofstream(dir / name, std::ios::binary) << text;
  return platform::Utf8ToUtf16(dir / name);
}

TEST(WordLists, NearDuplicateFiles) {
  TempDir dir;
  struct Case {
    std::string first, second;
    int32_t percent;
    int32_t types, tokens;
    std::u16string differing;
  } cases[] = {
      {"a b c", "a b c", 0, 0, 0, u""},
      {"a b c", "a b d", 0, -1, -1, u""},
      {"a <b>b c", "a <i>b c", 0, 0, 0, u""},
      {"a b c d", "a b c e", 50, 2, 2, u"e"},
      {"a b c d", "w x y z", 50, -1, -1, u"z"},
      // Texts that differ without a word differ by nothing.
      {"!!!", "!!", 50, 0, 0, u""},
      // Lengths too far apart.
      {"a", "a b c d e f g h", 10, -1, -1, u""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.first + " | " + c.second);
    std::u16string differing = u"stale";
    const TTypeAndTokenRec r = TypeAndTokenDifferences2Files(WriteText(dir, "1.txt", c.first),
                                                             WriteText(dir, "2.txt", c.second),
                                                             u'<', u'>', 5, c.percent, differing);
    EXPECT_EQ(r.types, c.types);
    EXPECT_EQ(r.tokens, c.tokens);
    EXPECT_EQ(differing, c.differing);
  }
}

TEST(WordLists, RepeatedChunks) {
  std::u16string passage;
  for (int i = 0; i < 12; ++i) passage += u"word" + std::u16string(1, u'a' + i) + u"12345";
  ASSERT_EQ(passage.size(), 120u);
  const std::u16string text = passage + passage + passage;
  const TStringListWith2LongintList found = RepeatedXCharChunks(120, 2, 10, text);
  ASSERT_EQ(found.Count(), 1);
  EXPECT_EQ(found.Get(0), passage);
  EXPECT_EQ(found.GetOne(0).long0, 3);
  EXPECT_EQ(found.GetOne(0).long1, 121);
  EXPECT_EQ(RepeatedXCharChunks(120, 4, 10, text).Count(), 0);
  EXPECT_EQ(RepeatedXCharChunks(100, 1, 10, text).Count(), 0);
  EXPECT_EQ(RepeatedXCharChunks(500, 1, 10, text).Count(), 0);
}

TEST(WordLists, OccurrenceListsMergeCaseAndSort) {
  TStringlistWithListOfOccurrences list;
  EXPECT_EQ(list.AddOrIncOneByFreq(u"The end.", 0, 2), 0);
  EXPECT_EQ(list.AddOrIncOneByFreq(u"Zed.", 1, 5), 1);
  EXPECT_EQ(list.AddOrIncOneByFreq(u"the END.", 1, 3), 0);
  EXPECT_EQ(list.AddOrIncOneByFreq(u"The end.", 1, 1), 0);
  EXPECT_EQ(list.GetAListOfOccurrences(0)->Count(), 2);
  EXPECT_EQ(list.GetAListOfOccurrences(0)->GetADouble(1).long1, 4);
  EXPECT_EQ(list.GetAListOfOccurrences(2), nullptr);
  EXPECT_EQ(list.Repeateds(), 1);
  list.SortAllOccurrencesFreqDescending();
  EXPECT_EQ(list.Get(0), u"The end.");  // 6 against 5
  list.SortAllOccurrencesFileAscending();
  EXPECT_EQ(list.Get(0), u"The end.");  // file 0 against 1
  list.Exchange(0, 1);
  EXPECT_EQ(list.IndexOf(u"THE END."), 1);
  list.Delete(1);
  EXPECT_EQ(list.IndexOf(u"the end."), -1);
  EXPECT_EQ(list.AddOrIncOneByFreq(u"zed.", 2, 1), 0);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

// Occurrences counted by searching the text once per pattern, each next search one unit after
// the last match.
int32_t LiteralCount(std::u16string_view text, std::u16string_view pattern) {
  int32_t count = 0;
  for (size_t at = text.find(pattern); at != std::u16string_view::npos;
       at = text.find(pattern, at + 1))
    ++count;
  return count;
}

TEST(WordLists, OccurrenceCountsMatchASearchPerPattern) {
  std::mt19937 random(7);
  std::u16string text;
  for (int i = 0; i < 5000; ++i) text.push_back(u"ab c."[random() % 5]);
  std::vector<std::u16string> patterns = {u"", u"a", u"ab", u"aaaa", u"xyz"};
  for (int i = 0; i < 200; ++i) {
    const size_t at = random() % (text.size() - 40);
    patterns.push_back(text.substr(at, 1 + random() % 39));
  }
  const std::vector<int32_t> counts = OccurrenceCounts(text, patterns);
  for (size_t k = 0; k < patterns.size(); ++k) {
    SCOPED_TRACE(platform::Utf16ToUtf8(patterns[k]));
    EXPECT_EQ(counts[k], patterns[k].empty() ? 0 : LiteralCount(text, patterns[k]));
  }
}

// The repeated sentences of a text found by walking its paragraphs and searching the whole
// text once per sentence.
std::map<std::u16string, int32_t> LiteralRepeatedSentences(std::u16string_view text,
                                                           int32_t min_hits, int32_t min_len) {
  std::map<std::u16string, int32_t> found;
  std::vector<std::u16string> examined;
  const auto seen = [&](const std::u16string &s) {
    for (const std::u16string &e : examined)
      if (string_list_detail::CompareCollated(e, s) == 0) return true;
    return false;
  };
  int32_t start = FirstValidStartOfSentence(text, 1);
  for (;;) {
    const size_t crlf = text.find(u"\r\n", static_cast<size_t>(start - 1));
    if (crlf == std::u16string_view::npos) break;
    const std::u16string_view paragraph =
        platform::Trim(text.substr(static_cast<size_t>(start - 1), crlf - (start - 1)));
    for (const std::u16string &s : SentencesExtractedFromParagraph(false, min_len, paragraph)) {
      if (s.empty() || seen(s)) continue;
      examined.push_back(s);
      const int32_t count = LiteralCount(text, s);
      if (count >= min_hits) found[s] = count;
    }
    start = FirstValidStartOfSentence(text, static_cast<int32_t>(crlf + 3));
  }
  return found;
}

TEST(WordLists, RepeatedSentencesAgreeWithALiteralSearch) {
  const char16_t *pool[] = {u"The cat sat down.", u"Mono. No.",     u"the cat sat down.",
                            u"A dog ran off!",    u"Is it 3.5 km?", u"and then The end.",
                            u"Big news today."};
  std::mt19937 random(11);
  for (int round = 0; round < 5; ++round) {
    std::u16string text;
    for (int line = 0; line < 40; ++line) {
      for (int k = 0, m = 1 + static_cast<int>(random() % 3); k < m; ++k)
        text += pool[random() % std::size(pool)] + std::u16string(u" ");
      text += u"\r\n";
    }
    TRepeatedChunks chunks;
    chunks.SetSettings(false, 0, 2, 1, {}, {}, {});
    chunks.processing = true;
    chunks.AddedToRepeatedSentencesInTxt(3, text);
    std::map<std::u16string, int32_t> got;
    for (int32_t i = 0; i < chunks.chunks_list->Count(); ++i) {
      const TListOfOccurrences *occurrences = chunks.chunks_list->GetAListOfOccurrences(i);
      ASSERT_EQ(occurrences->Count(), 1);
      EXPECT_EQ(occurrences->GetADouble(0).long0, 3);
      got[chunks.chunks_list->Get(i)] = occurrences->GetADouble(0).long1;
    }
    EXPECT_EQ(got, LiteralRepeatedSentences(text, 2, 1));
  }
}

TEST(WordLists, RepeatedSentencesAcrossFiles) {
  TempDir dir;
  const std::u16string first = WriteText(dir, "a.txt", "Hello there. Hello there.\nOnly here.\n");
  const std::u16string second = WriteText(dir, "b.txt", "<b>Hello there.</b> Hello there.\n");
  TRepeatedChunks chunks;
  std::vector<int32_t> totals;
  chunks.SetSettings(false, 5, 2, 1, {}, {}, [&](int32_t n) { totals.push_back(n); });
  EXPECT_EQ(chunks.LoadATextFile(platform::Utf8ToUtf16(dir / "missing.txt")), -1);
  for (const std::u16string &name : {first, second}) {
    const int32_t number = chunks.LoadATextFile(name);
    chunks.AddToRepeatedSentencesInTxt(number, 2);
  }
  EXPECT_EQ(chunks.GetAFilename(1), second);
  EXPECT_EQ(chunks.GetAFilename(2), u"");
  ASSERT_EQ(chunks.chunks_list->Count(), 1);
  EXPECT_EQ(chunks.chunks_list->Get(0), u"Hello there.");
  EXPECT_EQ(chunks.chunks_list->Repeateds(), 1);
  EXPECT_EQ(chunks.chunks_list->GetAListOfOccurrences(0)->TotalOf(1), 4);
  EXPECT_EQ(totals, (std::vector<int32_t>{1, 1}));
  chunks.chunks_list.reset();
  EXPECT_THROW(chunks.AddToRepeatedSentencesInTxt(0, 1), std::logic_error);
}

}  // namespace
