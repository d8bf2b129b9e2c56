/*
 * Exercises a recording canvas that turns each drawing call into an op holding a copy of the state
 * at that moment, and describes the ops as strings for comparison. Its text metrics are fixed, so
 * expected geometry can be worked out by hand: 10 pixels per code point (11 in bold) and 16 pixels
 * per line. DrawTextInRect is tested through the TextOut ops it produces, or through the box it
 * sizes when only measuring. Colours with the high bit set resolve through a process-wide system
 * colour table, which one test changes and then puts back.
 */
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recording_canvas.h"
#include "platform/system_colours.h"

namespace {

using platform::BackgroundMode;
using platform::DrawTextOptions;
using platform::Point;
using platform::RecordingCanvas;
using platform::Rect;
using platform::TextAlign;
using Ops = std::vector<std::string>;

// Width counts code points, not UTF-16 units. "cafe" plus a combining accent is 5 units but 4
// counted, giving 40, and the emoji pair plus x gives 20. Bold "cat" is 3 × 11 = 33, while name
// and point size change nothing.
TEST(RecordingCanvasTest, MeasuresEveryCodePointTheSameWhateverTheFont) {
  struct Case {
    std::u16string text;
    platform::FontStyles styles;
    int32_t width;
  } cases[] = {
      {u"cat", 0, 30},
      {u"cat", platform::fsBold, 33},
      {u"cat", platform::fsItalic | platform::fsUnderline, 30},
      {u"cafe\u0301", 0, 40},   // a combining accent takes no width
      {u"\U0001F600x", 0, 20},  // a surrogate pair is one code point
      {u"\u05E9\u05DC\u05D5\u05DD", 0, 40},
      {u"", platform::fsBold, 0},
  };
  for (const Case &c : cases) {
    RecordingCanvas canvas;
    canvas.State().font.styles = c.styles;
    canvas.State().font.name = u"Some Font";
    canvas.State().font.points = 30;
    const platform::TextSize size = canvas.TextExtent(c.text);
    EXPECT_EQ(size.cx, c.width) << c.width;
    EXPECT_EQ(size.cy, 16);
  }
}

// The width after each unit is reported, and the surrogate pair adds its 10 only at its second
// unit. That gives 10 after a, still 10 after the high surrogate, 20 after the low one and 30
// after b.
TEST(RecordingCanvasTest, PrefixExtentsGiveTheWidthAfterEachUnit) {
  RecordingCanvas canvas;
  const std::u16string text = u"a\U0001F600b";
  std::vector<int32_t> widths(text.size());
  platform::TextSize size;
  ASSERT_TRUE(
      platform::GetTextExtentExPointW(&canvas, text.data(), 4, 100, nullptr, widths.data(), &size));
  EXPECT_EQ(widths, (std::vector<int32_t>{10, 10, 20, 30}));
  EXPECT_EQ(size.cx, 30);
}

// Expected ops: a fill, a frame in the brush colour (resolved from the system table), then an
// outline-free polygon fill. The line draws nothing because the pen has no colour. With the clear
// brush, the fill and the first ellipse vanish but the frame still records. The second ellipse
// gets ink only, and the zero-width rectangle records nothing.
TEST(RecordingCanvasTest, ShapesPaintWithTheirResolvedColoursOrNotAtAll) {
  RecordingCanvas canvas;
  const Point triangle[] = {{0, 0}, {10, 0}, {5, 8}};
  canvas.State().brush.colour = 0x0000FF;
  canvas.FillRect({1, 2, 11, 12});
  canvas.State().brush.colour = static_cast<int32_t>(0xFF00000F);  // button face
  canvas.FrameRect({0, 0, 5, 5});
  canvas.State().pen.colour = platform::kNoColour;
  canvas.Polygon(triangle);  // filled, no outline
  canvas.Line({0, 0}, {9, 9});
  canvas.State().brush.clear = true;
  canvas.FillRect({0, 0, 5, 5});   // a clear brush fills nothing
  canvas.Ellipse({0, 0, 8, 4});    // nothing to fill and no pen: not painted
  canvas.FrameRect({0, 0, 5, 5});  // a frame still takes the brush's colour
  canvas.State().pen.colour = 0x00FF00;
  canvas.Ellipse({0, 0, 8, 4});
  canvas.FillRect({5, 5, 5, 9});  // empty
  EXPECT_EQ(canvas.DescribeAll(), (Ops{"fill 1,2 11,12 0000FF", "frame 0,0 5,5 F0F0F0",
                                       "polygon 0,0 10,0 5,8 fill F0F0F0", "frame 0,0 5,5 F0F0F0",
                                       "ellipse 0,0 8,4 ink 00FF00"}));
}

// The cell runs from the anchor for the measured width and 16 high. "cat" at (10,5) gives 40,21.
// Right alignment makes x the right edge, so "dog" spans 70 to 100. Centring "eels", 40 wide, at
// 50 gives 30 to 70. The three flags show up as clip, opaque and rtl.
TEST(RecordingCanvasTest, TextOutPlacesTheCellByAlignmentAndFillsAsAsked) {
  RecordingCanvas canvas;
  canvas.State().font.colour = 0x000080;
  canvas.TextOut(10, 5, u"cat");  // opaque background: the cell takes the brush colour
  canvas.State().background = BackgroundMode::transparent;
  canvas.State().align = TextAlign::right;
  canvas.TextOut(100, 0, u"dog", {0, 0, 90, 16}, {true, false, true});
  canvas.State().align = TextAlign::centre;
  canvas.State().brush.colour = 0x00FFFF;
  canvas.TextOut(50, 20, u"eels", {0, 20, 100, 40}, {false, true, false});
  canvas.State().font.colour = platform::kNoColour;
  canvas.TextOut(0, 0, u"unseen");  // no ink and no fill: nothing
  EXPECT_EQ(canvas.DescribeAll(), (Ops{"text 10,5 40,21 \"cat\" ink 000080 fill FFFFFF",
                                       "text 70,0 100,16 \"dog\" ink 000080 clip 0,0 90,16 rtl",
                                       "text 30,20 70,36 \"eels\" ink 000080 opaque 0,20 100,40"}));
}

// The clips intersect to {0,0,50,50} ∩ {20,30,90,90} = {20,30,50,50}. The recorded op keeps its
// own copy of that state, which is still visible after Restore.
TEST(RecordingCanvasTest, SaveAndRestoreBringBackEveryPartOfTheState) {
  RecordingCanvas canvas;
  const platform::CanvasState before = canvas.State();
  canvas.Save();
  canvas.State().font = {u"Serif", 14, platform::fsBold, 0x0000FF};
  canvas.State().brush = {0x00FF00, true};
  canvas.State().pen = {0xFF0000, 3};
  canvas.State().background = BackgroundMode::transparent;
  canvas.State().align = TextAlign::right;
  canvas.IntersectClip({0, 0, 50, 50});
  canvas.IntersectClip({20, 30, 90, 90});
  EXPECT_EQ(canvas.State().clip, (Rect{20, 30, 50, 50}));
  canvas.TextOut(40, 30, u"x");
  ASSERT_EQ(canvas.Ops().size(), 1u);
  EXPECT_EQ(canvas.Ops()[0].state.clip, (Rect{20, 30, 50, 50}));
  EXPECT_EQ(canvas.Ops()[0].state.font.name, u"Serif");
  canvas.Restore();
  EXPECT_EQ(canvas.State(), before);
  canvas.Restore();  // nothing open: no change
  EXPECT_EQ(canvas.State(), before);
}

// height is the value DrawTextInRect must return, which is the laid-out lines × 16. ops are the
// expected descriptions, in order.
struct BoxCase {
  const char *name;
  std::u16string text;
  Rect box;
  DrawTextOptions options;
  int32_t height;
  Ops ops;
};

// Lets each case build its options from a default with a captureless lambda, which converts to
// this function pointer.
DrawTextOptions With(void (*set)(DrawTextOptions &)) {
  DrawTextOptions o;
  set(o);
  return o;
}

// The canvas starts right-aligned, yet each case is laid out by its own options. Centring "cat" in
// 100 gives 35..65, vcentre in 40 gives top (40−16)/2 = 12, and bottom gives 24. With word break
// in 75, "the cat" (70) fits but "the cat sat" (110) does not. A word wider than the box takes a
// line of its own, unsplit. The end ellipsis keeps four letters plus the mark: 5 code points, 50 ≤
// 55.
TEST(DrawTextInRectTest, LaysOutTextInABoxOverTextOut) {
  const BoxCase cases[] = {
      {"left",
       u"the cat sat",
       {0, 0, 200, 50},
       {},
       16,
       {"text 0,0 110,16 \"the cat sat\" ink 000000 clip 0,0 200,50"}},
      {"centre",
       u"cat",
       {0, 0, 100, 20},
       With([](DrawTextOptions &o) { o.align = TextAlign::centre; }),
       16,
       {"text 35,0 65,16 \"cat\" ink 000000 clip 0,0 100,20"}},
      {"right, no clip, rtl",
       u"cat",
       {0, 0, 100, 20},
       With([](DrawTextOptions &o) {
         o.align = TextAlign::right;
         o.no_clip = true;
         o.rtl = true;
       }),
       16,
       {"text 70,0 100,16 \"cat\" ink 000000 rtl"}},
      {"line breaks",
       u"a\r\nb\nc",
       {0, 0, 50, 50},
       {},
       48,
       {"text 0,0 10,16 \"a\" ink 000000 clip 0,0 50,50",
        "text 0,16 10,32 \"b\" ink 000000 clip 0,0 50,50",
        "text 0,32 10,48 \"c\" ink 000000 clip 0,0 50,50"}},
      {"single line",
       u"a\r\nb",
       {0, 0, 50, 40},
       With([](DrawTextOptions &o) {
         o.single_line = true;
         o.vcentre = true;
       }),
       16,
       {"text 0,12 30,28 \"a b\" ink 000000 clip 0,0 50,40"}},
      {"bottom",
       u"ab",
       {0, 0, 50, 40},
       With([](DrawTextOptions &o) {
         o.single_line = true;
         o.bottom = true;
       }),
       16,
       {"text 0,24 20,40 \"ab\" ink 000000 clip 0,0 50,40"}},
      {"word break",
       u"the cat sat on",
       {0, 0, 75, 50},
       With([](DrawTextOptions &o) { o.word_break = true; }),
       32,
       {"text 0,0 70,16 \"the cat\" ink 000000 clip 0,0 75,50",
        "text 0,16 60,32 \"sat on\" ink 000000 clip 0,0 75,50"}},
      {"a word wider than the box",
       u"elephant is",
       {0, 0, 50, 50},
       With([](DrawTextOptions &o) { o.word_break = true; }),
       32,
       {"text 0,0 80,16 \"elephant\" ink 000000 clip 0,0 50,50",
        "text 0,16 20,32 \"is\" ink 000000 clip 0,0 50,50"}},
      {"end ellipsis",
       u"abcdefghij",
       {0, 0, 55, 20},
       With([](DrawTextOptions &o) { o.end_ellipsis = true; }),
       16,
       {"text 0,0 50,16 \"abcd\xE2\x80\xA6\" ink 000000 clip 0,0 55,20"}},
      {"end ellipsis, fits",
       u"abc",
       {0, 0, 30, 20},
       With([](DrawTextOptions &o) { o.end_ellipsis = true; }),
       16,
       {"text 0,0 30,16 \"abc\" ink 000000 clip 0,0 30,20"}},
      {"path ellipsis",
       u"C:\\docs\\corpus\\file.txt",
       {0, 0, 150, 20},
       With([](DrawTextOptions &o) { o.path_ellipsis = true; }),
       16,
       {"text 0,0 150,16 \"C:\\do\xE2\x80\xA6\\file.txt\" ink 000000 clip 0,0 150,20"}},
      {"path ellipsis, name too long",
       u"C:\\a\\verylongname.txt",
       {0, 0, 60, 20},
       With([](DrawTextOptions &o) { o.path_ellipsis = true; }),
       16,
       {"text 0,0 60,16 \"\xE2\x80\xA6\\ver\xE2\x80\xA6\" ink 000000 clip 0,0 60,20"}},
      {"empty", u"", {0, 0, 60, 20}, {}, 0, {}},
  };
  for (const BoxCase &c : cases) {
    // The trace names the failing case, since all cases share one loop.
    SCOPED_TRACE(c.name);
    RecordingCanvas canvas;
    canvas.State().background = BackgroundMode::transparent;
    canvas.State().align = TextAlign::right;
    Rect box = c.box;
    EXPECT_EQ(canvas.DrawTextInRect(c.text, box, c.options), c.height);
    EXPECT_EQ(canvas.DescribeAll(), c.ops);
    // Without measure_only the caller's box comes back unchanged, and the canvas's own alignment
    // is restored afterwards.
    EXPECT_EQ(box, c.box);
    EXPECT_EQ(canvas.State().align, TextAlign::right);  // restored after drawing
  }
}

// Measuring keeps the box's left and top, sets its right to the widest line and its bottom to the
// total height, and records no ops. For "the cat\nsat", the widest line is 70, so right = 5 + 70 =
// 75, and two lines give 32, so bottom = 37. Empty text collapses the box to its corner.
TEST(DrawTextInRectTest, MeasuringOnlySizesTheBoxAndPaintsNothing) {
  struct Case {
    std::u16string text;
    bool word_break;
    Rect expected;
  } cases[] = {
      {u"the cat\nsat", false, {5, 5, 75, 37}},
      {u"the cat sat", true, {5, 5, 75, 37}},  // "the cat" / "sat" in 80 pixels
      {u"", false, {5, 5, 5, 5}},
  };
  for (const Case &c : cases) {
    RecordingCanvas canvas;
    Rect box{5, 5, 85, 100};
    DrawTextOptions options;
    options.measure_only = true;
    options.word_break = c.word_break;
    EXPECT_EQ(canvas.DrawTextInRect(c.text, box, options), c.expected.Height());
    EXPECT_EQ(box, c.expected);
    EXPECT_TRUE(canvas.Ops().empty());
  }
}

// A high-bit value takes its table index from the low byte: 0x0F is entry 15, which
// SetSystemColour(15) then changes, and 0xFE is past the table, giving 0. PaintedColour drops the
// top byte. The last call puts entry 15 back because the table outlives this test.
TEST(SystemColoursTest, ResolvesNegativeValuesThroughTheTable) {
  EXPECT_EQ(platform::ResolveColour(static_cast<int32_t>(0xFF00000F)), 0xF0F0F0);
  EXPECT_EQ(platform::ResolveColour(static_cast<int32_t>(0x80000005)), 0xFFFFFF);
  EXPECT_EQ(platform::ResolveColour(static_cast<int32_t>(0xFF0000FE)), 0);  // no such entry
  EXPECT_EQ(platform::ResolveColour(0x123456), 0x123456);
  EXPECT_EQ(platform::PaintedColour(platform::kNoColour), std::nullopt);
  EXPECT_EQ(platform::PaintedColour(0x01123456), 0x123456u);
  EXPECT_FALSE(platform::SetSystemColour(31, 0));
  ASSERT_TRUE(platform::SetSystemColour(15, 0x00D0D0D0));
  EXPECT_EQ(platform::ResolveColour(static_cast<int32_t>(0xFF00000F)), 0xD0D0D0);
  platform::SetSystemColour(15, 0xF0F0F0);
}

}  // namespace
