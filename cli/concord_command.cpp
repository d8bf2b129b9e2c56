// qv7 concord: a concordance of search words over texts. The search is RunConcordJob
// (concord_job.h); this file prints its lines, in text, tsv or json, and draws them with --png
// or --pdf.
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/concord_job.h"
#include "cli/concord_picture.h"
#include "cli/progress.h"
#include "cli/table_output.h"
#include "platform/utf16_text.h"

namespace qv7 {

namespace {

// Prints the lines the job hands on, and adds them to the picture when one is asked for.
class ConcordPrinter {
 public:
  ConcordPrinter(const ConcordSettings &settings, OutputFormat format)
      : settings_(settings),
        table_(std::cout, format,
               {"file", "search_number", "hit_pos_in_characters", "hit_characters", "exact_hit_len",
                "words", "sentences", "paragraphs", "headings", "sections", "pos_in_sentence",
                "pos_in_paragraph", "pos_in_heading", "pos_in_section", "left", "hit", "right"}) {
    if (settings_.picture) picture_ = std::make_unique<ConcordPicture>(*settings_.picture);
  }

  // Prints a line. Its texts are only read, so that the job may refill them for the next hit.
  void Print(ConcordLine &&line, const std::string &text) {
    const TSearchFound_Rec &hit = line.hit;
    if (picture_) AddToPicture(line);
    if (table_.format() == OutputFormat::kText) {
      std::string left = line.left;
      const size_t shown = platform::Utf8ToUtf16(left).size();
      if (shown < settings_.width) left.insert(0, settings_.width - shown, ' ');
      std::cout << left << "  " << line.middle << "  " << line.right << '\n';
      return;
    }
    const TSearchStatsRec &c = hit.count_stats;
    cells_.clear();
    cells_.emplace_back(std::string_view(text));
    for (const int32_t number :
         {hit.search_number, hit.hit_pos_in_characters, hit.hit_characters, hit.exact_hit_len,
          c.number[kCountWord], c.number[kCountSentence], c.number[kCountParagraph],
          c.number[kCountHeading], c.number[kCountSection], c.position[kCountSentence],
          c.position[kCountParagraph], c.position[kCountHeading], c.position[kCountSection]})
      cells_.emplace_back(int64_t{number});
    cells_.emplace_back(std::string_view(line.left));
    cells_.emplace_back(std::string_view(line.middle));
    cells_.emplace_back(std::string_view(line.right));
    table_.Row(cells_);
  }

  // Writes the picture, and in text format the line of totals that ends the output.
  void Finish(const ConcordTotals &totals) {
    if (picture_) {
      std::string error, note;
      if (!picture_->Write(&error, &note)) throw Failure("the picture: " + error);
      if (!note.empty()) std::cerr << "qv7: " << note << '\n';
    }
    if (table_.format() == OutputFormat::kText)
      std::cout << totals.hits << " hits in " << totals.texts << " texts; " << totals.words
                << " words, " << totals.sentences << " sentences, " << totals.paragraphs
                << " paragraphs\n";
  }

 private:
  void AddToPicture(const ConcordLine &line) {
    ConcordPictureRow row;
    row.line = platform::Utf8ToUtf16(line.left);
    row.midpoint = static_cast<int32_t>(row.line.size()) + 1;
    const std::u16string middle = platform::Utf8ToUtf16(line.middle);
    row.hit = static_cast<int32_t>(middle.size());
    row.line += middle;
    row.line += platform::Utf8ToUtf16(line.right);
    row.search_number = line.hit.search_number;
    picture_->Add(std::move(row));
  }

  const ConcordSettings &settings_;
  std::unique_ptr<ConcordPicture> picture_;
  TableWriter table_;
  std::vector<Cell> cells_;  // the cells of the row being printed, kept for their memory
};

int RunConcord(const ParsedArguments &arguments) {
  const ConcordSettings settings = ConcordSettingsOf(arguments);
  ConcordPrinter printer(settings, OutputFormatNamed(arguments.Value("--format", "text")));
  Progress progress;
  const ConcordTotals totals = RunConcordJob(
      settings,
      [&](ConcordLine &&line, const std::string &text) { printer.Print(std::move(line), text); },
      &progress);
  printer.Finish(totals);
  return 0;
}

}  // namespace

CommandSpec ConcordCommand() {
  CommandSpec spec{
      "concord",
      "SEARCHWORDS TEXT ... | --regex PATTERN ... TEXT ...",
      "a concordance of search words",
      "Finds every hit of the search words in the texts (files, folders, zip archives, or -\n"
      "for standard input; a folder's files under --mask, its sub-folders with --recurse,\n"
      "an archive's members under --zip-mask) and prints one concordance line per hit: the hit "
      "centred between\n"
      "WIDTH characters of left and right context; in text format a line of totals (hits,\n"
      "texts, words, sentences, paragraphs) ends the output.\n\n"
      "Search words: alternatives separated by '/'; '*' any characters, '?' one character,\n"
      "'==word==' case-sensitive, '*' at either end leaves that end unbounded. A search word\n"
      "that runs longer than --regex-timeout seconds in a text stops the run. With --words\n"
      "icu a bounded end must lie on a boundary of ICU's word segments, so that a word is\n"
      "found in Chinese, Japanese, Thai, Lao, Khmer or Burmese text written without spaces\n"
      "(and not inside a longer word); the counts of words per hit stay those of spaces.\n"
      "A phrase (words and spaces) then matches a run of ICU's words, written side by side or\n"
      "with white space between them (also punctuation with --skip-punctuation), and\n"
      "--context words are found the same way, --horizon counting ICU's words.\n\n"
      "With --regex no search words are given: each ICU regular expression (repeatable) is\n"
      "searched in the decoded text, ignoring case unless --case, and every match is a hit\n"
      "with the same columns and counts. A pattern that can match the empty string is\n"
      "refused; one that runs longer than --regex-timeout seconds in a text stops the run.\n\n"
      "Each text is recognised from its bytes (a byte-order mark or signature, UTF-16 without\n"
      "one, valid UTF-8, else 8-bit text) and converted to UTF-16; 8-bit texts are read in\n"
      "the code page of --codepage, else of --locale, else the ANSI code page\n"
      "(QV7_ANSI_CODEPAGE). With --bytes they are searched as bytes instead.\n\n"
      "Columns of tsv and json: file, search_number, hit_pos_in_characters (0-based\n"
      "units of the buffer searched: UTF-16 units, or bytes of an 8-bit text with --bytes),\n"
      "hit_characters, exact_hit_len, words, sentences, paragraphs, headings, sections,\n"
      "pos_in_sentence, pos_in_paragraph, pos_in_heading, pos_in_section, left, hit, right.\n\n"
      "With --png or --pdf the lines are also drawn, one row per hit: the hit at the centre\n"
      "in the colours of its search word, right-to-left text (Hebrew, Arabic ...) laid out\n"
      "right to left. The direction comes from --locale, else from the first character of\n"
      "each line with a direction of its own.",
      ConcordOptions(),
      RunConcord};
  return spec;
}

}  // namespace qv7
