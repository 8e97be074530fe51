/*
 * Forwards device-shell calls: QMOVE and QDRAW to the plot-unit pen, QCBAR to the palette, and the
 * cursor and text calls to the character grid. QCURS1 and QCURS2 share one helper that waits for a
 * button and returns the click in plot units. Both ignore their start position.
 */
#include "screen/window/qshell.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <string>

#include "support/program_stop.h"
#include "support/edit_formats.h"
#include "screen/window/the_qcolors.h"
#include "screen/window/the_qgraphics_screen.h"
#include "screen/window/the_qscreen.h"
#include "screen/window/the_qtext_screen.h"
#include "screen/window/window_system.h"

namespace QSHELL {

namespace WS = WINDOW_SYSTEM;

namespace {

void click(bool leftOrRight, float xmin, float ymin, float xmax, float ymax, float& x, float& y, int32_t& key) {
  WS::SET_CURSOR(WS::Cursor::CROSSHAIR);
  int32_t button = 0, px = 0, py = 0;
  WS::WAIT_BUTTON(leftOrRight, button, px, py);
  // A close request during the wait ends the program in order before the click is converted.
  if (button == WS::CLOSE_REQUEST) PROGRAM_STOP::ORDERLY();
  THE_QGRAPHICS_SCREEN::QXYTOUV(px, py, x, y);
  // For example, a click that maps to u = 2600 with xmax 2350 returns x = 2350.
  x = std::clamp(x, xmin, xmax);
  y = std::clamp(y, ymin, ymax);
  // Button 1 gives key -2 and any other button gives -1.
  key = button == 1 ? -2 : -1;
}

}  // namespace

void QMOVE(float x, float y) { THE_QGRAPHICS_SCREEN::QPLOT(x, y); }
void QDRAW(float x, float y) { THE_QGRAPHICS_SCREEN::QVECT(x, y); }
void QCBAR(int32_t index) { THE_QCOLORS::QBAR(index); }
void QCMODE(int32_t) {}
void KEYINI() {}
void KEYEND() {}

void QCURS1(float, float, float xmin, float ymin, float xmax, float ymax, float& x, float& y, int32_t& key) {
  click(false, xmin, ymin, xmax, ymax, x, y, key);
}

void QCURS2(float, float, float xmin, float ymin, float xmax, float ymax, float& x, float& y, int32_t& key) {
  click(true, xmin, ymin, xmax, ymax, x, y, key);
}

void QORV_ERASE_SCREEN() { THE_QTEXT_SCREEN::QERASE(); }

void QORV_CURPOS(int32_t row, int32_t column) {
  // Rows run 1..25 and columns 1..80, so row 26 or column 0 takes this branch.
  if (row < 1 || row > 25 || column < 1 || column > 80) {
    const std::string text = "ERROR: QORV_CURPOS with Cursor: " + EDIT_FORMATS::I(row, 10) + EDIT_FORMATS::I(column, 10);
    std::fprintf(stderr, "%s\n", text.c_str());
    WS::SET_COLOR(0, 0, 0);
    WS::MOVE_TO(10, 600);
    WS::DRAW_TEXT(text);
    // A page that puts the cursor outside the grid: said, and the cursor stays.
    assert(!"the cursor outside the grid");
    // With asserts off, the text position stays where it was and nothing is repainted.
    return;
  }
  THE_QTEXT_SCREEN::QCURPOS(row, column);
  THE_QTEXT_SCREEN::REPAINT_ONE_CHAR(row, column);
}

void QORV_CURTEXT(std::string_view text, int32_t n, int32_t attribute) {
  const int32_t count = std::min(n, 80);
  // Attributes 112 and 15 give inverse text. Any other attribute, such as the 7 that TEXT_MENUS
  // sends, gives normal text.
  if (attribute == 112 || attribute == 15) {
    THE_QTEXT_SCREEN::QINVERSETEXT(text, count);
  } else {
    THE_QTEXT_SCREEN::QNORMALTEXT(text, count);
  }
}

}  // namespace QSHELL
