// The chart of a line: its locus from the load to the input, the panel of impedances and
// reflections, the clicks that change the line's length, and the turned unit circle
// with the monitored port's value.
#include <algorithm>
#include <cmath>
#include <string>

#include "menus/big_button_menu.h"
#include "menus/caption_places.h"
#include "menus/companion_pages.h"
#include "menus/std_menus.h"
#include "model/global_variables.h"
#include "model/tl_solver.h"
#include "screen/plot/shapes.h"
#include "screen/plot/tek613.h"
#include "screen/window/the_qmouse.h"
#include "smith/chart_parts.h"
#include "smith/smith_chart.h"
#include "support/edit_formats.h"
#include "support/texts.h"

namespace SMITH_CHART_CLASS {

using namespace PARTS;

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

bool FILL_SMITH_CHART(int32_t i, float& LOAD_ANGLE) {
  LCBAR(7);
  TEXT_AT(-1740.0f, 860.0f, 10, "For line # " + EF::I(i, 2), 13);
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
    STD_MENUS::GIVEMESSAGE("FATAL ERROR IN DRAWING THE SMITH CHART");
    return false;
  }
  const cplx ZL = TL::ZRIGHT(j);
  const float Z0 = TL::ZCHAR(i);
  cplx GL = REFLECTION_OF(ZL, Z0);
  // An active load of exactly -Z0 has no finite reflection: the chart takes it as 1 too.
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
  const cplx Zin = OPEN_REFLECTION(Gin) ? cplx(100000.0f, 0.0f) : IMPEDANCE_OF(Gin, Z0);

  // The text panel, impedances and admittances always in rectangular form.
  LCBAR(7);
  const bool adm = admittance_chart();
  auto line = [](float y, const std::string& text) { TEXT_AT(PANEL_X, y, 8, text); };
  auto admittance = [](cplx z) { return z == cplx(0.0f, 0.0f) ? cplx(100000.0f, 0.0f) : CDIV(cplx(1000.0f, 0.0f), z); };
  auto impedance_text = [&](cplx z) {
    return adm ? MAKE_COMPLEX_STRING(admittance(z)) + " mS" : MAKE_COMPLEX_STRING(z) + " ohms";
  };
  auto gamma_text = [](cplx g) { return GV::FLAGCOMP == 1 ? MAKE_COMPLEX_STRING(g) : MAKE_MAG_AND_ANGLE_STRING(g); };
  line(600.0f, "Length:");
  TEXT_AT(PANEL_X - 10.0f, 500.0f, 8,
          GV::UNITSFREQ == 1 ? TEXTS::LEFT_TRIMMED(EF::F(TL::LENGTH(i), 10, 6)) + " m."
                             : TEXTS::LEFT_TRIMMED(EF::F(100.0f * TL::LENGTH(i), 10, 6)) + " cm.");
  line(-270.0f, adm ? "Characteristic Admittance: " : "Characteristic Impedance: ");
  if (adm) {
    const float y0 = 1000.0f / Z0;
    line(-370.0f, TEXTS::LEFT_TRIMMED(std::fabs(y0) >= 10000.0f ? EF::E(y0, 15, 7) : EF::F(y0, 10, 1)) + " mS");
  } else {
    line(-370.0f, TEXTS::LEFT_TRIMMED(std::fabs(Z0) >= 10000.0f ? EF::E(Z0, 15, 7) : EF::F(Z0, 10, 3)) + " ohms");
  }
  line(-470.0f, adm ? "Load Admittance: " : "Load Impedance: ");
  line(-570.0f, impedance_text(ZL));
  line(-670.0f, "Load Reflection Coefficient: ");
  line(-770.0f, gamma_text(GL));
  line(-870.0f, adm ? "Input Admittance: " : "Input Impedance: ");
  line(-970.0f, impedance_text(Zin));
  line(-1070.0f, "Input Reflection Coefficient: ");
  line(-1170.0f, gamma_text(Gin));
  // Each label's own place: right of a point right of the middle (else left), above a
  // point above it (else below).
  auto end_label = [](std::string_view text, float px, float py) {
    return END_LABEL{text, 10, px, py, px > CHART_X0 ? px + 20.0f : px - 300.0f, py > CHART_Y0 ? py + 50.0f : py - 150.0f};
  };
  LCBAR(LOCUS_COLOUR);
  LABEL_THE_ENDS(end_label("LOAD", lx, ly), end_label("INPUT", ix, iy));
  return true;
}

namespace {

// A length at which the circuit cannot be solved is not kept: the circuit as it was
// when the page opened (the scope's end puts it back).
void leave_as_on_entry(const TL::CIRCUIT_FOR_A_WHILE& onEntry) {
  THE_QMOUSE::SET_DEFAULT_MOUSE_MESSAGE();
  onEntry.PUT_BACK();
  TL::TRY_SOLVE();
}

// The circuit as it was when the chart page opened, with the one length the page
// changed: leaving the page keeps exactly that.
void keep_only_the_length(int32_t i, TL::CIRCUIT_FOR_A_WHILE& onEntry) {
  const float length = TL::LENGTH(i);
  onEntry.PUT_BACK();
  TL::LENGTH(i) = length;
  if (!solved_or_said()) return leave_as_on_entry(onEntry);
  onEntry.KEEP_THE_CHANGES();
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

// The chart page's actions.
enum ChartAction : int32_t { GRID = 1, BACK, CHANGE_LENGTH, FINISH };

const char* density_name() { return GRID_DENSITY == 1 ? "dense" : GRID_DENSITY == 2 ? "sparse" : "none"; }

// The two pages of a line's chart: the plain one and the one with the turned unit
// circle and the monitored port.
void chart_page(int32_t i, bool withMonitor, float distance, const FText<3>& port) {
  TL::CIRCUIT_FOR_A_WHILE onEntry;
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
    if (!withMonitor && !solved_or_said()) return leave_as_on_entry(onEntry);
    // The corner of the buttons and the monitored port's line are kept for them.
    for (const float y : {-970.0f, -1070.0f, -1170.0f}) CAPTION_PLACES::RESERVE("Change length", 10, true, 1100.0f, y);
    if (withMonitor) TEK613::CAPTURE_BOX(-1750.0f, 200.0f, CHART_X0 - 1.1f * CHART_RADIUS, 480.0f);
    float loadAngle = 0.0f;
    if (!FILL_SMITH_CHART(i, loadAngle)) return leave_as_on_entry(onEntry);
    if (withMonitor) WRITE_MONITOR_VARIABLE(port);
    BB::START_NEW_BUTTON_MENU();
    if (!changing) {
      if (withMonitor) {
        BB::ENTRY(1100.0f, -970.0f, GRID_DENSITY == 1 ? "Sparse grid" : "Dense grid", GRID);
      } else {
        BB::ENTRY(1100.0f, -970.0f, "Grid:", GRID);
        LCBAR(7);
        TEXT_AT(1450.0f, -970.0f, 8, density_name(), static_cast<int32_t>(std::string(density_name()).size()));
      }
      BB::ENTRY(1100.0f, -1170.0f, "Back", BACK);
      BB::ENTRY(1100.0f, -1070.0f, "Change length", CHANGE_LENGTH);
      THE_QMOUSE::SET_BUTTONS_ONLY_MOUSE_MESSAGE();
    } else {
      BB::ENTRY(1100.0f, -1070.0f, "Finish", FINISH);
      THE_QMOUSE::SET_MOUSE_MESSAGE(withMonitor
                                        ? "LM=coarse change in length; RM=fine c in length; click \"Finish\" to exit, in "
                                        : "LM=coarse change in length; RM=fine change in length; click \"Finish\" to exit, in ");
    }
    int32_t code = 0;
    float x = 0.0f, y = 0.0f;
    BB::GET2_BUTTON_OR_MOUSE(code, x, y);
    const int32_t action = code > 0 ? BB::ACTION(code) : 0;  // a click on no caption: its key, below 0
    if (action == BACK) {
      THE_QMOUSE::SET_DEFAULT_MOUSE_MESSAGE();
      keep_only_the_length(i, onEntry);
      return;
    }
    if (action == GRID) {
      GRID_DENSITY = withMonitor ? (GRID_DENSITY == 1 ? 2 : 1) : (GRID_DENSITY % 3) + 1;
    } else if (action == CHANGE_LENGTH) {
      changing = true;
    } else if (action == FINISH) {
      changing = false;
    } else if (changing && (code == -1 || code == -2)) {
      change_length(i, code, x, y, loadAngle);
    }
    if (withMonitor && !solved_or_said()) return leave_as_on_entry(onEntry);
  }
}

}  // namespace

void DRAW_SMITH_CHART(int32_t i) { chart_page(i, false, 0.0f, FText<3>()); }

void DRAW_SMITH_CHART2(int32_t i, float DISTANCE, const FText<3>& PORT) { chart_page(i, true, DISTANCE, PORT); }

void WRITE_MONITOR_VARIABLE(const FText<3>& PORT) {
  if (PORT.is_blank()) return;
  int32_t k = 0;
  if (!EF::READ_I(PORT.sub(1, 2), k) || k < 1 || k > std::min(TL::NLINES, TL::MAX_LINES)) return;
  const bool output = PORT(2) == 'o' || PORT(3) == 'o';
  const TL::PORT_VIEW port = TL::LOOK_INTO_PORT(k, output);
  float magnitude = 0.0f, angle = 0.0f;
  GV::MAGPH(port.gamma, magnitude, angle);
  const float px = CHART_X0 + CHART_RADIUS * magnitude * std::cos(angle * RADIANS);
  const float py = CHART_Y0 + CHART_RADIUS * magnitude * std::sin(angle * RADIANS);
  LCBAR(1);
  SEGMENT(px - 20.0f, py, px + 20.0f, py);
  SEGMENT(px, py - 20.0f, px, py + 20.0f);
  SHAPES::CIRCLE(px, py, px + 20.0f, py, px + 20.0f, py);
  LCBAR(7);
  const std::string name(PORT.view());
  std::string value;
  if (admittance_chart()) {
    TEXT_AT(-1750.0f, 400.0f, 8, "Y at port " + name);
    value = port.shorted ? "Short circuit" : MAKE_COMPLEX_STRING(1000.0f * port.Y);
  } else {
    TEXT_AT(-1750.0f, 400.0f, 8, "Z at port " + name);
    value = port.open ? "Open circuit" : port.shorted ? "Short circuit" : MAKE_COMPLEX_STRING(port.Z);
  }
  // The value ends left of "Towards Generator", which reads upwards at CHART_X0 - 1.1 R
  // with its glyphs a glyph height to the left: a long one takes two lines.
  const float limit = CHART_X0 - 1.1f * CHART_RADIUS - 9.0f * 8.0f * 5.0f / 7.0f - 20.0f;
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  TEK613::TEXT_BOX(-1750.0f, 300.0f, 8, static_cast<int32_t>(value.size()), x0, y0, x1, y1);
  size_t j = value.find("+j");
  if (j == std::string::npos) j = value.find("-j");
  if (x1 <= limit || j == std::string::npos) {
    TEXT_AT(-1750.0f, 300.0f, 8, value);
  } else {
    TEXT_AT(-1750.0f, 300.0f, 8, value.substr(0, j));
    TEXT_AT(-1750.0f, 200.0f, 8, value.substr(j));
  }
}

}  // namespace SMITH_CHART_CLASS
