// The swept reflection coefficient on the Smith chart, read back by clicking on it.
#pragma once

#include <cstdint>

#include "smith/swept_chart.h"

namespace SMITH_CHART_FREQ_CLASS {

// Empty chart, curve and button page, again after each grid or chart-type change,
// until "Back". f are the frequencies in the display unit, g the reflection coefficients.
void PLOT_SMITH_VS_FREQ(float Z0, const SMITH_CHART_CLASS::CURVE_FREQUENCIES& f,
                        const SMITH_CHART_CLASS::CURVE_GAMMAS& g, int32_t n);

}  // namespace SMITH_CHART_FREQ_CLASS
