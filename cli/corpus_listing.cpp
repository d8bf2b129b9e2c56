/*
 * Counts a corpus into a word list, then leaves out stop words and merges the forms of each
 * headword, using lemma and stop lists loaded into the lemmatiser library's slots. LoadCorpusLists
 * must run before ListedCorpus or Lemmatised, because the lookups read the loaded lists.
 * ListedCorpus takes tokens and texts from the raw count before Lemmatised rebuilds the list, so
 * stop words still count as tokens.
 */
#include "cli/corpus_listing.h"

#include "QV7CorvaneLemmatiser.h"
#include "platform/utf16_text.h"

namespace qv7 {

namespace {

// The slots the lemma and stop lists are loaded into by LoadCorpusLists and looked up from by
// Lemmatised and IsStopWord.
constexpr uint8_t kLemmaSlot = 2, kStopSlot = 2;

}  // namespace

TWordCounter Lemmatised(const TWordCounter &counted, const CorpusListSettings &s,
                        std::vector<std::u16string> &forms, std::vector<int32_t> *merged_into) {
  // Entries are added in ranked order, so an entry's index in the result is fixed by its most
  // frequent form met first.
  TWordCounter merged;
  // Every counted entry starts at -1, and only stop words keep it.
  if (merged_into != nullptr) merged_into->assign(static_cast<size_t>(counted.Count()), -1);
  for (const int32_t i : counted.Ranked(true)) {
    const TWordCounter::Entry &entry = counted.At(i);
    if (IsStopWord(entry.word, s)) continue;
    const std::u16string query = QueryForm(entry.word, s.lists);
    // FoundInTheList gives the headword of the looked-up form, or null when the form is not
    // listed; without a lemma list there is no lookup.
    const void *headword =
        s.lemmas.empty() ? nullptr : FoundInTheList(kLemmaSlot, query.c_str(), 1, QV7_AS_LEMMA);
    const std::u16string key =
        headword != nullptr ? std::u16string(static_cast<const char16_t *>(headword)) : entry.word;
    // AddCounts sums per-text counts under the key and gives its index. For example, "runs" (5)
    // and then "ran" (3), both under headword "run", both land in entry 0 with 8.
    const size_t at = static_cast<size_t>(merged.AddCounts(key, entry.per_text));
    if (merged_into != nullptr) (*merged_into)[static_cast<size_t>(i)] = static_cast<int32_t>(at);
    // `forms` grows with the result, so it has one slot for each merged entry, even those no
    // headword merged.
    if (forms.size() <= at) forms.resize(at + 1);
    // Only forms found under a headword are recorded, comma-separated: "runs,ran" in the example.
    if (headword != nullptr) {
      if (!forms[at].empty()) forms[at] += u",";
      forms[at] += entry.word;
    }
  }
  return merged;
}

std::vector<OptionSpec> CorpusListOptions() {
  std::vector<OptionSpec> options = {
      {"--tag-span", "N", "remove tags <...> of at most N characters (default 0: keep them)"},
      {"--tag-suffix", "C", "drop each token's part from its last C on (word/tag: --tag-suffix /)"},
      {"--code-page", "N", "code page of 8-bit texts (default 0: the ANSI code page)"},
      WordsOption(),
      {"--lemmas", "LIST", "merge the forms of each headword of this lemma list into one entry"},
      {"--stop", "LIST", "leave out the words of this stop list"}};
  for (const OptionSpec &option : CorpusWalkOptions(CorpusWalk{})) options.push_back(option);
  for (const OptionSpec &option : ListOptions()) options.push_back(option);
  return options;
}

CorpusListSettings CorpusListSettingsOf(const ParsedArguments &arguments, int32_t n) {
  CorpusListSettings s;
  s.count.n = n;
  s.count.tag_span = static_cast<int32_t>(arguments.Integer("--tag-span", 0, 0, INT32_MAX));
  const std::u16string suffix = platform::Utf8ToUtf16(arguments.Value("--tag-suffix"));
  // A character outside the Basic Multilingual Plane takes two UTF-16 units, so it is refused here
  // as well.
  if (suffix.size() > 1) throw UsageError("--tag-suffix wants one character");
  // 0 stands for no tag suffix.
  s.count.tag_suffix = suffix.empty() ? char16_t{0} : suffix[0];
  s.count.code_page = static_cast<uint32_t>(arguments.Integer("--code-page", 0, 0, 65535));
  s.count.walk = CorpusWalkFrom(arguments, CorpusWalk{});
  s.count.icu_words = IcuWordsNamed(arguments.Value("--words", "spaces"));
  s.lemmas = arguments.Value("--lemmas");
  s.stop = arguments.Value("--stop");
  s.lists = ListSettingsOf(arguments);
  return s;
}

void LoadCorpusLists(const CorpusListSettings &settings) {
  if (!settings.lemmas.empty()) LoadList(kLemmaSlot, QV7_AS_LEMMA, settings.lemmas, settings.lists);
  if (!settings.stop.empty()) LoadList(kStopSlot, QV7_AS_STOP, settings.stop, settings.lists);
}

bool IsStopWord(const std::u16string &word, const CorpusListSettings &settings) {
  if (settings.stop.empty()) return false;
  const std::u16string query = QueryForm(word, settings.lists);
  return FoundInTheList(kStopSlot, query.c_str(), 1, QV7_AS_STOP) != nullptr;
}

CorpusList ListedCorpus(const std::vector<std::string> &operands,
                        const CorpusListSettings &settings, Progress *progress) {
  CorpusList result;
  // A counter without per-text counts is used only when no lemma or stop list follows, since
  // Lemmatised reads each entry's per_text counts.
  if (settings.texts_counted_only && settings.lemmas.empty() && settings.stop.empty())
    result.list = TWordCounter(true, false);
  result.names = CountCorpus(operands, settings.count, result.list, progress);
  // Taken before lemmatising, so stop words are included in the token total.
  result.tokens = result.list.Tokens();
  result.texts = result.list.Texts();
  if (!settings.lemmas.empty() || !settings.stop.empty())
    result.list = Lemmatised(result.list, settings, result.forms);
  return result;
}

}  // namespace qv7
