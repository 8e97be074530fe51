#include "companions/miksu.h"

#include <algorithm>
#include <cmath>

#include "graphs/rectangular_plot.h"
#include "menus/big_button_menu.h"
#include "menus/companion_pages.h"
#include "screen/plot/qsystem.h"
#include "screen/plot/tek613.h"
#include "screen/window/the_qmouse.h"
#include "screen/plot/zoom_window.h"

namespace MIKSU {

namespace RP = RECTANGULAR_PLOT_CLASS;
namespace BB = BIG_BUTTON_MENU;

namespace {

// Colour and line style of curve k (0-based): the sweep's red and blue first.
constexpr int32_t COLOURS[] = {9, 4, 11, 5, 12, 13, 6, 10};
constexpr int32_t STYLES[] = {0, 4, 1, 2, 3, 0, 4, 1};

enum Button : int32_t { SAVE_PNG = 1, SAVE_SVG, QUIT };

// A range that the axes can use: increasing, finite, and not a point.
void usable(float& lo, float& hi) {
  if (!std::isfinite(lo) || !std::isfinite(hi)) {
    lo = 0.0f;
    hi = 1.0f;
  }
  if (hi < lo) std::swap(lo, hi);
  if (hi - lo <= 1.0e-6f * std::max(std::fabs(lo), std::fabs(hi))) {
    const float pad = lo == 0.0f ? 1.0f : 0.1f * std::fabs(lo);
    lo -= pad;
    hi += pad;
  }
}

void data_range(bool xAxis, float& lo, float& hi) {
  lo = 1.0e38f;
  hi = -1.0e38f;
  for (const PLOT_DATA_FILE::Curve& c : DATA.curves) {
    for (size_t i = 0; i < c.x.size(); ++i) {
      if (c.y[i] >= PLOT_DATA_FILE::NO_VALUE) continue;
      const float v = xAxis ? c.x[i] : c.y[i];
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
  if (lo > hi) {
    lo = 0.0f;
    hi = 1.0f;
  }
}

void draw_curve(size_t k) {
  const PLOT_DATA_FILE::Curve& c = DATA.curves[k];
  ZOOM_WINDOW::ZOOMCLIP(RP::FRAME_XLO, RP::FRAME_YLO, RP::FRAME_XHI, RP::FRAME_YHI);
  TEK613::LCBAR(COLOURS[k % 8]);
  RP::FRAME_MODE = '1';
  // Dashes run on along the curve, so that many short segments still look dashed.
  RP::DASHES_CONTINUE = true;
  bool piece = false;
  for (size_t i = 0; i < c.x.size(); ++i) {
    if (c.y[i] >= PLOT_DATA_FILE::NO_VALUE) {
      piece = false;  // no value: the pen lifts
      continue;
    }
    if (!piece) {
      RP::RECST(c.x[i], c.y[i]);
      piece = true;
    } else {
      RP::RECLIN(c.x[i], c.y[i], STYLES[k % 8]);
    }
  }
  RP::DASHES_CONTINUE = false;
  ZOOM_WINDOW::ZOOMCLIP(-2350.0f, -1250.0f, 2350.0f, 1250.0f);
  TEK613::LCBAR(7);
}

}  // namespace

bool LOAD(const std::string& file, std::string& error) { return PLOT_DATA_FILE::READ_FILE(file, DATA, error); }

void DRAW(bool buttons) {
  QSYSTEM::AUTOTEKMODE(0);
  BB::START_NEW_BUTTON_MENU();
  TEK613::LCBAR(7);
  float xlo = DATA.xLow, xhi = DATA.xHigh, ylo = DATA.yLow, yhi = DATA.yHigh;
  if (!DATA.hasXRange || !(xhi > xlo)) data_range(true, xlo, xhi);
  if (!DATA.hasYRange || !(yhi > ylo)) data_range(false, ylo, yhi);
  usable(xlo, xhi);
  usable(ylo, yhi);
  RP::XAXLO = xlo;
  RP::XAXHI = xhi;
  RP::YAXLO = ylo;
  RP::YAXHI = yhi;
  RP::SETDELTA(RP::XAXLO, RP::XAXHI, RP::XDELTA, RP::NXMINOR);
  RP::SETDELTA(RP::YAXLO, RP::YAXHI, RP::YDELTA, RP::NYMINOR);
  RP::XORIGIN = 0.0f;
  RP::YORIGIN = 0.0f;
  RP::FNDDIGITS(RP::XORIGIN, RP::XDELTA, RP::XDECIMALS);
  RP::FNDDIGITS(RP::YORIGIN, RP::YDELTA, RP::YDECIMALS);
  RP::XTITLE = DATA.xTitle;
  RP::YTITLE = DATA.yTitle;
  // With buttons the page keeps within the reach of a click; a saved picture takes the width.
  RP::PAGE_XLO = -2000.0f;
  RP::PAGE_XHI = buttons ? 1650.0f : 2200.0f;
  RP::PAGE_YLO = -1200.0f;
  RP::PAGE_YHI = 1200.0f;
  RP::NTITLE = static_cast<int32_t>(std::min<size_t>(DATA.curves.size(), 4));
  RP::DRAW_RECTANGULAR_AXES(buttons ? 1 : 0);
  for (size_t k = 0; k < DATA.curves.size(); ++k) draw_curve(k);
  // Legends above the frame, each after a stretch of its curve's line.
  for (size_t k = 0; k < DATA.curves.size() && k < 4; ++k) {
    const float y = RP::PAGE_YHI - 80.0f * static_cast<float>(k) - 45.0f;
    TEK613::LCBAR(COLOURS[k]);
    // In plot units: the line from the last point, in the curve's style.
    RP::FRAME_MODE = '0';
    RP::XLAST = RP::FRAME_XLO;
    RP::YLAST = y + 25.0f;
    RP::DASH_PHASE = 0.0f;
    RP::RECLIN(RP::FRAME_XLO + 250.0f, y + 25.0f, STYLES[k]);
    RP::FRAME_MODE = '1';
    TEK613::LCBAR(7);
    TEK613::TEKPLOT(RP::FRAME_XLO + 300.0f, y);
    const std::string& legend = DATA.curves[k].legend;
    TEK613::TEKCHAR(8, 0, legend, static_cast<int32_t>(std::min<size_t>(legend.size(), 60)));
  }
  if (buttons) {
    const float x = RP::FRAME_XHI + 40.0f;
    BB::ENTRY(x, RP::FRAME_YLO + 210.0f, "PNG", SAVE_PNG);
    BB::ENTRY(x, RP::FRAME_YLO + 110.0f, "SVG", SAVE_SVG);
    BB::ENTRY(x, RP::FRAME_YLO + 10.0f, "Quit", QUIT);
    THE_QMOUSE::SET_BUTTONS_ONLY_MOUSE_MESSAGE();
  }
}

void INTERACT() {
  for (;;) {
    DRAW(true);
    int32_t e = 0;
    BB::GET_BUTTON_PRESS(e);
    switch (BB::ACTION(e)) {
      case SAVE_PNG: COMPANION_SHELL::SAVE_FROM_WINDOW(PROGRAM(), "png"); break;
      case SAVE_SVG: COMPANION_SHELL::SAVE_FROM_WINDOW(PROGRAM(), "svg"); break;
      case QUIT: return;
      default: break;
    }
  }
}

COMPANION_SHELL::Program PROGRAM() { return {"miksu", LOAD, DRAW, INTERACT, {}, {}}; }

}  // namespace MIKSU
