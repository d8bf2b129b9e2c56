#include "runtime1/corpus/corpus_texts.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <set>
#include <span>
#include <system_error>
#include <utility>

#include "platform/error.h"
#include "platform/utf16_text.h"
#include "runtime1/corpus/PeruseDir.h"
#include "runtime1/search/WideMasks.h"
#include "runtime1/text/sentences_and_words.h"
#include "runtime1/text/text_files.h"

namespace qv7 {

namespace {

namespace fs = std::filesystem;

// Archives a walk keeps open per folder from listing their members to reading them; the members
// of archives beyond these are read from an archive that the reader opens again, so that a
// folder of many archives never holds many files open at once.
constexpr int kArchivesKeptOpen = 4;

// The text of a .docx document as UTF-16LE bytes with their mark; nothing when the bytes hold
// no readable document.
std::optional<std::vector<uint8_t>> DocumentTextBytes(std::span<const uint8_t> docx_bytes) {
  const std::u16string text = DOCXBytesText(docx_bytes);
  if (text.empty()) return std::nullopt;
  std::vector<uint8_t> bytes{0xFF, 0xFE};
  bytes.reserve(2 + text.size() * 2);
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return bytes;
}

bool LooksLikeZip(std::span<const uint8_t> bytes) {
  return bytes.size() >= 4 && bytes[0] == 'P' && bytes[1] == 'K' && bytes[2] == 3 && bytes[3] == 4;
}

bool IsDocxName(const std::string &name) {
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
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// A walker for the walking settings whose problems go to the sink.
TPeruseDir WalkerFor(const CorpusWalk &walk, const ProblemSink &problems) {
  TPeruseDir walker(walk.masks, u"*", walk.zip_masks, walk.exclude_dirs, walk.exclude_ext, true,
                    !walk.zip_masks.empty(), walk.archives_as_files, false, false);
  walker.fOnZipProblem = [&problems](TPeruseDir &sender) {
    if (problems)
      problems({Native(sender.fProblemName), platform::Utf16ToUtf8(sender.fProblemReason)});
  };
  walker.fOnWalkProblem = [&problems](const std::u16string &name, const std::u16string &reason) {
    if (problems) problems({Native(name), platform::Utf16ToUtf8(reason)});
  };
  return walker;
}

// Turns the records of one folder (or one archive) into items: the walker tells it of every
// member record it adds (Listen), and Take makes the items of the records in their order.
class ItemMaker {
 public:
  explicit ItemMaker(std::function<void(const CorpusItem &)> visit) : visit_(std::move(visit)) {}

  // Has the walker tell of the members it takes, keeping the first few archives open.
  void Listen(TPeruseDir &walker) {
    walker.fOnZipMemberTaken = [this](const std::shared_ptr<platform::ZipArchive> &zip,
                                      const platform::ZipEntryInfo &entry) {
      if (zip.get() != last_archive_) {
        last_archive_ = zip.get();
        ++archives_;
      }
      CorpusItem item;
      item.file = zip->FileName();
      item.member = entry.name;
      item.name = item.file + ":" + item.member;
      item.entry = entry.index;
      if (archives_ <= kArchivesKeptOpen) item.archive = zip;
      members_.push_back(std::move(item));
    };
  }

  // Visits the items of the records, in order; `folder` is the records' folder with its "/".
  void Take(const std::u16string &folder, const TMySearchRecList &list) {
    for (int32_t i = 0; i < list.Count(); ++i) {
      const TMySearchRec &rec = list.Items(i).data;
      CorpusItem item;
      if (rec.Number_Within_Zip == 0) {
        item.file = item.name = Native(folder + rec.ShortName);
      } else {
        if (members_.empty()) continue;
        item = std::move(members_.front());
        members_.pop_front();
      }
      visit_(item);
    }
    members_.clear();
    last_archive_ = nullptr;
    archives_ = 0;
  }

 private:
  std::function<void(const CorpusItem &)> visit_;
  std::deque<CorpusItem> members_;  // told of by the walker, not yet taken
  const platform::ZipArchive *last_archive_ = nullptr;
  int archives_ = 0;  // archives told of since the last Take
};

// The files and members of one folder, as the walker finds them.
void TakeFolder(TPeruseDir &walker, const std::u16string &folder, ItemMaker &maker) {
  TMySearchRecList list;
  maker.Listen(walker);
  walker.HandleAllFilesIn(folder, &list);
  maker.Take(folder.ends_with(u'/') ? folder : folder + u'/', list);
}

void WalkFolder(const std::string &root, const CorpusWalk &walk, ItemMaker &maker,
                const ProblemSink &problems) {
  TPeruseDir walker = WalkerFor(walk, problems);
  const std::u16string top = Wide(root);
  bool top_unreadable = false;
  // A folder that cannot be read is met twice, listed for its sub-folders and for its files:
  // it is reported once.
  std::set<std::u16string> reported;
  walker.fOnWalkProblem = [&](const std::u16string &name, const std::u16string &reason) {
    if (problems && reported.insert(name).second)
      problems({Native(name), platform::Utf16ToUtf8(reason)});
    top_unreadable = top_unreadable || name == top;
  };
  TakeFolder(walker, top, maker);
  if (!walk.recurse || top_unreadable) return;
  std::vector<std::u16string> folders;
  walker.fOnFoundDir = [&](const std::u16string &folder) { folders.push_back(folder); };
  walker.ProcessAllSubDirectories(top);
  for (const std::u16string &folder : folders) TakeFolder(walker, folder, maker);
}

// The members of one archive under the zip masks.
void TakeArchive(const std::string &path, const CorpusWalk &walk, ItemMaker &maker,
                 const ProblemSink &problems) {
  TPeruseDir walker = WalkerFor(walk, problems);
  TMySearchRecList list;
  maker.Listen(walker);
  walker.AddAZip(&list, Wide(FolderOf(path)), Wide(fs::path(path).filename().string()));
  maker.Take(u"", list);
}

// Takes a file operand; true when it is an archive whose members the zip masks choose.
bool TakeFile(const std::string &path, const CorpusWalk &walk, ItemMaker &maker,
              const std::function<void(const CorpusItem &)> &visit, const ProblemSink &problems) {
  const bool archive = TPeruseDir::fIsAZipfile(Wide(path)) && !walk.zip_masks.empty();
  if (!archive || walk.archives_as_files) visit(CorpusItem{path, path, {}, 0, nullptr});
  if (archive) TakeArchive(path, walk, maker, problems);
  return archive;
}

void VisitText(const CorpusItem &item, platform::WholeFile bytes, const CorpusWalk &walk,
               CorpusReader &reader, const std::function<void(CorpusText &)> &visit,
               const ProblemSink &problems, int holders);

// The archives one inside another whose members are read: a file's, and one among its members.
// An archive among those members is a problem; its bytes are never taken as text.
constexpr int kArchiveDepth = 2;

// Gives the texts of an archive that is a member of another (its bytes; `holders` archives
// hold it): each member under the zip masks, read under the reader's extraction cap and named
// "outer.zip:inner.zip:member".
void VisitInnerArchive(const CorpusItem &item, platform::WholeFile bytes, const CorpusWalk &walk,
                       CorpusReader &reader, const std::function<void(CorpusText &)> &visit,
                       const ProblemSink &problems, int holders) {
  const auto problem = [&](const std::string &name, const std::string &why) {
    if (problems) problems({name, why});
  };
  if (holders >= kArchiveDepth)
    return problem(item.name, "an archive inside an archive inside an archive: not read");
  platform::ZipArchive zip;
  std::string error;
  if (!zip.OpenFromBytes(std::vector<uint8_t>(bytes.span().begin(), bytes.span().end()), &error))
    return problem(item.name, "not a readable zip archive: " + error);
  std::vector<std::u16string> masks;
  BuildAMask(masks, walk.zip_masks);
  const int64_t count = zip.EntryCount();
  for (int64_t i = 0; i < count; ++i) {
    const std::optional<platform::ZipEntryInfo> entry = zip.Entry(static_cast<uint64_t>(i));
    if (!entry) {
      problem(item.name + ":#" + std::to_string(i + 1), "member cannot be read");
      continue;
    }
    if (entry->is_folder || entry->name.empty() ||
        WhereInAMask(platform::Utf8ToUtf16(entry->name), masks) < 0)
      continue;
    CorpusItem member{item.name + ":" + entry->name, item.file, item.member + ":" + entry->name,
                      entry->index, nullptr};
    if (entry->encrypted) {
      problem(member.name, "member is encrypted");
      continue;
    }
    auto data = zip.ExtractToBytes(entry->index, reader.max_member_bytes(), &error);
    if (!data) {
      problem(member.name, "cannot be extracted: " + error);
      continue;
    }
    VisitText(member, platform::WholeFile(std::move(*data)), walk, reader, visit, problems,
              holders + 1);
  }
}

// The format an item is read in: the one asked for, else the one its name and bytes tell; an
// archive (but an OpenDocument text) is walked for its members, whatever is asked.
CorpusFormat FormatOf(const CorpusItem &item, const platform::WholeFile &bytes,
                      const CorpusWalk &walk) {
  CorpusFormat format = walk.formats.forced.value_or(DetectCorpusFormat(item.name, bytes.span()));
  if (format != CorpusFormat::kOdt && LooksLikeZip(bytes.span())) return CorpusFormat::kPlain;
  if (format == CorpusFormat::kPlain && walk.formats.tag_suffix != 0)
    format = CorpusFormat::kTagged;
  return format;
}

// Gives the texts of an item in an annotated format through its reader; what the reader cannot
// read is the item's problem.
void VisitAnnotatedTexts(const CorpusItem &item, const platform::WholeFile &bytes,
                         CorpusFormat format, const CorpusWalk &walk,
                         const std::function<void(CorpusText &)> &visit,
                         const ProblemSink &problems) {
  std::vector<AnnotatedText> texts;
  try {
    texts = ReadAnnotatedTexts(format, bytes.span(), walk.formats);
  } catch (const platform::Error &error) {
    if (problems)
      problems(
          {item.name, std::string(CorpusFormatName(format)) + ": " + platform::MessageOf(error)});
    return;
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    std::string name = item.name;
    if (texts.size() > 1) {
      const std::string_view id = texts[i].MetadataValue("id");
      name += "#" + (id.empty() ? std::to_string(i + 1) : std::string(id));
    }
    if (!MetadataPasses(&texts[i], walk.where)) continue;
    CorpusText text{std::move(name), RunningTextBytes(texts[i].text), nullptr};
    text.annotated = std::make_shared<const AnnotatedText>(std::move(texts[i]));
    visit(text);
  }
}

// Gives the text of an item that `holders` archives hold: a .docx through its reader, a text
// of an annotated format through its reader, an archive that does not say so by its name
// through its members, an archive among an archive's members through its members.
void VisitText(const CorpusItem &item, platform::WholeFile bytes, const CorpusWalk &walk,
               CorpusReader &reader, const std::function<void(CorpusText &)> &visit,
               const ProblemSink &problems, int holders) {
  if (IsDocxName(item.name)) {
    auto text = DocumentTextBytes(bytes.span());
    if (!text) {
      if (problems) problems({item.name, "no readable document"});
      return;
    }
    bytes = platform::WholeFile(std::move(*text));
  } else if (const CorpusFormat format = FormatOf(item, bytes, walk);
             format != CorpusFormat::kPlain && format != CorpusFormat::kTagged) {
    return VisitAnnotatedTexts(item, bytes, format, walk, visit, problems);
  } else if (item.member.empty() && LooksLikeZip(bytes.span())) {
    if (walk.zip_masks.empty()) return;
    ItemMaker maker([&](const CorpusItem &member) {
      if (auto data = reader.Read(member, problems))
        VisitText(member, std::move(*data), walk, reader, visit, problems, 1);
    });
    return TakeArchive(item.file, walk, maker, problems);
  } else if (holders > 0 && LooksLikeZip(bytes.span())) {
    return VisitInnerArchive(item, std::move(bytes), walk, reader, visit, problems, holders);
  }
  if (!walk.where.empty()) return;  // a plain text has no metadata
  if (LooksLikeBinaryData(bytes.span())) {
    if (problems) problems({item.name, "not text (binary data): skipped"});
    return;
  }
  if (walk.text_warning && problems) {
    if (const std::optional<std::string> warning = walk.text_warning(bytes.span()))
      problems({item.name, *warning});
  }
  // Tagged text is text with tags: a text of its own kind once it is known to be text.
  if (FormatOf(item, bytes, walk) == CorpusFormat::kTagged)
    return VisitAnnotatedTexts(item, bytes, CorpusFormat::kTagged, walk, visit, problems);
  CorpusText text{item.name, std::move(bytes), nullptr};
  visit(text);
}

}  // namespace

platform::WholeFile RunningTextBytes(std::u16string_view text) {
  std::vector<uint8_t> bytes(2 + 2 * text.size());
  bytes[0] = 0xFF;
  bytes[1] = 0xFE;
  uint8_t *to = bytes.data() + 2;
  for (size_t i = 0; i < text.size(); ++i) {
    to[2 * i] = static_cast<uint8_t>(text[i] & 0xFF);
    to[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
  }
  return platform::WholeFile(std::move(bytes));
}

std::u16string ExtensionsWithDots(std::u16string_view list) {
  std::u16string extensions;
  size_t start = 0;
  while (start <= list.size()) {
    const size_t end = std::min(list.find(u';', start), list.size());
    std::u16string ext(platform::Trim(list.substr(start, end - start)));
    if (!ext.empty() && ext[0] != u'.' && ext[0] != u'*') ext.insert(0, u".");
    if (!ext.empty()) extensions += (extensions.empty() ? u"" : u";") + ext;
    start = end + 1;
  }
  return extensions;
}

std::optional<uint64_t> CorpusReader::IndexOf(const CorpusItem &item) const {
  const auto entry = zip_->Entry(item.entry);
  if (entry && entry->name == item.member) return item.entry;
  return zip_->FindEntry(item.member);
}

std::optional<platform::WholeFile> CorpusReader::Read(const CorpusItem &item,
                                                      const ProblemSink &problems) {
  const auto problem = [&](const std::string &name, const std::string &why) {
    if (problems) problems({name, why});
  };
  std::string error;
  if (item.member.empty()) {
    auto file = platform::MapWholeFile(item.file, &error);
    if (!file) problem(item.name, "cannot be read: " + ReasonOf(item.file, error));
    return file;
  }
  if (item.archive != nullptr) {
    zip_ = item.archive;
    zip_name_ = item.file;
    zip_is_walks_ = true;
  } else if (zip_name_ != item.file || zip_ == nullptr || !zip_->IsOpen() || zip_is_walks_) {
    zip_ = std::make_shared<platform::ZipArchive>();
    zip_name_ = item.file;
    zip_is_walks_ = false;
    if (!zip_->Open(item.file, &error)) {
      problem(item.file, "not a readable zip archive: " + ReasonOf(item.file, error));
      return std::nullopt;
    }
  }
  const std::optional<uint64_t> index = zip_is_walks_ ? item.entry : IndexOf(item);
  if (!index) {
    problem(item.name, "no such member");
    return std::nullopt;
  }
  auto bytes = zip_->ExtractToBytes(*index, max_member_bytes_, &error);
  if (!bytes) {
    problem(item.name, "cannot be extracted: " + error);
    return std::nullopt;
  }
  return platform::WholeFile(std::move(*bytes));
}

void CheckMasksMatched(const WalkTally &tally, const CorpusWalk &walk) {
  if (tally.items > 0 || tally.problems > 0 || !tally.masked) return;
  std::string masks = "files " + platform::Utf16ToUtf8(walk.masks);
  if (!walk.zip_masks.empty())
    masks += ", archive members " + platform::Utf16ToUtf8(walk.zip_masks);
  if (!walk.exclude_dirs.empty())
    masks += ", folders left out " + platform::Utf16ToUtf8(walk.exclude_dirs);
  if (!walk.exclude_ext.empty())
    masks += ", extensions left out " + platform::Utf16ToUtf8(walk.exclude_ext);
  throw platform::Error("no text matches the masks (" + masks + ")");
}

void ForEachItem(const std::vector<std::string> &operands, const CorpusWalk &walk,
                 const std::function<void(const CorpusItem &item)> &visit,
                 const ProblemSink &problems, WalkTally *tally) {
  WalkTally own;
  WalkTally &counted = tally != nullptr ? *tally : own;
  const std::function<void(const CorpusItem &)> counting = [&](const CorpusItem &item) {
    ++counted.items;
    visit(item);
  };
  ItemMaker maker(counting);
  const ProblemSink counted_problems = [&](const TextProblem &problem) {
    ++counted.problems;
    if (problems) problems(problem);
  };
  for (const std::string &operand : operands) {
    std::error_code error;
    const fs::file_status status = fs::status(operand, error);
    if (error && error != std::errc::no_such_file_or_directory &&
        error != std::errc::not_a_directory) {
      // It may be there, but the system refuses to say (a folder on the way is closed to us,
      // the name is too long): a problem with its reason, like a file that cannot be read.
      counted_problems({operand, "cannot be read: " + error.message()});
      continue;
    }
    if (error || !fs::exists(status)) throw platform::Error(operand + ": no such file or folder");
    if (fs::is_directory(status)) {
      counted.masked = true;
      WalkFolder(operand, walk, maker, counted_problems);
    } else if (TakeFile(operand, walk, maker, counting, counted_problems)) {
      counted.masked = true;
    }
  }
  if (tally == nullptr) CheckMasksMatched(own, walk);
}

bool MetadataPasses(std::span<const std::pair<std::string, std::string>> metadata,
                    const std::vector<std::pair<std::string, std::u16string>> &where) {
  for (const auto &condition : where) {
    const std::string &key = condition.first;
    const auto entry = std::find_if(metadata.begin(), metadata.end(),
                                    [&key](const auto &item) { return item.first == key; });
    if (entry == metadata.end() || !ValuePattern(condition.second, 0x0409).Matches(entry->second))
      return false;
  }
  return true;
}

bool MetadataPasses(const AnnotatedText *text,
                    const std::vector<std::pair<std::string, std::u16string>> &where) {
  if (text == nullptr) return where.empty();
  return MetadataPasses(text->metadata, where);
}

void ForEachTextOfItem(const CorpusItem &item, const CorpusWalk &walk, CorpusReader &reader,
                       const std::function<void(CorpusText &text)> &visit,
                       const ProblemSink &problems) {
  if (auto bytes = reader.Read(item, problems))
    VisitText(item, std::move(*bytes), walk, reader, visit, problems, item.member.empty() ? 0 : 1);
}

CorpusText StandardInputText() {
  std::cin >> std::noskipws;
  return {"-",
          platform::WholeFile(std::vector<uint8_t>(std::istreambuf_iterator<char>(std::cin), {})),
          nullptr};
}

bool NamePasses(std::string_view name, const std::vector<std::u16string> &masks) {
  if (masks.empty()) return true;
  const std::u16string wide = platform::Utf8ToUtf16(name);
  return std::any_of(masks.begin(), masks.end(),
                     [&](const std::u16string &mask) { return MatchesMask(wide, mask); });
}

TextNames::TextNames(const std::vector<std::u16string> &masks)
    : every_(masks.empty()), masks_(masks) {}

bool TextNames::Passes(std::string_view name) const {
  return every_ || masks_.Matches(platform::Utf8ToUtf16(name));
}

bool TextNames::MayGive(const CorpusItem &item) const {
  if (every_ || !masks_.PlainNamesOnly()) return true;
  const std::u16string name = platform::Utf8ToUtf16(item.name);
  // Its own text, one of its several, or a text of an archive it is (members are NAME:MEMBER).
  return masks_.Matches(name) || masks_.SomeNameBeginsWith(name + u"#") ||
         masks_.SomeNameBeginsWith(name + u":");
}

void ForEachText(const std::vector<std::string> &operands, const CorpusWalk &walk,
                 const std::function<void(CorpusText &text)> &given_visit,
                 const ProblemSink &problems) {
  const TextNames names(walk.text_names);
  const std::function<void(CorpusText & text)> named = [&](CorpusText &text) {
    if (names.Passes(text.name)) given_visit(text);
  };
  const std::function<void(CorpusText & text)> &visit =
      walk.text_names.empty() ? given_visit : named;
  CorpusReader reader;
  WalkTally tally;
  for (const std::string &operand : operands) {
    if (operand == "-") {
      CorpusText text = StandardInputText();
      if (walk.where.empty()) visit(text);  // a plain text has no metadata
      continue;
    }
    ForEachItem(
        {operand}, walk,
        [&](const CorpusItem &item) {
          if (names.MayGive(item)) ForEachTextOfItem(item, walk, reader, visit, problems);
        },
        problems, &tally);
  }
  CheckMasksMatched(tally, walk);
}

}  // namespace qv7
