// The circuit in memory and its solution.
//
// A circuit is a generator (VGEN r.m.s. behind RGEN) at junction 1, up to 12 lossless
// lines running left to right between junctions, and up to 10 loads across junctions.
// Line i starts at the junction that lists it in JXNRIGHT and ends at the junction that
// lists it in JXNLEFT. Stored units never change: MHz, metres, m/s, ohms, volts r.m.s.
//
// Solution: for line i, VWAVES(2i-1) is the forward wave a and VWAVES(2i) the backward
// wave b, both referred to the line's left end, so that
//   V(z) = a e^(-jBz) + b e^(+jBz),   I(z) = (a e^(-jBz) - b e^(+jBz)) / Z0.
// SOLVE rebuilds the whole system at FREQ on every call and allocates nothing.
//
// Invariants of a well-formed circuit: JXNRIGHT(1,1) = 1 and nothing else leaves
// junction 1; every line leaves one junction and arrives at one (NJXN = NLINES + 1);
// a stub's far junction has nothing leaving it; no load at junction 1.
#pragma once

#include <cstdint>
#include <string>

#include "model/circuit.h"
#include "support/complex.h"
#include "support/farray.h"
#include "support/ftext.h"

namespace TL_SOLVER_CLASS {

//----------------------------------------------------------------------------
// Constants
//----------------------------------------------------------------------------

// A load of at most this magnitude is a short circuit for the solver.
inline constexpr float SHORT_LIMIT = 1e-6f;  // ohm
// The highest frequency the circuit is solved and drawn at, MHz: the lines' phases and
// every read-out keep their meaning up to it (far beyond, a page takes seconds to draw
// a phase that single precision no longer holds).
inline constexpr float MAX_FREQUENCY = 1.0e6f;

//----------------------------------------------------------------------------
// Module state: the circuit (references into CIRCUIT, see model/circuit.h)
//----------------------------------------------------------------------------

inline FArray<int32_t, MAX_LINES>& ITYPE = CIRCUIT.ITYPE;
inline FArray<float, MAX_LINES>& ZCHAR = CIRCUIT.ZCHAR;
inline FArray<float, MAX_LINES>& USPEED = CIRCUIT.USPEED;
inline FArray<float, MAX_LINES>& LENGTH = CIRCUIT.LENGTH;
inline int32_t& NLINES = CIRCUIT.NLINES;
inline int32_t& NJXN = CIRCUIT.NJXN;
inline FArray<int32_t, MAX_JUNCTIONS>& JXNLEFT = CIRCUIT.JXNLEFT;
inline FArray2<int32_t, MAX_JUNCTIONS, 2>& JXNRIGHT = CIRCUIT.JXNRIGHT;
inline FArray<int32_t, MAX_JUNCTIONS>& JXNLOAD = CIRCUIT.JXNLOAD;
inline int32_t& NLOADS = CIRCUIT.NLOADS;
inline FArray<cplx, MAX_LOADS>& ZLOAD = CIRCUIT.ZLOAD;
inline float& VGEN = CIRCUIT.VGEN;
inline float& RGEN = CIRCUIT.RGEN;
inline float& FREQ = CIRCUIT.FREQ;
inline FArray<FText<77>, 3>& TITLE = CIRCUIT.TITLE;

// Per line, set by SOLVE.
inline FArray<float, MAX_LINES> BETA;          // phase constant, rad/m
inline FArray<cplx, MAX_LINES> PHASE_FACTOR;   // e^(-j BETA LENGTH)

//----------------------------------------------------------------------------
// Module state: the solution
//----------------------------------------------------------------------------

inline FArray<cplx, MAX_WAVES> VWAVES;
inline FArray2<cplx, MAX_WAVES, MAX_WAVES> MATRIX;  // row = equation, column = wave
inline FArray<cplx, MAX_WAVES> RHS;
inline FArray<cplx, MAX_JUNCTIONS> ZRIGHT;       // impedance looking right from j, ohm
inline FArray<cplx, MAX_JUNCTIONS> GAMMARIGHT;   // ZRIGHT against the arriving line's Z0

//----------------------------------------------------------------------------
// Operations
//----------------------------------------------------------------------------

// FREQ to 299.79 MHz, blank titles, empty circuit. Called once at start-up.
void INITIALIZE_TL_SOLVER_CLASS();
// Empties the circuit; FREQ, TITLE, the display settings and the load records stay.
void ZERO_TL_DATA();
// Stores ZLOAD(k), k = 1..NLOADS, as the constant value of each load record.
void SET_ZLOADVAR();

// Why the circuit could not be solved: nothing, a topology that cannot be (the message
// pages for the user), or a zero pivot (its message line). Only the driver ends the
// program for one.
struct SOLVE_FAULT {
  enum KIND { NONE, TOPOLOGY, ZERO_PIVOT };
  KIND kind = NONE;
  std::string message;
  explicit operator bool() const { return kind != NONE; }
};

// Solves the circuit at FREQ into VWAVES; the fault when it cannot, nothing shown.
[[nodiscard]] SOLVE_FAULT SOLVE();
// SOLVE for analyses that go on when one frequency cannot be solved (a sweep): false,
// with nothing shown, at a malformed topology, a zero pivot or waves that are not
// finite numbers.
bool TRY_SOLVE();
// True when the circuit can be solved: a sound topology, no zero pivot, finite waves.
// Nothing is shown and the program goes on either way; the waves are those of the trial.
bool SOLVABLE();
// True, with the two lines of the message SOLVE would give (the second may be empty),
// when the topology cannot be solved.
bool TOPOLOGY_FAULT(std::string& first, std::string& second);
// VWAVES, RHS and MATRIX to zero.
void RESET_THE_MATRIX();
// Solves MAT x = B in place by Gaussian elimination with partial pivoting. MAT is
// stored by columns with leading dimension NDIM; on return B holds x, MAT is destroyed.
// A zero pivot is its fault (MAT and B then half worked).
[[nodiscard]] SOLVE_FAULT CGAUS(cplx* MAT, cplx* B, int32_t N, int32_t NDIM);
// ZRIGHT and GAMMARIGHT of every junction. NOTE: needs the waves of a SOLVE at FREQ;
// with a 0 V generator they are those of 1 V, and the waves of 0 V stay.
void FIND_JUNCTION_IMPEDANCES();

// Line n at distance z (m) from its left end, from the last SOLVE.
void FIND_V(int32_t n, float z, float& VMAG);
void FIND_I(int32_t n, float z, float& IMAG);
void FIND_VPHASE(int32_t n, float z, float& PHASE);
void FIND_IPHASE(int32_t n, float z, float& PHASE);
void FIND_V_PHASOR(int32_t n, float z, cplx& V);
void FIND_I_PHASOR(int32_t n, float z, cplx& I);

// V and I on line n at z for a ratio of them (an impedance): as solved, or with a 0 V
// generator as 1 V drives them (a ratio does not depend on the voltage; the waves of
// 0 V are put back afterwards).
void FIND_VI_FOR_RATIO(int32_t n, float z, cplx& V, cplx& I);

// What a port sees towards the loads: line n's input end, or its output end. Open and
// short are decided against the line's own impedance only: |Z| at least OPEN_RATIO
// times ZCHAR(n), or at most ZCHAR(n) / OPEN_RATIO (single precision cannot place the
// point nearer the rim than that). Z is V/I there (ohm), finite unless the port is
// open; Y is I/V (siemens), finite unless it is shorted; gamma is the reflection
// coefficient against ZCHAR(n).
struct PORT_VIEW {
  cplx Z;
  cplx Y;
  cplx gamma;
  bool open = false;
  bool shorted = false;
};
inline constexpr float OPEN_RATIO = 1.0e5f;
// From the last SOLVE; with a 0 V generator, from a solution at 1 V (what a port sees
// does not depend on the voltage), the waves of 0 V put back afterwards.
PORT_VIEW LOOK_INTO_PORT(int32_t n, bool output);

}  // namespace TL_SOLVER_CLASS
