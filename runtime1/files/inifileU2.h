// Ini files held in memory: the whole file is read when the object is made (UTF-16 of either
// byte order, UTF-8 or 8-bit text by its byte-order mark) and written back as UTF-16 LE with a
// byte-order mark on UpdateFile, through a temporary file so that a failed write loses
// nothing. Booleans are stored as the words YES and NO.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The words that store booleans.
extern const std::u16string ident_YES;  // "YES"
extern const std::u16string ident_NO;   // "NO"

class TMyMemIniFile {
 public:
  // Loads the file (a missing, unreadable or empty file gives an empty ini). Section and key
  // names are compared ignoring case.
  explicit TMyMemIniFile(std::u16string file_name);

  const std::u16string &FileName() const { return file_name_; }

  // The value, or `default_value` when the section or key is absent.
  std::u16string ReadString(std::u16string_view section, std::u16string_view ident,
                            std::u16string_view default_value) const;
  // Replaces the value, or adds the key (and the section) at the end.
  void WriteString(std::u16string_view section, std::u16string_view ident,
                   std::u16string_view value);
  // The value read as a 32-bit integer (decimal, or hexadecimal after "$" or "0x"); the
  // default when absent or unreadable.
  int32_t ReadInteger(std::u16string_view section, std::u16string_view ident,
                      int32_t default_value) const;
  void WriteInteger(std::u16string_view section, std::u16string_view ident, int32_t value);

  // With default true the value is read with "YES" as default, and the result is false
  // exactly when its first character is not "Y" (an empty value reads as false); with default
  // false it is read with "NO" as default, and the result is true exactly when its first
  // character is not "N" (an empty value reads as true). Case matters: "yes" is not "YES".
  bool ReadBool(std::u16string_view section, std::u16string_view ident, bool default_value) const;
  // Writes "YES" or "NO".
  void WriteBool(std::u16string_view section, std::u16string_view ident, bool value);

  bool SectionExists(std::u16string_view section) const;
  bool ValueExists(std::u16string_view section, std::u16string_view ident) const;
  // The section names in file order; the key names of one section in order.
  std::vector<std::u16string> ReadSections() const;
  std::vector<std::u16string> ReadSection(std::u16string_view section) const;
  void EraseSection(std::u16string_view section);
  void DeleteKey(std::u16string_view section, std::u16string_view ident);
  void Clear();

  // The ini as text lines ("[section]", "key=value", other lines as they were read).
  std::vector<std::u16string> GetStrings() const;
  // The lines of one section as GetStrings shows them, in order; empty when it is absent.
  std::vector<std::u16string> ReadSectionLines(std::u16string_view section) const;
  // Replaces the contents with parsed lines. A line is a section header when it starts with
  // "[", ends with "]" and holds no "="; lines before the first header are ignored.
  void SetStrings(const std::vector<std::u16string> &lines);

  // Writes the file back: UTF-16 LE with FF FE, lines ending CR LF, through the replacing
  // writer (platform::ReplacingFileStream: a link is kept, so is the old mode). False (old file
  // unchanged) when the name is empty or the write fails.
  bool UpdateFile();

  // When the file name is not empty and the file exists, copies it to the same name with the
  // extension ".BAK" through the replacing writer (an older backup is replaced whole or left
  // as it was) and returns whether the copy succeeded; otherwise false.
  bool SaveABackup();

 private:
  struct Entry {
    std::u16string name;  // empty for a line without "=" (kept as it was read)
    std::u16string value;
    std::u16string raw;
  };
  struct Section {
    std::u16string name;
    std::vector<Entry> entries;
  };

  // The entry as a line of the file.
  static std::u16string LineOf(const Entry &e);
  const Section *FindSection(std::u16string_view name) const;
  Section *FindSection(std::u16string_view name);
  const Entry *FindEntry(std::u16string_view section, std::u16string_view ident) const;

  std::u16string file_name_;
  std::vector<Section> sections_;
};

// Decodes the bytes of a text file by its byte-order mark (FF FE, FE FF, EF BB BF); without
// one, as UTF-8 when the bytes are valid UTF-8, else in the ANSI code page. Exposed for tests
// and other readers of settings files.
std::u16string DecodeSettingsText(const std::vector<uint8_t> &bytes);

// The lines of a text file decoded as DecodeSettingsText does, cut at CR LF, CR or LF; a break
// at the very end makes no empty last line. Stands in for the platform string list's
// LoadFromFile. Empty optional, with a message in *error when one is given, when the file
// cannot be read.
std::optional<std::vector<std::u16string>> ReadTextFileLines(std::u16string_view file_name,
                                                             std::string *error = nullptr);

// Writes the lines as UTF-16 LE text with the byte-order mark FF FE, each line followed by
// CR LF, into a new file that replaces the target only when everything was written. False,
// with the old file left as it was and a message in *error, on any failure.
bool WriteUtf16LinesFile(std::u16string_view file_name, const std::vector<std::u16string> &lines,
                         std::string *error = nullptr);
