// File names, folders and drives: placeholders that keep stored file names portable between
// machines, existence and attribute tests, name clean-up and invented new names, folder
// listings and clean-up, copies that keep dates, questions before overwriting or deleting,
// file dates, and descriptions of drives and volumes.
//
// Names are UTF-16 Linux paths with "/" between folders (see platform/folders.h for what
// attributes and drives mean here). A Linux path has no drive letter: the drive of an absolute
// name is the empty text, its root "/"; names written on Windows ("C:\...") keep their letter
// as their drive, so such stored names still convert.
//
// Destructive routines never lose a file: copies go through the replace-by-rename writer and
// refuse to copy a file onto itself, moves never replace a file, a failed backup or delete is
// reported as failure, and DeleteAllFilesOn refuses file-system roots however they are written.
// Questions to the user go through Global_FileQuestionProc, whose default answers No.
// Long loops call MyYieldProcess.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime1/definitions/date_records.h"

// ---- Placeholders of stored file names ----
inline constexpr std::u16string_view user_dir_const = u"$userdir";
inline constexpr std::u16string_view user_drive_const = u"$user_drive";
inline constexpr std::u16string_view same_file_const = u"$SAME_FILE";

enum TQVFilestatus : uint8_t { fs_unknown = 0, fs_exists = 1, fs_moved = 2 };

struct TNameAndSerialNumber {
  std::array<char16_t, 262> nome{};  // the volume label, zero-terminated
  uint32_t number = 0;               // the volume serial number
};

// ---- Questions to the user ----
enum class TFileQuestionKind : uint8_t {
  fq_overwrite,              // Yes / No
  fq_overwrite_with_backup,  // Yes / No
  fq_delete_file,            // OK / Cancel
  fq_little_disk_space,      // OK / Cancel
  fq_delete_all_files,       // OK / Cancel
};
// Asks a question with its caption (empty for the plain confirmation dialog) and text; true
// for Yes or OK. A host with dialogs assigns it; while it is unassigned every question is
// answered No (Cancel), so nothing is overwritten or deleted without someone agreeing.
using TFileQuestionProc = std::function<bool(TFileQuestionKind kind, const std::u16string &caption,
                                             const std::u16string &text)>;
extern TFileQuestionProc Global_FileQuestionProc;

// ---- Placeholders ----
// The stored name with "$userdir" replaced by the user folder or "$user_drive" by its drive;
// what comes before the placeholder is dropped. Other names come back unchanged.
std::u16string ConvertedFilenameFromUserDirFName(std::u16string_view user_folder,
                                                 std::u16string_view stored);
// to_placeholder: the name written with "$userdir" (below the user folder, which ends in a
// delimiter) or "$user_drive" (elsewhere on the user folder's drive); a name on another drive
// is unchanged. Otherwise as ConvertedFilenameFromUserDirFName.
std::u16string ConvertedUserFolderInFilename(std::u16string_view user_folder,
                                             std::u16string_view name, bool to_placeholder);
// ConvertedUserFolderInFilename with the program's own folder as the user folder.
std::u16string ConvertedAppFolderInFilename(std::u16string_view name, bool to_placeholder);
// to_placeholder: a name on the program's drive with that drive replaced by "$user_drive";
// otherwise a leading "$user_drive" (case counts) replaced by the program's drive.
std::u16string ConvertedFilenameIfUserDrive(std::u16string_view name, bool to_placeholder);
// Every line replaced by ConvertedAppFolderInFilename of it.
void CheckUserDirConstFolder(std::vector<std::u16string> &lines, bool to_placeholder);

// ---- Existence and attributes ----
// A network name (platform::IsNetworkName) answers `network_answer` without being touched when
// check_network is false; otherwise true exactly when the name is an existing file.
bool DriveAndFileExist(std::u16string_view name, bool check_network, bool network_answer);
bool DriveAndFileExist(std::u16string_view name);
// The same for a folder.
bool DriveAndFolderExist(std::u16string_view folder, bool check_network, bool network_answer);
bool DriveAndFolderExist(std::u16string_view folder);
// fs_unknown for an unchecked network name, else fs_exists or fs_moved.
TQVFilestatus GetFileStatusOfAFile(std::u16string_view name, bool check_network);
bool sIsADirectory(std::u16string_view name);
bool ReadOnlyFileW(std::u16string_view name);
bool ReadOnlyFolderW(std::u16string_view name);
// True when a new file can be created in the folder (nothing is left behind).
bool IsDirectoryWriteable(std::u16string_view folder);
// True when no entry of the folder has a name that does not begin with "."; a folder that
// cannot be read counts as empty.
bool FolderIsEmpty(std::u16string_view folder);
// The size in bytes, or -1 when the file does not exist.
int64_t FileSize(std::u16string_view name);
bool FileNameHasWildCards(std::u16string_view name);
// True when the root is that of a drive that is neither removable nor on the network.
bool Fixed_Drive(std::u16string_view root);

// ---- Names and paths ----
// The file-name part of the name without the characters \/:|<>^+=?[]"* and those below 32.
// A result of dots alone ("." or "..") names no file and becomes empty.
std::u16string CleanedUpFilename(std::u16string_view name);
// The trimmed path; a drive letter and colon get a "\" after the colon when they lack one.
std::u16string CorrectedPathname(std::u16string_view path);
std::u16string RemoveDotsFromFilename(std::u16string_view name);
// Paths longer than 3 characters: absolute, links resolved when it exists, no trailing "/".
std::u16string NormalisedPath(std::u16string_view path);
// The same into a buffer, cleared first, of at most 260 characters and a terminator.
void NormalisedPathW(std::u16string_view path, std::array<char16_t, 261> &buffer);
// The full name with each component written as found on disk (an exact match, else the first
// entry equal to it ignoring case); from the first component not found, the rest as given.
std::u16string GetLongPathNameW(std::u16string_view name);
// The number of "/" in the name.
int32_t PathDelimiterCount(std::u16string_view name);
// The text before the n-th "/"; empty when there are fewer (or n < 1).
std::u16string NameUpToXPathDelimiters(std::u16string_view name, int32_t n);
// The folder of the file name less as many leading characters as the base folder has with a
// trailing "/"; a one-character result becomes empty. No comparison is made.
std::u16string NewSubFolderFrom(std::u16string_view file_name, std::u16string_view base_folder);
// Both names non-empty and their folders, normalised, equal ignoring case.
bool FolderProposedIsOriginalFolder(std::u16string_view a, std::u16string_view b);
// "Text files (*.txt)" gives "*.txt"; text without brackets is trimmed; empty gives "*.*".
std::u16string FileFilterWithinFilterText(std::u16string_view text);
// The name in double quotes when it names an existing file, else unchanged.
std::u16string FormattedFNAsParameter(std::u16string_view name);
// "r" read-only, "a" archive, "s" system, "h" hidden, "d" folder, in that order.
std::u16string AttributesToStr(uint32_t attributes);
// Makes `name` that of a file that does not exist yet by appending "_" and the new-file
// counter (at least three digits) before the extension while the name is taken; always true.
bool ForcedToBeNewFile(std::u16string &name);
// The new-file counter.
void SetBatchFileStartNumberTo(int32_t n);
int32_t GetBatchFileStartNumber();

// ---- Listing and removing ----
// The full names of the folder's files (not in sub-folders), leaving out names beginning with
// ".", folders, hidden and system files.
std::vector<std::u16string> ListOfAllFilesIn(std::u16string_view folder);
// The files matching the name with its extension replaced (wildcards allowed), with the same
// exclusions; the name itself only when include_self is set.
std::vector<std::u16string> ListOfAllFilesMatchingExt(std::u16string_view name,
                                                      std::u16string_view extension,
                                                      bool include_self);
// The folder as given, then (recurse) every sub-folder that is not hidden, depth first, each
// before its own sub-folders. Folders reached through a symbolic link are not entered.
std::vector<std::u16string> ListOfSubFolders(std::u16string_view folder, bool recurse);
// Sorts full file names: by bare name ignoring case, then full name (ascending clear:
// reversed); or by last-access time, latest first (ascending set: earliest first).
void SortListOfFiles(std::vector<std::u16string> &files, bool by_access_time, bool ascending);
// The folders examined from `start` (a folder, or a folder and mask); those found empty,
// deepest first, have been removed. Hidden folders are never touched, and nothing is examined
// when the search starts in the root of a file system (a list holding only `start`).
std::vector<std::u16string> RemoveAllEmptyFolders(std::u16string_view start);
// True unless the folder exists, is empty and could not be removed.
bool RemovedEmptyFolder(std::u16string_view folder);
// Deletes (or, with `move`, moves into target_folder) the files matching the mask in the
// folder (and its sub-folders with `recurse`) after asking; the number deleted or moved.
// Refuses, with a warning and 0, a folder that is the root of a file system that is not
// removable. A move never replaces a file in the target folder: such a file is left where it
// is and not counted. Raises platform::Error, naming the file, when a delete fails.
int32_t DeleteAllFilesOn(std::u16string_view folder, std::u16string_view mask,
                         std::u16string_view target_folder, bool remove_empty_folders, bool recurse,
                         bool move);
int32_t DeleteAllFilesOn(std::u16string_view folder, std::u16string_view mask);

// ---- Copying and confirming ----
// Copies the file to the same name with the extension ".bak"; false when it cannot (a file
// already named ".bak" would be copied onto itself and is refused).
bool CopyAFileWithBackup(std::u16string_view name);
// Gives `to` the last-write time of `from`; false unless both exist and it succeeded.
bool CopyDateOfFile(std::u16string_view from, std::u16string_view to);
// Copies source over target (never onto itself) with the source's date; true when both worked.
bool CopyFileRetainingDate(std::u16string_view source, std::u16string_view target);
// True when the file does not exist or the user agrees to overwrite it.
bool OKToOverwrite(std::u16string_view name);
// The same; on agreement the file is first copied to ".bak", and a failed backup gives false.
bool OKToOverwriteWithBackup(std::u16string_view name);
// True when the file does not exist, or the user agrees and the delete succeeded.
bool OKToDeleteFile(std::u16string_view name);
// False for an empty path; true when the free space cannot be read, suffices, or the user
// agrees to go on. The space counted is what the process may use.
bool ProceedIfLittleDiskSpace(std::u16string_view path, int64_t bytes_needed);
// Sets the last-write time to local noon of a date from 1980 to 2106; false for a date
// outside that range or that does not exist, or when the system refuses.
bool SetFileDate(std::u16string_view name, const TYearMonthDay &date);
bool SetFileDate(std::u16string_view name, int32_t day, int32_t month, int32_t year);
bool SetFileDate(std::u16string_view name, std::u16string_view day, std::u16string_view month,
                 std::u16string_view year);
// A text of exactly 10 characters "dd/mm/yyyy" (any separators).
bool SetFileDate(std::u16string_view name, std::u16string_view date_text);

// ---- Drives and volumes ----
// The letter is that of a drive (platform/folders.h) whose size can be read; DriveBits is
// refreshed with the drives' mask (bit 0 for A).
bool ValidDrive(char letter);
bool ValidDriveW(char16_t letter);
int32_t NumberOfDrives();
int32_t NumberOfNetworkDrives();
// The roots of the network drives, comma-separated.
std::u16string AllNetworkDrives();
// The root of the fixed drive with the most space free to the process; empty when none has.
std::u16string DriveWithMostFreeSpace();
// The label and serial number of the drive with that root; false and a cleared record when
// the root is not that of a drive.
bool DiskVolumeNameAndSerialNo(std::u16string_view root, TNameAndSerialNumber &result);
uint32_t VolumeSerialNumber(std::u16string_view root);
std::u16string VolumeSerialNumberStr(std::u16string_view root);
// A serial number as "1234-ABCD".
std::u16string SerialNumberText(uint32_t serial);
// "[LABEL]" of the letter's drive in upper case; "[]" when unknown.
std::u16string VolumeID(char16_t letter);
// For a network drive its share in upper case, else VolumeID.
std::u16string NetworkVolume(char16_t letter);
