// How a query spreads over the texts of a corpus: per text its size in words and its hits, and
// over the corpus the dispersion measures of runtime2/statistics/dispersion_measures.h with the
// texts as the parts. The hits are the concordance job's for the same settings (one search of
// each text, runtime1/jobs/concord_job.h); a text's size is the running words the word list
// counts in it (TextWordCount, runtime1/jobs/corpus_word_lists.h). qv7 dispersion prints the
// rows and measures; the Python module hands them over as a table.
//
// Usage:
//   ConcordSettings search;
//   search.search_words = u"liberty";
//   search.texts = {"/corpus"};
//   DispersionResult result = RunDispersionJob(search, {[&](const TextProblem &p) { ... },
//   nullptr});
//   // result.texts[i].hits, result.measures.dp ...
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime1/corpus/corpus_reports.h"
#include "runtime1/jobs/concord_job.h"
#include "runtime1/jobs/corpus_word_lists.h"
#include "runtime1/jobs/index_jobs.h"
#include "runtime2/statistics/dispersion_measures.h"

namespace qv7 {

// One text of the corpus, in the order the texts were read.
struct DispersionText {
  std::string name;        // as the corpus walk names it
  int64_t words = 0;       // running words by the word list's count
  int64_t hits = 0;        // the concordance's hits in it
  double per_million = 0;  // hits per million words; 0 for a text without words
};

struct DispersionResult {
  std::vector<DispersionText> texts;
  DispersionMeasures measures;  // over the texts, each a part of its words and hits
};

// The settings of the word count that sizes the texts of a search: the search's code page, tag
// suffix, characters allowed in words and ICU's words, no markup removed (the concordance
// searches markup as text), as qv7 wordlist counts with the same options.
CorpusCountSettings DispersionCountSettings(const ConcordSettings &search);

// Searches the texts of `search` as RunConcordJob does (its sort, width and line attributes play
// no part) and counts each searched text's words. Texts the search skips as problems (unreadable,
// too long, not annotated for a CQL query) are no parts. Problems and progress (texts, hits) go
// to `reports`. Raises what RunConcordJob raises, and platform::Error when ICU's word break
// cannot be opened.
DispersionResult RunDispersionJob(const ConcordSettings &search, const JobReports &reports);

// The dispersion of the search over the texts of a corpus index (RunIndexConcord: those whose
// stored metadata passes the search's walk.where), with the rows and measures RunDispersionJob
// gives over the corpus the index was built from. A plain text's size is its tokens when the
// index cuts words as the word list counts them (spaces' words, nothing allowed inside words),
// and is counted in its stored text otherwise. Raises as RunIndexConcord.
DispersionResult RunIndexDispersionJob(const CorpusIndex &index, const ConcordSettings &search,
                                       const JobReports &reports);

}  // namespace qv7
