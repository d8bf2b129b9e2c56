/*
 * Registers the tree view's class information and implements adding nodes, fetching a cell's text
 * from the owner's callback, and painting. Paint draws a header row and then one row per node
 * below it. It asks CellText for every cell it draws, so the owner's callback runs once per
 * visible cell each time the control is painted. No text is cached between paints.
 */
#include "styledcontrols/tree_view_model.h"

#include <algorithm>

using platform::TClassInfo;

const TClassInfo &TAdvTreeView::StaticClass() {
  // The class is registered under its own name with TWinControl's information as its parent. The
  // static local is built once, on the first call.
  static const TClassInfo info("TAdvTreeView", &TWinControl::StaticClass(), {});
  return info;
}

int32_t TAdvTreeView::AddNode(int32_t level) {
  // Levels below zero are stored as 0, so a node added at level -2 is indented like a top-level
  // node.
  nodes.push_back({std::max(level, 0)});
  return static_cast<int32_t>(nodes.size()) - 1;
}

std::u16string TAdvTreeView::CellText(int32_t node, int32_t column) const {
  std::u16string text;
  // Mode 0 asks the callback for the cell's text. Without a callback, the cell stays empty.
  if (on_get_node_text) on_get_node_text(*this, node, column, 0, text);
  return text;
}

void TAdvTreeView::Paint(platform::Canvas &canvas) const {
  const platform::Rect whole{0, 0, bounds.width, bounds.height};
  canvas.State().brush = {colour, false};
  canvas.FillRect(whole);
  if (columns.empty()) return;
  const int32_t n = static_cast<int32_t>(columns.size());
  // Columns share the width equally by integer division. With a width of 301 and 3 columns, each
  // column is 100 pixels and the last pixel column gets no text.
  const int32_t column_width = bounds.width / n;
  canvas.State().brush = {header_fill, false};
  canvas.FillRect({0, 0, bounds.width, row_height});
  canvas.State().font.colour = header_font_colour;
  // A clear brush lets the heading text draw over the header fill without painting a background of
  // its own.
  canvas.State().brush.clear = true;
  platform::TextOutOptions clipped;
  clipped.clipped = true;
  for (int32_t c = 0; c < n; ++c) {
    const platform::Rect cell{c * column_width, 0, (c + 1) * column_width, row_height};
    canvas.TextOut(cell.left + 4, 2, columns[static_cast<size_t>(c)], cell, clipped);
  }
  for (size_t i = 0; i < nodes.size(); ++i) {
    // Row i sits one row below the header. With the default row height of 20, node 0 starts at 20
    // and node 2 at 60.
    const int32_t top = row_height * (static_cast<int32_t>(i) + 1);
    // Nodes whose row would start at or below the bottom edge are not painted, and there is no
    // scrolling to reach them.
    if (top >= bounds.height) break;
    const bool selected = static_cast<int32_t>(i) == selected_node;
    if (selected) {
      canvas.State().brush = {selection_fill, false};
      canvas.FillRect({0, top, bounds.width, top + row_height});
      canvas.State().brush.clear = true;
    }
    canvas.State().font.colour = selected ? selected_node_font_colour : node_font_colour;
    for (int32_t c = 0; c < n; ++c) {
      const platform::Rect cell{c * column_width, top, (c + 1) * column_width, top + row_height};
      // Only the first column is indented, by 4 plus level times indent. A level-2 node with the
      // default indent of 16 starts its text 36 pixels into the cell.
      const int32_t inset = 4 + (c == 0 ? nodes[i].level * indent : 0);
      canvas.TextOut(cell.left + inset, top + 2, CellText(static_cast<int32_t>(i), c), cell,
                     clipped);
    }
  }
  // The frame is drawn last so that the header and selection fills never cover the border.
  canvas.State().brush = {border_colour, false};
  canvas.FrameRect(whole);
}
