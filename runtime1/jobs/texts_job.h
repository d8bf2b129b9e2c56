// The texts of a corpus, one record each: its format, its tokens, sentences and paragraphs and
// its metadata. qv7 texts prints the records; the Python module hands them over as a table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime1/corpus/corpus_reports.h"
#include "runtime1/corpus/corpus_texts.h"
#include "runtime1/index/corpus_index.h"

namespace qv7 {

struct TextRecord {
  std::string name;    // as the corpus walk names it
  std::string format;  // CorpusFormatName
  // Of an annotated text, its tokens and the sentences and paragraphs its file holds; of a
  // plain text, its words by the word rule and the sentences and paragraphs a concordance
  // marks in it (section_marking.h).
  int64_t tokens = 0, sentences = 0, paragraphs = 0;
  std::vector<std::pair<std::string, std::string>> metadata;
};

// Calls `visit` with the record of each text of the operands in turn, under the walk (its
// formats and its metadata conditions). Problems with texts go to `problems`. Raises
// platform::Error when an operand does not exist, NoTextRead when texts were named and none
// could be read.
void RunTextsJob(const std::vector<std::string> &operands, const CorpusWalk &walk,
                 const std::function<void(const TextRecord &record)> &visit,
                 const ProblemSink &problems);

// As RunTextsJob, for the texts of a corpus index the walk takes (CorpusIndex::TextsOf): the
// records the corpus it was built from gives.
void RunIndexTextsJob(const CorpusIndex &index, const CorpusWalk &walk,
                      const std::function<void(const TextRecord &record)> &visit,
                      const ProblemSink &problems);

}  // namespace qv7
