// The options that qv7's corpus commands share, and how their jobs' reports reach the user:
// walking folders and archives (--mask, --zip-mask, --exclude-dirs, --exclude-ext, --recurse),
// counting words (--tag-span, --tag-suffix, --code-page, --words, --threads), the lemma and stop
// lists (--lemmas, --stop and the list options), problems with texts printed as warnings, and
// progress shown on a terminal.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/lemmatiser_lists.h"
#include "cli/progress.h"
#include "runtime1/corpus/corpus_reports.h"
#include "runtime1/corpus/corpus_texts.h"
#include "runtime1/jobs/corpus_listing.h"

namespace qv7 {

// The walking options, for a command's option table; `defaults` fills their help.
std::vector<OptionSpec> CorpusWalkOptions(const CorpusWalk &defaults);
// The options of the commands that read texts: how annotated files are read (--format-in,
// --attributes) and which texts are taken by their metadata (--where).
std::vector<OptionSpec> CorpusFormatOptions();
// The walk the arguments ask for, starting from `defaults` (with the format options when the
// command has them). Without --recurse only a folder's
// own files are read. Extensions given without a dot get one ("bak" is ".bak").
CorpusWalk CorpusWalkFrom(const ParsedArguments &arguments, CorpusWalk defaults);

// KEY=VALUE of an option's value (--where, --attr), the value as a pattern. Raises UsageError
// naming the option for a value without a key or a value.
std::pair<std::string, std::u16string> KeyAndPattern(const std::string &option,
                                                     const std::string &value);

// The --index option of the corpus commands: texts from a corpus index instead of operands.
OptionSpec IndexOption();
// Raises UsageError for an option that chooses or reads texts (the walking and format options,
// --code-page, --tag-suffix, and those of `more`) given with --index: an index's texts were
// chosen and read by the options it was built with. --where still takes a subcorpus of them.
void RefuseReadingOptionsWithIndex(const ParsedArguments &arguments,
                                   std::initializer_list<const char *> more = {});

// The --threads option of the word-list tools.
OptionSpec ThreadsOption();
// The workers the --threads value asks for: 0 (its default) one per core, at least 1, at most
// 64; 1 counts on the calling thread alone. Raises UsageError for a value outside 0 to 64.
int32_t ThreadsOf(const ParsedArguments &arguments);

// The --code-page option (alias --codepage) of the corpus commands, and the code page it
// asks for: `fallback` without it, kGuessedCodePage for "auto", else the number given (0: the
// ANSI code page). Raises UsageError for a value that is no number, and SettingsError for a
// code page not known here.
OptionSpec CodePageOption();
uint32_t CodePageOf(const ParsedArguments &arguments, uint32_t fallback);

// The --tag-suffix option of the corpus commands, and its character (0 without it). Raises
// UsageError for more than one character.
OptionSpec TagSuffixOption();
char16_t TagSuffixOf(const ParsedArguments &arguments);

// The --words option, shared by the word-list tools and the concordance: "spaces" (the default)
// or "icu"; true for icu. Raises UsageError for any other value.
OptionSpec WordsOption();
bool IcuWordsNamed(const std::string &name);

// The counting options (--tag-span, --tag-suffix, --code-page, --words, the walking options)
// and the list options (--lemmas, --stop, --locale, --ignore-case, --allow-commas).
std::vector<OptionSpec> CorpusListOptions();
// The settings the arguments ask for, for n-word entries (1: words), with the lemma and stop
// lists they name, read (runtime1/jobs/list_files.h). Raises UsageError, SettingsError for a
// list that yields no entry and platform::Error for one that cannot be read.
CorpusListSettings CorpusListSettingsOf(const ParsedArguments &arguments, int32_t n);

// How the lists of --lemmas and --stop are written, for --help texts.
extern const char *const kCorpusListFiles;

// The reports of a job as qv7 gives them: each problem printed on standard error as
// "qv7: warning: NAME: why", progress on `progress` as "PREFIXN texts, N WHAT", cleared once
// the texts are done. `progress` must outlive the reports.
JobReports ReportsOnTerminal(Progress &progress, std::string prefix, std::string what);
// Prints one warning line on standard error.
void PrintWarning(const TextProblem &problem);

}  // namespace qv7
