// Rectangular graphs: the frame, its data-to-plot mapping, and the one store of curve
// data shared by the graphs that fill it (voltage along a line, frequency sweeps), the
// markers that read it and the plot data files that write it out.
//   px = (x - DATA_XMIN) XSCALE + FRAME_XLO,   py = (y - DATA_YMIN) YSCALE + FRAME_YLO
// Data units are the graph's own (the unit of its x axis: cm for a line 0.1..5 m long,
// MHz for a sweep, ...); frame and page values are plot units.
#pragma once

#include <cstdint>

#include "support/farray.h"
#include "support/ftext.h"

namespace RECTANGULAR_PLOT_CLASS {

//----------------------------------------------------------------------------
// Constants
//----------------------------------------------------------------------------

inline constexpr int32_t MAX_POINTS = 5000;
inline constexpr float GAP = 1.0e39f;  // a y above 1e38 is a gap in a curve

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

inline FText<40> XTITLE, YTITLE;
inline float XAXLO = 0.0f, XAXHI = 1.0f, YAXLO = 0.0f, YAXHI = 1.0f;  // data range of the axes
inline float XDELTA = 0.2f, YDELTA = 0.2f;     // major tick spacing
inline int32_t NXMINOR = 1, NYMINOR = 1;       // minor ticks between two major ticks
inline int32_t XDECIMALS = 0, YDECIMALS = 0;   // decimals of the tick labels
// Anchors of the tick grid: ticks stand at anchor + m x spacing. The graphs keep them
// at 0, so that ticks fall on multiples of the spacing.
inline float XORIGIN = 0.0f, YORIGIN = 0.0f;
inline float PAGE_XLO = -1700.0f, PAGE_XHI = 1700.0f, PAGE_YLO = -1200.0f, PAGE_YHI = 1200.0f;
inline int32_t NTITLE = 0;                     // title lines kept free above the frame
inline float FRAME_XLO = 0.0f, FRAME_XHI = 1.0f, FRAME_YLO = 0.0f, FRAME_YHI = 1.0f;
inline float DATA_XMIN = 0.0f, XSCALE = 1.0f, DATA_YMIN = 0.0f, YSCALE = 1.0f;
inline float DATA_XMAX = 1.0f, DATA_YMAX = 1.0f;
inline float MINOR_TICK = 25.0f, MAJOR_TICK = 50.0f;
inline int32_t AXIS_CHAR_SIZE = 8;
inline int32_t FRAME_COLOUR = 7;
inline char FRAME_MODE = '1';  // '1': points are data, mapped and clipped; '0': plot units
inline float XLAST = 0.0f, YLAST = 0.0f;  // last data point of the curve being drawn
inline float PENX = 0.0f, PENY = 0.0f;    // last plot point of the curve being drawn

}  // namespace RECTANGULAR_PLOT_CLASS
