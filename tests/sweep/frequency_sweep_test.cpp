// Frequency sweeps inside the program: axis limits, the swept quantities of real
// circuits, the range form and the swept Smith chart's pick and read-out. Expected values
// come from the line equations and the rules' own examples.
#include "sweep/frequency_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <filesystem>
#include <string>

#include "../e2e/e2e_support.h"
#include "program_fixture.h"
#include "../screen/screen_fixture.h"
#include "graphs/rectangular_plot.h"
#include "model/global_variables.h"
#include "screen/plot/tek613.h"
#include "smith/smith_chart.h"
#include "smith/swept_chart.h"
#include "sweep/smith_chart_freq.h"
#include "support/edit_formats.h"

namespace FS = FREQUENCY_SWEEP_CLASS;
namespace RP = RECTANGULAR_PLOT_CLASS;
namespace SC = SMITH_CHART_CLASS;
namespace TL = TL_SOLVER_CLASS;
namespace GV = GLOBAL_VARIABLES_CLASS;

namespace {

constexpr double PI = 3.14159265358979323846;

// Limits of a sweep of `n` points from `start` to start + 100 MHz whose curve is y(i).
FS::AxisOutcome limits_of(int32_t parameter, float start, int32_t n, const std::function<float(int32_t)>& y,
                          float& lo, float& hi) {
  FS::SWEEP_PARAMETER = parameter;
  FS::SWEEP_START = start;
  FS::SWEEP_STOP = start + 100.0f;
  FS::SWEEP_COUNT = n;
  for (int32_t i = 1; i <= n; ++i) RP::DATA1(i) = y(i);
  return FS::VERTICAL_AXIS_LIMITS(1, lo, hi);
}

TEST(SweepAxes, LimitsOfTheEdgeCases) {
  // 1 impedance, 2 reflection, 3 return loss, 4 VSWR, 5 transmission loss.
  const auto ramp = [](float a, float b) { return [a, b](int32_t i) { return a + (b - a) * float(i - 1) / 10.0f; }; };
  const auto flat = [](float v) { return [v](int32_t) { return v; }; };
  const struct {
    const char* what;
    int32_t parameter;
    std::function<float(int32_t)> y;
    float lo, hi;
  } cases[] = {
      {"reflection below 0.1", 2, ramp(0.01f, 0.05f), 0.0f, 0.1f},
      {"reflection up to 0.95", 2, ramp(0.2f, 0.95f), 0.0f, 1.0f},
      {"return loss -60..-10", 3, ramp(-60.0f, -10.0f), -40.0f, -9.5f},
      {"return loss below -30", 3, ramp(-50.0f, -35.0f), -50.0f, -35.35f},
      {"VSWR of 1 everywhere", 4, flat(1.0f), 1.0f, 1.05f},
      {"VSWR of an open port", 4, flat(FS::INFINITE_VSWR), 1.0f, 50.0f},
      {"flat transmission loss", 5, flat(-3.0f), -3.65f, -2.85f},
      {"no loss at all", 5, flat(0.0f), -0.1f, 0.1f},
  };
  for (const auto& c : cases) {
    float lo = 0.0f, hi = 0.0f;
    ASSERT_EQ(limits_of(c.parameter, 100.0f, 11, c.y, lo, hi), FS::AXES_FOUND) << c.what;
    EXPECT_NEAR(lo, c.lo, 1e-4f * std::max(1.0f, std::fabs(c.lo))) << c.what;
    EXPECT_NEAR(hi, c.hi, 1e-4f * std::max(1.0f, std::fabs(c.hi))) << c.what;
  }
}

TEST(SweepAxes, NothingToDrawAndPointsAtZeroHertz) {
  float lo = 0.0f, hi = 0.0f;
  EXPECT_EQ(limits_of(3, 100.0f, 11, [](int32_t) { return FS::MINUS_INFINITY_DB; }, lo, hi), FS::ALL_MATCHED);
  EXPECT_EQ(limits_of(5, 100.0f, 11, [](int32_t) { return FS::MINUS_INFINITY_DB; }, lo, hi), FS::NO_TRANSMISSION);
  // The point at 0 Hz (here at +5 dB) counts for nothing: -60..-10 dB gives -40..-9.5.
  ASSERT_EQ(limits_of(3, 0.0f, 11, [](int32_t i) { return i == 1 ? 5.0f : -60.0f + 5.0f * float(i - 1); }, lo, hi),
            FS::AXES_FOUND);
  EXPECT_FLOAT_EQ(lo, -40.0f);
  EXPECT_FLOAT_EQ(hi, -9.5f);
}

// Input impedance of a lossless line of impedance z0 and electrical length theta (rad).
std::complex<double> line_input(double z0, double theta, std::complex<double> load) {
  const std::complex<double> j(0.0, 1.0);
  const double t = std::tan(theta);
  return z0 * (load + j * z0 * t) / (z0 + j * load * t);
}

class SweptCircuit : public OffscreenPage {
 protected:
  void start(int32_t templateNumber, const std::string& script) {
    open("size 1024 768\n" + script, dir_.path().string());
    load_module_template(templateNumber);
    EXPECT_FALSE(TL::SOLVE());
  }
  ScratchDir dir_;
};

// Template 4 at the transformer's input (port 2): the 70.71 ohm quarter wave ends in the
// matched 100 ohm line. Eleven frequencies from 100 to 200 MHz.
TEST_F(SweptCircuit, ImpedanceReflectionAndReferenceOfTheQuarterWaveTransformer) {
  start(4, "");
  FS::SWEEP_START = 100.0f;
  FS::SWEEP_STOP = 200.0f;
  FS::SWEEP_COUNT = 11;
  FS::SWEEP_PORT = 2;
  float z0 = 0.0f;
  FS::FIND_SWEEP_DATA(z0);
  EXPECT_FLOAT_EQ(z0, 50.0f);  // line 1 ends at port 2
  for (int32_t i = 1; i <= 11; ++i) {
    const double f = 100.0 + 10.0 * (i - 1);
    EXPECT_FLOAT_EQ(FS::SWEEP_FREQUENCY(i), static_cast<float>(f));
    const double theta = 2.0 * PI * f * 1e6 * TL::LENGTH(2) / TL::USPEED(2);
    const std::complex<double> z = line_input(70.71068, theta, 100.0), gamma = (z - 50.0) / (z + 50.0);
    EXPECT_NEAR(FS::ZINSWEEP(i).real(), z.real(), 1e-4 * std::abs(z)) << f;
    EXPECT_NEAR(FS::ZINSWEEP(i).imag(), z.imag(), 1e-4 * std::abs(z)) << f;
    EXPECT_NEAR(std::abs(FS::GAMMASWEEP(i) - std::complex<float>(gamma)), 0.0, 1e-5) << f;
    // The matched 100 ohm line carries the forward wave of line 1 times the transmission.
    EXPECT_NEAR(FS::TRANSMISSION_LOSS(i), 0.0f, 1e-4f) << "line 1 to line 1";
  }
  // The generator's junction has no line ending there: its reference is the generator's.
  TL::RGEN = 75.0f;
  FS::SWEEP_PORT = 1;
  FS::FIND_SWEEP_DATA(z0);
  EXPECT_FLOAT_EQ(z0, 75.0f);
}

// Template 4's last junction is its own 100 ohm load on the 100 ohm line: matched at every
// frequency, purely resistive.
TEST_F(SweptCircuit, AMatchedPortHasNoReturnLossGraph) {
  start(4, "key Enter\n");
  FS::SWEEP_PORT = 4;
  FS::SWEEP_PARAMETER = 3;
  FS::SMITH_CHOSEN = false;
  FS::MAKE_SWEEP_GRAPH();
  for (int32_t i = 1; i <= FS::SWEEP_COUNT; ++i) ASSERT_EQ(RP::DATA1(i), FS::MINUS_INFINITY_DB) << i;
  EXPECT_EQ(row_text(3), "The line is perfectly matched.");
  EXPECT_EQ(row_text(5), "The return loss is minus infinity dB.");
}

TEST_F(SweptCircuit, AMatchedPortHasAVswrOfOne) {
  start(4, "button Back\n");
  FS::SWEEP_PORT = 4;
  FS::SWEEP_PARAMETER = 4;
  FS::SMITH_CHOSEN = false;
  FS::MAKE_SWEEP_GRAPH();
  for (int32_t i = 1; i <= FS::SWEEP_COUNT; ++i) ASSERT_EQ(RP::DATA1(i), 1.0f) << i;
  EXPECT_FLOAT_EQ(RP::FRAME().YAXLO, 1.0f);
  EXPECT_FLOAT_EQ(RP::FRAME().YAXHI, 1.05f);
}

TEST_F(SweptCircuit, AResistivePortHasNoSusceptance) {
  start(4, "key Enter\n");  // the plotter's message
  FS::SWEEP_PORT = 4;
  FS::SWEEP_PARAMETER = 6;
  FS::MAKE_SWEEP_GRAPH();
  for (int32_t i = 1; i <= FS::SWEEP_COUNT; ++i) {
    ASSERT_FLOAT_EQ(RP::DATA1(i), 10.0f) << i;  // 1000 / 100 ohm, mS
    ASSERT_EQ(RP::DATA2(i), 0.0f) << i;
  }
}

// Template 7's last junction is the short at the end of its stub: zero impedance, |G| = 1.
TEST_F(SweptCircuit, AShortedPort) {
  start(7, "key Enter\n");
  FS::SWEEP_PORT = 4;
  FS::SWEEP_PARAMETER = 6;
  FS::MAKE_SWEEP_GRAPH();
  EXPECT_EQ(FS::ZINSWEEP(1), std::complex<float>(0.0f, 0.0f));
  for (int32_t i = 1; i <= FS::SWEEP_COUNT; ++i) {
    ASSERT_EQ(RP::DATA1(i), 10000.0f) << i;
    ASSERT_EQ(RP::DATA2(i), 10000.0f) << i;
  }
  const std::string mku = read_whole_file("SWEEP.MKU");
  EXPECT_NE(mku.find("RE    0.1000000E+03  0.1000000E+05"), std::string::npos);
  EXPECT_NE(mku.find("IM    0.6000000E+03  0.1000000E+05"), std::string::npos);

  WINDOW_SYSTEM::CLOSE();
  open("size 1024 768\nbutton Back\n", dir_.path().string());
  FS::SWEEP_PARAMETER = 4;
  FS::MAKE_SWEEP_GRAPH();
  for (int32_t i = 1; i <= FS::SWEEP_COUNT; ++i) ASSERT_EQ(RP::DATA1(i), FS::INFINITE_VSWR) << i;
  EXPECT_FLOAT_EQ(RP::FRAME().YAXHI, 50.0f);
}

// A short across junction 2 of template 4: no voltage there, so line 2 carries no wave.
TEST_F(SweptCircuit, ALineWithoutAForwardWave) {
  start(4, "key Enter\n");
  TL::NLOADS = 2;
  TL::ZLOAD(2) = std::complex<float>(0.0f, 0.0f);
  TL::JXNLOAD(2) = 2;
  TL::SET_ZLOADVAR();
  FS::FROM_LINE = 1;
  FS::TO_LINE = 3;
  FS::SWEEP_PARAMETER = 5;
  FS::MAKE_SWEEP_GRAPH();
  for (int32_t i = 1; i <= FS::SWEEP_COUNT; ++i) ASSERT_EQ(RP::DATA1(i), FS::MINUS_INFINITY_DB) << i;
  EXPECT_EQ(row_text(3), "There is zero transmission between these ports.");
  EXPECT_EQ(row_text(5), "The transmission loss is minus infinity dB.");
}

// The range form: what is typed, and what the sweep takes from it.
// What the range form does with each value typed: refused with a message naming the
// limit and the range kept, or corrected as before and said so in the message. The
// circuit is template 4 at 300 MHz, the range 100 to 600 MHz with 2001 frequencies.
TEST_F(SweptCircuit, RangeFormRefusesWhatCannotBeSwept) {
  const struct {
    const char *start, *stop, *count;
    const char* said;  // the message's first line ("" for none)
    float wantStart, wantStop;
    int32_t wantCount;
  } cases[] = {
      {"150", "450", "101", "", 150.0f, 450.0f, 101},
      {"-100", "600", "2001", "The starting frequency must be above 0 and at most 1000000 MHz.", 100.0f, 600.0f, 2001},
      {"0", "600", "2001", "The starting frequency must be above 0 and at most 1000000 MHz.", 100.0f, 600.0f, 2001},
      {"100", "-5", "2001", "The stopping frequency must be above 0 and at most 1000000 MHz.", 100.0f, 600.0f, 2001},
      {"100", "1e33", "2001", "The stopping frequency must be above 0 and at most 1000000 MHz.", 100.0f, 600.0f, 2001},
      {"100", "1e308", "2001", "\"1e308\" cannot be read as the stopping frequency.", 100.0f, 600.0f, 2001},
      {"nan", "600", "2001", "The starting frequency must be above 0 and at most 1000000 MHz.", 100.0f, 600.0f, 2001},
      {"100", "inf", "2001", "The stopping frequency must be above 0 and at most 1000000 MHz.", 100.0f, 600.0f, 2001},
      {"abc", "600", "2001", "\"abc\" cannot be read as the starting frequency.", 100.0f, 600.0f, 2001},
      // Corrected as before, and said: half to twice 300 MHz; counts into 11..5000.
      {"200", "200", "2001", "The stopping frequency was not above the starting one: the range is now", 150.0f,
       600.0f, 2001},
      {"400", "200", "2001", "The stopping frequency was not above the starting one: the range is now", 150.0f,
       600.0f, 2001},
      {"100", "600", "0", "The number of frequencies is kept between 11 and 5000: it is now 11.", 100.0f, 600.0f, 11},
      {"100", "600", "1", "The number of frequencies is kept between 11 and 5000: it is now 11.", 100.0f, 600.0f, 11},
      {"100", "600", "5001", "The number of frequencies is kept between 11 and 5000: it is now 5000.", 100.0f, 600.0f,
       5000},
      {"100", "600", "99999999999", "\"99999999999\" cannot be read as the number of frequencies.", 100.0f, 600.0f,
       2001},
      // Above the highest frequency it takes, the range is refused whole.
      {"100", "2000000", "2001", "The stopping frequency must be above 0 and at most 1000000 MHz.", 100.0f, 600.0f,
       2001},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.start) + " " + c.stop + " " + c.count;
    const std::string script = "cell 7 35\ntype " + std::string(c.start) + "\nkey Enter\ncell 9 35\ntype " + c.stop +
                               "\nkey Enter\ncell 11 35\ntype " + c.count + "\nkey Enter\nbutton Continue...\n" +
                               (c.said[0] != '\0' ? "key Enter\nbutton Continue...\n" : "");
    start(4, script);
    FS::SWEEP_START = 100.0f;
    FS::SWEEP_STOP = 600.0f;
    FS::SWEEP_COUNT = 2001;
    FS::CHANGE_FREQUENCY_RANGE();  // nothing fatal: it returns
    EXPECT_FLOAT_EQ(FS::SWEEP_START, c.wantStart) << what;
    EXPECT_FLOAT_EQ(FS::SWEEP_STOP, c.wantStop) << what;
    EXPECT_EQ(FS::SWEEP_COUNT, c.wantCount) << what;
    EXPECT_FLOAT_EQ(TL::FREQ, 300.0f) << what;
    // The message as the form gives it, from the same values.
    FS::SWEEP_START = 100.0f;
    FS::SWEEP_STOP = 600.0f;
    FS::SWEEP_COUNT = 2001;
    const FText<40> none;
    float typed[2] = {0, 0};
    int32_t count = 0;
    const bool startRead = EDIT_FORMATS::READ_FREE(c.start, typed, 1);
    const bool stopRead = EDIT_FORMATS::READ_FREE(c.stop, typed + 1, 1);
    const bool countRead = EDIT_FORMATS::READ_FREE(c.count, &count, 1);
    const FS::RANGE_SUBMISSION r = FS::SUBMITTED_RANGE(typed[0], typed[1], countRead ? count : 2001,
                                                       startRead ? none : FText<40>(c.start),
                                                       stopRead ? none : FText<40>(c.stop),
                                                       countRead ? none : FText<40>(c.count));
    EXPECT_EQ(r.said.empty() ? std::string() : r.said.front(), c.said) << what;
    EXPECT_LT(r.said.size(), 6u) << what;
    for (const std::string& line : r.said) EXPECT_LE(line.size(), 80u) << line;
    WINDOW_SYSTEM::CLOSE();
  }
}

// The circuit cannot be solved at the stop: refused, and the range stays.
TEST_F(SweptCircuit, RangeFormRefusesAStopTheCircuitCannotBeSolvedAt) {
  start(4, "");
  FS::SWEEP_START = 100.0f;
  FS::SWEEP_STOP = 600.0f;
  // Line 1 so slow that its phase constant 2 pi f / v is beyond single precision above
  // 760 MHz (3.4e38 rad/m), and so short that its phase stays finite below.
  TL::USPEED(1) = 1.4e-29f;
  TL::LENGTH(1) = 1.0e-30f;
  const FText<40> none;
  const FS::RANGE_SUBMISSION r = FS::SUBMITTED_RANGE(100.0f, 900.0f, 2001, none, none, none);
  const FS::RANGE_SUBMISSION below = FS::SUBMITTED_RANGE(100.0f, 700.0f, 2001, none, none, none);
  EXPECT_TRUE(below.said.empty()) << below.said.front();
  ASSERT_FALSE(r.said.empty());
  EXPECT_EQ(r.said.front().rfind("The circuit cannot be solved at ", 0), 0u) << r.said.front();
  EXPECT_EQ(r.said.front(), "The circuit cannot be solved at 900 MHz.");
  EXPECT_EQ(r.said.back(), "The range stays 100 MHz to 600 MHz.");
  EXPECT_FLOAT_EQ(r.start, 100.0f);
  EXPECT_FLOAT_EQ(r.stop, 600.0f);
}

//----------------------------------------------------------------------------
// The swept Smith chart
//----------------------------------------------------------------------------

// Samples on a circle of radius 0.5 at angles 10, 40, 70 and 170 degrees.
struct Samples {
  SC::CURVE_GAMMAS g;
  SC::CURVE_FREQUENCIES f;
  Samples() {
    const float angles[] = {10.0f, 40.0f, 70.0f, 170.0f, -170.0f};
    for (int32_t i = 1; i <= 5; ++i) {
      const float a = angles[i - 1] * static_cast<float>(PI / 180.0);
      g(i) = std::polar(0.5f + 0.1f * static_cast<float>(i - 1), a);
      f(i) = 100.0f + 10.0f * static_cast<float>(i - 1);
    }
  }
  void point(int32_t i, float& x, float& y) const {
    x = SC::CHART_X0 + SC::CHART_RADIUS * g(i).real();
    y = SC::CHART_Y0 + SC::CHART_RADIUS * g(i).imag();
  }
};

TEST(SweptSmithChart, EstimateAtTheClick) {
  const Samples s;
  std::complex<float> G;
  float F = 0.0f, x = 0.0f, y = 0.0f;
  // On sample 2 exactly.
  s.point(2, x, y);
  SC::ESTIMATE_GAMMA(G, F, 2, 3, x, y, s.g, s.f, 5);
  EXPECT_NEAR(std::abs(G - s.g(2)), 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(F, 110.0f);
  // At 50 degrees, a third of the way from sample 2 (40) to 3 (70), radius anywhere.
  const float a = 50.0f * static_cast<float>(PI / 180.0);
  x = SC::CHART_X0 + 300.0f * std::cos(a);
  y = SC::CHART_Y0 + 300.0f * std::sin(a);
  SC::ESTIMATE_GAMMA(G, F, 2, 3, x, y, s.g, s.f, 5);
  EXPECT_NEAR(std::abs(G), 0.6f + 0.1f / 3.0f, 1e-5f);
  EXPECT_NEAR(std::arg(G), a, 1e-5f);
  EXPECT_NEAR(F, 110.0f + 10.0f / 3.0f, 1e-4f);
  // Outside the two samples' angles, or the same sample twice: the nearest sample.
  SC::ESTIMATE_GAMMA(G, F, 2, 1, x, y, s.g, s.f, 5);
  EXPECT_EQ(G, s.g(2));
  EXPECT_FLOAT_EQ(F, 110.0f);
  SC::ESTIMATE_GAMMA(G, F, 3, 3, x, y, s.g, s.f, 5);
  EXPECT_EQ(G, s.g(3));
  // Straddling the 180 degree line (170 and -170): taken as numbers, the click at 178
  // degrees lies outside -170..170, so the nearest sample's values.
  const float b = 178.0f * static_cast<float>(PI / 180.0);
  x = SC::CHART_X0 + 700.0f * std::cos(b);
  y = SC::CHART_Y0 + 700.0f * std::sin(b);
  SC::ESTIMATE_GAMMA(G, F, 4, 5, x, y, s.g, s.f, 5);
  EXPECT_EQ(G, s.g(4));
  EXPECT_FLOAT_EQ(F, 130.0f);
}

TEST(SweptSmithChart, Texts) {
  const struct {
    const char *in, *out;
  } plus[] = {
      {"  50.000       12.500 j Ohms", "  50.000      +12.500 j Ohms"},
      {"  50.000      -12.500 j Ohms", "  50.000      -12.500 j Ohms"},
      {"  50.000  12345678901j Ohms", "  50.000 +12345678901j Ohms"},
      {"  50.000                j Ohm", "  50.000                j Ohm"},
  };
  for (const auto& c : plus) {
    FText<27> t = c.in;
    SC::INSERT_PLUS(t);
    EXPECT_EQ(std::string(t.view()), std::string(FText<27>(c.out).view())) << c.in;
  }
  FText<12> text;
  GV::UNITSFREQ = 1;
  SC::MAKE_FREQUENCY_STRING(123.456f, text);
  EXPECT_EQ(std::string(text.view()), "123.46 MHz  ");
  GV::UNITSFREQ = 2;
  SC::MAKE_FREQUENCY_STRING(4.5f, text);
  EXPECT_EQ(std::string(text.view()), "4.50 GHz    ");
  GV::UNITSFREQ = 1;
}

class SweptChartPage : public OffscreenPage {
 protected:
  ScratchDir dir_;
};

// One frequency: both end marks and the frequency are drawn, a click on the point gives
// no read-out (there is no second sample to go with it).
TEST_F(SweptChartPage, OnePointShowsItsMarksButNoReadout) {
  start_up_modules();
  Samples s;
  float x = 0.0f, y = 0.0f;
  s.point(1, x, y);
  open("size 1280 1024\nkey Enter\nplot " + std::to_string(int(x)) + " " + std::to_string(int(y)) +
           "\nbutton Back\n",
       dir_.path().string());
  TEK613::RECORDING = 1;
  SMITH_CHART_FREQ_CLASS::PLOT_SMITH_VS_FREQ(50.0f, s.f, s.g, 1);
  TEK613::TEKDONE();  // the drawing file complete
  TEK613::RECORDING = 0;
  EXPECT_EQ(std::string(SC::READOUT(2).trimmed()), "Magnitude= x.xxxx");
  EXPECT_EQ(std::string(SC::POINT_FREQUENCY.trimmed()), "");
  // The page's drawing file: the only one in the fresh folder (its number goes on from the
  // pages drawn before in this process).
  std::string file;
  for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
    const std::string name = e.path().filename().string();
    if (name.rfind("FILE", 0) == 0 && name.size() > 8 && name.substr(name.size() - 4) == ".FNR") file = e.path().string();
  }
  ASSERT_FALSE(file.empty());
  const Drawing d(file);
  int strokes = 0, labels = 0;
  for (const auto& [colour, stroke] : d.strokes) {
    const bool diagonal = std::abs(stroke.x1 - stroke.x0) == 20 && std::abs(stroke.y1 - stroke.y0) == 20;
    if (colour == SC::LOCUS_COLOUR && diagonal && std::abs((stroke.x0 + stroke.x1) / 2 - int(std::lround(x))) <= 1) {
      ++strokes;
    }
  }
  for (const auto& [colour, t] : d.texts) labels += t.text.rfind("100.00 MHz", 0) == 0 ? 1 : 0;
  // Each end has its mark and its frequency's cross, two strokes each: all on the one point.
  EXPECT_EQ(strokes, 8);
  EXPECT_EQ(labels, 2);
  EXPECT_FALSE(d.has_text_starting("Magnitude="));
}

}  // namespace
