// Smith chart: grid choice and the impedance/admittance chart selection.
#pragma once

#include <cstdint>

namespace SMITH_CHART_CLASS {

inline int32_t GRID_DENSITY = 2;  // 1 dense, 2 sparse, 3 no grid

// Admittance chart with a sparse grid. Runs after the display defaults, so it
// overrides their impedance/admittance choice.
void INITIALIZE_SMITH_CHART();

}  // namespace SMITH_CHART_CLASS
