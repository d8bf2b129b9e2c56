// Lines of a line-based corpus file split into their fields in one pass, as splitting each
// line alone splits it, and the lines refused.
#include "runtime1/corpus/format_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace qv7::format_lines {
namespace {

std::span<const uint8_t> Bytes(const std::string &text) {
  return {reinterpret_cast<const uint8_t *>(text.data()), text.size()};
}

// Each line's fields as NextSplit gives them ("|" between them, "..." where there were more
// than three), "/" between lines.
std::string SplitLines(const std::string &text) {
  Lines lines(Bytes(text));
  std::string_view line;
  std::array<std::string_view, 3> fields;
  size_t count = 0;
  std::string out;
  while (lines.NextSplit(line, fields, count)) {
    if (!out.empty()) out += '/';
    for (size_t f = 0; f < std::min(count, fields.size()); ++f)
      out += (f > 0 ? "|" : "") + std::string(fields[f]);
    if (count > fields.size()) out += "...";
  }
  return out;
}

TEST(FormatLines, FieldsOfEveryLine) {
  const struct {
    std::string text, fields;
  } cases[] = {
      {"a\tb\tc\n", "a|b|c"},
      {"a\tb\r\nc\t\r\n", "a|b/c|"},  // CR LF ends; a tab before the CR ends an empty field
      {"\xEF\xBB\xBF"
       "a\n\nb",
       "a//b"},                         // a byte-order mark; an empty line; no end at the end
      {"a\tb\tc\td\te\n", "a|b|c..."},  // more fields than room: counted, not kept
      {std::string(40, 'x') + "\t" + std::string(30, 'y') + "\n" + std::string(20, 'z'),
       std::string(40, 'x') + "|" + std::string(30, 'y') + "/" + std::string(20, 'z')},
      {"caf\xC3\xA9\t\xE2\x82\xAC\n", "caf\xC3\xA9|\xE2\x82\xAC"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SplitLines(c.text), c.fields);
  }
}

TEST(FormatLines, SplitInOnePassAsEachLineAlone) {
  std::mt19937 random(3);
  const char alphabet[] = {'a', 'b', '\t', '\t', '\n', '\r', ' ', '\xC3', '\xA9'};
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    for (size_t n = random() % 120; n > 0; --n) {
      const char c = alphabet[random() % sizeof alphabet];
      if (c == '\xC3')
        text += "\xC3\xA9";
      else if (c != '\xA9')
        text += c;
    }
    Lines one_pass(Bytes(text)), line_by_line(Bytes(text));
    std::string_view line, alone;
    std::array<std::string_view, 64> fields;
    size_t count = 0;
    std::vector<std::string_view> split;
    while (one_pass.NextSplit(line, fields, count)) {
      ASSERT_TRUE(line_by_line.Next(alone));
      ASSERT_EQ(line, alone) << "round " << round;
      SplitTabs(alone, split);
      ASSERT_EQ(count, split.size()) << "round " << round;
      for (size_t f = 0; f < count; ++f) ASSERT_EQ(fields[f], split[f]) << "round " << round;
    }
    EXPECT_FALSE(line_by_line.Next(alone));
  }
}

TEST(FormatLines, LinesRefused) {
  const std::string longest(kLongestLine, 'x');
  const struct {
    std::string name, text, error;  // error empty: read to the end
  } cases[] = {
      {"a byte that is not UTF-8", "a\tb\nc\xFF\n", "line 2: a byte that is not UTF-8"},
      {"a cut sequence at the end", "a\n\xC3", "line 2: a byte that is not UTF-8"},
      {"the longest line", longest + "\nx", ""},
      {"the longest line and its CR", longest + "\r\nx", ""},
      {"a line longer", "a\n" + longest + "x\n", "line 2: a line longer than 1048576 bytes"},
      {"a line longer with tabs", "a\n" + longest + "\t\n",
       "line 2: a line longer than 1048576 bytes"},
      {"a line longer with no end", longest + "xx", "line 1: a line longer than 1048576 bytes"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool split : {true, false}) {
      Lines lines(Bytes(c.text));
      std::string_view line;
      std::array<std::string_view, 4> fields;
      size_t count = 0;
      std::string error;
      try {
        while (split ? lines.NextSplit(line, fields, count) : lines.Next(line)) {
        }
      } catch (const platform::Error &e) {
        error = e.what();
      }
      EXPECT_EQ(error, c.error) << (split ? "split" : "lines");
    }
  }
}

}  // namespace
}  // namespace qv7::format_lines
