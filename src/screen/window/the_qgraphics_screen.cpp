/*
 * Maps plot units (u, v) to pixels with one scale and one offset per axis, and draws from a
 * remembered plot position; QPLOT and QVECT each keep a replay through WS::KEEP. QFLUSH saves the
 * page into THE_QSCREEN's SAVED_* set, and QMODE(1) and QPASTESCREEN put it back. QCOPYSCREEN and
 * QRESTORESCREEN pass the page through the SPARE_* set.
 */
#include "screen/window/the_qgraphics_screen.h"

#include "support/program_stop.h"
#include "screen/window/the_qscreen.h"
#include "screen/window/window_system.h"

namespace THE_QGRAPHICS_SCREEN {

namespace WS = WINDOW_SYSTEM;
namespace QS = THE_QSCREEN;

namespace {

// The window's image, captions and texts, and the page that drew them.
void save_page() {
  WS::COPY_IMAGE(QS::SAVED_IMAGE);
  QS::SAVED_CAPTIONS = WS::CAPTIONS;
  QS::SAVED_TEXTS = WS::DRAWN_TEXTS;
  QS::SAVED_PAGE = WS::KEPT_PAGE();
}

// The saved page on the cleared window: its image as copied, or drawn again where the
// window has taken another size since.
void put_saved_page() {
  WS::PUT_PAGE(QS::SAVED_PAGE, [] {
    WS::PUT_IMAGE(QS::SAVED_IMAGE);
    WS::CAPTIONS = QS::SAVED_CAPTIONS;
    WS::DRAWN_TEXTS = QS::SAVED_TEXTS;
  });
}

}  // namespace

void QINITIALIZE_GRAPHICS_SCREEN() {
  float umin, vmin, umax, vmax;
  QS::QGET_STD_SCREEN_SIZE(umin, vmin, umax, vmax);
  const float w = static_cast<float>(QS::WINDOW_WIDTH);
  const float b = static_cast<float>(QS::GRAPHICS_BOTTOM);
  // YSCALE is negative so that v upward runs down the window. With b = 990, YSCALE = -0.396 and
  // YOFFSET = 495, so v = 1250 gives row 0 and v = -1250 gives row 990.
  YSCALE = -b / (vmax - vmin);
  YOFFSET = (b * vmax - 0.0f * vmin) / (vmax - vmin);
  XSCALE = -YSCALE;
  XOFFSET = w / 2.0f;
  // Example: w = 1000 gives -0.396 * 2350 + 500 < 0, so XSCALE becomes 950 / 4700 ≈ 0.202, while
  // YOFFSET still puts v = 0 at b / 2.
  if (static_cast<int32_t>(XSCALE * umin + XOFFSET) < 0) {
    XSCALE = 0.95f * w / (umax - umin);
    YSCALE = -XSCALE;
  }
}

void QSCALE(float u, float v, int32_t& x, int32_t& y) {
  x = static_cast<int32_t>(XSCALE * u + XOFFSET);
  y = static_cast<int32_t>(YSCALE * v + YOFFSET);
}

void UVTOXY(float u, float v, int32_t& x, int32_t& y) { QSCALE(u, v, x, y); }

void QXYTOUV(int32_t x, int32_t y, float& u, float& v) {
  u = (static_cast<float>(x) - XOFFSET) / XSCALE;
  v = (static_cast<float>(y) - YOFFSET) / YSCALE;
}

void QPLOT(float u, float v) {
  const WS::Drawing drawing = WS::KEEP([u, v] { QPLOT(u, v); });
  PLOT_U = u;
  PLOT_V = v;
  int32_t x, y;
  QSCALE(u, v, x, y);
  WS::MOVE_TO(x, y);
}

void QVECT(float u, float v) {
  // The replay restores the start point and the colour current at this moment, so it draws the
  // same segment whatever state it runs in.
  const WS::Drawing drawing = WS::KEEP([u0 = PLOT_U, v0 = PLOT_V, u, v, c = WS::COLOR()] {
    PLOT_U = u0;
    PLOT_V = v0;
    WS::SET_COLOR(c);
    QVECT(u, v);
  });
  int32_t x0, y0, x1, y1;
  QSCALE(PLOT_U, PLOT_V, x0, y0);
  QSCALE(u, v, x1, y1);
  WS::MOVE_TO(x0, y0);
  WS::LINE_TO(x1, y1);
  PLOT_U = u;
  PLOT_V = v;
}

void QFLUSH(int32_t flag) {
  if (flag == 0) {
    int32_t code = 0;
    QS::GET_ONE_ASCII_NO_PROMPT(code);
    if (code == WS::CLOSE_REQUEST) PROGRAM_STOP::ORDERLY();
  }
  save_page();
  WS::CLEAR();
  WS::SET_CURSOR(WS::Cursor::NONE);
}

void QMODE(int32_t mode) {
  WS::CLEAR();
  // Any other mode leaves the window blank.
  if (mode == 1) put_saved_page();
  WS::SET_CURSOR(WS::Cursor::CROSSHAIR);
}

void QPASTESCREEN() {
  WS::CLEAR();
  put_saved_page();
}

void QCOPYSCREEN() {
  save_page();
  // Afterwards the saved set and the spare set both hold the current page.
  QS::SPARE_IMAGE = QS::SAVED_IMAGE;
  QS::SPARE_CAPTIONS = QS::SAVED_CAPTIONS;
  QS::SPARE_TEXTS = QS::SAVED_TEXTS;
  QS::SPARE_PAGE = QS::SAVED_PAGE;
}

void QRESTORESCREEN() {
  QS::SAVED_IMAGE = QS::SPARE_IMAGE;
  QS::SAVED_CAPTIONS = QS::SPARE_CAPTIONS;
  QS::SAVED_TEXTS = QS::SPARE_TEXTS;
  QS::SAVED_PAGE = QS::SPARE_PAGE;
  QPASTESCREEN();
}

}  // namespace THE_QGRAPHICS_SCREEN
