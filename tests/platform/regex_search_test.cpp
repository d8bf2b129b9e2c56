// Regular-expression search: matches, refused patterns and the time limit.
#include "platform/regex_search.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/utf16_text.h"
#include "platform/yield_hook.h"

namespace {

using platform::RegexMatch;
using platform::RegexSearch;

std::vector<std::pair<size_t, size_t>> Pairs(const std::vector<RegexMatch> &matches) {
  std::vector<std::pair<size_t, size_t>> pairs;
  for (const RegexMatch &m : matches) pairs.emplace_back(m.start, m.length);
  return pairs;
}

// A pattern, a text and the matches (start, length) expected in it.
struct MatchCase {
  std::u16string pattern;
  bool case_sensitive;
  std::u16string text;
  std::vector<std::pair<size_t, size_t>> matches;
};

TEST(RegexSearch, FindsEveryMatchInUtf16Units) {
  const MatchCase cases[] = {
      {u"\\bthe[a-z]*\\b", false, u"The theory, then bathe.", {{0, 3}, {4, 6}, {12, 4}}},
      {u"\\bthe[a-z]*\\b", true, u"The theory, then bathe.", {{4, 6}, {12, 4}}},
      {u"中国", false, u"中国人民和中国", {{0, 2}, {5, 2}}},
      {u"x.", false, u"\U0001D400x\U0001D400", {{2, 3}}},  // a pair is one character
      {u"zz", false, u"abc", {}},
      // "İ" folds to "i" and U+0307: one unit for the end of "bi" and what follows it.
      {u"bi\\u0307x", false, u"B\u0130X", {{0, 3}}},
  };
  for (const MatchCase &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.pattern + u" in " + c.text));
    std::string error;
    const auto search = RegexSearch::Compile(c.pattern, c.case_sensitive, &error);
    ASSERT_NE(search, nullptr) << error;
    std::vector<RegexMatch> matches;
    EXPECT_TRUE(search->FindAll(c.text, 10000, matches, &error)) << error;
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
    EXPECT_EQ(RegexSearch::Compile(c.pattern, false, &error), nullptr);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(RegexSearch, AnEmptyMatchInsideATextEndsTheSearchWithAnError) {
  std::string error;
  // Matches nothing in the empty text, but the empty string before every word.
  const auto search = RegexSearch::Compile(u"\\b", false, &error);
  ASSERT_NE(search, nullptr) << error;
  std::vector<RegexMatch> matches;
  EXPECT_FALSE(search->FindAll(u"  word", 10000, matches, &error));
  EXPECT_NE(error.find("empty string at position 2"), std::string::npos) << error;
}

TEST(RegexSearch, ARunawayPatternStopsAtTheTimeLimit) {
  // Searched from every place, and from the places of a leading literal only.
  const struct Case {
    std::u16string pattern, prefix;
  } cases[] = {{u"(a+)+b", u""}, {u"\\bthe(a+)+b", u"the"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.pattern));
    std::string error;
    const auto search = RegexSearch::Compile(c.pattern, false, &error);
    ASSERT_NE(search, nullptr) << error;
    EXPECT_EQ(search->HasLiteralPrefilter(), !c.prefix.empty());
    const std::u16string text = c.prefix + std::u16string(64, u'a');
    std::vector<RegexMatch> matches;
    EXPECT_FALSE(search->FindAll(text, 50, matches, &error));
    EXPECT_NE(error.find("ran out of time"), std::string::npos) << error;
    // The same expression still searches another text afterwards.
    EXPECT_TRUE(search->FindAll(c.prefix + u"aab", 1000, matches, &error)) << error;
    EXPECT_EQ(Pairs(matches), (std::vector<std::pair<size_t, size_t>>{{0, c.prefix.size() + 3}}));
  }
}

// A host cancels a search through the yield hook (Python's Ctrl-C does): the hook is called
// inside a long match and between the places of a literal, and what it raises comes out of
// FindAll, long before the search's time limit; the expression searches again afterwards.
TEST(RegexSearch, TheYieldHookCanCancelASearch) {
  struct Cancelled {};
  std::u16string many_places;
  for (int i = 0; i < 2000000; ++i) many_places += u"the ";
  const struct Case {
    std::u16string pattern, text;
  } cases[] = {{u"(a+)+b", std::u16string(64, u'a')},
               {u"\\bthe(a+)+b", u"the" + std::u16string(64, u'a')},
               {u"\\bthe[a-z]*", many_places}};
  const platform::YieldHook saved = platform::GetYieldHook();
  for (const Case &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.pattern));
    std::string error;
    const auto search = RegexSearch::Compile(c.pattern, false, &error);
    ASSERT_NE(search, nullptr) << error;
    std::vector<RegexMatch> matches;
    platform::SetYieldHook({[](void *) { throw Cancelled{}; }, nullptr});
    EXPECT_THROW(search->FindAll(c.text, 60000, matches, &error), Cancelled);
    platform::SetYieldHook(saved);
    EXPECT_TRUE(search->FindAll(u"the aab", 1000, matches, &error)) << error;
  }
}

// The matches with the literal scan on, which must equal those of ICU's search from every place.
std::vector<std::pair<size_t, size_t>> BothWays(RegexSearch &search, std::u16string_view text) {
  std::vector<RegexMatch> plain, scanned;
  std::string error;
  search.UseLiteralPrefilter(false);
  EXPECT_TRUE(search.FindAll(text, 10000, plain, &error)) << error;
  search.UseLiteralPrefilter(true);
  EXPECT_TRUE(search.FindAll(text, 10000, scanned, &error)) << error;
  EXPECT_EQ(Pairs(scanned), Pairs(plain));
  return Pairs(scanned);
}

// Compiles each pattern ignoring case and minding it, and hands each compiled search to `check`
// under a trace of its pattern.
void ForEachCompiled(std::span<const std::u16string> patterns,
                     const std::function<void(RegexSearch &search)> &check) {
  for (const std::u16string &pattern : patterns) {
    for (const bool case_sensitive : {false, true}) {
      SCOPED_TRACE(platform::Utf16ToUtf8(pattern) + (case_sensitive ? " (case kept)" : ""));
      std::string error;
      const auto search = RegexSearch::Compile(pattern, case_sensitive, &error);
      ASSERT_NE(search, nullptr) << error;
      check(*search);
    }
  }
}

TEST(RegexSearch, ALeadingLiteralIsScannedForOnlyWhereEveryMatchStartsWithIt) {
  const struct Case {
    std::u16string pattern;
    bool case_sensitive;
    bool scanned;
  } cases[] = {
      {u"\\bthe[a-z]*\\b", false, true},
      {u"\\b\\bthe", true, true},
      {u"the+", false, true},    // the quantifier binds the "e": "th" is scanned for
      {u"th?e", false, false},   // "t" alone is too short
      {u"the|a", false, false},  // an alternative need not start with "the"
      {u"(?:the)|x", false, false},
      {u"[t]he", false, false},
      {u"\\\\bthe", false, false},  // a backslash, then "bthe"
      {u"(?i)the", true, false},
      {u"class", false, false},  // ICU matches "ß" for "ss" ignoring case
      {u"class", true, true},
      {u"fine", false, false},       // and "ﬁ" for "fi"
      {u"kelvin", false, true},      // K (U+212A) is one unit for one "k"
      {u"bi\\u0307", false, false},  // "İ" folds to "i" and U+0307
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.pattern));
    std::string error;
    const auto search = RegexSearch::Compile(c.pattern, c.case_sensitive, &error);
    ASSERT_NE(search, nullptr) << error;
    EXPECT_EQ(search->HasLiteralPrefilter(), c.scanned);
  }
}

TEST(RegexSearch, TheLiteralScanFindsWhatIcuFindsInEveryCase) {
  const MatchCase cases[] = {
      // U+212A KELVIN SIGN and U+017F LONG S match "k" and "s" ignoring case.
      {u"\\bask\\b", false, u"ASK a\u017F\u212A ask", {{0, 3}, {4, 3}, {8, 3}}},
      {u"\\bask\\b", true, u"ASK a\u017F\u212A ask", {{8, 3}}},
      // The literal at the very end, and cut off by the end.
      {u"\\bthe[a-z]*\\b", false, u"bathe the", {{6, 3}}},
      {u"\\bthe[a-z]*\\b", false, u"th", {}},
      // Overlapping places of the literal: the next search starts after a match.
      {u"abab", false, u"ababab abab", {{0, 4}, {7, 4}}},
      // \b sees the character before the place tried, a letter outside the BMP included.
      {u"\\bthe", false, u"\U0001D400the the", {{6, 3}}},
      {u"\\bthe", false, u"\u00E9the the", {{5, 3}}},
      // A later part of the pattern decides; matches of the scanned literal that fail.
      {u"the(?=ory)", false, u"the theory THEORY", {{4, 3}, {11, 3}}},
      {u"the[a-z]{3,}\\b", false, u"then therefore THEM", {{5, 9}}},
  };
  for (const MatchCase &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.pattern + u" in " + c.text));
    std::string error;
    const auto search = RegexSearch::Compile(c.pattern, c.case_sensitive, &error);
    ASSERT_NE(search, nullptr) << error;
    EXPECT_TRUE(search->HasLiteralPrefilter());
    EXPECT_EQ(BothWays(*search, c.text), c.matches);
  }
}

// Random texts of letters that fold in unusual ways, marks, digits, spaces and pairs, searched
// with and without the literal scan.
TEST(RegexSearch, TheLiteralScanAgreesWithIcuOnRandomTexts) {
  const std::u16string alphabet =
      u"theTHEkKsSyY \u212A\u017F\u00DF\uFB01\u0130\u0131\u0308\u00E9,.'-0\n";
  // Each has a leading literal that is scanned for, ignoring case or not.
  const std::u16string patterns[] = {u"\\bthe[a-z]*\\b", u"the\\w*",       u"\\bkey?s\\b",
                                     u"he\\b",           u"sk[^a-z]",      u"\\bthe\\s+\\w+",
                                     u"he(?<!she)",      u"the\\u0308?\\b"};
  std::mt19937 random(20261213);
  ForEachCompiled(patterns, [&](RegexSearch &search) {
    EXPECT_TRUE(search.HasLiteralPrefilter());
    for (int round = 0; round < 200; ++round) {
      std::u16string text;
      const size_t length = random() % 60;
      for (size_t i = 0; i < length; ++i) {
        if (random() % 20 == 0) text += u"\U0001D400";
        text += alphabet[random() % alphabet.size()];
      }
      SCOPED_TRACE(platform::Utf16ToUtf8(text));
      BothWays(search, text);
    }
  });
}

// An ASCII text searched as bytes gives the matches of its UTF-16 form, at the same positions,
// with the literal scan and without it; bytes above ASCII are refused.
TEST(RegexSearch, AsciiBytesAreSearchedAsTheirUtf16) {
  const std::string alphabet = "theTHEkKsSyY,.'-0\n\t";
  const std::u16string patterns[] = {u"\\bthe[a-z]*\\b", u"the\\w*",  u"\\bkey?s\\b",
                                     u"he\\b",           u"sk[^a-z]", u"(?<=t)he",
                                     u"\\bthe\\s+\\w+",  u"[ks]{2}"};
  std::mt19937 random(20261213);
  ForEachCompiled(patterns, [&](RegexSearch &search) {
    for (int round = 0; round < 200; ++round) {
      std::string text;
      const size_t length = random() % 80;
      for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
      SCOPED_TRACE(text);
      const std::vector<std::pair<size_t, size_t>> expected =
          BothWays(search, platform::Utf8ToUtf16(text));
      for (const bool scan : {false, true}) {
        search.UseLiteralPrefilter(scan);
        std::vector<RegexMatch> matches;
        std::string error;
        EXPECT_TRUE(search.FindAllAscii(text, 10000, matches, &error)) << error;
        EXPECT_EQ(Pairs(matches), expected);
      }
    }
  });
  std::string error;
  const auto search = RegexSearch::Compile(u"the", false, &error);
  ASSERT_NE(search, nullptr) << error;
  std::vector<RegexMatch> matches;
  EXPECT_FALSE(search->FindAllAscii("the caf\xC3\xA9 the", 10000, matches, &error));
  EXPECT_TRUE(matches.empty());
}

}  // namespace

namespace {

using platform::RegexValueTest;

// Whole-value tests: the pattern must match all of the value; empty values and patterns that
// match them are allowed.
TEST(RegexValueTest, MatchesWholeValuesOnly) {
  const struct Case {
    std::u16string pattern;
    bool case_sensitive;
    std::u16string value;
    int expected;
  } cases[] = {
      {u"dog", true, u"dog", 1},
      {u"dog", true, u"dogs", 0},  // no match of a part
      {u"dog", true, u"hotdog", 0},
      {u"dog|cat", true, u"cat", 1},  // "|" binds inside
      {u"dog|cat", true, u"dogcat", 0},
      {u"do", true, u"Do", 0},
      {u"do", false, u"DO", 1},
      {u"a*", true, u"", 1},  // the empty value
      {u"", true, u"", 1},
      {u"", true, u"a", 0},  // the empty pattern
      {u"N.*", true, u"NOUN", 1},
      {u"\\\"", true, u"\"", 1},
      {u"é.", true, u"é\U0001D400", 1},  // a pair is one character
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.pattern) + " on " + platform::Utf16ToUtf8(c.value));
    std::string error;
    const auto test = RegexValueTest::Compile(c.pattern, c.case_sensitive, &error);
    ASSERT_NE(test, nullptr) << error;
    EXPECT_EQ(test->Matches(c.value, 1000, &error), c.expected) << error;
  }
}

TEST(RegexValueTest, RefusesBadPatternsAndStopsAtTheTimeLimit) {
  std::string error;
  EXPECT_EQ(RegexValueTest::Compile(u"a(b", true, &error), nullptr);
  EXPECT_EQ(error, "bad regular expression: mismatched paren at position 3 of the pattern");
  const auto test = RegexValueTest::Compile(u"(a+)+b", true, &error);
  ASSERT_NE(test, nullptr) << error;
  EXPECT_EQ(test->Matches(std::u16string(64, u'a'), 30, &error), -1);
  EXPECT_EQ(error, "the regular expression ran out of time (30 ms)");
  // The same test answers again afterwards.
  EXPECT_EQ(test->Matches(u"aab", 1000, &error), 1) << error;
}

}  // namespace
