#include "styledcontrols/control_gallery.h"

#include <functional>
#include <memory>

#include "platform/raster/raster_canvas.h"
#include "runtime1/painting/MyTMSStyleBase.h"
#include "styledcontrols/ColourListBoxesAndCombos.h"
#include "styledcontrols/MyStyledTMSComponents.h"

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
  box.SetItemIndex(3);
  box.PaintItems(canvas);
}

void PaintColourList(platform::Canvas &canvas, int32_t width, int32_t height) {
  TColourSharingListbox box;
  box.bounds = {0, 0, width, height};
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
  for (int32_t p = 0; p < 10; ++p) {
    platform::TForm form;
    TColourSharingCombo combo;
    combo.SetParent(&form);
    combo.measuring_canvas = &canvas;
    combo.CreateWnd();
    combo.SetItemIndex(p * 7);
    combo.bounds = {130 + (p % 2) * 320, 40 + (p / 2) * 80, 150, 24};
    combo.SetLabelPosition(static_cast<TLabelPosition>(p));
    combo.SetLabelCaption(kNames[p]);
    const platform::TRect &b = combo.bounds;
    canvas.State().brush = {0xFFFFFF, false};
    canvas.State().font.colour = 0;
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
    text = column == 0 ? nodes[static_cast<size_t>(node)].second
                       : std::u16string(1, static_cast<char16_t>(u'1' + node));
  };
  tree.Paint(canvas);
}

}  // namespace

bool RenderControlGallery(const std::string &folder, std::vector<TGalleryPicture> &written,
                          std::string *error) {
  const bool had_table = !MyColourArray().empty();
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
  };
  bool ok = true;
  for (const auto &p : pictures) {
    auto canvas = platform::RasterCanvas::ForImage(p.width, p.height);
    if (!canvas) {
      if (error != nullptr) *error = std::string(p.file) + ": the image cannot be made";
      ok = false;
      break;
    }
    p.paint(*canvas);
    if (!canvas->WritePng(folder + "/" + p.file, error)) {
      ok = false;
      break;
    }
    written.push_back({p.file, p.width, p.height});
  }
  if (!had_table) ClearMyColourArray();
  return ok;
}
