/*
 * Turns operands into texts for the commands. ForEachItem resolves each operand into items: a
 * plain file, or the members of zip archives that a TPeruseDir walker finds under the walk's
 * masks. CorpusReader reads an item's bytes, either mapping a file or extracting a member, and
 * keeps the last archive open. VisitText converts a .docx into UTF-16LE text and opens archives
 * that only their content reveals, then hands a CorpusText to the visitor. ForEachText chains
 * these steps with one reader for all operands, and problems become warnings that go to stderr or,
 * while a WarningsInto lives on the thread, into its string.
 */
#include "cli/corpus_input.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <system_error>
#include <utility>

#include "platform/utf16_text.h"
#include "runtime1/corpus/PeruseDir.h"
#include "runtime1/text/sentences_and_words.h"

namespace qv7 {

namespace {

namespace fs = std::filesystem;

// Member numbers from this value up are not treated as a position in the archive, so IndexOf finds
// such a member by name instead.
constexpr int32_t kSaturatedMemberNumber = 32767;

// The text of a .docx document as UTF-16LE bytes with their mark, through the runtime's
// document reader; nothing when the bytes hold no readable document.
std::optional<std::vector<uint8_t>> DocumentTextBytes(std::span<const uint8_t> docx_bytes) {
  // An empty text counts as no document, so a .docx without text is reported in the same way as an
  // unreadable one.
  const std::u16string text = DOCXBytesText(docx_bytes);
  if (text.empty()) return std::nullopt;
  // The mark FF FE comes first, then each unit with its low byte first: u"A" becomes FF FE 41 00.
  std::vector<uint8_t> bytes{0xFF, 0xFE};
  bytes.reserve(2 + text.size() * 2);
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return bytes;
}

DocxTextReader &DocxReader() {
  // SetDocxTextReader replaces this reader. When the reader is left empty, VisitText warns that
  // the .docx is not read instead of calling it.
  static DocxTextReader reader = DocumentTextBytes;
  return reader;
}

bool LooksLikeZip(std::span<const uint8_t> bytes) {
  // These are the four bytes that open a zip local file header, so an archive is recognised by its
  // content whatever its name.
  return bytes.size() >= 4 && bytes[0] == 'P' && bytes[1] == 'K' && bytes[2] == 3 && bytes[3] == 4;
}

bool IsDocxName(const std::string &name) {
  // Compares the last five characters without regard to case, so "Report.DOCX" matches.
  if (name.size() < 5) return false;
  std::string ext = name.substr(name.size() - 5);
  for (char &c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".docx";
}

std::u16string Wide(const std::string &native) {
  return platform::FileNameFromNative(native);
}

std::string Native(std::u16string_view name) {
  return platform::NativeFileName(name);
}

std::string FolderOf(const std::string &path) {
  // A bare name such as "c.zip" has no parent, so its folder is taken to be ".".
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// A walker for the options whose problems become warnings.
TPeruseDir WalkerFor(const CorpusWalk &walk) {
  TPeruseDir walker(walk.masks, u"*", walk.zip_masks, walk.exclude_dirs, walk.exclude_ext, true,
                    !walk.zip_masks.empty(), walk.archives_as_files, false, false);
  walker.fOnZipProblem = [](TPeruseDir &sender) {
    Warn(Native(sender.fProblemName), platform::Utf16ToUtf8(sender.fProblemReason));
  };
  walker.fOnWalkProblem = [](const std::u16string &name, const std::u16string &reason) {
    Warn(Native(name), platform::Utf16ToUtf8(reason));
  };
  return walker;
}

// Turns the records of one folder (or one archive) into items. `archives` are the full names
// of the archives opened for them, in the order their members come.
class ItemMaker {
 public:
  explicit ItemMaker(std::function<void(const CorpusItem &)> visit) : visit_(std::move(visit)) {}

  void Take(const std::u16string &folder, const TMySearchRecList &list,
            const std::vector<std::u16string> &archives) {
    // Members of several archives can share one list. `archive` is a cursor into `archives` that
    // only moves forward, so members must come archive by archive, in the order the archives were
    // opened.
    size_t archive = 0;
    for (int32_t i = 0; i < list.Count(); ++i) {
      const TMySearchRec &rec = list.Items(i).data;
      CorpusItem item;
      // A member number of zero marks a plain file, which is named by the folder (with its
      // trailing '/') followed by its short name.
      if (rec.Number_Within_Zip == 0) {
        item.file = item.name = Native(folder + rec.ShortName);
      } else {
        // The cursor stops at the last archive. With archives {"/d/a.zip", "/d/b.zip"}, the short
        // name "/d/b.zip/x.txt" moves it to 1 and gives file /d/b.zip, member x.txt and name
        // /d/b.zip:x.txt.
        while (archive + 1 < archives.size() &&
               !rec.ShortName.starts_with(archives[archive] + u'/'))
          ++archive;
        // When no archive was recorded at all, the member is passed over.
        if (archive >= archives.size()) continue;
        item.file = Native(archives[archive]);
        item.member =
            Native(std::u16string_view(rec.ShortName).substr(archives[archive].size() + 1));
        item.name = item.file + ":" + item.member;
        item.number_within_zip = rec.Number_Within_Zip;
      }
      visit_(item);
    }
  }

 private:
  std::function<void(const CorpusItem &)> visit_;
};

// The files and members of one folder, as the walker finds them.
void TakeFolder(TPeruseDir &walker, const std::u16string &folder, ItemMaker &maker) {
  std::vector<std::u16string> archives;
  // The handler is set anew for each folder because it fills this call's local list. It records
  // the archives in the order the walker opens them.
  walker.fOnZipStartReading = [&](const std::u16string &zip) { archives.push_back(zip); };
  TMySearchRecList list;
  walker.HandleAllFilesIn(folder, &list);
  maker.Take(folder.ends_with(u'/') ? folder : folder + u'/', list, archives);
}

void WalkFolder(const std::string &root, const CorpusWalk &walk, ItemMaker &maker) {
  TPeruseDir walker = WalkerFor(walk);
  const std::u16string top = Wide(root);
  bool top_unreadable = false;
  // Replaces the handler from WalkerFor so that it also notices when the top folder itself cannot
  // be read, in which case no sub-folders are walked.
  walker.fOnWalkProblem = [&](const std::u16string &name, const std::u16string &reason) {
    Warn(Native(name), platform::Utf16ToUtf8(reason));
    top_unreadable = top_unreadable || name == top;
  };
  TakeFolder(walker, top, maker);
  if (!walk.recurse || top_unreadable) return;
  std::vector<std::u16string> folders;
  // All sub-folders are gathered first, and only then is each one taken in turn.
  walker.fOnFoundDir = [&](const std::u16string &folder) { folders.push_back(folder); };
  walker.ProcessAllSubDirectories(top);
  for (const std::u16string &folder : folders) TakeFolder(walker, folder, maker);
}

// The members of one archive under the zip masks.
void TakeArchive(const std::string &path, const CorpusWalk &walk, ItemMaker &maker) {
  TPeruseDir walker = WalkerFor(walk);
  std::vector<std::u16string> archives;
  walker.fOnZipStartReading = [&](const std::u16string &zip) { archives.push_back(zip); };
  TMySearchRecList list;
  walker.AddAZip(&list, Wide(FolderOf(path)), Wide(fs::path(path).filename().string()));
  maker.Take(u"", list, archives);
}

void TakeFile(const std::string &path, const CorpusWalk &walk, ItemMaker &maker,
              const std::function<void(const CorpusItem &)> &visit) {
  // A file counts as an archive only when its name says so and zip masks exist to choose members.
  // With archives_as_files, such a file yields both itself and its members.
  const bool archive = TPeruseDir::fIsAZipfile(Wide(path)) && !walk.zip_masks.empty();
  if (!archive || walk.archives_as_files) visit(CorpusItem{path, path, {}, 0});
  if (archive) TakeArchive(path, walk, maker);
}

// Gives the text of an item: a .docx through its reader, an archive that does not say so by
// its name through its members.
void VisitText(const CorpusItem &item, platform::WholeFile bytes, const CorpusWalk &walk,
               CorpusReader &reader, const std::function<void(CorpusText &)> &visit) {
  // This test comes before the zip test, because a .docx is itself a zip and would otherwise be
  // walked as an archive.
  if (IsDocxName(item.name)) {
    const auto text = DocxReader() ? DocxReader()(bytes.span()) : std::nullopt;
    if (!text) return Warn(item.name, DocxReader() ? "no readable document" : ".docx not read");
    bytes = platform::WholeFile(std::move(*text));
  } else if (item.member.empty() && LooksLikeZip(bytes.span())) {
    // Without zip masks, such an archive is dropped without a warning.
    if (walk.zip_masks.empty()) return;
    ItemMaker maker([&](const CorpusItem &member) {
      if (auto data = reader.Read(member)) VisitText(member, std::move(*data), walk, reader, visit);
    });
    return TakeArchive(item.file, walk, maker);
  }
  CorpusText text{item.name, std::move(bytes)};
  visit(text);
}

// Where this thread's warnings go while a WarningsInto lives.
thread_local std::string *t_warnings = nullptr;

}  // namespace

void Warn(const std::string &name, const std::string &why) {
  // While a WarningsInto lives on this thread, each warning is gathered as one line in its string
  // instead of going to stderr.
  if (t_warnings != nullptr) {
    t_warnings->append("qv7: warning: ").append(name).append(": ").append(why).push_back('\n');
    return;
  }
  std::cerr << "qv7: warning: " << name << ": " << why << '\n';
}

// Keeps the previous target so that nested WarningsInto objects restore it in turn when they end.
WarningsInto::WarningsInto(std::string &sink) : saved_(t_warnings) {
  t_warnings = &sink;
}

WarningsInto::~WarningsInto() {
  t_warnings = saved_;
}

void SetDocxTextReader(DocxTextReader reader) {
  DocxReader() = std::move(reader);
}

std::vector<OptionSpec> CorpusWalkOptions(const CorpusWalk &defaults) {
  const auto shown = [](const std::u16string &masks) {
    return masks.empty() ? std::string("none") : platform::Utf16ToUtf8(masks);
  };
  return {
      {"--mask", "MASKS",
       "files of folders to read, ';'-separated (default " + shown(defaults.masks) + ")"},
      {"--zip-mask", "MASKS",
       "members of zip archives to read, ';'-separated (default " + shown(defaults.zip_masks) +
           ")"},
      {"--exclude-dirs", "NAMES", "folders left out at any depth, ';'-separated masks"},
      {"--exclude-ext", "EXTS", "extensions left out, ';'-separated (bak;tmp)"},
      {"--recurse", "", "read the sub-folders of folders too"},
  };
}

CorpusWalk CorpusWalkFrom(const ParsedArguments &arguments, CorpusWalk walk) {
  // Only the options that are given override `walk`, which carries a command's defaults.
  const auto masks = [&](const char *option, std::u16string &into) {
    if (arguments.Has(option)) into = platform::Utf8ToUtf16(arguments.Value(option));
  };
  masks("--mask", walk.masks);
  masks("--zip-mask", walk.zip_masks);
  masks("--exclude-dirs", walk.exclude_dirs);
  if (arguments.Has("--exclude-ext")) {
    // The given list replaces the default extensions instead of adding to them.
    walk.exclude_ext.clear();
    std::u16string text = platform::Utf8ToUtf16(arguments.Value("--exclude-ext"));
    size_t start = 0;
    // `<=` lets the piece after the last ';' be read, and find's npos is clamped to the end. "bak;
    // .tmp;;*~" becomes ".bak;.tmp;*~": each piece is trimmed, gets a '.' unless it starts with
    // '.' or '*', and is dropped if empty.
    while (start <= text.size()) {
      const size_t end = std::min(text.find(u';', start), text.size());
      std::u16string ext(platform::Trim(std::u16string_view(text).substr(start, end - start)));
      if (!ext.empty() && ext[0] != u'.' && ext[0] != u'*') ext.insert(0, u".");
      if (!ext.empty()) walk.exclude_ext += (walk.exclude_ext.empty() ? u"" : u";") + ext;
      start = end + 1;
    }
  }
  // Unlike the masks, recurse is not kept from `walk`: it is on only when --recurse is given.
  walk.recurse = arguments.Has("--recurse");
  return walk;
}

std::optional<uint64_t> CorpusReader::IndexOf(const CorpusItem &item) const {
  // number_within_zip counts from 1, so member 3 is tried at index 2 and kept only when the entry
  // there has the member's name. Otherwise, and for 0 or saturated numbers, the member is looked
  // up by name.
  if (item.number_within_zip > 0 && item.number_within_zip < kSaturatedMemberNumber) {
    const uint64_t index = static_cast<uint64_t>(item.number_within_zip - 1);
    const auto entry = zip_.Entry(index);
    if (entry && entry->name == item.member) return index;
  }
  return zip_.FindEntry(item.member);
}

std::optional<platform::WholeFile> CorpusReader::Read(const CorpusItem &item) {
  std::string error;
  // A plain file is mapped whole. If that fails, a warning is given and nothing is returned.
  if (item.member.empty()) {
    auto file = platform::MapWholeFile(item.file, &error);
    if (!file) Warn(item.name, "cannot be read: " + error);
    return file;
  }
  // The archive is opened again only for a different file or after a failed open, so members read
  // one after another from one archive share a single opening.
  if (zip_name_ != item.file || !zip_.IsOpen()) {
    zip_name_ = item.file;
    if (!zip_.Open(item.file, &error)) {
      Warn(item.file, "not a readable zip archive: " + error);
      return std::nullopt;
    }
  }
  const std::optional<uint64_t> index = IndexOf(item);
  if (!index) {
    Warn(item.name, "no such member");
    return std::nullopt;
  }
  // max_member_bytes_ is passed to the extraction as the bound on a member's size.
  auto bytes = zip_.ExtractToBytes(*index, max_member_bytes_, &error);
  if (!bytes) {
    Warn(item.name, "cannot be extracted: " + error);
    return std::nullopt;
  }
  return platform::WholeFile(std::move(*bytes));
}

void ForEachItem(const std::vector<std::string> &operands, const CorpusWalk &walk,
                 const std::function<void(const CorpusItem &item)> &visit) {
  ItemMaker maker(visit);
  for (const std::string &operand : operands) {
    std::error_code error;
    const fs::file_status status = fs::status(operand, error);
    // An operand that does not exist stops the whole run with Failure, unlike problems inside
    // folders and archives, which only give warnings.
    if (error || !fs::exists(status)) throw Failure(operand + ": no such file or folder");
    if (fs::is_directory(status))
      WalkFolder(operand, walk, maker);
    else
      TakeFile(operand, walk, maker, visit);
  }
}

void ForEachTextOfItem(const CorpusItem &item, const CorpusWalk &walk, CorpusReader &reader,
                       const std::function<void(CorpusText &text)> &visit) {
  // An item that cannot be read is skipped, because Read has already warned about it.
  if (auto bytes = reader.Read(item)) VisitText(item, std::move(*bytes), walk, reader, visit);
}

CorpusText StandardInputText() {
  std::cin >> std::noskipws;
  return {"-",
          platform::WholeFile(std::vector<uint8_t>(std::istreambuf_iterator<char>(std::cin), {}))};
}

void ForEachText(const std::vector<std::string> &operands, const CorpusWalk &walk,
                 const std::function<void(CorpusText &text)> &visit) {
  CorpusReader reader;
  for (const std::string &operand : operands) {
    // "-" reads standard input as a text wherever it appears among the operands.
    if (operand == "-") {
      CorpusText text = StandardInputText();
      visit(text);
      continue;
    }
    // One reader serves every operand, so the archive it holds open carries over from one operand
    // to the next.
    ForEachItem({operand}, walk,
                [&](const CorpusItem &item) { ForEachTextOfItem(item, walk, reader, visit); });
  }
}

void ForEachText(const std::vector<std::string> &operands,
                 const std::function<void(CorpusText &text)> &visit) {
  ForEachText(operands, CorpusWalk{}, visit);
}

std::vector<std::string> FilesInFolder(const std::string &path) {
  CorpusWalk walk;
  // With no zip masks and archives_as_files set, archives are listed as files and never opened,
  // and a file operand gives just itself.
  walk.zip_masks.clear();
  walk.archives_as_files = true;
  std::vector<std::string> files;
  ForEachItem({path}, walk, [&](const CorpusItem &item) { files.push_back(item.file); });
  return files;
}

}  // namespace qv7
