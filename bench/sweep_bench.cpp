// Frequency sweeps of template 23 (the N=5 bandpass filter, 11 lines) over 5000
// frequencies: the solutions alone, and with the return-loss graph drawn at 1920 x 1080.
// The "allocations" counter is what the heap was asked for during one sweep.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "bench_support.h"
#include "app/korvex.h"
#include "model/templates.h"
#include "model/tl_solver.h"
#include "screen/window/backends/offscreen_window.h"
#include "screen/window/window_system.h"
#include "sweep/frequency_sweep.h"

namespace {
std::atomic<long> ALLOCATIONS{0};
}

void* operator new(std::size_t n) {
  ALLOCATIONS.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
// GCC sees the replaced new's malloc behind a standard new expression and calls the free
// mismatched; both are ours and match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

namespace FS = FREQUENCY_SWEEP_CLASS;

std::string endless(const std::string& step) {
  std::string script = "size 1920 1080\n";
  for (int i = 0; i < 200000; ++i) script += step;
  return script;
}

void load_template_23() {
  load_built_in_circuit(23);
  FS::SWEEP_COUNT = 5000;  // 2500 to 5500 MHz from the template
  FS::SWEEP_PORT = 1;
  FS::SWEEP_PARAMETER = 3;
  FS::SMITH_CHOSEN = false;
}

void BM_SweepTemplate23Solutions(benchmark::State& state) {
  OFFSCREEN_WINDOW::ScriptedWindow window(endless("key Enter\n"), "");
  WINDOW_SYSTEM::OPEN(&window, 1920, 1080, "KORVEX");
  load_template_23();
  const float f0 = TL_SOLVER_CLASS::FREQ;
  long allocations = 0;
  for (auto _ : state) {
    const long before = ALLOCATIONS.load();
    float z0 = 0.0f;
    FS::FIND_SWEEP_DATA(z0);  // "WORKING..." and 5000 solutions
    allocations = ALLOCATIONS.load() - before;
    benchmark::DoNotOptimize(FS::GAMMASWEEP(5000));
  }
  state.counters["allocations"] = static_cast<double>(allocations);
  TL_SOLVER_CLASS::FREQ = f0;
  WINDOW_SYSTEM::CLOSE();
}
BENCHMARK(BM_SweepTemplate23Solutions)->Unit(benchmark::kMillisecond);

// The sweep, its return loss, axes and curve, and the marker page; "Back" ends it.
void BM_SweepTemplate23ReturnLossGraph(benchmark::State& state) {
  OFFSCREEN_WINDOW::ScriptedWindow window(endless("button Back\n"), "");
  WINDOW_SYSTEM::OPEN(&window, 1920, 1080, "KORVEX");
  load_template_23();
  for (auto _ : state) FS::MAKE_SWEEP_GRAPH();
  WINDOW_SYSTEM::CLOSE();
}
BENCHMARK(BM_SweepTemplate23ReturnLossGraph)->Unit(benchmark::kMillisecond);

}  // namespace
