/*
 * Writes the circuit held in the solver's globals as ngspice netlist text. elements emits the
 * shared part: a source, the generator resistor, a 0 V probe, one T element per line and one
 * resistor per load. NETLIST then adds one linear AC sweep, while NETLIST_AT adds a single-point
 * analysis for each frequency. On failure, text is left as it was and why holds the reason.
 */
#include "spice_netlist.h"

#include <cstdio>

#include "model/load_values.h"
#include "model/tl_solver.h"

namespace SPICE_NETLIST {

namespace TL = TL_SOLVER_CLASS;

namespace {

// Nine significant digits are enough to round-trip a float.
std::string number(double v) {
  char s[40];
  std::snprintf(s, sizeof s, "%.9g", v);
  return s;
}

// The node of junction j: junction 1 is the probe's far side.
std::string node(int32_t j) { return j == 1 ? "p1" : "j" + std::to_string(j); }

// The elements of the circuit; false with the reason when a load is no resistance.
bool elements(std::string& t, std::string& why) {
  t = "* KORVEX circuit: lossless lines, resistive loads\n";
  t += "VS src 0 DC 0 AC " + number(TL::VGEN) + "\n";
  t += "RGEN src j1 " + number(TL::RGEN) + "\n";
  t += "VPROBE j1 p1 DC 0\n";
  for (int32_t k = 1; k <= TL::NLINES; ++k) {
    int32_t from = 0, to = 0;
    // If several junctions match, the highest-numbered one wins; a line with either end unmatched
    // makes the netlist fail.
    for (int32_t j = 1; j <= TL::NJXN; ++j) {
      if (TL::JXNRIGHT(j, 1) == k || TL::JXNRIGHT(j, 2) == k) from = j;
      if (TL::JXNLEFT(j) == k) to = j;
    }
    if (from == 0 || to == 0) {
      why = "line " + std::to_string(k) + " is not connected at both ends.";
      return false;
    }
    t += "T" + std::to_string(k) + " " + node(from) + " 0 " + node(to) + " 0 Z0=" + number(TL::ZCHAR(k)) +
         " TD=" + number(static_cast<double>(TL::LENGTH(k)) / TL::USPEED(k)) + "\n";
  }
  for (int32_t j = 1; j <= TL::NJXN; ++j) {
    const int32_t load = TL::JXNLOAD(j);
    if (load == 0) continue;
    const cplx z = TL::ZLOAD(load);
    // Only constant, purely real, non-negative loads pass; a zero resistance is written as
    // SHORT_OHMS.
    if (!LOAD_VALUES::ZLOADVAR(load).CONSTANT_LOAD || z.imag() != 0.0f || z.real() < 0.0f) {
      why = "load " + std::to_string(load) + " is not a constant resistance.";
      return false;
    }
    t += "RL" + std::to_string(load) + " " + node(j) + " 0 " + number(z.real() == 0.0f ? SHORT_OHMS : z.real()) + "\n";
  }
  return true;
}

}  // namespace

bool NETLIST(float startMHz, float stopMHz, int32_t count, const std::string& dataFile, std::string& text,
             std::string& why) {
  std::string t;
  if (!elements(t, why)) return false;
  t += ".control\n";
  // MHz becomes Hz, and count points span start to stop inclusive.
  t += "ac lin " + std::to_string(count) + " " + number(startMHz * 1.0e6) + " " + number(stopMHz * 1.0e6) + "\n";
  t += "let zin = v(p1) / i(vprobe)\n";
  t += "wrdata " + dataFile + " zin\n";
  t += "rusage time\n";
  t += ".endc\n.end\n";
  text = t;
  return true;
}

bool NETLIST_AT(const float* frequenciesMHz, int32_t count, const std::string& dataFile, std::string& text,
                std::string& why) {
  std::string t;
  if (!elements(t, why)) return false;
  // appendwrite makes each wrdata add rows to dataFile, giving one row per frequency in the given
  // order.
  t += ".control\nset appendwrite\n";
  for (int32_t i = 0; i < count; ++i) {
    char f[40];
    // Seventeen digits carry the float-to-double value exactly.
    std::snprintf(f, sizeof f, "%.17g", static_cast<double>(frequenciesMHz[i]) * 1.0e6);
    t += std::string("ac lin 1 ") + f + " " + f + "\nlet zin = v(p1) / i(vprobe)\nwrdata " + dataFile + " zin\n";
  }
  t += ".endc\n.end\n";
  text = t;
  return true;
}

}  // namespace SPICE_NETLIST
