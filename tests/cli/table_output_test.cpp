// Rows in text and tsv keep every text on one line and pass no control character on to a
// terminal: a file name that holds an escape sequence is written escaped, as json escapes it.
#include "cli/table_output.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qv7::OutputFormat;

TEST(TableOutput, ControlCharactersOfTextsAreEscaped) {
  const std::string padding(40, '-');  // past the sixteen bytes looked at together
  struct Case {
    const char *what;
    std::string name, text_row;  // the cell, and the row text and tsv write for it
  } cases[] = {
      {"an escape sequence", "a\x1b[31mred.txt", "a\\u001b[31mred.txt\t7"},
      {"one far into a long name", padding + "\x07.txt", padding + "\\u0007.txt\t7"},
      {"DEL and a C1 control in UTF-8", "x\x7fy\xc2\x9bz", "x\\u007fy\\u009bz\t7"},
      {"tabs and line breaks", "a\tb\r\nc", "a b  c\t7"},
      {"letters that are no controls", "caf\xc3\xa9 \xc2\xa0 \xc2\xbf",
       "caf\xc3\xa9 \xc2\xa0 \xc2\xbf\t7"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    for (const OutputFormat format : {OutputFormat::kText, OutputFormat::kTsv}) {
      std::ostringstream out;
      qv7::TableWriter table(out, format, {"file", "n"});
      table.Row({c.name, int64_t{7}});
      EXPECT_EQ(out.str(), "file\tn\n" + c.text_row + "\n");
    }
    EXPECT_EQ(qv7::OnOneLine(c.name), c.text_row.substr(0, c.text_row.size() - 2));
  }
}

// Every tab, CR and LF becomes a space, nothing else changes: texts of every length around the
// blocks of sixteen, with breaks at their edges and bytes from 0x80 on among them.
TEST(BlankTabsAndBreaks, BlanksExactlyTheBreaksAtEveryLength) {
  std::mt19937 random(9);
  const std::string draw = std::string("ab \t\r\n\x0b\x0c") + "\x89\x8a\x8d\xff";
  for (size_t length = 0; length <= 50; ++length) {
    for (int round = 0; round < 20; ++round) {
      std::string text;
      for (size_t k = 0; k < length; ++k) text.push_back(draw[random() % draw.size()]);
      std::string expected = text;
      for (char &c : expected)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
      qv7::BlankTabsAndBreaks(text);
      EXPECT_EQ(text, expected) << length;
    }
  }
  EXPECT_EQ(qv7::OnOneLine("a\tb\r\nc"), "a b  c");
}

// The check sixteen bytes at a time finds just what a byte-by-byte reading finds: tabs and line
// breaks are no controls, C0, DEL and UTF-8's C1 are, at every place around the blocks.
TEST(HasControlCharacters, FindsWhatAByteByByteReadingFinds) {
  std::mt19937 random(11);
  const std::string draw = std::string("ab \t\r\n\x0b\x1f\x7f\xc2\x9b\xa0", 12);
  const auto control_in = [](const std::string &text) {
    for (size_t k = 0; k < text.size(); ++k) {
      const auto byte = static_cast<unsigned char>(text[k]);
      if ((byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7f)
        return true;
      if (byte == 0xc2 && k + 1 < text.size() && static_cast<unsigned char>(text[k + 1]) >= 0x80 &&
          static_cast<unsigned char>(text[k + 1]) <= 0x9f)
        return true;
    }
    return false;
  };
  for (size_t length = 0; length <= 50; ++length) {
    for (int round = 0; round < 40; ++round) {
      std::string text;
      for (size_t k = 0; k < length; ++k) {
        // Mostly letters, tabs and breaks, so that many texts hold no control at all.
        const size_t pick = random() % (round % 2 == 0 ? 6 : draw.size());
        text.push_back(draw[pick]);
      }
      EXPECT_EQ(qv7::HasControlCharacters(text), control_in(text)) << length;
    }
  }
}

// What each format writes for the same rows: the header line of text and tsv (tsv's even
// without rows), nothing but the rows in tsv and json, a quote-bearing text quoted for CSV
// readers in tsv only, breaks blanked or escaped.
TEST(TableWriter, EachFormatWritesItsHeaderAndRowsOnly) {
  using qv7::Cell;
  using qv7::OutputFormat;
  // The third row's text is a view of nothing (no data at all), as a missing value is.
  const std::vector<std::vector<Cell>> rows = {
      {std::string("\"went\" and \""), int64_t{3}, 0.5},
      {std::string_view("a\tb"), int64_t{-1}, 1e300 * 1e300},
      {std::string_view(), int64_t{12}, 2.0},
  };
  const struct {
    OutputFormat format;
    size_t rows;
    const char *expected;
  } cases[] = {
      {OutputFormat::kText, 3,
       "word\tfreq\tshare\n\"went\" and \"\t3\t0.5\na b\t-1\tinf\n\t12\t2\n"},
      {OutputFormat::kTsv, 3,
       "word\tfreq\tshare\n\"\"\"went\"\" and \"\"\"\t3\t0.5\na b\t-1\tinf\n\t12\t2\n"},
      {OutputFormat::kJson, 3,
       "{\"word\":\"\\\"went\\\" and \\\"\",\"freq\":3,\"share\":0.5}\n"
       "{\"word\":\"a\\tb\",\"freq\":-1,\"share\":null}\n"
       "{\"word\":\"\",\"freq\":12,\"share\":2}\n"},
      {OutputFormat::kTsv, 0, "word\tfreq\tshare\n"},
      {OutputFormat::kText, 0, ""},
      {OutputFormat::kJson, 0, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.format) << " " << c.rows);
    std::ostringstream out;
    {
      qv7::TableWriter table(out, c.format, {"word", "freq", "share"});
      for (size_t i = 0; i < c.rows; ++i) table.Row(rows[i]);
    }
    EXPECT_EQ(out.str(), c.expected);
  }
  EXPECT_EQ(qv7::TsvQuoted("plain"), "plain");
  EXPECT_EQ(qv7::TsvQuoted("x\"y"), "\"x\"\"y\"");
}

}  // namespace
