// qv7 index: `index build CORPUS ... -o DIR` writes the index of a corpus (BuildIndex,
// runtime1/jobs/index_jobs.h), `index add CORPUS ... -o DIR` adds texts to one (AddToIndex) and
// `index info DIR` prints what an index holds: its manifest, its texts and the sizes of its
// files.
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/corpus_options.h"
#include "cli/progress.h"
#include "cli/table_output.h"
#include "platform/utf16_text.h"
#include "runtime1/jobs/index_jobs.h"
#include "runtime1/text/myUnicodeNew.h"

namespace qv7 {

namespace {

// The corpus options the arguments give, as the manifest records them.
std::vector<std::pair<std::string, std::string>> OptionsGiven(const ParsedArguments &arguments) {
  // Records only the options given, in this list's fixed order, with the key taken two characters
  // in, so "--mask" is stored as "mask". --recurse is a flag stored as "yes", and each --where is
  // its own entry, kept in the order given.
  std::vector<std::pair<std::string, std::string>> given;
  for (const char *option :
       {"--mask", "--zip-mask", "--exclude-dirs", "--exclude-ext", "--format-in", "--attributes",
        "--locale", "--code-page", "--tag-suffix", "--words"})
    if (arguments.Has(option)) given.emplace_back(option + 2, arguments.Value(option));
  if (arguments.Has("--recurse")) given.emplace_back("recurse", "yes");
  for (const std::string &where : arguments.Values("--where")) given.emplace_back("where", where);
  return given;
}

// The corpus operands and the index's folder of `index build` or `index add`.
struct CorpusAndFolder {
  std::vector<std::string> corpus;
  std::string folder;
};
// Operand 0 is the subcommand word, so the corpora are the operands after it; RunIndex has already
// made sure there is one. The folder comes from --output or its -o alias, and an empty one is
// refused.
CorpusAndFolder CorpusAndFolderOf(const ParsedArguments &arguments, const std::string &job) {
  std::vector<std::string> corpus(arguments.Operands().begin() + 1, arguments.Operands().end());
  if (corpus.empty()) throw UsageError("index " + job + " wants at least one corpus");
  const std::string folder = arguments.Value("--output");
  if (folder.empty()) throw UsageError("index " + job + " wants -o DIR, the index's folder");
  return {std::move(corpus), folder};
}

// Writes the index with progress on the terminal and says what it holds.
int WriteIndex(const std::string &folder,
               const std::function<IndexManifest(const JobReports &)> &write) {
  // The progress display stays alive while write runs, since the job reports go through it. The
  // closing summary goes to stderr and leaves stdout empty.
  Progress progress;
  const IndexManifest manifest = write(ReportsOnTerminal(progress, "index: ", "tokens"));
  std::cerr << "qv7: index of " << manifest.texts << " texts, " << manifest.tokens
            << " tokens written to " << folder << '\n';
  return 0;
}

// Collects every build setting from the arguments, then lets WriteIndex run BuildIndex with them.
int RunBuild(const ParsedArguments &arguments) {
  const CorpusAndFolder given = CorpusAndFolderOf(arguments, "build");
  IndexBuildSettings settings;
  // Words are split on spaces unless IcuWordsNamed accepts the --words value; the default value is
  // "spaces".
  settings.words = IcuWordsNamed(arguments.Value("--words", "spaces")) ? IndexWordRule::kIcu
                                                                       : IndexWordRule::kSpaces;
  // The locale defaults to 0x0409. Its code page becomes the fallback only when --locale was
  // given, and CodePageOf is called after that, so the fallback is the locale's page when
  // --code-page is absent.
  settings.lcid = LocaleOption(arguments, 0x0409);
  settings.lcid_given = arguments.Has("--locale");
  if (settings.lcid_given) settings.code_page = LCIDToCodePage(settings.lcid);
  settings.code_page = CodePageOf(arguments, settings.code_page);
  settings.tag_suffix = TagSuffixOf(arguments);
  settings.walk = CorpusWalkFrom(arguments, CorpusWalk{});
  // The options given are stored in the manifest, so index info can show them later.
  settings.options = OptionsGiven(arguments);
  settings.threads = ThreadsOf(arguments);
  return WriteIndex(given.folder, [&](const JobReports &reports) {
    return BuildIndex(given.corpus, settings, given.folder, reports);
  });
}

// Adds texts to an existing index. Word rule, locale, code page and tag suffix are refused because
// the added texts are read with the settings the index already holds, so only the corpus walk and
// thread count come from the arguments.
int RunAdd(const ParsedArguments &arguments) {
  const CorpusAndFolder given = CorpusAndFolderOf(arguments, "add");
  for (const char *option : {"--words", "--locale", "--code-page", "--tag-suffix"})
    if (arguments.Has(option))
      throw UsageError(std::string("index add reads texts with the index's own ") + option);
  IndexBuildSettings settings;
  settings.walk = CorpusWalkFrom(arguments, CorpusWalk{});
  settings.threads = ThreadsOf(arguments);
  return WriteIndex(given.folder, [&](const JobReports &reports) {
    return AddToIndex(given.corpus, settings, given.folder, reports);
  });
}

// Any rule other than kIcu is named "spaces".
const char *WordRuleName(IndexWordRule rule) {
  return rule == IndexWordRule::kIcu ? "icu" : "spaces";
}

// Operand 0 is "info", so exactly two operands mean one folder. Rows come in a fixed order:
// manifest, options, attributes, totals, sources, files, then texts. The size column carries a
// number only where one applies and 0 elsewhere.
int RunInfo(const ParsedArguments &arguments) {
  if (arguments.Operands().size() != 2) throw UsageError("index info wants one index folder");
  const CorpusIndex index = CorpusIndex::Open(arguments.Operands()[1]);
  const IndexManifest &m = index.manifest();
  TableWriter table(std::cout, OutputFormatNamed(arguments.Value("--format", "text")),
                    {"kind", "name", "value", "size"});
  const auto row = [&](std::string_view kind, std::string_view name, std::string_view value,
                       int64_t size) {
    table.Row({kind, name, value, size});
  };
  row("manifest", "version", std::to_string(m.version), 0);
  row("manifest", "words", WordRuleName(m.word_rule), 0);
  row("manifest", "locale", std::to_string(m.lcid), 0);
  row("manifest", "code_page", std::to_string(m.code_page), 0);
  for (const auto &[name, value] : m.options) row("option", name, value, 0);
  for (const std::string &name : m.attributes) row("attribute", name, "", 0);
  row("total", "texts", "", static_cast<int64_t>(m.texts));
  row("total", "tokens", "", static_cast<int64_t>(m.tokens));
  row("total", "characters", "", static_cast<int64_t>(m.characters));
  for (const IndexSource &source : m.sources) {
    // The checksum is printed as 16 zero-padded lowercase hex digits, so the buffer takes 17 bytes
    // with the terminator.
    char checksum[17];
    std::snprintf(checksum, sizeof checksum, "%016llx",
                  static_cast<unsigned long long>(source.checksum));
    row("source", source.path, checksum, static_cast<int64_t>(source.size));
  }
  for (const IndexFileSize &file : m.files)
    row("file", file.name, "", static_cast<int64_t>(file.size));
  for (const IndexText &text : index.texts())
    row("text", text.name, CorpusFormatName(text.format), static_cast<int64_t>(text.tokens));
  return 0;
}

// The first operand picks the subcommand, and each handler gets the same arguments, so its operand
// list still starts with that word.
int RunIndex(const ParsedArguments &arguments) {
  const std::vector<std::string> &operands = arguments.Operands();
  if (operands.empty()) throw UsageError("index wants build, add or info");
  if (operands[0] == "build") return RunBuild(arguments);
  if (operands[0] == "add") return RunAdd(arguments);
  if (operands[0] == "info") return RunInfo(arguments);
  throw UsageError("index wants build, add or info, not '" + operands[0] + "'");
}

}  // namespace

// Builds the index command's spec from its own options, then appends the corpus walk and corpus
// format options shared with concord, so these follow the index options in the help.
CommandSpec IndexCommand() {
  CommandSpec spec{
      "index",
      "build CORPUS ... -o DIR | add CORPUS ... -o DIR | info DIR",
      "a corpus index: build one, add texts to one, or show what one holds",
      "index build reads the CORPUS (files, folders, zip archives, under the same options as\n"
      "concord) and writes its index into DIR: each text's running text as concord searches\n"
      "it, its tokens (the words of --words for plain texts, an annotated text's own tokens)\n"
      "and, per attribute, a lexicon with the positions of each value (docs/index.md). DIR\n"
      "must be new, empty, or an index, which is replaced once the new one is whole; any\n"
      "other folder is refused. qv7 concord --index DIR then answers from the index with the\n"
      "lines and totals concord gives over the corpus itself.\n\n"
      "index add reads more texts (under the same corpus options) into the index in DIR,\n"
      "after its own, with the index's word rule, locale, code page and tag suffix: the index\n"
      "becomes the one index build would make of all the texts. It is written beside DIR\n"
      "(the stored texts copied, the lexicons and postings merged) and swapped into place in\n"
      "one step, so that a query running meanwhile reads the old index or the new one. A\n"
      "file the index holds already is refused: build the index again to take a changed one.\n\n"
      "index info DIR prints the index's manifest (its options, attributes, totals and\n"
      "source files with their sizes and checksums), its files' sizes and its texts (format\n"
      "and tokens) as rows of kind, name, value and size.",
      {{"--output", "DIR", "index build, index add: the index's folder", false, "-o"},
       WordsOption(),
       {"--locale", "LCID", "locale of the texts, decimal or 0x hex (default 0x0409)"},
       CodePageOption(),
       TagSuffixOption(),
       ThreadsOption(),
       FormatOption()},
      RunIndex};
  // The walk options are built from a default CorpusWalk, so the defaults they show are
  // CorpusWalk's own.
  std::vector<OptionSpec> walk = CorpusWalkOptions(CorpusWalk{});
  for (const OptionSpec &option : CorpusFormatOptions()) walk.push_back(option);
  spec.options.insert(spec.options.end(), walk.begin(), walk.end());
  return spec;
}

}  // namespace qv7
