// qv7 detect: what each file holds, as the corpus tools tell it before reading a text: the
// content kinds, whether UTF-8 text carries its signature, the size and checksum, and for 8-bit
// text a guess at its code page.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/commands.h"
#include "cli/corpus_input.h"
#include "cli/table_output.h"
#include "platform/charset_detection.h"
#include "platform/files.h"
#include "platform/streams.h"
#include "platform/utf16_text.h"
#include "runtime1/text/UTF8_UNit.h"
#include "runtime1/text/text_files.h"

namespace qv7 {

namespace {

// The files an operand names: itself, or the files below a folder.
std::vector<std::string> FilesOf(const std::string &operand) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(operand, error);
  if (error || !std::filesystem::exists(status))
    throw Failure(operand + ": no such file or folder");
  if (std::filesystem::is_directory(status)) return FilesInFolder(operand);
  return {operand};
}

// The row of one file. Raises Failure when the file cannot be read.
std::vector<Cell> RowOf(const std::string &file, bool thorough) {
  const std::u16string name = platform::Utf8ToUtf16(file);
  std::string error;
  const auto size = platform::FileSize(file);
  const auto start = platform::ReadFilePrefix(file, platform::kCharsetSampleBytes, &error);
  if (!size || !start) throw Failure(file + ": cannot be read: " + error);
  TFileContentsSet kinds;
  uint32_t checksum = 0;
  try {
    kinds = FileContentsType(name, thorough);
    checksum = CheckSumOfAFile(name);
  } catch (const platform::FileOpenError &open_error) {
    throw Failure(file + ": cannot be read: " + open_error.what());
  }
  const std::string_view first(reinterpret_cast<const char *>(start->data()), start->size());
  std::vector<Cell> row;
  row.emplace_back(file);
  row.emplace_back(FileContentsNames(kinds));
  row.emplace_back(int64_t{IsUTF8SignatureA(first)});
  row.emplace_back(static_cast<int64_t>(*size));
  row.emplace_back(int64_t{checksum});
  // A code-page guess for 8-bit text only; both cells stay empty otherwise.
  const auto guess = kinds.Contains(_8_bit) ? platform::GuessCharset(*start) : std::nullopt;
  if (guess) {
    row.emplace_back(int64_t{guess->code_page});
    row.emplace_back(int64_t{guess->confidence});
  } else {
    row.emplace_back(std::string());
    row.emplace_back(std::string());
  }
  return row;
}

int RunDetect(const ParsedArguments &arguments) {
  if (arguments.Operands().empty()) throw UsageError("detect wants at least one file");
  const bool thorough = !arguments.Has("--quick");
  TableWriter table(std::cout, OutputFormatNamed(arguments.Value("--format", "text")),
                    {"file", "kinds", "signed_utf8", "bytes", "checksum", "guess", "confidence"});
  for (const std::string &operand : arguments.Operands())
    for (const std::string &file : FilesOf(operand)) table.Row(RowOf(file, thorough));
  return 0;
}

}  // namespace

CommandSpec DetectCommand() {
  return {"detect",
          "FILE ...",
          "what each file holds: 8-bit text, UTF-8, UTF-16, a zip...",
          "Tells for each FILE (or each file below a folder, in name order) what it holds, from\n"
          "the whole file, or with --quick from its first four bytes. Columns: file; kinds, the\n"
          "kinds found, comma-joined from 8bit, utf8, utf16le, utf16be, early_word, storage and\n"
          "zip (empty for files of fewer than four bytes); signed_utf8, 1 when the file begins\n"
          "with the UTF-8 signature; bytes, the size; checksum, the sum of the file's 32-bit\n"
          "little-endian words modulo 2^32; guess and confidence, for 8-bit text, the Windows\n"
          "code page that ICU's charset detector guesses from the first 128 KiB (0 when the\n"
          "charset it names has no code page) and its confidence from 0 to 100; both are empty\n"
          "for other kinds.",
          {{"--quick", "", "judge by the first four bytes only"}, FormatOption()},
          RunDetect};
}

}  // namespace qv7
