// Network solution, line quantities and the built-in circuits. Expected values come
// from the transmission-line equations evaluated independently in double precision.
#include "model/templates.h"
#include "model/tl_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <regex>
#include <string>

#include "model_fixture.h"

using namespace TL_SOLVER_CLASS;

namespace {

using cd = std::complex<double>;
constexpr double PI = 3.14159265358979323846;

cd to_cd(cplx z) { return cd(z.real(), z.imag()); }
cd wave(int32_t n) { return to_cd(VWAVES(n)); }

// β and e^(-jβl) of line i from the model's inputs, in double.
double beta_of(int32_t i) { return 2.0 * PI * static_cast<double>(FREQ) * 1e6 / static_cast<double>(USPEED(i)); }
cd phase_of(int32_t i) { return std::polar(1.0, -beta_of(i) * static_cast<double>(LENGTH(i))); }

// One line from the generator to junction 2, with an optional load there.
void single_line(float z0, float length, bool withLoad, cplx load) {
  ZERO_TL_DATA();
  NLINES = 1;
  ZCHAR(1) = z0;
  LENGTH(1) = length;
  NJXN = 2;
  JXNRIGHT(1, 1) = 1;
  JXNLEFT(2) = 1;
  if (withLoad) {
    NLOADS = 1;
    ZLOAD(1) = load;
    JXNLOAD(2) = 1;
    SET_ZLOADVAR();
  }
}

class Solver : public ::testing::Test {
 protected:
  void SetUp() override { start_up_model(); }
};

//----------------------------------------------------------------------------
// The circuit model
//----------------------------------------------------------------------------

TEST_F(Solver, EmptiedModelHoldsDefaultsAndKeepsFrequency) {
  FREQ = 1234.0f;
  TITLE(1) = "kept";
  bool found = false;
  USE_A_BUILT_IN_CIRCUIT(found, 23);
  FREQ = 1234.0f;
  ZERO_TL_DATA();
  EXPECT_EQ(NLINES, 0);
  EXPECT_EQ(NJXN, 1);
  EXPECT_EQ(NLOADS, 0);
  EXPECT_EQ(FREQ, 1234.0f);  // a new circuit keeps the previous frequency
  EXPECT_EQ(VGEN, 1.0f);
  EXPECT_EQ(RGEN, 50.0f);
  for (int32_t i = 1; i <= MAX_LINES; ++i) {
    EXPECT_EQ(ZCHAR(i), 50.0f);
    EXPECT_EQ(USPEED(i), 2.9979e8f);
    EXPECT_EQ(LENGTH(i), 1.0f);
    EXPECT_EQ(ITYPE(i), 1);
    EXPECT_EQ(JXNLEFT(i), 0);
    EXPECT_EQ(JXNRIGHT(i, 1), 0);
    EXPECT_EQ(JXNRIGHT(i, 2), 0);
    EXPECT_EQ(JXNLOAD(i), 0);
  }
  for (int32_t k = 1; k <= MAX_LOADS; ++k) EXPECT_EQ(ZLOAD(k), cplx(0.0f, 0.0f));
  for (int32_t n = 1; n <= MAX_WAVES; ++n) EXPECT_EQ(VWAVES(n), cplx(0.0f, 0.0f));
}

TEST_F(Solver, StartUpSetsFrequencyAndDisplayDefaults) {
  // 299.79 MHz makes a 1 m line at 2.9979e8 m/s one wavelength long.
  EXPECT_EQ(FREQ, 299.79f);
  for (int32_t i = 1; i <= 3; ++i) EXPECT_TRUE(TITLE(i).is_blank());
  EXPECT_EQ(GLOBAL_VARIABLES_CLASS::UNITSVOLTS, 2);
  EXPECT_EQ(PHYSICAL_CONSTANTS_CLASS::C0, 2.9979248e8f);
}

//----------------------------------------------------------------------------
// Network solution
//----------------------------------------------------------------------------

TEST_F(Solver, MatchedLineCarriesOnlyTheForwardWave) {
  single_line(50.0f, 0.37f, true, cplx(50.0f, 0.0f));
  VGEN = 2.0f;
  EXPECT_FALSE(SOLVE());
  // Row 1 is (2, 0): a1 = VGEN / 2, and a matched load reflects nothing.
  EXPECT_NEAR(VWAVES(1).real(), 1.0f, 1e-6f);
  EXPECT_NEAR(VWAVES(1).imag(), 0.0f, 1e-6f);
  EXPECT_NEAR(std::abs(VWAVES(2)), 0.0f, 1e-6f);
}

TEST_F(Solver, ShortedEndReflectsWithZeroVoltage) {
  // Both an exact zero and a load of magnitude 1e-6 ohm are shorts.
  for (const cplx load : {cplx(0.0f, 0.0f), cplx(0.6e-6f, -0.8e-6f)}) {
    single_line(75.0f, 0.3f, true, load);
    EXPECT_FALSE(SOLVE());
    const cd P = to_cd(PHASE_FACTOR(1));
    // b1 = -a1 P1^2: V = a P + b / P = 0 at the far end.
    const cd expected = -wave(1) * P * P;
    EXPECT_NEAR(std::abs(wave(2) - expected), 0.0, 1e-6 * std::abs(wave(1))) << load;
  }
}

TEST_F(Solver, OpenEndCarriesNoCurrent) {
  single_line(50.0f, 0.41f, false, cplx());
  EXPECT_FALSE(SOLVE());
  float iFar = 0.0f, vFar = 0.0f;
  FIND_I(1, LENGTH(1), iFar);
  FIND_V(1, LENGTH(1), vFar);
  EXPECT_LT(iFar, 1e-5f * vFar / 50.0f);
  // b = a P^2: total reflection without change of sign.
  const cd P = to_cd(PHASE_FACTOR(1));
  EXPECT_NEAR(std::abs(wave(2) - wave(1) * P * P), 0.0, 1e-6 * std::abs(wave(1)));
}

TEST_F(Solver, ExactlyShortedJunctionHasZeroImpedanceAndGammaMinusOne) {
  single_line(50.0f, 0.3f, true, cplx(0.0f, 0.0f));
  EXPECT_FALSE(SOLVE());
  FIND_JUNCTION_IMPEDANCES();
  EXPECT_EQ(ZRIGHT(2), cplx(0.0f, 0.0f));
  EXPECT_EQ(GAMMARIGHT(2), cplx(-1.0f, 0.0f));
}

// What a port sees: Zin = Z0 (ZL + j Z0 t) / (Z0 + j ZL t), t = tan(beta l), the same
// whatever the generator's voltage (a 0 V generator, whose waves are all zero,
// included); open and short only against the line's own impedance.
TEST_F(Solver, APortSeesTheLoadSideWhateverTheGenerator) {
  const struct {
    float volts;
    cplx load;
    bool open, shorted;
  } cases[] = {
      {1.0f, cplx(73.0f, 42.5f), false, false}, {0.0f, cplx(73.0f, 42.5f), false, false},
      {-0.0f, cplx(73.0f, 42.5f), false, false}, {1.0e-9f, cplx(73.0f, 42.5f), false, false},
      {5.0f, cplx(0.0f, 0.0f), false, true},     {5.0f, cplx(1.0e9f, 0.0f), true, false},
      // 1e6 ohm is 2e4 times 50 ohm: a value, not an open circuit.
      {5.0f, cplx(1.0e6f, 0.0f), false, false},
  };
  for (const auto& c : cases) {
    single_line(50.0f, 0.3f, true, c.load);
    VGEN = c.volts;
    EXPECT_FALSE(SOLVE());
    const float kept = VWAVES(1).real();
    const PORT_VIEW out = LOOK_INTO_PORT(1, true), in = LOOK_INTO_PORT(1, false);
    EXPECT_EQ(std::signbit(VGEN), std::signbit(c.volts));
    EXPECT_EQ(VWAVES(1).real(), kept);  // the waves of the generator as it is
    EXPECT_EQ(out.open, c.open) << c.load;
    EXPECT_EQ(out.shorted, c.shorted) << c.load;
    if (c.open || c.shorted) continue;
    const double beta = 2.0 * 3.14159265358979 * FREQ * 1e6 / USPEED(1), t = std::tan(beta * 0.3);
    const cd zl(c.load.real(), c.load.imag()), j(0.0, 1.0);
    const cd zin = 50.0 * (zl + j * 50.0 * t) / (50.0 + j * zl * t);
    // Near an open end the current is the difference of two waves: single precision
    // leaves it a relative error of about 1e-7 |Z| / Z0.
    const double spread = 1e-5 * (1.0 + std::abs(zl) / 50.0);
    EXPECT_NEAR(std::abs(to_cd(out.Z) - zl), 0.0, spread * std::abs(zl)) << c.volts;
    EXPECT_NEAR(std::abs(to_cd(in.Z) - zin), 0.0, spread * std::abs(zin)) << c.volts;
    EXPECT_NEAR(std::abs(to_cd(in.gamma) - (zin - 50.0) / (zin + 50.0)), 0.0, 1e-5) << c.volts;
  }
}

// The circuit at another frequency or with other values for a while: each end puts back
// the circuit as that keeping found it, however deep they nest (beyond the fixed
// levels too); the exits save what the outermost keeping for them found.
TEST_F(Solver, KeepingsPutTheCircuitBackAtTheirEnd) {
  single_line(50.0f, 1.0f, true, cplx(100.0f, 0.0f));
  FREQ = 100.0f;
  EXPECT_EQ(&CIRCUIT_TO_SAVE(), &CIRCUIT);
  {
    const CIRCUIT_FOR_A_WHILE sweep(KEEPING::FOR_THE_EXITS);
    FREQ = 200.0f;
    EXPECT_EQ(CIRCUIT_TO_SAVE().FREQ, 100.0f);
    {
      const CIRCUIT_FOR_A_WHILE a, b, c, d, e;  // the last ones beyond the fixed levels
      LENGTH(1) = 3.0f;
      ZLOAD(1) = cplx(25.0f, 5.0f);
      EXPECT_EQ(e.KEPT().FREQ, 200.0f);
      EXPECT_EQ(e.KEPT().LENGTH(1), 1.0f);
      const CIRCUIT_FOR_A_WHILE inner(KEEPING::FOR_THE_EXITS);
      EXPECT_EQ(CIRCUIT_TO_SAVE().FREQ, 100.0f);  // the outermost one's
    }
    EXPECT_EQ(FREQ, 200.0f);
    EXPECT_EQ(LENGTH(1), 1.0f);
    EXPECT_EQ(ZLOAD(1), cplx(100.0f, 0.0f));
    FREQ = 300.0f;
    sweep.PUT_BACK();  // back now, and still kept
    EXPECT_EQ(FREQ, 100.0f);
    FREQ = 400.0f;
  }
  EXPECT_EQ(FREQ, 100.0f);
  EXPECT_EQ(&CIRCUIT_TO_SAVE(), &CIRCUIT);
  // A keeping that keeps its changes puts nothing back; one solved at its end leaves
  // the waves of the circuit put back.
  {
    CIRCUIT_FOR_A_WHILE page;
    LENGTH(1) = 2.0f;
    page.KEEP_THE_CHANGES();
  }
  EXPECT_EQ(LENGTH(1), 2.0f);
  EXPECT_FALSE(SOLVE());
  const auto waves = VWAVES;
  {
    const CIRCUIT_FOR_A_WHILE search(KEEPING::SOLVED_AT_THE_END);
    LENGTH(1) = 0.25f;
    EXPECT_FALSE(SOLVE());
  }
  for (int32_t n = 1; n <= 2; ++n) EXPECT_EQ(VWAVES(n), waves(n)) << n;
}

TEST_F(Solver, RepeatedSolvesAreIdentical) {
  bool found = false;
  USE_A_BUILT_IN_CIRCUIT(found, 13);
  EXPECT_FALSE(SOLVE());
  const auto first = VWAVES;
  EXPECT_FALSE(SOLVE());
  for (int32_t n = 1; n <= MAX_WAVES; ++n) EXPECT_EQ(VWAVES(n), first(n)) << n;
}

TEST(Cgaus, PivotTiesGoToTheLowestRow) {
  // Column 1 holds three entries of magnitude 1; the last of them becomes the pivot
  // row, which stands in row 1 of the eliminated matrix.
  FArray2<cplx, 3, 3> mat;
  const float rows[3][3] = {{1, 2, 0}, {0, 1, 1}, {-1, 3, 1}};
  mat(1, 1) = cplx(1, 0);
  mat(2, 1) = cplx(0, 1);
  mat(3, 1) = cplx(-1, 0);
  for (int r = 1; r <= 3; ++r) {
    for (int c = 2; c <= 3; ++c) mat(r, c) = cplx(rows[r - 1][c - 1], 0);
  }
  // Right-hand side for x = (1, 2, 3).
  FArray<cplx, 3> b;
  for (int r = 1; r <= 3; ++r) b(r) = mat(r, 1) * 1.0f + mat(r, 2) * 2.0f + mat(r, 3) * 3.0f;
  EXPECT_FALSE(TL_SOLVER_CLASS::CGAUS(mat.data(), b.data(), 3, 3));
  EXPECT_EQ(mat(1, 1), cplx(-1, 0));
  EXPECT_EQ(mat(1, 2), cplx(3, 0));
  for (int r = 1; r <= 3; ++r) {
    EXPECT_NEAR(b(r).real(), static_cast<float>(r), 1e-6f);
    EXPECT_NEAR(b(r).imag(), 0.0f, 1e-6f);
  }
}

// The fault is given back; the program goes on (only the driver stops for it).
TEST(Cgaus, ZeroPivotIsItsFault) {
  FArray2<cplx, 2, 2> mat;  // column 1 all zero
  mat(1, 2) = cplx(1, 0);
  mat(2, 2) = cplx(2, 0);
  FArray<cplx, 2> b;
  const TL_SOLVER_CLASS::SOLVE_FAULT fault = TL_SOLVER_CLASS::CGAUS(mat.data(), b.data(), 2, 2);
  EXPECT_EQ(fault.kind, TL_SOLVER_CLASS::SOLVE_FAULT::ZERO_PIVOT);
  EXPECT_EQ(fault.message, "> ERROR : ZERO PIVOT FOUND .");
}

//----------------------------------------------------------------------------
// Fatal topologies are SOLVE's fault, with their message
//----------------------------------------------------------------------------

struct BadTopology {
  const char* name;
  void (*spoil)();
  const char* message;
};

void chain_of_two() {
  start_up_model();
  bool found = false;
  USE_A_BUILT_IN_CIRCUIT(found, 2);
}

TEST(SolverFaults, MalformedTopologiesAreItsFaultWithTheirMessage) {
  const BadTopology cases[] = {
      {"line 1 not at the generator", [] { chain_of_two(); JXNRIGHT(1, 1) = 2; },
       "FATAL ERROR: TRANSMISSION LINE #1 MUST BE\nCONNECTED TO THE GENERATOR\\."},
      {"second line leaving junction 1",
       [] {
         chain_of_two();
         JXNRIGHT(1, 2) = 2;
         JXNRIGHT(2, 1) = 0;
       },
       "FATAL ERROR: MATRIX DOES NOT HAVE ENOUGH ROWS\\.\\.\\."},
      {"junction with no arriving line", [] { chain_of_two(); JXNLEFT(3) = 0; },
       "NOT CONNECTED PROPERLY.*JUNCTION #  3 HAS NO LINE ARRIVING"},
      {"line number outside the circuit", [] { chain_of_two(); JXNRIGHT(2, 2) = 13; },
       "JUNCTION #  2 NAMES A LINE THAT DOES NOT EXIST"},
      {"load number outside its array", [] { chain_of_two(); JXNLOAD(3) = 11; },
       "JUNCTION #  3 NAMES A LOAD THAT DOES NOT EXIST"},
      {"too many junctions", [] { chain_of_two(); NJXN = 13; }, "TOO MANY LINES, JUNCTIONS"},
      {"more rows than the matrix holds",
       [] {
         // Every junction with two lines leaving: 34 rows for 12 unknowns' worth of lines.
         chain_of_two();
         NLINES = 12;
         NJXN = 12;
         for (int32_t j = 2; j <= 12; ++j) {
           JXNLEFT(j) = j - 1;
           JXNRIGHT(j, 1) = 1;
           JXNRIGHT(j, 2) = 2;
         }
       },
       "MATRIX DOES NOT HAVE ENOUGH ROWS"},
  };
  for (const BadTopology& c : cases) {
    c.spoil();
    const SOLVE_FAULT fault = SOLVE();
    EXPECT_EQ(fault.kind, SOLVE_FAULT::TOPOLOGY) << c.name;
    EXPECT_TRUE(std::regex_search(fault.message, std::regex(c.message, std::regex::extended))) << c.name << ": " << fault.message;
    EXPECT_FALSE(TRY_SOLVE()) << c.name;
  }
}

//----------------------------------------------------------------------------
// Line voltages and currents
//----------------------------------------------------------------------------

TEST_F(Solver, LineQuantitiesAtBothEnds) {
  single_line(50.0f, 0.3f, true, cplx(100.0f, -30.0f));
  EXPECT_FALSE(SOLVE());
  cplx v, i;
  FIND_V_PHASOR(1, 0.0f, v);
  FIND_I_PHASOR(1, 0.0f, i);
  const cd a = wave(1), b = wave(2);
  EXPECT_NEAR(std::abs(to_cd(v) - (a + b)), 0.0, 1e-6);
  EXPECT_NEAR(std::abs(to_cd(i) - (a - b) / 50.0), 0.0, 1e-7);
  // At the far end the load's own law holds: V = ZL I.
  FIND_V_PHASOR(1, LENGTH(1), v);
  FIND_I_PHASOR(1, LENGTH(1), i);
  EXPECT_NEAR(std::abs(to_cd(v) - cd(100.0, -30.0) * to_cd(i)), 0.0, 1e-5 * std::abs(to_cd(v)));
  const cplx P = PHASE_FACTOR(1);
  const cplx farV = VWAVES(1) * P + CDIV(VWAVES(2), P);
  EXPECT_NEAR(std::abs(v - farV), 0.0f, 1e-6f);
}

TEST_F(Solver, MatchedLineHasFlatMagnitudeAndFallingPhase) {
  single_line(50.0f, 1.0f, true, cplx(50.0f, 0.0f));
  EXPECT_FALSE(SOLVE());
  const float beta = BETA(1);
  float p1 = 0, p2 = 0, m1 = 0, m2 = 0, i1 = 0, ip1 = 0;
  FIND_V(1, 0.01f, m1);
  FIND_V(1, 0.71f, m2);
  EXPECT_NEAR(m1, 0.5f, 1e-6f);
  EXPECT_NEAR(m2, 0.5f, 1e-6f);
  FIND_VPHASE(1, 0.01f, p1);
  FIND_VPHASE(1, 0.03f, p2);
  EXPECT_NEAR(p2 - p1, -57.29578f * beta * 0.02f, 1e-3f);  // degrees per metre: 57.29578 β
  // The current is in phase with the voltage, at V / Z0.
  FIND_I(1, 0.01f, i1);
  FIND_IPHASE(1, 0.01f, ip1);
  EXPECT_NEAR(i1, 0.01f, 1e-7f);
  EXPECT_NEAR(ip1, p1, 1e-3f);
}

//----------------------------------------------------------------------------
// Built-in circuits
//----------------------------------------------------------------------------

// The Kirchhoff laws at every junction, from the waves alone: continuity of voltage
// from the arriving line to each leaving line, and the current balance with the load.
void expect_junction_laws(int32_t n) {
  double scale = 0.0;
  for (int32_t w = 1; w <= 2 * NLINES; ++w) scale = std::max(scale, std::abs(wave(w)));
  const double tol = 2e-5 * scale;
  // Generator: V(0) + RGEN I(0) = VGEN.
  const cd v0 = wave(1) + wave(2), i0 = (wave(1) - wave(2)) / static_cast<double>(ZCHAR(1));
  EXPECT_NEAR(std::abs(v0 + static_cast<double>(RGEN) * i0 - static_cast<double>(VGEN)), 0.0, tol)
      << "template " << n << " generator";
  for (int32_t j = 2; j <= NJXN; ++j) {
    const int32_t s = JXNLEFT(j);
    const cd P = phase_of(s);
    const cd a = wave(2 * s - 1), b = wave(2 * s);
    const cd vFar = a * P + b / P;
    const cd iFar = (a * P - b / P) / static_cast<double>(ZCHAR(s));
    // Magnitudes of every term before they cancel: the scale of the rounding error.
    double iScale = (std::abs(a) + std::abs(b)) / static_cast<double>(ZCHAR(s));
    const int32_t load = JXNLOAD(j);
    const cd zl = load != 0 ? to_cd(ZLOAD(load)) : cd(0.0, 0.0);
    const bool shorted = load != 0 && std::abs(zl) <= 1e-6;
    cd iOut = 0.0;
    for (int32_t c = 1; c <= 2; ++c) {
      const int32_t r = JXNRIGHT(j, c);
      if (r == 0) continue;
      const cd vNear = wave(2 * r - 1) + wave(2 * r);
      const cd iNear = (wave(2 * r - 1) - wave(2 * r)) / static_cast<double>(ZCHAR(r));
      iOut += iNear;
      iScale += (std::abs(wave(2 * r - 1)) + std::abs(wave(2 * r))) / static_cast<double>(ZCHAR(r));
      EXPECT_NEAR(std::abs(vFar - vNear), 0.0, tol) << "template " << n << " junction " << j << " line " << r;
      if (shorted) {
        EXPECT_NEAR(std::abs(vNear), 0.0, tol) << "template " << n << " junction " << j;
      }
    }
    if (shorted) {
      EXPECT_NEAR(std::abs(vFar), 0.0, tol) << "template " << n << " junction " << j;
      continue;
    }
    if (load != 0) {
      iOut += vFar / zl;
      iScale += std::abs(vFar / zl);
    }
    EXPECT_NEAR(std::abs(iFar - iOut), 0.0, 2e-5 * iScale) << "template " << n << " junction " << j;
  }
}

// Impedance looking right from junction j: the load in parallel with each leaving
// line, each transformed by Zin = Z0 (ZL + j Z0 tan βl) / (Z0 + j ZL tan βl).
cd textbook_impedance(int32_t j) {
  cd admittance = 0.0;
  const int32_t load = JXNLOAD(j);
  if (load != 0) {
    const cd zl = to_cd(ZLOAD(load));
    if (std::abs(zl) == 0.0) return 0.0;
    admittance += 1.0 / zl;
  }
  for (int32_t c = 1; c <= 2; ++c) {
    const int32_t r = JXNRIGHT(j, c);
    if (r == 0) continue;
    int32_t far = 0;
    for (int32_t k = 1; k <= NJXN; ++k) {
      if (k != 1 && JXNLEFT(k) == r) far = k;
    }
    const cd zl = textbook_impedance(far);
    const double z0 = ZCHAR(r);
    const double t = std::tan(beta_of(r) * static_cast<double>(LENGTH(r)));
    const cd zin = z0 * (zl + cd(0.0, z0 * t)) / (z0 + cd(0.0, 1.0) * zl * t);
    if (std::abs(zin) == 0.0) return 0.0;
    admittance += 1.0 / zin;
  }
  return 1.0 / admittance;
}

TEST(Templates, EverySolutionObeysTheJunctionLaws) {
  for (int32_t n : TEMPLATE_NUMBERS) {
    load_template(n);
    EXPECT_FALSE(SOLVE());
    expect_junction_laws(n);
  }
}

TEST(Templates, ChainImpedancesFollowTheLineTransformation) {
  for (int32_t n = 1; n <= 6; ++n) {
    load_template(n);
    EXPECT_FALSE(SOLVE());
    FIND_JUNCTION_IMPEDANCES();
    for (int32_t j = 1; j <= NJXN; ++j) {
      const cd expected = textbook_impedance(j);
      EXPECT_LE(std::abs(to_cd(ZRIGHT(j)) - expected), 1e-4 * std::abs(expected))
          << "template " << n << " junction " << j << ": " << ZRIGHT(j) << " vs " << expected;
    }
  }
}

TEST(Templates, QuarterWaveTransformerIsMatched) {
  load_template(4);
  EXPECT_FALSE(SOLVE());
  FIND_JUNCTION_IMPEDANCES();
  EXPECT_EQ(FREQ, 300.0f);
  EXPECT_LT(std::abs(GAMMARIGHT(2)), 1e-3f);
  // Its quarter wave at 2.9979e8 m/s is a quarter of λ0 = C0 / 300 MHz.
  EXPECT_NEAR(LENGTH(2), 0.2498271f, 1e-7f);
}

TEST(Templates, AreWellFormedCircuits) {
  for (int32_t n : TEMPLATE_NUMBERS) {
    load_template(n);
    SCOPED_TRACE("template " + std::to_string(n));
    EXPECT_EQ(JXNRIGHT(1, 1), 1);
    EXPECT_EQ(JXNRIGHT(1, 2), 0);
    EXPECT_EQ(JXNLOAD(1), 0);
    EXPECT_EQ(NJXN, NLINES + 1);
    EXPECT_FALSE(TITLE(1).is_blank());
    for (int32_t line = 1; line <= NLINES; ++line) {
      int32_t leaves = 0, arrives = 0, farJunction = 0;
      for (int32_t j = 1; j <= NJXN; ++j) {
        leaves += (JXNRIGHT(j, 1) == line) + (JXNRIGHT(j, 2) == line);
        if (j != 1 && JXNLEFT(j) == line) {
          ++arrives;
          farJunction = j;
        }
      }
      EXPECT_EQ(leaves, 1) << "line " << line;
      EXPECT_EQ(arrives, 1) << "line " << line;
      if (ITYPE(line) == 2) {
        EXPECT_EQ(JXNRIGHT(farJunction, 1) + JXNRIGHT(farJunction, 2), 0) << "stub " << line;
      }
    }
    // The load records hold the constant loads for the solver.
    for (int32_t k = 1; k <= NLOADS; ++k) EXPECT_EQ(LOAD_VALUES::ZLOADVAR(k).ZLOAD(1), ZLOAD(k));
  }
}

TEST(Templates, NumbersThatNameNoTemplateStillApplyThePreamble) {
  for (int32_t n : {0, 14, 15, 16, 17, 18, 19, 26, -1}) {
    start_up_model();
    ZERO_TL_DATA();
    FREQ = 999.0f;
    RGEN = 75.0f;
    GLOBAL_VARIABLES_CLASS::ZY_MODE = 2;
    LOAD_VALUES::ZLOADVAR(1).ZLOAD(1) = cplx(1, 1);
    bool found = true;
    TEMPLATE_SETTINGS settings;
    USE_A_BUILT_IN_CIRCUIT(found, n, settings);  // as the program chooses one
    EXPECT_FALSE(found) << n;
    EXPECT_EQ(FREQ, 300.0f);
    EXPECT_EQ(RGEN, 50.0f);
    EXPECT_EQ(settings.SWEEP_COUNT, 2001);
    EXPECT_EQ(settings.SWEEP_START, 100.0f);
    EXPECT_EQ(settings.SWEEP_STOP, 600.0f);
    EXPECT_EQ(GLOBAL_VARIABLES_CLASS::UNITSFREQ, 1);
    EXPECT_EQ(GLOBAL_VARIABLES_CLASS::ZY_MODE, 1);
    EXPECT_EQ(GLOBAL_VARIABLES_CLASS::UNITSVOLTS, 1);
    EXPECT_EQ(GLOBAL_VARIABLES_CLASS::FLAGCOMP, 2);
    EXPECT_EQ(NLINES, 0);
    EXPECT_TRUE(TITLE(1).is_blank());
    EXPECT_EQ(LOAD_VALUES::ZLOADVAR(1).ZLOAD(1), cplx(1, 1));  // no loads to store
  }
}

TEST(Templates, ValuesWorthPinning) {
  TEMPLATE_SETTINGS settings;
  load_template(1, &settings);
  EXPECT_EQ(FREQ, 2000.0f);
  EXPECT_FLOAT_EQ(settings.SWEEP_START, 666.6667f);
  EXPECT_EQ(settings.SWEEP_STOP, 4000.0f);
  EXPECT_FLOAT_EQ(LENGTH(1), 0.2f);  // two wavelengths of 0.1 m at 2e8 m/s
  EXPECT_TRUE(settings.MARKERS);
  EXPECT_FLOAT_EQ(settings.MARKER1, 2.0f);
  EXPECT_FLOAT_EQ(settings.MARKER2, 18.0f);
  EXPECT_EQ(GLOBAL_VARIABLES_CLASS::UNITSFREQ, 2);
  EXPECT_EQ(GLOBAL_VARIABLES_CLASS::UNITSVOLTS, 2);

  load_template(5);
  EXPECT_NEAR(ZCHAR(3), 84.08965f, 1e-4f);  // (50 * 100^3)^(1/4)
  EXPECT_NEAR(ZCHAR(2), 59.46036f, 1e-4f);  // (50 * 84.08965^2 / 100)^(1/2)
  EXPECT_EQ(USPEED(1), 2.9979e8f);

  load_template(7, &settings);
  EXPECT_EQ(FREQ, 850.0f);
  EXPECT_EQ(settings.SWEEP_START, 100.0f);
  EXPECT_EQ(settings.SWEEP_STOP, 600.0f);
  EXPECT_EQ(ITYPE(3), 2);
  EXPECT_EQ(GLOBAL_VARIABLES_CLASS::ZY_MODE, 2);

  load_template(23);
  EXPECT_EQ(NLINES, 11);
  EXPECT_EQ(NJXN, 12);
  EXPECT_FLOAT_EQ(LENGTH(6), 0.01875f);  // a quarter of 0.075 m
  EXPECT_TRUE(TITLE(2) == "Ripple 3 dB, centered at 4 GHz");

  load_template(25);
  EXPECT_NEAR(LENGTH(1), 0.25f * 0.2202643f, 1e-7f);
  EXPECT_TRUE(TITLE(2).is_blank());
}

TEST(Templates, SecondTitleLineIsLeftByTemplatesThatDoNotSetIt) {
  start_up_model();
  TITLE(2) = "from an earlier circuit";
  ZERO_TL_DATA();
  bool found = false;
  USE_A_BUILT_IN_CIRCUIT(found, 4);
  EXPECT_TRUE(TITLE(2) == "from an earlier circuit");
  USE_A_BUILT_IN_CIRCUIT(found, 22);
  EXPECT_TRUE(TITLE(2) == "Ripple 0.5 dB");
}

}  // namespace

namespace {

// Template 23 (the N=5 bandpass filter) near a pole of its input impedance, where the
// two waves on line 1 cancel to parts in 10^4: the impedance against the chain of line
// transformations in double precision, from the same single-precision values. A
// single-precision solution is off there by parts in 10^3.
TEST(SolverPrecision, InputImpedanceNearAPole) {
  load_template(23);
  using Z = std::complex<double>;
  const auto through = [](double z0, double theta, Z load) {
    const double t = std::tan(theta);
    return z0 * (load + Z(0.0, z0 * t)) / (z0 + Z(0.0, 1.0) * load * t);
  };
  const auto parallel = [](Z a, Z b) { return a * b / (a + b); };
  for (const float mhz : {4484.5966796875f, 3515.4033203125f, 4000.0f, 2600.0f}) {
    TL_SOLVER_CLASS::FREQ = mhz;
    EXPECT_FALSE(TL_SOLVER_CLASS::SOLVE());
    TL_SOLVER_CLASS::FIND_JUNCTION_IMPEDANCES();
    const double theta = 2.0 * 3.14159265358979323846 * mhz * 1.0e6 * static_cast<double>(TL_SOLVER_CLASS::LENGTH(1)) /
                         static_cast<double>(TL_SOLVER_CLASS::USPEED(1));
    Z z = 50.0;
    for (int32_t stub : {10, 8, 6, 4, 2}) {
      // Each 50 ohm section, then its shorted stub across the junction.
      z = parallel(through(50.0, theta, z), through(TL_SOLVER_CLASS::ZCHAR(stub), theta, 0.0));
    }
    z = through(50.0, theta, z);
    const Z got(TL_SOLVER_CLASS::ZRIGHT(1).real(), TL_SOLVER_CLASS::ZRIGHT(1).imag());
    EXPECT_LT(std::abs(got - z) / std::abs(z), 1.0e-4) << mhz << " MHz: " << got << " against " << z;
  }
}

}  // namespace
