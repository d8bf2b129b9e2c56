// Regular-expression search: matches, refused patterns and the time limit.
#include "platform/regex_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/utf16_text.h"

namespace {

using platform::RegexMatch;
using platform::RegexSearch;

std::vector<std::pair<size_t, size_t>> Pairs(const std::vector<RegexMatch> &matches) {
  std::vector<std::pair<size_t, size_t>> pairs;
  for (const RegexMatch &m : matches) pairs.emplace_back(m.start, m.length);
  return pairs;
}

TEST(RegexSearch, FindsEveryMatchInUtf16Units) {
  const struct Case {
    std::u16string pattern;
    bool case_sensitive;
    std::u16string text;
    std::vector<std::pair<size_t, size_t>> matches;
  } cases[] = {
      {u"\\bthe[a-z]*\\b", false, u"The theory, then bathe.", {{0, 3}, {4, 6}, {12, 4}}},
      {u"\\bthe[a-z]*\\b", true, u"The theory, then bathe.", {{4, 6}, {12, 4}}},
      {u"中国", false, u"中国人民和中国", {{0, 2}, {5, 2}}},
      {u"x.", false, u"\U0001D400x\U0001D400", {{2, 3}}},  // a pair is one character
      {u"zz", false, u"abc", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.pattern + u" in " + c.text));
    std::string error;
    const auto search = RegexSearch::Compile(c.pattern, c.case_sensitive, error);
    ASSERT_NE(search, nullptr) << error;
    std::vector<RegexMatch> matches;
    EXPECT_TRUE(search->FindAll(c.text, 10000, matches, error)) << error;
    EXPECT_EQ(Pairs(matches), c.matches);
  }
}

TEST(RegexSearch, RefusesBadPatternsAndPatternsThatMatchNothing) {
  const struct Case {
    std::u16string pattern;
    std::string error;
  } cases[] = {
      {u"ab(c", "bad regular expression: mismatched paren at position 4 of the pattern"},
      {u"[z-a]", "bad regular expression:"},
      {u"a*", "matches the empty string"},
      {u"x|", "matches the empty string"},
      {u"", "is empty"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.pattern));
    std::string error;
    EXPECT_EQ(RegexSearch::Compile(c.pattern, false, error), nullptr);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(RegexSearch, AnEmptyMatchInsideATextEndsTheSearchWithAnError) {
  std::string error;
  // Matches nothing in the empty text, but the empty string before every word.
  const auto search = RegexSearch::Compile(u"\\b", false, error);
  ASSERT_NE(search, nullptr) << error;
  std::vector<RegexMatch> matches;
  EXPECT_FALSE(search->FindAll(u"  word", 10000, matches, error));
  EXPECT_NE(error.find("empty string at position 2"), std::string::npos) << error;
}

TEST(RegexSearch, ARunawayPatternStopsAtTheTimeLimit) {
  std::string error;
  const auto search = RegexSearch::Compile(u"(a+)+b", false, error);
  ASSERT_NE(search, nullptr) << error;
  const std::u16string text(64, u'a');
  std::vector<RegexMatch> matches;
  EXPECT_FALSE(search->FindAll(text, 50, matches, error));
  EXPECT_NE(error.find("ran out of time"), std::string::npos) << error;
  // The same expression still searches another text afterwards.
  EXPECT_TRUE(search->FindAll(u"aab", 1000, matches, error)) << error;
  EXPECT_EQ(Pairs(matches), (std::vector<std::pair<size_t, size_t>>{{0, 3}}));
}

}  // namespace
