/*
 * Lays out and draws the schematic of the transmission-line circuit described by the solver's
 * junction tables, and writes the captions that go with it. LAYOUT_JUNCTIONS walks from junction 1
 * along the lines leaving each junction to get each junction's distance in metres. It then scales
 * these to plot units and lifts the far end of every ITYPE 2 line (a stub) at STUB_ANGLE. It fills
 * XJXN, YJXN, X_SCALE, DRAWING_SCALE, LEAD_LENGTH, SOURCE_RADIUS and WIRE_GAP, which every drawing
 * routine reads afterwards. YMAIN must be set before layout, since junction 1 is placed at it.
 * DRAW_THE_CIRCUIT draws the terminals, source, conductors and loads before any number label, so
 * the label placers, which test for clear boxes on the page, see everything already drawn.
 */
#include "circuit_display/circuit_graphics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "support/edit_formats.h"
#include "menus/caption_places.h"
#include "menus/std_menus.h"
#include "model/global_variables.h"
#include "model/tl_solver.h"
#include "screen/plot/shapes.h"
#include "screen/plot/tek613.h"
#include "screen/window/the_qscreen.h"

namespace CIRCUIT_GRAPHICS_CLASS {

namespace TL = TL_SOLVER_CLASS;
namespace EF = EDIT_FORMATS;
using TEK613::TEKCHAR;
using TEK613::TEKPLOT;
using TEK613::TEKVECT;
using TEK613::SEGMENT;
using TEK613::TEXT_AT;

//----------------------------------------------------------------------------
// Local helpers
//----------------------------------------------------------------------------

namespace {

void interconnection_fault() {
  STD_MENUS::GIVEMESSAGE("FATAL ERROR IN TRANSMISSION LINE INTERCONNECTION");
}

// A zero in a right-hand slot means no line; either of a junction's two slots may hold one.
bool has_line_leaving(int32_t k) { return TL::JXNRIGHT(k, 1) != 0 || TL::JXNRIGHT(k, 2) != 0; }


}  // namespace

// Scans every junction, so when several match, the highest-numbered junction wins; both ends stay
// 0 when the line is named nowhere.
void LINE_ENDS(int32_t line, int32_t& near, int32_t& far) {
  near = 0;
  far = 0;
  for (int32_t k = 1; k <= TL::NJXN; ++k) {
    if (TL::JXNRIGHT(k, 1) == line || TL::JXNRIGHT(k, 2) == line) near = k;
    if (TL::JXNLEFT(k) == line) far = k;
  }
}

// One digit up to 9, two otherwise: 7 gives "7", 12 gives "12".
std::string NUMBER_TEXT(int32_t n) { return EF::I(n, n <= 9 ? 1 : 2); }

// Tries the places in order and draws at the first whose text box, widened by MARGIN, is clear on
// the page. When none is clear it draws at the first, so places must hold at least one entry.
void PLACE_DRAWING_LABEL(int32_t size, const std::string& text, const std::vector<std::pair<float, float>>& places) {
  constexpr float MARGIN = 6.0f;
  for (const auto& [x, y] : places) {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    TEK613::TEXT_BOX(x, y, size, static_cast<int32_t>(text.size()), x0, y0, x1, y1);
    // Descenders reach below the baseline by about a quarter of the cell.
    if (TEK613::BOX_IS_CLEAR(x0 - MARGIN, y0 - 2.5f * size / 1.4f - MARGIN, x1 + MARGIN, y1 + MARGIN)) {
      TEXT_AT(x, y, size, text, static_cast<int32_t>(text.size()));
      return;
    }
  }
  TEXT_AT(places[0].first, places[0].second, size, text, static_cast<int32_t>(text.size()));
}

// The caller's (x, y) is tried first, then a grid of offsets around the junction, nearest first.
// The grid takes nine horizontal offsets and, for each, places along the conductors' span and
// above and below each terminal.
void PLACE_JUNCTION_LABEL(int32_t size, const std::string& text, int32_t junction, float x, float y) {
  float w = 0.0f, h = 0.0f;
  LABEL_SIZE(size, text, w, h);
  const float X = XJXN(junction), Y = YJXN(junction), G = WIRE_GAP;
  // Clear of a terminal's circle by a margin; above it, of the label's descenders too.
  constexpr float AWAY = 25.0f, ABOVE = 45.0f;
  // Beside the conductors' ends at the junction, nearest first, none further than 150
  // from it.
  const float reach = 150.0f;
  std::vector<std::pair<float, std::pair<float, float>>> around;
  // Left-edge offsets of the label from the junction: fully left at three distances, centred,
  // overlapping either side, then fully right at three distances.
  const float lefts[] = {-w - AWAY, -w - 3.0f * AWAY, -w - 5.0f * AWAY, -w / 2.0f, -w + 40.0f, -40.0f,
                         AWAY, 3.0f * AWAY, 5.0f * AWAY};
  for (const float dx : lefts) {
    // Places along the span between the conductors, at fractions of WIRE_GAP, with the label
    // centred on each height.
    for (const float at : {0.0f, 0.12f, 0.3f, 0.5f, 0.7f, 0.88f, 1.0f}) around.push_back({0.0f, {X + dx, Y + at * G - h / 2.0f}});
    for (const float ty : {Y, Y + G}) {
      for (const float step : {0.0f, 50.0f, 100.0f}) {
        around.push_back({0.0f, {X + dx, ty + ABOVE + step}});
        around.push_back({0.0f, {X + dx, ty - AWAY - h - step}});
      }
    }
  }
  // The junction is where the lines meet, from its lower terminal up to its upper one.
  for (auto& [distance, p] : around) {
    const float bx0 = p.first, bx1 = p.first + w, by0 = p.second, by1 = p.second + h;
    // Gap between the label's box and the junction's span from Y to Y+G, zero when they overlap. A
    // box 25 to the right and 45 above the upper terminal gives hypot(25, 45), about 51.5.
    distance = std::hypot(std::max({bx0 - X, 0.0f, X - bx1}), std::max({by0 - (Y + G), 0.0f, Y - by1}));
  }
  around.erase(std::remove_if(around.begin(), around.end(), [&](const auto& a) { return a.first > reach; }),
               around.end());
  // A stable sort keeps the generation order among equal distances, so earlier offsets win ties.
  std::stable_sort(around.begin(), around.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::pair<float, float>> places = {{x, y}};
  for (const auto& a : around) places.push_back(a.second);
  PLACE_DRAWING_LABEL(size, text, places);
}

// Measures the box at the origin, so x1 is taken as the width and the distance from y0 to y1 as
// the height.
void LABEL_SIZE(int32_t size, const std::string& text, float& w, float& h) {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  TEK613::TEXT_BOX(0.0f, 0.0f, size, static_cast<int32_t>(text.size()), x0, y0, x1, y1);
  w = x1;
  h = y1 - y0;
}

//----------------------------------------------------------------------------
// Layout
//----------------------------------------------------------------------------

void INITIALIZE_TL_DRAWING_CLASS() {
  XLEFT = -1750.0f;
  XRIGHT = 1750.0f;
  YBOTTOM = -1200.0f;
}

LAYOUT_FAULT LAYOUT_JUNCTIONS(int32_t& junction) {
  junction = 0;
  STUB_ANGLE = 0.61086524f;
  const float cosine = std::cos(STUB_ANGLE), sine = std::sin(STUB_ANGLE);
  XJXN.fill(0.0f);
  YJXN.fill(0.0f);
  // Clamping keeps the junction loops inside the arrays even when NJXN is 0 or exceeds
  // MAX_JUNCTIONS.
  const int32_t njxn = std::clamp(TL::NJXN, 1, TL::MAX_JUNCTIONS);

  // First pass: distances along the drawing, in metres, walking the one path of
  // junctions that leads on from the generator.
  int32_t J = 1;
  // Each pass handles one junction; more steps than there are junctions can only come from a
  // cycle.
  for (int32_t steps = 0; J != 0; ++steps) {
    // A topology that leads back to a junction already passed would never end.
    if (steps > njxn) return LAYOUT_FAULT::INTERCONNECTION;
    int32_t next[2] = {0, 0};
    for (int32_t c = 1; c <= 2; ++c) {
      const int32_t L = TL::JXNRIGHT(J, c);
      if (L == 0) continue;
      // The junction a line ends at is the one whose left slot names it; when there is none, or
      // the line number is out of range, the layout fails.
      int32_t k = 0;
      for (int32_t m = 1; m <= njxn; ++m) {
        if (TL::JXNLEFT(m) == L) {
          k = m;
          break;
        }
      }
      if (k == 0 || L < 1 || L > TL::MAX_LINES) return LAYOUT_FAULT::INTERCONNECTION;
      // A stub drawn at an angle covers only its length times the cosine horizontally.
      const float d = TL::ITYPE(L) == 2 ? TL::LENGTH(L) * cosine : TL::LENGTH(L);
      XJXN(k) = XJXN(J) + d;
      // A junction is followed only when a line leaves it, so the far ends of stubs and loads end
      // their branch.
      next[c - 1] = has_line_leaving(k) ? k : 0;
    }
    // When both lines leaving a junction continue to further lines, the one-path walk cannot
    // follow them, and the layout fails.
    if (next[0] != 0 && next[1] != 0) return LAYOUT_FAULT::INTERCONNECTION;
    J = next[0] + next[1];
    // A next junction number above 10 ends the layout with PATH_TOO_LONG.
    if (J > 10) return LAYOUT_FAULT::PATH_TOO_LONG;
  }

  // Second pass: scale and place.
  float xmaxraw = 0.0f;
  // Every junction after the first must have been reached by the walk; the first still at 0 is
  // reported.
  for (int32_t j = 2; j <= njxn; ++j) {
    if (XJXN(j) == 0.0f) {
      junction = j;
      return LAYOUT_FAULT::UNPLACED_JUNCTION;
    }
    xmaxraw = std::max(xmaxraw, XJXN(j));
  }
  // 500 plot units at the left for the generator, 400 at the right; smaller where the
  // tallest stub would rise above the room every page keeps for it.
  const float full = xmaxraw > 0.0f ? (XRIGHT - XLEFT - 500.0f - 400.0f) / xmaxraw : 0.0f;
  float rise = 0.0f;
  for (int32_t j = 2; j <= njxn; ++j) {
    const int32_t L = TL::JXNLEFT(j);
    // The height each stub would rise at full scale.
    if (L >= 1 && L <= TL::MAX_LINES && TL::ITYPE(L) == 2) rise = std::max(rise, full * TL::LENGTH(L) * sine);
  }
  // Shrinks the whole drawing, x and y alike, when the tallest stub would rise too high: a rise of
  // twice STUB_ROOM gives a scale of 0.5.
  DRAWING_SCALE = rise > STUB_ROOM ? STUB_ROOM / rise : 1.0f;
  X_SCALE = DRAWING_SCALE * full;
  XJXN(1) = XLEFT + 500.0f;
  YJXN(1) = YMAIN;
  for (int32_t j = 2; j <= njxn; ++j) {
    const int32_t L = TL::JXNLEFT(j);
    if (L >= 1 && L <= TL::MAX_LINES && TL::ITYPE(L) == 2) {
      // The cosine enters a second time here for a stub's far end; the drawing relies on it.
      XJXN(j) = XJXN(1) + X_SCALE * (XJXN(j) - TL::LENGTH(L) * (1.0f - cosine));
      // A stub's far end rises by its scaled length times the sine, above the main line at YMAIN.
      YJXN(j) = YJXN(1) + X_SCALE * TL::LENGTH(L) * sine;
    } else {
      XJXN(j) = XJXN(1) + X_SCALE * XJXN(j);
      YJXN(j) = YJXN(1);
    }
  }
  LEAD_LENGTH = 150.0f;
  SOURCE_RADIUS = 75.0f;
  // With these values the gap between the lower and upper conductors is 2*(150+75) = 450, the same
  // as the source's height.
  WIRE_GAP = 2.0f * (LEAD_LENGTH + SOURCE_RADIUS);
  return LAYOUT_FAULT::NONE;
}

// Runs the layout without drawing or messages. Each line must have both ends, a finite far
// position and a nonzero drawn length.
bool DRAWABLE() {
  int32_t junction = 0;
  if (LAYOUT_JUNCTIONS(junction) != LAYOUT_FAULT::NONE) return false;
  for (int32_t i = 1; i <= std::min(TL::NLINES, TL::MAX_LINES); ++i) {
    int32_t near = 0, far = 0;
    LINE_ENDS(i, near, far);
    if (near == 0 || far == 0) return false;
    if (!std::isfinite(XJXN(far)) || !std::isfinite(YJXN(far))) return false;
    if (XJXN(near) == XJXN(far) && YJXN(near) == YJXN(far)) return false;
  }
  return true;
}

// Runs the layout, shows a message for each kind of fault and returns false; on success, draws the
// two terminals of every junction.
bool SET_TERMINAL_POSITIONS() {
  int32_t junction = 0;
  switch (LAYOUT_JUNCTIONS(junction)) {
    case LAYOUT_FAULT::NONE: break;
    case LAYOUT_FAULT::INTERCONNECTION: interconnection_fault(); return false;
    case LAYOUT_FAULT::PATH_TOO_LONG:
      THE_QSCREEN::GIVE_MESSAGE("Fatal error #1 in SET TERMINAL POSITIONS");
      return false;
    case LAYOUT_FAULT::UNPLACED_JUNCTION:
      TEK613::TEKFLUSH(1);
      STD_MENUS::GIVEMESSAGE("JUNCTION NUMBER " + EF::I(junction, 3) + " HAS NOT BEEN ASSIGNED A POSITION.");
      return false;
  }
  for (int32_t j = 1; j <= std::clamp(TL::NJXN, 1, TL::MAX_JUNCTIONS); ++j) DRAW_TERMINALS(XJXN(j), YJXN(j));
  return true;
}

void ADD_LENGTHS(int32_t N, float& TOTAL) {
  TOTAL = 0.0f;
  for (int32_t i = 1; i <= N - 1; ++i) {
    if (TL::ITYPE(i) != 2) continue;
    int32_t near = 0, far = 0;
    LINE_ENDS(i, near, far);
    if (near != 0 && far != 0) TOTAL += XJXN(far) - XJXN(near);
  }
}

//----------------------------------------------------------------------------
// Drawing
//----------------------------------------------------------------------------

void DRAW_THE_CIRCUIT(int32_t NUMBERING) {
  // Set before the terminals are drawn, since DRAW_TERMINALS uses it.
  TERMINAL_RADIUS = 15.0f;
  if (!SET_TERMINAL_POSITIONS()) return;
  DRAW_SOURCE();
  // Every conductor and load first: the labels then find places clear of all of them.
  DRAW_LINES(0);
  DRAW_LOADS();
  if (NUMBERING == 1) DRAW_LINE_NUMBERS();
}

void LAY_OUT_THE_CIRCUIT() {
  int32_t junction = 0;
  // The result is not used: this only computes positions, so pages can place their captions from
  // XJXN and YJXN before the circuit is drawn.
  LAYOUT_JUNCTIONS(junction);
}

void DRAW_TERMINALS(float X, float Y) {
  // One terminal on the lower conductor at Y and one on the upper at Y + WIRE_GAP.
  SHAPES::CIRCLE(X, Y, X + TERMINAL_RADIUS, Y, X + TERMINAL_RADIUS, Y);
  SHAPES::CIRCLE(X, Y + WIRE_GAP, X + TERMINAL_RADIUS, Y + WIRE_GAP, X + TERMINAL_RADIUS, Y + WIRE_GAP);
}

// A zigzag of five peaks, each 2d away from Y. LEN 150 gives d = 15 and peaks 30 above and below
// the wire.
void HRESISTOR(float X, float LEN, float Y) {
  const float d = LEN / 10.0f;
  TEKPLOT(X, Y);
  TEKVECT(X + d, Y + 2.0f * d);
  TEKVECT(X + 3.0f * d, Y - 2.0f * d);
  TEKVECT(X + 5.0f * d, Y + 2.0f * d);
  TEKVECT(X + 7.0f * d, Y - 2.0f * d);
  TEKVECT(X + 9.0f * d, Y + 2.0f * d);
  TEKVECT(X + LEN, Y);
}

void DRAW_SOURCE() {
  // Recomputed here so the source column fits the gap: lead 150, circle 150, then the rest up to
  // 450.
  WIRE_GAP = 2.0f * (LEAD_LENGTH + SOURCE_RADIUS);
  const float XS = XJXN(1) - 290.0f, YS = YJXN(1);
  const float R = SOURCE_RADIUS, H = LEAD_LENGTH, G = WIRE_GAP;
  // The source stands 290 left of junction 1; its top wire runs 70, then through the 150-long
  // resistor, then another 70 to the junction.
  SEGMENT(XS, YS, XS + 290.0f, YS);
  SEGMENT(XS, YS, XS, YS + H);
  SHAPES::CIRCLE(XS, YS + H + R, XS + R, YS + H + R, XS + R, YS + H + R);
  TEKPLOT(XS, YS + H + 2.0f * R);
  TEKVECT(XS, YS + G);
  TEKVECT(XS + 70.0f, YS + G);
  HRESISTOR(XS + 70.0f, 150.0f, YS + G);
  SEGMENT(XS + 220.0f, YS + G, XS + 290.0f, YS + G);
  // One short bar near the bottom of the circle, and a bar crossed by a vertical near its top,
  // mark the source's two signs.
  SEGMENT(XS - 10.0f, YS + H + 30.0f, XS + 10.0f, YS + H + 30.0f);
  SEGMENT(XS - 10.0f, YS + H + 2.0f * R - 30.0f, XS + 10.0f, YS + H + 2.0f * R - 30.0f);
  SEGMENT(XS, YS + H + 2.0f * R - 40.0f, XS, YS + H + 2.0f * R - 20.0f);
  const float vx = XS - 2.6f * R, vy = YS + H + 0.6f * R;
  TEXT_AT(vx, vy, 14, "V", 1);
  TEXT_AT(vx + 70.0f, vy - 25.0f, 10, "s", 1);
  const float rx = XS + 70.0f + 0.3f * 150.0f, ry = YS + H + 1.9f * R;
  TEXT_AT(rx, ry, 14, "R", 1);
  TEXT_AT(rx + 90.0f, ry - 25.0f, 10, "s", 1);
}

// Each line is two parallel segments, the upper raised by WIRE_GAP. A line lacking either end is
// skipped.
void DRAW_LINES(int32_t NUMBERING) {
  const float G = WIRE_GAP;
  for (int32_t i = 1; i <= std::min(TL::NLINES, TL::MAX_LINES); ++i) {
    int32_t js = 0, je = 0;
    LINE_ENDS(i, js, je);
    if (js == 0 || je == 0) continue;
    SEGMENT(XJXN(js), YJXN(js), XJXN(je), YJXN(je));
    SEGMENT(XJXN(js), YJXN(js) + G, XJXN(je), YJXN(je) + G);
  }
  if (NUMBERING == 1) DRAW_LINE_NUMBERS();
}

// Each caption is centred under its line's middle at 61.875 units a character: "Line #3" shifts
// left by about 216.6. Junction 1 stands in for a missing end. Returns the number of rows that
// LAY_OUT_ROW used.
int32_t LINE_BUTTON_ROW(float y, std::vector<std::pair<float, float>>& places) {
  std::vector<std::string> texts;
  std::vector<float> preferred;
  for (int32_t i = 1; i <= std::min(TL::NLINES, TL::MAX_LINES); ++i) {
    int32_t js = 0, je = 0;
    LINE_ENDS(i, js, je);
    texts.push_back("Line #" + NUMBER_TEXT(i));
    const float middle = (XJXN(std::max(js, 1)) + XJXN(std::max(je, 1))) / 2.0f;
    preferred.push_back(middle - static_cast<float>(texts.back().size()) * 61.875f / 2.0f);
  }
  int32_t rows = 0;
  CAPTION_PLACES::LAY_OUT_ROW(texts, preferred, y, TEK613::CLICK_XMIN, TEK613::CLICK_XMAX, places, rows);
  return rows;
}

void DRAW_LINE_NUMBERS() {
  const float G = WIRE_GAP;
  for (int32_t i = 1; i <= std::min(TL::NLINES, TL::MAX_LINES); ++i) {
    int32_t js = 0, je = 0;
    LINE_ENDS(i, js, je);
    if (js == 0 || je == 0) continue;
    const std::string label = std::string("#").append(NUMBER_TEXT(i));
    float w = 0.0f, h = 0.0f;
    LABEL_SIZE(8, label, w, h);
    if (TL::ITYPE(i) == 2) {
      // Beside the middle of the stub's lower conductor: below it on the right, above it
      // on the left (inside the stub), then beside its upper conductor.
      const float xm = (XJXN(js) + XJXN(je)) / 2.0f, ym = (YJXN(js) + YJXN(je)) / 2.0f;
      PLACE_DRAWING_LABEL(8, label,
                              {{xm + 25.0f, ym - 12.0f - h},
                                {xm - 25.0f - w, ym + 12.0f},
                                {xm + 25.0f, ym + G - 12.0f - h},
                                {xm - 25.0f - w, ym + G + 12.0f},
                                {XJXN(js) + 30.0f, YJXN(1) + 0.8f * G}});
    } else {
      // In the middle of the line between its conductors, where no stub rises through it.
      const float xm = (XJXN(js) + XJXN(je)) / 2.0f - 80.0f, y = (YJXN(js) + YJXN(je)) / 2.0f;
      // Centred 80 left of the line's middle, between the conductors, with higher, lower and
      // sideways places as fallbacks.
      PLACE_DRAWING_LABEL(8, label,
                              {{xm, y + 0.4f * G},
                                {xm, y + 0.15f * G},
                                {xm, y + 0.65f * G},
                                {xm + 120.0f, y + 0.4f * G},
                                {xm - 120.0f, y + 0.4f * G},
                                {xm + 120.0f, y + 0.15f * G}});
    }
  }
}

namespace {

// The junction load i stands at (the last that names it; 0 for none), and the size of
// its impedance, which tells a short and an open end from a drawn box.
int32_t load_junction(int32_t i) {
  // Scans every junction, so the last one naming the load wins.
  int32_t j = 0;
  for (int32_t k = 1; k <= std::min(TL::NJXN, TL::MAX_JUNCTIONS); ++k) {
    if (TL::JXNLOAD(k) == i) j = k;
  }
  return j;
}

// The magnitude of the load impedance, in double precision.
double load_ohms(int32_t i) {
  const double re = TL::ZLOAD(i).real(), im = TL::ZLOAD(i).imag();
  return std::sqrt(re * re + im * im);
}

}  // namespace

void DRAW_LOADS() {
  const float G = WIRE_GAP;
  for (int32_t i = 1; i <= std::min(TL::NLOADS, TL::MAX_LOADS); ++i) {
    const int32_t j = load_junction(i);
    if (j == 0) continue;
    const double m = load_ohms(i);
    // A load below DRAWN_SHORT_OHMS is drawn as a wire joining the conductors, and one up to
    // DRAWN_OPEN_OHMS as a box. Anything larger draws nothing, leaving an open end.
    if (m < DRAWN_SHORT_OHMS) {
      SEGMENT(XJXN(j), YJXN(j), XJXN(j), YJXN(j) + G);
    } else if (m <= DRAWN_OPEN_OHMS) {
      DRAW_IMPEDANCE(XJXN(j), YJXN(j), i);
    }
  }
  // The names of shorts and open ends, once every wire and box is drawn.
  for (int32_t i = 1; i <= std::min(TL::NLOADS, TL::MAX_LOADS); ++i) {
    const int32_t j = load_junction(i);
    if (j == 0) continue;
    const double m = load_ohms(i);
    if (m < DRAWN_SHORT_OHMS || m > DRAWN_OPEN_OHMS) {
      // Across the end where nothing runs through it (an open end), else beside the
      // junction where the short's wire and the conductors leave it clear.
      LEAD_LENGTH = 150.0f;
      // The preferred place is left of the junction, at six tenths of the gap.
      PLACE_JUNCTION_LABEL(6, "Load #" + NUMBER_TEXT(i), j, XJXN(j) - 75.0f, YJXN(j) + 0.6f * G);
    }
  }
}

// With a gap of 450 the box is 100 wide and 150 tall, between 150-long leads. It is labelled Z,
// with the load number as a smaller subscript.
void DRAW_IMPEDANCE(float X, float Y, int32_t ILOAD) {
  LEAD_LENGTH = 150.0f;
  const float G = WIRE_GAP;
  SEGMENT(X, Y, X, Y + 150.0f);
  SEGMENT(X + 50.0f, Y + 150.0f, X - 50.0f, Y + 150.0f);
  SEGMENT(X + 50.0f, Y + 150.0f, X + 50.0f, Y + G - 150.0f);
  SEGMENT(X - 50.0f, Y + 150.0f, X - 50.0f, Y + G - 150.0f);
  SEGMENT(X + 50.0f, Y + G - 150.0f, X - 50.0f, Y + G - 150.0f);
  SEGMENT(X, Y + G - 150.0f, X, Y + G);
  TEXT_AT(X + 75.0f, Y + 0.6f * G, 14, "Z", 1);
  const std::string n = NUMBER_TEXT(ILOAD);
  TEXT_AT(X + 75.0f + 85.0f, Y + 0.6f * G - 25.0f, 10, n, static_cast<int32_t>(n.size()));
}

// Writes the load's label at a fixed place left of the junction, without testing for room.
void WRITE_IMPEDANCE_NUMBER(float X, float Y, int32_t ILOAD) {
  LEAD_LENGTH = 150.0f;
  TEXT_AT(X - 75.0f, Y + 0.6f * WIRE_GAP, 6, "Load #" + NUMBER_TEXT(ILOAD), 8);
}

namespace {
std::string frequency_text() {
  // The shown value comes from SHOWN_FREQUENCY; the unit is MHz when UNITSFREQ is 1, GHz
  // otherwise.
  return "Frequency=" + EF::F_FIT(GLOBAL_VARIABLES_CLASS::SHOWN_FREQUENCY(TL::FREQ), 12, 5) +
         (GLOBAL_VARIABLES_CLASS::UNITSFREQ == 1 ? " MHz." : " GHz.");
}
}  // namespace

void WRITE_THE_FREQUENCY(float X, float Y) {
  TEK613::LCBAR(7);
  FText<80> line;
  line = frequency_text();
  // At most 32 characters of the line are drawn.
  TEXT_AT(X, Y, 8, std::string(line.view()), 32);
}

void PLACE_THE_FREQUENCY(float X, float Y) {
  // Where the drawing leaves it room: above the main line's upper conductor.
  CAPTION_PLACES::AREA above;
  // The frequency may go no lower than 20 above the main line's upper conductor.
  above.ymin = YJXN(1) + WIRE_GAP + 20.0f;
  CAPTION_PLACES::PLACE(frequency_text(), 8, false, CAPTION_PLACES::ORDER::NEAREST, X, Y, above);
  WRITE_THE_FREQUENCY(X, Y);
}

// In admittance mode the value shown is 1/Z in millisiemens: Z = 50 ohms gives 1/50 S = 20
// milliSiemens. Each number is formatted right-aligned, then has its leading blanks dropped.
// Magnitudes from 10000 up take exponent form. The sign goes into "+j" or "-j", so the imaginary
// part is written as a magnitude.
FText<80> Z_TEXT(cplx Z) {
  const bool impedance = GLOBAL_VARIABLES_CLASS::ZY_MODE == 1;
  float a = Z.real(), b = Z.imag();
  if (!impedance) {
    // A short has no finite admittance: said in words rather than as "NaN".
    if (Z == cplx(0.0f, 0.0f)) return FText<80>("Admittance = infinite (a short circuit)");
    const cplx y = CDIV(cplx(1.0f, 0.0f), Z);
    a = 1000.0f * y.real();
    b = 1000.0f * y.imag();
  }
  auto field = [](float v) {
    const std::string s = v < 10000.0f ? EF::F(v, 10, 3) : EF::E(v, 15, 7);
    const size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
  };
  const bool negative = b < 0.0f;
  b = std::fabs(b);
  FText<80> text(impedance ? "Impedance = " : "Admittance = ");
  text.set_sub(14, 28, field(a));
  int32_t L = text.len_trim();
  text.set_sub(L + 1, L + 2, negative ? "-j" : "+j");
  text.set_sub(L + 3, std::min(L + 17, 80), field(b));
  L = text.len_trim();
  const std::string unit = impedance ? " ohms" : "milliSiemens";
  text.set_sub(L + 2, std::min(L + 1 + static_cast<int32_t>(unit.size()), 80), unit);
  return text;
}

void WRITE_Z(cplx Z, float X, float Y) {
  const FText<80> line = Z_TEXT(Z);
  TEXT_AT(X, Y, 8, std::string(line.view()), 50);
}

// Draws a Gamma sign: a stroke 80 tall, a top bar from 8 left to 32 right of it, and a short
// 16-unit drop at the bar's right end.
void WRITE_GAMMA(float X, float Y) {
  SEGMENT(X, Y, X, Y + 80.0f);
  TEKPLOT(X - 8.0f, Y + 80.0f);
  TEKVECT(X + 32.0f, Y + 80.0f);
  TEKVECT(X + 32.0f, Y + 64.0f);
}

}  // namespace CIRCUIT_GRAPHICS_CLASS
