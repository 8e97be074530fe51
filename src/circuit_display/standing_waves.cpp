#include "circuit_display/standing_waves.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <string>

#include "circuit_display/circuit_graphics.h"
#include "graphs/rectangular_plot.h"
#include "menus/std_menus.h"
#include "model/physical_constants.h"
#include "model/tl_solver.h"
#include "screen/plot/tek613.h"
#include "screen/plot/zoom_window.h"
#include "support/complex.h"
#include "support/edit_formats.h"

namespace CIRCUIT_GRAPHICS_CLASS {

namespace TL = TL_SOLVER_CLASS;
namespace EF = EDIT_FORMATS;
using TEK613::TEKCHAR;
using TEK613::TEKPLOT;
using TEK613::TEKVECT;
using TEK613::SEGMENT;
using TEK613::TEXT_AT;

namespace {

namespace RP = RECTANGULAR_PLOT_CLASS;

constexpr float ARROW = 20.0f;
constexpr float VOLTAGE_HEIGHT = 500.0f;
constexpr float CURRENT_HEIGHT = 475.0f;
constexpr float TIP = 30.0f;          // the value axis runs this far above the graph's height
constexpr int32_t LABEL_SIZE = 8;
constexpr float LABEL_MARGIN = 8.0f;  // kept free about a label
constexpr float LABEL_STEP = 10.0f;   // the grid of places a label may move to

// Where one line's graph stands and how it is sampled.
struct WaveGraph {
  float x0 = 0.0f, y0 = 0.0f;  // origin
  float lx = 0.0f;             // drawn extent of the line
  int32_t steps = 1;           // N samples after the first
};

// A label of a graph ("#n", "V" or "I", "+180", "-180") and where it stands; not shown
// when no place clear of the other graphs is left for a label the page can do without.
struct WaveLabel {
  float x = 0.0f, y = 0.0f;
  bool shown = false;
};
struct WaveLabels {
  WaveLabel number, letter, plus, minus;
};

// The largest |a| + |b| over all lines; 0 when every wave is zero.
float largest_wave() {
  float vmax = 0.0f;
  for (int32_t k = 1; k <= std::min(TL::NLINES, TL::MAX_LINES); ++k) {
    vmax = std::max(vmax, CABS(TL::VWAVES(2 * k - 1)) + CABS(TL::VWAVES(2 * k)));
  }
  return vmax;
}

// The top of the current graphs, one for all: VMAX / Z of line 1, so that a current of
// that line stands as high as its voltage; when a line of lower impedance carries more,
// its largest current (|a| + |b|) / Z, up to twice that. Twice as high as the voltage's
// axis is as far as a current was ever let run above it: that room is now inside the
// graph; a current higher still is cut at the graph's top, and marked there.
float current_top(float VMAX) {
  float base = VMAX / TL::ZCHAR(1);
  if (!std::isfinite(base) || base < 0.0f) base = 0.0f;
  float imax = base;
  for (int32_t k = 1; k <= std::min(TL::NLINES, TL::MAX_LINES); ++k) {
    if (TL::LENGTH(k) == 0.0f || !(TL::ZCHAR(k) > 0.0f)) continue;
    const float i = (CABS(TL::VWAVES(2 * k - 1)) + CABS(TL::VWAVES(2 * k))) / TL::ZCHAR(k);
    if (std::isfinite(i)) imax = std::max(imax, i);
  }
  return base > 0.0f ? std::min(imax, 2.0f * base) : imax;
}

// Cannot happen: a circuit that can be drawn has both ends of every line, apart.
void zero_length_line() { assert(!"FATAL ERROR: ZERO LENGTH TRANSMISSION LINE?"); }

// Origin, drawn extent and sampling of line I; the stubs' graphs stand side by side,
// 600 higher.
WaveGraph wave_graph(int32_t I) {
  int32_t js = 0, je = 0;
  LINE_ENDS(I, js, je);
  if (js == 0 || je == 0 || (XJXN(je) == XJXN(js) && YJXN(je) == YJXN(js))) {
    zero_length_line();
    return {};
  }
  WaveGraph g;
  g.lx = XJXN(je) - XJXN(js);
  g.x0 = XJXN(js);
  // Above the room the stubs rise into, and the line numbers under the graph.
  g.y0 = YJXN(js) + WIRE_GAP + STUB_ROOM + 100.0f;
  if (TL::ITYPE(I) == 2) {
    int32_t k = 0;
    for (int32_t i = 1; i <= I; ++i) k += TL::ITYPE(i) == 2 ? 1 : 0;
    float s = 0.0f;
    ADD_LENGTHS(I, s);
    g.x0 = XJXN(1) + 500.0f + static_cast<float>(k - 1) * 50.0f + s;
    g.y0 += 600.0f;
  }
  // A hundredth of the free-space wavelength a step; a shorter line gets one step.
  const float step = PHYSICAL_CONSTANTS_CLASS::C0 / (TL::FREQ * PHYSICAL_CONSTANTS_CLASS::HZ_PER_MHZ) / 100.0f;
  const float n = TL::LENGTH(I) / step;
  g.steps = std::isfinite(n) && n >= 1.0f ? static_cast<int32_t>(std::min(n, 1.0e6f)) : 1;
  return g;
}

// The legend line of line I at the upper left: "Line #" I2, and the standing-wave ratio.
// Rows 7 and on would run down into the graphs of the lines (from y = 580 down): they
// stand in a second column right of the graphs instead, from the top again.
constexpr int32_t LEGEND_ROWS = 6;
void legend_place(int32_t I, float& x, float& y) {
  x = I <= LEGEND_ROWS ? -1750.0f : XRIGHT - 350.0f;
  y = 1200.0f - 100.0f * static_cast<float>(I <= LEGEND_ROWS ? I : I - LEGEND_ROWS);
}

void swr_legend(int32_t I, const char* name) {
  TEK613::LCBAR(7);
  float x = 0.0f, y = 0.0f;
  legend_place(I, x, y);
  TEXT_AT(x, y, 7, "Line #" + EF::I(I, 2), 30);
  TEXT_AT(x + 350.0f, y, 7, SWR_TEXT(name, I), 22);
}

//----------------------------------------------------------------------------
// The labels of the graphs, clear of each other's axes
//----------------------------------------------------------------------------

struct Stroke {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
};
struct Area {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
};

// The axes of a graph as drawn: the distance axis and the value axis up to HEIGHT + TIP,
// each with its arrow head.
int32_t arrow_strokes(const WaveGraph& g, float height, Stroke* out) {
  const float tipX = g.x0 + g.lx, tipY = g.y0 + height + TIP;
  out[0] = {g.x0, g.y0, tipX, g.y0};
  out[1] = {tipX, g.y0, tipX - ARROW, g.y0 + ARROW};
  out[2] = {tipX, g.y0, tipX - ARROW, g.y0 - ARROW};
  out[3] = {g.x0, g.y0, g.x0, tipY};
  out[4] = {g.x0, tipY, g.x0 + ARROW, tipY - ARROW};
  out[5] = {g.x0, tipY, g.x0 - ARROW, tipY - ARROW};
  return 6;
}

// Whether the stroke runs through the inside of the area (along its edge is not through).
bool stroke_through(const Stroke& s, const Area& a) {
  float t0 = 0.0f, t1 = 1.0f;
  const float dx = s.x1 - s.x0, dy = s.y1 - s.y0;
  const float p[4] = {-dx, dx, -dy, dy};
  const float q[4] = {s.x0 - a.x0, a.x1 - s.x0, s.y0 - a.y0, a.y1 - s.y0};
  for (int32_t i = 0; i < 4; ++i) {
    if (p[i] == 0.0f) {
      if (q[i] <= 0.0f) return false;
    } else if (p[i] < 0.0f) {
      t0 = std::max(t0, q[i] / p[i]);
    } else {
      t1 = std::min(t1, q[i] / p[i]);
    }
  }
  return t0 < t1;
}

Area text_area(float x, float y, int32_t size, int32_t n) {
  Area a{};
  TEK613::TEXT_BOX(x, y, size, n, a.x0, a.y0, a.x1, a.y1);
  return a;
}

// What a label keeps clear of on its page: the arrows of every graph, the labels placed
// before it and the legend.
struct Obstacles {
  Stroke strokes[6 * TL::MAX_LINES];
  int32_t nstrokes = 0;
  Area areas[5 * TL::MAX_LINES + 2 * TL::MAX_LINES];
  int32_t nareas = 0;
  // The graphs themselves, kept out of by a label that belongs inside its own (all but
  // graph `own`) while `graphsToo`.
  Area graphs[TL::MAX_LINES + 1];
  bool graphsToo = false;
  int32_t own = 0;
  // And what the page drew before the graphs (the schematic), as the plot layer kept it.
  int32_t drawnBefore = 0;
  bool clear(const Area& box, float margin = LABEL_MARGIN) const {
    const Area wide{box.x0 - margin, box.y0 - margin, box.x1 + margin, box.y1 + margin};
    const float top = TEK613::WINDOW_TOP(), right = TEK613::WINDOW_RIGHT();
    if (box.x0 < -right || box.x1 > right || box.y0 < -top || box.y1 > top) return false;
    for (int32_t i = 0; i < nstrokes; ++i) {
      if (stroke_through(strokes[i], wide)) return false;
    }
    auto meets = [&wide](const Area& a) { return a.x0 < wide.x1 && wide.x0 < a.x1 && a.y0 < wide.y1 && wide.y0 < a.y1; };
    // From another label, the gap of a character's half, so that the two read apart.
    const float gap = 2.5f * margin;
    for (int32_t i = 0; i < nareas; ++i) {
      const Area& a = areas[i];
      if (a.x0 < box.x1 + gap && box.x0 - gap < a.x1 && a.y0 < box.y1 + gap && box.y0 - gap < a.y1) return false;
    }
    for (int32_t i = 1; graphsToo && i <= TL::MAX_LINES; ++i) {
      if (i != own && graphs[i].x1 > graphs[i].x0 && meets(graphs[i])) return false;
    }
    return !TEK613::ANY_DRAWN_MEETS(wide.x0, wide.y0, wide.x1, wide.y1, drawnBefore, [&](const TEK613::DRAWN_ITEM& d) {
      return !d.click && (d.box ? meets({d.x0, d.y0, d.x1, d.y1}) : stroke_through({d.x0, d.y0, d.x1, d.y1}, wide));
    });
  }
  void take(const Area& a) {
    if (nareas < static_cast<int32_t>(std::size(areas))) areas[nareas++] = a;
  }
};

// A label of n characters at its own place (x, y) when that is clear, else at the clear
// place nearest it within dx of DXLO..DXHI and dy of DYLO..DYHI (a step up or down counting
// three along); false when there is none.
bool place_label(Obstacles& o, int32_t n, float x, float y, float dxlo, float dxhi, float dylo, float dyhi,
                 WaveLabel& label) {
  float best = 1.0e30f, bx = x, by = y;
  // Its own place may touch what is there ("-180" stands on its axis); a place it moves
  // to keeps a margin.
  if (o.clear(text_area(x, y, LABEL_SIZE, n), 0.0f)) best = 0.0f;
  for (float dy = std::ceil(dylo / LABEL_STEP) * LABEL_STEP; dy <= dyhi; dy += LABEL_STEP) {
    for (float dx = std::ceil(dxlo / LABEL_STEP) * LABEL_STEP; dx <= dxhi; dx += LABEL_STEP) {
      const float cost = std::fabs(dx) + 3.0f * std::fabs(dy);
      if (cost >= best || !o.clear(text_area(x + dx, y + dy, LABEL_SIZE, n))) continue;
      best = cost;
      bx = x + dx;
      by = y + dy;
    }
  }
  label.shown = best < 1.0e30f;
  label.x = label.shown ? bx : x;
  label.y = label.shown ? by : y;
  if (label.shown) o.take(text_area(label.x, label.y, LABEL_SIZE, n));
  return label.shown;
}

// The graphs of the page and their labels. Each label stands at its own place unless an
// arrow of a graph or another label runs through it there; then at the clear place
// nearest it. A line's number is always written (at its own place when nothing is
// clear); the quantity's letter, and the phase's "+180" and "-180" (which keep out of
// the other graphs), are left out of a graph too narrow to hold them: the row's other
// graphs show the same.
void lay_out_waves(float height, bool letters, bool phases, int32_t drawnBefore, WaveGraph* graphs,
                   WaveLabels* labels) {
  const int32_t n = std::min(TL::NLINES, TL::MAX_LINES);
  Obstacles o;
  o.drawnBefore = drawnBefore;
  for (int32_t i = 1; i <= n; ++i) {
    labels[i] = WaveLabels();
    if (TL::LENGTH(i) == 0.0f) continue;
    graphs[i] = wave_graph(i);
    o.nstrokes += arrow_strokes(graphs[i], height, o.strokes + o.nstrokes);
    o.graphs[i] = {graphs[i].x0, graphs[i].y0, graphs[i].x0 + graphs[i].lx, graphs[i].y0 + height + TIP};
    float x = 0.0f, y = 0.0f;
    legend_place(i, x, y);
    o.take(text_area(x, y, 7, 8));
    o.take(text_area(x + 350.0f, y, 7, 13));
  }
  for (int32_t i = 1; i <= n; ++i) {
    if (TL::LENGTH(i) == 0.0f) continue;
    const WaveGraph& g = graphs[i];
    const int32_t digits = static_cast<int32_t>(NUMBER_TEXT(i).size()) + 1;
    if (!place_label(o, digits, g.x0 + 50.0f, g.y0 - 80.0f, -100.0f, std::max(g.lx, 100.0f), -20.0f, 20.0f,
                     labels[i].number)) {
      labels[i].number.shown = true;
    }
  }
  for (int32_t i = 1; i <= n && letters; ++i) {
    if (TL::LENGTH(i) == 0.0f) continue;
    const WaveGraph& g = graphs[i];
    place_label(o, 1, g.x0 - 80.0f, g.y0 + height + TIP - 100.0f, -100.0f, 150.0f, 100.0f - height, 0.0f,
                labels[i].letter);
  }
  for (int32_t i = 1; i <= n && phases; ++i) {
    if (TL::LENGTH(i) == 0.0f) continue;
    const WaveGraph& g = graphs[i];
    // The heights of 1.1111112 x (+-180) + 200.00002 above the origin.
    const float reach = std::max(g.lx, 100.0f);
    const Obstacles before = o;
    o.graphsToo = true;
    o.own = i;
    const bool plus = place_label(o, 4, g.x0 + 40.0f, g.y0 + 1.1111112f * 180.0f + 200.00002f, -260.0f, reach, -40.0f,
                                  10.0f, labels[i].plus);
    const bool minus = place_label(o, 4, g.x0 + 40.0f, g.y0 + 1.1111112f * -180.0f + 200.00002f, -260.0f, reach,
                                   -10.0f, 40.0f, labels[i].minus);
    o.graphsToo = false;
    if (!plus || !minus) {
      // The two go together.
      o = before;
      labels[i].plus.shown = labels[i].minus.shown = false;
    }
  }
}

// The distance and value axes of a graph, with arrow heads, "z", the quantity's letter
// and the line number.
void wave_axes(const WaveGraph& g, float height, int32_t I, const char* letter, const WaveLabels& labels) {
  const float tipX = g.x0 + g.lx;
  SEGMENT(g.x0, g.y0, tipX, g.y0);
  SEGMENT(tipX, g.y0, tipX - ARROW, g.y0 + ARROW);
  SEGMENT(tipX, g.y0, tipX - ARROW, g.y0 - ARROW);
  if (tipX > 1550.0f) TEXT_AT(tipX, g.y0 - 60.0f, 8, "z", 1);
  const float tipY = g.y0 + height + TIP;
  SEGMENT(g.x0, g.y0, g.x0, tipY);
  SEGMENT(g.x0, tipY, g.x0 + ARROW, tipY - ARROW);
  SEGMENT(g.x0, tipY, g.x0 - ARROW, tipY - ARROW);
  if (letter != nullptr && labels.letter.shown) TEXT_AT(labels.letter.x, labels.letter.y, LABEL_SIZE, letter, 1);
  TEXT_AT(labels.number.x, labels.number.y, LABEL_SIZE, std::string("#").append(NUMBER_TEXT(I)), 10);
}

// The plotting frame over line I's graph, distance in metres across, values up to TOP
// above the axis; the curve is cut at the graph's edges, with an arrow where it would
// leave.
void wave_frame(const WaveGraph& g, int32_t I, float top, float ymin, float yscale) {
  ZOOM_WINDOW::ZOOMCLIP(g.x0, g.y0, g.x0 + g.lx, g.y0 + top);
  RP::GRAPH_FRAME frame;
  frame.FRAME_XLO = g.x0;
  frame.FRAME_XHI = g.x0 + g.lx;
  frame.DATA_XMIN = 0.0f;
  frame.XSCALE = g.lx / TL::LENGTH(I);
  frame.FRAME_YLO = g.y0;
  frame.FRAME_YHI = g.y0 + top;
  frame.DATA_YMIN = ymin;
  frame.YSCALE = yscale;
  RP::SET_FRAME(frame);
}

// The window's clip again once a curve is drawn.
void wave_frame_done() { ZOOM_WINDOW::ZOOMCLIP(-1750.0f, -1200.0f, 1750.0f, 1200.0f); }

// The phase along line I, dashed, between the "+180" and "-180" labels.
void phase_curve(const WaveGraph& g, int32_t I, float height, void (*phase)(int32_t, float, float&),
                 const WaveLabels& labels) {
  TEK613::LCBAR(PHASE_COLOUR);
  if (labels.plus.shown) TEXT_AT(labels.plus.x, labels.plus.y, LABEL_SIZE, "+180", 4);
  if (labels.minus.shown) TEXT_AT(labels.minus.x, labels.minus.y, LABEL_SIZE, "-180", 4);
  wave_frame(g, I, height, -180.0f, height / 360.0f);
  const RP::CURVES curves({.MARK_EXITS = true});
  for (int32_t k = 0; k <= g.steps - 1; ++k) {
    const float z = TL::LENGTH(I) * (static_cast<float>(k) * g.lx / static_cast<float>(g.steps)) / g.lx;
    float p = 0.0f;
    phase(I, z, p);
    if (k == 0) {
      RP::RECST(z, p);
    } else {
      RP::RECLIN(z, p, 4);
    }
  }
  wave_frame_done();
}

// The layout of the page being drawn: made once for it by DRAW_VOLTAGE, DRAW_CURRENT
// or DRAW_VOLTAGE_AND_CURRENT, afresh for every graph drawn on its own.
struct WaveLayout {
  WaveGraph graphs[TL::MAX_LINES + 1];
  WaveLabels labels[TL::MAX_LINES + 1];
  float height = 0.0f;
  bool letters = false, phases = false;
};
WaveLayout LAYOUT;
bool LAYOUT_HELD = false;

// The labels keep clear of the schematic too when the page is laid out before its
// first graph is drawn.
const WaveLayout& layout_for(float height, bool letters, bool phases, int32_t drawnBefore = 0) {
  if (!LAYOUT_HELD || LAYOUT.height != height || LAYOUT.letters != letters || LAYOUT.phases != phases) {
    LAYOUT.height = height;
    LAYOUT.letters = letters;
    LAYOUT.phases = phases;
    lay_out_waves(height, letters, phases, drawnBefore, LAYOUT.graphs, LAYOUT.labels);
  }
  return LAYOUT;
}

// Holds one layout while a page is drawn.
struct HeldLayout {
  HeldLayout(float height, bool letters, bool phases) {
    LAYOUT_HELD = false;
    layout_for(height, letters, phases, TEK613::CAPTURING ? TEK613::DRAWN_COUNT : 0);
    LAYOUT_HELD = true;
  }
  ~HeldLayout() { LAYOUT_HELD = false; }
  HeldLayout(const HeldLayout&) = delete;
  HeldLayout& operator=(const HeldLayout&) = delete;
};

}  // namespace

std::string SWR_TEXT(const char* name, int32_t I) {
  const float forward = CABS(TL::VWAVES(2 * I - 1)), backward = CABS(TL::VWAVES(2 * I));
  const float a = forward + backward, b = std::fabs(forward - backward);
  const std::string prefix = std::string(name) + "=";
  if (b == 0.0f) return prefix + "Infinity";
  const float s = a / b;
  if (s < 10.0f) return prefix + EF::F(s, 7, 4);
  if (s < 100.0f) return prefix + EF::F(s, 7, 3);
  if (s < 1000.0f) return prefix + EF::F(s, 7, 2);
  if (s < 10000.0f) return prefix + EF::F(s, 7, 1);
  return prefix + "Infinity";
}

void DRAW_LINE_VOLTAGE(int32_t I, int32_t MODE, int32_t ALONE, float VMAX) {
  if (TL::LENGTH(I) == 0.0f) return;
  const WaveLayout& page = layout_for(VOLTAGE_HEIGHT, ALONE != 0, MODE == 2);
  const WaveGraph g = page.graphs[I];
  TEK613::LCBAR(7);
  WRITE_THE_FREQUENCY(XLEFT + 600.0f, YJXN(1) - 100.0f);
  TEK613::LCBAR(VOLTAGE_COLOUR);
  TEXT_AT(XLEFT + 600.0f, YJXN(1) - 200.0f, 8, "Voltage amplitude as a function of distance.", 44);
  if (MODE == 2) {
    TEK613::LCBAR(PHASE_COLOUR);
    TEXT_AT(XLEFT + 600.0f, YJXN(1) - 300.0f, 8, "Voltage phase as a function of distance.", 40);
  }
  TEK613::LCBAR(VOLTAGE_COLOUR);
  wave_axes(g, VOLTAGE_HEIGHT, I, ALONE != 0 ? "V" : nullptr, page.labels[I]);
  // With every wave zero (a generator of 0 V) the curve lies flat on the axis. No
  // voltage of a line exceeds its |a| + |b|, nor that VMAX: the curve stays in its graph.
  const float scale = VMAX > 0.0f ? VOLTAGE_HEIGHT / VMAX : 0.0f;
  for (int32_t k = 0; k <= g.steps; ++k) {
    const float xs = static_cast<float>(k) * g.lx / static_cast<float>(g.steps);
    const float z = TL::LENGTH(I) * xs / g.lx;
    float v = 0.0f;
    TL::FIND_V(I, z, v);
    if (k == 0) {
      TEKPLOT(g.x0 + xs, g.y0 + v * scale);
    } else {
      TEKVECT(g.x0 + xs, g.y0 + v * scale);
    }
  }
  if (MODE == 2) phase_curve(g, I, VOLTAGE_HEIGHT, TL::FIND_VPHASE, page.labels[I]);
  swr_legend(I, "VSWR");
}

void DRAW_LINE_CURRENT(int32_t I, int32_t MODE, int32_t ALONE, float VMAX) {
  if (TL::LENGTH(I) == 0.0f) return;
  // With the voltage, the current is drawn on the voltage's axes.
  const WaveLayout& page =
      ALONE == 1 ? layout_for(CURRENT_HEIGHT, true, MODE == 2) : layout_for(VOLTAGE_HEIGHT, false, MODE == 2);
  const WaveGraph g = page.graphs[I];
  TEK613::LCBAR(7);
  if (ALONE == 1) WRITE_THE_FREQUENCY(XLEFT + 600.0f, YJXN(1) - 100.0f);
  TEK613::LCBAR(CURRENT_COLOUR);
  const float captionY = YJXN(1) - (ALONE == 1 ? 200.0f : 300.0f);
  TEXT_AT(XLEFT + 600.0f, captionY, 8, "Current amplitude as a function of distance.", 44);
  if (MODE == 2) {
    TEK613::LCBAR(PHASE_COLOUR);
    TEXT_AT(XLEFT + 600.0f, captionY - 100.0f, 8, "Current phase as a function of distance.", 40);
  }
  TEK613::LCBAR(CURRENT_COLOUR);
  if (ALONE == 1) wave_axes(g, CURRENT_HEIGHT, I, "I", page.labels[I]);
  // One scale for every line's current.
  const float imax = current_top(VMAX);
  wave_frame(g, I, CURRENT_HEIGHT, 0.0f, imax > 0.0f ? CURRENT_HEIGHT / imax : 0.0f);
  {
    const RP::CURVES curves({.MARK_EXITS = true});
    for (int32_t k = 0; k <= g.steps; ++k) {
      const float z = TL::LENGTH(I) * (static_cast<float>(k) * g.lx / static_cast<float>(g.steps)) / g.lx;
      float current = 0.0f;
      TL::FIND_I(I, z, current);
      if (k == 0) {
        RP::RECST(z, current);
      } else {
        RP::RECLIN(z, current, ALONE == 1 ? 0 : 4);
      }
    }
  }
  wave_frame_done();
  if (MODE == 2) phase_curve(g, I, CURRENT_HEIGHT, TL::FIND_IPHASE, page.labels[I]);
  if (ALONE != 0) swr_legend(I, "ISWR");
}

void DRAW_VOLTAGE(int32_t MODE) {
  const float vmax = largest_wave();
  {
    const HeldLayout held(VOLTAGE_HEIGHT, true, MODE == 2);
    for (int32_t i = 1; i <= std::min(TL::NLINES, TL::MAX_LINES); ++i) DRAW_LINE_VOLTAGE(i, MODE, 1, vmax);
  }
  TEK613::TEKFLUSH(0);
}

void DRAW_CURRENT(int32_t MODE) {
  const float vmax = largest_wave();
  {
    const HeldLayout held(CURRENT_HEIGHT, true, MODE == 2);
    for (int32_t i = 1; i <= std::min(TL::NLINES, TL::MAX_LINES); ++i) DRAW_LINE_CURRENT(i, MODE, 1, vmax);
  }
  TEK613::TEKFLUSH(0);
}

void DRAW_VOLTAGE_AND_CURRENT() {
  const float vmax = largest_wave();
  {
    const HeldLayout held(VOLTAGE_HEIGHT, false, false);
    for (int32_t i = 1; i <= std::min(TL::NLINES, TL::MAX_LINES); ++i) DRAW_LINE_VOLTAGE(i, 1, 0, vmax);
    for (int32_t i = 1; i <= std::min(TL::NLINES, TL::MAX_LINES); ++i) DRAW_LINE_CURRENT(i, 1, 0, vmax);
  }
  TEK613::TEKFLUSH(0);
}

}  // namespace CIRCUIT_GRAPHICS_CLASS
