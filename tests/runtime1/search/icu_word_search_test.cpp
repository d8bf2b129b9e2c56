// Search words found among ICU's words: whole segments at bounded ends, phrases as runs of
// segmented words written side by side or with white space between them, and the numbering
// of words that the context words' horizon counts in.
#include "runtime1/search/icu_word_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/utf16_text.h"
#include "test_support.h"

namespace qv7 {
namespace {

// Every hit of every search word as "start:text", in text order.
std::string HitsShown(std::u16string_view text, std::u16string_view typed, bool skip_punctuation) {
  TSearchWordItems items(TIgnore_tag_type{}, 0x0409, true);
  items.AddedSearchWordsWanting(typed, 0);
  IcuWordSearch search(items, {0x0409, skip_punctuation, u""});
  TextSegments segments;
  segments.SetText(text);
  std::vector<std::pair<size_t, std::string>> hits;
  for (int32_t i = 0; i < items.Count(); ++i)
    for (const TFoundSpan &hit : search.Hits(i, segments))
      hits.emplace_back(hit.start, platform::Utf16ToUtf8(text.substr(hit.start, hit.length)));
  std::sort(hits.begin(), hits.end());
  std::string shown;
  for (const auto &[start, hit] : hits)
    shown += (shown.empty() ? "" : " ") + std::to_string(start) + ":" + hit;
  return shown;
}

TEST(IcuWordSearch, FindsWholeSegmentsAndRunsOfThem) {
  const struct {
    std::u16string text, typed;
    bool skip_punctuation;
    std::string hits;
  } cases[] = {
      // A bounded word is a whole segment: not the start of 中国人, not inside 日本人.
      {u"我们爱中国人民。中国人很多。", u"中国", false, "3:中国"},
      {u"日本人は東京に住んでいます。", u"日本/東京", false, "4:東京"},
      // An unbounded end runs to the end of its segment; the other end stays bounded.
      {u"中国人很多。中国很大。", u"中*", false, "0:中国人 6:中国"},
      // A phrase: its words side by side, or with white space between them.
      {u"我们爱中国人民。", u"中国 人民", false, "3:中国人民"},
      {u"中国 人民\n中国\t\t人民", u"中国 人民", false, "0:中国 人民 6:中国\t\t人民"},
      {u"ผมชอบกินข้าว ผมชอบอ่านหนังสือ", u"ชอบ กิน/ผม ชอบ", false, "0:ผมชอบ 2:ชอบกิน 13:ผมชอบ"},
      // Punctuation between the words ends the phrase unless it is skipped.
      {u"中国，人民。中国, 人民", u"中国 人民", false, ""},
      {u"中国，人民。中国, 人民", u"中国 人民", true, "0:中国，人民 6:中国, 人民"},
      // Every end of every word of the phrase lies on a boundary: 人 is no word of 人民, and
      // 国人 starts inside 中国.
      {u"中国人民", u"中国 人", false, ""},
      {u"中国人民", u"国 人民", false, ""},
      // The phrase's last word unbounded: its segment is taken whole.
      {u"中国人民很好。", u"人民 很*", false, "2:人民很好"},
      {u"中国人民。中心人民", u"中* 人民", false, "0:中国人民 5:中心人民"},
      // Case is ignored as in any search; scripts mix.
      {u"The cat 中国 the dog, 中国人民。", u"cat 中国/THE DOG", false, "4:cat 中国 11:the dog"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(test_support::ShowUnits(c.text) + " / " + test_support::ShowUnits(c.typed));
    EXPECT_EQ(HitsShown(c.text, c.typed, c.skip_punctuation), c.hits);
  }
}

TEST(IcuWordSearch, NumbersTheWordsOfTheText) {
  TextSegments segments;
  const std::u16string text = u"The cat 中国人民。";
  segments.SetText(text);
  ASSERT_EQ(segments.Words().size(), 4u);  // The, cat, 中国, 人民
  const struct {
    size_t at;
    int32_t before;
  } cases[] = {{0, 0}, {1, 1}, {3, 1}, {4, 1}, {8, 2}, {9, 3}, {10, 3}, {12, 4}, {13, 4}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.at);
    EXPECT_EQ(segments.WordsBefore(c.at), c.before);
  }
  EXPECT_TRUE(segments.IsBoundary(10));
  EXPECT_FALSE(segments.IsBoundary(9));
  EXPECT_EQ(segments.NextBoundary(9), 10u);
  EXPECT_EQ(segments.NextBoundary(text.size()), text.size());
}

}  // namespace
}  // namespace qv7
