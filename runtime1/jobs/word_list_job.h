// The frequency list of the words, or of the n-word clusters, of a corpus: the job's settings
// with their defaults, and the ranked rows it gives. qv7 wordlist and qv7 clusters print the
// rows; the Python module hands them over as records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime1/corpus/corpus_reports.h"
#include "runtime1/jobs/corpus_listing.h"

namespace qv7 {

// How the counted list is ranked and cut.
struct ListingSettings {
  bool by_freq = true;      // frequency descending, then alphabetical; false: alphabetical
  int64_t min_freq = 1;     // entries met fewer times are left out (at least 1)
  int64_t min_len = 1;      // entries of fewer UTF-16 units are left out (at least 1)
  int64_t top = INT64_MAX;  // at most this many entries (0 or more)
  // With the alphabetical order: a user's alphabet ("a,b,c,ch,d"), words compared in lower
  // case; empty for the ordinary alphabetical order.
  std::u16string order;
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

// Raises SettingsError for settings the job cannot run with: a count or listing setting out of
// its range, or a user's alphabet with the frequency order.
void CheckWordListJob(const WordListJob &job);
// Checks the job, counts the corpus and lists it. Problems with texts and progress go to
// `reports`. Raises SettingsError (CheckWordListJob) and platform::Error when an operand does
// not exist, NoTextRead when texts were named and none could be read.
WordListResult RunWordListJob(const WordListJob &job, const JobReports &reports);

}  // namespace qv7
