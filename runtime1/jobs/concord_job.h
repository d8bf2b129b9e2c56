// A concordance of search words (or regular expressions) over the texts of a corpus, through
// the search-and-do engine as a concordancer drives it: one engine per text, one search per
// search word, every hit handed on as a concordance line (runtime1/search/concordance_lines.h)
// with its position, its contexts and the counts of words, sentences, paragraphs, headings and
// sections. qv7 concord prints the lines (and draws them); the Python module hands them over as
// records.
//
// The rows of a concordance, whatever is asked of them, come from one pipeline:
//   1. the hits in corpus order: text by text in the order the walk reads them (one thread),
//      each text's hits by position, hits at one position in the order of the search words;
//      only hits that pass the context word and the attribute filters count;
//   2. a random sample of them when one is asked for (ConcordSettings::sample: ConcordSample);
//   3. sorted (ConcordSettings::sort), ties always in corpus order, so the order is total;
//   4. the page: rows [from, from + count) of that order.
// The totals count every hit of step 1, whatever the sample and the page. With the sort by
// position and no sample a line goes out as soon as it is found and the job holds nothing;
// otherwise it holds, per hit it may yet hand on, a sort key (its place, its attributes and the
// collation keys of its sort), not its contexts, and the texts of those hits; a sorted page
// that ends (count given) holds only the first from + count keys of the order as it goes, so
// the first page of a large concordance holds a few keys and texts. Contexts are cut only for
// the rows of the page.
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
#include <functional>
#include <memory>
#include <optional>
#include <random>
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
// on the left or the right of the hit (1 the nearest), or the hit itself (its text as the line
// shows it, ConcordHitText), compared by the collation of the user's locale, case ignored; a
// line without such a word sorts first (last when descending). Lines equal on every level keep
// corpus order, descending levels too.
struct ConcordSortLevel {
  bool left = false;
  int32_t distance = 1;  // 1 to 9; not read for the hit
  bool descending = false;
  bool hit = false;  // the hit itself, not a word around it

  bool operator==(const ConcordSortLevel &) const = default;
};
constexpr size_t kMostConcordSortLevels = 3;

struct ConcordSettings {
  // The search words as typed: alternatives separated by "/", wildcards "*" and "?",
  // "==word==" case-sensitive. Empty with regular expressions.
  std::u16string search_words;
  // ICU regular expressions searched instead of search words, each a search of its own.
  std::vector<std::u16string> regexes;
  // A query of the CQL family (docs/cql.md) searched instead of search words or regular
  // expressions, in annotated texts only: each hit is a line from its first token's start to
  // its last token's end. A text that is not annotated, or whose search fails (an attribute it
  // lacks, the time limit), is a problem, and the job goes on.
  std::string cql;
  // Per regular expression and text, at least 1; with a CQL query, the time of its search in
  // one text.
  int64_t regex_timeout_ms = 10000;
  std::vector<std::string> texts;  // files, folders, zip archives, "-"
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
  // The page: only rows [from, from + count) of the whole concordance (sampled, then sorted)
  // are handed on, from 0; a page past the end holds fewer rows or none. Both 0 to INT64_MAX.
  int64_t from = 0;
  int64_t count = INT64_MAX;
  // Not 0: a sample of this many hits (all of them when there are no more), drawn as
  // ConcordSample draws them with `seed`, then sorted and paged. 0 to INT64_MAX.
  int64_t sample = 0;
  uint64_t seed = 0;
  // Only the totals: no line is made, held or handed on.
  bool totals_only = false;
};

// The sample of `sample` hits out of hits numbered 0, 1, 2 ... in corpus order, as a reservoir
// that sees them one by one (Algorithm R), from a generator std::mt19937_64(seed):
//   hit k < sample fills slot k;
//   hit k >= sample draws j = UniformBelow(k + 1) and, when j < sample, replaces slot j.
// UniformBelow(m) takes generator outputs r until r < 2^64 - (2^64 mod m) and gives r mod m, so
// every j from 0 to m - 1 is as likely (no draw is made for the first `sample` hits). Every
// hit ends in the sample with probability sample / hits, and every set of that size is as
// likely. Nothing depends on threads: the hits come in corpus order.
class ConcordSample {
 public:
  ConcordSample(int64_t sample, uint64_t seed) : sample_(sample), generator_(seed) {}
  // The slot the next hit (the k-th, from 0) goes to, or -1 when it is not kept; hits must
  // come one call each, in corpus order.
  int64_t SlotOfNext();
  // A whole number from 0 to m - 1 (m >= 1) as the rule above draws it.
  uint64_t UniformBelow(uint64_t m);

 private:
  int64_t sample_;
  int64_t seen_ = 0;
  std::mt19937_64 generator_;
};

// The sort a text names: "pos" or "file", or one to three levels separated by commas, each
// "leftN" or "rightN" (N from 1 to 9) or "hit", "-" before a level for descending
// ("right1,right2,-left1", "hit,right1").
// Sets settings.sort (kWords for levels, kPosition or kFile) and settings.sort_levels; false,
// the settings untouched, for any other text.
bool SetConcordSort(std::string_view text, ConcordSettings &settings);

// The levels a sorted concordance compares its lines by (none for a sort by position or file).
std::vector<ConcordSortLevel> ConcordSortLevels(const ConcordSettings &settings);
// What a line is compared by at each level: the collation key of its hit, or of the word at the
// level's distance in its left or right context as the line shows them (the words are the
// concordance's own: its contexts are the stretches the sort reads), as the sorted concordance
// compares it; ties go by corpus order. Lines of concordances of several indexes merge by these.
std::vector<std::string> ConcordLineSortKeys(const ConcordSettings &settings,
                                             std::u16string_view left, std::u16string_view hit,
                                             std::u16string_view right);

// Of every text searched and every hit, whatever the sample and the page.
struct ConcordTotals {
  int64_t texts = 0, hits = 0, words = 0, sentences = 0, paragraphs = 0;
  int64_t texts_with_hits = 0;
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
// page not known here, bytes with regular expressions, a CQL query or ICU's words (which search
// UTF-16), a CQL query with regular expressions or one that does not parse ("CQL query: column
// N: what").
void CheckConcordSettings(const ConcordSettings &settings);

// Searches every text of the settings and hands each line of the page to `sink` (see
// ConcordLineSink for what it may do with a line), in the order of the pipeline above; with the
// sort by position and no sample a line goes out as soon as its text is searched, otherwise the
// keys are held and sorted first. With totals_only nothing goes to the sink. Problems with texts
// and progress (texts, hits) go to `reports`. Raises SettingsError (CheckConcordSettings; search
// words or a context word that hold nothing to search for), RegexRefused, RegexFailed, and
// platform::Error when an operand does not exist, NoTextRead when texts were named and none could
// be read.
ConcordTotals RunConcordJob(const ConcordSettings &settings, const ConcordLineSink &sink,
                            const JobReports &reports);

// What the job tells of each text it searches, besides its lines; either may be empty. Called on
// the job's thread, in the order of the texts.
struct ConcordTextReports {
  // Before the text is searched, with the text as it was read (an unannotated text's bytes still
  // with their tag suffixes; the search may take the bytes afterwards). A text can still be
  // skipped as a problem after this (too long once decoded), and is then not searched.
  std::function<void(const CorpusText &text)> text_read;
  // Once the text is searched: its name and its hits, those its lines give (after the attribute
  // and context filters and the limit); after its lines when the sort is by position.
  std::function<void(const std::string &name, int64_t hits)> text_searched;
};

// RunConcordJob, telling `texts` of each text it searches.
ConcordTotals RunConcordJob(const ConcordSettings &settings, const ConcordLineSink &sink,
                            const JobReports &reports, const ConcordTextReports &texts);
// A concordance fed its texts one by one, for a caller that has its texts from elsewhere than
// a walk of the corpus (a corpus index): the same search, lines and totals as RunConcordJob
// gives for the same texts in the same order. The settings' texts and walk are not read.
// The constructor raises as RunConcordJob does for the settings. A run on a worker thread
// (on_worker) never calls the host's yield hook (platform/yield_hook.h).
class ConcordRun {
 public:
  ConcordRun(const ConcordSettings &settings, const ConcordLineSink &sink,
             const JobReports &reports, bool on_worker = false, ConcordTextReports texts = {});
  ~ConcordRun();
  ConcordRun(const ConcordRun &) = delete;
  ConcordRun &operator=(const ConcordRun &) = delete;

  // Searches a text as RunConcordJob searches each text of its walk (its tag suffixes dropped
  // first when the settings name one and it is not annotated).
  void Add(CorpusText &text);
  // Counts a text as though it were searched, from counts known without searching it: its
  // name takes its number, and its counts (hits, words, sentences, paragraphs) are added to the
  // totals. Hits only once no line of them could be handed on (PageDone); std::logic_error
  // otherwise.
  void AddCounted(const std::string &name, const ConcordTotals &counts);
  // Whether every line the run can hand on has gone: it holds no lines (sorted by position,
  // no sample) and the page has ended; later hits are only counted.
  bool PageDone() const;
  // The totals so far.
  const ConcordTotals &totals() const;
  // Hands on the lines held for sorting; returns the totals. Once.
  ConcordTotals Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The running text the concordance searches for a text of the corpus, as UTF-16 whatever its
// encoding (an 8-bit text's bytes widened in its code page, which the engine finds the same
// hits in), with the locale it is searched in. Drops the text's tag suffixes first, as Add
// does, changing text.bytes.
struct ConcordRunningText {
  std::u16string text;
  uint32_t lcid = 0;
};
ConcordRunningText RunningTextOf(CorpusText &text, const ConcordSettings &settings);

}  // namespace qv7
