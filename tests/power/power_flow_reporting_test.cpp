// Report lines of the power flow: bands, units and number forms.
#include "power/power_flow_reporting.h"

#include <gtest/gtest.h>

#include <string>

#include "model/global_variables.h"

namespace PF = POWER_FLOW_REPORTING_CLASS;
namespace GV = GLOBAL_VARIABLES_CLASS;

namespace {

struct Settings {
  int32_t volts, comp;  // UNITSVOLTS (1 r.m.s., 2 amplitude), FLAGCOMP (1 re/im, 2 mag/phase)
};

void use(const Settings& s) {
  GV::UNITSVOLTS = s.volts;
  GV::FLAGCOMP = s.comp;
}

TEST(PowerFlowTexts, BandsUnitsAndForms) {
  const Settings rmsPolar{1, 2}, ampPolar{2, 2}, rmsRect{1, 1}, ampRect{2, 1};
  const struct {
    Settings settings;
    std::string text, expected;
  } cases[] = {
      // 1 V r.m.s. is "1.000" volts: the lowest volt band includes 1.
      {rmsPolar, (use(rmsPolar), PF::VOLTAGE_TEXT(1.0f, 45.0f)), "Voltage = 1.000 volts RMS, phase = 45.0  degrees."},
      // 0.8 V r.m.s. as an amplitude is 1.131 V: across the band limit into volts.
      {ampPolar, (use(ampPolar), PF::VOLTAGE_TEXT(0.8f, -30.0f)),
       "Voltage = 1.131 volts amplitude, phase = -30.0  degrees."},
      {rmsPolar, (use(rmsPolar), PF::VOLTAGE_TEXT(0.5f, 0.0f)), "Voltage = 500.0 millivolts RMS, phase = 0.0  degrees."},
      {rmsPolar, (use(rmsPolar), PF::VOLTAGE_TEXT(12345.0f, 0.0f)),
       "Voltage = 0.123450E+05 volts RMS, phase = 0.0  degrees."},
      {rmsPolar, (use(rmsPolar), PF::VOLTAGE_TEXT(0.00005f, 10.0f)),
       "Voltage = 0.500000E-01 millivolts RMS, phase = 10.0  degrees."},
      // A current of 0: E14.6 of 0 milliamps.
      {rmsPolar, (use(rmsPolar), PF::CURRENT_TEXT(0.0f, 0.0f)),
       "Current = 0.000000E+00 milliamps RMS, phase = 0.0  degrees."},
      {rmsPolar, (use(rmsPolar), PF::CURRENT_TEXT(0.02f, 90.0f)), "Current = 20.00 milliamps RMS, phase = 90.0  degrees."},
      // Real and imaginary parts in the band of the magnitude; a phase of 0 takes "+j".
      {rmsRect, (use(rmsRect), PF::VOLTAGE_TEXT(2.0f, 0.0f)), "Voltage = 2.000+j0.000 volts RMS"},
      {rmsRect, (use(rmsRect), PF::VOLTAGE_TEXT(2.0f, -90.0f)), "Voltage = 0.000-j2.000 volts RMS"},
      {ampRect, (use(ampRect), PF::CURRENT_TEXT(0.1f, 0.0f)), "Current = 141.4+j0.0 milliamps amplitude"},
      // Powers: 1 W is 1000.0 milliwatts; above 1 W watts; a negative power E14.6 mW.
      {rmsPolar, PF::POWER_TEXT(1.0f), "Power = 1000.0 milliwatts."},
      {rmsPolar, PF::POWER_TEXT(2.5f), "Power = 2.500 watts."},
      {rmsPolar, PF::POWER_TEXT(-0.5f), "Power = -0.500000E+03 milliwatts."},
      {rmsPolar, PF::POWER_TEXT(0.005f), "Power = 5.000 milliwatts."},
      {rmsPolar, (use(rmsPolar), PF::SOURCE_VOLTAGE_TEXT(1.0f)), "Vs = 1.000 volts RMS, phase = 0 degrees"},
      {ampPolar, (use(ampPolar), PF::SOURCE_VOLTAGE_TEXT(1.0f)), "Vs = 1.414 volts amplitude, phase = 0 degrees"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(PowerFlowTexts, ComplexNumbers) {
  std::string text, units;
  use({1, 1});
  // An imaginary part of exactly 0 takes the minus sign here.
  PF::MAKE_COMPLEX_NUMBER_STRING(cplx(0.5f, 0.0f), text, units);
  EXPECT_EQ(text, "500.0-j0.0");
  EXPECT_EQ(units, "millivolts");
  PF::MAKE_COMPLEX_NUMBER_STRING(cplx(0.0f, 1234.5f), text, units);
  EXPECT_EQ(text, "0.0+j1234.5");
  EXPECT_EQ(units, "volts");
  // The band by |C| before the amplitude factor: 0.8 V stays millivolts, x 1.4142135.
  use({2, 1});
  PF::MAKE_COMPLEX_NUMBER_STRING(cplx(0.8f, 0.0f), text, units);
  EXPECT_EQ(text, "1131.4-j0.0");
  EXPECT_EQ(units, "millivolts");
  use({1, 2});
  PF::MAKE_COMPLEX_NUMBER_STRING(cplx(0.0f, -3.0f), text, units);
  EXPECT_EQ(text, "3.000 angle -90.0");
  EXPECT_EQ(units, "volts");
  // Two amplitudes in different bands share the unit of the larger.
  use({1, 1});
  EXPECT_EQ(PF::WAVES_TEXT(cplx(2.0f, 0.0f), cplx(0.25f, 0.0f)), "V+=2.000-j0.000;V-=0.250-j0.000 volts RMS.");
  EXPECT_EQ(PF::WAVES_TEXT(cplx(0.5f, 0.0f), cplx(0.25f, 0.0f)), "V+=500.0-j0.0;V-=250.0-j0.0 millivolts RMS.");
}

}  // namespace

#include "program_fixture.h"
#include "../screen/screen_fixture.h"
#include "menus/big_button_menu.h"
#include "screen/window/window_system.h"

namespace {

namespace TL = TL_SOLVER_CLASS;

// A chain of n lines from the generator, loads at the first m junctions after it.
void chain(int32_t n, int32_t m) {
  start_up_modules();
  TL::ZERO_TL_DATA();
  TL::NLINES = n;
  TL::NJXN = n + 1;
  TL::NLOADS = m;
  TL::JXNRIGHT(1, 1) = 1;
  for (int32_t j = 2; j <= n + 1; ++j) {
    TL::JXNLEFT(j) = j - 1;
    TL::JXNRIGHT(j, 1) = j <= n ? j : 0;
    TL::JXNLOAD(j) = j - 1 <= m ? j - 1 : 0;
  }
  for (int32_t k = 1; k <= m; ++k) TL::ZLOAD(k) = cplx(100.0f, 0.0f);
  TL::SET_ZLOADVAR();
  EXPECT_FALSE(TL::SOLVE());
}

class PowerFlowPage : public OffscreenPage {};

// The buttons in the order that gives their numbers, by their captions.
std::vector<std::string> button_captions() {
  std::vector<std::pair<int32_t, std::string>> numbered;
  for (const WINDOW_SYSTEM::Caption& c : WINDOW_SYSTEM::CAPTIONS) {
    if (c.kind == WINDOW_SYSTEM::CaptionKind::BIG_BUTTON) numbered.push_back({c.number, c.text});
  }
  std::sort(numbered.begin(), numbered.end());
  std::vector<std::string> captions;
  for (const auto& [n, text] : numbered) captions.push_back(text);
  return captions;
}

TEST_F(PowerFlowPage, ButtonsAreNumberedBackSettingsLinesLoadsGenerator) {
  open("size 1280 1024\n");
  chain(5, 2);
  POWER_FLOW_REPORTING_CLASS::DRAW_POWER_FLOW_MENU_PAGE();
  const std::vector<std::string> expected = {"Back",    "Change the settings.", "Line #1", "Line #2", "Line #3",
                                             "Line #4", "Line #5",              "Load #1", "Load #2", "Generator"};
  EXPECT_EQ(button_captions(), expected);

  // Ten lines and ten loads: two-digit numbers, every button on the screen and within
  // reach of a click, none overlapping another.
  chain(10, 10);
  POWER_FLOW_REPORTING_CLASS::DRAW_POWER_FLOW_MENU_PAGE();
  const std::vector<std::string> captions = button_captions();
  ASSERT_EQ(captions.size(), 23u);
  EXPECT_EQ(captions[11], "Line #10");
  EXPECT_EQ(captions[21], "Load #10");
  namespace BB = BIG_BUTTON_MENU;
  for (int32_t k = 1; k <= BB::BUTTON_COUNT; ++k) {
    EXPECT_GE(BB::XMIN(k), -1650.0f) << captions[static_cast<size_t>(k - 1)];
    // "Back" stands where laid down, reached on its first letters; the rest wholly.
    EXPECT_LE(k == 1 ? BB::XMIN(k) + 62.0f : BB::XMAX(k), 1650.0f) << captions[static_cast<size_t>(k - 1)];
    EXPECT_GE(BB::YMIN(k), -1200.0f) << captions[static_cast<size_t>(k - 1)];
    for (int32_t o = 1; o < k; ++o) {
      const bool apart = BB::XMAX(o) <= BB::XMIN(k) || BB::XMAX(k) <= BB::XMIN(o) || BB::YMAX(o) <= BB::YMIN(k) ||
                         BB::YMAX(k) <= BB::YMIN(o);
      EXPECT_TRUE(apart) << captions[static_cast<size_t>(k - 1)] << " on " << captions[static_cast<size_t>(o - 1)];
    }
  }
}

}  // namespace
