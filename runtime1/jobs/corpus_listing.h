// The word list of a corpus as the word-list jobs build it: counting (markup, tag suffixes,
// code page, folder walking), then stop words left out and the forms of each headword merged
// through the caller's lemma and stop lists. The word-list, cluster, key-word and collocate
// jobs share it, so that their frequencies and sizes agree exactly.
//
// The lists are the caller's: this layer only asks them (LemmaAndStopLists). qv7 and the
// Python module load them into the lemmatiser library, which the suite's programs load.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime1/corpus/corpus_reports.h"
#include "runtime1/jobs/corpus_word_lists.h"
#include "runtime1/strings/word_lists.h"

namespace qv7 {

// The look-ups a listing makes in a lemma list and a stop list. Asked on the job's thread only,
// after the corpus is counted.
class LemmaAndStopLists {
 public:
  virtual ~LemmaAndStopLists() = default;
  // The headword under which the word is a form in the lemma list; empty when the word is none
  // (or there is no lemma list).
  virtual std::optional<std::u16string> HeadwordOf(const std::u16string &word) const = 0;
  // Whether the word is in the stop list (false without one).
  virtual bool IsStopWord(const std::u16string &word) const = 0;
};

// How the entries of a list are shown: entries merge spellings that differ only in case, so
// each is shown in lower case (the default) or upper case for the user's locale, or spelled
// as first met in the corpus.
enum class WordsShown : uint8_t { kLower, kUpper, kFirst };

// The entry's word as `shown` asks (a cluster's words each alike).
std::u16string Shown(std::u16string word, WordsShown shown);
// The WordsShown of "lower", "upper" or "first"; empty for any other name.
std::optional<WordsShown> WordsShownNamed(std::string_view name);

struct CorpusListSettings {
  CorpusCountSettings count;
  WordsShown shown = WordsShown::kLower;
  // The lemma and stop lists; null for none: then the list is the counted list as it is.
  std::shared_ptr<const LemmaAndStopLists> lists;
  // The listing needs of each entry the number of texts it occurs in, not its count in each:
  // without lemma or stop lists, the counter then keeps no counts per text.
  bool texts_counted_only = false;
};

// A corpus counted and listed.
struct CorpusList {
  TWordCounter list;   // after stop words and lemmas; entries keep their counts per text
                       // (unless the settings count texts only)
  int64_t tokens = 0;  // every running word, stop words included
  int32_t texts = 0;
  std::vector<std::u16string> forms;  // per entry: the forms merged under it (with lemmas)
  std::vector<std::string> names;     // the texts counted, in order
};

// Counts and lists the corpus of the operands. Raises as CountCorpus.
CorpusList ListedCorpus(const std::vector<std::string> &operands,
                        const CorpusListSettings &settings, const JobReports &reports);

// The counted list with stop words left out and the forms of each headword merged into one
// entry, in the order of the counted list's frequencies. `forms` receives, per entry of the
// result, the forms merged (only for headwords); `merged_into`, when not null, per entry of
// `counted` its entry in the result (-1 for a stop word). The settings must have lists.
TWordCounter Lemmatised(const TWordCounter &counted, const CorpusListSettings &settings,
                        std::vector<std::u16string> &forms,
                        std::vector<int32_t> *merged_into = nullptr);

}  // namespace qv7
