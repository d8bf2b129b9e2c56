/*
 * Keeps one image list per icon size in a function-local static array and routes every icon setter
 * through ImageListMain, which picks the list for GlobalImageHeight and also rewrites
 * GlobalImageDimension as a side effect. LoadupAllTheImageLists empties and refills those same
 * lists from files, so pointers handed to controls stay valid across reloads. Tags become image
 * indices through ImageOfTag. The second half reads a listing of icon constants in fixed steps:
 * trim each line, cut at the end marker, drop everything up to the block start and all empty
 * lines, close up blanks before separators, then read "names: tag" lines from the first constant
 * on.
 */
#include "styledcontrols/Tool_imagelist_master.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/files.h"
#include "platform/integer_text.h"
#include "platform/utf16_text.h"
#include "runtime1/files/logging_utilities.h"
#include "runtime2/images/tool_imagelists.h"
#include "styledcontrols/graphics_utilities.h"
#include "styledcontrols/user_and_system_utils.h"

namespace {

// The nine lists, made when the package starts and freed when it ends.
std::array<std::unique_ptr<TImageList>, kImageDimensionCount> &Lists() {
  // The lambda runs once, on the first call. Index d holds the list of ImageDimensionSizes[d], and
  // ImageOfDimension and ImageListMain index this array by the enum's value, so the two must stay
  // in the same order.
  static std::array<std::unique_ptr<TImageList>, kImageDimensionCount> lists = [] {
    std::array<std::unique_ptr<TImageList>, kImageDimensionCount> made;
    for (int d = 0; d < kImageDimensionCount; ++d) {
      made[static_cast<size_t>(d)] = std::make_unique<TImageList>(ImageDimensionSizes[d]);
    }
    return made;
  }();
  return lists;
}

// Calls Lists() during static initialisation, so the lists exist before any caller asks for them;
// the bool itself is never read.
[[maybe_unused]] const bool kListsMade = (Lists(), true);

std::u16string Decimal(int64_t n) {
  return platform::Utf8ToUtf16(std::to_string(n));
}

// The image of the tag at the current icon height; -1 for none.
int32_t ImageOfTag(int64_t tag) {
  // A tag that does not fit in 32 bits gets -1 rather than a wrapped value. Example: a menu tag of
  // -2147483648 reaches here as its 64-bit absolute value 2147483648, which is above the maximum,
  // so it gets -1.
  if (tag < std::numeric_limits<int32_t>::min() || tag > std::numeric_limits<int32_t>::max())
    return -1;
  return ImageListMainNum(static_cast<int32_t>(tag), GlobalImageHeight);
}

// Depth first in menu order. A separator is left out of the result, but its children are still
// visited.
void AddItemsOf(const TMenuItem &parent, std::vector<TMenuItem *> &items) {
  for (const auto &item : parent.Items()) {
    if (!item->IsLine()) items.push_back(item.get());
    AddItemsOf(*item, items);
  }
}

// Sets images and image index on a control of class C; false when the control is not one.
template <class C>
bool SetButtonImages(platform::TComponent &control, int32_t tag) {
  // dynamic_cast gives null for any other class, so SetImagesAndNumberForButton can try one class
  // after another.
  auto *button = dynamic_cast<C *>(&control);
  if (button == nullptr) return false;
  button->images = &ImageListMain();
  button->image_index = ImageOfTag(tag);
  return true;
}

// --- The steps of reading icon constants ---

constexpr std::u16string_view kEndMarker = u"// *** assumes this routine placed just after";
constexpr std::u16string_view kBlockStart = u"{ Master_ImageListNumbers";
constexpr std::u16string_view kFirstConstant = u"cm_CorvaneTag";

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
  // substr clamps to the text's length, so a text shorter than the prefix simply compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

bool StartsWithCmIgnoringCase(std::u16string_view text) {
  // Only "c" and "m" ignore case; the underscore must be exact.
  return text.size() >= 3 && (text[0] == u'c' || text[0] == u'C') &&
         (text[1] == u'm' || text[1] == u'M') && text[2] == u'_';
}

// The index of the first line that starts with `prefix`; -1 when none does.
ptrdiff_t FirstLineStartingWith(const std::vector<std::u16string> &lines,
                                std::u16string_view prefix) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (StartsWith(lines[i], prefix)) return static_cast<ptrdiff_t>(i);
  }
  return -1;
}

// Drops the line before the end marker (the block's "end;") and everything after it. A marker
// on the first line has no line before it and cuts nothing.
void CutAtEndMarker(std::vector<std::u16string> &lines) {
  const ptrdiff_t k = FirstLineStartingWith(lines, kEndMarker);
  if (k >= 1) lines.erase(lines.begin() + (k - 1), lines.end());
}

// Empties the lines up to and including the block's first line, then drops every empty line.
void CutBeforeBlock(std::vector<std::u16string> &lines) {
  const ptrdiff_t k = FirstLineStartingWith(lines, kBlockStart);
  for (ptrdiff_t i = 0; i <= k; ++i) lines[static_cast<size_t>(i)].clear();
  std::erase_if(lines, [](const std::u16string &line) { return line.empty(); });
}

void ReplaceAll(std::u16string &line, std::u16string_view from, std::u16string_view to) {
  for (size_t at = line.find(from); at != std::u16string::npos; at = line.find(from, at)) {
    line.replace(at, from.size(), to);
  }
}

// Closes up blanks before "," and ":" (" ," and " :" until none is left).
void CloseUpSeparators(std::vector<std::u16string> &lines) {
  for (std::u16string &line : lines) {
    // One pass can leave a blank in front of the replaced text, so the loop repeats until none is
    // left. Example: "a  ," becomes "a ," after the first pass and "a," after the second.
    while (line.find(u" ,") != std::u16string::npos || line.find(u" :") != std::u16string::npos) {
      ReplaceAll(line, u" ,", u",");
      ReplaceAll(line, u" :", u":");
    }
  }
}

// Adds the names of one line "cm_a, cm_b: n" with the tag n.
void AddConstantsOfLine(std::u16string_view line, TStringList<int32_t> &result) {
  const size_t colon = line.find(u':');
  if (colon == std::u16string_view::npos) return;
  const auto tag = platform::TryStrToInt(platform::Trim(line.substr(colon + 1)));
  // An unreadable or negative tag adds none of the line's names.
  if (!tag || *tag < 0) return;
  std::u16string_view names = platform::Trim(line.substr(0, colon));
  while (true) {
    const size_t comma = names.find(u',');
    // On the last piece comma is npos, so substr takes the rest of the names. Each piece is
    // checked on its own, so "cm_a, x, cm_b: 4" adds cm_a and cm_b with tag 4.
    const std::u16string_view piece = platform::Trim(names.substr(0, comma));
    if (StartsWithCmIgnoringCase(piece)) result.AddObject(std::u16string(piece), *tag);
    if (comma == std::u16string_view::npos) break;
    names.remove_prefix(comma + 1);
  }
}

}  // namespace

std::u16string ImageListFileName(int32_t side) {
  return u"ImageListMain" + Decimal(side) + u".res";
}

TImageList *ImageListOfDimension(TImageDimensions dimension) {
  const auto d = static_cast<size_t>(dimension);
  // A value outside the array gives null instead of an index past its end.
  return d < Lists().size() ? Lists()[d].get() : nullptr;
}

int32_t LoadupAllTheImageLists(std::u16string_view folder) {
  std::u16string prefix(folder);
  // A slash is added only to a non-empty folder, so an empty folder gives the bare file name.
  if (!prefix.empty() && prefix.back() != u'/') prefix += u'/';
  int32_t filled = 0;
  for (int d = 0; d < kImageDimensionCount; ++d) {
    const int32_t side = ImageDimensionSizes[static_cast<size_t>(d)];
    TImageList &list = *Lists()[static_cast<size_t>(d)];
    // Clearing first means a missing or failed file leaves the list empty rather than holding
    // icons from an earlier load.
    list.Clear();
    const std::u16string name = prefix + ImageListFileName(side);
    // A missing file is skipped without a log entry. Only a file that exists but does not read is
    // logged.
    if (!platform::FileExists(platform::NativeFileName(name))) continue;
    auto icons = LoadImageListFromFile(name, side);
    if (!icons || !list.Assign(std::move(*icons))) {
      AddToLogFile(u"The image list " + name + u" could not be read; icons of " + Decimal(side) +
                   u" pixels stay blank.");
      continue;
    }
    ++filled;
  }
  return filled;
}

int32_t LoadupAllTheImageLists() {
  return LoadupAllTheImageLists(ImageListFolder());
}

TImageList &ImageListMain() {
  // Every call rewrites the global, so later readers of GlobalImageDimension see the size this
  // call chose.
  GlobalImageDimension = IntegerToImageDimension(GlobalImageHeight);
  return *Lists()[GlobalImageDimension];
}

TImageList &ImageListMain_Times(float factor) {
  float product = static_cast<float>(GlobalImageHeight) * factor;
  // A non-finite product falls back to the plain height, as if the factor were 1.
  if (!std::isfinite(product)) product = static_cast<float>(GlobalImageHeight);
  // Beyond these bounds every count gives the same size as the bound itself.
  const float held = std::nearbyint(std::fmax(-1.0f, std::fmin(product, 1.0e6f)));
  // Clamping before the cast keeps the float-to-int conversion in range; -1 still counts as
  // negative and gives dim20. Example: height 16 × 1.5 = 24 gives dim24, and 16 × 2 = 32 gives
  // dim32.
  return *Lists()[IntegerToNearestImageDimension(static_cast<int32_t>(held))];
}

TImageDimensions IntegerToNearestImageDimension(int32_t pixels) {
  // A negative count maps to dim20, not dim16.
  if (pixels < 0) return dim20;
  if (pixels <= 17) return dim16;
  if (pixels <= 21) return dim20;
  if (pixels <= 26) return dim24;
  if (pixels <= 35) return dim32;
  if (pixels <= 43) return dim40;
  if (pixels <= 55) return dim48;
  if (pixels <= 79) return dim64;
  if (pixels <= 111) return dim96;
  return dim128;
}

int32_t IntegerToNearestImageHeight(int32_t pixels) {
  return ImageDimensionToInteger(IntegerToNearestImageDimension(pixels));
}

std::vector<TMenuItem *> AllMenuItemsAsList(TMenu &menu) {
  std::vector<TMenuItem *> items;
  AddItemsOf(menu.Items(), items);
  return items;
}

std::vector<TMenuItem *> GetImagesListOfMenuItems(TMenu &menu) {
  menu.images = &ImageListMain();
  std::vector<TMenuItem *> items = AllMenuItemsAsList(menu);
  // The tag's absolute value is used, so a negative tag shows the same image as its positive twin.
  for (TMenuItem *item : items) item->image_index = ImageOfTag(std::abs(int64_t{item->tag}));
  return items;
}

void SetImagesForListOfMenuItems(TMenu &menu) {
  // The returned items are discarded.
  GetImagesListOfMenuItems(menu);
}

bool GetABitmap(int32_t index, platform::RasterImage &bitmap) {
  return ImageListMain().GetBitmap(index, bitmap);
}

void SetImagesAndNumberForToolbarButton(TToolBar &toolbar, platform::TComponent &control,
                                        int32_t tag) {
  auto *button = dynamic_cast<TToolButton *>(&control);
  // For a control that is not a tool button, the tool bar's images are left unchanged as well.
  if (button == nullptr) return;
  toolbar.images = &ImageListMain();
  button->image_index = ImageOfTag(tag);
}

void SetImagesAndNumberForStatusBarPanel(TStatusBar &statusbar, int32_t panel, int32_t tag) {
  statusbar.images = &ImageListMain();
  // The status bar gets ImageListMain even when the panel index is out of range.
  if (panel >= 0 && panel < statusbar.PanelCount())
    statusbar.panels[static_cast<size_t>(panel)].image_index = ImageOfTag(tag);
}

void SetImagesAndNumberForAdvOfficePager(TAdvOfficePager &pager, TAdvOfficePage *page,
                                         int32_t tag) {
  pager.images = &ImageListMain();
  // The pager's images are set even when page is null.
  if (page != nullptr) page->image_index = ImageOfTag(tag);
}

void SetImagesAndNumberForButton(platform::TComponent &control, int32_t tag) {
  // The || chain stops at the first class that matches, so the later casts are not tried.
  SetButtonImages<TButton>(control, tag) || SetButtonImages<TAdvGlowButton>(control, tag) ||
      SetButtonImages<TAdvToolButton>(control, tag);
}

std::unique_ptr<TStringList<int32_t>> IconConstsOfLines(std::vector<std::u16string> lines) {
  // Trimming first lets the marker, block-start and prefix tests match indented lines.
  for (std::u16string &line : lines) line = std::u16string(platform::Trim(line));
  CutAtEndMarker(lines);
  CutBeforeBlock(lines);
  CloseUpSeparators(lines);
  auto result = std::make_unique<TStringList<int32_t>>();
  const ptrdiff_t first = FirstLineStartingWith(lines, kFirstConstant);
  for (size_t i = first < 0 ? 0 : static_cast<size_t>(first); i < lines.size(); ++i) {
    AddConstantsOfLine(lines[i], *result);
  }
  return result;
}

std::unique_ptr<TStringList<int32_t>> ComputeMASTER_16_ConstsForIcons(
    std::u16string_view file_name) {
  TStringList<int32_t> text;
  text.LoadFromFile(file_name);
  std::vector<std::u16string> lines;
  lines.reserve(static_cast<size_t>(text.Count()));
  // The text is copied into a vector because IconConstsOfLines takes its lines by value and edits
  // them.
  for (int32_t i = 0; i < text.Count(); ++i) lines.push_back(text.Strings(i));
  return IconConstsOfLines(std::move(lines));
}
