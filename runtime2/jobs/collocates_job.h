// The collocates of a node word across a corpus: the job's settings and their defaults, the
// words found near the hits of the node counted by their position in the span, and every
// association measure of the maths routines. qv7 collocates prints the rows; the Python module
// hands them over as records.
//
// Each text is prepared and its words are cut and counted exactly as qv7 wordlist counts them,
// so a collocate's frequency is its word-list frequency. The node's hits come from the search
// engine over the same prepared text; the words of the span are the running words to the left
// of the hit's first word and to the right of its last one, never crossing the text's ends (a
// hit near an end has a shorter span on that side). The node's own occurrences inside another
// hit's span are counted like any other word. A word in the spans of several hits counts once,
// for the nearest hit. With ICU's words the words are those of the word list's ICU rule and the
// node's hits are found among them (runtime1/search/icu_word_search.h). With a stop or lemma list
// the collocates are listed as the word list lists its entries: stop words left out, the forms
// of a headword merged into one collocate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime1/corpus/corpus_reports.h"
#include "runtime1/jobs/corpus_listing.h"
#include "runtime2/statistics/maths_routines.h"

namespace qv7 {

struct CollocateSettings {
  std::string node;             // a search word: wildcards and "/"-separated alternatives (UTF-8)
  uint32_t lcid = 0x0409;       // of the node's search
  int32_t left = 5, right = 5;  // words of the span on each side, 0 to 100, not both 0
  int64_t min_freq = 1, min_joint = 1;  // list only collocates met this often (near the node)
  int32_t measure = -1;                 // the TMutualInfoStats to sort by; -1: by joint frequency
  int64_t top = INT64_MAX;              // at most this many collocates
};

struct CollocatesJob {
  std::vector<std::string> corpus;
  CollocateSettings collocates;
  CorpusListSettings lists;
};

// One listed collocate. The measures are as computed; printers hold them finite (FiniteSingle).
struct CollocateRecord {
  std::string word;  // UTF-8
  int64_t freq = 0, joint = 0;
  std::vector<int64_t> at;      // joint frequency per position: L left ... L1, R1 ... R right
  std::vector<float> measures;  // in TMutualInfoStats order
  int64_t texts = 0;            // texts where it occurs near the node
};

struct CollocatesResult {
  int64_t a = 0;  // the node's hits
  int64_t N = 0;  // running words of the corpus
  int32_t texts = 0;
  std::vector<CollocateRecord> rows;  // sorted by the measure, largest first
};

// The names of the measures, in TMutualInfoStats order, as settings and records name them.
extern const char *const kMeasureKeys[kRelationshipMeasureCount];
// The measure of a name: -1 for "joint", a TMutualInfoStats for a measure's key; empty for
// another name. And back.
std::optional<int32_t> MeasureNamed(std::string_view name);
const char *MeasureName(int32_t measure);

// Raises SettingsError for settings the job cannot run with: a number out of its range, a span
// of no words, a measure that is none.
void CheckCollocatesJob(const CollocatesJob &job);
// Checks the job, counts the corpus and the node's neighbours, and scores them. Problems with
// texts and progress (texts, hits) go to `reports`. Raises SettingsError (CheckCollocatesJob;
// a node that holds nothing to search for), and platform::Error when an operand does not exist
// or the corpus holds more than 2^31 - 1 words, NoTextRead when texts were named and none could
// be read.
CollocatesResult RunCollocatesJob(const CollocatesJob &job, const JobReports &reports);

}  // namespace qv7
