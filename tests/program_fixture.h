// The modules below the driver started as the driver starts them, for the tests of the
// drawing and of the analyses; a built-in circuit loaded with what it brings to the sweep
// and the markers. (A function a test program does not call is not linked into it, so
// the drawing's tests link no analysis.)
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "circuit_display/circuit_graphics.h"
#include "model/model_fixture.h"
#include "screen/plot/tek613.h"
#include "smith/smith_chart.h"
#include "sweep/frequency_sweep.h"

// The model and the schematic.
inline void start_up_display() {
  start_up_model();
  TEK613::ASPECT = GLOBAL_VARIABLES_CLASS::DEFAULT_ASPECT_RATIO;
  CIRCUIT_GRAPHICS_CLASS::INITIALIZE_TL_DRAWING_CLASS();
}

// And the analyses, after the model as in the driver: the Smith chart overrides the
// impedance/admittance default, and the sweep range follows the frequency the solver sets.
inline void start_up_modules() {
  start_up_display();
  SMITH_CHART_CLASS::INITIALIZE_SMITH_CHART();
  FREQUENCY_SWEEP_CLASS::INITIALIZE_FREQ_SWEEP_CLASS();
}

// A fresh program holding built-in circuit n, as the entry menu leaves it.
inline void load_module_template(int32_t n) {
  start_up_modules();
  TL_SOLVER_CLASS::ZERO_TL_DATA();
  bool found = false;
  TL_SOLVER_CLASS::TEMPLATE_SETTINGS settings;
  TL_SOLVER_CLASS::USE_A_BUILT_IN_CIRCUIT(found, n, settings);
  ASSERT_TRUE(found) << n;
  FREQUENCY_SWEEP_CLASS::TAKE_TEMPLATE_SETTINGS(settings);
}
