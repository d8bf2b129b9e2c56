// The query parser: queries it takes, printed in their canonical form (which it reads back to
// the same form), and queries it refuses, with the column and message of each.
#include "runtime1/index/cql_query.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/error.h"

namespace qv7 {
namespace {

// Each query is parsed and printed, and the printed text is parsed and printed again. The cases
// show the canonical form: a bare string becomes [word="..."] and single quotes become double.
// Flags are sorted, so %dc prints as %cd. "&" binds tighter than "|", and every compound condition
// or group is parenthesised. ?, * and + print as {0,1}, {0,} and {1,}, s/p/head/div print as full
// structure names, and "within text" is dropped.
TEST(ParseCql, GoodQueriesInTheirCanonicalForm) {
  const struct Case {
    std::string query, printed;
  } cases[] = {
      // Tokens and their conditions.
      {R"("dog")", R"([word="dog"])"},
      {R"('dog')", R"([word="dog"])"},
      {R"([])", R"([])"},
      {R"([ lemma = "be" ])", R"([lemma="be"])"},
      {R"([pos!="N.*"])", R"([pos!="N.*"])"},
      {R"("dog"%c)", R"([word="dog"%c])"},
      {R"([lemma="cafe" %cd])", R"([lemma="cafe"%cd])"},
      {R"([lemma="cafe"%dc])", R"([lemma="cafe"%cd])"},
      {R"([lemma="a" & pos="N" | pos="V"])", R"([((lemma="a" & pos="N") | pos="V")])"},
      {R"([lemma="a" & (pos="N" | pos="V")])", R"([(lemma="a" & (pos="N" | pos="V"))])"},
      {R"([!pos="N" & !(lemma="a")])", R"([(!pos="N" & !lemma="a")])"},
      {R"([a="1" & b="2" & c="3"])", R"([(a="1" & b="2" & c="3")])"},
      {R"([x-y.z_1="v"])", R"([x-y.z_1="v"])"},
      // Escapes reach the pattern as written; a bare quote of a single-quoted string is escaped.
      {R"("a\"b")", R"([word="a\"b"])"},
      {R"("a\\")", R"([word="a\\"])"},
      {R"('it"s')", R"([word="it\"s"])"},
      {R"('it\'s')", R"([word="it\'s"])"},
      {R"("")", R"([word=""])"},
      // Sequences, groups, alternatives; "|" binds looser than a sequence.
      {R"("a" "b" "c")", R"([word="a"] [word="b"] [word="c"])"},
      {R"("a" "b" | "c")", R"((([word="a"] [word="b"]) | [word="c"]))"},
      {R"("a" ("b" | "c" "d") "e")",
       R"([word="a"] ([word="b"] | ([word="c"] [word="d"])) [word="e"])"},
      {R"((("a")))", R"([word="a"])"},
      // Repetition.
      {R"("a"? "b")", R"([word="a"]{0,1} [word="b"])"},
      {R"("b" "a"*)", R"([word="b"] [word="a"]{0,})"},
      {R"("a"+)", R"([word="a"]{1,})"},
      {R"("a"{3})", R"([word="a"]{3})"},
      {R"("a"{2,5})", R"([word="a"]{2,5})"},
      {R"("a"{ 2 , })", R"([word="a"]{2,})"},
      {R"("b" "a"{,4})", R"([word="b"] [word="a"]{0,4})"},
      {R"("a"{100})", R"([word="a"]{100})"},
      {R"(("a" "b"){2})", R"(([word="a"] [word="b"]){2})"},
      {R"(("a"{2}){3})", R"(([word="a"]{2}){3})"},
      {R"([]{1,3} "x")", R"([]{1,3} [word="x"])"},
      // within, the filter, a closing ";".
      {R"("a" within s)", R"([word="a"] within sentence)"},
      {R"("a" within p;)", R"([word="a"] within paragraph)"},
      {R"("a" within head)", R"([word="a"] within heading)"},
      {R"("a" within div)", R"([word="a"] within section)"},
      {R"("a" within text)", R"([word="a"])"},
      {R"("a" :: match.text_year="19.*")", R"([word="a"] :: match.text_year="19.*")"},
      {R"("a" within s :: !match.text_lang="en"%c | match.text_id!="x" & match.text_a="")",
       R"([word="a"] within sentence :: (!match.text_lang="en"%c | (match.text_id!="x" & match.text_a="")))"},
      // Characters beyond ASCII.
      {R"("é+" "中国")", R"([word="é+"] [word="中国"])"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.query);
    // The parse result is handed straight to PrintedCql, so a case that throws fails with the
    // query named by the trace.
    const std::string printed = PrintedCql(ParseCql(c.query));
    EXPECT_EQ(printed, c.printed);
    // Re-parsing the printed form must give the same text, so the canonical form is a fixed point
    // of parse-then-print.
    EXPECT_EQ(PrintedCql(ParseCql(printed)), printed);
  }
}

// shortest is the fewest tokens a hit can span: a sequence adds its parts, "|" takes the smaller
// side, and {m,n} multiplies by m. For example, ("a" "b"){4} "c"+ gives 2×4 + 1 = 9, and ("a"
// "b"){4} | [] gives min(8, 1) = 1.
TEST(ParseCql, TheShortestHitIsCounted) {
  const struct Case {
    std::string query;
    uint32_t shortest;
  } cases[] = {{R"("a")", 1},
               {R"("a" "b"? "c")", 2},
               {R"("a"{3,5})", 3},
               {R"(("a" "b"){4} | [])", 1},
               {R"(("a" "b"){4} "c"+)", 9}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(ParseCql(c.query).shortest, c.shortest);
  }
}

// The message of the error a query raises; "(none)" when it parses.
std::string ErrorOf(const std::string &query) {
  // Only platform::Error is caught; any other exception escapes and fails the calling test instead
  // of being compared as a message.
  try {
    ParseCql(query);
  } catch (const platform::Error &e) {
    return e.what();
  }
  return "(none)";
}

// Columns are 1-based and count characters. When input runs out, the column is one past its end:
// `[word="a"` is 9 characters, so the missing "]" is reported at column 10, and "   " reports
// column 4. The written-out case expands to 100 × 100 × 2 = 20000 token conditions, over the 10000
// limit.
TEST(ParseCql, BadQueriesNameTheColumnOfTheFault) {
  const struct Case {
    std::string query, message;
  } cases[] = {
      {"", "column 1: empty query"},
      {"   ", "column 4: empty query"},
      {R"([word="a")", R"(column 10: "]" expected)"},
      {R"([word="a" "b"])", R"(column 11: "]" expected)"},
      {R"([word "a"])", R"(column 7: "=" or "!=" expected)"},
      {R"([="a"])", "column 2: attribute name expected"},
      {R"([word="a" & ])", "column 13: attribute name expected"},
      {R"([word=a])", "column 7: a string in quotes expected"},
      {R"([word="abc)", "column 7: the string is not closed"},
      {R"("abc\")", "column 1: the string is not closed"},
      {R"("a"%x)", "column 5: unknown flag %x (%c and %d are known)"},
      {R"("a"%cq)", "column 6: unknown flag %q (%c and %d are known)"},
      {R"("a"% c)", "column 5: a flag expected after %"},
      {R"([word="a(b"])",
       "column 7: bad regular expression: mismatched paren at position 3 of the "
       "pattern"},
      {R"("a" "[z-a]")",
       "column 5: bad regular expression: invalid range at position 4 of the "
       "pattern"},
      {R"("a" ("b")", R"x(column 9: ")" expected)x"},
      {R"("a" ("b" | ))", "column 12: a token expected: [...], \"...\" or (...)"},
      {R"("a" |)", "column 6: a token expected at the end of the query"},
      {R"("a" ])", R"(column 5: unexpected "]")"},
      {R"("a" within)", "column 11: a structure expected after within: s, p, head, div or text"},
      {R"("a" within sent)",
       "column 12: a structure expected after within: s, p, head, div or text"},
      {R"("a" :: year="1")", R"(column 8: only match.text_KEY may be tested after "::")"},
      {R"("a" :: match.text_="1")", R"(column 8: only match.text_KEY may be tested after "::")"},
      {R"("a" ::)", "column 7: match.text_KEY expected"},
      // Repetition bounds.
      {R"("a"{0,1000000})", "column 7: repetition bound 1000000 is over the limit of 100"},
      {R"("a"{101})", "column 5: repetition bound 101 is over the limit of 100"},
      {R"("a"{99999999999999999999999})",
       "column 5: repetition bound of 2^40 or more is over the limit of 100"},
      {R"("a"{3,2})", "column 4: the lower bound is above the upper"},
      {R"("a" "b"{0})", "column 8: a repetition must allow one at least"},
      {R"("a"{2)", R"(column 6: "}" expected)"},
      {R"("a"{x})", "column 5: a number expected"},
      {R"("a"*+)", "column 5: a second repetition: put the first in parentheses"},
      // Queries that can match no token.
      {R"([]*)", "column 1: the query can match no token at all; a hit must hold one"},
      {R"(  "a"? "b"*)", "column 3: the query can match no token at all; a hit must hold one"},
      {R"("a" | "b"?)", "column 1: the query can match no token at all; a hit must hold one"},
      // The written-out size: 100 x 100 x 2 token conditions.
      {R"(("a" ([] "b"){100}){100})",
       "column 1: the query written out holds more than 10000 token conditions"},
      {"\xff", "column 1: the query is not well-formed UTF-8"},
      {"\"\xc3\xa9\" \"\xe4\xb8", "column 6: the query is not well-formed UTF-8"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.query);
    // The whole message, column included, is compared as text, so a wording change in the parser
    // must be matched here.
    EXPECT_EQ(ErrorOf(c.query), c.message);
  }
}

// The length limit counts characters, not bytes, and is 10000.
TEST(ParseCql, LengthAndNestingAreBounded) {
  // 5000 tokens of two characters are the longest query; one character more is refused.
  std::string longest;
  for (int i = 0; i < 5000; ++i) longest += "[]";
  EXPECT_EQ(ErrorOf(longest), "(none)");
  // The extra space is character 10001, and that is where the error points.
  EXPECT_EQ(ErrorOf(longest + " "), "column 10001: the query is longer than 10000 characters");
  // Characters, not bytes: 5000 two-byte characters in a pattern are 5008 characters.
  std::string wide = "\"";
  for (int i = 0; i < 5000; ++i) wide += "\xc3\xa9";
  // The pattern holds 10000 bytes of é, so the whole query is 10002 bytes but only 5002
  // characters; it passes only because characters are counted.
  EXPECT_EQ(ErrorOf(wide + "\""), "(none)");
  const std::string groups = std::string(50, '(') + "\"a\"" + std::string(50, ')');
  // Fifty nested groups around one token reach the depth limit of 50 exactly and are accepted.
  EXPECT_EQ(ErrorOf(groups), "(none)");
  // With one more pair, the 51st "(" at column 51 is the first level past the limit.
  EXPECT_EQ(ErrorOf("(" + groups + ")"), "column 51: nested deeper than 50 levels");
  // Negations inside a token count toward the same depth: "[" is column 1, so the 51st "!" sits at
  // column 52.
  EXPECT_EQ(ErrorOf("[" + std::string(51, '!') + "a=\"b\"]"),
            "column 52: nested deeper than 50 levels");
  // Parentheses inside a token share the limit too: 60 of them are refused at the 51st, column 52,
  // before the rest are read.
  EXPECT_EQ(ErrorOf("[" + std::string(60, '(') + "a=\"b\"" + std::string(60, ')') + "]"),
            "column 52: nested deeper than 50 levels");
  // Deep nesting far past the limit is refused, not a stack overflow.
  EXPECT_EQ(ErrorOf(std::string(9000, '(')), "column 51: nested deeper than 50 levels");
}

}  // namespace
}  // namespace qv7
