/*
 * Builds a table of hits per text and a set of dispersion measures, for a corpus on disk or for a
 * corpus index. Both runners first pass the search through HitsOnly. They then run the concordance
 * with a line sink that discards every line, and append one DispersionText for each text the
 * search reports. MeasuresOf then scores those rows, with each text as one part. In the file
 * runner, text_read records the size of a text and text_searched uses it, so the pairing depends
 * on each text being read before it is searched.
 */
#include "runtime2/jobs/dispersion_job.h"

namespace qv7 {

CorpusCountSettings DispersionCountSettings(const ConcordSettings &search) {
  // Only the code page, tag suffix, allowed characters and the ICU flag are copied; every other
  // count setting keeps its default.
  CorpusCountSettings count;
  count.tag_suffix = search.tag_suffix;
  count.code_page = search.code_page;
  count.allowed = search.allowed;
  count.icu_words = search.icu_words;
  return count;
}

namespace {

// The search settings that count hits alone: no contexts cut, no attributes read for lines.
ConcordSettings HitsOnly(ConcordSettings settings) {
  // A width of 0 cuts no context around the hits. The search still counts every hit.
  settings.width = 0;
  settings.sort = ConcordSort::kPosition;
  settings.sort_levels.clear();
  settings.line_attributes = false;
  return settings;
}

DispersionMeasures MeasuresOf(const std::vector<DispersionText> &texts) {
  std::vector<DispersionPart> parts;
  parts.reserve(texts.size());
  // Each part is built from the text's words and its hits, in that order. The order of the parts
  // is the order in which the texts were reported.
  for (const DispersionText &text : texts) parts.push_back({text.words, text.hits});
  return DispersionOf(parts);
}

}  // namespace

DispersionResult RunDispersionJob(const ConcordSettings &search, const JobReports &reports) {
  const ConcordSettings settings = HitsOnly(search);
  TextWordCount count(DispersionCountSettings(settings));
  DispersionResult result;
  int64_t words_of_read = 0;  // of the text read last, until it is searched
  ConcordTextReports texts;
  // Overwritten on each read, so a text whose search is never reported leaves no row of its own.
  texts.text_read = [&](const CorpusText &text) { words_of_read = count.WordsOf(text); };
  texts.text_searched = [&](const std::string &name, int64_t hits) {
    result.texts.push_back({name, words_of_read, hits, PerMillionWords(hits, words_of_read)});
  };
  // The line sink ignores both arguments, so no concordance line is kept.
  RunConcordJob(
      settings, [](ConcordLine &&, const std::string &) {}, reports, texts);
  result.measures = MeasuresOf(result.texts);
  return result;
}

DispersionResult RunIndexDispersionJob(const CorpusIndex &index, const ConcordSettings &search,
                                       const JobReports &reports) {
  const ConcordSettings settings = HitsOnly(search);
  CorpusCountSettings sizes = DispersionCountSettings(settings);
  // These two overrides are applied after DispersionCountSettings, so they replace the values
  // copied from the search.
  sizes.code_page = 0;   // the stored texts come as UTF-16
  sizes.tag_suffix = 0;  // with their tag suffixes dropped
  const bool tokens_are_words = index.manifest().word_rule == IndexWordRule::kSpaces &&
                                sizes.allowed.empty() && !sizes.icu_words;
  TextWordCount count(sizes);
  DispersionResult result;
  RunIndexConcord(
      index, settings, [](ConcordLine &&, const std::string &) {}, reports,
      [&](size_t t, int64_t hits) {
        const IndexText &text = index.texts()[t];
        // An annotated text is always counted from its stored text, even when tokens_are_words is
        // true.
        const int64_t words = tokens_are_words && !text.annotated
                                  ? int64_t{text.tokens}
                                  : count.WordsOf(index.CorpusTextOf(t));
        result.texts.push_back({text.name, words, hits, PerMillionWords(hits, words)});
      });
  result.measures = MeasuresOf(result.texts);
  return result;
}

}  // namespace qv7
