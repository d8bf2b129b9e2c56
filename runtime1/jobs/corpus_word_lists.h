// The word list of a corpus, the shared first step of the word-list jobs (word lists,
// clusters, and the key-word and collocate jobs built on them): every text of the operands
// decoded, its markup or tag suffixes removed as asked, and its words or n-grams counted into
// one counter that keeps each entry's count per text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime1/corpus/corpus_reports.h"
#include "runtime1/corpus/corpus_texts.h"
#include "runtime1/strings/word_lists.h"

namespace qv7 {

class CorpusIndex;

struct CorpusCountSettings {
  int32_t n = 1;            // 1: words; 2 or more: clusters of n words
  int32_t tag_span = 0;     // above 0: tags of at most this many units are removed
  char16_t tag_suffix = 0;  // not 0: each token loses its part from its last tag_suffix on
  // Of 8-bit texts: 0 for the ANSI code page, kGuessedCodePage (text_files.h) for the page
  // ICU's charset detector guesses for each text.
  uint32_t code_page = 0;
  // Characters that belong to a word when they stand inside it, between a word's character and
  // a letter or digit ("'" makes "don't" one word); not used with ICU's words.
  std::u16string allowed;
  CorpusWalk walk;  // how folders and archives are walked
  // Words cut by ICU's word break (platform/word_segmenter.h) instead of at white space and
  // punctuation: the words of scripts written without spaces.
  bool icu_words = false;
  // Worker threads that read and count the texts (parallel_texts.h): 1 counts them one after
  // another on the calling thread. The counts are the same either way.
  int32_t threads = 1;
  // What is listed: "" or "word" the words of each text by the word rule; "form" the tokens of
  // annotated texts (corpus_formats.h) as their files give them; any other name the values of
  // that attribute of the tokens' parts ("lemma", "pos"), clusters within a sentence; empty
  // values are left out. A text
  // without what is listed (a plain text, one without the attribute) is a problem and adds
  // nothing.
  std::string by;
  // When set, the texts counted are the index's (docs/index.md) whose stored metadata passes
  // walk.where, each as the index holds it, and the operands are not read: its texts were
  // chosen, decoded and read by the options it was built with, so code_page, tag_suffix and
  // the rest of the walk are not read either. Counted from the index's token streams where
  // they hold the units listed, from its running texts otherwise; the counts are those of a
  // scan of the same texts.
  std::shared_ptr<const CorpusIndex> index;
};

// Raises SettingsError unless n is 1 to 8, tag_span at least 0, code_page 0, kGuessedCodePage
// or a code page known here (CheckCodePage) and threads 1 to kMostWorkers.
void CheckCountSettings(const CorpusCountSettings &settings);

// Counts the corpus of the operands (files, folders, zip archives, "-") into the counter, text
// by text, numbering the texts from the counter's count of texts on; .docx documents are read
// for their text (corpus_texts.h). Returns the names of the texts counted. Problems with texts
// and progress (texts, running words or clusters) go to `reports`. Raises platform::Error when
// an operand does not exist, NoTextRead when texts were named and none could be read.
//
// With more than one thread, each worker counts its texts into a counter of its own, and the
// counts are added to `counter` afterwards in the order of the texts, so that the counter ends
// as counting the texts one after another leaves it: the same entries in the same order, each
// spelled as first met, with the same counts per text. Progress and the yield hook stay on the
// calling thread.
std::vector<std::string> CountCorpus(const std::vector<std::string> &operands,
                                     const CorpusCountSettings &settings, TWordCounter &counter,
                                     const JobReports &reports = {});

// Calls `visit` with the name and the prepared UTF-16 text (see PreparedText) of every text of
// the operands, in order, on one thread. Problems with texts go to `problems`. Raises
// platform::Error when an operand does not exist, NoTextRead when texts were named and none
// could be read.
void ForEachPreparedText(
    const std::vector<std::string> &operands, const CorpusCountSettings &settings,
    const std::function<void(const std::string &name, std::u16string_view text)> &visit,
    const ProblemSink &problems);

// As ForEachPreparedText, with the text itself (an annotated text's tokens among it).
void ForEachPreparedCorpusText(
    const std::vector<std::string> &operands, const CorpusCountSettings &settings,
    const std::function<void(const CorpusText &text, std::u16string_view prepared)> &visit,
    const ProblemSink &problems);

// The units the settings list an annotated text by, token by token: the token's form ("form")
// or the values of the attribute `by` of its parts joined by "+"; empty for a token without a
// value. Empty, with a problem on `problems`, for a text that is not annotated or has no such
// attribute. Not for "word", which lists the words of the running text.
std::vector<std::u16string> TokenUnits(const CorpusText &text, const std::string &by,
                                       const ProblemSink &problems);

// Counts an annotated text's units into the counter, as a list by `by` ("form" or an
// attribute's name) counts them: each token's form or each value of the attribute's parts
// (parts without a value count nothing), or with n above 1 the clusters of n units in a row
// within one sentence, joined by spaces. Counts nothing when the text has no such attribute.
void CountAnnotatedUnits(const AnnotatedText &text, const std::string &by, int32_t n,
                         TWordCounter &counter);

// Counts the running words of single texts as CountCorpus counts a word list's (settings.by
// "" or "word"; n 1): the tokens one text adds to the counter, stop words included. The
// dispersion job measures its texts' sizes with it. Not for several threads at once.
class TextWordCount {
 public:
  // Takes the settings with `by` set to "" and n to 1. Raises platform::Error when ICU's word
  // break rules cannot be opened (icu_words).
  explicit TextWordCount(CorpusCountSettings settings);
  ~TextWordCount();
  TextWordCount(const TextWordCount &) = delete;
  TextWordCount &operator=(const TextWordCount &) = delete;

  // The words of the text as read (its bytes with their markup and tag suffixes, which are
  // removed as the settings say, or an annotated text's running text); flaws of its decoding are
  // not reported.
  int64_t WordsOf(const CorpusText &text);

 private:
  CorpusCountSettings settings_;
  std::unique_ptr<platform::WordSegmenter> segmenter_;
};

// The UTF-16 text of one text of a corpus, decoded and prepared as the settings say (markup
// and tag suffixes removed); a flaw of its decoding (the odd last byte of a UTF-16 text dropped)
// goes to `problems` on the text's name.
std::u16string PreparedText(const CorpusText &text, const CorpusCountSettings &settings,
                            const ProblemSink &problems);

}  // namespace qv7
