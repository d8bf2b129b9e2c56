// A model of a multi-column tree view: column headings, and the nodes as the tree shows them,
// in order, each with its depth (0 for a top-level node). The texts of the cells are not kept:
// the owner supplies them through a get-text callback, as a virtual tree asks for them. The
// colours are plain fields a style fills in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/forms.h"

class TAdvTreeView;

// (tree, node index, column, mode, var text): mode 0 asks for the cell's text.
using TGetNodeTextEvent = std::function<void(const TAdvTreeView &, int32_t node, int32_t column,
                                             int32_t mode, std::u16string &text)>;

struct TTreeNode {
  int32_t level = 0;
};

class TAdvTreeView : public platform::TWinControl {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO

  std::vector<std::u16string> columns;  // headings, in column order
  std::vector<TTreeNode> nodes;         // in the order shown
  TGetNodeTextEvent on_get_node_text;

  int32_t border_colour = 0x808080;
  int32_t header_fill = 0xFFFFFF;
  int32_t header_gradient_start = 0xFFFFFF;
  int32_t header_gradient_end = 0xFFFFFF;
  int32_t header_font_colour = 0;
  int32_t colour = 0xFFFFFF;
  int32_t node_font_colour = 0;
  int32_t selected_node_font_colour = 0xFFFFFF;
  int32_t selection_fill = 0x800000;
  int32_t selected_node = -1;
  int32_t row_height = 20;
  int32_t indent = 16;  // per level, in the first column

  // Adds a node at the end; a negative level counts as 0. Returns its index.
  int32_t AddNode(int32_t level);
  // The text of a cell through the callback; empty without one.
  std::u16string CellText(int32_t node, int32_t column) const;
  // Paints the header row and the nodes in equal columns across the control's width, framed
  // in the border colour.
  void Paint(platform::Canvas &canvas) const;
};
