/*
 * Tests the wildcard masks for names. BuildAMask splits a mask text into masks, and MatchesMask
 * tries a name against a mask text with "*", "?" and letter case ignored. TPreparedMask does that
 * work once for many names, WhereInAMask finds the first matching mask of a list, and TMaskList
 * matches against a whole list. The checks compare these routines with one another and with a
 * plain recursive reading of a pattern, so they must keep giving the same answers.
 */
#include "runtime1/search/WideMasks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using std::u16string;

TEST(BuildAMask, SplitsAtSemicolonsAndLineBreaks) {
  struct Case {
    u16string text;
    std::vector<u16string> masks;
  };
  // Outer blanks are trimmed, and ";" or a CR LF pair each end a mask. Empty masks between
  // separators or after a final ";" are kept, and an empty or all-blank text gives no masks.
  const Case cases[] = {
      {u"*.doc;*.txt", {u"*.doc", u"*.txt"}},
      {u"  a;;b\r\nc  ", {u"a", u"", u"b", u"c"}},
      {u"a;", {u"a", u""}},
      {u"", {}},
      {u"   ", {}},
  };
  for (const Case &c : cases) {
    // Starting from a stale entry shows that BuildAMask replaces the vector's contents rather than
    // adding to them.
    std::vector<u16string> masks = {u"stale"};
    BuildAMask(masks, c.text);
    EXPECT_EQ(masks, c.masks);
  }
}

TEST(MatchesMask, WildcardsAndCase) {
  struct Case {
    u16string text, mask;
    bool matches;
  };
  // Case is ignored beyond ASCII, and "?" takes exactly one character, a surrogate pair included.
  // "*.*" also matches a name with no dot. An empty mask or an empty name matches nothing. A mask
  // text may hold several patterns split by ";" with blanks after it.
  const Case cases[] = {
      {u"FILE.TXT", u"*.txt", true},
      {u"file.txt", u"*.doc", false},
      {u"a.b", u"?.b", true},
      {u"ab.b", u"?.b", false},
      {u".b", u"?.b", false},
      {u"", u"*", false},
      {u"readme", u"*.*", true},
      {u"x", u"", false},
      {u"abc", u"a*c", true},
      {u"abc", u"a*b", false},
      {u"aXbXc", u"a*b*c", true},
      {u"abcbd", u"*b?", true},
      {u"file.txt", u"*.doc; *.txt", true},
      {u"ÉTÉ.TXT", u"été.txt", true},
      {u"naïve", u"na?ve", true},
      {u"\U00010400.txt", u"?.txt", true},
      {u"a", u"a**", true},
  };
  for (const Case &c : cases) {
    // The UTF-16 name is narrowed unit by unit only for the failure message.
    std::string text(c.text.begin(), c.text.end());
    EXPECT_EQ(MatchesMask(c.text, c.mask), c.matches) << text;
  }
}

// 4000 "a"s against 2000 "*a" and a final "b" cannot match. Trying every choice of each star in
// turn would take an enormous number of steps, so this case checks that many stars do not make
// matching slow.
TEST(MatchesMask, ManyStarsStayFast) {
  const u16string name(4000, u'a');
  u16string mask;
  for (int i = 0; i < 2000; ++i) mask += u"*a";
  mask += u"b";
  EXPECT_FALSE(MatchesMask(name, mask));
}

// The plain recursive reading of one pattern, for names of ASCII letters.
bool ReferenceMatch(std::u16string_view name, std::u16string_view pattern) {
  if (pattern.empty()) return name.empty();
  // A star first matches nothing, then swallows one character and stays at the front of the
  // pattern for the next.
  if (pattern[0] == u'*')
    return ReferenceMatch(name, pattern.substr(1)) ||
           (!name.empty() && ReferenceMatch(name.substr(1), pattern));
  if (name.empty()) return false;
  // A "?" takes any one unit; any other unit must be equal, with case counting.
  if (pattern[0] != u'?' && pattern[0] != name[0]) return false;
  return ReferenceMatch(name.substr(1), pattern.substr(1));
}

TEST(MatchesMask, AgreesWithTheRecursiveReadingOnRandomPatterns) {
  // The fixed seed makes every run draw the same 20000 names and patterns.
  std::mt19937 random(12345);
  const char16_t name_units[] = {u'a', u'b', u'.'};
  const char16_t pattern_units[] = {u'a', u'b', u'.', u'*', u'?'};
  // Names are 1 to 7 units drawn from a, b and "."; patterns are 0 to 6 units that may also hold
  // "*" and "?".
  for (int round = 0; round < 20000; ++round) {
    u16string name, pattern;
    for (size_t i = 1 + random() % 7; i > 0; --i) name += name_units[random() % 3];
    for (size_t i = random() % 7; i > 0; --i) pattern += pattern_units[random() % 5];
    // The recursive reading lacks two of MatchesMask's rules, so they are added here: an empty
    // pattern matches nothing, and "*.*" matches every name drawn.
    const bool expected = pattern == u"*.*" || (!pattern.empty() && ReferenceMatch(name, pattern));
    ASSERT_EQ(MatchesMask(name, pattern), expected) << std::string(name.begin(), name.end()) << " "
                                                    << std::string(pattern.begin(), pattern.end());
  }
}

// One prepared mask tried on many names in turn, as a folder's listing does: a name longer
// than the short-name buffer, a short one after it, patterns of stars only, and case mapping
// that reaches ASCII from other letters (long s, dotless i) done once in the mask.
TEST(PreparedMask, ManyNamesInTurn) {
  const u16string long_name = u16string(300, u'x') + u".txt";
  struct Case {
    u16string mask;
    std::vector<std::pair<u16string, bool>> names;
  };
  const Case cases[] = {
      {u"*.TXT",
       {{long_name, true}, {u"a.txt", true}, {u16string(300, u'x'), false}, {u"", false}}},
      {u" x*.htm; *x.txt", {{long_name, true}, {u"x.htm", true}, {u"a.htm", false}}},
      {u"**", {{u"a", true}, {long_name, true}, {u"", false}}},
      {u"a;*.*", {{u"readme", true}, {u"", false}}},
      {u"\u017Fun*", {{u"SUNNY", true}, {u"sun", true}, {u"moon", false}}},
      {u"\u0131*", {{u"ink", true}, {u"Ink", true}, {u"oak", false}}},
      {u"", {{u"a", false}}},
      {u";", {{u"a", false}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.mask.begin(), c.mask.end()));
    // Built once, the mask must agree with MatchesMask on the raw text for each name in turn, a
    // 304-character name followed by short ones included.
    const TPreparedMask mask(c.mask);
    for (const auto &[name, matches] : c.names) {
      SCOPED_TRACE(name.size());
      EXPECT_EQ(mask.Matches(name), matches);
      EXPECT_EQ(MatchesMask(name, c.mask), matches);
    }
  }
}

TEST(WhereInAMask, FirstNonEmptyMaskThatMatches) {
  std::vector<u16string> masks;
  BuildAMask(masks, u"*.doc;*.txt");
  EXPECT_EQ(WhereInAMask(u"file.txt", masks), 1);
  EXPECT_EQ(WhereInAMask(u"file.pdf", masks), -1);
  EXPECT_EQ(WhereInAMask(u"", masks), -1);
  // Reusing the vector also shows that BuildAMask replaces it. The empty first mask is passed
  // over, so "xy" matches "x*" at index 1 and "yy" falls to "*" at 2.
  BuildAMask(masks, u";x*;*");
  EXPECT_EQ(WhereInAMask(u"xy", masks), 1);
  EXPECT_EQ(WhereInAMask(u"yy", masks), 2);
  EXPECT_EQ(WhereInAMask(u"yy", {}), -1);
}

// A list of masks finds what testing each mask finds: plain names looked up (letter case
// ignored), and masks with wildcards, lists of patterns and leading blanks tried in turn.
TEST(TMaskList, MatchesAsEachMaskTestedInTurn) {
  const std::vector<std::vector<u16string>> lists = {
      {u"a.txt", u"dir/b.txt", u"c.vrt#x"},
      {u"a.txt", u"*.doc", u"  b.txt", u"x;y.txt", u""},
      {u"?.txt"},
      {},
  };
  const u16string names[] = {u"a.txt", u"A.TXT",   u"a.tx",  u"dir/b.txt", u"b.txt", u"x",
                             u"y.txt", u"c.vrt#x", u"c.vrt", u"q.doc",     u"",      u"aa.txt"};
  for (const auto &masks : lists) {
    const TMaskList list(masks);
    for (const u16string &name : names) {
      bool any = false;
      // The expected answer is whether any single mask matches, so an empty list matches nothing.
      for (const u16string &mask : masks) any = any || MatchesMask(name, mask);
      EXPECT_EQ(list.Matches(name), any) << std::string(name.begin(), name.end());
    }
  }
  const TMaskList plain({u"dir/b.txt", u"c.vrt#x"});
  // No mask here holds a wildcard, so both count as plain names.
  EXPECT_TRUE(plain.PlainNamesOnly());
  // The prefix test ignores letter case and needs some listed name to begin with the whole prefix.
  EXPECT_TRUE(plain.SomeNameBeginsWith(u"C.VRT#"));
  EXPECT_TRUE(plain.SomeNameBeginsWith(u"dir/"));
  EXPECT_FALSE(plain.SomeNameBeginsWith(u"dir/c"));
  EXPECT_FALSE(TMaskList({u"a", u"*b"}).PlainNamesOnly());
}

}  // namespace
