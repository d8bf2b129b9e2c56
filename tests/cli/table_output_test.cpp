#include "cli/table_output.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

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
