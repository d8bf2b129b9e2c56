/*
 * Tests for the shared icon image lists, one list per size of TImageDimensions. Each list is
 * loaded from an "ImageListMain<side>.res" file that the helpers here first build from one-colour
 * icon files. The tests cover: loading, and emptying lists whose files are missing or unreadable;
 * mapping pixel counts to the nearest size; and picking the main list from GlobalImageHeight. They
 * also check handing lists and indices to menus, bars, pagers and buttons, and copying one icon
 * out. The last tests cover reading icon constants from a source file and registering the pager
 * class. IconHeight and LogTo put globals back when they go out of scope.
 */
#include "styledcontrols/Tool_imagelist_master.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/utf16_text.h"
#include "runtime1/files/logging_utilities.h"
#include "runtime2/images/tool_imagelists.h"
#include "styledcontrols/MyTMSAdvOfficePagerU.h"
#include "styledcontrols/graphics_utilities.h"
#include "styledcontrols/icon_files.h"
#include "test_support.h"

namespace {

using platform::RasterImage;
using test_support::TempDir;

std::u16string U16(const std::string &text) {
  return platform::Utf8ToUtf16(text);
}

// Puts the icon size back after a test.
class IconHeight {
 public:
  // The height and the dimension are set together, so ImageListMain and the menu helpers see one
  // consistent size.
  explicit IconHeight(int32_t pixels) {
    GlobalImageHeight = pixels;
    GlobalImageDimension = IntegerToImageDimension(pixels);
  }
  ~IconHeight() {
    GlobalImageHeight = 20;
    GlobalImageDimension = dim20;
  }
};

// An icon filled with one colour, different for each k.
RasterImage Icon(int32_t side, uint32_t k) {
  // k picks the fill colour, and the top byte is always set. Each k therefore gives an icon that
  // compares unequal to the icon of any other k below the wrap.
  return RasterImage::Blank(side, side, 0xFF000000u | (k * 0x1F3D5Bu & 0xFFFFFFu));
}

// Writes `count` one-colour icons and the image-list file of `side` made from them in the
// folder; the icons as they should load back.
std::vector<RasterImage> WriteImageList(const TempDir &dir, int32_t side, uint32_t count) {
  // Writes each icon to its own .ico file at a 32 bit depth. It then builds the image-list file
  // from those files, and the test fails with the reported error if that build does.
  std::vector<T2StringAndIntArray> items;
  std::vector<RasterImage> icons;
  for (uint32_t k = 0; k < count; ++k) {
    const std::string name =
        dir / ("icon" + std::to_string(side) + "_" + std::to_string(k) + ".ico");
    icons.push_back(Icon(side, k + 1));
    const TIconImage image{icons.back(), 32};
    test_support::WriteAll(name, *EncodeIconFile(std::span(&image, 1)));
    // Each entry names one icon file and the single side it supplies.
    items.push_back({U16(name), u"", {side}});
  }
  std::vector<int32_t> used;
  std::string error;
  EXPECT_TRUE(SaveImageListFromListOfIconFiles(
      items, side, U16(dir / platform::Utf16ToUtf8(ImageListFileName(side))), used, &error))
      << error;
  return icons;
}

class LogTo {
 public:
  explicit LogTo(const std::string &name) {
    SetLogFilename(U16(name));
    keeping_log = true;
  }
  ~LogTo() {
    keeping_log = false;
    SetLogFilename(u"");
  }
};

std::string LogText(const std::string &name) {
  const auto bytes = test_support::ReadAll(name);
  std::u16string text;
  // Skips the first two bytes of the log and reads each later pair, low byte first, as one UTF-16
  // unit.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    text.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
  return platform::Utf16ToUtf8(text);
}

TEST(ImageListMaster, LoadsEachSizeFromItsFileAndLeavesMissingOrBadFilesEmpty) {
  TempDir dir;
  const auto icons20 = WriteImageList(dir, 20, 3);
  const auto icons16 = WriteImageList(dir, 16, 2);
  // A 48-pixel file that does not read as a 48-pixel strip, one way after another.
  const std::vector<uint8_t> good24 = [&] {
    TempDir other;
    WriteImageList(other, 24, 1);
    return test_support::ReadAll(other / "ImageListMain24.res");
  }();
  const struct {
    const char *what;
    std::vector<uint8_t> bytes;
  } bad[] = {
      {"garbage", {'n', 'o', 't', ' ', 'p', 'n', 'g'}},
      {"empty file", {}},
      {"cut short", std::vector<uint8_t>(good24.begin(), good24.begin() + good24.size() / 2)},
      {"a strip of another size", good24},
  };
  for (const auto &c : bad) {
    SCOPED_TRACE(c.what);
    test_support::WriteAll(dir / "ImageListMain48.res", c.bytes);
    const std::string log = dir / ("log-" + std::string(c.what) + ".txt");
    LogTo logging(log);
    // Only the 20- and 16-pixel files load, so the count is 2. Each bad 48-pixel file leaves that
    // list empty and logs the file name. A size with no file logs nothing.
    EXPECT_EQ(LoadupAllTheImageLists(U16(dir.path())), 2);
    EXPECT_EQ(ImageListOfDimension(dim20)->Images(), icons20);
    EXPECT_EQ(ImageListOfDimension(dim16)->Images(), icons16);
    EXPECT_EQ(ImageListOfDimension(dim48)->Count(), 0);
    EXPECT_EQ(ImageListOfDimension(dim64)->Count(), 0);  // no file at all
    EXPECT_NE(LogText(log).find("ImageListMain48.res could not be read"), std::string::npos);
    EXPECT_EQ(LogText(log).find("ImageListMain64.res"), std::string::npos);  // missing: silent
  }
  // Loading again after the files went empties the lists: no icons of an older load stay.
  std::filesystem::remove(dir / "ImageListMain20.res");
  // A trailing slash on the folder is accepted. Reloading clears the 20-pixel list whose file was
  // removed, so no icon survives from the earlier load.
  EXPECT_EQ(LoadupAllTheImageLists(U16(dir.path() + "/")), 1);
  EXPECT_EQ(ImageListOfDimension(dim20)->Count(), 0);
  EXPECT_EQ(ImageListOfDimension(dim16)->Count(), 2);
  // A folder that does not exist empties every list, which also leaves clean lists for later
  // tests.
  LoadupAllTheImageLists(U16(dir / "no-such-folder"));
  EXPECT_EQ(ImageListOfDimension(dim16)->Count(), 0);
}

TEST(ImageListMaster, EveryListHasItsSizeAndAValueOutsideTheNineHasNone) {
  for (int d = 0; d < kImageDimensionCount; ++d) {
    ASSERT_NE(ImageListOfDimension(static_cast<TImageDimensions>(d)), nullptr);
    EXPECT_EQ(ImageListOfDimension(static_cast<TImageDimensions>(d))->Side(),
              ImageDimensionSizes[static_cast<size_t>(d)]);
  }
  // 9 is the first value past the valid sizes, and it maps to no list.
  EXPECT_EQ(ImageListOfDimension(static_cast<TImageDimensions>(9)), nullptr);
  EXPECT_EQ(ImageListFileName(48), u"ImageListMain48.res");
}

TEST(ImageListMaster, NearestImageDimensionAtTheBoundsOfEachSize) {
  const struct {
    int32_t pixels;
    TImageDimensions expected;
  } cases[] = {{INT32_MIN, dim20}, {-5, dim20}, {-1, dim20}, {0, dim16},   {17, dim16},
               {18, dim20},        {21, dim20}, {22, dim24}, {26, dim24},  {27, dim32},
               {35, dim32},        {36, dim40}, {43, dim40}, {44, dim48},  {55, dim48},
               {56, dim64},        {79, dim64}, {80, dim96}, {111, dim96}, {112, dim128},
               {INT32_MAX, dim128}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.pixels);
    EXPECT_EQ(IntegerToNearestImageDimension(c.pixels), c.expected);
    EXPECT_EQ(IntegerToNearestImageHeight(c.pixels), ImageDimensionToInteger(c.expected));
  }
}

TEST(ImageListMaster, MainListFollowsTheIconHeightAndTimesLeavesTheGlobalsAlone) {
  IconHeight height(24);
  // Setting the dimension out of step with the height shows that ImageListMain takes the height as
  // the truth and rewrites the dimension.
  GlobalImageDimension = dim16;  // out of step: ImageListMain puts it back in step
  EXPECT_EQ(&ImageListMain(), ImageListOfDimension(dim24));
  EXPECT_EQ(GlobalImageDimension, dim24);

  GlobalImageHeight = 53;
  const struct {
    float factor;
    TImageDimensions expected;
  } cases[] = {
      {0.5f, dim24},    // 26.5 rounds to the even 26, not up to 27 (dim32)
      {2.0f, dim96},    // 106
      {0.0f, dim16},    // 0
      {-1.0f, dim20},   // a negative count
      {1e30f, dim128},  // held, not overflowed
      {-1e30f, dim20},   {std::nanf(""), dim48},  // no product: the height itself (53)
      {INFINITY, dim48},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.factor);
    EXPECT_EQ(&ImageListMain_Times(c.factor), ImageListOfDimension(c.expected));
    // The scaled lookup changes neither the height nor the dimension.
    EXPECT_EQ(GlobalImageHeight, 53);
    EXPECT_EQ(GlobalImageDimension, dim24);
  }
}

TEST(ImageListMaster, MenuItemsAtAnyDepthGetTheImagesOfTheirTagsWithoutSeparators) {
  IconHeight height(20);
  TMenu menu;
  TMenuItem *file = menu.Items().Add(u"File", 51);
  TMenuItem *open = file->Add(u"Open", -51);
  TMenuItem *line = file->Add(u"-", 133);
  TMenuItem *recent = file->Add(u"Recent", 999999);  // a tag without an image
  TMenuItem *deep = recent->Add(u"Deep", 133);
  TMenuItem *odd = menu.Items().Add(u"Odd", INT32_MIN);  // no absolute value in 32 bits
  TMenuItem *view = menu.Items().Add(u"View", 50);

  // The flattened list walks depth first and leaves out the "-" separator.
  EXPECT_EQ(AllMenuItemsAsList(menu),
            (std::vector<TMenuItem *>{file, open, recent, deep, odd, view}));
  const std::vector<TMenuItem *> set = GetImagesListOfMenuItems(menu);
  EXPECT_EQ(set.size(), 6u);
  EXPECT_EQ(menu.images, ImageListOfDimension(dim20));
  EXPECT_EQ(file->image_index, ImageListMainNum(51, 20));
  // A negative tag uses the image of its absolute value. INT32_MIN has no absolute value in 32
  // bits, and a tag with no image, like 999999, gives index -1.
  EXPECT_EQ(open->image_index, ImageListMainNum(51, 20));  // tag -51 shows the image of 51
  EXPECT_EQ(file->image_index, 1);
  EXPECT_EQ(deep->image_index, 138);
  EXPECT_EQ(recent->image_index, -1);
  EXPECT_EQ(odd->image_index, -1);
  EXPECT_EQ(view->image_index, 2);
  EXPECT_EQ(line->image_index, -1);  // separators are left alone

  GlobalImageHeight = 64;
  // After the height changes, calling this again moves the menu to the 64-pixel list and renumbers
  // the indices, so tag 133 moves from 138 to 17.
  SetImagesForListOfMenuItems(menu);
  EXPECT_EQ(menu.images, ImageListOfDimension(dim64));
  EXPECT_EQ(deep->image_index, 17);
}

TEST(ImageListMaster, ToolBarsStatusBarsPagersAndButtonsTakeTheMainList) {
  IconHeight height(24);
  TImageList *main = ImageListOfDimension(dim24);

  TToolBar bar;
  TButton not_a_tool_button;
  // A control that is not a TToolButton changes neither the bar's list nor its own index.
  SetImagesAndNumberForToolbarButton(bar, not_a_tool_button, 51);
  EXPECT_EQ(bar.images, nullptr);
  EXPECT_EQ(not_a_tool_button.image_index, -1);
  TToolButton tool;
  SetImagesAndNumberForToolbarButton(bar, tool, 49);
  EXPECT_EQ(bar.images, main);
  EXPECT_EQ(tool.image_index, 3);

  const struct {
    int32_t panel;
    std::vector<int32_t> expected;
  } panels[] = {{1, {-1, 1}}, {2, {-1, -1}}, {-1, {-1, -1}}, {INT32_MAX, {-1, -1}}};
  for (const auto &c : panels) {
    SCOPED_TRACE(c.panel);
    TStatusBar status;
    status.panels.resize(2);
    SetImagesAndNumberForStatusBarPanel(status, c.panel, 51);
    EXPECT_EQ(status.images, main);  // also when no panel is changed
    EXPECT_EQ(status.panels[0].image_index, c.expected[0]);
    EXPECT_EQ(status.panels[1].image_index, c.expected[1]);
  }

  TAdvOfficePager pager;
  TAdvOfficePage *page = pager.AddPage("Page1");
  // A null page still gives the pager the main list and changes no page. A page that is passed in
  // gets index 2 for tag 50, and no page is added.
  SetImagesAndNumberForAdvOfficePager(pager, nullptr, 50);
  EXPECT_EQ(pager.images, main);
  EXPECT_EQ(page->image_index, -1);
  SetImagesAndNumberForAdvOfficePager(pager, page, 50);
  EXPECT_EQ(page->image_index, 2);
  EXPECT_EQ(pager.Pages(), std::vector<TAdvOfficePage *>{page});
}

TEST(ImageListMaster, OnlyPushGlowAndToolButtonsTakeAnImage) {
  IconHeight height(20);
  TButton push;
  TAdvGlowButton glow;
  TAdvToolButton tool;
  TAdvSmoothButton smooth;
  TToolButton bar_button;
  const struct {
    const char *what;
    platform::TComponent *control;
    bool takes;
  } cases[] = {{"push", &push, true},
               {"glow", &glow, true},
               {"tool", &tool, true},
               {"smooth", &smooth, false},
               {"tool-bar button", &bar_button, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    SetImagesAndNumberForButton(*c.control, 50);
    // Both properties are read by name. Images is checked only where the control has it, since
    // ImageIndex is the one the test requires of every control.
    const auto images = platform::GetPropValue(*c.control, "Images");
    const auto index = platform::GetPropValue(*c.control, "ImageIndex");
    ASSERT_TRUE(index.has_value());
    EXPECT_EQ(std::get<int64_t>(*index), c.takes ? 2 : -1);
    if (images) {
      EXPECT_EQ(std::get<platform::TComponent *>(*images),
                c.takes ? ImageListOfDimension(dim20) : nullptr);
    }
  }
}

TEST(ImageListMaster, GetABitmapCopiesAnIconOfTheMainListOnly) {
  TempDir dir;
  const auto icons = WriteImageList(dir, 20, 2);
  ASSERT_EQ(LoadupAllTheImageLists(U16(dir.path())), 1);
  IconHeight height(20);
  RasterImage bitmap;
  EXPECT_TRUE(GetABitmap(1, bitmap));
  EXPECT_EQ(bitmap, icons[1]);
  const RasterImage before = bitmap;
  // Index 2 is past the two loaded icons, and negative indices fail too. A failed call leaves the
  // bitmap as it was.
  for (int32_t index : {2, -1, INT32_MIN}) {
    SCOPED_TRACE(index);
    EXPECT_FALSE(GetABitmap(index, bitmap));
    EXPECT_EQ(bitmap, before);
  }
  // Only the 20-pixel file was loaded, so the 24-pixel main list is empty and even index 0 fails.
  GlobalImageHeight = 24;  // that list is empty
  EXPECT_FALSE(GetABitmap(0, bitmap));
  // Loads from a folder that does not exist to empty every list for the tests that follow.
  LoadupAllTheImageLists(U16(dir / "none"));
}

void WriteText(const std::string &name, const std::vector<std::string> &lines) {
  std::ofstream out(name, std::ios::binary);
  // Lines end in a carriage return and line feed.
  for (const auto &line : lines) out << line << "\r\n";
}

std::vector<std::pair<std::string, int32_t>> Pairs(const TStringList<int32_t> &list) {
  std::vector<std::pair<std::string, int32_t>> pairs;
  for (int32_t i = 0; i < list.Count(); ++i)
    pairs.emplace_back(platform::Utf16ToUtf8(list.Strings(i)), list.Objects(i));
  return pairs;
}

TEST(ImageListMaster, IconConstantsWithAndWithoutTheLineBeforeTheEndMarker) {
  using P = std::vector<std::pair<std::string, int32_t>>;
  const struct {
    const char *what;
    std::vector<std::string> lines;
    P expected;
  } cases[] = {
      {"the block closed by end;",
       {"unit icons;", "{ Master_ImageListNumbers", "cm_before : 3",
        "  cm_CorvaneTag , cm_Other : 5", "cm_x: -1", "cm_y  , other ,CM_Upper   : 7",
        "cm_text : seven", "cm_nocolon", "cm_z: 12", "end;",
        "// *** assumes this routine placed just after", "cm_after: 9"},
       P{{"cm_CorvaneTag", 5}, {"cm_Other", 5}, {"cm_y", 7}, {"CM_Upper", 7}, {"cm_z", 12}}},
      // Without "end;" the line before the marker is the last constant, and it goes.
      {"no end;",
       {"{ Master_ImageListNumbers", "cm_CorvaneTag , cm_Other : 5", "cm_y: 7", "cm_z: 12",
        "// *** assumes this routine placed just after"},
       P{{"cm_CorvaneTag", 5}, {"cm_Other", 5}, {"cm_y", 7}}},
      {"no block start and no cm_CorvaneTag: from the first line",
       {"cm_a: 1", "", "cm_b , cm_c: 2"},
       P{{"cm_a", 1}, {"cm_b", 2}, {"cm_c", 2}}},
      {"the marker on the first line cuts nothing",
       {"// *** assumes this routine placed just after", "cm_a: 1"},
       P{{"cm_a", 1}}},
  };
  TempDir dir;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = dir / "consts.pas";
    WriteText(name, c.lines);
    auto list = ComputeMASTER_16_ConstsForIcons(U16(name));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Pairs(*list), c.expected);
  }
  // A file that cannot be opened raises FileOpenError rather than returning an empty list.
  EXPECT_THROW(ComputeMASTER_16_ConstsForIcons(U16(dir / "missing.pas")), platform::FileOpenError);
}

TEST(ImageListMaster, TheSuitesPagerIsOnTheSamplesPageWithItsStylerPublished) {
  const platform::TClassInfo *pager = platform::FindClass("TQVAdvOfficePager");
  ASSERT_NE(pager, nullptr);
  EXPECT_TRUE(pager->InheritsFrom(TAdvOfficePager::StaticClass()));
  const auto samples = platform::PaletteClasses("samples");
  // The palette page name is matched without regard to case, since "samples" and "Samples" return
  // the same class.
  EXPECT_NE(std::find(samples.begin(), samples.end(), pager), samples.end());
  RegisterQVAdvOfficePager();  // again: still once on the page
  const auto again = platform::PaletteClasses("Samples");
  EXPECT_EQ(std::count(again.begin(), again.end(), pager), 1);
  EXPECT_TRUE(platform::PaletteClasses("No such page").empty());

  TQVAdvOfficePager qv;
  TAdvOfficePagerOfficeStyler styler;
  TButton not_a_styler;
  EXPECT_TRUE(platform::SetPropValue(qv, "AdvOfficePagerStyler", &styler));
  EXPECT_EQ(qv.styler, &styler);
  // A component that is not a pager styler is refused, and the styler set before stays.
  EXPECT_FALSE(platform::SetPropValue(qv, "AdvOfficePagerStyler", &not_a_styler));
  EXPECT_EQ(qv.styler, &styler);
  // The plain pager does not publish the styler property, so reading it by name gives nothing.
  EXPECT_EQ(platform::GetPropValue(TAdvOfficePager(), "AdvOfficePagerStyler"), std::nullopt);
}

}  // namespace
