// The corpus index as a job: BuildIndex reads a corpus as the concordance job reads it and
// writes an index of it (runtime1/index/index_writer.h) into a folder; RunIndexConcord answers
// a concordance from an index, with the lines and totals RunConcordJob gives over the corpus
// the index was built from (docs/index.md).
//
//   IndexBuildSettings build;             // words by ForEachWord, the locale's defaults
//   BuildIndex({"/corpus"}, build, "/data/corpus.idx", reports);
//   CorpusIndex index = CorpusIndex::Open("/data/corpus.idx");
//   ConcordSettings settings;
//   settings.search_words = u"the";
//   RunIndexConcord(index, settings, sink, reports);
//
// Rules:
// - The folder: a new one, an empty one, or a whole index (its files and nothing else), which
//   is replaced. The index is built in a new folder beside it ("FOLDER.building-XXXXXX") and
//   renamed into place; an index replaced is swapped with it in one step (readers opening it
//   meanwhile get the old one whole or the new one) and its files then removed by their names. Any
//   other folder is refused (platform::Error) before anything is written; a failed build removes
//   the files it wrote and its own folder.
// - A query narrows the texts it searches by the lexicon where the search words allow it
//   (CandidateTexts); every text it searches is searched by the concordance job's own code on
//   the running text the index stored, and every text it passes over is counted with the
//   counts stored for it, which are those of a search with the settings it narrows under.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime1/corpus/corpus_reports.h"
#include "runtime1/corpus/corpus_texts.h"
#include "runtime1/index/corpus_index.h"
#include "runtime1/jobs/concord_job.h"

namespace qv7 {

struct IndexBuildSettings {
  IndexWordRule words = IndexWordRule::kSpaces;  // the tokens of plain texts
  uint32_t lcid = 0x0409;
  bool lcid_given = false;
  uint32_t code_page = 0;  // of 8-bit texts: 0 the ANSI code page, kGuessedCodePage a guess
  char16_t tag_suffix = 0;
  CorpusWalk walk;
  // The corpus options as the caller gave them, for the manifest (name, value).
  std::vector<std::pair<std::string, std::string>> options;
  size_t memory_budget = size_t{256} << 20;  // for the sorted (value, position) pairs
  // The texts are read and made ready on this many workers (0: one per core; 1: on one
  // thread) and written in the order of the walk; the index is the same.
  int32_t threads = 0;
};

// Builds the index of the operands' texts into `folder` (see the rules above), reading them on
// worker threads (parallel_texts.h). Problems with
// texts and progress (texts, tokens) go to `reports`. Raises platform::Error for a folder it
// may not use or a write that fails, as ForEachText for the operands, NoTextRead when no text
// could be read; returns the manifest written.
IndexManifest BuildIndex(const std::vector<std::string> &operands,
                         const IndexBuildSettings &settings, const std::string &folder,
                         const JobReports &reports);

// Adds the operands' texts to the index in `folder` (which must hold one), after its own texts:
// read under the settings' corpus options and threads, with the index's own word rule, locale,
// code page and tag suffix (the settings' are not read). The index is written anew beside it
// (its stored texts copied as they are, its lexicons, postings and streams merged with the new
// texts') and swapped into place in one step, so that readers see the old index or the new,
// never a mixture; it is the index a build of all the texts would write. Raises
// platform::Error, before anything is written, when the folder holds no index or a file the
// operands name is one of the index's sources already; then as BuildIndex.
IndexManifest AddToIndex(const std::vector<std::string> &operands,
                         const IndexBuildSettings &settings, const std::string &folder,
                         const JobReports &reports);

// What the folder holds for a build: nothing (missing or empty), an index it may replace, or
// something else it must not touch.
enum class IndexTarget { kNew, kIndex, kRefused };
IndexTarget IndexTargetOf(const std::string &folder, std::string *why = nullptr);

// The most lexicon values a wildcard may stand for before a query is refused.
constexpr size_t kMostWildcardForms = 100000;

// The texts that can hold a hit of the settings' search (true for each), or none when the
// lexicon cannot narrow them (regular expressions, characters allowed inside words,
// punctuation skipped, ICU's words over an index of spaces' words or the reverse, search words
// with characters a token never holds, a CQL query CqlCandidateTexts cannot narrow). Raises
// SettingsError when a wildcard stands for more than kMostWildcardForms values.
std::optional<std::vector<bool>> CandidateTexts(const CorpusIndex &index,
                                                const ConcordSettings &settings);

// The concordance of the settings over the index's texts, those whose stored metadata passes
// the settings' walk.where (a subcorpus, as a scan's --where takes texts): the settings' other
// walk options, texts, locale, code page and tag suffix are the index's (not read). Raises as
// RunConcordJob, and SettingsError for settings an index cannot answer (bytes).
// `searched`, when given, is told of each text searched or passed over (not of one skipped as
// a problem) its number in the index and its hits.
using IndexTextHits = std::function<void(size_t text, int64_t hits)>;
ConcordTotals RunIndexConcord(const CorpusIndex &index, const ConcordSettings &settings,
                              const ConcordLineSink &sink, const JobReports &reports,
                              const IndexTextHits &searched = {});

// The totals RunIndexConcord gives for the settings, without the lines. For one search word of
// ASCII letters (no wildcard, phrase, context word, limit, attribute filter, characters allowed
// inside words, punctuation skipped, ICU's words, regular expression or CQL query) over an
// index of plain texts cut by spaces' words, they come from the postings and the stored counts
// alone: the hits are the positions, in the texts taken, of the word's ASCII forms of the same
// length (that form alone with case-sensitive settings or "==word=="); no text is read.
// Otherwise the lines are searched for as RunIndexConcord searches them and only counted.
// Raises as RunIndexConcord.
ConcordTotals CountIndexConcord(const CorpusIndex &index, const ConcordSettings &settings,
                                const JobReports &reports);

}  // namespace qv7
