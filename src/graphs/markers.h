// Graph markers: two markers on the curve of a graph and the level they snap to.
// XMARKER is in the graph's x unit and kept in the setup file.
#pragma once

#include "support/farray.h"

namespace MARKERS_CLASS {

inline FArray<float, 2> XMARKER;  // x of marker 1 and 2
inline FArray<float, 2> YMARKER;  // curve value at each marker
inline float SNAP_VALUE = 0.0f;   // the value the markers snap to

}  // namespace MARKERS_CLASS
