/*
 * Runs the two-marker read-out on the graph store and frame of RECTANGULAR_PLOT_CLASS. Each pass
 * of PLACE_MARKERS puts the graph page back, pulls the markers into the data with CHECK_MARKERS,
 * takes each marker's y from FIND_DATA's interpolation, and draws the arrows, the captions and the
 * read-outs. It then waits for a button. Back and MIKSU leave; a marker's button takes a new x
 * from a mouse click; Snap runs SNAP_MENU, which walks both markers along the curve with
 * FIND_SNAP_VALUE. YTOL, set on entry from the y axis span, is both the snap's stopping tolerance
 * and the test for markers at the same height.
 */
#include "graphs/markers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "graphs/rectangular_plot.h"
#include "menus/caption_places.h"
#include "menus/big_button_menu.h"
#include "menus/std_menus.h"
#include "menus/text_button_menu.h"
#include "screen/plot/tek613.h"
#include "screen/window/text_menus.h"
#include "screen/window/the_qmouse.h"
#include "support/edit_formats.h"

namespace MARKERS_CLASS {

namespace RP = RECTANGULAR_PLOT_CLASS;
namespace BB = BIG_BUTTON_MENU;
namespace EF = EDIT_FORMATS;
using TEK613::TEXT_AT;

//----------------------------------------------------------------------------
// Local helpers
//----------------------------------------------------------------------------

namespace {

// Bounds both the stepping and the halving in FIND_SNAP_VALUE; beyond it the snap gives its
// message and leaves X.
constexpr int32_t SEARCH_LIMIT = 1000;

// The marker page's actions; a marker's caption carries its number in ACTION_INDEX.
enum MarkerAction : int32_t { MOVE_MARKER = 1, BACK, TO_MIKSU, SNAP, SNAP_AND_CONTINUE };

// FIND_DATA as a function, for the snap search.
float curve(float x) {
  float y = 0.0f;
  FIND_DATA(x, y);
  return y;
}

// The read-out of a curve value: more decimals for smaller values.
std::string value_text(float y) {
  // The width depends on the magnitude, so signs do not matter: 12.5 and -12.5 both get three
  // decimals, and from 10000 up the E15.7 form is used.
  const float a = std::fabs(y);
  if (a < 1.0f) return EF::F(y, 10, 5);
  if (a < 10.0f) return EF::F(y, 10, 4);
  if (a < 100.0f) return EF::F(y, 10, 3);
  if (a < 1000.0f) return EF::F(y, 10, 2);
  if (a < 10000.0f) return EF::F(y, 10, 1);
  return EF::E(y, 15, 7);
}


void snap_fails() {
  STD_MENUS::GIVEMESSAGE("ERROR: SNAP FAILS TO FIND YOUR VALUE...");
}

}  // namespace

//----------------------------------------------------------------------------
// Curve values and the markers' places
//----------------------------------------------------------------------------

void FIND_DATA(float X, float& Y) {
  // No samples gives 0.
  const int32_t n = RP::NPOINTS;
  if (n < 1) {
    Y = 0.0f;
    return;
  }
  const float x0 = RP::XDATA(1), x1 = RP::XDATA(n);
  // X at or before the first sample, or a single sample, gives the first value.
  if (X <= x0 || n == 1) {
    Y = RP::DATA1(1);
    return;
  }
  if (X >= x1) {
    Y = RP::DATA1(n);  // at or beyond the last sample, without the interpolation's rounding
    return;
  }
  // Samples are taken as evenly spaced from the first x to the last. Example: x0=0, x1=10, n=11
  // gives h=1; X=3.4 gives k=ceil(3.4)+1=5, neither loop moves it, and Y is interpolated between
  // DATA1(4) at x=3 and DATA1(5) at x=4. The two loops correct the guess where float rounding puts
  // it one sample off.
  const float h = (x1 - x0) / static_cast<float>(n - 1);
  // The sample just beyond X, found by its index rather than a walk along the store.
  int32_t k = std::max(2, static_cast<int32_t>(std::ceil((X - x0) / h)) + 1);
  while (k > 2 && X <= x0 + static_cast<float>(k - 2) * h) --k;
  while (k <= n && X > x0 + static_cast<float>(k - 1) * h) ++k;
  if (k > n) {
    Y = RP::DATA1(n);
    return;
  }
  Y = RP::DATA1(k - 1) + (X - (x0 + static_cast<float>(k - 2) * h)) * (RP::DATA1(k) - RP::DATA1(k - 1)) / h;
}

// The read-out texts are swapped with the values, so each text stays with its marker.
void EXCHANGE(int32_t A, int32_t B) {
  std::swap(XMARKER(A), XMARKER(B));
  std::swap(YMARKER(A), YMARKER(B));
  std::swap(XSTRING(A), XSTRING(B));
  std::swap(YSTRING(A), YSTRING(B));
}

void CHECK_MARKERS() {
  // max(NPOINTS, 1) keeps the index at 1 on an empty store.
  const float x0 = RP::XDATA(1), x1 = RP::XDATA(std::max(RP::NPOINTS, 1));
  // Ordered first, so marker 1 is the left one before any spreading.
  if (XMARKER(2) < XMARKER(1)) EXCHANGE(1, 2);
  for (int32_t i = 1; i <= 2; ++i) XMARKER(i) = std::clamp(XMARKER(i), x0, x1);
  // Equal markers are pulled apart. Example: x0=1 and both at 5 gives 4.5 and 5.5. When they sit
  // at x0, or within 1% above it, they go to the two ends of the data instead.
  if (XMARKER(1) == XMARKER(2)) {
    // Two markers at a first sample of 0 are spread over the data too (scaling 0 would
    // leave them on each other).
    if (XMARKER(1) >= 1.01f * x0 && XMARKER(1) != x0) {
      XMARKER(1) *= 0.9f;
      XMARKER(2) *= 1.1f;
    } else {
      XMARKER(1) = x0;
      XMARKER(2) = x1;
    }
  }
  // Scaling by 0.9 can leave the data. Example: x0=10 and both markers at 10.5 gives 9.45, which
  // becomes 10; the checks below re-clamp the 1.1 side too.
  if (XMARKER(1) < x0) XMARKER(1) = x0 == 0.0f ? 0.1f * x1 : x0;
  if (XMARKER(1) > x1) XMARKER(1) = x1;
  XMARKER(2) = std::clamp(XMARKER(2), x0, x1);
}

void ADJUST(float& X, float& Y, int32_t I) {
  // Lifted 150 from where the caller put it, then nudged off the frame's top and bottom edges; the
  // final clamp keeps it between FRAME_YLO+120 and FRAME_YHI-100.
  Y += 150.0f;
  if (Y > RP::FRAME().FRAME_YHI - 50.0f) Y -= 50.0f;
  if (Y < RP::FRAME().FRAME_YLO + 350.0f) Y += 350.0f;
  // The caption whole inside the frame: clear of the axes' numbers and the read-outs.
  const float right = std::max(RP::FRAME().FRAME_XLO, RP::FRAME().FRAME_XHI - LABEL_WIDTH);
  // Marker 1's caption stands 450 left of its point, marker 2's at it; the right limit keeps a
  // full LABEL_WIDTH inside the frame, and it never goes left of the frame's edge.
  if (I == 1) {
    X = std::max(X - 450.0f, RP::FRAME().FRAME_XLO);
  } else {
    X = std::min(X, right);
  }
  X = std::clamp(X, RP::FRAME().FRAME_XLO, right);
  Y = std::clamp(Y, RP::FRAME().FRAME_YLO + 120.0f, RP::FRAME().FRAME_YHI - 100.0f);
}

void SEPARATE(float X1, float Y1, float X2, float& Y2) {
  constexpr float row = 110.0f;
  // Captions clash only when they are closer than LABEL_WIDTH+60 across and less than a row apart
  // in height. Example: Y1=500 with FRAME_YLO=300 gives 390, below 420, so Y2 goes above, to 610.
  if (std::fabs(X1 - X2) >= LABEL_WIDTH + 60.0f || std::fabs(Y1 - Y2) >= row) return;
  Y2 = Y1 - row >= RP::FRAME().FRAME_YLO + 120.0f ? Y1 - row : Y1 + row;
}

//----------------------------------------------------------------------------
// Snap
//----------------------------------------------------------------------------

void FIND_SNAP_VALUE(float& X, float V) {
  // The step is a thousandth of the x axis span. The direction is the side where one step brings
  // the curve closer to V.
  const float s = std::fabs(RP::FRAME().XAXHI - RP::FRAME().XAXLO) * 0.001f;
  float x0 = X, y0 = curve(X);
  if (std::fabs(y0 - V) < YTOL) return;
  float d = 1.0f, x1 = X + s;
  if (std::fabs(curve(x1) - V) > std::fabs(y0 - V)) {
    d = -1.0f;
    x1 = X - s;
  }
  float y1 = curve(x1);
  auto between = [V](float a, float b) { return (V >= a && V <= b) || (V >= b && V <= a); };
  // Steps until V lies between two neighbouring values. Beyond the data's ends the curve is flat,
  // so a crossing that is not there runs into SEARCH_LIMIT.
  for (int32_t step = 0; !between(y0, y1); ++step) {
    if (step >= SEARCH_LIMIT) {
      snap_fails();
      return;
    }
    x0 = x1;
    y0 = y1;
    x1 += d * s;
    y1 = curve(x1);
  }
  // Halves the bracket until its two values differ by less than YTOL, and returns its middle.
  for (int32_t halving = 0; std::fabs(y1 - y0) >= YTOL; ++halving) {
    if (halving >= SEARCH_LIMIT) {
      snap_fails();
      return;
    }
    const float xm = (x0 + x1) / 2.0f, ym = curve(xm);
    // On a falling stretch, a middle value at or below V means the crossing is in the left half,
    // so the middle becomes the right end; on a rising stretch, the same holds for a middle value
    // at or above V.
    const bool falling = y1 <= y0;
    if (falling ? ym <= V : V <= ym) {
      x1 = xm;
      y1 = ym;
    } else {
      x0 = xm;
      y0 = ym;
    }
  }
  X = (x0 + x1) / 2.0f;
}

void SNAP_MENU(const TEXT_LINES& LINES, int32_t NLINE) {
  TEK613::TEKFLUSH(1);
  // A snap value outside the y axis on show is replaced by the axis middle, both before the form
  // is shown and after it is typed.
  auto mid_when_outside = [] {
    const RP::GRAPH_FRAME& shown = RP::FRAME();
    if (SNAP_VALUE < shown.YAXLO || SNAP_VALUE > shown.YAXHI) SNAP_VALUE = (shown.YAXLO + shown.YAXHI) / 2.0f;
  };
  mid_when_outside();
  for (;;) {
    TEXT_MENUS::ERASE();
    TEXT_MENUS::TEXT(STD_MENUS::MAINTITLE.view(), 80);
    TEXT_MENUS::CURPOS(3, 1);
    TEXT_MENUS::TEXT("******** Snap Menu ******* Snap Menu ******* Snap Menu ******* Snap Menu *******", 80);
    TEXT_MENUS::CURPOS(7, 1);
    TEXT_MENUS::TEXT("How to use \"snap\":", 18);
    // At most 10 instruction lines; the value field goes three rows below the last one, at column
    // 31.
    const int32_t n = std::clamp(NLINE, 0, 10);
    for (int32_t i = 1; i <= n; ++i) {
      TEXT_MENUS::CURPOS(7 + i, 1);
      TEXT_MENUS::TEXT(LINES(i).view(), 80);
    }
    const int32_t valueRow = 7 + n + 3;
    TEXT_MENUS::CURPOS(valueRow, 1);
    TEXT_MENUS::TEXT("               Snap to value:            ", 41);
    TEXT_BUTTON_MENU::LEGEND_LIST legends;
    legends(1) = "               Snap the markers and continue.";
    TEXT_BUTTON_MENU::ACTION_LIST actions;
    actions(1) = SNAP_AND_CONTINUE;
    TEXT_BUTTON_MENU::CREATE_TEXT_LIST_MENU(20, 2, 1, legends, actions);
    std::string text;
    int32_t row = 0, column = 0, ivalue = 0;
    float value = SNAP_VALUE;
    TEXT_BUTTON_MENU::ONE_FIELD_TEXT_MENU(row, column, text, 10, "G4", valueRow, 31, ivalue, value);
    SNAP_VALUE = value;
    mid_when_outside();
    // Both markers snap whenever the field is left; the menu shows again unless the press was on
    // "Snap the markers and continue".
    for (int32_t i = 1; i <= 2; ++i) FIND_SNAP_VALUE(XMARKER(i), SNAP_VALUE);
    if (TEXT_BUTTON_MENU::ACTION_AT(row, column) == SNAP_AND_CONTINUE) return;
  }
}

//----------------------------------------------------------------------------
// The marker menu
//----------------------------------------------------------------------------

void PLACE_MARKERS(int32_t& RESULT, int32_t MODE, const TEXT_LINES& LINES, int32_t NLINE, const FText<9>& XNAME) {
  // Set first, so Back returns 0.
  RESULT = 0;
  TEK613::KEEP_PAGE();
  for (int32_t i = 1; i <= 2; ++i) {
    XSTRING(i) = "";
    YSTRING(i) = "";
  }
  // Set before any snap, which stops within it.
  YTOL = std::fabs(RP::FRAME().YAXHI - RP::FRAME().YAXLO) * 0.001f;
  const float readoutX = RP::FRAME().FRAME_XHI + 40.0f;
  // What the graph drew is what the captions keep clear of; each pass draws its marks
  // over it afresh.
  const int32_t graphItems = TEK613::DRAWN_COUNT;
  for (;;) {
    TEK613::PUT_PAGE_BACK();
    TEK613::DRAWN_COUNT = std::min(TEK613::DRAWN_COUNT, graphItems);
    CHECK_MARKERS();
    BB::START_NEW_BUTTON_MENU();
    TEK613::LCBAR(7);
    float px[2] = {}, py[2] = {};
    for (int32_t i = 1; i <= 2; ++i) {
      // Recomputed each pass, because a click or a snap may have moved the marker.
      FIND_DATA(XMARKER(i), YMARKER(i));
      XSTRING(i) = EF::F_FIT(XMARKER(i), 10, 4);  // a long line or a high sweep: fewer decimals
      YSTRING(i) = value_text(YMARKER(i));
      px[i - 1] = RP::PLOT_X(XMARKER(i));
      py[i - 1] = RP::PLOT_Y(YMARKER(i));
      TEK613::LCBAR(7);
      RP::TEKARROW(px[i - 1], py[i - 1]);
    }
    // Each caption near its arrow, inside the frame and clear of the curve, the arrows
    // and the other caption: where its own place is taken, the free place nearest it.
    CAPTION_PLACES::AREA frame;
    frame.xmin = RP::FRAME().FRAME_XLO;
    frame.xmax = std::max(RP::FRAME().FRAME_XLO, RP::FRAME().FRAME_XHI - LABEL_WIDTH);
    frame.ymin = RP::FRAME().FRAME_YLO + CAPTION_PLACES::MARGIN;
    frame.ymax = RP::FRAME().FRAME_YHI - 80.0f - CAPTION_PLACES::MARGIN;
    float lx[2] = {}, ly[2] = {};
    for (int32_t i = 1; i <= 2; ++i) {
      lx[i - 1] = px[i - 1];
      // Starts 180 below the arrow, so after ADJUST's lift of 150 it is 30 below. Example: py=800
      // gives 620, then 770.
      ly[i - 1] = py[i - 1] - 180.0f;
      ADJUST(lx[i - 1], ly[i - 1], i);
      // Marker 1's place, already moved to where its caption was put, is what marker 2 keeps clear
      // of.
      if (i == 2) SEPARATE(lx[0], ly[0], lx[1], ly[1]);
      // Where the curve fills the frame, the row kept free above it.
      const std::string caption = "Marker #" + EF::I(i, 1);
      float x = lx[i - 1], y = ly[i - 1] - 100.0f;
      const bool inFrame = CAPTION_PLACES::PLACE(caption, 10, true, CAPTION_PLACES::ORDER::NEAREST, x, y, frame) &&
                           x >= frame.xmin && x <= frame.xmax && y >= frame.ymin && y <= frame.ymax;
      // No place in the frame: the row above the frame's top, centred on the arrow. If that fails
      // too, the adjusted place is used as it is.
      if (!inFrame) {
        CAPTION_PLACES::AREA row = frame;
        row.ymin = RP::FRAME().FRAME_YHI + CAPTION_PLACES::MARGIN + 1.0f;
        row.ymax = TEK613::WINDOW_TOP() - 80.0f - CAPTION_PLACES::MARGIN;
        x = std::clamp(px[i - 1] - LABEL_WIDTH / 2.0f, row.xmin, row.xmax);
        y = row.ymin;
        if (!CAPTION_PLACES::PLACE(caption, 10, true, CAPTION_PLACES::ORDER::NEAREST, x, y, row)) {
          x = lx[i - 1];
          y = ly[i - 1] - 100.0f;
        }
      }
      BB::ENTRY(x, y, caption, MOVE_MARKER, i);
      lx[i - 1] = x;
      ly[i - 1] = y + 100.0f;
      const float top = 1000.0f - 400.0f * static_cast<float>(i - 1);
      TEXT_AT(readoutX, top, 8, "Marker #" + EF::I(i, 1), 9);
      TEXT_AT(readoutX, top - 100.0f, 8, XSTRING(i).view(), 25);
      TEXT_AT(readoutX, top - 200.0f, 8, YSTRING(i).view(), 25);
    }
    // The x distance is shown only when the markers stand within YTOL of each other in height, or
    // in MODE 0.
    if (std::fabs(YMARKER(1) - YMARKER(2)) < YTOL || MODE == 0) {
      DELTA_TEXT = EF::F_FIT(XMARKER(2) - XMARKER(1), 10, 4);
      TEXT_AT(readoutX, 200.0f, 8, XNAME.view(), 9);
      TEXT_AT(readoutX, 100.0f, 8, DELTA_TEXT.view(), 25);
    }
    const RP::GRAPH_FRAME& shown = RP::FRAME();
    // A read-out column past the page's right edge puts Back 300 in from that edge; a frame bottom
    // below the page's bottom puts it 10 above the page's bottom.
    const float backX = readoutX > shown.PAGE_XHI ? shown.PAGE_XHI - 300.0f : readoutX;
    const float backY = shown.FRAME_YLO + 10.0f < shown.PAGE_YLO ? shown.PAGE_YLO + 10.0f : shown.FRAME_YLO + 10.0f;
    BB::ENTRY(backX, backY, "Back", BACK);
    BB::ENTRY(readoutX, RP::FRAME().FRAME_YLO + 210.0f, "MIKSU", TO_MIKSU);
    if (MODE == 1) BB::ENTRY(readoutX, RP::FRAME().FRAME_YLO + 110.0f, "Snap", SNAP);
    // The page's own prompt, also after the snap form had its own.
    THE_QMOUSE::SET_BUTTONS_ONLY_MOUSE_MESSAGE();
    int32_t button = 0;
    BB::GET_BUTTON_PRESS(button);
    const int32_t action = BB::ACTION(button);
    if (action == BACK) return;
    if (action == TO_MIKSU) {
      RESULT = 1;
      return;
    }
    if (action == SNAP) {
      SNAP_MENU(LINES, NLINE);  // leaves the graphics page itself
      TEK613::PUT_PAGE_BACK(true);
      TEK613::TEKMODE(1);
      continue;
    }
    if (action == MOVE_MARKER) {
      TEXT_AT(RP::FRAME().FRAME_XLO + 100.0f, RP::FRAME().FRAME_YHI - 100.0f, 8,
              "Click the mouse on the new position of the marker:", 51);
      float x = 0.0f, y = 0.0f;
      int32_t key = 0;
      BB::GTPTBTN(x, y, key);
      // Only the click's x is used, turned into data x through the frame's left edge and XSCALE.
      // The next pass's CHECK_MARKERS pulls it into the data, and swaps the markers when marker 1
      // now lies right of marker 2.
      XMARKER(BB::ACTION_INDEX(button)) = (x - RP::FRAME().FRAME_XLO) / RP::FRAME().XSCALE + RP::FRAME().DATA_XMIN;
    }
  }
}

}  // namespace MARKERS_CLASS
