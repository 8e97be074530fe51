// The voltage along one line against the distance from its generator-side end, on a
// full page with two markers; handed to the companion plotter as "VZ.MKU" on request.
//   distance unit: m for lines over 5 m, cm above 0.1 m, mm below
//   voltage unit:  volts, or millivolts when the largest voltage is at most 1 V;
//                  r.m.s. or amplitude as the settings say
#pragma once

#include <cstdint>

namespace VZ_GRAPH_CLASS {

// The distance unit of the last graph: 1 (m), 100 (cm) or 1000 (mm).
inline float DUNIT = 100.0f;
inline int32_t GRAPH_LINE = 1;  // the line of the last graph

// The graph of line I, its marker menu, and the plotter when asked for.
void RECT_V_PLOT(int32_t I);
// Writes "VZ.MKU" from the graph store: header, then one record per point.
void MAKE_MKU_VZ_FILE();

}  // namespace VZ_GRAPH_CLASS
