// Every stop list of the stop-word collection (30 languages, UTF-8 without a signature) read as
// a user's search-word file: one record per non-empty line, upper-cased in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>

#include "platform/case_mapping.h"
#include "platform/locale_ids.h"
#include "platform/utf16_text.h"
#include "platform/zip_archive.h"
#include "runtime1/lists/Useful_Classes.h"
#include "test_support.h"

namespace {

// The lines of a UTF-8 text without their line ends, blanks and empty lines.
std::vector<std::u16string> NonEmptyLines(const std::string &text) {
  // Bytes up to and including space are trimmed from both ends, which removes "\r" as well.
  // Because the loop runs while start <= size, an unterminated last line is kept, and the empty
  // piece after a final "\n" is dropped.
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.pop_back();
    size_t first = 0;
    while (first < line.size() && static_cast<unsigned char>(line[first]) <= ' ') ++first;
    if (first < line.size()) lines.push_back(platform::Utf8ToUtf16(line.substr(first)));
    start = end + 1;
  }
  return lines;
}

TEST(StopWordLists, EachLoadsAsOneRecordPerLine) {
  const std::string archive = std::string(QV7_SHARED_DATA_DIR) + "/stopwords.zip";
  // The test is skipped rather than failed when the archive is absent.
  if (!std::filesystem::exists(archive)) GTEST_SKIP() << "no " << archive;
  platform::ZipArchive zip;
  ASSERT_TRUE(zip.Open(archive));
  test_support::TempDir dir;
  int lists = 0;
  for (const auto &entry : zip.Entries()) {
    if (entry.is_folder) continue;
    SCOPED_TRACE(entry.name);
    const auto text = zip.ExtractToString(entry.index);
    ASSERT_TRUE(text.has_value());
    const std::string file = dir / "words.txt";
    test_support::WriteAll(file, std::vector<uint8_t>(text->begin(), text->end()));
    TSimpleSearchlist words;
    // Each list is written to the same file in turn and loaded with the second argument false.
    ASSERT_TRUE(words.LoadFromFile(platform::Utf8ToUtf16(file), false));
    const std::vector<std::u16string> lines = NonEmptyLines(*text);
    ASSERT_EQ(words.Count(), static_cast<int32_t>(lines.size()));
    for (int32_t i = 0; i < words.Count(); ++i) {
      const TSimpleSearch_rec rec = words.GetAValue(i);
      std::u16string upper = lines[static_cast<size_t>(i)];
      // The expected word is the line upper-cased with the user's default locale. The loader must
      // also keep the same length.
      platform::UpperCaseInPlace(std::span<char16_t>(upper.data(), upper.size()),
                                 platform::kLocaleUserDefault);
      ASSERT_FALSE(rec.seek.empty()) << i;
      ASSERT_EQ(rec.seek.size(), lines[static_cast<size_t>(i)].size()) << i;
      ASSERT_EQ(rec.seek, upper) << i;
      ASSERT_EQ(rec.flags.AsByte(), 0x30) << i;
      ASSERT_EQ(rec.n_wanted, 1) << i;
    }
    ++lists;
  }
  // Every one of the 30 lists must have been checked.
  EXPECT_EQ(lists, 30);
}

}  // namespace
