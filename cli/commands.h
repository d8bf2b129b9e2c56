// The subcommands of qv7, each described by its CommandSpec (options, help and the function
// that runs it). qv7.cpp lists them.
#pragma once

#include <string>

#include "cli/command_line.h"
#include "cli/table_output.h"
#include "runtime1/definitions/basic_types.h"

namespace qv7 {

// Lemmatiser lists: look-ups and listings (list_commands.cpp).
CommandSpec LookupCommand();
CommandSpec ListCommand();

// The frequency list of the words, or of the n-word clusters, of a corpus, and lemmatise, the
// word list with a lemma list (wordlist_command.cpp).
CommandSpec WordlistCommand();
CommandSpec LemmatiseCommand();
CommandSpec ClustersCommand();

// A concordance of search words over texts, through the search engine (concord_command.cpp).
CommandSpec ConcordCommand();
// How evenly the hits of a concordance's search spread over the texts: per text and Juilland's
// D, Gries's DP and DPnorm over the corpus (dispersion_command.cpp).
CommandSpec DispersionCommand();

// A corpus index built from a corpus, and what one holds (index_command.cpp); concord
// --index answers from one.
CommandSpec IndexCommand();

// A text drawn into a cell as a PNG image (paint_command.cpp).
CommandSpec PaintCommand();
// The styled controls drawn with sample items, one PNG image each (render_command.cpp).
CommandSpec RenderCommand();

// What each file holds: content kinds, signature, size, checksum, code-page guess
// (detect_command.cpp).
CommandSpec DetectCommand();

// The texts of a corpus with their format, tokens, sentences, paragraphs and metadata
// (texts_command.cpp).
CommandSpec TextsCommand();

// Keyness and association measures from counts (stats_command.cpp).
CommandSpec StatsCommand();

// The key words of a corpus against a reference corpus (keywords_command.cpp) and the
// collocates of a node word (collocates_command.cpp), over qv7 wordlist's word lists.
CommandSpec KeywordsCommand();
CommandSpec CollocatesCommand();

// What the runtime answers about locale identifiers (locale_command.cpp).
CommandSpec LocaleCommand();
// The records a search-word file gives (searchwords_command.cpp).
CommandSpec SearchwordsCommand();
// Lines sorted by a user's alphabet (sort_lines_command.cpp); the sort itself is
// LinesSortedByCustomOrder (runtime1/strings/string_list_utilities.h).
CommandSpec SortLinesCommand();
// What a saved list, batch zip or settings file holds, and its records field by field
// (doctor_command.cpp).
CommandSpec DoctorCommand();

// The catalogue of named messages, and one message shown (messages_command.cpp).
CommandSpec MessagesCommand();
// The default grid columns of a list type (headings_command.cpp), and the list type a name or
// number on the command line gives: "word_list", "lt_word_list" or "0"; UsageError otherwise.
CommandSpec HeadingsCommand();
list_type ListTypeNamed(const std::string &name);
// A tab-separated list printed to a PDF in its list type's default columns (print_command.cpp).
CommandSpec PrintCommand();

// The entries of icon files, and an image list built from icon files (icons_command.cpp).
CommandSpec IconsCommand();
CommandSpec ImagelistCommand();

// The user's folders, the settings redirection and the USB drives (folders_command.cpp).
CommandSpec FoldersCommand();

}  // namespace qv7
