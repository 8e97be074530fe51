// Finding a match: stub and transformer designs against their closed forms, the region
// two stubs cannot match, every built-in circuit with stubs, and requests refused.
#include "smith/matching.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "model/load_values.h"
#include "model/tl_solver.h"
#include "test_support.h"

namespace MC = MATCHING_CLASS;
namespace TL = TL_SOLVER_CLASS;

namespace {

using wide = std::complex<double>;
constexpr double PI = std::numbers::pi;
const wide J(0.0, 1.0);

//----------------------------------------------------------------------------
// Circuits: 300 MHz and 3e8 m/s, so that every line's wavelength is 1 m exactly
//----------------------------------------------------------------------------

struct LineSpec {
  float z0, length;
  int32_t kind;
};

// Lines, junctions (in, out1, out2, load) and loads into an emptied model, solved where
// it can be.
void build(std::initializer_list<LineSpec> lines, std::initializer_list<std::array<int32_t, 4>> junctions,
           std::initializer_list<cplx> loads) {
  start_up_modules();
  TL::ZERO_TL_DATA();
  TL::FREQ = 300.0f;
  TL::RGEN = 50.0f;
  TL::VGEN = 1.0f;
  int32_t i = 0;
  for (const LineSpec& l : lines) {
    ++i;
    TL::ZCHAR(i) = l.z0;
    TL::LENGTH(i) = l.length;
    TL::USPEED(i) = 3.0e8f;
    TL::ITYPE(i) = l.kind;
  }
  TL::NLINES = i;
  TL::JXNRIGHT(1, 1) = 1;
  int32_t j = 1;
  for (const auto& jx : junctions) {
    ++j;
    TL::JXNLEFT(j) = jx[0];
    TL::JXNRIGHT(j, 1) = jx[1];
    TL::JXNRIGHT(j, 2) = jx[2];
    TL::JXNLOAD(j) = jx[3];
  }
  TL::NJXN = j;
  int32_t k = 0;
  for (const cplx z : loads) TL::ZLOAD(++k) = z;
  TL::NLOADS = k;
  TL::SET_ZLOADVAR();
  TL::TRY_SOLVE();  // some are built not to be solvable
}

// Template 10's shape: line 1 to junction 2, where a shorted stub (line 3) stands across
// the line; line 2 on to the load at junction 3.
void single_stub(cplx load, float d = 0.2f, float stub = 0.15f) {
  build({{50, 0.35f, 1}, {50, d, 1}, {50, stub, 2}}, {{1, 2, 3, 0}, {2, 0, 0, 1}, {3, 0, 0, 2}}, {load, 0});
}

// Template 11's shape: shorted stubs at junctions 2 (line 3) and 3 (line 4), an eighth
// of a wavelength (line 2) apart; the load at junction 3.
void double_stub(cplx load) {
  build({{50, 0.35f, 1}, {50, 0.125f, 1}, {50, 0.1f, 2}, {50, 0.2f, 2}},
        {{1, 2, 3, 0}, {2, 4, 0, 1}, {3, 0, 0, 2}, {4, 0, 0, 3}}, {load, 0, 0});
}

// Template 12's shape: as above, with the load a line (line 4) beyond the second stub
// (line 5).
void double_stub_shifted(cplx load, float shift) {
  build({{50, 0.35f, 1}, {50, 0.125f, 1}, {50, 0.1f, 2}, {50, shift, 1}, {50, 0.2f, 2}},
        {{1, 2, 3, 0}, {2, 4, 5, 0}, {3, 0, 0, 2}, {4, 0, 0, 1}, {5, 0, 0, 3}}, {load, 0, 0});
}

// Template 4's shape: half a wavelength of 50 ohm, a quarter wave, half a wavelength of
// the load's own impedance, the load.
void quarter_wave(float load) {
  build({{50, 0.5f, 1}, {60, 0.25f, 1}, {load, 0.5f, 1}}, {{1, 2, 0, 0}, {2, 3, 0, 0}, {3, 0, 0, 1}}, {load});
}

MC::FREE_PROPERTY length_of(int32_t n, float low = 0.0f, float high = 0.5f) {
  return MC::FREE_PROPERTY{MC::PROPERTY::LENGTH, n, low, high};
}

MC::MATCH_REQUEST request(std::initializer_list<MC::FREE_PROPERTY> free, MC::MATCH_PORT port = {1, false},
                          cplx zt = cplx(50.0f, 0.0f)) {
  MC::MATCH_REQUEST r;
  r.PORT = port;
  r.ZT = zt;
  for (const auto& p : free) r.FREE(++r.COUNT) = p;
  return r;
}

// A request saying it holds `count` properties (more than it can, or fewer than none).
MC::MATCH_REQUEST counting(MC::MATCH_REQUEST r, int32_t count) {
  r.COUNT = count;
  return r;
}

//----------------------------------------------------------------------------
// Independent read-outs of the solved circuit
//----------------------------------------------------------------------------

// What the port sees, from the waves: Z = V/I at the line's end (Part of the program's
// own formulas: V = a e^-jbz + b e^jbz, I = (a e^-jbz - b e^jbz) / Z0).
wide port_impedance(int32_t n, bool output) {
  const double z = output ? TL::LENGTH(n) : 0.0;
  const double beta = 2.0 * PI * TL::FREQ * 1.0e6 / TL::USPEED(n);
  const wide e = std::exp(-J * (beta * z));
  const wide a(TL::VWAVES(2 * n - 1).real(), TL::VWAVES(2 * n - 1).imag());
  const wide b(TL::VWAVES(2 * n).real(), TL::VWAVES(2 * n).imag());
  return (a * e + b / e) / ((a * e - b / e) / static_cast<double>(TL::ZCHAR(n)));
}

double reflection(const MC::MATCH_PORT& port, cplx zt) {
  const wide Z = port_impedance(port.LINE, port.OUTPUT), Zt(zt.real(), zt.imag());
  return std::abs((Z - Zt) / (Z + Zt));
}

// Power into every load: |V|^2 Re(1/Z) with V the voltage at the load's junction.
double power_to_the_loads() {
  double total = 0.0;
  for (int32_t j = 2; j <= TL::NJXN; ++j) {
    const int32_t k = TL::JXNLOAD(j);
    if (k == 0) continue;
    const wide Z(TL::ZLOAD(k).real(), TL::ZLOAD(k).imag());
    if (std::abs(Z) <= 1.0e-6) continue;  // a short takes no power
    const int32_t s = TL::JXNLEFT(j);
    const double beta = 2.0 * PI * TL::FREQ * 1.0e6 / TL::USPEED(s);
    const wide e = std::exp(-J * (beta * TL::LENGTH(s)));
    const wide V = wide(TL::VWAVES(2 * s - 1).real(), TL::VWAVES(2 * s - 1).imag()) * e +
                   wide(TL::VWAVES(2 * s).real(), TL::VWAVES(2 * s).imag()) / e;
    total += std::norm(V) * (1.0 / Z).real();
  }
  return total;
}

// The circuit and its waves, to compare before and after.
struct Snapshot {
  std::unique_ptr<TL::CIRCUIT_VALUE> circuit = std::make_unique<TL::CIRCUIT_VALUE>(TL::CIRCUIT);
  FArray<cplx, TL::MAX_WAVES> waves = TL::VWAVES;

  void expect_unchanged() const {
    const TL::CIRCUIT_VALUE& a = *circuit;
    const TL::CIRCUIT_VALUE& b = TL::CIRCUIT;
    EXPECT_EQ(a.NLINES, b.NLINES);
    EXPECT_EQ(a.NJXN, b.NJXN);
    EXPECT_EQ(a.NLOADS, b.NLOADS);
    EXPECT_EQ(a.VGEN, b.VGEN);
    EXPECT_EQ(a.RGEN, b.RGEN);
    EXPECT_EQ(a.FREQ, b.FREQ);
    for (int32_t i = 1; i <= TL::MAX_LINES; ++i) {
      EXPECT_EQ(a.ITYPE(i), b.ITYPE(i)) << i;
      EXPECT_EQ(a.ZCHAR(i), b.ZCHAR(i)) << i;
      EXPECT_EQ(a.USPEED(i), b.USPEED(i)) << i;
      EXPECT_EQ(a.LENGTH(i), b.LENGTH(i)) << i;
    }
    for (int32_t j = 1; j <= TL::MAX_JUNCTIONS; ++j) {
      EXPECT_EQ(a.JXNLEFT(j), b.JXNLEFT(j));
      EXPECT_EQ(a.JXNRIGHT(j, 1), b.JXNRIGHT(j, 1));
      EXPECT_EQ(a.JXNRIGHT(j, 2), b.JXNRIGHT(j, 2));
      EXPECT_EQ(a.JXNLOAD(j), b.JXNLOAD(j));
    }
    for (int32_t k = 1; k <= TL::MAX_LOADS; ++k) {
      EXPECT_EQ(a.ZLOAD(k), b.ZLOAD(k)) << k;
      EXPECT_EQ(a.ZLOADVAR(k).CONSTANT_LOAD, b.ZLOADVAR(k).CONSTANT_LOAD);
      EXPECT_EQ(a.ZLOADVAR(k).SNP_COUNT, b.ZLOADVAR(k).SNP_COUNT);
      EXPECT_EQ(a.ZLOADVAR(k).ZLOAD(1), b.ZLOADVAR(k).ZLOAD(1));
    }
    // Bit for bit: waves that are no number (a circuit that cannot be solved) stay so.
    for (int32_t n = 1; n <= TL::MAX_WAVES; ++n) {
      EXPECT_EQ(std::memcmp(&waves(n), &TL::VWAVES(n), sizeof(cplx)), 0) << n;
    }
  }
};

// a - b brought into (-0.25, 0.25]: lengths half a wavelength apart match alike.
double half_wave_difference(double a, double b) { return std::remainder(a - b, 0.5); }

// The solution whose values lie nearest (v1, v2), in wavelengths modulo a half.
const MC::MATCH_SOLUTION* nearest(const MC::MATCH_RESULT& r, double v1, double v2) {
  const MC::MATCH_SOLUTION* best = nullptr;
  double distance = 1.0e9;
  for (const auto& s : r.SOLUTIONS) {
    const double d = std::fabs(half_wave_difference(s.VALUE(1), v1)) + std::fabs(half_wave_difference(s.VALUE(2), v2));
    if (d < distance) {
      distance = d;
      best = &s;
    }
  }
  return best;
}

// Shorted stub, wavelengths in [0, 0.5), whose input admittance is j b (normalised):
// -j cot(beta l) = j b.
double shorted_stub_for(double b) {
  double l = std::atan(-1.0 / b) / (2.0 * PI);
  return l < 0.0 ? l + 0.5 : l;
}

//----------------------------------------------------------------------------
// Single stub
//----------------------------------------------------------------------------

// The textbook shunt-stub design (a line Z0 with a shorted stub at d from the load ZL):
// t = tan(beta d) = [XL +- sqrt(RL ((Z0 - RL)^2 + XL^2) / Z0)] / (RL - Z0),
// (for RL = Z0: t = -XL / 2Z0, and t infinite, a quarter wave); the admittance there is
// Y0 + jB with B = [RL^2 t - (Z0 - XL t)(XL + Z0 t)] / (Z0 [RL^2 + (XL + Z0 t)^2]), which
// tends to XL / Z0^2 for infinite t; the stub cancels B: tan(beta l) = Y0 / B. Lengths
// in wavelengths.
struct StubDesign {
  double d, l;
};
std::vector<StubDesign> single_stub_designs(double RL, double XL, double Z0) {
  std::vector<double> ts;
  if (RL == Z0) {
    ts.push_back(-XL / (2.0 * Z0));
  } else {
    const double root = std::sqrt(RL * ((Z0 - RL) * (Z0 - RL) + XL * XL) / Z0);
    ts = {(XL + root) / (RL - Z0), (XL - root) / (RL - Z0)};
  }
  std::vector<StubDesign> designs;
  if (RL == Z0) designs.push_back({0.25, std::atan(Z0 / XL) / (2.0 * PI) + (XL < 0.0 ? 0.5 : 0.0)});
  for (const double t : ts) {
    double d = std::atan(t) / (2.0 * PI);
    if (d < 0.0) d += 0.5;
    const double B = (RL * RL * t - (Z0 - XL * t) * (XL + Z0 * t)) / (Z0 * (RL * RL + (XL + Z0 * t) * (XL + Z0 * t)));
    double l = std::atan(1.0 / (Z0 * B)) / (2.0 * PI);
    if (l < 0.0) l += 0.5;
    designs.push_back({d, l});
  }
  return designs;
}

void expect_single_stub_designs(cplx load) {
  const Snapshot before;
  const MC::MATCH_REQUEST r = MC::DEFAULT_REQUEST(0);
  // The stub's length and the line between it and the load, half a wavelength each.
  ASSERT_EQ(r.COUNT, 2);
  EXPECT_EQ(r.FREE(1).LINE, 3);
  EXPECT_EQ(r.FREE(2).LINE, 2);
  const MC::MATCH_RESULT result = MC::FIND_A_MATCH(r);
  before.expect_unchanged();
  ASSERT_EQ(result.OUTCOME, MC::MATCH_OUTCOME::SOLVED) << result.REASON;
  const auto designs = single_stub_designs(load.real(), load.imag(), 50.0);
  ASSERT_EQ(result.SOLUTIONS.size(), designs.size());
  for (const auto& design : designs) {
    const MC::MATCH_SOLUTION* s = nearest(result, design.l, design.d);
    ASSERT_NE(s, nullptr);
    std::printf("  load %g%+gj: d %.6f (closed form %.6f), stub %.6f (%.6f), |reflection| %.2e\n", load.real(),
                load.imag(), s->VALUE(2), design.d, s->VALUE(1), design.l, s->REFLECTION);
    EXPECT_NEAR(half_wave_difference(s->VALUE(2), design.d), 0.0, 1.0e-4);
    EXPECT_NEAR(half_wave_difference(s->VALUE(1), design.l), 0.0, 1.0e-4);
    EXPECT_LT(s->REFLECTION, MC::SOLVED_REFLECTION);
    EXPECT_NEAR(s->VSWR, (1.0 + s->REFLECTION) / (1.0 - s->REFLECTION), 1e-6);
    // Inside the ranges, and above 0 (a line of no length is none).
    for (int32_t k = 1; k <= 2; ++k) {
      EXPECT_GT(s->VALUE(k), 0.0f);
      EXPECT_LE(s->VALUE(k), 0.5f);
    }
  }
  // Shortest total length first.
  EXPECT_LE(result.SOLUTIONS[0].TOTAL_LENGTH, result.SOLUTIONS[1].TOTAL_LENGTH);
  EXPECT_FLOAT_EQ(result.SOLUTIONS[0].TOTAL_LENGTH, result.SOLUTIONS[0].VALUE(1) + result.SOLUTIONS[0].VALUE(2));
}

TEST(Matching, SingleStubAgainstTheTextbook) {
  for (const cplx load : {cplx(100.0f, 0.0f), cplx(25.0f, -40.0f), cplx(50.0f, 35.0f)}) {
    SCOPED_TRACE(load.real());
    single_stub(load);
    expect_single_stub_designs(load);
  }
}

// A measured load from a Touchstone file: S11 = 0.894 at -12.136 degrees against 50
// ohm, so ZL = 50 (1 + S11) / (1 - S11).
TEST(Matching, SingleStubWithATouchstoneLoad) {
  ScratchDir dir;
  std::filesystem::copy_file(fixture_path("touchstone/ex_8.s1p"), "ex_8.s1p");
  single_stub(cplx(50.0f, 0.0f));
  LOAD_VALUES::ZLOADVAR(1).SNP_FILE_NAME = "ex_8.s1p";
  int32_t err = 1;
  std::string why;
  LOAD_VALUES::READ_SNP_FILE(1, err, why);
  ASSERT_EQ(err, 0) << why;
  EXPECT_FALSE(TL::SOLVE());
  const wide S = std::polar(0.894, -12.136 * PI / 180.0), ZL = 50.0 * (1.0 + S) / (1.0 - S);
  expect_single_stub_designs(cplx(static_cast<float>(ZL.real()), static_cast<float>(ZL.imag())));
}

// With the line to the load fixed, the stub alone seldom matches: the best it can do is
// cancel the susceptance at its junction, leaving |G| = |Y0 - G| / (Y0 + G).
TEST(Matching, OnePropertyGivesTheBestItCan) {
  single_stub(cplx(100.0f, 0.0f), 0.1f);
  const MC::MATCH_RESULT result = MC::FIND_A_MATCH(request({length_of(3)}));
  ASSERT_EQ(result.OUTCOME, MC::MATCH_OUTCOME::NO_SOLUTION);
  const double t = std::tan(2.0 * PI * 0.1);
  const wide Zin = 50.0 * (100.0 + J * 50.0 * t) / (50.0 + J * 100.0 * t), Y = 50.0 / Zin;  // normalised
  const double best = std::fabs(1.0 - Y.real()) / (1.0 + Y.real());
  std::printf("  best |reflection| %.6f (closed form %.6f), stub %.6f (%.6f)\n", result.BEST.REFLECTION, best,
              result.BEST.VALUE(1), shorted_stub_for(-Y.imag()));
  EXPECT_NEAR(result.BEST.REFLECTION, best, 1.0e-5);
  EXPECT_NEAR(half_wave_difference(result.BEST.VALUE(1), shorted_stub_for(-Y.imag())), 0.0, 1.0e-4);
  EXPECT_FALSE(result.FORBIDDEN.KNOWN);
}

//----------------------------------------------------------------------------
// Quarter-wave transformer
//----------------------------------------------------------------------------

TEST(Matching, QuarterWaveTransformerImpedance) {
  for (const float load : {100.0f, 25.0f, 150.0f}) {
    SCOPED_TRACE(load);
    quarter_wave(load);
    const Snapshot before;
    const MC::MATCH_RESULT result =
        MC::FIND_A_MATCH(request({MC::DEFAULT_PROPERTY(MC::PROPERTY::IMPEDANCE, 2)}));
    before.expect_unchanged();
    ASSERT_EQ(result.OUTCOME, MC::MATCH_OUTCOME::SOLVED);
    ASSERT_EQ(result.SOLUTIONS.size(), 1u);
    // Zin = Z1^2 / ZL = 50 for Z1 = sqrt(50 ZL).
    const double expected = std::sqrt(50.0 * load);
    std::printf("  load %g: %.5f ohms (closed form %.5f), |reflection| %.2e\n", load, result.SOLUTIONS[0].VALUE(1),
                expected, result.SOLUTIONS[0].REFLECTION);
    EXPECT_NEAR(result.SOLUTIONS[0].VALUE(1), expected, 2.0e-3);
    EXPECT_LT(result.SOLUTIONS[0].REFLECTION, MC::SOLVED_REFLECTION);
    EXPECT_EQ(result.SOLUTIONS[0].TOTAL_LENGTH, 0.0f);
  }
}

// Length and impedance of the middle line together: 100 ohm becomes 50 ohm only through
// a quarter wave of sqrt(50 x 100) ohm (half a wave gives 100 back, other lengths a
// reactance).
TEST(Matching, QuarterWaveTransformerLengthAndImpedance) {
  quarter_wave(100.0f);
  const MC::MATCH_RESULT result =
      MC::FIND_A_MATCH(request({MC::DEFAULT_PROPERTY(MC::PROPERTY::IMPEDANCE, 2), length_of(2)}));
  ASSERT_EQ(result.OUTCOME, MC::MATCH_OUTCOME::SOLVED);
  ASSERT_EQ(result.SOLUTIONS.size(), 1u);
  EXPECT_NEAR(result.SOLUTIONS[0].VALUE(1), std::sqrt(5000.0), 2.0e-3);
  EXPECT_NEAR(result.SOLUTIONS[0].VALUE(2), 0.25, 1.0e-5);
  EXPECT_FLOAT_EQ(result.SOLUTIONS[0].TOTAL_LENGTH, result.SOLUTIONS[0].VALUE(2));
}

// What a port sees does not depend on the generator's voltage: a 0 V generator finds
// the same, and keeps its 0 V.
TEST(Matching, AGeneratorOfNoVoltage) {
  single_stub(cplx(25.0f, -40.0f));
  const MC::MATCH_RESULT driven = MC::FIND_A_MATCH(MC::DEFAULT_REQUEST(0));
  TL::VGEN = 0.0f;
  EXPECT_FALSE(TL::SOLVE());
  const Snapshot before;
  const MC::MATCH_RESULT idle = MC::FIND_A_MATCH(MC::DEFAULT_REQUEST(0));
  before.expect_unchanged();
  ASSERT_EQ(idle.SOLUTIONS.size(), driven.SOLUTIONS.size());
  for (size_t i = 0; i < idle.SOLUTIONS.size(); ++i) {
    EXPECT_EQ(idle.SOLUTIONS[i].VALUE(1), driven.SOLUTIONS[i].VALUE(1));
    EXPECT_EQ(idle.SOLUTIONS[i].VALUE(2), driven.SOLUTIONS[i].VALUE(2));
  }
}

//----------------------------------------------------------------------------
// Double stub
//----------------------------------------------------------------------------

// Two shorted stubs d = 1/8 wavelength apart (t = tan(beta d) = 1), the load's
// normalised admittance g + j bL at the second. That stub brings it to g + jb, and the
// line turns it into y = (g + j(b + t)) / (1 - bt + j g t) at the first, whose real part
// g (1 + t^2) / ((1 - bt)^2 + g^2 t^2) must be 1: (1 - bt)^2 = g (1 + t^2) - g^2 t^2,
// possible only for g <= (1 + t^2) / t^2 = 1 / sin^2(beta d) = 2.
TEST(Matching, DoubleStubOutsideTheForbiddenRegion) {
  const cplx load(73.0f, 42.5f);
  double_stub(load);
  const Snapshot before;
  const MC::MATCH_REQUEST r = MC::DEFAULT_REQUEST(0);
  ASSERT_EQ(r.COUNT, 2);
  EXPECT_EQ(r.FREE(1).LINE, 3);
  EXPECT_EQ(r.FREE(2).LINE, 4);
  const MC::MATCH_RESULT result = MC::FIND_A_MATCH(r);
  before.expect_unchanged();
  ASSERT_EQ(result.OUTCOME, MC::MATCH_OUTCOME::SOLVED);
  ASSERT_EQ(result.SOLUTIONS.size(), 2u);
  const wide yL = 50.0 / wide(load.real(), load.imag());
  const double g = yL.real(), t = 1.0;
  for (const double sign : {1.0, -1.0}) {
    const double b = (1.0 + sign * std::sqrt(g * (1.0 + t * t) - g * g * t * t)) / t;
    const double second = shorted_stub_for(b - yL.imag());
    const wide y = (g + J * (b + t)) / (1.0 - b * t + J * g * t);
    ASSERT_NEAR(y.real(), 1.0, 1e-12);
    const double first = shorted_stub_for(-y.imag());
    const MC::MATCH_SOLUTION* s = nearest(result, first, second);
    ASSERT_NE(s, nullptr);
    std::printf("  stubs %.6f %.6f (closed form %.6f %.6f), |reflection| %.2e\n", s->VALUE(1), s->VALUE(2), first,
                second, s->REFLECTION);
    EXPECT_NEAR(half_wave_difference(s->VALUE(1), first), 0.0, 1.0e-4);
    EXPECT_NEAR(half_wave_difference(s->VALUE(2), second), 0.0, 1.0e-4);
    EXPECT_LT(s->REFLECTION, MC::SOLVED_REFLECTION);
  }
  // The load lies outside the region: g below the limit.
  EXPECT_TRUE(result.FORBIDDEN.KNOWN);
  EXPECT_FALSE(result.FORBIDDEN.INSIDE);
  EXPECT_NEAR(result.FORBIDDEN.G, g, 1e-5);
  EXPECT_NEAR(result.FORBIDDEN.G_LIMIT, 2.0, 1e-4);
}

// A 20 ohm load: g = 2.5 > 2. The best the stubs can do is b = 1, where the first
// junction sees g' = 2 / g = 0.8, |reflection| = 0.2 / 1.8; a line of x more before the
// load, g (1 + u^2) / (1 + g^2 u^2) at most 2 with u = tan(beta x), needs
// u^2 >= (g - 2) / (g (2 g - 1)) = 0.05.
TEST(Matching, DoubleStubInsideTheForbiddenRegion) {
  double_stub(cplx(20.0f, 0.0f));
  const Snapshot before;
  const MC::MATCH_RESULT result = MC::FIND_A_MATCH(MC::DEFAULT_REQUEST(0));
  before.expect_unchanged();
  ASSERT_EQ(result.OUTCOME, MC::MATCH_OUTCOME::NO_SOLUTION);
  EXPECT_TRUE(result.SOLUTIONS.empty());
  std::printf("  best |reflection| %.6f (closed form %.6f) at stubs %.4f %.4f (0.375 0.375)\n", result.BEST.REFLECTION,
              0.2 / 1.8, result.BEST.VALUE(1), result.BEST.VALUE(2));
  EXPECT_NEAR(result.BEST.REFLECTION, 0.2 / 1.8, 1.0e-5);
  // b = 1 at both stubs: -cot(beta l) = 1, l = 3/8 wavelength.
  EXPECT_NEAR(half_wave_difference(result.BEST.VALUE(1), 0.375), 0.0, 2.0e-3);
  EXPECT_NEAR(half_wave_difference(result.BEST.VALUE(2), 0.375), 0.0, 2.0e-3);
  const MC::FORBIDDEN_REGION& f = result.FORBIDDEN;
  ASSERT_TRUE(f.KNOWN);
  EXPECT_EQ(f.FAR_STUB, 3);
  EXPECT_EQ(f.NEAR_STUB, 4);
  EXPECT_EQ(f.JUNCTION, 3);
  EXPECT_EQ(f.BETWEEN, 2);
  EXPECT_FLOAT_EQ(f.D, 0.125f);
  EXPECT_NEAR(f.G, 2.5, 1e-5);
  EXPECT_NEAR(f.G_NEEDED, 1.0, 1e-4);
  EXPECT_NEAR(f.G_LIMIT, 1.0 / std::pow(std::sin(2.0 * PI * 0.125), 2.0), 1e-4);
  EXPECT_TRUE(f.INSIDE);
  EXPECT_EQ(f.LOAD_SIDE_LINE, 0);
  const double extra = std::atan(std::sqrt(0.05)) / (2.0 * PI);
  std::printf("  g %.6f limit %.6f, extra length %.6f (closed form %.6f)\n", f.G, f.G_LIMIT, f.EXTRA_LENGTH, extra);
  EXPECT_NEAR(f.EXTRA_LENGTH, extra, 1.0e-5);
}

// The load 0.48 wavelength beyond the second stub: there g = 2.5 (1 + u^2) / (1 + 6.25
// u^2) with u = tan(2 pi 0.48); the line must reach 0.5 + atan(sqrt(0.05)) / 2 pi.
TEST(Matching, DoubleStubWithTheLoadALineAway) {
  double_stub_shifted(cplx(20.0f, 0.0f), 0.48f);
  const Snapshot before;
  const MC::MATCH_RESULT result = MC::FIND_A_MATCH(request({length_of(3), length_of(5)}));
  before.expect_unchanged();
  ASSERT_EQ(result.OUTCOME, MC::MATCH_OUTCOME::NO_SOLUTION);
  const MC::FORBIDDEN_REGION& f = result.FORBIDDEN;
  ASSERT_TRUE(f.KNOWN);
  EXPECT_EQ(f.NEAR_STUB, 5);
  EXPECT_EQ(f.LOAD_SIDE_LINE, 4);
  const double u = std::tan(2.0 * PI * 0.48);
  EXPECT_NEAR(f.G, 2.5 * (1.0 + u * u) / (1.0 + 6.25 * u * u), 1e-4);
  EXPECT_NEAR(f.G_LIMIT, 2.0, 1e-4);
  const double extra = 0.5 + std::atan(std::sqrt(0.05)) / (2.0 * PI) - 0.48;
  std::printf("  g %.6f, extra length %.6f (closed form %.6f)\n", f.G, f.EXTRA_LENGTH, extra);
  EXPECT_NEAR(f.EXTRA_LENGTH, extra, 1.0e-4);

  // 0.15 wavelength away the same load can be matched (g = 0.596 there).
  double_stub_shifted(cplx(20.0f, 0.0f), 0.15f);
  EXPECT_EQ(MC::FIND_A_MATCH(request({length_of(3), length_of(5)})).SOLUTIONS.size(), 2u);
}

//----------------------------------------------------------------------------
// Every built-in circuit with stubs
//----------------------------------------------------------------------------

// Solutions the physics fixes: a single stub matches any load other than its line's in
// two ways, and so do two stubs an eighth wave apart for g = 0.51 (template 11) and
// 0.60 (template 12, the load 0.15 wavelength on) below 2. Template 21's first stub,
// kept at its quarter wave and open, shorts the line at its junction: the generator sees
// a short whatever the others do. -1: as many as there are.
TEST(Matching, BuiltInCircuitsWithStubs) {
  const std::pair<int32_t, int32_t> circuits[] = {{7, -1},  {8, -1},  {9, -1},  {10, 2}, {11, 2},  {12, 2},
                                                  {13, -1}, {20, -1}, {21, 0},  {22, -1}, {23, -1}, {25, -1}};
  for (const auto& [n, count] : circuits) {
    SCOPED_TRACE(n);
    load_module_template(n);
    EXPECT_FALSE(TL::SOLVE());
    const MC::MATCH_REQUEST r = MC::DEFAULT_REQUEST(0);
    ASSERT_GE(r.COUNT, 1);
    const bool generatorPort = r.PORT.LINE == 1 && !r.PORT.OUTPUT;
    EXPECT_TRUE(generatorPort);
    EXPECT_EQ(r.ZT, cplx(TL::RGEN, 0.0f));
    const double present = reflection(r.PORT, r.ZT);
    const Snapshot before;
    const MC::MATCH_RESULT result = MC::FIND_A_MATCH(r);
    before.expect_unchanged();
    std::printf("  template %d: %d properties, |reflection| now %.2e: %s%s, %zu solutions, best %.2e, %d solutions "
                "of the circuit\n",
                n, r.COUNT, present, result.UNCHANGING ? "unchanging, " : "",
                result.OUTCOME == MC::MATCH_OUTCOME::SOLVED        ? "solved"
                : result.OUTCOME == MC::MATCH_OUTCOME::NO_SOLUTION ? "no solution"
                                                                   : result.REASON.c_str(),
                result.SOLUTIONS.size(), result.BEST.REFLECTION, result.EVALUATIONS);
    // A circuit matched as it stands has at least that solution.
    if (present < MC::MATCHED_REFLECTION) {
      EXPECT_EQ(result.OUTCOME, MC::MATCH_OUTCOME::SOLVED);
    }
    if (count >= 0) {
      EXPECT_EQ(result.SOLUTIONS.size(), static_cast<size_t>(count));
    }
    if (result.OUTCOME == MC::MATCH_OUTCOME::NO_SOLUTION) {
      EXPECT_GE(result.BEST.REFLECTION, MC::MATCHED_REFLECTION);
      if (n == 21) {
        EXPECT_TRUE(result.UNCHANGING);
        EXPECT_NEAR(result.BEST.REFLECTION, 1.0, 1.0e-5);
      }
      continue;
    }
    ASSERT_EQ(result.OUTCOME, MC::MATCH_OUTCOME::SOLVED) << result.REASON;
    ASSERT_FALSE(result.SOLUTIONS.empty());
    EXPECT_EQ(result.FIRST_FIXED, r.COUNT == 3);
    for (const MC::MATCH_SOLUTION& s : result.SOLUTIONS) {
      load_module_template(n);
      EXPECT_FALSE(TL::SOLVE());
      for (int32_t k = 1; k <= r.COUNT; ++k) {
        EXPECT_GE(s.VALUE(k), r.FREE(k).LOW);
        EXPECT_LE(s.VALUE(k), r.FREE(k).HIGH);
      }
      if (result.FIRST_FIXED) {
        EXPECT_EQ(s.VALUE(1), MC::PRESENT_VALUE(r.FREE(1)));
      }
      std::string why;
      ASSERT_TRUE(MC::USE_SOLUTION(r, s, why)) << why;
      const double rho = reflection(r.PORT, r.ZT);
      EXPECT_LT(rho, MC::MATCHED_REFLECTION);
      EXPECT_NEAR(rho, s.REFLECTION, 1.0e-5);
      // Matched to the generator's resistance: the loads take all it has to give.
      const double available = TL::VGEN * TL::VGEN / (4.0 * TL::RGEN);
      EXPECT_NEAR(power_to_the_loads() / available, 1.0, 1.0e-3);
    }
  }
}

// The filters seen from the input of their middle line (port 05i, index 9) or the
// output (05o, 10): the last stub and the line to the matched load. That line, 50 ohm
// into 50 ohm, matches at every length; its present half wavelength is the same as
// none at all, which the line form refuses, and no solution offers a length it
// cannot keep.
TEST(Matching, SolutionsTheLineFormKeeps) {
  for (const int32_t n : {21, 22}) {
    for (const int32_t port : {9, 10}) {
      SCOPED_TRACE(n * 100 + port);
      load_module_template(n);
      EXPECT_FALSE(TL::SOLVE());
      const MC::MATCH_REQUEST r = MC::DEFAULT_REQUEST(port);
      ASSERT_EQ(r.COUNT, 2);
      EXPECT_EQ(r.FREE(2).LINE, 7);
      const MC::MATCH_RESULT result = MC::FIND_A_MATCH(r);
      ASSERT_EQ(result.OUTCOME, MC::MATCH_OUTCOME::SOLVED);
      for (const MC::MATCH_SOLUTION& s : result.SOLUTIONS) {
        load_module_template(n);
        EXPECT_FALSE(TL::SOLVE());
        std::string why;
        EXPECT_TRUE(MC::USE_SOLUTION(r, s, why)) << why;
        EXPECT_LT(reflection(r.PORT, r.ZT), MC::MATCHED_REFLECTION);
      }
    }
  }
}

// Template 9's stub ends in a matched load and its line carries a matched one: nothing
// the lengths do changes what the generator sees, which is matched already; one
// solution stands for them all.
TEST(Matching, PropertiesThatChangeNothing) {
  load_module_template(9);
  EXPECT_FALSE(TL::SOLVE());
  const MC::MATCH_RESULT result = MC::FIND_A_MATCH(MC::DEFAULT_REQUEST(0));
  EXPECT_TRUE(result.UNCHANGING);
  ASSERT_EQ(result.SOLUTIONS.size(), 1u);

  // A line of the port's own impedance ending in that impedance: every length matches.
  // The one given is the present half wavelength (the same as none at all, which is no
  // line), and it can be used.
  single_stub(cplx(50.0f, 0.0f), 0.5f);
  const MC::MATCH_REQUEST r = request({length_of(2)}, {2, false});
  const MC::MATCH_RESULT any = MC::FIND_A_MATCH(r);
  ASSERT_EQ(any.SOLUTIONS.size(), 1u);
  EXPECT_FLOAT_EQ(any.SOLUTIONS[0].VALUE(1), 0.5f);
  std::string why;
  EXPECT_TRUE(MC::USE_SOLUTION(r, any.SOLUTIONS[0], why)) << why;
}

TEST(Matching, DefaultRequests) {
  // Template 7: its stub stands across the load, so the other length is the line
  // arriving there.
  load_module_template(7);
  MC::MATCH_REQUEST r = MC::DEFAULT_REQUEST(0);
  ASSERT_EQ(r.COUNT, 2);
  EXPECT_EQ(r.FREE(1).LINE, 3);
  EXPECT_EQ(r.FREE(2).LINE, 2);
  // 850 MHz at 3e8 m/s: half a wavelength is 0.17647 m.
  EXPECT_FLOAT_EQ(r.FREE(1).LOW, 0.0f);
  EXPECT_NEAR(r.FREE(1).HIGH, 3.0e8 / 850.0e6 / 2.0, 1e-6);

  load_module_template(23);
  r = MC::DEFAULT_REQUEST(0);
  ASSERT_EQ(r.COUNT, 3);
  EXPECT_EQ(r.FREE(1).LINE, 2);
  EXPECT_EQ(r.FREE(2).LINE, 4);
  EXPECT_EQ(r.FREE(3).LINE, 6);

  // No stub, nothing chosen.
  load_module_template(4);
  EXPECT_EQ(MC::DEFAULT_REQUEST(0).COUNT, 0);

  // Template 10 monitored at its stub's input (port 5, "03i"): the stub only, matched to
  // its own impedance; at line 2's output (port 4) nothing the port sees is a stub.
  load_module_template(10);
  r = MC::DEFAULT_REQUEST(5);
  EXPECT_EQ(MC::PORT_NAME(r.PORT), FText<3>("03i"));
  EXPECT_EQ(r.ZT, cplx(TL::ZCHAR(3), 0.0f));
  ASSERT_EQ(r.COUNT, 1);
  EXPECT_EQ(r.FREE(1).LINE, 3);
  EXPECT_EQ(MC::DEFAULT_REQUEST(4).COUNT, 0);
  EXPECT_EQ(MC::DEFAULT_REQUEST(99).PORT.LINE, 1);

  const MC::FREE_PROPERTY z = MC::DEFAULT_PROPERTY(MC::PROPERTY::IMPEDANCE, 2);
  EXPECT_EQ(z.LOW, 10.0f);
  EXPECT_EQ(z.HIGH, 200.0f);
}

TEST(Matching, NamesAndValues) {
  EXPECT_EQ(MC::PROPERTY_NAME(length_of(2)), "length of line #2");
  EXPECT_EQ(MC::PROPERTY_NAME({MC::PROPERTY::IMPEDANCE, 11, 10, 20}), "impedance of line #11");
  EXPECT_EQ(MC::PORT_NAME({3, true}), FText<3>("03o"));
  EXPECT_EQ(MC::PORT_NAME({11, false}), FText<3>("11i"));
  MC::MATCH_PORT port;
  ASSERT_TRUE(MC::READ_PORT_NAME(FText<3>("12o"), port));
  EXPECT_EQ(port.LINE, 12);
  EXPECT_TRUE(port.OUTPUT);
  EXPECT_FALSE(MC::READ_PORT_NAME(FText<3>("1x "), port));
  start_up_modules();
  GLOBAL_VARIABLES_CLASS::UNITSFREQ = 1;
  GLOBAL_VARIABLES_CLASS::ZY_MODE = 1;
  EXPECT_EQ(MC::VALUE_TEXT(MC::PROPERTY::LENGTH, 0.25f), "0.25 m");
  EXPECT_EQ(MC::VALUE_TEXT(MC::PROPERTY::IMPEDANCE, 70.5f), "70.5 ohms");
  GLOBAL_VARIABLES_CLASS::UNITSFREQ = 2;
  GLOBAL_VARIABLES_CLASS::ZY_MODE = 2;
  EXPECT_EQ(MC::VALUE_TEXT(MC::PROPERTY::LENGTH, 0.25f), "25 cm");
  EXPECT_EQ(MC::VALUE_TEXT(MC::PROPERTY::IMPEDANCE, 50.0f), "20 mS");
}

//----------------------------------------------------------------------------
// Using a solution and its steps
//----------------------------------------------------------------------------

TEST(Matching, UsingASolution) {
  single_stub(cplx(100.0f, 0.0f));
  const MC::MATCH_REQUEST r = MC::DEFAULT_REQUEST(0);
  const MC::MATCH_RESULT result = MC::FIND_A_MATCH(r);
  ASSERT_EQ(result.OUTCOME, MC::MATCH_OUTCOME::SOLVED);
  std::string why;
  ASSERT_TRUE(MC::USE_SOLUTION(r, result.SOLUTIONS[0], why));
  EXPECT_EQ(TL::LENGTH(3), result.SOLUTIONS[0].VALUE(1));
  EXPECT_EQ(TL::LENGTH(2), result.SOLUTIONS[0].VALUE(2));
  EXPECT_LT(MC::REFLECTION_AT_PORT(r.PORT, r.ZT), MC::MATCHED_REFLECTION);

  // A value the line form would refuse is refused, and nothing changes.
  const Snapshot before;
  MC::MATCH_SOLUTION zero = result.SOLUTIONS[0];
  zero.VALUE(2) = 0.0f;
  EXPECT_FALSE(MC::USE_SOLUTION(r, zero, why));
  EXPECT_EQ(why, "A line length must be greater than zero.");
  before.expect_unchanged();
}

// Port 02i looks into line 2 towards the 100 ohm load: as line 2's length changes the
// point turns on the circle |G| = 1/3 about the centre, clockwise by 2 beta per metre.
TEST(Matching, StepsTurnAsTheChartDoes) {
  single_stub(cplx(100.0f, 0.0f), 0.1f);
  const MC::MATCH_REQUEST r = request({length_of(2)}, {2, false});
  MC::MATCH_SOLUTION s;
  s.VALUE(1) = 0.3f;
  const Snapshot before;
  const std::vector<MC::MATCH_STEP> steps = MC::STEPS_TO(r, s, cplx(50.0f, 0.0f), 41);
  before.expect_unchanged();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].PROPERTY_INDEX, 1);
  EXPECT_FLOAT_EQ(steps[0].FROM, 0.1f);
  EXPECT_FLOAT_EQ(steps[0].TO, 0.3f);
  ASSERT_EQ(steps[0].GAMMA.size(), 41u);
  for (size_t i = 0; i < 41; ++i) {
    const double length = 0.1 + 0.2 * static_cast<double>(i) / 40.0;
    const wide expected = std::polar(1.0 / 3.0, -4.0 * PI * length);
    EXPECT_NEAR(std::abs(wide(steps[0].GAMMA[i]) - expected), 0.0, 1.0e-5) << i;
  }
  // A property that does not change makes no step.
  s.VALUE(1) = 0.1f;
  EXPECT_TRUE(MC::STEPS_TO(r, s, cplx(50.0f, 0.0f), 41).empty());
}

//----------------------------------------------------------------------------
// Requests refused, circuits that cannot be solved
//----------------------------------------------------------------------------

TEST(Matching, BadRequestsAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const MC::FREE_PROPERTY stub = length_of(3), line = length_of(2);
  const struct Case {
    const char* what;
    MC::MATCH_REQUEST request;
    MC::REFUSAL why;
    int32_t property;
  } cases[] = {
      {"reversed", request({stub, length_of(2, 0.4f, 0.1f)}), MC::REFUSAL::RANGE_REVERSED, 2},
      {"empty", request({length_of(3, 0.2f, 0.2f)}), MC::REFUSAL::RANGE_EMPTY, 1},
      {"negative length", request({length_of(3, -0.1f, 0.2f)}), MC::REFUSAL::RANGE_NEGATIVE, 1},
      {"zero impedance", request({stub, {MC::PROPERTY::IMPEDANCE, 2, 0.0f, 100.0f}}), MC::REFUSAL::RANGE_NEGATIVE, 2},
      {"not a number", request({length_of(3, nan, 0.2f)}), MC::REFUSAL::RANGE_NOT_FINITE, 1},
      {"infinite", request({length_of(3, 0.0f, inf)}), MC::REFUSAL::RANGE_NOT_FINITE, 1},
      {"too far", request({length_of(3, 2000.0f, 2001.0f)}), MC::REFUSAL::RANGE_TOO_FAR, 1},
      {"none", request({}), MC::REFUSAL::NO_PROPERTY, 0},
      {"fewer than none", counting(request({stub}), -1), MC::REFUSAL::NO_PROPERTY, 0},
      {"four", counting(request({stub, line, length_of(1)}), 4), MC::REFUSAL::TOO_MANY_PROPERTIES, 0},
      {"no line 7", request({stub, length_of(7)}), MC::REFUSAL::NO_SUCH_LINE, 2},
      {"twice", request({stub, line, length_of(3, 0.1f, 0.2f)}), MC::REFUSAL::LISTED_TWICE, 3},
      {"no port 04i", request({stub}, {4, false}), MC::REFUSAL::NO_SUCH_PORT, 0},
      {"no port 00o", request({stub}, {0, true}), MC::REFUSAL::NO_SUCH_PORT, 0},
      {"zero target", request({stub}, {1, false}, cplx(0.0f, 0.0f)), MC::REFUSAL::TARGET_NOT_USABLE, 0},
      {"target not a number", request({stub}, {1, false}, cplx(nan, 0.0f)), MC::REFUSAL::TARGET_NOT_USABLE, 0},
      {"stub behind the port", request({stub}, {2, true}), MC::REFUSAL::PORT_UNAFFECTED, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    single_stub(cplx(100.0f, 0.0f));
    const Snapshot before;
    const MC::MATCH_RESULT result = MC::FIND_A_MATCH(c.request);
    before.expect_unchanged();
    EXPECT_EQ(result.OUTCOME, MC::MATCH_OUTCOME::REFUSED);
    EXPECT_EQ(result.WHY, c.why);
    EXPECT_EQ(result.PROPERTY_INDEX, c.property);
    EXPECT_FALSE(result.REASON.empty());
    EXPECT_TRUE(result.SOLUTIONS.empty());
    std::printf("  %s: %s\n", c.what, result.REASON.c_str());
    // Nothing is used or stepped through for such a request.
    std::string why;
    EXPECT_FALSE(MC::USE_SOLUTION(c.request, MC::MATCH_SOLUTION(), why));
    EXPECT_EQ(why, result.REASON);
    before.expect_unchanged();
  }
}

// A line shorted at both ends is a lossless resonator cut off from the generator: at no
// length at all its two equations are one, and the circuit has no solution there.
TEST(Matching, ValuesWhereTheCircuitCannotBeSolved) {
  // From a length that can be solved and from none at all.
  for (const float present : {0.05f, 0.0f}) {
    SCOPED_TRACE(present);
    build({{50, 0.3f, 1}, {50, present, 1}}, {{1, 2, 0, 1}, {2, 0, 0, 2}}, {0, 0});
    EXPECT_EQ(TL::TRY_SOLVE(), present > 0.0f);
    const Snapshot before;
    const MC::MATCH_RESULT result = MC::FIND_A_MATCH(request({length_of(2, 0.0f, 0.1f)}));
    before.expect_unchanged();
    EXPECT_GT(result.SKIPPED, 0);
    // The generator sees the short whatever the line's length.
    EXPECT_EQ(result.OUTCOME, MC::MATCH_OUTCOME::NO_SOLUTION);
    EXPECT_NEAR(result.BEST.REFLECTION, 1.0, 1e-6);
    EXPECT_GT(result.BEST.VALUE(1), 0.0f);
  }
  TL::LENGTH(2) = 0.0f;
  EXPECT_FALSE(TL::TRY_SOLVE());
  const Snapshot before;
  const MC::MATCH_RESULT result = MC::FIND_A_MATCH(request({{MC::PROPERTY::IMPEDANCE, 2, 10.0f, 200.0f}}));
  before.expect_unchanged();
  EXPECT_EQ(result.OUTCOME, MC::MATCH_OUTCOME::UNSOLVABLE);
  EXPECT_EQ(result.REASON, "The circuit cannot be solved anywhere in the ranges.");
  EXPECT_EQ(result.SKIPPED, result.EVALUATIONS);
}

// Three properties: the first keeps its value and the result says so.
TEST(Matching, ThreePropertiesKeepTheFirst) {
  load_module_template(13);
  EXPECT_FALSE(TL::SOLVE());
  const MC::MATCH_REQUEST r = MC::DEFAULT_REQUEST(0);
  ASSERT_EQ(r.COUNT, 3);
  const MC::MATCH_RESULT result = MC::FIND_A_MATCH(r);
  EXPECT_TRUE(result.FIRST_FIXED);
  ASSERT_EQ(result.OUTCOME, MC::MATCH_OUTCOME::SOLVED);
  for (const auto& s : result.SOLUTIONS) EXPECT_EQ(s.VALUE(1), TL::LENGTH(r.FREE(1).LINE));
}

}  // namespace
