// The program started by the driver's own start-up, for the tests of the pages the driver
// puts together and of the whole program.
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
#include "model/model_fixture.h"
#include "sweep/frequency_sweep.h"

inline void start_up_program() { KORVEX::INITIALIZE_MODULES(); }

// A fresh model holding built-in circuit n, as the entry menu leaves it.
inline void load_program_template(int32_t n) {
  start_up_program();
  TL_SOLVER_CLASS::ZERO_TL_DATA();
  bool found = false;
  KORVEX::USE_TEMPLATE(found, n);
  ASSERT_TRUE(found) << n;
}
