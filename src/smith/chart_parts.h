// What the Smith chart's own files share (the chart drawing, the line chart page, the
// menus): the names they use, constants and small drawing helpers. Not for other modules.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "circuit_display/circuit_graphics.h"
#include "menus/big_button_menu.h"
#include "menus/caption_places.h"
#include "model/global_variables.h"
#include "model/tl_solver.h"
#include "screen/plot/tek613.h"
#include "smith/smith_chart.h"
#include "support/complex.h"
#include "support/edit_formats.h"

namespace SMITH_CHART_CLASS::PARTS {

namespace BB = BIG_BUTTON_MENU;
namespace CG = CIRCUIT_GRAPHICS_CLASS;
namespace EF = EDIT_FORMATS;
namespace GV = GLOBAL_VARIABLES_CLASS;
namespace TL = TL_SOLVER_CLASS;
using TEK613::LCBAR;
using TEK613::SEGMENT;
using TEK613::TEKCHAR;
using TEK613::TEKPLOT;
using TEK613::TEKVECT;
using TEK613::TEXT_AT;

inline constexpr float DEGREES = DEGREES_PER_RADIAN;
inline constexpr float RADIANS = RADIANS_PER_DEGREE;

// The text panel of a line's chart stands left of the chart; at x = -1740 its longer
// lines would run into the chart's left edge, so the panel starts further left.
inline constexpr float PANEL_X = -2300.0f;

// The circuit solved for a chart page; false when it cannot be, its fault then said on
// the page (which goes back to the menu it came from).
bool solved_or_said();

inline bool admittance_chart() { return GLOBAL_VARIABLES_CLASS::ZY_MODE == 2; }

// A grid point of the impedance chart, turned for the admittance chart.
inline void grid_point(float u, float v, float& x, float& y) {
  const float R = CHART_RADIUS;
  x = admittance_chart() ? CHART_X0 - R * u : CHART_X0 + R * u;
  y = admittance_chart() ? CHART_Y0 - R * v : CHART_Y0 + R * v;
}

// A point of the chart moved onto the rim when it lies beyond (a reflection above 1, an
// active load): marks and labels stay on the chart, off the panel and the buttons.
inline void onto_the_chart(float& x, float& y) {
  const float dx = x - CHART_X0, dy = y - CHART_Y0, d = std::hypot(dx, dy);
  if (d <= CHART_RADIUS) return;
  x = CHART_X0 + dx * CHART_RADIUS / d;
  y = CHART_Y0 + dy * CHART_RADIUS / d;
}

// The part of a locus segment inside the chart's rim (the rim itself included), drawn;
// the pen is left at the segment's end.
inline void segment_on_the_chart(float x0, float y0, float x1, float y1) {
  const double dx = x1 - x0, dy = y1 - y0, ox = x0 - CHART_X0, oy = y0 - CHART_Y0;
  const double r = CHART_RADIUS * 1.0005;
  const double a = dx * dx + dy * dy, b = 2.0 * (ox * dx + oy * dy), c = ox * ox + oy * oy - r * r;
  const double disc = b * b - 4.0 * a * c;
  if (a > 0.0 && disc > 0.0) {
    const double t0 = std::max(0.0, (-b - std::sqrt(disc)) / (2.0 * a));
    const double t1 = std::min(1.0, (-b + std::sqrt(disc)) / (2.0 * a));
    if (t0 < t1) {
      TEK613::TEKPLOT(static_cast<float>(x0 + t0 * dx), static_cast<float>(y0 + t0 * dy));
      TEK613::TEKVECT(static_cast<float>(x0 + t1 * dx), static_cast<float>(y0 + t1 * dy));
    }
  }
  TEK613::TEKPLOT(x1, y1);
}

// A label of a point of the chart (an end of a locus, a swept curve's end frequency),
// written in the locus's colour beside the point: the nearest place clear of every text
// of the page (the grid's numbers, the titles, the panel, the buttons, the other labels),
// on the side (sx, sy) of the point (`onlyThere`), or there by preference; with a short
// leader from the point to it.
void LABEL_BESIDE(std::string_view text, int32_t size, float px, float py, float sx, float sy, bool onlyThere);

// The label of an end of a curve: its text and size, its point, and its own place (the
// pen) beside the point.
struct END_LABEL {
  std::string_view text;
  int32_t size;
  float px, py;
  float x, y;
};
// The labels of a curve's two ends, in the locus's colour: each at its own place when that
// is clear of the page's texts and of the other label, else beside its point, outward.
// Two ends that would share a place (a line of whole half waves, a sweep that comes back
// to where it began) stand on either side of the point: the first on the side the curve
// comes from, the second on the side it goes to (the curves run clockwise). A label off
// its own place has a short leader to its point (LEADER_COLOUR).
void LABEL_THE_ENDS(const END_LABEL& first, const END_LABEL& second);

// The corner of the chart pages' buttons, kept for them before the locus and its labels.
inline void keep_the_button_corner() {
  for (const float y : {-930.0f, -1065.0f, -1200.0f}) CAPTION_PLACES::RESERVE("Sparse grid", 10, true, 1050.0f, y);
}

}  // namespace SMITH_CHART_CLASS::PARTS
