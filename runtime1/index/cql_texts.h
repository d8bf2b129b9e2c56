// The texts of a corpus index that can hold a hit of a CQL query, found from the lexicons: the
// annotated texts that hold, for every token condition each hit must meet, a value of the
// attribute it tests that its pattern matches. Texts it cannot rule out stay in: plain texts
// (a query searches annotated texts only, and the search says so of each plain text), texts
// without an attribute the query tests (the search says that too).
#pragma once

#include <optional>
#include <vector>

#include "runtime1/index/corpus_index.h"
#include "runtime1/index/cql_query.h"

namespace qv7 {

// The most values of one attribute's lexicon whose values a pattern is tried on: beyond, that
// condition narrows nothing.
constexpr size_t kMostCqlLexiconTests = 1000000;

// Per text, whether it can hold a hit of the query; none when no condition of the query can
// narrow the texts (every token condition negated, optional or among alternatives, a pattern
// that does not compile or runs out of time, lexicons too large).
std::optional<std::vector<bool>> CqlCandidateTexts(const CorpusIndex &index, const CqlQuery &query);

}  // namespace qv7
