#include "model/tl_solver.h"

#include <array>
#include <cassert>
#include <cmath>
#include <complex>
#include <numbers>
#include <limits>
#include <string>

#include "support/edit_formats.h"
#include "model/global_variables.h"
#include "model/load_values.h"
#include "model/physical_constants.h"

namespace TL_SOLVER_CLASS {

//----------------------------------------------------------------------------
// Local helpers
//----------------------------------------------------------------------------

namespace {

using wide = std::complex<double>;
constexpr double PI_D = std::numbers::pi;

// The system of SOLVE in double precision, and its solution: near a pole of an input
// impedance the forward and backward waves cancel to parts in 10^4, and single-precision
// roundoff in the phases, the system and the waves would show in the impedance at parts
// in 10^3. Fixed storage: nothing is allocated.
std::array<wide, MAX_WAVES * MAX_WAVES> WIDE_MATRIX;
std::array<wide, MAX_WAVES> WIDE_RHS;
std::array<wide, MAX_LINES> WIDE_PHASE;  // e^(-j beta l) per line
bool WIDE_CURRENT = false;               // WIDE_RHS holds the waves of VWAVES

// VWAVES no longer come from the double-precision solution.
void waves_changed() { WIDE_CURRENT = false; }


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

SOLVE_FAULT check_topology() {
  std::string first, second;
  if (!topology_fault(first, second)) return {};
  return {SOLVE_FAULT::TOPOLOGY, second.empty() ? first : first + "\n" + second};
}

// Division and magnitude: the program's own in single precision (CGAUS), plain formulas
// in the double precision SOLVE works in: a / b as (a conj(b)) / |b|^2, written out so
// that every compiler forms the same digits (the library's quotient rescales).
inline cplx quotient(cplx a, cplx b) { return CDIV(a, b); }
// a b as (ar br - ai bi, ar bi + ai br), written out: the library's product checks every
// result for an infinity to recover, which the finite values here never need.
template <typename C>
inline C product(C a, C b) {
  return C(a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real());
}
inline wide quotient(wide a, wide b) {
  const double ar = a.real(), ai = a.imag(), br = b.real(), bi = b.imag();
  const double d = br * br + bi * bi;
  return wide((ar * br + ai * bi) / d, (ai * br - ar * bi) / d);
}
inline float magnitude(cplx v) { return CABS(v); }

// While it lives, a 0 V generator (whose waves are all zero) is solved as 1 V, for the
// ratios of waves that do not depend on the voltage; the waves of 0 V come back after.
struct UnitGenerator {
  float kept = VGEN;  // 0 or -0, put back as it was
  bool active = VGEN == 0.0f;
  UnitGenerator() {
    if (!active) return;
    VGEN = 1.0f;
    TRY_SOLVE();
  }
  ~UnitGenerator() {
    if (!active) return;
    VGEN = kept;
    TRY_SOLVE();
  }
  UnitGenerator(const UnitGenerator&) = delete;
  UnitGenerator& operator=(const UnitGenerator&) = delete;
};
// 1/P of a phase factor: in double precision P = cos - j sin has magnitude 1 to its last
// digit, and 1/P is its conjugate.
inline cplx inverse_phase(cplx p) { return CDIV(cplx(1.0f, 0.0f), p); }
inline wide inverse_phase(wide p) { return std::conj(p); }
// For pivoting only the order matters: the square of the magnitude orders the same.
inline double magnitude(wide v) { return v.real() * v.real() + v.imag() * v.imag(); }

// Forward elimination and back substitution of CGAUS; false at a zero pivot among the
// first N - 1 columns, with MAT and B then half worked.
template <typename C>
bool eliminate(C* MAT, C* B, int32_t N, int32_t NDIM) {
  using Real = typename C::value_type;
  assert(N <= 64 && N <= NDIM && "CGAUS: order above the solver's capacity");
  if (N < 1) return true;
  auto at = [MAT, NDIM](int32_t r, int32_t c) -> C& { return MAT[(c - 1) * NDIM + (r - 1)]; };
  auto b = [B](int32_t r) -> C& { return B[r - 1]; };
  const C zero(0, 0);
  // Columns of the pivot row that are not zero; the junction matrices are sparse.
  std::array<int32_t, 64> live{};

  for (int32_t i = 1; i <= N - 1; ++i) {
    // Partial pivoting; ">=" gives a tie to the lowest row.
    Real largest = 0;
    int32_t p = i;
    for (int32_t k = i; k <= N; ++k) {
      const C v = at(k, i);
      const Real mag = (v == zero) ? Real(0) : magnitude(v);
      if (mag >= largest) {
        largest = mag;
        p = k;
      }
    }
    if (p != i) {
      for (int32_t c = i; c <= N; ++c) std::swap(at(i, c), at(p, c));
      std::swap(b(i), b(p));
    }
    const C pivot = at(i, i);
    if (pivot == zero) return false;

    int32_t nlive = 0;
    for (int32_t c = i + 1; c <= N; ++c) {
      if (at(i, c) != zero) live[static_cast<size_t>(nlive++)] = c;
    }
    for (int32_t k = i + 1; k <= N; ++k) {
      const C entry = at(k, i);
      if (entry == zero) continue;
      const C f = quotient(entry, pivot);
      at(k, i) = zero;
      for (int32_t m = 0; m < nlive; ++m) {
        const int32_t c = live[static_cast<size_t>(m)];
        at(k, c) -= product(f, at(i, c));
      }
      b(k) -= product(f, b(i));
    }
  }

  b(N) = quotient(b(N), at(N, N));
  for (int32_t r = N - 1; r >= 1; --r) {
    C sum = zero;
    // Zero entries add nothing to the sum; skipping them leaves it exactly as it is.
    for (int32_t m = r + 1; m <= N; ++m) {
      if (at(r, m) != zero) sum += product(at(r, m), b(m));
    }
    b(r) = quotient(b(r) - sum, at(r, r));
  }
  return true;
}

SOLVE_FAULT zero_pivot() { return {SOLVE_FAULT::ZERO_PIVOT, "> ERROR : ZERO PIVOT FOUND ."}; }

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
  waves_changed();
}

namespace {

// Step 1 of SOLVE: the loads at FREQ, beta and the phase factor of every line (in
// double precision too).
void prepare_lines() {
  for (int32_t k = 1; k <= NLOADS; ++k) LOAD_VALUES::FIND_SNP_LOAD_VALUE(FREQ, k, ZLOAD(k));
  // beta = 2 pi / lambda and P = e^(-j beta l) per line.
  for (int32_t i = 1; i <= NLINES; ++i) {
    const float lambda = USPEED(i) / (FREQ * PHYSICAL_CONSTANTS_CLASS::HZ_PER_MHZ);
    BETA(i) = TWO_PI / lambda;
    // The phase in double; where the single-precision one is undefined (a wavelength or an
    // electrical length beyond single precision), this one is too.
    const double f = static_cast<double>(FREQ) * PHYSICAL_CONSTANTS_CLASS::HZ_PER_MHZ;
    const double phase = std::isfinite(BETA(i) * LENGTH(i))
                             ? 2.0 * PI_D * f * static_cast<double>(LENGTH(i)) / static_cast<double>(USPEED(i))
                             : std::numeric_limits<double>::quiet_NaN();
    // Lines of one electrical length (a filter's quarter waves) share one sine and cosine.
    const bool same = i > 1 && LENGTH(i) == LENGTH(i - 1) && USPEED(i) == USPEED(i - 1);
    const wide P = same ? WIDE_PHASE[static_cast<size_t>(i - 2)] : wide(std::cos(phase), -std::sin(phase));
    WIDE_PHASE[static_cast<size_t>(i - 1)] = P;
    PHASE_FACTOR(i) = cplx(static_cast<float>(P.real()), static_cast<float>(P.imag()));
  }
}

// Steps 2 to 5 of SOLVE for a circuit whose topology is sound: the system at FREQ into
// M (column-major, leading dimension MAX_WAVES) and B, both zero on entry, from the
// phase factors P, in single (CGAUS's MATRIX) or double precision.
template <typename C>
void build_system(C* M, C* B, const C* P) {
  auto at = [M](int32_t r, int32_t c) -> C& { return M[(c - 1) * MAX_WAVES + (r - 1)]; };
  auto real = [](float v) { return C(v, 0); };
  const C one(1, 0);
  // Generator: V(0) + RGEN I(0) = VGEN on line 1.
  int32_t q = 1;
  at(1, 1) = one + quotient(real(RGEN), real(ZCHAR(1)));
  at(1, 2) = one - quotient(real(RGEN), real(ZCHAR(1)));
  B[0] = real(VGEN);

  for (int32_t j = 2; j <= NJXN; ++j) {
    const int32_t s = JXNLEFT(j);
    const int32_t load = JXNLOAD(j);
    const C Ps = P[s - 1];
    const C Zs = real(ZCHAR(s));
    const bool shorted = load != 0 && CABS(ZLOAD(load)) <= SHORT_LIMIT;
    if (!shorted) {
      // Far-end voltage of line s = near-end voltage of each leaving line r.
      for (int32_t c = 1; c <= 2; ++c) {
        const int32_t r = JXNRIGHT(j, c);
        if (r == 0) continue;
        ++q;
        at(q, 2 * s - 1) = Ps;
        at(q, 2 * s) = inverse_phase(Ps);
        at(q, 2 * r - 1) = -one;
        at(q, 2 * r) = -one;
      }
      // Current arriving on s = currents leaving on r1, r2 + current into the load.
      ++q;
      at(q, 2 * s - 1) = quotient(Ps, Zs);
      at(q, 2 * s) = -quotient(inverse_phase(Ps), Zs);
      for (int32_t c = 1; c <= 2; ++c) {
        const int32_t r = JXNRIGHT(j, c);
        if (r == 0) continue;
        at(q, 2 * r - 1) = -quotient(one, real(ZCHAR(r)));
        at(q, 2 * r) = quotient(one, real(ZCHAR(r)));
      }
      if (load != 0) {
        const C Z(ZLOAD(load).real(), ZLOAD(load).imag());
        at(q, 2 * s - 1) -= quotient(Ps, Z);
        at(q, 2 * s) -= quotient(inverse_phase(Ps), Z);
      }
    } else {
      // A short across the junction: zero voltage at both sides, no current row.
      ++q;
      at(q, 2 * s - 1) = Ps;
      at(q, 2 * s) = inverse_phase(Ps);
      for (int32_t c = 1; c <= 2; ++c) {
        const int32_t r = JXNRIGHT(j, c);
        if (r == 0) continue;
        ++q;
        at(q, 2 * r - 1) = one;
        at(q, 2 * r) = one;
      }
    }
  }
}

// The system in double precision in WIDE_MATRIX and WIDE_RHS. (MATRIX and RHS, the
// single-precision system, are left as they are: the solution goes to RHS and VWAVES.)
void build_equations() {
  waves_changed();
  const int32_t n = 2 * NLINES;
  for (int32_t c = 0; c < n; ++c) {
    for (int32_t r = 0; r < n; ++r) WIDE_MATRIX[static_cast<size_t>(c * MAX_WAVES + r)] = 0.0;
    WIDE_RHS[static_cast<size_t>(c)] = 0.0;
  }
  prepare_lines();
  build_system(WIDE_MATRIX.data(), WIDE_RHS.data(), WIDE_PHASE.data());
}

// The built system solved into VWAVES (and RHS); false at a zero pivot.
bool solve_built() {
  const int32_t n = 2 * NLINES;
  if (!eliminate(WIDE_MATRIX.data(), WIDE_RHS.data(), n, MAX_WAVES)) return false;
  for (int32_t i = 1; i <= n; ++i) {
    const wide v = WIDE_RHS[static_cast<size_t>(i - 1)];
    VWAVES(i) = cplx(static_cast<float>(v.real()), static_cast<float>(v.imag()));
    RHS(i) = VWAVES(i);
  }
  WIDE_CURRENT = true;
  return true;
}

}  // namespace

SOLVE_FAULT SOLVE() {
  if (SOLVE_FAULT fault = check_topology()) return fault;
  build_equations();
  if (!solve_built()) return zero_pivot();
  return {};
}

bool TRY_SOLVE() {
  if (check_topology()) return false;
  build_equations();
  if (!solve_built()) return false;
  for (int32_t i = 1; i <= 2 * NLINES; ++i) {
    if (!std::isfinite(VWAVES(i).real()) || !std::isfinite(VWAVES(i).imag())) return false;
  }
  return true;
}

bool SOLVABLE() {
  std::string first, second;
  if (topology_fault(first, second)) return false;
  // The circuit must be solvable as CGAUS solves it, in single precision: what that
  // cannot hold (an infinite entry, waves beyond single precision) is refused as before.
  RESET_THE_MATRIX();
  prepare_lines();
  build_system(MATRIX.data(), RHS.data(), PHASE_FACTOR.data());
  const int32_t n = 2 * NLINES;
  if (!eliminate(MATRIX.data(), RHS.data(), n, MAX_WAVES)) return false;
  for (int32_t i = 1; i <= n; ++i) {
    if (!std::isfinite(RHS(i).real()) || !std::isfinite(RHS(i).imag())) return false;
  }
  build_equations();
  if (!solve_built()) return false;
  for (int32_t i = 1; i <= 2 * NLINES; ++i) {
    if (!std::isfinite(VWAVES(i).real()) || !std::isfinite(VWAVES(i).imag())) return false;
  }
  return true;
}

bool TOPOLOGY_FAULT(std::string& first, std::string& second) { return topology_fault(first, second); }

SOLVE_FAULT CGAUS(cplx* MAT, cplx* B, int32_t N, int32_t NDIM) {
  if (!eliminate(MAT, B, N, NDIM)) return zero_pivot();
  return {};
}

void FIND_JUNCTION_IMPEDANCES() {
  const UnitGenerator unit;
  // From the double-precision waves of the last SOLVE when there are some: at a pole of
  // an impedance the current is the small difference of two waves.
  const bool wideWaves = WIDE_CURRENT;
  auto wave = [wideWaves](int32_t k) {
    return wideWaves ? WIDE_RHS[static_cast<size_t>(k - 1)] : wide(VWAVES(k).real(), VWAVES(k).imag());
  };
  for (int32_t j = 1; j <= NJXN; ++j) {
    const int32_t load = JXNLOAD(j);
    // Exactly zero here, unlike the short-circuit limit of SOLVE.
    if (load != 0 && CABS(ZLOAD(load)) == 0.0f) {
      ZRIGHT(j) = cplx(0.0f, 0.0f);
      GAMMARIGHT(j) = cplx(-1.0f, 0.0f);
      continue;
    }
    wide I(0.0, 0.0);
    for (int32_t c = 1; c <= 2; ++c) {
      const int32_t r = JXNRIGHT(j, c);
      if (r == 0) continue;
      I += (wave(2 * r - 1) - wave(2 * r)) / static_cast<double>(ZCHAR(r));
    }
    wide V;
    double Z0;
    if (j != 1) {
      const int32_t s = JXNLEFT(j);
      const wide P = wideWaves ? WIDE_PHASE[static_cast<size_t>(s - 1)]
                               : wide(PHASE_FACTOR(s).real(), PHASE_FACTOR(s).imag());
      V = product(wave(2 * s - 1), P) + quotient(wave(2 * s), P);
      if (load != 0) I += quotient(V, wide(ZLOAD(load).real(), ZLOAD(load).imag()));
      Z0 = ZCHAR(s);
    } else {
      V = wide(VGEN, 0.0) - I * static_cast<double>(RGEN);
      Z0 = RGEN;
    }
    const cplx narrowV(static_cast<float>(V.real()), static_cast<float>(V.imag()));
    const float z0 = static_cast<float>(Z0);
    if (load != 0 && JXNRIGHT(j, 1) == 0 && JXNRIGHT(j, 2) == 0) {
      // A junction with only its load looks into the load itself: V / I would add
      // roundoff, and a matched end would no longer be matched exactly.
      ZRIGHT(j) = ZLOAD(load);
      GAMMARIGHT(j) = REFLECTION_OF(ZRIGHT(j), z0);
    } else if (I == wide(0.0, 0.0)) {
      // An open end has I = 0 and gives a non-finite impedance, which callers take as it
      // is; its reflection coefficient is that of an open circuit (also where no wave
      // arrives at all).
      ZRIGHT(j) = CDIV(narrowV, cplx(0.0f, 0.0f));
      GAMMARIGHT(j) = cplx(1.0f, 0.0f);
    } else {
      const wide Z = quotient(V, I), G = quotient(Z - Z0, Z + Z0);
      ZRIGHT(j) = cplx(static_cast<float>(Z.real()), static_cast<float>(Z.imag()));
      GAMMARIGHT(j) = cplx(static_cast<float>(G.real()), static_cast<float>(G.imag()));
    }
  }
}

//----------------------------------------------------------------------------
// Line voltages and currents
//----------------------------------------------------------------------------

void FIND_V_PHASOR(int32_t n, float z, cplx& V) {
  const cplx E = CEXPJ(-BETA(n) * z);
  V = product(VWAVES(2 * n - 1), E) + CDIV(VWAVES(2 * n), E);
}

void FIND_I_PHASOR(int32_t n, float z, cplx& I) {
  const cplx E = CEXPJ(-BETA(n) * z);
  const cplx forward = product(VWAVES(2 * n - 1), E);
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

void FIND_VI_FOR_RATIO(int32_t n, float z, cplx& V, cplx& I) {
  const UnitGenerator unit;
  FIND_V_PHASOR(n, z, V);
  FIND_I_PHASOR(n, z, I);
}

PORT_VIEW LOOK_INTO_PORT(int32_t n, bool output) {
  cplx V, I;
  FIND_VI_FOR_RATIO(n, output ? LENGTH(n) : 0.0f, V, I);
  PORT_VIEW p;
  const float Z0 = ZCHAR(n);
  // Where the waves cancel, single precision leaves a few parts in 10^7 of them: the
  // test is relative, never against an absolute current or voltage.
  const double v = std::abs(std::complex<double>(V)), i = std::abs(std::complex<double>(I)) * Z0;
  p.open = i * OPEN_RATIO <= v;
  p.shorted = !p.open && v * OPEN_RATIO <= i;
  const float infinity = std::numeric_limits<float>::infinity();
  p.Z = p.open ? cplx(infinity, 0.0f) : CDIV(V, I);
  // No wave at all (a port behind a short) counts as open, with no admittance.
  p.Y = p.shorted ? cplx(infinity, 0.0f) : v == 0.0 ? cplx(0.0f, 0.0f) : CDIV(I, V);
  p.gamma = p.shorted ? cplx(-1.0f, 0.0f) : REFLECTION_OF(p.Z, Z0);  // an open port's Z is not finite: 1
  return p;
}

//----------------------------------------------------------------------------
// The circuit at another frequency, or with other values, for a while
//----------------------------------------------------------------------------

namespace {

// As deep as the program's keepings go (a sweep, and the files kept at a wait in it).
constexpr int32_t FIXED_LEVELS = 4;
CIRCUIT_VALUE FIXED_KEPT[FIXED_LEVELS];
const CIRCUIT_FOR_A_WHILE* INNERMOST = nullptr;
int32_t LEVELS = 0;

}  // namespace

CIRCUIT_FOR_A_WHILE::CIRCUIT_FOR_A_WHILE(KEEPING how) : how_(how), level_(LEVELS++), outer_(INNERMOST) {
  if (level_ < FIXED_LEVELS) {
    kept_ = &FIXED_KEPT[level_];
  } else {
    deep_ = std::make_unique<CIRCUIT_VALUE>();
    kept_ = deep_.get();
  }
  *kept_ = CIRCUIT;
  INNERMOST = this;
}

CIRCUIT_FOR_A_WHILE::~CIRCUIT_FOR_A_WHILE() {
  assert(INNERMOST == this && "keepings of the circuit end in the order opposite to their making");
  INNERMOST = outer_;
  --LEVELS;
  if (ended_) return;
  CIRCUIT = *kept_;
  if (how_ == KEEPING::SOLVED_AT_THE_END) TRY_SOLVE();
}

void CIRCUIT_FOR_A_WHILE::PUT_BACK() const { CIRCUIT = *kept_; }

const CIRCUIT_VALUE& CIRCUIT_TO_SAVE() {
  const CIRCUIT_VALUE* saved = &CIRCUIT;
  for (const CIRCUIT_FOR_A_WHILE* k = INNERMOST; k != nullptr; k = k->outer_) {
    if (k->how_ == KEEPING::FOR_THE_EXITS && !k->ended_) saved = k->kept_;
  }
  return *saved;
}

}  // namespace TL_SOLVER_CLASS
