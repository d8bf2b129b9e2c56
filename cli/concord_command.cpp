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
#include "cli/corpus_options.h"
#include "cli/progress.h"
#include "cli/run_info.h"
#include "cli/table_output.h"
#include "platform/code_pages.h"
#include "platform/utf16_text.h"
#include "runtime1/jobs/concord_job.h"
#include "runtime1/text/myUnicodeNew.h"
#include "runtime1/text/text_files.h"

namespace qv7 {

namespace {

std::pair<int32_t, int32_t> HorizonOf(const std::string &text) {
  const size_t comma = text.find(',');
  const auto left = ParseInteger(text.substr(0, comma), 0, 1000);
  const auto right =
      comma == std::string::npos ? left : ParseInteger(text.substr(comma + 1), 0, 1000);
  if (!left || !right)
    throw UsageError("--horizon wants L,R (words to the left and right), not '" + text + "'");
  return {static_cast<int32_t>(*left), static_cast<int32_t>(*right)};
}

// The search words or regular expressions, and the texts, of the operands and options.
void SoughtAndTexts(const ParsedArguments &arguments, ConcordSettings &settings) {
  const std::vector<std::string> &operands = arguments.Operands();
  if (arguments.Has("--regex")) {
    if (operands.empty()) throw UsageError("concord --regex wants at least one text");
    for (const std::string &pattern : arguments.Values("--regex"))
      settings.regexes.push_back(platform::Utf8ToUtf16(pattern));
    settings.texts = operands;
  } else {
    if (operands.size() < 2) throw UsageError("concord wants search words and at least one text");
    settings.search_words = platform::Utf8ToUtf16(operands[0]);
    settings.texts.assign(operands.begin() + 1, operands.end());
  }
  settings.regex_timeout_ms = 1000 * arguments.Integer("--regex-timeout", 10, 1, 86400);
  settings.icu_words = IcuWordsNamed(arguments.Value("--words", "spaces"));
  if ((settings.icu_words || !settings.regexes.empty()) && arguments.Has("--bytes"))
    throw UsageError("--bytes cannot go with --regex or --words icu, which search UTF-16 text");
}

// The picture options, when --png or --pdf asks for a picture.
std::optional<ConcordPictureSettings> PictureSettingsOf(const ParsedArguments &arguments,
                                                        bool lcid_given, uint32_t lcid) {
  if (!arguments.Has("--png") && !arguments.Has("--pdf")) {
    for (const char *option : {"--pixels", "--font", "--size", "--style", "--wrap"})
      if (arguments.Has(option)) throw UsageError(std::string(option) + " needs --png or --pdf");
    return std::nullopt;
  }
  ConcordPictureSettings picture;
  picture.png = arguments.Value("--png");
  picture.pdf = arguments.Value("--pdf");
  if ((arguments.Has("--png") && picture.png.empty()) ||
      (arguments.Has("--pdf") && picture.pdf.empty()))
    throw UsageError("--png and --pdf want a file name");
  picture.width = static_cast<int32_t>(arguments.Integer("--pixels", 800, 100, 16384));
  picture.font = platform::Utf8ToUtf16(arguments.Value("--font", "DejaVu Sans"));
  picture.points = static_cast<int32_t>(arguments.Integer("--size", 11, 4, 200));
  picture.style = static_cast<uint8_t>(arguments.Integer("--style", 7, 0, 255));
  picture.wrap = arguments.Has("--wrap");
  if (lcid_given) picture.lcid = lcid;
  const std::string sought = arguments.Has("--regex") ? JoinedNames(arguments.Values("--regex"))
                                                      : arguments.Operands().front();
  picture.title = platform::Utf8ToUtf16("qv7 concord: " + sought);
  return picture;
}

// The settings of the job the arguments ask for (the picture's are PictureSettingsOf's).
ConcordSettings SettingsOf(const ParsedArguments &arguments) {
  ConcordSettings settings;
  SoughtAndTexts(arguments, settings);
  settings.lcid = LocaleOption(arguments, 0x0409);
  settings.lcid_given = arguments.Has("--locale");
  if (settings.lcid_given) settings.code_page = LCIDToCodePage(settings.lcid);
  settings.code_page = CodePageOf(arguments, settings.code_page);
  settings.bytes = arguments.Has("--bytes");
  settings.width = static_cast<size_t>(arguments.Integer("--width", 50, 0, 10000));
  const std::string sort = arguments.Value("--sort", "pos");
  if (!SetConcordSort(sort, settings))
    throw UsageError(
        "--sort wants pos, file or up to three of leftN and rightN (N 1 to 9, '-' "
        "before one for descending), not '" +
        sort + "'");
  settings.case_sensitive = arguments.Has("--case");
  settings.limit = static_cast<int32_t>(arguments.Integer("--limit", 0, 0, INT32_MAX));
  settings.skip_punctuation = arguments.Has("--skip-punctuation");
  settings.allowed = platform::Utf8ToUtf16(arguments.Value("--allowed"));
  settings.tag_suffix = TagSuffixOf(arguments);
  settings.context_word = platform::Utf8ToUtf16(arguments.Value("--context"));
  if (arguments.Has("--horizon")) {
    if (settings.context_word.empty()) throw UsageError("--horizon needs --context");
    std::tie(settings.horizon_left, settings.horizon_right) =
        HorizonOf(arguments.Value("--horizon"));
  }
  settings.walk = CorpusWalkFrom(arguments, CorpusWalk{});
  for (const std::string &filter : arguments.Values("--attr"))
    settings.attribute_filters.push_back(KeyAndPattern("--attr", filter));
  settings.line_attributes = true;
  return settings;
}

std::vector<OptionSpec> ConcordOptions() {
  std::vector<OptionSpec> options = {
      {"--width", "N", "characters of context on each side (default 50)"},
      {"--sort", "KEYS",
       "pos (text order, the default), file, or up to three levels of words around the hit, "
       "leftN or rightN (N 1 to 9: the Nth word to the left or right), '-' before one for "
       "descending: right1,right2,-left1; words compare by the locale's collation, case "
       "ignored"},
      {"--case", "", "case-sensitive search"},
      {"--limit", "N", "at most N hits of each search word in each text"},
      {"--skip-punctuation", "", "punctuation between the words of a phrase is passed over"},
      {"--allowed", "CHARS", "characters allowed inside words, such as - or '"},
      TagSuffixOption(),
      {"--context", "WORD", "keep only hits with this word nearby (see --horizon)"},
      {"--attr", "ATTR=VALUE",
       "keep only hits on tokens of annotated texts whose attribute matches VALUE (wildcards * "
       "and ?, ==VALUE== for case; repeatable: all must hold), e.g. pos=NN*",
       true},
      {"--horizon", "L,R", "words to the left and right searched for --context (default 5,5)"},
      {"--locale", "LCID", "locale of the texts, decimal or 0x hex (default 0x0409)"},
      CodePageOption(),
      {"--bytes", "", "search 8-bit texts as bytes in their code page"},
      {"--regex", "PATTERN", "search for an ICU regular expression instead of search words", true},
      {"--regex-timeout", "S",
       "seconds each regular expression or search word may take per text (default 10)"},
      WordsOption(),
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
  std::vector<OptionSpec> walk = CorpusWalkOptions(CorpusWalk{});
  for (const OptionSpec &option : CorpusFormatOptions()) walk.push_back(option);
  options.insert(options.end(), walk.begin(), walk.end());
  return options;
}

std::vector<std::string> ColumnNames() {
  std::vector<std::string> names;
  for (const ConcordColumn &column : ConcordColumns()) names.emplace_back(column.name);
  return names;
}

// Prints the lines the job hands on, and adds them to the picture when one is asked for.
class ConcordPrinter {
 public:
  ConcordPrinter(const ConcordSettings &settings,
                 const std::optional<ConcordPictureSettings> &picture, OutputFormat format)
      : settings_(settings), format_(format) {
    if (picture) picture_ = std::make_unique<ConcordPicture>(*picture);
  }

  // Prints a line. Its texts are only read, so that the job may refill them for the next hit.
  void Print(ConcordLine &&line, const std::string &text) {
    if (picture_) AddToPicture(line);
    if (format_ == OutputFormat::kText) {
      PrintText(line, text);
      return;
    }
    // The columns of the hits' attributes are those of the first line: an annotated corpus is
    // mostly of one format.
    if (!table_) Start(line.attributes);
    cells_.clear();
    cells_.emplace_back(std::string_view(text));
    for (const int32_t number : ConcordNumbers(line.hit)) cells_.emplace_back(int64_t{number});
    cells_.emplace_back(std::string_view(line.left));
    cells_.emplace_back(std::string_view(line.middle));
    cells_.emplace_back(std::string_view(line.right));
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
    if (format_ != OutputFormat::kText && !table_) Start({});
    if (picture_) {
      std::string error, note;
      if (!picture_->Write(&error, &note)) throw Failure("the picture: " + error);
      if (!note.empty()) std::cerr << "qv7: " << note << '\n';
    }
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
    if (!text_header_written_) {
      text_header_written_ = true;
      std::cout << Padded("left", true) << "  hit  " << Padded("right", false) << "  file\n";
    }
    std::cout << Padded(line.left, true) << "  " << line.middle << "  " << Padded(line.right, false)
              << "  " << OnOneLine(text) << '\n';
  }

  // The text padded with spaces to --width characters (UTF-16 units), in front or after.
  std::string Padded(const std::string &context, bool in_front) const {
    const size_t shown = platform::Utf8ToUtf16(context).size();
    if (shown >= settings_.width) return context;
    const std::string spaces(settings_.width - shown, ' ');
    return in_front ? spaces + context : context + spaces;
  }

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

  // The table, its columns those of every line and the attributes of the first.
  void Start(const std::vector<std::pair<std::string, std::string>> &attributes) {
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

int RunConcord(const ParsedArguments &arguments) {
  const ConcordSettings settings = SettingsOf(arguments);
  const std::optional<ConcordPictureSettings> picture =
      PictureSettingsOf(arguments, settings.lcid_given, settings.lcid);
  const OutputFormat format = OutputFormatNamed(arguments.Value("--format", "text"));
  ConcordPrinter printer(settings, picture, format);
  Progress progress;
  ConcordTotals totals;
  try {
    totals = RunConcordJob(
        settings,
        [&](ConcordLine &&line, const std::string &text) { printer.Print(std::move(line), text); },
        ReportsOnTerminal(progress, "concord: ", "hits"));
  } catch (const RegexRefused &refused) {
    throw UsageError("--regex '" + refused.pattern() + "': " + refused.reason());
  } catch (const RegexFailed &failed) {
    throw Failure(failed.text() + ": --regex '" + failed.pattern() + "': " + failed.reason());
  }
  printer.Finish(totals);
  RunInfo info;
  info.Add("hits", totals.hits);
  info.Add("texts", totals.texts);
  info.Add("words", totals.words);
  info.Add("sentences", totals.sentences);
  info.Add("paragraphs", totals.paragraphs);
  info.Add("search", arguments.Has("--regex") ? JoinedNames(arguments.Values("--regex"))
                                              : arguments.Operands()[0]);
  info.Add("corpus", JoinedNames(settings.texts));
  info.Add("sort", arguments.Value("--sort", "pos"));
  info.Add("width", static_cast<int64_t>(settings.width));
  WriteInfoIfAsked(arguments, info, format);
  return 0;
}

// The columns of tsv and json for the help, from the one table of columns: each name with its
// type, then its description wrapped below it.
std::string ColumnsHelp() {
  constexpr size_t kWidth = 88;
  std::string help = "Columns of tsv and json (docs/concordance-lines.md):\n";
  for (const ConcordColumn &column : ConcordColumns()) {
    help += std::string("  ") + column.name +
            (column.type == ColumnType::kInteger ? " (integer)\n" : " (text)\n");
    std::string line = "     ";
    const std::string description = column.description;
    for (size_t start = 0; start < description.size();) {
      size_t end = description.find(' ', start);
      if (end == std::string::npos) end = description.size();
      const std::string word = description.substr(start, end - start);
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

CommandSpec ConcordCommand() {
  CommandSpec spec{
      "concord",
      "SEARCHWORDS TEXT ... | --regex PATTERN ... TEXT ...",
      "a concordance of search words",
      "Finds every hit of the search words in the texts (files, folders, zip archives, or -\n"
      "for standard input; a folder's files under --mask, its sub-folders with --recurse,\n"
      "an archive's members under --zip-mask) and prints one concordance line per hit: the hit\n"
      "centred between WIDTH characters of left and right context. In text format each line\n"
      "is the left context, the hit, the right context and the text's name (under a line\n"
      "naming these columns), and a line of totals (hits, texts, words, sentences,\n"
      "paragraphs) ends the output; tsv holds the column names and the rows only, json the\n"
      "rows only, and --info prints the totals on standard error.\n\n"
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
      "could be read the run fails: 'qv7: no text could be read', exit status 1.\n\n" +
          ColumnsHelp(),
      ConcordOptions(),
      RunConcord};
  return spec;
}

}  // namespace qv7
