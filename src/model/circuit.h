// The circuit's inputs as one value: counts, lines, junctions, loads with their
// Touchstone tables, generator, frequency and titles. The names the program uses
// (TL_SOLVER_CLASS::ZCHAR, LOAD_VALUES::ZLOADVAR, ...) are references into CIRCUIT, so
// that keeping a copy of the circuit and putting it back are one assignment each.
// The solution (waves, matrix, junction impedances) is not part of the value.
#pragma once

#include <cstdint>

#include "support/complex.h"
#include "support/farray.h"
#include "support/ftext.h"

namespace LOAD_VALUES {

inline constexpr int32_t MAX_SNP_POINTS = 8000;
inline constexpr int32_t MAX_LOADS = 10;

// One load: a constant impedance, or a table read from a Touchstone file.
struct LOAD_RECORD {
  FText<20> SNP_FILE_NAME;
  bool CONSTANT_LOAD = true;
  int32_t SNP_COUNT = 0;
  FArray<float, MAX_SNP_POINTS> FREQMHZ;
  FArray<cplx, MAX_SNP_POINTS> S11;
  FArray<cplx, MAX_SNP_POINTS> ZLOAD;
  float R_REFERENCE = 50.0f;
};

}  // namespace LOAD_VALUES

namespace TL_SOLVER_CLASS {

inline constexpr int32_t MAX_LINES = 12;
inline constexpr int32_t MAX_JUNCTIONS = 12;
inline constexpr int32_t MAX_LOADS = LOAD_VALUES::MAX_LOADS;
inline constexpr int32_t MAX_WAVES = 2 * MAX_LINES;

struct CIRCUIT_VALUE {
  FArray<int32_t, MAX_LINES> ITYPE;  // 1 line, 2 stub
  FArray<float, MAX_LINES> ZCHAR;    // characteristic impedance, ohm
  FArray<float, MAX_LINES> USPEED;   // propagation velocity, m/s
  FArray<float, MAX_LINES> LENGTH;   // physical length, m
  int32_t NLINES = 0;

  int32_t NJXN = 1;
  FArray<int32_t, MAX_JUNCTIONS> JXNLEFT;          // line arriving at j
  FArray2<int32_t, MAX_JUNCTIONS, 2> JXNRIGHT;     // lines leaving j: through, branch
  FArray<int32_t, MAX_JUNCTIONS> JXNLOAD;          // load across j

  int32_t NLOADS = 0;
  FArray<cplx, MAX_LOADS> ZLOAD;  // load impedance at FREQ, ohm
  FArray<LOAD_VALUES::LOAD_RECORD, MAX_LOADS> ZLOADVAR;

  float VGEN = 1.0f;     // volts r.m.s.
  float RGEN = 50.0f;    // ohm
  float FREQ = 299.79f;  // MHz
  FArray<FText<77>, 3> TITLE;
};

// The one circuit in memory.
inline CIRCUIT_VALUE CIRCUIT;

}  // namespace TL_SOLVER_CLASS
