// A fresh model for the model's own tests: its modules started in the driver's order.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "model/global_variables.h"
#include "model/load_values.h"
#include "model/physical_constants.h"
#include "model/templates.h"
#include "model/tl_solver.h"

inline void start_up_model() {
  PHYSICAL_CONSTANTS_CLASS::INITIALIZE_CONSTANTS();
  GLOBAL_VARIABLES_CLASS::INITIALIZE_GLOBAL_VARIABLES();
  TL_SOLVER_CLASS::INITIALIZE_TL_SOLVER_CLASS();
  LOAD_VALUES::INITIALIZE_LOADS();
}

// The numbers of the 19 built-in circuits.
inline const int32_t TEMPLATE_NUMBERS[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 20, 21, 22, 23, 24, 25};

// A fresh model holding built-in circuit n, as the entry menu leaves it; settings (when
// given) receives what the circuit brings to the sweep and the markers.
inline void load_template(int32_t n, TL_SOLVER_CLASS::TEMPLATE_SETTINGS* settings = nullptr) {
  start_up_model();
  TL_SOLVER_CLASS::ZERO_TL_DATA();
  bool found = false;
  TL_SOLVER_CLASS::TEMPLATE_SETTINGS kept;
  TL_SOLVER_CLASS::USE_A_BUILT_IN_CIRCUIT(found, n, settings ? *settings : kept);
  ASSERT_TRUE(found) << n;
}
