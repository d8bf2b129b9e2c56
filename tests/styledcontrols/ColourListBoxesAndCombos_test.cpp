/*
 * Tests the colour list box and colour combo built on one shared colour table, plus the
 * screen-scaling and colour helpers they draw with. Drawing goes to a RecordingCanvas, so each
 * test can compare the exact sequence of fills, frames, ellipses and texts. The shared table is
 * global, so the fixture rebuilds it around every test: edits, sorts and clears made through one
 * control must not leak into the next test. Other tests cover label placement and its lazy
 * creation, bounds for aligned combos, item height by resolution, selection by value, and property
 * access by name through the class registry.
 */
#include "styledcontrols/ColourListBoxesAndCombos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recording_canvas.h"
#include "runtime1/painting/MyTMSStyleBase.h"

namespace {

using platform::CanvasOpKind;
using platform::RecordingCanvas;

// Every test starts from a freshly built shared table.
class ColourChoosers : public ::testing::Test {
 protected:
  void SetUp() override { BuildMyColourArray(); }
  // Rebuilding on teardown too restores the table after tests that overwrite entries or clear it,
  // so any code that runs after the fixture finds a complete table.
  void TearDown() override { BuildMyColourArray(); }
};

TEST_F(ColourChoosers, IndexesOutsideTheTableGiveNoColourNoNameAndNoDrawing) {
  TColourSharingListbox box;
  box.CreateWnd();
  const int32_t n = box.ItemCount();
  ASSERT_GT(n, 0);
  // -1, the row count, and a value far past it all have to be rejected: no colour (0), an empty
  // name after selecting, and no drawing at all.
  for (const int32_t index : {-1, n, n + 100}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(box.GetAColour(index), 0);
    box.SetItemIndex(index);
    EXPECT_EQ(box.SelectedColourName(), u"");
    RecordingCanvas canvas;
    box.DrawItem(canvas, index, {0, 0, 80, 16}, 0);
    EXPECT_TRUE(canvas.Ops().empty());
  }
  // The shared table emptied while the control still counts its rows: nothing is read.
  ClearMyColourArray();
  RecordingCanvas canvas;
  box.DrawItem(canvas, 0, {0, 0, 80, 16}, 0);
  EXPECT_TRUE(canvas.Ops().empty());
  // This combo never had CreateWnd called, and the table is empty.
  TColourSharingCombo combo;
  combo.DrawItem(canvas, 0, {0, 0, 80, 16}, false);
  EXPECT_TRUE(canvas.Ops().empty());
}

TEST_F(ColourChoosers, ARowShowsMarkerSwatchAndTheChosenTexts) {
  auto &shared = MyColourArray();
  ASSERT_GE(shared.size(), 5u);
  // Entry 4 is made the default colour, so its row is the one that gets the mark.
  shared[4] = {0x00FF8000, u"Azure-ish"};
  const struct {
    TShowTextSet show;
    const char16_t *text;  // null: no text drawn
  } cases[] = {
      {ts_index | ts_hex, u"005 00FF8000"},
      {ts_index | ts_hex | ts_description, u"005 00FF8000 Azure-ish"},
      {ts_description, u"Azure-ish"},
      {0, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.show));
    TColourSharingListbox box;
    box.bounds.width = 200;
    box.CreateWnd();
    box.SetShowText(c.show);
    box.SetDefaultColour(0x00FF8000);
    RecordingCanvas canvas;  // "M" is 10 wide
    box.DrawItem(canvas, 4, {0, 80, 200, 100}, odSelected);
    const auto &ops = canvas.Ops();
    // Without any text flag the row has only two backgrounds, the mark and the swatch, so no text
    // op is recorded.
    ASSERT_EQ(ops.size(), c.text != nullptr ? 5u : 4u);
    EXPECT_EQ(ops[0].fill, 0xFFFFFFu);  // normal background, then the selected one
    EXPECT_EQ(ops[1].fill, 0u);
    EXPECT_EQ(ops[2].kind, CanvasOpKind::ellipse);  // the default colour's mark
    EXPECT_EQ(ops[2].rect, (platform::Rect{0, 85, 10, 90}));
    // HighlightColour(0, 19) is 0x141414, as ScreenAndColourHelpers checks below.
    EXPECT_EQ(ops[2].fill, static_cast<uint32_t>(HighlightColour(0, 19)));
    // The swatch: shrunk by one, a quarter of the client width wide (less than "99999999").
    EXPECT_EQ(ops[3].rect, (platform::Rect{11, 81, 61, 99}));
    EXPECT_EQ(ops[3].fill, 0x00FF8000u);
    if (c.text == nullptr) continue;
    EXPECT_EQ(ops[4].text, c.text);
    // The text starts one "M" width (10) to the right of the swatch's right edge at 61. The ink is
    // white because the row is drawn selected.
    EXPECT_EQ(ops[4].rect.left, 71);
    EXPECT_EQ(ops[4].rect.top, 82);
    EXPECT_EQ(ops[4].ink, 0xFFFFFFu);
  }
}

TEST_F(ColourChoosers, SharingOneTableAndKeepingAPrivateCopy) {
  TColourSharingListbox first, second;
  TColourSharingCombo combo;
  first.CreateWnd();
  second.CreateWnd();
  combo.CreateWnd();
  EXPECT_FALSE(first.Sorted());
  // Switching the combo to a private copy before the sort keeps the order the table had at that
  // moment.
  combo.SetUseSharedArray(false);  // a private copy as the table stood
  const int32_t combo_first = combo.GetAColour(0);
  first.SortTheColours(TColourSortKind::luminance);
  EXPECT_TRUE(second.Sorted());
  // Sorting through one control reorders the shared table itself, so the other sharing control
  // reports Sorted and the same first colour.
  EXPECT_EQ(second.GetAColour(0), first.GetAColour(0));  // the sort is seen through both
  EXPECT_EQ(first.GetAColour(0), 0);                     // black is the darkest
  EXPECT_EQ(combo.GetAColour(0), combo_first);           // the copy is unaffected

  // Off twice keeps the first copy; off, sort, on shows the shared order again.
  second.SetUseSharedArray(false);
  second.SortTheColours(TColourSortKind::red);
  const int32_t sorted_first = second.GetAColour(0);
  second.SetUseSharedArray(false);
  EXPECT_EQ(second.GetAColour(0), sorted_first);
  second.SetUseSharedArray(true);
  EXPECT_EQ(second.GetAColour(0), first.GetAColour(0));
  EXPECT_EQ(second.ItemCount(), static_cast<int32_t>(MyColourArray().size()));
  // Both the private copies and the shared table keep the same number of entries.
  EXPECT_EQ(combo.items.Count(), static_cast<int32_t>(MyColourArray().size()));
}

TEST_F(ColourChoosers, SelectingAColourPicksItsFirstEntry) {
  auto &shared = MyColourArray();
  shared[2].Value = 0x123456;
  shared[7].Value = 0x123456;
  TColourSharingListbox box;
  box.CreateWnd();
  // Entries 2 and 7 hold the same value; selection takes the lower index, and a value in no entry
  // clears the selection to -1.
  box.SetASelected(0x123456);
  EXPECT_EQ(box.ItemIndex(), 2);
  EXPECT_EQ(box.GetASelected(), 0x123456);
  box.SetASelected(0x0F0E0D);  // in no entry
  EXPECT_EQ(box.ItemIndex(), -1);
  TColourSharingCombo combo;
  combo.CreateWnd();
  combo.SetSelected(0x123456);
  EXPECT_EQ(combo.ItemIndex(), 2);
  EXPECT_EQ(combo.SelectedColourName(), shared[2].Name);
}

TEST_F(ColourChoosers, ItemHeightFollowsTheFormsResolution) {
  const struct {
    int32_t ppi;
    float scale;
    int32_t height;
  } cases[] = {{96, 1.0f, 16}, {120, 1.0f, 20}, {144, 1.0f, 24}, {96, 1.25f, 20}, {120, 1.1f, 22}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.ppi);
    platform::TForm form;
    form.pixels_per_inch = c.ppi;
    TColourSharingListbox box;
    box.SetParent(&form);
    box.CorrectForScreenResolucao(c.scale);
    EXPECT_EQ(box.item_height, c.height);
    EXPECT_EQ(form.CurrentDPIScale(), c.ppi / 96.0);
    // A second call with the same resolution and scale leaves a hand-set height alone.
    box.item_height = 1;  // unchanged screen and scale: not recomputed
    box.CorrectForScreenResolucao(c.scale);
    EXPECT_EQ(box.item_height, 1);
  }
}

TEST_F(ColourChoosers, SwatchFramesFollowTheBrightestChannel) {
  const struct {
    int32_t colour;
    bool selected;
    int32_t frame;
  } cases[] = {
      {0x00C0C0C0, true, 0xFFFFFF}, {0x00C0C0C0, false, 0x00C0C0C0}, {0x00C1C0C0, true, 0},
      {0x00C1C0C0, false, 0},       {0x0000C100, false, 0},          {0x00000000, true, 0xFFFFFF},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.colour);
    EXPECT_EQ(TColourSharingCombo::SwatchFrameColour(c.colour, c.selected), c.frame);
  }
}

TEST_F(ColourChoosers, AComboRowIsAFramedSquareSwatchAndTheName) {
  MyColourArray()[0] = {0x00C0C0C0, u"Silver"};
  TColourSharingCombo combo;
  RecordingCanvas canvas;
  canvas.State().brush.colour = 0x112233;
  // The combo is drawn without CreateWnd. Its background uses the canvas brush already set
  // (112233).
  combo.DrawItem(canvas, 0, {0, 0, 150, 20}, true);
  // The swatch is a square inset by one pixel from the 20-high row, and it gets a white frame
  // because it is selected C0C0C0. The text starts at 24 and is six 10-wide characters (60) wide.
  // It keeps the canvas brush as fill and is clipped to the part of the row right of the swatch.
  const std::vector<std::string> expected = {
      "fill 0,0 150,20 112233",
      "fill 1,1 19,19 C0C0C0",
      "frame 1,1 19,19 FFFFFF",
      "text 24,2 84,18 \"Silver\" ink 000000 fill 112233 clip 24,0 150,20",
  };
  EXPECT_EQ(canvas.DescribeAll(), expected);
}

TEST_F(ColourChoosers, LabelsArePlacedByTheirPosition) {
  // Combo at 100,50 of 120 x 21; the label "Tint" is 40 x 16; margin 4.
  const struct {
    TLabelPosition position;
    int32_t combo_height;
    const char16_t *caption;
    int32_t top;
    int32_t left;
  } cases[] = {
      {lpLeftTop, 21, u"Tint", 50, 56},
      {lpLeftCenter, 21, u"Tint", 52, 56},
      {lpLeftBottom, 21, u"Tint", 55, 56},
      {lpTopLeft, 21, u"Tint", 30, 100},
      {lpBottomLeft, 21, u"Tint", 75, 100},
      {lpLeftTopLeft, 21, u"Tint", 50, 96},
      {lpLeftCenterLeft, 21, u"Tint", 52, 96},
      {lpLeftBottomLeft, 21, u"Tint", 55, 96},
      {lpTopCenter, 21, u"Tint", 30, 140},
      {lpBottomCenter, 21, u"Tint", 75, 140},
      // Wider than the combo: hangs out equally on both sides.
      {lpTopCenter, 21, u"A much wider tint", 30, 75},
      // Taller than the combo: centred, standing out above and below.
      {lpLeftCenter, 10, u"Tint", 47, 56},
      {lpLeftCenterLeft, 10, u"Tint", 47, 96},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    platform::TForm form;
    TColourSharingCombo combo;
    combo.SetParent(&form);
    combo.bounds = {100, 50, 120, c.combo_height};
    combo.SetLabelPosition(c.position);
    combo.SetLabelCaption(c.caption);
    // Setting the caption creates the label on the combo's parent, with the combo as its focus
    // control.
    ASSERT_NE(combo.Label(), nullptr);
    EXPECT_EQ(combo.Label()->bounds.top, c.top);
    EXPECT_EQ(combo.Label()->bounds.left, c.left);
    EXPECT_EQ(combo.Label()->Parent(), &form);
    EXPECT_EQ(combo.Label()->focus_control, &combo);
  }
}

TEST_F(ColourChoosers, TheLabelIsMadeOnFirstUseAndFollowsTheSettings) {
  TColourSharingCombo combo;
  EXPECT_EQ(combo.LabelCaption(), u"");
  EXPECT_EQ(combo.Label(), nullptr);
  // The margin is only stored until a label exists.
  combo.SetLabelMargin(9);  // stored, no label made
  EXPECT_EQ(combo.Label(), nullptr);
  // Setting the caption by property name through the registry also creates the label.
  ASSERT_TRUE(platform::SetPropValue(combo, "LabelCaption", platform::TPropValue(u"Hue")));
  ASSERT_NE(combo.Label(), nullptr);
  EXPECT_EQ(combo.LabelCaption(), u"Hue");
  combo.SetLabelTransparent(true);
  EXPECT_TRUE(combo.Label()->transparent);
  // A disabled combo disables its label on loading unless the label is always enabled.
  combo.enabled = false;
  combo.parent_font = false;
  platform::Font bold;
  bold.styles = platform::fsBold;
  combo.SetLabelFont(bold);
  combo.Loaded();
  EXPECT_FALSE(combo.Label()->enabled);
  EXPECT_EQ(combo.Label()->font, bold);  // no parent font: the label's own
  // With parent_font off, Loaded gives the label the bold font set earlier and its width is pinned
  // at 33.
  EXPECT_EQ(combo.Label()->bounds.width, 33);
  combo.SetLabelAlwaysEnabled(true);
  EXPECT_TRUE(combo.Label()->enabled);
}

TEST_F(ColourChoosers, BoundsMakeRoomForTheLabelOfAnAlignedCombo) {
  const struct {
    TLabelPosition position;
    TAlign align;
    platform::TRect bounds;
  } cases[] = {
      {lpLeftTop, TAlign::alTop, {44, 0, 256, 21}},  // label 40 + margin 4
      {lpLeftCenter, TAlign::alClient, {44, 0, 256, 21}},
      {lpLeftTop, TAlign::alNone, {0, 0, 300, 21}},
      {lpLeftTop, TAlign::alLeft, {0, 0, 300, 21}},
      {lpTopLeft, TAlign::alLeft, {0, 16, 300, 21}},  // label height 16, height kept
      {lpTopCenter, TAlign::alRight, {0, 16, 300, 21}},
      {lpTopLeft, TAlign::alBottom, {0, 0, 300, 21}},
      {lpBottomLeft, TAlign::alTop, {0, 0, 300, 21}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    TColourSharingCombo combo;
    combo.SetLabelPosition(c.position);
    combo.SetLabelCaption(u"Tint");
    combo.align = c.align;
    combo.SetBounds(0, 0, 300, 21);
    EXPECT_EQ(combo.bounds, c.bounds);
  }
}

TEST_F(ColourChoosers, EveryClassIsRegistered) {
  for (const char *name : {"TColourSharingListbox", "TColourSharingCombo", "TLabel"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(platform::FindClass(name), nullptr);
  }
  TColourSharingListbox box;
  ASSERT_TRUE(platform::SetPropValue(box, "ShowText", platform::TPropValue(int64_t{ts_hex})));
  EXPECT_EQ(box.ShowText(), ts_hex);
  // A property the class does not have is refused with false instead of being ignored.
  EXPECT_FALSE(platform::SetPropValue(box, "NoSuchProperty", platform::TPropValue(int64_t{1})));
}

TEST(ScreenAndColourHelpers, PinnedFormulas) {
  EXPECT_EQ(VerticalScrollBarWidth(), 17);
  // 16 * 144 / 96 = 24, and 16 * 120 / 96 * 1.25 = 25.
  EXPECT_DOUBLE_EQ(ScreenScaled(16, 144, 1.0), 24.0);
  EXPECT_DOUBLE_EQ(ScreenScaled(16, 120, 1.25), 25.0);
  const struct {
    int32_t colour;
    int32_t step;
    int32_t result;
  } highlights[] = {
      {0x000000, 19, 0x141414},    // black lightened
      {0xFFFFFF, 19, 0xFFFFFF},    // already at the top
      {0x800000, 19, 0xA80000},    // navy: the same hue, lighter
      {0x0000FF, -120, 0x000000},  // red darkened to black
  };
  for (const auto &h : highlights) {
    SCOPED_TRACE(h.colour);
    EXPECT_EQ(HighlightColour(h.colour, h.step), h.result);
  }
  const THlsColour red = ColourToHls(0x0000FF);
  // Hue, luminance and saturation are on the scale where pure red is 0, 120, 240.
  EXPECT_EQ(red.hue, 0);
  EXPECT_EQ(red.luminance, 120);
  EXPECT_EQ(red.saturation, 240);
  // Primaries, grey, white and black all survive the round trip to HLS and back unchanged.
  for (const int32_t c : {0x0000FF, 0x00FF00, 0xFF0000, 0x808080, 0xFFFFFF, 0}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(HlsToColour(ColourToHls(c)), c);
  }
}

TEST(ScreenAndColourHelpers, ColourTablesSortByEachKey) {
  const std::vector<TIdentMapEntry> table = {{0x00FF0000, u"blue"},
                                             {0x000000FF, u"red"},
                                             {0x0000FF00, u"green"},
                                             {0x00808080, u"grey"},
                                             {0x00000080, u"maroon"}};
  const struct {
    TColourSortKind kind;
    std::vector<std::u16string> order;
  } cases[] = {
      {TColourSortKind::red, {u"blue", u"green", u"grey", u"maroon", u"red"}},
      {TColourSortKind::green, {u"blue", u"red", u"maroon", u"grey", u"green"}},
      {TColourSortKind::blue, {u"red", u"green", u"maroon", u"grey", u"blue"}},
      {TColourSortKind::hue, {u"red", u"maroon", u"green", u"blue", u"grey"}},
      {TColourSortKind::saturation, {u"grey", u"blue", u"red", u"green", u"maroon"}},
      {TColourSortKind::luminance, {u"maroon", u"blue", u"red", u"green", u"grey"}},
      {TColourSortKind::combined, {u"blue", u"green", u"maroon", u"grey", u"red"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    std::vector<TIdentMapEntry> sorted = table;
    SortColourTable(sorted, c.kind);
    std::vector<std::u16string> names;
    for (const auto &e : sorted) names.push_back(e.Name);
    EXPECT_EQ(names, c.order);
  }
  std::vector<TIdentMapEntry> empty;
  // An empty table is accepted and stays empty.
  SortColourTable(empty, TColourSortKind::hue);  // nothing to do, no fault
  EXPECT_TRUE(empty.empty());
}

}  // namespace
