/*
 * Paints sample controls and drawing helpers onto raster canvases and writes each result as a PNG.
 * RenderControlGallery builds the shared colour table if it is absent. For each entry of a fixed
 * table it then makes a canvas of the listed size, runs the entry's painter and writes the file,
 * stopping at the first failure. RenderImageListSheets loads each image list and lays its icons
 * out in a grid of numbered cells. It draws the captions on the canvas, reads the canvas back as a
 * raster and blends the icons into that raster before encoding. The painters build throwaway
 * control objects, give them sample state and call the controls' own paint routines.
 */
#include "styledcontrols/control_gallery.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/files.h"
#include "platform/raster/raster_canvas.h"
#include "platform/utf16_text.h"
#include "runtime1/painting/MyTMSStyleBase.h"
#include "runtime2/images/tool_image_basics.h"
#include "styledcontrols/ColourListBoxesAndCombos.h"
#include "styledcontrols/MyStyledTMSComponents.h"
#include "styledcontrols/graphics_utilities.h"

namespace {

using Painter = std::function<void(platform::Canvas &)>;

void PaintStyledListbox(platform::Canvas &canvas, uint8_t style, int32_t width, int32_t height) {
  TStyledListbox box;
  box.border_width = 0;
  box.bounds = {0, 0, width, height};
  box.SetComponentStyle(style);
  box.item_height = 20;
  for (const char16_t *item :
       {u"Emma", u"1811", u"/home/reader/corpora/english/novels/austen/persuasion.txt",
        u"Northanger Abbey", u"42.5", u"Sense and Sensibility"})
    box.items.Add(item);
  // Index 3 selects "Northanger Abbey", so the selected-row painting shows alongside the plain
  // rows, the long path and the numbers.
  box.SetItemIndex(3);
  box.PaintItems(canvas);
}

void PaintColourList(platform::Canvas &canvas, int32_t width, int32_t height) {
  TColourSharingListbox box;
  box.bounds = {0, 0, width, height};
  // The window is created before the text flags and default colour are set, and the default is
  // taken from the box's own third colour.
  box.CreateWnd();
  box.SetShowText(ts_index | ts_hex | ts_description);
  box.SetDefaultColour(box.GetAColour(2));
  box.item_height = 20;
  box.top_index = 0;
  box.SetItemIndex(1);
  box.PaintItems(canvas);
}

void PaintCombos(platform::Canvas &canvas) {
  static const char16_t *const kNames[] = {
      u"LeftTop",     u"LeftCenter",     u"LeftBottom",     u"TopLeft",   u"BottomLeft",
      u"LeftTopLeft", u"LeftCenterLeft", u"LeftBottomLeft", u"TopCenter", u"BottomCenter"};
  // Each pass uses a fresh form and combo, so the ten label positions do not disturb one another.
  for (int32_t p = 0; p < 10; ++p) {
    platform::TForm form;
    TColourSharingCombo combo;
    combo.SetParent(&form);
    combo.measuring_canvas = &canvas;
    combo.CreateWnd();
    // Item indexes step by 7, from 0 up to 63 at p = 9, so each combo shows a different colour.
    combo.SetItemIndex(p * 7);
    // Two columns and five rows: for p = 3 the combo sits at x 130 + 320 = 450 and y 40 + 80 =
    // 120.
    combo.bounds = {130 + (p % 2) * 320, 40 + (p / 2) * 80, 150, 24};
    // The enum value is p itself, and the caption at the same index of kNames names the position
    // drawn.
    combo.SetLabelPosition(static_cast<TLabelPosition>(p));
    combo.SetLabelCaption(kNames[p]);
    const platform::TRect &b = combo.bounds;
    canvas.State().brush = {0xFFFFFF, false};
    canvas.State().font.colour = 0;
    // The item is drawn straight into the combo's bounds on the shared canvas, with a white brush
    // and black font set just before.
    combo.DrawItem(canvas, combo.ItemIndex(), {b.left, b.top, b.Right(), b.Bottom()}, false);
    canvas.State().brush = {0x808080, false};
    canvas.FrameRect({b.left, b.top, b.Right(), b.Bottom()});
    const TLabel &label = *combo.Label();
    canvas.State().brush.clear = true;
    canvas.State().font.colour = 0x800000;
    canvas.TextOut(label.bounds.left, label.bounds.top, label.caption);
  }
}

void PaintColumnListbox(platform::Canvas &canvas, int32_t width, int32_t height) {
  THeaderControl header;
  header.bounds = {0, 0, width, 24};
  TStyledColumnListbox box;
  box.border_width = 0;
  box.bounds = {0, 0, width, height - 24};
  box.SetHeaderControl(&header);
  box.DefineHeaders({{u"Word", 40}, {u"Freq.", 20}, {u"%", 20}, {u"Texts", 20}}, true);
  box.fOnSortTheColumn = [](TStyledColumnListbox &, int32_t, bool) { return true; };
  // Clicking section 1 marks the "Freq." column as sorted before the header paints; the sort
  // handler only answers true.
  header.ClickSection(1);
  box.header_canvas = &canvas;
  header.Paint(canvas);
  auto lists = std::make_shared<TArrayOfStringLists>(1);
  for (const char16_t *line :
       {u"the\t62,713\t6.21\t500", u"\u05D4\u05D0\u05D3\u05DD\t1,204\t0.12\t31",
        u"\u0627\u0644\u0625\u0646\u0633\u0627\u0646\t988\t0.10\t27",
        u"\u4EBA\u4EBA\t512\t0.05\t12", u"\u0441\u0432\u043E\u0431\u043E\u0434\u0430\t77\t0.01\t9",
        u"an extraordinarily long word for its column\t3\t0.00\t1"})
    (*lists)[0].Add(line);
  box.SetStringData(lists, 4, 0);
  box.item_height = 22;
  box.SetItemIndex(2);
  canvas.Save();
  // The clip keeps rows that run past the bottom from drawing over anything outside the list area.
  canvas.State().clip = platform::Rect{0, 24, width, height};
  // The items are painted below the header: move the list's origin down by drawing each row
  // into a rectangle offset by the header's height.
  box.on_draw_item = nullptr;
  for (int32_t i = 0; i < box.ItemCount(); ++i) {
    const int32_t top = 24 + i * box.item_height;
    box.DrawItem(canvas, i, {0, top, width, top + box.item_height},
                 i == box.ItemIndex() ? (odSelected | odFocused) : 0);
  }
  canvas.Restore();
}

void PaintTree(platform::Canvas &canvas, int32_t width, int32_t height) {
  TMyAdvTreeView tree;
  tree.bounds = {0, 0, width, height};
  tree.SetComponentStyle(0);
  tree.columns = {u"Heading", u"Count"};
  const std::vector<std::pair<int32_t, const char16_t *>> nodes = {
      {0, u"Corpora"}, {1, u"English"},    {2, u"Brown"},
      {1, u"Hebrew"},  {0, u"Word lists"}, {1, u"Keys"}};
  for (const auto &n : nodes) tree.AddNode(n.first);
  tree.selected_node = 2;
  tree.on_get_node_text = [&nodes](const TAdvTreeView &, int32_t node, int32_t column, int32_t,
                                   std::u16string &text) {
    // Column 0 shows the node's heading, and column 1 shows one digit, node + 1: node 0 gives "1"
    // and node 5 gives "6".
    text = column == 0 ? nodes[static_cast<size_t>(node)].second
                       : std::u16string(1, static_cast<char16_t>(u'1' + node));
  };
  tree.Paint(canvas);
}

void Caption(platform::Canvas &canvas, int32_t x, int32_t y, std::u16string_view text) {
  // Sets the brush and font on the canvas and leaves them set, so later drawing on the same canvas
  // inherits this font.
  canvas.State().brush.clear = true;
  canvas.State().font = platform::Font{u"DejaVu Sans", 8, 0, 0x404040};
  canvas.TextOut(x, y, text);
}

// Gradients left to right and top to bottom, with many steps and with few.
void PaintGradients(platform::Canvas &canvas) {
  const int32_t navy = 0x602010, gold = 0x20B0F0, white = 0xFFFFFF, red = 0x2020C0;
  MyDrawGradient(canvas, navy, gold, 256, {10, 10, 310, 46}, true);
  Caption(canvas, 10, 48, u"left to right, 256 steps");
  MyDrawGradient(canvas, navy, gold, 8, {10, 70, 310, 106}, true);
  Caption(canvas, 10, 108, u"left to right, 8 steps");
  MyDrawGradient(canvas, white, red, 100, {10, 130, 150, 210}, false);
  Caption(canvas, 10, 212, u"top to bottom");
  MyDrawGradient(canvas, white, red, 5, {170, 130, 310, 210}, false);
  Caption(canvas, 170, 212, u"top to bottom, 5 steps");
}

// Triangle markers of growing size, pointing down (top row) and up (bottom row).
void PaintTriangles(platform::Canvas &canvas) {
  int32_t x = 20;
  // Widths 7, 13, 19, 25, 31 and 37 give six markers, each w / 2 + 2 tall, for instance 5 at width
  // 7.
  for (int32_t w = 7; w <= 37; w += 6) {
    canvas.State().brush = platform::Brush{0x3080F0, false};
    DrawATriangle(canvas, 0x0000FF, {x, 14}, true, w, w / 2 + 2);
    canvas.State().brush = platform::Brush{0x40A040, false};
    DrawATriangle(canvas, 0x004000, {x, 64}, false, w, w / 2 + 2);
    // Each marker is followed by a 14-pixel gap, so the left edges fall at 20, 41, 68, 101, 140
    // and 185.
    x += w + 14;
  }
  Caption(canvas, 10, 96, u"pointing down, pointing up; widths 7 to 37");
}

// Twelve positions on a ring: index 0 straight below the centre, odd ones further out.
void PaintCrown(platform::Canvas &canvas) {
  const platform::Point centre{150, 136};
  for (int32_t i = 0; i < 12; ++i) {
    const platform::Point at = CrownPos(i, 12, 80, centre);
    canvas.State().pen = platform::Pen{0xC0C0C0, 1};
    canvas.Line(centre, at);
    canvas.State().pen = platform::Pen{0x602010, 1};
    canvas.State().brush = platform::Brush{i % 2 != 0 ? 0x20B0F0 : 0x602010, false};
    canvas.Ellipse(RectCentredOnPoint(at, 7, 7));
    canvas.State().align = platform::TextAlign::centre;
    // Labels sit on a ring of radius 100, outside the dots at radius 80, so each number clears its
    // dot.
    const platform::Point label = CrownPos(i, 12, 100, centre);
    Caption(canvas, label.x, label.y - 6, platform::Utf8ToUtf16(std::to_string(i)));
    // Alignment goes back to left each time, so the closing caption and any later text are not
    // centred.
    canvas.State().align = platform::TextAlign::left;
  }
  Caption(canvas, 6, 282, u"CrownPos(i, 12, 80): odd i a fifth further out");
}

// `over` drawn on `image` at (x, y) through its alpha.
void BlendOver(platform::RasterImage &image, const platform::RasterImage &over, int32_t x,
               int32_t y) {
  for (int32_t row = 0; row < over.height; ++row)
    for (int32_t column = 0; column < over.width; ++column) {
      const uint32_t top = over.At(column, row);
      const uint32_t alpha = top >> 24;
      const uint32_t under = image.At(x + column, y + row);
      // The result is always fully opaque; only the three colour channels are mixed.
      uint32_t mixed = 0xFF000000u;
      for (const int shift : {0, 8, 16}) {
        const uint32_t a = (top >> shift) & 0xFF;
        const uint32_t b = (under >> shift) & 0xFF;
        // Rounded weighted mean per channel: at alpha 128, a white icon over black gives (255 *
        // 128 + 127) / 255 = 128.
        mixed |= ((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
      }
      image.Set(x + column, y + row, mixed);
    }
}

}  // namespace

bool RenderControlGallery(const std::string &folder, std::vector<TGalleryPicture> &written,
                          std::string *error) {
  const bool had_table = !MyColourArray().empty();
  // A table built here is cleared at the end, so a table the caller had already built is left
  // untouched.
  if (!had_table) BuildMyColourArray();
  const struct {
    const char *file;
    int32_t width;
    int32_t height;
    Painter paint;
  } pictures[] = {
      {"styled-listbox-white.png", 260, 130,
       [](platform::Canvas &c) { PaintStyledListbox(c, tms_white, 260, 130); }},
      {"styled-listbox-graphite.png", 260, 130,
       [](platform::Canvas &c) { PaintStyledListbox(c, tms_graphite, 260, 130); }},
      {"colour-listbox.png", 320, 160, [](platform::Canvas &c) { PaintColourList(c, 320, 160); }},
      {"colour-combo-labels.png", 640, 440, [](platform::Canvas &c) { PaintCombos(c); }},
      {"column-listbox.png", 520, 170,
       [](platform::Canvas &c) { PaintColumnListbox(c, 520, 170); }},
      {"tree-view.png", 300, 150, [](platform::Canvas &c) { PaintTree(c, 300, 150); }},
      {"gradients.png", 320, 230, [](platform::Canvas &c) { PaintGradients(c); }},
      {"triangles.png", 320, 114, [](platform::Canvas &c) { PaintTriangles(c); }},
      {"crown.png", 300, 300, [](platform::Canvas &c) { PaintCrown(c); }},
  };
  bool ok = true;
  for (const auto &p : pictures) {
    auto canvas = platform::RasterCanvas::ForImage(p.width, p.height);
    if (!canvas) {
      if (error != nullptr) *error = std::string(p.file) + ": the image cannot be made";
      ok = false;
      // The loop stops at the first failure, so `written` holds only the pictures finished before
      // it.
      break;
    }
    p.paint(*canvas);
    // WritePng fills `error` itself on failure, so no message is written here.
    if (!canvas->WritePng(folder + "/" + p.file, error)) {
      ok = false;
      break;
    }
    written.push_back({p.file, p.width, p.height});
  }
  if (!had_table) ClearMyColourArray();
  return ok;
}

bool RenderImageListSheets(const std::u16string &list_folder, const std::string &folder,
                           std::vector<TGalleryPicture> &written, std::string *error) {
  for (const int32_t side : ImageDimensionSizes) {
    const std::string number = std::to_string(side);
    const std::u16string list =
        list_folder + u"ImageListMain" + platform::Utf8ToUtf16(number) + u".res";
    const auto icons = LoadImageListFromFile(list, side);
    if (!icons) {
      if (error != nullptr)
        *error = platform::NativeFileName(list) + ": missing, or not an image list of " + number +
                 " x " + number + " icons";
      return false;
    }
    const auto count = static_cast<int32_t>(icons->size());
    // Cells are at least 32 pixels wide, so short indexes under small icons still fit: side 16
    // gives 24 + 8 = 32.
    const int32_t cell_width = std::max(side, 24) + 8;
    const int32_t cell_height = side + 22;
    // Fits as many cells as 640 pixels allow, but never more columns than icons. For example, 45
    // icons of side 16 give 20 columns, 3 rows and a sheet of 648 by 144.
    const int32_t columns = std::clamp(640 / cell_width, 1, count);
    const int32_t rows = (count + columns - 1) / columns;
    const int32_t width = columns * cell_width + 8;
    const int32_t height = rows * cell_height + 30;
    const std::string file = "image-list-" + number + ".png";
    auto canvas = platform::RasterCanvas::ForImage(width, height);
    if (!canvas) {
      if (error != nullptr) *error = file + ": the image cannot be made";
      return false;
    }
    canvas->State().brush = platform::Brush{0xF4F0EC, false};
    canvas->FillRect({0, 0, width, height});
    // The caption text is drawn on the canvas before the raster is read back, because the icons
    // are then blended into the raster, not drawn through the canvas.
    Caption(*canvas, 6, 6,
            platform::Utf8ToUtf16("ImageListMain" + number + ".res: " + std::to_string(count) +
                                  " icons of " + number + " x " + number + " pixels"));
    canvas->State().align = platform::TextAlign::centre;
    for (int32_t i = 0; i < count; ++i) {
      const int32_t left = 4 + (i % columns) * cell_width;
      const int32_t top = 26 + (i / columns) * cell_height;
      Caption(*canvas, left + cell_width / 2, top + side + 5,
              platform::Utf8ToUtf16(std::to_string(i)));
    }
    platform::RasterImage sheet = canvas->ReadImage();
    for (int32_t i = 0; i < count; ++i)
      BlendOver(sheet, (*icons)[static_cast<size_t>(i)],
                4 + (i % columns) * cell_width + (cell_width - side) / 2,
                26 + (i / columns) * cell_height + 3);
    const auto png = platform::EncodePng(sheet);
    if (!png) {
      if (error != nullptr) *error = file + ": the image cannot be encoded";
      return false;
    }
    // The atomic write means a failed write does not leave a partial sheet under the final name.
    if (!platform::WriteFileAtomically(folder + "/" + file, *png, error)) return false;
    written.push_back({file, width, height});
  }
  return true;
}
