// The scanning matcher of CQL queries (runtime1/index/cql_query.h): the hits of a query in one
// annotated text, found by reading its tokens in order. It is the reference the corpus index is
// tested against, so its semantics are exact and written down (docs/cql.md):
// - A hit is a run of one token or more: its first token and its number of tokens.
// - Leftmost-longest, non-overlapping: from the text's first token on, a hit starts at the first
//   token where the query matches; of the matches from there the longest is the hit (at most
//   CqlMatchSettings::longest_hit tokens); the search goes on after the hit's last token.
// - A token's value of `word` is its form in the running text; of another attribute, the
//   values of its parts joined by "+" (AnnotatedText::JoinedValue). Patterns match whole values.
// - "within KIND": a hit lies inside one structure of the kind (tokens wholly between its start
//   and end); a text without such structures has no hits. The metadata filter is tried first:
//   a text that fails it has no hits.
//
//   CqlMatcher matcher(ParseCql("[lemma=\"be\"] [upos=\"VERB\"]"));
//   for (const CqlHit &hit : matcher.Hits(text)) ... tokens hit.first .. hit.first+hit.tokens-1
//
// Costs and bounds: each pattern is compiled once (when the matcher is made; the copies of a
// repetition and tests of the same name, pattern and flags share it), and tested once
// per distinct value of its attribute in a text (attribute values are interned by the text;
// forms are interned here, once a text, when a `word` test is met). The search from one token
// follows a non-deterministic automaton of at most 4 * kMostCqlTokenTests states for at most
// longest_hit tokens; all of a text's search (regular expressions included) stops at
// time_limit_ms. A matcher holds ICU state: one thread uses it at a time.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime1/corpus/annotated_texts.h"
#include "runtime1/index/cql_query.h"

namespace platform {
class RegexValueTest;
}

namespace qv7 {

struct CqlHit {
  uint32_t first = 0;   // the number of its first token
  uint32_t tokens = 0;  // how many tokens it holds (at least 1)
  bool operator==(const CqlHit &) const = default;
};

struct CqlMatchSettings {
  // The most tokens of a hit: matches longer than this are not seen (an open "*" or "+" stops
  // there). The default is the largest repetition bound; at most kMostCqlLongestHit.
  uint32_t longest_hit = kMostCqlRepeat;
  // The time one text's search may take, in milliseconds (at least 1), regular expressions
  // included; the search then raises.
  int64_t time_limit_ms = 10000;
};

// The largest longest_hit allowed: the matcher's work per token grows with it.
constexpr uint32_t kMostCqlLongestHit = 10000;

class CqlMatcher {
 public:
  // Compiles the query's patterns. Raises platform::Error when settings are out of range or the
  // query's shortest match is longer than settings.longest_hit (it could never hit), and
  // std::invalid_argument for a tree ParseCql would not make (an empty group).
  explicit CqlMatcher(const CqlQuery &query, CqlMatchSettings settings = {});
  ~CqlMatcher();
  CqlMatcher(const CqlMatcher &) = delete;
  CqlMatcher &operator=(const CqlMatcher &) = delete;

  // The hits in the text, in text order. Raises platform::Error "column N: the text has no
  // attribute "NAME" ..." when a token condition names an attribute the text lacks (any text
  // has `word`), and "the query ran out of time (N ms)" when the search passes its limit.
  std::vector<CqlHit> Hits(const AnnotatedText &text);

  // Whether the text's metadata passes the query's filter (true without one). A key the text
  // lacks has the empty value. Raises platform::Error when the time limit passes.
  bool PassesFilter(const AnnotatedText &text);

  // For tests: how many times patterns were tested against values since the matcher was made.
  uint64_t pattern_tests() const { return pattern_tests_; }

 private:
  struct Leaf;
  struct Condition;
  struct State;
  using Clock = std::chrono::steady_clock;

  // The number of a new condition of the matcher, its leaves added to `leaves`.
  uint32_t AddCondition(const CqlCondition &condition, std::vector<Leaf> &leaves);
  // The number in `leaves` of the leaf that tests the value test's name, pattern and flags;
  // added, with its pattern compiled, when it is new.
  uint32_t LeafFor(const CqlValueTest &test, std::vector<Leaf> &leaves);
  // The automaton's start state of `node` followed by the state `next`.
  uint32_t Build(const CqlNode &node, uint32_t next);
  uint32_t AddState(uint8_t kind, uint32_t a, uint32_t b);
  // Per text: the attributes of the leaves, the values' caches, the forms' numbers.
  void Prepare(const AnnotatedText &text);
  // The tokens before which a hit from each token must end (0 for a token in no structure of
  // the query's kind).
  std::vector<uint32_t> HitEnds(const AnnotatedText &text) const;
  bool TokenPasses(uint32_t condition, const AnnotatedText &text, uint32_t token);
  bool LeafPasses(Leaf &leaf, const AnnotatedText &text, uint32_t token);
  bool TextPasses(uint32_t condition, const AnnotatedText &text);
  // Whether the regular expression of the leaf matches the value (UTF-8).
  bool ValueMatches(Leaf &leaf, std::string_view value);
  // The longest match from `start` that ends at or before `end`; 0 when none.
  uint32_t LongestFrom(const AnnotatedText &text, uint32_t start, uint32_t end);
  // Adds the state and those it leads to without a token to `set`; notes a match state.
  void AddClosure(uint32_t state, std::vector<uint32_t> &set, bool &matched);
  // Counts a step; every so often checks the clock and yields.
  void Step();
  [[noreturn]] void OutOfTime() const;
  int64_t RemainingMs() const;

  CqlMatchSettings settings_;
  std::optional<StructureKind> within_;
  std::vector<Leaf> leaves_, filter_leaves_;
  std::unordered_map<std::string, uint32_t> leaf_numbers_;
  std::vector<Condition> conditions_;  // token and filter conditions, by number
  int64_t filter_ = -1;                // the filter's condition, or -1
  std::vector<State> states_;
  uint32_t start_state_ = 0;
  bool tests_words_ = false;
  // Per text.
  std::vector<uint32_t> word_ids_;  // each token's form's number, when a leaf tests `word`
  uint32_t words_ = 0;              // distinct forms
  std::vector<uint32_t> mark_;      // the last generation that added each state
  uint32_t generation_ = 0;
  std::vector<uint32_t> stack_;
  std::vector<uint32_t> current_, next_;  // the states of the search from one token
  Clock::time_point deadline_, next_check_;
  uint32_t steps_ = 0;
  uint64_t pattern_tests_ = 0;
};

}  // namespace qv7
