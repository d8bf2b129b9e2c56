// Tags and markup: tag values, switched-off and numbered tags, open tags without a closing
// form, stretches between marks, words cut at their tag.
#include "runtime1/text/string_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A number goes inside the brackets as a space and a quoted value, and a tag without brackets is
// left as it is. The switched-off form puts '/' after '<', or in front when there is no bracket.
TEST(Markup, TagForms) {
  EXPECT_EQ(TagOnNumbered(u"<s>", 5), u"<s \"5\">");
  EXPECT_EQ(TagOnNumbered(u"s", 5), u"s");
  EXPECT_EQ(SameTagButSwitchedOff(u"<b>"), u"</b>");
  EXPECT_EQ(SameTagButSwitchedOff(u"b"), u"/b");
  EXPECT_TRUE(IsAnOffTag(u"</b>"));
  EXPECT_FALSE(IsAnOffTag(u"<b>"));
  EXPECT_EQ(Bracketed(u"a"), u"(a)");
  // Only the missing brackets are added, so "(a)" is unchanged, "(" becomes "()" and "a>" becomes
  // "<a>".
  EXPECT_EQ(Bracketed(u"(a)"), u"(a)");
  EXPECT_EQ(Bracketed(u"("), u"()");
  EXPECT_EQ(Angle_Bracketed(u"a>"), u"<a>");
  EXPECT_EQ(UNAngle_Bracketed(u"<a>"), u"a");
  EXPECT_TRUE(IsAngleBracketed(u"<a>"));
  EXPECT_TRUE(HasAffixes(u"a<b>"));
  // Affixes need '<' before '>', so the reversed order does not count.
  EXPECT_FALSE(HasAffixes(u"a>b<"));
}

TEST(Markup, TagValues) {
  bool found = false;
  // The value is the untrimmed text between the open and close tags.
  EXPECT_EQ(SimpleTagValue(u"t", u"a<t> v </t>", found), u" v ");
  EXPECT_TRUE(found);
  EXPECT_EQ(TrimmedSimpleTagValue(u"t", u"a<t> v </t>", found), u"v");
  // When the close tag comes before the open tag, the result is empty and found is false.
  EXPECT_EQ(SimpleTagValue(u"t", u"</t><t>", found), u"");
  EXPECT_FALSE(found);
  // Only the first end mark after the start mark counts, so the trailing "]]" is ignored.
  EXPECT_EQ(ExtractMarkupDataFromText(u"x[[a]]y]]", u"[[", u"]]"), u"a");
  EXPECT_EQ(ExtractMarkupDataFromText(u"x[[a", u"[[", u"]]"), u"");
  // Closing P, div and HEAD tags match in any case; an unfinished "</p" stays as it is.
  EXPECT_EQ(ParaDivHeadingEndToCRLF(u"a</P>b</div>c</HEAD>d</p"), u"a\r\nb\r\nc\r\nd</p");
  // Only complete tags count, so "<d" with no '>' is left out.
  EXPECT_EQ(NumberOfTagsWithinChunk(u"<a><b><c> <d"), 3);
  EXPECT_EQ(NumberOfTagsWithinChunk(u"<a><b><c>", 1), 2);
}

// The four fields are the leading tag, the word, a tag taken from inside the word, and the
// trailing tag. A '<' with no '>' stays in the word.
TEST(Markup, PalavraCutsAtTheTag) {
  struct Case {
    std::u16string word;
    TPalavra expected;
  } cases[] = {
      {u"<b>word", {u"<b>", u"word", u"", u""}},
      {u"word<s>", {u"", u"word", u"", u"<s>"}},
      {u"wo<x>rd", {u"", u"word", u"<x>", u""}},
      {u"wo<rd", {u"", u"wo<rd", u"", u""}},
  };
  for (const Case &c : cases) EXPECT_EQ(PalavraFromString(c.word), c.expected);
}

TEST(Markup, OpenTagWithoutItsClose) {
  const std::u16string text = u"<a>x</a><b>y<C><D%>";
  // "<a>" is closed by "</a>", so "<b>" is the first open tag without a close. "<D%>" is never
  // returned.
  EXPECT_EQ(OpenWithoutCloseTagInText(u"", u"", text, false, false, 0), u"<b>");
  // With the fifth argument true, the answer is "<C>" instead of "<b>".
  EXPECT_EQ(OpenWithoutCloseTagInText(u"", u"", text, false, true, 0), u"<C>");
  std::vector<T2StringsAndIntegerRec> offered;
  // The filter sees each candidate, and a false return passes it over, so refusing "<b>" leaves
  // "<C>".
  const auto refuse_b = [&](const T2StringsAndIntegerRec &r) {
    offered.push_back(r);
    return r.s1 != u"<b>";
  };
  EXPECT_EQ(OpenWithoutCloseTagInText(u"", u"", text, true, false, 3, refuse_b), u"<C>");
  ASSERT_EQ(offered.size(), 2u);
  // "<b>" starts at 1-based position 9, and with a context of 3, s2 holds the three characters
  // before it, "/a>".
  EXPECT_EQ(offered[0].int_, 9);
  EXPECT_EQ(offered[0].s2, u"/a>");
  EXPECT_EQ(OpenWithoutCloseTagInText(u"", u"", u"<a></a>", false, false, 0), u"");
}

TEST(Markup, StudiesStretchesUntilAskedToStop) {
  std::vector<std::u16string> seen;
  const int32_t count =
      FindAndStudyStringInText(u"[a] x [b] [c] [d", u"[", u"]", [&](const TStringAndIntegerRec &r) {
        seen.push_back(r.s + std::u16string(1, static_cast<char16_t>(u'0' + r.i)));
        return r.i < 2;
      });
  EXPECT_EQ(count, 2);
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"[a]1", u"[b]2"}));
  std::vector<int32_t> places;
  std::vector<std::u16string> contexts;
  // With a context length of 2, each call gets the 1-based position, that position as a percentage
  // of the text's length (9), and up to 2 preceding characters: none before position 1, and "x "
  // before position 7.
  EXPECT_EQ(FindAndStudyStringInText(
                u"[a] x [b]", u"[", u"]", 2,
                [&](std::u16string_view, int32_t at, double percent, std::u16string_view context) {
                  places.push_back(at);
                  contexts.emplace_back(context);
                  EXPECT_NEAR(percent, 100.0 * at / 9, 1e-9);
                  return true;
                }),
            2);
  EXPECT_EQ(places, (std::vector<int32_t>{1, 7}));
  EXPECT_EQ(contexts, (std::vector<std::u16string>{u"", u"x "}));
  // The second argument is the context length and the third a 1-based position: 4 gives "abc",
  // length 0 gives nothing, and a position past the end takes the last 2, "bc".
  EXPECT_EQ(PrecedingContext(u"abcdef", 10, 4), u"abc");
  EXPECT_EQ(PrecedingContext(u"abcdef", 0, 4), u"");
  EXPECT_EQ(PrecedingContext(u"abc", 2, 99), u"bc");
}

}  // namespace
