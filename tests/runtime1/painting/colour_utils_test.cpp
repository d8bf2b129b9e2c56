/*
 * Checks the colour helpers against fixed values: system colour codes resolving to RGB, the
 * black-or-white text chosen for a background, weighted mixing, the table of named web colours,
 * and the shared colour array built from that table plus six palette entries. Colour values keep
 * red in the low byte, as Red maps to 0x0000FF and navy to 0x800000. The last test clears and
 * rebuilds the shared array, so any test run after it sees a freshly built array.
 */
#include "runtime1/painting/colour_utils.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/system_colours.h"

namespace {

// Codes for system colours, which the helpers resolve before use; the trailing comments give the
// RGB values the tests expect them to resolve to.
constexpr int32_t kButtonFace = static_cast<int32_t>(0xFF00000F);  // 0xF0F0F0
constexpr int32_t kWindowText = static_cast<int32_t>(0x80000008);  // 0x000000
constexpr int32_t kHighlight = static_cast<int32_t>(0x8000000D);   // 0xD77800

TEST(ColourUtilsTest, MyColourToRGBResolvesSystemColours) {
  EXPECT_EQ(MyColourToRGB(kButtonFace), 0xF0F0F0);
  EXPECT_EQ(MyColourToRGB(kHighlight), 0xD77800);
  // A plain RGB value comes back unchanged.
  EXPECT_EQ(MyColourToRGB(0x123456), 0x123456);
}

TEST(ColourUtilsTest, ContrastingColourReadsAgainstTheResolvedColour) {
  const struct {
    int32_t colour;
    int32_t expected;
  } cases[] = {
      {0x000000, 0xFFFFFF},    {0xFFFFFF, 0x000000},    {0x00FFFF, 0x000000}, {0x800000, 0xFFFFFF},
      {0x808080, 0x000000},    {0x7F7F7F, 0xFFFFFF},    {0x0000FF, 0xFFFFFF}, {0x00FF00, 0x000000},
      {kWindowText, 0xFFFFFF}, {kButtonFace, 0x000000},  // light grey: black text, not white
      {kHighlight, 0xFFFFFF},
  };
  for (const auto &c : cases)
    EXPECT_EQ(GetContrastingBackgroundColour(c.colour), c.expected) << std::hex << c.colour;
}

TEST(ColourUtilsTest, MixingDividesBy256AndResolvesSystemColours) {
  const struct {
    int32_t a, b;
    uint8_t weight;
    int32_t expected;
  } cases[] = {
      {0x0000FF, 0xFF0000, 255, 0x0000FE},     {0x0000FF, 0xFF0000, 0, 0xFE0000},
      {0xFFFFFF, 0xFFFFFF, 128, 0xFEFEFE},     {0x204060, 0x000000, 128, 0x102030},
      {kButtonFace, 0x000000, 255, 0xEFEFEF},   // from 0xF0F0F0, not from the raw bytes
      {0x7F000000, 0x00000000, 255, 0x000000},  // the top byte never reaches the result
  };
  for (const auto &c : cases) EXPECT_EQ(MixColors(c.a, c.b, c.weight), c.expected);
}

TEST(ColourUtilsTest, WebColoursByNameAndValue) {
  // Some of the 148 names share a value, such as Aqua and Cyan or Gray and Grey.
  EXPECT_EQ(WebColours().size(), 148u);
  // Names match without regard to case and may carry a clWeb prefix; an unknown name, or the
  // prefix alone, gives 0.
  EXPECT_EQ(NameToWebColour(u"Red"), 0x0000FF);
  EXPECT_EQ(NameToWebColour(u"navy"), 0x800000);
  EXPECT_EQ(NameToWebColour(u"clWebCornflowerBlue"), 0xED9564);
  EXPECT_EQ(NameToWebColour(u"NoSuchColour"), 0);
  EXPECT_EQ(NameToWebColour(u"clWeb"), 0);
  // Where names share a value, the one listed first is returned; a value with no name gives Black.
  EXPECT_EQ(WebColourToName(0xFFFF00), u"Aqua");  // before Cyan
  EXPECT_EQ(WebColourToName(0x808080), u"Gray");  // before Grey
  EXPECT_EQ(WebColourToName(0x123456), u"Black");
  // No name occurs twice in the table.
  std::set<std::u16string> names;
  for (const TIdentMapEntry &e : WebColours()) names.insert(e.Name);
  EXPECT_EQ(names.size(), WebColours().size());
}

TEST(ColourUtilsTest, MyColourArrayKeepsTheFirstNameOfEachValueThenThePaletteColours) {
  // Built when the package was loaded.
  const std::vector<TIdentMapEntry> &array = MyColourArray();
  // The shared array keeps one entry per distinct web value, so its size is the count of distinct
  // values plus the six palette colours at its end.
  std::set<int32_t> web_values;
  for (const TIdentMapEntry &e : WebColours()) web_values.insert(e.Value);
  ASSERT_EQ(array.size(), web_values.size() + 6);
  const std::vector<TIdentMapEntry> tail(array.end() - 6, array.end());
  EXPECT_EQ(tail, (std::vector<TIdentMapEntry>{{0xE4F0F2, u"VLightOlive_TMS"},
                                               {0x7BEEFF, u"Yellow_TMS"},
                                               {0x8CC0B1, u"LightOlive"},
                                               {0xFDEADA, u"LightBlue_TMS"},
                                               {0xFADAC4, u"BlueX_TMS"},
                                               {0xFDF0D7, u"LightSkyBlue_TMS"}}));
  // Magenta shares Fuchsia's value and is not in the array, so looking it up by name fails; names
  // match without regard to case, an unknown name gives 0x1FFFFFFF and an unlisted value gives an
  // empty name.
  EXPECT_EQ(NameOfAMyColourArrayColour(0xFF00FF, array), u"Fuchsia");
  EXPECT_EQ(ColourOfAMyColourArrayName(u"Magenta", array), platform::kNoColour);
  EXPECT_EQ(ColourOfAMyColourArrayName(u"lightolive", array), 0x8CC0B1);
  EXPECT_EQ(ColourOfAMyColourArrayName(u"Unknown", array), 0x1FFFFFFF);
  EXPECT_EQ(NameOfAMyColourArrayColour(0x010203, array), u"");

  // Clearing empties the shared array; building twice in a row still leaves it at its full size,
  // so each build starts from empty.
  ClearMyColourArray();
  EXPECT_TRUE(MyColourArray().empty());
  BuildMyColourArray();
  BuildMyColourArray();  // built afresh, not appended
  EXPECT_EQ(MyColourArray().size(), web_values.size() + 6);
}

}  // namespace
