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

// The plot data file read.
PLOT_DATA_FILE::PlotData DATA;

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
  const RP::GRAPH_FRAME& frame = RP::FRAME();
  ZOOM_WINDOW::ZOOMCLIP(frame.FRAME_XLO, frame.FRAME_YLO, frame.FRAME_XHI, frame.FRAME_YHI);
  TEK613::LCBAR(COLOURS[k % 8]);
  // Dashes run on along the curve, so that many short segments still look dashed.
  const RP::CURVES curves({.DASHES_CONTINUE = true});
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
  RP::GRAPH_FRAME frame = RP::AXES_FOR(xlo, xhi, ylo, yhi);
  frame.XTITLE = DATA.xTitle;
  frame.YTITLE = DATA.yTitle;
  // With buttons the page keeps within the reach of a click; a saved picture takes the width.
  frame.PAGE_XLO = -2000.0f;
  frame.PAGE_XHI = buttons ? 1650.0f : 2200.0f;
  frame.PAGE_YLO = -1200.0f;
  frame.PAGE_YHI = 1200.0f;
  frame.NTITLE = static_cast<int32_t>(std::min<size_t>(DATA.curves.size(), 4));
  RP::DRAW_RECTANGULAR_AXES(frame, buttons ? 1 : 0);
  const RP::GRAPH_FRAME& drawn = RP::FRAME();
  for (size_t k = 0; k < DATA.curves.size(); ++k) draw_curve(k);
  // Legends above the frame, each after a stretch of its curve's line.
  for (size_t k = 0; k < DATA.curves.size() && k < 4; ++k) {
    const float y = drawn.PAGE_YHI - 80.0f * static_cast<float>(k) - 45.0f;
    TEK613::LCBAR(COLOURS[k]);
    // A stretch of the curve's line, in its style.
    RP::STYLED_LINE(drawn.FRAME_XLO, y + 25.0f, drawn.FRAME_XLO + 250.0f, y + 25.0f, STYLES[k]);
    TEK613::LCBAR(7);
    TEK613::TEKPLOT(drawn.FRAME_XLO + 300.0f, y);
    const std::string& legend = DATA.curves[k].legend;
    TEK613::TEKCHAR(8, 0, legend, static_cast<int32_t>(std::min<size_t>(legend.size(), 60)));
  }
  if (buttons) {
    const float x = drawn.FRAME_XHI + 40.0f;
    BB::ENTRY(x, drawn.FRAME_YLO + 210.0f, "PNG", SAVE_PNG);
    BB::ENTRY(x, drawn.FRAME_YLO + 110.0f, "SVG", SAVE_SVG);
    BB::ENTRY(x, drawn.FRAME_YLO + 10.0f, "Quit", QUIT);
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
