#include "sweep/frequency_sweep.h"

#include "graphs/markers.h"
#include "model/tl_solver.h"

namespace FREQUENCY_SWEEP_CLASS {

void INITIALIZE_FREQ_SWEEP_CLASS() {
  SWEEP_START = 0.5f * TL_SOLVER_CLASS::FREQ;
  SWEEP_STOP = 2.0f * TL_SOLVER_CLASS::FREQ;
  SWEEP_COUNT = 101;
  SWEEP_PARAMETER = 3;
  SWEEP_PORT = 1;
  FROM_LINE = 1;
  TO_LINE = 1;
  JUNCTION_RANGE(1) = 1;
  JUNCTION_RANGE(2) = 2;
  MARKERS_CLASS::XMARKER(1) = SWEEP_START;
  MARKERS_CLASS::XMARKER(2) = SWEEP_STOP;
  MARKERS_CLASS::SNAP_VALUE = 0.0f;
  for (int32_t i = 1; i <= 3; ++i) TL_SOLVER_CLASS::TITLE(i) = "";
}

}  // namespace FREQUENCY_SWEEP_CLASS
