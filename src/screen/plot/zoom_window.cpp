/*
 * Clips segments to a settable rectangle, then hands the visible part to the plot layer as a move
 * and a draw.
 */
#include "screen/plot/zoom_window.h"

#include "screen/plot/jkshell.h"
#include "screen/plot/tek613.h"

namespace ZOOM_WINDOW {

void ZOOMCLIP(float xmin, float ymin, float xmax, float ymax) {
  CLIP_XMIN = xmin;
  CLIP_YMIN = ymin;
  CLIP_XMAX = xmax;
  CLIP_YMAX = ymax;
}

void PLT(float x, float y) {
  LAST_X = x;
  LAST_Y = y;
}

void VCT(float x, float y) {
  float ex0, ey0, ex1, ey1;
  if (JKSHELL::CLIP_SEGMENT({CLIP_XMIN, CLIP_YMIN, CLIP_XMAX, CLIP_YMAX}, LAST_X, LAST_Y, x, y, ex0, ey0, ex1, ey1)) {
    TEK613::TEKPLOT(ex0, ey0);
    TEK613::TEKVECT(ex1, ey1);
  }
  // Keeps the unclipped end, so a curve that re-enters the rectangle resumes from its true
  // position.
  LAST_X = x;
  LAST_Y = y;
}

}  // namespace ZOOM_WINDOW
