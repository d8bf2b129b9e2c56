// The options of qv7 concord that choose its hits, shared with qv7 dispersion, whose hits are
// concord's for the same options: the search words (or --regex, --cql) and the texts among the
// operands, the options of the search (--case, --limit, --context, --attr, --locale, code pages,
// --words ...) and the walking and format options of the corpus.
#pragma once

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "runtime1/jobs/concord_job.h"

namespace qv7 {

// The options of the search, from --case to --words, for a command's option table (the walking
// and format options are CorpusWalkOptions' and CorpusFormatOptions').
std::vector<OptionSpec> ConcordSearchOptions();

// The settings of the search the arguments ask for: what is sought and the texts, the search
// options and the walk; the lines' width, sort and attributes keep their defaults. `command`
// names the command in usage errors ("concord wants search words and at least one text").
// Raises UsageError for operands or options that do not fit, SettingsError for a code page not
// known here.
ConcordSettings ConcordSearchSettingsOf(const ParsedArguments &arguments,
                                        const std::string &command);

// What is searched for, as titles and the run's information say it: the search words, the
// regular expressions joined by ';', or the CQL query.
std::string SoughtOf(const ParsedArguments &arguments);

}  // namespace qv7
