/*
 * Matches a CQL query against the tokens of one annotated text at a time. The constructor checks
 * the settings and compiles the query's optional metadata filter into a condition tree over filter
 * leaves. It turns the pattern into a small automaton of test, split and match states, built
 * backwards from the match state. Hits checks the filter and starts the text's time limit, then
 * resets the per-text answers held in the leaves (Prepare) and bounds each start by a within
 * structure (HitEnds). It then runs the automaton from each start for its longest match, taking
 * hits left to right without overlap, while Step and RemainingMs enforce the time limit and call
 * the yield hook.
 */
#include "runtime1/index/cql_matcher.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/error.h"
#include "platform/regex_search.h"
#include "platform/unicode_properties.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"

namespace qv7 {

namespace {

// A state's kind as stored in State::kind; reaching kMatchState means the tokens read so far form
// a hit.
enum StateKind : uint8_t { kTestState, kSplitState, kMatchState };

// The most states of the automaton: a written-out query of kMostCqlTokenTests conditions needs
// at most one state for each and one split for each repetition or alternative around them.
constexpr size_t kMostStates = 4 * kMostCqlTokenTests + 16;

// How often the clock is read, in steps of the automaton and tokens begun.
constexpr uint32_t kStepsPerCheck = 1024;
// The least time between calls to the yield hook; it is only looked at on the clock reads that
// kStepsPerCheck spaces out, so a call may come later than this.
constexpr std::chrono::milliseconds kYieldInterval{10};

}  // namespace

// A value test of the query, with its compiled pattern and, per text, what it answered.
struct CqlMatcher::Leaf {
  CqlValueTest test;  // its negation is the condition's
  // Compiled once in LeafFor from the test's pattern and flags; a failed compile throws there with
  // the test's column.
  std::unique_ptr<platform::RegexValueTest> regex;
  bool word = false;       // tests the token's form
  int32_t attribute = -1;  // per text: the attribute's number
  // Per text: the pattern's answer for each value number (or form number): -1 not yet asked.
  std::vector<int8_t> by_value;
  std::unordered_map<std::string, bool> joined;  // per text: answers for multiword values
};

// A node of a condition tree, flattened into conditions_ by number; kNot reads operands[0], kAnd
// and kOr read all operands, and kTest reads a leaf of leaves_ or, for the filter, of
// filter_leaves_.
struct CqlMatcher::Condition {
  CqlCondition::Kind kind = CqlCondition::Kind::kAny;
  uint32_t leaf = 0;               // kTest
  bool negated = false;            // kTest: "!="
  std::vector<uint32_t> operands;  // condition numbers
};

// kTestState: token condition `a`, then state `b`; kSplitState: states `a` and `b`.
struct CqlMatcher::State {
  uint8_t kind = kMatchState;
  uint32_t a = 0, b = 0;
};

CqlMatcher::CqlMatcher(const CqlQuery &query, CqlMatchSettings settings)
    : settings_(settings), within_(query.within) {
  // Settings are checked before anything is compiled, so a bad setting throws without building
  // states or patterns.
  if (settings.longest_hit < 1 || settings.longest_hit > kMostCqlLongestHit)
    throw platform::Error("the longest hit must be 1 to " + std::to_string(kMostCqlLongestHit) +
                          " tokens, not " + std::to_string(settings.longest_hit));
  if (settings.time_limit_ms < 1) throw platform::Error("the time limit must be 1 ms or more");
  if (query.shortest > settings.longest_hit)
    throw platform::Error("the query's shortest hit, of " + std::to_string(query.shortest) +
                          " tokens, is longer than the longest hit allowed (" +
                          std::to_string(settings.longest_hit) + ")");
  // PassesFilter takes a negative filter_ as no filter; otherwise it holds the root condition's
  // number.
  if (query.filter) filter_ = AddCondition(*query.filter, filter_leaves_);
  // The match state is made first and every other state leads toward it; Build returns the state a
  // match begins in.
  const uint32_t match = AddState(kMatchState, 0, 0);
  start_state_ = Build(query.pattern, match);
  // Prepare numbers the text's word forms only when some leaf tests forms.
  for (const Leaf &leaf : leaves_) tests_words_ |= leaf.word;
}

CqlMatcher::~CqlMatcher() = default;

// Post-order: operands are appended before their parent, so each operand's number is smaller than
// its parent's and the returned root is the last one added.
uint32_t CqlMatcher::AddCondition(const CqlCondition &condition, std::vector<Leaf> &leaves) {
  Condition made;
  made.kind = condition.kind;
  if (condition.kind == CqlCondition::Kind::kTest) {
    made.leaf = LeafFor(condition.test, leaves);
    made.negated = condition.test.negated;
  }
  for (const CqlCondition &operand : condition.operands)
    made.operands.push_back(AddCondition(operand, leaves));
  conditions_.push_back(std::move(made));
  return static_cast<uint32_t>(conditions_.size() - 1);
}

uint32_t CqlMatcher::LeafFor(const CqlValueTest &test, std::vector<Leaf> &leaves) {
  // One leaf for each name, pattern and flags, whatever the negation: its answers are shared.
  const std::string key = test.name + '\0' + platform::Utf16ToUtf8(test.pattern) + '\0' +
                          (test.ignore_case ? "c" : "") + (test.ignore_diacritics ? "d" : "") +
                          (&leaves == &leaves_ ? "" : "::");
  // The suffix in the key keeps filter leaves apart from token leaves with the same test, because
  // the two lists are numbered separately but share leaf_numbers_; when added, found->second
  // equals the new leaf's place, leaves.size() before the push.
  const auto [found, added] = leaf_numbers_.try_emplace(key, static_cast<uint32_t>(leaves.size()));
  if (!added) return found->second;
  Leaf leaf;
  leaf.test = test;
  std::string error;
  leaf.regex = CompileCqlPattern(test, &error);
  if (leaf.regex == nullptr)
    throw platform::Error("column " + std::to_string(test.column) + ": " + error);
  leaf.word = test.name == "word";
  leaves.push_back(std::move(leaf));
  return found->second;
}

uint32_t CqlMatcher::AddState(uint8_t kind, uint32_t a, uint32_t b) {
  if (states_.size() >= kMostStates) throw platform::Error("the query is too large to match");
  states_.push_back({kind, a, b});
  return static_cast<uint32_t>(states_.size() - 1);
}

// Makes the states for node so that they lead on to `next`, and returns its entry state; since
// each state needs its successor's number, sequence items are built last to first.
uint32_t CqlMatcher::Build(const CqlNode &node, uint32_t next) {
  // An empty sequence is let through and returns next, so it matches no tokens.
  if (node.kind != CqlNode::Kind::kToken && node.kind != CqlNode::Kind::kSequence &&
      node.items.empty())
    throw std::invalid_argument("a query tree with an empty group of alternatives or repetition");
  switch (node.kind) {
    case CqlNode::Kind::kToken:
      return AddState(kTestState, AddCondition(node.token, leaves_), next);
    case CqlNode::Kind::kSequence:
      for (auto item = node.items.rbegin(); item != node.items.rend(); ++item)
        next = Build(*item, next);
      return next;
    case CqlNode::Kind::kAlternatives: {
      // Earlier alternatives become the a branch of nested splits: A|B|C starts at split(A,
      // split(B, C)), each branch leading to next.
      uint32_t start = Build(node.items.back(), next);
      for (size_t i = node.items.size() - 1; i-- > 0;)
        start = AddState(kSplitState, Build(node.items[i], next), start);
      return start;
    }
    case CqlNode::Kind::kRepeat: {
      const CqlNode &item = node.items[0];
      uint32_t tail = next;
      if (node.max == kCqlUnbounded) {
        // A loop: the split either takes the item once more, back to itself, or goes on.
        tail = AddState(kSplitState, 0, next);
        const uint32_t body = Build(item, tail);
        states_[tail].a = body;
      } else {
        // Each optional copy leads to the next optional one or straight on: {0,2} is (A (A)?)?.
        for (uint32_t i = node.min; i < node.max; ++i)
          tail = AddState(kSplitState, Build(item, tail), next);
      }
      // The required copies go in front: {2,3} becomes A A (A)? and {1,} becomes A A*.
      for (uint32_t i = 0; i < node.min; ++i) tail = Build(item, tail);
      return tail;
    }
  }
  return next;
}

// Hits are leftmost, the longest from each start, and never overlap, as the scan resumes at a
// hit's end. Example: [A][A]? on tokens A A A gives (0, 2), then (2, 1).
std::vector<CqlHit> CqlMatcher::Hits(const AnnotatedText &text) {
  std::vector<CqlHit> hits;
  if (!PassesFilter(text)) return hits;
  Prepare(text);
  const std::vector<uint32_t> ends = HitEnds(text);
  const auto n = static_cast<uint32_t>(text.tokens.size());
  for (uint32_t start = 0; start < n;) {
    Step();
    // ends[start] <= start means no within structure holds the start token, so no hit starts
    // there; a match of no tokens also gives 0 and is not reported.
    const uint32_t length = ends[start] > start ? LongestFrom(text, start, ends[start]) : 0;
    if (length == 0) {
      ++start;
      continue;
    }
    hits.push_back({start, length});
    start += length;
  }
  return hits;
}

// Each text gets its own deadline, counted from here, so the filter's pattern tests already count
// against it.
bool CqlMatcher::PassesFilter(const AnnotatedText &text) {
  const Clock::time_point now = Clock::now();
  deadline_ = now + std::chrono::milliseconds(settings_.time_limit_ms);
  next_check_ = now + kYieldInterval;
  return filter_ < 0 || TextPasses(static_cast<uint32_t>(filter_), text);
}

// Must run for each text before its tokens are tested, since attribute numbers and value numbers
// differ per text; it throws, listing the text's attributes, when a tested one is absent.
void CqlMatcher::Prepare(const AnnotatedText &text) {
  for (Leaf &leaf : leaves_) {
    leaf.joined.clear();
    if (leaf.word) continue;
    leaf.attribute = text.AttributeNamed(leaf.test.name);
    if (leaf.attribute < 0) {
      std::string names = "word";
      for (const TokenAttribute &a : text.attributes) names += ", " + a.name;
      throw platform::Error("column " + std::to_string(leaf.test.column) +
                            ": the text has no attribute \"" + leaf.test.name + "\" (it has " +
                            names + ")");
    }
    // -1 marks every value of the attribute as not yet asked.
    leaf.by_value.assign(text.attributes[static_cast<size_t>(leaf.attribute)].values.size(), -1);
  }
  if (!tests_words_) return;
  // Numbers each distinct form in first-seen order: the tokens "the cat the" get word ids 0, 1, 0
  // and words_ becomes 2.
  std::unordered_map<std::u16string_view, uint32_t> numbers;
  word_ids_.resize(text.tokens.size());
  for (size_t t = 0; t < text.tokens.size(); ++t) {
    const TextToken &token = text.tokens[t];
    const std::u16string_view form =
        std::u16string_view(text.text).substr(token.start, token.length);
    word_ids_[t] = numbers.try_emplace(form, static_cast<uint32_t>(numbers.size())).first->second;
  }
  words_ = static_cast<uint32_t>(numbers.size());
  for (Leaf &leaf : leaves_)
    if (leaf.word) leaf.by_value.assign(words_, -1);
}

// For each token, the exclusive end of the tokens that follow it inside a structure of the within
// kind, taking the largest over all structures; without within every token may run to the text's
// end, and a token in no such structure gets 0.
std::vector<uint32_t> CqlMatcher::HitEnds(const AnnotatedText &text) const {
  const auto n = static_cast<uint32_t>(text.tokens.size());
  if (!within_) return std::vector<uint32_t>(n, n);
  std::vector<uint32_t> ends(n, 0);
  for (const TextStructure &s : text.structures) {
    if (s.kind != *within_) continue;
    // The tokens wholly inside: from the first that starts at or after its start.
    auto t = static_cast<uint32_t>(
        std::lower_bound(text.tokens.begin(), text.tokens.end(), s.start,
                         [](const TextToken &token, uint32_t at) { return token.start < at; }) -
        text.tokens.begin());
    const uint32_t first = t;
    while (t < n && text.tokens[t].start + text.tokens[t].length <= s.end) ++t;
    for (uint32_t i = first; i < t; ++i) ends[i] = std::max(ends[i], t);
  }
  return ends;
}

// Simulates the automaton as a set of live test states, one token at a time, remembering the
// length each time the match state is reached; the limit caps the length by both longest_hit and
// the within end.
uint32_t CqlMatcher::LongestFrom(const AnnotatedText &text, uint32_t start, uint32_t end) {
  const uint32_t limit = start + std::min(settings_.longest_hit, end - start);
  std::vector<uint32_t> &current = current_, &next = next_;
  current.clear();
  bool matched = false;
  // A fresh generation per closure step lets AddClosure mark visited states without clearing
  // mark_.
  ++generation_;
  AddClosure(start_state_, current, matched);
  uint32_t best = 0;
  for (uint32_t at = start;; ++at) {
    // matched covers the tokens before `at`, so at - start is a hit length; later successes
    // overwrite it, leaving the longest.
    if (matched) best = at - start;
    if (at >= limit || current.empty()) break;
    ++generation_;
    matched = false;
    next.clear();
    for (const uint32_t s : current)
      if (TokenPasses(states_[s].a, text, at)) AddClosure(states_[s].b, next, matched);
    current.swap(next);
  }
  return best;
}

// Adds to set the test states reachable from `state` through splits, each at most once per
// generation, and sets matched when the match state is reachable; mark_ is rebuilt when the number
// of states changed or the generation reads 0.
void CqlMatcher::AddClosure(uint32_t state, std::vector<uint32_t> &set, bool &matched) {
  if (mark_.size() != states_.size() || generation_ == 0) {
    mark_.assign(states_.size(), 0);
    generation_ = 1;
  }
  stack_.assign(1, state);
  while (!stack_.empty()) {
    const uint32_t s = stack_.back();
    stack_.pop_back();
    if (mark_[s] == generation_) continue;
    mark_[s] = generation_;
    Step();
    switch (states_[s].kind) {
      case kTestState:
        set.push_back(s);
        break;
      case kSplitState:
        stack_.push_back(states_[s].b);
        stack_.push_back(states_[s].a);
        break;
      default:
        matched = true;
    }
  }
}

// Evaluates condition c on one token recursively; kAnd and kOr stop at the first operand that
// settles them.
bool CqlMatcher::TokenPasses(uint32_t c, const AnnotatedText &text, uint32_t token) {
  const Condition &condition = conditions_[c];
  switch (condition.kind) {
    case CqlCondition::Kind::kAny:
      return true;
    case CqlCondition::Kind::kTest:
      // The leaf answers the unnegated test and "!=" flips it here, which is what lets both share
      // one leaf's cached answers.
      return LeafPasses(leaves_[condition.leaf], text, token) != condition.negated;
    case CqlCondition::Kind::kNot:
      return !TokenPasses(condition.operands[0], text, token);
    case CqlCondition::Kind::kAnd:
      return std::all_of(condition.operands.begin(), condition.operands.end(),
                         [&](uint32_t o) { return TokenPasses(o, text, token); });
    case CqlCondition::Kind::kOr:
      return std::any_of(condition.operands.begin(), condition.operands.end(),
                         [&](uint32_t o) { return TokenPasses(o, text, token); });
  }
  return false;
}

bool CqlMatcher::LeafPasses(Leaf &leaf, const AnnotatedText &text, uint32_t token) {
  int8_t *answer = nullptr;
  if (leaf.word) {
    answer = &leaf.by_value[word_ids_[token]];
    if (*answer < 0) {
      const TextToken &t = text.tokens[token];
      *answer = ValueMatches(
          leaf, platform::Utf16ToUtf8(std::u16string_view(text.text).substr(t.start, t.length)));
    }
  } else {
    const auto a = static_cast<size_t>(leaf.attribute);
    const auto [first, end] = text.PartsOf(token);
    // A token with one part is cached by that part's value number; with several parts, or none,
    // its joined value is cached by its text in joined.
    if (end - first == 1) {
      answer = &leaf.by_value[text.attributes[a].of_part[first]];
      if (*answer < 0) *answer = ValueMatches(leaf, text.Value(a, first));
    } else {
      std::string value = text.JoinedValue(a, token);
      const auto found = leaf.joined.find(value);
      const bool matches = found != leaf.joined.end() ? found->second : ValueMatches(leaf, value);
      leaf.joined.emplace(std::move(value), matches);
      return matches;
    }
  }
  return *answer == 1;
}

// Filter tests read the text's metadata value named by the test, with no cache, since each runs
// once per text.
bool CqlMatcher::TextPasses(uint32_t c, const AnnotatedText &text) {
  const Condition &condition = conditions_[c];
  switch (condition.kind) {
    case CqlCondition::Kind::kAny:
      return true;
    case CqlCondition::Kind::kTest: {
      Leaf &leaf = filter_leaves_[condition.leaf];
      return ValueMatches(leaf, text.MetadataValue(leaf.test.name)) != condition.negated;
    }
    case CqlCondition::Kind::kNot:
      return !TextPasses(condition.operands[0], text);
    case CqlCondition::Kind::kAnd:
      return std::all_of(condition.operands.begin(), condition.operands.end(),
                         [&](uint32_t o) { return TextPasses(o, text); });
    case CqlCondition::Kind::kOr:
      return std::any_of(condition.operands.begin(), condition.operands.end(),
                         [&](uint32_t o) { return TextPasses(o, text); });
  }
  return false;
}

// Counts every pattern run in pattern_tests_; the pattern is given only the time left, and a
// negative answer is taken as a timeout once the deadline has passed, otherwise as the pattern's
// error.
bool CqlMatcher::ValueMatches(Leaf &leaf, std::string_view value) {
  ++pattern_tests_;
  std::u16string units = platform::Utf8ToUtf16(value);
  if (leaf.test.ignore_diacritics) units = platform::WithoutDiacritics(units);
  std::string error;
  const int answer = leaf.regex->Matches(units, RemainingMs(), &error);
  if (answer < 0) {
    if (Clock::now() >= deadline_) OutOfTime();
    throw platform::Error("column " + std::to_string(leaf.test.column) + ": " + error);
  }
  return answer == 1;
}

// The clock is read only once every kStepsPerCheck calls; a read past the deadline throws, and a
// read past next_check_ calls the yield hook.
void CqlMatcher::Step() {
  if (++steps_ % kStepsPerCheck != 0) return;
  const Clock::time_point now = Clock::now();
  if (now >= deadline_) OutOfTime();
  if (now >= next_check_) {
    next_check_ = now + kYieldInterval;
    platform::CallYieldHook();
  }
}

// Throws rather than returning 0 or less, so a pattern is never run with no time left.
int64_t CqlMatcher::RemainingMs() const {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
  if (left <= 0) OutOfTime();
  return left;
}

void CqlMatcher::OutOfTime() const {
  throw platform::Error("the query ran out of time (" + std::to_string(settings_.time_limit_ms) +
                        " ms)");
}

}  // namespace qv7
