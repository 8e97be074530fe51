#include "power/power_flow_reporting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "circuit_display/circuit_graphics.h"
#include "menus/big_button_menu.h"
#include "menus/caption_places.h"
#include "menus/companion_pages.h"
#include "menus/program_pages.h"
#include "menus/std_menus.h"
#include "model/global_variables.h"
#include "model/tl_solver.h"
#include "screen/plot/qsystem.h"
#include "screen/plot/tek613.h"
#include "screen/window/the_qmouse.h"
#include "support/edit_formats.h"
#include "support/texts.h"

namespace POWER_FLOW_REPORTING_CLASS {

namespace TL = TL_SOLVER_CLASS;
namespace GV = GLOBAL_VARIABLES_CLASS;
namespace CG = CIRCUIT_GRAPHICS_CLASS;
namespace BB = BIG_BUTTON_MENU;
namespace EF = EDIT_FORMATS;

//----------------------------------------------------------------------------
// Local helpers: bands and texts
//----------------------------------------------------------------------------

namespace {

constexpr float RADIANS = RADIANS_PER_DEGREE;

// A number in the format of a band: the format and the factor on the value.
struct Band {
  char format;     // 'E' (Ew.6) or 'F'
  int32_t width, decimals;
  float scale;     // 1, or 1000 for the milli- units
  bool milli;
};

std::string format(const Band& b, float value) {
  const float v = value * b.scale;
  return TEXTS::TRIMMED(b.format == 'E' ? EF::E(v, b.width, b.decimals) : EF::F(v, b.width, b.decimals));
}

// The band of a voltage or current magnitude, or of a power (which falls into the
// milliwatts at 1 W already, negative powers included).
Band quantity_band(float m, bool power) {
  if (m > 10000.0f) return {'E', 14, 6, 1.0f, false};
  if (m > 1000.0f) return {'F', 10, 0, 1.0f, false};
  if (m > 100.0f) return {'F', 10, 1, 1.0f, false};
  if (m > 10.0f) return {'F', 10, 2, 1.0f, false};
  if (power ? m > 1.0f : m >= 1.0f) return {'F', 10, 3, 1.0f, false};
  if (m > 0.1f) return {'F', 10, 1, 1000.0f, true};
  if (m > 0.01f) return {'F', 10, 2, 1000.0f, true};
  if (m > 0.001f) return {'F', 10, 3, 1000.0f, true};
  if (m > 0.0001f) return {'F', 10, 4, 1000.0f, true};
  return {'E', 14, 6, 1000.0f, true};
}

// The band of a complex voltage's number text: rectangular parts by |C| before the
// amplitude factor, magnitude and angle by the magnitude after it.
Band complex_band(double m, bool rectangular) {
  if (m > 9999.0) return {'E', 15, 7, 1.0f, false};
  if (m >= 100.0) return {'F', 15, 1, 1.0f, false};
  if (m >= 10.0) return {'F', 15, 2, 1.0f, false};
  if (m >= 1.0) return {'F', 15, 3, 1.0f, false};
  if (rectangular ? m > 0.1 : m >= 0.1) return {'F', 15, 1, 1000.0f, true};
  if (rectangular ? m > 0.01 : m >= 0.01) return {'F', 15, 2, 1000.0f, true};
  if (rectangular ? m > 0.001 : m >= 0.001) return {'F', 15, 3, 1000.0f, true};
  if (rectangular && m > 0.0001) return {'F', 15, 4, 1000.0f, true};
  return {'E', 15, 7, 1000.0f, true};
}

float amplitude_factor() { return GV::UNITSVOLTS == 2 ? GV::SQRT2 : 1.0f; }
const char* rms_or_amplitude() { return GV::UNITSVOLTS == 1 ? "RMS" : "amplitude"; }

// "Voltage = " or "Current = " and the value in the form the settings choose.
std::string quantity_text(const char* start, bool current, float magnitude, float phase) {
  const float m = magnitude * amplitude_factor();
  const Band band = quantity_band(m, false);
  const std::string unit = band.milli ? (current ? "milliamps" : "millivolts") : (current ? "amps" : "volts");
  std::string line = start;
  if (GV::FLAGCOMP == 2) {
    line += format(band, m) + " " + unit + " " + rms_or_amplitude() + ", phase = " + TEXTS::TRIMMED(EF::F(phase, 7, 1)) +
            "  degrees.";
  } else {
    const float re = m * std::cos(phase * RADIANS), im = m * std::sin(phase * RADIANS);
    line += format(band, re) + (im < 0.0f ? "-j" : "+j") + format(band, std::fabs(im)) + " " + unit + " " +
            rms_or_amplitude();
  }
  return line;
}

void write_line(float x, float y, const std::string& text) {
  FText<80> line;  // blank-padded to the report's width
  line = text;
  TEK613::TEKPLOT(x, y);
  TEK613::TEKCHAR(8, 0, line.view(), 80);
}

// The complex text of a voltage in a given band.
std::string complex_text(cplx C, const Band& band) {
  if (GV::FLAGCOMP == 1) {
    float re = C.real(), im = C.imag();
    const bool negative = im <= 0.0f;
    re *= amplitude_factor();
    const float magnitude = std::fabs(im) * amplitude_factor();
    return format(band, re) + (negative ? "-j" : "+j") + format(band, magnitude);
  }
  float m = 0.0f, phase = 0.0f;
  GV::MAGPH(C, m, phase);
  m *= amplitude_factor();
  return format(band, m) + " angle " + TEXTS::TRIMMED(EF::F(phase, 7, 1));
}

Band band_of(cplx C) {
  if (GV::FLAGCOMP == 1) {
    const double re = C.real(), im = C.imag();
    return complex_band(std::sqrt(re * re + im * im), true);
  }
  return complex_band(static_cast<double>(CABS(C)) * amplitude_factor(), false);
}

//----------------------------------------------------------------------------
// Quantities of a line at a distance z from its left end
//----------------------------------------------------------------------------

struct LineState {
  cplx Vf, Vb, If, Ib, V, I, Z;
  float P;
};

// Z := V / I, or 100000 ohm for an element that carries no current (in single
// precision an open end's current is a rounding residue: below a millionth of what
// the voltage would drive through the line's impedance it counts as none).
cplx impedance(cplx V, cplx I, float Z0) {
  if (CABS(I) == 0.0f || CABS(I) <= 1.0e-6f * CABS(V) / std::fabs(Z0)) return cplx(100000.0f, 0.0f);
  return CDIV(V, I);
}

LineState line_state(int32_t i, float z) {
  const cplx a = TL::VWAVES(2 * i - 1), b = TL::VWAVES(2 * i);
  const float Z0 = TL::ZCHAR(i);
  const cplx p = CEXPJ(-TL::BETA(i) * z);
  LineState s{};
  s.Vf = a * p;
  s.Vb = CDIV(b, p);
  s.If = cplx(s.Vf.real() / Z0, s.Vf.imag() / Z0);
  s.Ib = CDIV(b, Z0 * p);
  s.V = s.Vf + s.Vb;
  s.I = s.If - s.Ib;
  const float Pf = (s.Vf * std::conj(s.If)).real(), Pb = (s.Vb * std::conj(s.Ib)).real();
  s.P = Pf - Pb;
  if (TL::VGEN == 0.0f) {
    // No wave runs; what the element sees is what any other voltage shows.
    cplx V, I;
    TL::FIND_VI_FOR_RATIO(i, z, V, I);
    s.Z = impedance(V, I, Z0);
  } else {
    s.Z = impedance(s.V, s.I, Z0);
  }
  return s;
}

void magnitude_and_phase(cplx z, float& m, float& phase) { GV::MAGPH(z, m, phase); }

// Voltage, current, power and impedance, four lines from y down.
void four_lines(float x, float y, cplx V, cplx I, float P, cplx Z) {
  float m = 0.0f, phase = 0.0f;
  magnitude_and_phase(V, m, phase);
  WRITE_VOLTAGE(m, phase, x, y);
  magnitude_and_phase(I, m, phase);
  WRITE_CURRENT(m, phase, x, y - 100.0f);
  WRITE_POWER(P, x, y - 200.0f);
  CG::WRITE_Z(Z, x, y - 300.0f);
}

}  // namespace

//----------------------------------------------------------------------------
// Texts
//----------------------------------------------------------------------------

std::string VOLTAGE_TEXT(float VMAG, float VPHASE) { return quantity_text("Voltage = ", false, VMAG, VPHASE); }
std::string CURRENT_TEXT(float IMAG, float IPHASE) { return quantity_text("Current = ", true, IMAG, IPHASE); }

std::string SOURCE_VOLTAGE_TEXT(float VS) {
  const float m = std::fabs(VS) * amplitude_factor();
  const Band band = quantity_band(m, false);
  return "Vs = " + format(band, m) + " " + (band.milli ? "millivolts" : "volts") + " " + rms_or_amplitude() +
         ", phase = 0 degrees";
}

std::string POWER_TEXT(float P) {
  const Band band = quantity_band(P, true);
  return "Power = " + format(band, P) + (band.milli ? " milliwatts." : " watts.");
}

void WRITE_VOLTAGE(float VMAG, float VPHASE, float X, float Y) { write_line(X, Y, VOLTAGE_TEXT(VMAG, VPHASE)); }
void WRITE_CURRENT(float IMAG, float IPHASE, float X, float Y) { write_line(X, Y, CURRENT_TEXT(IMAG, IPHASE)); }
void WRITE_SOURCE_VOLTAGE(float VS, float X, float Y) { write_line(X, Y, SOURCE_VOLTAGE_TEXT(VS)); }
void WRITE_POWER(float P, float X, float Y) { write_line(X, Y, POWER_TEXT(P)); }

void MAKE_COMPLEX_NUMBER_STRING(cplx C, std::string& TEXT, std::string& UNITS) {
  const Band band = band_of(C);
  TEXT = complex_text(C, band);
  UNITS = band.milli ? "millivolts" : "volts";
}

std::string WAVES_TEXT(cplx a, cplx b) {
  std::string forward, backward, forwardUnits, backwardUnits;
  MAKE_COMPLEX_NUMBER_STRING(a, forward, forwardUnits);
  MAKE_COMPLEX_NUMBER_STRING(b, backward, backwardUnits);
  // One unit word serves both numbers: in different units, both take the larger one's.
  if (forwardUnits != backwardUnits) {
    const bool forwardLarger = CABS(a) >= CABS(b);
    const Band band = band_of(forwardLarger ? a : b);
    forward = complex_text(a, band);
    backward = complex_text(b, band);
    backwardUnits = forwardLarger ? forwardUnits : backwardUnits;
  }
  return "V+=" + forward + ";V-=" + backward + " " + backwardUnits + " " + rms_or_amplitude() + ".";
}

//----------------------------------------------------------------------------
// Reports
//----------------------------------------------------------------------------

void GENERATOR_POWER_FLOW() {
  TEK613::LCBAR(4);
  CG::DRAW_TERMINALS(CG::XJXN(1), CG::YJXN(1));
  CG::DRAW_SOURCE();
  const LineState s = line_state(1, 0.0f);
  const float P = (s.V * std::conj(s.I)).real();
  TEK613::LCBAR(7);
  const float x = CG::XJXN(1) - 200.0f, y = CG::YJXN(1) - 200.0f;
  write_line(x, y, "The generator:");
  WRITE_SOURCE_VOLTAGE(TL::VGEN, x, y - 100.0f);
  write_line(x, y - 200.0f, "Internal resistance: " + EF::F(TL::RGEN, 10, 2) + " ohms.");
  write_line(x, y - 400.0f, "At the generator terminals:");
  four_lines(x, y - 500.0f, s.V, s.I, P, s.Z);
}

void LINE_POWER_FLOW(int32_t I) {
  int32_t near = 0, far = 0;
  for (int32_t j = 1; j <= std::min(TL::NJXN, TL::MAX_JUNCTIONS); ++j) {
    if (TL::JXNRIGHT(j, 1) == I || TL::JXNRIGHT(j, 2) == I) near = j;
    if (TL::JXNLEFT(j) == I) far = j;
  }
  if (near == 0 || far == 0) return;
  TEK613::LCBAR(4);
  const float G = CG::WIRE_GAP;
  TEK613::TEKPLOT(CG::XJXN(near), CG::YJXN(near));
  TEK613::TEKVECT(CG::XJXN(far), CG::YJXN(far));
  TEK613::TEKPLOT(CG::XJXN(near), CG::YJXN(near) + G);
  TEK613::TEKVECT(CG::XJXN(far), CG::YJXN(far) + G);
  const float ly = TL::ITYPE(I) == 1 ? 0.35f * (CG::YJXN(near) + CG::YJXN(far)) + 0.3f * G
                                     : 0.35f * 2.0f * CG::YJXN(1) + 0.8f * G;
  const std::string label = "Line # " + CG::NUMBER_TEXT(I);
  TEK613::TEKPLOT((CG::XJXN(near) + CG::XJXN(far)) / 2.0f - 300.0f, ly);
  TEK613::TEKCHAR(8, 0, label, static_cast<int32_t>(label.size()));

  const LineState in = line_state(I, 0.0f), out = line_state(I, TL::LENGTH(I));
  TEK613::LCBAR(7);
  const float x = CG::XJXN(1) - 200.0f, y = CG::YJXN(1) - 100.0f;
  write_line(x, y, "Transmission Line # " + EF::I(I, 3) + ":");
  // Waves in the exponent forms make a line longer than the window is wide from here:
  // the backward wave continues on the next line, and the rest of the report moves down.
  const std::string waves = WAVES_TEXT(TL::VWAVES(2 * I - 1), TL::VWAVES(2 * I));
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  TEK613::TEXT_BOX(x, y - 100.0f, 8, static_cast<int32_t>(waves.size()), x0, y0, x1, y1);
  const size_t backward = waves.find(";V-=");
  float below = 0.0f;
  if (x1 <= TEK613::PLOT_XMAX || backward == std::string::npos) {
    write_line(x, y - 100.0f, waves);
  } else {
    write_line(x, y - 100.0f, waves.substr(0, backward + 1));
    write_line(x, y - 200.0f, waves.substr(backward + 1));
    below = 100.0f;
  }
  write_line(x, y - 200.0f - below, "At the input:");
  four_lines(x, y - 300.0f - below, in.V, in.I, in.P, in.Z);
  write_line(x, y - 700.0f - below, "At the output:");
  four_lines(x, y - 800.0f - below, out.V, out.I, out.P, out.Z);
}

void LOAD_POWER_FLOW(int32_t K) {
  int32_t j = 0;
  for (int32_t k = 1; k <= std::min(TL::NJXN, TL::MAX_JUNCTIONS); ++k) {
    if (TL::JXNLOAD(k) == K) {
      j = k;
      break;
    }
  }
  if (j == 0) {
    TEK613::TEKFLUSH(1);
    STD_MENUS::GIVEMESSAGE("ERROR: CANNOT FIND THE LOAD!");
    TEK613::TEKMODE(1);
    return;
  }
  TEK613::LCBAR(4);
  CG::DRAW_TERMINALS(CG::XJXN(j), CG::YJXN(j));
  if (CABS(TL::ZLOAD(K)) < 0.0001f) {
    TEK613::TEKPLOT(CG::XJXN(j), CG::YJXN(j));
    TEK613::TEKVECT(CG::XJXN(j), CG::YJXN(j) + CG::WIRE_GAP);
  } else {
    CG::DRAW_IMPEDANCE(CG::XJXN(j), CG::YJXN(j), K);
  }
  const int32_t L = TL::JXNLEFT(j);
  const LineState arriving = line_state(L, TL::LENGTH(L));
  // The load's own current: what arrives less what the lines leaving the junction carry
  // on (the arriving current alone would count their power as the load's).
  cplx current = arriving.I;
  for (int32_t c = 1; c <= 2; ++c) {
    const int32_t r = TL::JXNRIGHT(j, c);
    if (r != 0) current -= line_state(r, 0.0f).I;
  }
  const float P = (arriving.V * std::conj(current)).real();

  TEK613::LCBAR(7);
  const float x = CG::XJXN(1) - 200.0f, y = CG::YJXN(1) - 200.0f;
  write_line(x, y, "Load # " + EF::I(K, 3) + ":");
  const cplx Z = TL::ZLOAD(K);
  FText<80> value;
  if (GV::ZY_MODE == 1) {
    value = "Load impedance = ";
    value.set_sub(18, 80, TEXTS::TRIMMED(EF::F(Z.real(), 15, 2)));
    int32_t n = value.len_trim();
    value.set_sub(n + 1, 80, std::string(Z.imag() > 0.0f ? "+j" : "-j") + TEXTS::TRIMMED(EF::F(std::fabs(Z.imag()), 15, 2)) +
                                 " ohms.");
  } else if (Z == cplx(0.0f, 0.0f)) {
    value = "Load admittance = infinite (a short circuit).";
  } else {
    // 1000 / Z in double precision.
    const double zr = Z.real(), zi = Z.imag(), d = zr * zr + zi * zi;
    const float g = static_cast<float>(1000.0 * zr / d), b = static_cast<float>(-1000.0 * zi / d);
    value = "Load admittance = ";
    value.set_sub(19, 80, TEXTS::TRIMMED(EF::F(g, 15, 2)));
    int32_t n = value.len_trim();
    value.set_sub(n + 1, 80, std::string(b > 0.0f ? "+j" : "-j") + TEXTS::TRIMMED(EF::F(std::fabs(b), 15, 2)) +
                                 " millisiemens.");
  }
  write_line(x, y - 100.0f, std::string(value.trimmed()));
  float m = 0.0f, phase = 0.0f;
  magnitude_and_phase(arriving.V, m, phase);
  WRITE_VOLTAGE(m, phase, x, y - 200.0f);
  magnitude_and_phase(current, m, phase);
  WRITE_CURRENT(m, phase, x, y - 300.0f);
  WRITE_POWER(P, x, y - 400.0f);
}

//----------------------------------------------------------------------------
// The menu
//----------------------------------------------------------------------------

namespace {

enum PowerAction : int32_t { BACK = 1, SETTINGS, LINE, LOAD, GENERATOR };

// "Generator", the lines and the loads as three blocks in reading order from
// YJXN(1) - 550 down to the row above "Change the settings.": the generator at XJXN(1),
// the lines' columns from XJXN(1) + 800, the loads' from XJXN(1) + 1600 or after the
// lines; when they do not fit, each block right after the one before, then longer
// columns.
void place_buttons() {
  const float x1 = CG::XJXN(1), top = CG::YJXN(1) - 550.0f;
  const int32_t rows = std::max(1, static_cast<int32_t>((top - -950.0f) / CAPTION_PLACES::ROW_STEP) + 1);
  std::vector<std::vector<std::string>> lists(3);
  lists[0] = {"Generator"};
  for (int32_t n = 1; n <= std::min(TL::NLINES, TL::MAX_LINES); ++n) lists[1].push_back("Line #" + CG::NUMBER_TEXT(n));
  for (int32_t k = 1; k <= std::min(TL::NLOADS, TL::MAX_LOADS); ++k) lists[2].push_back("Load #" + CG::NUMBER_TEXT(k));
  CAPTION_PLACES::PLACES places;
  CAPTION_PLACES::LAY_OUT_BLOCKS_WITHIN(lists, {x1, x1 + 800.0f, x1 + 1600.0f}, top, rows, TL::MAX_LINES,
                                        TEK613::CLICK_XMIN, TEK613::CLICK_XMAX, places);
  for (size_t n = 0; n < lists[1].size(); ++n) {
    BB::ENTRY(places[1][n].first, places[1][n].second, lists[1][n], LINE, static_cast<int32_t>(n) + 1);
  }
  for (size_t k = 0; k < lists[2].size(); ++k) {
    BB::ENTRY(places[2][k].first, places[2][k].second, lists[2][k], LOAD, static_cast<int32_t>(k) + 1);
  }
  BB::ENTRY(places[0][0].first, places[0][0].second, lists[0][0], GENERATOR);
}

// The schematic in the window (tall stubs drawn smaller, never cut off), its frequency
// above it.
void schematic_page(float ymain) {
  QSYSTEM::AUTOTEKMODE(0);
  TEK613::LCBAR(7);
  CG::YMAIN = ymain;
  CG::DRAW_THE_CIRCUIT(1);
  CG::PLACE_THE_FREQUENCY(CG::XJXN(1) - 400.0f, CG::YJXN(1) + CG::WIRE_GAP + 100.0f);
}

}  // namespace

void DRAW_POWER_FLOW_MENU_PAGE() {
  schematic_page(CG::YBOTTOM + 1200.0f);
  BB::START_NEW_BUTTON_MENU();
  constexpr CAPTION_PLACES::ORDER DOWN = CAPTION_PLACES::ORDER::DOWN;
  BB::PLACED_HEADING(CG::XJXN(1) - 400.0f, CG::YJXN(1) - 350.0f,
                     "Click the mouse on a name (in red) to report the voltage, and power:", 8, DOWN);
  BB::PLACED_ENTRY(1550.0f, -1100.0f, "Back", DOWN, BACK);
  BB::PLACED_ENTRY(CG::XJXN(1) - 400.0f, -1090.0f, "Change the settings.", DOWN, SETTINGS);
  place_buttons();
}

void POWER_FLOW_MENU() {
  for (;;) {
    DRAW_POWER_FLOW_MENU_PAGE();
    THE_QMOUSE::SET_BUTTONS_ONLY_MOUSE_MESSAGE();
    int32_t e = 0;
    BB::GET_BUTTON_PRESS(e);
    const int32_t action = BB::ACTION(e), index = BB::ACTION_INDEX(e);
    if (action == BACK) return;
    if (action == SETTINGS) {
      PROGRAM_PAGES::SETTINGS_MENU();
      continue;
    }
    schematic_page(CG::YBOTTOM + 1400.0f);
    if (action == LINE) LINE_POWER_FLOW(index);
    if (action == LOAD) LOAD_POWER_FLOW(index);
    if (action == GENERATOR) GENERATOR_POWER_FLOW();
    TEK613::TEKFLUSH(0);
  }
}

}  // namespace POWER_FLOW_REPORTING_CLASS
