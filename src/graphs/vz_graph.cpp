#include "graphs/vz_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "graphs/markers.h"
#include "graphs/rectangular_plot.h"
#include "menus/commsubs.h"
#include "menus/companion_pages.h"
#include "model/global_variables.h"
#include "model/tl_solver.h"
#include "screen/plot/qsystem.h"
#include "screen/plot/tek613.h"
#include "screen/plot/zoom_window.h"
#include "support/edit_formats.h"

namespace VZ_GRAPH_CLASS {

namespace RP = RECTANGULAR_PLOT_CLASS;
namespace TL = TL_SOLVER_CLASS;
namespace EF = EDIT_FORMATS;

//----------------------------------------------------------------------------
// Plot data file "VZ.MKU"
//   record        content
//   1             "VZ.MKU" as A14
//   2             CM
//   3             LE VZ "  Voltage on line # " I4
//   4-8           CM, TF 0, XA XTITLE (A40), YA YTITLE (A40), CM
//   9             CM
//   10            "XX          0.00000" F10.1 (line length in the graph's unit)
//   11            "YX       " F10.1 YAXLO, F10.1 1.1 YAXHI
//   12            CM
//   13-29         the plotter's fixed settings, written as they stand
//   30            EN
//   then          VZ E17.7 distance, E15.7 voltage, one per point
//----------------------------------------------------------------------------

namespace {

const char* const SETTINGS_BLOCK[] = {
    "CM",
    "T2                           ",
    "T3                           ",
    "XI       200.00           0.00000",
    "XM       1.0000    ",
    "YI       100.00           0.00000",
    "YM       1.0000    ",
    "PI    3    4",
    "ZA    0",
    "GR    0",
    "SC    0 0   0.2000000E+02",
    "LF    1",
    "AS      0.73529    ",
    "NO    0",
    "LO    0      1450.      1150.   200",
    "EY    0  0.0000000E+00  0.8163266E+00",
};

void put(std::FILE* f, const std::string& record) {
  std::fputs(record.c_str(), f);
  std::fputc('\n', f);
}

}  // namespace

void MAKE_MKU_VZ_FILE() {
  std::FILE* f = std::fopen("VZ.MKU", "w");
  if (f == nullptr) return;  // as the writer of the plot data file is laid down: no check
  const RP::GRAPH_FRAME& frame = RP::FRAME();
  FText<40> xtitle = frame.XTITLE, ytitle = frame.YTITLE;
  int32_t used = 0;
  COMMSUBS::LEFT_JUSTIFY(xtitle, 40, used);
  COMMSUBS::LEFT_JUSTIFY(ytitle, 40, used);
  put(f, EF::A("VZ.MKU", 6) + std::string(8, ' '));
  put(f, "CM");
  put(f, "LEVZ  Voltage on line # " + EF::I(GRAPH_LINE, 4));
  put(f, "CM");
  put(f, "TF 0");
  put(f, "XA " + std::string(xtitle.view()));
  put(f, "YA " + std::string(ytitle.view()));
  put(f, "CM");
  put(f, "CM");
  put(f, "XX          0.00000" + EF::F(RP::XRANGE_HI * DUNIT, 10, 1));
  put(f, "YX       " + EF::F(frame.YAXLO, 10, 1) + EF::F(1.1f * frame.YAXHI, 10, 1));
  put(f, "CM");
  for (const char* record : SETTINGS_BLOCK) put(f, record);
  put(f, "EN");
  for (int32_t k = 1; k <= RP::NPOINTS; ++k) put(f, "VZ" + EF::E(RP::XDATA(k), 17, 7) + EF::E(RP::DATA1(k), 15, 7));
  std::fclose(f);
}

void RECT_V_PLOT(int32_t I) {
  const float length = TL::LENGTH(I);
  if (length == 0.0f) return;
  GRAPH_LINE = I;

  // About 1001 points a free-space wavelength, 11 at least, 5000 at most.
  const float w = 300.0f / TL::FREQ;
  int32_t n = static_cast<int32_t>(std::min(length / (w / 1001.0f), 1.0e9f));
  if (n < 2) n = 11;
  if (n > RP::MAX_POINTS) n = RP::MAX_POINTS;
  RP::NPOINTS = n;

  DUNIT = length > 5.0f ? 1.0f : (length > 0.1f ? 100.0f : 1000.0f);

  const cplx a = TL::VWAVES(2 * I - 1), b = TL::VWAVES(2 * I);
  const double beta = TL::BETA(I);
  const bool amplitude = GLOBAL_VARIABLES_CLASS::UNITSVOLTS != 1;
  for (int32_t k = 1; k <= n; ++k) {
    const float z = static_cast<float>(k - 1) * length / static_cast<float>(n - 1);
    RP::XDATA(k) = z * DUNIT;
    // V(z) = a e^(-j beta z) + b e^(+j beta z), the exponentials in double precision.
    const double phase = beta * static_cast<double>(z);
    const double c = std::cos(phase), s = std::sin(phase);
    const double re = a.real() * c + a.imag() * s + b.real() * c - b.imag() * s;
    const double im = a.imag() * c - a.real() * s + b.imag() * c + b.real() * s;
    const float magnitude = static_cast<float>(std::sqrt(re * re + im * im));
    RP::DATA1(k) = amplitude ? magnitude * GLOBAL_VARIABLES_CLASS::SQRT2 : magnitude;
  }
  RP::XRANGE_LO = 0.0f;
  RP::XRANGE_HI = length;

  float vmin = 1.0e38f, vmax = -1.0e38f;
  for (int32_t k = 1; k <= n; ++k) {
    vmin = std::min(vmin, RP::DATA1(k));
    vmax = std::max(vmax, RP::DATA1(k));
  }
  if (vmax < vmin) std::swap(vmin, vmax);
  // A line carrying almost no voltage still gets a sensible scale.
  float yhi = vmax >= 0.001f * TL::VGEN ? vmax : 0.01f * TL::VGEN;
  // A flat curve (a matched line) on the frame's top edge could not be seen: it gets
  // room above it.
  if (yhi == vmax && vmax - vmin < 0.05f * vmax) yhi = 1.25f * vmax;
  // A generator of 0 V leaves every voltage 0: one volt of axis shows the flat curve.
  if (yhi <= 0.0f) yhi = 1.0f;
  const char* ytitle = amplitude ? "Voltage (volts amplitude)" : "Voltage (volts rms)";
  if (!(vmax > 1.0f)) {
    yhi *= 1000.0f;
    for (int32_t k = 1; k <= n; ++k) RP::DATA1(k) *= 1000.0f;
    ytitle = amplitude ? "Voltage (millivolts amplitude)" : "Voltage (millivolts rms)";
  }
  RP::GRAPH_FRAME frame = RP::AXES_FOR(0.0f, length * DUNIT, 0.0f, yhi);
  frame.YTITLE = ytitle;
  frame.PAGE_XLO = -1700.0f;
  frame.PAGE_XHI = 1700.0f;
  frame.PAGE_YLO = -1200.0f;
  frame.PAGE_YHI = 1200.0f;
  frame.XTITLE = DUNIT == 1.0f ? "Distance (m) " : (DUNIT == 100.0f ? "Distance (cm) " : "Distance (mm) ");
  // A title line free above the frame: the row the markers' captions go to where the
  // curve fills the frame.
  frame.NTITLE = 1;

  QSYSTEM::AUTOTEKMODE(0);
  RP::DRAW_RECTANGULAR_AXES(frame, 1);

  // The curve inside the frame (a voltage is never below its foot at 0, nor above the
  // largest), an arrow at the edge where it would leave.
  const RP::GRAPH_FRAME& drawn = RP::FRAME();
  ZOOM_WINDOW::ZOOMCLIP(drawn.FRAME_XLO, drawn.FRAME_YLO, drawn.FRAME_XHI, drawn.FRAME_YHI);
  TEK613::LCBAR(7);
  {
    const RP::CURVES curves({.MARK_EXITS = true});
    RP::RECST(RP::XDATA(1), RP::DATA1(1));
    for (int32_t k = 2; k <= n; ++k) RP::RECLIN(RP::XDATA(k), RP::DATA1(k), 0);
  }
  ZOOM_WINDOW::ZOOMCLIP(-1750.0f, -1250.0f, 1750.0f, 1250.0f);
  TEK613::LCBAR(7);

  MARKERS_CLASS::TEXT_LINES names;
  names(1) = "Voltage";
  names(2) = " ";
  int32_t result = 0;
  MARKERS_CLASS::PLACE_MARKERS(result, 0, names, 2, "Distance ");
  if (result == 1) {
    MAKE_MKU_VZ_FILE();
    QSYSTEM::LAUNCHMIKSU("VZ.MKU");
  }
}

}  // namespace VZ_GRAPH_CLASS
