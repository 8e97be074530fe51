// Property menus driven by scripts: what they show in the display units, and what
// they store back in the model's units.
#include "app/circuit_text_menus.h"

#include <gtest/gtest.h>

#include "../e2e/e2e_support.h"
#include "app/app_fixture.h"
#include "../screen/screen_fixture.h"
#include "app/display_settings.h"

namespace TL = TL_SOLVER_CLASS;
namespace GV = GLOBAL_VARIABLES_CLASS;
namespace CT = CIRCUIT_TEXT_MENUS;

namespace {

class PropertyMenus : public OffscreenPage {
 protected:
  void start(int32_t templateNumber, const std::string& script) {
    open("size 1024 768\n" + script, dir_.path().string());
    load_program_template(templateNumber);
  }
  ScratchDir dir_;
};

TEST_F(PropertyMenus, LineInCentimetres) {
  // 0.2498271 m shows as 24.983 cm; 50 cm typed is stored as 0.5 m.
  start(4, "button 24.983\n" + clear_field(10) + "type 50\nkey Enter\nbutton Continue...\n"
           "shot line.png\nbutton Continue...\n");
  GV::UNITSFREQ = 2;
  CT::CHANGE_LINE_PROPERTIES(2);
  EXPECT_FLOAT_EQ(TL::LENGTH(2), 0.5f);
  CT::CHANGE_LINE_PROPERTIES(2);
  EXPECT_EQ(row_text(7), "      Transmission line #:           2");
  EXPECT_EQ(row_text(9), "      Transmission line length:  50.000     cm.");
  EXPECT_EQ(row_text(11), "      Characteristic impedance:  70.711     Ohms.");
  EXPECT_EQ(row_text(13), "      Propagation velocity:      29.979     cm/ns.");  // 2.9979e8 m/s
  keep_shot(dir_.path() / "line.png", "line_menu.png");
}

TEST_F(PropertyMenus, GeneratorAmplitudeAndConductance) {
  start(4, "shot generator.png\nbutton Continue...\n");
  GV::UNITSVOLTS = 2;
  GV::ZY_MODE = 2;
  CT::CHANGE_GENERATOR_PROPERTIES();
  EXPECT_EQ(row_text(7), "      Voltage source value:       1.414     Volts (amplitude)");  // 1 V r.m.s.
  EXPECT_EQ(row_text(9), "      Internal conductance:       20.00     millisiemens.");
  EXPECT_EQ(row_text(11), "      Frequency:                300.000     MHz.");
  EXPECT_FLOAT_EQ(TL::VGEN, 1.0f);
  EXPECT_FLOAT_EQ(TL::RGEN, 50.0f);
  keep_shot(dir_.path() / "generator.png", "generator_menu.png");
}

TEST_F(PropertyMenus, ZeroConductanceIsRefused) {
  start(4, "button 20.00\n" + clear_field(10) + "type 0\nkey Enter\nbutton Continue...\nkey Enter\n");
  GV::ZY_MODE = 2;
  CT::CHANGE_GENERATOR_PROPERTIES();
  EXPECT_FLOAT_EQ(TL::RGEN, 50.0f);
  EXPECT_EQ(row_text(3), "A conductance of zero would be an infinite impedance.");
}

TEST_F(PropertyMenus, FrequencyForm) {
  start(1, "button 2.00000\n" + clear_field(12) + "type 2.4\nkey Enter\nshot frequency.png\nbutton Continue...\n");
  CT::CHANGE_FREQUENCY();  // template 1 shows GHz
  EXPECT_EQ(TL::FREQ, 2400.0f);
  keep_shot(dir_.path() / "frequency.png", "frequency_menu.png");
}

// A frequency is finite, above 0 and at most 1e6 MHz (what the sweep range takes), and
// the circuit must be solvable at it; anything else is said and the old value stays.
TEST_F(PropertyMenus, FrequencyFormRefusesWhatCannotBeSolvedOrShown) {
  const std::string limit = "The frequency must be above 0 and at most 1000000 MHz.";
  const struct {
    const char* typed;
    std::string line3, line5;
  } cases[] = {
      {"0", limit, "It stays 300 MHz."},
      {"-5", limit, "It stays 300 MHz."},
      {"1e20", limit, "It stays 300 MHz."},
      {"1000001", limit, "It stays 300 MHz."},
      {"nan", limit, "It stays 300 MHz."},
      {"1e400", "\"1e400\" cannot be read as a number.", "The value is not changed."},
      {"abc", "\"abc\" cannot be read as a number.", "The value is not changed."},
      // Line 1 so slow that its phase constant 2 pi f / v is beyond single precision
      // above 760 MHz (3.4e38 rad/m).
      {"900", "The circuit cannot be solved or drawn with that value.", "The value is not changed."},
  };
  for (const auto& c : cases) {
    start(4, "button 300.000\n" + clear_field(12) + "type " + c.typed + "\nkey Enter\nbutton Continue...\nkey Enter\n");
    TL::USPEED(1) = 1.4e-29f;
    TL::LENGTH(1) = 1.0e-30f;
    CT::CHANGE_FREQUENCY();
    EXPECT_EQ(TL::FREQ, 300.0f) << c.typed;
    EXPECT_EQ(row_text(3), c.line3) << c.typed;
    EXPECT_EQ(row_text(5), c.line5) << c.typed;
  }
  // The highest frequency itself is taken.
  start(4, "button 300.000\n" + clear_field(12) + "type 1e6\nkey Enter\nbutton Continue...\n");
  CT::CHANGE_FREQUENCY();
  EXPECT_EQ(TL::FREQ, 1.0e6f);
}

TEST_F(PropertyMenus, LoadInAdmittanceFormAndBack) {
  start(4, "shot load.png\nbutton Continue...\nbutton Continue...\n");
  GV::ZY_MODE = 2;
  CT::CHANGE_LOAD_PROPERTIES(1);
  EXPECT_EQ(row_text(13), "      Conductance:                10.00     millisiemens.");  // 1000 / 100 ohm
  EXPECT_EQ(row_text(15), "      Susceptance:                0.000     millisiemens.");
  GV::ZY_MODE = 1;
  CT::CHANGE_LOAD_PROPERTIES(1);
  EXPECT_EQ(row_text(13), "      Resistance:                 100.0     Ohms.");
  EXPECT_EQ(TL::ZLOAD(1), cplx(100.0f, 0.0f));
  keep_shot(dir_.path() / "load.png", "load_menu.png");
}

TEST_F(PropertyMenus, TouchstoneLoadAndBackToAConstant) {
  std::filesystem::copy_file(fixture_path("touchstone/ex_8.s1p"), dir_.path() / "ex8.s1p");
  start(4,
        "button Specify the load with an SnP file.\n"
        "shot snp.png\nbutton (blank)\ntype ex8.s1p\nkey Enter\nbutton Read the SnP file.\n"
        "shot fileload.png\nbutton Continue...\n"
        "button Discard the SnP load and return to a constant load.\nbutton Continue...\n");
  CT::CHANGE_LOAD_PROPERTIES(1);
  EXPECT_FALSE(LOAD_VALUES::ZLOADVAR(1).CONSTANT_LOAD);
  EXPECT_EQ(row_text(9), "      SnP file name: ex8.s1p");
  // 0.894 at -12.136 degrees on 50 ohm is 196.076 - j367.119 ohm.
  EXPECT_NEAR(TL::ZLOAD(1).real(), 196.076f, 0.01f);
  EXPECT_NEAR(TL::ZLOAD(1).imag(), -367.119f, 0.01f);
  CT::CHANGE_LOAD_PROPERTIES(1);
  EXPECT_TRUE(LOAD_VALUES::ZLOADVAR(1).CONSTANT_LOAD);
  cplx z;
  LOAD_VALUES::FIND_SNP_LOAD_VALUE(1000.0f, 1, z);
  EXPECT_NEAR(z.real(), 196.076f, 0.01f);
  EXPECT_NEAR(z.imag(), -367.119f, 0.01f);
  keep_shot(dir_.path() / "snp.png", "snp_menu.png");
  keep_shot(dir_.path() / "fileload.png", "file_load_menu.png");
}

TEST_F(PropertyMenus, AspectRatioMustKeepThePagesUsable) {
  // -2 and 1.5 are refused (a message and a key each; the form returns on "Continue...");
  // 1.1 is kept. At 1.5 the entries at y = -1100 would lie 1650 units down, off the screen.
  start(4, "button 1.030\n" + clear_field(10) + "type -2\nkey Enter\nbutton Continue...\nkey Enter\n"
           "button 1.030\n" + clear_field(10) + "type 1.5\nkey Enter\nbutton Continue...\nkey Enter\n"
           "button 1.030\n" + clear_field(10) + "type 1.1\nkey Enter\nshot aspect.png\nbutton Continue...\n");
  GV::GET_ASPECT_RATIO();
  EXPECT_FLOAT_EQ(GV::ASPECT_RATIO, 1.03f);
  GV::GET_ASPECT_RATIO();
  EXPECT_FLOAT_EQ(GV::ASPECT_RATIO, 1.03f);
  // 1250 / 1100 = 1.1363636...: the limit with the digits that give it when typed.
  EXPECT_EQ(row_text(3), "The aspect ratio must be at least 0.5 and at most 1.136364.");
  GV::GET_ASPECT_RATIO();
  EXPECT_FLOAT_EQ(GV::ASPECT_RATIO, 1.1f);
  keep_shot(dir_.path() / "aspect.png", "aspect_menu.png");
}

// What the message names is taken: the limits as it writes them, and values within
// rounding of them; just beyond a limit is still refused.
TEST_F(PropertyMenus, AspectRatioTakesTheLimitsItNames) {
  const struct {
    const char* typed;
    float stored;
  } cases[] = {
      {"1.136364", 1250.0f / 1100.0f}, {"1.1363636", 1250.0f / 1100.0f}, {"0.5", 0.5f},
      {"1.1363637", 1250.0f / 1100.0f}, {"1.13637", 1.03f},              {"0.49999", 1.03f},
  };
  for (const auto& c : cases) {
    const bool refused = c.stored == 1.03f;
    start(4, "button 1.030\n" + clear_field(10) + "type " + c.typed + "\nkey Enter\nbutton Continue...\n" +
                 (refused ? "key Enter\n" : ""));
    GV::ASPECT_RATIO = 1.03f;
    GV::GET_ASPECT_RATIO();
    EXPECT_FLOAT_EQ(GV::ASPECT_RATIO, c.stored) << c.typed;
  }
}

}  // namespace
