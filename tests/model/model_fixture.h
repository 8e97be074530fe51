// Start-up of the model modules in the driver's order, for tests that need a fresh model.
#pragma once

#include "graphs/markers.h"
#include "model/global_variables.h"
#include "model/load_values.h"
#include "model/physical_constants.h"
#include "model/tl_solver.h"
#include "sweep/frequency_sweep.h"

inline void start_up_model() {
  PHYSICAL_CONSTANTS_CLASS::INITIALIZE_CONSTANTS();
  GLOBAL_VARIABLES_CLASS::INITIALIZE_GLOBAL_VARIABLES();
  TL_SOLVER_CLASS::INITIALIZE_TL_SOLVER_CLASS();
  FREQUENCY_SWEEP_CLASS::INITIALIZE_FREQ_SWEEP_CLASS();
  LOAD_VALUES::INITIALIZE_LOADS();
}
