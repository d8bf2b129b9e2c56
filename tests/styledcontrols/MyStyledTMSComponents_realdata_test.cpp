// A column list box filled with lines of the declaration of human rights in four scripts:
// every piece of every row is drawn inside its own column, numbers and right-to-left lines
// included.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/code_pages.h"
#include "platform/recording_canvas.h"
#include "platform/utf16_text.h"
#include "platform/zip_archive.h"
#include "styledcontrols/MyStyledTMSComponents.h"

namespace {

// The non-empty lines of a member, tabs made spaces.
std::vector<std::u16string> LinesOf(platform::ZipArchive &zip, const std::string &member,
                                    uint32_t code_page) {
  std::vector<std::u16string> lines;
  const auto index = zip.FindEntry(member);
  if (!index) return lines;
  const auto bytes = zip.ExtractToString(*index);
  if (!bytes) return lines;
  const std::u16string text =
      code_page == 0 ? platform::Utf8ToUtf16(*bytes) : platform::ToUtf16(*bytes, code_page);
  std::u16string line;
  for (const char16_t c : text) {
    if (c == u'\n' || c == u'\r') {
      if (line.find_first_not_of(u' ') != std::u16string::npos) lines.push_back(line);
      line.clear();
    } else {
      line += c == u'\t' ? u' ' : c;
    }
  }
  return lines;
}

TEST(StyledColumnListboxRealdata, EveryPieceOfUdhrLinesStaysInItsColumn) {
  const std::string archive = std::string(QV7_SHARED_DATA_DIR) + "/udhr.zip";
  if (!std::filesystem::exists(archive)) GTEST_SKIP() << "no " << archive;
  platform::ZipArchive zip;
  ASSERT_TRUE(zip.Open(archive));
  const struct {
    const char *member;
    uint32_t code_page;
  } texts[] = {
      {"udhr/Arabic_Alarabia-Arabic", 1256},
      {"udhr/Hebrew_Ivrit-UTF8", 0},
      {"udhr/Chinese_Mandarin-UTF8", 0},
      {"udhr/Russian-UTF8", 0},
  };
  for (const auto &t : texts) {
    SCOPED_TRACE(t.member);
    const std::vector<std::u16string> lines = LinesOf(zip, t.member, t.code_page);
    ASSERT_GT(lines.size(), 20u);
    THeaderControl header;
    TStyledColumnListbox box;
    box.bounds = {25, 10, 604, 400};  // placed away from its parent's corner
    box.SetHeaderControl(&header);
    box.DefineHeaders({{u"No.", 10}, {u"Start", 30}, {u"Line", 45}, {u"Length", 15}}, false);
    auto lists = std::make_shared<TArrayOfStringLists>(1);
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::u16string &line = lines[i];
      const std::string n = std::to_string(i + 1), length = std::to_string(line.size());
      (*lists)[0].Add(std::u16string(n.begin(), n.end()) + u'\t' + line.substr(0, 12) + u'\t' +
                      line + u'\t' + std::u16string(length.begin(), length.end()));
    }
    box.SetStringData(lists, 4, 0);
    ASSERT_EQ(box.ItemCount(), static_cast<int32_t>(lines.size()));
    for (int32_t i = 0; i < box.ItemCount(); ++i) {
      platform::RecordingCanvas canvas;
      box.DrawItem(canvas, i, {0, 0, box.ClientWidth(), 20}, 0);
      int32_t k = 0;
      for (const platform::CanvasOp &op : canvas.Ops()) {
        if (op.kind != platform::CanvasOpKind::text) continue;
        const TColumnSize column = box.GetColumnSize(k);
        SCOPED_TRACE(platform::Utf16ToUtf8(op.text));
        EXPECT_GE(op.rect.left, column.left) << "row " << i << " column " << k;
        EXPECT_LE(op.rect.right, column.left + column.width) << "row " << i << " column " << k;
        ++k;
      }
      EXPECT_EQ(k, 4) << "row " << i;
    }
  }
}

}  // namespace
