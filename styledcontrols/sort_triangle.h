// The small triangle a column heading shows on its sorted column.
#pragma once

#include <cstdint>

#include "platform/canvas.h"

// One polygon filled with the canvas's brush and outlined in `colour` (which becomes the pen's
// colour). half = w / 2, truncated. Pointing down: corners (P.x − half, P.y), (P.x + half, P.y)
// and the apex (P.x, P.y + h); otherwise the base is at P.y + h and the apex at P. A negative
// h turns the triangle over.
void DrawATriangle(platform::Canvas &canvas, int32_t colour, platform::Point p, bool pointing_down,
                   int32_t w, int32_t h);
