// The word list of a corpus as qv7's word-list tools build it from their options: counting
// (markup, tag suffixes, code page, folder walking), then stop words left out and the forms of
// each headword merged through the lemmatiser library. qv7 wordlist, clusters, keywords and
// collocates share it, so that their frequencies and sizes agree exactly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/corpus_word_lists.h"
#include "cli/lemmatiser_lists.h"
#include "cli/progress.h"
#include "runtime1/strings/word_lists.h"

namespace qv7 {

struct CorpusListSettings {
  CorpusCountSettings count;
  std::string lemmas, stop;  // list files; empty: none
  ListSettings lists{};
  // The listing needs of each entry the number of texts it occurs in, not its count in each:
  // without lemmas or stop words, the counter then keeps no counts per text.
  bool texts_counted_only = false;
};

// The counting options (--tag-span, --tag-suffix, --code-page, the walking options) and the list
// options (--lemmas, --stop, --locale, --ignore-case, --allow-commas).
std::vector<OptionSpec> CorpusListOptions();
// The settings the arguments ask for, for n-word entries (1: words). Raises UsageError.
CorpusListSettings CorpusListSettingsOf(const ParsedArguments &arguments, int32_t n);
// Loads the lemma and stop lists the settings name; raises Failure when one cannot be loaded.
void LoadCorpusLists(const CorpusListSettings &settings);

// A corpus counted and listed.
struct CorpusList {
  TWordCounter list;   // after stop words and lemmas; entries keep their counts per text
                       // (unless the settings count texts only)
  int64_t tokens = 0;  // every running word, stop words included
  int32_t texts = 0;
  std::vector<std::u16string> forms;  // per entry: the forms merged under it (with lemmas)
  std::vector<std::string> names;     // the texts counted, in order
};

// Counts and lists the corpus of the operands; the lists must be loaded. Raises Failure when an
// operand cannot be read.
CorpusList ListedCorpus(const std::vector<std::string> &operands,
                        const CorpusListSettings &settings, Progress *progress);

// The counted list with stop words left out and the forms of each headword of the loaded lemma
// list merged into one entry, in the order of the counted list's frequencies. `forms` receives,
// per entry of the result, the forms merged (only with a lemma list); `merged_into`, when not
// null, per entry of `counted` its entry in the result (-1 for a stop word).
TWordCounter Lemmatised(const TWordCounter &counted, const CorpusListSettings &settings,
                        std::vector<std::u16string> &forms,
                        std::vector<int32_t> *merged_into = nullptr);

// Whether the word is in the loaded stop list (always false without one).
bool IsStopWord(const std::u16string &word, const CorpusListSettings &settings);

}  // namespace qv7
