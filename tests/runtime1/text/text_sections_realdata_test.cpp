// The type arrays of the Brown corpus texts: the 8-bit and the UTF-16 array of each text agree,
// and the word starts counted over them agree with a count of the text's tokens. The inaugural
// addresses with section markers put in: the markers change no count.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/utf16_text.h"
#include "platform/zip_archive.h"
#include "runtime1/text/text_section_boundaries.h"

namespace {

constexpr uint32_t kEnglishUS = 0x0409;

TEST(BrownCorpus, WordStartsOfEveryTextAgreeWithItsTokens) {
  const std::string archive = std::string(QV7_SHARED_DATA_DIR) + "/brown.zip";
  if (!std::filesystem::exists(archive)) GTEST_SKIP() << "no " << archive;
  platform::ZipArchive zip;
  ASSERT_TRUE(zip.Open(archive));
  int texts = 0;
  for (const auto &entry : zip.Entries()) {
    if (entry.is_folder) continue;
    const auto text = zip.ExtractToString(entry.index);
    ASSERT_TRUE(text.has_value()) << entry.name;
    const TCharTypeArray narrow = BuildCharTypeArray(std::string_view(*text), kEnglishUS);
    const TCharTypeArray wide = BuildCharTypeArray(platform::Utf8ToUtf16(*text), kEnglishUS);
    ASSERT_EQ(narrow, wide) << entry.name;

    // A word start is a space, tab or line break followed by anything else, the text's end
    // included (where the next chunk's first word would begin).
    int32_t expected = 0;
    for (size_t k = 0; k < text->size(); ++k) {
      const auto white = [&](size_t i) {
        return i < text->size() && ((*text)[i] == ' ' || (*text)[i] == '\t' || (*text)[i] == '\n' ||
                                    (*text)[i] == '\r');
      };
      if (white(k) && !white(k + 1)) ++expected;
    }
    TSearchStatsRec stats;
    bool in_heading = false;
    CountTextSections(narrow, static_cast<int32_t>(text->size()), stats, in_heading, {});
    EXPECT_EQ(stats.number[kCountWord], expected) << entry.name;
    EXPECT_EQ(stats.number[kCountSentence], 0);
    ++texts;
  }
  EXPECT_GT(texts, 500);
}

int32_t g_sentence_words = 0;
int32_t g_paragraph_words = 0;
void AddSentence(int32_t, int32_t ends_at) {
  g_sentence_words += ends_at;
}
void AddParagraph(int32_t, int32_t ends_at) {
  g_paragraph_words += ends_at;
}

// The type array of a text with markers put in as a concordancer puts them: a sentence end
// after each ".", "?" or "!" followed by white space, a sentence start before the first word
// after it, and a paragraph start before the first word of each line. Counts them into found.
TCharTypeArray WithMarkers(std::string_view text, TTagsFoundArray &found) {
  const TCharTypeArray plain = BuildCharTypeArray(text, kEnglishUS);
  const auto white = [&](size_t i) { return IsWhiteType(plain[i]); };
  const auto put = [&](TCharTypeArray &out, TTextMarkerCode code) {
    out.push_back(kMarkerBit | code);
    ++found[code - marker_sentence_start];
  };
  TCharTypeArray marked;
  bool sentence_ended = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool word_begins = !white(i) && (i == 0 || white(i - 1));
    if (word_begins && (i == 0 || text[i - 1] == '\n' || text[i - 1] == '\t'))
      put(marked, marker_paragraph_start);
    if (word_begins && sentence_ended) put(marked, marker_sentence_start);
    if (word_begins) sentence_ended = false;
    marked.push_back(plain[i]);
    const char c = text[i];
    if ((c == '.' || c == '?' || c == '!') && i + 1 < text.size() && white(i + 1)) {
      put(marked, marker_sentence_end);
      sentence_ended = true;
    }
  }
  return marked;
}

TEST(InauguralAddresses, MarkersChangeNoWordCountAndSentencesAddUpToTheWords) {
  const std::string archive = std::string(QV7_SHARED_DATA_DIR) + "/inaugural.zip";
  if (!std::filesystem::exists(archive)) GTEST_SKIP() << "no " << archive;
  platform::ZipArchive zip;
  ASSERT_TRUE(zip.Open(archive));
  HandleSentenceEndProc = AddSentence;
  HandleParagraphEndProc = AddParagraph;
  int texts = 0;
  for (const auto &entry : zip.Entries()) {
    if (entry.is_folder) continue;
    const auto text = zip.ExtractToString(entry.index);
    ASSERT_TRUE(text.has_value()) << entry.name;
    const TCharTypeArray plain = BuildCharTypeArray(std::string_view(*text), kEnglishUS);
    TSearchStatsRec unmarked;
    bool in_heading = false;
    CountTextSections(plain, static_cast<int32_t>(text->size()), unmarked, in_heading, {});

    TTagsFoundArray found{};
    TCharTypeArray marked = WithMarkers(*text, found);
    const size_t count = marked.size();
    marked.resize(count + kCharTypeSpareWords, 0);
    g_sentence_words = g_paragraph_words = 0;
    TSearchStatsRec stats;
    CountTextSections(marked, static_cast<int32_t>(count), stats, in_heading, found);

    const int32_t words = unmarked.number[kCountWord];
    EXPECT_EQ(stats.number[kCountWord], words) << entry.name;
    EXPECT_EQ(stats.number[kCountSentence], found[1]) << entry.name;
    EXPECT_EQ(g_sentence_words + stats.position[kCountSentence], words) << entry.name;
    EXPECT_EQ(g_paragraph_words + stats.position[kCountParagraph], words) << entry.name;
    ++texts;
  }
  HandleSentenceEndProc = IgnoreTextSectionEnd;
  HandleParagraphEndProc = IgnoreTextSectionEnd;
  EXPECT_GT(texts, 50);
}

}  // namespace
