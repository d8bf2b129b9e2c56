/*
 * Tests ConcordPicture, which lays concordance rows out as images and writes them as PNG and PDF
 * files. Each test adds rows built by Row. It then either reads the canvases back from Images to
 * check pixels and heights, or calls Write or Pdf and checks the files on disk. ColourSpread is
 * the pixel probe: it counts the columns on each side of a centre line that hold a given colour.
 * The last two tests call ImageNames and LocaleOfFirstStrongCharacter directly.
 */
#include "cli/concord_picture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/utf16_text.h"
#include "runtime1/painting/TMS_utils.h"
#include "test_support.h"

// Fontconfig keeps its configuration and font patterns for the life of the process (Pango's
// default font map holds them) and frees them only in FcFini, which no library may call while
// others still use fontconfig. The leak checker of the sanitizer build is told to ignore them;
// every other allocation is still checked.
extern "C" const char *__lsan_default_suppressions() {
  // The string holds one suppression per line, in the sanitizer's leak:pattern form.
  return "leak:libfontconfig.so\n";
}

namespace qv7 {
namespace {

// The columns (left of, right of x) holding a pixel of the colour in rows top..bottom.
struct Spread {
  // Each counts columns, not pixels: a column with many matching pixels adds one.
  int left = 0, right = 0;
};
// Scans every column, and within it the rows from top up to but not including bottom; the break at
// the first match keeps each column to one count. Column x itself counts as right, so with x = 200
// on a 400-wide canvas, columns 0..199 are left and 200..399 are right.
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
  // The hit's position counts from 1 and its length is in UTF-16 units: before "the big " (8
  // units) and hit "cat" give position 9 and length 3.
  return {before + hit + after, static_cast<int32_t>(before.size()) + 1,
          static_cast<int32_t>(hit.size()), search_number};
}

TEST(ConcordPictureTest, TheHitSitsAtTheCentreOnTheSideOfItsReadingDirection) {
  // Every case below has search number 1, so its hit should be painted with this background
  // colour, looked for as an exact pixel value.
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
  // The Latin line should put its hit right of the centre, and the Hebrew and Arabic lines should
  // put theirs left of it.
  for (const auto &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.row.line));
    ConcordPictureSettings settings;
    settings.width = 400;
    ConcordPicture picture(settings);
    picture.Add(c.row);
    std::string error;
    const auto images = picture.Images(&error);
    ASSERT_EQ(images.size(), 1u) << error;
    const auto &canvas = images[0];
    EXPECT_EQ(canvas->Width(), 400);
    EXPECT_GT(canvas->Height(), 10);
    const Spread hit = ColourSpread(*canvas, hit_background, 200, 0, canvas->Height());
    // More than 10 hit-coloured columns on the expected side and none on the other: the hit lies
    // wholly on its side of column 200.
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
  // 40 copies of "word " make 200 units on each side of the hit, far wider than 300 pixels, so
  // wrapping must spread them over several lines.
  for (int i = 0; i < 40; ++i) words += u"word ";
  ConcordPictureSettings settings;
  settings.width = 300;
  ConcordPicture one_line(settings);
  one_line.Add(Row(words, u"hit", u" " + words));
  // Only the second picture is built with wrap set; the test expects the first to keep its
  // one-line layout.
  settings.wrap = true;
  ConcordPicture wrapped(settings);
  wrapped.Add(Row(words, u"hit", u" " + words));
  std::string error;
  const auto a = one_line.Images(&error);
  const auto b = wrapped.Images(&error);
  ASSERT_TRUE(a.size() == 1 && b.size() == 1);
  EXPECT_GT(b[0]->Height(), 3 * a[0]->Height());

  test_support::TempDir dir;
  settings.png = (std::filesystem::path(dir.path()) / "c.png").string();
  settings.pdf = (std::filesystem::path(dir.path()) / "c.pdf").string();
  ConcordPicture files(settings);
  files.Add(Row(u"a ", u"b", u" c"));
  ASSERT_TRUE(files.Write(&error, nullptr)) << error;
  EXPECT_GT(std::filesystem::file_size(settings.png), 100u);
  EXPECT_GT(std::filesystem::file_size(settings.pdf), 100u);
}

// Lines past an image's 16384 pixels go on to further images, never left out; in a PDF they go
// on to further pages of the locale's paper, each headed and numbered.
TEST(ConcordPictureTest, NoLineIsLeftOut) {
  test_support::TempDir dir;
  ConcordPictureSettings settings;
  settings.width = 200;
  settings.points = 60;
  settings.title = u"qv7 concord: cat";
  settings.png = (std::filesystem::path(dir.path()) / "c.png").string();
  settings.pdf = (std::filesystem::path(dir.path()) / "c.pdf").string();
  ConcordPicture picture(settings);
  constexpr int64_t kRows = 450;
  for (int i = 0; i < kRows; ++i) picture.Add(Row(u"a ", u"cat", u" b"));
  // A 1×1 canvas with the picture's font and size measures one row: the height of "Yy" plus 2 is
  // the pitch the images are expected to use.
  auto measuring = platform::RasterCanvas::ForImage(1, 1);
  measuring->State().font.name = settings.font;
  measuring->State().font.points = settings.points;
  const int64_t pitch = measuring->TextHeight(u"Yy") + 2;

  std::string error;
  const auto images = picture.Images(&error);
  // The test expects 450 rows at 60 points to overflow one image's 16384 pixels.
  ASSERT_GE(images.size(), 2u) << error;
  int64_t height = 0;
  for (const auto &image : images) {
    EXPECT_LE(image->Height(), 16384);
    height += image->Height();
  }
  // Every row is one line high: the images hold all of them and their margins, nothing more.
  EXPECT_EQ(height, kRows * pitch + 8 * static_cast<int64_t>(images.size()));

  std::string note;
  ASSERT_TRUE(picture.Write(&error, &note)) << error;
  // Each image's file must exist and must be named in the note that Write fills.
  for (const std::string &name : ImageNames(settings.png, images.size())) {
    EXPECT_TRUE(std::filesystem::exists(name)) << name;
    EXPECT_NE(note.find(name), std::string::npos) << note;
  }
  // The name one past the last image must not exist, so Write made no more files than Images gave.
  EXPECT_FALSE(std::filesystem::exists(ImageNames(settings.png, images.size() + 1).back()));

  int32_t pages = 0;
  // Pdf writes a second copy and reports its page count; the checks below read the file Write made
  // and compare its /Count with that count.
  ASSERT_TRUE(picture.Pdf(settings.pdf + ".again", &error, &pages)) << error;
  const PageSize page = PageOfTheLocale();
  // The locale's page height, less 72 and four pitches, divided by the pitch and rounded down; the
  // page count then rounds up. Height 842 with pitch 80 gives (842 − 72 − 320) / 80 = 5 rows, so
  // (450 + 4) / 5 = 90 pages.
  const int64_t rows_per_page = (page.height - 72 - 4 * pitch) / pitch;
  EXPECT_EQ(pages, (kRows + rows_per_page - 1) / rows_per_page);
  const std::vector<uint8_t> bytes = test_support::ReadAll(settings.pdf);
  const std::string pdf(bytes.begin(), bytes.end());
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 " + std::to_string(page.width) + " " +
                     std::to_string(page.height) + " ]"),
            std::string::npos);
  const std::string count = "/Count " + std::to_string(pages);
  const size_t at = pdf.find(count);
  ASSERT_NE(at, std::string::npos);
  // A digit must not follow, so "/Count 9" cannot pass by matching the start of "/Count 90".
  EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(pdf[at + count.size()])));
}

TEST(ConcordPictureTest, FurtherImagesAreNamedAfterTheFirst) {
  const struct {
    const char *png;
    std::vector<std::string> names;
  } cases[] = {
      {"c.png", {"c.png", "c-2.png", "c-3.png"}},
      {"out/lines.v1.png", {"out/lines.v1.png", "out/lines.v1-2.png", "out/lines.v1-3.png"}},
      {"dir.d/plain", {"dir.d/plain", "dir.d/plain-2", "dir.d/plain-3"}},
      {".hidden", {".hidden", ".hidden-2", ".hidden-3"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.png);
    // Further names get "-N" before the extension, which is split at the last dot of the last path
    // component. A dot in a folder name ("dir.d") does not count, and a name whose only dot leads
    // (".hidden") has no extension.
    EXPECT_EQ(ImageNames(c.png, 3), c.names);
  }
}

TEST(ConcordPictureTest, LocaleFollowsTheFirstStrongCharacter) {
  const struct {
    const char16_t *text;
    uint32_t lcid;
  } cases[] = {{u"12 \u05D0 b", 0x040D}, {u"(b \u05D0)", 0x0409}, {u"\u0644 x", 0x040D},
               {u"123 ...", 0x0409},     {u"", 0x0409},           {u"\xD800 \u05D0", 0x040D}};
  // Digits, spaces and brackets are passed over until the first letter with a strong direction. A
  // Hebrew or Arabic letter gives 0x040D; a Latin letter, no strong letter at all, or empty text
  // gives 0x0409. The lone surrogate in the last case is skipped, and the Hebrew letter after it
  // decides.
  for (const auto &c : cases) EXPECT_EQ(LocaleOfFirstStrongCharacter(c.text), c.lcid);
}

}  // namespace
}  // namespace qv7
