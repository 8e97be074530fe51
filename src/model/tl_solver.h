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

#include "support/complex.h"
#include "support/farray.h"
#include "support/ftext.h"

namespace TL_SOLVER_CLASS {

//----------------------------------------------------------------------------
// Constants
//----------------------------------------------------------------------------

inline constexpr int32_t MAX_LINES = 12;
inline constexpr int32_t MAX_JUNCTIONS = 12;
inline constexpr int32_t MAX_LOADS = 10;
inline constexpr int32_t MAX_WAVES = 24;
inline constexpr float SHORT_LIMIT = 1e-6f;  // ohm; a smaller load is a short circuit

//----------------------------------------------------------------------------
// Module state: the circuit
//----------------------------------------------------------------------------

inline FArray<int32_t, MAX_LINES> ITYPE;    // 1 line, 2 stub
inline FArray<float, MAX_LINES> ZCHAR;      // characteristic impedance, ohm
inline FArray<float, MAX_LINES> USPEED;     // propagation velocity, m/s
inline FArray<float, MAX_LINES> LENGTH;     // physical length, m
inline FArray<float, MAX_LINES> BETA;       // phase constant, rad/m (set by SOLVE)
inline FArray<cplx, MAX_LINES> PHASE_FACTOR;  // e^(-j BETA LENGTH) (set by SOLVE)
inline int32_t NLINES = 0;

inline int32_t NJXN = 1;
inline FArray<int32_t, MAX_JUNCTIONS> JXNLEFT;              // line arriving at j
inline FArray2<int32_t, MAX_JUNCTIONS, 2> JXNRIGHT;         // lines leaving j: through, branch
inline FArray<int32_t, MAX_JUNCTIONS> JXNLOAD;              // load across j

inline int32_t NLOADS = 0;
inline FArray<cplx, MAX_LOADS> ZLOAD;  // load impedance at FREQ, ohm

inline float VGEN = 1.0f;     // volts r.m.s.
inline float RGEN = 50.0f;    // ohm
inline float FREQ = 299.79f;  // MHz
inline FArray<FText<77>, 3> TITLE;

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

// Solves the circuit at FREQ into VWAVES. A malformed topology ends the program in an
// orderly way with a message; a zero pivot stops it at once.
void SOLVE();
// VWAVES, RHS and MATRIX to zero.
void RESET_THE_MATRIX();
// Solves MAT x = B in place by Gaussian elimination with partial pivoting. MAT is
// stored by columns with leading dimension NDIM; on return B holds x, MAT is destroyed.
void CGAUS(cplx* MAT, cplx* B, int32_t N, int32_t NDIM);
// ZRIGHT and GAMMARIGHT of every junction. NOTE: needs the waves of a SOLVE at FREQ.
void FIND_JUNCTION_IMPEDANCES();

// Line n at distance z (m) from its left end, from the last SOLVE.
void FIND_V(int32_t n, float z, float& VMAG);
void FIND_I(int32_t n, float z, float& IMAG);
void FIND_VPHASE(int32_t n, float z, float& PHASE);
void FIND_IPHASE(int32_t n, float z, float& PHASE);
void FIND_V_PHASOR(int32_t n, float z, cplx& V);
void FIND_I_PHASOR(int32_t n, float z, cplx& I);

// Fills the emptied model with built-in circuit N; FOUND is false when N names none
// (the preamble of frequency, generator, sweep and display settings applies anyway).
void USE_A_BUILT_IN_CIRCUIT(bool& FOUND, int32_t N);

}  // namespace TL_SOLVER_CLASS
