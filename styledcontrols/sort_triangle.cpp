/*
 * Sets only the pen colour before drawing, so the fill comes from whatever brush the canvas
 * already holds.
 */
#include "styledcontrols/sort_triangle.h"

void DrawATriangle(platform::Canvas &canvas, int32_t colour, platform::Point p, bool pointing_down,
                   int32_t w, int32_t h) {
  canvas.State().pen.colour = colour;
  const int32_t half = w / 2;
  const int32_t base_y = pointing_down ? p.y : p.y + h;
  const int32_t apex_y = pointing_down ? p.y + h : p.y;
  const platform::Point corners[] = {{p.x - half, base_y}, {p.x + half, base_y}, {p.x, apex_y}};
  canvas.Polygon(corners);
}
