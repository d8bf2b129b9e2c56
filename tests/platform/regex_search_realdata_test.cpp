// Regular-expression search on the Brown corpus: the scan for a pattern's leading literal finds
// exactly the matches of ICU's own search from every place, and the corpus's ASCII bytes
// searched as they are give the matches of their UTF-16.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/regex_search.h"
#include "platform/utf16_text.h"
#include "platform/zip_archive.h"

namespace {

using platform::RegexMatch;
using platform::RegexSearch;

// Texts of every genre of the corpus (ca01, cb01 ... cr01 and the next few of each), joined.
std::u16string BrownSample(const std::string &archive_name) {
  platform::ZipArchive archive;
  std::string error;
  EXPECT_TRUE(archive.Open(archive_name, &error)) << error;
  std::string text;
  for (char genre = 'a'; genre <= 'r'; ++genre) {
    for (int number = 1; number <= 4; ++number) {
      const std::string name = std::string("brown/c") + genre + "0" + std::to_string(number);
      const auto index = archive.FindEntry(name);
      if (!index) continue;
      const auto bytes = archive.ExtractToString(*index);
      if (bytes) text += *bytes;
    }
  }
  return platform::Utf8ToUtf16(text);
}

TEST(RegexSearchOnBrown, TheLiteralScanFindsWhatIcuFinds) {
  const std::string data = QV7_SHARED_DATA_DIR;
  if (!std::filesystem::exists(data + "/brown.zip")) GTEST_SKIP() << "no " << data << "/brown.zip";
  const std::u16string text = BrownSample(data + "/brown.zip");
  ASSERT_GT(text.size(), 500000u);
  const std::string ascii = platform::Utf16ToUtf8(text);
  ASSERT_EQ(ascii.size(), text.size());  // the corpus is ASCII
  const std::u16string patterns[] = {u"\\bthe[a-z]*\\b", u"tion\\b", u"\\bsaid/vbd\\s+\\S+",
                                     u"in(?=g/)", u"\\bNN-TL\\b"};
  for (const std::u16string &pattern : patterns) {
    for (const bool case_sensitive : {false, true}) {
      SCOPED_TRACE(platform::Utf16ToUtf8(pattern) + (case_sensitive ? " --case" : ""));
      std::string error;
      const auto search = RegexSearch::Compile(pattern, case_sensitive, &error);
      ASSERT_NE(search, nullptr) << error;
      EXPECT_TRUE(search->HasLiteralPrefilter());
      std::vector<RegexMatch> scanned, plain;
      ASSERT_TRUE(search->FindAll(text, 60000, scanned, &error)) << error;
      search->UseLiteralPrefilter(false);
      ASSERT_TRUE(search->FindAll(text, 60000, plain, &error)) << error;
      ASSERT_EQ(scanned.size(), plain.size());
      for (size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(scanned[i].start, plain[i].start) << "match " << i;
        ASSERT_EQ(scanned[i].length, plain[i].length) << "match " << i;
      }
      if (pattern != u"\\bNN-TL\\b" || !case_sensitive) {
        EXPECT_FALSE(plain.empty());
      }
      std::vector<RegexMatch> bytes;
      for (const bool scan : {false, true}) {
        search->UseLiteralPrefilter(scan);
        ASSERT_TRUE(search->FindAllAscii(ascii, 60000, bytes, &error)) << error;
        ASSERT_EQ(bytes.size(), plain.size());
        for (size_t i = 0; i < plain.size(); ++i) {
          ASSERT_EQ(bytes[i].start, plain[i].start) << "match " << i;
          ASSERT_EQ(bytes[i].length, plain[i].length) << "match " << i;
        }
      }
    }
  }
}

}  // namespace
