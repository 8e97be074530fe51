// The chart itself, shared by the chart pages and the chart program: the grid of
// resistance and reactance circles with their labels, arrows and the chart pages' texts.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "circuit_display/circuit_graphics.h"
#include "menus/caption_places.h"
#include "menus/companion_pages.h"
#include "menus/std_menus.h"
#include "model/global_variables.h"
#include "model/tl_solver.h"
#include "screen/plot/shapes.h"
#include "screen/plot/tek613.h"
#include "smith/chart_parts.h"
#include "smith/smith_chart.h"
#include "support/edit_formats.h"
#include "support/texts.h"

namespace SMITH_CHART_CLASS {

using namespace PARTS;

//----------------------------------------------------------------------------
// Constants
//----------------------------------------------------------------------------

namespace {

struct GridSegment {
  float start, step, end;
};
constexpr GridSegment DENSE_RESISTANCE[] = {{0.0f, 0.02f, 0.2f}, {0.2f, 0.04f, 0.5f}, {0.5f, 0.05f, 1.0f},
                                            {1.0f, 0.1f, 2.0f},  {2.0f, 0.2f, 4.0f},  {4.0f, 0.5f, 8.0f},
                                            {8.0f, 1.0f, 16.0f}};
constexpr GridSegment DENSE_REACTANCE[] = {{0.0f, 0.02f, 0.2f}, {0.2f, 0.04f, 0.6f}, {0.6f, 0.05f, 1.0f},
                                           {1.0f, 0.1f, 2.0f},  {2.0f, 0.2f, 4.0f},  {4.0f, 0.5f, 8.0f},
                                           {8.0f, 1.0f, 16.0f}};

// The labels of the reactance arcs: by the arc's value, its sign and the chart, the
// label and where it stands beside the arc's middle (D, E): across D + h0 + h, up
// E + v0 + v (the vertical mirrored for a positive arc on the admittance chart and a
// negative one on the impedance chart).
struct ReactanceLabel {
  float a;
  bool positive, admittance;
  const char* text;
  float h0, h, v0, v;
};
constexpr ReactanceLabel REACTANCE_LABELS[] = {
    // value, sign, chart            text    h0     h       v0     v
    {0.2f, true, false, "0.2", 0.0f, 0.0f, -15.0f, 0.0f},
    {0.6f, true, false, "0.6", 0.0f, 0.0f, -65.0f, -10.0f},
    {1.0f, true, false, "1  ", 0.0f, 40.0f, -65.0f, 0.0f},
    {2.0f, true, false, "2  ", 0.0f, 0.0f, 0.0f, -50.0f},
    {4.0f, true, false, "4  ", 0.0f, -20.0f, 0.0f, 20.0f},
    {0.2f, true, true, "0.2", 0.0f, -90.0f, 55.0f, 0.0f},
    {0.6f, true, true, "0.6", 0.0f, 120.0f, -65.0f, 60.0f},
    {1.0f, true, true, "1  ", 0.0f, 40.0f, -65.0f, 40.0f},
    {2.0f, true, true, "2  ", 0.0f, 30.0f, 0.0f, -20.0f},
    {4.0f, true, true, "4  ", 0.0f, 40.0f, 0.0f, -50.0f},
    {0.2f, false, false, "-0.2", 0.0f, 0.0f, -45.0f, 50.0f},
    {0.6f, false, false, "-0.6", 0.0f, 0.0f, -45.0f, 0.0f},
    {1.0f, false, false, "-1  ", 0.0f, 0.0f, -45.0f, 0.0f},
    {2.0f, false, false, "-2  ", -50.0f, 0.0f, 0.0f, 50.0f},
    {4.0f, false, false, "-4  ", -50.0f, 0.0f, 0.0f, 60.0f},
    {0.2f, false, true, "-0.2", 0.0f, -60.0f, -45.0f, 60.0f},
    {0.6f, false, true, "-0.6", 0.0f, 110.0f, -45.0f, -10.0f},
    {1.0f, false, true, "-1  ", 0.0f, 50.0f, -45.0f, 20.0f},
    {2.0f, false, true, "-2  ", -50.0f, 150.0f, 0.0f, -70.0f},
    {4.0f, false, true, "-4  ", -50.0f, 110.0f, 0.0f, -80.0f},
};

// The label of an arc of this value and sign on the current chart, or nullptr.
const ReactanceLabel* reactance_label(float a, bool positive) {
  for (const ReactanceLabel& l : REACTANCE_LABELS) {
    if (l.a == a && l.positive == positive && l.admittance == admittance_chart()) return &l;
  }
  return nullptr;
}

// Where a label stands beside the arc's middle (D, E).
void place_reactance_label(const ReactanceLabel& l, float D, float E, float& x, float& y) {
  const float H = (D + l.h0) + l.h;
  float V = (E + l.v0) + l.v;
  if (l.positive == l.admittance) V = -V;
  x = l.admittance ? CHART_X0 - H : CHART_X0 + H;
  y = V;
}

}  // namespace

//----------------------------------------------------------------------------
// The grid
//----------------------------------------------------------------------------

void INITIALIZE_SMITH_CHART() {
  GV::ZY_MODE = 2;
  GRID_DENSITY = 2;
}

void INVTAN(float x, float y, float& angle) {
  if (x != 0.0f && y != 0.0f) {
    angle = std::atan2(y, x) * DEGREES;
  } else if (x != 0.0f) {
    angle = x < 0.0f ? 180.0f : 0.0f;
  } else if (y != 0.0f) {
    angle = y < 0.0f ? -90.0f : 90.0f;
  } else {
    angle = 0.0f;
  }
}

void ANGLE_PRINCIPAL_VALUE(float a, float& b) {
  // By remainder, not by steps of 360: a line many wavelengths long gives angles that
  // a step of 360 no longer changes.
  b = std::fmod(a, 360.0f);
  if (b > 180.0f) b -= 360.0f;
  if (b < -180.0f) b += 360.0f;
}

void GAMMA_TO_XY(cplx G, float& x, float& y) {
  float magnitude = 0.0f, angle = 0.0f;
  GV::MAGPH(G, magnitude, angle);
  x = CHART_X0 + CHART_RADIUS * magnitude * std::cos(angle * RADIANS);
  y = CHART_Y0 + CHART_RADIUS * magnitude * std::sin(angle * RADIANS);
}

void BIG_ARROW_HEAD(float x1, float y1, float x2, float y2) {
  const float L = std::hypot(x2 - x1, y2 - y1);
  if (L == 0.0f) return;
  const float c = (x2 - x1) / L, s = (y2 - y1) / L;
  SEGMENT(x2, y2, x2 - 50.0f * c - 25.0f * s, y2 - 50.0f * s + 25.0f * c);
  SEGMENT(x2, y2, x2 - 50.0f * c + 25.0f * s, y2 - 50.0f * s - 25.0f * c);
}

void BIG_ARROW(float x1, float y1, float x2, float y2) {
  if (std::hypot(x2 - x1, y2 - y1) == 0.0f) return;
  SEGMENT(x1, y1, x2, y2);
  BIG_ARROW_HEAD(x1, y1, x2, y2);
}

void RCIRCLE(float& r, int32_t LABEL) {
  const float R = CHART_RADIUS;
  const float radius = R / (r + 1.0f), offset = R * r / (r + 1.0f);
  const float cx = admittance_chart() ? CHART_X0 - offset : CHART_X0 + offset;
  // All such circles pass through the open-circuit point: start and end there.
  const float sx = admittance_chart() ? cx - radius : cx + radius;
  SHAPES::CIRCLE(cx, CHART_Y0, sx, CHART_Y0, sx, CHART_Y0);
  if (LABEL != 1) return;
  const char* text = r == 0.2f ? "0.2" : r == 0.5f ? "0.5" : r == 1.0f ? "1  " : r == 2.0f ? "2  " : r == 4.0f ? "4  " : nullptr;
  if (text == nullptr) return;
  const float crossing = R * (r - 1.0f) / (r + 1.0f);
  const float x = admittance_chart() ? CHART_X0 - (crossing - 10.0f) : CHART_X0 + crossing + 10.0f;
  TEXT_AT(x, 15.0f, 6, text, 3);
  if (r == 0.2f) TEXT_AT(x - 120.0f, 15.0f, 6, admittance_chart() ? "g=" : "r=", 2);
}

void XCIRCLE(float& x, int32_t LABEL) {
  if (x == 0.0f) return;
  const float a = std::fabs(x);
  const float R = CHART_RADIUS;
  // Where the arc meets the unit circle: the smaller root of
  // u^2 - (2a^2/(a^2+1)) u + (a^2-1)/(a^2+1) = 0 (the other root is 1).
  const float B = 2.0f * a * a / (a * a + 1.0f), C = (a * a - 1.0f) / (a * a + 1.0f);
  const float discriminant = B * B - 4.0f * C;
  if (discriminant < 0.0f) {
    STD_MENUS::GRAPHICS_PAGE_MESSAGE("SQRT OF NEGATIVE", "X " + EF::F(a, 10, 2) + " B,C " + EF::E(B, 15, 7) + EF::E(C, 15, 7) + " ROOT " +
                                        EF::E(discriminant, 15, 7));
    return;
  }
  const float p1 = (B - std::sqrt(discriminant)) / 2.0f, p2 = (B + std::sqrt(discriminant)) / 2.0f;
  if (p1 >= 1.0f && p2 >= 1.0f) {
    STD_MENUS::GRAPHICS_PAGE_MESSAGE("NEITHER P1 NOR P2 IS LESS THAN 1",
                "X " + EF::F(a, 10, 2) + " P1,P2 " + EF::E(p1, 15, 7) + EF::E(p2, 15, 7));
    return;
  }
  const float u0 = std::min(p1, p2);
  // The start angle on the arc's own circle, whose points are (1 - cos t / a, 1/a - sin t / a).
  const float rad = 1.0f / a;
  const float underRoot = rad * rad - (1.0f - u0) * (1.0f - u0);
  float theta0 = 0.0f;
  if (rad >= 1.0f) {
    theta0 = std::atan(std::sqrt(std::max(underRoot, 0.0f)) / (1.0f - u0));
  } else {
    if (underRoot < 0.0f) {
      TEK613::TEKFLUSH(1);
      STD_MENUS::STARTMESSAGE("FATAL ERROR: ROOT LESS THAN ZERO");
      STD_MENUS::WAITMESSAGE1("RAD  = " + EF::E(rad, 15, 7) + " PSTART = " + EF::E(u0, 15, 7) +
                              " ROOT = " + EF::E(underRoot, 15, 7));
      return;
    }
    theta0 = -std::atan(std::sqrt(underRoot) / (1.0f - u0));
  }
  const float step = 0.02f * a, end = 1.5707964f;
  auto point = [a](float t, float& u, float& v) {
    u = 1.0f - std::cos(t) / a;
    v = 1.0f / a - std::sin(t) / a;
  };
  float pu = 0.0f, pv = 0.0f;
  point(theta0, pu, pv);
  auto draw = [](float u0, float v0, float u1, float v1) {
    float x0, y0, x1, y1;
    grid_point(u0, v0, x0, y0);
    grid_point(u1, v1, x1, y1);
    SEGMENT(x0, y0, x1, y1);
    grid_point(u0, -v0, x0, y0);
    grid_point(u1, -v1, x1, y1);
    SEGMENT(x0, y0, x1, y1);
  };
  // No arc comes nearer the open-circuit point than the circle r = 0.9.
  if (pu <= 0.9f) {
    for (int32_t k = 1;; ++k) {
      float theta = theta0 + static_cast<float>(k) * step;
      float u = 0.0f, v = 0.0f;
      if (theta > end) {
        theta = end;
        point(theta, u, v);
        draw(pu, pv, u, v);
        break;
      }
      point(theta, u, v);
      if (u > 0.9f) break;
      draw(pu, pv, u, v);
      pu = u;
      pv = v;
    }
  }
  if (LABEL != 1) return;
  const float thetaM = theta0 + (end - theta0) / 2.0f;
  float mu = 0.0f, mv = 0.0f;
  point(thetaM, mu, mv);
  const float D = R * mu, E = R * mv;
  for (const bool positive : {true, false}) {
    const ReactanceLabel* label = reactance_label(a, positive);
    if (label == nullptr) continue;
    float lx = 0.0f, ly = 0.0f;
    place_reactance_label(*label, D, E, lx, ly);
    TEXT_AT(lx, ly, 6, label->text, positive ? 3 : 4);
  }
  if (a == 0.2f) {
    if (admittance_chart()) {
      TEXT_AT(CHART_X0 - 110.0f, CHART_Y0 - 60.0f, 8, "b=", 2);
    } else {
      TEXT_AT(CHART_X0 - 80.0f, CHART_Y0 - 110.0f, 8, "x=", 2);
    }
  }
}

void DENSE_GRID_VALUES(int32_t kind, GRID_VALUES& values, int32_t& count) {
  count = 0;
  for (const GridSegment& s : kind == 1 ? DENSE_RESISTANCE : DENSE_REACTANCE) {
    for (int32_t k = 1;; ++k) {
      const float v = s.start + static_cast<float>(k) * s.step;
      if (v >= s.end) break;
      if (count < MAX_GRID_VALUES) values(++count) = v;
    }
  }
}

void SMITH_CHART_AXES() {
  CHART_X0 = 450.0f;
  CHART_Y0 = 0.0f;
  CHART_RADIUS = 1050.0f;
  const float R = CHART_RADIUS;
  if (GRID_DENSITY == 1) {
    GRID_VALUES values;
    int32_t count = 0;
    LCBAR(DENSE_GRID_COLOUR);
    DENSE_GRID_VALUES(1, values, count);
    for (int32_t k = 1; k <= count; ++k) RCIRCLE(values(k), 0);
    LCBAR(GRID_COLOUR);
    DENSE_GRID_VALUES(2, values, count);
    for (int32_t k = 1; k <= count; ++k) XCIRCLE(values(k), 0);
  } else if (GRID_DENSITY == 2) {
    LCBAR(GRID_COLOUR);
    for (float x : {0.2f, 0.6f, 1.0f, 2.0f, 4.0f}) XCIRCLE(x, 1);
    for (float x : {8.0f, 16.0f}) XCIRCLE(x, 0);
    for (float r : {0.2f, 0.5f}) RCIRCLE(r, 1);
    LCBAR(AXIS_COLOUR);
    float one = 1.0f;
    RCIRCLE(one, 1);
    LCBAR(GRID_COLOUR);
    for (float r : {2.0f, 4.0f}) RCIRCLE(r, 1);
    for (float r : {8.0f, 16.0f}) RCIRCLE(r, 0);
  } else {
    LCBAR(AXIS_COLOUR);
    SEGMENT(CHART_X0, CHART_Y0 - R, CHART_X0, CHART_Y0 + R);
  }
  LCBAR(7);
  SEGMENT(CHART_X0 - R, CHART_Y0, CHART_X0 + R, CHART_Y0);
  SHAPES::CIRCLE(CHART_X0, CHART_Y0, CHART_X0, CHART_Y0 + R, CHART_X0, CHART_Y0 + R);
  SEGMENT(CHART_X0 - R, 0.0f, CHART_X0 + R + 100.0f, 0.0f);
  SEGMENT(CHART_X0 + R + 85.0f, 15.0f, CHART_X0 + R + 100.0f, 0.0f);
  SEGMENT(CHART_X0 + R + 85.0f, -15.0f, CHART_X0 + R + 100.0f, 0.0f);
  SEGMENT(CHART_X0, R, CHART_X0, R + 100.0f);
  SEGMENT(CHART_X0 + 15.0f, R + 85.0f, CHART_X0, R + 100.0f);
  SEGMENT(CHART_X0 - 15.0f, R + 85.0f, CHART_X0, R + 100.0f);
  // The axes' titles; their Gammas are kept like texts, so that labels keep off them too.
  auto gamma = [](float x, float y) {
    CG::WRITE_GAMMA(x, y);
    TEK613::CAPTURE_BOX(x - 8.0f, y, x + 32.0f, y + 80.0f);
  };
  TEXT_AT(CHART_X0 + R + 30.0f, -100.0f, 8, "Real", 4);
  gamma(CHART_X0 + R + 100.0f, -200.0f);
  TEXT_AT(CHART_X0 + 30.0f, R + 50.0f, 8, "Imag", 4);
  gamma(CHART_X0 + 240.0f, R + 50.0f);
  SHAPES::CIRCLE(CHART_X0, 0.0f, CHART_X0, R, CHART_X0, R);
  TEXT_AT(-1740.0f, 1100.0f, 14, "Smith Chart", 11);
  TEXT_AT(-1740.0f, 970.0f, 12, admittance_chart() ? "Admittance Chart" : "Impedance Chart", 19);
  // "Towards Generator": an arc left of the chart with its head at the upper end.
  const float r = 1.05f * R;
  auto at = [&](float degrees, float& x, float& y) {
    x = CHART_X0 + r * std::cos(degrees * RADIANS);
    y = r * std::sin(degrees * RADIANS);
  };
  float sx, sy, ex, ey, ax, ay, bx, by;
  at(170.0f, sx, sy);
  at(190.0f, ex, ey);
  SHAPES::CIRCLE(CHART_X0, 0.0f, sx, sy, ex, ey);
  at(171.0f, ax, ay);
  at(170.0f, bx, by);
  BIG_ARROW(ax, ay, bx, by);
  TEXT_AT(CHART_X0 - 1.1f * R, -100.0f, 8, "Towards Generator", 17, 1);
}

void DRAW_EMPTY_SMITH_CHART() {
  QSYSTEM::AUTOTEKMODE(0);
  LCBAR(7);
  SMITH_CHART_AXES();
}

void DRAW_G1_CIRCLE(int32_t i, float d) {
  float phi = 2.0f * TL::BETA(i) * d;
  if (admittance_chart()) phi += PI;
  const float half = CHART_RADIUS / 2.0f;
  const float cx = CHART_X0 + half * std::cos(phi), cy = CHART_Y0 + half * std::sin(phi);
  SHAPES::CIRCLE(cx, cy, cx + half, cy, cx + half, cy);
}

//----------------------------------------------------------------------------
// Texts of the chart pages
//----------------------------------------------------------------------------

std::string MAKE_COMPLEX_STRING(cplx z) {
  const float re = z.real(), im = z.imag();
  const std::string real = TEXTS::LEFT_TRIMMED(re >= 10000.0f ? EF::E(re, 15, 7) : EF::F(re, 10, 3));
  const float magnitude = std::fabs(im);
  const std::string imag = TEXTS::LEFT_TRIMMED(magnitude >= 10000.0f ? EF::E(magnitude, 15, 7) : EF::F(magnitude, 10, 3));
  return real + (im < 0.0f ? "-j" : "+j") + imag;
}

std::string MAKE_MAG_AND_ANGLE_STRING(cplx z) {
  float m = 0.0f, a = 0.0f;
  GV::MAGPH(z, m, a);
  return TEXTS::LEFT_TRIMMED((m >= 10000.0f ? EF::G(m, 10, 5) : EF::F(m, 10, 5)) + " angle " + EF::F(a, 7, 1) + " degrees.");
}

void SMITH_WRITE_THE_FREQUENCY(float x, float y) {
  const float f = TL::FREQ;
  std::string text;
  if (f < 100.0f) {
    text = "Frequency=" + EF::F(f, 10, 4) + " MHz.";
  } else if (f < 2000.0f) {
    text = "Frequency=" + EF::F(f, 10, 3) + " MHz.";
  } else {
    text = "Frequency=" + EF::F(f / 1000.0f, 10, 3) + " GHz.";
  }
  LCBAR(7);
  TEXT_AT(x, y, 8, text, 30);
}

//----------------------------------------------------------------------------
// Labels of points
//----------------------------------------------------------------------------

namespace {

// A label of a point stands clear of every text by more than a caption's margin: a few
// pixels of white between it and a grid number.
constexpr float LABEL_CLEARANCE = 20.0f;

bool clear_for_a_label(std::string_view text, int32_t size, float x, float y) {
  if (!CAPTION_PLACES::IS_FREE(text, size, false, x, y, true, true)) return false;
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  CAPTION_PLACES::BOX_OF(text, size, false, x, y, x0, y0, x1, y1);
  // Nor on the real axis, which would strike it through.
  const float m = CAPTION_PLACES::MARGIN;
  if (y0 - m < CHART_Y0 && y1 + m > CHART_Y0 && x1 > CHART_X0 - CHART_RADIUS && x0 < CHART_X0 + CHART_RADIUS + 100.0f) {
    return false;
  }
  const float c = LABEL_CLEARANCE;
  return TEK613::BOX_CLEAR_OF_TEXTS(x0 - c, y0 - c, x1 + c, y1 + c);
}

}  // namespace

void PARTS::LABEL_BESIDE(std::string_view text, int32_t size, float px, float py, float sx, float sy, bool onlyThere) {
  const float length = std::hypot(sx, sy);
  if (length > 0.0f) {
    sx /= length;
    sy /= length;
  } else {
    sx = 0.0f;
    sy = 1.0f;
  }
  float bx0 = 0.0f, by0 = 0.0f, bx1 = 0.0f, by1 = 0.0f;
  CAPTION_PLACES::BOX_OF(text, size, false, 0.0f, 0.0f, bx0, by0, bx1, by1);
  const float w = bx1 - bx0, h = by1 - by0;
  // The places on a grid about the point, by how far the label would stand from it (the
  // leader's length) and a fifth of how far its middle stands aside from the side's
  // line; a place on the wrong side costs 40 more, or is none.
  constexpr float STEP = 15.0f, REACH = 700.0f, LEAST = 40.0f, WRONG_SIDE = 40.0f;
  struct Place {
    float cost, x0, y0;
  };
  static std::vector<Place> places;
  places.clear();
  const int32_t n = static_cast<int32_t>(REACH / STEP);
  for (int32_t i = -n; i <= n; ++i) {
    for (int32_t j = -n; j <= n; ++j) {
      const float x0 = px + STEP * static_cast<float>(i) - w / 2.0f, y0 = py + STEP * static_cast<float>(j) - h / 2.0f;
      const float d = std::hypot(std::clamp(px, x0, x0 + w) - px, std::clamp(py, y0, y0 + h) - py);
      if (d < LEAST) continue;
      // How far the label's nearest corner stands out on the side.
      const float out = std::min(sx * (x0 - px), sx * (x0 + w - px)) + std::min(sy * (y0 - py), sy * (y0 + h - py));
      const bool there = out >= LEAST / 2.0f;
      if (onlyThere && !there) continue;
      // Of places as near, the one straight out on the side first.
      const float aside = std::fabs(sx * (y0 + h / 2.0f - py) - sy * (x0 + w / 2.0f - px));
      places.push_back({d + 0.2f * aside + (there ? 0.0f : WRONG_SIDE), x0, y0});
    }
  }
  std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.cost < b.cost; });
  float penX = px + sx * LEAST - bx0 - w / 2.0f, penY = py + sy * LEAST - by0 - h / 2.0f;
  for (const Place& p : places) {
    if (clear_for_a_label(text, size, p.x0 - bx0, p.y0 - by0)) {
      penX = p.x0 - bx0;
      penY = p.y0 - by0;
      break;
    }
  }
  // The leader, in the darker blue: from just off the point to just short of the nearest
  // edge of the label's strokes.
  float ix0 = 0.0f, iy0 = 0.0f, ix1 = 0.0f, iy1 = 0.0f;
  TEK613::INK_BOX(penX, penY, size, text, ix0, iy0, ix1, iy1);
  const float qx = std::clamp(px, ix0, ix1), qy = std::clamp(py, iy0, iy1);
  const float d = std::hypot(qx - px, qy - py);
  if (d > 30.0f) {
    const float ux = (qx - px) / d, uy = (qy - py) / d;
    LCBAR(LEADER_COLOUR);
    SEGMENT(px + 12.0f * ux, py + 12.0f * uy, qx - 8.0f * ux, qy - 8.0f * uy);
  }
  LCBAR(LOCUS_COLOUR);
  TEXT_AT(penX, penY, size, text, static_cast<int32_t>(text.size()));
}

void PARTS::LABEL_THE_ENDS(const END_LABEL& first, const END_LABEL& second) {
  auto box = [](const END_LABEL& l, float box[4]) {
    CAPTION_PLACES::BOX_OF(l.text, l.size, false, l.x, l.y, box[0], box[1], box[2], box[3]);
  };
  float a[4], b[4];
  box(first, a);
  box(second, b);
  const float m = CAPTION_PLACES::MARGIN;
  // Points this close are one point to a reader; near the middle a point has no outward.
  constexpr float SAME_POINT = 60.0f, MIDDLE = 60.0f;
  const bool shared = std::hypot(first.px - second.px, first.py - second.py) < SAME_POINT ||
                      (a[0] < b[2] + m && b[0] < a[2] + m && a[1] < b[3] + m && b[1] < a[3] + m);
  for (const END_LABEL* l : {&first, &second}) {
    float rx = l->px - CHART_X0, ry = l->py - CHART_Y0;
    const bool middle = std::hypot(rx, ry) < MIDDLE;
    if (shared) {
      // Across the radius: the first label counter-clockwise of the point, the second
      // clockwise; at the middle, above and below it.
      if (middle) {
        rx = 1.0f;
        ry = 0.0f;
      }
      const float sign = l == &first ? 1.0f : -1.0f;
      LABEL_BESIDE(l->text, l->size, l->px, l->py, -sign * ry, sign * rx, true);
    } else if (clear_for_a_label(l->text, l->size, l->x, l->y)) {
      TEXT_AT(l->x, l->y, l->size, l->text, static_cast<int32_t>(l->text.size()));
    } else {
      // Outward, or at the middle towards its own place.
      if (middle) {
        const float* own = l == &first ? a : b;
        rx = (own[0] + own[2]) / 2.0f - l->px;
        ry = (own[1] + own[3]) / 2.0f - l->py;
      }
      LABEL_BESIDE(l->text, l->size, l->px, l->py, rx, ry, false);
    }
  }
}

}  // namespace SMITH_CHART_CLASS
