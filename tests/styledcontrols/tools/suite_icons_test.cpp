#include "styledcontrols/tools/suite_icons.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/utf16_text.h"
#include "runtime1/definitions/wdef_mini.h"
#include "runtime2/images/tool_image_basics.h"
#include "runtime2/images/tool_imagelists.h"
#include "styledcontrols/user_and_system_utils.h"
#include "test_support.h"

// Fontconfig keeps its configuration and font patterns for the life of the process and frees
// them only in FcFini, which no library may call while others still use fontconfig.
extern "C" const char *__lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace {

using platform::RasterImage;
using test_support::ReadAll;
using test_support::TempDir;
using test_support::WriteAll;

// The list the build put beside this program.
std::string BuiltList(int32_t side) {
  return platform::NativeFileName(ProgramFolder()) + "ImageListMain" + std::to_string(side) +
         ".res";
}

std::optional<std::vector<RasterImage>> LoadList(const std::string &name, int32_t side) {
  return LoadImageListFromFile(platform::FileNameFromNative(name), side);
}

// An icon as it reads back from an image list: the list is a PNG, whose decoder turns the
// alpha of edge pixels into premultiplied values and back.
RasterImage AsStored(const RasterImage &icon) {
  const auto png = platform::EncodePng(icon);
  if (!png) return {};
  return platform::DecodePng(*png).value_or(RasterImage{});
}

TEST(SuiteIconsTest, BuiltListsHoldEveryIconOfTheirSize) {
  struct Case {
    int32_t side, count;
  };
  const std::vector<Case> cases = {{16, 149}, {20, 149}, {24, 149}, {32, 149}, {40, 149},
                                   {48, 149}, {64, 22},  {96, 21},  {128, 21}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.side);
    EXPECT_EQ(SuiteImageListCount(c.side), c.count);
    const auto icons = LoadList(BuiltList(c.side), c.side);
    ASSERT_TRUE(icons) << BuiltList(c.side) << " is missing or unreadable";
    ASSERT_EQ(static_cast<int32_t>(icons->size()), c.count);
    for (const RasterImage &icon : *icons) {
      EXPECT_EQ(icon.width, c.side);
      EXPECT_EQ(icon.height, c.side);
    }
    // Read at another side, the same file is refused.
    EXPECT_FALSE(LoadList(BuiltList(c.side), c.side == 16 ? 20 : 16));
  }
}

// Every tag of the small table, at every size, finds in the built list the icon drawn for its
// image, or -1 where that image does not exist at that size.
TEST(SuiteIconsTest, EveryTagFindsItsOwnIcon) {
  for (const int32_t side : ImageDimensionSizes) {
    SCOPED_TRACE(side);
    const auto icons = LoadList(BuiltList(side), side);
    ASSERT_TRUE(icons);
    std::map<int32_t, RasterImage> drawn;
    for (const auto &[tag, image] : SmallImageTable()) {
      const int32_t index = ImageListMainNum(tag, side);
      const bool exists = QVicon_table[image][IntegerToImageDimension(side)];
      if (!exists) {
        EXPECT_EQ(index, -1) << "tag " << tag;
        continue;
      }
      ASSERT_GE(index, 0) << "tag " << tag;
      ASSERT_LT(index, static_cast<int32_t>(icons->size())) << "tag " << tag;
      if (!drawn.count(image)) drawn[image] = AsStored(DrawSuiteIcon(image, side));
      EXPECT_EQ((*icons)[index], drawn[image]) << "tag " << tag << ", image " << image;
    }
  }
}

TEST(SuiteIconsTest, RunningToolTagsFindThatToolsIcons) {
  const tool_type saved = current_tool_var;
  const auto icons = LoadList(BuiltList(64), 64);
  ASSERT_TRUE(icons);
  struct Case {
    tool_type tool;
    int32_t icon_image, gear_image;  // in the small numbering
  };
  for (const Case c :
       {Case{tt_salient, 3, 140}, Case{tt_tallyman, 1, 141}, Case{tt_file_viewer, 12, 12}}) {
    SCOPED_TRACE(static_cast<int>(c.tool));
    current_tool_var = c.tool;
    EXPECT_EQ((*icons)[ImageListMainNum(kRunningToolIconTag, 64)],
              AsStored(DrawSuiteIcon(c.icon_image, 64)));
    EXPECT_EQ((*icons)[ImageListMainNum(kRunningToolGearTag, 64)],
              AsStored(DrawSuiteIcon(c.gear_image, 64)));
  }
  current_tool_var = saved;
}

// No two images of a list are the same picture: every placeholder shows its own number, every
// gear differs from its tool's icon.
TEST(SuiteIconsTest, NoTwoIconsAlike) {
  for (const int32_t side : {16, 20, 64, 128}) {
    SCOPED_TRACE(side);
    const auto icons = LoadList(BuiltList(side), side);
    ASSERT_TRUE(icons);
    std::set<std::vector<uint32_t>> seen;
    for (size_t i = 0; i < icons->size(); ++i)
      EXPECT_TRUE(seen.insert((*icons)[i].pixels).second) << "image " << i << " repeats";
  }
  // Two neighbouring placeholders differ in their pixels, not only as wholes: in the middle,
  // where the number stands.
  const RasterImage a = DrawSuiteIcon(38, 24);
  const RasterImage b = DrawSuiteIcon(39, 24);
  int32_t middle_differences = 0;
  for (int32_t y = 6; y < 18; ++y)
    for (int32_t x = 4; x < 20; ++x) middle_differences += a.At(x, y) != b.At(x, y) ? 1 : 0;
  EXPECT_GT(middle_differences, 10);
}

TEST(SuiteIconsTest, KindsAndTransparency) {
  struct Case {
    int32_t image;
    SuiteIconKind kind;
    bool corner_transparent;
  };
  const std::vector<Case> cases = {
      {0, SuiteIconKind::tool, true},          {16, SuiteIconKind::tool, true},
      {138, SuiteIconKind::gear, true},        {142, SuiteIconKind::gear, true},
      {7, SuiteIconKind::placeholder, false},  {17, SuiteIconKind::placeholder, false},
      {148, SuiteIconKind::placeholder, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.image);
    EXPECT_EQ(SuiteIconKindOf(c.image), c.kind);
    const RasterImage icon = DrawSuiteIcon(c.image, 32);
    ASSERT_EQ(icon.width, 32);
    EXPECT_EQ(icon.At(0, 0) >> 24, c.corner_transparent ? 0u : 0xFFu);
    EXPECT_EQ(icon.At(16, 16) >> 24, 0xFFu);  // the disc or square is solid in the middle
  }
  // The disc's colour comes through whole, not darkened by the background it was drawn on.
  EXPECT_EQ(DrawSuiteIcon(1, 32).At(16, 4), 0xFFC83C28u);
  for (const auto &[image, side] : {std::pair{-1, 16}, {149, 16}, {0, 0}, {0, 257}})
    EXPECT_TRUE(DrawSuiteIcon(image, side).Empty()) << image << " at " << side;
}

// A list file cut short or damaged is refused, never half read.
TEST(SuiteIconsTest, DamagedListIsRefused) {
  const std::vector<uint8_t> whole = ReadAll(BuiltList(20));
  ASSERT_GT(whole.size(), 200u);
  auto flipped = [&](size_t at) {
    std::vector<uint8_t> bytes = whole;
    bytes[at] ^= 0x5A;
    return bytes;
  };
  auto cut = [&](size_t size) { return std::vector<uint8_t>(whole.begin(), whole.begin() + size); };
  struct Case {
    std::string what;
    std::vector<uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {"empty", {}},
      {"signature only", cut(8)},
      {"header only", cut(33)},
      {"half", cut(whole.size() / 2)},
      {"image data cut", cut(whole.size() - 20)},
      {"width changed", flipped(19)},
      {"image data changed", flipped(whole.size() / 2)},
      {"a picture not a whole number of icons tall",
       *platform::EncodePng(RasterImage::Blank(20, 30, 0xFF000000u))},
  };
  TempDir dir;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(dir / "ImageListMain20.res", c.bytes);
    EXPECT_FALSE(LoadList(dir / "ImageListMain20.res", 20));
  }
}

// The icon files hold each image at every size where it exists; a missing one stops the build
// of the lists with a message naming the list.
TEST(SuiteIconsTest, IconFilesAndAMissingOne) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteSuiteIconFiles(dir.path(), &error)) << error;
  const std::vector<int32_t> every(ImageDimensionSizes.begin(), ImageDimensionSizes.end());
  for (const int32_t image : {0, 15, 30, 140}) {
    SCOPED_TRACE(image);
    std::vector<int32_t> found;
    IconsizesInAnIconfile(platform::FileNameFromNative(SuiteIconFileName(dir.path(), image)), 32,
                          every, found);
    EXPECT_EQ(found, SuiteIconSizes(image));
  }
  EXPECT_EQ(SuiteIconSizes(15), (std::vector<int32_t>{16, 20, 24, 32, 40, 48, 64}));
  EXPECT_EQ(SuiteIconSizes(30), (std::vector<int32_t>{16, 20, 24, 32, 40, 48}));

  const std::string lists = dir / "lists";
  ASSERT_TRUE(platform::CreateFolderChain(lists));
  ASSERT_TRUE(BuildSuiteImageLists(dir.path(), lists, &error)) << error;
  for (const int32_t side : ImageDimensionSizes)
    EXPECT_EQ(ReadAll(lists + "/ImageListMain" + std::to_string(side) + ".res"),
              ReadAll(BuiltList(side)))
        << side;

  // Without the icon of a gear the first list would be one short, every later index off by
  // one: it is not left behind, and no later list is made.
  ASSERT_TRUE(platform::DeleteFileNamed(SuiteIconFileName(dir.path(), 142)));
  const std::string again = dir / "again";
  ASSERT_TRUE(platform::CreateFolderChain(again));
  EXPECT_FALSE(BuildSuiteImageLists(dir.path(), again, &error));
  EXPECT_NE(error.find("ImageListMain16.res: 148 of 149 icons were found"), std::string::npos)
      << error;
  EXPECT_FALSE(platform::FileExists(again + "/ImageListMain16.res"));
  EXPECT_FALSE(platform::FileExists(again + "/ImageListMain20.res"));
}

}  // namespace
