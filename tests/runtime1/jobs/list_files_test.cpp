// Stop and lemma lists read from files: the encodings a list file comes in, the lemma layouts
// (arrow lines, tab pairs, forms on lines of their own), the files refused with the line that
// failed, and look-ups that merge case as the word counter does.
#include "runtime1/jobs/list_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/utf16_text.h"
#include "runtime1/corpus/corpus_reports.h"
#include "test_support.h"

namespace qv7 {
namespace {

using test_support::TempDir;

// Each character of the view becomes one byte unchanged, so escapes such as "\xC3\xA9" reach the
// file exactly as written, with no re-encoding.
std::vector<uint8_t> Bytes(std::string_view s) {
  return std::vector<uint8_t>(s.begin(), s.end());
}

// UTF-16 little-endian bytes of ASCII-and-Latin-1 text, with the mark.
std::vector<uint8_t> Utf16LE(std::u16string_view s, bool big_endian = false) {
  // The mark comes first: FF FE with the default, FE FF when big_endian is true, so the same
  // helper also builds the big-endian case despite its name.
  std::vector<uint8_t> bytes =
      big_endian ? std::vector<uint8_t>{0xFE, 0xFF} : std::vector<uint8_t>{0xFF, 0xFE};
  for (const char16_t c : s) {
    const auto lo = static_cast<uint8_t>(c & 0xFF), hi = static_cast<uint8_t>(c >> 8);
    bytes.push_back(big_endian ? hi : lo);
    bytes.push_back(big_endian ? lo : hi);
  }
  return bytes;
}

TEST(ListFileText, ReadsEveryEncodingAListComesIn) {
  const struct {
    const char *what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"UTF-8 without a signature", Bytes("caf\xC3\xA9\n")},
      {"UTF-8 with the signature", Bytes("\xEF\xBB\xBF"
                                         "caf\xC3\xA9\n")},
      {"UTF-16 little-endian", Utf16LE(u"caf\u00E9\n")},
      {"UTF-16 big-endian", Utf16LE(u"caf\u00E9\n", true)},
      {"8-bit Windows-1252", Bytes("caf\xE9\n")},
  };
  // One directory and one file name serve every case; WriteAll replaces list.txt before each read,
  // so a case never sees the bytes of the one before it.
  TempDir dir;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    test_support::WriteAll(dir / "list.txt", c.bytes);
    // The 1252 given here goes with the case labelled Windows-1252, whose lone E9 byte is not
    // valid UTF-8; the other four cases carry UTF-8 or a mark of their own.
    const std::u16string text = ListFileText(dir / "list.txt", {false, 1252});
    // All five byte forms must give the single entry "café": a signature or byte-order mark left
    // in the text would be glued to that word and make the vector differ.
    EXPECT_EQ(StopWordsOfText(text, "list.txt", {}), std::vector<std::u16string>{u"caf\u00E9"});
  }
}

TEST(ListFileText, AFileThatCannotBeReadIsNamed) {
  TempDir dir;
  // Only platform::Error is caught, so any other exception type escapes and fails the test; the
  // message must also name the file, not just the failure.
  try {
    ListFileText(dir / "missing.txt", {});
    FAIL() << "no error";
  } catch (const platform::Error &error) {
    EXPECT_NE(std::string(error.what()).find("missing.txt"), std::string::npos) << error.what();
  }
}

TEST(LemmaPairsOfText, ReadsTheLayoutsLineByLine) {
  using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;
  const struct {
    const char *what;
    std::u16string text;
    bool allow_commas;
    Pairs pairs;
  } cases[] = {
      {"arrow line",
       u"GO -> went, goes, gone\r\n",
       false,
       {{u"GO", u"went"}, {u"GO", u"goes"}, {u"GO", u"gone"}}},
      {"forms on the lines after an arrow line",
       u"GO -> went\ngoes\n; a comment\nBE -> is\n",
       false,
       {{u"GO", u"went"}, {u"GO", u"goes"}, {u"BE", u"is"}}},
      {"tab pairs, lemma first",
       u"go\twent\ngo\tgoes\r\nbe\tis",
       false,
       {{u"go", u"went"}, {u"go", u"goes"}, {u"be", u"is"}}},
      {"further tab fields are forms",
       u"go\twent\tgone\n",
       false,
       {{u"go", u"went"}, {u"go", u"gone"}}},
      {"layouts mixed", u"be\tis\nGO -> went\n", false, {{u"be", u"is"}, {u"GO", u"went"}}},
      {"a form equal to its headword but for case is no entry",
       u"go -> Go, went\n",
       false,
       {{u"go", u"went"}}},
      {"commas allowed in forms", u"one -> 1,0\n", true, {{u"one", u"1,0"}}},
      {"blank lines and comments around",
       u"\n;x -> y\n  \ngo -> went\n\n",
       false,
       {{u"go", u"went"}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Pairs got;
    // Pairs are flattened to headword/form in the order returned, so the expected vectors also fix
    // the order: file order, and one pair per form.
    for (const LemmaPair &pair : LemmaPairsOfText(c.text, "l.txt", {c.allow_commas, 0}))
      got.emplace_back(pair.headword, pair.form);
    EXPECT_EQ(got, c.pairs);
  }
}

TEST(LemmaPairsOfText, AListThatYieldsNothingSaysWhichLineAndWhy) {
  const struct {
    const char *what;
    std::u16string text;
    const char *said;
  } cases[] = {
      {"forms without a headword", u"; lemmas\nwent, gone\n", "line 2: a form without a headword"},
      {"nothing before the arrow", u" -> went\n", "line 1: no headword before '->'"},
      {"nothing before the tab", u"\tgo\n", "line 1: no headword before the tab"},
      {"only forms equal to the headword", u"go -> GO\n", "line 1: no form that differs"},
      {"only comments", u";a\n;b\n", "nothing but blank lines and ';' comments"},
      {"an empty file", u"", "nothing but blank lines and ';' comments"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    try {
      LemmaPairsOfText(c.text, "lemmas.txt", {});
      ADD_FAILURE() << "no error";
    } catch (const SettingsError &error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("lemmas.txt"), std::string::npos) << message;
      EXPECT_NE(message.find(c.said), std::string::npos) << message;
    }
  }
}

TEST(StopWordsOfText, ReadsCommaSeparatedEntriesAndRefusesAListOfNone) {
  EXPECT_EQ(StopWordsOfText(u"the, of\r\nand\n;is\n", "s", {}),
            (std::vector<std::u16string>{u"the", u"of", u"and"}));
  // A line of only blanks and commas gives no entry, and a list with no entries is refused just as
  // an empty lemma list is.
  EXPECT_THROW(StopWordsOfText(u" , ,\n", "s", {}), SettingsError);
}

TEST(ListsFromFiles, LooksUpAsTheWordCounterMergesCase) {
  // "is" appears under both be and do; the case for "Is" expects "be", the first pair given.
  const ListsFromFiles lists({{u"go", u"went"}, {u"be", u"is"}, {u"do", u"is"}}, {u"the", u"I"});
  const struct {
    std::u16string word;
    bool stop;
    std::optional<std::u16string> headword;
  } cases[] = {
      {u"The", true, std::nullopt},   {u"THE", true, std::nullopt}, {u"i", true, std::nullopt},
      {u"Went", false, u"go"},        {u"WENT", false, u"go"},      {u"Is", false, u"be"},
      {u"thee", false, std::nullopt},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.word));
    EXPECT_EQ(lists.IsStopWord(c.word), c.stop);
    // Look-ups merge case ("WENT" finds go, "i" finds "I") but return the headword as stored, and
    // they match whole words only, as "thee" shows against "the".
    EXPECT_EQ(lists.HeadwordOf(c.word), c.headword);
  }
}

// If the UTF-8 signature stayed in the text, the first headword would carry it, and
// HeadwordOf("went") would not return a plain "GO"; the stored headword also keeps its capitals.
TEST(ListsFromFiles, ReadsAUtf8ListWithASignatureWithoutGluingItToTheFirstHeadword) {
  TempDir dir;
  test_support::WriteAll(dir / "lemmas.txt", Bytes("\xEF\xBB\xBF"
                                                   "GO -> went\ncaf\xC3\xA9 -> "
                                                   "caf\xC3\xA9s\n"));
  test_support::WriteAll(dir / "stop.txt", Bytes("\xD9\x81\xD9\x8A\n"));  // Arabic "in"
  const ListsFromFiles lists(dir / "lemmas.txt", dir / "stop.txt", {});
  EXPECT_EQ(lists.HeadwordOf(u"went"), u"GO");
  EXPECT_EQ(lists.HeadwordOf(u"caf\u00E9s"), u"caf\u00E9");
  EXPECT_TRUE(lists.IsStopWord(u"\u0641\u064A"));
}

}  // namespace
}  // namespace qv7
