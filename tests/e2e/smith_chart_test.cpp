// Smith charts as a user reaches them, checked on the drawing files and "KORVEX.KVX"
// against the line equations computed here:
//   G = (Z - Z0)/(Z + Z0),  Zin = Z0 (ZL + j Z0 tan bl)/(Z0 + j ZL tan bl).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "layout_support.h"

namespace {

using Complex = std::complex<double>;
constexpr double PI = 3.14159265358979323846;

// Template 10 at 300 MHz, 3e8 m/s: a wavelength of 1 m, beta = 2 pi rad/m. Line 2,
// 0.214325 m of 50 ohm, ends in the load 73 + j42.5 ohm.
const Complex LOAD(73.0, 42.5);
const double LINE2 = 0.214325;

Complex input_impedance(Complex zl, double z0, double length) {
  const double t = std::tan(2.0 * PI * length);
  return z0 * (zl + Complex(0.0, z0 * t)) / (z0 + Complex(0.0, 1.0) * zl * t);
}

// "a+jb" or "a-jb" followed by a unit, as the panel writes it.
Complex parse_complex(const std::string& text) {
  const size_t j = text.find('j');
  const double re = std::stod(text.substr(0, j - 1));
  const double im = std::stod(text.substr(j + 1));
  return {re, text[j - 1] == '-' ? -im : im};
}

const char* const RECORDING = "KORVEX.KVX\nFNRFILE\n";

TEST(SmithChartPages, LineChartPanelGridAndChartType) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", RECORDING);
  ReplayResult r = run_replay(Script()
                                  .picture()
                                  .button("Single-stub matching circuit.").picture()
                                  .button("Draw a Smith Chart.").picture()
                                  .button("Switch to an impedance chart.").picture()
                                  .button("Line #2").picture()
                                  .button("Grid:").picture()
                                  .button("Grid:").picture()
                                  .button("Grid:").picture()
                                  .button("Back").picture()
                                  .button("Line #1").picture()
                                  .button("Back").picture()
                                  .button("Back").picture()
                                  .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  // Line 2's chart, drawn again after each click on "Grid:"; then line 1's.
  const std::vector<std::string> line2 = drawings_with("For line #  2");
  ASSERT_EQ(line2.size(), 4u);
  const Drawing chart(line2[0]);
  EXPECT_TRUE(chart.has_text_starting("Impedance Chart"));
  const Complex load = parse_complex(chart.text_after("Load Impedance:"));
  EXPECT_NEAR(load.real(), 73.0, 0.002);
  EXPECT_NEAR(load.imag(), 42.5, 0.002);
  const Complex zin = parse_complex(chart.text_after("Input Impedance:"));
  const Complex expected = input_impedance(LOAD, 50.0, LINE2);
  EXPECT_NEAR(zin.real(), expected.real(), 0.01);
  EXPECT_NEAR(zin.imag(), expected.imag(), 0.01);
  // The sparse impedance grid: the r = 0.5 label right of where the circle crosses the
  // real axis, at 450 + 1050 (0.5 - 1)/(0.5 + 1) + 10.
  EXPECT_EQ(chart.text_starting("0.5")->x, 110);
  // The grid button cycles sparse, none, dense and back.
  const char* const densities[] = {"sparse", "none", "dense", "sparse"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(Drawing(line2[k]).has_text_starting(densities[k])) << k;
  }
  // Line 1 sees the junction that the stub matches: about 50 ohm.
  const std::string line1 = drawing_with("For line #  1");
  ASSERT_FALSE(line1.empty());
  const Complex matched = parse_complex(Drawing(line1).text_after("Load Impedance:"));
  EXPECT_NEAR(matched.real(), 50.0, 0.5);
  EXPECT_NEAR(matched.imag(), 0.0, 0.5);

  // The template's own admittance chart: the grid turned about the centre, and the
  // panel in millisiemens: 1000 / (73 + j42.5) and 1000 / Zin.
  std::filesystem::remove("KORVEX.KVX");
  write_whole_file("KORVEX.SET", RECORDING);
  r = run_replay(Script()
                     .picture()
                     .button("Single-stub matching circuit.").picture()
                     .button("Draw a Smith Chart.").picture()
                     .button("Line #2").picture()
                     .button("Back").picture()
                     .button("Back").picture()
                     .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string turnedPage = drawing_with("For line #  2");
  ASSERT_FALSE(turnedPage.empty());
  const Drawing turned(turnedPage);
  EXPECT_TRUE(turned.has_text_starting("Admittance Chart"));
  EXPECT_EQ(turned.text_starting("0.5")->x, 810);  // 450 - (1050 (0.5 - 1)/(0.5 + 1) - 10)
  const Complex yl = parse_complex(turned.text_after("Load Admittance:"));
  EXPECT_NEAR(yl.real(), (1000.0 / LOAD).real(), 0.002);
  EXPECT_NEAR(yl.imag(), (1000.0 / LOAD).imag(), 0.002);
  EXPECT_NE(turned.text_after("Load Admittance:").find(" mS"), std::string::npos);
  const Complex yin = parse_complex(turned.text_after("Input Admittance:"));
  EXPECT_NEAR(yin.real(), (1000.0 / expected).real(), 0.005);
  EXPECT_NEAR(yin.imag(), (1000.0 / expected).imag(), 0.005);
}

// The length of line 2 after clicks on its chart, from "KORVEX.KVX".
double line2_length_after(const std::string& clicks) {
  ScratchDir dir;
  const ReplayResult r = run_replay(Script()
                                        .button("Single-stub matching circuit.")
                                        .button("Draw a Smith Chart.")
                                        .button("Line #2")
                                        .button("Change length")
                                        .steps(clicks)
                                        .button("Finish")
                                        .button("Back")
                                        .button("Back")
                                        .button("Exit"));
  EXPECT_EQ(r.status, 0) << r.errors;
  return field_of(read_whole_file("KORVEX.KVX"), "    2  ", 36, 50);
}

// A click at `degrees` on a circle of radius 840 about the chart centre (450, 0).
std::string click_at(const char* command, double degrees) {
  const double a = degrees * PI / 180.0;
  return std::string(command) + " " + std::to_string(450.0 + 840.0 * std::cos(a)) + " " +
         std::to_string(840.0 * std::sin(a)) + "\n";
}

TEST(SmithChartPages, ClicksChangeTheLength) {
  // The load's reflection angle; a left click at phi sets the length (theta_L - phi) /
  // (2 beta) in degrees, turned to the candidate within a quarter wave of the old one.
  const double thetaL = std::arg((LOAD - 50.0) / (LOAD + 50.0)) * 180.0 / PI;
  const double coarse = line2_length_after(click_at("plot", -90.0));
  double expected = (thetaL + 90.0) / 720.0;
  while (expected < LINE2 - 0.25) expected += 0.5;
  EXPECT_NEAR(coarse, expected, 2e-4);
  // The input point now stands at -90 degrees: a right click at 0 is the shorter side.
  const double fine = line2_length_after(click_at("plot", -90.0) + click_at("rplot", 0.0));
  EXPECT_NEAR(fine / coarse, 0.9995, 1e-6);
  const double longer = line2_length_after(click_at("plot", -90.0) + click_at("rplot", -150.0));
  EXPECT_NEAR(longer / coarse, 1.0005, 1e-6);
  // Across the negative real axis: the input at 175 degrees, a click at -175 lies 10
  // degrees further on, not 350 back.
  const double at175 = line2_length_after(click_at("plot", 175.0));
  const double across = line2_length_after(click_at("plot", 175.0) + click_at("rplot", -175.0));
  EXPECT_NEAR(across / at175, 0.9995, 1e-6);
}

// Template 11, the double stub 0.125 wavelength apart. With stub 4 at the load cut to
// the matching length, the load-side admittance y = 1 / (50 Z) lies on the g = 1 circle
// turned towards the load by 0.125 wavelength: y' = (y + j)/(1 + j y) has conductance 1,
// so (1 - b)^2 = g (2 - g) for y = g + j b.
TEST(SmithChartPages, MonitoredPortOnTheTurnedCircle) {
  const Complex yLoad = 50.0 / LOAD;
  const double g = yLoad.real();
  const double b = 1.0 - std::sqrt(g * (2.0 - g));  // the smaller of the two solutions
  // A shorted stub adds -j cot(beta l): cot(beta l) = yLoad.imag() - b.
  double betaL = std::atan(1.0 / (yLoad.imag() - b));
  if (betaL < 0.0) betaL += PI;
  const double stub = betaL / (2.0 * PI);
  const Complex y = Complex(g, b);
  const Complex gamma = (1.0 - y) / (1.0 + y);  // of the impedance 50 / y

  ScratchDir dir;
  write_whole_file("KORVEX.SET", RECORDING);
  const ReplayResult r = run_replay(Script()
                                        .picture()
                                        .button("Double-stub matching circuit.").picture()
                                        .button("Line #4").cell(9, 36).clear(10).type(std::to_string(stub)).enter()
                                        .button("Continue...").picture()
                                        .button("Smith Chart Calculations.").picture()
                                        .button("02o").picture()
                                        .button("Specify the rotation of the g=1 circle.")
                                        .button("0.000").clear(10).type("0.2").enter()
                                        .button("Continue...").picture()
                                        .button("Specify the rotation of the g=1 circle.")
                                        .button("#02")
                                        .button("Continue...").picture()
                                        .button("Line #2").picture()
                                        .button("Back").picture()
                                        .button("Back").picture()
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  // The calculations page as the port is chosen and the circle turned by 0.2 m, then by
  // line 2's 0.125 m.
  const std::vector<std::string> calculations = drawings_with("Choose a port to monitor:");
  ASSERT_GE(calculations.size(), 4u);
  EXPECT_TRUE(Drawing(calculations[1]).has_text_starting("Monitor port #02o"));
  EXPECT_TRUE(Drawing(calculations[2]).has_text_starting("Rotate g=1 circle through distance      0.20000   m."));
  EXPECT_TRUE(Drawing(calculations[3]).has_text_starting("Rotate g=1 circle through distance      0.12500   m."));
  // On the chart: the turned circle (radius 525) passes through the monitored point.
  const std::string chartPage = drawing_with("Y at port 02o");
  ASSERT_FALSE(chartPage.empty());
  const Drawing chart(chartPage);
  const double px = 450.0 + 1050.0 * gamma.real(), py = 1050.0 * gamma.imag();
  int turned = 0;
  for (const auto& [colour, c] : chart.circles) {
    const double radius = std::hypot(c[2] - c[0], c[3] - c[1]);
    if (std::fabs(radius - 525.0) > 2.0 || c[1] == 0) continue;  // the turned one is off the axis
    ++turned;
    EXPECT_NEAR(std::hypot(px - c[0], py - c[1]), 525.0, 3.0);
  }
  EXPECT_EQ(turned, 1);
  // The monitored point's mark: a circle of radius 20 about it.
  bool marked = false;
  for (const auto& [colour, c] : chart.circles) {
    if (colour == 1 && std::hypot(c[0] - px, c[1] - py) < 3.0) marked = true;
  }
  EXPECT_TRUE(marked);
}

// Template 20's stubs end in 1e9 ohm: the output of stub 3 is an open circuit.
TEST(SmithChartPages, AnOpenPortReadsOpenCircuit) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", RECORDING);
  const ReplayResult r = run_replay(Script()
                                        .picture()
                                        .button("More circuit templates.").picture()
                                        .button("Low pass filter.").picture()
                                        .button("Smith Chart Calculations.").picture()
                                        .button("03o").picture()
                                        .button("Line #1").picture()
                                        .button("Back").picture()
                                        .button("Back").picture()
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string page = drawing_with("For line #  1");
  ASSERT_FALSE(page.empty());
  const Drawing chart(page);
  EXPECT_TRUE(chart.has_text_starting("Z at port 03o"));
  EXPECT_EQ(chart.text_after("Z at port 03o").substr(0, 12), "Open circuit");
}

// Template 10's stub (line 3) ends in a short: its output port reads "Short circuit" on
// both charts, though V/I there is a few micro-ohms of single-precision round-off; the
// value stays clear of "Towards Generator".
TEST(SmithChartPages, AMonitoredShortReadsShortCircuitOnBothCharts) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", RECORDING);
  const ReplayResult r = run_replay(Script()
                                        .picture()
                                        .button("Single-stub matching circuit.").picture()
                                        .button("Smith Chart Calculations.").picture()
                                        .button("03o").picture()
                                        .button("Line #3").picture()
                                        .button("Back").picture()
                                        .button("Switch to an impedance chart.").picture()
                                        .button("Line #3").picture()
                                        .button("Back").picture()
                                        .button("Back").picture()
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const Drawing admittance(drawing_with("Y at port 03o")), impedance(drawing_with("Z at port 03o"));
  EXPECT_EQ(admittance.text_after("Y at port 03o").substr(0, 13), "Short circuit");
  EXPECT_EQ(impedance.text_after("Z at port 03o").substr(0, 13), "Short circuit");
}

// Template 21 at its own 2 GHz stops the band: line 7 carries almost nothing (far under
// a microampere, even behind 10 ohm and 5 V), yet it is matched: V/I is its 50 ohm at
// both ends, 20 mS on the admittance chart. Stub 4 (387 ohm, a quarter wave at 2 GHz,
// open in 1e9 ohm) puts 387^2 / 1e9 = 1.5e-4 ohm across junction 3, a short against
// line 3's 50 ohm. The marks stand where the values put them: the centre, the rim's left.
TEST(SmithChartPages, APortIsOpenOrShortOnlyAgainstItsLinesImpedance) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", RECORDING);
  const ReplayResult r = run_replay(Script()
                                        .picture()
                                        .button("More circuit templates.").picture()
                                        .button("Bandstop filter.").picture()
                                        .button("Generator").cell(7, 36).clear(10).type("5").enter()
                                        .cell(9, 36).clear(10).type("10").enter()
                                        .button("Continue...").picture()
                                        .button("Smith Chart Calculations.").picture()
                                        .button("07i").picture()
                                        .button("Line #7").picture()
                                        .button("Back").picture()
                                        .button("03o").picture()
                                        .button("Line #3").picture()
                                        .button("Back").picture()
                                        .button("Switch to an Admittance Chart.").picture()
                                        .button("07o").picture()
                                        .button("Line #7").picture()
                                        .button("Back").picture()
                                        .button("Back").picture()
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(read_whole_file("KORVEX.KVX").find("GENERATOR:   0.5000000E+01"), std::string::npos);
  auto mark = [](const Drawing& d, double gamma) {
    for (const auto& [colour, c] : d.circles) {
      if (colour == 1 && std::abs(c[0] - (450.0 + 1050.0 * gamma)) < 3.0 && std::abs(c[1]) < 3.0) return true;
    }
    return false;
  };
  const Drawing z07(drawing_with("Z at port 07i")), z03(drawing_with("Z at port 03o")),
      y07(drawing_with("Y at port 07o"));
  // To the digits shown (the sign of a zero imaginary part is round-off's).
  const Complex z = parse_complex(z07.text_after("Z at port 07i")), y = parse_complex(y07.text_after("Y at port 07o"));
  EXPECT_NEAR(z.real(), 50.0, 0.0005);
  EXPECT_NEAR(z.imag(), 0.0, 0.0005);
  EXPECT_TRUE(mark(z07, 0.0));
  EXPECT_EQ(z03.text_after("Z at port 03o"), "Short circuit");
  EXPECT_TRUE(mark(z03, -1.0));
  EXPECT_NEAR(y.real(), 20.0, 0.0005);
  EXPECT_NEAR(y.imag(), 0.0, 0.0005);
  EXPECT_TRUE(mark(y07, 0.0));
}

// Values too long for the room left of "Towards Generator" take two lines there.
TEST(SmithChartPages, MonitoredValuesStayLeftOfTheArrowsTitle) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", RECORDING);
  // Template 10's line 2 input (port 02i): on the impedance chart a value such as
  // "49.999+j0.000"; a load of 1e5 - j3e5 makes its values long.
  const ReplayResult r = run_replay(Script()
                                        .picture()
                                        .button("Single-stub matching circuit.").picture()
                                        .button("Change the settings.").picture()
                                        .button("Impedance").picture()
                                        .button("Back").picture()
                                        .button("Load #1").cell(13, 36).type("123456.7").enter()
                                        .cell(15, 36).type("-234567.8").enter()
                                        .button("Continue...").picture()
                                        .button("Smith Chart Calculations.").picture()
                                        .button("02o").picture()
                                        .button("Line #2").picture()
                                        .button("Back").picture()
                                        .button("Back").picture()
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const Drawing chart(drawing_with("Z at port 02o"));
  // The arrow's title reads upwards at 450 - 1.1 x 1050; its glyphs stand 51 left of it.
  const int limit = static_cast<int>(450.0 - 1.1 * 1050.0 - 9.0 * 8.0 * 5.0 / 7.0);
  int lines = 0;
  for (const auto& [colour, t] : chart.texts) {
    if (t.x != -1750 || t.y > 300 || t.y < 200) continue;
    ++lines;
    const size_t n = t.text.find_last_not_of(' ') + 1;
    const double right = t.x + 8.0 / 1.4 + (n - 1) * 9.0 * 8.0 * 5.0 / 7.0 + 6.0 * 8.0 * 5.0 / 7.0;
    EXPECT_LT(right, limit) << t.text;
  }
  EXPECT_EQ(lines, 2);
}

// A monitored port belongs to its circuit: port 11o of the bandpass filter is gone when
// the one-line circuit is chosen; "Stop monitoring." ends the monitoring at once.
TEST(SmithChartPages, TheMonitoredPortGoesWithItsCircuit) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", RECORDING);
  const ReplayResult r = run_replay(Script()
                                        .picture()
                                        .button("More circuit templates.").picture()
                                        .button("N=5 bandpass filter.").picture()
                                        .button("Smith Chart Calculations.").picture()
                                        .button("11o").picture()
                                        .button("Back").picture()
                                        .button("Choose a new circuit.").picture()
                                        .button("Transmission line with generator and load.").picture()
                                        .button("Smith Chart Calculations.").picture()
                                        .button("01o").picture()
                                        .button("Stop monitoring.").picture()
                                        .button("Back").picture()
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::vector<std::string> pages = drawings_with("Choose a port to monitor:");
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_TRUE(Drawing(pages[1]).has_text_starting("Monitor port #11o"));
  EXPECT_FALSE(Drawing(pages[2]).has_text_starting("Monitor port #"));  // template 1: no port 11o
  EXPECT_TRUE(Drawing(pages[3]).has_text_starting("Monitor port #01o"));
  EXPECT_FALSE(Drawing(pages[4]).has_text_starting("Monitor port #"));
}

// Every line of the 11-line filter can be chosen in the rotation form (10 and 11 in a
// second column): line 11 is a quarter wave of 0.075 m, 1.875 cm.
TEST(SmithChartPages, TheRotationFormOffersEveryLine) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", RECORDING);
  const ReplayResult r = run_replay(Script()
                                        .picture()
                                        .button("More circuit templates.").picture()
                                        .button("N=5 bandpass filter.").picture()
                                        .button("Smith Chart Calculations.").picture()
                                        .button("Specify the rotation of the r=1 circle.")
                                        .button("#11")
                                        .button("Continue...").picture()
                                        .button("Back").picture()
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(drawing_with("Rotate r=1 circle through distance     1.8750 cm."), "");
}

// The rotation form refuses a negative distance (no line could be drawn for it) and
// shows a long one in a form that fits.
TEST(SmithChartPages, RotationDistancesThatCannotBeShownAreRefusedOrFitted) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", RECORDING);
  // The refused distance's message waits for a key; the form stays for another try.
  const ReplayResult r = run_replay(Script()
                                        .picture()
                                        .button("Single-stub matching circuit.").picture()
                                        .button("Smith Chart Calculations.").picture()
                                        .button("Specify the rotation of the g=1 circle.")
                                        .button("0.000").type("-1").enter()
                                        .button("Continue...").enter()
                                        .button("Continue...").picture()
                                        .button("Specify the rotation of the g=1 circle.")
                                        .button("0.000").type("1e7").enter()
                                        .button("Continue...").picture()
                                        .button("Back").picture()
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  std::vector<Drawing> pages;
  for (const std::string& f : drawings_with("Choose a port to monitor:")) pages.emplace_back(f);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_FALSE(pages[1].has_text_starting("Rotate g=1"));  // -1 refused: still no turn
  ASSERT_TRUE(pages[2].has_text_starting("Rotate g=1"));
  EXPECT_EQ(pages[2].text_starting("Rotate g=1")->text.substr(0, 60),
            "Rotate g=1 circle through distance 10000000.000   m.");
}

// An active load, -20 ohm on the 50 ohm line of template 1, reflects |G| = 70 / 30 = 2.33:
// its locus lies beyond the unit circle. The line's chart and the swept chart draw
// the locus only up to the rim, and show its ends on the rim; the panel reads the value.
TEST(SmithChartPages, AnActiveLoadStaysOnTheChart) {
  ScratchDir dir;
  ASSERT_EQ(run_replay("size 800 600\nbutton Transmission line with generator and load.\nbutton Exit\n").status, 0);
  std::string kvx = read_whole_file("KORVEX.KVX");
  const std::string from = "  1    0.2000000E+03";
  ASSERT_NE(kvx.find(from), std::string::npos);
  kvx.replace(kvx.find(from), from.size(), "  1   -0.2000000E+02");
  write_whole_file("active.kvx", kvx);
  write_whole_file("KORVEX.SET", RECORDING);
  const ReplayResult r = run_replay(Script()
                                        .picture()
                                        .button("Read a saved circuit from a .kvx data file.")
                                        .button("korvex.kvx").clear(14).type("active.kvx").enter()
                                        .button("Open the file.").picture()
                                        .button("Draw a Smith Chart.").picture()
                                        .button("Line #1").picture()
                                        .button("Back").picture()
                                        .button("Back").picture()
                                        .button("Plot a parameter as a function of the frequency.").picture()
                                        .button("Calculate the frequency response on a Smith Chart.").picture()
                                        .button("Back").picture()
                                        .button("Back").picture()
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const Drawing chart(drawing_with("For line #")), swept(drawing_with("Y/Z Toggle"));
  const std::string gamma = chart.text_after("Load Reflection Coefficient:");
  EXPECT_NEAR(std::stod(gamma), 70.0 / 30.0, 1e-5) << gamma;
  EXPECT_NE(gamma.find("180.0"), std::string::npos) << gamma;
  const double rim = 1050.0 + 15.0;  // the rim, and the arms of a mark on it
  for (const Drawing* d : {&chart, &swept}) {
    int locus = 0;
    for (const auto& [colour, s] : d->strokes) {
      if (colour != 4) continue;
      ++locus;
      EXPECT_LE(std::hypot(s.x0 - 450.0, s.y0), rim) << s.x0 << "," << s.y0;
      EXPECT_LE(std::hypot(s.x1 - 450.0, s.y1), rim) << s.x1 << "," << s.y1;
    }
    EXPECT_GT(locus, 0);  // the arrows and the ends' marks
  }
  // The load's mark on the rim at 180 degrees: its label beside it (its nearest edge
  // within 300), left of the centre.
  const Text* load = chart.text_starting("LOAD");
  ASSERT_NE(load, nullptr);
  const Box box = text_box(*load);
  const double nearX = std::clamp(-600.0, box.x0, box.x1), nearY = std::clamp(0.0, box.y0, box.y1);
  EXPECT_LT(std::hypot(nearX + 600.0, nearY), 300.0) << load->x << "," << load->y;
  EXPECT_LT(box.x1, 450.0);
}

}  // namespace

