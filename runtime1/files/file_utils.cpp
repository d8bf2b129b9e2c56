/*
 * Turns file names, folders and drives into answers and actions for the rest of the runtime: it
 * swaps user-folder and user-drive placeholders in and out of stored names, checks existence and
 * attributes, repairs and compares paths, makes unused names, lists, sorts, deletes or moves files
 * in bulk, and reads drive and volume details. Each public function takes UTF-16 text, converts it
 * with N to a native name for the platform layer, and converts results back with W. Questions to
 * the user go through Global_FileQuestionProc and warnings through Global_PlainMessageProc.
 * new_file_counter is shared by ForcedToBeNewFile and the batch start-number functions, so setting
 * the start number changes the next suffix that is made.
 */
#include "runtime1/files/file_utils.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <span>

#include "platform/case_mapping.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/integer_text.h"
#include "platform/system_info.h"
#include "platform/utf16_text.h"
#include "runtime1/definitions/GeneralRuntime1Const.h"
#include "runtime1/files/WinGenOk.h"
#include "runtime1/files/logging_utilities.h"

// Assigned by the host; while it is unassigned, Ask answers no, so every confirmation below
// declines and nothing is overwritten or deleted through a question.
TFileQuestionProc Global_FileQuestionProc;

namespace {

// The last number used for a "_nnn" suffix; it is raised before use, so after
// SetBatchFileStartNumberTo(0) the first suffix is "_001".
int32_t new_file_counter = 0;

// UTF-16 to the native file-name encoding the platform layer expects; every call into platform::
// goes through it.
std::string N(std::u16string_view name) {
  return platform::NativeFileName(name);
}

// Back from UTF-8 to UTF-16, for names and numbers returned to callers.
std::u16string W(std::string_view name) {
  return platform::Utf8ToUtf16(name);
}

// Both delimiters count, because stored names may come from either platform.
bool IsDelimiter(char16_t c) {
  return c == u'/' || c == u'\\';
}

// Appends only '/', never a backslash; an empty folder becomes "/".
std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

// The folder with a trailing delimiter: "\\" for a folder written on Windows (with a drive
// letter), "/" otherwise.
std::u16string WithDelimiter(std::u16string_view folder) {
  std::u16string result(folder);
  if (result.empty() || !IsDelimiter(result.back())) {
    // A second character ':' marks a drive-letter name: "C:\data" becomes "C:\data\", "/home/ann"
    // becomes "/home/ann/", and an empty folder becomes "/".
    const bool windows = result.size() >= 2 && result[1] == u':';
    result.push_back(windows ? u'\\' : u'/');
  }
  return result;
}

// The folder part of a name with its trailing "/", and the name without folder.
std::string FolderOf(const std::string &name) {
  // "/a/b.txt" gives "/a/"; a name with no '/' gives the empty text, which callers read as the
  // current folder.
  const size_t slash = name.find_last_of('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}
// "/a/b.txt" gives "b.txt"; a name with no '/' is returned whole.
std::string LeafOf(const std::string &name) {
  const size_t slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Only the ASCII letters change; used for drive letters, where nothing else can occur.
char16_t UpperAscii(char16_t c) {
  return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// Upper-cases every letter under the fixed locale identifier passed, so name comparisons across
// this file agree with one another.
std::u16string Upper(std::u16string_view text) {
  std::u16string result(text);
  platform::UpperCaseInPlace(std::span<char16_t>(result.data(), result.size()), 0x0409);
  return result;
}

// The drive of a name: "X:" for a name written with a drive letter, the empty text for an
// absolute Linux name (one file-system tree, rooted at "/"); none for a relative name.
std::optional<std::u16string> DriveOfName(std::u16string_view name) {
  // The optional keeps a relative name (none) apart from an absolute Linux name (empty text), so
  // only the first is refused by SameDrive.
  if (name.size() >= 2 && name[1] == u':' && UpperAscii(name[0]) >= u'A' &&
      UpperAscii(name[0]) <= u'Z') {
    return std::u16string(name.substr(0, 2));
  }
  if (!name.empty() && name[0] == u'/') return std::u16string();
  return std::nullopt;
}

// A missing drive on either side gives false, so a relative name never matches any drive; two
// absolute Linux names match through their equal empty drives.
bool SameDrive(const std::optional<std::u16string> &a, const std::optional<std::u16string> &b) {
  return a && b && a->size() == b->size() &&
         std::equal(a->begin(), a->end(), b->begin(),
                    [](char16_t x, char16_t y) { return UpperAscii(x) == UpperAscii(y); });
}

// Folder of the running program, the base for the application-folder placeholder conversions.
std::u16string ProgramFolder() {
  return W(platform::ExecutableFolder());
}

// Decimal digits with no separators, for suffixes and message arguments.
std::u16string Number(int64_t n) {
  return W(std::to_string(n));
}

// False both when the user declines and when no question procedure is assigned.
bool Ask(TFileQuestionKind kind, const std::u16string &caption, const std::u16string &text) {
  return Global_FileQuestionProc && Global_FileQuestionProc(kind, caption, text);
}

// Without a message procedure the caption and text go to the standard error stream as "caption:
// text".
void Warn(const std::u16string &caption, const std::u16string &text) {
  if (Global_PlainMessageProc) {
    Global_PlainMessageProc(caption, text);
  } else {
    std::fprintf(stderr, "%s: %s\n", N(caption).c_str(), N(text).c_str());
  }
}

// Plain files only: entries whose name starts with '.', folders, hidden and system entries are
// left out of every listing.
bool IsListedFile(const platform::FolderEntry &entry) {
  return entry.name[0] != '.' &&
         (entry.attributes &
          (platform::kAttrDirectory | platform::kAttrHidden | platform::kAttrSystem)) == 0;
}

// Links are not followed, so a link pointing back to a parent cannot make the recursive walk
// endless.
bool IsVisitedFolder(const platform::FolderEntry &entry) {
  return (entry.attributes & platform::kAttrDirectory) != 0 &&
         (entry.attributes & platform::kAttrHidden) == 0 && entry.name[0] != '.' && !entry.is_link;
}

// The files of a folder that match a mask, full names, ordered by name.
std::vector<std::string> FilesMatching(const std::string &folder, std::string_view mask) {
  // A folder that cannot be listed gives an empty list rather than an error.
  std::vector<std::string> files;
  for (const platform::FolderEntry &entry :
       platform::ListFolder(folder).value_or(std::vector<platform::FolderEntry>{})) {
    if (IsListedFile(entry) && platform::MatchesFileMask(entry.name, mask)) {
      files.push_back(WithSlash(folder) + entry.name);
    }
  }
  return files;
}

// The visited sub-folders of a folder, depth first; `each_before` puts a folder before its own
// sub-folders, otherwise after them.
void CollectSubFolders(const std::string &folder, std::string_view mask, bool each_before,
                       std::vector<std::string> &found) {
  // The mask filters only the first level; deeper levels are walked with "*", so a mask picks
  // which top sub-folders are entered, not their contents.
  for (const platform::FolderEntry &entry :
       platform::ListFolder(folder).value_or(std::vector<platform::FolderEntry>{})) {
    // MyYieldProcess runs once for each visited folder so that long walks keep the host
    // responsive.
    if (!IsVisitedFolder(entry) || !platform::MatchesFileMask(entry.name, mask)) continue;
    MyYieldProcess();
    const std::string sub = WithSlash(folder) + entry.name;
    if (each_before) found.push_back(sub);
    CollectSubFolders(sub, "*", each_before, found);
    if (!each_before) found.push_back(sub);
  }
}

// Years outside 1980 to 2106 are refused before the day check; February gains a 29th day only in a
// year divisible by 4 and not by 100, or divisible by 400.
bool IsValidDate(int32_t day, int32_t month, int32_t year) {
  if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1980 || year > 2106) return false;
  static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Matches upper-case drive letters after folding the argument, so 'c' and 'C' find the same drive.
std::optional<platform::Drive> DriveOfLetter(char16_t letter) {
  const char16_t up = UpperAscii(letter);
  for (platform::Drive &drive : platform::Drives()) {
    if (drive.letter == up) return std::move(drive);
  }
  return std::nullopt;
}

// Whether a folder (resolved) is the root of a file system that must never be emptied: "/" and
// every mount point except those of removable drives.
bool IsProtectedRoot(const std::string &resolved) {
  // A folder that is not a mount point is never protected; a mount point with no drive record
  // counts as protected, so an unknown file system is left alone.
  if (!platform::IsMountPoint(resolved)) return false;
  const std::optional<platform::Drive> drive = platform::DriveWithRoot(resolved);
  return resolved == "/" || !drive || !drive->removable;
}

}  // namespace

// ---- Placeholders ----

std::u16string ConvertedFilenameFromUserDirFName(std::u16string_view user_folder,
                                                 std::u16string_view stored) {
  // Everything after the placeholder and one following delimiter is appended to the user folder:
  // user_dir_const + "/docs/a.txt" with user folder "/home/ann" gives "/home/ann/docs/a.txt".
  if (const size_t at = stored.find(user_dir_const); at != std::u16string_view::npos) {
    std::u16string_view rest = stored.substr(at + user_dir_const.size());
    if (!rest.empty()) rest.remove_prefix(1);  // the delimiter after the placeholder
    return WithDelimiter(user_folder) + std::u16string(rest);
  }
  // The drive comes from the user folder: "C:" for "C:\Users\ann", the empty text for a Linux or
  // relative folder; a missing delimiter is supplied as "\" after a drive letter, "/" otherwise.
  if (const size_t at = stored.find(user_drive_const); at != std::u16string_view::npos) {
    const std::u16string_view rest = stored.substr(at + user_drive_const.size());
    const std::u16string drive = DriveOfName(user_folder).value_or(u"");
    if (!rest.empty() && IsDelimiter(rest[0])) return drive + std::u16string(rest);
    return drive + (drive.empty() ? u"/" : u"\\") + std::u16string(rest);
  }
  return std::u16string(stored);
}

std::u16string ConvertedUserFolderInFilename(std::u16string_view user_folder,
                                             std::u16string_view name, bool to_placeholder) {
  // The reverse direction is ConvertedFilenameFromUserDirFName; the user folder is only used there
  // to supply the drive or folder.
  if (!to_placeholder) return ConvertedFilenameFromUserDirFName(user_folder, name);
  const std::optional<std::u16string> drive = DriveOfName(name);
  // Names on another drive, and any relative name, are returned unchanged.
  if (!SameDrive(drive, DriveOfName(user_folder))) return std::u16string(name);
  // Folders compare with case: on Linux /home/Ann and /home/ann are different folders.
  if (!user_folder.empty() && IsDelimiter(user_folder.back()) && name != user_folder &&
      name.starts_with(user_folder)) {
    // The delimiter is kept after the placeholder: user folder "/home/ann/" and name
    // "/home/ann/docs/a.txt" give user_dir_const + "/docs/a.txt", which the reverse conversion
    // turns back exactly.
    return std::u16string(user_dir_const) + std::u16string(name.substr(user_folder.size() - 1));
  }
  // Reached for a name on the same drive but outside the user folder, or when the user folder has
  // no trailing delimiter; drive is set here because SameDrive passed. "C:\data\x" gives
  // user_drive_const + "\data\x".
  const std::u16string_view path = name.substr(drive->size());
  if (!path.empty() && IsDelimiter(path[0]))
    return std::u16string(user_drive_const) + std::u16string(path);
  return std::u16string(user_drive_const) + u"/" + std::u16string(path);
}

// WithDelimiter makes the program folder end in a delimiter, which the user-folder branch above
// requires.
std::u16string ConvertedAppFolderInFilename(std::u16string_view name, bool to_placeholder) {
  return ConvertedUserFolderInFilename(WithDelimiter(ProgramFolder()), name, to_placeholder);
}

// Unlike the user-folder functions, this one only swaps the drive: a name on the program's drive
// loses its drive part behind user_drive_const.
std::u16string ConvertedFilenameIfUserDrive(std::u16string_view name, bool to_placeholder) {
  const std::optional<std::u16string> program_drive = DriveOfName(ProgramFolder());
  // On Linux both drives are empty, so every absolute name keeps its whole path behind the
  // placeholder.
  if (to_placeholder) {
    const std::optional<std::u16string> drive = DriveOfName(name);
    if (!SameDrive(drive, program_drive)) return std::u16string(name);
    return std::u16string(user_drive_const) + std::u16string(name.substr(drive->size()));
  }
  // Only a placeholder at the very start is replaced; the drive comes from the program folder, or
  // nothing when it has none.
  if (!name.starts_with(user_drive_const)) return std::u16string(name);
  return program_drive.value_or(u"") + std::u16string(name.substr(user_drive_const.size()));
}

// Each line is converted against the program folder in place; unchanged lines are not reassigned.
void CheckUserDirConstFolder(std::vector<std::u16string> &lines, bool to_placeholder) {
  for (std::u16string &line : lines) {
    std::u16string converted = ConvertedAppFolderInFilename(line, to_placeholder);
    if (converted != line) line = std::move(converted);
  }
}

// ---- Existence and attributes ----

bool DriveAndFileExist(std::u16string_view name, bool check_network, bool network_answer) {
  // When network names are not to be touched, the caller's expected answer stands in without any
  // access to the network.
  const std::string n = N(name);
  // A folder never counts as an existing file: both the attributes and FileExists must agree.
  if (!check_network && platform::IsNetworkName(n)) return network_answer;
  const std::optional<uint32_t> attributes = platform::FileAttributes(n);
  return attributes && (*attributes & platform::kAttrDirectory) == 0 && platform::FileExists(n);
}

bool DriveAndFileExist(std::u16string_view name) {
  return DriveAndFileExist(name, true, false);
}

// Either the attributes show a folder or FolderExists confirms one; the second check still runs
// when the attributes cannot be read.
bool DriveAndFolderExist(std::u16string_view folder, bool check_network, bool network_answer) {
  const std::string n = N(folder);
  if (!check_network && platform::IsNetworkName(n)) return network_answer;
  const std::optional<uint32_t> attributes = platform::FileAttributes(n);
  return (attributes && (*attributes & platform::kAttrDirectory) != 0) || platform::FolderExists(n);
}

bool DriveAndFolderExist(std::u16string_view folder) {
  return DriveAndFolderExist(folder, true, false);
}

// A local or checked name that is not found reads as moved, not as missing; only unchecked network
// names give fs_unknown.
TQVFilestatus GetFileStatusOfAFile(std::u16string_view name, bool check_network) {
  if (!check_network && platform::IsNetworkName(N(name))) return fs_unknown;
  return DriveAndFileExist(name) ? fs_exists : fs_moved;
}

// Unreadable attributes count as not a folder.
bool sIsADirectory(std::u16string_view name) {
  const std::optional<uint32_t> attributes = platform::FileAttributes(N(name));
  return attributes && (*attributes & platform::kAttrDirectory) != 0;
}

// A name whose attributes cannot be read counts as writable.
bool ReadOnlyFileW(std::u16string_view name) {
  const std::optional<uint32_t> attributes = platform::FileAttributes(N(name));
  return attributes && (*attributes & platform::kAttrReadOnly) != 0;
}

// True only for a folder that carries the read-only attribute; files always give false.
bool ReadOnlyFolderW(std::u16string_view name) {
  const std::optional<uint32_t> attributes = platform::FileAttributes(N(name));
  return attributes && (*attributes & platform::kAttrDirectory) != 0 &&
         (*attributes & platform::kAttrReadOnly) != 0;
}

// Tested by whether the platform can create a file there, not by attributes, so permissions are
// taken into account.
bool IsDirectoryWriteable(std::u16string_view folder) {
  return platform::CanCreateFileIn(N(folder));
}

// Entries whose name starts with '.' are ignored, so a folder holding only dot files counts as
// empty; a folder that cannot be listed also counts as empty.
bool FolderIsEmpty(std::u16string_view folder) {
  const auto entries = platform::ListFolder(N(folder));
  if (!entries) return true;
  return std::all_of(entries->begin(), entries->end(),
                     [](const platform::FolderEntry &e) { return e.name[0] == '.'; });
}

// -1 marks a file whose size cannot be read, so callers can tell it from an empty file.
int64_t FileSize(std::u16string_view name) {
  const std::optional<uint64_t> size = platform::FileSize(N(name));
  return size ? static_cast<int64_t>(*size) : -1;
}

// Only '*' and '?' count as wildcards.
bool FileNameHasWildCards(std::u16string_view name) {
  return name.find_first_of(u"*?") != std::u16string_view::npos;
}

// A root with no drive record, a network drive or a removable drive all give false.
bool Fixed_Drive(std::u16string_view root) {
  const std::optional<platform::Drive> drive = platform::DriveWithRoot(N(root));
  return drive && !drive->network && !drive->removable;
}

// ---- Names and paths ----

std::u16string CleanedUpFilename(std::u16string_view name) {
  // Only the part after the last delimiter is kept: "C:\tmp\a?b:c.txt" gives "abc.txt", with
  // control characters and the listed reserved characters removed.
  const size_t delimiter = name.find_last_of(u"/\\");
  const std::u16string_view leaf =
      delimiter == std::u16string_view::npos ? name : name.substr(delimiter + 1);
  std::u16string cleaned;
  for (const char16_t c : leaf) {
    // Characters below 32 are dropped along with the reserved set, whatever the platform.
    if (c >= 32 && std::u16string_view(u"\\/:|<>^+=?[]\"*").find(c) == std::u16string_view::npos) {
      cleaned.push_back(c);
    }
  }
  // "." and ".." would name the folder or its parent, not a file.
  if (cleaned.find_first_not_of(u'.') == std::u16string::npos) cleaned.clear();
  return cleaned;
}

// A bare drive gets its root delimiter ("C:" gives "C:\") and a drive-relative name gets one
// inserted ("C:data" gives "C:\data"); other names are only trimmed.
std::u16string CorrectedPathname(std::u16string_view path) {
  std::u16string result(platform::Trim(path));
  if (result.size() == 2 && result[1] == u':') {
    result.push_back(u'\\');
  } else if (result.size() > 2 && result[1] == u':' && result[2] != u'\\') {
    result.insert(2, 1, u'\\');
  }
  return result;
}

// Every '.' goes, not only the extension dot: "a.b.txt" gives "abtxt".
std::u16string RemoveDotsFromFilename(std::u16string_view name) {
  std::u16string result(name);
  std::erase(result, u'.');
  return result;
}

// Names of at most three units ("/", "C:\", ".") are returned as given without asking the file
// system.
std::u16string NormalisedPath(std::u16string_view path) {
  if (path.size() <= 3) return std::u16string(path);
  return W(platform::ResolvedPath(N(path)));
}

// The buffer is zeroed first and at most 260 units are copied, so the last of its 261 units always
// stays a terminator.
void NormalisedPathW(std::u16string_view path, std::array<char16_t, 261> &buffer) {
  buffer.fill(0);
  const std::u16string normalised = NormalisedPath(path);
  std::copy_n(normalised.begin(), std::min<size_t>(normalised.size(), 260), buffer.begin());
}

// Rebuilds an absolute name part by part from "/", taking each existing part as written and
// otherwise the real spelling of a same-length entry that matches ignoring case.
std::u16string GetLongPathNameW(std::u16string_view name) {
  const std::string full = platform::AbsolutePath(N(name));
  std::string result = "/";
  size_t start = 1;
  // The loop assumes the absolute name begins with '/', which is why start begins at 1.
  while (start < full.size()) {
    const size_t slash = full.find('/', start);
    const std::string part = full.substr(start, slash - start);
    std::string found;
    // An exact match costs one check; the folder is listed only when the part as written is not
    // there.
    if (platform::NameIsTaken(result + part)) {
      found = part;
    } else {
      for (const platform::FolderEntry &entry :
           platform::ListFolder(result).value_or(std::vector<platform::FolderEntry>{})) {
        if (W(entry.name).size() == W(part).size() && Upper(W(entry.name)) == Upper(W(part))) {
          found = entry.name;
          break;
        }
      }
    }
    // From the first part with no match, the rest of the name is appended unchanged:
    // "/home/ANN/new/x" with "/home/ann" existing gives "/home/ann/new/x".
    if (found.empty()) return W(result + full.substr(start));
    result += found;
    if (slash == std::string::npos) break;
    result.push_back('/');
    start = slash + 1;
  }
  return W(result);
}

// Only '/' is counted; backslashes are ignored.
int32_t PathDelimiterCount(std::u16string_view name) {
  return static_cast<int32_t>(std::count(name.begin(), name.end(), u'/'));
}

// The text before the n-th '/': "/home/ann/a.txt" gives "/home" for n 2 and the empty text for n
// 1; fewer than n delimiters also give the empty text.
std::u16string NameUpToXPathDelimiters(std::u16string_view name, int32_t n) {
  if (n < 1) return {};
  size_t at = std::u16string_view::npos;
  for (int32_t i = 0; i < n; ++i) {
    at = name.find(u'/', at == std::u16string_view::npos ? 0 : at + 1);
    if (at == std::u16string_view::npos) return {};
  }
  return std::u16string(name.substr(0, at));
}

// Gives the folder part of the file name past the base folder, ending in '/'.
std::u16string NewSubFolderFrom(std::u16string_view file_name, std::u16string_view base_folder) {
  const size_t delimiter = file_name.find_last_of(u'/');
  const std::u16string_view folder = delimiter == std::u16string_view::npos
                                         ? std::u16string_view()
                                         : file_name.substr(0, delimiter + 1);
  // The cut is by length alone, without comparing the text: file "/data/in/2020/a.txt" with base
  // "/data/in" cuts 9 units and gives "2020/".
  const size_t cut = WithDelimiter(base_folder).size();
  std::u16string result(cut < folder.size() ? folder.substr(cut) : std::u16string_view());
  // A single remaining unit can only be the delimiter, so it means no sub-folder.
  if (result.size() == 1) result.clear();
  return result;
}

// Compares the folder parts of both names after making them absolute and resolving links, ignoring
// case; an empty name never matches.
bool FolderProposedIsOriginalFolder(std::u16string_view a, std::u16string_view b) {
  if (a.empty() || b.empty()) return false;
  const std::string folder_a = platform::ResolvedPath(FolderOf(platform::AbsolutePath(N(a))));
  const std::string folder_b = platform::ResolvedPath(FolderOf(platform::AbsolutePath(N(b))));
  return Upper(W(folder_a)) == Upper(W(folder_b));
}

// Takes what lies between the first '(' and the first ')': "Text files (*.txt)" gives "*.txt";
// without a pair in that order the whole text is used.
std::u16string FileFilterWithinFilterText(std::u16string_view text) {
  const size_t open = text.find(u'(');
  const size_t close = text.find(u')');
  std::u16string_view inner = text;
  // An empty or blank filter becomes "*.*", so the result can always be used as a mask.
  if (open != std::u16string_view::npos && close != std::u16string_view::npos && open < close) {
    inner = text.substr(open + 1, close - open - 1);
  }
  const std::u16string_view trimmed = platform::Trim(inner);
  return trimmed.empty() ? u"*.*" : std::u16string(trimmed);
}

// Only an existing file is quoted; other text, including a folder, passes through unchanged.
std::u16string FormattedFNAsParameter(std::u16string_view name) {
  if (!name.empty() && DriveAndFileExist(name)) return u"\"" + std::u16string(name) + u"\"";
  return std::u16string(name);
}

// Letters come in the fixed order r, a, s, h, d: read-only plus directory gives "rd".
std::u16string AttributesToStr(uint32_t attributes) {
  static constexpr std::pair<uint32_t, char16_t> kLetters[] = {{platform::kAttrReadOnly, u'r'},
                                                               {platform::kAttrArchive, u'a'},
                                                               {platform::kAttrSystem, u's'},
                                                               {platform::kAttrHidden, u'h'},
                                                               {platform::kAttrDirectory, u'd'}};
  std::u16string text;
  for (const auto &[bit, letter] : kLetters) {
    if ((attributes & bit) != 0) text.push_back(letter);
  }
  return text;
}

namespace {

// Whether the name is taken; a name ending in "." also counts as taken when the name without
// its final dots is, so that "report." and "report" are one name as on the original platform.
bool NameTaken(const std::u16string &name) {
  // A name made only of dots, or ending in a folder followed by dots such as "/a/..", is not
  // shortened, so it is checked only as written.
  const std::string n = N(name);
  if (platform::NameIsTaken(n)) return true;
  const size_t last = n.find_last_not_of('.');
  return last != std::string::npos && last + 1 < n.size() && n[last] != '/' &&
         platform::NameIsTaken(n.substr(0, last + 1));
}

// The position of the last "." of the file-name part; npos when it has none.
size_t ExtensionDot(const std::u16string &name) {
  // A dot inside a folder part does not count: "/a.b/c" has none.
  const size_t dot = name.find_last_of(u'.');
  const size_t slash = name.find_last_of(u'/');
  return dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash)
             ? dot
             : std::u16string::npos;
}

}  // namespace

// A name with no extension gets a bare "." so the loop has an extension to keep: "notes" becomes
// "notes." and a new name looks like "notes_001.".
bool ForcedToBeNewFile(std::u16string &name) {
  // Always returns true; the name itself is the result, changed in place only while it is taken.
  if (ExtensionDot(name) == std::u16string::npos) name.push_back(u'.');
  const std::u16string extension = name.substr(ExtensionDot(name));
  while (NameTaken(name)) {
    MyYieldProcess();
    // The extension is cut off before the suffix is added and then restored: "report.txt" with the
    // counter at 4 becomes "report_005.txt"; a further try starts from that name.
    name.resize(ExtensionDot(name));
    // After INT32_MAX the counter starts again at 0 instead of overflowing.
    new_file_counter = new_file_counter == INT32_MAX ? 0 : new_file_counter + 1;
    std::u16string digits = Number(new_file_counter);
    // Numbers below 100 are padded to three digits; larger ones keep all their digits ("_1000").
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), u'0');
    name += u"_" + digits + extension;
  }
  return true;
}

// Negative numbers become 0; the next suffix made is this number plus one.
void SetBatchFileStartNumberTo(int32_t n) {
  new_file_counter = std::max(n, 0);
}

// Reports the last suffix number used, or the start number set when none has been made since.
int32_t GetBatchFileStartNumber() {
  return new_file_counter;
}

// ---- Listing and removing ----

std::vector<std::u16string> ListOfAllFilesIn(std::u16string_view folder) {
  // Plain visible files only, with full names; sub-folders are not entered.
  std::vector<std::u16string> list;
  for (const std::string &file : FilesMatching(N(folder), "*")) list.push_back(W(file));
  return list;
}

// Lists the files in the folder of the name that match the name passed through
// platform::ChangeFileExtension with the given extension.
std::vector<std::u16string> ListOfAllFilesMatchingExt(std::u16string_view name,
                                                      std::u16string_view extension,
                                                      bool include_self) {
  const std::string self = N(name);
  const std::string pattern = platform::ChangeFileExtension(self, N(extension));
  const std::string folder = FolderOf(pattern);
  std::vector<std::u16string> list;
  // A name with no folder is matched in the current folder and returned without a folder part, so
  // it compares equal to the name given.
  for (const std::string &file : FilesMatching(folder.empty() ? "." : folder, LeafOf(pattern))) {
    const std::string full = folder.empty() ? LeafOf(file) : file;
    if (include_self || full != self) list.push_back(W(full));
  }
  return list;
}

// The folder itself is always first, as given; with recursion, every visited sub-folder follows,
// each before its own sub-folders.
std::vector<std::u16string> ListOfSubFolders(std::u16string_view folder, bool recurse) {
  std::vector<std::u16string> list = {std::u16string(folder)};
  if (!recurse) return list;
  std::vector<std::string> found;
  CollectSubFolders(N(folder), "*", true, found);
  for (const std::string &sub : found) list.push_back(W(sub));
  return list;
}

// Both sorts are stable, so files with equal keys keep their order from the caller.
void SortListOfFiles(std::vector<std::u16string> &files, bool by_access_time, bool ascending) {
  if (by_access_time) {
    std::map<std::u16string, int64_t> times;
    for (const std::u16string &file : files) {
      // A file whose access time cannot be read sorts as time 0, first when ascending.
      times[file] = platform::LastAccessTimeNs(N(file)).value_or(0);
    }
    std::stable_sort(files.begin(), files.end(), [&](const auto &a, const auto &b) {
      return ascending ? times[a] < times[b] : times[a] > times[b];
    });
    return;
  }
  auto key = [](const std::u16string &file) {
    const size_t slash = file.find_last_of(u'/');
    return Upper(slash == std::u16string::npos ? file : file.substr(slash + 1));
  };
  // Descending swaps the two names, so both the leaf comparison and the full-name tie-break
  // reverse together; leaves are compared upper-cased, full names by code units.
  std::stable_sort(files.begin(), files.end(), [&](const auto &a, const auto &b) {
    const auto &[x, y] = ascending ? std::tie(a, b) : std::tie(b, a);
    const int32_t by_name = platform::CompareCodeUnits(key(x), key(y));
    return by_name != 0 ? by_name < 0 : platform::CompareCodeUnits(x, y) < 0;
  });
}

// Returns true when there is nothing to do (no such folder, or a folder still holding entries);
// only an attempted removal can give false.
bool RemovedEmptyFolder(std::u16string_view folder) {
  const std::string n = N(folder);
  // FolderIsEmpty ignores dot entries, so a folder holding only those is passed to
  // RemoveEmptyFolder, whose result then decides.
  if (!platform::FolderExists(n) || !FolderIsEmpty(folder)) return true;
  return platform::RemoveEmptyFolder(n);
}

// The start text is a folder plus a mask for its first-level sub-folders; a trailing '/' is
// trimmed first, so "/data/tmp/" becomes folder "/data/" with mask "tmp".
std::vector<std::u16string> RemoveAllEmptyFolders(std::u16string_view start) {
  std::vector<std::u16string> list = {std::u16string(start)};
  std::string pattern = N(start);
  while (pattern.size() > 1 && pattern.back() == '/') pattern.pop_back();
  // An empty folder part means the current folder, listed as "."; the found names then begin with
  // "./".
  const std::string folder = FolderOf(pattern);
  // The empty folders of a whole file system ("/*.*", "//*", a mount point) are part of how
  // the system is laid out (mount points, spool folders); they are never swept.
  if (IsProtectedRoot(platform::ResolvedPath(folder.empty() ? "." : folder))) return list;
  // The start text is first in the returned list, followed by every visited sub-folder in
  // depth-first order, parents before children.
  std::vector<std::string> found;
  CollectSubFolders(folder.empty() ? "." : folder, LeafOf(pattern), true, found);
  for (const std::string &sub : found) {
    // The two units "./" are taken off so relative names come back as the caller wrote them.
    list.push_back(W(folder.empty() ? sub.substr(2) : sub));
  }
  // Walking the list backwards removes children before their parents, so a parent emptied by that
  // pass is removed too.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    MyYieldProcess();
    if (FolderIsEmpty(*it)) RemovedEmptyFolder(*it);
  }
  return list;
}

namespace {

// The folders to sweep and the files found in them, gathered before anything is deleted so the
// question can state the count.
struct FilesToRemove {
  std::vector<std::string> folders;  // the folder first, each with a trailing "/"
  std::vector<std::string> files;
};

// With recursion the sub-folders come after the folder, in children-before-parents order, which
// the empty-folder pass relies on.
FilesToRemove CollectFilesToRemove(const std::string &folder, const std::string &mask,
                                   bool path_mask, bool recurse) {
  FilesToRemove what;
  what.folders.push_back(WithSlash(folder));
  if (recurse) {
    std::vector<std::string> subs;
    CollectSubFolders(folder, "*", false, subs);
    for (const std::string &sub : subs) what.folders.push_back(WithSlash(sub));
  }
  for (const std::string &each : what.folders) {
    const std::string pattern = path_mask ? each + mask.substr(1) : each + "*." + mask;
    for (std::string &file : FilesMatching(FolderOf(pattern), LeafOf(pattern))) {
      what.files.push_back(std::move(file));
    }
  }
  return what;
}

// The files text is "." plus the mask, so mask "txt" reads ".txt"; one file uses the one-file
// message, several put the count first.
std::u16string DeleteAllQuestion(size_t count, const std::string &mask, const std::string &folder) {
  const std::u16string files = u"." + W(mask);
  const std::u16string where = W(folder);
  // The two lines of the final question are joined with "\r".
  const std::u16string question =
      count == 1 ? FillIn(LoadResString(qvres::QVDeleteTheOneFile), {files, where})
                 : FillIn(LoadResString(qvres::QVDeleteAllFilesIn),
                          {Number(static_cast<int64_t>(count)), files, where});
  return LoadResString(qvres::QVFilesAlreadyFoundThere) + u"\r" + question;
}

}  // namespace

// Returns the number of files deleted, or moved into target_folder when `move` is set.
int32_t DeleteAllFilesOn(std::u16string_view folder, std::u16string_view mask,
                         std::u16string_view target_folder, bool remove_empty_folders, bool recurse,
                         bool move) {
  // An empty or missing folder deletes nothing and asks nothing.
  if (folder.empty() || !platform::FolderExists(N(folder))) return 0;
  // Resolved first, so that "/.", "//" or a link to "/" is seen for the root it is.
  const std::string resolved = platform::ResolvedPath(N(folder));
  if (IsProtectedRoot(resolved)) {
    Warn(LoadResString(qvres::QVNoWay),
         LoadResString(qvres::QVWontDeleteAllFilesOn) + W(WithSlash(resolved)));
    return 0;
  }
  // Moving needs an existing target; otherwise nothing happens and 0 comes back.
  const std::string target = move ? N(target_folder) : std::string();
  if (move && (target.empty() || !platform::FolderExists(target))) return 0;
  std::string m = N(mask);
  // A leading '.' is dropped so ".txt" and "txt" select the same files.
  if (!m.empty() && m[0] == '.') m.erase(0, 1);
  // A leading slash of either kind marks a path mask and is turned into '/' for the pattern.
  const bool path_mask = !m.empty() && (m[0] == '/' || m[0] == '\\');
  if (path_mask) m[0] = '/';
  // The resolved folder is walked, so the listed names and the question show where the files
  // really are.
  const FilesToRemove what = CollectFilesToRemove(resolved, m, path_mask, recurse);
  int32_t count = 0;
  // Nothing is deleted unless there is at least one file and the question is answered yes; the
  // empty-folder pass below runs either way.
  if (!what.files.empty() &&
      Ask(TFileQuestionKind::fq_delete_all_files, LoadResString(qvres::QVSure),
          DeleteAllQuestion(what.files.size(), m, what.folders.front()))) {
    for (const std::string &file : what.files) {
      MyYieldProcess();
      std::string error;
      if (move) {
        // Never over a file of the same name (from another sub-folder, or the file itself).
        if (platform::MoveFileAsNew(file, WithSlash(target) + LeafOf(file), &error)) ++count;
      } else if (platform::DeleteFileNamed(file, &error)) {
        ++count;
      } else {
        // A failed deletion stops the whole run with an error that reports how many files went
        // before it; a failed move is only left uncounted.
        throw platform::Error("cannot delete " + error + " (" + std::to_string(count) +
                              " files deleted before)");
      }
    }
  }
  // Starts at index 1, so the top folder itself is never removed, only its sub-folders.
  if (remove_empty_folders) {
    for (size_t i = 1; i < what.folders.size(); ++i) {
      // With a path mask the sub-path under each folder is what may have been emptied, so that
      // folder is checked instead.
      const std::string each =
          path_mask ? FolderOf(what.folders[i] + m.substr(1)) : what.folders[i];
      if (FolderIsEmpty(W(each))) RemovedEmptyFolder(W(each));
    }
  }
  return count;
}

// Deletes (not moves) every matching file under the folder and its sub-folders, then removes the
// sub-folders left empty.
int32_t DeleteAllFilesOn(std::u16string_view folder, std::u16string_view mask) {
  return DeleteAllFilesOn(folder, mask, u"", true, true, false);
}

// ---- Copying and confirming ----

bool CopyAFileWithBackup(std::u16string_view name) {
  // The backup is the same name with the extension ".bak", replacing any older backup.
  const std::string n = N(name);
  return platform::CopyFileReplacing(n, platform::ChangeFileExtension(n, ".bak"));
}

// Both files must exist; the modification time of the first is copied to the second.
bool CopyDateOfFile(std::u16string_view from, std::u16string_view to) {
  const std::string a = N(from), b = N(to);
  return platform::FileExists(a) && platform::FileExists(b) && platform::CopyModificationTime(a, b);
}

// The copy replaces an existing target; the result is false if the source is missing, the copy
// fails or the time cannot be set.
bool CopyFileRetainingDate(std::u16string_view source, std::u16string_view target) {
  const std::string s = N(source), t = N(target);
  return platform::FileExists(s) && platform::CopyFileReplacing(s, t) &&
         platform::CopyModificationTime(s, t);
}

// A missing file needs no question; otherwise the user's answer decides.
bool OKToOverwrite(std::u16string_view name) {
  if (!platform::FileExists(N(name))) return true;
  return Ask(TFileQuestionKind::fq_overwrite, u"",
             FillIn(LoadResString(qvres::QVOverwriteFile), {std::u16string(name)}));
}

// A yes still gives false when the backup copy fails.
bool OKToOverwriteWithBackup(std::u16string_view name) {
  if (!platform::FileExists(N(name))) return true;
  if (!Ask(TFileQuestionKind::fq_overwrite_with_backup, u"",
           FillIn(LoadResString(qvres::QVOverwriteFileWithBackup), {std::u16string(name)}))) {
    return false;
  }
  // Without its backup the file must not be overwritten.
  return CopyAFileWithBackup(name);
}

// True when the file is absent; after a yes, the result is whether the deletion succeeded.
bool OKToDeleteFile(std::u16string_view name) {
  const std::string n = N(name);
  if (!platform::FileExists(n)) return true;
  if (!Ask(TFileQuestionKind::fq_delete_file, LoadResString(qvres::QVConfirmation),
           FillIn(LoadResString(qvres::QVDeleteFileQuery), {std::u16string(name)}))) {
    return false;
  }
  return platform::DeleteFileNamed(n);
}

// An empty path gives false without asking; enough free space, unknown space or a negative need
// give true without asking.
bool ProceedIfLittleDiskSpace(std::u16string_view path, int64_t bytes_needed) {
  if (path.empty()) return false;
  // A file not yet made is on the file system of the nearest folder that exists.
  std::string where = platform::AbsolutePath(N(path));
  std::optional<platform::DiskSpace> space = platform::DiskSpaceOf(where);
  // Climbs one parent at a time until the space can be read or "/" is reached.
  while (!space && where != "/") {
    where = platform::AbsolutePath(where + "/..");
    space = platform::DiskSpaceOf(where);
  }
  // Only the space free to the calling user counts.
  if (!space || bytes_needed < 0 || space->free_to_caller >= static_cast<uint64_t>(bytes_needed)) {
    return true;
  }
  // Whole mebibytes, rounded down: 5767168 free bytes show as 5.
  const auto megabytes = static_cast<int64_t>(space->free_to_caller / (1024 * 1024));
  return Ask(
      TFileQuestionKind::fq_little_disk_space, LoadResString(qvres::QVConfirmation),
      FillIn(LoadResString(qvres::QVLittleDiskSpace), {Number(megabytes), std::u16string(path)}));
}

// A date outside the accepted range or an impossible day leaves the file untouched and gives
// false.
bool SetFileDate(std::u16string_view name, int32_t day, int32_t month, int32_t year) {
  if (!IsValidDate(day, month, year)) return false;
  const std::string n = N(name);
  // The file's modification time is set to 12:00 local time of that day.
  const std::optional<std::time_t> noon = platform::LocalTimeOf(year, month, day, 12, 0);
  return noon && platform::FileExists(n) && platform::SetModificationTime(n, *noon);
}

// Same as the numeric form, with the three parts taken from the record.
bool SetFileDate(std::u16string_view name, const TYearMonthDay &date) {
  return SetFileDate(name, date.day, date.month, date.year);
}

// Any part that is not a whole number gives false before the date is checked.
bool SetFileDate(std::u16string_view name, std::u16string_view day, std::u16string_view month,
                 std::u16string_view year) {
  const auto d = platform::TryStrToInt(day);
  const auto m = platform::TryStrToInt(month);
  const auto y = platform::TryStrToInt(year);
  return d && m && y && SetFileDate(name, *d, *m, *y);
}

// Expects ten characters laid out as dd?mm?yyyy; the separators at positions 2 and 5 are not
// checked.
bool SetFileDate(std::u16string_view name, std::u16string_view date_text) {
  // Any other length gives false without parsing.
  if (date_text.size() != 10) return false;
  return SetFileDate(name, date_text.substr(0, 2), date_text.substr(3, 2), date_text.substr(6, 4));
}

// ---- Drives and volumes ----

bool ValidDriveW(char16_t letter) {
  // A character outside A to Z after folding is refused before the drive list is read.
  const char16_t up = UpperAscii(letter);
  if (up < u'A' || up > u'Z') return false;
  const std::vector<platform::Drive> drives = platform::Drives();
  // DriveBits is rebuilt from the current drive list on every valid-letter call, one bit per drive
  // letter with A as bit 0.
  DriveBits = 0;
  for (const platform::Drive &drive : drives) DriveBits |= 1u << (drive.letter - 'A');
  // The drive must be listed and its root must report disk space; a listed drive with no readable
  // space gives false.
  if ((DriveBits & (1u << (up - u'A'))) == 0) return false;
  const auto drive = std::find_if(drives.begin(), drives.end(),
                                  [&](const platform::Drive &d) { return d.letter == up; });
  return platform::DiskSpaceOf(drive->root).has_value();
}

// Going through unsigned char keeps bytes above 0x7F from turning negative before widening.
bool ValidDrive(char letter) {
  return ValidDriveW(static_cast<char16_t>(static_cast<unsigned char>(letter)));
}

// Counts every drive the platform reports, network and removable ones included.
int32_t NumberOfDrives() {
  return static_cast<int32_t>(platform::Drives().size());
}

// Only drives marked as network drives are counted.
int32_t NumberOfNetworkDrives() {
  const std::vector<platform::Drive> drives = platform::Drives();
  return static_cast<int32_t>(
      std::count_if(drives.begin(), drives.end(), [](const auto &d) { return d.network; }));
}

// Roots of the network drives, separated by commas with no spaces; the empty text when there are
// none.
std::u16string AllNetworkDrives() {
  std::u16string roots;
  for (const platform::Drive &drive : platform::Drives()) {
    if (!drive.network) continue;
    if (!roots.empty()) roots.push_back(u',');
    roots += W(drive.root);
  }
  return roots;
}

// Network and removable drives are skipped; of equal amounts the earlier drive stays, and the
// result is empty when no drive reports free space above 0.
std::u16string DriveWithMostFreeSpace() {
  std::u16string best;
  uint64_t most = 0;
  for (const platform::Drive &drive : platform::Drives()) {
    MyYieldProcess();
    if (drive.network || drive.removable) continue;
    const std::optional<platform::DiskSpace> space = platform::DiskSpaceOf(drive.root);
    // Free space is what the caller may use, not the total free on the drive.
    if (space && space->free_to_caller > most) {
      most = space->free_to_caller;
      best = W(drive.root);
    }
  }
  return best;
}

// The record is reset first, so a failure leaves an empty label and serial 0.
bool DiskVolumeNameAndSerialNo(std::u16string_view root, TNameAndSerialNumber &result) {
  result = TNameAndSerialNumber{};
  const std::optional<platform::VolumeInfo> info = platform::VolumeInfoOf(N(root));
  if (!info) return false;
  const std::u16string label = W(info->label);
  // At most 260 units of the label are copied.
  std::copy_n(label.begin(), std::min<size_t>(label.size(), 260), result.nome.begin());
  result.number = info->serial;
  return true;
}

// 0 when the volume cannot be read, since the record was reset.
uint32_t VolumeSerialNumber(std::u16string_view root) {
  TNameAndSerialNumber volume;
  DiskVolumeNameAndSerialNo(root, volume);
  return volume.number;
}

// The high and low 16 bits as four upper-case hex digits each: 0x1A2B3C4D gives "1A2B-3C4D".
std::u16string SerialNumberText(uint32_t serial) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X-%04X", serial >> 16, serial & 0xFFFFu);
  return W(text);
}

std::u16string VolumeSerialNumberStr(std::u16string_view root) {
  return SerialNumberText(VolumeSerialNumber(root));
}

// The volume label in upper case inside brackets; an unknown letter or unreadable volume gives
// "[]", as does an empty label.
std::u16string VolumeID(char16_t letter) {
  const std::optional<platform::Drive> drive = DriveOfLetter(letter);
  TNameAndSerialNumber volume;
  if (!drive || !DiskVolumeNameAndSerialNo(W(drive->root), volume)) return u"[]";
  return u"[" + Upper(platform::ViewOf(volume.nome.data())) + u"]";
}

// A network drive is named by its upper-cased source; any other drive falls back to VolumeID.
std::u16string NetworkVolume(char16_t letter) {
  const std::optional<platform::Drive> drive = DriveOfLetter(letter);
  if (drive && drive->network) return Upper(W(drive->source));
  return VolumeID(letter);
}
