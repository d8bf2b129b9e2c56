// A model of a header control: a row of sections, each with a heading and a width, laid side
// by side from the control's left edge. The control raises four events that its owner (a
// column list box) hooks: a section to paint, the control resized, a section edge dragged by
// the user and a section clicked. The user's actions are raised by calling the matching
// operation (Resize, DragSectionEdge, ClickSection), so tests and a user interface drive it
// alike.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/forms.h"

enum class THeaderAlignment : uint8_t { left, centre, right };

struct THeaderSection {
  std::u16string text;
  int32_t width = 50;
  THeaderAlignment alignment = THeaderAlignment::left;
  bool owner_drawn = false;  // painted by the draw-section event rather than by the header
};

// Published: Height (control).
class THeaderControl : public platform::TWinControl {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO

  using TSectionEvent = std::function<void(THeaderControl &, int32_t section)>;
  using TDrawSectionEvent =
      std::function<void(THeaderControl &, int32_t section, const platform::Rect &)>;
  using TNotifyEvent = std::function<void(THeaderControl &)>;

  std::vector<THeaderSection> sections;
  TDrawSectionEvent on_draw_section;
  TNotifyEvent on_resize;
  TSectionEvent on_section_resize;
  TSectionEvent on_section_click;

  int32_t SectionCount() const { return static_cast<int32_t>(sections.size()); }
  bool HasSection(int32_t i) const { return i >= 0 && i < SectionCount(); }
  // The left edge of section i: the sum of the widths before it; 0 outside the sections.
  int32_t SectionLeft(int32_t i) const;
  // The rectangle of section i in the header's own coordinates; empty outside the sections.
  platform::Rect SectionRect(int32_t i) const;

  // The control takes a new width and raises the resize event.
  void Resize(int32_t width);
  // The user dragged the right edge of section i to give it `width`; nothing outside the
  // sections or for a negative width.
  void DragSectionEdge(int32_t i, int32_t width);
  // The user clicked section i; nothing outside the sections.
  void ClickSection(int32_t i);
  // Paints every section: owner-drawn ones through the draw-section event, others as a
  // button face with the heading placed by its alignment.
  void Paint(platform::Canvas &canvas);
};
