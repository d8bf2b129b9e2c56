// The walker on the Brown corpus archive: a zip mask takes exactly its 500 texts and leaves out
// its folder entry, README, CONTENTS and cats.txt.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/utf16_text.h"
#include "runtime1/corpus/PeruseDir.h"

namespace {

TEST(BrownCorpus, AZipMaskTakesTheFiveHundredTexts) {
  const std::string data = QV7_SHARED_DATA_DIR;
  if (!std::filesystem::exists(data + "/brown.zip")) GTEST_SKIP() << "no " << data << "/brown.zip";
  TPeruseDir walker(u"brown.zip", u"*", u"*/c???", u"", u"", true, true, false, false, false);
  int32_t problems = 0;
  walker.fOnZipProblem = [&](TPeruseDir &) { ++problems; };
  TMySearchRecList list;
  EXPECT_FALSE(walker.HandleAllFilesIn(platform::Utf8ToUtf16(data), &list));  // no plain file
  EXPECT_EQ(problems, 0);
  ASSERT_EQ(list.Count(), 500);
  EXPECT_EQ(walker.ftotal_files_in_zips, 500);
  const std::u16string first = list.GetAMySearchRec(0).ShortName;
  EXPECT_TRUE(first.ends_with(u"/brown.zip/brown/ca01")) << platform::Utf16ToUtf8(first);
  EXPECT_EQ(list.GetAMySearchRec(0).Size, 20187);
  EXPECT_EQ(list.GetAMySearchRec(0).Number_Within_Zip, 2);
}

}  // namespace
