/*
 * Checks the styled list boxes, the column list box with its header, the tree view and class
 * registration by drawing into a recording canvas, which stores each fill, text and polygon
 * instead of painting it. Most tests set a box's bounds, items or callbacks, draw or paint it, and
 * compare the recorded rectangles, colours and texts with positions worked out from a font of 10
 * pixels a character and 16 high. Column tests hook a THeaderControl to the box, so header
 * resizes, drags and clicks flow back into the box's column widths and sort state.
 */
#include "styledcontrols/MyStyledTMSComponents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"
#include "runtime1/painting/MyTMSStyleBase.h"

namespace {

using platform::CanvasOpKind;
using platform::RecordingCanvas;

// Each text drawn, as "text@left".
std::vector<std::string> TextsAt(const RecordingCanvas &canvas) {
  std::vector<std::string> out;
  for (const platform::CanvasOp &op : canvas.Ops()) {
    if (op.kind != CanvasOpKind::text) continue;
    std::string utf8;
    for (const char16_t c : op.text) {  // the texts here are all in the first plane
      // Each UTF-16 unit is encoded by hand: one byte below 0x80, two below 0x800, otherwise
      // three, so a surrogate pair would come out as two separate three-byte groups.
      if (c < 0x80) {
        utf8 += static_cast<char>(c);
      } else if (c < 0x800) {
        utf8 += static_cast<char>(0xC0 | (c >> 6));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        utf8 += static_cast<char>(0xE0 | (c >> 12));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    // Adding the left edge lets one string check both the text and where it starts, as in
    // "12@170".
    out.push_back(utf8 + "@" + std::to_string(op.rect.left));
  }
  return out;
}

// Section widths in header order, for comparing against an expected column layout.
std::vector<int32_t> Widths(const THeaderControl &header) {
  std::vector<int32_t> out;
  for (const THeaderSection &s : header.sections) out.push_back(s.width);
  return out;
}

// A column list box of client width `client` (a 2-pixel border) over a header with `columns`
// sections.
struct ColumnBox {
  // Four is added because each side has a 2-pixel border, so ClientWidth() comes out as `client`;
  // the header gets the same outer width.
  explicit ColumnBox(int32_t client, int32_t columns) {
    box.bounds = {0, 0, client + 4, 200};
    header.bounds = {0, 0, client + 4, 20};
    // The header is hooked before SetColumns, which builds its sections; a later test shows that
    // with no header DefineHeaders leaves Columns() at 0.
    box.SetHeaderControl(&header);
    box.SetColumns(columns);
  }
  // Declared before the box so it is destroyed after it, since the box unhooks its header when it
  // goes.
  THeaderControl header;
  TStyledColumnListbox box;
};

TEST(StyledListbox, DrawsItemsInTheStyleNumbersRightAndPathsShortened) {
  TStyledListbox box;
  box.bounds = {0, 0, 204, 60};  // client 200 wide
  box.item_height = 20;
  box.items.Add(u"12");
  box.items.Add(u"/home/user/corpora/novels/emma.txt");  // 34 characters: 340 pixels
  box.SetItemIndex(1);
  RecordingCanvas canvas;
  box.PaintItems(canvas);
  // The 34-character path, 340 pixels in a 200-pixel client, keeps its first folder and its file
  // name and loses the middle to an ellipsis.
  const std::vector<std::string> expected = {"12@170", "/home/user\xE2\x80\xA6/emma.txt@0"};
  EXPECT_EQ(TextsAt(canvas), expected);
  const auto &ops = canvas.Ops();
  ASSERT_EQ(ops.size(), 5u);  // fill, text, fill, text, the strip below the last item
  EXPECT_EQ(ops[0].fill, static_cast<uint32_t>(box.fNormalBack));
  EXPECT_EQ(ops[1].ink, static_cast<uint32_t>(box.fTextColour));
  EXPECT_EQ(ops[2].fill, static_cast<uint32_t>(box.fSelectionColour));
  EXPECT_EQ(ops[3].ink, static_cast<uint32_t>(box.fSelectionTextColour));
  // Two 20-pixel rows end at y 40, so the rest of the 60-high client is filled in the box colour.
  EXPECT_EQ(ops[4].rect, (platform::Rect{0, 40, 200, 60}));
  EXPECT_EQ(ops[4].fill, static_cast<uint32_t>(box.colour));
}

TEST(StyledListbox, IndexesOutsideTheItemsDrawNothing) {
  TStyledColumnListbox box;
  box.items.Add(u"a");
  // Minus one, one past the end and far past it all fall outside the single item.
  for (const int32_t index : {-1, 1, 1000}) {
    SCOPED_TRACE(index);
    RecordingCanvas canvas;
    box.DrawItem(canvas, index, {0, 0, 50, 20}, 0);
    // The styled and the standard drawing paths must each check the index on their own.
    box.StandardDrawItem(canvas, index, {0, 0, 50, 20}, 0);
    EXPECT_TRUE(canvas.Ops().empty());
  }
}

TEST(StyledListbox, TakesTheStyleColoursButIgnoresAStyleArrivingDuringARestyle) {
  TStyledListbox box;
  int32_t repaints = 0;
  box.on_invalidate = [&] {
    ++repaints;
    box.SetComponentStyle(5);  // a broadcast that reaches the box again while it restyles
  };
  box.SetComponentStyle(3);
  // A single repaint and the colours of style 3 show that the nested SetComponentStyle(5) was
  // ignored.
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(box.fTextColour, GetABaseTMSTextColour(3));
  EXPECT_EQ(box.fNormalBack, GetABaseTMSBackgroundColour(3));
  EXPECT_EQ(box.colour, GetABaseTMSBackgroundColour(3));
  EXPECT_EQ(box.fSelectionColour, GetABaseTMSHighlightBackgroundColour(3));
  EXPECT_EQ(box.fSelectionTextColour, GetABaseTMSHighlightedTextColour(3));
  // With the hook cleared no restyle is under way, so style 5 is now taken.
  box.on_invalidate = nullptr;
  box.SetComponentStyle(5);
  EXPECT_EQ(box.fNormalBack, GetABaseTMSBackgroundColour(5));
}

TEST(StyledListboxOwnerDrawnFixed, ItemHeightIsTheTextHeightOfYgTimesOnePointTwoRounded) {
  const struct {
    int32_t text_height;
    int32_t item_height;
  } cases[] = {{15, 18}, {16, 19}, {20, 24}, {10, 12}, {0, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text_height);
    EXPECT_EQ(TStyledListboxOwnerDrawnFixed::ItemHeightForTextHeight(c.text_height), c.item_height);
  }
  TStyledListboxOwnerDrawnFixed box;
  RecordingCanvas canvas;  // texts are 16 high
  // MeasureItems takes the text height of 16 from the canvas, which gives 19 by the same rule.
  box.MeasureItems(canvas);
  EXPECT_EQ(box.item_height, 19);
}

TEST(StyledListboxOwnerDrawnFixed, TheUsersHandlerDrawsInsteadOfTheBox) {
  TStyledListboxOwnerDrawnFixed box;
  box.items.Add(u"x");
  std::vector<int32_t> asked;
  box.on_draw_item = [&](TStyledListbox &, platform::Canvas &, int32_t i, const platform::Rect &,
                         TOwnerDrawState) { asked.push_back(i); };
  RecordingCanvas canvas;
  // With a handler set, the box passes it the index and draws nothing itself, so the canvas stays
  // empty.
  box.DrawItem(canvas, 0, {0, 0, 50, 20}, odSelected);
  EXPECT_EQ(asked, std::vector<int32_t>{0});
  EXPECT_TRUE(canvas.Ops().empty());
}

TEST(StyledColumnListbox, SizesColumnsAutomatically) {
  const struct {
    int32_t client;
    int32_t border;
    int32_t columns;
    std::vector<int32_t> widths;
  } cases[] = {
      {301, 2, 2, {200, 100}},
      {300, 2, 4, {100, 66, 66, 72}},  // the last reaches the outer width, 304
      {300, 0, 3, {100, 100, 100}},
      {250, 0, 1, {250}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.client);
    THeaderControl header;
    TStyledColumnListbox box;
    box.border_width = c.border;
    box.bounds = {0, 0, c.client + 2 * c.border, 100};
    box.SetHeaderControl(&header);
    box.SetColumns(c.columns);
    // In the four-column case the last width is what is left of the outer width: 304 − 100 − 66 −
    // 66 = 72.
    EXPECT_EQ(Widths(header), c.widths);
    EXPECT_EQ(box.HeaderHeadings().size(), static_cast<size_t>(c.columns));
    // Automatic headings are the column indexes as text, so the last of n columns reads n − 1.
    EXPECT_EQ(box.HeaderHeadings().back(), std::u16string(1, u'0' + (c.columns - 1)));
  }
}

TEST(StyledColumnListbox, DefinedHeadersTakeTheirPercentagesAndTheLastTakesTheRest) {
  const struct {
    int32_t client;
    std::vector<int32_t> percents;
    std::vector<int32_t> widths;
  } cases[] = {
      {250, {10, 30, 60}, {25, 75, 150}},
      {250, {25, 25, 50}, {62, 62, 126}},  // 62.5 rounds to the even 62
      {10, {25, 75}, {2, 8}},
  };
  // Each width is its percentage of the client, rounded half to even, and the last is the rest:
  // 25% of 250 is 62.5, so 62 twice, which leaves 250 − 124 = 126; 25% of 10 is 2.5, so 2, which
  // leaves 8.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.client);
    THeaderControl header;
    TStyledColumnListbox box;
    box.border_width = 0;
    box.bounds = {0, 0, c.client, 100};
    box.SetHeaderControl(&header);
    std::vector<TStringAndIntegerRec> headings;
    for (const int32_t p : c.percents)
      headings.push_back({u"h" + std::u16string(1, u'0' + p % 10), p});
    box.DefineHeaders(headings, false);
    EXPECT_EQ(box.Columns(), static_cast<int32_t>(c.percents.size()));  // grown to the headings
    EXPECT_EQ(Widths(header), c.widths);
    // Defining headers turns automatic column sizing off.
    EXPECT_FALSE(box.AutosizingColumns());
    EXPECT_EQ(header.sections[0].text, headings[0].s);
  }
}

// A box unhooks its header when it goes, so the header must outlive it.
TEST(StyledColumnListbox, AHeaderWithoutSectionsOrNoHeaderChangesNothing) {
  THeaderControl header;
  TStyledColumnListbox box;
  box.DefineHeaders({{u"a", 50}}, false);  // no header: nothing
  EXPECT_EQ(box.Columns(), 0);
  box.SetHeaderControl(&header);
  box.SizeTheColumnsAuto();
  box.SizeLastColumnToEdge();
  header.Resize(300);
  header.ClickSection(0);
  // Sizing, resizing and clicking a header that has no sections leave it with none.
  EXPECT_TRUE(header.sections.empty());
  // Column 0 is still reported, at left 0 and the client width less 17, the same 17 by which 104
  // becomes 87 in the next test.
  EXPECT_EQ(box.GetColumnSize(0), (TColumnSize{0, box.ClientWidth() - 17}));
}

TEST(StyledColumnListbox, DrawsNumbersRightAlignedAndWordsAfterASpace) {
  ColumnBox f(300, 3);  // columns 100, 100, 104 (87 less the scroll bar)
  f.box.items.Add(u"12\tword\t3.5\textra");
  RecordingCanvas canvas;  // 10 pixels a character: a space and an "M" are 10 wide
  f.box.DrawItem(canvas, 0, {0, 0, 300, 20}, 0);
  // 12: 100 − 20 − 20 − 10; 3.5: 200 + 87 − 20 − 30 − 10; the piece beyond the sections from
  // the client's own left edge (the box sits at x 40 in its parent).
  const std::vector<std::string> expected = {"12@50", "word@110", "3.5@227", "extra@10"};
  // Moving the box 40 pixels within its parent must not shift any piece, because positions stay
  // relative to the client.
  f.box.bounds.left = 40;
  canvas.ClearOps();
  f.box.DrawItem(canvas, 0, {0, 0, 300, 20}, 0);
  EXPECT_EQ(TextsAt(canvas), expected);
}

TEST(StyledColumnListbox, LongPiecesEndInAnEllipsisWithinTheirColumn) {
  ColumnBox f(300, 3);
  f.box.items.Add(u"abcdefghijklmnopqrstuvwxyz\tb");
  // Only the first piece gains the "<", and it counts toward that piece's column width.
  f.box.fOnOnvertItemText = [](TStyledColumnListbox &, int32_t, const std::u16string &text) {
    return u"<" + text;
  };
  RecordingCanvas canvas;
  f.box.DrawItem(canvas, 0, {0, 0, 300, 20}, 0);
  const auto texts = TextsAt(canvas);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "<abcdef\xE2\x80\xA6@10");  // 80 pixels: seven letters and the ellipsis
  EXPECT_EQ(texts[1], "b@110");
}

TEST(StyledColumnListbox, HeaderEventsFollowTheUsersDragsAndResizes) {
  const struct {
    const char *name;
    bool drag_first;
    int32_t new_width;
    std::vector<int32_t> widths;
  } cases[] = {
      {"resize only: columns redistributed", false, 404, {133, 133, 138}},
      {"drag, then resize: only the last stretches", true, 404, {50, 100, 254}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ColumnBox f(300, 3);
    if (c.drag_first) {
      // Dragging the first edge to 50 is a user change: the middle column keeps 100, the last
      // takes the rest, and automatic sizing stops.
      f.header.DragSectionEdge(0, 50);
      EXPECT_EQ(Widths(f.header), (std::vector<int32_t>{50, 100, 154}));
    }
    f.box.bounds.width = c.new_width;
    f.header.Resize(c.new_width);
    // With no drag the columns are spread again over the new width; after a drag only the last one
    // stretches: 404 − 50 − 100 = 254.
    EXPECT_EQ(Widths(f.header), c.widths);
    EXPECT_EQ(f.box.AutosizingColumns(), !c.drag_first);
  }
}

TEST(StyledColumnListbox, AClickSortsOnlyWhenTheCallbackSorted) {
  ColumnBox f(300, 3);
  std::vector<std::pair<int32_t, bool>> calls;
  bool answer = false;
  f.box.fOnSortTheColumn = [&](TStyledColumnListbox &, int32_t column, bool ascending) {
    calls.emplace_back(column, ascending);
    return answer;
  };
  f.header.ClickSection(1);  // refused
  EXPECT_EQ(f.box.CurrentSortColumn(), -1);
  // A refused sort sets neither a current column nor a flag.
  EXPECT_FALSE(f.box.ColumnSortFlag(1));
  answer = true;
  f.header.ClickSection(1);
  EXPECT_EQ(f.box.CurrentSortColumn(), 1);
  EXPECT_TRUE(f.box.ColumnSortFlag(1));
  // A second accepted click on the same column flips its flag back.
  f.header.ClickSection(1);
  EXPECT_FALSE(f.box.ColumnSortFlag(1));
  f.header.ClickSection(7);  // no such section: the callback is not asked
  f.box.HeaderSectionClick(f.header, 7);
  // The callback gets the flag as it was before the flip: false for the refused click and for the
  // first accepted one, true for the third; the clicks on the missing section 7 never reach it.
  const std::vector<std::pair<int32_t, bool>> expected = {{1, false}, {1, false}, {1, true}};
  EXPECT_EQ(calls, expected);
}

TEST(StyledColumnListbox, TheSortedHeadingShowsARedTriangle) {
  ColumnBox f(300, 3);
  f.box.fOnSortTheColumn = [](TStyledColumnListbox &, int32_t, bool) { return true; };
  f.header.ClickSection(1);  // sorted, flag now true: the triangle points up
  RecordingCanvas canvas;
  f.box.header_canvas = &canvas;
  f.header.Paint(canvas);
  std::vector<platform::CanvasOp> polygons;
  for (const auto &op : canvas.Ops())
    if (op.kind == CanvasOpKind::polygon) polygons.push_back(op);
  ASSERT_EQ(polygons.size(), 1u);
  // Section 1 is (100,0)-(200,20); "a" is 10 x 16, so h = 9 and 1.5 h = 13.5 rounds to 14:
  // the point is (200 − 20, 20 − 14).
  const std::vector<platform::Point> corners = {{175, 15}, {185, 15}, {180, 6}};
  EXPECT_EQ(polygons[0].points, corners);
  EXPECT_EQ(polygons[0].ink, 0x0000FFu);
  // Each heading centred: "1" is 10 wide in a section 100 wide.
  const auto texts = TextsAt(canvas);
  // Section 2 runs from 200 to the outer edge at 304, so centring the 10-pixel "2" in its 104
  // pixels puts it at 200 + 47 = 247.
  EXPECT_EQ(texts, (std::vector<std::string>{"0@45", "1@145", "2@247"}));
}

TEST(StyledColumnListbox, StringDataIsSharedWithTheCallerAndBadIndexesAreRefused) {
  ColumnBox f(300, 2);
  auto lists = std::make_shared<TArrayOfStringLists>(2);
  (*lists)[0].Add(u"a\t1");
  (*lists)[1].Add(u"b\t2");
  (*lists)[1].Add(u"c\t3");
  f.box.SetStringData(lists, 3, 5);  // beyond the lists: empty, columns kept
  EXPECT_EQ(f.box.ItemCount(), 0);
  EXPECT_EQ(f.box.Columns(), 2);
  f.box.SetStringData(lists, 3, 0);
  // Valid data sets the column count to the one passed, 3, and shows list 0.
  EXPECT_EQ(f.box.Columns(), 3);
  EXPECT_EQ(f.box.ItemCount(), 1);
  lists.reset();  // the caller lets go; the box still holds the lists
  // Switching sets fills the items with list 1's two lines, though the caller has let go of its
  // pointer.
  f.box.SetCurrentStringSet(1);
  EXPECT_EQ(f.box.CurrentStringSet(), 1);
  ASSERT_EQ(f.box.ItemCount(), 2);
  EXPECT_EQ(f.box.items.Get(1), u"c\t3");
  // Indexes outside 0..1 leave both the current set and the items unchanged.
  f.box.SetCurrentStringSet(2);  // ignored
  f.box.SetCurrentStringSet(-1);
  EXPECT_EQ(f.box.CurrentStringSet(), 1);
  EXPECT_EQ(f.box.ItemCount(), 2);
}

TEST(StyledColumnListbox, ItemHeightFollowsTheFont) {
  ColumnBox f(300, 2);
  RecordingCanvas canvas;
  f.box.CorrectForScreenResolucao(canvas, 1.5);
  EXPECT_EQ(f.box.item_height, 20);  // 16 × 5 div 4
}

TEST(StyledColumnListbox, PaintsOnlyTheVisibleRows) {
  ColumnBox f(300, 2);
  f.box.item_height = 20;
  f.box.bounds.height = 64;  // client 60: three rows
  for (int i = 0; i < 50; ++i) f.box.items.Add(u"x");
  // Starting at row 10, the first visible row is drawn at y 0 rather than at 10 × 20.
  f.box.top_index = 10;
  RecordingCanvas canvas;
  f.box.PaintItems(canvas);
  EXPECT_EQ(TextsAt(canvas).size(), 3u);
  EXPECT_EQ(canvas.Ops().front().rect, (platform::Rect{0, 0, 300, 20}));
}

TEST(AdvTreeView, AllStringsNumberTopLevelNodesOnly) {
  TMyAdvTreeView tree;
  tree.columns = {u"ColA", u"ColB"};
  // Only the nodes added with 0 get a running number; the others have a space in that first
  // column.
  tree.AddNode(0);
  tree.AddNode(1);
  tree.AddNode(0);
  tree.AddNode(2);
  const TGetNodeTextEvent text = [](const TAdvTreeView &, int32_t node, int32_t column, int32_t,
                                    std::u16string &out) {
    out = std::u16string(1, column == 0 ? u'a' : u'b') + std::u16string(1, u'1' + node);
  };
  EXPECT_EQ(TMyAdvTreeView::AllStringsOfTreeview(tree, text),
            u"ColA\tColB\r\n1\ta1\tb1\r\n \ta2\tb2\r\n2\ta3\tb3\r\n \ta4\tb4\r\n");
  TMyAdvTreeView bare;  // no columns: nothing
  bare.AddNode(0);
  EXPECT_EQ(TMyAdvTreeView::AllStringsOfTreeview(bare, text), u"");
}

TEST(AdvTreeView, RestylesFromTheRunningStyle) {
  // GlobalTMSStyle is shared by the whole process, so it is saved here and put back at the end.
  const uint8_t saved = GlobalTMSStyle;
  GlobalTMSStyle = 2;
  TMyAdvTreeView tree;
  tree.SetComponentStyle(9);  // the argument is not used
  EXPECT_EQ(tree.colour, GetABaseTMSBackgroundColour(2));
  EXPECT_EQ(tree.header_gradient_start, GetABaseTMSGradientBackgroundDarkColour(2));
  EXPECT_EQ(tree.header_gradient_end, GetABaseTMSGradientBackgroundLightColour(2));
  EXPECT_EQ(tree.selection_fill, GetABaseTMSHighlightBackgroundColour(2));
  GlobalTMSStyle = saved;
}

TEST(StyledControls, EveryClassIsRegisteredWithItsFamily) {
  const struct {
    const char *name;
    const char *ancestor;
  } cases[] = {
      {"TStyledListbox", "TListBox"},
      {"TStyledListboxOwnerDrawnFixed", "TStyledListbox"},
      {"TStyledColumnListbox", "TStyledListboxOwnerDrawnFixed"},
      {"TMyAdvTreeView", "TAdvTreeView"},
      {"TTransparentContainingGroup", "TWinControl"},
      {"TContainBox", "TWinControl"},
      {"THeaderControl", "TWinControl"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const platform::TClassInfo *info = platform::FindClass(c.name);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->InheritsFrom(*platform::FindClass(c.ancestor)));
  }
  THeaderControl header;  // outlives the box, which unhooks it when it goes
  TStyledColumnListbox box;
  // Setting Columns by its property name reaches the hooked header, which then has two sections.
  ASSERT_TRUE(platform::SetPropValue(box, "HeaderControl", platform::TPropValue(&header)));
  ASSERT_TRUE(platform::SetPropValue(box, "Columns", platform::TPropValue(int64_t{2})));
  EXPECT_EQ(header.SectionCount(), 2);
}

}  // namespace
