/*
 * Keeps a settings file of "[section]" headers and "name=value" lines in memory. ReadTextFileLines
 * decodes the file's bytes, using a byte-order mark or a UTF-8 check, and splits them into lines.
 * SetStrings parses those lines into sections_, a vector of sections, each with its own vector of
 * entries. The Read and Write methods find sections and keys by name ignoring case. GetStrings
 * rebuilds the lines, and UpdateFile writes them back through WriteUtf16LinesFile. Nothing reaches
 * the disk until UpdateFile is called.
 */
#include "runtime1/files/inifileU2.h"

#include <utility>

#include "platform/case_mapping.h"
#include "platform/code_pages.h"
#include "platform/files.h"
#include "platform/integer_text.h"
#include "platform/utf16_text.h"

// ReadBool only checks the first character of the stored value, and WriteBool stores these texts.
const std::u16string ident_YES = u"YES";
const std::u16string ident_NO = u"NO";

namespace {

// Every name comparison lowers case with this one locale, so matching does not depend on the
// caller.
constexpr uint32_t kNeutralCaseLocale = 0x0409;

// Names of different lengths never match. For names of equal length, "Main" and "MAIN" match once
// both are lowered.
bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  if (a == b) return true;
  std::u16string la(a), lb(b);
  platform::LowerCaseInPlace(la, kNeutralCaseLocale);
  platform::LowerCaseInPlace(lb, kNeutralCaseLocale);
  return la == lb;
}

// Breaks lines at CR, LF or CRLF. "a\r\nb\n\nc" gives "a", "b", "" and "c". A final break adds no
// empty last line.
std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace

// The checks run in this order: UTF-16 little-endian mark FF FE, big-endian mark FE FF, UTF-8
// mark, then well-formed UTF-8 without a mark. Only when all of these fail is the text converted
// with code page 0.
std::u16string DecodeSettingsText(const std::vector<uint8_t> &bytes) {
  const std::string_view raw(reinterpret_cast<const char *>(bytes.data()), bytes.size());
  if (raw.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
    return platform::Utf16FromBytes(raw.substr(2), false);
  if (raw.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
    return platform::Utf16FromBytes(raw.substr(2), true);
  const bool signed_utf8 =
      raw.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
  if (signed_utf8) return platform::Utf8ToUtf16(raw.substr(3));
  if (platform::IsWellFormedUtf8(raw)) return platform::Utf8ToUtf16(raw);
  return platform::ToUtf16(raw, 0);
}

// Returns nullopt when the file cannot be read; ReadWholeFile reports the reason through `error`.
std::optional<std::vector<std::u16string>> ReadTextFileLines(std::u16string_view file_name,
                                                             std::string *error) {
  const auto bytes = platform::ReadWholeFile(platform::NativeFileName(file_name), error);
  if (!bytes) return std::nullopt;
  return SplitLines(DecodeSettingsText(*bytes));
}

// Writes FF FE and then each unit low byte first, so 0x00E9 becomes E9 00. Every line, the last
// one included, ends in CRLF.
bool WriteUtf16LinesFile(std::u16string_view file_name, const std::vector<std::u16string> &lines,
                         std::string *error) {
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  const auto put = [&bytes](std::u16string_view text) {
    for (const char16_t unit : text) {
      bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
      bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
  };
  for (const std::u16string &line : lines) {
    put(line);
    put(u"\r\n");
  }
  return platform::WriteFileAtomically(platform::NativeFileName(file_name), bytes, error);
}

// With an empty name, or a file that cannot be read, the object starts with no sections.
TMyMemIniFile::TMyMemIniFile(std::u16string file_name) : file_name_(std::move(file_name)) {
  if (file_name_.empty()) return;
  const auto lines = ReadTextFileLines(file_name_);
  if (lines) SetStrings(*lines);
}

// Searches linearly and returns the first section whose name matches ignoring case.
const TMyMemIniFile::Section *TMyMemIniFile::FindSection(std::u16string_view name) const {
  for (const Section &s : sections_) {
    if (SameName(s.name, name)) return &s;
  }
  return nullptr;
}

// Reuses the const search; the object is not const here, so casting the result back is sound.
TMyMemIniFile::Section *TMyMemIniFile::FindSection(std::u16string_view name) {
  return const_cast<Section *>(std::as_const(*this).FindSection(name));
}

// Entries with an empty name hold raw lines and are skipped. When a key is repeated, the first one
// wins.
const TMyMemIniFile::Entry *TMyMemIniFile::FindEntry(std::u16string_view section,
                                                     std::u16string_view ident) const {
  const Section *s = FindSection(section);
  if (s == nullptr) return nullptr;
  for (const Entry &e : s->entries) {
    if (!e.name.empty() && SameName(e.name, ident)) return &e;
  }
  return nullptr;
}

// A key that is present with an empty value gives the empty text, not the default.
std::u16string TMyMemIniFile::ReadString(std::u16string_view section, std::u16string_view ident,
                                         std::u16string_view default_value) const {
  const Entry *e = FindEntry(section, ident);
  return e != nullptr ? e->value : std::u16string(default_value);
}

// An existing key keeps its position and its original spelling of the name. A missing section is
// added at the end, and a missing key at the end of its section.
void TMyMemIniFile::WriteString(std::u16string_view section, std::u16string_view ident,
                                std::u16string_view value) {
  Entry *e = const_cast<Entry *>(FindEntry(section, ident));
  if (e != nullptr) {
    e->value = value;
    return;
  }
  Section *s = FindSection(section);
  if (s == nullptr) {
    sections_.push_back(Section{std::u16string(section), {}});
    s = &sections_.back();
  }
  s->entries.push_back(Entry{std::u16string(ident), std::u16string(value), {}});
}

// A value that is not an integer also gives the default.
int32_t TMyMemIniFile::ReadInteger(std::u16string_view section, std::u16string_view ident,
                                   int32_t default_value) const {
  const Entry *e = FindEntry(section, ident);
  if (e == nullptr) return default_value;
  return platform::TryStrToInt(e->value).value_or(default_value);
}

void TMyMemIniFile::WriteInteger(std::u16string_view section, std::u16string_view ident,
                                 int32_t value) {
  WriteString(section, ident, platform::Utf8ToUtf16(std::to_string(value)));
}

// With default true, only a value starting with 'Y' is true, so "yes" reads as false. With default
// false, any value not starting with 'N' is true, the empty text included.
bool TMyMemIniFile::ReadBool(std::u16string_view section, std::u16string_view ident,
                             bool default_value) const {
  if (default_value) {
    const std::u16string value = ReadString(section, ident, ident_YES);
    return !value.empty() && value[0] == u'Y';
  }
  const std::u16string value = ReadString(section, ident, ident_NO);
  return value.empty() || value[0] != u'N';
}

void TMyMemIniFile::WriteBool(std::u16string_view section, std::u16string_view ident, bool value) {
  WriteString(section, ident, value ? ident_YES : ident_NO);
}

bool TMyMemIniFile::SectionExists(std::u16string_view section) const {
  return FindSection(section) != nullptr;
}

bool TMyMemIniFile::ValueExists(std::u16string_view section, std::u16string_view ident) const {
  return FindEntry(section, ident) != nullptr;
}

std::vector<std::u16string> TMyMemIniFile::ReadSections() const {
  std::vector<std::u16string> names;
  for (const Section &s : sections_) names.push_back(s.name);
  return names;
}

std::vector<std::u16string> TMyMemIniFile::ReadSection(std::u16string_view section) const {
  std::vector<std::u16string> keys;
  if (const Section *s = FindSection(section)) {
    for (const Entry &e : s->entries) {
      if (!e.name.empty()) keys.push_back(e.name);
    }
  }
  return keys;
}

// Removes every section whose name matches, not only the first.
void TMyMemIniFile::EraseSection(std::u16string_view section) {
  std::erase_if(sections_, [&](const Section &s) { return SameName(s.name, section); });
}

// Removes only the first matching key in the section.
void TMyMemIniFile::DeleteKey(std::u16string_view section, std::u16string_view ident) {
  if (Section *s = FindSection(section)) {
    for (auto it = s->entries.begin(); it != s->entries.end(); ++it) {
      if (!it->name.empty() && SameName(it->name, ident)) {
        s->entries.erase(it);
        return;
      }
    }
  }
}

void TMyMemIniFile::Clear() {
  sections_.clear();
}

// Raw entries are written back exactly as they were read, after trimming.
std::u16string TMyMemIniFile::LineOf(const Entry &e) {
  return e.name.empty() ? e.raw : e.name + u"=" + e.value;
}

// Writes each section as its header, its entries and then a blank line. Comments and lines before
// the first section are not written, because SetStrings never kept them.
std::vector<std::u16string> TMyMemIniFile::GetStrings() const {
  std::vector<std::u16string> lines;
  for (const Section &s : sections_) {
    lines.push_back(u"[" + s.name + u"]");
    for (const Entry &e : s.entries) {
      lines.push_back(LineOf(e));
    }
    lines.emplace_back();
  }
  return lines;
}

std::vector<std::u16string> TMyMemIniFile::ReadSectionLines(std::u16string_view section) const {
  std::vector<std::u16string> lines;
  if (const Section *s = FindSection(section)) {
    for (const Entry &e : s->entries) lines.push_back(LineOf(e));
  }
  return lines;
}

// Replaces all content. Lines are trimmed, and blank lines or lines starting with ';' are dropped.
void TMyMemIniFile::SetStrings(const std::vector<std::u16string> &lines) {
  sections_.clear();
  Section *current = nullptr;
  for (const std::u16string &line : lines) {
    const std::u16string_view s = platform::Trim(std::u16string_view(line));
    if (s.empty() || s[0] == u';') continue;
    // A line with "=" is a key even when it looks like "[v0]=[abc]": taking it for a
    // section would lose the rest of the section it belongs to.
    const bool header = s.front() == u'[' && s.back() == u']' && s.size() >= 2 &&
                        s.find(u'=') == std::u16string_view::npos;
    if (header) {
      // "[ Main ]" gives the section name "Main".
      const std::u16string_view name = platform::Trim(s.substr(1, s.size() - 2));
      current = FindSection(name);  // a repeated section continues the first one
      if (current == nullptr) {
        sections_.push_back(Section{std::u16string(name), {}});
        current = &sections_.back();
      }
      continue;
    }
    if (current == nullptr) continue;  // lines before the first section are ignored
    const size_t equals = s.find(u'=');
    // Lines without "=", or starting with it such as "=x", are kept as raw entries so that
    // GetStrings writes them back.
    if (equals == std::u16string_view::npos || equals == 0) {
      current->entries.push_back(Entry{{}, {}, std::u16string(s)});
      continue;
    }
    const std::u16string_view name = platform::Trim(s.substr(0, equals));
    // "key = value" gives the name "key" and the value "value".
    const std::u16string_view value = platform::Trim(s.substr(equals + 1));
    if (name.empty()) {
      current->entries.push_back(Entry{{}, {}, std::u16string(s)});
      continue;
    }
    current->entries.push_back(Entry{std::u16string(name), std::u16string(value), {}});
  }
}

// Returns false when the object has no file name; otherwise the result of the atomic write.
bool TMyMemIniFile::UpdateFile() {
  if (file_name_.empty()) return false;
  return WriteUtf16LinesFile(file_name_, GetStrings());
}

// Copies the existing file to the same name with the extension ".BAK", replacing any earlier
// backup. Returns false when there is no name or no file.
bool TMyMemIniFile::SaveABackup() {
  if (file_name_.empty()) return false;
  const std::string name = platform::NativeFileName(file_name_);
  if (!platform::FileExists(name)) return false;
  return platform::CopyFileReplacing(name, platform::ChangeFileExtension(name, ".BAK"));
}
