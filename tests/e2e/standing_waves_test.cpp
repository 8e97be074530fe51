// Standing waves and the voltage graph as a user reaches them, checked on the drawing
// files and the plot data file against the line equations, computed here:
//   V(z) = V+ (e^(-j beta z) + G e^(-2 j beta l) e^(+j beta z)),  G = (ZL - Z0)/(ZL + Z0).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <complex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

// Drawing files from the start (each page first shows their name and waits for a key).
const char* const RECORDING_SETUP = "KORVEX.KVX\nFNRFILE\n";

// A standing-wave page chosen on the line menu: its picture, the key that leaves it, and
// the line menu's picture again.
Script& wave_page(Script& s, const std::string& mode) { return s.button(mode).picture().enter().picture(); }

// The points of the solid curve in colour 7 above the line graph's origin y0: short
// rising-x strokes within y0..y0 + 500.
std::vector<std::pair<int, int>> voltage_curve(const Drawing& d, int y0) {
  std::vector<std::pair<int, int>> points;
  for (const auto& [colour, s] : d.strokes) {
    if (colour != 7 || s.x1 <= s.x0 || s.x1 - s.x0 > 40) continue;
    if (s.y0 < y0 || s.y0 > y0 + 501 || s.y1 < y0 || s.y1 > y0 + 501) continue;
    if (points.empty()) points.push_back({s.x0, s.y0});
    points.push_back({s.x1, s.y1});
  }
  return points;
}

// Template 1 on the standing-wave pages: a 0.2 m line (two wavelengths at 2000 MHz and
// 2e8 m/s) of 50 ohm into 200 ohm. On the page the line runs from x = -1250 to 1350 at
// y = -800; its graph's origin is at y = -800 + 450 + 400 = 50.
TEST(StandingWaves, TemplateOneShowsItsRatioAndQuarterWaveExtremes) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", RECORDING_SETUP);
  Script script;
  script.picture()
      .button("Transmission line with generator and load.").picture()
      .button("Plot V(z) or I(z), and find the VSWR.").picture();
  wave_page(script, "Plot the voltage amplitude on all lines.");
  wave_page(script, "Plot the voltage including phase.");
  script.button("Plot both the voltage and the current.").picture().shot("both.png").enter().picture();
  const ReplayResult r = run_replay(script.button("Back").picture().button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;

  // G = (200 - 50) / (200 + 50) = 0.6: VSWR = 1.6 / 0.4 = 4. The voltage alone is the
  // first wave page.
  const Drawing voltage(drawing_with("Voltage amplitude as a function of distance."));
  const Text* vswr = voltage.text_starting("VSWR=");
  ASSERT_NE(vswr, nullptr);
  EXPECT_EQ(vswr->text.substr(0, 12), "VSWR= 4.0000");
  // Maxima and minima alternate a quarter wavelength apart: 0.025 m of 0.2 m drawn over
  // 2600 plot units is 325 units. Maxima stand at the load and every half wavelength
  // from it, so at x = -1250, -600, 50, 700, 1350 (one sample step is 19.5 units).
  const std::vector<std::pair<int, int>> curve = voltage_curve(voltage, 50);
  ASSERT_GT(curve.size(), 100u);
  std::vector<int> extremes;
  for (size_t k = 1; k + 1 < curve.size(); ++k) {
    const int y = curve[k].second, before = curve[k - 1].second, after = curve[k + 1].second;
    if ((y > before && y >= after) || (y < before && y <= after)) extremes.push_back(curve[k].first);
  }
  ASSERT_EQ(extremes.size(), 7u);  // three maxima and four minima inside, the ends at maxima
  for (size_t k = 0; k < extremes.size(); ++k) {
    EXPECT_NEAR(extremes[k], -1250 + 325 * static_cast<int>(k + 1), 20) << k;
  }
  // Maxima at |V+| (1 + 0.6), minima at |V+| (1 - 0.6): 500 and 125 units above y0.
  int top = 0, bottom = 1000;
  for (const auto& p : curve) {
    top = std::max(top, p.second);
    bottom = std::min(bottom, p.second);
  }
  EXPECT_NEAR(top, 550, 2);
  EXPECT_NEAR(bottom, 50 + 125, 3);

  // With the phase: a dashed curve in colour 9 between its labels "+180" (at y0 + 400)
  // and "-180" (at y0), within the graph's 500 units.
  const Drawing phase(drawing_with("Voltage phase as a function of distance."));
  ASSERT_TRUE(phase.has_text_starting("+180"));
  EXPECT_EQ(phase.text_starting("+180")->y, 450);
  EXPECT_EQ(phase.text_starting("-180")->y, 50);
  int phaseStrokes = 0;
  for (const auto& [colour, s] : phase.strokes) {
    if (colour != 9) continue;
    ++phaseStrokes;
    EXPECT_GE(std::min(s.y0, s.y1), 50);
    EXPECT_LE(std::max(s.y0, s.y1), 550);
    EXPECT_LE(std::hypot(s.x1 - s.x0, s.y1 - s.y0), 11.5);  // dashes of 10
  }
  EXPECT_GT(phaseStrokes, 50);

  // Both: the current dashed on the voltage axes, no current legend and no "I".
  const Drawing both(drawing_with("Current amplitude as a function of distance."));
  int currentStrokes = 0;
  for (const auto& [colour, s] : both.strokes) {
    if (colour == 4) {
      ++currentStrokes;
      EXPECT_LE(std::hypot(s.x1 - s.x0, s.y1 - s.y0), 11.5);
    }
  }
  EXPECT_GT(currentStrokes, 50);
  EXPECT_FALSE(both.has_text_starting("ISWR"));
  EXPECT_FALSE(both.has_text_starting("I "));
  EXPECT_TRUE(both.has_text_starting("VSWR= 4.0000"));
  EXPECT_TRUE(both.has_text_starting("Current amplitude as a function of distance."));
}

// The power splitter: line 1 (50 ohm) sees the matched input of line 2, a quarter wave
// of 35.36 ohm that turns the 25 ohm of the two matched 50 ohm lines 3 and 4 into 50.
// Its current rises from line 1's V1/50 to sqrt 2 V1/50 at its far end (the same power
// in half the resistance), more than line 1's scale lets stand on the axis: the current
// graphs share the scale of that largest current, which reaches the axis's 475 above
// y0 = 50; line 1's current stands at 475/sqrt 2, lines 3 and 4 carry half the
// largest (V1/sqrt 2 into 50 ohm), 237.5 above their origins, the stub's at y0 = 650.
TEST(StandingWaves, ACurrentAboveLineOnesScaleStaysInItsGraph) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", RECORDING_SETUP);
  Script script;
  script.picture().button("Power splitter.").picture().button("Plot V(z) or I(z), and find the VSWR.").picture();
  wave_page(script, "Plot the current amplitude on all lines.");
  const ReplayResult r = run_replay(script.button("Back").picture().button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const Drawing current(drawing_with("Current amplitude as a function of distance."));
  ASSERT_TRUE(current.has_text_starting("Current amplitude as a function of distance."));
  // The curves: short rising-x strokes in the current's colour 4 (the axes are longer,
  // their heads run at 45 degrees for 20).
  int highest = 0, line1 = 0, half = 0, stub = 0;
  for (const auto& [colour, s] : current.strokes) {
    if (colour != 4 || s.x1 <= s.x0 || s.x1 - s.x0 > 40 || std::abs(s.y1 - s.y0) == 20) continue;
    for (int y : {s.y0, s.y1}) {
      if (y < 650) highest = std::max(highest, y);
      line1 += std::abs(y - (50 + 475.0 / std::sqrt(2.0))) <= 1.0;
      half += std::abs(y - (50 + 237.5)) <= 1.0;
      stub += std::abs(y - (650 + 237.5)) <= 1.0;
    }
  }
  EXPECT_NEAR(highest, 50 + 475, 1);
  EXPECT_GT(line1, 20);
  EXPECT_GT(half, 20);
  EXPECT_GT(stub, 20);
}

// Template 4 at 300 MHz: line 1 sees the matched input of the quarter-wave transformer,
// line 3 ends in its own impedance; template 10's line 3 is a shorted stub.
TEST(StandingWaves, MatchedLinesAreFlatAndShortedStubsInfinite) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", RECORDING_SETUP);
  // The voltage page of a template, then back to the main menu.
  const auto voltage_page = [](const std::string& caption) {
    Script script;
    script.picture().button(caption).picture().button("Plot V(z) or I(z), and find the VSWR.").picture();
    wave_page(script, "Plot the voltage amplitude on all lines.");
    return run_replay(script.button("Back").picture().button("Exit"));
  };
  ReplayResult r = voltage_page("Quarter-wave transformer.");
  ASSERT_EQ(r.status, 0) << r.errors;
  const Drawing matched(drawing_with("Voltage amplitude as a function of distance."));
  std::vector<std::string> ratios;
  for (const auto& t : matched.texts) {
    if (t.second.text.rfind("VSWR=", 0) == 0) ratios.push_back(t.second.text.substr(0, 12));
  }
  ASSERT_EQ(ratios.size(), 3u);
  EXPECT_EQ(ratios[0], "VSWR= 1.0000");
  // Line 2 (70.71 ohm) between 50 and 100 ohm: sqrt(2) either way.
  EXPECT_EQ(ratios[1], "VSWR= 1.4142");
  EXPECT_EQ(ratios[2], "VSWR= 1.0000");
  // Line 1's curve is flat: 0.5 V from 1 V behind 50 ohm into the matched 50 ohm. The
  // transformer passes its 5 mW on to 100 ohm, 0.7071 V, the largest voltage of the
  // circuit and the top of the graphs: line 1 stands at 500 x 0.5 / 0.7071 above y0 = 50.
  const int line1End = -1250 + static_cast<int>(2600 * 0.5 / 1.25);  // 0.5 of 1.25 wavelengths drawn
  int flatPoints = 0;
  for (const auto& p : voltage_curve(matched, 50)) {
    if (p.first > line1End) continue;
    ++flatPoints;
    EXPECT_NEAR(p.second, 50 + 500 * 0.5 / std::sqrt(0.5), 2);
  }
  EXPECT_GT(flatPoints, 40);

  r = voltage_page("Single-stub matching circuit.");
  ASSERT_EQ(r.status, 0) << r.errors;
  const Drawing stub(drawing_with("Voltage amplitude as a function of distance."));
  const Text* third = nullptr;
  for (const auto& t : stub.texts) {
    if (t.second.text.rfind("VSWR=", 0) == 0 && t.second.y == 1200 - 300) third = &t.second;
  }
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->text.substr(0, 13), "VSWR=Infinity");
}

// The voltage graph of template 1's line: 0.2 m in centimetres, 1334 points (0.2 m over
// 1/1001 of 300/2000 m), amplitudes in volts, markers moved by clicks, and "VZ.MKU".
TEST(VoltageGraph, TemplateOneGraphMarkersAndPlotDataFile) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", RECORDING_SETUP);
  // Marker 2 is moved to the left of marker 1 (at 2 cm): the two change places.
  const ReplayResult r = run_replay(Script()
                                        .picture()
                                        .button("Transmission line with generator and load.").picture()
                                        .button("Plot V(z) or I(z), and find the VSWR.").picture()
                                        .nth(2, "Line #1").picture()
                                        .shot("graph.png")
                                        .button("Marker #2")
                                        .line("plot -1090 0")
                                        .button("MIKSU").enter(2)
                                        .button("Back").picture()
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;

  const Drawing graph(drawing_with("Marker #1"));
  EXPECT_TRUE(graph.has_text_starting("Distance (cm)"));
  EXPECT_TRUE(graph.has_text_starting("Voltage (volts amplitude)"));
  // The frame: its bottom edge is the first stroke of the axes.
  int frameLeft = 0, frameRight = 0;
  for (const auto& [colour, s] : graph.strokes) {
    if (s.y0 == s.y1 && s.x1 - s.x0 > 1500) {
      frameLeft = s.x0;
      frameRight = s.x1;
      break;
    }
  }
  ASSERT_GT(frameRight, frameLeft);
  const double clickedCm = (-1090.0 - frameLeft) * 20.0 / (frameRight - frameLeft);

  const std::string setup = read_whole_file("KORVEX.SET");
  const float marker1 = field_of(setup, "MARKERS", 11, 25), marker2 = field_of(setup, "MARKERS", 41, 55);
  EXPECT_NEAR(marker1, clickedCm, 0.05);  // exchanged: the clicked marker is first now
  EXPECT_NEAR(marker2, 2.0, 1e-4);        // 10 % of the line, in cm
  // The distance read-out after the last move: marker 2 - marker 1.
  std::string lastDistance;
  for (const auto& t : graph.texts) {
    if (t.second.text.find(".") != std::string::npos && t.second.y == 100) lastDistance = t.second.text;
  }
  EXPECT_NEAR(std::stod(lastDistance), marker2 - marker1, 0.0001);

  // "VZ.MKU" record by record.
  std::istringstream mku(read_whole_file("VZ.MKU"));
  std::vector<std::string> records;
  for (std::string line; std::getline(mku, line);) records.push_back(line);
  ASSERT_GE(records.size(), 30u);
  const std::vector<std::string> header = {
      "VZ.MKU        ",
      "CM",
      "LEVZ  Voltage on line #    1",
      "CM",
      "TF 0",
      "XA " + std::string("Distance (cm)") + std::string(27, ' '),
      "YA " + std::string("Voltage (volts amplitude)") + std::string(15, ' '),
      "CM",
      "CM",
      "XX          0.00000      20.0",
      "YX              0.0       1.2",  // 0 and 1.1 x 1.1314 V
      "CM",
      "CM",
      "T2                           ",
      "T3                           ",
      "XI       200.00           0.00000",
      "XM       1.0000    ",
      "YI       100.00           0.00000",
      "YM       1.0000    ",
      "PI    3    4",
      "ZA    0",
      "GR    0",
      "SC    0 0   0.2000000E+02",
      "LF    1",
      "AS      0.73529    ",
      "NO    0",
      "LO    0      1450.      1150.   200",
      "EY    0  0.0000000E+00  0.8163266E+00",
      "EN",
  };
  for (size_t k = 0; k < header.size(); ++k) EXPECT_EQ(records[k], header[k]) << "record " << k + 1;
  ASSERT_EQ(records.size(), header.size() + 1334);
  // |V(z)| x sqrt 2 from the line equations: Zin = 200 ohm (two wavelengths), so
  // V(0) = 0.8 V r.m.s., V+ = V(0) / (1 + 0.6) = 0.5 V; beta = 2 pi / 0.1 m.
  const double beta = 2.0 * M_PI / 0.1, length = 0.2;
  for (size_t k = header.size(); k < records.size(); k += 37) {
    const std::string& d = records[k];
    ASSERT_EQ(d.substr(0, 2), "VZ");
    const double zCm = std::stod(d.substr(2, 17)), volts = std::stod(d.substr(19, 15));
    const double z = zCm / 100.0;
    const std::complex<double> j(0.0, 1.0);
    const std::complex<double> v = 0.5 * (std::exp(-j * beta * z) + 0.6 * std::exp(-2.0 * j * beta * length) * std::exp(j * beta * z));
    EXPECT_NEAR(volts, std::abs(v) * std::sqrt(2.0), 2e-5) << "z = " << zCm << " cm";
  }
  EXPECT_NEAR(std::stod(records.back().substr(2, 17)), 20.0, 1e-4);
}

}  // namespace

namespace {

// A generator of 0 V leaves every wave zero: the pages draw their axes and flat curves
// and go on; a line shorter than a hundredth of a wavelength is drawn in one step.
TEST(StandingWaves, ZeroWavesAndVeryShortLinesStillDraw) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", RECORDING_SETUP);
  Script script;
  script.picture()
      .button("Transmission line with generator and load.").picture()
      .button("Generator").cell(7, 36).clear(10).type("0").enter()
      .button("Continue...").picture()
      .button("Line #1").cell(9, 36).clear(10).type("0.01").enter()
      .button("Continue...").picture()
      .button("Plot V(z) or I(z), and find the VSWR.").picture();
  wave_page(script, "Plot the voltage including phase.");
  wave_page(script, "Plot the current including phase.");
  const ReplayResult r = run_replay(
      script.nth(2, "Line #1").picture().button("Back").picture().button("Back").picture().button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  // The line of 0.01 cm is 1e-4 m, below a hundredth of the 0.15 m wavelength: one step.
  const Drawing voltage(drawing_with("Voltage phase as a function of distance."));
  // The curve is one stroke along the distance axis itself (no wave at all): the axis
  // from (-1250, 50) to (1350, 50) is drawn twice.
  int alongTheAxis = 0;
  for (const auto& [colour, s] : voltage.strokes) {
    alongTheAxis += s.x0 == -1250 && s.y0 == 50 && s.x1 == 1350 && s.y1 == 50 ? 1 : 0;
  }
  EXPECT_EQ(alongTheAxis, 2);
  EXPECT_TRUE(voltage.has_text_starting("VSWR="));
  const Drawing graph(drawing_with("Marker #1"));
  EXPECT_TRUE(graph.has_text_starting("Voltage (millivolts amplitude)"));
}

// Template 4's line 3 (100 ohm into 100 ohm) is matched: its flat voltage of 0.7071 V
// r.m.s. (1 V behind 50 ohm into the matched 50 ohm input, raised by sqrt(100/50)) is
// drawn with room above it, the axis to 1.25 times it, not on the frame's top edge.
TEST(VoltageGraph, AFlatCurveHasRoomAboveIt) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", "KORVEX.KVX\nFNRFILE\n");
  const ReplayResult r = run_replay(Script()
                                        .picture()
                                        .button("Quarter-wave transformer.").picture()
                                        .button("Plot V(z) or I(z), and find the VSWR.").picture()
                                        .nth(2, "Line #3").picture()
                                        .button("Back").picture()
                                        .button("Back").picture()
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string graph = drawing_with("Marker #1");
  double lo = 0, hi = 0;
  ASSERT_TRUE(axis_range(Drawing(graph), true, lo, hi));
  const double volts = 0.5 * std::sqrt(2.0);  // in millivolts below
  EXPECT_NEAR(lo, 0.0, 1.0);
  EXPECT_NEAR(hi, 1.25 * 1000.0 * volts, 1.0);
}

}  // namespace

