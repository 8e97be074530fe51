#include "model/tl_solver.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/korvex.h"
#include "graphs/markers.h"
#include "menus/edit_formats.h"
#include "menus/std_menus.h"
#include "model/global_variables.h"
#include "model/load_values.h"
#include "model/physical_constants.h"
#include "sweep/frequency_sweep.h"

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
  KORVEX::GRACEFUL_EXIT();
}

[[noreturn]] void fatal_bad_junction(int32_t j, std::string_view what) {
  fatal_two_lines("FATAL ERROR: THE CIRCUIT IS NOT CONNECTED PROPERLY.",
                  "JUNCTION #" + EDIT_FORMATS::I(j, 3) + std::string(what));
}

// The equations index lines, junctions and loads directly, so a topology that names
// anything outside its array ends the program before a single row is written.
void check_topology() {
  if (NLINES < 0 || NLINES > MAX_LINES || NJXN < 1 || NJXN > MAX_JUNCTIONS || NLOADS < 0 || NLOADS > MAX_LOADS) {
    fatal_two_lines("FATAL ERROR: THE CIRCUIT HAS TOO MANY LINES, JUNCTIONS",
                    "OR LOADS FOR THE DIMENSIONS OF THE PROGRAM.");
  }
  if (JXNRIGHT(1, 1) != 1) {
    fatal_two_lines("FATAL ERROR: TRANSMISSION LINE #1 MUST BE", "CONNECTED TO THE GENERATOR.");
  }
  int32_t rows = 1;
  for (int32_t j = 1; j <= NJXN; ++j) {
    if (j != 1) {
      const int32_t s = JXNLEFT(j);
      if (s < 1 || s > NLINES) fatal_bad_junction(j, " HAS NO LINE ARRIVING AT IT.");
      const int32_t load = JXNLOAD(j);
      if (load < 0 || load > MAX_LOADS) fatal_bad_junction(j, " NAMES A LOAD THAT DOES NOT EXIST.");
      rows += 1;
    }
    for (int32_t c = 1; c <= 2; ++c) {
      const int32_t r = JXNRIGHT(j, c);
      if (r < 0 || r > NLINES) fatal_bad_junction(j, " NAMES A LINE THAT DOES NOT EXIST.");
      if (r != 0 && j != 1) rows += 1;
    }
  }
  // Counted before the rows are written, so that too many rows never overrun MATRIX.
  if (rows != 2 * NLINES) {
    STD_MENUS::MESSAGE_LINE = "FATAL ERROR: MATRIX DOES NOT HAVE ENOUGH ROWS...";
    STD_MENUS::GIVEMESSAGE();
    KORVEX::GRACEFUL_EXIT();
  }
}

[[noreturn]] void zero_pivot_stop() {
  std::fputs("\n\n> ERROR : ZERO PIVOT FOUND .\n", stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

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

void SOLVE() {
  RESET_THE_MATRIX();
  check_topology();

  for (int32_t k = 1; k <= NLOADS; ++k) LOAD_VALUES::FIND_SNP_LOAD_VALUE(FREQ, k, ZLOAD(k));

  // β = 2π/λ and P = e^(-jβl) per line.
  for (int32_t i = 1; i <= NLINES; ++i) {
    const float lambda = USPEED(i) / (FREQ * 1000000.0f);
    BETA(i) = 6.2831855f / lambda;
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

  const int32_t n = 2 * NLINES;
  CGAUS(MATRIX.data(), RHS.data(), n, MAX_WAVES);
  for (int32_t i = 1; i <= n; ++i) VWAVES(i) = RHS(i);
}

void CGAUS(cplx* MAT, cplx* B, int32_t N, int32_t NDIM) {
  assert(N <= 64 && N <= NDIM && "CGAUS: order above the solver's capacity");
  if (N < 1) return;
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
    if (pivot == zero) zero_pivot_stop();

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
// Built-in circuits
//----------------------------------------------------------------------------

namespace {

enum class LengthUnit : uint8_t { NONE, METRES, LAMBDA0, LAMBDA };

struct TemplateLength {
  float value;
  LengthUnit unit;
};
constexpr TemplateLength m(float v) { return {v, LengthUnit::METRES}; }
constexpr TemplateLength l0(float v) { return {v, LengthUnit::LAMBDA0}; }  // times C0 / 300 MHz
constexpr TemplateLength lam(float v) { return {v, LengthUnit::LAMBDA}; }  // times USPEED(1) / FREQ

struct TemplateJunction {
  int32_t in, out1, out2, load;
};

// One ready-made circuit. Zero in a field means the template leaves that value as the
// preamble or the emptied model has it.
struct CircuitTemplate {
  int32_t number;
  const char* caption;
  const char* title2;  // nullptr: TITLE(2) stays as it is
  float freq;
  float sweepStart, sweepStop;
  int32_t unitsFreq, zyMode, unitsVolts, flagComp;
  float uspeed;  // lines 1..nlines
  int32_t nlines;
  std::array<float, 11> zchar;
  std::array<TemplateLength, 11> length;
  std::array<int32_t, 6> stubs;  // line numbers of kind 2
  int32_t nloads;
  std::array<cplx, 6> zload;
  std::array<TemplateJunction, 11> junctions;  // junctions 2, 3, ...; in = 0 ends the list
};

constexpr cplx OPEN_LOAD(1.0e9f, 0.0f);  // stands for an open circuit

const std::array<CircuitTemplate, 19> TEMPLATES = {{
    {.number = 1, .caption = "Single transmission line with generator and load.", .title2 = nullptr,
     .freq = 2000.0f, .sweepStart = 2000.0f / 3.0f, .sweepStop = 4000.0f,
     .unitsFreq = 2, .zyMode = 1, .unitsVolts = 2, .flagComp = 2, .uspeed = 2.0e8f, .nlines = 1,
     .zchar = {}, .length = {lam(2.0f)}, .stubs = {}, .nloads = 1, .zload = {cplx(200.0f, 0.0f)},
     .junctions = {{{1, 0, 0, 1}}}},
    {.number = 2, .caption = "Two transmission lines in series.", .title2 = nullptr,
     .freq = 0, .sweepStart = 0, .sweepStop = 0, .unitsFreq = 0, .zyMode = 0, .unitsVolts = 0, .flagComp = 0,
     .uspeed = 0, .nlines = 2, .zchar = {50.0f, 73.0f}, .length = {l0(1.35f), l0(1.25f)}, .stubs = {},
     .nloads = 1, .zload = {cplx(73.0f, 42.5f)}, .junctions = {{{1, 2, 0, 0}, {2, 0, 0, 1}}}},
    {.number = 3, .caption = "Two transmission lines in series, with shunt load.", .title2 = nullptr,
     .freq = 0, .sweepStart = 0, .sweepStop = 0, .unitsFreq = 0, .zyMode = 0, .unitsVolts = 0, .flagComp = 0,
     .uspeed = 0, .nlines = 2, .zchar = {25.0f, 50.0f}, .length = {l0(1.35f), l0(1.35f)}, .stubs = {},
     .nloads = 2, .zload = {cplx(50.0f, 0.0f), cplx(50.0f, 0.0f)},
     .junctions = {{{1, 2, 0, 1}, {2, 0, 0, 2}}}},
    {.number = 4, .caption = "Quarter-wave transformer.", .title2 = nullptr,
     .freq = 0, .sweepStart = 0, .sweepStop = 0, .unitsFreq = 0, .zyMode = 0, .unitsVolts = 0, .flagComp = 0,
     .uspeed = 0, .nlines = 3, .zchar = {50.0f, 70.71068f, 100.0f}, .length = {l0(0.5f), l0(0.25f), l0(0.5f)},
     .stubs = {}, .nloads = 1, .zload = {cplx(100.0f, 0.0f)},
     .junctions = {{{1, 2, 0, 0}, {2, 3, 0, 0}, {3, 0, 0, 1}}}},
    // ZCHAR(2) and ZCHAR(3) follow from the end impedances (see USE_A_BUILT_IN_CIRCUIT).
    {.number = 5, .caption = "Two-step quarter-wave transformer.", .title2 = nullptr,
     .freq = 0, .sweepStart = 0, .sweepStop = 0, .unitsFreq = 0, .zyMode = 0, .unitsVolts = 0, .flagComp = 0,
     .uspeed = 0, .nlines = 4, .zchar = {50.0f, 0.0f, 0.0f, 100.0f},
     .length = {l0(0.5f), l0(0.25f), l0(0.25f), l0(0.5f)}, .stubs = {}, .nloads = 1,
     .zload = {cplx(100.0f, 0.0f)}, .junctions = {{{1, 2, 0, 0}, {2, 3, 0, 0}, {3, 4, 0, 0}, {4, 0, 0, 1}}}},
    {.number = 6, .caption = "Multi-step quarter-wave transformer.", .title2 = nullptr,
     .freq = 300.0f, .sweepStart = 0, .sweepStop = 0, .unitsFreq = 0, .zyMode = 0, .unitsVolts = 0, .flagComp = 0,
     .uspeed = 3.0e8f, .nlines = 5, .zchar = {50.0f, 57.375f, 70.71f, 87.145f, 100.0f},
     .length = {lam(1.35f), lam(0.25f), lam(0.25f), lam(0.25f), lam(1.35f)}, .stubs = {}, .nloads = 1,
     .zload = {cplx(100.0f, 0.0f)},
     .junctions = {{{1, 2, 0, 0}, {2, 3, 0, 0}, {3, 4, 0, 0}, {4, 5, 0, 0}, {5, 0, 0, 1}}}},
    {.number = 7, .caption = "Two series lines with load stub.", .title2 = nullptr,
     .freq = 850.0f, .sweepStart = 0, .sweepStop = 0, .unitsFreq = 0, .zyMode = 2, .unitsVolts = 0, .flagComp = 0,
     .uspeed = 3.0e8f, .nlines = 3, .zchar = {50.0f, 77.54f, 50.0f}, .length = {m(0.2f), m(0.08823f), m(0.078f)},
     .stubs = {3}, .nloads = 2, .zload = {cplx(100.0f, -45.0f), cplx(0.0f, 0.0f)},
     .junctions = {{{1, 2, 0, 0}, {2, 3, 0, 1}, {3, 0, 0, 2}}}},
    {.number = 8, .caption = "Transmission line branching to two loads.", .title2 = nullptr,
     .freq = 0, .sweepStart = 0, .sweepStop = 0, .unitsFreq = 0, .zyMode = 2, .unitsVolts = 0, .flagComp = 0,
     .uspeed = 3.0e8f, .nlines = 3, .zchar = {}, .length = {m(0.95f), m(0.78f), m(0.74f)}, .stubs = {3},
     .nloads = 2, .zload = {cplx(73.0f, 42.5f), cplx(100.0f, -120.0f)},
     .junctions = {{{1, 2, 3, 0}, {2, 0, 0, 1}, {3, 0, 0, 2}}}},
    {.number = 9, .caption = "Power splitter.", .title2 = nullptr,
     .freq = 0, .sweepStart = 0, .sweepStop = 0, .unitsFreq = 0, .zyMode = 2, .unitsVolts = 0, .flagComp = 0,
     .uspeed = 0, .nlines = 4, .zchar = {0.0f, 35.35534f}, .length = {l0(0.55f), l0(0.25f), l0(1.08f), l0(0.74f)},
     .stubs = {4}, .nloads = 2, .zload = {cplx(50.0f, 0.0f), cplx(50.0f, 0.0f)},
     .junctions = {{{1, 2, 0, 0}, {2, 3, 4, 0}, {3, 0, 0, 1}, {4, 0, 0, 2}}}},
    {.number = 10, .caption = "Single-stub matching problem.", .title2 = nullptr,
     .freq = 300.0f, .sweepStart = 0, .sweepStop = 0, .unitsFreq = 0, .zyMode = 2, .unitsVolts = 0, .flagComp = 0,
     .uspeed = 3.0e8f, .nlines = 3, .zchar = {}, .length = {lam(0.35f), lam(0.214325f), lam(0.142625f)},
     .stubs = {3}, .nloads = 2, .zload = {cplx(73.0f, 42.5f), cplx(0.0f, 0.0f)},
     .junctions = {{{1, 2, 3, 0}, {2, 0, 0, 1}, {3, 0, 0, 2}}}},
    {.number = 11, .caption = "Double-stub matching problem.", .title2 = nullptr,
     .freq = 300.0f, .sweepStart = 0, .sweepStop = 0, .unitsFreq = 0, .zyMode = 2, .unitsVolts = 0, .flagComp = 0,
     .uspeed = 3.0e8f, .nlines = 4, .zchar = {50.0f, 50.0f, 50.0f, 50.0f},
     .length = {lam(0.35f), lam(0.125f), m(0.171875f), m(0.191912f)}, .stubs = {3, 4}, .nloads = 3,
     .zload = {cplx(73.0f, 42.5f), cplx(0.0f, 0.0f), cplx(0.0f, 0.0f)},
     .junctions = {{{1, 2, 3, 0}, {2, 4, 0, 1}, {3, 0, 0, 2}, {4, 0, 0, 3}}}},
    {.number = 12, .caption = "Double-stub matching with shifted load.", .title2 = nullptr,
     .freq = 300.0f, .sweepStart = 0, .sweepStop = 0, .unitsFreq = 0, .zyMode = 0, .unitsVolts = 0, .flagComp = 0,
     .uspeed = 3.0e8f, .nlines = 5, .zchar = {50.0f, 50.0f, 50.0f, 50.0f, 50.0f},
     .length = {lam(0.35f), lam(0.125f), m(0.171875f), lam(0.15f), m(0.191912f)}, .stubs = {3, 5}, .nloads = 3,
     .zload = {cplx(73.0f, 42.5f), cplx(0.0f, 0.0f), cplx(0.0f, 0.0f)},
     .junctions = {{{1, 2, 3, 0}, {2, 4, 5, 0}, {3, 0, 0, 2}, {4, 0, 0, 1}, {5, 0, 0, 3}}}},
    {.number = 13, .caption = "Triple-stub matching problem.", .title2 = nullptr,
     .freq = 300.0f, .sweepStart = 0, .sweepStop = 0, .unitsFreq = 0, .zyMode = 2, .unitsVolts = 0, .flagComp = 0,
     .uspeed = 3.0e8f, .nlines = 7, .zchar = {50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f},
     .length = {lam(0.15f), lam(0.125f), lam(0.22966f), lam(0.125f), lam(0.180295f), lam(0.15f), lam(0.18043f)},
     .stubs = {3, 5, 7}, .nloads = 4,
     .zload = {cplx(73.0f, 42.5f), cplx(0.0f, 0.0f), cplx(0.0f, 0.0f), cplx(0.0f, 0.0f)},
     .junctions = {{{1, 2, 3, 0}, {2, 4, 5, 0}, {4, 6, 7, 0}, {6, 0, 0, 1}, {3, 0, 0, 2}, {5, 0, 0, 3},
                    {7, 0, 0, 4}}}},
    {.number = 20, .caption = "Low-pass filter.",
     .title2 = "After the stepped-impedance low-pass design example of a textbook, p. 498.",
     .freq = 4000.0f, .sweepStart = 100.0f, .sweepStop = 8000.0f,
     .unitsFreq = 2, .zyMode = 0, .unitsVolts = 0, .flagComp = 0, .uspeed = 3.0e8f, .nlines = 7,
     .zchar = {50.0f, 217.5f, 64.9f, 217.5f, 70.3f, 64.9f, 50.0f},
     .length = {m(0.01875f), lam(0.125f), lam(0.125f), lam(0.125f), lam(0.125f), lam(0.125f), m(0.01875f)},
     .stubs = {3, 5, 6}, .nloads = 4, .zload = {cplx(50.0f, 0.0f), OPEN_LOAD, OPEN_LOAD, OPEN_LOAD},
     .junctions = {{{1, 2, 3, 0}, {2, 4, 5, 0}, {4, 7, 6, 0}, {7, 0, 0, 1}, {3, 0, 0, 2}, {5, 0, 0, 3},
                    {6, 0, 0, 4}}}},
    {.number = 21, .caption = "Bandstop filter.",
     .title2 = "After the bandstop filter design example of a textbook, p. 521.",
     .freq = 2000.0f, .sweepStart = 1000.0f, .sweepStop = 3000.0f,
     .unitsFreq = 2, .zyMode = 0, .unitsVolts = 0, .flagComp = 0, .uspeed = 3.0e8f, .nlines = 7,
     .zchar = {50.0f, 265.9f, 50.0f, 387.0f, 50.0f, 265.9f, 50.0f},
     .length = {m(0.075f), m(0.0375f), m(0.0375f), m(0.0375f), m(0.0375f), m(0.0375f), m(0.075f)},
     .stubs = {2, 4, 6}, .nloads = 4, .zload = {cplx(50.0f, 0.0f), OPEN_LOAD, OPEN_LOAD, OPEN_LOAD},
     .junctions = {{{1, 2, 3, 0}, {3, 4, 5, 0}, {5, 6, 7, 0}, {7, 0, 0, 1}, {2, 0, 0, 2}, {4, 0, 0, 3},
                    {6, 0, 0, 4}}}},
    {.number = 22, .caption = "N=3 Bandpass filter.", .title2 = "Ripple 0.5 dB",
     .freq = 2000.0f, .sweepStart = 1000.0f, .sweepStop = 3000.0f,
     .unitsFreq = 2, .zyMode = 0, .unitsVolts = 0, .flagComp = 0, .uspeed = 3.0e8f, .nlines = 7,
     .zchar = {50.0f, 3.69f, 50.0f, 5.371f, 50.0f, 3.69f, 50.0f},
     .length = {m(0.075f), m(0.0375f), m(0.0375f), m(0.0375f), m(0.0375f), m(0.0375f), m(0.075f)},
     .stubs = {2, 4, 6}, .nloads = 4,
     .zload = {cplx(50.0f, 0.0f), cplx(0.0f, 0.0f), cplx(0.0f, 0.0f), cplx(0.0f, 0.0f)},
     .junctions = {{{1, 2, 3, 0}, {3, 4, 5, 0}, {5, 6, 7, 0}, {7, 0, 0, 1}, {2, 0, 0, 2}, {4, 0, 0, 3},
                    {6, 0, 0, 4}}}},
    {.number = 23, .caption = "N=5 Bandpass filter.", .title2 = "Ripple 3 dB, centered at 4 GHz",
     .freq = 4000.0f, .sweepStart = 2500.0f, .sweepStop = 5500.0f,
     .unitsFreq = 2, .zyMode = 0, .unitsVolts = 0, .flagComp = 0, .uspeed = 3.0e8f, .nlines = 11,
     .zchar = {50.0f, 1.692f, 50.0f, 7.732f, 50.0f, 1.298f, 50.0f, 7.732f, 50.0f, 1.692f, 50.0f},
     .length = {lam(0.25f), lam(0.25f), lam(0.25f), lam(0.25f), lam(0.25f), lam(0.25f), lam(0.25f), lam(0.25f),
                lam(0.25f), lam(0.25f), lam(0.25f)},
     .stubs = {2, 4, 6, 8, 10}, .nloads = 6,
     .zload = {cplx(50.0f, 0.0f), cplx(0.0f, 0.0f), cplx(0.0f, 0.0f), cplx(0.0f, 0.0f), cplx(0.0f, 0.0f),
               cplx(0.0f, 0.0f)},
     .junctions = {{{1, 2, 3, 0}, {3, 4, 5, 0}, {5, 6, 7, 0}, {7, 8, 9, 0}, {9, 10, 11, 0}, {11, 0, 0, 1},
                    {2, 0, 0, 2}, {4, 0, 0, 3}, {6, 0, 0, 4}, {8, 0, 0, 5}, {10, 0, 0, 6}}}},
    {.number = 24, .caption = "Six transmission lines in series, with loads.", .title2 = nullptr,
     .freq = 0, .sweepStart = 0, .sweepStop = 0, .unitsFreq = 0, .zyMode = 0, .unitsVolts = 0, .flagComp = 0,
     .uspeed = 0, .nlines = 6, .zchar = {50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f},
     .length = {l0(1.0f), l0(1.0f), l0(1.0f), l0(1.0f), l0(1.0f), l0(1.0f)}, .stubs = {}, .nloads = 6,
     .zload = {cplx(10000.0f, 0.0f), cplx(10000.0f, 0.0f), cplx(10000.0f, 0.0f), cplx(10000.0f, 0.0f),
               cplx(10000.0f, 0.0f), cplx(10000.0f, 0.0f)},
     .junctions = {{{1, 2, 0, 1}, {2, 3, 0, 2}, {3, 4, 0, 3}, {4, 5, 0, 4}, {5, 6, 0, 5}, {6, 0, 0, 6}}}},
    {.number = 25, .caption = "Six lines with load stub.", .title2 = " ",
     .freq = 1362.0f, .sweepStart = 1100.0f, .sweepStop = 1600.0f,
     .unitsFreq = 2, .zyMode = 0, .unitsVolts = 0, .flagComp = 0, .uspeed = 3.0e8f, .nlines = 7,
     .zchar = {50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f},
     .length = {lam(0.25f), lam(0.25f), lam(0.25f), lam(0.25f), lam(0.25f), lam(0.25f), lam(0.25f)},
     .stubs = {7}, .nloads = 2, .zload = {cplx(50.0f, 0.0f), cplx(0.0f, 0.0f)},
     .junctions = {{{1, 2, 0, 0}, {2, 3, 0, 0}, {3, 4, 0, 0}, {4, 5, 0, 0}, {5, 6, 0, 0}, {6, 7, 0, 1},
                    {7, 0, 0, 2}}}},
}};

void apply_template(const CircuitTemplate& t, float lambda0) {
  TITLE(1) = t.caption;
  if (t.title2 != nullptr) TITLE(2) = t.title2;
  if (t.freq != 0.0f) FREQ = t.freq;
  if (t.sweepStart != 0.0f) FREQUENCY_SWEEP_CLASS::SWEEP_START = t.sweepStart;
  if (t.sweepStop != 0.0f) FREQUENCY_SWEEP_CLASS::SWEEP_STOP = t.sweepStop;
  if (t.unitsFreq != 0) GLOBAL_VARIABLES_CLASS::UNITSFREQ = t.unitsFreq;
  if (t.zyMode != 0) GLOBAL_VARIABLES_CLASS::ZY_MODE = t.zyMode;
  if (t.unitsVolts != 0) GLOBAL_VARIABLES_CLASS::UNITSVOLTS = t.unitsVolts;
  if (t.flagComp != 0) GLOBAL_VARIABLES_CLASS::FLAGCOMP = t.flagComp;

  NLINES = t.nlines;
  for (int32_t i = 1; i <= t.nlines; ++i) {
    if (t.uspeed != 0.0f) USPEED(i) = t.uspeed;
  }
  // The template's wavelength, in single precision from the values just set.
  const float lambda = USPEED(1) / (FREQ * 1000000.0f);
  for (int32_t i = 1; i <= t.nlines; ++i) {
    const size_t x = static_cast<size_t>(i - 1);
    if (t.zchar[x] != 0.0f) ZCHAR(i) = t.zchar[x];
    const TemplateLength len = t.length[x];
    if (len.unit == LengthUnit::METRES) LENGTH(i) = len.value;
    if (len.unit == LengthUnit::LAMBDA0) LENGTH(i) = len.value * lambda0;
    if (len.unit == LengthUnit::LAMBDA) LENGTH(i) = len.value * lambda;
  }
  for (int32_t line : t.stubs) {
    if (line != 0) ITYPE(line) = 2;
  }

  NLOADS = t.nloads;
  for (int32_t k = 1; k <= t.nloads; ++k) ZLOAD(k) = t.zload[static_cast<size_t>(k - 1)];

  JXNRIGHT(1, 1) = 1;
  NJXN = 1;
  for (const TemplateJunction& jx : t.junctions) {
    if (jx.in == 0) break;
    ++NJXN;
    JXNLEFT(NJXN) = jx.in;
    JXNRIGHT(NJXN, 1) = jx.out1;
    JXNRIGHT(NJXN, 2) = jx.out2;
    JXNLOAD(NJXN) = jx.load;
  }
}

}  // namespace

void USE_A_BUILT_IN_CIRCUIT(bool& FOUND, int32_t N) {
  FOUND = false;
  FREQ = 300.0f;
  const float lambda0 = PHYSICAL_CONSTANTS_CLASS::C0 / (FREQ * 1000000.0f);
  RGEN = 50.0f;
  FREQUENCY_SWEEP_CLASS::SWEEP_COUNT = 2001;
  FREQUENCY_SWEEP_CLASS::SWEEP_START = FREQ / 3.0f;
  FREQUENCY_SWEEP_CLASS::SWEEP_STOP = FREQ + FREQ;
  GLOBAL_VARIABLES_CLASS::UNITSFREQ = 1;
  GLOBAL_VARIABLES_CLASS::ZY_MODE = 1;
  GLOBAL_VARIABLES_CLASS::UNITSVOLTS = 1;
  GLOBAL_VARIABLES_CLASS::FLAGCOMP = 2;

  for (const CircuitTemplate& t : TEMPLATES) {
    if (t.number != N) continue;
    FOUND = true;
    apply_template(t, lambda0);
    if (N == 1) {
      // Distance markers of the voltage graph at 10 % and 90 % of the line, in cm.
      MARKERS_CLASS::XMARKER(1) = 0.1f * LENGTH(1) * 100.0f;
      MARKERS_CLASS::XMARKER(2) = 0.9f * LENGTH(1) * 100.0f;
    }
    if (N == 5) {
      // Binomial two-step transformer between ZCHAR(1) and ZCHAR(4).
      ZCHAR(3) = std::sqrt(std::sqrt(ZCHAR(1) * ZCHAR(4) * ZCHAR(4) * ZCHAR(4)));
      ZCHAR(2) = std::sqrt(ZCHAR(1) * ZCHAR(3) * ZCHAR(3) / ZCHAR(4));
    }
    break;
  }
  SET_ZLOADVAR();
}

}  // namespace TL_SOLVER_CLASS
