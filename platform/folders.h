// Folders, attributes, file times, disk space and the machine's drives. Stands in for the
// platform's GetFileAttributes, FindFirstFile/FindNextFile, RemoveDirectory, SetFileTime,
// GetDiskFreeSpaceEx, GetLogicalDrives, GetDriveType, GetVolumeInformation and
// WNetGetConnection. Linux has none of the Windows attributes and no drive letters, so:
// - attributes are made from the mode and the name: folder (0x10) for folders, archive (0x20)
//   for regular files, read-only (1) when the owner may not write, hidden (2) for names
//   beginning with ".", system (4) for devices, pipes and sockets;
// - a "drive" is a mounted file system: the root "/" and every file system mounted from a
//   device under /dev (loop devices left out) or from the network. They get the letters C, D,
//   E ... in the order of the mount table, so the letters hold for the running session only;
//   names stored on disk never carry them;
// - nothing prompts when a drive is not ready, so nothing needs switching off.
// Failures are values: false, an empty optional or an empty text.
#pragma once

#include <compare>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr uint32_t kAttrReadOnly = 0x01;
inline constexpr uint32_t kAttrHidden = 0x02;
inline constexpr uint32_t kAttrSystem = 0x04;
inline constexpr uint32_t kAttrDirectory = 0x10;
inline constexpr uint32_t kAttrArchive = 0x20;

// The attributes of a file or folder (symbolic links followed); empty when it is not there.
std::optional<uint32_t> FileAttributes(const std::string &name);

// Creates the folder and every missing folder above it (mode 0777 less the umask). True when
// the folder exists afterwards; false, with a message in *error when one is given, otherwise
// (an empty name, or a file in the way).
bool CreateFolderChain(const std::string &folder, std::string *error = nullptr);

// True when the name is an existing folder (links followed).
bool FolderExists(const std::string &name);

// True when anything at all has this name, a dangling symbolic link included.
bool NameIsTaken(const std::string &name);

struct FolderEntry {
  std::string name;                // without folder
  uint32_t attributes;             // as FileAttributes; a dangling link counts as a file
  bool is_link;                    // a symbolic link; folders reached through one are never entered
  bool dangling = false;           // a symbolic link whose target is missing or cannot be reached
  uint64_t size = 0;               // of the file (the link's target), 0 for a dangling link
  std::time_t modified = 0;        // last-write time of the file (the link's target)
  uint64_t device = 0, inode = 0;  // where the entry (the link's target) lives
  // Why a dangling link's target cannot be reached (ENOENT: it is missing; ELOOP: links that
  // loop; EACCES: a folder on the way is closed); 0 otherwise.
  int link_error = 0;
};

// The entries of a folder other than "." and "..", ordered by name (bytes); empty when the
// folder cannot be read. With folders_only, only the folders (links to folders included), and
// files are passed over without a look at their details, which makes walking a tree cheaper.
std::optional<std::vector<FolderEntry>> ListFolder(const std::string &folder,
                                                   bool folders_only = false);

// Which entries a narrowed listing keeps: everything, folders only, or everything but folders
// (links are followed to decide, so a link to a folder counts as a folder).
enum class FolderKinds { kAll, kFoldersOnly, kNoFolders };

// The entries of a folder as ListFolder gives them, narrowed before their details are looked
// at: an entry whose kind the folder's own record rules out, or whose name (bytes, without
// folder) `wanted` refuses when it is given, costs no look at all. Each entry kept takes one
// look relative to the open folder (two for a link). Empty when the folder cannot be read, with
// the system's reason in `reason` when it is given ("Permission denied", "File name too long").
std::optional<std::vector<FolderEntry>> ListFolder(
    const std::string &folder, FolderKinds kinds,
    const std::function<bool(std::string_view name)> &wanted = {}, std::string *reason = nullptr);

// The device and inode of a file or folder (links followed): what makes it the same folder
// under another name. Empty when it is not there.
struct FileIdentity {
  uint64_t device = 0, inode = 0;
  friend auto operator<=>(const FileIdentity &, const FileIdentity &) = default;
};
std::optional<FileIdentity> IdentityOf(const std::string &name);

// True when the name matches the mask: "*" any run, "?" any one character, letters compared
// without regard to ASCII case; a mask ending in ".*" or "." also matches names without a dot,
// as the platform's "*.*" and "*." do.
bool MatchesFileMask(std::string_view name, std::string_view mask);

// Removes an empty folder; false, with a message, otherwise (a folder with content stays).
bool RemoveEmptyFolder(const std::string &folder, std::string *error = nullptr);

// Makes a new, empty folder named `prefix` followed by six unique characters (mode 0700) and
// returns its name; empty, with a message, when it cannot.
std::optional<std::string> MakeUniqueFolder(const std::string &prefix,
                                            std::string *error = nullptr);

// Renames a folder to `to`, which must not exist or be an empty folder (the system replaces
// only an empty one); false, with a message, otherwise: a folder with content is never
// replaced.
bool RenameFolder(const std::string &from, const std::string &to, std::string *error = nullptr);

// Swaps two folders' names in one step, so that a reader of either name finds one of the two
// whole folders at every moment; false, with a message, when either is not a folder or the
// file system cannot swap names.
bool ExchangeFolders(const std::string &a, const std::string &b, std::string *error = nullptr);

// True when a new file can be made in the folder: an unnamed temporary file is made there and
// closed at once, so nothing is left behind and no leftover can change the answer.
bool CanCreateFileIn(const std::string &folder);

// The last-access time of a file or folder in nanoseconds since 1970; empty when not there.
std::optional<int64_t> LastAccessTimeNs(const std::string &name);

// Gives the file the last-write time of another, to the nanosecond (links followed).
bool CopyModificationTime(const std::string &from, const std::string &to);

// Sets the last-write time (and the access time to the same) of a file.
bool SetModificationTime(const std::string &name, std::time_t time);

// The local time of a calendar date and time of day (daylight saving found by the system);
// empty when the date does not exist or is out of the range of time_t.
std::optional<std::time_t> LocalTimeOf(int year, int month, int day, int hour, int minute);

// The absolute form of a name: relative names are taken from the current folder, "." and ".."
// steps are resolved and repeated and trailing "/" dropped, without touching the disk ("/"
// stays "/").
std::string AbsolutePath(const std::string &name);

// The absolute name with symbolic links resolved, when the name exists; else AbsolutePath.
std::string ResolvedPath(const std::string &name);

// The user's home folder ($HOME, else the password database), without a trailing "/"; empty
// when neither answers.
std::string HomeFolder();

struct DiskSpace {
  uint64_t free_to_caller = 0;  // what the process may use (reserved blocks left out)
  uint64_t free_total = 0;
  uint64_t total = 0;
};
// The space of the file system that holds the name; empty when it cannot be read.
std::optional<DiskSpace> DiskSpaceOf(const std::string &name);

struct Drive {
  char letter = 0;     // 'C' ... 'Z'
  std::string root;    // the mount point with a trailing "/"
  std::string source;  // the device or the network share, as mounted
  std::string type;    // the file-system type
  bool network = false;
  bool removable = false;
};

// The drives of the machine (see above), in letter order; at most 24 (C to Z). The root is
// always drive C, also where it is missing from the mount table (a chroot) or the table cannot
// be read (no /proc); its source and type are then empty.
std::vector<Drive> Drives();
// The same from the mount table in `mountinfo` (the layout of /proc/self/mountinfo).
std::vector<Drive> DrivesFromMountInfo(const std::string &mountinfo);

// The drive whose root is the name (a trailing "/" optional); empty when none.
std::optional<Drive> DriveWithRoot(const std::string &root);

// True when the name, made absolute by AbsolutePath (links are not resolved), is the mount
// point of any file system, "/" included, by the mount table.
bool IsMountPoint(const std::string &name);

// One line of a mount table: what is mounted, where, and the file-system type.
struct MountedFileSystem {
  std::string source;  // the device or the network share, as mounted ("/dev/sdb1", "srv:/x")
  std::string point;   // the mount point, without a trailing "/" ("/" stays "/")
  std::string type;    // the file-system type ("ext4", "nfs4", "fuse.sshfs")
  bool operator==(const MountedFileSystem &) const = default;
};

// The mounts of a table in the form of /proc/self/mounts ("source point type options 0 0",
// octal escapes such as \040 decoded), in table order; a later mount on the same point
// hides the earlier one, which is dropped. Lines with fewer than three fields are skipped;
// at most 65536 mounts are read. Empty when the file cannot be read.
std::vector<MountedFileSystem> ReadMountTable(const std::string &file);

// True for the file-system types that reach over the network (nfs, nfs4, cifs, smb3, smbfs,
// fuse.sshfs, ceph, 9p and the like).
bool IsNetworkFileSystemType(std::string_view type);

// True when the name lies, by its text alone, on a file system mounted from the network, or
// is written as a network name ("//server/share"). Never touches the file system of the name.
bool IsNetworkName(const std::string &name);

// The label of the file system mounted on a drive's root (from /dev/disk/by-label; empty when
// it has none) and its serial number (the first 32 bits of its UUID; 0 when it has none).
struct VolumeInfo {
  std::string label;
  uint32_t serial = 0;
};
std::optional<VolumeInfo> VolumeInfoOf(const std::string &root);

}  // namespace platform
