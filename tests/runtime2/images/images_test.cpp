/*
 * Checks the tool image look-ups. It tests which image number a tag gets at a given pixel size,
 * under a fixed running tool and under several tools. It tests that the small tag table, the icon
 * table and the large lists agree, and that pixel counts and dimensions convert both ways. It also
 * tests finding a help header's name by its number and cutting a string to a legal element-type
 * name. Each look-up that depends on the tool builds a RunningTool first, so the global
 * current_tool_var holds that tool only for that scope.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "platform/streams.h"
#include "platform/utf16_text.h"
#include "runtime1/definitions/wdef_mini.h"
#include "runtime2/images/help_file_includes.h"
#include "runtime2/images/my_xml.h"
#include "runtime2/images/tool_image_basics.h"
#include "runtime2/images/tool_imagelists.h"
#include "test_support.h"

namespace {

// Sets the running tool for one test and puts the old one back.
class RunningTool {
 public:
  // Saves the global before overwriting it, so the destructor can restore whatever an earlier test
  // or an enclosing RunningTool left there.
  explicit RunningTool(tool_type tool) : saved_(current_tool_var) { current_tool_var = tool; }
  ~RunningTool() { current_tool_var = saved_; }

 private:
  // The value current_tool_var held at construction, copied back by the destructor.
  tool_type saved_;
};

TEST(ImageListMainNum, TagsBySize) {
  // The expected images below hold for tt_tallyman; RunningToolTags checks other tools.
  RunningTool tool(tt_tallyman);
  struct Case {
    int32_t tag, pixels, image;
  };
  // Each row is a tag, a size in pixels and the expected image, where -1 means none. Tag 133 gives
  // 138 at 24 pixels but 17 at 64. Tag 51 has image 1 at 20 pixels but -1 at 18 or 50. Tags -1 and
  // 4110 and size 0 also give -1.
  const Case cases[] = {
      {51, 20, 1},   {133, 24, 138}, {133, 64, 17},  {62, 128, -1},  {51, 50, -1},
      {309, 96, 15}, {61, 16, 5},    {164, 64, 15},  {137, 128, 20}, {4109, 16, 145},
      {17, 48, 148}, {17, 64, -1},   {0, 40, 38},    {8, 32, 38},    {205, 20, 30},
      {51, 18, -1},  {-1, 16, -1},   {4110, 16, -1}, {305, 0, -1},
  };
  for (const Case &c : cases) {
    // Streaming the tag and size names the failing row, since every row fails on the same source
    // line.
    EXPECT_EQ(ImageListMainNum(c.tag, c.pixels), c.image) << c.tag << " at " << c.pixels;
  }
  // Passing dim64 gives the same image as 64 pixels; a dimension cast from 40 gives -1.
  EXPECT_EQ(ImageListMainNum(133, dim64), 17);
  EXPECT_EQ(ImageListMainNum(133, static_cast<TImageDimensions>(40)), -1);
}

TEST(ImageListMainNum, RunningToolTags) {
  struct Case {
    tool_type tool;
    int32_t tag, pixels, image;
  };
  // One tag can map differently by tool: tag 66 gives 140 at 32 pixels under tt_salient and 0 at
  // 20 under tt_shell, while tag 161 gives 3 under tt_salient and -1 at 20 under tt_API_tool.
  const Case cases[] = {
      {tt_salient, 161, 32, 3},   {tt_salient, 66, 32, 140},    {tt_shell, 66, 20, 0},
      {tt_API_tool, 161, 20, -1}, {tt_QVconcgram, 66, 128, 17},
  };
  for (const Case &c : cases) {
    // Built inside the loop body, so the tool is put back at the end of each iteration and no case
    // inherits the one before.
    RunningTool tool(c.tool);
    EXPECT_EQ(ImageListMainNum(c.tag, c.pixels), c.image) << c.tool << " tag " << c.tag;
  }
}

// 183 tags on the 149 small images, every image but the retired 7 shown by some tag, and every
// image the small table gives existing at the small sizes.
TEST(ImageListMainNum, SmallTableCoversItsImages) {
  const auto &table = SmallImageTable();
  EXPECT_EQ(table.size(), 183u);
  std::set<int32_t> images;
  for (const auto &[tag, image] : table) {
    // Tags lie in 0 to 361, with 4109 the single tag allowed outside that range.
    EXPECT_TRUE((tag >= 0 && tag <= 361) || tag == 4109) << tag;
    // The two ASSERTs stop the test before QVicon_table is indexed with an image outside 0 to
    // kSmallImageCount - 1.
    ASSERT_GE(image, 0);
    ASSERT_LT(image, kSmallImageCount);
    EXPECT_TRUE(QVicon_table[image][dim48]) << image;
    images.insert(image);
  }
  // The set drops repeats, so the 183 tags land on 148 distinct images.
  EXPECT_EQ(images.size(), 148u);
  EXPECT_EQ(images.count(7), 0u);
}

// The icon table agrees with the lists: a tool or gear image exists at 64 and 96 pixels
// exactly when those lists show its tags.
TEST(QVicon_table, AgreesWithTheLargeLists) {
  for (const auto &[tag, image] : SmallImageTable()) {
    // A look-up of -1 means no image, so each check compares two booleans, at 64, 96 and 128
    // pixels.
    EXPECT_EQ(QVicon_table[image][dim64], ImageListMainNum(tag, 64) >= 0) << tag;
    EXPECT_EQ(QVicon_table[image][dim96], ImageListMainNum(tag, 96) >= 0) << tag;
    EXPECT_EQ(QVicon_table[image][dim128], ImageListMainNum(tag, 128) >= 0) << tag;
  }
}

TEST(ImageDimensions, PixelsBothWays) {
  // A pixel count that is no listed size falls back to dim16, as 100 does.
  EXPECT_EQ(IntegerToImageDimension(100), dim16);
  EXPECT_EQ(IntegerToImageDimension(16), dim16);
  EXPECT_EQ(ImageDimensionToInteger(dim96), 96);
  // The round trip returns every dimension unchanged, which also means no two dimensions share a
  // pixel count.
  for (int d = 0; d < kImageDimensionCount; ++d) {
    const auto dim = static_cast<TImageDimensions>(d);
    EXPECT_EQ(IntegerToImageDimension(ImageDimensionToInteger(dim)), dim);
  }
}

TEST(NameFromNumber, FindsTheTopicOfANumber) {
  test_support::TempDir dir;
  const std::string file = dir / "help.h";
  // The lines cover leading blanks with a CRLF ending, a line without '=', a number past 32 bits,
  // '=' with no blanks round it, and a tab before '='.
  std::ofstream(file)
      << "  IDH_CONTENTS = 10\r\n"
         "IDH_PRINT = 1200\n"
         "no equals sign 120\n"
         "IDH_WRAPS = 4294967416\n"  // 2^32 + 120: read with wrap-around it would match 120

         "X=120\n"
         "IDH_PRINT\t= 120\n";
  const std::u16string name = platform::Utf8ToUtf16(file);
  // Neither the leading blanks nor the trailing \r are part of the returned name.
  EXPECT_EQ(NameFromNumber(10, name), u"IDH_CONTENTS");
  EXPECT_EQ(NameFromNumber(1200, name), u"IDH_PRINT");
  // The first real match, whose word runs to the first blank.
  EXPECT_EQ(NameFromNumber(120, name), u"X=120");
  // No line carries 7, so the result is an empty string rather than an exception.
  EXPECT_EQ(NameFromNumber(7, name), u"");
  // A file that cannot be opened throws instead of giving an empty name.
  EXPECT_THROW(NameFromNumber(10, platform::Utf8ToUtf16(dir / "missing.h")),
               platform::FileOpenError);
}

TEST(LegalXMLElementTypeName, KeepsOnlyAsciiLetters) {
  // Only A to Z and a to z survive. Spaces, digits, underscores, hyphens, dots and non-ASCII
  // letters are dropped, and input with nothing left gives an empty name.
  const std::pair<std::u16string, std::u16string> cases[] = {{u"Word count 2", u"Wordcount"},
                                                             {u"\u03a8%", u""},
                                                             {u"", u""},
                                                             {u"a_b-c.d\u00e9Z", u"abcdZ"}};
  for (const auto &[text, name] : cases) EXPECT_EQ(LegalXMLElementTypeNamefromString(text), name);
}

}  // namespace
