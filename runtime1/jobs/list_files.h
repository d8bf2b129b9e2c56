// Stop and lemma lists read from the user's list files for the corpus jobs, and looked up the
// way the word counter merges spellings (the collation key of the user's locale, case
// ignored), so that a list written in lower case leaves out "The" as surely as "the".
//
// A list file is read as every text is (text_files.h): UTF-16 with or without a mark, UTF-8
// with or without the signature, else 8-bit text in the code page given. Lines starting with
// ';' are comments; entries of a line are separated by commas unless commas are allowed in
// entries. A lemma list may mix three layouts, line by line:
//   HEADWORD -> form, form     the forms of a headword (later lines without an arrow or a tab
//                              add forms to the last headword met)
//   headword<TAB>form          one pair per line (further tab fields are more forms)
// A form is kept under the first headword met for it; a form equal to its headword is no
// entry. A file that yields no entry is refused, saying which line failed and why.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime1/jobs/corpus_listing.h"

namespace qv7 {

struct ListFileSettings {
  bool allow_commas = false;  // commas belong to entries instead of separating them
  uint32_t code_page = 0;     // of 8-bit list files (0: the ANSI code page)
};

// A headword and one of its forms.
struct LemmaPair {
  std::u16string headword, form;
};

// The stop words of a list file's text, in file order. Raises SettingsError naming `name`, the
// first line that gave no entry and why, when the text yields none.
std::vector<std::u16string> StopWordsOfText(std::u16string_view text, const std::string &name,
                                            const ListFileSettings &settings);
// The (headword, form) pairs of a lemma list's text, in file order. Raises SettingsError as
// StopWordsOfText.
std::vector<LemmaPair> LemmaPairsOfText(std::u16string_view text, const std::string &name,
                                        const ListFileSettings &settings);
// The text of a list file, decoded. Raises platform::Error naming the file when it cannot be
// read.
std::u16string ListFileText(const std::string &file, const ListFileSettings &settings);

// The lemma and stop lists of a corpus job, read from files and held in memory.
class ListsFromFiles : public LemmaAndStopLists {
 public:
  // Reads the files named (empty: none). Raises platform::Error when one cannot be read and
  // SettingsError when one yields no entry.
  ListsFromFiles(const std::string &lemmas, const std::string &stop,
                 const ListFileSettings &settings);
  // Lists from entries at hand (for callers that have them already, and tests).
  ListsFromFiles(const std::vector<LemmaPair> &pairs, const std::vector<std::u16string> &stop);

  std::optional<std::u16string> HeadwordOf(const std::u16string &word) const override;
  bool IsStopWord(const std::u16string &word) const override;
  size_t LemmaForms() const { return headword_of_.size(); }
  size_t StopWords() const { return stop_.size(); }

 private:
  void Add(const std::vector<LemmaPair> &pairs, const std::vector<std::u16string> &stop);
  std::unordered_map<std::string, std::u16string> headword_of_;  // by the form's key
  std::unordered_map<std::string, bool> stop_;                   // keys of the stop words
};

}  // namespace qv7
