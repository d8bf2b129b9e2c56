/*
 * Collects the files a search should read. TPeruseDir lists one folder at a time and keeps regular
 * files whose UTF-16 names match the file masks. When zips are examined, it also opens matching
 * archives and takes their members as records named by the archive path plus the member name. Each
 * item taken becomes a TMySearchRec in a TMySearchRecList after attribute, extension and optional
 * callback checks, while problems go to the log and the problem callbacks.
 * ProcessAllSubDirectories walks the folders below a start folder once per folder mask and reports
 * each folder found through fOnFoundDir without reading its files. TFolderful holds one folder's
 * list, fills it through a walker, saves and restores it from a stream, and answers per-index
 * queries; every loop checks fProcessing_files so a stop request ends the work early.
 */
#include "runtime1/corpus/PeruseDir.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <set>

#include "platform/date_time.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/utf16_text.h"
#include "runtime1/corpus/corpus_reports.h"
#include "runtime1/files/logging_utilities.h"
#include "runtime1/search/WideMasks.h"

namespace {

// Joins a folder and a name, and also separates an archive's path from a member's name in a
// record's ShortName.
constexpr char16_t kDelimiter = u'/';
// Caps a member's 1-based number because Number_Within_Zip is an int16_t: member index 40000 gives
// 40001, which is capped to 32767.
constexpr int32_t kMaxNumberWithinZip = std::numeric_limits<int16_t>::max();

// Adds a trailing '/' unless one is there: "docs" gives "docs/", "docs/" stays as it is, and an
// empty folder gives "/".
std::u16string WithDelimiter(std::u16string_view folder) {
  std::u16string out(folder);
  if (out.empty() || out.back() != kDelimiter) out.push_back(kDelimiter);
  return out;
}

std::u16string Joined(std::u16string_view folder, std::u16string_view name) {
  return WithDelimiter(folder) + std::u16string(name);
}

// Why a dangling link is skipped: its target is missing, or the system's reason it cannot be
// reached (links that loop, a folder on the way closed to the caller).
std::u16string DanglingLinkProblem(int link_error) {
  // An error of 0 is treated like ENOENT, so a link with no recorded cause reads as leading
  // nowhere.
  if (link_error == ENOENT || link_error == 0) return u"is a link that leads nowhere";
  return u"is a link that cannot be followed: " + platform::Utf8ToUtf16(std::strerror(link_error));
}

// Records keep a 32-bit size, so a 5 GiB file is recorded as 2147483647.
int32_t SaturatedSize(uint64_t size) {
  return static_cast<int32_t>(std::min<uint64_t>(size, std::numeric_limits<int32_t>::max()));
}

// The folder and name parts of a path: the folder keeps its trailing delimiter.
std::u16string_view FolderPart(std::u16string_view path) {
  // Uses the last delimiter, so "a/b/c.txt" gives "a/b/"; a path with no delimiter gives an empty
  // view.
  const size_t delimiter = path.find_last_of(kDelimiter);
  return delimiter == std::u16string_view::npos ? std::u16string_view{}
                                                : path.substr(0, delimiter + 1);
}

// The attribute bits of a member: the DOS bits as stored, or for an archive made on a Unix
// system the bits made from its mode as folder listings make them.
int32_t MemberAttributes(const platform::ZipEntryInfo &entry) {
  constexpr uint8_t kMadeOnDos = 0, kMadeOnUnix = 3;
  constexpr uint32_t kOwnerWrite = 0200;
  // Members reaching here are not folders, so the directory bit is cleared from the stored low
  // byte.
  if (entry.made_by_system == kMadeOnDos) {
    return static_cast<int32_t>(entry.external_attributes & 0xFF & ~platform::kAttrDirectory);
  }
  // For Unix-made archives the mode sits in the high 16 bits: mode 0100444 (no owner write) adds
  // read-only, while 0100644 does not. Archives made on any other system get the archive bit only.
  int32_t attr = platform::kAttrArchive;
  if (entry.made_by_system == kMadeOnUnix && ((entry.external_attributes >> 16) & kOwnerWrite) == 0)
    attr |= platform::kAttrReadOnly;
  return attr;
}

// Only regular files are files here: the listing marks devices, sockets and pipes as system
// files, and those are never opened, whatever fAcceptSystemFiles says.
bool IsRegularFile(const platform::FolderEntry &entry) {
  return (entry.attributes & (platform::kAttrDirectory | platform::kAttrSystem)) == 0;
}

// Keeps member positions and counts within the 32-bit values the progress callback takes.
int32_t Clamped32(int64_t value) {
  return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

// Writes the parts as one line of the log; the line is only put together when a log is kept,
// since the walker logs every file it finds.
template <typename... Parts>
void Log(const Parts &...parts) {
  if (!keeping_log) return;
  std::u16string line;
  ((line += parts), ...);
  AddToLogFile(line);
}

// A name as the file system holds it in UTF-16, into `out` (whose storage is reused): ASCII
// names, the common case, unit by unit; others as FileNameFromNative gives them.
void WideNameInto(std::string_view native, std::u16string &out) {
  if (std::all_of(native.begin(), native.end(), [](char c) { return (c & 0x80) == 0; })) {
    out.resize(native.size());
    std::copy(native.begin(), native.end(), out.begin());
  } else {
    out = platform::FileNameFromNative(native);
  }
}

// The patterns of the archives examined beside the files, ";"-joined: for each file mask its
// part before its first "." ("*" when it has none) followed by ".zip", so that "*.txt" gives
// "*.zip" and "a*.txt;b*.htm" gives "a*.zip;b*.zip". Every pattern ends in ".zip", so only files
// named as archives are opened.
std::u16string ZipPatternsOf(const std::vector<std::u16string> &masks,
                             std::u16string_view zip_extension) {
  std::u16string patterns;
  for (const std::u16string &mask : masks) {
    // Empty masks add neither a pattern nor a ';'.
    if (mask.empty()) continue;
    const size_t dot = mask.find(u'.');
    if (!patterns.empty()) patterns += u';';
    // Keeps everything before the first dot, so with ".zip" as the extension, "a.b.txt" gives
    // "a.zip".
    patterns += dot == std::u16string::npos ? std::u16string(u"*") : mask.substr(0, dot);
    patterns += zip_extension;
  }
  return patterns;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TPeruseDir

TPeruseDir::TPeruseDir(std::u16string_view filemasks, std::u16string_view dirmasks,
                       std::u16string_view zipmasks, std::u16string_view dir_exclude_masks,
                       std::u16string_view ext_exclude_masks, bool checking_macos_files,
                       bool examine_zips, bool treat_zips_like_any_other_file,
                       bool accept_system_files, bool accept_hidden_files)
    : fFilemaskStr(filemasks),
      fCheckingMACOS_files(checking_macos_files),
      fTreatZipsLikeAnyOtherFile(treat_zips_like_any_other_file),
      fAcceptSystemFiles(accept_system_files),
      fAcceptHiddenFiles(accept_hidden_files),
      fExamineZips(examine_zips) {
  // fFilemaskStr keeps the text as given; it is used only in HandleAllFilesIn's log line.
  BuildAMask(fFilemasks, filemasks);
  BuildAMask(fDirmasks, dirmasks);
  BuildAMask(fZipMasks, zipmasks);
  BuildAMask(fDirExcludeMasks, dir_exclude_masks);
  BuildAMask(fExtExcludeMasks, ext_exclude_masks);
  // Must run after fDirExcludeMasks is built, because it rewrites that list.
  EnsureExcludedFoldersHavePathmarks();
}

// A "._" name is only ignored when fCheckingMACOS_files is set (see Ignored).
bool TPeruseDir::IsDot_UnderscoreFile(std::u16string_view name) {
  return name.starts_with(u"._");
}

bool TPeruseDir::IsExcludedFolder(std::u16string_view folder) const {
  // An empty exclusion list excludes nothing without calling WhereInAMask; otherwise the full
  // folder path is matched against the masks.
  return !fDirExcludeMasks.empty() && WhereInAMask(folder, fDirExcludeMasks) >= 0;
}

bool TPeruseDir::HasExcludedExtension(std::u16string_view name) const {
  return !fExtExcludeMasks.empty() && WhereInAMask(ExtensionOfName(name), fExtExcludeMasks) >= 0;
}

bool TPeruseDir::fIsAZipfile(std::u16string_view name) {
  // At least five units are required, so a name that is only ".zip" does not count. The last four
  // units are compared case-insensitively for ASCII only, so "DATA.ZIP" and "a.Zip" both match.
  if (name.size() < 5) return false;
  const std::u16string_view last = name.substr(name.size() - 4);
  return std::equal(last.begin(), last.end(), u".zip", [](char16_t c, char16_t lower) {
    return (c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c) == lower;
  });
}

void TPeruseDir::EnsureExcludedFoldersHavePathmarks() {
  for (std::u16string &mask : fDirExcludeMasks) {
    if (!mask.empty() && !mask.starts_with(u"*/") && !mask.starts_with(u"*\\"))
      mask.insert(0, u"*/");
  }
}

void TPeruseDir::ZipSkipped(std::u16string_view name, std::u16string_view reason) {
  // Stores the name and reason on the walker so fOnZipProblem, which receives only the walker, can
  // read them.
  fProblemName = name;
  fProblemReason = reason;
  Log(u"skipping ", fProblemName, u": ", fProblemReason);
  if (fOnZipProblem) fOnZipProblem(*this);
}

void TPeruseDir::WalkProblem(std::u16string_view name, std::u16string_view reason) {
  Log(name, u": ", reason);
  // Unlike ZipSkipped, this stores nothing on the walker; the callback gets copies of the name and
  // reason.
  if (fOnWalkProblem) fOnWalkProblem(std::u16string(name), std::u16string(reason));
}

bool TPeruseDir::HandleAllFilesIn(std::u16string_view dir, TMySearchRecList *list) {
  if (!fProcessing_files) return false;
  Log(u"searching ", dir, u" for ", fFilemaskStr);
  // Empty file masks are dropped so they neither match anything nor count as the last mask below.
  std::vector<TPreparedMask> masks;
  for (const std::u16string &mask : fFilemasks) {
    if (!mask.empty()) masks.emplace_back(mask);
  }
  // Built even when zips are not examined, because the listing filter below consults it.
  const TPreparedMask zips(fExamineZips ? ZipPatternsOf(fFilemasks, fZipExtension)
                                        : std::u16string());
  // Only names that some mask takes are looked at: in a folder of many other files, those
  // cost no look at their details.
  std::u16string wide;
  // The filter runs during listing, so only names taken by some file mask or archive pattern enter
  // the listing. The `wide` buffer is reused for every name.
  const auto wanted = [&](std::string_view native) {
    WideNameInto(native, wide);
    return zips.Matches(wide) ||
           std::any_of(masks.begin(), masks.end(),
                       [&](const TPreparedMask &mask) { return mask.Matches(wide); });
  };
  std::string reason;
  auto entries = platform::ListFolder(platform::NativeFileName(dir),
                                      platform::FolderKinds::kNoFolders, wanted, &reason);
  // An unreadable folder is reported and counts as no files found.
  if (!entries) {
    WalkProblem(dir, u"cannot be read: " + platform::Utf8ToUtf16(reason));
    return false;
  }
  // Names are widened once here and shared by the zip pass and every mask pass.
  Listing listing{WithDelimiter(dir), std::move(*entries), {}, {}};
  listing.names.resize(listing.entries.size());
  for (size_t i = 0; i < listing.entries.size(); ++i)
    WideNameInto(listing.entries[i].name, listing.names[i]);
  // Archives are examined before any plain file is taken, and their members never set the returned
  // flag.
  if (fExamineZips) AddZipsOf(listing, zips, list);
  bool found = false;
  for (const TPreparedMask &mask : masks) {
    // After a stop, each remaining mask is skipped with a log line instead of breaking out of the
    // loop.
    if (!fProcessing_files) {
      Log(u"processing stopped");
      continue;
    }
    // Only the last mask lets AddFilesMatching move names out of the listing, because no later
    // pass reads them. Writing "|| found" after the call keeps every call running.
    found = AddFilesMatching(listing, mask, &mask == &masks.back(), list) || found;
  }
  return found;
}

bool TPeruseDir::Ignored(const platform::FolderEntry &entry, std::u16string_view name) {
  const uint32_t attr = entry.attributes;
  // The log line shows the raw attribute number of the ignored file.
  const bool ignored = ((attr & platform::kAttrSystem) != 0 && !fAcceptSystemFiles) ||
                       ((attr & platform::kAttrHidden) != 0 && !fAcceptHiddenFiles) ||
                       (fCheckingMACOS_files && IsDot_UnderscoreFile(name));
  if (ignored) Log(u"ignoring ", name, u" (", platform::Utf8ToUtf16(std::to_string(attr)), u")");
  return ignored;
}

void TPeruseDir::AddZipsOf(const Listing &listing, const TPreparedMask &zips,
                           TMySearchRecList *list) {
  for (size_t i = 0; i < listing.entries.size(); ++i) {
    // Checked before each entry, so a stop leaves the remaining archives unopened.
    if (!fProcessing_files) return;
    const platform::FolderEntry &entry = listing.entries[i];
    const std::u16string &name = listing.names[i];
    // Folders, system entries and dangling links are never opened as archives.
    if (!IsRegularFile(entry) || entry.dangling) continue;
    if (!zips.Matches(name) || Ignored(entry, name)) continue;
    AddAZip(list, listing.dir, name);
    MyYieldProcess();
  }
}

bool TPeruseDir::AddFilesMatching(Listing &listing, const TPreparedMask &mask, bool take_names,
                                  TMySearchRecList *list) {
  bool found = false;
  for (size_t i = 0; i < listing.entries.size(); ++i) {
    if (!fProcessing_files) break;
    const platform::FolderEntry &entry = listing.entries[i];
    std::u16string &name = listing.names[i];
    // Folders and names this mask does not take are passed over silently; a dangling link that the
    // mask takes is reported, not taken.
    if ((entry.attributes & platform::kAttrDirectory) != 0 || !mask.Matches(name)) continue;
    if (entry.dangling) {
      WalkProblem(listing.dir + name, DanglingLinkProblem(entry.link_error));
    } else if (IsRegularFile(entry) && !Ignored(entry, name)) {
      // When take_names is set, the listing's name string is moved into the record and left empty.
      found = TakeFile(entry, take_names ? std::move(name) : name, listing, list) || found;
    }
    MyYieldProcess();
  }
  return found;
}

// Keeps the last timestamp and its converted date, so a run of files with the same modified time
// is converted only once.
double TPeruseDir::Listing::DateOf(std::time_t modified) {
  if (!last_date || last_date->first != modified)
    last_date.emplace(modified, platform::FileTimeAsDateTime(modified));
  return last_date->second;
}

bool TPeruseDir::TakeFile(const platform::FolderEntry &entry, std::u16string name, Listing &listing,
                          TMySearchRecList *list) {
  Log(u"\tfound ", name);
  // Archive files are left to AddZipsOf unless fTreatZipsLikeAnyOtherFile is set; files with
  // excluded extensions are always left out.
  if (HasExcludedExtension(name) || (fIsAZipfile(name) && !fTreatZipsLikeAnyOtherFile))
    return false;
  TMySearchRec rec;
  rec.Size = SaturatedSize(entry.size);
  rec.Attr = static_cast<int32_t>(entry.attributes);
  rec.DateTime = listing.DateOf(entry.modified);
  rec.ShortName = std::move(name);
  // Passing false tells the callback this is a plain file, not a zip member. A file the callback
  // refuses does not count as found.
  if (fOnCheckFileAcceptableEvent && !fOnCheckFileAcceptableEvent(rec, false)) {
    Log(u"ignoring ", rec.ShortName, u" (", platform::Utf8ToUtf16(std::to_string(rec.Attr)), u")");
    return false;
  }
  // With a null list the file still counts as found, so a caller can just test whether any files
  // exist.
  if (list != nullptr) list->AddOne(std::move(rec));
  return true;
}

void TPeruseDir::AddAZip(TMySearchRecList *list, std::u16string_view folder,
                         std::u16string_view zipname) {
  const std::u16string full = Joined(folder, zipname);
  // Held in a shared_ptr so fOnZipMemberTaken can keep the archive alive after this loop ends.
  const auto zip = std::make_shared<platform::ZipArchive>();
  std::string error;
  if (!zip->Open(platform::NativeFileName(full), &error)) {
    ZipSkipped(full, u"not a readable zip archive: " + platform::Utf8ToUtf16(qv7::ReasonOf(
                                                           platform::NativeFileName(full), error)));
    return;
  }
  if (fOnZipStartReading) fOnZipStartReading(full);
  // Counts only archives that opened, and is not reset here; fOnDoneZipReading gets the running
  // total.
  ++fzips_examined;
  const int64_t count = zip->EntryCount();
  for (int64_t i = 0; i < count && fProcessing_files; ++i) {
    MyYieldProcess();
    // Progress is 0-based: the first of 10 members reports (0, 10).
    if (fOnZipReading) fOnZipReading(Clamped32(i), Clamped32(count));
    const std::optional<platform::ZipEntryInfo> entry = zip->Entry(static_cast<uint64_t>(i));
    if (!entry) {
      // Names the unreadable member by its 1-based number after ":#", so index 2 of "a.zip" gives
      // "a.zip:#3".
      ZipSkipped(full + u":#" + platform::Utf8ToUtf16(std::to_string(i + 1)),
                 u"member cannot be read");
    } else if (!entry->is_folder) {
      TakeMember(list, full, zip, *entry);
    }
  }
  if (fOnDoneZipReading) fOnDoneZipReading(fzips_examined);
}

void TPeruseDir::TakeMember(TMySearchRecList *list, const std::u16string &zip_full_name,
                            const std::shared_ptr<platform::ZipArchive> &zip,
                            const platform::ZipEntryInfo &entry) {
  const std::u16string name = platform::Utf8ToUtf16(entry.name);
  // Members with an empty name, outside fZipMasks, or with an excluded extension are dropped
  // without a report.
  if (name.empty() || WhereInAMask(name, fZipMasks) < 0 || HasExcludedExtension(name)) return;
  TMySearchRec rec;
  rec.ShortName = zip_full_name + kDelimiter + name;
  // Encrypted members are reported and are not counted in ftotal_files_in_zips.
  if (entry.encrypted) return ZipSkipped(zip_full_name + u":" + name, u"member is encrypted");
  ++ftotal_files_in_zips;
  rec.DateTime = platform::DateTimeFromTime(entry.modified);
  rec.Size = SaturatedSize(entry.size);
  rec.Attr = MemberAttributes(entry);
  // Index 0 becomes 1, so a positive Number_Within_Zip always marks a member; TFolderful relies on
  // this.
  rec.Number_Within_Zip = static_cast<int16_t>(
      std::min<uint64_t>(entry.index + 1, static_cast<uint64_t>(kMaxNumberWithinZip)));
  if (fOnCheckFileAcceptableEvent && !fOnCheckFileAcceptableEvent(rec, true)) return;
  if (list != nullptr) list->AddOne(std::move(rec));
  if (fOnZipMemberTaken) fOnZipMemberTaken(zip, entry);
}

void TPeruseDir::ProcessAllSubDirectories(std::u16string_view dir) {
  const std::u16string start(dir);
  for (const std::u16string &mask : fDirmasks) {
    if (mask.empty()) continue;
    // Each folder mask gets its own visited set, seeded with the start folder's identity so a link
    // back to it is never entered.
    std::set<platform::FileIdentity> visited;
    if (auto self = platform::IdentityOf(platform::NativeFileName(start))) visited.insert(*self);
    WalkBelow(start, TPreparedMask(mask), visited);
  }
}

void TPeruseDir::WalkBelow(const std::u16string &dir, const TPreparedMask &mask,
                           std::set<platform::FileIdentity> &visited) {
  MyYieldProcess();
  std::string reason;
  const auto entries = platform::ListFolder(platform::NativeFileName(dir),
                                            platform::FolderKinds::kFoldersOnly, {}, &reason);
  // An unreadable folder is reported and ends its own branch; the caller goes on with its
  // siblings.
  if (!entries) return WalkProblem(dir, u"cannot be read: " + platform::Utf8ToUtf16(reason));
  for (const platform::FolderEntry &entry : *entries) {
    if (!fProcessing_files) return;
    MyYieldProcess();
    const std::u16string name = platform::FileNameFromNative(entry.name);
    // Names starting with '.' and hidden folders are never entered. The mask must match every
    // folder on the way down, not only the deepest one.
    if ((entry.attributes & platform::kAttrDirectory) == 0 || name.starts_with(u'.') ||
        (entry.attributes & platform::kAttrHidden) != 0 || !mask.Matches(name)) {
      continue;
    }
    const std::u16string full = Joined(dir, name);
    const platform::FileIdentity identity{entry.device, entry.inode};
    // visited holds (device, inode) pairs, so a folder reached twice, for example through a link,
    // is entered only the first time. An excluded folder is neither counted nor entered.
    if (IsExcludedFolder(full) || !visited.insert(identity).second) continue;
    ++fsubdir_counter;
    if (fOnFoundDir) fOnFoundDir(full);
    MyYieldProcess();
    // fOnFoundDir may have stopped the walk, so the flag is checked again before descending.
    if (fProcessing_files) WalkBelow(full, mask, visited);
  }
}

// ---------------------------------------------------------------------------------------------
// TFolderful

TFolderful::TFolderful(std::u16string_view dirname)
    : fThisList(std::make_unique<TMySearchRecList>()), fDirname(WithDelimiter(dirname)) {}

// Only drops the list; FillList and ReadFromStream create a new one, and until then the getters
// return empty values.
void TFolderful::Clear() {
  fThisList.reset();
}

void TFolderful::FillList(TPeruseDir &walker) {
  if (!fThisList) fThisList = std::make_unique<TMySearchRecList>();
  walker.HandleAllFilesIn(fDirname, fThisList.get());
  // A filled list that is not in fSort's order sets both sort fields to sr_sort_none rather than
  // sorting the list.
  if (!fThisList->InOrderOf(fSort)) fSort = fThisList->fSort = sr_sort_none;
}

bool TFolderful::SaveToStream(TStream &Stream) const {
  // Writes the fields in the order sort byte, fstarts, fends, fdirnum, folder name, list, which
  // ReadFromStream reads back in the same order. With no list, an int32 zero is written in its
  // place.
  const uint8_t sort = fSort;
  if (!platform::WriteValue(Stream, sort) || !platform::WriteValue(Stream, fstarts) ||
      !platform::WriteValue(Stream, fends) || !platform::WriteValue(Stream, fdirnum) ||
      !WriteAString(Stream, fDirname)) {
    return false;
  }
  if (fThisList) return fThisList->SaveToStream(Stream);
  return platform::WriteValue<int32_t>(Stream, 0);
}

bool TFolderful::ReadFromStream(TStream &Stream) {
  uint8_t sort = 0;
  if (!platform::ReadValue(Stream, sort) || !platform::ReadValue(Stream, fstarts) ||
      !platform::ReadValue(Stream, fends) || !platform::ReadValue(Stream, fdirnum)) {
    return false;
  }
  ReadAString(Stream, fDirname);
  if (!fThisList) fThisList = std::make_unique<TMySearchRecList>();
  // Any existing list is emptied so the stream's records replace it.
  fThisList->Clear();
  const bool ok = fThisList->ReadFromStream(Stream);
  // A stored sort byte above kLastMySearchRecSort is read as sr_sort_none. The sort is then
  // checked against the records read, so a stored order that does not hold is dropped as well.
  fSort = sort <= kLastMySearchRecSort ? static_cast<TMySearchRecSort>(sort) : sr_sort_none;
  if (!fThisList->InOrderOf(fSort)) fSort = sr_sort_none;
  fThisList->fSort = fSort;
  return ok;
}

const TMySearchRec *TFolderful::At(int32_t i) const {
  // Returns null for a cleared list or an index IndexAssignedOK refuses; the getters below turn
  // that into an empty value or -1.
  if (!fThisList || !fThisList->IndexAssignedOK(i)) return nullptr;
  return &fThisList->Items(i).data;
}

bool TFolderful::fGetIsZipfile(int32_t i) const {
  const TMySearchRec *rec = At(i);
  return rec != nullptr && rec->Number_Within_Zip > 0;
}

std::u16string TFolderful::fGetAShortName(int32_t i) const {
  const TMySearchRec *rec = At(i);
  return rec != nullptr ? rec->ShortName : std::u16string();
}

std::u16string TFolderful::fGetAFullname(int32_t i) const {
  const TMySearchRec *rec = At(i);
  if (rec == nullptr) return {};
  // A member's name is already the archive's full name and the member's.
  return rec->Number_Within_Zip > 0 ? rec->ShortName : fDirname + rec->ShortName;
}

void TFolderful::fSetAFullName(int32_t i, std::u16string_view name) {
  const TMySearchRec *rec = At(i);
  if (rec == nullptr) return;
  // Taken before the rename, because the record's name changes below.
  const std::u16string old_name = fGetAFullname(i);
  // A member cannot be renamed on disk, and a record keeps a name within this folder only.
  if (rec->Number_Within_Zip > 0 || FolderPart(name) != fDirname ||
      name.size() == fDirname.size() ||
      !platform::MoveFileAsNew(platform::NativeFileName(old_name),
                               platform::NativeFileName(name))) {
    // A member, a name outside this folder, a name with no file part, or a failed move all throw
    // with the old full name, and the record keeps its old name.
    throw platform::Error("cannot rename " + platform::Utf16ToUtf8(old_name));
  }
  // Stores the new full name minus the folder prefix: folder "d/" and "d/new.txt" give "new.txt".
  fThisList->Items(i).data.ShortName = name.substr(fDirname.size());
  // A rename can break the list's order, so the sort is dropped rather than redone.
  if (!fThisList->InOrderOf(fThisList->fSort)) fSort = fThisList->fSort = sr_sort_none;
}

TMySearchRec TFolderful::fGetASearchRec(int32_t i) const {
  const TMySearchRec *rec = At(i);
  return rec != nullptr ? *rec : TMySearchRec{};
}

TMySimpleSearchRec TFolderful::fGetASimpleSearchRec(int32_t i) const {
  const TMySearchRec *rec = At(i);
  if (rec == nullptr) return {};
  // The third field is always 0 here.
  return {rec->DateTime, rec->Size, 0, rec->ShortName};
}

int32_t TFolderful::GetAFileSize(int32_t i) const {
  const TMySearchRec *rec = At(i);
  return rec != nullptr ? rec->Size : -1;
}

int32_t TFolderful::fGetTotalFiles() const {
  // Reports 0 when processing is off or the list has been cleared.
  return fProcessing_files && fThisList ? fThisList->Count() : 0;
}

void TFolderful::fSetSort(TMySearchRecSort sort) {
  if (!fThisList) return;
  // With no list, neither the list's sort nor fSort changes.
  fThisList->SetSort(sort);
  fSort = sort;
}
