// Rectangular graphs: the frame, its data-to-plot mapping, and the one store of curve
// data shared by the graphs that fill it (voltage along a line, frequency sweeps), the
// markers that read it and the plot data files that write it out.
//   px = (x - DATA_XMIN) XSCALE + FRAME_XLO,   py = (y - DATA_YMIN) YSCALE + FRAME_YLO
// Data units are the graph's own (the unit of its x axis: cm for a line 0.1..5 m long,
// MHz for a sweep, ...); frame and page values are plot units.
#pragma once

#include <cstdint>
#include <limits>

#include "support/farray.h"
#include "support/ftext.h"

namespace RECTANGULAR_PLOT_CLASS {

//----------------------------------------------------------------------------
// Constants
//----------------------------------------------------------------------------

inline constexpr int32_t MAX_POINTS = 5000;
inline constexpr float GAP = std::numeric_limits<float>::infinity();  // a y above 1e38 is a gap

//----------------------------------------------------------------------------
// The graph store
//----------------------------------------------------------------------------

inline int32_t NPOINTS = 0;                  // points in use
inline FArray<float, MAX_POINTS> XDATA;      // abscissa, ascending, in the graph's x unit
inline FArray<float, MAX_POINTS> DATA1;      // first curve
inline FArray<float, MAX_POINTS> DATA2;      // second curve, when a graph has two
inline float XRANGE_LO = 0.0f, XRANGE_HI = 0.0f;  // x range in the graph's base unit (metres, MHz)

//----------------------------------------------------------------------------
// Axes, frame and mapping
//----------------------------------------------------------------------------

// A graph's frame, one value: what a page asks for (the data range of the axes, their
// tick spacing, decimals and anchors, the titles, the page box the graph is fitted into)
// and what the fitting makes of it (the frame in plot units and the data-to-plot
// mapping). A page builds one and gives it to DRAW_RECTANGULAR_AXES, or fills the frame
// and mapping itself and gives it to SET_FRAME (graphs without axes).
struct GRAPH_FRAME {
  FText<40> XTITLE, YTITLE;
  float XAXLO = 0.0f, XAXHI = 1.0f, YAXLO = 0.0f, YAXHI = 1.0f;  // data range of the axes
  float XDELTA = 0.2f, YDELTA = 0.2f;     // major tick spacing
  int32_t NXMINOR = 1, NYMINOR = 1;       // minor ticks between two major ticks
  int32_t XDECIMALS = 0, YDECIMALS = 0;   // decimals of the tick labels
  // Anchors of the tick grid: ticks stand at anchor + m x spacing. The graphs keep them
  // at 0, so that ticks fall on multiples of the spacing.
  float XORIGIN = 0.0f, YORIGIN = 0.0f;
  float PAGE_XLO = -1700.0f, PAGE_XHI = 1700.0f, PAGE_YLO = -1200.0f, PAGE_YHI = 1200.0f;
  int32_t NTITLE = 0;                     // title lines kept free above the frame
  float FRAME_XLO = 0.0f, FRAME_XHI = 1.0f, FRAME_YLO = 0.0f, FRAME_YHI = 1.0f;
  float DATA_XMIN = 0.0f, XSCALE = 1.0f, DATA_YMIN = 0.0f, YSCALE = 1.0f;
  float DATA_XMAX = 1.0f, DATA_YMAX = 1.0f;
};

// A frame over the data ranges XLO..XHI and YLO..YHI, with the tick spacings and
// decimals they call for (SETDELTA, FNDDIGITS) and the anchors at 0.
GRAPH_FRAME AXES_FOR(float XLO, float XHI, float YLO, float YHI);
// The frame of the graph last drawn: the curves go into it, and the markers read it
// long after the axes were drawn.
const GRAPH_FRAME& FRAME();
// Curves from now on go into FRAME (its frame and mapping as given; no axes drawn).
void SET_FRAME(const GRAPH_FRAME& FRAME);

// The ticks' lengths, the labels' size and the frame's colour (set by DRAW_RECTANGULAR_AXES).
inline float MINOR_TICK = 25.0f, MAJOR_TICK = 50.0f;
inline int32_t AXIS_CHAR_SIZE = 8;
inline int32_t FRAME_COLOUR = 7;
// The curve being drawn (set by RECST, RECLIN and STYLED_LINE only).
inline char FRAME_MODE = '1';  // '1': points are data, mapped and clipped; '0': plot units
inline float XLAST = 0.0f, YLAST = 0.0f;  // last data point of the curve being drawn
inline float PENX = 0.0f, PENY = 0.0f;    // last plot point of the curve being drawn
inline float DASH_PHASE = 0.0f;  // how far into its dash pattern the last segment ended

// How the curves are drawn while a CURVES lives.
struct CURVE_STYLE {
  // Cut at the frame: where a curve leaves the frame through its foot or its top (or
  // comes back), a small arrow inside the frame, tip on the edge, points the way it
  // went. The caller clips to the frame (ZOOM_WINDOW) meanwhile.
  bool MARK_EXITS = false;
  // Dashes restart at every segment, as the program's own graphs draw them; a curve of
  // many short segments then looks solid. With DASHES_CONTINUE the pattern runs on from
  // one segment to the next (the plotter's curves).
  bool DASHES_CONTINUE = false;
};
// The curves drawn while one lives are in its style; the style before it again at its
// end.
class CURVES {
 public:
  explicit CURVES(const CURVE_STYLE& style);
  ~CURVES();
  CURVES(const CURVES&) = delete;
  CURVES& operator=(const CURVES&) = delete;

 private:
  CURVE_STYLE before_;
};

inline constexpr float EXIT_MARK = 45.0f;        // an exit arrow's length
inline constexpr float EXIT_BARB = 12.0f;        // half its head's width
inline constexpr float EXIT_TOLERANCE = 1.0f;    // what reaches no further beyond the edge is inside
inline constexpr float EXIT_MERGE = 40.0f;       // exits closer than this share one arrow

//----------------------------------------------------------------------------
// Operations
//----------------------------------------------------------------------------

// Major tick spacing and minor ticks for the range A..B (the spacing table; R/5 and 1
// outside 0.01..10000).
void SETDELTA(float A, float B, float& DELTA, int32_t& NMINOR);
// Decimals needed to write X: 0 to 3.
void FNDN(float X, int32_t& N);
// The larger of FNDN(A) and FNDN(B).
void FNDDIGITS(float A, float B, int32_t& N);
// FRAME becomes the frame of the graph: validates its ranges, fits the frame into the
// page box (450 units kept free at the right for a legend when LEGEND_SPACE is 1), sets
// the mapping and draws frame, ticks, labels and titles.
// An empty y range or a spacing of zero is said on a message page, and no axes are drawn.
void DRAW_RECTANGULAR_AXES(const GRAPH_FRAME& FRAME, int32_t LEGEND_SPACE);
void LINXAXIS();
void LINYAXIS();
void LINXLAB(float START);
void LINYLAB(float START);
// The widest y tick label, in characters.
void LINYCHRS(int32_t& MAXCH);
// Tick label of VALUE with NDEC decimals, cleaned up, left-justified; LEN its length.
void AXISSTRING(FText<14>& TEXT, float VALUE, int32_t NDEC, int32_t& LEN);
void FIXZERO(FText<14>& TEXT);
void FIXEXP(FText<14>& TEXT);
void FIX0(FText<14>& TEXT);
// Centres the first N characters of TEXT; ODD := 1 when the free positions are odd.
void CENTRE(FText<14>& TEXT, int32_t N, int32_t& ODD);
// FIRST := position of the first non-blank (1 if none); NCH := characters from it to
// the last non-blank (0 for a blank text).
template <int32_t K>
void CHRCOUNT(const FText<K>& TEXT, int32_t& NCH, int32_t N, int32_t& FIRST) {
  FIRST = 1;
  NCH = 0;
  int32_t last = 0;
  for (int32_t i = 1; i <= N && i <= K; ++i) {
    if (TEXT(i) == ' ') continue;
    if (last == 0) FIRST = i;
    last = i;
  }
  if (last != 0) NCH = last - FIRST + 1;
}
// Starts a curve at a data point.
void RECST(float X, float Y);
// Continues the curve to (X, Y) in line style 0 (solid) or 1..4 (dashes); a Y above
// 1e38 leaves a gap.
void RECLIN(float X, float Y, int32_t STYLE);
// The segment (X0, Y0)-(X1, Y1) in plot units in line style STYLE, as RECLIN draws a
// curve's segment (a legend's sample of the curve's line).
void STYLED_LINE(float X0, float Y0, float X1, float Y1, int32_t STYLE);
// Plot x and y of a data point through the mapping.
float PLOT_X(float x);
float PLOT_Y(float y);
// A bold arrow pointing down at (X, Y) in plot units, Y kept within the frame.
void TEKARROW(float X, float Y);
// The exit arrow at x on the frame's foot (pointing down) or top (pointing up).
void EXIT_ARROW(float X, bool BELOW);

}  // namespace RECTANGULAR_PLOT_CLASS
