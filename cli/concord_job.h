// A concordance of search words over texts as qv7 concord computes it, through the
// search-and-do engine as a concordancer drives it: one engine per text, one search per search
// word, every hit handed on with its position, its context and the counts of words, sentences,
// paragraphs, headings and sections. The command prints the lines (and draws them); the Python
// module hands them over as records.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/concord_picture.h"
#include "cli/corpus_input.h"
#include "cli/progress.h"
#include "runtime1/search/search_engines.h"

namespace qv7 {

struct ConcordSettings {
  std::u16string search_words;  // empty with regular expressions
  std::vector<std::u16string> regexes;
  int64_t regex_timeout_ms = 10000;  // per regular expression and text
  std::vector<std::string> texts;
  // Search words, phrases and context words match whole segments of ICU's word break
  // (icu_word_search.h), and --horizon counts ICU's words.
  bool icu_words = false;
  uint32_t lcid = 0x0409;
  bool lcid_given = false;
  // The code page of 8-bit texts: 0 the ANSI code page, kGuessedCodePage a guess per text.
  uint32_t code_page = 0;
  bool bytes = false;  // search 8-bit texts as bytes instead of converting them to UTF-16
  size_t width = 50;
  std::string sort = "pos";
  bool case_sensitive = false;
  int32_t limit = 0;  // per search word and text; 0: none
  bool skip_punctuation = false;
  std::u16string allowed;
  std::u16string context_word;
  int32_t horizon_left = 5, horizon_right = 5;
  std::optional<ConcordPictureSettings> picture;  // --png or --pdf
  CorpusWalk walk;  // every file of a folder and every member of an archive by default
};

// One line of the concordance.
struct ConcordLine {
  size_t text_number = 0;
  TSearchFound_Rec hit;
  std::string left, middle, right;       // UTF-8
  std::u16string left_word, right_word;  // the nearest word on each side, for sorting
};

struct ConcordTotals {
  int64_t texts = 0, hits = 0, words = 0, sentences = 0, paragraphs = 0;
};

// Every option of qv7 concord, the picture's and --format among them.
std::vector<OptionSpec> ConcordOptions();
// The settings the arguments ask for: search words then texts as operands, or --regex and
// texts. Raises UsageError.
ConcordSettings ConcordSettingsOf(const ParsedArguments &arguments);

// Receives each line in the order of the sort asked for, with the name of its text.
using ConcordLineSink = std::function<void(ConcordLine &&line, const std::string &text)>;

// Searches every text of the settings and hands each line to `sink`; with the sort by
// position a line goes out as soon as its text is searched, otherwise all are held and sorted
// first. Raises UsageError for search words, a context word or a regular expression that
// cannot be searched for, and Failure when a text cannot be searched.
ConcordTotals RunConcordJob(const ConcordSettings &settings, const ConcordLineSink &sink,
                            Progress *progress);

}  // namespace qv7
