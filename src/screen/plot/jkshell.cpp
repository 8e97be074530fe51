#include "screen/plot/jkshell.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "screen/window/qshell.h"
#include "screen/plot/the_qcharacters.h"
#include "screen/window/the_qgraphics_screen.h"
#include "screen/window/the_qscreen.h"

namespace JKSHELL {

//----------------------------------------------------------------------------
// Local helpers
//----------------------------------------------------------------------------

namespace {

bool inside(const ClipRect& r, float x, float y) { return x >= r.xmin && x <= r.xmax && y >= r.ymin && y <= r.ymax; }


// Crossing of the line y = m x + b with the edge numbered edge.
void crossing(const ClipRect& r, int32_t edge, float m, float b, float& x, float& y) {
  switch (edge) {
    case 1: x = r.xmax; y = m * x + b; return;
    case 3: x = r.xmin; y = m * x + b; return;
    case 2: y = r.ymax; x = (y - b) / m; return;
    case 4: y = r.ymin; x = (y - b) / m; return;
    default: assert(!"Fatal error in ROFLO"); return;  // the four edges only
  }
}

// The point where the line through an outside point S meets the window: by S's region
// the edge to cross; from a corner region the vertical edge first, the horizontal edge
// when that crossing lies beyond the window.
void rcedge(const ClipRect& r, float sx, float sy, float m, float b, float& x, float& y) {
  const bool right = sx > r.xmax, left = sx < r.xmin, above = sy > r.ymax, below = sy < r.ymin;
  const int32_t side = right ? 1 : (left ? 3 : 0);
  const int32_t level = above ? 2 : (below ? 4 : 0);
  if (side != 0 && level == 0) return crossing(r, side, m, b, x, y);
  if (side == 0 && level != 0) return crossing(r, level, m, b, x, y);
  // Only a point outside the window is moved to its edge.
  assert((side != 0 || level != 0) && "Fatal error in RCEDGE");
  if (side == 0 && level == 0) return;
  crossing(r, side, m, b, x, y);
  if (y > r.ymax || y < r.ymin) crossing(r, level, m, b, x, y);
}

ClipRect zoom_rect() { return {ZOOM_XMIN, ZOOM_YMIN, ZOOM_XMAX, ZOOM_YMAX}; }

}  // namespace

bool CLIP_SEGMENT(const ClipRect& r, float x0, float y0, float x1, float y1, float& ex0, float& ey0, float& ex1,
                  float& ey1) {
  // A point that is no finite number has no place on the page: nothing is drawn.
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return false;
  const bool pIn = inside(r, x0, y0), qIn = inside(r, x1, y1);
  ex0 = x0;
  ey0 = y0;
  ex1 = x1;
  ey1 = y1;
  if (pIn && qIn) return true;
  const bool vertical = x0 == x1;
  const float m = vertical ? 0.0f : (y1 - y0) / (x1 - x0);
  const float b = vertical ? 0.0f : y1 - m * x1;
  if (pIn || qIn) {
    // One end outside: cut at the edge that end lies beyond.
    const float ox = pIn ? x1 : x0, oy = pIn ? y1 : y0;
    float ex = ox, ey = oy;
    if (vertical) {
      ey = oy > r.ymax ? r.ymax : r.ymin;
    } else {
      rcedge(r, ox, oy, m, b, ex, ey);
    }
    if (pIn) {
      ex1 = ex;
      ey1 = ey;
    } else {
      ex0 = ex;
      ey0 = ey;
    }
    return true;
  }
  // Both outside.
  if ((x0 < r.xmin && x1 < r.xmin) || (x0 > r.xmax && x1 > r.xmax) || (y0 < r.ymin && y1 < r.ymin) ||
      (y0 > r.ymax && y1 > r.ymax)) {
    return false;
  }
  if (vertical) {
    ey0 = std::clamp(y0, r.ymin, r.ymax);
    ey1 = std::clamp(y1, r.ymin, r.ymax);
    return true;
  }
  if (y0 == y1) {
    ex0 = std::clamp(x0, r.xmin, r.xmax);
    ex1 = std::clamp(x1, r.xmin, r.xmax);
    return true;
  }
  rcedge(r, x0, y0, m, b, ex0, ey0);
  rcedge(r, x1, y1, m, b, ex1, ey1);
  return inside(r, ex0, ey0);
}

//----------------------------------------------------------------------------
// Operations
//----------------------------------------------------------------------------

void JINIT() {
  QSHELL::QCBAR(7);
  float umin, vmin, umax, vmax;
  THE_QSCREEN::QGET_STD_SCREEN_SIZE(umin, vmin, umax, vmax);
  ZOOMINIT(umin, vmin, umax, vmax);
  CLIP_FLAG = -1;
}

void JCLIP(int32_t flag) { CLIP_FLAG = flag; }

void ZOOMINIT(float xmin, float ymin, float xmax, float ymax) {
  ZOOM_XMIN = xmin;
  ZOOM_YMIN = ymin;
  ZOOM_XMAX = xmax;
  ZOOM_YMAX = ymax;
}

void JMOVE(float x, float y) {
  PEN_X = x;
  PEN_Y = y;
  if ((CLIP_FLAG & 1) != 0) {
    LAST_X = x;
    LAST_Y = y;
  } else {
    QSHELL::QMOVE(x, y);
  }
}

void JDRAW(float x, float y) {
  if ((CLIP_FLAG & 1) != 0) {
    float ex0, ey0, ex1, ey1;
    if (CLIP_SEGMENT(zoom_rect(), LAST_X, LAST_Y, x, y, ex0, ey0, ex1, ey1)) {
      QSHELL::QMOVE(ex0, ey0);
      QSHELL::QDRAW(ex1, ey1);
    }
  } else {
    QSHELL::QDRAW(x, y);
  }
  JMOVE(x, y);
}

void JCRPOS(float& x, float& y) {
  x = PEN_X;
  y = PEN_Y;
}

void JOPEN(int32_t mode) { THE_QGRAPHICS_SCREEN::QMODE(mode); }
void JCLOSE(int32_t i) { THE_QGRAPHICS_SCREEN::QFLUSH(i); }

void JCHSIZ(float horizontal, float vertical) {
  THE_QCHARACTERS::HORIZONTAL_UNIT = horizontal;
  THE_QCHARACTERS::VERTICAL_UNIT = vertical;
}

void JCHSPC(float x, float y) {
  THE_QCHARACTERS::SPACING_X = x;
  THE_QCHARACTERS::SPACING_Y = y;
}

void JCHPLN(float sine, float cosine) {
  THE_QCHARACTERS::PLANE_SINE = sine;
  THE_QCHARACTERS::PLANE_COSINE = cosine;
}

void JTEXT(int32_t count, std::string_view text) { THE_QCHARACTERS::RENDER(count, text); }
void JCMODE(int32_t mode) { QSHELL::QCMODE(mode); }
void JCBAR(int32_t index) { QSHELL::QCBAR(index); }
void JPROPO(int32_t) {}

}  // namespace JKSHELL
