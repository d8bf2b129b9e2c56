/*
 * Turns the command line of concord and dispersion into ConcordSettings and lists the options of
 * their search. ConcordSearchSettingsOf first lets SoughtAndTexts settle what is sought and which
 * operands are texts, because --index, --cql and --regex change how many operands are search
 * words. The locale, code page, search switches, --context with --horizon, the walk and the --attr
 * filters follow. Each conflict or out-of-range value raises UsageError before any text is read.
 */
#include "cli/concord_search.h"

#include <climits>
#include <tuple>
#include <utility>

#include "cli/corpus_options.h"
#include "cli/run_info.h"
#include "platform/code_pages.h"
#include "platform/utf16_text.h"
#include "runtime1/text/myUnicodeNew.h"

namespace qv7 {

namespace {

// Reads L,R or a lone L, which then serves both sides: "3,7" gives {3, 7} and "4" gives {4, 4}. A
// side that ParseInteger rejects, or that lies outside 0 to 1000, raises UsageError.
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
void SoughtAndTexts(const ParsedArguments &arguments, const std::string &command,
                    ConcordSettings &settings) {
  std::vector<std::string> operands = arguments.Operands();
  // From an index the texts are its own (--where takes some): the operands are the search
  // words alone, and the options that choose and shape texts are those the index was built
  // with.
  if (arguments.Has("--index")) {
    RefuseReadingOptionsWithIndex(arguments, {"--locale", "--bytes"});
    // With an index, only the search words may be an operand, and not even they with --cql or
    // --regex, whose query comes from an option.
    const size_t sought = arguments.Has("--cql") || arguments.Has("--regex") ? 0 : 1;
    if (operands.size() != sought)
      throw UsageError(sought == 0 ? command + " --index takes no text operands"
                                   : command + " --index wants the search words and no texts");
    // The single text "(index)" lets the operand checks below pass as though a text had been
    // named, and it becomes settings.texts.
    operands.push_back("(index)");
  }
  if (arguments.Has("--cql")) {
    if (arguments.Has("--regex")) throw UsageError("--cql cannot go with --regex");
    if (operands.empty()) throw UsageError(command + " --cql wants at least one text");
    settings.cql = arguments.Value("--cql");
    if (settings.cql.empty()) throw UsageError("--cql wants a query");
    settings.texts = operands;
  } else if (arguments.Has("--regex")) {
    if (operands.empty()) throw UsageError(command + " --regex wants at least one text");
    for (const std::string &pattern : arguments.Values("--regex"))
      settings.regexes.push_back(platform::Utf8ToUtf16(pattern));
    settings.texts = operands;
  } else {
    // The first operand is the search words, so `concord cat a.txt b.txt` searches a.txt and b.txt
    // for "cat".
    if (operands.size() < 2)
      throw UsageError(command + " wants search words and at least one text");
    settings.search_words = platform::Utf8ToUtf16(operands[0]);
    settings.texts.assign(operands.begin() + 1, operands.end());
  }
  // The option counts whole seconds from 1 to 86400 (default 10), and the value is kept in
  // milliseconds: 10 gives 10000.
  settings.regex_timeout_ms = 1000 * arguments.Integer("--regex-timeout", 10, 1, 86400);
  settings.icu_words = IcuWordsNamed(arguments.Value("--words", "spaces"));
  // This check comes last, once icu_words, the regexes and the query are known.
  if ((settings.icu_words || !settings.regexes.empty() || !settings.cql.empty()) &&
      arguments.Has("--bytes"))
    throw UsageError(
        "--bytes cannot go with --regex, --cql or --words icu, which search UTF-16 text");
}

}  // namespace

// --regex and --attr carry a trailing true, and they are the two options read back with Values, so
// each use adds one more pattern.
std::vector<OptionSpec> ConcordSearchOptions() {
  return {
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
      {"--cql", "QUERY",
       "search annotated texts for a CQL query instead of search words, such as "
       "'[lemma=\"be\"] [upos=\"VERB\"] within s' (docs/cql.md)"},
      {"--regex-timeout", "S",
       "seconds each regular expression, search word or CQL query may take per text (default 10)"},
      WordsOption(),
  };
}

ConcordSettings ConcordSearchSettingsOf(const ParsedArguments &arguments,
                                        const std::string &command) {
  ConcordSettings settings;
  SoughtAndTexts(arguments, command, settings);
  settings.lcid = LocaleOption(arguments, 0x0409);
  settings.lcid_given = arguments.Has("--locale");
  // Only an explicit --locale supplies a code page of its own, and that page is what CodePageOf
  // gets as its fallback.
  if (settings.lcid_given) settings.code_page = LCIDToCodePage(settings.lcid);
  settings.code_page = CodePageOf(arguments, settings.code_page);
  settings.bytes = arguments.Has("--bytes");
  settings.case_sensitive = arguments.Has("--case");
  // 0 means no limit. The upper bound makes the cast to int32_t exact.
  settings.limit = static_cast<int32_t>(arguments.Integer("--limit", 0, 0, INT32_MAX));
  settings.skip_punctuation = arguments.Has("--skip-punctuation");
  settings.allowed = platform::Utf8ToUtf16(arguments.Value("--allowed"));
  settings.tag_suffix = TagSuffixOf(arguments);
  settings.context_word = platform::Utf8ToUtf16(arguments.Value("--context"));
  // --horizon is refused without --context, which is why the context word is read first.
  if (arguments.Has("--horizon")) {
    if (settings.context_word.empty()) throw UsageError("--horizon needs --context");
    std::tie(settings.horizon_left, settings.horizon_right) =
        HorizonOf(arguments.Value("--horizon"));
  }
  // The walk starts from CorpusWalk's own defaults and not from those of a particular command.
  settings.walk = CorpusWalkFrom(arguments, CorpusWalk{});
  for (const std::string &filter : arguments.Values("--attr"))
    settings.attribute_filters.push_back(KeyAndPattern("--attr", filter));
  return settings;
}

// Uses the same precedence as SoughtAndTexts: --cql, then --regex, then the first operand, which
// ConcordSearchSettingsOf has already required to exist.
std::string SoughtOf(const ParsedArguments &arguments) {
  if (arguments.Has("--cql")) return arguments.Value("--cql");
  return arguments.Has("--regex") ? JoinedNames(arguments.Values("--regex"))
                                  : arguments.Operands().front();
}

}  // namespace qv7
