/*
 * Answers questions about folders, attributes, times, disk space and mounted file systems with
 * POSIX calls, and creates, renames, swaps and removes folders. A listing takes a folder's names
 * from readdir, drops those that the record's type or the caller's filter rules out, sorts them by
 * an eight-byte numeric prefix, and only then looks at each survivor with fstatat relative to the
 * open folder. Drives, mount points, network names and volume details all come from ReadMounts,
 * which reads the kernel's mount table afresh on each call and keeps only the last mount of each
 * point. Drive letters are handed out from C in that order, with the root always first, and no
 * mutable state is kept between calls.
 */
#include "platform/folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>

namespace platform {

namespace {

// Each entry gets exactly one of folder, archive (regular file) or system (anything else), plus
// read-only when the owner's write bit is clear and hidden when the leaf starts with a dot. A
// regular ".profile" of mode 0644 gives archive|hidden, 0x22; a folder of mode 0555 gives
// folder|read-only, 0x11.
uint32_t AttributesOf(const struct stat &st, std::string_view leaf) {
  uint32_t attributes = 0;
  if (S_ISDIR(st.st_mode)) {
    attributes |= kAttrDirectory;
  } else if (S_ISREG(st.st_mode)) {
    attributes |= kAttrArchive;
  } else {
    attributes |= kAttrSystem;
  }
  if ((st.st_mode & S_IWUSR) == 0) attributes |= kAttrReadOnly;
  if (!leaf.empty() && leaf[0] == '.') attributes |= kAttrHidden;
  return attributes;
}

// Trailing slashes are dropped first, so "/a/b/" gives "b". A lone "/" survives the loop but then
// yields an empty leaf, which AttributesOf never marks hidden.
std::string_view LeafOf(std::string_view name) {
  while (name.size() > 1 && name.back() == '/') name.remove_suffix(1);
  const size_t slash = name.find_last_of('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// Only ASCII capitals are lowered; other bytes, including those of UTF-8 sequences, pass
// unchanged, so case is ignored for ASCII letters alone.
char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Iterative wildcard match with one back-track point, linear in practice.
bool MatchesWildcards(std::string_view name, std::string_view mask) {
  // star is the mask position of the last '*' seen, and resume is the name position that star has
  // swallowed up to. On a mismatch, the star takes one more name byte and matching restarts after
  // it. For "abcbc" against "a*c": 'a' matches and the star is noted. 'b' fails, so the star takes
  // it. 'c' matches, but the mask then ends before the name does, so the star grows until the
  // final 'c' meets the end of the name, and the result is true.
  size_t n = 0, m = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || FoldAscii(mask[m]) == FoldAscii(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      star = m++;
      resume = n;
    } else if (star != std::string_view::npos) {
      m = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

// Decodes the octal escapes (\040) of the mount table.
std::string Unescaped(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a backslash followed by three octal digits is decoded ("\040" becomes a space); any
    // other backslash is copied as it stands.
    if (text[i] == '\\' && i + 3 < text.size()) {
      const std::string_view digits = text.substr(i + 1, 3);
      if (digits.size() == 3 &&
          std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
        out.push_back(static_cast<char>(((digits[0] - '0') << 6) | ((digits[1] - '0') << 3) |
                                        (digits[2] - '0')));
        i += 3;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

bool IsNetworkType(std::string_view type) {
  // A function-local static, built once on first use and only read afterwards.
  static const std::set<std::string_view> kTypes = {
      "nfs",  "nfs4",      "cifs",       "smb3",           "smbfs",      "ncpfs", "afs",
      "ceph", "glusterfs", "fuse.sshfs", "fuse.glusterfs", "davfs",      "9p",    "lustre",
      "gpfs", "coda",      "fuse.s3fs",  "fuse.rclone",    "fuse.cephfs"};
  return kTypes.count(type) > 0;
}

// The root that DrivesFromMountInfo adds when the table lacks one has an empty type and source.
struct Mount {
  std::string point, type, source;
};

// The fields of a line cut at single spaces, as the kernel writes its mount tables.
std::vector<std::string_view> SpaceSeparated(std::string_view line) {
  // Each single space ends a field, so "a  b" gives "a", "", "b", and a trailing space adds no
  // empty field.
  std::vector<std::string_view> fields;
  while (!line.empty()) {
    const size_t space = line.find(' ');
    fields.push_back(line.substr(0, space));
    if (space == std::string_view::npos) break;
    line.remove_prefix(space + 1);
  }
  return fields;
}

// The mounts of /proc/self/mountinfo in table order; a later mount on the same point hides
// the earlier one.
std::vector<Mount> ReadMounts(const std::string &mountinfo = "/proc/self/mountinfo") {
  std::vector<Mount> mounts;
  // An unreadable table leaves the stream failed, so the loop never runs and the list is empty.
  std::ifstream in(mountinfo);
  std::string line;
  while (std::getline(in, line)) {
    const std::vector<std::string_view> fields = SpaceSeparated(line);
    // The optional fields before the "-" separator vary in number, so the type and source are
    // taken from just after it. Lines with no mount point or fewer than two fields after the
    // separator are skipped.
    const auto dash = std::find(fields.begin(), fields.end(), "-");
    if (fields.size() < 5 || dash == fields.end() || fields.end() - dash < 3) continue;
    Mount mount{Unescaped(fields[4]), std::string(dash[1]), Unescaped(dash[2])};
    // An earlier entry for the same point is removed before appending, so each point appears once,
    // at the position of its latest mount.
    std::erase_if(mounts, [&](const Mount &m) { return m.point == mount.point; });
    mounts.push_back(std::move(mount));
  }
  return mounts;
}

// True only when the file opens and its first byte is '1'; a missing file gives false.
bool ReadsOne(const std::string &file) {
  std::ifstream in(file);
  char c = 0;
  return in.get(c) && c == '1';
}

// Whether the block device behind /dev/NAME (or the disk it is a partition of) is removable.
bool IsRemovableDevice(const std::string &source) {
  // Only sources under /dev/ are looked up. realpath turns a link such as one under /dev/disk into
  // the real node, whose leaf names its entry under /sys/class/block.
  if (source.rfind("/dev/", 0) != 0) return false;
  char real[PATH_MAX];
  if (::realpath(source.c_str(), real) == nullptr) return false;
  const std::string block = "/sys/class/block/" + std::string(LeafOf(real));
  // When the entry's own flag is missing or not '1', the flag of the entry's parent (the whole
  // disk, for a partition) is read instead.
  return ReadsOne(block + "/removable") || ReadsOne(block + "/../removable");
}

std::string WithSlash(std::string folder) {
  // An empty name becomes "/", and a name already ending in '/' is left as it is, so roots and
  // mount points compare alike with or without a trailing slash.
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

// The name a link of /dev/disk/by-* stands for: "\x20" escapes decoded.
std::string DecodedLinkName(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    // Only a backslash, 'x' and two hex digits form an escape, so "My\x20Disk" gives "My Disk";
    // all other text is copied unchanged.
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
        std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
      out.push_back(static_cast<char>(std::stoi(std::string(name.substr(i + 2, 2)), nullptr, 16)));
      i += 3;
    } else {
      out.push_back(name[i]);
    }
  }
  return out;
}

// The name of the link in the folder that leads to the device; empty when none does.
std::string LinkToDevice(const std::string &folder, const std::string &device) {
  // ListFolder gives names in byte order, so when several links lead to the device, the first name
  // wins. An unreadable folder gives an empty name.
  const auto entries = ListFolder(folder);
  if (!entries) return {};
  for (const FolderEntry &entry : *entries) {
    char real[PATH_MAX];
    if (::realpath((folder + "/" + entry.name).c_str(), real) != nullptr && device == real) {
      return DecodedLinkName(entry.name);
    }
  }
  return {};
}

// The first eight hex digits are read as one big-endian number, skipping other characters such as
// '-': "1a2b3c4d-..." gives 0x1A2B3C4D. Fewer digits give a smaller value, and an empty text gives
// 0.
uint32_t SerialFromUuid(std::string_view uuid) {
  uint32_t serial = 0;
  int digits = 0;
  for (const char c : uuid) {
    if (digits == 8) break;
    if (!std::isxdigit(static_cast<unsigned char>(c))) continue;
    const int value =
        std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (FoldAscii(c) - 'a' + 10);
    serial = (serial << 4) | static_cast<uint32_t>(value);
    ++digits;
  }
  return serial;
}

}  // namespace

// stat follows links, so a link to a folder reports a folder, while hidden is decided by the
// link's own leaf.
std::optional<uint32_t> FileAttributes(const std::string &name) {
  struct stat st {};
  if (name.empty() || ::stat(name.c_str(), &st) != 0) return std::nullopt;
  return AttributesOf(st, LeafOf(name));
}

std::optional<FileIdentity> IdentityOf(const std::string &name) {
  struct stat st {};
  if (name.empty() || ::stat(name.c_str(), &st) != 0) return std::nullopt;
  // Two names reaching the same object give equal identities, for example a hard link or a
  // symbolic link and its target.
  return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

bool FolderExists(const std::string &name) {
  struct stat st {};
  return !name.empty() && ::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool NameIsTaken(const std::string &name) {
  struct stat st {};
  // lstat does not follow a final link, so a dangling link still counts as taken, unlike
  // FolderExists.
  return !name.empty() && ::lstat(name.c_str(), &st) == 0;
}

namespace {

// True when the kind the folder's own record gives rules out a folder (no link, no unknown).
bool SurelyNoFolder(unsigned char type) {
  // DT_LNK may lead to a folder, and DT_UNKNOWN is given by file systems that fill in no type, so
  // only a definite other kind rules a folder out.
  return type != DT_DIR && type != DT_LNK && type != DT_UNKNOWN;
}

// True when the folder's own record rules out an entry of the kinds asked for, so that it
// needs no look: only a plain folder is surely a folder (a link may lead to anything).
bool RuledOut(unsigned char type, FolderKinds kinds) {
  switch (kinds) {
    case FolderKinds::kAll:
      return false;
    case FolderKinds::kFoldersOnly:
      return SurelyNoFolder(type);
    case FolderKinds::kNoFolders:
      // A link or an entry of unknown kind may still be a folder, so it needs a look before
      // kNoFolders can drop it.
      return type == DT_DIR;
  }
  return false;
}

// The entry for a name of the open folder `fd`, its details from the target of a link; empty
// when the name is gone (removed since it was listed) or is of a kind not asked for. Names
// relative to the open folder spare a walk down the whole path for every entry.
std::optional<FolderEntry> EntryAt(int fd, const char *c_name, FolderKinds kinds) {
  const std::string_view name = c_name;
  struct stat link {};
  struct stat target {};
  // The first look does not follow a link, so is_link describes the entry itself. A name removed
  // since the listing fails here and is dropped.
  if (::fstatat(fd, c_name, &link, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  const bool is_link = S_ISLNK(link.st_mode);
  const bool dangling = is_link && ::fstatat(fd, c_name, &target, 0) != 0;
  // errno is captured at once, before any later call can overwrite it.
  const int link_error = dangling ? errno : 0;
  if (dangling) {
    // A dangling link is described from the link itself: a regular file of size 0 carrying the
    // link's permission bits. It is therefore listed as a file and passes a kNoFolders filter.
    target = link;
    target.st_mode = S_IFREG | (link.st_mode & 07777);
    target.st_size = 0;
  } else if (!is_link) {
    // A plain entry's own stat is its target; a live link keeps the target's stat from the second
    // fstatat.
    target = link;
  }
  const bool folder = S_ISDIR(target.st_mode);
  // The kind is checked again here because RuledOut let links and unknown entries through; a link
  // to a folder counts as a folder.
  if ((kinds == FolderKinds::kFoldersOnly && !folder) ||
      (kinds == FolderKinds::kNoFolders && folder)) {
    return std::nullopt;
  }
  return FolderEntry{std::string(name),
                     AttributesOf(target, name),
                     is_link,
                     dangling,
                     static_cast<uint64_t>(target.st_size),
                     target.st_mtime,
                     static_cast<uint64_t>(target.st_dev),
                     static_cast<uint64_t>(target.st_ino),
                     link_error};
}

// A name of a folder with its first eight bytes as a number that orders as the bytes do (a
// shorter name padded with zero bytes, which no name holds): most comparisons of a sort by
// bytes are settled by the numbers alone.
struct SortedName {
  // The first eight bytes are stored big-endian, so prefix comparison orders as the bytes do. Only
  // names sharing all eight bytes fall back to comparing whole strings.
  uint64_t prefix;
  std::string name;
  bool operator<(const SortedName &other) const {
    if (prefix != other.prefix) return prefix < other.prefix;
    return name < other.name;
  }
};

// "ab" gives 0x6162000000000000. Zero padding puts "ab" before "ab!" (0x6162210000000000), just as
// a byte comparison would.
uint64_t PrefixKey(std::string_view name) {
  uint64_t key = 0;
  for (size_t i = 0; i < 8; ++i)
    key = (key << 8) | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
  return key;
}

}  // namespace

std::optional<std::vector<FolderEntry>> ListFolder(const std::string &folder, bool folders_only) {
  // The bool form maps to kFoldersOnly or kAll, with no name filter and no reason text.
  return ListFolder(folder, folders_only ? FolderKinds::kFoldersOnly : FolderKinds::kAll);
}

std::optional<std::vector<FolderEntry>> ListFolder(
    const std::string &folder, FolderKinds kinds,
    const std::function<bool(std::string_view name)> &wanted, std::string *reason) {
  if (folder.empty()) {
    if (reason != nullptr) *reason = "no folder name";
    return std::nullopt;
  }
  // The filters below see only readdir's names and types, so an entry they drop costs no stat at
  // all.
  DIR *dir = ::opendir(folder.c_str());
  if (dir == nullptr) {
    if (reason != nullptr) *reason = std::strerror(errno);
    return std::nullopt;
  }
  std::vector<SortedName> names;
  while (const dirent *d = ::readdir(dir)) {
    const std::string_view name = d->d_name;
    // "." and ".." are skipped before the filter, so `wanted` never sees them.
    if (name == "." || name == ".." || RuledOut(d->d_type, kinds)) continue;
    if (wanted && !wanted(name)) continue;
    names.push_back({PrefixKey(name), std::string(name)});
  }
  // The names are sorted before their look, so that the entries are made in order.
  std::sort(names.begin(), names.end());
  std::vector<FolderEntry> entries;
  entries.reserve(names.size());
  // The descriptor belongs to dir and stays open until closedir, so every fstatat in EntryAt
  // resolves names relative to this folder.
  const int fd = ::dirfd(dir);
  for (const SortedName &name : names) {
    if (std::optional<FolderEntry> entry = EntryAt(fd, name.name.c_str(), kinds))
      entries.push_back(std::move(*entry));
  }
  ::closedir(dir);
  return entries;
}

// "readme" against "*.*" fails the plain match because it has no dot; "*" is then tried and
// matches. "a.b" against "*." fails both, since it has a dot.
bool MatchesFileMask(std::string_view name, std::string_view mask) {
  if (MatchesWildcards(name, mask)) return true;
  if (name.find('.') != std::string_view::npos) return false;
  // A name without a dot has an empty extension, which "*.*" and "*." match.
  if (mask.ends_with(".*")) return MatchesWildcards(name, mask.substr(0, mask.size() - 2));
  if (mask.ends_with('.')) return MatchesWildcards(name, mask.substr(0, mask.size() - 1));
  return false;
}

bool CreateFolderChain(const std::string &folder, std::string *error) {
  if (folder.empty()) {
    if (error != nullptr) *error = "no folder name";
    return false;
  }
  // Each prefix that ends before a '/' (and the whole name), from the top down.
  for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string prefix = folder.substr(0, end);
    // Existing folders are passed over. EEXIST is accepted so that a folder made by another
    // process between the test and mkdir does not fail the chain.
    if (!prefix.empty() && !FolderExists(prefix) && ::mkdir(prefix.c_str(), 0777) != 0 &&
        errno != EEXIST) {
      if (error != nullptr) *error = prefix + ": " + std::strerror(errno);
      return false;
    }
    if (end == std::string::npos) break;
  }
  // This final test decides the answer, because mkdir also reports EEXIST when a file holds the
  // name.
  if (FolderExists(folder)) return true;
  if (error != nullptr) *error = folder + ": not a folder";
  return false;
}

bool RemoveEmptyFolder(const std::string &folder, std::string *error) {
  // rmdir removes only an empty folder; a folder with content fails with the system's message.
  if (!folder.empty() && ::rmdir(folder.c_str()) == 0) return true;
  if (error != nullptr) *error = folder + ": " + std::strerror(errno);
  return false;
}

std::optional<std::string> MakeUniqueFolder(const std::string &prefix, std::string *error) {
  std::string pattern = prefix + "XXXXXX";
  // mkdtemp replaces the six X's in place and creates the folder with mode 0700. On failure, the
  // message names the prefix.
  if (::mkdtemp(pattern.data()) != nullptr) return pattern;
  if (error != nullptr) *error = prefix + ": " + std::strerror(errno);
  return std::nullopt;
}

bool RenameFolder(const std::string &from, const std::string &to, std::string *error) {
  struct stat info {};
  // stat follows links, so `from` may be a link to a folder; a file is refused before any rename
  // is tried.
  if (::stat(from.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    if (error != nullptr) *error = from + ": not a folder";
    return false;
  }
  if (!from.empty() && !to.empty() && ::rename(from.c_str(), to.c_str()) == 0) return true;
  if (error != nullptr)
    *error = "cannot rename " + from + " to " + to + ": " + std::strerror(errno);
  return false;
}

bool ExchangeFolders(const std::string &a, const std::string &b, std::string *error) {
  for (const std::string *folder : {&a, &b}) {
    struct stat info {};
    if (::stat(folder->c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
      if (error != nullptr) *error = *folder + ": not a folder";
      return false;
    }
  }
  // RENAME_EXCHANGE swaps both names in one call. When it fails, both folders stay as they were.
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) return true;
  if (error != nullptr) *error = "cannot swap " + a + " and " + b + ": " + std::strerror(errno);
  return false;
}

bool CanCreateFileIn(const std::string &folder) {
  if (!FolderExists(folder)) return false;
  // O_TMPFILE makes a file with no name in the folder, so closing it leaves nothing behind.
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return ::close(fd) == 0;
  // File systems without unnamed files: a uniquely named one, removed at once.
  std::string pattern = WithSlash(folder) + ".chkXXXXXX";
  // The name is removed at once, and the open descriptor keeps the file alive only until the
  // close.
  fd = ::mkstemp(pattern.data());
  if (fd < 0) return false;
  ::unlink(pattern.c_str());
  return ::close(fd) == 0;
}

std::optional<int64_t> LastAccessTimeNs(const std::string &name) {
  struct stat st {};
  if (name.empty() || ::stat(name.c_str(), &st) != 0) return std::nullopt;
  // Seconds and nanoseconds are combined: 2 s and 5 ns give 2000000005.
  return static_cast<int64_t>(st.st_atim.tv_sec) * 1000000000 + st.st_atim.tv_nsec;
}

bool CopyModificationTime(const std::string &from, const std::string &to) {
  struct stat st {};
  if (from.empty() || to.empty() || ::stat(from.c_str(), &st) != 0) return false;
  // UTIME_OMIT leaves the access time untouched; only the modification time is copied, nanoseconds
  // included.
  const struct timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
  return ::utimensat(AT_FDCWD, to.c_str(), times, 0) == 0;
}

bool SetModificationTime(const std::string &name, std::time_t time) {
  // Access and modification time are both set to the same whole second.
  const struct timespec times[2] = {{time, 0}, {time, 0}};
  return !name.empty() && ::utimensat(AT_FDCWD, name.c_str(), times, 0) == 0;
}

std::optional<std::time_t> LocalTimeOf(int year, int month, int day, int hour, int minute) {
  // Only year, month and day are range-checked here; hour and minute go to mktime as given, which
  // carries any overflow forward.
  if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) {
    return std::nullopt;
  }
  struct tm fields {};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  // -1 lets mktime decide whether daylight saving applies on that date.
  fields.tm_isdst = -1;
  const std::time_t t = ::mktime(&fields);
  // mktime moves 31 April to 1 May: such a date does not exist.
  if (t == static_cast<std::time_t>(-1) || fields.tm_mday != day || fields.tm_mon != month - 1) {
    return std::nullopt;
  }
  return t;
}

std::string AbsolutePath(const std::string &name) {
  std::string start = name;
  if (start.empty() || start[0] != '/') {
    char cwd[PATH_MAX];
    // When getcwd fails, relative names are taken from the root.
    const std::string here = ::getcwd(cwd, sizeof cwd) != nullptr ? cwd : "/";
    start = here + "/" + name;
  }
  // Only the text is processed: empty parts and "." drop out, and ".." removes the previous part
  // but never climbs above the root. With current folder "/home/u", "a/../b/./c" gives
  // "/home/u/b/c", and "/.." gives "/".
  std::vector<std::string_view> parts;
  std::string_view rest(start);
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  std::string result;
  for (const std::string_view part : parts) {
    result.push_back('/');
    result.append(part);
  }
  return result.empty() ? "/" : result;
}

std::string ResolvedPath(const std::string &name) {
  char real[PATH_MAX];
  // realpath needs the name to exist; otherwise the textual form is returned with links
  // unresolved.
  if (!name.empty() && ::realpath(name.c_str(), real) != nullptr) return real;
  return AbsolutePath(name);
}

std::string HomeFolder() {
  std::string home;
  // An empty HOME counts as unset, and the password entry of the effective user is used instead.
  if (const char *env = std::getenv("HOME"); env != nullptr && env[0] != '\0') {
    home = env;
  } else if (const passwd *pw = ::getpwuid(::geteuid()); pw != nullptr && pw->pw_dir != nullptr) {
    home = pw->pw_dir;
  }
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  return home;
}

std::optional<DiskSpace> DiskSpaceOf(const std::string &name) {
  struct statvfs fs {};
  if (name.empty() || ::statvfs(name.c_str(), &fs) != 0) return std::nullopt;
  // Block counts are in f_frsize units; f_bsize is used when a file system reports 0 there.
  const uint64_t unit = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
  return DiskSpace{static_cast<uint64_t>(fs.f_bavail) * unit,
                   static_cast<uint64_t>(fs.f_bfree) * unit,
                   static_cast<uint64_t>(fs.f_blocks) * unit};
}

std::vector<Drive> Drives() {
  return DrivesFromMountInfo("/proc/self/mountinfo");
}

std::vector<Drive> DrivesFromMountInfo(const std::string &mountinfo) {
  std::vector<Drive> drives;
  std::vector<Mount> mounts = ReadMounts(mountinfo);
  // The root first, whatever it is mounted from, and there even when the table lacks it.
  std::stable_partition(mounts.begin(), mounts.end(),
                        [](const Mount &m) { return m.point == "/"; });
  // The root is drive C even when the table lacks it or cannot be read; its source and type are
  // then empty.
  if (mounts.empty() || mounts.front().point != "/")
    mounts.insert(mounts.begin(), Mount{"/", "", ""});
  for (const Mount &mount : mounts) {
    const bool network = IsNetworkType(mount.type);
    // Loop devices are left out, so a mounted image under /dev/loop gets no letter.
    const bool device =
        mount.source.rfind("/dev/", 0) == 0 && mount.source.rfind("/dev/loop", 0) != 0;
    if (mount.point != "/" && !network && !device) continue;
    // 24 drives use the letters C to Z; any later mounts get none.
    if (drives.size() == 24) break;
    // Letters come from the count so far, so skipped mounts leave no gap. Only non-network sources
    // are checked for removability.
    drives.push_back({static_cast<char>('C' + drives.size()), WithSlash(mount.point), mount.source,
                      mount.type, network, !network && IsRemovableDevice(mount.source)});
  }
  return drives;
}

std::optional<Drive> DriveWithRoot(const std::string &root) {
  if (root.empty()) return std::nullopt;
  const std::string wanted = WithSlash(root);
  for (Drive &drive : Drives()) {
    // Drives() rereads the mount table on each call. Both sides carry a trailing slash, so
    // "/mnt/usb" and "/mnt/usb/" find the same drive.
    if (drive.root == wanted) return std::move(drive);
  }
  return std::nullopt;
}

bool IsMountPoint(const std::string &name) {
  if (name.empty()) return false;
  const std::string wanted = WithSlash(AbsolutePath(name));
  // The root answers true without reading the table.
  if (wanted == "/") return true;
  for (const Mount &mount : ReadMounts()) {
    if (WithSlash(mount.point) == wanted) return true;
  }
  return false;
}

bool IsNetworkName(const std::string &name) {
  // Names starting with two slashes or two backslashes count as network names by their form alone.
  if (name.rfind("//", 0) == 0 || name.rfind("\\\\", 0) == 0) return true;
  const std::string path = WithSlash(AbsolutePath(name));
  size_t longest = 0;
  bool network = false;
  for (const Mount &mount : ReadMounts()) {
    const std::string point = WithSlash(mount.point);
    // The deepest mount point that prefixes the path decides. The trailing slash on both sides
    // keeps "/mnt/nfs" from matching "/mnt/nfsx", and ">=" lets a later entry of equal length win.
    if (path.rfind(point, 0) == 0 && point.size() >= longest) {
      longest = point.size();
      network = IsNetworkType(mount.type);
    }
  }
  return network;
}

std::optional<VolumeInfo> VolumeInfoOf(const std::string &root) {
  const std::optional<Drive> drive = DriveWithRoot(root);
  if (!drive) return std::nullopt;
  VolumeInfo info;
  char real[PATH_MAX];
  // A network drive has no device node, so its label stays empty and its serial 0. The device is
  // resolved first because the by-label and by-uuid links are compared by their real targets.
  if (!drive->network && ::realpath(drive->source.c_str(), real) != nullptr) {
    info.label = LinkToDevice("/dev/disk/by-label", real);
    info.serial = SerialFromUuid(LinkToDevice("/dev/disk/by-uuid", real));
  }
  return info;
}

std::vector<MountedFileSystem> ReadMountTable(const std::string &file) {
  constexpr size_t kMostMounts = 65536;
  std::vector<MountedFileSystem> mounts;
  std::ifstream in(file);
  std::string line;
  size_t lines = 0;
  // The count is of lines read, so reading stops after 65536 lines, whatever they hold.
  while (std::getline(in, line) && ++lines <= kMostMounts) {
    const std::vector<std::string_view> fields = SpaceSeparated(line);
    if (fields.size() < 3 || fields[0].empty() || fields[1].empty()) continue;
    std::string point = Unescaped(fields[1]);
    while (point.size() > 1 && point.back() == '/') point.pop_back();
    mounts.push_back({Unescaped(fields[0]), std::move(point), std::string(fields[2])});
  }
  // Keep the last mount of each point, in table order.
  std::set<std::string_view> seen;
  std::vector<bool> hidden(mounts.size());
  // Walking backwards, the first sighting of each point is its last mount, and earlier ones are
  // marked hidden. The set holds views into `mounts`, which are moved only after this loop.
  for (size_t i = mounts.size(); i-- > 0;) hidden[i] = !seen.insert(mounts[i].point).second;
  std::vector<MountedFileSystem> shown;
  for (size_t i = 0; i < mounts.size(); ++i) {
    if (!hidden[i]) shown.push_back(std::move(mounts[i]));
  }
  return shown;
}

bool IsNetworkFileSystemType(std::string_view type) {
  // The same set of network types that Drives and IsNetworkName use.
  return IsNetworkType(type);
}

}  // namespace platform
