#include "cli/concord_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/utf16_text.h"
#include "runtime1/painting/TMS_utils.h"
#include "test_support.h"

// Fontconfig keeps its configuration and font patterns for the life of the process (Pango's
// default font map holds them) and frees them only in FcFini, which no library may call while
// others still use fontconfig. The leak checker of the sanitizer build is told to ignore them;
// every other allocation is still checked.
extern "C" const char *__lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace qv7 {
namespace {

// The columns (left of, right of x) holding a pixel of the colour in rows top..bottom.
struct Spread {
  int left = 0, right = 0;
};
Spread ColourSpread(platform::RasterCanvas &canvas, uint32_t colour, int32_t x, int32_t top,
                    int32_t bottom) {
  Spread spread;
  for (int32_t col = 0; col < canvas.Width(); col += 1)
    for (int32_t row = top; row < bottom; ++row)
      if (canvas.PixelAt(col, row) == colour) {
        (col < x ? spread.left : spread.right) += 1;
        break;
      }
  return spread;
}

ConcordPictureRow Row(const std::u16string &before, const std::u16string &hit,
                      const std::u16string &after, int32_t search_number = 0) {
  return {before + hit + after, static_cast<int32_t>(before.size()) + 1,
          static_cast<int32_t>(hit.size()), search_number};
}

TEST(ConcordPictureTest, TheHitSitsAtTheCentreOnTheSideOfItsReadingDirection) {
  const uint32_t hit_background =
      static_cast<uint32_t>(SearchFoundColoursFromNumber(1).colours[tct_background]);
  const struct {
    ConcordPictureRow row;
    bool hit_right_of_centre;
  } cases[] = {
      {Row(u"the big ", u"cat", u" sat on the mat", 1), true},
      {Row(u"\u05D0\u05D1\u05D2 \u05D3\u05D4 ", u"\u05DB\u05DC",
           u" \u05D0\u05D3\u05DD \u05D6\u05DB\u05D0\u05D9", 1),
       false},
      {Row(u"\u0641\u064A \u0647\u0630\u0627 ", u"\u0644\u0643\u0644",
           u" \u0625\u0646\u0633\u0627\u0646", 1),
       false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.row.line));
    ConcordPictureSettings settings;
    settings.width = 400;
    ConcordPicture picture(settings);
    picture.Add(c.row);
    std::string error;
    const auto canvas = picture.Draw(&error, nullptr, {});
    ASSERT_TRUE(canvas) << error;
    EXPECT_EQ(canvas->Width(), 400);
    EXPECT_GT(canvas->Height(), 10);
    const Spread hit = ColourSpread(*canvas, hit_background, 200, 0, canvas->Height());
    EXPECT_GT(c.hit_right_of_centre ? hit.right : hit.left, 10);
    EXPECT_EQ(c.hit_right_of_centre ? hit.left : hit.right, 0);
    // Black ink of the contexts on both sides of the hit.
    const Spread ink = ColourSpread(*canvas, 0x000000, 200, 0, canvas->Height());
    EXPECT_GT(ink.left, 5);
    EXPECT_GT(ink.right, 5);
  }
}

TEST(ConcordPictureTest, WrappedRowsAreTallerAndFilesAreWritten) {
  std::u16string words;
  for (int i = 0; i < 40; ++i) words += u"word ";
  ConcordPictureSettings settings;
  settings.width = 300;
  ConcordPicture one_line(settings);
  one_line.Add(Row(words, u"hit", u" " + words));
  settings.wrap = true;
  ConcordPicture wrapped(settings);
  wrapped.Add(Row(words, u"hit", u" " + words));
  std::string error;
  const auto a = one_line.Draw(&error, nullptr, {});
  const auto b = wrapped.Draw(&error, nullptr, {});
  ASSERT_TRUE(a && b);
  EXPECT_GT(b->Height(), 3 * a->Height());

  test_support::TempDir dir;
  settings.png = (std::filesystem::path(dir.path()) / "c.png").string();
  settings.pdf = (std::filesystem::path(dir.path()) / "c.pdf").string();
  ConcordPicture files(settings);
  files.Add(Row(u"a ", u"b", u" c"));
  ASSERT_TRUE(files.Write(&error, nullptr)) << error;
  EXPECT_GT(std::filesystem::file_size(settings.png), 100u);
  EXPECT_GT(std::filesystem::file_size(settings.pdf), 100u);
}

TEST(ConcordPictureTest, LocaleFollowsTheFirstStrongCharacter) {
  const struct {
    const char16_t *text;
    uint32_t lcid;
  } cases[] = {{u"12 \u05D0 b", 0x040D}, {u"(b \u05D0)", 0x0409}, {u"\u0644 x", 0x040D},
               {u"123 ...", 0x0409},     {u"", 0x0409},           {u"\xD800 \u05D0", 0x040D}};
  for (const auto &c : cases) EXPECT_EQ(LocaleOfFirstStrongCharacter(c.text), c.lcid);
}

}  // namespace
}  // namespace qv7
