// The modules below the driver started in its order, for the tests of the drawing and
// the analyses; a built-in circuit loaded with what it brings to the sweep and markers.
// The drawing's own tests define KORVEX_DISPLAY_ONLY: the analyses above it are left out.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "circuit_display/circuit_graphics.h"
#include "model/model_fixture.h"
#include "screen/plot/tek613.h"
#ifndef KORVEX_DISPLAY_ONLY
#include "smith/smith_chart.h"
#include "sweep/frequency_sweep.h"
#endif

inline void start_up_modules() {
  // The order matters as in the driver: the Smith chart overrides the impedance/admittance
  // default, and the sweep range follows the frequency the solver sets.
  PHYSICAL_CONSTANTS_CLASS::INITIALIZE_CONSTANTS();
  GLOBAL_VARIABLES_CLASS::INITIALIZE_GLOBAL_VARIABLES();
  TEK613::ASPECT = GLOBAL_VARIABLES_CLASS::DEFAULT_ASPECT_RATIO;
  TL_SOLVER_CLASS::INITIALIZE_TL_SOLVER_CLASS();
  CIRCUIT_GRAPHICS_CLASS::INITIALIZE_TL_DRAWING_CLASS();
#ifndef KORVEX_DISPLAY_ONLY
  SMITH_CHART_CLASS::INITIALIZE_SMITH_CHART();
  FREQUENCY_SWEEP_CLASS::INITIALIZE_FREQ_SWEEP_CLASS();
#endif
  LOAD_VALUES::INITIALIZE_LOADS();
}

// A fresh program holding built-in circuit n, as the entry menu leaves it.
inline void load_module_template(int32_t n) {
  start_up_modules();
  TL_SOLVER_CLASS::ZERO_TL_DATA();
  bool found = false;
  TL_SOLVER_CLASS::TEMPLATE_SETTINGS settings;
  TL_SOLVER_CLASS::USE_A_BUILT_IN_CIRCUIT(found, n, settings);
  ASSERT_TRUE(found) << n;
#ifndef KORVEX_DISPLAY_ONLY
  FREQUENCY_SWEEP_CLASS::TAKE_TEMPLATE_SETTINGS(settings);
#endif
}
