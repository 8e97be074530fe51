/*
 * Loads one chart file into module state and copies its points into the 1-based curve arrays that
 * the Smith-chart drawing routines take, with COUNT giving how many are used. PREPARE then copies
 * the chart's aspect, chart type and grid into the shared display globals, so it must run after
 * LOAD. DRAW paints the chart, titles and curve, and adds the buttons when asked. INTERACT redraws
 * after each button and answers clicks on the chart with a readout. WRITE_S1P writes the points
 * straight from the loaded chart.
 */
#include "companions/bandivo.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <numbers>
#include <string>

#include "menus/big_button_menu.h"
#include "menus/caption_places.h"
#include "model/global_variables.h"
#include "screen/plot/tek613.h"
#include "screen/window/the_qmouse.h"
#include "smith/smith_chart.h"
#include "smith/swept_chart.h"
#include "support/whole_file.h"

namespace BANDIVO {

namespace SC = SMITH_CHART_CLASS;
namespace GV = GLOBAL_VARIABLES_CLASS;
namespace BB = BIG_BUTTON_MENU;

namespace {

// The chart file read.
CHART_FILE::Chart CHART;

// The values start at 1 and are the action codes given to BB::ENTRY. INTERACT maps a mouse event
// (e == 0) to case 0, which no button uses, so a click always reaches the default branch.
enum Button : int32_t { GRID = 1, CHART_TYPE, QUIT, SAVE_PNG, SAVE_SVG };

// Filled by LOAD from index 1 to COUNT and read by the drawing and pick routines with the same
// count.
SC::CURVE_FREQUENCIES FREQUENCIES;
SC::CURVE_GAMMAS GAMMAS;
int32_t COUNT = 0;

}  // namespace

bool LOAD(const std::string& file, std::string& error) {
  if (!CHART_FILE::READ_FILE(file, CHART, error)) return false;
  // READ_FILE fails on a data file without points, so COUNT is at least 1 whenever LOAD succeeds.
  COUNT = static_cast<int32_t>(CHART.frequency.size());
  for (int32_t i = 1; i <= COUNT; ++i) {
    // The arrays are 1-based: i = 1 takes the vector's element 0.
    FREQUENCIES(i) = CHART.frequency[static_cast<size_t>(i - 1)];
    GAMMAS(i) = CHART.gamma[static_cast<size_t>(i - 1)];
  }
  return true;
}

void PREPARE() {
  TEK613::ASPECT = CHART.aspect;
  GV::UNITSFREQ = 1;  // the data file's frequencies are MHz
  GV::ZY_MODE = CHART.zyMode;
  SC::GRID_DENSITY = CHART.gridDensity;
}

void DRAW(bool buttons) {
  SC::DRAW_EMPTY_SMITH_CHART();
  // The titles and the file buttons first: the curve's end labels keep clear of them.
  TEK613::LCBAR(7);
  // For example "amp.dat: Input match", or just "amp.dat" when the chart has no title.
  TEK613::TEXT_AT(-2300.0f, 850.0f, 8, CHART.dataFile + (CHART.title.empty() ? "" : ": " + CHART.title));
  char r[32];
  // %g prints 50 as "50" and 75.5 as "75.5", with no trailing zeros.
  std::snprintf(r, sizeof r, "%g", static_cast<double>(CHART.rchar));
  TEK613::TEXT_AT(-2300.0f, 750.0f, 8, "Reference resistance " + std::string(r) + " ohms");
  if (buttons) {
    CAPTION_PLACES::RESERVE("PNG", 10, true, -1600.0f, -1200.0f);
    CAPTION_PLACES::RESERVE("SVG", 10, true, -1250.0f, -1200.0f);
  }
  SC::DRAW_SMITH_CHART_CURVE(FREQUENCIES, GAMMAS, COUNT);
  if (buttons) {
    BB::START_NEW_BUTTON_MENU();
    // The label names the density a click switches to, because GRID toggles 1 and 2. A chart read
    // with density 3 goes to 1 on the first click.
    BB::ENTRY(1050.0f, -930.0f, SC::GRID_DENSITY == 1 ? "Sparse grid" : "Dense grid", GRID);
    BB::ENTRY(1050.0f, -1065.0f, "Y/Z Toggle", CHART_TYPE);
    BB::ENTRY(1050.0f, -1200.0f, "Quit", QUIT);
    BB::ENTRY(-1600.0f, -1200.0f, "PNG", SAVE_PNG);
    BB::ENTRY(-1250.0f, -1200.0f, "SVG", SAVE_SVG);
    THE_QMOUSE::SET_BUTTONS_ONLY_MOUSE_MESSAGE();
  }
}

void INTERACT() {
  for (;;) {
    DRAW(true);
    // The readout and mark of a picked point go when the picture under them comes back.
    TEK613::KEEP_PAGE();
    bool redraw = false;
    while (!redraw) {
      int32_t e = 0;
      float x = 0.0f, y = 0.0f;
      BB::GET_BUTTON_OR_MOUSE(e, x, y);
      // A click on the chart puts the kept page back first, so the previous readout and mark are
      // erased before the new one is drawn.
      if (e == 0) TEK613::PUT_PAGE_BACK();
      // Every button forces a full redraw. After a save this restores the buttons, because
      // WRITE_PICTURE drew the page without them. Only the pick branch clears this to keep
      // waiting.
      redraw = true;
      switch (e == 0 ? 0 : BB::ACTION(e)) {
        case GRID: SC::GRID_DENSITY = SC::GRID_DENSITY == 1 ? 2 : 1; break;
        case CHART_TYPE: GV::ZY_MODE = GV::ZY_MODE == 1 ? 2 : 1; break;
        // Returns with the window still open; RUN closes it.
        case QUIT: return;
        case SAVE_PNG: COMPANION_SHELL::SAVE_FROM_WINDOW(PROGRAM(), "png"); break;
        case SAVE_SVG: COMPANION_SHELL::SAVE_FROM_WINDOW(PROGRAM(), "svg"); break;
        default:
          SC::SHOW_PICKED_POINT(x, y, CHART.rchar, GAMMAS, FREQUENCIES, COUNT);
          redraw = false;
          break;
      }
    }
  }
}

bool WRITE_S1P(const std::string& path, std::string& error) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d", std::localtime(&now));
  std::string text = "! Reflection coefficient of a circuit analysed in KORVEX, from " + CHART.dataFile + ", written " +
                     date + "\n";
  char line[96];
  // The option line: frequencies in MHz, S-parameters as magnitude and angle, and the reference
  // resistance, e.g. "# MHz S MA R 50".
  std::snprintf(line, sizeof line, "# MHz S MA R %.6g\n", static_cast<double>(CHART.rchar));
  text += line;
  for (size_t i = 0; i < CHART.frequency.size(); ++i) {
    const std::complex<float> g = CHART.gamma[i];
    // std::arg gives radians in (-pi, pi], so the angle is written in degrees within (-180, 180].
    // A point read as 270 degrees comes out as -90.
    std::snprintf(line, sizeof line, "%.7g %.7f %.5f\n", static_cast<double>(CHART.frequency[i]),
                  static_cast<double>(std::abs(g)), static_cast<double>(std::arg(g)) * 180.0 / std::numbers::pi);
    text += line;
  }
  if (WHOLE_FILE::WRITE(path, text)) return true;
  error = "The Touchstone file cannot be written to " + path + ".";
  return false;
}

// The shell calls load first, then prepare from start_screen once a window is open, then draw or
// interact. The s1p entry serves --s1p.
COMPANION_SHELL::Program PROGRAM() { return {"bandivo", LOAD, DRAW, INTERACT, WRITE_S1P, PREPARE}; }

}  // namespace BANDIVO
