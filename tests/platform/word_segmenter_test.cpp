// Words cut by ICU's word break rules, dictionary-based for scripts without spaces.
#include "platform/word_segmenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/utf16_text.h"

namespace {

// Joins the reported words with | as UTF-8. ForEachWord gives each word as a start and a length in
// UTF-16 units, so substr cuts it from the original text.
std::string WordsOf(platform::WordSegmenter &segmenter, const std::u16string &text) {
  std::string joined;
  segmenter.ForEachWord(text, [&](size_t start, size_t length) {
    if (!joined.empty()) joined += "|";
    joined += platform::Utf16ToUtf8(text.substr(start, length));
  });
  return joined;
}

TEST(WordSegmenter, FindsTheWordsOfScriptsWithAndWithoutSpaces) {
  platform::WordSegmenter segmenter;
  // Stops the test if the segmenter could not be set up, rather than letting every case fail.
  ASSERT_TRUE(segmenter.ok());
  const struct Case {
    std::u16string text;
    std::string words;
  } cases[] = {
      {u"我爱北京天安门。", "我|爱|北京|天安门"},
      {u"这是中国的首都", "这|是|中国|的|首都"},
      {u"สวัสดีครับ ผม", "สวัสดี|ครับ|ผม"},
      {u"東京に行きました", "東京|に|行き|ま|した"},
      // Punctuation, spaces and symbols are no words; numbers and combining marks are kept.
      {u"Hello, world! 42 e\u0301te\u0301 + -- !!", "Hello|world|42|e\u0301te\u0301"},
      {u"\U0001D400\U0001D401 x", "\U0001D400\U0001D401|x"},
      {u" ,.;\u3002 ", ""},
      {u"", ""},
  };
  for (const Case &c : cases) {
    // Tags any failure with its input text.
    SCOPED_TRACE(platform::Utf16ToUtf8(c.text));
    EXPECT_EQ(WordsOf(segmenter, c.text), c.words);
  }
}

TEST(WordSegmenter, BoundariesCoverTheTextAndSplitWordsFromGaps) {
  platform::WordSegmenter segmenter;
  const std::u16string text = u"中国人民, ok";
  // The boundaries run from 0 to the length (8 units) and split 中国|人民|,| |ok at 0, 2, 4, 5, 6 and
  // 8. Empty text still has the single boundary 0.
  EXPECT_EQ(segmenter.Boundaries(text), (std::vector<size_t>{0, 2, 4, 5, 6, 8}));
  EXPECT_EQ(segmenter.Boundaries(u""), (std::vector<size_t>{0}));
}

TEST(WordSegmenter, ASegmentIsAWordWhenItHoldsALetterOrANumber) {
  // A leading combining mark does not matter when a letter follows. A lone mark, an emoji or a
  // lone surrogate holds no letter or number.
  EXPECT_TRUE(platform::WordSegmenter::IsWord(u"\u0301a"));
  EXPECT_TRUE(platform::WordSegmenter::IsWord(u"\u2167"));  // a Roman numeral (Nl)
  EXPECT_FALSE(platform::WordSegmenter::IsWord(u"\u0301"));
  EXPECT_FALSE(platform::WordSegmenter::IsWord(u"\U0001F600"));
  EXPECT_FALSE(platform::WordSegmenter::IsWord(u"\xD800"));  // a lone surrogate
}

}  // namespace
