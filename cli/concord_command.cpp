// qv7 concord: a concordance of search words over texts. The options fill the job's settings;
// the search is RunConcordJob (runtime1/jobs/concord_job.h); this file prints its lines, in
// text, tsv or json, and draws them with --png or --pdf.
#include <algorithm>
#include <climits>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/concord_picture.h"
#include "cli/concord_search.h"
#include "cli/corpus_options.h"
#include "cli/progress.h"
#include "cli/run_info.h"
#include "cli/table_output.h"
#include "platform/code_pages.h"
#include "platform/utf16_text.h"
#include "runtime1/jobs/concord_job.h"
#include "runtime1/jobs/index_jobs.h"
#include "runtime1/text/myUnicodeNew.h"
#include "runtime1/text/text_files.h"

namespace qv7 {

namespace {

// The picture options, when --png or --pdf asks for a picture.
std::optional<ConcordPictureSettings> PictureSettingsOf(const ParsedArguments &arguments,
                                                        bool lcid_given, uint32_t lcid) {
  // Without --png or --pdf, each picture-only option given is a usage error, and the result is
  // empty.
  if (!arguments.Has("--png") && !arguments.Has("--pdf")) {
    for (const char *option : {"--pixels", "--font", "--size", "--style", "--wrap"})
      if (arguments.Has(option)) throw UsageError(std::string(option) + " needs --png or --pdf");
    return std::nullopt;
  }
  ConcordPictureSettings picture;
  picture.png = arguments.Value("--png");
  picture.pdf = arguments.Value("--pdf");
  // Has is true but the value is empty for "--png=" or for an empty following argument; each
  // picture needs a file name.
  if ((arguments.Has("--png") && picture.png.empty()) ||
      (arguments.Has("--pdf") && picture.pdf.empty()))
    throw UsageError("--png and --pdf want a file name");
  // The ranges bound each cast: 100 to 16384 pixels and 4 to 200 points fit int32_t, and 0 to 255
  // fits uint8_t.
  picture.width = static_cast<int32_t>(arguments.Integer("--pixels", 800, 100, 16384));
  picture.font = platform::Utf8ToUtf16(arguments.Value("--font", "DejaVu Sans"));
  picture.points = static_cast<int32_t>(arguments.Integer("--size", 11, 4, 200));
  picture.style = static_cast<uint8_t>(arguments.Integer("--style", 7, 0, 255));
  picture.wrap = arguments.Has("--wrap");
  // Only an lcid given on the command line reaches the picture; otherwise the picture keeps its
  // settings' own value.
  if (lcid_given) picture.lcid = lcid;
  // The title names the search, the same text that RunInfo records.
  const std::string sought = SoughtOf(arguments);
  picture.title = platform::Utf8ToUtf16("qv7 concord: " + sought);
  return picture;
}

// Which rows: the page, the sample, or only the totals.
void RowsOf(const ParsedArguments &arguments, ConcordSettings &settings) {
  // --count defaults to INT64_MAX, which means every row from --from on. --sample accepts 1
  // upward, so its default of 0 can only mean absent, and "--sample 0" is a usage error.
  settings.from = arguments.Integer("--from", 0, 0, INT64_MAX);
  settings.count = arguments.Integer("--count", INT64_MAX, 0, INT64_MAX);
  settings.sample = arguments.Integer("--sample", 0, 1, INT64_MAX);
  if (arguments.Has("--seed") && !arguments.Has("--sample"))
    throw UsageError("--seed needs --sample");
  // The range stops at INT64_MAX because Integer reads an int64_t, so the cast to uint64_t is
  // lossless.
  settings.seed = static_cast<uint64_t>(arguments.Integer("--seed", 0, 0, INT64_MAX));
  settings.totals_only = arguments.Has("--total");
  // --total conflicts with every option that chooses or draws lines; --index, --format and --info
  // stay allowed with it.
  if (settings.totals_only)
    for (const char *option : {"--from", "--count", "--sample", "--png", "--pdf"})
      if (arguments.Has(option))
        throw UsageError(std::string("--total cannot go with ") + option +
                         ": it prints the totals of every hit and no line");
}

// The settings of the job the arguments ask for (the picture's are PictureSettingsOf's).
ConcordSettings SettingsOf(const ParsedArguments &arguments) {
  // The search and corpus settings come first from ConcordSearchSettingsOf; the width, sort and
  // rows are concord's own, set on top of them.
  ConcordSettings settings = ConcordSearchSettingsOf(arguments, "concord");
  settings.width = static_cast<size_t>(arguments.Integer("--width", 50, 0, 10000));
  const std::string sort = arguments.Value("--sort", "pos");
  // SetConcordSort both checks and stores the keys; a false return leaves it to the message below
  // to name the accepted forms.
  if (!SetConcordSort(sort, settings))
    throw UsageError(
        "--sort wants pos, file or up to three of leftN, rightN (N 1 to 9) and hit, '-' "
        "before one for descending, not '" +
        sort + "'");
  RowsOf(arguments, settings);
  // Always set here; Print turns each line's attributes into extra tsv and json columns.
  settings.line_attributes = true;
  return settings;
}

// Gathers concord's own options, then the shared search options, the output options, and the
// corpus-walk and format options. This order is the --help order and also the order in which
// FindOption searches, so the first of two equal names would win.
std::vector<OptionSpec> ConcordOptions() {
  std::vector<OptionSpec> options = {
      {"--width", "N", "characters of context on each side (default 50)"},
      {"--sort", "KEYS",
       "pos (text order, the default), file, or up to three levels of words around the hit, "
       "leftN or rightN (N 1 to 9: the Nth word to the left or right), or of the hit itself, "
       "hit; '-' before one for descending: right1,right2,-left1 or hit,right1; words compare "
       "by the locale's collation, case ignored; ties keep text order"},
      {"--from", "N", "print the rows from row N of the whole sorted concordance (from 0)"},
      {"--count", "M", "print at most M rows (with --from, a page; default all)"},
      {"--sample", "N",
       "only N hits drawn at random, without replacement, from all hits (then sorted by "
       "--sort, text order by default)"},
      {"--seed", "S",
       "the seed of --sample, 0 to 2^63-1 (default 0): the same seed and texts, the same "
       "sample"},
      {"--total", "",
       "print only the totals (hits, texts with hits, texts, words, sentences, paragraphs), "
       "making no line"},
      {"--index", "DIR",
       "answer from the corpus index in DIR (qv7 index build) instead of reading texts: the "
       "same lines and totals as over the corpus it was built from"},
  };
  const std::vector<OptionSpec> search = ConcordSearchOptions();
  options.insert(options.end(), search.begin(), search.end());
  const std::vector<OptionSpec> output = {
      {"--png", "FILE",
       "also draw the concordance lines as a PNG image (more images, FILE-2.png ..., when the "
       "lines pass 16384 pixels in height)"},
      {"--pdf", "FILE", "also draw the concordance lines on the pages of a PDF document"},
      ForceOption(),
      {"--pixels", "N", "width of the PNG picture in pixels (default 800)"},
      {"--font", "NAME", "font of the picture (default DejaVu Sans)"},
      {"--size", "POINTS", "font size of the picture (default 11)"},
      {"--style", "N", "colour style of the picture, 0-12 (default 7, white)"},
      {"--wrap", "", "in the picture, wrap long contexts onto lines above and below the hit"},
      FormatOption(),
      InfoOption()};
  options.insert(options.end(), output.begin(), output.end());
  std::vector<OptionSpec> walk = CorpusWalkOptions(CorpusWalk{});
  for (const OptionSpec &option : CorpusFormatOptions()) walk.push_back(option);
  options.insert(options.end(), walk.begin(), walk.end());
  return options;
}

// Derived from ConcordColumns, the same table that ColumnsHelp prints, so the tsv and json header
// and the help list the same columns.
std::vector<std::string> ColumnNames() {
  std::vector<std::string> names;
  for (const ConcordColumn &column : ConcordColumns()) names.emplace_back(column.name);
  return names;
}

// Prints the lines the job hands on, and adds them to the picture when one is asked for.
class ConcordPrinter {
 public:
  // settings_ is kept by reference, so the ConcordSettings must outlive the printer, as
  // RunConcord's local does. A ConcordPicture exists only when picture settings were given.
  ConcordPrinter(const ConcordSettings &settings,
                 const std::optional<ConcordPictureSettings> &picture, OutputFormat format)
      : settings_(settings), format_(format) {
    if (picture) picture_ = std::make_unique<ConcordPicture>(*picture);
  }

  // Prints a line. Its texts are only read, so that the job may refill them for the next hit.
  void Print(ConcordLine &&line, const std::string &text) {
    // Every line goes to the picture, whatever the output format.
    if (picture_) AddToPicture(line);
    if (format_ == OutputFormat::kText) {
      PrintText(line, text);
      return;
    }
    // The columns of the hits' attributes are those of the first line: an annotated corpus is
    // mostly of one format.
    if (!table_) Start(line.attributes);
    // The cells are views into line and text. They stay valid only because Row is called before
    // Print returns and before the job refills them.
    cells_.clear();
    cells_.emplace_back(std::string_view(text));
    // The hit's numbers from ConcordNumbers fill the integer cells between the text's name and the
    // left context.
    for (const int32_t number : ConcordNumbers(line.hit)) cells_.emplace_back(int64_t{number});
    cells_.emplace_back(std::string_view(line.left));
    cells_.emplace_back(std::string_view(line.middle));
    cells_.emplace_back(std::string_view(line.right));
    // Attributes follow the first line's names in order. A name this line lacks becomes an empty
    // cell, and an attribute the first line did not have is left out.
    for (const std::string &name : attribute_names_) {
      const auto at = std::find_if(line.attributes.begin(), line.attributes.end(),
                                   [&](const auto &a) { return a.first == name; });
      cells_.emplace_back(at == line.attributes.end() ? std::string_view()
                                                      : std::string_view(at->second));
    }
    table_->Row(cells_);
  }

  // Writes the picture, and in text format the line of totals that ends the output.
  void Finish(const ConcordTotals &totals) {
    // When no line came, the table is started with only the fixed columns, so tsv and json still
    // get their TableWriter even for zero hits.
    if (format_ != OutputFormat::kText && !table_) Start({});
    if (picture_) {
      std::string error, note;
      // A failed write becomes a Failure. A note, such as the names of further images, is reported
      // on standard error as a "qv7: " line.
      if (!picture_->Write(&error, &note)) throw Failure("the picture: " + error);
      if (!note.empty()) std::cerr << "qv7: " << note << '\n';
    }
    // Only text output ends with the totals; tsv and json leave them to --info.
    if (format_ == OutputFormat::kText)
      std::cout << totals.hits << " hits in " << totals.texts << " texts; " << totals.words
                << " words, " << totals.sentences << " sentences, " << totals.paragraphs
                << " paragraphs\n";
  }

 private:
  // A line of text output: the left context right-aligned and the right context left-aligned
  // in --width characters, the hit between them, the text's name last; the names of these
  // columns head the first line.
  void PrintText(const ConcordLine &line, const std::string &text) {
    // The header precedes the first line only, so a run with no hits prints just the totals line.
    if (!text_header_written_) {
      text_header_written_ = true;
      std::cout << Padded("left", true) << "  hit  " << Padded("right", false) << "  file\n";
    }
    std::cout << Padded(line.left, true) << "  " << line.middle << "  " << Padded(line.right, false)
              << "  " << OnOneLine(text) << '\n';
  }

  // The text padded with spaces to --width characters (UTF-16 units), in front or after.
  std::string Padded(const std::string &context, bool in_front) const {
    // Widths count UTF-16 units, so a character outside the Basic Multilingual Plane counts as
    // two. With a width of 50, a left context of 45 units gets 5 spaces in front; a context of 50
    // or more is returned unpadded and unclipped.
    const size_t shown = platform::Utf8ToUtf16(context).size();
    if (shown >= settings_.width) return context;
    const std::string spaces(settings_.width - shown, ' ');
    return in_front ? spaces + context : context + spaces;
  }

  void AddToPicture(const ConcordLine &line) {
    ConcordPictureRow row;
    row.line = platform::Utf8ToUtf16(line.left);
    // The row is all three parts in one UTF-16 string. With a left context of 4 units and a hit of
    // 3, midpoint is 5 and hit is 3, and the hit occupies units 4 to 6 counted from 0.
    row.midpoint = static_cast<int32_t>(row.line.size()) + 1;
    const std::u16string middle = platform::Utf8ToUtf16(line.middle);
    row.hit = static_cast<int32_t>(middle.size());
    row.line += middle;
    row.line += platform::Utf8ToUtf16(line.right);
    // The search number chooses the hit's colours in the picture.
    row.search_number = line.hit.search_number;
    picture_->Add(std::move(row));
  }

  // The table, its columns those of every line and the attributes of the first.
  void Start(const std::vector<std::pair<std::string, std::string>> &attributes) {
    // attribute_names_ is filled only here, and Start runs once, so every later row uses the first
    // line's attribute names.
    std::vector<std::string> columns = ColumnNames();
    for (const auto &attribute : attributes) {
      attribute_names_.push_back(attribute.first);
      columns.push_back(attribute.first);
    }
    table_.emplace(std::cout, format_, std::move(columns));
  }

  const ConcordSettings &settings_;
  OutputFormat format_;
  std::unique_ptr<ConcordPicture> picture_;
  std::optional<TableWriter> table_;
  std::vector<std::string> attribute_names_;
  std::vector<Cell> cells_;  // the cells of the row being printed, kept for their memory
  bool text_header_written_ = false;
};

// The one row of --total, in any format.
void PrintTotals(const ConcordTotals &totals, OutputFormat format) {
  // Written as a table in every format, text included, under one fixed header.
  TableWriter table(std::cout, format,
                    {"hits", "texts_with_hits", "texts", "words", "sentences", "paragraphs"});
  table.Row({totals.hits, totals.texts_with_hits, totals.texts, totals.words, totals.sentences,
             totals.paragraphs});
}

// The settings come first, since the picture needs their lcid, and then the printer. Next, the
// index or the texts are searched while the sink prints each line as it arrives. Only after the
// job returns are the totals printed or the printer finished, and then the run info is written.
int RunConcord(const ParsedArguments &arguments) {
  const ConcordSettings settings = SettingsOf(arguments);
  const std::optional<ConcordPictureSettings> picture =
      PictureSettingsOf(arguments, settings.lcid_given, settings.lcid);
  const OutputFormat format = OutputFormatNamed(arguments.Value("--format", "text"));
  ConcordPrinter printer(settings, picture, format);
  Progress progress;
  ConcordTotals totals;
  try {
    const ConcordLineSink sink = [&](ConcordLine &&line, const std::string &text) {
      printer.Print(std::move(line), text);
    };
    // With --index the index answers, and only counts when --total is given. Without it,
    // RunConcordJob searches the texts and receives totals_only through the settings.
    if (arguments.Has("--index")) {
      const CorpusIndex index = CorpusIndex::Open(arguments.Value("--index"));
      const JobReports reports = ReportsOnTerminal(progress, "concord: ", "hits");
      totals = settings.totals_only ? CountIndexConcord(index, settings, reports)
                                    : RunIndexConcord(index, settings, sink, reports);
    } else {
      totals = RunConcordJob(settings, sink, ReportsOnTerminal(progress, "concord: ", "hits"));
    }
  } catch (const RegexRefused &refused) {
    throw UsageError("--regex '" + refused.pattern() + "': " + refused.reason());
  } catch (const RegexFailed &failed) {
    throw Failure(failed.text() + ": --regex '" + failed.pattern() + "': " + failed.reason());
  }
  if (settings.totals_only)
    PrintTotals(totals, format);
  else
    printer.Finish(totals);
  // The run info repeats the totals along with the search, corpus, sort and width that were used.
  RunInfo info;
  info.Add("hits", totals.hits);
  info.Add("texts", totals.texts);
  info.Add("texts_with_hits", totals.texts_with_hits);
  info.Add("words", totals.words);
  info.Add("sentences", totals.sentences);
  info.Add("paragraphs", totals.paragraphs);
  info.Add("search", SoughtOf(arguments));
  // With --index the corpus is named by its directory; otherwise it is named by the joined names
  // of the texts.
  info.Add("corpus",
           arguments.Has("--index") ? arguments.Value("--index") : JoinedNames(settings.texts));
  info.Add("sort", arguments.Value("--sort", "pos"));
  info.Add("width", static_cast<int64_t>(settings.width));
  WriteInfoIfAsked(arguments, info, format);
  return 0;
}

// The columns of tsv and json for the help, from the one table of columns: each name with its
// type, then its description wrapped below it.
std::string ColumnsHelp() {
  // Each description wraps at 88 characters under a five-space indent.
  constexpr size_t kWidth = 88;
  std::string help = "Columns of tsv and json (docs/concordance-lines.md):\n";
  for (const ConcordColumn &column : ConcordColumns()) {
    help += std::string("  ") + column.name +
            (column.type == ColumnType::kInteger ? " (integer)\n" : " (text)\n");
    std::string line = "     ";
    const std::string description = column.description;
    // Splits on single spaces; start jumps past each space, and the last word ends at the end of
    // the description.
    for (size_t start = 0; start < description.size();) {
      size_t end = description.find(' ', start);
      if (end == std::string::npos) end = description.size();
      const std::string word = description.substr(start, end - start);
      // Each word costs one space plus its length: a line of 85 characters and a word of 3 make
      // 89, which is over 88, so the line is written and the word starts a new one.
      if (line.size() + 1 + word.size() > kWidth) {
        help += line + "\n";
        line = "     ";
      }
      line += " " + word;
      start = end + 1;
    }
    help += line + "\n";
  }
  help +=
      "A hit in an annotated text (docs/corpus-formats.md) also has the attributes of its\n"
      "token, as columns after right named as the first line's text names them (lemma, upos,\n"
      "...; the values of a multiword token's parts joined by +).\n";
  help.pop_back();  // the help's paragraphs end without a line break
  return help;
}

}  // namespace

// The last paragraph of the description is the column list from ColumnsHelp, and RunConcord runs
// the command with the parsed arguments.
CommandSpec ConcordCommand() {
  CommandSpec spec{
      "concord",
      "SEARCHWORDS TEXT ... | --regex PATTERN ... TEXT ... | --cql QUERY TEXT ... | "
      "--index DIR SEARCHWORDS",
      "a concordance of search words",
      "Finds every hit of the search words in the texts (files, folders, zip archives, or -\n"
      "for standard input; a folder's files under --mask, its sub-folders with --recurse,\n"
      "an archive's members under --zip-mask) and prints one concordance line per hit: the hit\n"
      "centred between WIDTH characters of left and right context. In text format each line\n"
      "is the left context, the hit, the right context and the text's name (under a line\n"
      "naming these columns), and a line of totals (hits, texts, words, sentences,\n"
      "paragraphs) ends the output; tsv holds the column names and the rows only, json the\n"
      "rows only, and --info prints the totals on standard error.\n\n"
      "Which rows: the hits in text order (texts as they are read, each text's hits by\n"
      "position); with --sample N, N of them drawn at random (a reservoir over the hits in\n"
      "that order from std::mt19937_64(--seed), docs/concordance-lines.md); sorted by --sort,\n"
      "ties in text order; then with --from N and --count M only rows N to N+M-1 (from 0)\n"
      "of that order. The totals are always those of every hit. --total prints only the\n"
      "totals, as one row: hits, texts_with_hits, texts, words, sentences, paragraphs.\n\n"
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
      "With --cql the tokens of annotated texts are searched for a CQL query (docs/cql.md):\n"
      "[attr=\"regex\"] tokens with %c and %d flags and & | ! inside brackets, sequences,\n"
      "groups with |, repetition ({n,m} ? * +), 'within s' (p, head, div) and a filter\n"
      "':: match.text_KEY=\"regex\"'. Hits are leftmost-longest and do not overlap; each is a\n"
      "line from its first token's start to its last token's end. A plain text, or a text\n"
      "without an attribute the query names, is a warning and the run goes on; a search\n"
      "longer than --regex-timeout seconds in a text is one too.\n\n"
      "Each text is recognised from its bytes (a byte-order mark or signature, UTF-16 without\n"
      "one, valid UTF-8, else 8-bit text) and converted to UTF-16; 8-bit texts are read in\n"
      "the code page of --code-page, else of --locale, else the ANSI code page\n"
      "(QV7_ANSI_CODEPAGE). With --bytes they are searched as bytes instead.\n\n"
      "With --png or --pdf the lines are also drawn, one row per hit: the hit at the centre\n"
      "in the colours of its search word (exactly its characters, not the punctuation next to\n"
      "it), right-to-left text (Hebrew, Arabic ...) laid out right to left. The direction\n"
      "comes from --locale, else from the first character of each line with a direction of\n"
      "its own. No line is left out: a PNG image is at most 16384 pixels high, so the lines\n"
      "that do not fit go on to further images beside it (FILE-2.png, FILE-3.png ...), named\n"
      "on standard error; a PDF has pages of A4, or Letter where the locale measures in\n"
      "inches, headed by the search words and numbered at the foot.\n\n"
      "A text that cannot be read or is too long to search (2^31 - 1 characters or more) is\n"
      "a warning 'qv7: warning: NAME: why' and is skipped; an archive among an archive's\n"
      "members is read for its members (outer.zip:inner.zip:member). When not one text\n"
      "could be read the run fails: 'qv7: no text could be read', exit status 1.\n\n"
      "With --index DIR no texts are given: the texts are those of the index (qv7 index\n"
      "build), read with the options it was built with (so the options that choose or read\n"
      "texts cannot be given), and the lines and totals are those concord gives over that\n"
      "corpus. Texts that the index's lexicon shows cannot hold a hit are not searched.\n\n" +
          ColumnsHelp(),
      ConcordOptions(),
      RunConcord};
  return spec;
}

}  // namespace qv7
