// A corpus's word-list count as one string (its texts and tokens, the names of its texts, each
// entry in the counter's order with its spelling, count and counts per text, and the problems
// met), for tests that compare whole counts (the index against the scan); with or without the
// counter keeping its counts per text.
#pragma once

#include <string>
#include <vector>

#include "platform/utf16_text.h"
#include "runtime1/jobs/corpus_word_lists.h"

namespace qv7 {

inline std::string CountedText(const std::vector<std::string> &operands,
                               const CorpusCountSettings &settings, bool keep_texts = true) {
  TWordCounter counter(true, keep_texts);
  std::vector<std::string> problems;
  const JobReports reports{
      [&](const TextProblem &p) { problems.push_back(p.text + ": " + p.problem); }, {}};
  const std::vector<std::string> names = CountCorpus(operands, settings, counter, reports);
  std::string text =
      std::to_string(counter.Texts()) + " texts " + std::to_string(counter.Tokens()) + " tokens\n";
  for (const std::string &name : names) text += name + "\n";
  for (const TWordCounter::Entry &entry : counter.Entries()) {
    text += platform::Utf16ToUtf8(entry.word) + " " + std::to_string(entry.freq) + " in " +
            std::to_string(entry.texts) + ":";
    for (const T2_longint_rec &in : entry.per_text)
      text += " " + std::to_string(in.long0) + "x" + std::to_string(in.long1);
    text += "\n";
  }
  for (const std::string &problem : problems) text += "problem: " + problem + "\n";
  return text;
}

}  // namespace qv7
