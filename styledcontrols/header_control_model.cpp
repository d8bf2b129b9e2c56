/*
 * Lays the sections side by side from x = 0, so each section's place is derived from the widths
 * before it rather than stored. Resize, DragSectionEdge and ClickSection change state first and
 * then raise their event, so a handler already sees the new width. Paint asks each owner-drawn
 * section's rectangle of the event and fills the others itself.
 */
#include "styledcontrols/header_control_model.h"

#include <algorithm>
#include <cstdint>

#include "runtime1/painting/MyTMSStyleBase.h"

using platform::TClassInfo;

const TClassInfo &THeaderControl::StaticClass() {
  static const TClassInfo info("THeaderControl", &TWinControl::StaticClass(), {});
  return info;
}

// Example: widths 50 and 80 give SectionLeft(2) = 130. The sum is kept in 64 bits and clamped, so
// many wide sections cannot wrap a 32-bit left edge.
int32_t THeaderControl::SectionLeft(int32_t i) const {
  if (!HasSection(i)) return 0;
  int64_t left = 0;
  for (int32_t k = 0; k < i; ++k) left += sections[static_cast<size_t>(k)].width;
  return static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
}

platform::Rect THeaderControl::SectionRect(int32_t i) const {
  if (!HasSection(i)) return {};
  const int32_t left = SectionLeft(i);
  // The height comes from the control, so every section spans the header's full height.
  return {left, 0, left + sections[static_cast<size_t>(i)].width, bounds.height};
}

void THeaderControl::Resize(int32_t width) {
  bounds.width = width;
  if (on_resize) on_resize(*this);
}

void THeaderControl::DragSectionEdge(int32_t i, int32_t width) {
  if (!HasSection(i) || width < 0) return;
  sections[static_cast<size_t>(i)].width = width;
  if (on_section_resize) on_section_resize(*this, i);
}

void THeaderControl::ClickSection(int32_t i) {
  if (HasSection(i) && on_section_click) on_section_click(*this, i);
}

void THeaderControl::Paint(platform::Canvas &canvas) {
  for (int32_t i = 0; i < SectionCount(); ++i) {
    const platform::Rect r = SectionRect(i);
    const THeaderSection &section = sections[static_cast<size_t>(i)];
    if (section.owner_drawn) {
      if (on_draw_section) on_draw_section(*this, i, r);
      continue;
    }
    // An owner-drawn section never reaches this fill; the canvas keeps no brush from a handler for
    // it.
    canvas.State().brush = {kSysButtonFace, false};
    canvas.FillRect(r);
    platform::Rect box = r;
    platform::DrawTextOptions options;
    options.single_line = true;
    options.vcentre = true;
    options.end_ellipsis = true;
    options.align = section.alignment == THeaderAlignment::centre  ? platform::TextAlign::centre
                    : section.alignment == THeaderAlignment::right ? platform::TextAlign::right
                                                                   : platform::TextAlign::left;
    canvas.DrawTextInRect(section.text, box, options);
  }
}
