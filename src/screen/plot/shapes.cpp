/*
 * Draws an arc anticlockwise about a centre on whole plot units as short chords. Each chord is
 * drawn through the clipping layer and captured for caption placement, and the arc is written to
 * the drawing file first.
 */
#include "screen/plot/shapes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "support/complex.h"
#include "support/edit_formats.h"
#include "screen/plot/jkshell.h"
#include "screen/plot/tek613.h"

namespace SHAPES {

// For r = 100: (0.1·95 + 5)/100 = 0.145 rad; for r = 10 the formula gives 0.55, so the 10° cap
// applies.
float CIRCLE_STEP(float r) { return std::min((0.1f * (r - 5.0f) + 5.0f) / r, 0.17453294f); }

void CIRCLE(float cx, float cy, float sx, float sy, float fx, float fy) {
  // On whole plot units, as recorded: drawn again from the drawing file, the same pixels.
  for (float* v : {&cx, &cy, &sx, &sy, &fx, &fy}) *v = static_cast<float>(TEK613::NEAREST(*v));
  // A zero radius would divide by zero below; nothing is drawn or recorded.
  if (cx == sx && cy == sy) return;
  // An end on the start makes a full circle.
  if (fx == sx && fy == sy) fy = fy - 1.0f;
  if (TEK613::RECORDING == 1 && !TEK613::DRY_RUN) {
    std::string record = "CI ";
    for (float v : {cx, cy, sx, sy, fx, fy}) record += EDIT_FORMATS::I(TEK613::NEAREST(v), 5) + " ";
    TEK613::RECORD(record);
  }
  const float r = std::hypot(sx - cx, sy - cy);
  const float ux = (sx - cx) / r, uy = (sy - cy) / r;
  const float nx = -uy, ny = ux;
  const float fr = std::hypot(fx - cx, fy - cy);
  const float vx = (fx - cx) / fr, vy = (fy - cy) / fr;
  const float t = vx * ux + vy * uy, s = vx * nx + vy * ny;
  const float phi0 = t == 0.0f ? PI / 2.0f : std::atan(std::fabs(s / t));
  // The anticlockwise angle from start to end, in [0, 2π), is taken from the signs of its cosine t
  // and sine s.
  float phi = t > 0.0f ? (s < 0.0f ? 2.0f * PI - phi0 : phi0) : (s < 0.0f ? phi0 + PI : PI - phi0);
  // An end less than about 1.8° past the start is drawn as a full circle.
  if (std::fabs(phi) < 0.0314f) phi = 2.0f * PI;
  const float step = CIRCLE_STEP(r);
  if (!TEK613::DRY_RUN) JKSHELL::JMOVE(TEK613::SCREEN_U(sx), TEK613::SCREEN_V(sy));
  float px = sx, py = sy;
  for (int32_t k = 1;; ++k) {
    // The last step is clamped to phi so the arc ends exactly at the end angle; with r = 100 and
    // phi = π/2, step 11 (1.595 rad) is clamped.
    const float theta = std::min(static_cast<float>(k) * step, phi);
    const float x = cx + r * std::cos(theta) * ux + r * std::sin(theta) * nx;
    const float y = cy + r * std::cos(theta) * uy + r * std::sin(theta) * ny;
    if (!TEK613::DRY_RUN) JKSHELL::JDRAW(TEK613::SCREEN_U(x), TEK613::SCREEN_V(y));
    // What the page has drawn: the arc's strokes themselves.
    TEK613::CAPTURE_STROKE(px, py, x, y);
    px = x;
    py = y;
    if (theta >= phi) break;
  }
}

}  // namespace SHAPES
