/*
 * Recognises saved-list files by reading their leading bytes, or a zip archive's comment, and
 * fills in a list type and entry count. Each test resets the record's ListType before it looks.
 * The current-format tests share ReadCurrentHeader, which uses LeadingBytes. The older-format and
 * batch tests call LeadingBytes directly. The list-type captions are loaded from the catalogue by
 * a namespace-scope initialiser, so they are filled before any caller in this unit runs.
 */
#include "runtime1/definitions/Wdef.h"

#include <climits>
#include <cstdio>
#include <optional>

#include "platform/files.h"
#include "platform/streams.h"
#include "platform/system_info.h"
#include "platform/utf16_text.h"
#include "platform/zip_archive.h"
#include "runtime1/definitions/GeneralRuntime1Const.h"

// Indexed by list_type value; FillListTypeCaptions overwrites every element on each call.
std::array<std::u16string, kListTypeCount> list_type_as_string;

namespace {

// The catalogue entry of each list type's caption; null where the type has none.
const TQVResourceString *const kCaptions[kListTypeCount] = {
    &qvres::QVWordList,
    &qvres::QVKeyWordList,
    &qvres::QVSalientDatabase,
    &qvres::QVDetailedConsistencyRelationsList,
    &qvres::QVDetailedConsistencyList,
    &qvres::QVCollocateList,
    &qvres::QVSalientAsTallyman,
    &qvres::QVKWDBaseAsTallyman,
    &qvres::QVAssociatesAsTallyman,
    &qvres::QVClumpsAsTallyman,
    &qvres::QVConcordanceList,
    &qvres::QVSalientPlotList,
    &qvres::QVConcordancePlotList,
    &qvres::QVConcordanceClusterList,
    &qvres::QVConcordancePatternList,
    &qvres::QVAssociateList,
    &qvres::QVClumpList,
    &qvres::QVFilenameList,
    &qvres::QVLinkList,
    &qvres::QVStatisticsList,
    &qvres::QVTimelineList,
    &qvres::QVAlignerList,
    &qvres::QVTextList,
    &qvres::QVTallymanIndexList,
    &qvres::QVSalientClusterList,
    nullptr,
    &qvres::QVNotes,
    &qvres::QVSourceText,
    &qvres::QVRelationshipsList,
    &qvres::QVViewerList,
    &qvres::QVQVConcgramList,
    &qvres::QVMarkupList,
    &qvres::QVSectionList,
    &qvres::QVChargramList,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    &qvres::QVSort,
};

// The first `count` bytes of a file longer than that; empty for a missing file, a folder, a
// shorter file and a read error. A file that is there but cannot be opened raises
// platform::FileOpenError: the caller is about to open it and should learn why it cannot.
std::optional<std::vector<uint8_t>> LeadingBytes(const std::u16string &file_name, size_t count) {
  // The size is checked before the stream is opened, so a missing file or folder returns empty
  // without raising.
  const std::string name = platform::NativeFileName(file_name);
  const auto size = platform::FileSize(name);
  // Strictly longer: with count 57, a file of exactly 57 bytes gives nullopt. With count 0, a
  // non-empty file passes and an empty one does not.
  if (!size || *size <= count) return std::nullopt;
  platform::FileStream file(name, platform::FileStream::Mode::kOpenRead);
  std::vector<uint8_t> bytes(count);
  // A short read, such as a file that shrinks after the size check, is treated like a too-short
  // file.
  if (file.Read(bytes.data(), count) != count) return std::nullopt;
  return bytes;
}

// The header of a current-format file: only a file longer than the header counts.
std::optional<TCheckSignature> ReadCurrentHeader(const std::u16string &file_name) {
  const auto bytes = LeadingBytes(file_name, TCheckSignature::kSize);
  if (!bytes) return std::nullopt;
  // The vector holds exactly kSize bytes, so the fixed-extent span covers all of it.
  return TCheckSignature::FromBytes(
      std::span<const uint8_t, TCheckSignature::kSize>(bytes->data(), TCheckSignature::kSize));
}

// The captions are there from the package's start.
const bool captions_filled = (FillListTypeCaptions(), true);

}  // namespace

void FillListTypeCaptions() {
  for (int lt = 0; lt < kListTypeCount; ++lt) {
    // The loop covers every index 0..42, and the null slots (such as lt_none_in_use) get an empty
    // caption.
    list_type_as_string[lt] = kCaptions[lt] != nullptr ? LoadResString(*kCaptions[lt]) : u"";
  }
}

std::u16string GetFullToolFilename(tool_type tool) {
  // The folder is converted from UTF-8 and concatenated as is, so it must already end with its
  // separator.
  return platform::Utf8ToUtf16(platform::ExecutableFolder()) + GetShortToolFilename(tool);
}

std::u16string CorvaneControllerCaption(const platform::FormatSettings &settings) {
  char number[32];
  std::snprintf(number, sizeof number, "%4.1f", static_cast<double>(CurrentQVMajorVersion));
  std::u16string text = platform::Utf8ToUtf16(number);
  // Only the '.' that snprintf produced is swapped, so the digits and the leading padding space
  // stay unchanged.
  for (char16_t &c : text) {
    if (c == u'.') c = settings.DecimalSeparator;
  }
  return u"Corvane Tools" + text;
}

std::u16string CorvaneHelpURL() {
  return std::u16string(kCorvaneWebSite) + u"/downloads/version" +
         platform::Utf8ToUtf16(std::to_string(CurrentQVMajorVersion)) + u"/HTML/";
}

bool IsACorvane32BitFileForTool(TQVStored_File_rec &rec, tool_type tool) {
  rec.ListType = lt_none_in_use;
  const auto header = ReadCurrentHeader(rec.filename);
  // The header is tested first, and the tool range is checked before CurrentSignature is indexed.
  // Because of short-circuiting, an invalid tool never reads past the table.
  if (!header || !IsValidToolType(tool) || header->signature != CurrentSignature[tool])
    return false;
  rec.ListType = DiskFileType(*header);
  return true;
}

bool IsACorvane32BitFile(TQVStored_File_rec &rec) {
  return IsACorvane32BitFileForTool(rec, current_tool_var);
}

bool WasACorvane32BitFile(TQVStored_File_rec &rec) {
  rec.ListType = lt_none_in_use;
  const auto header = ReadCurrentHeader(rec.filename);
  if (!header) return false;
  const int32_t current =
      IsValidToolType(current_tool_var) ? CurrentSignature[current_tool_var] : 0;
  if (header->signature >= 35 && header->signature < current) {
    rec.ListType = DiskFileType(*header);
    return true;
  }
  // A file from the current tool itself is not an older file, but its list type is still reported.
  if (header->signature == current && current >= 35) rec.ListType = DiskFileType(*header);
  return false;
}

tool_type WhichToolsCorvane32BitFile(TQVStored_File_rec &rec) {
  rec.ListType = lt_none_in_use;
  const auto header = ReadCurrentHeader(rec.filename);
  if (!header) return tt_no_tool_at_all;
  // Only tools 0..20 are scanned, and the first match wins. This makes the order of
  // CurrentSignature decide shared numbers.
  for (int tool = 0; tool <= tt_wordbuf; ++tool) {
    if (CurrentSignature[tool] == header->signature) {
      rec.ListType = DiskFileType(*header);
      return static_cast<tool_type>(tool);
    }
  }
  return tt_no_tool_at_all;
}

bool IsAnOldCorvaneFile(TQVStored_File_rec &rec) {
  constexpr size_t kOldHeaderSize = 41;
  rec.ListType = lt_none_in_use;
  const auto bytes = LeadingBytes(rec.filename, kOldHeaderSize);
  if (!bytes) return false;
  // A zero second byte shifts the text start to offset 2, and the scan stops at the first zero
  // byte or at byte 40.
  const size_t start = (*bytes)[1] == 0 ? 2 : 1;
  std::string text;
  for (size_t i = start; i < kOldHeaderSize && (*bytes)[i] != 0; ++i) {
    text.push_back(static_cast<char>((*bytes)[i]));
  }
  // The text is clamped to the length byte. With a length byte of 5 and 8 readable characters,
  // only the first 5 are compared.
  if (text.size() > (*bytes)[0]) text.resize((*bytes)[0]);
  if (text.empty()) return false;
  for (int lt = 0; lt < kOldSignatureCount; ++lt) {
    if (text == list_signature_old[lt]) {
      rec.ListType = static_cast<list_type>(lt);
      return true;
    }
  }
  return false;
}

bool IsABatchZipFileForListType(TQVStored_File_rec &rec) {
  rec.Number_within_Zipfile = 0;
  rec.ListType = lt_none_in_use;
  // Opening the file first raises when it is there but cannot be opened, as the other tests
  // do; an archive that fails to open is then simply no batch file.
  if (!LeadingBytes(rec.filename, 0)) return false;
  platform::ZipArchive zip;
  if (!zip.Open(platform::NativeFileName(rec.filename))) return false;
  bool holds_a_file = false;
  // An archive holding only folders is rejected below, even with a valid comment.
  for (const platform::ZipEntryInfo &entry : zip.Entries()) {
    if (!entry.is_folder) {
      holds_a_file = true;
      break;
    }
  }
  const std::u16string comment = platform::Utf8ToUtf16(zip.Comment());
  // The comment must be strictly longer than the prefix, so a comment equal to the prefix gives
  // false.
  if (!holds_a_file || comment.size() <= kBatchZipCommentPrefix.size() ||
      !comment.starts_with(kBatchZipCommentPrefix)) {
    return false;
  }
  const std::u16string_view ext =
      std::u16string_view(comment).substr(kBatchZipCommentPrefix.size());
  // When no default extension matches, the function still returns true, leaving ListType
  // lt_none_in_use and Number_within_Zipfile 0.
  for (int lt = 0; lt < kListTypeCount; ++lt) {
    if (ext == list_default_extensions[lt]) {
      rec.ListType = static_cast<list_type>(lt);
      // The count is taken from the archive's entry total, not from the non-folder scan above. It
      // is clamped so that it fits the 32-bit field.
      const int64_t count = zip.EntryCount();
      rec.Number_within_Zipfile = count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
      break;
    }
  }
  return true;
}
