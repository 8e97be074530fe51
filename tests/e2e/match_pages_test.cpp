// Finding a match as a user reaches it from the Smith chart calculations page: the
// caption, the form's defaults and its refusals, the solutions used and read back on
// the chart of line 1 and in the power flow report, and the answer where two stubs
// cannot match.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

using Complex = std::complex<double>;
constexpr double PI = 3.14159265358979323846;

// Whether the window showed the text, a message that runs on over rows included.
bool shows(const std::string& output, const std::string& text) {
  std::string all;
  for (const std::string& row : read_lines(output)) all += row + " ";
  return all.find(text) != std::string::npos;
}

// The first "a+jb" or "a-jb" value after the row that holds `after`.
bool complex_after(const std::string& output, const std::string& after, Complex& value, std::string& unit) {
  static const std::regex number(R"((-?[0-9.]+)([+-])j([0-9.]+) (mS|ohms))");
  bool seen = false;
  for (const std::string& row : read_lines(output)) {
    if (!seen) {
      seen = row.find(after) != std::string::npos;
      continue;
    }
    std::smatch m;
    if (std::regex_search(row, m, number)) {
      const double im = std::stod(m[3].str());
      value = Complex(std::stod(m[1].str()), m[2].str() == "-" ? -im : im);
      unit = m[4].str();
      return true;
    }
  }
  return false;
}

// A number after `key` in the first row that holds it.
double number_after(const std::string& output, const std::string& key) {
  for (const std::string& row : read_lines(output)) {
    const size_t at = row.find(key);
    if (at != std::string::npos) return std::stod(row.substr(at + key.size()));
  }
  return std::nan("");
}

std::string open_form(const char* circuit) {
  return Script().button(circuit).button("Smith Chart Calculations.");
}

//----------------------------------------------------------------------------
// The caption and the form's defaults
//----------------------------------------------------------------------------

TEST(FindAMatch, TheCaptionStandsBelowTheRotationOnBothChartTypes) {
  ScratchDir dir;
  const ReplayResult r = run_replay(open_form("Single-stub matching circuit.") +
                                    "read\nbutton Switch to an impedance chart.\nread\nbutton Back\nbutton Exit\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::vector<std::string> rows = read_lines(r.output);
  std::vector<size_t> rotation, caption;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].find("[Specify the rotation of the") != std::string::npos) rotation.push_back(i);
    if (rows[i].find("[Find a match.]") != std::string::npos) caption.push_back(i);
  }
  ASSERT_EQ(rotation.size(), 2u) << r.output;
  ASSERT_EQ(caption.size(), 2u) << r.output;
  EXPECT_EQ(caption[0], rotation[0] + 1);
  EXPECT_EQ(caption[1], rotation[1] + 1);
}

TEST(FindAMatch, TheFormStartsWithTheStubAndTheLineBeforeIt) {
  ScratchDir dir;
  const ReplayResult r = run_replay(open_form("Single-stub matching circuit.") +
                                    "button Find a match.\nread\nbutton Back\nbutton Back\nbutton Exit\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  // Line 1's input, the generator's 50 ohms as 1000/50 = 20 mS on the admittance
  // setting; the stub (line 3) and the line between it and the load (line 2), each from
  // 0 to half a wavelength: c / 300 MHz / 2 = 0.5 m.
  EXPECT_TRUE(shows(r.output, "Port to match: | [01i]")) << r.output;
  EXPECT_TRUE(shows(r.output, "Conductance to match to: | [20.00]")) << r.output;
  EXPECT_TRUE(shows(r.output, "1. | [length] | of line # | [3] | from | [0.0000] | to | [0.50000] | m")) << r.output;
  EXPECT_TRUE(shows(r.output, "2. | [length] | of line # | [2] | from | [0.0000] | to | [0.50000] | m")) << r.output;
  EXPECT_TRUE(shows(r.output, "3. | [none]")) << r.output;
}

//----------------------------------------------------------------------------
// Bad input: said on the form, nothing changed
//----------------------------------------------------------------------------

struct BadInput {
  const char* name;
  const char* steps;     // after the form is open
  const char* message;   // part of what the form says
};

void PrintTo(const BadInput& b, std::ostream* os) { *os << b.name; }

class FindAMatchRefuses : public ::testing::TestWithParam<BadInput> {};

TEST_P(FindAMatchRefuses, WithAMessageAndNothingChanged) {
  ScratchDir dir;
  const ReplayResult plain = run_replay(open_form("Single-stub matching circuit.") + "button Back\nbutton Exit\n");
  ASSERT_EQ(plain.status, 0) << plain.errors;
  const std::string untouched = read_whole_file("KORVEX.KVX");
  const ReplayResult r = run_replay(open_form("Single-stub matching circuit.") + "button Find a match.\n" +
                                    GetParam().steps + "button Find the solutions.\nread\nbutton Back\nbutton Back\nbutton Exit\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(shows(r.output, GetParam().message)) << r.output;
  EXPECT_EQ(r.output.find("Searching"), std::string::npos);
  EXPECT_EQ(read_whole_file("KORVEX.KVX"), untouched);
}

// Row 12 is the first property: its range's fields start at columns 37 and 53.
INSTANTIATE_TEST_SUITE_P(
    Form, FindAMatchRefuses,
    ::testing::Values(
        BadInput{"unreadable", "cell 12 40\ntype abc\nkey Enter\n", "\"abc\" cannot be read as a number."},
        BadInput{"reversed", "cell 12 40\ntype 0.4\nkey Enter\ncell 12 56\ntype 0.1\nkey Enter\n",
                 "its ends are reversed"},
        BadInput{"empty", "cell 12 40\ntype 0.3\nkey Enter\ncell 12 56\ntype 0.3\nkey Enter\n",
                 "there is nothing to search"},
        BadInput{"negative", "cell 12 40\ntype -0.1\nkey Enter\n", "A length cannot be negative"},
        // Beyond single precision: the reader takes no such number.
        BadInput{"not finite", "cell 12 56\ntype 1e39\nkey Enter\n", "\"1e39\" cannot be read as a number."},
        BadInput{"four properties",
                 "cell 14 8\ntype length\nkey Enter\ncell 14 28\ntype 1\nkey Enter\n"
                 "cell 15 8\ntype impedance\nkey Enter\ncell 15 28\ntype 2\nkey Enter\n",
                 "At most three properties may change; 4 are chosen."},
        BadInput{"no such port", "cell 5 35\ntype 07i\nkey Enter\n", "The circuit has no port 07i."},
        BadInput{"no port name", "cell 5 35\ntype x\nkey Enter\n", "is not a port name"},
        BadInput{"no property", "cell 12 8\ntype width\nkey Enter\n", "is not a property"}),
    [](const ::testing::TestParamInfo<BadInput>& info) {
      std::string n = info.param.name;
      for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return n;
    });

//----------------------------------------------------------------------------
// A solution used
//----------------------------------------------------------------------------

class FindAMatchUsed : public ::testing::TestWithParam<const char*> {};

// The default search on a circuit with stubs, its first solution used: line 1's input
// then sees the generator's resistance (the chart of line 1, the port monitored), and the
// generator gives all it can, Vs^2 / (4 Rs) with Vs r.m.s. (|Vs|^2 / (8 Rs) for its
// peak value).
TEST_P(FindAMatchUsed, TheGeneratorSeesItsOwnResistance) {
  ScratchDir dir;
  const ReplayResult r = run_replay(
      open_form(GetParam()) +
      "button 01i\nbutton Find a match.\nbutton Find the solutions.\nread\nbutton Use it.\nbutton Line #1\nread\n"
      "button Back\nbutton Back\nbutton Find voltages, currents, and power.\nbutton Generator\nread\nkey Enter\n"
      "button Back\nbutton Exit\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  const size_t searching = r.output.find("status: Searching"), solutions = r.output.find("The solutions");
  ASSERT_NE(searching, std::string::npos) << r.output;
  EXPECT_LT(searching, solutions);

  const double vs = number_after(r.output, "Vs = "), rs = number_after(r.output, "Internal resistance: | ");
  ASSERT_TRUE(r.output.find("volts RMS") != std::string::npos) << r.output;
  Complex seen;
  std::string unit;
  ASSERT_TRUE(complex_after(r.output, "at port 01i", seen, unit)) << r.output;
  const Complex z = unit == "mS" ? 1000.0 / seen : seen;
  EXPECT_LT(std::abs((z - rs) / (z + rs)), 1e-3) << "port sees " << z;

  const double available = vs * vs / (4.0 * rs);  // watts
  const std::string power = line_of(r.output.substr(r.output.find("Vs = ")), "korvex-replay: reads: Power = ");
  ASSERT_FALSE(power.empty()) << r.output;
  const double shown = number_after(r.output.substr(r.output.find("Vs = ")), "Power = ");
  const double watts = power.find("milliwatts") != std::string::npos ? shown / 1000.0 : shown;
  // To the digits shown: four significant figures.
  EXPECT_NEAR(watts, available, available * 1e-3) << power;
}

INSTANTIATE_TEST_SUITE_P(StubCircuits, FindAMatchUsed,
                         ::testing::Values("Two lines in series with a stub across the load.",
                                           "Single-stub matching circuit.", "Double-stub matching circuit.",
                                           "Double-stub matching circuit with shifted load.",
                                           "Triple-stub matching circuit."));

//----------------------------------------------------------------------------
// Where two stubs cannot match
//----------------------------------------------------------------------------

TEST(FindAMatch, ALoadInTheForbiddenRegionIsSaidWithHowFarItMustMove) {
  ScratchDir dir;
  // Load #1 at 60 mS: g = 60 / 20 = 3 on the 50 ohm lines, beyond 1 / sin^2(beta d) = 2
  // for the eighth wavelength between the stubs. A line of length x before the load
  // brings g to 3 (1 + t^2) / (1 + 9 t^2) = 2 at t = tan(beta x) = 1 / sqrt(15).
  const double x = std::atan(1.0 / std::sqrt(15.0)) / (2.0 * PI);  // wavelengths, 1 m at 300 MHz
  const ReplayResult r = run_replay(Script()
                                        .button("Double-stub matching circuit.")
                                        .button("Load #1").cell(13, 36).type("60").enter()
                                        .cell(15, 36).type("0").enter()
                                        .button("Continue...")
                                        .button("Smith Chart Calculations.")
                                        .button("Find a match.")
                                        .button("Find the solutions.")
                                        .line("read")
                                        .button("Back")
                                        .button("Back")
                                        .button("Back")
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(shows(r.output, "No solution")) << r.output;
  std::string all;
  for (const std::string& row : read_lines(r.output)) all += row + " ";
  EXPECT_NE(all.find("has g = 3.000."), std::string::npos) << all;
  EXPECT_NE(all.find("match only g up to 2.000"), std::string::npos) << all;
  EXPECT_NE(all.find("cannot match."), std::string::npos) << all;
  const size_t at = all.find("A line like line #2, ");
  ASSERT_NE(at, std::string::npos) << all;
  EXPECT_NEAR(std::stod(all.substr(at + 21)), x, 1e-4) << all;
}

}  // namespace
