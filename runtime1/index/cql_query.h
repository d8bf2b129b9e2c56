// Queries of the CQL family over annotated texts: token conditions on attributes, sequences,
// alternatives and repetition, a structure the hit must lie within and a condition on the
// text's metadata. This unit parses a query into its tree and prints a tree back; the scanning
// matcher (runtime1/index/cql_matcher.h) finds a query's hits in one annotated text, and the
// corpus index is held to answer exactly what it answers. docs/cql.md has the grammar, the
// semantics with examples, the limits and the messages.
//
//   CqlQuery q = ParseCql(R"([lemma="be"] [upos="VERB"]{1,2} within s)");
//   PrintedCql(q)  // [lemma="be"] [upos="VERB"]{1,2} within sentence
//
// Rules:
// - Errors: ParseCql raises platform::Error whose message begins "column N: " with N the
//   1-based column, in characters (code points) of the query, of the fault.
// - Bounds: a query of at most kMostCqlCharacters characters, parentheses (and "!") nested at
//   most kMostCqlDepth deep, repetition bounds of at most kMostCqlRepeat, at most
//   kMostCqlTokenTests token conditions once bounded repetitions are written out; a query that
//   can match no token at all is refused.
// - Patterns are regular expressions (ICU's syntax, through platform/regex_search.h) that must
//   match the whole value; ParseCql compiles each to check it.
// - The parser does not know the corpus: any attribute name is taken here; the matcher (or the
//   caller) refuses names a text does not have.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime1/corpus/annotated_texts.h"

namespace platform {
class RegexValueTest;
}

namespace qv7 {

// The most characters of a query: far above any query typed or generated for a phrase, low
// enough that the parse and the regular expressions' compilation stay fast.
constexpr size_t kMostCqlCharacters = 10000;
// The deepest nesting of parentheses and "!": the parser recurses once a level.
constexpr uint32_t kMostCqlDepth = 50;
// The largest bound of a repetition ({n}, {n,m}, {n,}, {,m}): a hundred tokens is longer than
// any phrase a concordance line shows, and bounds this low keep the written-out query small.
constexpr uint32_t kMostCqlRepeat = 100;
// The most token conditions of a query once its bounded repetitions are written out
// ("[]{100}" counts 100): what the matcher's automaton holds.
constexpr size_t kMostCqlTokenTests = 10000;
// The upper bound of an open repetition ("*", "+", "{n,}").
constexpr uint32_t kCqlUnbounded = UINT32_MAX;

// A value against a pattern: `name="pattern"` (or != ) on a token's attribute, or
// `match.text_name="pattern"` on a text's metadata.
struct CqlValueTest {
  std::string name;        // "word", an attribute's name, or a metadata key
  std::u16string pattern;  // as written between the quotes (escapes kept)
  bool negated = false;    // "!="
  bool ignore_case = false, ignore_diacritics = false;  // %c, %d
  uint32_t column = 0;                                  // of the name, 1-based
};

// A condition over value tests: in brackets on a token, after "::" on a text.
struct CqlCondition {
  enum class Kind : uint8_t { kAny, kTest, kNot, kAnd, kOr };
  Kind kind = Kind::kAny;              // kAny: "[]", true of every token
  CqlValueTest test;                   // kTest
  std::vector<CqlCondition> operands;  // kNot: one; kAnd, kOr: two or more
};

// A part of the query's sequence.
struct CqlNode {
  enum class Kind : uint8_t { kToken, kSequence, kAlternatives, kRepeat };
  Kind kind = Kind::kToken;
  CqlCondition token;          // kToken
  std::vector<CqlNode> items;  // kSequence: two or more in order; kAlternatives: two or more;
                               // kRepeat: the one repeated
  uint32_t min = 1, max = 1;   // kRepeat: 0 <= min <= max, 1 <= max (kCqlUnbounded: open)
  uint32_t column = 0;         // where it begins, 1-based
};

struct CqlQuery {
  CqlNode pattern;
  std::optional<StructureKind> within;  // none: the whole text
  std::optional<CqlCondition> filter;   // on the metadata; none: every text
  uint32_t shortest = 1;                // the fewest tokens of a hit (at least 1)
};

// The query's tree. Raises platform::Error "column N: what" for a query it cannot take.
CqlQuery ParseCql(std::string_view query_utf8);

// The query written in one canonical form, which ParseCql reads back to the same tree: tokens
// as [name="pattern"%cd], "!" , "&", "|" in brackets fully parenthesised, groups in
// parentheses, repetitions as {n}, {n,m} or {n,}, "within KIND" with the structure's long name
// (sentence, paragraph, heading, section), the filter after "::".
std::string PrintedCql(const CqlQuery &query);

// The compiled test of a value test's pattern, as the parser and the matcher compile it (the
// pattern with diacritics taken off for %d, case ignored for %c). Null, with `error` saying why
// ("bad regular expression: ..."), when the pattern is malformed.
std::unique_ptr<platform::RegexValueTest> CompileCqlPattern(const CqlValueTest &test,
                                                            std::string *error);

// The attributes the query's token conditions name, "word" left out: each once, in the order
// first named (what a reader must keep for the query).
std::vector<std::string> CqlAttributeNames(const CqlQuery &query);

// The long name of a structure kind in queries: "sentence", "paragraph", "heading", "section".
const char *CqlStructureName(StructureKind kind);

}  // namespace qv7
