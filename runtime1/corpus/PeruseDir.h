// Walking a corpus: the files of a folder that pass the file masks and exclusions, the
// members of its zip archives that pass the zip masks (listed as if they were files), and its
// sub-folders, depth first; with events for progress and problems, and the findings of one
// folder (TFolderful) kept so that they can be sorted, searched and streamed into a saved file
// list. The records and their list are in runtime1/lists/file_search_records.h.
//
// This folder sits above search/ because the walker matches names with the masks of
// runtime1/search/WideMasks and keeps its findings in the lists of runtime1/lists/.
//
// Usage:
//   TPeruseDir walker(u"*.txt", u"*", u"*.txt", u"backup", u".bak", true, true, false,
//                     false, false);
//   walker.fOnFoundDir = [&](const std::u16string &folder) { folders.push_back(folder); };
//   walker.ProcessAllSubDirectories(u"/corpus");   // reports the sub-folders
//   TFolderful found(u"/corpus");
//   found.FillList(walker);                          // the files of one folder
//
// Rules:
// - Names are UTF-16 and the path delimiter is "/". A folder's entries come in name order (by
//   bytes). A name that is not UTF-8 keeps its bytes as the units U+DC80 to U+DCFF
//   (platform::FileNameFromNative), so it can be opened again.
// - Only regular files are files: devices, sockets and pipes are never listed nor opened.
//   Symbolic links are followed; a folder is entered once per walk for each device and inode,
//   so a link that loops is not followed round. Dot-names count as hidden; nothing is ever a
//   system file on Linux.
// - A zip member's record is named by the archive's full name, "/", and its name inside the
//   archive. Folder entries of an archive are never members.
// - Problems never stop a walk: a folder that cannot be read, a link that leads nowhere or
//   cannot be followed (fOnWalkProblem), an archive that does not open and a member that cannot
//   be read or is encrypted (fOnZipProblem, with fProblemName and fProblemReason set) are
//   reported and skipped. A problem names a member "archive:member" (as every message about a
//   text does) and gives the system's reason ("cannot be read: Permission denied"), without
//   the name again.
// - fProcessing_files is the stop switch: the host clears it (from an event or from the yield
//   hook, which every loop calls), and every loop checks it before its next entry.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/folders.h"
#include "platform/zip_archive.h"
#include "runtime1/lists/file_search_records.h"
#include "runtime1/lists/string_lists_with_values.h"
#include "runtime1/search/WideMasks.h"

class TPeruseDir {
 public:
  // Five mask texts, each ";"-separated ("*.txt;*.htm"), then five switches, in this order.
  // dir_exclude_masks name folders to leave out at any depth ("backup" leaves out every folder
  // called backup); ext_exclude_masks are matched against a name's extension with its dot.
  TPeruseDir(std::u16string_view filemasks, std::u16string_view dirmasks,
             std::u16string_view zipmasks, std::u16string_view dir_exclude_masks,
             std::u16string_view ext_exclude_masks, bool checking_macos_files, bool examine_zips,
             bool treat_zips_like_any_other_file, bool accept_system_files,
             bool accept_hidden_files);

  std::u16string fFilemaskStr;             // the file masks as given
  std::vector<std::u16string> fFilemasks;  // the same, split
  std::vector<std::u16string> fDirmasks;   // for sub-folder names
  std::vector<std::u16string> fZipMasks;   // for member names inside archives
  std::vector<std::u16string> fDirExcludeMasks;
  std::vector<std::u16string> fExtExcludeMasks;
  std::u16string fZipExtension = u".zip";

  int32_t ftotal_files_in_zips = 0;  // members taken
  int32_t fzips_examined = 0;        // archives opened
  int32_t fsubdir_counter = 0;       // sub-folders reported

  bool fCheckingMACOS_files = false;  // leave out "._" files
  bool fTreatZipsLikeAnyOtherFile = false;
  bool fAcceptSystemFiles = false;
  bool fAcceptHiddenFiles = false;
  bool fExamineZips = false;
  bool fProcessing_files = true;  // cleared by the host to stop

  // What the last problem reported through fOnZipProblem was about: the archive or member's
  // name and why it was skipped.
  std::u16string fProblemName, fProblemReason;

  // Events; each may be left empty.
  std::function<void(const std::u16string &zip_full_name)> fOnZipStartReading;
  std::function<bool(const TMySearchRec &rec, bool within_zip)> fOnCheckFileAcceptableEvent;
  std::function<void(const std::u16string &folder)> fOnFoundDir;
  std::function<void(int32_t member_index, int32_t member_count)> fOnZipReading;
  std::function<void(int32_t zips_examined)> fOnDoneZipReading;
  std::function<void(TPeruseDir &sender)> fOnZipProblem;
  // A member taken (after fOnCheckFileAcceptableEvent), with the archive as it was opened to
  // list it: the host may keep the archive to read the member from it without opening the
  // file again. Called once per member record added, in the order the records are added.
  std::function<void(const std::shared_ptr<platform::ZipArchive> &zip,
                     const platform::ZipEntryInfo &entry)>
      fOnZipMemberTaken;
  // A folder that cannot be read or a link that leads nowhere.
  std::function<void(const std::u16string &name, const std::u16string &reason)> fOnWalkProblem;

  // Adds the acceptable files of one folder, and when zips are examined the acceptable members
  // of its archives, to `list` (which may be null, to count only): first the members of the
  // archives whose names match a file mask's part before its first "." followed by ".zip"
  // ("*.txt" examines "*.zip"), then for each file mask in turn the files it matches (a file
  // matched by two masks is listed twice). True when at least one ordinary file was accepted;
  // false at once when fProcessing_files is clear.
  bool HandleAllFilesIn(std::u16string_view dir, TMySearchRecList *list);
  // Reports the sub-folders below `dir` through fOnFoundDir, depth first, for each folder mask
  // in turn; the host calls HandleAllFilesIn for those it wants.
  void ProcessAllSubDirectories(std::u16string_view dir);
  // Adds the acceptable members of the archive folder/zipname to `list` (may be null).
  void AddAZip(TMySearchRecList *list, std::u16string_view folder, std::u16string_view zipname);

  // The name begins with "._".
  static bool IsDot_UnderscoreFile(std::u16string_view name);
  // A folder-exclusion mask matches the folder's full name.
  bool IsExcludedFolder(std::u16string_view folder) const;
  // An extension-exclusion mask matches the name's extension (with its dot).
  bool HasExcludedExtension(std::u16string_view name) const;
  // At least five characters, the last four ".zip" in any case.
  static bool fIsAZipfile(std::u16string_view name);
  // Puts "*/" before every folder-exclusion mask that does not begin with "*/" or "*\".
  void EnsureExcludedFoldersHavePathmarks();
  // Reports a member or archive that cannot be processed: sets fProblemName and
  // fProblemReason and calls fOnZipProblem.
  void ZipSkipped(std::u16string_view name, std::u16string_view reason);

 private:
  // One folder listed once for every mask: its entries other than folders whose names a file
  // mask or the archive pattern takes, and their names in UTF-16 (names[i] is entries[i]'s).
  struct Listing {
    std::u16string dir;  // with its trailing "/"
    std::vector<platform::FolderEntry> entries;
    std::vector<std::u16string> names;
    // The record date of a file time (platform::FileTimeAsDateTime). The last one is kept:
    // the files of a folder often share their time, and each turning consults the time zone.
    double DateOf(std::time_t modified);
    std::optional<std::pair<std::time_t, double>> last_date;
  };
  bool Ignored(const platform::FolderEntry &entry, std::u16string_view name);
  void AddZipsOf(const Listing &listing, const TPreparedMask &zips, TMySearchRecList *list);
  // With take_names, the names of the listing are moved into the records: the last mask
  // lists them.
  bool AddFilesMatching(Listing &listing, const TPreparedMask &mask, bool take_names,
                        TMySearchRecList *list);
  bool TakeFile(const platform::FolderEntry &entry, std::u16string name, Listing &listing,
                TMySearchRecList *list);
  void TakeMember(TMySearchRecList *list, const std::u16string &zip_full_name,
                  const std::shared_ptr<platform::ZipArchive> &zip,
                  const platform::ZipEntryInfo &entry);
  void WalkBelow(const std::u16string &dir, const TPreparedMask &mask,
                 std::set<platform::FileIdentity> &visited);
  void WalkProblem(std::u16string_view name, std::u16string_view reason);
};

// The findings of one folder: its files, their place in the host's numbering of all files,
// and their order.
class TFolderful {
 public:
  // The folder's name is kept with a trailing "/".
  explicit TFolderful(std::u16string_view dirname);

  TMySearchRecSort fSort = sr_sort_none;
  int32_t fdirnum = 0, fstarts = 0, fends = 0;
  std::unique_ptr<TMySearchRecList> fThisList;  // owned; none after Clear
  std::u16string fDirname;
  bool fProcessing_files = true;

  // Releases the list.
  void Clear();
  // The walker's HandleAllFilesIn of this folder into the list (a new one after Clear).
  void FillList(TPeruseDir &walker);

  // Stream form: fSort (1 byte), fstarts, fends, fdirnum (4 bytes each), fDirname as
  // WriteAString writes it, then the list. Reading replaces the list; a sort byte out of range,
  // or a sort that the records read do not follow, reads as sr_sort_none. False when the
  // stream ends early or a record fails to read; a name longer than the string limit raises
  // FileReadError ("ReadAString"). Writing is false when a write fails.
  bool ReadFromStream(TStream &Stream);
  bool SaveToStream(TStream &Stream) const;
  // The same on a file stream the caller opened.
  bool ReadFromFile(TStream &Stream) { return ReadFromStream(Stream); }
  bool SaveToFile(TStream &Stream) const { return SaveToStream(Stream); }

  // Accessors by 0-based index; outside the list: false, empty, a zeroed record or -1.
  bool fGetIsZipfile(int32_t i) const;  // a zip member
  std::u16string fGetAShortName(int32_t i) const;
  // The full name: the folder and the name, or for a zip member its composite name as it is.
  std::u16string fGetAFullname(int32_t i) const;
  // Renames the file on disk to `name`, a new name in the same folder, and keeps the new
  // name. Raises platform::Error "cannot rename <old full name>" when the item is a zip
  // member, `name` lies in another folder or exists already, or the rename fails. Nothing
  // for an index outside the list.
  void fSetAFullName(int32_t i, std::u16string_view name);
  TMySearchRec fGetASearchRec(int32_t i) const;
  TMySimpleSearchRec fGetASimpleSearchRec(int32_t i) const;  // folder_number 0
  int32_t GetAFileSize(int32_t i) const;
  // The number of files while fProcessing_files is set and the list exists, else 0.
  int32_t fGetTotalFiles() const;
  bool fEmpty() const { return fGetTotalFiles() == 0; }
  const std::u16string &fGetDirName() const { return fDirname; }
  // Sorts the list and records the sort.
  void fSetSort(TMySearchRecSort sort);

 private:
  const TMySearchRec *At(int32_t i) const;
};
