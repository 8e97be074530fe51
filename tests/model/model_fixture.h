// Start-up of the model modules in the driver's order, for tests that need a fresh model.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "app/display_settings.h"
#include "app/korvex.h"
#include "graphs/markers.h"
#include "model/global_variables.h"
#include "model/load_values.h"
#include "model/physical_constants.h"
#include "model/templates.h"
#include "model/tl_solver.h"
#include "sweep/frequency_sweep.h"

inline void start_up_model() { KORVEX::INITIALIZE_MODULES(); }

// The numbers of the 19 built-in circuits.
inline const int32_t TEMPLATE_NUMBERS[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 20, 21, 22, 23, 24, 25};

// A fresh model holding built-in circuit n, as the entry menu leaves it.
inline void load_template(int32_t n) {
  start_up_model();
  TL_SOLVER_CLASS::ZERO_TL_DATA();
  bool found = false;
  KORVEX::USE_TEMPLATE(found, n);
  ASSERT_TRUE(found) << n;
}
