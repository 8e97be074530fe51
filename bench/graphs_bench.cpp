// The standing-wave page and the voltage graph at 1920 x 1080, each a full page as the
// user sees it: the key or click that ends the page comes from an endless script.
#include <cstdlib>
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "app/korvex.h"
#include "circuit_display/circuit_graphics.h"
#include "circuit_display/standing_waves.h"
#include "graphs/vz_graph.h"
#include "menus/companion_pages.h"
#include "model/templates.h"
#include "power/power_flow_reporting.h"
#include "model/tl_solver.h"
#include "screen/window/backends/offscreen_window.h"
#include "screen/plot/qsystem.h"
#include "screen/plot/tek613.h"
#include "screen/window/window_system.h"
#include "smith/smith_chart.h"

namespace {

std::string endless(const std::string& step) {
  std::string script = "size 1920 1080\n";
  for (int i = 0; i < 200000; ++i) script += step;
  return script;
}

void load(int32_t n) { load_built_in_circuit(n); }

// Template 23 (11 lines, 5 of them stubs): schematic and voltage with phase on every line.
void BM_StandingWavesWithPhaseTemplate23(benchmark::State& state) {
  OFFSCREEN_WINDOW::ScriptedWindow window(endless("key Enter\n"), "");
  WINDOW_SYSTEM::OPEN(&window, 1920, 1080, "KORVEX");
  load(23);
  for (auto _ : state) {
    QSYSTEM::AUTOTEKMODE(0);
    CIRCUIT_GRAPHICS_CLASS::YMAIN = CIRCUIT_GRAPHICS_CLASS::YBOTTOM + 400.0f;
    CIRCUIT_GRAPHICS_CLASS::DRAW_THE_CIRCUIT(1);
    CIRCUIT_GRAPHICS_CLASS::DRAW_VOLTAGE(2);  // ends with the page's key
  }
  WINDOW_SYSTEM::CLOSE();
}
BENCHMARK(BM_StandingWavesWithPhaseTemplate23)->Unit(benchmark::kMillisecond);

// A 10 m line at 300 MHz: 5000 points, axes, curve, markers; "Back" ends the page.
void BM_VoltageGraphOf10mLine(benchmark::State& state) {
  OFFSCREEN_WINDOW::ScriptedWindow window(endless("button Back\n"), "");
  WINDOW_SYSTEM::OPEN(&window, 1920, 1080, "KORVEX");
  load(1);
  TL_SOLVER_CLASS::FREQ = 300.0f;
  TL_SOLVER_CLASS::LENGTH(1) = 10.0f;
  if (TL_SOLVER_CLASS::SOLVE()) std::abort();  // a circuit that solves
  for (auto _ : state) VZ_GRAPH_CLASS::RECT_V_PLOT(1);
  WINDOW_SYSTEM::CLOSE();
}
BENCHMARK(BM_VoltageGraphOf10mLine)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One pass of a line's chart with the dense grid (chart, locus, panel, buttons) at
// 1920 x 1080: what a click on the chart redraws.
void BM_SmithChartPageDense(benchmark::State& state) {
  OFFSCREEN_WINDOW::ScriptedWindow window(endless("button Back\n"), "");
  WINDOW_SYSTEM::OPEN(&window, 1920, 1080, "KORVEX");
  load(10);
  SMITH_CHART_CLASS::GRID_DENSITY = 1;
  for (auto _ : state) SMITH_CHART_CLASS::DRAW_SMITH_CHART(2);
  WINDOW_SYSTEM::CLOSE();
}
BENCHMARK(BM_SmithChartPageDense)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A line's power report on template 23: a fresh page, the schematic, the report.
void BM_PowerReportTemplate23(benchmark::State& state) {
  OFFSCREEN_WINDOW::ScriptedWindow window("size 1920 1080\n", "");
  WINDOW_SYSTEM::OPEN(&window, 1920, 1080, "KORVEX");
  load(23);
  for (auto _ : state) {
    QSYSTEM::AUTOTEKMODE(0);
    TEK613::LCBAR(7);
    CIRCUIT_GRAPHICS_CLASS::YMAIN = CIRCUIT_GRAPHICS_CLASS::YBOTTOM + 1400.0f;
    CIRCUIT_GRAPHICS_CLASS::DRAW_THE_CIRCUIT(1);
    POWER_FLOW_REPORTING_CLASS::LINE_POWER_FLOW(5);
    benchmark::DoNotOptimize(WINDOW_SYSTEM::FRAMEBUFFER.data());
  }
  WINDOW_SYSTEM::CLOSE();
}
BENCHMARK(BM_PowerReportTemplate23)->Unit(benchmark::kMillisecond);

}  // namespace
