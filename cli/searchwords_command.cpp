// qv7 searchwords: the records a user's search-word file gives, as the tools read such a file
// for their plain word searches: each word as typed back, the word sought, its flags and the
// number of hits wanted.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/table_output.h"
#include "platform/files.h"
#include "platform/utf16_text.h"
#include "runtime1/lists/Useful_Classes.h"

namespace qv7 {

namespace {

// The names of the flags set, comma-joined, in the order of their bits.
std::string FlagNames(TMySearchFlags flags) {
  static const char *const kNames[] = {"replace", "confirm",      "case_sensitive",
                                       "avoid",   "left_bounded", "right_bounded"};
  std::string names;
  for (uint8_t bit = myReplace; bit <= myRightBounded; ++bit) {
    if (!flags.Contains(static_cast<TMySearchFlag>(bit))) continue;
    if (!names.empty()) names += ',';
    names += kNames[bit];
  }
  return names;
}

int RunSearchwords(const ParsedArguments &arguments) {
  if (arguments.Operands().size() != 1) throw UsageError("searchwords wants one file");
  const std::string &file = arguments.Operands().front();
  TableWriter table(std::cout, OutputFormatNamed(arguments.Value("--format", "text")),
                    {"typed", "seek", "flags", "n_wanted"});
  TSimpleSearchlist words;
  if (!words.LoadFromFile(platform::Utf8ToUtf16(file), arguments.Has("--equals")))
    throw Failure(file + ": no such file or it cannot be read");
  for (int32_t i = 0; i < words.Count(); ++i) {
    const TSimpleSearch_rec rec = words.GetAValue(i);
    table.Row({platform::Utf16ToUtf8(words.GetATypedInSW(i)), platform::Utf16ToUtf8(rec.seek),
               FlagNames(rec.flags), int64_t{rec.n_wanted}});
  }
  return 0;
}

}  // namespace

CommandSpec SearchwordsCommand() {
  return {"searchwords",
          "FILE",
          "the search words a word file gives, with their flags",
          "Reads FILE as the tools read a user's search-word file (UTF-16 with its mark, UTF-8,\n"
          "else the ANSI code page): empty lines and lines beginning with ';' or '//' are\n"
          "skipped; a line is cut at a first ' -> ' and then at commas. A word's marks become\n"
          "flags: '*' before or after it frees that side, '==word==' makes it case-sensitive,\n"
          "'~' marks a word to avoid; words that are not case-sensitive are upper-cased. With\n"
          "--equals each entry is 'word=N', the word taken before the '=' and N hits wanted.\n"
          "Columns: typed, the word written back with its marks; seek, the word sought; flags,\n"
          "comma-joined from replace, confirm, case_sensitive, avoid, left_bounded and\n"
          "right_bounded; n_wanted, the number after '=' (at least 1).",
          {{"--equals", "", "read each entry as word=N"}, FormatOption()},
          RunSearchwords};
}

}  // namespace qv7
