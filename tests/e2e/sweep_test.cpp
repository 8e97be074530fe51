// Frequency sweeps as a user runs them: graphs, markers and snap, the plot data and chart
// files, the swept Smith chart's read-out, and what the menu leaves behind. Expected
// numbers come from the line equations computed here.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

using Complex = std::complex<double>;
constexpr double PI = 3.14159265358979323846;

// Input impedance of a lossless line of impedance z0 and electrical length theta (rad).
Complex line_input(double z0, double theta, Complex load) {
  const Complex j(0.0, 1.0);
  const double t = std::tan(theta);
  return z0 * (load + j * z0 * t) / (z0 + j * load * t);
}

// Impedance, speed and length of line n as the circuit file holds them.
struct Line {
  double z, speed, length;
  double theta(double mhz) const { return 2.0 * PI * mhz * 1.0e6 * length / speed; }
};
Line line_of_file(const std::string& kvx, int n) {
  const std::string key = "    " + std::to_string(n) + "  ";
  return {field_of(kvx, key, 6, 20), field_of(kvx, key, 21, 35), field_of(kvx, key, 36, 50)};
}

std::vector<std::string> records_of(const std::string& file) {
  std::istringstream in(read_whole_file(file));
  std::vector<std::string> records;
  for (std::string r; std::getline(in, r);) records.push_back(r);
  return records;
}

std::string padded(const std::string& s, size_t n) { return s + std::string(n - s.size(), ' '); }

// The values of a data record "RE" or "IM": frequency and value.
void data_of(const std::string& record, double& f, double& v) {
  f = std::stod(record.substr(2, 17));
  v = std::stod(record.substr(19, 15));
}

const std::string RECORDING = "korvex.kvx\nFNRFILE\n";
// With drawing files on, each page's picture answered: the sweep menu from the main menu,
// its graph, and the way out from the sweep menu.
const std::string SWEEP = "button Plot a parameter as a function of the frequency.\nkey Enter\n";
const std::string GRAPH = "button Calculate the frequency response graph on rectangular axes.\nkey Enter\n";
const std::string LEAVE = "button Back\nkey Enter\nbutton Exit\n";

// Template 4 at its input: 2001 frequencies from 100 to 600 MHz, the markers set near the
// -20 dB points and snapped to them, then the plot data file.
TEST(Sweep, QuarterWaveTransformerReturnLossAndBandwidth) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET",
                   "korvex.kvx\nMARKERS     0.2400000E+03  0.0000000E+00  0.3600000E+03  0.0000000E+00\n"
                   "SNAP       -0.2000000E+02\nFNRFILE\n");
  const ReplayResult r = run_replay(Script()
                                        .picture()
                                        .button("Quarter-wave transformer.").picture()
                                        .steps(SWEEP + GRAPH)
                                        .shot("rl.png")
                                        .button("Snap")
                                        .button("Snap the markers and continue.")
                                        .shot("snapped.png")
                                        .button("MIKSU").enter(2)
                                        .steps(LEAVE));
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string kvx = read_whole_file("KORVEX.KVX");
  EXPECT_NE(kvx.find("FREQUENCY:   0.3000000E+03 MHZ."), std::string::npos);  // not the last swept
  const Line l2 = line_of_file(kvx, 2);
  const auto return_loss = [&](double f) {
    const Complex z = line_input(l2.z, l2.theta(f), 100.0);
    return 20.0 * std::log10(std::abs((z - 50.0) / (z + 50.0)));
  };

  // The textbook bandwidth of a quarter-wave transformer from 50 to 100 ohm between the
  // points of |G| = 0.1, around the frequency where line 2 is a quarter wave.
  const double f0 = l2.speed / (4.0 * l2.length) / 1.0e6, gm = 0.1;
  const double bandwidth =
      f0 * (2.0 - 4.0 / PI * std::acos(gm / std::sqrt(1.0 - gm * gm) * 2.0 * std::sqrt(50.0 * 100.0) / 50.0));
  const Drawing graph(drawing_with("Return Loss (dB)"));
  std::string snapped;
  for (size_t k = 0; k + 1 < graph.texts.size(); ++k) {
    if (graph.texts[k].second.text.rfind("Bandwidth", 0) == 0) snapped = graph.texts[k + 1].second.text;
  }
  EXPECT_NEAR(std::stod(snapped), bandwidth, 0.25) << "one step is 0.25 MHz";
  double lo = 0, hi = 0;
  ASSERT_TRUE(axis_range(graph, true, lo, hi));
  EXPECT_NEAR(lo, -40.0, 0.05);                       // clamped at -40 dB
  EXPECT_NEAR(hi, 0.95 * return_loss(600.0), 0.05);  // the largest, -9.54 dB, times 0.95

  const std::string setup = read_whole_file("KORVEX.SET");
  const double m1 = field_of(setup, "MARKERS", 11, 25), m2 = field_of(setup, "MARKERS", 41, 55);
  EXPECT_NEAR(m2 - m1, bandwidth, 0.25);
  EXPECT_NEAR(return_loss(m1), -20.0, 0.05);
  EXPECT_NEAR(return_loss(m2), -20.0, 0.05);

  const std::vector<std::string> mku = records_of("SWEEP.MKU");
  ASSERT_EQ(mku.size(), 12u + 2001u);
  const std::vector<std::string> header = {
      "SWEEP.MKU     ", "CM", "CM KORVEX PROGRAM", "CM RETURN LOSS VS. FREQUENCY", "LERE  " + padded("Return Loss", 40),
      "CM", "CM", "XA    Frequency (MHz)", "YA  " + padded("Return Loss (dB)", 40), "XX      0.10000E+03 0.600E+03"};
  for (size_t k = 0; k < header.size(); ++k) EXPECT_EQ(mku[k], header[k]) << "record " << k + 1;
  EXPECT_EQ(mku[11], "EN");
  EXPECT_NEAR(std::stod(mku[10].substr(19)), return_loss(600.0), 0.01);  // YX: the largest
  for (int i = 1; i <= 2001; ++i) {
    double f = 0, v = 0;
    data_of(mku[11 + i], f, v);
    ASSERT_EQ(mku[11 + i].substr(0, 2), "RE");
    ASSERT_NEAR(f, 100.0 + 0.25 * (i - 1), 1e-4);
    if (std::fabs(f - 300.0) < 1e-3) {
      EXPECT_LT(v, -60.0) << "at 300 MHz";
    } else if (return_loss(f) > -60.0) {
      ASSERT_NEAR(v, return_loss(f), 0.01) << f;
    }
  }
}

// Template 4 at the transformer's input, port 2: the impedance goes to the plotter.
TEST(Sweep, ImpedancePlotDataFile) {
  ScratchDir dir;
  const ReplayResult r = run_replay(Script()
                                        .button("Quarter-wave transformer.")
                                        .button("Plot a parameter as a function of the frequency.")
                                        .button("Impedance.")
                                        .button("#2")
                                        .button("Calculate the frequency response graph on rectangular axes.").enter()
                                        .button("Back")
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const Line l2 = line_of_file(read_whole_file("KORVEX.KVX"), 2);
  const std::vector<std::string> mku = records_of("SWEEP.MKU");
  ASSERT_EQ(mku.size(), 14u + 2 * 2001u);
  const std::vector<std::string> header = {"SWEEP.MKU     ",
                                           "CM",
                                           "CM KORVEX PROGRAM",
                                           "CM INPUT IMPEDANCE VS. FREQUENCY",
                                           "CM",
                                           "LERE  " + padded("Resistance", 40),
                                           "LEIM  " + padded("Reactance", 40),
                                           "CM",
                                           "CM",
                                           "XA    Frequency (MHz)",
                                           "YA  " + padded("Impedance (ohms)", 40),
                                           "XX      0.10000E+03 0.600E+03"};
  for (size_t k = 0; k < header.size(); ++k) EXPECT_EQ(mku[k], header[k]) << "record " << k + 1;
  EXPECT_EQ(mku[12].substr(0, 2), "YX");
  EXPECT_EQ(mku[13], "EN");
  double lowest = 1e38, highest = -1e38;
  for (int part = 0; part < 2; ++part) {
    for (int i = 1; i <= 2001; ++i) {
      const std::string& rec = mku[13 + part * 2001 + i];
      ASSERT_EQ(rec.substr(0, 2), part == 0 ? "RE" : "IM");
      double f = 0, v = 0;
      data_of(rec, f, v);
      ASSERT_NEAR(f, 100.0 + 0.25 * (i - 1), 1e-4);
      const Complex z = line_input(l2.z, l2.theta(f), 100.0);
      const double want = part == 0 ? z.real() : z.imag();
      ASSERT_NEAR(v, want, 1e-4 * std::abs(z) + 1e-3) << f;
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
  }
  EXPECT_NEAR(std::stod(mku[12].substr(2, 17)), lowest, 1e-4 * std::fabs(lowest));
  EXPECT_NEAR(std::stod(mku[12].substr(19)), highest, 1e-3 * std::fabs(highest));
}

// Reflection and VSWR at template 4's port 3, where the matched 100 ohm line meets the
// 70.71 ohm one: the same at every frequency.
TEST(Sweep, AxesOfFlatSweeps) {
  const double g = (100.0 - 70.71068) / (100.0 + 70.71068);
  const struct {
    const char* button;
    double lo, hi;
  } cases[] = {
      {"Reflection coefficient.", 0.0, 1.1 * g},
      {"VSWR.", 1.0, 1.05 * (1.0 + g) / (1.0 - g)},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    write_whole_file("KORVEX.SET", RECORDING);
    const ReplayResult r = run_replay(Script()
                                          .picture()
                                          .button("Quarter-wave transformer.").picture()
                                          .steps(SWEEP)
                                          .button(c.button).picture()
                                          .button("#3").picture()
                                          .steps(GRAPH)
                                          .button("Back").picture()
                                          .steps(LEAVE));
    ASSERT_EQ(r.status, 0) << r.errors;
    double lo = 0, hi = 0;
    ASSERT_TRUE(axis_range(Drawing(drawing_with(c.button[0] == 'V' ? "Standing Wave Ratio" : "Reflection Coefficient")),
                           true, lo, hi));
    EXPECT_NEAR(lo, c.lo, 0.002 * (c.hi - c.lo)) << c.button;
    EXPECT_NEAR(hi, c.hi, 0.002 * (c.hi - c.lo)) << c.button;
  }
}

// Template 4 changed so that lines 2 and 3 are 27.39 ohm and end in their own impedance:
// line 1's forward wave passes the junction times 1 + G = 2 x 27.39 / 77.39 at every
// frequency, about -3 dB.
TEST(Sweep, FlatTransmissionLoss) {
  ScratchDir dir;
  ASSERT_EQ(run_replay("size 800 600\nbutton Quarter-wave transformer.\nbutton Exit\n").status, 0);
  std::string kvx = read_whole_file("KORVEX.KVX");
  for (const char* from : {"    2  0.7071068E+02", "    3  0.1000000E+03", "  1    0.1000000E+03"}) {
    std::string to = from;
    to.replace(to.size() - 13, 13, "0.2739000E+02");
    ASSERT_NE(kvx.find(from), std::string::npos) << from;
    kvx.replace(kvx.find(from), to.size(), to);
  }
  write_whole_file("flat.kvx", kvx);
  write_whole_file("KORVEX.SET", "korvex.kvx\nSWEEP1       1    1    2    5\n"
                                 "SWEEP2     0.1000000E+03  0.6000000E+03       201\nTL           1    3\nFNRFILE\n");
  const ReplayResult r = run_replay(Script()
                                        .picture()
                                        .button("Read a saved circuit from a .kvx data file.")
                                        .button("korvex.kvx").clear(14).type("flat.kvx").enter()
                                        .button("Open the file.").picture()
                                        .steps(SWEEP + GRAPH)
                                        .button("MIKSU").enter(2)
                                        .steps(LEAVE));
  ASSERT_EQ(r.status, 0) << r.errors;
  const double t = 20.0 * std::log10(2.0 * 27.39 / (27.39 + 50.0));
  double lo = 0, hi = 0;
  ASSERT_TRUE(axis_range(Drawing(drawing_with("Transmission Loss (dB)")), true, lo, hi));
  EXPECT_NEAR(lo, 1.05 * t - 0.5, 0.003);  // -3.65: widened by half a decibel
  EXPECT_NEAR(hi, 0.95 * t, 0.003);        // -2.85
  const std::vector<std::string> mku = records_of("SWEEP.MKU");
  ASSERT_EQ(mku.size(), 12u + 201u);
  EXPECT_EQ(mku[3], "CM TRANSMISSION LOSS VS. FREQUENCY");
  EXPECT_EQ(mku[4], "LERE  " + padded("Transmission Loss", 40));
  for (int i = 1; i <= 201; ++i) {
    double f = 0, v = 0;
    data_of(mku[11 + i], f, v);
    ASSERT_NEAR(v, t, 1e-3) << f;
  }
}

// Template 10 with the dense grid: the chart files for the Smith-chart program.
TEST(Sweep, ChartFilesForBandivo) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", "korvex.kvx\nSMITH         1    1\n");
  const ReplayResult r = run_replay(Script()
                                        .button("Single-stub matching circuit.")
                                        .button("Plot a parameter as a function of the frequency.")
                                        .button("BANDIVO").enter()
                                        .button("Back")
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::vector<std::string> bdv = records_of("KORVEX.BDV");
  const std::vector<std::string> want = {
      "KORVEX.BDV",
      "ASPECT      0.1030000E+01",
      "SMITH         2    1",  // the admittance chart of the template, the dense grid
      "RCHAR        0.500000E+02",
      "FILES         1",
      "CURVE KORVEX.GAM     Reflection coefficient                    1  1  0   0.1E+05",
      "INDEP     GHz"};
  EXPECT_EQ(bdv, want);
  EXPECT_EQ(bdv[5].size(), 80u);
  const std::vector<std::string> gam = records_of("KORVEX.GAM");
  ASSERT_EQ(gam.size(), 2002u);
  EXPECT_EQ(gam[0], "! Reflection coefficient data calculated with KORVEX");
  for (int i = 1; i <= 2001; ++i) {
    std::istringstream in(gam[i]);
    double f = 0, m = 0, a = 0;
    ASSERT_TRUE(in >> f >> m >> a) << gam[i];
    ASSERT_NEAR(f, 100.0 + 0.25 * (i - 1), 1e-4);
    ASSERT_GE(m, 0.0);
    ASSERT_LE(m, 1.0 + 1e-6);
    ASSERT_LE(std::fabs(a), 180.0);
    if (i == 801) {
      EXPECT_LT(m, 0.01) << "matched at 300 MHz";
    }
  }
}

// The menu keeps its choices through an exit, and a new session starts with them.
TEST(Sweep, SettingsSurviveARestart) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", RECORDING);
  ReplayResult r = run_replay(Script()
                                  .picture()
                                  .button("Quarter-wave transformer.").picture()
                                  .steps(SWEEP)
                                  .button("VSWR.").picture()
                                  .button("#3").picture()
                                  .button("Specify the range of the frequency sweep.")
                                  .cell(7, 35).clear(10).type("200").enter()
                                  .cell(9, 35).clear(10).type("400").enter()
                                  .cell(11, 35).clear(10).type("101").enter()
                                  .button("Continue...").picture()
                                  .steps(LEAVE));
  ASSERT_EQ(r.status, 0) << r.errors;
  std::filesystem::rename("KORVEX.KVX", "t4.kvx");
  for (const std::string& name : drawing_files()) std::filesystem::remove(name);
  r = run_replay(Script()
                     .picture()
                     .button("Read a saved circuit from a .kvx data file.")
                     .button("korvex.kvx").clear(14).type("t4.kvx").enter()
                     .button("Open the file.").picture()
                     .steps(SWEEP + GRAPH)
                     .button("Back").picture()
                     .steps(LEAVE));
  ASSERT_EQ(r.status, 0) << r.errors;
  const Drawing menu(drawing_with("Parameter:"));
  EXPECT_TRUE(menu.has_text_starting("Parameter: VSWR"));
  EXPECT_TRUE(menu.has_text_starting("Use port #   3"));
  const Drawing graph(drawing_with("Standing Wave Ratio"));
  std::vector<std::string> frequencies;
  for (const auto& [colour, t] : graph.texts) {
    if (t.y < -1000 && t.text.find_first_not_of(' ') != std::string::npos && std::isdigit(t.text[t.text.find_first_not_of(' ')])) {
      frequencies.push_back(t.text.substr(t.text.find_first_not_of(' ')));
    }
  }
  ASSERT_FALSE(frequencies.empty());
  EXPECT_EQ(std::stod(frequencies.front()), 200.0);
  EXPECT_EQ(std::stod(frequencies.back()), 400.0);
  EXPECT_NE(read_whole_file("KORVEX.SET").find("SWEEP2     0.2000000E+03  0.4000000E+03       101"), std::string::npos);
}

// Template 10's input over 41 frequencies from 100 to 600 MHz on the Smith chart: a click
// on a sample, a click between two, then the chart type changed.
TEST(Sweep, SweptSmithChartReadout) {
  ScratchDir dir;
  ASSERT_EQ(run_replay("size 800 600\nbutton Single-stub matching circuit.\nbutton Exit\n").status, 0);
  const std::string kvx = read_whole_file("KORVEX.KVX");
  const Line l1 = line_of_file(kvx, 1), l2 = line_of_file(kvx, 2), l3 = line_of_file(kvx, 3);
  const auto gamma = [&](double f) {
    const Complex za = line_input(l2.z, l2.theta(f), Complex(73.0, 42.5));
    const Complex zs = line_input(l3.z, l3.theta(f), 0.0);
    const Complex zin = line_input(l1.z, l1.theta(f), za * zs / (za + zs));
    return (zin - 50.0) / (zin + 50.0);
  };
  const auto point = [](Complex g, double& x, double& y) {
    x = 450.0 + 1050.0 * g.real();
    y = 1050.0 * g.imag();
  };
  // The sample farthest from all others (not an end) whose next is near enough for a
  // click half-way to pick the two (within 100 plot units of each).
  int k = 2;
  double room = 0;
  for (int i = 2; i <= 39; ++i) {
    double xi, yi, xj, yj, nearest = 1e9;
    point(gamma(100.0 + 12.5 * (i - 1)), xi, yi);
    for (int j = 1; j <= 41; ++j) {
      point(gamma(100.0 + 12.5 * (j - 1)), xj, yj);
      if (j != i) nearest = std::min(nearest, std::hypot(xi - xj, yi - yj));
    }
    point(gamma(100.0 + 12.5 * i), xj, yj);
    if (nearest > room && std::hypot(xi - xj, yi - yj) < 160.0 && std::abs(gamma(100.0 + 12.5 * (i - 1))) > 0.3) {
      room = nearest;
      k = i;
    }
  }
  ASSERT_GT(room, 40.0);
  const double fk = 100.0 + 12.5 * (k - 1);
  double xk, yk, xn, yn;
  point(gamma(fk), xk, yk);
  point(gamma(fk + 12.5), xn, yn);
  const double xm = (xk + xn) / 2.0, ym = (yk + yn) / 2.0;

  write_whole_file("KORVEX.SET", RECORDING);
  const std::string click = "plot " + std::to_string(xk) + " " + std::to_string(yk) + "\n";
  const std::string between = "plot " + std::to_string(xm) + " " + std::to_string(ym) + "\n";
  // Each page is left with one read-out on it, which is all its drawing file keeps: the
  // sample's (admittance chart), then the one between (impedance, then admittance).
  const ReplayResult r = run_replay(Script(1920, 1080)
                                        .picture()
                                        .button("Single-stub matching circuit.").picture()
                                        .steps(SWEEP)
                                        .button("Specify the range of the frequency sweep.")
                                        .cell(11, 35).clear(10).type("41").enter()
                                        .button("Continue...").picture()
                                        .button("Calculate the frequency response on a Smith Chart.").picture()
                                        .steps(between + click)
                                        .shot("sample.png")
                                        .button("Y/Z Toggle").picture()
                                        .steps(click + between)
                                        .shot("between.png")
                                        .button("Y/Z Toggle").picture()
                                        .steps(between)
                                        .shot("toggled.png")
                                        .button("Back").picture()
                                        .steps(LEAVE));
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(read_whole_file("KORVEX.KVX").find("FREQUENCY:   0.3000000E+03 MHZ."), std::string::npos);

  const std::vector<std::string> pages = drawings_with("Y/Z Toggle");  // the chart pages, in order
  ASSERT_GE(pages.size(), 3u);
  const Drawing before(pages[0]), after(pages[1]), again(pages[2]);

  // The read-out of each page, as it was when the page was left.
  struct Readout {
    std::vector<std::string> frequency, magnitude, angle, value;
  };
  const auto readout_of = [](const Drawing& d) {
    Readout r;
    for (const auto& [colour, t] : d.texts) {
      if (colour != 1) continue;
      if (t.text.find(" MHz") != std::string::npos && t.size == 5) r.frequency.push_back(t.text);
      if (t.text.rfind("Magnitude=", 0) == 0) r.magnitude.push_back(t.text.substr(10));
      if (t.text.rfind("Angle=", 0) == 0) r.angle.push_back(t.text.substr(6));
      if (t.text.find("j mS") != std::string::npos || t.text.find("j Ohms") != std::string::npos) {
        r.value.push_back(t.text);
      }
    }
    return r;
  };
  const Readout sample = readout_of(before), inBetween = readout_of(after), admittance = readout_of(again);
  ASSERT_EQ(sample.frequency.size(), 1u);
  ASSERT_EQ(sample.magnitude.size(), 1u);
  ASSERT_EQ(inBetween.magnitude.size(), 1u);
  ASSERT_EQ(admittance.value.size(), 1u);
  // On the sample (to a pixel): its frequency and reflection coefficient.
  EXPECT_NEAR(std::stod(sample.frequency[0]), fk, 0.5);
  EXPECT_NEAR(std::stod(sample.magnitude[0]), std::abs(gamma(fk)), 0.003);
  EXPECT_NEAR(std::stod(sample.angle[0]), std::arg(gamma(fk)) * 180.0 / PI, 0.5);
  EXPECT_NE(sample.value[0].find("j mS"), std::string::npos);  // the template's admittance chart
  // Between: linear in the angle of the click.
  const double phi = std::atan2(ym, xm - 450.0), pk = std::arg(gamma(fk)), pn = std::arg(gamma(fk + 12.5));
  const double t = (phi - pk) / (pn - pk);
  ASSERT_GT(t, 0.0);
  ASSERT_LT(t, 1.0);
  EXPECT_NEAR(std::stod(inBetween.frequency[0]), fk + 12.5 * t, 0.5);
  EXPECT_NEAR(std::stod(inBetween.magnitude[0]),
              std::abs(gamma(fk)) + t * (std::abs(gamma(fk + 12.5)) - std::abs(gamma(fk))), 0.003);
  EXPECT_NEAR(std::stod(inBetween.angle[0]), phi * 180.0 / PI, 0.5);
  EXPECT_NE(admittance.value[0].find("j mS"), std::string::npos);

  // The toggle turns the grid, not the curve; the read-out is now in ohms.
  std::vector<Segment> curveBefore, curveAfter;
  for (const auto& [colour, s] : before.strokes) {
    if (colour == 4) curveBefore.push_back(s);
  }
  for (const auto& [colour, s] : after.strokes) {
    if (colour == 4) curveAfter.push_back(s);
  }
  ASSERT_GT(curveBefore.size(), 40u);
  ASSERT_EQ(curveBefore.size(), curveAfter.size());
  for (size_t i = 0; i < curveBefore.size(); ++i) {
    EXPECT_TRUE(curveBefore[i].x0 == curveAfter[i].x0 && curveBefore[i].y0 == curveAfter[i].y0 &&
                curveBefore[i].x1 == curveAfter[i].x1 && curveBefore[i].y1 == curveAfter[i].y1)
        << i;
  }
  bool ohms = false;
  for (const auto& [colour, t] : after.texts) ohms = ohms || (colour == 1 && t.text.find("j Ohms") != std::string::npos);
  EXPECT_TRUE(ohms);
}

}  // namespace

namespace {

// The same steps without drawing files (no page asks for a key first).
const std::string SWEEP_PLAIN = "Plot a parameter as a function of the frequency.";
const std::string GRAPH_PLAIN = "Calculate the frequency response graph on rectangular axes.";

// A setup file holding a range the sweep cannot take starts cleanly, keeps the default
// range, and every sweep of a circuit read from a file (which, unlike a template, sets
// no range) then runs: the graph, the Smith chart and BANDIVO.
TEST(Sweep, StoredRangesThatCannotBeSweptAreNotTaken) {
  ScratchDir dir;
  ASSERT_EQ(run_replay("size 800 600\nbutton Quarter-wave transformer.\nbutton Exit\n").status, 0);
  std::filesystem::rename("KORVEX.KVX", "t4.kvx");
  const char* const ranges[] = {
      "SWEEP2     0.1000000E+03  0.1000000E+34      2001",  // beyond any frequency the circuit takes
      "SWEEP2    -0.1000000E+03  0.6000000E+03      2001",  // a negative start
      "SWEEP2    -0.6000000E+03 -0.1000000E+03      2001",  // both ends negative
      "SWEEP2     0.6000000E+03  0.1000000E+03      2001",  // reversed
      "SWEEP2     0.0000000E+00  0.0000000E+00         0",  // nothing at all
      "SWEEP2            NaN       Infinity       2001",    // not numbers
      "SWEEP2     0.1000000E+03  0.6000000E+03         1",  // a count below two
  };
  for (const char* range : ranges) {
    write_whole_file("KORVEX.SET", std::string("korvex.kvx\n") + range + "\n");
    const ReplayResult r = run_replay(Script()
                                          .button("Read a saved circuit from a .kvx data file.")
                                          .button("korvex.kvx").clear(14).type("t4.kvx").enter()
                                          .button("Open the file.")
                                          .button(SWEEP_PLAIN)
                                          .button(GRAPH_PLAIN)
                                          .button("Back")
                                          .button("Calculate the frequency response on a Smith Chart.")
                                          .button("Back")
                                          .button("BANDIVO").enter()
                                          .button("Back")
                                          .button("Exit"));
    ASSERT_EQ(r.status, 0) << range << "\n" << r.errors;
    EXPECT_EQ(r.errors.find("ZERO PIVOT"), std::string::npos) << range;
    // The chart program got frequencies above 0 from KORVEX.GAM.
    std::istringstream gam(read_whole_file("KORVEX.GAM"));
    std::string line;
    std::getline(gam, line);
    double f = 0;
    ASSERT_TRUE(gam >> f) << range;
    EXPECT_GT(f, 0.0) << range;
    const std::string setup = read_whole_file("KORVEX.SET");
    EXPECT_GT(field_of(setup, "SWEEP2", 11, 25), 0.0f) << range;
    EXPECT_GT(field_of(setup, "SWEEP2", 26, 40), field_of(setup, "SWEEP2", 11, 25)) << range;
  }
}

// The guide's recipe for a bandwidth: the snap field shows -24.53 (the middle of the
// axis, -40 to -9.07 dB); the user types -20 over it, and the markers snap to -20 dB.
TEST(Sweep, TypingTheSnapValueGivesThatValue) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", "korvex.kvx\nMARKERS     0.2400000E+03  0.0000000E+00  0.3600000E+03  0.0000000E+00\n");
  const ReplayResult r = run_replay(Script()
                                        .button("Quarter-wave transformer.")
                                        .button(SWEEP_PLAIN)
                                        .button(GRAPH_PLAIN)
                                        .button("Snap")
                                        .button("-24.53").type("-20").enter()
                                        .button("Snap the markers and continue.")
                                        .button("Back")
                                        .button("Back")
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string setup = read_whole_file("KORVEX.SET");
  EXPECT_FLOAT_EQ(field_of(setup, "SNAP", 11, 25), -20.0f);
  const std::string kvx = read_whole_file("KORVEX.KVX");
  const Line l2 = line_of_file(kvx, 2);
  const auto return_loss = [&](double f) {
    const Complex z = line_input(l2.z, l2.theta(f), 100.0);
    return 20.0 * std::log10(std::abs((z - 50.0) / (z + 50.0)));
  };
  const double m1 = field_of(setup, "MARKERS", 11, 25), m2 = field_of(setup, "MARKERS", 41, 55);
  EXPECT_NEAR(return_loss(m1), -20.0, 0.05);
  EXPECT_NEAR(return_loss(m2), -20.0, 0.05);
  // The textbook bandwidth between the points of |G| = 0.1: 110.07 MHz.
  const double f0 = l2.speed / (4.0 * l2.length) / 1.0e6, gm = 0.1;
  const double bandwidth =
      f0 * (2.0 - 4.0 / PI * std::acos(gm / std::sqrt(1.0 - gm * gm) * 2.0 * std::sqrt(50.0 * 100.0) / 50.0));
  EXPECT_NEAR(m2 - m1, bandwidth, 0.25);
}

// A marker moved twice: the graph's drawing file shows the page as it was left, with
// each marker once, not every place it stood.
TEST(Sweep, TheGraphsDrawingFileHoldsTheMarkersAsLeft) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", RECORDING);
  const ReplayResult r = run_replay(Script()
                                        .picture()
                                        .button("Quarter-wave transformer.").picture()
                                        .steps(SWEEP + GRAPH)
                                        .button("Marker #1")
                                        .line("plot 0 0")
                                        .button("Marker #1")
                                        .line("plot 300 0")
                                        .button("Snap")
                                        .button("Snap the markers and continue.")
                                        .button("Back").picture()
                                        .steps(LEAVE));
  ASSERT_EQ(r.status, 0) << r.errors;
  const Drawing graph(drawing_with("Return Loss (dB)"));
  int marker1 = 0, clickHere = 0;
  for (const auto& [colour, t] : graph.texts) {
    marker1 += t.text.rfind("Marker #1", 0) == 0 ? 1 : 0;
    clickHere += t.text.rfind("Click the mouse on the new position", 0) == 0 ? 1 : 0;
  }
  EXPECT_EQ(marker1, 2);  // its button and its read-out
  EXPECT_EQ(clickHere, 0);
  // And fenrik reads it.
  EXPECT_EQ(run_companion("fenrik", {"--png", "page.png", drawing_with("Return Loss (dB)")}).status, 0);
}

}  // namespace

namespace {

// What a port sees does not depend on the generator's voltage: with the generator at
// 0 V every swept port quantity is the curve of 1 V, drawn and written as finite numbers
// that the plotter reads; the transmission loss, a ratio of waves that do not run, is
// said to be undefined.
TEST(Sweep, AZeroVoltGeneratorSweepsAsOneVolt) {
  // One run: the template, the generator at `volts`, one quantity graphed; the graph's
  // strokes (drawn in the program) or SWEEP.MKU's text (sent to the plotter).
  auto sweep = [](const Template& t, const char* volts, const std::string& quantity, bool plotter) {
    ScratchDir dir;
    write_whole_file("KORVEX.SET", "KORVEX.KVX\nFNRFILE\n");
    Script script;
    script.picture()
        .choose(t).picture()
        .button("Generator").cell(7, 36).clear(10).type(volts).enter()
        .button("Continue...").picture()
        .steps(SWEEP)
        .button(quantity).picture()
        .steps(GRAPH);
    const ReplayResult r = run_replay((plotter ? script.enter() : script.button("Back").picture()).steps(LEAVE));
    EXPECT_EQ(r.status, 0) << t.number << " at " << volts << " V, " << quantity << "\n" << r.errors;
    if (plotter) {
      const std::string mku = read_whole_file("SWEEP.MKU");
      EXPECT_EQ(run_companion("miksu", {"--png", "plot.png", "SWEEP.MKU"}).status, 0) << quantity;
      return mku;
    }
    std::string strokes;
    const std::string title = quantity == "VSWR."          ? "Standing Wave Ratio"
                              : quantity == "Return loss." ? "Return Loss (dB)"
                                                           : "Reflection Coefficient";
    for (const auto& [colour, s] : Drawing(drawing_with(title)).strokes) {
      strokes += std::to_string(colour) + " " + std::to_string(s.x0) + " " + std::to_string(s.y0) + " " +
                 std::to_string(s.x1) + " " + std::to_string(s.y1) + "\n";
    }
    return strokes;
  };
  for (const int number : {1, 4}) {
    const Template& t = *std::find_if(std::begin(TEMPLATES), std::end(TEMPLATES),
                                      [number](const Template& x) { return x.number == number; });
    for (const char* quantity : {"Reflection coefficient.", "Return loss.", "VSWR.", "Impedance.", "Admittance."}) {
      const bool plotter = quantity[0] == 'I' || quantity[0] == 'A';
      const std::string zero = sweep(t, "0", quantity, plotter), one = sweep(t, "1", quantity, plotter);
      EXPECT_GT(zero.size(), 1000u) << number << " " << quantity;
      EXPECT_EQ(zero, one) << "template " << number << ": " << quantity;
      EXPECT_EQ(zero.find("NaN"), std::string::npos) << quantity;
      EXPECT_EQ(zero.find("Inf"), std::string::npos) << quantity;
    }
    // The transmission loss: its message page (after the drawing-file note), no graph.
    ScratchDir dir;
    write_whole_file("KORVEX.SET", "KORVEX.KVX\nFNRFILE\n");
    const ReplayResult r = run_replay(Script()
                                          .picture()
                                          .choose(t).picture()
                                          .button("Generator").cell(7, 36).clear(10).type("-0").enter()
                                          .button("Continue...").picture()
                                          .steps(SWEEP)
                                          .button("Transmission loss.").picture()
                                          .steps(GRAPH)
                                          .enter()
                                          .steps(LEAVE));
    EXPECT_EQ(r.status, 0) << r.errors;
  }
}

}  // namespace
