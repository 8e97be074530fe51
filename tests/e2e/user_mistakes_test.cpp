// Mistakes a user makes, through korvex-replay: values the circuit cannot be solved or
// drawn with, folders that do not exist, files that cannot be read. The circuit in
// memory and on disk survives every one, and the program ends in its orderly way.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

//----------------------------------------------------------------------------
// Refused values
//----------------------------------------------------------------------------

// Template 1: a 0.2 m line of 50 ohm at 2e8 m/s, 2000 MHz, 1 V r.m.s. behind 50 ohm,
// a 200 ohm load.
struct Quantity {
  const char* name;
  const char* label;     // the main menu's label that opens its menu
  int32_t row;           // the field's row in that menu
  const char* modes[2];  // the settings choices that give the two unit modes
  // The stored value for a typed value in mode m (0 or 1), by the unit rules of the
  // property menus; and where it stands in "KORVEX.KVX".
  double (*stored)(double typed, int32_t mode);
  const char* key;
  size_t first, last;
  double original;
  // For values 0, 1e-45, -1, 1e38, nan in each mode: A accepted, R refused (message,
  // old value kept).
  const char* outcomes[2];
};

const char* const VALUES[5] = {"0", "1e-45", "-1", "1e38", "nan"};

double frequency(double v, int32_t mode) {
  return static_cast<double>(mode == 0 ? static_cast<float>(v) : static_cast<float>(v) * 1000.0f);
}
double voltage(double v, int32_t mode) { return mode == 0 ? static_cast<float>(v) : static_cast<float>(v) / 1.4142135f; }
double ohms(double v, int32_t mode) { return mode == 0 ? static_cast<float>(v) : 1000.0f / static_cast<float>(v); }
double length(double v, int32_t mode) { return mode == 0 ? static_cast<float>(v) : static_cast<float>(v) * 0.01f; }
double speed(double v, int32_t mode) { return static_cast<float>(v) * (mode == 0 ? 1.0e6f : 1.0e7f); }
double real_part(double v, int32_t mode) { return mode == 0 ? static_cast<float>(v) : 1000.0f / static_cast<float>(v); }
double reactance_or_admittance(double v, int32_t mode) {
  // mode 1: 1000 / (5 + j b) mS, its imaginary part, b as typed in single precision
  const double b = static_cast<float>(v);
  return mode == 0 ? b : static_cast<float>(-1000.0 * b / (25.0 + b * b));
}

// Why each outcome: a zero that a mode divides by, a value beyond single precision after
// the conversion, or waves that are no longer finite, is refused; the rest is merely
// unusual and kept.
const Quantity QUANTITIES[] = {
    // A frequency is above 0 and at most 1e6 MHz: 1e-45 MHz or GHz is practically DC
    // (beta 0) and taken; zero, a negative one, 1e38 and nan are refused.
    {"frequency", "Frequency", 7, {"MHz", "GHz"}, frequency, "FREQUENCY:", 12, 26, 2000.0, {"RARRR", "RARRR"}},
    {"generator voltage", "Generator", 7, {"RMS", "Amplitude"}, voltage, "GENERATOR:", 12, 26, 1.0, {"AAAAR", "AAAAR"}},
    // 1000/0 and 1000/1e-45 are not finite conductances' resistances.
    {"generator resistance", "Generator", 9, {"Impedance", "Admittance"}, ohms, "GENERATOR:", 55, 69, 50.0,
     {"AAAAR", "RRAAR"}},
    // A line has a place only with a length above zero; 1e-45 m scales the drawing to
    // infinity; 1e38 m makes beta times the length infinite; 1e38 cm is 1e36 m, finite.
    {"line length", "Line #1", 9, {"MHz", "GHz"}, length, "    1", 36, 50, 0.2, {"RRRRR", "RRRAR"}},
    // RGEN / 1e-45 ohm is infinite; 1000 / 1e-45 mS too.
    {"characteristic impedance", "Line #1", 11, {"Impedance", "Admittance"}, ohms, "    1", 6, 20, 50.0,
     {"RRAAR", "RRAAR"}},
    // 1e-45 gives a wavelength that rounds to zero; 1e38 x 1e6 overflows.
    {"velocity", "Line #1", 13, {"MHz", "GHz"}, speed, "    1", 21, 35, 2.0e8, {"RRARR", "RRARR"}},
    // A zero or tiny resistance is a short; 1000/1e-45 mS is no finite impedance.
    {"load resistance", "Load #1", 13, {"Impedance", "Admittance"}, real_part, "  1  ", 6, 20, 200.0,
     {"AAAAR", "RRAAR"}},
    {"load reactance", "Load #1", 15, {"Impedance", "Admittance"}, reactance_or_admittance, "  1  ", 21, 35, 0.0,
     {"AAAAR", "AAAAR"}},
};

std::string change_setting(const char* choice) {
  return std::string("button Change the settings.\nbutton ") + choice + "\nbutton Back\n";
}

bool close_enough(double written, double expected) {
  if (expected == 0.0) return written == 0.0;
  // E15.7 keeps seven digits; numbers below single precision's normal range fewer.
  const double tolerance = std::fabs(expected) < 1.0e-37 ? 1.0e-2 : 2.0e-6;
  return std::fabs(written - expected) <= tolerance * std::fabs(expected);
}

TEST(UserMistakes, ValuesTheCircuitCannotTakeAreRefused) {
  for (const Quantity& q : QUANTITIES) {
    for (int32_t mode = 0; mode <= 1; ++mode) {
      for (int32_t v = 0; v < 5; ++v) {
        const char outcome = q.outcomes[mode][v];
        const std::string what = std::string(q.name) + " in " + q.modes[mode] + " typed as " + VALUES[v];
        ScratchDir dir;
        Script script;
        script.button("Transmission line with generator and load.")
            .steps(change_setting(q.modes[mode]))
            .button(q.label).cell(q.row, 36).clear(12).type(VALUES[v]).enter()
            .button("Continue...");
        if (outcome == 'R') script.enter();  // the refusal's message
        const ReplayResult r = run_replay(script.button("Exit"));
        ASSERT_EQ(r.status, 0) << what << "\n" << r.errors;
        const std::string kvx = read_whole_file("KORVEX.KVX");
        EXPECT_TRUE(std::filesystem::exists("KORVEX.SET")) << what;
        const double written = field_of(kvx, q.key, q.first, q.last);
        const double expected = outcome == 'R' ? q.original : q.stored(std::stod(VALUES[v]), mode);
        EXPECT_TRUE(close_enough(written, expected)) << what << ": written " << written << ", expected " << expected;
        EXPECT_EQ(kvx.find("NaN"), std::string::npos) << what;
        EXPECT_EQ(kvx.find("Inf"), std::string::npos) << what;
      }
    }
  }
}

}  // namespace

namespace {

const char* const TEMPLATE_1 = "button Transmission line with generator and load.\n";

// Template 1 as a circuit file with line 1 and the load both -50 ohm against a 50 ohm
// generator: the first column of the equations is zero, the solver meets a zero pivot.
std::string zero_pivot_file() {
  ScratchDir dir;
  run_replay(std::string("size 800 600\n") + TEMPLATE_1 + "button Exit\n");
  std::string text = read_whole_file("KORVEX.KVX");
  auto replace = [&text](const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
  };
  replace("    1  0.5000000E+02", "    1 -0.5000000E+02");
  replace("  1    0.2000000E+03", "  1   -0.5000000E+02");
  return text;
}

std::string read_circuit(const std::string& name) {
  return "button Read a saved circuit from a .kvx data file.\nbutton korvex.kvx\n" + clear_field(14) + "type " + name +
         "\nkey Enter\nbutton Open the file.\n";
}

// A circuit file the solver cannot solve (a zero pivot), or one whose frequency is no
// frequency, is refused when it is read: the user stays in the entry menu, and no
// later start can be ended by it.
TEST(UserMistakes, CircuitFilesThatCannotBeSolvedAreRefused) {
  const std::string pivot = zero_pivot_file();
  std::string negative, huge;
  ScratchDir dir;
  ASSERT_EQ(run_replay(std::string("size 800 600\n") + TEMPLATE_1 + "button Exit\n").status, 0);
  const std::string template1 = read_whole_file("KORVEX.KVX");
  negative = template1;
  negative.replace(negative.find("FREQUENCY:   0.2000000E+04"), 26, "FREQUENCY:  -0.1000000E+03");
  huge = template1;
  huge.replace(huge.find("FREQUENCY:   0.2000000E+04"), 26, "FREQUENCY:   0.1000000E+34");
  for (const auto& [name, text] : {std::pair{"pivot.kvx", pivot}, {"negative.kvx", negative}, {"huge.kvx", huge}}) {
    write_whole_file(name, text);
    // The file's message, the entry menu's two lines; then template 2 is chosen.
    const ReplayResult r = run_replay("size 800 600\n" + read_circuit(name) + "key Enter\nkey Enter\n" +
                                      "button Two transmission lines in series.\nbutton Exit\n");
    ASSERT_EQ(r.status, 0) << name << "\n" << r.errors;
    EXPECT_EQ(r.errors.find("ZERO PIVOT"), std::string::npos) << name;
    EXPECT_NE(read_whole_file("KORVEX.KVX").find("CM Two transmission lines in series."), std::string::npos) << name;
  }
}

TEST(UserMistakes, ReadingTheEmptyCircuitKeepsTheUserInTheEntryMenu) {
  ScratchDir dir;
  ASSERT_EQ(run_replay("size 800 600\nbutton Exit\n").status, 0);  // leaves the empty circuit
  std::filesystem::rename("KORVEX.KVX", "empty.kvx");
  // The file's message, then the entry menu's two lines; then a template is chosen.
  const ReplayResult r = run_replay("size 800 600\n" + read_circuit("empty.kvx") + "key Enter\nkey Enter\n" +
                                    TEMPLATE_1 + "button Exit\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(read_whole_file("KORVEX.KVX").find("CM Single transmission line with generator and load."),
            std::string::npos);
}

TEST(UserMistakes, AShortLoadSurvivesALookAtItsMenuInAdmittanceMode) {
  ScratchDir dir;
  // Template 11 shows admittances; its load 2 is the short that ends the first stub.
  const ReplayResult r = run_replay(Script()
                                        .button("Double-stub matching circuit.")
                                        .button("Load #2")
                                        .shot("short.png")
                                        .button("Continue...")
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string kvx = read_whole_file("KORVEX.KVX");
  EXPECT_EQ(field_of(kvx, "  2  ", 6, 20), 0.0f);
  EXPECT_EQ(field_of(kvx, "  2  ", 21, 35), 0.0f);
  EXPECT_EQ(kvx.find("NaN"), std::string::npos);
}

TEST(UserMistakes, ASaveIntoAMissingFolderIsRefusedAndTheCircuitSavedElsewhere) {
  ScratchDir dir;
  // The refusal's message waits for a key; the form stays with the name typed.
  const ReplayResult r = run_replay(Script()
                                        .steps(TEMPLATE_1)
                                        .button("Save the circuit to a data file.")
                                        .button("korvex.kvx").clear(14).type("nodir/x").enter()
                                        .button("Save and continue...").enter()
                                        .button("nodir/x.kvx").clear(14).type("good").enter()
                                        .button("Save and continue...")
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_FALSE(std::filesystem::exists("nodir"));
  EXPECT_NE(read_whole_file("good.kvx").find("CM Single transmission line"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists("KORVEX.KVX"));
}

TEST(UserMistakes, ASetupFileNamingAMissingFolderStillEndsWithTheCircuitSaved) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", "gone/KORVEX.KVX\n");
  const ReplayResult r = run_replay(std::string("size 800 600\n") + TEMPLATE_1 + "button Exit\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(read_whole_file("KORVEX.KVX").find("CM Single transmission line"), std::string::npos);
  EXPECT_EQ(read_whole_file("KORVEX.SET").substr(0, 11), "korvex.kvx ");  // no folder any more
}

TEST(UserMistakes, ASaveNameWithAFolderKeepsItsStem) {
  ScratchDir dir;
  std::filesystem::create_directory("work");
  std::filesystem::current_path("work");
  const ReplayResult r = run_replay(Script()
                                        .steps(TEMPLATE_1)
                                        .button("Save the circuit to a data file.")
                                        .button("korvex.kvx").clear(14).type("../zz").enter()
                                        .button("Save and continue...")
                                        .button("Exit"));
  std::filesystem::current_path(dir.path());
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(std::filesystem::exists("zz.kvx"));
  EXPECT_FALSE(std::filesystem::exists(".kvx"));
}

TEST(UserMistakes, AnAspectRatioThatHidesTheProgramIsRefused) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", "KORVEX.KVX\nASPECT      0.1000000E-44\n");
  const ReplayResult r = run_replay(std::string("size 800 600\n") + TEMPLATE_1 +
                                    "button Change the settings.\nbutton Aspect ratio\nbutton 1.030\n" +
                                    clear_field(10) + "type 1e-45\nkey Enter\nbutton Continue...\nkey Enter\n"
                                    "button Back\nbutton Exit\n");
  ASSERT_EQ(r.status, 0) << r.errors;  // the form showed 1.030: the file's ratio was skipped
  EXPECT_EQ(line_of(read_whole_file("KORVEX.SET"), "ASPECT"), "ASPECT      0.1030000E+01");
}

}  // namespace

namespace {

//----------------------------------------------------------------------------
// Touchstone loads
//----------------------------------------------------------------------------

const char* const TEMPLATE_ONE = "button Transmission line with generator and load.\n";

// A one-port of 2 frequencies, 50 ohm reference: S11 = 0.2 gives 50 x 1.2 / 0.8 = 75 ohm.
const char* const GOOD_S2P = "# MHz S RI R 50\n1000 0.2 0 0 0 0 0 0 0\n3000 0.2 0 0 0 0 0 0 0\n";

// Every load file the SnP form cannot read is said and the load stays as it was (the
// template's constant 200 ohm); the program goes on to its orderly exit.
TEST(UserMistakes, ALoadFileThatCannotBeReadLeavesTheLoadAsItWas) {
  std::string big = "# MHz S RI R 50\n";
  for (int i = 1; i <= 8001; ++i) big += std::to_string(i) + " 0.1 0\n 0 0\n 0 0\n";
  const std::pair<const char*, std::string> files[] = {
      {"load.txt", GOOD_S2P}, {"missing.s1p", ""},  {"folder.s1p", ""},
      {"big.s3p", big},       {"empty.s1p", ""},    {"junk.s2p", "\x01\x02\x03 binary\n\xff\xfe\n"},
  };
  for (const auto& [name, text] : files) {
    ScratchDir dir;
    if (std::string(name) == "folder.s1p") {
      std::filesystem::create_directory(name);
    } else if (std::string(name) != "missing.s1p") {
      write_whole_file(name, text);
    }
    // The reader's message, then the form's own, then the form again.
    const ReplayResult r = run_replay(Script()
                                          .steps(TEMPLATE_ONE)
                                          .button("Load #1")
                                          .button("Specify the load with an SnP file.")
                                          .button("(blank)").clear(20).type(name).enter()
                                          .button("Read the SnP file.").enter(2)
                                          .button("Do not read an SnP file.")
                                          .button("Continue...")
                                          .button("Exit"));
    ASSERT_EQ(r.status, 0) << name << "\n" << r.errors;
    const std::string kvx = read_whole_file("KORVEX.KVX");
    EXPECT_NE(kvx.find("  1    0.2000000E+03  0.0000000E+00                      \n"), std::string::npos) << name;
  }
}

// Template 1 written out, with its load row's Touchstone name in columns 38-57.
std::string circuit_with_load_file(const std::string& field20) {
  ScratchDir dir;
  run_replay(std::string("size 800 600\n") + TEMPLATE_ONE + "button Exit\n");
  std::string text = read_whole_file("KORVEX.KVX");
  const std::string row = "  1    0.2000000E+03  0.0000000E+00  ";
  text.replace(text.find(row), row.size() + 20, row + field20);
  return text;
}

// A circuit file names its Touchstone load right-aligned (as text fields are written) or
// left-aligned: both read. One whose Touchstone file is missing is refused with the
// reader's message, the user stays in the entry menu and the circuit in memory is kept.
TEST(UserMistakes, ACircuitFilesTouchstoneLoadIsReadOrTheFileRefused) {
  for (const char* field : {"          bfu520.s2p", "bfu520.s2p          "}) {
    const std::string circuit = circuit_with_load_file(field);
    ScratchDir dir;
    write_whole_file("bfu520.s2p", GOOD_S2P);
    write_whole_file("amp.kvx", circuit);
    const ReplayResult r = run_replay("size 800 600\n" + read_circuit("amp.kvx") + "button Exit\n");
    ASSERT_EQ(r.status, 0) << field << "\n" << r.errors;
    const std::string kvx = read_whole_file("KORVEX.KVX");
    EXPECT_NE(kvx.find("bfu520.s2p"), std::string::npos) << field;
  }
  const std::string circuit = circuit_with_load_file("          bfu520.s2p");
  ScratchDir dir;
  write_whole_file("amp.kvx", circuit);
  // The reader's message, the file's, the entry menu's two lines; then template 2 is chosen.
  const ReplayResult r = run_replay("size 800 600\n" + read_circuit("amp.kvx") + "key Enter\nkey Enter\nkey Enter\n" +
                                    "button Two transmission lines in series.\nbutton Exit\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(read_whole_file("KORVEX.KVX").find("CM Two transmission lines in series."), std::string::npos);
}

// A Touchstone file of 8 001 frequencies, one more than a load's table holds, of each
// kind: its message is shown, the load refused and the program goes on, through the
// load form and through a circuit file that names it.
TEST(UserMistakes, ATouchstoneFileOfMoreThan8000FrequenciesIsSaidAndRefused) {
  for (const int ports : {1, 2, 3}) {
    const std::string name = "big.s" + std::to_string(ports) + "p";
    const std::string said = "Error: too many frequenies in the S" + std::to_string(ports) + "P file.";
    std::string big = "# MHz S RI R 50\n";
    for (int i = 1; i <= 8001; ++i) big += std::to_string(i) + (ports == 3 ? " 0.1 0\n 0 0\n 0 0\n" : " 0.1 0\n");
    {
      ScratchDir dir;
      write_whole_file(name, big);
      const ReplayResult r = run_replay(std::string("size 1280 1024\n") + TEMPLATE_ONE +
                                        "button Load #1\nbutton Specify the load with an SnP file.\nbutton (blank)\n" +
                                        clear_field(20) + "type " + name + "\nkey Enter\nbutton Read the SnP file.\n" +
                                        "read\nkey Enter\nread\nkey Enter\nbutton Do not read an SnP file.\n" +
                                        "button Continue...\nbutton Exit\n");
      ASSERT_EQ(r.status, 0) << name << "\n" << r.errors;
      EXPECT_NE(r.output.find(said), std::string::npos) << name << "\n" << r.output;
      EXPECT_NE(r.output.find("Error: KORVEX was unable to read the SnP file."), std::string::npos) << name;
      // The template's constant 200 ohm, and no file named.
      const std::string kvx = read_whole_file("KORVEX.KVX");
      EXPECT_NE(kvx.find("  1    0.2000000E+03  0.0000000E+00                      \n"), std::string::npos) << name;
    }
    const std::string circuit = circuit_with_load_file(std::string(20 - name.size(), ' ') + name);
    ScratchDir dir;
    write_whole_file(name, big);
    write_whole_file("amp.kvx", circuit);
    // The reader's message, the file's, the entry menu's two lines; then template 2 is chosen.
    const ReplayResult r = run_replay("size 800 600\n" + read_circuit("amp.kvx") + "read\nkey Enter\nread\nkey Enter\n" +
                                      "key Enter\nbutton Two transmission lines in series.\nbutton Exit\n");
    ASSERT_EQ(r.status, 0) << name << "\n" << r.errors;
    EXPECT_NE(r.output.find(said), std::string::npos) << name << "\n" << r.output;
    EXPECT_NE(r.output.find("Fatal error: cannot read SnP file " + name), std::string::npos) << name << "\n" << r.output;
    EXPECT_NE(read_whole_file("KORVEX.KVX").find("CM Two transmission lines in series."), std::string::npos) << name;
  }
}

}  // namespace
