// What the benchmarks share: the program started and a built-in circuit solved.
#pragma once

#include <cstdlib>
#include <cstdint>

#include "app/korvex.h"
#include "model/templates.h"
#include "model/tl_solver.h"

// The model started as the driver starts it, holding built-in circuit n, solved.
inline void load_built_in_circuit(int32_t n) {
  KORVEX::START_UP();
  TL_SOLVER_CLASS::ZERO_TL_DATA();
  bool found = false;
  KORVEX::USE_TEMPLATE(found, n);
  if (TL_SOLVER_CLASS::SOLVE()) std::abort();  // a circuit that solves
}
