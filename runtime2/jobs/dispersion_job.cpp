#include "runtime2/jobs/dispersion_job.h"

namespace qv7 {

CorpusCountSettings DispersionCountSettings(const ConcordSettings &search) {
  CorpusCountSettings count;
  count.tag_suffix = search.tag_suffix;
  count.code_page = search.code_page;
  count.allowed = search.allowed;
  count.icu_words = search.icu_words;
  return count;
}

DispersionResult RunDispersionJob(const ConcordSettings &search, const JobReports &reports) {
  ConcordSettings settings = search;
  // Only the hits are counted: no contexts are cut and no attributes read for lines.
  settings.width = 0;
  settings.sort = ConcordSort::kPosition;
  settings.sort_levels.clear();
  settings.line_attributes = false;
  TextWordCount count(DispersionCountSettings(settings));
  DispersionResult result;
  int64_t words_of_read = 0;  // of the text read last, until it is searched
  ConcordTextReports texts;
  texts.text_read = [&](const CorpusText &text) { words_of_read = count.WordsOf(text); };
  texts.text_searched = [&](const std::string &name, int64_t hits) {
    result.texts.push_back({name, words_of_read, hits, PerMillionWords(hits, words_of_read)});
  };
  RunConcordJob(
      settings, [](ConcordLine &&, const std::string &) {}, reports, texts);
  std::vector<DispersionPart> parts;
  parts.reserve(result.texts.size());
  for (const DispersionText &text : result.texts) parts.push_back({text.words, text.hits});
  result.measures = DispersionOf(parts);
  return result;
}

}  // namespace qv7
