// qv7 doctor: what a saved-work file is, for users and support. It tells the kind of file (a
// saved list with its 57-byte header or the older 16-bit header, a batch zip with each entry,
// an ini settings file with its encoding, sections and keys), then reads the records the user
// names, one after another, showing for each the layout found and why, and one row per field.
// It never guesses which records follow a header: the user names them.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/doctor_records.h"
#include "cli/table_output.h"
#include "platform/files.h"
#include "platform/utf16_text.h"
#include "platform/zip_archive.h"
#include "runtime1/definitions/basic_types.h"
#include "runtime1/definitions/wdef_consts.h"
#include "runtime1/definitions/wdef_mini.h"
#include "runtime1/files/inifileU2.h"

namespace qv7 {

namespace {

// Files larger than this are refused before reading, because the whole file is loaded into memory.
constexpr size_t kLargestFile = 256u * 1024 * 1024;
constexpr size_t kOldHeaderSize = 41;
// The bytes of an archive entry that tell which header it has: both tests ask for at least one
// byte beyond their header.
constexpr size_t kHeaderBytes = 64;
// Makes sure that an entry's prefix can hold enough bytes for either header test to pass. The
// build stops if either header grows to 64 bytes or more.
static_assert(kHeaderBytes > TCheckSignature::kSize && kHeaderBytes > kOldHeaderSize);

// Writes the rows of one file: file, part, offset, size, name, type, value, flag.
class Report {
 public:
  // One Report serves every operand. SetFile changes only the value of the file column, and the
  // table keeps the same eight columns throughout.
  Report(OutputFormat format, std::string file)
      : table_(std::cout, format,
               {"file", "part", "offset", "size", "name", "type", "value", "flag"}),
        file_(std::move(file)) {}
  // flagged writes "!" in the flag column and an empty string otherwise. Offset and size are
  // widened to int64 for the cells.
  void Row(const std::string &part, size_t offset, size_t size, const std::string &name,
           const std::string &type, const std::string &value, bool flagged = false) {
    table_.Row({file_, part, static_cast<int64_t>(offset), static_cast<int64_t>(size), name, type,
                value, std::string(flagged ? "!" : "")});
  }
  void SetFile(std::string file) { file_ = std::move(file); }
  // Writes each field row under the same part label, keeping the offset and size that the row
  // carries.
  void Fields(const std::string &part, const TFieldRows &rows) {
    for (const TFieldRow &row : rows)
      Row(part, row.offset, row.size, row.name, row.type, row.value, row.flagged);
  }

 private:
  TableWriter table_;
  std::string file_;
};

std::string Utf8(std::u16string_view text) {
  return platform::Utf16ToUtf8(text);
}

// The tool whose current header number this is; else the tool that owns the list type.
tool_type ToolOfHeader(const TCheckSignature &header, list_type lt) {
  // Tools are tried from 0 to tt_wordbuf in order, so when two tools share a current number the
  // first one wins. Only when no number matches does the list type decide, and an invalid list
  // type gives tt_no_tool_at_all.
  for (int tool = 0; tool <= tt_wordbuf; ++tool)
    if (CurrentSignature[tool] == header.signature) return static_cast<tool_type>(tool);
  return IsValidListType(lt) ? ToolTypeFromListType(lt) : tt_no_tool_at_all;
}

// A saved list: its header, and where its records begin. False when the header is not one.
bool SavedListHeader(const std::vector<uint8_t> &bytes, Report &report,
                     const std::string &part = "header") {
  // The bytes must go beyond the header, so a file that holds the header and nothing more is not
  // taken as a saved list.
  if (bytes.size() <= TCheckSignature::kSize) return false;
  const TCheckSignature header =
      TCheckSignature::FromBytes(std::span<const uint8_t, 57>(bytes.data(), 57));
  const list_type lt = DiskFileType(header);
  const bool known_number = std::find(CurrentSignature.begin(), CurrentSignature.end(),
                                      header.signature) != CurrentSignature.end();
  // A header is accepted when it names a list type or when it carries a number that some tool
  // currently uses. Either one alone is enough.
  if (lt == lt_none_in_use && !known_number) return false;
  const tool_type tool = ToolOfHeader(header, lt);
  // Without a valid tool the current number is 0, so such a header never counts as older.
  const int32_t current = IsValidToolType(tool) ? CurrentSignature[tool] : 0;
  const bool older = header.signature >= 35 && header.signature < current;
  report.Row(part, 0, 57, "kind", "", "saved list");
  report.Row(part, 0, 4, "format number", "int32",
             std::to_string(header.signature) + (older ? " (older format)" : ""));
  report.Row(part, 0, 4, "tool", "", Utf8(Tool_Name(tool)));
  report.Row(part, 4, 4, "screen_res", "int32", std::to_string(header.screen_res));
  report.Row(part, 8, 4, "save_height", "int32", std::to_string(header.save_height));
  report.Row(part, 12, 4, "save_width", "int32", std::to_string(header.save_width));
  // The length byte can claim more than the text field holds. The row then shows the claimed
  // length and is flagged.
  const bool long_text = header.type_of_data_length > TCheckSignature::kTextCapacity;
  report.Row(
      part, 16, 41, "type_of_data", "8-bit text, length byte + 40",
      "\"" + header.type_of_data() + "\"" +
          (long_text ? " (length byte " + std::to_string(header.type_of_data_length) + ")" : ""),
      long_text);
  // A header accepted only by its number names no list type, and that row is flagged.
  report.Row(part, 16, 41, "list type", "",
             lt == lt_none_in_use ? "(none named)" : Utf8(ListSignature(lt)), lt == lt_none_in_use);
  return true;
}

// The older 16-bit header: a length byte and one of the older signature texts.
bool OldHeader(const std::vector<uint8_t> &bytes, Report &report,
               const std::string &part = "header") {
  if (bytes.size() <= kOldHeaderSize) return false;
  // A zero second byte is skipped. E.g. 4, 0, 'w','o','r','d','s', 0 starts at 2, collects "words"
  // up to the zero byte, and the length byte then cuts it to "word".
  const size_t start = bytes[1] == 0 ? 2 : 1;
  std::string text;
  for (size_t i = start; i < kOldHeaderSize && bytes[i] != 0; ++i)
    text.push_back(static_cast<char>(bytes[i]));
  if (text.size() > bytes[0]) text.resize(bytes[0]);
  for (int lt = 0; lt < kOldSignatureCount; ++lt) {
    if (text.empty() || text != list_signature_old[lt]) continue;
    report.Row(part, 0, kOldHeaderSize, "kind", "", "saved list, older 16-bit header");
    report.Row(part, 0, kOldHeaderSize, "list type", "",
               Utf8(ListSignature(static_cast<list_type>(lt))));
    return true;
  }
  return false;
}

// Accepts either of the zip signatures: a local file header, or the end-of-central-directory
// record that an empty archive begins with.
bool IsZip(const std::vector<uint8_t> &bytes) {
  return bytes.size() >= 4 && bytes[0] == 'P' && bytes[1] == 'K' &&
         ((bytes[2] == 3 && bytes[3] == 4) || (bytes[2] == 5 && bytes[3] == 6));
}

// Each entry of a zip archive in turn, with what its own bytes are, as its first bytes (the
// most a header takes) tell: no more of an entry is inflated. Raises Failure when the archive
// or an entry cannot be read.
void ZipEntries(const std::string &file, std::vector<uint8_t> bytes, Report &report) {
  platform::ZipArchive zip;
  std::string error;
  if (!zip.OpenFromBytes(std::move(bytes), &error))
    throw Failure(file + ": damaged zip archive: " + error);
  const std::string comment = zip.Comment();
  // A zip whose comment starts with the batch prefix is reported as a batch zip. Any other zip is
  // still listed entry by entry.
  const bool batch = comment.rfind("Corvane Batch file ", 0) == 0;
  report.Row("zip", 0, 0, "kind", "", batch ? "batch zip" : "zip archive");
  report.Row("zip", 0, 0, "comment", "", "\"" + comment + "\"");
  for (const platform::ZipEntryInfo &entry : zip.Entries()) {
    const std::string part = "entry " + std::to_string(entry.index) + " " + entry.name;
    report.Row(part, 0, entry.size, "name", "", entry.name);
    // A folder gets its name row only, and no bytes are extracted for it.
    if (entry.is_folder) continue;
    // Only the first kHeaderBytes of each entry are inflated, which is enough for both header
    // tests.
    const auto data = zip.ExtractPrefix(entry.index, kHeaderBytes, &error);
    if (!data) throw Failure(file + ": entry " + entry.name + " cannot be read: " + error);
    // The newer header is tried first. An entry that neither test accepts still gets a kind row.
    if (!SavedListHeader(*data, report, part) && !OldHeader(*data, report, part))
      report.Row(part, 0, entry.size, "kind", "", "not a saved list");
  }
}

std::string TextEncoding(const std::vector<uint8_t> &bytes) {
  // A byte-order mark or signature decides first. After that, well-formed UTF-8 is reported as
  // UTF-8 (pure ASCII among it), and anything else as 8-bit text.
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return "UTF-16 LE with BOM";
  if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return "UTF-16 BE with BOM";
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
    return "UTF-8 with signature";
  const std::string_view text(reinterpret_cast<const char *>(bytes.data()), bytes.size());
  return platform::IsWellFormedUtf8(text) ? "UTF-8" : "8-bit, ANSI code page";
}

// An ini settings file: text whose first line that is not blank opens a section.
bool IniFile(const std::string &file, const std::vector<uint8_t> &bytes, Report &report) {
  // The bytes are decoded and trimmed only to test for a leading '['. The sections and keys are
  // then read from the file again by its name through TMyMemIniFile.
  const std::u16string text = DecodeSettingsText(bytes);
  const std::u16string_view trimmed = platform::Trim(text);
  if (trimmed.empty() || trimmed.front() != u'[') return false;
  report.Row("ini", 0, bytes.size(), "kind", "", "ini settings file");
  report.Row("ini", 0, bytes.size(), "encoding", "", TextEncoding(bytes));
  const TMyMemIniFile ini(platform::Utf8ToUtf16(file));
  // Each section gives one row, with its keys joined by ", ". A section without keys gets an empty
  // value.
  for (const std::u16string &section : ini.ReadSections()) {
    std::string keys;
    for (const std::u16string &key : ini.ReadSection(section))
      keys += (keys.empty() ? "" : ", ") + Utf8(key);
    report.Row("ini", 0, 0, "[" + Utf8(section) + "]", "section", keys);
  }
  return true;
}

// "conc@1040" -> conc at 1040; a record without @ follows the one before.
struct NamedRecord {
  std::string name;
  std::optional<size_t> offset;
};

// Splits at the first @. E.g. "conc@1040" gives the name "conc" and offset 1040, and "conc" alone
// gives no offset. A value after @ that ParseInteger does not accept within 0 to INT64_MAX raises
// UsageError.
NamedRecord ParseRecord(const std::string &text) {
  const size_t at = text.find('@');
  if (at == std::string::npos) return {text, std::nullopt};
  const auto offset = ParseInteger(text.substr(at + 1), 0, INT64_MAX);
  if (!offset) throw UsageError("--record " + text + ": the offset after @ is not a number");
  return {text.substr(0, at), static_cast<size_t>(*offset)};
}

void ReadRecords(const std::string &file, const std::vector<uint8_t> &bytes, size_t start,
                 const std::vector<NamedRecord> &records, uint32_t version, Report &report) {
  // The offset carries from one record to the next. An explicit @ offset resets it, and otherwise
  // each record starts where the one before it ended.
  size_t offset = start;
  for (const NamedRecord &named : records) {
    if (named.offset) offset = *named.offset;
    const auto reading = ReadRecordAt(named.name, bytes, offset, version);
    const std::string part = named.name + "@" + std::to_string(offset);
    // The layout and field rows are written before the completeness test, so a record that is cut
    // short still shows its rows before the run fails.
    report.Row(part, offset, reading->size, "(layout)", reading->layout, reading->why);
    report.Fields(part, reading->rows);
    if (!reading->complete) {
      // Counts the bytes left from offset, or 0 when offset is at or past the end. E.g. a 100-byte
      // file with a 40-byte record at offset 80 reports 20 of its 40 bytes.
      const size_t have = offset < bytes.size() ? bytes.size() - offset : 0;
      throw Failure(file + ": " + named.name + " at offset " + std::to_string(offset) +
                    " is cut short: the file ends after " + std::to_string(have) + " of its " +
                    std::to_string(reading->size) + " bytes");
    }
    offset += reading->size;
  }
}

void Doctor(const std::string &file, const std::vector<NamedRecord> &records, uint32_t version,
            Report &report) {
  std::string error;
  const auto size = platform::FileSize(file);
  // A size that cannot be found does not stop the run here; if the file cannot then be read,
  // ReadWholeFile's error is reported instead.
  if (size && *size > kLargestFile) throw Failure(file + ": larger than 256 MiB");
  const auto bytes = platform::ReadWholeFile(file, &error);
  if (!bytes) throw Failure(file + ": cannot be read: " + error);
  report.SetFile(file);
  size_t start = 0;
  if (IsZip(*bytes)) {
    // The bytes are copied into ZipEntries. Records are refused only after the archive has been
    // listed, so the user still sees its entries.
    ZipEntries(file, *bytes, report);
    if (!records.empty()) throw UsageError("records are read from saved lists, not zip archives");
    return;
  }
  // The newer header is tested first, then the older one, then ini. A matching header sets where
  // the records begin, while an ini or unknown file leaves start at 0.
  if (SavedListHeader(*bytes, report)) {
    start = TCheckSignature::kSize;
  } else if (OldHeader(*bytes, report)) {
    start = kOldHeaderSize;
  } else if (!IniFile(file, *bytes, report)) {
    report.Row("file", 0, bytes->size(), "kind", "",
               "unknown: not a saved list, batch zip or ini settings file");
  }
  // Records are read whatever kind was found, even from an unknown file. With no --record, nothing
  // is read.
  ReadRecords(file, *bytes, start, records, version, report);
}

// Lists the name, size and summary of each known record, and reads no file.
int ListRecords(OutputFormat format) {
  TableWriter table(std::cout, format, {"record", "size", "summary"});
  for (const KnownRecord &record : KnownRecords())
    table.Row({record.name, static_cast<int64_t>(record.size), record.summary});
  return 0;
}

int RunDoctor(const ParsedArguments &arguments) {
  const OutputFormat format = OutputFormatNamed(arguments.Value("--format", "text"));
  // --records lists the known records and ends the run without reading any operand.
  if (arguments.Has("--records")) return ListRecords(format);
  if (arguments.Operands().empty()) throw UsageError("doctor wants at least one file");
  std::vector<NamedRecord> records;
  for (const std::string &text : arguments.Values("--record")) {
    records.push_back(ParseRecord(text));
    // Reading a name at offset 0 over no bytes tests only whether the name is known, so an unknown
    // name fails before any file is opened.
    if (!ReadRecordAt(records.back().name, {}, 0, 0))
      throw UsageError("unknown record '" + records.back().name + "'; --records lists them");
  }
  // --version defaults to 0 and is bounded to the uint32_t range before the cast.
  const auto version = static_cast<uint32_t>(arguments.Integer("--version", 0, 0, UINT32_MAX));
  Report report(format, "");
  // Files are examined in operand order, and a Failure from one file ends the run before the files
  // after it.
  for (const std::string &file : arguments.Operands()) Doctor(file, records, version, report);
  return 0;
}

}  // namespace

CommandSpec DoctorCommand() {
  return {"doctor",
          "FILE ...",
          "what a saved list, batch zip or settings file holds, and its records field by field",
          "Tells for each FILE what it is: a saved list (its 57-byte header: tool and list type\n"
          "by name, format number, whether it is an older format), a saved list with the older\n"
          "16-bit header, a batch zip (each entry in turn), or an ini settings file (its\n"
          "encoding, sections and keys). Then reads the records named by --record, in order:\n"
          "each starts where the one before ended (after the header at first), or at the\n"
          "offset after @. For each record a (layout) row tells the layout found and why, then\n"
          "one row per field: offset, size, name, type and value; enumerations and sets by\n"
          "name, reserved bytes in hex. The flag column holds ! where the bytes are not what a\n"
          "writer makes (reserved bytes not zero, a value out of range). Doctor never guesses\n"
          "which records follow a header. Exits with 1 on a damaged file, saying where.",
          {{"--record", "NAME[@OFFSET]", "read this record next (repeatable; see --records)", true},
           {"--version", "N",
            "the saved work's version number, which decides some layouts (default 0: by the "
            "bytes)"},
           {"--records", "", "list the records doctor knows, with their sizes"},
           FormatOption()},
          RunDoctor};
}

}  // namespace qv7
