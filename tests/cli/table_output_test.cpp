// Rows in text and tsv keep every text on one line and pass no control character on to a
// terminal: a file name that holds an escape sequence is written escaped, as json escapes it.
#include "cli/table_output.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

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
      EXPECT_EQ(out.str(), (format == OutputFormat::kTsv ? "file\tn\n" : "") + c.text_row + "\n");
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

}  // namespace
