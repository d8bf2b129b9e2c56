// Lemmatiser lists as qv7's commands and the Python module load and query them through the
// library's C exports: the options that say how a list is read, loading a list into a slot,
// upper-casing a word for a look-up, and the lemma and stop lists of the corpus jobs
// (LemmatiserLists), which the jobs in the runtime packs only ask.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "runtime1/jobs/corpus_listing.h"

namespace qv7 {

struct ListSettings {
  uint32_t lcid;
  bool ignore_case;
  bool allow_commas;
};

// --locale, --ignore-case and --allow-commas.
std::vector<OptionSpec> ListOptions();
ListSettings ListSettingsOf(const ParsedArguments &arguments);

// Loads a list file into a slot of the lemmatiser; raises Failure when nothing was loaded.
void LoadList(uint8_t slot, uint8_t kind, const std::string &file, const ListSettings &settings);

// The word as the list is queried: upper-cased for the locale when the list ignores case.
std::u16string QueryForm(std::u16string word, const ListSettings &settings);

// The lemma and stop lists of a corpus job, loaded into slot 2 of the lemmatiser (a lemma list
// and a stop list of the same slot are of different kinds). Load before the job runs.
class LemmatiserLists : public LemmaAndStopLists {
 public:
  // The list files (empty: none) and how they are read and looked up in.
  LemmatiserLists(std::string lemmas, std::string stop, ListSettings settings);
  // Loads the lists named; raises Failure when one cannot be loaded.
  void Load() const;
  const std::string &lemmas() const { return lemmas_; }
  const std::string &stop() const { return stop_; }

  std::optional<std::u16string> HeadwordOf(const std::u16string &word) const override;
  bool IsStopWord(const std::u16string &word) const override;

 private:
  std::string lemmas_, stop_;
  ListSettings settings_;
};

// How list files are written, for --help texts.
extern const char *const kListFiles;

}  // namespace qv7
