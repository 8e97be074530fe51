// korvex_compare: the 5000-frequency sweep of template 23 (the N=5 bandpass filter) in
// KORVEX and in ngspice's AC analysis of the same network, written as a netlist by
// KORVEX itself. Prints both times and their ratio, and the largest relative difference
// of the input impedance; exits with status 1 when it exceeds 1e-3.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "app/korvex.h"
#include "spice_netlist.h"
#include "model/templates.h"
#include "model/tl_solver.h"
#include "screen/window/backends/offscreen_window.h"
#include "screen/window/window_system.h"
#include "sweep/frequency_sweep.h"

extern char** environ;

namespace {

namespace FS = FREQUENCY_SWEEP_CLASS;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double seconds_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Runs ngspice in batch mode on the netlist; its output is kept in ngspice.log.
bool run_ngspice(const std::string& netlist, double& seconds, const std::string& data = "zin.data") {
  std::string program = "ngspice", batch = "-b", file = netlist;
  char* argv[] = {program.data(), batch.data(), file.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "ngspice.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "ngspice.log", O_WRONLY | O_CREAT | O_APPEND, 0644);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const bool started = posix_spawnp(&pid, "ngspice", &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!started) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  seconds = seconds_since(start);
  // In batch mode with a control block ngspice ends with status 1 ("no simulations run"
  // of its own); what counts is the data file it wrote.
  return WIFEXITED(status) && std::ifstream(data).good();
}

// "Total analysis time (seconds) = 0.03" from ngspice's rusage, or -1.
double analysis_seconds() {
  std::ifstream in("ngspice.log");
  for (std::string line; std::getline(in, line);) {
    const size_t p = line.find("Total analysis time");
    if (p != std::string::npos) return std::stod(line.substr(line.find('=') + 1));
  }
  return -1.0;
}

}  // namespace

int main() {
  static OFFSCREEN_WINDOW::ScriptedWindow window("size 1920 1080\n", "");
  WINDOW_SYSTEM::OPEN(&window, 1920, 1080, "KORVEX");
  load_built_in_circuit(23);
  FS::SWEEP_COUNT = 5000;
  FS::SWEEP_PORT = 1;
  const float start = FS::SWEEP_START, stop = FS::SWEEP_STOP;

  // The netlist stands a short as a resistor of 1 micro-ohm, which KORVEX would take for a
  // short again; the sweep here is of that same network, with the resistor just above
  // KORVEX's short-circuit limit (near the poles of the input impedance, in the filter's
  // stopband, a real 1 micro-ohm and an ideal short differ by parts in 10^3).
  const float resistor = std::nextafter(SPICE_NETLIST::SHORT_OHMS, 1.0f);
  for (int32_t k = 1; k <= TL_SOLVER_CLASS::NLOADS; ++k) {
    if (TL_SOLVER_CLASS::ZLOAD(k) == cplx(0.0f, 0.0f)) TL_SOLVER_CLASS::ZLOAD(k) = cplx(resistor, 0.0f);
  }
  TL_SOLVER_CLASS::SET_ZLOADVAR();
  std::string netlist, why;
  if (!SPICE_NETLIST::NETLIST(start, stop, 5000, "zin.data", netlist, why)) {
    std::fprintf(stderr, "korvex_compare: the netlist cannot be written: %s\n", why.c_str());
    return 2;
  }
  std::ofstream("template23.cir") << netlist;

  std::vector<double> ours;
  const float f0 = TL_SOLVER_CLASS::FREQ;
  for (int run = 0; run < 21; ++run) {
    const auto t = std::chrono::steady_clock::now();
    float z0 = 0.0f;
    FS::FIND_SWEEP_DATA(z0);
    ours.push_back(seconds_since(t));
  }
  TL_SOLVER_CLASS::FREQ = f0;
  std::vector<double> theirs, analysis;
  for (int run = 0; run < 5; ++run) {
    double s = 0.0;
    std::remove("zin.data");
    if (!run_ngspice("template23.cir", s)) {
      std::fprintf(stderr, "korvex_compare: ngspice did not run; see ngspice.log\n");
      return 2;
    }
    theirs.push_back(s);
    analysis.push_back(analysis_seconds());
  }

  // ngspice's impedances against the sweep's, point by point on ngspice's grid. The
  // sweep's frequencies are single-precision MHz, up to 240 Hz from the grid's; near a
  // pole of the impedance that alone makes parts in 10^3, so every point that differs by
  // more than 1e-4 is computed by ngspice again at the sweep's own frequency.
  std::vector<double> difference(5001, 0.0);
  int n = 0;
  {
    std::ifstream data("zin.data");
    for (std::string line; std::getline(data, line) && n < 5000;) {
      std::istringstream fields(line);
      double f = 0, re = 0, im = 0;
      if (!(fields >> f >> re >> im)) continue;
      ++n;
      const std::complex<double> spice(re, im), korvex(FS::ZINSWEEP(n).real(), FS::ZINSWEEP(n).imag());
      difference[static_cast<size_t>(n)] = std::abs(korvex - spice) / std::abs(spice);
    }
  }
  double gridWorst = 0.0;
  std::vector<int32_t> again;
  std::vector<float> frequencies;
  for (int32_t i = 1; i <= n; ++i) {
    gridWorst = std::max(gridWorst, difference[static_cast<size_t>(i)]);
    if (difference[static_cast<size_t>(i)] > 1.0e-4) {
      again.push_back(i);
      frequencies.push_back(FS::SWEEP_FREQUENCY(i));
    }
  }
  if (!again.empty()) {
    if (!SPICE_NETLIST::NETLIST_AT(frequencies.data(), static_cast<int32_t>(frequencies.size()), "zin_at.data", netlist,
                                   why)) {
      return 2;
    }
    std::ofstream("template23_at.cir") << netlist;
    std::remove("zin_at.data");
    double unused = 0.0;
    if (!run_ngspice("template23_at.cir", unused, "zin_at.data")) {
      std::fprintf(stderr, "korvex_compare: ngspice did not run; see ngspice.log\n");
      return 2;
    }
    std::ifstream data("zin_at.data");
    size_t m = 0;
    for (std::string line; std::getline(data, line) && m < again.size();) {
      std::istringstream fields(line);
      double f = 0, re = 0, im = 0;
      if (!(fields >> f >> re >> im)) continue;
      const int32_t i = again[m++];
      const std::complex<double> spice(re, im), korvex(FS::ZINSWEEP(i).real(), FS::ZINSWEEP(i).imag());
      difference[static_cast<size_t>(i)] = std::abs(korvex - spice) / std::abs(spice);
    }
    if (m != again.size()) n = 0;  // ngspice did not give them all
  }
  double worst = 0.0, worstF = 0.0;
  int above = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const double d = difference[static_cast<size_t>(i)];
    above += d > 1.0e-3 ? 1 : 0;
    if (d > worst) {
      worst = d;
      worstF = FS::SWEEP_FREQUENCY(i);
    }
  }

  const double k = median(ours) * 1000.0, s = median(theirs) * 1000.0, a = median(analysis) * 1000.0;
  std::printf("5000-frequency sweep of template 23 (2500 to 5500 MHz, input impedance at junction 1)\n");
  std::printf("%-44s %12s\n", "", "median, ms");
  std::printf("%-44s %12.2f\n", "KORVEX (SOLVE + junction impedances)", k);
  std::printf("%-44s %12.2f\n", "ngspice AC analysis (its own rusage)", a);
  std::printf("%-44s %12.2f\n", "ngspice process, start to end", s);
  std::printf("%-44s %12.1f\n", "ngspice analysis / KORVEX", a / k);
  std::printf("Zin, %d points: on ngspice's grid the largest relative difference is %.2e; at the sweep's own\n"
              "frequencies (%zu points above 1e-4 computed again) it is %.2e (at %.2f MHz), %d above 1e-3\n",
              n, gridWorst, again.size(), worst, worstF, above);
  return n == 5000 && above == 0 ? 0 : 1;
}
