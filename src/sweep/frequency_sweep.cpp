#include "sweep/frequency_sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "circuit_display/circuit_graphics.h"
#include "graphs/markers.h"
#include "graphs/rectangular_plot.h"
#include "menus/big_button_menu.h"
#include "menus/caption_places.h"
#include "menus/companion_pages.h"
#include "menus/std_menus.h"
#include "menus/text_button_menu.h"
#include "model/global_variables.h"
#include "model/tl_solver.h"
#include "screen/plot/qsystem.h"
#include "screen/plot/tek613.h"
#include "screen/window/text_menus.h"
#include "screen/window/the_qmouse.h"
#include "screen/plot/zoom_window.h"
#include "support/edit_formats.h"
#include "smith/smith_chart.h"
#include "sweep/smith_chart_freq.h"

namespace FREQUENCY_SWEEP_CLASS {

namespace TL = TL_SOLVER_CLASS;
namespace GV = GLOBAL_VARIABLES_CLASS;
namespace CG = CIRCUIT_GRAPHICS_CLASS;
namespace RP = RECTANGULAR_PLOT_CLASS;
namespace BB = BIG_BUTTON_MENU;
namespace EF = EDIT_FORMATS;
namespace MK = MARKERS_CLASS;

//----------------------------------------------------------------------------
// Local helpers
//----------------------------------------------------------------------------

namespace {

enum Parameter : int32_t { IMPEDANCE = 1, REFLECTION, RETURN_LOSS, VSWR, TRANSMISSION, ADMITTANCE };

const char* const PARAMETER_LINES[] = {"Parameter: Impedance.", "Parameter: Reflection coefficient.",
                                       "Parameter: Return loss.", "Parameter: VSWR",
                                       "Parameter: Transmission loss.", "Parameter: Admittance."};

// The menu's buttons, in the order of their numbers.
enum MenuAction : int32_t { RANGE = 1, RECTANGULAR, SMITH, BACK, BANDIVO, CHOOSE_PARAMETER, PORT, FROM, TO };

bool on_a_smith_chart(int32_t parameter) {
  return parameter == IMPEDANCE || parameter == REFLECTION || parameter == RETURN_LOSS || parameter == ADMITTANCE;
}

void put(std::FILE* f, const std::string& record) {
  std::fputs(record.c_str(), f);
  std::fputc('\n', f);
}

// A frequency as the sweep's messages show it: in the display unit, with its unit.
std::string shown_frequency(float mhz) { return GV::FREQUENCY_TEXT(mhz); }

// Choices that no longer exist in the circuit (it may have changed since) are reset.
void keep_choices_valid(float f0) {
  const int32_t nlines = std::max(TL::NLINES, 1), njxn = std::clamp(TL::NJXN, 1, TL::MAX_JUNCTIONS);
  if (FROM_LINE <= 0 || FROM_LINE > TL::NLINES) FROM_LINE = 1;
  if (TO_LINE <= 0 || TO_LINE > TL::NLINES) TO_LINE = nlines;
  // The port indexes the junction arrays: one that is gone becomes the generator's.
  if (SWEEP_PORT < 1 || SWEEP_PORT > njxn) SWEEP_PORT = 1;
  if (SWEEP_START > f0 || SWEEP_STOP < f0) {
    SWEEP_START = 0.95f * f0;
    SWEEP_STOP = 1.05f * f0;
  }
}

}  // namespace

//----------------------------------------------------------------------------
// Start-up
//----------------------------------------------------------------------------

void INITIALIZE_FREQ_SWEEP_CLASS() {
  SWEEP_START = 0.5f * TL::FREQ;
  SWEEP_STOP = 2.0f * TL::FREQ;
  SWEEP_COUNT = 101;
  SWEEP_PARAMETER = 3;
  SWEEP_PORT = 1;
  FROM_LINE = 1;
  TO_LINE = 1;
  JUNCTION_RANGE(1) = 1;
  JUNCTION_RANGE(2) = 2;
  CURVE_COLOR(1) = 9;
  CURVE_COLOR(2) = 4;
  MK::XMARKER(1) = SWEEP_START;
  MK::XMARKER(2) = SWEEP_STOP;
  MK::SNAP_VALUE = 0.0f;
  for (int32_t i = 1; i <= 3; ++i) TL::TITLE(i) = "";
}

void TAKE_TEMPLATE_SETTINGS(const TL_SOLVER_CLASS::TEMPLATE_SETTINGS& SETTINGS) {
  SWEEP_COUNT = SETTINGS.SWEEP_COUNT;
  SWEEP_START = SETTINGS.SWEEP_START;
  SWEEP_STOP = SETTINGS.SWEEP_STOP;
  if (SETTINGS.MARKERS) {
    MK::XMARKER(1) = SETTINGS.MARKER1;
    MK::XMARKER(2) = SETTINGS.MARKER2;
  }
}

//----------------------------------------------------------------------------
// The sweep
//----------------------------------------------------------------------------

float SWEEP_FREQUENCY(int32_t i) {
  return SWEEP_START + (SWEEP_STOP - SWEEP_START) / static_cast<float>(SWEEP_COUNT - 1) * static_cast<float>(i - 1);
}

bool USABLE_RANGE(float start, float stop) {
  return std::isfinite(start) && std::isfinite(stop) && start > 0.0f && stop > start && stop <= MAX_FREQUENCY;
}

bool FIND_SWEEP_DATA(float& Z0) {
  STD_MENUS::STARTMESSAGE("WORKING...");
  // A count below 2 could not divide the range (the setup file may hold one).
  if (SWEEP_COUNT < 2) SWEEP_COUNT = MIN_SWEEP;
  SWEEP_COUNT = std::min(SWEEP_COUNT, MAX_SWEEP);
  const int32_t p = std::clamp(SWEEP_PORT, 1, std::clamp(TL::NJXN, 1, TL::MAX_JUNCTIONS));
  const int32_t from = FROM_LINE == 0 ? 1 : FROM_LINE, to = TO_LINE == 0 ? 1 : TO_LINE;
  // What a port sees does not depend on the generator's voltage: a 0 V generator sweeps
  // as 1 V would (no wave to divide otherwise), and is put back afterwards.
  const float voltage = TL::VGEN;
  if (voltage == 0.0f) TL::VGEN = 1.0f;
  struct VoltageBack {
    float v;
    ~VoltageBack() { TL::VGEN = v; }
  } back{voltage};
  for (int32_t i = 1; i <= SWEEP_COUNT; ++i) {
    TL::FREQ = SWEEP_FREQUENCY(i);
    if (!TL::TRY_SOLVE()) {
      // The circuit changed since the range was chosen (or the range came from a file).
      STD_MENUS::ADDMESSAGE("The circuit cannot be solved at " + shown_frequency(TL::FREQ) + ".");
      STD_MENUS::WAITMESSAGE1("Please choose another range of frequencies.");
      return false;
    }
    TL::FIND_JUNCTION_IMPEDANCES();
    ZINSWEEP(i) = TL::ZRIGHT(p);
    GAMMASWEEP(i) = TL::GAMMARIGHT(p);
    const float a = CABS(TL::VWAVES(2 * from - 1)), b = CABS(TL::VWAVES(2 * to - 1));
    TRANSMISSION_LOSS(i) = a != 0.0f && b != 0.0f ? 20.0f * std::log10(b / a) : MINUS_INFINITY_DB;
  }
  const int32_t arriving = TL::JXNLEFT(p);
  Z0 = arriving == 0 ? TL::RGEN : TL::ZCHAR(arriving);
  return true;
}

namespace {

// A value that is not a finite number (an impedance at an open end, say) never reaches
// a graph or a file: the point has no value there.
void keep_values_finite(int32_t ncurves) {
  for (int32_t i = 1; i <= RP::NPOINTS; ++i) {
    if (!std::isfinite(RP::DATA1(i))) RP::DATA1(i) = NO_VALUE;
    if (ncurves == 2 && !std::isfinite(RP::DATA2(i))) RP::DATA2(i) = NO_VALUE;
  }
}

}  // namespace

void MAKE_SWEEP_GRAPH() {
  const int32_t n = SWEEP_COUNT;
  RP::NPOINTS = n;
  if (SWEEP_PARAMETER == TRANSMISSION && TL::VGEN == 0.0f) {
    STD_MENUS::GRAPHICS_PAGE_MESSAGE("The generator is at 0 V: no wave runs on any line.",
                                     "The transmission loss is undefined.");
    return;
  }
  float z0 = 50.0f;
  if (!FIND_SWEEP_DATA(z0)) return;
  const float ghz = GV::UNITSFREQ == 2 ? 1000.0f : 1.0f;
  for (int32_t i = 1; i <= RP::NPOINTS; ++i) RP::XDATA(i) = SWEEP_FREQUENCY(i) / ghz;
  if (SMITH_CHOSEN && on_a_smith_chart(SWEEP_PARAMETER)) {
    SMITH_CHART_FREQ_CLASS::PLOT_SMITH_VS_FREQ(z0, RP::XDATA, GAMMASWEEP, RP::NPOINTS);
    return;
  }
  CURVE_NAME(2) = "";
  switch (SWEEP_PARAMETER) {
    case IMPEDANCE:
    case ADMITTANCE: {
      const bool admittance = SWEEP_PARAMETER == ADMITTANCE;
      SWEEP_TITLE = admittance ? "Admittance (mS)" : "Impedance (ohms)";
      CURVE_NAME(1) = admittance ? "Conductance" : "Resistance";
      CURVE_NAME(2) = admittance ? "Susceptance" : "Reactance";
      for (int32_t i = 1; i <= RP::NPOINTS; ++i) {
        cplx v = ZINSWEEP(i);
        if (admittance) v = v == cplx(0.0f, 0.0f) ? cplx(10000.0f, 10000.0f) : CDIV(cplx(1000.0f, 0.0f), v);
        RP::DATA1(i) = v.real();
        RP::DATA2(i) = v.imag();
      }
      keep_values_finite(2);
      MAKE_SWEEP_MKU_FILE(2);
      QSYSTEM::LAUNCHMIKSU("SWEEP.MKU");
      return;
    }
    case REFLECTION:
      SWEEP_TITLE = "Reflection Coefficient";
      CURVE_NAME(1) = "Reflection coefficient magnitude";
      for (int32_t i = 1; i <= RP::NPOINTS; ++i) RP::DATA1(i) = CABS(GAMMASWEEP(i));
      break;
    case VSWR:
      SWEEP_TITLE = "Standing Wave Ratio";
      CURVE_NAME(1) = "VSWR";
      for (int32_t i = 1; i <= RP::NPOINTS; ++i) {
        const float g = CABS(GAMMASWEEP(i));
        RP::DATA1(i) = g == 1.0f ? INFINITE_VSWR : (1.0f + g) / (1.0f - g);
      }
      break;
    case TRANSMISSION:
      SWEEP_TITLE = "Transmission Loss (dB)";
      CURVE_NAME(1) = "Transmission Loss";
      for (int32_t i = 1; i <= RP::NPOINTS; ++i) RP::DATA1(i) = TRANSMISSION_LOSS(i);
      break;
    default:
      SWEEP_TITLE = "Return Loss (dB)";
      CURVE_NAME(1) = "Return Loss";
      for (int32_t i = 1; i <= RP::NPOINTS; ++i) {
        const float g = CABS(GAMMASWEEP(i));
        RP::DATA1(i) = g == 0.0f ? MINUS_INFINITY_DB : 20.0f * std::log10(g);
      }
      break;
  }
  keep_values_finite(1);
  PLOT_FREQ_SWEEP(1);
}

//----------------------------------------------------------------------------
// Graphs
//----------------------------------------------------------------------------

AxisOutcome VERTICAL_AXIS_LIMITS(int32_t NCURVES, float& LO, float& HI) {
  float ymin = 1.0e38f, ymax = -1.0e38f;
  for (int32_t i = 1; i <= SWEEP_COUNT; ++i) {
    if (SWEEP_FREQUENCY(i) == 0.0f) continue;  // no value at 0 Hz
    for (int32_t k = 1; k <= NCURVES; ++k) {
      const float y = k == 1 ? RP::DATA1(i) : RP::DATA2(i);
      if (y >= NO_VALUE) continue;
      ymin = std::min(ymin, y);
      ymax = std::max(ymax, y);
    }
  }
  if (ymin > ymax) return NO_VALUES;
  float lo = ymin > 0.0f ? ymin * 0.95f : ymin * 1.05f;
  float hi = ymax > 0.0f ? ymax * 1.05f : ymax * 0.95f;
  switch (SWEEP_PARAMETER) {
    case REFLECTION:
      lo = 0.0f;
      hi = std::min(1.1f * ymax, 1.0f);
      if (std::fabs(ymax) < 0.1f) hi = 0.1f;
      break;
    case RETURN_LOSS:
      if (lo < -40.0f) lo = -40.0f;
      if (ymax < -30.0f) {
        lo = ymin;
        hi = ymax;
      }
      if (ymax == MINUS_INFINITY_DB) return ALL_MATCHED;
      break;
    case VSWR:
      lo = 1.0f;
      hi = std::min(hi, 50.0f);
      if (std::fabs(hi / lo) < 1.05f) {
        lo *= 0.95f;
        hi *= 1.05f;
      }
      break;
    case TRANSMISSION:
      if (lo < -40.0f) lo = -40.0f;
      if (std::fabs(hi - lo) < 1.0f) lo -= hi > -0.5f ? 1.0f : 0.5f;
      if (ymax == MINUS_INFINITY_DB) return NO_TRANSMISSION;
      break;
    default:
      break;
  }
  if (lo > hi) std::swap(lo, hi);
  if (hi == ymax) hi = 1.01f * ymax;
  if (ymin == 0.0f && ymax == 0.0f) {
    lo = -0.1f;
    hi = 0.1f;
  }
  if (hi > 0.0f && lo > 0.0f && std::fabs(hi / lo) < 1.01f) {
    hi *= 1.01f;
    lo *= 0.95f;
  }
  if (hi <= 0.0f && std::fabs(lo / hi) < 1.01f) {
    hi *= 0.99f;
    lo *= 1.01f;
  }
  LO = lo;
  HI = hi;
  return hi > lo ? AXES_FOUND : NOT_INCREASING;
}

void PLOT_FREQ_SWEEP(int32_t NCURVES) {
  const int32_t n = SWEEP_COUNT;
  RP::NPOINTS = n;
  float xmin = 1.0e38f, xmax = -1.0e38f;
  for (int32_t i = 1; i <= n; ++i) {
    xmin = std::min(xmin, RP::XDATA(i));
    xmax = std::max(xmax, RP::XDATA(i));
  }
  float lo = 0.0f, hi = 0.0f;
  switch (VERTICAL_AXIS_LIMITS(NCURVES, lo, hi)) {
    case ALL_MATCHED:
      STD_MENUS::GRAPHICS_PAGE_MESSAGE("The line is perfectly matched.", "The return loss is minus infinity dB.");
      return;
    case NO_TRANSMISSION:
      STD_MENUS::GRAPHICS_PAGE_MESSAGE("There is zero transmission between these ports.", "The transmission loss is minus infinity dB.");
      return;
    case NO_VALUES:
      STD_MENUS::GRAPHICS_PAGE_MESSAGE("The port has no finite value at any frequency of the sweep.",
                                       "Please choose another port.");
      return;
    case NOT_INCREASING:
      TEK613::TEKFLUSH(1);
      STD_MENUS::STARTMESSAGE("Fatal error setting vertical axis limits.");
      STD_MENUS::WAITMESSAGE1("YAXLO=" + EF::E(lo, 15, 7) + ", YAXHI=" + EF::E(hi, 15, 7));
      return;
    case AXES_FOUND:
      break;
  }
  RP::GRAPH_FRAME frame = RP::AXES_FOR(xmin, xmax, lo, hi);
  frame.XTITLE = GV::UNITSFREQ == 2 ? "Frequency (GHz) " : "Frequency (MHz) ";
  // The page's foot at -1200, not -1250: with the height-to-width factor the descenders
  // of the frequency title would fall below the window.
  frame.PAGE_XLO = -1750.0f;
  frame.PAGE_XHI = 1750.0f;
  frame.PAGE_YLO = -1200.0f;
  frame.PAGE_YHI = 1250.0f;
  frame.YTITLE = SWEEP_TITLE;
  // Two title lines free above the frame: the row the markers' captions go to where the
  // curve fills the frame.
  frame.NTITLE = 2;

  QSYSTEM::AUTOTEKMODE(0);
  RP::DRAW_RECTANGULAR_AXES(frame, 1);
  for (int32_t k = 1; k <= NCURVES; ++k) PLOT_FREQ_CURVE(k);

  MK::TEXT_LINES lines;
  const char* const instructions[] = {
      "Snap is used to find the bandwidth between two points of, say, equal return",
      "loss of -20 dB.  First, set marker #1 to the lower frequency where the return",
      "loss is roughly -20 dB.  Then, set marker #2 to the higher frequency of return",
      "loss approximately -20 dB.  Then use this menu to set the \"snap\" value to",
      "-20 dB, and \"snap\" the markers to frequencies where the return loss is exactly",
      "-20 dB.  The graph then reports the frequency difference or \"bandwidth\"",
      "between the markers.",
  };
  for (int32_t k = 1; k <= 7; ++k) lines(k) = instructions[k - 1];
  int32_t result = 0;
  MK::PLACE_MARKERS(result, 1, lines, 7, "Bandwidth");
  if (result == 1) {
    MAKE_SWEEP_MKU_FILE(1);
    QSYSTEM::LAUNCHMIKSU("SWEEP.MKU");
  }
}

void PLOT_FREQ_CURVE(int32_t K) {
  // Inside the frame: a null deeper than the axis goes no further than its foot, an
  // arrow there saying where it went on, clear of the frequencies and the title below.
  const RP::GRAPH_FRAME& frame = RP::FRAME();
  ZOOM_WINDOW::ZOOMCLIP(frame.FRAME_XLO, frame.FRAME_YLO, frame.FRAME_XHI, frame.FRAME_YHI);
  TEK613::LCBAR(CURVE_COLOR(K));
  const int32_t style = K == 1 ? 0 : 4;
  const float ghz = GV::UNITSFREQ == 2 ? 1000.0f : 1.0f;
  bool piece = false;
  {
    const RP::CURVES curves({.MARK_EXITS = true});
    for (int32_t i = 1; i <= SWEEP_COUNT; ++i) {
      const float f = SWEEP_FREQUENCY(i) / ghz;
      if (f == 0.0f) continue;
      const float y = K == 1 ? RP::DATA1(i) : RP::DATA2(i);
      if (y >= NO_VALUE) {
        piece = false;  // no value: the pen lifts
        continue;
      }
      if (!piece) {
        RP::RECST(f, y);
        piece = true;
      } else {
        RP::RECLIN(f, y, style);
      }
    }
  }
  ZOOM_WINDOW::ZOOMCLIP(-1750.0f, -1250.0f, 1750.0f, 1250.0f);
  TEK613::LCBAR(7);
}

//----------------------------------------------------------------------------
// Plot data file "SWEEP.MKU"
//   record              content
//   1-3                 "SWEEP.MKU" A14, CM, "CM KORVEX PROGRAM"
//   quantity            "CM <QUANTITY> VS. FREQUENCY" [, CM], "LERE  " A40 [, "LEIM  " A40]
//   then                CM, CM, "XA    Frequency (MHz|GHz)", "YA  " A40
//   XX, YX              'XX' E17.5 start, E10.3 stop; 'YX' E17.5 data min, E10.3 max
//   EN, then            'RE' E17.7 frequency, E15.7 DATA1 per point [, 'IM' ... DATA2]
//----------------------------------------------------------------------------

void MAKE_SWEEP_MKU_FILE(int32_t NCURVES) {
  std::FILE* f = std::fopen("SWEEP.MKU", "w");
  if (f == nullptr) return;  // as the writer of the plot data file is laid down: no check
  const int32_t n = SWEEP_COUNT;
  put(f, EF::A("SWEEP.MKU", 9) + std::string(5, ' '));
  put(f, "CM");
  put(f, "CM KORVEX PROGRAM");
  const std::string re = "LERE  " + std::string(CURVE_NAME(1).view());
  const std::string im = "LEIM  " + std::string(CURVE_NAME(2).view());
  switch (SWEEP_PARAMETER) {
    case IMPEDANCE:
      put(f, "CM INPUT IMPEDANCE VS. FREQUENCY");
      put(f, "CM");
      put(f, re);
      put(f, im);
      break;
    case ADMITTANCE:
      put(f, "CM Input admittance vs. frequency");
      put(f, "CM");
      put(f, re);
      put(f, im);
      break;
    case REFLECTION: put(f, "CM REFLECTION COEFFICIENT VS. FREQUENCY"); put(f, re); break;
    case VSWR: put(f, "CM VSWR VS. FREQUENCY"); put(f, re); break;
    case TRANSMISSION: put(f, "CM TRANSMISSION LOSS VS. FREQUENCY"); put(f, re); break;
    default: put(f, "CM RETURN LOSS VS. FREQUENCY"); put(f, re); break;
  }
  put(f, "CM");
  put(f, "CM");
  put(f, GV::UNITSFREQ == 2 ? "XA    Frequency (GHz)" : "XA    Frequency (MHz)");
  put(f, "YA  " + std::string(SWEEP_TITLE.view()));
  const float ghz = GV::UNITSFREQ == 2 ? 1000.0f : 1.0f;
  put(f, "XX" + EF::E(SWEEP_START / ghz, 17, 5) + EF::E(SWEEP_STOP / ghz, 10, 3));
  float lo = 1.0e38f, hi = -1.0e38f;
  for (int32_t i = 1; i <= n; ++i) {
    for (int32_t k = 1; k <= NCURVES; ++k) {
      const float y = k == 1 ? RP::DATA1(i) : RP::DATA2(i);
      if (y >= NO_VALUE) continue;
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    }
  }
  if (lo > hi) {  // no point has a value
    lo = 0.0f;
    hi = 0.0f;
  }
  if (lo == 0.0f && hi == 0.0f) {
    lo = -1.0f;
    hi = 1.0f;
  }
  if (hi > 0.0f && lo > 0.0f && std::fabs(hi / lo) < 1.01f) {
    hi *= 1.01f;
    lo *= 0.95f;
  }
  if (hi <= 0.0f && std::fabs(lo / hi) < 1.01f) {
    hi *= 0.95f;
    lo *= 1.01f;
  }
  put(f, "YX" + EF::E(lo, 17, 5) + EF::E(hi, 10, 3));
  put(f, "EN");
  for (int32_t i = 1; i <= n; ++i) put(f, "RE" + EF::E(RP::XDATA(i), 17, 7) + EF::E(RP::DATA1(i), 15, 7));
  if (NCURVES == 2) {
    for (int32_t i = 1; i <= n; ++i) put(f, "IM" + EF::E(RP::XDATA(i), 17, 7) + EF::E(RP::DATA2(i), 15, 7));
  }
  std::fclose(f);
}

//----------------------------------------------------------------------------
// Files for the companion Smith-chart program
//   KORVEX.BDV  record  content
//               1       KORVEX.BDV
//               2       "ASPECT      0.1030000E+01" (the fixed 1.03)
//               3       'SMITH     ',2I5  ZY_MODE, GRID_DENSITY
//               4       'RCHAR',E20.6     Z0
//               5       "FILES         1"
//               6       "CURVE KORVEX.GAM     Reflection coefficient" ... "1  1  0   0.1E+05"
//               7       "INDEP     GHz"
//   KORVEX.GAM  a comment record, then "f |G| angle" in free form per point, f in MHz
//----------------------------------------------------------------------------

void RUN_BANDIVO() {
  RP::NPOINTS = SWEEP_COUNT;
  float z0 = 50.0f;
  if (!FIND_SWEEP_DATA(z0)) return;
  if (std::FILE* f = std::fopen("KORVEX.BDV", "w")) {
    put(f, "KORVEX.BDV");
    put(f, "ASPECT      0.1030000E+01");
    put(f, "SMITH     " + EF::I(GV::ZY_MODE, 5) + EF::I(SMITH_CHART_CLASS::GRID_DENSITY, 5));
    put(f, "RCHAR" + EF::E(z0, 20, 6));
    put(f, "FILES         1");
    put(f, "CURVE KORVEX.GAM     Reflection coefficient" + std::string(20, ' ') + "1  1  0   0.1E+05");  // 80 long
    put(f, "INDEP     GHz");
    std::fclose(f);
  }
  if (std::FILE* f = std::fopen("KORVEX.GAM", "w")) {
    put(f, "! Reflection coefficient data calculated with KORVEX");
    for (int32_t i = 1; i <= SWEEP_COUNT; ++i) {
      float m = 0.0f, angle = 0.0f;
      GV::MAGPH(GAMMASWEEP(i), m, angle);
      // Free form: the three numbers with blanks between them.
      put(f, EF::E(SWEEP_FREQUENCY(i), 15, 7) + EF::E(m, 15, 7) + EF::E(angle, 15, 7));
    }
    std::fclose(f);
  }
  TEK613::TEKFLUSH(1);
  // In the browser the Smith-chart program is a page of the same site over KORVEX's, and
  // the files stay in the browser's storage.
#if defined(__EMSCRIPTEN__)
  const char* const lines[] = {
      "KORVEX writes two input files for program BANDIVO:",
      "1. KORVEX.BDV = \"bdv\" files for input to BANDIVO;",
      "2. KORVEX.gam = \"gam\" file containing the reflection coefficient.",
      "KORVEX then opens BANDIVO over this page; both files stay in this browser.",
      "BANDIVO comes with KORVEX on this web page; there is nothing to install.",
  };
#else
  const char* const lines[] = {
      "KORVEX writes two input files for program BANDIVO.EXE:",
      "1. KORVEX.BDV = \"bdv\" files for input to BANDIVO;",
      "2. KORVEX.gam = \"gam\" file containing the reflection coefficient.",
      "KORVEX then runs BANDIVO.EXE, which must be in your working directory.",
      "The Smith-chart program BANDIVO is installed with KORVEX, in the same folder.",
  };
#endif
  bool first = true;
  for (const char* line : lines) {
    if (first) {
      STD_MENUS::STARTMESSAGE(line);
    } else {
      STD_MENUS::ADDMESSAGE(line);
    }
    first = false;
  }
  QSYSTEM::QORV_LAUNCH1("BANDIVO ", 8, "KORVEX.BDV    ", 14);
  QSYSTEM::SHOW_FAILURE("bandivo");
  STD_MENUS::WAITMESSAGE1("");
  TEK613::TEKMODE(1);
}

//----------------------------------------------------------------------------
// The menus
//----------------------------------------------------------------------------

namespace {

// Whether the circuit can be solved at a frequency (the property menus' test); the
// circuit stays at its own frequency, with its loads at it.
bool solvable_at(float mhz) {
  const TL::CIRCUIT_FOR_A_WHILE atItsOwn;
  TL::FREQ = mhz;
  return TL::SOLVABLE();
}

// One typed frequency of the range form, in MHz: refused (with the message's line) when
// it is no number, not above 0 or above the sweep's highest frequency; else taken.
bool typed_frequency(std::string_view what, float typed, const FText<40>& unreadable, float unit, float& mhz,
                     std::vector<std::string>& lines) {
  if (!unreadable.is_blank()) {
    lines.push_back("\"" + std::string(unreadable.trimmed()) + "\" cannot be read as the " + std::string(what) + ".");
    return false;
  }
  // A value left as shown keeps the stored one exactly, not its round trip through GHz.
  if (typed != mhz / unit) mhz = typed * unit;
  if (!std::isfinite(mhz) || !(mhz > 0.0f) || mhz > MAX_FREQUENCY) {
    lines.push_back("The " + std::string(what) + " must be above 0 and at most " + shown_frequency(MAX_FREQUENCY) +
                    ".");
    return false;
  }
  return true;
}

}  // namespace

RANGE_SUBMISSION SUBMITTED_RANGE(float typedStart, float typedStop, int32_t typedCount, const FText<40>& startText,
                                 const FText<40>& stopText, const FText<40>& countText) {
  const float f0 = TL::FREQ;
  const float unit = GV::UNITSFREQ == 2 ? 1000.0f : 1.0f;
  RANGE_SUBMISSION r{SWEEP_START, SWEEP_STOP, SWEEP_COUNT, {}};
  std::vector<std::string>& said = r.said;
  if (!countText.is_blank()) {
    said.push_back("\"" + std::string(countText.trimmed()) + "\" cannot be read as the number of frequencies.");
    said.push_back("It stays " + std::to_string(SWEEP_COUNT) + ".");
  } else if (typedCount < MIN_SWEEP || typedCount > MAX_SWEEP) {
    r.count = std::clamp(typedCount, MIN_SWEEP, MAX_SWEEP);
    said.push_back("The number of frequencies is kept between " + std::to_string(MIN_SWEEP) + " and " +
                   std::to_string(MAX_SWEEP) + ": it is now " + std::to_string(r.count) + ".");
  } else {
    r.count = typedCount;
  }
  // The range changes only as a whole: a refused start or stop keeps both.
  float start = SWEEP_START, stop = SWEEP_STOP;
  const bool startTaken = typed_frequency("starting frequency", typedStart, startText, unit, start, said);
  const bool stopTaken = typed_frequency("stopping frequency", typedStop, stopText, unit, stop, said);
  const std::string unchanged =
      "The range stays " + shown_frequency(SWEEP_START) + " to " + shown_frequency(SWEEP_STOP) + ".";
  if (!startTaken || !stopTaken) {
    said.push_back(unchanged);
    return r;
  }
  if (stop <= start) {
    start = 0.5f * f0;
    stop = 2.0f * f0;
    said.push_back("The stopping frequency was not above the starting one: the range is now");
    said.push_back(shown_frequency(start) + " to " + shown_frequency(stop) + ", half to twice the circuit frequency.");
  }
  if (!solvable_at(start) || !solvable_at(stop)) {
    said.push_back("The circuit cannot be solved at " + shown_frequency(solvable_at(start) ? stop : start) + ".");
    said.push_back(unchanged);
    return r;
  }
  r.start = start;
  r.stop = stop;
  return r;
}

void CHANGE_FREQUENCY_RANGE() {
  const bool ghz = GV::UNITSFREQ == 2;
  const float unit = ghz ? 1000.0f : 1.0f;
  TEK613::TEKFLUSH(1);
  for (;;) {
    TEXT_MENUS::ERASE();
    TEXT_MENUS::TEXT(STD_MENUS::MAINTITLE.view(), 80);
    const char* const lines[][2] = {
        {"3", "*********** Frequency Sweep Menu ************** Frequency Sweep Menu ***********"},
        {"7", ghz ? "      Starting frequency:                   GHz" : "      Starting frequency:                   MHz"},
        {"9", ghz ? "      Stopping frequency:                   GHz" : "      Stopping frequency:                   MHz"},
        {"11", "      Number of frequencies:       "},
    };
    for (const auto& l : lines) {
      TEXT_MENUS::CURPOS(std::stoi(l[0]), 1);
      TEXT_MENUS::TEXT(l[1], 80);
    }
    TEXT_BUTTON_MENU::LEGEND_LIST legends;
    legends(1) = "      Continue...";
    TEXT_BUTTON_MENU::ACTION_LIST actions;
    constexpr int32_t CONTINUE = 1;
    actions(1) = CONTINUE;
    TEXT_BUTTON_MENU::CREATE_TEXT_LIST_MENU(13, 2, 1, legends, actions);
    const int32_t rows[3] = {7, 9, 11}, columns[3] = {34, 34, 34}, widths[3] = {10, 10, 10}, positions[3] = {1, 1, 1};
    const int32_t formats[3] = {1, 1, 2};
    const bool locked[3] = {false, false, false};
    const FText<2> codes[2] = {"G4", "I "};
    int32_t ivalues[3] = {0, 0, SWEEP_COUNT};
    float rvalues[3] = {SWEEP_START / unit, SWEEP_STOP / unit, 0.0f};
    std::string text;
    int32_t row = 0, column = 0;
    TEXT_BUTTON_MENU::MANY_FIELDS_TEXT_MENU(row, column, 3, text, 0, rows, columns, widths, positions, locked, formats,
                                            codes, 2, ivalues, rvalues);
    const RANGE_SUBMISSION taken = SUBMITTED_RANGE(rvalues[0], rvalues[1], ivalues[2], TEXT_BUTTON_MENU::UNREADABLE(1),
                                                   TEXT_BUTTON_MENU::UNREADABLE(2), TEXT_BUTTON_MENU::UNREADABLE(3));
    SWEEP_START = taken.start;
    SWEEP_STOP = taken.stop;
    SWEEP_COUNT = taken.count;
    const std::vector<std::string>& said = taken.said;
    const int32_t action = TEXT_BUTTON_MENU::ACTION_AT(row, column);
    if (!said.empty()) {
      STD_MENUS::STARTMESSAGE(said.front());
      for (size_t k = 1; k < said.size(); ++k) {
        STD_MENUS::ADD1MESSAGE(said[k]);
      }
      STD_MENUS::WAITMESSAGE1("");
      continue;  // the form again, with the values it now holds
    }
    if (action == CONTINUE) return;
  }
}

void SWEEP_MENU() {
  const float f0 = TL::FREQ;
  keep_choices_valid(f0);
  // The sweep moves FREQ: the circuit as it is now is the one every way out keeps, and
  // the one the menu leaves (the circuit frequency and the loads at it as they were).
  const TL::CIRCUIT_FOR_A_WHILE asItWas(TL::KEEPING::FOR_THE_EXITS);
  for (;;) {
    if (SWEEP_PARAMETER < IMPEDANCE || SWEEP_PARAMETER > ADMITTANCE) SWEEP_PARAMETER = RETURN_LOSS;
    const bool lines = SWEEP_PARAMETER == TRANSMISSION;
    QSYSTEM::AUTOTEKMODE(0);
    BB::START_NEW_BUTTON_MENU();
    TEK613::LCBAR(7);
    // The schematic lower than the parameters' rows by the stubs' room; under it the
    // ports (or the lines) in rows of their own, then the page's other captions.
    CG::YMAIN = CG::YBOTTOM + 1050.0f;
    CG::LAY_OUT_THE_CIRCUIT();
    const int32_t njxn = std::clamp(TL::NJXN, 1, TL::MAX_JUNCTIONS), nlines = std::clamp(TL::NLINES, 1, TL::MAX_LINES);
    const float x0 = CG::XJXN(1) - 400.0f, y1 = CG::YJXN(1);
    constexpr CAPTION_PLACES::ORDER DOWN = CAPTION_PLACES::ORDER::DOWN, ACROSS = CAPTION_PLACES::ORDER::ACROSS;
    if (JUNCTION_RANGE(1) == 0 || JUNCTION_RANGE(2) == 0 || JUNCTION_RANGE(1) > JUNCTION_RANGE(2) ||
        JUNCTION_RANGE(1) > njxn || JUNCTION_RANGE(2) > njxn) {
      JUNCTION_RANGE(1) = 1;
      JUNCTION_RANGE(2) = njxn;
    }
    // A heading, then its buttons in a row in numeric order, each under its junction
    // (or its line's middle) as near as that order allows.
    struct ButtonRow {
      const char* heading;
      float headingY;
      int32_t action;
      std::vector<std::string> texts;
      std::vector<std::pair<float, float>> places;
    };
    std::vector<ButtonRow> rows;
    auto add_row = [&](const char* heading, int32_t count, int32_t action, bool ofLines, float headingY) {
      ButtonRow r{heading, headingY, action, {}, {}};
      std::vector<float> preferred;
      for (int32_t k = 1; k <= count; ++k) {
        r.texts.push_back(std::string("#").append(CG::NUMBER_TEXT(k)));
        float x = CG::XJXN(k);
        if (ofLines) {
          int32_t a = 1, b = 1;
          for (int32_t j = 1; j <= njxn; ++j) {
            if (TL::JXNRIGHT(j, 1) == k || TL::JXNRIGHT(j, 2) == k) a = j;
            if (TL::JXNLEFT(j) == k) b = j;
          }
          x = (CG::XJXN(a) + CG::XJXN(b)) / 2.0f;
        }
        preferred.push_back(x - static_cast<float>(r.texts.back().size()) * 61.875f / 2.0f);
      }
      int32_t taken = 0;
      CAPTION_PLACES::LAY_OUT_ROW(r.texts, preferred, headingY - 100.0f, TEK613::CLICK_XMIN, TEK613::CLICK_XMAX, r.places,
                                  taken);
      rows.push_back(r);
      return headingY - 100.0f * static_cast<float>(taken);
    };
    float last = y1 - 50.0f;
    if (lines) {
      last = add_row("From line #:", nlines, FROM, true, y1 - 150.0f);
      last = add_row("To line #:", nlines, TO, true, last - 100.0f);
    } else {
      last = add_row("Choose a port:", njxn, PORT, false, y1 - 150.0f);
    }
    const bool chartable = on_a_smith_chart(SWEEP_PARAMETER);
    BB::PLAN plan;
    plan.push_back({PARAMETER_LINES[SWEEP_PARAMETER - 1], x0, last - 120.0f, DOWN});
    plan.push_back({"Choose a parameter to graph: ", x0, 1100.0f, DOWN});
    plan.push_back({lines ? "From line # " + EF::I(FROM_LINE, 3) + " to line # " + EF::I(TO_LINE, 3)
                          : "Use port # " + EF::I(SWEEP_PORT, 3),
                    x0, last - 220.0f, DOWN});
    plan.push_back({"Specify the range of the frequency sweep.", x0, last - 330.0f, DOWN, 10, true, RANGE});
    plan.push_back({"Calculate the frequency response graph on rectangular axes.", x0, last - 420.0f, DOWN, 10, true,
                    RECTANGULAR});
    plan.push_back({chartable ? "Calculate the frequency response on a Smith Chart." : " ", x0, last - 510.0f, DOWN, 10,
                    true, SMITH});
    plan.push_back({"Back", 1300.0f, -1100.0f, DOWN, 10, true, BACK});
    plan.push_back({chartable ? "BANDIVO" : " ", 1300.0f, -1000.0f, DOWN, 10, true, BANDIVO});
    plan.push_back({"Impedance.", x0 + 1550.0f, 1000.0f, ACROSS, 10, true, CHOOSE_PARAMETER, IMPEDANCE});
    plan.push_back({"VSWR.", x0 + 2250.0f, 1000.0f, ACROSS, 10, true, CHOOSE_PARAMETER, VSWR});
    plan.push_back({"Reflection coefficient.", x0, 900.0f, ACROSS, 10, true, CHOOSE_PARAMETER, REFLECTION});
    plan.push_back({"Return loss.", x0 + 1600.0f, 900.0f, ACROSS, 10, true, CHOOSE_PARAMETER, RETURN_LOSS});
    plan.push_back({"Transmission loss.", x0 + 2600.0f, 900.0f, ACROSS, 10, true, CHOOSE_PARAMETER, TRANSMISSION});
    plan.push_back({"Admittance.", x0, 800.0f, ACROSS, 10, true, CHOOSE_PARAMETER, ADMITTANCE});
    CG::DRAW_THE_CIRCUIT(1);
    BB::DRAW(plan);
    for (const ButtonRow& r : rows) {
      BB::HEADING(x0, r.headingY, r.heading, 10);
      for (size_t k = 0; k < r.texts.size(); ++k) {
        BB::ENTRY(r.places[k].first, r.places[k].second, r.texts[k], r.action, static_cast<int32_t>(k) + 1);
      }
    }
    if (!lines) {
      // Each port's label by its junction, the chosen one in blue: where the layout puts
      // it when nothing strikes it there, else beside the junction where it is clear.
      for (int32_t k = 1; k <= njxn; ++k) {
        TEK613::LCBAR(k == SWEEP_PORT ? 4 : 7);
        CG::PLACE_JUNCTION_LABEL(8, "Port #" + EF::I(k, 2), k, CG::XJXN(k) - 150.0f,
                                 CG::YJXN(k) + 0.12f * CG::WIRE_GAP);
      }
      TEK613::LCBAR(7);
    }
    THE_QMOUSE::SET_BUTTONS_ONLY_MOUSE_MESSAGE();
    int32_t e = 0;
    BB::GET_BUTTON_PRESS(e);
    const int32_t index = BB::ACTION_INDEX(e);
    switch (BB::ACTION(e)) {
      case RANGE: CHANGE_FREQUENCY_RANGE(); break;
      case RECTANGULAR:
        SMITH_CHOSEN = false;
        MAKE_SWEEP_GRAPH();
        break;
      case SMITH:
        if (!chartable) break;
        SMITH_CHOSEN = true;
        if (SWEEP_PARAMETER == IMPEDANCE) GV::ZY_MODE = 1;
        if (SWEEP_PARAMETER == ADMITTANCE) GV::ZY_MODE = 2;
        MAKE_SWEEP_GRAPH();
        break;
      case BACK: return;
      case BANDIVO:
        // The blank place of the caption (VSWR, transmission loss) starts nothing.
        if (chartable) RUN_BANDIVO();
        break;
      case CHOOSE_PARAMETER: SWEEP_PARAMETER = index; break;
      case FROM: FROM_LINE = index; break;
      case TO: TO_LINE = index; break;
      case PORT: SWEEP_PORT = index; break;
      default: break;
    }
    // Between the graphs the circuit stands as it was, at its own frequency.
    asItWas.PUT_BACK();
  }
}

}  // namespace FREQUENCY_SWEEP_CLASS
