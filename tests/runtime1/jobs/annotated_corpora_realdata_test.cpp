// The treebank of the real data read as CoNLL-U through the corpus walk: its tokens, sentences
// and lemma and part-of-speech lists equal counts made here from its columns, and a
// concordance filtered by part of speech finds each token so tagged once.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/utf16_text.h"
#include "platform/zip_archive.h"
#include "runtime1/jobs/concord_job.h"
#include "runtime1/jobs/corpus_word_lists.h"
#include "runtime1/jobs/texts_job.h"
#include "runtime1/text/sentences_and_words.h"

namespace qv7 {
namespace {

const std::string kTreebank = std::string(QV7_SHARED_DATA_DIR) + "/ud-english-ewt.zip";

// What the columns of the treebank's .conllu members hold, counted directly.
struct ColumnCounts {
  int64_t tokens = 0, sentences = 0;
  std::map<std::string, int64_t> lemmas, upos;
  // Tokens one of whose words is a VERB that begin a word of the running text: a letter or digit
  // first, and no letter or digit just before it (a token glued to the one before by
  // SpaceAfter=No begins no word there).
  int64_t verb_tokens = 0;
};

std::vector<std::string> Fields(const std::string &line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

bool IsLetterOrDigit(std::u16string_view units, size_t at) {
  return platform::InCategories(platform::CategoryAt(units, at).category,
                                word_rules::kLetterOrDigit);
}

// Whether the token begins a word, after a token that `glued` says ran on into it.
bool BeginsWord(const std::string &form, bool glued) {
  const std::u16string units = platform::Utf8ToUtf16(form);
  return !units.empty() && IsLetterOrDigit(units, 0) && !glued;
}

// Whether a token ends in a letter or digit and has no space after it.
bool RunsOn(const std::string &form, const std::string &misc) {
  const std::u16string units = platform::Utf8ToUtf16(form);
  size_t last = units.size();
  while (last > 0 && units[last - 1] >= 0xDC00 && units[last - 1] < 0xE000) --last;
  return last > 0 && IsLetterOrDigit(units, last - 1) &&
         misc.find("SpaceAfter=No") != std::string::npos;
}

ColumnCounts CountColumns() {
  ColumnCounts counts;
  platform::ZipArchive zip;
  std::string error;
  EXPECT_TRUE(zip.Open(kTreebank, &error)) << error;
  for (int64_t i = 0; i < zip.EntryCount(); ++i) {
    const auto entry = zip.Entry(static_cast<uint64_t>(i));
    if (!entry || !entry->name.ends_with(".conllu")) continue;
    const auto bytes = zip.ExtractToBytes(entry->index, uint64_t{1} << 30, &error);
    EXPECT_TRUE(bytes) << error;
    std::stringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line, range_form, range_misc;
    int64_t range_last = 0;
    bool range_has_verb = false, in_sentence = false, glued = false, range_glued = false;
    while (std::getline(in, line)) {
      if (line.empty()) {
        counts.sentences += in_sentence;
        in_sentence = false;
        glued = false;
        continue;
      }
      if (line[0] == '#') continue;
      in_sentence = true;
      const std::vector<std::string> f = Fields(line);
      if (f[0].find('.') != std::string::npos) continue;
      if (const size_t dash = f[0].find('-'); dash != std::string::npos) {
        ++counts.tokens;
        range_last = std::stoll(f[0].substr(dash + 1));
        range_form = f[1];
        range_misc = f[9];
        range_has_verb = false;
        range_glued = glued;
        continue;
      }
      ++counts.lemmas[f[2]];
      ++counts.upos[f[3]];
      const int64_t id = std::stoll(f[0]);
      if (range_last != 0) {
        range_has_verb = range_has_verb || f[3] == "VERB";
        if (id == range_last) {
          counts.verb_tokens += range_has_verb && BeginsWord(range_form, range_glued);
          glued = RunsOn(range_form, range_misc);
          range_last = 0;
        }
        continue;
      }
      ++counts.tokens;
      counts.verb_tokens += f[3] == "VERB" && BeginsWord(f[1], glued);
      glued = RunsOn(f[1], f[9]);
    }
    counts.sentences += in_sentence;
  }
  return counts;
}

CorpusWalk TreebankWalk() {
  CorpusWalk walk;
  walk.zip_masks = u"*.conllu";
  return walk;
}

std::map<std::string, int64_t> ListBy(const std::string &by) {
  CorpusCountSettings settings;
  settings.walk = TreebankWalk();
  settings.by = by;
  TWordCounter counter(false);
  CountCorpus({kTreebank}, settings, counter);
  std::map<std::string, int64_t> list;
  for (const auto &entry : counter.Entries()) list[platform::Utf16ToUtf8(entry.word)] = entry.freq;
  return list;
}

class TreebankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kTreebank)) GTEST_SKIP() << kTreebank << " is absent";
  }
};

TEST_F(TreebankTest, TokensSentencesAndAttributeListsEqualTheColumns) {
  const ColumnCounts expected = CountColumns();
  int64_t tokens = 0, sentences = 0, texts = 0;
  RunTextsJob(
      {kTreebank}, TreebankWalk(),
      [&](const TextRecord &record) {
        EXPECT_EQ(record.format, "conllu");
        tokens += record.tokens;
        sentences += record.sentences;
        ++texts;
      },
      [](const TextProblem &problem) { ADD_FAILURE() << problem.text << ": " << problem.problem; });
  EXPECT_EQ(texts, 2);
  EXPECT_EQ(tokens, expected.tokens);
  EXPECT_EQ(sentences, expected.sentences);
  EXPECT_EQ(ListBy("lemma"), expected.lemmas);
  EXPECT_EQ(ListBy("upos"), expected.upos);
}

TEST_F(TreebankTest, AConcordanceByPartOfSpeechFindsEachTokenOnce) {
  ConcordSettings settings;
  settings.texts = {kTreebank};
  settings.walk = TreebankWalk();
  settings.search_words = u"?*";
  settings.attribute_filters = {{"upos", u"VERB"}};
  settings.line_attributes = true;
  int64_t lines = 0, verbs = 0;
  const ConcordTotals totals =
      RunConcordJob(settings,
                    [&](ConcordLine &&line, const std::string &) {
                      ++lines;
                      for (const auto &[name, value] : line.attributes)
                        verbs += name == "upos" && value.find("VERB") != std::string::npos;
                    },
                    {});
  EXPECT_EQ(totals.hits, CountColumns().verb_tokens);
  EXPECT_EQ(lines, totals.hits);
  EXPECT_EQ(verbs, totals.hits);
  // The sentences a concordance counts are the treebank's.
  EXPECT_EQ(totals.sentences, CountColumns().sentences);
}

}  // namespace
}  // namespace qv7

namespace qv7 {
namespace {

// The Brown corpus read as tagged text: its part-of-speech list is a count of the tags made
// here by splitting each blank-separated token at its last "/".
TEST(BrownTagged, ThePartOfSpeechListEqualsACountOfTheTags) {
  const std::string brown = std::string(QV7_SHARED_DATA_DIR) + "/brown.zip";
  if (!std::filesystem::exists(brown)) GTEST_SKIP() << brown << " is absent";
  std::map<std::string, int64_t> expected;
  platform::ZipArchive zip;
  ASSERT_TRUE(zip.Open(brown));
  for (int64_t i = 0; i < zip.EntryCount(); ++i) {
    const auto entry = zip.Entry(static_cast<uint64_t>(i));
    if (!entry || entry->name.size() != 10 || !entry->name.starts_with("brown/c")) continue;
    const auto bytes = zip.ExtractToBytes(entry->index);
    ASSERT_TRUE(bytes);
    std::stringstream in(std::string(bytes->begin(), bytes->end()));
    std::string token;
    while (in >> token) {
      // A token without a tag has no part of speech to list; one that is all tag is no token.
      const size_t slash = token.rfind('/');
      if (slash != std::string::npos && slash > 0 && slash + 1 < token.size())
        ++expected[token.substr(slash + 1)];
    }
  }
  CorpusCountSettings settings;
  settings.walk.zip_masks = u"brown/c???";
  settings.tag_suffix = u'/';
  settings.by = "pos";
  TWordCounter counter(false);
  CountCorpus({brown}, settings, counter);
  std::map<std::string, int64_t> listed;
  for (const auto &entry : counter.Entries())
    listed[platform::Utf16ToUtf8(entry.word)] = entry.freq;
  EXPECT_EQ(listed.size(), expected.size());
  EXPECT_EQ(listed, expected);
  EXPECT_GT(listed["nn"], 100000);
}

}  // namespace
}  // namespace qv7
