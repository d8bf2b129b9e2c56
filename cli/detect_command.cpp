// qv7 detect: what each file holds, as the corpus tools tell it before reading a text: the
// content kinds, whether UTF-8 text carries its signature, the size and checksum, and for 8-bit
// text a guess at its code page.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/corpus_options.h"
#include "cli/table_output.h"
#include "runtime1/jobs/detect_job.h"

namespace qv7 {

namespace {

// The job the arguments ask for.
DetectJob DetectJobOf(const ParsedArguments &arguments) {
  if (arguments.Operands().empty()) throw UsageError("detect wants at least one file");
  return {arguments.Operands(), !arguments.Has("--quick"), CorpusWalkFrom(arguments, DetectWalk())};
}

std::vector<Cell> RowOf(const DetectRecord &record) {
  std::vector<Cell> row;
  row.emplace_back(record.file);
  row.emplace_back(record.kinds);
  row.emplace_back(int64_t{record.signed_utf8});
  row.emplace_back(static_cast<int64_t>(record.bytes));
  row.emplace_back(int64_t{record.checksum});
  // Both cells stay empty without a guess.
  if (record.guess) {
    row.emplace_back(int64_t{*record.guess});
    row.emplace_back(int64_t{*record.confidence});
  } else {
    row.emplace_back(std::string());
    row.emplace_back(std::string());
  }
  return row;
}

int RunDetect(const ParsedArguments &arguments) {
  const DetectJob job = DetectJobOf(arguments);
  TableWriter table(std::cout, OutputFormatNamed(arguments.Value("--format", "text")),
                    {"file", "kinds", "signed_utf8", "bytes", "checksum", "guess", "confidence"});
  RunDetectJob(
      job, [&](const DetectRecord &record) { table.Row(RowOf(record)); }, PrintWarning);
  return 0;
}

}  // namespace

CommandSpec DetectCommand() {
  const std::vector<OptionSpec> walk = CorpusWalkOptions(DetectWalk());
  CommandSpec spec{
      "detect",
      "FILE ...",
      "what each file holds: 8-bit text, UTF-8, UTF-16, a zip...",
      "Tells for each FILE (each file of a folder in name order, under --mask, its sub-folders\n"
      "with --recurse; with --zip-mask the members of zip archives too) what it holds, from\n"
      "the whole file, or with --quick from its first four bytes. Columns: file; kinds, the\n"
      "kinds found, comma-joined from 8bit, utf8, utf16le, utf16be, early_word, storage and\n"
      "zip (empty for files of fewer than four bytes); signed_utf8, 1 when the file begins\n"
      "with the UTF-8 signature; bytes, the size; checksum, the sum of the file's 32-bit\n"
      "little-endian words modulo 2^32; guess and confidence, for 8-bit text, the Windows\n"
      "code page that ICU's charset detector guesses from the first 128 KiB (0 when the\n"
      "charset it names has no code page) and its confidence from 0 to 100; both are empty\n"
      "for other kinds.",
      {{"--quick", "", "judge by the first four bytes only"}},
      RunDetect};
  spec.options.push_back(FormatOption());
  spec.options.insert(spec.options.end(), walk.begin(), walk.end());
  return spec;
}

}  // namespace qv7
