// The scanning matcher on small annotated texts: what each kind of query hits (the hits shown as
// their tokens' forms), the leftmost-longest rule, within, metadata filters, flags, multiword
// tokens, the caches of pattern answers, and the limits on hit length and time.
#include "runtime1/index/cql_matcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/regex_search.h"
#include "platform/utf16_text.h"

namespace qv7 {
namespace {

// Three sentences in two paragraphs, with a multiword token:
//   0 The 1 dogs 2 bark 3 . | 4 Cats 5 don't (do + n't) 6 sleep 7 . || 8 Café 9 is 10 good
AnnotatedText Fixture() {
  AnnotatedTextBuilder b(CorpusFormat::kConllu, {"lemma", "pos"});
  b.AddMetadata("year", "1999");
  b.AddMetadata("lang", "en");
  const auto add = [&b](std::u16string_view form, std::string_view lemma, std::string_view pos) {
    b.AddToken(form, {lemma, pos});
  };
  add(u"The", "the", "DET");
  add(u"dogs", "dog", "NOUN");
  add(u"bark", "bark", "VERB");
  add(u".", ".", "PUNCT");
  b.End(StructureKind::kSentence);
  add(u"Cats", "cat", "NOUN");
  b.AddMultipartToken(u"don't");
  const std::string_view part1[] = {"do", "AUX"}, part2[] = {"not", "PART"};
  b.AddPart(part1);
  b.AddPart(part2);
  add(u"sleep", "sleep", "VERB");
  add(u".", ".", "PUNCT");
  b.End(StructureKind::kSentence);
  b.End(StructureKind::kParagraph);
  add(u"Café", "café", "NOUN");
  add(u"is", "be", "AUX");
  add(u"good", "good", "ADJ");
  b.End(StructureKind::kSentence);
  b.End(StructureKind::kParagraph);
  return std::move(b).Finish();
}

// The hits as their tokens' forms, a space between tokens and "|" between hits.
std::string Shown(const AnnotatedText &text, const std::vector<CqlHit> &hits) {
  std::string out;
  for (const CqlHit &hit : hits) {
    if (!out.empty()) out += "|";
    for (uint32_t t = hit.first; t < hit.first + hit.tokens; ++t) {
      const TextToken &token = text.tokens[t];
      out +=
          (t > hit.first ? " " : "") +
          platform::Utf16ToUtf8(std::u16string_view(text.text).substr(token.start, token.length));
    }
  }
  return out;
}

std::string HitsOf(const std::string &query, const AnnotatedText &text,
                   CqlMatchSettings settings = {}) {
  CqlMatcher matcher(ParseCql(query), settings);
  return Shown(text, matcher.Hits(text));
}

struct Case {
  std::string query, hits;
};

void RunCases(const AnnotatedText &text, std::initializer_list<Case> cases) {
  for (const Case &c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(HitsOf(c.query, text), c.hits);
  }
}

TEST(CqlMatcher, TokenConditionsFlagsAndMultiwordTokens) {
  RunCases(Fixture(),
           {
               {R"("dogs")", "dogs"},
               {R"("Dogs")", ""},  // case kept without %c
               {R"("DOGS"%c)", "dogs"},
               {R"("do")", ""},  // whole values only
               {R"("d.*")", "dogs|don't"},
               {R"([pos="N"])", ""},
               {R"([pos="NOUN"])", "dogs|Cats|Café"},
               {R"([pos!="NOUN" & pos!="PUNCT"])", "The|bark|don't|sleep|is|good"},
               {R"([pos="NOUN" & !lemma="cat"])", "dogs|Café"},
               {R"([pos="NOUN" | lemma="be"])", "dogs|Cats|Café|is"},
               {R"([!(pos="NOUN" | pos="VERB" | pos="PUNCT") & lemma=".*o.*"])", "don't|good"},
               // A multiword token's value is its parts' values joined by "+".
               {R"("don't")", "don't"},
               {R"([lemma="do\+not"])", "don't"},
               {R"([pos="AUX"])", "is"},
               {R"([pos="AUX.*"])", "don't|is"},
               {R"([lemma="do"])", ""},
               // %d takes diacritics off the value and the pattern.
               {R"("Cafe")", ""},
               {R"("Cafe"%d)", "Café"},
               {R"("café"%d)", ""},
               {R"("café"%cd)", "Café"},
               {R"([lemma="cafe"%d])", "Café"},
           });
}

TEST(CqlMatcher, SequencesRepetitionAndTheLeftmostLongestRule) {
  RunCases(Fixture(), {
                          {R"([pos="NOUN"] [pos="VERB"])", "dogs bark"},
                          {R"([pos="DET"]? [pos="NOUN"])", "The dogs|Cats|Café"},
                          {R"([pos="NOUN|VERB|DET"]+)", "The dogs bark|Cats|sleep|Café"},
                          // The longest match from a start, whichever alternative comes first.
                          {R"("The" | "The" "dogs")", "The dogs"},
                          {R"(("The" | "The" "dogs") "bark")", "The dogs bark"},
                          // The leftmost start wins over a longer match that starts later.
                          {R"("bark" "." "Cats" | "dogs" "bark")", "dogs bark"},
                          // Non-overlapping: the search goes on after a hit's last token.
                          {R"("dogs" "bark" | "bark" ".")", "dogs bark"},
                          {R"([]{2})", "The dogs|bark .|Cats don't|sleep .|Café is"},
                          {R"([]{3})", "The dogs bark|. Cats don't|sleep . Café"},
                          {R"([]{2,3})", "The dogs bark|. Cats don't|sleep . Café|is good"},
                          {R"([]{,2} "good")", "Café is good"},
                          {R"([] "."{2,})", ""},
                          {R"(([pos="DET"]? [pos="NOUN"] [pos="VERB"]){1,2})", "The dogs bark"},
                          {R"([]+)", "The dogs bark . Cats don't sleep . Café is good"},
                          {R"("bark" []* "good")", "bark . Cats don't sleep . Café is good"},
                      });
}

TEST(CqlMatcher, WithinKeepsHitsInsideOneStructure) {
  RunCases(Fixture(),
           {
               {R"([]{3} within s)", "The dogs bark|Cats don't sleep|Café is good"},
               {R"([]+ within s)", "The dogs bark .|Cats don't sleep .|Café is good"},
               {R"("bark" []* "sleep" within p)", "bark . Cats don't sleep"},
               {R"("bark" []* "good" within p)", ""},
               {R"("bark" []* "good" within text)", "bark . Cats don't sleep . Café is good"},
               {R"("." "Cats" within s)", ""},
               {R"("." "Cats" within paragraph)", ". Cats"},
               {R"("dogs" within head)", ""},  // no headings
               {R"("dogs" within div)", ""},
           });
  // Structures of a kind nested: a hit may start in the inner one and end in the outer.
  AnnotatedTextBuilder b(CorpusFormat::kVertical, {});
  b.Begin(StructureKind::kSection);
  b.AddToken(u"a", {});
  b.Begin(StructureKind::kSection);
  b.AddToken(u"b", {});
  b.AddToken(u"c", {});
  b.End(StructureKind::kSection);
  b.AddToken(u"d", {});
  b.End(StructureKind::kSection);
  b.AddToken(u"e", {});
  const AnnotatedText nested = std::move(b).Finish();
  RunCases(nested, {
                       {R"("b" []* within div)", "b c d"},
                       {R"([]+ within div)", "a b c d"},
                       {R"("d" "e" within div)", ""},
                       {R"("d" "e")", "d e"},
                   });
}

TEST(CqlMatcher, MetadataFiltersPassOrDropTheWholeText) {
  RunCases(Fixture(), {
                          {R"("dogs" :: match.text_year="19.*")", "dogs"},
                          {R"("dogs" :: match.text_year="19")", ""},
                          {R"("dogs" :: match.text_year!="19.*")", ""},
                          {R"("dogs" :: match.text_lang="EN"%c & match.text_year="1999")", "dogs"},
                          {R"("dogs" :: match.text_lang="fr" | match.text_year="1999")", "dogs"},
                          {R"("dogs" :: !(match.text_lang="fr" | match.text_year="1999"))", ""},
                          {R"("dogs" :: match.text_missing="")", "dogs"},  // a missing key is empty
                          {R"("dogs" :: match.text_missing=".+")", ""},
                      });
}

TEST(CqlMatcher, AnUnknownAttributeIsNamedWithItsColumn) {
  CqlMatcher matcher(ParseCql(R"("a" [lemma="x" | tag="y"])"));
  try {
    matcher.Hits(Fixture());
    FAIL() << "no error";
  } catch (const platform::Error &e) {
    EXPECT_STREQ(e.what(),
                 R"(column 18: the text has no attribute "tag" (it has word, lemma, pos))");
  }
  // The filter is tried first: a text it drops is no error.
  CqlMatcher filtered(ParseCql(R"([tag="y"] :: match.text_lang="fr")"));
  EXPECT_TRUE(filtered.Hits(Fixture()).empty());
}

// A text of `n` tokens whose pos values cycle through `kinds` distinct values, and whose forms
// cycle through two.
AnnotatedText Cycled(size_t n, size_t kinds) {
  AnnotatedTextBuilder b(CorpusFormat::kVertical, {"pos"});
  for (size_t i = 0; i < n; ++i) {
    const std::string pos = "P" + std::to_string(i % kinds);
    b.AddToken(i % 2 ? u"b" : u"a", {pos});
  }
  return std::move(b).Finish();
}

TEST(CqlMatcher, EachPatternIsTestedOncePerDistinctValue) {
  const AnnotatedText text = Cycled(1000, 3);
  CqlMatcher matcher(
      ParseCql(R"([pos="P1"] [word="a"] | [pos="P[12]"]{3} | [pos!="P1"] [pos="P1"]{2})"));
  EXPECT_FALSE(matcher.Hits(text).empty());
  // Three patterns: two on pos (3 values each), one on word (2 forms); the copies of a
  // repetition and the same test negated share their answers.
  EXPECT_EQ(matcher.pattern_tests(), 3u + 3u + 2u);
  // A second text starts its caches afresh: its value numbers mean other values.
  AnnotatedTextBuilder b(CorpusFormat::kVertical, {"pos"});
  b.AddToken(u"a", {"P2"});
  b.AddToken(u"a", {"P1"});
  b.AddToken(u"a", {"P1"});
  b.AddToken(u"b", {"P2"});
  const AnnotatedText second = std::move(b).Finish();
  // A stale answer for value 0 (P0 in the first text, P2 here) would miss the first hit.
  EXPECT_EQ(Shown(second, matcher.Hits(second)), "a a a");
}

TEST(CqlMatcher, TheLongestHitIsASetting) {
  const AnnotatedText text = Fixture();
  EXPECT_EQ(HitsOf("[]+", text, {.longest_hit = 3}),
            "The dogs bark|. Cats don't|sleep . Café|is good");
  EXPECT_EQ(HitsOf("[]{2,}", text, {.longest_hit = 2}),
            "The dogs|bark .|Cats don't|sleep .|Café is");
  // The default is the largest repetition bound.
  const AnnotatedText long_text = Cycled(250, 1);
  CqlMatcher matcher(ParseCql("[]+"));
  const std::vector<CqlHit> hits = matcher.Hits(long_text);
  EXPECT_EQ(hits, (std::vector<CqlHit>{{0, 100}, {100, 100}, {200, 50}}));
  const struct {
    std::string query;
    CqlMatchSettings settings;
    std::string message;
  } refused[] = {
      {"[]{5}",
       {.longest_hit = 4},
       "the query's shortest hit, of 5 tokens, is longer than the longest hit allowed (4)"},
      {"[]", {.longest_hit = 0}, "the longest hit must be 1 to 10000 tokens, not 0"},
      {"[]", {.longest_hit = 10001}, "the longest hit must be 1 to 10000 tokens, not 10001"},
      {"[]", {.time_limit_ms = 0}, "the time limit must be 1 ms or more"},
  };
  for (const auto &r : refused) {
    SCOPED_TRACE(r.query);
    try {
      CqlMatcher refused_matcher(ParseCql(r.query), r.settings);
      ADD_FAILURE() << "no error";
    } catch (const platform::Error &e) {
      EXPECT_EQ(std::string(e.what()), r.message);
    }
  }
}

TEST(CqlMatcher, ASearchStopsAtItsTimeLimit) {
  using Clock = std::chrono::steady_clock;
  // The automaton's own steps: every start follows up to 100 tokens through 100 states.
  const AnnotatedText text = Cycled(100000, 1);
  {
    CqlMatcher matcher(ParseCql(R"([]{1,100} [pos="none"])"), {.time_limit_ms = 20});
    const Clock::time_point begun = Clock::now();
    EXPECT_THROW(
        {
          try {
            matcher.Hits(text);
          } catch (const platform::Error &e) {
            EXPECT_STREQ(e.what(), "the query ran out of time (20 ms)");
            throw;
          }
        },
        platform::Error);
    EXPECT_LT(Clock::now() - begun, std::chrono::seconds(2));
  }
  // A runaway regular expression on one value.
  AnnotatedTextBuilder b(CorpusFormat::kVertical, {});
  b.AddToken(std::u16string(40, u'a'), {});
  const AnnotatedText one = std::move(b).Finish();
  CqlMatcher runaway(ParseCql(R"("(a+)+b")"), {.time_limit_ms = 20});
  const Clock::time_point begun = Clock::now();
  EXPECT_THROW(runaway.Hits(one), platform::Error);
  EXPECT_LT(Clock::now() - begun, std::chrono::seconds(2));
}

// A second reading of the semantics, straight from the tree: the set of places where a match
// of a node that starts at `from` can end, by recursion, with tests done one token at a time.
struct Reference {
  const AnnotatedText &text;
  // Answers already worked out, by node and place, and compiled patterns, by test.
  mutable std::map<std::pair<const CqlNode *, uint32_t>, std::set<uint32_t>> ends_of;
  mutable std::map<const CqlValueTest *, std::unique_ptr<platform::RegexValueTest>> regexes;

  bool Passes(const CqlCondition &c, uint32_t token) const {
    switch (c.kind) {
      case CqlCondition::Kind::kAny:
        return true;
      case CqlCondition::Kind::kTest: {
        std::string value;
        if (c.test.name == "word") {
          const TextToken &t = text.tokens[token];
          value = platform::Utf16ToUtf8(std::u16string_view(text.text).substr(t.start, t.length));
        } else {
          value = text.JoinedValue(static_cast<size_t>(text.AttributeNamed(c.test.name)), token);
        }
        auto &regex = regexes[&c.test];
        if (regex == nullptr) regex = CompileCqlPattern(c.test, nullptr);
        return (regex->Matches(platform::Utf8ToUtf16(value), 1000) == 1) != c.test.negated;
      }
      case CqlCondition::Kind::kNot:
        return !Passes(c.operands[0], token);
      case CqlCondition::Kind::kAnd:
        for (const CqlCondition &o : c.operands)
          if (!Passes(o, token)) return false;
        return true;
      case CqlCondition::Kind::kOr:
        for (const CqlCondition &o : c.operands)
          if (Passes(o, token)) return true;
        return false;
    }
    return false;
  }

  std::set<uint32_t> Ends(const CqlNode &node, uint32_t from) const {
    const auto known = ends_of.find({&node, from});
    if (known != ends_of.end()) return known->second;
    std::set<uint32_t> ends;
    switch (node.kind) {
      case CqlNode::Kind::kToken:
        if (from < text.tokens.size() && Passes(node.token, from)) ends.insert(from + 1);
        break;
      case CqlNode::Kind::kSequence: {
        ends = {from};
        for (const CqlNode &item : node.items) {
          std::set<uint32_t> next;
          for (const uint32_t at : ends) next.merge(Ends(item, at));
          ends = std::move(next);
        }
        break;
      }
      case CqlNode::Kind::kAlternatives:
        for (const CqlNode &item : node.items) ends.merge(Ends(item, from));
        break;
      case CqlNode::Kind::kRepeat: {
        std::set<uint32_t> current = {from};
        if (node.min == 0) ends.insert(from);
        const uint64_t most = std::min<uint64_t>(node.max, text.tokens.size() + 1);
        for (uint64_t i = 1; i <= most && !current.empty(); ++i) {
          std::set<uint32_t> next;
          for (const uint32_t at : current) next.merge(Ends(node.items[0], at));
          current = std::move(next);
          if (i >= node.min) ends.insert(current.begin(), current.end());
        }
        break;
      }
    }
    ends_of[{&node, from}] = ends;
    return ends;
  }

  // Whether tokens [first, end) lie inside one structure of the kind.
  bool Inside(std::optional<StructureKind> kind, uint32_t first, uint32_t end) const {
    if (!kind) return true;
    for (const TextStructure &s : text.structures)
      if (s.kind == *kind && text.tokens[first].start >= s.start &&
          text.tokens[end - 1].start + text.tokens[end - 1].length <= s.end)
        return true;
    return false;
  }

  std::vector<CqlHit> Hits(const CqlQuery &query, uint32_t longest) const {
    std::vector<CqlHit> hits;
    for (uint32_t start = 0; start < text.tokens.size();) {
      uint32_t best = 0;
      for (const uint32_t end : Ends(query.pattern, start))
        if (end > start && end - start <= longest && Inside(query.within, start, end))
          best = std::max(best, end - start);
      if (best == 0) {
        ++start;
      } else {
        hits.push_back({start, best});
        start += best;
      }
    }
    return hits;
  }
};

// Random queries over a random text, each matched by the matcher and by the reference.
TEST(CqlMatcher, AgreesWithADirectReadingOfTheTreeOnRandomQueries) {
  std::mt19937 random(7);
  const auto pick = [&random](size_t n) { return static_cast<size_t>(random() % n); };
  AnnotatedTextBuilder b(CorpusFormat::kConllu, {"pos"});
  const std::u16string forms[] = {u"a", u"b", u"c"};
  const std::string_view pos[] = {"X", "Y"};
  for (int i = 0; i < 40; ++i) {
    if (pick(8) == 0) {
      b.AddMultipartToken(u"ab");
      const std::string_view p1[] = {pos[pick(2)]}, p2[] = {pos[pick(2)]};
      b.AddPart(p1);
      b.AddPart(p2);
    } else {
      b.AddToken(forms[pick(3)], {pos[pick(2)]});
    }
    if (pick(6) == 0) b.End(StructureKind::kSentence);
  }
  const AnnotatedText text = std::move(b).Finish();
  const char *atoms[] = {R"("a")",
                         R"("b")",
                         R"([pos="X"])",
                         R"([pos!="Y"])",
                         R"([])",
                         R"([pos="X\+.*"])",
                         R"([word="a|c" & pos="Y"])"};
  const char *repeats[] = {"", "", "", "?", "*", "+", "{2}", "{0,2}", "{1,3}", "{2,}"};
  std::function<std::string(int)> sequence = [&](int depth) {
    std::string out;
    for (size_t i = 0, n = 1 + pick(3); i < n; ++i) {
      out += i ? " " : "";
      if (depth < 2 && pick(4) == 0) {
        out += "(" + sequence(depth + 1) + (pick(2) ? " | " + sequence(depth + 1) : "") + ")";
      } else {
        out += atoms[pick(std::size(atoms))];
      }
      out += repeats[pick(std::size(repeats))];
    }
    return out;
  };
  int compared = 0;
  for (int i = 0; i < 1500; ++i) {
    const std::string query = sequence(0) + (pick(3) == 0 ? " within s" : "");
    SCOPED_TRACE(query);
    CqlQuery parsed;
    try {
      parsed = ParseCql(query);
    } catch (const platform::Error &) {
      continue;  // one that can match no token
    }
    const uint32_t longest = pick(2) ? 100 : 4;
    if (parsed.shortest > longest) continue;
    CqlMatcher matcher(parsed, {.longest_hit = longest});
    const Reference reference{text, {}, {}};
    ASSERT_EQ(matcher.Hits(text), reference.Hits(parsed, longest));
    ++compared;
  }
  EXPECT_GT(compared, 1000);
}

}  // namespace
}  // namespace qv7
