// The frequency list of the words, or of the n-word clusters, of a corpus as qv7 wordlist and
// qv7 clusters compute it: the options and their defaults, and the ranked rows they give. The
// command prints the rows; the Python module hands them over as records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/corpus_listing.h"
#include "cli/progress.h"

namespace qv7 {

// How the counted list is ranked and cut.
struct ListingSettings {
  bool by_freq = true;
  int64_t min_freq = 1;
  int64_t min_len = 1;
  int64_t top = INT64_MAX;
  std::u16string order;  // a user's alphabet for the alphabetical order ("a,b,c,ch,d")
};

// One word-list job: the corpus, how it is counted and how it is listed.
struct WordListJob {
  std::vector<std::string> corpus;
  CorpusListSettings lists;
  ListingSettings listing;
};

// One listed entry.
struct WordListRow {
  int64_t rank = 0;
  std::string word;  // UTF-8; a cluster's words joined by single spaces
  int64_t freq = 0;
  double percent = 0;  // of the running words
  int64_t texts = 0;   // texts it occurs in
  std::string forms;   // the forms merged under a headword, comma-joined
};

struct WordListResult {
  int64_t texts = 0, tokens = 0, types = 0;  // types: entries before the listing's cuts
  std::vector<WordListRow> rows;
};

// The options of qv7 wordlist.
std::vector<OptionSpec> WordListOptions();
// The options of qv7 clusters: --n in front of wordlist's, and no --threads. Clusters are
// counted on one thread: their lists hold about as many entries as running clusters, so workers
// counting apart would each make most of them anew, and that costs more than it saves.
std::vector<OptionSpec> ClusterListOptions();
// The job the arguments ask for, for entries of n words (1: words). Raises UsageError.
WordListJob WordListJobOf(const ParsedArguments &arguments, int32_t n);
// The --n of qv7 clusters: required, 2 to 8. Raises UsageError.
int32_t ClusterSizeOf(const ParsedArguments &arguments);
// Loads the lists, counts the corpus and lists it. Raises Failure when an operand or a list
// cannot be read.
WordListResult RunWordListJob(const WordListJob &job, Progress *progress);

}  // namespace qv7
