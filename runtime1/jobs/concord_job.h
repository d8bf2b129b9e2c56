// A concordance of search words (or regular expressions) over the texts of a corpus, through
// the search-and-do engine as a concordancer drives it: one engine per text, one search per
// search word, every hit handed on as a concordance line (runtime1/search/concordance_lines.h)
// with its position, its contexts and the counts of words, sentences, paragraphs, headings and
// sections. qv7 concord prints the lines (and draws them); the Python module hands them over as
// records.
//
// Usage:
//   ConcordSettings settings;
//   settings.search_words = u"the/a";
//   settings.texts = {"/corpus"};
//   ConcordTotals totals = RunConcordJob(settings,
//       [&](ConcordLine &&line, const std::string &text) { ... },
//       {[&](const TextProblem &p) { ... }, nullptr});
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"
#include "runtime1/corpus/corpus_reports.h"
#include "runtime1/corpus/corpus_texts.h"
#include "runtime1/search/concordance_lines.h"

namespace qv7 {

// The order the lines are handed on in.
enum class ConcordSort {
  kPosition,  // text by text, each in text order: a line goes out as soon as its text is searched
  kFile,      // by the texts' names, then by position
  kLeft1,     // by the first word to the left of the hit, then by place
  kRight1,    // by the first word to the right of the hit, then by place
  kWords,     // by the words of ConcordSettings::sort_levels, then by place
};

// "pos", "file", "left1" and "right1", and back; empty for another name.
std::optional<ConcordSort> ConcordSortNamed(std::string_view name);
const char *ConcordSortName(ConcordSort sort);

// One level of a sort by the words around the hit: the distance-th word of the line's context
// on the left or the right of the hit (1 the nearest), compared by the collation of the user's
// locale, case ignored; a line without such a word sorts first (last when descending).
struct ConcordSortLevel {
  bool left = false;
  int32_t distance = 1;  // 1 to 9
  bool descending = false;

  bool operator==(const ConcordSortLevel &) const = default;
};
constexpr size_t kMostConcordSortLevels = 3;

struct ConcordSettings {
  // The search words as typed: alternatives separated by "/", wildcards "*" and "?",
  // "==word==" case-sensitive. Empty with regular expressions.
  std::u16string search_words;
  // ICU regular expressions searched instead of search words, each a search of its own.
  std::vector<std::u16string> regexes;
  int64_t regex_timeout_ms = 10000;  // per regular expression and text, at least 1
  std::vector<std::string> texts;    // files, folders, zip archives, "-"
  // Search words, phrases and context words match whole segments of ICU's word break
  // (runtime1/search/icu_word_search.h), and the horizon counts ICU's words.
  bool icu_words = false;
  uint32_t lcid = 0x0409;   // the locale of the search
  bool lcid_given = false;  // the locale is the caller's: 8-bit texts do not get their page's
  // The code page of 8-bit texts: 0 the ANSI code page, kGuessedCodePage a guess per text.
  uint32_t code_page = 0;
  bool bytes = false;  // search 8-bit texts as bytes instead of converting them to UTF-16
  size_t width = 50;   // units of context on each side, at most 10000
  // Texts longer than this, in units of the buffer searched, are not searched: each is a
  // problem ("NAME: too long to search: more than M characters") and the job goes on with the
  // next. 1 to kMostSearchedUnits, which is what the engine takes.
  size_t longest_text = kMostSearchedUnits;
  ConcordSort sort = ConcordSort::kPosition;
  std::vector<ConcordSortLevel> sort_levels;  // with ConcordSort::kWords: one to three
  bool case_sensitive = false;
  int32_t limit = 0;              // hits per search word and text; 0: no limit
  bool skip_punctuation = false;  // punctuation between the words of a phrase is passed over
  std::u16string allowed;         // characters allowed inside words, such as - or '
  // Not 0: texts of word/tag tokens ("dogs/nn") are searched with each token cut before its
  // last tag_suffix, so that the lines show the words and the search words match them.
  char16_t tag_suffix = 0;
  // Only hits with this word within the horizon (words to the left and right, 0 to 1000).
  std::u16string context_word;
  int32_t horizon_left = 5, horizon_right = 5;
  CorpusWalk walk;  // every file of a folder and every member of an archive by default
  // Only hits on a token of an annotated text (corpus_formats.h) whose attribute of the name
  // has, in one of the token's parts, a value the search word matches (wildcards "*" and "?",
  // case ignored unless "==value=="): "pos" and "NN*". All of them must hold; a text without
  // the attribute gives no hits.
  std::vector<std::pair<std::string, std::u16string>> attribute_filters;
  // The lines carry the attributes of the hit's token (ConcordLine::attributes).
  bool line_attributes = false;
};

// The sort a text names: "pos" or "file", or one to three levels separated by commas, each
// "leftN" or "rightN" (N from 1 to 9), "-" before a level for descending ("right1,right2,-left1").
// Sets settings.sort (kWords for levels, kPosition or kFile) and settings.sort_levels; false,
// the settings untouched, for any other text.
bool SetConcordSort(std::string_view text, ConcordSettings &settings);

struct ConcordTotals {
  int64_t texts = 0, hits = 0, words = 0, sentences = 0, paragraphs = 0;
};

// A regular expression that is refused: its pattern and why.
class RegexRefused : public SettingsError {
 public:
  RegexRefused(std::string pattern, std::string reason);
  ~RegexRefused() override;
  const std::string &pattern() const { return pattern_; }
  const std::string &reason() const { return reason_; }

 private:
  std::string pattern_, reason_;
};

// A regular expression whose search failed in a text (it ran out of time, or matched the empty
// string there): the text, the pattern and why.
class RegexFailed : public platform::Error {
 public:
  RegexFailed(std::string text, std::string pattern, std::string reason);
  ~RegexFailed() override;
  const std::string &text() const { return text_; }
  const std::string &pattern() const { return pattern_; }
  const std::string &reason() const { return reason_; }

 private:
  std::string text_, pattern_, reason_;
};

// Raises SettingsError for settings the job cannot run with: a number out of its range, a code
// page not known here, bytes with regular expressions or ICU's words (which search UTF-16).
void CheckConcordSettings(const ConcordSettings &settings);

// Searches every text of the settings and hands each line to `sink` (see ConcordLineSink for
// what it may do with a line); with the sort by position a line goes out as soon as its text is
// searched, otherwise all are held and sorted first. Problems with texts and progress (texts,
// hits) go to `reports`. Raises SettingsError (CheckConcordSettings; search words or a context
// word that hold nothing to search for), RegexRefused, RegexFailed, and platform::Error when an
// operand does not exist, NoTextRead when texts were named and none could be read.
ConcordTotals RunConcordJob(const ConcordSettings &settings, const ConcordLineSink &sink,
                            const JobReports &reports);

}  // namespace qv7
