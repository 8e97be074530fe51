/*
 * Draws rectangular graphs: it picks tick spacings and label decimals, formats tick labels, fits a
 * frame into a page box and draws the frame, ticks, labels and titles. It then maps data points to
 * plot units and draws curves, solid or dashed, optionally with exit arrows. The frame lives in
 * the file-local SHOWN. DRAW_RECTANGULAR_AXES or SET_FRAME fills it, and PLOT_X, PLOT_Y, the label
 * routines and the curve routines read it, so one of the two must run before any curve is drawn. A
 * curve is RECST followed by RECLIN calls, which carry their state in XLAST, YLAST, DASH_PHASE and
 * LAST_EXIT. CURVES swaps STYLE_NOW for its lifetime.
 */
#include "graphs/rectangular_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "menus/commsubs.h"
#include "menus/std_menus.h"
#include "screen/plot/tek613.h"
#include "screen/plot/zoom_window.h"
#include "support/edit_formats.h"

namespace RECTANGULAR_PLOT_CLASS {

namespace EF = EDIT_FORMATS;
using TEK613::TEKCHAR;
using TEK613::TEKPLOT;
using TEK613::TEKVECT;
using TEK613::SEGMENT;
using TEK613::TEXT_AT;

//----------------------------------------------------------------------------
// Constants
//----------------------------------------------------------------------------

namespace {

// Tick spacing by the range R: from `at least` up to the next row's bound.
struct Spacing {
  float atLeast, delta;
  int32_t minor;
};
// Rows descend by atLeast, so the first row with R >= atLeast is R's band. For example, R = 3
// first matches {2, 0.5, 4}: majors every 0.5 with 4 minor ticks between.
constexpr std::array<Spacing, 18> SPACINGS = {{
    {5000.0f, 1000.0f, 4}, {2000.0f, 500.0f, 4}, {1000.0f, 200.0f, 3}, {500.0f, 100.0f, 4},
    {200.0f, 50.0f, 4},    {100.0f, 20.0f, 3},   {50.0f, 10.0f, 4},    {20.0f, 5.0f, 4},
    {10.0f, 2.0f, 3},      {5.0f, 1.0f, 4},      {2.0f, 0.5f, 4},      {1.0f, 0.2f, 3},
    {0.5f, 0.1f, 4},       {0.2f, 0.05f, 4},     {0.1f, 0.02f, 3},     {0.05f, 0.01f, 4},
    {0.02f, 0.005f, 4},    {0.01f, 0.002f, 3},
}};

// Dash and gap lengths in plot units of line styles 1 to 4.
constexpr float DASHES[4][2] = {{90.0f, 50.0f}, {20.0f, 55.0f}, {60.0f, 55.0f}, {10.0f, 30.0f}};

//----------------------------------------------------------------------------
// Local helpers
//----------------------------------------------------------------------------

// v rounded to the nearest whole number, halves away from zero.
float whole(float v) { return std::round(v); }

// The axis fault of steps 1 and 2: the page ends with the two-line message, no axes
// drawn; the page's own wait follows.
void axes_fault(const std::string& values) {
  TEK613::TEKFLUSH(0);
  STD_MENUS::STARTMESSAGE("Fatal error in DRAW_RECTANGULAR_AXES");
  STD_MENUS::WAITMESSAGE1(values);
}

// The first tick value of an axis: the largest anchor + m x delta below the axis start.
// (The same ticks as counting down from the anchor one spacing at a time, without the
// count when the anchor lies far from the range.)
float first_tick(float origin, float delta, float lo) {
  // The two loops correct rounding in the floored quotient, leaving start strictly below lo and
  // within one delta of it. For example, origin 0, delta 0.5, lo 1.0 gives 1.0 from the floor and
  // 0.5 after the first loop.
  float start = origin + std::floor((lo - origin) / delta) * delta;
  while (start >= lo) start -= delta;
  while (start + delta < lo) start += delta;
  return start;
}

// The frame of the graph last drawn, and the style of its curves.
GRAPH_FRAME SHOWN;
// Read by RECLIN and mark_exits; CURVES replaces it while it lives.
CURVE_STYLE STYLE_NOW;

// Where the curve being drawn last had an exit arrow, at the foot and at the top.
float LAST_EXIT[2] = {-1.0e30f, -1.0e30f};

// The exit arrows of the segment (x0, y0)-(x1, y1) in plot units: where it crosses a
// line just beyond the foot or the top, within the frame's width, unless the curve's
// last arrow on that edge stands close by.
void mark_exits(float x0, float y0, float x1, float y1) {
  for (int32_t edge = 0; edge < 2; ++edge) {
    const bool foot = edge == 0;
    // The test line sits EXIT_TOLERANCE beyond the edge, so a curve that only touches the edge
    // gives no arrow.
    const float e = foot ? SHOWN.FRAME_YLO - EXIT_TOLERANCE : SHOWN.FRAME_YHI + EXIT_TOLERANCE;
    const bool out0 = foot ? y0 < e : y0 > e, out1 = foot ? y1 < e : y1 > e;
    // Only a segment whose ends lie on opposite sides of the line crosses it. That also guarantees
    // y1 != y0 in the division below.
    if (out0 == out1) continue;
    // Linear interpolation along the segment. For example, (0, -10)-(100, 10) against a foot line
    // at -1 crosses at x = 0 + 9 x 100 / 20 = 45.
    const float x = x0 + (e - y0) * (x1 - x0) / (y1 - y0);
    // LAST_EXIT starts at -1e30 (and RECST resets it), so a curve's first crossing on an edge
    // always passes the merge test.
    if (!(x >= SHOWN.FRAME_XLO && x <= SHOWN.FRAME_XHI) || std::fabs(x - LAST_EXIT[edge]) < EXIT_MERGE) continue;
    LAST_EXIT[edge] = x;
    EXIT_ARROW(x, foot);
  }
}

}  // namespace

//----------------------------------------------------------------------------
// Tick spacing and decimals
//----------------------------------------------------------------------------

void SETDELTA(float A, float B, float& DELTA, int32_t& NMINOR) {
  // The absolute difference makes a reversed range give the same spacing.
  const float R = std::fabs(B - A);
  DELTA = R / 5.0f;
  NMINOR = 1;
  // R = 0 (A equal to B) leaves DELTA at 0, which DRAW_RECTANGULAR_AXES reports on its message
  // page. Any R from 0.01 to 10000 matches some row, since the last row starts at 0.01.
  if (R > 10000.0f || R < 0.01f) return;
  for (const Spacing& s : SPACINGS) {
    if (R >= s.atLeast) {
      DELTA = s.delta;
      NMINOR = s.minor;
      return;
    }
  }
}

void FNDN(float X, int32_t& N) {
  // f is X's distance from the nearest whole number. For X = 2.75: f = 0.25, 10f = 2.5 is not
  // whole, 100f = 25 is, so N = 2. Anything finer is capped at 3.
  const float f = std::fabs(X - whole(X));
  if (f < 0.0001f) {
    N = 0;
  } else if (std::fabs(10.0f * f - whole(10.0f * f)) < 0.0001f) {
    N = 1;
  } else if (std::fabs(100.0f * f - whole(100.0f * f)) < 0.0001f) {
    N = 2;
  } else {
    N = 3;
  }
}

void FNDDIGITS(float A, float B, int32_t& N) {
  int32_t na = 0, nb = 0;
  FNDN(A, na);
  FNDN(B, nb);
  // With an anchor of 0, as AXES_FOR passes, N is simply the spacing's decimals: a delta of 0.05
  // gives 2.
  N = std::max(na, nb);
}

//----------------------------------------------------------------------------
// Label texts
//----------------------------------------------------------------------------

void FIXZERO(FText<14>& TEXT) {
  // Positions are 1-based; a text without a point is left unchanged.
  int32_t point = 0;
  for (int32_t i = 1; i <= 14; ++i) {
    if (TEXT(i) == '.') {
      point = i;
      break;
    }
  }
  if (point == 0) return;
  // A blank right before the point becomes a zero, so " .5" reads "0.5".
  if (point > 1 && TEXT(point - 1) == ' ') TEXT(point - 1) = '0';
  if (point > 1 && TEXT(point - 1) == '-') {
    // "-.5" reads "-0.5": the sign moves one place left when there is room.
    if (point > 2 && TEXT(point - 2) == ' ') {
      TEXT(point - 2) = '-';
      TEXT(point - 1) = '0';
    }
  }
  // point == 14 is tested first, so position 15 is never read.
  if (point == 14 || TEXT(point + 1) == ' ') {
    // "12." reads "12": the point goes, the number moves right into its place.
    for (int32_t i = point; i >= 2; --i) TEXT(i) = TEXT(i - 1);
    TEXT(1) = ' ';
  }
}

void FIXEXP(FText<14>& TEXT) {
  int32_t e = 0;
  for (int32_t i = 1; i <= 14; ++i) {
    if (TEXT(i) == 'E') {
      e = i;
      break;
    }
  }
  // Texts without an E are left unchanged.
  if (e == 0) return;
  // Exponent: sign, then its digits without leading zeros.
  std::string exponent;
  int32_t i = e + 1;
  if (i <= 14 && (TEXT(i) == '+' || TEXT(i) == '-')) exponent.push_back(TEXT(i++));
  std::string digits;
  for (; i <= 14 && TEXT(i) != ' '; ++i) digits.push_back(TEXT(i));
  const size_t nonzero = digits.find_first_not_of('0');
  // An all-zero exponent keeps one "0". Traced: "0.120E+05" becomes mantissa "0.12" and exponent
  // "+5", giving "0.12E+5" right-justified in the 14 places.
  exponent += nonzero == std::string::npos ? std::string("0") : digits.substr(nonzero);
  // Mantissa: trailing zeros before the E dropped, but not the digit after the point.
  std::string mantissa(TEXT.sub(1, e - 1));
  const size_t first = mantissa.find_first_not_of(' ');
  mantissa = first == std::string::npos ? std::string() : mantissa.substr(first);
  const size_t point = mantissa.find('.');
  while (point != std::string::npos && mantissa.size() > point + 2 && mantissa.back() == '0') mantissa.pop_back();
  const std::string whole = mantissa + "E" + exponent;
  TEXT = std::string(static_cast<size_t>(std::max(0, 14 - static_cast<int32_t>(whole.size()))), ' ') + whole;
}

void FIX0(FText<14>& TEXT) {
  // Only the first non-blank in positions 1 to 13 is looked at; the loop returns there whether or
  // not it changed anything.
  for (int32_t i = 1; i < 14; ++i) {
    if (TEXT(i) == ' ') continue;
    // A lone "0." (end of text or a blank after it) becomes " 0": the zero moves one place right
    // and the point goes. "0.5" is not touched.
    const bool lone = TEXT(i) == '0' && TEXT(i + 1) == '.' && (i + 2 > 14 || TEXT(i + 2) == ' ');
    if (lone) {
      TEXT(i) = ' ';
      TEXT(i + 1) = '0';
    }
    return;
  }
}

void CENTRE(FText<14>& TEXT, int32_t N, int32_t& ODD) {
  int32_t first = 1, nch = 0;
  CHRCOUNT(TEXT, nch, N, first);
  ODD = 0;
  if (nch == 0) return;
  const std::string text(TEXT.sub(first, first + nch - 1));
  const int32_t free = N - nch;
  ODD = free % 2;
  // Free places are split in half, plus one when the text is odd. For N = 14 and 3 characters:
  // free 11, ODD 1, shift 6, text in 7..9. For 4 characters: free 10, ODD 0, shift 5, text in
  // 6..9.
  const int32_t shift = free / 2 + (nch % 2 == 1 ? 1 : 0);
  FText<14> centred;
  // The mins keep the text within the 14 places.
  centred.set_sub(std::min(shift + 1, 14), std::min(shift + nch, 14), text);
  TEXT = centred;
}

void AXISSTRING(FText<14>& TEXT, float VALUE, int32_t NDEC, int32_t& LEN) {
  const float magnitude = std::fabs(VALUE);
  // Values under 1e-6 in size are written as a bare "0", which LINXLAB checks for.
  if (magnitude < 0.000001f) {
    TEXT = "0";
    LEN = 1;
    return;
  }
  // Outside 0.00099 to 100000 the exponent form with 3 decimals is used; otherwise a fixed form
  // with NDEC held to 0..3.
  if (magnitude >= 100000.0f || magnitude < 0.00099f) {
    TEXT = EF::E(VALUE, 14, 3);
    FIXZERO(TEXT);
    FIXEXP(TEXT);
  } else {
    TEXT = EF::F(VALUE, 14, std::clamp(NDEC, 0, 3));
    FIXZERO(TEXT);
  }
  int32_t used = 0;
  COMMSUBS::LEFT_JUSTIFY(TEXT, 14, used);
  LEN = TEXT.len_trim();
}

//----------------------------------------------------------------------------
// Frame, ticks and labels
//----------------------------------------------------------------------------

GRAPH_FRAME AXES_FOR(float XLO, float XHI, float YLO, float YHI) {
  GRAPH_FRAME f;
  f.XAXLO = XLO;
  f.XAXHI = XHI;
  f.YAXLO = YLO;
  f.YAXHI = YHI;
  // For example, 0..3 gives DELTA 0.5 with 4 minors, and FNDDIGITS then gives 1 decimal.
  SETDELTA(f.XAXLO, f.XAXHI, f.XDELTA, f.NXMINOR);
  SETDELTA(f.YAXLO, f.YAXHI, f.YDELTA, f.NYMINOR);
  f.XORIGIN = 0.0f;
  f.YORIGIN = 0.0f;
  FNDDIGITS(f.XORIGIN, f.XDELTA, f.XDECIMALS);
  FNDDIGITS(f.YORIGIN, f.YDELTA, f.YDECIMALS);
  return f;
}

const GRAPH_FRAME& FRAME() { return SHOWN; }

void SET_FRAME(const GRAPH_FRAME& FRAME) { SHOWN = FRAME; }

void LINYCHRS(int32_t& MAXCH) {
  MAXCH = 0;
  // Formats each y label the way the axis will need and keeps the widest, because the frame's left
  // edge is placed from it. Its thresholds (10000, 0.01) and its zero text "0." differ from
  // AXISSTRING's. The loop relies on YDELTA > 0, which DRAW_RECTANGULAR_AXES checks before
  // calling.
  const float start = first_tick(SHOWN.YORIGIN, SHOWN.YDELTA, SHOWN.YAXLO);
  for (int32_t m = 0;; ++m) {
    const float t = start + static_cast<float>(m) * SHOWN.YDELTA;
    if (t > SHOWN.YAXHI) break;
    // start lies below YAXLO, so m = 0 is always skipped.
    if (t < SHOWN.YAXLO) continue;
    FText<14> text;
    const float magnitude = std::fabs(t);
    if (magnitude < SHOWN.YDELTA * 0.000001f) {
      text = "0.";
    } else if (magnitude >= 10000.0f || magnitude < 0.01f) {
      text = EF::E(t, 14, 3);
      FIXZERO(text);
      FIXEXP(text);
    } else {
      text = EF::F(SHOWN.YDECIMALS == 0 ? whole(t) : t, 14, 3);
      FIXZERO(text);
      // Keeps the first YDECIMALS + 10 places of the 14, plus one for the point. One decimal keeps
      // 12, cutting the last two places.
      const int32_t keep = SHOWN.YDECIMALS + 10 + (SHOWN.YDECIMALS > 0 ? 1 : 0);
      text = text.sub(1, std::min(keep, 14));
    }
    int32_t nch = 0, first = 1;
    CHRCOUNT(text, nch, 14, first);
    MAXCH = std::max(MAXCH, nch);
  }
}

void LINXLAB(float START) {
  // Labels stand nine character sizes below the frame's foot.
  const float y = SHOWN.FRAME_YLO - 9.0f * static_cast<float>(AXIS_CHAR_SIZE);
  for (int32_t m = 0;; ++m) {
    const float t = START + static_cast<float>(m) * SHOWN.XDELTA;
    if (t > SHOWN.XAXHI) break;
    if (t < SHOWN.XAXLO) continue;
    const float tx = PLOT_X(t);
    FText<14> text;
    int32_t len = 0;
    AXISSTRING(text, t, SHOWN.XDECIMALS, len);
    // A zero label skips centring and is written as one character just left of its tick.
    if (text == "0") {
      TEXT_AT(tx - 20.0f, y, AXIS_CHAR_SIZE, text.view(), 1);
      continue;
    }
    int32_t odd = 0;
    CENTRE(text, 14, odd);
    // The centred 14-place text starts 360 units left of the tick. An odd count of free places
    // moves it half a character further left: 24 units at size 8.
    float x = tx - 360.0f - static_cast<float>(AXIS_CHAR_SIZE * odd * 6 / 2);
    const float rightEnd = x + static_cast<float>(len * AXIS_CHAR_SIZE) * 6.375f;
    // A label reaching beyond FRAME_XHI + 200 moves left by that excess times len / 14. For
    // example, an excess of 70 with len 7 moves it 35.
    if (rightEnd > SHOWN.FRAME_XHI + 200.0f) x -= (rightEnd - SHOWN.FRAME_XHI - 200.0f) * static_cast<float>(len) / 14.0f;
    FIX0(text);
    TEXT_AT(x, y, AXIS_CHAR_SIZE, text.view(), 14);
  }
}

void LINYLAB(float START) {
  for (int32_t m = 0;; ++m) {
    const float t = START + static_cast<float>(m) * SHOWN.YDELTA;
    if (t > SHOWN.YAXHI) break;
    if (t < SHOWN.YAXLO) continue;
    FText<14> text;
    int32_t len = 0;
    AXISSTRING(text, t, SHOWN.YDECIMALS, len);
    FIX0(text);
    const float size = static_cast<float>(AXIS_CHAR_SIZE);
    // The label of a tick at the top of a frame that reaches the window's edge stays
    // inside the window, lowered by what would be cut off.
    const float highest = TEK613::WINDOW_TOP() - 9.0f * size * 5.0f / 7.0f - 2.0f;
    // Labels end 10 units left of the frame: 3 characters at size 8 start 166 units left of
    // FRAME_XLO. The text stands 2.5 sizes below its tick's height.
    TEXT_AT(SHOWN.FRAME_XLO - 10.0f - size * static_cast<float>(len) * 6.5f, std::min(PLOT_Y(t) - 2.5f * size, highest),
            AXIS_CHAR_SIZE, text.view(), len);
  }
}

void LINXAXIS() {
  TEK613::LCBAR(FRAME_COLOUR);
  SEGMENT(SHOWN.FRAME_XLO, SHOWN.FRAME_YLO, SHOWN.FRAME_XHI, SHOWN.FRAME_YLO);
  SEGMENT(SHOWN.FRAME_XLO, SHOWN.FRAME_YHI, SHOWN.FRAME_XHI, SHOWN.FRAME_YHI);
  // The zero line is drawn only when 0 lies strictly inside the x range.
  if (SHOWN.XAXLO < 0.0f && SHOWN.XAXHI > 0.0f) SEGMENT(PLOT_X(0.0f), SHOWN.FRAME_YLO, PLOT_X(0.0f), SHOWN.FRAME_YHI);
  const float start = first_tick(SHOWN.XORIGIN, SHOWN.XDELTA, SHOWN.XAXLO);
  auto tick = [](float t, float length) {
    const float x = PLOT_X(t);
    SEGMENT(x, SHOWN.FRAME_YLO, x, SHOWN.FRAME_YLO + length);
    SEGMENT(x, SHOWN.FRAME_YHI, x, SHOWN.FRAME_YHI - length);
  };
  for (int32_t m = 0;; ++m) {
    const float t = start + static_cast<float>(m) * SHOWN.XDELTA;
    // Major ticks only strictly inside the range; the ends are the frame's own sides.
    if (t >= SHOWN.XAXHI) break;
    if (t > SHOWN.XAXLO) tick(t, MAJOR_TICK);
    bool ended = false;
    for (int32_t j = 1; j <= SHOWN.NXMINOR; ++j) {
      // Minor ticks divide each spacing into NXMINOR + 1 parts: delta 0.5 with 4 minors puts them
      // 0.1 apart. Those before the first major tick are drawn too, since start lies below XAXLO.
      const float v = t + static_cast<float>(j) * SHOWN.XDELTA / static_cast<float>(SHOWN.NXMINOR + 1);
      if (v >= SHOWN.XAXHI) {
        ended = true;
        break;
      }
      if (v > SHOWN.XAXLO) tick(v, MINOR_TICK);
    }
    // The first minor tick reaching XAXHI ends all ticking.
    if (ended) break;
  }
  LINXLAB(start);
}

void LINYAXIS() {
  TEK613::LCBAR(FRAME_COLOUR);
  SEGMENT(SHOWN.FRAME_XLO, SHOWN.FRAME_YLO, SHOWN.FRAME_XLO, SHOWN.FRAME_YHI);
  SEGMENT(SHOWN.FRAME_XHI, SHOWN.FRAME_YLO, SHOWN.FRAME_XHI, SHOWN.FRAME_YHI);
  if (SHOWN.YAXLO < 0.0f && SHOWN.YAXHI > 0.0f) SEGMENT(SHOWN.FRAME_XLO, PLOT_Y(0.0f), SHOWN.FRAME_XHI, PLOT_Y(0.0f));
  const float start = first_tick(SHOWN.YORIGIN, SHOWN.YDELTA, SHOWN.YAXLO);
  auto tick = [](float t, float length) {
    const float y = PLOT_Y(t);
    SEGMENT(SHOWN.FRAME_XLO, y, SHOWN.FRAME_XLO + length, y);
    SEGMENT(SHOWN.FRAME_XHI, y, SHOWN.FRAME_XHI - length, y);
  };
  // Same stepping as LINXAXIS: majors strictly inside the range, minors until one reaches YAXHI.
  for (int32_t m = 0;; ++m) {
    const float t = start + static_cast<float>(m) * SHOWN.YDELTA;
    if (t >= SHOWN.YAXHI) break;
    if (t > SHOWN.YAXLO) tick(t, MAJOR_TICK);
    bool ended = false;
    for (int32_t j = 1; j <= SHOWN.NYMINOR; ++j) {
      const float v = t + static_cast<float>(j) * SHOWN.YDELTA / static_cast<float>(SHOWN.NYMINOR + 1);
      if (v >= SHOWN.YAXHI) {
        ended = true;
        break;
      }
      if (v > SHOWN.YAXLO) tick(v, MINOR_TICK);
    }
    if (ended) break;
  }
  LINYLAB(start);
}

void DRAW_RECTANGULAR_AXES(const GRAPH_FRAME& FRAME, int32_t LEGEND_SPACE) {
  // F aliases SHOWN, so every adjustment below lands in the frame that FRAME() returns afterwards.
  SHOWN = FRAME;
  GRAPH_FRAME& F = SHOWN;
  if (F.YAXHI <= F.YAXLO) return axes_fault("YAXLO= " + EF::E(F.YAXLO, 15, 7) + ", YAXHI= " + EF::E(F.YAXHI, 15, 7));
  if (F.XDELTA <= 0.0f || F.YDELTA <= 0.0f) {
    return axes_fault("XDELTA= " + EF::E(F.XDELTA, 15, 7) + ", YDELTA= " + EF::E(F.YDELTA, 15, 7));
  }
  // Equal x bounds are widened by 10% each way: 5..5 becomes 4.5..5.5.
  if (F.XAXLO == F.XAXHI) {
    F.XAXLO = 0.9f * F.XAXLO;
    F.XAXHI = 1.1f * F.XAXHI;
  }
  if (F.XAXHI < F.XAXLO) std::swap(F.XAXLO, F.XAXHI);
  // These are reset on every call, overriding any earlier setting.
  MINOR_TICK = 25.0f;
  MAJOR_TICK = 50.0f;
  AXIS_CHAR_SIZE = 8;
  FRAME_COLOUR = 7;
  int32_t maxch = 0;
  // Label width must be known before the frame's left edge can be placed.
  LINYCHRS(maxch);
  const float xl = F.PAGE_XLO + 130.0f;
  // With the default page, size 8 and 4-character labels: xl = -1570 and FRAME_XLO = -1490 + 208 =
  // -1282.
  F.FRAME_XLO = xl + 80.0f + static_cast<float>(AXIS_CHAR_SIZE * maxch) * 6.5f;
  F.FRAME_XHI = F.PAGE_XHI - 50.0f - (LEGEND_SPACE == 1 ? 450.0f : 0.0f);
  F.FRAME_YLO = F.PAGE_YLO + 220.0f;
  // Each title line takes 80 units off the top.
  F.FRAME_YHI = F.PAGE_YHI - static_cast<float>(F.NTITLE) * 80.0f - 50.0f;
  // An edge that lands outside the page box falls back to a fixed margin from the page's edge.
  if (F.FRAME_XLO < F.PAGE_XLO || F.FRAME_XLO > F.PAGE_XHI) F.FRAME_XLO = F.PAGE_XLO + 200.0f;
  if (F.FRAME_XHI > F.PAGE_XHI || F.FRAME_XHI < F.PAGE_XLO) F.FRAME_XHI = F.PAGE_XHI - 50.0f;
  if (F.FRAME_YLO < F.PAGE_YLO || F.FRAME_YLO > F.PAGE_YHI) F.FRAME_YLO = F.PAGE_YLO + 200.0f;
  if (F.FRAME_YHI > F.PAGE_YHI || F.FRAME_YHI < F.PAGE_YLO) F.FRAME_YHI = F.PAGE_YHI - 50.0f;
  // Scales come from the final edges. A frame of -1282..1200 over x 0..500 gives XSCALE = 2482 /
  // 500 = 4.964.
  F.XSCALE = (F.FRAME_XHI - F.FRAME_XLO) / (F.XAXHI - F.XAXLO);
  F.DATA_XMIN = F.XAXLO;
  F.DATA_XMAX = F.XAXHI;
  F.YSCALE = (F.FRAME_YHI - F.FRAME_YLO) / (F.YAXHI - F.YAXLO);
  F.DATA_YMIN = F.YAXLO;
  F.DATA_YMAX = F.YAXHI;
  // Axes are drawn only now because ticks and labels go through PLOT_X and PLOT_Y, which need the
  // scales.
  LINXAXIS();
  LINYAXIS();

  int32_t first = 1, nch = 0;
  CHRCOUNT(F.XTITLE, nch, 40, first);
  if (nch > 0) {
    // Centred under the frame at about 35 units a character, 180 units below its foot.
    TEKPLOT((F.FRAME_XLO + F.FRAME_XHI) / 2.0f - 35.0f * static_cast<float>(nch), F.FRAME_YLO - 180.0f);
    TEKCHAR(11, 0, F.XTITLE.sub(first, first + nch - 1), nch);
  }
  // CHRCOUNT resets first and nch, so reusing them is fine.
  CHRCOUNT(F.YTITLE, nch, 40, first);
  if (nch > 0) {
    // Centred along the frame's height at about 30 units a character, but never below -1250.
    const float y = std::max((F.FRAME_YLO + F.FRAME_YHI) / 2.0f - 30.0f * static_cast<float>(nch), -1250.0f);
    TEKPLOT(xl, y);
    TEKCHAR(11, 1, F.YTITLE.sub(first, first + nch - 1), nch);
  }
}

//----------------------------------------------------------------------------
// Curves
//----------------------------------------------------------------------------

CURVES::CURVES(const CURVE_STYLE& style) : before_(STYLE_NOW) { STYLE_NOW = style; }
// Restores the style saved by the constructor, so nested CURVES undo in reverse order.
CURVES::~CURVES() { STYLE_NOW = before_; }

// For example, with DATA_XMIN 0, XSCALE 4.964 and FRAME_XLO -1282, x = 100 maps to -785.6.
float PLOT_X(float x) { return (x - SHOWN.DATA_XMIN) * SHOWN.XSCALE + SHOWN.FRAME_XLO; }
float PLOT_Y(float y) { return (y - SHOWN.DATA_YMIN) * SHOWN.YSCALE + SHOWN.FRAME_YLO; }

// Resets the dash phase and the exit memory, so a new curve starts its pattern afresh and gets its
// own arrows.
void RECST(float X, float Y) {
  ZOOM_WINDOW::PLT(PLOT_X(X), PLOT_Y(Y));
  DASH_PHASE = 0.0f;
  LAST_EXIT[0] = LAST_EXIT[1] = -1.0e30f;
  XLAST = X;
  YLAST = Y;
}

void RECLIN(float X, float Y, int32_t STYLE) {
  float x0 = 0.0f, y0 = 0.0f, x1 = X, y1 = Y;
  // In mode '0' both ends are taken as plot units, with no mapping, gap handling, exit arrows or
  // rejection.
  if (FRAME_MODE == '0') {
    x0 = XLAST;
    y0 = YLAST;
  } else {
    // A gap point is only recorded; the next real point then restarts the curve through RECST
    // instead of joining across.
    if (Y > 1.0e38f) {
      XLAST = X;
      YLAST = Y;
      return;
    }
    if (YLAST > 1.0e38f) {
      RECST(X, Y);
      return;
    }
    PENX = PLOT_X(XLAST);
    PENY = PLOT_Y(YLAST);
    x0 = PENX;
    y0 = PENY;
    x1 = PLOT_X(X);
    y1 = PLOT_Y(Y);
    // Points that map to the same plot position draw nothing.
    if (x0 == x1 && y0 == y1) return;
    if (STYLE_NOW.MARK_EXITS) mark_exits(x0, y0, x1, y1);
    // Both ends beyond the same side of the frame: nothing of the segment shows.
    const bool left = x0 < SHOWN.FRAME_XLO && x1 < SHOWN.FRAME_XLO, right = x0 > SHOWN.FRAME_XHI && x1 > SHOWN.FRAME_XHI;
    const bool below = y0 < SHOWN.FRAME_YLO && y1 < SHOWN.FRAME_YLO, above = y0 > SHOWN.FRAME_YHI && y1 > SHOWN.FRAME_YHI;
    // Only segments wholly beyond one side are dropped; partly visible ones are drawn whole and
    // left to the clip set through ZOOM_WINDOW.
    if (left || right || below || above) {
      XLAST = X;
      YLAST = Y;
      return;
    }
  }
  ZOOM_WINDOW::PLT(x0, y0);
  // Styles outside 1 to 4 draw solid.
  if (STYLE < 1 || STYLE > 4) {
    ZOOM_WINDOW::VCT(x1, y1);
  } else {
    // Dashes from the start (or from where the last segment left the pattern); what is
    // left after the last full gap is a shorter dash.
    const float dash = DASHES[STYLE - 1][0], period = dash + DASHES[STYLE - 1][1];
    const float length = std::hypot(x1 - x0, y1 - y0);
    const float ux = (x1 - x0) / length, uy = (y1 - y0) / length;
    float p = STYLE_NOW.DASHES_CONTINUE ? DASH_PHASE : 0.0f;
    // Style 1 (dash 90, gap 50) over 200 units from phase 0 draws 0..90, skips 90..140 and draws
    // 140..200. It ends with p = 60, so a continued pattern has 30 units of dash left.
    for (float s = 0.0f; s < length;) {
      const bool inDash = p < dash;
      const float step = inDash ? dash - p : period - p;
      const float e = std::min(s + step, length);
      if (inDash) {
        ZOOM_WINDOW::PLT(x0 + ux * s, y0 + uy * s);
        ZOOM_WINDOW::VCT(x0 + ux * e, y0 + uy * e);
      }
      if (s + step >= length) {
        p += length - s;  // the segment ends inside this dash or gap
        break;
      }
      p = inDash ? dash : 0.0f;  // on to the next dash or gap, exactly at its start
      s += step;
    }
    DASH_PHASE = p;
  }
  XLAST = X;
  YLAST = Y;
}

void STYLED_LINE(float X0, float Y0, float X1, float Y1, int32_t STYLE) {
  // Mode '0' draws in plot units for this one segment. It leaves XLAST, YLAST at (X1, Y1), so a
  // RECLIN after it continues from that point read as data.
  const char mode = FRAME_MODE;
  FRAME_MODE = '0';
  XLAST = X0;
  YLAST = Y0;
  DASH_PHASE = 0.0f;
  RECLIN(X1, Y1, STYLE);
  FRAME_MODE = mode;
}

void TEKARROW(float X, float Y) {
  const float y = std::clamp(Y, SHOWN.FRAME_YLO, SHOWN.FRAME_YHI);
  // The shaft is 7 parallel strokes rising 150 units from the tip. The head is 7 strokes up-left
  // and 5 up-right, each 25 units.
  for (int32_t k = -3; k <= 3; ++k) SEGMENT(X + static_cast<float>(k), y + 150.0f, X + static_cast<float>(k), y);
  for (int32_t k = -3; k <= 3; ++k) {
    const float d = static_cast<float>(k);
    SEGMENT(X + d, y + d, X - 25.0f + d, y + 25.0f + d);
  }
  for (int32_t k = -2; k <= 2; ++k) {
    const float d = static_cast<float>(k);
    SEGMENT(X + d, y + d, X + 25.0f + d, y + 25.0f + d);
  }
}

void EXIT_ARROW(float X, bool BELOW) {
  // Keeps the head inside the frame's width. The max keeps clamp's upper bound no lower than its
  // lower one when the frame is narrower than two barbs.
  const float x = std::clamp(X, SHOWN.FRAME_XLO + EXIT_BARB, std::max(SHOWN.FRAME_XLO + EXIT_BARB, SHOWN.FRAME_XHI - EXIT_BARB));
  // On the foot the shaft rises into the frame and the head points down onto the edge; on the top
  // both are mirrored. The shaft is 45 units and the barbs 12 wide and 18 high.
  const float tip = BELOW ? SHOWN.FRAME_YLO : SHOWN.FRAME_YHI, back = BELOW ? 1.0f : -1.0f;
  SEGMENT(x, tip + back * EXIT_MARK, x, tip);
  SEGMENT(x, tip, x - EXIT_BARB, tip + back * 1.5f * EXIT_BARB);
  SEGMENT(x, tip, x + EXIT_BARB, tip + back * 1.5f * EXIT_BARB);
}

}  // namespace RECTANGULAR_PLOT_CLASS
