// Circular arcs and full circles in plot units.
#pragma once

namespace SHAPES {

// Arc about (cx, cy) from the start point anticlockwise to the end point, radius the
// distance from centre to start; a full circle when the end equals the start.
void CIRCLE(float cx, float cy, float sx, float sy, float fx, float fy);
// Angular step for radius r: (0.1 (r - 5) + 5) / r radians, at most 10 degrees.
float CIRCLE_STEP(float r);

}  // namespace SHAPES
