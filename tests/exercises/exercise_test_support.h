// Helpers of the exercise tests: the model's defaults, and transmission-line closed
// forms computed here, apart from the program's solver.
#pragma once

#include <cmath>
#include <complex>
#include <cstdio>
#include <string>

#include "model/global_variables.h"
#include "model/load_values.h"
#include "model/physical_constants.h"
#include "model/tl_solver.h"

inline void start_model() {
  PHYSICAL_CONSTANTS_CLASS::INITIALIZE_CONSTANTS();
  GLOBAL_VARIABLES_CLASS::INITIALIZE_GLOBAL_VARIABLES();
  TL_SOLVER_CLASS::INITIALIZE_TL_SOLVER_CLASS();
  LOAD_VALUES::INITIALIZE_LOADS();
  TL_SOLVER_CLASS::ZERO_TL_DATA();
}

using zc = std::complex<double>;
inline constexpr double TEST_PI = 3.14159265358979323846;

// The input impedance of a lossless line of Z0 and electrical length theta (radians)
// ending in ZL: Z0 (ZL + j Z0 tan theta) / (Z0 + j ZL tan theta).
inline zc line_input(double Z0, zc ZL, double theta) {
  const zc jt(0.0, std::tan(theta));
  return Z0 * (ZL + Z0 * jt) / (Z0 + ZL * jt);
}
inline zc parallel(zc a, zc b) { return a * b / (a + b); }
inline double reflection(zc Z, double Z0) { return std::abs((Z - Z0) / (Z + Z0)); }
inline double vswr_of(double g) { return (1.0 + g) / (1.0 - g); }

// A circuit file's text: a 50 ohm, 1 V generator at F MHz, lines of (Z0, length m,
// stub?) at 3e8 m/s, constant loads, and junctions (left, right 1, right 2, load).
struct LineRow {
  double z0, length;
  bool stub;
};
struct JunctionRow {
  int left, right1, right2, load;
};
inline std::string e15(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%15.6E", v);
  return b;
}
inline std::string i_w(int v, int w) {
  char b[32];
  std::snprintf(b, sizeof b, "%*d", w, v);
  return b;
}
template <size_t L, size_t K, size_t J>
std::string circuit_text(const std::string& comments, double F, const LineRow (&lines)[L], const zc (&loads)[K],
                         const JunctionRow (&jxn)[J]) {
  std::string t = "CM A circuit of the tests.\nCM\nCM\n" + comments;
  t += "FREQUENCY: " + e15(F) + " MHZ.\n";
  t += "GENERATOR: " + e15(1.0) + " VOLTS, INTERNAL RESISTANCE " + e15(50.0) + " OHMS.\n";
  t += "NUMBER OF TRANSMISSION LINES: " + i_w(static_cast<int>(L), 5) + "\n";
  t += "LINE     IMPEDANCE      SPEED           LENGTH           TYPE\n";
  for (size_t i = 0; i < L; ++i) {
    t += i_w(static_cast<int>(i + 1), 5) + e15(lines[i].z0) + e15(3.0e8) + e15(lines[i].length) +
         (lines[i].stub ? "      STUB\n" : "      LINE\n");
  }
  t += "NUMBER OF LOADS: " + i_w(static_cast<int>(K), 5) + "\n";
  t += "LOAD     RESISTANCE    REACTANCE SnP FILE NAME\n";
  for (size_t k = 0; k < K; ++k) {
    t += i_w(static_cast<int>(k + 1), 3) + "  " + e15(loads[k].real()) + e15(loads[k].imag()) + "\n";
  }
  t += "NUMBER OF JUNCTIONS: " + i_w(static_cast<int>(J), 5) + "\n";
  t += "  JXN  LEFT    RIGHT #1   RIGHT #2    LOAD\n";
  for (size_t j = 0; j < J; ++j) {
    t += i_w(static_cast<int>(j + 1), 4) + i_w(jxn[j].left, 5) + i_w(jxn[j].right1, 11) + i_w(jxn[j].right2, 11) +
         i_w(jxn[j].load, 11) + "\n";
  }
  return t + "END OF FILE\n";
}

// The quarter-wave circuit of the tests at 300 MHz (lambda 1 m): line 1 of 50 ohms and
// half a wave, line 2 of Z2 and LENGTH2 metres, a resistive load R.
inline std::string quarter_wave_text(double Z2, double length2, double R, const std::string& comments = "") {
  const LineRow lines[] = {{50.0, 0.5, false}, {Z2, length2, false}};
  const zc loads[] = {zc(R, 0.0)};
  const JunctionRow jxn[] = {{0, 1, 0, 0}, {1, 2, 0, 0}, {2, 0, 0, 1}};
  return circuit_text(comments, 300.0, lines, loads, jxn);
}
