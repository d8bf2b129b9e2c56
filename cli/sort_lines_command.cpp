// qv7 sort-lines: the lines of a text sorted by a user's alphabet, in which a letter may be
// several characters ("ch" after "c", as in traditional Spanish).
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/corpus_options.h"
#include "cli/table_output.h"
#include "platform/utf16_text.h"
#include "runtime1/strings/string_list_utilities.h"
#include "runtime1/text/text_files.h"

namespace qv7 {

namespace {

// Needs the --order alphabet; the file operand is optional.
int RunSortLines(const ParsedArguments &arguments) {
  if (arguments.Operands().size() > 1) throw UsageError("sort-lines wants at most one file");
  if (!arguments.Has("--order")) throw UsageError("sort-lines wants --order");
  const std::u16string order = platform::Utf8ToUtf16(arguments.Value("--order"));
  // An order from which no letters are prepared is refused before the table exists, so a tsv run
  // that fails writes no header line.
  if (CustomSortPreparedStringlist(order)->Count() == 0)
    throw UsageError("--order wants letters separated by commas");
  TableWriter table(std::cout, OutputFormatNamed(arguments.Value("--format", "text")), {"line"});
  // "-" stands for standard input, as the help text says.
  const std::vector<std::string> operands =
      arguments.Operands().empty() ? std::vector<std::string>{"-"} : arguments.Operands();
  ForEachText(
      operands, CorpusWalk{},
      [&](CorpusText &text) {
        // The text is decoded to UTF-16, the same units as the prepared order, so letters and text
        // compare alike.
        const std::u16string decoded = DecodedTextBytes(text.bytes.span(), 0).text;
        const std::vector<std::u16string> lines = SplitTextLines(decoded, u"\r\n");
        // The sorted lines of the text become one single-column row each, written as UTF-8.
        for (const std::u16string &line : LinesSortedByCustomOrder(lines, order))
          table.Row({platform::Utf16ToUtf8(line)});
      },
      PrintWarning);
  return 0;
}

}  // namespace

// The spec gives, in order, the name, the operand synopsis, the one-line summary, the long help,
// the options and the function that runs the command.
CommandSpec SortLinesCommand() {
  return {"sort-lines",
          "[FILE]",
          "the lines of a text sorted by a user's alphabet",
          "Sorts the lines of FILE (standard input when there is none or it is \"-\") by the\n"
          "alphabet that --order gives: letters separated by commas, each letter one or more\n"
          "characters, blanks around them ignored (\"a,b,c,ch,d\" puts \"ch\" after every \"c\").\n"
          "Longer letters are matched first. The letters take the codes 64, 65, ... in their\n"
          "order and characters outside the alphabet keep their own, so digits, blanks and most\n"
          "punctuation sort before the letters and small letters missing from the alphabet after\n"
          "them: name every letter the text uses. Lines that sort alike keep their order. The\n"
          "text is read"
          " as the corpus tools read it (byte-order marks, UTF-8, else the ANSI code page) and\n"
          "written as UTF-8.",
          {{"--order", "LETTERS", "the alphabet, letters separated by commas (required)"},
           FormatOption()},
          RunSortLines};
}

}  // namespace qv7
