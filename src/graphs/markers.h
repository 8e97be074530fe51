// Graph markers: two markers on the curve of a graph and the level they snap to.
#pragma once

#include "support/farray.h"

namespace MARKERS_CLASS {

// x of marker 1 and 2, in the x unit of the graph on show (RECTANGULAR_PLOT_CLASS):
// the distance unit of the voltage graph (cm for template 1's 0.2 m line), MHz or GHz
// on a sweep. Kept in the setup file, so a graph of another kind brings them into its
// own range first.
inline FArray<float, 2> XMARKER;
inline FArray<float, 2> YMARKER;  // curve value at each marker, in the graph's y unit
inline float SNAP_VALUE = 0.0f;   // the value the markers snap to

}  // namespace MARKERS_CLASS
