/*
 * Builds a corpus word list: ListedCorpus counts the operands through CountCorpus and records
 * token and text totals, then, when lists are set, Lemmatised drops stop words and folds each form
 * into its headword's entry. Shown and WordsShownNamed map a display choice to a case change.
 */
#include "runtime1/jobs/corpus_listing.h"

#include <span>

#include "platform/case_mapping.h"

namespace qv7 {

std::u16string Shown(std::u16string word, WordsShown shown) {
  // kFirst leaves the word as counted; only lower and upper rewrite it.
  if (shown == WordsShown::kLower) platform::LowerCaseInPlace(std::span<char16_t>(word), 0);
  if (shown == WordsShown::kUpper) platform::UpperCaseInPlace(std::span<char16_t>(word), 0);
  return word;
}

std::optional<WordsShown> WordsShownNamed(std::string_view name) {
  if (name == "lower") return WordsShown::kLower;
  if (name == "upper") return WordsShown::kUpper;
  if (name == "first") return WordsShown::kFirst;
  return std::nullopt;
}

TWordCounter Lemmatised(const TWordCounter &counted, const CorpusListSettings &s,
                        std::vector<std::u16string> &forms, std::vector<int32_t> *merged_into) {
  TWordCounter merged;
  // Each counted entry starts at -1, so a skipped stop word keeps that mark.
  if (merged_into != nullptr) merged_into->assign(static_cast<size_t>(counted.Count()), -1);
  for (const int32_t i : counted.Ranked(true)) {
    const TWordCounter::Entry &entry = counted.At(i);
    if (s.lists->IsStopWord(entry.word)) continue;
    const std::optional<std::u16string> headword = s.lists->HeadwordOf(entry.word);
    const size_t at =
        static_cast<size_t>(merged.AddCounts(headword.value_or(entry.word), entry.per_text));
    if (merged_into != nullptr) (*merged_into)[static_cast<size_t>(i)] = static_cast<int32_t>(at);
    // Entries without a headword still get a slot, left empty.
    if (forms.size() <= at) forms.resize(at + 1);
    if (headword) {
      // Forms "ran" then "running" under "run" give "ran,running".
      if (!forms[at].empty()) forms[at] += u",";
      forms[at] += entry.word;
    }
  }
  return merged;
}

CorpusList ListedCorpus(const std::vector<std::string> &operands,
                        const CorpusListSettings &settings, const JobReports &reports) {
  CorpusList result;
  // Replaces the counter before counting, since without lists nothing later needs counts per text.
  if (settings.texts_counted_only && !settings.lists) result.list = TWordCounter(true, false);
  result.names = CountCorpus(operands, settings.count, result.list, reports);
  // Read before Lemmatised, so stop words stay in the totals.
  result.tokens = result.list.Tokens();
  result.texts = result.list.Texts();
  if (settings.lists) result.list = Lemmatised(result.list, settings, result.forms);
  return result;
}

}  // namespace qv7
