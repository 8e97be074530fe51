// Solver speed on the largest built-in circuit (N=5 bandpass filter: 11 lines, 22 unknowns).
#include <cstdlib>
#include <benchmark/benchmark.h>

#include "model/global_variables.h"
#include "model/load_values.h"
#include "model/physical_constants.h"
#include "model/templates.h"
#include "model/tl_solver.h"
#include "sweep/frequency_sweep.h"

namespace {

void load_bandpass() {
  PHYSICAL_CONSTANTS_CLASS::INITIALIZE_CONSTANTS();
  GLOBAL_VARIABLES_CLASS::INITIALIZE_GLOBAL_VARIABLES();
  TL_SOLVER_CLASS::INITIALIZE_TL_SOLVER_CLASS();
  FREQUENCY_SWEEP_CLASS::INITIALIZE_FREQ_SWEEP_CLASS();
  LOAD_VALUES::INITIALIZE_LOADS();
  TL_SOLVER_CLASS::ZERO_TL_DATA();
  bool found = false;
  TL_SOLVER_CLASS::USE_A_BUILT_IN_CIRCUIT(found, 23);
}

void BM_SolveBandpass(benchmark::State& state) {
  load_bandpass();
  for (auto _ : state) {
    if (TL_SOLVER_CLASS::SOLVE()) std::abort();  // a circuit that solves
    benchmark::DoNotOptimize(TL_SOLVER_CLASS::VWAVES(1));
  }
}
BENCHMARK(BM_SolveBandpass);

// A sweep's inner work: 5000 frequencies from 2500 to 5500 MHz.
void BM_Sweep5000Bandpass(benchmark::State& state) {
  load_bandpass();
  const float f0 = TL_SOLVER_CLASS::FREQ;
  for (auto _ : state) {
    for (int i = 0; i < 5000; ++i) {
      TL_SOLVER_CLASS::FREQ = 2500.0f + 3000.0f / 4999.0f * static_cast<float>(i);
      if (TL_SOLVER_CLASS::SOLVE()) std::abort();  // a circuit that solves
      TL_SOLVER_CLASS::FIND_JUNCTION_IMPEDANCES();
      benchmark::DoNotOptimize(TL_SOLVER_CLASS::ZRIGHT(1));
    }
  }
  TL_SOLVER_CLASS::FREQ = f0;
}
BENCHMARK(BM_Sweep5000Bandpass)->Unit(benchmark::kMillisecond);

}  // namespace
