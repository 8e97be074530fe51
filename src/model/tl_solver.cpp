#include "model/tl_solver.h"

#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "support/edit_formats.h"
#include "menus/std_menus.h"
#include "model/global_variables.h"
#include "model/load_values.h"
#include "model/physical_constants.h"
#include "support/program_stop.h"

namespace TL_SOLVER_CLASS {

//----------------------------------------------------------------------------
// Local helpers
//----------------------------------------------------------------------------

namespace {

// A two-line fatal message, then the orderly exit.
[[noreturn]] void fatal_two_lines(std::string_view first, std::string_view second) {
  STD_MENUS::MESSAGE_LINE = first;
  STD_MENUS::STARTMESSAGE();
  STD_MENUS::MESSAGE_LINE = second;
  STD_MENUS::WAITMESSAGE1();
  PROGRAM_STOP::ORDERLY();
}

// The equations index lines, junctions and loads directly, so a topology that names
// anything outside its array is caught before a single row is written.
bool topology_fault(std::string& first, std::string& second) {
  if (NLINES < 0 || NLINES > MAX_LINES || NJXN < 1 || NJXN > MAX_JUNCTIONS || NLOADS < 0 || NLOADS > MAX_LOADS) {
    first = "FATAL ERROR: THE CIRCUIT HAS TOO MANY LINES, JUNCTIONS";
    second = "OR LOADS FOR THE DIMENSIONS OF THE PROGRAM.";
    return true;
  }
  if (JXNRIGHT(1, 1) != 1) {
    first = "FATAL ERROR: TRANSMISSION LINE #1 MUST BE";
    second = "CONNECTED TO THE GENERATOR.";
    return true;
  }
  auto bad_junction = [&](int32_t j, std::string_view what) {
    first = "FATAL ERROR: THE CIRCUIT IS NOT CONNECTED PROPERLY.";
    second = "JUNCTION #" + EDIT_FORMATS::I(j, 3) + std::string(what);
    return true;
  };
  int32_t rows = 1;
  for (int32_t j = 1; j <= NJXN; ++j) {
    if (j != 1) {
      const int32_t s = JXNLEFT(j);
      if (s < 1 || s > NLINES) return bad_junction(j, " HAS NO LINE ARRIVING AT IT.");
      const int32_t load = JXNLOAD(j);
      if (load < 0 || load > MAX_LOADS) return bad_junction(j, " NAMES A LOAD THAT DOES NOT EXIST.");
      rows += 1;
    }
    for (int32_t c = 1; c <= 2; ++c) {
      const int32_t r = JXNRIGHT(j, c);
      if (r < 0 || r > NLINES) return bad_junction(j, " NAMES A LINE THAT DOES NOT EXIST.");
      if (r != 0 && j != 1) rows += 1;
    }
  }
  // Counted before the rows are written, so that too many rows never overrun MATRIX.
  if (rows != 2 * NLINES) {
    first = "FATAL ERROR: MATRIX DOES NOT HAVE ENOUGH ROWS...";
    second.clear();
    return true;
  }
  return false;
}

void check_topology() {
  std::string first, second;
  if (!topology_fault(first, second)) return;
  if (second.empty()) {
    STD_MENUS::MESSAGE_LINE = first;
    STD_MENUS::GIVEMESSAGE();
    PROGRAM_STOP::ORDERLY();
  }
  fatal_two_lines(first, second);
}

// Forward elimination and back substitution of CGAUS; false at a zero pivot among the
// first N - 1 columns, with MAT and B then half worked.
bool eliminate(cplx* MAT, cplx* B, int32_t N, int32_t NDIM) {
  assert(N <= 64 && N <= NDIM && "CGAUS: order above the solver's capacity");
  if (N < 1) return true;
  auto at = [MAT, NDIM](int32_t r, int32_t c) -> cplx& { return MAT[(c - 1) * NDIM + (r - 1)]; };
  auto b = [B](int32_t r) -> cplx& { return B[r - 1]; };
  const cplx zero(0.0f, 0.0f);
  // Columns of the pivot row that are not zero; the junction matrices are sparse.
  std::array<int32_t, 64> live{};

  for (int32_t i = 1; i <= N - 1; ++i) {
    // Partial pivoting; ">=" gives a tie to the lowest row.
    float largest = 0.0f;
    int32_t p = i;
    for (int32_t k = i; k <= N; ++k) {
      const cplx v = at(k, i);
      const float mag = (v == zero) ? 0.0f : CABS(v);
      if (mag >= largest) {
        largest = mag;
        p = k;
      }
    }
    if (p != i) {
      for (int32_t c = i; c <= N; ++c) std::swap(at(i, c), at(p, c));
      std::swap(b(i), b(p));
    }
    const cplx pivot = at(i, i);
    if (pivot == zero) return false;

    int32_t nlive = 0;
    for (int32_t c = i + 1; c <= N; ++c) {
      if (at(i, c) != zero) live[static_cast<size_t>(nlive++)] = c;
    }
    for (int32_t k = i + 1; k <= N; ++k) {
      const cplx entry = at(k, i);
      if (entry == zero) continue;
      const cplx f = CDIV(entry, pivot);
      at(k, i) = zero;
      for (int32_t m = 0; m < nlive; ++m) {
        const int32_t c = live[static_cast<size_t>(m)];
        at(k, c) -= f * at(i, c);
      }
      b(k) -= f * b(i);
    }
  }

  b(N) = CDIV(b(N), at(N, N));
  for (int32_t r = N - 1; r >= 1; --r) {
    cplx sum = zero;
    // Zero entries add nothing to the sum; skipping them leaves it exactly as it is.
    for (int32_t m = r + 1; m <= N; ++m) {
      if (at(r, m) != zero) sum += at(r, m) * b(m);
    }
    b(r) = CDIV(b(r) - sum, at(r, r));
  }
  return true;
}

// The circuit and settings are saved first, so that a circuit that cannot be solved
// (read from a file, say) is not lost with the program.
[[noreturn]] void zero_pivot_stop() { PROGRAM_STOP::FATAL_SAVED("\n\n> ERROR : ZERO PIVOT FOUND ."); }

}  // namespace

//----------------------------------------------------------------------------
// The circuit
//----------------------------------------------------------------------------

void INITIALIZE_TL_SOLVER_CLASS() {
  // A line of 1 m at 2.9979e8 m/s is then one wavelength long.
  FREQ = 299.79f;
  for (int32_t i = 1; i <= 3; ++i) TITLE(i) = "";
  ZERO_TL_DATA();
}

void ZERO_TL_DATA() {
  NLINES = 0;
  for (int32_t i = 1; i <= MAX_LINES; ++i) {
    ZCHAR(i) = 50.0f;
    USPEED(i) = 2.9979e8f;
    LENGTH(i) = 1.0f;
    ITYPE(i) = 1;
  }
  VGEN = 1.0f;
  RGEN = 50.0f;
  NLOADS = 0;
  ZLOAD.fill(cplx(0.0f, 0.0f));
  NJXN = 1;
  JXNLEFT.fill(0);
  JXNRIGHT.fill(0);
  JXNLOAD.fill(0);
  RESET_THE_MATRIX();
}

void SET_ZLOADVAR() {
  for (int32_t k = 1; k <= NLOADS; ++k) LOAD_VALUES::SET_SNP_LOAD_VALUE(k, ZLOAD(k));
}

//----------------------------------------------------------------------------
// Network solution
//----------------------------------------------------------------------------

void RESET_THE_MATRIX() {
  VWAVES.fill(cplx(0.0f, 0.0f));
  RHS.fill(cplx(0.0f, 0.0f));
  MATRIX.fill(cplx(0.0f, 0.0f));
}

namespace {

// Steps 1 to 5 of SOLVE for a circuit whose topology is sound: the system at FREQ.
void build_equations() {
  RESET_THE_MATRIX();

  for (int32_t k = 1; k <= NLOADS; ++k) LOAD_VALUES::FIND_SNP_LOAD_VALUE(FREQ, k, ZLOAD(k));

  // β = 2π/λ and P = e^(-jβl) per line.
  for (int32_t i = 1; i <= NLINES; ++i) {
    const float lambda = USPEED(i) / (FREQ * PHYSICAL_CONSTANTS_CLASS::HZ_PER_MHZ);
    BETA(i) = TWO_PI / lambda;
    PHASE_FACTOR(i) = CEXPJ(-BETA(i) * LENGTH(i));
  }

  const cplx one(1.0f, 0.0f);
  // Generator: V(0) + RGEN I(0) = VGEN on line 1.
  int32_t q = 1;
  MATRIX(1, 1) = cplx(1.0f + RGEN / ZCHAR(1), 0.0f);
  MATRIX(1, 2) = cplx(1.0f - RGEN / ZCHAR(1), 0.0f);
  RHS(1) = cplx(VGEN, 0.0f);

  for (int32_t j = 2; j <= NJXN; ++j) {
    const int32_t s = JXNLEFT(j);
    const int32_t load = JXNLOAD(j);
    const cplx Ps = PHASE_FACTOR(s);
    const float Zs = ZCHAR(s);
    const bool shorted = load != 0 && CABS(ZLOAD(load)) <= SHORT_LIMIT;
    if (!shorted) {
      // Far-end voltage of line s = near-end voltage of each leaving line r.
      for (int32_t c = 1; c <= 2; ++c) {
        const int32_t r = JXNRIGHT(j, c);
        if (r == 0) continue;
        ++q;
        MATRIX(q, 2 * s - 1) = Ps;
        MATRIX(q, 2 * s) = CDIV(one, Ps);
        MATRIX(q, 2 * r - 1) = cplx(-1.0f, 0.0f);
        MATRIX(q, 2 * r) = cplx(-1.0f, 0.0f);
      }
      // Current arriving on s = currents leaving on r1, r2 + current into the load.
      ++q;
      MATRIX(q, 2 * s - 1) = CDIV(Ps, cplx(Zs, 0.0f));
      MATRIX(q, 2 * s) = -CDIV(one, Zs * Ps);
      for (int32_t c = 1; c <= 2; ++c) {
        const int32_t r = JXNRIGHT(j, c);
        if (r == 0) continue;
        MATRIX(q, 2 * r - 1) = cplx(-1.0f / ZCHAR(r), 0.0f);
        MATRIX(q, 2 * r) = cplx(1.0f / ZCHAR(r), 0.0f);
      }
      if (load != 0) {
        MATRIX(q, 2 * s - 1) -= CDIV(Ps, ZLOAD(load));
        MATRIX(q, 2 * s) -= CDIV(one, ZLOAD(load) * Ps);
      }
    } else {
      // A short across the junction: zero voltage at both sides, no current row.
      ++q;
      MATRIX(q, 2 * s - 1) = Ps;
      MATRIX(q, 2 * s) = CDIV(one, Ps);
      for (int32_t c = 1; c <= 2; ++c) {
        const int32_t r = JXNRIGHT(j, c);
        if (r == 0) continue;
        ++q;
        MATRIX(q, 2 * r - 1) = one;
        MATRIX(q, 2 * r) = one;
      }
    }
  }

}

}  // namespace

void SOLVE() {
  check_topology();
  build_equations();
  const int32_t n = 2 * NLINES;
  CGAUS(MATRIX.data(), RHS.data(), n, MAX_WAVES);
  for (int32_t i = 1; i <= n; ++i) VWAVES(i) = RHS(i);
}

bool SOLVABLE() {
  std::string first, second;
  if (topology_fault(first, second)) return false;
  build_equations();
  const int32_t n = 2 * NLINES;
  if (!eliminate(MATRIX.data(), RHS.data(), n, MAX_WAVES)) return false;
  for (int32_t i = 1; i <= n; ++i) {
    VWAVES(i) = RHS(i);
    if (!std::isfinite(VWAVES(i).real()) || !std::isfinite(VWAVES(i).imag())) return false;
  }
  return true;
}

bool TOPOLOGY_FAULT(std::string& first, std::string& second) { return topology_fault(first, second); }

void CGAUS(cplx* MAT, cplx* B, int32_t N, int32_t NDIM) {
  if (!eliminate(MAT, B, N, NDIM)) zero_pivot_stop();
}

void FIND_JUNCTION_IMPEDANCES() {
  for (int32_t j = 1; j <= NJXN; ++j) {
    const int32_t load = JXNLOAD(j);
    // Exactly zero here, unlike the short-circuit limit of SOLVE.
    if (load != 0 && CABS(ZLOAD(load)) == 0.0f) {
      ZRIGHT(j) = cplx(0.0f, 0.0f);
      GAMMARIGHT(j) = cplx(-1.0f, 0.0f);
      continue;
    }
    cplx I(0.0f, 0.0f);
    for (int32_t c = 1; c <= 2; ++c) {
      const int32_t r = JXNRIGHT(j, c);
      if (r == 0) continue;
      const cplx d = VWAVES(2 * r - 1) - VWAVES(2 * r);
      I += cplx(d.real() / ZCHAR(r), d.imag() / ZCHAR(r));
    }
    cplx V;
    float Z0;
    if (j != 1) {
      const int32_t s = JXNLEFT(j);
      const cplx P = CEXPJ(-BETA(s) * LENGTH(s));
      V = VWAVES(2 * s - 1) * P + CDIV(VWAVES(2 * s), P);
      if (load != 0) I += CDIV(V, ZLOAD(load));
      Z0 = ZCHAR(s);
    } else {
      V = cplx(VGEN, 0.0f) - I * RGEN;
      Z0 = RGEN;
    }
    // An open end has I = 0 and gives a non-finite impedance; callers take it as it is.
    ZRIGHT(j) = CDIV(V, I);
    // A junction with only its load looks into the load itself: V / I would add roundoff,
    // and a matched end would no longer be matched exactly.
    if (load != 0 && JXNRIGHT(j, 1) == 0 && JXNRIGHT(j, 2) == 0) ZRIGHT(j) = ZLOAD(load);
    GAMMARIGHT(j) = CDIV(ZRIGHT(j) - Z0, ZRIGHT(j) + Z0);
  }
}

//----------------------------------------------------------------------------
// Line voltages and currents
//----------------------------------------------------------------------------

void FIND_V_PHASOR(int32_t n, float z, cplx& V) {
  const cplx E = CEXPJ(-BETA(n) * z);
  V = VWAVES(2 * n - 1) * E + CDIV(VWAVES(2 * n), E);
}

void FIND_I_PHASOR(int32_t n, float z, cplx& I) {
  const cplx E = CEXPJ(-BETA(n) * z);
  const cplx forward = VWAVES(2 * n - 1) * E;
  I = cplx(forward.real() / ZCHAR(n), forward.imag() / ZCHAR(n)) - CDIV(VWAVES(2 * n), ZCHAR(n) * E);
}

void FIND_V(int32_t n, float z, float& VMAG) {
  cplx V;
  FIND_V_PHASOR(n, z, V);
  VMAG = CABS(V);
}

void FIND_I(int32_t n, float z, float& IMAG) {
  cplx I;
  FIND_I_PHASOR(n, z, I);
  IMAG = CABS(I);
}

void FIND_VPHASE(int32_t n, float z, float& PHASE) {
  cplx V;
  float mag;
  FIND_V_PHASOR(n, z, V);
  GLOBAL_VARIABLES_CLASS::MAGPH(V, mag, PHASE);
}

void FIND_IPHASE(int32_t n, float z, float& PHASE) {
  cplx I;
  float mag;
  FIND_I_PHASOR(n, z, I);
  GLOBAL_VARIABLES_CLASS::MAGPH(I, mag, PHASE);
}

//----------------------------------------------------------------------------
// Keeping the circuit across an analysis
//----------------------------------------------------------------------------

void KEEP_CIRCUIT() {
  KEPT_CIRCUIT = CIRCUIT;
  CIRCUIT_KEPT = true;
}

void PUT_CIRCUIT_BACK() {
  if (!CIRCUIT_KEPT) return;
  CIRCUIT = KEPT_CIRCUIT;
  CIRCUIT_KEPT = false;
}

}  // namespace TL_SOLVER_CLASS
