// The swept reflection coefficient on the chart: the curve over frequency with its end
// frequencies, and the read-out of a point picked on it.
#include "smith/swept_chart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "menus/big_button_menu.h"
#include "model/global_variables.h"
#include "screen/plot/tek613.h"
#include "screen/window/the_qmouse.h"
#include "smith/chart_parts.h"
#include "smith/smith_chart.h"
#include "support/edit_formats.h"
#include "support/texts.h"

namespace SMITH_CHART_CLASS {

using namespace PARTS;

namespace {

void cross(float x, float y) {
  SEGMENT(x - 10.0f, y - 10.0f, x + 10.0f, y + 10.0f);
  SEGMENT(x - 10.0f, y + 10.0f, x + 10.0f, y - 10.0f);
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
  text = TEXTS::LEFT_TRIMMED(EF::F_FIT(frequency, 8, 2) + (GV::UNITSFREQ == 2 ? " GHz" : " MHz"));
}

void WRITE_POINT_FREQUENCY(float x, float y, float frequency, FText<12>& text) {
  cross(x, y);
  MAKE_FREQUENCY_STRING(frequency, text);
  TEXT_AT(x + 15.0f, y + 15.0f, 5, text.view(), 12);
}

// The picked point's frequency stands beside its cross, up and right, where the cross
// leaves all of it to be read.
constexpr float PICKED_TEXT_X = 25.0f, PICKED_TEXT_Y = 20.0f;

void WRITE_FREQUENCY_STRING(float frequency, FText<12>& text, float x, float y) {
  LCBAR(1);
  cross(x, y);
  MAKE_FREQUENCY_STRING(frequency, text);
  TEXT_AT(x + PICKED_TEXT_X, y + PICKED_TEXT_Y, 5, text.view(), 12);
}

void ERASE_FREQUENCY_STRING(const FText<12>& text, float x, float y) {
  LCBAR(0);
  cross(x, y);
  TEXT_AT(x + PICKED_TEXT_X, y + PICKED_TEXT_Y, 5, text.view(), 12);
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
  TEKPLOT(x, y);
  for (int32_t i = 2; i <= n; ++i) {
    point_of(g(i), x, y);
    ADD_TO_LINE(x, y);
  }
  onto_the_chart(x, y);
  FINISH_LINE(x, y);
  // The two end frequencies, each with its cross, beside its mark (15 up and right of
  // it), once the whole curve is drawn.
  cross(ex, ey);
  cross(x, y);
  FText<12> last;
  MAKE_FREQUENCY_STRING(f(1), text);
  MAKE_FREQUENCY_STRING(f(n), last);
  LABEL_THE_ENDS({text.view(), 5, ex, ey, ex + 15.0f, ey + 15.0f}, {last.view(), 5, x, y, x + 15.0f, y + 15.0f});
}

void WRITE_GAMMA_STRINGS(int32_t colour, float x, float y) {
  LCBAR(colour);
  for (int32_t k = 1; k <= 6; ++k) {
    TEXT_AT(x, y - 80.0f * static_cast<float>(k - 1), 8, READOUT(k).view(), READOUT_LENGTHS[k - 1]);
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
  // The page's actions.
  enum : int32_t { NONE = 0, GRID = 1, Y_Z_TOGGLE, BACK };
  BB::START_NEW_BUTTON_MENU();
  BB::ENTRY(1050.0f, -930.0f, GRID_DENSITY == 1 ? "Sparse grid" : "Dense grid", GRID);
  BB::ENTRY(1050.0f, -1065.0f, "Y/Z Toggle", Y_Z_TOGGLE);
  BB::ENTRY(1050.0f, -1200.0f, "Back", BACK);
  THE_QMOUSE::SET_BUTTONS_ONLY_MOUSE_MESSAGE();
  // The readout and the mark of a picked point go when the picture under them comes back.
  TEK613::KEEP_PAGE();
  for (;;) {
    int32_t button = 0;
    float x = 0.0f, y = 0.0f;
    BB::GET_BUTTON_OR_MOUSE(button, x, y);
    const int32_t action = button == 0 ? NONE : BB::ACTION(button);
    // A page left keeps its read-out (in its drawing file too); a click takes it away.
    if (action == NONE) TEK613::PUT_PAGE_BACK();
    if (action == BACK) {
      REDRAW = 0;
      return;
    }
    if (action == GRID || action == Y_Z_TOGGLE) {
      REDRAW = 1;
      if (action == GRID) GRID_DENSITY = GRID_DENSITY == 1 ? 2 : 1;
      if (action == Y_Z_TOGGLE) GV::ZY_MODE = GV::ZY_MODE == 1 ? 2 : 1;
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
  if (!admittance) {
    READOUT(5) = "Impedance:";
    if (OPEN_REFLECTION(G)) {
      READOUT(6) = "Infinity";
    } else {
      const cplx Z = IMPEDANCE_OF(G, Z0);
      READOUT(6) = EF::G(Z.real(), 10, 5) + EF::G(Z.imag(), 11, 5) + "j Ohms";
      INSERT_PLUS(READOUT(6));
    }
  } else {
    READOUT(5) = "Admittance";
    if (SHORT_REFLECTION(G)) {
      READOUT(6) = "Infinity";
    } else {
      const cplx Y = (1000.0f / Z0) * NORMALISED_ADMITTANCE(G);
      READOUT(6) = EF::G(Y.real(), 10, 5) + EF::G(Y.imag(), 11, 5) + "j mS";
      INSERT_PLUS(READOUT(6));
    }
  }
  WRITE_GAMMA_STRINGS(1, READOUT_X, -600.0f);
}

}  // namespace SMITH_CHART_CLASS
