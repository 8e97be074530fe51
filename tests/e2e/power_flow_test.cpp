// Power flow reports as a user reaches them, their numbers read from the drawing files
// and held against nodal analysis and the line equations computed here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <complex>
#include <filesystem>
#include <string>

#include "e2e_support.h"

namespace {

using Complex = std::complex<double>;
constexpr double PI = 3.14159265358979323846;

// The number of a report line after its "=" and its unit, in volts, amps or watts.
double value_of(const std::string& line) {
  const size_t eq = line.find('=');
  const std::string rest = line.substr(eq + 1);
  const double v = std::stod(rest);
  const bool milli = rest.find(" milli") != std::string::npos;
  return milli ? v / 1000.0 : v;
}

// The report lines of one page that start with `start`, in order.
std::vector<std::string> lines_of(const Drawing& d, const std::string& start) {
  std::vector<std::string> found;
  for (const auto& t : d.texts) {
    if (t.second.text.rfind(start, 0) == 0) found.push_back(t.second.text);
  }
  return found;
}

const char* const RECORDING = "KORVEX.KVX\nFNRFILE\n";

// Opens the power flow menu of a template (from the first page) and one report per
// button named: its picture, the key that leaves it, and the menu's picture again.
ReplayResult reports(const std::string& caption, const std::vector<std::string>& buttons) {
  Script script;
  script.picture().button(caption).picture().button("Find voltages, currents, and power.").picture();
  for (const std::string& b : buttons) script.button(b).picture().enter().picture();
  return run_replay(script.button("Back").picture().button("Exit"));
}

// The drawing file of the report that a button of the power flow menu opens, by its
// title: "The generator:", "Load #   1:", "Transmission Line #   1:".
std::string report_file(const std::string& button) {
  int n = 0;
  char title[40] = "The generator:";
  if (std::sscanf(button.c_str(), "Load #%d", &n) == 1) std::snprintf(title, sizeof title, "Load #%4d:", n);
  if (std::sscanf(button.c_str(), "Line #%d", &n) == 1) {
    std::snprintf(title, sizeof title, "Transmission Line #%4d:", n);
  }
  const std::string file = drawing_with(title);
  EXPECT_FALSE(file.empty()) << "no report of " << button;
  return file;
}

TEST(PowerFlow, GeneratorAndLoadOfTemplateOneDeliverTheSamePower) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", RECORDING);
  const ReplayResult r =
      reports("Transmission line with generator and load.", {"Generator", "Load #1", "Line #1"});
  ASSERT_EQ(r.status, 0) << r.errors;
  // The 0.2 m line is two wavelengths: the 200 ohm load appears unchanged at the input.
  const double t = std::tan(2.0 * PI * 2.0);
  const Complex zl(200.0, 0.0);
  const Complex zin = 50.0 * (zl + Complex(0.0, 50.0 * t)) / (50.0 + Complex(0.0, 1.0) * zl * t);
  const double expected = 1.0 * zin.real() / std::norm(50.0 + zin);  // |Vs|^2 Re(ZL') / |Rs + ZL'|^2
  const double generator = value_of(lines_of(Drawing(report_file("Generator")), "Power =").at(0));
  const double load = value_of(lines_of(Drawing(report_file("Load #1")), "Power =").at(0));
  EXPECT_NEAR(generator, expected, expected * 1e-3);
  EXPECT_NEAR(load, expected, expected * 1e-3);
  // The line carries it from input to output.
  const std::vector<std::string> line = lines_of(Drawing(report_file("Line #1")), "Power =");
  ASSERT_EQ(line.size(), 2u);
  EXPECT_NEAR(value_of(line[0]), expected, expected * 1e-3);
  EXPECT_NEAR(value_of(line[1]), expected, expected * 1e-3);
}

TEST(PowerFlow, AMatchedLineHasNoBackwardWave) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", RECORDING);
  // Template 4's line 3 of 100 ohm ends in its own 100 ohm.
  const ReplayResult r = reports("Quarter-wave transformer.", {"Line #3"});
  ASSERT_EQ(r.status, 0) << r.errors;
  const Drawing d(report_file("Line #3"));
  const std::string waves = lines_of(d, "V+=").at(0);
  const double backward = std::stod(waves.substr(waves.find("V-=") + 3));
  EXPECT_LT(std::fabs(backward) / (waves.find("millivolts") != std::string::npos ? 1000.0 : 1.0), 1e-5) << waves;
  const std::vector<std::string> powers = lines_of(d, "Power =");
  ASSERT_EQ(powers.size(), 2u);
  EXPECT_NEAR(value_of(powers[0]), value_of(powers[1]), value_of(powers[0]) * 1e-4);
  // Matched throughout: the 5 mW of 1 V behind 50 ohm into 50 ohm.
  EXPECT_NEAR(value_of(powers[0]), 0.005, 0.005 * 1e-3);
}

TEST(PowerFlow, AnOpenEndAndAShort) {
  ScratchDir dir;
  // Template 1 without its load: the line's far end is open.
  ASSERT_EQ(run_replay("size 800 600\nbutton Transmission line with generator and load.\nbutton Exit\n").status, 0);
  std::string open = read_whole_file("KORVEX.KVX");
  open.replace(open.find("NUMBER OF LOADS:     1"), 22, "NUMBER OF LOADS:     0");
  open.replace(open.find("   2    1          0          0          1"), 42, "   2    1          0          0          0");
  write_whole_file("open.kvx", open);
  std::filesystem::remove("KORVEX.KVX");
  write_whole_file("KORVEX.SET", RECORDING);
  ReplayResult r = run_replay(Script()
                                  .picture()
                                  .button("Read a saved circuit from a .kvx data file.")
                                  .button("korvex.kvx").clear(14).type("open.kvx").enter()
                                  .button("Open the file.").picture()
                                  .button("Find voltages, currents, and power.").picture()
                                  .button("Line #1").picture().enter().picture()
                                  .button("Back").picture()
                                  .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::vector<std::string> impedances = lines_of(Drawing(report_file("Line #1")), "Impedance =");
  ASSERT_EQ(impedances.size(), 2u);
  EXPECT_NE(impedances[1].find("0.1000000E+06+j0.000"), std::string::npos) << impedances[1];  // no current: 100000 ohm

  // Template 7's load 2 shorts its stub: drawn as a wire, 0 V across it.
  std::filesystem::remove("KORVEX.KVX");
  write_whole_file("KORVEX.SET", RECORDING);
  r = reports("Two lines in series with a stub across the load.", {"Load #2"});
  ASSERT_EQ(r.status, 0) << r.errors;
  const Drawing d(report_file("Load #2"));
  EXPECT_LT(value_of(lines_of(d, "Voltage =").at(0)), 1e-6);
  int wires = 0;
  for (const auto& [colour, s] : d.strokes) {
    if (colour == 4 && s.x0 == s.x1 && std::abs(s.y1 - s.y0) == 450) ++wires;
  }
  EXPECT_EQ(wires, 1);
  EXPECT_TRUE(d.has_text_starting("Load admittance = infinite (a short circuit)."));
}

TEST(PowerFlow, ThePowerSplitterSharesItsInputEqually) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", RECORDING);
  const ReplayResult r = reports("Power splitter.", {"Generator", "Load #1", "Load #2"});
  ASSERT_EQ(r.status, 0) << r.errors;
  const double input = value_of(lines_of(Drawing(report_file("Generator")), "Power =").at(0));
  const double first = value_of(lines_of(Drawing(report_file("Load #1")), "Power =").at(0));
  const double second = value_of(lines_of(Drawing(report_file("Load #2")), "Power =").at(0));
  EXPECT_NEAR(first, second, input * 1e-3);
  EXPECT_NEAR(first + second, input, input * 1e-3);
}

TEST(PowerFlow, ElevenLinesEachHaveTheirButton) {
  ScratchDir dir;
  // Each report ends at a key.
  const ReplayResult r = run_replay(Script()
                                        .button("More circuit templates.")
                                        .button("N=5 bandpass filter.")
                                        .button("Find voltages, currents, and power.")
                                        .button("Line #11").shot("report.png").enter()
                                        .button("Line #10").enter()
                                        .button("Load #6").enter()
                                        .button("Back")
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
}

// Waves of a tenth of a microvolt in real/imaginary form and amplitudes make a wave line
// longer than the window is wide: the backward wave continues on the next line, every
// line stays on the window, and nothing is cut.
TEST(PowerFlow, ALongWaveLineContinuesOnTheNextLine) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", RECORDING);
  const ReplayResult r = run_replay(Script()
                                        .picture()
                                        .button("Single-stub matching circuit.").picture()
                                        .button("Change the settings.").picture()
                                        .button("Real/imag").picture()
                                        .button("Amplitude").picture()
                                        .button("Back").picture()
                                        .button("Generator").cell(7, 36).type("1e-7").enter()
                                        .button("Continue...").picture()
                                        .button("Find voltages, currents, and power.").picture()
                                        .button("Line #2").picture().enter().picture()
                                        .button("Back").picture()
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const Drawing d(report_file("Line #2"));
  const std::vector<std::string> forward = lines_of(d, "V+="), backward = lines_of(d, "V-=");
  ASSERT_EQ(forward.size(), 1u);
  ASSERT_EQ(backward.size(), 1u);
  EXPECT_EQ(forward[0][forward[0].find_last_not_of(' ')], ';');
  const std::string end = backward[0].substr(0, backward[0].find_last_not_of(' ') + 1);
  EXPECT_EQ(end.substr(end.size() - 21), "millivolts amplitude.");
  for (const auto& [colour, t] : d.texts) {
    const size_t n = t.text.find_last_not_of(' ') + 1;
    EXPECT_LE(t.x + 8.0 / 1.4 + (n - 1) * 9.0 * 8.0 * 5.0 / 7.0 + 6.0 * 8.0 * 5.0 / 7.0, 2350.0) << t.text;
  }
  EXPECT_EQ(lines_of(d, "At the input:").size(), 1u);
  EXPECT_EQ(lines_of(d, "At the output:").size(), 1u);
}

}  // namespace


namespace {

// The triple-stub circuit matches its load to 50 ohm: at 300 MHz line 1 sees 20 mS at
// both ends whatever the generator's voltage, 0 V included (no wave runs then, but what
// the line sees is the same); the Smith chart of line 1 says the same.
TEST(PowerFlow, AtZeroVoltsWhatALineSeesIsWhatItSeesAtOneVolt) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", RECORDING);
  const ReplayResult r = run_replay(Script()
                                        .picture()
                                        .button("Triple-stub matching circuit.").picture()
                                        .button("Generator").cell(7, 36).clear(10).type("0").enter()
                                        .button("Continue...").picture()
                                        .button("Find voltages, currents, and power.").picture()
                                        .button("Line #1").picture().enter().picture()
                                        .button("Back").picture()
                                        .button("Draw a Smith Chart.").picture()
                                        .button("Line #1").picture()
                                        .button("Back").picture()
                                        .button("Back").picture()
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string report = report_file("Line #1"), chart = drawing_with("Load Admittance:");
  const std::vector<std::string> admittances = lines_of(Drawing(report), "Admittance =");
  ASSERT_EQ(admittances.size(), 2u);
  for (const std::string& a : admittances) {
    // "Admittance = 20.000+j0.000 milliSiemens", to the digits shown.
    const double g = std::stod(a.substr(13)), b = std::stod(a.substr(a.find('j') + 1));
    EXPECT_NEAR(g, 20.0, 0.01) << a;
    EXPECT_NEAR(b, 0.0, 0.01) << a;
  }
  const std::string load = Drawing(chart).text_after("Load Admittance:");
  EXPECT_NEAR(std::stod(load), 20.0, 0.01) << load;
  for (const std::string& name : {report, chart}) {
    for (const auto& [colour, t] : Drawing(name).texts) EXPECT_EQ(t.text.find("NaN"), std::string::npos) << t.text;
  }
}

}  // namespace
