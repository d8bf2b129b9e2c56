// Concordance lines of frequent words in Hebrew, Arabic and Farsi texts of the declaration of
// human rights, laid out on the recording canvas and drawn on a raster one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/char_types.h"
#include "platform/code_pages.h"
#include "platform/raster/raster_canvas.h"
#include "platform/recording_canvas.h"
#include "platform/utf16_text.h"
#include "platform/zip_archive.h"
#include "runtime1/painting/text_drawer.h"

// Fontconfig keeps its configuration and font patterns for the life of the process (Pango's
// default font map holds them) and frees them only in FcFini, which no library may call while
// others still use fontconfig. The leak checker of the sanitizer build is told to ignore them;
// every other allocation is still checked.
extern "C" const char *__lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace {

constexpr int32_t kContext = 60;
constexpr int32_t kCentre = 1000;

std::u16string TextOf(platform::ZipArchive &zip, const std::string &member, uint32_t code_page) {
  const auto index = zip.FindEntry(member);
  if (!index) return {};
  const auto bytes = zip.ExtractToString(*index);
  if (!bytes) return {};
  std::u16string text =
      code_page == 0 ? platform::Utf8ToUtf16(*bytes) : platform::ToUtf16(*bytes, code_page);
  for (char16_t &u : text)
    if (u == u'\r' || u == u'\n' || u == u'\t') u = u' ';
  return text;
}

bool IsMark(char16_t u) {
  return (platform::CharTypeOfUnit(platform::CT_CTYPE3, u) & platform::C3_NONSPACING) != 0;
}
bool IsDigit(char16_t u) {
  return (platform::CharTypeOfUnit(platform::CT_CTYPE1, u) & platform::C1_DIGIT) != 0;
}
bool IsNumberPart(const std::u16string &s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char16_t u) {
    return IsDigit(u) || u == u',' || u == u'.' || u == u':' || u == u'/' || u == u'-';
  });
}

std::u16string WithoutBlanks(std::u16string s) {
  std::erase(s, u' ');
  std::sort(s.begin(), s.end());
  return s;
}

// Every rule a person would check on one concordance line of a right-to-left text.
void CheckLine(const std::u16string &line, int32_t midpoint, int32_t hit) {
  platform::RecordingCanvas canvas;
  TWordChunkList chunks(BogStandardColoursAndTypeface, true, u' ');
  chunks.LoadFrom(line, midpoint, hit, nullptr, canvas, 0x040D, bdRightToLeft, true);
  for (int32_t i = 0; i < chunks.Count(); ++i) {
    const std::u16string &w = chunks.At(i).w;
    const std::u16string trimmed =
        w.substr(w.find_first_not_of(u' ') == std::u16string::npos ? 0 : w.find_first_not_of(u' '));
    EXPECT_FALSE(!trimmed.empty() && IsMark(trimmed[0])) << "a mark starts a chunk";
    if (i > 0 && !w.empty() && IsDigit(w[0]) && !chunks.At(i - 1).w.empty()) {
      EXPECT_FALSE(IsDigit(chunks.At(i - 1).w.back())) << "a number cut in two";
    }
  }

  TMyTextDrawer drawer;
  drawer.DrawConcText(line, midpoint, hit, canvas, 0x040D, nullptr, {0, 0, 2 * kCentre, 40}, false,
                      true, pra_screen);
  EXPECT_TRUE(drawer.text_fits_within_Rect);
  const auto &ops = canvas.Ops();
  ASSERT_FALSE(ops.empty());
  // The hit ends at the centre; the text after it runs leftwards, the text before it lies to
  // the right.
  EXPECT_NE(ops[0].text.find(line.substr(static_cast<size_t>(midpoint - 1), 1)),
            std::u16string::npos);
  EXPECT_EQ(ops[0].rect.right, kCentre);
  std::u16string painted;
  for (const auto &op : ops) {
    EXPECT_EQ(op.rect.top, ops[0].rect.top);
    painted += op.text;
  }
  EXPECT_EQ(WithoutBlanks(painted), WithoutBlanks(line));
  // Numbers read left to right: runs of digits and separators side by side, read left to
  // right, occur in the line as painted.
  std::vector<const platform::CanvasOp *> by_x;
  for (const auto &op : ops) by_x.push_back(&op);
  std::sort(by_x.begin(), by_x.end(),
            [](const auto *a, const auto *b) { return a->rect.left < b->rect.left; });
  for (size_t i = 0; i < by_x.size();) {
    std::u16string run;
    size_t parts = 0;
    for (; i < by_x.size() && IsNumberPart(by_x[i]->text); ++i, ++parts) run += by_x[i]->text;
    if (parts > 1 && std::any_of(run.begin(), run.end(), IsDigit)) {
      EXPECT_NE(line.find(run), std::u16string::npos) << platform::Utf16ToUtf8(run);
    }
    if (parts == 0) ++i;
  }
}

TEST(TextDrawerRealdataTest, RightToLeftConcordancesOfFrequentWords) {
  const std::string archive = std::string(QV7_SHARED_DATA_DIR) + "/udhr.zip";
  if (!std::filesystem::exists(archive)) GTEST_SKIP() << "no " << archive;
  platform::ZipArchive zip;
  ASSERT_TRUE(zip.Open(archive));
  const struct {
    const char *member;
    uint32_t code_page;
    const char16_t *word;
  } texts[] = {
      {"udhr/Hebrew_Ivrit-UTF8", 0, u"\u05DB\u05DC"},
      {"udhr/Hebrew_Ivrit-Hebrew", 1255, u"\u05DB\u05DC"},
      {"udhr/Arabic_Alarabia-Arabic", 1256, u"\u0641\u064A"},
      {"udhr/Farsi_Persian-UTF8", 0, u"\u0647\u0631"},
  };
  for (const auto &t : texts) {
    SCOPED_TRACE(t.member);
    const std::u16string text = TextOf(zip, t.member, t.code_page);
    ASSERT_FALSE(text.empty());
    TSearchWordItems items;
    items.AddedSearchWords(t.word);
    const TQVInt64List hits = FindBoundedSWPositionsInString(items, text);
    ASSERT_GT(hits.Count(), 5);
    auto image = platform::RasterCanvas::ForImage(2 * kCentre, 30 * hits.Count() + 30);
    ASSERT_TRUE(image);
    for (int32_t i = 0; i < hits.Count(); ++i) {
      const int32_t start = LoInt64(hits.GetAValue(i)) - 1;
      const int32_t hit = HiInt64(hits.GetAValue(i)) - 1 - start;
      const int32_t from = std::max(0, start - kContext);
      const int32_t length = std::min<int32_t>(static_cast<int32_t>(text.size()) - from,
                                               start - from + hit + kContext);
      const std::u16string line =
          text.substr(static_cast<size_t>(from), static_cast<size_t>(length));
      SCOPED_TRACE(platform::Utf16ToUtf8(line));
      CheckLine(line, start - from + 1, hit);
      // The same line drawn for people.
      TMyTextDrawer drawer;
      drawer.DrawConcText(line, start - from + 1, hit, *image, 0x040D, nullptr,
                          {0, 30 * i, 2 * kCentre, 30 * i + 30}, false, true, pra_screen);
    }
    int dark = 0;
    for (int32_t x = 0; x < image->Width(); x += 3)
      for (int32_t y = 0; y < image->Height(); y += 3)
        if (image->PixelAt(x, y).value_or(0xFFFFFF) == 0) ++dark;
    EXPECT_GT(dark, 100);
  }
}

}  // namespace
