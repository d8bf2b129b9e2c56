// Word lists of real corpora: Brown's word list against a count made here, and the words of
// Indic texts, which must not be cut at their combining marks.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <unordered_map>

#include "platform/char_categories.h"
#include "platform/utf16_text.h"
#include "platform/zip_archive.h"
#include "runtime1/strings/word_lists.h"
#include "runtime1/text/sentences_and_words.h"
#include "runtime1/text/text_files.h"

namespace {

// The data directory is fixed at build time; tests skip when their archive is not found there.
const std::string kData = QV7_SHARED_DATA_DIR;

bool OpenData(platform::ZipArchive &zip, const std::string &name) {
  return zip.Open(kData + "/" + name);
}

std::u16string EntryText(const platform::ZipArchive &zip, uint64_t index) {
  const auto bytes = zip.ExtractToBytes(index);
  // A failed extraction is recorded as a test failure and the caller gets empty text.
  EXPECT_TRUE(bytes.has_value());
  // Entries are decoded as code page 1252.
  return bytes ? DecodedTextBytes(*bytes, 1252).text : std::u16string();
}

bool IsWordCategory(platform::CharCategory c) {
  using platform::CharCategory;
  return c == CharCategory::Lu || c == CharCategory::Ll || c == CharCategory::Lt ||
         c == CharCategory::Lm || c == CharCategory::Lo || c == CharCategory::Nd;
}

bool IsMark(platform::CharCategory c) {
  using platform::CharCategory;
  return c == CharCategory::Mn || c == CharCategory::Mc || c == CharCategory::Me;
}

// Words counted by spelling, one code point at a time.
void CountBySpelling(std::u16string_view text,
                     std::unordered_map<std::u16string, int64_t> &counts) {
  std::u16string word;
  for (size_t i = 0; i < text.size();) {
    const platform::CodePointAndUnits cp = platform::CodePointAt(text, i);
    const platform::CharCategory c = platform::CategoryOfCodePoint(cp.code);
    // A mark only lengthens a word already begun; a mark with no word before it neither starts one
    // nor ends anything.
    if (IsWordCategory(c) || (!word.empty() && IsMark(c))) {
      word.append(text.substr(i, cp.units));
    } else if (!word.empty()) {
      ++counts[word];
      word.clear();
    }
    // Steps by the code point's length in units, so a surrogate pair is read and copied whole.
    i += cp.units;
  }
  if (!word.empty()) ++counts[word];
}

TEST(WordListsRealData, BrownWordListEqualsAnIndependentCount) {
  platform::ZipArchive zip;
  if (!OpenData(zip, "brown.zip")) GTEST_SKIP() << "brown.zip is not in " << kData;
  // Only the corpus texts named ca00 to cr99 are counted, which must come to 500.
  const std::regex text_name("brown/c[a-r][0-9][0-9]");
  TWordCounter counter;
  std::unordered_map<std::u16string, int64_t> by_spelling;
  int32_t texts = 0;
  for (const platform::ZipEntryInfo &entry : zip.Entries()) {
    if (!std::regex_match(entry.name, text_name)) continue;
    // The tag after each '/' is dropped before counting, so both counts see the same words.
    const std::u16string text = DroppedTagSuffixes(EntryText(zip, entry.index), u'/');
    counter.StartText(texts++);
    CountWordsOfTxt(text, counter, 1);
    CountBySpelling(text, by_spelling);
  }
  ASSERT_EQ(texts, 500);
  // The spellings that the list's comparison takes for one word, added up.
  std::map<std::string, int64_t> by_key;
  int64_t tokens = 0;
  for (const auto &[spelling, count] : by_spelling) {
    // Spellings the counter treats as one word share a collation key, so their counts are summed
    // under that key before comparing.
    by_key[string_list_detail::CollationKey(spelling)] += count;
    tokens += count;
  }
  EXPECT_EQ(counter.Tokens(), tokens);
  EXPECT_GT(tokens, 1000000);
  ASSERT_EQ(static_cast<size_t>(counter.Count()), by_key.size());
  for (const TWordCounter::Entry &entry : counter.Entries()) {
    const auto found = by_key.find(entry.key);
    ASSERT_NE(found, by_key.end()) << platform::Utf16ToUtf8(entry.word);
    EXPECT_EQ(entry.freq, found->second) << platform::Utf16ToUtf8(entry.word);
    int64_t per_text = 0;
    // Each entry's per-text counts must add up to its total.
    for (const T2_longint_rec &count : entry.per_text) per_text += count.long1;
    EXPECT_EQ(per_text, entry.freq);
  }
}

TEST(WordListsRealData, IndicWordsAreNotCutAtTheirMarks) {
  platform::ZipArchive zip;
  if (!OpenData(zip, "udhr.zip")) GTEST_SKIP() << "udhr.zip is not in " << kData;
  for (const char *name : {"udhr/Hindi-UTF8", "udhr/Tamil-UTF8", "udhr/Bengali-UTF8"}) {
    SCOPED_TRACE(name);
    const auto index = zip.FindEntry(name);
    ASSERT_TRUE(index.has_value());
    const std::u16string text = EntryText(zip, *index);
    int32_t words = 0, cut_at_mark = 0;
    ForEachWord(text, [&](size_t start, size_t length) {
      ++words;
      const size_t end = start + length;
      // A word counts as cut when the unit right after it is a combining mark.
      if (end < text.size() && IsMark(platform::CategoryAt(text, end).category)) ++cut_at_mark;
    });
    EXPECT_EQ(cut_at_mark, 0);
    // Blank-separated tokens hold one word each, or more where punctuation joins two.
    int32_t tokens = 0;
    // A token starts at a non-trimmable unit that is at the start or follows a trimmable one.
    for (size_t i = 0; i < text.size(); ++i)
      if (!platform::IsTrimmable(text[i]) && (i == 0 || platform::IsTrimmable(text[i - 1])))
        ++tokens;
    // Words may exceed tokens by at most a tenth (100 tokens allow 110) and must be more than half
    // of them.
    EXPECT_LE(words, tokens * 11 / 10);
    EXPECT_GT(words, tokens / 2);
  }
}

}  // namespace
