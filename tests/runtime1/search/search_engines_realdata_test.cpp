// The engine over the texts of the Brown corpus: the hits of a few search words, and the words
// counted at each hit, agree with a plain loop over the text written here, for 8-bit and UTF-16
// buffers alike.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/utf16_text.h"
#include "platform/zip_archive.h"
#include "runtime1/files/WinGenOk.h"
#include "runtime1/search/search_engines.h"

namespace {

constexpr uint32_t kEnglishUS = 0x0409;

struct PlainHit {
  size_t start, hc, ex;
  int32_t words;
  friend bool operator==(const PlainHit &, const PlainHit &) = default;
};

bool WordChar(unsigned char c) {
  return std::isalnum(c) != 0;
}
bool White(unsigned char c) {
  return std::isspace(c) != 0 || std::iscntrl(c) != 0;
}
bool Separator(unsigned char c) {
  return White(c) || std::ispunct(c) != 0;
}

// The text of Brown is plain ASCII: letters and digits are word characters, and a word start is
// a white character followed by anything else (the text's end included).
class PlainSearch {
 public:
  explicit PlainSearch(const std::string &text) : text_(text), words_before_(text.size() + 1, 0) {
    for (size_t k = 0; k < text.size(); ++k) {
      const bool starts = White(At(k)) && (k + 1 >= text.size() || !White(At(k + 1)));
      words_before_[k + 1] = words_before_[k] + (starts ? 1 : 0);
    }
  }

  // Hits of words separated by single search-word spaces: each word compared ignoring case,
  // each space taking one separator and then the run of white characters after it. Bounded on
  // the left, and on the right unless right_open, when the hit extends over the word's rest.
  std::vector<PlainHit> Find(const std::vector<std::string> &words, bool right_open) const {
    std::vector<PlainHit> hits;
    for (size_t i = 0; i < text_.size(); ++i) {
      if (i > 0 && WordChar(At(i - 1))) continue;
      size_t j = i;
      bool ok = true;
      for (size_t w = 0; ok && w < words.size(); ++w) {
        if (w > 0) ok = SpaceAt(j);
        ok = ok && WordAt(words[w], j);
      }
      if (!ok) continue;
      size_t end = j;
      while (end < text_.size() && WordChar(At(end))) ++end;
      if (!right_open && end != j) continue;
      hits.push_back({i, end - i, j - i, words_before_[i + 1]});
    }
    return hits;
  }

 private:
  unsigned char At(size_t k) const { return static_cast<unsigned char>(text_[k]); }
  bool SpaceAt(size_t &j) const {
    if (j >= text_.size() || !Separator(At(j))) return false;
    while (j + 1 < text_.size() && White(At(j)) && White(At(j + 1))) ++j;
    ++j;
    return true;
  }
  bool WordAt(const std::string &word, size_t &j) const {
    for (const char c : word) {
      if (j >= text_.size() || std::tolower(At(j)) != c) return false;
      ++j;
    }
    return true;
  }

  const std::string &text_;
  std::vector<int32_t> words_before_;
};

template <typename View>
std::vector<PlainHit> EngineHits(View text, const TSearch_word_format_rec &word) {
  Global_in_heading = false;
  const bool unicode = std::is_same_v<View, std::u16string_view>;
  TSearchAndDoEngine engine(unicode, true, kEnglishUS);
  std::vector<PlainHit> hits;
  EXPECT_TRUE(engine.PrepareFirst(
      text, 0, 0,
      [&](TSearchAndDoEngine &, TSearchFound_Rec &hit) {
        hits.push_back({static_cast<size_t>(hit.hit_pos_in_characters),
                        static_cast<size_t>(hit.hit_characters),
                        static_cast<size_t>(hit.exact_hit_len), hit.count_stats.number[0]});
        return true;
      },
      nullptr));
  EXPECT_TRUE(engine.SearchAndDo(word));
  return hits;
}

TEST(BrownCorpus, EngineHitsAgreeWithAPlainLoop) {
  const std::string archive = std::string(QV7_SHARED_DATA_DIR) + "/brown.zip";
  if (!std::filesystem::exists(archive)) GTEST_SKIP() << "no " << archive;
  platform::ZipArchive zip;
  ASSERT_TRUE(zip.Open(archive));
  struct Sought {
    std::u16string typed;
    std::vector<std::string> words;
    bool right_open;
  };
  const std::vector<Sought> sought = {{u"the", {"the"}, false},
                                      {u"th*", {"th"}, true},
                                      {u"of the", {"of", "the"}, false},
                                      {u"fulton", {"fulton"}, false}};
  std::vector<size_t> totals(sought.size(), 0);
  int texts = 0;
  for (const auto &entry : zip.Entries()) {
    if (entry.is_folder) continue;
    const auto text = zip.ExtractToString(entry.index);
    ASSERT_TRUE(text.has_value()) << entry.name;
    const std::u16string wide = platform::Utf8ToUtf16(*text);
    ASSERT_EQ(wide.size(), text->size()) << entry.name << " is not plain ASCII";
    const PlainSearch plain(*text);
    for (size_t s = 0; s < sought.size(); ++s) {
      SCOPED_TRACE(entry.name + " " + platform::Utf16ToUtf8(sought[s].typed));
      const TSearch_word_format_rec word = Parsed_SearchWord({}, sought[s].typed);
      const std::vector<PlainHit> expected = plain.Find(sought[s].words, sought[s].right_open);
      ASSERT_EQ(EngineHits(std::string_view(*text), word), expected);
      ASSERT_EQ(EngineHits(std::u16string_view(wide), word), expected);
      totals[s] += expected.size();
    }
    ++texts;
  }
  EXPECT_GT(texts, 500);
  for (const size_t total : totals) EXPECT_GT(total, 0u);
}

}  // namespace
