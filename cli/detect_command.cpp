// qv7 detect: what each file holds, as the corpus tools tell it before reading a text: the
// content kinds, whether UTF-8 text carries its signature, the size and checksum, and for 8-bit
// text a guess at its code page.
#include <algorithm>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/corpus_input.h"
#include "cli/table_output.h"
#include "platform/charset_detection.h"
#include "platform/files.h"
#include "platform/streams.h"
#include "platform/utf16_text.h"
#include "runtime1/text/UTF8_UNit.h"
#include "runtime1/text/bare_assemb.h"
#include "runtime1/text/text_files.h"

namespace qv7 {

namespace {

// Folders give their files (archives among them, as files) under the walking options; an
// archive's members are described too when --zip-mask asks for them.
CorpusWalk DetectWalk() {
  CorpusWalk walk;
  walk.zip_masks.clear();
  walk.archives_as_files = true;
  return walk;
}

// What is known of a file or member before its row is made.
struct Facts {
  uint64_t size = 0;
  std::vector<uint8_t> start;  // the first bytes, for the signature and the code-page guess
  TFileContentsSet kinds;
  uint32_t checksum = 0;
};

// Facts of a file on disk. Empty, with a warning, when the file cannot be read.
std::optional<Facts> FactsOfFile(const std::string &file, bool thorough) {
  const std::u16string name = platform::FileNameFromNative(file);
  std::string error;
  const auto size = platform::FileSize(file);
  auto start = platform::ReadFilePrefix(file, platform::kCharsetSampleBytes, &error);
  if (!size || !start) {
    Warn(file, "cannot be read: " + error);
    return std::nullopt;
  }
  Facts facts{*size, std::move(*start), {}, 0};
  try {
    facts.kinds = FileContentsType(name, thorough);
    facts.checksum = CheckSumOfAFile(name);
  } catch (const platform::FileOpenError &open_error) {
    Warn(file, std::string("cannot be read: ") + open_error.what());
    return std::nullopt;
  }
  return facts;
}

// Facts of bytes read whole (an archive member).
Facts FactsOfBytes(std::span<const uint8_t> bytes, bool thorough) {
  Facts facts;
  facts.size = bytes.size();
  const size_t sample = std::min<size_t>(bytes.size(), platform::kCharsetSampleBytes);
  facts.start.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(sample));
  facts.kinds =
      FileBufferType(thorough ? bytes : bytes.first(std::min<size_t>(bytes.size(), 4)), thorough);
  facts.checksum = My4Checksum(bytes.data(), static_cast<int32_t>(bytes.size()));
  return facts;
}

std::vector<Cell> RowOf(const std::string &name, const Facts &facts) {
  const std::string_view first(reinterpret_cast<const char *>(facts.start.data()),
                               facts.start.size());
  std::vector<Cell> row;
  row.emplace_back(name);
  row.emplace_back(FileContentsNames(facts.kinds));
  row.emplace_back(int64_t{IsUTF8SignatureA(first)});
  row.emplace_back(static_cast<int64_t>(facts.size));
  row.emplace_back(int64_t{facts.checksum});
  // A code-page guess for 8-bit text only; both cells stay empty otherwise.
  const auto guess =
      facts.kinds.Contains(_8_bit) ? platform::GuessCharset(facts.start) : std::nullopt;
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
  CorpusReader reader;
  ForEachItem(arguments.Operands(), CorpusWalkFrom(arguments, DetectWalk()),
              [&](const CorpusItem &item) {
                if (item.member.empty()) {
                  if (const auto facts = FactsOfFile(item.file, thorough))
                    table.Row(RowOf(item.name, *facts));
                } else if (const auto bytes = reader.Read(item)) {
                  table.Row(RowOf(item.name, FactsOfBytes(bytes->span(), thorough)));
                }
              });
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
      {{"--quick", "", "judge by the first four bytes only"}, FormatOption()},
      RunDetect};
  spec.options.insert(spec.options.end(), walk.begin(), walk.end());
  return spec;
}

}  // namespace qv7
