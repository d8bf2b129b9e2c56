// The texts of a corpus as qv7 is given them: files, folders and zip archives, or "-" for
// standard input. Folders and archives are walked by the runtime's corpus walker
// (runtime1/corpus/PeruseDir) under the walking options that commands share (--mask,
// --zip-mask, --exclude-dirs, --exclude-ext, --recurse); each text is read whole and handed on
// in turn, so that only one text is in memory at a time. Decoding is the text-file unit's
// (runtime1/text/text_files.h).
//
// What cannot be read never stops the walk: a folder or file that cannot be read, a link that
// leads nowhere, an archive that does not open, a member that is damaged, encrypted or larger
// than the extraction cap are each reported on standard error as one line
// "qv7: warning: NAME: why" and skipped. An operand that does not exist is a failure.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/files.h"
#include "platform/zip_archive.h"

namespace qv7 {

struct CorpusText {
  std::string name;           // the file's path; "archive.zip:entry/name" inside an archive; "-"
  platform::WholeFile bytes;  // a file mapped into memory, or the bytes read
};

// How folders and archives are walked.
struct CorpusWalk {
  std::u16string masks = u"*";      // file masks, ";"-separated ("*.txt;*.htm")
  std::u16string zip_masks = u"*";  // member masks inside archives; empty: members not read
  std::u16string exclude_dirs;      // folder names left out at any depth
  std::u16string exclude_ext;       // extensions left out, with their dots (".bak;.tmp")
  bool recurse = true;              // sub-folders too
  // Archives are files of their own (listed as such) besides having their members read.
  bool archives_as_files = false;
};

// The walking options, for a command's option table; `defaults` fills their help.
std::vector<OptionSpec> CorpusWalkOptions(const CorpusWalk &defaults);
// The walk the arguments ask for, starting from `defaults`. Without --recurse only a folder's
// own files are read. Extensions given without a dot get one ("bak" is ".bak").
CorpusWalk CorpusWalkFrom(const ParsedArguments &arguments, CorpusWalk defaults);

// One file or archive member the operands name.
struct CorpusItem {
  std::string name;               // as CorpusText::name
  std::string file;               // the file, or the archive that holds the member
  std::string member;             // the member's name inside the archive (UTF-8); empty for a file
  int32_t number_within_zip = 0;  // the member's index + 1, at most 32,767; 0 for a file
};

// Calls `visit` once per file and member of the operands, in order: a file operand is taken
// as it is (an archive's members under the zip masks, unless archives are files); a folder's
// files and its archives' members are taken under the masks, then its sub-folders' when
// recursing. Raises Failure when an operand does not exist.
void ForEachItem(const std::vector<std::string> &operands, const CorpusWalk &walk,
                 const std::function<void(const CorpusItem &item)> &visit);

// Reads items whole, keeping the last archive open for the members that follow it. A member is
// found by its number, or by its name when the number is saturated or names another member.
class CorpusReader {
 public:
  explicit CorpusReader(uint64_t max_member_bytes = platform::kDefaultExtractLimit)
      : max_member_bytes_(max_member_bytes) {}
  // The item's bytes; empty, with a warning, when the file or member cannot be read or the
  // member is larger than the extraction cap.
  std::optional<platform::WholeFile> Read(const CorpusItem &item);

 private:
  std::optional<uint64_t> IndexOf(const CorpusItem &item) const;
  uint64_t max_member_bytes_;
  platform::ZipArchive zip_;
  std::string zip_name_;
};

// Calls `visit` once per text of an item that ForEachItem found: the item read by `reader`, a
// .docx through its reader, a file whose bytes are a zip archive through its members. Nothing,
// with a warning, when the item cannot be read.
void ForEachTextOfItem(const CorpusItem &item, const CorpusWalk &walk, CorpusReader &reader,
                       const std::function<void(CorpusText &text)> &visit);

// The text of "-": standard input read whole.
CorpusText StandardInputText();

// Calls `visit` once per text of the operands, in order, as ForEachItem finds them; a file
// whose bytes are a zip archive has its members read instead. "-" reads standard input.
void ForEachText(const std::vector<std::string> &operands, const CorpusWalk &walk,
                 const std::function<void(CorpusText &text)> &visit);
// The same with the default walk: every file and every archive member, sub-folders too.
void ForEachText(const std::vector<std::string> &operands,
                 const std::function<void(CorpusText &text)> &visit);

// The regular files below a folder (archives as files), folder by folder in name order,
// leaving out hidden entries and everything below hidden folders.
std::vector<std::string> FilesInFolder(const std::string &path);

// Turns the bytes of a .docx file into text bytes (UTF-16LE with its byte-order mark, say);
// empty when they hold no readable document, which is then reported and skipped. The reader
// at start is the runtime's (DOCXBytesText); with none set, .docx files are reported and
// skipped, since their raw bytes are not text.
using DocxTextReader =
    std::function<std::optional<std::vector<uint8_t>>(std::span<const uint8_t> docx_bytes)>;
void SetDocxTextReader(DocxTextReader reader);

// Reports a problem that is skipped: "qv7: warning: NAME: why" on standard error, or appended
// to the sink of this thread while a WarningsInto lives.
void Warn(const std::string &name, const std::string &why);

// While one lives, the warnings of the thread that made it are appended to `sink` (one line
// each) instead of being written: a worker thread keeps the warnings of its texts, for the
// thread that waits for it to write in the order of the texts. They nest; the innermost wins.
class WarningsInto {
 public:
  explicit WarningsInto(std::string &sink);
  ~WarningsInto();
  WarningsInto(const WarningsInto &) = delete;
  WarningsInto &operator=(const WarningsInto &) = delete;

 private:
  std::string *saved_;
};

}  // namespace qv7
