#include "runtime1/jobs/corpus_listing.h"

namespace qv7 {

TWordCounter Lemmatised(const TWordCounter &counted, const CorpusListSettings &s,
                        std::vector<std::u16string> &forms, std::vector<int32_t> *merged_into) {
  TWordCounter merged;
  if (merged_into != nullptr) merged_into->assign(static_cast<size_t>(counted.Count()), -1);
  for (const int32_t i : counted.Ranked(true)) {
    const TWordCounter::Entry &entry = counted.At(i);
    if (s.lists->IsStopWord(entry.word)) continue;
    const std::optional<std::u16string> headword = s.lists->HeadwordOf(entry.word);
    const size_t at =
        static_cast<size_t>(merged.AddCounts(headword.value_or(entry.word), entry.per_text));
    if (merged_into != nullptr) (*merged_into)[static_cast<size_t>(i)] = static_cast<int32_t>(at);
    if (forms.size() <= at) forms.resize(at + 1);
    if (headword) {
      if (!forms[at].empty()) forms[at] += u",";
      forms[at] += entry.word;
    }
  }
  return merged;
}

CorpusList ListedCorpus(const std::vector<std::string> &operands,
                        const CorpusListSettings &settings, const JobReports &reports) {
  CorpusList result;
  if (settings.texts_counted_only && !settings.lists) result.list = TWordCounter(true, false);
  result.names = CountCorpus(operands, settings.count, result.list, reports);
  result.tokens = result.list.Tokens();
  result.texts = result.list.Texts();
  if (settings.lists) result.list = Lemmatised(result.list, settings, result.forms);
  return result;
}

}  // namespace qv7
