/*
 * Draws the swept reflection coefficients on an empty Smith chart, then its button page, and
 * repeats both for as long as the buttons ask for a redraw.
 */
#include "sweep/smith_chart_freq.h"

#include "smith/smith_chart.h"

namespace SMITH_CHART_FREQ_CLASS {

void PLOT_SMITH_VS_FREQ(float Z0, const SMITH_CHART_CLASS::CURVE_FREQUENCIES& f,
                        const SMITH_CHART_CLASS::CURVE_GAMMAS& g, int32_t n) {
  int32_t redraw = 1;
  while (redraw == 1) {
    SMITH_CHART_CLASS::DRAW_EMPTY_SMITH_CHART();
    SMITH_CHART_CLASS::DRAW_SMITH_CHART_CURVE(f, g, n);
    // Sets redraw; any value other than 1 ends the loop.
    SMITH_CHART_CLASS::WRITE_SMITH_CHART_BUTTONS(redraw, Z0, g, f, n);
  }
}

}  // namespace SMITH_CHART_FREQ_CLASS
