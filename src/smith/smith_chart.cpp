#include "smith/smith_chart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "circuit_display/circuit_graphics.h"
#include "menus/big_button_menu.h"
#include "menus/caption_places.h"
#include "menus/companion_pages.h"
#include "menus/program_pages.h"
#include "menus/std_menus.h"
#include "menus/text_button_menu.h"
#include "model/global_variables.h"
#include "model/tl_solver.h"
#include "screen/qsystem.h"
#include "screen/shapes.h"
#include "screen/tek613.h"
#include "screen/text_menus.h"
#include "screen/the_qmouse.h"
#include "screen/the_qscreen.h"
#include "support/edit_formats.h"
#include "support/program_stop.h"

namespace SMITH_CHART_CLASS {

namespace TL = TL_SOLVER_CLASS;
namespace GV = GLOBAL_VARIABLES_CLASS;
namespace CG = CIRCUIT_GRAPHICS_CLASS;
namespace BB = BIG_BUTTON_MENU;
using BB::PLANNED;
namespace EF = EDIT_FORMATS;
using TEK613::LCBAR;
using TEK613::TEKCHAR;
using TEK613::TEKPLOT;
using TEK613::TEKVECT;

//----------------------------------------------------------------------------
// Constants
//----------------------------------------------------------------------------

namespace {

constexpr float DEGREES = DEGREES_PER_RADIAN;
constexpr float RADIANS = RADIANS_PER_DEGREE;

struct GridSegment {
  float start, step, end;
};
constexpr GridSegment DENSE_RESISTANCE[] = {{0.0f, 0.02f, 0.2f}, {0.2f, 0.04f, 0.5f}, {0.5f, 0.05f, 1.0f},
                                            {1.0f, 0.1f, 2.0f},  {2.0f, 0.2f, 4.0f},  {4.0f, 0.5f, 8.0f},
                                            {8.0f, 1.0f, 16.0f}};
constexpr GridSegment DENSE_REACTANCE[] = {{0.0f, 0.02f, 0.2f}, {0.2f, 0.04f, 0.6f}, {0.6f, 0.05f, 1.0f},
                                           {1.0f, 0.1f, 2.0f},  {2.0f, 0.2f, 4.0f},  {4.0f, 0.5f, 8.0f},
                                           {8.0f, 1.0f, 16.0f}};

// The text panel of a line's chart stands left of the chart; at x = -1740 its longer
// lines would run into the chart's left edge, so the panel starts further left.
constexpr float PANEL_X = -2300.0f;

//----------------------------------------------------------------------------
// Local helpers
//----------------------------------------------------------------------------

bool admittance_chart() { return GV::ZY_MODE == 2; }

void segment(float x0, float y0, float x1, float y1) {
  TEKPLOT(x0, y0);
  TEKVECT(x1, y1);
}

void text_at(float x, float y, int32_t size, std::string_view text, int32_t n, int32_t direction = 0) {
  TEKPLOT(x, y);
  TEKCHAR(size, direction, text, n);
}

void text_at(float x, float y, int32_t size, const std::string& text) {
  text_at(x, y, size, text, static_cast<int32_t>(text.size()));
}

// A grid point of the impedance chart, turned for the admittance chart.
void grid_point(float u, float v, float& x, float& y) {
  const float R = CHART_RADIUS;
  x = admittance_chart() ? CHART_X0 - R * u : CHART_X0 + R * u;
  y = admittance_chart() ? CHART_Y0 - R * v : CHART_Y0 + R * v;
}

std::string left_justified(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}


// Label of a positive or negative reactance arc, by its value and the chart type.
void place_reactance_label(float a, bool positive, float D, float E, float& x, float& y) {
  const bool adm = admittance_chart();
  float H = D, V = E;
  if (positive) {
    if (a < 1.05f) V = E - 65.0f;
    if (a == 0.2f) {
      if (adm) {
        H -= 90.0f;
        V = E + 55.0f;
      } else {
        V = E - 15.0f;
      }
    }
    if (a == 0.6f) {
      if (adm) {
        H += 120.0f;
        V += 60.0f;
      } else {
        V -= 10.0f;
      }
    }
    if (a == 1.0f) {
      H += 40.0f;
      if (adm) V += 40.0f;
    }
    if (a == 2.0f) {
      if (adm) {
        V -= 20.0f;
        H += 30.0f;
      } else {
        V -= 50.0f;
      }
    }
    if (a == 4.0f) {
      if (adm) {
        H += 40.0f;
        V -= 50.0f;
      } else {
        H -= 20.0f;
        V += 20.0f;
      }
    }
    if (adm) V = -V;
  } else {
    if (a < 1.05f) V = E - 45.0f;
    if (a > 1.5f) H = D - 50.0f;
    if (a == 0.2f) {
      if (adm) H -= 60.0f;
      V += adm ? 60.0f : 50.0f;
    }
    if (a == 0.6f && adm) {
      H += 110.0f;
      V -= 10.0f;
    }
    if (a == 1.0f && adm) {
      H += 50.0f;
      V += 20.0f;
    }
    if (a == 2.0f) {
      if (adm) {
        H += 150.0f;
        V -= 70.0f;
      } else {
        V += 50.0f;
      }
    }
    if (a == 4.0f) {
      if (adm) {
        H += 110.0f;
        V -= 80.0f;
      } else {
        V += 60.0f;
      }
    }
    if (!adm) V = -V;
  }
  x = adm ? CHART_X0 - H : CHART_X0 + H;
  y = V;
}

// A point of the chart moved onto the rim when it lies beyond (a reflection above 1, an
// active load): marks and labels stay on the chart, off the panel and the buttons.
void onto_the_chart(float& x, float& y) {
  const float dx = x - CHART_X0, dy = y - CHART_Y0, d = std::hypot(dx, dy);
  if (d <= CHART_RADIUS) return;
  x = CHART_X0 + dx * CHART_RADIUS / d;
  y = CHART_Y0 + dy * CHART_RADIUS / d;
}

// The part of a locus segment inside the chart's rim (the rim itself included), drawn;
// the pen is left at the segment's end.
void segment_on_the_chart(float x0, float y0, float x1, float y1) {
  const double dx = x1 - x0, dy = y1 - y0, ox = x0 - CHART_X0, oy = y0 - CHART_Y0;
  const double r = CHART_RADIUS * 1.0005;
  const double a = dx * dx + dy * dy, b = 2.0 * (ox * dx + oy * dy), c = ox * ox + oy * oy - r * r;
  const double disc = b * b - 4.0 * a * c;
  if (a > 0.0 && disc > 0.0) {
    const double t0 = std::max(0.0, (-b - std::sqrt(disc)) / (2.0 * a));
    const double t1 = std::min(1.0, (-b + std::sqrt(disc)) / (2.0 * a));
    if (t0 < t1) {
      TEKPLOT(static_cast<float>(x0 + t0 * dx), static_cast<float>(y0 + t0 * dy));
      TEKVECT(static_cast<float>(x0 + t1 * dx), static_cast<float>(y0 + t1 * dy));
    }
  }
  TEKPLOT(x1, y1);
}

// The corner of the chart pages' buttons, kept for them before the locus and its labels.
void keep_the_button_corner() {
  for (const float y : {-930.0f, -1065.0f, -1200.0f}) CAPTION_PLACES::RESERVE("Sparse grid", 10, true, 1050.0f, y);
}

const char* reactance_label(float a, bool positive) {
  if (a == 0.2f) return positive ? "0.2" : "-0.2";
  if (a == 0.6f) return positive ? "0.6" : "-0.6";
  if (a == 1.0f) return positive ? "1  " : "-1  ";
  if (a == 2.0f) return positive ? "2  " : "-2  ";
  if (a == 4.0f) return positive ? "4  " : "-4  ";
  return nullptr;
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
  segment(x2, y2, x2 - 50.0f * c - 25.0f * s, y2 - 50.0f * s + 25.0f * c);
  segment(x2, y2, x2 - 50.0f * c + 25.0f * s, y2 - 50.0f * s - 25.0f * c);
}

void BIG_ARROW(float x1, float y1, float x2, float y2) {
  if (std::hypot(x2 - x1, y2 - y1) == 0.0f) return;
  segment(x1, y1, x2, y2);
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
  text_at(x, 15.0f, 6, text, 3);
  if (r == 0.2f) text_at(x - 120.0f, 15.0f, 6, admittance_chart() ? "g=" : "r=", 2);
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
      STD_MENUS::MESSAGE_LINE = "FATAL ERROR: ROOT LESS THAN ZERO";
      STD_MENUS::STARTMESSAGE();
      STD_MENUS::MESSAGE_LINE =
          "RAD  = " + EF::E(rad, 15, 7) + " PSTART = " + EF::E(u0, 15, 7) + " ROOT = " + EF::E(underRoot, 15, 7);
      STD_MENUS::WAITMESSAGE1();
      PROGRAM_STOP::ORDERLY();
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
    segment(x0, y0, x1, y1);
    grid_point(u0, -v0, x0, y0);
    grid_point(u1, -v1, x1, y1);
    segment(x0, y0, x1, y1);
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
    const char* text = reactance_label(a, positive);
    if (text == nullptr) continue;
    float lx = 0.0f, ly = 0.0f;
    place_reactance_label(a, positive, D, E, lx, ly);
    text_at(lx, ly, 6, text, positive ? 3 : 4);
  }
  if (a == 0.2f) {
    if (admittance_chart()) {
      text_at(CHART_X0 - 110.0f, CHART_Y0 - 60.0f, 8, "b=", 2);
    } else {
      text_at(CHART_X0 - 80.0f, CHART_Y0 - 110.0f, 8, "x=", 2);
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
    segment(CHART_X0, CHART_Y0 - R, CHART_X0, CHART_Y0 + R);
  }
  LCBAR(7);
  segment(CHART_X0 - R, CHART_Y0, CHART_X0 + R, CHART_Y0);
  SHAPES::CIRCLE(CHART_X0, CHART_Y0, CHART_X0, CHART_Y0 + R, CHART_X0, CHART_Y0 + R);
  segment(CHART_X0 - R, 0.0f, CHART_X0 + R + 100.0f, 0.0f);
  segment(CHART_X0 + R + 85.0f, 15.0f, CHART_X0 + R + 100.0f, 0.0f);
  segment(CHART_X0 + R + 85.0f, -15.0f, CHART_X0 + R + 100.0f, 0.0f);
  segment(CHART_X0, R, CHART_X0, R + 100.0f);
  segment(CHART_X0 + 15.0f, R + 85.0f, CHART_X0, R + 100.0f);
  segment(CHART_X0 - 15.0f, R + 85.0f, CHART_X0, R + 100.0f);
  text_at(CHART_X0 + R + 30.0f, -100.0f, 8, "Real", 4);
  CG::WRITE_GAMMA(CHART_X0 + R + 100.0f, -200.0f);
  text_at(CHART_X0 + 30.0f, R + 50.0f, 8, "Imag", 4);
  CG::WRITE_GAMMA(CHART_X0 + 240.0f, R + 50.0f);
  SHAPES::CIRCLE(CHART_X0, 0.0f, CHART_X0, R, CHART_X0, R);
  text_at(-1740.0f, 1100.0f, 14, "Smith Chart", 11);
  text_at(-1740.0f, 970.0f, 12, admittance_chart() ? "Admittance Chart" : "Impedance Chart", 19);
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
  text_at(CHART_X0 - 1.1f * R, -100.0f, 8, "Towards Generator", 17, 1);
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
  const std::string real = left_justified(re >= 10000.0f ? EF::E(re, 15, 7) : EF::F(re, 10, 3));
  const float magnitude = std::fabs(im);
  const std::string imag = left_justified(magnitude >= 10000.0f ? EF::E(magnitude, 15, 7) : EF::F(magnitude, 10, 3));
  return real + (im < 0.0f ? "-j" : "+j") + imag;
}

std::string MAKE_MAG_AND_ANGLE_STRING(cplx z) {
  float m = 0.0f, a = 0.0f;
  GV::MAGPH(z, m, a);
  return left_justified((m >= 10000.0f ? EF::G(m, 10, 5) : EF::F(m, 10, 5)) + " angle " + EF::F(a, 7, 1) + " degrees.");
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
  text_at(x, y, 8, text, 30);
}

//----------------------------------------------------------------------------
// The chart of a line
//----------------------------------------------------------------------------

void RESET_LINE_LENGTH(float LOAD_ANGLE, float TARGET, int32_t i) {
  const float beta = TL::BETA(i);
  const float lambda = TWO_PI / beta;
  float L = (LOAD_ANGLE - TARGET) * RADIANS / (2.0f * beta);
  if (L < 0.0f) L += lambda / 2.0f;
  // The half wavelengths to add, counted at once: on a line thousands of wavelengths long
  // adding them one by one would not end.
  const double half = lambda / 2.0, least = static_cast<double>(TL::LENGTH(i)) - lambda / 4.0;
  if (L < least) L = static_cast<float>(L + std::ceil((least - L) / half) * half);
  // A line of length 0 has no place in the schematic (the drawing would end the
  // program); half a wavelength shows the same input point.
  if (L <= 0.0f) L = lambda / 2.0f;
  TL::LENGTH(i) = L;
}

void FILL_SMITH_CHART(int32_t i, float& LOAD_ANGLE) {
  LCBAR(7);
  text_at(-1740.0f, 860.0f, 10, "For line # " + EF::I(i, 2), 13);
  TL::FIND_JUNCTION_IMPEDANCES();
  int32_t j = 0;
  for (int32_t k = 1; k <= std::min(TL::NJXN, TL::MAX_JUNCTIONS); ++k) {
    if (TL::JXNLEFT(k) == i) {
      j = k;
      break;
    }
  }
  if (j == 0) {
    TEK613::TEKFLUSH(1);
    STD_MENUS::MESSAGE_LINE = "FATAL ERROR IN DRAWING THE SMITH CHART";
    STD_MENUS::GIVEMESSAGE();
    PROGRAM_STOP::ORDERLY();
  }
  const cplx ZL = TL::ZRIGHT(j);
  const float Z0 = TL::ZCHAR(i);
  cplx GL = CDIV(ZL - Z0, ZL + Z0);
  // An open end without a load has no finite impedance: its reflection is 1.
  if (!std::isfinite(GL.real()) || !std::isfinite(GL.imag())) GL = cplx(1.0f, 0.0f);
  float magnitude = 0.0f, thetaL = 0.0f;
  GV::MAGPH(GL, magnitude, thetaL);
  LOAD_ANGLE = thetaL;
  const float flip = admittance_chart() ? PI : 0.0f;
  const float loadAngle = thetaL * RADIANS + flip;
  float A = 2.0f * TL::BETA(i) * TL::LENGTH(i);
  const cplx Gin = magnitude * CEXPJ(thetaL * RADIANS - A);
  const float R = CHART_RADIUS, sign = admittance_chart() ? -1.0f : 1.0f;
  auto display = [&](float angle, float& x, float& y) {
    x = CHART_X0 + sign * R * magnitude * std::cos(angle);
    y = CHART_Y0 + sign * R * magnitude * std::sin(angle);
  };
  // An end's label beside its arrow's point, outward; drawn last, where it stands clear
  // of every text of the page (the grid's numbers, the panel, the other label).
  auto label = [&](float px, float py, const char* text, int32_t n) {
    float x = px > CHART_X0 ? px + 20.0f : px - 300.0f, y = py > CHART_Y0 ? py + 50.0f : py - 150.0f;
    CAPTION_PLACES::PLACE(std::string_view(text, n), 10, false, CAPTION_PLACES::ORDER::NEAREST, x, y,
                          CAPTION_PLACES::AREA(), true);
    LCBAR(LOCUS_COLOUR);
    text_at(x, y, 10, text, n);
  };
  LCBAR(LOCUS_COLOUR);
  float lx, ly, ix, iy;
  display(loadAngle, lx, ly);
  display(loadAngle - A, ix, iy);
  // The locus of an active load runs beyond the rim: it is drawn up to it, and its ends
  // are shown on it.
  const float loadX = lx, loadY = ly;
  onto_the_chart(lx, ly);
  onto_the_chart(ix, iy);
  BIG_ARROW(CHART_X0, 0.0f, lx, ly);
  BIG_ARROW(CHART_X0, 0.0f, ix, iy);
  // Into (0, 2 pi] by remainder: the turns beyond the first add nothing to the picture, and
  // for a line many wavelengths long a step of 2 pi no longer changes A.
  if (A > TWO_PI) {
    A = std::fmod(A, TWO_PI);
    if (A == 0.0f) A = TWO_PI;
  }
  float hx, hy, tx, ty;
  display(loadAngle - A / 2.0f + RADIANS, hx, hy);
  display(loadAngle - A / 2.0f, tx, ty);
  if (magnitude <= 1.0f) BIG_ARROW_HEAD(hx, hy, tx, ty);
  int32_t n = static_cast<int32_t>(A / RADIANS);
  float step = 0.0f;
  if (n < 1) {
    n = 1;
  } else {
    step = A / static_cast<float>(n);
  }
  TEKPLOT(loadX, loadY);
  for (int32_t k = 1; k <= n; ++k) {
    float x, y;
    display(loadAngle - static_cast<float>(k) * step, x, y);
    segment_on_the_chart(TEK613::LAST_X, TEK613::LAST_Y, x, y);
  }
  const cplx one(1.0f, 0.0f);
  const cplx Zin = CABS(one - Gin) == 0.0f ? cplx(100000.0f, 0.0f) : Z0 * CDIV(one + Gin, one - Gin);

  // The text panel, impedances and admittances always in rectangular form.
  LCBAR(7);
  const bool adm = admittance_chart();
  auto line = [](float y, const std::string& text) { text_at(PANEL_X, y, 8, text); };
  auto admittance = [](cplx z) { return z == cplx(0.0f, 0.0f) ? cplx(100000.0f, 0.0f) : CDIV(cplx(1000.0f, 0.0f), z); };
  auto impedance_text = [&](cplx z) {
    return adm ? MAKE_COMPLEX_STRING(admittance(z)) + " mS" : MAKE_COMPLEX_STRING(z) + " ohms";
  };
  auto gamma_text = [](cplx g) { return GV::FLAGCOMP == 1 ? MAKE_COMPLEX_STRING(g) : MAKE_MAG_AND_ANGLE_STRING(g); };
  line(600.0f, "Length:");
  text_at(PANEL_X - 10.0f, 500.0f, 8,
          GV::UNITSFREQ == 1 ? left_justified(EF::F(TL::LENGTH(i), 10, 6)) + " m."
                             : left_justified(EF::F(100.0f * TL::LENGTH(i), 10, 6)) + " cm.");
  line(-270.0f, adm ? "Characteristic Admittance: " : "Characteristic Impedance: ");
  if (adm) {
    const float y0 = 1000.0f / Z0;
    line(-370.0f, left_justified(std::fabs(y0) >= 10000.0f ? EF::E(y0, 15, 7) : EF::F(y0, 10, 1)) + " mS");
  } else {
    line(-370.0f, left_justified(std::fabs(Z0) >= 10000.0f ? EF::E(Z0, 15, 7) : EF::F(Z0, 10, 3)) + " ohms");
  }
  line(-470.0f, adm ? "Load Admittance: " : "Load Impedance: ");
  line(-570.0f, impedance_text(ZL));
  line(-670.0f, "Load Reflection Coefficient: ");
  line(-770.0f, gamma_text(GL));
  line(-870.0f, adm ? "Input Admittance: " : "Input Impedance: ");
  line(-970.0f, impedance_text(Zin));
  line(-1070.0f, "Input Reflection Coefficient: ");
  line(-1170.0f, gamma_text(Gin));
  label(lx, ly, "LOAD", 4);
  label(ix, iy, "INPUT", 5);
}

namespace {

// The circuit as it was when a chart page opened: leaving the page keeps exactly the
// one length the page changed.
TL::CIRCUIT_VALUE CIRCUIT_ON_ENTRY;

void keep_only_the_length(int32_t i) {
  const float length = TL::LENGTH(i);
  TL::CIRCUIT = CIRCUIT_ON_ENTRY;
  TL::LENGTH(i) = length;
  TL::SOLVE();
}

// A click on the chart while the length changes: coarse (left) or fine (right).
void change_length(int32_t i, int32_t code, float x, float y, float loadAngle) {
  const float R = CHART_RADIUS;
  if (std::hypot(x - CHART_X0, y - CHART_Y0) >= 1.1f * R) return;
  float phi = 0.0f;
  INVTAN((x - CHART_X0) / R, (y - CHART_Y0) / R, phi);
  if (code == -2) {
    RESET_LINE_LENGTH(loadAngle, phi, i);
    return;
  }
  float psi = loadAngle - 2.0f * TL::BETA(i) * TL::LENGTH(i) * (180.0f / PI);
  ANGLE_PRINCIPAL_VALUE(phi, phi);
  ANGLE_PRINCIPAL_VALUE(psi, psi);
  // Near the negative real axis both angles are taken on the same side of 180.
  if (std::fabs(180.0f - std::fabs(phi)) < 20.0f && std::fabs(180.0f - std::fabs(psi)) < 20.0f) {
    if (phi < 0.0f) phi += 360.0f;
    if (psi < 0.0f) psi += 360.0f;
  }
  TL::LENGTH(i) *= phi > psi ? 0.9995f : 1.0005f;
}

const char* density_name() { return GRID_DENSITY == 1 ? "dense" : GRID_DENSITY == 2 ? "sparse" : "none"; }

// The two pages of a line's chart: the plain one and the one with the turned unit
// circle and the monitored port.
void chart_page(int32_t i, bool withMonitor, float distance, const FText<3>& port) {
  CIRCUIT_ON_ENTRY = TL::CIRCUIT;
  bool changing = false;
  for (;;) {
    QSYSTEM::AUTOTEKMODE(0);
    LCBAR(7);
    SMITH_CHART_AXES();
    if (withMonitor) {
      LCBAR(7);
      DRAW_G1_CIRCLE(i, distance);
    }
    SMITH_WRITE_THE_FREQUENCY(-1740.0f, 750.0f);
    if (!withMonitor) TL::SOLVE();
    // The corner of the buttons and the monitored port's line are kept for them.
    for (const float y : {-970.0f, -1070.0f, -1170.0f}) CAPTION_PLACES::RESERVE("Change length", 10, true, 1100.0f, y);
    if (withMonitor) TEK613::CAPTURE_BOX(-1750.0f, 200.0f, CHART_X0 - 1.1f * CHART_RADIUS, 480.0f);
    float loadAngle = 0.0f;
    FILL_SMITH_CHART(i, loadAngle);
    if (withMonitor) WRITE_MONITOR_VARIABLE(port);
    BB::START_NEW_BUTTON_MENU();
    if (!changing) {
      if (withMonitor) {
        BB::ENTRY(1100.0f, -970.0f, GRID_DENSITY == 1 ? "Sparse grid" : "Dense grid");
      } else {
        BB::ENTRY(1100.0f, -970.0f, "Grid:");
        LCBAR(7);
        text_at(1450.0f, -970.0f, 8, density_name(), static_cast<int32_t>(std::string(density_name()).size()));
      }
      BB::ENTRY(1100.0f, -1170.0f, "Back");
      BB::ENTRY(1100.0f, -1070.0f, "Change length");
      THE_QMOUSE::SET_BUTTONS_ONLY_MOUSE_MESSAGE();
    } else {
      BB::ENTRY(1100.0f, -1070.0f, "Finish");
      THE_QMOUSE::SET_MOUSE_MESSAGE(withMonitor
                                        ? "LM=coarse change in length; RM=fine c in length; click \"Finish\" to exit, in "
                                        : "LM=coarse change in length; RM=fine change in length; click \"Finish\" to exit, in ");
    }
    int32_t code = 0;
    float x = 0.0f, y = 0.0f;
    BB::GET2_BUTTON_OR_MOUSE(code, x, y);
    if (!changing) {
      if (code == 2) {
        THE_QMOUSE::SET_DEFAULT_MOUSE_MESSAGE();
        keep_only_the_length(i);
        return;
      }
      if (code == 1) {
        GRID_DENSITY = withMonitor ? (GRID_DENSITY == 1 ? 2 : 1) : (GRID_DENSITY % 3) + 1;
      } else if (code == 3) {
        changing = true;
      }
    } else if (code == 1) {
      changing = false;
    } else if (code == -1 || code == -2) {
      change_length(i, code, x, y, loadAngle);
    }
    if (withMonitor) TL::SOLVE();
  }
}

}  // namespace

void DRAW_SMITH_CHART(int32_t i) { chart_page(i, false, 0.0f, FText<3>()); }

void DRAW_SMITH_CHART2(int32_t i, float DISTANCE, const FText<3>& PORT) { chart_page(i, true, DISTANCE, PORT); }

//----------------------------------------------------------------------------
// The menus
//----------------------------------------------------------------------------

namespace {

// The menus' actions besides the line buttons (action 1, the line in ACTION_INDEX).
enum MenuAction : int32_t { LINE_CHART = 1, SWITCH_CHART, BACK, ROTATION, MONITOR, STOP_MONITORING };

// The junctions at a line's input and output ends.
void line_ends(int32_t line, int32_t& a, int32_t& b) {
  a = 0;
  b = 0;
  for (int32_t j = 1; j <= std::min(TL::NJXN, TL::MAX_JUNCTIONS); ++j) {
    if (TL::JXNRIGHT(j, 1) == line || TL::JXNRIGHT(j, 2) == line) a = j;
    if (TL::JXNLEFT(j) == line) b = j;
  }
}

// A button on every line, below the schematic: lines on one row, stubs a row higher,
// each at least 400 right of the one before it in its row; where that place is taken,
// the free place nearest it between the schematic and the page's heading below it.
void line_buttons() {
  float last[2] = {-2000.0f, -2000.0f};
  CAPTION_PLACES::AREA rows;
  rows.ymin = CG::YJXN(1) - 290.0f;
  rows.ymax = CG::YJXN(1) - 100.0f;
  for (int32_t i = 1; i <= std::min(TL::NLINES, TL::MAX_LINES); ++i) {
    int32_t a = 0, b = 0;
    line_ends(i, a, b);
    const int32_t row = TL::ITYPE(i) == 1 ? 0 : 1;
    float x = (CG::XJXN(std::max(a, 1)) + CG::XJXN(std::max(b, 1))) / 2.0f - 300.0f;
    x = std::max(x, last[row] == -2000.0f ? -1600.0f : last[row] + 400.0f);
    last[row] = x;
    BB::PLACED_ENTRY(x, CG::YJXN(1) - (row == 0 ? 200.0f : 100.0f), "Line #" + CG::NUMBER_TEXT(i),
                     CAPTION_PLACES::ORDER::NEAREST, LINE_CHART, i, rows);
  }
}

const char* switch_caption() {
  return admittance_chart() ? "Switch to an impedance chart." : "Switch to an Admittance Chart.";
}

}  // namespace

void SMITH_CHART_MENU() {
  constexpr CAPTION_PLACES::ORDER DOWN = CAPTION_PLACES::ORDER::DOWN;
  for (;;) {
    QSYSTEM::AUTOTEKMODE(0);
    BB::START_NEW_BUTTON_MENU();
    LCBAR(7);
    CG::YMAIN = CG::YBOTTOM + 900.0f;
    // The page's captions reserved, the schematic in the room they leave, the captions,
    // then the line buttons.
    CG::LAY_OUT_THE_CIRCUIT();
    const float x0 = CG::XJXN(1) - 400.0f, y1 = CG::YJXN(1);
    BB::PLAN plan;
    plan.push_back({"Click the mouse on a transmission line name to draw the Smith Chart.", x0, y1 - 350.0f, DOWN, 8});
    plan.push_back({admittance_chart() ? "Chart Type: Admittance" : "Chart Type: Impedance", x0, y1 - 550.0f, DOWN, 8});
    plan.push_back({switch_caption(), x0, y1 - 650.0f, DOWN, 10, true, SWITCH_CHART});
    plan.push_back({"Back", 1550.0f, -1100.0f, DOWN, 10, true, BACK});
    plan.push_back({"Click the mouse on a red name to change the properties:", x0, 1100.0f, DOWN, 8});
    const int32_t walls = TEK613::DRAWN_COUNT;
    BB::RESERVE(plan);
    CG::DRAW_THE_CIRCUIT_IN_ROOM(1, walls);
    BB::DRAW(plan);
    CG::PLACE_THE_FREQUENCY(x0, y1 + CG::WIRE_GAP + 100.0f);
    line_buttons();
    PROGRAM_PAGES::MAKE_PROPERTY_BUTTONS();
    THE_QMOUSE::SET_BUTTONS_ONLY_MOUSE_MESSAGE();
    int32_t e = 0;
    BB::GET_BUTTON_PRESS(e);
    const int32_t action = BB::ACTION(e);
    if (action == SWITCH_CHART) {
      GV::ZY_MODE = GV::ZY_MODE == 1 ? 2 : 1;
      continue;
    }
    if (action == BACK) return;
    TL::SOLVE();
    if (action == LINE_CHART) {
      DRAW_SMITH_CHART(BB::ACTION_INDEX(e));
    } else {
      PROGRAM_PAGES::CHANGE_PROPERTY(e);
    }
  }
}

namespace {

// PORTNAME: for line i, 2i - 1 its input, 2i its output.
void name_the_ports() {
  PORT_COUNT = 0;
  const int32_t n = std::min(TL::NLINES, TL::MAX_LINES);
  if (2 * n > MAX_PORTS) {
    TEK613::TEKFLUSH(1);
    THE_QSCREEN::GIVE_MESSAGE("Fatal error in SMITH CHART CLASS: not enought ports.");
    PROGRAM_STOP::ORDERLY();
  }
  for (int32_t i = 1; i <= n; ++i) {
    const std::string number = EF::I(i, 2, 2);
    PORTNAME(++PORT_COUNT) = number + "i";
    PORTNAME(++PORT_COUNT) = number + "o";
  }
}

}  // namespace

void DRAW_PORT_NUMBERS() {
  name_the_ports();
  LCBAR(7);
  // Each name beside its junction; where that place is taken (a stub's conductor, a
  // load's "Z"), the free place nearest it.
  auto name_at = [](float x, float y, std::string_view name) {
    CAPTION_PLACES::PLACE(name, 8, false, CAPTION_PLACES::ORDER::NEAREST, x, y);
    text_at(x, y, 8, name, 3);
  };
  for (int32_t i = 1; i <= std::min(TL::NLINES, TL::MAX_LINES); ++i) {
    int32_t a = 0, b = 0;
    line_ends(i, a, b);
    if (a == 0 || b == 0) {
      TEK613::TEKFLUSH(1);
      THE_QSCREEN::GIVE_MESSAGE("Fatal error in SMITH CHART CLASS: junction not found.");
      PROGRAM_STOP::ORDERLY();
    }
    const float rise = TL::ITYPE(i) == 1 ? 0.4f : 0.6f;
    name_at(CG::XJXN(a) + 10.0f, CG::YJXN(a) + rise * CG::WIRE_GAP, PORTNAME(2 * i - 1).view());
    name_at(CG::XJXN(b) - 200.0f, CG::YJXN(b) + 0.4f * CG::WIRE_GAP, PORTNAME(2 * i).view());
  }
}

void KEEP_MONITOR_IN_CIRCUIT() {
  if (MONITOR_PORT < 0 || MONITOR_PORT > 2 * std::clamp(TL::NLINES, 0, TL::MAX_LINES)) MONITOR_PORT = 0;
}

void SMITH_CHART_CALCULATIONS() {
  constexpr CAPTION_PLACES::ORDER DOWN = CAPTION_PLACES::ORDER::DOWN, ACROSS = CAPTION_PLACES::ORDER::ACROSS;
  KEEP_MONITOR_IN_CIRCUIT();
  for (;;) {
    QSYSTEM::AUTOTEKMODE(0);
    BB::START_NEW_BUTTON_MENU();
    LCBAR(7);
    CG::YMAIN = CG::YBOTTOM + 900.0f;
    // The page's captions reserved, the schematic in the room they leave, the captions,
    // then those that stand by its junctions and lines.
    CG::LAY_OUT_THE_CIRCUIT();
    name_the_ports();
    const float x0 = CG::XJXN(1) - 400.0f, y1 = CG::YJXN(1);
    const std::string monitorHeading = "Choose a port to monitor: ";
    BB::PLAN plan;
    plan.push_back({monitorHeading, x0, 1050.0f, DOWN});
    plan.push_back({admittance_chart() ? "Specify the rotation of the g=1 circle." : "Specify the rotation of the r=1 circle.",
                    x0, 900.0f, DOWN, 10, true, ROTATION});
    // One button per port, following the heading 200 apart along its row; when the row
    // is full, on the free rows below it.
    CAPTION_PLACES::AREA reach;
    reach.xmin = TEK613::CLICK_XMIN;
    const float rowStart = x0 + 10.0f * 45.0f / 7.0f * static_cast<float>(monitorHeading.size() - 1) + 60.0f;
    BB::PLAN ports;
    for (int32_t k = 1; k <= PORT_COUNT; ++k) {
      ports.push_back({std::string(PORTNAME(k).view()), rowStart + 200.0f * static_cast<float>(k - 1), 1050.0f, ACROSS,
                       10, true, MONITOR, k, reach});
    }
    plan.push_back({admittance_chart() ? "Chart Type: Admittance" : "Chart Type: Impedance", x0, -1100.0f, DOWN});
    plan.push_back({switch_caption(), x0, -1200.0f, DOWN, 10, true, SWITCH_CHART});
    plan.push_back({"Back", 1550.0f, -1100.0f, DOWN, 10, true, BACK});
    if (MONITOR_PORT != 0) {
      const std::string heading = "Monitor port #" + std::string(PORTNAME(MONITOR_PORT).view());
      plan.push_back({heading, x0, y1 - 400.0f, DOWN});
      plan.push_back({"Stop monitoring.", x0 + static_cast<float>(heading.size() + 2) * 10.0f * 45.0f / 7.0f, y1 - 400.0f,
                      DOWN, 10, true, STOP_MONITORING});
    }
    if (ROTATION_DISTANCE > 1.0e-6f) {
      std::string text = admittance_chart() ? "Rotate g=1 circle through distance " : "Rotate r=1 circle through distance ";
      // A distance too long for its field gives up decimals, then takes the exponent form.
      if (GV::UNITSFREQ == 1) {
        text += admittance_chart() ? EF::F_FIT(ROTATION_DISTANCE, 12, 5) + "   m."
                                   : EF::F_FIT(ROTATION_DISTANCE, 12, 6) + " m.";
      } else {
        text += admittance_chart() ? EF::F_FIT(100.0f * ROTATION_DISTANCE, 12, 4) + "    cm."
                                   : EF::F_FIT(100.0f * ROTATION_DISTANCE, 10, 4) + " cm.";
      }
      plan.push_back({text, x0, y1 - 550.0f, DOWN});
    }
    const int32_t walls = TEK613::DRAWN_COUNT;
    BB::RESERVE(plan);
    BB::RESERVE(ports);
    CG::DRAW_THE_CIRCUIT_IN_ROOM(0, walls);
    BB::DRAW(plan);
    // The port buttons, each going on from where the one before it stood.
    float portX = rowStart, portY = 1050.0f;
    for (const PLANNED& c : ports) {
      CAPTION_PLACES::PLACE(c.text, 10, true, ACROSS, portX, portY, reach);
      BB::ENTRY(portX, portY, c.text, c.action, c.index);
      portX += 200.0f;
    }
    CG::PLACE_THE_FREQUENCY(x0, y1 + CG::WIRE_GAP + 100.0f);
    DRAW_PORT_NUMBERS();
    line_buttons();
    THE_QMOUSE::SET_BUTTONS_ONLY_MOUSE_MESSAGE();
    int32_t e = 0;
    BB::GET_BUTTON_PRESS(e);
    const int32_t action = BB::ACTION(e);
    if (action == SWITCH_CHART) {
      GV::ZY_MODE = GV::ZY_MODE == 1 ? 2 : 1;
    } else if (action == BACK) {
      return;
    } else if (action == ROTATION) {
      ROTATION_MENU(ROTATION_DISTANCE);
    } else if (action == LINE_CHART) {
      TL::SOLVE();
      DRAW_SMITH_CHART2(BB::ACTION_INDEX(e), ROTATION_DISTANCE,
                        MONITOR_PORT != 0 ? PORTNAME(MONITOR_PORT) : FText<3>("   "));
    } else if (action == MONITOR) {
      MONITOR_PORT = BB::ACTION_INDEX(e);
    } else if (action == STOP_MONITORING) {
      MONITOR_PORT = 0;
    }
  }
}

void ROTATION_MENU(float& DISTANCE) {
  const bool centimetres = GV::UNITSFREQ == 2;
  TEK613::TEKFLUSH(1);
  for (;;) {
    TEXT_MENUS::ERASE();
    TEXT_MENUS::TEXT(STD_MENUS::MAINTITLE.view(), 80);
    const char* const lines[][2] = {
        {"3", "******** Rotation Menu ******* Rotation Menu ******* Rotation Menu *******"},
        {"5", admittance_chart() ? "           Draw a rotated g=1 circle on the Smith Chart."
                                 : "           Draw a rotated r=1 circle on the Smith Chart."},
        {"7", centimetres ? "           Rotate through distance:                    cm"
                          : "           Rotate through distance:                    m"},
        {"9", "           Rotate the length of line: "},
    };
    for (const auto& l : lines) {
      TEXT_MENUS::CURPOS(std::stoi(l[0]), 1);
      TEXT_MENUS::TEXT(l[1], 80);
    }
    // A button per line, up to nine, then "Continue...".
    TEXT_BUTTON_MENU::LEGEND_LIST legends;
    const int32_t lines_ = std::min(TL::NLINES, 9);
    for (int32_t i = 1; i <= lines_; ++i) legends(i) = std::string(43, ' ') + "#" + EF::I(i, 2, 2);
    legends(lines_ + 1) = "           Continue...";
    TEXT_BUTTON_MENU::CREATE_TEXT_LIST_MENU(11, 1, 1, legends);
    std::string text;
    int32_t row = 0, column = 0, ivalue = 0;
    const float shown = centimetres ? DISTANCE * 100.0f : DISTANCE;
    float value = shown;
    TEXT_BUTTON_MENU::ONE_FIELD_TEXT_MENU(row, column, text, 10, "G4", 7, 45, ivalue, value);
    const std::string unit = centimetres ? " cm." : " m.";
    std::string refused;
    if (!TEXT_BUTTON_MENU::UNREADABLE(1).is_blank()) {
      refused = "\"" + std::string(TEXT_BUTTON_MENU::UNREADABLE(1).trimmed()) + "\" cannot be read as a distance.";
    } else if (value != shown && !(std::isfinite(value) && value >= 0.0f)) {
      // A turn the page could not draw a line for, or no number at all.
      refused = "The distance must be 0" + unit.substr(0, unit.size() - 1) + " or more.";
    } else if (value != shown) {
      DISTANCE = centimetres ? value * 0.01f : value;
    }
    int32_t choice = 0;
    TEXT_BUTTON_MENU::WHICH_BUTTON(choice, row, column);
    if (!refused.empty()) {
      STD_MENUS::MESSAGE_LINE = refused;
      STD_MENUS::STARTMESSAGE();
      STD_MENUS::MESSAGE_LINE = "It stays " + EF::G_SHORT(shown, 7) + unit;
      STD_MENUS::WAITMESSAGE1();
      continue;
    }
    if (choice >= 1 && choice <= lines_) DISTANCE = TL::LENGTH(choice);
    if (choice == lines_ + 1) return;
  }
}

void WRITE_MONITOR_VARIABLE(const FText<3>& PORT) {
  if (PORT.is_blank()) return;
  int32_t k = 0;
  if (!EF::READ_I(PORT.sub(1, 2), k) || k < 1 || k > std::min(TL::NLINES, TL::MAX_LINES)) return;
  const bool output = PORT(2) == 'o' || PORT(3) == 'o';
  const float z = output ? TL::LENGTH(k) : 0.0f;
  cplx V, I;
  TL::FIND_V_PHASOR(k, z, V);
  TL::FIND_I_PHASOR(k, z, I);
  const float Z0 = TL::ZCHAR(k);
  // Where the waves cancel, single precision leaves a few parts in 10^7 of them: a port
  // is open or shorted when its impedance is that large or small against the line's.
  const float v = CABS(V), i = CABS(I);
  const bool open = i <= 1.0e-6f || i * Z0 <= 1.0e-6f * v;
  const bool shorted = !open && v <= 1.0e-6f * i * Z0;
  const cplx Z = open ? cplx(1000000.0f, 0.0f) : shorted ? cplx(0.0f, 0.0f) : CDIV(V, I);
  const cplx G = CDIV(Z - Z0, Z + Z0);
  float magnitude = 0.0f, angle = 0.0f;
  GV::MAGPH(G, magnitude, angle);
  const float px = CHART_X0 + CHART_RADIUS * magnitude * std::cos(angle * RADIANS);
  const float py = CHART_Y0 + CHART_RADIUS * magnitude * std::sin(angle * RADIANS);
  LCBAR(1);
  segment(px - 20.0f, py, px + 20.0f, py);
  segment(px, py - 20.0f, px, py + 20.0f);
  SHAPES::CIRCLE(px, py, px + 20.0f, py, px + 20.0f, py);
  LCBAR(7);
  const std::string name(PORT.view());
  std::string value;
  if (admittance_chart()) {
    text_at(-1750.0f, 400.0f, 8, "Y at port " + name);
    value = shorted ? "Short circuit" : MAKE_COMPLEX_STRING(CDIV(cplx(1000.0f, 0.0f), Z));
  } else {
    text_at(-1750.0f, 400.0f, 8, "Z at port " + name);
    value = open || Z.real() >= 1000000.0f ? "Open circuit" : shorted ? "Short circuit" : MAKE_COMPLEX_STRING(Z);
  }
  // The value ends left of "Towards Generator", which reads upwards at CHART_X0 - 1.1 R
  // with its glyphs a glyph height to the left: a long one takes two lines.
  const float limit = CHART_X0 - 1.1f * CHART_RADIUS - 9.0f * 8.0f * 5.0f / 7.0f - 20.0f;
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  TEK613::TEXT_BOX(-1750.0f, 300.0f, 8, static_cast<int32_t>(value.size()), x0, y0, x1, y1);
  size_t j = value.find("+j");
  if (j == std::string::npos) j = value.find("-j");
  if (x1 <= limit || j == std::string::npos) {
    text_at(-1750.0f, 300.0f, 8, value);
  } else {
    text_at(-1750.0f, 300.0f, 8, value.substr(0, j));
    text_at(-1750.0f, 200.0f, 8, value.substr(j));
  }
}

}  // namespace SMITH_CHART_CLASS

//----------------------------------------------------------------------------
// The swept reflection coefficient on the chart
//----------------------------------------------------------------------------

namespace SMITH_CHART_CLASS {

namespace {

void cross(float x, float y) {
  segment(x - 10.0f, y - 10.0f, x + 10.0f, y + 10.0f);
  segment(x - 10.0f, y + 10.0f, x + 10.0f, y - 10.0f);
}

// The plotted point of a reflection coefficient.
void point_of(cplx g, float& x, float& y) { GAMMA_TO_XY(g, x, y); }

constexpr float READOUT_X = -1700.0f;
constexpr int32_t READOUT_LENGTHS[6] = {23, 17, 22, 25, 10, 27};

}  // namespace

void DISTANCE(float& d, float x1, float y1, float x2, float y2) { d = std::hypot(x2 - x1, y2 - y1); }

void START_LINE(float x, float y) {
  cross(x, y);
  TEKPLOT(x, y);
}

void FINISH_LINE(float x, float y) {
  cross(x, y);
  TEKPLOT(x, y);
}

void ADD_TO_LINE(float x, float y) { segment_on_the_chart(TEK613::LAST_X, TEK613::LAST_Y, x, y); }

void MAKE_FREQUENCY_STRING(float frequency, FText<12>& text) {
  text = left_justified(EF::F(frequency, 8, 2) + (GV::UNITSFREQ == 2 ? " GHz" : " MHz"));
}

void WRITE_POINT_FREQUENCY(float x, float y, float frequency, FText<12>& text) {
  cross(x, y);
  MAKE_FREQUENCY_STRING(frequency, text);
  // Beside the mark, or the nearest place clear of the page's texts.
  float lx = x + 15.0f, ly = y + 15.0f;
  CAPTION_PLACES::PLACE(text.view(), 5, false, CAPTION_PLACES::ORDER::NEAREST, lx, ly, CAPTION_PLACES::AREA(), true);
  text_at(lx, ly, 5, text.view(), 12);
}

void WRITE_FREQUENCY_STRING(float frequency, FText<12>& text, float x, float y) {
  LCBAR(1);
  cross(x, y);
  MAKE_FREQUENCY_STRING(frequency, text);
  text_at(x, y, 5, text.view(), 12);
}

void ERASE_FREQUENCY_STRING(const FText<12>& text, float x, float y) {
  LCBAR(0);
  cross(x, y);
  text_at(x, y, 5, text.view(), 12);
  LCBAR(1);
}

void DRAW_SMITH_CHART_CURVE(const CURVE_FREQUENCIES& f, const CURVE_GAMMAS& g, int32_t n) {
  if (n < 1) return;
  LCBAR(LOCUS_COLOUR);
  float x = 0.0f, y = 0.0f;
  FText<12> text;
  keep_the_button_corner();
  point_of(g(1), x, y);
  float ex = x, ey = y;
  onto_the_chart(ex, ey);
  START_LINE(ex, ey);
  WRITE_POINT_FREQUENCY(ex, ey, f(1), text);
  TEKPLOT(x, y);
  for (int32_t i = 2; i <= n; ++i) {
    point_of(g(i), x, y);
    ADD_TO_LINE(x, y);
  }
  onto_the_chart(x, y);
  FINISH_LINE(x, y);
  WRITE_POINT_FREQUENCY(x, y, f(n), text);
}

void WRITE_GAMMA_STRINGS(int32_t colour, float x, float y) {
  LCBAR(colour);
  for (int32_t k = 1; k <= 6; ++k) {
    text_at(x, y - 80.0f * static_cast<float>(k - 1), 8, READOUT(k).view(), READOUT_LENGTHS[k - 1]);
  }
  LCBAR(7);
}

void INSERT_PLUS(FText<27>& text) {
  for (int32_t p = 11; p <= 21; ++p) {
    if (text(p) == ' ') continue;
    if (text(p) != '-' && p > 1) text(p - 1) = '+';
    return;
  }
}

void ESTIMATE_GAMMA(cplx& G, float& F, int32_t l, int32_t m, float x, float y, const CURVE_GAMMAS& g,
                    const CURVE_FREQUENCIES& f, int32_t) {
  float phi = 0.0f;
  INVTAN(x - CHART_X0, y - CHART_Y0, phi);
  float ml = 0.0f, phil = 0.0f, mm = 0.0f, phim = 0.0f;
  GV::MAGPH(g(l), ml, phil);
  GV::MAGPH(g(m), mm, phim);
  const bool between = (phi >= std::min(phil, phim)) && (phi <= std::max(phil, phim));
  if (l == m || !between || phil == phim) {
    G = g(l);
    F = f(l);
    return;
  }
  const float t = (phi - phil) / (phim - phil);
  const float magnitude = ml + t * (mm - ml);
  G = magnitude * CEXPJ(phi * RADIANS);
  F = f(l) + t * (f(m) - f(l));
}

void WRITE_SMITH_CHART_BUTTONS(int32_t& REDRAW, float Z0, const CURVE_GAMMAS& g, const CURVE_FREQUENCIES& f,
                               int32_t n) {
  const bool admittance = admittance_chart();
  READOUT(1) = "Reflection coefficient:";
  READOUT(2) = "Magnitude= x.xxxx";
  READOUT(3) = "Angle= sxxx.xx degrees";
  READOUT(4) = "Return loss: sxxxx.xx dB.";
  READOUT(5) = FText<10>(admittance ? "Admittance:" : "Impedance:");
  READOUT(6) = admittance ? "sxxxxxx.xx+jsxxxxxx.xx mS" : "sxxxxxx.xx+jsxxxxxx.xx Ohms";
  POINT_FREQUENCY = "";
  BB::START_NEW_BUTTON_MENU();
  BB::ENTRY(1050.0f, -930.0f, GRID_DENSITY == 1 ? "Sparse grid" : "Dense grid");
  BB::ENTRY(1050.0f, -1065.0f, "Y/Z Toggle");
  BB::ENTRY(1050.0f, -1200.0f, "Back");
  THE_QMOUSE::SET_BUTTONS_ONLY_MOUSE_MESSAGE();
  // The readout and the mark of a picked point go when the picture under them comes back.
  TEK613::KEEP_PAGE();
  for (;;) {
    int32_t button = 0;
    float x = 0.0f, y = 0.0f;
    BB::GET_BUTTON_OR_MOUSE(button, x, y);
    // A page left keeps its read-out (in its drawing file too); a click takes it away.
    if (button < 1 || button > 3) TEK613::PUT_PAGE_BACK();
    if (button == 3) {
      REDRAW = 0;
      return;
    }
    if (button == 1 || button == 2) {
      REDRAW = 1;
      if (button == 1) GRID_DENSITY = GRID_DENSITY == 1 ? 2 : 1;
      if (button == 2) GV::ZY_MODE = GV::ZY_MODE == 1 ? 2 : 1;
      return;
    }
    SHOW_PICKED_POINT(x, y, Z0, g, f, n);
  }
}

void SHOW_PICKED_POINT(float x, float y, float Z0, const CURVE_GAMMAS& g, const CURVE_FREQUENCIES& f, int32_t n) {
  const bool admittance = admittance_chart();
  const float R = CHART_RADIUS;
  float d = 0.0f;
  DISTANCE(d, x, y, CHART_X0, CHART_Y0);
  if (d > 1.05f * R) return;
  // The nearest sample, then the nearest other; a pair that is not neighbours in
  // frequency becomes the nearest and its next (or, for the last, its previous).
  int32_t l = 0, m = 0;
  float best = 1.0e38f;
  for (int32_t i = 1; i <= n; ++i) {
    float px, py;
    point_of(g(i), px, py);
    DISTANCE(d, x, y, px, py);
    if (d < best) {
      best = d;
      l = i;
    }
  }
  if (l == 0 || best > 100.0f) return;
  float next = 1.0e38f;
  for (int32_t i = 1; i <= n; ++i) {
    if (i == l) continue;
    float px, py;
    point_of(g(i), px, py);
    DISTANCE(d, x, y, px, py);
    if (d < next) {
      next = d;
      m = i;
    }
  }
  if (std::abs(l - m) > 1) m = l < n ? l + 1 : l - 1;
  if (l < 1 || l > n || m < 1 || m > n) return;
  cplx G;
  float F = 0.0f;
  ESTIMATE_GAMMA(G, F, l, m, x, y, g, f, n);
  float gx = 0.0f, gy = 0.0f;
  GAMMA_TO_XY(G, gx, gy);
  WRITE_FREQUENCY_STRING(F, POINT_FREQUENCY, gx, gy);
  float magnitude = 0.0f, angle = 0.0f;
  GV::MAGPH(G, magnitude, angle);
  READOUT(1) = "Reflection coefficient:";  // the chart program comes here without the page's start
  READOUT(2) = "Magnitude=" + EF::F(magnitude, 7, 4);
  READOUT(3) = "Angle=" + EF::F(angle, 8, 2) + " degrees";
  READOUT(4) = magnitude > 0.0f ? "Return loss:" + EF::F(20.0f * std::log10(magnitude), 9, 2) + " dB."
                                : std::string("Return loss: -infinity");
  const cplx one(1.0f, 0.0f);
  if (!admittance) {
    READOUT(5) = "Impedance:";
    if (one - G == cplx(0.0f, 0.0f)) {
      READOUT(6) = "Infinity";
    } else {
      const cplx Z = Z0 * CDIV(one + G, one - G);
      READOUT(6) = EF::G(Z.real(), 10, 5) + EF::G(Z.imag(), 11, 5) + "j Ohms";
      INSERT_PLUS(READOUT(6));
    }
  } else {
    READOUT(5) = "Admittance";
    if (one + G == cplx(0.0f, 0.0f)) {
      READOUT(6) = "Infinity";
    } else {
      const cplx Y = (1000.0f / Z0) * CDIV(one - G, one + G);
      READOUT(6) = EF::G(Y.real(), 10, 5) + EF::G(Y.imag(), 11, 5) + "j mS";
      INSERT_PLUS(READOUT(6));
    }
  }
  WRITE_GAMMA_STRINGS(1, READOUT_X, -600.0f);
}

}  // namespace SMITH_CHART_CLASS
