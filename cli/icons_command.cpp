// qv7 icons: the entries of icon files; qv7 imagelist: an image list built from icon files.
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/table_output.h"
#include "platform/files.h"
#include "styledcontrols/graphics_utilities.h"
#include "styledcontrols/icon_files.h"

namespace qv7 {

namespace {

// Icon files are small; a larger file is not read.
constexpr uint64_t kMaxIconFileBytes = 64u << 20;

// The size is checked before the file is read, so a missing file fails on FileSize and a file over
// 64 MiB (64 << 20 bytes) is refused without being loaded.
std::vector<uint8_t> ReadIconFile(const std::string &path) {
  const auto size = platform::FileSize(path);
  if (!size) throw std::runtime_error(path + ": no such file");
  if (*size > kMaxIconFileBytes) throw std::runtime_error(path + ": too large for an icon file");
  std::string error;
  auto bytes = platform::ReadWholeFile(path, &error);
  if (!bytes) throw std::runtime_error(path + ": " + error);
  return std::move(*bytes);
}

// Reads each operand whole in order and lists every entry of its icon directory. A file whose
// directory does not parse stops the command with an error naming that file.
int RunIcons(const ParsedArguments &arguments) {
  if (arguments.Operands().empty()) throw UsageError("icons wants at least one icon file");
  TableWriter table(std::cout, OutputFormatNamed(arguments.Value("--format", "text")),
                    {"file", "entry", "width", "height", "bits", "colours", "kind", "bytes",
                     "offset", "readable"});
  for (const std::string &path : arguments.Operands()) {
    const std::vector<uint8_t> file = ReadIconFile(path);
    const auto entries = ReadIconDirectory(file);
    if (!entries) throw std::runtime_error(path + ": not an icon file");
    for (size_t i = 0; i < entries->size(); ++i) {
      const TIconDirEntry &entry = (*entries)[i];
      // Readable means the entry's image decodes, tried on each entry so a damaged one is flagged
      // without stopping the listing.
      const bool readable = DecodeIconEntry(file, entry).has_value();
      // Width and height go through IconSideOfByte, which turns the stored size byte into pixels
      // (256 for a byte of 0, as the help says).
      table.Row({path, static_cast<int64_t>(i), int64_t{IconSideOfByte(entry.width)},
                 int64_t{IconSideOfByte(entry.height)}, int64_t{entry.bit_count},
                 int64_t{entry.colour_count},
                 std::string(IconEntryIsPng(file, entry) ? "png" : "bitmap"),
                 int64_t{entry.bytes_in_resource}, int64_t{entry.image_offset},
                 std::string(readable ? "yes" : "no")});
    }
  }
  return 0;
}

// Needs at least one icon file and --out. --size defaults to 16, with bounds of 1 and
// kMaxIconSide. Each file becomes one item asking for that single side, and the saver reports in
// used which items it took.
int RunImagelist(const ParsedArguments &arguments) {
  if (arguments.Operands().empty()) throw UsageError("imagelist wants at least one icon file");
  if (!arguments.Has("--out")) throw UsageError("imagelist wants --out FILE");
  const auto side = static_cast<int32_t>(arguments.Integer("--size", 16, 1, kMaxIconSide));
  std::vector<T2StringAndIntArray> items;
  for (const std::string &path : arguments.Operands())
    items.push_back({platform::FileNameFromNative(path), u"", {side}});
  const std::string out = arguments.Value("--out");
  std::vector<int32_t> used;
  std::string error;
  const bool written = SaveImageListFromListOfIconFiles(
      items, side, platform::FileNameFromNative(out), used, &error);
  // The printout pairs items with used in one pass, taking used as ascending item indices. With
  // three files and used {0, 2}, it prints "0 file0", "- file1" and "1 file2"; the printed number
  // is the icon's place in the list.
  size_t next = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const bool taken = next < used.size() && used[next] == static_cast<int32_t>(i);
    if (taken)
      std::cout << next++ << '\t' << arguments.Operands()[i] << '\n';
    else
      std::cout << "-\t" << arguments.Operands()[i] << "\t(no " << side << " x " << side
                << " icon)\n";
  }
  // The per-file lines are printed before any error, so the user sees which files lacked the size.
  // No icon at all gets its own message; any other failure reports the saver's error text.
  if (!written && used.empty())
    throw std::runtime_error("no icon of " + std::to_string(side) + " x " + std::to_string(side) +
                             " pixels in the files; nothing written to " + out);
  if (!written) throw std::runtime_error(out + ": " + error);
  // Only reached when the file was written; the count is the number of icons in it.
  std::cout << used.size() << " icons of " << side << " x " << side << " pixels to " << out << '\n';
  return 0;
}

}  // namespace

// Describes the icons command: one or more icon files, the format option, and RunIcons as its
// handler.
CommandSpec IconsCommand() {
  return {"icons",
          "FILE.ico ...",
          "the entries of icon files: size, depth, kind",
          "Lists every entry of each icon file: its index, width and height in pixels (256 for\n"
          "a size byte of 0), bits per pixel, colour count, whether it holds a PNG image or a\n"
          "bitmap with its mask, its size and offset in bytes, and whether its image can be\n"
          "read. A file that is not an icon file is an error.",
          {FormatOption()},
          RunIcons};
}

// Describes the imagelist command, which takes --size, --out and the force option but no format
// option, since RunImagelist prints its own lines.
CommandSpec ImagelistCommand() {
  return {"imagelist",
          "--out FILE FILE.ico ...",
          "an image list of the icons of one size, as a PNG strip",
          "Takes from each icon file its icon of exactly --size x --size pixels (no scaling;\n"
          "the deepest entry of that size) and writes them, in the order of the files, as one\n"
          "PNG picture --size pixels wide and --size times their number tall: the image-list\n"
          "file the tools load. Prints each file with its index in the list, or '-' when it\n"
          "has no icon of that size. When no file has one, nothing is written (exit 1).",
          {{"--size", "S", "side of the icons in pixels, 1 to 256 (default 16)"},
           {"--out", "FILE", "the image-list file to write (replaced when it exists)"},
           ForceOption()},
          RunImagelist};
}

}  // namespace qv7
