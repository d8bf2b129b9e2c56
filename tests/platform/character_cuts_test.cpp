// Where a cut of text may go without splitting a character: UTF-16 (surrogate pairs) and 8-bit
// text of double-byte code pages, told from the units before the cut alone.
#include <gtest/gtest.h>

#include <string>

#include "platform/code_pages.h"
#include "platform/utf16_text.h"

namespace {

TEST(CharacterCuts, Utf16CutsMoveOffTheMiddleOfAPair) {
  // a, U+1F600 as D83D DE00, b; then a lone high and a lone low surrogate.
  const std::u16string text = u"a\U0001F600b\xD800x\xDC00";
  const struct {
    size_t at, cut;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {99, 99}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.at);
    EXPECT_EQ(platform::CharacterStartAtOrBefore(text, c.at), c.cut);
  }
}

TEST(CharacterCuts, EightBitCutsMoveOffTheMiddleOfADoubleByteCharacter) {
  // Code page 932: 0x82 0xA0 is one character, 0x82 0x82 another; ASCII and 0xB1 (a half-width
  // katakana) are single bytes.
  const std::string text = "a\x82\xA0\xB1\x82\x82\x82\xA0z";
  const struct {
    uint32_t code_page;
    size_t at, cut;
  } cases[] = {
      {932, 0, 0},
      {932, 1, 1},
      {932, 2, 1},
      {932, 3, 3},
      {932, 4, 4},
      {932, 5, 4},
      {932, 6, 6},
      {932, 7, 6},
      {932, 8, 8},
      {932, 9, 9},
      // A single-byte code page never moves a cut.
      {1252, 2, 2},
      {1252, 7, 7},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.code_page) + " at " + std::to_string(c.at));
    EXPECT_EQ(platform::CharacterStartAtOrBefore(text, c.at, c.code_page), c.cut);
  }
}

}  // namespace
