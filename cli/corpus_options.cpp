/*
 * Builds the option tables that corpus commands share and turns parsed arguments into their
 * settings: walking and format choices, threads, code page, tag suffix, word rule, and lemma and
 * stop lists. Each parser raises UsageError, naming the option and the value it refused. The file
 * ends with the terminal reporting for jobs, with warnings on standard error and progress lines
 * built from each report.
 */
#include "cli/corpus_options.h"

#include <algorithm>
#include <climits>
#include <iostream>
#include <utility>

#include "platform/utf16_text.h"
#include "runtime1/corpus/parallel_texts.h"
#include "runtime1/index/corpus_index.h"
#include "runtime1/jobs/list_files.h"
#include "runtime1/text/text_files.h"

namespace qv7 {

// Help text on the format of list files, shown by the commands that take --lemmas and --stop.
const char *const kCorpusListFiles =
    "List files (--lemmas, --stop) are read as texts are: UTF-8 or UTF-16 with or without a\n"
    "mark, else 8-bit text in the ANSI code page. Lines starting with ';' are comments, and\n"
    "commas separate entries (unless --allow-commas). Lemma lists have lines\n"
    "\"HEADWORD -> form, form\" (lines without an arrow add forms to the last headword) or\n"
    "\"headword<TAB>form\", mixed as you like. A list that yields no entry is refused with\n"
    "the line that failed and why.";

std::vector<OptionSpec> CorpusWalkOptions(const CorpusWalk &defaults) {
  // An empty mask set is shown as "none", because an empty zip mask means no archive members are
  // read.
  const auto shown = [](const std::u16string &masks) {
    return masks.empty() ? std::string("none") : platform::Utf16ToUtf8(masks);
  };
  return {
      {"--mask", "MASKS",
       "files of folders to read, ';'-separated (default " + shown(defaults.masks) + ")"},
      {"--zip-mask", "MASKS",
       "members of zip archives to read, ';'-separated (default " + shown(defaults.zip_masks) +
           ")"},
      {"--exclude-dirs", "NAMES", "folders left out at any depth, ';'-separated masks"},
      {"--exclude-ext", "EXTS", "extensions left out, ';'-separated (bak;tmp)"},
      {"--recurse", "", "read the sub-folders of folders too"},
  };
}

std::vector<OptionSpec> CorpusFormatOptions() {
  return {
      {"--format-in", "NAME",
       "read every text as this format (" + CorpusFormatNames() +
           "); default: told by each file's name and content"},
      {"--attributes", "NAMES",
       "names of a vertical file's columns, comma-separated, the first the word form "
       "(default: the file's #attributes comment)"},
      {"--where", "KEY=VALUE",
       "only texts whose metadata KEY matches VALUE (wildcards * and ?; repeatable: all must "
       "hold)",
       true},
      {"--text", "MASK",
       "only texts whose names match MASK (wildcards * and ?, as qv7 names texts: "
       "folder/a.txt, corpus.zip:a.txt, file.vrt#id; repeatable: any may match)",
       true},
  };
}

// KEY=VALUE of a --where or --attr value; raises UsageError naming the option otherwise.
std::pair<std::string, std::u16string> KeyAndPattern(const std::string &option,
                                                     const std::string &value) {
  // The split is at the first '=', so the value may contain more: "genre=a=b" gives key "genre"
  // and pattern "a=b". A missing '=', an empty key or an empty value is refused.
  const size_t equals = value.find('=');
  if (equals == std::string::npos || equals == 0 || equals + 1 == value.size())
    throw UsageError(option + " wants KEY=VALUE, not '" + value + "'");
  return {value.substr(0, equals), platform::Utf8ToUtf16(value.substr(equals + 1))};
}

CorpusWalk CorpusWalkFrom(const ParsedArguments &arguments, CorpusWalk walk) {
  // A mask replaces its default only when the option is given, so the defaults passed in survive
  // otherwise.
  const auto masks = [&](const char *option, std::u16string &into) {
    if (arguments.Has(option)) into = platform::Utf8ToUtf16(arguments.Value(option));
  };
  masks("--mask", walk.masks);
  masks("--zip-mask", walk.zip_masks);
  masks("--exclude-dirs", walk.exclude_dirs);
  if (arguments.Has("--exclude-ext"))
    walk.exclude_ext = ExtensionsWithDots(platform::Utf8ToUtf16(arguments.Value("--exclude-ext")));
  // Set from the arguments alone, so a default of true turns false when --recurse is absent.
  walk.recurse = arguments.Has("--recurse");
  if (arguments.Has("--format-in")) {
    const std::string name = arguments.Value("--format-in");
    walk.formats.forced = CorpusFormatNamed(name);
    // An unknown format name leaves `forced` empty, which is refused here with the list of known
    // names.
    if (!walk.formats.forced)
      throw UsageError("--format-in wants one of " + CorpusFormatNames() + ", not '" + name + "'");
  }
  if (arguments.Has("--attributes")) {
    // Given attributes replace the default columns instead of adding to them.
    walk.formats.vertical_attributes.clear();
    const std::string names = arguments.Value("--attributes");
    size_t start = 0;
    // Looping while start <= size lets the last piece, which has no comma after it, be taken.
    // Empty pieces are skipped: "word,,lemma," gives word and lemma, and the loop ends when start
    // reaches size + 1.
    while (start <= names.size()) {
      const size_t comma = std::min(names.find(',', start), names.size());
      if (comma > start)
        walk.formats.vertical_attributes.push_back(names.substr(start, comma - start));
      start = comma + 1;
    }
    if (walk.formats.vertical_attributes.empty())
      throw UsageError("--attributes wants column names, comma-separated");
  }
  // Each --where and --text adds a condition, in the order given.
  for (const std::string &condition : arguments.Values("--where"))
    walk.where.push_back(KeyAndPattern("--where", condition));
  for (const std::string &mask : arguments.Values("--text"))
    walk.text_names.push_back(platform::Utf8ToUtf16(mask));
  return walk;
}

OptionSpec IndexOption() {
  return {"--index", "DIR",
          "read the texts of the corpus index in DIR (qv7 index build) instead of texts given: "
          "the same results, without reading the corpus again; --where takes a subcorpus"};
}

void RefuseReadingOptionsWithIndex(const ParsedArguments &arguments,
                                   std::initializer_list<const char *> more) {
  // With --index the texts come from the index, so each option that chooses or decodes texts is
  // refused; `more` adds a command's own.
  if (!arguments.Has("--index")) return;
  std::vector<const char *> refused = {"--mask",        "--zip-mask",  "--exclude-dirs",
                                       "--exclude-ext", "--recurse",   "--format-in",
                                       "--attributes",  "--code-page", "--tag-suffix"};
  refused.insert(refused.end(), more.begin(), more.end());
  for (const char *option : refused)
    if (arguments.Has(option))
      throw UsageError(std::string(option) +
                       " cannot go with --index: the index's texts were chosen and read by the "
                       "options it was built with");
}

OptionSpec ThreadsOption() {
  return {"--threads", "N",
          "read and count the texts on N threads (default 0: one per core; 1: one after "
          "another on one thread); the results are the same"};
}

int32_t ThreadsOf(const ParsedArguments &arguments) {
  // The number given, from 0 to kMostWorkers, is turned into a worker count by WorkersFor.
  return WorkersFor(static_cast<int32_t>(arguments.Integer("--threads", 0, 0, kMostWorkers)));
}

OptionSpec CodePageOption() {
  return {"--code-page", "N",
          "code page of 8-bit texts: a number (0: the ANSI code page) or auto for ICU's guess "
          "per text (--codepage is the same option)",
          false, "--codepage"};
}

uint32_t CodePageOf(const ParsedArguments &arguments, uint32_t fallback) {
  if (!arguments.Has("--code-page")) return fallback;
  // "auto" is checked before the number is read, because it is not a number.
  if (arguments.Value("--code-page") == "auto") return kGuessedCodePage;
  const auto page = static_cast<uint32_t>(arguments.Integer("--code-page", 0, 0, 65535));
  // The range check alone lets any number through, so CheckCodePage checks the page itself.
  CheckCodePage("--code-page", page);
  return page;
}

OptionSpec TagSuffixOption() {
  return {"--tag-suffix", "C",
          "drop each token's part from its last C on (word/tag: --tag-suffix /): tags are "
          "hidden and words matched without them"};
}

char16_t TagSuffixOf(const ParsedArguments &arguments) {
  const std::u16string suffix = platform::Utf8ToUtf16(arguments.Value("--tag-suffix"));
  // One UTF-16 unit at most; empty gives 0, meaning no suffix.
  if (suffix.size() > 1) throw UsageError("--tag-suffix wants one character");
  return suffix.empty() ? char16_t{0} : suffix[0];
}

OptionSpec WordsOption() {
  return {"--words", "W",
          "spaces (default: runs of letters and digits) or icu (ICU's word break, for scripts "
          "written without spaces)"};
}

bool IcuWordsNamed(const std::string &name) {
  // Only the two names are accepted, and only "icu" gives true.
  if (name != "spaces" && name != "icu")
    throw UsageError("--words wants spaces or icu, not '" + name + "'");
  return name == "icu";
}

std::vector<OptionSpec> CorpusListOptions() {
  std::vector<OptionSpec> options = {
      {"--tag-span", "N", "remove tags <...> of at most N characters (default 0: keep them)"},
      TagSuffixOption(),
      CodePageOption(),
      {"--allowed", "CHARS",
       "characters allowed inside words, such as ' or - (\"don't\" one word with --allowed \"'\")"},
      WordsOption(),
      {"--lemmas", "LIST", "merge the forms of each headword of this lemma list into one entry"},
      {"--stop", "LIST", "leave out the words of this stop list"},
      {"--show", "CASE",
       "how entries are shown: lower (default), upper, or first (spelled as first met)"}};
  // The walking, format and index options follow the counting options, in help order.
  for (const OptionSpec &option : CorpusWalkOptions(CorpusWalk{})) options.push_back(option);
  for (const OptionSpec &option : CorpusFormatOptions()) options.push_back(option);
  options.push_back(IndexOption());
  options.push_back({"--by", "ATTR",
                     "what is listed: word (the words by the word rule; the default), form (the "
                     "tokens of annotated texts), or an attribute of theirs: lemma, pos, ..."});
  options.push_back({"--locale", "LCID",
                     "locale of collocates' node search, decimal or 0x hex (default 0x0409); "
                     "lists are looked up as the words are counted"});
  options.push_back({"--ignore-case", "",
                     "kept for older command lines: lists are always looked up as the words are "
                     "counted, case ignored"});
  options.push_back(
      {"--allow-commas", "", "commas belong to list entries instead of separating them"});
  return options;
}

CorpusListSettings CorpusListSettingsOf(const ParsedArguments &arguments, int32_t n) {
  CorpusListSettings s;
  s.count.n = n;
  s.count.tag_span = static_cast<int32_t>(arguments.Integer("--tag-span", 0, 0, INT32_MAX));
  s.count.tag_suffix = TagSuffixOf(arguments);
  s.count.code_page = CodePageOf(arguments, 0);
  s.count.allowed = platform::Utf8ToUtf16(arguments.Value("--allowed"));
  s.count.walk = CorpusWalkFrom(arguments, CorpusWalk{});
  s.count.icu_words = IcuWordsNamed(arguments.Value("--words", "spaces"));
  s.count.by = arguments.Value("--by", "word");
  // Called after the walk is parsed; with --index it refuses any reading option given, before the
  // index is opened.
  RefuseReadingOptionsWithIndex(arguments);
  if (arguments.Has("--index"))
    s.count.index =
        std::make_shared<const CorpusIndex>(CorpusIndex::Open(arguments.Value("--index")));
  // An empty value, as in "--by=", would name no attribute.
  if (s.count.by.empty()) throw UsageError("--by wants word, form or an attribute's name");
  const std::string shown = arguments.Value("--show", "lower");
  const std::optional<WordsShown> words_shown = WordsShownNamed(shown);
  if (!words_shown) throw UsageError("--show wants lower, upper or first, not '" + shown + "'");
  s.shown = *words_shown;
  const std::string lemmas = arguments.Value("--lemmas"), stop = arguments.Value("--stop");
  // Lists are built only when at least one is named; otherwise `lists` stays as made. The flag is
  // whether commas belong to entries.
  if (!lemmas.empty() || !stop.empty())
    s.lists = std::make_shared<ListsFromFiles>(
        lemmas, stop, ListFileSettings{arguments.Has("--allow-commas"), 0});
  return s;
}

void PrintWarning(const TextProblem &problem) {
  // The same one-line form as Warn in the corpus input unit.
  std::cerr << "qv7: warning: " << problem.text << ": " << problem.problem << '\n';
}

JobReports ReportsOnTerminal(Progress &progress, std::string prefix, std::string what) {
  // `progress` is captured by reference, so it must outlive the returned reports; prefix and what
  // are moved in.
  return {PrintWarning, [&progress, prefix = std::move(prefix),
                         what = std::move(what)](const JobProgress &report) {
            if (report.finished) {
              // The final report ends the progress display and prints no count line.
              progress.Finish();
              return;
            }
            // For example, prefix "counting ", 12 texts, count 3400 and what "words" give
            // "counting 12 texts, 3400 words".
            progress.Report(prefix + std::to_string(report.texts) + " texts, " +
                            std::to_string(report.count) + " " + what);
          }};
}

}  // namespace qv7
