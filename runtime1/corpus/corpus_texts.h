// The texts of a corpus: files, folders and zip archives (and "-" for standard input) walked
// into texts that are read whole and handed on in turn, so that only one text is in memory at
// a time. Folders and archives are walked by TPeruseDir (PeruseDir.h) under the walking
// settings (masks, exclusions, sub-folders); a .docx document is read for its text
// (DOCXBytesText) and a file whose bytes are a zip archive, whatever its name, for its members.
// Decoding the bytes is the text-file unit's (runtime1/text/text_files.h).
//
// Usage:
//   CorpusWalk walk;                 // every file, every archive member, sub-folders too
//   ForEachText({"/corpus", "more.zip"}, walk,
//               [&](CorpusText &text) { ... text.name, text.bytes.span() ... },
//               [&](const TextProblem &p) { ... p.text, p.problem ... });
//
// Rules:
// - What cannot be read never stops the walk: a folder or file that cannot be read, a link that
//   leads nowhere or loops, an archive that does not open, a member that is damaged, encrypted
//   or larger than the extraction cap, a .docx that holds no document are each handed to the
//   problem sink (corpus_reports.h, in its one form, with the system's reason) and skipped; a
//   folder once, however often the walk meets it. An operand that does not exist raises
//   platform::Error "NAME: no such file or folder", after the texts of the operands before it;
//   one the system will not look at (a folder on its way closed to the caller) is a problem.
// - An archive member is an item of (archive path, entry index, entry name): its 0-based index
//   in the archive's central directory, as many members as the archive holds. The walk lists an
//   archive through one open of the file, and the reader of the walking thread reads the members
//   from that same open archive; a reader on another thread opens the archive once for itself
//   and keeps it open for the members that follow (parallel_texts.h).
// - Names are UTF-8: a file's path as given or found, "archive.zip:entry/name" for a member.
// - One thread: the functions here run on the calling thread, and a CorpusReader serves one
//   thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/zip_archive.h"
#include "runtime1/corpus/corpus_formats.h"
#include "runtime1/corpus/corpus_reports.h"
#include "runtime1/search/WideMasks.h"

namespace qv7 {

struct CorpusText {
  std::string name;           // see the rules above; "-" for standard input
  platform::WholeFile bytes;  // a file mapped into memory, or the bytes read
  // The tokens, structures and metadata of a text read from an annotated format
  // (corpus_formats.h); `bytes` then hold its running text in UTF-16 with its mark. Null for
  // plain text.
  std::shared_ptr<const AnnotatedText> annotated;
  // Not 0: the locale the text is searched in, whatever its bytes (a text a corpus index hands
  // back as UTF-16 keeps the locale its 8-bit file was searched in).
  uint32_t searched_lcid = 0;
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
  // When set, asked of each text's bytes before it is handed on: a warning it gives goes to
  // the problem sink with the text's name, and the text is still read (CodePageWarning).
  std::function<std::optional<std::string>(std::span<const uint8_t> bytes)> text_warning;
  // How annotated files are told and read. A file of a line-based or XML format holding
  // several texts (a vertical file's <text> elements, a teiCorpus) gives each as a text of its
  // own, named "file#id" by its "id" metadata, else "file#N" from 1.
  CorpusFormatSettings formats;
  // Only texts whose metadata has each key with a value its pattern matches (ValuePattern:
  // "year" and "184*"); texts without metadata, plain texts among them, are left out when
  // there is any. Texts left out are not problems.
  std::vector<std::pair<std::string, std::u16string>> where;
  // Only texts whose names match one of these masks ("*" any run of characters, "?" one, as
  // file masks match: "copy1/*", "*.vrt#a"); none: every text. Texts left out are not problems.
  std::vector<std::u16string> text_names;
};

// Whether a text's name matches one of the masks (CorpusWalk::text_names); true for none.
bool NamePasses(std::string_view name, const std::vector<std::u16string> &masks);

// The bytes of a running text as a reader of annotated text hands them on: UTF-16LE with its
// mark, which every job decodes back to the same units.
platform::WholeFile RunningTextBytes(std::u16string_view text);

// Whether the text's metadata passes every condition of `where`: each key is there (its first
// value counts) with a value its pattern matches. A text without metadata (null) passes none.
bool MetadataPasses(const AnnotatedText *text,
                    const std::vector<std::pair<std::string, std::u16string>> &where);
bool MetadataPasses(std::span<const std::pair<std::string, std::string>> metadata,
                    const std::vector<std::pair<std::string, std::u16string>> &where);

// The extensions of a ';'-separated list as CorpusWalk::exclude_ext takes them: blanks around
// each trimmed, a dot put before each that has none and is no mask ("bak; .tmp;*~" gives
// ".bak;.tmp;*~"), empty ones left out.
std::u16string ExtensionsWithDots(std::u16string_view list);

// One file or archive member that the operands name.
struct CorpusItem {
  std::string name;    // as CorpusText::name
  std::string file;    // the file, or the archive that holds the member
  std::string member;  // the member's entry name inside the archive (UTF-8); empty for a file
  uint64_t entry = 0;  // the member's 0-based entry index in the archive
  // The archive as the walk opened it to list the member, while the walk keeps it open (it
  // keeps a few per folder); only the walking thread may read from it.
  std::shared_ptr<platform::ZipArchive> archive;
};

// The names of texts a walk takes (CorpusWalk::text_names), made ready for many texts and
// many masks: Passes(name) is NamePasses(name, masks); MayGive(item) is false only for an item
// none of whose texts can pass (its texts are named as it is, "NAME#ID" when a file holds
// several, "NAME:MEMBER" when it is an archive), so that it is not read. That is known where every mask is a plain name (a
// subcorpus or a shard named text by text); with a wildcard among them every item may give one.
class TextNames {
 public:
  explicit TextNames(const std::vector<std::u16string> &masks);
  bool Passes(std::string_view name) const;
  bool MayGive(const CorpusItem &item) const;

 private:
  bool every_;  // no masks: every text passes
  TMaskList masks_;
};

// What walks of several operands found, for the check that the masks matched something.
struct WalkTally {
  int64_t items = 0;     // files and members found
  int64_t problems = 0;  // problems of the walk: folders or archives that could not be listed
  bool masked = false;   // a folder or an archive was walked, where the masks choose
};

// Raises platform::Error naming the masks when the tally walked folders or archives and found
// no file or member in them, and met no problem that may have hidden some: masks that match
// nothing are a mistake, not an empty corpus.
void CheckMasksMatched(const WalkTally &tally, const CorpusWalk &walk);

// Calls `visit` once per file and member of the operands, in order: a file operand is taken
// as it is (an archive's members under the zip masks, unless archives are files); a folder's
// archives' members and then its files are taken under the masks, then its sub-folders' when
// recursing. Problems of the walk go to `problems`. Raises platform::Error when an operand does
// not exist. Without a tally, raises as CheckMasksMatched at the end; with one, adds to it and
// leaves the check to the caller (who walks more operands).
void ForEachItem(const std::vector<std::string> &operands, const CorpusWalk &walk,
                 const std::function<void(const CorpusItem &item)> &visit,
                 const ProblemSink &problems, WalkTally *tally = nullptr);

// Reads items whole for one thread, keeping the last archive open for the members that follow
// it: the walk's own open archive when the item carries it, else one it opens itself.
class CorpusReader {
 public:
  explicit CorpusReader(uint64_t max_member_bytes = platform::kDefaultExtractLimit)
      : max_member_bytes_(max_member_bytes) {}
  // The item's bytes; empty, with a problem, when the file or member cannot be read or the
  // member is larger than the extraction cap.
  std::optional<platform::WholeFile> Read(const CorpusItem &item, const ProblemSink &problems);
  // The most bytes a member may inflate to.
  uint64_t max_member_bytes() const { return max_member_bytes_; }

 private:
  // The member's index in an archive this reader opened: the item's, when the entry there has
  // the item's name (the archive may have changed since the walk), else the first of that name.
  std::optional<uint64_t> IndexOf(const CorpusItem &item) const;
  uint64_t max_member_bytes_;
  std::shared_ptr<platform::ZipArchive> zip_;
  std::string zip_name_;
  bool zip_is_walks_ = false;  // zip_ is the archive the walk listed the members from
};

// Calls `visit` once per text of an item that ForEachItem found: the item read by `reader`, a
// .docx through its document reader, a file whose bytes are a zip archive through its members,
// and a member that is itself a zip archive through its members (under the zip masks, named
// "outer.zip:inner.zip:member"); an archive among those is a problem, never a text. Nothing,
// with a problem, when the item cannot be read.
void ForEachTextOfItem(const CorpusItem &item, const CorpusWalk &walk, CorpusReader &reader,
                       const std::function<void(CorpusText &text)> &visit,
                       const ProblemSink &problems);

// The text of "-": standard input read whole.
CorpusText StandardInputText();

// Calls `visit` once per text of the operands, in order, as ForEachItem finds them, reading
// them through one reader; "-" reads standard input. Raises as ForEachItem (masks that match
// nothing in any of the operands).
void ForEachText(const std::vector<std::string> &operands, const CorpusWalk &walk,
                 const std::function<void(CorpusText &text)> &visit, const ProblemSink &problems);

}  // namespace qv7
