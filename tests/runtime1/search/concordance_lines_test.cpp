// The concordance line of a hit: contexts cut at the width but never inside a character (a
// surrogate pair of UTF-16 text, a double-byte character of an 8-bit text), tabs and breaks as
// spaces, sort words; the running words of a text; the one table of columns.
#include "runtime1/search/concordance_lines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/utf16_text.h"
#include "runtime1/text/sentences_and_words.h"
#include "runtime1/text/text_files.h"
#include "runtime1/text/text_section_boundaries.h"

namespace qv7 {
namespace {

// Wraps the given bytes as a whole file for SearchedText to read.
platform::WholeFile BytesOf(const std::string &bytes) {
  return platform::WholeFile(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// UTF-16LE with its mark.
std::string Utf16Bytes(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    // Low byte first, then high, as the FF FE mark announces.
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

TSearchFound_Rec HitAt(size_t start, size_t length) {
  TSearchFound_Rec hit;
  // Both hit lengths get the same count.
  hit.hit_pos_in_characters = static_cast<int32_t>(start);
  hit.hit_characters = hit.exact_hit_len = static_cast<int32_t>(length);
  return hit;
}

TEST(ConcordanceLines, ContextsAreCutAtTheWidthNeverInsideACharacter) {
  // U+1F600 is the pair D83D DE00; 0x82 0xA0 is one character of code page 932 (HIRAGANA A).
  const std::u16string pair = u"\U0001F600";
  // Starts and widths are in the text's characters: UTF-16 units, or bytes of an 8-bit text. In
  // the pair cases, "a", the pair, "x", "y" and a blank fill units 0 to 5. A width of 4 before
  // "cat" at 6 would begin on the pair's low half at unit 2, so the whole pair is dropped; a width
  // of 5 begins at 1 and keeps it.
  const struct {
    const char *what;
    std::string bytes;
    SearchedTextSettings how;
    size_t start, length, width;
    std::string left, middle, right;
  } cases[] = {
      {"ASCII", Utf16Bytes(u"one two cat three four"), {}, 8, 3, 4, "two ", "cat", " thr"},
      {"a pair at the left cut drops whole",
       Utf16Bytes(u"a" + pair + u"xy cat"),
       {},
       6,
       3,
       4,
       "xy ",
       "cat",
       ""},
      {"a pair inside the left context stays",
       Utf16Bytes(u"a" + pair + u"xy cat"),
       {},
       6,
       3,
       5,
       "\U0001F600xy ",
       "cat",
       ""},
      {"a pair at the right cut drops whole",
       Utf16Bytes(u"cat xy" + pair + u"b"),
       {},
       0,
       3,
       4,
       "",
       "cat",
       " xy"},
      {"a pair inside the right context stays",
       Utf16Bytes(u"cat xy" + pair + u"b"),
       {},
       0,
       3,
       5,
       "",
       "cat",
       " xy\U0001F600"},
      {"tabs and breaks are spaces",
       Utf16Bytes(u"a\tb\r\ncat\nd"),
       {},
       5,
       3,
       5,
       "a b  ",
       "cat",
       " d"},
      {"a double-byte character at the left cut drops whole",
       "ab\x82\xA0xy cat",
       {0x0411, true, 932, true, false, false},
       7,
       3,
       4,
       "xy ",
       "cat",
       ""},
      {"one inside the left context stays",
       "ab\x82\xA0xy cat",
       {0x0411, true, 932, true, false, false},
       7,
       3,
       5,
       "\xE3\x81\x82xy ",
       "cat",
       ""},
      {"one at the right cut drops whole",
       "cat x\x82\xA0z",
       {0x0411, true, 932, true, false, false},
       0,
       3,
       3,
       "",
       "cat",
       " x"},
      {"lead bytes in a row",
       "\x82\x82\x82\xA0 cat",
       {0x0411, true, 932, true, false, false},
       5,
       3,
       4,
       "\xE3\x81\x82 ",
       "cat",
       ""},
  };
  // In the tab case, "a", tab, "b", CR and LF stand before "cat" at 5, and each becomes one blank,
  // giving "a b  ".
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    platform::WholeFile bytes = BytesOf(c.bytes);
    const SearchedText text(bytes, c.how);
    ConcordLine line;
    // The stale text shows that filling replaces the left context rather than appending to it.
    line.left = "left over";
    // No sort word is asked for; only the three contexts are checked.
    FillConcordLine(HitAt(c.start, c.length), text, {c.width, SortWord::kNone, 0x0409}, line);
    EXPECT_EQ(line.left, c.left);
    EXPECT_EQ(line.middle, c.middle);
    EXPECT_EQ(line.right, c.right);
  }
}

TEST(ConcordanceLines, EightBitTextsStayBytesOrBecomeUtf16) {
  const std::string latin = "caf\xE9 cat";
  const struct {
    const char *what;
    SearchedTextSettings how;
    bool eight_bit;
  } cases[] = {
      {"a one-byte page that is the locale's", {0x0409, false, 1252}, true},
      {"as bytes when asked", {0x0419, true, 1252, true}, true},
      {"not the locale's page: converted", {0x0419, true, 1252}, false},
      {"UTF-16 wanted", {0x0409, false, 1252, false, true}, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    platform::WholeFile bytes = BytesOf(latin);
    const SearchedText text(bytes, c.how);
    // Whether the text stays 8-bit depends on the settings. In each case size() equals the byte
    // count, and "é" comes out as the same UTF-8 bytes.
    EXPECT_EQ(text.eight_bit(), c.eight_bit);
    EXPECT_EQ(text.size(), latin.size());
    std::string shown;
    text.AppendUtf8(0, text.size(), shown);
    EXPECT_EQ(shown, "caf\xC3\xA9 cat");
  }
}

TEST(ConcordanceLines, SortWordsAreTheNearestWordsUpperCased) {
  platform::WholeFile bytes = BytesOf(Utf16Bytes(u"the big cat. sat"));
  const SearchedText text(bytes, {});
  ConcordLine line;
  // With kLeft the word nearest the hit on the left is filled, upper-cased, and the right word is
  // empty.
  FillConcordLine(HitAt(8, 3), text, {20, SortWord::kLeft, 0x0409}, line);
  EXPECT_EQ(line.left_word, u"BIG");
  EXPECT_EQ(line.right_word, u"");
  // Reusing the line shows that kRight empties the left word. The full stop after "cat" is not a
  // word, so the right word is "SAT".
  FillConcordLine(HitAt(8, 3), text, {20, SortWord::kRight, 0x0409}, line);
  EXPECT_EQ(line.left_word, u"");
  EXPECT_EQ(line.right_word, u"SAT");
}

// The words of a context as the sort by words read them before: from the whole context cut at
// the width, in UTF-8, back to UTF-16.
std::u16string WordOfWholeContext(const TSearchFound_Rec &hit, const SearchedText &text,
                                  size_t width, bool left, size_t distance) {
  ConcordLine line;
  FillConcordLine(hit, text, {width, SortWord::kNone, 0x0409}, line);
  // The context goes through UTF-8 and back, so the words are cut from exactly the context
  // FillConcordLine stored.
  const std::u16string context = platform::Utf8ToUtf16(left ? line.left : line.right);
  std::vector<std::u16string> words;
  ForEachWord(context,
              [&](size_t start, size_t length) { words.push_back(context.substr(start, length)); });
  // Distance 1 is the word nearest the hit on that side; 0 or a distance past the last word gives
  // an empty string.
  if (distance == 0 || distance > words.size()) return {};
  return left ? words[words.size() - distance] : words[distance - 1];
}

// A text of random pieces: words of every length up to well past the first stretch read,
// marks that continue a word or stand alone, surrogate pairs (a letter and a symbol), tabs,
// breaks and long gaps without a word.
std::u16string MixedText(size_t pieces, uint32_t seed) {
  const std::u16string kinds[] = {
      u"ab", u"\u00DCber", u"e\u0301t\u0301", u"\U0001D400x", u"\U0001F600",  u"\u0301", u" ",
      u". ", u"\t",        u"\r\n",           u"7,5",         u"\u6F22\u5B57"};
  std::u16string text;
  uint32_t state = seed;
  // A linear congruential step whose upper 16 bits are the draw, so each seed always gives the
  // same text.
  const auto next = [&] { return state = state * 1103515245u + 12345u, state >> 16; };
  for (size_t i = 0; i < pieces; ++i) {
    const uint32_t pick = next();
    // About one piece in 29 is a run of up to 699 "q"s, and about one in 31 of the rest a run of
    // up to 699 blanks. Some contexts therefore begin or end inside a long word or a long gap.
    if (pick % 29 == 0) {
      text.append(next() % 700, u'q');  // a long word
    } else if (pick % 31 == 0) {
      text.append(next() % 700, u' ');  // a long gap
    } else {
      text += kinds[pick % std::size(kinds)];
    }
  }
  return text;
}

TEST(ConcordanceLines, ContextWordsAreThoseOfTheWholeContext) {
  for (const uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    platform::WholeFile bytes = BytesOf(Utf16Bytes(MixedText(400, seed)));
    const SearchedText text(bytes, {});
    // Widths run from 0 to 1500, hits fall at steps of 1 to 11 units with lengths 0 to 2, and
    // words are read at distances 0 to 3 on both sides. ConcordContextWord must give the word that
    // cutting the whole context gives.
    for (const size_t width : {0, 1, 7, 300, 1500})
      for (size_t at = 0; at < text.size(); at += 1 + at % 11) {
        const TSearchFound_Rec hit = HitAt(at, at % 3);
        for (const bool left : {true, false})
          for (size_t distance = 0; distance <= 3; ++distance)
            ASSERT_EQ(ConcordContextWord(hit, text, width, left, distance),
                      WordOfWholeContext(hit, text, width, left, distance))
                << "width " << width << " at " << at << (left ? " left " : " right ") << distance;
      }
  }
}

TEST(ConcordanceLines, ContextWordsOfEightBitTexts) {
  // Code page 932's double-byte characters (HIRAGANA A, 0x82 0xA0) among ASCII words.
  std::string sjis, latin;
  for (int i = 0; i < 300; ++i) {
    // For the double-byte text every fourth piece is a run of "z"s that grows with i, then a tab;
    // the others mix ASCII with two double-byte characters.
    sjis += i % 4 ? "ab \x82\xA0\x82\xA0 " : std::string(i % 300, 'z') + "\t";
    // For the single-byte text every third piece is a growing run of "x"s and a full stop; the
    // others hold "café".
    latin += i % 3 ? "caf\xE9 " : std::string(i, 'x') + ". ";
  }
  const struct {
    const char *what;
    std::string bytes;
    SearchedTextSettings how;
  } cases[] = {{"double-byte", sjis, {0x0411, true, 932, true}},
               {"single-byte", latin, {0x0409, false, 1252}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    platform::WholeFile bytes = BytesOf(c.bytes);
    const SearchedText text(bytes, c.how);
    ASSERT_TRUE(text.eight_bit());
    for (size_t at = 0; at < text.size(); at += 3) {
      // Hits start on a character's first byte, never on a trail byte.
      const size_t start = text.CharacterStartAtOrBefore(at);
      for (const bool left : {true, false})
        for (size_t distance = 1; distance <= 2; ++distance)
          ASSERT_EQ(ConcordContextWord(HitAt(start, 1), text, 400, left, distance),
                    WordOfWholeContext(HitAt(start, 1), text, 400, left, distance))
              << "at " << start << (left ? " left " : " right ") << distance;
    }
  }
}

TEST(ConcordanceLines, WordsOfATextCountItsFirstWord) {
  TSearchStatsRec counts;
  counts.number[kCountWord] = 4;
  const struct {
    const char16_t *text;
    int64_t words;
  } cases[] = {{u"one two three four five", 5}, {u" one two three four", 4}, {u"", 4}};
  for (const auto &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.text));
    const TCharTypeArray types = BuildCharTypeArray(std::u16string_view(c.text), 0x0409);
    const std::u16string_view text(c.text);
    // The span of character types is exactly the text's length.
    EXPECT_EQ(WordsOfText(counts, std::span<const uint16_t>(types.data(), text.size())), c.words);
  }
}

TEST(ConcordanceLines, OneTableOfColumns) {
  const auto &columns = ConcordColumns();
  std::set<std::string> names;
  for (const ConcordColumn &column : columns) {
    EXPECT_TRUE(names.insert(column.name).second) << column.name;
    EXPECT_NE(std::string(column.description), "");
  }
  // "hit" is second to last because the last column is the right context, which reads "R" below.
  EXPECT_STREQ(columns.front().name, "file");
  EXPECT_STREQ(columns[columns.size() - 2].name, "hit");
  TSearchFound_Rec hit = HitAt(7, 3);
  hit.search_number = 2;
  hit.count_stats.number[kCountSentence] = 5;
  hit.count_stats.position[kCountSection] = 9;
  ConcordLine line;
  line.hit = hit;
  line.left = "L";
  line.middle = "M";
  line.right = "R";
  const std::string text = "t.txt";
  const std::array<int32_t, kConcordNumberCount> numbers = ConcordNumbers(hit);
  for (size_t c = 0; c < columns.size(); ++c) {
    SCOPED_TRACE(columns[c].name);
    const ConcordCell cell = ConcordCellOf(line, text, c);
    ASSERT_EQ(std::holds_alternative<int64_t>(cell), columns[c].type == ColumnType::kInteger);
    if (columns[c].type == ColumnType::kInteger) {
      // The integer columns follow ConcordNumbers in order, one place after the file column, so
      // column c holds numbers[c - 1].
      EXPECT_EQ(std::get<int64_t>(cell), numbers[c - 1]);
    }
  }
  EXPECT_EQ(std::get<std::string_view>(ConcordCellOf(line, text, 0)), "t.txt");
  EXPECT_EQ(std::get<std::string_view>(ConcordCellOf(line, text, columns.size() - 1)), "R");
  // Column 1 holds the search number, 2 the hit position and 6 the sentence count, as set on the
  // hit above.
  EXPECT_EQ(std::get<int64_t>(ConcordCellOf(line, text, 1)), 2);
  EXPECT_EQ(std::get<int64_t>(ConcordCellOf(line, text, 2)), 7);
  EXPECT_EQ(std::get<int64_t>(ConcordCellOf(line, text, 6)), 5);   // sentences
  EXPECT_EQ(std::get<int64_t>(ConcordCellOf(line, text, 13)), 9);  // pos_in_section
}

// docs/concordance-lines.md shows the table as it is: one row per column, in order, with its type
// and description.
TEST(ConcordanceLines, TheDocsShowTheTable) {
  // The path comes from the QV7_TEST_FIXTURES_DIR macro.
  std::ifstream in(std::string(QV7_TEST_FIXTURES_DIR) + "/../../docs/concordance-lines.md");
  ASSERT_TRUE(in) << "docs/concordance-lines.md cannot be read";
  const std::string doc{std::istreambuf_iterator<char>(in), {}};
  size_t at = 0;
  for (const ConcordColumn &column : ConcordColumns()) {
    SCOPED_TRACE(column.name);
    const std::string row = std::string("| `") + column.name + "` | " +
                            (column.type == ColumnType::kInteger ? "integer" : "text") + " | " +
                            column.description + " |\n";
    // Each row is searched from where the one before ended, so the rows must appear in the table's
    // order.
    const size_t found = doc.find(row, at);
    ASSERT_NE(found, std::string::npos) << "no row " << row;
    at = found + row.size();
  }
  size_t rows = 0;
  // Counting the lines that begin "| `" makes sure the document holds no row beyond the table's
  // columns.
  for (size_t i = doc.find("\n| `"); i != std::string::npos; i = doc.find("\n| `", i + 1)) ++rows;
  EXPECT_EQ(rows, ConcordColumns().size());
}

}  // namespace
}  // namespace qv7
