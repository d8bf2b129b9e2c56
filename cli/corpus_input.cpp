#include "cli/corpus_input.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <system_error>

#include "cli/command_line.h"
#include "platform/files.h"
#include "platform/zip_archive.h"

namespace qv7 {

namespace {

namespace fs = std::filesystem;

bool LooksLikeZip(std::span<const uint8_t> bytes) {
  return bytes.size() >= 4 && bytes[0] == 'P' && bytes[1] == 'K' && bytes[2] == 3 && bytes[3] == 4;
}

void VisitArchive(const std::string &path, const std::function<void(CorpusText &)> &visit) {
  platform::ZipArchive zip;
  std::string error;
  if (!zip.Open(path, &error)) throw Failure(path + ": not a readable zip archive: " + error);
  for (const platform::ZipEntryInfo &entry : zip.Entries()) {
    if (entry.is_folder) continue;
    auto bytes = zip.ExtractToBytes(entry.index, platform::kDefaultExtractLimit, &error);
    if (!bytes) throw Failure(path + ":" + entry.name + ": cannot be extracted: " + error);
    CorpusText text{path + ":" + entry.name, platform::WholeFile(std::move(*bytes))};
    visit(text);
  }
}

void VisitFile(const std::string &path, const std::function<void(CorpusText &)> &visit) {
  std::string error;
  auto file = platform::MapWholeFile(path, &error);
  if (!file) throw Failure(path + ": cannot be read: " + error);
  if (LooksLikeZip(file->span())) return VisitArchive(path, visit);
  CorpusText text{path, std::move(*file)};
  visit(text);
}

void VisitFolder(const std::string &path, const std::function<void(CorpusText &)> &visit) {
  for (const std::string &file : FilesInFolder(path)) VisitFile(file, visit);
}

void VisitStandardInput(const std::function<void(CorpusText &)> &visit) {
  std::cin >> std::noskipws;
  CorpusText text{
      "-", platform::WholeFile(std::vector<uint8_t>(std::istreambuf_iterator<char>(std::cin), {}))};
  visit(text);
}

}  // namespace

void ForEachText(const std::vector<std::string> &operands,
                 const std::function<void(CorpusText &text)> &visit) {
  for (const std::string &operand : operands) {
    if (operand == "-") {
      VisitStandardInput(visit);
      continue;
    }
    std::error_code error;
    const fs::file_status status = fs::status(operand, error);
    if (error || !fs::exists(status)) throw Failure(operand + ": no such file or folder");
    if (fs::is_directory(status))
      VisitFolder(operand, visit);
    else
      VisitFile(operand, visit);
  }
}

std::vector<std::string> FilesInFolder(const std::string &path) {
  std::vector<fs::path> files;
  std::error_code error;
  auto walk = fs::recursive_directory_iterator(path, error);
  for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
    const std::string name = walk->path().filename().string();
    if (!name.empty() && name[0] == '.') {
      if (walk->is_directory()) walk.disable_recursion_pending();
      continue;
    }
    if (walk->is_regular_file()) files.push_back(walk->path());
  }
  if (error) throw Failure(path + ": cannot be walked: " + error.message());
  std::sort(files.begin(), files.end());
  return {files.begin(), files.end()};
}

}  // namespace qv7
